// The application-wide error handler with the engine's own messages.
#include "core/config/deployment.h"
#include "core/kernel/error_handler.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include "core/data/clientdataset.h"
#include "core/data/query.h"

#include "testdb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class ErrorHandler : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString log;
    void SetUp() override
    {
        log = dir.filePath(QStringLiteral("ERP.LOG"));
        TTrataErro::setCaminhoLog(log);
        NomeTerminal = QStringLiteral("CAIXA01");
        UsuarioAtual = QStringLiteral("MARIA");
        Dialogs::script({});
    }
    void TearDown() override
    {
        Dialogs::reset();
        TTrataErro::setCaminhoLog(QString());
        ResetWorkingContext();
    }
    QStringList logLines() const
    {
        QFile f(log);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        QString t = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(t.endsWith(QStringLiteral("\r\n")));
        QStringList l = t.split(QStringLiteral("\r\n"));
        l.removeLast();
        return l;
    }
    static DbError caught(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const DbError &e) {
            return e;
        }
        ADD_FAILURE() << "no database error";
        return DbError(QString());
    }
};

TEST_F(ErrorHandler, KeyViolationsOfTheEngineInTheErrorWindowAndTheLog)
{
    TestDatabase db;
    auto exec = [&](const QString &sql) {
        Query q(&db.conn());
        q.setSQL(sql);
        q.ExecSQL();
    };
    exec(QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (1, 'A', 'PR', 0)"));
    const DbError pk = caught([&] { exec(QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (1, 'B', 'PR', 0)")); });
    const DbError fk = caught([&] {
        exec(QStringLiteral("INSERT INTO OS_SERVICO (EMPRESA, NUMERO, ITEM, SERVICO, QTD, VALOR, DESCONTO, PERCENTUAL_DESCONTO, TECNICO, ISS) "
                            "VALUES (1, 1, 1, 99, 1, 1, 0, 0, 1, 0)"));
    });
    ObjTrataErro->TratarExcecao(nullptr, std::make_exception_ptr(pk));
    ObjTrataErro->TratarExcecao(nullptr, std::make_exception_ptr(fk));

    ASSERT_EQ(Dialogs::shown().size(), 2);
    EXPECT_EQ(Dialogs::shown()[0].text, QStringLiteral("ATENÇÃO: VIOLAÇÃO DE CHAVE PRIMARIA !!! TABELA \"CIDADE\""));
    EXPECT_EQ(Dialogs::shown()[0].title, QStringLiteral("Tratamento de erros"));
    EXPECT_EQ(Dialogs::shown()[1].text, QStringLiteral("ATENÇÃO: VIOLAÇÃO DE CHAVE ESTRANGEIRA !!! TABELA \"OS_SERVICO\""));

    // two errors, two entries of four lines each; the first created the file
    const QStringList l = logLines();
    ASSERT_EQ(l.size(), 8);
    EXPECT_TRUE(l[0].endsWith(QStringLiteral("  -  ESTACAO:CAIXA01  USUARIO : MARIA")));
    EXPECT_GE(l[0].indexOf(QStringLiteral("  - ")), 16);
    EXPECT_EQ(l[1], QStringLiteral("ERRO:ATENÇÃO: VIOLAÇÃO DE CHAVE PRIMARIA !!! TABELA \"CIDADE\""));
    EXPECT_EQ(l[2], QString(96, QLatin1Char('-')));
    EXPECT_EQ(l[3], QString(96, QLatin1Char(' ')));
    EXPECT_EQ(l[5], QStringLiteral("ERRO:ATENÇÃO: VIOLAÇÃO DE CHAVE ESTRANGEIRA !!! TABELA \"OS_SERVICO\""));
}

// What the engine refuses about a value and its column reaches the clerk in
// Portuguese, as a warning, instead of "Dynamic SQL Error ... numeric value
// is out of range".
TEST_F(ErrorHandler, ValuesTheEngineCannotPutIntoTheirColumnsAreToldInPortuguese)
{
    TestDatabase db;
    const struct {
        const char *sql;
        const char *text;
    } cases[] = {
        {"INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (1, 'A', 'PRX', 0)",
         "Atenção: Um texto informado é maior do que o campo que o recebe (no máximo 2 caracteres, foram informados 3) !"},
        {"INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (1, 'A', 'PR', 99999999999)",
         "Atenção: Um valor informado está fora do limite do campo que o recebe (estouro numérico) ! Verifique os valores digitados."},
        {"SELECT CAST('01.01.0001' AS DATE) - 1 FROM RDB$DATABASE",
         "Atenção: Uma data informada está fora do intervalo aceito (01/01/0001 a 31/12/9999) !"},
        {"SELECT 1 / 0 FROM RDB$DATABASE",
         "Atenção: Um cálculo com os valores informados resultou em divisão por zero !"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        const DbError e = caught([&] {
            Query q(&db.conn());
            q.setSQL(QString::fromLatin1(c.sql));
            if (q.IsSelect())
                q.Open();
            else
                q.ExecSQL();
        });
        const TTrataErro::Traducao t = TTrataErro::Traduzir(std::make_exception_ptr(e));
        EXPECT_EQ(t.texto, QString::fromUtf8(c.text)) << e.message().toStdString();
        EXPECT_EQ(int(t.onde), int(TTrataErro::Onde::CaixaAviso));
    }
}

TEST_F(ErrorHandler, TranslationTable)
{
    using O = TTrataErro::Onde;
    struct Case {
        std::exception_ptr e;
        QString text;
        O where;
    };
    const QList<Case> cases = {
        {std::make_exception_ptr(DbError(QStringLiteral("Field 'NOME' must have a value"), DbError::Kind::NotNull)),
         QStringLiteral("ATENÇÃO: O CAMPO  'NOME'  DEVERÁ SER INFORMADO !"), O::CaixaAviso},
        {std::make_exception_ptr(DbError(QStringLiteral("validation error for column \"CIDADE\".\"DESCRICAO\", value \"*** null ***\""),
                                         DbError::Kind::NotNull)),
         QStringLiteral("PREENCHA O CAMPO DESCRICAO"), O::CaixaAviso},
        {std::make_exception_ptr(DbError(QStringLiteral("Cannot perform this operation on a closed dataset"), DbError::Kind::Usage)),
         QStringLiteral("NAO PODE EXECUTAR A OPERAÇÃO COM O BANCO DE DADOS FECHADO !"), O::JanelaErro},
        {std::make_exception_ptr(DbError(QStringLiteral("unavailable database"), DbError::Kind::Unavailable)),
         QStringLiteral("O GERENCIADOR SQL NÃO SENDO EXECUTADO !!!") + QString(38, QLatin1Char(' ')) +
             QStringLiteral("FIREBIRD SERVER DEVE SER INSTALADO !!!"),
         O::JanelaErro},
        {std::make_exception_ptr(DbError(QStringLiteral("Unable to complete network request to host \"srv\"."), DbError::Kind::Unavailable)),
         TTrataErro::textoConexaoPerdida(), O::ConexaoPerdida},
        {std::make_exception_ptr(DbError(QStringLiteral("connection lost to database"), DbError::Kind::ConnectionLost)),
         TTrataErro::textoConexaoPerdida(), O::ConexaoPerdida},
        {std::make_exception_ptr(DbError(QStringLiteral("lock conflict on no wait transaction"), DbError::Kind::LockConflict)),
         TTrataErro::textoRegistroEmUso(), O::CaixaAviso},
        {std::make_exception_ptr(ConvertError(QStringLiteral("'31/02/2026' is not a valid date"))), QStringLiteral("ATENÇÃO: DATA INVALIDA"),
         O::CaixaAviso},
        {std::make_exception_ptr(ConvertError(QStringLiteral("'abc' is not a valid integer value"))), QStringLiteral("INFORMACAO INVALIDA !!!"),
         O::JanelaErro},
        {std::make_exception_ptr(std::runtime_error("Invalid variant type conversion")),
         QStringLiteral("TIPO DE DADO INVALIDO PARA CONVERSÃO !!!"), O::JanelaErro},
        {std::make_exception_ptr(std::runtime_error("algo deu errado")), QStringLiteral("ALGO DEU ERRADO"), O::JanelaErro},
    };
    for (const Case &c : cases) {
        const TTrataErro::Traducao t = TTrataErro::Traduzir(c.e);
        EXPECT_EQ(t.texto, c.text);
        EXPECT_EQ(int(t.onde), int(c.where)) << c.text.toStdString();
    }
    EXPECT_TRUE(TTrataErro::textoConexaoPerdida().startsWith(QStringLiteral("Atenção: Banco sem conexão !!!\r\r1. Verifique")));
    EXPECT_EQ(TTrataErro::ExtrairCampo(QStringLiteral("no such word")), QString());

    // the table's name keeps both quotes, whatever follows its line
    const struct {
        const char *mensagem;
        const char *tabela;
    } tabelas[] = {
        {"violation of PRIMARY or UNIQUE KEY constraint \"PK_BANCO\" on table \"BANCO\"", "TABELA \"BANCO\""},
        {"violation of PRIMARY or UNIQUE KEY constraint \"PK_BANCO\" on table \"BANCO\"\nProblematic key value is "
         "(\"BANCO\" = 1)",
         "TABELA \"BANCO\""},
        {"violation of FOREIGN KEY constraint \"FK_1\" on table \"PEDIDO_ITEM\"\r\nForeign key reference target does "
         "not exist",
         "TABELA \"PEDIDO_ITEM\""},
        {"no such word", "TABELA "},
    };
    for (const auto &t : tabelas)
        EXPECT_EQ(TTrataErro::ExtrairTabela(QString::fromUtf8(t.mensagem)), QString::fromUtf8(t.tabela)) << t.mensagem;
}

TEST_F(ErrorHandler, TheLogGoesToTheFolderTheSettingsName)
{
    QTemporaryDir programa, instalacao;
    DefinirPastaDoPrograma(programa.path());
    Deployment::load(instalacao.path());
    TTrataErro::setCaminhoLog(QString());
    const QString nome = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + QStringLiteral(".LOG");
    const auto gravadoEm = [&](const QString &pasta) {
        EXPECT_EQ(QFileInfo(TTrataErro::caminhoLog()).absoluteFilePath(), QDir(pasta).absoluteFilePath(nome));
        EXPECT_TRUE(ObjTrataErro->GravarLog(QStringLiteral("ERRO DE TESTE")));
        QFile f(QDir(pasta).filePath(nome));
        return f.open(QIODevice::ReadOnly) && f.readAll().contains("ERRO:ERRO DE TESTE");
    };
    // without PASTAS/LOG: the program folder
    EXPECT_TRUE(gravadoEm(programa.path()));
    // a folder of its own, relative to the installation or absolute
    ASSERT_TRUE(QDir(instalacao.path()).mkdir(QStringLiteral("logs")));
    Deployment::current().setValue(QStringLiteral("PASTAS/LOG"), QStringLiteral("logs"));
    EXPECT_TRUE(gravadoEm(instalacao.filePath(QStringLiteral("logs"))));
    Deployment::current().setValue(QStringLiteral("PASTAS/LOG"), dir.path());
    EXPECT_TRUE(gravadoEm(dir.path()));
    DefinirPastaDoPrograma(QString());
}

TEST_F(ErrorHandler, ConversionErrorsOfTypedValues)
{
    // a date that does not exist: warning, nothing logged; "abc" in an
    // integer field: error window and one entry
    Query dummy;
    DataSetProvider p(&dummy);
    ClientDataSet ds(&p);
    FieldDef d;
    d.name = QStringLiteral("DATA");
    d.type = FieldType::Date;
    FieldDef n;
    n.name = QStringLiteral("NUMERO");
    n.type = FieldType::Integer;
    ds.CreateDataSet({d, n});
    ds.Append();
    try {
        ds.FieldByName(QStringLiteral("DATA")).setAsString(QStringLiteral("31/02/2026"));
    } catch (...) {
        ObjTrataErro->TratarExcecao(nullptr, std::current_exception());
    }
    EXPECT_FALSE(QFile::exists(log));
    try {
        ds.FieldByName(QStringLiteral("NUMERO")).setAsString(QStringLiteral("abc"));
    } catch (...) {
        ObjTrataErro->TratarExcecao(nullptr, std::current_exception());
    }
    ASSERT_EQ(Dialogs::shown().size(), 2);
    EXPECT_EQ(Dialogs::shown()[0].kind, Dialogs::Kind::Warning);
    EXPECT_EQ(Dialogs::shown()[0].text, QStringLiteral("ATENÇÃO: DATA INVALIDA"));
    EXPECT_EQ(Dialogs::shown()[1].text, QStringLiteral("INFORMACAO INVALIDA !!!"));
    EXPECT_EQ(logLines().size(), 4);
}

TEST_F(ErrorHandler, AnExceptionInAClickHandlerReachesTheHandler)
{
    QPushButton b(QStringLiteral("Gravar"));
    QObject::connect(&b, &QPushButton::clicked, [] {
        throw DbError(QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint \"PK_CLIENTE\" on table \"CLIENTE\""),
                      DbError::Kind::UniqueKey);
    });
    b.show();
    QTest::mouseClick(&b, Qt::LeftButton);
    ASSERT_EQ(Dialogs::shown().size(), 1);
    EXPECT_EQ(Dialogs::shown()[0].text, QStringLiteral("ATENÇÃO: VIOLAÇÃO DE CHAVE PRIMARIA !!! TABELA \"CLIENTE\""));
    EXPECT_EQ(logLines().size(), 4);
}

TEST_F(ErrorHandler, AnUnwritableLogDoesNotStopTheProgram)
{
    TTrataErro::setCaminhoLog(dir.filePath(QStringLiteral("nao/existe/ERP.LOG")));
    EXPECT_FALSE(ObjTrataErro->GravarLog(QStringLiteral("x")));
    ObjTrataErro->TratarMensagem(QStringLiteral("ERRO QUALQUER"));
    ASSERT_EQ(Dialogs::shown().size(), 1);
    EXPECT_EQ(Dialogs::shown()[0].text, QStringLiteral("ERRO QUALQUER"));
}

} // namespace
