#include "core/report/page_layout.h"
#include "core/report/text_report.h"

#include "report_fixtures.h"

#include <vector>

namespace {

class TextReportTest : public SemPreview
{
};

TEST_F(TextReportTest, OpenRaisesTheFirstPageAndNewPageTheNext)
{
    TextReport r;
    std::vector<int> paginas;
    r.OnNewPage = [&](int p) {
        paginas.push_back(p);
        r.Imp(1, 1, QStringLiteral("PAGINA %1").arg(p));
    };
    r.Abrir();
    r.Novapagina();
    r.Novapagina();
    EXPECT_EQ(paginas, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(r.PaginaAtual(), 3);
    EXPECT_EQ(r.Documento().pages[2].text(1), QStringLiteral("PAGINA 3"));

    // a new run starts over at page 1
    paginas.clear();
    r.Abrir();
    EXPECT_EQ(paginas, (std::vector<int>{1}));
    EXPECT_EQ(r.PaginaAtual(), 1);
}

TEST_F(TextReportTest, TextRunsRightFromItsColumnWithItsStyles)
{
    TextReport r;
    r.Abrir();
    r.Imp(2, 5, QStringLiteral("ABC"));
    r.ImpF(2, 10, QStringLiteral("NEGRITO"), Estilo::Negrito | Estilo::Expandido, QColor(Qt::blue));
    r.Imp(2, 6, QStringLiteral("x")); // overwrites one cell
    const ReportPage &p = r.Documento().pages[0];
    EXPECT_EQ(p.text(2), QStringLiteral("    AxC  NEGRITO"));
    EXPECT_EQ(p.text(1), QString());
    ASSERT_NE(p.cell(2, 10), nullptr);
    EXPECT_EQ(p.cell(2, 10)->estilo, Estilo::Negrito | Estilo::Expandido);
    EXPECT_EQ(p.cell(2, 16)->cor, QColor(Qt::blue).rgb());
    EXPECT_EQ(p.cell(2, 5)->cor, 0u); // the letter colour
    EXPECT_EQ(p.cell(2, 9), nullptr); // never written
}

TEST_F(TextReportTest, PositionOutsideTheGridIsRefused)
{
    TextReport r;
    r.Abrir();
    const std::pair<int, int> fora[] = {{0, 1}, {1, 0}, {1, 97}, {1000, 1}, {-3, 5}};
    for (auto [l, c] : fora) {
        try {
            r.Imp(l, c, QStringLiteral("X"));
            ADD_FAILURE() << l << "," << c << " accepted";
        } catch (const TextReportError &e) {
            EXPECT_EQ(e.mensagem(), QStringLiteral("RDPRINT: Posição de Impressão inválida ou fora da Faixa permitida"));
        }
    }
    EXPECT_THROW(r.ImpVal(1, 97, 1.0, QStringLiteral("0")), TextReportError);
    // line 999 and the last column are inside; a line below the page length is kept
    r.Imp(999, 96, QStringLiteral("Z"));
    r.Imp(68, 1, QStringLiteral("ABAIXO"));
    EXPECT_EQ(r.Documento().pages[0].text(68), QStringLiteral("ABAIXO"));
    EXPECT_EQ(r.Documento().pages[0].cell(999, 96)->ch, u'Z');

    TextReport fechado;
    EXPECT_THROW(fechado.Imp(1, 1, QStringLiteral("X")), TextReportError);
}

TEST_F(TextReportTest, NumbersAreRightAlignedInTheirMask)
{
    TextReport r;
    r.Abrir();
    r.ImpVal(5, 10, -1234.5, QStringLiteral("###,##0.00"));
    const ReportPage &p = r.Documento().pages[0];
    // ten columns from 10: the last digit at 10 + 10 - 1
    EXPECT_EQ(p.text(5).mid(9), QStringLiteral(" -1.234,50"));
    EXPECT_EQ(p.cell(5, 19)->ch, u'0');
    EXPECT_EQ(p.cell(5, 11)->ch, u'-');

    // longer than its mask: from the column onwards
    r.ImpVal(6, 10, 123456789.0, QStringLiteral("##0.00"));
    EXPECT_EQ(p.text(6), QString(9, u' ') + QStringLiteral("123456789,00"));

    // the blanks of the field are written: they cover what stood there
    r.Imp(7, 1, QStringLiteral("XXXXXXXXXXXXXXXXXXXX"));
    r.ImpVal(7, 5, 1.0, QStringLiteral("#,##0.00"), Estilo::Negrito);
    EXPECT_EQ(p.text(7), QStringLiteral("XXXX    1,00XXXXXXXX"));
    EXPECT_EQ(p.cell(7, 5)->estilo, Estilo::Negrito);

    // an exponent mask: the field is the mask's width as well
    r.ImpVal(8, 1, 0.000123, QStringLiteral("0.00E+00"));
    r.ImpVal(9, 1, 1.0, QStringLiteral("0.##E+00"));
    EXPECT_EQ(p.text(8), QStringLiteral("1,23E-04"));
    EXPECT_EQ(p.text(9), QStringLiteral("   1E+00"));
}

TEST_F(TextReportTest, CloseKeepsTheDocumentWithTheFinalSettings)
{
    TextReport r;
    r.Abrir();
    r.OpcoesPreview.PreviewZoom = 159;
    r.OpcoesPreview.Preview = true;
    r.Imp(1, 1, QStringLiteral("A"));
    r.Fechar();
    EXPECT_FALSE(r.Aberto());
    EXPECT_EQ(r.Documento().settings.OpcoesPreview.PreviewZoom, 159);
    EXPECT_EQ(r.Documento().pages[0].text(1), QStringLiteral("A"));
}

TEST(PageLayout, PitchesPlaceTextAcrossTheDefaultGrid)
{
    ReportPage p;
    p.write(1, 1, QString(136, u'c'), Estilo::Cpi17, 0);
    p.write(2, 11, QStringLiteral("AB"), Estilo::Expandido, 0);
    p.write(2, 20, QStringLiteral("C"), 0, 0);
    p.write(3, 1, QStringLiteral("AAA"), 0, 0);
    p.write(3, 4, QStringLiteral("BBB"), 0, 0); // contiguous writes of one style merge

    const LineLayout l1 = layoutLine(p.line(1), 12);
    ASSERT_EQ(l1.segmentos.size(), 1u);
    EXPECT_EQ(l1.segmentos[0].pitch, 17);
    // 136 characters at 17 cpi take the width of 96 at 12 cpi
    EXPECT_EQ(l1.segmentos[0].largura(), 96 * larguraCaractere(12, false));

    const LineLayout l2 = layoutLine(p.line(2), 12);
    ASSERT_EQ(l2.segmentos.size(), 2u);
    EXPECT_EQ(l2.segmentos[0].x, 10 * larguraCaractere(12, false));
    EXPECT_EQ(l2.segmentos[0].largura(), 4 * larguraCaractere(12, false));
    EXPECT_EQ(l2.segmentos[1].x, 19 * larguraCaractere(12, false));

    const LineLayout l3 = layoutLine(p.line(3), 12);
    ASSERT_EQ(l3.segmentos.size(), 1u);
    EXPECT_EQ(l3.segmentos[0].texto, QStringLiteral("AAABBB"));

    // a condensed write at column c stands where column c of the grid is
    ReportPage q;
    q.write(1, 9, QStringLiteral("X"), Estilo::Cpi17, 0);
    EXPECT_EQ(layoutLine(q.line(1), 12).segmentos[0].x, 8 * larguraCaractere(12, false));
}

} // namespace
