#include "register_cases.h"

#include "customers/carrier_forms.h"

namespace {

// a carrier is a company whose registration is "ISENTO"; its placeholder
// CNPJ gives way to a valid one
const bool registrado = AcrescentarCasos({
    {"TCADTRANSPORTADOR", "dbNome", nullptr,
     {{"dbEndereco", "RUA A"}, {"dbBairro", "CENTRO"}, {"dbCEP", "80010000"}, {"dbCidade", "7"},
      {"dbFone", "4133334444"}, {"dbInscricao", "ISENTO"}, {"dbCNPJ", "11444777000161"}},
     "INSERT INTO TRANSPORTADOR (TRANSPORTADOR, PESSOA, NOME, ENDERECO, BAIRRO, CEP, CIDADE) "
     "VALUES (1, 'J', 'VENDAS OUTRA', 'RUA B', 'CENTRO', '80.000-000', 7)",
     true, "LISTA DE TRANSPORTADOR",
     "CODIGO    NOME                           ENDERECO                              FONE",
     "002       VENDAS                         RUA A                                 4133334444",
     "SELECT NOME FROM TRANSPORTADOR WHERE TRANSPORTADOR = 2", [] { return new TCADTRANSPORTADOR; },
     {}, nullptr, 95},
});

} // namespace
