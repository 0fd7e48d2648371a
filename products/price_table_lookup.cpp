#include "price_table_lookup.h"

#include "price_table_rules.h"

#include "core/data/query.h"

namespace {

Decimal decimalDe(::Query &q, const char *campo)
{
    if (q.IsEmpty())
        return Decimal();
    const QVariant v = q.value(QString::fromLatin1(campo));
    return dbvalue::isNull(v) ? Decimal() : dbvalue::toDecimal(v);
}

} // namespace

Decimal IndexadorDaTabela(Connection &conexao, int empresa, const QVariant &tabela)
{
    if (dbvalue::isNull(tabela) || dbvalue::toInt(tabela) == 0)
        return Decimal();
    ::Query q(&conexao);
    q.setSQL(QStringLiteral("SELECT INDEXADOR FROM TABELA_PRECO WHERE EMPRESA = :EMPRESA AND TABELA = :TABELA"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("TABELA"), dbvalue::toInt(tabela));
    q.Open();
    return decimalDe(q, "INDEXADOR");
}

Decimal PrecoTabelaDoProduto(Connection &conexao, int empresa, int produto, const QVariant &tabela)
{
    ::Query q(&conexao);
    q.setSQL(QStringLiteral("SELECT PRECO_VENDA FROM PRODUTO WHERE EMPRESA = :EMPRESA AND PRODUTO = :PRODUTO"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("PRODUTO"), produto);
    q.Open();
    return PrecoTabela(decimalDe(q, "PRECO_VENDA"), IndexadorDaTabela(conexao, empresa, tabela));
}
