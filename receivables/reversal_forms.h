// The two forms around the settlements of a receivable bill, declared on the
// titles' pair (titles/reversal_forms.h): the settlement view "RECEBIMENTOS
// DA FATURA" (TVISUALISAR_RECEBIMENTO) and the reversal "Estorno"
// (TfrmEstornoRecebimento).
#pragma once
#pragma GCC visibility push(default)

#include "reversal_module.h"

#include "titles/reversal_forms.h"

// the right of the reversal (its menu item's; a super user has it)
bool DireitoEstornoRecebimento();

class TVISUALISAR_RECEBIMENTO : public VisaoBaixasTitulo
{
    Q_OBJECT
public:
    explicit TVISUALISAR_RECEBIMENTO(QWidget *parent = nullptr);
    QTableWidget *dbgRecebimentos;
};

class TfrmEstornoRecebimento : public EstornoTitulo
{
    Q_OBJECT
public:
    explicit TfrmEstornoRecebimento(QWidget *parent = nullptr);
    QLabel *lblCliente, *lblValorRecebido, *lblDataRecebimento;
};
#pragma GCC visibility pop
