// The cash book's rules against a real database: the balances of a day
// (with a row reconciled after its own date), the reconciliation toggle,
// the journal posting of a row and the reconciliation of an issued cheque.
#include "cash/book/cash_book.h"

#include "accounting/journal.h"
#include "core/kernel/working_context.h"

#include "../../accounting/journal_fixture.h"

namespace {

// Amounts are written as text with a decimal point and never pass through a double, so a value
// such as 250.50 is compared exactly.
Decimal dec(const char *s)
{
    return Decimal::fromString(QString::fromLatin1(s));
}

// Rows go in by plain INSERT rather than through the cash book's own writer, so a test can build
// any mix of date, flag and cheque. The functions under test then read, toggle, post or reconcile
// those rows on the same connection.
class CashBook : public JournalDatabase
{
protected:
    // a row of the cash book with the given flags
    int lancar(int conta, const QDate &data, const char *tipo, const char *valor, const char *conciliado,
               const QDate &conciliadoData = {}, const QString &cheque = {}, const QDate &vencimento = {},
               int empresa = 1, int plano = 40)
    {
        // The row number is chosen here and returned, so a test can address its row without
        // reading a key back. Counting starts again at 1 in each test, because googletest builds a
        // new fixture object for each.
        const int n = ++numero_;
        Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral(
            "INSERT INTO CAIXA (NUMERO, EMPRESA, DATA, CONTA_CORRENTE, PLANO_CONTAS, HISTORICO, TIPO, CREDITO, "
            "DEBITO, CONCILIADO, CONCILIADO_DATA, CHEQUE, VENCIMENTO, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, "
            "LACTO_HORA) VALUES (:N, :E, :D, :C, :P, 'MOVIMENTO', :T, :CR, :DB, :CONC, :CD, :CH, :V, 'U', 'T', "
            ":D, '10:00:00')"));
        // Just "C" puts the amount in CREDITO; any other type puts it in DEBITO. The opposite
        // column gets a zero, not NULL: "D" with "100" stores CREDITO 0 and DEBITO 100.
        const bool credito = QString::fromLatin1(tipo) == QLatin1String("C");
        q.setParam(QStringLiteral("N"), n);
        q.setParam(QStringLiteral("E"), empresa);
        q.setParam(QStringLiteral("D"), data);
        q.setParam(QStringLiteral("C"), conta);
        q.setParam(QStringLiteral("P"), plano);
        q.setParam(QStringLiteral("T"), QString::fromLatin1(tipo));
        q.setParam(QStringLiteral("CR"), QVariant::fromValue(credito ? dec(valor) : Decimal()));
        q.setParam(QStringLiteral("DB"), QVariant::fromValue(credito ? Decimal() : dec(valor)));
        q.setParam(QStringLiteral("CONC"), QString::fromLatin1(conciliado));
        // A date left out is an invalid QDate and is stored as NULL; an empty cheque and a missing
        // due date are treated the same way below.
        q.setParam(QStringLiteral("CD"), conciliadoData.isValid() ? QVariant(conciliadoData) : QVariant());
        q.setParam(QStringLiteral("CH"), cheque.isEmpty() ? QVariant() : QVariant(cheque));
        q.setParam(QStringLiteral("V"), vencimento.isValid() ? QVariant(vencimento) : QVariant());
        q.ExecSQL();
        return n;
    }
    int numero_ = 0;
    // A fixed day, passed to the functions as an argument, keeps the expected balances independent
    // of the date the test runs on.
    const QDate dia{2026, 5, 10};
};

