/*
 * Removes the bookkeeping of a period's inbound invoices and writes a period's bookkeeping rows to
 * a fixed-width text file. The removal gathers the invoice numbers and deletes invoice by invoice
 * inside one transaction. The text run goes from SelecaoTextoCfop through the caller's
 * FonteRelatorio to one record per row, and LadoTexto picks the query, path and closing message
 * for the inbound or outbound side. Both jobs report progress through an optional callback and
 * return a count.
 */
#include "fiscal_book_files.h"

#include "fiscal_rules.h"

#include "core/config/deployment.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "purchases/inbound/inbound_book_rows.h"

#include <QDir>
#include <QFileInfo>

namespace LivrosFiscais {

int ExcluirMovimentoEntrada(Connection &c, int empresa, const QDate &inicio, const QDate &fim,
                            const std::function<void(int numero)> &progresso)
{
    // Transaction, number list and count are all local to the lambda, so if it runs again nothing
    // is carried over from the earlier attempt; `progresso` may then hear the same number twice.
    return RepetirEmConflito(c, [&] {
        TransactionScope ts(c);
        Query q(&c);
        q.setSQL(QStringLiteral("SELECT NUMERO FROM NF_ENTRADA WHERE EMPRESA = :EMPRESA AND ENTRADA BETWEEN :INICIO "
                                "AND :FINAL ORDER BY NUMERO"));
        q.setParam(QStringLiteral("EMPRESA"), empresa);
        q.setParam(QStringLiteral("INICIO"), inicio);
        q.setParam(QStringLiteral("FINAL"), fim);
        q.Open();
        // The numbers are copied out first, so the deletions work from a fixed list and not from
        // the query they affect.
        std::vector<int> numeros;
        for (const Row &r : q.rows())
            numeros.push_back(dbvalue::toInt(r.at(0)));
        for (int numero : numeros) {
            ExcluirEscrituracaoEntrada(c, empresa, numero);
            if (progresso)
                progresso(numero);
        }
        // An exception in the loop leaves before this line, so the deletions already made are not
        // committed.
        ts.commit();
        return int(numeros.size());
    });
}

// Both queries give the same column names, with ENTRADA or EMISSAO renamed DATA, so GerarTextoCfop
// reads either side alike. COALESCE keeps invoices whose situation is NULL, which a bare `<>`
// would drop.
ConsultaRelatorio SelecaoTextoCfop(LadoTexto lado, int empresa, const QDate &inicio, const QDate &fim)
{
    const QVariantMap p{{QStringLiteral("EMPRESA"), empresa},
                        {QStringLiteral("INICIO"), inicio},
                        {QStringLiteral("FINAL"), fim}};
    if (lado == LadoTexto::Entrada)
        return {QStringLiteral(
                    "SELECT E.CFOP, N.NF, N.ENTRADA AS DATA, F.RAZAO, E.VALOR_CONTABIL, E.BASE_CALCULO, E.VALOR_ICMS, "
                    "E.ISENTAS, E.OUTRAS FROM NF_ENTRADA N JOIN NF_ENTRADA_ESCRITURA E ON E.EMPRESA = N.EMPRESA AND "
                    "E.NUMERO = N.NUMERO JOIN FORNECEDOR F ON F.FORNECEDOR = N.FORNECEDOR WHERE N.EMPRESA = :EMPRESA "
                    "AND N.ENTRADA BETWEEN :INICIO AND :FINAL AND COALESCE(N.SITUACAO_DOCUMENTO, 0) <> 2 ORDER BY "
                    "E.CFOP, N.NF, F.RAZAO, N.NUMERO, E.SEQUENCIA"),
                p};
    return {QStringLiteral(
                "SELECT E.CFOP, N.NF, N.EMISSAO AS DATA, C.RAZAO, E.VALOR_CONTABIL, E.BASE_CALCULO, E.VALOR_ICMS, "
                "E.ISENTAS, E.OUTRAS FROM NF_SAIDA N JOIN NF_SAIDA_ESCRITURA E ON E.EMPRESA = N.EMPRESA AND E.NUMERO = "
                "N.NUMERO JOIN CLIENTE C ON C.CLIENTE = N.CLIENTE WHERE N.EMPRESA = :EMPRESA AND N.EMISSAO BETWEEN "
                ":INICIO AND :FINAL AND COALESCE(N.CANCELADA, 'N') <> 'S' ORDER BY E.CFOP, N.NF, C.RAZAO, N.NUMERO, "
                "E.SEQUENCIA"),
            p};
}

QString CaminhoTextoCfop(LadoTexto lado)
{
    return Deployment::current().mapDriveC(lado == LadoTexto::Entrada ? QStringLiteral("c:\\entrada.txt")
                                                                      : QStringLiteral("c:\\saida.txt"));
}

QString TextoTextoGerado(LadoTexto lado)
{
    return lado == LadoTexto::Entrada ? QStringLiteral("c:\\entrada.txt Gerado....")
                                      : QStringLiteral("c:\\saida.txt Gerado....");
}

// The query is opened before the file, so a failed read never touches `caminho`. A period without
// rows still opens and closes the file and answers 0.
int GerarTextoCfop(FonteRelatorio &fonte, LadoTexto lado, int empresa, const QDate &inicio, const QDate &fim,
                   const QString &caminho, const std::function<void(const QString &nf)> &progresso)
{
    const ReportTable t = fonte.abrir(SelecaoTextoCfop(lado, empresa, inicio, fim));
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    RegistroFixo::ArquivoSaida arquivo(caminho, RegistroCfopTexto().comprimento());
    for (int i = 0; i < t.size(); ++i) {
        const ReportRow r(t, i);
        LinhaCfopTexto l;
        l.cfop = r.valor(QStringLiteral("CFOP")).toInt();
        l.nf = r.texto(QStringLiteral("NF"));
        l.data = r.data(QStringLiteral("DATA"));
        l.razao = r.texto(QStringLiteral("RAZAO"));
        l.contabil = r.numero(QStringLiteral("VALOR_CONTABIL"));
        l.base = r.numero(QStringLiteral("BASE_CALCULO"));
        l.icms = r.numero(QStringLiteral("VALOR_ICMS"));
        l.isentas = r.numero(QStringLiteral("ISENTAS"));
        l.outras = r.numero(QStringLiteral("OUTRAS"));
        // Called before the record is built, so when a value does not fit its field the last
        // number heard belongs to the failing row.
        if (progresso)
            progresso(l.nf);
        arquivo.gravar(EscreverLinhaCfopTexto(l));
    }
    arquivo.fechar();
    return t.size();
}

} // namespace LivrosFiscais
