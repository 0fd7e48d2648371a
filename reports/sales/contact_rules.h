// The rules of the customer contact sheet without widgets: the financial
// restriction (instalments more than seven days overdue), the task's state
// text and the history broken into the lines the sheet prints.
#pragma once
#pragma GCC visibility push(default)

#include <QDate>
#include <QString>
#include <QStringList>

namespace contato {

// the grace the financial check allows
inline constexpr int kCarenciaDias = 7;
// an open amount up to this is taken as settled
inline const char *const kAbertoMinimo = "0.01";

// the latest due date that makes an unpaid instalment a restriction
inline QDate LimiteVencimento(const QDate &hoje) { return hoje.addDays(-kCarenciaDias - 1); }

// "ABERTO", "APROVADO", "CANCELADA" for N, S, C; "" otherwise
QString TextoSituacaoTarefa(const QString &situacao);

// the history trimmed of blanks and control characters at both ends, each
// of its lines broken at word boundaries to `largura` characters (a word
// longer than that is cut)
QStringList QuebrarHistorico(const QString &texto, int largura);

} // namespace contato
#pragma GCC visibility pop
