// Production orders on a real database: the data module's calculated
// fields, the approval into stock and its refusals, a failure that leaves
// nothing, two stations approving orders that share a raw material, the
// return of exactly what was moved, the sales order made from an order,
// and order numbers drawn by two stations at once.
#include "production_fixture.h"

#include "production/orders/order_generation.h"
#include "production/orders/production_order_stock.h"
#include "production/batches/batch_stock.h"

#include "core/data/conflict_retry.h"
#include "core/data/dberror.h"
#include "products/stock_update.h"

#include <QSet>

#include <atomic>
#include <thread>

namespace {

// Runs the stock movements of production orders against a test database and reads the results back
// with SQL. Approval adds the rewound quantity to the product made, takes the raw materials out
// and leaves a row for each product in ORDEM_PRODUCAO_ESTOQUE; the return puts back the amounts
// moved then, not amounts computed anew. SITUACAO decides what is allowed next: N is pending, S
// approved, D returned and B blocked. The products made in SetUp are the common starting point, so
// a change to their stock or factor changes the expected totals of many tests.
class OrdemProducao : public ProducaoDbTest
{
protected:
    void SetUp() override
    {
        ProducaoDbTest::SetUp();
        produto(1, "ETIQUETA 40X25 BOPP", 20, "NAO", 12);   // the label made
        produto(50, "BOBINA COUCHE 250MM", 10000);           // paper, by square metre
        // With SIM the area used is divided by the factor before it leaves stock, 500 / 12 =
        // 41.667. Product 1 has the same factor but NAO, and its output enters stock unconverted.
        produto(60, "BOBINA TERMICA 250MM", 1000, "SIM", 12); // converts with factor 12
    }
    ResultadoOrdemProducao aprovar(int numero) { return AprovarOrdemProducao(dm.CONEXAO, 1, numero); }
    // Counts the movement rows kept for an order: 3 after approving an order from ordemPronta (the
    // product made and two papers), 0 after a return or a failed approval.
    int linhasEstoque(int numero)
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("SELECT COUNT(*) FROM ORDEM_PRODUCAO_ESTOQUE WHERE NUMERO = :P1"));
        q.setParam(0, numero);
        q.Open();
        return q.rows().front().front().toInt();
    }
    // an order ready for approval: 100 + 50 rolls rewound, 2 reels x 1000 m x 250 mm of each paper
    void ordemPronta(int numero)
    {
        // Approving this order adds 150 to product 1. Each paper uses 2 x 1000 x 0.25 = 500 m2, so
        // 500 leaves product 50 and, after the factor, 41.667 leaves product 60.
        ordem(numero);
        rebobinagem(numero, 1, QDate(2026, 12, 10), 100);
        rebobinagem(numero, 2, QDate(2026, 12, 10), 50);
        materia(numero, 1, 50, 2, 1000, 250);
        materia(numero, 2, 60, 2, 1000, 250);
    }
};

} // namespace

