// The registers a settlement needs, over the sale's ones: the company's
// settlement, interest, discount and bank-fee accounts, a movement account with its
// chart account, a species that posts to the cash book (1) and one that
// does not (2), the plan's daily interest 0.2 %, and a title of 500.00 in
// one instalment (bill 1) of company 1; company 2 has a bill of its own (2).
#pragma once

#include "../../sales/orders_logic/order_seed.h"

namespace semente_baixa
{

constexpr int kFatura = 1;
constexpr int kFaturaOutraEmpresa = 2;
constexpr int kConta = 1;         // movement account
constexpr int kPlanoCaixa = 300;  // its chart account
constexpr int kPlanoJuro = 400;
constexpr int kPlanoDesconto = 500;
constexpr int kPlanoBaixa = 600;
constexpr int kPlanoTarifa = 700;

// the settlement's accounts, movement account and species over the sale's registers
inline void contas(Connection &c)
{
    for (const char *sql : {
             "INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO) "
             "VALUES (1, 300, '1.1.1.01', '2026-01-01', 'S', 'A', 'S', 'CAIXA GERAL')",
             "INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO) "
             "VALUES (1, 400, '3.2.1.01', '2026-01-01', 'S', 'A', 'S', 'JUROS RECEBIDOS')",
             "INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO) "
             "VALUES (1, 500, '4.2.1.01', '2026-01-01', 'S', 'A', 'S', 'DESCONTOS CONCEDIDOS')",
             "INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO) "
             "VALUES (1, 600, '1.1.2.02', '2026-01-01', 'S', 'A', 'S', 'RECEBIMENTOS')",
             "INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO) "
             "VALUES (1, 700, '4.2.1.02', '2026-01-01', 'S', 'A', 'S', 'TARIFAS BANCARIAS')",
             "UPDATE EMPRESA SET PLANO_BAIXA_RECEBER = 600, PLANO_JURO_RECEBER = 400, PLANO_DESCONTO_RECEBER = 500, "
             "PLANO_TARIFA_RECEBER = 700 WHERE EMPRESA = 1",
             "INSERT INTO CONTA_CORRENTE (CODIGO, EMPRESA, CONTA_CORRENTE, DESCRICAO, ENCERRADA, PLANO_CONTAS, ABERTURA) "
             "VALUES (1, 1, '1234-5', 'CAIXA GERAL', 'N', 300, '2026-01-01')",
             "UPDATE ESPECIE SET BAIXA = 'S', LANCAR_CAIXA = 'S', LANCAR_CHEQUE = 'N', CONTA_CORRENTE = 1 "
             "WHERE ESPECIE = 1",
             "UPDATE ESPECIE SET BAIXA = 'S', LANCAR_CAIXA = 'N', LANCAR_CHEQUE = 'N', CONTA_CORRENTE = 1 "
             "WHERE ESPECIE = 2",
             "UPDATE FORMAPGTO SET JURO_MORA = 0.2",
         })
        semente::exec(c, QString::fromLatin1(sql));
}

// the registers alone (the form test takes its title from an approved order)
inline void registros(Connection &c)
{
    semente::cadastros(c);
    contas(c);
}

inline void cadastros(Connection &c)
{
    registros(c);
    for (const char *sql : {
             "INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, ESPECIE, PLANO_CONTAS, "
             "PEDIDO, ANOTACAO) VALUES (1, 1, 10, 'PD0000500', '2026-11-01', 500, 1, 1, 100, 500, 'REF : PD0000500')",
             "INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, DIAS, VALOR_RECEBIDO, "
             "VALOR_DESCONTO, PERCENTUAL_DESCONTO, BANCO) VALUES (1, 1, 1, 500, '2026-12-01', 30, 0, 0, 0, 0)",
             "INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, ESPECIE, PLANO_CONTAS, "
             "PEDIDO) VALUES (2, 2, 10, 'OUTRA', '2026-11-01', 500, 1, 1, 100, 0)",
             "INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, DIAS, VALOR_RECEBIDO, "
             "VALOR_DESCONTO, PERCENTUAL_DESCONTO, BANCO) VALUES (2, 2, 1, 500, '2026-12-01', 30, 0, 0, 0, 0)",
             "SET GENERATOR GEN_RECEBER TO 2",
             "SET GENERATOR GEN_RECEBER_FATURA TO 2",
         })
        semente::exec(c, QString::fromLatin1(sql));
}

} // namespace semente_baixa
