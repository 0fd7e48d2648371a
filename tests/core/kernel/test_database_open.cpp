// The program's first opening of the database: each fault a user runs into
// is told in Portuguese (what was tried, the likely cause, what to check),
// written to the error log with the engine's own words, and the opening
// answers false so that the program ends.
#include "core/kernel/error_handler.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include "testdb.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <ibase.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

const QString Cabecalho = QStringLiteral("Atenção: Não foi possível abrir o banco de dados !!!\n\n");

class DatabaseOpen : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString log;
    RAVAzorudi dm;

    void SetUp() override
    {
        ResetWorkingContext();
        log = dir.filePath(QStringLiteral("ERP.LOG"));
        TTrataErro::setCaminhoLog(log);
        VIVudorov = &dm;
        UsuarioBanco = QStringLiteral("SYSDBA");
        SenhaBanco = qEnvironmentVariable("ERP_TEST_DB_PASSWORD", QStringLiteral("masterkey"));
        Dialogs::script({});
    }
    void TearDown() override
    {
        Dialogs::reset();
        TTrataErro::setCaminhoLog(QString());
        VIVudorov = nullptr;
        ResetWorkingContext();
    }

    static QString modelo() { return qEnvironmentVariable("ERP_TEST_TEMPLATE"); }

    // the first bytes of the template database (all of it when negative)
    QString copia(const QString &nome, qint64 bytes = -1)
    {
        QFile origem(modelo());
        EXPECT_TRUE(origem.open(QIODevice::ReadOnly)) << "template database missing (run through ctest)";
        const QString destino = dir.filePath(nome);
        QFile f(destino);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes < 0 ? origem.readAll() : origem.read(bytes));
        return destino;
    }

    // ENDERECO = endereco, then the opening; answers the box it showed
    QString abrir(const QString &endereco)
    {
        ServidorBanco = endereco;
        bool tentou = false;
        EXPECT_FALSE(AbrirBancoDeDados([&] { tentou = true; })) << endereco.toStdString();
        EXPECT_TRUE(tentou);
        EXPECT_FALSE(dm.CONEXAO.Connected());
        return caixa();
    }
    QString caixa() const
    {
        if (Dialogs::shown().size() != 1) {
            ADD_FAILURE() << "boxes shown: " << Dialogs::shown().size();
            return {};
        }
        EXPECT_EQ(Dialogs::shown()[0].kind, Dialogs::Kind::Error);
        return Dialogs::shown()[0].text;
    }

    // what every such box says, and what the log keeps of it
    void conferir(const QString &texto, const QString &tentado, const QString &causa) const
    {
        EXPECT_TRUE(texto.startsWith(Cabecalho + tentado + QStringLiteral("\n\nCausa provável: ") + causa)) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QStringLiteral(".\n\n1. "))) << "nothing to check: " << texto.toStdString();
        // none of the engine's English words
        static const QRegularExpression ingles(QStringLiteral("\\b(error|operation|file|database|unable|failed)\\b"),
                                               QRegularExpression::CaseInsensitiveOption);
        EXPECT_FALSE(ingles.match(texto).hasMatch()) << texto.toStdString();

        QFile f(log);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "nothing in the log";
        const QString registro = QString::fromUtf8(f.readAll());
        QString esperado = texto;
        esperado.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
        EXPECT_TRUE(registro.contains(QStringLiteral("ERRO:") + esperado + QStringLiteral("\r\n\r\nMensagem do banco de dados:\r\n")))
            << registro.toStdString();
    }
};

TEST_F(DatabaseOpen, FaultsOfTheFileAndOfTheServer)
{
    QFile lixo(dir.filePath(QStringLiteral("planilha.fdb")));
    ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
    lixo.write(QByteArray(65536, 'x'));
    lixo.close();
    const QString truncado = copia(QStringLiteral("truncado.fdb"), 8192);
    const QString ausente = dir.filePath(QStringLiteral("ERP.FDB"));

    const struct {
        QString endereco;
        QString tentado;
        QString causa;
    } casos[] = {
        {ausente, QStringLiteral("Arquivo: ") + ausente, QStringLiteral("o arquivo do banco de dados não foi encontrado.")},
        {lixo.fileName(), QStringLiteral("Arquivo: ") + lixo.fileName(),
         QStringLiteral("o arquivo não é um banco de dados do Firebird")},
        {truncado, QStringLiteral("Arquivo: ") + truncado, QStringLiteral("o arquivo do banco de dados está incompleto ou danificado")},
        {dir.path(), QStringLiteral("Arquivo: ") + dir.path(), QStringLiteral("o endereço é o de uma pasta")},
        // a port nothing listens on
        {QStringLiteral("127.0.0.1/1:") + ausente, QStringLiteral("Servidor: 127.0.0.1/1\nArquivo no servidor: ") + ausente,
         QStringLiteral("o servidor do banco de dados não respondeu.")},
        {QString(), QStringLiteral("Endereço: (não informado)"), QStringLiteral("o SERVER.CFG da pasta do sistema não informa")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.endereco.toStdString());
        QFile::remove(log);
        Dialogs::script({});
        conferir(abrir(c.endereco), c.tentado, c.causa);
    }
}

