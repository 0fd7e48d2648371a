// The customer register beyond the common register pattern: a new customer
// saved with its defaults, its account and its web password hashed, then
// copied into a supplier with the supplier's account; the document checks of
// the save; a refused save that writes nothing (row, supply list, account);
// codes of two workstations that never meet; the simplified register.
#include "tests/registers/register_fixture.h"

#include "customers/customer_accounts.h"
#include "customers/customer_register.h"
#include "customers/simple_customer.h"

#include "core/config/password_hash.h"
#include "core/kernel/area_data_calc.h"
#include "core/kernel/area_data_modules.h"
#include "core/kernel/calc_fields.h"
#include "core/korvat/korvat.h"
#include "core/utils/state_registration.h"

namespace {

// Has to be a registration that ValidarIE accepts for PR, the state of city 7 written by SetUp.
// The tests type it where the save must pass without a notice, so a new value here must pass that
// check too.
const QString IEValida = QStringLiteral("1234567850"); // Paraná

// Fixture with company 1 in city 7 and the two group accounts under which customers and suppliers
// get their own. The company row decides much of what the tests expect: its CONTA_ANALITICA flags,
// its groups, its DDD and its PLANO_RECEBER come back in the saved rows, so a change to it moves
// the expected strings below.
class CustomerRegister : public RegisterFormsTest
{
protected:
    void SetUp() override
    {
        RegisterFormsTest::SetUp();
        InstalarCalculosPrincipais();
        CriarModulosDeArea();
        InstalarCalculosDeArea();
        exec(QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (7, 'CURITIBA', 'PR', 1)"));
        exec(QStringLiteral("UPDATE OR INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, "
                            "CNPJ, ENDERECO, BAIRRO, CEP, NATUREZA_JURIDICA, CONTA_ANALITICA_CLIENTE, GRUPO_CLIENTE, "
                            "CONTA_ANALITICA_FORNECEDOR, GRUPO_FORNECEDOR, DDD_FONE, PLANO_RECEBER) VALUES (1, 0, 0, 0, 7, "
                            "'LOJA TESTE', 'LOJA TESTE LTDA', '11.222.333/0001-81', 'RUA A', 'CENTRO', '80.000-000', 0, "
                            "'S', '1.1.2.01', 'S', '2.1.01', 41, 30) MATCHING (EMPRESA)"));
        conta(30, QStringLiteral("1.1.2.01"));
        conta(40, QStringLiteral("2.1.01"));
    }
    void TearDown() override
    {
        // The area modules are released while the base fixture is still up, the reverse of the
        // order in SetUp.
        LiberarModulosDeArea();
        RegisterFormsTest::TearDown();
    }
    // Writes an account without GERENCIAL, which stays null. The accounts made by a save carry the
    // customer's code there, and the refused save counts on this difference to tell the two kinds
    // apart.
    void conta(int codigo, const QString &conta)
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, "
                                "DESCRICAO) VALUES (1, :C, :CONTA, '2026-01-02', 'S', 'D', 'S', 'GRUPO')"));
        // Parameters are numbered from 0 in the order they appear in the statement: :C, then
        // :CONTA.
        q.setParam(0, codigo);
        q.setParam(1, conta);
        q.ExecSQL();
    }
    // Replaces what a control holds: type() alone adds to the text already there, and a new record
    // starts with placeholder documents. With an empty t the control is left blank, which is how
    // the missing CPF is produced.
    static void retipar(FormDriver &d, const QString &controle, const QString &t)
    {
        d.focus(controle);
        d.key(Qt::Key_A, Qt::ControlModifier);
        d.key(Qt::Key_Backspace);
        d.type(t);
    }
    // a new customer of the person type typed, with its document
    static void digitar(FormDriver &d, TCADCliente &f, const QString &pessoa, const QString &razao,
                        const QString &documento, const QString &ie = {})
    {
        d.key(Qt::Key_F2);
        // The person type goes straight into the dataset and before the document, since it decides
        // which of the two document controls is typed into below.
        f.Dados().FieldByName(QStringLiteral("PESSOA")).setAsString(pessoa);
        d.type(QStringLiteral("dbRazao"), razao);
        d.type(QStringLiteral("dbEndereco"), QStringLiteral("RUA DAS FLORES"));
        d.type(QStringLiteral("dbNumero"), QStringLiteral("123"));
        d.type(QStringLiteral("dbBairro"), QStringLiteral("CENTRO"));
        const bool fisica = pessoa == QLatin1String("F");
        retipar(d, fisica ? QStringLiteral("dbCPF") : QStringLiteral("dbCNPJ"), documento);
        // With no registration given the control is not touched at all, so the record keeps
        // whatever the new customer started with.
        if (!ie.isEmpty())
            d.type(QStringLiteral("dbInscricao"), ie);
    }
    // Joins the notices shown so far for a failure message, so that a save that did not reach
    // Browse says which notice stopped it.
    QString vistos() const { return Dialogs::shownTexts().join(QStringLiteral("|")); }
};

