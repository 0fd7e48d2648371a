#include "core/report/standard_report.h"

#include "report_fixtures.h"

namespace {

const QString SqlPedidos = QStringLiteral("SELECT EMISSAO, PEDIDO, RAZAO, TOTAL FROM PEDIDO");

// an order report of the frame: limit 63, total under its column
class RelatorioPedidos : public StandardReport
{
public:
    int limite = 63;
    bool agrupar = false;

protected:
    QString titulo() const override { return QStringLiteral("RELATORIO DE FATURAMENTO NO PERIODO "); }
    QStringList cabecalhoColunas() const override
    {
        return {QStringLiteral("EMISSAO    PEDIDO  RAZAO SOCIAL                                                        TOTAL")};
    }
    int limitePagina() const override { return limite; }
    QList<ConsultaRelatorio> consultas() const override
    {
        return {{SqlPedidos, {{QStringLiteral("EMPRESA"), contexto.EmpresaAtual},
                              {QStringLiteral("INICIO"), DataInicio()},
                              {QStringLiteral("FINAL"), DataFinal()}}}};
    }
    QList<ColunaRelatorio> colunas() const override
    {
        return {ColunaRelatorio::data(QStringLiteral("EMISSAO"), 1),
                ColunaRelatorio::zeros(QStringLiteral("PEDIDO"), 12, 7),
                ColunaRelatorio::texto(QStringLiteral("RAZAO"), 20, 32),
                ColunaRelatorio::valor(QStringLiteral("TOTAL"), 87, QStringLiteral("###,##0.00"), true)};
    }
    GrupoRelatorio grupo() const override
    {
        if (!agrupar)
            return {};
        return {QStringLiteral("ESPECIE"), QStringLiteral("NOME_ESPECIE"), 40};
    }
    CabecalhoPadrao cabecalho() const override
    {
        CabecalhoPadrao c = StandardReport::cabecalho();
        c.formaEmpresa = FormaEmpresa::NegritoAzul;
        return c;
    }
};

// n orders of 10,25 each; with groups, `porGrupo` orders per species
ReportTable pedidos(int n, int porGrupo = 0)
{
    ReportTable t;
    t.campos = {QStringLiteral("EMISSAO"), QStringLiteral("PEDIDO"), QStringLiteral("RAZAO"), QStringLiteral("TOTAL"),
                QStringLiteral("ESPECIE"), QStringLiteral("NOME_ESPECIE")};
    for (int i = 1; i <= n; ++i) {
        const int especie = porGrupo ? (i - 1) / porGrupo + 1 : 1;
        t.linhas.push_back({QDate(2018, 4, 2), i, QStringLiteral("CLIENTE NUMERO %1 COM UM NOME BEM COMPRIDO").arg(i),
                            QVariant::fromValue(Decimal::fromString(QStringLiteral("10,25"))), especie,
                            QStringLiteral("ESPECIE %1").arg(especie)});
    }
    return t;
}

class StandardReportTest : public SemPreview
{
protected:
    void preparar(int linhas, int porGrupo = 0)
    {
        fonte.tabelas[SqlPedidos] = pedidos(linhas, porGrupo);
        rel.setFonte(&fonte);
        rel.contexto = contextoTeste();
        rel.textoInicio = QStringLiteral("01/04/2018");
        rel.textoFinal = QStringLiteral("30/04/2018");
    }
    const ReportDocument &doc() const { return rel.RELATORIO.Documento(); }
    QString linha(int pagina, int n) const { return doc().pages[pagina - 1].text(n); }

