// The "user + password" piece of the forms that ask who is there (the
// supervisor release, the user switch) and of the rights list, which asks
// for a user only: the user code, the name panel beside it and the password,
// with their keys.
//  - F1 in the code opens the user search; the pick goes into the code and
//    is looked up as Enter in the code would;
//  - Enter in the code looks the code up (OnConsultar; by default the user
//    of DMUsuario, or the warning "Usuário não cadastrado !"), then the
//    focus goes to the password (or, with none, to the next control);
//  - Enter in the password confirms (OnConfirmar).
// Where a key was typed is the form's focus widget, which stays right also
// while the form's window is not the active one (just after the search
// closed). While the search is open the keys that still reach the form (the
// Return of the pick) are taken here, and that Return acts once the pick is
// in the code.
#pragma once
#pragma GCC visibility push(default)

#include <QObject>
#include <QString>

#include <functional>

class Form;
class QKeyEvent;
class QLabel;
class QLineEdit;

class UsuarioSenha : public QObject
{
    Q_OBJECT
public:
    // Builds the code edit named `nomeCodigo` (codes 0 ... maiorCodigo), the
    // name panel "pnlNome" and, with tamanhoSenha > 0, the password
    // "txtSenha" (upper case, '*' shown, at most tamanhoSenha characters),
    // all children of `form`, which lays them out.
    UsuarioSenha(Form *form, const QString &nomeCodigo, int maiorCodigo, int tamanhoSenha);

    QLineEdit *codigo;
    QLabel *nome;
    QLineEdit *senha = nullptr;

    // Enter in an empty code goes on to the password (the signed-in user
    // is meant) instead of staying
    bool codigoVazioSegue = false;
    // Enter in an empty password confirms too (otherwise it is ignored)
    bool senhaVaziaConfirma = true;
    // the look-up of the code typed: true when found (shows the name)
    std::function<bool()> OnConsultar;
    // Enter in the password
    std::function<void()> OnConfirmar;

    // the default look-up: the user of the typed code into DMUsuario.USUARIO
    // and his name into the panel; an unknown code clears the panel, warns
    // and keeps the focus on the code. False for an empty code.
    bool ConsultarCodigo();

    enum class Conferencia { Mestra, Usuario, Recusada };
    // The password typed: the installation's master password, or the
    // password of the user of the code (the signed-in user when no code is
    // typed; `usuario` takes the code, and his row stays current in
    // DMUsuario.USUARIO), or neither.
    Conferencia ConferirSenha(int &usuario) const;

    // the keys of the piece, from the form's FormKeyDown: true when taken
    bool tecla(QKeyEvent *e);

private:
    void pesquisar();
    // Enter in the code
    void consultarESeguir();

    Form *form_;
    bool pesquisando_ = false;
    bool enterNaPesquisa_ = false;
};
#pragma GCC visibility pop
