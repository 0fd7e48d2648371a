// Message, confirmation and input boxes: the scripted answers the tests use,
// and the real box with its Portuguese buttons.
#include "core/ui/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStyle>
#include <QTimer>

#include <gtest/gtest.h>

#include "print_qt.h"

namespace {

// the message box on screen; a failed lookup closes whatever box there is so
// that the test goes on instead of waiting
QMessageBox *openBox()
{
    if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
        return box;
    ADD_FAILURE() << "no message box on screen";
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *b = qobject_cast<QMessageBox *>(w); b && b->isVisible())
            b->done(0);
    return nullptr;
}

class DialogsTest : public ::testing::Test
{
protected:
    void TearDown() override { Dialogs::reset(); }
};

TEST_F(DialogsTest, ScriptAnswersInOrderAndRecordsEveryBox)
{
    Dialogs::script({Dialogs::Yes, Dialogs::No, Dialogs::Typed(QStringLiteral("123")), Dialogs::Cancel});

    EXPECT_TRUE(Dialogs::Confirm(QStringLiteral("Confirma a Exclusão?")));
    Dialogs::Information(QStringLiteral("NENHUM REGISTRO SELECIONADO !!!")); // OK only: takes no answer
    EXPECT_FALSE(Dialogs::Confirm(QStringLiteral("Deseja Cancelar?"), QStringLiteral("Atenção")));
    Dialogs::Warning(QStringLiteral("Acesso negado !!!"));
    QString code = QStringLiteral("1");
    EXPECT_TRUE(Dialogs::InputQuery(QStringLiteral("Pedido"), QStringLiteral("Número do pedido:"), code));
    EXPECT_EQ(code, QStringLiteral("123"));
    EXPECT_EQ(Dialogs::InputBox(QStringLiteral("Pedido"), QStringLiteral("Outro:"), QStringLiteral("7")), QStringLiteral("7"));
    Dialogs::Error(QStringLiteral("Linha 1\rLinha 2\r\nLinha 3"));

    const QList<Dialogs::Record> &s = Dialogs::shown();
    ASSERT_EQ(s.size(), 7);
    using K = Dialogs::Kind;
    const std::vector<std::tuple<K, QString, QString, Dialogs::Answer>> want = {
        {K::Confirmation, QStringLiteral("Confirmação"), QStringLiteral("Confirma a Exclusão?"), Dialogs::Yes},
        {K::Information, QStringLiteral("Informação"), QStringLiteral("NENHUM REGISTRO SELECIONADO !!!"), Dialogs::Ok},
        {K::Confirmation, QStringLiteral("Atenção"), QStringLiteral("Deseja Cancelar?"), Dialogs::No},
        {K::Warning, QStringLiteral("Aviso"), QStringLiteral("Acesso negado !!!"), Dialogs::Ok},
        {K::Input, QStringLiteral("Pedido"), QStringLiteral("Número do pedido:"), Dialogs::Ok},
        {K::Input, QStringLiteral("Pedido"), QStringLiteral("Outro:"), Dialogs::Cancel},
        {K::Error, QStringLiteral("Erro"), QStringLiteral("Linha 1\nLinha 2\nLinha 3"), Dialogs::Ok},
    };
    for (int i = 0; i < s.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s[i].kind, std::get<0>(want[i]));
        EXPECT_EQ(s[i].title, std::get<1>(want[i]));
        EXPECT_EQ(s[i].text, std::get<2>(want[i]));
        EXPECT_EQ(s[i].answer, std::get<3>(want[i]));
    }
    EXPECT_EQ(s[4].typed, QStringLiteral("123"));
    EXPECT_EQ(Dialogs::remainingAnswers(), 0);
}

TEST_F(DialogsTest, ScriptFailsLoudly)
{
    Dialogs::script({});
    Dialogs::Information(QStringLiteral("nada a perguntar")); // fine without answers
    EXPECT_THROW(Dialogs::Confirm(QStringLiteral("Confirma?")), Dialogs::ScriptError);
    QString v;
    EXPECT_THROW(Dialogs::InputQuery(QStringLiteral("t"), QStringLiteral("p"), v), Dialogs::ScriptError);

    // an answer that is not a button of the box
    Dialogs::script({Dialogs::Ok});
    EXPECT_THROW(Dialogs::Confirm(QStringLiteral("Confirma?")), Dialogs::ScriptError);
    Dialogs::script({Dialogs::Yes});
    EXPECT_THROW(Dialogs::InputQuery(QStringLiteral("t"), QStringLiteral("p"), v), Dialogs::ScriptError);

    // a question with its own buttons takes any of them
    Dialogs::script({Dialogs::Retry});
    EXPECT_EQ(Dialogs::Question(Dialogs::Kind::Error, QStringLiteral("Falha"), Dialogs::Abort | Dialogs::Retry | Dialogs::Ignore),
              Dialogs::Retry);
}

TEST_F(DialogsTest, ScriptGuardEndsScriptedMode)
{
    {
        Dialogs::Script script({Dialogs::No});
        EXPECT_TRUE(Dialogs::scripted());
        EXPECT_FALSE(Dialogs::Confirm(QStringLiteral("Sair?")));
        EXPECT_EQ(script.shown().size(), 1);
    }
    EXPECT_FALSE(Dialogs::scripted());
    EXPECT_TRUE(Dialogs::shown().isEmpty());
}

TEST_F(DialogsTest, RealBoxHasPortugueseButtons)
{
    ASSERT_FALSE(Dialogs::scripted());
    QStringList buttons;
    QString text, title;
    QTimer::singleShot(0, [&] {
        QMessageBox *box = openBox();
        if (!box)
            return;
        text = box->text();
        title = box->windowTitle();
        for (QAbstractButton *b : box->buttons())
            buttons << b->text();
        // Esc answers "Não" on a Yes/No box
        if (box->escapeButton())
            box->escapeButton()->click();
        else
            box->done(0);
    });
    EXPECT_FALSE(Dialogs::Confirm(QStringLiteral("Confirma a Exclusão?\rSem volta.")));
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("&Não"), QStringLiteral("&Sim")}));
    EXPECT_EQ(text, QStringLiteral("Confirma a Exclusão?\nSem volta."));
    EXPECT_EQ(title, QStringLiteral("Confirmação"));

    QTimer::singleShot(0, [&] {
        QMessageBox *box = openBox();
        if (!box)
            return;
        buttons.clear();
        for (QAbstractButton *b : box->buttons())
            buttons << b->text();
        box->buttons().constFirst()->click();
    });
    Dialogs::Question(Dialogs::Kind::Warning, QStringLiteral("?"), Dialogs::Ok | Dialogs::Cancel);
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("Cancelar"), QStringLiteral("OK")}));
}

} // namespace

TEST(ApplicationStyle, PasswordEditsShowStars)
{
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter), int('*'));
}
