// The slip setups as the supervisor keeps them: a new setup with its
// defaults and the code after the highest of every company; the search's
// pick; the renumbering of one company's codes, whose instalments, species
// and orders follow it; and the instalment lookup by bank and settlement code.
#include "tests/registers/register_fixture.h"

#include "tests/sales/orders_logic/order_seed.h"

#include "banking/banking_registration.h"
#include "banking/setup/slip_lookup_form.h"
#include "banking/setup/slip_setup_forms.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Drives the slip setup register, its search, the renumbering and the instalment lookup against
// the fixture's database. Each test writes its own rows with setup() and parcela(), works a form
// inside FormDriver::run or calls CorrigirCobranca directly, then reads the outcome back with
// linha(), a query or the globals the forms leave behind. Those globals outlive a form, so a test
// that depends on an earlier value sets it first. Company 1 is the working company; the rows of
// company 2 show where the company matters and where it does not.
class SlipSetup : public RegisterFormsTest
{
protected:
    // The base runs first so that the inserts find its fixture ready. Banks 237 and 1 are the ones
    // added here, and the first test counts on 998 not being among them.
    void SetUp() override
    {
        RegisterFormsTest::SetUp();
        RegistrarFormulariosBanco();
        for (const char *sql : {"INSERT INTO BANCO (BANCO, NOME) VALUES (237, 'BRADESCO')",
                                "INSERT INTO BANCO (BANCO, NOME) VALUES (1, 'BANCO DO BRASIL')"})
            exec(QString::fromLatin1(sql));
    }
    void setup(int empresa, int codigo, int banco, const char *conta, const char *descricao = "COBRANCA")
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("INSERT INTO BOLETO (EMPRESA, CODIGO_COBRANCA, DESCRICAO, BANCO, CONTA, TAXA_COBRANCA) "
                                "VALUES (:E, :C, :D, :B, :CONTA, 2.5)"));
        q.setParam(QStringLiteral("E"), empresa);
        q.setParam(QStringLiteral("C"), codigo);
        q.setParam(QStringLiteral("D"), QString::fromLatin1(descricao));
        q.setParam(QStringLiteral("B"), banco);
        q.setParam(QStringLiteral("CONTA"), QString::fromLatin1(conta));
        q.ExecSQL();
    }
    // a title of the company with one instalment (bill `fatura`) of that bank and setup
    void parcela(int empresa, int receber, int fatura, int banco, int cobranca)
    {
        // %1 stands twice and a single arg() fills both places, so title 50 gets the document
        // DOC50. User and hour are fixed because the lookup test reads them back from the form.
        exec(QStringLiteral("INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, ESPECIE, "
                            "PLANO_CONTAS, LANCTO_USUARIO, LANCTO_TERMINAL, LANCTO_HORA) VALUES (%1, %2, 10, 'DOC%1', "
                            "'2026-01-05', 150, 1, 1, 100, 'Ana', 'Caixa02', '10:20:30')")
                 .arg(receber)
                 .arg(empresa));
        // Each call writes instalment 2, worth 150 with 40.5 already received; the lookup test
        // expects exactly these figures on its labels.
        exec(QStringLiteral("INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, DIAS, "
                            "VALOR_RECEBIDO, BANCO, CODIGO_COBRANCA) VALUES (%1, %2, 2, 150, '2026-03-06', 60, 40.5, "
                            "%3, %4)")
                 .arg(fatura)
                 .arg(receber)
                 .arg(banco)
                 .arg(cobranca));
    }
    // Gives back a single value, so a test that wants several columns joins them with || in the
    // SQL. One NULL among them makes the whole text NULL, and the comparison then fails.
    QString linha(const QString &sql) { return scalar(sql).toString(); }
};

} // namespace

