#include "page_renderer.h"

#include "page_layout.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <array>

QSizeF tamanhoGradePolegadas(const ReportDocument &doc)
{
    const ReportSettings &s = doc.settings;
    return QSizeF(double(s.TamanhoQteColunas) / s.pitchPadrao(), double(doc.gridLines()) / s.linhasPorPolegada());
}

QFont fonteRelatorio()
{
    QFont f;
    f.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                   QStringLiteral("DejaVu Sans Mono"), QFontDatabase::systemFont(QFontDatabase::FixedFont).family()});
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

void desenharPagina(QPainter &p, const ReportDocument &doc, int indice, const QRectF &gridRect,
                    const RenderOptions &opcoes)
{
    if (indice < 0 || indice >= doc.pageCount())
        return;
    const ReportSettings &s = doc.settings;
    const ReportPage &page = doc.pages[indice];
    const QSizeF inches = tamanhoGradePolegadas(doc);
    const double unitX = gridRect.width() / (inches.width() * UnidadesPorPolegada); // device per layout unit
    const double lineH = gridRect.height() / doc.gridLines();
    const int padrao = s.pitchPadrao();
    const double dpiY = p.device() ? p.device()->logicalDpiY() : 96.0;

    // one font per bold/italic/underline combination, measured on the device
    struct Face {
        QFont font;
        double advance = 0;
        double ascent = 0;
        double height = 0;
        bool ready = false;
    };
    std::array<Face, 8> faces;
    auto face = [&](int estilos) -> Face & {
        Face &f = faces[estilos & (Estilo::Negrito | Estilo::Italico | Estilo::Sublinhado)];
        if (!f.ready) {
            f.font = fonteRelatorio();
            f.font.setPointSizeF(std::max(0.5, lineH * 0.84 * 72.0 / dpiY));
            f.font.setBold(estilos & Estilo::Negrito);
            f.font.setItalic(estilos & Estilo::Italico);
            f.font.setUnderline(estilos & Estilo::Sublinhado);
            const QFontMetricsF m(f.font, p.device());
            f.advance = std::max(0.01, m.horizontalAdvance(QLatin1Char('M')));
            f.ascent = m.ascent();
            f.height = m.ascent() + m.descent();
            f.ready = true;
        }
        return f;
    };

    p.save();
    p.setClipRect(gridRect.adjusted(-gridRect.width() * 0.05, 0, gridRect.width() * 0.05, lineH), Qt::IntersectClip);

    // marks of the find
    for (const RealceTexto &r : opcoes.realces) {
        const LineLayout lay = layoutLine(page.line(r.linha), padrao);
        double x0 = -1, x1 = -1;
        for (int c = r.coluna; c < r.coluna + r.comprimento && c - 1 < int(lay.x.size()); ++c) {
            if (c < 1 || lay.x[c - 1] < 0)
                continue;
            const double a = lay.x[c - 1], b = a + lay.largura[c - 1];
            x0 = x0 < 0 ? a : std::min(x0, a);
            x1 = std::max(x1, b);
        }
        if (x0 >= 0)
            p.fillRect(QRectF(gridRect.left() + x0 * unitX, gridRect.top() + (r.linha - 1) * lineH,
                              (x1 - x0) * unitX, lineH),
                       opcoes.realce);
    }

    for (int l = 1; l <= page.lineCount(); ++l) {
        const ReportLine &line = page.line(l);
        if (line.empty())
            continue;
        const LineLayout lay = layoutLine(line, padrao);
        const double top = gridRect.top() + (l - 1) * lineH;
        for (const LineSegment &seg : lay.segmentos) {
            Face &f = face(seg.estilos);
            const double charW = larguraCaractere(seg.pitch, seg.estilos & Estilo::Expandido) * unitX;
            const double sx = charW / f.advance;
            const double baseline = top + (lineH - f.height) / 2 + f.ascent;
            p.setFont(f.font);
            p.setPen(seg.cor ? QColor::fromRgb(seg.cor) : opcoes.letra);
            p.save();
            p.translate(gridRect.left() + seg.x * unitX, baseline);
            p.scale(sx, 1.0);
            p.drawText(QPointF(0, 0), seg.texto);
            p.restore();
        }
    }
    p.restore();
}

QRectF encaixarGrade(const ReportDocument &doc, const QRectF &area, double dpiX, double dpiY)
{
    const QSizeF inches = tamanhoGradePolegadas(doc);
    double w = inches.width() * dpiX, h = inches.height() * dpiY;
    const double k = std::min({1.0, area.width() / w, area.height() / h});
    return QRectF(area.topLeft(), QSizeF(w * k, h * k));
}
