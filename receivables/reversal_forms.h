// The two forms around the settlements of a bill: the settlement view
// "RECEBIMENTOS DA FATURA" (TVISUALISAR_RECEBIMENTO) and the reversal
// "Estorno" (TfrmEstornoRecebimento). The reversal is governed by one right,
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
bool DireitoEstornoRecebimento();

class TVISUALISAR_RECEBIMENTO : public Form
{
    Q_OBJECT
public:
    explicit TVISUALISAR_RECEBIMENTO(QWidget *parent = nullptr);

    QTableWidget *dbgRecebimentos;
    QLabel *lblContaMovimento, *lblPlanoContas, *lblHistorico, *lblUsuario, *lblTerminal, *lblData, *lblHora;
    QLabel *pnlTotal;
    QPushButton *cmdCheque, *cmdEstornar;

    void Carregar();
    // "Abrir Cadastro Cheque" and "Estonar Recebimento"
    void AbrirCheque();
    void Estornar();
    const std::vector<BaixaDaFatura> &baixas() const { return baixas_; }

protected:
    void FormShow() override;

private:
    void mostrarAtual();
    const BaixaDaFatura *atual() const;
    std::vector<BaixaDaFatura> baixas_;
};

class TfrmEstornoRecebimento : public Form
{
    Q_OBJECT
public:
    explicit TfrmEstornoRecebimento(QWidget *parent = nullptr);

    QLineEdit *txtNumero;
    QLabel *lblFatura, *lblCliente, *lblTitulo, *lblParcela, *lblVencimento, *lblValor, *lblValorRecebido,
        *lblDataRecebimento;
    QPushButton *cmdConfirmar, *cmdSair;

    // Enter in the number field
    bool Carregar();
    // "&Confirmar"
    void Confirmar();
    const BaixaEstorno &mostrada() const { return mostrada_; }

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void mostrar(const BaixaEstorno &b);
    BaixaEstorno mostrada_;
};
