// The rows the order prints read from the database: every item whatever
// its brand, unit or product row, the header with missing registers, the
// instalments and the statement of the working company only, and the
// order's valid invoice.
#include "sales/prints/barcode_order.h"
#include "sales/prints/order_print_rows.h"
#include "sales/prints/standard_order.h"

#include "invoicing/order_invoicing.h"

#include "../orders_logic/order_seed.h"
#include "register_db.h"

#include <QDate>

#include <gtest/gtest.h>

namespace
{

class OrderPrintRows : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        semente::cadastros(dm.CONEXAO);
        exec(QStringLiteral("INSERT INTO MARCA (MARCA, DESCRICAO) VALUES (1, 'ACME')"));
        exec(QStringLiteral("INSERT INTO MEDIDA (MEDIDA, DESCRICAO) VALUES (1, 'UNIDADE')"));
        semente::produto(dm.CONEXAO, 101);
        semente::produto(dm.CONEXAO, 102);
        // a product whose brand and unit rows are missing
        exec(QStringLiteral("UPDATE PRODUTO SET MARCA = 77, MEDIDA = 88 WHERE PRODUTO = 102"));
        semente::pedido(dm.CONEXAO, 500);
        semente::item(dm.CONEXAO, 500, 1, 101, QStringLiteral("10"), QStringLiteral("2"));
        semente::item(dm.CONEXAO, 500, 2, 102, QStringLiteral("5"), QStringLiteral("3"));
        semente::item(dm.CONEXAO, 500, 3, 999, QStringLiteral("1"), QStringLiteral("1")); // no product row
    }
    void receber(int receber, int empresa, int cliente, int pedido)
    {
        exec(QStringLiteral("INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, ESPECIE, PEDIDO) "
                            "VALUES (%1, %2, %3, 'X', '2026-12-01', 100, 1, 1, %4)")
                 .arg(receber)
                 .arg(empresa)
                 .arg(cliente)
                 .arg(pedido));
    }
    void parcela(int fatura, int receber, const char *valor, const char *recebido, int diasAtraso)
    {
        exec(QStringLiteral("INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, VALOR_RECEBIDO, DIAS, "
                            "BANCO) VALUES (%1, %2, 1, %3, DATEADD(%4 DAY TO CURRENT_DATE), %5, 30, 237)")
                 .arg(fatura)
                 .arg(receber)
                 .arg(QString::fromLatin1(valor))
                 .arg(-diasAtraso)
                 .arg(QString::fromLatin1(recebido)));
    }
};

} // namespace

TEST_F(OrderPrintRows, EveryItemIsReadWithEmptyTextsForMissingRows)
{
    const DadosPedidoImpressao d = LerPedidoImpressao(dm.CONEXAO, 1, 500);
    ASSERT_TRUE(d.existe);
    ASSERT_EQ(d.itens.size(), 3u);
    EXPECT_EQ(d.itens[0].marca, QStringLiteral("ACME"));
    EXPECT_EQ(d.itens[0].medida, QStringLiteral("UNIDADE"));
    EXPECT_EQ(d.itens[1].marca, QString());
    EXPECT_EQ(d.itens[1].medida, QString());
    EXPECT_EQ(d.itens[2].descricao, QString());
    Decimal soma;
    for (const ItemImpressao &it : d.itens)
        soma += it.total();
    EXPECT_EQ(soma, Decimal(36));
    // the printed total of the rows is the order's
    TextReport rel;
    ConfigurarComponentePedido(rel, ComponentePedido::PEDIDO);
    EstadoImpressaoPedido estado;
    EmitirPedido(rel, estado, d);
    const ReportPage &pg = rel.Documento().pages[0];
    EXPECT_TRUE(pg.text(17).startsWith(QStringLiteral("|002 |000102   3,000|     |PRODUTO 102")));
    EXPECT_TRUE(pg.text(20).startsWith(QStringLiteral("3 ITEM(S)")));
    EXPECT_TRUE(pg.text(20).endsWith(QStringLiteral("36,00")));
    // another company's order of the same number is not this one
    EXPECT_FALSE(LerPedidoImpressao(dm.CONEXAO, 2, 500).existe);
}

TEST_F(OrderPrintRows, TheBarcodeHeaderPrintsBlanksForMissingRegisters)
{
    exec(QStringLiteral("UPDATE PEDIDO SET ESPECIE = 55, FORMAPGTO = 66, VENDEDOR = 77 WHERE PEDIDO = 500"));
    exec(QStringLiteral("UPDATE CLIENTE SET CIDADE = 999 WHERE CLIENTE = 10"));
    const DadosPedidoImpressao d = LerPedidoImpressao(dm.CONEXAO, 1, 500);
    ASSERT_TRUE(d.existe);
    TextReport rel;
    ConfigurarComponentePedido(rel, ComponentePedido::PEDIDO);
    EstadoImpressaoPedido estado;
    EmitirPedidoEAN13(rel, estado, d);
    const ReportPage &pg = rel.Documento().pages[0];
    EXPECT_TRUE(pg.text(5).startsWith(QStringLiteral("MERCADO BOM")));
    EXPECT_EQ(pg.text(9).mid(49), QStringLiteral("Cidade: -"));
    EXPECT_EQ(pg.text(10), QStringLiteral("Vendedor:                                        Fone..:"));
    EXPECT_TRUE(pg.text(16).startsWith(QStringLiteral(" 03 000999")));
}

