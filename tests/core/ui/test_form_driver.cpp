// The test driver with forms that the code under test opens at the top
// level, as the launcher does for a menu command: the steps queued before
// drive them, in order, and a form left without steps fails at once instead
// of waiting for a human.
#include "core/ui/dialogs.h"
#include "core/ui/form.h"
#include "core/ui/form_driver.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

struct Ficha : Form {
    explicit Ficha(const QString &nome)
    {
        setObjectName(nome);
        auto *l = new QVBoxLayout(this);
        auto *e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("txtNome"));
        l->addWidget(e);
    }
};

// what the launcher does: create the form, show it modally, read it, free it
QString abrir(const QString &nome)
{
    Ficha f(nome);
    f.ShowModal();
    return f.findChild<QLineEdit *>(QStringLiteral("txtNome"))->text();
}

class TopLevelForms : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // a form that entered an event loop of its own is closed, so that a
        // fault shows as a failure and never as a hang
        guarda_.setSingleShot(true);
        guarda_.setInterval(10000);
        QObject::connect(&guarda_, &QTimer::timeout, [this] {
            travou_ = true;
            if (QWidget *w = QApplication::activeModalWidget())
                w->close();
        });
        guarda_.start();
        anterior_ = bool(Form::modalRunner());
    }
    void TearDown() override
    {
        guarda_.stop();
        EXPECT_FALSE(travou_) << "um formulário ficou esperando o usuário";
        // no runner of the driver is left behind
        EXPECT_EQ(bool(Form::modalRunner()), anterior_);
        EXPECT_EQ(FormDriver::pendingModals(), 0);
        Dialogs::reset();
    }
    QTimer guarda_;
    bool travou_ = false;
    bool anterior_ = false;
};

TEST_F(TopLevelForms, QueuedStepsDriveTheFormsTheCodeOpensInOrder)
{
    QStringList vistos;
    for (const char *texto : {"PRIMEIRO", "SEGUNDO"})
        FormDriver::onNextModal([&vistos, texto](FormDriver &d) {
            vistos << d.form().objectName();
            EXPECT_TRUE(FormDriver::running());
            d.type(QStringLiteral("txtNome"), QString::fromLatin1(texto));
        });
    EXPECT_EQ(abrir(QStringLiteral("frmA")), QStringLiteral("PRIMEIRO"));
    EXPECT_EQ(FormDriver::pendingModals(), 1);
    EXPECT_EQ(abrir(QStringLiteral("frmB")), QStringLiteral("SEGUNDO"));
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("frmA"), QStringLiteral("frmB")}));
    EXPECT_FALSE(FormDriver::running());
}

TEST_F(TopLevelForms, AFormOpenedFromATopLevelFormTakesTheNextSteps)
{
    QString interno;
    FormDriver::onNextModal([&](FormDriver &d) {
        FormDriver::onNextModal([](FormDriver &s) { s.type(QStringLiteral("txtNome"), QStringLiteral("PESQUISA")); });
        interno = abrir(QStringLiteral("frmPesquisa"));
        d.type(QStringLiteral("txtNome"), interno);
    });
    EXPECT_EQ(abrir(QStringLiteral("frmCadastro")), QStringLiteral("PESQUISA"));
    EXPECT_EQ(interno, QStringLiteral("PESQUISA"));
}

TEST_F(TopLevelForms, AFailingStepOrABoxWithoutAnswerReachesTheTestAndTheNextStepsStillWait)
{
    FormDriver::onNextModal([](FormDriver &d) { d.widget(QStringLiteral("txtNada")); });
    FormDriver::onNextModal([](FormDriver &d) { Dialogs::Confirm(QStringLiteral("Confirma?")); (void)d; });
    FormDriver::onNextModal([](FormDriver &d) { d.type(QStringLiteral("txtNome"), QStringLiteral("OK")); });
    EXPECT_THROW(abrir(QStringLiteral("frmA")), FormDriver::Error);
    EXPECT_THROW(abrir(QStringLiteral("frmB")), Dialogs::ScriptError);
    EXPECT_EQ(abrir(QStringLiteral("frmC")), QStringLiteral("OK"));
}

TEST_F(TopLevelForms, StepsNoFormTookEndWithTheOutermostRun)
{
    FormDriver::onNextModal([](FormDriver &) {});
    Ficha f(QStringLiteral("frmA"));
    FormDriver::run(f, [](FormDriver &) {});
    // the queued steps are gone, and with them the driver's runner
    EXPECT_EQ(FormDriver::pendingModals(), 0);
}

} // namespace
