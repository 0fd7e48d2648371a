// The registers and searches of the tax setup beyond the common register
// pattern: the rate's defaults and listing, the transaction's defaults and
// checks, the transaction and CFOP searches filtered by the operation kind,
// and the tax group with the grid of its sets.
#include "../register_fixture.h"
#include "tax_fixture.h"

#include "registers/fiscal_transaction_forms.h"
#include "registers/icms_rate_forms.h"
#include "registers/tax_group_forms.h"
#include "registers/tax_searches.h"

#include "core/report/text_report.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QScreen>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <functional>

#include <tuple>

namespace {

// Drives the tax register forms and search dialogs through FormDriver and checks what reaches the
// screen, the printed report, the tables and the globals. A test seeds rows with the fixture's
// helpers, opens a form, sends it keys and asserts inside the run callback while the form is
// alive; stored rows and returned globals are read after it has ended. The searches take their
// filter from globals such as DigitoCFOP, TipoTransacao and TabelaRFBSelecionada, which the tests
// set before creating the form, and a pick comes back through globals too. Steps within a test
// build on each other, so their order matters.
class TaxRegisters : public TaxFixture<RegisterFormsTest>
{
protected:
    // a choice made in a combo box, as a click on the item does
    static void escolher(FormDriver &d, const char *controle, int item)
    {
        auto *cb = d.find<QComboBox>(QString::fromLatin1(controle));
        cb->setCurrentIndex(item);
        // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so it is
        // emitted by hand; without it the handlers tied to that signal would not run.
        emit cb->activated(item);
    }
    // the rows a search lists when shown, by their key
    QStringList listados(const QString &classe)
    {
        QStringList codigos;
        std::unique_ptr<Form> f = CriarPesquisaFiscal(classe);
        // The rows are read inside the callback, while the form is shown and its query is open.
        FormDriver::run(*f, [&](FormDriver &) {
            // The cast is to a reference, so a class that is not a PesquisaBase throws instead of
            // being read wrongly.
            auto &p = dynamic_cast<PesquisaBase &>(*f);
            // Record numbers start at 1, hence the inclusive bound; a search without rows gives an
            // empty list.
            for (int r = 1; r <= p.PESQUISA.RecordCount(); ++r) {
                p.PESQUISA.setRecNo(r);
                // The key column comes from the search's own definition, so one helper serves
                // different searches. Codes are kept in the order of the dataset, so comparing the
                // list also checks the sorting.
                codigos << dbvalue::toString(p.PESQUISA.value(p.definicao().campoChave)).trimmed();
            }
        });
        return codigos;
    }
};

TEST_F(TaxRegisters, ANewRateTakesTheNextGeneratorCodeAndItsDefaultsAndIsListedWithItsFlags)
{
    // The rate already stored has code 5, so the new one must be offered 6.
    aliquota(5, QStringLiteral("ISENTO"), QStringLiteral("0"));
    TCADALIQUOTA f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        EXPECT_EQ(texto(d, QStringLiteral("dbCodigo")), QStringLiteral("6"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbDescricao"));
        d.type(QStringLiteral("dentro do estado"));
        d.key(Qt::Key_F5);
        // The return to Browse shows that the save went through. If it did not, the texts of the
        // dialogs shown are printed to tell which check refused it.
        ASSERT_EQ(f.Dados().State(), DataSetState::Browse) << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();
        d.key(Qt::Key_F8);
        ASSERT_NE(f.Impresso(), nullptr);
        const ReportPage &p = f.Impresso()->pages.at(0);
        EXPECT_TRUE(p.text(2).contains(QStringLiteral("PAGINA.:001")));
        EXPECT_EQ(p.text(3).left(18), QStringLiteral("LISTA DE ALIQUOTAS"));
        // The description was typed in lower case and is listed in capitals. The first flag stands
        // at column 59 counting from 0, then come 14 blanks and the second flag: 59 + 1 + 14 + 1 =
        // 75 characters. Taking 76 also proves that nothing follows the N.
        EXPECT_EQ(p.text(7).left(76), QStringLiteral("006       DENTRO DO ESTADO").leftJustified(59) + QStringLiteral("S") +
                                           QString(14, QLatin1Char(' ')) + QStringLiteral("N"));
        EXPECT_EQ(p.text(9), QString(95, QLatin1Char('-')));
        EXPECT_EQ(p.text(10), QStringLiteral("TOTAL DE REGISTROS : 2"));
    });
    // In SQL a null makes the whole concatenation null, so this one comparison also proves that
    // all four columns were filled, though only the description was typed.
    EXPECT_EQ(valor(QStringLiteral("SELECT ICMS || ISENTO || BASE_CALCULO || SUBSTITUICAO FROM ALIQUOTA WHERE ALIQUOTA = 6")).toString(),
              QStringLiteral("0.000000NSN"));
}

TEST_F(TaxRegisters, ATransactionStartsAsAnActiveExitAndIsCheckedOnSave)
{
    // The last argument is the company: code 4 belongs to company 2, so company 1 still starts at
    // 1.
    transacao(4, QStringLiteral("OUTRA EMPRESA"), QStringLiteral("S"), QStringLiteral("5"), QStringLiteral("S"), 2);
    TCADTRANSACAO f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        EXPECT_EQ(texto(d, QStringLiteral("dbCodigo")), QStringLiteral("1")); // another company's codes do not count
        // The new code is already in the global before anything is saved.
        EXPECT_EQ(TributacaoTransacao, QStringLiteral("1"));
        EXPECT_EQ(f.Dados().value(QStringLiteral("TIPO_OPERACAO")).toString(), QStringLiteral("5"));
        d.type(QStringLiteral("compra de fora"));
        escolher(d, "dbTipo", 0); // ENTRADA, the kind still an exit's
        d.key(Qt::Key_F5);
        // Only the type was changed, so an entry is left with kind 5, which belongs to exits, and
        // the save is refused.
        EXPECT_TRUE(Dialogs::shownTexts().last().startsWith(QStringLiteral("Atenção: Transação de Entrada")));
        escolher(d, "dbTipoOperacao", 1); // interstate entry
        // Item 0 switches the account check on: the same save now gets past the operation kind and
        // stops at the missing debit account, with the focus on it. Item 1 below switches the
        // check off again and the save passes.
        escolher(d, "dbContabilizar", 0);
        d.key(Qt::Key_F5);
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Conta Débito Não Localizada !!!"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbContaDebito"));
        escolher(d, "dbContabilizar", 1);
        d.key(Qt::Key_F5);
        ASSERT_EQ(f.Dados().State(), DataSetState::Browse) << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();
        d.key(Qt::Key_F8);
        ASSERT_NE(f.Impresso(), nullptr);
        EXPECT_TRUE(f.Impresso()->pages.at(0).text(2).startsWith(QStringLiteral("EMPRESA :[01] - LOJA TESTE")));
        EXPECT_EQ(f.Impresso()->pages.at(0).text(7), QStringLiteral("001  COMPRA DE FORA"));

        // leaving while typing: No drops the change, the form closes
        d.key(Qt::Key_F3);
        d.type(QStringLiteral("dbDescricao"), QStringLiteral(" X"));
        // The answer has to be queued before Escape is sent, because the question opens while that
        // key is being handled.
        Dialogs::script({Dialogs::No});
        d.key(Qt::Key_Escape);
        ASSERT_FALSE(Dialogs::shownTexts().isEmpty());
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Atenção: Grave as Informações antes de Sair !"));
        EXPECT_FALSE(d.isOpen());
    });
    // Read after the form is gone: E and 2 are the two choices made above, the second E is the
    // stock movement, S marks the transaction active, and the user's name closes the row.
    EXPECT_EQ(valor(QStringLiteral("SELECT TIPO || TIPO_OPERACAO || ESTOQUE_MOVIMENTO || ATIVA || USUARIO FROM TRANSACAO "
                                   "WHERE EMPRESA = 1 AND TRANSACAO = 1"))
                  .toString(),
              QStringLiteral("E2ESJoao Silva"));
}

