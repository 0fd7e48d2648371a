// "Fechamento" (TFECHAMENTO_COMPRA): the closing values of the order shown
// in the order form (arrival, discount, down payment, freight, insurance,
// other expenses, freight terms, notes), on a row of its own read by the
// order's key. Saving works TOTAL out of them and writes the row in one
// transaction; a row another workstation changed meanwhile is refused.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"

class TLCT_COMPRA;

class TFECHAMENTO_COMPRA : public CadastroBase
{
    Q_OBJECT
public:
    explicit TFECHAMENTO_COMPRA(TLCT_COMPRA &pedido, QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

    void Manutencao(ClientDataSet &dados, int tag) override;
    bool Grava() override;

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    int compra_;
};

// "Compra" (TfrmImprimirCompra): the graphical order of the "Filial" and
// "Número" typed, to a PDF shown by the desktop's viewer
class QLineEdit;
class TfrmImprimirCompra : public Form
{
    Q_OBJECT
public:
    explicit TfrmImprimirCompra(QWidget *parent = nullptr);
    QLineEdit *edtFilial = nullptr;
    QLineEdit *edtNumero = nullptr;
    // writes the PDF into the folder and answers its path (empty: told why)
    QString Imprimir(const QString &pasta = {});

protected:
    void FormShow() override;
};

// "Compra" (TfrmCompraAdicionar): the product of ProdutoSelecionado added
// to the order being edited in the order form, from the product search
class QLabel;
class QPushButton;
class TfrmCompraAdicionar : public Form
{
    Q_OBJECT
public:
    explicit TfrmCompraAdicionar(QWidget *parent = nullptr);
    QLabel *pnlProduto = nullptr, *pnlDescricao = nullptr, *pnlMedia = nullptr, *pnlEstoque = nullptr,
           *pnlTotal = nullptr;
    QLineEdit *edtQuantidade = nullptr, *edtValor = nullptr, *edtPercentual = nullptr, *edtDesconto = nullptr;
    QPushButton *cmdAdicionar = nullptr, *cmdVoltar = nullptr;
    // "&Adicionar": true when the line went into the order
    bool Adicionar();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void calcularDesconto();
};
#pragma GCC visibility pop
