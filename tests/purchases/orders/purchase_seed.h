// The registers a purchase order needs, for the order tests: company 1 with
// its payables account, a supplier, species 1, cost centre 1, units with
// package quantities 3, 1 and 0, products with stock 100 (product 2
// converted by 12), and the payment plans: 3 instalments on "30", one whose
// intervals are not days, one of no instalments.
#pragma once

#include "core/data/connection.h"
#include "core/data/decimal.h"
#include "core/data/query.h"

#include <QString>
#include <QVariant>

namespace compra_semente
{

// The SQL below writes these numbers as literals (supplier 20, plans 1 to 3, account 300), so a
// constant changed here must be changed in the statements as well, or the tests ask for rows that
// do not exist.
constexpr int kFornecedor = 20;
constexpr int kPlanoTrinta = 1;    // 3 instalments, "30"
constexpr int kPlanoInvalido = 2;  // 3 instalments, "30-x"
constexpr int kPlanoSemParcela = 3;
// Goes into the company's row as PLANO_PAGAR, and the approval test expects it back as the
// PLANO_CONTAS of the payable.
constexpr int kContaPagar = 300;

// Hands back what ExecSQL returns. The text runs without parameters: callers splice in their
// values with arg(), which suits the numbers and fixed texts of a test.
inline int exec(Connection &c, const QString &sql)
{
    Query q(&c);
    q.setSQL(sql);
    return q.ExecSQL();
}

// Gives the first column of the first row and ignores the rest. A query without rows gives an
// empty QVariant, so a check on isNull() cannot tell a missing row from a null column.
inline QVariant scalar(Connection &c, const QString &sql)
{
    Query q(&c);
    q.setSQL(sql);
    q.Open();
    return q.rows().empty() ? QVariant() : q.rows().front().front();
}

// Comes before compra(), whose row names supplier 20, species 1 and a plan from here. The order
// inside the list counts too: city 7 goes first because the company and the supplier name it. The
// company is written by UPDATE OR INSERT, so a row 1 already there is overwritten instead of
// colliding.
inline void cadastros(Connection &c)
{
    for (const char *sql : {
             "INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (7, 'CURITIBA', 'PR', 1)",
             "UPDATE OR INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, CNPJ, "
             "ENDERECO, BAIRRO, CEP, NATUREZA_JURIDICA, PLANO_PAGAR) VALUES (1, 0, 0, 0, 7, 'LOJA TESTE', "
             "'LOJA TESTE LTDA', '11.222.333/0001-81', 'RUA A', 'CENTRO', '80.000-000', 0, 300) MATCHING (EMPRESA)",
             "INSERT INTO FORNECEDOR (EMPRESA, FORNECEDOR, RAZAO, FANTASIA, CADASTRO, ENDERECO, BAIRRO, CEP, CIDADE, "
             "PESSOA, CNPJ, EMAIL) VALUES (1, 20, 'DISTRIBUIDORA SUL LTDA', 'DIST SUL', '2026-01-01', 'RUA C', "
             "'CENTRO', '80.000-000', 7, 'J', '22.333.444/0001-90', 'compras@sul.example')",
             "INSERT INTO ESPECIE (ESPECIE, EMPRESA, DESCRICAO, FINANCEIRO) VALUES (1, 1, 'BOLETO', 'S')",
             "INSERT INTO CENTRO_CUSTO (EMPRESA, CODIGO, DESCRICAO) VALUES (1, 1, 'GERAL')",
             "INSERT INTO MEDIDA (MEDIDA, DESCRICAO, QTDD_EMBALAGEM) VALUES (1, 'CX3', 3)",
             "INSERT INTO MEDIDA (MEDIDA, DESCRICAO, QTDD_EMBALAGEM) VALUES (2, 'UN', 1)",
             "INSERT INTO MEDIDA (MEDIDA, DESCRICAO, QTDD_EMBALAGEM) VALUES (3, 'SEM', 0)",
             "INSERT INTO FORMAPGTO (FORMAPGTO, EMPRESA, TIPO, DESCRICAO, PARCELAS, INTERVALOS) "
             "VALUES (1, 1, 'N', '3X 30', 3, '30')",
             "INSERT INTO FORMAPGTO (FORMAPGTO, EMPRESA, TIPO, DESCRICAO, PARCELAS, INTERVALOS) "
             "VALUES (2, 1, 'N', 'ERRADO', 3, '30-x')",
             "INSERT INTO FORMAPGTO (FORMAPGTO, EMPRESA, TIPO, DESCRICAO, PARCELAS, INTERVALOS) "
             "VALUES (3, 1, 'N', 'A VISTA', 0, '0')",
         })
        exec(c, QString::fromLatin1(sql));
}

// a product of company 1 with stock 100 in the unit; `fator` > 0 converts it
inline void produto(Connection &c, int codigo, int medida, const QString &fator = QString())
{
    Query q(&c);
    // Stock 100 and purchase price 3 are the starting values the tests measure against: approving
    // a line at 20 shows as PRECO_COMPRA going from 3 to 20.
    q.setSQL(QStringLiteral(
        "INSERT INTO PRODUTO (EMPRESA, PRODUTO, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, DESCRICAO, SETOR, "
        "MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, ESTOQUE, PRECO_CUSTO, PRECO_VENDA, PRECO_COMPRA, DESCONTO_MAXIMO, "
        "CONVERTER, CONVERTER_FATOR, ATIVO, REFERENCIA) VALUES (1, :PRODUTO, 1, 1, 1, 1, :DESCRICAO, 1, :MEDIDA, "
        "'UN', 1, 1, 100, 4, 10, 3, 50, :CONVERTER, :FATOR, 'S', :REFERENCIA)"));
    q.setParam(QStringLiteral("PRODUTO"), codigo);
    q.setParam(QStringLiteral("DESCRICAO"), QStringLiteral("PRODUTO %1").arg(codigo));
    q.setParam(QStringLiteral("MEDIDA"), medida);
    // CONVERTER and FATOR go together: no factor gives 'N' and null, "12" gives 'S' and 12.
    q.setParam(QStringLiteral("CONVERTER"), fator.isEmpty() ? QStringLiteral("N") : QStringLiteral("S"));
    q.setParam(QStringLiteral("FATOR"), fator.isEmpty() ? QVariant() : QVariant::fromValue(Decimal::fromString(fator)));
    q.setParam(QStringLiteral("REFERENCIA"), QStringLiteral("REF%1").arg(codigo));
    q.ExecSQL();
}

// a pending order of company 1 for the supplier, total `total`
inline void compra(Connection &c, int numero, int plano = kPlanoTrinta, const QString &total = QStringLiteral("100"))
{
    Query q(&c);
    // :TOTAL fills two columns, TOTAL_PRODUTO and TOTAL, and is bound once; they agree because
    // discount, freight and the other charges are 0. The arrival date 2026-12-31 is what the
    // approval test reads back from the product as PREVISAO.
    q.setSQL(QStringLiteral(
        "INSERT INTO COMPRA (EMPRESA, COMPRA, FILIAL, TRANSACAO, SITUACAO, EMISSAO, PREVISAO_CHEGADA, FORNECEDOR, "
        "PLANO, ESPECIE, TRANSPORTADOR, COMPRADOR, TOTAL_PRODUTO, DESCONTO, FRETE, SEGURO, ENTRADA, OUTRAS_DEPESAS, "
        "TOTAL, LANCTO_USUARIO, LANCTO_TERMINAL, LANCTO_DATA, LANCTO_HORA) VALUES (1, :COMPRA, 1, 1, 'N', "
        "'2026-12-01', '2026-12-31', 20, :PLANO, 1, 1, 1, :TOTAL, 0, 0, 0, 0, 0, :TOTAL, 'Joao', 'Caixa01', "
        "'2026-12-01', '10:00:00')"));
    q.setParam(QStringLiteral("COMPRA"), numero);
    q.setParam(QStringLiteral("PLANO"), plano);
    q.setParam(QStringLiteral("TOTAL"), QVariant::fromValue(Decimal::fromString(total)));
    q.ExecSQL();
}

// Leaves the order's header alone, so the caller keeps the lines and the total given to compra()
// in step where a test depends on it.
inline void item(Connection &c, int compra, int item, int produto, const QString &valor, const QString &quant)
{
    Query q(&c);
    q.setSQL(QStringLiteral("INSERT INTO COMPRA_ITEM (EMPRESA, COMPRA, ITEM, PRODUTO, QUANT, VALOR_UNIT, DESCONTO, "
                            "PERCENTUAL_DESCONTO, TOTAL, QUANT_CHEGADA, VALOR_CHEGADA) VALUES (1, :COMPRA, :ITEM, "
                            ":PRODUTO, :QUANT, :VALOR, 0, 0, :TOTAL, 0, 0)"));
    const Decimal v = Decimal::fromString(valor), qt = Decimal::fromString(quant);
    q.setParam(QStringLiteral("COMPRA"), compra);
    q.setParam(QStringLiteral("ITEM"), item);
    q.setParam(QStringLiteral("PRODUTO"), produto);
    q.setParam(QStringLiteral("QUANT"), QVariant::fromValue(qt));
    q.setParam(QStringLiteral("VALOR"), QVariant::fromValue(v));
    q.setParam(QStringLiteral("TOTAL"), QVariant::fromValue(v * qt));
    q.ExecSQL();
}

} // namespace compra_semente
