// Parts of a chart-of-accounts code: digit groups separated by "."
// (1.1.01.001).
#pragma once
#pragma GCC visibility push(default)

#include <QString>

// 1 + the number of "." in the code: 1.1.01.001 is level 4.
int NivelConta(const QString &conta);
// The code up to, not including, its last ".": 1.1.01.001 -> 1.1.01; empty
// when the code holds no ".".
QString ContaSuperior(const QString &conta);
#pragma GCC visibility pop
