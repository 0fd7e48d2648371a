// "Rastreamento" (TfrmPedidoRastreamento): one button per stage of the
// order's way to the customer, each presetting the e-mail dialog with the
// stage's subject and text (and the order's page where the stage has one).
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

class Connection;
class QPushButton;

class TfrmPedidoRastreamento : public Form
{
    Q_OBJECT
public:
    explicit TfrmPedidoRastreamento(Connection *conexao = nullptr, QWidget *parent = nullptr);
    QPushButton *cmdRecebido, *cmdSeparado, *cmdNotaFiscal, *cmdCarregado, *cmdEntrega, *cmdFinalizar;

private:
    Connection *conexao_;
};

// the order's e-mail (kind 13 of the order form): the page written and
// attached, the dialog opened on it
void EnviarEmailPedido(Connection &c, int pedido);

void RegistrarFormulariosEmailPedido();
#pragma GCC visibility pop
