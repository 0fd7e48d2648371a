// The ground of the bank-file tests, over the settlement's registers: a
// SICOOB slip setup of company 1 (collection code 2, remittance number 7)
// and one of company 2, and a receivable of order 700 in four instalments
// of that setup: three open (bills 21, 22, 23) and one settled (24); company
// 2 has an open instalment of its own setup (bill 25). The customer is a
// company with CNPJ and address.
#pragma once

#include "../../receivables/settlement/settlement_seed.h"

namespace semente_arquivos
{

// Both companies use this code for their own setup, so a BOLETO row is found by EMPRESA and code
// together. The statements in `titulos` repeat these numbers as literals; change both together.
constexpr int kCobranca = 2;
constexpr int kPedido = 700;
// Bills 21 and 23 have 0 as the amount received and 22 has NULL, so code that reads open
// instalments meets both forms.
constexpr int kAbertas[] = {21, 22, 23};
// Settled because the 50 received equals its value of 50.
constexpr int kQuitada = 24;
constexpr int kOutraEmpresa = 25;

inline void titulos(Connection &c)
{
    // Must run first: the UPDATE statements below change rows it is expected to have made, and an
    // UPDATE that finds no row changes nothing and raises no error.
    semente_baixa::registros(c);
    // Run in order, each receivable before its instalments. The sums agree: 100 + 1234.50 + 200 +
    // 50 makes the 1584.50 of receivable 11, and due dates are the issue date plus DIAS (1
    // December plus 30 is 31 December). The generators end at the highest keys used, 12 and 25, so
    // that the next ones drawn, 13 and 26, do not collide with these rows; a new row here means
    // raising them.
    for (const char *sql : {
             "UPDATE CLIENTE SET CNPJ = '12.345.678/0001-95', ENDERECO = 'RUA DAS FLORES', NUMERO = 45, "
             "BAIRRO = 'BATEL', CEP = '80.420-090', EMAIL_FINANCEIRO = 'financeiro@mercadobom.com.br' "
             "WHERE CLIENTE = 10",
             "UPDATE FORMAPGTO SET JURO_MORA = 0.2, MULTA = 2, PARCELAS = 4",
             "UPDATE OR INSERT INTO BANCO (BANCO, NOME) VALUES (756, 'SICOOB') MATCHING (BANCO)",
             "INSERT INTO BOLETO (EMPRESA, CODIGO_COBRANCA, DESCRICAO, BANCO, AGENCIA, AGENCIA_DIGITO, CONTA, "
             "CONTA_DIGITO, CEDENTE, CEDENTE_DIGITO, CONVENIO, CARTEIRA, ESPECIE, MOEDA, REMESSA) VALUES (1, 2, "
             "'SICOOB CENTRO', 756, '3001', '0', '12345', '6', '123', '4', '987654', '1', 'DM', '9', 7)",
             "INSERT INTO BOLETO (EMPRESA, CODIGO_COBRANCA, DESCRICAO, BANCO, AGENCIA, CONTA, CEDENTE, REMESSA) "
             "VALUES (2, 2, 'SICOOB FILIAL', 756, '3001', '12345', '123', 1)",
             "INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, ESPECIE, PLANO_CONTAS, "
             "PEDIDO) VALUES (11, 1, 10, 'PD0000700', '2026-12-01', 1584.50, 1, 1, 100, 700)",
             "INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, DIAS, VALOR_RECEBIDO, "
             "VALOR_DESCONTO, PERCENTUAL_DESCONTO, BANCO, CODIGO_COBRANCA) VALUES "
             "(21, 11, 1, 100, '2026-12-31', 30, 0, 0, 0, 756, 2)",
             "INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, DIAS, VALOR_RECEBIDO, "
             "VALOR_DESCONTO, PERCENTUAL_DESCONTO, BANCO, CODIGO_COBRANCA) VALUES "
             "(22, 11, 2, 1234.50, '2027-01-30', 60, NULL, 0, 0, 756, 2)",
             "INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, DIAS, VALOR_RECEBIDO, "
             "VALOR_DESCONTO, PERCENTUAL_DESCONTO, BANCO, CODIGO_COBRANCA) VALUES "
             "(23, 11, 3, 200, '2027-03-01', 90, 0, 0, 0, 756, 2)",
             "INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, DIAS, VALOR_RECEBIDO, "
             "VALOR_DESCONTO, PERCENTUAL_DESCONTO, BANCO, CODIGO_COBRANCA) VALUES "
             "(24, 11, 4, 50, '2027-03-31', 120, 50, 0, 0, 756, 2)",
             "INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, ESPECIE, PLANO_CONTAS, "
             "PEDIDO) VALUES (12, 2, 10, 'PD0000900', '2026-12-01', 300, 1, 1, 100, 900)",
             "INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, DIAS, VALOR_RECEBIDO, "
             "VALOR_DESCONTO, PERCENTUAL_DESCONTO, BANCO, CODIGO_COBRANCA) VALUES "
             "(25, 12, 1, 300, '2026-12-31', 30, 0, 0, 0, 756, 2)",
             "SET GENERATOR GEN_RECEBER TO 12",
             "SET GENERATOR GEN_RECEBER_FATURA TO 25",
         })
        semente::exec(c, QString::fromLatin1(sql));
}

} // namespace semente_arquivos
