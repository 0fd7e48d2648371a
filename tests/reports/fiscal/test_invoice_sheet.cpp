// The invoice books' sheets read back with openpyxl: the sheet's name, the
// header row and its look, the texts, numbers and formats of the rows, the
// key cell's rules, the unauthorised outbound rows and the totals.
#include "reports/fiscal/invoice_sheet.h"
#include "reports/spreadsheet/xlsx_workbook.h"

#include "core/report/database_rows.h"

#include "fiscal_seed.h"
#include "tests/reports/support/report_db.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace semente_fiscal;

namespace {

// Seeds invoices in the test database, has PlanilhaNotas::Gerar write an .xlsx to a temporary
// folder, and compares what a Python script reads back from it. gerar does the writing and the
// reading: the path it gets goes to LerPlanilha, which starts read_xlsx.py and parses the JSON it
// prints. Celula then picks single cells out of that object. Formulas come back as their text, so
// the totals are checked as ranges and not as sums.
const QString kChave = QStringLiteral("41260311222333000181550010000010011000010010");

// the system's Python, where the openpyxl package is installed
QString Python()
{
    const QString sistema = QStringLiteral("/usr/bin/python3");
    // An empty result means that no interpreter was found; SetUp then skips the test.
    return QFileInfo::exists(sistema) ? sistema : QStandardPaths::findExecutable(QStringLiteral("python3"));
}

QJsonObject LerPlanilha(const QString &caminho)
{
    QProcess p;
    // The folder is a string macro from the build, joined to the file name at compile time. The
    // path goes as a list item, so blanks in it do not split it.
    p.start(Python(), {QStringLiteral(ERP_FISCAL_TEST_DIR "/read_xlsx.py"), caminho});
    p.waitForFinished(60000);
    const QByteArray saida = p.readAllStandardOutput();
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // Output that is not JSON gives an empty object; Celula then returns empty texts and the
    // comparisons fail instead of the test crashing.
    return QJsonDocument::fromJson(saida).object();
}

QString Celula(const QJsonObject &o, int linha, int coluna)
{
    // Rows and columns count from 0, so sheet row 2 is index 1 here. An empty cell and one outside
    // the sheet both read as an empty text.
    return o.value(QStringLiteral("rows")).toArray().at(linha).toArray().at(coluna).toVariant().toString();
}

class InvoiceSheet : public RelatorioDbTest
{
protected:
    FonteBancoDados fonte{&dm.CONEXAO};
    QTemporaryDir pasta;
    void SetUp() override
    {
        RelatorioDbTest::SetUp();
        // GTEST_SKIP returns from SetUp, so nothing is seeded and the body of the test does not
        // run.
        if (Python().isEmpty())
            GTEST_SKIP() << "python3 not installed";
        cadastros(dm.CONEXAO);
    }
    QJsonObject gerar(PlanilhaNotas::Lado lado)
    {
        const QString caminho = PlanilhaNotas::Gerar(fonte, lado, 1, QDate(2026, 3, 1), QDate(2026, 3, 31), pasta.path());
        EXPECT_TRUE(QFileInfo(caminho).fileName().endsWith(QStringLiteral(".xlsx")));
        EXPECT_TRUE(QDir(pasta.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files).isEmpty());
        return LerPlanilha(caminho);
    }
};

TEST_F(InvoiceSheet, InboundSheetHasItsHeaderKeysAndTotals)
{
    // Each case becomes one sheet row in this order, since the number decides among rows of one
    // supplier. Case 4 has blanks around a shortened key, which are trimmed before the CTe prefix
    // is added.
    struct Caso {
        int numero, modelo, situacao;
        QString chave;
        const char *total;
        QString esperada;
    } casos[] = {
        {1, kModelo55, 0, kChave, "100.5", QStringLiteral("NFe") + kChave},
        {2, kModelo55, 0, QString(), "10", QString()},
        {3, kModelo01, 2, kChave, "20", QString()}, // a cancelled one is in the sheet too
        {4, kModelo57, 0, QStringLiteral(" ") + kChave.left(42) + QStringLiteral(" "), "5.25",
         QStringLiteral("CTe") + kChave.left(42)},
    };
    for (const Caso &c : casos) {
        NotaEntrada n;
        n.numero = c.numero;
        n.modelo = c.modelo;
        n.situacao = c.situacao;
        n.chave = c.chave;
        n.entrada = QDate(2026, 3, 10);
        n.total = c.total;
        nota(dm.CONEXAO, n);
    }
    // It must stay out of the sheet; as a fifth row it would push the totals off index 5 and
    // change the ranges I2:I5 and K2:K5.
    NotaEntrada outra; // another company's
    outra.empresa = 2;
    outra.numero = 9;
    outra.entrada = QDate(2026, 3, 10);
    nota(dm.CONEXAO, outra);

    const QJsonObject o = gerar(PlanilhaNotas::Lado::Entrada);
    EXPECT_EQ(o.value(QStringLiteral("sheets")).toArray().at(0).toString(), QStringLiteral("Entrada"));
    const QStringList cab{QStringLiteral("Lançamento"), QStringLiteral("Fornecedor"), QStringLiteral("Razão Social"),
                          QStringLiteral("Nota Fiscal"), QStringLiteral("Modelo"), QStringLiteral("Série"),
                          QStringLiteral("Emissão"), QStringLiteral("Entrada"), QStringLiteral("Valor Contábil"),
                          QStringLiteral("Base Cálculo"), QStringLiteral("ICMS"), QStringLiteral("Chave Acesso")};
    for (int i = 0; i < cab.size(); ++i)
        EXPECT_EQ(Celula(o, 0, i), cab[i]);
    const QJsonObject a1 = o.value(QStringLiteral("a1")).toObject();
    EXPECT_EQ(a1.value(QStringLiteral("name")).toString(), QStringLiteral("Arial"));
    EXPECT_EQ(a1.value(QStringLiteral("size")).toDouble(), 10);
    EXPECT_TRUE(a1.value(QStringLiteral("bold")).toBool());
    EXPECT_TRUE(a1.value(QStringLiteral("italic")).toBool());
    EXPECT_EQ(a1.value(QStringLiteral("color")).toString(), QStringLiteral("FFFFFF00")); // yellow
    EXPECT_EQ(a1.value(QStringLiteral("fill")).toString(), QStringLiteral("FF008000"));  // on green
    EXPECT_EQ(o.value(QStringLiteral("o1fill")).toString(), QStringLiteral("FF008000"));
    // rows ordered by name and number: all the supplier's, 1001 to 1004
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Celula(o, i + 1, 0), QString::number(casos[i].numero));
        EXPECT_EQ(Celula(o, i + 1, 3), QString::number(1000 + casos[i].numero));
        EXPECT_EQ(Celula(o, i + 1, 6), QStringLiteral("09-03-2026"));
        EXPECT_EQ(Celula(o, i + 1, 7), QStringLiteral("10-03-2026"));
        EXPECT_EQ(Celula(o, i + 1, 11), casos[i].esperada);
    }
    EXPECT_EQ(Celula(o, 1, 4), QStringLiteral("55"));
    EXPECT_EQ(Celula(o, 1, 8).toDouble(), 100.5);
    for (const QJsonValue &f : o.value(QStringLiteral("formats")).toArray())
        EXPECT_EQ(f.toString(), PlanilhaNotas::formatoMoeda());
    EXPECT_EQ(Celula(o, 5, 8), QStringLiteral("=SUM(I2:I5)"));
    EXPECT_EQ(Celula(o, 5, 10), QStringLiteral("=SUM(K2:K5)"));
    EXPECT_TRUE(Celula(o, 5, 9).isEmpty());
    EXPECT_TRUE(o.value(QStringLiteral("lastK")).toObject().value(QStringLiteral("bold")).toBool());
    EXPECT_GT(o.value(QStringLiteral("widthA")).toDouble(), 12); // the columns fitted to their texts
}

