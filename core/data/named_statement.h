// Statements on the caller's connection with their values bound by name, and
// the reads of a column of their rows, for the routines that write several
// tables in one transaction of their caller's (orders, inbound invoices,
// imports):
//
//     using namespace sql_nomeado;
//     auto q = abrir(c, "SELECT ... WHERE EMPRESA = :EMPRESA", {{"EMPRESA", empresa}});
//     executar(c, "UPDATE ... WHERE ...", {{"VALOR", dec(valor)}, ...});
#pragma once

#include "core/data/decimal.h"
#include "core/data/query.h"

#include <QVariant>

#include <initializer_list>
#include <memory>
#include <utility>

class Connection;

namespace sql_nomeado
{

using Valores = std::initializer_list<std::pair<const char *, QVariant>>;

inline QVariant dec(const Decimal &v) { return QVariant::fromValue(v); }

inline std::unique_ptr<Query> preparar(Connection &c, const QString &sql, Valores valores)
{
    auto q = std::make_unique<Query>(&c);
    q->setSQL(sql);
    for (const auto &[nome, valor] : valores)
        q->setParam(QString::fromLatin1(nome), valor);
    return q;
}

// the rows of a select
inline std::unique_ptr<Query> abrir(Connection &c, const QString &sql, Valores valores)
{
    auto q = preparar(c, sql, valores);
    q->Open();
    return q;
}

// the rows changed by a write
inline int executar(Connection &c, const QString &sql, Valores valores) { return preparar(c, sql, valores)->ExecSQL(); }

inline Decimal decimal(const Query &q, const char *campo, int linha = 0)
{
    return dbvalue::toDecimal(q.value(QString::fromLatin1(campo), linha));
}
inline int inteiro(const Query &q, const char *campo, int linha = 0)
{
    return int(dbvalue::toInt(q.value(QString::fromLatin1(campo), linha)));
}
inline QString texto(const Query &q, const char *campo, int linha = 0)
{
    return dbvalue::toString(q.value(QString::fromLatin1(campo), linha)).trimmed();
}

} // namespace sql_nomeado
