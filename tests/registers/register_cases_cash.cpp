/*
 * Adds the species and payment plan registers to the shared table. Both list company 2's row 1 as
 * well, so the new record is expected as 002. Each prints its own layout, reached by a cast to its
 * own class.
 */
#include "register_cases.h"

#include "cash/book/species_forms.h"
#include "cash/payables/payment_plan_forms.h"

namespace {

// A new payment plan starts on dbParcelas, not on its name, and the species listing closes with a
// rule of 95.
const bool registrado = AcrescentarCasos({
    {"TCADESPECIE", "dbDescricao", nullptr, {},
     "INSERT INTO ESPECIE (ESPECIE, EMPRESA, DESCRICAO) VALUES (1, 2, 'VENDAS OUTRA')", true, "LISTA DE ESPECIES",
     "ESPECIE   DESCRICAO                        OPERACAO   COMISSAO", "002       VENDAS                            +                0",
     "SELECT DESCRICAO FROM ESPECIE WHERE ESPECIE = 2", [] { return new TCADESPECIE; },
     [](CadastroBase &f) { return dynamic_cast<TCADESPECIE &>(f).Impresso(); }, nullptr, 95},
    {"TCADFORMAPGTO", "dbDescricao", nullptr, {{"dbIntervalos", "30"}},
     "INSERT INTO FORMAPGTO (FORMAPGTO, EMPRESA, TIPO, DESCRICAO, PARCELAS, INTERVALOS) VALUES (1, 2, 'P', 'VENDAS OUTRA', 1, '30')",
     true, "FORMAS DE PAGAMENTOS", "COD  DESCRICAO", "002  VENDAS", "SELECT DESCRICAO FROM FORMAPGTO WHERE FORMAPGTO = 2",
     [] { return new TCADFORMAPGTO; }, [](CadastroBase &f) { return dynamic_cast<TCADFORMAPGTO &>(f).Impresso(); },
     "dbParcelas"},
});

} // namespace
