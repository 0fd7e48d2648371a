// The program-wide short cuts: Ctrl with a function key opens the small
// tools from any window. A function key counts as Ctrl+key when Ctrl is held
// or when the key that went down just before it was Ctrl (pressed and
// released on its own), as the users of the older keyboards are used to.
// Every key going down is remembered in UltimaTecla with its key code of
// the classic keyboard (Ctrl 17, F1 112 ... F12 123, letters their capital
// ASCII code).
#pragma once
#pragma GCC visibility push(default)

#include <QObject>

#include <functional>

class QKeyEvent;

inline constexpr int TeclaCtrl = 17;

// In security mode (the screen lock or the password form is up) the
// commands that open data answer "Atenção: Modo de Segurança ativado !":
// true when refused.
bool RecusadoEmSeguranca();

// the classic key code of a key (0 for keys without one)
int CodigoTecla(const QKeyEvent *e);

// Runs the short cut of the key, if it is one, and remembers the key.
// Answers true when the key opened (or refused, in security mode) a short
// cut and must not reach the window.
bool Atalhos(QKeyEvent *e);

// the event filter that feeds every key of the application to Atalhos
// once, before the window that has the focus sees it
class FiltroAtalhos : public QObject
{
    Q_OBJECT
public:
    explicit FiltroAtalhos(QObject *parent = nullptr);
    ~FiltroAtalhos() override;
    // the main window's own keys, run after the short cuts when the key
    // goes to that window
    std::function<bool(QObject *receiver, QKeyEvent *e)> teclasDaJanela;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool tratar(QObject *receptor, QKeyEvent *e);
};
#pragma GCC visibility pop
