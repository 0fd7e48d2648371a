// The help texts: who reads them, who writes them, and what Esc stores.
#include "core/access/form_launcher.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/tools/help_form.h"
#include "core/ui/dialogs.h"
#include "core/ui/form_driver.h"

#include "testdb.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class HelpFormTest : public ::testing::Test
{
protected:
    TestDatabase db;
    RAVAzorudi dm;

    void SetUp() override
    {
        ResetWorkingContext();
        ServidorBanco = db.address();
        UsuarioBanco = db.params().user;
        SenhaBanco = db.params().password;
        VIVudorov = &dm;
        dm.CONEXAO.Open();
        FormularioAtivo = QStringLiteral("TCADCidade");
        ControleAtivo = QStringLiteral("dbDescricao");
        // the release answers what the test puts in `liberar`
        FormRegistry::registrar(QStringLiteral("TfrmLiberacao"), [] { return new Form; });
        Dialogs::script({});
    }
    void TearDown() override
    {
        Dialogs::reset();
        FormRegistry::remover(QStringLiteral("TfrmLiberacao"));
        dm.CONEXAO.Close();
        VIVudorov = nullptr;
        ResetWorkingContext();
    }
    void ajuda(const QString &objeto, const QString &texto)
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("INSERT INTO AJUDA (FORM, OBJETO, TEXTO) VALUES ('TCADCidade', :O, :T)"));
        q.setParam(0, objeto);
        q.setParam(1, texto);
        q.ExecSQL();
    }
    // the TEXTO of the pair, "<none>" without a row
    QString texto(const QString &objeto = QStringLiteral("dbDescricao"))
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("SELECT TEXTO FROM AJUDA WHERE FORM = 'TCADCidade' AND OBJETO = :O"));
        q.setParam(0, objeto);
        q.Open();
        return q.IsEmpty() ? QStringLiteral("<none>") : dbvalue::toString(q.value(QStringLiteral("TEXTO")));
    }
    static void liberacao(bool liberar)
    {
        FormDriver::onNextModal([liberar](FormDriver &) { LiberadoSupervisor = liberar; });
    }
};

} // namespace

TEST_F(HelpFormTest, SuperUserGetsARowAtOnceAndEscSavesTheTypedText)
{
    UsuarioSuper = QStringLiteral("S");
    TAjuda f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.Caption(), QStringLiteral("AJUDA DA CELULA"));
        EXPECT_EQ(texto(), QStringLiteral("Digite o Texto Aqui...")); // inserted on opening
        EXPECT_EQ(f.pnlSituacao->text(), QStringLiteral("Incluindo..."));
        EXPECT_TRUE(f.memAjuda->toPlainText().isEmpty());
        EXPECT_EQ(f.pnlCaps->text(), QStringLiteral("Caps Lock Off"));
        EXPECT_EQ(f.pnlNum->text(), QStringLiteral("Num Lock Off"));
        EXPECT_EQ(f.pnlLinha->text(), QStringLiteral("Lin: 1"));

        d.key(Qt::Key_Escape); // nothing typed: asked for the text, still open
        EXPECT_EQ(Dialogs::shownTexts(), QStringList({QStringLiteral("Informe o Texto de Ajuda")}));
        EXPECT_TRUE(d.isOpen());
        EXPECT_EQ(texto(), QStringLiteral("Digite o Texto Aqui..."));

        d.type(QStringLiteral("memAjuda"), QStringLiteral("Nome"));
        d.key(Qt::Key_Return);
        d.type(QStringLiteral("da cidade"));
        EXPECT_EQ(f.pnlLinha->text(), QStringLiteral("Lin: 2"));
        EXPECT_EQ(f.pnlColuna->text(), QStringLiteral("Col: 10"));
        d.key(Qt::Key_Escape);
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_EQ(texto(), QStringLiteral("Nome\nda cidade"));
}

