// "MANUTENÇÃO DE PEDIDOS" (TFECHAMENTO_VENDA): the commercial and shipping
// data of the order shown in the order form, on the same row of the shared
// dataset VIVudorov.PEDIDO. Saving works the order's total out of the
// products, the down payment, freight, insurance, other costs and the
// discounts, and writes the row in one transaction; a row another
// workstation changed meanwhile is refused, never overwritten.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/register_form.h"

class QLabel;
class QPlainTextEdit;

class TFECHAMENTO_VENDA : public CadastroBase
{
    Q_OBJECT
public:
    explicit TFECHAMENTO_VENDA(QWidget *parent = nullptr);
    static DefinicaoCadastro definicao();

    QLabel *lblMensagemFiscal = nullptr;
    QPlainTextEdit *memMensagemProduto = nullptr;

    void Manutencao(ClientDataSet &dados, int tag) override;
    bool Validar() override;
    bool Grava() override;

protected:
    void FormShow() override;
    void FormClose(CloseAction &action) override;
    bool FormKeyDown(QKeyEvent *e) override;
    void DepoisDeGravar(bool inserindo) override;

private:
    void carregarMensagens();
    // the calculator buttons beside the amounts
    void colocarCalculadoras();
    // the calculator; SUBTOTAL opens it with the products' amount, DESCONTO
    // takes its value back while the order is edited, any other only opens it
    void calculadora(const QString &coluna);
    void mostrarDescontoNota(bool visivel);
    QString situacao();
};
#pragma GCC visibility pop
