// What each small accounting register does beyond the common register
// pattern: the cost centre's search at hand in every state, the history's
// creation stamp, the standard entry's looked-up names, searches and the
// accounts its search answers, the accountant's and responsible's opening
// row, rights and save permission.
#include "accounting/accountant_forms.h"
#include "accounting/accounting_registration.h"
#include "accounting/chart_search.h"
#include "accounting/cost_centre_forms.h"
#include "accounting/standard_entry_forms.h"
#include "accounting/standard_history_forms.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/access/signed_in_user.h"
#include "core/access/user_data_module.h"
#include "core/report/report_output.h"
#include "core/ui/form_driver.h"

#include "tests/core/forms/forms_fixture.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// The fixture gives each test a database with the accounting registers registered by class name,
// and helpers that put rows straight into the tables. A test seeds its rows, sets the globals a
// form reads, such as CodigoContador, runs the form through FormDriver with keys as a user would,
// and then checks the widgets, the dataset and, after the form ends, the stored rows. The helpers
// take the company as a parameter because many checks depend on a row of company 2 while the user
// works in company 1.
class RegistersOwnTest : public FormsTest
{
protected:
    void SetUp() override
    {
        FormsTest::SetUp();
        RegistrarCadastrosContabeis();
        FormRegistry::registrar(QStringLiteral("TPESQUISA_PLANO_CONTAS"), [] { return new TPESQUISA_PLANO_CONTAS; });
        ReportOutput::setModo(ReportOutput::Modo::Suprimido);
    }
    // The global pointer to the users' module is set to null before dmu destroys the object, so it
    // never points at a dead module. The kept form instances are released before the search's
    // class is removed from the registry, and the base, which was set up first, is torn down last.
    void TearDown() override
    {
        ReportOutput::setModo(ReportOutput::Modo::Interativo);
        FormRegistry::liberarInstancias();
        FormRegistry::remover(QStringLiteral("TPESQUISA_PLANO_CONTAS"));
        DMUsuario = nullptr;
        dmu.reset();
        LimparUsuarioConectado();
        FormsTest::TearDown();
    }
    // Values are bound by position, not by name: the first of the list goes to the first parameter
    // of the text. The list must therefore follow the order of the placeholders, whatever they are
    // called.
    void sql(const QString &texto, const QVariantList &valores)
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(texto);
        for (int i = 0; i < valores.size(); ++i)
            q.setParam(i, valores[i]);
        q.ExecSQL();
    }
    // The account number is made from the code, so 10 gives "1.10" and 20 gives "1.20", and
    // different codes never share a number.
    void plano(int empresa, int codigo, const QString &descricao)
    {
        sql(QStringLiteral("INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO) "
                           "VALUES (:E, :C, :CONTA, '2026-01-02', 'S', 'D', 'S', :D)"),
            {empresa, codigo, QStringLiteral("1.%1").arg(codigo), descricao});
    }
    void historico(int empresa, int codigo, const QString &descricao)
    {
        sql(QStringLiteral("INSERT INTO HISTORICO_PADRAO (EMPRESA, CODIGO, DESCRICAO) VALUES (:E, :C, :D)"),
            {empresa, codigo, descricao});
    }
    // The accounts and the history are written as given, without looking them up here, so a test
    // can make an entry that points at another company's rows or at accounts it never created.
    void lancamento(int empresa, int codigo, const QString &descricao, int debito, int credito, int hist)
    {
        sql(QStringLiteral("INSERT INTO LANCAMENTO_PADRAO (EMPRESA, LANCAMENTO, DESCRICAO, CONTA_DEBITO, CONTA_CREDITO, HISTORICO) "
                           "VALUES (:E, :L, :D, :DEB, :CRED, :H)"),
            {empresa, codigo, descricao, debito, credito, hist});
    }
    // The municipality is fixed at 7, so a test that expects a city name must also create city 7
    // with cidade().
    void contador(int empresa, int codigo, const QString &nome)
    {
        sql(QStringLiteral("INSERT INTO CONTADOR (EMPRESA, CONTADOR, NOME, CRC, ENDERECO, BAIRRO, CEP, MUNICIPIO, DDD_FONE) "
                           "VALUES (:E, :C, :N, 'PR-1', 'RUA XV', 'CENTRO', '80.000-000', 7, 41)"),
            {empresa, codigo, nome});
    }
    void responsavel(int empresa, int codigo, const QString &nome)
    {
        sql(QStringLiteral("INSERT INTO RESPONSAVEL (EMPRESA, RESPONSAVEL, NOME, CIDADE, DDD_FONE) VALUES (:E, :R, :N, 7, 41)"),
            {empresa, codigo, nome});
    }
    // a user who may open the menu item but not alter its data
    void semDireitoDeAlterar()
    {
        exec(QStringLiteral("INSERT INTO MENU (ITEM, MENU, DESCRICAO) VALUES (7, 'MNUCONTADOR', 'CONTADOR')"));
        // Item 7 ties this row to the menu row above. ALTERAR is the only one of the four rights
        // denied, and SUPER is 'N', so a refusal can come only from the missing right to alter.
        exec(QStringLiteral("INSERT INTO USUARIO_ACESSO (USUARIO, ITEM, HABILITAR, INCLUIR, ALTERAR, DELETAR, SUPER) "
                            "VALUES (1, 7, 'S', 'S', 'N', 'S', 'N')"));
        dmu = std::make_unique<TDMUsuario>();
        DMUsuario = dmu.get();
        UsuarioSuper = QStringLiteral("N");
        DefinirUsuarioConectado(1, UsuarioAtual, QStringLiteral("N"));
        // An ASSERT in a helper leaves only the helper: the calling test goes on, with the failure
        // recorded.
        ASSERT_TRUE(AcessoMenu(QStringLiteral("MNUCONTADOR")));
    }
    // Reads what the edit shows on screen. The tests go to Dados() instead when they want the
    // value held by the dataset.
    static QString texto(FormDriver &d, const char *nome) { return d.find<QLineEdit>(QString::fromLatin1(nome))->text(); }
    // The tags used below are 2, 3 and 4 for the buttons governed by the three flags of
    // DireitosCadastro, in that order, 7 for the search, and 8 and 9 for print and exit.
    static bool habilitada(ManutencaoBase &f, int tag) { return f.acao(tag)->isEnabled(); }

    // Owns the module that the global DMUsuario points at. It stays empty in the tests that don't
    // call semDireitoDeAlterar().
    std::unique_ptr<TDMUsuario> dmu;
};

