// The order form "Faturamento" (TLCT_VENDA): one sales order of the working
// company on the shared datasets VIVudorov.PEDIDO and VIVudorov.ITEM, its
// header with the searches of its codes, the item grid and the quick menu
// MNURapido from which the order's operations start.
//
// Saving is one transaction: the order row with its user stamps, the item
// rows, the totals and blocks worked out from them and the customer's
// defaults. The order row is locked first and its situation read under the
// lock: an order another workstation approved, released or cancelled since
// it was read, like a row another workstation changed, is refused with the
// register base's "alterado por outro usuário" and nothing is written; the
// order stays as typed. A save that meets another workstation's transaction
// waits for it or runs again (RepetirEmConflito). Rights come from the user's flags and the module's access row; a
// supervisor release authorises only the one action it was asked for and
// the clerk stays the signed-in user.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/document_form.h"

#include "core/data/decimal.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

class GradeItens;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
struct AutorizacaoPedido;
struct ProdutoLido;

// The order's invoice side, lent by the invoicing subsystem when it
// registers its forms: the NFe action and the quick menu's fiscal record
// ("&E - Livro Fiscal - Lançamento Fiscal"), each given the order shown.
// The NFe action answers the new text of the status panel of the next
// fiscal number (empty: the panel stays). Unset, they open the NF-e form
// and the outbound invoice form as they are. `pesquisaNF` finds the order's
// invoice that is not cancelled for the printed order (unset: none printed).
// `nfce` is the NFC-e button's action (unset: the NFC-e form opens as it is).
struct AcoesNotaPedido {
    std::function<QString(int pedido)> nfe;
    std::function<void(int pedido)> lancamentoFiscal;
    std::function<int(Connection &conexao, int empresa, int pedido, QString *chave)> pesquisaNF;
    std::function<void(int pedido)> nfce = {};
};
AcoesNotaPedido &AcoesNotaDoPedido();

class TLCT_VENDA : public CadastroDocumento
{
    Q_OBJECT
public:
    explicit TLCT_VENDA(QWidget *parent = nullptr);
    ~TLCT_VENDA() override;
    static DefinicaoCadastro definicao();
    static DefinicaoDocumento documento();

    QLineEdit *dbPedido = nullptr;
    GradeItens *dbgITEM = nullptr;
    DataSource *DSITEM = nullptr;
    QMenu *MNURapido = nullptr;
    QLabel *pnlUltimo = nullptr;
    QLabel *lblCertificado = nullptr;
    QLabel *lblProcessamento = nullptr;
    QPushButton *cmdIncluirProduto = nullptr;
    QPushButton *cmdExcluirProduto = nullptr;
    QPushButton *cmdNFCe = nullptr;

    void Manutencao(ClientDataSet &dados, int tag) override;
    bool Validar() override;
    // the NFC-e button: the order's consumer invoice, the focus back on the
    // order number
    void cmdNFCeClick();
    bool Grava() override;

    // starts a new order with its defaults (nothing stored until saved)
    void IncluirPedido();
    long long GeraNumeroPedido();
    // the order of the working company with this number (another company's
    // order of the same number is never the one shown); false (and the form
    // emptied) when the company has none
    bool AbrirPedido(int pedido);
    bool AbrirDocumento(int numero) override { return AbrirPedido(numero); }
    // a new item at the end of the order being edited
    bool IncluirProduto();
    // the current item, on confirmation
    void ExcluirProduto();
    // Enter in a cell of the item grid
    void EnterNaGrade(const QString &campo);
    // the quick menu at its place
    void MostrarMenuRapido();

    // the certificate's notice for the days left (empty: nothing to say)
    static QString AvisoCertificado(const std::optional<int> &dias, bool &vencido);

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    void NovoRegistro(ClientDataSet &dados) override;
    void AntesDeGravar(Connection &conexao, ClientDataSet &dados, bool inserindo) override;

private:
    void montarTela();
    void montarMenu();
    void atualizarTela();
    void esvaziar();
    void recarregar();
    int pedidoAtual();
    QString situacao();
    bool superModulo() const;
    // the supervisor dialog for one action; the signed-in user is kept.
    // `superAutorizador`: the authorising user is a supervisor
    bool pedirLiberacao(bool *superAutorizador = nullptr);
    AutorizacaoPedido quem();
    bool podeEditarItens();
    void focarCampo(const char *controle);

    // header fields
    bool enterCliente();
    bool enterVendedor();
    bool enterCodigo(const char *tabela, const char *coluna, const QString &controle);
    void enterComissao();
    void buscarAnotacao();
    void avisarInscricoes();
    void atualizarParametrosCliente(Connection &c);

    // item grid
    std::optional<ProdutoLido> produtoDoItem();
    void produtoNaGrade();
    void buscarProdutoNaGrade();
    void quantidadePorCaixa();
    void abrirFormularioItem();
    // Ctrl+T (the tax set) and Ctrl+C (the tax group) of the current item
    void abrirTributacao(bool conjunto);

    // quick menu
    void aprovar();
    bool liberar();
    void devolver();
    void condicional();
    void cancelar();
    void bloquear();
    void gerarProposta();
    void abrirFinanceiro();
    void mostrarResultado(const QStringList &mensagem, const QStringList &avisos);

    // F1 in a header field: the pick goes on as if typed, with the field's Enter
    void buscarNoCabecalho(const QString &controle);
    bool pesquisando_ = false;   // a header search is open
    bool enterDaPesquisa_ = false; // the search's Enter came while it closed
    bool engolirEnter_ = false;  // the search's Enter is still on its way
    bool novoPedido_ = false;    // the record in insert state is a new order
    // items of an approved order removed since it was read: their stock
    // goes back with the save
    std::vector<std::pair<int, Decimal>> estornos_;
};

// the order forms in the form catalogue
void RegistrarFormulariosPedidos();
#pragma GCC visibility pop
