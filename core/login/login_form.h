// The login: the release check of the database, then company, user and
// password, which fill the working context. The main form opens it through
// the launcher; a successful login closes it with mrOk, every other way out
// (Esc and "Sim", the header picture, a failed release check) closes it with
// mrAbort and sets Terminar, and the program ends.
#pragma once
#pragma GCC visibility push(default)

#include "core/kernel/main_data_module.h"
#include "core/ui/form.h"

#include <QString>

#include <memory>

class QLabel;
class QLineEdit;
class QFrame;
class TDMUsuario;

// the release of this program, compared with CONFIG.RELEASE_DB
inline constexpr int ReleaseSistema = 20180429;
// the version text written with the release when the database is older
inline constexpr const char *VersaoSistema = "15";

// NomeTerminal := the computer's name (at most 15 characters); kept as it
// was when the system does not give one
void ObterEstacaoUsuario();

// whether the last login form shown ended with a successful login (the
// launcher frees the shown form, so the caller asks here)
bool LoginAceito();

// CopiarDadosEmpresa (core/kernel/main_data_module.h) is what
// TLOGIN::DadosEmpresa does.

class TLOGIN : public Form
{
public:
    explicit TLOGIN(QWidget *parent = nullptr);
    ~TLOGIN() override;

    QFrame *pnl_topo;
    QLabel *lblTitulo;
    QLabel *Image1;
    QLineEdit *txtEmpresa;
    QLineEdit *txtUsuario;
    QLineEdit *txtSenha;
    QLabel *pnl_empresa;
    QLabel *pnl_usuario;
    QLabel *pnl_rodape;

    // the program must end (release check failed, Esc confirmed, picture)
    bool Terminar = false;

    // true: the database release is not older than this program's
    bool VerificarVersao();
    // the company row current in VIVudorov->EMPRESA into the company globals
    void DadosEmpresa();
    // the typed password for the typed user (already found); fills the user
    // globals when right
    bool ValidarSenha();

protected:
    void FormShow() override;
    bool FormKeyDown(QKeyEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TDMUsuario &usuarios();
    bool conferirEmpresa(bool mensagem);
    bool conferirUsuario();
    void entrar();
    void pesquisar(QLineEdit *campo, const QString &classe);
    void administrativo(const QString &classe);
    void encerrar();

    std::unique_ptr<TDMUsuario> usuariosProprios_;
};
#pragma GCC visibility pop
