// The two forms around the settlements of a payable bill, declared on the
// titles' pair (titles/reversal_forms.h): the settlement view "PAGAMENTO DA
// FATURA" (TVISUALISAR_PAGAMENTO), whose Enter or double click on a row
// picks its settlement, and the reversal "Estorno" (TfrmEstornoPagamento).
#pragma once
#pragma GCC visibility push(default)

#include "reversal_module.h"

#include "titles/reversal_forms.h"

// the right of the reversal (its menu item's; a super user has it)
bool DireitoEstornoPagamento();

class TVISUALISAR_PAGAMENTO : public VisaoBaixasTitulo
{
    Q_OBJECT
public:
    explicit TVISUALISAR_PAGAMENTO(QWidget *parent = nullptr);
    QTableWidget *dbgPagamentos;
};

class TfrmEstornoPagamento : public EstornoTitulo
{
    Q_OBJECT
public:
    explicit TfrmEstornoPagamento(QWidget *parent = nullptr);
    QLabel *lblFornecedor, *lblValorPago, *lblDataPagamento;
};
#pragma GCC visibility pop
