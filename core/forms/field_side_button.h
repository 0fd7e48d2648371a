#pragma once
#pragma GCC visibility push(default)

class QPushButton;
class QString;
class QWidget;

// A "..." button a form adds beside one of its declared fields (a
// calculator, the register of the code), on that field's row of the field
// layout under `raiz`, named `nome` and kept out of the tab order. Null when
// the field stands on no such row or something already stands beside it.
QPushButton *BotaoAoLadoDoCampo(QWidget *raiz, QWidget *campo, const QString &nome);
#pragma GCC visibility pop
