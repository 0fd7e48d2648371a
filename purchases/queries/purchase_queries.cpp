/*
 * Reads orders and inbound invoices into plain structs through named statements. The three order
 * lists share one SELECT and one row reader, ordens, and differ in the condition and sorting they
 * append. The delivery read joins invoice lines to an order and works out the balance in code. The
 * two invoice searches give back a NUMERO, with 0 standing for none.
 */
#include "purchase_queries.h"

#include "core/data/connection.h"
#include "core/data/named_statement.h"

using namespace sql_nomeado;

namespace
{

// Ends in "AND ", so the text appended to it must start with a condition and may then add the
// ORDER BY.
const char kOrdens[] =
    "SELECT C.COMPRA, C.EMISSAO, C.PREVISAO_CHEGADA, C.FORNECEDOR, F.RAZAO, F.FONEI, CI.DESCRICAO AS CIDADE, CI.UF, "
    "T.NOME AS TRANSPORTADOR, T.FONE AS FONE_TRANSPORTADOR, C.ANOTACAO, C.SITUACAO, C.FRETE, C.TOTAL_PRODUTO, "
    "C.TOTAL FROM COMPRA C LEFT JOIN FORNECEDOR F ON F.FORNECEDOR = C.FORNECEDOR "
    "LEFT JOIN CIDADE CI ON CI.CIDADE = F.CIDADE LEFT JOIN TRANSPORTADOR T ON T.TRANSPORTADOR = C.TRANSPORTADOR "
    "WHERE C.EMPRESA = :EMPRESA AND ";

// onde is joined to the SQL as it stands, so it should stay fixed text; anything that varies goes
// into valores under the name used after the colon. EMPRESA has to be among them, because the
// shared SELECT names it.
std::vector<OrdemListada> ordens(Connection &c, const QString &onde, Valores valores)
{
    auto q = abrir(c, QString::fromLatin1(kOrdens) + onde, valores);
    std::vector<OrdemListada> r;
    for (int i = 0; i < q->RecordCount(); ++i) {
        OrdemListada o;
        o.compra = inteiro(*q, "COMPRA", i);
        o.emissao = q->value(QStringLiteral("EMISSAO"), i).toDate();
        o.previsao = q->value(QStringLiteral("PREVISAO_CHEGADA"), i).toDate();
        o.fornecedor = inteiro(*q, "FORNECEDOR", i);
        o.razao = texto(*q, "RAZAO", i);
        o.fone = texto(*q, "FONEI", i);
        o.cidade = texto(*q, "CIDADE", i);
        o.uf = texto(*q, "UF", i);
        o.transportador = texto(*q, "TRANSPORTADOR", i);
        o.foneTransportador = texto(*q, "FONE_TRANSPORTADOR", i);
        o.anotacao = dbvalue::toString(q->value(QStringLiteral("ANOTACAO"), i));
        o.situacao = texto(*q, "SITUACAO", i);
        o.frete = decimal(*q, "FRETE", i);
        o.totalProdutos = decimal(*q, "TOTAL_PRODUTO", i);
        o.total = decimal(*q, "TOTAL", i);
        r.push_back(o);
    }
    return r;
}

} // namespace

std::vector<OrdemListada> ComprasDoFornecedor(Connection &c, int empresa, int fornecedor, const QDate &de,
                                              const QDate &ate)
{
    // BETWEEN takes in both end dates; a de later than ate simply matches no order.
    return ordens(c, QStringLiteral("C.FORNECEDOR = :FORNECEDOR AND C.EMISSAO BETWEEN :DE AND :ATE ORDER BY C.COMPRA"),
                  {{"EMPRESA", empresa}, {"FORNECEDOR", fornecedor}, {"DE", de}, {"ATE", ate}});
}

std::vector<OrdemListada> ComprasEmTransito(Connection &c, int empresa)
{
    return ordens(c, QStringLiteral("C.SITUACAO = 'N' ORDER BY C.COMPRA"), {{"EMPRESA", empresa}});
}

std::vector<OrdemListada> ComprasPendentesDoFornecedor(Connection &c, int empresa, int fornecedor)
{
    // Orders issued on the same day are put in order by their number.
    return ordens(c, QStringLiteral("C.FORNECEDOR = :FORNECEDOR AND C.SITUACAO = 'N' ORDER BY C.EMISSAO, C.COMPRA"),
                  {{"EMPRESA", empresa}, {"FORNECEDOR", fornecedor}});
}

