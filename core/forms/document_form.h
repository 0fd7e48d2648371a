// The document form: one document of the working company (an order, an
// invoice, a service order...) kept through the register actions, as the
// register base keeps a code table, with what every document form shares:
//
//  - the header, declared as a register's fields, with the number panel
//    (the box where the number of the document on show stands and another
//    is typed to open it, and "Último", the company's highest number);
//  - the item grid (GradeEditavel): Enter goes one column to the right and
//    from the last back to the code, Down past the last line adds none, "."
//    typed as "," where the grid says so, the code and its name on one row,
//    F1 searches the column's code, Insert and Delete add and remove lines,
//    Esc leaves the grid for the header;
//  - the totals panel below the grid;
//  - the lock of a document in another state (approved, authorised): the
//    save takes the document's row first and refuses a document whose state
//    another workstation changed since it was read (the stale-save refusal);
//  - Esc in a memo or the grid goes to the number box; the close while
//    editing is refused with the declaration's warning.
//
// A document form is a DefinicaoCadastro (the header) with a
// DefinicaoDocumento (the number, its generator, the grid's rules) and the
// few steps that are its own:
//
//     class TLCT_OS : public CadastroDocumento {
//     public:
//         TLCT_OS() : CadastroDocumento(definicao(), documento(), nullptr) {
//             dbNumero = MontarCaixaNumero(); pnlUltimo = MontarUltimo();
//             dbgITEM = MontarGradeItens(new ModeloGradeEditavel({...}), DSITEM, "pnlItens");
//         }
//         static DefinicaoCadastro definicao() {
//             DefinicaoCadastro d = CabecalhoDocumento("TLCT_OS", "Ordem de Serviço", "OS", "NUMERO");
//             d.campos = {PainelProprio("pnlNumero"), ComBusca(CampoNaAba("dbCliente", "CLIENTE", "Cliente", 80, {})),
//                         PainelProprio("pnlItens"), PainelProprio("pnlTotais")};  // pnlItens: preenche
//             return d;
//         }
//         static DefinicaoDocumento documento() {
//             DefinicaoDocumento d = DocumentoNumerado("dbNumero", "pnlNumero", "NUMERO", "OS", "GEN_OS",
//                                                      "SELECT MAX(NUMERO) FROM OS WHERE EMPRESA = :EMPRESA");
//             d.codigos = {{"dbCliente", "CLIENTE", "TPESQUISA_CLIENTE"}};
//             return d;
//         }
//     protected:
//         bool AbrirDocumento(int numero) override;          // the header and its lines
//         std::vector<ClientDataSet *> LinhasDoDocumento() override { return {&ITEM}; }
//         bool IncluirLinha(GradeEditavel &) override;       // Insert: NovaLinha(ITEM, ProximaLinha(ITEM))
//         void AntesDeGravar(Connection &c, ClientDataSet &d, bool inserindo) override {
//             if (!inserindo) LerSobTrava(c, d, "UPDATE OS SET SITUACAO = SITUACAO WHERE ...", "SELECT SITUACAO ...", {"SITUACAO"});
//             GravarLinhas(ITEM);
//         }
//         bool Grava() override { return GravarDocumento(); }
//         QString Pesquisar(const QString &classe) override { return ::AbrirPesquisa(classe); }
//     };
#pragma once
#pragma GCC visibility push(default)

#include "core/forms/number_panel.h"
#include "core/forms/register_form.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>
#include <vector>

class GradeEditavel;
class ModeloGradeEditavel;
class QLabel;
class QLineEdit;
class QMenu;

// a header field whose code F1 searches
struct CodigoDoCabecalho {
    QString controle; // "dbFornecedor"
    QString coluna;   // "FORNECEDOR"
    QString pesquisa; // "TPESQUISA_FORNECEDOR"
};

// a column of the item grid whose code F1 searches
struct BuscaDaColuna {
    QString pesquisa; // "TPESQUISA_PRODUTO"
    QString destino;  // the column the pick goes into (the grid's, as a rule)
};

// what Down does in the item grid
enum class RegraBaixo {
    SemLinhaNova, // the line typed is kept; past the last line nothing is added
    SoGrava,      // the line typed is kept (outside a cell's editor); the grid moves on as it does
    DaGrade,      // the grid's own
};

struct DefinicaoDocumento {
    // the number panel: the box (in `painelNumero`), the column it shows
    QString caixaNumero;
    QString painelNumero;
    QString colunaNumero;
    // "Último": its panel (empty: the number's), its name and whether it
    // carries the label; the company's highest number is read by `sqlUltimo`
    // (one value, :EMPRESA bound to the working company)
    QString painelUltimo;
    QString nomeUltimo = QStringLiteral("pnlUltimo");
    RotuloUltimo rotuloUltimo = RotuloUltimo::Com;
    const char *sqlUltimo = nullptr;
    // the generator of new numbers, raised to the table's highest number
    // when the form shows (empty: none)
    QString tabela;
    QString gerador;
    // the header's codes F1 searches while the document is being edited
    std::vector<CodigoDoCabecalho> codigos;
    // header memos keep Enter, Up and Down; Esc in them goes to the number
    // box (a name ending in "*" takes every control it begins)
    QStringList memos;
    // where Esc in the item grid goes (empty: the number box)
    QString focoEsc;
    RegraBaixo baixo = RegraBaixo::SemLinhaNova;
    // F1 on an empty grid searches the code of a new line (the search adds it)
    bool buscaSemLinhas = false;
    // the question of Delete on a line
    QString confirmaExclusao = QStringLiteral("Confirma a exclusão ? ");
    // where the quick menu opens
    QPoint posicaoMenu{500, 120};
};

