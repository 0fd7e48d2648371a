// What the books read from the journal and the chart on a real database,
// the cents correction of the balance sheet, and the zeroing of the result
// accounts with its undo.
#include "accounting/books/book_data.h"
#include "accounting/books/result_zeroing.h"

#include "core/data/connection.h"
#include "core/data/query.h"

#include <thread>

#include "tests/accounting/journal_fixture.h"

namespace {

// Amounts are parsed from text, so a value such as 10.005 does not pass through a binary double on
// its way to the database or to a comparison.
Decimal D(const char *t) { return Decimal::fromInvariantString(QString::fromLatin1(t)); }

// "?" placeholders given names, in order
QString nomear(QString sql)
{
    // Each pass replaces the first question mark left, so the names follow the order of the
    // values: "A = ? AND B = ?" becomes "A = :P1 AND B = :P2". A question mark inside a quoted SQL
    // text would be replaced too.
    for (int i = 1, p = int(sql.indexOf(QLatin1Char('?'))); p >= 0; p = int(sql.indexOf(QLatin1Char('?'))), ++i)
        sql.replace(p, 1, QStringLiteral(":P%1").arg(i));
    return sql;
}

// Adds statements with positional values to the journal fixture, along with short ways to create
// accounts and entries for more than one company.
class BooksDatabase : public JournalDatabase
{
protected:
    Row linha(const QString &texto, const QVariantList &valores = {}) { return JournalDatabase::linha(nomear(texto), valores); }
    void sql(const QString &texto, const QVariantList &valores = {})
    {
        Query q(&dm.CONEXAO);
        q.setSQL(nomear(texto));
        // Values are set by index from 0, so the first one fills :P1. Their number must match the
        // question marks in the text.
        for (int i = 0; i < valores.size(); ++i)
            q.setParam(i, valores[i]);
        q.ExecSQL();
    }
    void conta(int empresa, int codigo, const QString &conta, const QString &lancto = QStringLiteral("S"),
               const QString &grupo = QStringLiteral("1"))
    {
        // The opening date is fixed at 1 January 2026, before the earliest entry of these tests,
        // and the description is the account code after "CONTA ".
        sql(QStringLiteral("INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO, GRUPO) "
                           "VALUES (?, ?, ?, '2026-01-01', 'S', 'A', ?, ?, ?)"),
            {empresa, codigo, conta, lancto, QStringLiteral("CONTA ") + conta, grupo});
    }
    // an entry written as it stands (amounts with more than two places too)
    void bruto(int empresa, const QDate &data, int deb, int cred, const char *valor, const QString &tabela = QStringLiteral("CONTABIL"),
               const QString &tipo = QStringLiteral("N"))
    {
        // The table name is put in with arg() before the question marks are named, because SQL
        // does not take a table as a parameter. Writing the row directly goes around
        // InserirContabil and lets a test choose the amount's decimals, the entry type and the
        // table.
        sql(QStringLiteral("INSERT INTO %1 (EMPRESA, DATA, LANCAMENTO, TIPO, CONTA_DEVEDORA, CONTA_CREDORA, HISTORICO, VALOR, "
                           "LCT_USUARIO, LCT_TERMINAL, LCT_DATA, LCT_HORA) VALUES (?, ?, GEN_ID(GEN_CONTABILIDADE, 1), ?, ?, ?, "
                           "'H', ?, 'U', 'T', CURRENT_DATE, CURRENT_TIME)")
                .arg(tabela),
            {empresa, data, tipo, deb, cred, QVariant::fromValue(D(valor))});
    }
    // Posts through the same InserirContabil the program uses. The returned number is what the
    // journal later lists as the entry's lancamento.
    int lancar(int empresa, const QDate &data, int deb, int cred, const char *valor)
    {
        return InserirContabil(empresa, QStringLiteral("S"), data, QString(), deb, cred, QStringLiteral("HIST"), D(valor));
    }
    Decimal saldo(int conta, const QDate &ate)
    {
        // Debits minus credits of company 1 up to and including the date, so a debit balance is
        // positive. The account is passed twice because each question mark is a parameter of its
        // own. COALESCE turns the null sum of an account without entries into zero.
        const Row r = linha(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN CONTA_DEVEDORA = ? THEN VALOR ELSE 0 END) - "
                                           "SUM(CASE WHEN CONTA_CREDORA = ? THEN VALOR ELSE 0 END), 0) FROM CONTABIL "
                                           "WHERE EMPRESA = 1 AND DATA <= ?"),
                            {conta, conta, ate});
        return dbvalue::toDecimal(r.at(0));
    }
    // The period used throughout, March 2026 with both ends included.
    const QDate d1{2026, 3, 1}, d31{2026, 3, 31};
};

