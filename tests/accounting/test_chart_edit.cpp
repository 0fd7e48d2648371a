#include "chart_fixture.h"

#include "accounting/accounting_registration.h"
#include "accounting/chart_data.h"
#include "accounting/chart_edit.h"
#include "accounting/chart_register.h"
#include "accounting/chart_rfb_search.h"

#include "core/access/form_launcher.h"
#include "core/ui/form_driver.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

class ChartEdit : public ChartDatabase
{
protected:
    void SetUp() override
    {
        ChartDatabase::SetUp();
        RegistrarPlanoContas();
        conta(1, 10, QStringLiteral("1"), QStringLiteral("ATIVO"), QStringLiteral("N"));
        conta(1, 11, QStringLiteral("1.1"), QStringLiteral("CAIXA"));
        conta(1, 12, QStringLiteral("1.2"), QStringLiteral("BANCOS"));
        conta(2, 13, QStringLiteral("1.3"), QStringLiteral("DE OUTRA EMPRESA"));
        referencial(7, QStringLiteral("1.01.01.01"), QStringLiteral("CAIXA GERAL"));
        referencial(8, QStringLiteral("1.01.01.02"), QStringLiteral("BANCOS CONTA MOVIMENTO"));
    }
    void TearDown() override
    {
        FormRegistry::liberarInstancias();
        ChartDatabase::TearDown();
    }
    // types over the control's text, as a user who selects it all
    static void digitar(FormDriver &d, const char *controle, const QString &texto)
    {
        d.focus(QString::fromLatin1(controle));
        d.find<QLineEdit>(QString::fromLatin1(controle))->selectAll();
        d.key(Qt::Key_Backspace);
        d.type(texto);
    }
    static void escolher(FormDriver &d, const char *controle, int item)
    {
        auto *cb = d.find<QComboBox>(QString::fromLatin1(controle));
        cb->setCurrentIndex(item);
        emit cb->activated(item);
    }
};

} // namespace

TEST_F(ChartEdit, EnterOnANodeEditsTheAccountOnBothTabsAndTheNodeShowsTheSave)
{
    TCADPlanoContas f;
    FormDriver::run(f, [&](FormDriver &d) {
        f.tvPlano->setCurrentItem(nullptr);
        d.key(Qt::Key_Return); // no account selected: nothing opens
        EXPECT_TRUE(d.isOpen());
        f.tvPlano->setCurrentItem(f.NoDaConta(QStringLiteral("1.1")));
        bool editou = false;
        FormDriver::onNextModal([&](FormDriver &e) {
            editou = true;
            auto &t = dynamic_cast<TEditarConta &>(e.form());
            EXPECT_EQ(t.Caption(), QStringLiteral("MANUTENÇÃO DE PLANO DE CONTAS"));
            EXPECT_EQ(t.PageControl->currentIndex(), 0);
            EXPECT_EQ(t.PageControl->tabText(0), QStringLiteral("Básico"));
            EXPECT_EQ(t.PageControl->tabText(1), QStringLiteral("SPED"));
            EXPECT_EQ(e.find<QLineEdit>(QStringLiteral("dbCodigo"))->text(), QStringLiteral("11"));
            EXPECT_EQ(t.cbLancto->currentText(), QStringLiteral("A - Analítca"));
            EXPECT_EQ(e.find<QComboBox>(QStringLiteral("cbTipo"))->currentText(), QStringLiteral("D - Débito"));
            EXPECT_TRUE(t.lblNomeReferencial->text().isEmpty());

            e.key(Qt::Key_F3);
            ASSERT_EQ(t.Dados().State(), DataSetState::Edit);
            digitar(e, "dbDescricao", QStringLiteral("caixa da loja"));
            escolher(e, "cbLancto", 1);
            escolher(e, "cbTipo", 1);
            escolher(e, "cbCustoOperacional", 1);
            t.PageControl->setCurrentIndex(1);
            escolher(e, "cbGrupo", 0);
            escolher(e, "cbNivel", 1);
            e.focus(QStringLiteral("dbCodigoReferencial"));
            FormDriver::onNextModal([](FormDriver &s) {
                EXPECT_EQ(s.form().objectName(), QStringLiteral("TPESQUISA_PLANO_CONTAS_RFB"));
                s.type(QStringLiteral("txtPesquisa"), QStringLiteral("ban"));
                s.key(Qt::Key_Return);
            });
            e.key(Qt::Key_F1);
            EXPECT_EQ(e.find<QLineEdit>(QStringLiteral("dbCodigoReferencial"))->text(), QStringLiteral("8"));
            EXPECT_EQ(t.lblNomeReferencial->text(), QStringLiteral("BANCOS CONTA MOVIMENTO"));
            // the window system gives the edit form the keys again once the
            // search is gone; offscreen, no window is active until told
            t.activateWindow();
            e.processEvents();
            e.key(Qt::Key_F5);
            EXPECT_EQ(t.Dados().State(), DataSetState::Browse) << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();
            e.key(Qt::Key_Escape);
        });
        d.key(Qt::Key_Return);
        EXPECT_TRUE(editou);
        EXPECT_EQ(f.NoDaConta(QStringLiteral("1.1"))->text(0), QStringLiteral("1.1 - CAIXA DA LOJA"));
        d.key(Qt::Key_Escape);
    });
    // the kind is kept as the posting mark ("N": synthetic)
    EXPECT_EQ(colunas(1, 11, QStringLiteral("CONTA, DESCRICAO, LANCTO, TIPO, CUSTO_OPERACIONAL, GRUPO, NIVEL, CODIGO_REFERENCIAL, "
                                            "CONTABILIZAR, CONTA_SUPERIOR")),
              QStringLiteral("1.1|CAIXA DA LOJA|N|C|NAO|1|2|8|S|1"));
    EXPECT_EQ(colunas(1, 12, QStringLiteral("DESCRICAO, CONTABILIZAR")), QStringLiteral("BANCOS|"));
}

