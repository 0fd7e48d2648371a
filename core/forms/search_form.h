// The search form: a grid over the rows of one table, filtered by a name
// prefix, that answers the picked code in RetornoPesquisa.
//
// Two filter styles:
//  - Campo: the upper-case edit `txtPesquisa`; F5 runs the query with the
//    text as the prefix; every key press positions the grid on the first
//    row whose name begins with the text;
//  - Coletor: no edit; the printable keys typed anywhere are collected (at
//    most 31 characters) in the label `lblPesquisa`, Backspace removes the
//    last one, Ctrl+V / Ctrl+C paste / copy it; each key positions the grid;
//    F5 runs the query with the text as the prefix.
// Either filter takes no control characters and, once the rows are open,
// no more than the name column holds (its size in the metadata; in a
// search that matches the whole text, counted as the text is bound,
// escaped), so F5 never binds a text the column cannot take.
// Enter (or a double click) picks the current row: RetornoPesquisa takes its
// key, the form closes and the caller's focused control receives a Return,
// so its focus moves on. Esc answers definicao().respostaEsc ("" or "0").
// The window's close box leaves RetornoPesquisa as it was.
//
// A search reads its rows a packet at a time (definicao().pacote): the grid
// asks for the next packet as it is scrolled to the end. Typing positions
// the list by the column it is sorted by (the first column of its ORDER BY):
// one query, with the list's own conditions and the typed text bound, finds
// the first row at or after the text; when that row is not among the rows
// read, the list is read on from it (and read back a packet at a time as the
// grid is moved above its first row; Ctrl+Home goes back to the start), so
// no row before it is read. A list not sorted by the name column (unless the
// search positions by whatever column sorts it, posicionaPelaOrdem) is
// searched by the name among its rows, read on until one matches.
// The row count in the status bar is that of every row the filter takes,
// counted by the database once the first rows are on show: a list longer
// than its first packet is counted off the interface thread, on a
// connection of the search's own, so that typing never waits for it.
//
//     class TPESQUISA_COBRADOR : public PesquisaBase {
//     public:
//         TPESQUISA_COBRADOR() : PesquisaBase(definicao()) {}
//         static DefinicaoPesquisa definicao() {
//             DefinicaoPesquisa d;
//             d.classe = "TPESQUISA_COBRADOR"; d.titulo = "Pesquisa de Cobradores";
//             d.sql = "select * from COBRADOR Where NOME STARTING WITH :NOME ORDER BY NOME";
//             d.campoChave = "COBRADOR"; d.campoNome = "NOME";
//             d.estilo = EstiloFiltro::Coletor;
//             d.colunas = {{"COBRADOR", "Código", 70}, {"NOME", "Nome", 380}};
//             return d;
//         }
//     };
#pragma once
#pragma GCC visibility push(default)

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"
#include "core/data/query.h"
#include "core/ui/db_grid.h"
#include "core/ui/form.h"

#include <QPointer>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class Connection;
class ContadorDePesquisa;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;

enum class EstiloFiltro { Campo, Coletor };

struct DefinicaoPesquisa {
    QString classe; // objectName ("TPESQUISA_CIDADE")
    QString titulo; // caption
    // The query: the name column filtered with the parameter named after it
    // and ordered by it. A prefix search (prefixo) filters with STARTING WITH,
    // which the column's index serves and which takes "%" and "_" as typed:
    //     "select * from CIDADE Where DESCRICAO STARTING WITH :DESCRICAO ORDER BY DESCRICAO"
    // any other with LIKE and the escape character "\", the base escaping the
    // typed text (EscaparLike) so that it is matched as typed:
    //     "SELECT * FROM CNAE WHERE DESCRICAO LIKE :DESCRICAO ESCAPE '\' ORDER BY DESCRICAO"
    // Further parameters (company, parent key) come from parametros. Rows not
    // ordered by the name column are searched whole when positioning.
    QString sql;
    QString campoChave;
    QString campoNome;
    std::function<QVariantMap()> parametros;
    EstiloFiltro estilo = EstiloFiltro::Campo;
    // true: F5 binds the typed text as the prefix of STARTING WITH (on show
    // "": every row); false: F5 binds the typed text escaped for LIKE, so it
    // is matched whole (on show "%": every row)
    bool prefixo = true;
    QString respostaEsc;          // "" as a rule, "0" in some searches
    bool limpaRetornoAoAbrir = false;
    bool enviaReturn = true;      // the pick moves the caller's focus on
    QString avisoListaVazia;      // Enter on an empty list; empty: no check
    bool pintaLinhasPares = true; // even rows in money green
    std::vector<GridColumn> colunas;
    // "Cadastrar" (or F2): opens the table's register (empty: no button)
    std::function<void()> cadastrar;
    int largura = 640, altura = 420;
    // opens maximised on its screen rather than at the size above
    bool maximizada = false;
    int pacote = 100; // rows read at a time (the grid shows about twenty)
    // typing positions a list sorted by another column than the name by
    // that column (as a rule such a list is searched by name among its rows)
    bool posicionaPelaOrdem = false;
    // F5 and Enter in `txtPesquisa` reopen the whole list (the text only
    // positions it); Enter in the text then moves to the grid when it holds
    // rows, and F5 tells the count in capitals (" REGISTRO(S) ")
    bool reabreListaInteira = false;
};

// RetornoPesquisa as a caller reads it: the picked code, or empty when
// nothing was picked; the "0" some searches answer on Esc counts as nothing
// picked, so no caller ever takes 0 for a code.
QString RespostaPesquisa();

