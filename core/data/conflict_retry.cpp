#include "conflict_retry.h"
#include "firebird_api.h"

#include "connection.h"
#include "query.h"

#include <ibase.h>

#include <QElapsedTimer>
#include <QHash>
#include <QRandomGenerator>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <stdexcept>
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
// the answer when a row that is there was missed time after time
DbError linhaSempreAlterada()
{
    return DbError(QStringLiteral("O registro está sendo alterado por outra estação: tente novamente."),
                   DbError::Kind::LockConflict);
}

// runs `executar` (true: it reached its row) again while it did not and
// the row is there
template <typename Executar>
void enquantoALinhaExistir(const std::function<bool()> &linhaExiste, int tentativas, Executar executar)
{
    for (int tentativa = 1;; ++tentativa) {
        if (executar() || !linhaExiste())
            return;
        if (tentativa >= tentativas)
            throw linhaSempreAlterada();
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

namespace
{
struct PalavraSql {
    int inicio, fim;
};

// the words of `sql` outside parentheses, literals, quoted names and
// comments, and outside parameter names, in their order
std::vector<PalavraSql> palavrasDeTopo(const QString &sql)
{
    const QString codigo = Query::codeOnly(sql);
    std::vector<PalavraSql> r;
    const auto deNome = [&](int j) {
        return j < codigo.size() && (codigo[j].isLetterOrNumber() || codigo[j] == u'_' || codigo[j] == u'$');
    };
    int nivel = 0;
    for (int i = 0; i < codigo.size();) {
        const QChar ch = codigo[i];
        if (ch == u'(' || ch == u')') {
            nivel += ch == u'(' ? 1 : -1;
            ++i;
        } else if (ch == u':' || ch.isLetter() || ch == u'_') {
            int j = i + 1;
            while (deNome(j))
                ++j;
            if (nivel == 0 && ch != u':')
                r.push_back({i, j});
            i = j;
        } else {
            ++i;
        }
    }
    return r;
}
} // namespace

namespace
{
// SELECT `colunas` FROM the write's table WHERE its WHERE (empty when `sql`
// is no UPDATE or DELETE with a WHERE)
QString consultaDaEscrita(const QString &sql, const char *colunas);
// the read `consulta` with the values of `q`'s parameters of the same names
Query *comValoresDe(Query &leitura, Query &q)
{
    for (int i = 0; i < leitura.ParamCount(); ++i)
        if (const Param *p = q.FindParam(leitura.Params(i).name))
            leitura.setParam(i, p->value);
    return &leitura;
}
int contarDaEscrita(Query &q, const QString &consulta)
{
    Query conta(q.connection());
    conta.setSQL(consulta);
    comValoresDe(conta, q)->Open();
    return int(dbvalue::toInt(conta.value(QStringLiteral("N"))));
}
QString consultaObrigatoria(Query &q, const char *colunas)
{
    // a statement run row after row (a settlement, a stock move) is read once
    thread_local QHash<QString, QString> feitas;
    const QString chave = QLatin1String(colunas) + QLatin1Char('\n') + q.SQL();
    auto feita = feitas.constFind(chave);
    if (feita == feitas.cend())
        feita = feitas.insert(chave, consultaDaEscrita(q.SQL(), colunas));
    const QString &consulta = *feita;
    if (consulta.isEmpty() || !q.connection())
        throw std::logic_error("an UPDATE or DELETE with a WHERE, on a connection");
    return consulta;
}
} // namespace

QString ConsultaDaLinhaDaEscrita(const QString &sql) { return consultaDaEscrita(sql, "FIRST 1 1"); }

int ExecutarAguardandoTodas(Query &q, int tentativas)
{
    const QString contar = consultaObrigatoria(q, "COUNT(*) AS N");
    int esperadas = contarDaEscrita(q, contar), somadas = 0;
    for (int tentativa = 1;; ++tentativa) {
        const int n = ExecutarAguardando(q);
        somadas += n;
        if (n >= esperadas)
            return n;
        const int restantes = contarDaEscrita(q, contar);
        if (restantes == 0)
            return somadas;
        if (tentativa >= tentativas)
            throw linhaSempreAlterada();
        repeticao_detalhe::contar();
        esperadas = restantes;
    }
}

namespace
{
QString consultaDaEscrita(const QString &sql, const char *colunas)
{
    const std::vector<PalavraSql> w = palavrasDeTopo(sql);
    const auto eh = [&](size_t k, const char *palavra) {
        return k < w.size() &&
               QStringView(sql).mid(w[k].inicio, w[k].fim - w[k].inicio).compare(QLatin1String(palavra),
                                                                                  Qt::CaseInsensitive) == 0;
    };
    const auto primeira = [&](size_t de, std::initializer_list<const char *> palavras) {
        for (size_t k = de; k < w.size(); ++k)
            for (const char *p : palavras)
                if (eh(k, p))
                    return k;
        return w.size();
    };
    size_t inicio = 0, fimTabela = 0;
    if (eh(0, "UPDATE")) {
        inicio = 0;
        fimTabela = primeira(1, {"SET"});
    } else if (eh(0, "DELETE") && eh(1, "FROM")) {
        inicio = 1;
        fimTabela = primeira(2, {"WHERE"});
    } else {
        return {};
    }
    const size_t onde = primeira(fimTabela, {"WHERE"});
    if (fimTabela >= w.size() || onde >= w.size())
        return {};
    const size_t fim = primeira(onde + 1, {"RETURNING", "PLAN", "ORDER", "ROWS"});
    const int fimOnde = fim < w.size() ? w[fim].inicio : int(sql.size());
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3")
        .arg(QLatin1String(colunas), sql.mid(w[inicio].fim, w[fimTabela].inicio - w[inicio].fim).trimmed(),
             sql.mid(w[onde].fim, fimOnde - w[onde].fim).trimmed());
}
} // namespace

namespace
{
// whether a row that the UPDATE or DELETE `q` would change is there, read
// with q's values
std::function<bool()> linhaDaEscritaExiste(Query &q)
{
    return [&q, consulta = consultaObrigatoria(q, "FIRST 1 1")] {
        Query existe(q.connection());
        existe.setSQL(consulta);
        comValoresDe(existe, q)->Open();
        return !existe.IsEmpty();
    };
}
} // namespace

int ExecutarAguardandoLinha(Query &q, int tentativas)
{
    return ExecutarAguardandoLinha(q, linhaDaEscritaExiste(q), tentativas);
}

bool AbrirAguardandoLinha(Query &q, int tentativas) { return AbrirAguardandoLinha(q, linhaDaEscritaExiste(q), tentativas); }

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