// One customer goes through the form from defaults to supplier copy; the SQL after run() then
// reads the tables themselves, so it proves what was stored and not just what the dataset showed.
TEST_F(CustomerRegister, NewCustomerSavedWithDefaultsAccountHashedPasswordAndSupplierCopy)
{
    // Checked up front so that a registration the validator no longer accepts fails here, and not
    // as an unexplained notice during the save.
    ASSERT_TRUE(ValidarIE(IEValida, QStringLiteral("PR")));
    TCADCliente f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        ClientDataSet &ds = f.Dados();
        EXPECT_EQ(ds.FieldByName(QStringLiteral("PESSOA")).AsString(), QStringLiteral("F"));
        EXPECT_EQ(ds.FieldByName(QStringLiteral("CPF")).AsString(), QStringLiteral("00.000.00-00"));
        EXPECT_EQ(ds.FieldByName(QStringLiteral("CNPJ")).AsString(), QStringLiteral("00.000.000/0000-00"));
        EXPECT_EQ(ds.FieldByName(QStringLiteral("CEP")).AsString(), QStringLiteral("00.000-000"));
        // Trimmed so that blanks padding the flag do not count as a difference.
        EXPECT_EQ(ds.FieldByName(QStringLiteral("ATIVO")).AsString().trimmed(), QStringLiteral("S"));
        EXPECT_EQ(ds.FieldByName(QStringLiteral("BLOQUEADO")).AsString().trimmed(), QStringLiteral("N"));
        EXPECT_EQ(ds.FieldByName(QStringLiteral("DIAS_LIMITE_COMPRA")).AsInteger(), 90);
        EXPECT_EQ(ds.FieldByName(QStringLiteral("VISITA_DATA_PROXIMA")).Value().toDate(),
                  QDate::currentDate().addDays(90));
        EXPECT_EQ(ds.FieldByName(QStringLiteral("CIDADE")).AsInteger(), 7);
        // Answers are queued before the key, because the question comes up while the key is being
        // handled. Yes drops this first record, and digitar starts a fresh one with F2.
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F6);
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Deseja Cancelar ?"));

        // Typed as bare digits; the stored form checked at the end has the punctuation,
        // 11.222.333/0001-81.
        digitar(d, f, QStringLiteral("J"), QStringLiteral("ACME LTDA"), QStringLiteral("11222333000181"), IEValida);
        // the trade name followed the name
        EXPECT_EQ(ds.FieldByName(QStringLiteral("FANTASIA")).AsString(), QStringLiteral("ACME LTDA"));
        // Differs from the company's DDD of 41, so the 69 expected in the supplier row can only
        // have come from the customer.
        ds.FieldByName(QStringLiteral("DDD")).setAsInteger(69);
        d.type(QStringLiteral("txtSenhaWeb"), QStringLiteral("abc123"));
        // An empty script also clears the record of notices shown. Without it the cancel question
        // above would still be listed and the isEmpty check after the save would fail.
        Dialogs::script({});
        d.key(Qt::Key_F5);
        // A failed ASSERT inside the lambda leaves the lambda alone: the checks after run() still
        // execute and may report more failures that follow from this one.
        ASSERT_EQ(ds.State(), DataSetState::Browse) << vistos().toStdString();
        EXPECT_TRUE(Dialogs::shownTexts().isEmpty()) << vistos().toStdString();

        // Enter on the code while altering asks before the edit goes
        const QString codigo = ds.FieldByName(QStringLiteral("CLIENTE")).AsString();
        d.key(Qt::Key_F3);
        ASSERT_EQ(ds.State(), DataSetState::Edit);
        ds.FieldByName(QStringLiteral("FANTASIA")).setAsString(QStringLiteral("OUTRO NOME"));
        // The refusal has to come first, as it keeps the edit alive for the second round. No
        // leaves the state at Edit with OUTRO NOME; Yes then goes back to Browse and to the stored
        // ACME LTDA.
        for (const bool descarta : {false, true}) {
            // The customer's own code is typed again, so after Yes the same record is read back
            // and its FANTASIA shows whether the edit was dropped.
            retipar(d, QStringLiteral("dbCliente"), codigo);
            Dialogs::script({descarta ? Dialogs::Yes : Dialogs::No});
            d.key(Qt::Key_Return);
            EXPECT_TRUE(Dialogs::shownTexts().last().startsWith(
                QStringLiteral("Atenção: As alterações deste registro ainda não foram gravadas")))
                << vistos().toStdString();
            EXPECT_EQ(ds.State(), descarta ? DataSetState::Browse : DataSetState::Edit);
            EXPECT_EQ(ds.FieldByName(QStringLiteral("FANTASIA")).AsString(),
                      descarta ? QStringLiteral("ACME LTDA") : QStringLiteral("OUTRO NOME"));
        }
        Dialogs::script({});

        // the copy into the supplier table, with the supplier's own account
        Dialogs::script({Dialogs::Yes});
        d.click(QStringLiteral("cmdReplicar"));
        // The confirmation answered with Yes is recorded too, so the result is looked for in the
        // last text. The code is 1 because the supplier table was empty.
        EXPECT_TRUE(Dialogs::shownTexts().last().startsWith(QStringLiteral("Fornecedor Código :1\nACME LTDA")))
            << vistos().toStdString();
        // The copy also leaves the new supplier's code in this global.
        EXPECT_EQ(FornecedorSelecionado, 1);
        // the same document again: named, not copied
        Dialogs::script({});
        d.click(QStringLiteral("cmdReplicar"));
        EXPECT_EQ(Dialogs::shownTexts(),
                  QStringList{QStringLiteral("CPF/CNPJ do Cliente Já existe no Cadastro de fornecedores!!!\nCódigo :1")});
        // "Próximo" past the highest code, and a code no customer has
        d.click(QStringLiteral("cmdProximo"));
        EXPECT_TRUE(f.Dados().IsEmpty());
        retipar(d, QStringLiteral("dbCliente"), QStringLiteral("99"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Atenção: Código Não Encontrado No Sistema !!!"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbCliente"));
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT C.CNPJ || '|' || C.INSCRICAO || '|' || C.FANTASIA || '|' || TRIM(P.CONTA) || "
                                    "'|' || P.NIVEL || '|' || P.GERENCIAL FROM CLIENTE C JOIN PLANO_CONTAS P ON "
                                    "P.EMPRESA = 1 AND P.CODIGO = C.PLANO_CONTAS")).toString(),
              QStringLiteral("11.222.333/0001-81|1234567850|ACME LTDA|1.1.2.01.00001|5|") +
                  scalar(QStringLiteral("SELECT CLIENTE FROM CLIENTE")).toString());
    const QString senha = scalar(QStringLiteral("SELECT SENHA_WEB FROM CLIENTE")).toString();
    EXPECT_TRUE(passwords::isHash(senha)) << senha.toStdString();
    // The password was typed as abc123 and verifies as ABC123, so letter case is settled before
    // the comparison with the hash.
    EXPECT_TRUE(passwords::verify(QStringLiteral("ABC123"), senha));
    // The supplier's account comes from the company's supplier group, 2.1.01 plus .00001, and not
    // from the customer's account.
    EXPECT_EQ(scalar(QStringLiteral("SELECT F.DDD || '|' || F.NUMERO || '|' || F.CNPJ || '|' || TRIM(P.CONTA) FROM "
                                    "FORNECEDOR F JOIN PLANO_CONTAS P ON P.EMPRESA = 1 AND P.CODIGO = F.PLANO_CONTAS"))
                  .toString(),
              QStringLiteral("69|123|11.222.333/0001-81|2.1.01.00001"));
    // Still one row after two clicks on the copy button.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM FORNECEDOR")).toInt(), 1);
}

