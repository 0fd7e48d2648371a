// "Pedido" (TLCT_VENDA_ITEM): the current item of the order form's item
// list (VIVudorov.ITEM) in a form of its own, with the item form's price,
// discount and commission rules and its checks. Saving posts the item into
// the item list; it reaches the database with the next save of the order.
#pragma once
#pragma GCC visibility push(default)

#include "order_item_dataset.h"

#include "core/forms/register_form.h"

class QCheckBox;
class QLabel;
class QLineEdit;

class TLCT_VENDA_ITEM : public CadastroBase
{
    Q_OBJECT
public:
    explicit TLCT_VENDA_ITEM(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

    QCheckBox *chkLeitor = nullptr;
    QLineEdit *txtCodigoBarras = nullptr;
    QLabel *lblCodigoBarras = nullptr;
    QLabel *lblDescricao = nullptr;
    QLabel *imgFoto = nullptr;

    void Manutencao(ClientDataSet &dados, int tag) override;
    bool Validar() override;
    bool Grava() override;
    DireitosCadastro direitos() const override;

protected:
    void FormShow() override;
    void FormClose(CloseAction &action) override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void incluir();
    bool enterProduto();
    void enterCodigoBarras();
    void aplicarComissao();
    void carregarFoto();
    QString situacaoPedido() const;
    LimitesDoItem limitesDaGrade_; // put back when the form closes
};
#pragma GCC visibility pop
