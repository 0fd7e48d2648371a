/*
 * Adds the accounting registers to the shared table before the tests run. Cost centres, standard
 * histories and standard entries keep each company's rows apart, so company 2's row 1 does not
 * count and the new record takes code 1. Accountants and legal representatives share their rows
 * between companies, so theirs takes code 2, though it is still saved under company 1.
 */
#include "register_cases.h"

#include "accounting/accountant_forms.h"
#include "accounting/cost_centre_forms.h"
#include "accounting/standard_entry_forms.h"
#include "accounting/standard_history_forms.h"

namespace {

// the accounting registers print their own layout
const ReportDocument *impressoContabil(CadastroBase &f)
{
    // Casting to a reference makes a row whose form is not a CadastroContabil fail with
    // std::bad_cast, rather than pass on a null pointer.
    return dynamic_cast<CadastroContabil &>(f).Impresso();
}

// The constant exists so that its initialiser makes the call at start. Values are matched to the
// fields of CasoCadastro by position, so a new field in the middle of the struct would shift them;
// those left off at the end keep their defaults, such as the closing rule of 96.
const bool registrado = AcrescentarCasos({
    {"TCADCENTRO_CUSTO", "dbDescricao", nullptr, {},
     "INSERT INTO CENTRO_CUSTO (EMPRESA, CODIGO, DESCRICAO) VALUES (2, 1, 'VENDAS OUTRA')", false,
     "LISTAGEM DE CENTRO DE CUSTOS", "CODIGO    DESCRICAO", "001       VENDAS",
     "SELECT DESCRICAO FROM CENTRO_CUSTO WHERE CODIGO = 1 AND EMPRESA = 1", [] { return new TCADCENTRO_CUSTO; }, impressoContabil},
    {"TCADHistoricoPadrao", "dbDescricao", nullptr, {},
     "INSERT INTO HISTORICO_PADRAO (EMPRESA, CODIGO, DESCRICAO) VALUES (2, 1, 'VENDAS OUTRA')", false,
     "LISTAGEM DE HISTORICO PADRAO", "CODIGO    DESCRICAO", "1         VENDAS",
     "SELECT DESCRICAO FROM HISTORICO_PADRAO WHERE CODIGO = 1 AND EMPRESA = 1", [] { return new TCADHistoricoPadrao; }, impressoContabil},
    {"TCADLancamentoPadrao", "dbDescricao", nullptr,
     {{"dbContaDebito", "10"}, {"dbContaCredito", "20"}, {"dbHistorico", "1"}},
     "INSERT INTO LANCAMENTO_PADRAO (EMPRESA, LANCAMENTO, DESCRICAO, CONTA_DEBITO, CONTA_CREDITO, HISTORICO) "
     "VALUES (2, 1, 'VENDAS OUTRA', 1, 2, 1)",
     false, "LISTAGEM DE LANCAMENTO PADRONIZADO", "CODIGO    DESCRICAO", "1         VENDAS",
     "SELECT DESCRICAO FROM LANCAMENTO_PADRAO WHERE LANCAMENTO = 1 AND EMPRESA = 1", [] { return new TCADLancamentoPadrao; }, impressoContabil},
    {"TCADCONTADOR", "dbNome", nullptr,
     {{"dbCRC", "PR-012345"}, {"dbEndereco", "rua xv"}, {"dbBairro", "centro"}, {"dbCEP", "80000000"},
      {"dbCidade", "7"}, {"dbDDD", "41"}},
     "INSERT INTO CONTADOR (EMPRESA, CONTADOR, NOME, CRC, ENDERECO, BAIRRO, CEP, MUNICIPIO, DDD_FONE) "
     "VALUES (2, 1, 'VENDAS OUTRA', 'X', 'X', 'X', '80.000-000', 7, 41)",
     true, "LISTAGEM DE CONTADORES", "CODIGO    NOME", "2         VENDAS",
     "SELECT NOME FROM CONTADOR WHERE CONTADOR = 2 AND EMPRESA = 1", [] { return new TCADCONTADOR; }, impressoContabil},
    {"TCADResponsavel", "dbNome", nullptr, {{"dbCidade", "7"}, {"dbDDD", "41"}},
     "INSERT INTO RESPONSAVEL (EMPRESA, RESPONSAVEL, NOME, CIDADE, DDD_FONE) VALUES (2, 1, 'VENDAS OUTRA', 7, 41)",
     true, "LISTAGEM RESPONSAVEL LEGAL", "CODIGO    NOME", "2         VENDAS",
     "SELECT NOME FROM RESPONSAVEL WHERE RESPONSAVEL = 2 AND EMPRESA = 1", [] { return new TCADResponsavel; }, impressoContabil},
});

} // namespace
