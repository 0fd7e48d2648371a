// Approval, release, return, cancellation and the order's totals and credit
// checks on a real database: every write of one action together or none.
#include "sales/order_approval.h"
#include "sales/order_totals.h"

#include "order_seed.h"

#include "core/access/signed_in_user.h"
#include "core/data/schema.h"
#include "register_db.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

// Several checks below write 500, or the title PD0000500, straight into their SQL and expected
// texts, so this number cannot be changed alone.
constexpr int kPedido = 500;
// The date is handed to the actions as an argument, so due dates and overdue amounts do not depend
// on the day when the tests run. It is one day after the issue date of the seeded orders.
const QDate kHoje(2026, 12, 2);

Decimal d(const char *texto) { return Decimal::fromString(QString::fromLatin1(texto)); }

// The name is in capitals on purpose: the order stores it as "Joao Silva", which the cancellation
// test checks.
AutorizacaoPedido supervisor()
{
    AutorizacaoPedido a;
    a.usuario = QStringLiteral("JOAO SILVA");
    a.terminal = QStringLiteral("CAIXA01");
    a.supervisor = true;
    return a;
}

// Same terminal, another user and no supervisor right. Tests that need more switch on superModulo,
// liberarPedido or liberadoSupervisor themselves.
AutorizacaoPedido vendedor()
{
    AutorizacaoPedido a = supervisor();
    a.usuario = QStringLiteral("MARIA");
    a.supervisor = false;
    return a;
}

// what an approval touches, read in one go
struct Estado {
    QString situacao;
    std::vector<Decimal> estoques; // products 1 to 4
    // receberes and parcelas belong to one order, but lancamentos counts the whole CONTABIL table.
    // With several orders in one test, compare differences.
    int receberes = 0, parcelas = 0, lancamentos = 0;
    // Kept as QVariant so that NULL, a customer without an approved order, can be told from a
    // number.
    QVariant ultimoPedido;
    // Lets a test take the state before and after an action and check with one comparison that
    // nothing moved.
    bool operator==(const Estado &) const = default;
};

// The fixture gives each test the registers, four products and order 500 ready to be approved. The
// tests act through the functions under test and read the result back with SQL, mostly through
// estado().
class OrderApprovalTest : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, since all that follows writes through dm.CONEXAO. The
        // products come before the composition and the order that refer to them.
        RegisterDbTest::SetUp();
        semente::cadastros(dm.CONEXAO);
        semente::produto(dm.CONEXAO, 1);
        semente::produto(dm.CONEXAO, 2, QStringLiteral("12"));
        semente::produto(dm.CONEXAO, 3);
        semente::produto(dm.CONEXAO, 4);
        // One unit of product 3 is made of three units of product 4, so selling product 3 has to
        // move both stocks.
        exec(QStringLiteral("INSERT INTO PRODUTO_COMPOSTO (EMPRESA, PRODUTO, COMPOSTO, QTD) VALUES (1, 3, 4, 3)"));
        novoPedido(kPedido);
    }

    // 10.00 x 2 of product 1, 5.00 x 2 of product 2 (sold by 12), 30.00 x 1
    // of the composite product 3: 60.00
    void novoPedido(int numero, int transacao = semente::kTransacaoContabil, int especie = semente::kEspecieFinanceiro)
    {
        // The items alone do not give the order a total, so GravarTotalPedido closes the set-up.
        // The function returns void because ASSERT_TRUE needs that.
        semente::pedido(dm.CONEXAO, numero, transacao, especie);
        semente::item(dm.CONEXAO, numero, 1, 1, QStringLiteral("10.00"), QStringLiteral("2"));
        semente::item(dm.CONEXAO, numero, 2, 2, QStringLiteral("5.00"), QStringLiteral("2"));
        semente::item(dm.CONEXAO, numero, 3, 3, QStringLiteral("30.00"), QStringLiteral("1"));
        ASSERT_TRUE(GravarTotalPedido(dm.CONEXAO, 1, numero).has_value());
    }

    Decimal dec(const QString &sql) { return dbvalue::toDecimal(scalar(sql)); }
    int inteiro(const QString &sql) { return int(dbvalue::toInt(scalar(sql))); }

    Estado estado(int pedido = kPedido)
    {
        Estado e;
        e.situacao = scalar(QStringLiteral("SELECT SITUACAO FROM PEDIDO WHERE EMPRESA = 1 AND PEDIDO = %1").arg(pedido))
                         .toString();
        // Products 1 to 4 land at indexes 0 to 3, the order in which the expected vectors are
        // written.
        for (int p = 1; p <= 4; ++p)
            e.estoques.push_back(
                dec(QStringLiteral("SELECT ESTOQUE FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = %1").arg(p)));
        e.receberes = inteiro(QStringLiteral("SELECT COUNT(*) FROM RECEBER WHERE PEDIDO = %1").arg(pedido));
        e.parcelas = inteiro(QStringLiteral("SELECT COUNT(*) FROM RECEBER_PARCELA PA JOIN RECEBER R ON "
                                            "R.RECEBER = PA.RECEBER WHERE R.PEDIDO = %1")
                                 .arg(pedido));
        e.lancamentos = inteiro(QStringLiteral("SELECT COUNT(*) FROM CONTABIL"));
        // The customer is always number 10, whichever order is asked for, so this field can change
        // through another order.
        e.ultimoPedido = scalar(QStringLiteral("SELECT ULTIMO_PEDIDO FROM CLIENTE WHERE CLIENTE = 10"));
        return e;
    }

    // Has to match the stock of 100 that semente::produto gives to each product.
    std::vector<Decimal> estoquesIniciais() { return {d("100"), d("100"), d("100"), d("100")}; }
};

