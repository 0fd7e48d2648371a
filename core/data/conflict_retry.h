// What a user action does when it meets another workstation's transaction
// on a row it writes. Transactions are read committed and wait for a row
// another transaction holds; when that one commits, the waiting statement
// fails with an update conflict (or, when two transactions wait on each
// other, one of them with a deadlock). Neither means the action is wrong:
// run again it sees the committed row and goes through. So every action
// that writes shared rows (stock moves, approvals, settlements, numberings)
// takes its rows in one fixed order and runs through RepetirEmConflito:
// the whole action again, a bounded number of times, before the user is
// told. A lock that is still held when the configured lock timeout runs
// out is not repeated: the other workstation is holding it on purpose
// (an open edit), and the user is told at once. (The engine words a wait
// that ran out as it words the other's end; an attempt that waited as long
// as the lock timeout is taken for the former.)
#pragma once

#include "dberror.h"

#include <chrono>
#include <functional>
#include <type_traits>
#include <utility>

class Connection;
class Query;

// The refusal of a save over a row that another workstation changed or
// deleted since it was read: nothing was written over it.
DbError RegistroAlteradoPorOutroUsuario();

// An update conflict (the other transaction ended while this one waited)
// or a deadlock: a new attempt may get through. A lock conflict (the wait
// ran out while the other still holds the row), or any other error, is not.
bool ConflitoRepetivel(const DbError &e);

struct Repeticao {
    int tentativas = 12; // attempts of the whole action, the first included
    std::chrono::milliseconds pausaMaxima{25}; // longest pause before an attempt (random up to it)
};

#include <QElapsedTimer>

namespace repeticao_detalhe {
bool dentroDeTransacao(Connection &c);
// whether an attempt timed by `relogio` waited as long as the connection's
// lock timeout: the engine reports a wait that ran out as an update
// conflict, like the end of the other transaction
bool esperouOTempoTodo(Connection &c, const QElapsedTimer &relogio);
// the error of a wait that ran out, marked so that it is not repeated
DbError esperaEsgotada(const DbError &e);
// a random pause growing with the attempt, so two workstations that met once
// do not meet again in step
void pausar(int tentativa, const Repeticao &r);
// counts the attempts repeated since the start of the program (for the tests
// and the benchmarks that check them)
void contar();
} // namespace repeticao_detalhe

// the attempts repeated since the start of the program
long long TentativasRepetidas();

// Runs `acao` (one user action, that opens and commits its own transaction
// on `conexao`, for instance with a TransactionScope) and, when it fails
// with a repeatable conflict, runs it again whole, at most r.tentativas
// times; the last error passes on. Inside a transaction the caller already
// holds the action runs once and its error passes on: the owner of that
// transaction is the one to repeat.
template <typename Acao>
auto RepetirEmConflito(Connection &conexao, Acao &&acao, const Repeticao &r = {}) -> std::invoke_result_t<Acao &>
{
    if (repeticao_detalhe::dentroDeTransacao(conexao))
        return acao();
    for (int tentativa = 1;; ++tentativa) {
        QElapsedTimer relogio;
        relogio.start();
        try {
            return acao();
        } catch (const DbError &e) {
            if (!ConflitoRepetivel(e) || tentativa >= r.tentativas || repeticao_detalhe::dentroDeTransacao(conexao))
                throw;
            if (repeticao_detalhe::esperouOTempoTodo(conexao, relogio))
                throw repeticao_detalhe::esperaEsgotada(e);
        }
        repeticao_detalhe::contar();
        repeticao_detalhe::pausar(tentativa, r);
    }
}