TEST_F(ChartEdit, AnAccountChangedByAnotherWorkstationIsNotOverwritten)
{
    ContaSelecionada = 11;
    TEditarConta f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F3);
        digitar(d, "dbDescricao", QStringLiteral("CAIXA DA LOJA"));
        exec(QStringLiteral("UPDATE PLANO_CONTAS SET DESCRICAO = 'CAIXA DA MATRIZ' WHERE EMPRESA = 1 AND CODIGO = 11"));
        d.focus(QStringLiteral("cbTipo"));
        d.key(Qt::Key_F5);
        ASSERT_EQ(Dialogs::shownTexts().size(), 1);
        EXPECT_TRUE(Dialogs::shownTexts().front().contains(QStringLiteral("alterado ou excluído por outro usuário")))
            << Dialogs::shownTexts().front().toStdString();
        // what the user typed is still there, still being edited
        EXPECT_EQ(f.Dados().State(), DataSetState::Edit);
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("dbDescricao"))->text(), QStringLiteral("CAIXA DA LOJA"));
        Dialogs::script({});
        d.key(Qt::Key_Escape); // refused while editing
        EXPECT_TRUE(d.isOpen());
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Atenção: Grave as Informações !")});
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F6);
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Deseja Cancelar?")});
        d.key(Qt::Key_Escape);
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_EQ(colunas(1, 11, QStringLiteral("DESCRICAO, CONTABILIZAR")), QStringLiteral("CAIXA DA MATRIZ|"));
}

