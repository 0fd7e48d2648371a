// The monthly sales charts (all sales, a salesperson's, a product's
// quantities, a brand's) and the sales-team chart: the period and the code
// typed, the months of the approved orders read and summed, and a one-page
// drawing with the bars previewed on the drawn-document path.
#pragma once
#pragma GCC visibility push(default)

#include "month_buckets.h"
#include "chart_drawing.h"

#include "core/report/drawing_output.h"
#include "core/ui/form.h"

#include <optional>

class Connection;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

class FormGrafico : public Form
{
public:
    // the class name of each kind in the form catalogue
    static QString Classe(grafico::Tipo tipo);

    FormGrafico(grafico::Tipo tipo, Connection *conexao, QWidget *parent = nullptr);

    QLineEdit *txtDataInicial, *txtDataFinal;
    QLineEdit *codigo = nullptr; // txtVendedor, txtProduto, txtMarca
    QLabel *painel = nullptr;    // pnl_Vendedor, pnl_produto, pnl_Marca
    QPushButton *cmdOK, *cmdSair;
    QStatusBar *SB;

    // the run: reads the months, builds the page and previews it; an error
    // is shown and nothing is drawn
    void Imprimir();
    // the page and the drawing of the last run
    const grafico::Pagina &pagina() const { return pagina_; }
    DocumentoDesenhado documento() const;

    // the rows of the chart's query for a period and code (the team chart:
    // one per salesperson, by its sum ascending)
    static std::vector<grafico::LinhaGrafico> Ler(Connection &c, grafico::Tipo tipo, int empresa, const QDate &inicio,
                                                  const QDate &fim, std::optional<qlonglong> codigo);

protected:
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void consultarCodigo();
    grafico::Tipo tipo_;
    Connection *conexao_;
    grafico::Pagina pagina_;
};

// the chart forms of the catalogue, one per kind
template <grafico::Tipo T>
class GraficoDe : public FormGrafico
{
public:
    explicit GraficoDe(Connection *c = nullptr, QWidget *parent = nullptr) : FormGrafico(T, c, parent) {}
};
using TfrmGrafico_Vendas = GraficoDe<grafico::Tipo::Vendas>;
using TfrmGrafico_Vendedor = GraficoDe<grafico::Tipo::Vendedor>;
using TfrmGrafico_Produto = GraficoDe<grafico::Tipo::Produto>;
using TfrmGrafico_Marca = GraficoDe<grafico::Tipo::Marca>;

// the sums of the period per salesperson, as bars
class TfrmGrafico_Equipe : public FormGrafico
{
public:
    explicit TfrmGrafico_Equipe(Connection *c = nullptr, QWidget *parent = nullptr);
    void VisualizarGrafico() { Imprimir(); }
};
#pragma GCC visibility pop