TEST_F(InvoiceSheet, OutboundSheetMarksInvoicesWithoutAuthorisation)
{
    NotaSaida a; // authorised and cancelled: keeps its amounts
    a.numero = 1;
    a.emissao = QDate(2026, 3, 2);
    a.chave = kChave;
    a.cancelada = QStringLiteral("S");
    a.total = "80";
    nota(dm.CONEXAO, a);
    NotaSaida b; // model 01, never authorised, no key
    b.numero = 2;
    b.modelo = kModelo01;
    b.status = 0;
    b.emissao = QDate(2026, 3, 3);
    b.total = "50";
    nota(dm.CONEXAO, b);

    const QJsonObject o = gerar(PlanilhaNotas::Lado::Saida);
    EXPECT_EQ(o.value(QStringLiteral("sheets")).toArray().at(0).toString(), QStringLiteral("Saida"));
    EXPECT_EQ(Celula(o, 0, 1), QStringLiteral("Cliente"));
    EXPECT_EQ(Celula(o, 0, 6), QStringLiteral("Cancelada"));
    EXPECT_EQ(Celula(o, 1, 2), QStringLiteral("GAMA COMERCIO LTDA"));
    EXPECT_EQ(Celula(o, 1, 6), QStringLiteral("cancelada"));
    // Outbound dates have slashes, while the inbound sheet writes them with hyphens.
    EXPECT_EQ(Celula(o, 1, 7), QStringLiteral("02/03/2026"));
    EXPECT_EQ(Celula(o, 1, 8).toDouble(), 80);
    EXPECT_EQ(Celula(o, 1, 11), QStringLiteral("NFe") + kChave);
    // For the invoice seeded with status 0 the notice goes before the customer's name, and its 50
    // is shown as 0 in the amount columns, so that it adds nothing to the total.
    EXPECT_EQ(Celula(o, 2, 2), QStringLiteral("SEM AUTORIZAÇÃO GAMA COMERCIO LTDA"));
    EXPECT_TRUE(Celula(o, 2, 6).isEmpty());
    for (int c = 8; c <= 10; ++c)
        EXPECT_EQ(Celula(o, 2, c), QStringLiteral("0"));
    // The bare prefix is written even though the invoice is model 01 and has no key.
    EXPECT_EQ(Celula(o, 2, 11), QStringLiteral("NFe"));
    EXPECT_EQ(Celula(o, 3, 8), QStringLiteral("=SUM(I2:I3)"));
}

TEST_F(InvoiceSheet, EmptyPeriodGetsTotalsOfZeroNotASumOverItsOwnCells)
{
    const QJsonObject o = gerar(PlanilhaNotas::Lado::Entrada);
    // Just the heading and the totals. With no rows in between, a sum built as above would run
    // from I2 to I1 and take in I2, the cell that holds it, so a plain 0 is expected.
    ASSERT_EQ(o.value(QStringLiteral("rows")).toArray().size(), 2);
    EXPECT_EQ(Celula(o, 1, 8), QStringLiteral("0"));
    EXPECT_EQ(Celula(o, 1, 10), QStringLiteral("0"));
}

} // namespace
