/*
 * Reads all the dashboard figures with two wide SELECTs, one for the titles and one for cheques
 * and register counts. Each SELECT is a list of scalar subqueries over RDB$DATABASE, Firebird's
 * one-row system table, so it returns a single row whose values are then picked by position.
 * LerIndicadores holds one read-only transaction around both, linha runs a statement and copies
 * its row, and indicador turns a count and a sum into one figure. The positions are the contract
 * between SQL and C++: adding or moving a subquery means renumbering the indexes that follow.
 */
#include "indicators_data.h"

#include "payables_open.h"


#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/data/snapshot_transaction.h"

#include <memory>

namespace {

// one row of counts and sums: (COUNT, SUM) pairs then plain counts
std::vector<QVariant> linha(Connection &c, const QString &sql, int empresa, const QDate &inicio, const QDate &fim)
{
    // Parameters are set just when the statement names them, so the helper also serves SQL without
    // a company or a period. INICIO stands for both dates: a statement that uses it must use FINAL
    // too.
    Query q(&c);
    q.setSQL(sql);
    if (q.FindParam(QStringLiteral("EMPRESA")))
        q.setParam(QStringLiteral("EMPRESA"), empresa);
    if (q.FindParam(QStringLiteral("INICIO"))) {
        q.setParam(QStringLiteral("INICIO"), inicio);
        q.setParam(QStringLiteral("FINAL"), fim);
    }
    q.Open();
    std::vector<QVariant> r;
    // Taking front() without a check requires a statement that yields at least one row, which a
    // SELECT from RDB$DATABASE does even when its subqueries find nothing. The values are copied
    // because the query, and the rows it holds, end with this function.
    for (const QVariant &v : q.rows().front())
        r.push_back(v);
    return r;
}

Indicador indicador(const std::vector<QVariant> &r, int i)
{
    // Position i holds the count and i + 1 the sum, so indicador(t, 2) reads t[2] and t[3]. Over
    // no rows COUNT gives 0 but SUM gives NULL, which is turned into a default Decimal before any
    // conversion. The indexes are not checked against the size of the row.
    return {int(dbvalue::toInt(r[i])), r[i + 1].isNull() ? Decimal() : ArredondarDinheiro(dbvalue::toDecimal(r[i + 1]))};
}

} // namespace

