// "Apuração" (TfrmProcessarImposto): the tax assessment of the working
// company (ApurarImpostos) over the dates typed, the working period at
// first; the month is the final date's. "&OK" is enabled by Enter in the
// final date; the run's lines go to the log, the entries of an operation it
// does not know are told after it, and the form closes when it is done.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

class QLineEdit;
class QPlainTextEdit;

class TfrmProcessarImposto : public Form
{
    Q_OBJECT
public:
    explicit TfrmProcessarImposto(QWidget *parent = nullptr);

    QLineEdit *txtDTInicial;
    QLineEdit *txtDTFinal;
    QPlainTextEdit *mLog;
    QPushButton *cmdOK;
    QPushButton *cmdSair;

    void cmdOKClick();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
};

void RegistrarProcessarImposto();
#pragma GCC visibility pop
