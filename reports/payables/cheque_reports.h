// The cheque reports: the post-dated cheques to receive and the approved
// lots of a period (both printed straight to the port, past the print
// manager), the returned cheques not yet released, and the cheques issued
// from one account by issue date, by clearing date and, not yet cleared,
// by due date.
#pragma once
#pragma GCC visibility push(default)

#include "payables_reports.h"

#include <functional>

// TRELCHEQUERECEBER
class RelatorioChequeReceber : public RelatorioPagar
{
protected:
    QString titulo() const override { return QStringLiteral("CHEQUES PRE-DATADOS A RECEBER NO PERIODO DE "); }
    void configurar(TextReport &r) override { r.UsaGerenciadorImpr = false; }
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void corpo(LeitorLinhas &l) override;
};

// TRELLOTE_CHEQUE
class RelatorioLoteCheque : public RelatorioPagar
{
public:
    // the status text before each lot ("Processando dia 01/12/2026-Terça-feira")
    std::function<void(const QString &)> OnProgresso;

protected:
    QString titulo() const override { return QStringLiteral("LOTE DE CHEQUES "); }
    void configurar(TextReport &r) override { r.UsaGerenciadorImpr = false; }
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void corpo(LeitorLinhas &l) override;
};

// TRELCHEQUE_DEVOLVIDO
class RelatorioChequeDevolvido : public RelatorioPagar
{
protected:
    QString titulo() const override { return QStringLiteral("CHEQUES DEVOLVIDO"); }
    bool usaPeriodo() const override { return false; }
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void corpo(LeitorLinhas &l) override;
};

// TRelChequeEmitido, TRelCheque_Compensado, TRELCHEQUE_VENCIMENTO
class RelatorioChequeEmitido : public RelatorioPagar
{
public:
    enum class Tipo { Emitido, Compensado, Vencimento };
    explicit RelatorioChequeEmitido(Tipo tipo) : tipo_(tipo) {}

protected:
    QString titulo() const override;
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void corpo(LeitorLinhas &l) override;

private:
    Tipo tipo_;
};
#pragma GCC visibility pop
