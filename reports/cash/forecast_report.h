// The cash-flow forecast: for every day of the period what falls due to be
// received and paid, with the running balance, then the reconciled balance
// of each account that takes part in the financial map. The day figures come
// from four queries grouped by due date over the whole period.
#pragma once
#pragma GCC visibility push(default)

#include "forecast_figures.h"

#include "reports/receivables/receivables_report.h"

#include <functional>

class RelatorioPrevisaoFinanceira : public RelatorioReceber
{
public:
    // the day being printed (the panel's status bar)
    std::function<void(const QString &)> OnStatus;
    // the figures of the last run
    Fluxo UltimoFluxo;
    Decimal TotalContas;

protected:
    QString titulo() const override { return QStringLiteral("RELATORIO DE FLUXO DE CAIXA DE "); }
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void corpo(LeitorLinhas &l) override;

private:
    SomasPorVencimento somasDoPeriodo();
};
#pragma GCC visibility pop
