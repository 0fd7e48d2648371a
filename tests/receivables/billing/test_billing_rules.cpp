// The monthly billing's due dates, slip texts and daily interest.
#include "receivables/billing/billing_rules.h"
#include "receivables/bordereaux/bordereau_module.h"

#include "core/report/format_float.h"

#include <gtest/gtest.h>

namespace {

TEST(BillingRules, DueDateIsTheDayOfTheNextMonth)
{
    const struct {
        QDate emissao;
        int dia;
        QDate vencimento; // invalid: the month has no such day
    } casos[] = {
        {QDate(2026, 12, 15), 10, QDate(2027, 1, 10)}, // December: January of the next year
        {QDate(2026, 3, 20), 10, QDate(2026, 4, 10)},
        {QDate(2026, 1, 31), 28, QDate(2026, 2, 28)},
        {QDate(2026, 1, 5), 30, QDate()},  // no 30 February
        {QDate(2027, 1, 5), 29, QDate()},  // 2027 is no leap year
        {QDate(2028, 1, 5), 29, QDate(2028, 2, 29)},
        {QDate(2026, 5, 1), 31, QDate()},  // June has 30 days
        {QDate(2026, 5, 1), 0, QDate()},
        {QDate(2026, 5, 1), 32, QDate()},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE((k.emissao.toString(Qt::ISODate) + QStringLiteral(" dia %1").arg(k.dia)).toStdString());
        EXPECT_EQ(VencimentoCobranca(k.emissao, k.dia), k.vencimento);
    }
}

TEST(BillingRules, PrintedDueDateAndDailyInterest)
{
    EXPECT_EQ(TextoVencimentoCobranca(QDate(2026, 12, 16), 5), QStringLiteral("5/1/2027"));
    EXPECT_EQ(TextoVencimentoCobranca(QDate(2026, 3, 20), 10), QStringLiteral("10/4/2026"));
    const struct {
        const char *valor, *percentual, *texto;
    } casos[] = {{"100", "0.23", "0,23"}, {"1234.50", "0.23", "2,84"}, {"0", "0.23", "0,00"}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.valor);
        const Decimal juro = JuroDiarioCobranca(Decimal::fromString(QString::fromLatin1(k.valor)),
                                                Decimal::fromString(QString::fromLatin1(k.percentual)));
        EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.00"), juro), QString::fromLatin1(k.texto));
    }
    EXPECT_EQ(CompetenciaCobranca(QDate(2026, 12, 15)), QDate(2026, 12, 1));
}

TEST(BordereauItem, InterestDiscountAndTotalAsOfToday)
{
    const QDate hoje(2026, 12, 16);
    auto d = [](const char *s) { return Decimal::fromString(QString::fromLatin1(s)); };
    const struct {
        const char *valor, *recebido, *desconto, *juroMora;
        QDate vencimento;
        const char *aberto, *juros, *descontoDado, *total;
        int atraso;
    } casos[] = {
        // 10 days late at 0.2 % a day: 2.00 of interest, the discount no longer granted
        {"100", "0", "5", "0.2", QDate(2026, 12, 6), "100", "2", "0", "102", 10},
        // due in 3 days: no interest, the discount granted
        {"100", "0", "5", "0.2", QDate(2026, 12, 19), "100", "0", "5", "95", -3},
        // due today: neither late nor interest
        {"100", "40", "0", "1", hoje, "60", "0", "0", "60", 0},
        // part received, 5 days late at 1 %: interest on the open amount only
        {"100", "40", "10", "1", QDate(2026, 12, 11), "60", "3", "0", "63", 5},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.vencimento.toString(Qt::ISODate).toStdString());
        const ValoresItemBordero v =
            CalcularItemBordero(d(k.valor), d(k.recebido), d(k.desconto), d(k.juroMora), k.vencimento, hoje);
        EXPECT_EQ(v.valor, d(k.aberto));
        EXPECT_EQ(v.juros, d(k.juros));
        EXPECT_EQ(v.desconto, d(k.descontoDado));
        EXPECT_EQ(v.total, d(k.total));
        EXPECT_EQ(v.atraso, k.atraso);
    }
}

} // namespace
