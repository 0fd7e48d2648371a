// The tax assessment screen by keys: a month typed as "5" sets the working
// period to the whole of May and shows the taxes the working company
// assessed in May (not another company's, not another month's) with ICMS in
// the panel; Isentas and Outras follow the grid cursor (ICMS only); a
// double-click shows the tax under the cursor; a month never assessed shows
// nothing; a bad month is refused; the forms it opens and its menu command.
#include "tests/support/main_module_db.h"
#include "tests/support/register_db.h"

#include "taxbooks/assessment/assessment_screen.h"
#include "taxbooks/taxbooks_registration.h"

#include "core/access/form_launcher.h"
#include "core/mainmenu/main_menu.h"
#include "core/ui/db_grid.h"
#include "core/ui/form_driver.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <gtest/gtest.h>

#include <ostream>

// Drives the tax assessment form through its keys against a seeded database and checks what a user
// would see. The fixture gives two companies taxes and assessments and leaves the working period
// on 04/2024. A month and year typed through competencia should change the period globals, fill
// the grid and load the panel, and the tests read all three back. The form, the globals and the
// cursor carry over from step to step, so the order inside a test matters. Handlers for modal
// forms are registered before the key or click that opens them.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace
{

class TelaApuracao : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        InstalarCalculosPrincipais();
        CriarModulosDeAreaDoTeste();
        RegistrarFormulariosEscritaFiscal();
        // COFINS has code 5 in both companies. Company 1 assessed it in April and company 2 in
        // May, so a query that dropped either the company or the month filter would bring COFINS
        // into the May list.
        for (const char *sql : {
                 "INSERT INTO IMPOSTO_CADASTRO (EMPRESA, CODIGO, DESCRICAO, PERIODICIDADE) VALUES (1, 1, 'ICMS', 'Mensal')",
                 "INSERT INTO IMPOSTO_CADASTRO (EMPRESA, CODIGO, DESCRICAO) VALUES (1, 4, 'PIS')",
                 "INSERT INTO IMPOSTO_CADASTRO (EMPRESA, CODIGO, DESCRICAO) VALUES (1, 5, 'COFINS')",
                 "INSERT INTO IMPOSTO_CADASTRO (EMPRESA, CODIGO, DESCRICAO) VALUES (2, 5, 'COFINS')",
                 "INSERT INTO IMPOSTO_APURACAO (EMPRESA, MES, ANO, IMPOSTO, SAIDA_IMPOSTO, ENTRADA_ISENTAS, "
                 "CREDOR_FINAL) VALUES (1, 5, 2024, 1, 1234567.5, 12.5, 0)",
                 "INSERT INTO IMPOSTO_APURACAO (EMPRESA, MES, ANO, IMPOSTO, SAIDA_IMPOSTO) VALUES (1, 5, 2024, 4, 16.5)",
                 // COFINS: of another month here, of May in the other company
                 "INSERT INTO IMPOSTO_APURACAO (EMPRESA, MES, ANO, IMPOSTO, SAIDA_IMPOSTO) VALUES (1, 4, 2024, 5, 1)",
                 "INSERT INTO IMPOSTO_APURACAO (EMPRESA, MES, ANO, IMPOSTO, SAIDA_IMPOSTO) VALUES (2, 5, 2024, 5, 1)",
             })
            exec(QString::fromLatin1(sql));
        // April does have an assessment for company 1, so the blank screen on opening shows that
        // nothing loads before a period is confirmed, not that data is lacking.
        MesCompetencia = QStringLiteral("04");
        AnoCompetencia = QStringLiteral("2024");
    }
    void TearDown() override
    {
        // Registered form instances go before the area modules, and the base fixture is torn down
        // last, the reverse of the order in SetUp.
        FormRegistry::liberarInstancias();
        LiberarModulosDeArea();
        RegisterDbTest::TearDown();
    }
    static void competencia(FormDriver &dr, const char *mes, const char *ano)
    {
        // The edit still holds the previous month; emptying it keeps the typed digits from joining
        // the old text.
        dr.find<QLineEdit>(QStringLiteral("txtMes"))->clear();
        dr.type(QStringLiteral("txtMes"), QString::fromLatin1(mes));
        dr.key(Qt::Key_Return);
        // The year is typed without naming a widget, so it lands wherever the focus is; this check
        // shows that it is the year edit. The second Return confirms the period.
        EXPECT_EQ(dr.focusedName(), QStringLiteral("txtAno"));
        dr.find<QLineEdit>(QStringLiteral("txtAno"))->clear();
        dr.type(QString::fromLatin1(ano));
        dr.key(Qt::Key_Return);
    }
    static QStringList impostos(TfrmApuracao &f)
    {
        QStringList l;
        // Column 1 holds the description; the list follows the grid's row order.
        for (int r = 0; r < f.dbgImposto->model()->rowCount(); ++r)
            l << f.dbgImposto->model()->index(r, 1).data().toString();
        return l;
    }
    static bool isentasOutrasVisiveis(FormDriver &dr)
    {
        // isHidden tells whether the label itself was hidden, whatever the state of its parents.
        // lblIsentas is the reference and the seven others must agree with it; one that differs
        // fails by name.
        const bool isentas = !dr.find<QLabel>(QStringLiteral("lblIsentas"))->isHidden();
        for (const char *n : {"lblOutras", "dbENTRADA_ISENTAS", "dbENTRADA_OUTRAS", "dbSAIDA_ISENTAS", "dbSAIDA_OUTRAS",
                              "dbSERVICO_ISENTAS", "dbSERVICO_OUTRAS"})
            EXPECT_EQ(!dr.find<QLabel>(QString::fromLatin1(n))->isHidden(), isentas) << n;
        return isentas;
    }
};

