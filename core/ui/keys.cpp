#include "keys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTextEdit>
#include <QWidget>

KeyPreview::KeyPreview(QWidget *window, std::function<bool(QKeyEvent *)> handler)
    : QObject(window), window_(window), handler_(std::move(handler))
{
}

KeyPreview::~KeyPreview() { setEnabled(false); }

namespace {
KeyPreview::Atalhos &ganchoAtalhos()
{
    static KeyPreview::Atalhos g;
    return g;
}
QPointer<QObject> &receptorAtual()
{
    static QPointer<QObject> r;
    return r;
}
} // namespace

QObject *KeyPreview::receptor() { return receptorAtual(); }

void KeyPreview::setAtalhos(Atalhos hook) { ganchoAtalhos() = std::move(hook); }
const KeyPreview::Atalhos &KeyPreview::atalhos() { return ganchoAtalhos(); }

void KeyPreview::setEnabled(bool on)
{
    if (on == enabled_)
        return;
    enabled_ = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool KeyPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || dispatching_ || !window_ || !watched->isWidgetType())
        return false;
    auto *w = static_cast<QWidget *>(watched);
    if (w->window() != window_)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (const Atalhos &a = ganchoAtalhos(); a && a(watched, key))
        return true;
    {
        const QPointer<QObject> anterior = receptorAtual();
        receptorAtual() = watched;
        const bool tomou = handler_(key);
        receptorAtual() = anterior;
        if (tomou)
            return true;
    }
    // The key goes on to the control. Qt would pass it up to each parent in
    // turn and through this filter again; deliver it here, once, instead.
    dispatching_ = true;
    QPointer<KeyPreview> self(this);
    try {
        QCoreApplication::sendEvent(watched, event);
    } catch (...) {
        if (self)
            dispatching_ = false;
        throw;
    }
    if (self)
        dispatching_ = false;
    event->accept();
    return true;
}

void SelectNext(QWidget *window, bool forward)
{
    QWidget *focus = window->focusWidget();
    QWidget *start = focus ? focus : window;
    QWidget *w = start;
    // the focus chain of the window, skipping what cannot take the focus
    for (int guard = 0; guard < 10000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == start)
            return;
        if (w->window() == window && w != window && w->isVisibleTo(window) && w->isEnabled()
            && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            // a field below the fold of a scrolled page is brought into view:
            // the focus never stands where the clerk cannot see it
            for (QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
                if (auto *area = qobject_cast<QScrollArea *>(p))
                    area->ensureWidgetVisible(w, 4, 4);
            return;
        }
    }
}

bool NavigationKeys::handle(QWidget *window, QKeyEvent *e) const
{
    const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::NoModifier)
        return false;
    QWidget *focus = window->focusWidget();
    const bool multiLine = qobject_cast<QPlainTextEdit *>(focus) || qobject_cast<QTextEdit *>(focus);
    const bool list = qobject_cast<QAbstractItemView *>(focus);
    auto *combo = qobject_cast<QComboBox *>(focus);
    if (!combo && focus)
        combo = qobject_cast<QComboBox *>(focus->parentWidget()); // the line of an editable one
    // in a combo box Up and Down move the choice, as the clerk expects,
    // not the focus (Enter still goes on to the next field)
    const bool openList = combo != nullptr;

    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!enterNext || multiLine)
            return false;
        // a button in focus (OK, Gravar) is pressed by Enter, not left
        if (auto *botao = qobject_cast<QPushButton *>(focus);
            botao && (!KeyPreview::receptor() || KeyPreview::receptor() == botao)) {
            if (botao->isEnabled())
                botao->click();
            return true;
        }
        SelectNext(window, true);
        return true;
    case Qt::Key_Down:
        if (!downNext || multiLine || list || openList)
            return false;
        SelectNext(window, true);
        return true;
    case Qt::Key_Up:
        if (!upPrevious || multiLine || list || openList)
            return false;
        SelectNext(window, false);
        return true;
    case Qt::Key_Escape:
        if (!escCloses)
            return false;
        window->close();
        return true;
    default:
        return false;
    }
}

bool TeclaEnter(const QKeyEvent *e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }
