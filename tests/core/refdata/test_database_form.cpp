// The loader's form as the installer uses it: each button writes its list
// and says so every time it is pressed; a company that is not a number
// stops the company steps before any row; a file step not in the program
// says so plainly.
#include "core/access/form_launcher.h"
#include "core/kernel/error_handler.h"
#include "core/refdata/database_form.h"
#include "core/refdata/reference_files.h"
#include "core/refdata/refdata_registration.h"
#include "core/ui/form_driver.h"

#include "tests/support/register_db.h"

#include <QLineEdit>

namespace {

// Clicks the buttons of TfrmDatabase through FormDriver against a test database, then compares the
// dialogs shown and the rows counted. The fixture adds an error handler of its own to
// RegisterDbTest and keeps the global ObjTrataErro pointing at it while a test runs. Steps that
// read a file are registered on the form's class, not on one form, so a test registers them before
// the click that needs them.
class FormularioReferencias : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        ObjTrataErro = &tratador;
    }
    void TearDown() override
    {
        // Cleared before the fixture goes away, because the handler is a member and the global
        // pointer would outlive it.
        ObjTrataErro = nullptr;
        RegisterDbTest::TearDown();
    }
    // The text is appended as it is, so callers may add a condition, as in "TIPO_PRODUTO WHERE
    // EMPRESA = 2".
    long long contar(const QString &tabela) { return dbvalue::toInt(scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela)); }
    TTrataErro tratador;
};

// Button25 is pressed twice and BANCO still holds the list once, so the second press adds no row
// but shows its message again. The text for Button3 starts with a small letter and is compared
// exactly.
TEST_F(FormularioReferencias, EachPressWritesWhatIsMissingAndSaysSo)
{
    RegistrarFormulariosReferencias();
    ASSERT_TRUE(FormRegistry::registrado(QStringLiteral("TfrmDatabase")));
    TfrmDatabase f;
    FormDriver::run(f, [](FormDriver &d) {
        d.click(QStringLiteral("Button25"));
        d.click(QStringLiteral("Button25"));
        d.click(QStringLiteral("Button3"));
    });
    EXPECT_EQ(Dialogs::shownTexts(),
              (QStringList{QStringLiteral("Concluido !!!"), QStringLiteral("Concluido !!!"), QStringLiteral("concluido !!!")}));
    EXPECT_EQ(contar(QStringLiteral("BANCO")), referencias::ListaReferencia(QStringLiteral("bancos.csv")).size());
    EXPECT_EQ(contar(QStringLiteral("CSTICMS")), 10);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Database"));
}

TEST_F(FormularioReferencias, CompanyThatIsNotANumberWritesNothing)
{
    TfrmDatabase f;
    FormDriver::run(f, [](FormDriver &d) {
        // Starts with a digit on purpose: a conversion that stopped at the "A" would take it for
        // company 1 and write rows. Each of the three steps must show one dialog, and none may
        // report completion.
        d.find<QLineEdit>(QStringLiteral("txtEmpresa"))->setText(QStringLiteral("1A"));
        d.click(QStringLiteral("Button19"));
        d.click(QStringLiteral("cmdImpostos"));
        d.click(QStringLiteral("Button1"));
    });
    EXPECT_EQ(contar(QStringLiteral("TIPO_PRODUTO")), 0);
    EXPECT_EQ(contar(QStringLiteral("IMPOSTO_CADASTRO")), 0);
    EXPECT_EQ(contar(QStringLiteral("PLANO_CONTAS")), 0);
    EXPECT_EQ(Dialogs::shownTexts().size(), 3);
    EXPECT_FALSE(Dialogs::shownTexts().contains(QStringLiteral("Concluido !!!")));
}

TEST_F(FormularioReferencias, CompanyStepsWorkForTheCompanyTyped)
{
    TfrmDatabase f;
    FormDriver::run(f, [](FormDriver &d) {
        d.find<QLineEdit>(QStringLiteral("txtEmpresa"))->setText(QStringLiteral("2"));
        d.click(QStringLiteral("Button19"));
    });
    EXPECT_EQ(contar(QStringLiteral("TIPO_PRODUTO WHERE EMPRESA = 2")), 12);
    // The first count alone would not notice rows written for another company as well.
    EXPECT_EQ(contar(QStringLiteral("TIPO_PRODUTO WHERE EMPRESA <> 2")), 0);
}

TEST_F(FormularioReferencias, FileStepsComeFromTheirRegistration)
{
    TfrmDatabase f;
    FormDriver::run(f, [](FormDriver &d) { d.click(QStringLiteral("Button5")); });
    ASSERT_EQ(Dialogs::shownTexts().size(), 1);
    EXPECT_TRUE(Dialogs::shownTexts().front().contains(QStringLiteral("não está disponível")));

    QString pasta;
    // Registered after the first form has run and picked up by a second one, since the
    // registration belongs to the class.
    TfrmDatabase::RegistrarEtapaArquivo(QStringLiteral("Button4"), [&pasta](TfrmDatabase &form) { pasta = form.PastaPrograma(); });
    TfrmDatabase g;
    FormDriver::run(g, [](FormDriver &d) { d.click(QStringLiteral("Button4")); });
    EXPECT_FALSE(pasta.isEmpty());
    EXPECT_EQ(Dialogs::shownTexts().size(), 1); // the step's own messages are its own
}

// Without the installer's file in the import folder, CFOP, CNAE and the
// legal natures come from the public tables inside the program
TEST_F(FormularioReferencias, CfopCnaeAndLegalNaturesLoadThePublicTablesWithoutAFile)
{
    // Button15 has a file step here, and it must not run while there is no file: if it does, the
    // test fails at once.
    TfrmDatabase::RegistrarEtapaArquivo(QStringLiteral("Button15"), [](TfrmDatabase &) { FAIL() << "no file to read"; });
    TfrmDatabase f;
    FormDriver::run(f, [](FormDriver &d) {
        d.click(QStringLiteral("Button15"));
        d.click(QStringLiteral("Button33"));
        d.click(QStringLiteral("Button34"));
        // A second press of the first button: four messages in all, while CFOP still holds its
        // list once.
        d.click(QStringLiteral("Button15"));
    });
    EXPECT_EQ(Dialogs::shownTexts(), QStringList(4, QStringLiteral("Concluido !!!")));
    EXPECT_EQ(contar(QStringLiteral("CFOP")), referencias::ListaReferencia(QStringLiteral("cfop.csv")).size());
    EXPECT_EQ(contar(QStringLiteral("CNAE")), referencias::ListaReferencia(QStringLiteral("cnae.csv")).size());
    EXPECT_EQ(contar(QStringLiteral("NATUREZA_JURIDICA")),
              referencias::ListaReferencia(QStringLiteral("naturezas_juridicas.csv")).size());
}

} // namespace
