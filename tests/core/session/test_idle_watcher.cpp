// The idle count: what resets it, when the lock comes, and the check run by
// the event loop when it runs out of events.
#include "core/kernel/working_context.h"
#include "core/ui/form.h"

#include "core/session/idle_watcher.h"

#include <QAction>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

TEST(IdleWatcher, TicksCountOutsideSecurityModeOnly)
{
    ResetWorkingContext();
    VigiaOcioso vigia;
    QSignalSpy sinais(&vigia, &VigiaOcioso::ContadorAlterado);
    EXPECT_EQ(vigia.Timer().interval(), 1000);
    EXPECT_FALSE(vigia.Contando());
    vigia.Contar();
    vigia.Contar();
    EXPECT_EQ(ContadorOcioso, 2);
    ModoSeguranca = true;
    vigia.Contar();
    EXPECT_EQ(ContadorOcioso, 2);
    ASSERT_EQ(sinais.count(), 2);
    EXPECT_EQ(sinais.at(1).at(0).toInt(), 2);
    ResetWorkingContext();
}

TEST(IdleWatcher, LocksOnlyAtTheLimitOutsideSecurityModeAndNeverWithLimitZero)
{
    const struct {
        const char *nome;
        int limite, contador;
        bool seguranca, bloqueia;
    } casos[] = {
        {"limit 0 switches the lock off", 0, 1000000, false, false},
        {"below the limit", 6000, 5999, false, false},
        {"at the limit", 6000, 6000, false, true},
        {"past the limit", 5, 7, false, true},
        {"already locked", 5, 9, true, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        ResetWorkingContext();
        LimiteOcioso = c.limite;
        ContadorOcioso = c.contador;
        ModoSeguranca = c.seguranca;
        VigiaOcioso vigia;
        int bloqueios = 0;
        bool segurancaNoBloqueio = false;
        vigia.AoBloquear = [&] {
            ++bloqueios;
            segurancaNoBloqueio = ModoSeguranca && ContadorOcioso == 0;
        };
        EXPECT_EQ(vigia.VerificarOcioso(), c.bloqueia);
        EXPECT_EQ(bloqueios, c.bloqueia ? 1 : 0);
        EXPECT_EQ(segurancaNoBloqueio, c.bloqueia);
        EXPECT_EQ(ModoSeguranca, c.bloqueia || c.seguranca);
        // a second check while locked does nothing
        vigia.VerificarOcioso();
        EXPECT_EQ(bloqueios, c.bloqueia ? 1 : 0);
    }
    ResetWorkingContext();
}

TEST(IdleWatcher, KeysAndClicksInAnyWindowResetTheCountMovingTheMouseDoesNot)
{
    ResetWorkingContext();
    VigiaOcioso vigia;
    // a window opened after the watcher, which sees its keys first and takes
    // some, and has a shortcut: neither key ever arrives as a plain key press
    Form janela;
    auto *campo = new QLineEdit(&janela);
    janela.setKeyPreview(true);
    janela.OnKeyDown = [](Form &, QKeyEvent *e) { return e->key() == Qt::Key_F6; };
    QAction atalho(&janela);
    atalho.setShortcut(Qt::Key_F5);
    int atalhos = 0;
    QObject::connect(&atalho, &QAction::triggered, [&] { ++atalhos; });
    janela.addAction(&atalho);
    janela.show();
    janela.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&janela));
    campo->setFocus();

    const struct {
        const char *nome;
        std::function<void()> entrada;
        bool zera;
    } casos[] = {
        {"mouse move", [&] { QTest::mouseMove(campo, QPoint(5, 5)); QTest::mouseMove(campo, QPoint(30, 8)); }, false},
        {"middle button", [&] { QTest::mouseClick(campo, Qt::MiddleButton); }, false},
        {"left click", [&] { QTest::mouseClick(campo, Qt::LeftButton); }, true},
        {"right click", [&] { QTest::mousePress(campo, Qt::RightButton); QTest::mouseRelease(campo, Qt::RightButton); }, true},
        {"key", [&] { QTest::keyClick(campo, Qt::Key_A); }, true},
        {"key the form takes", [&] { QTest::keyClick(campo, Qt::Key_F6); }, true},
        {"shortcut key", [&] { QTest::keyClick(campo, Qt::Key_F5); }, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        ContadorOcioso = 120;
        c.entrada();
        EXPECT_EQ(ContadorOcioso, c.zera ? 0 : 120);
    }
    EXPECT_EQ(atalhos, 1);
    EXPECT_EQ(campo->text(), QStringLiteral("a"));
    ResetWorkingContext();
}

TEST(IdleWatcher, TheEventLoopRunsTheCheckWhenItHasNothingLeftToDo)
{
    ResetWorkingContext();
    LimiteOcioso = 3;
    ContadorOcioso = 3;
    VigiaOcioso vigia;
    int bloqueios = 0;
    vigia.AoBloquear = [&] { ++bloqueios; };
    QEventLoop laco;
    QTimer::singleShot(200, &laco, &QEventLoop::quit);
    laco.exec();
    EXPECT_EQ(bloqueios, 1);
    EXPECT_TRUE(ModoSeguranca);
    EXPECT_EQ(ContadorOcioso, 0);
    ResetWorkingContext();
}

} // namespace
