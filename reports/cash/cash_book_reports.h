// The reports on the cash and bank book (CAIXA): the statement of one
// movement account, the period's entries grouped by chart account, the
// closing of one day per chart account, the entries of one chart account or
// of one cost centre, and the balance of the company's chart of accounts.
//
// Every printed amount is money rounded to cents (halves to even) and every
// total adds the printed amounts. A null CREDITO or DEBITO counts as 0. The
// codes of the panel are read from its edits at every run and looked up by
// the run itself, in the run's reading of the database.
#pragma once

#include "reports/receivables/receivables_report.h"

// the cash-book reports' shared steps
class RelatorioCaixaBase : public RelatorioReceber
{
protected:
    // the name of a register's code read at the run ("" when none)
    QString nomeDoCodigo(const QString &sql, int codigo);
    // CREDITO and DEBITO of a row, rounded to cents, null as 0
    static Decimal credito(const ReportRow &r);
    static Decimal debito(const ReportRow &r);
    // a condensed amount alone at `coluna`
    void valorComprimido(int linha, int coluna, const Decimal &v, const QString &mascara, int estilos = 0);
    QVariantMap periodo() const;
};

// The statement of one account: the reconciled balance before the period,
// the reconciled entries of the period and the balance after them.
class RelatorioExtratoConta : public RelatorioCaixaBase
{
public:
    Decimal SaldoAnterior, SaldoAtual; // of the last run

protected:
    QString titulo() const override { return QStringLiteral("MOVIMENTO NO PERIODO DE : "); }
    void preparar() override;
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void corpo(LeitorLinhas &l) override;

private:
    int conta_ = 0;
    QString nomeConta_;
};

// Every entry of the period, of every account, in runs of one chart account.
class RelatorioCaixaDiario : public RelatorioCaixaBase
{
protected:
    QString titulo() const override { return QStringLiteral("LANCAMENTOS DE CAIXA: "); }
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void corpo(LeitorLinhas &l) override;
};

// The credits and debits of one day summed per chart account.
class RelatorioFechamentoCaixa : public RelatorioCaixaBase
{
protected:
    QString titulo() const override { return QStringLiteral("Movimento "); }
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void corpo(LeitorLinhas &l) override;
};

// The entries of one chart account ("PLANO") over the period.
class RelatorioCaixaPlano : public RelatorioCaixaBase
{
protected:
    QString titulo() const override { return QStringLiteral("FECHAMENTO DE CAIXA: "); }
    void preparar() override;
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void corpo(LeitorLinhas &l) override;

private:
    int plano_ = 0;
    QString nomePlano_;
};

// The entries of one cost centre ("CUSTO") over the period, with the debits
// less the credits.
class RelatorioCaixaCentroCusto : public RelatorioCaixaBase
{
protected:
    QString titulo() const override { return QStringLiteral("RELATORIO CENTRO CUSTOS "); }
    void preparar() override;
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void corpo(LeitorLinhas &l) override;

private:
    int custo_ = 0;
    QString nomeCusto_;
};

// Every chart account of the working company with its cash-book credits and
// debits of the period, in the order of the account's number as text.
class RelatorioBalancoCaixa : public RelatorioCaixaBase
{
protected:
    QString titulo() const override { return QStringLiteral("BALANCO PERIODO "); }
    QList<ConsultaRelatorio> consultas() const override;
    void cabecalhoPagina(int pagina) override;
    void corpo(LeitorLinhas &l) override;
};
