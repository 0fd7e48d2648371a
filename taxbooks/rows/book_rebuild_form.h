// "Gerar Escrita Fiscal": the book rows of the working company's outbound
// invoices of the working period (DataInicial to DataFinal) removed and
// written again from their lines by the one builder of the invoices, in one
// transaction, behind a progress window that counts them and can stop the
// run (a stopped or failed run leaves every row as it was). The status bar
// names the invoice being written.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

class QLabel;
class QStatusBar;

class TfrmGerarEscritaFiscal : public Form
{
    Q_OBJECT
public:
    explicit TfrmGerarEscritaFiscal(QWidget *parent = nullptr);

    QPushButton *Button1;
    QStatusBar *sb;
    QLabel *sbPainel; // the status bar's one panel

    void Button1Click();
};

void RegistrarGerarEscritaFiscal();
#pragma GCC visibility pop
