/*
 * Adds the collector and segment registers to the shared table. Segments have no company column,
 * while collectors do but are listed across companies; either way row 1 is taken and the new
 * record gets code 2.
 */
#include "register_cases.h"

#include "customers/collector_forms.h"
#include "customers/segment_forms.h"

namespace {

const bool registrado = AcrescentarCasos({
    {"TCADCOBRADOR", "dbNome", nullptr, {},
     "INSERT INTO COBRADOR (EMPRESA, COBRADOR, NOME) VALUES (2, 1, 'VENDAS OUTRA')", true, "LISTAGEM COBRADOR",
     "CODIGO    DESCRICAO", "2         VENDAS", "SELECT NOME FROM COBRADOR WHERE COBRADOR = 2 AND EMPRESA = 1",
     [] { return new TCADCOBRADOR; }},
    {"TCADCliente_SEGMENTO", "dbDescricao", nullptr, {},
     "INSERT INTO CLIENTE_SEGMENTO (SEGMENTO, DESCRICAO) VALUES (1, 'VENDAS OUTRA')", true,
     "LISTAGEM DE SEGMENTO", "CODIGO    DESCRICAO", "2         VENDAS",
     "SELECT DESCRICAO FROM CLIENTE_SEGMENTO WHERE SEGMENTO = 2", [] { return new TCADCliente_SEGMENTO; }},
});

} // namespace
