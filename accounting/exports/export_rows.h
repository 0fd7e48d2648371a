// The rows the export writers read: a query opened with its parameters and
// the columns of one of its rows by name.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"
#include "core/data/query.h"
#include "core/utils/fixed_record.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace ExportacaoContador {

// the query opened with its named parameters
void Abrir(Query &q, const char *sql, std::initializer_list<std::pair<const char *, QVariant>> parametros);

// the query opened for a company and a period (:EMPRESA, :INICIO, :FIM)
struct Periodo;
void AbrirPeriodo(Query &q, const char *sql, int empresa, const Periodo &p);

// The files of one run in a folder: written each to its temporary name, all
// named together once every writer finished, so a run that fails leaves
// the files of the earlier run whole.
class ArquivosDaExportacao
{
public:
    ArquivosDaExportacao(const QString &pasta, const QStringList &nomes);
    // the i-th file, created now (every line `comprimento` long)
    RegistroFixo::ArquivoSaida &abrir(qsizetype i, int comprimento);
    // Runs the writers and names the files; answers their paths. A value
    // that does not fit its field is reported as RegistroFixo::ArquivoInvalido
    // naming the file being written.
    QStringList gravar(const std::function<void(ArquivosDaExportacao &)> &escrever);

private:
    QStringList caminhos_;
    std::vector<std::unique_ptr<RegistroFixo::ArquivoSaida>> abertos_;
};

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
#pragma GCC visibility pop