TEST_F(HelpFormTest, ScreenHelpIsEditedInPlace)
{
    UsuarioSuper = QStringLiteral("S");
    ControleAtivo = QStringLiteral("FORM");
    ajuda(QStringLiteral("FORM"), QStringLiteral("Cadastro das cidades."));
    TAjuda f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.Caption(), QStringLiteral("AJUDA DA TELA"));
        EXPECT_EQ(f.memAjuda->toPlainText(), QStringLiteral("Cadastro das cidades."));
        EXPECT_EQ(f.pnlSituacao->text(), QStringLiteral("Editando..."));
        d.focus(QStringLiteral("memAjuda"));
        d.key(Qt::Key_End, Qt::ControlModifier);
        d.type(QStringLiteral(" UF!"));
        d.key(Qt::Key_Escape);
    });
    EXPECT_EQ(texto(QStringLiteral("FORM")), QStringLiteral("Cadastro das cidades. UF!"));
}

TEST_F(HelpFormTest, OtherUsersReadOnlyUnlessReleased)
{
    UsuarioSuper = QStringLiteral("N");
    ajuda(QStringLiteral("dbDescricao"), QStringLiteral("Nome oficial."));
    {
        TAjuda f;
        FormDriver::run(f, [&](FormDriver &d) {
            EXPECT_EQ(f.memAjuda->toPlainText(), QStringLiteral("Nome oficial."));
            EXPECT_TRUE(f.memAjuda->isReadOnly());
            EXPECT_TRUE(f.cmdEditar->isVisible());
            // a release left from before, with no release form to ask: nothing
            FormRegistry::remover(QStringLiteral("TfrmLiberacao"));
            LiberadoSupervisor = true;
            d.key(Qt::Key_F3);
            EXPECT_TRUE(f.memAjuda->isReadOnly());
            EXPECT_EQ(Dialogs::shownTexts(), QStringList({QString::fromUtf8(AvisoFormularioIndisponivel)}));
            FormRegistry::registrar(QStringLiteral("TfrmLiberacao"), [] { return new Form; });
            Dialogs::script({});
            liberacao(false);
            d.key(Qt::Key_F3); // the release refused
            EXPECT_EQ(FormDriver::pendingModals(), 0);
            EXPECT_TRUE(f.memAjuda->isReadOnly());
            d.type(QStringLiteral("memAjuda"), QStringLiteral("xyz"));
            EXPECT_EQ(f.memAjuda->toPlainText(), QStringLiteral("Nome oficial."));
            d.key(Qt::Key_Escape);
            EXPECT_FALSE(d.isOpen());
        });
        EXPECT_EQ(texto(), QStringLiteral("Nome oficial."));
    }
    {
        // a control without text: shown empty, nothing written
        ControleAtivo = QStringLiteral("dbUF");
        TAjuda f;
        FormDriver::run(f, [&](FormDriver &d) {
            EXPECT_TRUE(f.memAjuda->toPlainText().isEmpty());
            d.key(Qt::Key_Escape);
        });
        EXPECT_EQ(texto(QStringLiteral("dbUF")), QStringLiteral("<none>"));
        EXPECT_TRUE(Dialogs::shownTexts().isEmpty());
    }
    {
        // released: the row comes now, and Esc saves
        TAjuda f;
        FormDriver::run(f, [&](FormDriver &d) {
            liberacao(true);
            d.click(QStringLiteral("cmdEditar"));
            EXPECT_FALSE(f.memAjuda->isReadOnly());
            EXPECT_EQ(f.pnlSituacao->text(), QStringLiteral("Incluindo..."));
            EXPECT_EQ(texto(QStringLiteral("dbUF")), QStringLiteral("Digite o Texto Aqui..."));
            d.type(QStringLiteral("memAjuda"), QStringLiteral("Sigla"));
            d.key(Qt::Key_Escape);
        });
        EXPECT_EQ(texto(QStringLiteral("dbUF")), QStringLiteral("Sigla"));
        EXPECT_FALSE(LiberadoSupervisor); // the release served this edit only
    }
}
