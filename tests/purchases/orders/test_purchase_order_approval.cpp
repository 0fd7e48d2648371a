// Approval, payables, return and cancellation of a purchase order on a real
// database: every write of one action together or none, and two
// workstations acting on one order.
#include "purchases/orders/purchase_order_approval.h"

#include "purchase_seed.h"

#include "core/data/dberror.h"
#include "testdb.h"

#include <gtest/gtest.h>

#include <thread>

using namespace compra_semente;

namespace
{

// Seven digits of padding turn this number into the payable's title PD0000700. Some queries below
// write 700 as a literal, so they change with it.
constexpr int kCompra = 700;

Decimal d(const char *t) { return Decimal::fromString(QString::fromLatin1(t)); }

// The day is one after the order's issue date of 2026-12-01, which lets a due date show which of
// the two it was counted from. Tests pass false to act as a user who needs a supervisor's release.
AutorCompra autor(bool supervisor = true)
{
    AutorCompra a;
    a.usuario = QStringLiteral("JOAO SILVA");
    a.terminal = QStringLiteral("CAIXA01");
    a.hoje = QDate(2026, 12, 2);
    a.agora = QTime(9, 30, 0);
    a.supervisor = supervisor;
    return a;
}

// what the operations touch, read in one go
struct Estado {
    // The defaulted comparison covers the four fields, so comparing an Estado taken before with
    // one taken after checks status, stocks and payables at once. A field added here joins those
    // checks by itself.
    QString situacao;
    std::vector<Decimal> estoques; // products 1 to 3
    int pagar = 0, parcelas = 0;
    bool operator==(const Estado &) const = default;
};

// Each test gets its own fixture object and so its own TestDatabase member, filled again by SetUp;
// no test relies on rows left by another.
class PurchaseApprovalTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The registers go in first, then the products, the order and its lines, because each step
        // names rows of the one before. The lines come to 20 x 2 + 15 x 2 + 15 x 2 = 100, the
        // default total of compra().
        cadastros(c());
        produto(c(), 1, 1);                    // package of 3
        produto(c(), 2, 2, QStringLiteral("12")); // converted by 12
        produto(c(), 3, 3);                    // package quantity 0
        compra(c(), kCompra);
        item(c(), kCompra, 1, 1, QStringLiteral("20"), QStringLiteral("2"));
        item(c(), kCompra, 2, 2, QStringLiteral("15"), QStringLiteral("2"));
        item(c(), kCompra, 3, 3, QStringLiteral("15"), QStringLiteral("2"));
    }
    Connection &c() { return db.conn(); }
    Decimal dec(const QString &sql) { return dbvalue::toDecimal(scalar(c(), sql)); }
    int inteiro(const QString &sql) { return int(dbvalue::toInt(scalar(c(), sql))); }
    // Reads the database afresh on every call, so a stored Estado is a snapshot that later
    // operations do not change.
    Estado estado()
    {
        Estado e;
        e.situacao = scalar(c(), QStringLiteral("SELECT SITUACAO FROM COMPRA WHERE COMPRA = %1").arg(kCompra)).toString();
        for (int p = 1; p <= 3; ++p)
            e.estoques.push_back(dec(QStringLiteral("SELECT ESTOQUE FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = %1").arg(p)));
        e.pagar = inteiro(QStringLiteral("SELECT COUNT(*) FROM PAGAR WHERE COMPRA = %1").arg(kCompra));
        // Counts the instalments of the whole table, not those of one order; this holds because
        // the fixture has a single order, and it also catches instalments left without their
        // payable.
        e.parcelas = inteiro(QStringLiteral("SELECT COUNT(*) FROM PAGAR_PARCELA"));
        return e;
    }

    TestDatabase db;
};

