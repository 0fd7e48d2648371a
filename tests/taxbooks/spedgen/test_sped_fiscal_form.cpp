// "SPED FISCAL" driven by keys: the company and the year typed, OK writes
// the month's file into the folder of the settings under its name; a
// company without accountant is refused before anything is written; a
// missing book row stops the run for a new assessment; the form opens from
// its tile and its menu item, F10 opens the assessment screen and
// "Inventário" the inventory form through the catalogue.
#include "sped_gen_seed.h"

#include "tests/support/main_module_db.h"

#include "taxbooks/spedform/sped_fiscal_form.h"
#include "taxbooks/taxbooks_registration.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/kernel/working_context.h"
#include "core/mainform/tiles.h"
#include "core/mainmenu/main_menu.h"
#include "core/ui/form_driver.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Adds to the generation fixture what the forms need to open (area modules and the form registry)
// and sends the form's output into the test's own folder, where arquivo() finds it.
class TelaSpedFiscal : public SpedGeracaoTest
{
protected:
    // TearDown undoes these steps in reverse, so a step added here needs its counterpart there.
    void SetUp() override
    {
        SpedGeracaoTest::SetUp();
        InstalarCalculosPrincipais();
        CriarModulosDeAreaDoTeste();
        RegistrarFormulariosEscritaFiscal();
        // The test's subfolder c stands in for drive C, so nothing lands on the real disk.
        // arquivo() spells out the same root, so the two must change together.
        Deployment::current().setDriveCRoot(pasta_.filePath(QStringLiteral("c")));
        // gerar() types no period, it only confirms what the form shows, so the competence has to
        // be set before a form is built. March 2019 is also the month mesPequeno() is checked
        // against.
        MesCompetencia = QStringLiteral("03");
        AnoCompetencia = QStringLiteral("2019");
        mesPequeno();
    }
    void TearDown() override
    {
        // Form instances go while the area modules still exist, then the modules, and the base
        // fixture last.
        FormRegistry::liberarInstancias();
        LiberarModulosDeArea();
        SpedGeracaoTest::TearDown();
    }
    QString arquivo() const
    {
        // The name is the company's in capitals, the year, an underscore and the month's three
        // letters; the folder is the one the form writes to under the drive root.
        return pasta_.filePath(QStringLiteral("c/SPED/FISCAL/ENVIAR/ALFA COMERCIO LTDA2019_MAR.TXT"));
    }
    // the company (Enter), the year (Enter: no assessment now), OK
    static void gerar(FormDriver &dr)
    {
        // The form reacts to Enter in a field, not to its text alone. OK starts disabled, so both
        // fields are confirmed, company first, before it is clicked.
        dr.focus(QStringLiteral("txtEmpresa"));
        dr.key(Qt::Key_Return);
        dr.focus(QStringLiteral("txtAno"));
        dr.key(Qt::Key_Return);
        dr.click(QStringLiteral("cmdOK"));
    }
};