TEST_F(SlipSetup, NewSetupTakesTheCodeAfterEveryCompanysAndItsDefaults)
{
    setup(1, 1, 237, "111");
    setup(1, 2, 237, "222");
    setup(2, 7, 1, "777"); // another company's setups count too
    TCADBOLETO f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        ClientDataSet &ds = f.Dados();
        // A failing ASSERT leaves this lambda only, not the test, so the query after run() is
        // still checked.
        ASSERT_EQ(ds.State(), DataSetState::Insert);
        // The highest code in the table is company 2's 7, hence 8; counting company 1 alone would
        // give 3.
        EXPECT_EQ(ds.FieldByName(QStringLiteral("CODIGO_COBRANCA")).AsInteger(), 8);
        EXPECT_EQ(ds.FieldByName(QStringLiteral("NUMERO")).AsInteger(), 1);
        EXPECT_EQ(ds.FieldByName(QStringLiteral("CARTEIRA")).AsString(), QStringLiteral("17"));
        EXPECT_EQ(ds.FieldByName(QStringLiteral("MOEDA")).AsString().trimmed(), QStringLiteral("REAL"));
        EXPECT_EQ(ds.FieldByName(QStringLiteral("ESPECIE")).AsString(), QStringLiteral("R$"));
        // Typed in lower case on purpose: the saved row is expected in capitals.
        d.type(QStringLiteral("dbDescricao"), QStringLiteral("bradesco loja"));
        d.type(QStringLiteral("dbCodigo"), QStringLiteral("998"));
        d.key(QStringLiteral("dbCodigo"), Qt::Key_Return);
        // value(0) yields an empty text when no dialog was shown, so a missing message fails the
        // comparison instead of reading past the list.
        EXPECT_EQ(Dialogs::shownTexts().value(0), QStringLiteral("Banco sem registro !!!"));
        // The refused 998 is cleared first, so that the field holds 237 and nothing else whatever
        // the form left in it.
        d.find<QLineEdit>(QStringLiteral("dbCodigo"))->clear();
        d.type(QStringLiteral("dbCodigo"), QStringLiteral("237"));
        d.key(QStringLiteral("dbCodigo"), Qt::Key_Return);
        EXPECT_EQ(f.lblNomeBanco->text(), QStringLiteral("BRADESCO"));
        d.key(Qt::Key_F5);
        // Back in Browse means the record was posted; if it was not, the dialogs shown are printed
        // to tell why.
        EXPECT_EQ(ds.State(), DataSetState::Browse) << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
    });
    EXPECT_EQ(linha(QStringLiteral("SELECT DESCRICAO || '|' || BANCO || '|' || CARTEIRA || '|' || TRIM(MOEDA) || '|' || "
                                   "ESPECIE FROM BOLETO WHERE EMPRESA = 1 AND CODIGO_COBRANCA = 8")),
              QStringLiteral("BRADESCO LOJA|237|17|REAL|R$"));
}

TEST_F(SlipSetup, SearchPickNamesTheSetupInBothGlobalsAndLeavingKeepsTheLastPick)
{
    setup(1, 4, 237, "111", "A BRADESCO");
    setup(1, 5, 1, "222", "B BRASIL");
    // By description this row would stand between the other two, so a search that let it in would
    // change both the count and the row Next() reaches.
    setup(2, 6, 1, "333", "A OUTRA EMPRESA");
    CobrancaSelecionada = 0;
    {
        TPESQUISA_BOLETO s;
        FormDriver::run(s, [&](FormDriver &d) {
            EXPECT_EQ(s.PESQUISA.RecordCount(), 2); // the working company's setups only
            EXPECT_EQ(s.PESQUISA.FieldByName(QStringLiteral("NOME_BANCO")).AsString().trimmed(), QStringLiteral("BRADESCO"));
            // Moves from setup 4 to setup 5, so that the pick differs from the row the search
            // opens on.
            s.PESQUISA.Next();
            d.click(QStringLiteral("cmdOK"));
        });
    }
    EXPECT_EQ(RetornoPesquisa, QStringLiteral("5"));
    EXPECT_EQ(CobrancaSelecionada, 5);
    {
        TPESQUISA_BOLETO s;
        FormDriver::run(s, [&](FormDriver &d) { d.click(QStringLiteral("cmdSair")); });
    }
    // Leaving empties RetornoPesquisa but keeps the 5 of the first search in CobrancaSelecionada,
    // so only the former tells a caller whether this search picked something.
    EXPECT_TRUE(RetornoPesquisa.isEmpty());
    EXPECT_EQ(CobrancaSelecionada, 5);
}

