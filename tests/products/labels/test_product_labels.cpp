// The Argox price and box labels (rows of three closed, the port cutting each
// line to 40 characters, a quantity that is no whole number refused) and the
// bar-code labels: the PPLB lines of three labels across (the code
// filled to 7 or the EAN-13 to 13, a long description cut in two, quotes of
// a product text kept inside their command), and the form on a database:
// the product loaded by Enter in the working company only, the file written
// whole with CR LF, a quantity that is no whole number refused, and the
// file sent to the port of the installation only when confirmed.
#include "tests/support/register_db.h"

#include "products/labels/argox_label_form.h"
#include "products/labels/barcode_label_form.h"
#include "products/labels/barcode_labels.h"
#include "products/products_registration.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/report/printer_port.h"
#include "core/ui/form_driver.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QStringList Cabecalho{QStringLiteral("N"), QStringLiteral("D5"), QStringLiteral("S1"), QStringLiteral("JF"),
                            QStringLiteral("O")};

QStringList colunas(const QString &d1, const QString &d2, const QString &ref, const QString &codigo)
{
    QStringList l;
    for (const char *x : {"10", "300", "590"})
        l << QStringLiteral("A%1,12,0,1,1,1,N,\"%2\"").arg(QLatin1String(x), d1)
          << QStringLiteral("A%1,32,0,1,1,1,N,\"%2\"").arg(QLatin1String(x), d2)
          << QStringLiteral("A%1,52,0,1,1,1,N,\"Ref. %2\"").arg(QLatin1String(x), ref)
          << QStringLiteral("B%1,72,0,1,2,2,51,B,\"%2\"").arg(QLatin1String(x), codigo);
    return l;
}

