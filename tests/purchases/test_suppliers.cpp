// The supplier register and search beyond the common register pattern: the
// supplier and its analytic account saved together, the account's code taken
// from the exact group (and the next one when another workstation took it),
// a refused save that writes nothing, the search that matches the typed text
// literally and finds by punctuated or alphanumeric CNPJ, the account of a
// supplier in each company's own chart, the copy to a customer with its
// account, the searches of other areas reached by class name, and the card's
// totals.
#include "tests/registers/register_fixture.h"

#include "accounting/analytic_accounts.h"
#include "purchases/partners/supplier_card.h"
#include "purchases/partners/supplier_copy.h"
#include "purchases/partners/supplier_register.h"
#include "purchases/partners/supplier_search.h"

#include "core/forms/document_lookup.h"
#include "core/utils/state_registration.h"

#include <chrono>
#include <thread>

namespace {

// The digits before the last two give the check digits: weighted sums 102 and 120 leave 3 and 10
// modulo 11, so the pair is 8 and 1. A test that needs a bad CNPJ changes the last digit to 2.
const QString CnpjValido = QStringLiteral("11222333000181");
// Valid under the Paraná rule: 12345678 gives a weighted sum of 138, which leaves 6 modulo 11 and
// so digit 5. The next sum, 166, leaves 1, which becomes digit 0.
const QString IEValida = QStringLiteral("1234567850"); // Paraná

// Gives every case a company 1 that keeps an analytic account per supplier under group 2.1.01. The
// group's own row in the chart is not made here: each case that needs it adds it with conta(),
// along with whatever accounts should already stand under it.
class Suppliers : public RegisterFormsTest
{
protected:
    // City 7 goes in before the company that names it, and the supplier rows inserted by the cases
    // name it too.
    void SetUp() override
    {
        RegisterFormsTest::SetUp();
        exec(QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (7, 'CURITIBA', 'PR', 1)"));
        // UPDATE OR INSERT with MATCHING works whether or not company 1 is already there. The last
        // two columns matter most to these tests: 'S' turns on the supplier accounts and '2.1.01'
        // is the group they go under.
        exec(QStringLiteral("UPDATE OR INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, CNPJ, "
                            "ENDERECO, BAIRRO, CEP, NATUREZA_JURIDICA, CONTA_ANALITICA_FORNECEDOR, GRUPO_FORNECEDOR) "
                            "VALUES (1, 0, 0, 0, 7, 'LOJA TESTE', 'LOJA TESTE LTDA', '11.222.333/0001-81', 'RUA A', "
                            "'CENTRO', '80.000-000', 0, 'S', '2.1.01') MATCHING (EMPRESA)"));
    }
    // Adds an account to company 1's chart. codigo is the access code other tables refer to, conta
    // is the dotted code, and gerencial is the partner that owns the account. Left at its default,
    // gerencial is stored as NULL, which is how the cases mark a group or any account without a
    // partner.
    void conta(int codigo, const QString &conta, const QVariant &gerencial = QVariant())
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, "
                                "DESCRICAO, GERENCIAL) VALUES (1, :C, :CONTA, '2026-01-02', 'S', 'D', 'S', 'CONTA', :G)"));
        // Parameters are bound by position, in the order :C, :CONTA, :G of the SQL text, so moving
        // a column there means moving its index here.
        q.setParam(0, codigo);
        q.setParam(1, conta);
        q.setParam(2, gerencial);
        q.ExecSQL();
    }
    // a new supplier typed in the register and saved with F5
    void digitar(FormDriver &d, const QString &nome, const QString &cnpj, const QString &ie)
    {
        // F2 opens the new record and the F5 at the end tries to save it. The CEP goes in as bare
        // digits, and no city is typed.
        d.key(Qt::Key_F2);
        d.type(QStringLiteral("dbNome"), nome);
        d.type(QStringLiteral("dbFantasia"), nome);
        d.type(QStringLiteral("dbEndereco"), QStringLiteral("RUA DAS FLORES"));
        d.type(QStringLiteral("dbNumero"), QStringLiteral("123"));
        d.type(QStringLiteral("dbBairro"), QStringLiteral("CENTRO"));
        d.type(QStringLiteral("dbCEP"), QStringLiteral("80010000"));
        d.type(QStringLiteral("dbCNPJ"), cnpj);
        d.type(QStringLiteral("dbInscricao"), ie);
        // The helper does not check the outcome: whether the save passed is for the caller to read
        // from the dataset state and the dialogs shown.
        d.key(Qt::Key_F5);
    }
    // replaces the whole text of a control
    static void retipar(FormDriver &d, const QString &controle, const QString &t)
    {
        // Ctrl+A selects the old text so that the typing replaces it instead of adding to it. The
        // type() call without a control name writes wherever the focus is, so the focus must come
        // first.
        d.focus(controle);
        d.key(Qt::Key_A, Qt::ControlModifier);
        d.type(t);
    }
    QString contaDe(const QString &razao)
    {
        // Goes through the account named on the supplier's own row, and always in company 1's
        // chart. A supplier with no account matches nothing in the inner join.
        return scalar(QStringLiteral("SELECT P.CONTA FROM FORNECEDOR F JOIN PLANO_CONTAS P ON P.EMPRESA = 1 "
                                     "AND P.CODIGO = F.PLANO_CONTAS WHERE F.RAZAO = '%1'").arg(razao))
            .toString()
            .trimmed();
    }
};