TEST_F(OrdemProducao, CalculatedFieldsOfTheOrderAndItsRows)
{
    exec(QStringLiteral("INSERT INTO IMPRESSOR (EMPRESA, CODIGO, NOME) VALUES (1, 4, 'JOSE DA SILVA')"));
    exec(QStringLiteral("INSERT INTO COR (COR, DESCRICAO) VALUES (2, 'AZUL CYAN')"));
    exec(QStringLiteral("INSERT INTO REBOBINADOR (EMPRESA, CODIGO, NOME) VALUES (1, 1, 'ANA PAULA')"));
    produto(2, "ETIQUETA SEM FATOR", 100, "NAO", 0);
    produto(3, "ETIQUETA FATOR 12", 100, "NAO", 12);
    ordem(7, "20 - Finalizado", "N", 3);
    exec(QStringLiteral("UPDATE ORDEM_PRODUCAO SET IMPRESSOR = 4, COR_1 = 2, REFILAMENTO_QUANTIDADE = 2, "
                        "REFILAMENTO_COMPRIMENTO = 100, REFILAMENTO_LARGURA = 50 WHERE NUMERO = 7"));
    rebobinagem(7, 1, QDate(2026, 12, 10), 3);
    materia(7, 1, 50, 3, 500, 330);
    exec(QStringLiteral("UPDATE ORDEM_PRODUCAO_ALMOXARIFADO SET SOBRA = 120, CARREIRAS = 4.5, APROVEITAMENTO = 1300 "
                        "WHERE NUMERO = 7"));
    ASSERT_TRUE(DMGrafica->AbrirOrdem(1, 7));
    // A reference to the module's own data set, so after a later AbrirOrdem the same variable
    // shows the row just read.
    ClientDataSet &o = DMGrafica->ORDEM;
    auto txt = [&](ClientDataSet &ds, const char *c) { return ds.FieldByName(QString::fromLatin1(c)).AsString(); };
    auto dec = [&](ClientDataSet &ds, const char *c, int casas) {
        return ds.FieldByName(QString::fromLatin1(c)).AsDecimal().toString(casas, QLatin1Char('.'));
    };
    EXPECT_EQ(dec(o, "FATOR", 0), QStringLiteral("12"));
    // 100 / 12 = 8.333..., compared at two decimal places.
    EXPECT_EQ(dec(o, "ESTIMATIVA", 2), QStringLiteral("8.33"));
    EXPECT_EQ(o.FieldByName(QStringLiteral("ESTOQUE")).AsInteger(), 100);
    // Names stored in capitals are shown with initial capitals only; the seller's name below is
    // expected in full capitals.
    EXPECT_EQ(txt(o, "NOME_PRODUTO"), QStringLiteral("Etiqueta Fator 12"));
    EXPECT_EQ(txt(o, "NOME_CLIENTE"), QStringLiteral("Mercado Bom Preco"));
    EXPECT_EQ(txt(o, "NOME_VENDEDOR"), QStringLiteral("CARLOS"));
    EXPECT_EQ(txt(o, "NOME_IMPRESSOR"), QStringLiteral("Jose Da Silva"));
    EXPECT_EQ(txt(o, "NOME_COR1"), QStringLiteral("Azul Cyan"));
    EXPECT_EQ(txt(o, "NOME_SITUACAO"), QStringLiteral("PENDENTE"));
    EXPECT_EQ(dec(o, "PESO_BRUTO", 1), QStringLiteral("1.5"));
    EXPECT_EQ(dec(o, "REFILAMENTO_TOTAL_LINEAR", 0), QStringLiteral("200"));
    // 2 x 100 m gives the 200 linear metres, and a width of 50 mm makes that 200 x 0.05 = 10 m2.
    EXPECT_EQ(dec(o, "REFILAMENTO_TOTAL_M2", 0), QStringLiteral("10"));
    // the shared customer row stands on the order's customer
    EXPECT_EQ(VIVudorov->CLIENTE.FieldByName(QStringLiteral("CLIENTE")).AsInteger(), 10);

    ClientDataSet &a = DMGrafica->PRODUCAO_ALMOXARIFADO;
    EXPECT_EQ(txt(a, "DESCRICAO"), QStringLiteral("Bobina Couche 250mm"));
    EXPECT_EQ(dec(a, "TOTAL_LINEAR", 0), QStringLiteral("1500"));
    // 3 reels x 500 m = 1500 m, times a width of 0.33 m.
    EXPECT_EQ(dec(a, "M2", 0), QStringLiteral("495"));
    // The leftover counts as metres of the same reel width: 120 x 0.33 = 39.6 m2.
    EXPECT_EQ(dec(a, "SOBRAM2", 1), QStringLiteral("39.6"));
    // 1300 x 4 = 5200; with the lanes left at 4.5 it would be 5850.
    EXPECT_EQ(dec(a, "ENTRADA_REBOBINAGEM", 0), QStringLiteral("5200")); // 4,5 lanes as 4
    EXPECT_EQ(txt(DMGrafica->PRODUCAO_REBOBINADOR, "NOME"), QStringLiteral("Ana Paula"));

    // a factor of 0 leaves the estimate empty; a product that does not exist shows nothing
    exec(QStringLiteral("UPDATE ORDEM_PRODUCAO SET PRODUTO = 2 WHERE NUMERO = 7"));
    // The UPDATE goes straight to the database, so the order has to be opened again before the
    // data set and its calculated fields can show the change.
    DMGrafica->AbrirOrdem(1, 7);
    EXPECT_TRUE(o.FieldByName(QStringLiteral("ESTIMATIVA")).IsNull());
    exec(QStringLiteral("UPDATE ORDEM_PRODUCAO SET PRODUTO = 999, CLIENTE = 0 WHERE NUMERO = 7"));
    DMGrafica->AbrirOrdem(1, 7);
    EXPECT_EQ(txt(o, "NOME_PRODUTO"), QString());
    EXPECT_EQ(txt(o, "NOME_CLIENTE"), QString());
    EXPECT_EQ(o.FieldByName(QStringLiteral("ESTOQUE")).AsInteger(), 0);
    // another company's order is not the working company's
    EXPECT_FALSE(DMGrafica->AbrirOrdem(2, 7));
}