TEST_F(TelaSpedFiscal, CompanyYearAndOkWriteTheMonthsFileUnderItsName)
{
    // The No answers the question about processing the balances. It is scripted before the form
    // runs, because the question comes up inside the run.
    Dialogs::script({Dialogs::No});
    TfrmSPEDFiscal f;
    FormDriver::run(f, [&](FormDriver &dr) {
        EXPECT_EQ(dr.find<QLineEdit>(QStringLiteral("txtEmpresa"))->text(), QStringLiteral("1"));
        // The inventory date offered is the last day of the year before the period: 2019 gives
        // 31/12/2018.
        EXPECT_EQ(dr.find<QLineEdit>(QStringLiteral("txtDataInventario"))->text(), QStringLiteral("31/12/2018"));
        EXPECT_FALSE(f.cmdOK->isEnabled());
        // a company that is none
        dr.find<QLineEdit>(QStringLiteral("txtEmpresa"))->setText(QStringLiteral("99"));
        dr.focus(QStringLiteral("txtEmpresa"));
        dr.key(Qt::Key_Return);
        // An unknown company is told and the focus stays on the field, so the number can be typed
        // again without leaving it.
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Empresa Não Localizada !!!"));
        EXPECT_EQ(dr.focusedName(), QStringLiteral("txtEmpresa"));
        dr.find<QLineEdit>(QStringLiteral("txtEmpresa"))->setText(QStringLiteral("1"));
        gerar(dr);
        EXPECT_EQ(f.pnl_empresa->text(), QStringLiteral("ALFA COMERCIO LTDA"));
        // The confirmed period goes into the shared DataInicial and DataFinal as text, from the
        // first to the last day of the month.
        EXPECT_EQ(DataInicial, QStringLiteral("01/03/2019"));
        EXPECT_EQ(DataFinal, QStringLiteral("31/03/2019"));
        EXPECT_EQ(f.txtArquivo->text(), QStringLiteral("ALFA COMERCIO LTDA2019_MAR.TXT"));
        // the layout version of the typed period, shown and not typed
        EXPECT_EQ(dr.find<QLineEdit>(QStringLiteral("txtVersao"))->text(), QStringLiteral("013"));
        EXPECT_TRUE(dr.find<QLineEdit>(QStringLiteral("txtVersao"))->isReadOnly());
        EXPECT_EQ(f.txtTotalInventario->text(), QStringLiteral("0,00"));
    });
    EXPECT_TRUE(Dialogs::shownTexts().contains(QStringLiteral("Deseja processar os saldos agora ?")));
    // Being the last text shown, it also proves that no message followed the end of the run.
    EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Concluido"));
    const ArquivoSpedLido a = LerArquivoSped(arquivo());
    ConferirContagens(a);
    EXPECT_EQ(a.contar(QStringLiteral("C100")), 6);
    // This is the golden file of the direct generation test too, so the form must pass on the same
    // options that test uses by default.
    QFile golden(QStringLiteral(ERP_SPEDGEN_GOLDEN));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    EXPECT_TRUE(a.bytes == golden.readAll().replace("\r\n", "\n").replace("\n", "\r\n"));
}

TEST_F(TelaSpedFiscal, CompanyWithoutAccountantIsRefusedBeforeAnythingIsWritten)
{
    exec(QStringLiteral("UPDATE EMPRESA SET CONTADOR = 0 WHERE EMPRESA = 1"));
    // With the rows of invoice 100 gone, a book check that ran before the refusal would rebuild
    // them, and the count at the end would no longer be zero.
    exec(QStringLiteral("DELETE FROM NF_SAIDA_ESCRITURA WHERE NUMERO = 100"));
    Dialogs::script({Dialogs::No});
    TfrmSPEDFiscal f;
    FormDriver::run(f, [&](FormDriver &dr) { gerar(dr); });
    EXPECT_TRUE(Dialogs::shownTexts().last().startsWith(QStringLiteral("Atenção: A empresa não tem contador")));
    // and says where the accountant is set
    EXPECT_TRUE(Dialogs::shownTexts().last().contains(QStringLiteral("Arquivos > 1 - Cadastro - Empresa")));
    EXPECT_FALSE(QFile::exists(arquivo()));
    // not even the book rows were rebuilt
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA_ESCRITURA WHERE NUMERO = 100")).toInt(), 0);
}

