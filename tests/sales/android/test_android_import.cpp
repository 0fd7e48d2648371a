// The order file imported as orders in situation N: the rows written, the
// receive log, and a file that cannot be imported whole leaving nothing.
#include "tests/sales/android/android_db_fixture.h"

#include "sales/android/android_order_import.h"

#include <QFile>

using namespace linhas_android;

// Writes small order files into the work folder, imports them, and checks the order rows, the
// receive log and the order number generator afterwards. The lines come from P, for an order
// header, and I, for an item; arquivo saves them, importar runs the import at a fixed date and
// time, and linhas reads a query back as text. The tests cover a good file, files that fail before
// or during writing, and what a second connection sees before the commit.
class AndroidImport : public AndroidDbTest
{
protected:
    // The folder has to exist before the file can be opened, and Truncate drops what an earlier
    // call wrote under the same name. The last line also ends in CR LF. The file is closed when f
    // goes out of scope, so its content is on disk before the import reads it.
    QString arquivo(const QStringList &linhas)
    {
        android::CriarPastaTrabalho();
        const QString caminho = pasta() + QStringLiteral("pedido12.txt");
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
        return caminho;
    }
    // The fixed date and time come back in USUARIO_DATA and USUARIO_HORA, which lets whole rows be
    // compared exactly.
    ResultadoImportacaoAndroid importar(const QStringList &linhas)
    {
        return ImportarPedidoAndroid(dm.CONEXAO, 1, 12, arquivo(linhas), 1, vendas_android::kHoje, QTime(9, 30, 15));
    }
    // Turns each row into one string, its values joined by bars. Trimming removes the blanks with
    // which fixed-width columns are padded.
    QStringList linhas(const QString &sql)
    {
        Query q(&dm.CONEXAO);
        q.setSQL(sql);
        q.Open();
        QStringList r;
        for (const Row &row : q.rows()) {
            QStringList v;
            for (const QVariant &x : row)
                v << dbvalue::toString(x).trimmed();
            r << v.join(QLatin1Char('|'));
        }
        return r;
    }
};

