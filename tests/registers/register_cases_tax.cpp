/*
 * Adds the tax rate and fiscal transaction registers to the shared cases at static initialisation.
 * Both supply a function that casts the form back to its own class to read Impresso(); the cast is
 * by reference, so a factory building another class would throw.
 */
#include "register_cases.h"

#include "registers/fiscal_transaction_forms.h"
#include "registers/icms_rate_forms.h"

namespace {

// Seeded rate 1 makes the new one 002, while transaction 1 of company 2 leaves 001 free for
// company 1.
const bool registrado = AcrescentarCasos({
    {"TCADALIQUOTA", "dbDescricao", nullptr, {},
     "INSERT INTO ALIQUOTA (ALIQUOTA, DESCRICAO, ICMS, ST, BASE_CALCULO, SUBSTITUICAO, ISENTO) "
     "VALUES (1, 'VENDAS OUTRA', 0, 0, 'S', 'N', 'N')",
     true, "LISTA DE ALIQUOTAS", "ALIQUOTA  DESCRICAO                               BASE CALCULO    SUBSTITUCAO",
     "002       VENDAS                                           S              N", "SELECT DESCRICAO FROM ALIQUOTA WHERE ALIQUOTA = 2",
     [] { return new TCADALIQUOTA; }, [](CadastroBase &f) { return dynamic_cast<TCADALIQUOTA &>(f).Impresso(); },
     nullptr, 95},
    {"TCADTRANSACAO", "dbDescricao", nullptr, {},
     "INSERT INTO TRANSACAO (EMPRESA, TRANSACAO, DESCRICAO, TIPO, TIPO_OPERACAO, ATIVA) "
     "VALUES (2, 1, 'VENDAS OUTRA', 'S', '5', 'S')",
     false, "LISTA DE TRANSACAO", "CODIGO DESCRICAO", "001  VENDAS", "SELECT DESCRICAO FROM TRANSACAO WHERE TRANSACAO = 1 AND EMPRESA = 1",
     [] { return new TCADTRANSACAO; }, [](CadastroBase &f) { return dynamic_cast<TCADTRANSACAO &>(f).Impresso(); },
     nullptr, 95, "EMPRESA :[01] - LOJA TESTE"},
});

} // namespace
