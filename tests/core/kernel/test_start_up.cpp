// Start-up: SERVER.CFG, the colour files, the working context and the
// creation order of the forms and data modules of the run.
#include "core/config/deployment.h"
#include "core/encoding/ini_file.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <csignal>
#include <cstdlib>

#include <gtest/gtest.h>

namespace {

class StartUp : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    void SetUp() override
    {
        ResetWorkingContext();
        DefinirPastaDoPrograma(dir.path());
        Deployment::ensure(dir.path());
        Deployment::load(dir.path());
        Deployment::current().setDefaultDatabasePassword(QStringLiteral("senha-da-instalacao"));
        PastaSistema = PastaDoPrograma();
    }
    void TearDown() override
    {
        DefinirPastaDoPrograma(QString());
        ResetWorkingContext();
    }
    QString file(const QString &name) const { return dir.filePath(name); }
};

TEST_F(StartUp, MissingServerCfgGivesTheDefaults)
{
    LerServerCfg();
    EXPECT_EQ(ServidorBanco, QString());
    EXPECT_EQ(UsuarioBanco, QStringLiteral("SYSDBA"));
    EXPECT_EQ(SenhaBanco, QStringLiteral("senha-da-instalacao"));
}

TEST_F(StartUp, ServerCfgValuesInTheWindowsCodePage)
{
    QFile f(file(QStringLiteral("SERVER.CFG")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // "São" in Windows-1252
    f.write("[SERVER]\r\nENDERECO=servidor:/dados/S\xe3o.fdb\r\nUSUARIO=ERP\r\nSENHA=abc\r\n");
    f.close();
    LerServerCfg();
    EXPECT_EQ(ServidorBanco, QStringLiteral("servidor:/dados/São.fdb"));
    EXPECT_EQ(UsuarioBanco, QStringLiteral("ERP"));
    EXPECT_EQ(SenhaBanco, QStringLiteral("abc"));
}

TEST_F(StartUp, WithoutCoresIniTheDefaultsAreWrittenToTheUsersFile)
{
    // nobody signed in: the defaults, and no file named after nobody
    CarregarCores();
    EXPECT_EQ(CorTela, QStringLiteral("clSkyBlue"));
    EXPECT_EQ(CorBotaoGerenciador, QStringLiteral("clBlack"));
    EXPECT_EQ(CorLink, QStringLiteral("$00BBFFBB"));
    EXPECT_FALSE(QFile::exists(file(QStringLiteral(".INI"))));

    UsuarioAtual = QStringLiteral("ANA");
    CarregarCores();
    ASSERT_TRUE(QFile::exists(file(QStringLiteral("ANA.INI"))));
    IniFile ini(file(QStringLiteral("ANA.INI")));
    EXPECT_EQ(ini.ReadSection(QStringLiteral("CORES")),
              (QStringList{QStringLiteral("TELA"), QStringLiteral("TEXTO"), QStringLiteral("EDICAO"), QStringLiteral("FOCUS"),
                           QStringLiteral("DBTEXTO")}));
    EXPECT_EQ(ini.ReadString(QStringLiteral("GRID"), QStringLiteral("LEITURA"), QString()), QStringLiteral("clWhite"));
}

TEST_F(StartUp, WithCoresIniTheUserFileIsRead)
{
    QFile(file(QStringLiteral("CORES.INI"))).open(QIODevice::WriteOnly);
    QFile(file(QStringLiteral(".INI"))).open(QIODevice::WriteOnly); // empty
    CarregarCores();
    EXPECT_EQ(CorTela, QStringLiteral("$00D8D8D8"));
    EXPECT_EQ(CorLink, QStringLiteral("$00BBFFBB"));
    EXPECT_TRUE(CorBotaoGerenciador.isEmpty());
    EXPECT_TRUE(CorLabelGerenciador.isEmpty());

    UsuarioAtual = QStringLiteral("MARIA");
    IniFile(file(QStringLiteral("MARIA.INI"))).WriteString(QStringLiteral("CORES"), QStringLiteral("TELA"), QStringLiteral("clYellow"));
    CarregarCores();
    EXPECT_EQ(CorTela, QStringLiteral("clYellow"));
    EXPECT_EQ(CorTexto, QStringLiteral("clBlack"));
}

TEST_F(StartUp, ResetPutsEveryValueBack)
{
    EmpresaAtual = 3;
    UsuarioAtual = QStringLiteral("JOAO");
    ModoSeguranca = true;
    ValorContabil = Decimal::fromString(QStringLiteral("10,50"));
    RetornoPesquisa = QStringLiteral("7");
    ResetWorkingContext();
    EXPECT_EQ(EmpresaAtual, 0);
    EXPECT_TRUE(UsuarioAtual.isEmpty());
    EXPECT_FALSE(ModoSeguranca);
    EXPECT_TRUE(ValorContabil.isZero());
    EXPECT_TRUE(RetornoPesquisa.isEmpty());
}

TEST(CreationOrder, RegisteredRowsAreCreatedInOrderAndTheOthersSkipped)
{
    const QStringList &order = CriacaoAplicacao::ordem();
    ASSERT_EQ(order.size(), 44);
    EXPECT_EQ(order.first(), QStringLiteral("TMenu"));
    EXPECT_EQ(order.at(2), QStringLiteral("RAVAzorudi"));
    EXPECT_EQ(order.last(), QStringLiteral("TfrmConsultaNFeDest"));
    const QStringList made = CriacaoAplicacao::criarTodos();
    EXPECT_TRUE(made.contains(QStringLiteral("RAVAzorudi")));
    EXPECT_TRUE(made.contains(QStringLiteral("TProcessando")));
    EXPECT_LT(made.indexOf(QStringLiteral("RAVAzorudi")), made.indexOf(QStringLiteral("TProcessando")));
    for (const QString &c : made)
        EXPECT_TRUE(CriacaoAplicacao::registrada(c));
    ASSERT_NE(VIVudorov, nullptr);
    EXPECT_FALSE(VIVudorov->CONEXAO.Connected()); // nothing opens the database at creation

    // the wait form keeps the last caller's texts
    ASSERT_NE(Processando, nullptr);
    Processando->lblStatus->setText(QStringLiteral("Atualizando fatura(s)"));
    Processando->Mostrar();
    Processando->close();
    Processando->Mostrar();
    EXPECT_EQ(Processando->lblStatus->text(), QStringLiteral("Atualizando fatura(s)"));
    Processando->close();
    CriacaoAplicacao::liberarTodos();
    EXPECT_EQ(VIVudorov, nullptr);
    EXPECT_EQ(Processando, nullptr);
}

TEST(StopSignals, EachSignalReachesTheQtThreadAndTheHandlersFoundComeBack)
{
    struct sigaction antes[2];
    sigaction(SIGTERM, nullptr, &antes[0]);
    sigaction(SIGINT, nullptr, &antes[1]);
    QList<int> recebidos;
    {
        SinaisDeEncerramento sinais([&](int sinal) { recebidos << sinal; });
        // the process goes on: each signal arrives as a call in the event loop
        ASSERT_EQ(::raise(SIGTERM), 0);
        ASSERT_EQ(::raise(SIGINT), 0);
        EXPECT_TRUE(recebidos.isEmpty());
        QDeadlineTimer prazo(10000);
        while (recebidos.size() < 2 && !prazo.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_EQ(recebidos, (QList<int>{SIGTERM, SIGINT}));
    }
    struct sigaction depois[2];
    sigaction(SIGTERM, nullptr, &depois[0]);
    sigaction(SIGINT, nullptr, &depois[1]);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(reinterpret_cast<void *>(depois[i].sa_handler), reinterpret_cast<void *>(antes[i].sa_handler));
}

// a program whose thread never reads the first SIGTERM (busy, or a
// window that does not close) ends on the second, by the signal itself
TEST(StopSignals, TheSameSignalTwiceEndsTheProgramAtOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            SinaisDeEncerramento sinais([](int) {});
            ::raise(SIGTERM); // noted, waiting for the event loop that never runs
            ::raise(SIGTERM);
            std::_Exit(0);
        },
        ::testing::KilledBySignal(SIGTERM), "");
}

} // namespace
