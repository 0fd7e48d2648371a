// The program updater's window driven by keys against a local FTP server:
// "&Iniciar" puts the published program in place and shows its transfer,
// a missing server shows "Falha na Conexão...", and F10 publishes only on a
// workstation whose settings allow it.
#include "update_test_key.h"

#include "tests/support/local_ftp_server.h"

#include "updaters/common/update_setup.h"
#include "updaters/common/update_signature.h"
#include "updaters/lumetra/lumetra_window.h"
#include "updaters/lumetra/program_update.h"

#include "core/config/deployment.h"
#include "core/data/query.h"
#include "core/ui/dialogs.h"
#include "core/ui/form_driver.h"
#include "tests/support/testdb.h"

#include <QDir>
#include <QLabel>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using Lumetra::NomePrograma;

namespace {

// Gives the deployment whose seal protects the FTP password stored in the company row. Settings
// are loaded again only when ensure returns true, and current() is read after that, so callers get
// the reloaded state.
Deployment &instalacao()
{
    const QString pasta = Deployment::current().folder();
    if (Deployment::ensure(pasta))
        Deployment::load(pasta);
    return Deployment::current();
}

// The window takes its FTP account from the EMPRESA row and its program folder from pasta_. The
// server object exists from construction, so SetUp can read its user and password, but each test
// that needs it running starts it with INICIAR_FTP. The port is not in the row and is handed to
// the window separately.
class JanelaDoAtualizadorDePrograma : public ::testing::Test
{
protected:
    // Prepares what the window reads on opening: the releases, the company with its FTP account,
    // and an old program whose replacement can be noticed.
    void SetUp() override
    {
        AssinaturaAtualizacao::DefinirChavePublicadora(chave_.publica);
        exec(QStringLiteral("update or insert into CONFIG (CODIGO, VERSAO, RELEASE_SYS, RELEASE_DB) "
                            "values (1, '3.1', '20270102', '20261230') matching (CODIGO)"));
        // The company row below refers to city 7, so the city goes in first.
        db_.insertCity(7, QStringLiteral("CURITIBA"));
        Query q(&db_.conn());
        q.setSQL(QStringLiteral("update or insert into EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, "
                                "RAZAO, CNPJ, ENDERECO, BAIRRO, CEP, NATUREZA_JURIDICA, VERSAOFTP_IP, "
                                "VERSAOFTP_USUARIO, VERSAOFTP_SENHA) values (1, 0, 0, 0, 7, 'LOJA', 'LOJA LTDA', "
                                "'11.222.333/0001-81', 'RUA A', 'CENTRO', '80.000-000', 0, '127.0.0.1', :U, :S) "
                                "matching (EMPRESA)"));
        q.setParam(QStringLiteral("U"), servidor_.opcoes().usuario);
        // The password is stored sealed, while the user name goes in as plain text.
        q.setParam(QStringLiteral("S"), instalacao().seal(servidor_.opcoes().senha));
        q.ExecSQL();
        gravar(QDir(pasta_.path()).filePath(NomePrograma()), "programa antigo");
    }
    void TearDown() override { AssinaturaAtualizacao::DefinirChavePublicadora({}); }

    // The publishing test stores files on the server, which needs a writable account. The function
    // is static because it supplies the options while the member servidor_ is being initialised.
    static LocalFtpServer::Opcoes gravavel()
    {
        LocalFtpServer::Opcoes o;
        o.gravavel = true;
        return o;
    }
    void exec(const QString &sql)
    {
        Query q(&db_.conn());
        q.setSQL(sql);
        q.ExecSQL();
    }
    QStringList caixas()
    {
        QStringList out;
        for (const auto &c : Dialogs::shown())
            out << c.text;
        return out;
    }
    static QString texto(FormDriver &d, const char *nome) { return d.find<QLabel>(QLatin1String(nome))->text(); }

    ChaveDeTeste chave_ = chaveDaSemente();
    TestDatabase db_;
    QTemporaryDir pasta_;
    LocalFtpServer servidor_{gravavel()};
};

} // namespace

TEST_F(JanelaDoAtualizadorDePrograma, IniciarPoeOProgramaPublicadoNoLugar)
{
    INICIAR_FTP(servidor_);
    // The size is what both panels must show at the end: 50000 bytes expected and 50000
    // transferred.
    const QByteArray novo(50000, 'n');
    servidor_.servirEm(QStringLiteral("downloads/") + NomePrograma(), novo);
    // The signature covers the program's name, its version 20270102 and its bytes, so all three
    // must match what is served.
    servidor_.servirEm(QStringLiteral("downloads/") + NomePrograma() + QStringLiteral(".sig"),
                       AssinaturaAtualizacao::AssinarPrograma(chave_.pem, NomePrograma(), 20270102, novo));
    const QString pasta = pasta_.path() + QLatin1Char('/');
    Lumetra::TfrmPrincipal janela(pasta, &db_.conn());
    // Must come before the run, since the company row gives only the host, user and password.
    janela.setPortaFtp(servidor_.porta());
    Dialogs::script(QList<Dialogs::Reply>{});
    FormDriver::run(janela, [&](FormDriver &d) {
        EXPECT_EQ(texto(d, "lblVersao"), QStringLiteral("3.1"));
        EXPECT_EQ(texto(d, "lblRelease"), QStringLiteral("20270102"));
        d.key(QStringLiteral("cmdIniciar"), Qt::Key_Space);
        EXPECT_EQ(texto(d, "lblMensagem"), QStringLiteral("Concluído com êxito."));
        EXPECT_EQ(texto(d, "pnl_tamanho"), QStringLiteral("50000"));
        EXPECT_EQ(texto(d, "pnl_transferencia"), QStringLiteral("50000"));
        EXPECT_EQ(texto(d, "sbPainel0"), QStringLiteral("origem : 127.0.0.1/downloads/") + NomePrograma());
        EXPECT_EQ(texto(d, "sbPainel1"), QStringLiteral("destino: ") + pasta + NomePrograma());
    });
    // A successful update reports through its labels alone; the streamed text lists any unexpected
    // box if this fails.
    EXPECT_TRUE(caixas().isEmpty()) << caixas().join(QLatin1Char('|')).toStdString();
    QFile f(pasta + NomePrograma());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), novo);
}

