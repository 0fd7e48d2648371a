// The FTP client against a real FTP server on 127.0.0.1: listing a folder,
// the size of a file, a put that replaces the remote file only when whole,
// the progress told around each transfer, a cut download that leaves the
// local file as it was, and the failures told by kind and reply code.
#include "tests/support/local_ftp_server.h"

#include "core/net/ftp_client.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Drives the client through listing, upload, download and delete, checking both the returned
// result and what is left on disk on either side. Tests seed the server's folder with servirEm,
// point a client at it through this helper, and read the outcome back with conteudo or ler. The
// server's options choose the behaviour under test: writable, cutting transfers or busy. An empty
// senha here means the server's own password, so a wrong one must be non-empty.
void preparar(FtpClient &ftp, const LocalFtpServer &s, const QString &senha = {})
{
    ftp.setServidor(QStringLiteral("127.0.0.1"), s.porta());
    ftp.setCredenciais(s.opcoes().usuario, senha.isEmpty() ? s.opcoes().senha : senha);
    ftp.setTempoConexao(5000);
    ftp.setTempoParado(5000);
}

// Returns an empty array both for an empty file and for one that can't be opened, so compare
// against non-empty content.
QByteArray ler(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Returns void because ASSERT_TRUE needs it. A failure ends this helper only; the calling test
// goes on.
void gravar(const QString &caminho, const QByteArray &b)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(b);
}

} // namespace

TEST(FtpClient, ListaOsNomesETamanhoDeUmaPasta)
{
    LocalFtpServer s;
    INICIAR_FTP(s);
    s.servirEm(QStringLiteral("firebird/20261230.sql"), "select 1 from rdb$database;\n");
    s.servirEm(QStringLiteral("firebird/20261230.sql.sig"), "assinatura");
    s.servirEm(QStringLiteral("vazia/.keep"), "");
    // Adding a file and removing it again leaves an empty folder behind, which is what the second
    // listing needs.
    QFile::remove(QDir(s.raiz()).filePath(QStringLiteral("vazia/.keep")));

    FtpClient ftp;
    preparar(ftp, s);
    QStringList nomes;
    const auto r = ftp.listar(QStringLiteral("firebird/"), &nomes);
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    // Sorted so the check doesn't depend on the order in which the server lists the files.
    nomes.sort();
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("20261230.sql"), QStringLiteral("20261230.sql.sig")}));

    // nomes still holds two names here, so the empty result also shows that a listing replaces the
    // list instead of adding to it.
    ASSERT_TRUE(ftp.listar(QStringLiteral("vazia"), &nomes).ok);
    EXPECT_TRUE(nomes.isEmpty());

    qint64 bytes = 0;
    ASSERT_TRUE(ftp.tamanho(QStringLiteral("firebird/20261230.sql"), &bytes).ok);
    // The 27 characters of the statement plus its newline.
    EXPECT_EQ(bytes, 28);
    const auto falta = ftp.tamanho(QStringLiteral("firebird/20261231.sql"), &bytes);
    EXPECT_FALSE(falta.ok);
    EXPECT_EQ(falta.falha, FtpClient::Falha::Arquivo);
    // The failed query overwrites the earlier 28 with -1, so a stale size can't pass for an
    // answer.
    EXPECT_EQ(bytes, -1);
    // the session goes on after a missing file
    EXPECT_TRUE(ftp.listar(QStringLiteral("firebird/"), &nomes).ok);
}

