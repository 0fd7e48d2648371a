// Service orders ready to be approved and invoiced: the company's
// receivables account, a plan of three instalments, the fiscal numbering,
// an 18 % ICMS rate with PIS 1.65 % for the products' and the services' tax
// group on the company's route (PR to PR), a product whose group has no
// set, and an order of two product lines and a service line.
#pragma once

#include "tests/services/data/service_fixture.h"

#include "core/data/connection.h"
#include "core/kernel/working_context.h"
#include "sales/order_approval.h"

class OrderStepsTest : public ServiceDbTest
{
protected:
    static constexpr int kOrdem = 300;
    const QDate kHoje{2026, 12, 14}; // a Monday

    void SetUp() override
    {
        ServiceDbTest::SetUp();
        for (const char *sql : {
                 "INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO) "
                 "VALUES (1, 30, '1.1.03', '2020-01-01', 'S', 'D', 'A', 'CLIENTES')",
                 "UPDATE EMPRESA SET PLANO_RECEBER = 30 WHERE EMPRESA = 1",
                 "INSERT INTO FORMAPGTO (FORMAPGTO, EMPRESA, TIPO, DESCRICAO, PARCELAS, INTERVALOS) "
                 "VALUES (2, 1, 'N', '30-60-90', 3, '30-60-90')",
                 "INSERT INTO NF (EMPRESA, MODELO, SERIE, NUMERO) VALUES (1, 55, '1', 500)",
                 "INSERT INTO ALIQUOTA (ALIQUOTA, DESCRICAO, ICMS, ST, BASE_CALCULO, SUBSTITUICAO, ISENTO) "
                 "VALUES (1, '18%', 18, 0, 'S', 'N', 'N')",
                 "INSERT INTO CONJUNTO_TRIBUTACAO (EMPRESA, TRANSACAO, GRUPO, CONJUNTO, UF_ORIGEM, UF_DESTINO, CFOP, "
                 "ALIQUOTA, CST_ICMS, DESCRICAO, BC_ICMS, CST_PIS, ALIQUOTA_PIS, CST_COFINS, ALIQUOTA_COFINS, CST_IPI) "
                 "VALUES (1, 1, 1, 1, 'PR', 'PR', 5933, 1, 0, 'SERVICO', 100, 1, 1.65, 1, 0, 99)",
                 "UPDATE PRODUTO SET PESO_BRUTO = 2, PESO_LIQUIDO = 1.5",
             })
            exec(QString::fromLatin1(sql));
        produto(3, "PECA SEM TRIBUTACAO", "S");
        exec(QStringLiteral("UPDATE PRODUTO SET GRUPO_TRIBUTACAO = 9 WHERE PRODUTO = 3"));
        // 2 x 10.00 and 5 x 4.00 less 1.00 of the parts, 1 x 80.00 of the service
        ordem(1, kOrdem, "N", 10, "115", "0", "0");
        exec(QStringLiteral("UPDATE OS SET FORMAPGTO = 2, TOTAL_PRODUTO = 35, TOTAL_SERVICO = 80 WHERE NUMERO = %1")
                 .arg(kOrdem));
        linha("OS_PRODUTO", 1, kOrdem, 1, 1, "2", "10");
        linha("OS_PRODUTO", 1, kOrdem, 2, 2, "5", "4", "1");
        linha("OS_SERVICO", 1, kOrdem, 1, 2, "1", "80");
        UsuarioAtual = QStringLiteral("ANA CAIXA");
        NomeTerminal = QStringLiteral("CAIXA01");
    }

    static AutorizacaoPedido quem()
    {
        AutorizacaoPedido a;
        a.usuario = QStringLiteral("ANA CAIXA");
        a.terminal = QStringLiteral("CAIXA01");
        return a;
    }
    int n(const QString &sql) { return scalar(sql).toInt(); }
    Decimal estoque(int produto)
    {
        return dbvalue::toDecimal(scalar(QStringLiteral("SELECT ESTOQUE FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = %1")
                                             .arg(produto)));
    }
    Decimal dinheiro(const QString &sql) { return dbvalue::toDecimal(scalar(sql)); }
    // a second workstation on the same database
    void abrirOutra(Connection &outra, int lockTimeout = 5)
    {
        outra.params() = db.params();
        outra.params().lockTimeout = lockTimeout;
        outra.Open();
    }
};