// Walks the numbering through its cases by pointing the company at one group after another:
// accounts already there, an empty group, a deeper code in the way, and a group missing from the
// chart.
TEST_F(Suppliers, AccountCodesContinueTheExactGroupOnly)
{
    using namespace ContasParceiros;
    // the group, its last partner account and a sibling group whose codes
    // sort after the group's
    conta(10, QStringLiteral("2.1.01"));
    // The highest partner account of the group, so the next code must be 41 + 1, written with five
    // digits as 00042.
    conta(11, QStringLiteral("2.1.01.00041"), 41);
    conta(12, QStringLiteral("2.1.011"));
    // As plain text this code also begins with 2.1.01. A search by that prefix without the closing
    // dot would take 00099 as the last one and answer 00100.
    conta(13, QStringLiteral("2.1.011.00099"), 99);
    ContaCriada c = CriarPlanoContasFornecedor(dm.CONEXAO, 1, QStringLiteral("50"), QStringLiteral("ACME LTDA"));
    ASSERT_TRUE(c.criada()) << c.aviso.toStdString();
    EXPECT_EQ(c.conta, QStringLiteral("2.1.01.00042"));
    // Level 4 is the number of parts in 2.1.01.00042. The supplier's code 50 lands in GERENCIAL.
    // Joining with || also proves that no column is NULL, since one NULL would make the whole text
    // NULL.
    EXPECT_EQ(scalar(QStringLiteral("SELECT NIVEL || '|' || TRIM(DESCRICAO) || '|' || GERENCIAL || '|' || LANCTO "
                                    "FROM PLANO_CONTAS WHERE EMPRESA = 1 AND CODIGO = %1").arg(c.codigo.toInt()))
                  .toString(),
              QStringLiteral("4|ACME LTDA|50|S"));

    // a group with no account under it yet starts at 00001
    exec(QStringLiteral("UPDATE EMPRESA SET GRUPO_FORNECEDOR = '2.1.02'"));
    conta(5, QStringLiteral("2.1.02"));
    EXPECT_EQ(CriarPlanoContasFornecedor(dm.CONEXAO, 1, QStringLiteral("51"), QStringLiteral("B")).conta,
              QStringLiteral("2.1.02.00001"));
    // Counts on from the account the call just above made, so the order of these two calls
    // matters.
    EXPECT_EQ(CriarPlanoContasFornecedor(dm.CONEXAO, 1, QStringLiteral("52"), QStringLiteral("C")).conta,
              QStringLiteral("2.1.02.00002"));

    // a code of another level under the group is told, nothing is made
    conta(6, QStringLiteral("2.1.02.00002.01"));
    // 2.1.02.00002.01 has five parts and sorts after 2.1.02.00002, so the highest code under the
    // group is no longer one that can be counted up. The warning must name that code so the user
    // can find it.
    c = CriarPlanoContasFornecedor(dm.CONEXAO, 1, QStringLiteral("53"), QStringLiteral("D"));
    EXPECT_FALSE(c.criada());
    EXPECT_TRUE(c.aviso.contains(QStringLiteral("2.1.02.00002.01"))) << c.aviso.toStdString();
    // a group that is not in the chart
    exec(QStringLiteral("UPDATE EMPRESA SET GRUPO_FORNECEDOR = '9.9'"));
    EXPECT_EQ(CriarPlanoContasFornecedor(dm.CONEXAO, 1, QStringLiteral("54"), QStringLiteral("E")).aviso,
              AvisoGrupoFornecedorInexistente);
    // Partners 53 and 54 are the two refused calls; neither may leave an account behind.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PLANO_CONTAS WHERE GERENCIAL IN (53, 54)")).toInt(), 0);
}