TEST_F(PurchaseApprovalTest, ApprovalWritesStockPurchaseDataAndPayablesTogether)
{
    // Approval needs the company, the order and the author; the result tells whether it went
    // through, the refusal if not, and the number of the payable.
    const ResultadoCompra r = AprovarCompra(c(), 1, kCompra, autor());
    ASSERT_TRUE(r.ok) << r.mensagem.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(r.pagarNovo);

    const Estado e = estado();
    EXPECT_EQ(e.situacao, QStringLiteral("S"));
    // 2 x package 3; 2 x package 1; package quantity 0 adds nothing
    EXPECT_EQ(e.estoques, (std::vector<Decimal>{d("106"), d("102"), d("100")}));
    // the converted product's last quantity is 2 x 12
    EXPECT_EQ(dec(QStringLiteral("SELECT ULTIMA_QTDD FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = 2")), d("24"));
    // Product 1 has no conversion factor, so its last quantity is the 2 of the line, while its
    // stock rose by 6 through the package of 3.
    EXPECT_EQ(dec(QStringLiteral("SELECT ULTIMA_QTDD FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = 1")), d("2"));
    EXPECT_EQ(dec(QStringLiteral("SELECT PRECO_COMPRA FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = 1")), d("20"));
    // Product 3 gains no stock, as its package quantity is 0, but it is still marked with this
    // purchase.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT ULTIMA_COMPRA FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = 3")), kCompra);
    EXPECT_EQ(scalar(c(), QStringLiteral("SELECT PREVISAO FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = 1")).toDate(),
              QDate(2026, 12, 31));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT ULTIMO_PEDIDO FROM FORNECEDOR WHERE FORNECEDOR = 20")), kCompra);
    EXPECT_EQ(dec(QStringLiteral("SELECT ULTIMO_VALOR FROM FORNECEDOR WHERE FORNECEDOR = 20")), d("100"));

    // the payable: 100.00 in 3 on "30", the cent placed, each due 30 days on
    ASSERT_EQ(e.pagar, 1);
    // The number in the result must be that of the row written, since the instalments are read
    // with it below.
    EXPECT_EQ(r.pagar, inteiro(QStringLiteral("SELECT PAGAR FROM PAGAR WHERE COMPRA = %1").arg(kCompra)));
    EXPECT_EQ(scalar(c(), QStringLiteral("SELECT TITULO FROM PAGAR WHERE COMPRA = 700")).toString(),
              QStringLiteral("PD0000700"));
    EXPECT_EQ(scalar(c(), QStringLiteral("SELECT ANOTACAO FROM PAGAR WHERE COMPRA = 700")).toString(),
              QStringLiteral("COMPRA REF. PD0000700 - DISTRIBUIDORA SUL LTDA"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT PLANO_CONTAS FROM PAGAR WHERE COMPRA = 700")), kContaPagar);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT PARCELAS FROM PAGAR WHERE COMPRA = 700")), 3);
    Query par(&c());
    par.setSQL(QStringLiteral("SELECT PARCELA, VALOR, VENCIMENTO, DIAS FROM PAGAR_PARCELA WHERE PAGAR = :P ORDER BY PARCELA"));
    par.setParam(QStringLiteral("P"), r.pagar);
    par.Open();
    // An ASSERT, because the loop below reads rows 0 to 2 by index.
    ASSERT_EQ(par.RecordCount(), 3);
    Decimal soma;
    for (int i = 0; i < 3; ++i) {
        soma += dbvalue::toDecimal(par.value(QStringLiteral("VALOR"), i));
        // 30 days from the issue date 2026-12-01 give 2026-12-31; counted from the author's day,
        // 2026-12-02, they would give 2027-01-01. The three instalments share the date because the
        // plan has the single interval "30".
        EXPECT_EQ(dbvalue::toDate(par.value(QStringLiteral("VENCIMENTO"), i)), QDate(2026, 12, 31));
        EXPECT_EQ(dbvalue::toInt(par.value(QStringLiteral("DIAS"), i)), 30);
    }
    // 100 / 3 rounds to 33.33, three of which make 99.99; the missing cent goes to the first
    // instalment. With the sum of 100 checked next, the second one must be 33.33.
    EXPECT_EQ(dbvalue::toDecimal(par.value(QStringLiteral("VALOR"), 0)), d("33.34"));
    EXPECT_EQ(dbvalue::toDecimal(par.value(QStringLiteral("VALOR"), 2)), d("33.33"));
    EXPECT_EQ(soma, d("100"));

    // a second approval is refused and moves nothing; the payables answer the one written
    const ResultadoCompra outra = AprovarCompra(c(), 1, kCompra, autor());
    EXPECT_EQ(outra.recusa, RecusaCompra::JaAprovada);
    EXPECT_EQ(outra.mensagem.value(0), QStringLiteral("JOAO SILVA,Essa compra já foi aprovada !!!"));
    EXPECT_EQ(estado(), e);
    // Asking for the payables of an order that has them gives the existing number with pagarNovo
    // false, so the call can be repeated without doubling the debt.
    const ResultadoCompra financeiro = GerarContasPagar(c(), 1, kCompra, autor());
    EXPECT_TRUE(financeiro.ok);
    EXPECT_FALSE(financeiro.pagarNovo);
    EXPECT_EQ(financeiro.pagar, r.pagar);
    EXPECT_EQ(estado(), e);
}

