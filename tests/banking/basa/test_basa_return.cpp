// The BASA return reader: the instalment is read back from bar codes the slip
// kit itself makes for BASA slips; the viewer shows the header and each "G"
// record (never the trailer); the print lists the records whose bar code is
// an instalment of the working company, with amounts, fees and dates as the
// record gives them, and breaks its pages with the header repeated.
#include "banking/banking_registration.h"
#include "banking/files/basa_return.h"
#include "banking/files/basa_return_form.h"
#include "banking/slipkit/slip_bank.h"
#include "receivables/slips/slip_preparation.h"

#include "../files/bank_file_db.h"
#include "basa_bar_code.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/mainmenu/main_menu_items.h"
#include "core/report/preview_dialog.h"
#include "core/report/report_output.h"
#include "core/ui/form_driver.h"
#include "register_db.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

// The pieces add up to 150 characters (2+20+20+3+20+8+6+2+69), the same length as a detail or a
// trailer. Fields are read by position, so widening one piece means taking the same width off
// another.
QString cabecalho()
{
    return QStringLiteral("12") + QStringLiteral("CONV-BASA-001").leftJustified(20) +
           QStringLiteral("MERCADO DO POVO").leftJustified(20) + QStringLiteral("003") +
           QStringLiteral("BANCO DA AMAZONIA").leftJustified(20) + QStringLiteral("20240316") +
           QStringLiteral("000042") + QStringLiteral("04") + QString(69, QLatin1Char(' '));
}

// Also 150 wide: 1+20+8+8+44+12+7+8+8+1+33. A short bar code is padded to 44 but a long one is not
// cut, and `valor` and `tarifa` go in as given, so callers pass exactly 12 and 7 characters. Both
// are in cents: "000000012345" prints as 123,45 and "0000150" as 1,50.
QString detalhe(const QString &codigoBarras, const char *valor, const char *tarifa, int sequencia,
                const char *pagamento = "20240315")
{
    // The default payment date, 15/03, differs from the fixed 16/03 that follows it, so a check on
    // the date shows which of the two fields was read.
    return QStringLiteral("G") + QStringLiteral("0001 0012345").leftJustified(20) + QString::fromLatin1(pagamento) +
           QStringLiteral("20240316") + codigoBarras.leftJustified(44) + QString::fromLatin1(valor) +
           QString::fromLatin1(tarifa) + QString::number(sequencia).rightJustified(8, QLatin1Char('0')) +
           QStringLiteral("00000077") + QStringLiteral("2") + QString(33, QLatin1Char(' '));
}

QString trailer() { return QStringLiteral("9") + QString(149, QLatin1Char(' ')); }

