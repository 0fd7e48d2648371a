// The company's month for the DOMINIO files: the accountant fixture with
// the customers' city in a municipality, one city whose code has no
// municipality row and one without a code, a product with a price, a stock
// and an NCM, and the company's CNPJ.
#pragma once

#include "exports_fixture.h"

#include "accounting/exports/dominio_export.h"

class DominioTest : public ExportacaoTest
{
protected:
    void SetUp() override
    {
        ExportacaoTest::SetUp();
        for (const char *sql : {
                 "UPDATE CIDADE SET CODIGO_MUNICIPIO = 4115200 WHERE CIDADE = 7",
                 "UPDATE OR INSERT INTO MUNICIPIO (CODIGO, MUNICIPIO) VALUES (4115200, 'MARINGA') MATCHING (CODIGO)",
                 "UPDATE OR INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES "
                 "(8, 'SEM MUNICIPIO', 'SP', 999) MATCHING (CIDADE)",
                 "UPDATE OR INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES "
                 "(9, 'SEM CODIGO', 'SC', 0) MATCHING (CIDADE)",
                 "UPDATE PRODUTO SET PRECO_VENDA = 2.5, ESTOQUE = 12.6, CODIGO_NCM = '73181500' "
                 "WHERE EMPRESA = 1 AND PRODUTO = 1",
                 "UPDATE OR INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, "
                 "CNPJ, INSCRICAO, ENDERECO, BAIRRO, CEP, NATUREZA_JURIDICA, UF, NOME_CIDADE) VALUES (1, 0, 0, 0, 7, "
                 "'ALFA', 'ALFA COMERCIO LTDA', '11.222.333/0001-81', '1', 'RUA A', 'CENTRO', '87000-000', 0, "
                 "'PR', 'MARINGA') MATCHING (EMPRESA)",
             })
            exec(QString::fromUtf8(sql));
    }

    Dominio::Parametros parametros(const char *codigo = "1") const
    {
        Dominio::Parametros p;
        p.empresa = 1;
        p.codigo = QString::fromUtf8(codigo);
        p.inicio = QStringLiteral("01/11/2026");
        p.fim = QStringLiteral("30/11/2026");
        p.periodo = ExportacaoContador::Periodo{QDate(2026, 11, 1), QDate(2026, 11, 30)};
        p.textoProduto = QStringLiteral("EXPORTAÇÃO DO ERP");
        return p;
    }
    QString sped() const { return Deployment::current().mapDriveC(QStringLiteral("c:\\sped")); }
};
