// What a received cheque shows and how the reader's line is cut, and the
// commercial receipt's page.
#include "cash/cheques/received_cheque_rules.h"
#include "cash/receipts/receipt_print.h"

#include "core/report/text_report.h"

#include <gtest/gtest.h>

namespace {

// 8 digits, separator, 10 digits, separator, 12 digits
const QString kLinha = QStringLiteral("23732419<0184000015>000004567890");

// Counted from zero, the bank is at 0-2, the branch at 3-6, the number at 12-17 and the account at
// 25-30. On the "?" path the same positions count from the character after it. A line that ends
// early gives shorter or empty fields: 28 characters leave "456" of the account, 25 leave nothing.
TEST(CMC7, PositionsOfBothPathsByLineLength)
{
    struct Caso {
        QString linha;
        CaminhoCMC7 caminho;
        LeituraCMC7 esperado;
    } casos[] = {
        {kLinha, CaminhoCMC7::Enter, {"237", "3241", "400001", "456789"}},
        {QStringLiteral("?") + kLinha, CaminhoCMC7::Interrogacao, {"237", "3241", "400001", "456789"}},
        // stray keys before the start character are not part of the line
        {QStringLiteral("xx?") + kLinha, CaminhoCMC7::Interrogacao, {"237", "3241", "400001", "456789"}},
        {kLinha.left(28), CaminhoCMC7::Enter, {"237", "3241", "400001", "456"}},
        {QStringLiteral("?") + kLinha.left(28), CaminhoCMC7::Interrogacao, {"237", "3241", "400001", "456"}},
        {kLinha.left(25), CaminhoCMC7::Enter, {"237", "3241", "400001", ""}},
        {QStringLiteral("?") + kLinha.left(25), CaminhoCMC7::Interrogacao, {"237", "3241", "400001", ""}},
        {QStringLiteral("23"), CaminhoCMC7::Enter, {"23", "", "", ""}},
        {QString(), CaminhoCMC7::Enter, {"", "", "", ""}},
    };
    // The four fields are compared one by one with the line as the message, so a failure shows
    // which cut went wrong and on which input.
    for (const Caso &c : casos) {
        const LeituraCMC7 l = LerLinhaCMC7(c.linha, c.caminho);
        EXPECT_EQ(l.banco, c.esperado.banco) << c.linha.toStdString();
        EXPECT_EQ(l.agencia, c.esperado.agencia) << c.linha.toStdString();
        EXPECT_EQ(l.numero, c.esperado.numero) << c.linha.toStdString();
        EXPECT_EQ(l.conta, c.esperado.conta) << c.linha.toStdString();
    }
}

TEST(ReceivedCheque, TextsShown)
{
    // Six digits are a minimum width: a longer code is shown whole, never cut.
    EXPECT_EQ(CodigoNoVerso(125), QStringLiteral("000125"));
    EXPECT_EQ(CodigoNoVerso(1234567), QStringLiteral("1234567"));
    EXPECT_EQ(AvisoAnoteCodigo(QStringLiteral("JOAO"), 125),
              QStringLiteral("Atenção:JOAO, Anote o código : 000125 no verso do cheque !!!"));

    // The date is fixed, so the day counts do not depend on when the test runs.
    const QDate hoje(2026, 3, 10);
    // Here a cheque due today already counts as overdue, and no number of days is given.
    EXPECT_EQ(PrazoCheque(hoje, hoje), QStringLiteral("VENCIDO "));
    EXPECT_EQ(PrazoCheque(hoje, hoje.addDays(-3)), QStringLiteral("VENCIDO "));
    EXPECT_EQ(PrazoCheque(hoje, hoje.addDays(12)), QStringLiteral("12 DIAS "));

    // In the lot's list the day count is today minus the due date, so days ahead are negative.
    // Unlike the text above, due today is still VENCER, with 0. Word and number together fill 12
    // characters, which keeps the column aligned.
    EXPECT_EQ(DiasLoteCheque(hoje, hoje.addDays(-5)), QStringLiteral("VENCIDO    5"));
    EXPECT_EQ(DiasLoteCheque(hoje, hoje.addDays(10)), QStringLiteral("VENCER   -10"));
    EXPECT_EQ(DiasLoteCheque(hoje, hoje), QStringLiteral("VENCER     0"));

    // Also padded to 12 characters; the blanks are part of the value compared.
    EXPECT_EQ(NomeSituacaoLote(QStringLiteral("N")), QStringLiteral("PENDENTE    "));
    EXPECT_EQ(NomeSituacaoLote(QStringLiteral("S")), QStringLiteral("APROVADO    "));
}

// Interest and the reference text are left unset, so the plain receipt is checked first and the
// test adds them afterwards.
DadosReciboComercial recibo()
{
    DadosReciboComercial d;
    d.valor = Decimal::fromString(QStringLiteral("150.00"));
    d.sacado = QStringLiteral("COMERCIO ALFA LTDA");
    d.sacadoCNPJ = QStringLiteral("11.222.333/0001-81");
    d.emitente = QStringLiteral("JOSE DA SILVA SANTOS"); // 20 characters
    d.emitenteCNPJ = QStringLiteral("123.456.789-09");
    d.emissao = QDate(2026, 4, 29);
    d.cidade = QStringLiteral("CURITIBA");
    d.usuario = QStringLiteral("MARIA");
    d.terminal = QStringLiteral("CAIXA01");
    d.hora = QTime(10, 30, 0);
    return d;
}

// Reads from the first page only, which is where the whole receipt is expected.
QString linha(const TextReport &r, int n)
{
    return r.Documento().pages.at(0).text(n);
}

// Prints three times with the same report object: the plain receipt, one with interest and two
// lines of text, and one with too much text. Since the first page is read each time, a new
// printing has to replace the previous one.
TEST(Receipt, CentredSignerAndRuleAndTheLinesThatFollowTheText)
{
    TextReport r;
    DadosReciboComercial d = recibo();
    ImprimirReciboComercial(r, d);
    EXPECT_EQ(r.TamanhoQteLinhas, 33);
    EXPECT_EQ(r.NumerodeCopias, 2);
    // no interest: no interest line, the words cover the amount alone
    EXPECT_TRUE(linha(r, 7).trimmed().isEmpty());
    EXPECT_TRUE(linha(r, 10).startsWith(QStringLiteral("A quantia acima (CENTO E CINQUENTA REAIS***"))) << linha(r, 10).toStdString();
    EXPECT_EQ(linha(r, 11), QString(92, QLatin1Char('*')));
    // empty "Referente a": place and date on 16, the rule on 21
    EXPECT_EQ(linha(r, 16), QString(59, QLatin1Char(' ')) + QStringLiteral("CURITIBA,29 de abril de 2026"));
    EXPECT_EQ(linha(r, 21), QString(21, QLatin1Char(' ')) + QString(50, QLatin1Char('-')));
    // The rule is 50 wide from column 21, and the name has 20 characters: 21 + (50 - 20) / 2 = 36.
    EXPECT_EQ(linha(r, 22), QString(36, QLatin1Char(' ')) + d.emitente);
    // Starts in the column of the name; it is not centred by its own length.
    EXPECT_EQ(linha(r, 23), QString(36, QLatin1Char(' ')) + QStringLiteral("CPF/CNPJ :123.456.789-09"));
    EXPECT_EQ(linha(r, 29), QStringLiteral("HORAS___:10:30:00"));

    // The words now cover the sum, 150.00 + 5.50 = 155.50, and the interest gets its line.
    d.juros = Decimal::fromString(QStringLiteral("5.50"));
    d.referente = QStringLiteral("PARCELA 1\nPARCELA 2");
    ImprimirReciboComercial(r, d);
    EXPECT_TRUE(linha(r, 7).contains(QStringLiteral("JUROS R$:")));
    EXPECT_TRUE(linha(r, 10).contains(QStringLiteral("CENTO E CINQUENTA E CINCO REAIS E CINQUENTA CENTAVOS")));
    EXPECT_EQ(linha(r, 14), QString(14, QLatin1Char(' ')) + QStringLiteral("PARCELA 2"));
    // Two lines of text push the rule from 21 to 23, one line down for each.
    EXPECT_EQ(linha(r, 23), QString(21, QLatin1Char(' ')) + QString(50, QLatin1Char('-')));

    // Five lines do not fit, and the routine throws rather than drop some of the text, so callers
    // must be ready to catch TextReportError.
    d.referente = QStringLiteral("1\n2\n3\n4\n5");
    EXPECT_THROW(ImprimirReciboComercial(r, d), TextReportError);
}

} // namespace
