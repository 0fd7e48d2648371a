// "Média" (TfrmCalcularMediaCliente): recomputes how often each customer
// that bought in a period buys (purchase_interval.h), behind the batch
// progress window; the status bar's first panel tells the result.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/period_form.h"

class QPlainTextEdit;

class TfrmCalcularMediaCliente : public FormularioPeriodo
{
    Q_OBJECT
public:
    explicit TfrmCalcularMediaCliente(QWidget *parent = nullptr);

    QPlainTextEdit *mmoRegra;

    // "&OK": a date that is not one raises the conversion error before
    // anything is written
    void cmdOKClick() override;
};
#pragma GCC visibility pop
