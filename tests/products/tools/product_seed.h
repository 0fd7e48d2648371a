// Two companies with products of brands, groups and subgroups, for the
// price, copy, tool and commission tests: the rows inserted straight, with
// only the columns the tests read.
#pragma once

#include "core/data/decimal.h"
#include "core/data/query.h"

#include <QString>
#include <QVariant>

namespace semente_produtos {

inline void exec(Connection &c, const QString &sql, const QVariantList &valores = {})
{
    Query q(&c);
    q.setSQL(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.setParam(i, valores[i]);
    q.ExecSQL();
}

inline QVariant valor(Connection &c, const QString &sql, const QVariantList &valores = {})
{
    Query q(&c);
    q.setSQL(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.setParam(i, valores[i]);
    q.Open();
    return q.rows().empty() ? QVariant() : q.rows().front().front();
}

inline Decimal decimal(Connection &c, const QString &sql, const QVariantList &valores = {})
{
    return dbvalue::toDecimal(valor(c, sql, valores));
}

inline void empresa(Connection &c, int codigo, const QString &razao)
{
    exec(c,
         QStringLiteral("UPDATE OR INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, "
                        "CNPJ, ENDERECO, BAIRRO, CEP, NATUREZA_JURIDICA) VALUES (:EMPRESA, 0, 0, 0, 7, :RAZAO, :RAZAO, "
                        "'11.222.333/0001-81', 'RUA A', 'CENTRO', '80.000-000', 0) MATCHING (EMPRESA)"),
         {codigo, razao});
}

struct Produto {
    int empresa = 1;
    int produto = 0;
    int marca = 1;
    int grupo = 1;
    int subgrupo = 1;
    const char *venda = "10";
    const char *consumidor = "12";
    const char *compra = "5";
    const char *estoque = "0";
    QString descricao = QStringLiteral("PRODUTO");
};

inline void produto(Connection &c, const Produto &p)
{
    exec(c,
         QStringLiteral("INSERT INTO PRODUTO (EMPRESA, PRODUTO, DESCRICAO, REFERENCIA, CODIGOBARRAS, MARCA, GRUPO, SUBGRUPO, "
                        "SETOR, GRUPO_TRIBUTACAO, ATIVO, GENERO, TIPO_PRODUTO, MEDIDA, EMBALAGEM, PRECO_VENDA, "
                        "PRECO_CONSUMIDOR, PRECO_COMPRA, PRECO_CUSTO, MARGEM_LUCRO, COMISSAO, ESTOQUE, CODIGO_NCM) VALUES "
                        "(:E, :P, :D, 'REF', '789', :M, :G, :S, 1, 1, 'S', 0, 1, 1, 'UN', :V, :C, :CO, :CO, 100, 2, :ES, "
                        "'1234567 ')"),
         {p.empresa, p.produto, p.descricao, p.marca, p.grupo, p.subgrupo, QVariant::fromValue(Decimal::fromString(QString::fromLatin1(p.venda))),
          QVariant::fromValue(Decimal::fromString(QString::fromLatin1(p.consumidor))),
          QVariant::fromValue(Decimal::fromString(QString::fromLatin1(p.compra))),
          QVariant::fromValue(Decimal::fromString(QString::fromLatin1(p.estoque)))});
}

inline void classificacoes(Connection &c)
{
    for (const char *sql : {"INSERT INTO MARCA (MARCA, DESCRICAO) VALUES (1, 'ACME')",
                            "INSERT INTO MARCA (MARCA, DESCRICAO) VALUES (7, 'SETE')",
                            "INSERT INTO GRUPO (GRUPO, DESCRICAO) VALUES (1, 'FERRAMENTAS')",
                            "INSERT INTO GRUPO (GRUPO, DESCRICAO) VALUES (2, 'TINTAS')",
                            "INSERT INTO SUBGRUPO (SUBGRUPO, DESCRICAO) VALUES (1, 'MANUAIS')",
                            "INSERT INTO SUBGRUPO (SUBGRUPO, DESCRICAO) VALUES (3, 'ELETRICAS')",
                            "INSERT INTO GRUPO_TRIBUTACAO (GRUPO, DESCRICAO) VALUES (5, 'SUBSTITUICAO')"})
        exec(c, QString::fromLatin1(sql));
}

} // namespace semente_produtos
