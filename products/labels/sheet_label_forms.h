// "EMISSÃO DE ETIQUETAS" (TETIQUETA): labels of a product of the working
// company printed on sheets through the text report, and "MANUTENCAO DE
// ETIQUETAS" (TETIQUETA_PRODUTO, F10 there): the label layout file.
#pragma once
#pragma GCC visibility push(default)

#include "sheet_labels.h"

#include "core/report/text_report.h"
#include "core/ui/form.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TETIQUETA : public Form
{
    Q_OBJECT
public:
    explicit TETIQUETA(QWidget *parent = nullptr);

    QLineEdit *txtProduto, *txtColunaInicial, *txtQuantidade;
    QTableWidget *dbgProduto;
    QPushButton *cmdImprimir, *cmdFechar;
    QLabel *stbStatus;

    // reads the layout file; a key that is no whole number is told and the
    // layout keeps 0 from it on
    void Configuracao();
    bool CarregarProduto(); // Enter in the product field
    void EmitirEtiqueta();  // "&Imprimir"
    const LayoutEtiqueta &layout() const { return layout_; }

    TextReport RELATORIO;

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    LayoutEtiqueta layout_;
    ProdutoEtiquetaFolha produto_;
    bool carregado_ = false;
};

class TETIQUETA_PRODUTO : public Form
{
    Q_OBJECT
public:
    explicit TETIQUETA_PRODUTO(QWidget *parent = nullptr);

    std::array<QLineEdit *, 9> campos{}; // in the order of kChavesEtiqueta, named txt + key
    QPushButton *cmdGravar, *cmdFechar;

    void LeConfiguracao();
    void cmdGravarClick();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
};

void RegistrarEtiquetasFolhaProduto();
#pragma GCC visibility pop