TEST_F(AndroidImport, OrdersAndItemsAsThePhoneSentThemInOneGo)
{
    // The first item comes before its own header and must still reach order 0001, so items are
    // matched by number and not by position. The last header repeats 0001 for another customer.
    const QStringList file = {
        I(QStringLiteral("0001"), 101, QStringLiteral("3"), QStringLiteral("9.99"), QStringLiteral("10"),
          QStringLiteral("26.97")),
        P(QStringLiteral("0001"), QStringLiteral("15/12/2026"), 10, 1, 1, 1, QStringLiteral("1234.50"),
          QStringLiteral("   entregar cedo   ")),
        I(QStringLiteral("0001"), 999, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"),
          QStringLiteral("1")), // no such product: skipped, takes no number
        I(QStringLiteral("0001"), 103, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"),
          QStringLiteral("1")), // no brand row
        I(QStringLiteral("0001"), 102, QStringLiteral(" 2 "), QStringLiteral(" 5.00"), QStringLiteral(" 0 "),
          QStringLiteral("10.00")),
        P(QStringLiteral("0002"), QStringLiteral("16/12/2026"), 20, 9, 9, 9, QStringLiteral("10")),
        P(QStringLiteral("0001"), QStringLiteral("16/12/2026"), 20, 1, 1, 1, QStringLiteral("77")),
    };
    // A step of 0 reads the generator without moving it; the two new orders must take the next two
    // numbers.
    const int antes = n(QStringLiteral("SELECT GEN_ID(GEN_PEDIDO, 0) FROM RDB$DATABASE"));
    const ResultadoImportacaoAndroid r = importar(file);
    ASSERT_EQ(r.pedidos, (std::vector<int>{antes + 1, antes + 2}));
    // Of the four item lines, 999 and 103 are dropped, leaving 101 and 102.
    EXPECT_EQ(r.itens, 2);
    // 1234.50 + 10 = 1244.50, taken from the headers and not from the items, which add up to
    // 36.97. The repeated 0001 with its 77 is not counted.
    EXPECT_EQ(r.total, Decimal::fromString(QStringLiteral("1244.5")));
    EXPECT_EQ(r.avisos.size(), 1);

    // The note is trimmed and closed with a full stop, so an empty note becomes a lone one. Order
    // 0002 keeps the codes 9 as sent, although the log finds no name for them.
    EXPECT_EQ(linhas(QStringLiteral("SELECT EMPRESA, TABELA, PEDIDO_VENDEDOR, TRANSACAO, FORMAPGTO, ESPECIE, CLIENTE, "
                                    "EMISSAO, VENDEDOR, SITUACAO, TIPO_VENDA, TIPO_FRETE, ROMANEIO, TRANSPORTADOR, "
                                    "COMISSAO, SUBTOTAL, TOTAL, ANOTACAO, USUARIO, USUARIO_TERMINAL, USUARIO_DATA, "
                                    "USUARIO_HORA FROM PEDIDO WHERE PEDIDO_VENDEDOR > 0 ORDER BY PEDIDO")),
              (QStringList{QStringLiteral("1|1|1|1|1|1|10|15/12/2026|12|N|A|9|0|1|0.000000|1234.500000|1234.500000|"
                                          "entregar cedo.|Android|Celular|17/12/2026|09:30:15"),
                           QStringLiteral("1|1|2|9|9|9|20|16/12/2026|12|N|A|9|0|1|0.000000|10.000000|10.000000|.|Android|"
                                          "Celular|17/12/2026|09:30:15")}));
    // Ten percent of 9.99 is 0.999, stored as a discount of 1.00 per unit: 3 x (9.99 - 1.00) =
    // 26.97, the total sent. Product 102 is item 2 because the dropped lines took no number.
    EXPECT_EQ(linhas(QStringLiteral("SELECT ITEM, PRODUTO, VALOR, CUSTO, DESCONTO, DESCONTO_PERCENTUAL, QTD, TOTAL, "
                                    "COMISSAO, CONFERENCIA FROM PEDIDO_ITEM WHERE PEDIDO = %1 ORDER BY ITEM")
                         .arg(antes + 1)),
              (QStringList{QStringLiteral("1|101|9.990000|4.000000|1.000000|10.000000|3.000000|26.970000|3.000000|N"),
                           QStringLiteral("2|102|5.000000|4.000000|0.000000|0.000000|2.000000|10.000000|3.000000|N")}));
    // A header without items is still imported as an order.
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM PEDIDO_ITEM WHERE PEDIDO = %1").arg(antes + 2)), 0);

    // the receive log
    QStringList log;
    for (const LinhaLogAndroid &l : r.log)
        log << l.texto;
    const QString regra(120, QLatin1Char('-'));
    EXPECT_EQ(log.mid(0, 8),
              (QStringList{QString(), regra,
                           QStringLiteral("pedido...[%1] - Cliente[10] -MERCADO D'OESTE                Cidade: CURITIBA       -PR")
                               .arg(antes + 1),
                           QStringLiteral("Transação:VENDA CONTABIL"), QStringLiteral("Plano Pagamento:30/60/90"),
                           QStringLiteral("Espécie:BOLETO"), regra,
                           QStringLiteral("    --> [101] -COPO D'AGUA                                    UNIDA  ACME            3 X       9,99 =      26,97")}));
    EXPECT_EQ(r.log[2].cor, LinhaLogAndroid::Cor::Vermelho);
    EXPECT_TRUE(r.log[2].negrito);
    EXPECT_EQ(r.log[3].cor, LinhaLogAndroid::Cor::Verde);
    EXPECT_EQ(log.at(10), QStringLiteral("2 Item(s)") + QString(90, QLatin1Char(' ')) + QStringLiteral("Total R$: 1.234,50"));
    EXPECT_EQ(log.mid(log.size() - 4),
              (QStringList{QStringLiteral("Concluído !"), QString(), QString(),
                           QStringLiteral("2 Pedido(s)    Total R$:1.244,50")}));
    // an order whose codes are missing is written with blanks in the log
    EXPECT_TRUE(log.contains(QStringLiteral("Transação:")));
}