TEST_F(ChartEdit, SaveRefusesAnEmptyNameOrACodeThatIsTakenOrHoldsSubAccounts)
{
    struct Caso {
        int codigo;
        const char *conta;
        const char *descricao;
        QString aviso; // empty: saved
        const char *gravado; // CONTA|DESCRICAO|CONTA_SUPERIOR afterwards
    };
    const Caso casos[] = {
        {11, "1.1", "", AvisoDescricaoNaoInformada, "1.1|CAIXA|"},
        {11, "", "CAIXA", AvisoContaNaoInformada, "1.1|CAIXA|"},
        {11, "1.2", "CAIXA", PlanoContas::AvisoContaExistente.arg(QStringLiteral("1.2")), "1.1|CAIXA|"},
        {10, "3", "ATIVO", AvisoCodigoComSubcontas, "1|ATIVO|"},
        // another company's code is free here
        {11, "1.3", "CAIXA", QString(), "1.3|CAIXA|1"},
        {10, "1", "ATIVO TOTAL", QString(), "1|ATIVO TOTAL|"},
    };
    for (const Caso &c : casos) {
        ContaSelecionada = c.codigo;
        Dialogs::script({Dialogs::Yes});
        TEditarConta f;
        FormDriver::run(f, [&](FormDriver &d) {
            d.key(Qt::Key_F3);
            digitar(d, "dbConta", QString::fromLatin1(c.conta));
            digitar(d, "dbDescricao", QString::fromLatin1(c.descricao));
            d.key(Qt::Key_F5);
            if (c.aviso.isEmpty()) {
                EXPECT_TRUE(Dialogs::shownTexts().isEmpty()) << c.conta << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();
                EXPECT_EQ(f.Dados().State(), DataSetState::Browse) << c.conta;
            } else {
                EXPECT_EQ(Dialogs::shownTexts(), QStringList{c.aviso}) << c.conta;
                EXPECT_EQ(f.Dados().State(), DataSetState::Edit) << c.conta;
                f.Dados().Cancel();
            }
        });
        EXPECT_EQ(colunas(1, c.codigo, QStringLiteral("CONTA, DESCRICAO, CONTA_SUPERIOR")), QString::fromLatin1(c.gravado)) << c.conta;
    }
}

class ChartRfbSearch : public ChartEdit
{
protected:
    void SetUp() override
    {
        ChartEdit::SetUp();
        referencial(5, QStringLiteral("1.01.02"), QStringLiteral("BANCOS"));
        referencial(6, QStringLiteral("1.01"), QStringLiteral("ATIVO CIRCULANTE"));
    }
    static QStringList contas(TPESQUISA_PLANO_CONTAS_RFB &f) { return colunaDaPesquisa(f, QStringLiteral("CONTA")); }
};

TEST_F(ChartRfbSearch, ListsByCodeFiltersByNameAndAnswersTheCode)
{
    RetornoPesquisa = QStringLiteral("99");
    TPESQUISA_PLANO_CONTAS_RFB f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.Caption(), QStringLiteral("Plano Contas Receita Federal do Brasil"));
        EXPECT_TRUE(RetornoPesquisa.isEmpty());
        EXPECT_EQ(contas(f), (QStringList{QStringLiteral("1.01"), QStringLiteral("1.01.01.01"), QStringLiteral("1.01.01.02"),
                                          QStringLiteral("1.01.02")}));
        // typing moves to the first name that begins with the text
        d.type(QStringLiteral("txtPesquisa"), QStringLiteral("bancos"));
        EXPECT_EQ(f.PESQUISA.FieldByName(QStringLiteral("CONTA")).AsString(), QStringLiteral("1.01.01.02"));
        d.key(Qt::Key_F5);
        EXPECT_EQ(contas(f), (QStringList{QStringLiteral("1.01.01.02"), QStringLiteral("1.01.02")}));
        d.key(Qt::Key_Return);
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_EQ(RetornoPesquisa, QStringLiteral("8"));

    TPESQUISA_PLANO_CONTAS_RFB g;
    FormDriver::run(g, [&](FormDriver &d) {
        d.type(QStringLiteral("txtPesquisa"), QStringLiteral("xyz"));
        d.key(Qt::Key_F5);
        d.key(Qt::Key_Return);
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("NENHUM REGISTRO SELECIONADO !!!")});
        EXPECT_TRUE(d.isOpen());
        d.key(Qt::Key_Escape);
    });
    EXPECT_TRUE(RetornoPesquisa.isEmpty());
}