// Follows one approval through all that it writes: order, stock, product and customer, receivable
// with instalments, and journal. The numbers returned in the result are compared with the rows, so
// the links between them are checked as well.
TEST_F(OrderApprovalTest, ApprovalWritesStockReceivableInstalmentsAndJournalTogether)
{
    const ResultadoPedido r = Faturar(dm.CONEXAO, 1, kPedido, supervisor(), kHoje);
    ASSERT_TRUE(r.ok) << r.mensagem.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(r.avisos.isEmpty());

    // Read once after the approval and kept, because the end of the test compares the state after
    // a second attempt with it.
    const Estado e = estado();
    EXPECT_EQ(e.situacao, QStringLiteral("S"));
    // product 2 goes out by its factor (2 x 12); raw material 4 by 1 x 3
    EXPECT_EQ(e.estoques, (std::vector<Decimal>{d("98"), d("76"), d("99"), d("97")}));
    // The last sale keeps the quantity as ordered, 2, although 24 units left the stock.
    EXPECT_EQ(dec(QStringLiteral("SELECT ULTIMA_VENDA_QTDD FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = 2")), d("2"));
    EXPECT_EQ(inteiro(QStringLiteral("SELECT ULTIMA_VENDA FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = 1")), kPedido);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT ROMANEIO FROM PEDIDO WHERE PEDIDO = 500")), 9999999);
    EXPECT_EQ(e.ultimoPedido.toInt(), kPedido);
    EXPECT_EQ(scalar(QStringLiteral("SELECT VISITA_DATA_PROXIMA FROM CLIENTE WHERE CLIENTE = 10")).toDate(),
              kHoje.addDays(30));

    // Asserted because the queries below read the first row without checking that there is one.
    ASSERT_EQ(e.receberes, 1);
    ::Query rec(&dm.CONEXAO);
    rec.setSQL(QStringLiteral("SELECT RECEBER, TITULO, TOTAL, PLANO_CONTAS, LOTE_CONTABILIDADE, ANOTACAO FROM RECEBER "
                              "WHERE PEDIDO = 500"));
    rec.Open();
    EXPECT_EQ(dbvalue::toInt(rec.value(QStringLiteral("RECEBER"))), r.receber);
    // The title is PD and the order number filled with zeros to seven digits. The journal uses the
    // same text as its document.
    EXPECT_EQ(rec.value(QStringLiteral("TITULO")).toString(), QStringLiteral("PD0000500"));
    // 10.00 x 2 + 5.00 x 2 + 30.00 x 1.
    EXPECT_EQ(dbvalue::toDecimal(rec.value(QStringLiteral("TOTAL"))), d("60"));
    EXPECT_EQ(dbvalue::toInt(rec.value(QStringLiteral("PLANO_CONTAS"))), semente::kContaCliente);
    // The receivable and the journal entry are tied by number: LOTE_CONTABILIDADE holds the entry
    // that this approval returned.
    EXPECT_EQ(dbvalue::toInt(rec.value(QStringLiteral("LOTE_CONTABILIDADE"))), r.lancamento);
    EXPECT_EQ(rec.value(QStringLiteral("ANOTACAO")).toString(), QStringLiteral("Ref: DOC:PD0000500 - MERCADO BOM"));

    ::Query par(&dm.CONEXAO);
    // Sorted by PARCELA so that row i is instalment i + 1, which the loop uses to work out days
    // and due dates.
    par.setSQL(QStringLiteral("SELECT PARCELA, VALOR, VENCIMENTO, DIAS, BANCO, CODIGO_COBRANCA FROM RECEBER_PARCELA "
                              "WHERE RECEBER = :R ORDER BY PARCELA"));
    par.setParam(QStringLiteral("R"), r.receber);
    par.Open();
    ASSERT_EQ(par.RecordCount(), 3);
    // The 60 splits evenly into three times 20, due 30, 60 and 90 days after the approval date,
    // not after the order's issue date.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dbvalue::toDecimal(par.value(QStringLiteral("VALOR"), i)), d("20"));
        EXPECT_EQ(dbvalue::toInt(par.value(QStringLiteral("DIAS"), i)), 30 * (i + 1));
        EXPECT_EQ(dbvalue::toDate(par.value(QStringLiteral("VENCIMENTO"), i)), kHoje.addDays(30 * (i + 1)));
        // The bank is the one in the BOLETO row that the species' CODIGO_COBRANCA leads to, not
        // the species' own BANCO of 1.
        EXPECT_EQ(dbvalue::toInt(par.value(QStringLiteral("BANCO"), i)), semente::kBancoBoleto);
        EXPECT_EQ(dbvalue::toInt(par.value(QStringLiteral("CODIGO_COBRANCA"), i)), 1);
    }

    ASSERT_EQ(e.lancamentos, 1);
    ::Query lct(&dm.CONEXAO);
    // No WHERE is needed, as the count above has made sure that there is a single entry.
    lct.setSQL(
        QStringLiteral("SELECT LANCAMENTO, DOCUMENTO, CONTA_DEVEDORA, CONTA_CREDORA, VALOR, DATA FROM CONTABIL"));
    lct.Open();
    EXPECT_EQ(dbvalue::toInt(lct.value(QStringLiteral("LANCAMENTO"))), r.lancamento);
    EXPECT_EQ(lct.value(QStringLiteral("DOCUMENTO")).toString(), QStringLiteral("PD0000500"));
    // The debit goes to the customer's own account and the credit to the account of the
    // transaction, 100 and 200 in the seed.
    EXPECT_EQ(dbvalue::toInt(lct.value(QStringLiteral("CONTA_DEVEDORA"))), semente::kContaCliente);
    EXPECT_EQ(dbvalue::toInt(lct.value(QStringLiteral("CONTA_CREDORA"))), semente::kContaReceita);
    EXPECT_EQ(dbvalue::toDecimal(lct.value(QStringLiteral("VALOR"))), d("60"));
    EXPECT_EQ(dbvalue::toDate(lct.value(QStringLiteral("DATA"))), kHoje);
    // The order remembers its entry. The return test relies on this link being emptied again.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT LANCAMENTO_CONTABIL FROM PEDIDO WHERE PEDIDO = 500")), r.lancamento);

    // a second approval is refused and moves nothing
    const ResultadoPedido outra = Faturar(dm.CONEXAO, 1, kPedido, supervisor(), kHoje);
    // The refusal is checked together with the state: stock, receivable and journal have to be
    // just as the first approval left them.
    EXPECT_EQ(outra.recusa, RecusaPedido::JaAprovado);
    EXPECT_EQ(estado(), e);
}

// The trigger makes the journal insert fail in the middle of an approval. Whatever the approval
// had written by then must be undone, so the state has to equal the one read before.
TEST_F(OrderApprovalTest, FailingJournalLeavesOrderStockAndReceivablesAsTheyWere)
{
    dm.CONEXAO.ExecuteDirect(QStringLiteral("CREATE EXCEPTION E_TESTE_DIARIO 'diario fora do ar'"));
    dm.CONEXAO.ExecuteDirect(QStringLiteral(
        "CREATE TRIGGER T_TESTE_DIARIO FOR CONTABIL BEFORE INSERT AS BEGIN EXCEPTION E_TESTE_DIARIO; END"));
    // Taken after the trigger exists, so the approval is the only thing that happens between the
    // two readings.
    const Estado antes = estado();
    EXPECT_THROW(Faturar(dm.CONEXAO, 1, kPedido, supervisor(), kHoje), DbError);
    // The error has to leave the connection without an open transaction, or the next action on it
    // would run inside a failed one.
    EXPECT_FALSE(dm.CONEXAO.InTransaction());
    EXPECT_EQ(estado(), antes);
    // Makes sure that the comparison above was with an untouched order and full stocks, not with
    // two equally wrong states.
    EXPECT_EQ(antes.situacao, QStringLiteral("N"));
    EXPECT_EQ(antes.estoques, estoquesIniciais());
}

// Two connections stand for the two workstations. The test runs in one thread: the first approval
// is held open by hand while the second connection tries the same order.
TEST_F(OrderApprovalTest, TwoWorkstationsApprovingOneOrderMakeOneSale)
{
    Connection outra;
    outra.params() = db.params();
    // With a short lock wait the second attempt gives up on the order that the first one holds,
    // and the test does not hang.
    outra.params().lockTimeout = 1;
    outra.Open();

    // the first workstation has approved but not yet committed
    dm.CONEXAO.StartTransaction();
    ASSERT_TRUE(Faturar(dm.CONEXAO, 1, kPedido, supervisor(), kHoje).ok);
    // While the first sale is uncommitted the second workstation cannot know how it will end, so
    // it gets the concurrency refusal and not "already approved".
    EXPECT_EQ(Faturar(outra, 1, kPedido, supervisor(), kHoje).recusa, RecusaPedido::ConcorrenciaPedido);
    dm.CONEXAO.Commit();
    // once committed, the second sees the sale
    EXPECT_EQ(Faturar(outra, 1, kPedido, supervisor(), kHoje).recusa, RecusaPedido::JaAprovado);
    outra.Close();

    // The amounts of exactly one sale: neither of the two refused attempts left stock, receivable
    // or journal rows behind.
    const Estado e = estado();
    EXPECT_EQ(e.estoques, (std::vector<Decimal>{d("98"), d("76"), d("99"), d("97")}));
    EXPECT_EQ(e.receberes, 1);
    EXPECT_EQ(e.parcelas, 3);
    EXPECT_EQ(e.lancamentos, 1);
}

