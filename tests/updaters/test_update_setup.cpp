// The start-up both update programs share: ENDERECO of SERVER.CFG, the
// connection as the administrator (the password from the installation's
// settings, none for an embedded database), the update server's account of
// company 1 and CONFIG's releases as integers.
#include "updaters/common/update_setup.h"

#include "update_test_key.h"

#include "core/config/deployment.h"
#include "core/data/query.h"
#include "tests/support/testdb.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Atualizador;

namespace {

// Takes the releases as they are given, without checking them, so that a test can also store
// malformed ones.
void gravarConfig(Connection &c, const QVariant &sys, const QVariant &db)
{
    Query q(&c);
    q.setSQL(QStringLiteral("update or insert into CONFIG (CODIGO, VERSAO, RELEASE_SYS, RELEASE_DB) "
                            "values (1, :V, :S, :D) matching (CODIGO)"));
    q.setParam(QStringLiteral("V"), QStringLiteral("3.1"));
    q.setParam(QStringLiteral("S"), sys);
    q.setParam(QStringLiteral("D"), db);
    q.ExecSQL();
}

} // namespace

TEST(AtualizadorInicio, EnderecoDoServerCfg)
{
    QTemporaryDir pasta;
    const QString p = pasta.path() + QLatin1Char('/');
    // With no SERVER.CFG in the folder the answer is an empty address, not an exception.
    EXPECT_TRUE(LerEndereco(p).isEmpty());
    // The address has a space on each side and a CRLF line end; the value read must carry none of
    // them.
    gravar(p + QStringLiteral("SERVER.CFG"),
                "[SERVER]\r\nENDERECO= servidor:/dados/erp.fdb \r\nUSUARIO=joao\r\nSENHA=segredo\r\n");
    EXPECT_EQ(LerEndereco(p), QStringLiteral("servidor:/dados/erp.fdb"));
    // the update programs only read: the file stays as it was
    QFile f(p + QStringLiteral("SERVER.CFG"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("SENHA=segredo"));
    EXPECT_TRUE(PastaPrograma().endsWith(QLatin1Char('/')));
}

TEST(AtualizadorInicio, BancoEmbutidoOuServidor)
{
    const struct {
        const char *endereco;
        bool embutido;
    } casos[] = {
        {"/dados/erp.fdb", true},
        {"C:\\dados\\erp.fdb", true},
        {"c:/dados/erp.fdb", true},
        {"dados/erp.fdb", true},
        {"servidor:/dados/erp.fdb", false},
        {"192.168.0.10:c:\\dados\\erp.fdb", false},
        {"servidor/3051:/dados/erp.fdb", false},
        {"[::1]:/dados/erp.fdb", false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(BancoEmbutido(QString::fromLatin1(c.endereco)), c.embutido) << c.endereco;
}

// the test process's installation, with its key
Deployment &instalacao()
{
    // The settings are loaded only when `ensure` answers true. The reference is to the process's
    // current installation, so what a test changes through it is also seen by the tests that
    // follow.
    const QString pasta = Deployment::current().folder();
    if (Deployment::ensure(pasta))
        Deployment::load(pasta);
    return Deployment::current();
}

TEST(AtualizadorInicio, ConexaoComoAdministrador)
{
    Deployment &d = instalacao();
    const QString chave = QString::fromLatin1(ChaveSenhaAdministrador);
    // Kept so that the last line can put the setting back, since the installation is shared with
    // other tests.
    const QString anterior = d.value(chave);

    Connection c;
    // Leftovers on the connection: both must be replaced, and the password in particular must not
    // be passed on to an embedded database.
    c.params().user = QStringLiteral("joao");
    c.params().password = QStringLiteral("sobra");
    PrepararConexao(c, QStringLiteral("/dados/erp.fdb"), d);
    EXPECT_EQ(c.params().database, QStringLiteral("/dados/erp.fdb"));
    EXPECT_EQ(c.params().user, QStringLiteral("SYSDBA"));
    EXPECT_TRUE(c.params().password.isEmpty());

    // a server: the sealed setting, and a clear message without it
    d.setValue(chave, QString());
    // Caught by hand and not with EXPECT_THROW because the message is checked too: it must name
    // the missing setting. ADD_FAILURE is reached only if nothing was thrown.
    try {
        PrepararConexao(c, QStringLiteral("servidor:/dados/erp.fdb"), d);
        ADD_FAILURE() << "sem a senha do administrador";
    } catch (const std::runtime_error &e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(chave));
    }
    // A value that was never sealed is refused and not used as the password as it stands.
    d.setValue(chave, QStringLiteral("em-claro"));
    EXPECT_THROW(PrepararConexao(c, QStringLiteral("servidor:/dados/erp.fdb"), d), std::runtime_error);
    // Sealed by the same installation that opens it again, so the connection ends up with the
    // plain password.
    d.setValue(chave, d.seal(QStringLiteral("Adm#2026")));
    PrepararConexao(c, QStringLiteral("servidor:/dados/erp.fdb"), d);
    EXPECT_EQ(c.params().password, QStringLiteral("Adm#2026"));
    // a damaged seal: the message does not quote it
    const QString danificada = d.seal(QStringLiteral("Adm#2026")).chopped(4) + QStringLiteral("AAAA");
    // The last four characters of a valid seal were replaced, so it still looks like one but does
    // not open.
    d.setValue(chave, danificada);
    try {
        PrepararConexao(c, QStringLiteral("servidor:/dados/erp.fdb"), d);
        ADD_FAILURE() << "selo danificado";
    } catch (const std::runtime_error &e) {
        EXPECT_FALSE(QString::fromUtf8(e.what()).contains(danificada));
    }
    d.setValue(chave, anterior);
}

TEST(AtualizadorInicio, ContaDaEmpresaUmEReleases)
{
    TestDatabase db;
    Deployment &d = instalacao();
    db.insertCity(7, QStringLiteral("CURITIBA"));
    Query q(&db.conn());
    q.setSQL(QStringLiteral("update or insert into EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, "
                            "CNPJ, ENDERECO, BAIRRO, CEP, NATUREZA_JURIDICA, VERSAOFTP_IP, VERSAOFTP_USUARIO, "
                            "VERSAOFTP_SENHA) values (1, 0, 0, 0, 7, 'LOJA', 'LOJA LTDA', '11.222.333/0001-81', "
                            "'RUA A', 'CENTRO', '80.000-000', 0, :IP, :U, :S) matching (EMPRESA)"));
    // The spaces around the host are deliberate: the account read below must come back trimmed.
    q.setParam(QStringLiteral("IP"), QStringLiteral(" atualiza.exemplo.com.br "));
    q.setParam(QStringLiteral("U"), QStringLiteral("cliente"));
    q.setParam(QStringLiteral("S"), d.seal(QStringLiteral("Ftp#9")));
    // One affected row confirms that the company exists; without it every check on the account
    // would fail for the wrong reason.
    ASSERT_EQ(q.ExecSQL(), 1);
    // another station's config row is not the installation's
    gravarConfig(db.conn(), QStringLiteral("20270102"), QStringLiteral("20261230"));
    Query outra(&db.conn());
    // Neither value of row 2 is a valid release, so reading that row by mistake would not go
    // unnoticed.
    outra.setSQL(QStringLiteral("insert into CONFIG (CODIGO, RELEASE_SYS, RELEASE_DB) values (2, '1', 'x')"));
    outra.ExecSQL();

    const ContaFtp conta = LerContaFtp(db.conn(), d);
    EXPECT_TRUE(conta.problema.isEmpty()) << conta.problema.toStdString();
    EXPECT_EQ(conta.host, QStringLiteral("atualiza.exemplo.com.br"));
    EXPECT_EQ(conta.usuario, QStringLiteral("cliente"));
    EXPECT_EQ(conta.senha, QStringLiteral("Ftp#9"));
    // No port was stored with the account, so this is the default one of FTP.
    EXPECT_EQ(conta.porta, 21);

    q.setSQL(QStringLiteral("update EMPRESA set VERSAOFTP_SENHA = :S where EMPRESA = 1"));
    q.setParam(QStringLiteral("S"), QStringLiteral("nao-selada"));
    q.ExecSQL();
    // Unlike the administrator's password, a bad one here throws nothing: the account comes back
    // with `problema` filled in and `senha` empty, so callers have to look at `problema` first.
    const ContaFtp ruim = LerContaFtp(db.conn(), d);
    EXPECT_FALSE(ruim.problema.isEmpty());
    EXPECT_TRUE(ruim.senha.isEmpty());
    EXPECT_FALSE(ruim.problema.contains(QStringLiteral("nao-selada")));

    const Releases r = LerReleases(db.conn());
    EXPECT_EQ(r.versao, QStringLiteral("3.1"));
    EXPECT_EQ(r.releaseSys, 20270102);
    EXPECT_EQ(r.releaseDb, 20261230);
    // The integer turns back into the same eight digits, which are the base of the script's file
    // name.
    EXPECT_EQ(TextoRelease(r.releaseDb), QStringLiteral("20261230"));

    // "2026123" has only seven digits, while "2026-12-" and "abcdefgh" have eight characters that
    // are not all digits. Checking the length alone would therefore not be enough. RELEASE_SYS
    // stays valid, so the exception must come from RELEASE_DB.
    for (const char *ruimRelease : {"2026123", "2026-12-", "", "abcdefgh"}) {
        gravarConfig(db.conn(), QStringLiteral("20270102"), QString::fromLatin1(ruimRelease));
        EXPECT_THROW(LerReleases(db.conn()), std::runtime_error) << ruimRelease;
    }
}
