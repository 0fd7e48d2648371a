#include "user_switch.h"

#include "form_launcher.h"
#include "signed_in_user.h"
#include "user_data_module.h"
#include "user_password.h"
#include "user_password_piece.h"

#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TTROCA_USUARIO::TTROCA_USUARIO(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TROCA_USUARIO"));
    setCaption(QStringLiteral("Modo de Segurança"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setNavigationKeys(true);
    Usuario = new UsuarioSenha(this, QStringLiteral("txtCodigo"), 999999, TamanhoSenhaTroca);
    Usuario->senhaVaziaConfirma = false;
    Usuario->OnConfirmar = [this] { Confirmar(); };
    txtCodigo = Usuario->codigo;
    pnlNome = Usuario->nome;
    txtSenha = Usuario->senha;
    auto *l = new QVBoxLayout(this);
    auto *grade = new QFormLayout;
    grade->addRow(QStringLiteral("Usuário"), txtCodigo);
    grade->addRow(QString(), pnlNome);
    grade->addRow(QStringLiteral("Senha"), txtSenha);
    l->addLayout(grade);
    lblStatus = new QLabel(QStringLiteral("Pressione <ESC> para sair."), this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    l->addWidget(lblStatus);
    resize(360, 150);
}

void TTROCA_USUARIO::FormShow()
{
    ModoSeguranca = true;
    UsuarioAutenticado = false;
    pnlNome->setText(UsuarioAtual);
    txtCodigo->setText(UsuarioConectado() > 0 ? QString::number(UsuarioConectado()) : QString());
    txtSenha->clear();
    txtSenha->setFocus();
    Form::FormShow();
}

bool TTROCA_USUARIO::ConsultarCodigo() { return Usuario->ConsultarCodigo(); }

void TTROCA_USUARIO::Confirmar()
{
    int codigo = 0;
    const UsuarioSenha::Conferencia c = Usuario->ConferirSenha(codigo);
    if (c == UsuarioSenha::Conferencia::Mestra) {
        DefinirSupervisor();
        pnlNome->setText(QStringLiteral("SUPERVISOR"));
        UsuarioAutenticado = true;
        ModoSeguranca = false;
        setModalResult(mrOk);
        Close();
        return;
    }
    if (c == UsuarioSenha::Conferencia::Recusada) {
        Dialogs::Warning(QStringLiteral("Senha Inválida !"));
        txtSenha->selectAll();
        txtSenha->setFocus();
        return;
    }
    const QString nome = DMUsuario->USUARIO.FieldByName(QStringLiteral("NOME")).AsString();
    DefinirUsuarioConectado(codigo, nome, DMUsuario->USUARIO.FieldByName(QStringLiteral("SUPER")).AsString());
    ModoSeguranca = false;
    pnlNome->setText(nome.trimmed());
    UsuarioAutenticado = true;
    setModalResult(mrOk);
    Close();
}

bool TTROCA_USUARIO::FormCloseQuery()
{
    if (UsuarioAutenticado) {
        ModoSeguranca = false;
        return Form::FormCloseQuery();
    }
    const Dialogs::Answer a = Dialogs::Question(
        Dialogs::Kind::Information, QStringLiteral("Usuário não autenticado !!!\r\rDeseja Sair do Sistema ?"),
        Dialogs::Yes | Dialogs::No);
    if (a != Dialogs::Yes) {
        txtSenha->setFocus();
        return false;
    }
    return Form::FormCloseQuery();
}

bool TTROCA_USUARIO::FormKeyDown(QKeyEvent *e) { return Usuario->tecla(e) || Form::FormKeyDown(e); }
