/*
 * Builds the two customer alerts: the blocked one only hands its texts to the shared fixed alert,
 * while the limit one lays out its own label and button and handles focus and keys itself.
 */
#include "order_alerts.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmCliente_bloqueado::TfrmCliente_bloqueado(QWidget *parent)
    : TfrmAlertaFixo(QStringLiteral("TfrmCliente_bloqueado"), QStringLiteral("Cliente Bloqueado !"), 420, parent)
{
}

TfrmLimite::TfrmLimite(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmLimite"));
    setCaption(QStringLiteral("Aviso"));
    setKeyPreview(true);
    auto *v = new QVBoxLayout(this);
    lblMensagem = new QLabel(QStringLiteral("LIMITE INSUFICIENTE !!!"), this);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    QFont fonte = lblMensagem->font();
    fonte.setPixelSize(20);
    fonte.setBold(true);
    lblMensagem->setFont(fonte);
    lblMensagem->setStyleSheet(QStringLiteral("color: #C00000;"));
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, [this] { setModalResult(mrOk); });
    v->addWidget(lblMensagem, 0, Qt::AlignCenter);
    v->addWidget(cmdOK, 0, Qt::AlignCenter);
}

void TfrmLimite::FormShow()
{
    // The focus goes to the button first, then the base form does its own work on showing.
    cmdOK->setFocus();
    Form::FormShow();
}

bool TfrmLimite::FormKeyDown(QKeyEvent *e)
{
    // Esc closes without setting mrOk, unlike the button; other keys are left to the base form.
    if (e->key() == Qt::Key_Escape) {
        Close();
        return true;
    }
    return Form::FormKeyDown(e);
}
