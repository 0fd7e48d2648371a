// The bar chart itself, in a module of its own (liberp_reports_charts.so)
// that the reports open the first time a chart is drawn: Qt Charts and the
// OpenGL libraries it brings are loaded then, not at the program's start
// (chart_loader.cpp).
#include "chart_drawing.h"

#include "core/report/drawing_pdf.h"

#include <QBarCategoryAxis>
#include <QFontMetricsF>
#include <QBarSet>
#include <QChart>
#include <QGraphicsScene>
#include <QPainter>
#include <QStackedBarSeries>
#include <QValueAxis>

#include <algorithm>
#include <iterator>

namespace grafico {

namespace {

// the colours of the bars, one after the other
QColor corDaBarra(int i)
{
    static const QColor cores[] = {QColor(Qt::red),        QColor(0, 128, 0),     QColor(Qt::blue),
                                   QColor(255, 165, 0),    QColor(128, 0, 128),   QColor(0, 128, 128),
                                   QColor(Qt::darkYellow), QColor(Qt::magenta),   QColor(Qt::darkGray),
                                   QColor(Qt::darkRed),    QColor(Qt::darkGreen), QColor(Qt::darkBlue)};
    return cores[i % int(std::size(cores))];
}

} // namespace

namespace {

void desenharPagina(QPainter &p, const QRectF &folha, const Pagina &pagina)
{
    const double margem = 6.35;
    double y = margem + 4;
    p.save();
    p.setPen(Qt::black);
    p.setFont(FonteDesenho(14, true));
    p.drawText(QPointF(margem, y + 4), pagina.titulo);
    y += 9;
    p.setFont(FonteDesenho(10));
    for (const QString &l : pagina.legendas) {
        p.drawText(QPointF(margem, y + 3), l);
        y += 5.5;
    }

    // the chart: 400 x 250 points, scaled to the sheet's width
    const QSizeF tamanho(400, 250);
    QGraphicsScene cena;
    auto *chart = new QChart;
    chart->setBackgroundBrush(Qt::white);
    chart->legend()->hide();
    chart->setAnimationOptions(QChart::NoAnimation);
    auto *serie = new QStackedBarSeries;
    const int n = int(pagina.barras.size());
    double maior = 0;
    QStringList chaves;
    for (int i = 0; i < n; ++i) {
        // a set per bar, with its value at its own place only: its own colour
        auto *set = new QBarSet(pagina.barras[i].rotulo);
        for (int j = 0; j < n; ++j)
            *set << (i == j ? pagina.barras[i].valor.toDouble() : 0.0);
        set->setColor(corDaBarra(i));
        set->setBorderColor(corDaBarra(i));
        serie->append(set);
        maior = std::max(maior, pagina.barras[i].valor.toDouble());
        chaves << QString::number(i + 1);
    }
    chart->addSeries(serie);
    auto *eixoX = new QBarCategoryAxis;
    eixoX->append(chaves);
    eixoX->setLabelsVisible(false); // the month labels are written below, a repeated month kept
    chart->addAxis(eixoX, Qt::AlignBottom);
    serie->attachAxis(eixoX);
    auto *eixoY = new QValueAxis;
    eixoY->setRange(0, maior > 0 ? maior * 1.15 : 1);
    eixoY->setLabelFormat(QStringLiteral("%.0f"));
    chart->addAxis(eixoY, Qt::AlignLeft);
    serie->attachAxis(eixoY);
    cena.addItem(chart);
    chart->setGeometry(QRectF(QPointF(0, 0), tamanho));
    cena.setSceneRect(QRectF(QPointF(0, 0), tamanho));

    const double largura = folha.width() - 2 * margem;
    const QRectF alvo(margem, y + 2, largura, largura * tamanho.height() / tamanho.width());
    cena.render(&p, alvo, cena.sceneRect());

    // the labels under the bars and the value marks above them
    const double sx = alvo.width() / tamanho.width(), sy = alvo.height() / tamanho.height();
    auto noPapel = [&](QPointF c) { return QPointF(alvo.left() + c.x() * sx, alvo.top() + c.y() * sy); };
    const QRectF area = chart->plotArea();
    p.setFont(FonteDesenho(7));
    const QFontMetricsF fm(p.font(), p.device());
    for (int i = 0; i < n; ++i) {
        const QPointF topo = noPapel(chart->mapToPosition(QPointF(i, pagina.barras[i].valor.toDouble()), serie));
        const QPointF base = noPapel(QPointF(chart->mapToPosition(QPointF(i, 0), serie).x(), area.bottom()));
        const QString &marca = pagina.barras[i].texto;
        p.drawText(QPointF(topo.x() - fm.horizontalAdvance(marca) / 2, topo.y() - 1), marca);
        const QString &rotulo = pagina.barras[i].rotulo;
        p.drawText(QPointF(base.x() - fm.horizontalAdvance(rotulo) / 2, base.y() + fm.height()), rotulo);
    }
    p.restore();
}

} // namespace

} // namespace grafico

// the module's entry, found by its name (chart_loader.cpp)
extern "C" __attribute__((visibility("default"))) void erp_grafico_desenhar_pagina(QPainter *p, const QRectF *folha,
                                                                                   const grafico::Pagina *pagina)
{
    grafico::desenharPagina(*p, *folha, *pagina);
}