TEST_F(CashBook, BalancesOfADayCountARowReconciledLateOnItsOwnDay)
{
    const QDate ontem = dia.addDays(-1);
    lancar(7, ontem.addDays(-5), "C", "1000", "S", ontem.addDays(-5));
    lancar(7, ontem, "D", "100", "S", dia);           // reconciled after its own day: counts on its own day
    lancar(7, dia, "C", "250.50", "S", dia);
    lancar(7, dia, "D", "40", "S", dia.addDays(3));   // reconciled later still counts today
    lancar(7, dia, "D", "70", "N", {}, QStringLiteral("41"), dia); // cheque to clear, due today
    lancar(7, dia.addDays(-20), "D", "30", "N", {}, QStringLiteral("39"), dia.addDays(5));
    lancar(7, dia.addDays(1), "C", "999", "S", dia.addDays(1)); // a later day
    lancar(8, dia, "C", "555", "S", dia);                       // another account
    lancar(7, dia, "C", "777", "S", dia, {}, {}, 2);            // another company

    const SaldosCaixa s = ProcessarSaldos(dm.CONEXAO, 1, 7, dia);
    // The previous balance is 1000 - 100 = 900, since the debit of the 9th belongs to the 9th
    // although it was reconciled on the 10th. The day then gives 900 + 250.50 - 40 = 1110.50.
    EXPECT_EQ(s.anterior, dec("900"));
    EXPECT_EQ(s.creditos, dec("250.50"));
    EXPECT_EQ(s.debitos, dec("40"));
    EXPECT_EQ(s.atual, dec("1110.50"));
    // Rows still to reconcile add up whatever their day: -70 from the 10th and -30 from twenty
    // days before. They stay out of the current balance.
    EXPECT_EQ(s.conciliar, dec("-100"));
    // Both open cheques are in the amount to reconcile, but cheque 39 falls due on the 15th, so
    // the count for the 10th holds cheque 41 alone.
    EXPECT_EQ(s.chequesVencendo, 1);
    EXPECT_EQ(AvisoChequesVencendo(QStringLiteral("MARIA"), s.chequesVencendo),
              QStringLiteral("Atenção:MARIA, Existe(m) 1 cheques(s) com vencimento para esta data"));

    // an account with no rows: all zero
    const SaldosCaixa vazio = ProcessarSaldos(dm.CONEXAO, 1, 99, dia);
    EXPECT_TRUE(vazio.anterior.isZero() && vazio.atual.isZero() && vazio.conciliar.isZero());
    EXPECT_EQ(vazio.chequesVencendo, 0);
    EXPECT_EQ(AvisoChequesVencendo(QStringLiteral("MARIA"), 0), QString());
}

TEST(CashBookRules, DayLockNewRowsAndDeletion)
{
    const QDate hoje(2026, 5, 10), ontem(2026, 5, 9);
    // Here the type is the account's, not the movement's. Just "C" combined with a day before
    // today locks; "B" and an empty type leave the same past day open. Deletion is refused in the
    // same cases.
    struct Caso {
        const char *tipo;
        QDate dia;
        bool travado;
    } casos[] = {{"C", ontem, true}, {"C", hoje, false}, {"B", ontem, false}, {"", ontem, false}};
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.tipo);
        EXPECT_EQ(DiaTravado(QString::fromLatin1(k.tipo), k.dia, hoje), k.travado);
        EXPECT_EQ(ExclusaoNegada(QString::fromLatin1(k.tipo), k.dia, hoje), k.travado);
    }
    // A closed account is refused first of all: the day is today and nothing is locked, yet the
    // refusal comes. An empty string, as in the last check, means the new row may go in.
    EXPECT_EQ(RecusaNovoLancamento(QStringLiteral("S"), false, hoje, hoje),
              QStringLiteral("A conta de movimento foi encerrada !!!"));
    EXPECT_EQ(RecusaNovoLancamento(QStringLiteral("N"), true, ontem, hoje),
              QStringLiteral("Atenção: O Sistema precisa que você faça o lançamento na data atual[10/05/2026] !"));
    EXPECT_EQ(RecusaNovoLancamento(QStringLiteral("N"), false, ontem, hoje), QString()); // unlocked by a supervisor
}

TEST_F(CashBook, ReconciliationToggle)
{
    const int movimento = lancar(7, dia, "C", "10", "N");
    // The caller passes the state it last read and gets the new one back. That argument is what
    // lets a station with an outdated view be refused instead of flipping the row the wrong way.
    EXPECT_EQ(AlternarConciliacao(dm.CONEXAO, 1, movimento, QStringLiteral("N"), dia), QStringLiteral("S"));
    EXPECT_EQ(dbvalue::toDate(linha(QStringLiteral("SELECT CONCILIADO_DATA FROM CAIXA WHERE NUMERO = :N"), {movimento}).at(0)),
              dia);
    // read as "N" by a station that did not see the change: refused, the row stays
    EXPECT_THROW(AlternarConciliacao(dm.CONEXAO, 1, movimento, QStringLiteral("N"), dia), DbError);
    // Passing "S" works because the refused call left the row reconciled. Going back to "N" must
    // also clear the reconciliation date.
    EXPECT_EQ(AlternarConciliacao(dm.CONEXAO, 1, movimento, QStringLiteral("S"), dia), QStringLiteral("N"));
    EXPECT_TRUE(linha(QStringLiteral("SELECT CONCILIADO_DATA FROM CAIXA WHERE NUMERO = :N"), {movimento}).at(0).isNull());

    // a cheque clears elsewhere; another company's row is not touched
    const int cheque = lancar(7, dia, "D", "10", "N", {}, QStringLiteral("41"), dia);
    // A plain EXPECT_THROW would not check the wording, so the exception is caught and its text
    // compared; ADD_FAILURE reports the case where nothing is thrown.
    try {
        AlternarConciliacao(dm.CONEXAO, 1, cheque, QStringLiteral("N"), dia);
        ADD_FAILURE();
    } catch (const std::runtime_error &e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(AvisoCompensacaoCheque));
    }
    const int outra = lancar(7, dia, "C", "10", "N", {}, {}, {}, 2);
    EXPECT_THROW(AlternarConciliacao(dm.CONEXAO, 1, outra, QStringLiteral("N"), dia), DbError);
}

