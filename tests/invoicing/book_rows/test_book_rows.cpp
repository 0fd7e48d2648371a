// The book rows of outbound invoices written, refused twice, rebuilt in one
// transaction, and the invoices of another company left alone.
#include "invoicing/invoice_book_rows.h"

#include "core/data/dberror.h"
#include "core/data/schema.h"
#include "register_db.h"
#include "tests/sales/orders_logic/order_seed.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace
{

Decimal d(const char *t) { return Decimal::fromString(QString::fromLatin1(t)); }

class BookRows : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        semente::cadastros(dm.CONEXAO);
        semente::produto(dm.CONEXAO, 1);
        for (const char *sql : {
                 "INSERT INTO ALIQUOTA (ALIQUOTA, DESCRICAO, ICMS, BASE_CALCULO, SUBSTITUICAO) "
                 "VALUES (1, 'ICMS 18', 18, 'N', 'N')",
                 "INSERT INTO CONJUNTO_TRIBUTACAO (EMPRESA, TRANSACAO, GRUPO, CONJUNTO, UF_ORIGEM, UF_DESTINO, CFOP, "
                 "ALIQUOTA, CST_ICMS, DESCRICAO, CST_PIS, CST_COFINS) VALUES (1, 2, 1, 1, 'PR', 'PR', 5102, 1, 0, "
                 "'VENDA', 1, 1)",
                 "INSERT INTO IMPOSTO_CADASTRO (EMPRESA, CODIGO, DESCRICAO) VALUES (1, 9, 'ICMS PROPRIO')",
                 "INSERT INTO CONJUNTO_ACUMULADOR (EMPRESA, TRANSACAO, GRUPO, CONJUNTO, IMPOSTO, ALIQUOTA, "
                 "BASE_CALCULO) VALUES (1, 2, 1, 1, 9, 18, 50)",
             })
            exec(QString::fromLatin1(sql));
    }

    void nota(int empresa, int numero, const QString &emissao = QStringLiteral("2026-12-05"))
    {
        exec(QStringLiteral(
                 "INSERT INTO NF_SAIDA (EMPRESA, NUMERO, TRANSACAO, NF, SITUACAO_DOCUMENTO, MODELO, EMISSAO, ROMANEIO, "
                 "CLIENTE, FORMAPGTO, TRANSPORTADOR, FRETE_TIPO, CANCELADA, LACTO_USUARIO, LACTO_TERMINAL, "
                 "LACTO_DATA, LACTO_HORA, TOTAL, TOTAL_PRODUTO, IPI, FRETE, DESCONTO) VALUES (%1, %2, 2, %2, 0, 36, "
                 "'%3', 0, 10, 1, 1, '9', 'N', 'X', 'X', '2026-12-01', '10:00:00', 999, 999, 10, 5, 3)")
                 .arg(empresa)
                 .arg(numero)
                 .arg(emissao));
        // 100 at 18 %, 40 x 2 at 18 % with base 80, CST 20 of 100 with base 60 at 12 %
        linha(empresa, numero, 1, QStringLiteral("100, 0, 1, 5102, 0, 18, 100, 1, 1.65, 100, 50, 10, 100, 10"));
        linha(empresa, numero, 2, QStringLiteral("50, 10, 2, 5102, 0, 18, 80, 1, 1.65, 80, 50, 0, 0, 0"));
        linha(empresa, numero, 3, QStringLiteral("100, 0, 1, 5102, 20, 12, 60, 1, 1.65, 10, 50, 0, 0, 0"));
    }

    void linha(int empresa, int numero, int item, const QString &valores)
    {
        exec(QStringLiteral("INSERT INTO NF_SAIDA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, ALIQUOTA, CST_COFINS, VALOR, "
                            "DESCONTO, QTD, CFOP, CST_ICMS, ALIQUOTA_ICMS, BASE_CALCULO_ICMS, CST_PIS, ALIQUOTA_PIS, "
                            "BASE_CALCULO_PIS, CST_IPI, ALIQUOTA_IPI, BASE_CALCULO_IPI, IPI) VALUES (%1, %2, %3, 1, "
                            "1, 1, %4)")
                 .arg(empresa)
                 .arg(numero)
                 .arg(item)
                 .arg(valores));
    }

    int contar(const char *tabela, int numero)
    {
        return int(dbvalue::toInt(
            scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NUMERO = %2").arg(QString::fromLatin1(tabela)).arg(numero))));
    }
    Decimal cab(const char *coluna, int numero)
    {
        return dbvalue::toDecimal(scalar(
            QStringLiteral("SELECT %1 FROM NF_SAIDA WHERE NUMERO = %2").arg(QString::fromLatin1(coluna)).arg(numero)));
    }
};

TEST_F(BookRows, LinhasECabecalhoQueGuardaIpiFreteEDesconto)
{
    nota(1, 1);
    nota(2, 2);
    GerarEscrituracaoSaida(dm.CONEXAO, 1, 1);
    EXPECT_EQ(contar("NF_SAIDA_ESCRITURA", 1), 2);
    EXPECT_EQ(contar("NF_SAIDA_FEDERAL", 1), 2); // PIS; COFINS without rate in one group
    EXPECT_EQ(contar("NF_SAIDA_ESCRITURA_ST", 1), 2);
    EXPECT_EQ(contar("NF_SAIDA_ESCRITURA_IPI", 1), 2);
    EXPECT_EQ(contar("NF_SAIDA_ACUMULADOR", 1), 1);
    // outside the reduced base: the rest of the line and its shares of the
    // freight (1,78) and of the discount (1,07), as the document bills it
    EXPECT_EQ(dbvalue::toDecimal(scalar(QStringLiteral("SELECT OUTRAS FROM NF_SAIDA_ESCRITURA WHERE NUMERO = 1 "
                                                       "AND CST_ICMS = 20"))),
              d("40.71"));
    // the book's accounting value is the document's total
    EXPECT_EQ(dbvalue::toDecimal(scalar(QStringLiteral("SELECT SUM(VALOR_CONTABIL) FROM NF_SAIDA_ESCRITURA WHERE "
                                                       "NUMERO = 1"))),
              d("292"));
    EXPECT_EQ(dbvalue::toDecimal(scalar(QStringLiteral("SELECT VLRTOTAL FROM NF_SAIDA_FEDERAL WHERE NUMERO = 1 "
                                                       "AND IMPOSTO = 4"))),
              d("3.13")); // 190 at 1.65 %, line by line in cents: 1.65 + 1.485 -> 1.48
    EXPECT_EQ(dbvalue::toDecimal(scalar(QStringLiteral("SELECT VLR_IMPOSTO FROM NF_SAIDA_ACUMULADOR WHERE NUMERO = 1"))),
              d("25.2")); // 280 x 18 % x 50 %
    EXPECT_EQ(cab("TOTAL_PRODUTO", 1), d("280"));
    EXPECT_EQ(cab("TOTAL", 1), d("292")); // 280 + IPI 10 + freight 5 - discount 3
    EXPECT_EQ(cab("BASE_CALCULO_ICMS", 1), d("240"));
    EXPECT_EQ(cab("ICMS", 1), d("39.6"));
    EXPECT_EQ(cab("PIS", 1), d("3.13"));
    // the other company's invoice is untouched
    EXPECT_EQ(contar("NF_SAIDA_ESCRITURA", 2), 0);
    EXPECT_EQ(cab("TOTAL", 2), d("999"));

    // a second run without removing the rows fails and the error reaches the caller
    EXPECT_THROW(GerarEscrituracaoSaida(dm.CONEXAO, 1, 1), DbError);
}

// An NF-e charging ST: its ST book row holds the ST the document charges
// (net of the own ICMS), the header and the receivable's total the same
// document total the ICMS book's accounting value adds up to.
TEST_F(BookRows, OLivroDaSubstituicaoGuardaOStDaNota)
{
    exec(QStringLiteral(
        "INSERT INTO NF_SAIDA (EMPRESA, NUMERO, TRANSACAO, NF, SITUACAO_DOCUMENTO, MODELO, EMISSAO, ROMANEIO, "
        "CLIENTE, FORMAPGTO, TRANSPORTADOR, FRETE_TIPO, CANCELADA, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, "
        "LACTO_HORA, TOTAL, TOTAL_PRODUTO) VALUES (1, 7, 2, 7, 0, 36, '2026-12-05', 0, 10, 1, 1, '9', 'N', 'X', 'X', "
        "'2026-12-01', '10:00:00', 0, 0)"));
    // 37,05 at 12 % with IPI of 10 %, CST 10, ST base 51,87 at 18 %
    exec(QStringLiteral("INSERT INTO NF_SAIDA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, ALIQUOTA, VALOR, DESCONTO, QTD, CFOP, "
                        "CST_ICMS, ALIQUOTA_ICMS, BASE_CALCULO_ICMS, CST_PIS, CST_COFINS, CST_IPI, ALIQUOTA_IPI, "
                        "BASE_CALCULO_IPI, IPI, BASE_CALCULO_ST, ALIQUOTA_INTERNA, ALIQUOTA_SUBSTITUICAO, SUBSTITUICAO) "
                        "VALUES (1, 7, 1, 1, 1, 37.05, 0, 1, 6102, 10, 12, 37.05, 1, 1, 50, 10, 37.05, 3.70, 51.87, 18, "
                        "40, 0)"));
    GerarEscrituracaoSaida(dm.CONEXAO, 1, 7);
    EXPECT_EQ(dbvalue::toDecimal(scalar(QStringLiteral("SELECT SUM(ICMS_SUBSTITUICAO) FROM NF_SAIDA_ESCRITURA_ST "
                                                       "WHERE NUMERO = 7"))),
              d("4.89"));
    EXPECT_EQ(dbvalue::toDecimal(scalar(QStringLiteral("SELECT SUM(BASE_CALCULO_SUBSTITUICAO) FROM "
                                                       "NF_SAIDA_ESCRITURA_ST WHERE NUMERO = 7"))),
              d("51.87"));
    EXPECT_EQ(cab("ICMS_SUBSTITUICAO", 7), d("4.89"));
    EXPECT_EQ(cab("TOTAL", 7), d("45.64")); // 37,05 + IPI 3,70 + ST 4,89
    for (const char *livro : {"NF_SAIDA_ESCRITURA", "NF_SAIDA_ESCRITURA_ST", "NF_SAIDA_ESCRITURA_IPI"})
        EXPECT_EQ(dbvalue::toDecimal(scalar(QStringLiteral("SELECT SUM(VALOR_CONTABIL) FROM %1 WHERE NUMERO = 7")
                                                .arg(QString::fromLatin1(livro)))),
                  d("45.64"))
            << livro;
}

TEST_F(BookRows, ReconstrucaoQueFalhaDeixaAsLinhasAnteriores)
{
    nota(1, 1);
    GerarEscrituracaoSaida(dm.CONEXAO, 1, 1);
    exec(QStringLiteral("UPDATE NF_SAIDA_ITEM SET VALOR = 200 WHERE NUMERO = 1 AND ITEM = 1"));
    exec(QStringLiteral("CREATE EXCEPTION E_FALHA_TESTE 'falha de teste'"));
    Query t(&dm.CONEXAO);
    t.setParamCheck(false);
    t.setSQL(QStringLiteral("CREATE TRIGGER T_FALHA_TESTE FOR NF_SAIDA_ESCRITURA_IPI BEFORE INSERT AS "
                            "BEGIN EXCEPTION E_FALHA_TESTE; END"));
    t.ExecSQL();
    EXPECT_THROW(ReconstruirEscrituracaoSaida(dm.CONEXAO, 1, 1), DbError);
    EXPECT_EQ(contar("NF_SAIDA_ESCRITURA", 1), 2);
    EXPECT_EQ(contar("NF_SAIDA_FEDERAL", 1), 2);
    EXPECT_EQ(contar("NF_SAIDA_ESCRITURA_IPI", 1), 2);
    EXPECT_EQ(cab("TOTAL_PRODUTO", 1), d("280"));

    exec(QStringLiteral("DROP TRIGGER T_FALHA_TESTE"));
    ReconstruirEscrituracaoSaida(dm.CONEXAO, 1, 1);
    EXPECT_EQ(cab("TOTAL_PRODUTO", 1), d("380"));
    EXPECT_EQ(contar("NF_SAIDA_ESCRITURA_IPI", 1), 2);
}

TEST_F(BookRows, PeriodoReconstruidoInteiroOuNada)
{
    nota(1, 1, QStringLiteral("2026-12-05"));
    nota(1, 2, QStringLiteral("2026-12-20"));
    nota(1, 3, QStringLiteral("2027-01-02"));
    nota(2, 4, QStringLiteral("2026-12-10"));
    // an invoice of the month without product lines, its rows written elsewhere
    nota(1, 5, QStringLiteral("2026-12-11"));
    exec(QStringLiteral("DELETE FROM NF_SAIDA_ITEM WHERE NUMERO = 5"));
    exec(QStringLiteral("INSERT INTO NF_SAIDA_FEDERAL (EMPRESA, NUMERO, IMPOSTO, CST, CFOP, ALIQUOTA, PIS) "
                        "VALUES (1, 5, 0, 0, 5929, 0, 1.5)"));
    // stopped after the first invoice: nothing stays
    const ResultadoReconstrucao parado = ReconstruirEscrituracaoPeriodo(
        dm.CONEXAO, 1, QDate(2026, 12, 1), QDate(2026, 12, 31), [](int, int) { return false; });
    EXPECT_TRUE(parado.interrompido);
    EXPECT_EQ(contar("NF_SAIDA_ESCRITURA", 1), 0);

    int vistas = 0;
    const ResultadoReconstrucao r = ReconstruirEscrituracaoPeriodo(
        dm.CONEXAO, 1, QDate(2026, 12, 1), QDate(2026, 12, 31), [&](int feitas, int total) {
            vistas = feitas;
            EXPECT_EQ(total, 2);
            return true;
        });
    EXPECT_EQ(r.notas, 2);
    EXPECT_EQ(r.linhas, 6);
    EXPECT_EQ(vistas, 2);
    EXPECT_EQ(contar("NF_SAIDA_ESCRITURA", 1), 2);
    EXPECT_EQ(contar("NF_SAIDA_ESCRITURA", 2), 2);
    EXPECT_EQ(contar("NF_SAIDA_ESCRITURA", 3), 0);
    EXPECT_EQ(contar("NF_SAIDA_ESCRITURA", 4), 0);
    EXPECT_EQ(contar("NF_SAIDA_FEDERAL", 5), 1);
    EXPECT_EQ(cab("TOTAL", 5), d("999"));
    // run again over rows that exist: they are replaced, not repeated
    EXPECT_EQ(ReconstruirEscrituracaoPeriodo(dm.CONEXAO, 1, QDate(2026, 12, 1), QDate(2026, 12, 31)).notas, 2);
    EXPECT_EQ(contar("NF_SAIDA_FEDERAL", 1), 2);
}

} // namespace

