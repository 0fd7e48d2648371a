/*
 * Works out the days between a customer's two latest approved orders and stores them with the
 * expected date of the next purchase. The batch first lists the customers of the period, then
 * reads the two latest orders of each, hands their dates to the calculation and updates the
 * customer row. One reading and one writing query serve the whole run, with new parameters for
 * each customer.
 */
#include "purchase_interval.h"

#include "core/data/connection.h"
#include "core/data/query.h"

#include <vector>

// Orders on 1 and 15 March give 14 days and a projection of 29 March; 15 March alone gives 30 days
// and 14 April. Two orders on one day give 0 days, so the projection is that same day. `ultima`
// must not be earlier than `anterior`, or the interval turns negative.
IntervaloCompra CalcularIntervaloCompra(const QDate &ultima, const QDate &anterior)
{
    IntervaloCompra r;
    r.dias = anterior.isValid() ? int(anterior.daysTo(ultima)) : DiasSemCompraAnterior;
    r.projecao = ultima.addDays(r.dias);
    return r;
}

ResultadoLote ProcessarMediaCompra(Connection &c, int empresa, const QDate &inicio, const QDate &final,
                                   const ProgressoLote &progresso)
{
    ::Query clientes(&c);
    clientes.setSQL(QStringLiteral("select distinct ped.cliente from pedido ped where ped.empresa = :empresa and "
                                   "ped.situacao = 'S' and ped.emissao between :inicio and :final and "
                                   "ped.cliente is not null order by ped.cliente"));
    clientes.setParam(QStringLiteral("empresa"), empresa);
    clientes.setParam(QStringLiteral("inicio"), inicio);
    clientes.setParam(QStringLiteral("final"), final);
    clientes.Open();
    // The codes are copied out first, so the batch knows its item count and does not depend on the
    // list query while it writes.
    std::vector<long long> codigos;
    for (int i = 0; i < clientes.RecordCount(); ++i)
        codigos.push_back(dbvalue::toInt(clientes.value(QStringLiteral("CLIENTE"), i)));

    ::Query ultimos(&c);
    // through the customer's own index: the index of the period's approved
    // orders would have each customer read every approved order of the period
    ultimos.setSQL(QStringLiteral("select first 2 ped.pedido, ped.emissao from pedido ped where ped.empresa = :empresa "
                                  "and ped.cliente = :cliente and ped.situacao = 'S' and ped.emissao between :inicio "
                                  "and :final plan sort (ped index (idx_pedido_cliente_emissao)) "
                                  "order by ped.emissao desc, ped.pedido desc"));
    ::Query gravar(&c);
    gravar.setSQL(QStringLiteral("update cliente set compra_dia = :media, projecao_venda = :data, "
                                 "ultimo_pedido_data = :data_ultimo, ultimo_pedido = :pedido where cliente = :cliente"));
    return ExecutarLote(
        c, int(codigos.size()), [&](int i) { return QStringLiteral("Processando(%1)").arg(codigos[size_t(i)]); },
        [&](int i) {
            const long long cliente = codigos[size_t(i)];
            // The query still holds the previous customer's rows and has to be closed before it
            // runs with new parameters.
            ultimos.Close();
            ultimos.setParam(QStringLiteral("empresa"), empresa);
            ultimos.setParam(QStringLiteral("cliente"), cliente);
            ultimos.setParam(QStringLiteral("inicio"), inicio);
            ultimos.setParam(QStringLiteral("final"), final);
            ultimos.Open();
            // A customer for whom no order is found any more keeps its row unchanged.
            if (ultimos.IsEmpty())
                return;
            const QDate ultima = dbvalue::toDate(ultimos.value(QStringLiteral("EMISSAO"), 0));
            // An invalid date stands for "no earlier order" and selects the fixed interval in
            // CalcularIntervaloCompra.
            const QDate anterior =
                ultimos.RecordCount() > 1 ? dbvalue::toDate(ultimos.value(QStringLiteral("EMISSAO"), 1)) : QDate();
            const IntervaloCompra r = CalcularIntervaloCompra(ultima, anterior);
            gravar.setParam(QStringLiteral("media"), r.dias);
            gravar.setParam(QStringLiteral("data"), r.projecao);
            gravar.setParam(QStringLiteral("data_ultimo"), ultima);
            // Number and date both come from row 0, so they describe the same order.
            gravar.setParam(QStringLiteral("pedido"), ultimos.value(QStringLiteral("PEDIDO"), 0));
            gravar.setParam(QStringLiteral("cliente"), cliente);
            gravar.ExecSQL();
        },
        progresso);
}
