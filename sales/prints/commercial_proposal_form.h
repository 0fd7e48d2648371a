// "PROPOSTA COMERCIAL" (TfrmPropostaComercial): the customer, the person
// the letter goes to, the subject, the value, the modules offered, notes
// and validity, printed by "&Imprimir" or Enter in the subject.
#pragma once
#pragma GCC visibility push(default)

#include "commercial_proposal.h"
#include "letter_customer_form.h"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

class TfrmPropostaComercial : public FormCartaCliente
{
    Q_OBJECT
public:
    explicit TfrmPropostaComercial(QWidget *parent = nullptr);

    QLineEdit *txtAtt = nullptr;
    QLineEdit *txtAssunto = nullptr;
    QLineEdit *txtValor = nullptr;
    QCheckBox *modulos[QuantidadeModulosProposta] = {};
    QPlainTextEdit *memo = nullptr;
    QLineEdit *txtValidade = nullptr;
    QPushButton *cmdImprimir = nullptr;
    QPushButton *cmdSair = nullptr;

    TextReport PROPOSTA;
    // prints the proposal for the customer looked up (nothing without one)
    void EmitirProposta();

protected:
    bool FormKeyDown(QKeyEvent *e) override;
};
#pragma GCC visibility pop
