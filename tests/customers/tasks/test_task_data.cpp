// The task rows in the database: numbers from the generator without a gap,
// reads and the cancel / reopen statements on the working company only, the
// customer's visit columns, and the user's rights row of the task manager.
#include "task_fixture.h"

#include "customers/task_data_module.h"

namespace {

using TaskData = TasksTest;

TEST_F(TaskData, NewNumbersAreTheGeneratorsNextValues)
{
    // After a restart with 41 the first number handed out is 42, and the second call gives 43
    // although no task was saved in between.
    exec(QStringLiteral("ALTER SEQUENCE GEN_TAREFA RESTART WITH 41"));
    EXPECT_EQ(TarefaBanco::ProximoNumero(dm.CONEXAO), 42);
    EXPECT_EQ(TarefaBanco::ProximoNumero(dm.CONEXAO), 43);
}

TEST_F(TaskData, ReadsAndStatementsStayInTheWorkingCompany)
{
    // Number 5 exists in both companies and 9 only in company 2, so a read or statement that
    // forgets the company shows up as a wrong name, a wrong maximum or a changed row.
    tarefa(1, 5, "N", QStringLiteral("NOME"), QStringLiteral("'DA LOJA'"));
    tarefa(2, 5, "N", QStringLiteral("NOME"), QStringLiteral("'DA FILIAL'"));
    tarefa(2, 9, "N");

    TDMTarefa dados;
    ASSERT_TRUE(dados.Abrir(5));
    EXPECT_EQ(dados.TAREFA.RecordCount(), 1);
    EXPECT_EQ(dados.TAREFA.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("DA LOJA"));
    EXPECT_EQ(dados.TAREFA.FieldByName(QStringLiteral("NOME_SITUACAO")).AsString(), QStringLiteral("ABERTO"));
    EXPECT_FALSE(dados.Abrir(9)); // the other company's
    // Company 2 already has a 9, yet the highest number of company 1 is 5.
    EXPECT_EQ(TarefaBanco::MaiorNumero(dm.CONEXAO, 1), 5);

    // Cancelar takes the row from the dataset it is given, so task 5 has to be read again after
    // the look-up of 9.
    ASSERT_TRUE(dados.Abrir(5));
    TarefaBanco::Cancelar(dm.CONEXAO, 1, dados.TAREFA);
    EXPECT_EQ(texto(QStringLiteral("SELECT LIST(EMPRESA || SITUACAO, ',') FROM (SELECT EMPRESA, SITUACAO FROM TAREFA "
                                   "WHERE NUMERO = 5 ORDER BY EMPRESA)")),
              QStringLiteral("1D,2N"));
    // Company 2's row is set to S first, so a reopening that went by number alone would turn it to
    // N and give "1N,2N".
    exec(QStringLiteral("UPDATE TAREFA SET SITUACAO = 'S' WHERE EMPRESA = 2"));
    ASSERT_TRUE(dados.Abrir(5));
    TarefaBanco::Reabrir(dm.CONEXAO, 1, dados.TAREFA);
    EXPECT_EQ(texto(QStringLiteral("SELECT LIST(EMPRESA || SITUACAO, ',') FROM (SELECT EMPRESA, SITUACAO FROM TAREFA "
                                   "WHERE NUMERO = 5 ORDER BY EMPRESA)")),
              QStringLiteral("1N,2S"));
    ASSERT_TRUE(dados.Abrir(5));
    EXPECT_EQ(dados.TAREFA.FieldByName(QStringLiteral("NOME_SITUACAO")).AsString(), QStringLiteral("ABERTO"));
}

TEST_F(TaskData, TheCustomersLastTaskAndVisits)
{
    const QDate hoje(2026, 7, 20);
    // The next visit is the given day plus the customer's DIAS_LIMITE_COMPRA: 2026-07-20 plus 10
    // gives 2026-07-30. Both salesperson columns take the customer's VENDEDOR, 4.
    TarefaBanco::AtualizarCadastroCliente(dm.CONEXAO, 3, 77, hoje);
    // In SQL a null in a || chain makes the whole result null, so one column left unset fails the
    // comparison.
    EXPECT_EQ(texto(QStringLiteral("SELECT ULTIMA_TAREFA || '|' || ULTIMA_TAREFA_DATA || '|' || VISITA_DATA_ULTIMA || '|' "
                                   "|| VISITA_DATA_PROXIMA || '|' || VENDEDOR_VISITA_ULTIMA || '|' || "
                                   "VENDEDOR_VISITA_PROXIMA FROM CLIENTE WHERE CLIENTE = 3")),
              QStringLiteral("77|2026-07-20|2026-07-20|2026-07-30|4|4"));
}

TEST_F(TaskData, TheRightsRowOfTheUserAndItem)
{
    exec(QStringLiteral("INSERT INTO MENU (ITEM, MENU, DESCRICAO) VALUES (1, 'MNUTAREFA', 'TAREFA')"));
    exec(QStringLiteral("INSERT INTO MENU (ITEM, MENU, DESCRICAO) VALUES (2, 'MNUCLIENTES', 'CLIENTES')"));
    exec(QStringLiteral("INSERT INTO USUARIO_ACESSO (USUARIO, ITEM, HABILITAR, INCLUIR, ALTERAR, DELETAR, SUPER) "
                        "VALUES (5, 1, 'S', 'S', 'N', 'N', 'S')"));
    // User 6 holds every right, but on the customers' item, so a look-up that ignored the item
    // would return them all.
    exec(QStringLiteral("INSERT INTO USUARIO_ACESSO (USUARIO, ITEM, HABILITAR, INCLUIR, ALTERAR, DELETAR, SUPER) "
                        "VALUES (6, 2, 'S', 'S', 'S', 'S', 'S')"));
    // The item is stored as MNUTAREFA and asked for as MNUTarefa, so the look-up must not depend
    // on case. usuarioSuper follows the false passed in; superAcesso comes from the row's SUPER
    // column.
    const Tarefa::PerfilUsuario p = TarefaBanco::PerfilDoUsuario(dm.CONEXAO, 5, false, QStringLiteral("MNUTarefa"));
    EXPECT_TRUE(p.incluir);
    EXPECT_FALSE(p.alterar);
    EXPECT_FALSE(p.deletar);
    EXPECT_TRUE(p.superAcesso);
    EXPECT_FALSE(p.usuarioSuper);
    // another item's row gives nothing here
    const Tarefa::PerfilUsuario outro = TarefaBanco::PerfilDoUsuario(dm.CONEXAO, 6, false, QStringLiteral("MNUTarefa"));
    EXPECT_FALSE(outro.incluir || outro.alterar || outro.deletar || outro.superAcesso);
}

} // namespace
