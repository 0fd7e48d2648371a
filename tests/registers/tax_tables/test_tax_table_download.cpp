// "Sincronismo" against a real FTP server on 127.0.0.1: the files fetched
// into the import folder with their lines, a file missing on the server, the
// attempt counter over failed logins and a "450" reply, and the import that
// runs on the folder in every case.
#include "tests/support/local_ftp_server.h"

#include "tests/core/refdata_import/import_files.h"

#include "core/config/deployment.h"
#include "core/data/query.h"
#include "core/kernel/working_context.h"
#include "core/net/ftp_client.h"
#include "core/ui/dialogs.h"
#include "registers/tax_table_download.h"
#include "registers/tax_table_download_form.h"
#include "tests/support/testdb.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace TabelasReceita;

namespace {

// Each line goes through win1252::encode and gets its own CR LF, the last one included, so
// {"5102|Venda"} becomes 10 + 2 = 12 bytes. An empty list gives an empty array.
QByteArray arquivo(const QStringList &linhas)
{
    QByteArray b;
    for (const QString &l : linhas)
        b += win1252::encode(l) + "\r\n";
    return b;
}

// The tests share process-wide state through this fixture: PastaSistema, the current Deployment
// and the connection attempt counter. Since googletest builds a new fixture object for each test,
// the database and the temporary program folder are new each time, while that global state has to
// be reset by SetUp and TearDown.
class Sincronismo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no test works on an invalid
        // program path.
        ASSERT_TRUE(programa.isValid());
        Deployment::ensure(programa.path());
        Deployment::load(programa.path());
        PastaSistema = programa.path() + QLatin1Char('/');
        // The counter outlives a test. Left over from an earlier one, it could make the form
        // refuse the server before any login.
        ZerarTentativasConexao();
    }
    void TearDown() override
    {
        PastaSistema.clear();
        ZerarTentativasConexao();
    }
    // the installation's settings for this server, the password sealed
    void configurar(const LocalFtpServer &s, const QString &senha)
    {
        Deployment &d = Deployment::current();
        d.setValue(ChaveServidor, QStringLiteral("127.0.0.1"));
        d.setValue(ChavePorta, QString::number(s.porta()));
        d.setValue(ChaveUsuario, s.opcoes().usuario);
        // The password is stored sealed, as ConfiguracaoFtp::daInstalacao() leaves it. Tests that
        // need a plain or damaged value write ChaveSenha again after this call.
        d.setValue(ChaveSenha, d.seal(senha));
    }
    // The same folder the form reaches through PastaSistema. The question about a missing folder,
    // tested below, quotes this path.
    QString pasta() const { return programa.path() + QStringLiteral("/IMPORTACAO"); }
    void criarPasta() const { QDir().mkpath(pasta()); }
    // a file of the import folder (the folder made when missing)
    void naPasta(const QString &nome, const QByteArray &conteudo) const
    {
        criarPasta();
        QFile f(pasta() + QLatin1Char('/') + nome);
        // An ASSERT in a helper returns from the helper alone; the calling test goes on with the
        // failure recorded. It also requires the helper to return void.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
    // Splitting an empty text still gives one empty string, so the list has at least one element
    // and its size alone does not tell an empty box from a single line.
    QStringList download(const TfrmTabela_RFB &f) const { return f.mDownload->toPlainText().split(QLatin1Char('\n')); }
    QStringList mensagens(const TfrmTabela_RFB &f) const { return f.mMSG->toPlainText().split(QLatin1Char('\n')); }
    long long contar(const QString &tabela)
    {
        // The query runs on the connection the tests hand to the form, and reads the count under
        // the column name COUNT, which the statement leaves without an alias.
        Query q(&db.conn());
        q.setSQL(QStringLiteral("SELECT COUNT(*) FROM ") + tabela);
        q.Open();
        return dbvalue::toInt(q.value(QStringLiteral("COUNT")));
    }

    TestDatabase db;
    // QTemporaryDir deletes the folder with its contents when the fixture object goes, so the
    // tests need no cleanup of their own for IMPORTACAO.
    QTemporaryDir programa;
};

} // namespace