EntregasDoPedido EntregasDoProduto(Connection &c, int empresa, int compra, int produto)
{
    EntregasDoPedido e;
    auto q = abrir(c,
                   QStringLiteral("SELECT N.NUMERO, N.NF, N.ENTRADA, I.QTD, I.VALOR FROM NF_ENTRADA N JOIN "
                                  "NF_ENTRADA_ITEM I ON I.EMPRESA = N.EMPRESA AND I.NUMERO = N.NUMERO WHERE "
                                  "N.EMPRESA = :EMPRESA AND N.COMPRA = :COMPRA AND I.PRODUTO = :PRODUTO "
                                  "ORDER BY N.ENTRADA, N.NUMERO, I.ITEM"),
                   {{"EMPRESA", empresa}, {"COMPRA", compra}, {"PRODUTO", produto}});
    for (int i = 0; i < q->RecordCount(); ++i) {
        EntregaProduto l;
        l.numero = inteiro(*q, "NUMERO", i);
        l.nf = dbvalue::toInt(q->value(QStringLiteral("NF"), i));
        l.entrada = q->value(QStringLiteral("ENTRADA"), i).toDate();
        l.qtd = decimal(*q, "QTD", i);
        l.valor = decimal(*q, "VALOR", i);
        // A line total is rounded to cents with ties going to the even digit: 1.5 x 0.35 = 0.525
        // becomes 0.52.
        l.total = (l.qtd * l.valor).roundHalfEven(2);
        // Rounding comes before the sum, so the result can differ from a rounded sum: two lines of
        // 2.5 add 2 + 2 = 4, not 5.
        e.entrada += l.qtd.roundHalfEven(0).toLongLong();
        e.linhas.push_back(l);
    }
    auto p = abrir(c,
                   QStringLiteral("SELECT FIRST 1 QUANT FROM COMPRA_ITEM WHERE EMPRESA = :EMPRESA AND COMPRA = :COMPRA "
                                  "AND PRODUTO = :PRODUTO ORDER BY ITEM"),
                   {{"EMPRESA", empresa}, {"COMPRA", compra}, {"PRODUTO", produto}});
    // Uses the quantity of the product's lowest ITEM in the order; a product that is not in the
    // order counts as 0 bought.
    e.comprada = p->IsEmpty() ? 0 : decimal(*p, "QUANT").roundHalfEven(0).toLongLong();
    // Goes negative when more came in than was ordered: 10 bought and 12 received give -2.
    e.saldo = e.comprada - e.entrada;
    return e;
}

NotaEncontrada NotaEntradaPorNumero(Connection &c, int empresa, long long nf, int fornecedor)
{
    // A supplier of 0 drops the supplier condition, so the same number from different suppliers is
    // counted together.
    auto q = fornecedor ? abrir(c,
                                QStringLiteral("SELECT NUMERO FROM NF_ENTRADA WHERE EMPRESA = :EMPRESA AND "
                                               "FORNECEDOR = :F AND NF = :NF ORDER BY NUMERO"),
                                {{"EMPRESA", empresa}, {"F", fornecedor}, {"NF", nf}})
                        : abrir(c,
                                QStringLiteral("SELECT NUMERO FROM NF_ENTRADA WHERE EMPRESA = :EMPRESA AND NF = :NF "
                                               "ORDER BY NUMERO"),
                                {{"EMPRESA", empresa}, {"NF", nf}});
    NotaEncontrada r;
    r.quantidade = q->RecordCount();
    // Rows come sorted by NUMERO, so the last one holds the highest. The test keeps the index from
    // becoming -1 when nothing was found.
    if (r.quantidade)
        r.numero = inteiro(*q, "NUMERO", r.quantidade - 1);
    return r;
}

int NotaEntradaPorChave(Connection &c, int empresa, const QString &chave)
{
    // Should several invoices hold the key, the lowest NUMERO is taken. Spaces around the key are
    // trimmed here, so callers may pass the field's text unchanged.
    auto q = abrir(c,
                   QStringLiteral("SELECT FIRST 1 NUMERO FROM NF_ENTRADA WHERE EMPRESA = :EMPRESA AND CHAVE = :CHAVE "
                                  "ORDER BY NUMERO"),
                   {{"EMPRESA", empresa}, {"CHAVE", chave.trimmed()}});
    return q->IsEmpty() ? 0 : inteiro(*q, "NUMERO");
}
