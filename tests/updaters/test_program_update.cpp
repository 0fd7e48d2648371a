// The program updater against a real FTP server on 127.0.0.1: the published
// program replaces the installed one only whole and signed for its own name;
// publishing sends the scripts of the range in order, then the program, each
// with a signature the updaters accept, and no program after a failed script.
#include "update_test_key.h"

#include "tests/support/local_ftp_server.h"

#include "updaters/common/update_signature.h"
#include "updaters/lumetra/program_update.h"
#include "updaters/lumetra/publishing.h"

#include "core/net/ftp_client.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Lumetra;

namespace {

// Builds the client's account from the server's own options, so a login with it is accepted. The
// port is read at the moment of the call, and the tests call this after starting the server.
Atualizador::ContaFtp conta(const LocalFtpServer &s)
{
    Atualizador::ContaFtp c;
    c.host = QStringLiteral("127.0.0.1");
    c.porta = s.porta();
    c.usuario = s.opcoes().usuario;
    c.senha = s.opcoes().senha;
    return c;
}

// Returns empty bytes when the file cannot be opened, so a missing file and an empty one look
// alike. Comparisons with non-empty content still fail for both.
QByteArray ler(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Each test serves a program and its signature through publicar, runs AtualizarPrograma on the
// temporary folder, and checks with soOInstalado which program is left there. The old program from
// SetUp is the content expected after a refusal.
class AtualizacaoDoPrograma : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AssinaturaAtualizacao::DefinirChavePublicadora(chave_.publica);
        instalado_ = QDir(pasta_.path()).filePath(NomePrograma());
        gravar(instalado_, "programa antigo");
        // Adds the owner's execute permission, so that a test can check that the replacement is
        // executable too.
        QFile::setPermissions(instalado_, QFile::permissions(instalado_) | QFileDevice::ExeOwner);
    }
    void TearDown() override { AssinaturaAtualizacao::DefinirChavePublicadora({}); }

    // The served bytes and the signed name and bytes are separate parameters. Passing the same
    // values gives a valid pair; passing different ones gives an altered file or a signature made
    // for another name.
    void publicar(LocalFtpServer &s, const QByteArray &conteudo, const QString &nomeAssinado,
                  const QByteArray &assinado, int versao = 20270101)
    {
        s.servirEm(QStringLiteral("downloads/") + NomePrograma(), conteudo);
        s.servirEm(QStringLiteral("downloads/") + AssinaturaAtualizacao::NomeAssinatura(NomePrograma()),
                   AssinaturaAtualizacao::AssinarPrograma(chave_.pem, nomeAssinado, versao, assinado));
    }
    // the program folder holds the installed program and nothing else
    void soOInstalado(const QByteArray &esperado)
    {
        EXPECT_EQ(ler(instalado_), esperado);
        // Hidden files are listed too, so a leftover temporary file is noticed even if its name
        // starts with a dot.
        EXPECT_EQ(QDir(pasta_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{NomePrograma()});
    }

    ChaveDeTeste chave_ = chaveDaSemente();
    QTemporaryDir pasta_;
    QString instalado_;
};

} // namespace

TEST_F(AtualizacaoDoPrograma, ProgramaAssinadoSubstituiOInstalado)
{
    LocalFtpServer s;
    INICIAR_FTP(s);
    const QByteArray novo(300000, 'n');
    publicar(s, novo, NomePrograma(), novo);
    // Starts at -1, a size no file has, so a callback that was never called cannot pass for a
    // reported size.
    qint64 informado = -1;
    AvisosAtualizacao avisos;
    avisos.copiando = [&](qint64 t) { informado = t; };
    FtpClient ftp;
    const Atualizacao a = AtualizarPrograma(ftp, conta(s), pasta_.path(), NomePrograma(), avisos);
    ASSERT_EQ(a.fim, Atualizacao::Fim::Concluida) << a.erro.toStdString();
    // The callback must have received the full size, 300000.
    EXPECT_EQ(informado, novo.size());
    soOInstalado(novo);
    // The served bytes carry no permissions, so the execute permission has to be put on the new
    // file by the update.
    EXPECT_TRUE(QFile::permissions(instalado_) & QFileDevice::ExeOwner);
}

