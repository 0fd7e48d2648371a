// The book rows of inbound invoices on a real database: written from the
// stored items with the header's totals (the typed extras kept), rebuilt
// to the same rows, joined to a caller's transaction, checked against the
// items, and the rows of another company left alone; the header of an
// own-issued return.
#include "purchases/inbound/inbound_book_rows.h"
#include "purchases/inbound/inbound_returns.h"

#include "inbound_seed.h"

#include "core/data/dberror.h"
#include "core/kernel/working_context.h"
#include "testdb.h"

#include <gtest/gtest.h>

using namespace entrada_semente;

namespace
{

Decimal d(const char *t) { return Decimal::fromString(QString::fromLatin1(t)); }

class InboundBookRows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cadastros(c());
        compra_semente::produto(c(), 1, 2);
        compra_semente::produto(c(), 2, 2);
        nota(c(), 1, 10);
        // 33.30 at 7 %; two lines of 1102/0/18 %; one line without base
        item(c(), 1, 10, 1, 1, QStringLiteral("33.30"), QStringLiteral("0"), QStringLiteral("1"), 1102, 0,
             QStringLiteral("7"));
        item(c(), 1, 10, 2, 1, QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("2"));
        item(c(), 1, 10, 3, 2, QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("3"));
        item(c(), 1, 10, 4, 2, QStringLiteral("40"), QStringLiteral("0"), QStringLiteral("1"), 1403, 60,
             QStringLiteral("0"), QStringLiteral("0"));
        exec(c(), QStringLiteral("UPDATE NF_ENTRADA SET FRETE = 5, SEGURO = 1, OUTRAS_DESPESAS = 2, IPI = 3, "
                                 "ICMS_SUBSTITUICAO = 4 WHERE NUMERO = 10"));
    }
    Connection &c() { return db.conn(); }
    int contar(const char *tabela, int numero)
    {
        return int(dbvalue::toInt(scalar(
            c(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NUMERO = %2").arg(QString::fromLatin1(tabela)).arg(numero))));
    }
    Decimal valor(const QString &sql) { return dbvalue::toDecimal(scalar(c(), sql)); }
    Decimal cab(const char *coluna, int numero = 10)
    {
        return valor(QStringLiteral("SELECT %1 FROM NF_ENTRADA WHERE NUMERO = %2").arg(QString::fromLatin1(coluna)).arg(numero));
    }
    // every book row of the invoice as text, in key order
    QStringList linhas(int numero = 10)
    {
        QStringList r;
        for (const char *sql :
             {"SELECT SEQUENCIA, CST_ICMS, CFOP, VALOR_CONTABIL, BASE_CALCULO, ALIQUOTA, VALOR_ICMS, ISENTAS, OUTRAS "
              "FROM NF_ENTRADA_ESCRITURA WHERE NUMERO = %1 ORDER BY SEQUENCIA",
              "SELECT IMPOSTO, CST, CFOP, VLR_ITEM, VLR_BC, ALIQUOTA, VLRTOTAL FROM NF_ENTRADA_FEDERAL WHERE NUMERO = %1 "
              "ORDER BY IMPOSTO, CST, CFOP, ALIQUOTA",
              "SELECT SEQUENCIA, GT, IMPOSTO, VLR_CONTABIL, BASE_CALCULO, ALIQUOTA, VLR_IMPOSTO FROM "
              "NF_ENTRADA_ACUMULADOR WHERE NUMERO = %1 ORDER BY SEQUENCIA"}) {
            Query q(&c());
            q.setSQL(QString::fromLatin1(sql).arg(numero));
            q.Open();
            for (const auto &row : q.rows()) {
                QStringList campos;
                for (const QVariant &v : row)
                    campos << (v.canConvert<Decimal>() ? v.value<Decimal>().toString() : v.toString());
                r << campos.join(QLatin1Char('|'));
            }
        }
        return r;
    }

    TestDatabase db;
};

TEST_F(InboundBookRows, RowsAndHeaderFromTheStoredItems)
{
    nota(c(), 2, 20); // another company's invoice
    item(c(), 2, 20, 1, 1, QStringLiteral("7"), QStringLiteral("0"), QStringLiteral("1"));
    GerarEscrituracaoEntrada(c(), 1, 10);

    // 1102/0/7 %, 1102/0/18 % (two lines), 1403/60 without base
    ASSERT_EQ(contar("NF_ENTRADA_ESCRITURA", 10), 3);
    EXPECT_EQ(valor(QStringLiteral("SELECT VALOR_ICMS FROM NF_ENTRADA_ESCRITURA WHERE NUMERO = 10 AND ALIQUOTA = 7")),
              d("2.331"));
    EXPECT_EQ(valor(QStringLiteral("SELECT VALOR_CONTABIL FROM NF_ENTRADA_ESCRITURA WHERE NUMERO = 10 AND "
                                   "ALIQUOTA = 18")),
              d("37.66")); // (10 - 1) x 2 + 5 x 3 and their shares of the header's 15: 2.54 + 2.12
    // the last line takes the rest of the 15 (5.64), outside the base whole
    EXPECT_EQ(valor(QStringLiteral("SELECT OUTRAS FROM NF_ENTRADA_ESCRITURA WHERE NUMERO = 10 AND CFOP = 1403")),
              d("45.64"));
    // the rows add up to the document's total
    EXPECT_EQ(valor(QStringLiteral("SELECT SUM(VALOR_CONTABIL) FROM NF_ENTRADA_ESCRITURA WHERE NUMERO = 10")),
              cab("TOTAL"));
    // PIS and COFINS rows per CFOP, on the gross value of the lines
    EXPECT_EQ(contar("NF_ENTRADA_FEDERAL", 10), 4);
    EXPECT_EQ(valor(QStringLiteral("SELECT VLR_ITEM FROM NF_ENTRADA_FEDERAL WHERE NUMERO = 10 AND IMPOSTO = 4 AND "
                                   "CFOP = 1102")),
              d("68.3"));
    // the accumulator of the PR tax set: 106.30 x 18 % x 50 %
    ASSERT_EQ(contar("NF_ENTRADA_ACUMULADOR", 10), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT VLR_IMPOSTO FROM NF_ENTRADA_ACUMULADOR WHERE NUMERO = 10")), d("9.567"));

    EXPECT_EQ(cab("TOTAL_PRODUTOS"), d("106.3"));
    EXPECT_EQ(cab("TOTAL"), d("121.3")); // with freight 5, insurance 1, other 2, IPI 3, ST 4
    EXPECT_EQ(cab("BASE_CALCULO_ICMS"), d("66.3"));
    EXPECT_EQ(cab("ICMS"), d("8.27")); // 2.33 + 5.94
    EXPECT_EQ(cab("PIS"), d("1.75"));   // 106.30 x 1.65 % = 1.75395
    EXPECT_EQ(cab("COFINS"), d("8.08")); // 106.30 x 7.6 % = 8.0788
    EXPECT_TRUE(ValidarSPED(c(), 1, 10));

    // the other company's invoice is untouched
    EXPECT_EQ(contar("NF_ENTRADA_ESCRITURA", 20), 0);
    EXPECT_EQ(cab("TOTAL", 20), d("999"));
}

TEST_F(InboundBookRows, RebuildingTwiceGivesTheSameRows)
{
    GerarEscrituracaoEntrada(c(), 1, 10);
    const QStringList primeira = linhas();
    ASSERT_EQ(primeira.size(), 8);
    GerarEscrituracaoEntrada(c(), 1, 10);
    EXPECT_EQ(linhas(), primeira);

    // a changed item is seen by the next rebuild, and by the check before it
    exec(c(), QStringLiteral("UPDATE NF_ENTRADA_ITEM SET TOTAL = 50, VALOR = 50 WHERE NUMERO = 10 AND ITEM = 4"));
    EXPECT_FALSE(ValidarSPED(c(), 1, 10));
    GerarEscrituracaoEntrada(c(), 1, 10);
    EXPECT_TRUE(ValidarSPED(c(), 1, 10));
    EXPECT_EQ(cab("TOTAL_PRODUTOS"), d("116.3"));

    // removal leaves the header and the items
    ExcluirEscrituracaoEntrada(c(), 1, 10);
    EXPECT_TRUE(linhas().isEmpty());
    EXPECT_EQ(contar("NF_ENTRADA_ITEM", 10), 4);
}

TEST_F(InboundBookRows, WithoutItemsTheHeaderKeepsOnlyItsExtras)
{
    nota(c(), 1, 11);
    exec(c(), QStringLiteral("UPDATE NF_ENTRADA SET FRETE = 7, ICMS = 5, PIS = 1 WHERE NUMERO = 11"));
    GerarEscrituracaoEntrada(c(), 1, 11);
    EXPECT_TRUE(linhas(11).isEmpty());
    EXPECT_EQ(cab("TOTAL_PRODUTOS", 11), d("0"));
    EXPECT_EQ(cab("TOTAL", 11), d("7"));
    EXPECT_EQ(cab("ICMS", 11), d("0"));
    EXPECT_EQ(cab("PIS", 11), d("0"));
    // another company's number writes nothing
    GerarEscrituracaoEntrada(c(), 2, 10);
    EXPECT_TRUE(linhas().isEmpty());
}

TEST_F(InboundBookRows, InsideTheCallersTransactionTheRowsGoWithIt)
{
    GerarEscrituracaoEntrada(c(), 1, 10);
    const QStringList antes = linhas();
    {
        TransactionScope ts(c());
        exec(c(), QStringLiteral("UPDATE NF_ENTRADA_ITEM SET VALOR = 100, TOTAL = 100 WHERE NUMERO = 10 AND ITEM = 1"));
        GerarEscrituracaoEntrada(c(), 1, 10);
        EXPECT_NE(linhas(), antes);
        // no commit: the caller fails after the rebuild
    }
    EXPECT_EQ(linhas(), antes);
    EXPECT_EQ(cab("TOTAL_PRODUTOS"), d("106.3"));
}

TEST_F(InboundBookRows, OwnIssuedReturnHeader)
{
    UsuarioAtual = QStringLiteral("JOAO SILVA");
    NomeTerminal = QStringLiteral("CAIXA01");
    exec(c(), QStringLiteral("SET GENERATOR GEN_NUMERO_ENTRADA TO 40"));
    DevolucaoEntrada dv;
    dv.fornecedor = 20;
    dv.nf = 123;
    dv.transacao = 1;
    dv.formaPgto = 3;
    dv.especie = QStringLiteral("1");
    dv.transportador = 1;
    dv.nfeRef = QStringLiteral("41261222333444000190550010000000071000000070");
    dv.totalProdutos = d("80");
    dv.baseICMS = d("80");
    dv.icms = d("14.4");
    dv.total = d("80");
    const int numero = IncluirNFEntradaDevolucao(c(), 1, dv);
    EXPECT_EQ(numero, 41);
    EXPECT_EQ(NumeroNFEntrada, 41);

    Query q(&c());
    q.setSQL(QStringLiteral("SELECT EMPRESA, NF, CHAVE, PROPRIA, MODELO, SERIE, SITUACAO, FINALIDADE_EMISSAO, NFEREF, "
                            "FRETE_TIPO, TOTAL, ICMS, MENSAGEMADICIONAL, LACTO_USUARIO, EMISSAO, ENTRADA "
                            "FROM NF_ENTRADA WHERE NUMERO = 41"));
    q.Open();
    ASSERT_EQ(q.RecordCount(), 1);
    const auto t = [&](const char *n) { return dbvalue::toString(q.value(QString::fromLatin1(n), 0)).trimmed(); };
    EXPECT_EQ(t("EMPRESA"), QStringLiteral("1"));
    const QString chave = t("CHAVE");
    ASSERT_EQ(chave.size(), 44);
    EXPECT_TRUE(chave.startsWith(QStringLiteral("41"))); // PR
    EXPECT_EQ(chave.mid(6, 14), QStringLiteral("11222333000181"));
    EXPECT_EQ(chave.mid(20, 2), QStringLiteral("55"));
    EXPECT_EQ(chave.mid(22, 3), QStringLiteral("001"));
    EXPECT_EQ(chave.mid(25, 9), QStringLiteral("000000123"));
    EXPECT_EQ(t("PROPRIA"), QStringLiteral("S"));
    EXPECT_EQ(t("MODELO"), QStringLiteral("36"));
    EXPECT_EQ(t("SERIE"), QStringLiteral("1"));
    EXPECT_TRUE(dbvalue::isNull(q.value(QStringLiteral("SITUACAO"), 0)));
    EXPECT_EQ(t("FINALIDADE_EMISSAO"), QStringLiteral("4= Devolução/Retorno"));
    EXPECT_EQ(t("NFEREF"), dv.nfeRef);
    EXPECT_EQ(t("FRETE_TIPO"), QStringLiteral("9"));
    EXPECT_EQ(dbvalue::toDecimal(q.value(QStringLiteral("ICMS"), 0)), d("14.4"));
    EXPECT_EQ(t("MENSAGEMADICIONAL"), QStringLiteral("Devolucao referente NFe - ") + dv.nfeRef +
                                          QStringLiteral("\rEmissao Propria"));
    EXPECT_EQ(t("LACTO_USUARIO"), QStringLiteral("JOAO SILVA"));
    EXPECT_EQ(q.value(QStringLiteral("EMISSAO"), 0).toDate(), QDate::currentDate());
    EXPECT_EQ(q.value(QStringLiteral("ENTRADA"), 0).toDate(), QDate::currentDate());

    // inside a caller's transaction that fails, the header goes with it
    {
        TransactionScope ts(c());
        IncluirNFEntradaDevolucao(c(), 1, dv);
    }
    EXPECT_EQ(contar("NF_ENTRADA", 42), 0);
}

} // namespace
