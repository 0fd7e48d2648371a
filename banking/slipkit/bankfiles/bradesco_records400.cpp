#include "banking/slipkit/bankfiles/bradesco_records400.h"

#include "banking/files/field_kinds.h"

using RegistroFixo::Registro;
using namespace campos;

namespace TBradesco {

const Registro &CNAB400_REMESSA_HEADER()
{
    static const Registro r("header da remessa", 400,
                            {
                                fixo("tipo", 1, 1, "0"),
                                fixo("operacao", 2, 1, "1"),
                                fixo("literal_remessa", 3, 7, "REMESSA"),
                                fixo("servico", 10, 2, "01"),
                                fixo("literal_servico", 12, 15, "COBRANCA"),
                                num("codigo_empresa", 27, 20),
                                alfa("nome_empresa", 47, 30, true),
                                fixo("banco", 77, 3, "237"),
                                fixo("nome_banco", 80, 15, "BRADESCO"),
                                data("data_gravacao", 95),
                                brancos("brancos1", 101, 8),
                                fixo("identificacao_sistema", 109, 2, "MX"),
                                num("sequencia_remessa", 111, 7),
                                brancos("brancos2", 118, 277),
                                num("sequencial", 395, 6),
                            });
    return r;
}

const Registro &CNAB400_REMESSA_T01()
{
    static const Registro r("detalhe tipo 1 da remessa", 400,
                            {
                                fixo("tipo", 1, 1, "1"),
                                fixo("agencia_debito", 2, 5, "00000"),
                                brancos("digito_agencia_debito", 7, 1),
                                fixo("razao_conta_debito", 8, 5, "00000"),
                                fixo("conta_debito", 13, 7, "0000000"),
                                brancos("digito_conta_debito", 20, 1),
                                num("carteira_empresa", 21, 4),
                                num("agencia_empresa", 25, 5),
                                num("conta_empresa", 30, 7),
                                alfa("digito_conta_empresa", 37, 1),
                                alfa("controle_participante", 38, 25),
                                fixo("banco_debito", 63, 3, "000"),
                                fixo("campo_multa", 66, 1, "2"),
                                valor("percentual_multa", 67, 4),
                                num("nosso_numero", 71, 11),
                                alfa("digito_nosso_numero", 82, 1),
                                fixo("desconto_dia", 83, 10, "0000000000"),
                                fixo("emissao_boleto", 93, 1, "2"),
                                brancos("debito_automatico", 94, 1),
                                brancos("operacao_banco", 95, 10),
                                brancos("rateio", 105, 1),
                                brancos("aviso_debito", 106, 1),
                                brancos("brancos1", 107, 2),
                                fixo("ocorrencia", 109, 2, "01"),
                                num("numero_documento", 111, 10),
                                data("vencimento", 121),
                                valor("valor", 127, 13),
                                fixo("banco_cobranca", 140, 3, "000"),
                                fixo("agencia_depositaria", 143, 5, "00000"),
                                fixo("especie", 148, 2, "01"),
                                fixo("aceite", 150, 1, "N"),
                                data("emissao", 151),
                                fixo("instrucao1", 157, 2, "00"),
                                fixo("instrucao2", 159, 2, "00"),
                                valor("juros_dia", 161, 13),
                                // the discount up to a date; zeros for a title without one
                                {"data_desconto", 174, 6, RegistroFixo::Tipo::Data, 0, "000000"},
                                {"valor_desconto", 180, 13, RegistroFixo::Tipo::Valor, 2, "0000000000000"},
                                fixo("valor_iof", 193, 13, "0000000000000"),
                                fixo("abatimento", 206, 13, "0000000000000"),
                                num("tipo_inscricao_pagador", 219, 2),
                                num("inscricao_pagador", 221, 14),
                                alfa("nome_pagador", 235, 40, true),
                                alfa("endereco_pagador", 275, 40, true),
                                brancos("mensagem1", 315, 12),
                                num("cep", 327, 5),
                                num("sufixo_cep", 332, 3),
                                brancos("mensagem2", 335, 60),
                                num("sequencial", 395, 6),
                            });
    return r;
}

const Registro &CNAB400_REMESSA_T02()
{
    static const Registro r("detalhe tipo 2 da remessa", 400,
                            {
                                fixo("tipo", 1, 1, "2"),
                                alfa("instrucao", 2, 80, true),
                                alfa("mensagem1", 82, 80, true),
                                alfa("mensagem2", 162, 80, true),
                                alfa("mensagem3", 242, 80, true),
                                brancos("brancos", 322, 45),
                                num("carteira", 367, 3),
                                num("agencia", 370, 5),
                                num("conta", 375, 7),
                                alfa("digito_conta", 382, 1),
                                num("nosso_numero", 383, 11),
                                alfa("digito_nosso_numero", 394, 1),
                                num("sequencial", 395, 6),
                            });
    return r;
}

const Registro &CNAB400_REMESSA_TRAILER()
{
    static const Registro r("trailer da remessa", 400,
                            {
                                fixo("tipo", 1, 1, "9"),
                                brancos("brancos", 2, 393),
                                num("sequencial", 395, 6),
                            });
    return r;
}

const Registro &CNAB400_RETORNO_HEADER()
{
    static const Registro r("header do retorno", 400,
                            {
                                lido("tipo", 1, 1),
                                lido("operacao", 2, 1),
                                lido("literal_retorno", 3, 7),
                                lido("servico", 10, 2),
                                lido("literal_servico", 12, 15),
                                lido("codigo_empresa", 27, 20),
                                lido("nome_empresa", 47, 30),
                                lido("banco", 77, 3),
                                lido("nome_banco", 80, 15),
                                lido("data_gravacao", 95, 6),
                                lido("densidade", 101, 8),
                                lido("aviso_bancario", 109, 5),
                                lido("brancos1", 114, 266),
                                lido("data_credito", 380, 6),
                                lido("brancos2", 386, 9),
                                lido("sequencial", 395, 6),
                            });
    return r;
}

const Registro &CNAB400_RETORNO_T01()
{
    static const Registro r("detalhe do retorno", 400,
                            {
                                lido("tipo", 1, 1),
                                lido("tipo_inscricao_empresa", 2, 2),
                                lido("inscricao_empresa", 4, 14),
                                lido("zeros1", 18, 3),
                                lido("identificacao_empresa", 21, 17),
                                lido("controle_participante", 38, 25),
                                lido("zeros2", 63, 8),
                                lido("nosso_numero", 71, 11),
                                lido("digito_nosso_numero", 82, 1),
                                lido("uso_banco1", 83, 10),
                                lido("uso_banco2", 93, 12),
                                lido("rateio", 105, 1),
                                lido("pagamento_parcial", 106, 2),
                                lido("carteira", 108, 1),
                                lido("ocorrencia", 109, 2),
                                lido("data_ocorrencia", 111, 6),
                                lido("numero_documento", 117, 10),
                                lido("identificacao_titulo", 127, 20),
                                lido("vencimento", 147, 6),
                                valor("valor_titulo", 153, 13),
                                lido("banco_cobrador", 166, 3),
                                lido("agencia_cobradora", 169, 5),
                                lido("especie", 174, 2),
                                valor("despesas_cobranca", 176, 13),
                                valor("outras_despesas", 189, 13),
                                valor("juros_operacao", 202, 13),
                                valor("iof", 215, 13),
                                valor("abatimento", 228, 13),
                                valor("desconto", 241, 13),
                                valor("valor_pago", 254, 13),
                                valor("juros_mora", 267, 13),
                                valor("outros_creditos", 280, 13),
                                lido("brancos1", 293, 2),
                                lido("motivo_ocorrencia", 295, 1),
                                data("data_credito", 296),
                                lido("origem", 302, 17),
                                lido("motivos_rejeicao", 319, 10),
                                lido("brancos2", 329, 66),
                                lido("sequencial", 395, 6),
                            });
    return r;
}

} // namespace TBradesco
