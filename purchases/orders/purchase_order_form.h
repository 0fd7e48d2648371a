// "Compras" (TLCT_COMPRA): one purchase order of the working company, its
// header with the searches of its codes, the item grid and the quick menu
// MNURapido from which approval, payables, return, prints and e-mail start.
//
// Saving is one transaction: the order row (locked first, its situation
// read under the lock: an order another workstation approved meanwhile, or
// a row changed since it was read, is refused as changed by another user
// and nothing is written), its lines and the supplier's purchase defaults.
// A save that is refused leaves the order as typed, in edit. Approval,
// payables, return and cancellation are the routines of
// purchase_order_approval.h, each one transaction.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/document_form.h"

#include "core/data/decimal.h"

class GradeEditavel;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
struct AutorCompra;
struct ResultadoCompra;

class TLCT_COMPRA : public CadastroDocumento
{
    Q_OBJECT
public:
    explicit TLCT_COMPRA(Connection *conexao = nullptr, QWidget *parent = nullptr);
    ~TLCT_COMPRA() override;
    static DefinicaoCadastro definicao();
    static DefinicaoDocumento documento();

    // the order form open now (the product search adds its lines there), or null
    static TLCT_COMPRA *Aberto();

    QLineEdit *dbCompra = nullptr;
    QLabel *pnlUltimo = nullptr;
    QLabel *pnlTotal = nullptr;
    GradeEditavel *dbgITEM = nullptr;
    QMenu *MNURapido = nullptr;
    QPushButton *cmdCotacoes = nullptr;
    QPushButton *cmdEmail = nullptr;
    ::Query SQL_ITEM;
    DataSetProvider DSP_ITEM;
    ClientDataSet ITEM;
    DataSource *DSITEM = nullptr;

    void Manutencao(ClientDataSet &dados, int tag) override;
    bool Validar() override;
    bool Grava() override;

    // opens the working company's order (and its lines); false when it has none
    bool AbrirCompra(int compra);
    bool AbrirDocumento(int numero) override { return AbrirCompra(numero); }
    // the sum of the lines' totals
    Decimal CalcularTotal();
    // a new line at the end of the order being edited; false (nothing added)
    // when the order is not being edited
    bool IncluirItem(int compra, int produto, const Decimal &percentual, const Decimal &desconto, const Decimal &valor,
                     const Decimal &quantidade);
    // whether the order is being edited (the product search adds lines then)
    bool EmEdicao() const;
    int CompraAtual();
    QString NomeFornecedor();
    // Enter in a cell of the item grid
    void EnterNaGrade(const QString &campo);
    void MostrarMenuRapido();
    // the tax-set test: true when every line's product has a tax set for the
    // order's transaction and states; each line without one is told
    bool VerificarTributacao();

    // the quick menu's actions
    void Aprovar();
    void ContasPagar();
    void Devolucao();
    void Fechamento();
    void EmitirOrdemCompra();
    void ImprimirTexto();
    void EnviarEmail();
    void Separacao();

protected:
    void FormShow() override;
    void FormClose(CloseAction &action) override;
    std::vector<ClientDataSet *> LinhasDoDocumento() override { return {&ITEM}; }
    bool IncluirLinha(GradeEditavel &) override;
    void LinhaExcluida(GradeEditavel &) override { CalcularTotal(); }
    std::optional<BuscaDaColuna> BuscaNaColuna(GradeEditavel &, const QString &campo) override;
    QString Pesquisar(const QString &classe) override;
    bool EnterNoCabecalho(const QString &controle) override;
    void TeclaF11NaLinha(GradeEditavel &) override;
    void TributacaoDaLinha(GradeEditavel &, bool conjunto) override;
    bool PodeDeixarPara(int numero) override;
    void NovoRegistro(ClientDataSet &dados) override;
    void AntesDeGravar(Connection &conexao, ClientDataSet &dados, bool inserindo) override;
    void Excluir(ClientDataSet &dados) override;
    void Listagem() override;

private:
    void montarTela();
    void montarMenu();
    void calcularCompra(ClientDataSet &ds);
    void calcularItem(ClientDataSet &ds);
    void abrirItens(int compra);
    void atualizarTela();
    void focarCampo(const char *controle);
    void enterFornecedor();
    bool enterProduto();
    void enterReferencia();
    void AtualizaParametro(Connection &c);
    void mostrarResultado(const ResultadoCompra &r);
    Connection &conexao() const { return ConexaoDocumento(); }
    // a line's quantity or unit price changed in any way: its total follows
    void itemAlterado(const QString &campo);

    bool recalculandoItem_ = false;
    bool somando_ = false;
};

void RegistrarFormulariosPedidoCompra();
#pragma GCC visibility pop
