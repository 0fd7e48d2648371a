#include "register_cases.h"

#include "services/registers/service_registers.h"

namespace {

// the service registers are one list for every company: the other company's
// row is listed and searched too, and the new code follows it
const bool registrado = AcrescentarCasos({
    {"TCADSERVICO", "EditDESCRICAO", nullptr, {{"dbGrupo", "1"}},
     "INSERT INTO SERVICO (SERVICO, DESCRICAO, GRUPO, VALOR, GARANTIA, GRUPO_TRIBUTACAO) VALUES (1, 'VENDAS OUTRA', 1, 4.5, 30, 1)",
     true, "LISTAGEM SERVICOS",
     "CODIGO    DESCRICAO                                                                VALOR",
     "002       VENDAS                                                                    0,00",
     "SELECT DESCRICAO FROM SERVICO WHERE SERVICO = 2", [] { return new TCADSERVICO; }, {}, nullptr, 95, "LOJA TESTE",
     {"INSERT INTO GRUPO_SERVICO (GRUPO, DESCRICAO) VALUES (1, 'GERAL')"}},
    {"TCADGRUPO_SERVICO", "txtDescricao", nullptr, {}, "INSERT INTO GRUPO_SERVICO (GRUPO, DESCRICAO) VALUES (1, 'VENDAS OUTRA')",
     true, "LISTA DE GRUPOS", "GRUPO     DESCRICAO", "002       VENDAS", "SELECT DESCRICAO FROM GRUPO_SERVICO WHERE GRUPO = 2",
     [] { return new TCADGRUPO_SERVICO; }, {}, nullptr, 95},
    {"TCADTECNICO", "EditNOME", nullptr, {}, "INSERT INTO TECNICO (EMPRESA, TECNICO, NOME) VALUES (2, 1, 'VENDAS OUTRA')", true,
     "LISTAGEM DE TECNICOS", "CODIGO    NOME", "002       VENDAS",
     "SELECT NOME FROM TECNICO WHERE TECNICO = 2 AND EMPRESA = 1", [] { return new TCADTECNICO; }, {}, nullptr, 95},
    {"TCADATENDIMENTO", "EditDESCRICAO", nullptr, {}, "INSERT INTO ATENDIMENTO (ATENDIMENTO, DESCRICAO) VALUES (1, 'VENDAS OUTRA')",
     true, "LISTAGEM DE ATENDIMENTOS", "ATEND     DESCRICAO", "2         VENDAS",
     "SELECT DESCRICAO FROM ATENDIMENTO WHERE ATENDIMENTO = 2", [] { return new TCADATENDIMENTO; }, {}, nullptr, 95},
});

} // namespace