TEST_F(SlipSetup, RenumberingTouchesTheWorkingCompanyOnlyAndTheRowsThatNameItsSetupsFollow)
{
    setup(1, 5, 237, "111");
    setup(1, 9, 1, "222");
    setup(1, 12, 237, "111"); // same bank and account: still a code of its own
    setup(2, 5, 1, "222");
    parcela(1, 50, 501, 1, 9);
    // Names code 5 in company 2. Company 1's own 5 is renumbered to 2, so an update that matched
    // on the code alone would wrongly move this bill too.
    parcela(2, 60, 601, 1, 5);
    exec(QStringLiteral("INSERT INTO ESPECIE (ESPECIE, EMPRESA, DESCRICAO, FINANCEIRO, CODIGO_COBRANCA) "
                        "VALUES (1, 1, 'BOLETO', 'S', 5)"));
    // The 3 is the number of company 1's setups; company 2's is not counted.
    EXPECT_EQ(CorrigirCobranca(dm.CONEXAO, 1), 3);
    ::Query q(&dm.CONEXAO);
    q.setSQL(QStringLiteral("SELECT EMPRESA, CODIGO_COBRANCA, BANCO, CONTA FROM BOLETO ORDER BY EMPRESA, CODIGO_COBRANCA"));
    q.Open();
    QStringList setups;
    for (const Row &r : q.rows())
        setups << QStringLiteral("%1:%2:%3:%4").arg(r[0].toString(), r[1].toString(), r[2].toString(), r[3].toString());
    // The new codes follow the bank number: 9 of bank 1 becomes 1, while 5 and 12 of bank 237
    // become 2 and 3. Company 2 keeps its 5.
    EXPECT_EQ(setups.join(QLatin1Char(' ')), QStringLiteral("1:1:1:222 1:2:237:111 1:3:237:111 2:5:1:222"));
    EXPECT_EQ(linha(QStringLiteral("SELECT CODIGO_COBRANCA FROM RECEBER_PARCELA WHERE FATURA = 501")), QStringLiteral("1"));
    EXPECT_EQ(linha(QStringLiteral("SELECT CODIGO_COBRANCA FROM RECEBER_PARCELA WHERE FATURA = 601")), QStringLiteral("5"));
    EXPECT_EQ(linha(QStringLiteral("SELECT CODIGO_COBRANCA FROM ESPECIE WHERE EMPRESA = 1 AND ESPECIE = 1")),
              QStringLiteral("2"));
}

TEST_F(SlipSetup, LookupFindsTheCompanysInstalmentByBankAndBillAndHandsItBack)
{
    semente::cadastros(dm.CONEXAO);
    parcela(1, 50, 501, 237, 1);
    parcela(2, 60, 601, 237, 1);
    // Fills in bank and code, each confirmed with Return, and runs `fim` while the form is still
    // open, so the labels can be read and the buttons pressed. Each call works on a new form.
    auto consultar = [&](const char *banco, const char *codigo, const std::function<void(FormDriver &, TCONSULTA_BOLETO &)> &fim) {
        TCONSULTA_BOLETO f;
        FormDriver::run(f, [&](FormDriver &d) {
            d.type(QStringLiteral("txtBanco"), QString::fromLatin1(banco));
            d.key(QStringLiteral("txtBanco"), Qt::Key_Return);
            d.type(QStringLiteral("txtCodigoBaixa"), QString::fromLatin1(codigo));
            d.key(QStringLiteral("txtCodigoBaixa"), Qt::Key_Return);
            fim(d, f);
        });
    };
    // Neither 501 nor 0, so the value found afterwards must have been set by the lookup.
    FaturaReceber = 7;
    consultar("237", "501", [](FormDriver &d, TCONSULTA_BOLETO &f) {
        EXPECT_EQ(f.lblNomebanco->text(), QStringLiteral("BRADESCO"));
        // The customer code is padded to five digits and both names to 35 characters; the city
        // below is padded to 15 before the state.
        EXPECT_EQ(f.lblCliente->text(), QStringLiteral("00010-") + QStringLiteral("MERCADO BOM LTDA").leftJustified(35) +
                                            QStringLiteral(" - ") + QStringLiteral("MERCADO BOM").leftJustified(35));
        EXPECT_EQ(f.lblCidade->text(), QStringLiteral("CURITIBA       /PR"));
        EXPECT_EQ(f.lblParcela->text(), QStringLiteral("2/3"));
        EXPECT_EQ(f.lblValor->text(), QStringLiteral("150,00"));
        EXPECT_EQ(f.lblValorRecebido->text(), QStringLiteral("40,50"));
        EXPECT_EQ(f.lblUsuario->text(), QStringLiteral("Ana"));
        EXPECT_EQ(f.lblHora->text(), QStringLiteral("10:20:30"));
        EXPECT_EQ(f.lblStatus->text(), QStringLiteral("CONCLUIDO"));
        d.click(QStringLiteral("cmdOK"));
    });
    EXPECT_EQ(FaturaReceber, 501);
    // under another bank, or another company's bill: not found; OK does nothing then
    for (const auto &[banco, codigo] : {std::pair{"1", "501"}, std::pair{"237", "601"}}) {
        Dialogs::script({});
        consultar(banco, codigo, [](FormDriver &d, TCONSULTA_BOLETO &f) {
            EXPECT_TRUE(Dialogs::shownTexts().contains(QStringLiteral("Registro não localizado !!!")));
            EXPECT_TRUE(f.lblCliente->text().isEmpty());
            d.click(QStringLiteral("cmdOK"));
            // With nothing found OK must leave the form open, so it takes cmdSair to end the run.
            EXPECT_TRUE(d.isOpen());
            d.click(QStringLiteral("cmdSair"));
        });
        EXPECT_EQ(FaturaReceber, 0);
    }
}

