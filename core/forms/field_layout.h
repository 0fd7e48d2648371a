// The layout of a form's fields: as many columns as the width allows.
//
// LayoutCampos takes rows (a label, its control and, beside the control, the
// looked-up name of a code) and blocks (a titled box of rows, a grid, a
// panel) in the order the form declares them, and places them top to bottom,
// then in the next column, so that every column ends about as low as the
// others. A row's label and control stay together; the name beside a code
// fills the rest of the column. A short control (a date, a code, a flag, an
// amount) keeps its own width, a long text takes the column's, and a memo, a
// grid or a panel of the form's own takes the whole width, between the
// flowing parts. A row may start a new column; a block may take the height
// left (the item grid of a document).
//
// The layout answers its height for a width, so a page in a scroll area
// (RolagemCampos) scrolls inside itself when it does not fit.
#pragma once
#pragma GCC visibility push(default)

#include <QLayout>
#include <QScrollArea>

#include <map>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

class QLabel;

// how a control takes its width
enum class LarguraCampo {
    Natural, // its own width (short values)
    Coluna,  // the column's width (long texts)
    Inteira, // the whole width (memos, grids, the form's own panels)
};

class LayoutCampos : public QLayout
{
    Q_OBJECT
public:
    explicit LayoutCampos(QWidget *pai = nullptr);
    ~LayoutCampos() override;

    // a row: the label (may be null), the control, the name beside it (may
    // be null); `preferida`: the width a long text would like (0: its hint)
    void adicionarLinha(QLabel *rotulo, QWidget *controle, LarguraCampo largura, QWidget *aoLado = nullptr,
                        bool novaColuna = false, int preferida = 0);
    // a block standing in the flow like a row without a label (a titled box
    // of rows); `preenche`: it takes the height left over (whole width only)
    void adicionarBloco(QWidget *bloco, LarguraCampo largura, bool novaColuna = false, bool preenche = false);

    // puts `lado` beside the control of an existing row that has nothing
    // beside it (a button a form adds to a declared field); false when
    // `controle` is not a row of this layout or its row is taken
    bool colocarAoLado(QWidget *controle, QWidget *lado);

    // the fewest and most columns a flowing part may take (1 and 6 by default)
    void setColunas(int minimo, int maximo);

    // the widths this layout is comfortable with: the width at which its
    // rows fit in `altura` pixels (bounded by `maximo`)
    int larguraConfortavel(int altura, int maximo) const;

    // QLayout
    void addItem(QLayoutItem *item) override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &r) override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int largura) const override;
    Qt::Orientations expandingDirections() const override;
    void invalidate() override;

private:
    struct Linha {
        QLayoutItem *rotulo = nullptr;
        QLayoutItem *controle = nullptr;
        QLayoutItem *lado = nullptr;
        LarguraCampo largura = LarguraCampo::Natural;
        bool novaColuna = false;
        bool preenche = false;
        bool bloco = false;
        int preferida = 0;
    };
    // places the rows in `r` (or only measures, when `aplicar` is false);
    // answers the height used
    int dispor(const QRect &r, bool aplicar) const;
    // a row's height in a column `largura` wide whose labels take `rotulo`
    int alturaLinha(const Linha &l, int largura, int rotulo = 0) const;
    // the widths of a row's control and of what stands beside it there
    std::pair<int, int> larguras(const Linha &l, int largura, int rotulo) const;
    int larguraMinima(const Linha &l, int rotulo) const;
    int larguraNatural(const Linha &l, int rotulo) const;
    bool visivel(const Linha &l) const;

    // what an item answers for its sizes, asked once until invalidate()
    struct Medidas {
        QSize hint, minimo;
        bool alturaPelaLargura = false;
    };
    const Medidas &medir(const QLayoutItem *i) const;
    int larguraDe(const QLayoutItem *i) const;
    // the height of an item at a width
    int alturaDe(const QLayoutItem *i, int largura) const;
    QSize medirMinimo() const;

    std::vector<Linha> linhas_;
    int minColunas_ = 1, maxColunas_ = 6;
    mutable std::unordered_map<const QLayoutItem *, Medidas> medidas_;
    mutable std::map<std::pair<const QLayoutItem *, int>, int> alturas_;
    mutable std::unordered_map<int, int> alturasDaLargura_;
    mutable std::optional<QSize> hint_, minimo_;
};

// The scroll area of a page of fields: the page keeps the width of the area
// and scrolls down when it is taller; its size hint is the page's own at a
// comfortable width.
class RolagemCampos : public QScrollArea
{
    Q_OBJECT
public:
    explicit RolagemCampos(QWidget *pagina, QWidget *pai = nullptr);
    QSize sizeHint() const override;
    // as tall as the page at the area's width (a page above inner tabs
    // leaves no gap); a taller page scrolls
    bool hasHeightForWidth() const override;
    int heightForWidth(int largura) const override;
};

// The largest a register opens at, whatever the screen.
inline constexpr int kLarguraMaximaJanela = 1366;
inline constexpr int kAlturaMaximaJanela = 768;

// Gives a form its opening size (`tamanho`, or its own hint when empty; the
// whole window, title bar and frame included, never larger than 1366 x 768
// nor than the screen's free area, never maximised) and centres it
// on the main window (the window it is shown over, else the program's main
// or active one, else the screen). Done once per form unless a size is given.
void AbrirNoTamanho(QWidget *janela, QSize tamanho = {});
// the same when the window is first shown, before it is drawn
void AbrirNoTamanhoAoMostrar(QWidget *janela);
// Opens a form that is meant to open maximised: maximised on the screen of
// the main window, taking that screen's available area (not the cap above).
void AbrirMaximizado(QWidget *janela);

// The look of the edits in the program's colours (AplicarEstiloDeEdicaoNoPrograma,
// application-wide: every window has it): a frame on every edit, combo box and
// memo, the focused one framed in the focus colour, read-only ones in grey,
// shown values (DBText) in a read-only frame. Kept for the bases, which call
// it when they are built, so that the colours in force are those applied.
void AplicarEstiloDeEdicao(QWidget *janela);

// Focuses a control, its tab page (and the page around that) brought to the
// front and the control scrolled into view.
void MostrarControle(QWidget *controle);
#pragma GCC visibility pop