TEST_F(CashBook, JournalPostingCarriesTheMovementsDateOnce)
{
    const QDate antigo(2026, 1, 15);
    // The two movements use different plan accounts, 45 and 46, and both differ from 12, so the
    // debit and credit sides of each journal entry can be told apart below.
    const int saida = lancar(7, antigo, "D", "50", "S", antigo, {}, {}, 1, 45);
    const int entrada = lancar(7, antigo, "C", "80", "S", antigo, {}, {}, 1, 46);
    const int vazio = lancar(7, antigo, "C", "0", "S", antigo);
    const int semPlano = lancar(7, antigo, "C", "5", "S", antigo, {}, {}, 1, 0);

    const int l1 = ContabilizarLancamento(1, saida, 12);
    ASSERT_GT(l1, 0);
    EXPECT_EQ(ContabilizarLancamento(1, saida, 12), l1); // a second posting writes nothing
    const int l2 = ContabilizarLancamento(1, entrada, 12);
    // A movement of zero, or one without a plan account, has nothing to post: the result is 0
    // instead of an entry number, and no exception is thrown.
    EXPECT_EQ(ContabilizarLancamento(1, vazio, 12), 0);
    EXPECT_EQ(ContabilizarLancamento(1, semPlano, 12), 0);
    // Five calls leave two entries: one for each real movement, none for the repeat, the zero
    // amount or the missing plan account.
    EXPECT_EQ(contar(QStringLiteral("CONTABIL")), 2);

    const QString sql = QStringLiteral(
        "SELECT DATA, CONTA_DEVEDORA, CONTA_CREDORA, VALOR, HISTORICO FROM CONTABIL WHERE LANCAMENTO = :L");
    const Row r1 = linha(sql, {l1});
    // Money out debits the plan account 45 and credits 12; money in, checked further down, turns
    // the sides round and debits 12 against 46.
    EXPECT_EQ(dbvalue::toDate(r1[0]), antigo);
    EXPECT_EQ(dbvalue::toInt(r1[1]), 45);
    EXPECT_EQ(dbvalue::toInt(r1[2]), 12);
    EXPECT_EQ(dbvalue::toDecimal(r1[3]), dec("50"));
    EXPECT_EQ(dbvalue::toString(r1[4]), QStringLiteral("MOVIMENTO"));
    const Row r2 = linha(sql, {l2});
    EXPECT_EQ(dbvalue::toInt(r2[1]), 12);
    EXPECT_EQ(dbvalue::toInt(r2[2]), 46);
    // The entry's number is kept on the cash row itself, which ties the movement to its journal
    // entry.
    EXPECT_EQ(dbvalue::toInt(linha(QStringLiteral("SELECT CONTABILIDADE FROM CAIXA WHERE NUMERO = :N"), {saida}).at(0)),
              l1);
}

TEST_F(CashBook, IssuedChequeReconciledMovesToTheDayItCleared)
{
    const int cheque = lancar(7, dia, "D", "70", "N", {}, QStringLiteral("41"), dia);
    // Without a valid clearing date the cheque is refused, and the row stays open, so the next
    // call can still reconcile it.
    EXPECT_THROW(ConciliarChequeEmitido(dm.CONEXAO, 1, cheque, QDate()), std::runtime_error);
    const QDate compensado(2026, 5, 20);
    ConciliarChequeEmitido(dm.CONEXAO, 1, cheque, compensado);
    const Row r = linha(QStringLiteral("SELECT DATA, CONCILIADO, CONCILIADO_DATA FROM CAIXA WHERE NUMERO = :N"), {cheque});
    EXPECT_EQ(dbvalue::toDate(r[0]), compensado);
    EXPECT_EQ(dbvalue::toString(r[1]), QStringLiteral("S"));
    EXPECT_EQ(dbvalue::toDate(r[2]), compensado);
    // DATA itself moved from the 10th to the 20th. Balances go by DATA, so the 70 is now a debit
    // of the clearing day.
    EXPECT_EQ(ProcessarSaldos(dm.CONEXAO, 1, 7, compensado).debitos, dec("70"));
    // a row without a cheque number is no issued cheque
    EXPECT_THROW(ConciliarChequeEmitido(dm.CONEXAO, 1, lancar(7, dia, "D", "1", "N"), compensado), std::runtime_error);
}

} // namespace
