// "SENHA": another user authorises one operation the signed-in user may not
// do alone. Afterwards the caller goes on when LiberadoSupervisor is true or
// UsuarioSuper is "S".
//
// Two kinds of release: the operational one (a blocked order, a deletion
// the clerk may not do alone), which a user with the order-release right
// (LIBERAR_PEDIDO) gives too, and the supervisor's one (the SQL console, the
// data wipe, the generators, the movement deletion and the other tools of
// the administrator), which only a super user (SUPER "S") or the master
// password gives.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;
class UsuarioSenha;

class TfrmLiberacao : public Form
{
    Q_OBJECT
public:
    explicit TfrmLiberacao(QWidget *parent = nullptr);

    // only a super user or the master password releases (set before show)
    void setSomenteSupervisor(bool somente) { somenteSupervisor_ = somente; }
    bool somenteSupervisor() const { return somenteSupervisor_; }

    QLabel *lblCabecalho;
    // the user + password piece: txtUsuario, pnlNome, txtSenha
    UsuarioSenha *Usuario;
    QLineEdit *txtUsuario;
    QLabel *pnlNome;
    QLineEdit *txtSenha;
    QPushButton *cmdOK;
    QPushButton *cmdSair;

    // Enter in the code field: true when the user exists
    bool ConsultarCodigo();
    // Enter in the password field or "&OK"
    void Liberar();
    // "&Sair"
    void Sair();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;

private:
    bool somenteSupervisor_ = false;
};

// Asks for the release of one action (the release dialog through the
// launcher) and answers whether it was given. The dialog signs the
// authorising user in while it decides; afterwards the signed-in user is
// again who it was, so the release covers this one action only.
// superAutorizador, when given, tells whether the one who released is a
// super user (or the master user).
bool PedirLiberacao(bool *superAutorizador = nullptr);

// The supervisor's release of one action: the release dialog in its
// supervisor-only mode, and the answer true only when the one who released
// is a super user or typed the master password. The order-release right
// does not count, nor the password of a signed-in user who is not a super
// user. Afterwards the signed-in user is again who it was and
// LiberadoSupervisor tells the answer.
bool PedirLiberacaoSupervisor();

// Opens the form of the class only after a supervisor's release given now
// (PedirLiberacaoSupervisor): the administrative tools every user can reach
// by a key. Answers whether the form was opened.
bool AbrirFormularioLiberado(const QString &classe);
#pragma GCC visibility pop
