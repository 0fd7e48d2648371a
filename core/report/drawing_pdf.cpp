#include "drawing_pdf.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

QFont FonteDesenho(double pontos, bool negrito)
{
    QFont f(QStringLiteral("DejaVu Sans Condensed"));
    f.setStyleHint(QFont::SansSerif);
    f.setPointSizeF(pontos * 25.4 / ResolucaoDesenhoPDF);
    f.setBold(negrito);
    return f;
}

void ExportarPDFDesenho(const QString &caminho, const QString &titulo, bool paisagem,
                        const std::function<int(QPaintDevice &)> &preparar, const DesenhoDePagina &desenhar)
{
    ExportarPDFDesenho(caminho, titulo, paisagem ? QSizeF(297, 210) : QSizeF(210, 297), preparar, desenhar);
}

QPageLayout LayoutDaFolha(const QSizeF &folhaMm)
{
    const bool deitada = folhaMm.width() > folhaMm.height();
    const QSizeF retrato = deitada ? folhaMm.transposed() : folhaMm;
    const QPageSize tamanho = retrato == QSizeF(210, 297) ? QPageSize(QPageSize::A4)
                                                          : QPageSize(retrato, QPageSize::Millimeter);
    return QPageLayout(tamanho, deitada ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}

void ExportarPDFDesenho(const QString &caminho, const QString &titulo, const QSizeF &folhaMm,
                        const std::function<int(QPaintDevice &)> &preparar, const DesenhoDePagina &desenhar)
{
    {
        QFile probe(caminho);
        if (!probe.open(QIODevice::WriteOnly))
            throw TextReportError(QStringLiteral("Não foi possível gravar o PDF em \"%1\": %2")
                                      .arg(caminho, probe.errorString()));
    }
    QPdfWriter w(caminho);
    w.setResolution(ResolucaoDesenhoPDF);
    w.setTitle(titulo);
    w.setCreator(QStringLiteral("ERP"));
    w.setPageLayout(LayoutDaFolha(folhaMm));
    const int paginas = std::max(1, preparar(w));
    QPainter p;
    if (!p.begin(&w))
        throw TextReportError(QStringLiteral("Não foi possível gravar o PDF em \"%1\".").arg(caminho));
    const double escala = w.resolution() / 25.4;
    const QRectF folha(QPointF(0, 0), folhaMm);
    for (int i = 1; i <= paginas; ++i) {
        if (i > 1)
            w.newPage();
        p.save();
        p.scale(escala, escala);
        desenhar(p, folha, i);
        p.restore();
    }
    if (!p.end())
        throw TextReportError(QStringLiteral("Não foi possível gravar o PDF em \"%1\".").arg(caminho));
}
