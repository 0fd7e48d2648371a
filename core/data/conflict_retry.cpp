#include "conflict_retry.h"

#include "connection.h"
#include "query.h"

#include <ibase.h>

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <vector>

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
    return segundos > 0 && relogio.elapsed() >= qint64(segundos - 1) * 1000 - 100;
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
template <typename Executar>
auto aguardando(Query &q, int tentativas, Executar executar)
{
    for (int tentativa = 1;; ++tentativa) {
        QElapsedTimer relogio;
        relogio.start();
        try {
            return executar();
        } catch (const DbError &e) {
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
    aguardando(q, tentativas, [&] { q.Open(); });
}

namespace
{
// runs `executar` (true: it reached its row) again while it did not and
// the row is there
template <typename Executar>
void enquantoALinhaExistir(const std::function<bool()> &linhaExiste, int tentativas, Executar executar)
{
    for (int tentativa = 1;; ++tentativa) {
        if (executar() || !linhaExiste())
            return;
        if (tentativa >= tentativas)
            throw DbError(QStringLiteral("O registro está sendo alterado por outra estação: tente novamente."),
                          DbError::Kind::LockConflict);
        repeticao_detalhe::contar();
        if (tentativa >= 3)
            repeticao_detalhe::pausar(tentativa - 2, Repeticao{0, std::chrono::milliseconds(8)});
    }
}
} // namespace

bool AbrirAguardandoLinha(Query &q, const std::function<bool()> &linhaExiste, int tentativas)
{
    bool achou = false;
    enquantoALinhaExistir(linhaExiste, tentativas, [&] {
        AbrirAguardando(q);
        achou = !q.IsEmpty();
        if (!achou)
            q.Close();
        return achou;
    });
    return achou;
}

int ExecutarAguardandoLinha(Query &q, const std::function<bool()> &linhaExiste, int tentativas)
{
    int alteradas = 0;
    enquantoALinhaExistir(linhaExiste, tentativas, [&] {
        alteradas = ExecutarAguardando(q);
        return alteradas > 0;
    });
    return alteradas;
}

void AbrirComLigadas(Query &q, const QString &achado, const std::function<bool(int linha)> &ligadaExiste,
                     int tentativas)
{
    std::vector<int> semLigada;
    enquantoALinhaExistir(
        [&] { return std::any_of(semLigada.begin(), semLigada.end(), ligadaExiste); }, tentativas,
        [&] {
            q.Open();
            semLigada.clear();
            for (int r = 0; r < q.RecordCount(); ++r)
                if (dbvalue::isNull(q.value(achado, r)))
                    semLigada.push_back(r);
            return semLigada.empty();
        });
}

void AbrirLinhaCompartilhada(Query &q, int tentativas)
{
    for (int tentativa = 1;; ++tentativa) {
        q.Open();
        if (!q.IsEmpty() || tentativa >= tentativas)
            return;
        repeticao_detalhe::contar();
    }
}