TEST_F(OrdemProducao, ApprovalMovesTheProductInAndTheRawMaterialsOutAndRecordsIt)
{
    ordemPronta(30);
    const ResultadoOrdemProducao r = aprovar(30);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(estoque(1), QStringLiteral("170.000"));  // 20 + 150
    EXPECT_EQ(estoque(50), QStringLiteral("9500.000")); // 500 m2
    EXPECT_EQ(estoque(60), QStringLiteral("958.333"));  // 500 / 12 = 41,667
    EXPECT_EQ(situacao(30), QStringLiteral("S"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT SAIDA_HORA FROM ORDEM_PRODUCAO WHERE NUMERO = 30")).toDate(),
              QDate::currentDate());
    // One row for the product that came in and one for each of the two papers that went out.
    EXPECT_EQ(linhasEstoque(30), 3);

    // refusals, in the order they are checked; each leaves everything as it was
    ordem(31, "19 - Conferência ");
    rebobinagem(31, 1, QDate(2026, 12, 10), 1);
    ordem(32);
    // This order is blocked and also has no rewinding. The expected answer is the block, so that
    // check must come before the rewinding check.
    ordem(33, "20 - Finalizado", "B");
    struct {
        int numero;
        const char *mensagem;
        // Expected true only for the order without rewinding, where the result also tells the
        // caller to move the focus to the rewinding rows.
        bool rebobinagem;
    } recusas[] = {{30, textos_producao::JaAprovada, false},
                   {31, textos_producao::ProcessoInvalido, false},
                   {32, textos_producao::SemRebobinagem, true},
                   {33, textos_producao::Bloqueada, false},
                   {99, textos_producao::NaoEncontrada, false}};
    for (const auto &c : recusas) {
        const ResultadoOrdemProducao x = aprovar(c.numero);
        EXPECT_FALSE(x.ok) << c.numero;
        EXPECT_EQ(x.mensagem, QString::fromUtf8(c.mensagem)) << c.numero;
        EXPECT_EQ(x.focarRebobinagem, c.rebobinagem) << c.numero;
    }
    // Still the 170 from the one good approval: the second attempt on order 30 did not add its 150
    // again, and the other refusals moved nothing.
    EXPECT_EQ(estoque(1), QStringLiteral("170.000"));
    EXPECT_EQ(situacao(31), QStringLiteral("N"));
}

TEST_F(OrdemProducao, ABatchThatRecordsAnOrdersOutputLeavesItsStockToTheOrder)
{
    ordemPronta(30);
    ASSERT_TRUE(aprovar(30).ok);
    ASSERT_EQ(estoque(1), QStringLiteral("170.000"));
    // One unit of product 1 consumes 2 of product 50; the batch takes its raw material from this
    // composition, not from the reels of an order.
    exec(QStringLiteral("INSERT INTO PRODUTO_COMPOSTO (EMPRESA, PRODUTO, COMPOSTO, QTD) VALUES (1, 1, 50, 2)"));
    exec(QStringLiteral("INSERT INTO PRODUCAO (EMPRESA, PRODUCAO, DATA, SITUACAO) VALUES (1, 500, '2026-12-10', 'N')"));
    // the order's 150 boxes recorded again in the batch; 10 made apart; an
    // item naming an order the company does not have is its own output
    const struct {
        int item;
        int qtd;
        // Kept as text because it is placed unquoted into the SQL, where NULL must arrive as the
        // keyword.
        const char *ordem;
    } itens[] = {{1, 150, "30"}, {2, 10, "NULL"}, {3, 5, "999"}};
    for (const auto &i : itens)
        exec(QStringLiteral("INSERT INTO PRODUCAO_ITEM (EMPRESA, PRODUCAO, ITEM, PRODUTO, QTD, ORDEM_PRODUCAO) "
                            "VALUES (1, 500, %1, 1, %2, %3)")
                 .arg(i.item)
                 .arg(i.qtd)
                 .arg(QLatin1String(i.ordem)));
    // Only items 2 and 3 move stock: 10 + 5 = 15 made, 15 x 2 = 30 of paper used. Item 1 names
    // order 30, whose approval has already brought in the 150 and taken out its paper.
    ASSERT_TRUE(AprovarLote(dm.CONEXAO, 1, 500, FormaLote::Producao).ok);
    EXPECT_EQ(estoque(1), QStringLiteral("185.000"));   // 170 + 10 + 5, the order's 150 once
    EXPECT_EQ(estoque(50), QStringLiteral("9470.000")); // 15 x 2 of the paper for the batch's own
    // Cancelling must skip item 1 just as the approval did. Taking its 150 back too would leave
    // product 1 at 20 instead of 170.
    ASSERT_TRUE(CancelarLote(dm.CONEXAO, 1, 500, FormaLote::Producao).ok);
    EXPECT_EQ(estoque(1), QStringLiteral("170.000"));
    EXPECT_EQ(estoque(50), QStringLiteral("9500.000"));
}

TEST_F(OrdemProducao, AFailureAtTheLastRawMaterialLeavesNothing)
{
    ordemPronta(40);
    // the last product row the approval updates (the highest code) is refused
    exec(QStringLiteral("CREATE EXCEPTION E_TESTE_ESTOQUE 'estoque recusado'"));
    // Products are updated in ascending code, so when product 60 is refused the updates of
    // products 1 and 50 are already made in the same transaction. That makes this the hardest
    // point to fail at: both have to be undone along with the order's state and its movement rows.
    exec(QStringLiteral("CREATE TRIGGER T_TESTE_ESTOQUE FOR PRODUTO BEFORE UPDATE AS BEGIN "
                        "IF (NEW.PRODUTO = 60) THEN EXCEPTION E_TESTE_ESTOQUE; END"));
    EXPECT_THROW(aprovar(40), DbError);
    // The transaction must be closed by the time the exception reaches the caller; were it still
    // open, the reads below could see the unfinished changes.
    EXPECT_FALSE(dm.CONEXAO.InTransaction());
    EXPECT_EQ(estoque(1), QStringLiteral("20.000"));
    EXPECT_EQ(estoque(50), QStringLiteral("10000.000"));
    EXPECT_EQ(estoque(60), QStringLiteral("1000.000"));
    EXPECT_EQ(situacao(40), QStringLiteral("N"));
    EXPECT_EQ(linhasEstoque(40), 0);
}

TEST_F(OrdemProducao, TwoStationsApprovingOrdersThatShareARawMaterial)
{
    // The second station has a connection of its own, opened before the thread starts. The thread
    // uses only this one and the main thread only dm.CONEXAO, so no connection is shared between
    // threads.
    Connection outra;
    outra.params() = db.params();
    outra.Open();
    constexpr int kOrdens = 6;
    for (int i = 0; i < 2 * kOrdens; ++i)
        ordemPronta(100 + i);
    std::atomic<int> aprovadas{0};
    // The step of 2 gives one station orders 100, 102 to 110 and the other 101, 103 to 111. No
    // order is approved by both, so what they compete for is the stock of products 1, 50 and 60.
    auto aprovarDe = [&](Connection &c, int primeira) {
        for (int i = 0; i < kOrdens; ++i)
            if (AprovarOrdemProducao(c, 1, primeira + 2 * i).ok)
                ++aprovadas;
    };
    std::thread estacao([&] { aprovarDe(outra, 101); });
    aprovarDe(dm.CONEXAO, 100);
    estacao.join();
    // All twelve must succeed. The loop does not try again, so a conflict over a shared product
    // has to be settled inside AprovarOrdemProducao.
    EXPECT_EQ(aprovadas.load(), 2 * kOrdens);
    EXPECT_EQ(estoque(1), QStringLiteral("1820.000"));  // 20 + 12 x 150
    EXPECT_EQ(estoque(50), QStringLiteral("4000.000")); // 10000 - 12 x 500
    // Rounding is done order by order: 12 x 41.667 = 500.004, which leaves 499.996. Dividing the
    // total area once would leave exactly 500.
    EXPECT_EQ(estoque(60), QStringLiteral("499.996"));  // 1000 - 12 x 41,667
}

TEST_F(OrdemProducao, ReturnPutsBackWhatTheApprovalMoved)
{
    ordemPronta(50);
    // The last argument is the permission to return. A pending order is refused even with it, and
    // further down the approved order is refused without it.
    EXPECT_EQ(DevolverOrdemProducao(dm.CONEXAO, 1, 50, true).mensagem, QString::fromUtf8(textos_producao::NaoAprovada));
    ASSERT_TRUE(aprovar(50).ok);
    EXPECT_EQ(DevolverOrdemProducao(dm.CONEXAO, 1, 50, false).mensagem, QString::fromUtf8(textos_producao::AcessoNegado));
    // the factor and a reel changed after the approval: the return puts back what was taken
    exec(QStringLiteral("UPDATE PRODUTO SET CONVERTER_FATOR = 5 WHERE PRODUTO = 60"));
    // Worked out anew from these values, the return would add 9 x 1000 x 0.25 = 2250 to product 50
    // and 2250 / 5 = 450 to product 60. It must add the 500 and 41.667 that left at the approval.
    exec(QStringLiteral("UPDATE ORDEM_PRODUCAO_ALMOXARIFADO SET QUANTIDADE = 9 WHERE NUMERO = 50"));
    const ResultadoOrdemProducao r = DevolverOrdemProducao(dm.CONEXAO, 1, 50, true);
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    EXPECT_EQ(estoque(1), QStringLiteral("20.000"));
    EXPECT_EQ(estoque(50), QStringLiteral("10000.000"));
    EXPECT_EQ(estoque(60), QStringLiteral("1000.000"));
    EXPECT_EQ(situacao(50), QStringLiteral("D"));
    EXPECT_EQ(linhasEstoque(50), 0);
    // a returned order may be approved again, with its rows as they stand now
    ASSERT_TRUE(aprovar(50).ok);
    EXPECT_EQ(estoque(50), QStringLiteral("7750.000")); // 9 x 1000 x 0,25
}

TEST_F(OrdemProducao, SalesOrderFromAProductionOrderOnce)
{
    ordem(60);
    const ResultadoOrdemProducao r = GerarPedidoDaOrdemProducao(dm.CONEXAO, 1, 60, QStringLiteral("JOAO SILVA"),
                                                               QStringLiteral("CAIXA01"));
    ASSERT_TRUE(r.ok) << r.mensagem.toStdString();
    ASSERT_GT(r.pedido, 0);
    ::Query q(&dm.CONEXAO);
    // The join on O.PEDIDO finds a row only if the new sales order's number was also written back
    // to the production order.
    q.setSQL(QStringLiteral("SELECT P.SITUACAO, P.CLIENTE, P.VENDEDOR, I.PRODUTO, I.QTD, I.VALOR, O.PEDIDO FROM PEDIDO P "
                            "JOIN PEDIDO_ITEM I ON I.EMPRESA = P.EMPRESA AND I.PEDIDO = P.PEDIDO "
                            "JOIN ORDEM_PRODUCAO O ON O.PEDIDO = P.PEDIDO WHERE P.EMPRESA = 1 AND P.PEDIDO = :P1"));
    q.setParam(0, r.pedido);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.value(QStringLiteral("SITUACAO")).toString().trimmed(), QStringLiteral("N"));
    EXPECT_EQ(q.value(QStringLiteral("CLIENTE")).toInt(), 10);
    EXPECT_EQ(q.value(QStringLiteral("VENDEDOR")).toInt(), 3);
    EXPECT_EQ(q.value(QStringLiteral("PRODUTO")).toInt(), 1);
    EXPECT_EQ(dbvalue::toDecimal(q.value(QStringLiteral("QTD"))).toString(0, QLatin1Char('.')), QStringLiteral("10"));
    EXPECT_EQ(q.value(QStringLiteral("PEDIDO")).toInt(), r.pedido);

    // An order that already has its sales order is refused, and the message carries the existing
    // number so the user can find it. The count below confirms that no second one was left behind.
    const ResultadoOrdemProducao outra = GerarPedidoDaOrdemProducao(dm.CONEXAO, 1, 60, QStringLiteral("JOAO SILVA"),
                                                                    QStringLiteral("CAIXA01"));
    EXPECT_FALSE(outra.ok);
    EXPECT_TRUE(outra.mensagem.contains(QString::number(r.pedido)));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PEDIDO")).toInt(), 1);
}

