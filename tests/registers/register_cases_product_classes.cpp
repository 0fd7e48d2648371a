/*
 * Adds the brand, group, subgroup, sector and factory registers to the shared table. None of their
 * tables is given a company, so the row already there counts for everyone and the new record takes
 * code 2. No row names a print of its own, so the base's listing is the one compared.
 */
#include "register_cases.h"

#include "products/classification_forms.h"

// The unit register heads its listing with the company's code before the
// trade name.
namespace {

// The first four print the code padded, as 002, and the factory as a plain 2. The factory also
// needs an address typed, and its dbNome is saved in the column DESCRICAO.
const bool registrado = AcrescentarCasos({
    {"TCADMARCA", "dbDescricao", nullptr, {}, "INSERT INTO MARCA (MARCA, DESCRICAO) VALUES (1, 'VENDAS OUTRA')", true,
     "LISTA DE MARCAS", "MARCA     DESCRICAO", "002       VENDAS", "SELECT DESCRICAO FROM MARCA WHERE MARCA = 2",
     [] { return new TCADMARCA; }},
    {"TCADGRUPO", "dbDescricao", nullptr, {}, "INSERT INTO GRUPO (GRUPO, DESCRICAO) VALUES (1, 'VENDAS OUTRA')", true,
     "LISTA DE GRUPOS", "GRUPO     DESCRICAO", "002       VENDAS", "SELECT DESCRICAO FROM GRUPO WHERE GRUPO = 2",
     [] { return new TCADGRUPO; }},
    {"TCADSUBGRUPO", "dbDescricao", nullptr, {},
     "INSERT INTO SUBGRUPO (SUBGRUPO, DESCRICAO) VALUES (1, 'VENDAS OUTRA')", true, "LISTAGEM DE SUBGRUPOS",
     "CODIGO    DESCRICAO", "002       VENDAS", "SELECT DESCRICAO FROM SUBGRUPO WHERE SUBGRUPO = 2",
     [] { return new TCADSUBGRUPO; }},
    {"TCADSETOR", "dbDescricao", nullptr, {}, "INSERT INTO SETOR (SETOR, DESCRICAO) VALUES (1, 'VENDAS OUTRA')", true,
     "LISTA DE SETORES", "SETOR     DESCRICAO", "002       VENDAS", "SELECT DESCRICAO FROM SETOR WHERE SETOR = 2",
     [] { return new TCADSETOR; }},
    {"TCADFabrica", "dbNome", nullptr,
     {{"dbEndereco", "RUA DAS FLORES"}, {"dbBairro", "CENTRO"}, {"dbCep", "80000000"}, {"dbCidade", "7"}},
     "INSERT INTO FABRICA (FABRICA, DESCRICAO, ENDERECO, BAIRRO, CEP, CIDADE) "
     "VALUES (1, 'VENDAS OUTRA', 'RUA A', 'CENTRO', '80.000-000', 7)",
     true, "LISTAGEM DE FABRICAS", "FABRICA   NOME", "2         VENDAS",
     "SELECT DESCRICAO FROM FABRICA WHERE FABRICA = 2", [] { return new TCADFabrica; }},
});

} // namespace