// ---------------------------------------------------------------- cost centres

TEST_F(RegistersOwnTest, CostCentreConsultStaysEnabledAndAPickReplacesTheTypedRecord)
{
    exec(QStringLiteral("INSERT INTO CENTRO_CUSTO (EMPRESA, CODIGO, DESCRICAO) VALUES (1, 4, 'VENDAS')"));
    TCADCENTRO_CUSTO f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_TRUE(habilitada(f, 7));
        d.key(Qt::Key_F2);
        ASSERT_EQ(f.Dados().State(), DataSetState::Insert);
        EXPECT_TRUE(d.find<QLineEdit>(QStringLiteral("dbCodigo"))->isReadOnly());
        EXPECT_TRUE(habilitada(f, 7));
        EXPECT_FALSE(habilitada(f, 8)); // print and exit follow the common rule
        EXPECT_FALSE(habilitada(f, 9));
        // With no field named, the text goes to the focused field, here the description, which
        // turns it into capitals: "compras" is read back below as "COMPRAS".
        d.type(QStringLiteral("compras"));
        EXPECT_TRUE(habilitada(f, 7)); // typing put the row in edit: still enabled
        // Esc in the search keeps the record being typed
        FormDriver::onNextModal([](FormDriver &s) { s.key(Qt::Key_Escape); });
        // The key opens the search modally and returns only once it has closed, so the handler
        // that drives the search has to be queued before the key is sent.
        d.key(Qt::Key_F7);
        EXPECT_EQ(f.Dados().State(), DataSetState::Insert);
        EXPECT_EQ(texto(d, "dbDescricao"), QStringLiteral("COMPRAS"));
        // a pick opens the picked cost centre
        FormDriver::onNextModal([](FormDriver &s) { s.key(Qt::Key_Return); });
        // The search has the single row 4 to offer, so Enter takes it. The form leaves Insert for
        // Browse and the typed COMPRAS is dropped without being saved.
        d.key(Qt::Key_F7);
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse);
        EXPECT_EQ(texto(d, "dbCodigo"), QStringLiteral("4"));
        EXPECT_EQ(texto(d, "dbDescricao"), QStringLiteral("VENDAS"));
        d.key(Qt::Key_F3);
        EXPECT_TRUE(habilitada(f, 7));
        // The answer to the question F6 asks must be scripted before the key, for the same reason
        // as the modal handlers.
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F6);
        EXPECT_TRUE(habilitada(f, 7));
    });
    // Only the seeded row is left: neither the insert replaced by the pick nor the cancelled edit
    // added one.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CENTRO_CUSTO")).toInt(), 1);
}