TEST(EtiquetaPPLB, ThreeLabelsAcrossWithTheCodeChosenAndTheQuantity)
{
    const ProdutoEtiqueta p{QStringLiteral("42"), QStringLiteral("PARAFUSO SEXTAVADO ZINCADO 10MM X 50MM CAIXA COM 100"),
                            QStringLiteral("R-10"), QStringLiteral("789100001")};
    const struct {
        const char *nome;
        CodigoEtiqueta codigo;
        const char *dados;
    } casos[] = {{"código interno", CodigoEtiqueta::Interno, "0000042"},
                 {"EAN-13 curto", CodigoEtiqueta::EAN13, "0000789100001"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(LinhasEtiquetaPPLB(p, c.codigo, 3),
                  Cabecalho + colunas(QStringLiteral("PARAFUSO SEXTAVADO Z"), QStringLiteral("INCADO 10MM X 50MM C"),
                                      QStringLiteral("R-10"), QString::fromLatin1(c.dados))
                      + QStringList{QStringLiteral("P3")});
    }
    // a product without a row: empty texts, the code all zeros
    EXPECT_EQ(LinhasEtiquetaPPLB({}, CodigoEtiqueta::Interno, 1),
              Cabecalho + colunas({}, {}, {}, QStringLiteral("0000000")) + QStringList{QStringLiteral("P1")});
    // a quote or a backslash in a product text stays inside its command
    const QStringList aspas =
        LinhasEtiquetaPPLB({QStringLiteral("7"), QStringLiteral("TUBO 1/2\" PVC"), QStringLiteral("A\\B"), {}},
                           CodigoEtiqueta::Interno, 1);
    EXPECT_EQ(aspas[5], QStringLiteral("A10,12,0,1,1,1,N,\"TUBO 1/2\\\" PVC\""));
    EXPECT_EQ(aspas[7], QStringLiteral("A10,52,0,1,1,1,N,\"Ref. A\\\\B\""));

    for (const auto &[texto, n] : std::initializer_list<std::pair<const char *, int>>{
             {"1", 1}, {" 12 ", 12}, {"0", 0}, {"-2", 0}, {"2,5", 0}, {"", 0}, {"dez", 0}})
        EXPECT_EQ(QuantidadeEtiquetas(QString::fromLatin1(texto)), n) << texto;
}

TEST(EtiquetaArgox, PriceLabelsThreeAcrossRowsClosedAndTheBoxLabel)
{
    const ProdutoArgox p{QStringLiteral("42"), QStringLiteral("PARAFUSO SEXTAVADO ZINCADO 10MM"),
                         QStringLiteral(" 7891000000011 "), QStringLiteral("R-10"), QStringLiteral("1.234,50")};
    const QStringList cabecalho = CabecalhoArgox();
    ASSERT_EQ(cabecalho.size(), 10);
    EXPECT_EQ(cabecalho[0], QStringLiteral(" \x02O0220"));
    EXPECT_EQ(cabecalho[9], QStringLiteral("^01"));

    // one row of three: one set-up, three labels, one closing
    const QStringList tres = LinhasEtiquetaArgox(p, QStringLiteral("LOJA"), 3);
    ASSERT_EQ(tres.size(), 10 + 3 * 6 + 2);
    EXPECT_EQ(tres.mid(0, 10), cabecalho);
    EXPECT_EQ(tres[10], QStringLiteral("120104300700004LOJA               "));
    EXPECT_EQ(tres[11], QStringLiteral("110104300610004PARAFUSO SEXTAVADO ZINCADO 10MM")); // the port cuts it
    EXPECT_EQ(tres[12], QStringLiteral("111100000550004REF: R-10      "));
    EXPECT_EQ(tres[13], QStringLiteral("121100000440004R$:1.234,50"));
    EXPECT_EQ(tres[14], QStringLiteral("1F22020001400047891000000011"));
    EXPECT_EQ(tres[15], QStringLiteral("111100000060004Codigo: 0000042"));
    EXPECT_EQ(tres[19], QStringLiteral("121100000440144R$: 1.234,50"));
    EXPECT_EQ(tres[26], QStringLiteral("1F22020001402857891000000011"));
    EXPECT_EQ(tres[27], QStringLiteral("111100000060283 Codigo: 0000042"));
    EXPECT_EQ(tres.mid(28), (QStringList{QStringLiteral("Q0001"), QStringLiteral("E")}));

    // a fourth label opens a second row, closed after it
    const QStringList quatro = LinhasEtiquetaArgox(p, QStringLiteral("LOJA"), 4);
    ASSERT_EQ(quatro.size(), 30 + 10 + 6 + 2);
    EXPECT_EQ(quatro.mid(30, 10), cabecalho);
    EXPECT_EQ(quatro[40], QStringLiteral("120104300700004LOJA               "));
    EXPECT_EQ(quatro.mid(46), (QStringList{QStringLiteral("Q0001"), QStringLiteral("E")}));
    EXPECT_TRUE(LinhasEtiquetaArgox(p, QStringLiteral("LOJA"), 0).isEmpty());

    const QStringList caixa = LinhasEtiquetaDUN14(p, 12);
    EXPECT_EQ(caixa.mid(10), (QStringList{QStringLiteral("120104300900005PARAFUSO SEXTAVADO ZINCADO 10MM"),
                                          QStringLiteral("1E22060002000057891000000011"),
                                          QStringLiteral("1201043001000057891000000011"), QStringLiteral("Q0012"),
                                          QStringLiteral("E")}));
    EXPECT_EQ(LinhasEtiquetaDUN14(p, 0).size(), 13);

    // the port gets each line cut to 40 characters
    EXPECT_EQ(DadosPortaArgox("120104300900005PARAFUSO SEXTAVADO ZINCADO 10MM\r\nQ0012\r\nE\r\n"),
              QByteArray("120104300900005PARAFUSO SEXTAVADO ZINCAD\r\nQ0012\r\nE\r\n"));
    EXPECT_TRUE(DadosPortaArgox({}).isEmpty());
    for (const auto &[texto, n] : std::initializer_list<std::pair<const char *, int>>{
             {"3", 3}, {"0", 0}, {"-1", -1}, {"2,5", -1}, {"", -1}})
        EXPECT_EQ(QuantidadeArgox(QString::fromLatin1(texto)), n) << texto;
}

class EtiquetaForm : public RegisterDbTest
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
                                "INSERT INTO GRUPO (GRUPO, DESCRICAO) VALUES (1, 'FERRAGENS')",
                                "INSERT INTO MEDIDA (MEDIDA, DESCRICAO) VALUES (1, 'UNIDADE')"})
            exec(QString::fromLatin1(sql));
        produto(1, 42, "PARAFUSO 10MM", "R-10", "7891000000011");
        produto(2, 43, "PREGO DA OUTRA EMPRESA", "R-20", "7892000000028");
        Deployment::current().setDriveCRoot(pasta_.filePath(QStringLiteral("c")));
        porta_ = pasta_.filePath(QStringLiteral("lpt2.bin"));
        PrinterPort::setResolver([this](const QString &p) { return p == QLatin1String("LPT2") ? porta_ : QString(); });
        ProdutoSelecionado = 0;
    }
    void TearDown() override
    {
        PrinterPort::setResolver({});
        FormRegistry::liberarInstancias();
        RegisterDbTest::TearDown();
    }
    void produto(int empresa, int codigo, const char *descricao, const char *referencia, const char *ean)
    {
        exec(QStringLiteral("INSERT INTO PRODUTO (EMPRESA, PRODUTO, DESCRICAO, REFERENCIA, CODIGOBARRAS, MARCA, GRUPO, "
                            "SETOR, GRUPO_TRIBUTACAO, ATIVO, GENERO, TIPO_PRODUTO, MEDIDA, EMBALAGEM, SUBGRUPO) VALUES "
                            "(%1, %2, '%3', '%4', '%5', 1, 1, 1, 1, 'S', 1, 1, 1, 'CX', 0)")
                 .arg(empresa)
                 .arg(codigo)
                 .arg(QLatin1String(descricao), QLatin1String(referencia), QLatin1String(ean)));
    }
    static QByteArray ler(const QString &caminho)
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir pasta_;
    QString porta_;
};

