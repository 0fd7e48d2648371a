// The bank register and search beyond the common register pattern: the
// typed number refused when taken, the cheque data module's bank dataset
// shown as it was left and left as it is on closing, no rights, the search without a filter key
// that picks on a single click, and the older listing layout.
#include "register_fixture.h"

#include "registers/bank_forms.h"

#include "core/kernel/area_data_modules.h"
#include "core/kernel/query_helpers.h"
#include "core/report/text_report.h"
#include "core/ui/actions.h"

#include <QTest>

namespace {

class BankForms : public RegisterFormsTest
{
protected:
    void TearDown() override
    {
        FormRegistry::liberarInstancias(); // a hidden register may stand on the cheque module
        DMCheque = nullptr;
        cheque.reset(); // its statements go before the connection closes
        RegisterFormsTest::TearDown();
    }
    void banco(int numero, const QString &nome) { inserir("INSERT INTO BANCO (BANCO, NOME) VALUES (:B, :N)", numero, nome); }

    std::unique_ptr<TDMCheque> cheque;
};

TEST_F(BankForms, ATakenNumberIsRefusedOnSaveAndTheRecordStaysAsTyped)
{
    banco(1, QStringLiteral("BANCO DO BRASIL"));
    TCADBANCO f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        d.type(QStringLiteral("1"));
        d.type(QStringLiteral("dbNome"), QStringLiteral("outro"));
        d.key(Qt::Key_F5);
        ASSERT_FALSE(Dialogs::shown().isEmpty());
        EXPECT_EQ(Dialogs::shown().last().kind, Dialogs::Kind::Error);
        EXPECT_EQ(f.Dados().State(), DataSetState::Insert);
        EXPECT_EQ(texto(d, QStringLiteral("dbNome")), QStringLiteral("OUTRO"));
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BANCO")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME FROM BANCO WHERE BANCO = 1")).toString(),
              QStringLiteral("BANCO DO BRASIL"));
}

TEST_F(BankForms, TheChequeModulesBankIsShownAsLeftAndKeptOnClosingInAnyState)
{
    banco(1, QStringLiteral("BANCO DO BRASIL"));
    cheque = std::make_unique<TDMCheque>();
    DMCheque = cheque.get();
    AbrirConsulta(cheque->SQL_BANCO, cheque->BANCO, {1});
    // no rights: a user without any still gets every action of the state
    UsuarioSuper = QStringLiteral("N");
    setFonteDireitos([] { return DireitosCadastro{false, false, false}; });
    FormDriver::onNextModal([&](FormDriver &d) {
        auto &f = dynamic_cast<TCADBANCO &>(d.form());
        EXPECT_EQ(texto(d, QStringLiteral("dbNome")), QStringLiteral("BANCO DO BRASIL"));
        EXPECT_TRUE(f.acao(2)->isEnabled());
        EXPECT_TRUE(f.acao(4)->isEnabled());
        d.key(Qt::Key_F3);
        d.key(QStringLiteral("dbNome"), Qt::Key_End);
        d.type(QStringLiteral(" SA"));
        d.key(Qt::Key_Escape);
        EXPECT_FALSE(d.isOpen());
    });
    ASSERT_TRUE(AbrirFormulario(QStringLiteral("TCADBANCO")));
    EXPECT_TRUE(Dialogs::shown().isEmpty());
    ASSERT_EQ(cheque->BANCO.State(), DataSetState::Edit);
    FormDriver::onNextModal([&](FormDriver &d) {
        EXPECT_EQ(texto(d, QStringLiteral("dbNome")), QStringLiteral("BANCO DO BRASIL SA"));
        EXPECT_TRUE(dynamic_cast<TCADBANCO &>(d.form()).acao(5)->isEnabled());
    });
    AbrirFormulario(QStringLiteral("TCADBANCO"));
}

TEST_F(BankForms, TheSearchLocatesWithoutFilteringPicksOnOneClickAndAnswersZeroOnEsc)
{
    banco(1, QStringLiteral("BANCO DO BRASIL"));
    banco(237, QStringLiteral("BRADESCO"));
    banco(341, QStringLiteral("ITAU"));
    TPESQUISA_BANCO s;
    FormDriver::run(s, [&](FormDriver &d) {
        EXPECT_EQ(s.PESQUISA.RecordCount(), 3);
        d.type(QStringLiteral("txtPesquisa"), QStringLiteral("it"));
        EXPECT_EQ(s.PESQUISA.FieldByName(QStringLiteral("BANCO")).AsString(), QStringLiteral("341"));
        d.key(Qt::Key_F5); // no filter key
        EXPECT_EQ(s.PESQUISA.RecordCount(), 3);
        DBGrid &g = *s.dbgPesquisa;
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, g.visualRect(g.model()->index(1, 1)).center());
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_EQ(RetornoPesquisa, QStringLiteral("237"));

    TPESQUISA_BANCO esc;
    FormDriver::run(esc, [&](FormDriver &d) { d.key(Qt::Key_Escape); });
    EXPECT_EQ(RetornoPesquisa, QStringLiteral("0"));
}

TEST_F(BankForms, TheListingIsOfTheOlderLayoutWithANewPageAtLine62)
{
    // 55 rows fill lines 7 to 61; the 56th starts page 2
    for (int i = 1; i <= 56; ++i)
        banco(i, QStringLiteral("BANCO %1").arg(i, 2, 10, QLatin1Char('0')));
    TCADBANCO f;
    FormDriver::run(f, [&](FormDriver &d) { d.key(Qt::Key_F8); });
    const ReportDocument *doc = f.Impresso();
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->pages.size(), 2u);
    const ReportPage &p1 = doc->pages.at(0);
    EXPECT_EQ(p1.text(1), QString(95, QLatin1Char('-')));
    EXPECT_EQ(p1.text(2).mid(76), QStringLiteral("PAGINA.:001"));
    EXPECT_EQ(p1.text(3).left(15), QStringLiteral("LISTA DE BANCOS"));
    EXPECT_EQ(p1.text(61), QStringLiteral("55        BANCO 55"));
    const ReportPage &p2 = doc->pages.at(1);
    EXPECT_EQ(p2.text(2).mid(76), QStringLiteral("PAGINA.:002"));
    EXPECT_EQ(p2.text(7), QStringLiteral("56        BANCO 56"));
    EXPECT_EQ(p2.text(8), QString(96, QLatin1Char('-')));
    EXPECT_EQ(p2.text(9), QStringLiteral("TOTAL DE REGISTROS : 56"));
}

} // namespace