TEST_F(OrderPrintRows, InstalmentsAreTheCompanysOwnForTheOrder)
{
    receber(1, 1, 10, 500);
    parcela(11, 1, "100", "40", -30);
    receber(2, 2, 10, 500); // company 2's receivable of its own order 500
    parcela(21, 2, "999", "0", -30);
    const DadosPedidoImpressao d = LerPedidoImpressao(dm.CONEXAO, 1, 500);
    ASSERT_EQ(d.parcelas.size(), 1u);
    EXPECT_EQ(d.parcelas[0].fatura, 11);
    EXPECT_EQ(d.parcelas[0].valor, Decimal(60));
    EXPECT_EQ(d.parcelas[0].nomeBanco, QString()); // bank 237 is not registered
}

TEST_F(OrderPrintRows, TheStatementReadsTheWorkingCompanysOpenInstalments)
{
    receber(1, 1, 10, 0);
    parcela(11, 1, "100", "0", 10);
    parcela(12, 1, "100", "99.99", 5); // 0,01 open: left out
    parcela(13, 1, "100", "99.98", 0);
    receber(2, 2, 10, 0); // another company's
    parcela(21, 2, "500", "0", 10);
    exec(QStringLiteral("INSERT INTO BANCO (BANCO, NOME) VALUES (1, 'BANCO DO BRASIL')"));
    for (const char *ch : {"(1, 1, 'N')", "(2, 2, 'N')", "(3, 1, 'S')"})
        exec(QStringLiteral("INSERT INTO CHEQUE (CODIGO, EMPRESA, BAIXADO, CHEQUE, BANCO, AGENCIA, CONTA, CLIENTE, TITULAR, "
                            "EMISSAO, VALOR, VENCIMENTO, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) VALUES ") +
             QString::fromLatin1(ch).replace(QLatin1String(")"),
                                             QLatin1String(", '000123', 1, '1', '2', 10, 'MERCADO', '2026-12-01', 250, "
                                                           "'2026-12-20', 'X', 'X', '2026-12-01', '10:00:00')")));
    const DadosExtrato d = LerExtratoCliente(dm.CONEXAO, 1, 10);
    EXPECT_EQ(d.razao, QStringLiteral("MERCADO BOM LTDA"));
    ASSERT_EQ(d.faturas.size(), 2u);
    EXPECT_EQ(d.faturas[0].fatura, 11);
    EXPECT_EQ(d.faturas[1].fatura, 13);
    EXPECT_EQ(d.faturas[1].aberto, Decimal::fromString(QStringLiteral("0.02")));
    EXPECT_EQ(d.faturas[0].parcela, QStringLiteral("1/3"));
    ASSERT_EQ(d.cheques.size(), 1u);
    EXPECT_EQ(d.cheques[0].codigo, 1);
    EXPECT_EQ(d.cheques[0].nomeBanco, QStringLiteral("BANCO DO BRASIL"));
}

TEST_F(OrderPrintRows, TheOrderShowsItsValidInvoiceAndKey)
{
    for (const char *nota : {"(1, 12, 'S', '41000000000000000000000000000000000000000001')",
                             "(2, 13, 'N', '41261211222333000181550010000000131000000135')"})
        exec(QStringLiteral("INSERT INTO NF_SAIDA (NUMERO, NF, CANCELADA, CHAVE, EMPRESA, TRANSACAO, SITUACAO_DOCUMENTO, "
                            "MODELO, EMISSAO, ROMANEIO, CLIENTE, FORMAPGTO, TRANSPORTADOR, FRETE_TIPO, LACTO_USUARIO, "
                            "LACTO_TERMINAL, LACTO_DATA, LACTO_HORA, PEDIDO) VALUES ") +
             QString::fromLatin1(nota).replace(QLatin1String("')"),
                                               QLatin1String("', 1, 1, 0, 55, '2026-12-01', 0, 10, 1, 1, '9', 'X', 'X', "
                                                             "'2026-12-01', '10:00:00', 500)")));
    const DadosPedidoImpressao d = LerPedidoImpressao(dm.CONEXAO, 1, 500, OrdemItens::PorItem, &PesquisaNF);
    EXPECT_EQ(d.notaFiscal, 13);
    TextReport rel;
    ConfigurarComponentePedido(rel, ComponentePedido::PEDIDO);
    EstadoImpressaoPedido estado;
    EmitirPedido(rel, estado, d);
    const ReportPage &pg = rel.Documento().pages[0];
    EXPECT_EQ(pg.text(20).mid(41, 6), QStringLiteral("NFe:13"));
    EXPECT_EQ(pg.text(21).mid(41), QStringLiteral("4126 1211 2223 3300 0181 5500 1000 0000 1310 0000 0135"));
    // no invoice look-up lent: no invoice lines
    const DadosPedidoImpressao sem = LerPedidoImpressao(dm.CONEXAO, 1, 500);
    EXPECT_EQ(sem.notaFiscal, 0);
}
