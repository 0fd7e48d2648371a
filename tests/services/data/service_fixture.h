// Service orders on a fresh database: two companies, two customers with an
// object each, a technician, an attendance type, a service group with a
// service, a product with its brand and unit, and the shared data modules
// (the area modules and DMServico) made on the main data module.
#pragma once

#include "tests/registers/register_fixture.h"
#include "tests/support/main_module_db.h"

#include "services/data/service_data_module.h"
#include "services/services_registration.h"

#include "core/data/decimal.h"
#include "core/kernel/area_data_modules.h"

#include <QDate>

// Builds the database state that the service-order tests start from and gives them helpers to add
// products, orders and order lines and to read values back. SetUp makes the modules first and then
// inserts the fixed rows, whose codes the helpers rely on: orders refer to object 1 and attendance
// type 1, service lines to technician 1. The helpers write straight to the tables, so a dataset
// shows their rows only when it is opened or read afterwards. TearDown undoes the modules in the
// reverse order.
class ServiceDbTest : public RegisterFormsTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the modules and the inserts below use the database
        // it prepares.
        RegisterFormsTest::SetUp();
        CriarModulosDeAreaDoTeste();
        // Made after the area modules because loading an order through DMServico also positions
        // shared datasets that live in them, such as the customers of VIVudorov.
        CriarDMServico();
        // City 7 goes in first, as the companies and customers refer to it. The companies use
        // UPDATE OR INSERT matched on EMPRESA, so the statement works whether or not the company
        // row is already there. Service 1 costs 12.345, a price with three decimals, which gives
        // the rounding to two places something to do.
        for (const char *sql : {
                 "INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (7, 'CURITIBA', 'PR', 1)",
                 "UPDATE OR INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, CNPJ, "
                 "ENDERECO, BAIRRO, CEP, NATUREZA_JURIDICA) VALUES (1, 0, 0, 0, 7, 'LOJA TESTE', 'LOJA TESTE LTDA', "
                 "'11.222.333/0001-81', 'RUA A', 'CENTRO', '80.000-000', 0) MATCHING (EMPRESA)",
                 "UPDATE OR INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, CNPJ, "
                 "ENDERECO, BAIRRO, CEP, NATUREZA_JURIDICA) VALUES (2, 0, 0, 0, 7, 'FILIAL NORTE', 'FILIAL NORTE LTDA', "
                 "'11.222.333/0002-62', 'RUA B', 'CENTRO', '80.000-000', 0) MATCHING (EMPRESA)",
                 "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP, "
                 "TRANSACAO, FORMAPGTO, ESPECIE, TRANSPORTADOR) VALUES (1, 10, 'J', 'MERCADO BOM', 'MERCADO BOM LTDA', 7, "
                 "'RUA B', 'CENTRO', '80.000-000', 2, 1, 1, 1)",
                 "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP) "
                 "VALUES (1, 11, 'J', 'OFICINA SUL', 'OFICINA SUL LTDA', 7, 'RUA C', 'CENTRO', '80.000-000')",
                 "INSERT INTO TRANSACAO (EMPRESA, TRANSACAO, DESCRICAO, TIPO, TIPO_OPERACAO) VALUES (1, 1, 'PRESTACAO SERVICO', 'S', 'V')",
                 "INSERT INTO TRANSACAO (EMPRESA, TRANSACAO, DESCRICAO, TIPO, TIPO_OPERACAO) VALUES (1, 2, 'VENDA', 'S', 'V')",
                 "INSERT INTO ESPECIE (ESPECIE, EMPRESA, DESCRICAO, FINANCEIRO) VALUES (1, 1, 'DINHEIRO', 'S')",
                 "INSERT INTO FORMAPGTO (FORMAPGTO, EMPRESA, TIPO, DESCRICAO, PARCELAS, INTERVALOS) "
                 "VALUES (1, 1, 'N', 'A VISTA', 1, '0')",
                 "INSERT INTO ATENDIMENTO (ATENDIMENTO, DESCRICAO) VALUES (1, 'BALCAO')",
                 "INSERT INTO TECNICO (EMPRESA, TECNICO, NOME) VALUES (1, 1, 'PEDRO ALVES')",
                 "INSERT INTO OBJETO (EMPRESA, OBJETO, CLIENTE, CADASTRO, IDENTIFICACAO, DESCRICAO, MARCA, MODELO) "
                 "VALUES (1, 1, 10, '2026-01-05', 'ABC1234', 'CAMINHAO', 'VOLVO', 'FH')",
                 "INSERT INTO OBJETO (EMPRESA, OBJETO, CLIENTE, CADASTRO, IDENTIFICACAO, DESCRICAO, MARCA, MODELO) "
                 "VALUES (1, 2, 11, '2026-01-05', 'ABD0001', 'BALANCA', 'TOLEDO', 'PRIX')",
                 "INSERT INTO GRUPO_SERVICO (GRUPO, DESCRICAO) VALUES (1, 'MECANICA')",
                 "INSERT INTO SERVICO (SERVICO, DESCRICAO, GRUPO, VALOR, COMISSAO, GARANTIA, GRUPO_TRIBUTACAO) "
                 "VALUES (1, 'TROCA DE OLEO', 1, 12.345, 0, 30, 1)",
                 "INSERT INTO SERVICO (SERVICO, DESCRICAO, GRUPO, VALOR, COMISSAO, GARANTIA, GRUPO_TRIBUTACAO) "
                 "VALUES (2, 'ALINHAMENTO', 1, 80, 0, 30, 1)",
                 "INSERT INTO MARCA (MARCA, DESCRICAO) VALUES (1, 'ACME')",
                 "INSERT INTO MEDIDA (MEDIDA, DESCRICAO) VALUES (1, 'UN')",
             })
            exec(QString::fromLatin1(sql));
        produto(1, "FILTRO DE OLEO", "S");
        // Product 2 is inactive: an order line can still carry its code and be totalled, but shows
        // no description or brand.
        produto(2, "VELA ANTIGA", "N");
    }
    void TearDown() override
    {
        // Form instances go before the modules, so that no form outlives the datasets it works on.
        FormRegistry::liberarInstancias();
        LiberarDMServico();
        LiberarModulosDeArea();
        RegisterFormsTest::TearDown();
    }
    // Adds a product of company 1. Only the code, description and active flag vary; each one has
    // stock 100, cost 4, price 10, a maximum discount of 50 and the same reference, so a search by
    // reference does not tell two products apart.
    void produto(int codigo, const char *descricao, const char *ativo)
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral(
            "INSERT INTO PRODUTO (EMPRESA, PRODUTO, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, DESCRICAO, SETOR, "
            "MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, ESTOQUE, PRECO_CUSTO, PRECO_VENDA, DESCONTO_MAXIMO, ATIVO, REFERENCIA) "
            "VALUES (1, :PRODUTO, 1, 1, 1, 1, :DESCRICAO, 1, 1, 'UN', 1, 1, 100, 4, 10, 50, :ATIVO, 'REF-1')"));
        q.setParam(QStringLiteral("PRODUTO"), codigo);
        q.setParam(QStringLiteral("DESCRICAO"), QString::fromLatin1(descricao));
        q.setParam(QStringLiteral("ATIVO"), QString::fromLatin1(ativo));
        q.ExecSQL();
    }
    // an order of a company, with its totals
    void ordem(int empresa, int numero, const char *situacao, int cliente = 10, const char *total = "0",
               const char *entrada = "0", const char *desconto = "0", int tecnico = 1)
    {
        ::Query q(&dm.CONEXAO);
        // Transaction, attendance type, object, payment plan, species and entry date are fixed.
        // The object stays 1, which belongs to customer 10 of company 1, even when another
        // customer or company is given; a test that needs a matching object must change it
        // afterwards.
        q.setSQL(QStringLiteral(
            "INSERT INTO OS (EMPRESA, NUMERO, TRANSACAO, ATENDIMENTO, OBJETO, ENTRADA, SITUACAO, CLIENTE, FORMAPGTO, "
            "ESPECIE, TECNICO, TOTAL, TOTAL_ENTRADA, TOTAL_DESCONTO, TOTAL_SERVICO, TOTAL_PRODUTO) VALUES (:EMPRESA, "
            ":NUMERO, 1, 1, 1, '2026-12-14', :SITUACAO, :CLIENTE, 1, 1, :TECNICO, :TOTAL, :ENTRADA, :DESCONTO, 0, 0)"));
        q.setParam(QStringLiteral("EMPRESA"), empresa);
        q.setParam(QStringLiteral("NUMERO"), numero);
        q.setParam(QStringLiteral("SITUACAO"), QString::fromLatin1(situacao));
        q.setParam(QStringLiteral("CLIENTE"), cliente);
        // A technician of 0 stands for an order without one.
        q.setParam(QStringLiteral("TECNICO"), tecnico);
        // The total is stored as given and the service and product totals as 0; lines added later
        // do not change them, so a test that needs them to agree must pass the right figure.
        q.setParam(QStringLiteral("TOTAL"), dec(total));
        q.setParam(QStringLiteral("ENTRADA"), dec(entrada));
        q.setParam(QStringLiteral("DESCONTO"), dec(desconto));
        q.ExecSQL();
    }
    // Adds one line to an order. The code is a service or a product depending on the table, and
    // the discount is an amount per unit: 2.5 of a product at 10.00 less 1.00 totals 22.50.
    void linha(const char *tabela, int empresa, int numero, int item, int codigo, const char *qtd, const char *valor,
               const char *desconto = "0")
    {
        // Only the exact name OS_SERVICO selects the service table; any other text writes a
        // product line.
        const bool servico = QLatin1String(tabela) == QLatin1String("OS_SERVICO");
        ::Query q(&dm.CONEXAO);
        // Both statements use the same parameter names, so one set of bindings serves either
        // table. The discount percentage stays 0 even when an amount is given.
        q.setSQL(servico ? QStringLiteral("INSERT INTO OS_SERVICO (EMPRESA, NUMERO, ITEM, SERVICO, QTD, VALOR, DESCONTO, "
                                          "PERCENTUAL_DESCONTO, TECNICO, ISS) VALUES (:E, :N, :I, :C, :Q, :V, :D, 0, 1, 0)")
                         : QStringLiteral("INSERT INTO OS_PRODUTO (EMPRESA, NUMERO, ITEM, PRODUTO, QTD, VALOR, DESCONTO, "
                                          "PERCENTUAL_DESCONTO) VALUES (:E, :N, :I, :C, :Q, :V, :D, 0)"));
        q.setParam(QStringLiteral("E"), empresa);
        q.setParam(QStringLiteral("N"), numero);
        q.setParam(QStringLiteral("I"), item);
        q.setParam(QStringLiteral("C"), codigo);
        q.setParam(QStringLiteral("Q"), dec(qtd));
        q.setParam(QStringLiteral("V"), dec(valor));
        q.setParam(QStringLiteral("D"), dec(desconto));
        q.ExecSQL();
    }
    // Amounts are passed as text and become Decimal directly, so 12.345 is never rounded through a
    // floating-point value.
    static QVariant dec(const char *s) { return QVariant::fromValue(Decimal::fromString(QString::fromLatin1(s))); }
    static Decimal D(const char *s) { return Decimal::fromString(QString::fromLatin1(s)); }
    // Reads the dataset's current row, so the caller has to position it first; the text reader
    // below works the same way.
    static Decimal valor(ClientDataSet &ds, const char *campo) { return ds.FieldByName(QString::fromLatin1(campo)).AsDecimal(); }
    static QString texto(ClientDataSet &ds, const char *campo) { return ds.FieldByName(QString::fromLatin1(campo)).AsString(); }
    // Asks the OS table itself rather than an open dataset, so it tells what was written and not
    // what a form still holds in memory.
    QString situacaoNoBanco(int empresa, int numero)
    {
        return scalar(QStringLiteral("SELECT SITUACAO FROM OS WHERE EMPRESA = %1 AND NUMERO = %2").arg(empresa).arg(numero))
            .toString();
    }
};
