// The administrative forms driven offscreen over a fresh database: the SQL
// console tells a query from a statement by the engine's statement type,
// and the tools that write ask for the release and a confirmation first.
#include "admin_fixture.h"

#include "core/admin/admin_forms.h"
#include "core/data/connection.h"
#include "core/ui/db_grid.h"
#include "core/ui/form_driver.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace {

class Console : public AdminTest
{
protected:
    void SetUp() override
    {
        AdminTest::SetUp();
        cidades(3);
    }
    static void digitar(FormDriver &d, const QString &sql)
    {
        d.find<QPlainTextEdit>(QStringLiteral("mSQL"))->setPlainText(sql);
    }
};

TEST_F(Console, AQueryShowsItsRowsInTheGrid)
{
    TfrmSQL form;
    FormDriver::run(form, [&](FormDriver &d) {
        EXPECT_FALSE(form.dbgSQL->isVisibleTo(&form));
        // the words of the text do not decide: this one has no "SELECT" on top
        digitar(d, QStringLiteral("  with c as (select cidade, descricao from cidade) select * from c order by cidade \n"));
        d.click(QStringLiteral("cmdExecutar"));
        EXPECT_TRUE(form.dbgSQL->isVisibleTo(&form));
        ASSERT_EQ(form.DataSet.RecordCount(), 3);
        EXPECT_EQ(form.DataSet.FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("CIDADE 1"));
    });
    EXPECT_TRUE(Dialogs::shown().isEmpty());
}

TEST_F(Console, AStatementWithASubqueryRunsOnceAfterConfirmation)
{
    const QString update = QStringLiteral(
        "update cidade set descricao = descricao || ' X' where cidade in (select cidade from cidade where cidade > 1)");
    const struct {
        Dialogs::Answer resposta;
        QStringList mensagens;
        int trocadas;
    } casos[] = {
        {Dialogs::No, {QStringLiteral("Confirma a execução do comando no banco de dados ?")}, 0},
        {Dialogs::Yes,
         {QStringLiteral("Confirma a execução do comando no banco de dados ?"), QStringLiteral("Concluído com sucesso !")},
         2},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.trocadas);
        TfrmSQL f;
        Dialogs::script({c.resposta});
        FormDriver::run(f, [&](FormDriver &d) {
            digitar(d, QStringLiteral("select * from cidade"));
            d.key(Qt::Key_F9);
            EXPECT_TRUE(f.dbgSQL->isVisibleTo(&f));
            Dialogs::script({c.resposta});
            digitar(d, update);
            d.click(QStringLiteral("cmdExecutar"));
            // a statement that ran hides the grid; one refused leaves it
            EXPECT_EQ(f.dbgSQL->isVisibleTo(&f), c.trocadas == 0);
        });
        EXPECT_EQ(Dialogs::shownTexts(), c.mensagens);
        // once, not twice: a second run would have added " X X"
        EXPECT_EQ(contar(QStringLiteral("CIDADE"), QStringLiteral("DESCRICAO LIKE '% X'")), c.trocadas);
        EXPECT_EQ(contar(QStringLiteral("CIDADE"), QStringLiteral("DESCRICAO LIKE '% X X'")), 0);
    }
}

// A query reads in a read-only transaction: one that writes (a selectable
// EXECUTE BLOCK, a GEN_ID) changes nothing until the execution is confirmed,
// and then runs once.
TEST_F(Console, AQueryThatWritesRunsOnlyAfterTheConfirmation)
{
    const QString pergunta = QStringLiteral("A consulta altera o banco de dados e não foi executada.\n"
                                            "Confirma a execução do comando no banco de dados ?");
    const struct {
        const char *nome;
        QString sql;
        int cidades;    // cities after a Yes
        int geradorMais; // gen_cidade moved by a Yes
    } casos[] = {
        {"execute block", QStringLiteral("execute block returns (n integer) as begin insert into cidade (cidade, descricao, "
                                         "uf, codigo_municipio) values (9, 'NOVA', 'PR', 0); n = 1; suspend; end"),
         4, 0},
        {"gen_id", QStringLiteral("select gen_id(gen_cidade, 1) as proximo from rdb$database"), 3, 1},
    };
    for (const auto &c : casos) {
        for (const Dialogs::Answer resposta : {Dialogs::No, Dialogs::Yes}) {
            SCOPED_TRACE(std::string(c.nome) + (resposta == Dialogs::Yes ? " sim" : " não"));
            const long long antes = gerador("gen_cidade");
            const int cidadesAntes = contar(QStringLiteral("CIDADE"));
            TfrmSQL f;
            Dialogs::script({resposta});
            FormDriver::run(f, [&](FormDriver &d) {
                digitar(d, c.sql);
                d.click(QStringLiteral("cmdExecutar"));
                EXPECT_EQ(f.dbgSQL->isVisibleTo(&f), resposta == Dialogs::Yes);
            });
            const bool sim = resposta == Dialogs::Yes;
            const QStringList esperadas =
                sim ? QStringList{pergunta, QStringLiteral("Concluído com sucesso !")} : QStringList{pergunta};
            EXPECT_EQ(Dialogs::shownTexts(), esperadas);
            EXPECT_EQ(contar(QStringLiteral("CIDADE")), sim ? c.cidades : cidadesAntes);
            EXPECT_EQ(gerador("gen_cidade"), antes + (sim ? c.geradorMais : 0));
            if (sim) {
                EXPECT_EQ(f.DataSet.RecordCount(), 1);
            }
            exec(QStringLiteral("DELETE FROM CIDADE WHERE CIDADE = 9"));
        }
    }
}

