// The invoices of one CFOP (inbound by entry date, outbound by issue date)
// and the inbound invoices of one supplier: a line per bookkeeping row with
// the period's count and totals.
#pragma once
#pragma GCC visibility push(default)

#include "fiscal_book_files.h"
#include "fiscal_report_base.h"

class RelatorioNFCfop : public RelatorioFiscal
{
public:
    explicit RelatorioNFCfop(LivrosFiscais::LadoTexto lado) : lado_(lado) {}
    LivrosFiscais::LadoTexto lado() const { return lado_; }

    // Parametros: CFOP (the edit's text, a whole number) and DESCRICAO_CFOP
    // (the description the last lookup found, for the header)
    static int CfopDigitado(const QString &texto); // throws TextReportError when not a whole number

protected:
    int limitePagina() const override { return 61; }
    void preparar() override { cfop_ = CfopDigitado(Parametros.value(QStringLiteral("CFOP")).toString()); }
    QList<ConsultaRelatorio> consultas() const override;
    void configurar(TextReport &) override { ZerarCinco(totais_); }
    void cabecalhoPagina(int pagina) override;
    void detalhe(const ReportRow &row) override;
    void linhasFinais() override;

private:
    LivrosFiscais::LadoTexto lado_;
    int cfop_ = 0;
    Decimal totais_[5];
};

class RelatorioNFEntradaFornecedor : public RelatorioFiscal
{
public:
    // Parametros: FORNECEDOR (the edit's code), looked up by the run
    static QString avisoNaoEncontrado() { return QStringLiteral("Atenção: Código Não Encontrado !"); }

protected:
    int limitePagina() const override { return 63; }
    void preparar() override; // the supplier of the edit's code, or the notice
    QList<ConsultaRelatorio> consultas() const override;
    void configurar(TextReport &) override { ZerarCinco(totais_); }
    void cabecalhoPagina(int pagina) override;
    void detalhe(const ReportRow &row) override;
    void linhasFinais() override;

private:
    Decimal totais_[5];
    int fornecedor_ = 0;
    QString fantasia_;
};
#pragma GCC visibility pop
