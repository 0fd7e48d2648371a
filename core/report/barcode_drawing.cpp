#include "barcode_drawing.h"

#include "core/utils/code128.h"

#include <QPainter>

void DesenharCode128C(QPainter &p, const QRectF &r, const QString &digitos)
{
    const std::vector<int> larguras = Code128C(digitos);
    const double modulo = r.width() / ModulosCode128(larguras);
    double x = r.left();
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    for (size_t i = 0; i < larguras.size(); ++i) {
        const double w = larguras[i] * modulo;
        if (i % 2 == 0)
            p.drawRect(QRectF(x, r.top(), w, r.height()));
        x += w;
    }
    p.restore();
}
