// "Média" (TfrmCalcularMediaCliente): recomputes how often each customer
// that bought in a period buys (purchase_interval.h), behind the batch
// progress window; the status bar's first panel tells the result.
#pragma once

#include "core/ui/form.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;

class TfrmCalcularMediaCliente : public Form
{
    Q_OBJECT
public:
    explicit TfrmCalcularMediaCliente(QWidget *parent = nullptr);

    QLineEdit *txtDataInicial;
    QLineEdit *txtDataFinal;
    QPushButton *cmdOK;
    QPushButton *cmdSair;
    QPlainTextEdit *mmoRegra;
    QStatusBar *StatusBar1;
    QLabel *pnlStatus; // the status bar's first panel

    // "&OK": a date that is not one raises the conversion error before
    // anything is written
    void cmdOKClick();
};