TEST_F(BooksDatabase, JournalJoinsEachSideByTheEntrysCompanyAndKeepsEntriesOutsideTheChart)
{
    conta(1, 10, QStringLiteral("1.1.01"));
    conta(2, 10, QStringLiteral("9.9.99")); // the same access code in another company
    conta(1, 20, QStringLiteral("2.1"));
    conta(2, 20, QStringLiteral("8.8"));
    // The later entry is posted first, so the order checked below comes from the date and not from
    // the entry number.
    const int b = lancar(1, QDate(2026, 3, 2), 10, 20, "5");
    const int a = lancar(1, QDate(2026, 3, 1), 10, 99, "7"); // 99 is in no chart
    // These two must stay out of the list: one belongs to company 2, the other falls a day after
    // the period.
    lancar(2, QDate(2026, 3, 1), 10, 20, "9");
    lancar(1, QDate(2026, 4, 1), 10, 20, "9");

    const auto l = LivrosContabeis::LerDiario(dm.CONEXAO, 1, d1, d31);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].lancamento, a);
    // Code 10 is 9.9.99 in company 2. A join on the code alone would show that account or list the
    // entry twice.
    EXPECT_EQ(l[0].contaDevedora, QStringLiteral("1.1.01"));
    EXPECT_TRUE(l[0].contaCredora.isEmpty());
    // An account missing from the chart leaves its chart code empty, but the entry stays in the
    // list with its access code, so the gap can be traced.
    EXPECT_EQ(l[0].codigoCredora, 99);
    EXPECT_TRUE(l[0].semPlano());
    EXPECT_EQ(l[1].lancamento, b);
    EXPECT_EQ(l[1].contaCredora, QStringLiteral("2.1"));
    EXPECT_EQ(l[1].valor, D("5"));
}

TEST_F(BooksDatabase, LedgerRangeComparesCodesAsTextAndListsAnEntryUnderBothAccounts)
{
    // As text the order is 1.10, 1.11, 1.2, 1.3, so the range 1.10 to 1.2 takes in 1.11 and leaves
    // out 1.3.
    conta(1, 1, QStringLiteral("1.10"));
    conta(1, 2, QStringLiteral("1.2"));
    conta(1, 3, QStringLiteral("1.3"));
    conta(1, 4, QStringLiteral("1.11"));
    conta(2, 5, QStringLiteral("1.10"));
    lancar(1, QDate(2026, 2, 10), 1, 3, "40"); // before the period
    lancar(1, QDate(2026, 3, 5), 1, 2, "100"); // between two accounts of the range
    lancar(1, QDate(2026, 3, 6), 2, 2, "3");   // the same account on both sides
    lancar(1, QDate(2026, 3, 7), 3, 4, "8");
    lancar(2, QDate(2026, 3, 7), 5, 5, "8");

    const auto e = LivrosContabeis::LerLancamentosRazao(dm.CONEXAO, 1, QStringLiteral("1.10"), QStringLiteral("1.2"), d1, d31);
    // The 100 entry appears under 1.10 and again under 1.2, the 3 entry once under 1.2, and the 8
    // entry only under 1.11 because 1.3 is outside the range. February's 40 and company 2 add
    // nothing.
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].codigo, 1); // 1.10
    EXPECT_EQ(e[0].contaCredora, QStringLiteral("1.2"));
    EXPECT_EQ(e[1].codigo, 4); // 1.11
    EXPECT_EQ(e[2].codigo, 2); // 1.2: the entry with 1.10, then the one on both sides, once
    EXPECT_EQ(e[2].contaDevedora, QStringLiteral("1.10"));
    EXPECT_EQ(e[3].codigo, 2);
    EXPECT_EQ(e[3].contaDebito, e[3].contaCredito);

    const auto s = LivrosContabeis::LerSaldosRazao(dm.CONEXAO, 1, QStringLiteral("1.10"), QStringLiteral("1.2"), d1, d31);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].conta, QStringLiteral("1.10"));
    // The February entry is left out of the movements above but counts in the opening balance, 40
    // on the debit side.
    EXPECT_EQ(s[0].saldoAnterior(), D("40"));
    EXPECT_EQ(s[0].debito, D("100"));
    EXPECT_EQ(s[1].conta, QStringLiteral("1.11"));
    EXPECT_EQ(s[1].credito, D("8"));
    EXPECT_EQ(s[2].conta, QStringLiteral("1.2"));
    // The entry with the same account on both sides adds 3 to each: debit 3, credit 100 + 3 = 103.
    EXPECT_EQ(s[2].debito, D("3"));
    EXPECT_EQ(s[2].credito, D("103"));

    // a range whose start sorts after its end lists nothing
    EXPECT_TRUE(LivrosContabeis::LerSaldosRazao(dm.CONEXAO, 1, QStringLiteral("1.2"), QStringLiteral("1.10"), d1, d31).empty());
}

