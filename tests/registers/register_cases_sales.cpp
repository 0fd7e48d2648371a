/*
 * Adds four sales registers to the shared cases while the namespace constant is initialised: price
 * tables, order situations, salespeople and sale natures. Each entry carries the row seeded
 * beforehand, the texts expected in the listing, the query that reads the saved name back and the
 * factory that builds the form.
 */
#include "register_cases.h"

#include "core/kernel/working_context.h"
#include "products/price_table_forms.h"
#include "sales/order_situation_forms.h"
#include "sales/sale_nature_forms.h"
#include "sales/salesperson_forms.h"

namespace {

// The seeded row has code 1 in all four cases. Price tables and sale natures restart in company 1,
// so 1 is expected again; order situations and salespeople number on, giving 2 and a printed 002.
const bool registrado = AcrescentarCasos({
    {"TfrmCadTabelaPreco", "dbDescricao", nullptr, {{"dbIndexador", "10"}},
     "INSERT INTO TABELA_PRECO (EMPRESA, TABELA, DESCRICAO, INDEXADOR) VALUES (2, 1, 'VENDAS OUTRA', 5)", false,
     // the texts of this table are read as Latin-1
     "Listagem de Tabela de Pre\xe7os", "Tabela    Descri\xe7\xe3o                                              Indexador",
     "1         VENDAS                                                10,00", "SELECT DESCRICAO FROM TABELA_PRECO WHERE TABELA = 1 AND EMPRESA = 1",
     [] {
         // this list is headed by the company's legal name
         EmpresaRazao = QStringLiteral("LOJA TESTE COMERCIO LTDA");
         // The legal name is assigned before the form exists, so it is in place whenever the form
         // reads it.
         return new TfrmCadTabelaPreco;
     },
     {}, nullptr, 96, "LOJA TESTE COMERCIO LTDA"},
    {"TCADSITUACAOPEDIDO", "dbDescricao", nullptr, {},
     "INSERT INTO SITUACAO_PEDIDO (CODIGO, DESCRICAO) VALUES (1, 'VENDAS OUTRA')", true,
     "Listagem Situa\xe7\xe3o de Pedido", "CODIGO    DESCRICAO", "2         VENDAS",
     "SELECT DESCRICAO FROM SITUACAO_PEDIDO WHERE CODIGO = 2", [] { return new TCADSITUACAOPEDIDO; }},
    {"TCADVendedor", "dbNome", nullptr, {},
     "INSERT INTO VENDEDOR (EMPRESA, VENDEDOR, NOME, ATIVO) VALUES (2, 1, 'VENDAS OUTRA', 'S')", true,
     "LISTAGEM DE VENDEDORES", "VENDEDOR  NOME", "002       VENDAS", "SELECT NOME FROM VENDEDOR WHERE VENDEDOR = 2",
     [] { return new TCADVendedor; }},
    // the search keeps to the working company's natures; the listing prints every company's
    {"TfrmNaturezaVenda", "dbDescricao", nullptr, {},
     "INSERT INTO NATUREZA_VENDA (EMPRESA, NATUREZA, DESCRICAO) VALUES (2, 1, 'VENDAS OUTRA')", false,
     "LISTAGEM PADRAO DE NATUREZA DE VENDAS", "CODIGO    DESCRICAO", "1         VENDAS",
     "SELECT DESCRICAO FROM NATUREZA_VENDA WHERE NATUREZA = 1 AND EMPRESA = 1", [] { return new TfrmNaturezaVenda; },
     {}, nullptr, 96, "LOJA TESTE", {}, nullptr, 1, 2},
});

} // namespace
