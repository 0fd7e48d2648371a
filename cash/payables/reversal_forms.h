// The two forms around the settlements of a payable bill: the settlement
// view "PAGAMENTO DA FATURA" (TVISUALISAR_PAGAMENTO) and the reversal
// "Estorno" (TfrmEstornoPagamento). The reversal is governed by one right,
// the one of its menu item, whether it is reached from the menu or from the
// view, and acts on the settlement it shows.
#pragma once

#include "reversal_module.h"

#include "core/ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// the right of the reversal (its menu item's; a super user has it)
bool DireitoEstornoPagamento();

class TVISUALISAR_PAGAMENTO : public Form
{
    Q_OBJECT
public:
    explicit TVISUALISAR_PAGAMENTO(QWidget *parent = nullptr);

    QTableWidget *dbgPagamentos;
    QLabel *lblContaMovimento, *lblPlanoContas, *lblHistorico, *lblUsuario, *lblTerminal, *lblData, *lblHora;
    QLabel *pnlTotal;
    QPushButton *cmdCheque, *cmdEstornar;

    void Carregar();
    // "Visualizar Cheque" and "Estonar Pagamento"
    void AbrirCheque();
    void Estornar();
    const std::vector<BaixaPagarDaFatura> &baixas() const { return baixas_; }

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void mostrarAtual();
    const BaixaPagarDaFatura *atual() const;
    std::vector<BaixaPagarDaFatura> baixas_;
};

class TfrmEstornoPagamento : public Form
{
    Q_OBJECT
public:
    explicit TfrmEstornoPagamento(QWidget *parent = nullptr);

    QLineEdit *txtNumero;
    QLabel *lblFatura, *lblFornecedor, *lblTitulo, *lblParcela, *lblVencimento, *lblValor, *lblValorPago,
        *lblDataPagamento;
    QPushButton *cmdConfirmar, *cmdSair;

    // Enter in the number field
    bool Carregar();
    // "&Confirmar"
    void Confirmar();
    const BaixaPagarEstorno &mostrada() const { return mostrada_; }

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void mostrar(const BaixaPagarEstorno &b);
    BaixaPagarEstorno mostrada_;
};
