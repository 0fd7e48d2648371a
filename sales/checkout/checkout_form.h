// TfrmCheckOut ("Check Out"): the full-screen counter of the depot. The
// clerk opens an order (F2, with the customer dialog), scans the products
// by bar code (each item taking the batch of the product's latest inbound
// invoice), and closes the order (F5), which is then printed for the depot
// as waiting for approval. The order stays in situation N: the checkout
// moves no stock and writes no receivable; approval in the sales order
// form does that, once.
#pragma once
#pragma GCC visibility push(default)

#include "checkout_data.h"
#include "checkout_list.h"

#include "core/ui/form.h"

#include <optional>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QStatusBar;

class TfrmCheckOut : public Form
{
    Q_OBJECT
public:
    explicit TfrmCheckOut(QWidget *parent = nullptr);

    QLineEdit *txtCodigoBarras, *txtLote, *txtQuantidade, *txtValor, *txtDesconto;
    QLabel *lblDescricao, *lblEstoque, *lblTotalItem;
    QListWidget *lstItens;
    QLabel *pnlTotalSemDesconto, *pnlTotalComDesconto, *lblSituacao, *imgFoto;
    QPushButton *btnPedido;
    QStatusBar *StatusBar1;
    QAction *acNovo, *acFinalizar, *acProduto, *acConfig;
    // F10: "&CANCELAR CUPOM", "CORRES&PONDENCIA", "CONSULTA LOTE"
    QMenu *PopupMenu1;
    QAction *MNUCancelarCupom, *MNUCorrespondencia, *MNUConsultaLote;
    // the payment-form pop-up: its entries set FormaPagamento (1-6), which
    // nothing reads; attached to no control
    QMenu *MNUFormaPagamento;
    int FormaPagamento = 0;

    bool PedidoAberto() const { return aberto_; }
    int PedidoAtual() const { return pedido_; }
    const SelecoesCheckout &Selecoes() const { return selecoes_; }
    const CupomCheckout &Cupom() const { return cupom_; }
    // the photo file shown for the current product (empty: none)
    const QString &FotoMostrada() const { return foto_; }

    // the counter's actions, as the keys and menu entries run them
    void NovoPedido();
    void ConsultarProduto();
    void FinalizarPedido();
    void CancelarCupom();

    // The application-message handler of the counter: any input message
    // zeroes the idle counter; true (swallowed) for the screen-saver
    // request. Installed on nothing.
    bool AppMsg(int mensagem, int parametro);
    static constexpr int kMensagemComando = 0x0112; // WM_SYSCOMMAND
    static constexpr int kProtecaoTela = 0xF140;    // SC_SCREENSAVE

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    bool FormCloseQuery() override;

private:
    void lerCores();
    void mostrarTotais();
    void mostrarFoto(int produto);
    void limparProduto();
    void liberar(const QString &situacao, bool manterLote);
    void entradaQuantidade();
    void entradaValor();
    void incluirItem();
    void excluirItemSelecionado();
    void pesquisarProduto();
    void abrirPedidoMostrado();
    bool avisarSemPedido();
    std::optional<Decimal> numero(QLineEdit *campo, const QString &aviso);
    bool estoqueInsuficiente(const Decimal &quantidade) const;

    CupomCheckout cupom_;
    SelecoesCheckout selecoes_;
    std::optional<ProdutoCheckout> produto_;
    QString foto_;
    int pedido_ = 0;
    bool aberto_ = false;
};
#pragma GCC visibility pop