// Runs the return form over the seeded registers: `gravar` writes the file, `clicar` opens a form
// and presses one button, and the outcome is read from `caixas` (message texts) and `impressos_`
// (printed documents).
class BasaReturn : public BankFileFormDb
{
protected:
    void SetUp() override
    {
        // The base goes first because it points drive C into `pasta_`, where `gravar` writes, and
        // registers the banking forms.
        BankFileFormDb::SetUp();
        ReportOutput::setModo(ReportOutput::Modo::FecharAutomatico);
        // Keeps the document itself, since the tests look at it after `clicar` has returned and
        // the form is gone.
        ReportOutput::setPreviewHook([this](PreviewDialog &p) { impressos_.push_back(p.documento()); });
    }
    void TearDown() override
    {
        // The hook holds `this`, so it is taken out before the fixture is destroyed. Hook and mode
        // belong to ReportOutput as a whole and would otherwise carry over into the next test of
        // the same process.
        ReportOutput::setPreviewHook({});
        ReportOutput::setModo(ReportOutput::Modo::Interativo);
        BankFileFormDb::TearDown();
    }
    // the file at "c:\basa\retorno.txt", the form's default
    void gravar(const QStringList &linhas)
    {
        const QString caminho = pasta_.filePath(QStringLiteral("c/basa/retorno.txt"));
        // QFile does not create folders, and the temporary drive starts without this one.
        QDir().mkpath(QFileInfo(caminho).absolutePath());
        QFile f(caminho);
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs
        // on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Latin-1 writes one byte per character, which keeps the field positions. An empty list
        // still writes one line break, so that file is a single blank line rather than zero bytes.
        f.write((linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
    }
    // Each call works on a new form, so nothing shown by an earlier click is left in the panels.
    // `depois` runs inside the driver's run, the last moment at which the form can be inspected.
    void clicar(const char *botao, const std::function<void(TfrmRetorno_Basa &)> &depois = {})
    {
        TfrmRetorno_Basa f;
        FormDriver::run(f, [&](FormDriver &d) {
            d.click(QString::fromLatin1(botao));
            if (depois)
                depois(f);
        });
    }
    QStringList caixas()
    {
        QStringList t;
        for (const Dialogs::Record &r : Dialogs::shown())
            t << r.text;
        return t;
    }

    std::vector<ReportDocument> impressos_;
};

} // namespace

TEST(BasaBarCode, TheInstalmentIsTheOneTheKitsSlipCarries)
{
    // One, four and nine digits, so that a reader taking too few digits of the instalment fails on
    // the longest.
    for (int fatura : {21, 4711, 123456789}) {
        const QString codigo = codigoBarrasBasa(fatura);
        ASSERT_EQ(codigo.size(), 44);
        EXPECT_EQ(FaturaDoCodigoBarrasBasa(codigo), fatura) << codigo.toStdString();
        // characters 5 to 9 are the due-date factor, not the instalment
        EXPECT_NE(codigo.mid(4, 5).toInt(), fatura);
    }
    // This setting is not tied to the test, so it is put back right after. The check between is an
    // EXPECT, which carries on when it fails and lets the reset run.
    DefinirAgenciaBancoAmazonia(QStringLiteral("0077"));
    EXPECT_EQ(FaturaDoCodigoBarrasBasa(codigoBarrasBasa(22)), 22); // the installation's agency
    DefinirAgenciaBancoAmazonia(QString());

    // Each bad code below spoils one part of this good one. The instalment is in the 12 digits
    // from index 31, just before the last character, and 0 is the answer for "no instalment".
    const QString bom = codigoBarrasBasa(21);
    const struct {
        QString codigo;
        const char *porque;
    } ruins[] = {
        {bom.left(43), "short"},
        {QStringLiteral("001") + bom.mid(3), "another bank"},
        {bom.left(43) + QLatin1Char('7'), "another product"},
        {bom.left(30) + QLatin1Char('A') + bom.mid(31), "not digits"},
        {bom.left(31) + QStringLiteral("000000000000") + bom.right(1), "no instalment"},
        {QString(), "empty"},
    };
    for (const auto &r : ruins)
        EXPECT_EQ(FaturaDoCodigoBarrasBasa(r.codigo), 0) << r.porque;
}

TEST(BasaRecords, FieldsAreTakenByWidthAndAShortLineLeavesTheRestEmpty)
{
    const QString d = detalhe(codigoBarrasBasa(21), "000000012345", "0000150", 2);
    ASSERT_EQ(d.size(), 150);
    const DetalheBasa r = LerDetalheBasa(d);
    EXPECT_EQ(r.agenciaCreditada, QStringLiteral("0001 0012345        ")); // exactly as read
    EXPECT_EQ(r.dataPagamento, QStringLiteral("20240315"));
    EXPECT_EQ(r.valor, QStringLiteral("000000012345"));
    EXPECT_EQ(r.tarifa, QStringLiteral("0000150"));
    EXPECT_EQ(r.registro, QStringLiteral("00000002"));
    EXPECT_EQ(r.forma, QStringLiteral("2"));
    EXPECT_EQ(r.reservado.size(), 33);
    // The amount starts at index 81, so 90 characters keep 9 of its 12 digits, and the fields
    // after it come out empty.
    const DetalheBasa curto = LerDetalheBasa(d.left(90));
    EXPECT_EQ(curto.valor, QStringLiteral("000000012"));
    EXPECT_TRUE(curto.tarifa.isEmpty());
    EXPECT_TRUE(curto.reservado.isEmpty());
    const CabecalhoBasa h = LerCabecalhoBasa(cabecalho());
    EXPECT_EQ(h.codigoBanco, QStringLiteral("003"));
    EXPECT_EQ(h.nomeBanco, QStringLiteral("BANCO DA AMAZONIA   "));
    EXPECT_EQ(h.dataArquivo, QStringLiteral("20240316"));
    EXPECT_EQ(h.nsa, QStringLiteral("000042"));
    EXPECT_EQ(h.layout, QStringLiteral("04"));
}

TEST_F(BasaReturn, OpensFromItsMenuItemAndStepsThroughTheGRecords)
{
    EXPECT_TRUE(FormRegistry::registrado(QStringLiteral("TfrmRetorno_Basa")));
    const ItemMenu *item = ItemMenuPrincipal(QStringLiteral("MNUBASABancodaAmazoniaSA"));
    ASSERT_TRUE(item);
    EXPECT_EQ(QLatin1String(item->classe), QLatin1String("TfrmRetorno_Basa"));

    // Amounts and the last fee differ, so the panels show which record was left in them.
    gravar({cabecalho(), detalhe(codigoBarrasBasa(21), "000000010000", "0000150", 2),
            detalhe(codigoBarrasBasa(22), "000000020000", "0000150", 3),
            detalhe(codigoBarrasBasa(23), "000000030000", "0000250", 4), trailer()});
    clicar("cmdOK", [](TfrmRetorno_Basa &f) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Retorno - Banco da Amazonia"));
        EXPECT_EQ(f.pnl_nome_banco->text(), QStringLiteral("BANCO DA AMAZONIA   "));
        EXPECT_EQ(f.pnl_nsa->text(), QStringLiteral("000042"));
        // the last "G" record stays in the panels: the trailer is never shown
        EXPECT_EQ(f.pnl_codigo->text(), QStringLiteral("G"));
        EXPECT_EQ(f.pnl_valor->text(), QStringLiteral("000000030000"));
        EXPECT_EQ(f.pnl_tarifa->text(), QStringLiteral("0000250"));
    });
    // One message for each "G" record; the header and the trailer add none.
    EXPECT_EQ(caixas(), (QStringList{QStringLiteral("Proximo"), QStringLiteral("Proximo"), QStringLiteral("Proximo")}));
}

