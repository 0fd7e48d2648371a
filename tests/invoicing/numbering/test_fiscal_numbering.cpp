// Fiscal numbers taken by two workstations at once are all different and
// leave the company's row at the next free number; a rolled-back taking
// gives its number back; a company without its row gets 0 and nothing is
// written.
#include "invoicing/fiscal_numbering.h"

#include "core/data/dberror.h"
#include "core/data/query.h"
#include "testdb.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>

namespace
{

void exec(Connection &c, const QString &sql)
{
    Query q(&c);
    q.setSQL(sql);
    q.ExecSQL();
}

long long proximo(Connection &c, int empresa)
{
    Query q(&c);
    q.setSQL(QStringLiteral("SELECT NUMERO FROM NF WHERE EMPRESA = :E"));
    q.setParam(QStringLiteral("E"), empresa);
    q.Open();
    return q.IsEmpty() ? -1 : dbvalue::toInt(q.value(QStringLiteral("NUMERO")));
}

// `vezes` numbers, each in a transaction of its own as a user's invoice
std::vector<long long> tomar(Connection &c, int empresa, int vezes)
{
    std::vector<long long> r;
    r.reserve(vezes);
    for (int i = 0; i < vezes; ++i) {
        TransactionScope tx(c);
        r.push_back(GerarSequenciaNF(c, empresa));
        tx.commit();
    }
    return r;
}

class FiscalNumbering : public ::testing::Test
{
protected:
    void SetUp() override
    {
        exec(db.conn(), QStringLiteral("INSERT INTO NF (EMPRESA, MODELO, SERIE, NUMERO) VALUES (1, 36, '1', 500)"));
        exec(db.conn(), QStringLiteral("INSERT INTO NF (EMPRESA, MODELO, SERIE, NUMERO) VALUES (2, 36, '1', 70)"));
    }
    TestDatabase db;
};

TEST_F(FiscalNumbering, TwoWorkstationsNeverReceiveTheSameNumber)
{
    Connection outra;
    outra.params() = db.params();
    outra.Open();
    constexpr int kVezes = 1000;
    std::vector<long long> daOutra, daPrimeira;
    QString erroDaOutra, erroDaPrimeira;
    // an error of either station is the test's failure, never an abort
    auto rodar = [](Connection &c, std::vector<long long> &numeros, QString &erro) {
        try {
            numeros = tomar(c, 1, kVezes);
        } catch (const DbError &e) {
            erro = e.message();
        }
    };
    std::thread t([&] { rodar(outra, daOutra, erroDaOutra); });
    rodar(db.conn(), daPrimeira, erroDaPrimeira);
    t.join();
    ASSERT_TRUE(erroDaPrimeira.isEmpty() && erroDaOutra.isEmpty())
        << erroDaPrimeira.toStdString() << " | " << erroDaOutra.toStdString();
    std::set<long long> todos(daPrimeira.begin(), daPrimeira.end());
    todos.insert(daOutra.begin(), daOutra.end());
    EXPECT_EQ(todos.size(), size_t(2 * kVezes));
    EXPECT_EQ(*todos.begin(), 500);
    EXPECT_EQ(*todos.rbegin(), 500 + 2 * kVezes - 1);
    EXPECT_EQ(proximo(db.conn(), 1), 500 + 2 * kVezes);
    EXPECT_EQ(proximo(db.conn(), 2), 70); // the other company's row is untouched
}

TEST_F(FiscalNumbering, ConsecutiveTakingsRollbackAndMissingRow)
{
    Connection &c = db.conn();
    EXPECT_EQ(GerarSequenciaNF(c, 2), 70);
    EXPECT_EQ(GerarSequenciaNF(c, 2), 71);
    {
        TransactionScope tx(c);
        EXPECT_EQ(GerarSequenciaNF(c, 2), 72);
    } // abandoned: the number goes back with the rollback
    EXPECT_EQ(proximo(c, 2), 72);
    EXPECT_EQ(ReservarSequenciaNF(c, 2, 5), 72);
    EXPECT_EQ(proximo(c, 2), 77);
    EXPECT_EQ(GerarSequenciaNF(c, 3), 0);
    EXPECT_EQ(proximo(c, 3), -1);
    const long long a = LancamentoNFSaida(c);
    EXPECT_EQ(LancamentoNFSaida(c), a + 1);
}

} // namespace