TEST_F(PurchaseApprovalTest, FailureInTheLastInstalmentLeavesNothing)
{
    // The exception has to exist before the trigger that raises it. The trigger lets instalments 1
    // and 2 pass and fails on 3, the last of the plan, when there is the most to undo.
    c().ExecuteDirect(QStringLiteral("CREATE EXCEPTION E_TESTE_PARCELA 'parcela recusada'"));
    c().ExecuteDirect(QStringLiteral("CREATE TRIGGER T_TESTE_PARCELA FOR PAGAR_PARCELA BEFORE INSERT AS BEGIN "
                                     "IF (NEW.PARCELA = 3) THEN EXCEPTION E_TESTE_PARCELA; END"));
    const Estado antes = estado();
    // Taken apart from Estado, which does not hold the purchase data of the product.
    const QVariant produtoAntes = scalar(c(), QStringLiteral("SELECT ULTIMA_COMPRA FROM PRODUTO WHERE PRODUTO = 1"));
    EXPECT_THROW(AprovarCompra(c(), 1, kCompra, autor()), DbError);
    // The failed approval must also end its transaction; one left open would show its own
    // unfinished writes to the reads below.
    EXPECT_FALSE(c().InTransaction());
    EXPECT_EQ(estado(), antes);
    EXPECT_EQ(scalar(c(), QStringLiteral("SELECT ULTIMA_COMPRA FROM PRODUTO WHERE PRODUTO = 1")), produtoAntes);
    // The seed never fills ULTIMO_PEDIDO, so anything but null here would be a write that survived
    // the failure.
    EXPECT_TRUE(scalar(c(), QStringLiteral("SELECT ULTIMO_PEDIDO FROM FORNECEDOR WHERE FORNECEDOR = 20")).isNull());
}

TEST_F(PurchaseApprovalTest, PlansThatCannotBeInstalledAreRefusedBeforeAnyWrite)
{
    // The order stays pending through each refusal below, so one order serves for the cases in
    // turn, and the snapshot taken here still has to match after the last of them.
    exec(c(), QStringLiteral("UPDATE COMPRA SET PLANO = %1 WHERE COMPRA = %2").arg(kPlanoInvalido).arg(kCompra));
    const Estado antes = estado();
    const ResultadoCompra r = AprovarCompra(c(), 1, kCompra, autor());
    EXPECT_EQ(r.recusa, RecusaCompra::IntervalosInvalidos);
    EXPECT_EQ(estado(), antes);

    // Empty intervals are refused just as "30-x" is, although the plan still asks for 3
    // instalments.
    exec(c(), QStringLiteral("UPDATE FORMAPGTO SET INTERVALOS = '' WHERE FORMAPGTO = %1").arg(kPlanoInvalido));
    EXPECT_EQ(AprovarCompra(c(), 1, kCompra, autor()).recusa, RecusaCompra::IntervalosInvalidos);

    exec(c(), QStringLiteral("UPDATE COMPRA SET PLANO = 99 WHERE COMPRA = %1").arg(kCompra));
    EXPECT_EQ(AprovarCompra(c(), 1, kCompra, autor()).recusa, RecusaCompra::PlanoInexistente);

    // Puts the good plan back first, so that the missing cost centre is the one reason left for a
    // refusal.
    exec(c(), QStringLiteral("UPDATE COMPRA SET PLANO = %1 WHERE COMPRA = %2").arg(kPlanoTrinta).arg(kCompra));
    exec(c(), QStringLiteral("DELETE FROM CENTRO_CUSTO"));
    const ResultadoCompra semCentro = AprovarCompra(c(), 1, kCompra, autor());
    EXPECT_EQ(semCentro.recusa, RecusaCompra::CentroCustoInexistente);
    EXPECT_EQ(semCentro.mensagem.value(0), QStringLiteral("Centro de custo 1 não localizado !!!"));
    EXPECT_EQ(estado(), antes);

    // a plan of no instalments makes the payable row alone
    exec(c(), QStringLiteral("INSERT INTO CENTRO_CUSTO (EMPRESA, CODIGO) VALUES (1, 1)"));
    // Plan 3 has PARCELAS 0: the approval succeeds and the payable counts 1 with 0 instalments.
    exec(c(), QStringLiteral("UPDATE COMPRA SET PLANO = %1 WHERE COMPRA = %2").arg(kPlanoSemParcela).arg(kCompra));
    ASSERT_TRUE(AprovarCompra(c(), 1, kCompra, autor()).ok);
    EXPECT_EQ(estado().pagar, 1);
    EXPECT_EQ(estado().parcelas, 0);
}