TEST_F(TaxRegisters, TheTransactionAndCfopSearchesListTheOperationKindAsked)
{
    transacao(1, QStringLiteral("VENDA"), QStringLiteral("S"), QStringLiteral("5"));
    transacao(2, QStringLiteral("VENDA FORA"), QStringLiteral("S"), QStringLiteral("6"));
    // The fifth argument makes this transaction inactive, which separates the general search from
    // the one for exits below.
    transacao(3, QStringLiteral("VENDA FORA INATIVA"), QStringLiteral("S"), QStringLiteral("6"), QStringLiteral("N"));
    transacao(4, QStringLiteral("COMPRA FORA"), QStringLiteral("E"), QStringLiteral("2"));
    transacao(5, QStringLiteral("VENDA FORA OUTRA"), QStringLiteral("S"), QStringLiteral("6"), QStringLiteral("S"), 2);
    for (int c : {5102, 6102, 7101, 2102})
        cfop(c, QStringLiteral("CFOP %1").arg(c));

    // Transaction 3 is left out as inactive and 5 as another company's. The rest come by
    // description, COMPRA FORA before VENDA and VENDA FORA, not by code.
    EXPECT_EQ(listados(QStringLiteral("TPESQUISA_TRANSACAO")), (QStringList{"4", "1", "2"}));
    DigitoCFOP = QStringLiteral("6");
    // Digit 6 drops transaction 1, whose kind is 5. Unlike the general search, this one does list
    // the inactive transaction 3.
    EXPECT_EQ(listados(QStringLiteral("TPESQUISA_TRANSACAO_SAIDA")), (QStringList{"2", "3"}));
    // The search sets the type itself; the CFOP search reads this global together with the digit.
    EXPECT_EQ(TipoTransacao, QStringLiteral("S"));
    DigitoCFOP = QStringLiteral("2");
    EXPECT_EQ(listados(QStringLiteral("TPESQUISA_TRANSACAO_ENTRADA")), (QStringList{"4"}));
    EXPECT_EQ(TipoTransacao, QStringLiteral("E"));

    TipoTransacao = QStringLiteral("S");
    DigitoCFOP = QStringLiteral("7");
    EXPECT_EQ(listados(QStringLiteral("TPESQUISA_CFOP_TRANSACAO")), (QStringList{"7101"}));
    TipoTransacao = QStringLiteral("E");
    // The digit is still 7, yet with the type changed to E all four codes are listed instead of
    // 7101 alone.
    EXPECT_EQ(listados(QStringLiteral("TPESQUISA_CFOP_TRANSACAO")).size(), 4);
}

