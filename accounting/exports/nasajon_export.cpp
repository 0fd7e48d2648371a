/*
 * Writes one run's header, the company's own data, its outbound invoices in the period and their
 * items, as four fixed-width files. Gerar opens them in turn; the header comes from its arguments
 * alone, while the other three are filled from queries on the same connection. Invoices and items
 * are read separately, so the items query selects the invoice number, model and series again for
 * each item line. Dates go out as dd/MM/yyyy.
 */
#include "nasajon_export.h"

#include "export_rows.h"
#include "nasajon_records.h"

#include "core/data/connection.h"
#include "core/utils/number_routines.h"

#include <QDir>


using namespace ExportacaoContador;
using RegistroFixo::ArquivoSaida;

namespace Nasajon {

namespace {

// The firm's own NOME_CIDADE wins, and the CIDADE description is used only when it is null; an
// empty text counts as present. The LEFT JOIN keeps the firm when its city has no row.
const char *const kEmpresa =
    "SELECT E.RAZAO, E.ENDERECO, E.BAIRRO, COALESCE(E.NOME_CIDADE, D.DESCRICAO) AS NOME_CIDADE, E.UF, E.CEP, "
    "E.CNPJ, E.INSCRICAO FROM EMPRESA E LEFT JOIN CIDADE D ON D.CIDADE = E.CIDADE WHERE E.EMPRESA = :EMPRESA";

// CLIENTE and CIDADE supply no column here; their joins limit the list to invoices whose customer
// and city exist. Cancelled invoices are not filtered out: CANCELADA goes to the file with them.
const char *const kNotas =
    "SELECT N.NF, N.CLIENTE, N.EMISSAO, N.CFOP, N.CANCELADA, N.DESCONTO, M.MODELO AS MODELO_TEXTO, "
    "S.SERIE AS SERIE_TEXTO FROM NF_SAIDA N "
    "JOIN MODELO M ON M.CODIGO = N.MODELO "
    "JOIN SERIE S ON S.SERIE = N.SERIE "
    "JOIN CLIENTE C ON C.CLIENTE = N.CLIENTE "
    "JOIN CIDADE D ON D.CIDADE = C.CIDADE "
    "WHERE N.EMPRESA = :EMPRESA AND N.EMISSAO BETWEEN :INICIO AND :FIM "
    "ORDER BY N.NF, N.NUMERO";

// NUMERO after NF keeps the items of two invoices with the same NF apart, and ITEM keeps the lines
// of each in their own order.
const char *const kItens =
    "SELECT N.NF, N.CFOP, M.MODELO AS MODELO_TEXTO, S.SERIE AS SERIE_TEXTO, C.CNPJ, I.PRODUTO, P.DESCRICAO, I.QTD, "
    "P.PESO_LIQUIDO, P.PESO_BRUTO, I.VALOR, I.DESCONTO, P.IPI, A.ICMS FROM NF_SAIDA N "
    "JOIN NF_SAIDA_ITEM I ON I.EMPRESA = N.EMPRESA AND I.NUMERO = N.NUMERO "
    "JOIN PRODUTO P ON P.EMPRESA = I.EMPRESA AND P.PRODUTO = I.PRODUTO "
    "JOIN ALIQUOTA A ON A.ALIQUOTA = I.ALIQUOTA "
    "JOIN MODELO M ON M.CODIGO = N.MODELO "
    "JOIN SERIE S ON S.SERIE = N.SERIE "
    "JOIN CLIENTE C ON C.CLIENTE = N.CLIENTE "
    "WHERE N.EMPRESA = :EMPRESA AND N.EMISSAO BETWEEN :INICIO AND :FIM "
    "ORDER BY N.NF, N.NUMERO, I.ITEM";

// A null date gives an empty text. Inside the writers, col.data reads a date column and this
// function formats it.
QString data(const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

void gravarNotas(ArquivoSaida &arq, Connection &c, int empresa, const Periodo &p)
{
    Query q(&c);
    AbrirPeriodo(q, kNotas, empresa, p);
    Colunas col(q);
    for (const Row &r : q.rows()) {
        col.linha(r);
        const QString emissao = data(col.data("EMISSAO"));
        // The invoice number, emission date and CFOP each fill two fields of the record, so a
        // change to one of these values has to be made in both places.
        arq.gravar(Nota(), Nota()
                               .nova()
                               .set("modelo", col.s("MODELO_TEXTO"))
                               .set("serie", col.s("SERIE_TEXTO"))
                               .set("nf", col.s("NF"))
                               .set("cliente", col.s("CLIENTE"))
                               .set("nf2", col.s("NF"))
                               .set("emissao", emissao)
                               .set("emissao2", emissao)
                               .set("cfop", col.s("CFOP"))
                               .set("cfop2", col.s("CFOP"))
                               .set("cancelada", col.s("CANCELADA"))
                               .set("desconto", TextoNumero(col.d("DESCONTO"))));
    }
}

void gravarItens(ArquivoSaida &arq, Connection &c, int empresa, const Periodo &p)
{
    Query q(&c);
    AbrirPeriodo(q, kItens, empresa, p);
    Colunas col(q);
    // The masks fix the number of decimals, and Direita then pads the text to the field: a
    // quantity of 1.5 becomes five characters padded to 8, while 1234.567 fills the 8 exactly.
    const QString peso = QStringLiteral("###0.000"), dinheiro = QStringLiteral("###,##0.00"),
                  taxa = QStringLiteral("##0.00");
    for (const Row &r : q.rows()) {
        col.linha(r);
        // A punctuated CNPJ takes 18 characters and its field is filled to 14, so it is reduced
        // with Digitos before padding.
        const QString cnpj = Digitos(col.s("CNPJ"));
        // VALOR and DESCONTO go out as stored for the item, not multiplied by QTD. The fill
        // matters as well as the width: model, series, CFOP and the two weights ask for spaces,
        // while the other padded fields use the default of Direita.
        arq.gravar(Item(),
                   Item()
                       .nova()
                       .setComoEsta("modelo", Direita(col.s("MODELO_TEXTO"), 3, QLatin1Char(' ')))
                       .setComoEsta("serie", Direita(col.s("SERIE_TEXTO"), 3, QLatin1Char(' ')))
                       .setComoEsta("nf", Direita(col.s("NF"), 6))
                       .setComoEsta("cnpj", Direita(cnpj, 14))
                       .setComoEsta("cfop", Direita(col.s("CFOP"), 8, QLatin1Char(' ')))
                       .setComoEsta("produto", Direita(col.s("PRODUTO"), 13))
                       .set("descricao", col.s("DESCRICAO"))
                       .setComoEsta("qtd", Direita(Mascara(peso, col.d("QTD")), 8))
                       .setComoEsta("peso_liquido", Direita(Mascara(peso, col.d("PESO_LIQUIDO")), 8, QLatin1Char(' ')))
                       .setComoEsta("peso_bruto", Direita(Mascara(peso, col.d("PESO_BRUTO")), 8, QLatin1Char(' ')))
                       .setComoEsta("valor", Direita(Mascara(dinheiro, col.d("VALOR")), 14))
                       .setComoEsta("desconto", Direita(Mascara(dinheiro, col.d("DESCONTO")), 14))
                       .setComoEsta("ipi", Direita(Mascara(taxa, col.d("IPI")), 5))
                       .setComoEsta("icms", Direita(Mascara(taxa, col.d("ICMS")), 5)));
    }
}

} // namespace

// The positions 0 to 3 are the indexes Gerar passes to abrir, so this order and those calls must
// change together.
QStringList Arquivos()
{
    return {QStringLiteral("cabecalho.txt"), QStringLiteral("empresa.txt"), QStringLiteral("nf_saida.txt"),
            QStringLiteral("nf_item.txt")};
}

// The moment of the run is a parameter, not read from the clock here, so the same arguments always
// describe the same date, time and period.
QString LinhaCabecalho(const QDateTime &agora, const Periodo &periodo)
{
    return Cabecalho().escrever(Cabecalho()
                                    .nova()
                                    .set("data", data(agora.date()))
                                    .set("hora", agora.time().toString(QStringLiteral("HH:mm:ss")))
                                    .set("inicio", data(periodo.inicio))
                                    .set("fim", data(periodo.fim)));
}

QStringList Gerar(Connection &c, int empresa, const Periodo &periodo, const QString &pasta, const QDateTime &agora)
{
    ArquivosDaExportacao arquivos(pasta, Arquivos());
    // Files are opened and filled strictly in turn, as gravar names the last one opened when a
    // value does not fit its field. An exception from a query or writer skips the files still to
    // come and the closing step, so none of the four is closed by gravar.
    return arquivos.gravar([&](ArquivosDaExportacao &a) {
        a.abrir(0, Cabecalho().comprimento()).gravar(LinhaCabecalho(agora, periodo));
        ArquivoSaida &empresaTxt = a.abrir(1, Empresa().comprimento());
        Query q(&c);
        Abrir(q, kEmpresa, {{"EMPRESA", empresa}});
        Colunas col(q);
        // One line per row found; if the company has no row, the file is still created but gets no
        // line.
        for (const Row &r : q.rows()) {
            col.linha(r);
            empresaTxt.gravar(Empresa(), Empresa()
                                             .nova()
                                             .set("razao", col.s("RAZAO"))
                                             .set("endereco", col.s("ENDERECO"))
                                             .set("bairro", col.s("BAIRRO"))
                                             .set("cidade", col.s("NOME_CIDADE"))
                                             .set("uf", col.s("UF"))
                                             .set("cep", col.s("CEP"))
                                             .set("cnpj", col.s("CNPJ"))
                                             .set("inscricao", col.s("INSCRICAO")));
        }
        gravarNotas(a.abrir(2, Nota().comprimento()), c, empresa, periodo);
        gravarItens(a.abrir(3, Item().comprimento()), c, empresa, periodo);
    });
}

} // namespace Nasajon
