// The few reads and writes a document form makes on the fields of its
// records and on one-row look-ups: a field as a whole number or an amount
// (null as 0), a value set by column name, whether a dataset takes typing,
// the first row of a bound select, and a value as trimmed text.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/clientdataset.h"
#include "core/data/decimal.h"
#include "core/data/query.h"
#include "core/kernel/query_helpers.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <optional>

inline bool DadosEmEdicao(const ClientDataSet &ds)
{
    return ds.State() == DataSetState::Edit || ds.State() == DataSetState::Insert;
}

inline long long InteiroDoCampo(ClientDataSet &ds, const char *coluna)
{
    const Field &f = ds.FieldByName(QString::fromLatin1(coluna));
    return f.IsNull() ? 0 : f.AsInteger();
}

inline Decimal DecimalDoCampo(ClientDataSet &ds, const char *coluna)
{
    const Field &f = ds.FieldByName(QString::fromLatin1(coluna));
    return f.IsNull() ? Decimal() : f.AsDecimal();
}

inline void DefinirCampo(ClientDataSet &ds, const char *coluna, const QVariant &v)
{
    ds.FieldByName(QString::fromLatin1(coluna)).setValue(v);
}

// the first row of the select with its parameters bound by position, or none
inline std::optional<Row> PrimeiraLinha(Connection &c, const char *sql, const QVariantList &valores)
{
    ::Query q(&c);
    q.setSQL(QString::fromLatin1(sql));
    if (!AbrirConsultaSQL(q, valores))
        return std::nullopt;
    return q.rows().front();
}

inline QString TextoDoValor(const QVariant &v) { return dbvalue::isNull(v) ? QString() : dbvalue::toString(v).trimmed(); }

// The sum of a column over every row of the dataset (a row being typed is
// posted first); the current row stays the current one.
inline Decimal SomaDoCampo(ClientDataSet &ds, const char *coluna)
{
    Decimal soma;
    if (!ds.Active())
        return soma;
    if (DadosEmEdicao(ds))
        ds.Post();
    const int atual = ds.RecNo();
    for (int r = 1; r <= ds.RecordCount(); ++r) {
        ds.setRecNo(r);
        soma += DecimalDoCampo(ds, coluna);
    }
    if (atual > 0 && atual <= ds.RecordCount())
        ds.setRecNo(atual);
    return soma;
}
#pragma GCC visibility pop