TEST_F(BooksDatabase, BalanceReadsOnlyTheWorkingCompanysChart)
{
    conta(1, 1, QStringLiteral("1"), QStringLiteral("N"));
    conta(1, 2, QStringLiteral("1.1"));
    conta(2, 3, QStringLiteral("1.5"));
    bruto(1, QDate(2026, 2, 1), 2, 9, "10.005");
    bruto(1, QDate(2026, 3, 2), 9, 2, "1");
    // This credits code 2 in company 2. If it leaked into company 1, the credit of 1.1 below would
    // be 51 and not 1.
    bruto(2, QDate(2026, 3, 2), 3, 2, "50");
    const auto b = LivrosContabeis::LerBalanco(dm.CONEXAO, 1, d1, d31);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[1].conta, QStringLiteral("1.1"));
    EXPECT_EQ(b[1].saldoAnterior, D("10.005"));
    EXPECT_EQ(b[1].credito, D("1"));
    // The opening 10.005 less the credit of 1. The third decimal survives, so reading the balance
    // does not round it.
    EXPECT_EQ(b[1].saldoAtual, D("9.005"));
    // The heading account 1 comes back with its own balance, zero; the amounts of 1.1 are not
    // added into it at this stage.
    EXPECT_TRUE(b[0].saldoAtual.isZero());
}

TEST_F(BooksDatabase, CentsCorrectionRoundsBothJournalsOfThePeriodStartIncluded)
{
    bruto(1, d1, 1, 2, "10.005");
    bruto(1, d31, 1, 2, "1.231", QStringLiteral("CONTABILIDADE"));
    bruto(1, QDate(2026, 3, 3), 1, 2, "2.50");
    bruto(1, QDate(2026, 2, 28), 1, 2, "3.333");
    bruto(2, d1, 1, 2, "4.444");
    // The two corrected entries are 10.005 in CONTABIL and 1.231 in CONTABILIDADE, one on each end
    // of the period. 2.50 already has two places and is not counted, 3.333 is a day too early and
    // 4.444 belongs to company 2.
    EXPECT_EQ(LivrosContabeis::CorrigirCentavos(dm.CONEXAO, 1, d1, d31), 2);
    // The half cent goes up: 10.005 becomes 10.01. The company filter is needed because company 2
    // also has an entry on this day.
    EXPECT_EQ(dbvalue::toDecimal(linha(QStringLiteral("SELECT VALOR FROM CONTABIL WHERE DATA = ? AND EMPRESA = 1"), {d1}).at(0)),
              D("10.01"));
    EXPECT_EQ(dbvalue::toDecimal(linha(QStringLiteral("SELECT VALOR FROM CONTABILIDADE")).at(0)), D("1.23"));
    EXPECT_EQ(dbvalue::toDecimal(linha(QStringLiteral("SELECT VALOR FROM CONTABIL WHERE EMPRESA = 2")).at(0)), D("4.444"));
    EXPECT_EQ(dbvalue::toDecimal(linha(QStringLiteral("SELECT VALOR FROM CONTABIL WHERE DATA = ?"), {QDate(2026, 2, 28)}).at(0)),
              D("3.333"));
}

