// Copying products to another company: one product ("Replicação") or all
// products of a brand ("Replicação de Dados ").
#pragma once
#pragma GCC visibility push(default)

#include "tool_form.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TFrmReplicarProduto : public FormFerramenta
{
    Q_OBJECT
public:
    explicit TFrmReplicarProduto(Connection *c = nullptr, QWidget *parent = nullptr);
    CampoComPainel *origem, *destino;
    QLineEdit *txtProduto;
    QLabel *pnlProduto;
    QPushButton *cmdReplicar, *cmdSair;

    // Enter in Produto: the product of the origin company; true when found
    bool CarregarProduto();
    void cmdReplicarClick();
    void ReplicarCodigo();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    // the product loaded by the last Enter, and its company
    std::optional<std::pair<int, int>> carregado_;
};

class TfrmReplicarProdutosMarca : public FormFerramenta
{
    Q_OBJECT
public:
    explicit TfrmReplicarProdutosMarca(Connection *c = nullptr, QWidget *parent = nullptr);
    CampoComPainel *marca, *destino;
    QPushButton *cmdOK, *cmdSair;
    void cmdOKClick();
};

void RegistrarReplicacaoProduto();
#pragma GCC visibility pop
