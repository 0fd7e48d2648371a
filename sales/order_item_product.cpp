/*
 * Reads from PRODUTO what an order item needs, by product code or by bar code, always within one
 * company. LerProdutoDoPedido runs one select, turns its columns into the input of the item rules,
 * and then asks the price table lookup, on the same connection, for the price under the order's
 * table. The bar code search yields just a product code, which can then be given to the reader.
 */
#include "order_item_product.h"

#include "products/price_table_lookup.h"

#include "core/data/query.h"

namespace {

// A NULL column counts as 0, so the rules can calculate without testing for null.
Decimal decimal(const QVariant &v) { return dbvalue::isNull(v) ? Decimal() : dbvalue::toDecimal(v); }

} // namespace

std::optional<ProdutoLido> LerProdutoDoPedido(Connection &conexao, int empresa, int produto, const QVariant &tabela)
{
    ::Query q(&conexao);
    // The two joins fetch no column. They act as a filter that drops a product without a matching
    // brand or unit row.
    q.setSQL(QStringLiteral(
        "SELECT P.DESCRICAO, P.PRECO_VENDA, P.PRECO_CONSUMIDOR, P.PRECO_CUSTO, P.BONIFICACAO, P.COMISSAO, "
        "P.DESCONTO_MAXIMO, P.CODIGO_NCM, P.CONVERTER, P.CONVERTER_FATOR FROM PRODUTO P "
        "JOIN MARCA MA ON MA.MARCA = P.MARCA JOIN MEDIDA M ON M.MEDIDA = P.MEDIDA "
        "WHERE P.EMPRESA = :EMPRESA AND P.PRODUTO = :PRODUTO"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("PRODUTO"), produto);
    q.Open();
    if (q.IsEmpty())
        return std::nullopt;
    ProdutoLido p;
    p.descricao = dbvalue::toString(q.value(QStringLiteral("DESCRICAO"))).trimmed();
    p.ncm = dbvalue::toString(q.value(QStringLiteral("CODIGO_NCM")));
    // Prices are taken over unrounded and the rules round them; the percentages below get their 2
    // decimals here.
    p.regras.precoAtacado = decimal(q.value(QStringLiteral("PRECO_VENDA")));
    p.regras.custo = decimal(q.value(QStringLiteral("PRECO_CUSTO")));
    p.regras.bonificacao = Arredondar2(decimal(q.value(QStringLiteral("BONIFICACAO"))));
    p.regras.comissao = Arredondar2(decimal(q.value(QStringLiteral("COMISSAO"))));
    p.regras.descontoPermitido = Arredondar2(decimal(q.value(QStringLiteral("DESCONTO_MAXIMO"))));
    p.precoVarejo = decimal(q.value(QStringLiteral("PRECO_CONSUMIDOR")));
    if (dbvalue::toString(q.value(QStringLiteral("CONVERTER"))).trimmed().startsWith(QLatin1Char('S')))
        p.unidadesPorCaixa = decimal(q.value(QStringLiteral("CONVERTER_FATOR")));
    p.regras.precoTabela = PrecoTabelaDoProduto(conexao, empresa, produto, tabela);
    return p;
}

int ProdutoDoCodigoBarras(Connection &conexao, int empresa, const QString &codigoBarras)
{
    ::Query q(&conexao);
    q.setSQL(QStringLiteral("SELECT FIRST 1 PRODUTO FROM PRODUTO WHERE EMPRESA = :EMPRESA AND CODIGOBARRAS = :CODIGOBARRAS"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("CODIGOBARRAS"), codigoBarras.trimmed());
    q.Open();
    return q.IsEmpty() ? 0 : int(dbvalue::toInt(q.value(QStringLiteral("PRODUTO"))));
}
