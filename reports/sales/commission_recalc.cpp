/*
 * Refreshes the item rates of one salesperson's approved orders in a period, then rewrites an
 * order's rate where it differs. The UPDATE of the items must come before the read, which feeds
 * TaxaDoPedido() with what that UPDATE wrote. Reading is one ordered pass cut into orders by a
 * change of number, and the whole body runs as one attempt that RepetirEmConflito() may repeat.
 */
#include "commission_recalc.h"

#include "commission_rates.h"

#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/query.h"

#include <vector>

namespace {

// Correlated with an outer table aliased I, so it fits only inside a statement that defines that
// alias.
const QString kPedidos = QStringLiteral(
    "SELECT 1 FROM PEDIDO P WHERE P.EMPRESA = I.EMPRESA AND P.PEDIDO = I.PEDIDO AND P.VENDEDOR = :VENDEDOR "
    "AND P.SITUACAO = 'S' AND P.EMISSAO BETWEEN :INICIO AND :FINAL");

void parametros(Query &q, int empresa, int vendedor, const QDate &inicio, const QDate &fim)
{
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("VENDEDOR"), vendedor);
    q.setParam(QStringLiteral("INICIO"), inicio);
    q.setParam(QStringLiteral("FINAL"), fim);
}

} // namespace

ResultadoCorrecaoComissao CorrigirComissaoVendedor(Connection &c, int empresa, int vendedor, const QDate &inicio,
                                                   const QDate &fim, const std::function<void(int pedido)> &aoPedido)
{
    return RepetirEmConflito(c, [&] {
        // Declared inside the attempt, so a repeated run counts from zero again.
        ResultadoCorrecaoComissao r;
        TransactionScope tx(c);

        // 1. the items' rates from their products (the product of the
        // order's company; an item whose product is gone keeps its rate)
        Query itens(&c);
        // COALESCE covers a product without a rate; the last EXISTS covers a missing product,
        // where the subquery would give NULL and wipe the item's rate.
        itens.setSQL(QStringLiteral("UPDATE PEDIDO_ITEM I SET COMISSAO = (SELECT COALESCE(PR.COMISSAO, 0) FROM PRODUTO PR "
                                    "WHERE PR.EMPRESA = I.EMPRESA AND PR.PRODUTO = I.PRODUTO) "
                                    "WHERE I.EMPRESA = :EMPRESA AND EXISTS (")
                     + kPedidos
                     + QStringLiteral(") AND EXISTS (SELECT 1 FROM PRODUTO PR WHERE PR.EMPRESA = I.EMPRESA "
                                      "AND PR.PRODUTO = I.PRODUTO)"));
        parametros(itens, empresa, vendedor, inicio, fim);
        r.itens = itens.ExecSQL();

        // 2. each order's rate from its refreshed items, read in order
        Query leitura(&c);
        // The LEFT JOIN keeps an order without items, which is counted but yields an empty list
        // and so no new rate. ORDER BY P.PEDIDO is what lets the loop below gather an order from
        // adjacent rows.
        leitura.setSQL(QStringLiteral(
            "SELECT P.PEDIDO, P.COMISSAO AS TAXA_PEDIDO, I.VALOR, I.DESCONTO, I.QTD, I.COMISSAO FROM PEDIDO P "
            "LEFT JOIN PEDIDO_ITEM I ON I.EMPRESA = P.EMPRESA AND I.PEDIDO = P.PEDIDO "
            "WHERE P.EMPRESA = :EMPRESA AND P.VENDEDOR = :VENDEDOR AND P.SITUACAO = 'S' "
            "AND P.EMISSAO BETWEEN :INICIO AND :FINAL ORDER BY P.PEDIDO, I.ITEM"));
        parametros(leitura, empresa, vendedor, inicio, fim);
        leitura.Open();

        Query gravar(&c);
        gravar.setSQL(QStringLiteral("UPDATE PEDIDO SET COMISSAO = :COMISSAO WHERE EMPRESA = :EMPRESA AND PEDIDO = :PEDIDO"));

        const std::vector<Row> &rows = leitura.rows();
        size_t i = 0;
        while (i < rows.size()) {
            const long long pedido = dbvalue::toInt(rows[i][0]);
            const Decimal atual = dbvalue::toDecimal(rows[i][1]);
            const bool semTaxa = dbvalue::isNull(rows[i][1]);
            std::vector<comissao::Item> doPedido;
            for (; i < rows.size() && dbvalue::toInt(rows[i][0]) == pedido; ++i)
                if (!dbvalue::isNull(rows[i][4]))
                    doPedido.push_back({dbvalue::toDecimal(rows[i][2]), dbvalue::toDecimal(rows[i][3]),
                                        dbvalue::toDecimal(rows[i][4]), dbvalue::toDecimal(rows[i][5])});
            ++r.pedidos;
            const std::optional<Decimal> taxa = comissao::TaxaDoPedido(doPedido);
            // Skips the write when the rate is unchanged. A NULL rate is tested apart, because as
            // a Decimal it could equal a computed rate of zero.
            if (taxa && (semTaxa || *taxa != atual)) {
                gravar.setParam(QStringLiteral("COMISSAO"), QVariant::fromValue(*taxa));
                gravar.setParam(QStringLiteral("EMPRESA"), empresa);
                gravar.setParam(QStringLiteral("PEDIDO"), pedido);
                gravar.ExecSQL();
                ++r.alterados;
            }
            if (aoPedido)
                aoPedido(int(pedido));
        }
        tx.commit();
        return r;
    });
}
