#include "supervisor_release.h"

#include "form_launcher.h"
#include "signed_in_user.h"
#include "user_data_module.h"
#include "user_password.h"

#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString campo(const char *nome)
{
    return DMUsuario->USUARIO.FieldByName(QString::fromLatin1(nome)).AsString().trimmed().toUpper();
}
} // namespace

TfrmLiberacao::TfrmLiberacao(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmLiberacao"));
    setCaption(QStringLiteral("SENHA"));
    setNavigationKeys(true);
    auto *l = new QVBoxLayout(this);
    lblCabecalho = new QLabel(QStringLiteral("::.Segurança"), this);
    lblCabecalho->setObjectName(QStringLiteral("lblCabecalho"));
    QFont f = lblCabecalho->font();
    f.setBold(true);
    lblCabecalho->setFont(f);
    l->addWidget(lblCabecalho);

    auto *grade = new QFormLayout;
    auto *linhaUsuario = new QHBoxLayout;
    txtUsuario = new QLineEdit(this);
    txtUsuario->setObjectName(QStringLiteral("txtUsuario"));
    txtUsuario->setMaxLength(4);
    txtUsuario->setValidator(new QIntValidator(0, 9999, txtUsuario));
    txtUsuario->setFixedWidth(60);
    pnlNome = new QLabel(this);
    pnlNome->setObjectName(QStringLiteral("pnlNome"));
    pnlNome->setFrameShape(QFrame::Panel);
    pnlNome->setFrameShadow(QFrame::Sunken);
    linhaUsuario->addWidget(txtUsuario);
    linhaUsuario->addWidget(pnlNome, 1);
    grade->addRow(QStringLiteral("Usuário"), linhaUsuario);
    txtSenha = new QLineEdit(this);
    txtSenha->setObjectName(QStringLiteral("txtSenha"));
    txtSenha->setMaxLength(TamanhoSenha);
    txtSenha->setEchoMode(QLineEdit::Password);
    connect(txtSenha, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t != t.toUpper()) {
            const int pos = txtSenha->cursorPosition();
            txtSenha->setText(t.toUpper());
            txtSenha->setCursorPosition(pos);
        }
    });
    grade->addRow(QStringLiteral("Informe a Senha"), txtSenha);
    l->addLayout(grade);

    auto *botoes = new QHBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(false);
    cmdSair = new QPushButton(QStringLiteral("&Sair"), this);
    cmdSair->setObjectName(QStringLiteral("cmdSair"));
    cmdSair->setAutoDefault(false);
    botoes->addStretch();
    botoes->addWidget(cmdOK);
    botoes->addWidget(cmdSair);
    l->addLayout(botoes);
    connect(cmdOK, &QPushButton::clicked, this, [this] { Liberar(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Sair(); });
    resize(380, 170);
}

void TfrmLiberacao::FormShow()
{
    LiberadoSupervisor = false;
    txtUsuario->setFocus();
    Form::FormShow();
}

bool TfrmLiberacao::ConsultarCodigo()
{
    const QString texto = txtUsuario->text().trimmed();
    if (texto.isEmpty())
        return false;
    if (!ConsultarUsuario(texto.toInt())) {
        pnlNome->clear();
        Dialogs::Warning(QStringLiteral("Usuário não cadastrado !"));
        txtUsuario->setFocus();
        return false;
    }
    pnlNome->setText(DMUsuario->USUARIO.FieldByName(QStringLiteral("NOME")).AsString());
    return true;
}

void TfrmLiberacao::Liberar()
{
    const QString digitada = txtSenha->text();
    if (SenhaMestraConfere(digitada)) {
        DefinirSupervisor();
        LiberadoSupervisor = true;
        setModalResult(mrOk);
        Close();
        return;
    }
    // the user of the code field; with none typed, the signed-in user
    const QString texto = txtUsuario->text().trimmed();
    const int codigo = texto.isEmpty() ? UsuarioConectado() : texto.toInt();
    const bool confere = ConsultarUsuario(codigo) &&
                         SenhaConfere(DMUsuario->USUARIO.FieldByName(QStringLiteral("SENHA")).AsString(), digitada);
    if (!confere) {
        Dialogs::Information(QStringLiteral("Usuário não autenticado !!!"));
        LiberadoSupervisor = false;
        txtSenha->clear();
        txtSenha->setFocus();
        return;
    }
    const QString super = campo("SUPER");
    if (super != QLatin1String("S") && campo("LIBERAR_PEDIDO") != QLatin1String("S")) {
        // a user without the right releases nothing and does not take the
        // signed-in user's place
        Dialogs::Information(QStringLiteral("Acesso negado !!!"));
        LiberadoSupervisor = false;
    } else {
        DefinirUsuarioConectado(codigo, DMUsuario->USUARIO.FieldByName(QStringLiteral("NOME")).AsString(), super);
        LiberadoSupervisor = true;
    }
    setModalResult(LiberadoSupervisor ? mrOk : mrCancel);
    Close();
}

void TfrmLiberacao::Sair()
{
    Dialogs::Information(QStringLiteral("Usuário não autenticado !!!"));
    LiberadoSupervisor = false;
    setModalResult(mrCancel);
    Close();
}

void TfrmLiberacao::pesquisar()
{
    const QString escolha = AbrirPesquisa(QStringLiteral("TPESQUISA_USUARIO"));
    if (escolha.isEmpty())
        return;
    txtUsuario->setText(escolha);
    if (ConsultarCodigo())
        txtSenha->setFocus();
}

bool TfrmLiberacao::FormKeyDown(QKeyEvent *e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (txtUsuario->hasFocus()) {
        if (e->key() == Qt::Key_F1) {
            pesquisar();
            return true;
        }
        if (enter) {
            // an empty code leaves the signed-in user in the field's place
            if (txtUsuario->text().trimmed().isEmpty() || ConsultarCodigo())
                txtSenha->setFocus();
            return true;
        }
    }
    if (txtSenha->hasFocus() && enter) {
        Liberar();
        return true;
    }
    return Form::FormKeyDown(e);
}

bool AbrirFormularioLiberado(const QString &classe)
{
    LiberadoSupervisor = false;
    AbrirFormulario(QStringLiteral("TfrmLiberacao"));
    if (!LiberadoSupervisor)
        return false;
    return AbrirFormulario(classe);
}
