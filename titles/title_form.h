// The title form: one title of the working company (a receivable, a
// payable) with its instalments, the bills that the settlement, the
// reversal and the protest address by FATURA. The form of each side is a
// declaration on it: a LadoTitulo names its tables and columns, its number
// routines, its texts and what its clerk finds where; the side's class adds
// only what is its own (its header fields, its checks, its slips).
//
// A save is one transaction: the other party's rows locked first where the
// side says so (the lock order of its writers), the title row and its
// instalments as stored compared with what was read (a title changed,
// settled or deleted by another workstation meanwhile is refused, nothing
// written), the instalments, the title and the party's defaults. A delete
// is one transaction too, refused when a settlement exists.
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/edit_grid.h"
#include "core/forms/register_form.h"

#include "core/data/decimal.h"

#include <utility>
#include <vector>

class GradeEditavel;
class QLabel;
class QLineEdit;
struct ParcelaGerada;

// a framed name shown after a code: its panel, its calculated column (of
// that many characters), its width
struct NomeTitulo {
    const char *painel;
    const char *campo;
    int tamanho;
    int largura = 240;
};

// What tells one side of the titles from the other.
struct LadoTitulo {
    const char *tabela;        // the title's table, also its number column: "RECEBER"
    const char *tabelaParcela; // "RECEBER_PARCELA"
    const char *tabelaBaixa;   // "RECEBER_BAIXA"
    const char *colunaBaixado; // the instalment's settled amount: "VALOR_RECEBIDO"
    const char *parte;         // the other party's table and column: "CLIENTE"
    const char *controleParte; // "dbCliente"
    const char *pesquisaParte; // its search (F1): "TPESQUISA_CLIENTE"
    const char *controleNumero; // "dbReceber"
    const char *planoEmpresa;  // the company's default chart account: "PLANO_RECEBER"
    const char *formBaixas;    // the settlements of an instalment (Ctrl+R): "TVISUALISAR_RECEBIMENTO"
    const char *dicaGrade;     // the grid's tooltip
    const char *rotuloTotal;   // "Total Parcelas"
    const char *painelTotal;   // "pnlTotalParcelas"
    const char *nomeLancamento; // "contas a receber", in the delete's refusal
    const char *prefixoAnotacao; // "REF : ", before the document and the party's name
    const char *parteInexistente; // Enter on a party code not found
    // Enter on the party's code: in any edit (false: only a new title), an
    // empty code told
    bool parteAoAlterar = false;
    // lock the party's rows before the title's (its writers' lock order)
    bool travaParte = false;
    // Enter in the grid moves on without a change too (0 days, an amount in
    // browse); a row without a bank loses its collection setup
    bool enterSempreAvanca = false;
    bool cobrancaNaParcela = false;
    // the document number typed is kept trimmed and upper-case
    bool tituloMaiusculo = false;
    int (*numeroTitulo)(Connection &);
    int (*numeroFatura)(Connection &);
    bool (*liberarExclusao)(); // the release asked of a user who is not a super user
    int *selecionado;          // the title handed over: ReceberSelecionado
    int *faturaSelecionada;    // the bill handed over: FaturaReceber
    std::vector<NomeTitulo> nomes;
    std::vector<ColunaGrade> colunas;
};

// The declaration a title form starts from: its class and caption, its
// table keyed by company and number, the party as its name column, the
// number typed (drawn when a new title starts), the audit columns, the keys
// of the status bar; the side adds its fields. The pieces of its fields: a
// field with its label, a panel of the form's own, the issue date.
DefinicaoCadastro DefinicaoTitulo(const char *classe, const char *titulo, const LadoTitulo &lado);
CampoCadastro CampoTitulo(const char *controle, const char *coluna, const char *rotulo, int largura = 80);
CampoCadastro PainelTitulo(const char *nome, const char *rotulo = "");
// The fields of a title in their order: the number row, the party
// (`parte`, with its label) and its name, the document, the species, the
// total, the plan, then the side's own `meio`, the history, the issue date,
// the instalment grid taking the width and the height left, the footer.
std::vector<CampoCadastro> CamposTitulo(const LadoTitulo &lado, const char *rotuloParte, std::vector<CampoCadastro> meio);
// the first columns of the instalment grid, up to the bank's name (the
// discount titled `desconto`, that wide)
std::vector<ColunaGrade> ColunasParcela(const char *desconto, int largura);

