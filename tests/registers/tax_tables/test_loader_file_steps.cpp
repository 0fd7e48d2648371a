// The loader's file buttons run the reference-file imports on the files of
// the program folder: the rows written, the result line in the status bar
// and the closing message, or the missing file's message.
#include "tests/core/refdata_import/import_files.h"

#include "core/kernel/startup.h"
#include "core/refdata/database_form.h"
#include "registers/registers_registration.h"
#include "tests/support/register_db.h"

#include <QPushButton>
#include <QStatusBar>

namespace {

class EtapasDeArquivo : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        DefinirPastaDoPrograma(arquivos.pasta());
        RegistrarFormulariosCadastros();
    }
    void TearDown() override
    {
        DefinirPastaDoPrograma(QString());
        RegisterDbTest::TearDown();
    }
    void clicar(TfrmDatabase &f, const char *botao)
    {
        auto *b = f.findChild<QPushButton *>(QString::fromLatin1(botao));
        ASSERT_NE(b, nullptr) << botao;
        b->click();
    }

    ArquivosImportacao arquivos;
};

} // namespace

TEST_F(EtapasDeArquivo, BotoesImportamOsArquivosDaPastaDoPrograma)
{
    arquivos.escrever(QStringLiteral("IMPORTACAO/cfop.txt"),
                      {QStringLiteral("5101Venda de produção"), QStringLiteral("5102Venda de mercadoria")});
    TfrmDatabase form;
    form.show();
    clicar(form, "Button15");
    EXPECT_EQ(Dialogs::shownTexts(), QStringList({QStringLiteral("Concluido !!!")}));
    EXPECT_EQ(form.sb->currentMessage(), QStringLiteral("00002 registros. 00002 inserido(s)."));
    EXPECT_EQ(scalar(QStringLiteral("SELECT DESCRICAO FROM CFOP WHERE CFOP = 5101")).toString(),
              QStringLiteral("VENDA DE PRODUÇÃO"));

    // without its file, the legal natures come from the public table inside the program
    Dialogs::script({});
    clicar(form, "Button34");
    EXPECT_EQ(Dialogs::shownTexts(), QStringList({QStringLiteral("Concluido !!!")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT DESCRICAO FROM NATUREZA_JURIDICA WHERE CODIGO = 2062")).toString(),
              QStringLiteral("SOCIEDADE EMPRESÁRIA LIMITADA"));
}
