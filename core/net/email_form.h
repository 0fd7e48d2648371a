// "Correio Eletrônico": the shared dialog through which the user reviews
// and sends a message. Callers fill the e-mail presets of the working
// context (EmailRemetente, EmailDestinatario, EmailAssunto, EmailMensagem,
// EmailAnexo1, EmailAnexo2) and open TfrmEnviarEmail through the launcher;
// the dialog copies them into its fields when it shows. "Enviar Email"
// sends through the working company's SMTP account (its EMPRESA row, read
// at that moment) and closes when the message went.
#pragma once
#pragma GCC visibility push(default)

#include "core/ui/form.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;

class TfrmEnviarEmail : public Form
{
    Q_OBJECT
public:
    explicit TfrmEnviarEmail(QWidget *parent = nullptr);

    QLineEdit *txtRemetente;
    QLineEdit *txtDestino;
    QLineEdit *txtAssunto;
    QPlainTextEdit *txtMensagem;
    QLineEdit *txtAnexoI;
    QLineEdit *txtAnexoII;
    QPushButton *cmdEnviar;
    QPushButton *cmdSair;
    QStatusBar *StatusBar1;
    QLabel *lblStatus;     // first panel
    QLabel *lblParametros; // second panel: where the account lives

    // "Enviar Email"; true when the message went (the dialog then closes)
    bool Enviar();

protected:
    void FormShow() override;
};
#pragma GCC visibility pop
