/*
 * Rewrites product rows, and the cost of order items, in bulk with SQL whose values are bound by
 * name. The plain routines hand one statement to ExecutarEmLote; the two that read first and then
 * write row by row open GravarEmUmaTransacao themselves. That wrapper may run the whole action
 * again after a conflict with another transaction, so counters and maps live inside the lambda and
 * start fresh on a repeat. The progress callback can therefore receive the same product code more
 * than once.
 */
#include "bulk_tools.h"

#include "bulk_write.h"

#include "core/data/decimal.h"

#include <map>

using namespace sql_nomeado;

int AtribuirGrupoTributacao(Connection &c, int empresa, long long grupo, long long grupoTributacao)
{
    return ExecutarEmLote(c,
                          QStringLiteral("UPDATE PRODUTO SET GRUPO_TRIBUTACAO = :TRIBUTACAO WHERE EMPRESA = :EMPRESA "
                                         "AND GRUPO = :GRUPO"),
                          {{"TRIBUTACAO", qlonglong(grupoTributacao)}, {"EMPRESA", empresa}, {"GRUPO", qlonglong(grupo)}});
}

bool NcmValido(const QString &ncm)
{
    // The length test comes first, so an empty text is refused. "84713012" passes, while
    // "8471.301" also has 8 characters and fails at its dot.
    if (ncm.size() != 8)
        return false;
    // The comparison is with '0' to '9' because QChar::isDigit would also take digits of other
    // scripts.
    for (const QChar ch : ncm)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return false;
    return true;
}

int AtribuirNcmMarca(Connection &c, long long marca, const QString &ncm)
{
    // Checked before a transaction opens, so a bad code throws with nothing written. It also
    // guarantees that the first two characters convert: "84713012" gives GENERO 84 and "01012100"
    // gives 1.
    if (!NcmValido(ncm))
        throw std::invalid_argument("NCM de 8 dígitos esperado");
    return ExecutarEmLote(c, QStringLiteral("UPDATE PRODUTO SET CODIGO_NCM = :NCM, GENERO = :GENERO WHERE MARCA = :MARCA"),
                          {{"NCM", ncm}, {"GENERO", ncm.left(2).toInt()}, {"MARCA", qlonglong(marca)}});
}

int ZerarEstoque(Connection &c, int empresa, bool somenteNegativos)
{
    // A null ESTOQUE is not below 0 in SQL, so the first statement leaves it null; the second sets
    // it to 0 as well.
    return ExecutarEmLote(c,
                          somenteNegativos
                              ? QStringLiteral("UPDATE PRODUTO SET ESTOQUE = 0 WHERE EMPRESA = :EMPRESA AND ESTOQUE < 0")
                              : QStringLiteral("UPDATE PRODUTO SET ESTOQUE = 0 WHERE EMPRESA = :EMPRESA"),
                          {{"EMPRESA", empresa}});
}

int ProcessarMedias(Connection &c, int empresa, const QDate &inicio, const QDate &fim,
                    const std::function<void(int produto)> &andamento)
{
    return GravarEmUmaTransacao(c, [&] {
        auto somas = abrir(c,
                           QStringLiteral("SELECT I.PRODUTO, SUM(I.QTD) AS QTD FROM PEDIDO P JOIN PEDIDO_ITEM I ON "
                                          "I.EMPRESA = P.EMPRESA AND I.PEDIDO = P.PEDIDO WHERE P.EMPRESA = :EMPRESA AND "
                                          "P.SITUACAO = 'S' AND P.EMISSAO BETWEEN :INICIO AND :FIM AND I.PRODUTO IS NOT "
                                          "NULL GROUP BY I.PRODUTO"),
                           {{"EMPRESA", empresa}, {"INICIO", inicio}, {"FIM", fim}});
        // Clearing must come before the loop, or it would wipe the quantities just written. Rows
        // already at 0 are left alone, and null is tested by name because a null MEDIA would not
        // satisfy MEDIA <> 0.
        executar(c,
                 QStringLiteral("UPDATE PRODUTO SET MEDIA = 0 WHERE EMPRESA = :EMPRESA AND (MEDIA IS NULL OR MEDIA <> 0)"),
                 {{"EMPRESA", empresa}});
        // One statement serves the whole loop; just its parameters change from product to product.
        Query upd(&c);
        upd.setSQL(QStringLiteral("UPDATE PRODUTO SET MEDIA = :MEDIA WHERE EMPRESA = :EMPRESA AND PRODUTO = :PRODUTO"));
        int vendidos = 0;
        for (int i = 0; i < somas->RecordCount(); ++i) {
            const int produto = inteiro(*somas, "PRODUTO", i);
            // Rounding is applied to the product's whole sum, not to the single items: 12.25 and
            // 0.25 make 12.5 before it is rounded.
            const Decimal media = ArredondarDinheiro(decimal(*somas, "QTD", i), 0);
            if (andamento)
                andamento(produto);
            // The clearing statement has already left this product at 0. A sum of 0.3 rounds to 0,
            // so its product is reported to the callback but neither updated nor counted.
            if (media.isZero())
                continue;
            upd.setParam(QStringLiteral("MEDIA"), dec(media));
            upd.setParam(QStringLiteral("EMPRESA"), empresa);
            upd.setParam(QStringLiteral("PRODUTO"), produto);
            vendidos += upd.ExecSQL();
        }
        return vendidos;
    });
}