TEST_F(OrdemProducao, NumbersDrawnByTwoStationsNeverRepeat)
{
    Connection outra;
    outra.params() = db.params();
    outra.Open();
    constexpr int kPorEstacao = 500;
    // Each thread fills its own list, so no lock is needed; the lists are brought together only
    // after the join.
    QList<int> deUma, deOutra;
    std::thread estacao([&] {
        for (int i = 0; i < kPorEstacao; ++i)
            deOutra << ProximoNumeroProducao(outra);
    });
    for (int i = 0; i < kPorEstacao; ++i)
        deUma << ProximoNumeroProducao(dm.CONEXAO);
    estacao.join();
    QSet<int> todos(deUma.begin(), deUma.end());
    todos.unite(QSet<int>(deOutra.begin(), deOutra.end()));
    // Repeats collapse in a set, so a size of 1000 means no number came twice, within one station
    // or across both. Gaps and order are not checked.
    EXPECT_EQ(todos.size(), 2 * kPorEstacao);
}

TEST_F(OrdemProducao, OneMoveOfBothKindsUpdatesEachProductOnceWithTheDifference)
{
    MovimentoEstoque m(dm.CONEXAO, 1);
    m.entrada(1, Decimal(150));
    m.saida(1, Decimal(30)); // the product made is also used up
    m.saida(50, Decimal(500));
    // The count is of products, not of moves. The two moves of product 1 are netted first, 150 -
    // 30 = +120, so three moves give 2 updates and product 1 goes from 20 to 140.
    EXPECT_EQ(m.aplicar(), 2);
    EXPECT_EQ(estoque(1), QStringLiteral("140.000"));
    EXPECT_EQ(estoque(50), QStringLiteral("9500.000"));
    // An object made for one kind takes moves of that kind only. Adding an entry to one made for
    // exits is a programming error, so it throws instead of returning a refusal message.
    MovimentoEstoque deUmTipo(dm.CONEXAO, 1, QStringLiteral("S"));
    EXPECT_THROW(deUmTipo.entrada(1, Decimal(1)), std::logic_error);
}

