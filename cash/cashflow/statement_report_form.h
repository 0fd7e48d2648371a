// The report form "RELATÓRIO" of a cash-flow statement: the statement (F1
// searches it), the period of its accounts and sales and the financial
// period of the open instalments; "&Imprimir" evaluates and prints it.
#pragma once
#pragma GCC visibility push(default)

#include "core/report/text_report.h"
#include "core/ui/form.h"

class QLabel;
class QLineEdit;

class TRElDRE_CAIXA : public Form
{
    Q_OBJECT
public:
    explicit TRElDRE_CAIXA(QWidget *parent = nullptr);

    QLineEdit *txtDRE, *mskDataInicial, *mskDataFinal, *mskFinanceiroInicial, *mskFinanceiroFinal;
    QLabel *lblTitulo;

    // Enter in the statement field: true when the statement was found
    bool ProcurarDemonstrativo();
    void Imprimir();
    const TextReport &Impresso() const { return relatorio_; }

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    TextReport relatorio_;
};

void RegistrarRelatorioDemonstrativo();
#pragma GCC visibility pop