TEST_F(AtualizacaoDoPrograma, ArquivoRecusadoDeixaOInstaladoESemTemporario)
{
    const QByteArray novo("programa novo");
    // montar fills the server once it is running, while opcoes has to be ready earlier because the
    // server takes it at construction.
    struct Caso {
        const char *nome;
        std::function<void(LocalFtpServer &)> montar;
        LocalFtpServer::Opcoes opcoes;
    };
    const Caso casos[] = {
        {"sem assinatura",
         [&](LocalFtpServer &s) {
             // Only the program is served; its signature file does not exist on the server.
             s.servirEm(QStringLiteral("downloads/") + NomePrograma(), novo);
         },
         {}},
        {"alterado depois de assinado",
         [&](LocalFtpServer &s) { publicar(s, novo + "!", NomePrograma(), novo); }, {}},
        {"assinado com outro nome",
         [&](LocalFtpServer &s) {
             // The bytes match and the key is the right one, but the signature was made for a
             // script's name, so it must not be accepted for the program.
             publicar(s, novo, QStringLiteral("20270101.sql"), novo);
         },
         {}},
        // the signature of a script (no version) over the program
        {"assinado sem versão",
         [&](LocalFtpServer &s) {
             s.servirEm(QStringLiteral("downloads/") + NomePrograma(), novo);
             s.servirEm(QStringLiteral("downloads/") + AssinaturaAtualizacao::NomeAssinatura(NomePrograma()),
                        AssinaturaAtualizacao::Assinar(chave_.pem, NomePrograma(), novo));
         },
         {}},
        // the version on the signature file's first line changed after signing
        {"versão trocada",
         [&](LocalFtpServer &s) {
             s.servirEm(QStringLiteral("downloads/") + NomePrograma(), novo);
             QByteArray sig = AssinaturaAtualizacao::AssinarPrograma(chave_.pem, NomePrograma(), 20270101, novo);
             // Only the readable version changes, from 20270101 to 20990101, while the signature
             // itself still covers the old number. Accepting this would let an old build pass as a
             // newer one.
             sig.replace("20270101", "20990101");
             s.servirEm(QStringLiteral("downloads/") + AssinaturaAtualizacao::NomeAssinatura(NomePrograma()), sig);
         },
         {}},
        {"cortado no meio", [&](LocalFtpServer &s) { publicar(s, novo, NomePrograma(), novo); },
         [] {
             // The program and signature are a valid pair here, so the refusal comes from the
             // transfer that the server cuts short.
             LocalFtpServer::Opcoes o;
             o.corta = true;
             return o;
         }()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // A new server for each case keeps files of one case out of the next. The program folder
        // is shared, which works because every case must leave it unchanged.
        LocalFtpServer s(c.opcoes);
        INICIAR_FTP(s);
        c.montar(s);
        FtpClient ftp;
        const Atualizacao a = AtualizarPrograma(ftp, conta(s), pasta_.path(), NomePrograma());
        EXPECT_EQ(a.fim, Atualizacao::Fim::Falhou);
        // A refusal must also carry a message, whatever its cause.
        EXPECT_FALSE(a.erro.isEmpty());
        soOInstalado("programa antigo");
    }
}

// a genuine build older than the one installed is refused, naming both
// versions; an equal or newer one goes in
TEST_F(AtualizacaoDoPrograma, BuildAssinadoMaisAntigoQueOInstaladoERecusado)
{
    // The version marker sits between other bytes, so VersaoInstalada has to find it inside the
    // program and stop at the semicolon, giving 20270301.
    const QByteArray instalado = QByteArray("ELF...") + AssinaturaAtualizacao::PrefixoVersaoPrograma + "20270301;...";
    gravar(instalado_, instalado);
    EXPECT_EQ(VersaoInstalada(instalado_), 20270301);
    const QByteArray antigo = QByteArray("ELF...") + AssinaturaAtualizacao::PrefixoVersaoPrograma + "20270101;...";
    {
        LocalFtpServer s;
        INICIAR_FTP(s);
        // The signature is valid for this build, so only the comparison of 20270101 with the
        // installed 20270301 can refuse it.
        publicar(s, antigo, NomePrograma(), antigo, 20270101);
        FtpClient ftp;
        const Atualizacao a = AtualizarPrograma(ftp, conta(s), pasta_.path(), NomePrograma());
        // An older build has its own result, apart from Falhou, which the invalid files give.
        EXPECT_EQ(a.fim, Atualizacao::Fim::Anterior);
        EXPECT_EQ(a.erro, QStringLiteral("O programa publicado (versão 20270101) é anterior ao instalado (versão "
                                         "20270301): o programa instalado foi mantido."));
        soOInstalado(instalado);
    }
    const QByteArray novo = QByteArray("ELF...") + AssinaturaAtualizacao::PrefixoVersaoPrograma + "20270401;...";
    LocalFtpServer s;
    INICIAR_FTP(s);
    // 20270401 is above the installed 20270301, so the same steps now replace the program.
    publicar(s, novo, NomePrograma(), novo, 20270401);
    FtpClient ftp;
    const Atualizacao a = AtualizarPrograma(ftp, conta(s), pasta_.path(), NomePrograma());
    EXPECT_EQ(a.fim, Atualizacao::Fim::Concluida) << a.erro.toStdString();
    // The result reports the version of the program just installed.
    EXPECT_EQ(a.versao, 20270401);
    soOInstalado(novo);
}

// a server that sends more than a program can be stops the download
TEST_F(AtualizacaoDoPrograma, AssinaturaMaiorQueOLimiteNaoEBaixada)
{
    LocalFtpServer s;
    INICIAR_FTP(s);
    const QByteArray novo("programa novo");
    s.servirEm(QStringLiteral("downloads/") + NomePrograma(), novo);
    // One byte over the limit, the smallest size that must be refused. The program itself is
    // small, so the signature alone causes the failure.
    s.servirEm(QStringLiteral("downloads/") + AssinaturaAtualizacao::NomeAssinatura(NomePrograma()),
               QByteArray(int(TamanhoMaximoAssinatura) + 1, 'A'));
    FtpClient ftp;
    const Atualizacao a = AtualizarPrograma(ftp, conta(s), pasta_.path(), NomePrograma());
    EXPECT_EQ(a.fim, Atualizacao::Fim::Falhou);
    EXPECT_TRUE(a.erro.contains(QStringLiteral("passa do tamanho aceito"))) << a.erro.toStdString();
    soOInstalado("programa antigo");
}

TEST_F(AtualizacaoDoPrograma, SemArquivoNoServidorOuSemServidor)
{
    LocalFtpServer s;
    INICIAR_FTP(s);
    // The server answers and holds another file under downloads/, so what is missing is just the
    // program.
    s.servirEm(QStringLiteral("downloads/leia-me.txt"), "x");
    FtpClient ftp;
    Atualizacao a = AtualizarPrograma(ftp, conta(s), pasta_.path(), NomePrograma());
    EXPECT_EQ(a.fim, Atualizacao::Fim::Indisponivel);
    EXPECT_EQ(a.erro, QStringLiteral("Atenção: Arquivo:downloads/%1\n\nNão disponível no servidor remoto !").arg(NomePrograma()));

    // The server keeps running and only the password differs: a refused login is reported as
    // SemConexao, not as a missing file. The same client object is used again after the first
    // failure.
    Atualizador::ContaFtp errada = conta(s);
    errada.senha = QStringLiteral("outra");
    a = AtualizarPrograma(ftp, errada, pasta_.path(), NomePrograma());
    EXPECT_EQ(a.fim, Atualizacao::Fim::SemConexao);
    soOInstalado("programa antigo");
}

#ifndef Q_OS_WIN
TEST_F(AtualizacaoDoPrograma, ProgramaEmExecucaoContinuaRodandoEnquantoESubstituido)
{
    // A copy of the system's sleep program stands in the installed program's place, as a real
    // executable that stays running.
    const QString sleep = QStandardPaths::findExecutable(QStringLiteral("sleep"));
    if (sleep.isEmpty())
        GTEST_SKIP() << "sem o programa sleep";
    // QFile::copy does not overwrite an existing file, so the old program has to go first.
    QFile::remove(instalado_);
    ASSERT_TRUE(QFile::copy(sleep, instalado_));
    QProcess rodando;
    // Thirty seconds leaves time for the update to finish while the program runs; it is killed at
    // the end rather than waited for.
    rodando.start(instalado_, {QStringLiteral("30")});
    ASSERT_TRUE(rodando.waitForStarted());
    LocalFtpServer s;
    INICIAR_FTP(s);
    const QByteArray novo("#!/bin/sh\necho novo\n");
    publicar(s, novo, NomePrograma(), novo);
    FtpClient ftp;
    const Atualizacao a = AtualizarPrograma(ftp, conta(s), pasta_.path(), NomePrograma());
    EXPECT_EQ(a.fim, Atualizacao::Fim::Concluida) << a.erro.toStdString();
    // Replacing the file must not end the process started from it.
    EXPECT_EQ(rodando.state(), QProcess::Running);
    soOInstalado(novo);
    rodando.kill();
    // Waits for the killed process to end before the QProcess object and the temporary folder are
    // destroyed.
    rodando.waitForFinished();
}
#endif

namespace {

// SetUp lays out a build folder with scripts, program and private key, cfg points the publishing
// at it, and Publicar sends it to the server each test starts. verificaNoServidor then checks the
// stored files with the public key.
class PublicacaoNoServidor : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AssinaturaAtualizacao::DefinirChavePublicadora(chave_.publica);
        const QString scripts = QDir(build_.path()).filePath(QString::fromLatin1(SubpastaScriptsBuild));
        QDir().mkpath(scripts);
        // Covers one script before the range used by the tests, three from its start on, and an
        // upper-case extension. The names are not in date order here, so the order of sending
        // cannot come from this list.
        for (const char *n : {"20261228.sql", "20261230.sql", "20270101.sql", "20261231.SQL"})
            gravar(QDir(scripts).filePath(QLatin1String(n)), QByteArray("-- ") + n + "\n");
        // The marker follows 100000 other bytes and has more after it, so the version must be
        // found deep inside the program.
        gravar(QDir(build_.path()).filePath(NomePrograma()),
               QByteArray(100000, 'p') + AssinaturaAtualizacao::PrefixoVersaoPrograma + "20270101;" + QByteArray(10, 'p'));
        gravar(chaveArquivo(), chave_.pem);
    }
    void TearDown() override { AssinaturaAtualizacao::DefinirChavePublicadora({}); }
    QString chaveArquivo() const { return QDir(build_.path()).filePath(QStringLiteral("publicador.pem")); }
    ConfiguracaoPublicacao cfg(const LocalFtpServer &s) const
    {
        ConfiguracaoPublicacao c;
        c.chavePrivada = chaveArquivo();
        c.pastaBuild = build_.path();
        c.conta = conta(s);
        return c;
    }
    // what a download finds on the server verifies as the updaters check it
    void verificaNoServidor(const LocalFtpServer &s, const QString &remoto)
    {
        const QString nome = QFileInfo(remoto).fileName();
        // The signature's name is derived from the whole remote path, so it is looked up in the
        // same folder as the file.
        const QByteArray sig = s.conteudo(AssinaturaAtualizacao::NomeAssinatura(remoto));
        if (remoto.startsWith(QLatin1String("downloads/"))) {
            const auto v = AssinaturaAtualizacao::VerificarPrograma(chave_.publica, nome, s.conteudo(remoto), sig);
            EXPECT_TRUE(v.valido) << remoto.toStdString();
            EXPECT_EQ(v.versao, 20270101);
        } else {
            EXPECT_TRUE(AssinaturaAtualizacao::Verificar(chave_.publica, nome, s.conteudo(remoto), sig))
                << remoto.toStdString();
        }
    }

    ChaveDeTeste chave_ = chaveDaSemente();
    QTemporaryDir build_;
};

} // namespace

