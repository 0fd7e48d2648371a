// The number row of a document form (an order, an invoice, a title): the box
// that shows the number of the document on show and where another number is
// typed to open it, and beside it "Último", the working company's highest
// number; and the framed name shown after a code (the customer's, the plan's).
// Each form builds them into panels of its own declaration (PainelProprio).
#pragma once
#pragma GCC visibility push(default)

#include <QString>

#include <functional>

class CadastroBase;
class Connection;
class DBText;
class QLabel;
class QLineEdit;

// The number box `nome` (digits only) put into `painel`; it follows `atual`
// (the number of the record on show, 0 for none: the box is then empty) on
// every change of the form's record and of its state, and of the column
// `coluna` where one is named (a number set while the record is typed).
QLineEdit *CaixaNumero(CadastroBase &form, const QString &nome, const QString &painel, std::function<int()> atual,
                       const QString &coluna = {});

// The panel of the highest number, named `nome`, put into `painel` after the
// label "Último" (without it where the declaration labels the panel itself).
enum class RotuloUltimo { Com, Sem };
QLabel *PainelUltimo(CadastroBase &form, const QString &painel, const QString &nome = QStringLiteral("pnlUltimo"),
                     RotuloUltimo rotulo = RotuloUltimo::Com);

// The highest number answered by `sql` (a select of one value with
// :EMPRESA, bound to the working company), 0 when there is none.
long long UltimoDaEmpresa(Connection &c, const char *sql);
// shows `ultimo` in the panel with thousands marks ("1.234"), and returns it
long long MostrarUltimo(QLabel *painel, long long ultimo);

// The number typed into the box: 0 when it is empty or not a number.
int NumeroDigitado(const QLineEdit *caixa);

// The framed value of the column `campo` of the form's record ("lbl" + the
// column), at least `largura` wide (exactly, with `fixa`: a name never widens
// its row past the form), put into `painel`.
enum class LarguraNome { Minima, Fixa };
DBText *NomeNoPainel(CadastroBase &form, const QString &painel, const QString &campo, int largura = 240,
                     LarguraNome modo = LarguraNome::Minima);
#pragma GCC visibility pop
