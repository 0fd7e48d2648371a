// The shipping-list form "Romaneio" (TLCT_ROMANEIO, form variable
// LCT_ROMANEIO): a list is started (Novo, or Enter on an empty number) with
// a number drawn from GEN_ROMANEIO, its route picked (F1: TPESQUISA_ROTAS;
// Enter loads the route's waiting orders) and its carrier (F1:
// TPESQUISA_TRANSPORTADOR); Space marks the orders of the grid while the
// running totals and the carrier's capacity are followed; Gravar ties the
// marked orders to the list; the popup menu MNURapido (Ferramentas, F10)
// approves it ("&A - Faturar") and prints it. Writes go through the
// routines of shipping_list.h, one transaction each.
#pragma once
#pragma GCC visibility push(default)

#include "shipping_list.h"

#include "core/ui/form.h"

#include <QString>

#include <vector>

class Action;
class ActionList;
class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QStatusBar;
class QTableWidget;
class QToolBar;

// a row of the orders grid
struct LinhaPedidoRomaneio {
    PedidoDoRomaneio pedido;
    QString emissao, cliente, fantasia, cidade, uf, plano, especie, vendedor;
    Decimal subtotal;
};

class TLCT_ROMANEIO : public Form
{
    Q_OBJECT
public:
    explicit TLCT_ROMANEIO(QWidget *parent = nullptr);
    ~TLCT_ROMANEIO() override;

    QLineEdit *txtRomaneio, *txtCodigoRota, *txtRota, *txtTransportador;
    QLabel *lblUltimo, *lblNomeTransportador, *lblSituacao, *lblUsuario, *lblTerminal, *lblData, *lblHora;
    QLabel *lblPesoBruto, *lblPesoLiquido, *lblPedidos, *lblTotal;
    QTableWidget *dbgPedidos;
    QGroupBox *pnProcessos;
    QCheckBox *chkPedido, *chkEstoque, *chkFinanceiro, *chkPedidosEmitidos, *chkCarregamento, *chkEntrega;
    ActionList *ActionList_Botoes;
    QToolBar *TB_OPCAO;
    QStatusBar *SB_OPCAO;
    QMenu *MNURapido;
    QAction *MNUAprovar;

    // the toolbar's one handler, by the action's kind (2 to 10)
    void Manutencao(int tipo);
    bool editando() const { return editando_; }

    // Enter on the list number: opens it (false: none), or starts a new one when empty
    bool AbrirRomaneio(const QString &numero);
    void NovoRomaneio();
    // Enter on the route code while the list is being created
    void CarregarRota();
    void PesquisarRota();
    void PesquisarTransportador();
    // Space on the current order
    void Marcar();
    bool ValidarDados();
    bool Grava();
    void Aprovar();
    void Excluir();
    void AbrirMenu();

    // the prints of the open list
    void EmitirPedido();
    void RomaneioCarregamento();
    void RomaneioEntrega();
    void ManifestoCarga();
    void EmitirProtocolo();
    void SeparacaoMarca();
    // the invoice-number register and the bank-slip setup (no entry of the
    // form's menu reaches them)
    void AbrirCadastroNF();
    void AbrirCadastroBoleto();

    const CabecalhoRomaneio &cabecalho() const { return cab_; }
    const TotaisRomaneio &totais() const { return totais_; }
    const std::vector<LinhaPedidoRomaneio> &linhas() const { return linhas_; }
    const QString &situacao() const { return situacao_; }

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    Connection &conexao() const;
    void carregarPedidos(int romaneio, int rota);
    void mostrarPedidos();
    void mostrarLinha(int r);
    void mostrarTotais();
    void mostrarCabecalho();
    // the carrier's name and capacity for the code in the list
    void mostrarTransportador();
    void atualizarBotoes();
    void lerCabecalhoDosCampos();
    bool carregarLista(int romaneio);
    void limpar();
    std::vector<PedidoDoRomaneio> grade() const;
    AutorRomaneio autor() const;
    int linhaAtual() const;
    void abrirPedido();
    void abrirFinanceiro();
    void abrirNota();
    void imprimir(int qual);

    CabecalhoRomaneio cab_;
    QString situacao_;
    bool carregada_ = false; // a list is on show
    bool nova_ = false;      // not yet written
    bool editando_ = false;
    TotaisRomaneio totais_;
    Decimal capacidade_;
    std::vector<LinhaPedidoRomaneio> linhas_;
};
#pragma GCC visibility pop
