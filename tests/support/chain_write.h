#pragma once

// Rows for database tests of the data modules' chains, and the check that a
// chain writes back only the row it read.
#include "core/config/new_database.h"
#include "core/data/clientdataset.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/kernel/query_helpers.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QVariantMap>

#include <gtest/gtest.h>

#include <functional>

// a value a NOT NULL column takes when the case does not care
inline QVariant ValorQualquer(const FieldDef &f)
{
    switch (f.type) {
    case FieldType::String:
    case FieldType::Memo:
        return QStringLiteral("0");
    case FieldType::Date:
        return QDate(2026, 1, 1);
    case FieldType::Time:
        return QTime(10, 0);
    case FieldType::DateTime:
        return QDateTime(QDate(2026, 1, 1), QTime(10, 0));
    default:
        return 0;
    }
}

// the columns of a table, as a select describes them
inline std::vector<FieldDef> ColunasDaTabela(Connection &c, const QString &tabela)
{
    Query q(&c);
    q.setSQL(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(tabela));
    q.Open();
    return q.fieldDefs();
}

// a row with the given values, the other NOT NULL columns filled in
inline void InserirLinha(Connection &c, const QString &tabela, QVariantMap valores)
{
    for (const FieldDef &f : ColunasDaTabela(c, tabela))
        if (f.required && !valores.contains(f.name))
            valores[f.name] = ValorQualquer(f);
    NewDatabase::insertRow(c, tabela, valores);
}

// The chain writes the one row it read. The chain's table is emptied and
// given two rows that share the code (in two companies where the primary
// key carries the company, or two codes where it does not or the code is
// unique over every company); the chain is
// opened with the first row's values for its parameters (`colunaDoParametro`
// names the column a parameter selects by), a column outside the key of the
// row read is changed and applied, and exactly one row must hold the new
// value. A table whose every column is in the key has nothing to change.
inline void VerificarEscritaDaCadeia(Connection &c, ClientDataSet &cds,
                                     const std::function<QString(const QString &parametro)> &colunaDoParametro)
{
    SCOPED_TRACE(cds.Name.toStdString());
    Query *src = cds.provider()->DataSet;
    const QString table = cds.provider()->resolvedTable();
    const QStringList pk = c.primaryKeyOf(table);
    ASSERT_FALSE(pk.isEmpty());
    Query apagar(&c);
    apagar.setSQL(QStringLiteral("DELETE FROM %1").arg(table));
    apagar.ExecSQL();

    const std::vector<FieldDef> colunas = ColunasDaTabela(c, table);
    const bool porEmpresa = pk.contains(QStringLiteral("EMPRESA"));
    auto linha = [&](int outro, bool codigoProprio = false) {
        QVariantMap v;
        for (const FieldDef &f : colunas) {
            const bool chave = pk.contains(f.name);
            if (!chave && !f.required)
                continue;
            if (!chave || f.type == FieldType::Date)
                v[f.name] = ValorQualquer(f);
            else if (porEmpresa && f.name != QLatin1String("EMPRESA"))
                v[f.name] = codigoProprio ? outro : 1;
            else
                v[f.name] = outro;
            if (chave && f.type == FieldType::String)
                v[f.name] = QString::number(v[f.name].toInt());
        }
        return v;
    };
    const QVariantMap primeira = linha(1);
    NewDatabase::insertRow(c, table, primeira);
    try {
        NewDatabase::insertRow(c, table, linha(2));
    } catch (const DbError &e) {
        // a code unique over every company: the other company's row has its own
        if (e.kind() != DbError::Kind::UniqueKey || !porEmpresa)
            throw;
        NewDatabase::insertRow(c, table, linha(2, true));
    }

    QVariantList chave;
    for (int i = 0; i < src->ParamCount(); ++i)
        chave << primeira.value(colunaDoParametro(src->Params(i).name.toUpper()), 1);
    ASSERT_TRUE(AbrirConsulta(*src, cds, chave));

    // a text column outside the key, or a number where the table has none
    QString coluna;
    for (FieldType t : {FieldType::String, FieldType::Integer, FieldType::Memo, FieldType::Decimal})
        for (int i = 0; i < cds.FieldCount() && coluna.isEmpty(); ++i) {
            const Field &f = cds.Fields(i);
            if (!f.Calculated() && f.def().origin == table && f.DataType() == t && !pk.contains(f.def().column))
                coluna = f.def().column;
        }
    if (coluna.isEmpty())
        return;
    cds.Edit();
    cds.FieldByName(coluna).setAsString(QStringLiteral("7"));
    cds.Post();
    EXPECT_EQ(cds.ApplyUpdates(-1), 0);
    Query q(&c);
    q.setSQL(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = '7'").arg(table, coluna));
    q.Open();
    EXPECT_EQ(dbvalue::toInt(q.rows().at(0).at(0)), 1) << coluna.toStdString();
    cds.Close();
}
