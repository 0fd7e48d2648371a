// The Simples Nacional band register: new bands numbered from GERADOR plus
// one, the rights that let a user alter rates without adding or deleting
// bands, and the printed sheet of a band.
#include "geography_fixture.h"

#include "registers/simples_forms.h"

#include "core/kernel/query_helpers.h"
#include "core/ui/actions.h"

namespace {

// Starts each test with one known band, open in the shared data module as the form expects to find
// it.
class SimplesForms : public GeographyTest
{
protected:
    void SetUp() override
    {
        GeographyTest::SetUp();
        // The ISS of 0.175 has three decimals on purpose: the sheet test needs a rate that must be
        // rounded to print with two.
        exec(QStringLiteral("INSERT INTO SIMPLES_TABELA (ATIVIDADE, CODIGO, DESCRICAO, RECEITA_INICIAL, RECEITA_FINAL, "
                            "ALIQUOTA, IRPJ, CSLL, COFINS, PIS, CPP, ICMS, IPI, ISS) VALUES (1, 1, 'FAIXA 1', 0, "
                            "180000, 4, 0.22, 0.14, 0.5, 0.12, 1.6, 1.25, 0, 0.175)"));
        // Fixes the codes the tests can expect: from this restart the two new bands are saved as
        // 12 and 13.
        exec(QStringLiteral("ALTER SEQUENCE GERADOR RESTART WITH 10"));
        // DMSimples is used on the next line, so the module has to be created first.
        CriarDMSimples();
        AbrirConsulta(DMSimples->SQL_TABELA, DMSimples->TABELA, {1});
    }
};

TEST_F(SimplesForms, NewBandsTakeTheNextValueOfTheGeneratorPlusOne)
{
    TCADSimples f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(texto(d, QStringLiteral("dbDescricao")), QStringLiteral("FAIXA 1")); // the band left on show
        // its bounds are money, shown with their cents
        EXPECT_EQ(texto(d, QStringLiteral("dbReceitaInicial")), QStringLiteral("0,00"));
        // The cents are shown after a comma, with no separator for the thousands.
        EXPECT_EQ(texto(d, QStringLiteral("dbReceitaFinal")), QStringLiteral("180000,00"));
        // Two bands in a row show that each insert draws its own value: the codes are 12 and 13,
        // with none repeated or skipped.
        for (const char *nome : {"faixa 2", "faixa 3"}) {
            d.key(Qt::Key_F2);
            EXPECT_EQ(texto(d, QStringLiteral("dbAtividade")), QStringLiteral("1"));
            EXPECT_EQ(d.focusedName(), QStringLiteral("dbDescricao"));
            d.type(QString::fromLatin1(nome));
            d.key(Qt::Key_F5);
            ASSERT_EQ(f.Dados().State(), DataSetState::Browse) << Dialogs::shownTexts().join(u'|').toStdString();
        }
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT DESCRICAO FROM SIMPLES_TABELA WHERE ATIVIDADE = 1 AND CODIGO = 12")).toString(),
              QStringLiteral("FAIXA 2"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT DESCRICAO FROM SIMPLES_TABELA WHERE ATIVIDADE = 1 AND CODIGO = 13")).toString(),
              QStringLiteral("FAIXA 3"));
    // the company register's table stays open on closing
    EXPECT_TRUE(DMSimples->TABELA.Active());
}

TEST_F(SimplesForms, TheAlterRightAloneChangesRatesButAddsAndDeletesNoBand)
{
    // The user is made an ordinary one and the rights are set before the form is created, so that
    // it opens under them.
    UsuarioSuper = QStringLiteral("N");
    // The three rights stand in the order of actions 2, 3 and 4, reached by F2, F3 and F4: add,
    // alter and delete. Only altering is granted.
    setFonteDireitos([] { return DireitosCadastro{false, true, false}; });
    TCADSimples f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_FALSE(f.acao(2)->isEnabled());
        EXPECT_TRUE(f.acao(3)->isEnabled());
        EXPECT_FALSE(f.acao(4)->isEnabled());
        // The key is tried as well as the action's state, since a key could still reach the insert
        // by another way.
        d.key(Qt::Key_F2);
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse);
        d.key(Qt::Key_F3);
        auto *icms = d.find<QLineEdit>(QStringLiteral("dbICMS"));
        // Emptied so that 1,5 replaces the 1,25 on show. It is typed with a decimal comma and must
        // be saved as the number 1.5.
        icms->clear();
        d.type(QStringLiteral("dbICMS"), QStringLiteral("1,5"));
        d.key(Qt::Key_F5);
        ASSERT_EQ(f.Dados().State(), DataSetState::Browse) << Dialogs::shownTexts().join(u'|').toStdString();
    });
    EXPECT_DOUBLE_EQ(dbvalue::toDouble(scalar(QStringLiteral("SELECT ICMS FROM SIMPLES_TABELA WHERE CODIGO = 1"))), 1.5);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM SIMPLES_TABELA")), 1);
}

TEST_F(SimplesForms, TheSheetOfABandShowsItsActivityAndEveryRateWithTwoDecimals)
{
    // The sheet takes the activity's text from the company's record; the band itself holds only
    // the number 1.
    exec(QStringLiteral("UPDATE EMPRESA SET SIMPLES_ATIVIDADE = 'ANEXO I - COMERCIO' WHERE EMPRESA = 1"));
    TCADSimples f;
    FormDriver::run(f, [&](FormDriver &d) { d.key(Qt::Key_F8); });
    // Fatal because the next line dereferences the pointer. Here, outside the lambda, it ends the
    // whole test.
    ASSERT_NE(f.Impresso(), nullptr);
    const ReportPage &p = f.Impresso()->pages.at(0);
    EXPECT_TRUE(p.text(2).startsWith(QStringLiteral("LOJA TESTE")));
    EXPECT_TRUE(p.text(3).startsWith(QStringLiteral("Simples Nacional")));
    EXPECT_EQ(p.text(4), QString(96, u'-'));
    // Compared to the letter, uneven dots included. PIS comes before COFINS, unlike in the insert,
    // and the ISS of 0.175 prints as 0,18.
    const QStringList esperado = {QStringLiteral("Atividade: 1 - ANEXO I - COMERCIO"),
                                  QStringLiteral("Descrição: FAIXA 1"),
                                  QStringLiteral("Aliquota.: 4,00"),
                                  QStringLiteral("IRPJ.....: 0,22"),
                                  QStringLiteral("CSLL.... : 0,14"),
                                  QStringLiteral("PIS..... : 0,12"),
                                  QStringLiteral("COFINS...: 0,50"),
                                  QStringLiteral("CPP......: 1,60"),
                                  QStringLiteral("ICMS.....: 1,25"),
                                  QStringLiteral("IPI......: 0,00"),
                                  QStringLiteral("ISS......: 0,18"),
                                  QString(96, u'-')};
    for (int i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(p.text(6 + i), esperado[i]) << "linha " << 6 + i;
}

} // namespace
