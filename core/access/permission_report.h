// The printed list of the menu items a user may open, with the add, alter
// and delete rights of each (text-mode report).
#pragma once
#pragma GCC visibility push(default)

class TextReport;

// Writes the list of user `usuario` into `relatorio` (opened and closed
// here; closing previews it when the report's preview is on) and answers the
// number of items listed.
int ImprimirPermissoes(int usuario, TextReport &relatorio);
#pragma GCC visibility pop
