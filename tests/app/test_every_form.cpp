// Every form of the program's catalogue opened through the launcher, as the
// menu opens it, on a company that has nothing but its own row: each form
// either opens and closes, or refuses before it is shown. None leaves a
// window on the screen or a modal loop behind, and SIGTERM while a form is
// open ends the program.
#include "app/ERP/program_forms.h"

#include "core/access/form_launcher.h"
#include "core/access/signed_in_user.h"
#include "core/access/user_data_module.h"
#include "core/kernel/startup.h"
#include "core/mainform/main_form.h"
#include "core/mainform/tiles.h"
#include "core/report/report_output.h"
#include "core/ui/application.h"
#include "core/ui/dialogs.h"
#include "core/ui/form.h"

#include "main_module_db.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPointer>
#include <QKeyEvent>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <csignal>
#include <malloc.h>
#include <memory>
#include <vector>

namespace {

class EmpresaVazia : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ConectarModuloPrincipal(db, dm);
        usuarios = std::make_unique<TDMUsuario>(&dm.CONEXAO);
        DMUsuario = usuarios.get();
        EmpresaAtual = 1;
        DefinirSupervisor();
        ReportOutput::setModo(ReportOutput::Modo::Suprimido);
        RegistrarFormulariosDoPrograma();
        Application::setExceptionHandler([this](QObject *, std::exception_ptr e) { erros << texto(e); });
    }
    void TearDown() override
    {
        Application::setExceptionHandler({});
        Dialogs::reset();
        FormRegistry::liberarInstancias();
        ReportOutput::setModo(ReportOutput::Modo::Interativo);
        LiberarModulosDeArea();
        DMUsuario = nullptr;
        usuarios.reset();
        dm.CONEXAO.Close();
        VIVudorov = nullptr;
        ResetWorkingContext();
    }
    static QString texto(std::exception_ptr e)
    {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception &x) {
            return QString::fromUtf8(x.what());
        } catch (...) {
            return QStringLiteral("erro desconhecido");
        }
    }
    // the windows a clerk would still see
    static QStringList janelasNaTela(const QWidget *exceto = nullptr)
    {
        QStringList r;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w != exceto && w->isVisible())
                r << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName());
        return r;
    }

    TestDatabase db;
    RAVAzorudi dm;
    std::unique_ptr<TDMUsuario> usuarios;
    QStringList erros;
};

// Each form runs its real modal loop; a watcher closes the modal window on
// the screen as the user would (its close box, then Esc's way out when a
// guard keeps it), and reports a modal loop whose window is not on the
// screen, which no user could ever leave.
TEST_F(EmpresaVazia, EveryFormOpensOrRefusesAndLeavesNoWindowNorModalLoop)
{
    QStringList presos, abertos;
    QString classe;
    QTimer vigia;
    vigia.setInterval(20);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        auto *dialogo = qobject_cast<QDialog *>(modal);
        if (!modal->isVisible()) {
            presos << classe;
            if (dialogo)
                dialogo->done(QDialog::Rejected);
            return;
        }
        abertos << classe;
        modal->close();
        if (modal->isVisible() && dialogo)
            dialogo->done(QDialog::Rejected);
    });
    vigia.start();

    const QStringList classes = FormRegistry::classes();
    ASSERT_GT(classes.size(), 200);
    for (const QString &c : classes) {
        classe = c;
        Dialogs::script(QList<Dialogs::Reply>(60, Dialogs::Escape));
        try {
            AbrirFormulario(c);
        } catch (const std::exception &e) {
            erros << c + QStringLiteral(": ") + QString::fromUtf8(e.what());
        }
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << c.toStdString();
        EXPECT_EQ(janelasNaTela(), QStringList()) << c.toStdString();
        // one form's leftover never counts against the next
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->hide();
    }
    vigia.stop();
    EXPECT_EQ(presos, QStringList()) << "modal loops without a window";
    EXPECT_FALSE(abertos.isEmpty());
    // what the forms said about a company without its registers is for the
    // reader of the log, not a fault of this test
    for (const QString &e : std::as_const(erros))
        std::printf("  %s\n", e.toUtf8().constData());
}

// A refusal on opening: the message, then nothing on the screen and no loop
// left running; the next form opens as usual
TEST_F(EmpresaVazia, AFormThatRefusesToOpenIsNeverShown)
{
    QStringList vistos;
    QTimer vigia;
    vigia.setInterval(20);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            vistos << modal->objectName() + (modal->isVisible() ? QString() : QStringLiteral(" (fora da tela)"));
            if (auto *d = qobject_cast<QDialog *>(modal))
                d->done(QDialog::Rejected);
        }
    });
    vigia.start();
    Dialogs::script({});
    EXPECT_TRUE(AbrirFormulario(QStringLiteral("TBAIXA_RECEBER")));
    EXPECT_EQ(Dialogs::shownTexts(),
              QStringList{QStringLiteral("Atenção: Plano de Contas RECEBER/BAIXA não encontrado nos parametros da empresa !!!\n"
                              "Informe-o em Arquivos > 4 - Configurações, aba \"Contas Receber\".")});
    EXPECT_EQ(vistos, QStringList());
    EXPECT_EQ(janelasNaTela(), QStringList());
}

