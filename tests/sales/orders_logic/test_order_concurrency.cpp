// Two workstations approving at once orders that share products and
// customers: every approval goes through (waiting for the other, or run
// again), the stock is exact, and the customers' open amounts kept for the
// credit checks add up to their instalments. In the server stage the two
// workstations are two processes.
#include "sales/order_approval.h"
#include "sales/order_totals.h"

#include "order_seed.h"

#include "core/data/conflict_retry.h"
#include "testdb.h"

#include <QCoreApplication>
#include <QProcess>

#include <gtest/gtest.h>

#include <map>
#include <thread>

namespace
{

// Seeds 200 orders, numbers 1000 to 1199, and has two stations approve them at the same time: one
// takes 1000 to 1099, the other 1100 to 1199. Both go through aprovar, which collects refusals as
// text instead of asserting, so the same loop serves a second thread and a child process. conferir
// then works out what the database should hold from the item formula that seeded the orders, and
// has to run after the other station has ended. The child process is this same executable, started
// with a filter for the worker test.
constexpr int kPrimeiro = 1000;
constexpr int kPorEstacao = 100;
constexpr int kProdutos = 5;
const QDate kHoje(2026, 12, 2);

AutorizacaoPedido caixa(const char *terminal)
{
    AutorizacaoPedido a;
    a.usuario = QStringLiteral("JOAO SILVA");
    a.terminal = QString::fromLatin1(terminal);
    a.liberarPedido = true;
    return a;
}

int exec(Connection &c, const QString &sql)
{
    Query q(&c);
    q.setSQL(sql);
    return q.ExecSQL();
}

QVariant scalar(Connection &c, const QString &sql)
{
    Query q(&c);
    q.setSQL(sql);
    q.Open();
    return q.rows().empty() ? QVariant() : q.rows().front().front();
}

// order k: customer 10, 11 or 12; three of the five products, in an item
// order that differs from order to order, quantities 1 to 3
struct ItemSemente {
    int produto;
    int qtd;
};
std::vector<ItemSemente> itensDoPedido(int k)
{
    // Offsets 0, 3 and 1 give three different products, and the quantities are 1, 2 and 3 in some
    // order, six units per order. Order 0 takes products 1, 4, 2 with 1, 2, 3 units; order 4 takes
    // products 5, 3, 1 with 2, 3, 1 units.
    return {{(k % kProdutos) + 1, 1 + k % 3}, {((k + 3) % kProdutos) + 1, 1 + (k + 1) % 3},
            {((k + 1) % kProdutos) + 1, 1 + (k + 2) % 3}};
}

void semear(Connection &c)
{
    semente::cadastros(c);
    for (int cliente : {11, 12})
        exec(c, QStringLiteral("INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, "
                               "BAIRRO, CEP, PLANO_CONTAS, LIMITE, DIAS_LIMITE_COMPRA) VALUES (1, %1, 'J', 'C%1', "
                               "'C%1 LTDA', 7, 'RUA', 'CENTRO', '80.000-000', 100, 0, 30)")
                    .arg(cliente));
    // a limit the orders never reach: the credit check runs on every approval
    exec(c, QStringLiteral("UPDATE CLIENTE SET LIMITE = 100000000"));
    for (int p = 1; p <= kProdutos; ++p)
        semente::produto(c, p);
    for (int k = 0; k < 2 * kPorEstacao; ++k) {
        const int numero = kPrimeiro + k;
        semente::pedido(c, numero, semente::kTransacaoSimples);
        // Customers go round with k % 3: order 1000 is for customer 10, 1001 for 11, 1002 for 12.
        // conferir counts on this when it checks ULTIMO_PEDIDO.
        exec(c, QStringLiteral("UPDATE PEDIDO SET CLIENTE = %1 WHERE PEDIDO = %2").arg(10 + k % 3).arg(numero));
        int item = 0;
        for (const ItemSemente &i : itensDoPedido(k))
            semente::item(c, numero, ++item, i.produto, QStringLiteral("10"), QString::number(i.qtd));
        // Comes after the items, since the order's total is made from them.
        GravarTotalPedido(c, 1, numero);
    }
}

// approves `quantos` orders from `primeiro`; answers the ones refused
QStringList aprovar(Connection &c, int primeiro, int quantos, const char *terminal)
{
    QStringList recusas;
    for (int n = primeiro; n < primeiro + quantos; ++n) {
        // A refusal or database error is noted and the loop goes on, so one failure does not hide
        // the rest. On the second thread the catch matters more: an exception leaving the thread
        // function would end the whole process.
        try {
            const ResultadoPedido r = Faturar(c, 1, n, caixa(terminal), kHoje);
            if (!r.ok)
                recusas << QStringLiteral("%1: %2").arg(n).arg(r.mensagem.join(QLatin1Char(' ')));
        } catch (const DbError &e) {
            recusas << QStringLiteral("%1: %2").arg(n).arg(e.message());
        }
    }
    return recusas;
}

class OrderConcurrency : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The skip leaves SetUp before anything is seeded and keeps the test body from running.
        // The test is recognised by the text TwoProcesses in its name, so a new name has to keep
        // it.
        const std::string nome = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        if (nome.find("TwoProcesses") != std::string::npos && !TestDatabase::viaServer())
            GTEST_SKIP() << "two processes need the Firebird server (the server stage)";
        semear(db.conn());
        estacao.params() = db.params();
        estacao.Open();
    }

    // all approved, every product's stock exact, the receivables written
    // once, and the kept open amounts equal to the instalments
    void conferir()
    {
        Connection &c = db.conn();
        EXPECT_EQ(scalar(c, QStringLiteral("SELECT COUNT(*) FROM PEDIDO WHERE SITUACAO = 'S'")).toInt(),
                  2 * kPorEstacao);
        // Over the 200 orders product 1 is sold 237 times, so its stock has to end at 100 - 237 =
        // -137. The check thus counts on a starting stock of 100 and on approvals being allowed to
        // take it below zero.
        std::map<int, int> saida;
        for (int k = 0; k < 2 * kPorEstacao; ++k)
            for (const ItemSemente &i : itensDoPedido(k))
                saida[i.produto] += i.qtd;
        for (const auto &[produto, qtd] : saida) {
            SCOPED_TRACE(produto);
            EXPECT_EQ(dbvalue::toDecimal(scalar(
                          c, QStringLiteral("SELECT ESTOQUE FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = %1").arg(produto))),
                      Decimal(100 - qtd));
        }
        // One receivable and three instalments per order, 200 and 600 in all. A repeated approval
        // that left its first rows behind would push these counts up.
        EXPECT_EQ(scalar(c, QStringLiteral("SELECT COUNT(*) FROM RECEBER")).toInt(), 2 * kPorEstacao);
        EXPECT_EQ(scalar(c, QStringLiteral("SELECT COUNT(*) FROM RECEBER_PARCELA")).toInt(), 6 * kPorEstacao);
        for (int cliente : {10, 11, 12}) {
            SCOPED_TRACE(cliente);
            const QString onde = QStringLiteral(" WHERE R.EMPRESA = 1 AND R.CLIENTE = %1").arg(cliente);
            EXPECT_EQ(dbvalue::toDecimal(scalar(c, QStringLiteral("SELECT SUM(SALDO) FROM RECEBER_ABERTO R") + onde)),
                      dbvalue::toDecimal(scalar(c, QStringLiteral("SELECT SUM(PA.VALOR) FROM RECEBER R JOIN "
                                                                  "RECEBER_PARCELA PA ON PA.RECEBER = R.RECEBER") +
                                                       onde)));
            // Which order comes last depends on how the stations interleave, so the check is that
            // it belongs to the customer: 1199 gives 199 % 3 = 1, customer 11. An empty field
            // reads as 0 and gives -1, which fits no customer.
            const int ultimo =
                scalar(c, QStringLiteral("SELECT ULTIMO_PEDIDO FROM CLIENTE WHERE CLIENTE = %1").arg(cliente)).toInt();
            EXPECT_EQ((ultimo - kPrimeiro) % 3, cliente - 10);
        }
    }

    TestDatabase db;
    // Declared after db, so it is destroyed first and the connection is gone before the test
    // database.
    Connection estacao;
};

