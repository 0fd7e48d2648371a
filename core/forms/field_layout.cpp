/*
 * Lays out form fields as rows of label, control and side widget, spread over as many columns as
 * the width allows, and sizes the windows that hold them. LayoutCampos measures and places in the
 * same method, dispor, so a height asked for in advance agrees with the rows placed later.
 * Measured sizes are cached until invalidate drops them. RolagemCampos wraps a page in a scroll
 * area and passes on the page's height for a given width. The remaining functions open windows at
 * a fitting size, bring a control into view and put a button beside a field.
 */
#include "field_layout.h"
#include "field_side_button.h"

#include "core/kernel/working_context.h"
#include "core/ui/colors.h"
#include "core/ui/edit_style.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QTabWidget>
#include <QWidget>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int kEntreRotuloControle = 6; // label to control, control to name
constexpr int kEntreColunas = 24;
constexpr int kEntreLinhas = 6;
constexpr int kMinimoTextoLongo = 260; // the narrowest a long text gets
constexpr int kMinimoNome = 160;       // the narrowest a looked-up name gets
constexpr int kMinimoInteira = 200;


// places an item in its cell, vertically centred, at most as wide as the cell
void colocar(QLayoutItem *i, int x, int y, int largura, int alturaCelula, int altura)
{
    if (!i)
        return;
    // An item 20 high in a cell of 30 starts 5 below the top; one taller than the cell is cut to
    // it.
    altura = std::min(altura, alturaCelula);
    i->setGeometry(QRect(x, y + (alturaCelula - altura) / 2, std::max(largura, 0), altura));
}

} // namespace

LayoutCampos::LayoutCampos(QWidget *pai) : QLayout(pai) {}

// The sizes of the items are asked for over and over while the rows are put
// into columns (and a box of rows asks its own rows in turn), so they are
// measured once until the layout is invalidated (a control changed its
// size, was shown or hidden).
const LayoutCampos::Medidas &LayoutCampos::medir(const QLayoutItem *i) const
{
    auto it = medidas_.find(i);
    if (it == medidas_.end())
        it = medidas_.emplace(i, Medidas{i->sizeHint(), i->minimumSize(), i->hasHeightForWidth()}).first;
    return it->second;
}

int LayoutCampos::larguraDe(const QLayoutItem *i) const { return i ? medir(i).hint.width() : 0; }

int LayoutCampos::alturaDe(const QLayoutItem *i, int largura) const
{
    if (!i)
        return 0;
    const Medidas m = medir(i);
    if (!m.alturaPelaLargura)
        return m.hint.height();
    const auto chave = std::make_pair(i, largura);
    auto it = alturas_.find(chave);
    if (it == alturas_.end())
        it = alturas_.emplace(chave, std::max(i->heightForWidth(largura), m.minimo.height())).first;
    return it->second;
}

LayoutCampos::~LayoutCampos()
{
    // The items are the layout's own; deleting a QWidgetItem leaves its widget alive with its
    // parent.
    for (Linha &l : linhas_)
        for (QLayoutItem *i : {l.rotulo, l.controle, l.lado})
            delete i;
}

// Answers false when no row has this control or that row already has something beside it; lado
// then has no row and stays the caller's to dispose of, as BotaoAoLadoDoCampo does.
bool LayoutCampos::colocarAoLado(QWidget *controle, QWidget *lado)
{
    for (Linha &l : linhas_)
        if (l.controle && l.controle->widget() == controle && !l.lado) {
            addChildWidget(lado);
            l.lado = new QWidgetItem(lado);
            invalidate();
            return true;
        }
    return false;
}

