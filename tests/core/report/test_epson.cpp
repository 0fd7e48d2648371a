#include "core/report/epson_writer.h"
#include "core/report/printer_mapping.h"
#include "core/report/printer_port.h"
#include "core/report/report_output.h"
#include "core/report/text_report.h"

#include "report_fixtures.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

namespace {

// the code table of the custom Epson model, written out here on its own
QByteArray b(const char *decimais)
{
    QByteArray out;
    for (const QString &v : QString::fromLatin1(decimais).split(u' ', Qt::SkipEmptyParts))
        out.append(char(v.toInt()));
    return out;
}

ReportDocument paginaPequena()
{
    ReportOutput::setModo(ReportOutput::Modo::Suprimido);
    TextReport r;
    r.TamanhoQteLinhas = 5;
    r.TamanhoQteColunas = 20;
    r.Abrir();
    r.ImpF(1, 1, QStringLiteral("AB"), Estilo::Negrito);
    r.Imp(2, 1, QStringLiteral("X"));
    r.ImpF(2, 5, QStringLiteral("C"), Estilo::Expandido);
    r.Imp(3, 1, QStringLiteral("Ação"));
    r.ImpF(4, 3, QStringLiteral("Z"), Estilo::Cpi17);
    r.Fechar();
    ReportOutput::setModo(ReportOutput::Modo::Interativo);
    return r.Documento();
}

TEST(EpsonStream, SmallPageWithBoldAndExpandedTextByteForByte)
{
    const QByteArray reset = b("27 80 18 20 27 53 27 70 27 45 48");
    const QByteArray cpi12 = b("18 27 77");
    QByteArray esperado;
    esperado += b("27 64");          // initialise
    esperado += b("27 50");          // 1/6 inch
    esperado += b("27 67") + b("5"); // page length in lines
    esperado += cpi12;               // default pitch
    // line 1: bold "AB", then back to plain
    esperado += b("27 69") + "AB" + reset + cpi12 + "\r\n";
    // line 2: "X", three blanks to column 5, expanded "C"
    esperado += "X   " + b("27 14") + "C" + reset + cpi12 + "\r\n";
    // line 3: accents transliterated
    esperado += "Acao\r\n";
    // line 4: 17 cpi at column 3 starts (3 - 1) x 17 / 12 blanks in
    esperado += reset + b("27 80 27 15") + "   Z" + reset + cpi12 + "\r\n";
    esperado += b("12"); // form feed

    const QByteArray got = EpsonStream(paginaPequena());
    EXPECT_EQ(got.toHex(' '), esperado.toHex(' '));
}

TEST(EpsonStream, EveryPageEndsWithAFormFeedAndPitchesFollowTheSettings)
{
    ReportOutput::setModo(ReportOutput::Modo::Suprimido);
    TextReport r;
    r.TamanhoQteLPP = TipoLPP::Oito;
    r.FonteTamanhoPadrao = TipoFonteTamanho::S10cpp;
    r.Abrir();
    r.Imp(1, 1, QStringLiteral("UM"));
    r.Novapagina();
    r.Imp(2, 1, QStringLiteral("DOIS"));
    r.Fechar();
    ReportOutput::setModo(ReportOutput::Modo::Interativo);
    const QByteArray got = EpsonStream(r.Documento());
    EXPECT_TRUE(got.startsWith(b("27 64 27 48 27 67 66 18 27 80")));
    EXPECT_EQ(got.mid(10), QByteArray("UM\r\n") + b("12") + "\r\nDOIS\r\n" + b("12"));
}

TEST(EpsonStream, AccentsInCodePage850WhenNotTransliterated)
{
    EXPECT_EQ(EpsonTexto(u"ÇÃO ção é º", TipoAcentuacao::Transliterate), QByteArray("CAO cao e o"));
    EXPECT_EQ(EpsonTexto(u"ção", TipoAcentuacao::Normal), QByteArray("\x87\xC6o"));
    EXPECT_EQ(EpsonTexto(u"€\t", TipoAcentuacao::Transliterate), QByteArray("? "));
}

TEST(PrinterMapping, NameDecidesGraphicOrText)
{
    const std::pair<const char *, ModoImpressora> casos[] = {
        {"EPSON LX-300+", ModoImpressora::EpsonTexto},
        {"Generic / Text Only", ModoImpressora::EpsonTexto},
        {"OKIDATA ML320", ModoImpressora::EpsonTexto},
        {"EPSON Stylus C92", ModoImpressora::Grafico}, // graphic words first
        {"HP LaserJet 1020", ModoImpressora::Grafico},
        {"Gráfico", ModoImpressora::Grafico},
        {"EPSON LX-300 USB", ModoImpressora::Grafico},
        {"RIMA XT-180", ModoImpressora::Rima},
        {"Emilia PR", ModoImpressora::Rima},
        {"Kyocera PCL6", ModoImpressora::HpPcl},
        {"BEMATECH MP-4200", ModoImpressora::Bobina40},
        {"Brother DCP", ModoImpressora::Grafico}, // unknown: graphic
    };
    for (auto [nome, modo] : casos)
        EXPECT_EQ(ModoPorNome(QString::fromUtf8(nome)), modo) << nome;
}

class PortaTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        PrinterPort::setResolver({});
        ReportOutput::setModo(ReportOutput::Modo::Interativo);
    }
    QTemporaryDir dir;
};

TEST_F(PortaTest, DirectPrintingSendsTheStreamToThePortOfTheInstallation)
{
    const QString arquivo = dir.filePath(QStringLiteral("lpt1.prn"));
    PrinterPort::setResolver([&](const QString &porta) { return porta == QLatin1String("LPT1") ? arquivo : QString(); });
    ReportOutput::setModo(ReportOutput::Modo::Interativo);
    TextReport r;
    r.UsaGerenciadorImpr = false; // straight to the port
    r.NumerodeCopias = 2;
    r.Abrir();
    r.ImpF(1, 1, QStringLiteral("DIRETO"), Estilo::Negrito);
    r.Fechar(); // preview off: prints
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), EpsonStream(r.Documento()).repeated(2));

    r.PortaComunicacao = QStringLiteral("LPT2");
    r.Abrir();
    try {
        r.Fechar();
        FAIL() << "an unmapped port printed";
    } catch (const TextReportError &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("A porta de impressão \"LPT2\" não está configurada nesta instalação."));
    }
}

TEST_F(PortaTest, APortMayBeASpoolCommandRunWithoutAShell)
{
    const QString arquivo = dir.filePath(QStringLiteral("spool out.prn"));
    PrinterPort::setResolver([&](const QString &) { return QStringLiteral("|tee \"%1\"").arg(arquivo); });
    PrinterPort::enviar(QByteArray("ABC\x0c"), PrinterPort::destino(QStringLiteral("LPT1")));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("ABC\x0c"));

    EXPECT_THROW(PrinterPort::enviar("X", QStringLiteral("|/nonexistent/program")), TextReportError);
    EXPECT_THROW(PrinterPort::enviar("X", dir.filePath(QStringLiteral("no/such/dir/file"))), TextReportError);
}

} // namespace