// Runs the cases one after another through the same open form, so each has to leave it ready for
// the next F2.
TEST_F(CustomerRegister, SaveChecksTheDocumentOfThePersonType)
{
    // The twelve characters get their two check digits from the routine, giving 12ABC34501DE35. As
    // it is built at run time, it cannot sit in the table of char pointers.
    const QString alfanumerico = QStringLiteral("12ABC34501DE") + DigitosVerificadoresCNPJ(u"12ABC34501DE");
    // An empty aviso means that no notice may appear. aviso and grava are independent: the last
    // case shows a notice about the registration and is saved all the same.
    struct Caso {
        const char *pessoa, *documento, *ie, *aviso;
        bool grava;
    } casos[] = {
        {"F", "12345678900", "", "Atenção: CPF Inválido !!!", false},
        {"F", "", "", "Atenção: Informe o CPF !!!", false},
        {"J", "11222333000182", "", "Atenção: CNPJ Inválido !!!", false},
        {"F", "52998224725", "", "", true},
        {"J", "", "", "", true}, // the alphanumeric CNPJ, below
        {"J", "11222333000181", "123", "Atenção: Inscriçao Estadual Inválida !!!", true},
    };
    int n = 0;
    TCADCliente f;
    FormDriver::run(f, [&](FormDriver &d) {
        for (const Caso &c : casos) {
            // The conditional covers the whole || expression. An empty document stays empty for F,
            // which gives the "Informe o CPF" case, and for J it stands for the alphanumeric CNPJ.
            const QString doc = *c.documento || *c.pessoa == 'F' ? QString::fromLatin1(c.documento) : alfanumerico;
            // Numbered names, CLIENTE 1 to CLIENTE 6, let the count below look at this case's row
            // alone.
            const QString razao = QStringLiteral("CLIENTE %1").arg(++n);
            // Cleared before the typing and not just before F5, so a notice raised while the
            // fields are filled counts against the case as well.
            Dialogs::script({});
            digitar(d, f, QString::fromLatin1(c.pessoa), razao, doc, QString::fromLatin1(c.ie));
            d.key(Qt::Key_F5);
            // The notices hold accented letters and need fromUtf8; the other columns are plain
            // ASCII, for which fromLatin1 is enough.
            const QStringList esperado = *c.aviso ? QStringList{QString::fromUtf8(c.aviso)} : QStringList{};
            EXPECT_EQ(Dialogs::shownTexts(), esperado) << razao.toStdString();
            EXPECT_EQ(f.Dados().State(), c.grava ? DataSetState::Browse : DataSetState::Insert) << razao.toStdString();
            EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CLIENTE WHERE RAZAO = '%1'").arg(razao)).toInt(),
                      c.grava ? 1 : 0)
                << razao.toStdString();
            // A refused record is still being inserted, so it is cancelled with F6 and a Yes
            // before the next case presses F2.
            if (!c.grava) {
                Dialogs::script({Dialogs::Yes});
                d.key(Qt::Key_F6);
            }
        }
    });
    // The row is found by its punctuated form with the letters kept; the check digits are left to
    // the wildcard.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CLIENTE WHERE CNPJ LIKE '12.ABC.345/01DE-%'")).toInt(), 1);
}

