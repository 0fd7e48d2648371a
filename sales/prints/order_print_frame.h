// The page frame every printed document of the order form shares: the print
// components and their settings, the line counter and the sheet number the
// layouts keep, the page-start rule of PEDIDO, and the fill shorthands the
// layouts write with:
//   z(n) zeros on the left, r(n) blanks on the left, l(n) blanks on the
//   right, d(n) dots on the right (PadL), pp(x) the name in proper case.
// A layout is a routine that takes the rows it prints and fills a
// TextReport; closing it (the preview) is the caller's.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"
#include "core/report/text_report.h"

#include <QColor>
#include <QDate>
#include <QString>

// the print components of the order form
enum class ComponentePedido { PEDIDO, PEDRESUMIDO, MEDICAMENTO, ORCAMENTO, EXTRATO, NP, CUPOM, NOTA };

// sets `rel` as the component stands at design: lines and columns, printer
// kind, port, spooler, caption, preview default and zoom
void ConfigurarComponentePedido(TextReport &rel, ComponentePedido componente);

// the printing state the order form's layouts share
struct EstadoImpressaoPedido {
    int LinhaPedido = 0; // the line written next (1 is the page's first)
    int FolhaPedido = 0; // the sheet number after "Folha..:"
};

// OnNewPage of PEDIDO: the line goes to 2, nothing is written, so a
// continuation page of every layout on PEDIDO has no header
void PEDIDONewPage(EstadoImpressaoPedido &estado, int pagina);

// opens the report and switches its preview on with zoom 159, as every
// order print does right after opening
void AbrirImpressaoPedido(TextReport &rel);
// the same with the page-start rule of PEDIDO (a new page goes on at line
// 2, with nothing written) or, without it, no page event at all
void AbrirLayoutPedido(TextReport &rel, EstadoImpressaoPedido &estado, bool regraPEDIDO);
// the break of the item grids that continue on the next page: the rule at
// the line, "Continuação na próxima pagina..." below it, a new page, the
// rule at line 2, and the rows going on at line 3
void ContinuarNaProximaPagina(TextReport &rel, EstadoImpressaoPedido &estado, const QString &regra, int estilos);

namespace impressao_pedido
{
QString z(long long valor, int largura);
QString z(const QString &texto, int largura);
QString r(const QString &texto, int largura);
QString l(const QString &texto, int largura);
QString d(const QString &texto, int largura);
QString pp(const QString &texto); // p(x)
// FormatFloat with the mask
QString fmt(const QString &mascara, const Decimal &valor);
QString data(const QDate &d); // dd/mm/yyyy
QString hora();               // hh:mm:ss now
QString linhaDe(QChar c, int n);

inline const QColor Azul = QColor(Qt::blue);
inline const QColor Verde = QColor(Qt::darkGreen);
inline const QColor Vermelho = QColor(Qt::red);
constexpr int N = Estilo::Negrito;
constexpr int E = Estilo::Expandido;
constexpr int C17 = Estilo::Cpi17;
constexpr int C10 = Estilo::Cpi10;
} // namespace impressao_pedido

// A line of a condensed (17 cpi) grid composed as one text and written once
// at column 1 in 17 cpi. The layouts give the 12-cpi column of each value;
// it lands (column - 1) x 17 / 12 characters into the line, rounded to the
// nearest character and moved one on where that is the grid's bar, and is
// cut at the next bar of the grid (a right-aligned value losing its
// leading blanks first), so that every value stays inside its
// cell. A value that brings its own bars ("|" + code + "|") is not cut,
// and moves on only where it would cover a bar with a character of its own.
class LinhaCondensada
{
public:
    explicit LinhaCondensada(const QString &grade = QString()) : texto_(grade) {}
    LinhaCondensada &por(int coluna, const QString &valor);
    const QString &texto() const { return texto_; }

private:
    QString texto_;
};

// the rule of a grid from its heading: "+" for each bar, "-" elsewhere
QString RegraDaGrade(const QString &titulo);
// the empty row of a grid from its heading: its bars and blanks
QString LinhaVaziaDaGrade(const QString &titulo);
#pragma GCC visibility pop
