#include "stock_update.h"

#include "core/data/connection.h"
#include "core/data/query.h"

int AtualizarEstoque(Connection &conexao, int empresa, const QString &tipo, int produto, const Decimal &quantidade,
                     int /*pedido*/)
{
    const QString t = tipo.trimmed().toUpper();
    QString sql;
    if (t == QLatin1String("E"))
        sql = QStringLiteral("update produto set estoque = coalesce(estoque, 0) + :QUANTIDADE "
                             "where empresa = :EMPRESA and produto = :PRODUTO");
    else if (t == QLatin1String("S"))
        sql = QStringLiteral("update produto set estoque = coalesce(estoque, 0) - :QUANTIDADE "
                             "where empresa = :EMPRESA and produto = :PRODUTO");
    else
        return 0;
    ::Query q(&conexao);
    q.setSQL(sql);
    q.setParam(QStringLiteral("QUANTIDADE"), QVariant::fromValue(quantidade));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("PRODUTO"), produto);
    return q.ExecSQL();
}
