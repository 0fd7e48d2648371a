/*
 * Lets the user check a prepared e-mail, change it and send it. The constructor builds the fields,
 * buttons and status bar and connects the two buttons; FormShow then loads the shared presets into
 * the fields. Enviar works from the fields, not from the presets: it checks what must be filled
 * in, reads the company's account from the database, has ProblemaContaEmail judge it and passes
 * the data to EnviarEmail. A failed step returns false and leaves the dialog open with the typed
 * text in place.
 */
#include "email_form.h"

#include "email_sending.h"

#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// The widget belongs to pai, which deletes it; nome must be Latin-1 text.
QLineEdit *campo(QWidget *pai, const char *nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    return e;
}

} // namespace

TfrmEnviarEmail::TfrmEnviarEmail(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmEnviarEmail"));
    setCaption(QStringLiteral("Correio Eletrônico"));
    setNavigationKeys(true); // the memo keeps Enter, Up and Down

    auto *raiz = new QVBoxLayout(this);
    auto *grade = new QFormLayout;
    txtRemetente = campo(this, "txtRemetente");
    txtDestino = campo(this, "txtDestino");
    txtAssunto = campo(this, "txtAssunto");
    txtMensagem = new QPlainTextEdit(this);
    txtMensagem->setObjectName(QStringLiteral("txtMensagem"));
    txtMensagem->setTabChangesFocus(true);
    txtAnexoI = campo(this, "txtAnexoI");
    txtAnexoII = campo(this, "txtAnexoII");
    grade->addRow(QStringLiteral("Remetente"), txtRemetente);
    grade->addRow(QStringLiteral("Destinatário"), txtDestino);
    grade->addRow(QStringLiteral("Assunto"), txtAssunto);
    grade->addRow(QStringLiteral("Mensagem"), txtMensagem);
    grade->addRow(QStringLiteral("Anexo"), txtAnexoI);
    grade->addRow(QString(), txtAnexoII);
    raiz->addLayout(grade, 1);

    auto *botoes = new QHBoxLayout;
    cmdEnviar = new QPushButton(QStringLiteral("Enviar Email"), this);
    cmdEnviar->setObjectName(QStringLiteral("cmdEnviar"));
    cmdSair = new QPushButton(QStringLiteral("&Sair"), this);
    cmdSair->setObjectName(QStringLiteral("cmdSair"));
    // In a QDialog an auto-default button takes the Enter key; with this off, Enter in a field
    // does not set off a send.
    for (QPushButton *b : {cmdEnviar, cmdSair}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    // Position 0 puts the stretch before both buttons and so pushes them to the right.
    botoes->insertStretch(0);
    raiz->addLayout(botoes);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    lblStatus = new QLabel(StatusBar1);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblParametros = new QLabel(QStringLiteral("Parametros | Cadastro Empresa"), StatusBar1);
    lblParametros->setObjectName(QStringLiteral("lblParametros"));
    StatusBar1->addWidget(lblStatus, 1);
    StatusBar1->addPermanentWidget(lblParametros);
    raiz->addWidget(StatusBar1);

    connect(cmdEnviar, &QPushButton::clicked, this, [this] { Enviar(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
    resize(560, 420);
}

// Runs on showing, so text left in the fields from before is replaced by the presets as they stand
// then.
void TfrmEnviarEmail::FormShow()
{
    Form::FormShow();
    txtRemetente->setText(EmailRemetente);
    txtDestino->setText(EmailDestinatario);
    txtAssunto->setText(EmailAssunto);
    txtMensagem->setPlainText(EmailMensagem);
    txtAnexoI->setText(EmailAnexo1);
    txtAnexoII->setText(EmailAnexo2);
    txtRemetente->setFocus();
}

bool TfrmEnviarEmail::Enviar()
{
    const struct {
        QLineEdit *campo;
        const char *aviso;
    } obrigatorios[] = {
        {txtRemetente, "Informe o email do remetente !"},
        {txtDestino, "Informe o email do destinatário !"},
        {txtAssunto, "Informe o assunto !"},
    };
    // Stops at the first blank field and puts the cursor there, so the user gets one warning at a
    // time. A field holding just spaces counts as blank. Message and attachments may stay empty.
    for (const auto &o : obrigatorios) {
        if (o.campo->text().trimmed().isEmpty()) {
            Dialogs::Warning(QString::fromUtf8(o.aviso));
            o.campo->setFocus();
            return false;
        }
    }

    lblStatus->setText(QStringLiteral("Enviando email"));
    // VIVudorov is null while no database is open, so it must be tested before CONEXAO is reached
    // through it.
    if (!VIVudorov) {
        lblStatus->clear();
        Dialogs::Error(QStringLiteral("O banco de dados não está aberto."));
        return false;
    }
    const ContaEmail conta = ContaEmailEmpresa(VIVudorov->CONEXAO, EmpresaAtual);
    if (const QString problema = ProblemaContaEmail(conta); !problema.isEmpty()) {
        lblStatus->clear();
        Dialogs::Warning(problema);
        return false;
    }
    const bool enviado = EnviarEmail(txtRemetente->text(), conta.usuario, conta.senha, conta.confirmacao, conta.host,
                                     conta.ssl, EmpresaFantasia, conta.porta, txtMensagem->toPlainText(),
                                     txtDestino->text(), txtAssunto->text(), txtAnexoI->text(), txtAnexoII->text());
    // EnviarEmail shows its own message boxes, so here the status text is just taken back.
    if (!enviado) {
        lblStatus->clear();
        return false;
    }
    lblStatus->setText(QStringLiteral("Concluído !"));
    Dialogs::Information(QStringLiteral("email enviado"));
    setModalResult(mrOk); // closes the dialog when shown
    return true;
}
