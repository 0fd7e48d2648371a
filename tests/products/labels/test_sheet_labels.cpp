// The sheet labels: whole rows of COLUNAS labels, a page per row, the code,
// reference and description cut to LARGURA before their prefixes; the
// layout file read with 0 for what is missing, a key that is no whole
// number named; and the forms on a database: the layout written with the
// layout form and used by the printing form reopened, a print without a
// layout refused.
#include "tests/support/register_db.h"

#include "products/labels/sheet_label_forms.h"
#include "products/labels/sheet_labels.h"
#include "products/products_registration.h"

#include "core/access/form_launcher.h"
#include "core/report/report_output.h"
#include "core/report/text_report.h"
#include "core/ui/form_driver.h"
#include "core/utils/conversion_error.h"

#include <QFile>
#include <QLineEdit>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

LayoutEtiqueta layout(int colunas)
{
    LayoutEtiqueta l;
    l.linCodigo = 1;
    l.colCodigo = 1;
    l.linReferencia = 2;
    l.colReferencia = 1;
    l.linDescricao = 3;
    l.colDescricao = 2;
    l.altura = 4;
    l.largura = 12;
    l.colunas = colunas;
    return l;
}

TEST(EtiquetasFolha, WholeRowsOfLabelsAPagePerRowTextsCutToTheWidth)
{
    ReportOutput::setModo(ReportOutput::Modo::Suprimido);
    const ProdutoEtiquetaFolha p{QStringLiteral("1234567890123"), QStringLiteral("REF-ABCDEFGHIJ"),
                                 QStringLiteral("PARAFUSO SEXTAVADO 10MM")};
    const struct {
        int quantidade, paginas, impressas;
    } casos[] = {{4, 2, 6}, {3, 1, 3}, {1, 1, 3}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.quantidade);
        TextReport rel;
        EXPECT_EQ(EmitirEtiquetasFolha(rel, layout(3), p, c.quantidade), c.impressas);
        rel.Fechar();
        const ReportDocument &d = rel.Documento();
        EXPECT_EQ(d.settings.TamanhoQteLinhas, 4);
        EXPECT_EQ(d.settings.TamanhoQteColunas, 36);
        EXPECT_EQ(d.settings.OpcoesPreview.PreviewZoom, 121);
        ASSERT_EQ(d.pageCount(), c.paginas);
        for (const ReportPage &pg : d.pages) {
            // each write at its column, cut to 12 before its prefix (the
            // next label writes over what runs past its width)
            for (int k = 0; k < 3; ++k) {
                const int col = 1 + 12 * k, n = k < 2 ? 12 : 17;
                EXPECT_EQ(pg.text(1).mid(col - 1, n), QStringLiteral("COD: 123456789012").left(n));
                EXPECT_EQ(pg.text(2).mid(col - 1, n), QStringLiteral("REF: REF-ABCDEFGH").left(n));
                EXPECT_TRUE(pg.cell(1, col)->inicio);
                EXPECT_EQ(pg.cell(1, col)->estilo & Estilo::Cpi17, Estilo::Cpi17);
                ASSERT_NE(pg.cell(3, col + 1), nullptr);
                EXPECT_TRUE(pg.cell(3, col + 1)->inicio);
            }
            EXPECT_EQ(pg.text(3), QStringLiteral(" PARAFUSO SEXPARAFUSO SEXPARAFUSO SEX"));
        }
    }
}

TEST(EtiquetasFolha, LayoutFileZeroWhenMissingAndABadKeyNamed)
{
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("PRODUTO.INI"));
    LayoutEtiqueta l = layout(3);
    LerLayoutEtiqueta(arquivo, l); // no file: all 0
    EXPECT_EQ((std::tuple{l.colunas, l.altura, l.largura, l.linCodigo}), (std::tuple{0, 0, 0, 0}));
    EXPECT_FALSE(ProblemaLayoutEtiqueta(l).isEmpty());
    EXPECT_TRUE(ProblemaLayoutEtiqueta(l).contains(QStringLiteral("F10")));
    EXPECT_TRUE(ProblemaLayoutEtiqueta(layout(3)).isEmpty());

    ASSERT_TRUE(GravarLayoutEtiqueta(arquivo, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                               QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                                               QStringLiteral("7"), QStringLiteral("x8"), QStringLiteral("9")}));
    try {
        LerLayoutEtiqueta(arquivo, l);
        ADD_FAILURE() << "a key that is no number was read";
    } catch (const ErroConversao &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("LARGURA"))) << e.message().toStdString();
    }
    EXPECT_EQ((std::tuple{l.linCodigo, l.altura, l.largura, l.colunas}), (std::tuple{1, 7, 0, 0}));
}

