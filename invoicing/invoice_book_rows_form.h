// "Escrituração Fiscal - Notas de Saída" (TfrmEscrituracaoSaida): the book
// rows of the working company's outbound invoices of a period rebuilt from
// their lines (invoice_book_rows.h), behind a progress window that can stop
// the run; a stopped or failed run leaves every row as it was.
#pragma once
#pragma GCC visibility push(default)

#include "invoicing_period_form.h"

class TfrmEscrituracaoSaida : public FormularioPeriodoFaturamento
{
    Q_OBJECT
public:
    explicit TfrmEscrituracaoSaida(QWidget *parent = nullptr);

protected:
    void Executar(const QDate &de, const QDate &ate) override;
};
#pragma GCC visibility pop
