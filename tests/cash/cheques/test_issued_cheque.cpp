// The issued-cheque writer: the cash row it writes, the account's counter,
// its refusals, and two workstations issuing on one account at once.
#include "cash/cheques/issued_cheque.h"

#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/kernel/working_context.h"
#include "testdb.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

namespace {

// The tests seed four current accounts, issue cheques through GravarChequeEmitido and read the
// result back with SQL from CAIXA and from the counter in CONTA_CORRENTE.CHEQUE. The SQL helpers
// bind their values by position, so the order of each list must follow the order of the parameters
// in the statement. Where a test opens a TransactionScope, the scope belongs to the test and the
// writer works inside it. The last test uses no database: it follows a cheque through the payment
// mode, from preparing to handing over to taking it once.
void exec(Connection &c, const QString &sql, const QVariantList &valores = {})
{
    Query q(&c);
    q.setSQL(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.setParam(i, valores[i]);
    q.ExecSQL();
}

// Gives the first row, or an empty Row when the query finds none. Callers that index the result
// straight away need a statement that returns a row, such as a COUNT(*).
Row linha(Connection &c, const QString &sql, const QVariantList &valores = {})
{
    Query q(&c);
    q.setSQL(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.setParam(i, valores[i]);
    q.Open();
    return q.IsEmpty() ? Row{} : q.rows().front();
}

// The counter holds the next number to hand out, not the last one issued: seeded at 41, the first
// cheque takes 41 and leaves 42.
long long contador(Connection &c, int conta)
{
    return dbvalue::toInt(linha(c, QStringLiteral("SELECT CHEQUE FROM CONTA_CORRENTE WHERE CODIGO = :CODIGO"), {conta}).at(0));
}

long long cheques(Connection &c)
{
    return dbvalue::toInt(linha(c, QStringLiteral("SELECT COUNT(*) FROM CAIXA")).at(0));
}

Decimal dec(const char *s)
{
    return Decimal::fromString(QString::fromLatin1(s));
}

// With `numero` left empty the writer takes the number from the account's counter. The payee and
// history are not in capitals here, so the row test can see that the writer stores them in
// capitals.
ChequeEmitido cheque(int conta, const QString &numero = {})
{
    ChequeEmitido ch;
    ch.contaCorrente = conta;
    ch.numero = numero;
    ch.data = QDate(2026, 3, 2);
    ch.vencimento = QDate(2026, 4, 1);
    ch.valor = dec("1234.56");
    ch.nominal = QStringLiteral("Fornecedor Ltda");
    ch.planoContas = 45;
    ch.centroCusto = 3;
    ch.historico = QStringLiteral("pagto ref: nf 77");
    return ch;
}

class IssuedCheque : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The writer stamps these two globals on the cash row as LACTO_USUARIO and LACTO_TERMINAL,
        // so they must be set before a cheque is issued.
        UsuarioAtual = QStringLiteral("MARIA");
        NomeTerminal = QStringLiteral("CAIXA-02");
        const QString conta = QStringLiteral(
            "INSERT INTO CONTA_CORRENTE (CODIGO, EMPRESA, CONTA_CORRENTE, DESCRICAO, TIPO, ENCERRADA, CHEQUE, "
            "ABERTURA) VALUES (:CODIGO, :EMPRESA, :CONTA, :DESCRICAO, :TIPO, :ENCERRADA, :CHEQUE, '2020-01-01')");
        // The four accounts differ in one way each: 10 is an open bank account, 11 is of type C
        // (cash), 12 is closed, and 20 belongs to company 2. The last value is the counter that
        // the tests compare against.
        exec(db.conn(), conta, {10, 1, "12345-6", "BANCO A", "B", "N", 41});
        exec(db.conn(), conta, {11, 1, "0", "CAIXA DIARIO", "C", "N", 1});
        exec(db.conn(), conta, {12, 1, "999-1", "BANCO ENCERRADO", "B", "S", 5});
        exec(db.conn(), conta, {20, 2, "777-0", "BANCO DA OUTRA EMPRESA", "B", "N", 300});
    }
    // GoogleTest builds a new fixture object for each test, so this database object is constructed
    // afresh and no test depends on the counters left by another.
    TestDatabase db;
};

TEST_F(IssuedCheque, WritesTheUnreconciledDebitRowAndRaisesTheCounter)
{
    Connection &c = db.conn();
    TransactionScope tx(c);
    QString numero;
    const int n = GravarChequeEmitido(c, 1, cheque(10), &numero);
    EXPECT_TRUE(c.InTransaction()); // the caller's transaction, still open
    tx.commit();

    EXPECT_EQ(numero, QStringLiteral("41"));
    EXPECT_EQ(contador(c, 10), 42);
    // The r[...] positions below follow this column list, so a column added in the middle shifts
    // the checks after it. The row is found by the returned `n`, the key of CAIXA, which is not
    // the cheque number 41.
    const Row r = linha(c, QStringLiteral(
        "SELECT EMPRESA, CONTA_CORRENTE, DATA, VENCIMENTO, PLANO_CONTAS, HISTORICO, TIPO, CREDITO, DEBITO, "
        "CONCILIADO, DEVOLVIDO, CHEQUE, NOMINAL, CENTRO_CUSTO, LACTO_USUARIO, LACTO_TERMINAL, CONCILIADO_DATA "
        "FROM CAIXA WHERE NUMERO = :NUMERO"), {n});
    ASSERT_FALSE(r.empty());
    EXPECT_EQ(dbvalue::toInt(r[0]), 1);
    EXPECT_EQ(dbvalue::toInt(r[1]), 10);
    EXPECT_EQ(dbvalue::toDate(r[2]), QDate(2026, 3, 2));
    EXPECT_EQ(dbvalue::toDate(r[3]), QDate(2026, 4, 1));
    EXPECT_EQ(dbvalue::toInt(r[4]), 45);
    EXPECT_EQ(dbvalue::toString(r[5]), QStringLiteral("PAGTO REF: NF 77"));
    EXPECT_EQ(dbvalue::toString(r[6]), QStringLiteral("D"));
    EXPECT_EQ(dbvalue::toDecimal(r[7]), dec("0"));
    EXPECT_EQ(dbvalue::toDecimal(r[8]), dec("1234.56"));
    EXPECT_EQ(dbvalue::toString(r[9]), QStringLiteral("N"));
    EXPECT_EQ(dbvalue::toString(r[10]), QStringLiteral("N"));
    EXPECT_EQ(dbvalue::toString(r[11]), QStringLiteral("41"));
    EXPECT_EQ(dbvalue::toString(r[12]), QStringLiteral("FORNECEDOR LTDA"));
    EXPECT_EQ(dbvalue::toInt(r[13]), 3);
    EXPECT_EQ(dbvalue::toString(r[14]), QStringLiteral("MARIA"));
    EXPECT_EQ(dbvalue::toString(r[15]), QStringLiteral("CAIXA-02"));
    EXPECT_TRUE(r[16].isNull());
}

TEST_F(IssuedCheque, NumbersGivenAndTaken)
{
    Connection &c = db.conn();
    // a number typed: written as typed (without leading zeros), the counter
    // rises by one whatever the number
    QString numero;
    GravarChequeEmitido(c, 1, cheque(10, QStringLiteral(" 0043 ")), &numero);
    EXPECT_EQ(numero, QStringLiteral("43"));
    EXPECT_EQ(contador(c, 10), 42);
    // the next taken is 42; then 43 is issued already, so 44 and the counter 45
    GravarChequeEmitido(c, 1, cheque(10), &numero);
    EXPECT_EQ(numero, QStringLiteral("42"));
    GravarChequeEmitido(c, 1, cheque(10), &numero);
    EXPECT_EQ(numero, QStringLiteral("44"));
    EXPECT_EQ(contador(c, 10), 45);
    // a number of another account or company does not count
    GravarChequeEmitido(c, 2, cheque(20, QStringLiteral("44")), &numero);
    // The counter goes from 300 to 301 although the number typed was 44, and the 44 already issued
    // on account 10 does not cause a refusal.
    EXPECT_EQ(contador(c, 20), 301);
}

TEST_F(IssuedCheque, RefusalsWriteNothingAndLeaveTheCallersTransactionUsable)
{
    Connection &c = db.conn();
    // This typed cheque moves account 10 from 41 to 42 before the cases run, which is why each of
    // them expects 42. It also makes "050" a duplicate, since the leading zero is dropped before
    // comparing.
    GravarChequeEmitido(c, 1, cheque(10, QStringLiteral("50")));
    const long long antes = cheques(c);

    struct Caso {
        const char *nome;
        ChequeEmitido ch;
        int empresa;
        QString mensagem;
    };
    ChequeEmitido zero = cheque(10);
    zero.valor = dec("0");
    ChequeEmitido longo = cheque(10);
    // One character over the limit of 40 named in the expected message.
    longo.nominal = QString(41, QLatin1Char('A'));
    const std::vector<Caso> casos = {
        {"cash account", cheque(11), 1, QString::fromUtf8(AvisoChequeEmContaCaixa)},
        {"closed account", cheque(12), 1, QStringLiteral("Atenção: A conta corrente está encerrada !")},
        {"number issued", cheque(10, QStringLiteral("050")), 1,
         QStringLiteral("Atenção: O cheque 50 já foi emitido nesta conta !")},
        {"another company's account", cheque(20), 1, QStringLiteral("ATENÇÃO: Conta Corrente Inexistente !!!")},
        {"no amount", zero, 1, QStringLiteral("Atenção: Informe o valor do cheque !")},
        {"payee too long", longo, 1, QStringLiteral("Atenção: O nominal com mais de 40 caracteres !")},
        {"not digits", cheque(10, QStringLiteral("12A")), 1,
         QStringLiteral("Atenção: O número do cheque deve ter só algarismos !")},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        // The exception is caught inside the scope, so the scope is still alive after a refusal
        // and its commit can be tested.
        TransactionScope tx(c);
        try {
            GravarChequeEmitido(c, k.empresa, k.ch);
            // Reached when the call returns normally. ADD_FAILURE records the failure and lets the
            // remaining cases run, where FAIL would leave the test.
            ADD_FAILURE() << "not refused";
        } catch (const ChequeRecusado &e) {
            EXPECT_EQ(QString::fromStdString(e.what()), k.mensagem);
        }
        // the caller goes on in its transaction and commits: nothing of the refusal stays
        ASSERT_TRUE(c.InTransaction());
        tx.commit();
        EXPECT_EQ(cheques(c), antes);
        EXPECT_EQ(contador(c, 10), 42);
        EXPECT_EQ(contador(c, 11), 1);
        EXPECT_EQ(contador(c, 12), 5);
        EXPECT_EQ(contador(c, 20), 300);
    }
}

TEST_F(IssuedCheque, TwoWorkstationsOnOneAccountGetDistinctNumbersAndCounters)
{
    Connection outra;
    outra.params() = db.params();
    // Each thread needs its own connection, opened on the same database, so that the two compete
    // as separate sessions.
    outra.Open();
    constexpr int kVezes = 60;
    // Each cheque has its own transaction, and its number is kept after the commit. There is no
    // retry here, so the writer itself has to cope with the other session; an exception leaving
    // the thread function would end the whole program.
    auto emitir = [](Connection &c, std::vector<QString> &numeros) {
        for (int i = 0; i < kVezes; ++i) {
            TransactionScope tx(c);
            QString numero;
            GravarChequeEmitido(c, 1, cheque(10), &numero);
            tx.commit();
            numeros.push_back(numero);
        }
    };
    std::vector<QString> daOutra, daPrimeira;
    std::thread t([&] { emitir(outra, daOutra); });
    emitir(db.conn(), daPrimeira);
    // The join must come before `daOutra` is read, as the thread writes to it until then.
    t.join();

    std::set<long long> todos;
    for (const auto *lista : {&daPrimeira, &daOutra})
        for (const QString &n : *lista)
            todos.insert(n.toLongLong());
    // The set drops duplicates, so a size of 120 proves that no number was given twice. With the
    // lowest 41 and the highest 160, 120 distinct numbers also leave no gap, and the counter ends
    // at 161.
    ASSERT_EQ(todos.size(), size_t(2 * kVezes));
    EXPECT_EQ(*todos.begin(), 41);
    EXPECT_EQ(*todos.rbegin(), 41 + 2 * kVezes - 1);
    EXPECT_EQ(contador(db.conn(), 10), 41 + 2 * kVezes);
    EXPECT_EQ(cheques(db.conn()), 2 * kVezes);
}

TEST(IssuedChequeForPayment, HandsTheTypedChequeBackOnce)
{
    EXPECT_FALSE(ChequeEmModoPagamento());
    PrepararChequeParaPagamento();
    EXPECT_TRUE(ChequeEmModoPagamento());
    EntregarChequeParaPagamento(cheque(10, QStringLiteral("77")));
    EXPECT_FALSE(ChequeEmModoPagamento());
    const auto ch = ChequeParaPagamento();
    ASSERT_TRUE(ch.has_value());
    EXPECT_EQ(ch->numero, QStringLiteral("77"));
    // Taking the cheque empties the slot, so a second call cannot pay with the same cheque again.
    EXPECT_FALSE(ChequeParaPagamento().has_value());

    // the form left without a cheque: nothing, and the mode ends
    PrepararChequeParaPagamento();
    EXPECT_FALSE(ChequeParaPagamento().has_value());
    EXPECT_FALSE(ChequeEmModoPagamento());
}

} // namespace
