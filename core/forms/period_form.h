// The frame of a run over a period: two dates (dd/mm/yyyy), the buttons
// that run it and close the form, and a status bar whose first panel tells
// how the run goes. A form states its captions in a DefinicaoPeriodo, may
// put a text of its own between the dates and the buttons, and does its run
// in cmdOKClick.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

#include <QDate>
#include <QSize>

class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

struct DefinicaoPeriodo {
    QString classe; // objectName of the form
    QString titulo; // caption
    QString rotuloInicial = QStringLiteral("Data Inicial");
    QString rotuloFinal = QStringLiteral("Data Final");
    QString textoOK = QStringLiteral("OK");
    QString textoSair = QStringLiteral("Sair");
    // the dates open on the first and the last day of the current month (false: empty)
    bool mesAtual = true;
    QSize tamanho{420, 180};
};

class FormularioPeriodo : public Form
{
    Q_OBJECT
public:
    explicit FormularioPeriodo(const DefinicaoPeriodo &def, QWidget *parent = nullptr);

    QLineEdit *txtDataInicial;
    QLineEdit *txtDataFinal;
    QPushButton *cmdOK;
    QPushButton *cmdSair;
    QStatusBar *StatusBar1;
    QLabel *pnlStatus; // the status bar's first panel

    // the OK button: the form's run
    virtual void cmdOKClick() = 0;

protected:
    // a widget of the form's own between the dates and the buttons
    void ColocarAntesDosBotoes(QWidget *w);
};
#pragma GCC visibility pop