namespace {

// the supervisor's release dialog, granting or refusing
class LiberacaoDeTeste : public Form
{
public:
    explicit LiberacaoDeTeste(bool concede) : concede_(concede) { setObjectName(QStringLiteral("TfrmLiberacao")); }

protected:
    void FormShow() override
    {
        // A refusal leaves both globals as they were; a grant sets them before the base shows the
        // form.
        if (concede_) {
            LiberadoSupervisor = true;
            UsuarioSuper = QStringLiteral("S");
        }
        Form::FormShow();
    }

private:
    bool concede_;
};

} // namespace

TEST_F(SlipSetup, MenuItemOpensTheRegisterWhoseF10RenumbersOnlyAfterTheSupervisorsRelease)
{
    setup(1, 5, 237, "111");
    setup(1, 9, 1, "222");
    QString aberta;
    // Has to be set before AbrirFormulario, which does not return until the modal form is closed.
    FormDriver::onNextModal([&](FormDriver &d) {
        aberta = d.form().objectName();
        d.closeWindow();
    });
    EXPECT_TRUE(AbrirFormulario(QStringLiteral("TCADBOLETO")));
    EXPECT_EQ(aberta, QStringLiteral("TCADBOLETO"));

    // The inner select orders by bank, so bank 1's code comes first: 9,5 before the renumbering
    // and 1,2 after it.
    const auto codigos = [&] {
        return linha(QStringLiteral("SELECT LIST(CODIGO_COBRANCA, ',') FROM (SELECT CODIGO_COBRANCA FROM BOLETO "
                                    "WHERE EMPRESA = 1 ORDER BY BANCO)"));
    };
    UsuarioSuper = QStringLiteral("N");
    TCADBOLETO f;
    FormDriver::run(f, [&](FormDriver &d) {
        // The refusal has to come first: a grant sets the supervisor globals and nothing in this
        // test sets them back.
        for (bool concede : {false, true}) {
            // `concede` is captured by value because the factory runs later, when F10 asks for the
            // dialog.
            FormRegistry::registrar(QStringLiteral("TfrmLiberacao"), [concede] { return new LiberacaoDeTeste(concede); });
            Dialogs::script({Dialogs::Yes});
            FormDriver::onNextModal([](FormDriver &r) { r.closeWindow(); });
            d.key(Qt::Key_F10);
            EXPECT_EQ(codigos(), concede ? QStringLiteral("1,2") : QStringLiteral("9,5")) << concede;
        }
        EXPECT_TRUE(Dialogs::shownTexts().contains(QStringLiteral("Concluido !!!")));
    });
    FormRegistry::remover(QStringLiteral("TfrmLiberacao"));
}
