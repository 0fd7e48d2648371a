// The updater's run over its scripts folder: the range and order of the
// scripts, the statements as isql reads them, RELEASE_DB following each
// committed script, the stop at a failing, declined, unsigned or tampered
// script, the resume from the failed group, and two updaters at once.
#include "update_test_key.h"

#include "updaters/common/update_setup.h"
#include "updaters/common/update_signature.h"
#include "updaters/dravenor/script_run.h"

#include "core/data/query.h"
#include "tests/support/testdb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <thread>

#include <gtest/gtest.h>

using namespace Dravenor;

namespace {

// Each test gets its own database and scripts folder, with RELEASE_DB at 20261229. The lower end
// of a run is exclusive, so 20261230 is the first script that can be applied.
class ScriptsDoAtualizador : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AssinaturaAtualizacao::DefinirChavePublicadora(chave_.publica);
        release(QStringLiteral("20261229"));
    }
    // The key is set through a free function and outlives the fixture object, so it is taken back
    // here to keep it from later tests in the process.
    void TearDown() override { AssinaturaAtualizacao::DefinirChavePublicadora({}); }

    // a script published and fetched: the file and its signature
    void publicar(int numero, const QByteArray &texto, const QString &pasta = {})
    {
        // The same `nome` and `texto` go into the files and into the signature. The signature
        // covers both, so changing either afterwards makes the script invalid.
        const QString nome = Atualizador::TextoRelease(numero) + QStringLiteral(".sql");
        const QDir dir(pasta.isEmpty() ? pasta_ : pasta);
        gravar(dir.filePath(nome), texto);
        gravar(dir.filePath(AssinaturaAtualizacao::NomeAssinatura(nome)), AssinaturaAtualizacao::Assinar(chave_.pem, nome, texto));
    }
    void exec(const QString &sql)
    {
        Query q(&db_.conn());
        q.setSQL(sql);
        q.ExecSQL();
    }
    // The first column of the first row, or a null QVariant when there are no rows. `toInt()`
    // turns that null into 0, so a comparison with 0 cannot tell a missing row from a zero.
    QVariant valor(const QString &sql)
    {
        Query q(&db_.conn());
        q.setSQL(sql);
        q.Open();
        return q.IsEmpty() ? QVariant() : q.rows().front().front();
    }
    void release(const QString &db)
    {
        // Matching on CODIGO rewrites row 1 when it exists, so a test may call this again to move
        // RELEASE_DB back. RELEASE_SYS stays at 20270102, the upper end that `rodar` passes.
        exec(QStringLiteral("update or insert into CONFIG (CODIGO, VERSAO, RELEASE_SYS, RELEASE_DB) "
                            "values (1, '3', '20270102', '%1') matching (CODIGO)").arg(db));
    }
    int releaseDb() { return Atualizador::LerReleases(db_.conn()).releaseDb; }
    // The lower end is read from the database at each call, so a second `rodar` continues after
    // the last script whose release was recorded.
    Execucao rodar(Chamadas ch = {}) { return AplicarScripts(db_.conn(), pasta_, releaseDb(), 20270102, ch); }
    // a scripts folder of its own
    void novaPasta(const QString &nome)
    {
        // `publicar` and `rodar` both work on `pasta_`, so switching it hides the scripts of the
        // earlier folder from both.
        pasta_ = raiz_.filePath(nome);
        QDir().mkpath(pasta_);
    }

    // Members are initialised in the order of declaration: `raiz_` has to stay above `pasta_`,
    // which takes its path.
    ChaveDeTeste chave_ = chaveDaSemente();
    TestDatabase db_;
    QTemporaryDir raiz_;
    QString pasta_ = raiz_.path();
};

} // namespace

