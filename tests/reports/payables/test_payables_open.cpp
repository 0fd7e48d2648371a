// The rule of "open" for payables: a remainder above 0,01, in figures and
// in the queries' condition alike.
#include "reports/payables/payables_open.h"

#include <gtest/gtest.h>

namespace {

TEST(PayablesOpen, ARemainderAboveOneCentIsOpenInFiguresAndQueries)
{
    struct Caso {
        const char *valor, *pago;
        bool aberto;
    } casos[] = {
        {"100.00", "0", true},       {"100.00", "99.98", true}, {"100.00", "99.99", false},
        {"100.00", "100.00", false}, {"100.00", "120.00", false}, {"0.02", "0", true},
        {"0.01", "0", false},        {"100.004", "99.99", true},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(PagarEmAberto(Decimal::fromString(QString::fromLatin1(c.valor)),
                                Decimal::fromString(QString::fromLatin1(c.pago))),
                  c.aberto)
            << c.valor << " - " << c.pago;

    // the open amount is printed in cents, halves to even
    EXPECT_EQ(SaldoPagar(Decimal::fromString(QStringLiteral("10.125")), Decimal()), Decimal::fromString(QStringLiteral("10.12")));
    EXPECT_EQ(SaldoPagar(Decimal::fromString(QStringLiteral("10.135")), Decimal()), Decimal::fromString(QStringLiteral("10.14")));

    EXPECT_EQ(SqlPagarEmAberto(QStringLiteral("PP")), QStringLiteral("(PP.VALOR - COALESCE(PP.VALOR_PAGO, 0)) > 0.01"));
}

} // namespace
