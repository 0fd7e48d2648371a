// The exchange's own rules without a database: names and texts, the
// salesperson's price and the amount due, the server listing, the order
// file reader, the ZIP archives and the phone's venda file.
#include "tests/sales/android/android_lines.h"

#include "sales/android/android_databases.h"
#include "sales/android/android_files.h"
#include "sales/android/android_order_file.h"
#include "sales/android/android_order_import.h"
#include "sales/android/android_zip.h"

#include "core/encoding/win1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace linhas_android;

namespace
{
Decimal D(const char *t) { return Decimal::fromString(QString::fromLatin1(t)); }
} // namespace

TEST(AndroidRules, TextsNamesPricesAndAmountsDue)
{
    EXPECT_EQ(DigitosTelefone(QStringLiteral(" (41) 3333-4444 ")), QStringLiteral("4133334444"));
    EXPECT_EQ(DigitosTelefone(QStringLiteral("sem fone")), QString());
    EXPECT_EQ(RemoverApostrofo(QStringLiteral("COPO D'AGUA 'GRANDE'")), QStringLiteral("COPO DAGUA GRANDE"));
    EXPECT_EQ(android::ItemListaVendedor(12, QStringLiteral("ANA")), QStringLiteral("0012-ANA"));
    EXPECT_EQ(android::NomeDatabase(12), QStringLiteral("database12.db"));
    EXPECT_EQ(android::NomeMobile(7), QStringLiteral("mobile7.zip"));

    const struct {
        const char *preco, *indexador, *valor;
    } precos[] = {
        {"10.00", "10", "11.00"}, {"10.00", "-10", "9.00"}, {"10.00", "0", "10.00"},
        // the wholesale price to the cent first, then the step to the even cent
        {"10.005", "0", "10.00"}, {"0.25", "50", "0.37"}, {"0.25", "-50", "0.13"}, {"0.35", "50", "0.53"},
    };
    for (const auto &p : precos)
        EXPECT_EQ(PrecoVendedorAndroid(D(p.preco), D(p.indexador)), D(p.valor)) << p.preco << " " << p.indexador;

    const QDate hoje(2026, 12, 17);
    const struct {
        const char *valor, *recebido, *juro;
        int diasAteVencer;
        const char *devido;
    } devidos[] = {
        {"10.40", "0", "2", 1, "10.40"},  // not yet due: the open balance in cents
        {"10.40", "0", "2", 0, "10.40"},  // due today
        {"10.40", "0", "2", -1, "10.61"}, // overdue: the interest once
        {"10.40", "0", "2", -90, "10.61"},
        {"10.40", "0.40", "0", -5, "10.00"},
    };
    for (const auto &d : devidos)
        EXPECT_EQ(ValorReceberAndroid(D(d.valor), D(d.recebido), D(d.juro), hoje.addDays(d.diasAteVencer), hoje),
                  D(d.devido))
            << d.valor << " " << d.diasAteVencer;
}

