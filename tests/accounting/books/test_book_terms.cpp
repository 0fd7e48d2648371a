// The opening and closing terms of the books: the calls they make on the
// word-processor layer, and the OpenDocument file read back by outside
// readers (odt2txt for the text, python3-odf for the title's style).
#include "accounting/books/book_terms.h"

#include "core/docs/documento_odt.h"
#include "core/korvat/korvat.h"

#include "local_server_process.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace LivrosContabeis;

namespace {

// Supplies one complete company and book for the tests of this file. The trade name and the legal
// name differ on purpose, because the opening term is expected to print LOJA BOA and the closing
// one LOJA BOA COMERCIO LTDA. Pages are given as 120 and expected as 00120, while book number 7 is
// expected unpadded.
DadosTermo dados(const QString &tipo = LivroRazao)
{
    DadosTermo d;
    d.livro = QStringLiteral("7");
    d.paginas = QStringLiteral("120");
    d.tipoLivro = tipo;
    d.data = QDate(2026, 12, 31);
    EmpresaLivros &e = d.empresa;
    e.fantasia = QStringLiteral("LOJA BOA");
    e.razao = QStringLiteral("LOJA BOA COMERCIO LTDA");
    e.cidade = QStringLiteral("CAMPINAS");
    e.uf = QStringLiteral("SP");
    e.endereco = QStringLiteral("RUA DAS FLORES");
    e.numero = QStringLiteral("100");
    e.bairro = QStringLiteral("CENTRO");
    e.estado = QStringLiteral("SAO PAULO");
    e.juntaNumero = QStringLiteral("35200012345");
    e.juntaData = QDate(2010, 4, 29);
    e.cnpj = QStringLiteral("11.222.333/0001-81");
    e.inscricao = QStringLiteral("123456789");
    e.responsavelNome = QStringLiteral("JOAO DONO");
    e.responsavelCPF = QStringLiteral("111.444.777-35");
    e.responsavelCargo = QStringLiteral("SOCIO ADMINISTRADOR");
    e.contadorNome = QStringLiteral("ANA CONTADORA");
    e.contadorCRC = QStringLiteral("SP-123456");
    e.contadorCategoria = QStringLiteral("CONTADOR");
    return d;
}

// Gives an expected text the form the recorder logs, insert(...). Formatting calls such as bold or
// CenterPara are compared under their bare names.
QString ins(const QString &t) { return QStringLiteral("insert(") + t + QLatin1Char(')'); }

// Builds the whole expected call list of one term. How the text is cut into inserts is part of the
// expectation: two inserts merged into one would give the same document but fail the comparison.
// The long dates are built with ExtensoMes itself, so an error in its wording would not show here.
QStringList sequencia(Termo termo)
{
    const bool abertura = termo == Termo::Abertura;
    // Four returns or four tabs are expected as one insert of four characters, not as four calls.
    const QString cr4(4, QLatin1Char('\r')), tab4(4, QLatin1Char('\t')), regua(35, QLatin1Char('-'));
    // The runs of blanks are literal: two after "servirá" in the opening term, three after "razão"
    // in both. Size 11 and bold(false) come after the title's returns, so the body does not
    // inherit the 18 point bold.
    QStringList s = {
        QStringLiteral("AppShow"), QStringLiteral("FileNew"), QStringLiteral("FontSize(18)"), QStringLiteral("bold"),
        QStringLiteral("CenterPara"),
        ins(abertura ? QStringLiteral("TERMO DE ABERTURA DO LIVRO") : QStringLiteral("TERMO DE ENCERRAMENTO DO LIVRO")),
        ins(cr4), QStringLiteral("FontSize(11)"), QStringLiteral("bold(false)"), QStringLiteral("JustifyPara"),
        ins(QStringLiteral("\t")),
        ins(QString::fromUtf8(abertura ? "Contém" : "Conteve") +
            QStringLiteral(" o presente livro mercantil 00120 folhas eletronicamente numeradas e ")),
        ins(QString::fromUtf8(abertura ? "servirá  de " : "serviu de ") + QString::fromUtf8("razão   de número 7 da firma ") +
            (abertura ? QStringLiteral("LOJA BOA") : QStringLiteral("LOJA BOA COMERCIO LTDA")) + QLatin1Char(',')),
        ins(QStringLiteral("com sede em CAMPINAS,SP a RUA DAS FLORES,100 - CENTRO, registrada na JUNTA COMERCIAL DO ")),
        ins(QString::fromUtf8("Estado de SAO PAULO,sob número 35200012345")),
        ins(QStringLiteral(" por despacho em ") + ExtensoMes(QDate(2010, 4, 29))),
        ins(QString::fromUtf8(" com inscrição no C.N.P.J sob número 11.222.333/0001-81, inscrição estadual número 123456789")),
        ins(QStringLiteral("\r\t\r\t")),
        ins(QString::fromUtf8("Conforme Instrução Normativa n.107 de 23 de maio de 2008, declaramos ")),
        ins(QStringLiteral("que o presente livro encontra-se totalmente escriturado.")), ins(cr4),
        QStringLiteral("RightPara"), ins(QStringLiteral("CAMPINAS-SP, ") + ExtensoMes(QDate(2026, 12, 31)) + QLatin1Char('.')),
        ins(cr4), QStringLiteral("LeftPara"), ins(regua), ins(tab4), ins(regua), ins(QStringLiteral("\r"))};
    // The opening term leaves the row of the signers' roles blank but keeps its tabs and its
    // return, so it makes two calls fewer here than the closing term, which inserts SOCIO
    // ADMINISTRADOR and CONTADOR.
    if (abertura)
        s << ins(tab4) << ins(QStringLiteral("\r"));
    else
        s << ins(QStringLiteral("SOCIO ADMINISTRADOR")) << ins(tab4) << ins(QStringLiteral("CONTADOR")) << ins(QStringLiteral("\r"));
    // Names and documents share the four-tab gap, which puts the company's signer on the left and
    // the accountant on the right. Concluir has to be the last call, after the whole text is in.
    s << ins(QStringLiteral("JOAO DONO")) << ins(tab4) << ins(QStringLiteral("ANA CONTADORA")) << ins(QStringLiteral("\r"))
      << ins(QStringLiteral("CPF - 111.444.777-35")) << ins(tab4) << ins(QStringLiteral("CRC - SP-123456"))
      << QStringLiteral("Concluir");
    return s;
}

TEST(BookTerms, BothTermsMakeTheirCallsInOrder)
{
    for (Termo termo : {Termo::Abertura, Termo::Encerramento}) {
        // A new recorder for each term, so the calls of the opening term are not counted with
        // those of the closing one.
        DocumentoTextoGravado d;
        EscreverTermo(d, termo, dados());
        const QStringList esperado = sequencia(termo);
        // Stops the test on a different length, since the loop below indexes both lists by the
        // expected size and would run past a shorter one.
        ASSERT_EQ(d.chamadas.size(), esperado.size()) << int(termo);
        for (int i = 0; i < esperado.size(); ++i)
            EXPECT_EQ(d.chamadas[i], esperado[i]) << "termo " << int(termo) << " chamada " << i;
    }
    // The flag picks the book kind in the name, false for Diario and true for Razao. Month and day
    // keep two digits: 2 January 2026 gives 20260102.
    EXPECT_EQ(NomeArquivoTermo(Termo::Abertura, false, QDate(2026, 12, 31)), QStringLiteral("TermoAbertura_Diario_20261231.odt"));
    EXPECT_EQ(NomeArquivoTermo(Termo::Encerramento, true, QDate(2026, 1, 2)), QStringLiteral("TermoEncerramento_Razao_20260102.odt"));
}

// Writes a real file into a temporary folder and replaces the step that opens the finished
// document with one that only notes its path.
class BookTermsFile : public ::testing::Test
{
protected:
    QTemporaryDir pasta;
    QStringList abertos;
    void SetUp() override
    {
        DocumentoOdt::setAbridor([this](const QString &c) { abertos << c; });
    }
    // The opener is static and its lambda holds this fixture, so it has to be cleared before the
    // fixture is destroyed.
    void TearDown() override { DocumentoOdt::setAbridor({}); }
    QString gravar()
    {
        // Nothing here creates the termos subfolder; writing the document has to do it.
        const QString caminho = pasta.filePath(QStringLiteral("termos/TermoAbertura_Razao_20261231.odt"));
        // The document is local, so it is already destroyed when a reader gets the path.
        DocumentoOdt d(caminho);
        EscreverTermo(d, Termo::Abertura, dados());
        return caminho;
    }
};

TEST_F(BookTermsFile, Odt2txtReadsTheTextWithItsBlanksAndTabs)
{
    const QString programa = QStandardPaths::findExecutable(QStringLiteral("odt2txt"));
    if (programa.isEmpty())
        GTEST_SKIP() << "odt2txt não instalado (pacote odt2txt)";
    const QString caminho = gravar();
    // The finished document is handed to the opener once, under the path it was saved to.
    EXPECT_EQ(abertos, QStringList{caminho});
    QProcess p;
    // Width -1 turns off line wrapping, which would otherwise break the long sentences at places
    // the comparison does not expect.
    p.start(programa, {QStringLiteral("--width=-1"), QStringLiteral("--encoding=UTF-8"), caminho});
    ASSERT_TRUE(p.waitForFinished(20000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(texto.contains(QStringLiteral("TERMO DE ABERTURA DO LIVRO"))) << texto.toStdString();
    // odt2txt shows a row of blanks and a tab as one blank
    const QString corrido = texto.simplified();
    // Here simplified() has reduced each run of blanks to one, so this text has single blanks
    // where the call list has two or three. The exact spacing is left to the style test below.
    EXPECT_TRUE(corrido.contains(QString::fromUtf8("Contém o presente livro mercantil 00120 folhas eletronicamente numeradas e "
                                                   "servirá de razão de número 7 da firma LOJA BOA,com sede em CAMPINAS,SP a "
                                                   "RUA DAS FLORES,100 - CENTRO, registrada na JUNTA COMERCIAL DO Estado de "
                                                   "SAO PAULO,sob número 35200012345 por despacho em ")))
        << texto.toStdString();
    EXPECT_TRUE(corrido.contains(QString::fromUtf8("que o presente livro encontra-se totalmente escriturado.")));
    EXPECT_TRUE(corrido.contains(QStringLiteral("CAMPINAS-SP, ") + ExtensoMes(QDate(2026, 12, 31)) + QLatin1Char('.')));
    // The end can be matched because simplified() also trims the last line break and joins the two
    // signature rows.
    EXPECT_TRUE(corrido.endsWith(QStringLiteral("JOAO DONO ANA CONTADORA CPF - 111.444.777-35 CRC - SP-123456")))
        << texto.toStdString();
}

TEST_F(BookTermsFile, TheTitleIs18PointBoldCentred)
{
    const QString python = PythonComModulo(QStringLiteral("odf"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3-odf não instalado";
    const QString caminho = gravar();
    // The title is paragraph 0. The four returns after it close it and three empty paragraphs, so
    // the body is paragraph 4. Styles are looked up by name among the automatic ones. A missing
    // property makes the script fail, which shows as a nonzero exit code.
    const QString script = QStringLiteral(R"PY(
import sys
from odf.opendocument import load
from odf import text, style, teletype
from odf.namespaces import FONS, STYLENS, TEXTNS
doc = load(sys.argv[1])
estilos = {s.getAttrNS(STYLENS, 'name'): s for s in doc.automaticstyles.getElementsByType(style.Style)}
def props(nome, tipo):
    for p in estilos[nome].getElementsByType(tipo):
        return p
p = doc.text.getElementsByType(text.P)[0]
span = p.getElementsByType(text.Span)[0]
pp = props(p.getAttrNS(TEXTNS, 'style-name'), style.ParagraphProperties)
tp = props(span.getAttrNS(TEXTNS, 'style-name'), style.TextProperties)
corpo = doc.text.getElementsByType(text.P)[4].getElementsByType(text.Span)[0]
tc = props(corpo.getAttrNS(TEXTNS, 'style-name'), style.TextProperties)
pc = props(doc.text.getElementsByType(text.P)[4].getAttrNS(TEXTNS, 'style-name'), style.ParagraphProperties)
print(str(span), pp.getAttrNS(FONS, 'text-align'), tp.getAttrNS(FONS, 'font-size'), tp.getAttrNS(FONS, 'font-weight'),
      tc.getAttrNS(FONS, 'font-size'), tc.getAttrNS(FONS, 'font-weight'), pc.getAttrNS(FONS, 'text-align'), sep='|')
corrido = teletype.extractText(doc.text.getElementsByType(text.P)[4])
print(corrido.startswith('\t'), 'servirá  de razão   de número 7 da firma' in corrido, sep='|')
)PY");
    QProcess p;
    // The arguments go to Python without a shell, so the script's quotes and line breaks arrive
    // intact. With -c, the path is sys.argv[1].
    p.start(python, {QStringLiteral("-c"), script, caminho});
    ASSERT_TRUE(p.waitForFinished(20000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    // Without trimmed() the last line break would add an empty third element and fail the size
    // check.
    const QStringList saida = QString::fromUtf8(p.readAllStandardOutput()).trimmed().split(QLatin1Char('\n'));
    ASSERT_EQ(saida.size(), 2);
    EXPECT_EQ(saida[0], QStringLiteral("TERMO DE ABERTURA DO LIVRO|center|18pt|bold|11pt|normal|justify"));
    // the tab and every blank kept: "razão  " and " de número " give three
    EXPECT_EQ(saida[1], QStringLiteral("True|True"));
}

} // namespace