// ------------------------------------------------------------ zeroing

class ZeroingDatabase : public BooksDatabase
{
protected:
    void SetUp() override
    {
        BooksDatabase::SetUp();
        conta(1, 100, QStringLiteral("1.1"));                                          // cash
        conta(1, 500, QStringLiteral("2.9"));                                          // closing account
        conta(1, 401, QStringLiteral("4.1.01"), QStringLiteral("S"), QStringLiteral("4")); // expense
        conta(1, 402, QStringLiteral("4.1.02"), QStringLiteral("S"), QStringLiteral("4")); // revenue
        conta(1, 403, QStringLiteral("4.1.03"), QStringLiteral("S"), QStringLiteral("4")); // nets to zero
        conta(1, 404, QStringLiteral("4.1.04"), QStringLiteral("S"), QStringLiteral("4")); // earlier balance only
        conta(2, 401, QStringLiteral("4.1.01"), QStringLiteral("S"), QStringLiteral("4"));
        // At 31 March company 1 stands at 150.00 debit on 401, 80.00 credit on 402, zero on 403
        // and 12.34 debit on 404, the last one posted in January.
        lancar(1, QDate(2026, 3, 10), 401, 100, "150.00");
        lancar(1, QDate(2026, 3, 11), 100, 402, "80.00");
        lancar(1, QDate(2026, 3, 12), 403, 100, "20.00");
        lancar(1, QDate(2026, 3, 13), 100, 403, "20.00");
        lancar(1, QDate(2026, 1, 5), 404, 100, "12.34");
        lancar(2, QDate(2026, 3, 10), 401, 100, "99.00");
    }
    int zerar()
    {
        // Clears the balances of March with entries dated on its last day, against account 500,
        // and returns how many were posted.
        return Zeramento::ZerarContasResultado(dm.CONEXAO, 1, d1, d31, d31, 500, QStringLiteral("TRANSFERÊNCIA PARA ENCERRAMENTO"));
    }
    int encerramentos() { return int(dbvalue::toInt(linha(QStringLiteral("SELECT COUNT(*) FROM CONTABIL WHERE TIPO = 'E'")).at(0))); }
};

TEST_F(ZeroingDatabase, EachBalanceGoesToTheClosingAccountOnceAndASecondRunPostsNothing)
{
    // Accounts 401, 402 and 404 get an entry. 403 has movement but no balance, so it gets none;
    // 404 has no movement in March, so the balance must reach back before the start date.
    EXPECT_EQ(zerar(), 3);
    const Row debito = linha(QStringLiteral("SELECT CONTA_DEVEDORA, CONTA_CREDORA, VALOR, TIPO, DATA, HISTORICO FROM CONTABIL "
                                            "WHERE TIPO = 'E' AND (CONTA_CREDORA = 401 OR CONTA_DEVEDORA = 401)"));
    // a debit balance of 150.00: the closing account debited, the account credited
    EXPECT_EQ(dbvalue::toInt(debito.at(0)), 500);
    EXPECT_EQ(dbvalue::toInt(debito.at(1)), 401);
    EXPECT_EQ(dbvalue::toDecimal(debito.at(2)), D("150"));
    EXPECT_EQ(dbvalue::toDate(debito.at(4)), d31);
    const Row credito = linha(QStringLiteral("SELECT CONTA_DEVEDORA, CONTA_CREDORA, VALOR FROM CONTABIL "
                                             "WHERE TIPO = 'E' AND (CONTA_CREDORA = 402 OR CONTA_DEVEDORA = 402)"));
    // A credit balance is cleared the other way round: the account is debited and the closing
    // account credited.
    EXPECT_EQ(dbvalue::toInt(credito.at(0)), 402);
    EXPECT_EQ(dbvalue::toInt(credito.at(1)), 500);
    EXPECT_EQ(dbvalue::toDecimal(credito.at(2)), D("80"));
    for (int c : {401, 402, 403, 404})
        EXPECT_TRUE(saldo(c, d31).isZero()) << c;
    EXPECT_EQ(saldo(500, d31), D("82.34")); // 150 + 12.34 - 80
    EXPECT_EQ(linha(QStringLiteral("SELECT COUNT(*) FROM CONTABIL WHERE EMPRESA = 2")).at(0).toInt(), 1);

    // The closing entries of the first run count in the balances, so the second run finds them all
    // at zero.
    EXPECT_EQ(zerar(), 0);
    EXPECT_EQ(encerramentos(), 3);
}

