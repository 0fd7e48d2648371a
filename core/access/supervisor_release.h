// "SENHA": another user authorises one operation the signed-in user may not
// do alone. Afterwards the caller goes on when LiberadoSupervisor is true or
// UsuarioSuper is "S".
#pragma once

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
};

// Asks for the release of one action (the release dialog through the
// launcher) and answers whether it was given. The dialog signs the
// authorising user in while it decides; afterwards the signed-in user is
// again who it was, so the release covers this one action only.
// superAutorizador, when given, tells whether the one who released is a
// super user (or the master user).
bool PedirLiberacao(bool *superAutorizador = nullptr);

// Opens the form of the class only after a release given now (the release
// dialog through the launcher): the administrative tools every user can
// reach by a key. Answers whether the form was opened.
bool AbrirFormularioLiberado(const QString &classe);