TEST_F(OrdemProducao, OrdersGeneratedFromTwoItemsAtOnceByTwoStations)
{
    produto(3, "ETIQUETA FATOR 12,5", 0, "SIM", 12.5);
    exec(QStringLiteral("INSERT INTO PEDIDO (EMPRESA, PEDIDO, PEDIDO_VENDEDOR, EMISSAO, SITUACAO, CLIENTE, VENDEDOR) "
                        "VALUES (1, 900, 77, '2026-11-02', 'N', 10, 3)"));
    exec(QStringLiteral("INSERT INTO PEDIDO_ITEM (EMPRESA, PEDIDO, ITEM, PRODUTO, QTD, VALOR, DESCONTO) "
                        "VALUES (1, 900, 1, 3, 250, 1, 0)"));
    exec(QStringLiteral("INSERT INTO PEDIDO_ITEM (EMPRESA, PEDIDO, ITEM, PRODUTO, QTD, VALOR, DESCONTO) "
                        "VALUES (1, 900, 2, 1, 40, 1, 0)"));
    // A missing item comes back as an empty optional. The calls further down dereference the
    // result directly, which holds because items 1 and 2 were inserted just above.
    EXPECT_FALSE(LerItemParaProducao(dm.CONEXAO, 1, 900, 3).has_value());
    EXPECT_FALSE(LerItemParaProducao(dm.CONEXAO, 2, 900, 1).has_value()); // another company's order
    Connection outra;
    outra.params() = db.params();
    outra.Open();
    int deOutra = 0;
    // deOutra is written by the thread and must not be read before the join. Each station reads
    // its item and generates the order on its own connection.
    std::thread estacao([&] { deOutra = GerarOrdemProducao(outra, 1, *LerItemParaProducao(outra, 1, 900, 2)); });
    const int deUma = GerarOrdemProducao(dm.CONEXAO, 1, *LerItemParaProducao(dm.CONEXAO, 1, 900, 1));
    estacao.join();
    EXPECT_NE(deUma, deOutra);
    ::Query q(&dm.CONEXAO);
    q.setSQL(QStringLiteral("SELECT PEDIDO, NUMERO_MANUAL, SITUACAO, CLIENTE, VENDEDOR, PRODUTO, QUANTIDADE, "
                            "CONVERTER_FATOR, PEDIDO_DATA, IMPRESSOR FROM ORDEM_PRODUCAO WHERE NUMERO = :P1"));
    q.setParam(0, deUma);
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(q.value(QStringLiteral("PEDIDO")).toInt(), 900);
    // Taken from PEDIDO_VENDEDOR of the sales order, while PEDIDO keeps the sales order's own
    // number, 900.
    EXPECT_EQ(q.value(QStringLiteral("NUMERO_MANUAL")).toInt(), 77);
    EXPECT_EQ(q.value(QStringLiteral("SITUACAO")).toString().trimmed(), QStringLiteral("N"));
    EXPECT_EQ(q.value(QStringLiteral("PRODUTO")).toInt(), 3);
    EXPECT_EQ(dbvalue::toDecimal(q.value(QStringLiteral("QUANTIDADE"))).toString(0, QLatin1Char('.')), QStringLiteral("250"));
    EXPECT_EQ(dbvalue::toDecimal(q.value(QStringLiteral("CONVERTER_FATOR"))).toString(0, QLatin1Char('.')),
              QStringLiteral("12")); // 12,5 as a whole number
    EXPECT_EQ(q.value(QStringLiteral("PEDIDO_DATA")).toDate(), QDate::currentDate()); // not the sales order's date
    EXPECT_EQ(q.value(QStringLiteral("IMPRESSOR")).toInt(), 0);
}