TEST_F(OrderConcurrency, TwoConnectionsApproveOrdersOfTheSameProductsAndCustomers)
{
    const long long repetidasAntes = TentativasRepetidas();
    QStringList recusasOutra;
    // The thread works on estacao and recusasOutra alone; this thread reads the refusals after the
    // join.
    std::thread outra([&] { recusasOutra = aprovar(estacao, kPrimeiro + kPorEstacao, kPorEstacao, "CAIXA02"); });
    const QStringList recusas = aprovar(db.conn(), kPrimeiro, kPorEstacao, "CAIXA01");
    outra.join();
    EXPECT_TRUE(recusas.isEmpty()) << recusas.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(recusasOutra.isEmpty()) << recusasOutra.join(QLatin1Char('\n')).toStdString();
    conferir();
    std::cout << "[          ] attempts repeated: " << TentativasRepetidas() - repetidasAntes << std::endl;
}

// the second workstation of the server stage: a process of its own
TEST_F(OrderConcurrency, TwoProcessesOnTheServerApproveOrdersOfTheSameProductsAndCustomers)
{
    QProcess outra;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ERP_PEDIDOS_ENDERECO"), db.address());
    env.insert(QStringLiteral("ERP_PEDIDOS_PRIMEIRO"), QString::number(kPrimeiro + kPorEstacao));
    outra.setProcessEnvironment(env);
    outra.setProcessChannelMode(QProcess::MergedChannels);
    outra.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=OrderConcurrencyWorker.ApprovesItsOrders")});
    ASSERT_TRUE(outra.waitForStarted(10000));
    const QStringList recusas = aprovar(db.conn(), kPrimeiro, kPorEstacao, "CAIXA01");
    ASSERT_TRUE(outra.waitForFinished(240000));
    const QString saida = QString::fromLocal8Bit(outra.readAll());
    EXPECT_EQ(outra.exitCode(), 0) << saida.toStdString();
    // A skipped test also ends with exit code 0, so the summary is read too: it counts one passed
    // test when the worker really ran.
    EXPECT_TRUE(saida.contains(QLatin1String("[  PASSED  ] 1 test"))) << saida.toStdString();
    EXPECT_TRUE(recusas.isEmpty()) << recusas.join(QLatin1Char('\n')).toStdString();
    conferir();
}

// what the other process runs; nothing when started by ctest
TEST(OrderConcurrencyWorker, ApprovesItsOrders)
{
    const QString endereco = qEnvironmentVariable("ERP_PEDIDOS_ENDERECO");
    if (endereco.isEmpty())
        GTEST_SKIP() << "run by the two-process test";
    Connection c;
    c.params().database = endereco;
    c.params().password = qEnvironmentVariable("ERP_TEST_DB_PASSWORD", QStringLiteral("masterkey"));
    c.Open();
    const QStringList recusas =
        aprovar(c, qEnvironmentVariableIntValue("ERP_PEDIDOS_PRIMEIRO"), kPorEstacao, "CAIXA02");
    EXPECT_TRUE(recusas.isEmpty()) << recusas.join(QLatin1Char('\n')).toStdString();
}

} // namespace
