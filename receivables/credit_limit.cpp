/*
 * Averages each customer's approved orders over a period and stores the result as that customer's
 * limit. RecusaPeriodoCredito checks the period; AtualizarLimitesCredito does not repeat the
 * check, so its caller must run it first. Sums are read and limits written in one transaction,
 * with LimiteMedioMensal turning each sum into a limit.
 */
#include "credit_limit.h"

#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/utils/date_routines.h"

Decimal LimiteMedioMensal(const Decimal &soma, int meses)
{
    // The months test keeps the divisor above 0, and a negative sum gives 0 instead of a negative
    // limit.
    if (!(soma > Decimal()) || meses <= 0)
        return Decimal();
    // 1000.00 over 3 months gives 333; 2.90 over 3 months gives 0.
    return soma.divide(Decimal(meses), 0, Decimal::Rounding::Down);
}

QString RecusaPeriodoCredito(const QDate &inicial, const QDate &final)
{
    if (!inicial.isValid() || !final.isValid())
        return QStringLiteral("Informe uma data válida !!!");
    if (final < inicial)
        return QStringLiteral("A data final deve ser igual ou posterior à data inicial !!!");
    return {};
}

std::optional<int> AtualizarLimitesCredito(Connection &c, int empresa, const QDate &inicial, const QDate &final,
                                           const std::function<bool(int cliente)> &aoCliente)
{
    const int meses = MesesEntre(inicial, final);
    // The body may run more than once, so the sums are read again and feitos restarts at 0 on each
    // attempt; aoCliente can then hear the same code twice.
    return RepetirEmConflito(c, [&]() -> std::optional<int> {
        TransactionScope tx(c);
        Query somas(&c);
        // customers in code order: the lock order of the customer rows
        somas.setSQL(QStringLiteral("SELECT CLIENTE, SUM(TOTAL) AS TOTAL FROM PEDIDO WHERE EMPRESA = :EMPRESA AND "
                                    "EMISSAO BETWEEN :INICIO AND :FINAL AND SITUACAO = :SITUACAO "
                                    "GROUP BY CLIENTE ORDER BY CLIENTE"));
        somas.setParam(QStringLiteral("EMPRESA"), empresa);
        somas.setParam(QStringLiteral("INICIO"), inicial);
        somas.setParam(QStringLiteral("FINAL"), final);
        somas.setParam(QStringLiteral("SITUACAO"), QStringLiteral("S"));
        somas.Open();
        Query limite(&c);
        limite.setSQL(QStringLiteral("UPDATE CLIENTE SET LIMITE = :LIMITE WHERE CLIENTE = :CLIENTE"));
        int feitos = 0;
        for (int r = 0; r < somas.RecordCount(); ++r) {
            const QVariant cliente = somas.value(QStringLiteral("CLIENTE"), r);
            // GROUP BY gathers orders without a customer into one null group, which names no row
            // to update.
            if (dbvalue::isNull(cliente))
                continue;
            if (aoCliente && !aoCliente(int(dbvalue::toInt(cliente))))
                return std::nullopt; // rolled back
            // SUM is null when each TOTAL of the group is null; the limit is then set to 0, not
            // left alone.
            const QVariant soma = somas.value(QStringLiteral("TOTAL"), r);
            limite.setParam(QStringLiteral("LIMITE"),
                            QVariant::fromValue(LimiteMedioMensal(
                                dbvalue::isNull(soma) ? Decimal() : dbvalue::toDecimal(soma), meses)));
            limite.setParam(QStringLiteral("CLIENTE"), cliente);
            // a customer deleted meanwhile has no limit to set
            feitos += ExecutarAguardando(limite);
        }
        tx.commit();
        return feitos;
    });
}
