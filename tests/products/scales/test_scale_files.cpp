// The scale price files: the Filizola (39) and Toledo (329) lines to the
// character, the description cut to its field, a code or price that does
// not fit refused; and the form on a database writing the file of the
// working company's scale products in code order, CR LF, with the products
// left out listed and counted.
#include "tests/support/register_db.h"

#include "products/products_registration.h"
#include "products/scales/scale_files.h"
#include "products/scales/scale_form.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/ui/form_driver.h"
#include "core/utils/fixed_record.h"

#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

Decimal dec(const char *s) { return Decimal::fromInvariantString(QString::fromLatin1(s)); }

const QString kQueijo = QStringLiteral("QUEIJO MUSSARELA KG");
const QString kTrinta = QStringLiteral("PRESUNTO COZIDO SEM CAPA FATIA"); // 30 characters

QString toledo(const char *codigo, const char *preco, const QString &descricao)
{
    return QStringLiteral("00001") + QLatin1String(codigo) + QLatin1String(preco) + QString(12, QLatin1Char('0'))
           + descricao.leftJustified(25, QLatin1Char(' '), true) + QString(275, QLatin1Char(' '));
}

TEST(LinhaBalanca, GoldenLinesOfBothLayouts)
{
    const struct {
        const char *nome;
        LayoutBalanca layout;
        ProdutoBalanca produto;
        QString linha;
    } casos[] = {
        {"Filizola", LayoutBalanca::Filizola, {15, kQueijo, dec("32.90")},
         QStringLiteral("000015P") + kQueijo.leftJustified(22) + QStringLiteral("0003290000")},
        {"Filizola, descrição cortada", LayoutBalanca::Filizola, {999999, kTrinta, dec("99999.99")},
         QStringLiteral("999999P") + kTrinta.left(22) + QStringLiteral("9999999000")},
        {"Toledo", LayoutBalanca::Toledo, {15, kQueijo, dec("32.90")}, toledo("000015", "003290", kQueijo)},
        {"Toledo, descrição cortada, preço zero", LayoutBalanca::Toledo, {7, kTrinta, dec("0")},
         toledo("000007", "000000", kTrinta.left(25))},
        {"Toledo, maior preço", LayoutBalanca::Toledo, {1, QStringLiteral("X"), dec("9999.99")},
         toledo("000001", "999999", QStringLiteral("X"))},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString l = LinhaBalanca(c.layout, c.produto);
        EXPECT_EQ(l, c.linha);
        EXPECT_EQ(l.size(), c.layout == LayoutBalanca::Toledo ? 329 : 39);
    }
    EXPECT_EQ(DigitosPrecoBalanca(dec("12.5")), QStringLiteral("1250"));
    EXPECT_EQ(DigitosPrecoBalanca(dec("1234.567")), QStringLiteral("123457"));
}

TEST(LinhaBalanca, ACodeOrPriceThatDoesNotFitIsRefused)
{
    const struct {
        const char *nome;
        LayoutBalanca layout;
        ProdutoBalanca produto;
    } casos[] = {{"código de 7 dígitos", LayoutBalanca::Filizola, {1234567, kQueijo, dec("1")}},
                 {"código de 7 dígitos", LayoutBalanca::Toledo, {1234567, kQueijo, dec("1")}},
                 {"100.000,00", LayoutBalanca::Filizola, {15, kQueijo, dec("100000")}},
                 {"10.000,00", LayoutBalanca::Toledo, {15, kQueijo, dec("10000")}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_THROW(LinhaBalanca(c.layout, c.produto), RegistroFixo::CampoInvalido);
    }
}

class BalancaForm : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        RegistrarFormulariosProdutos();
        for (const char *sql : {"INSERT INTO SETOR (SETOR, DESCRICAO) VALUES (1, 'LOJA')",
                                "INSERT INTO GENERO (GENERO, DESCRICAO) VALUES (1, 'GERAL')",
                                "INSERT INTO GRUPO_TRIBUTACAO (GRUPO, DESCRICAO) VALUES (1, 'TRIBUTADO')",
                                "INSERT INTO TIPO_PRODUTO (EMPRESA, TIPO, DESCRICAO) VALUES (1, 1, 'REVENDA')",
                                "INSERT INTO TIPO_PRODUTO (EMPRESA, TIPO, DESCRICAO) VALUES (2, 1, 'REVENDA')",
                                "INSERT INTO MARCA (MARCA, DESCRICAO) VALUES (1, 'ACME')",
                                "INSERT INTO GRUPO (GRUPO, DESCRICAO) VALUES (1, 'FRIOS')",
                                "INSERT INTO MEDIDA (MEDIDA, DESCRICAO) VALUES (1, 'QUILO')"})
            exec(QString::fromLatin1(sql));
        Deployment::current().setDriveCRoot(pasta_.filePath(QStringLiteral("c")));
    }
    void TearDown() override
    {
        FormRegistry::liberarInstancias();
        RegisterDbTest::TearDown();
    }
    void produto(int empresa, int codigo, const QString &descricao, const char *preco, const char *balanca = "S")
    {
        exec(QStringLiteral("INSERT INTO PRODUTO (EMPRESA, PRODUTO, DESCRICAO, REFERENCIA, CODIGOBARRAS, MARCA, GRUPO, "
                            "SETOR, GRUPO_TRIBUTACAO, ATIVO, GENERO, TIPO_PRODUTO, MEDIDA, EMBALAGEM, SUBGRUPO, "
                            "PRECO_VENDA, BALANCA) VALUES (%1, %2, '%3', '', '', 1, 1, 1, 1, 'S', 1, 1, 1, 'KG', 0, %4, '%5')")
                 .arg(empresa)
                 .arg(codigo)
                 .arg(descricao, QLatin1String(preco), QLatin1String(balanca)));
    }
    static QByteArray ler(const QString &caminho)
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QString status(bool toledo)
    {
        QString texto;
        FormDriver::onNextModal([&](FormDriver &d) {
            EXPECT_EQ(d.form().windowTitle(), QStringLiteral("Gerar Dados - Balança"));
            EXPECT_TRUE(d.find<QRadioButton>(QStringLiteral("rbFilizola"))->isChecked());
            if (toledo)
                d.find<QRadioButton>(QStringLiteral("rbToledo"))->setChecked(true);
            d.click(QStringLiteral("cmdOK"));
            texto = d.find<QLabel>(QStringLiteral("stbStatus"))->text();
            d.click(QStringLiteral("cmdSair"));
        });
        EXPECT_TRUE(AbrirFormulario(QStringLiteral("TfrmBalanca")));
        return texto;
    }
    QTemporaryDir pasta_;
};