class FormularioTitulo : public CadastroBase
{
    Q_OBJECT
public:
    FormularioTitulo(DefinicaoCadastro def, LadoTitulo lado, Connection *conexao, QWidget *parent);
    ~FormularioTitulo() override;

    QLabel *pnlUltimo = nullptr;
    GradeEditavel *dbgParcela = nullptr;
    ::Query SQL_PARCELA;
    DataSetProvider DSP_PARCELA;
    ClientDataSet PARCELA;
    DataSource *DS_PARCELA = nullptr;

    void Manutencao(ClientDataSet &dados, int tag) override;
    bool Grava() override;
    bool ValidarDados() { return Validar(); }
    // the next bill number
    long long GeraFatura();
    long long Ultimo() override;
    // the working company's highest title number, shown in "Último"
    long long MostraUltimo();
    // the instalments that have settlements: instalment number, settlements
    std::vector<std::pair<int, int>> VerificarBaixa();
    // whether the working company's journal holds the entry
    bool ValidarContabilidade(int numero);
    // the title's plan and species as its party's defaults
    void AtualizaParametro(Connection &c);
    // Enter in a cell of the instalment grid
    void EnterNaGrade(const QString &campo);
    // the sum of the instalments, shown below the grid
    Decimal SomaParcelas();
    // loads the working company's title; false when it has none of that number
    bool AbrirNumero(int numero);

protected:
    const LadoTitulo &lado() const { return lado_; }
    QLineEdit *caixaNumero() const { return caixaNumero_; }
    QLabel *painelTotal() const { return painelTotal_; }
    Connection &conexao() const { return *conn_; }
    int numeroAtual();
    void focarCampo(const char *controle);
    // a check of Validar refused: told, the focus on its control
    bool recusar(const char *mensagem, const char *controle);
    // the instalments of a new title appended from the plan's, each with
    // the side's own columns set by `colunas`
    void AcrescentarParcelas(const std::vector<ParcelaGerada> &parcelas,
                             const std::function<void(ClientDataSet &)> &colunas);
    // whether the plan's intervals date its instalments (told when not)
    bool IntervalosDoPlanoValidos(int parcelas, const QString &intervalos);
    void abrirParcelas(int numero);

    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    void NovoRegistro(ClientDataSet &dados) override;
    void AntesDeGravar(Connection &conexao, ClientDataSet &dados, bool inserindo) override;
    void Excluir(ClientDataSet &dados) override;

    // ---- the side's own steps
    // the calculated columns of the title and of an instalment beyond the
    // common ones (the species, the chart account, the weekday; the bank,
    // the weekday, the situation)
    virtual void CalcularTitulo(ClientDataSet &) {}
    virtual void CalcularParcela(ClientDataSet &) {}
    // the defaults of a new title beyond the common ones
    virtual void NovoTitulo(ClientDataSet &) {}
    // after a title is loaded (found or not)
    virtual void TituloAberto(bool) {}
    // before and after the save's transaction
    virtual bool AntesDaGravacao(bool) { return true; }
    virtual void DepoisDaGravacao(bool) {}
    // Enter in the number box; in another field of the header (false: the
    // base handles the key)
    virtual bool EnterNoNumero(QKeyEvent *e) = 0;
    virtual void EnterNoCampo(const QString &) {}
    // a key in the instalment grid that is the side's own (true: handled)
    virtual bool TeclaNaGrade(QKeyEvent *) { return false; }
    // the enabling of the side's own controls
    virtual void AtualizarTela();

private:
    void montarTela();
    void calcularTitulo(ClientDataSet &ds);
    void calcularParcela(ClientDataSet &ds);
    bool enterParte();
    void enterTitulo();
    void excluirTitulo(int numero, int parte);
    void abrirBaixas();

    LadoTitulo lado_;
    Connection *conn_;
    QLineEdit *caixaNumero_ = nullptr;
    QLabel *painelTotal_ = nullptr;
    QByteArray sqlUltimo_;
    bool atualizarParte_ = false;
};
#pragma GCC visibility pop
