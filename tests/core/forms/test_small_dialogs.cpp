// The shared notice and the two fixed alerts.
#include "core/forms/small_dialogs.h"
#include "core/kernel/startup.h"
#include "core/ui/dialogs.h"
#include "core/ui/form_driver.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(SmallDialogs, NoticeClosesOnEnterAndTheNextCallerSeesOnlyItsLines)
{
    TfrmDialago f;
    EXPECT_EQ(f.Caption(), QStringLiteral("Aviso"));
    EXPECT_TRUE(f.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_EQ(f.Panel->size(), QSize(657, 281));

    f.Mensagem->clear();
    f.Mensagem->appendPlainText(QStringLiteral("Senha incorreta"));
    QString visto;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(d.focusedName(), QStringLiteral("cmdOK"));
        visto = f.Mensagem->toPlainText();
        d.focus(QStringLiteral("Mensagem"));
        d.key(Qt::Key_Return); // closes wherever the focus is
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_EQ(visto, QStringLiteral("Senha incorreta"));
    EXPECT_TRUE(f.Mensagem->toPlainText().isEmpty());

    f.Mensagem->appendPlainText(QStringLiteral("Pedido bloqueado"));
    FormDriver::run(f, [&](FormDriver &d) {
        visto = f.Mensagem->toPlainText();
        d.key(Qt::Key_Escape);
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_EQ(visto, QStringLiteral("Pedido bloqueado"));
}

// one notice for the whole run, made in its row of the creation order
TEST(SmallDialogs, TheStartUpMakesTheNoticeForEveryCaller)
{
    ASSERT_TRUE(CriacaoAplicacao::registrada(QStringLiteral("TfrmDialago")));
    EXPECT_EQ(frmDialago, nullptr);
    EXPECT_TRUE(CriacaoAplicacao::criarTodos().contains(QStringLiteral("TfrmDialago")));
    ASSERT_NE(frmDialago, nullptr);
    EXPECT_EQ(CriacaoAplicacao::instancia(QStringLiteral("TfrmDialago")).get(), static_cast<void *>(frmDialago));
    EXPECT_EQ(frmDialago->objectName(), QStringLiteral("TfrmDialago"));
    CriacaoAplicacao::liberarTodos();
    EXPECT_EQ(frmDialago, nullptr);
}

TEST(SmallDialogs, FixedAlertsShowTheirTextAndCloseOnOK)
{
    TfrmRegistro_Inexistente inexistente;
    TfrmRegistro_Cadastrado cadastrado;
    const struct {
        TfrmAlertaFixo *f;
        const char *texto;
        QSize tamanho;
    } casos[] = {{&inexistente, "Lançamento não localizado !!!", {557, 147}},
                 {&cadastrado, "Lançamento localizado !!!", {531, 147}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(c.f->Caption(), QStringLiteral("Alerta"));
        EXPECT_EQ(c.f->size(), c.tamanho);
        EXPECT_EQ(c.f->lblAtencao->text(), QStringLiteral("Atenção"));
        EXPECT_EQ(c.f->lblMensagem->text(), QString::fromUtf8(c.texto));
        const int r = FormDriver::run(*c.f, [](FormDriver &d) {
            d.click(QStringLiteral("cmdOK"));
            EXPECT_FALSE(d.isOpen());
        });
        EXPECT_EQ(r, mrOk);
    }
}

TEST(SmallDialogs, NotepadClosesOnEscAndStartsEmpty)
{
    {
        TfrmBlocoNotas f;
        FormDriver::run(f, [](FormDriver &d) {
            d.type(QStringLiteral("Nota"), QStringLiteral("ligar para o cliente"));
            d.key(Qt::Key_Escape);
            EXPECT_FALSE(d.isOpen());
        });
    }
    TfrmBlocoNotas outra;
    EXPECT_TRUE(outra.Nota->toPlainText().isEmpty());
    EXPECT_EQ(outra.size(), QSize(910, 442));
}

} // namespace
