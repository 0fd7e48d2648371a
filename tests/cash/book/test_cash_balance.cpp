// The stored daily balance of the cash book against its rows: after random
// postings, deletions, changes and late reconciliations (some rolled back)
// the stored days equal the days the rows add up to, the cash book's
// balances equal those summed over the rows, and a rebuild changes nothing;
// two stations posting on one account and day lose neither posting; a run
// that adds its rows to their days at its end agrees with its rows too; a
// database updated with rows in it starts with their balance.
#include "cash/book/cash_book.h"
#include "cash/cash_posting.h"

#include "core/data/conflict_retry.h"
#include "core/data/schema.h"
#include "core/kernel/working_context.h"

#include "../../accounting/journal_fixture.h"

#include <QRandomGenerator>

#include <atomic>
#include <thread>

namespace {

Decimal dec(const char *s)
{
    return Decimal::fromString(QString::fromLatin1(s));
}

const QDate kPrimeiroDia(2026, 5, 4);

LinhaCaixa linhaDe(int empresa, int conta, const QDate &data, const Decimal &credito, const Decimal &debito,
                   bool conciliado, const QString &cheque = {})
{
    LinhaCaixa l;
    l.empresa = empresa;
    l.contaCorrente = conta;
    l.data = data;
    l.planoContas = 40;
    l.historico = QStringLiteral("MOVIMENTO");
    l.tipo = credito.sign() > 0 ? QStringLiteral("C") : QStringLiteral("D");
    l.credito = credito;
    l.debito = debito;
    l.conciliado = conciliado;
    l.conciliadoData = conciliado ? data : QDate();
    if (!cheque.isEmpty()) {
        l.cheque = cheque;
        l.vencimento = data.addDays(2);
    }
    l.usuario = QStringLiteral("U");
    l.terminal = QStringLiteral("T");
    l.lactoData = data;
    l.lactoHora = QTime(10, 0);
    return l;
}

// the cash book's balances summed over every row of the account
SaldosCaixa saldosDasLinhas(Connection &c, int empresa, int conta, const QDate &dia)
{
    Query q(&c);
    q.setSQL(QStringLiteral(
        "SELECT COALESCE(SUM(CASE WHEN CONCILIADO = 'S' AND DATA < :DIA THEN CREDITO - DEBITO END), 0), "
        "COALESCE(SUM(CASE WHEN CONCILIADO = 'S' AND DATA = :DIA THEN CREDITO END), 0), "
        "COALESCE(SUM(CASE WHEN CONCILIADO = 'S' AND DATA = :DIA THEN DEBITO END), 0), "
        "COALESCE(SUM(CASE WHEN CONCILIADO <> 'S' THEN CREDITO - DEBITO END), 0), "
        "SUM(CASE WHEN CONCILIADO <> 'S' AND VENCIMENTO = :DIA AND COALESCE(CHEQUE, '') <> '' THEN 1 ELSE 0 END) "
        "FROM CAIXA WHERE EMPRESA = :EMPRESA AND CONTA_CORRENTE = :CONTA"));
    q.setParam(QStringLiteral("DIA"), dia);
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("CONTA"), conta);
    q.Open();
    const Row &r = q.rows().front();
    SaldosCaixa s;
    s.anterior = dbvalue::toDecimal(r[0]);
    s.creditos = dbvalue::toDecimal(r[1]);
    s.debitos = dbvalue::toDecimal(r[2]);
    s.conciliar = dbvalue::toDecimal(r[3]);
    s.atual = s.anterior + s.creditos - s.debitos;
    s.chequesVencendo = dbvalue::isNull(r[4]) ? 0 : int(dbvalue::toInt(r[4]));
    return s;
}

void esperarIguais(const SaldosCaixa &a, const SaldosCaixa &b)
{
    EXPECT_EQ(a.anterior, b.anterior);
    EXPECT_EQ(a.creditos, b.creditos);
    EXPECT_EQ(a.debitos, b.debitos);
    EXPECT_EQ(a.atual, b.atual);
    EXPECT_EQ(a.conciliar, b.conciliar);
    EXPECT_EQ(a.chequesVencendo, b.chequesVencendo);
}

