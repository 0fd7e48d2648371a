// The calculations of a settlement and its two documents, from worked
// examples: interest counted to the date given, the instalment's
// situation, the postings, the receipt page and the notice.
#include "receivables/receipt_print.h"
#include "receivables/settlement_rules.h"

#include "core/report/text_report.h"

#include "tests/titles/title_rules_fixture.h"

#include <gtest/gtest.h>

namespace
{

// Checks the arithmetic and the texts of a settlement on plain values, without a database. Amounts
// are written as text and turned into Decimal by this helper, so the expected values are exact and
// carry no binary rounding. The first tests cover days late, interest, situation and cash
// postings; the last two fill a data structure, let the receipt or the notice be written from it,
// and compare the result line by line. Column and line numbers in those two are part of the layout
// being checked.
Decimal d(const char *texto) { return Decimal::fromString(QString::fromLatin1(texto)); }

TEST(SettlementRules, DaysLateAndInterestCountToTheDateGiven)
{
    // The rate is a percentage per day on the open value, without compounding: 500 x 0.2% x 10
    // days = 10, and 300 x 0.33% x 3 days = 2.97. Days keep their sign, so a bill due in 5 days
    // gives -5, but the interest never goes below 0 in these cases.
    const struct {
        QDate vencimento, data;
        const char *aberto, *juroMora;
        int dias;
        const char *juros;
    } casos[] = {
        {{2026, 12, 1}, {2026, 12, 11}, "500", "0.2", 10, "10"},  // 10 days late
        {{2026, 12, 16}, {2026, 12, 11}, "500", "0.2", -5, "0"},  // due in 5 days
        {{2026, 12, 11}, {2026, 12, 11}, "500", "0.2", 0, "0"},   // due today
        {{2026, 12, 1}, {2026, 12, 4}, "300", "0.33", 3, "2.97"}, // a partly paid bill: the open value
        {{2026, 12, 1}, {2026, 12, 11}, "500", "0", 10, "0"},     // a plan without interest
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.data.toString().toStdString());
        const int dias = DiasAtraso(c.vencimento, c.data);
        EXPECT_EQ(dias, c.dias);
        EXPECT_EQ(JurosAtraso(d(c.aberto), d(c.juroMora), dias), d(c.juros));
    }
}

TEST(SettlementRules, SituationOfAnInstalment)
{
    // The second argument is what has been received so far. Nothing received is open, a part of
    // the value is partial, and the full value or more is settled, so 600 on a bill of 500 does
    // not become a state of its own.
    EXPECT_EQ(SituacaoParcela(d("500"), d("0")), QStringLiteral("Aberto - Vencer"));
    EXPECT_EQ(SituacaoParcela(d("500"), d("300")), QStringLiteral("Pagamento Parcial")); // 200 + 300, 200 reversed
    EXPECT_EQ(SituacaoParcela(d("500"), d("500")), QStringLiteral("Quitada"));
    EXPECT_EQ(SituacaoParcela(d("500"), d("600")), QStringLiteral("Quitada"));
    EXPECT_EQ(ParcelaDeParcelas(1, 3), QStringLiteral("01/03"));
    // The customer's name is filled up with blanks to a fixed width, which keeps the document
    // number in the same column for short names.
    EXPECT_EQ(HistoricoRecebimento(QStringLiteral("Mercado Bom"), QStringLiteral("PD0000500")),
              QStringLiteral("RECEBIMENTO Mercado Bom                             - CONFORME DOCUMENTO PD0000500"));
}

ContasBaixa contas()
{
    // The base case has no interest, discount, fee or invoice; a test adds what it needs. The
    // chart accounts all differ, so a posting that takes the wrong one shows up in the comparison.
    return {.empresa = 1, .numero = 42, .dataRecebimento = QDate(2026, 12, 11), .titulo = QStringLiteral("PD0000500"),
            .razao = QStringLiteral("MERCADO BOM LTDA"), .pedido = 500, .contaCorrente = 1, .planoMovimento = 300,
            .planoTitulo = 100, .planoBaixa = 110, .planoJuro = 400, .planoDesconto = 500, .planoTarifa = 700,
            .valorRecebido = d("200")};
}

