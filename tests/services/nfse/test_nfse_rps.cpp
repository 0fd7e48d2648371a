// The RPS text: line for line as the golden file (escaped text, UTF-8, CR
// LF, amounts with a decimal comma), well formed for xmllint, written whole
// or not at all.
#include "services/nfse/nfse_rps_writer.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Writes one RPS to disk and compares it byte for byte with a golden file, then checks what
// remains when a document is abandoned or has nowhere to go. escrever follows the order the writer
// needs: CriarXML takes the path, each part is built on the document, filled and written by its
// own Gerar, and Fechar comes last.
Decimal D(const char *s) { return Decimal::fromString(QString::fromLatin1(s)); }

// A file that cannot be opened comes back as empty bytes instead of an error, so a missing output
// shows up as a difference from the expected text.
QByteArray ler(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void escrever(const QString &caminho)
{
    TNFSe rps;
    rps.CriarXML(caminho);
    TNFSeIDENTIFICACAO id(rps);
    id.Numero = QStringLiteral("123");
    id.Serie = QStringLiteral("A1");
    id.Tipo = QStringLiteral("1");
    id.DataEmissao = QStringLiteral("2024-03-05T14:07:09");
    id.NaturezaOperacao = QStringLiteral("1");
    id.RegimeEspecialTributacao = QStringLiteral("6");
    id.OptanteSimplesNacional = QStringLiteral("1");
    id.IncentivadorCultural = QStringLiteral("2");
    id.Status = QStringLiteral("1");
    id.Gerar();
    TNFSeSERVICOS s(rps);
    s.ValorServicos = D("1234.5");
    s.ValorPis = D("8.02");
    s.ValorCofins = D("37.035");
    s.ValorIss = D("37.04");
    s.Aliquota = D("3");
    s.IssRetido = 2; // the element is 1 all the same
    s.ItemListaServico = QStringLiteral("14.01");
    s.CodigoTributacaoMunicipio = QStringLiteral("1401");
    s.Discriminacao = QStringLiteral("Revisão & troca de óleo <motor>");
    s.CodigoMunicipio = QStringLiteral("4106902");
    s.Gerar();
    rps.Fechar();
}

TEST(NFSeRps, WritesTheGoldenFileWhateverTheWorkstationsSeparator)
{
    // This locale writes decimals with a point, so the commas in the output must come from the
    // writer itself. The C locale is put back right after writing, before the checks.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("rps.xml"));
    QFile antigo(caminho);
    ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
    // Old content at the path makes the comparison fail if the writer appends to the file or
    // leaves it alone.
    antigo.write("um RPS anterior, mais longo do que nada");
    antigo.close();
    escrever(caminho);
    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(ler(caminho), ler(QStringLiteral(ERP_NFSE_FIXTURES "/rps_123.xml")));
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QStringLiteral("rps.xml")});
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    // The golden comparison has already run here, so only the syntax check is skipped.
    if (xmllint.isEmpty())
        GTEST_SKIP() << "xmllint (libxml2-utils) não instalado";
    QProcess p;
    p.start(xmllint, {QStringLiteral("--noout"), caminho});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

TEST(NFSeRps, NothingTakesThePathUntilTheDocumentIsClosed)
{
    QTemporaryDir pasta;
    const QString caminho = pasta.filePath(QStringLiteral("rps.xml"));
    {
        // The inner block destroys the document before the path is checked, so a destructor that
        // wrote the file would be caught too.
        TNFSe rps;
        rps.CriarXML(caminho);
        TNFSeIDENTIFICACAO id(rps);
        id.Numero = QStringLiteral("1");
        id.Gerar();
    } // never closed: no file
    EXPECT_FALSE(QFile::exists(caminho));
    // a part written before the file exists, and a folder that is not there, are told
    TNFSe solto;
    TNFSeSERVICOS s(solto);
    EXPECT_THROW(s.Gerar(), std::runtime_error);
    EXPECT_THROW(solto.CriarXML(pasta.filePath(QStringLiteral("nao/existe/rps.xml"))), std::runtime_error);
}

} // namespace
