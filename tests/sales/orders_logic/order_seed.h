// The registers a sale needs, for the order tests and the approval
// benchmark: company 1 with its receivables account, a customer with its
// account, a posting and a plain transaction, a species that makes
// receivables and one that does not, a plan of three instalments
// (30-60-90), a salesperson, and products with stock 100.
#pragma once

#include "core/data/connection.h"
#include "core/data/decimal.h"
#include "core/data/query.h"

#include <QString>
#include <QVariant>

namespace semente
{

// These constants repeat numbers that the INSERT texts in cadastros spell out as digits. A change
// here has to be made there as well, and the other way round.
constexpr int kCliente = 10;
constexpr int kContaCliente = 100; // the customer's PLANO_CONTAS (debit)
constexpr int kContaReceita = 200; // the posting transaction's credit account
// The two transactions differ in CONTABILIZAR: the first is 'S' with credit account 200, the
// second 'N' with credit account 0.
constexpr int kTransacaoContabil = 1;
constexpr int kTransacaoSimples = 2;
// Told apart by FINANCEIRO, 'S' for the first and 'N' for the second.
constexpr int kEspecieFinanceiro = 1;
constexpr int kEspecieSemFinanceiro = 2;
constexpr int kPlano = 1;
constexpr int kVendedor = 1;
// The bank of the BOLETO row. The ESPECIE row has its own BANCO of 1, so a test can see which of
// the two an instalment received.
constexpr int kBancoBoleto = 237;

// For statements without parameters; values that vary go through the functions below, which bind
// them.
inline void exec(Connection &c, const QString &sql)
{
    Query q(&c);
    q.setSQL(sql);
    q.ExecSQL();
}

// Call this before produto, pedido and item, whose rows carry the numbers created here. EMPRESA is
// written with UPDATE OR INSERT, so it works whether or not company 1 is already there. The
// customer starts with LIMITE 0, which switches the credit limit off until a test raises it.
inline void cadastros(Connection &c)
{
    for (const char *sql : {
             "INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (7, 'CURITIBA', 'PR', 1)",
             "UPDATE OR INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, CNPJ, "
             "ENDERECO, BAIRRO, CEP, NATUREZA_JURIDICA, PLANO_RECEBER, NFCE_CONSUMIDOR, MODULO_CONFERENCIA) "
             "VALUES (1, 0, 0, 0, 7, 'LOJA TESTE', 'LOJA TESTE LTDA', '11.222.333/0001-81', 'RUA A', 'CENTRO', "
             "'80.000-000', 0, 100, 0, 'N') MATCHING (EMPRESA)",
             "INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO) "
             "VALUES (1, 100, '1.1.2.01', '2026-01-01', 'S', 'A', 'S', 'CLIENTES')",
             "INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO) "
             "VALUES (1, 200, '3.1.1.01', '2026-01-01', 'S', 'A', 'S', 'VENDAS')",
             "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP, "
             "PLANO_CONTAS, LIMITE, DIAS_LIMITE_COMPRA) VALUES (1, 10, 'J', 'MERCADO BOM', 'MERCADO BOM LTDA', 7, "
             "'RUA B', 'CENTRO', '80.000-000', 100, 0, 30)",
             "INSERT INTO TRANSACAO (EMPRESA, TRANSACAO, DESCRICAO, TIPO, TIPO_OPERACAO, CONTA_CREDITO, CONTABILIZAR) "
             "VALUES (1, 1, 'VENDA CONTABIL', 'S', 'V', 200, 'S')",
             "INSERT INTO TRANSACAO (EMPRESA, TRANSACAO, DESCRICAO, TIPO, TIPO_OPERACAO, CONTA_CREDITO, CONTABILIZAR) "
             "VALUES (1, 2, 'VENDA', 'S', 'V', 0, 'N')",
             "INSERT INTO ESPECIE (ESPECIE, EMPRESA, DESCRICAO, FINANCEIRO, CODIGO_COBRANCA, BANCO) "
             "VALUES (1, 1, 'BOLETO', 'S', 1, 1)",
             "INSERT INTO ESPECIE (ESPECIE, EMPRESA, DESCRICAO, FINANCEIRO) VALUES (2, 1, 'DINHEIRO', 'N')",
             "INSERT INTO BOLETO (EMPRESA, CODIGO_COBRANCA, DESCRICAO, BANCO) VALUES (1, 1, 'COBRANCA', 237)",
             "INSERT INTO FORMAPGTO (FORMAPGTO, EMPRESA, TIPO, DESCRICAO, PARCELAS, INTERVALOS) "
             "VALUES (1, 1, 'N', '30/60/90', 3, '30-60-90')",
             "INSERT INTO VENDEDOR (EMPRESA, VENDEDOR, NOME, DESCONTO_MAXIMO_ATACADO) VALUES (1, 1, 'ANA', 10)",
         })
        exec(c, QString::fromLatin1(sql));
}

// a product of company 1 with stock 100; `fator` > 0 sells it converted
inline void produto(Connection &c, int codigo, const QString &fator = QString())
{
    // Each product has cost 4, price 10 and stock 100. Tests count on the cost and the stock, for
    // example 6 units at 4 for an order cost of 24.
    Query q(&c);
    q.setSQL(QStringLiteral(
        "INSERT INTO PRODUTO (EMPRESA, PRODUTO, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, DESCRICAO, SETOR, "
        "MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, ESTOQUE, PRECO_CUSTO, PRECO_VENDA, DESCONTO_MAXIMO, CONVERTER, "
        "CONVERTER_FATOR) VALUES (1, :PRODUTO, 1, 1, 1, 1, :DESCRICAO, 1, 1, 'UN', 1, 1, 100, 4, 10, 50, "
        ":CONVERTER, :FATOR)"));
    q.setParam(QStringLiteral("PRODUTO"), codigo);
    q.setParam(QStringLiteral("DESCRICAO"), QStringLiteral("PRODUTO %1").arg(codigo));
    // An empty fator means a product sold as it is: CONVERTER 'N' and a NULL factor, not a factor
    // of 0. With "12" the product is converted, and selling 2 takes 24 from the stock.
    q.setParam(QStringLiteral("CONVERTER"), fator.isEmpty() ? QStringLiteral("N") : QStringLiteral("S"));
    q.setParam(QStringLiteral("FATOR"), fator.isEmpty() ? QVariant() : QVariant::fromValue(Decimal::fromString(fator)));
    q.ExecSQL();
}

// an order of company 1 for the customer, in situation N
inline void pedido(Connection &c, int numero, int transacao = kTransacaoContabil, int especie = kEspecieFinanceiro)
{
    // Only the header is written, with discount and down payment at 0. The totals are not filled
    // in here, so a test adds its items and then calls GravarTotalPedido.
    Query q(&c);
    q.setSQL(QStringLiteral(
        "INSERT INTO PEDIDO (EMPRESA, PEDIDO, EMISSAO, TRANSACAO, ESPECIE, FORMAPGTO, SITUACAO, CLIENTE, VENDEDOR, "
        "TRANSPORTADOR, TABELA, ROMANEIO, CONFERENCIA, DESCONTO, ENTRADA) VALUES (1, :PEDIDO, '2026-12-01', "
        ":TRANSACAO, :ESPECIE, 1, 'N', 10, 1, 1, 1, 0, 'N', 0, 0)"));
    // transacao and especie decide whether an approval posts to the journal and whether it makes a
    // receivable, which is why they are the parameters with defaults.
    q.setParam(QStringLiteral("PEDIDO"), numero);
    q.setParam(QStringLiteral("TRANSACAO"), transacao);
    q.setParam(QStringLiteral("ESPECIE"), especie);
    q.ExecSQL();
}

// The price comes before the quantity, and both are text, so swapping them compiles. desconto is
// an amount in money, not a percentage.
inline void item(Connection &c, int pedido, int item, int produto, const QString &valor, const QString &qtd,
                 const QString &desconto = QStringLiteral("0"))
{
    Query q(&c);
    q.setSQL(QStringLiteral("INSERT INTO PEDIDO_ITEM (EMPRESA, PEDIDO, ITEM, PRODUTO, VALOR, DESCONTO, QTD, COMISSAO) "
                            "VALUES (1, :PEDIDO, :ITEM, :PRODUTO, :VALOR, :DESCONTO, :QTD, 0)"));
    q.setParam(QStringLiteral("PEDIDO"), pedido);
    q.setParam(QStringLiteral("ITEM"), item);
    q.setParam(QStringLiteral("PRODUTO"), produto);
    // The amounts are bound as Decimal built from the text, so what is stored does not depend on
    // how a double would represent it.
    q.setParam(QStringLiteral("VALOR"), QVariant::fromValue(Decimal::fromString(valor)));
    q.setParam(QStringLiteral("DESCONTO"), QVariant::fromValue(Decimal::fromString(desconto)));
    q.setParam(QStringLiteral("QTD"), QVariant::fromValue(Decimal::fromString(qtd)));
    q.ExecSQL();
}

} // namespace semente
