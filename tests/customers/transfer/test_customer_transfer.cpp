// The copy of a customer into the outside database, with SQLite standing in
// for it: the columns written for a legal and a natural person, nothing left
// behind by a failed insert, and the search's hidden "Transferir" asking
// first and writing nothing on No.
#include "tests/registers/register_fixture.h"

#include "customers/customer_search.h"
#include "customers/customer_transfer.h"

#include "core/config/deployment.h"

#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace {

// a sequence SQLite can run: bumps the one row and answers it
const QString Sequencia = QStringLiteral("UPDATE GEN_CLIENTE SET ULTIMO = ULTIMO + 1 RETURNING ULTIMO");

// the outside database: CLIENTE with untyped columns, so each value is kept
// in the type it was bound with, and the sequence's row at 100
class BancoExterno
{
public:
    // Makes a new database file with its tables, in a temporary folder. The path is set first
    // because executar opens the file through db(). The primary key on CLIENTE is what makes a
    // second insert of the same code fail, which the failure test depends on.
    BancoExterno()
    {
        arquivo = pasta.filePath(QStringLiteral("externo.db"));
        for (const char *sql : {"CREATE TABLE CLIENTE (EMPRESA, CLIENTE PRIMARY KEY, CADASTRO, PESSOA, FANTASIA, RAZAO, "
                                "ENDERECO, NUMERO, BAIRRO, CEP, CIDADE, PAIS, FONEI, FONEII, CPF, RG, SSP, INSCRICAO, CNPJ, "
                                "CONTATO, BLOQUEADO, VENDEDOR)",
                                "CREATE TABLE GEN_CLIENTE (ULTIMO INTEGER)", "INSERT INTO GEN_CLIENTE VALUES (100)"})
            executar(QString::fromLatin1(sql));
    }
    // The connection name is global to the process. Left registered, it would make the next test's
    // db() find it and read this test's file. The body runs before the members are destroyed, so
    // the connection goes before its folder does.
    ~BancoExterno() { QSqlDatabase::removeDatabase(QStringLiteral("leitura")); }

    // Fills in only what the copy needs to reach this file and leaves the other settings at their
    // defaults. That is why the first test expects seller 54, a value that is set nowhere here.
    ConfiguracaoTransferencia configuracao() const
    {
        ConfiguracaoTransferencia c;
        c.driver = QStringLiteral("QSQLITE");
        c.banco = arquivo;
        c.sequencia = Sequencia;
        return c;
    }
    void executar(const QString &sql)
    {
        QSqlQuery q(db());
        // A failure ends this helper but not its caller; the constructor would go on to the next
        // statement with the failure recorded.
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
    }
    // every row of CLIENTE, by code
    QList<QSqlRecord> linhas()
    {
        QSqlQuery q(db());
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT * FROM CLIENTE ORDER BY CLIENTE")));
        QList<QSqlRecord> r;
        while (q.next())
            r << q.record();
        return r;
    }
    qlonglong ultimo()
    {
        QSqlQuery q(db());
        // exec and next share one check because value() can be read only once next() has moved
        // onto the row.
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT ULTIMO FROM GEN_CLIENTE")) && q.next());
        return q.value(0).toLongLong();
    }
    QTemporaryDir pasta;
    QString arquivo;

private:
    // Opens the reading connection at the first use and hands back the same one afterwards. It is
    // separate from the connection of the code under test, so these queries see what was committed
    // and nothing still pending. Two objects of this class alive together would share the first
    // one's file.
    QSqlDatabase db()
    {
        if (!QSqlDatabase::contains(QStringLiteral("leitura"))) {
            QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("leitura"));
            d.setDatabaseName(arquivo);
            EXPECT_TRUE(d.open());
        }
        return QSqlDatabase::database(QStringLiteral("leitura"));
    }
};

// the stored value and its SQLite type ("text", "integer", "null")
QString valor(const QSqlRecord &r, const char *coluna)
{
    // Puts the type in front of the value so that one text comparison checks both: the integer 3
    // becomes "#3", the text 000000 becomes "'000000", and a null is a bare NULL. Any type but the
    // two integer ones gets the text mark.
    const QVariant v = r.value(QString::fromLatin1(coluna));
    if (v.isNull())
        return QStringLiteral("NULL");
    const bool numero = v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int;
    return (numero ? QStringLiteral("#") : QStringLiteral("'")) + v.toString();
}