TEST_F(Suppliers, TwoWorkstationsTakingTheSameAccountCodeGetOneEach)
{
    conta(10, QStringLiteral("2.1.01"));
    conta(11, QStringLiteral("2.1.01.00041"), 41);
    // another workstation has taken 2.1.01.00042 and not committed yet
    Connection &outra = db.conn();
    if (!outra.Connected())
        outra.Open();
    // The explicit transaction keeps the insert below uncommitted until Commit(). Firebird does
    // not show uncommitted rows to others, so the second workstation still sees 00041 as the last
    // code and 00042 as free.
    outra.StartTransaction();
    ::Query q(&outra);
    q.setSQL(QStringLiteral("INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO, "
                            "GERENCIAL) VALUES (1, 500, '2.1.01.00042', '2026-01-02', 'S', 'D', 'S', 'OUTRO', 77)"));
    q.ExecSQL();
    // Written by the thread and read here after join(), which is why neither needs a lock.
    ContasParceiros::ContaCriada c;
    std::string erro;
    // The call may have to wait for the other transaction to end. Made on this thread, it could
    // hold up the very Commit() it is waiting for.
    std::thread estacao([&] {
        // An exception that leaves a std::thread function ends the whole program, so it is carried
        // out as text and reported by the assertion after join().
        try {
            c = ContasParceiros::CriarPlanoContasFornecedor(dm.CONEXAO, 1, QStringLiteral("50"), QStringLiteral("ACME"));
        } catch (const std::exception &e) {
            erro = e.what();
        }
    });
    // Gives the thread time to run into the uncommitted code before it is committed. On a slow
    // machine that starts the thread later, 00042 is already visible and the answer is 00043 all
    // the same.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    outra.Commit();
    // Must come before the ASSERT below: a failed ASSERT returns from the test, and destroying a
    // thread that was not joined ends the program.
    estacao.join();
    ASSERT_TRUE(erro.empty()) << erro;
    EXPECT_EQ(c.conta, QStringLiteral("2.1.01.00043"));
}

// Saves the same typed record twice: first with a bad registration and a bad CNPJ, then with both
// put right, and afterwards reads what reached the tables.
TEST_F(Suppliers, NewSupplierIsCheckedAndSavedWithItsAnalyticAccount)
{
    // Checks the constant itself first, so that a failure further down is not mistaken for a fault
    // of the form.
    ASSERT_TRUE(ValidarIE(IEValida, QStringLiteral("PR")));
    conta(10, QStringLiteral("2.1.01"));
    conta(11, QStringLiteral("2.1.01.00041"), 41);
    QDateTime antes = QDateTime::currentDateTime();
    // Drops the milliseconds. Started at 10:00:00.700 and stored as 10:00:00, a save would
    // otherwise seem to come before its own start.
    antes.setTime(QTime(antes.time().hour(), antes.time().minute(), antes.time().second()));
    TCADFORNECEDOR f;
    // An ASSERT that fails inside the lambda leaves the lambda and not the test, so the table
    // checks after run() are still made.
    FormDriver::run(f, [&](FormDriver &d) {
        // a wrong registration warns, and the CNPJ is still checked
        digitar(d, QStringLiteral("ACME LTDA"), QStringLiteral("11222333000182"), QStringLiteral("123"));
        // The list is compared whole, so the order counts as well: registration first, CNPJ
        // second. The CNPJ typed ends in 82 where its check digits are 81.
        EXPECT_EQ(Dialogs::shownTexts(), QStringList({QStringLiteral("Consulte a Inscrição Estadual No Sintegra !!!"),
                                                      QStringLiteral("Atenção: CNPJ Inválido !!!")}));
        ASSERT_EQ(f.Dados().State(), DataSetState::Insert);
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("CPF")).AsString(), QString()); // no placeholder document
        // digitar types no city, yet the record holds 7, the city of company 1.
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("CIDADE")).AsInteger(), 7);
        // Both fields were wrong, and the cursor is left on the CNPJ.
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbCNPJ"));
        retipar(d, QStringLiteral("dbCNPJ"), CnpjValido);
        retipar(d, QStringLiteral("dbInscricao"), IEValida);
        // Starts a new script with no answers waiting and an empty list of shown messages. Without
        // it the two warnings of the first try would still be in the list checked after F5.
        Dialogs::script({});
        d.key(Qt::Key_F5);
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse) << Dialogs::shownTexts().join(QStringLiteral("|")).toStdString();
        EXPECT_TRUE(Dialogs::shownTexts().isEmpty()) << Dialogs::shownTexts().join(QStringLiteral("|")).toStdString();
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbCodigo"));
    });
    // The CNPJ and the CEP are stored punctuated although they were typed as bare digits (80010000
    // becomes 80.010-000), while the registration stays as typed.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CNPJ || '|' || INSCRICAO || '|' || CEP || '|' || PESSOA FROM FORNECEDOR "
                                    "WHERE RAZAO = 'ACME LTDA'")).toString(),
              QStringLiteral("11.222.333/0001-81|1234567850|80.010-000|J"));
    EXPECT_EQ(contaDe(QStringLiteral("ACME LTDA")), QStringLiteral("2.1.01.00042"));
    // recorded as company 1's account of the supplier
    EXPECT_EQ(scalar(QStringLiteral("SELECT K.EMPRESA || '|' || TRIM(P.CONTA) FROM FORNECEDOR_CONTA K JOIN FORNECEDOR F "
                                    "ON F.FORNECEDOR = K.FORNECEDOR JOIN PLANO_CONTAS P ON P.EMPRESA = K.EMPRESA AND "
                                    "P.CODIGO = K.PLANO_CONTAS WHERE F.RAZAO = 'ACME LTDA'")).toString(),
              QStringLiteral("1|2.1.01.00042"));
    // the save's date and time of day, both kept
    const QDateTime salvo(scalar(QStringLiteral("SELECT USUARIO_DATA FROM FORNECEDOR WHERE RAZAO = 'ACME LTDA'")).toDate(),
                          scalar(QStringLiteral("SELECT USUARIO_HORA FROM FORNECEDOR WHERE RAZAO = 'ACME LTDA'")).toTime());
    // The saved moment must lie between the start of the test and now. A time column left at
    // midnight would fail the lower bound on nearly any run.
    EXPECT_GE(salvo, antes);
    EXPECT_LE(salvo, QDateTime::currentDateTime());
}