int CorrigirEntradaProdutos(Connection &c, int empresa, const std::function<void(int produto)> &andamento)
{
    // What is to be written to one product. comReferencia decides whether REFERENCIA is written
    // along with the supplier or left as it stands.
    struct Origem {
        int fornecedor = 0;
        QString referencia;
        bool comReferencia = false;
    };
    return GravarEmUmaTransacao(c, [&] {
        // Keyed by product code, so the updates below lock their rows in ascending order, the same
        // order the stock movements follow.
        std::map<int, Origem> final;
        // 1. inbound invoices: the product's supplier, the last row of the product winning
        auto notas = abrir(c,
                           QStringLiteral("SELECT N.FORNECEDOR, I.PRODUTO, SUM(I.QTD) AS QTD FROM NF_ENTRADA N JOIN "
                                          "NF_ENTRADA_ITEM I ON I.EMPRESA = N.EMPRESA AND I.NUMERO = N.NUMERO WHERE "
                                          "N.EMPRESA = :EMPRESA AND N.FORNECEDOR IS NOT NULL AND I.PRODUTO IS NOT NULL "
                                          "GROUP BY N.FORNECEDOR, I.PRODUTO ORDER BY I.PRODUTO, N.FORNECEDOR"),
                           {{"EMPRESA", empresa}});
        // Rows arrive by product and then supplier, so the highest supplier code stays: with
        // suppliers 3 and 8 for product 10, 8 remains.
        for (int i = 0; i < notas->RecordCount(); ++i)
            final[inteiro(*notas, "PRODUTO", i)].fornecedor = inteiro(*notas, "FORNECEDOR", i);
        // 2 and 3. purchase orders: the supplier, then supplier and reference
        // where the purchase names one
        auto compras = abrir(c,
                             QStringLiteral("SELECT DISTINCT C.FORNECEDOR, I.PRODUTO, I.REFERENCIA FROM COMPRA C JOIN "
                                            "COMPRA_ITEM I ON I.EMPRESA = C.EMPRESA AND I.COMPRA = C.COMPRA WHERE "
                                            "C.EMPRESA = :EMPRESA ORDER BY C.FORNECEDOR, I.PRODUTO, I.REFERENCIA"),
                             {{"EMPRESA", empresa}});
        // Kept apart from the map above so that a later purchase without a reference cannot
        // displace one that has it.
        std::map<int, Origem> referenciados;
        for (int i = 0; i < compras->RecordCount(); ++i) {
            const int produto = inteiro(*compras, "PRODUTO", i);
            const int fornecedor = inteiro(*compras, "FORNECEDOR", i);
            // Replaces the supplier taken from an invoice, or adds a product that no invoice
            // named.
            final[produto].fornecedor = fornecedor;
            const QString referencia = texto(*compras, "REFERENCIA", i);
            if (!referencia.isEmpty())
                referenciados[produto] = Origem{fornecedor, referencia, true};
        }
        // Laid over the result after all purchases are read. If product 10 was bought from
        // supplier 3 with reference "A1" and from supplier 8 without one, the loop leaves 8 and
        // this step puts back 3 with "A1".
        for (const auto &[produto, o] : referenciados)
            final[produto] = o;

        // IS DISTINCT FROM treats null as a comparable value, so a product with no supplier yet is
        // filled in, while a row that already holds the right values is neither written nor
        // counted.
        Query soFornecedor(&c), comReferencia(&c);
        soFornecedor.setSQL(QStringLiteral("UPDATE PRODUTO SET FORNECEDOR = :FORNECEDOR WHERE EMPRESA = :EMPRESA AND "
                                           "PRODUTO = :PRODUTO AND FORNECEDOR IS DISTINCT FROM :FORNECEDOR"));
        comReferencia.setSQL(QStringLiteral("UPDATE PRODUTO SET FORNECEDOR = :FORNECEDOR, REFERENCIA = :REFERENCIA WHERE "
                                            "EMPRESA = :EMPRESA AND PRODUTO = :PRODUTO AND (FORNECEDOR IS DISTINCT FROM "
                                            ":FORNECEDOR OR REFERENCIA IS DISTINCT FROM :REFERENCIA)"));
        int alterados = 0;
        for (const auto &[produto, o] : final) {
            if (andamento)
                andamento(produto);
            Query &q = o.comReferencia ? comReferencia : soFornecedor;
            q.setParam(QStringLiteral("FORNECEDOR"), o.fornecedor);
            q.setParam(QStringLiteral("EMPRESA"), empresa);
            q.setParam(QStringLiteral("PRODUTO"), produto);
            // The supplier-only statement has no such parameter, so it is set just for the other
            // one.
            if (o.comReferencia)
                q.setParam(QStringLiteral("REFERENCIA"), o.referencia);
            alterados += q.ExecSQL();
        }
        return alterados;
    });
}

int AtualizarCustoPedidos(Connection &c, int empresa)
{
    // Without the EXISTS test, an item whose product is no longer in the register would have its
    // cost replaced by null, the result of an empty subselect. The order's status is not looked
    // at, so items of orders in any situation take the current cost.
    return ExecutarEmLote(c,
                          QStringLiteral("UPDATE PEDIDO_ITEM I SET CUSTO = (SELECT P.PRECO_CUSTO FROM PRODUTO P WHERE "
                                         "P.EMPRESA = I.EMPRESA AND P.PRODUTO = I.PRODUTO) WHERE I.EMPRESA = :EMPRESA "
                                         "AND EXISTS (SELECT 1 FROM PRODUTO P WHERE P.EMPRESA = I.EMPRESA AND P.PRODUTO = "
                                         "I.PRODUTO)"),
                          {{"EMPRESA", empresa}});
}
