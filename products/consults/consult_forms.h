// The two read-only consults of a product's movement: "Giro de Produto"
// (monthly purchases and sales with their averages) and "Consulta
// Referencia" (the orders and purchases of the product in a period). Both
// open on ProdutoSelecionado and the working period and write the period
// they use back into DataInicial and DataFinal.
#pragma once
#pragma GCC visibility push(default)

#include "movement_consults.h"

#include "core/ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TfrmConsultaGiroProduto : public Form
{
    Q_OBJECT
public:
    explicit TfrmConsultaGiroProduto(QWidget *parent = nullptr);

    QLineEdit *txtProduto, *txtDataInicial, *txtDataFinal;
    QLabel *lblDescricao, *lblMeses, *pnlCompras, *pnlVendas, *pnlMediaCompras, *pnlMediaVendas;
    QTableWidget *dbgGiro;
    QPushButton *cmdOK, *cmdGrafico, *cmdSair;

    bool CarregarProduto();   // Enter in the product field
    void cmdOKClick();
    void cmdGraficoClick();
    void dbgGiroDblClick(int linha);
    const QList<GiroMes> &linhas() const { return linhas_; }

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    QList<GiroMes> linhas_;
};

class TCONSULTA_REFERENCIA : public Form
{
    Q_OBJECT
public:
    explicit TCONSULTA_REFERENCIA(QWidget *parent = nullptr);

    QLineEdit *txtProduto, *txtDataInicial, *txtDataFinal;
    QLabel *pnlReferencia, *pnlDescricao, *pnlMarca;
    QTableWidget *dbgPedidos, *dbgCompras;
    QLabel *pnlQtdVenda, *pnlTotalVenda, *pnlMediaVenda, *pnlQtdCompra, *pnlTotalCompra, *pnlMediaCompra;
    QPushButton *cmdProcessar, *cmdSair;

    bool CarregarProduto();   // Enter in the product field; warns when there is none
    void cmdProcessarClick();
    void dbgPedidosDblClick(int linha);
    void dbgComprasDblClick(int linha);
    const QList<LinhaReferencia> &pedidos() const { return pedidos_; }
    const QList<LinhaReferencia> &compras() const { return compras_; }

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    bool carregar(bool avisar);
    QList<LinhaReferencia> pedidos_, compras_;
};

void RegistrarConsultasProduto();
#pragma GCC visibility pop
