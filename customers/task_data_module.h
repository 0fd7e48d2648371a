// TDMTarefa: the task row of the task manager, and the writes of a task
// that go by statement (cancel, reopen, the customer's visit columns).
// Every read and write of TAREFA is on the working company and the number.
#pragma once
#pragma GCC visibility push(default)

#include "task_rules.h"

#include "core/data/clientdataset.h"
#include "core/data/query.h"

#include "core/data/dberror.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

#include <functional>
#include <optional>

class Connection;

// the main data module's connection when none is given
Connection &ConexaoTarefas(Connection *conexao);
// the server's date and time of day: every workstation stamps the same clock
QDateTime AgoraServidor(Connection &c);
// Writes the pending rows of `dados` and then `junto` (what goes with them)
// in one transaction. Answers the refusal, if any: the transaction is then
// undone and the rows stay pending, to be written again or cancelled. The
// caller tells the user, once the transaction has ended.
std::optional<DbError> GravarPendentes(ClientDataSet &dados, Connection &c,
                                       const std::function<void(Connection &)> &junto = {});

class TDMTarefa
{
public:
    // on the main data module's connection when none is given
    explicit TDMTarefa(Connection *conexao = nullptr);
    TDMTarefa(const TDMTarefa &) = delete;
    TDMTarefa &operator=(const TDMTarefa &) = delete;

    Connection &conexao() const { return *conn_; }

    ::Query SQL_TAREFA;
    DataSetProvider DSP_TAREFA;
    // with the calculated NOME_SITUACAO and NOME_ZONA
    ClientDataSet TAREFA;

    // the task of this number of the working company; true when found
    bool Abrir(long long numero);

private:
    Connection *conn_;
};

namespace TarefaBanco {

// the number of a new task: the generator's next value, which no other
// workstation gets
long long ProximoNumero(Connection &c);
// the highest number of the company's tasks (0 with none)
long long MaiorNumero(Connection &c, int empresa);
// "D" (cancelled) and "N" (open again) of the task `lida` holds (read on
// the company `empresa`), in a transaction of its own. Refused with a
// DbError (RecordChanged), nothing written, when another workstation has
// changed the task since it was read: its situation, its workflow and
// process states, its dispatch, its approval or its last change's stamps no
// longer hold what `lida` read.
void Cancelar(Connection &c, int empresa, ClientDataSet &lida);
void Reabrir(Connection &c, int empresa, ClientDataSet &lida);
// the customer's last task and visit: the task, today, today + the
// customer's days limit, and its own salesperson for both visits
void AtualizarCadastroCliente(Connection &c, long long cliente, long long tarefa, const QDate &hoje);
// every user name, in order (the pick lists of the people of a task)
QStringList NomesUsuarios(Connection &c);
// the user's flags and rights row of the menu item (a user with no row
// has no right beyond what UsuarioSuper gives)
Tarefa::PerfilUsuario PerfilDoUsuario(Connection &c, int usuario, bool usuarioSuper, const QString &item);

} // namespace TarefaBanco
#pragma GCC visibility pop
