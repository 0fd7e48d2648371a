// Sales seen through the product's brand: one brand per product (gross of
// discounts), one salesperson's sales of a brand with the buyers and the
// lapsed customers, purchases against sales per brand with cost and margin,
// and one brand per customer and product group with the monthly mean.
#pragma once
#pragma GCC visibility push(default)

#include "reports/statistics/sales_report_base.h"

// TRELVENDAS_MARCA: the working company's sales of one brand per product
class RelatorioVendasMarca : public RelatorioVendasBase
{
protected:
    QString titulo() const override { return QStringLiteral("RELATORIO DE VENDAS PERIODO "); }
    QStringList cabecalhoColunas() const override;
    int limitePagina() const override { return 59; }
    QList<ConsultaRelatorio> consultas() const override;
    CabecalhoPadrao cabecalho() const override;
    void configurar(TextReport &) override;
    void detalhe(const ReportRow &row) override;
    void linhasFinais() override;

private:
    Decimal qtd_, total_;
};

// TRELVENDA_VENDEDOR_MARCA: products, buyers ("Novo !!!" up to 180 days
// after registration) and the salesperson's lapsed customers
class RelatorioVendedorMarca : public RelatorioVendasBase
{
public:
    // the days since a registration, with the fraction of a day its time leaves
    static double diasDesde(const QDateTime &cadastro, const QDateTime &agora);
    // the plain text of a number of days ("180", "180,5")
    static QString textoDias(double dias);

protected:
    QString titulo() const override { return QStringLiteral("RELATORIO VENDAS  PERIODO "); }
    QStringList cabecalhoColunas() const override;
    int limitePagina() const override { return 63; }
    QList<ConsultaRelatorio> consultas() const override;
    CabecalhoPadrao cabecalho() const override;
    void configurar(TextReport &) override;
    void detalhe(const ReportRow &row) override;
    void linhasFinais() override;

private:
    Decimal qtd_, total_;
};

// TRELVENDA_MARCA_GERAL: purchases against sales per brand (Sintetico)
class RelatorioMarcaGeral : public RelatorioVendasBase
{
public:
    // (sales - cost) / cost x 100 when both are above 0, else 0
    static Decimal Margem(const Decimal &venda, const Decimal &custo);
    // the brand's purchased quantity of the period, as the brand query reads it
    static Decimal EntradaMarca(const ReportRow &row);

protected:
    QString titulo() const override { return QStringLiteral("RELATORIO VENDAS  PERIODO "); }
    QStringList cabecalhoColunas() const override;
    int limitePagina() const override { return 59; }
    QList<ConsultaRelatorio> consultas() const override;
    CabecalhoPadrao cabecalho() const override;
    void configurar(TextReport &) override;
    void detalhe(const ReportRow &row) override;
    void linhasFinais() override;

private:
    Decimal venda_, custo_;
};

// TRELVENDA_CLIENTE_MARCA: one brand per customer and group, with means
class RelatorioClienteMarca : public RelatorioVendasBase
{
public:
    int meses() const { return meses_; }

protected:
    QString titulo() const override { return QStringLiteral("RELATORIO DE VENDAS NO PERIODO "); }
    QStringList cabecalhoColunas() const override;
    int limitePagina() const override { return 61; }
    QList<ConsultaRelatorio> consultas() const override;
    GrupoRelatorio grupo() const override;
    CabecalhoPadrao cabecalho() const override;
    void configurar(TextReport &) override;
    void inicioGrupo(const ReportRow &row) override;
    void detalhe(const ReportRow &row) override;
    void fimGrupo() override;
    void linhasFinais() override;

private:
    Decimal media(const Decimal &total) const;
    int meses_ = 0;
    Decimal qtdCli_, totalCli_, qtd_, total_;
};
#pragma GCC visibility pop
