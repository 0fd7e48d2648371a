// The two small dialogs of the counter sale. TfrmConsultaFichaComando ("Pré
// Venda") finds the working company's pre-sale order by the number of its
// command card and makes it the current row of the shared order datasets;
// TfrmPedidoCaixa ("Fechamento Financeiro") shows that order's total and
// the change for the amount the customer hands over. Neither writes.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"
#include "core/ui/form.h"

class Connection;
class QLabel;
class QLineEdit;
class QTableWidget;

// the company's order that carries the card (the latest when the card was
// used again); 0 when none
int PedidoDaFicha(Connection &c, int empresa, int ficha);

class TfrmConsultaFichaComando : public Form
{
    Q_OBJECT
public:
    explicit TfrmConsultaFichaComando(QWidget *parent = nullptr);

    QLineEdit *txtNumero;
    QLabel *pnlMensagem;

    // looks the card up; with `abrirCaixa` the change dialog opens on a find
    bool Localizar(bool abrirCaixa);

protected:
    bool FormKeyDown(QKeyEvent *e) override;
};

class TfrmPedidoCaixa : public Form
{
    Q_OBJECT
public:
    explicit TfrmPedidoCaixa(QWidget *parent = nullptr);

    QTableWidget *grdEspecie;
    QLineEdit *txtEspecie, *txtValorRecebido;
    QLabel *lblTotalPedido, *lblTroco;

    const Decimal &TotalPedido() const { return total_; }

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void calcularTroco();
    void posicionarEspecie();
    Decimal total_;
};
#pragma GCC visibility pop
