// A control that is no button (a panel, a label) made to act when clicked.
#pragma once
#pragma GCC visibility push(default)

#include <functional>

class QWidget;

// runs `acao` when the user clicks the control with the left button
void AoClicar(QWidget *controle, std::function<void()> acao);
#pragma GCC visibility pop