TEST_F(BasaReturn, WithoutTheFileNeitherButtonDoesAnythingAndAnEmptyFilePrintsTheHeader)
{
    // `pasta_` is new for each test, so there is no file until `gravar` is called.
    clicar("cmdOK");
    clicar("cmdExtrato");
    EXPECT_TRUE(caixas().isEmpty());
    EXPECT_TRUE(impressos_.empty());

    // an empty file: the viewer shows nothing, the print its header and the closing rule
    gravar({});
    clicar("cmdOK");
    EXPECT_TRUE(caixas().isEmpty());
    clicar("cmdExtrato");
    ASSERT_EQ(impressos_.size(), 1u);
    const QStringList l = impressos_[0].pages.at(0).lines();
    EXPECT_TRUE(l.value(5).startsWith(QStringLiteral("CODIGO RAZAO SOCIAL")));
    EXPECT_TRUE(l.value(7).startsWith(QString(95, QLatin1Char('-'))));
}

TEST_F(BasaReturn, ThePrintListsTheWorkingCompanysInstalmentsOnly)
{
    // The seed registers these bills under bank 756, yet 21 and 22 are listed: the bill number and
    // the working company decide, not the bank on the register.
    gravar({cabecalho(), detalhe(codigoBarrasBasa(21), "000000012345", "0000150", 2),
            detalhe(codigoBarrasBasa(semente_arquivos::kOutraEmpresa), "000000030000", "0000150", 3),
            detalhe(codigoBarrasBasa(999), "000000010000", "0000150", 4),
            detalhe(codigoBarrasBasa(22), "000000123450", "0000200", 5, "20241231"), trailer()});
    clicar("cmdExtrato");
    ASSERT_EQ(impressos_.size(), 1u);
    ASSERT_EQ(impressos_[0].pages.size(), 1u);
    const QStringList l = impressos_[0].pages[0].lines();
    const QString texto = l.join(QLatin1Char('\n'));
    EXPECT_TRUE(l.value(1).startsWith(QStringLiteral("LOJA TESTE"))) << texto.toStdString();
    EXPECT_TRUE(l.value(1).contains(QStringLiteral("PAGINA.:1")));
    EXPECT_TRUE(l.value(2).startsWith(QStringLiteral("TITULOS RECEBIDOS - BASA BANCO DA AMAZONIA S.A")));
    EXPECT_TRUE(l.value(5).startsWith(QStringLiteral("CODIGO RAZAO SOCIAL")));
    // line 8: bill 21 of company 1; company 2's bill 25 and the unknown 999 are left out
    const QString primeira = l.value(7);
    EXPECT_TRUE(primeira.startsWith(QStringLiteral("00010-"))) << texto.toStdString();
    EXPECT_TRUE(primeira.contains(QStringLiteral("PD0000700"))) << primeira.toStdString();
    EXPECT_EQ(primeira.mid(49, 10), QStringLiteral("        21"));
    // The register has 100,00 for bill 21, so 123,45 can only come from the file.
    EXPECT_EQ(primeira.mid(62, 10), QStringLiteral("    123,45"));
    EXPECT_EQ(primeira.mid(74, 10), QStringLiteral("15/03/2024"));
    EXPECT_EQ(primeira.mid(90, 6), QStringLiteral("  1,50"));
    const QString segunda = l.value(8);
    EXPECT_EQ(segunda.mid(49, 10), QStringLiteral("        22"));
    EXPECT_EQ(segunda.mid(62, 10), QStringLiteral("  1.234,50"));
    EXPECT_EQ(segunda.mid(74, 10), QStringLiteral("31/12/2024"));
    // The rule directly after the second instalment shows that the skipped records leave no blank
    // line.
    EXPECT_TRUE(l.value(9).startsWith(QString(95, QLatin1Char('-')))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("        25")));
}

