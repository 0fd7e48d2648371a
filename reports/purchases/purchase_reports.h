// The purchase-order reports: the approved orders of a period, of one
// supplier, the quantities and values bought per supplier and product, and
// every pending order whatever its date.
#pragma once
#pragma GCC visibility push(default)

#include "reports/stock/stock_report_base.h"

// the approved orders of a period
class RelComprasPeriodo : public RelatorioVendas
{
public:
    Decimal Total; // of the last run

protected:
    QString titulo() const override { return QStringLiteral("RELATORIO DE COMPRAS DE "); }
    QString tituloCabecalho() const override { return titulo() + textoInicio + QStringLiteral(" ATE ") + textoFinal; }
    QStringList cabecalhoColunas() const override;
    int limitePagina() const override { return 63; }
    CabecalhoPadrao cabecalho() const override;
    QList<ConsultaRelatorio> consultas() const override;
    void configurar(TextReport &) override { Total = Decimal(); }
    void detalhe(const ReportRow &row) override;
    void linhasFinais() override;

    // the columns every order line shares (date, number, supplier, total)
    void colunasComuns(const ReportRow &row);
};

// one supplier's approved orders: Parametros FORNECEDOR (required)
class RelComprasFornecedor : public RelComprasPeriodo
{
public:
    QString Razao; // of the supplier typed, read by the run

protected:
    QStringList cabecalhoColunas() const override;
    int limitePagina() const override { return 61; }
    CabecalhoPadrao cabecalho() const override;
    void preparar() override;
    QList<ConsultaRelatorio> consultas() const override;
    void detalhe(const ReportRow &row) override;
    void linhasFinais() override;

private:
    qlonglong fornecedor_ = 0;
};

// what was bought per supplier and product in a period
class RelComprasProduto : public RelatorioVendas
{
public:
    Decimal Total; // of the last run

protected:
    QString titulo() const override { return QStringLiteral("RELATORIO COMPRAS PERIODO "); }
    QStringList cabecalhoColunas() const override;
    int limitePagina() const override { return 61; }
    CabecalhoPadrao cabecalho() const override;
    QList<ConsultaRelatorio> consultas() const override;
    void configurar(TextReport &) override { Total = Decimal(); }
    void percorrer(LeitorLinhas &linhas) override;
    void linhasFinais() override;
};

// every pending order of the company
class RelComprasPendentes : public RelatorioVendas
{
public:
    Decimal Total, Frete; // of the last run

protected:
    bool usaPeriodo() const override { return false; }
    QString titulo() const override { return QStringLiteral("RELATORIO DE COMPRAS PENDENTES"); }
    QStringList cabecalhoColunas() const override;
    int limitePagina() const override { return 61; }
    CabecalhoPadrao cabecalho() const override;
    QList<ConsultaRelatorio> consultas() const override;
    void configurar(TextReport &) override { Total = Frete = Decimal(); }
    void detalhe(const ReportRow &row) override;
    void linhasFinais() override;
};
#pragma GCC visibility pop