TEST_F(Sincronismo, BaixaOsArquivosDizOQueFaltaEImporta)
{
    LocalFtpServer servidor;
    INICIAR_FTP(servidor);
    // Every table but number 12 exists on the server as an empty file, so tab012.txt is the one
    // that is reported missing. The two servir calls after the loop then give tab001.txt and
    // tab007.txt one row each.
    for (const ItemDownload &item : DescricaoTabelaRFB())
        if (item.numero != 12)
            servidor.servir(item.arquivo, QByteArray());
    servidor.servir(QStringLiteral("tab001.txt"), arquivo({QStringLiteral("5102|Venda de mercadoria")}));
    servidor.servir(QStringLiteral("tab007.txt"), arquivo({QStringLiteral("01|Operação tributável")}));
    configurar(servidor, servidor.opcoes().senha);
    // what the folder held of tab012.txt stays when the server has none
    // (it is not one of the files imported)
    const QByteArray antigo = arquivo({QStringLiteral("1|01.01|Antigo")});
    // Writing this file also creates the import folder. Without it the form would first ask
    // whether to create one, and the script below holds no answer for that.
    naPasta(QStringLiteral("tab012.txt"), antigo);

    TfrmTabela_RFB form(&db.conn());
    // The script has to exist before the click, because it takes the dialogs the form opens and
    // records them for shown().
    Dialogs::Script script;
    form.cmdOKClick();

    const QStringList linhas = download(form);
    // One line for each of the 37 downloads, the missing file included, then one for each of the
    // 15 imports. Download number n is therefore at index n - 1, and the imports start at index
    // 37.
    ASSERT_EQ(linhas.size(), 37 + 15);
    // The description has 30 characters, so leftJustified(110) adds 80 blanks before " Concluído".
    EXPECT_EQ(linhas[6], QStringLiteral("Copiando...[07] ") +
                             QStringLiteral("PIS  - Situação Tributária PIS").leftJustified(110) + QStringLiteral(" Concluído"));
    EXPECT_EQ(linhas[11], QStringLiteral("Tabela tab012.txt não encontrada !!!"));
    EXPECT_TRUE(linhas[12].startsWith(QStringLiteral("Copiando...[13] Tipo CT"))) << linhas[12].toStdString();
    EXPECT_TRUE(linhas[37].startsWith(QStringLiteral("Importando CFOP - Código Fiscal")));
    EXPECT_TRUE(linhas[37].endsWith(QStringLiteral("  00001 registros. 00001 inserido(s).")));
    EXPECT_EQ(mensagens(form),
              QStringList({QStringLiteral("Aguarde conexão..."), QStringLiteral("Conectado..."),
                           QStringLiteral("Iniciando download..."), QStringLiteral("Download concluído.."),
                           QStringLiteral("Desconetado..."), QStringLiteral("Atualizando banco de dados..."),
                           QStringLiteral("Concluído...")}));
    // value(0) gives a default entry when no dialog was shown, so the check fails with a readable
    // difference instead of an index error.
    EXPECT_EQ(script.shown().value(0).text, QStringLiteral("Concluído !"));

    EXPECT_EQ(contar(QStringLiteral("CFOP")), 1);
    EXPECT_EQ(contar(QStringLiteral("CSTPIS")), 1);
    QFile velho(pasta() + QStringLiteral("/tab012.txt"));
    ASSERT_TRUE(velho.open(QIODevice::ReadOnly));
    EXPECT_EQ(velho.readAll(), antigo);
    // the password is in no text the form shows
    const QString senha = servidor.opcoes().senha;
    EXPECT_FALSE(form.mMSG->toPlainText().contains(senha));
    EXPECT_FALSE(form.mDownload->toPlainText().contains(senha));
    EXPECT_FALSE(form.sb->currentMessage().contains(senha));
}