// The declaration of a document numbered in `colunaNumero`: its number box
// `caixa` in the panel `painel`, its generator `gerador` of the table
// `tabela` (empty: none) and the query of "Último"
DefinicaoDocumento DocumentoNumerado(const QString &caixa, const QString &painel, const QString &colunaNumero,
                                     const QString &tabela = {}, const QString &gerador = {},
                                     const char *sqlUltimo = nullptr);

// the row of a form's own table (a struct with a `controle`) for a control, or null
template <class T, size_t N>
const T *PorControle(const T (&tabela)[N], const QString &controle)
{
    for (const T &t : tabela)
        if (controle == QLatin1String(t.controle))
            return &t;
    return nullptr;
}

// the header codes F1 searches, from a form's own table of them (a struct
// with `controle`, `coluna` and `pesquisa`)
template <class T, size_t N>
std::vector<CodigoDoCabecalho> CodigosDe(const T (&tabela)[N])
{
    std::vector<CodigoDoCabecalho> codigos;
    for (const T &t : tabela)
        codigos.push_back({QString::fromLatin1(t.controle), QString::fromLatin1(t.coluna), QString::fromLatin1(t.pesquisa)});
    return codigos;
}

// The header of a document of the working company in `tabela`, keyed by
// EMPRESA and `colunaNumero`: the number typed into the number box (a new
// one drawn by the form when a document starts), the company as the parent
// key, Consultar and Imprimir on the toolbar, and the close refused while
// the document is edited.
DefinicaoCadastro CabecalhoDocumento(const QString &classe, const QString &titulo, const QString &tabela,
                                     const QString &colunaNumero);

class CadastroDocumento : public CadastroBase
{
    Q_OBJECT
public:
    const DefinicaoDocumento &documento() const { return doc_; }

    // the number of the document on show (or being typed as new), 0 for none
    int NumeroDocumento();
    // shows the company's highest number in "Último" and answers it
    virtual long long MostraUltimo();

    // ---- the steps of a document form
    // opens the company's document of this number with its lines (0: an
    // empty form); true when found
    virtual bool AbrirDocumento(int numero) = 0;

protected:
    CadastroDocumento(DefinicaoCadastro def, DefinicaoDocumento doc, Connection *conexao, QWidget *parent = nullptr);
    CadastroDocumento(DefinicaoCadastro def, DefinicaoDocumento doc, Connection &conexao, ::Query &consulta,
                      ClientDataSet &dados, QWidget *parent = nullptr);

    Connection &ConexaoDocumento() const { return *conexao_; }
    QLineEdit *CaixaDoNumero() const { return caixa_; }
    QLabel *PainelDoUltimo() const { return ultimo_; }

    // the datasets of the document's lines (items, services)
    virtual std::vector<ClientDataSet *> LinhasDoDocumento() { return {}; }
    // Insert in a grid: a new line; true when the focus goes to its code
    virtual bool IncluirLinha(GradeEditavel &) { return false; }
    // a line was removed with Delete
    virtual void LinhaExcluida(GradeEditavel &) {}
    // the search of F1 in a column of a grid (none: F1 does nothing there)
    virtual std::optional<BuscaDaColuna> BuscaNaColuna(GradeEditavel &, const QString &) { return std::nullopt; }
    // opens a search by its class and answers the code picked (empty: none)
    virtual QString Pesquisar(const QString &) { return {}; }
    // Enter in a header control, before the common steps (false: the key stops there)
    virtual bool EnterNoCabecalho(const QString &) { return true; }
    // F11 and Ctrl+T / Ctrl+C (the tax set, the tax group) on a line
    virtual void TeclaF11NaLinha(GradeEditavel &) {}
    virtual void TributacaoDaLinha(GradeEditavel &, bool /*conjunto*/) {}
    // Enter in a cell of a grid, once what was typed is in its field: by
    // default one column to the right, from the last back to the code
    virtual void EnterNaLinha(GradeEditavel &grade, const QString &campo);
    // leaving a document being edited for the one typed in the number box
    virtual bool PodeDeixarPara(int) { return PodeDescartar(); }