// controle must not be null, because the row's visibility and height are read from its item;
// rotulo and aoLado may be.
void LayoutCampos::adicionarLinha(QLabel *rotulo, QWidget *controle, LarguraCampo largura, QWidget *aoLado,
                                  bool novaColuna, int preferida)
{
    Linha l;
    for (QWidget *w : {static_cast<QWidget *>(rotulo), controle, aoLado})
        if (w)
            addChildWidget(w);
    l.rotulo = rotulo ? new QWidgetItem(rotulo) : nullptr;
    l.controle = new QWidgetItem(controle);
    l.lado = aoLado ? new QWidgetItem(aoLado) : nullptr;
    l.largura = largura;
    l.novaColuna = novaColuna;
    l.preferida = preferida;
    linhas_.push_back(l);
    invalidate();
}

void LayoutCampos::adicionarBloco(QWidget *bloco, LarguraCampo largura, bool novaColuna, bool preenche)
{
    addChildWidget(bloco);
    Linha l;
    l.controle = new QWidgetItem(bloco);
    l.largura = largura;
    l.novaColuna = novaColuna;
    // dispor hands out spare height to full-width rows alone, so the flag is dropped for the other
    // widths.
    l.preenche = preenche && largura == LarguraCampo::Inteira;
    l.bloco = true;
    linhas_.push_back(l);
    invalidate();
}

void LayoutCampos::setColunas(int minimo, int maximo)
{
    minColunas_ = std::max(1, minimo);
    // Keeps the minimum at 1 or more and the maximum no lower, which std::clamp in dispor needs:
    // (0, 0) becomes 1 and 1, (3, 2) becomes 3 and 3.
    maxColunas_ = std::max(minColunas_, maximo);
    invalidate();
}

void LayoutCampos::addItem(QLayoutItem *item)
{
    // an item added the toolkit's way stands as a block of the whole width
    Linha l;
    l.controle = item;
    l.largura = LarguraCampo::Inteira;
    l.bloco = true;
    linhas_.push_back(l);
    invalidate();
}

int LayoutCampos::count() const
{
    // Counts parts rather than rows: a row of label and control counts 2. itemAt and takeAt must
    // number the parts in this same order: label, control, side.
    int n = 0;
    for (const Linha &l : linhas_)
        n += (l.rotulo != nullptr) + (l.controle != nullptr) + (l.lado != nullptr);
    return n;
}

QLayoutItem *LayoutCampos::itemAt(int index) const
{
    for (const Linha &l : linhas_)
        for (QLayoutItem *i : {l.rotulo, l.controle, l.lado})
            if (i && index-- == 0)
                return i;
    return nullptr;
}

QLayoutItem *LayoutCampos::takeAt(int index)
{
    for (auto it = linhas_.begin(); it != linhas_.end(); ++it)
        for (QLayoutItem **i : {&it->rotulo, &it->controle, &it->lado})
            if (*i && index-- == 0) {
                QLayoutItem *tirado = *i;
                *i = nullptr;
                if (!it->controle) {
                    // a row without its control: its label and name go as loose blocks
                    Linha resto = *it;
                    // resto is a copy, since erase invalidates the iterator; the function returns
                    // before the loops could go on over the changed list.
                    linhas_.erase(it);
                    for (QLayoutItem *r : {resto.rotulo, resto.lado})
                        if (r)
                            addItem(r);
                }
                invalidate();
                return tirado;
            }
    return nullptr;
}

// The caches build on one another and are keyed by item address, so they are dropped together; a
// size left behind could belong to an item that no longer exists.
void LayoutCampos::invalidate()
{
    medidas_.clear();
    alturas_.clear();
    alturasDaLargura_.clear();
    hint_.reset();
    minimo_.reset();
    QLayout::invalidate();
}

Qt::Orientations LayoutCampos::expandingDirections() const
{
    for (const Linha &l : linhas_)
        if (l.preenche)
            return Qt::Horizontal | Qt::Vertical;
    return Qt::Horizontal;
}

// The control decides for the whole row: a hidden control's QWidgetItem is empty, and its label
// and side widget then take no room either.
bool LayoutCampos::visivel(const Linha &l) const { return l.controle && !l.controle->isEmpty(); }

