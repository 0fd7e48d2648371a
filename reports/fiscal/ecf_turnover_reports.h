// The fiscal-printer follow-up (each printer's daily readings with their
// rate lines, the day check of the rates against the net sales, the
// period's bookkeeping per CFOP) and the one-page monthly turnover
// statement for the accountant.
#pragma once
#pragma GCC visibility push(default)

#include "fiscal_report_base.h"

#include <functional>

class RelatorioSaidaECF : public RelatorioFiscal
{
public:
    // the information box of a day whose rate lines do not add up to its
    // net sales; the run goes on when it returns
    std::function<void(const QString &)> AvisoDiferenca;
    Decimal TotalCancelamentos() const { return cancelamentos_; }

protected:
    int limitePagina() const override { return 61; }
    bool paginaCheia() const override { return false; } // each level tests its own line
    QList<ConsultaRelatorio> consultas() const override;
    void configurar(TextReport &r) override;
    void cabecalhoPagina(int pagina) override;
    void detalhe(const ReportRow &row) override;
    void linhasFinais() override;

private:
    void fimDia();
    void fimMaquina();

    bool temMaquina_ = false, temDia_ = false;
    QVariant maquina_;
    QDate dia_;
    QString reducao_;
    Decimal venda_, canc_, desc_, serv_;
    Decimal totalDia_, totalMaquina_, totalGeral_, cancelamentos_;
};

class RelatorioFaturamento : public RelatorioFiscal
{
public:
    // Parametros: ENDERECO (the working company's address line)
    static QString avisoPeriodoLongo(int meses);
    // "Janeiro" -> "Jan": the month's name in three characters
    static QString MesCurto(int mes);
    Decimal TotalGeral() const { return total_; }
    QString Extenso() const { return extenso_; }

protected:
    int limitePagina() const override { return 999; }
    bool paginaCheia() const override { return false; } // one page
    // refuses a period that does not fit the page; reads the company's and
    // its accountant's rows for the fixed lines
    void preparar() override;
    QList<ConsultaRelatorio> consultas() const override;
    void configurar(TextReport &r) override;
    void cabecalhoPagina(int pagina) override;
    void detalhe(const ReportRow &row) override;
    void linhasFinais() override;

private:
    void centraliza(int linha, const QString &texto, int largura);
    Decimal total_;
    QString extenso_; // kept until the next run
    ReportTable empresa_, contador_;
};

// the transactions of the company's invoices of a period, for the grid of
// the statement's window
ConsultaRelatorio ConsultaFaturamentoTransacao(int empresa, const QDate &inicio, const QDate &fim);
#pragma GCC visibility pop
