// The installation files beside the program (INSTALACAO.CFG, INSTALACAO.KEY,
// SERVER.CFG): made for their owner only, never replaced, and each damage
// found at start with a message that names the file and says how to recover.
#include "core/config/deployment.h"
#include "core/config/password_hash.h"
#include "core/config/server_cfg.h"
#include "core/encoding/ini_file.h"

#include "file_mode.h"
#include "test_settings.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Checks the files an installation keeps beside the program, by making real ones in temporary
// folders and asking Deployment what is wrong with them. The tests share one
// Deployment::current(): load points it at a folder, and the setters, verificar and ServerCfg then
// work with that folder's key and settings, so the order of the load calls decides whose key seals
// or opens a value. The fixture starts from a sound installation with both passwords set, and the
// tests then damage, reseal or copy it. The last test checks the copy that keeps a test process
// from writing into the installation it started from.
const QString Cfg = QString::fromLatin1(Deployment::FileName);
const QString Key = QString::fromLatin1(Deployment::KeyFileName);
const QString Server = QString::fromLatin1(ServerCfg::FileName);
// The advice expected in the message for every entry of the damage table, beside the piece that
// names the damage.
const QString Recuperar = QStringLiteral("apague INSTALACAO.CFG e INSTALACAO.KEY da pasta do programa e rode o erp-setup de novo");

// The members are public because the lambdas of the damage table reach them through an
// InstallationFiles reference, which protected access would not allow.
class InstallationFiles : public ::testing::Test
{
public:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // ensure returns true when it made the installation and false when one was already there,
        // so this also demands a folder without one.
        ASSERT_TRUE(Deployment::ensure(dir.path()));
        // Must come before the setters: they write through current(), which until this call may
        // stand for another folder.
        Deployment::load(dir.path());
        d().setMasterPassword(QStringLiteral("ABC123456"));
        d().setDefaultDatabasePassword(QStringLiteral("senha-padrao"));
    }
    static Deployment &d() { return Deployment::current(); }
    QString file(const QString &name) const { return dir.filePath(name); }
    QByteArray read(const QString &name) const
    {
        // A missing file and an empty one both read as an empty array.
        QFile f(file(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void write(const QString &name, const QByteArray &bytes) const
    {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        // Written out before the time is set, since a later write of buffered bytes would give the
        // file the present time again.
        f.flush();
        // QSettings keeps a file it parsed while its size and time stay the
        // same: an edit of the same length gets a time of its own
        static qint64 vez = 0;
        // The counter is shared by all calls in the process: the first write gets second
        // 1000000001, the next 1000000002, so no two writes leave the same time.
        f.setFileTime(QDateTime::fromSecsSinceEpoch(1000000000 + ++vez), QFileDevice::FileModificationTime);
    }
    // the file with one text replaced
    void edit(const QString &name, const QByteArray &from, const QByteArray &to) const
    {
        QByteArray b = read(name);
        // A text that is not there would leave the file whole and the damage undone. The assertion
        // leaves only this helper; the calling test goes on, marked as failed.
        ASSERT_TRUE(b.contains(from)) << name.toStdString();
        write(name, b.replace(from, to));
    }
    // the value of a key of INSTALACAO.CFG as the file holds it
    QByteArray stored(const QByteArray &key) const
    {
        const QByteArray b = read(Cfg);
        // The value starts after the key and its equals sign: for SENHA_MESTRA, 12 + 1 = 13
        // characters past the match. The key must be in the file, as a failed search is not caught
        // here.
        const qsizetype at = b.indexOf(key + '=') + key.size() + 1;
        return b.mid(at, b.indexOf('\n', at) - at).trimmed();
    }

    QTemporaryDir dir;
};

TEST_F(InstallationFiles, AreTheOwnersOnlyAndNeverReplaced)
{
    EXPECT_EQ(fileMode(file(Key)), 0600);
    EXPECT_EQ(fileMode(file(Cfg)), 0600); // also after the settings were written
    const QByteArray key = read(Key);
    // Two hexadecimal digits for each byte of the key.
    EXPECT_EQ(key.size(), 2 * Deployment::KeyBytes);
    // fromHex skips what is not a digit and toHex writes small letters, so only a key of pure
    // lower-case digits, with no line end, comes back equal.
    EXPECT_EQ(QByteArray::fromHex(key).toHex(), key);

    EXPECT_FALSE(Deployment::ensure(dir.path()));
    EXPECT_EQ(read(Key), key);
    EXPECT_TRUE(d().verifyMasterPassword(QStringLiteral("ABC123456")));
    EXPECT_EQ(d().defaultDatabasePassword(), QStringLiteral("senha-padrao"));
    // nothing left beside them
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{Cfg, Key}));
    // There is no SERVER.CFG yet at this point, and that alone is not a problem.
    EXPECT_EQ(d().verificar(), QString());

    ServerCfg s;
    s.endereco = QStringLiteral("/dados/ERP.FDB");
    s.gravar(file(Server), d());
    EXPECT_EQ(fileMode(file(Server)), 0600);
}

