/*
 * Adds the buyer and purchase nature registers to the shared register cases through
 * AcrescentarCasos. The call is the initialiser of a namespace constant, so it runs with static
 * initialisation and no code here has to ask for it.
 */
#include "register_cases.h"

#include "purchases/registers/buyer_forms.h"

namespace {

// Both cases seed code 1 for company 2. The buyer saved in company 1 is then expected as 2, the
// purchase nature as 1, because natures are numbered within their company.
const bool registrado = AcrescentarCasos({
    // buyers number on from every company's highest code; the search keeps
    // to the working company's, the printed list holds every company's
    {"TCADCOMPRADOR", "dbNome", nullptr, {},
     "INSERT INTO COMPRADOR (EMPRESA, COMPRADOR, NOME) VALUES (2, 1, 'VENDAS OUTRA')", false,
     "LISTA DE COMPRADORES", "CODIGO    NOME", "2         VENDAS",
     "SELECT NOME FROM COMPRADOR WHERE COMPRADOR = 2 AND EMPRESA = 1", [] { return new TCADCOMPRADOR; },
     {}, nullptr, 96, "LOJA TESTE", {}, "2", 1, 2},
    {"TfrmNaturezaCompra", "dbDescricao",
     nullptr,
     {{"dbCFOP", "1102"}, {"dbFormaPgto", "1"}, {"dbEspecie", "1"}, {"dbTransportador", "1"}, {"dbMensagem", "1"}},
     "INSERT INTO NATUREZA_COMPRA (EMPRESA, NATUREZA, DESCRICAO, CFOP, FORMAPGTO, ESPECIE, TRANSPORTADOR, MENSAGEM) "
     "VALUES (2, 1, 'VENDAS OUTRA', 1102, 1, 1, 1, 1)",
     false, "LISTAGEM PADRAO DE NATUREZA DE COMPRAS", "CODIGO    DESCRICAO", "1         VENDAS",
     "SELECT DESCRICAO FROM NATUREZA_COMPRA WHERE NATUREZA = 1 AND EMPRESA = 1", [] { return new TfrmNaturezaCompra; },
     {}, nullptr, 96, "LOJA TESTE", {}, nullptr, 1, 2},
});

} // namespace