    FonteMemoria fonte;
    RelatorioPedidos rel;
};

TEST_F(StandardReportTest, StandardHeaderOnEveryPage)
{
    preparar(58);
    rel.Imprimir();
    ASSERT_EQ(doc().pageCount(), 2);
    for (int p = 1; p <= 2; ++p) {
        EXPECT_EQ(linha(p, 1), QString(96, u'-'));
        const QString l2 = linha(p, 2);
        EXPECT_TRUE(l2.startsWith(QStringLiteral("COMERCIAL EXEMPLO")));
        EXPECT_EQ(l2.mid(76, 11), QStringLiteral("PAGINA.:00%1").arg(p));
        EXPECT_EQ(l2.mid(89, 5), QStringLiteral("14:05"));
        EXPECT_EQ(linha(p, 3), QStringLiteral("RELATORIO DE FATURAMENTO NO PERIODO 01/04/2018 A 30/04/2018").leftJustified(76)
                                   + QStringLiteral("EMISSÃO:29/04/2018"));
        EXPECT_EQ(linha(p, 4), QString(96, u'-'));
        EXPECT_TRUE(linha(p, 5).startsWith(QStringLiteral("EMISSAO    PEDIDO")));
        EXPECT_EQ(linha(p, 6), QString(96, u'-'));
    }
    const ReportCell *empresa = doc().pages[0].cell(2, 1);
    ASSERT_NE(empresa, nullptr);
    EXPECT_EQ(empresa->estilo, Estilo::Negrito);
    EXPECT_EQ(empresa->cor, QColor(Qt::blue).rgb());
    // the query got the company and the converted period, bound
    ASSERT_EQ(fonte.abertas.size(), 1u);
    EXPECT_EQ(fonte.abertas[0].parametros.value(QStringLiteral("INICIO")).toDate(), QDate(2018, 4, 1));
    EXPECT_EQ(fonte.abertas[0].parametros.value(QStringLiteral("EMPRESA")).toInt(), 1);
}

TEST_F(StandardReportTest, LimitOf63Holds57RowsAndThe58thStartsPage2)
{
    preparar(58);
    rel.Imprimir();
    ASSERT_EQ(doc().pageCount(), 2);
    EXPECT_TRUE(linha(1, 7).startsWith(QStringLiteral("02/04/2018 0000001 CLIENTE NUMERO 1 ")));
    EXPECT_TRUE(linha(1, 63).startsWith(QStringLiteral("02/04/2018 0000057 ")));
    EXPECT_EQ(doc().pages[0].lineCount(), 63);
    EXPECT_EQ(linha(2, 2).mid(76, 11), QStringLiteral("PAGINA.:002"));
    EXPECT_TRUE(linha(2, 7).startsWith(QStringLiteral("02/04/2018 0000058 ")));
    // the name is cut to its column and the amount ends at 87 + 10 - 1
    EXPECT_EQ(linha(1, 7).mid(19, 32), QStringLiteral("CLIENTE NUMERO 1 COM UM NOME BEM"));
    EXPECT_EQ(linha(1, 7).mid(86), QStringLiteral("     10,25"));
}

TEST_F(StandardReportTest, EndLinesFallOn64And65WhenTheRowsEndAtTheLimit)
{
    preparar(57);
    rel.Imprimir();
    ASSERT_EQ(doc().pageCount(), 1);
    EXPECT_EQ(linha(1, 64), QString(96, u'-'));
    const QString conta = linha(1, 65);
    EXPECT_TRUE(conta.startsWith(QStringLiteral("57 Registro(s)")));
    // 57 x 10,25 with "#,###,##0.00", its last digit under the detail's
    EXPECT_EQ(conta.mid(84), QStringLiteral("      584,25"));
    EXPECT_EQ(conta.size(), 96);
    EXPECT_EQ(rel.Registros, 57);
}

TEST_F(StandardReportTest, RunningTwiceGivesTheSameCountsAndTotals)
{
    preparar(120);
    rel.Imprimir();
    const int registros = rel.Registros;
    const Decimal total = rel.totalGeral(QStringLiteral("TOTAL"));
    const std::vector<ReportPage> paginas = doc().pages;
    rel.Imprimir();
    EXPECT_EQ(rel.Registros, registros);
    EXPECT_EQ(registros, 120);
    EXPECT_EQ(rel.totalGeral(QStringLiteral("TOTAL")), total);
    EXPECT_EQ(total, Decimal::fromString(QStringLiteral("1230,00")));
    EXPECT_TRUE(doc().pages == paginas);
}

TEST_F(StandardReportTest, EmptyQueryGivesOnePageWithZeroTotals)
{
    preparar(0);
    rel.Imprimir();
    ASSERT_EQ(doc().pageCount(), 1);
    EXPECT_EQ(linha(1, 7), QString(96, u'-'));
    EXPECT_EQ(linha(1, 8), QStringLiteral("0 Registro(s)").leftJustified(84) + QStringLiteral("        0,00"));
    EXPECT_EQ(rel.RELATORIO.Documento().settings.OpcoesPreview.PreviewZoom, 159);
    EXPECT_TRUE(rel.RELATORIO.Documento().settings.OpcoesPreview.Preview);
}

TEST_F(StandardReportTest, BadDateStopsTheRunBeforeAnyQuery)
{
    preparar(3);
    rel.textoFinal = QStringLiteral("31/02/2018");
    try {
        rel.Imprimir();
        FAIL() << "ran with a bad date";
    } catch (const TextReportError &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("\"31/02/2018\" não é uma data válida."));
    }
    EXPECT_TRUE(fonte.abertas.empty());
    EXPECT_FALSE(rel.RELATORIO.Aberto());
}