// The account and the supplier part ways here: a group whose codes cannot be continued costs the
// supplier its account but not the save.
TEST_F(Suppliers, AnAccountThatCannotBeMadeIsToldAndTheSupplierKept)
{
    conta(10, QStringLiteral("2.1.01"));
    // One level too deep for a supplier account, as in the numbering test, so no next code can be
    // drawn from it.
    conta(11, QStringLiteral("2.1.01.00001.01"));
    TCADFORNECEDOR f;
    FormDriver::run(f, [&](FormDriver &d) {
        digitar(d, QStringLiteral("ACME LTDA"), CnpjValido, IEValida);
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse);
        ASSERT_EQ(Dialogs::shownTexts().size(), 1);
        EXPECT_TRUE(Dialogs::shownTexts().front().contains(QStringLiteral("2.1.01.00001.01")));
        // After a save with nothing to tell the cursor goes to dbCodigo; after this warning it is
        // on dbNome.
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbNome"));
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM FORNECEDOR WHERE RAZAO = 'ACME LTDA' AND PLANO_CONTAS IS NULL")).toInt(), 1);
}

// The refusal comes from the database and not from the form's own checks, which this supplier
// passes, so it shows what is undone when the save fails at the last step.
TEST_F(Suppliers, ARefusedSaveWritesNothingAndStaysBeingTyped)
{
    conta(10, QStringLiteral("2.1.01"));
    // The constraint refuses one exact name, so changing that name is enough for the second save
    // to go through.
    dm.CONEXAO.ExecuteDirect(QStringLiteral("ALTER TABLE FORNECEDOR ADD CONSTRAINT CK_TESTE_RECUSA CHECK (RAZAO <> 'RECUSADO')"));
    dm.CONEXAO.clearMetadataCache();
    TCADFORNECEDOR f;
    FormDriver::run(f, [&](FormDriver &d) {
        digitar(d, QStringLiteral("RECUSADO"), CnpjValido, IEValida);
        // A single dialog of the Error kind: the refused save must not add a second message about
        // the account.
        ASSERT_EQ(Dialogs::shownTexts().size(), 1) << Dialogs::shownTexts().join(QStringLiteral("|")).toStdString();
        EXPECT_EQ(Dialogs::shown().front().kind, Dialogs::Kind::Error);
        EXPECT_EQ(f.Dados().State(), DataSetState::Insert);
        EXPECT_EQ(texto(d, QStringLiteral("dbNome")), QStringLiteral("RECUSADO"));
        // typed again, it saves
        retipar(d, QStringLiteral("dbNome"), QStringLiteral("ACEITO"));
        d.key(Qt::Key_F5);
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse);
    });
    // neither the refused supplier nor an account for it; the accepted one
    // took the first account of the group
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM FORNECEDOR")).toInt(), 1);
    // The group itself was inserted with GERENCIAL NULL and is left out of the count, which leaves
    // the accounts made for suppliers.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PLANO_CONTAS WHERE GERENCIAL IS NOT NULL")).toInt(), 1);
    EXPECT_EQ(contaDe(QStringLiteral("ACEITO")), QStringLiteral("2.1.01.00001"));
}

