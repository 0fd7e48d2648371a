// The rows of one read as column -> value look-ups, for the writers of the
// electronic-document files: the query is opened with its named parameters
// bound, a row is chosen with linha(i), and a column of no row (an empty
// read) gives a null value. The query is the caller's (it keeps its
// prepared statement from one document to the next) or one of its own.
#pragma once

#include "core/data/decimal.h"
#include "core/data/query.h"
#include "core/utils/text_routines.h"

#include <QDate>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <utility>

class LinhasConsulta
{
public:
    using Parametros = std::initializer_list<std::pair<const char *, QVariant>>;

    LinhasConsulta(Query &q, const QString &sql, Parametros params) : q_(q) { abrir(sql, params); }
    LinhasConsulta(Query &q, const char *sql, Parametros params) : LinhasConsulta(q, QString::fromLatin1(sql), params) {}
    LinhasConsulta(Connection &c, const QString &sql, Parametros params)
        : proprio_(std::make_unique<Query>(&c)), q_(*proprio_)
    {
        abrir(sql, params);
    }
    LinhasConsulta(Connection &c, const char *sql, Parametros params)
        : LinhasConsulta(c, QString::fromLatin1(sql), params) {}

    int count() const { return q_.RecordCount(); }
    bool vazio() const { return q_.IsEmpty(); }
    void linha(int i) { i_ = i; }
    QVariant v(const char *col) const { return q_.IsEmpty() ? QVariant() : q_.value(QString::fromLatin1(col), i_); }
    QString s(const char *col) const { return dbvalue::toString(v(col)); }
    QString t(const char *col) const { return Aparar(s(col)); }
    double d(const char *col) const { return dbvalue::toDouble(v(col)); }
    Decimal dec(const char *col) const { return dbvalue::isNull(v(col)) ? Decimal() : dbvalue::toDecimal(v(col)); }
    int i(const char *col) const { return int(dbvalue::toInt(v(col))); }
    // an integer as text; empty for a null
    QString inteiro(const char *col) const { return dbvalue::isNull(v(col)) ? QString() : QString::number(i(col)); }
    QDate data(const char *col) const { return dbvalue::toDate(v(col)); }

private:
    void abrir(const QString &sql, Parametros params)
    {
        q_.setSQL(sql);
        for (const auto &[nome, valor] : params)
            q_.setParam(QString::fromLatin1(nome), valor);
        q_.Open();
    }

    std::unique_ptr<Query> proprio_;
    Query &q_;
    int i_ = 0;
};