// Splits a cell between control and side widget. In a cell of 400 with labels of 94, 300 are free:
// a Natural control 120 wide keeps 120 and its side widget gets 300 - 120 - 6 = 174.
std::pair<int, int> LayoutCampos::larguras(const Linha &l, int largura, int rotulo) const
{
    if (l.bloco)
        return {largura, 0};
    const int livre = largura - (rotulo > 0 ? rotulo + kEntreRotuloControle : 0);
    int w = l.largura == LarguraCampo::Natural ? std::min(larguraDe(l.controle), livre) : livre;
    // A control that could take the free width gives way to the widget beside it: it gets its
    // preferred width, or its hint, up to half of the free space.
    if (l.lado && l.largura != LarguraCampo::Natural)
        w = std::min(l.preferida > 0 ? l.preferida : larguraDe(l.controle), livre / 2);
    // The side widget's minimum wins over the cell, so it may reach past the cell's edge when
    // space is short.
    const int lado = l.lado ? std::max(livre - w - kEntreRotuloControle, medir(l.lado).minimo.width()) : 0;
    return {w, lado};
}

int LayoutCampos::alturaLinha(const Linha &l, int largura, int rotulo) const
{
    const auto [w, lado] = larguras(l, largura, rotulo);
    int h = alturaDe(l.controle, l.bloco ? largura : w);
    if (l.rotulo)
        h = std::max(h, medir(l.rotulo).hint.height());
    if (l.lado)
        h = std::max(h, alturaDe(l.lado, lado)); // a note beside may wrap
    return h;
}

int LayoutCampos::larguraMinima(const Linha &l, int rotulo) const
{
    // a block stands where the labels do
    if (l.bloco)
        return std::max(medir(l.controle).minimo.width(), l.largura == LarguraCampo::Inteira ? kMinimoInteira : 0);
    // With labels of 94, a control that is not Natural, hinting 400 with a minimum of 80, needs
    // 100 + 260 = 360; a side widget of minimum 50 adds 6 + 160, making 526. A Natural control
    // counts with its full hint.
    const int inicio = rotulo > 0 ? rotulo + kEntreRotuloControle : 0;
    int w = larguraDe(l.controle);
    if (l.largura != LarguraCampo::Natural)
        w = std::min(w, std::max(medir(l.controle).minimo.width(), kMinimoTextoLongo));
    if (l.lado)
        w += kEntreRotuloControle + std::max(kMinimoNome, medir(l.lado).minimo.width());
    return inicio + w;
}

int LayoutCampos::larguraNatural(const Linha &l, int rotulo) const
{
    if (l.bloco)
        return std::max(medir(l.controle).hint.width(), larguraMinima(l, rotulo));
    const int inicio = rotulo > 0 ? rotulo + kEntreRotuloControle : 0;
    int w = l.preferida > 0 ? std::max(l.preferida, medir(l.controle).minimo.width()) : larguraDe(l.controle);
    if (l.lado)
        w += kEntreRotuloControle + std::max({kMinimoNome * 3 / 2, larguraDe(l.lado), 240});
    return inicio + w;
}

