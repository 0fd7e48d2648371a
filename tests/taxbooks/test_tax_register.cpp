// The tax register of a company by keys: a new tax takes the company's
// highest code + 1 (1 in a company without taxes, whatever another company
// holds), its words on both tabs saved; Enter in Código opens the tax typed
// (none: an empty form); the listing continues on a second page after 53
// taxes and counts them all.

#include "tests/support/register_db.h"

#include "taxbooks/assessment/tax_register_form.h"
#include "taxbooks/taxbooks_registration.h"

#include "core/access/form_launcher.h"
#include "core/report/report_output.h"
#include "core/ui/db_controls.h"
#include "core/ui/form_driver.h"

#include <QLineEdit>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace
{

// The tests work as company 1, which starts with no taxes; the single row seeded belongs to
// company 2.
class CadastroImposto : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the insert at the end needs its database.
        RegisterDbTest::SetUp();
        RegistrarFormulariosEscritaFiscal();
        ReportOutput::setModo(ReportOutput::Modo::Suprimido);
        // Company 2 already holds code 1. If the next code were taken over all companies, the
        // first new tax of company 1 would get 2 and not the 1 expected.
        exec(QStringLiteral("INSERT INTO IMPOSTO_CADASTRO (EMPRESA, CODIGO, DESCRICAO) VALUES (2, 1, 'ICMS')"));
    }
    void TearDown() override
    {
        // The output mode is set on the class and not on an object, so without this it would stay
        // suppressed for tests that run later in the same process.
        ReportOutput::setModo(ReportOutput::Modo::Interativo);
        FormRegistry::liberarInstancias();
        RegisterDbTest::TearDown();
    }
};

TEST_F(CadastroImposto, NewTakesTheCompanysNextCodeAndSavesBothTabs)
{
    Dialogs::script({Dialogs::Yes}); // the cancel
    TfrmCadImposto f;
    FormDriver::run(f, [&](FormDriver &dr) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("MANUTENÇÃO DE IMPOSTOS"));
        EXPECT_EQ(dr.focusedName(), QStringLiteral("dbCodigo"));
        dr.key(Qt::Key_F2);
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("CODIGO")).AsInteger(), 1);
        EXPECT_EQ(dr.focusedName(), QStringLiteral("dbDescricao"));
        // Typed in lower case and expected back as "PIS", so the test also covers the change to
        // capitals.
        dr.type(QStringLiteral("pis"));
        for (const auto &[nome, item] : {std::pair{"cboPeriodicidade", 3}, std::pair{"cboCompetencia", 0}}) {
            auto *c = dr.find<DBComboBox>(QString::fromLatin1(nome));
            dr.focus(QString::fromLatin1(nome));
            // In Qt, setCurrentIndex does not emit activated, which stands for a choice by the
            // user. The test emits it by hand so that whatever the form hangs on that signal runs
            // too. Item 3 ends up saved as "Trimestral" and item 0 as "Federal".
            c->setCurrentIndex(item);
            emit c->activated(item);
        }
        dr.type(QStringLiteral("dbNormal"), QStringLiteral("8109"));
        dr.type(QStringLiteral("dbVencimento"), QStringLiteral("25"));
        dr.key(Qt::Key_F5);
        EXPECT_FALSE(f.editando()) << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
        // With code 1 now saved, the highest code of company 1 is 1 and the next is 2. This second
        // tax is then dropped by F6, which uses up the scripted Yes.
        dr.key(Qt::Key_F2);
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("CODIGO")).AsInteger(), 2);
        dr.key(Qt::Key_F6);
    });
    // The five columns are joined into one text so that one comparison covers both tabs. In SQL a
    // NULL in any of them makes the whole result NULL, so a field left unsaved fails the test as
    // well.
    EXPECT_EQ(scalar(QStringLiteral("SELECT DESCRICAO || '|' || COMPETENCIA || '|' || PERIODICIDADE || '|' || "
                                    "CODIGO_RECOLHIMENTO || '|' || VENCIMENTO_APOS FROM IMPOSTO_CADASTRO WHERE "
                                    "EMPRESA = 1 AND CODIGO = 1"))
                  .toString(),
              QStringLiteral("PIS|Federal|Trimestral|8109|25"));
}

TEST_F(CadastroImposto, EnterInCodeOpensTheTaxAndTheListingRunsOnASecondPage)
{
    // 54 rows are one more than a page holds, so the second page gets exactly one tax. The first
    // arg fills the plain code and the second pads it to two digits: 7 gives code 7 and 'IMPOSTO
    // 07'.
    for (int i = 1; i <= 54; ++i)
        exec(QStringLiteral("INSERT INTO IMPOSTO_CADASTRO (EMPRESA, CODIGO, DESCRICAO) VALUES (1, %1, 'IMPOSTO %2')")
                 .arg(i)
                 .arg(i, 2, 10, QLatin1Char('0')));
    TfrmCadImposto f;
    FormDriver::run(f, [&](FormDriver &dr) {
        // a code typed over the tax on show opens that one
        ASSERT_TRUE(f.Carregar(1));
        // Emptied first so that the code read on Enter is 7 alone, not mixed with the 1 that
        // Carregar left on show.
        dr.find<QLineEdit>(QStringLiteral("dbCodigo"))->clear();
        dr.type(QStringLiteral("dbCodigo"), QStringLiteral("7"));
        dr.key(Qt::Key_Return);
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("IMPOSTO 07"));
        dr.key(Qt::Key_F8);
        // An ASSERT, since the pointer is dereferenced next. It returns from the lambda, not from
        // the test body.
        ASSERT_NE(f.UltimaListagem(), nullptr);
        const auto &paginas = f.UltimaListagem()->pages;
        ASSERT_EQ(paginas.size(), 2u);
        EXPECT_EQ(paginas.at(0).text(3).left(20), QStringLiteral("LISTAGEM DE IMPOSTOS"));
        // The heading has to be repeated on the second page. The title is 20 characters long, so
        // left(20) drops whatever follows it on the line.
        EXPECT_EQ(paginas.at(1).text(3).left(20), QStringLiteral("LISTAGEM DE IMPOSTOS"));
        EXPECT_EQ(paginas.at(1).text(7), QStringLiteral("54        IMPOSTO 54"));
        // The total runs over both pages: 54, not the single row printed on this one.
        EXPECT_EQ(paginas.at(1).text(9), QStringLiteral("TOTAL DE REGISTROS : 54"));
        dr.find<QLineEdit>(QStringLiteral("dbCodigo"))->clear();
        dr.type(QStringLiteral("dbCodigo"), QStringLiteral("99"));
        dr.key(Qt::Key_Return);
        // An unknown code must leave the dataset empty, rather than keep tax 7 from the search
        // before.
        EXPECT_TRUE(f.Dados().IsEmpty());
    });
}

} // namespace