TEST_F(PurchaseApprovalTest, ReturnTakesOutExactlyWhatApprovalPutIn)
{
    ASSERT_TRUE(AprovarCompra(c(), 1, kCompra, autor()).ok);
    const ResultadoCompra r = DevolverCompra(c(), 1, kCompra, autor());
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.mensagem.value(0), QStringLiteral("Devolução Concluída !"));
    Estado e = estado();
    EXPECT_EQ(e.situacao, QStringLiteral("D"));
    // Stocks of 106 and 102 go back to 100, so the return uses the same package quantities as the
    // approval, and product 3 moves by 0 both ways.
    EXPECT_EQ(e.estoques, (std::vector<Decimal>{d("100"), d("100"), d("100")}));
    EXPECT_EQ(e.pagar, 1); // the payables stay

    EXPECT_EQ(DevolverCompra(c(), 1, kCompra, autor()).recusa, RecusaCompra::JaDevolvida);
    // approving the returned order again puts the stock in again
    ASSERT_TRUE(AprovarCompra(c(), 1, kCompra, autor()).ok);
    EXPECT_EQ(estado().estoques, (std::vector<Decimal>{d("106"), d("102"), d("100")}));
    // The payable of the first approval was kept by the return and is used again, so the second
    // approval does not add another.
    EXPECT_EQ(estado().pagar, 1);
}

TEST_F(PurchaseApprovalTest, CancellationTakesBackStockAndUnpaidPayables)
{
    // a user who is not a supervisor needs the release
    EXPECT_EQ(CancelarCompra(c(), 1, kCompra, autor(false)).recusa, RecusaCompra::SemLiberacao);

    ASSERT_TRUE(AprovarCompra(c(), 1, kCompra, autor()).ok);
    // Still not a supervisor, but with the release given, which is enough for the cancellation to
    // go on.
    AutorCompra liberado = autor(false);
    liberado.liberadoSupervisor = true;
    const ResultadoCompra r = CancelarCompra(c(), 1, kCompra, liberado);
    ASSERT_TRUE(r.ok) << r.mensagem.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(r.avisos.size(), 1);
    const Estado e = estado();
    EXPECT_EQ(e.situacao, QStringLiteral("C"));
    EXPECT_EQ(e.estoques, (std::vector<Decimal>{d("100"), d("100"), d("100")}));
    EXPECT_EQ(e.pagar, 0);
    EXPECT_EQ(e.parcelas, 0);
    // The author's name is all capitals and the seeded row holds another text, so this value shows
    // both that the cancellation signed the order and that it changed the name's case.
    EXPECT_EQ(scalar(c(), QStringLiteral("SELECT LANCTO_USUARIO FROM COMPRA WHERE COMPRA = 700")).toString(),
              QStringLiteral("Joao Silva"));
    // a cancelled order returned takes nothing out: nothing is in
    ASSERT_TRUE(DevolverCompra(c(), 1, kCompra, autor()).ok);
    // Compared with the snapshot taken after the cancellation: the stock had already gone back to
    // 100, and taking it out twice would give 94 for product 1.
    EXPECT_EQ(estado().estoques, e.estoques);
}

TEST_F(PurchaseApprovalTest, CancellationIsRefusedWhileAPayableIsPaid)
{
    const ResultadoCompra a = AprovarCompra(c(), 1, kCompra, autor());
    ASSERT_TRUE(a.ok);
    // One instalment of the three with a part payment is enough to block the whole cancellation.
    exec(c(), QStringLiteral("UPDATE PAGAR_PARCELA SET VALOR_PAGO = 10 WHERE PAGAR = %1 AND PARCELA = 2").arg(a.pagar));
    const Estado antes = estado();
    const ResultadoCompra r = CancelarCompra(c(), 1, kCompra, autor());
    EXPECT_EQ(r.recusa, RecusaCompra::ParcelaPaga);
    // value(1) is the second line of the message, and it names the payable the user has to look
    // up.
    EXPECT_EQ(r.mensagem.value(1), QStringLiteral("Verifique no contas a pagar lançamento :%1").arg(a.pagar));
    EXPECT_EQ(estado(), antes);
}

