// The pieces of the small number dialogs (the next fiscal number, its
// confirmation, the invoice look-up): a labelled edit on a row of its own
// and the status bar with one panel.
#pragma once
#pragma GCC visibility push(default)

#include <QString>

class QLabel;
class QLineEdit;
class QStatusBar;
class QVBoxLayout;
class QWidget;

// an edit named `nome` beside its label, `largura` pixels wide, taking at
// most `digitos` characters; with `soDigitos` it takes digits only
QLineEdit *CampoNumerico(QWidget *dono, QVBoxLayout *raiz, const QString &rotulo, const QString &nome, int largura,
                         int digitos, bool soDigitos = true);

// the status bar "SB" at the foot of the dialog and its panel "SB_Panel0"
QLabel *BarraStatusSimples(QWidget *dono, QVBoxLayout *raiz, QStatusBar **barra);
#pragma GCC visibility pop
