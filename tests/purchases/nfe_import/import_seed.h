// The registers the XML import needs, for its tests: two companies of PR
// (company 1 with its consumer customer and payables account), the states
// and municipalities of PR and SP, a purchase transaction of each company,
// payment plans of 0, 2, 3 and 4 instalments, species, tax group, CFOP
// 1102, rates of 18 % and 0 %, brand, product group, a unit and product 1
// (the freight item of a CT-e).
#pragma once

#include "core/data/connection.h"
#include "core/data/query.h"
#include "purchases/nfe_import/nfe_import.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace importacao_semente
{

// Fills a test database with the registrations an XML import looks up, and reads single values
// back for the assertions. cadastros() runs its statements one by one through exec(), and
// parametros() and autor() then give an import call arguments that fit those rows. The reading
// side rests on um(), which fetches one value that the typed helpers convert. The statements are
// put together as plain text without bound parameters, so any quote inside a value has to be
// escaped by the caller.
inline void exec(Connection &c, const QString &sql)
{
    Query q(&c);
    q.setSQL(sql);
    q.ExecSQL();
}

// Takes the first column of the first row and ignores the rest, so a query should select one
// value. With no row the result is an invalid QVariant, which keeps front() from being called on
// an empty list.
inline QVariant um(Connection &c, const QString &sql)
{
    Query q(&c);
    q.setSQL(sql);
    q.Open();
    return q.rows().empty() ? QVariant() : q.rows().front().front();
}
// The value is narrowed to int, so this suits counts and codes, not 64-bit values.
inline int inteiro(Connection &c, const QString &sql) { return int(dbvalue::toInt(um(c, sql))); }
inline Decimal decimal(Connection &c, const QString &sql) { return dbvalue::toDecimal(um(c, sql)); }
// Trims both ends, so blank padding doesn't disturb a comparison. Text whose outer spaces matter
// has to be read through um() instead.
inline QString texto(Connection &c, const QString &sql) { return dbvalue::toString(um(c, sql)).trimmed(); }

// Meant to run once per database: only the EMPRESA rows use UPDATE OR INSERT, the other rows are
// plain INSERTs with fixed codes. The generators are moved past those codes so that generated
// numbers start above them.
inline void cadastros(Connection &c)
{
    // Order matters where a row names an earlier one: city 1 names municipality 1, and the
    // companies name city 1. Only Maringa is in CIDADE. Sao Paulo exists as a municipality alone,
    // so a supplier from there makes the import register a city.
    for (const char *sql : {
             "INSERT INTO ESTADO (ESTADO, CODIGO, PAIS, NOME) VALUES ('PR', 41, 1, 'PARANA')",
             "INSERT INTO ESTADO (ESTADO, CODIGO, PAIS, NOME) VALUES ('SP', 35, 1, 'SAO PAULO')",
             "INSERT INTO MUNICIPIO (CODIGO, IBGE, MUNICIPIO, ESTADO) VALUES (1, 4115200, 'MARINGA', 41)",
             "INSERT INTO MUNICIPIO (CODIGO, IBGE, MUNICIPIO, ESTADO) VALUES (2, 3550308, 'SAO PAULO', 35)",
             "INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (1, 'MARINGA', 'PR', 1)",
             "SET GENERATOR GEN_CIDADE TO 10",
             "UPDATE OR INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, CNPJ, "
             "ENDERECO, BAIRRO, CEP, NATUREZA_JURIDICA, PLANO_PAGAR, NFCE_CONSUMIDOR) VALUES (1, 0, 0, 0, 1, "
             "'FERRAGENS MODELO', 'FERRAGENS MODELO LTDA', '12.345.678/0001-95', 'RUA DAS FLORES', 'CENTRO', "
             "'87.010-000', 0, 300, 900) MATCHING (EMPRESA)",
             "UPDATE OR INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, CNPJ, "
             "ENDERECO, BAIRRO, CEP, NATUREZA_JURIDICA, PLANO_PAGAR) VALUES (2, 0, 0, 0, 1, 'FILIAL', "
             "'FERRAGENS MODELO FILIAL', '12.345.678/0002-76', 'RUA B', 'CENTRO', '87.010-000', 0, 300) "
             "MATCHING (EMPRESA)",
             "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP) "
             "VALUES (1, 900, 'F', 'CONSUMIDOR', 'CONSUMIDOR FINAL', 1, '.', '.', '.')",
             "SET GENERATOR GEN_CLIENTE TO 1000",
             "INSERT INTO TRANSACAO (EMPRESA, TRANSACAO, DESCRICAO, TIPO, TIPO_OPERACAO) VALUES (1, 1, 'COMPRA', 'E', '1')",
             "INSERT INTO TRANSACAO (EMPRESA, TRANSACAO, DESCRICAO, TIPO, TIPO_OPERACAO) VALUES (2, 1, 'COMPRA', 'E', '1')",
             "INSERT INTO FORMAPGTO (FORMAPGTO, EMPRESA, TIPO, DESCRICAO, PARCELAS, INTERVALOS) "
             "VALUES (1, 1, 'N', 'A VISTA', 0, '0')",
             "INSERT INTO FORMAPGTO (FORMAPGTO, EMPRESA, TIPO, DESCRICAO, PARCELAS, INTERVALOS) "
             "VALUES (2, 1, 'N', '30/60', 2, '30-60')",
             "INSERT INTO FORMAPGTO (FORMAPGTO, EMPRESA, TIPO, DESCRICAO, PARCELAS, INTERVALOS) "
             "VALUES (3, 1, 'N', '30/60/90', 3, '30-60-90')",
             "INSERT INTO FORMAPGTO (FORMAPGTO, EMPRESA, TIPO, DESCRICAO, PARCELAS, INTERVALOS) "
             "VALUES (4, 1, 'N', '4X', 4, '30-60-90-120')",
             "INSERT INTO ESPECIE (ESPECIE, EMPRESA, DESCRICAO) VALUES (1, 1, 'BOLETO')",
             "INSERT INTO GRUPO_TRIBUTACAO (GRUPO, DESCRICAO) VALUES (1, 'GERAL')",
             "INSERT INTO CFOP (CFOP, DESCRICAO) VALUES (1102, 'COMPRA')",
             "INSERT INTO ALIQUOTA (ALIQUOTA, DESCRICAO, ICMS, ST, BASE_CALCULO, SUBSTITUICAO) VALUES (1, '18 %', 18, 0, 'S', 'N')",
             "INSERT INTO ALIQUOTA (ALIQUOTA, DESCRICAO, ICMS, ST, BASE_CALCULO, SUBSTITUICAO) VALUES (2, 'ISENTO', 0, 40, 'N', 'N')",
             "SET GENERATOR GEN_ALIQUOTA TO 10",
             "INSERT INTO MARCA (MARCA, DESCRICAO) VALUES (1, 'DIVERSAS')",
             "INSERT INTO GRUPO (GRUPO, DESCRICAO) VALUES (1, 'GERAL')",
             "INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO) "
             "VALUES (1, 300, '2.1.1', '2026-01-01', 'S', 'A', 'S', 'FORNECEDORES')",
             "INSERT INTO MEDIDA (MEDIDA, DESCRICAO) VALUES (1, 'UN')",
             "SET GENERATOR GEN_MEDIDA TO 10",
             "INSERT INTO PRODUTO (EMPRESA, PRODUTO, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, DESCRICAO, SETOR, "
             "MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO) VALUES (1, 1, 0, 1, 7, 1, 'FRETE', 1, 1, 'UN', 1, 1)",
             "SET GENERATOR GEN_PRODUTO TO 100",
         })
        exec(c, QString::fromLatin1(sql));
}

// Describes a purchase from SP to PR. The plan must have as many instalments as the document's
// billing: plan 1 has none, and plans 2, 3 and 4 have that many. The entry date is fixed so that
// tests can look for it afterwards.
inline ParametrosImportacao parametros(int plano = 1)
{
    ParametrosImportacao p;
    p.ufOrigem = QStringLiteral("SP");
    p.ufDestino = QStringLiteral("PR");
    p.formaPgto = plano;
    p.dataEntrada = QDate(2026, 12, 31);
    return p;
}

// Fixed user, workstation, date and time, so the stored values don't depend on the clock. The name
// is in capitals because a test checks how the import rewrites it.
inline AutorImportacao autor() { return {QStringLiteral("JOAO SILVA"), QStringLiteral("CAIXA01"), QDate(2026, 12, 5), QTime(9, 0)}; }

} // namespace importacao_semente
