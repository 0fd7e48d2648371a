// The registers a monthly billing needs, over the sale's ones: company 1's
// billing parameters (chart account 100, species 1, plan 1) and numbering
// row at fiscal number 120, company 2 with a customer of its own, and the
// customers with billing terms `n` (of company 1, codes 21, 22, ... named
// so that the list is in code order, each billed 100.00 times its place,
// due day 10, discount 5.00, bank 756).
#pragma once

#include "tests/sales/orders_logic/order_seed.h"

namespace semente_cobranca
{

constexpr int kPrimeiroCliente = 21;
constexpr int kClienteOutraEmpresa = 90;

inline void cliente(Connection &c, int empresa, int codigo, const QString &valor, int dia = 10)
{
    Query q(&c);
    q.setSQL(QStringLiteral(
        "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP, PLANO_CONTAS, "
        "LIMITE, COBRANCA, COBRANCA_VALOR, COBRANCA_DIA, COBRANCA_BANCO, COBRANCA_DESCONTO, EMAIL) VALUES (:EMPRESA, "
        ":CLIENTE, 'J', :FANTASIA, :RAZAO, 7, 'RUA C', 'CENTRO', '80.000-000', 100, 0, 'S', :VALOR, :DIA, 756, 5, "
        ":EMAIL)"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("CLIENTE"), codigo);
    q.setParam(QStringLiteral("FANTASIA"), QStringLiteral("CLIENTE %1").arg(codigo));
    q.setParam(QStringLiteral("RAZAO"), QStringLiteral("CLIENTE %1 LTDA").arg(codigo));
    q.setParam(QStringLiteral("VALOR"), QVariant::fromValue(Decimal::fromString(valor)));
    q.setParam(QStringLiteral("DIA"), dia);
    q.setParam(QStringLiteral("EMAIL"), QStringLiteral("cliente%1@exemplo.com.br").arg(codigo));
    q.ExecSQL();
}

inline void cadastros(Connection &c, int clientes = 3)
{
    semente::cadastros(c);
    for (const char *sql : {
             "UPDATE EMPRESA SET COBRANCA_PLANO_CONTAS = 100, COBRANCA_ESPECIE = 1, COBRANCA_FORMA_PGTO = 1, "
             "COBRANCA_TRANSACAO = 2, COBRANCA_CFOP = 5949, COBRANCA_CFOP_OS = 5933, COBRANCA_ISS = 5, "
             "COBRANCA_SERVICO = 1, COBRANCA_MENSAGEM = 1, COBRANCA_TRANSPORTADOR = 1, COBRANCA_CODIGO_BOLETO = 3, "
             "COBRANCA_JURO_DIARIO = 0.23 WHERE EMPRESA = 1",
             "UPDATE OR INSERT INTO NF (EMPRESA, MODELO, SERIE, NUMERO) VALUES (1, 36, '1', 120) MATCHING (EMPRESA)",
             "UPDATE OR INSERT INTO NF (EMPRESA, MODELO, SERIE, NUMERO) VALUES (2, 36, '1', 500) MATCHING (EMPRESA)",
         })
        semente::exec(c, QString::fromLatin1(sql));
    for (int i = 0; i < clientes; ++i)
        cliente(c, 1, kPrimeiroCliente + i, QString::number(100 * (i + 1)));
    cliente(c, 2, kClienteOutraEmpresa, QStringLiteral("700"));
}

} // namespace semente_cobranca
