#include "accounting/chart_report.h"

#include "core/report/text_report.h"

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

using namespace PlanoContas;

namespace {

const QString regua(96, QLatin1Char('-'));
const QString cabecalho =
    QStringLiteral("  CONTA                DESCRICAO DA CONTA                                                ACESSO");

// text placed at a column of an otherwise blank line
QString em(int coluna, const QString &texto) { return QString(coluna - 1, QLatin1Char(' ')) + texto; }

int estiloEm(const ReportPage &p, int linha, int coluna)
{
    const ReportCell *c = p.cell(linha, coluna);
    return c ? c->estilo : -1;
}

struct Listagem {
    TextReport r;
    explicit Listagem(const std::vector<Conta> &contas)
    {
        EscreverListagem(r, contas, QStringLiteral("LOJA TESTE"), QStringLiteral("RUA DAS FLORES, 10"), QDate(2026, 3, 9));
    }
    const ReportPage &pagina(int n) const { return r.Documento().pages.at(size_t(n - 1)); }
};

} // namespace

TEST(ChartReport, PageHeaderAndAccountLinesStandWhereTheListingPutsThem)
{
    const QString longa = QStringLiteral("CONTA COM UM NOME TAO COMPRIDO QUE PASSARIA POR CIMA DO CODIGO DE ACESSO DA CONTA");
    const Listagem l({{10, QStringLiteral("1"), QStringLiteral("ATIVO"), QStringLiteral("N")},
                      {11, QStringLiteral("1.1"), QStringLiteral("CIRCULANTE"), QStringLiteral("N")},
                      {123, QStringLiteral("1.1.01"), QStringLiteral("CAIXA"), QStringLiteral("S")},
                      {99999, QStringLiteral("1.1.02"), longa, QStringLiteral("S")}});
    const ReportSettings &s = l.r.Documento().settings;
    EXPECT_EQ(s.TamanhoQteLinhas, 66);
    EXPECT_EQ(s.TamanhoQteColunas, 96);
    EXPECT_TRUE(s.OpcoesPreview.Preview);
    EXPECT_EQ(s.OpcoesPreview.PreviewZoom, 159);
    ASSERT_EQ(l.r.Documento().pageCount(), 1);
    const ReportPage &p = l.pagina(1);
    EXPECT_EQ(p.lines(7), (QStringList{regua, QStringLiteral("LOJA TESTE").leftJustified(76) + QStringLiteral("PAGINA.:001"),
                                       QStringLiteral("RUA DAS FLORES, 10").leftJustified(76) + QStringLiteral("EMISSÃO:09/03/2026"),
                                       em(27, QStringLiteral("PLANO DE CONTAS")), regua, cabecalho, regua}));
    EXPECT_EQ(estiloEm(p, 4, 27), Estilo::Negrito | Estilo::Expandido);

    // the name at column 20 + the code's length; synthetic accounts in bold
    // without the access code, analytic ones condensed with it at column 90
    EXPECT_EQ(p.text(8), QStringLiteral("1").leftJustified(20) + QStringLiteral("ATIVO"));
    EXPECT_EQ(p.text(9), QStringLiteral("1.1").leftJustified(22) + QStringLiteral("CIRCULANTE"));
    EXPECT_EQ(p.text(10), QStringLiteral("1.1.01").leftJustified(25) + QStringLiteral("CAIXA").leftJustified(64) + QStringLiteral("   123"));
    for (int coluna : {1, 21})
        EXPECT_EQ(estiloEm(p, 8, coluna), Estilo::Negrito) << coluna;
    for (int coluna : {1, 26, 90})
        EXPECT_EQ(estiloEm(p, 10, coluna), Estilo::Cpi12) << coluna;
    // a long name stops short of the access code
    EXPECT_EQ(p.text(11), QStringLiteral("1.1.02").leftJustified(25) + longa.left(64) + QStringLiteral(" 99999"));
    EXPECT_EQ(p.lineCount(), 11);
}

TEST(ChartReport, ANewPageStartsOnceLine62IsWritten)
{
    std::vector<Conta> contas;
    for (int i = 1; i <= 56; ++i)
        contas.push_back({i, QStringLiteral("1.%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("CONTA %1").arg(i), QStringLiteral("S")});
    const Listagem l(contas);
    ASSERT_EQ(l.r.Documento().pageCount(), 2);
    const ReportPage &p1 = l.pagina(1), &p2 = l.pagina(2);
    EXPECT_TRUE(p1.text(62).startsWith(QStringLiteral("1.55"))) << p1.text(62).toStdString();
    EXPECT_EQ(p1.lineCount(), 62);
    EXPECT_TRUE(p2.text(2).endsWith(QStringLiteral("PAGINA.:002")));
    EXPECT_EQ(p2.text(6), cabecalho);
    EXPECT_TRUE(p2.text(8).startsWith(QStringLiteral("1.56"))) << p2.text(8).toStdString();
    EXPECT_EQ(p2.lineCount(), 8);
}