// Walks the rows from top to bottom. Rows other than Inteira gather in fluxo and are spread over
// columns by secao when a full-width row or the end comes; y is the running bottom edge and
// includes a gap after the last row. With aplicar false the same path is taken without moving an
// item. Returns the height with margins.
int LayoutCampos::dispor(const QRect &r, bool aplicar) const
{
    const QRect area = r.marginsRemoved(contentsMargins());
    const int W = area.width();
    int y = area.top();
    bool primeiro = true;
    int rotuloAnterior = 0;

    // the rows of one flowing part, in columns
    auto secao = [&](const std::vector<const Linha *> &rows) {
        if (rows.empty())
            return;
        // the controls stand where those of the part above stand
        int rotulo = 0;
        for (const Linha *l : rows)
            if (l->rotulo)
                rotulo = std::max(rotulo, medir(l->rotulo).hint.width());
        // A part without labels keeps 0 and starts its controls at the column's edge.
        if (rotulo > 0)
            rotulo = std::max(rotulo, rotuloAnterior);
        int minimo = 0;
        for (const Linha *l : rows)
            minimo = std::max(minimo, larguraMinima(*l, rotulo));
        // The extra gap in the numerator pays for the last column, which has none after it: W 1000
        // and minimo 300 give 1024 / 324 = 3 columns, and 3 * 300 + 2 * 24 = 948 fits.
        int n = std::clamp((W + kEntreColunas) / std::max(1, minimo + kEntreColunas), minColunas_, maxColunas_);
        // More columns than rows would leave some empty, so the row count limits even minColunas_.
        n = std::min<int>(n, int(rows.size()));
        // For the same numbers (1000 - 48) / 3 = 317. minimo is the floor, so with a large
        // minColunas_ the columns may run past the area.
        auto larguraColuna = [&](int colunas) {
            return std::max(minimo, (W - (colunas - 1) * kEntreColunas) / colunas);
        };
        // the heights at the column width, then the lowest column end that
        // puts the rows into n columns (a row marked so starts a column)
        auto repartir = [&](int colunas, int alvo, std::vector<int> *inicio) {
            // Fills a column until the next row would pass alvo and returns the number of columns
            // used; inicio, when given, receives the index of the first row of each column.
            const int cw = larguraColuna(colunas);
            int usadas = 1, altura = 0;
            if (inicio)
                inicio->assign(1, 0);
            for (size_t k = 0; k < rows.size(); ++k) {
                const int h = alturaLinha(*rows[k], cw, rotulo);
                // altura > 0 lets a row taller than alvo stand alone and keeps a mark on the first
                // row from opening an empty column. With alvo 100 and rows of 40, 40 + 6 + 40 = 86
                // fits; the third would make 132 and starts a new column.
                const bool quebra = altura > 0 && (rows[k]->novaColuna || altura + kEntreLinhas + h > alvo);
                if (quebra) {
                    ++usadas;
                    altura = 0;
                    if (inicio)
                        inicio->push_back(int(k));
                }
                altura += (altura > 0 ? kEntreLinhas : 0) + h;
            }
            return usadas;
        };
        int total = 0, maior = 0;
        {
            const int cw = larguraColuna(n);
            for (const Linha *l : rows) {
                const int h = alturaLinha(*l, cw, rotulo);
                total += h + kEntreLinhas;
                maior = std::max(maior, h);
            }
        }
        // No column set can be lower than the tallest row, and total holds the rows in a single
        // column, so the answer lies between the two.
        int lo = maior, hi = std::max(maior, total);
        if (repartir(n, hi, nullptr) > n) {
            // the marked columns are more than fit: each starts where it is marked
            n = repartir(n, hi, nullptr);
            lo = hi;
        }
        // Bisection for the lowest height at which n columns hold the rows; a greater height does
        // not need more columns, so halving is valid. Four rows of 40 in 2 columns start with the
        // range 40 to 184, try 112 first, and end at 86.
        while (lo < hi) {
            const int meio = (lo + hi) / 2;
            if (repartir(n, meio, nullptr) <= n)
                hi = meio;
            else
                lo = meio + 1;
        }
        std::vector<int> inicio;
        repartir(n, lo, &inicio);
        const int cols = int(inicio.size());
        // The width must be the one the heights were measured at, even if fewer columns came out
        // than n; wrapped texts would otherwise need another height.
        const int cw = larguraColuna(std::max(n, cols));
        int fundo = 0;
        for (int c = 0; c < cols; ++c) {
            const int x = area.left() + c * (cw + kEntreColunas);
            int cy = y;
            const int fim = c + 1 < cols ? inicio[size_t(c) + 1] : int(rows.size());
            for (int k = inicio[size_t(c)]; k < fim; ++k) {
                const Linha &l = *rows[size_t(k)];
                const int h = alturaLinha(l, cw, rotulo);
                if (aplicar) {
                    const int cx = x + (rotulo > 0 ? rotulo + kEntreRotuloControle : 0);
                    if (l.rotulo) {
                        const QSize s = medir(l.rotulo).hint;
                        // Labels end 6 before the control: in a column at 0 with labels up to 94,
                        // one of 60 runs from 34 to 94 and the control begins at 100.
                        colocar(l.rotulo, cx - kEntreRotuloControle - s.width(), cy, s.width(), h, s.height());
                    }
                    if (l.bloco) {
                        colocar(l.controle, x, cy, cw, h, h);
                    } else {
                        const auto [w, lado] = larguras(l, cw, rotulo);
                        colocar(l.controle, cx, cy, w, h, alturaDe(l.controle, w));
                        if (l.lado)
                            colocar(l.lado, cx + w + kEntreRotuloControle, cy, lado, h, alturaDe(l.lado, lado));
                    }
                }
                cy += h + kEntreLinhas;
            }
            fundo = std::max(fundo, cy - y);
        }
        y += fundo;
        rotuloAnterior = rotulo;
        primeiro = false;
    };

    // the extra height for the blocks that take what is left
    int sobra = 0, quantos = 0;
    if (aplicar) {
        for (const Linha &l : linhas_)
            quantos += visivel(l) && l.preenche;
        // The inner call measures with aplicar false, so it neither recurses again nor counts
        // spare height; what the rows leave of the area is shared out among the filling blocks.
        if (quantos > 0)
            sobra = std::max(0, area.height() - (dispor(r, false) - contentsMargins().top() - contentsMargins().bottom()));
    }

    std::vector<const Linha *> fluxo;
    for (const Linha &l : linhas_) {
        if (!visivel(l)) {
            // the label of a hidden control takes no room
            if (aplicar)
                for (QLayoutItem *i : {l.rotulo, l.lado})
                    if (i)
                        i->setGeometry(QRect());
            continue;
        }
        if (l.largura != LarguraCampo::Inteira) {
            fluxo.push_back(&l);
            continue;
        }
        secao(fluxo);
        fluxo.clear();
        if (!primeiro)
            y += kEntreLinhas;
        const int rotulo = l.rotulo ? std::max(rotuloAnterior, medir(l.rotulo).hint.width()) : 0;
        const int cx = area.left() + (rotulo > 0 ? rotulo + kEntreRotuloControle : 0);
        const int w = std::max(area.right() + 1 - cx, kMinimoInteira);
        int h = alturaLinha(l, w);
        if (l.preenche && quantos > 0)
            h += sobra / quantos;
        if (aplicar) {
            if (l.rotulo) {
                const QSize s = medir(l.rotulo).hint;
                l.rotulo->setGeometry(QRect(cx - kEntreRotuloControle - s.width(), y + 2, s.width(), s.height()));
            }
            l.controle->setGeometry(QRect(cx, y, w, h));
        }
        y += h + kEntreLinhas;
        primeiro = false;
    }
    secao(fluxo);
    // no gap after the last part: a block taking the height left reaches the margin
    if (!primeiro)
        y -= kEntreLinhas;
    return y - area.top() + contentsMargins().top() + contentsMargins().bottom();
}

