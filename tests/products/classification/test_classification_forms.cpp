// The classification registers beyond the common register pattern: the
// unit's factor check and its own listing, the answers of the searches on
// Esc, and the texts in other languages written on their own row only.
#include "../../registers/register_fixture.h"

#include "products/classification_forms.h"
#include "products/language_texts.h"

#include "core/access/menu_access.h"
#include "core/access/signed_in_user.h"
#include "core/access/user_data_module.h"
#include "core/access/user_forms.h"
#include "core/ui/actions.h"

#include "core/kernel/query_helpers.h"
#include "core/report/text_report.h"

#include <QTest>

namespace {

using ClassificationForms = RegisterFormsTest;

TEST(UnitFactor, RoundedToAWholeNumberItMustNotBeZero)
{
    struct Caso {
        double fator;
        bool valido;
    };
    for (const Caso c : {Caso{0.4, false}, Caso{0.5, false}, Caso{0, false}, Caso{-0.4, false}, Caso{0.6, true},
                         Caso{1, true}, Caso{12, true}}) {
        SCOPED_TRACE(c.fator);
        EXPECT_EQ(FatorConversaoValido(c.fator), c.valido);
    }
}

TEST_F(ClassificationForms, TheUnitRefusesAFactorOfNoWholeUnitNumbersByItsGeneratorAndListsByCode)
{
    // The code is given outright, past the generator, so the 6 expected after F2 shows that codes
    // already in the table are taken into account.
    exec(QStringLiteral("INSERT INTO MEDIDA (MEDIDA, DESCRICAO, QTDD_EMBALAGEM) VALUES (5, 'CAIXA', 12)"));
    TCADMEDIDA f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        // the generator was raised to the highest code on show
        EXPECT_EQ(texto(d, QStringLiteral("dbCodigo")), QStringLiteral("6"));
        // A new unit starts with factor 1, which would pass the check, so the test has to
        // overwrite it to see the refusal.
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("QTDD_EMBALAGEM")).AsInteger(), 1);
        d.type(QStringLiteral("dbDescricao"), QStringLiteral("unidade"));
        d.focus(QStringLiteral("dbQtddEmbalagem"));
        // Ctrl+A selects the 1 already in the box, so the text typed next replaces it instead of
        // joining it.
        d.key(Qt::Key_A, Qt::ControlModifier);
        d.type(QStringLiteral("0,4"));
        d.key(Qt::Key_F5);
        // last() needs a list that is not empty; the ASSERT leaves the lambda before that call if
        // no message came.
        ASSERT_FALSE(Dialogs::shownTexts().isEmpty());
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Informe o Fator de Conversão !!!"));
        EXPECT_EQ(f.Dados().State(), DataSetState::Insert);
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbQtddEmbalagem"));

        // No focus call is needed: the refused save left the cursor in the factor box and the
        // record still in insertion.
        d.key(Qt::Key_A, Qt::ControlModifier);
        d.type(QStringLiteral("1"));
        d.key(Qt::Key_F5);
        ASSERT_EQ(f.Dados().State(), DataSetState::Browse) << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();

        d.key(Qt::Key_F8);
        // The page is read by line index, so an added heading line would shift the rows from 7 on
        // and the total on 10.
        const ReportPage &p = f.UltimaListagem()->pages.at(0);
        EXPECT_EQ(p.text(2).left(26), QStringLiteral("EMPRESA :[01] - LOJA TESTE"));
        EXPECT_TRUE(p.text(3).startsWith(QStringLiteral("LISTAGEM DE MEDIDAS")));
        EXPECT_EQ(p.text(5), QStringLiteral("MEDIDA    APRESENTACAO"));
        // by code, not by name
        EXPECT_EQ(p.text(7), QStringLiteral("5         CAIXA"));
        EXPECT_EQ(p.text(8), QStringLiteral("6         UNIDADE"));
        EXPECT_EQ(p.text(10), QStringLiteral("TOTAL DE REGISTROS : 2"));
    });
    // Multiplying by 10 before the cast keeps a stray fraction visible: 1 gives 10, while 1.4
    // would give 14 and not pass as 1.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CAST(QTDD_EMBALAGEM * 10 AS INTEGER) FROM MEDIDA WHERE MEDIDA = 6")).toInt(), 10);
}

