// The ground of the task tests: the main data module over a fresh database
// (a supervisor of company 1 "LOJA TESTE"), the forms of the tasks in the
// catalogue, reports kept off the screen, the shared calculations, a city, a salesperson,
// customer 3 with a days limit of 10 and supplier 3 (the same code), and a way to put tasks
// of any company into the table.
#pragma once

#include "tests/support/main_module_db.h"
#include "tests/support/register_db.h"

#include "customers/tasks_registration.h"

#include "core/access/form_launcher.h"
#include "core/report/report_output.h"
#include "core/ui/form_driver.h"

#include <QLabel>

#include <ostream>

// texts read in a failure's message
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

class TasksTest : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        RegistrarFormulariosTarefas();
        ReportOutput::setModo(ReportOutput::Modo::Suprimido);
        InstalarCalculosPrincipais();
        CriarModulosDeAreaDoTeste();
        exec(QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (7, 'CURITIBA', 'PR', 1)"));
        exec(QStringLiteral("UPDATE OR INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, "
                            "CNPJ, ENDERECO, BAIRRO, CEP, NATUREZA_JURIDICA, MODULO_SERVICO, MODULO_FATURAMENTO) "
                            "VALUES (1, 0, 0, 0, 7, 'LOJA TESTE', 'LOJA TESTE LTDA', '11.222.333/0001-81', 'RUA A', "
                            "'CENTRO', '80.000-000', 0, 'N', 'S') MATCHING (EMPRESA)"));
        exec(QStringLiteral("INSERT INTO VENDEDOR (EMPRESA, VENDEDOR, NOME) VALUES (1, 4, 'CARLOS')"));
        exec(QStringLiteral("INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, NUMERO, "
                            "BAIRRO, CEP, ATIVO, DDD, FONEI, FONEII, EMAIL, VENDEDOR, DIAS_LIMITE_COMPRA) VALUES (1, 3, 'F', "
                            "'JOSE', 'JOSE DA SILVA', 7, 'RUA DAS FLORES', 120, 'CENTRO', '80.000-000', 'S', 41, "
                            "'3333-4444', ' 99887766 ', 'jose@example.com', 4, 10)"));
        exec(QStringLiteral("INSERT INTO FORNECEDOR (EMPRESA, FORNECEDOR, FANTASIA, RAZAO, CADASTRO, ENDERECO, BAIRRO, "
                            "CIDADE, CEP, DDD, FONEI, FONEII) VALUES (1, 3, 'PARAFUSOS SA', 'PARAFUSOS SA', '2026-01-02', 'AV B', "
                            "'REBOUCAS', 7, '80.000-000', 41, '30303030', '30303031')"));
    }
    void TearDown() override
    {
        FormRegistry::liberarInstancias();
        LiberarModulosDeArea();
        ReportOutput::setModo(ReportOutput::Modo::Interativo);
        RegisterDbTest::TearDown();
    }
    // a task row; `resto` adds columns and values ("NOME, SETOR", "'ANA', '01 - Vendas'")
    void tarefa(int empresa, int numero, const char *situacao, const QString &colunas = {},
                const QString &valores = {})
    {
        exec(QStringLiteral("INSERT INTO TAREFA (EMPRESA, NUMERO, SITUACAO%1) VALUES (%2, %3, '%4'%5)")
                 .arg(colunas.isEmpty() ? QString() : QStringLiteral(", ") + colunas)
                 .arg(empresa)
                 .arg(numero)
                 .arg(QLatin1String(situacao))
                 .arg(valores.isEmpty() ? QString() : QStringLiteral(", ") + valores));
    }
    QString texto(const QString &sql) { return scalar(sql).toString().trimmed(); }
};
