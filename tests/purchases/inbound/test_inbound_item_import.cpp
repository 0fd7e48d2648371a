// What changes an inbound invoice's items wholesale, on a real database: the
// bulk CFOP / situation / rate / base setting and the tax group of its
// products, and the import of an outbound invoice as the own-issued return
// (its lines with the inbound tax sets, the book rows rebuilt, the outbound
// totals kept). Another company's rows stay as they are.
#include "purchases/inbound/inbound_item_settings.h"
#include "purchases/inbound/inbound_outbound_import.h"

#include "inbound_seed.h"

#include "testdb.h"

#include <gtest/gtest.h>

using namespace entrada_semente;

namespace
{

Decimal d(const char *t) { return Decimal::fromString(QString::fromLatin1(t)); }

class InboundItems : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cadastros(c());
        for (int p = 1; p <= 3; ++p)
            compra_semente::produto(c(), p, 2);
        // product 2 in a group without a tax set
        exec(c(), QStringLiteral("INSERT INTO GRUPO_TRIBUTACAO (GRUPO, DESCRICAO) VALUES (7, 'SEM CONJUNTO')"));
        exec(c(), QStringLiteral("UPDATE PRODUTO SET GRUPO_TRIBUTACAO = 7 WHERE PRODUTO = 2"));
        exec(c(), QStringLiteral("INSERT INTO TIPO_PRODUTO (EMPRESA, TIPO, DESCRICAO) VALUES (1, 4, 'INSUMO')"));
        nota(c(), 1, 10);
        item(c(), 1, 10, 1, 1, QStringLiteral("12.50"), QStringLiteral("0"), QStringLiteral("4"));
        item(c(), 1, 10, 2, 1, QStringLiteral("3"), QStringLiteral("0"), QStringLiteral("1"));
        item(c(), 1, 10, 3, 1, QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1"));
        nota(c(), 2, 20);
        item(c(), 2, 20, 1, 1, QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("1"));
    }
    Connection &c() { return db.conn(); }
    QString texto(const QString &sql) { return scalar(c(), sql).toString(); }

    // an outbound invoice of company 1 numbered `numero` with three lines
    // of products 1, 2 and 3 (10.00 less 1.00, 2 of each)
    void saida(int numero)
    {
        exec(c(), QStringLiteral("INSERT INTO NF_SAIDA (EMPRESA, NUMERO, TRANSACAO, NF, SITUACAO_DOCUMENTO, MODELO, "
                                 "EMISSAO, ROMANEIO, CLIENTE, FORMAPGTO, TRANSPORTADOR, FRETE_TIPO, LACTO_USUARIO, "
                                 "LACTO_TERMINAL, LACTO_DATA, LACTO_HORA, CHAVE, TOTAL_PRODUTO, BASE_CALCULO_ICMS, ICMS, "
                                 "VALOR_CONTABIL) VALUES (1, %1, 2, 4321, 0, 36, '2026-12-05', 0, 1, 1, 1, '9', 'X', "
                                 "'X', '2026-12-05', '10:00:00', '41261211222333000181550010000043211000000010', 54, "
                                 "54, 9.72, 60)")
                              .arg(numero));
        for (int i = 1; i <= 3; ++i)
            exec(c(), QStringLiteral("INSERT INTO NF_SAIDA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, QTD, VALOR, DESCONTO, "
                                     "TOTAL, ALIQUOTA, CFOP, CST_ICMS, CST_PIS, CST_COFINS, CST_IPI, ALIQUOTA_ICMS, "
                                     "BASE_CALCULO_ICMS) VALUES (1, %1, %2, %2, 2, 10, 1, 18, 1, 5202, 0, 50, 50, 49, "
                                     "18, 18)")
                                  .arg(numero)
                                  .arg(i));
    }

    TestDatabase db;
};

TEST_F(InboundItems, TaxSettingOfEveryItemOfOneInvoice)
{
    struct Caso {
        const char *base, *bases;
    };
    for (const Caso &k : {Caso{"SIM", "50.00 3.00 1.00"}, Caso{"NÃO", "0.00 0.00 0.00"}}) {
        SCOPED_TRACE(k.base);
        EXPECT_EQ(AtualizarTributacaoItens(c(), 1, {10, 1556, 90, 2, QString::fromUtf8(k.base)}), 3);
        EXPECT_EQ(texto(QStringLiteral("SELECT LIST(BASE_CALCULO_ICMS, ' ') FROM (SELECT BASE_CALCULO_ICMS FROM "
                                       "NF_ENTRADA_ITEM WHERE NUMERO = 10 ORDER BY ITEM)")),
                  QString::fromLatin1(k.bases));
        EXPECT_EQ(texto(QStringLiteral("SELECT DISTINCT CFOP || '/' || CST_ICMS || '/' || ALIQUOTA || '/' || "
                                       "CAST(ALIQUOTA_ICMS AS INTEGER) FROM NF_ENTRADA_ITEM WHERE NUMERO = 10")),
                  QStringLiteral("1556/90/2/12"));
    }
    // an invoice of another company under that number, and a number without items
    EXPECT_EQ(AtualizarTributacaoItens(c(), 1, {20, 1556, 90, 2, QStringLiteral("SIM")}), 0);
    EXPECT_EQ(AtualizarTributacaoItens(c(), 1, {99, 1556, 90, 2, QStringLiteral("SIM")}), 0);
    EXPECT_EQ(texto(QStringLiteral("SELECT CFOP FROM NF_ENTRADA_ITEM WHERE NUMERO = 20")), QStringLiteral("1102"));
}