int LayoutCampos::heightForWidth(int largura) const
{
    auto it = alturasDaLargura_.find(largura);
    // The height of 100000 does not affect the result, because spare height is shared out only
    // when placing.
    if (it == alturasDaLargura_.end())
        it = alturasDaLargura_.emplace(largura, dispor(QRect(0, 0, largura, 100000), false)).first;
    return it->second;
}

void LayoutCampos::setGeometry(const QRect &r)
{
    QLayout::setGeometry(r);
    dispor(r, true);
}

int LayoutCampos::larguraConfortavel(int altura, int maximo) const
{
    const QMargins m = contentsMargins();
    int rotulo = 0, natural = 0, minimo = 0;
    for (const Linha &l : linhas_)
        if (visivel(l) && l.rotulo)
            rotulo = std::max(rotulo, medir(l.rotulo).hint.width());
    for (const Linha &l : linhas_) {
        if (!visivel(l))
            continue;
        minimo = std::max(minimo, larguraMinima(l, rotulo));
        if (l.largura != LarguraCampo::Inteira)
            natural = std::max(natural, larguraNatural(l, rotulo));
    }
    natural = std::max(natural, minimo);
    int w = std::min(maximo, natural + m.left() + m.right());
    // Widens by one column at a time until the rows fit the height. With natural 400 and no
    // margins the steps are 400, 824 and 1248; under a maximo of 1000 the last becomes 1000.
    for (int n = 2; n <= maxColunas_ && heightForWidth(w) > altura; ++n) {
        const int proxima = n * natural + (n - 1) * kEntreColunas + m.left() + m.right();
        if (proxima > maximo) {
            w = maximo;
            break;
        }
        w = proxima;
    }
    // The widest minimum wins even over maximo.
    return std::max(w, minimo + m.left() + m.right());
}

