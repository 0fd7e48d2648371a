#include "application.h"
#include "edit_style.h"

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QProxyStyle>
#include <QShortcut>
#include <QTranslator>

#include <atomic>
#include <cstdio>

namespace {
Application::Handler &slot()
{
    static Application::Handler h;
    return h;
}
} // namespace

namespace {
// password edits show "*" for every character, as the forms were drawn
class EstiloDoPrograma : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget, QStyleHintReturn *ret) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};

// A key a window declares as the shortcut of one of its own commands (an
// enabled action shown in it, a visible button, a QShortcut) runs that
// command also while a text field has the focus, although the field would
// take the same key for itself (Ctrl+E, end of line, among the X11 key
// bindings of a line edit). Plain keys and Shift with a key stay the
// field's (typing, Delete, Home), and so do the clipboard, undo and
// select-all keys.
bool teclaDoCampo(const QKeyEvent *e)
{
    const Qt::KeyboardModifiers mods = e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
    if (mods == Qt::NoModifier)
        return true;
    for (const QKeySequence::StandardKey k : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
                                              QKeySequence::Undo, QKeySequence::Redo, QKeySequence::SelectAll})
        if (e->matches(k))
            return true;
    return false;
}

bool contextoDaJanela(Qt::ShortcutContext c) { return c == Qt::WindowShortcut || c == Qt::ApplicationShortcut; }

// whether `janela` runs a command of its own by the key
bool atalhoDeclarado(QWidget *janela, const QKeySequence &tecla)
{
    for (QAction *a : janela->findChildren<QAction *>()) {
        if (!a->isEnabled() || !contextoDaJanela(a->shortcutContext()) || !a->shortcuts().contains(tecla))
            continue;
        // an action fires only from a widget of the window on show
        for (QObject *o : a->associatedObjects())
            if (auto *w = qobject_cast<QWidget *>(o); w && w->isVisible() && w->window() == janela)
                return true;
    }
    for (QAbstractButton *b : janela->findChildren<QAbstractButton *>())
        if (b->isVisible() && b->isEnabled() && b->shortcut() == tecla)
            return true;
    for (QShortcut *s : janela->findChildren<QShortcut *>())
        if (s->isEnabled() && contextoDaJanela(s->context()) && s->keys().contains(tecla))
            return true;
    return false;
}

class AtalhosDaJanelaSobreCampos : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
            return false;
        auto *e = static_cast<QKeyEvent *>(event);
        if (teclaDoCampo(e))
            return false;
        QWidget *janela = static_cast<QWidget *>(watched)->window();
        if (!janela || !atalhoDeclarado(janela, QKeySequence(e->keyCombination())))
            return false;
        // not claimed by the field: the shortcut map runs the window's command
        e->ignore();
        return true;
    }
};
} // namespace

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    setStyle(new EstiloDoPrograma);
    // every edit framed from the start; the colours file sets its own colours
    AplicarEstiloDeEdicaoNoPrograma();
    // the windows' shortcuts over the text fields' own bindings, for every window
    installEventFilter(new AtalhosDaJanelaSobreCampos(this));
}

bool Application::CarregarTraducaoQt()
{
    static QTranslator *traducao = nullptr;
    if (traducao)
        return true;
    auto *t = new QTranslator(qApp);
    const QLocale ptBR(QLocale::Portuguese, QLocale::Brazil);
    const QStringList pastas{QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations")),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    for (const QString &pasta : pastas)
        if (t->load(ptBR, QStringLiteral("qtbase"), QStringLiteral("_"), pasta) && QCoreApplication::installTranslator(t)) {
            traducao = t;
            return true;
        }
    delete t;
    return false;
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (const Handler &h = slot()) {
            h(receiver, std::current_exception());
        } else {
            try {
                throw;
            } catch (const std::exception &e) {
                std::fprintf(stderr, "exceção não tratada: %s\n", e.what());
            } catch (...) {
                std::fprintf(stderr, "exceção não tratada\n");
            }
        }
        return false;
    }
}

void Application::setExceptionHandler(Handler h) { slot() = std::move(h); }

const Application::Handler &Application::exceptionHandler() { return slot(); }

namespace {
std::atomic<int> g_trabalhosDeFundo{0};
}

void TrabalhoDeFundoIniciado()
{
    ++g_trabalhosDeFundo;
}

void TrabalhoDeFundoConcluido()
{
    --g_trabalhosDeFundo;
}

int TrabalhosDeFundoPendentes()
{
    return g_trabalhosDeFundo.load();
}
