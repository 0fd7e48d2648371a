// A test database with rows written by column name, for the SPED blocks
// and the inventory tests.
#pragma once

#include "core/data/connection.h"
#include "core/data/decimal.h"
#include "core/data/query.h"

#include "tests/support/testdb.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

using ColunasTeste = std::vector<std::pair<const char *, QVariant>>;

inline QVariant Dec(const char *texto) { return QVariant::fromValue(Decimal::fromString(QString::fromLatin1(texto))); }

// one row, every value bound
inline void InserirLinha(Connection &c, const char *tabela, const ColunasTeste &colunas)
{
    QStringList nomes, marcas;
    for (const auto &col : colunas) {
        nomes << QString::fromLatin1(col.first);
        marcas << QLatin1Char(':') + QString::fromLatin1(col.first);
    }
    Query q(&c);
    q.setSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(QString::fromLatin1(tabela), nomes.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))));
    for (int i = 0; i < int(colunas.size()); ++i)
        q.setParam(i, colunas[i].second);
    q.ExecSQL();
}

// a product of the company with its stock and prices (group 1, unit 1)
inline void InserirProduto(Connection &c, int empresa, int produto, const QString &descricao, const char *estoque,
                           const char *custo, const char *venda = "10")
{
    InserirLinha(c, "PRODUTO",
                 {{"EMPRESA", empresa}, {"PRODUTO", produto}, {"DESCRICAO", descricao}, {"GRUPO_TRIBUTACAO", 1},
                  {"TIPO_PRODUTO", 0}, {"GENERO", 0}, {"MARCA", 1}, {"SETOR", 1}, {"EMBALAGEM", "UN"},
                  {"MEDIDA", 1}, {"GRUPO", 1}, {"SUBGRUPO", 1}, {"ESTOQUE", Dec(estoque)},
                  {"PRECO_CUSTO", Dec(custo)}, {"PRECO_VENDA", Dec(venda)}});
}
