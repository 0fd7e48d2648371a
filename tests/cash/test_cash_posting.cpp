// The cash-book posting routines against a real database.
#include "cash/cash_posting.h"

#include "accounting/journal.h"
#include "core/kernel/area_data_modules.h"

#include "../accounting/journal_fixture.h"

namespace {

// the cash book's writer handed to the cash data module as at start-up
class CashPosting : public JournalDatabase
{
protected:
    void SetUp() override
    {
        JournalDatabase::SetUp();
        RegistrarLancadorCaixa();
    }
};

const QString kCaixa = QStringLiteral(
    "SELECT EMPRESA, DATA, CONTA_CORRENTE, PLANO_CONTAS, CODIGO_PADRAO, HISTORICO, TIPO, CONCILIADO, "
    "CONCILIADO_DATA, CREDITO, DEBITO, CONTABILIDADE, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, DEVOLVIDO "
    "FROM CAIXA WHERE NUMERO = :N");

Decimal dec(const char *s)
{
    return Decimal::fromString(QString::fromLatin1(s));
}

TEST_F(CashPosting, InserirCaixaWritesAReconciledRowOfTheWorkingCompany)
{
    // company 2 and flag "N" asked for: the row is the working company's and reconciled
    const int n = InserirCaixa(2, 7, QDate(2026, 4, 10), 31, QStringLiteral("P1"), QStringLiteral("tarifa bancária"),
                               QStringLiteral("D"), QStringLiteral("N"), QDate(2026, 5, 1), dec("10.006"), dec("0"), 0);
    EXPECT_EQ(NumeroCaixa, n);
    const Row r = linha(kCaixa, {n});
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(dbvalue::toInt(r[0]), 1);
    EXPECT_EQ(dbvalue::toDate(r[1]), QDate(2026, 4, 10));
    EXPECT_EQ(dbvalue::toInt(r[2]), 7);
    EXPECT_EQ(dbvalue::toInt(r[3]), 31);
    EXPECT_EQ(dbvalue::toString(r[4]), QStringLiteral("P1"));
    EXPECT_EQ(dbvalue::toString(r[5]), QStringLiteral("TARIFA BANCÁRIA"));
    EXPECT_EQ(dbvalue::toString(r[6]), QStringLiteral("D"));
    EXPECT_EQ(dbvalue::toString(r[7]), QStringLiteral("S"));
    EXPECT_EQ(dbvalue::toDate(r[8]), QDate(2026, 4, 10));
    EXPECT_EQ(dbvalue::toDecimal(r[9]), dec("0"));
    EXPECT_EQ(dbvalue::toDecimal(r[10]), dec("10.006")); // not rounded
    EXPECT_EQ(dbvalue::toInt(r[11]), 0);
    EXPECT_EQ(dbvalue::toString(r[12]), QStringLiteral("Maria Da Silva"));
    EXPECT_EQ(dbvalue::toString(r[13]), QStringLiteral("Caixa-02 Loja"));
    EXPECT_TRUE(dbvalue::toDate(r[14]).isValid());
    EXPECT_EQ(dbvalue::toString(r[15]), QStringLiteral("N"));

    // the next number follows at once
    EXPECT_EQ(DMCaixa->LancarCaixa(1, 7, QDate(2026, 4, 10), 31, QString(), QStringLiteral("x"), QStringLiteral("C"),
                                   QStringLiteral("S"), QDate(2026, 4, 10), dec("0"), dec("5"), 0),
              n + 1);
}

MovimentoCaixa pagamento()
{
    MovimentoCaixa m;
    m.empresa = 1;
    m.data = QDate(2026, 6, 15);
    m.documento = QStringLiteral("PG0000009");
    m.contaDevedora = 40;
    m.contaCredora = 12;
    m.historico = QStringLiteral("pagamento fornecedor");
    m.valor = dec("10.006");
    m.contaCorrente = 3;
    m.planoContas = 40;
    m.tipo = QStringLiteral("D");
    m.debito = dec("10.006");
    return m;
}

TEST_F(CashPosting, PairPostsTheJournalRowAndTheCashRowPointingAtIt)
{
    const int n = InserirContabilCaixa(pagamento());
    const Row caixa = linha(kCaixa, {n});
    ASSERT_FALSE(caixa.empty());
    EXPECT_EQ(dbvalue::toInt(caixa[11]), LancamentoContabil);
    EXPECT_EQ(dbvalue::toString(caixa[5]), QStringLiteral("PAGAMENTO FORNECEDOR"));
    EXPECT_EQ(dbvalue::toDecimal(caixa[10]), dec("10.006"));
    const Row diario = linha(QStringLiteral("SELECT VALOR, DOCUMENTO FROM CONTABIL WHERE LANCAMENTO = :L"),
                             {LancamentoContabil});
    ASSERT_FALSE(diario.empty());
    EXPECT_EQ(dbvalue::toDecimal(diario[0]), dec("10.01"));
    EXPECT_EQ(ConsultarLancamentoContabil(QStringLiteral("PG0000009")), LancamentoContabil);
}

TEST_F(CashPosting, CashInsertFailingAfterTheJournalLeavesNeitherRow)
{
    MovimentoCaixa m = pagamento();
    m.historicoCaixa = QString(150, QLatin1Char('x')); // fits the journal, not the cash book
    EXPECT_THROW(InserirContabilCaixa(m), DbError);
    EXPECT_FALSE(dm.CONEXAO.InTransaction());
    EXPECT_EQ(contar(QStringLiteral("CONTABIL")), 0);
    EXPECT_EQ(contar(QStringLiteral("CAIXA")), 0);
    EXPECT_EQ(LancamentoContabil, 0);

    // inside the caller's transaction the caller decides
    dm.CONEXAO.StartTransaction();
    InserirContabilCaixa(pagamento());
    EXPECT_TRUE(dm.CONEXAO.InTransaction());
    dm.CONEXAO.Rollback();
    EXPECT_EQ(contar(QStringLiteral("CONTABIL")), 0);
    EXPECT_EQ(contar(QStringLiteral("CAIXA")), 0);
}

TEST_F(CashPosting, FailedCashInsertInsideTheCallersTransactionTakesOnlyItsJournalRowBack)
{
    // the caller posts one movement, a second one fails on its cash row, the
    // caller goes on with a third and commits
    dm.CONEXAO.StartTransaction();
    const int primeiro = InserirContabilCaixa(pagamento());
    const int lancamento = LancamentoContabil;
    MovimentoCaixa ruim = pagamento();
    ruim.documento = QStringLiteral("PG0000010");
    ruim.historicoCaixa = QString(150, QLatin1Char('x'));
    EXPECT_THROW(InserirContabilCaixa(ruim), DbError);
    ASSERT_TRUE(dm.CONEXAO.InTransaction());
    EXPECT_EQ(LancamentoContabil, 0);
    MovimentoCaixa terceiro = pagamento();
    terceiro.documento = QStringLiteral("PG0000011");
    const int ultimo = InserirContabilCaixa(terceiro);
    dm.CONEXAO.Commit();

    EXPECT_EQ(contar(QStringLiteral("CONTABIL")), 2);
    EXPECT_EQ(contar(QStringLiteral("CAIXA")), 2);
    EXPECT_EQ(ConsultarLancamentoContabil(QStringLiteral("PG0000010")), 0); // no journal row of the failed one
    EXPECT_EQ(dbvalue::toInt(linha(kCaixa, {primeiro})[11]), lancamento);
    EXPECT_EQ(dbvalue::toInt(linha(kCaixa, {ultimo})[11]),
              ConsultarLancamentoContabil(QStringLiteral("PG0000011")));
}

} // namespace