TEST_F(PurchaseApprovalTest, OrdersOfAnotherCompanyAreNotFound)
{
    EXPECT_EQ(AprovarCompra(c(), 2, kCompra, autor()).recusa, RecusaCompra::NaoEncontrada);
    EXPECT_EQ(DevolverCompra(c(), 2, kCompra, autor()).recusa, RecusaCompra::NaoEncontrada);
    EXPECT_EQ(CancelarCompra(c(), 2, kCompra, autor()).recusa, RecusaCompra::NaoEncontrada);
    // For an order that is not the company's, the lookup of the payable answers 0 and not an
    // error.
    EXPECT_EQ(PagarDaCompra(c(), 2, kCompra), 0);
}

TEST_F(PurchaseApprovalTest, TwoWorkstationsApprovingOneOrderGiveOneApproval)
{
    // The second workstation is a connection of its own to the same database; its parameters must
    // be copied before Open(). Being local to the test, it closes before the fixture's database
    // goes away.
    Connection outra;
    outra.params() = db.params();
    outra.Open();
    // Three rounds, as which side gets there first may differ from run to run.
    for (int rodada = 0; rodada < 3; ++rodada) {
        SCOPED_TRACE(rodada);
        // Later rounds undo the one before: the return brings the stock back to 100, and the
        // status 'D' it leaves is set to 'N' so the order is pending again. The payable stays, so
        // the counts below also show that it is not doubled.
        if (rodada > 0) {
            ASSERT_TRUE(DevolverCompra(c(), 1, kCompra, autor()).ok);
            exec(c(), QStringLiteral("UPDATE COMPRA SET SITUACAO = 'N' WHERE COMPRA = %1").arg(kCompra));
        }
        ResultadoCompra daOutra;
        // Each thread works on its own connection, and daOutra is written by the other thread, so
        // it may be read only after join().
        std::thread t([&] { daOutra = AprovarCompra(outra, 1, kCompra, autor()); });
        const ResultadoCompra daqui = AprovarCompra(c(), 1, kCompra, autor());
        t.join();
        // Exactly one side succeeds: two approvals or two refusals would make the flags equal. The
        // next line then takes the loser, whichever it was, and wants the plain refusal, not a
        // database error.
        EXPECT_NE(daqui.ok, daOutra.ok);
        EXPECT_EQ((daqui.ok ? daOutra : daqui).recusa, RecusaCompra::JaAprovada);
        EXPECT_EQ(estado().estoques, (std::vector<Decimal>{d("106"), d("102"), d("100")}));
        EXPECT_EQ(estado().pagar, 1);
        EXPECT_EQ(estado().parcelas, 3);
    }
}

} // namespace

// a line of no quantity, or a negative one, would take stock out on a
// purchase and write empty or negative payables
TEST_F(PurchaseApprovalTest, ALineOfNoQuantityOrBelowZeroIsRefusedWithNothingWritten)
{
    // The first pass leaves its refused line in place, and the second overwrites the same item 2.
    for (const char *quant : {"-5", "0"}) {
        SCOPED_TRACE(quant);
        // %1 occurs twice and arg() replaces both, so "-5" gives quantity -5 and total -10, and
        // "0" gives 0 and 0.
        c().ExecuteDirect(QStringLiteral("UPDATE COMPRA_ITEM SET QUANT = %1, TOTAL = 2 * %1 WHERE COMPRA = %2 AND ITEM = 2")
                              .arg(QLatin1String(quant))
                              .arg(kCompra));
        const Estado antes = estado();
        const ResultadoCompra r = AprovarCompra(c(), 1, kCompra, autor());
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.recusa, RecusaCompra::ItemNaoPositivo);
        EXPECT_EQ(r.mensagem.value(0),
                  QStringLiteral("Atenção: O item 2 (produto 2) da compra tem quantidade ou total menor ou igual a zero !!!"));
        EXPECT_EQ(estado(), antes);
        // A refusal must close the transaction as well, or the next action on this connection
        // would start inside it.
        EXPECT_FALSE(c().InTransaction());
    }
}