QSize LayoutCampos::sizeHint() const
{
    if (!hint_) {
        const int w = larguraConfortavel(kAlturaMaximaJanela - 220, kLarguraMaximaJanela - 60);
        hint_ = QSize(w, heightForWidth(w));
    }
    return *hint_;
}

QSize LayoutCampos::minimumSize() const
{
    if (!minimo_)
        minimo_ = medirMinimo();
    return *minimo_;
}

QSize LayoutCampos::medirMinimo() const
{
    const QMargins m = contentsMargins();
    int rotulo = 0, w = 0;
    for (const Linha &l : linhas_)
        if (visivel(l) && l.rotulo)
            rotulo = std::max(rotulo, medir(l.rotulo).hint.width());
    for (const Linha &l : linhas_)
        if (visivel(l))
            w = std::max(w, larguraMinima(l, rotulo));
    w += m.left() + m.right();
    // the height follows the width (heightForWidth); at least the tallest row
    int h = 0;
    for (const Linha &l : linhas_)
        if (visivel(l))
            h = std::max(h, alturaLinha(l, w));
    return {w, h + m.top() + m.bottom()};
}

// ---------------------------------------------------------------- RolagemCampos

RolagemCampos::RolagemCampos(QWidget *pagina, QWidget *pai) : QScrollArea(pai)
{
    setObjectName(QStringLiteral("rolagem") + pagina->objectName());
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWidget(pagina);
    // the fields take the focus by Tab, not the area around them: Tab from
    // the last field of a page goes on to the next control
    setFocusPolicy(Qt::ClickFocus);
    // the page shows the window's colour through the area
    viewport()->setAutoFillBackground(false);
    // Comes after setWidget, which turns the page's background filling on.
    pagina->setAutoFillBackground(false);
    // Enter and Tab bring the field they move to into view
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *agora) {
        // focusChanged reports the whole application, and agora is null when the focus leaves it;
        // null and widgets outside this page are passed over.
        if (agora && widget() && widget()->isAncestorOf(agora))
            ensureWidgetVisible(agora, 8, 8);
    });
}

bool RolagemCampos::hasHeightForWidth() const
{
    const QWidget *p = widget();
    return p && p->layout() && p->layout()->hasHeightForWidth();
}

int RolagemCampos::heightForWidth(int largura) const
{
    if (!hasHeightForWidth())
        return QScrollArea::heightForWidth(largura);
    const int f = 2 * frameWidth();
    return widget()->layout()->totalHeightForWidth(largura - f) + f;
}

