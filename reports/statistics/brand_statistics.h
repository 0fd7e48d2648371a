// Quantities and amounts of products sold in the period: one brand per
// customer and order, one brand per customer of one city (with the last
// purchase), one brand and group of one salesperson in one city by customer
// and month, and a salesperson's products on promotion. Items are matched to
// their orders and products by company and number; order counts count
// distinct orders.
#pragma once
#pragma GCC visibility push(default)

#include "sales_report_base.h"


// TRELESTATISTICA_CLIENTE_MARCA
class EstatisticaClienteMarca : public RelatorioVendasBase
{
public:
    int pedidos() const { return pedidos_; }
    int clientes() const { return clientes_; }

protected:
    QString titulo() const override { return QStringLiteral("ESTATISTICA DE VENDA DE PRODUTOS NO PERIODO "); }
    QStringList cabecalhoColunas() const override;
    int limitePagina() const override { return 63; }
    QList<ConsultaRelatorio> consultas() const override;
    GrupoRelatorio grupo() const override;
    CabecalhoPadrao cabecalho() const override;
    void configurar(TextReport &) override;
    void inicioGrupo(const ReportRow &row) override;
    void detalhe(const ReportRow &row) override;
    void fimGrupo() override;
    void linhasFinais() override;

private:
    QVariant pedido_;
    int pedidosCli_ = 0, pedidos_ = 0, clientes_ = 0;
    Decimal qtdCli_, totalCli_, qtd_, total_;
};

// TRELESTATISTICA_MARCA_CIDADE
class EstatisticaMarcaCidade : public RelatorioVendasBase
{
public:
    // "Mostrar produtos " (Parametros): the product lines and the order counts
    static QString parametroProdutos() { return QStringLiteral("PRODUTOS"); }

protected:
    QString titulo() const override { return QStringLiteral("ESTATISTICA DE VENDA DE PRODUTOS NO PERIODO "); }
    QStringList cabecalhoColunas() const override;
    int limitePagina() const override { return 61; }
    bool paginaCheia() const override { return produtos() && Linha > 61; }
    QList<ConsultaRelatorio> consultas() const override;
    GrupoRelatorio grupo() const override;
    CabecalhoPadrao cabecalho() const override;
    void configurar(TextReport &) override;
    void inicioGrupo(const ReportRow &row) override;
    void detalhe(const ReportRow &row) override;
    void fimGrupo() override;
    void linhasFinais() override;

private:
    bool produtos() const { return Parametros.value(parametroProdutos()).toBool(); }
    int pedidosCli_ = 0, pedidos_ = 0, clientes_ = 0;
    Decimal qtdCli_, totalCli_, qtd_, total_;
};

// TRELESTATISTICAMARCAII
class EstatisticaMarcaGrupoCidade : public RelatorioVendasBase
{
protected:
    QString titulo() const override { return QStringLiteral("ESTATISTICA DE VENDA DE PRODUTOS NO PERIODO "); }
    QStringList cabecalhoColunas() const override;
    int limitePagina() const override { return 61; }
    QList<ConsultaRelatorio> consultas() const override;
    GrupoRelatorio grupo() const override;
    CabecalhoPadrao cabecalho() const override;
    void inicioGrupo(const ReportRow &row) override;
    void detalhe(const ReportRow &row) override;
    void fimGrupo() override;
    void linhasFinais() override {}

private:
    Decimal qtd_, total_;
};

// TRELVENDA_VENDEDOR_PROMOCAO
class RelatorioVendedorPromocao : public RelatorioVendasBase
{
protected:
    QString titulo() const override { return QStringLiteral("RELATORIO VENDAS PRODUTOS EM PROMOCAO PERIODO "); }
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
