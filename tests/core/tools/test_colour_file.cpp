// The colour file of the signed-in user: none when nobody is signed in.
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/tools/color_form.h"
#include "core/tools/color_settings.h"
#include "core/ui/dialogs.h"
#include "core/ui/form_driver.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ArquivoDeCores : public ::testing::Test
{
protected:
    QTemporaryDir pasta;
    void SetUp() override
    {
        ResetWorkingContext();
        DefinirPastaDoPrograma(pasta.path());
        PastaSistema = pasta.path() + QLatin1Char('/');
    }
    void TearDown() override
    {
        TCores::EscolherCor = &TCores::DialogoCor;
        Dialogs::reset();
        DefinirPastaDoPrograma(QString());
        ResetWorkingContext();
    }
    QStringList arquivos() const { return QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden); }
};

TEST_F(ArquivoDeCores, SemUsuarioNaoHaArquivoNemGravacao)
{
    for (const char *usuario : {"", "   ", "\t"}) {
        SCOPED_TRACE(usuario);
        UsuarioAtual = QString::fromLatin1(usuario);
        EXPECT_TRUE(ArquivoCoresUsuario().isEmpty());

        // the start-up uses the defaults and writes no file
        CarregarCores();
        EXPECT_EQ(CorTexto, QStringLiteral("clBlack"));
        CarregarCores(VarianteCores::Principal);
        EXPECT_EQ(CorTela, QStringLiteral("clWhite"));

        // the colour form keeps the chosen colours for the session, writes
        // nothing and reports no failure
        CorTexto = QStringLiteral("clRed");
        EXPECT_TRUE(GravarCoresUsuario());
        Dialogs::Script script;
        TCores::EscolherCor = [](QWidget *, const QColor &, const QString &) { return std::optional<QColor>(); };
        TCores f;
        FormDriver::run(f, [](FormDriver &d) { d.key(Qt::Key_Escape); });
        EXPECT_TRUE(script.shown().isEmpty());
        EXPECT_TRUE(arquivos().isEmpty()) << arquivos().join(u',').toStdString();
    }
    // with CORES.INI the start-up reads: without a user, the defaults
    UsuarioAtual.clear();
    QFile marca(QDir(pasta.path()).filePath(QStringLiteral("CORES.INI")));
    ASSERT_TRUE(marca.open(QIODevice::WriteOnly));
    marca.close();
    CarregarCores();
    EXPECT_EQ(CorTela, QStringLiteral("$00D8D8D8"));
    EXPECT_EQ(arquivos(), QStringList{QStringLiteral("CORES.INI")});
}

TEST_F(ArquivoDeCores, ComUsuarioOArquivoEGravado)
{
    UsuarioAtual = QStringLiteral(" ANA ");
    EXPECT_EQ(ArquivoCoresUsuario(), QDir(pasta.path()).filePath(QStringLiteral("ANA.INI")));
    CarregarCores();
    EXPECT_EQ(arquivos(), QStringList{QStringLiteral("ANA.INI")});
}

} // namespace