TEST_F(Console, AStatementTheEngineRefusesLeavesTheGridAndTheText)
{
    TfrmSQL form;
    FormDriver::run(form, [&](FormDriver &d) {
        digitar(d, QStringLiteral("select * from cidade"));
        form.Executar(false);
        ASSERT_EQ(form.DataSet.RecordCount(), 3);
        digitar(d, QStringLiteral("selec * from cidade"));
        EXPECT_THROW(form.Executar(false), DbError);
        EXPECT_TRUE(form.dbgSQL->isVisibleTo(&form));
        EXPECT_EQ(form.DataSet.RecordCount(), 3);
        EXPECT_EQ(d.find<QPlainTextEdit>(QStringLiteral("mSQL"))->toPlainText(), QStringLiteral("selec * from cidade"));
        // a constraint: nothing is half-written
        digitar(d, QStringLiteral("insert into cidade (cidade, descricao, uf, codigo_municipio) values (1, 'DUPLICADA', "
                                  "'PR', 0)"));
        Dialogs::script({Dialogs::Yes});
        EXPECT_THROW(form.Executar(false), DbError);
        EXPECT_FALSE(dm.CONEXAO.InTransaction());
    });
    EXPECT_EQ(contar(QStringLiteral("CIDADE")), 3);
}

TEST_F(AdminTest, ConnectionsWindowShowsTheNumberOfThisConnection)
{
    TfrmConexaoBD f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.lblUsuarios->text(), scalar(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE")).toString());
        d.click(QStringLiteral("cmdAtualizar"));
        EXPECT_NE(f.lblUsuarios->text(), QStringLiteral("0"));
    });
}

// ---- the tools that write: release first, then the question

TEST_F(AdminTest, WipeRunsOnlyAfterTheReleaseAndAYes)
{
    const struct {
        const char *nome;
        bool libera;
        QList<Dialogs::Reply> respostas;
        int cidadesDepois;
        QStringList mensagens;
    } casos[] = {
        {"sem liberação", false, {}, 3, {}},
        {"liberado, Não", true, {Dialogs::No}, 3, {QStringLiteral("Confirma a exclusão do dados do banco de dados ?")}},
        {"liberado, Sim", true, {Dialogs::Yes}, 1,
         {QStringLiteral("Confirma a exclusão do dados do banco de dados ?"), QStringLiteral("Concluido !!!")}},
    };
    cidades(3);
    soEstaConexao();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        liberacao(c.libera);
        liberacoes = 0;
        Dialogs::script(c.respostas);
        TfrmLimpar f;
        FormDriver::run(f, [&](FormDriver &d) {
            FormDriver::onNextModal([](FormDriver &) {});
            d.click(QStringLiteral("cmdZerar"));
            if (c.cidadesDepois == 1) {
                EXPECT_EQ(f.pnlStatus->text(), QStringLiteral("Concluido !!!"));
            }
        });
        EXPECT_EQ(liberacoes, 1);
        EXPECT_EQ(Dialogs::shownTexts(), c.mensagens);
        EXPECT_EQ(contar(QStringLiteral("CIDADE")), c.cidadesDepois);
    }
}

TEST_F(AdminTest, WipeRefusedByAnotherConnectionSaysSoAndKeepsTheData)
{
    cidades(2);
    liberacao(true);
    Dialogs::script({Dialogs::Yes});
    TfrmLimpar f;
    FormDriver::run(f, [&](FormDriver &d) {
        FormDriver::onNextModal([](FormDriver &) {});
        d.click(QStringLiteral("cmdZerar"));
    });
    ASSERT_EQ(Dialogs::shown().size(), 2);
    EXPECT_EQ(Dialogs::shown()[1].kind, Dialogs::Kind::Warning);
    EXPECT_TRUE(Dialogs::shown()[1].text.startsWith(QStringLiteral("Existem 1 outra(s)")));
    EXPECT_EQ(contar(QStringLiteral("CIDADE")), 2);
}

TEST_F(AdminTest, MovementDeletionChecksTheDatesBeforeAskingAnything)
{
    liberacao(true);
    soEstaConexao();
    pedido(1, 5, QDate(2010, 5, 5));
    TfrmExcluirMovimento f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.txtDataInicial->text(), QStringLiteral("01/01/2000"));
        EXPECT_EQ(f.txtDataFinal->text(), QStringLiteral("01/07/2016"));
        f.txtDataFinal->setText(QStringLiteral("31/02/2016"));
        EXPECT_THROW(f.Excluir(), ConvertError);
        EXPECT_EQ(liberacoes, 0);
        EXPECT_EQ(contar(QStringLiteral("PEDIDO")), 1);

        f.txtDataFinal->setText(QStringLiteral("01/07/2016"));
        Dialogs::script({Dialogs::Yes});
        FormDriver::onNextModal([](FormDriver &) {});
        d.click(QStringLiteral("cmdOK"));
    });
    EXPECT_EQ(liberacoes, 1);
    EXPECT_EQ(Dialogs::shownTexts(), (QStringList{QStringLiteral("Confirma a exclusão da movimentação de 01/01/2000 a "
                                                                 "01/07/2016 ?"),
                                                  QStringLiteral("Concluído !")}));
    EXPECT_EQ(contar(QStringLiteral("PEDIDO")), 0);
}

} // namespace