TEST(CustomerTransfer, WritesTheColumnsForALegalAndANaturalPerson)
{
    BancoExterno externo;
    // One object serves both transfers, so the second also shows that the connection still works
    // after a finished transaction.
    TransferenciaCliente t(externo.configuracao());

    // The filled CNPJ makes this a legal person. CPF, RG and SSP are left unset and have to arrive
    // as NULL.
    ClienteParaTransferir juridica;
    juridica.cnpj = QStringLiteral("12.345.678/0001-95");
    juridica.fantasia = QStringLiteral("SILVA");
    juridica.razao = QStringLiteral("SILVA E FILHOS LTDA");
    juridica.endereco = QStringLiteral("RUA XV");
    juridica.bairro = QStringLiteral("CENTRO");
    juridica.cep = QStringLiteral("80.000-000");
    juridica.fonei = QStringLiteral("3333-4444");
    juridica.foneii = QString(); // NULL stays NULL
    juridica.inscricao = QStringLiteral("1234567850");
    juridica.contato = QStringLiteral("JOAO");
    juridica.bloqueado = QStringLiteral("S");

    ClienteParaTransferir fisica;
    fisica.cnpj = QStringLiteral("   "); // blank: a natural person
    fisica.fantasia = QString();        // nothing: the "." alone
    fisica.razao = QStringLiteral("ANA LIMA");
    fisica.endereco = QStringLiteral("AV SETE");
    fisica.bairro = QStringLiteral("");
    // The trailing blanks go first, then zeros fill the left up to ten characters: "8000000"
    // becomes "0008000000". The other customer's "80.000-000" already has ten and stays as it is.
    fisica.cep = QStringLiteral("8000000  "); // a CHAR's trailing blanks
    fisica.cpf = QStringLiteral("123.456.789-09");
    fisica.rg = QStringLiteral("1234567");
    fisica.ssp = QStringLiteral("PR");
    // A whole word is given, and the column is expected to hold the single letter N.
    fisica.bloqueado = QStringLiteral("NAO");

    const QDate dia(2026, 3, 9);
    // The sequence stands at 100 and is raised before it is read, so the first code is 101.
    EXPECT_EQ(t.Transferir(juridica, dia), 101);
    EXPECT_EQ(t.Transferir(fisica, dia), 102); // the one connection, kept

    const auto linhas = externo.linhas();
    ASSERT_EQ(linhas.size(), 2);
    // One row per column, with the expected value for each person. The names and addresses end in
    // an added ".", so an empty district becomes "." and not NULL, while phones and contact stay
    // NULL when not given. A blank CNPJ is written with its blanks although it counts as none.
    const struct {
        const char *coluna, *juridica, *fisica;
    } esperado[] = {
        {"EMPRESA", "#3", "#3"},
        {"CLIENTE", "#101", "#102"},
        {"CADASTRO", "'09/03/2026", "'09/03/2026"},
        {"PESSOA", "'J", "'F"},
        {"FANTASIA", "'SILVA.", "'."},
        {"RAZAO", "'SILVA E FILHOS LTDA.", "'ANA LIMA."},
        {"ENDERECO", "'RUA XV.", "'AV SETE."},
        {"NUMERO", "'000000", "'000000"},
        {"BAIRRO", "'CENTRO.", "'."},
        {"CEP", "'80.000-000", "'0008000000"},
        {"CIDADE", "#1", "#1"},
        {"PAIS", "#1", "#1"},
        {"FONEI", "'3333-4444", "NULL"},
        {"FONEII", "NULL", "NULL"},
        {"CPF", "NULL", "'123.456.789-09"},
        {"RG", "NULL", "'1234567"},
        {"SSP", "NULL", "'PR"},
        {"INSCRICAO", "'1234567850", "NULL"},
        {"CNPJ", "'12.345.678/0001-95", "'   "},
        {"CONTATO", "'JOAO", "NULL"},
        {"BLOQUEADO", "'S", "'N"},
        {"VENDEDOR", "#54", "#54"},
    };
    // linhas() sorts by code, so index 0 is the legal person, 101, and index 1 the natural one,
    // 102.
    for (const auto &e : esperado) {
        EXPECT_EQ(valor(linhas[0], e.coluna), QString::fromUtf8(e.juridica)) << e.coluna;
        EXPECT_EQ(valor(linhas[1], e.coluna), QString::fromUtf8(e.fisica)) << e.coluna;
    }
}

TEST(CustomerTransfer, AFailureWritesNothingAndRaises)
{
    BancoExterno externo;
    // Takes code 101, the next one the sequence will give, so the insert hits the primary key
    // after the sequence has already moved.
    externo.executar(QStringLiteral("INSERT INTO CLIENTE (CLIENTE, RAZAO) VALUES (101, 'JA EXISTE')"));
    ClienteParaTransferir c;
    c.razao = QStringLiteral("NOVO");
    {
        // The block ends the first object, and its connection, before another one is created with
        // a different driver below.
        TransferenciaCliente t(externo.configuracao());
        try {
            // FAIL is reached only if no exception is thrown. The message checked in the handler
            // is the one meant for the user.
            t.Transferir(c);
            FAIL() << "the insert over an existing code went through";
        } catch (const std::runtime_error &e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("não foi possível gravar o cliente"))) << e.what();
        }
        // the code taken is given back with the rest of the transaction
        EXPECT_EQ(externo.ultimo(), 100);
        ASSERT_EQ(externo.linhas().size(), 1);
        // and nothing is left pending on the kept connection: the next one goes through
        externo.executar(QStringLiteral("DELETE FROM CLIENTE"));
        // The code is 101 again because the failed attempt's step of the sequence was undone along
        // with the insert.
        EXPECT_EQ(t.Transferir(c), 101);
        EXPECT_EQ(externo.linhas().size(), 1);
    }

    // a driver that is not there is told, before anything is tried
    ConfiguracaoTransferencia semDriver = externo.configuracao();
    semDriver.driver = QStringLiteral("QNAOEXISTE");
    // Creating the object with the missing driver does not raise; the error comes from the
    // transfer itself.
    TransferenciaCliente t(semDriver);
    EXPECT_THROW(t.Transferir(c), std::runtime_error);
    // Still the value left by the successful copy above, so the attempt did not reach the
    // sequence.
    EXPECT_EQ(externo.ultimo(), 101);
}