TEST_F(TaxRegisters, TheGroupShowsItsSetsOnTheOneHandedOverAndRefusesAnUnknownCode)
{
    grupo(7, QStringLiteral("BEBIDAS"));
    transacao(2, QStringLiteral("VENDA FORA"), QStringLiteral("S"), QStringLiteral("6"));
    aliquota(2, QStringLiteral("INTERESTADUAL"), QStringLiteral("12"));
    conjunto(2, 7, 1, QStringLiteral("SP"), QStringLiteral("PR"), 6102, 2);
    conjunto(2, 7, 2, QStringLiteral("SP"), QStringLiteral("RJ"), 6102, 2);
    conjunto(2, 7, 3, QStringLiteral("SP"), QStringLiteral("MG"), 6102, 2, 2); // another company's
    // These four globals hand a set over to the form: the group to load and the transaction and
    // states of the row to stand on.
    TributacaoGrupo = QStringLiteral("7");
    TributacaoTransacao = QStringLiteral("2");
    TributacaoUFOrigem = QStringLiteral("SP");
    TributacaoUFDestino = QStringLiteral("RJ");
    TfrmCadGrupoTributacao f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(texto(d, QStringLiteral("dbDescricao")), QStringLiteral("BEBIDAS"));
        // Three sets were stored for group 7, but the third belongs to company 2 and must not
        // appear.
        EXPECT_EQ(f.CONJUNTOS.RecordCount(), 2);
        // RJ is the second set, so the grid was moved to the one handed over and did not just stay
        // on its first row.
        EXPECT_EQ(dbvalue::toString(f.CONJUNTOS.value(QStringLiteral("UF_DESTINO"))), QStringLiteral("RJ"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbgConjuntos"));

        // Ctrl+A selects the code shown, so that 99 replaces the 7 instead of being added to it.
        d.key(QStringLiteral("dbCodigo"), Qt::Key_A, Qt::ControlModifier);
        d.type(QStringLiteral("dbCodigo"), QStringLiteral("99"));
        // The next key goes to whichever control has the focus, so the test stops here if it is
        // elsewhere.
        ASSERT_EQ(d.focusedName(), QStringLiteral("dbCodigo"));
        d.key(Qt::Key_Return);
        ASSERT_FALSE(Dialogs::shownTexts().isEmpty()) << texto(d, QStringLiteral("dbCodigo")).toStdString();
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("GRUPO INEXISTENTE !!!"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbCodigo"));
        // After an unknown code the sets of group 7 must not stay on screen. Either a closed or an
        // empty dataset will do, and IsEmpty is asked only of an open one.
        EXPECT_FALSE(f.CONJUNTOS.Active() && !f.CONJUNTOS.IsEmpty());

        // The refused code left no group loaded, so group 7 is read again before printing.
        ASSERT_TRUE(f.LerGrupo(7));
        d.key(Qt::Key_F8);
        ASSERT_NE(f.Impresso(), nullptr);
        const ReportPage &p = f.Impresso()->pages.at(0);
        EXPECT_TRUE(p.text(2).startsWith(QStringLiteral("EMPRESA :[01] - LOJA TESTE")));
        EXPECT_TRUE(p.text(2).contains(QStringLiteral("FOLHA..:1")));
        EXPECT_EQ(p.text(7), QStringLiteral("0007      BEBIDAS"));
        EXPECT_EQ(p.text(10), QStringLiteral("TRANSAÇÃO                                    ORIGEM   DESTINO"));
        // The set is printed under its transaction's name, not its number. The name is padded to
        // 49 characters, which puts the origin at column 49 and the destination at 59.
        EXPECT_EQ(p.text(12).toStdString(), (QStringLiteral("VENDA FORA").leftJustified(49) + QStringLiteral("SP        PR")).toStdString());
        EXPECT_EQ(p.text(15), QStringLiteral("TOTAL DE REGISTROS : 2"));

        d.key(Qt::Key_F2);
        // The highest group code is 7, so the next is 8.
        EXPECT_EQ(texto(d, QStringLiteral("dbCodigo")), QStringLiteral("8"));
    });
}

TEST_F(TaxRegisters, ARateTransactionOrGroupThatASetNamesIsKept)
{
    grupo(7, QStringLiteral("BEBIDAS"));
    transacao(2, QStringLiteral("VENDA FORA"), QStringLiteral("S"), QStringLiteral("6"));
    aliquota(2, QStringLiteral("INTERESTADUAL"), QStringLiteral("12"));
    conjunto(2, 7, 1, QStringLiteral("SP"), QStringLiteral("PR"), 6102, 2);
    // One row for each register: how to create its form, the text its refusal must contain, and a
    // query counting the record that has to survive.
    struct Caso {
        std::function<CadastroBase *()> criar;
        const char *aviso, *sobra;
    };
    const Caso casos[] = {
        {[] { return new TCADALIQUOTA; }, "A Aliquota está em 1", "SELECT COUNT(*) FROM ALIQUOTA WHERE ALIQUOTA = 2"},
        {[] { return new TCADTRANSACAO; }, "A Transação está em 1", "SELECT COUNT(*) FROM TRANSACAO WHERE TRANSACAO = 2"},
        {[] { return new TfrmCadGrupoTributacao; }, "O Grupo de Tributação está em 1",
         "SELECT COUNT(*) FROM GRUPO_TRIBUTACAO WHERE GRUPO = 7"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.aviso);
        // The factory returns a bare pointer, and the unique_ptr takes ownership of it at once.
        std::unique_ptr<CadastroBase> f(c.criar());
        FormDriver::run(*f, [&](FormDriver &d) {
            // The seeded group has code 7, while the rate and the transaction both have code 2.
            ASSERT_TRUE(f->Carregar(f->definicao().tabela == QLatin1String("GRUPO_TRIBUTACAO") ? 7 : 2));
            // Even with the deletion confirmed by Yes, the register must refuse it, because one
            // set still uses the record.
            Dialogs::script({Dialogs::Yes});
            d.key(Qt::Key_F4);
            ASSERT_FALSE(Dialogs::shownTexts().isEmpty());
            // The expected text has accents and is stored as UTF-8, so it must not be read as
            // Latin-1.
            EXPECT_TRUE(Dialogs::shownTexts().last().contains(QString::fromUtf8(c.aviso)))
                << Dialogs::shownTexts().last().toStdString();
        });
        EXPECT_EQ(valor(QString::fromLatin1(c.sobra)).toInt(), 1);
    }
}

TEST_F(TaxRegisters, EnterOnAnEmptyCodeListClosesOrWarnsAsEachSearchDoes)
{
    exec(QStringLiteral("DELETE FROM CSTICMS"));
    exec(QStringLiteral("DELETE FROM CSTPIS"));
    for (const char *classe : {"TPESQUISA_ST", "TPESQUISA_PIS"}) {
        SCOPED_TRACE(classe);
        // The two searches differ on purpose here: the PIS one warns and stays open, the ST one
        // closes without a word.
        const bool avisa = QLatin1String(classe) == QLatin1String("TPESQUISA_PIS");
        // A value is put in first, so that finding it empty at the end proves the search cleared
        // it.
        RetornoPesquisa = QStringLiteral("5");
        Dialogs::script({});
        std::unique_ptr<Form> f = CriarPesquisaFiscal(QString::fromLatin1(classe));
        FormDriver::run(*f, [&](FormDriver &d) {
            d.focus(QStringLiteral("dbgPesquisa"));
            d.key(Qt::Key_Return);
            EXPECT_EQ(d.isOpen(), avisa);
            // The whole list is compared, so an extra dialog fails the test as much as a missing
            // one.
            EXPECT_EQ(Dialogs::shownTexts(), avisa ? QStringList{QStringLiteral("NENHUM REGISTRO SELECIONADO !!!")} : QStringList{});
            if (d.isOpen())
                d.key(Qt::Key_Escape);
        });
        EXPECT_EQ(RetornoPesquisa, QString());
    }
}

TEST_F(TaxRegisters, TheRfbSearchListsTheSetsTableAndFindsAnyTableByNcm)
{
    // Group 2 is inserted before group 1, so the order checked below cannot come from the order of
    // insertion.
    for (const auto &[tabela, grupo_, ncm] : {std::tuple{"4.3.13", 2, "2201"}, std::tuple{"4.3.13", 1, "2203"},
                                              std::tuple{"4.3.10", 1, "22021000"}})
        exec(QStringLiteral("INSERT INTO TABELA_RFB (TABELA, GRUPO, DESCRICAO, NCM) VALUES (:T, :G, 'GRUPO', :N)"),
             {QString::fromLatin1(tabela), grupo_, QString::fromLatin1(ncm)});
    // The trailing blank must not keep the table from being found, and group 9 does not exist in
    // it.
    TabelaRFBSelecionada = QStringLiteral("4.3.13 ");
    GrupoRFBSelecionado = 9;
    TPESQUISA_TABELA_RFB f;
    FormDriver::run(f, [&](FormDriver &d) {
        ASSERT_EQ(f.PESQUISA.RecordCount(), 2);
        EXPECT_EQ(dbvalue::toInt(f.PESQUISA.value(QStringLiteral("GRUPO"))), 1);
        d.type(QStringLiteral("txtPesquisa"), QStringLiteral("2202"));
        d.key(Qt::Key_F3);
        // Only 22021000 matches 2202, and it lies in table 4.3.10: the NCM search looks beyond the
        // table selected when the form opened.
        ASSERT_EQ(f.PESQUISA.RecordCount(), 1);
        d.focus(QStringLiteral("dbgPesquisa"));
        d.key(Qt::Key_Return);
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_EQ(TabelaRFBSelecionada, QStringLiteral("4.3.10"));
    EXPECT_EQ(GrupoRFBSelecionado, 1);
    // leaving with Esc after a pick changes nothing in the set
    TPESQUISA_TABELA_RFB g;
    FormDriver::run(g, [&](FormDriver &d) { d.key(Qt::Key_Escape); });
    // The pick above had left 1 here; 0 tells the caller that nothing was chosen this time.
    EXPECT_EQ(GrupoRFBSelecionado, 0);
}

TEST_F(TaxRegisters, TheRfbSearchFromTheCatalogueShowsTheCurrentGroupsDetailsAndFindsByText)
{
    exec(QStringLiteral("INSERT INTO TABELA_RFB (TABELA, GRUPO, DESCRICAO, TEXTO, DT_INI, DT_FIM, NCM, NCM_EXCECAO, "
                        "EX_IPI, ALIQ_PIS, ALIQ_COFINS, ALIQ_PIS_R, ALIQ_COF_R) VALUES ('4.3.10', 1, 'CERVEJAS', "
                        "'CERVEJAS DE MALTE E CHOPE', '2015-05-01', '2030-12-31', '2203.00.00', '2203.00.10', '01', "
                        "2.5, 11.9, 0.1234, 0.5678)"));
    exec(QStringLiteral("INSERT INTO TABELA_RFB (TABELA, GRUPO, DESCRICAO, TEXTO) VALUES ('4.3.10', 2, 'REFRIGERANTES', "
                        "'AGUAS E REFRIGERANTES')"));
    exec(QStringLiteral("INSERT INTO TABELA_RFB (TABELA, GRUPO, DESCRICAO, TEXTO) VALUES ('4.3.13', 7, 'MALTE', "
                        "'MALTE TORRADO')"));
    TabelaRFBSelecionada = QStringLiteral("4.3.10 ");
    GrupoRFBSelecionado = 0;
    // Set inside the callback and checked at the end; otherwise a search that never opened would
    // skip all the checks and still pass.
    bool mostrou = false;
    // Registered before AbrirPesquisa is called, since the search is modal and that call returns
    // only once it has closed.
    FormDriver::onNextModal([&](FormDriver &d) {
        mostrou = true;
        auto &f = dynamic_cast<TPESQUISA_TABELA_RFB &>(d.form());
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Pesquisa"));
        // opened maximised on its screen, unlike the searches of the cap
        EXPECT_TRUE(f.isMaximized());
        EXPECT_EQ(f.frameGeometry().size(), f.screen()->availableGeometry().size());
        // Three groups are stored, but only the two of table 4.3.10 are counted.
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("SB_Panel0"))->text(), QStringLiteral("2 Registro(s) "));
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlTeclas"))->text(),
                  QStringLiteral("F2 - Pesquisa Texto  [F3] - Pesquisa NCM"));
        // Each detail control with the box that holds it and its text in Brazilian format: 2.5
        // shows as 2,50, the amount 0.1234 keeps four decimals, and 2015-05-01 becomes 01/05/2015.
        const struct {
            const char *controle, *caixa, *valor;
        } detalhes[] = {
            {"dbDataInicial", "gbValidade", "01/05/2015"}, {"dbDataFinal", "gbValidade", "31/12/2030"},
            {"dbNCM", "gbNCM", "2203.00.00"},             {"dbAliqPIS", "gbAliquota", "2,50"},
            {"dbAliqCOFINS", "gbAliquota", "11,90"},  {"dbValorPIS", "gbAliquota", "0,1234"},
            {"dbValorCOFINS", "gbAliquota", "0,5678"},  {"dbNCMExcecao", "gbNCMExcecao", "2203.00.10"},
            {"dbEXIPI", "gbEXIPI", "01"},
        };
        for (const auto &c : detalhes) {
            SCOPED_TRACE(c.controle);
            auto *e = d.find<QLineEdit>(QString::fromLatin1(c.controle));
            EXPECT_EQ(e->text(), QString::fromLatin1(c.valor));
            EXPECT_TRUE(e->isReadOnly());
            EXPECT_EQ(e->parentWidget()->objectName(), QString::fromLatin1(c.caixa));
        }
        EXPECT_EQ(d.find<QGroupBox>(QStringLiteral("gbAliquota"))->title(), QStringLiteral("Aliquota PIS/COFINS"));
        EXPECT_EQ(d.find<QPlainTextEdit>(QStringLiteral("dbTexto"))->toPlainText(),
                  QStringLiteral("CERVEJAS DE MALTE E CHOPE"));
        // the details follow the current row
        f.PESQUISA.setRecNo(2);
        EXPECT_EQ(d.find<QPlainTextEdit>(QStringLiteral("dbTexto"))->toPlainText(), QStringLiteral("AGUAS E REFRIGERANTES"));
        // The second group was stored without an NCM, so the field must be blank and not keep the
        // first group's.
        EXPECT_TRUE(d.find<QLineEdit>(QStringLiteral("dbNCM"))->text().isEmpty());

        // F2: the text of every table
        d.type(QStringLiteral("txtPesquisa"), QStringLiteral("malte"));
        d.key(Qt::Key_F2);
        // The lower-case word finds CERVEJAS DE MALTE E CHOPE in table 4.3.10 and MALTE TORRADO in
        // 4.3.13, but not the soft drinks.
        ASSERT_EQ(f.PESQUISA.RecordCount(), 2);
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("SB_Panel0"))->text(), QStringLiteral("2 Registro(s) "));
        f.PESQUISA.setRecNo(2);
        d.focus(QStringLiteral("dbgPesquisa"));
        d.key(Qt::Key_Return);
        EXPECT_FALSE(d.isOpen());
    });
    ::AbrirPesquisa(QStringLiteral("TPESQUISA_TABELA_RFB"));
    EXPECT_TRUE(mostrou);
    // The pick was the second row found, so both the table and the group differ from those the
    // search was opened with.
    EXPECT_EQ(TabelaRFBSelecionada, QStringLiteral("4.3.13"));
    EXPECT_EQ(GrupoRFBSelecionado, 7);
}

} // namespace
