// grafico::DesenharPagina through the charts module (chart_drawing.cpp,
// liberp_reports_charts.so): opened the first time a chart is drawn, found
// beside the reports' library, and kept open for the rest of the run.
#include "chart_drawing.h"

#include "core/report/drawing_pdf.h"

#include <QPainter>

#include <dlfcn.h>

namespace grafico {

namespace {

using Entrada = void (*)(QPainter *, const QRectF *, const Pagina *);

Entrada entradaDoModulo()
{
    static const Entrada entrada = [] {
        // the library search of the reports' own library (its RUNPATH)
        void *modulo = ::dlopen("liberp_reports_charts.so", RTLD_NOW | RTLD_LOCAL);
        return modulo ? reinterpret_cast<Entrada>(::dlsym(modulo, "erp_grafico_desenhar_pagina")) : nullptr;
    }();
    return entrada;
}

} // namespace

void DesenharPagina(QPainter &p, const QRectF &folha, const Pagina &pagina)
{
    if (const Entrada desenhar = entradaDoModulo()) {
        desenhar(&p, &folha, &pagina);
        return;
    }
    // an installation without the module: the page says so in place of the chart
    p.save();
    p.setPen(Qt::black);
    p.setFont(FonteDesenho(14, true));
    p.drawText(QPointF(6.35, 14.35), pagina.titulo);
    p.setFont(FonteDesenho(10));
    p.drawText(QPointF(6.35, 24), QStringLiteral("O desenho dos gráficos (liberp_reports_charts.so) não foi encontrado "
                                                 "na pasta das bibliotecas do programa."));
    p.restore();
}

} // namespace grafico