TEST_F(StandardReportTest, GroupsHaveHeadingsEndLinesAndBlankLines)
{
    preparar(4, 2);
    rel.agrupar = true;
    rel.Imprimir();
    ASSERT_EQ(doc().pageCount(), 1);
    EXPECT_EQ(linha(1, 7), QStringLiteral("ESPECIE 1"));
    EXPECT_EQ(doc().pages[0].cell(7, 1)->estilo, Estilo::Negrito | Estilo::Expandido);
    EXPECT_EQ(linha(1, 8), QString());
    EXPECT_TRUE(linha(1, 9).startsWith(QStringLiteral("02/04/2018 0000001")));
    EXPECT_TRUE(linha(1, 10).startsWith(QStringLiteral("02/04/2018 0000002")));
    EXPECT_EQ(linha(1, 11), QString(96, u'-'));
    EXPECT_EQ(linha(1, 12), QStringLiteral("2 Registro(s)").leftJustified(84) + QStringLiteral("       20,50"));
    EXPECT_EQ(linha(1, 13), QString());
    EXPECT_EQ(linha(1, 14), QStringLiteral("ESPECIE 2"));
    EXPECT_TRUE(linha(1, 16).startsWith(QStringLiteral("02/04/2018 0000003")));
    EXPECT_EQ(linha(1, 19), QStringLiteral("2 Registro(s)").leftJustified(84) + QStringLiteral("       20,50"));
    // grand end lines after the last group
    EXPECT_EQ(linha(1, 21), QString(96, u'-'));
    EXPECT_EQ(linha(1, 22), QStringLiteral("4 Registro(s)").leftJustified(84) + QStringLiteral("       41,00"));
}

TEST_F(StandardReportTest, PageCheckOnlyBeforeRowsAndGroupStarts)
{
    // a group whose last row takes the limit line: its end lines and the
    // grand end lines run on below the limit on the same page
    preparar(55, 55);
    rel.agrupar = true;
    rel.limite = 63;
    rel.Imprimir(); // heading 7, rows 9..63
    ASSERT_EQ(doc().pageCount(), 1);
    EXPECT_TRUE(linha(1, 63).startsWith(QStringLiteral("02/04/2018 0000055")));
    EXPECT_EQ(linha(1, 64), QString(96, u'-'));
    EXPECT_TRUE(linha(1, 65).startsWith(QStringLiteral("55 Registro(s)")));
    EXPECT_EQ(linha(1, 67), QString(96, u'-'));
    EXPECT_TRUE(linha(1, 68).startsWith(QStringLiteral("55 Registro(s)")));

    // a group starting below the limit goes to the next page
    preparar(58, 56); // group 1: heading on 7, rows 1..55 on 9..63, row 56 on page 2
    rel.Imprimir();
    ASSERT_EQ(doc().pageCount(), 2);
    EXPECT_TRUE(linha(2, 7).startsWith(QStringLiteral("02/04/2018 0000056")));
    // the second group's heading comes after the first's end lines, checked first
    EXPECT_EQ(linha(2, 8), QString(96, u'-'));
    EXPECT_EQ(linha(2, 11), QStringLiteral("ESPECIE 2"));
}

} // namespace
