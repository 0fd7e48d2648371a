/*
 * Adds the bank register to the shared cases at static initialisation; its code 341 is given, not
 * numbered on from seeded bank 1.
 */
#include "register_cases.h"

#include "registers/bank_forms.h"

namespace {

const bool registrado = AcrescentarCasos({
    {"TCADBANCO", "dbNome", "341", {}, "INSERT INTO BANCO (BANCO, NOME) VALUES (1, 'VENDAS OUTRA')", true,
     "LISTA DE BANCOS", "BANCO     DESCRICAO", "341       VENDAS", "SELECT NOME FROM BANCO WHERE BANCO = 341",
     [] { return new TCADBANCO; }, [](CadastroBase &f) { return dynamic_cast<TCADBANCO &>(f).Impresso(); }},
});

} // namespace