// A return gives back the stock and deletes the receivable with its instalments, but the journal
// is not erased: it gets a second entry that cancels the first.
TEST_F(OrderApprovalTest, ReturnAfterApprovalRestoresEverything)
{
    const Estado antes = estado();
    const ResultadoPedido f = Faturar(dm.CONEXAO, 1, kPedido, supervisor(), kHoje);
    ASSERT_TRUE(f.ok);

    // The return is dated one day after the approval, so it is not tied to the day of the sale.
    const ResultadoPedido r = Devolucao(dm.CONEXAO, 1, kPedido, supervisor(), kHoje.addDays(1));
    ASSERT_TRUE(r.ok) << r.mensagem.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(r.mensagem, QStringList{QStringLiteral("Devolução Concluída !!!")});
    const Estado e = estado();
    EXPECT_EQ(e.situacao, QStringLiteral("D"));
    EXPECT_EQ(e.estoques, antes.estoques);
    EXPECT_EQ(e.receberes, 0);
    // Counted over the whole table, not through the receivable: once the receivable is gone, a
    // join would miss instalments left without one.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM RECEBER_PARCELA")), 0);
    // the approval's entry stands, reversed by a counter-entry of the same value
    ASSERT_EQ(e.lancamentos, 2);
    // The counter-entry has the accounts swapped, 200 as debit and 100 as credit, with the same 60
    // and the same document. The approval's own number is excluded, so the original cannot match.
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM CONTABIL WHERE LANCAMENTO <> %1 AND CONTA_DEVEDORA = 200 "
                                     "AND CONTA_CREDORA = 100 AND VALOR = 60 AND DOCUMENTO = 'PD0000500'")
                          .arg(f.lancamento)),
              1);
    // After the return the order no longer points to an entry.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT LANCAMENTO_CONTABIL FROM PEDIDO WHERE PEDIDO = 500")).isNull());

    // Refused as already returned, so the stock cannot be given back twice.
    EXPECT_EQ(Devolucao(dm.CONEXAO, 1, kPedido, supervisor(), kHoje).recusa, RecusaPedido::JaDevolvido);
}

// Money already received has to be dealt with first: while a settlement exists, both ways of
// undoing the sale are refused and the settlement stays.
TEST_F(OrderApprovalTest, ReturnAndCancellationRefusedWhileAnInstalmentIsSettled)
{
    const ResultadoPedido f = Faturar(dm.CONEXAO, 1, kPedido, supervisor(), kHoje);
    ASSERT_TRUE(f.ok);
    // The instalment's key is handed out by the approval, so it is looked up; the lowest FATURA of
    // this receivable is enough.
    const int fatura =
        inteiro(QStringLiteral("SELECT MIN(FATURA) FROM RECEBER_PARCELA WHERE RECEBER = %1").arg(f.receber));
    // A receipt of 20, the full value of one of the three instalments.
    exec(QStringLiteral("INSERT INTO RECEBER_BAIXA (NUMERO, EMPRESA, FATURA, VALOR_RECEBIDO, DATA_RECEBIMENTO, "
                        "CONTA_CORRENTE, PLANO_CONTAS, ESPECIE, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) "
                        "VALUES (1, 1, %1, 20, '2026-12-10', 1, 100, 1, 'X', 'X', '2026-12-10', '10:00:00')")
             .arg(fatura));
    // Read after the settlement, since both refusals have to leave exactly this state.
    const Estado aprovado = estado();
    EXPECT_EQ(Devolucao(dm.CONEXAO, 1, kPedido, supervisor(), kHoje).recusa, RecusaPedido::ParcelaRecebida);
    EXPECT_EQ(CancelarPedido(dm.CONEXAO, 1, kPedido, supervisor(), kHoje).recusa, RecusaPedido::ParcelaRecebida);
    EXPECT_EQ(estado(), aprovado);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT COUNT(*) FROM RECEBER_BAIXA")), 1);
}

// The cancellation undoes the same stock and receivable as a return does, but ends in situation E
// where the return ends in D.
TEST_F(OrderApprovalTest, CancellingAnApprovedOrderGivesBackStockAndRemovesItsReceivable)
{
    const Estado antes = estado();
    ASSERT_TRUE(Faturar(dm.CONEXAO, 1, kPedido, supervisor(), kHoje).ok);
    const ResultadoPedido r = CancelarPedido(dm.CONEXAO, 1, kPedido, supervisor(), kHoje);
    ASSERT_TRUE(r.ok);
    const Estado e = estado();
    EXPECT_EQ(e.situacao, QStringLiteral("E"));
    // This includes the factor of product 2 and the raw material of product 3: 24 and 3 units have
    // to come back, not 2 and 0.
    EXPECT_EQ(e.estoques, antes.estoques);
    EXPECT_EQ(e.receberes, 0);
    EXPECT_EQ(e.parcelas, 0);
    EXPECT_EQ(inteiro(QStringLiteral("SELECT ROMANEIO FROM PEDIDO WHERE PEDIDO = 500")), 9999999);
    // The user is stored with capital initials, although the authorisation carries JOAO SILVA.
    EXPECT_EQ(scalar(QStringLiteral("SELECT USUARIO FROM PEDIDO WHERE PEDIDO = 500")).toString(),
              QStringLiteral("Joao Silva"));
}

// Both actions also work on an order that was not approved. As nothing left the stock, nothing may
// come back, or the stock would rise above 100.
TEST_F(OrderApprovalTest, ReturnAndCancellationOfAnOrderNeverApprovedMoveNoStock)
{
    // the module's SUPER right serves the cancellation, not the return
    AutorizacaoPedido modulo = vendedor();
    // The user is still no supervisor; superModulo is the one right added, so the two different
    // answers below come from it.
    modulo.superModulo = true;
    EXPECT_EQ(Devolucao(dm.CONEXAO, 1, kPedido, modulo, kHoje).recusa, RecusaPedido::SemPermissao);
    ASSERT_TRUE(Devolucao(dm.CONEXAO, 1, kPedido, supervisor(), kHoje).ok);
    EXPECT_EQ(estado().estoques, estoquesIniciais());
    // Order 500 has been returned by now, so the cancellation needs an order of its own.
    novoPedido(501);
    // Without superModulo the same user is refused, which shows that the right is what opens the
    // cancellation.
    EXPECT_EQ(CancelarPedido(dm.CONEXAO, 1, 501, vendedor(), kHoje).recusa, RecusaPedido::SemPermissao);
    ASSERT_TRUE(CancelarPedido(dm.CONEXAO, 1, 501, modulo, kHoje).ok);
    EXPECT_EQ(estado(501).situacao, QStringLiteral("E"));
    EXPECT_EQ(estado(501).estoques, estoquesIniciais());
}

