// The financial card reports: one card's statement over a period (the
// balance carried from before it and a running balance per entry) and the
// balance of every card of the company that does not net to zero, per
// customer.
#pragma once
#pragma GCC visibility push(default)

#include "receivables_report.h"

class RelatorioFicha : public RelatorioReceber
{
public:
    // the last run reached its last entry
    bool Concluido = false;

protected:
    void preparar() override { Concluido = false; }
    QString titulo() const override { return QStringLiteral("Ficha Financeira Periodo de: "); }
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void corpo(LeitorLinhas &l) override;
};

class RelatorioSaldoFichas : public RelatorioReceber
{
protected:
    QString titulo() const override { return QStringLiteral("SALDO DE FICHAS"); }
    bool usaPeriodo() const override { return false; }
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void corpo(LeitorLinhas &l) override;
};
#pragma GCC visibility pop
