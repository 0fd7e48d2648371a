#include "core/report/register_listing.h"

#include "report_fixtures.h"

namespace {

const QString SqlCobrador = QStringLiteral("SELECT COBRADOR,NOME FROM COBRADOR ORDER BY NOME");

class RegisterListingTest : public SemPreview
{
protected:
    void imprimir(int linhas)
    {
        fonte.tabelas[SqlCobrador] = tabelaCadastro(linhas);
        lista.Titulo = QStringLiteral("LISTAGEM DE COBRADORES");
        lista.SQL = SqlCobrador;
        lista.contexto = contextoTeste();
        lista.setFonte(&fonte);
        lista.Imprimir();
    }
    const ReportDocument &doc() const { return lista.RELATORIO.Documento(); }
    QString linha(int pagina, int n) const { return doc().pages[pagina - 1].text(n); }

    FonteMemoria fonte;
    ListagemCadastro lista;
};

TEST_F(RegisterListingTest, FiftyThreeRowsFitOnePage)
{
    imprimir(53);
    ASSERT_EQ(doc().pageCount(), 1);
    EXPECT_EQ(linha(1, 7), QStringLiteral("1         REGISTRO 0001"));
    EXPECT_EQ(linha(1, 59), QStringLiteral("53        REGISTRO 0053"));
    EXPECT_EQ(linha(1, 60), QString(96, u'-'));
    EXPECT_EQ(linha(1, 61), QStringLiteral("TOTAL DE REGISTROS : 53"));
    EXPECT_EQ(doc().pages[0].lineCount(), 61);
}

TEST_F(RegisterListingTest, The54thRowStartsPage2)
{
    imprimir(54);
    ASSERT_EQ(doc().pageCount(), 2);
    EXPECT_EQ(linha(1, 59), QStringLiteral("53        REGISTRO 0053"));
    EXPECT_EQ(doc().pages[0].lineCount(), 59);
    EXPECT_EQ(linha(2, 2).mid(76, 9), QStringLiteral("FOLHA..:2"));
    EXPECT_EQ(linha(2, 7), QStringLiteral("54        REGISTRO 0054"));
    EXPECT_EQ(linha(2, 8), QString(96, u'-'));
    EXPECT_EQ(linha(2, 9), QStringLiteral("TOTAL DE REGISTROS : 54"));
}

TEST_F(RegisterListingTest, HeaderOfTheListing)
{
    imprimir(2);
    EXPECT_EQ(linha(1, 1), QString(96, u'-'));
    EXPECT_EQ(linha(1, 2), QStringLiteral("COMERCIAL EXEMPLO").leftJustified(76) + QStringLiteral("FOLHA..:1    14:05"));
    EXPECT_EQ(doc().pages[0].cell(2, 1)->estilo, Estilo::Negrito);
    EXPECT_EQ(doc().pages[0].cell(2, 1)->cor, 0u);
    EXPECT_EQ(linha(1, 3), QStringLiteral("LISTAGEM DE COBRADORES").leftJustified(76) + QStringLiteral("EMISSÃO:29/04/2018"));
    EXPECT_EQ(linha(1, 4), QString(96, u'-'));
    EXPECT_EQ(linha(1, 5), QStringLiteral("CODIGO    DESCRICAO"));
    EXPECT_EQ(linha(1, 6), QString(96, u'-'));
    const ReportSettings &s = doc().settings;
    EXPECT_EQ(s.TamanhoQteLinhas, 66);
    EXPECT_EQ(s.TamanhoQteColunas, 96);
    EXPECT_EQ(s.OpcoesPreview.PreviewZoom, 159);
    EXPECT_TRUE(s.OpcoesPreview.Preview);
    EXPECT_EQ(s.PortaComunicacao, QStringLiteral("LPT1"));
}

TEST_F(RegisterListingTest, OlderRegistersAndOtherLimits)
{
    lista.EstiloAntigo = true;
    lista.Limite = 62; // the bank listing: rows on 7..61
    imprimir(56);
    ASSERT_EQ(doc().pageCount(), 2);
    EXPECT_EQ(linha(1, 1), QString(95, u'-'));
    EXPECT_EQ(linha(1, 2), QStringLiteral("COMERCIAL EXEMPLO").leftJustified(76) + QStringLiteral("PAGINA.:001"));
    EXPECT_EQ(linha(1, 61), QStringLiteral("55        REGISTRO 0055"));
    EXPECT_EQ(linha(2, 2).mid(76), QStringLiteral("PAGINA.:002"));
    EXPECT_EQ(linha(2, 7), QStringLiteral("56        REGISTRO 0056"));
    EXPECT_EQ(linha(2, 8), QString(95, u'-'));
}

} // namespace