TEST(FtpClient, EnviaSubstituindoOArquivoComProgresso)
{
    LocalFtpServer::Opcoes o;
    o.gravavel = true;
    LocalFtpServer s(o);
    INICIAR_FTP(s);
    s.servirEm(QStringLiteral("downloads/erp"), "velho");
    QTemporaryDir local;
    const QString origem = local.filePath(QStringLiteral("erp"));
    // 300 KiB is 307200 bytes, the figure both progress counters must end on.
    const QByteArray novo(300 * 1024, 'x');
    gravar(origem, novo);

    FtpClient ftp;
    preparar(ftp, s);
    QList<FtpClient::Etapa> etapas;
    qint64 ultimo = -1, total = -1;
    ftp.setProgresso([&](FtpClient::Etapa e, qint64 feitos, qint64 t) {
        // Keeps a stage only when it differs from the last one, so many reports within one stage
        // leave a single entry. The first and last entries then show the order of the stages
        // however many reports came between.
        if (etapas.isEmpty() || etapas.last() != e)
            etapas << e;
        ultimo = feitos;
        total = t;
    });
    const auto r = ftp.enviar(origem, QStringLiteral("downloads/erp"));
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    // The old content "velho" must be wholly replaced, byte for byte.
    EXPECT_EQ(s.conteudo(QStringLiteral("downloads/erp")), novo);
    // no temporary name stays beside it
    EXPECT_EQ(QDir(s.raiz() + QStringLiteral("/downloads")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("erp")});
    ASSERT_FALSE(etapas.isEmpty());
    EXPECT_EQ(etapas.first(), FtpClient::Etapa::Inicio);
    EXPECT_EQ(etapas.last(), FtpClient::Etapa::Fim);
    EXPECT_EQ(ultimo, novo.size());
    EXPECT_EQ(total, novo.size());

    // and back, with the download's progress
    etapas.clear();
    // Downloads into a second name, so the comparison reads what came back from the server and not
    // the file that was sent.
    const QString volta = local.filePath(QStringLiteral("volta"));
    ASSERT_TRUE(ftp.baixar(QStringLiteral("downloads/erp"), volta).ok);
    EXPECT_EQ(ler(volta), novo);
    EXPECT_EQ(etapas.first(), FtpClient::Etapa::Inicio);
    EXPECT_EQ(etapas.last(), FtpClient::Etapa::Fim);
    EXPECT_EQ(ultimo, novo.size());
}

TEST(FtpClient, EnvioRecusadoNaoDeixaArquivo)
{
    LocalFtpServer s; // a read-only account
    INICIAR_FTP(s);
    s.servirEm(QStringLiteral("downloads/erp"), "velho");
    QTemporaryDir local;
    const QString origem = local.filePath(QStringLiteral("erp"));
    gravar(origem, "novo");

    FtpClient ftp;
    preparar(ftp, s);
    const auto r = ftp.enviar(origem, QStringLiteral("downloads/erp"));
    EXPECT_FALSE(r.ok);
    // The refusal is told as an upload failure with the server's own code 550, and the old remote
    // file keeps its content.
    EXPECT_EQ(r.falha, FtpClient::Falha::Envio);
    EXPECT_EQ(r.resposta, 550);
    EXPECT_EQ(s.conteudo(QStringLiteral("downloads/erp")), QByteArray("velho"));

    // The local file is missing, so the failure kind must be Local and not one that blames the
    // server.
    const auto semArquivo = ftp.enviar(local.filePath(QStringLiteral("nao-existe")), QStringLiteral("downloads/x"));
    EXPECT_EQ(semArquivo.falha, FtpClient::Falha::Local);
}

TEST(FtpClient, DownloadCortadoMantemOArquivoLocal)
{
    LocalFtpServer::Opcoes o;
    // Makes the server cut the transfer, so the 200 KiB file can't arrive whole.
    o.corta = true;
    LocalFtpServer s(o);
    INICIAR_FTP(s);
    s.servirEm(QStringLiteral("downloads/erp"), QByteArray(200 * 1024, 'n'));
    QTemporaryDir local;
    const QString destino = local.filePath(QStringLiteral("erp"));
    // Content already in place at the destination; the failed download must neither truncate nor
    // replace it.
    gravar(destino, "instalado");

    FtpClient ftp;
    preparar(ftp, s);
    const auto r = ftp.baixar(QStringLiteral("downloads/erp"), destino);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.falha, FtpClient::Falha::Queda) << r.erro.toStdString();
    EXPECT_EQ(ler(destino), QByteArray("instalado"));
    // QDir::Hidden is included so that a leftover partial file with a leading dot would show up
    // too.
    EXPECT_EQ(QDir(local.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("erp")});
}

