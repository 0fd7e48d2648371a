// "Confirmação de Sequencia": before an order's invoice takes its fiscal
// number, the user confirms the company's next fiscal number. The number
// typed is not stored: the invoicing takes the number itself afterwards
// (GerarSequenciaNF).
//
// The confirmation is refused with "Sequência inválida !" when the number
// the invoicing would take (the NF row's NUMERO, read again at the moment
// of the confirmation) is not above the highest fiscal number the company
// has already issued, outbound NF-e (model 36) and own-issued inbound
// invoices alike, which share the sequence: an invoice would otherwise get
// a number already used. When the last own-issued inbound invoice is the
// newest number, that invoice is noted in NumeroNFEntrada.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

class QLineEdit;
class QPushButton;

class TfrmConfirmaNota : public Form
{
    Q_OBJECT
public:
    explicit TfrmConfirmaNota(QWidget *parent = nullptr);

    QLineEdit *txtProxima;
    QPushButton *cmdOK;
    QPushButton *cmdSair;

    // true when the user confirmed
    bool SequenciaConfirmada = false;

    // "&OK" or Enter in the field
    void Confirmar();
    // "&Sair"
    void Sair();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
};

// Shows the confirmation (through the form launcher) and answers whether
// the user confirmed; false when the dialog is not available.
bool ConfirmarSequenciaNF(QWidget *parent = nullptr);
#pragma GCC visibility pop
