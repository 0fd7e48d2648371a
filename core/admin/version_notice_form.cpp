/*
 * Shows the release notice form and sends the notice when its button is clicked. FormShow fills
 * the account fields from the installation settings. EnviarAviso builds the notice for the chosen
 * system, shows it with its customers, settles which account to use and only then sends. What is
 * mailed is the notice object built at the start of that same click.
 */
#include "version_notice_form.h"

#include "version_notice.h"

#include "core/kernel/main_data_module.h"
#include "core/net/email_sending.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The parent owns the field, so nobody deletes it; the object name lets it be found by name.
QLineEdit *edit(QWidget *pai, const char *nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}

} // namespace

TfrmEnviarVersao::TfrmEnviarVersao(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmEnviarVersao"));
    setCaption(QStringLiteral("Aviso Versão"));
    setKeyPreview(true);
    auto *l = new QVBoxLayout(this);
    cboSistema = new QComboBox(this);
    cboSistema->setObjectName(QStringLiteral("cboSistema"));
    cboSistema->addItems(SistemasDaInstalacao());
    l->addWidget(cboSistema);

    // The five columns must keep the order in which EnviarAviso lists the values of a customer.
    dbgClientes = new QTableWidget(0, 5, this);
    dbgClientes->setObjectName(QStringLiteral("dbgClientes"));
    dbgClientes->setHorizontalHeaderLabels({QStringLiteral("Cliente"), QStringLiteral("Ativo"), QStringLiteral("Fantasia"),
                                            QStringLiteral("e-mail"), QStringLiteral("Sistema")});
    dbgClientes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgClientes->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgClientes->horizontalHeader()->setStretchLastSection(true);
    l->addWidget(dbgClientes, 1);

    gbConfiguracoes = new QGroupBox(QStringLiteral("Configurações"), this);
    gbConfiguracoes->setObjectName(QStringLiteral("gbConfiguracoes"));
    auto *f = new QFormLayout(gbConfiguracoes);
    txtSMTP = edit(gbConfiguracoes, "txtSMTP");
    txtPorta = edit(gbConfiguracoes, "txtPorta");
    txtUsuario = edit(gbConfiguracoes, "txtUsuario");
    txtSenha = edit(gbConfiguracoes, "txtSenha");
    txtSenha->setEchoMode(QLineEdit::Password);
    f->addRow(QStringLiteral("SMTP"), txtSMTP);
    f->addRow(QStringLiteral("Porta SMTP"), txtPorta);
    f->addRow(QStringLiteral("Conta Usuário"), txtUsuario);
    f->addRow(QStringLiteral("Senha"), txtSenha);
    l->addWidget(gbConfiguracoes);

    auto *m = new QFormLayout;
    txtRemetente = edit(this, "txtRemetente");
    txtDestinatario = edit(this, "txtDestinatario");
    txtAssunto = edit(this, "txtAssunto");
    txtAnexo = edit(this, "txtAnexo");
    mMensagem = new QPlainTextEdit(this);
    mMensagem->setObjectName(QStringLiteral("mMensagem"));
    m->addRow(QStringLiteral("Remetente"), txtRemetente);
    m->addRow(QStringLiteral("Destinatário"), txtDestinatario);
    m->addRow(QStringLiteral("Assunto"), txtAssunto);
    m->addRow(QStringLiteral("Anexo"), txtAnexo);
    m->addRow(QStringLiteral("Mensagem"), mMensagem);
    l->addLayout(m, 1);

    cmdEnviar = new QPushButton(QStringLiteral("Enviar Aviso Versão"), this);
    cmdEnviar->setObjectName(QStringLiteral("cmdEnviar"));
    // In a dialog, Qt lets Enter press an auto-default button; with this off, Enter in a text
    // field does not start a mailing.
    cmdEnviar->setAutoDefault(false);
    l->addWidget(cmdEnviar);
    // The list of addresses is dropped here; it serves callers that run EnviarAviso directly.
    connect(cmdEnviar, &QPushButton::clicked, this, [this] { EnviarAviso(); });
    resize(720, 640);
}

void TfrmEnviarVersao::FormShow()
{
    const ContaAviso conta = ContaAvisoDaInstalacao();
    txtSMTP->setText(conta.host);
    txtPorta->setText(conta.porta);
    txtUsuario->setText(conta.usuario);
    // The stored password is never put in the field. The placeholder only tells that one exists,
    // and an empty field is what EnviarAviso then reads as the typed password.
    txtSenha->clear();
    txtSenha->setPlaceholderText(conta.senha.isEmpty() ? QString() : QStringLiteral("(senha da instalação)"));
    txtRemetente->setText(conta.usuario);
    txtDestinatario->setText(conta.destinatario);
    Form::FormShow();
}

QStringList TfrmEnviarVersao::EnviarAviso()
{
    const AvisoVersao aviso =
        MontarAvisoVersao(VIVudorov->CONEXAO, cboSistema->currentText(), EnderecosDaInstalacao());
    mMensagem->setPlainText(aviso.mensagem);
    txtAnexo->clear();
    // Setting the count first removes surplus rows of an earlier run and makes room for the items.
    // The table owns each item and deletes the one it replaces.
    dbgClientes->setRowCount(int(aviso.clientes.size()));
    for (int i = 0; i < int(aviso.clientes.size()); ++i) {
        const ClienteAviso &c = aviso.clientes[size_t(i)];
        const QStringList valores{QString::number(c.cliente), c.ativo, c.fantasia, c.email, c.sistema};
        for (int j = 0; j < valores.size(); ++j)
            dbgClientes->setItem(i, j, new QTableWidgetItem(valores[j]));
    }
    txtAssunto->setText(aviso.assunto);

    // Read again at the click, because FormShow kept no copy and the stored password is needed for
    // the comparison below.
    ContaAviso conta = ContaAvisoDaInstalacao();
    // The password alone is not trimmed, since blanks may be part of it.
    const ContaSmtp digitada{txtSMTP->text().trimmed(), txtPorta->text().trimmed(), txtUsuario->text().trimmed(),
                             txtSenha->text()};
    // The field overrides the setting, so emptying it leaves out the extra copy.
    conta.destinatario = txtDestinatario->text().trimmed();
    // Comes after the grid is filled, so the customers and the message can be looked at even
    // without an account.
    if (digitada.host.isEmpty() || digitada.usuario.isEmpty()) {
        Dialogs::Information(QStringLiteral("Informe o servidor SMTP e a conta do aviso de versão !"));
        return {};
    }
    // the stored password only for the stored server, port and user
    ContaSmtp usar;
    QString recusa;
    // The stored account goes first and the typed one second, both in the order host, port, user,
    // password. usar is read only after this call has succeeded; on a refusal nothing is sent and
    // the focus goes to the password.
    if (!ContaDigitadaParaEnvio({conta.host, conta.porta, conta.usuario, conta.senha}, digitada, &usar, &recusa)) {
        Dialogs::Warning(recusa);
        txtSenha->setFocus();
        return {};
    }
    // Only the four login fields are replaced; destinatario keeps the text typed in the form.
    conta.host = usar.host;
    conta.porta = usar.porta;
    conta.usuario = usar.usuario;
    conta.senha = usar.senha;
    const QStringList enviados = EnviarAvisoVersao(aviso, conta, txtAnexo->text().trimmed());
    // Counts accepted addresses, not customers: 12 customers with e-mail, two of them sharing one,
    // plus the copy make 11 + 1 = 12 when all are accepted.
    Dialogs::Information(QStringLiteral("Aviso enviado para %1 destinatário(s).").arg(enviados.size()));
    return enviados;
}