TEST_F(DatabaseOpen, AFolderWithoutWritePermission)
{
    const QString pasta = dir.filePath(QStringLiteral("somente-leitura"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString arquivo = copia(QStringLiteral("somente-leitura/ERP.FDB"));
    const auto leitura = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QFile::setPermissions(arquivo, leitura);
    QFile::setPermissions(pasta, leitura | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther);
    // the super user writes past permissions: the immutable flag stops even him
    int imutavel = -1;
    if (geteuid() == 0) {
        imutavel = ::open(QFile::encodeName(arquivo).constData(), O_RDONLY);
        int flags = 0;
        if (imutavel < 0 || ::ioctl(imutavel, FS_IOC_GETFLAGS, &flags) != 0 ||
            (flags |= FS_IMMUTABLE_FL, ::ioctl(imutavel, FS_IOC_SETFLAGS, &flags)) != 0) {
            if (imutavel >= 0)
                ::close(imutavel);
            QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            GTEST_SKIP() << "running as root on a file system without the immutable flag";
        }
    }
    const QString texto = abrir(arquivo);
    if (imutavel >= 0) {
        int flags = 0;
        ::ioctl(imutavel, FS_IOC_GETFLAGS, &flags);
        flags &= ~FS_IMMUTABLE_FL;
        ::ioctl(imutavel, FS_IOC_SETFLAGS, &flags);
        ::close(imutavel);
    }
    QFile::setPermissions(pasta, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    conferir(texto, QStringLiteral("Arquivo: ") + arquivo,
             QStringLiteral("sem permissão de gravação no arquivo do banco de dados ou na pasta dele."));
}

TEST_F(DatabaseOpen, ADatabaseAnotherProgramHolds)
{
    if (TestDatabase::viaServer())
        GTEST_SKIP() << "a server shares its databases";
    const QString isql = QStandardPaths::findExecutable(QStringLiteral("isql-fb"));
    if (isql.isEmpty())
        GTEST_SKIP() << "isql-fb (firebird3.0-utils) not installed";
    const QString arquivo = copia(QStringLiteral("ERP.FDB"));
    // the engine's own command line tool, embedded like the program, holds it
    QProcess outro;
    outro.start(isql, {QStringLiteral("-user"), QStringLiteral("SYSDBA"), arquivo});
    ASSERT_TRUE(outro.waitForStarted());
    outro.write("SELECT 'ABERTO' FROM RDB$DATABASE;\n");
    QByteArray saida;
    while (!saida.contains("ABERTO") && outro.waitForReadyRead(10000))
        saida += outro.readAllStandardOutput();
    ASSERT_TRUE(saida.contains("ABERTO")) << saida.constData() << outro.readAllStandardError().constData();

    const QString texto = abrir(arquivo);
    outro.closeWriteChannel();
    outro.waitForFinished();
    conferir(texto, QStringLiteral("Arquivo: ") + arquivo, QStringLiteral("o banco de dados está aberto por outro programa"));
}

TEST_F(DatabaseOpen, AServerThatRefusesTheUser)
{
    const QString causa = QStringLiteral("o servidor recusou o usuário ou a senha do banco de dados (usuário SYSDBA).");
    SenhaBanco = QStringLiteral("senha-que-nao-confere");
    QString texto;
    QString endereco;
    if (TestDatabase::viaServer()) {
        TestDatabase db;
        endereco = db.address();
        texto = abrir(endereco);
    } else {
        // the embedded engine signs anyone in: the client's words for a refusal
        endereco = QStringLiteral("servidor:/dados/ERP.FDB");
        ObjTrataErro->TratarFalhaAbertura(
            DbError(QStringLiteral("Your user name and password are not defined. Ask your database administrator to set "
                                   "up a Firebird login."),
                    DbError::Kind::Login, isc_login, -902, {isc_login}),
            endereco, UsuarioBanco);
        texto = caixa();
    }
    const int doisPontos = int(endereco.indexOf(QLatin1Char(':')));
    conferir(texto,
             QStringLiteral("Servidor: ") + endereco.left(doisPontos) + QStringLiteral("\nArquivo no servidor: ") +
                 endereco.mid(doisPontos + 1),
             causa);
    EXPECT_FALSE(texto.contains(SenhaBanco));
    QFile f(log);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains(SenhaBanco.toUtf8()));
}

} // namespace
