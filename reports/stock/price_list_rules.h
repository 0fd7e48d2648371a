// The rules of the price lists and stock sheets that hold without a page:
// which products each list selects (active only or not, stock above zero
// unless the option is "S", which classification tables it joins), the
// price under a table's percentage, a count sheet's quantity and value and
// the stock's overall margin. No widgets, no database.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QString>

#include <optional>

enum class ListaPreco {
    Geral,             // under a price table, by group
    Grupo,             // complete, by group
    GrupoAnalitico,    // one group with stock
    Marca,             // complete, by brand
    Subgrupo,          // one subgroup, wholesale and retail
    MedicamentoGeral,  // pharmacy list by group
    MedicamentoMarca,  // pharmacy list by brand and its order form
};

// what a list selects for a stock option ("S": every product)
struct FiltroLista {
    bool soAtivos;       // ATIVO = 'S'
    bool estoquePositivo; // ESTOQUE > 0
    bool juntaMedida;    // a product without its unit row is left out; otherwise the unit code is read
    bool juntaGrupo;     // a product without its group row is left out
};

FiltroLista FiltroDaLista(ListaPreco lista, bool todos);

// the SELECT of a list over PRODUTO P, MARCA MA, GRUPO G and MEDIDA ME:
// every column the lists print (PRODUTO, DESCRICAO, NCM, MEDIDA (the unit's
// name, or its code when the list does not join MEDIDA), MARCA, NOME_MARCA,
// GRUPO, NOME_GRUPO, ESTOQUE, PRECO_VENDA, PRECO_CONSUMIDOR, BONIFICACAO,
// PRECO_CUSTO), the company and the price-list switch bound (:EMPRESA,
// :TABELA), the list's own `condicao` on P (a bound code) and its order
QString SqlLista(ListaPreco lista, bool todos, const QString &condicao, const QString &ordem);

// the sale price under a table's percentage, unrounded (no percentage: the price)
Decimal PrecoIndexado(const Decimal &preco, const std::optional<Decimal> &indexador);

// a product of a group or subgroup count sheet at cost: the stock held and
// its value; nothing is held below zero, so a negative stock shows 0 and 0,00
struct ContagemCusto {
    Decimal quantidade, valor;
};
ContagemCusto ContagemACusto(const Decimal &estoque, const Decimal &custo);

// (sale - cost) / cost x 100 when both totals are above 0, else 0; two places, halves to even
Decimal MargemGeral(const Decimal &venda, const Decimal &custo);
#pragma GCC visibility pop
