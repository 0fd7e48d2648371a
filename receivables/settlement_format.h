// How the settlement forms and documents write amounts and dates, and the
// read-only value label the forms show them in.
#pragma once

#include "core/data/decimal.h"
#include "core/report/format_float.h"

#include <QDate>
#include <QLabel>
#include <QString>

// "###,##0.00": 1.234,56
inline QString TextoDinheiro(const Decimal &v) { return FormatFloat(QStringLiteral("###,##0.00"), v); }
// "dd/mm/yyyy"; empty for no date
inline QString TextoData(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// a label of the form that shows a value, by its name
inline QLabel *RotuloValor(QWidget *pai, const char *nome)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setMinimumWidth(90);
    return l;
}