TEST_F(BalancaForm, WritesTheScaleProductsOfTheCompanyInCodeOrderAndListsThoseThatDoNotFit)
{
    produto(1, 20, QStringLiteral("MORTADELA ÁGUA"), "18.5");
    produto(1, 15, kQueijo, "32.9");
    produto(1, 16, QStringLiteral("PAO FRANCES"), "12", "N");
    produto(1, 1234567, QStringLiteral("CODIGO LONGO"), "1");
    produto(1, 17, QStringLiteral("CAVIAR"), "100000");
    produto(2, 18, QStringLiteral("DA OUTRA EMPRESA"), "5");

    const QString s = status(false);
    const QString caminho = ArquivoBalanca(LayoutBalanca::Filizola);
    EXPECT_TRUE(caminho.endsWith(QStringLiteral("balanca/cadtxt.txt")));
    const QByteArray esperado = (QStringLiteral("000015P") + kQueijo.leftJustified(22) + QStringLiteral("0003290000\r\n")
                                 + QStringLiteral("000020P") + QStringLiteral("MORTADELA ÁGUA").leftJustified(22)
                                 + QStringLiteral("0001850000\r\n"))
                                    .toLatin1();
    EXPECT_EQ(ler(caminho), esperado); // Windows-1252: Á is one byte
    EXPECT_EQ(s, QStringLiteral("Arquivo ") + QDir::toNativeSeparators(caminho)
                     + QStringLiteral(" Gerado com sucesso - 2 produto(s) não gravado(s)"));
    const QStringList vistos = Dialogs::shownTexts();
    ASSERT_EQ(vistos.size(), 2);
    EXPECT_TRUE(vistos[0].contains(QStringLiteral("1234567 - CODIGO LONGO")));
    EXPECT_TRUE(vistos[0].contains(QStringLiteral("17 - CAVIAR")));
    EXPECT_EQ(vistos[1], QStringLiteral("Concluido"));

    // Toledo: the price of 100.000,00 does not fit either
    status(true);
    const QList<QByteArray> linhas = ler(ArquivoBalanca(LayoutBalanca::Toledo)).split('\n');
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[0], (toledo("000015", "003290", kQueijo) + QStringLiteral("\r")).toLatin1());
    EXPECT_EQ(linhas[1].size(), 330);
    EXPECT_TRUE(linhas[2].isEmpty());
}

TEST_F(BalancaForm, NoProductMarkedWritesAnEmptyFileOverTheOldOne)
{
    produto(1, 15, kQueijo, "32.9", "N");
    const QString caminho = ArquivoBalanca(LayoutBalanca::Toledo);
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    {
        QFile velho(caminho);
        ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
        velho.write("antigo\r\n");
    }
    EXPECT_EQ(status(true), QStringLiteral("Arquivo ") + QDir::toNativeSeparators(caminho)
                                + QStringLiteral(" Gerado com sucesso "));
    EXPECT_TRUE(QFile::exists(caminho));
    EXPECT_TRUE(ler(caminho).isEmpty());
    EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Concluido")});
}

} // namespace