QSize RolagemCampos::sizeHint() const
{
    QWidget *p = widget();
    if (!p)
        return QScrollArea::sizeHint();
    QSize s = p->sizeHint();
    if (p->layout() && p->layout()->hasHeightForWidth())
        s.setHeight(p->layout()->totalHeightForWidth(s.width()));
    const int f = 2 * frameWidth();
    return {s.width() + f + verticalScrollBar()->sizeHint().width(), s.height() + f};
}

// ---------------------------------------------------------------- the window

namespace {
class TamanhoAoMostrar : public QObject
{
public:
    explicit TamanhoAoMostrar(QWidget *janela) : QObject(janela) {}
    bool eventFilter(QObject *o, QEvent *e) override
    {
        // Spontaneous shows come from the window system, such as a restore from minimised, and do
        // not resize the window.
        if (e->type() == QEvent::Show && o == parent() && !static_cast<QShowEvent *>(e)->spontaneous())
            AbrirNoTamanho(static_cast<QWidget *>(o));
        return false;
    }
};
} // namespace

void AbrirNoTamanhoAoMostrar(QWidget *janela) { janela->installEventFilter(new TamanhoAoMostrar(janela)); }

namespace {
// the window a form opens over: the one it belongs to, else the program's
// main window, else the active one
QWidget *janelaSob(QWidget *janela)
{
    QWidget *sobre = janela->parentWidget() ? janela->parentWidget()->window() : nullptr;
    if (!sobre || !sobre->isVisible()) {
        sobre = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<QMainWindow *>(w) && w->isVisible() && w != janela)
                sobre = w;
    }
    if (!sobre) {
        QWidget *ativa = QApplication::activeWindow();
        sobre = ativa && ativa != janela ? ativa : nullptr;
    }
    return sobre;
}
} // namespace

void AbrirMaximizado(QWidget *janela)
{
    QWidget *sobre = janelaSob(janela);
    // Moved to that screen first, so the window is maximised there and not on another one.
    if (QScreen *tela = sobre ? sobre->screen() : janela->screen())
        janela->setGeometry(tela->availableGeometry());
    janela->setWindowState((janela->windowState() & ~Qt::WindowFullScreen) | Qt::WindowMaximized);
}

