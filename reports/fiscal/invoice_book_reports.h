// The inbound and outbound invoice books: one line per bookkeeping row of
// the period's invoices with the period's totals (the outbound book grouped
// by document model, its cancelled, voided and coupon invoices as marked
// lines without amounts), then a summary page per CFOP. The outbound book's
// returns-only form prints the same groups without the summary.
#pragma once
#pragma GCC visibility push(default)

#include "fiscal_report_base.h"

class RelatorioNFEntrada : public RelatorioFiscal
{
public:
    static constexpr int UltimaLinhaDetalhe = 61;
    static constexpr int UltimaLinhaResumo = 63;
    // the situations the book takes in
    static QString situacoesEscrituradas() { return QStringLiteral("0, 1, 6, 7, 8"); }

    bool Resumo = false; // the summary-page flag of the page header

protected:
    int limitePagina() const override { return Resumo ? UltimaLinhaResumo : UltimaLinhaDetalhe; }
    QList<ConsultaRelatorio> consultas() const override;
    void configurar(TextReport &) override; // the run's state from zero
    void cabecalhoPagina(int pagina) override;
    void detalhe(const ReportRow &row) override;
    void linhasFinais() override;
    void resumo() override;

private:
    Decimal totais_[5];
};

class RelatorioNFSaida : public RelatorioFiscal
{
public:
    explicit RelatorioNFSaida(bool somenteDevolucoes = false) : devolucoes_(somenteDevolucoes) {}

    static constexpr int UltimaLinhaGrupo = 61;
    static constexpr int UltimaLinhaDetalhe = 59;
    static constexpr int UltimaLinhaResumo = 63;

    bool Resumo = false;
    int RegistrosModelo() const { return RegistrosGrupo; }

protected:
    int limitePagina() const override { return Resumo ? UltimaLinhaResumo : UltimaLinhaDetalhe; }
    QList<ConsultaRelatorio> consultas() const override;
    GrupoRelatorio grupo() const override { return {QStringLiteral("CODIGO"), QStringLiteral("MODELO")}; }
    void configurar(TextReport &) override;
    void cabecalhoPagina(int pagina) override;
    void inicioGrupo(const ReportRow &row) override;
    void detalhe(const ReportRow &row) override;
    void fimGrupo() override;
    void linhasFinais() override;
    void resumo() override;

private:
    bool devolucoes_;
    Decimal modelo_[5], geral_[5];
};

// the outbound book's row line after the date and NF: the marked cases first
enum class CasoLinhaSaida { Cancelada, Inutilizada, Cupom, Completa };
CasoLinhaSaida CasoDaLinhaSaida(int situacaoDocumento, int cupom);
#pragma GCC visibility pop