// The transaction decides about the journal and the species about the receivable. Posting without
// a receivable is refused, while a transaction that does not post goes through with either
// species.
TEST_F(OrderApprovalTest, SpeciesWithoutReceivablesAndTransactionsThatDoNotPost)
{
    // estoqueSai says whether the stock has to change. The refused row expects no receivable, no
    // entry and no stock movement.
    const struct {
        const char *caso;
        int transacao, especie;
        RecusaPedido recusa;
        int receberes, lancamentos;
        bool estoqueSai;
    } casos[] = {
        {"posting transaction, species without receivables: refused", semente::kTransacaoContabil,
         semente::kEspecieSemFinanceiro, RecusaPedido::EspecieSemFinanceiro, 0, 0, false},
        {"plain transaction, species without receivables", semente::kTransacaoSimples, semente::kEspecieSemFinanceiro,
         RecusaPedido::Nenhuma, 0, 0, true},
        {"plain transaction, species with receivables", semente::kTransacaoSimples, semente::kEspecieFinanceiro,
         RecusaPedido::Nenhuma, 1, 0, true},
    };
    int numero = 600;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Raised before use, so the rows get 601, 602 and 603. The check after the loop counts on
        // 601 being the refused one.
        ++numero;
        novoPedido(numero, c.transacao, c.especie);
        // Entries and stocks carry over from row to row, so they are read before each approval and
        // only the change is compared.
        const int lancamentosAntes = estado(numero).lancamentos;
        const std::vector<Decimal> estoquesAntes = estado(numero).estoques;
        const ResultadoPedido r = Faturar(dm.CONEXAO, 1, numero, supervisor(), kHoje);
        EXPECT_EQ(r.recusa, c.recusa);
        EXPECT_EQ(r.ok, c.recusa == RecusaPedido::Nenhuma);
        const Estado e = estado(numero);
        EXPECT_EQ(e.situacao, r.ok ? QStringLiteral("S") : QStringLiteral("N"));
        EXPECT_EQ(e.receberes, c.receberes);
        EXPECT_EQ(e.lancamentos - lancamentosAntes, c.lancamentos);
        EXPECT_EQ(e.estoques != estoquesAntes, c.estoqueSai);
    }
    // the refusal's texts
    const ResultadoPedido r = Faturar(dm.CONEXAO, 1, 601, supervisor(), kHoje);
    // value(2) gives an empty string if the message has fewer than three lines, so a shorter
    // message fails the check and does not read past the end.
    EXPECT_EQ(r.mensagem.value(2), QStringLiteral("Não será possivel o faturamento desse pedido !!!"));
}

// The two accounts are treated differently: an unknown credit account still lets the sale through
// with a notice, an unknown debit account stops it before the order changes.
TEST_F(OrderApprovalTest, MissingDebitAccountRefusesMissingCreditAccountOnlyInforms)
{
    exec(QStringLiteral("UPDATE TRANSACAO SET CONTA_CREDITO = 999 WHERE TRANSACAO = 1"));
    ResultadoPedido r = Faturar(dm.CONEXAO, 1, kPedido, supervisor(), kHoje);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.avisos,
              QStringList{QStringLiteral("Plano de Contas[999] não encontrado no cadastro cliente[PLANO CONTAS]")});

    // Order 500 is approved by now, so a second one is made for the refusal. The credit account is
    // still 999 there, and the debit account alone decides the result.
    exec(QStringLiteral("UPDATE CLIENTE SET PLANO_CONTAS = 888 WHERE CLIENTE = 10"));
    novoPedido(501);
    r = Faturar(dm.CONEXAO, 1, 501, supervisor(), kHoje);
    EXPECT_EQ(r.recusa, RecusaPedido::ContaInexistente);
    EXPECT_EQ(r.mensagem,
              QStringList{QStringLiteral("Plano de Contas[888] não encontrado no cadastro transação[CONTA DÉBITO]")});
    // The refused order stays in N, and is not blocked as it is when the limit is exceeded.
    EXPECT_EQ(estado(501).situacao, QStringLiteral("N"));
}