void AbrirNoTamanho(QWidget *janela, QSize tamanho)
{
    static const char *const kFeito = "erpTamanhoDeAbertura";
    // The mark on the window makes the automatic sizing happen once, so a size the user chose
    // later survives another show; a call with an explicit size goes ahead.
    if (janela->property(kFeito).toBool() && !tamanho.isValid())
        return;
    janela->setProperty(kFeito, true);
    if (janela->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) {
        janela->setWindowState(janela->windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
        // the window system takes the normal state before the size below
        QCoreApplication::sendPostedEvents(janela);
    }

    QWidget *sobre = janelaSob(janela);
    QScreen *tela = sobre ? sobre->screen() : janela->screen();
    const QRect disponivel = tela ? tela->availableGeometry() : QRect(0, 0, kLarguraMaximaJanela, kAlturaMaximaJanela);

    // every layout measured anew: a control put into a panel before the
    // window was first shown (a shown name, a button) reaches no layout
    // above it until then, and the window opens as wide as its panels need
    for (QWidget *w : janela->findChildren<QWidget *>())
        w->updateGeometry();
    for (QLayout *l : janela->findChildren<QLayout *>())
        l->invalidate();
    if (janela->layout())
        janela->layout()->invalidate();
    QSize s = tamanho.isValid() ? tamanho
                                : janela->sizeHint().expandedTo(janela->minimumSizeHint()).expandedTo(QSize(480, 240));
    // the cap and the screen hold the whole window, its title bar and frame
    // included (the last line of a document is not cut by them): the window
    // system's decorations, as this window has them or else as the window
    // it opens over has them
    auto decoracao = [](const QWidget *w) {
        return w ? (w->frameGeometry().size() - w->size()).expandedTo(QSize(0, 0)) : QSize(0, 0);
    };
    QSize margens = decoracao(janela);
    if (margens.isNull())
        margens = decoracao(sobre);
    s = s.boundedTo(QSize(kLarguraMaximaJanela, kAlturaMaximaJanela).boundedTo(disponivel.size()) - margens);
    // Applied after the cap, so the window's own minimum wins over the screen, and its maximum
    // over both.
    s = s.expandedTo(janela->minimumSize()).boundedTo(janela->maximumSize());
    janela->resize(s);

    const QRect base = sobre ? sobre->frameGeometry() : disponivel;
    QRect alvo(QPoint(0, 0), janela->frameGeometry().size().expandedTo(s));
    alvo.moveCenter(base.center());
    // kept on the screen
    alvo.moveLeft(std::clamp(alvo.left(), disponivel.left(), std::max(disponivel.left(), disponivel.right() + 1 - alvo.width())));
    // For a window taller than the screen the upper bound drops below the lower one; std::max
    // restores the order std::clamp needs, and the title bar stays at the top. The left edge is
    // handled likewise.
    alvo.moveTop(std::clamp(alvo.top(), disponivel.top(), std::max(disponivel.top(), disponivel.bottom() + 1 - alvo.height())));
    janela->move(alvo.topLeft());
}

// ---------------------------------------------------------------- the look of the edits

void AplicarEstiloDeEdicao(QWidget *janela)
{
    // the look is the application's: a sheet of the window's own from before goes
    static const QString kInicio = QStringLiteral("/*edicao*/");
    static const QString kFim = QStringLiteral("/*fim edicao*/");
    QString atual = janela->styleSheet();
    const int i = atual.indexOf(kInicio);
    if (i >= 0) {
        const int f = atual.indexOf(kFim, i);
        // Removes the marked stretch and leaves the rest of the sheet; without an end mark the cut
        // runs to the end.
        atual.remove(i, f < 0 ? atual.size() - i : f + kFim.size() - i);
        janela->setStyleSheet(atual);
    }
    AplicarEstiloDeEdicaoNoPrograma(StringToColor(CorEdicao, QColor(Qt::white)), StringToColor(CorFoco, QColor(Qt::blue)),
                                    StringToColor(CorTexto, QColor(Qt::black)));
}

void MostrarControle(QWidget *w)
{
    for (QWidget *p = w; p; p = p->parentWidget()) {
        // QTabWidget keeps its pages in an inner stacked widget, so the tab widget is the parent
        // of the page's parent. The walk goes on to the top, which opens nested tabs as well.
        if (auto *abas = qobject_cast<QTabWidget *>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
            if (abas->indexOf(p) >= 0)
                abas->setCurrentWidget(p);
    }
    w->setFocus();
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (auto *area = qobject_cast<QScrollArea *>(p)) {
            area->ensureWidgetVisible(w, 8, 8);
            break;
        }
}

QPushButton *BotaoAoLadoDoCampo(QWidget *raiz, QWidget *campo, const QString &nome)
{
    if (!raiz || !campo)
        return nullptr;
    LayoutCampos *linhas = nullptr;
    // indexOf finds widgets that are items of the layout itself, so the match is the layout that
    // holds the field's row, not one around it.
    for (LayoutCampos *l : raiz->findChildren<LayoutCampos *>())
        if (l->indexOf(campo) >= 0) {
            linhas = l;
            break;
        }
    if (!linhas)
        return nullptr;
    auto *botao = new QPushButton(QStringLiteral("..."), campo->parentWidget());
    botao->setObjectName(nome);
    botao->setToolTip(QStringLiteral("Calculadora"));
    // A click leaves the focus in the field, and Tab passes over the button.
    botao->setFocusPolicy(Qt::NoFocus);
    botao->setAutoDefault(false);
    botao->setFixedWidth(28);
    if (!linhas->colocarAoLado(campo, botao)) {
        // The row already had something beside the control, or campo is not a row's control; the
        // button would be left without a place.
        delete botao;
        return nullptr;
    }
    return botao;
}