class CashBalance : public JournalDatabase
{
protected:
    Connection &c() { return dm.CONEXAO; }
    // a statement written with ? markers
    void exec(const QString &sql, const std::vector<QVariant> &valores = {})
    {
        Query q(&c());
        q.setParamCheck(false);
        q.setSQL(sql);
        q.ExecSQL(valores);
    }
    void conferir(const char *quando)
    {
        SCOPED_TRACE(quando);
        for (int empresa : {1, 2})
            EXPECT_EQ(SaldosDiariosGuardados(c(), empresa), SaldosDiariosDasLinhas(c(), empresa)) << empresa;
        for (int conta : {7, 8})
            for (int d = -1; d <= 10; d += 3) {
                const QDate dia = kPrimeiroDia.addDays(d);
                SCOPED_TRACE(dia.toString(Qt::ISODate).toStdString() + " conta " + std::to_string(conta));
                esperarIguais(ProcessarSaldos(c(), 1, conta, dia), saldosDasLinhas(c(), 1, conta, dia));
            }
    }
};

TEST_F(CashBalance, StoredDaysAgreeWithTheRowsAfterRandomChanges)
{
    QRandomGenerator aleatorio(20260510);
    int cheques = 0;
    for (int passo = 0; passo < 400; ++passo) {
        Query linhas(&c());
        linhas.setSQL(QStringLiteral("SELECT NUMERO, EMPRESA, CONCILIADO, COALESCE(CHEQUE, '') FROM CAIXA "
                                     "ORDER BY NUMERO"));
        linhas.Open();
        const int existentes = linhas.RecordCount();
        const int escolha = existentes ? int(aleatorio.bounded(existentes)) : 0;
        auto valor = [&](int i) { return dbvalue::toString(linhas.rows()[escolha][i]); };
        const int numero = existentes ? int(dbvalue::toInt(linhas.rows()[escolha][0])) : 0;
        const int empresa = existentes ? int(dbvalue::toInt(linhas.rows()[escolha][1])) : 1;
        const QDate dia = kPrimeiroDia.addDays(int(aleatorio.bounded(10)));
        const Decimal quantia = Decimal::fromString(QString::number(aleatorio.bounded(1, 100000)) +
                                                    QStringLiteral(".") + QString::number(aleatorio.bounded(10, 99)));
        const int acao = existentes < 5 ? 0 : int(aleatorio.bounded(7));
        // a few actions are undone by their transaction
        const bool desfazer = aleatorio.bounded(8) == 0;
        TransactionScope tx(c());
        switch (acao) {
        case 0:
        case 1:
        case 2: { // a posting: money in or out, reconciled or not, a cheque now and then
            const bool credito = aleatorio.bounded(2) == 0;
            const bool cheque = !credito && aleatorio.bounded(4) == 0;
            GravarLinhaCaixa(c(), linhaDe(aleatorio.bounded(5) == 0 ? 2 : 1, aleatorio.bounded(2) ? 7 : 8, dia,
                                          credito ? quantia : Decimal(), credito ? Decimal() : quantia,
                                          !cheque && aleatorio.bounded(3) != 0,
                                          cheque ? QString::number(++cheques) : QString()));
            break;
        }
        case 3: // a row deleted
            exec(QStringLiteral("DELETE FROM CAIXA WHERE NUMERO = ?"), {numero});
            break;
        case 4: // reconciled late, or put back to reconcile
            if (!valor(3).isEmpty())
                ConciliarChequeEmitido(c(), empresa, numero, dia.addDays(int(aleatorio.bounded(4))));
            else
                AlternarConciliacao(c(), empresa, numero, valor(2), dia);
            break;
        case 5: // an amount changed, as the cash-book form saves it
            exec(QStringLiteral("UPDATE CAIXA SET CREDITO = CASE WHEN CREDITO > 0 THEN ? ELSE 0 END, "
                                "DEBITO = CASE WHEN DEBITO > 0 THEN ? ELSE 0 END WHERE NUMERO = ?"),
                 {QVariant::fromValue(quantia), QVariant::fromValue(quantia), numero});
            break;
        default: // moved to another day, or another account
            exec(QStringLiteral("UPDATE CAIXA SET DATA = ?, CONTA_CORRENTE = 15 - CONTA_CORRENTE WHERE NUMERO = ?"),
                 {dia, numero});
            break;
        }
        if (!desfazer)
            tx.commit();
        if (passo % 100 == 99)
            conferir("durante");
    }
    conferir("depois");
    const SaldosDiariosCaixa guardados = SaldosDiariosGuardados(c(), 1);
    ASSERT_GT(guardados.size(), 10u);
    RefazerSaldosCaixa(c(), 1);
    EXPECT_EQ(SaldosDiariosGuardados(c(), 1), guardados);

    // a broken balance is mended by the rebuild, for the company asked only
    exec(QStringLiteral("UPDATE CAIXA_SALDO SET CREDITO = CREDITO + 1"));
    RefazerSaldosCaixa(c(), 1);
    EXPECT_EQ(SaldosDiariosGuardados(c(), 1), guardados);
    EXPECT_NE(SaldosDiariosGuardados(c(), 2), SaldosDiariosDasLinhas(c(), 2));
}

