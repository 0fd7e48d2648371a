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
#pragma GCC visibility push(default)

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
// for the other transaction to end means. Answers the rows it changed: with
// the program's transaction settings the engine answers a row another
// station holds only after waiting for it, so the rows answered are the
// rows its WHERE finds once the other has ended. 0 means no such row (or a
// WHERE holding the state the caller read that another station changed
// since): each caller says what it means there, a refusal, "changed by
// another user" or nothing to do. (No row is asked again a few times:
// the engine has been seen to answer so while another station writes the
// row, the row still there.)
int ExecutarAguardando(Query &q, int tentativas = 50);
// the same for a statement that answers rows (an UPDATE ... RETURNING):
// empty when its WHERE found no row
void AbrirAguardando(Query &q, int tentativas = 50);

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
#pragma GCC visibility pop
