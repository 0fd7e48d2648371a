// The rows of one read as column -> value look-ups, for the writers of the
// electronic-document files: the query is opened with its named parameters
// bound, a row is chosen with linha(i), and a column of no row (an empty
// read) gives a null value. The query is the caller's (it keeps its
// prepared statement from one document to the next) or one of its own.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"
#include "core/data/query.h"
#include "core/utils/text_routines.h"

#include <QDate>
#include <QVariant>

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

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
    QVariant v(const char *col) const
    {
        if (q_.IsEmpty())
            return QVariant();
        const std::vector<Row> &linhas = q_.rows();
        return i_ >= 0 && i_ < int(linhas.size()) ? linhas[size_t(i_)][size_t(coluna(col))] : QVariant();
    }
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

    // the column's index, found by its name once per read: the writers ask
    // for the same few columns of every row by the same literal names
    int coluna(const char *col) const
    {
        for (const auto &[nome, indice] : colunas_)
            if (nome == col)
                return indice;
        const QString nome = QString::fromLatin1(col);
        const int indice = q_.fieldIndex(nome);
        if (indice < 0)
            throw DbError(QStringLiteral("Campo '%1' não encontrado").arg(nome), DbError::Kind::Usage);
        colunas_.emplace_back(col, indice);
        return indice;
    }

    std::unique_ptr<Query> proprio_;
    Query &q_;
    int i_ = 0;
    mutable std::vector<std::pair<const char *, int>> colunas_;
};
#pragma GCC visibility pop