TEST_F(Sincronismo, TresFalhasDeLoginEOServidorFicaOcupadoAteReiniciar)
{
    LocalFtpServer servidor;
    INICIAR_FTP(servidor);
    configurar(servidor, QStringLiteral("senha errada"));
    // The local file gives the import something to write although no login succeeds; the count of
    // CFOP rows after the loop shows that it ran.
    naPasta(QStringLiteral("tab001.txt"), arquivo({QStringLiteral("5102|Venda")}));
    TfrmTabela_RFB form(&db.conn());
    // Only the start of the message is fixed here, with the port filled in. What the form adds
    // about the import comes after it, hence the startsWith below.
    const QString recusado = QStringLiteral("O download das tabelas não foi concluído: O servidor FTP 127.0.0.1 (porta %1) "
                                            "recusou o usuário ou a senha (resposta 530).")
                                 .arg(servidor.porta());
    for (int vez = 0; vez < 3; ++vez) {
        // A new script in each pass makes shown() hold the dialogs of that click alone, so the
        // size stays 1 instead of growing with the passes.
        Dialogs::Script script;
        form.cmdOKClick();
        EXPECT_EQ(TentativasConexao(), vez + 1);
        // one message says what happened; the import still ran on what the folder holds
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].kind, Dialogs::Kind::Warning);
        EXPECT_TRUE(script.shown()[0].text.startsWith(recusado)) << script.shown()[0].text.toStdString();
        EXPECT_FALSE(mensagens(form).contains(QStringLiteral("Conectado...")));
        EXPECT_FALSE(mensagens(form).contains(QStringLiteral("Concluído...")));
    }
    // Three imports of the same file leave one row, as code 5102 is not inserted again once it is
    // in the table.
    EXPECT_EQ(contar(QStringLiteral("CFOP")), 1);
    // logins() counts refused logins too, so three failed clicks give 3. The value is kept to
    // compare with after the fourth click.
    const int logins = servidor.logins();
    EXPECT_EQ(logins, 3);

    Dialogs::Script script;
    form.cmdOKClick();
    ASSERT_EQ(script.shown().size(), 1);
    // With three failures counted, the fourth click must end in the busy warning, although the
    // server still listens and would answer.
    EXPECT_TRUE(script.shown()[0].text.contains(AvisoServidorOcupado)) << script.shown()[0].text.toStdString();
    EXPECT_EQ(servidor.logins(), logins); // not even tried
}

