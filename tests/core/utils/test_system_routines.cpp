#include "core/utils/system_routines.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

void criar(const QString &caminho)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

// installs a handler for one test and puts the previous one back
template <typename F, typename Definir>
struct Handler
{
    Definir definir;
    F anterior;
    Handler(Definir d, F novo) : definir(d), anterior(d(std::move(novo))) {}
    ~Handler() { definir(std::move(anterior)); }
};

TEST(ApagarArquivos, DeletesMatchingFilesOnly)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    QDir dir(tmp.path());
    for (const char *nome : {"a.xml", "B.XML", ".oculto.xml", "c.txt", "xml"})
        criar(dir.filePath(nome));
    ASSERT_TRUE(dir.mkdir("pasta.xml"));
    criar(dir.filePath("pasta.xml/d.xml"));

    EXPECT_TRUE(ApagarArquivos(tmp.path() + "/", "*.xml"));
    EXPECT_FALSE(dir.exists("a.xml"));
    EXPECT_FALSE(dir.exists("B.XML"));       // case ignored
    EXPECT_FALSE(dir.exists(".oculto.xml")); // hidden files too
    EXPECT_TRUE(dir.exists("c.txt"));
    EXPECT_TRUE(dir.exists("xml"));
    EXPECT_TRUE(dir.exists("pasta.xml/d.xml")); // folders are skipped, not entered

    EXPECT_TRUE(ApagarArquivos(tmp.path(), "*.*")); // every file, with or without a dot
    EXPECT_FALSE(dir.exists("c.txt"));
    EXPECT_FALSE(dir.exists("xml"));
    EXPECT_TRUE(dir.exists("pasta.xml/d.xml"));
}

TEST(ApagarArquivos, NeverLeavesTheFolder)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    QDir dir(tmp.path());
    ASSERT_TRUE(dir.mkdir("xml"));
    criar(dir.filePath("fora.txt"));
    criar(dir.filePath("xml/dentro.txt"));
    for (const char *mascara : {"../*.txt", "..\\*.txt", "/tmp/*", "", ".."})
        EXPECT_TRUE(ApagarArquivos(dir.filePath("xml"), mascara));
    EXPECT_TRUE(dir.exists("fora.txt"));
    EXPECT_TRUE(dir.exists("xml/dentro.txt"));
    EXPECT_TRUE(ApagarArquivos(dir.filePath("nao-existe"), "*")); // nothing to do, still true
}

TEST(ApagarArquivos, ReportsAFileItCannotDeleteAndGoesOn)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    QDir dir(tmp.path());
    criar(dir.filePath("a.txt"));
    criar(dir.filePath("b.txt"));
    QFile::setPermissions(tmp.path(), QFile::ReadOwner | QFile::ExeOwner);
    QStringList avisos;
    {
        Handler<AvisoUtilitarios, decltype(&DefinirAvisoUtilitarios)> h(
            &DefinirAvisoUtilitarios, [&](const QString &m) { avisos << m; });
        EXPECT_TRUE(ApagarArquivos(tmp.path(), "*.txt"));
    }
    QFile::setPermissions(tmp.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_EQ(avisos.size(), 2);
    EXPECT_EQ(avisos[0], "Erro ao deletar " + QDir::toNativeSeparators(dir.filePath("a.txt")));
}

TEST(AbrirSite, OpensOnlyValidWebAddresses)
{
    QList<QUrl> abertos;
    Handler<AbridorSite, decltype(&DefinirAbridorSite)> h(&DefinirAbridorSite,
                                                          [&](const QUrl &u) { abertos << u; });
    AbrirSite("www.receita.fazenda.gov.br/consulta?cnpj=1");
    AbrirSite("");
    AbrirSite("exa mple.com");
    AbrirSite("javascript:alert(1)");
    AbrirSite("\"; rm -rf ~");
    ASSERT_EQ(abertos.size(), 1);
    EXPECT_EQ(abertos[0].toString(), "http://www.receita.fazenda.gov.br/consulta?cnpj=1");
}

TEST(TeclaLigada, AsksTheInstalledHandler)
{
    EXPECT_FALSE(TeclaLigada(TeclaCapsLock)); // nothing installed
    Handler<ConsultaTeclaLigada, decltype(&DefinirConsultaTeclaLigada)> h(
        &DefinirConsultaTeclaLigada, [](int tecla) { return tecla == TeclaNumLock; });
    EXPECT_TRUE(TeclaLigada(TeclaNumLock));
    EXPECT_FALSE(TeclaLigada(TeclaCapsLock));
}

TEST(ConectadoInternet, AsksTheInstalledCheck)
{
    Handler<ConsultaConexao, decltype(&DefinirConsultaConexao)> h(&DefinirConsultaConexao,
                                                                  [] { return false; });
    EXPECT_FALSE(ConectadoInternet());
    DefinirConsultaConexao([] { return true; });
    EXPECT_TRUE(ConectadoInternet());
}

} // namespace
