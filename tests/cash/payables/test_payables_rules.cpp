// The arithmetic of the payables from worked examples: the instalment split,
// the interest of the days late, the discount until the due date, the
// situations shown, the postings of a payment and the payment notice.
#include "cash/payables/payable_rules.h"
#include "titles/payment_plan_installments.h"
#include "titles/settlement_common.h"
#include "titles/settlement_notice.h"

#include "tests/titles/title_rules_fixture.h"

#include <gtest/gtest.h>

namespace
{

Decimal dec(const char *t) { return Decimal::fromString(QString::fromLatin1(t)); }

// Covers both mismatches between the count and the interval list: more instalments than intervals,
// where the last interval is used again, and fewer, where the surplus intervals are ignored.
TEST(PayablesRules, InstalmentsOfAPlanAddUpAndRepeatTheLastInterval)
{
    PlanoParcelas plano;
    plano.parcelas = 3;
    plano.intervalos = QStringLiteral("30-60");
    const auto p = GerarParcelas(dec("100.00"), plano, QDate(2024, 1, 10));
    ASSERT_EQ(p.size(), 3u);
    // From 10 January, 30 days lead to 9 February and 60 days to 10 March, as 2024 is a leap year.
    // The third instalment uses 60 again and not 90, so it falls due on the same day as the
    // second.
    const QDate vencimentos[] = {QDate(2024, 2, 9), QDate(2024, 3, 10), QDate(2024, 3, 10)};
    // 100.00 / 3 leaves one cent over, and the first instalment takes it: 33.34 + 33.33 + 33.33 =
    // 100.00.
    const char *valores[] = {"33.34", "33.33", "33.33"};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(p[i].vencimento, vencimentos[i]);
        EXPECT_EQ(p[i].valor, dec(valores[i]));
    }
    plano.parcelas = 2;
    plano.intervalos = QStringLiteral("30-60-90");
    const auto dois = GerarParcelas(dec("100.00"), plano, QDate(2024, 1, 10));
    ASSERT_EQ(dois.size(), 2u);
    EXPECT_EQ(dois[1].dias, 60);
    // A count below one gives an empty list, not an error, so callers have to be ready for no
    // instalments.
    plano.parcelas = -1;
    EXPECT_TRUE(GerarParcelas(dec("100.00"), plano, QDate(2024, 1, 10)).empty());
}

TEST(PayablesRules, InterestDiscountAndSituations)
{
    // 1,000.00 at 0.33 % a day paid 10 days late; the protest's 500.00 at 0.20 %
    const struct {
        // Each row is open amount, daily rate in percent, days late and expected interest: 1000.00
        // x 0.33 / 100 x 10 = 33.00. Zero or negative days, a payment on or before the due date,
        // yield no interest.
        const char *aberto, *mora;
        int dias;
        const char *juros;
    } juros[] = {{"1000.00", "0.33", 10, "33.00"}, {"500.00", "0.20", 10, "10.00"}, {"500.00", "0.20", -3, "0"},
                 {"500.00", "0.20", 0, "0"}};
    // The rounding to money is applied here, outside JurosAtraso, so the rows fix the rounded
    // amount and not the scale of the raw result.
    for (const auto &j : juros)
        EXPECT_EQ(ArredondarDinheiro(JurosAtraso(dec(j.aberto), dec(j.mora), j.dias)), dec(j.juros)) << j.dias;
    // The due date comes first and the payment date second; a positive result means late.
    EXPECT_EQ(DiasAtraso(QDate(2024, 5, 10), QDate(2024, 5, 20)), 10);
    EXPECT_EQ(TotalPago(dec("1000.00"), dec("33.00"), Decimal()), dec("1033.00"));

    const QDate vencimento(2024, 5, 10);
    // The discount holds through the due date itself and is lost whole on the day after.
    EXPECT_EQ(DescontoAteVencimento(dec("20.00"), vencimento, vencimento), dec("20.00"));
    EXPECT_EQ(DescontoAteVencimento(dec("20.00"), vencimento, vencimento.addDays(-5)), dec("20.00"));
    EXPECT_EQ(DescontoAteVencimento(dec("20.00"), vencimento, vencimento.addDays(1)), Decimal());

    // The instalment's state depends on its value and the amount paid: nothing paid is open, part
    // is partial, the full value is settled. Dates play no part.
    EXPECT_EQ(SituacaoParcela(dec("1000"), dec("400")), QStringLiteral("Pagamento Parcial"));
    EXPECT_EQ(SituacaoParcela(dec("1000"), Decimal()), QStringLiteral("Aberto - Vencer"));
    EXPECT_EQ(SituacaoParcela(dec("1000"), dec("1000")), QStringLiteral("Quitada"));
    // The statement's state takes the open amount and the days late. A zero balance wins over
    // lateness, so 10 days late with nothing open is still settled. The three texts are all 11
    // characters wide, hence the trailing blanks.
    EXPECT_EQ(SituacaoExtrato(dec("1000"), 10), QStringLiteral("VENCIDA !!!"));
    EXPECT_EQ(SituacaoExtrato(dec("1000"), 0), QStringLiteral("A PAGAR    "));
    EXPECT_EQ(SituacaoExtrato(Decimal(), 10), QStringLiteral("QUITADO !!!"));
    EXPECT_EQ(ParcelaDeParcelas(1, 3), QStringLiteral("01/03"));
}