// A server that refuses the login, is not there, stops answering or goes
// away ends the run in a bounded time with one message that says so, the
// import on what the folder held, and no file left empty or half-written.
TEST_F(Sincronismo, FalhasDoServidorTerminamComUmaMensagemQueDizOQueHouve)
{
    // a port where nothing listens: one the system gave and took back
    quint16 semServidor = 0;
    {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        ASSERT_GE(s, 0);
        // The zeroed address leaves sin_port at 0, which makes bind choose a free port;
        // getsockname then tells which one it was.
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr *>(&a), n), 0);
        ASSERT_EQ(::getsockname(s, reinterpret_cast<sockaddr *>(&a), &n), 0);
        // The port comes back in network byte order, while the settings need the plain number as
        // text.
        semServidor = ntohs(a.sin_port);
        ::close(s);
    }
    // The rows of casos are aggregate initialisers, so they depend on the order of these fields.
    // An empty opcoes stands for a server with default behaviour.
    struct Caso {
        const char *nome;
        LocalFtpServer::Opcoes opcoes;
        // senhaCerta false stores a wrong password. comServidor false points the settings at the
        // port without a listener, although the local server of that case still runs.
        bool senhaCerta, comServidor;
        QString texto;        // in the message
        QString primeiraLinha; // of the download list (empty: none)
    };
    LocalFtpServer::Opcoes parado, cai;
    parado.parado = true;
    cai.cai = true;
    // The first two cases fail before any file is asked for and so have no download line. The
    // other two log in and fail on tab001.txt, which leaves one line about it before the imports.
    const Caso casos[] = {
        {"login recusado", {}, false, true, QStringLiteral("recusou o usuário ou a senha (resposta 530)"), {}},
        {"sem servidor", {}, true, false, QStringLiteral("Não foi possível conectar ao servidor FTP 127.0.0.1"), {}},
        {"parou de responder", parado, true, true, QStringLiteral("parou de responder"),
         QStringLiteral("Tabela tab001.txt não baixada: ")},
        {"caiu", cai, true, true, QStringLiteral("caiu"), QStringLiteral("Tabela tab001.txt não baixada: ")},
    };
    const QByteArray cfop = arquivo({QStringLiteral("5102|Venda")});
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Refused logins and refused connections both count as attempts, so each case starts from
        // zero and does not depend on the ones before it.
        ZerarTentativasConexao();
        LocalFtpServer servidor(c.opcoes);
        INICIAR_FTP(servidor);
        // The server's text for 5102 differs from the folder's "Venda", so the byte comparison at
        // the end would notice a local file replaced by the download.
        servidor.servir(QStringLiteral("tab001.txt"), arquivo({QStringLiteral("5102|Do servidor")}));
        configurar(servidor, c.senhaCerta ? servidor.opcoes().senha : QStringLiteral("errada"));
        // This must follow configurar, which writes the port of the running server.
        if (!c.comServidor)
            Deployment::current().setValue(ChavePorta, QString::number(semServidor));
        // A short limit lets the case of the silent server end by timeout without holding up the
        // test.
        Deployment::current().setValue(ChaveTempoLimite, QStringLiteral("1"));
        QDir(pasta()).removeRecursively();
        naPasta(QStringLiteral("tab001.txt"), cfop);
        TfrmTabela_RFB form(&db.conn());
        Dialogs::Script script;
        form.cmdOKClick();

        ASSERT_EQ(script.shown().size(), 1) << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(script.shown()[0].kind, Dialogs::Kind::Warning);
        EXPECT_TRUE(script.shown()[0].text.startsWith(QStringLiteral("O download das tabelas não foi concluído: ")));
        EXPECT_TRUE(script.shown()[0].text.contains(c.texto)) << script.shown()[0].text.toStdString();
        EXPECT_FALSE(mensagens(form).contains(QStringLiteral("Concluído...")));
        const QStringList linhas = download(form);
        if (c.primeiraLinha.isEmpty()) {
            EXPECT_TRUE(linhas.value(0).startsWith(QStringLiteral("Importando "))) << linhas.value(0).toStdString();
        } else {
            // the first failure ends the download: no other file is tried
            EXPECT_TRUE(linhas.value(0).startsWith(c.primeiraLinha)) << linhas.value(0).toStdString();
            EXPECT_TRUE(linhas.value(1).startsWith(QStringLiteral("Importando "))) << linhas.value(1).toStdString();
        }
        // the folder holds what it held, nothing empty beside it
        const QStringList presentes = QDir(pasta()).entryList(QDir::Files | QDir::Hidden);
        EXPECT_EQ(presentes, QStringList{QStringLiteral("tab001.txt")});
        QFile f(pasta() + QStringLiteral("/tab001.txt"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), cfop);
        // The single row comes from the local file: the failed download did not keep the import
        // from running.
        EXPECT_EQ(contar(QStringLiteral("CFOP")), 1);
        Query q(&db.conn());
        // Without emptying the table, the row of this case would satisfy the count of the next one
        // even if its import had not run.
        q.setSQL(QStringLiteral("DELETE FROM CFOP"));
        q.ExecSQL();
    }

    // no server and an empty folder: the message says nothing was updated
    ZerarTentativasConexao();
    // The settings still name the server of the last case, which was destroyed with its loop pass,
    // so the port is set again to the one without a listener.
    Deployment::current().setValue(ChavePorta, QString::number(semServidor));
    QDir(pasta()).removeRecursively();
    // The folder must exist but be empty. If it were missing, the form would ask about creating it
    // before trying to connect.
    criarPasta();
    TfrmTabela_RFB form(&db.conn());
    Dialogs::Script script;
    form.cmdOKClick();
    ASSERT_EQ(script.shown().size(), 1) << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(script.shown()[0].text.contains(QStringLiteral("Nenhuma tabela foi atualizada")))
        << script.shown()[0].text.toStdString();
    EXPECT_FALSE(mensagens(form).contains(QStringLiteral("Concluído...")));
}

TEST_F(Sincronismo, FinalizarCancelaUmDownloadParadoENadaGrava)
{
    LocalFtpServer::Opcoes o;
    o.parado = true;
    LocalFtpServer servidor(o);
    INICIAR_FTP(servidor);
    servidor.servir(QStringLiteral("tab001.txt"), arquivo({QStringLiteral("5102|Do servidor")}));
    configurar(servidor, o.senha);
    // The limit is far longer than the 300 ms of the timer below, so the run ends through the
    // button and not through a timeout.
    Deployment::current().setValue(ChaveTempoLimite, QStringLiteral("120"));
    naPasta(QStringLiteral("tab001.txt"), arquivo({QStringLiteral("5102|Venda")}));
    TfrmTabela_RFB form(&db.conn());
    Dialogs::Script script;
    // "&Finalizar" pressed while the server keeps the first file: it
    // cancels the run (the form stays)
    QTimer::singleShot(300, &form, [&] { form.cmdFechar->click(); });
    // This call returns after the cancellation. The timer can fire in the meantime because the
    // form handles events while it waits for the server.
    form.cmdOKClick();
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].text,
              QStringLiteral("Atualização cancelada: Transferência cancelada.\nNada foi gravado no banco de dados."));
    // The folder held a valid row, so zero shows that a cancelled run skips the import, unlike a
    // failed server, after which the local files are still imported.
    EXPECT_EQ(contar(QStringLiteral("CFOP")), 0);
    EXPECT_TRUE(form.cmdOK->isEnabled());
    // A cancelled transfer is not a failed login and leaves the attempt counter alone.
    EXPECT_EQ(TentativasConexao(), 0);
}

