/*
 * Runs one statement and keeps its whole result in memory, so the query object is gone before a
 * caller reads a row. Both constructors meet in abrir, which binds the parameters, opens the
 * query, maps upper-cased column names to positions and takes the rows. The typed readers all go
 * through valor, which finds the column through coluna.
 */
#include "taxbooks/sped/sped_fiscal_selection.h"

#include "taxbooks/sped/sped_fiscal_generation.h"

#include "core/data/connection.h"

#include <stdexcept>

namespace SpedFiscal {

Selecao::Selecao(const ExecucaoSpedFiscal &run, const QString &sql, Parametros outros)
{
    abrir(run.conexao, sql, &run, outros);
}

Selecao::Selecao(Connection &c, const QString &sql, Parametros parametros) { abrir(c, sql, nullptr, parametros); }

void Selecao::abrir(Connection &c, const QString &sql, const ExecucaoSpedFiscal *run, Parametros parametros)
{
    ::Query q(&c);
    q.setSQL(sql);
    const auto definir = [&q](const char *nome, const QVariant &v) {
        // A parameter the text does not name is skipped, so statements may use only some of the
        // run's three.
        if (q.FindParam(QString::fromLatin1(nome)))
            q.setParam(QString::fromLatin1(nome), v);
    };
    if (run) {
        definir("EMPRESA", run->empresa);
        definir("DE", run->inicio);
        definir("ATE", run->fim);
    }
    for (const auto &[nome, v] : parametros)
        definir(nome, v);
    q.Open();
    const auto &campos = q.fieldDefs();
    for (int i = 0; i < int(campos.size()); ++i)
        colunas_.insert(campos[size_t(i)].name.toUpper(), i);
    linhas_ = q.takeRows();
}

int Selecao::coluna(const char *nome) const
{
    // Looked up exactly as given against upper-cased keys, so callers must pass the name in upper
    // case.
    const auto it = colunas_.constFind(QString::fromLatin1(nome));
    if (it == colunas_.constEnd())
        throw std::logic_error(std::string("SPED Fiscal: coluna sem selecao: ") + nome);
    return it.value();
}

const QVariant &Selecao::valor(int linha, const char *nome) const { return linhas_[size_t(linha)][size_t(coluna(nome))]; }

QString Selecao::texto(int linha, const char *nome) const
{
    QString t = dbvalue::toString(valor(linha, nome));
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t;
}

long long Selecao::inteiro(int linha, const char *nome) const { return dbvalue::toInt(valor(linha, nome)); }

Decimal Selecao::decimal(int linha, const char *nome) const { return dbvalue::toDecimal(valor(linha, nome)); }

QDate Selecao::data(int linha, const char *nome) const { return dbvalue::toDate(valor(linha, nome)); }

// A base of 200 at rate 18 gives 3600, then 36.000000.
Decimal Percentual(const Decimal &base, const Decimal &aliquota) { return (base * aliquota).divide(Decimal(100), 6); }

void VerificarCancelamento(const ExecucaoSpedFiscal &run)
{
    // An unset callback means not cancelled; calling an empty std::function would throw.
    if (run.cancelado && run.cancelado())
        throw GeracaoSpedCancelada();
}

} // namespace SpedFiscal
