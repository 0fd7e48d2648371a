#include "nasajon_form.h"

#include "export_form_parts.h"
#include "nasajon_export.h"

#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace ExportacaoContador;

TfrmNasajon::TfrmNasajon(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmNasajon"));
    setCaption(QStringLiteral("Exportacao de Dados - Sintegra"));
    setNavigationKeys(true);
    txtDataInicial = ComNome(new QLineEdit(this), "txtDataInicial");
    txtDataFinal = ComNome(new QLineEdit(this), "txtDataFinal");
    for (QLineEdit *e : {txtDataInicial, txtDataFinal})
        e->setInputMask(QStringLiteral("99/99/9999;_"));
    cmdConfirmar = BotaoForm(this, "cmdConfirmar", QStringLiteral("&Confirmar"));
    cmdSair = BotaoForm(this, "cmdSair", QStringLiteral("&Fechar"));
    Progresso = ComNome(new QProgressBar(this), "Progresso");
    SB = ComNome(new QStatusBar(this), "SB");

    auto *root = new QVBoxLayout(this);
    root->addWidget(new QLabel(QStringLiteral("PROCESSAMENTO DE NOTAS FISCAIS"), this));
    auto *campos = new QFormLayout;
    campos->addRow(QStringLiteral("DATA INICIAL"), txtDataInicial);
    campos->addRow(QStringLiteral("DATA FINAL"), txtDataFinal);
    root->addLayout(campos);
    root->addWidget(Progresso);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdConfirmar);
    botoes->addWidget(cmdSair);
    root->addLayout(botoes);
    root->addWidget(SB);
    connect(cmdConfirmar, &QPushButton::clicked, this, [this] { cmdConfirmarClick(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
}

QStringList TfrmNasajon::cmdConfirmarClick()
{
    const auto periodo = DatasDigitadas(txtDataInicial, txtDataFinal);
    if (!periodo)
        return {};
    Mensagem(SB, QStringLiteral("Aguarde..."));
    QStringList arquivos;
    const bool ok = ExecutarEmSintegra([&](Connection &c, const QString &pasta) {
        arquivos = Nasajon::Gerar(c, EmpresaAtual, *periodo, pasta, QDateTime::currentDateTime());
    });
    Mensagem(SB, QString());
    if (ok)
        Dialogs::Information(QStringLiteral("Concluido !!!"));
    return arquivos;
}
