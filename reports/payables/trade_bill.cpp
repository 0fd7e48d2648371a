#include "trade_bill.h"

#include <QPainter>
#include <QPen>

const std::vector<QRectF> &CaixasDuplicata()
{
    // the detail band: the issuer's box, the invoice and the bill's number,
    // value and due date, the bank's use, the discount and the drawee, the
    // amount in words, the acceptance and the issuer's signature
    static const std::vector<QRectF> caixas = {
        {10, 10, 190, 40},  {10, 50, 45, 12},   {55, 50, 45, 12},  {100, 50, 35, 12}, {135, 50, 35, 12},
        {170, 50, 30, 12},  {10, 62, 45, 12},   {55, 62, 45, 12},  {100, 62, 35, 12}, {135, 62, 35, 12},
        {170, 62, 30, 24},  {10, 74, 160, 12},  {10, 86, 25, 60},  {35, 86, 165, 30}, {35, 116, 165, 30},
        {10, 146, 190, 20}, {10, 166, 95, 30},  {105, 166, 95, 30},
    };
    return caixas;
}

DocumentoDesenhado DocumentoDuplicata()
{
    DocumentoDesenhado d;
    d.titulo = QStringLiteral("Duplicata");
    d.desenhar = [](QPainter &p, const QRectF &, int) {
        p.setPen(QPen(Qt::black, 0.3));
        p.setBrush(Qt::NoBrush);
        for (const QRectF &r : CaixasDuplicata())
            p.drawRect(r);
    };
    return d;
}

TrelDuplicata::TrelDuplicata(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TrelDuplicata"));
    setCaption(QStringLiteral("Duplicata"));
}

void TrelDuplicata::FormShow()
{
    Form::FormShow();
    VisualizarDesenho(DocumentoDuplicata());
    Close();
}