// The typed text is '%_, which holds an SQL quote and both LIKE wildcards. Taken as a pattern it
// would also match '%A LTDA and 'XY LTDA.
TEST_F(Suppliers, SearchMatchesTheTypedTextLiterallyAndFindsByPunctuatedCnpj)
{
    int codigo = 0;
    // The last name holds the typed characters too, but at its end. As one row is expected, the
    // text must match from the start of the name. The codes run from 1 to 4 in this order.
    for (const char *nome : {"'%_ LTDA", "'%A LTDA", "'XY LTDA", "ABC'%_"}) {
        ++codigo;
        ::Query q(&dm.CONEXAO);
        // The names go in as parameters because their apostrophes would end a quoted SQL text.
        q.setSQL(QStringLiteral("INSERT INTO FORNECEDOR (EMPRESA, FORNECEDOR, RAZAO, FANTASIA, CADASTRO, ENDERECO, "
                                "BAIRRO, CEP, CIDADE) VALUES (1, :C, :R, :F, '2026-01-02', 'RUA', 'CENTRO', '80.000-000', 7)"));
        q.setParam(0, codigo);
        q.setParam(1, QString::fromLatin1(nome));
        q.setParam(2, QString::fromLatin1(nome).toLower());
        q.ExecSQL();
    }
    exec(QStringLiteral("UPDATE FORNECEDOR SET CNPJ = '11.222.333/0001-81' WHERE FORNECEDOR = 3"));
    TPESQUISA_FORNECEDOR s;
    FormDriver::run(s, [&](FormDriver &d) {
        EXPECT_EQ(s.PESQUISA.RecordCount(), 4);
        // F2 is "Cadastrar [F2]": the supplier register, where a new firm adds its first supplier
        QString aberto;
        UsuarioSuper = QStringLiteral("S");
        // An empty form stands in under the register's class name. The test needs no more than its
        // object name to know which class F2 asked for.
        FormRegistry::registrar(QStringLiteral("TCADFORNECEDOR"), [] {
            auto *f = new Form;
            f->setObjectName(QStringLiteral("TCADFORNECEDOR"));
            return f;
        });
        // The handler is set before the key is pressed, because the key call does not return until
        // the modal form has closed.
        FormDriver::onNextModal([&](FormDriver &c) { aberto = c.form().objectName(); });
        d.key(Qt::Key_F2);
        EXPECT_EQ(aberto, QStringLiteral("TCADFORNECEDOR"));
        FormRegistry::remover(QStringLiteral("TCADFORNECEDOR"));
        EXPECT_EQ(s.PESQUISA.RecordCount(), 4);
        d.type(QStringLiteral("txtPesquisa"), QStringLiteral("'%_"));
        // Both search keys must treat the text literally. FANTASIA holds the same names in small
        // letters, so either column can lead to row 1.
        for (Qt::Key k : {Qt::Key_F5, Qt::Key_F3}) {
            d.key(k);
            ASSERT_EQ(s.PESQUISA.RecordCount(), 1);
            EXPECT_EQ(s.PESQUISA.FieldByName(QStringLiteral("FORNECEDOR")).AsInteger(), 1);
            EXPECT_EQ(contagem(d), QStringLiteral("1 Registro(s) "));
        }
        // F4: the CNPJ typed on the mask, looked up punctuated as stored
        FormDriver::onNextModal([](FormDriver &c) {
            c.type(QStringLiteral("edtCNPJ"), QStringLiteral("11222333000181"));
            c.key(Qt::Key_Return);
            // The look-up names the supplier as its code padded to five digits, a dash and the
            // name.
            EXPECT_EQ(c.find<QLabel>(QStringLiteral("pnlRazao"))->text().trimmed(), QStringLiteral("00003-'XY LTDA"));
            c.click(QStringLiteral("cmdOK"));
        });
        d.key(Qt::Key_F4);
        ASSERT_EQ(s.PESQUISA.RecordCount(), 1);
        EXPECT_EQ(s.PESQUISA.FieldByName(QStringLiteral("FORNECEDOR")).AsInteger(), 3);
        // Enter works on the grid's current row, so the grid needs the focus and the F4 search
        // must already have narrowed the list to supplier 3.
        d.focus(QStringLiteral("dbgPesquisa"));
        d.key(Qt::Key_Return);
    });
    // The pick is answered twice, as text for whoever opened the search and as a number for the
    // supplier on show.
    EXPECT_EQ(RetornoPesquisa, QStringLiteral("3"));
    EXPECT_EQ(FornecedorSelecionado, 3);
}

// Covers both ways of finding a CNPJ with letters: the mask of the search, and the document check
// made before a partner is copied.
TEST_F(Suppliers, TheCnpjLookUpFindsAnAlphanumericCnpjWhateverItsPunctuation)
{
    exec(QStringLiteral("INSERT INTO FORNECEDOR (EMPRESA, FORNECEDOR, RAZAO, FANTASIA, CADASTRO, ENDERECO, BAIRRO, CEP, "
                        "CIDADE, CNPJ) VALUES (1, 4, 'NOVA ERA', 'NOVA', '2026-01-02', 'RUA', 'CENTRO', '80.000-000', 7, "
                        "'12.ABC.345/01DE-35')"));
    TPESQUISA_FORNECEDOR s;
    FormDriver::run(s, [&](FormDriver &d) {
        // typed in small letters on the mask, which takes letters in the twelve leading places
        FormDriver::onNextModal([](FormDriver &c) {
            c.type(QStringLiteral("edtCNPJ"), QStringLiteral("12abc34501de35"));
            c.key(Qt::Key_Return);
            EXPECT_EQ(c.find<QLabel>(QStringLiteral("pnlRazao"))->text().trimmed(), QStringLiteral("00004-NOVA ERA"));
            c.click(QStringLiteral("cmdOK"));
        });
        d.key(Qt::Key_F4);
        ASSERT_EQ(s.PESQUISA.RecordCount(), 1);
        EXPECT_EQ(s.PESQUISA.FieldByName(QStringLiteral("FORNECEDOR")).AsInteger(), 4);
    });
    // a copy finds the partner with the document whatever the punctuation it comes with
    for (const char *cnpj : {"12ABC34501DE35", "12.abc.345/01de-35", "12ABC345/01DE-35"})
        EXPECT_EQ(ParceiroComDocumento(dm.CONEXAO, QStringLiteral("FORNECEDOR"), QStringLiteral("J"),
                                       QString::fromLatin1(cnpj), QString())
                      .toInt(),
                  4)
            << cnpj;
}