TEST_F(JanelaDoAtualizadorDePrograma, IniciarSemServidorMostraFalhaNaConexao)
{
    // INICIAR_FTP is not called in this test, so no server of the fixture takes part.
    Lumetra::TfrmPrincipal janela(pasta_.path() + QLatin1Char('/'), &db_.conn());
    janela.setPortaFtp(1); // nothing listens there
    Dialogs::script(QList<Dialogs::Reply>{});
    FormDriver::run(janela, [&](FormDriver &d) {
        d.key(QStringLiteral("cmdIniciar"), Qt::Key_Space);
        EXPECT_EQ(texto(d, "lblMensagem"), QStringLiteral("Falha na Conexão..."));
    });
    // The failed connection appears in the message label and raises no box.
    EXPECT_TRUE(caixas().isEmpty());
}

TEST_F(JanelaDoAtualizadorDePrograma, F10PublicaSoOndeAConfiguracaoPermite)
{
    INICIAR_FTP(servidor_);
    QTemporaryDir build;
    const QDir scripts(QDir(build.path()).filePath(QStringLiteral("SQL/Firebird/Scripts")));
    QDir().mkpath(scripts.path());
    // The database release is 20261230, so the first script falls before the range to publish and
    // the other two fall inside it.
    for (const char *n : {"20261229.sql", "20261230.sql", "20270102.sql"})
        gravar(scripts.filePath(QLatin1String(n)), QByteArray("-- ") + n + "\n");
    // The version is embedded in the program's bytes as the prefix followed by 20270102 and a
    // semicolon; publishing reads it from there to sign the program.
    gravar(QDir(build.path()).filePath(NomePrograma()),
           QByteArray("programa da build ") + AssinaturaAtualizacao::PrefixoVersaoPrograma + "20270102;");
    gravar(QDir(build.path()).filePath(QStringLiteral("chave.pem")), chave_.pem);

    {
        // without the publishing settings F10 sends nothing
        Lumetra::TfrmPrincipal janela(pasta_.path() + QLatin1Char('/'), &db_.conn());
        // The single Ok answers the notice that publishing is not available.
        Dialogs::script({Dialogs::Ok});
        FormDriver::run(janela, [&](FormDriver &d) { d.key(Qt::Key_F10); });
        // Fatal on purpose: front() on the next line needs a box to exist.
        ASSERT_EQ(caixas().size(), 1);
        EXPECT_TRUE(caixas().front().startsWith(QStringLiteral("Publicação não disponível")));
        // No login at all means the refusal came before the server was contacted.
        EXPECT_EQ(servidor_.logins(), 0);
    }

    // The settings name the private key file, the build folder and the FTP account. They are given
    // to a second window, as the first ended with its block.
    Lumetra::ConfiguracaoPublicacao cfg;
    cfg.chavePrivada = QDir(build.path()).filePath(QStringLiteral("chave.pem"));
    cfg.pastaBuild = build.path();
    cfg.conta.host = QStringLiteral("127.0.0.1");
    cfg.conta.porta = servidor_.porta();
    cfg.conta.usuario = servidor_.opcoes().usuario;
    cfg.conta.senha = servidor_.opcoes().senha;
    Lumetra::TfrmPrincipal janela(pasta_.path() + QLatin1Char('/'), &db_.conn());
    janela.setConfiguracaoPublicacao(cfg);
    Dialogs::script(QList<Dialogs::Reply>{});
    FormDriver::run(janela, [&](FormDriver &d) {
        // This time the key goes to the cmdFinalizar button with Shift held, unlike the plain F10
        // above.
        d.key(QStringLiteral("cmdFinalizar"), Qt::Key_F10, Qt::ShiftModifier);
        EXPECT_EQ(texto(d, "sbPainel0"), QStringLiteral("Concluido Com Sucesso"));
    });
    EXPECT_TRUE(caixas().isEmpty()) << caixas().join(QLatin1Char('|')).toStdString();
    // Empty content means the script was not stored: 20261229 is older than the database release
    // 20261230.
    EXPECT_TRUE(servidor_.conteudo(QStringLiteral("firebird/20261229.sql")).isEmpty());
    for (const QString &r : {QStringLiteral("firebird/20261230.sql"), QStringLiteral("firebird/20270102.sql")})
        EXPECT_TRUE(AssinaturaAtualizacao::Verificar(chave_.publica, QFileInfo(r).fileName(), servidor_.conteudo(r),
                                                     servidor_.conteudo(r + QStringLiteral(".sig"))))
            << r.toStdString();
    // the program is signed with the version its build carries
    const QString programa = QStringLiteral("downloads/") + NomePrograma();
    // The version comes back from the verified signature, so 20270102 here proves that the number
    // embedded in the build reached the signature.
    const auto v = AssinaturaAtualizacao::VerificarPrograma(chave_.publica, NomePrograma(), servidor_.conteudo(programa),
                                                            servidor_.conteudo(programa + QStringLiteral(".sig")));
    EXPECT_TRUE(v.valido);
    EXPECT_EQ(v.versao, 20270102);
}
