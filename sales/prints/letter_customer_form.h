// The base of the two letters the company sends its customers (the
// commercial proposal and the maintenance contract): the customer code
// field with its search (F1) and look-up (Enter), the customer found, and
// the keys of both forms (Enter and Down next control, Up previous, Esc
// closes). A letter prints only for the customer this form looked up: a
// code not found forgets the last one, and "0" from the search is nothing
// picked.
#pragma once
#pragma GCC visibility push(default)

#include "order_print_rows.h"

#include "core/report/text_report.h"
#include "core/ui/form.h"

class QLineEdit;
class QGridLayout;

class FormCartaCliente : public Form
{
    Q_OBJECT
public:
    QLineEdit *txtCliente = nullptr;

    // the customer looked up here (cliente 0: none)
    const ClienteImpressao &clienteEncontrado() const { return cliente_; }
    // true with a customer found; otherwise tells the user and puts the
    // focus on the code
    bool temCliente();

protected:
    FormCartaCliente(const char *nome, const QString &titulo, const QString &avisoNaoEncontrado, QWidget *parent);
    bool FormKeyDown(QKeyEvent *e) override;
    // a customer was found: the form takes its values
    virtual void clienteLido() {}
    QGridLayout *grade = nullptr;
    QWidget *quadro = nullptr;

private:
    void consultarCliente();
    QString avisoNaoEncontrado_;
    ClienteImpressao cliente_;
};

// the working company's values the letters print: its EMPRESA row and city
EmpresaImpressao EmpresaDasCartas();

// TfrmPropostaComercial and TfrmContratoSoftware in the form catalogue
void RegistrarFormulariosCartas();
#pragma GCC visibility pop