TEST_F(ScriptsDoAtualizador, FaixaOrdemEComandosComoNoIsql)
{
    publicar(20261229, "create table JA_APLICADO (A integer);\n");  // RELEASE_DB: applied before
    publicar(20270103, "create table DO_FUTURO (A integer);\n");    // above RELEASE_SYS
    // a column added and filled: DDL and DML in groups of their own
    publicar(20261230, "alter table CONFIG add EXTRA_T integer;\n"
                       "update CONFIG set EXTRA_T = 7 where CODIGO = 1;\n");
    // a procedure body with ";" inside SET TERM
    publicar(20261231, "SET TERM ^ ;\n"
                       "create procedure DOBRO_T (A integer) returns (B integer) as\n"
                       "begin\n  B = A * 2;\n  suspend;\nend^\n"
                       "SET TERM ; ^\n");
    // one-line, blank line, two lines; two statements on one line; a last one without ";"
    publicar(20270102, "create table LINHAS_T (A integer);\n"
                       "\n"
                       "insert into LINHAS_T (A)\n  values (1);\n"
                       "insert into LINHAS_T (A) values (2); insert into LINHAS_T (A) values (3);\n"
                       "insert into LINHAS_T (A) values (4)\n");
    // Not named as a release, so the range must leave it out.
    gravar(QDir(pasta_).filePath(QStringLiteral("leia-me.txt")), "x");

    // The lower end is excluded and the upper one included: 20261229 is left out, 20270102 is in,
    // and 20270103 lies above.
    EXPECT_EQ(ScriptsNaFaixa(pasta_, 20261229, 20270102), (QList<int>{20261230, 20261231, 20270102}));
    QList<int> oferecidos;
    QStringList mostrados; // what the window shows of the last script, statement by statement
    Chamadas ch;
    // Called with the number, text and path of a script; answering true lets it run. The list is
    // compared with `aplicados` below, so every applied script must have been offered first, in
    // the same order.
    ch.confirmar = [&](int n, const QString &texto, const QString &caminho) {
        EXPECT_TRUE(caminho.endsWith(Atualizador::TextoRelease(n) + QStringLiteral(".sql")));
        EXPECT_FALSE(texto.isEmpty());
        oferecidos << n;
        return true;
    };
    // Statements are numbered from 1 within their script, so the next index is the count already
    // seen plus one. `simplified()` folds line breaks into single spaces, which lets the insert
    // written over two lines be compared as one.
    ch.comando = [&](int n, int i, const QString &sql) {
        if (n == 20270102) {
            EXPECT_EQ(i, mostrados.size() + 1);
            mostrados << sql.simplified();
        }
    };
    const Execucao e = rodar(ch);
    EXPECT_EQ(e.fim, Execucao::Fim::Concluida) << e.mensagem.toStdString();
    EXPECT_EQ(e.aplicados, (QList<int>{20261230, 20261231, 20270102}));
    EXPECT_EQ(oferecidos, e.aplicados);
    // One create and four inserts make five. This is an ASSERT because the next lines index into
    // the list.
    ASSERT_EQ(mostrados.size(), 5);
    EXPECT_TRUE(mostrados[1].startsWith(QStringLiteral("insert into LINHAS_T (A) values (1)")));
    EXPECT_TRUE(mostrados[3].startsWith(QStringLiteral("insert into LINHAS_T (A) values (3)")));
    EXPECT_EQ(releaseDb(), 20270102);
    EXPECT_EQ(valor(QStringLiteral("select EXTRA_T from CONFIG where CODIGO = 1")).toInt(), 7);
    // 42 comes back only if the body reached the server whole: the ";" inside it must not have
    // split the statement while the terminator was "^".
    EXPECT_EQ(valor(QStringLiteral("select B from DOBRO_T(21)")).toInt(), 42);
    EXPECT_EQ(valor(QStringLiteral("select list(A, ',') from (select A from LINHAS_T order by A)")).toString(),
              QStringLiteral("1,2,3,4"));
    EXPECT_EQ(valor(QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME in "
                                   "('JA_APLICADO', 'DO_FUTURO')")).toInt(), 0);

    // a second run finds nothing to do
    const Execucao de_novo = rodar({[](int, const QString &, const QString &) { return true; }, {}});
    // RELEASE_DB now equals the upper end, so the range is empty; that counts as a completed run
    // and not as an error.
    EXPECT_EQ(de_novo.fim, Execucao::Fim::Concluida);
    EXPECT_TRUE(de_novo.aplicados.isEmpty());
}

TEST_F(ScriptsDoAtualizador, TerceiroFalhaEAProximaExecucaoSegueDoGrupoQueFalhou)
{
    // The primary key and the row with 1 make the insert of the third script fail until that row
    // is deleted.
    exec(QStringLiteral("create table BLOQUEIO_T (A integer not null primary key)"));
    exec(QStringLiteral("insert into BLOQUEIO_T (A) values (1)"));
    publicar(20261230, "create table UM_T (A integer);\n");
    publicar(20261231, "create table DOIS_T (A integer);\n");
    // The create and the insert belong to different groups. The table is therefore already
    // committed when the insert hits the duplicate key.
    publicar(20270101, "create table TRES_T (A integer);\n"
                       "insert into BLOQUEIO_T (A) values (1);\n");
    publicar(20270102, "create table QUATRO_T (A integer);\n");

    const Execucao e = rodar();
    EXPECT_EQ(e.fim, Execucao::Fim::Falhou);
    // Tells a duplicate key apart from other failures.
    EXPECT_TRUE(e.duplicado);
    EXPECT_EQ(e.parouEm, 20270101);
    EXPECT_EQ(e.aplicados, (QList<int>{20261230, 20261231}));
    // RELEASE_DB moves only when a whole script is done: part of 20270101 is in the database, yet
    // the release stays at 20261231.
    EXPECT_EQ(releaseDb(), 20261231);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'QUATRO_T'")).toInt(), 0);

    // the blocking row goes: the next run creates TRES_T no second time
    exec(QStringLiteral("delete from BLOQUEIO_T"));
    const Execucao depois = rodar();
    EXPECT_EQ(depois.fim, Execucao::Fim::Concluida) << depois.mensagem.toStdString();
    // 20270101 counts as applied in this run although only its insert was left. Starting it from
    // the top would fail on the existing TRES_T.
    EXPECT_EQ(depois.aplicados, (QList<int>{20270101, 20270102}));
    EXPECT_EQ(releaseDb(), 20270102);
}