// A service invoice in the month (service lines, no goods) is not waited
// for: the first OK writes the file, and the invoice's total stays its own.
TEST_F(TelaSpedFiscal, AServiceInvoiceOfTheMonthDoesNotStopTheFile)
{
    // The invoice's total of 150 has only the service line below to explain it: no item and no
    // book row is added, which for a goods invoice would call for a rebuild.
    saida(180, 36, 10, "0, 150, 0, 0, 0, 0, 0, 0, 0");
    exec(QStringLiteral("INSERT INTO NF_SAIDA_SERVICO (EMPRESA, NUMERO, ITEM, SERVICO, CFOP, QTD, VALOR, DESCONTO, ISS) "
                        "VALUES (1, 180, 1, 1, 5933, 1, 150, 0, 5)"));
    Dialogs::script({Dialogs::No});
    TfrmSPEDFiscal f;
    FormDriver::run(f, [&](FormDriver &dr) {
        gerar(dr);
        // An empty memo means that the check neither rebuilt nor reported anything.
        EXPECT_TRUE(f.Memo->toPlainText().isEmpty()) << f.Memo->toPlainText().toStdString();
    });
    EXPECT_FALSE(Dialogs::shownTexts().contains(
        QStringLiteral("Atenção: Será necessário o processamento da apuração novamente !")));
    EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Concluido"));
    EXPECT_TRUE(QFile::exists(arquivo()));
    EXPECT_EQ(dbvalue::toDecimal(scalar(QStringLiteral("SELECT TOTAL FROM NF_SAIDA WHERE EMPRESA = 1 AND NUMERO = 180"))),
              Decimal::fromString(QStringLiteral("150")));
}

TEST_F(TelaSpedFiscal, MissingBookRowsAreRebuiltListedAndStopTheRun)
{
    exec(QStringLiteral("DELETE FROM NF_SAIDA_ESCRITURA WHERE NUMERO = 100"));
    Dialogs::script({Dialogs::No});
    QString aberto;
    // The handler is set before the run because the assessment screen opens as a modal from within
    // the OK click; only its name is kept.
    FormDriver::onNextModal([&](FormDriver &s) { aberto = s.form().objectName(); });
    TfrmSPEDFiscal f;
    FormDriver::run(f, [&](FormDriver &dr) {
        gerar(dr);
        // The memo names the rebuilt invoice by its NUMERO, 100.
        EXPECT_EQ(f.Memo->toPlainText(), QStringLiteral("Escrituração Saída Realizada : 100"));
    });
    EXPECT_TRUE(Dialogs::shownTexts().contains(
        QStringLiteral("Atenção: Será necessário o processamento da apuração novamente !")));
    EXPECT_EQ(aberto, QStringLiteral("TfrmProcessarImposto"));
    // The rows are back by now, but the tax assessment was made without them, so this run writes
    // no file.
    EXPECT_FALSE(QFile::exists(arquivo()));
}

TEST_F(TelaSpedFiscal, OpensFromItsTileAndMenuF10TheAssessmentAndInventoryThroughTheCatalogue)
{
    const Tile *t = TilePrincipal(QStringLiteral("cmdSpedFiscal"));
    // An ASSERT, because t is dereferenced just below.
    ASSERT_NE(t, nullptr);
    QString visto;
    // Opening a modal form blocks until it closes, so the handler that looks at it has to be in
    // place before the call.
    FormDriver::onNextModal([&](FormDriver &dr) { visto = dr.form().objectName(); });
    EXPECT_TRUE(AbrirFormulario(QString::fromLatin1(t->classe)));
    EXPECT_EQ(visto, QStringLiteral("TfrmSPEDFiscal"));
    // Cleared so that the name left by the tile cannot pass for a form opened by the menu.
    visto.clear();
    FormDriver::onNextModal([&](FormDriver &dr) { visto = dr.form().Caption(); });
    EXPECT_TRUE(ExecutarComandoMenu(QStringLiteral("MNUSpedFiscalClick")));
    EXPECT_EQ(visto, QStringLiteral("SPED FISCAL"));

    TfrmSPEDFiscal f;
    FormDriver::run(f, [&](FormDriver &dr) {
        QString aberto;
        // A second modal over the running form: the handler is registered from inside the driver's
        // callback, once for each form expected.
        FormDriver::onNextModal([&](FormDriver &s) { aberto = s.form().objectName(); });
        dr.key(Qt::Key_F10);
        EXPECT_EQ(aberto, QStringLiteral("TfrmApuracao"));
        aberto.clear();
        FormDriver::onNextModal([&](FormDriver &s) { aberto = s.form().objectName(); });
        dr.click(QStringLiteral("cmdInventario"));
        EXPECT_EQ(aberto, QStringLiteral("TFrmInventario"));
    });
}

} // namespace