// Both companies use access code 10 and group 2.1.01, so an account looked up without its company
// would land in the wrong chart.
TEST_F(Suppliers, ASharedSupplierHasItsAccountInEachCompanysOwnChart)
{
    using namespace ContasParceiros;
    // two companies with the same supplier group in charts of their own
    exec(QStringLiteral("INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, CNPJ, "
                        "ENDERECO, BAIRRO, CEP, NATUREZA_JURIDICA, CONTA_ANALITICA_FORNECEDOR, GRUPO_FORNECEDOR) "
                        "VALUES (2, 0, 0, 0, 7, 'FILIAL', 'FILIAL LTDA', '11.444.777/0001-61', 'RUA A', 'CENTRO', "
                        "'80.000-000', 0, 'S', '2.1.01')"));
    conta(10, QStringLiteral("2.1.01"));
    // Makes the two charts count differently: company 1 goes on to 00008 while company 2, with
    // nothing under its group, starts at 00001.
    conta(11, QStringLiteral("2.1.01.00007"), 7);
    exec(QStringLiteral("INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO) "
                        "VALUES (2, 10, '2.1.01', '2026-01-02', 'S', 'D', 'N', 'FORNECEDORES')"));
    exec(QStringLiteral("INSERT INTO FORNECEDOR (EMPRESA, FORNECEDOR, RAZAO, FANTASIA, CADASTRO, ENDERECO, BAIRRO, CEP, "
                        "CIDADE) VALUES (1, 60, 'ATACADO SUL', 'ATACADO', '2026-01-02', 'RUA', 'CENTRO', '80.000-000', 7)"));
    // company 1 made the supplier and its account
    const ContaCriada primeira = ContaDoFornecedor(dm.CONEXAO, 1, 60);
    ASSERT_TRUE(primeira.criada()) << primeira.aviso.toStdString();
    EXPECT_EQ(primeira.conta, QStringLiteral("2.1.01.00008"));
    // company 2's first posting makes the account in its own chart
    const ContaCriada segunda = ContaDoFornecedor(dm.CONEXAO, 2, 60);
    ASSERT_TRUE(segunda.criada()) << segunda.aviso.toStdString();
    // Not 00009: accounts of company 1 play no part in company 2's numbering.
    EXPECT_EQ(segunda.conta, QStringLiteral("2.1.01.00001"));
    // from then on each company lands on its own account, made once
    EXPECT_EQ(ContaDoFornecedor(dm.CONEXAO, 1, 60).codigo.toInt(), primeira.codigo.toInt());
    EXPECT_EQ(ContaDoFornecedor(dm.CONEXAO, 2, 60).codigo.toInt(), segunda.codigo.toInt());
    // The inner SELECT puts the rows in company order before LIST joins them, so the expected text
    // can be compared whole.
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(K.EMPRESA || ':' || TRIM(P.CONTA) || ':' || TRIM(P.DESCRICAO), ',') FROM "
                                    "(SELECT * FROM FORNECEDOR_CONTA ORDER BY EMPRESA) K JOIN PLANO_CONTAS P ON "
                                    "P.EMPRESA = K.EMPRESA AND P.CODIGO = K.PLANO_CONTAS WHERE K.FORNECEDOR = 60"))
                  .toString(),
              QStringLiteral("1:2.1.01.00008:ATACADO SUL,2:2.1.01.00001:ATACADO SUL"));
    // Four calls for supplier 60 have left two accounts, one in each chart.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PLANO_CONTAS WHERE GERENCIAL = 60")).toInt(), 2);

    // working in company 2, the search shows and opens company 2's account
    EmpresaAtual = 2;
    TPESQUISA_FORNECEDOR s;
    FormDriver::run(s, [&](FormDriver &) {
        ASSERT_EQ(s.PESQUISA.RecordCount(), 1);
        // The supplier's row belongs to company 1, yet it is listed in company 2, and with that
        // company's account.
        EXPECT_EQ(s.PESQUISA.FieldByName(QStringLiteral("PLANO_CONTAS")).AsInteger(), segunda.codigo.toInt());
    });
}

