// "Extrato de Contas a Pagar" (TEXTRATO_FORNECEDOR): what the working
// company has with one supplier, in four tabs (open instalments with the
// interest due today, settlements, inbound invoices, purchase orders), from
// which the user settles, views and reverses, opens the payable, the order
// or the invoice, and prints the statement or a payment order.
#pragma once
#pragma GCC visibility push(default)

#include "supplier_statement.h"

#include "core/ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

class TEXTRATO_FORNECEDOR : public Form
{
    Q_OBJECT
public:
    explicit TEXTRATO_FORNECEDOR(QWidget *parent = nullptr);

    QLineEdit *txtFornecedor;
    QLabel *pnlFantasia, *pnlTotal, *pnlTotalCheques, *lblBanco, *lblBoleto, *lblLinhaDigitavel, *lblHistorico;
    QPushButton *cmdFornecedor, *cmdImprimir, *cmdFechar;
    QTabWidget *pgcExtrato;
    QTableWidget *dbgPendencia, *dbgBaixas, *dbgNotas, *dbgCompras;

    void AbrirLancamentos();
    void Imprimir();
    void EmitirOrdemPagamento();
    const std::vector<ParcelaExtratoFornecedor> &parcelas() const { return parcelas_; }

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    bool entrarFornecedor();
    void baixar();
    void visualizar();
    void mostrarAtual();
    int faturaAtual() const;
    const ParcelaExtratoFornecedor *parcelaAtual() const;
    std::vector<ParcelaExtratoFornecedor> parcelas_;
    std::vector<BaixaExtrato> baixas_;
    std::vector<QStringList> notas_, compras_;
};
#pragma GCC visibility pop