TEST_F(RegistersOwnTest, CostCentreOpensFromTheCatalogueAndNumbersTheCompanysFirstOne)
{
    // The only existing code is 9, in company 2. Numbering goes by company, so the new record of
    // company 1 must get 1 and not 10.
    exec(QStringLiteral("INSERT INTO CENTRO_CUSTO (EMPRESA, CODIGO, DESCRICAO) VALUES (2, 9, 'DE OUTRA EMPRESA')"));
    FormDriver::onNextModal([](FormDriver &d) {
        EXPECT_EQ(d.form().Caption(), QStringLiteral("MANUTENÇÃO CENTRO DE CUSTO"));
        d.key(Qt::Key_F2);
        EXPECT_EQ(texto(d, "dbCodigo"), QStringLiteral("1"));
        d.type(QStringLiteral("vendas"));
        d.key(Qt::Key_F5);
    });
    EXPECT_TRUE(AbrirFormulario(QStringLiteral("TCADCENTRO_CUSTO")));
    // The expectations inside a handler count only if the handler ran. Zero pending modals proves
    // that the form really opened and used it up.
    EXPECT_EQ(FormDriver::pendingModals(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DESCRICAO FROM CENTRO_CUSTO WHERE EMPRESA = 1 AND CODIGO = 1")).toString(),
              QStringLiteral("VENDAS"));
}

TEST_F(RegistersOwnTest, CostCentreF1InTheCodeOpensThePick)
{
    exec(QStringLiteral("INSERT INTO CENTRO_CUSTO (EMPRESA, CODIGO, DESCRICAO) VALUES (1, 4, 'VENDAS')"));
    // A second row makes the pick mean something: typing "v" has to lead to VENDAS, and Enter on
    // the wrong row would show ADMINISTRACAO.
    exec(QStringLiteral("INSERT INTO CENTRO_CUSTO (EMPRESA, CODIGO, DESCRICAO) VALUES (1, 5, 'ADMINISTRACAO')"));
    TCADCENTRO_CUSTO f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.focus(QStringLiteral("dbCodigo"));
        FormDriver::onNextModal([](FormDriver &s) {
            // The cast of a reference throws if F1 opened a form that is not a search, so the test
            // fails here instead of reading a wrong object.
            auto &p = dynamic_cast<PesquisaBase &>(s.form());
            EXPECT_EQ(p.Caption(), QStringLiteral("CENTRO DE CUSTO"));
            s.type(QStringLiteral("txtPesquisa"), QStringLiteral("v"));
            s.key(Qt::Key_Return);
        });
        d.key(Qt::Key_F1);
        EXPECT_EQ(FormDriver::pendingModals(), 0);
        EXPECT_EQ(texto(d, "dbDescricao"), QStringLiteral("VENDAS"));
    });
}

// ---------------------------------------------------------------- standard histories

