// The task board without its window: the follow-up message of a row by its
// process state and the days since its dispatch, and the statements of the
// board's filters (every value bound, every read on the working company).
#pragma once
#pragma GCC visibility push(default)

#include <QDate>
#include <QString>
#include <QVariantList>

#include <optional>

namespace QuadroTarefas {

// days from the dispatch date to today; none for a task whose dispatch has
// not been registered
std::optional<int> DiasDesdeDespacho(const QDate &hoje, const QDate &despacho);

// the process state, a blank, the days and the state's own suffix; without
// days (no dispatch yet) the state and the suffix's advice alone; empty for a
// state that is none of the three
QString Mensagem(const QString &processo, std::optional<int> dias);

// a statement of the board and the values of its parameters, in order
struct Consulta {
    QString sql;
    QVariantList valores;
};

// the columns every statement reads
const QString &Colunas();

// the period options of the person-and-period filter
enum class Periodo { Abertura, Previsao, Despacho, Finalizado };
// "TAREFAS PENDENTES " + the option's word
QString TituloPeriodo(Periodo periodo);

// open tasks, by name (the board's default)
Consulta Abertas(int empresa);
// open tasks of one person in the period, by the option's columns; "Todos"
// (trimmed) lists the open tasks opened in the period, whatever the option
Consulta PessoaPeriodo(int empresa, const QString &pessoa, Periodo periodo, const QDate &inicio, const QDate &fim);
// open tasks of a sector: the first 20 characters of the trimmed choice
Consulta Setor(int empresa, const QString &setor);
// open tasks in a workflow situation
Consulta Situacao(int empresa, const QString &situacao);
// open tasks of a dispatch type
Consulta Despacho(int empresa, const QString &despacho);
// approved tasks opened in the period
Consulta Aprovadas(int empresa, const QDate &inicio, const QDate &fim);
// every task of the code, whatever its state, newest first
Consulta DoCliente(int empresa, int codigo);
// open tasks whose name starts with the text ("%" and "_" taken literally)
Consulta PorNome(int empresa, const QString &inicioNome);

} // namespace QuadroTarefas
#pragma GCC visibility pop