TEST_F(OrdemProducao, ConversionOfTheProductionMovesStockOnceEachWay)
{
    produto(5, "ETIQUETA EM ROLO", 100, "SIM", 12); // 12 of it make one of product 6
    produto(6, "CAIXA DE ETIQUETAS", 0);
    ordem(70, "20 - Finalizado", "N", 5);
    // An empty text means the conversion may go ahead; otherwise the text is the message for the
    // user.
    auto verificar = [&](int destino, int quantidade) {
        return VerificarConversao(dm.CONEXAO, 1, 70, destino, Decimal(quantidade), QStringLiteral("JOAO SILVA"));
    };
    auto converter = [&](int destino, int quantidade) {
        return ConverterOrdemProducao(dm.CONEXAO, 1, 70, destino, Decimal(quantidade), QStringLiteral("JOAO SILVA"));
    };
    // checks in their order: the same product first, the estimate, the approval
    EXPECT_EQ(verificar(5, 99), QStringLiteral("JOAO SILVA,Atenção o produto convertido não pode ser igual ao produzido !"));
    // The estimate is 100 / 12 = 8.33, so 9 is too many, while 8 passes and reaches the approval
    // check.
    EXPECT_EQ(verificar(6, 9), QStringLiteral("Atenção a quantidade não pode ser maior que a estimativa !"));
    EXPECT_EQ(verificar(6, 8), QStringLiteral("Atenção a conversão é após a aprovação da ordem de produção !"));
    // The state is set directly and not through an approval, so no stock moves and product 5 still
    // has its 100 for the sums below.
    exec(QStringLiteral("UPDATE ORDEM_PRODUCAO SET SITUACAO = 'S' WHERE NUMERO = 70"));
    EXPECT_EQ(verificar(6, 8), QString());
    EXPECT_EQ(ReverterConversaoOrdemProducao(dm.CONEXAO, 1, 70, true).mensagem,
              QString::fromUtf8(textos_producao::SemConversao));

    ASSERT_TRUE(converter(6, 8).ok);
    EXPECT_EQ(estoque(5), QStringLiteral("4.000")); // 100 - 8 x 12
    EXPECT_EQ(estoque(6), QStringLiteral("8.000"));
    // Even with a quantity of 0 the answer is that the order is already converted, and the stock
    // stays where the first conversion left it.
    const ResultadoOrdemProducao outra = converter(6, 0);
    EXPECT_EQ(outra.mensagem, QString::fromUtf8(textos_producao::JaConvertida));
    EXPECT_EQ(estoque(5), QStringLiteral("4.000"));
    // the return waits for the reversion
    EXPECT_EQ(DevolverOrdemProducao(dm.CONEXAO, 1, 70, true).mensagem,
              QString::fromUtf8(textos_producao::ConvertidaAntesDaDevolucao));
    EXPECT_EQ(ReverterConversaoOrdemProducao(dm.CONEXAO, 1, 70, false).mensagem, QStringLiteral("Acesso negado !"));
    // Puts the 8 x 12 = 96 back into product 5 and takes the 8 out of product 6.
    ASSERT_TRUE(ReverterConversaoOrdemProducao(dm.CONEXAO, 1, 70, true).ok);
    EXPECT_EQ(estoque(5), QStringLiteral("100.000"));
    EXPECT_EQ(estoque(6), QStringLiteral("0.000"));
    // The first reversion used up the conversion, so this one is refused; carried out again, it
    // would lift product 5 to 196.
    EXPECT_FALSE(ReverterConversaoOrdemProducao(dm.CONEXAO, 1, 70, true).ok); // nothing to revert twice
    EXPECT_EQ(estoque(5), QStringLiteral("100.000"));
}