TEST_F(RegistersOwnTest, HistoryIsStampedWhenCreatedAndKeepsTheStampOnAlter)
{
    TCADHistoricoPadrao f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        d.type(QStringLiteral("pagamento de fornecedor"));
        d.key(Qt::Key_F5);
        ASSERT_EQ(f.Dados().State(), DataSetState::Browse);
        // alter under another user: the creation stamp stays
        UsuarioAtual = QStringLiteral("MARIA");
        NomeTerminal = QStringLiteral("CAIXA02");
        d.key(Qt::Key_F3);
        // Typing into a named field adds to what it holds, so the stored text becomes "PAGAMENTO
        // DE FORNECEDOR REF".
        d.type(QStringLiteral("dbDescricao"), QStringLiteral(" ref"));
        d.key(Qt::Key_F5);
        ASSERT_EQ(f.Dados().State(), DataSetState::Browse);
    });
    ::Query q(&dm.CONEXAO);
    q.setSQL(QStringLiteral("SELECT EMPRESA, CODIGO, DESCRICAO, USUARIO, TERMINAL, DATA, HORA FROM HISTORICO_PADRAO"));
    q.Open();
    // One row proves that the second save updated the history instead of inserting another.
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(dbvalue::toInt(q.value(QStringLiteral("EMPRESA"))), 1);
    EXPECT_EQ(dbvalue::toInt(q.value(QStringLiteral("CODIGO"))), 1);
    EXPECT_EQ(dbvalue::toString(q.value(QStringLiteral("DESCRICAO"))), QStringLiteral("PAGAMENTO DE FORNECEDOR REF"));
    // the names of the stamp in proper case, as every stamp of the system
    EXPECT_EQ(dbvalue::toString(q.value(QStringLiteral("USUARIO"))), QStringLiteral("Joao Silva"));
    EXPECT_EQ(dbvalue::toString(q.value(QStringLiteral("TERMINAL"))), QStringLiteral("CAIXA01"));
    EXPECT_EQ(dbvalue::toDateTime(q.value(QStringLiteral("DATA"))).date(), QDate::currentDate());
    // The exact second of the save can't be known here, so only the shape hh:mm:ss is checked.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"))
                    .match(dbvalue::toString(q.value(QStringLiteral("HORA"))))
                    .hasMatch())
        << dbvalue::toString(q.value(QStringLiteral("HORA"))).toStdString();
}

// ---------------------------------------------------------------- standard entries

TEST_F(RegistersOwnTest, StandardEntryShowsTheNamesAndItsF1FieldsTakeThePick)
{
    plano(1, 10, QStringLiteral("CAIXA GERAL"));
    plano(1, 20, QStringLiteral("FORNECEDORES"));
    plano(2, 30, QStringLiteral("DE OUTRA EMPRESA"));
    historico(1, 1, QStringLiteral("PAGAMENTO"));
    historico(2, 2, QStringLiteral("DE OUTRA EMPRESA"));
    // Debit account 20 is of company 1, while credit account 30 and history 2 exist only in
    // company 2. One entry thus covers both a name that is found and names that must stay empty.
    lancamento(1, 1, QStringLiteral("PAGAR FORNECEDOR"), 20, 30, 2);
    TCADLancamentoPadrao f;
    FormDriver::run(f, [&](FormDriver &d) {
        // Reads the looked-up names from the dataset, so the checks see a name change as soon as
        // its code changes, before any save.
        auto nome = [&](const char *campo) { return f.Dados().FieldByName(QString::fromLatin1(campo)).AsString(); };
        FormDriver::onNextModal([](FormDriver &s) { s.key(Qt::Key_Return); });
        d.key(Qt::Key_F7);
        ASSERT_EQ(texto(d, "dbDescricao"), QStringLiteral("PAGAR FORNECEDOR"));
        // another company's account and history give no name
        EXPECT_EQ(nome("NOME_DEBITO"), QStringLiteral("FORNECEDORES"));
        EXPECT_EQ(nome("NOME_CREDITO"), QString());
        EXPECT_EQ(nome("NOME_HISTORICO"), QString());
        EXPECT_NE(d.widget(QStringLiteral("lblNOME_DEBITO")), nullptr);

        d.key(Qt::Key_F3);
        d.focus(QStringLiteral("dbContaCredito"));
        FormDriver::onNextModal([](FormDriver &s) {
            s.type(QStringLiteral("txtPesquisa"), QStringLiteral("caixa"));
            s.key(Qt::Key_Return);
        });
        d.key(Qt::Key_F1);
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("CONTA_CREDITO")).AsInteger(), 10);
        EXPECT_EQ(nome("NOME_CREDITO"), QStringLiteral("CAIXA GERAL"));
        // Esc in the chart search empties the account
        d.focus(QStringLiteral("dbContaDebito"));
        // Esc means something else here than in the cost centre's own search, where it left the
        // typed record alone. The debit account is now null and has to be picked again further
        // down before the entry is saved.
        FormDriver::onNextModal([](FormDriver &s) { s.key(Qt::Key_Escape); });
        d.key(Qt::Key_F1);
        EXPECT_TRUE(f.Dados().FieldByName(QStringLiteral("CONTA_DEBITO")).IsNull());
        EXPECT_EQ(nome("NOME_DEBITO"), QString());
        // the history search, limited to the working company
        d.focus(QStringLiteral("dbHistorico"));
        FormDriver::onNextModal([](FormDriver &s) {
            auto &p = dynamic_cast<PesquisaBase &>(s.form());
            // Two histories exist, but number 2 belongs to company 2, so only one may be listed.
            EXPECT_EQ(p.PESQUISA.RecordCount(), 1);
            s.key(Qt::Key_Return);
        });
        d.key(Qt::Key_F1);
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("HISTORICO")).AsInteger(), 1);
        EXPECT_EQ(nome("NOME_HISTORICO"), QStringLiteral("PAGAMENTO"));
        d.focus(QStringLiteral("dbContaDebito"));
        FormDriver::onNextModal([](FormDriver &s) {
            s.type(QStringLiteral("txtPesquisa"), QStringLiteral("forn"));
            s.key(Qt::Key_Return);
        });
        d.key(Qt::Key_F1);
        d.key(Qt::Key_F5);
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse) << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();
    });
    // In SQL, joining with a null gives null, so this single comparison also proves that none of
    // the three codes was left empty: debit 20 picked again, credit 10 in place of 30, history 1
    // in place of 2.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CONTA_DEBITO || '/' || CONTA_CREDITO || '/' || HISTORICO FROM LANCAMENTO_PADRAO "
                                    "WHERE EMPRESA = 1 AND LANCAMENTO = 1"))
                  .toString(),
              QStringLiteral("20/10/1"));
}

