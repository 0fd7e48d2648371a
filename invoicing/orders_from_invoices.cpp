/*
 * Turns the period's invoices that have no order into approved orders, inside one transaction that
 * is repeated whole on a conflict. The candidates are read once; each is then locked, given an
 * order through CadastrarPedido and items through CadastrarPedidoItem, linked to that order, and
 * stamped on its customer. The link is what keeps an invoice out of a later run. With no
 * candidates the loop is skipped and both counts come back zero.
 */
#include "orders_from_invoices.h"

#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/named_statement.h"
#include "sales/order_form_records.h"

using namespace sql_nomeado;

ResultadoNFPedido ImportarNFPedido(Connection &c, int empresa, const QDate &de, const QDate &ate,
                                   const QString &usuario, const QString &terminal,
                                   const std::function<void(const QString &)> &status)
{
    // Calling an empty std::function throws, so a caller that passes no status is served by this
    // test.
    const auto dizer = [&](const QString &t) {
        if (status)
            status(t);
    };
    // The counters are created inside the lambda, so a repeated run counts from zero; the status
    // texts are heard again from the first one.
    return RepetirEmConflito(c, [&] {
        TransactionScope ts(c);
        ResultadoNFPedido r;
        dizer(QStringLiteral("Aguarde Processamento de dados..."));
        // A PEDIDO that is null or 0 both mean no order.
        auto notas = abrir(c,
                           QStringLiteral("SELECT NF, EMISSAO, NUMERO, CLIENTE, TRANSACAO, FORMAPGTO, TOTAL FROM "
                                          "NF_SAIDA WHERE EMPRESA = :EMPRESA AND EMISSAO BETWEEN :DE AND :ATE AND "
                                          "COALESCE(PEDIDO, 0) = 0 ORDER BY NUMERO, EMISSAO"),
                           {{"EMPRESA", empresa}, {"DE", de}, {"ATE", ate}});
        // The assignment changes no value: it is run for the row lock and for its count of rows,
        // which is 0 once the invoice has an order.
        auto trava = preparar(c,
                              QStringLiteral("UPDATE NF_SAIDA SET PEDIDO = PEDIDO WHERE EMPRESA = :EMPRESA AND "
                                             "NUMERO = :NUMERO AND COALESCE(PEDIDO, 0) = 0"),
                              {{"EMPRESA", empresa}});
        auto itens = preparar(c,
                              QStringLiteral("SELECT PRODUTO, ITEM, VALOR - COALESCE(DESCONTO, 0) AS VALOR, QTD FROM "
                                             "NF_SAIDA_ITEM WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO ORDER BY ITEM"),
                              {{"EMPRESA", empresa}});
        for (int n = 0; n < notas->RecordCount(); ++n) {
            const int numero = inteiro(*notas, "NUMERO", n);
            trava->setParam(QStringLiteral("NUMERO"), numero);
            // another workstation gave it an order meanwhile
            if (ExecutarAguardando(*trava) == 0)
                continue;
            const QDate emissao = dbvalue::toDate(notas->value(QStringLiteral("EMISSAO"), n));
            const Decimal total = decimal(*notas, "TOTAL", n);
            PedidoAprovado p;
            p.cliente = inteiro(*notas, "CLIENTE", n);
            p.transacao = inteiro(*notas, "TRANSACAO", n);
            p.emissao = emissao;
            p.plano = inteiro(*notas, "FORMAPGTO", n);
            p.especie = 1;
            p.vendedor = 1;
            p.total = total;
            const int pedido = CadastrarPedido(c, empresa, p, usuario, terminal);
            dizer(QStringLiteral("Importando Nota Fiscal....[") + emissao.toString(QStringLiteral("dd/MM/yyyy")) +
                  QStringLiteral("]  -  ") + QString::number(inteiro(*notas, "NF", n)));

            itens->setParam(QStringLiteral("NUMERO"), numero);
            itens->Open();
            for (int i = 0; i < itens->RecordCount(); ++i) {
                // VALOR already has the unit discount taken off by the query: 10.00 less 0.50 with
                // a quantity of 3 gives 9.50 a unit and 28.50 for the item.
                const Decimal valor = decimal(*itens, "VALOR", i);
                const Decimal qtd = decimal(*itens, "QTD", i);
                const int item = inteiro(*itens, "ITEM", i);
                CadastrarPedidoItem(c, empresa, pedido, inteiro(*itens, "PRODUTO", i), item, valor, qtd,
                                    ArredondarDinheiro(valor * qtd));
                dizer(QStringLiteral("Gerando Pedido....%1 Item[%2]").arg(pedido).arg(item));
                ++r.itens;
            }
            itens->Close();
            // Written in the same transaction as the order, so an order without its link, or a
            // link without its order, is never committed.
            executar(c,
                     QStringLiteral("UPDATE NF_SAIDA SET PEDIDO = :PEDIDO WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"),
                     {{"PEDIDO", pedido}, {"EMPRESA", empresa}, {"NUMERO", numero}});
            // The next visit is the issue date plus the customer's DIAS_LIMITE_COMPRA: 10 March
            // with 30 days gives 9 April, and a null limit gives the issue date itself.
            executarNaLinha(c,
                            QStringLiteral("UPDATE CLIENTE SET ULTIMO_PEDIDO = :PEDIDO, ULTIMO_PEDIDO_DATA = :EMISSAO, "
                                           "ULTIMO_PEDIDO_TOTAL = :TOTAL, VISITA_DATA_ULTIMA = :EMISSAO, "
                                           "VISITA_DATA_PROXIMA = DATEADD(COALESCE(DIAS_LIMITE_COMPRA, 0) DAY TO "
                                           "CAST(:EMISSAO AS DATE)) WHERE CLIENTE = :CLIENTE"),
                            {{"PEDIDO", pedido}, {"EMISSAO", emissao}, {"TOTAL", dec(total)}, {"CLIENTE", p.cliente}});
            ++r.pedidos;
        }
        ts.commit();
        return r;
    });
}