TEST_F(Suppliers, TypedCodeShowsTheSupplierWhoseCopyToCustomerTakesItsAccountOnce)
{
    exec(QStringLiteral("UPDATE EMPRESA SET CONTA_ANALITICA_CLIENTE = 'S', GRUPO_CLIENTE = '1.1.2.01'"));
    conta(30, QStringLiteral("1.1.2.01"));
    // The phone has 11 digits and the e-mail 54 characters, more than the customer's columns take,
    // so the copy has to shorten both instead of failing.
    exec(QStringLiteral("INSERT INTO FORNECEDOR (EMPRESA, FORNECEDOR, RAZAO, FANTASIA, CADASTRO, ENDERECO, NUMERO, BAIRRO, "
                        "CEP, CIDADE, PESSOA, CNPJ, FONEI, EMAIL) VALUES (1, 5, 'ACME LTDA', 'ACME', '2026-01-02', 'RUA', 123, "
                        "'CENTRO', '80.000-000', 7, 'J', '11.222.333/0001-81', '41999887766', "
                        "'compras.da.acme.ltda.em.curitiba.parana@exemplo.com.br')"));
    exec(QStringLiteral("INSERT INTO FORNECEDOR (EMPRESA, FORNECEDOR, RAZAO, FANTASIA, CADASTRO, ENDERECO, BAIRRO, CEP, "
                        "CIDADE) VALUES (1, 6, 'OUTRO', 'OUTRO', '2026-01-02', 'RUA', 'CENTRO', '80.000-000', 7)"));
    // Puts another supplier on show first, so finding ACME LTDA later proves that the typed 5 was
    // really looked up.
    FornecedorSelecionado = 6;
    TCADFORNECEDOR f;
    FormDriver::run(f, [&](FormDriver &d) {
        // a code typed over the supplier on show, and Enter, shows that one
        retipar(d, QStringLiteral("dbCodigo"), QStringLiteral("5"));
        d.key(Qt::Key_Return);
        ASSERT_EQ(texto(d, QStringLiteral("dbNome")), QStringLiteral("ACME LTDA"));
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse);
        Dialogs::script({Dialogs::Yes}); // "Confirma a Replicação ?"
        d.click(QStringLiteral("cmdReplicarCliente"));
        const QStringList vistos = Dialogs::shownTexts();
        // The question and then the result. The two texts are printed when the count differs.
        ASSERT_EQ(vistos.size(), 2) << vistos.join(QStringLiteral("|")).toStdString();
        EXPECT_TRUE(vistos.last().startsWith(QStringLiteral("Cliente Codigo :1\nACME LTDA\nGerado com sucesso !")));
        // the same document again: named, not copied
        Dialogs::script({});
        // No answer is scripted because no question is expected: the document is found before the
        // copy would be confirmed.
        d.click(QStringLiteral("cmdReplicarCliente"));
        EXPECT_EQ(Dialogs::shownTexts(),
                  QStringList{QStringLiteral("CPF/CNPJ do fornecedor Já existe no Cadastro de clientes !!!\nCódigo :1")});
        EXPECT_EQ(ClienteSelecionado, 1);
        // a code no supplier has is told, the cursor stays
        retipar(d, QStringLiteral("dbCodigo"), QStringLiteral("9"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Atenção: Registro não encontrado !"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbCodigo"));
    });
    // The phone keeps its first 8 digits and the e-mail 50 characters. The account comes from the
    // customers' group, and its GERENCIAL is 1, the new customer's code, not the supplier's 5.
    EXPECT_EQ(scalar(QStringLiteral("SELECT C.FONEI || '|' || CHAR_LENGTH(C.EMAIL) || '|' || C.NUMERO || '|' || TRIM(P.CONTA) "
                                    "|| '|' || P.GERENCIAL FROM CLIENTE C JOIN PLANO_CONTAS P ON P.EMPRESA = 1 AND "
                                    "P.CODIGO = C.PLANO_CONTAS")).toString(),
              QStringLiteral("41999887|50|123|1.1.2.01.00001|1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CLIENTE")).toInt(), 1);
}

// The form opens these searches by class name and takes the answer from RetornoPesquisa, so empty
// forms whose handlers set that text are enough to test it.
TEST_F(Suppliers, F1InACodeFieldWritesWhatTheSearchOfItsClassAnswers)
{
    // the searches of other areas, as the launcher knows them by class name
    for (const char *classe : {"TPESQUISA_CIDADE", "TPESQUISA_PLANO_CONTAS"})
        FormRegistry::registrar(QString::fromLatin1(classe), [classe] {
            // classe is captured by value, and it points to a string literal, so it stays valid
            // for as long as the form can be made.
            auto *f = new Form;
            f->setObjectName(QString::fromLatin1(classe));
            return f;
        });
    TCADFORNECEDOR f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        f.Dados().FieldByName(QStringLiteral("PLANO_CONTAS")).setAsInteger(4);
        FormDriver::onNextModal([](FormDriver &) { RetornoPesquisa = QStringLiteral("9"); });
        // The focused field decides which search F1 opens and which column gets the answer.
        d.focus(QStringLiteral("dbCidade"));
        d.key(Qt::Key_F1);
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("CIDADE")).AsInteger(), 9);
        // the chart search left without a pick keeps the account
        FormDriver::onNextModal([](FormDriver &) { RetornoPesquisa = QStringLiteral("0"); });
        // An answer of "0" means nothing was picked. Written as it is, it would replace the 4 set
        // above.
        d.focus(QStringLiteral("dbPlanoContas"));
        d.key(Qt::Key_F1);
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("PLANO_CONTAS")).AsInteger(), 4);
        // Both handlers were used up, so each F1 did open a modal form. Without this check the
        // unchanged account could also mean that nothing had opened.
        EXPECT_EQ(FormDriver::pendingModals(), 0);
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F6);
    });
    FormRegistry::remover(QStringLiteral("TPESQUISA_CIDADE"));
    FormRegistry::remover(QStringLiteral("TPESQUISA_PLANO_CONTAS"));
}

