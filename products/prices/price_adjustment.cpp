/*
 * Builds one UPDATE of PRODUTO from the chosen selection and hands it, with its bound values, to
 * ExecutarEmLote. The text and the parameter list both follow the selection, so a new selection
 * must be handled in both functions.
 */
#include "price_adjustment.h"

#include "products/tools/bulk_write.h"

namespace {

// the new price: the column raised (or lowered) by the index, in floating point
QString ajustado(const char *coluna, const char *base, char sinal)
{
    // The base column may differ from the one written. With base 50, index 10 and '+' the database
    // computes 50 + 50 * 10 / 100 = 55.
    return QStringLiteral("%1 = %2 %3 %2 * CAST(:INDICE AS DOUBLE PRECISION) / 100")
        .arg(QLatin1String(coluna), QLatin1String(base), QString(QLatin1Char(sinal)));
}

QString statement(const Reajuste &r)
{
    // Both prices start from PRECO_COMPRA, so a repeated run gives the same prices; the other
    // selections compound, 100 raised twice by 10 becoming 121.
    if (r.selecao == SelecaoReajuste::Grupo)
        return QStringLiteral("UPDATE PRODUTO SET %1, %2, MARGEM_LUCRO = :INDICE WHERE EMPRESA = :EMPRESA AND GRUPO = :CODIGO")
            .arg(ajustado("PRECO_VENDA", "PRECO_COMPRA", '+'), ajustado("PRECO_CONSUMIDOR", "PRECO_COMPRA", '+'));
    const char sinal = r.selecao == SelecaoReajuste::Geral && r.desconto ? '-' : '+';
    QString sql = QStringLiteral("UPDATE PRODUTO SET %1, %2 WHERE EMPRESA = :EMPRESA")
                      .arg(ajustado("PRECO_VENDA", "PRECO_VENDA", sinal),
                           ajustado("PRECO_CONSUMIDOR", "PRECO_CONSUMIDOR", sinal));
    if (r.selecao == SelecaoReajuste::Marca)
        sql += QStringLiteral(" AND MARCA = :CODIGO");
    else if (r.selecao == SelecaoReajuste::Subgrupo)
        sql += QStringLiteral(" AND SUBGRUPO = :CODIGO");
    return sql;
}

} // namespace

int ReajustarPrecos(Connection &c, int empresa, const Reajuste &r)
{
    using sql_nomeado::dec;
    const QString sql = statement(r);
    // The general text has no :CODIGO, so none is bound.
    if (r.selecao == SelecaoReajuste::Geral)
        return ExecutarEmLote(c, sql, {{"EMPRESA", empresa}, {"INDICE", dec(r.indice)}});
    return ExecutarEmLote(c, sql, {{"EMPRESA", empresa}, {"INDICE", dec(r.indice)}, {"CODIGO", qlonglong(r.codigo)}});
}
