// "Importação NF -> Pedido" (TfrmImportarNFPedido): the approved orders of
// the period's invoices that have none (orders_from_invoices.h).
#pragma once
#pragma GCC visibility push(default)

#include "invoicing_period_form.h"

class TfrmImportarNFPedido : public FormularioPeriodoFaturamento
{
    Q_OBJECT
public:
    explicit TfrmImportarNFPedido(QWidget *parent = nullptr);

protected:
    void Executar(const QDate &de, const QDate &ate) override;
};
#pragma GCC visibility pop