TEST_F(CustomerRegister, GroupAccountWhenTheCompanyMakesNoAnalyticAccounts)
{
    // Only the customer flag changes; GRUPO_CLIENTE stays filled, so the save still has a group
    // account to fall back on.
    exec(QStringLiteral("UPDATE EMPRESA SET CONTA_ANALITICA_CLIENTE = 'N'"));
    TCADCliente f;
    FormDriver::run(f, [&](FormDriver &d) {
        digitar(d, f, QStringLiteral("F"), QStringLiteral("JOSE"), QStringLiteral("52998224725"));
        Dialogs::script({});
        d.key(Qt::Key_F5);
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse);
        // The notice informs without blocking: the state is already Browse when it is checked.
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{ContasCliente::AvisoSemContaAnalitica});
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT PLANO_CONTAS FROM CLIENTE")).toInt(), 30);
    // Just the two accounts from SetUp, so the save added none.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PLANO_CONTAS")).toInt(), 2);
}

TEST_F(CustomerRegister, ARefusedSaveWritesNeitherCustomerSupplyListNorAccount)
{
    // Written past the form, with neither CPF nor PLANO_CONTAS. The missing CPF matters below,
    // where the save would ask for it.
    exec(QStringLiteral("INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP) "
                        "VALUES (1, 1, 'F', 'JOSE', 'JOSE', 7, 'RUA', 'CENTRO', '80.000-000')"));
    exec(QStringLiteral("INSERT INTO CLIENTE_FORNECIMENTO (EMPRESA, CLIENTE, FORNECEDOR, PRODUTO, QTD) VALUES (1, 1, 2, 3, 5)"));
    // The constraint lets the form's own checks pass and has the database refuse the write, so
    // what is exercised is the undoing of a save already under way. The existing JOSE satisfies
    // it.
    dm.CONEXAO.ExecuteDirect(QStringLiteral("ALTER TABLE CLIENTE ADD CONSTRAINT CK_TESTE_RECUSA CHECK (RAZAO <> 'RECUSADO')"));
    // The table has just been altered, so what the connection remembers about it is dropped before
    // the form uses it.
    dm.CONEXAO.clearMetadataCache();
    // Set before the form runs, which then opens on customer 1 with its supply list, without a
    // search.
    ClienteSelecionado = 1;
    TCADCliente f;
    FormDriver::run(f, [&](FormDriver &d) {
        // The supply list belongs to the shared data module and not to the form, so the test edits
        // it there.
        ClientDataSet &lista = DMFaturamento->FORNECIMENTO;
        ASSERT_EQ(lista.RecordCount(), 1);
        // a customer altered with its supply list, refused by the database
        d.key(Qt::Key_F3);
        lista.Edit();
        lista.FieldByName(QStringLiteral("QTD")).setAsInteger(9);
        // Post keeps the 9 in the client dataset. The table still holds 5 until a save succeeds,
        // as the query after the refusal shows.
        lista.Post();
        // Without a CPF the form's own check would stop the save before it reached the constraint.
        f.Dados().FieldByName(QStringLiteral("CPF")).setAsString(QStringLiteral("529.982.247-25"));
        retipar(d, QStringLiteral("dbRazao"), QStringLiteral("RECUSADO"));
        Dialogs::script({});
        d.key(Qt::Key_F5);
        // Exactly one dialog, of the Error kind: the failure is reported once and no success
        // notice follows it.
        ASSERT_EQ(Dialogs::shownTexts().size(), 1) << vistos().toStdString();
        EXPECT_EQ(Dialogs::shown().front().kind, Dialogs::Kind::Error);
        EXPECT_EQ(f.Dados().State(), DataSetState::Edit);
        EXPECT_EQ(texto(d, QStringLiteral("dbRazao")), QStringLiteral("RECUSADO"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT QTD FROM CLIENTE_FORNECIMENTO")).toInt(), 5);
        // typed again, the customer and its supply list go together
        retipar(d, QStringLiteral("dbRazao"), QStringLiteral("JOSE DA SILVA"));
        // The list is not edited again. Its 9 has outlived the refusal and is written together
        // with the corrected name.
        d.key(Qt::Key_F5);
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse) << vistos().toStdString();
        EXPECT_EQ(scalar(QStringLiteral("SELECT QTD FROM CLIENTE_FORNECIMENTO")).toInt(), 9);

        // a new customer refused: no account is left behind
        digitar(d, f, QStringLiteral("F"), QStringLiteral("RECUSADO"), QStringLiteral("52998224725"));
        Dialogs::script({});
        d.key(Qt::Key_F5);
        EXPECT_EQ(f.Dados().State(), DataSetState::Insert);
        // The refused insert is still pending, so it is cancelled before the form ends.
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F6);
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CLIENTE")).toInt(), 1);
    // Accounts from SetUp have a null GERENCIAL, so this counts those made by a save. Altering
    // customer 1 made none, and the account meant for the refused one went with its row.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PLANO_CONTAS WHERE GERENCIAL IS NOT NULL")).toInt(), 0);
}

TEST_F(CustomerRegister, TwoWorkstationsNewCustomersNeverShareACode)
{
    TCADCliente f;
    FormDriver::run(f, [&](FormDriver &d) {
        digitar(d, f, QStringLiteral("F"), QStringLiteral("PRIMEIRA"), QStringLiteral("52998224725"));
        // The code on screen is provisional: the insert below takes the same number from
        // GEN_CLIENTE while this form is still showing it. Say 1 is shown: SEGUNDA draws 1,
        // TERCEIRA writes 2 and leaves the generator at 1, so the save has to pass over both and
        // end at 3.
        const long long mostrado = f.Dados().FieldByName(QStringLiteral("CLIENTE")).AsInteger();
        // meanwhile another workstation saves a customer with the code this
        // one shows, and an older one writes the next code without the generator
        Connection &outra = db.conn();
        if (!outra.Connected())
            outra.Open();
        outra.StartTransaction();
        ::Query q(&outra);
        q.setSQL(QStringLiteral("INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, "
                                "CEP) VALUES (1, GEN_ID(GEN_CLIENTE, 1), 'F', 'SEGUNDA', 'SEGUNDA', 7, 'RUA', 'CENTRO', "
                                "'80.000-000')"));
        q.ExecSQL();
        q.setSQL(QStringLiteral("INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, "
                                "CEP) VALUES (1, :C, 'F', 'TERCEIRA', 'TERCEIRA', 7, 'RUA', 'CENTRO', '80.000-000')"));
        q.setParam(0, mostrado + 1);
        q.ExecSQL();
        // Committed before F5, since the form's connection cannot see rows of a transaction still
        // open.
        outra.Commit();
        Dialogs::script({});
        d.key(Qt::Key_F5);
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse) << vistos().toStdString();
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("CLIENTE")).AsInteger(), mostrado + 2);
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT CLIENTE) FROM CLIENTE")).toInt(), 3);
    // The customer typed first ends with the highest code, which shows that its number was settled
    // at the save and not when F2 was pressed.
    EXPECT_EQ(scalar(QStringLiteral("SELECT RAZAO FROM CLIENTE WHERE CLIENTE = (SELECT MAX(CLIENTE) FROM CLIENTE)"))
                  .toString(),
              QStringLiteral("PRIMEIRA"));
}