TEST_F(PublicacaoNoServidor, ScriptsDaFaixaEmOrdemDepoisOPrograma)
{
    LocalFtpServer::Opcoes o;
    o.gravavel = true;
    LocalFtpServer s(o);
    INICIAR_FTP(s);
    FtpClient ftp;
    // The range starts at 20261230 and includes it, which leaves out 20261228.
    const Publicacao p = Publicar(ftp, cfg(s), 20261230, NomePrograma());
    ASSERT_EQ(p.fim, Publicacao::Fim::Concluida) << p.erro.toStdString();
    // The list must follow the dates, with the upper-case 20261231.SQL between the other two, and
    // end with the program.
    EXPECT_EQ(p.enviados, (QStringList{QStringLiteral("firebird/20261230.sql"), QStringLiteral("firebird/20261231.SQL"),
                                       QStringLiteral("firebird/20270101.sql"), QStringLiteral("downloads/") + NomePrograma()}));
    for (const QString &r : p.enviados)
        verificaNoServidor(s, r);
    EXPECT_TRUE(s.conteudo(QStringLiteral("firebird/20261228.sql")).isEmpty());
    // nothing of the temporary remote names stays
    EXPECT_EQ(QDir(QDir(s.raiz()).filePath(QStringLiteral("downloads"))).entryList(QDir::Files | QDir::Hidden),
              (QStringList{NomePrograma(), NomePrograma() + QStringLiteral(".sig")}));
}

