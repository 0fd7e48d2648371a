// Bar codes drawn with QPainter on the report layer's drawing path (the
// DANFE, the DACTE): the Code 128C symbol of a numeric key filling a
// rectangle, bars black, spaces left as they are.
#pragma once
#pragma GCC visibility push(default)

#include <QRectF>
#include <QString>

class QPainter;

// Throws ErroConversao for a text that is not an even count of digits.
void DesenharCode128C(QPainter &p, const QRectF &r, const QString &digitos);
#pragma GCC visibility pop