TEST_F(InboundItems, TaxGroupOfTheListedProducts)
{
    // product 1 stands on three lines: three updates of the same values
    EXPECT_EQ(AtualizarGrupoProdutos(c(), 1, 10, 7, 4), 3);
    EXPECT_EQ(texto(QStringLiteral("SELECT GRUPO_TRIBUTACAO || '/' || TIPO_PRODUTO FROM PRODUTO WHERE EMPRESA = 1 AND "
                                   "PRODUTO = 1")),
              QStringLiteral("7/4"));
    EXPECT_EQ(texto(QStringLiteral("SELECT GRUPO_TRIBUTACAO FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = 3")),
              QStringLiteral("1"));
    EXPECT_EQ(AtualizarGrupoProdutos(c(), 1, 99, 7, 4), 0);
}

TEST_F(InboundItems, OutboundInvoiceImportedAsTheReturn)
{
    saida(300);
    const ImportacaoSaida r = ImportarSaidaNaEntrada(c(), 1, 300, 10, QStringLiteral("JOAO"));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.itens, 2);
    ASSERT_EQ(r.mensagens.size(), 1); // product 2 has no tax set
    EXPECT_TRUE(r.mensagens.front().contains(QStringLiteral("CODIGO : 2 - PRODUTO 2")));
    EXPECT_EQ(r.grupoFaltante, 7);
    // items 1 and 3 with the inbound tax set, 10.00 - 1.00 at 2: 9.00 each, 18.00
    EXPECT_EQ(texto(QStringLiteral("SELECT LIST(ITEM || '/' || CFOP || '/' || CAST(VALOR * 100 AS INTEGER) || '/' || "
                                   "CAST(DESCONTO AS INTEGER) || '/' || CAST(TOTAL AS INTEGER), ' ') FROM (SELECT * FROM "
                                   "NF_ENTRADA_ITEM WHERE NUMERO = 10 ORDER BY ITEM)")),
              QStringLiteral("1/1102/900/0/18 3/1102/900/0/18"));
    EXPECT_EQ(texto(QStringLiteral("SELECT PROPRIA || '|' || NFEREF || '|' || TRIM(FINALIDADE_EMISSAO) || '|' || "
                                   "TOTAL_PRODUTOS || '|' || ICMS || '|' || VALOR_CONTABIL || '|' || TOTAL || '|' || "
                                   "MENSAGEMADICIONAL FROM NF_ENTRADA WHERE NUMERO = 10")),
              QStringLiteral("S|41261211222333000181550010000043211000000010|4= Devolução/Retorno|54.00|9.72|60.00|"
                             "60.00|REFERENTE A NOTA FISCAL 4321"));
    EXPECT_GT(scalar(c(), QStringLiteral("SELECT COUNT(*) FROM NF_ENTRADA_ESCRITURA WHERE NUMERO = 10")).toInt(), 0);

    // an invoice that references a key already keeps it
    exec(c(), QStringLiteral("UPDATE NF_ENTRADA SET NFEREF = 'OUTRA', PROPRIA = 'N' WHERE NUMERO = 10"));
    ASSERT_TRUE(ImportarSaidaNaEntrada(c(), 1, 300, 10, QStringLiteral("JOAO")).ok);
    EXPECT_EQ(texto(QStringLiteral("SELECT PROPRIA || NFEREF FROM NF_ENTRADA WHERE NUMERO = 10")), QStringLiteral("NOUTRA"));

    // no such outbound invoice: nothing changes
    const ImportacaoSaida nada = ImportarSaidaNaEntrada(c(), 1, 301, 10, QStringLiteral("JOAO"));
    EXPECT_FALSE(nada.ok);
    EXPECT_EQ(nada.mensagens, QStringList{QStringLiteral("Número do Saída não encontrado !")});
    EXPECT_EQ(scalar(c(), QStringLiteral("SELECT COUNT(*) FROM NF_ENTRADA_ITEM WHERE NUMERO = 10")).toInt(), 2);
}

} // namespace