TEST_F(Sincronismo, SenhaDigitadaEmClaroESeladaAoSerLida)
{
    LocalFtpServer servidor;
    INICIAR_FTP(servidor);
    // Called for the server, port and user; the password it seals is replaced on the next line by
    // the plain one, as if typed into the settings by hand.
    configurar(servidor, QString());
    Deployment::current().setValue(ChaveSenha, servidor.opcoes().senha);
    // Reading the settings has a side effect: a plain password is replaced in the Deployment by
    // its sealed form, which the checks below read back and unseal.
    const ConfiguracaoFtp cfg = ConfiguracaoFtp::daInstalacao();
    EXPECT_TRUE(cfg.problema.isEmpty()) << cfg.problema.toStdString();
    const QString guardada = Deployment::current().value(ChaveSenha);
    EXPECT_NE(guardada, servidor.opcoes().senha);
    EXPECT_EQ(Deployment::current().unseal(guardada), servidor.opcoes().senha);
    FtpClient ftp;
    EXPECT_TRUE(Conexao(ftp, cfg, [](const QString &) {}));

    // a seal that does not open is said, not used
    Deployment::current().setValue(ChaveSenha, guardada.left(guardada.size() - 4) + QStringLiteral("AAAA"));
    EXPECT_FALSE(ConfiguracaoFtp::daInstalacao().problema.isEmpty());
}

TEST_F(Sincronismo, Resposta450NaoConta)
{
    LocalFtpServer::Opcoes o;
    o.ocupado = true;
    LocalFtpServer servidor(o);
    INICIAR_FTP(servidor);
    configurar(servidor, o.senha);
    QStringList status;
    FtpClient ftp;
    // Four passes are one more than the three failures that block the server. If a 450 reply
    // counted, the fourth would not reach it and logins() would stay at 3.
    for (int vez = 0; vez < 4; ++vez)
        EXPECT_FALSE(Conexao(ftp, ConfiguracaoFtp::daInstalacao(), [&](const QString &t) { status << t; }));
    EXPECT_EQ(servidor.logins(), 4);
    EXPECT_EQ(TentativasConexao(), 0);
    // The list collects the texts of all four passes; the first two belong to the first pass, and
    // the [0] is the attempt count at that time.
    EXPECT_EQ(status.mid(0, 2), QStringList({QStringLiteral("Autenticando...[0]"), QStringLiteral("Falha !!!")}));
}

// a failed attempt counts by the server's reply code alone: a port such as
// 45011 in the message is no "450" (the busy reply that does not count)
TEST_F(Sincronismo, UmaPortaComOs450DaRespostaOcupadaContaATentativa)
{
    quint16 porta = 0;
    // Any port in this range has 450 as its first three digits. The loop stops at the first one
    // that bind accepts, and each socket is closed again, so the port found has no listener.
    for (quint16 p = 45000; p < 45100 && !porta; ++p) {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(p);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (s >= 0 && ::bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0)
            porta = p;
        if (s >= 0)
            ::close(s);
    }
    ASSERT_NE(porta, 0) << "nenhuma porta livre entre 45000 e 45099";
    // nothing listens there now: the connection is refused
    Deployment &d = Deployment::current();
    d.setValue(ChaveServidor, QStringLiteral("127.0.0.1"));
    d.setValue(ChavePorta, QString::number(porta));
    d.setValue(ChaveUsuario, QStringLiteral("receita"));
    d.setValue(ChaveSenha, d.seal(QStringLiteral("senha")));
    FtpClient ftp;
    QString motivo;
    EXPECT_FALSE(Conexao(ftp, ConfiguracaoFtp::daInstalacao(), [](const QString &) {}, &motivo));
    // This proves that the digits 450 really are in the message; without it, the count below would
    // not show that the text is ignored.
    EXPECT_TRUE(motivo.contains(QString::number(porta))) << motivo.toStdString();
    EXPECT_EQ(TentativasConexao(), 1);
}