// Runs a statement of the fixed lock order that reads nothing the
// transaction relies on (a relative stock move, the lock of the next row in
// the order) and, when it fails on a repeatable conflict, runs it again in
// place, at most `tentativas` times: the statement is undone on its own
// when it fails, and under read committed running it again is what waiting
// for the other transaction to end means. Answers the rows it changed.
int ExecutarAguardando(Query &q, int tentativas = 50);
// the same for a statement that answers rows (an UPDATE ... RETURNING)
void AbrirAguardando(Query &q, int tentativas = 50);
// An UPDATE of rows found by their key that must be there (a relative
// stock move, the lock of a row of the lock order): answers the rows it
// changed. With two stations writing the same rows, the engine has been
// seen to answer no row for a row another transaction was changing at that
// moment, and to leave it unchanged (a read may miss such a row too): that
// answer is never taken as "no such row". When it changed none and
// `linhaExiste` says the row is there it runs again, and after `tentativas`
// such answers a DbError says so. 0 only for a row that is not there.
int ExecutarAguardandoLinha(Query &q, const std::function<bool()> &linhaExiste, int tentativas = 20);
// The same for `q`, an UPDATE or DELETE (its values bound) of rows found by
// their key: whether such a row is there is read from the statement's own
// table and WHERE with its values, so a WHERE that also holds the state the
// caller read (a row changed since) answers 0 at once.
int ExecutarAguardandoLinha(Query &q, int tentativas = 20);
// An UPDATE or DELETE of every row its WHERE finds (`q`, its values bound):
// the lock of an order's instalments, the marks of a bordereau's items, the
// lines of a document deleted with it. Such a statement may miss a row like
// the one above; it runs again while it changed fewer rows than its WHERE
// counted and rows still answer it (what it moved out of its WHERE or
// deleted answers no more; a lock's rows do, and are taken again at once).
// Answers the rows changed by its last run, or all of its runs when they
// moved their rows out of the WHERE. The statement must give the same result
// run twice (a lock, a mark, a delete; not a relative amount).
int ExecutarAguardandoTodas(Query &q, int tentativas = 20);
// The select of whether a row that the UPDATE or DELETE `sql` would change
// is there: SELECT FIRST 1 1 FROM its table WHERE its WHERE (with the same
// named values). Empty for any other text, or one without a WHERE.
QString ConsultaDaLinhaDaEscrita(const QString &sql);
// Opens `q`, the read of a row that should be there and that other
// stations change (a numbering row): such a row may come back missing like
// the rows above, so an empty answer is read again, `tentativas` times in
// all, before it is believed.
void AbrirLinhaCompartilhada(Query &q, int tentativas = 5);

// Opens `q`: a document's own rows joined by a LEFT JOIN to rows other
// stations change at the same time (an order's items with their products),
// answering the joined row's key as the column `achado`. Such a joined row
// may be missed, like the row of an update above: while a row comes back
// with `achado` null and `ligadaExiste(linha)` says its joined row is there,
// `q` is opened again (after `tentativas`, a DbError says so). A row whose
// joined row is not there keeps `achado` null for the caller to leave out.
void AbrirComLigadas(Query &q, const QString &achado, const std::function<bool(int linha)> &ligadaExiste,
                     int tentativas = 20);
// An UPDATE ... RETURNING of one row found by its key (a counter: the next
// fiscal number, the next cheque): answers whether it came back with the
// row. With two stations updating the row at once, the update has been seen
// to come back without it although the row is there (and unchanged): that
// answer is never taken as "no such row" — when `linhaExiste` says the row
// is there the update runs again, and after `tentativas` such answers a
// DbError says so. False only for a row that is not there.
bool AbrirAguardandoLinha(Query &q, const std::function<bool()> &linhaExiste, int tentativas = 20);
// the same, whether the row is there read from the update's own table and
// WHERE with its values (as ExecutarAguardandoLinha(q) reads it)
bool AbrirAguardandoLinha(Query &q, int tentativas = 20);

// Draws a code and inserts with it (`inserir(tentativa)`, inside the
// caller's transaction) and, when the insert meets the table's unique key
// because another workstation wrote that code meanwhile, draws again: at
// most `tentativas` times, then the error passes on. The failed statement
// is undone on its own; the transaction goes on.
template <typename Inserir>
auto RepetirComNovoCodigo(Inserir &&inserir, int tentativas = 5) -> std::invoke_result_t<Inserir &, int>
{
    for (int tentativa = 1;; ++tentativa) {
        try {
            return inserir(tentativa);
        } catch (const DbError &e) {
            if (e.kind() != DbError::Kind::UniqueKey || tentativa >= tentativas)
                throw;
        }
    }
}
