// TFECHAMENTO_PRAZO ("SISTEMA DE FATURAMENTO"): the small dialog the depot
// checkout shows when it opens an order. The clerk picks the customer, the
// payment plan, the salesperson and the species; each successful look-up
// opens the shared dataset of its kind on the code, and the picks are what
// the checkout writes and prints at closing. It writes nothing.
#pragma once
#pragma GCC visibility push(default)

#include "checkout_data.h"

#include "core/ui/form.h"

class QLabel;
class QLineEdit;

class TFECHAMENTO_PRAZO : public Form
{
    Q_OBJECT
public:
    explicit TFECHAMENTO_PRAZO(QWidget *parent = nullptr);

    QLineEdit *txtCliente, *txtFormaPagamento, *txtVendedor, *txtEspecie;
    QLabel *lblCliente, *lblFormaPagamento, *lblVendedor, *lblEspecie;

    // the last successful look-up of each kind (0: none)
    const SelecoesCheckout &Selecoes() const { return selecoes_; }

    // The statement of the customer looked up (working company) in the
    // preview; the purchase is marked blocked when its total exceeds the
    // limit. No control of the dialog reaches it, and the checkout does
    // not read the mark.
    void VerificarCliente();
    bool CompraBloqueada() const { return bloqueada_; }

protected:
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void consultarCliente();
    void consultarFormaPagamento();
    void consultarVendedor(bool avisar);
    void consultarEspecie();
    void pesquisar(QLineEdit *campo, const char *classe);

    SelecoesCheckout selecoes_;
    bool bloqueada_ = false;
};
#pragma GCC visibility pop
