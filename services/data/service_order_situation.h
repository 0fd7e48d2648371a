// The situation of a service order written on its own (a release into "L",
// an exclusion into "E"), with the audit stamp of the signed-in user and
// terminal, inside the caller's transaction, once the caller has locked the
// row and read its situation under the lock.
#pragma once
#pragma GCC visibility push(default)

#include <QString>

class Connection;

void GravarSituacaoOS(Connection &c, int empresa, int numero, const QString &situacao);
#pragma GCC visibility pop