// The path of a blocked order: N to B by a supervisor, no approval while in B, B to L by a
// release, and then approval. One user is given the rights one by one to show which are needed.
TEST_F(OrderApprovalTest, BlockedOrderWaitsForItsRelease)
{
    AutorizacaoPedido liberador = vendedor();
    // A plain salesperson cannot block an order either. The order is still in N after this, so the
    // supervisor's call is the one that blocks it.
    ASSERT_TRUE(BloquearPedido(dm.CONEXAO, 1, kPedido, liberador).recusa == RecusaPedido::SemPermissao);
    ASSERT_TRUE(BloquearPedido(dm.CONEXAO, 1, kPedido, supervisor()).ok);
    const Estado bloqueado = estado();
    EXPECT_EQ(bloqueado.situacao, QStringLiteral("B"));
    // Being a supervisor does not get round the block: the order has to be released first, and the
    // attempt leaves it as it was.
    EXPECT_EQ(Faturar(dm.CONEXAO, 1, kPedido, supervisor(), kHoje).recusa, RecusaPedido::Bloqueado);
    EXPECT_EQ(estado(), bloqueado);

    // a user without LIBERAR_PEDIDO, and one with it but no release given
    EXPECT_EQ(Liberacao(dm.CONEXAO, 1, kPedido, liberador, kHoje).mensagem,
              QStringList{QStringLiteral("Acesso Negado !")});
    // LIBERAR_PEDIDO lets the user ask for a release but does not give one, so the answer is still
    // a refusal for lack of permission.
    liberador.liberarPedido = true;
    EXPECT_EQ(Liberacao(dm.CONEXAO, 1, kPedido, liberador, kHoje).recusa, RecusaPedido::SemPermissao);
    // With the right and a supervisor's release together the order passes to L, and the releasing
    // user's name is stored in it.
    liberador.liberadoSupervisor = true;
    const ResultadoPedido l = Liberacao(dm.CONEXAO, 1, kPedido, liberador, kHoje);
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(estado().situacao, QStringLiteral("L"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT USUARIO FROM PEDIDO WHERE PEDIDO = 500")).toString(),
              QStringLiteral("Maria"));
    EXPECT_TRUE(Faturar(dm.CONEXAO, 1, kPedido, supervisor(), kHoje).ok);
    // Once approved, the order can be neither released again nor turned into a conditional sale,
    // not even by a supervisor.
    EXPECT_EQ(Liberacao(dm.CONEXAO, 1, kPedido, supervisor(), kHoje).recusa, RecusaPedido::JaAprovado);
    EXPECT_EQ(Condicional(dm.CONEXAO, 1, kPedido, supervisor()).recusa, RecusaPedido::JaAprovado);
}

// LiberadoSupervisor is a global that AutorizacaoAtual moves into the authorisation and resets, so
// the next action has to ask for a new release.
TEST_F(OrderApprovalTest, ReleaseOfTheSupervisorDialogServesOneAction)
{
    // The user needs a row in USUARIO because the right to release is read from the database;
    // SUPER 'N' keeps supervisor false.
    exec(QStringLiteral("INSERT INTO USUARIO (EMPRESA, USUARIO, ATIVO, NOME, SENHA, CADASTRO, SUPER, LIBERAR_PEDIDO) "
                        "VALUES (1, 7, 'S', 'MARIA', 'x', '2026-01-01', 'N', 'S')"));
    DefinirUsuarioConectado(7, QStringLiteral("MARIA"), QStringLiteral("N"));
    LiberadoSupervisor = true;
    const AutorizacaoPedido a = AutorizacaoAtual(dm.CONEXAO, false);
    EXPECT_TRUE(a.liberarPedido);
    EXPECT_TRUE(a.liberadoSupervisor);
    EXPECT_FALSE(a.supervisor);
    // The reading itself has consumed the release, with no action carried out yet.
    EXPECT_FALSE(LiberadoSupervisor);
    EXPECT_FALSE(AutorizacaoAtual(dm.CONEXAO, false).liberadoSupervisor);
    // The signed-in user is also shared state and would otherwise stay set for the tests that
    // follow.
    LimparUsuarioConectado();
}

// Exceeding the limit stops a salesperson and blocks the order, while a supervisor gets the same
// notice and goes on. A limit of 0 means that no limit is checked.
TEST_F(OrderApprovalTest, CreditLimitAtApprovalBlocksAllButSupervisors)
{
    // limit 1000, 600 open elsewhere, an order of 500: 100 over
    exec(QStringLiteral("UPDATE CLIENTE SET LIMITE = 1000 WHERE CLIENTE = 10"));
    // PEDIDO 0 keeps this receivable apart from order 500. Its plan and species are ones that
    // exist, as the limit counts only such receivables.
    exec(QStringLiteral(
        "INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, ESPECIE, PEDIDO) "
        "VALUES (900, 1, 10, 'X', '2026-11-01', 600, 1, 1, 0)"));
    exec(QStringLiteral(
        "INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, DIAS, VALOR_RECEBIDO, "
        "BANCO) VALUES (900, 900, 1, 600, '2026-12-30', 30, 0, 0)"));
    // 440 on top of the seeded 60 makes the order 500. With 600 open that is 1100 against a limit
    // of 1000, so 100 over.
    semente::item(dm.CONEXAO, kPedido, 4, 1, QStringLiteral("440"), QStringLiteral("1"));
    ASSERT_EQ(GravarTotalPedido(dm.CONEXAO, 1, kPedido)->total, d("500"));

    const ResultadoPedido negado = Faturar(dm.CONEXAO, 1, kPedido, vendedor(), kHoje);
    EXPECT_EQ(negado.recusa, RecusaPedido::LimiteExcedido);
    ASSERT_EQ(negado.avisos.size(), 1);
    EXPECT_TRUE(negado.avisos[0].contains(QStringLiteral("\nExcedido R$:100,00\n")));
    EXPECT_TRUE(negado.avisos[0].contains(QStringLiteral("(-)Fatura(s) em aberto R$:600,00")));
    // Unlike the other refusals, this one does write: the order goes to B with its reason. The
    // stock is still untouched.
    EXPECT_EQ(estado().situacao, QStringLiteral("B"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT BLOQUEIO_MOTIVO FROM PEDIDO WHERE PEDIDO = 500")).toString(),
              QStringLiteral("Limite Excedido"));
    EXPECT_EQ(estado().estoques, estoquesIniciais());

    // The situation is set by SQL to get past the block without using Liberacao, so the approval
    // below rests on the supervisor's own right.
    exec(QStringLiteral("UPDATE PEDIDO SET SITUACAO = 'L' WHERE PEDIDO = 500"));
    const ResultadoPedido aprovado = Faturar(dm.CONEXAO, 1, kPedido, supervisor(), kHoje);
    EXPECT_TRUE(aprovado.ok);
    EXPECT_EQ(aprovado.avisos.size(), 1);

    // limit 0: no check at all
    exec(QStringLiteral("UPDATE CLIENTE SET LIMITE = 0 WHERE CLIENTE = 10"));
    // Order 500 now adds to what the customer owes, yet a salesperson's approval brings no notice
    // at all with the limit at 0.
    novoPedido(501);
    EXPECT_TRUE(Faturar(dm.CONEXAO, 1, 501, vendedor(), kHoje).avisos.isEmpty());
}

// Saving the totals works for an empty order, so the refusal has to come from the approval itself.
TEST_F(OrderApprovalTest, OrderWithoutItemsIsNotApproved)
{
    semente::pedido(dm.CONEXAO, 700);
    ASSERT_TRUE(GravarTotalPedido(dm.CONEXAO, 1, 700).has_value());
    const ResultadoPedido r = Faturar(dm.CONEXAO, 1, 700, supervisor(), kHoje);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.recusa, RecusaPedido::SemItens);
    EXPECT_EQ(r.mensagem.value(0), QStringLiteral("Atenção: Esse pedido não possui itens !!!"));
    const Estado e = estado(700);
    EXPECT_EQ(e.situacao, QStringLiteral("N"));
    EXPECT_EQ(e.receberes, 0);
    EXPECT_EQ(e.lancamentos, 0);
    // Still NULL, so the refused attempt did not mark the order as the customer's last one.
    EXPECT_TRUE(e.ultimoPedido.isNull());
}

// a stored item below or at zero, or a down payment above the products,
// would raise the stock and write negative receivables and postings: the
// approval refuses the order and writes nothing
TEST_F(OrderApprovalTest, AnItemAtOrBelowZeroOrADownPaymentAboveTheProductsIsRefusedWithNothingWritten)
{
    // entrada is a null pointer in the rows that keep the seeded down payment of 0. The products
    // are worth 50.00 in the last row, so 50.01 is one cent too much.
    const struct {
        const char *caso, *qtd, *valor, *entrada;
        const char *mensagem;
    } casos[] = {
        {"quantity -5", "-5", "10.00", nullptr, "Atenção: O item 1 (produto 1) do pedido tem quantidade ou total menor "
                                                "ou igual a zero !!!"},
        {"quantity 0", "0", "10.00", nullptr, "Atenção: O item 1 (produto 1) do pedido tem quantidade ou total menor "
                                              "ou igual a zero !!!"},
        {"price -10", "5", "-10.00", nullptr, "Atenção: O item 1 (produto 1) do pedido tem quantidade ou total menor "
                                              "ou igual a zero !!!"},
        {"down payment above the products", "5", "10.00", "50.01",
         "A entrada não pode ser maior que o valor dos produtos !!!"},
    };
    int numero = 800;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Each row gets a new order with a single item, so a row does not depend on the one before
        // it.
        semente::pedido(dm.CONEXAO, ++numero);
        semente::item(dm.CONEXAO, numero, 1, 1, QString::fromLatin1(c.valor), QString::fromLatin1(c.qtd));
        ASSERT_TRUE(GravarTotalPedido(dm.CONEXAO, 1, numero).has_value());
        // The down payment is written after the totals were saved, straight into the order, so the
        // approval has to check it for itself.
        if (c.entrada)
            exec(QStringLiteral("UPDATE PEDIDO SET ENTRADA = %1 WHERE EMPRESA = 1 AND PEDIDO = %2")
                     .arg(QString::fromLatin1(c.entrada))
                     .arg(numero));
        const Estado antes = estado(numero);
        const ResultadoPedido r = Faturar(dm.CONEXAO, 1, numero, supervisor(), kHoje);
        EXPECT_FALSE(r.ok);
        // One code covers both reasons, and the message is what tells a bad item from a down
        // payment that is too high.
        EXPECT_EQ(r.recusa, RecusaPedido::ItemNaoPositivo);
        EXPECT_EQ(r.mensagem.value(0), QString::fromUtf8(c.mensagem));
        EXPECT_EQ(estado(numero), antes);
        EXPECT_EQ(antes.receberes, 0);
    }
}