// opens a search modally and answers RespostaPesquisa(): the caller's code
// field takes the answer only when it is not empty
//     const QString c = ExecutarPesquisa(pesquisa); if (!c.isEmpty()) dbCidade->setText(c);
// Runs the count `sqlContagem` with the values of the parameters of the same
// name in `origem` (the list's own query) and answers the number it reads.
int ContarComParametrosDe(::Query &origem, const QString &sqlContagem);

class Form;
QString ExecutarPesquisa(Form &pesquisa);

// A value of the current row that a search shows in a panel: its label, the
// column it shows, and its width (0: a long value, the width of its column).
struct ValorMostrado {
    const char *rotulo;
    const char *campo;
    int largura = 0;
};

class PesquisaBase : public Form
{
    Q_OBJECT
public:
    explicit PesquisaBase(DefinicaoPesquisa def, Connection *conexao = nullptr, QWidget *parent = nullptr);
    ~PesquisaBase() override;

    const DefinicaoPesquisa &definicao() const { return def_; }

    QGroupBox *Box;
    QLineEdit *txtPesquisa = nullptr; // Campo
    QLabel *lblPesquisa = nullptr;    // Coletor
    DBGrid *dbgPesquisa;
    QPushButton *cmdCadastro = nullptr;
    QStatusBar *SB;
    ::Query SQL_PESQUISA;
    DataSetProvider DSP_PESQUISA;
    ClientDataSet PESQUISA;
    DataSource *DataSource_;

    // the search text of either style
    QString textoPesquisa() const;
    void setTextoPesquisa(const QString &t);
    // runs the query with this value for the name parameter (a prefix, or a
    // LIKE pattern in a search that is not a prefix search) and shows the
    // row count
    void Pesquisar(const QString &padrao);
    // positions the grid on the first row whose order column (in a list not
    // sorted by a column, whose name) begins with the text, case-insensitive;
    // with no such row the grid stays where it was
    void Posicionar();
    // picks the current row (Enter, double click)
    void Escolher();
    // the control that receives the Return after a pick (the focused control
    // when the search was created, unless set)
    void setCampoRetorno(QWidget *w) { retorno_ = w; }

protected:
    // A panel of the current row's values, laid out like a register's fields
    // (label and value in as many columns as the width allows, in the given
    // order, top to bottom then the next column): a box named `nome`, titled
    // `titulo` (may be empty), each value a framed DBText named "pnl" + its
    // column. The caller places the box.
    QGroupBox *PainelDeValores(const QString &nome, const QString &titulo, const std::vector<ValorMostrado> &valores);
    // puts `lado` (a button, a note) beside the value of `campo` of a panel
    // made by PainelDeValores
    void ColocarAoLado(QGroupBox *painel, const QString &campo, QWidget *lado);
    // boxes (panels of values) standing side by side as the width allows,
    // one under the other when it does not
    QWidget *FileiraDePaineis(const QString &nome, const std::vector<QWidget *> &paineis);
    // for a search whose F2 is one of its own look-ups: "Cadastrar" by Alt+C
    void CadastrarPorAltC();

    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    void FormClose(CloseAction &action) override;
    bool event(QEvent *e) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;

    // The row count of the list just opened: the number of its rows when
    // they are all read, else `sqlContagem` run with the list's parameters
    // once the grid has painted its first rows (a count that another list
    // overtook is dropped).
    void MostrarContagem(const QString &sqlContagem);
    // the count in the first panel of the status bar
    void MostrarContagem(int linhas);
    // Another list is about to be read: the count of the one on show is
    // dropped and, when it runs, stopped, so that it does not compete with
    // the new list's first rows. Called before the new list opens.
    void PararContagem();

private:
    // the list the dataset holds (its statement and parameters, its order
    // column), taken afresh unless the rows are those read from a point of it
    void lerLista();
    // the rows of the list from its first row whose order column is `inicio`
    // (null: from its start)
    void lerDesde(const QVariant &inicio);
    // the list back at its start when rows from a point of it are on show
    void voltarAoInicio();
    // `sql` without its name filter when the value bound to it takes every
    // name (an empty prefix, a lone "%")
    QString semFiltroQueTomaTodos(const QString &sql);
    // moving above the first row of rows read from a point reads the packet
    // before them; true when it did
    bool lerAnteriores();
    void posicionarSemOrdem(const QString &texto);
    void contarAgora(int geracao);
    void contagemPronta(int geracao, std::optional<int> linhas);
    bool teclaColetor(QKeyEvent *e);
    // the text as the filter keeps it: no control characters, no more than
    // the name column takes once bound
    QString ajustarFiltro(const QString &texto) const;
    // the name column's size, read from the open rows, becomes the limit
    void limitarFiltro();
    QString textoContagem() const;
    // asks the grid for the next packet; false when none came
    bool lerPacote();

    DefinicaoPesquisa def_;
    struct Lista {
        QString sql;
        // the text of the reads from a point: without a name filter whose
        // value takes every name, which would have the engine walk the order
        // from its start up to the point
        QString ordem;
        std::vector<Param> parametros;
        QString coluna; // the order column as the statement writes it; empty: not sorted by one
        int campo = -1; // its field in the dataset
    } lista_;
    QString sqlDesde_;   // the statement of the rows from a point (empty: the list from its start)
    QVariant desde_;     // that point
    int geracao_ = 0;    // lists opened, for the count that follows
    QString sqlContagem_;
    std::vector<Param> parametrosContagem_;
    // the counts of long lists, on a connection and a thread of their own
    // (made with the first one)
    std::unique_ptr<ContadorDePesquisa> contador_;
    int contagensNaFila_ = 0; // counts posted and not started yet
    int linhas_ = 0; // rows the filter takes
    int tamanhoNome_ = 0; // characters of the name column (0: not known yet)
    QString coletado_;
    QPointer<QWidget> retorno_;
    bool escolheu_ = false;
};
#pragma GCC visibility pop