TEST_F(ZeroingDatabase, TwoStationsZeroingAtOncePostEachClosingEntryOnce_TwoConnections)
{
    // The second station needs its own connection and transaction; the thread below works on
    // dm.CONEXAO while this one uses outra.
    Connection outra;
    outra.params() = dm.CONEXAO.params();
    outra.Open();
    // the other station holds the company's turn while this one starts
    TransactionScope tx(outra);
    Query vez(&outra);
    // The update changes no value but locks the company's row until the transaction ends, which is
    // what makes another station that wants the same row wait.
    vez.setSQL(QStringLiteral("update EMPRESA set EMPRESA = EMPRESA where EMPRESA = 1"));
    vez.ExecSQL();
    int daOutra = -1;
    std::thread t([&] { daOutra = zerar(); });
    const int nossos = Zeramento::ZerarContasResultado(outra, 1, d1, d31, d31, 500, QStringLiteral("ENCERRAMENTO"));
    // The commit has to come before the join. The thread may be waiting for the row held here, and
    // joining first would then leave both waiting for each other.
    tx.commit();
    t.join();
    // Whichever station posts, the total has to be the three entries of a single run.
    EXPECT_EQ(nossos + daOutra, 3);
    EXPECT_EQ(encerramentos(), 3);
    for (int c : {401, 402, 403, 404})
        EXPECT_TRUE(saldo(c, d31).isZero()) << c;
}

TEST_F(ZeroingDatabase, AFailureAtTheThirdAccountLeavesNoClosingEntry)
{
    sql(QStringLiteral("CREATE EXCEPTION E_TESTE_ZERAMENTO 'falha no terceiro'"));
    // The trigger refuses only the closing entry of 404, the last in code order of the three
    // accounts with a balance, so entries for 401 and 402 may already have been written when it
    // fires.
    sql(QStringLiteral("CREATE TRIGGER T_TESTE_ZERAMENTO FOR CONTABIL BEFORE INSERT AS BEGIN "
                       "IF (NEW.TIPO = 'E' AND NEW.CONTA_DEVEDORA = 500 AND NEW.CONTA_CREDORA = 404) THEN "
                       "EXCEPTION E_TESTE_ZERAMENTO; END"));
    EXPECT_ANY_THROW(zerar());
    // The failure has to end the transaction as well as undo it, or later work on this connection
    // would run inside the failed one.
    EXPECT_FALSE(dm.CONEXAO.InTransaction());
    EXPECT_EQ(encerramentos(), 0);
}

TEST_F(ZeroingDatabase, TheUndoRemovesOnlyThePeriodsClosingEntriesOfThatAccount)
{
    zerar();
    // a closing entry of another account, one outside the period, an ordinary entry
    lancar(1, QDate(2026, 3, 20), 500, 100, "1.00");
    // Three closing entries the undo must leave alone: one dated after the period, one that does
    // not touch account 500, and one of company 2.
    bruto(1, QDate(2026, 4, 2), 500, 401, "5", QStringLiteral("CONTABIL"), QStringLiteral("E"));
    bruto(1, QDate(2026, 3, 30), 100, 402, "5", QStringLiteral("CONTABIL"), QStringLiteral("E"));
    bruto(2, QDate(2026, 3, 30), 500, 401, "5", QStringLiteral("CONTABIL"), QStringLiteral("E"));
    // The count has to select the same entries as the removal, because the user is asked to
    // confirm with that number.
    EXPECT_EQ(Zeramento::ContarEncerramentos(dm.CONEXAO, 1, d1, d31, 500), 3);
    EXPECT_EQ(Zeramento::CancelarZeramento(dm.CONEXAO, 1, d1, d31, 500), 3);
    EXPECT_EQ(encerramentos(), 3);
    // The six entries of SetUp and the 1.00 posted above. That one debits the closing account
    // inside the period, but it is not of type E.
    EXPECT_EQ(contar(QStringLiteral("CONTABIL WHERE TIPO <> 'E'")), 7);
}

} // namespace
