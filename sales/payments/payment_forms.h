// The dialogs around an approved order's money: the down payment with its
// receipt ("Entrada "), the list of the order's instalments that opens the
// settlement ("BAIXA PEDIDO"), and the discount given to every item of an
// order ("Desconto Especial").
#pragma once
#pragma GCC visibility push(default)

#include "core/data/clientdataset.h"
#include "core/data/query.h"
#include "core/ui/form.h"

class Connection;
class DBGrid;
class QLabel;
class QLineEdit;
class QPushButton;
class TextReport;

class TfrmEntrada_Pedido : public Form
{
    Q_OBJECT
public:
    explicit TfrmEntrada_Pedido(Connection *conexao = nullptr, QWidget *parent = nullptr);

    QLineEdit *txtEspecie, *txtValor;
    QLabel *lblEspecie, *lblConta, *pnlStatus;
    QPushButton *cmdOK, *cmdRecibo, *cmdSair;

    // Enter in the species: its name and account; cmdOK only for a species
    // that posts to an account
    void LocalizarEspecie();
    void Confirmar();
    void Recibo();
    // the receipt written into `rel`
    void Recibo(TextReport &rel, bool fechar);

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    Connection &conexao() const { return *conexao_; }
    Decimal valor() const;
    Connection *conexao_;
    int contaCorrente_ = 0;
    QString cliente_;
};

class TfrmBaixa_Pedido : public Form
{
    Q_OBJECT
public:
    explicit TfrmBaixa_Pedido(Connection *conexao = nullptr, QWidget *parent = nullptr);

    Query SQL_PARCELAS;
    DataSetProvider DSP_PARCELAS;
    ClientDataSet PARCELAS;
    DBGrid *dbgParcelas;

    void Carregar();
    // Enter on a row: the settlement of an instalment still owed
    void Baixar();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
};

class TfrmDescontoProduto : public Form
{
    Q_OBJECT
public:
    explicit TfrmDescontoProduto(Connection *conexao = nullptr, QWidget *parent = nullptr);

    QLineEdit *txtPedido, *txtDesconto;
    QPushButton *cmdOK, *cmdSair;
    void Confirmar();

private:
    Connection *conexao_;
};

void RegistrarFormulariosPagamentoPedido();
#pragma GCC visibility pop