TEST_F(InstallationFiles, EachDamageIsFoundWithAMessageThatSaysHowToRecover)
{
    struct Dano {
        const char *nome;
        std::function<void(InstallationFiles &)> estragar;
        const char *mensagem; // a piece of the message
    };
    // The key entries separate the checks of its form: with "00" added the digits are still valid
    // and only the length is wrong, while the row of z has the right length and wrong digits. A
    // random key of the right form passes both, and shows only because the stored database
    // password no longer opens.
    const Dano danos[] = {
        {"INSTALACAO.CFG removido", [](InstallationFiles &t) { QFile::remove(t.file(Cfg)); },
         "INSTALACAO.CFG não foi encontrado"},
        {"INSTALACAO.KEY removido", [](InstallationFiles &t) { QFile::remove(t.file(Key)); },
         "INSTALACAO.KEY não foi encontrada"},
        {"INSTALACAO.KEY cortado", [](InstallationFiles &t) { t.write(Key, t.read(Key).left(40)); },
         "INSTALACAO.KEY está danificada"},
        {"INSTALACAO.KEY vazio", [](InstallationFiles &t) { t.write(Key, QByteArray()); },
         "INSTALACAO.KEY está danificada"},
        {"INSTALACAO.KEY com algo a mais", [](InstallationFiles &t) { t.write(Key, t.read(Key) + "00"); },
         "INSTALACAO.KEY está danificada"},
        {"INSTALACAO.KEY com texto que não é hexadecimal",
         [](InstallationFiles &t) { t.write(Key, QByteArray(2 * Deployment::KeyBytes, 'z')); },
         "INSTALACAO.KEY está danificada"},
        {"INSTALACAO.KEY trocado por outra chave",
         [](InstallationFiles &t) { t.write(Key, passwords::randomBytes(Deployment::KeyBytes).toHex()); },
         "senha padrão do banco de dados gravada em"},
        {"INSTALACAO.CFG cortado no hash da senha mestra",
         [](InstallationFiles &t) {
             const QByteArray b = t.read(Cfg);
             // The name and its equals sign take 13 of the 40 characters, so 27 of the value stay
             // and everything after them in the file is lost.
             t.write(Cfg, b.left(b.indexOf("SENHA_MESTRA=") + 40));
         },
         "senha mestra gravada em"},
        {"INSTALACAO.CFG vazio", [](InstallationFiles &t) { t.write(Cfg, QByteArray()); }, "senha mestra gravada em"},
        {"senha mestra editada",
         [](InstallationFiles &t) {
             const QByteArray h = t.stored("SENHA_MESTRA");
             // Drops the last $ and the part behind it, so the hash is a part short.
             t.edit(Cfg, h, h.left(h.lastIndexOf('$')));
         },
         "senha mestra gravada em"},
        {"senha padrão editada",
         [](InstallationFiles &t) {
             const QByteArray s = t.stored("SENHA_PADRAO");
             QByteArray outra = s;
             const qsizetype at = s.indexOf('$', 7) + 2; // inside the ciphertext
             // B replaces an A and A replaces anything else, so the character is certain to change
             // while the length stays. Only the new file time set by write tells such an edit
             // apart.
             outra[at] = s[at] == 'A' ? 'B' : 'A';
             t.edit(Cfg, s, outra);
         },
         "senha padrão do banco de dados gravada em"},
        {"senha padrão apagada", [](InstallationFiles &t) { t.edit(Cfg, t.stored("SENHA_PADRAO"), QByteArray()); },
         "senha padrão do banco de dados gravada em"},
    };
    for (const Dano &dano : danos) {
        SCOPED_TRACE(dano.nome);
        // Both files go before SetUp runs again, because ensure does not replace what it finds and
        // its assertion would fail.
        QFile::remove(file(Cfg));
        QFile::remove(file(Key));
        SetUp();
        // Sound before the damage, so the problem found below comes from this entry alone.
        ASSERT_EQ(d().verificar(), QString());
        dano.estragar(*this);
        // No load in between: verificar has to notice what changed on disk since the installation
        // was loaded.
        const QString problema = d().verificar();
        EXPECT_TRUE(problema.contains(QString::fromUtf8(dano.mensagem))) << problema.toStdString();
        EXPECT_TRUE(problema.contains(Recuperar)) << problema.toStdString();
    }
}

