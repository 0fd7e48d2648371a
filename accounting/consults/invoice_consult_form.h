// "Consulta Contabilidade" (TfrmConsultaContabilidade): an outbound invoice
// of the working company followed to its order's receivable, the
// instalments and each one's settlements with their journal entries; and
// "Lançamentos Não Transmitido" (TfrmContabilidade_Pendente): the days of
// entries not yet transferred to the accountant, a day's entries, and the
// transfer of a whole day.
#pragma once
#pragma GCC visibility push(default)

#include "invoice_trail.h"
#include "pending_days.h"

#include "core/ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

class TfrmConsultaContabilidade : public Form
{
    Q_OBJECT
public:
    explicit TfrmConsultaContabilidade(QWidget *parent = nullptr);

    QLineEdit *txtNotaFiscal;
    QLabel *lblCliente, *lblCidade, *lblTotal, *lblICMS, *lblPlanoContas, *lblPedido, *lblTotalPedido,
        *lblPlanoPagamento, *lblFinanceiro, *lblBaixa, *lblTotalRecebido, *lblDiferenca;
    QTableWidget *dbgParcelas, *dbgBaixas;

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void consultarNota();
    void mostrarNota(const NotaConsulta *n);
    void abrirBaixas();

    std::vector<ParcelaConsulta> parcelas_;
};

class TfrmContabilidade_Pendente : public Form
{
    Q_OBJECT
public:
    explicit TfrmContabilidade_Pendente(QWidget *parent = nullptr);

    QTableWidget *dbgDias, *dbgLancamentos;
    QRadioButton *rbPendentes, *rbTransferidos;
    QLabel *lblDebito, *lblCredito;
    QPushButton *cmdConfirmar, *cmdSair;

    void CarregarDias();
    void MostrarDia();
    void Confirmar();

protected:
    void FormShow() override;

private:
    void mostrarLancamento();

    std::vector<DiaPendente> dias_;
    std::vector<LancamentoDoDia> lancamentos_;
};
#pragma GCC visibility pop
