// "Transação Entrada e Saida" (TfrmParametro_Transacao): the customers and
// suppliers take the defaults of their latest documents (latest_defaults.h),
// behind the batch progress window; the panels name the partner being
// written, the result line tells how far the run went.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

class QLabel;
class QPushButton;

class TfrmParametro_Transacao : public Form
{
    Q_OBJECT
public:
    explicit TfrmParametro_Transacao(QWidget *parent = nullptr);

    QLabel *pnlCliente;
    QLabel *pnlFornecedor;
    QLabel *lblResultado;
    QPushButton *cmdProcessar;
    QPushButton *cmdSair;

    void cmdProcessarClick();
};
#pragma GCC visibility pop