TEST(FtpClient, LoginRecusadoEServidorAusente)
{
    LocalFtpServer s;
    INICIAR_FTP(s);
    FtpClient errado;
    // Right user, wrong password: the server answers 530 and the client reports Login.
    preparar(errado, s, QStringLiteral("outra"));
    QStringList nomes;
    const auto r = errado.listar(QStringLiteral("firebird/"), &nomes);
    EXPECT_EQ(r.falha, FtpClient::Falha::Login);
    EXPECT_EQ(r.resposta, 530);
    // The error text may end up on screen or in a log, so it must not carry the password.
    EXPECT_FALSE(r.erro.contains(QStringLiteral("outra")));

    {
        LocalFtpServer::Opcoes o;
        // A busy server is told by its reply code, 450, when conectar is called, before any file
        // command.
        o.ocupado = true;
        LocalFtpServer ocupado(o);
        ASSERT_TRUE(ocupado.iniciado());
        FtpClient ftp;
        preparar(ftp, ocupado);
        const auto b = ftp.conectar();
        EXPECT_FALSE(b.ok);
        EXPECT_EQ(b.resposta, 450);
    }
    FtpClient ausente;
    // The test counts on nothing listening on port 1, so the connection itself fails and there is
    // no login to judge.
    ausente.setServidor(QStringLiteral("127.0.0.1"), 1);
    ausente.setCredenciais(QStringLiteral("u"), QStringLiteral("p"));
    EXPECT_EQ(ausente.conectar().falha, FtpClient::Falha::Conexao);
}

TEST(FtpClient, ApagaUmArquivoEListaOsNomesComoOServidorOsDa)
{
    LocalFtpServer::Opcoes o;
    o.gravavel = true;
    LocalFtpServer s(o);
    INICIAR_FTP(s);
    s.servirEm(QStringLiteral("vendas/mobile12.zip"), "zip");
    s.servirEm(QStringLiteral("vendas/mobile13.zip"), "zip");

    FtpClient ftp;
    preparar(ftp, s);
    QStringList nomes;
    ASSERT_TRUE(ftp.listarNomes(QStringLiteral("vendas/"), &nomes).ok);
    nomes.sort();
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("mobile12.zip"), QStringLiteral("mobile13.zip")}));

    const auto r = ftp.apagar(QStringLiteral("vendas/mobile12.zip"));
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_TRUE(s.conteudo(QStringLiteral("vendas/mobile12.zip")).isEmpty());
    // The neighbouring file is checked as well, to show that the delete touched only the named
    // one.
    EXPECT_EQ(s.conteudo(QStringLiteral("vendas/mobile13.zip")), QByteArray("zip"));
    // a file that is not there: told as such, the session goes on
    const auto falta = ftp.apagar(QStringLiteral("vendas/mobile12.zip"));
    EXPECT_FALSE(falta.ok);
    EXPECT_EQ(falta.falha, FtpClient::Falha::Arquivo);
    EXPECT_EQ(falta.resposta, 550);
    EXPECT_TRUE(ftp.conectado());
    // A path ending in a slash names no file and is reported as Configuracao, a different kind
    // from the Arquivo of a missing file.
    EXPECT_EQ(ftp.apagar(QStringLiteral("vendas/")).falha, FtpClient::Falha::Configuracao);
    ASSERT_TRUE(ftp.listarNomes(QStringLiteral("vendas"), &nomes).ok);
    // The list held two names before this call; only the file that was not deleted remains.
    EXPECT_EQ(nomes, QStringList{QStringLiteral("mobile13.zip")});
}