TEST_F(CustomerRegister, F1OpensTheSearchOfItsClassOnlyWhileEditing)
{
    // searches of other areas, as the launcher knows them by class name
    for (const char *classe : {"TPESQUISA_VENDEDOR", "TPESQUISA_TABELA_PRECOS"})
        FormRegistry::registrar(QString::fromLatin1(classe), [classe] {
            auto *f = new Form;
            f->setObjectName(QString::fromLatin1(classe));
            return f;
        });
    TCADCliente f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.focus(QStringLiteral("dbVendedor"));
        d.key(Qt::Key_F1); // browsing: nothing opens
        EXPECT_EQ(FormDriver::pendingModals(), 0);
        d.key(Qt::Key_F2);
        // The handler is queued before F1, as the modal opens and closes within that key press. It
        // sets RetornoPesquisa the way a search does when a row is picked.
        FormDriver::onNextModal([](FormDriver &) { RetornoPesquisa = QStringLiteral("5"); });
        // Focused anew, since starting a record with F2 can move the focus.
        d.focus(QStringLiteral("dbVendedor"));
        d.key(Qt::Key_F1);
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("VENDEDOR")).AsInteger(), 5);
        f.Dados().FieldByName(QStringLiteral("TABELA")).setAsInteger(3);
        // the price table keeps its value when nothing is picked
        FormDriver::onNextModal([](FormDriver &) { RetornoPesquisa = QStringLiteral("0"); });
        d.focus(QStringLiteral("dbTabela"));
        d.key(Qt::Key_F1);
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("TABELA")).AsInteger(), 3);
        // No handler left in the queue means that both searches really opened; otherwise an
        // unchanged TABELA would prove nothing.
        EXPECT_EQ(FormDriver::pendingModals(), 0);
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F6);
    });
}

