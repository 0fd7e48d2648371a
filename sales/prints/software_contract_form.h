// "Emissão Contrato" (TfrmContratoSoftware): the customer, the monthly fee
// and its due day (both taken from the customer found), the contract and
// its closing term.
#pragma once
#pragma GCC visibility push(default)

#include "letter_customer_form.h"
#include "software_contract.h"

class QPushButton;

class TfrmContratoSoftware : public FormCartaCliente
{
    Q_OBJECT
public:
    explicit TfrmContratoSoftware(QWidget *parent = nullptr);

    QLineEdit *txtValor = nullptr;
    QLineEdit *txtDiaVencimento = nullptr;
    QPushButton *cmdContrato = nullptr;
    QPushButton *cmdEncerramento = nullptr;

    TextReport CONTRATO;
    // print for the customer looked up (nothing without one)
    void EmitirContrato();
    void TermoEncerramento();

protected:
    void clienteLido() override;

private:
    bool dados(DadosContrato &d);
};
#pragma GCC visibility pop
