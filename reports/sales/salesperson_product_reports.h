// Sales by salesperson, product and customer: the brands of each salesperson
// with the commission of each rate and the tele-sales, every product with
// its cost (the item's, else the product's purchase price) and the period's
// result, the brands one customer bought, and the orders in which one
// salesperson sold one product.
#pragma once
#pragma GCC visibility push(default)

#include "reports/statistics/sales_report_base.h"

// TRELVENDA_MEDICAMENTO_VENDEDOR: species that add to sales only
class RelatorioVendedorComissaoMarca : public RelatorioVendasBase
{
public:
    // rate x value / 100, rounded half to even to cents
    static Decimal Comissao(const Decimal &taxa, const Decimal &total);

protected:
    QString titulo() const override { return QStringLiteral("RELATORIO DE VENDAS NO PERIODO "); }
    QStringList cabecalhoColunas() const override;
    int limitePagina() const override { return 63; }
    QList<ConsultaRelatorio> consultas() const override;
    GrupoRelatorio grupo() const override;
    void configurar(TextReport &) override { marca_ = 0; }
    void inicioGrupo(const ReportRow &row) override;
    void detalhe(const ReportRow &row) override;
    void fimGrupo() override;
    void linhasFinais() override {}

private:
    QVariant vendedor_;
    int marca_ = 0; // the next row of the brand query
    Decimal soma_, comissao_;
};

// TRELVENDA_MEDICAMENTO_PRODUTO
class RelatorioProdutoResultado : public RelatorioVendasBase
{
protected:
    QString titulo() const override { return QStringLiteral("Relatório de Faturamento no Período "); }
    QStringList cabecalhoColunas() const override;
    int limitePagina() const override { return 63; }
    QList<ConsultaRelatorio> consultas() const override;
    CabecalhoPadrao cabecalho() const override;
    void configurar(TextReport &) override { custo_ = total_ = Decimal(); }
    void detalhe(const ReportRow &row) override;
    void linhasFinais() override;

private:
    Decimal custo_, total_;
};

// TRELVENDA_MEDICAMENTO_CLIENTE_MARCA
class RelatorioClienteMarcas : public RelatorioVendasBase
{
protected:
    QString titulo() const override { return QStringLiteral("RELATORIO DE VENDAS NO PERIODO "); }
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

// TRELVENDA_MEDICAMENTO_PRODUTO_CLIENTE
class RelatorioVendedorProdutoPedidos : public RelatorioVendasBase
{
protected:
    QString titulo() const override { return QStringLiteral("RELATORIO DE VENDAS NO PERIODO "); }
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
#pragma GCC visibility pop