TEST_F(RegistersOwnTest, StandardEntryButtonsOpenTheHistoryAndEntryRegisters)
{
    TCADLancamentoPadrao f;
    FormDriver::run(f, [&](FormDriver &d) {
        FormDriver::onNextModal([](FormDriver &s) { EXPECT_EQ(s.form().objectName(), QStringLiteral("TCADHistoricoPadrao")); });
        d.key(Qt::Key_H, Qt::ControlModifier); // the button's key
        // The name check sits in the handler, so without this line a key that opened nothing would
        // pass unnoticed.
        EXPECT_EQ(FormDriver::pendingModals(), 0);
    });
    TPESQUISA_LANCAMENTO p;
    FormDriver::run(p, [&](FormDriver &d) {
        FormDriver::onNextModal([](FormDriver &s) { EXPECT_EQ(s.form().objectName(), QStringLiteral("TCADLancamentoPadrao")); });
        // In a search F2 opens the register behind it, while in a register it starts a new record.
        // The search is still open afterwards, hence the Esc below.
        d.key(Qt::Key_F2); // "Cadastrar"
        EXPECT_EQ(FormDriver::pendingModals(), 0);
        d.key(Qt::Key_Escape);
    });
}

TEST_F(RegistersOwnTest, StandardEntrySearchAnswersTheTwoAccounts)
{
    lancamento(1, 1, QStringLiteral("PAGAR FORNECEDOR"), 20, 10, 1);
    lancamento(1, 2, QStringLiteral("RECEBER CLIENTE"), 10, 30, 1);
    lancamento(2, 3, QStringLiteral("DE OUTRA EMPRESA"), 40, 50, 1);
    // Each case is a way to leave the search, with the code and accounts it must answer. The
    // credit account comes first here, the reverse of lancamento(): entry 2, made with debit 10
    // and credit 30, is expected as 30, 10.
    struct Caso {
        const char *nome;
        std::function<void(FormDriver &)> passos;
        const char *retorno;
        int credora, devedora;
    };
    const std::vector<Caso> casos = {
        {"Enter", [](FormDriver &s) { s.type(QStringLiteral("txtPesquisa"), QStringLiteral("rec")); s.key(Qt::Key_Return); },
         "2", 30, 10},
        {"double click",
         [](FormDriver &s) {
             auto &p = dynamic_cast<PesquisaBase &>(s.form());
             // The signal is emitted directly for the first row, which must be entry 1: debit 20
             // and credit 10, so 10, 20 in the order of the case.
             emit p.dbgPesquisa->doubleClicked(p.dbgPesquisa->model()->index(0, 0));
         },
         "1", 10, 20},
        {"Esc", [](FormDriver &s) { s.key(Qt::Key_Escape); }, "", 0, 0},
        {"Enter on an empty list",
         [](FormDriver &s) {
             s.type(QStringLiteral("txtPesquisa"), QStringLiteral("x"));
             // F5 runs the search for "x", which no description begins with, so the list is empty.
             // Enter then only shows the message and keeps the search open, and the step has to
             // close the window itself.
             s.key(Qt::Key_F5);
             s.key(Qt::Key_Return);
             EXPECT_TRUE(s.isOpen());
             EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("NENHUM REGISTRO SELECIONADO !!!"));
             s.closeWindow();
         },
         "", 0, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // what a previous pick left is cleared when the search opens
        ContaCredora = 99;
        ContaDevedora = 98;
        RetornoPesquisa = QStringLiteral("77");
        TPESQUISA_LANCAMENTO p;
        FormDriver::run(p, [&](FormDriver &s) {
            // The globals held 99 and 98 just before, so zero here can come only from the search
            // clearing them. This is what keeps Esc from answering with the accounts of an earlier
            // pick.
            EXPECT_EQ(ContaCredora, 0);
            EXPECT_EQ(ContaDevedora, 0);
            EXPECT_EQ(p.PESQUISA.RecordCount(), 2);
            c.passos(s);
        });
        // The answer is read after the search has ended, since the globals are how it hands its
        // result to the caller. An empty text stands for no pick.
        EXPECT_EQ(RetornoPesquisa, QString::fromLatin1(c.retorno));
        EXPECT_EQ(ContaCredora, c.credora);
        EXPECT_EQ(ContaDevedora, c.devedora);
    }
}

