// A bar chart of the sales charts drawn with Qt Charts on a painter (the
// preview, print and PDF path of the drawn documents): a bar per entry, each
// in its own colour, the label under it and the value mark above it.
#pragma once
#pragma GCC visibility push(default)

#include "month_buckets.h"

#include <QRectF>
#include <QStringList>

class QPainter;

namespace grafico {

struct Pagina {
    QString titulo;       // lblTitulo
    QStringList legendas; // the chosen salesperson, product or brand; date and time
    std::vector<Barra> barras;
};

// the page on the sheet (millimetres): the texts at the top, the chart
// (400 x 250 points, white, no title, no legend) below them
void DesenharPagina(QPainter &p, const QRectF &folha, const Pagina &pagina);

} // namespace grafico
#pragma GCC visibility pop
