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
#pragma GCC visibility push(default)

#include "reports/receivables/receivables_report.h"

#include <functional>

// the cash-book reports' shared steps
class RelatorioCaixaBase : public RelatorioReceber
{
protected:
    // the code of the panel's parameter as a whole number (refused
    // otherwise, with `rotulo`) and its DESCRICAO in the working company's
    // `tabela` ("" when there is no such code), read at every run
    void lerCodigo(const QString &parametro, const QString &rotulo, const QString &tabela);
    int codigo_ = 0;
    QString nome_;
    // the company's CAIXA rows of the period whose `coluna` is the code read,
    // in date and entry order; `condicao` narrows them (no user value in it)
    ConsultaRelatorio lancamentosDoCodigo(const QString &coluna, const QString &condicao = {}) const;
    // the rows one by one: the page check at `limite` (a new page when the
    // counter is above it), then `escrever` with the row's credit and debit
    // in cents, summed into `creditos` and `debitos`; Linha + 1 per row
    using EscreverLancamento = std::function<void(const ReportRow &, const Decimal &credito, const Decimal &debito)>;
    void cadaLancamento(LeitorLinhas &l, int limite, const EscreverLancamento &escrever, Decimal &creditos,
                        Decimal &debitos);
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
#pragma GCC visibility pop
