// Sales summed by product group, and a salesperson's orders of one payment
// species: a salesperson's sales per group with each product's unit and
// brand, a salesperson's sales of one group per product, the salesperson's
// orders of one species, the company's sales per group and product with
// group totals, and the company's sales per group in one line each.
#pragma once
#pragma GCC visibility push(default)

#include "reports/statistics/sales_report_base.h"

// TRELVENDA_VENDEDOR_GRUPO
class RelatorioVendedorGrupo : public RelatorioVendasBase
{
protected:
    QString titulo() const override { return QStringLiteral("RELATORIO VENDAS  PERIODO "); }
    QStringList cabecalhoColunas() const override;
    int limitePagina() const override { return 59; }
    QList<ConsultaRelatorio> consultas() const override;
    GrupoRelatorio grupo() const override;
    CabecalhoPadrao cabecalho() const override;
    void configurar(TextReport &) override { total_ = Decimal(); }
    void inicioGrupo(const ReportRow &row) override;
    void detalhe(const ReportRow &row) override;
    void fimGrupo() override {}
    void linhasFinais() override;

private:
    Decimal total_;
};

// TRELVENDA_VENDEDOR_GRUPO_ANALITICO (ImprimirGrupo)
class RelatorioVendedorGrupoAnalitico : public RelatorioVendasBase
{
protected:
    QString titulo() const override { return QStringLiteral("RELATORIO VENDAS  PERIODO "); }
    QStringList cabecalhoColunas() const override;
    int limitePagina() const override { return 63; }
    QList<ConsultaRelatorio> consultas() const override;
    CabecalhoPadrao cabecalho() const override;
    void configurar(TextReport &) override { qtd_ = total_ = Decimal(); }
    void detalhe(const ReportRow &row) override;
    void linhasFinais() override;

private:
    Decimal qtd_, total_;
};

// TRELVENDA_VENDEDOR_ESPECIE: the working company's approved orders of a
// salesperson paid with one species
class RelatorioVendedorEspecie : public RelatorioVendasBase
{
protected:
    QString titulo() const override { return QStringLiteral("RELATORIO DE VENDAS NO PERIODO "); }
    QStringList cabecalhoColunas() const override;
    int limitePagina() const override { return 63; }
    QList<ConsultaRelatorio> consultas() const override;
    CabecalhoPadrao cabecalho() const override;
    void configurar(TextReport &) override { total_ = Decimal(); }
    void detalhe(const ReportRow &row) override;
    void linhasFinais() override;

private:
    Decimal total_;
};

// TRelFaturamentoGrupo
class RelatorioFaturamentoGrupo : public RelatorioVendasBase
{
public:
    static QString sqlItens();

protected:
    QString titulo() const override { return QStringLiteral("RELATORIO FATURAMENTO NO PERIODO "); }
    QStringList cabecalhoColunas() const override;
    int limitePagina() const override { return 59; }
    QList<ConsultaRelatorio> consultas() const override;
    GrupoRelatorio grupo() const override;
    void configurar(TextReport &r) override;
    void inicioGrupo(const ReportRow &row) override;
    void detalhe(const ReportRow &row) override;
    void fimGrupo() override;
    void linhasFinais() override;

private:
    Decimal grupo_, total_;
};

// TRELVENDA_PRODUTO_GRUPO: species that add to sales only
class RelatorioProdutoGrupo : public RelatorioVendasBase
{
protected:
    QString titulo() const override { return QStringLiteral("RELATORIO DE VENDAS NO PERIODO "); }
    QStringList cabecalhoColunas() const override;
    int limitePagina() const override { return 63; }
    QList<ConsultaRelatorio> consultas() const override;
    void configurar(TextReport &) override { total_ = Decimal(); }
    void detalhe(const ReportRow &row) override;
    void linhasFinais() override;

private:
    Decimal total_;
};
#pragma GCC visibility pop