TEST_F(Sincronismo, PastaInexistenteENaoEncerraAntesDeConectar)
{
    LocalFtpServer servidor;
    INICIAR_FTP(servidor);
    configurar(servidor, servidor.opcoes().senha);
    TfrmTabela_RFB form(&db.conn());
    {
        // The inner block ends this script before the next one starts, so the answer No and its
        // recorded dialog do not reach the second click.
        Dialogs::Script script({Dialogs::No});
        form.cmdOKClick();
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].text,
                  QStringLiteral("Atenção: A pasta para importação de dados não existe !!!\n%1\nDeseja Criar Agora ?")
                      .arg(QDir::toNativeSeparators(pasta())));
    }
    EXPECT_FALSE(QDir(pasta()).exists());
    EXPECT_TRUE(form.mMSG->toPlainText().isEmpty());
    EXPECT_EQ(servidor.logins(), 0);

    Dialogs::Script script({Dialogs::Yes});
    form.cmdOKClick();
    EXPECT_TRUE(QDir(pasta()).exists());
    // No file was put on the server, so this run is about the folder being created and the login
    // following it, not about the tables.
    EXPECT_EQ(servidor.logins(), 1);
}

TEST(ClienteFtp, LoginRecusadoEArquivosIntactos)
{
    LocalFtpServer servidor;
    INICIAR_FTP(servidor);
    const QByteArray bytes("linha 1\r\nlinha 2\n\x80\x93\xff\x00fim", 22);
    servidor.servir(QStringLiteral("tab001.txt"), bytes);
    QTemporaryDir local;

    FtpClient ftp;
    ftp.setServidor(QStringLiteral("127.0.0.1"), servidor.porta());
    const QString errada = QStringLiteral("não-é-esta");
    ftp.setCredenciais(servidor.opcoes().usuario, errada);
    // A refused login gives the kind of failure, the server's code and a text that includes the
    // code but not the password, and leaves the client disconnected. The same object can then
    // connect with other credentials.
    const FtpClient::Resultado recusado = ftp.conectar();
    EXPECT_FALSE(recusado.ok);
    EXPECT_EQ(recusado.falha, FtpClient::Falha::Login);
    EXPECT_EQ(recusado.resposta, 530);
    EXPECT_TRUE(recusado.erro.contains(QStringLiteral("530"))) << recusado.erro.toStdString();
    EXPECT_FALSE(recusado.erro.contains(errada));
    EXPECT_FALSE(ftp.conectado());

    ftp.setCredenciais(servidor.opcoes().usuario, servidor.opcoes().senha);
    ASSERT_TRUE(ftp.conectar().ok);
    // a missing file leaves the local copy; the session goes on
    const QString destino = local.filePath(QStringLiteral("tab001.txt"));
    {
        QFile f(destino);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("anterior");
    }
    // The 550 reply is reported as a file failure, not a connection failure, so the later download
    // needs no new login. The old content shows that the local file is not truncated before the
    // server has agreed to send.
    const FtpClient::Resultado faltando = ftp.baixar(QStringLiteral("receita/tab099.txt"), destino);
    EXPECT_FALSE(faltando.ok);
    EXPECT_EQ(faltando.falha, FtpClient::Falha::Arquivo);
    EXPECT_EQ(faltando.resposta, 550);
    QFile anterior(destino);
    ASSERT_TRUE(anterior.open(QIODevice::ReadOnly));
    EXPECT_EQ(anterior.readAll(), QByteArray("anterior"));
    anterior.close();

    // binary: line ends and the 0x80-0xFF bytes arrive as they are
    const FtpClient::Resultado r = ftp.baixar(QStringLiteral("receita/tab001.txt"), destino);
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    QFile baixado(destino);
    ASSERT_TRUE(baixado.open(QIODevice::ReadOnly));
    EXPECT_EQ(baixado.readAll(), bytes);
    // The refused login and the accepted one; both downloads used the second session.
    EXPECT_EQ(servidor.logins(), 2);
    ftp.desconectar();
    EXPECT_FALSE(ftp.conectado());
}
