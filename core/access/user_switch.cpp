#include "user_switch.h"

#include "form_launcher.h"
#include "signed_in_user.h"
#include "user_data_module.h"
#include "user_password.h"

#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include <QFormLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TTROCA_USUARIO::TTROCA_USUARIO(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TROCA_USUARIO"));
    setCaption(QStringLiteral("Modo de Segurança"));
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setNavigationKeys(true);
    auto *l = new QVBoxLayout(this);
    auto *grade = new QFormLayout;
    txtCodigo = new QLineEdit(this);
    txtCodigo->setObjectName(QStringLiteral("txtCodigo"));
    txtCodigo->setValidator(new QIntValidator(0, 999999, txtCodigo));
    grade->addRow(QStringLiteral("Usuário"), txtCodigo);
    pnlNome = new QLabel(this);
    pnlNome->setObjectName(QStringLiteral("pnlNome"));
    pnlNome->setFrameShape(QFrame::Panel);
    pnlNome->setFrameShadow(QFrame::Sunken);
    grade->addRow(QString(), pnlNome);
    txtSenha = new QLineEdit(this);
    txtSenha->setObjectName(QStringLiteral("txtSenha"));
    txtSenha->setMaxLength(TamanhoSenhaTroca);
    txtSenha->setEchoMode(QLineEdit::Password);
    connect(txtSenha, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t != t.toUpper()) {
            const int pos = txtSenha->cursorPosition();
            txtSenha->setText(t.toUpper());
            txtSenha->setCursorPosition(pos);
        }
    });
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

bool TTROCA_USUARIO::ConsultarCodigo()
{
    const QString texto = txtCodigo->text().trimmed();
    if (texto.isEmpty())
        return false;
    if (!ConsultarUsuario(texto.toInt())) {
        Dialogs::Warning(QStringLiteral("Usuário não cadastrado !"));
        UsuarioAutenticado = false;
        txtCodigo->setFocus();
        return false;
    }
    pnlNome->setText(DMUsuario->USUARIO.FieldByName(QStringLiteral("NOME")).AsString());
    return true;
}

void TTROCA_USUARIO::Confirmar()
{
    const QString digitada = txtSenha->text();
    if (SenhaMestraConfere(digitada)) {
        DefinirSupervisor();
        pnlNome->setText(QStringLiteral("SUPERVISOR"));
        UsuarioAutenticado = true;
        ModoSeguranca = false;
        setModalResult(mrOk);
        Close();
        return;
    }
    const QString texto = txtCodigo->text().trimmed();
    const int codigo = texto.isEmpty() ? UsuarioConectado() : texto.toInt();
    const bool confere = ConsultarUsuario(codigo) &&
                         SenhaConfere(DMUsuario->USUARIO.FieldByName(QStringLiteral("SENHA")).AsString(), digitada);
    if (!confere) {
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

void TTROCA_USUARIO::pesquisar()
{
    const QString escolha = AbrirPesquisa(QStringLiteral("TPESQUISA_USUARIO"));
    if (escolha.isEmpty())
        return;
    txtCodigo->setText(escolha);
    if (ConsultarCodigo())
        txtSenha->setFocus();
}

bool TTROCA_USUARIO::FormKeyDown(QKeyEvent *e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (txtCodigo->hasFocus()) {
        if (e->key() == Qt::Key_F1) {
            pesquisar();
            return true;
        }
        if (enter) {
            if (ConsultarCodigo())
                txtSenha->setFocus();
            return true;
        }
    }
    if (txtSenha->hasFocus() && enter) {
        if (!txtSenha->text().trimmed().isEmpty())
            Confirmar();
        return true;
    }
    return Form::FormKeyDown(e);
}
