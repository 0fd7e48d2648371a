#include "bts_export.h"

#include "bts_records.h"
#include "export_rows.h"

#include "core/config/deployment.h"
#include "core/data/connection.h"
#include "core/utils/number_routines.h"

#include <QDir>
#include <QFileInfo>

#include <set>

using namespace ExportacaoContador;

namespace Bts {

namespace {

// the closed orders of the period whose registers are all in place
const char *const kOrdens =
    "SELECT O.NUMERO, O.ENTRADA, O.HORA_ENTRADA, O.MOTORISTA, O.KM, T.NOME AS TECNICO, F.DESCRICAO AS FORMAPGTO, "
    "J.IDENTIFICACAO, C.CPF, C.CNPJ, C.RAZAO, C.CEP, C.ENDERECO, C.BAIRRO, C.EMAIL, C.FONEI, "
    "D.DESCRICAO AS CIDADE, D.UF "
    "FROM OS O "
    "JOIN CLIENTE C ON C.CLIENTE = O.CLIENTE "
    "JOIN CIDADE D ON D.CIDADE = C.CIDADE "
    "JOIN FORMAPGTO F ON F.FORMAPGTO = O.FORMAPGTO "
    "JOIN ESPECIE E ON E.ESPECIE = O.ESPECIE "
    "JOIN TECNICO T ON T.EMPRESA = O.EMPRESA AND T.TECNICO = O.TECNICO "
    "JOIN OBJETO J ON J.OBJETO = O.OBJETO "
    "WHERE O.EMPRESA = :EMPRESA AND O.SITUACAO = 'S' AND O.SAIDA BETWEEN :INICIO AND :FIM "
    "ORDER BY O.SAIDA, O.NUMERO";

const char *const kProdutos =
    "SELECT P.NUMERO, P.PRODUTO, P.QTD, P.VALOR, R.REFERENCIA, R.CODIGOBARRAS, R.DESCRICAO, R.APLICACAO, "
    "M.DESCRICAO AS MARCA "
    "FROM OS_PRODUTO P "
    "JOIN OS O ON O.EMPRESA = P.EMPRESA AND O.NUMERO = P.NUMERO "
    "JOIN PRODUTO R ON R.EMPRESA = P.EMPRESA AND R.PRODUTO = P.PRODUTO "
    "LEFT JOIN MARCA M ON M.MARCA = R.MARCA "
    "WHERE O.EMPRESA = :EMPRESA AND O.SITUACAO = 'S' AND O.SAIDA BETWEEN :INICIO AND :FIM "
    "ORDER BY P.NUMERO, P.ITEM";

const char *const kServicos =
    "SELECT S.NUMERO, S.SERVICO, S.QTD, S.VALOR, S.DESCONTO, V.DESCRICAO, O.SAIDA, T.NOME AS TECNICO "
    "FROM OS_SERVICO S "
    "JOIN OS O ON O.EMPRESA = S.EMPRESA AND O.NUMERO = S.NUMERO "
    "JOIN SERVICO V ON V.SERVICO = S.SERVICO "
    "JOIN TECNICO T ON T.EMPRESA = O.EMPRESA AND T.TECNICO = O.TECNICO "
    "WHERE O.EMPRESA = :EMPRESA AND O.SITUACAO = 'S' AND O.SAIDA BETWEEN :INICIO AND :FIM "
    "ORDER BY S.NUMERO, S.ITEM";

const char *const kFranqueado = "SELECT E.FRANQUEADO_BTS FROM EMPRESA E WHERE E.EMPRESA = :EMPRESA";

QString esquerda(const QString &v, int largura) { return Ajustar(v, largura); }
QString branco(const QString &v, int largura) { return Direita(v, largura, QLatin1Char(' ')); }
QString valor(const Decimal &v) { return branco(Mascara(QStringLiteral("###,##0.00"), v), 14); }

} // namespace

QString Franqueado(Connection &c, int empresa)
{
    Query q(&c);
    Abrir(q, kFranqueado, {{"EMPRESA", empresa}});
    return q.rows().empty() ? QString() : dbvalue::toString(q.rows().front()[0]).trimmed();
}

QString Caminho(const QString &digitado)
{
    const QString t = digitado.trimmed();
    if (t.isEmpty() || t.endsWith(QLatin1Char('\\')) || t.endsWith(QLatin1Char('/')))
        return {};
    const QString caminho = Deployment::current().mapDriveC(t);
    const QFileInfo info(caminho);
    if (info.fileName().isEmpty() || info.isDir())
        return {};
    if (!QDir().mkpath(info.absolutePath()))
        throw RegistroFixo::ArquivoInvalido(QStringLiteral("Não foi possível criar a pasta \"%1\"")
                                                .arg(QDir::toNativeSeparators(info.absolutePath())));
    return caminho;
}

Contagem Gerar(Connection &c, const Parametros &p, const QString &caminho)
{
    const QString franqueado = branco(p.franqueado, 6);
    Query ordens(&c), produtos(&c), servicos(&c);
    AbrirPeriodo(ordens, kOrdens, p.empresa, p.periodo);
    AbrirPeriodo(produtos, kProdutos, p.empresa, p.periodo);
    AbrirPeriodo(servicos, kServicos, p.empresa, p.periodo);
    Contagem n;
    // products and services only of the orders the file carries
    std::set<long long> escritas;
    ArquivosDaExportacao arquivos(QFileInfo(caminho).absolutePath(), {QFileInfo(caminho).fileName()});
    arquivos.gravar([&](ArquivosDaExportacao &a) {
        RegistroFixo::ArquivoSaida &arq = a.abrir(0, 0);
        Colunas col(ordens);
        for (const Row &r : ordens.rows()) {
            col.linha(r);
            escritas.insert(col.d("NUMERO").toLongLong());
            const QDate entrada = col.data("ENTRADA");
            const QTime hora = dbvalue::toTime(r[size_t(ordens.fieldIndex(QStringLiteral("HORA_ENTRADA")))]);
            arq.gravar(Ordem(), Ordem()
                                    .nova()
                                    .setComoEsta("franqueado", franqueado)
                                    .setComoEsta("numero", Direita(col.s("NUMERO"), 30))
                                    .setComoEsta("data", esquerda(entrada.toString(QStringLiteral("ddMMyyyy")), 8))
                                    .setComoEsta("hora", hora.isValid() ? hora.toString(QStringLiteral("HHmmss"))
                                                                        : QStringLiteral("000000"))
                                    .setComoEsta("tecnico", esquerda(col.s("TECNICO"), 50))
                                    .setComoEsta("formapgto", esquerda(col.s("FORMAPGTO"), 50))
                                    .setComoEsta("placa", esquerda(col.s("IDENTIFICACAO"), 7))
                                    .setComoEsta("cpf", esquerda(col.s("CPF"), 20))
                                    .setComoEsta("cnpj", esquerda(col.s("CNPJ"), 20))
                                    .setComoEsta("razao", esquerda(col.s("RAZAO"), 60))
                                    .setComoEsta("cep", esquerda(col.s("CEP"), 8))
                                    .setComoEsta("endereco", esquerda(col.s("ENDERECO"), 200))
                                    .setComoEsta("bairro", esquerda(col.s("BAIRRO"), 40))
                                    .setComoEsta("cidade", esquerda(col.s("CIDADE"), 40))
                                    .setComoEsta("uf", branco(col.s("UF"), 2))
                                    .setComoEsta("email", esquerda(col.s("EMAIL"), 100))
                                    .setComoEsta("fone", esquerda(col.s("FONEI"), 20))
                                    .setComoEsta("motorista", esquerda(col.s("MOTORISTA"), 50))
                                    .setComoEsta("km", esquerda(col.s("KM"), 10)));
            ++n.ordens;
        }
        Colunas pr(produtos);
        for (const Row &r : produtos.rows()) {
            pr.linha(r);
            if (!escritas.count(pr.d("NUMERO").toLongLong()))
                continue;
            arq.gravar(Produto(), Produto()
                                      .nova()
                                      .setComoEsta("franqueado", franqueado)
                                      .setComoEsta("numero", branco(pr.s("NUMERO"), 30))
                                      .setComoEsta("produto", esquerda(pr.s("PRODUTO"), 50))
                                      .setComoEsta("referencia", esquerda(pr.s("REFERENCIA"), 50))
                                      .setComoEsta("barras", esquerda(pr.s("CODIGOBARRAS"), 50))
                                      .setComoEsta("descricao", esquerda(pr.s("DESCRICAO"), 100))
                                      .setComoEsta("aplicacao", esquerda(pr.s("APLICACAO"), 50))
                                      .setComoEsta("qtd", branco(TextoNumero(pr.d("QTD")), 14))
                                      .setComoEsta("valor", valor(pr.d("VALOR")))
                                      .setComoEsta("marca", esquerda(pr.s("MARCA"), 50)));
            ++n.produtos;
        }
        Colunas sv(servicos);
        for (const Row &r : servicos.rows()) {
            sv.linha(r);
            if (!escritas.count(sv.d("NUMERO").toLongLong()))
                continue;
            arq.gravar(Servico(),
                       Servico()
                           .nova()
                           .setComoEsta("franqueado", franqueado)
                           .setComoEsta("numero", branco(sv.s("NUMERO"), 30))
                           .setComoEsta("servico", esquerda(sv.s("SERVICO"), 50))
                           .setComoEsta("descricao", esquerda(sv.s("DESCRICAO"), 100))
                           .setComoEsta("saida", esquerda(sv.data("SAIDA").toString(QStringLiteral("dd/MM/yyyy")), 10))
                           .setComoEsta("tecnico", esquerda(sv.s("TECNICO"), 100))
                           .setComoEsta("total", valor((sv.d("VALOR") - sv.d("DESCONTO")) * sv.d("QTD"))));
            ++n.servicos;
        }
    });
    return n;
}

} // namespace Bts