// a new company customer typed into the simplified register and saved by F5
void novaPadaria(FormDriver &d)
{
    d.key(Qt::Key_F2);
    d.type(QStringLiteral("dbRazao"), QStringLiteral("PADARIA"));
    d.type(QStringLiteral("dbFantasia"), QStringLiteral("PADARIA"));
    // The check digits do not fit: twelve ones with the CNPJ weights add up to 58, 58 mod 11 is 3,
    // and 11 - 3 asks for an 8 where a 1 stands. The full register would refuse the number.
    d.type(QStringLiteral("dbCNPJ"), QStringLiteral("11.111.111/1111-11"));
    Dialogs::script({});
    d.key(Qt::Key_F5);
}

// Name, trade name and CNPJ are the fields typed, so the rest of the row is what the simplified
// register fills in on its own.
TEST_F(CustomerRegister, SimplifiedRegisterSavesTheCompanyDefaultsWithoutChecks)
{
    TfrmCadClienteJuridica_Simples f;
    FormDriver::run(f, [&](FormDriver &d) {
        novaPadaria(d);
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse) << vistos().toStdString();
        EXPECT_TRUE(Dialogs::shownTexts().isEmpty()) << vistos().toStdString();
    });
    // City 7, CEP 80.000-000, DDD 41 and account 30 match the company row. The customer takes the
    // shared account 30 and none of its own, although CONTA_ANALITICA_CLIENTE is 'S'.
    EXPECT_EQ(scalar(QStringLiteral("SELECT PESSOA || '|' || ENDERECO || '|' || NUMERO || '|' || BAIRRO || '|' || CIDADE "
                                    "|| '|' || CEP || '|' || DDD || '|' || PLANO_CONTAS || '|' || DIAS_LIMITE_COMPRA FROM "
                                    "CLIENTE")).toString(),
              QStringLiteral("J|informe aqui|0|informe aqui|7|80.000-000|41|30|90"));
}