// ---------------------------------------------------------------- accountant and responsible

TEST_F(RegistersOwnTest, AccountantOpensOnTheCompanysAccountant)
{
    cidade(7, QStringLiteral("CURITIBA"));
    contador(1, 1, QStringLiteral("ANA CONTADORA"));
    contador(2, 2, QStringLiteral("PEDRO CONTADOR"));
    struct Caso {
        int codigo;
        const char *nome; // empty: opens empty
    };
    // Accountant 2 belongs to company 2 and still opens while the user works in company 1: the
    // code alone decides the row. Code 0 stands for no accountant.
    for (const Caso &c : {Caso{2, "PEDRO CONTADOR"}, Caso{0, ""}}) {
        SCOPED_TRACE(c.codigo);
        // The code must be set before the form is created and run, because the form takes its
        // opening row from this global.
        CodigoContador = c.codigo;
        TCADCONTADOR f;
        FormDriver::run(f, [&](FormDriver &d) {
            EXPECT_EQ(texto(d, "dbNome"), QString::fromLatin1(c.nome));
            if (!c.codigo) {
                EXPECT_TRUE(f.Dados().IsEmpty());
                // Leaves only the lambda, so the loop and the form's closing go on as usual.
                return;
            }
            EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("NOME_CIDADE")).AsString(), QStringLiteral("CURITIBA"));
            EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("UF_CIDADE")).AsString(), QStringLiteral("PR"));
            // Enter in the code opens the typed accountant, of any company
            d.find<QLineEdit>(QStringLiteral("dbCodigo"))->clear();
            // Without the clear above, the typed 1 would be added to the code already shown,
            // giving 21 instead of 1.
            d.type(QStringLiteral("dbCodigo"), QStringLiteral("1"));
            d.key(Qt::Key_Return);
            EXPECT_EQ(texto(d, "dbNome"), QStringLiteral("ANA CONTADORA"));
            EXPECT_EQ(f.Dados().State(), DataSetState::Browse);
        });
    }
}

