#include "conflict_retry.h"
#include "firebird_api.h"

#include "connection.h"
#include "query.h"

#include <ibase.h>

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <functional>

namespace
{
std::atomic<long long> g_repetidas{0};
}

bool ConflitoRepetivel(const DbError &e)
{
    if (e.kind() != DbError::Kind::LockConflict)
        return false;
    const QList<long> &codigos = e.gdsCodes();
    // "lock conflict": the wait ran out (or the transaction does not wait)
    // while the other workstation still holds the row
    if (codigos.contains(isc_lock_timeout) || codigos.contains(isc_lock_conflict))
        return false;
    // the other transaction ended (update conflict) or the two waited on
    // each other (deadlock)
    return codigos.contains(isc_update_conflict) || codigos.contains(isc_deadlock);
}

DbError RegistroAlteradoPorOutroUsuario()
{
    return DbError(QStringLiteral("O registro foi alterado ou excluído por outro usuário depois de lido; "
                                  "nada foi gravado sobre ele. Consulte-o novamente."),
                   DbError::Kind::RecordChanged);
}

long long TentativasRepetidas() { return g_repetidas.load(); }

namespace repeticao_detalhe
{

bool dentroDeTransacao(Connection &c) { return c.InTransaction(); }

void contar() { ++g_repetidas; }

void pausar(int tentativa, const Repeticao &r)
{
    const qint64 teto = std::min<qint64>(r.pausaMaxima.count(), qint64(1) << std::min(tentativa, 10));
    if (teto <= 0)
        return;
    QThread::msleep(quint64(QRandomGenerator::global()->bounded(teto + 1)));
}

} // namespace repeticao_detalhe

namespace repeticao_detalhe
{

bool esperouOTempoTodo(Connection &c, const QElapsedTimer &relogio)
{
    // the engine looks at a lock's wait once a second: a wait of N seconds
    // ends between N - 1 and N seconds (with N = 1, at any moment)
    const int segundos = c.params().lockTimeout;
    const bool esperou = segundos > 0 && relogio.elapsed() >= qint64(segundos - 1) * 1000 - 100;
    // a row held on purpose, not a meeting with another station on it:
    // a step that fails after it rolls back to its savepoint as before
    if (esperou)
        fbapi::DescontarConflito();
    return esperou;
}

DbError esperaEsgotada(const DbError &e)
{
    QList<long> codigos = e.gdsCodes();
    codigos.append(isc_lock_timeout);
    return DbError(e.message(), e.kind(), e.gdsCode(), e.sqlCode(), codigos);
}

} // namespace repeticao_detalhe

namespace
{
// While another station is writing the row, the engine (3.0) has been seen
// to answer a statement on it as if the row were not there: it touches no
// row, or fails with "no current record for fetch operation", the row still
// in place (two to four stations taking fiscal numbers from one row lose
// about one take in 50,000). Neither answer wrote anything, so it is run
// again a few times; a row that is really missing, or a WHERE that really
// no longer holds, keeps answering no row and that answer stands.
constexpr int kNadaNovamente = 3;

bool semLinhaAtual(const DbError &e) { return e.gdsCodes().contains(isc_no_cur_rec); }

// `executar` runs the statement and answers the rows it touched or found
int aguardando(Query &q, int tentativas, const std::function<int()> &executar)
{
    int nada = 0;
    for (int tentativa = 1;; ++tentativa) {
        QElapsedTimer relogio;
        relogio.start();
        try {
            const int linhas = executar();
            if (linhas > 0 || ++nada > kNadaNovamente)
                return linhas;
            continue; // asked again at once, not a meeting with the other station
        } catch (const DbError &e) {
            if (semLinhaAtual(e) && ++nada <= kNadaNovamente)
                continue;
            if (!ConflitoRepetivel(e) || tentativa >= tentativas)
                throw;
            // the engine words a wait that ran out as it words the other's
            // end: a wait as long as the lock timeout is the other holding on
            if (q.connection() && repeticao_detalhe::esperouOTempoTodo(*q.connection(), relogio))
                throw repeticao_detalhe::esperaEsgotada(e);
            // woken by the other's end: run again at once; after the third
            // meeting a few random milliseconds, so that a busy station that
            // takes the row again at once does not win every time
        }
        repeticao_detalhe::contar();
        if (tentativa >= 3)
            repeticao_detalhe::pausar(tentativa - 2, Repeticao{0, std::chrono::milliseconds(8)});
    }
}
} // namespace

int ExecutarAguardando(Query &q, int tentativas)
{
    return aguardando(q, tentativas, [&] { return q.ExecSQL(); });
}

void AbrirAguardando(Query &q, int tentativas)
{
    aguardando(q, tentativas, [&] {
        q.Open();
        return q.RecordCount();
    });
}