// The cash book's typed row reaches the balance as any other: the writer
// keeps the balance inside the caller's transaction, so a rollback takes
// both back.
TEST_F(CashBalance, RowAndItsDayCommitOrRollBackTogether)
{
    {
        TransactionScope tx(c());
        GravarLinhaCaixa(c(), linhaDe(1, 7, kPrimeiroDia, dec("10"), Decimal(), true));
    }
    EXPECT_TRUE(SaldosDiariosGuardados(c(), 1).empty());
    TransactionScope tx(c());
    GravarLinhaCaixa(c(), linhaDe(1, 7, kPrimeiroDia, dec("10"), Decimal(), true));
    tx.commit();
    const SaldoDiaCaixa esperado{dec("10"), Decimal(), Decimal()};
    EXPECT_EQ(SaldosDiariosGuardados(c(), 1), (SaldosDiariosCaixa{{{7, kPrimeiroDia}, esperado}}));
}

// Two stations post on one account and one day, each holding its
// transaction open while the other writes: the second waits for the first
// and adds its amount to the day the first left, both for a day that has a
// balance row and for a day whose row both make at once.
TEST_F(CashBalance, TwoConnectionsPostingOneAccountOnOneDayLoseNoPosting)
{
    Connection outra;
    outra.params() = db.params();
    outra.Open();
    GravarLinhaCaixa(c(), linhaDe(1, 7, kPrimeiroDia, dec("1"), Decimal(), true)); // the first day has its row

    for (const QDate &dia : {kPrimeiroDia, kPrimeiroDia.addDays(1)}) {
        SCOPED_TRACE(dia.toString(Qt::ISODate).toStdString());
        c().StartTransaction();
        GravarLinhaCaixa(c(), linhaDe(1, 7, dia, dec("100"), Decimal(), true));
        std::atomic<bool> gravou{false};
        std::thread estacao([&] {
            TransactionScope tx(outra);
            GravarLinhaCaixa(outra, linhaDe(1, 7, dia, dec("20.5"), Decimal(), true));
            GravarLinhaCaixa(outra, linhaDe(1, 7, dia, Decimal(), dec("3"), false));
            tx.commit();
            gravou = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        EXPECT_FALSE(gravou.load()); // waiting for the first station's day
        c().Commit();
        estacao.join();
        EXPECT_TRUE(gravou.load());
    }
    const SaldosDiariosCaixa dias = SaldosDiariosGuardados(c(), 1);
    EXPECT_EQ(dias, SaldosDiariosDasLinhas(c(), 1));
    EXPECT_EQ(dias.at({7, kPrimeiroDia}), (SaldoDiaCaixa{dec("121.5"), Decimal(), dec("-3")}));
    EXPECT_EQ(dias.at({7, kPrimeiroDia.addDays(1)}), (SaldoDiaCaixa{dec("120.5"), Decimal(), dec("-3")}));

    // many postings from both at once, each its own transaction
    constexpr int kVezes = 40;
    auto postar = [&](Connection &conexao) {
        for (int i = 0; i < kVezes; ++i) {
            TransactionScope tx(conexao);
            GravarLinhaCaixa(conexao, linhaDe(1, 8, kPrimeiroDia.addDays(i % 3), dec("1.25"), Decimal(), i % 2));
            tx.commit();
        }
    };
    std::thread estacao([&] { postar(outra); });
    postar(c());
    estacao.join();
    EXPECT_EQ(SaldosDiariosGuardados(c(), 1), SaldosDiariosDasLinhas(c(), 1));
    const SaldosCaixa s = ProcessarSaldos(c(), 1, 8, kPrimeiroDia.addDays(5));
    EXPECT_EQ(s.anterior, dec("50"));   // 40 reconciled postings of 1.25
    EXPECT_EQ(s.conciliar, dec("50")); // and 40 to reconcile
}

// A run that keeps its rows' days for the end of its transaction (a bank
// return's chunk): random runs of postings, each under a savepoint now and
// then rolled back, with changes and deletions of their own new rows and of
// older ones, applied by the run, left to the commit or rolled back whole;
// meanwhile the stored days leave the run's new rows out, and after each
// run they agree with the rows again.
TEST_F(CashBalance, ARunsDeferredDaysAgreeWithTheRows)
{
    QRandomGenerator aleatorio(20261217);
    GravarLinhaCaixa(c(), linhaDe(1, 7, kPrimeiroDia, dec("5"), Decimal(), true));
    for (int run = 0; run < 60; ++run) {
        const int fim = int(aleatorio.bounded(3)); // 0 applied by the run, 1 by the commit, 2 rolled back
        std::vector<int> novas;
        {
            TransactionScope tx(c());
            AdiarSaldoCaixa(c());
            for (int passo = 0, passos = int(aleatorio.bounded(1, 8)); passo < passos; ++passo) {
                SavepointScope sp(c());
                const QDate dia = kPrimeiroDia.addDays(int(aleatorio.bounded(4)));
                const Decimal quantia = Decimal::fromString(QString::number(aleatorio.bounded(1, 5000)) +
                                                            QStringLiteral(".") +
                                                            QString::number(aleatorio.bounded(10, 99)));
                const bool credito = aleatorio.bounded(3) != 0;
                const int numero =
                    GravarLinhaCaixa(c(), linhaDe(aleatorio.bounded(4) == 0 ? 2 : 1, aleatorio.bounded(2) ? 7 : 8, dia,
                                                  credito ? quantia : Decimal(), credito ? Decimal() : quantia,
                                                  aleatorio.bounded(4) != 0));
                switch (aleatorio.bounded(6)) {
                case 0: // the new row's amount changed
                    exec(QStringLiteral("UPDATE CAIXA SET CREDITO = CREDITO * 2, DEBITO = DEBITO * 3 WHERE NUMERO = ?"),
                         {numero});
                    break;
                case 1: // the new row moved to another day and account
                    exec(QStringLiteral("UPDATE CAIXA SET DATA = ?, CONTA_CORRENTE = 15 - CONTA_CORRENTE WHERE "
                                        "NUMERO = ?"),
                         {dia.addDays(1), numero});
                    break;
                case 2: // the new row deleted again
                    exec(QStringLiteral("DELETE FROM CAIXA WHERE NUMERO = ?"), {numero});
                    break;
                case 3: // an older row reconciled or put back, or deleted
                    exec(QStringLiteral("UPDATE CAIXA SET CONCILIADO = CASE CONCILIADO WHEN 'S' THEN 'N' ELSE 'S' END "
                                        "WHERE NUMERO = (SELECT MIN(NUMERO) FROM CAIXA WHERE NUMERO > ?)"),
                         {int(aleatorio.bounded(1, 400))});
                    if (aleatorio.bounded(3) == 0)
                        exec(QStringLiteral("DELETE FROM CAIXA WHERE NUMERO = (SELECT MAX(NUMERO) FROM CAIXA WHERE "
                                            "NUMERO < ?)"),
                             {numero});
                    break;
                default:
                    break;
                }
                if (aleatorio.bounded(5) == 0)
                    continue; // the step rolled back with its notes
                sp.release();
                novas.push_back(numero);
            }
            if (!novas.empty() && fim != 2) {
                // the run's new rows are not in their days yet
                Query q(&c());
                q.setSQL(QStringLiteral("SELECT COUNT(*) FROM CAIXA_SALDO_ADIADO"));
                q.Open();
                EXPECT_GT(dbvalue::toInt(q.rows().front()[0]), 0);
            }
            if (fim == 0)
                AplicarSaldoCaixaAdiado(c());
            if (fim != 2)
                tx.commit();
        }
        if (run % 10 == 9)
            conferir("entre as execuções");
    }
    conferir("depois das execuções");
}

// A run's chunk posting on an account and day while another station posts
// there: the run holds no day while it posts (the other station does not
// wait for it), waits for the day when it applies its rows while the other
// holds it, and neither loses a posting.
TEST_F(CashBalance, ADeferredRunAndAnotherStationOnOneDayLoseNoPosting)
{
    Connection outra;
    outra.params() = db.params();
    outra.Open();
    GravarLinhaCaixa(c(), linhaDe(1, 7, kPrimeiroDia, dec("1"), Decimal(), true));

    c().StartTransaction();
    AdiarSaldoCaixa(c());
    for (int i = 0; i < 30; ++i)
        GravarLinhaCaixa(c(), linhaDe(1, 7, kPrimeiroDia, dec("10"), Decimal(), true));
    {
        // the other station posts and commits while the run is open
        TransactionScope tx(outra);
        GravarLinhaCaixa(outra, linhaDe(1, 7, kPrimeiroDia, dec("2.5"), Decimal(), true));
        tx.commit();
    }
    // now it holds the day while the run applies
    outra.StartTransaction();
    GravarLinhaCaixa(outra, linhaDe(1, 7, kPrimeiroDia, Decimal(), dec("4"), true));
    std::atomic<bool> aplicou{false};
    std::thread run([&] {
        AplicarSaldoCaixaAdiado(c());
        c().Commit();
        aplicou = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_FALSE(aplicou.load()); // waiting for the other station's day
    outra.Commit();
    run.join();
    EXPECT_TRUE(aplicou.load());
    const SaldosDiariosCaixa dias = SaldosDiariosGuardados(c(), 1);
    EXPECT_EQ(dias, SaldosDiariosDasLinhas(c(), 1));
    EXPECT_EQ(dias.at({7, kPrimeiroDia}), (SaldoDiaCaixa{dec("303.5"), dec("4"), Decimal()}));
}

// A database updated with cash rows in it starts with their balance.
TEST(CashBalanceMigration, UpdatedDatabaseStartsWithTheBalanceOfItsRows)
{
    const QString script = QStringLiteral("74_saldo_caixa.sql");
    QList<schema::Script> anteriores, todos;
    for (const schema::Script &s : schema::scriptsEmbutidos()) {
        if (schema::ScriptAntes(s.nome, script))
            anteriores << s;
        if (!schema::ScriptAntes(script, s.nome))
            todos << s;
    }
    TestDatabase copia;
    std::unique_ptr<Connection> anterior = copia.bancoAnterior(anteriores);
    Connection &c = *anterior;
    const struct {
        int empresa, conta;
        const char *data, *credito, *debito, *conciliado;
    } linhas[] = {{1, 7, "2020-02-03", "100", "0", "S"}, {1, 7, "2020-02-03", "0", "30.5", "S"},
                  {1, 7, "2020-02-03", "0", "12", "N"},  {1, 7, "2020-02-04", "8", "0", "N"},
                  {1, 8, "2020-02-03", "5", "0", "S"},   {2, 7, "2020-02-03", "9", "0", "S"}};
    int numero = 0;
    for (const auto &l : linhas) {
        Query q(&c);
        q.setParamCheck(false);
        q.setSQL(QStringLiteral(
            "INSERT INTO CAIXA (NUMERO, EMPRESA, DATA, CONTA_CORRENTE, PLANO_CONTAS, HISTORICO, TIPO, CREDITO, DEBITO, "
            "CONCILIADO, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) VALUES (?, ?, ?, ?, 0, 'ANTIGO', 'C', "
            "?, ?, ?, 'U', 'T', '2020-02-03', '10:00:00')"));
        q.ExecSQL({++numero, l.empresa, QDate::fromString(QString::fromLatin1(l.data), Qt::ISODate), l.conta,
                   QVariant::fromValue(dec(l.credito)), QVariant::fromValue(dec(l.debito)),
                   QString::fromLatin1(l.conciliado)});
    }
    ASSERT_EQ(schema::atualizarEsquema(c, todos, {}).aplicados, QStringList{script});
    c.clearMetadataCache();
    const SaldosDiariosCaixa esperado{{{7, QDate(2020, 2, 3)}, {dec("100"), dec("30.5"), dec("-12")}},
                                      {{7, QDate(2020, 2, 4)}, {Decimal(), Decimal(), dec("8")}},
                                      {{8, QDate(2020, 2, 3)}, {dec("5"), Decimal(), Decimal()}}};
    EXPECT_EQ(SaldosDiariosGuardados(c, 1), esperado);
    EXPECT_EQ(SaldosDiariosDasLinhas(c, 1), esperado);
    EXPECT_EQ(SaldosDiariosGuardados(c, 2).size(), 1u);
}

} // namespace