TEST_F(Suppliers, CardTotalsCoverEveryPayableListed)
{
    exec(QStringLiteral("INSERT INTO FORNECEDOR (EMPRESA, FORNECEDOR, RAZAO, FANTASIA, CADASTRO, ENDERECO, BAIRRO, CEP, "
                        "CIDADE) VALUES (1, 5, 'ACME LTDA', 'ACME', '2026-01-02', 'RUA', 'CENTRO', '80.000-000', 7)"));
    exec(QStringLiteral("INSERT INTO ESPECIE (ESPECIE, EMPRESA, DESCRICAO) VALUES (1, 1, 'DINHEIRO')"));
    // two payables of one instalment each, both settled; a third never settled
    struct {
        // A null pago marks a payable without a settlement. The amounts are texts because they go
        // into the SQL as written.
        int pagar;
        const char *total, *pago, *juros, *descontos;
        int atraso;
    } const titulos[] = {{1, "100", "100", "0", "0", 3}, {2, "50", "50", "2", "1", 1}, {3, "70", nullptr, nullptr, nullptr, 0}};
    for (const auto &t : titulos) {
        exec(QStringLiteral("INSERT INTO PAGAR (PAGAR, EMPRESA, FORNECEDOR, TITULO, PARCELAS, EMISSAO, TOTAL, PLANO, ESPECIE, "
                            "CENTROCUSTO, PLANO_CONTAS) VALUES (%1, 1, 5, 'NF %1', 1, '2026-03-01', %2, 1, 1, 1, 1)")
                 .arg(t.pagar)
                 .arg(QString::fromLatin1(t.total)));
        // arg() replaces every %1 at once, so one number serves as the payable, its instalment
        // and, further down, the settlement.
        exec(QStringLiteral("INSERT INTO PAGAR_PARCELA (FATURA, PAGAR, PARCELA, VALOR, VENCIMENTO, DIAS, BANCO) "
                            "VALUES (%1, %1, 1, %2, '2026-04-01', 30, 1)")
                 .arg(t.pagar)
                 .arg(QString::fromLatin1(t.total)));
        if (t.pago)
            exec(QStringLiteral("INSERT INTO PAGAR_BAIXA (NUMERO, EMPRESA, FATURA, VALOR_PAGO, DATA_PAGAMENTO, ATRASO, JUROS, "
                                "DESCONTOS, CONTA_CORRENTE, PLANO_CONTAS, ESPECIE, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, "
                                "LACTO_HORA) VALUES (%1, 1, %1, %2, '2026-04-02', %3, %4, %5, 1, 1, 1, 'JOAO', 'CAIXA01', "
                                "'2026-04-02', '10:00:00')")
                     .arg(t.pagar)
                     .arg(QString::fromLatin1(t.pago))
                     .arg(t.atraso)
                     .arg(QString::fromLatin1(t.juros), QString::fromLatin1(t.descontos)));
    }
    TextReport r;
    EscreverFichaFornecedor(r, dm.CONEXAO, 5, ReportContext{1, QStringLiteral("LOJA TESTE")});
    // The totals are looked for at the end of the last page.
    const QStringList linhas = r.Documento().pages.back().lines();
    int fim = -1;
    for (int i = 0; i < linhas.size(); ++i)
        if (linhas[i].contains(QStringLiteral(" COMPRAS ")))
            fim = i;
    // Above 0 and not just found, because the line before it is read as well.
    ASSERT_GT(fim, 0) << linhas.join(QStringLiteral("\n")).toStdString();
    // Two purchases, not three: the 70 never settled is not counted here. The longest delay is the
    // 3 days of the first payable and the largest purchase its 100. simplified() removes the
    // column spacing, so the layout may shift.
    EXPECT_EQ(linhas[fim].simplified(), QStringLiteral("2 COMPRAS MAIOR ATRASO : 3 DIAS MAIOR COMPRA : 100,00"));
    // 100 + 50 paid, interest 2 and discounts 1, and the net 150 + 2 - 1 = 151.
    EXPECT_EQ(linhas[fim - 1].simplified(), QStringLiteral("150,00 2,00 1,00 151,00"));
}

} // namespace
