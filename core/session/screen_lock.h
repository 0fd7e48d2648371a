// The screen lock: the lock window "Segurança" covers the work until Esc,
// then the password form "Modo de Segurança" (TTROCA_USUARIO) asks for a
// user and password again.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

#include <functional>

class QLabel;
class QTimer;

// "Segurança": 386 x 147, white, without border icons; who was working, on
// which terminal, and when the lock began. Every 5 seconds it jumps to a
// new random place and keeps the idle count at 0; Esc closes it.
class TfrmProtecaoTela : public Form
{
    Q_OBJECT
public:
    explicit TfrmProtecaoTela(QWidget *parent = nullptr);

    QLabel *lblNomeUsuario;
    QLabel *lblNomeTerminal;
    QLabel *lblHoraLogin;
    QLabel *lblDiaLogado;
    QTimer *Timer1;

    // the 5-second step: a new place, the idle count back to 0
    void Timer1Timer();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    void FormClose(CloseAction &action) override;
};

// The whole lock: security mode, the lock window, then the password form,
// both through the form launcher. Afterwards `autenticado` runs when a good
// password was typed (the caller rebuilds the menu permissions for whoever
// is signed in now), `desistiu` otherwise (the caller ends the program).
// An error that stops either form from opening is reported by the error
// handler and counts as giving up, so the screen never unlocks without a
// password. Answers UsuarioAutenticado.
bool ExecutarBloqueio(const std::function<void()> &autenticado, const std::function<void()> &desistiu);

// The user switch on request: the password form alone, then the same two
// ways on.
bool ExecutarTrocaUsuario(const std::function<void()> &autenticado, const std::function<void()> &desistiu);
#pragma GCC visibility pop
