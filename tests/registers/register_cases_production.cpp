#include "register_cases.h"

#include "production/registers/plant_registers.h"

namespace {

// the printing plant's registers number on from every company's rows and
// list and search them together; colours have no company
const bool registrado = AcrescentarCasos({
    {"TCADCORES", "EditDESCRICAO", nullptr, {}, "INSERT INTO COR (COR, DESCRICAO) VALUES (1, 'VENDAS OUTRA')", true,
     "LISTAGEM DE CORES", "CODIGO    COR", "2         VENDAS", "SELECT DESCRICAO FROM COR WHERE COR = 2",
     [] { return new TCADCORES; }},
    {"TCADCONFERENTE", "EditDESCRICAO", nullptr, {},
     "INSERT INTO CONFERENTE (EMPRESA, CODIGO, NOME) VALUES (2, 1, 'VENDAS OUTRA')", true, "LISTAGEM DE CONFERENTE",
     "CODIGO    NOME", "2         VENDAS", "SELECT NOME FROM CONFERENTE WHERE CODIGO = 2 AND EMPRESA = 1",
     [] { return new TCADCONFERENTE; }},
    {"TCADREBOBINADOR", "EditDESCRICAO", nullptr, {},
     "INSERT INTO REBOBINADOR (EMPRESA, CODIGO, NOME) VALUES (2, 1, 'VENDAS OUTRA')", true, "LISTAGEM DE REBOBINADOR",
     "CODIGO    NOME", "2         VENDAS", "SELECT NOME FROM REBOBINADOR WHERE CODIGO = 2 AND EMPRESA = 1",
     [] { return new TCADREBOBINADOR; }},
    {"TCADIMPRESSOR", "EditDESCRICAO", nullptr, {},
     "INSERT INTO IMPRESSOR (EMPRESA, CODIGO, NOME) VALUES (2, 1, 'VENDAS OUTRA')", true, "LISTAGEM DE IMPRESSOR",
     "CODIGO    NOME", "2         VENDAS", "SELECT NOME FROM IMPRESSOR WHERE CODIGO = 2 AND EMPRESA = 1",
     [] { return new TCADIMPRESSOR; }},
    // the machines' descriptions listed under "NOME"
    {"TCADMAQUINA_GRAFICA", "EditDESCRICAO", nullptr, {},
     "INSERT INTO MAQUINA_GRAFICA (EMPRESA, CODIGO, DESCRICAO) VALUES (2, 1, 'VENDAS OUTRA')", true,
     "LISTAGEM DE MAQUINA", "CODIGO    NOME", "2         VENDAS",
     "SELECT DESCRICAO FROM MAQUINA_GRAFICA WHERE CODIGO = 2 AND EMPRESA = 1", [] { return new TCADMAQUINA_GRAFICA; }},
    {"TCADEMBALADOR", "EditDESCRICAO", nullptr, {},
     "INSERT INTO EMBALADOR (EMPRESA, CODIGO, NOME) VALUES (2, 1, 'VENDAS OUTRA')", true, "LISTAGEM DE EMBALADOR",
     "CODIGO    NOME", "2         VENDAS", "SELECT NOME FROM EMBALADOR WHERE CODIGO = 2 AND EMPRESA = 1",
     [] { return new TCADEMBALADOR; }},
});

} // namespace
