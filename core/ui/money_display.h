// Money shown with its cents. A decimal column of two places (NUMERIC(15,2),
// NUMERIC(18,2)) is money and shows two decimals everywhere: "150,00",
// "1234,50". Money kept in a column of more places (most amounts are
// NUMERIC(18,6)) is declared as such on the data source the form shows it
// through, once, and its grids and edits show it with two decimals as well;
// any other decimal (quantities, rates, factors) shows the places it has.
// As every edit text, no thousands points: what is shown can be typed back.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/clientdataset.h"
#include "core/data/datasource.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// the fields (by name, in any case) shown as money through `ds`; stated
// before or after the dataset opens or the controls are bound, it holds
// for every Open
void ShowAsMoney(DataSource *ds, const QStringList &fields);

// the places `f` is shown with through `ds`: 2 for money, -1 (the places
// the value has) for any other field
int ShownDecimals(const DataSource *ds, const Field &f);

// ValueEditText with a fixed number of places (rounded half up, padded
// with zeros) for a decimal; with -1 it is ValueEditText
QString ValueShownText(const QVariant &v, FieldType type, int decimals);

// the text a control shows for `f` through `ds`
QString FieldShownText(const DataSource *ds, const Field &f);
#pragma GCC visibility pop