TEST_F(ClassificationForms, EscAnswersZeroInTheBrandGroupAndFactorySearchesAndNothingInTheOthers)
{
    struct Caso {
        const char *classe;
        const char *resposta;
    };
    for (const Caso c : {Caso{"TPESQUISA_MARCA", "0"}, Caso{"TPESQUISA_GRUPO", "0"}, Caso{"TPESQUISA_FABRICA", "0"},
                         Caso{"TPESQUISA_SUBGRUPO", ""}, Caso{"TPESQUISA_SETOR", ""}, Caso{"TPESQUISA_MEDIDA", ""},
                         Caso{"TPESQUISA_GENERO", ""}, Caso{"TPESQUISA_TIPO_PRODUTO", ""}}) {
        SCOPED_TRACE(c.classe);
        // The answer is a global that outlives each search. Presetting 99, which no row expects,
        // makes a search that leaves it untouched on Esc fail in both groups, those answering "0"
        // and those answering an empty text.
        RetornoPesquisa = QStringLiteral("99");
        // The handler has to be in place before the form opens, because it runs while
        // AbrirFormulario is still showing the form.
        FormDriver::onNextModal([](FormDriver &d) { d.key(Qt::Key_Escape); });
        ASSERT_TRUE(AbrirFormulario(QString::fromLatin1(c.classe)));
        EXPECT_EQ(RetornoPesquisa, QString::fromLatin1(c.resposta));
    }
}

TEST_F(ClassificationForms, F5InTheSubgroupSearchListsEverySubgroupAndTheUnitSearchStaysOpenWhenEmpty)
{
    exec(QStringLiteral("INSERT INTO SUBGRUPO (SUBGRUPO, DESCRICAO) VALUES (1, 'PARAFUSOS')"));
    exec(QStringLiteral("INSERT INTO SUBGRUPO (SUBGRUPO, DESCRICAO) VALUES (2, 'PREGOS')"));
    TPESQUISA_SUBGRUPO s;
    FormDriver::run(s, [&](FormDriver &d) {
        // The typed text fits PREGOS alone, so the two records counted after F5 show that F5 does
        // not narrow the list by it.
        d.type(QStringLiteral("txtPesquisa"), QStringLiteral("PREG"));
        d.key(Qt::Key_F5);
        EXPECT_EQ(s.PESQUISA.RecordCount(), 2);
        d.key(Qt::Key_Escape);
    });
    TPESQUISA_MEDIDA m;
    FormDriver::run(m, [&](FormDriver &d) {
        // No unit was inserted here, so Enter has no row to return: it must warn and keep the form
        // open until Esc.
        d.key(Qt::Key_Return);
        EXPECT_TRUE(d.isOpen());
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("NENHUM REGISTRO SELECIONADO !!!"));
        d.key(Qt::Key_Escape);
    });
}

// a product of the columns the table requires
void produto(RegisterFormsTest &, ::Query &q, int empresa, int codigo, const QString &descricao)
{
    // The codes of the other tables are fixed, as the callers differ just in company, code and
    // description. The sale price of 10 is the value the language test later expects to find
    // unchanged.
    q.setSQL(QStringLiteral(
        "INSERT INTO PRODUTO (EMPRESA, PRODUTO, DESCRICAO, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, SETOR, "
        "MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, PRECO_VENDA) VALUES (:E, :P, :D, 0, 1, 0, 1, 1, 1, '1x1', 1, 1, 10)"));
    q.setParam(QStringLiteral("E"), empresa);
    q.setParam(QStringLiteral("P"), codigo);
    q.setParam(QStringLiteral("D"), descricao);
    q.ExecSQL();
}

