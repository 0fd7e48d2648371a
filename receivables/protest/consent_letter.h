// "Carta de Anuência" (TfrmCartaAnuencia): the letter with which the
// company tells the protest notary that the debtor of a bill has paid and
// that it consents to the cancellation of the protest. Stores nothing.
#pragma once
#pragma GCC visibility push(default)

#include "receivables/documents/receivable_documents.h"

#include "core/report/text_report.h"
#include "core/ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;

struct DadosCarta {
    PessoaDocumento cliente, empresa;
    QString duplicata, vencimento, valor; // as typed and shown
    QDate hoje;
};

// the letter on a 66 x 96 page at 10 cpi, written straight to the printer
// port, opened here with its preview at 121 %; the caller closes it
void ImprimirCartaAnuencia(TextReport &r, const DadosCarta &d);

class TfrmCartaAnuencia : public Form
{
    Q_OBJECT
public:
    explicit TfrmCartaAnuencia(QWidget *parent = nullptr);

    QLineEdit *txtCliente, *txtDuplicata, *txtVencimento, *txtValor;
    QLabel *lblRazao;
    QPushButton *cmdOK, *cmdSair;
    TextReport CARTA; // the letter of the last print

    // Enter in "Cliente"
    bool ProcurarCliente();
    // "&OK"
    void ImprimirCarta();

protected:
    bool FormKeyDown(QKeyEvent *e) override;

private:
    PessoaDocumento cliente_;
};
#pragma GCC visibility pop