TEST_F(AndroidImport, AFileThatCannotGoInWholeLeavesNothing)
{
    const QString ok = P(QStringLiteral("0001"), QStringLiteral("15/12/2026"), 10, 1, 1, 1, QStringLiteral("10"));
    const QString item = I(QStringLiteral("0001"), 101, QStringLiteral("1"), QStringLiteral("10"),
                           QStringLiteral("0"), QStringLiteral("10"));
    const int pedidos = n(QStringLiteral("SELECT COUNT(*) FROM PEDIDO"));
    const int gerador = n(QStringLiteral("SELECT GEN_ID(GEN_PEDIDO, 0) FROM RDB$DATABASE"));
    // a date that does not read, on the last line: refused before any write
    try {
        // The two lines before the bad one are good, so a reader that wrote as it went would
        // already have stored an order.
        importar({ok, item, P(QStringLiteral("0002"), QStringLiteral("32/12/2026"), 10, 1, 1, 1, QStringLiteral("1"))});
        ADD_FAILURE() << "importou";
    } catch (const ErroArquivoPedidoAndroid &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Linha 3: Data de emissão inválida (\"32/12/2026\")."));
    }
    // A generator does not go back on rollback, so an unchanged value proves that no order number
    // was drawn before the refusal.
    EXPECT_EQ(n(QStringLiteral("SELECT GEN_ID(GEN_PEDIDO, 0) FROM RDB$DATABASE")), gerador);
    // the database refusing the second order's item undoes the first order too
    EXPECT_ANY_THROW(importar({ok, item, P(QStringLiteral("0002"), QStringLiteral("15/12/2026"), 10, 1, 1, 1,
                                           QStringLiteral("1")),
                               I(QStringLiteral("0002"), 101, QStringLiteral("9999999999"),
                                 QStringLiteral("9999999999"), QStringLiteral("0"), QStringLiteral("1"))}));
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM PEDIDO")), pedidos);
    EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM PEDIDO_ITEM")), 0);
    // The failed import has to close the transaction it began, or later work on this connection
    // would carry on inside it.
    EXPECT_FALSE(dm.CONEXAO.InTransaction());
    // a missing file
    EXPECT_ANY_THROW(ImportarPedidoAndroid(dm.CONEXAO, 1, 12, pasta() + QStringLiteral("nada.txt"), 1,
                                           vendas_android::kHoje, QTime(9, 0)));
}

TEST_F(AndroidImport, AnotherStationSeesTheOrdersOnlyOnceTheFileIsIn)
{
    // the second station reads while the import holds its transaction open:
    // the generator is the only thing it may see move
    Connection outra;
    outra.params() = dm.CONEXAO.params();
    outra.Open();
    const auto contar = [&] {
        Query q(&outra);
        q.setSQL(QStringLiteral("SELECT COUNT(*) FROM PEDIDO WHERE PEDIDO_VENDEDOR > 0"));
        q.Open();
        return q.rows().front().front().toInt();
    };
    int vistoNoMeio = -1;
    // The import runs inside this outer transaction and must not commit by itself, or the count
    // taken before tx.commit() would already be 2.
    TransactionScope tx(dm.CONEXAO);
    const ResultadoImportacaoAndroid r =
        importar({P(QStringLiteral("0001"), QStringLiteral("15/12/2026"), 10, 1, 1, 1, QStringLiteral("10")),
                  P(QStringLiteral("0002"), QStringLiteral("15/12/2026"), 10, 1, 1, 1, QStringLiteral("10"))});
    vistoNoMeio = contar();
    tx.commit();
    EXPECT_EQ(r.pedidos.size(), 2u);
    EXPECT_EQ(vistoNoMeio, 0);
    EXPECT_EQ(contar(), 2);
}
