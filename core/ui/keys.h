// Keyboard conventions of the forms.
//
// KeyPreview: the form sees every key pressed in any of its controls before
// the control does (the form's handler may take the key; otherwise it goes
// on to the control as usual). Shortcuts of enabled actions (F2...F9) are
// resolved before either, as menu keys always were.
//
// Navigation keys, which a form switches on: Enter and Down arrow move the
// focus to the next control (Enter on a push button in focus presses it), Up arrow to the previous one, Esc closes the
// form. Controls that need those keys themselves keep them: a multi-line
// memo keeps Enter, Up and Down; a grid and an open drop-down list keep Up
// and Down.
#pragma once
#pragma GCC visibility push(default)

#include <QObject>
#include <QPointer>

#include <functional>

class QKeyEvent;
class QWidget;

class KeyPreview : public QObject
{
    Q_OBJECT
public:
    // `handler` answers true when it took the key
    KeyPreview(QWidget *window, std::function<bool(QKeyEvent *)> handler);
    ~KeyPreview() override;

    void setEnabled(bool on);
    bool enabled() const { return enabled_; }

    // The program's short cuts come before any window's own keys: the hook
    // runs first for every key a previewing window sees (true: taken).
    using Atalhos = std::function<bool(QObject *receiver, QKeyEvent *)>;
    static void setAtalhos(Atalhos hook);
    static const Atalhos &atalhos();
    // the control the key being previewed was sent to (nullptr outside a preview)
    static QObject *receptor();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> window_;
    std::function<bool(QKeyEvent *)> handler_;
    bool enabled_ = false;
    bool dispatching_ = false;
};

// Enter of either block of the keyboard (Return, or the keypad's Enter)
bool TeclaEnter(const QKeyEvent *e);

struct NavigationKeys {
    bool enterNext = true;
    bool downNext = true;
    bool upPrevious = true;
    bool escCloses = true;

    // applies the conventions to a key pressed in `window`; true when used
    bool handle(QWidget *window, QKeyEvent *e) const;
};

// moves the focus to the next (or previous) control of the window
void SelectNext(QWidget *window, bool forward = true);
#pragma GCC visibility pop
