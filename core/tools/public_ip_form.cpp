#include "public_ip_form.h"

#include "public_ip.h"

#include "core/kernel/startup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

TfrmIPInternet::TfrmIPInternet(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmIPInternet"));
    setCaption(QStringLiteral("IP Local"));
    setNavigationKeys(true);

    auto *raiz = new QVBoxLayout(this);
    auto *linha = new QHBoxLayout;
    lblIP = new QLabel(QStringLiteral("SEU IP:"), this);
    lblIP->setObjectName(QStringLiteral("lblIP"));
    QFont f = lblIP->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    lblIP->setFont(f);
    txtIP = new QLineEdit(QStringLiteral("0.0.0.0"), this);
    txtIP->setObjectName(QStringLiteral("txtIP"));
    txtIP->setReadOnly(true);
    txtIP->setFont(f);
    linha->addWidget(lblIP);
    linha->addWidget(txtIP, 1);
    raiz->addLayout(linha);

    auto *botoes = new QHBoxLayout;
    cmdSair = new QPushButton(QStringLiteral("&Sair"), this);
    cmdSair->setObjectName(QStringLiteral("cmdSair"));
    cmdSair->setAutoDefault(false);
    botoes->addStretch();
    botoes->addWidget(cmdSair);
    raiz->addLayout(botoes);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    raiz->addWidget(StatusBar1);

    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
    resize(340, 120);
}

void TfrmIPInternet::FormShow()
{
    Form::FormShow();
    Consultar();
}

void TfrmIPInternet::Consultar()
{
    StatusBar1->showMessage(QStringLiteral("Aguarde..."));
    if (Processando)
        Processando->Mostrar();
    const ConsultaIP r = ConsultarIPPublico(EnderecoPaginaIP(), TempoLimiteMs);
    txtIP->setText(r.ok ? r.ip : QString());
    txtIP->setToolTip(r.ok ? QString() : r.erro);
    StatusBar1->showMessage(QStringLiteral("Concluido..."));
    if (Processando)
        Processando->hide();
}