TEST_F(ClassificationForms, TheLanguageTextsWriteTheirOwnRowOnlyNotTheCallersPendingEdit)
{
    ::Query q(&dm.CONEXAO);
    produto(*this, q, 1, 10, QStringLiteral("MARTELO"));
    // The same code in company 2 catches an update that would go by product code without the
    // company.
    produto(*this, q, 2, 10, QStringLiteral("MARTELO OUTRA"));
    ASSERT_TRUE(AbrirConsulta(dm.SQL_PRODUTO, dm.PRODUTO, {1, 10}));
    // the register on show has a new price typed and not saved
    dm.PRODUTO.Edit();
    // From here the record in memory says 99 while the table still says 10, which lets the checks
    // below tell a posted edit from a pending one.
    dm.PRODUTO.FieldByName(QStringLiteral("PRECO_VENDA")).setAsInteger(99);
    FormDriver::onNextModal([](FormDriver &d) {
        // F3 leaves the cursor in the English box, which is why the first text is typed without
        // naming a control.
        d.key(Qt::Key_F3);
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbIngles"));
        d.type(QStringLiteral("Hammer"));
        d.type(QStringLiteral("dbEspanhol"), QStringLiteral("Martillo"));
        d.key(Qt::Key_F5);
        d.key(Qt::Key_Escape);
        EXPECT_FALSE(d.isOpen());
    });
    ASSERT_TRUE(AbrirFormulario(QStringLiteral("TfrmCadProdutosIdioma")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT DESCRICAO_INGLES FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = 10")).toString(),
              QStringLiteral("Hammer"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT DESCRICAO_ESPANHOL FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = 10")).toString(),
              QStringLiteral("Martillo"));
    // Still 10: saving the texts did not post the price pending in the caller's record.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CAST(PRECO_VENDA AS INTEGER) FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = 10")).toInt(), 10);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT DESCRICAO_INGLES FROM PRODUTO WHERE EMPRESA = 2 AND PRODUTO = 10")).isNull());
    // the caller's edit is still its own to save or cancel
    EXPECT_EQ(dm.PRODUTO.State(), DataSetState::Edit);
    EXPECT_EQ(dm.PRODUTO.FieldByName(QStringLiteral("PRECO_VENDA")).AsInteger(), 99);
}

TEST_F(ClassificationForms, ADoubleClickOnTheGroupsDescriptionOpensItsNamesInOtherLanguages)
{
    exec(QStringLiteral("INSERT INTO GRUPO (GRUPO, DESCRICAO) VALUES (3, 'FERRAGENS')"));
    TCADGRUPO f;
    FormDriver::run(f, [&](FormDriver &d) {
        ASSERT_TRUE(f.Carregar(3));
        bool abriu = false;
        // Set before the double click, since the names form opens and closes within it. The flag
        // proves that the handler ran at all.
        FormDriver::onNextModal([&](FormDriver &i) {
            abriu = true;
            i.key(Qt::Key_F3);
            i.type(QStringLiteral("Hardware"));
            i.key(Qt::Key_F5);
            i.key(Qt::Key_Escape);
        });
        QTest::mouseDClick(d.find<QLineEdit>(QStringLiteral("dbDescricao")), Qt::LeftButton);
        EXPECT_TRUE(abriu);
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT DESCRICAO_INGLES FROM GRUPO WHERE GRUPO = 3")).toString(),
              QStringLiteral("Hardware"));
}

TEST_F(ClassificationForms, ARegisterReachedFromAnotherItemsFormTakesTheProductItemsRights)
{
    exec(QStringLiteral("INSERT INTO MENU (ITEM, MENU, DESCRICAO) VALUES (1, 'MNUPRODUTOS', 'PRODUTO')"));
    exec(QStringLiteral("INSERT INTO MENU (ITEM, MENU, DESCRICAO) VALUES (2, 'MNURELATORIO', 'RELATORIO')"));
    // The two rows are opposites on purpose: the product item denies INCLUIR and DELETAR, the
    // report item grants both, so disabled actions show which row was used.
    exec(QStringLiteral("INSERT INTO USUARIO_ACESSO (USUARIO, ITEM, HABILITAR, INCLUIR, ALTERAR, DELETAR, SUPER) "
                        "VALUES (5, 1, 'S', 'N', 'S', 'N', 'N')"));
    exec(QStringLiteral("INSERT INTO USUARIO_ACESSO (USUARIO, ITEM, HABILITAR, INCLUIR, ALTERAR, DELETAR, SUPER) "
                        "VALUES (5, 2, 'S', 'S', 'S', 'S', 'N')"));
    TDMUsuario usuarios(&dm.CONEXAO);
    // The global points at a local object, so it has to be cleared before the test returns.
    DMUsuario = &usuarios;
    DefinirUsuarioConectado(5, QStringLiteral("MARIA"), QStringLiteral("N"));
    InstalarDireitosDoMenu();
    // the report that opened the brand search left its own row current
    ASSERT_TRUE(AcessoMenu(QStringLiteral("MNURelatorio")));
    {
        // The inner block destroys the form before the user module is withdrawn below.
        TCADMARCA f;
        FormDriver::run(f, [&](FormDriver &) {
            EXPECT_FALSE(f.acao(2)->isEnabled());
            EXPECT_FALSE(f.acao(4)->isEnabled());
            // nor does a form it opens change them by checking its own item
            AcessoMenu(QStringLiteral("MNURelatorio"));
            // The buttons are worked out again with the report's row current; without this call
            // the check would just see their earlier state.
            f.AtualizarBotoes();
            EXPECT_FALSE(f.acao(2)->isEnabled());
        });
    }
    DMUsuario = nullptr;
    LimparUsuarioConectado();
}

} // namespace
