// The customer follow-up over a fresh database: the main and area data
// modules with their calculated fields, every register subsystem in the
// catalogue, and small writers of the rows the follow-up reads (customers,
// orders, purchases, receivables, cheques, tasks).
#pragma once

#include "tests/registers/register_fixture.h"

#include "core/kernel/area_data_calc.h"
#include "core/kernel/area_data_modules.h"
#include "core/kernel/calc_fields.h"
#include "core/kernel/query_helpers.h"

#include <QDate>

class ContactTest : public RegisterFormsTest
{
protected:
    void SetUp() override
    {
        RegisterFormsTest::SetUp();
        InstalarCalculosPrincipais();
        CriarModulosDeArea();
        InstalarCalculosDeArea();
        exec(QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (7, 'CURITIBA', 'PR', 1)"));
    }
    void TearDown() override
    {
        LiberarModulosDeArea();
        RegisterFormsTest::TearDown();
    }
    // runs the statement with its positional values
    void sql(const QString &texto, const QVariantList &valores)
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(texto);
        for (int i = 0; i < valores.size(); ++i)
            q.setParam(i, valores[i]);
        q.ExecSQL();
    }
    static QVariant n(const QString &valor) { return QVariant::fromValue(Decimal::fromString(valor)); }
    void cliente(int codigo, const QString &nome, const QString &extras = {}, const QString &valores = {})
    {
        exec(QStringLiteral("INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, "
                            "CEP%1) VALUES (1, %2, 'J', '%3', '%3 LTDA', 7, 'RUA DAS FLORES', 'CENTRO', '80.000-000'%4)")
                 .arg(extras.isEmpty() ? QString() : QStringLiteral(", ") + extras)
                 .arg(codigo)
                 .arg(nome)
                 .arg(valores.isEmpty() ? QString() : QStringLiteral(", ") + valores));
    }
    void pedido(int empresa, int numero, int cliente, const QDate &emissao, const QString &situacao = QStringLiteral("S"))
    {
        sql(QStringLiteral("INSERT INTO PEDIDO (EMPRESA, PEDIDO, CLIENTE, EMISSAO, SITUACAO) VALUES (:P1, :P2, :P3, :P4, :P5)"),
            {empresa, numero, cliente, emissao, situacao});
    }
    // a title of the customer with one instalment; answers nothing
    void receber(int titulo, int cliente, int empresa = 1)
    {
        sql(QStringLiteral("INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, ESPECIE) "
                           "VALUES (:P1, :P2, :P3, :P4, '2024-01-10', 300, 1, 1)"),
            {titulo, empresa, cliente, QStringLiteral("NF%1").arg(titulo)});
    }
    void parcela(int fatura, int titulo, int numero, const QString &valor, const QString &recebido, const QDate &vencimento)
    {
        sql(QStringLiteral("INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VALOR_RECEBIDO, VENCIMENTO, DIAS, "
                           "BANCO, VALOR_DESCONTO) VALUES (:P1, :P2, :P3, :P4, :P5, :P6, 30, 0, 2)"),
            {fatura, titulo, numero, n(valor), n(recebido), vencimento});
    }
    void baixa(int numero, int fatura, const QString &valor, const QDate &data, int atraso, const QString &juros = QStringLiteral("0"),
               const QString &descontos = QStringLiteral("0"))
    {
        sql(QStringLiteral("INSERT INTO RECEBER_BAIXA (NUMERO, EMPRESA, FATURA, VALOR_RECEBIDO, DATA_RECEBIMENTO, ATRASO, "
                           "JUROS, DESCONTOS, CONTA_CORRENTE, PLANO_CONTAS, ESPECIE, LACTO_USUARIO, LACTO_TERMINAL, "
                           "LACTO_DATA, LACTO_HORA) VALUES (:P1, 1, :P2, :P3, :P4, :P5, :P6, :P7, 1, 1, 1, 'X', 'X', :P8, '10:00:00')"),
            {numero, fatura, n(valor), data, atraso, n(juros), n(descontos), data});
    }
    void tarefa(int numero, int cliente, const QString &situacao, const QDate &abertura)
    {
        sql(QStringLiteral("INSERT INTO TAREFA (EMPRESA, NUMERO, CODIGO, SITUACAO, DATA_ABERTURA) VALUES (1, :P1, :P2, :P3, :P4)"),
            {numero, cliente, situacao, abertura});
    }
    // the customer loaded in the shared dataset, with its calculated fields
    ClientDataSet &carregado(int codigo)
    {
        AbrirConsulta(dm.SQL_CLIENTE, dm.CLIENTE, {codigo});
        return dm.CLIENTE;
    }
    static QString linha(const ReportDocument &doc, int n, int pagina = 0) { return doc.pages.at(size_t(pagina)).text(n); }
    static int linhaCom(const ReportDocument &doc, const QString &texto, int pagina = 0)
    {
        const ReportPage &p = doc.pages.at(size_t(pagina));
        for (int i = 1; i <= p.lineCount(); ++i)
            if (p.text(i).contains(texto))
                return i;
        return -1;
    }
    static QDate hoje() { return QDate::currentDate(); }
};