TEST_F(BasaReturn, SeventyRecordsBreakThePageWithTheHeaderRepeated)
{
    QStringList linhas{cabecalho()};
    // Bills 21, 22 and 23 take turns, so the same bill comes up over 20 times and is still listed
    // each time. The sequence starts at 2 because the header counts as 1.
    for (int i = 0; i < 70; ++i)
        linhas << detalhe(codigoBarrasBasa(21 + i % 3), "000000010000", "0000150", i + 2);
    linhas << trailer();
    gravar(linhas);
    clicar("cmdExtrato");
    ASSERT_EQ(impressos_.size(), 1u);
    const auto &paginas = impressos_[0].pages;
    ASSERT_EQ(paginas.size(), 2u);
    int detalhes = 0;
    for (size_t p = 0; p < paginas.size(); ++p) {
        const QStringList l = paginas[p].lines();
        EXPECT_TRUE(l.value(1).contains(QStringLiteral("PAGINA.:%1").arg(p + 1)));
        EXPECT_TRUE(l.value(5).startsWith(QStringLiteral("CODIGO RAZAO SOCIAL")));
        for (int i = 0; i < l.size(); ++i) {
            if (l[i].startsWith(QStringLiteral("00010-"))) {
                ++detalhes;
                EXPECT_GE(i + 1, 8);
                EXPECT_LE(i + 1, 65);
            }
        }
    }
    // Without this count the line limits above would also hold for a print that lost records at
    // the page break.
    EXPECT_EQ(detalhes, 70);
}

TEST_F(BasaReturn, AnAmountThatIsNotANumberStopsThePrint)
{
    // The bad amount keeps its 12 characters, so the later fields stay in place and only the
    // conversion to a number can fail.
    gravar({cabecalho(), detalhe(codigoBarrasBasa(21), "0000000123X5", "0000150", 2), trailer()});
    clicar("cmdExtrato");
    EXPECT_TRUE(impressos_.empty());
    // An ASSERT, because `front()` on an empty list is not allowed.
    ASSERT_EQ(caixas().size(), 1);
    EXPECT_TRUE(caixas().front().contains(QStringLiteral("0000000123X5"))) << caixas().front().toStdString();
}