// SIGTERM while a form waits in its modal loop: the form closes through its
// own guards, the main window closes and the program's end runs once
TEST_F(EmpresaVazia, SigtermWhileAFormIsOpenEndsTheProgram)
{
    TMenu menu;
    menu.IniciarAoMostrar = false;
    int fins = 0;
    menu.Encerrar = [&] { ++fins; };
    menu.show();
    SinaisDeEncerramento sinais([&](int) { menu.PedirEncerramento(); });
    Dialogs::script({});
    bool aberto = false;
    QTimer::singleShot(100, [&] {
        aberto = QApplication::activeModalWidget() && QApplication::activeModalWidget()->isVisible();
        std::raise(SIGTERM);
    });
    // a guard: a loop the signal did not end is left here, not hung
    QTimer guarda;
    guarda.setSingleShot(true);
    bool preso = false;
    QObject::connect(&guarda, &QTimer::timeout, [&] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            preso = true;
            d->done(QDialog::Rejected);
        }
    });
    guarda.start(10000);
    EXPECT_TRUE(AbrirFormulario(QStringLiteral("TCADCENTRO_CUSTO")));
    QDeadlineTimer prazo(5000);
    while (fins == 0 && !prazo.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_TRUE(aberto);
    EXPECT_FALSE(preso);
    EXPECT_EQ(fins, 1);
    EXPECT_TRUE(menu.EncerradoAPedido());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(janelasNaTela(), QStringList());
}

// The heap in use (what malloc handed out and was not given back), after
// the windows closed were deleted.
std::size_t heapEmUso()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    malloc_trim(0);
    return mallinfo2().uordblks;
}

// A day of work opens and closes the forms of the main window again and
// again: each form closed takes with it what it made (no window kept, no
// cache that grows with each opening), so twenty rounds of every tile leave
// the heap where one round left it.
TEST_F(EmpresaVazia, TwentyRoundsOfTheMainWindowsFormsGiveTheHeapBack)
{
    TMenu menu;
    menu.IniciarAoMostrar = false;
    menu.show();
    QTimer vigia;
    vigia.setInterval(5);
    int fechados = 0;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            ++fechados;
            d->close();
            if (d->isVisible())
                d->done(QDialog::Rejected);
        }
    });
    vigia.start();
    std::vector<QToolButton *> tiles;
    for (const Tile &t : TilesPrincipais())
        if (t.verificacao != VerificacaoTile::Login) // the user switch signs the user out
            tiles.push_back(menu.tile(QString::fromLatin1(t.nome)));
    ASSERT_GT(tiles.size(), 20u);
    const auto rodada = [&] {
        for (QToolButton *b : tiles) {
            Dialogs::script(QList<Dialogs::Reply>(60, Dialogs::Escape));
            b->setFocus(Qt::TabFocusReason);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(b, &enter);
            QApplication::processEvents();
            EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << b->objectName().toStdString();
        }
    };
    // the first round fills what stays for the run (data modules, fonts, pictures)
    rodada();
    rodada();
    const std::size_t inicio = heapEmUso();
    for (int vez = 0; vez < 20; ++vez)
        rodada();
    const std::size_t fim = heapEmUso();
    vigia.stop();
    // the forms were shown and closed, not refused before showing
    EXPECT_GE(fechados, 22 * 10);
    std::printf("  heap em uso: %zu bytes antes das 20 rodadas, %zu depois (%d janelas fechadas)\n", inicio, fim,
                fechados);
    EXPECT_LE(double(fim), double(inicio) * 1.05) << "de " << inicio << " a " << fim << " bytes";
}

} // namespace

namespace {

// Qt's own dialogs (print dialog, preview, the certificate picker's and the
// password dialog's buttons) speak Portuguese once the program loaded Qt's
// translation
TEST(TraducaoQt, QtsOwnDialogsSpeakPortuguese)
{
    ASSERT_TRUE(Application::CarregarTraducaoQt());
    EXPECT_TRUE(Application::CarregarTraducaoQt()); // once is enough
    const std::pair<const char *, const char *> textos[] = {
        {"QPlatformTheme", "Cancel"}, {"QPrintDialog", "Print"}, {"QPrintPreviewDialog", "Print Preview"}};
    for (const auto &[contexto, ingles] : textos) {
        const QString traduzido = QCoreApplication::translate(contexto, ingles);
        EXPECT_NE(traduzido, QString::fromLatin1(ingles)) << contexto << " " << ingles;
    }
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
}

} // namespace