TEST_F(ScriptsDoAtualizador, ScriptRecusadoSemAssinaturaOuAlteradoParaAExecucao)
{
    // `estragar` alters the published script 20261230 after it was signed, and may be empty;
    // `recusar` makes the confirmation answer no. Each case uses one of the two, so the ending can
    // be traced to a single cause.
    struct Caso {
        const char *nome;
        std::function<void(const QString &caminho)> estragar;
        bool recusar;
        Execucao::Fim fim;
    };
    const QString sig = QStringLiteral(".sig");
    const Caso casos[] = {
        {"recusado", {}, true, Execucao::Fim::Recusada},
        {"sem assinatura", [&](const QString &p) { QFile::remove(p + sig); }, false, Execucao::Fim::Invalida},
        {"alterado", [](const QString &p) { gravar(p, "create table SEGUNDO_T (A integer); drop table UM_T;\n"); },
         false, Execucao::Fim::Invalida},
        {"assinado para outro número",
         [this](const QString &p) {
             // A genuine signature over the very same text, but made for the name 20261231.sql. It
             // must fail because the name is part of what is signed.
             gravar(p + QStringLiteral(".sig"), AssinaturaAtualizacao::Assinar(chave_.pem, QStringLiteral("20261231.sql"),
                                                                              "create table SEGUNDO_T (A integer);\n"));
         },
         false, Execucao::Fim::Invalida},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The cases share one database, so each starts from the same release. They can, because
        // none of them applies anything.
        release(QStringLiteral("20261229"));
        novaPasta(QString::fromUtf8(c.nome));
        publicar(20261230, "create table SEGUNDO_T (A integer);\n");
        // Intact and signed in every case: it shows that the run stops at 20261230 and does not
        // skip to the next script.
        publicar(20261231, "create table TERCEIRO_T (A integer);\n");
        if (c.estragar)
            c.estragar(QDir(pasta_).filePath(QStringLiteral("20261230.sql")));
        // The confirmation answers yes except in the refused case, so in the others the signature
        // check has to stop the run.
        const Execucao e = rodar({[&](int, const QString &, const QString &) { return !c.recusar; }, {}});
        EXPECT_EQ(e.fim, c.fim);
        EXPECT_EQ(e.parouEm, 20261230);
        EXPECT_FALSE(e.mensagem.isEmpty());
        EXPECT_TRUE(e.aplicados.isEmpty());
        EXPECT_EQ(releaseDb(), 20261229);
        EXPECT_EQ(valor(QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME in "
                                       "('SEGUNDO_T', 'TERCEIRO_T')")).toInt(), 0);
    }
}

TEST_F(ScriptsDoAtualizador, DoisAtualizadoresAoMesmoTempoAplicamCadaScriptUmaVez)
{
    // Has no key, so a script applied twice would not fail here but would leave an extra row for
    // the counts below to find.
    exec(QStringLiteral("create table CONTAGEM_T (N integer)"));
    // Adding 1 gives the next date only because both days are in December. `arg` replaces every
    // %1, so each script creates, counts and fills a table of its own.
    for (int d = 20261230; d <= 20261231; ++d)
        publicar(d, QStringLiteral("create table T%1 (A integer);\ninsert into CONTAGEM_T (N) values (%1);\n"
                                   "insert into T%1 (A) values (1);\n")
                        .arg(d)
                        .toUtf8());
    publicar(20270101, "insert into CONTAGEM_T (N) values (20270101);\n");
    publicar(20270102, "alter table CONTAGEM_T add M integer;\nupdate CONTAGEM_T set M = N;\n");

    Connection outra;
    // The parameters are copied before `Open`, so the second connection reaches the same database.
    // Each thread then uses only its own connection.
    outra.params() = db_.params();
    outra.Open();
    Execucao a, b;
    // Both runs get 20261229 as a fixed lower end, so each sets out with all four scripts.
    // `releaseDb()` would use the fixture's connection from the second thread.
    std::thread t([&] { b = AplicarScripts(outra, pasta_, 20261229, 20270102, {}); });
    a = AplicarScripts(db_.conn(), pasta_, 20261229, 20270102, {});
    // `b` is written by the thread, so it may be read, and `outra` closed, only after the join.
    t.join();
    outra.Close();
    EXPECT_EQ(a.fim, Execucao::Fim::Concluida) << a.mensagem.toStdString();
    // The updater that finds a script already applied by the other must also end as completed, not
    // fail on an existing table.
    EXPECT_EQ(b.fim, Execucao::Fim::Concluida) << b.mensagem.toStdString();
    // One row each from 20261230, 20261231 and 20270101; the last script only adds and fills a
    // column.
    EXPECT_EQ(valor(QStringLiteral("select count(*) from CONTAGEM_T")).toInt(), 3);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from CONTAGEM_T where M = N")).toInt(), 3);
    EXPECT_EQ(valor(QStringLiteral("select count(*) from T20261230")).toInt(), 1);
    EXPECT_EQ(releaseDb(), 20270102);
}