TEST_F(RegistersOwnTest, AccountantNewDefaultsAndSaveNeedsTheRightToAlter)
{
    cidade(7, QStringLiteral("CURITIBA"));
    contador(1, 5, QStringLiteral("ANA CONTADORA"));
    semDireitoDeAlterar();
    // the buttons follow the record's state only: the rights row is not asked
    setFonteDireitos([] { return DireitosCadastro{false, false, false}; });
    CodigoContador = 5;
    TCADCONTADOR f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_TRUE(habilitada(f, 2));
        EXPECT_TRUE(habilitada(f, 3));
        EXPECT_TRUE(habilitada(f, 4));
        d.key(Qt::Key_F2);
        ASSERT_EQ(f.Dados().State(), DataSetState::Insert);
        // The seeded accountant has code 5, so the next is 6.
        EXPECT_EQ(texto(d, "dbCodigo"), QStringLiteral("6")); // the generator follows the highest code
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbNome"));
        EXPECT_EQ(texto(d, "dbOrgao"), QStringLiteral("SSP"));
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("DATA_EXPEDICAO")).AsDate(), QDate::currentDate());
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("EMPRESA")).AsInteger(), 1);
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F6);

        d.key(Qt::Key_F3);
        d.type(QStringLiteral("dbNome"), QStringLiteral(" SILVA"));
        // An empty script starts a fresh list of shown texts, so the comparison below sees only
        // what F5 shows and not the earlier question of F6.
        Dialogs::script({});
        d.key(Qt::Key_F5);
        // A refused save leaves the record in edit with the typed text, so it still has to be
        // cancelled with F6 and a Yes.
        EXPECT_EQ(f.Dados().State(), DataSetState::Edit);
        EXPECT_EQ(Dialogs::shownTexts(),
                  QStringList{QStringLiteral("Atenção:JOAO SILVA, Você não tem permissão para alteração de dados nesse módulo !")});
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F6);
    });
    // The " SILVA" typed before the refused save must not have reached the table.
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOME FROM CONTADOR WHERE CONTADOR = 5")).toString(), QStringLiteral("ANA CONTADORA"));
}

TEST_F(RegistersOwnTest, ResponsibleOpensOnItsRowFollowsTheRightsAndSavesWithoutTheAlterCheck)
{
    cidade(7, QStringLiteral("CURITIBA"));
    responsavel(2, 3, QStringLiteral("MARIA RESPONSAVEL"));
    semDireitoDeAlterar();
    // Only the middle flag is on, so of the three buttons just number 3 is enabled. The
    // accountant's form above ignored the same kind of source.
    setFonteDireitos([] { return DireitosCadastro{false, true, false}; });
    CodigoResponsavel = 3;
    TCADResponsavel f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(texto(d, "dbNome"), QStringLiteral("MARIA RESPONSAVEL"));
        EXPECT_FALSE(habilitada(f, 2));
        EXPECT_TRUE(habilitada(f, 3));
        EXPECT_FALSE(habilitada(f, 4));
        d.key(Qt::Key_F3);
        d.type(QStringLiteral("dbCargo"), QStringLiteral("diretora"));
        Dialogs::script({});
        d.key(Qt::Key_F5);
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse) << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();
        // The user lacks the right to alter, as in the accountant's test, yet no message appears
        // and the save goes through: this register doesn't make that check.
        EXPECT_TRUE(Dialogs::shownTexts().isEmpty());
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT CARGO FROM RESPONSAVEL WHERE RESPONSAVEL = 3")).toString(), QStringLiteral("DIRETORA"));

    // New takes the generator raised to the highest code in use
    setFonteDireitos(nullptr);
    // A second form is needed with the rights source removed, since the first had its New button
    // disabled and F2 could not be tried there.
    TCADResponsavel g;
    FormDriver::run(g, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        // The highest code is 3, in company 2, and the new row of company 1 gets 4. Codes here run
        // across companies, unlike those of the cost centres.
        EXPECT_EQ(texto(d, "dbCodigo"), QStringLiteral("4"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbNome"));
        EXPECT_EQ(g.Dados().FieldByName(QStringLiteral("EMPRESA")).AsInteger(), 1);
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F6);
    });
}

} // namespace