TEST(SettlementRules, PostingsOfAmountInterestDiscountAndFee)
{
    ContasBaixa c = contas();
    c.juros = d("10");
    c.descontos = d("5");
    c.tarifa = d("2.1");
    // With an invoice number the amount's text names the invoice (NF: 123). The other three
    // postings still name the order, 500.
    c.notaFiscal = 123;
    const std::vector<MovimentoCaixa> m = LancamentosDaBaixa(c);
    // This has to stop the test on a wrong count, since the lines below index up to m[3].
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].historico, QStringLiteral("RECBTO REF. NF: 123 MERCADO BOM LTDA                   "));
    EXPECT_EQ(m[0].planoContas, 110);
    EXPECT_EQ(m[1].historico, QStringLiteral("Juros REF. DOC: 500 - MERCADO BOM LTDA"));
    EXPECT_EQ(m[2].historico, QStringLiteral("Desconto REF. DOC:500 - MERCADO BOM LTDA"));
    EXPECT_EQ(m[3].historico, QStringLiteral("Tarifa REF. DOC:500 - MERCADO BOM LTDA"));
    // the amount and the interest come into the movement account, the
    // discount and the fee are expenses paid out of it: the journal and the
    // cash book move the account alike
    ConferirLancamentos(m, {{300, 100, 110, "C", "0", "200"}, {300, 400, 400, "C", "0", "10"},
                            {500, 300, 500, "D", "5", "0"}, {700, 300, 700, "D", "2.1", "0"}},
                        c.dataRecebimento);
    // The movement account is totalled in two ways. In the journal it gains when 300 is the debtor
    // and loses when it is the creditor; in the cash book it moves by credit less debit. Both must
    // give 200 + 10 - 5 - 2.1 = 202.9.
    Decimal diario, caixa;
    for (const MovimentoCaixa &l : m) {
        diario += l.contaDevedora == 300 ? l.valor : Decimal();
        diario -= l.contaCredora == 300 ? l.valor : Decimal();
        caixa += l.credito - l.debito;
    }
    EXPECT_EQ(diario, caixa);
    EXPECT_EQ(caixa, TotalRecebido(c.valorRecebido, c.juros, c.descontos, c.tarifa));
    EXPECT_EQ(caixa, d("202.9"));

    // a movement account without a chart account: interest, discount and
    // fee are left out, each with its message
    c.planoMovimento = 0;
    QStringList avisos;
    // The posting of the amount itself remains. The messages come in the order interest, discount,
    // fee.
    EXPECT_EQ(LancamentosDaBaixa(c, &avisos).size(), 1u);
    EXPECT_EQ(avisos, (QStringList{QString::fromUtf8(kAvisoSemPlanoJuros), QString::fromUtf8(kAvisoSemPlanoDescontos),
                                   QString::fromUtf8(kAvisoSemPlanoTarifa)}));
}

TEST(SettlementReceipt, PrintsTheCashTotalAndItsWords)
{
    DadosRecibo r;
    r.numero = 37;
    r.titulo = QStringLiteral("PD0000500");
    r.parcela = QStringLiteral("01/03");
    r.total = d("1234.56");
    r.fantasiaCliente = QStringLiteral("MERCADO BOM");
    r.empresaFantasia = QStringLiteral("LOJA TESTE");
    r.empresaCNPJ = QStringLiteral("11.222.333/0001-81");
    r.cidadeEmpresa = QStringLiteral("CURITIBA");
    r.usuario = QStringLiteral("JOAO SILVA");
    r.terminal = QStringLiteral("CAIXA01");
    r.servidor = QDateTime(QDate(2026, 12, 11), QTime(14, 30, 5));
    TextReport rel;
    PrepararRecibo(rel);
    // The report is prepared first, then opened, then printed into; the page is read from its
    // document afterwards.
    rel.Abrir();
    ImprimirRecibo(rel, r);
    const ReportPage &p = rel.Documento().pages.at(0);
    // The receipt number is filled with zeros to six digits: 37 becomes 000037.
    EXPECT_EQ(p.text(3).mid(20), QStringLiteral("Comprovante de Recebimento 000037"));
    EXPECT_EQ(p.text(6).mid(74, 4), QStringLiteral("R$: "));
    EXPECT_EQ(p.text(6).mid(79).trimmed(), QStringLiteral("1.234,56"));
    const QString palavras = QStringLiteral("UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS");
    const QString cheio = palavras + QString(200 - palavras.size(), QLatin1Char('*'));
    EXPECT_EQ(p.text(10), QStringLiteral("A quantia acima (") + cheio.left(75));
    EXPECT_EQ(p.text(11), cheio.mid(75, 92));
    EXPECT_TRUE(p.text(11).endsWith(QLatin1Char('*')));
    EXPECT_EQ(p.text(9), QStringLiteral("Recebi(emos) de : MERCADO BOM"));
    EXPECT_EQ(p.text(13), QStringLiteral("Referente ao Documento :PD0000500 Parcela:01/03"));
    EXPECT_EQ(p.text(17).mid(59), QStringLiteral("CURITIBA,11 de dezembro de 2026"));
    EXPECT_EQ(p.text(23).mid(34), QStringLiteral("CNPJ: 11.222.333/0001-81"));
    EXPECT_EQ(p.text(29), QStringLiteral("HORAS___: 14:30:05"));
    EXPECT_EQ(rel.NumerodeCopias, 2);
}