// ERP_PASTA pointing at a folder with no installation: what to run
TEST(InstallationFolder, AnEmptyFolderSaysWhatToRun)
{
    QTemporaryDir vazia;
    // Neither file exists here, which gets a message of its own, unlike a folder that lost just
    // one of the two.
    Deployment::load(vazia.path());
    const QString problema = Deployment::current().verificar();
    for (const char *parte : {"não tem uma instalação do ERP", "./erp run", "erp-setup", "INSTALACAO.CFG", "INSTALACAO.KEY",
                              "SERVER.CFG", "ERP_PASTA"})
        EXPECT_TRUE(problema.contains(QString::fromUtf8(parte))) << parte << ": " << problema.toStdString();
    EXPECT_TRUE(problema.contains(QDir::toNativeSeparators(vazia.path())));
}

TEST_F(InstallationFiles, ASealedServerPasswordThatDoesNotOpenAsksForItAgain)
{
    // a SERVER.CFG whose password was sealed by another installation
    QTemporaryDir outra;
    Deployment::ensure(outra.path());
    Deployment::load(outra.path());
    ServerCfg s;
    s.endereco = QStringLiteral("servidor:/dados/ERP.FDB");
    s.senha = QStringLiteral("segredo");
    // Sealed with the key of the other folder but written into the fixture's, whose key cannot
    // open it.
    s.gravar(file(Server), Deployment::current());
    Deployment::load(dir.path());

    const QString problema = d().verificar();
    EXPECT_TRUE(problema.contains(file(Server))) << problema.toStdString();
    EXPECT_TRUE(problema.contains(QStringLiteral("Digite-a de novo, em claro, em SENHA="))) << problema.toStdString();
    const ServerCfg lido = ServerCfg::ler(file(Server), d());
    // The password that does not open is left empty and the reason goes into problema, while the
    // address, which is not sealed, is still read.
    EXPECT_EQ(lido.senha, QString());
    EXPECT_EQ(lido.problema, problema);
    EXPECT_EQ(lido.endereco, s.endereco);

    // typed again in clear, as the message asks, it serves
    ASSERT_TRUE(IniFile(file(Server)).WriteString(QStringLiteral("SERVER"), QStringLiteral("SENHA"), QStringLiteral("segredo")));
    EXPECT_EQ(d().verificar(), QString());
    EXPECT_EQ(ServerCfg::ler(file(Server), d()).senha, QStringLiteral("segredo"));
}

// The tests of one binary run side by side in one folder: each process writes
// its settings into a copy of its own, never into the program folder's files.
TEST(TestProcessSettings, AreACopyOfTheInstallationThatTheProcessAloneWrites)
{
    const QString processo = PastaInstalacaoDoTeste();
    EXPECT_NE(QDir(processo).absolutePath(), QDir::current().absolutePath());
    EXPECT_EQ(Deployment::current().folder(), QDir(processo).absolutePath());
    EXPECT_TRUE(Deployment::current().driveCRoot().startsWith(Deployment::current().folder()));

    // an installation whose drive C is elsewhere and whose master password is set
    QTemporaryDir origem;
    ASSERT_TRUE(Deployment::ensure(origem.path()));
    Deployment::load(origem.path());
    Deployment::current().setMasterPassword(QStringLiteral("ABC123456"));
    // A path outside the installation, so that the copy below can be seen to use a drive C of its
    // own instead of this one.
    Deployment::current().setDriveCRoot(QStringLiteral("/compartilhada/c"));
    // Back to the process's folder before the copy is made, as that is the folder expected to be
    // current again after it.
    Deployment::load(processo);
    // Read after both settings were written, so any later difference comes from the copy's
    // lifetime.
    const QByteArray antes = [&] {
        QFile f(QDir(origem.path()).filePath(Cfg));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    {
        // While this object lives, its folder is the current installation; the end of the block
        // gives the former one back.
        InstalacaoDoTeste copia(origem.path());
        Deployment &d = Deployment::current();
        EXPECT_EQ(d.folder(), QDir(copia.pasta()).absolutePath());
        EXPECT_EQ(PastaInstalacaoDoTeste(), copia.pasta());
        EXPECT_TRUE(d.verifyMasterPassword(QStringLiteral("ABC123456"))); // the key came along
        EXPECT_EQ(d.driveCRoot(), QDir(copia.pasta()).filePath(QStringLiteral("C")));
        EXPECT_EQ(fileMode(QDir(copia.pasta()).filePath(Key)), 0600);
        // Two writes that must land in the copy; in the origin they would change the bytes
        // compared below.
        d.setValue(QStringLiteral("EMAIL/NOME_REMETENTE"), QStringLiteral("Loja"));
        d.setDriveCRoot(QDir(copia.pasta()).filePath(QStringLiteral("outra")));
    }
    // Opened after the block, so the comparison also covers what happens when the copy is
    // destroyed.
    QFile f(QDir(origem.path()).filePath(Cfg));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
    EXPECT_EQ(Deployment::current().folder(), QDir(processo).absolutePath());
    EXPECT_EQ(PastaInstalacaoDoTeste(), processo);
}

} // namespace