    // ---- the header
    // the number box, in the number's panel, and "Último" (each form builds
    // them where its panels have them)
    QLineEdit *MontarCaixaNumero();
    QLabel *MontarUltimo();
    // the FormShow of a document form: the window at its size, the generator
    // raised, "Último", the document `numero` opened, the focus on the number
    void MostrarDocumento(int numero);
    // Enter in the number box: 0 starts a new document (where it may be
    // added), another number opens that one once the one being edited may
    // be left (its lines dropped)
    void EnterNoNumero();
    // F1 in a header code (codigos): the pick written into its column
    void PesquisarNoCabecalho(const QString &controle);
    const CodigoDoCabecalho *CodigoDe(const QString &controle) const;
    // where the focus goes: the control brought to the front (its page too)
    void FocarControle(const QString &nome);
    // the columns `colunas` of `dados` take the non-null values of `valores`, in order
    void CopiarValores(ClientDataSet &dados, const Row &valores, std::initializer_list<const char *> colunas);
    // the document's lines dropped: the one being typed cancelled, the pending ones undone
    void DescartarLinhas();
    // Tag 6 of a document: the base's cancel, and once the document is no
    // longer edited its lines dropped; true when the edit was cancelled (the
    // form then opens the lines of an empty document again)
    bool CancelarDocumento(ClientDataSet &dados);

    // ---- the quick menu
    // an entry of a menu of the form's own, named and bound
    QAction *EntradaDoMenu(QMenu *menu, const char *nome, const char *rotulo, std::function<void()> faz);
    // the menu at the declaration's place, when a document is on show
    void MostrarMenuDocumento(QMenu *menu);

    // ---- the item grid
    // the grid of lines `nome` over `dados` (the grid takes the model), put
    // into the panel `painel` of the declaration; its cells take typing while
    // `podeEditar` answers so (while the document is edited when not given);
    // Enter in a cell runs EnterNaLinha
    GradeEditavel *MontarGradeItens(ModeloGradeEditavel *modelo, DataSource *dados, const QString &painel,
                                    const QString &nome = QStringLiteral("dbgITEM"),
                                    std::function<bool()> podeEditar = {});
    // a grid of lines the form built itself (a grid class of its own)
    void AdotarGrade(GradeEditavel *grade) { grades_.push_back(grade); }
    // the grid that holds the focus widget (null: none of the form's grids)
    GradeEditavel *GradeDoFoco() const;
    // cells take typing, or not, as the document is edited
    void LiberarDigitacao(std::initializer_list<GradeEditavel *> grades, bool sim);
    // Enter's move: one column to the right, from the last back to `codigo`
    void SeguirNaGrade(GradeEditavel &grade, const QString &campo, const QString &codigo);
    // The keys of a grid of lines: Insert, Delete, F1, F11, Down, Esc,
    // Ctrl+T and Ctrl+C, and the function keys of the toolbar. True when
    // taken; false leaves the key to the grid (Enter, arrows, typing).
    bool TeclaNaGrade(GradeEditavel &grade, ClientDataSet &linhas, QKeyEvent *e);
    // the next line number of a dataset of lines (1 for the first)
    static int ProximaLinha(ClientDataSet &linhas);
    // a new line at the end: its company, the document's number and its line number
    void NovaLinha(ClientDataSet &linhas, int item);

    // ---- the totals panel
    // a stretch in a panel of the declaration (what follows stands at its right)
    void EsticarPainel(const QString &painel);
    // the label `rotulo` and a framed total named `nome` in `painel`, right-aligned
    QLabel *TotalNoPainel(const QString &painel, const QString &rotulo, const QString &nome, int largura = 110);

    // ---- the save
    // The document's row locked in the saving transaction (`travar`: an
    // update of the row by :EMPRESA and :NUMERO that changes nothing) and
    // `colunas` read under the lock (`ler`, the same parameters): a row gone,
    // or one whose columns differ from what was read, is refused as changed
    // by another user. Answers the row read.
    // the lines of `linhas` (the one being typed posted) written in the
    // saving transaction; a refused one undoes it all
    void GravarLinhas(ClientDataSet &linhas,
                      const QString &recusa = QStringLiteral("A gravação dos itens foi recusada pelo banco de dados."));
    Row LerSobTrava(Connection &c, ClientDataSet &dados, const char *travar, const char *ler,
                    std::initializer_list<const char *> colunas);
    // the same with the area's own lock routine (true: the row is there)
    Row LerSobTrava(Connection &c, ClientDataSet &dados, const std::function<bool(Connection &, int numero)> &travar,
                    const char *ler, std::initializer_list<const char *> colunas);
    // Grava of a document: the record and its lines in one transaction with
    // `tambem`, `antes` run first (the totals); the document opened again and
    // "Último" shown after it; false when refused (told; the document stays
    // as typed, in edit)
    bool GravarDocumento(const std::function<void()> &antes = {},
                         const std::function<void(Connection &)> &tambem = {});

    // a step of the document's own (an area routine's transaction): a
    // refusal of the database is told (MostrarRecusa) and answers false
    template <class F>
    bool Executar(F &&passo)
    {
        try {
            passo();
            return true;
        } catch (const DbError &e) {
            MostrarRecusa(e);
            return false;
        }
    }

    bool FormKeyDown(QKeyEvent *e) override;

private:
    DefinicaoDocumento doc_;
    Connection *conexao_;
    QLineEdit *caixa_ = nullptr;
    QLabel *ultimo_ = nullptr;
    std::vector<GradeEditavel *> grades_;
};
#pragma GCC visibility pop