Indicadores LerIndicadores(Connection &c, int empresa, const QDate &inicio, const QDate &fim)
{
    // The pointer lives until the function returns, so both SELECTs see the same state of the
    // database, and it is released on an exception as well. When the caller already has a
    // transaction open, none is started, and how far the two SELECTs agree depends on the caller's
    // isolation.
    std::unique_ptr<TransacaoSomenteLeitura> snapshot;
    if (!c.InTransaction()) // else in the caller's own
        snapshot = std::make_unique<TransacaoSomenteLeitura>(c);

    Indicadores x;
    // the titles' figures, counted per instalment or settlement of the company's titles
    const auto t = linha(
        c,
        QStringLiteral(
            "SELECT "
            "(SELECT COUNT(*) FROM PAGAR_PARCELA P JOIN PAGAR T ON T.PAGAR = P.PAGAR WHERE T.EMPRESA = :EMPRESA "
            "  AND %1 AND P.VENCIMENTO BETWEEN :INICIO AND :FINAL), "
            "(SELECT SUM(%2) FROM PAGAR_PARCELA P JOIN PAGAR T ON T.PAGAR = P.PAGAR WHERE T.EMPRESA = :EMPRESA "
            "  AND %1 AND P.VENCIMENTO BETWEEN :INICIO AND :FINAL), "
            "(SELECT COUNT(*) FROM PAGAR_BAIXA B JOIN PAGAR_PARCELA P ON P.FATURA = B.FATURA "
            "  JOIN PAGAR T ON T.PAGAR = P.PAGAR WHERE T.EMPRESA = :EMPRESA AND B.DATA_PAGAMENTO BETWEEN :INICIO AND :FINAL), "
            "(SELECT SUM(COALESCE(B.VALOR_PAGO, 0) + COALESCE(B.JUROS, 0) - COALESCE(B.DESCONTOS, 0)) FROM PAGAR_BAIXA B "
            "  JOIN PAGAR_PARCELA P ON P.FATURA = B.FATURA JOIN PAGAR T ON T.PAGAR = P.PAGAR "
            "  WHERE T.EMPRESA = :EMPRESA AND B.DATA_PAGAMENTO BETWEEN :INICIO AND :FINAL), "
            "(SELECT COUNT(*) FROM RECEBER_PARCELA P JOIN RECEBER R ON R.RECEBER = P.RECEBER WHERE R.EMPRESA = :EMPRESA "
            "  AND P.VALOR - COALESCE(P.VALOR_RECEBIDO, 0) > 0.01 AND P.VENCIMENTO BETWEEN :INICIO AND :FINAL), "
            "(SELECT SUM(P.VALOR - COALESCE(P.VALOR_RECEBIDO, 0)) FROM RECEBER_PARCELA P JOIN RECEBER R ON R.RECEBER = P.RECEBER "
            "  WHERE R.EMPRESA = :EMPRESA AND P.VALOR - COALESCE(P.VALOR_RECEBIDO, 0) > 0.01 "
            "  AND P.VENCIMENTO BETWEEN :INICIO AND :FINAL), "
            "(SELECT COUNT(*) FROM RECEBER_BAIXA B JOIN RECEBER_PARCELA P ON P.FATURA = B.FATURA "
            "  JOIN RECEBER R ON R.RECEBER = P.RECEBER WHERE R.EMPRESA = :EMPRESA "
            "  AND B.DATA_RECEBIMENTO BETWEEN :INICIO AND :FINAL), "
            "(SELECT SUM(COALESCE(B.VALOR_RECEBIDO, 0) + COALESCE(B.JUROS, 0) - COALESCE(B.DESCONTOS, 0)) "
            "  FROM RECEBER_BAIXA B JOIN RECEBER_PARCELA P ON P.FATURA = B.FATURA JOIN RECEBER R ON R.RECEBER = P.RECEBER "
            "  WHERE R.EMPRESA = :EMPRESA AND B.DATA_RECEBIMENTO BETWEEN :INICIO AND :FINAL) "
            "FROM RDB$DATABASE")
            .arg(SqlPagarEmAberto(QStringLiteral("P")), SqlSaldoPagar(QStringLiteral("P"))),
        empresa, inicio, fim);
    // The count and the sum repeat the same open-title condition and dates, so they describe the
    // same instalments. A change to one condition has to be made in both subqueries.
    x.contasPagar = indicador(t, 0);
    // The COALESCE on each part matters: a NULL interest would make the whole expression NULL and
    // SUM would skip that payment. With 100 paid, 5 interest and no discount recorded, the payment
    // adds 105.
    x.contasPagas = indicador(t, 2);
    // The test is strictly above 0.01: with 100.00 billed, 99.99 received leaves 0.01 and is
    // ignored, while 99.98 leaves 0.02 and counts.
    x.contasReceber = indicador(t, 4);
    x.contasRecebidas = indicador(t, 6);

    // the cheques and cash rows by their own company
    const auto ch = linha(
        c,
        QStringLiteral(
            "SELECT "
            "(SELECT COUNT(*) FROM CAIXA X WHERE X.EMPRESA = :EMPRESA AND X.CHEQUE <> '' AND X.CONCILIADO = 'N' "
            "  AND X.DATA BETWEEN :INICIO AND :FINAL), "
            "(SELECT SUM(X.DEBITO) FROM CAIXA X WHERE X.EMPRESA = :EMPRESA AND X.CHEQUE <> '' AND X.CONCILIADO = 'N' "
            "  AND X.DATA BETWEEN :INICIO AND :FINAL), "
            "(SELECT COUNT(*) FROM CAIXA X WHERE X.EMPRESA = :EMPRESA AND X.CHEQUE <> '' AND X.CONCILIADO = 'S' "
            "  AND X.DATA BETWEEN :INICIO AND :FINAL), "
            "(SELECT SUM(X.DEBITO) FROM CAIXA X WHERE X.EMPRESA = :EMPRESA AND X.CHEQUE <> '' AND X.CONCILIADO = 'S' "
            "  AND X.DATA BETWEEN :INICIO AND :FINAL), "
            "(SELECT COUNT(*) FROM CHEQUE C WHERE C.EMPRESA = :EMPRESA AND C.VENCIMENTO BETWEEN :INICIO AND :FINAL "
            "  AND C.BAIXADO = 'N' AND C.DEVOLVIDO = 'N'), "
            "(SELECT SUM(C.VALOR) FROM CHEQUE C WHERE C.EMPRESA = :EMPRESA AND C.VENCIMENTO BETWEEN :INICIO AND :FINAL "
            "  AND C.BAIXADO = 'N' AND C.DEVOLVIDO = 'N'), "
            "(SELECT COUNT(*) FROM CHEQUE C JOIN LOTE_CHEQUE L ON L.EMPRESA = C.EMPRESA AND L.LOTE = C.LOTE "
            "  WHERE C.EMPRESA = :EMPRESA AND L.SITUACAO = 'S' AND L.EMISSAO BETWEEN :INICIO AND :FINAL), "
            "(SELECT SUM(C.VALOR) FROM CHEQUE C JOIN LOTE_CHEQUE L ON L.EMPRESA = C.EMPRESA AND L.LOTE = C.LOTE "
            "  WHERE C.EMPRESA = :EMPRESA AND L.SITUACAO = 'S' AND L.EMISSAO BETWEEN :INICIO AND :FINAL), "
            // customers and suppliers of every company; products of the company
            "(SELECT COUNT(*) FROM CLIENTE WHERE ATIVO = 'S'), (SELECT COUNT(*) FROM CLIENTE WHERE BLOQUEADO = 'S'), "
            "(SELECT COUNT(*) FROM FORNECEDOR WHERE ATIVO = 'S'), (SELECT COUNT(*) FROM FORNECEDOR WHERE BLOQUEADO = 'S'), "
            "(SELECT COUNT(*) FROM PRODUTO WHERE EMPRESA = :EMPRESA), "
            "(SELECT COUNT(*) FROM PRODUTO WHERE EMPRESA = :EMPRESA AND ATIVO = 'S'), "
            "(SELECT COUNT(*) FROM PRODUTO WHERE EMPRESA = :EMPRESA AND ATIVO = 'N') "
            "FROM RDB$DATABASE"),
        empresa, inicio, fim);
    // The first two pairs come from CAIXA and sum DEBITO; the next two come from CHEQUE and sum
    // VALOR.
    x.chequesCompensar = indicador(ch, 0);
    x.chequesCompensado = indicador(ch, 2);
    x.chequesPre = indicador(ch, 4);
    // This figure goes by the lot's approval and issue date; the cheque's own BAIXADO flag and due
    // date are not looked at.
    x.chequesBaixado = indicador(ch, 6);
    // From position 8 on there are plain counts, one position each, up to 14. Active and blocked
    // are separate tests, so one customer can be in both.
    x.clientesAtivos = int(dbvalue::toInt(ch[8]));
    x.clientesBloqueados = int(dbvalue::toInt(ch[9]));
    x.fornecedoresAtivos = int(dbvalue::toInt(ch[10]));
    x.fornecedoresBloqueados = int(dbvalue::toInt(ch[11]));
    x.produtos = int(dbvalue::toInt(ch[12]));
    x.produtosAtivos = int(dbvalue::toInt(ch[13]));
    x.produtosInativos = int(dbvalue::toInt(ch[14]));
    return x;
}