// Each plan account has a number of its own, so a posting that picks the wrong one shows up in the
// comparison. It is returned by value, and a test can alter its copy freely.
ContasPagamento pagamento()
{
    return {.empresa = 1, .numero = 42, .dataPagamento = QDate(2024, 5, 20), .titulo = QStringLiteral("NF100"),
            .razao = QStringLiteral("DIST SUL"), .contaCorrente = 1, .planoMovimento = 300, .planoPagar = 710,
            .planoBaixa = 740, .planoJuro = 720, .planoDesconto = 730, .valorPago = dec("1000.00"),
            .juros = dec("33.00"), .descontos = dec("20.00")};
}

TEST(PayablesRules, PostingsOfAPaymentDebitTheAccountAndCreditTheDiscount)
{
    // Principal and interest are debits with the movement account 300 in second place; the
    // discount is a credit, and 300 moves to first place.
    const auto m = LancamentosDoPagamento(pagamento());
    // journal and cash rows of a payment carry its date
    ConferirLancamentos(m, {{710, 300, 740, "D", "1000.00", "0"}, {720, 300, 720, "D", "33.00", "0"},
                            {300, 730, 730, "C", "0", "20.00"}},
                        QDate(2024, 5, 20));
    // Must stop the test on failure, since the loop below indexes three rows.
    ASSERT_EQ(m.size(), 3u);
    // The company name is padded to 35 characters: 8 of text and 27 blanks.
    const QString razao35 = QStringLiteral("DIST SUL") + QString(27, QLatin1Char(' '));
    // Only the principal's row carries a cash history, with the payment number padded to six
    // digits (42 becomes 000042). For interest and discount it is empty.
    const struct {
        const char *valor;
        QString historico, historicoCaixa;
    } esperados[] = {
        {"1000.00", QStringLiteral("PGTO REF: NF: ") + razao35,
         QStringLiteral("PAGTO : ") + razao35 + QStringLiteral(" BAIXA : 000042 NF100")},
        {"33.00", QStringLiteral("Juros REF. DOC: NF100 - DIST SUL"), QString()},
        {"20.00", QStringLiteral("Desconto REF. DOC:NF100 - DIST SUL"), QString()},
    };
    for (size_t i = 0; i < 3; ++i) {
        const auto &e = esperados[i];
        // The amount is positive in every row, the discount's credit included; the direction lies
        // in the debit and credit columns checked above.
        EXPECT_EQ(m[i].valor, dec(e.valor)) << i;
        EXPECT_EQ(m[i].historico, e.historico) << i;
        EXPECT_EQ(m[i].historicoCaixa, e.historicoCaixa) << i;
        EXPECT_EQ(m[i].documento, QStringLiteral("NF100")) << i;
        EXPECT_EQ(m[i].contaCorrente, 1) << i;
    }

    // Without the movement account the interest and the discount are left out, each with its
    // warning, interest first, while one posting is still made.
    ContasPagamento semPlano = pagamento();
    semPlano.planoMovimento = 0;
    QStringList avisos;
    EXPECT_EQ(LancamentosDoPagamento(semPlano, &avisos).size(), 1u);
    EXPECT_EQ(avisos, (QStringList{QString::fromUtf8(kAvisoPagarSemPlanoJuros),
                                   QString::fromUtf8(kAvisoPagarSemPlanoDescontos)}));
    // Zero interest and discount produce no rows at all, rather than rows of zero. The warnings
    // list is optional and is left out here.
    ContasPagamento soPrincipal = pagamento();
    soPrincipal.juros = Decimal();
    soPrincipal.descontos = Decimal();
    EXPECT_EQ(LancamentosDoPagamento(soPrincipal).size(), 1u);
}

TEST(PayablesRules, PaymentNoticeEscapesTheDatabaseTexts)
{
    DadosAviso d;
    d.existe = true;
    d.fatura = 7;
    // Markup, quotes and ampersands are spread over several fields, because each one is put into
    // the page separately and has to be escaped on its own.
    d.fantasia = QStringLiteral("<script>alert(1)</script>");
    d.endereco = QStringLiteral("RUA \"A\" & B");
    d.cidade = QStringLiteral("CURITIBA");
    d.uf = QStringLiteral("PR");
    d.documento = QStringLiteral("NF<1>");
    d.especie = QStringLiteral("BOLETO");
    d.parcela = QStringLiteral("1/3");
    d.valor = dec("1000");
    d.valorRecebido = dec("400");
    const QString html = HtmlAvisoBaixa(d, QStringLiteral("LOJA & CIA"), QDateTime(QDate(2024, 5, 20), QTime(10, 0)),
                                        {QStringLiteral("Aviso de pagamento"), QStringLiteral("Valor Pago")});
    EXPECT_TRUE(html.contains(QStringLiteral("<h3>Aviso de pagamento</h3>")));
    EXPECT_TRUE(html.contains(QStringLiteral(">Valor Pago</td>")));
    // The amount received is printed with a decimal comma and two places, though it was given as
    // 400.
    EXPECT_TRUE(html.contains(QStringLiteral(">400,00</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt;")));
    EXPECT_TRUE(html.contains(QStringLiteral("RUA &quot;A&quot; &amp; B")));
    EXPECT_TRUE(html.contains(QStringLiteral("LOJA &amp; CIA")));
    EXPECT_TRUE(html.contains(QStringLiteral("NF&lt;1&gt;")));
    // The escaped form being present does not rule out a second, raw copy elsewhere in the page,
    // so that is checked too.
    EXPECT_FALSE(html.contains(QStringLiteral("<script>")));
}

} // namespace
