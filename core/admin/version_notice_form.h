// "Aviso Versão" (TfrmEnviarVersao): the release notice of one system sent
// by e-mail to every customer that uses it. The account comes from the
// installation's settings; a password typed here is used for this sending
// only, the stored one is never shown and goes only to the stored server,
// port and user (another one typed here needs its password typed too).
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

class TfrmEnviarVersao : public Form
{
    Q_OBJECT
public:
    explicit TfrmEnviarVersao(QWidget *parent = nullptr);

    QComboBox *cboSistema;
    QTableWidget *dbgClientes;
    QGroupBox *gbConfiguracoes;
    QLineEdit *txtSMTP, *txtPorta, *txtUsuario, *txtSenha;
    QLineEdit *txtRemetente, *txtDestinatario, *txtAssunto, *txtAnexo;
    QPlainTextEdit *mMensagem;
    QPushButton *cmdEnviar;

    // "Enviar Aviso Versão": answers the addresses the server took
    QStringList EnviarAviso();

protected:
    void FormShow() override;
};
#pragma GCC visibility pop