TEST_F(OrderApprovalTest, SupervisorsReleaseLetsTheClerkApproveOverTheLimitUpToTheReleasedTotal)
{
    // limit 1000, 600 open elsewhere, an order of 500: 100 over
    exec(QStringLiteral("UPDATE CLIENTE SET LIMITE = 1000 WHERE CLIENTE = 10"));
    // The same open 600 as in the limit test, so that order 500 is again 100 over.
    exec(QStringLiteral("INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, ESPECIE, PEDIDO) "
                        "VALUES (900, 1, 10, 'X', '2026-11-01', 600, 1, 1, 0)"));
    exec(QStringLiteral("INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, DIAS, VALOR_RECEBIDO, "
                        "BANCO) VALUES (900, 900, 1, 600, '2026-12-30', 30, 0, 0)"));
    semente::item(dm.CONEXAO, kPedido, 4, 1, QStringLiteral("440"), QStringLiteral("1"));
    ASSERT_EQ(GravarTotalPedido(dm.CONEXAO, 1, kPedido)->total, d("500"));

    // This user may ask for a release but holds none, and stays that way. The release is given
    // through a copy below, so the approval cannot draw on it.
    AutorizacaoPedido caixa = vendedor();
    caixa.liberarPedido = true;
    // The first attempt exceeds the limit and blocks the order; the second no longer gets as far
    // as the limit, because the block is met first.
    EXPECT_EQ(Faturar(dm.CONEXAO, 1, kPedido, caixa, kHoje).recusa, RecusaPedido::LimiteExcedido);
    EXPECT_EQ(Faturar(dm.CONEXAO, 1, kPedido, caixa, kHoje).recusa, RecusaPedido::Bloqueado);
    // the clerk asks for the release; a supervisor gives it for this action
    AutorizacaoPedido liberada = caixa;
    // Stands for the same clerk during the one action for which the supervisor has given the
    // release.
    liberada.liberadoSupervisor = true;
    ASSERT_TRUE(Liberacao(dm.CONEXAO, 1, kPedido, liberada, kHoje).ok);
    // the clerk (no release of his own now) approves it
    const ResultadoPedido r = Faturar(dm.CONEXAO, 1, kPedido, caixa, kHoje);
    // The customer is still over the limit here, and the user has no release. What lets the
    // approval through is the release stored with the order, for its total of 500.
    ASSERT_TRUE(r.ok) << r.mensagem.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(estado().situacao, QStringLiteral("S"));
    EXPECT_EQ(estado().receberes, 1);

    // a released order that grew past the released total needs a new release
    novoPedido(501); // 60.00, now over the limit too
    // The approved 500 and the older 600 make 1100 open, so even an order of 60 exceeds the limit
    // of 1000.
    EXPECT_EQ(Faturar(dm.CONEXAO, 1, 501, caixa, kHoje).recusa, RecusaPedido::LimiteExcedido);
    ASSERT_TRUE(Liberacao(dm.CONEXAO, 1, 501, liberada, kHoje).ok);
    // Another 40 takes the order from the released 60 to 100.
    semente::item(dm.CONEXAO, 501, 4, 4, QStringLiteral("40"), QStringLiteral("1"));
    // Saving the new total does not take the release away by itself; the order is still in L, and
    // the approval is what compares the totals.
    ASSERT_EQ(GravarTotalPedido(dm.CONEXAO, 1, 501)->situacao, QStringLiteral("L"));
    // 100 is more than the 60 that was released, so the limit is checked again and the order goes
    // back to B.
    EXPECT_EQ(Faturar(dm.CONEXAO, 1, 501, caixa, kHoje).recusa, RecusaPedido::LimiteExcedido);
    EXPECT_EQ(estado(501).situacao, QStringLiteral("B"));
}

// GravarTotalPedido works out the totals from the items, writes them to the order and blocks it if
// the discount is over what the salesperson may give.
TEST_F(OrderApprovalTest, SavedTotalsAndBlockReason)
{
    // 25.00 off on a gross 100.00 is 25 %, over the salesperson's 10 %
    semente::item(dm.CONEXAO, kPedido, 4, 4, QStringLiteral("40"), QStringLiteral("1"), QStringLiteral("25"));
    // The gross is 60 + 40 = 100, and 25 off leaves 75. The same figures are returned and stored,
    // and both are checked.
    const auto t = GravarTotalPedido(dm.CONEXAO, 1, kPedido);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(t->subtotal, d("100"));
    EXPECT_EQ(t->total, d("75"));
    EXPECT_EQ(t->descontoPercentual, d("25"));
    ::Query q(&dm.CONEXAO);
    q.setSQL(QStringLiteral("SELECT SUBTOTAL, DESCONTO_TABELA, TOTAL, CUSTO, VOLUMES, SITUACAO, BLOQUEIO_MOTIVO "
                            "FROM PEDIDO WHERE PEDIDO = 500"));
    q.Open();
    EXPECT_EQ(dbvalue::toDecimal(q.value(QStringLiteral("SUBTOTAL"))), d("100"));
    EXPECT_EQ(dbvalue::toDecimal(q.value(QStringLiteral("DESCONTO_TABELA"))), d("25"));
    EXPECT_EQ(dbvalue::toDecimal(q.value(QStringLiteral("TOTAL"))), d("75"));
    // The units are counted as ordered, 2 + 2 + 1 + 1; the factor of product 2 does not enter into
    // cost or volumes.
    EXPECT_EQ(dbvalue::toDecimal(q.value(QStringLiteral("CUSTO"))), d("24")); // 6 units at 4
    EXPECT_EQ(q.value(QStringLiteral("VOLUMES")).toString(), QStringLiteral("6"));
    // The block comes from saving the totals alone; no approval was tried.
    EXPECT_EQ(q.value(QStringLiteral("SITUACAO")).toString(), QStringLiteral("B"));
    EXPECT_EQ(q.value(QStringLiteral("BLOQUEIO_MOTIVO")).toString(), BloqueioPedido::DescontoVendedor);
    // Order 500 belongs to company 1, so company 2 gets no result.
    EXPECT_FALSE(GravarTotalPedido(dm.CONEXAO, 2, kPedido).has_value());
}

