#include "core/report/report_file.h"
#include "core/report/report_output.h"
#include "core/report/text_report.h"

#include "report_fixtures.h"

#include <QTemporaryDir>

namespace {

TEST(ReportFile, SavedReportReadsBackCellForCell)
{
    ReportOutput::setModo(ReportOutput::Modo::Suprimido);
    TextReport r;
    r.TamanhoQteLinhas = 33;
    r.FonteTamanhoPadrao = TipoFonteTamanho::S10cpp;
    r.TitulodoRelatorio = QStringLiteral("Correspondência");
    r.Abrir();
    r.ImpF(1, 1, QStringLiteral("EMPRESA AZUL"), Estilo::Negrito, QColor(Qt::blue));
    r.ImpF(2, 3, QStringLiteral("condensado çã"), Estilo::Cpi17 | Estilo::Sublinhado);
    r.Imp(2, 4, QStringLiteral("x")); // a write over the middle of another
    r.ImpVal(3, 10, -1234.5, QStringLiteral("###,##0.00"));
    r.Novapagina();
    r.ImpF(40, 2, QStringLiteral("ABAIXO"), Estilo::Expandido | Estilo::Italico);
    r.Fechar();
    ReportOutput::setModo(ReportOutput::Modo::Interativo);

    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("r.rtx"));
    ReportFile::salvar(r.Documento(), arquivo);
    const ReportDocument lido = ReportFile::carregar(arquivo);
    ASSERT_EQ(lido.pageCount(), 2);
    EXPECT_TRUE(lido.pages == r.Documento().pages);
    EXPECT_EQ(lido.settings.TamanhoQteLinhas, 33);
    EXPECT_EQ(lido.settings.FonteTamanhoPadrao, TipoFonteTamanho::S10cpp);
    EXPECT_EQ(lido.settings.TitulodoRelatorio, QStringLiteral("Correspondência"));
}

TEST(ReportFile, AnythingElseIsRefusedWithAMessage)
{
    const QByteArray ruins[] = {
        "", "not json", "{\"formato\":\"OUTRO\",\"versao\":1,\"paginas\":[]}",
        "{\"formato\":\"ERP-RELATORIO-TEXTO\",\"versao\":1,\"paginas\":[[{\"l\":0,\"c\":1,\"t\":\"x\"}]]}",
        "{\"formato\":\"ERP-RELATORIO-TEXTO\",\"versao\":1,\"paginas\":[[{\"l\":1,\"c\":1,\"t\":\"x\",\"k\":\"azul?\"}]]}",
    };
    for (const QByteArray &d : ruins) {
        try {
            ReportFile::desserializar(d);
            ADD_FAILURE() << d.constData();
        } catch (const TextReportError &e) {
            EXPECT_TRUE(e.mensagem().contains(QStringLiteral("não é um relatório"))) << e.what();
        }
    }
    EXPECT_THROW(ReportFile::carregar(QStringLiteral("/nonexistent/r.rtx")), TextReportError);
}

} // namespace