TEST_F(EtiquetaForm, WritesTheLabelsOfTheProductTypedAndSendsThemWhenConfirmed)
{
    Dialogs::script({Dialogs::No, Dialogs::Yes});
    FormDriver::onNextModal([&](FormDriver &d) {
        EXPECT_EQ(d.form().windowTitle(), QStringLiteral("Etiquetas - Codigo de Barras"));
        // another company's product is not found
        d.type(QStringLiteral("txtProduto"), QStringLiteral("43"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtProduto"));
        d.find<QLineEdit>(QStringLiteral("txtProduto"))->clear();
        d.type(QStringLiteral("42"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlDescricao"))->text(), QStringLiteral("PARAFUSO 10MM"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtQuantidade"));
        // a quantity that is no whole number writes nothing
        d.find<QLineEdit>(QStringLiteral("txtQuantidade"))->setText(QStringLiteral("2,5"));
        d.click(QStringLiteral("cmdOK"));
        EXPECT_FALSE(QFile::exists(TfrmEtiquetaCodigoBarra::ArquivoEtiquetas()));
        d.find<QLineEdit>(QStringLiteral("txtQuantidade"))->setText(QStringLiteral("2"));
        d.find<QRadioButton>(QStringLiteral("rbEAN13"))->setChecked(true);
        d.click(QStringLiteral("cmdOK"));
        d.find<QComboBox>(QStringLiteral("cboPorta"))->setCurrentText(QStringLiteral("LPT2"));
        d.click(QStringLiteral("cmdEnviar")); // No: nothing sent
        EXPECT_FALSE(QFile::exists(porta_));
        d.click(QStringLiteral("cmdEnviar"));
    });
    ASSERT_TRUE(AbrirFormulario(QStringLiteral("TfrmEtiquetaCodigoBarra")));
    const QString esperado =
        (Cabecalho + colunas(QStringLiteral("PARAFUSO 10MM"), {}, QStringLiteral("R-10"), QStringLiteral("7891000000011"))
         + QStringList{QStringLiteral("P2")})
            .join(QStringLiteral("\r\n"))
        + QStringLiteral("\r\n");
    EXPECT_EQ(ler(TfrmEtiquetaCodigoBarra::ArquivoEtiquetas()), esperado.toLatin1());
    EXPECT_EQ(ler(porta_), esperado.toLatin1()); // the file as it stands
    EXPECT_EQ(Dialogs::shownTexts(),
              (QStringList{QStringLiteral("Codigo não encontrado !!!"),
                           QStringLiteral("Informe a quantidade de etiquetas (um número inteiro maior que zero) !"),
                           QStringLiteral("Concluido !!!"), QStringLiteral("Confirma a impressão na porta LPT2"),
                           QStringLiteral("Confirma a impressão na porta LPT2"), QStringLiteral("Enviado !!!")}));
}

TEST_F(EtiquetaForm, OpensOnTheProductOfTheCallerAndTellsAPortNotConfigured)
{
    ProdutoSelecionado = 42;
    Dialogs::script({Dialogs::Yes});
    FormDriver::onNextModal([&](FormDriver &d) {
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtProduto"))->text(), QStringLiteral("42"));
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlDescricao"))->text(), QStringLiteral("PARAFUSO 10MM"));
        EXPECT_EQ(d.find<QComboBox>(QStringLiteral("cboPorta"))->currentText(), QStringLiteral("LPT1"));
        EXPECT_EQ(d.find<QComboBox>(QStringLiteral("cboPorta"))->count(), 12);
        d.click(QStringLiteral("cmdOK"));
        d.click(QStringLiteral("cmdEnviar"));
    });
    ASSERT_TRUE(AbrirFormulario(QStringLiteral("TfrmEtiquetaCodigoBarra")));
    EXPECT_TRUE(ler(TfrmEtiquetaCodigoBarra::ArquivoEtiquetas()).contains("B10,72,0,1,2,2,51,B,\"0000042\"\r\nA300"));
    const QStringList vistos = Dialogs::shownTexts();
    ASSERT_EQ(vistos.size(), 3);
    EXPECT_EQ(vistos[2], QStringLiteral("A porta de impressão \"LPT1\" não está configurada nesta instalação."));
}

TEST_F(EtiquetaForm, ArgoxLabelsOfTheWorkingCompanysProductGoToLPT1)
{
    exec(QStringLiteral("UPDATE PRODUTO SET PRECO_VENDA = 12.5 WHERE EMPRESA = 1 AND PRODUTO = 42"));
    const QString lpt1 = pasta_.filePath(QStringLiteral("lpt1.bin"));
    PrinterPort::setResolver([&](const QString &p) { return p == QLatin1String("LPT1") ? lpt1 : QString(); });
    EmpresaFantasia = QStringLiteral("LOJA");
    FormDriver::onNextModal([&](FormDriver &d) {
        EXPECT_EQ(d.form().windowTitle(), QStringLiteral("Etiqueta Argox"));
        EXPECT_FALSE(d.find<QPushButton>(QStringLiteral("cmdOK"))->isEnabled());
        d.type(QStringLiteral("txtProduto"), QStringLiteral("43")); // another company's
        d.key(Qt::Key_Return);
        EXPECT_FALSE(d.find<QPushButton>(QStringLiteral("cmdOK"))->isEnabled());
        d.find<QLineEdit>(QStringLiteral("txtProduto"))->setText(QStringLiteral("42"));
        d.find<QLineEdit>(QStringLiteral("txtProduto"))->setFocus();
        d.key(Qt::Key_Return);
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlDescricao"))->text(), QStringLiteral("PARAFUSO 10MM"));
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtPreco"))->text(), QStringLiteral("12,50"));
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtReferencia"))->text(), QStringLiteral("R-10"));
        d.find<QLineEdit>(QStringLiteral("txtQuantidade"))->setText(QStringLiteral("dois"));
        d.click(QStringLiteral("cmdOK")); // refused: nothing written
        EXPECT_FALSE(QFile::exists(TfrmEtiquetaArgox::ArquivoEtiquetas()));
        d.find<QLineEdit>(QStringLiteral("txtQuantidade"))->setText(QStringLiteral("2"));
        d.click(QStringLiteral("cmdOK"));
    });
    ASSERT_TRUE(AbrirFormulario(QStringLiteral("TfrmEtiquetaArgox")));
    const ProdutoArgox p{QStringLiteral("42"), QStringLiteral("PARAFUSO 10MM"), QStringLiteral("7891000000011"),
                         QStringLiteral("R-10"), QStringLiteral("12,50")};
    const QByteArray arquivo = (LinhasEtiquetaArgox(p, QStringLiteral("LOJA"), 2).join(QStringLiteral("\r\n"))
                                + QStringLiteral("\r\n")).toLatin1();
    EXPECT_EQ(ler(TfrmEtiquetaArgox::ArquivoEtiquetas()), arquivo);
    EXPECT_EQ(ler(lpt1), DadosPortaArgox(arquivo));
    EXPECT_EQ(Dialogs::shownTexts(),
              (QStringList{QStringLiteral("Codigo não encontrado !!!"),
                           QStringLiteral("Informe a quantidade de etiquetas (um número inteiro) !"),
                           QStringLiteral("concluido")}));
}

} // namespace
