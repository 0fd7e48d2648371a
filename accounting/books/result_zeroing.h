// The zeroing of the result accounts at the close of a period: the balance
// of every GRUPO 4 account of the working company at the end of the period
// (its opening balance included) goes to a closing account in one closing
// entry (TIPO "E") per account, through the journal writer; and the undo of
// such entries. Each run is one transaction: a failure leaves the period as
// it was.
#pragma once
#pragma GCC visibility push(default)

#include "book_data.h"

#include <QDate>
#include <QString>

#include <functional>

class Connection;

namespace Zeramento {

inline const QString TipoEncerramento = QStringLiteral("E");

// the result accounts with their sums, each entry rounded to 2 places first
std::vector<LivrosContabeis::SomaConta> SaldosResultado(Connection &c, int empresa, const QDate &inicio,
                                                        const QDate &final);

// Posts the closing entries dated `data` and answers how many. `c` is the
// main data module's connection, where the journal writer posts. The
// closing account itself is never zeroed against itself.
int ZerarContasResultado(Connection &c, int empresa, const QDate &inicio, const QDate &final, const QDate &data,
                         int contaEncerramento, const QString &historico,
                         const std::function<void(const QString &)> &status = {});

// the closing entries of the company dated within the period that touch the
// closing account: how many, and their removal (answers how many went)
int ContarEncerramentos(Connection &c, int empresa, const QDate &inicio, const QDate &final, int contaEncerramento);
int CancelarZeramento(Connection &c, int empresa, const QDate &inicio, const QDate &final, int contaEncerramento);

} // namespace Zeramento
#pragma GCC visibility pop