namespace
{

// an installation made by the earlier scripts, with invoices in it, takes
// the invoicing indexes and keeps its rows
TEST(InvoicingIndexesScript, AnOlderDatabaseWithInvoicesTakesTheIndexes)
{
    TestDatabase copia;
    Connection c;
    Connection::Params p = copia.params();
    p.database.replace(copia.path(), QFileInfo(copia.path()).dir().filePath(QStringLiteral("antigo.fdb")));
    Connection::CreateDatabase(p);
    c.params() = p;
    c.Open();
    QList<schema::Script> anteriores;
    for (const schema::Script &s : schema::scriptsEmbutidos())
        if (schema::ScriptAntes(s.nome, QLatin1String("51_")))
            anteriores << s;
    schema::atualizarEsquema(c, anteriores, {});
    for (int n : {1, 2}) {
        Query q(&c);
        q.setSQL(QStringLiteral(
            "INSERT INTO NF_SAIDA (EMPRESA, NUMERO, TRANSACAO, NF, SITUACAO_DOCUMENTO, MODELO, EMISSAO, ROMANEIO, "
            "CLIENTE, FORMAPGTO, TRANSPORTADOR, FRETE_TIPO, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA, "
            "PEDIDO) VALUES (1, :N, 1, 10, 0, 36, '2020-01-02', 0, 1, 1, 1, '9', 'X', 'X', '2020-01-02', "
            "'10:00:00', NULL)"));
        q.setParam(QStringLiteral("N"), n);
        q.ExecSQL();
    }
    const schema::Atualizacao feita = schema::atualizarEsquema(c);
    EXPECT_TRUE(feita.aplicados.contains(QStringLiteral("51_faturamento_pedidos.sql")));
    Query q(&c);
    q.setSQL(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME STARTING WITH 'IDX_FAT_NFS_'"));
    q.Open();
    EXPECT_EQ(dbvalue::toInt(q.rows().front().front()), 3);
    Query n(&c);
    n.setSQL(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA WHERE EMPRESA = 1 AND NF = 10 AND MODELO = 36"));
    n.Open();
    EXPECT_EQ(dbvalue::toInt(n.rows().front().front()), 2);
}

} // namespace