TEST_F(TelaApuracao, MonthFiveShowsMayAndIsentasOutrasFollowTheCursor)
{
    TfrmApuracao f;
    FormDriver::run(f, [&](FormDriver &dr) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Apuração de Impostos"));
        EXPECT_EQ(dr.find<QLineEdit>(QStringLiteral("txtMes"))->text(), QStringLiteral("04"));
        EXPECT_EQ(dr.find<QLineEdit>(QStringLiteral("txtAno"))->text(), QStringLiteral("2024"));
        EXPECT_FALSE(f.dbgImposto->isEnabled());
        EXPECT_EQ(f.Valor(QStringLiteral("SAIDA_IMPOSTO"))->text(), QString());

        competencia(dr, "5", "2024");
        EXPECT_EQ(DataInicial, QStringLiteral("01/05/2024"));
        EXPECT_EQ(DataFinal, QStringLiteral("31/05/2024"));
        EXPECT_EQ(impostos(f), (QStringList{QStringLiteral("ICMS"), QStringLiteral("PIS")}));
        EXPECT_TRUE(f.dbgImposto->isEnabled());
        EXPECT_EQ(dr.focusedName(), QStringLiteral("dbgImposto"));
        // lblImposto carries the code of the tax loaded in the panel, which may differ from the
        // one under the cursor.
        EXPECT_EQ(dr.find<QLabel>(QStringLiteral("lblImposto"))->text(), QStringLiteral("1"));
        // The stored 1234567.5 is shown with dots between thousands, a decimal comma and two
        // places.
        EXPECT_EQ(f.Valor(QStringLiteral("SAIDA_IMPOSTO"))->text(), QStringLiteral("1.234.567,50"));
        EXPECT_EQ(f.Valor(QStringLiteral("ENTRADA_ISENTAS"))->text(), QStringLiteral("12,50"));
        // A stored zero reads 0,00, while a month with no assessment leaves the label empty, as
        // the June check shows.
        EXPECT_EQ(f.Valor(QStringLiteral("CREDOR_FINAL"))->text(), QStringLiteral("0,00"));
        // The alignment also holds vertical flags, so it is masked before comparing.
        EXPECT_EQ(f.Valor(QStringLiteral("SAIDA_IMPOSTO"))->alignment() & Qt::AlignRight, Qt::AlignRight);
        EXPECT_TRUE(isentasOutrasVisiveis(dr));

        // PIS under the cursor hides them; the panel changes on a double-click
        dr.key(Qt::Key_Down);
        EXPECT_FALSE(isentasOutrasVisiveis(dr));
        EXPECT_EQ(dr.find<QLabel>(QStringLiteral("lblImposto"))->text(), QStringLiteral("1"));
        // Calls the double-click handler directly. The cursor is on PIS, so the panel goes from
        // code 1 to code 4.
        f.dbgImpostoDblClick();
        EXPECT_EQ(dr.find<QLabel>(QStringLiteral("lblImposto"))->text(), QStringLiteral("4"));
        EXPECT_EQ(f.Valor(QStringLiteral("SAIDA_IMPOSTO"))->text(), QStringLiteral("16,50"));
        dr.key(Qt::Key_Up);
        EXPECT_TRUE(isentasOutrasVisiveis(dr));

        // Esc in the grid goes back to the month; a month never assessed shows nothing
        dr.key(Qt::Key_Escape);
        EXPECT_EQ(dr.focusedName(), QStringLiteral("txtMes"));
        EXPECT_TRUE(dr.isOpen());
        competencia(dr, "6", "2024");
        EXPECT_EQ(DataFinal, QStringLiteral("30/06/2024"));
        EXPECT_TRUE(impostos(f).isEmpty());
        EXPECT_EQ(f.Valor(QStringLiteral("SAIDA_IMPOSTO"))->text(), QString());
        EXPECT_EQ(dr.find<QLabel>(QStringLiteral("lblImposto"))->text(), QString());

        // February of a leap year; a month that is none changes nothing
        dr.focus(QStringLiteral("txtMes"));
        competencia(dr, "2", "2024");
        EXPECT_EQ(DataFinal, QStringLiteral("29/02/2024"));
        dr.focus(QStringLiteral("txtMes"));
        competencia(dr, "13", "2024");
        // Month 13 still lets Return move on to the year, as competencia checks; the refusal comes
        // when the year is confirmed, and the period stays on February.
        EXPECT_EQ(DataInicial, QStringLiteral("01/02/2024"));
        EXPECT_TRUE(Dialogs::shownTexts().contains(
            QStringLiteral("Atenção: Informe o mês de 1 a 12 e o ano com até 4 algarismos !")));
    });
}

