// The pure rules of inbound invoices: what an access key fills, the status
// texts and CFOP digits, the return's CFOP and ICMS situation, the labels
// of a line, an outbound line taken in, the bulk ICMS base, and the
// instalments of the payable.
#include "purchases/inbound/inbound_rules.h"

#include "titles/payment_plan_installments.h"

#include <gtest/gtest.h>

namespace
{

// Amounts are given as text so that both sides of a comparison are exact decimals.
Decimal d(const char *t) { return Decimal::fromString(QString::fromLatin1(t)); }

// The 44 digits are cut by position: 41, 2612, 22333444000190, 55, 001, 000000123, then the rest,
// which LerChaveEntrada does not return here.
TEST(InboundRules, AccessKeySlices)
{
    // UF 41, December 2026, CNPJ 22.333.444/0001-90, model 55, series 001, NF 123
    const QString chave = QStringLiteral("41261222333444000190550010000001231123456780");
    const auto k = LerChaveEntrada(chave);
    ASSERT_TRUE(k);
    EXPECT_EQ(k->nf, 123);
    // The series loses its leading zeros: 001 is read as 1.
    EXPECT_EQ(k->serie, QStringLiteral("1"));
    EXPECT_EQ(k->modelo, QStringLiteral("55"));
    EXPECT_EQ(k->cnpj, QStringLiteral("22.333.444/0001-90"));
    // The key holds only year and month (2612), so the date is the first day of that month.
    EXPECT_EQ(k->entrada, QDate(2026, 12, 1));
    // a month that is not one leaves the entry date alone
    EXPECT_FALSE(LerChaveEntrada(QStringLiteral("41261322333444000190550010000001231123456780"))->entrada.isValid());
    // too short, or letters where the number stands
    EXPECT_FALSE(LerChaveEntrada(QStringLiteral("4126122233344400019055001")));
    // This key has the full 44 characters, so only the letters in the number can make it fail.
    EXPECT_FALSE(LerChaveEntrada(QStringLiteral("4126122233344400019055001000000ABC1123456780")));

    struct Caso {
        int modelo;
        int tamanho;
        bool valida;
    };
    // Model 36 takes exactly 44 digits, while model 1 passes with 43. left() cannot lengthen the
    // key, so the 45 case gets one '0' appended.
    for (const Caso &c : {Caso{36, 44, true}, Caso{36, 43, false}, Caso{36, 45, false}, Caso{1, 43, true}})
        EXPECT_EQ(ChaveDoModeloValida(c.modelo, chave.left(c.tamanho) + QString(std::max(0, c.tamanho - 44), QLatin1Char('0'))),
                  c.valida)
            << c.modelo << " " << c.tamanho;
}

TEST(InboundRules, StatusAndStateTexts)
{
    // The texts for N, S and D are padded to 13 characters; an empty or unknown status gives an
    // empty text.
    const std::pair<const char *, const char *> status[] = {
        {"N", "PENDENTE     "}, {"S", "APROVADO !!! "}, {"D", "DEVOLUÇÃO !!!"}, {"", ""}, {"X", ""}};
    for (const auto &[s, texto] : status)
        EXPECT_EQ(NomeStatusEntrada(QString::fromLatin1(s)), QString::fromUtf8(texto)) << s;
    EXPECT_EQ(NomeStatusEntrada(QStringLiteral("N")).size(), NomeStatusEntrada(QStringLiteral("D")).size());

    struct Caso {
        const char *fornecedor, *empresa, *digito;
        int cfopDevolucao;
    };
    // The digit is 1 for the same state, 2 for another and 3 for EX, yet EX shares the return CFOP
    // 6202 with other states. "pr " shows that case and trailing blanks do not count.
    for (const Caso &c : {Caso{"PR", "PR", "1", 5202}, Caso{"SP", "PR", "2", 6202}, Caso{"EX", "PR", "3", 6202},
                          Caso{"pr ", "PR", "1", 5202}}) {
        EXPECT_EQ(DigitoCFOPEntrada(QString::fromLatin1(c.fornecedor), QString::fromLatin1(c.empresa)),
                  QString::fromLatin1(c.digito));
        EXPECT_EQ(CfopDevolucaoFornecedor(QString::fromLatin1(c.fornecedor), QString::fromLatin1(c.empresa)),
                  c.cfopDevolucao);
    }
    // Under SIMPLES NACIONAL the line's situation 0 is replaced by 900; under NORMAL the line's
    // own 20 is kept.
    EXPECT_EQ(CstIcmsEmissaoPropria(QStringLiteral("01 - SIMPLES NACIONAL"), 0), 900);
    EXPECT_EQ(CstIcmsEmissaoPropria(QStringLiteral("03 - NORMAL"), 20), 20);
}

TEST(InboundRules, LinesLabelsAndSettings)
{
    // Labels are whole and a half goes to the even number: 2.5 gives 2 but 3.5 gives 4. A negative
    // quantity gives none.
    const std::pair<const char *, int> etiquetas[] = {{"0", 0}, {"2.5", 2}, {"3.5", 4}, {"1.49", 1}, {"-2", 0}};
    for (const auto &[qtd, n] : etiquetas)
        EXPECT_EQ(QuantidadeEtiquetas(d(qtd)), n) << qtd;
    // Unlike the labels, the stock quantity keeps its fraction.
    EXPECT_EQ(QuantidadeEstoqueEntrada(d("2.5")), d("2.5"));

    // The discount is per unit and goes into the price: 10.00 - 1.00 = 9, and 9 x 2 = 18.
    const ValorItemImportado v = ValorDoItemDeSaida(d("10.00"), d("1.00"), d("2"));
    EXPECT_EQ(v.valor, d("9"));
    EXPECT_EQ(v.total, d("18"));

    // SIM in either case gives price times quantity, 12.50 x 4 = 50; the other answers give 0.
    const std::pair<const char *, const char *> bases[] = {{"SIM", "50"}, {"sim", "50"}, {"NÃO", "0"}, {"n", "0"}};
    for (const auto &[escolha, base] : bases)
        EXPECT_EQ(BaseIcmsDefinida(QString::fromUtf8(escolha), d("12.50"), d("4")), d(base)) << escolha;
}

TEST(InboundRules, PayableInstalmentsOfThePlan)
{
    // Three instalments with only two intervals: the third falls on the last interval again, 60
    // days.
    PlanoParcelas p;
    p.parcelas = 3;
    p.intervalos = QStringLiteral("30-60");
    const QDate emissao(2026, 12, 1);
    const auto parcelas = GerarParcelas(d("100.00"), p, emissao);
    ASSERT_EQ(parcelas.size(), 3u);
    EXPECT_EQ(parcelas[0].vencimento, emissao.addDays(30));
    EXPECT_EQ(parcelas[1].vencimento, emissao.addDays(60));
    EXPECT_EQ(parcelas[2].vencimento, emissao.addDays(60));
    // 100.00 does not divide evenly by 3, so the parts must still add up to the whole amount.
    EXPECT_EQ(parcelas[0].valor + parcelas[1].valor + parcelas[2].valor, d("100"));
}

} // namespace
