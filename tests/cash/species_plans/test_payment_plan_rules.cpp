// The due-day list of a payment plan: the fill from the instalments and the
// step, and the checks of a save in their order.
#include "cash/payables/payment_plan_rules.h"

#include <gtest/gtest.h>

namespace {

using PlanoPagamento::Recusa;

TEST(PaymentPlanRules, TheFillCountsEachDueDayFromTheIssueDate)
{
    const struct {
        int parcelas, dias;
        const char *intervalos, *descricao;
    } casos[] = {
        {3, 30, "30-60-90", "3 Parcelas 30-60-90 Dias"},
        {4, 15, "15-30-45-60", "4 Parcelas 15-30-45-60 Dias"},
        {1, 28, "28", "1 Parcelas 28 Dias"},
        {0, 30, "", "0 Parcelas  Dias"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.intervalos);
        const QString lista = PlanoPagamento::PreencherIntervalos(c.parcelas, c.dias);
        EXPECT_EQ(lista, QString::fromLatin1(c.intervalos));
        EXPECT_EQ(PlanoPagamento::DescricaoPlano(c.parcelas, lista), QString::fromLatin1(c.descricao));
    }
}

TEST(PaymentPlanRules, TheChecksRefuseInstalmentsSeparatorsAndCountInThisOrder)
{
    const struct {
        int parcelas;
        const char *intervalos;
        Recusa recusa;
    } casos[] = {
        {3, "30-60-90", Recusa::Nenhuma},
        {3, " 30-60-90 ", Recusa::Nenhuma},      // the list is trimmed first
        {2, "30-60-", Recusa::Nenhuma},          // a trailing "-" names no instalment
        {1, "", Recusa::Nenhuma},                // left to the required column
        {0, "30,60", Recusa::SemParcelas},       // the instalments come first
        {3, "30,60,90", Recusa::Separador},
        {3, "30-60-9x", Recusa::Separador},
        {2, "30 -60", Recusa::Separador},        // a blank inside is no separator
        {3, "30-60", Recusa::Contagem},
        {3, "30-60-", Recusa::Contagem},
        {2, "30--60", Recusa::Contagem},
        // each due day a whole number of days, none empty, each after the one before
        {3, "30--60", Recusa::Vazio},
        {3, "-30-60", Recusa::Vazio},
        {3, "0-30-60", Recusa::Nenhuma},         // a down payment on the issue date
        {1, "3650", Recusa::Nenhuma},
        {1, "3651", Recusa::ForaDoLimite},
        {1, "99999999999999999999", Recusa::ForaDoLimite},
        {2, "60-30", Recusa::Crescente},
        {2, "30-30", Recusa::Crescente},
        {3, "30-060-90", Recusa::Nenhuma},       // leading zeros are the same days
        {2, "30-3651", Recusa::ForaDoLimite},    // the bound before the order
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.intervalos);
        EXPECT_EQ(PlanoPagamento::ValidarDados(c.parcelas, QString::fromLatin1(c.intervalos)), c.recusa);
    }
}

TEST(PaymentPlanRules, AListLongerThanItsColumnIsRefusedAndTheFillSaysSo)
{
    // 60 monthly instalments take 263 characters, the column 255
    const QString sessenta = PlanoPagamento::PreencherIntervalos(60, 30);
    EXPECT_GT(sessenta.size(), PlanoPagamento::TamanhoIntervalos);
    EXPECT_FALSE(PlanoPagamento::IntervalosCabem(sessenta));
    EXPECT_EQ(PlanoPagamento::ValidarDados(60, sessenta), Recusa::Tamanho);
    EXPECT_TRUE(PlanoPagamento::TextoNaoCabe(60, 30).contains(QStringLiteral("60 parcelas a cada 30 dias")));
    const QString cinquenta = PlanoPagamento::PreencherIntervalos(50, 30);
    EXPECT_TRUE(PlanoPagamento::IntervalosCabem(cinquenta));
    EXPECT_EQ(PlanoPagamento::ValidarDados(50, cinquenta), Recusa::Nenhuma);
    // the description the fill writes is cut to its column
    const QString descricao = PlanoPagamento::DescricaoPlano(50, cinquenta);
    EXPECT_GT(descricao.size(), PlanoPagamento::TamanhoDescricao);
    EXPECT_EQ(PlanoPagamento::DescricaoQueCabe(descricao), descricao.left(PlanoPagamento::TamanhoDescricao));
    for (Recusa r : {Recusa::Vazio, Recusa::ForaDoLimite, Recusa::Crescente, Recusa::Tamanho})
        EXPECT_TRUE(PlanoPagamento::TextoRecusa(r).startsWith(QStringLiteral("Atenção: ")));
}

} // namespace
