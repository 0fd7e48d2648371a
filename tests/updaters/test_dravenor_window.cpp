// The updater's window driven by keys: the start-up warning of a database
// already up to date, and a run ("&Atualizar") whose download finds no
// server, then applies the folder's signed scripts after the question, or
// stops at a declined one.
#include "update_test_key.h"

#include "updaters/common/update_setup.h"
#include "updaters/common/update_signature.h"
#include "updaters/dravenor/dravenor_window.h"

#include "core/data/query.h"
#include "core/ui/dialogs.h"
#include "core/ui/form_driver.h"
#include "tests/support/testdb.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Each test has its own database and temporary folder. publicar fills the folder's Firebird
// subfolder with signed scripts, the window gets the folder path with a trailing slash and the
// same connection, and FormDriver runs it. The boxes shown are read back through caixas, and the
// recorded release through releaseDb.
class JanelaDoAtualizador : public ::testing::Test
{
protected:
    // The database release 20261229 lies behind the system release 20270102, so scripts named
    // 20261230 and 20270101 count as pending. The public key is set through a static call and
    // outlives the fixture object, which is why TearDown puts an empty one back.
    void SetUp() override
    {
        AssinaturaAtualizacao::DefinirChavePublicadora(chave_.publica);
        // no update server: every attempt fails at once
        exec(QStringLiteral("update or insert into CONFIG (CODIGO, VERSAO, RELEASE_SYS, RELEASE_DB) "
                            "values (1, '3.1', '20270102', '20261229') matching (CODIGO)"));
    }
    void TearDown() override { AssinaturaAtualizacao::DefinirChavePublicadora({}); }

    void exec(const QString &sql)
    {
        Query q(&db_.conn());
        q.setSQL(sql);
        q.ExecSQL();
    }
    // Writes the script and its signature side by side. The signature is made from the same name
    // and text that go to disk, so the pair verifies against the public key set in SetUp.
    void publicar(const QString &nome, const QByteArray &texto)
    {
        const QDir dir(QDir(pasta_.path()).filePath(QStringLiteral("Firebird")));
        // QFile does not create folders, so the path has to exist before either file is opened.
        QDir().mkpath(dir.path());
        for (const auto &[arquivo, conteudo] :
             {std::pair{nome, texto},
              std::pair{AssinaturaAtualizacao::NomeAssinatura(nome), AssinaturaAtualizacao::Assinar(chave_.pem, nome, texto)}}) {
            QFile f(dir.filePath(arquivo));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(conteudo);
        }
    }
    // Reads the release from the database rather than from the window's label, so a test can tell
    // a stored release from one merely displayed.
    QString releaseDb()
    {
        return Atualizador::TextoRelease(Atualizador::LerReleases(db_.conn()).releaseDb);
    }
    QStringList caixas()
    {
        QStringList out;
        for (const auto &c : Dialogs::shown())
            out << c.text;
        return out;
    }

    ChaveDeTeste chave_ = chaveDaSemente();
    TestDatabase db_;
    QTemporaryDir pasta_;
};

} // namespace

TEST_F(JanelaDoAtualizador, SistemaJaAtualizadoAvisaNaAbertura)
{
    // Makes both releases 20270102, which leaves nothing to apply.
    exec(QStringLiteral("update CONFIG set RELEASE_DB = '20270102' where CODIGO = 1"));
    TfrmPrincipal janela(pasta_.path() + QLatin1Char('/'), &db_.conn());
    Dialogs::script(QList<Dialogs::Reply>{});
    FormDriver::run(janela, [&](FormDriver &d) {
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("lblRelease"))->text(), QStringLiteral("20270102"));
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("lblVersao"))->text(), QStringLiteral("3.1"));
        EXPECT_TRUE(d.widget(QStringLiteral("cmdIniciar"))->isEnabled());
    });
    EXPECT_EQ(caixas(), QStringList{QStringLiteral("O Sistema Já Esta Atualizado !!!")});
    // The test publishes no script, so the Firebird folder can only come from the window itself.
    EXPECT_TRUE(QDir(pasta_.path() + QStringLiteral("/Firebird")).exists());
}

TEST_F(JanelaDoAtualizador, AtualizarAplicaOsScriptsDaPastaEmOrdem)
{
    publicar(QStringLiteral("20261230.sql"), "create table JANELA_T (A integer);\n");
    // This insert needs the table created by 20261230.sql, so the run succeeds only if the scripts
    // are applied in date order.
    publicar(QStringLiteral("20270101.sql"), "insert into JANELA_T (A) values (1);\n");
    TfrmPrincipal janela(pasta_.path() + QLatin1Char('/'), &db_.conn());
    // One Yes for each script's question; the other two expected boxes are notices and have no
    // reply here.
    Dialogs::script({Dialogs::Yes, Dialogs::Yes});
    FormDriver::run(janela, [&](FormDriver &d) {
        d.key(QStringLiteral("cmdIniciar"), Qt::Key_Space);
        EXPECT_EQ(d.find<QPlainTextEdit>(QStringLiteral("MFileSQL"))->toPlainText(), QStringLiteral("Concluído Com Êxito."));
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("lblRelease"))->text(), QStringLiteral("20270101"));
    });
    EXPECT_EQ(caixas(), (QStringList{QStringLiteral("Servidor ocupado. Tente novamente em alguns instantes !"),
                                     QStringLiteral("Execultar SQL agora !"), QStringLiteral("Execultar SQL agora !"),
                                     QStringLiteral("Concluido !!!")}));
    // The release moves from 20261229 to the last script applied, 20270101, and not to the system
    // release 20270102.
    EXPECT_EQ(releaseDb(), QStringLiteral("20270101"));
}

TEST_F(JanelaDoAtualizador, ScriptRecusadoParaAAtualizacao)
{
    publicar(QStringLiteral("20261230.sql"), "create table RECUSA_T (A integer);\n");
    publicar(QStringLiteral("20270101.sql"), "create table DEPOIS_T (A integer);\n");
    TfrmPrincipal janela(pasta_.path() + QLatin1Char('/'), &db_.conn());
    // The only reply declines the first script, 20261230.sql.
    Dialogs::script({Dialogs::No});
    FormDriver::run(janela, [&](FormDriver &d) { d.key(QStringLiteral("cmdIniciar"), Qt::Key_Space); });
    const QStringList c = caixas();
    EXPECT_FALSE(c.contains(QStringLiteral("Concluido !!!")));
    // A single question shows that the run ended at the refusal and did not go on to ask about
    // 20270101.sql.
    EXPECT_EQ(c.count(QStringLiteral("Execultar SQL agora !")), 1);
    EXPECT_EQ(releaseDb(), QStringLiteral("20261229"));
}
