// How the settlement forms and documents (receivables and payables) write amounts and dates, and the
// read-only value label the forms show them in.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"
#include "core/report/format_float.h"

#include <QDate>
#include <QLabel>
#include <QString>

#include <optional>

// "###,##0.00": 1.234,56
inline QString TextoDinheiro(const Decimal &v) { return FormatFloat(QStringLiteral("###,##0.00"), v); }
// "dd/mm/yyyy"; empty for no date
inline QString TextoData(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// an amount as typed: "1.234,56", "200,5" or "200.50"; empty is 0; none
// when it is not a number
inline std::optional<Decimal> ValorDigitado(const QString &texto)
{
    QString s = texto.trimmed();
    if (s.isEmpty())
        return Decimal();
    if (s.contains(QLatin1Char(','))) {
        s.remove(QLatin1Char('.'));
        s.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    try {
        return Decimal::fromString(s);
    } catch (...) {
        return std::nullopt;
    }
}

// a label of the form that shows a value, by its name
inline QLabel *RotuloValor(QWidget *pai, const char *nome)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setMinimumWidth(90);
    return l;
}
#pragma GCC visibility pop