// Enter (or F1) on the code of the simplified register shows another
// customer only after asking about the edits on screen; "Não" keeps them
TEST_F(CustomerRegister, SimplifiedRegisterAsksBeforeEnterOnTheCodeDropsAnEdit)
{
    TfrmCadClienteJuridica_Simples f;
    FormDriver::run(f, [&](FormDriver &d) {
        novaPadaria(d);
        ASSERT_EQ(f.Dados().State(), DataSetState::Browse) << vistos().toStdString();
        d.key(Qt::Key_F3);
        // type() adds to the PADARIA already in the control, hence the leading blank and the
        // PADARIA CENTRAL expected below.
        d.type(QStringLiteral("dbFantasia"), QStringLiteral(" CENTRAL"));
        // Both rounds answer No, so the edit that Enter put at risk is still there for F1. With F1
        // the search must not open either.
        for (const Qt::Key tecla : {Qt::Key_Return, Qt::Key_F1}) {
            Dialogs::script({Dialogs::No});
            d.focus(QStringLiteral("dbCliente"));
            d.key(tecla);
            EXPECT_TRUE(Dialogs::shownTexts().join(QLatin1Char('|')).contains(QStringLiteral("Deseja descartá-las ?")))
                << vistos().toStdString();
            EXPECT_EQ(f.Dados().State(), DataSetState::Edit);
            EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("FANTASIA")).AsString(), QStringLiteral("PADARIA CENTRAL"));
            EXPECT_EQ(FormDriver::pendingModals(), 0);
        }
        // Drops the edit, so the form does not end with a change pending.
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F6);
    });
}

} // namespace
