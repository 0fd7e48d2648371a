/*
 * Builds a key lookup and an INSERT for one table and writes a row only when the lookup finds
 * nothing. The constructor sets both SQL texts; inserir asks existe first and runs the INSERT only
 * on a miss. InserirSeAusente wraps the same path for a single row.
 */
#include "refdata_insert.h"

#include "core/data/connection.h"
#include "core/data/query.h"

namespace referencias {

QString Maiusculas(const QString &texto) { return texto.toUpper(); }

namespace {
QString listaDeColunas(const QStringList &colunas, const QString &prefixo, const QString &separador)
{
    QStringList partes;
    for (const QString &c : colunas)
        partes << prefixo + c;
    return partes.join(separador);
}
} // namespace

InsercaoSeAusente::InsercaoSeAusente(Connection &c, const QString &tabela, const QStringList &chave,
                                     const QStringList &colunas)
    : chave_(chave), colunas_(colunas), busca_(std::make_unique<Query>(&c)), insercao_(std::make_unique<Query>(&c))
{
    // names come from the program's own declarations, never from outside text
    QStringList condicoes;
    for (const QString &k : chave)
        condicoes << k + QStringLiteral(" = :") + k;
    // Each key column becomes a condition on a parameter of its own name: EMPRESA and TIPO give
    // "EMPRESA = :EMPRESA AND TIPO = :TIPO", which is why existe can bind by column name.
    busca_->setSQL(QStringLiteral("SELECT 1 FROM %1 WHERE %2").arg(tabela, condicoes.join(QLatin1String(" AND "))));
    insercao_->setSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                          .arg(tabela, colunas.join(QLatin1String(", ")),
                               listaDeColunas(colunas, QStringLiteral(":"), QStringLiteral(", "))));
}

InsercaoSeAusente::~InsercaoSeAusente() = default;

bool InsercaoSeAusente::existe(const QVariantMap &valores)
{
    for (const QString &k : chave_)
        busca_->setParam(k, valores.value(k));
    busca_->Open();
    const bool achou = !busca_->IsEmpty();
    // Closed before returning, so the next call can bind another key and open it again.
    busca_->Close();
    return achou;
}

bool InsercaoSeAusente::inserir(const QVariantMap &valores)
{
    if (existe(valores))
        return false;
    for (const QString &c : colunas_)
        insercao_->setParam(c, valores.value(c));
    insercao_->ExecSQL();
    return true;
}

bool InserirSeAusente(Connection &c, const QString &tabela, const QVariantMap &chave, const QVariantMap &demais)
{
    // The key values go in last, so they replace an entry of the same name in demais.
    QVariantMap todos = demais;
    for (auto it = chave.constBegin(); it != chave.constEnd(); ++it)
        todos.insert(it.key(), it.value());
    InsercaoSeAusente ins(c, tabela, chave.keys(), todos.keys());
    return ins.inserir(todos);
}

} // namespace referencias