// Each figure is fed with rows that count and rows that must be left out: instalments paid in
// full, cheques already released, and whatever belongs to company 2.
TEST_F(OrderApprovalTest, CustomerCreditFiguresOfTheCompany)
{
    exec(QStringLiteral("INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, ESPECIE) "
                        "VALUES (900, 1, 10, 'X', '2026-11-01', 300, 1, 1)"));
    exec(QStringLiteral("INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, ESPECIE) "
                        "VALUES (901, 2, 10, 'Y', '2026-11-01', 999, 1, 1)"));
    // overdue 100 of which 40 received, open 200, paid 50; another company's 999
    for (const char *sql : {"(900, 900, 1, 100, '2026-11-20', 40)", "(901, 900, 2, 200, '2026-12-20', 0)",
                            "(902, 900, 3, 50, '2026-11-20', 50)", "(903, 901, 1, 999, '2026-11-20', 0)"})
        exec(QStringLiteral("INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, VALOR_RECEBIDO, "
                            "DIAS, BANCO) VALUES ") +
             QString::fromLatin1(sql).replace(QLatin1String(")"), QLatin1String(", 0, 0)")));
    // The values are number, company, amount, DEVOLVIDO, LIBERADO and BAIXADO; the closing bracket
    // is replaced to add the columns that all rows share. Cheque 1 is returned, 2 is open, 3 is
    // returned but released, and 4 is the other company's.
    for (const char *sql : {"(1, 1, 70, 'S', 'N', 'S')", "(2, 1, 30, 'N', 'N', 'N')", "(3, 1, 5, 'S', 'S', 'S')",
                            "(4, 2, 500, 'S', 'N', 'N')"})
        exec(QStringLiteral("INSERT INTO CHEQUE (CODIGO, EMPRESA, VALOR, DEVOLVIDO, LIBERADO, BAIXADO, CHEQUE, BANCO, "
                            "AGENCIA, CONTA, CLIENTE, TITULAR, EMISSAO, VENCIMENTO, LACTO_USUARIO, LACTO_TERMINAL, "
                            "LACTO_DATA, LACTO_HORA) VALUES ") +
             QString::fromLatin1(sql).replace(QLatin1String(")"),
                                              QLatin1String(", '1', 1, '1', '1', 10, 'T', '2026-11-01', '2026-11-01', "
                                                            "'X', 'X', '2026-11-01', '10:00:00')")));

    const ResultadoValidarCliente r = ValidarCliente(dm.CONEXAO, 1, 10, d("0"), kHoje);
    // What is left of the instalment due on 20 November, 100 - 40. The one paid in full on the
    // same date adds nothing.
    EXPECT_EQ(r.figuras.atrasado, d("60"));
    // The open amount includes the overdue part: 60 + 200.
    EXPECT_EQ(r.figuras.aberto, d("260"));
    EXPECT_EQ(r.figuras.chequesDevolvidos, d("70"));
    EXPECT_EQ(r.figuras.chequesAbertos, d("30"));
    EXPECT_EQ(r.figuras.creditoUsado, d("330"));
    // The limit given is 0, and 0 is accepted further down once the overdue instalment and the
    // returned cheque are settled, so it is not the limit that refuses here.
    EXPECT_FALSE(r.aprovado);

    // Pays the overdue instalment; the next line releases the returned cheque. After both, only
    // the limit can still refuse the customer.
    exec(QStringLiteral("UPDATE RECEBER_PARCELA SET VALOR_RECEBIDO = VALOR WHERE FATURA = 900"));
    exec(QStringLiteral("UPDATE CHEQUE SET LIBERADO = 'S' WHERE CODIGO = 1"));
    // open 200 + open cheques 30: within 230, over 229.99
    EXPECT_TRUE(ValidarCliente(dm.CONEXAO, 1, 10, d("230"), kHoje).aprovado);
    // One cent below the credit in use is enough to refuse, while exactly 230 passes.
    EXPECT_FALSE(ValidarCliente(dm.CONEXAO, 1, 10, d("229.99"), kHoje).aprovado);
    EXPECT_TRUE(ValidarCliente(dm.CONEXAO, 1, 10, d("0"), kHoje).aprovado);

    // The seed leaves NFCE_CONSUMIDOR at 0, and that 0 comes back as it is.
    EXPECT_EQ(ConsumidorPadrao(dm.CONEXAO, 1), 0);
    exec(QStringLiteral("UPDATE EMPRESA SET NFCE_CONSUMIDOR = 10 WHERE EMPRESA = 1"));
    EXPECT_EQ(ConsumidorPadrao(dm.CONEXAO, 1), 10);
}

// A receivable made by hand follows the invoices, not the order: 30 + 40 = 70, where the order is
// worth 60. It can be made once per order, and an approval that comes later takes over the one it
// finds.
TEST_F(OrderApprovalTest, ReceivableByHandTakesTheInvoicesValueAndIsWrittenOnce)
{
    // two invoices of 30 and 40 (one more, cancelled, does not count): 70 over the order's 60
    for (const char *nota : {"(1, 12, 'N', 30, 30)", "(2, 13, 'N', 40, 40)", "(3, 14, 'S', 500, 500)"})
        exec(QStringLiteral("INSERT INTO NF_SAIDA (NUMERO, NF, CANCELADA, VALOR_CONTABIL, TOTAL, EMPRESA, TRANSACAO, "
                            "SITUACAO_DOCUMENTO, MODELO, EMISSAO, ROMANEIO, CLIENTE, FORMAPGTO, TRANSPORTADOR, "
                            "FRETE_TIPO, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA, PEDIDO) VALUES ") +
             QString::fromLatin1(nota).replace(QLatin1String(")"),
                                               QLatin1String(", 1, 1, 0, 55, '2026-12-01', 0, 10, 1, 1, '9', 'X', 'X', "
                                                             "'2026-12-01', '10:00:00', 500)")));
    // The order becomes a conditional sale first, so the receivable is made without an approval.
    ASSERT_TRUE(Condicional(dm.CONEXAO, 1, kPedido, supervisor()).ok);
    const ResultadoPedido r = GerarContasReceber(dm.CONEXAO, 1, kPedido, supervisor(), kHoje);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(ReceberDoPedido(dm.CONEXAO, 1, kPedido), r.receber);
    EXPECT_EQ(dec(QStringLiteral("SELECT TOTAL FROM RECEBER WHERE PEDIDO = 500")), d("70"));
    // Both invoice numbers are listed with seven digits, the cancelled one is left out, and the
    // customer appears under RAZAO, where the approval's note uses FANTASIA.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ANOTACAO FROM RECEBER WHERE PEDIDO = 500")).toString(),
              QStringLiteral("VENDA CONFORME NF 0000012 - 0000013 - MERCADO BOM LTDA"));
    // 70 does not divide evenly by three: 23.33 three times is 69.99. The sum has to be 70 all the
    // same, so no cent may be lost in the split.
    EXPECT_EQ(dec(QStringLiteral("SELECT SUM(VALOR) FROM RECEBER_PARCELA")), d("70"));
    // a conditional sale moves no stock
    EXPECT_EQ(estado().situacao, QStringLiteral("C"));
    EXPECT_EQ(estado().estoques, estoquesIniciais());

    const ResultadoPedido outra = GerarContasReceber(dm.CONEXAO, 1, kPedido, supervisor(), kHoje);
    // The refusal hands back the number of the receivable that exists, so a caller can go to it.
    EXPECT_EQ(outra.recusa, RecusaPedido::ReceberExistente);
    EXPECT_EQ(outra.receber, r.receber);
    // approval keeps the receivable it finds
    ASSERT_TRUE(Faturar(dm.CONEXAO, 1, kPedido, supervisor(), kHoje).ok);
    // A second receivable, or three more instalments, would charge the customer twice for the same
    // sale.
    EXPECT_EQ(estado().receberes, 1);
    EXPECT_EQ(estado().parcelas, 3);
}

