/*
 * Keeps the price-list rules as functions without state. FiltroDaLista() turns a list and its
 * stock option into four switches, and SqlLista() writes these into one SELECT whose column names
 * stay the same whatever is joined. The caller must bind :EMPRESA, :TABELA and any placeholder
 * named in condicao.
 */
#include "price_list_rules.h"

FiltroLista FiltroDaLista(ListaPreco lista, bool todos)
{
    // The values are positional: active only, stock above zero, join the unit, join the group.
    switch (lista) {
    case ListaPreco::Geral:
        return {true, false, true, true};
    case ListaPreco::Grupo:
        return {false, !todos, true, true};
    case ListaPreco::GrupoAnalitico:
        return {true, !todos, true, true};
    case ListaPreco::Marca:
        // Here the option also decides the unit: the stock-only list joins MEDIDA, the full one
        // prints the unit's code. MedicamentoMarca does the opposite.
        return {false, !todos, !todos, true};
    case ListaPreco::Subgrupo:
        return {true, !todos, true, false};
    case ListaPreco::MedicamentoGeral:
        return {false, !todos, true, true};
    case ListaPreco::MedicamentoMarca:
        return {false, !todos, todos, true};
    }
    return {true, true, true, true};
}

QString SqlLista(ListaPreco lista, bool todos, const QString &condicao, const QString &ordem)
{
    const FiltroLista f = FiltroDaLista(lista, todos);
    QString sql = QStringLiteral("SELECT P.PRODUTO, P.DESCRICAO, P.CODIGO_NCM AS NCM, ");
    sql += f.juntaMedida ? QStringLiteral("ME.DESCRICAO AS MEDIDA, ")
                         : QStringLiteral("CAST(P.MEDIDA AS VARCHAR(50)) AS MEDIDA, ");
    sql += QStringLiteral("P.MARCA, MA.DESCRICAO AS NOME_MARCA, P.GRUPO, ");
    // The typed NULL keeps the column in the result, so readers of NOME_GRUPO need no case of
    // their own.
    sql += f.juntaGrupo ? QStringLiteral("G.DESCRICAO AS NOME_GRUPO, ")
                        : QStringLiteral("CAST(NULL AS VARCHAR(50)) AS NOME_GRUPO, ");
    sql += QStringLiteral("P.ESTOQUE, P.PRECO_VENDA, P.PRECO_CONSUMIDOR, P.BONIFICACAO, P.PRECO_CUSTO "
                          "FROM PRODUTO P JOIN MARCA MA ON MA.MARCA = P.MARCA ");
    if (f.juntaGrupo)
        sql += QStringLiteral("JOIN GRUPO G ON G.GRUPO = P.GRUPO ");
    if (f.juntaMedida)
        sql += QStringLiteral("JOIN MEDIDA ME ON ME.MEDIDA = P.MEDIDA ");
    sql += QStringLiteral("WHERE P.EMPRESA = :EMPRESA AND P.TABELA = :TABELA");
    if (f.soAtivos)
        sql += QStringLiteral(" AND P.ATIVO = 'S'");
    if (f.estoquePositivo)
        sql += QStringLiteral(" AND P.ESTOQUE > 0");
    // condicao is appended as it stands, so one containing OR must bring its own parentheses.
    if (!condicao.isEmpty())
        sql += QStringLiteral(" AND ") + condicao;
    return sql + QStringLiteral(" ORDER BY ") + ordem;
}

Decimal PrecoIndexado(const Decimal &preco, const std::optional<Decimal> &indexador)
{
    if (!indexador)
        return preco;
    // A percentage of 10 turns 50 into 55, and -10 turns it into 45.
    return preco + *indexador * preco * Decimal::fromString(QStringLiteral("0.01"));
}

ContagemCusto ContagemACusto(const Decimal &estoque, const Decimal &custo)
{
    if (estoque > Decimal())
        return {estoque, custo * estoque};
    return {Decimal(), Decimal()};
}

Decimal MargemGeral(const Decimal &venda, const Decimal &custo)
{
    // This also keeps the division below from meeting a zero cost.
    if (!(venda > Decimal()) || !(custo > Decimal()))
        return Decimal();
    // Multiplying by 100 first lets the rounding act on the percentage: sale 120 and cost 70 give
    // 5000 / 70 = 71.43.
    return ((venda - custo) * Decimal(100)).divide(custo, 2, Decimal::Rounding::HalfEven);
}
