#include "supervisor_release.h"

#include "form_launcher.h"
#include "signed_in_user.h"
#include "user_data_module.h"
#include "user_password.h"
#include "user_password_piece.h"

#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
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

    Usuario = new UsuarioSenha(this, QStringLiteral("txtUsuario"), 9999, TamanhoSenha);
    // an empty code leaves the signed-in user in the field's place
    Usuario->codigoVazioSegue = true;
    Usuario->OnConfirmar = [this] { Liberar(); };
    txtUsuario = Usuario->codigo;
    pnlNome = Usuario->nome;
    txtSenha = Usuario->senha;
    txtUsuario->setFixedWidth(60);
    auto *grade = new QFormLayout;
    auto *linhaUsuario = new QHBoxLayout;
    linhaUsuario->addWidget(txtUsuario);
    linhaUsuario->addWidget(pnlNome, 1);
    grade->addRow(QStringLiteral("Usuário"), linhaUsuario);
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

bool TfrmLiberacao::ConsultarCodigo() { return Usuario->ConsultarCodigo(); }

void TfrmLiberacao::Liberar()
{
    int codigo = 0;
    const UsuarioSenha::Conferencia c = Usuario->ConferirSenha(codigo);
    if (c == UsuarioSenha::Conferencia::Mestra) {
        DefinirSupervisor();
        LiberadoSupervisor = true;
        setModalResult(mrOk);
        Close();
        return;
    }
    if (c == UsuarioSenha::Conferencia::Recusada) {
        Dialogs::Information(QStringLiteral("Usuário não autenticado !!!"));
        LiberadoSupervisor = false;
        txtSenha->clear();
        txtSenha->setFocus();
        return;
    }
    const QString super = campo("SUPER");
    const bool temDireito =
        super == QLatin1String("S") || (!somenteSupervisor_ && campo("LIBERAR_PEDIDO") == QLatin1String("S"));
    if (!temDireito) {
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

bool TfrmLiberacao::FormKeyDown(QKeyEvent *e) { return Usuario->tecla(e) || Form::FormKeyDown(e); }

namespace {

// the release dialog through the launcher; afterwards the signed-in user is
// again who it was
bool liberar(bool somenteSupervisor, bool *superAutorizador)
{
    const int codigo = UsuarioConectado();
    const QString nome = UsuarioAtual;
    const QString super = UsuarioSuper;
    const QString codigoTexto = CodigoUsuario;
    LiberadoSupervisor = false;
    const bool aberta = AbrirFormularioCom<TfrmLiberacao>(
        QStringLiteral("TfrmLiberacao"), [somenteSupervisor](TfrmLiberacao &f) { f.setSomenteSupervisor(somenteSupervisor); });
    bool liberado = aberta && LiberadoSupervisor;
    const bool porSuper = liberado && UsuarioSuper.trimmed() == QLatin1String("S");
    // whatever dialog answered, a supervisor's release is a super user's
    if (somenteSupervisor)
        liberado = porSuper;
    if (superAutorizador)
        *superAutorizador = porSuper;
    DefinirUsuarioConectado(codigo, nome, super);
    CodigoUsuario = codigoTexto;
    LiberadoSupervisor = liberado;
    return liberado;
}

} // namespace

bool PedirLiberacao(bool *superAutorizador) { return liberar(false, superAutorizador); }

bool PedirLiberacaoSupervisor() { return liberar(true, nullptr); }

bool AbrirFormularioLiberado(const QString &classe)
{
    if (!PedirLiberacaoSupervisor())
        return false;
    return AbrirFormulario(classe);
}
