// The depot's ground on top of the order registers: products with bar codes
// (101 with stock 100, price 10 and a default discount of 10 %; 102 at 5,00;
// 103 without a price), their unit and brand, a purchase of a supplier and
// two inbound invoices that brought product 101 in with two batches.
#pragma once

#include "tests/sales/orders_logic/order_seed.h"

#include <QStringList>

#include <ostream>

// texts in the failure messages as the user reads them
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList &l, std::ostream *os) { *os << l.join(QStringLiteral(" | ")).toStdString(); }

namespace deposito
{

inline QString codigoBarras(int produto) { return QStringLiteral("789100%1").arg(produto, 7, 10, QLatin1Char('0')); }

inline void semear(Connection &c)
{
    semente::cadastros(c);
    for (int p : {101, 102, 103}) {
        semente::produto(c, p);
        Query q(&c);
        q.setSQL(QStringLiteral("UPDATE PRODUTO SET CODIGOBARRAS = :CODIGO WHERE EMPRESA = 1 AND PRODUTO = :PRODUTO"));
        q.setParam(QStringLiteral("CODIGO"), codigoBarras(p));
        q.setParam(QStringLiteral("PRODUTO"), p);
        q.ExecSQL();
    }
    for (const char *sql : {
             "UPDATE PRODUTO SET BONIFICACAO = 10 WHERE PRODUTO = 101",
             "UPDATE PRODUTO SET PRECO_VENDA = 5, DESCRICAO = 'FEIJAO CARIOCA' WHERE PRODUTO = 102",
             "UPDATE PRODUTO SET PRECO_VENDA = 0 WHERE PRODUTO = 103",
             "INSERT INTO MEDIDA (MEDIDA, DESCRICAO) VALUES (1, 'UNIDADE')",
             "INSERT INTO MARCA (MARCA, DESCRICAO) VALUES (1, 'ACME')",
             "INSERT INTO FORNECEDOR (EMPRESA, FORNECEDOR, RAZAO, FANTASIA, CADASTRO, ENDERECO, BAIRRO, CEP, CIDADE) "
             "VALUES (1, 20, 'DISTRIBUIDORA SUL LTDA', 'DISTRIBUIDORA', '2026-01-01', 'RUA D', 'CENTRO', '80.000-000', 7)",
             "INSERT INTO COMPRA (EMPRESA, COMPRA, TRANSACAO, SITUACAO, EMISSAO, FORNECEDOR, PLANO, TRANSPORTADOR, "
             "COMPRADOR, LANCTO_USUARIO, LANCTO_TERMINAL, LANCTO_DATA, LANCTO_HORA) "
             "VALUES (1, 700, 1, 'S', '2026-11-01', 20, 1, 1, 1, 'X', 'X', '2026-11-01', '10:00')",
             // the older invoice has the higher entry date: the batch goes by NUMERO
             "INSERT INTO NF_ENTRADA (EMPRESA, NUMERO, FORNECEDOR, NF, COMPRA, ENTRADA) VALUES (1, 5, 20, 1500, 700, '2026-11-20')",
             "INSERT INTO NF_ENTRADA (EMPRESA, NUMERO, FORNECEDOR, NF, COMPRA, ENTRADA) VALUES (1, 9, 20, 1600, 700, '2026-11-10')",
             "INSERT INTO NF_ENTRADA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, QTD, LOTE) VALUES (1, 5, 1, 101, 50, 'L-ANTIGO')",
             "INSERT INTO NF_ENTRADA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, QTD, LOTE) VALUES (1, 9, 1, 101, 40, 'L-NOVO')",
             // an item without batch after them, and another company's later batch
             "INSERT INTO NF_ENTRADA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, QTD, LOTE) VALUES (1, 9, 2, 101, 1, NULL)",
             "INSERT INTO NF_ENTRADA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, QTD, LOTE) VALUES (2, 50, 1, 101, 1, 'L-OUTRA')",
         })
        semente::exec(c, QString::fromLatin1(sql));
}

} // namespace deposito