class EtiquetaFolhaForm : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        RegistrarFormulariosProdutos();
        ReportOutput::setModo(ReportOutput::Modo::Suprimido);
        PastaSistema = pasta_.path();
        for (const char *sql : {"INSERT INTO SETOR (SETOR, DESCRICAO) VALUES (1, 'LOJA')",
                                "INSERT INTO GENERO (GENERO, DESCRICAO) VALUES (1, 'GERAL')",
                                "INSERT INTO GRUPO_TRIBUTACAO (GRUPO, DESCRICAO) VALUES (1, 'TRIBUTADO')",
                                "INSERT INTO TIPO_PRODUTO (EMPRESA, TIPO, DESCRICAO) VALUES (1, 1, 'REVENDA')",
                                "INSERT INTO MARCA (MARCA, DESCRICAO) VALUES (1, 'ACME')",
                                "INSERT INTO GRUPO (GRUPO, DESCRICAO) VALUES (1, 'FERRAGENS')",
                                "INSERT INTO MEDIDA (MEDIDA, DESCRICAO) VALUES (1, 'UNIDADE')",
                                "INSERT INTO PRODUTO (EMPRESA, PRODUTO, DESCRICAO, REFERENCIA, CODIGOBARRAS, MARCA, "
                                "GRUPO, SETOR, GRUPO_TRIBUTACAO, ATIVO, GENERO, TIPO_PRODUTO, MEDIDA, EMBALAGEM, "
                                "SUBGRUPO, PRECO_VENDA, ESTOQUE) VALUES (1, 42, 'PARAFUSO 10MM', 'R-10', '', 1, 1, 1, 1, "
                                "'S', 1, 1, 1, 'CX', 0, 12.5, 4)"})
            exec(QString::fromLatin1(sql));
    }
    void TearDown() override
    {
        FormRegistry::liberarInstancias();
        ReportOutput::setModo(ReportOutput::Modo::Interativo);
        RegisterDbTest::TearDown();
    }
    QTemporaryDir pasta_;
};

TEST_F(EtiquetaFolhaForm, RefusesWithoutLayoutThenPrintsWithTheLayoutWritten)
{
    int paginas = -1;
    FormDriver::onNextModal([&](FormDriver &d) {
        EXPECT_EQ(d.form().windowTitle(), QStringLiteral("EMISSÃO DE ETIQUETAS"));
        d.type(QStringLiteral("txtProduto"), QStringLiteral("42"));
        d.key(Qt::Key_Return);
        auto *g = d.find<QTableWidget>(QStringLiteral("dbgProduto"));
        ASSERT_EQ(g->rowCount(), 1);
        EXPECT_EQ(g->item(0, 2)->text(), QStringLiteral("ACME"));
        EXPECT_EQ(g->item(0, 3)->text(), QStringLiteral("12,50"));
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtQuantidade"))->text(), QStringLiteral("4"));
        d.click(QStringLiteral("cmdImprimir")); // no layout file: refused
        auto &form = static_cast<TETIQUETA &>(d.form());
        EXPECT_FALSE(form.RELATORIO.Aberto());
        EXPECT_EQ(form.RELATORIO.PaginaAtual(), 0);
        FormDriver::onNextModal([&](FormDriver &l) {
            EXPECT_EQ(l.form().windowTitle(), QStringLiteral("MANUTENCAO DE ETIQUETAS"));
            EXPECT_EQ(l.find<QLineEdit>(QStringLiteral("txtCOLUNAS"))->text(), QString());
            const char *valores[] = {"1", "1", "2", "1", "3", "2", "4", "12", "3"};
            for (int i = 0; i < 9; ++i)
                l.find<QLineEdit>(QStringLiteral("txt") + QLatin1String(kChavesEtiqueta[i]))
                    ->setText(QLatin1String(valores[i]));
            l.click(QStringLiteral("cmdGravar"));
            l.key(Qt::Key_Escape);
        });
        d.key(Qt::Key_F10);
        EXPECT_EQ(form.layout().colunas, 3);
        d.click(QStringLiteral("cmdImprimir"));
        paginas = form.RELATORIO.Documento().pageCount();
        EXPECT_EQ(form.RELATORIO.Documento().pages[0].text(1).left(13), QStringLiteral("COD: 42     C"));
        d.key(Qt::Key_Escape);
    });
    ASSERT_TRUE(AbrirFormulario(QStringLiteral("TETIQUETA")));
    EXPECT_EQ(paginas, 2); // 4 labels: two rows of three
    const QStringList vistos = Dialogs::shownTexts();
    ASSERT_EQ(vistos.size(), 1);
    EXPECT_TRUE(vistos[0].contains(QStringLiteral("F10")));

    // reopened: the layout of the file; a digit-only layout form field
    FormDriver::onNextModal([&](FormDriver &d) {
        EXPECT_EQ(static_cast<TETIQUETA &>(d.form()).layout().largura, 12);
        d.key(Qt::Key_Escape);
    });
    ASSERT_TRUE(AbrirFormulario(QStringLiteral("TETIQUETA")));
}

} // namespace
