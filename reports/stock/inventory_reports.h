// The inventory book (the goods in stock at a date, valued at cost, with
// page subtotals and a page numbering that goes on from the number typed)
// and the stock assets at cost and at sale price with the overall margin.
#pragma once
#pragma GCC visibility push(default)

#include "stock_report_base.h"

// Parametros: DATA (dd/mm/yyyy), PAGINA (the book's first page number)
//
// A date with an inventory snapshot prints that snapshot (the rows the
// statutory file declares); without one only today's date may be printed,
// from the stock held now.
class RelInventario : public RelatorioEstoque
{
public:
    QDate Data;            // the inventory date of the last run
    bool DoRegistro = false; // whether the last run printed a snapshot
    Decimal TotalGeral_, SubTotal_;

protected:
    int limitePagina() const override { return 63; }
    void preparar() override;
    QList<ConsultaRelatorio> consultas() const override;
    void configurar(TextReport &) override;
    void cabecalhoPagina(int pagina) override;
    void percorrer(LeitorLinhas &linhas) override;
    void linhasFinais() override;

private:
    int primeiraFolha_ = 1, folha_ = 1;
};

class RelEstoquePatrimonio : public RelatorioEstoque
{
public:
    Decimal TotalCusto, TotalVenda, Margem; // of the last run

protected:
    int limitePagina() const override { return 63; }
    QList<ConsultaRelatorio> consultas() const override;
    void configurar(TextReport &) override;
    void cabecalhoPagina(int pagina) override;
    void percorrer(LeitorLinhas &linhas) override;
    void linhasFinais() override;
};
#pragma GCC visibility pop
