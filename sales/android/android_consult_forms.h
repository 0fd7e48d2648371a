// TfrmConsultaAndroid lists the orders that came from a salesperson's phone
// and opens one in the order form; TfrmClienteVendedor ("Transferência -
// Clientes") hands the customers of a city to a salesperson and, on F10
// (supervisors only), gives every order its customer's salesperson.
#pragma once
#pragma GCC visibility push(default)

#include "android_consults.h"

#include "core/ui/form.h"

#include <optional>
#include <vector>

class Connection;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTableWidget;

class TfrmConsultaAndroid : public Form
{
    Q_OBJECT
public:
    explicit TfrmConsultaAndroid(QWidget *parent = nullptr, Connection *conexao = nullptr);

    QLineEdit *txtVendedor, *txtDataInicial, *txtDataFinal;
    QLabel *lblVendedor;
    QPushButton *cmdPesquisar;
    QTableWidget *grdPedidos;

    const std::vector<PedidoDoCelular> &Pedidos() const { return pedidos_; }
    void Pesquisar();
    void AbrirPedido(int linha);

protected:
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void consultarVendedor();
    Connection *conexao_;
    std::optional<int> vendedor_;
    std::vector<PedidoDoCelular> pedidos_;
};

class TfrmClienteVendedor : public Form
{
    Q_OBJECT
public:
    explicit TfrmClienteVendedor(QWidget *parent = nullptr, Connection *conexao = nullptr);

    QLineEdit *txtCidade, *txtVendedor;
    QLabel *lblCidade, *lblVendedor;
    QPushButton *cmdOK, *cmdSair;
    QStatusBar *StatusBar1;

    void Transferir();
    void AtualizarPedidos();

protected:
    bool FormKeyDown(QKeyEvent *e) override;

private:
    bool consultarCidade();
    bool consultarVendedor();
    Connection *conexao_;
    std::optional<int> cidade_, vendedor_;
};
#pragma GCC visibility pop
