// "ENTREGA" (TfrmEntrega): the delivery sheet of the order, its recipient
// taken from the customer and changed by hand before printing.
#pragma once
#pragma GCC visibility push(default)

#include "delivery_sheet.h"

#include "core/ui/form.h"

class Connection;
class QLineEdit;
class QPushButton;

class TfrmEntrega : public Form
{
    Q_OBJECT
public:
    explicit TfrmEntrega(Connection *conexao = nullptr, QWidget *parent = nullptr);

    QLineEdit *dbEntrega_Nome, *dbEntrega_Endereco, *dbEntrega_Numero, *dbEntrega_Bairro, *dbEntrega_Cidade,
        *dbEntrega_UF, *dbEntrega_CEP, *dbEntrega_Fone;
    QPushButton *cmdImprimir, *cmdFechar;

    // the recipient fields from a customer
    void CarregarCliente(int cliente);
    // the sheet as the fields stand
    DadosEntrega Dados() const;
    void Imprimir();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    Connection *conexao_;
};

// "Orçamento" (TfrmImprimirVenda): the graphical print of an order typed or
// handed over in PedidoSelecionado
class TfrmImprimirVenda : public Form
{
    Q_OBJECT
public:
    explicit TfrmImprimirVenda(Connection *conexao = nullptr, QWidget *parent = nullptr);
    QLineEdit *txtPedido;
    QPushButton *cmdImprimir, *cmdFechar;
    void Imprimir();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    Connection *conexao_;
};

void RegistrarFormularioEntrega();
#pragma GCC visibility pop
