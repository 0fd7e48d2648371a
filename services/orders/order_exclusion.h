// The questions before a service order is excluded (kept in "E"), wherever
// the exclusion starts (the order form, the intake): an invoiced order is
// refused (it is returned first), a clerk who is not a supervisor asks for
// the release of this one exclusion (and stays signed in), and the user
// confirms. True: the exclusion goes on.
#pragma once
#pragma GCC visibility push(default)

#include <QString>

class QWidget;

bool ConfirmarExclusaoOS(QWidget *janela, const QString &situacao);
#pragma GCC visibility pop