// The company is part of each lookup: an order of another company is reported as such and left
// alone, which is a different answer from an order that does not exist.
TEST_F(OrderApprovalTest, AnotherCompanysOrderIsNeitherReadNorWritten)
{
    // The order and its items move together, so what the actions meet is a complete order of
    // company 2.
    exec(QStringLiteral("UPDATE PEDIDO SET EMPRESA = 2 WHERE PEDIDO = 500"));
    exec(QStringLiteral("UPDATE PEDIDO_ITEM SET EMPRESA = 2 WHERE PEDIDO = 500"));
    // The five actions run, in the order written, while the list is built; the loop then only
    // looks at their results. The situation read after it therefore covers all five.
    for (const ResultadoPedido &r :
         {Faturar(dm.CONEXAO, 1, kPedido, supervisor(), kHoje), Devolucao(dm.CONEXAO, 1, kPedido, supervisor(), kHoje),
          CancelarPedido(dm.CONEXAO, 1, kPedido, supervisor(), kHoje),
          Condicional(dm.CONEXAO, 1, kPedido, supervisor()), Liberacao(dm.CONEXAO, 1, kPedido, supervisor(), kHoje)}) {
        EXPECT_EQ(r.recusa, RecusaPedido::OutraEmpresa);
        EXPECT_EQ(r.mensagem, QStringList{QStringLiteral("Esse pedido não pertence a essa empresa !")});
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT SITUACAO FROM PEDIDO WHERE PEDIDO = 500")).toString(), QStringLiteral("N"));
    // 999 exists in no company, hence NaoEncontrado and not OutraEmpresa.
    EXPECT_EQ(Faturar(dm.CONEXAO, 1, 999, supervisor(), kHoje).recusa, RecusaPedido::NaoEncontrado);
}

// A database made before the open amounts were kept, with receivables in
// it: the script that starts keeping them sums what is open, and from then
// on the instalments' changes keep the sums.
TEST(CreditFiguresOfOlderDatabase, OpenAmountsAreSummedWhenTheScriptRunsAndKeptAfterwards)
{
    // Declared before the connection, so it is destroyed after it: the connection is gone before
    // the folder with the database is removed.
    QTemporaryDir pasta(QStringLiteral("/tmp/erp-test-XXXXXX"));
    Connection::Params p;
    p.database = pasta.filePath(QStringLiteral("antigo.fdb"));
    p.password = qEnvironmentVariable("ERP_TEST_DB_PASSWORD", QStringLiteral("masterkey"));
    Connection::CreateDatabase(p);
    Connection c;
    c.params() = p;
    c.Open();
    // Only the scripts that sort before "42" are collected, which gives the schema as it was
    // before the open amounts were kept.
    QList<schema::Script> anteriores;
    for (const schema::Script &s : schema::scriptsEmbutidos())
        if (schema::ScriptAntes(s.nome, QLatin1String("42")))
            anteriores << s;
    schema::atualizarEsquema(c, anteriores, {});
    // This test does not use the fixture, so it has its own way to run a statement on its own
    // connection.
    auto exec = [&](const char *sql) {
        Query q(&c);
        q.setSQL(QString::fromLatin1(sql));
        q.ExecSQL();
    };
    exec("INSERT INTO FORMAPGTO (FORMAPGTO, EMPRESA, TIPO, DESCRICAO, PARCELAS, INTERVALOS) "
         "VALUES (1, 1, 'N', 'A', 2, '30')");
    exec("INSERT INTO ESPECIE (ESPECIE, EMPRESA, DESCRICAO) VALUES (1, 1, 'BOLETO')");
    // customer 10 in companies 1 and 2; plan 7 no longer exists
    exec("INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, ESPECIE) "
         "VALUES (1, 1, 10, 'A', '2026-10-01', 300, 1, 1)");
    // Plan 7 is not in FORMAPGTO. This receivable counts in the customer's open amount but not in
    // the limit at approval, which is why the two figures differ below.
    exec("INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, ESPECIE) "
         "VALUES (2, 1, 10, 'B', '2026-10-01', 80, 7, 1)");
    exec("INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, ESPECIE) "
         "VALUES (3, 2, 10, 'C', '2026-10-01', 999, 1, 1)");
    // overdue 100 with 40 received, open 200, paid 50; 80 under the missing plan; the other company's 999
    for (const char *v : {"(1, 1, 1, 100, '2026-11-20', 40)", "(2, 1, 2, 200, '2026-12-20', 0)",
                          "(3, 1, 3, 50, '2026-11-20', 50)", "(4, 2, 1, 80, '2026-12-20', 0)",
                          "(5, 3, 1, 999, '2026-11-20', 0)"})
        exec((QByteArray("INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, VALOR_RECEBIDO, "
                         "DIAS, BANCO) VALUES ") +
              QByteArray(v).replace(")", ", 0, 0)"))
                 .constData());

    // Run again with the full set of scripts, the update applies script 42 to a database that
    // already holds receivables. The name in the result proves that it ran now and not before.
    EXPECT_TRUE(schema::atualizarEsquema(c).aplicados.contains(QStringLiteral("42_pedidos_credito.sql")));
    const QDate hoje(2026, 12, 2);
    // Compares three figures after each change: overdue and open from ValidarCliente, and open as
    // ValidarLimite counts it. They are read through the functions in use, not from the table of
    // sums.
    auto conferir = [&](const char *caso, const char *atrasado, const char *aberto, const char *limite) {
        SCOPED_TRACE(caso);
        const ResultadoValidarCliente r = ValidarCliente(c, 1, 10, Decimal(), hoje);
        EXPECT_EQ(r.figuras.atrasado, d(atrasado));
        EXPECT_EQ(r.figuras.aberto, d(aberto));
        // the limit at approval counts only receivables whose plan and species exist
        EXPECT_EQ(ValidarLimite(c, 1, 10, Decimal(1), Decimal(), false).aberto, d(limite));
    };
    // Overdue 100 - 40 = 60; open 60 + 200 + 80 = 340; without the 80 under plan 7, 260.
    conferir("the old rows", "60", "340", "260");
    // From here on each statement changes the rows directly, with no call into the sales code, so
    // the database itself has to keep the sums in step. The 60 goes out of all three figures.
    exec("UPDATE RECEBER_PARCELA SET VALOR_RECEBIDO = 100 WHERE FATURA = 1");
    conferir("an overdue instalment received", "0", "280", "200");
    // The 50 that was paid is open again, and as it fell due on 20 November it is overdue as well.
    exec("UPDATE RECEBER_PARCELA SET VALOR_RECEBIDO = 0 WHERE FATURA = 3");
    conferir("a settlement undone", "50", "330", "250");
    // Only the receivable changes here, not its instalments, and still its 80 has to move into the
    // limit's figure: 250 + 80 = 330.
    exec("UPDATE RECEBER SET PLANO = 1 WHERE RECEBER = 2");
    conferir("the receivable moved to an existing plan", "50", "330", "330");
    // The instalments go before their receivable. The 80 then has to leave both open figures and
    // not be taken off twice.
    exec("DELETE FROM RECEBER_PARCELA WHERE RECEBER = 2");
    exec("DELETE FROM RECEBER WHERE RECEBER = 2");
    conferir("a receivable deleted", "50", "250", "250");
    // Covers the other company's 999 too, so that the count below can expect nothing open
    // anywhere.
    exec("UPDATE RECEBER_PARCELA SET VALOR_RECEBIDO = VALOR");
    conferir("everything received", "0", "0", "0");
    Query q(&c);
    // the sums are kept in place: a row of what is no longer open stays,
    // holding nothing
    q.setSQL(QStringLiteral("SELECT COUNT(*) FROM RECEBER_ABERTO WHERE PARCELAS <> 0 OR SALDO <> 0"));
    q.Open();
    // A COUNT query gives one row even when nothing matches, so front() has something to read.
    EXPECT_EQ(dbvalue::toInt(q.rows().front().front()), 0);
}

// The approval waits only if the company works with picking conferences and the order has not been
// through one; either flag alone settles the matter.
TEST_F(OrderApprovalTest, PickingConferenceHoldsApprovalWhenTheCompanyAsksForIt)
{
    // The order's own CONFERENCIA is 'N' here, but the seeded company does not ask for one, so
    // nothing is pending.
    EXPECT_FALSE(ConferenciaPendente(dm.CONEXAO, 1, kPedido));
    exec(QStringLiteral("UPDATE EMPRESA SET MODULO_CONFERENCIA = 'S' WHERE EMPRESA = 1"));
    EXPECT_TRUE(ConferenciaPendente(dm.CONEXAO, 1, kPedido));
    exec(QStringLiteral("UPDATE PEDIDO SET CONFERENCIA = 'S' WHERE PEDIDO = 500"));
    EXPECT_FALSE(ConferenciaPendente(dm.CONEXAO, 1, kPedido));
}

} // namespace
