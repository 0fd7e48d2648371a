// The rows the export writers read: a query opened with its parameters and
// the columns of one of its rows by name.
#pragma once

#include "core/data/decimal.h"
#include "core/data/query.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <initializer_list>
#include <utility>

namespace ExportacaoContador {

// the query opened with its named parameters
void Abrir(Query &q, const char *sql, std::initializer_list<std::pair<const char *, QVariant>> parametros);

// the columns of one row of an opened query
class Colunas
{
public:
    explicit Colunas(const Query &q) : q_(q) {}
    void linha(const Row &r) { r_ = &r; }

    QString s(const char *nome) const { return dbvalue::toString(v(nome)).trimmed(); }
    Decimal d(const char *nome) const { return dbvalue::toDecimal(v(nome)); }
    QDate data(const char *nome) const { return dbvalue::toDate(v(nome)); }
    // "S" (any case, blanks around)
    bool sim(const char *nome) const { return s(nome).toUpper() == QLatin1String("S"); }

private:
    const QVariant &v(const char *nome) const { return (*r_)[size_t(q_.fieldIndex(QString::fromLatin1(nome)))]; }
    const Query &q_;
    const Row *r_ = nullptr;
};

} // namespace ExportacaoContador
