// "Modo de Segurança": the user switch and the unlock of the locked screen.
// The caller reads UsuarioAutenticado afterwards.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

class QLabel;
class QLineEdit;
class UsuarioSenha;

class TTROCA_USUARIO : public Form
{
    Q_OBJECT
public:
    explicit TTROCA_USUARIO(QWidget *parent = nullptr);

    // the user + password piece: txtCodigo, pnlNome, txtSenha
    UsuarioSenha *Usuario;
    QLineEdit *txtCodigo;
    QLabel *pnlNome;
    QLineEdit *txtSenha;
    QLabel *lblStatus;

    // Enter in the code field: true when the user exists
    bool ConsultarCodigo();
    // Enter in the password field with a password
    void Confirmar();

protected:
    void FormShow() override;
    bool FormCloseQuery() override;
    bool FormKeyDown(QKeyEvent *e) override;
};
#pragma GCC visibility pop