TEST(SettlementNotice, WritesItsLinesAndEscapesTheDatabaseTexts)
{
    DadosAviso a;
    a.existe = true;
    a.fatura = 7;
    // Markup in a name, an ampersand in the address and quotes in the document number each need
    // their own escape in the page.
    a.fantasia = QStringLiteral("<script>alert(1)</script>");
    a.endereco = QStringLiteral("RUA A & B");
    a.cidade = QStringLiteral("CURITIBA");
    a.uf = QStringLiteral("PR");
    a.documento = QStringLiteral("PD\"1\"");
    a.especie = QStringLiteral("BOLETO");
    a.parcela = QStringLiteral("1/3");
    a.emissao = QDate(2026, 11, 1);
    a.vencimento = QDate(2026, 12, 1);
    a.dataRecebimento = QDate(2026, 12, 11);
    a.valor = d("1234.5");
    a.valorRecebido = d("200");
    const QString html = HtmlAviso(a, QStringLiteral("LOJA <TESTE>"), QDateTime(QDate(2026, 12, 11), QTime(9, 5, 0)));
    EXPECT_FALSE(html.contains(QLatin1String("<script>")));
    EXPECT_FALSE(html.contains(QLatin1String("<TESTE>")));
    // Splitting at CR LF leaves an empty last element when the text ends in a line break. That is
    // why the closing tag is looked for at size - 2.
    const QStringList l = html.split(QStringLiteral("\r\n"));
    EXPECT_EQ(l.at(0), QStringLiteral("<html>"));
    EXPECT_EQ(l.at(5), QStringLiteral("   <tr><td bgcolor=\"00CCCC\">Data      </td><td bgcolor=\"00CCCC\">11/12/2026 - 09:05:00</td></tr>"));
    EXPECT_EQ(l.at(8), QStringLiteral("   <tr><td bgcolor=\"00CC99\">Endereço  </td><td bgcolor=\"00CCCC\">RUA A &amp; B</td></tr>"));
    EXPECT_EQ(l.at(12), QStringLiteral("  <tr>"));
    EXPECT_EQ(l.at(14), QStringLiteral("    <td bgcolor=\"#66CC99\">7</td>"));
    EXPECT_EQ(l.at(18), QStringLiteral("    <td bgcolor=\"#0000FF\">PD&quot;1&quot;</td>"));
    EXPECT_EQ(l.at(20), QStringLiteral(" <tr>"));
    EXPECT_TRUE(html.contains(QLatin1String("<td bgcolor=\"00CCCC\">1.234,50</td>")));
    EXPECT_EQ(l.at(l.size() - 2), QStringLiteral("</html>"));
    EXPECT_TRUE(l.last().isEmpty()); // every line ends in a line break

    // a settlement whose register rows are missing: the values are empty
    const QString vazio = HtmlAviso(DadosAviso{}, QStringLiteral("LOJA"), QDateTime(QDate(2026, 12, 11), QTime(9, 5)));
    // The cell of this colour held invoice 7 above; with no data it stays empty and does not show
    // a 0.
    EXPECT_TRUE(vazio.contains(QLatin1String("<td bgcolor=\"#66CC99\"></td>")));
}

} // namespace