TEST(AndroidRules, ListingFindsOnlyTheExactArchiveInsideTheFolder)
{
    const struct {
        QStringList listagem;
        bool acha;
    } casos[] = {
        {{QStringLiteral("mobile12.zip")}, true},
        {{QStringLiteral("x/mobile12.zip")}, true},
        {{QStringLiteral("pasta\\mobile12.zip")}, true},
        {{QStringLiteral(" mobile12.zip\r")}, true},
        {{QStringLiteral("../mobile12.zip")}, false},
        {{QStringLiteral("x/../../mobile12.zip")}, false},
        {{QStringLiteral("mobile12.zip.exe")}, false},
        {{QStringLiteral("mobile123.zip")}, false},
        {{QStringLiteral("xmobile12.zip")}, false},
        {{QStringLiteral("mobile13.zip"), QStringLiteral("mobile12.zip")}, true},
        {{}, false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(android::ListagemTemArquivo(c.listagem, QStringLiteral("mobile12.zip")), c.acha)
            << c.listagem.join(QLatin1Char('|')).toStdString();
}

TEST(AndroidOrderFile, ReadsOrdersAndTheirItemsWhereverTheyStand)
{
    const QStringList linhas = {
        I(QStringLiteral("0007"), 101, QStringLiteral("  3 "), QStringLiteral(" 9.99 "), QStringLiteral("10"),
          QStringLiteral("26.97")), // before its order
        P(QStringLiteral("0007"), QStringLiteral("15/12/2026"), 10, 1, 1, 2, QStringLiteral(" 1234.50 "),
          QStringLiteral("   entregar cedo   ")),
        QString(),
        QStringLiteral("X qualquer coisa"),
        // a short order line: no note at all
        P(QStringLiteral("   8"), QStringLiteral("16/12/2026"), 11, 2, 1, 1, QStringLiteral("5")),
        // an item line that ends right after its total
        I(QStringLiteral("   8"), 102, QStringLiteral("1"), QStringLiteral("5"), QStringLiteral("0"),
          QStringLiteral("5"))
            .left(62),
        // the key is the four characters: "0008" is not "   8"
        I(QStringLiteral("0008"), 103, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"),
          QStringLiteral("1")),
        I(QStringLiteral("0007"), 102, QStringLiteral("2"), QStringLiteral("5.00"), QStringLiteral("0"),
          QStringLiteral("10")),
        // read twice: skipped and reported
        P(QStringLiteral("0007"), QStringLiteral("17/12/2026"), 12, 1, 1, 1, QStringLiteral("1")),
    };
    const ArquivoPedidoAndroid a = LerArquivoPedidoAndroid(linhas);
    ASSERT_EQ(a.pedidos.size(), 2u);
    const PedidoAndroid &p = a.pedidos[0];
    EXPECT_EQ(p.linha, 2);
    EXPECT_EQ(p.chave, QStringLiteral("0007"));
    EXPECT_EQ(p.pedidoVendedor, 7);
    EXPECT_EQ(p.emissao, QDate(2026, 12, 15));
    EXPECT_EQ(p.cliente, 10);
    EXPECT_EQ(p.transacao, 1);
    EXPECT_EQ(p.formapgto, 1);
    EXPECT_EQ(p.especie, 2);
    EXPECT_EQ(p.total, D("1234.5"));
    EXPECT_EQ(p.anotacao, QStringLiteral("entregar cedo."));
    EXPECT_EQ(a.pedidos[1].pedidoVendedor, 8);
    EXPECT_EQ(a.pedidos[1].anotacao, QStringLiteral("."));
    EXPECT_EQ(a.repetidos.size(), 1);
    EXPECT_TRUE(a.repetidos.first().startsWith(QStringLiteral("Linha 9:")));

    ASSERT_EQ(a.itens.size(), 3u); // "0008" matches no order
    EXPECT_EQ(a.itens[0].chave, QStringLiteral("0007"));
    EXPECT_EQ(a.itens[0].produto, 101);
    EXPECT_EQ(a.itens[0].qtd, D("3"));
    EXPECT_EQ(a.itens[0].valor, D("9.99"));
    EXPECT_EQ(a.itens[0].percentual, D("10"));
    EXPECT_EQ(a.itens[1].chave, QStringLiteral("   8"));
    EXPECT_EQ(a.itens[1].totalTelefone, D("5"));
    EXPECT_EQ(a.itens[2].produto, 102);

    // 10 % on 9.99: 0.999 to the cent; the total keeps every decimal
    EXPECT_EQ(DescontoUnitarioAndroid(D("9.99"), D("10")), D("1.00"));
    EXPECT_EQ(TotalItemAndroid(D("9.99"), D("1.00"), D("3")), D("26.97"));
    EXPECT_EQ(DescontoUnitarioAndroid(D("0.25"), D("50")), D("0.12")); // half to the even cent
    EXPECT_EQ(DescontoUnitarioAndroid(D("9.99"), D("0")), D("0"));
    EXPECT_EQ(TotalItemAndroid(D("1.3333"), D("0"), D("3")), D("3.9999"));
}

TEST(AndroidOrderFile, AFieldThatDoesNotConvertRefusesTheFileNamingItsLine)
{
    const QString bom = P(QStringLiteral("0001"), QStringLiteral("15/12/2026"), 10, 1, 1, 1, QStringLiteral("10"));
    const struct {
        QString linha;
        const char *motivo;
    } casos[] = {
        {P(QStringLiteral("0002"), QStringLiteral("31/02/2026"), 10, 1, 1, 1, QStringLiteral("1")), "Data"},
        {P(QStringLiteral("0002"), QStringLiteral("2026-12-15"), 10, 1, 1, 1, QStringLiteral("1")), "Data"},
        {P(QStringLiteral("00A2"), QStringLiteral("15/12/2026"), 10, 1, 1, 1, QStringLiteral("1")), "Número"},
        {P(QStringLiteral("0002"), QStringLiteral("15/12/2026"), 10, 1, 1, 1, QStringLiteral("1,50")), "Total"},
        {P(QStringLiteral("0002"), QStringLiteral("15/12/2026"), 10, 1, 1, 1, QString()), "Total"},
        {QStringLiteral("P0002"), "Data"}, // a line cut short
        {I(QStringLiteral("0001"), 101, QStringLiteral("x"), QStringLiteral("1"), QStringLiteral("0"),
           QStringLiteral("1")),
         "Quantidade"},
        {I(QStringLiteral("0001"), 101, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("0"),
           QStringLiteral("1"))
             .left(40),
         "Percentual"},
    };
    for (const auto &c : casos) {
        try {
            LerArquivoPedidoAndroid({bom, c.linha});
            ADD_FAILURE() << "aceitou: " << c.linha.toStdString();
        } catch (const ErroArquivoPedidoAndroid &e) {
            EXPECT_EQ(e.linha(), 2);
            EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Linha 2: ") + QString::fromUtf8(c.motivo)))
                << e.mensagem().toStdString();
        }
    }
    // an item of no order is never read
    EXPECT_NO_THROW(LerArquivoPedidoAndroid({bom, QStringLiteral("I9999 nada aqui")}));
}

TEST(AndroidOrderFile, LinesInEitherEncodingAndLineEnd)
{
    const QString nota = QStringLiteral("pão de açúcar");
    const QByteArray utf8 = (QStringLiteral("P1\r\nI2\r\n") + nota).toUtf8();
    EXPECT_EQ(LinhasPedidoAndroid(utf8), (QStringList{QStringLiteral("P1"), QStringLiteral("I2"), nota}));
    const QByteArray ansi = win1252::encode(QStringLiteral("P1\n") + nota + QStringLiteral("\n"));
    EXPECT_EQ(LinhasPedidoAndroid(ansi), (QStringList{QStringLiteral("P1"), nota}));
}

TEST(AndroidZip, TheDatabaseGoesAloneWithoutFolderAndOnlyTheOrderFileComesOut)
{
    QTemporaryDir pasta;
    const QString db = pasta.filePath(QStringLiteral("database12.db"));
    {
        QFile f(db);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(100000, 'x'));
    }
    const QString zip = pasta.filePath(QStringLiteral("android12.zip"));
    CompactarArquivoAndroid(zip, db);
    CompactarArquivoAndroid(zip, db); // a second run replaces the archive
    EXPECT_FALSE(QFileInfo::exists(zip + QStringLiteral(".parcial")));
    const QString lista = saida(QStringLiteral("unzip"), {QStringLiteral("-Z1"), zip});
    if (!lista.isEmpty()) {
        EXPECT_EQ(lista, QStringLiteral("database12.db\n"));
    }
    const QString volta = pasta.filePath(QStringLiteral("volta.db"));
    ASSERT_TRUE(ExtrairArquivoAndroid(zip, QStringLiteral("database12.db"), volta));
    EXPECT_EQ(QFileInfo(volta).size(), 100000);

    // the phone's archive: the order file wherever it stands, nothing else
    const QString mobile = pasta.filePath(QStringLiteral("mobile12.zip"));
    {
        QFile f(mobile);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(zipCom({{QStringLiteral("../../etc/outro.txt"), "fora"},
                        {QStringLiteral("pedido13.txt"), "de outro"},
                        {QStringLiteral("dados/pedido12.txt"), "P0001"}}));
    }
    const QString destino = pasta.filePath(QStringLiteral("pedido12.txt"));
    ASSERT_TRUE(ExtrairArquivoAndroid(mobile, QStringLiteral("pedido12.txt"), destino));
    QFile f(destino);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("P0001"));
    EXPECT_EQ(QDir(pasta.path()).entryList({QStringLiteral("*.txt")}), QStringList{QStringLiteral("pedido12.txt")});
    EXPECT_FALSE(ExtrairArquivoAndroid(mobile, QStringLiteral("pedido14.txt"), pasta.filePath(QStringLiteral("x"))));
    // an entry above the bound is refused and leaves no file
    EXPECT_THROW(ExtrairArquivoAndroid(mobile, QStringLiteral("pedido13.txt"), pasta.filePath(QStringLiteral("g")), 4),
                 ErroZipAndroid);
    EXPECT_FALSE(QFileInfo::exists(pasta.filePath(QStringLiteral("g"))));
    // a file that is no archive, or an archive cut short, refused in Portuguese
    const QString cortado = pasta.filePath(QStringLiteral("cortado12.zip"));
    {
        QFile inteiro(mobile), metade(cortado);
        ASSERT_TRUE(inteiro.open(QIODevice::ReadOnly) && metade.open(QIODevice::WriteOnly));
        metade.write(inteiro.readAll().left(60));
    }
    for (const QString &ruim : {db, cortado}) {
        SCOPED_TRACE(ruim.toStdString());
        try {
            ExtrairArquivoAndroid(ruim, QStringLiteral("pedido12.txt"), destino);
            ADD_FAILURE() << "aceito";
        } catch (const ErroZipAndroid &e) {
            const QString texto = QString::fromUtf8(e.what());
            EXPECT_TRUE(texto.startsWith(QStringLiteral("O arquivo ") + ruim + QStringLiteral(" não é um arquivo ZIP válido (")))
                << texto.toStdString();
            for (const char *ingles : {"Not a zip", "archive", "Premature", "No such", "error"})
                EXPECT_FALSE(texto.contains(QLatin1String(ingles), Qt::CaseInsensitive)) << texto.toStdString();
        }
    }
}