TEST_F(PublicacaoNoServidor, FalhaNumScriptNaoEnviaOPrograma)
{
    LocalFtpServer s; // read-only account: the first store is refused
    INICIAR_FTP(s);
    FtpClient ftp;
    const Publicacao p = Publicar(ftp, cfg(s), 20261230, NomePrograma());
    EXPECT_EQ(p.fim, Publicacao::Fim::Falhou);
    // The failure comes at the first script, so nothing is reported as sent.
    EXPECT_TRUE(p.enviados.isEmpty());
    EXPECT_TRUE(s.conteudo(QStringLiteral("downloads/") + NomePrograma()).isEmpty());
}

TEST_F(PublicacaoNoServidor, NomeDeScriptInvalidoNaoEnviaNada)
{
    LocalFtpServer::Opcoes o;
    o.gravavel = true;
    LocalFtpServer s(o);
    INICIAR_FTP(s);
    // The name is not a date, and one such file invalidates the whole publication although the
    // other scripts are valid.
    gravar(QDir(build_.path()).filePath(QStringLiteral("SQL/Firebird/Scripts/leia-me.sql")), "x");
    FtpClient ftp;
    const Publicacao p = Publicar(ftp, cfg(s), 20261230, NomePrograma());
    EXPECT_EQ(p.fim, Publicacao::Fim::Invalida);
    EXPECT_TRUE(p.erro.contains(QStringLiteral("leia-me.sql")));
    // Zero logins shows that the script names are checked before the connection, so a bad name
    // cannot leave a publication half sent.
    EXPECT_EQ(s.logins(), 0);
}
