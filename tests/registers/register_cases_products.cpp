#include "register_cases.h"

#include "core/kernel/working_context.h"
#include "products/classification_forms.h"
#include "products/product_register.h"
#include "products/simple_product.h"

namespace {

// what a new product's defaults point at and what the product search joins
// (sector, genre, tax group, the company's product type), with the genre
// and the type of the register's new products
std::vector<const char *> classificacao(const char *genero, const char *tipo)
{
    return {"INSERT INTO MEDIDA (MEDIDA, DESCRICAO, QTDD_EMBALAGEM) VALUES (1, 'UNIDADE', 1)",
            "INSERT INTO GRUPO (GRUPO, DESCRICAO) VALUES (1, 'GERAL')",
            "INSERT INTO SUBGRUPO (SUBGRUPO, DESCRICAO) VALUES (1, 'GERAL')",
            "INSERT INTO SETOR (SETOR, DESCRICAO) VALUES (1, 'LOJA')",
            "INSERT INTO MARCA (MARCA, DESCRICAO) VALUES (1, 'GERAL')",
            "INSERT INTO GRUPO_TRIBUTACAO (GRUPO, DESCRICAO) VALUES (1, 'TRIBUTADO')",
            genero,
            tipo};
}

// another company's product 1: GEN_PRODUTO serves every company, so the
// working company's first product is 2
constexpr const char *kOutroProduto =
    "INSERT INTO PRODUTO (EMPRESA, PRODUTO, DESCRICAO, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, SETOR, "
    "MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO) VALUES (2, 1, 'VENDAS OUTRA', 85, 1, 4, 1, 1, 1, '1 X 1', 1, 1)";

const bool registrado = AcrescentarCasos({
    {"TCADProduto", "dbDescricao", nullptr, {}, kOutroProduto, false, "LISTAGEM DE PRODUTOS",
     "PRODUTO   DESCRICAO                                                              CUSTO     VENDA",
     "000002    VENDAS......................................................           0,00      0,00",
     "SELECT DESCRICAO FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = 2", [] { return new TCADProduto; }, {},
     "dbFornecedor", 96, "LOJA TESTE",
     classificacao("INSERT INTO GENERO (GENERO, DESCRICAO) VALUES (85, 'GERAL')",
                   "INSERT INTO TIPO_PRODUTO (EMPRESA, TIPO, DESCRICAO) VALUES (1, 4, 'REVENDA')"),
     "2"},
    // the genre comes from the NCM on saving; the type is 0
    {"TfrmCadProduto_Simples", "dbDescricao", nullptr, {{"dbPrecoVenda", "10"}, {"dbNcm", "12345678"}},
     kOutroProduto, false, "CADASTRO DE PRODUTO", "CODIGO    DESCRICAO", "2         VENDAS",
     "SELECT DESCRICAO FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = 2",
     [] {
         // this print is headed by the company's legal name
         EmpresaRazao = QStringLiteral("LOJA TESTE COMERCIO LTDA");
         return new TfrmCadProduto_Simples;
     },
     {}, nullptr, 96, "LOJA TESTE COMERCIO LTDA",
     classificacao("INSERT INTO GENERO (GENERO, DESCRICAO) VALUES (12, 'GERAL')",
                   "INSERT INTO TIPO_PRODUTO (EMPRESA, TIPO, DESCRICAO) VALUES (1, 0, 'OUTROS')"),
     "2", 1, 0, false},
    // in code order, the company's code before its trade name, the code as it is
    {"TCADMEDIDA", "dbDescricao", nullptr, {},
     "INSERT INTO MEDIDA (MEDIDA, DESCRICAO, QTDD_EMBALAGEM) VALUES (1, 'VENDAS OUTRA', 1)", true,
     "LISTAGEM DE MEDIDAS", "MEDIDA    APRESENTACAO", "2         VENDAS",
     "SELECT DESCRICAO FROM MEDIDA WHERE MEDIDA = 2", [] { return new TCADMEDIDA; }, {}, nullptr, 96,
     "EMPRESA :[", {}, nullptr, 2},
});

} // namespace