TEST_F(TelaApuracao, OpensFromItsCommandAndOpensTheRunTheRegisterAndThePeriod)
{
    QString visto;
    // The name is taken while the form is open. If no form opened, visto would stay empty and the
    // comparison would fail.
    FormDriver::onNextModal([&](FormDriver &dr) { visto = dr.form().objectName(); });
    EXPECT_TRUE(ExecutarItemMenu(QStringLiteral("MNUApuracao")));
    EXPECT_EQ(visto, QStringLiteral("TfrmApuracao"));

    TfrmApuracao f;
    FormDriver::run(f, [&](FormDriver &dr) {
        const struct {
            const char *botao, *classe;
        } casos[] = {{"cmdProcessar", "TfrmProcessarImposto"}, {"cmdImposto", "TfrmCadImposto"}};
        for (const auto &c : casos) {
            SCOPED_TRACE(c.botao);
            QString aberto;
            FormDriver::onNextModal([&](FormDriver &s) { aberto = s.form().objectName(); });
            dr.click(QString::fromLatin1(c.botao));
            EXPECT_EQ(aberto, QString::fromLatin1(c.classe));
        }
        // F10: the tools menu with the assessment run
        dr.key(Qt::Key_F10);
        // Fatal on purpose, since front() on an empty list is undefined.
        ASSERT_EQ(f.MNUFerramentas->actions().size(), 1);
        QAction *a = f.MNUFerramentas->actions().front();
        EXPECT_EQ(a->text(), QStringLiteral("&A - Apuração Saldos - Impostos"));
        // The popup opened by F10 is closed by hand, because trigger() runs the action without the
        // click that would have closed it.
        f.MNUFerramentas->hide();
        QString aberto;
        FormDriver::onNextModal([&](FormDriver &s) { aberto = s.form().objectName(); });
        a->trigger();
        EXPECT_EQ(aberto, QStringLiteral("TfrmProcessarImposto"));

        // the period chosen comes into the two edits, the month focused
        FormDriver::onNextModal([](FormDriver &s) {
            // The combo counts from zero, so index 8 is September and the month edit must read 09.
            s.find<QComboBox>(QStringLiteral("cboMes"))->setCurrentIndex(8);
            s.find<QLineEdit>(QStringLiteral("txtAno"))->setText(QStringLiteral("2025"));
            s.click(QStringLiteral("cmdOK"));
        });
        dr.click(QStringLiteral("cmdCompetencia"));
        EXPECT_EQ(dr.find<QLineEdit>(QStringLiteral("txtMes"))->text(), QStringLiteral("09"));
        EXPECT_EQ(dr.find<QLineEdit>(QStringLiteral("txtAno"))->text(), QStringLiteral("2025"));
        EXPECT_EQ(dr.focusedName(), QStringLiteral("txtMes"));
    });
}

} // namespace
