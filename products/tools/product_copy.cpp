/*
 * Copies PRODUTO rows from one company to another with INSERT ... SELECT, so the database moves
 * the values itself. Both copies check the destination company, then look for codes it already
 * holds, and throw ErroReplicacao with the user's text before the insert runs. The duplicate
 * lookup and the insert share one GravarEmUmaTransacao call.
 */
#include "product_copy.h"

#include "bulk_write.h"

#include "core/kernel/query_helpers.h"

using namespace sql_nomeado;

namespace {

// the columns both copies take as they are
const QString kComuns = QStringLiteral(
    "FORNECEDOR, REFERENCIA, CODIGOBARRAS, MARCA, DESCRICAO, MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, SETOR, "
    "GRUPO_TRIBUTACAO, GENERO, TIPO_PRODUTO, PRECO_COMPRA, PRECO_CUSTO, PRECO_VENDA, MARGEM_LUCRO, COMISSAO");

void exigirEmpresa(Connection &c, int destino)
{
    if (RazaoEmpresa(c, destino).isEmpty())
        throw ErroReplicacao(QStringLiteral("Empresa destino não encontrada !"));
}

} // namespace

QString RazaoEmpresa(Connection &c, int empresa)
{
    LinhaLida l(c, QStringLiteral("SELECT RAZAO FROM EMPRESA WHERE EMPRESA = :EMPRESA"));
    return l.p("EMPRESA", empresa).abrir() ? l.t("RAZAO") : QString();
}

void ReplicarProduto(Connection &c, int origem, int produto, int destino)
{
    GravarEmUmaTransacao(c, [&] {
        exigirEmpresa(c, destino);
        LinhaLida existe(c, QStringLiteral("SELECT 1 AS ACHOU FROM PRODUTO WHERE EMPRESA = :EMPRESA AND PRODUTO = :PRODUTO"));
        if (!existe.p("EMPRESA", origem).p("PRODUTO", produto).abrir())
            throw ErroReplicacao(QStringLiteral("Produto não encontrado !!!"));
        // The same statement is asked of the destination. When origem and destino are the same
        // company, the row just found is found again, so the copy is refused here.
        LinhaLida ja(c, existe.q.SQL());
        if (ja.p("EMPRESA", destino).p("PRODUTO", produto).abrir())
            throw ErroReplicacao(QStringLiteral("Já existe esse produto na empresa destino !"));
        // arg fills both places of %1 with kComuns, which keeps the insert list and the select
        // list in the same order; a column added outside it must go into both lists. The cast
        // gives the parameter a type, which Firebird cannot infer in a select list.
        executar(c,
                 QStringLiteral("INSERT INTO PRODUTO (EMPRESA, PRODUTO, %1, CODIGO_NCM, ATIVO, TABELA, INVENTARIO, "
                                "DESCONTO_MAXIMO) SELECT CAST(:DESTINO AS INTEGER), PRODUTO, %1, CODIGO_NCM, ATIVO, TABELA, INVENTARIO, "
                                "DESCONTO_MAXIMO FROM PRODUTO WHERE EMPRESA = :ORIGEM AND PRODUTO = :PRODUTO")
                     .arg(kComuns),
                 {{"DESTINO", destino}, {"ORIGEM", origem}, {"PRODUTO", produto}});
    });
}

int ReplicarMarca(Connection &c, int origem, long long marca, int destino)
{
    exigirEmpresa(c, destino);
    // codes the generator hands out later never meet the copied ones
    AjustarGerador(c, QStringLiteral("PRODUTO"), QStringLiteral("PRODUTO"), QStringLiteral("GEN_PRODUTO"));
    return GravarEmUmaTransacao(c, [&] {
        // With codes 10, 12 and 15 in the brand and 12 and 15 in the destination, this finds 12,
        // the lowest one shared, and 10 is not copied either.
        LinhaLida primeiro(c, QStringLiteral("SELECT FIRST 1 O.PRODUTO, O.DESCRICAO FROM PRODUTO O WHERE O.EMPRESA = "
                                             ":ORIGEM AND O.MARCA = :MARCA AND EXISTS (SELECT 1 FROM PRODUTO D WHERE "
                                             "D.EMPRESA = :DESTINO AND D.PRODUTO = O.PRODUTO) ORDER BY O.PRODUTO"));
        if (primeiro.p("ORIGEM", origem).p("MARCA", qlonglong(marca)).p("DESTINO", destino).abrir())
            throw ErroReplicacao(QStringLiteral("O produto %1 - %2 já existe na empresa destino. Nenhum produto foi "
                                                "replicado !")
                                     .arg(primeiro.i("PRODUTO"))
                                     .arg(primeiro.t("DESCRICAO")));
        // The two zeros fill DESCONTO_MAXIMO and BONIFICACAO by position, so the origin's values
        // for them are not carried over. A brand without products in origem inserts no row.
        return executar(c,
                        QStringLiteral("INSERT INTO PRODUTO (EMPRESA, PRODUTO, %1, CODIGO_NCM, PRECO_CONSUMIDOR, ESTOQUE, "
                                       "DESCONTO_MAXIMO, BONIFICACAO) SELECT CAST(:DESTINO AS INTEGER), PRODUTO, %1, TRIM(CODIGO_NCM), "
                                       "PRECO_CONSUMIDOR, ESTOQUE, 0, 0 FROM PRODUTO WHERE EMPRESA = :ORIGEM AND MARCA = "
                                       ":MARCA ORDER BY PRODUTO")
                            .arg(kComuns),
                        {{"DESTINO", destino}, {"ORIGEM", origem}, {"MARCA", qlonglong(marca)}});
    });
}