// Runs the transfer from the search form, where the settings come from the installation's
// configuration and not from a structure built by the test. It needs both a customer in the
// program's own database and the outside one.
class CustomerSearchTransfer : public RegisterFormsTest
{
protected:
    void SetUp() override
    {
        RegisterFormsTest::SetUp();
        ASSERT_TRUE(instalacao.isValid());
        // The installation is created and loaded before current() is used, so the settings go into
        // this test's temporary folder.
        Deployment::ensure(instalacao.path());
        Deployment::load(instalacao.path());
        Deployment &d = Deployment::current();
        d.setValue(QStringLiteral("TRANSFERENCIA/DRIVER"), QStringLiteral("QSQLITE"));
        d.setValue(QStringLiteral("TRANSFERENCIA/BANCO"), externo.arquivo);
        d.setValue(QStringLiteral("TRANSFERENCIA/USUARIO"), QStringLiteral("erp"));
        // The password is stored sealed, the form in which the configuration keeps it, while the
        // other settings are plain text.
        d.setValue(QStringLiteral("TRANSFERENCIA/SENHA"), d.seal(QStringLiteral("segredo")));
        // Different from the default of 54, so the copied row shows whether the setting was read.
        d.setValue(QStringLiteral("TRANSFERENCIA/VENDEDOR"), QStringLiteral("60"));
        d.setValue(QStringLiteral("TRANSFERENCIA/SEQUENCIA"), Sequencia);
        exec(QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (7, 'CURITIBA', 'PR', 1)"));
        // This CEP has nine characters, one short of ten, so the copy has to gain a single zero:
        // "080000-000".
        exec(QStringLiteral("INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP, "
                            "CNPJ, ATIVO, BLOQUEADO) VALUES (1, 5, 'J', 'SILVA', 'SILVA E FILHOS', 7, 'RUA XV', 'CENTRO', "
                            "'80000-000', '12.345.678/0001-95', 'S', 'N')"));
    }
    QTemporaryDir instalacao;
    // Being a member, it is constructed before SetUp runs, so its file path is ready when the
    // settings are written.
    BancoExterno externo;
};

TEST_F(CustomerSearchTransfer, HiddenActionAsksFirstAndCopiesTheCurrentCustomer)
{
    TPESQUISA_CLIENTE s;
    FormDriver::run(s, [&](FormDriver &d) {
        auto *botao = d.find<QPushButton>(QStringLiteral("btnTransferir"));
        ASSERT_NE(botao, nullptr);
        // The button stays hidden and is pressed through click(), which works on an invisible
        // button as long as it is enabled.
        EXPECT_FALSE(botao->isVisible());

        // With No the sequence must stay at 100 too: a code taken and then thrown away would leave
        // a gap.
        Dialogs::script({Dialogs::No});
        botao->click();
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Confirma Transferencia ???")});
        EXPECT_TRUE(externo.linhas().isEmpty());
        EXPECT_EQ(externo.ultimo(), 100);

        Dialogs::script({Dialogs::Yes});
        botao->click();
        // No answer is left in the script, so the question was really asked the second time and
        // the copy did not go ahead without it.
        EXPECT_EQ(Dialogs::remainingAnswers(), 0);
        const auto linhas = externo.linhas();
        ASSERT_EQ(linhas.size(), 1);
        // 101 and not 102, since the refused attempt took no code.
        EXPECT_EQ(valor(linhas[0], "CLIENTE"), QStringLiteral("#101"));
        EXPECT_EQ(valor(linhas[0], "RAZAO"), QStringLiteral("'SILVA E FILHOS."));
        EXPECT_EQ(valor(linhas[0], "CEP"), QStringLiteral("'080000-000"));
        EXPECT_EQ(valor(linhas[0], "PESSOA"), QStringLiteral("'J"));
        EXPECT_EQ(valor(linhas[0], "VENDEDOR"), QStringLiteral("#60"));
        d.key(Qt::Key_Escape);
    });
}

} // namespace
