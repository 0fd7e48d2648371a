#include "accountant_settings_form.h"

#include "accountant_settings.h"

#include "core/ui/db_controls.h"
#include "core/ui/dialogs.h"

#include <QButtonGroup>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

const char *const kSistemas[5] = {
    "1 - SISTEMA CERPROSOF (Maringa/PR)",
    "2 - SISTEMA ASTERSOFT (Londrina/PR)",
    "3 - SISTEMA DOMINIO (Criciuma/SC)",
    "4 - SISTEMA MASTERMAQ (Belo Horizonte/MG)",
    "5 - SISTEMA NASAJON (Brasilia/DF)",
};

} // namespace

TfrmEmailContador::TfrmEmailContador(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmEmailContador"));
    setCaption(QStringLiteral("TRANSMISSÃO DE DADOS - CONTADOR "));
    setNavigationKeys(true);

    const auto campo = [this](const char *nome, bool maiusculas) {
        auto *e = ComNome(new QLineEdit(this), nome);
        if (maiusculas)
            upperCaseAsTyped(e);
        return e;
    };
    txtEscritorio = campo("txtEscritorio", true);
    txtContador = campo("txtContador", true);
    txtCRC = campo("txtCRC", true);
    txtCodigoEscrita = campo("txtCodigoEscrita", true);
    txtEmail = campo("txtEmail", false);

    auto *root = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("NOME DO ESCRITORIO"), txtEscritorio);
    form->addRow(QStringLiteral("NOME DO CONTADOR(A)"), txtContador);
    form->addRow(QStringLiteral("CRC"), txtCRC);
    form->addRow(QStringLiteral("CODIGO NA ESCRITA FISCAL"), txtCodigoEscrita);
    form->addRow(QStringLiteral("ENVIAR OS ARQUIVOS PARA O SINTEGRA NO EMAIL ABAIXO"), txtEmail);
    root->addLayout(form);

    auto *sistemas = new QGroupBox(this);
    sistemas->setObjectName(QStringLiteral("grpSistema"));
    auto *sl = new QVBoxLayout(sistemas);
    auto *grupo = new QButtonGroup(this);
    for (int i = 0; i < 5; ++i) {
        optSistema[i] = new QRadioButton(QString::fromUtf8(kSistemas[i]), sistemas);
        optSistema[i]->setObjectName(QStringLiteral("optSistema%1").arg(i + 1));
        grupo->addButton(optSistema[i], i + 1);
        sl->addWidget(optSistema[i]);
    }
    root->addWidget(sistemas);

    cmdOK = BotaoForm(this, "cmdOK", QStringLiteral("&Gravar"));
    cmdSair = BotaoForm(this, "cmdSair", QStringLiteral("&Sair"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdOK);
    botoes->addWidget(cmdSair);
    root->addLayout(botoes);

    connect(cmdOK, &QPushButton::clicked, this, [this] { GravarArquivo(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
}

void TfrmEmailContador::FormShow()
{
    arquivo_ = CaminhoContadorIni();
    LerArquivo();
    txtEscritorio->setFocus();
}

void TfrmEmailContador::LerArquivo()
{
    if (arquivo_.isEmpty())
        arquivo_ = CaminhoContadorIni();
    const ConfiguracaoContador c = LerContadorIni(arquivo_);
    txtEscritorio->setText(c.escritorio);
    txtContador->setText(c.nome);
    txtCRC->setText(c.crc);
    txtCodigoEscrita->setText(c.codigo);
    txtEmail->setText(c.email);
    const int sistema = SistemaSelecionado(c.sistema);
    // a button group keeps one checked: leave it to clear them all
    for (QRadioButton *r : optSistema) {
        r->group()->setExclusive(false);
        r->setChecked(false);
        r->group()->setExclusive(true);
    }
    if (sistema > 0)
        optSistema[sistema - 1]->setChecked(true);
}

bool TfrmEmailContador::GravarArquivo()
{
    if (arquivo_.isEmpty())
        arquivo_ = CaminhoContadorIni();
    ConfiguracaoContador c;
    c.escritorio = txtEscritorio->text();
    c.nome = txtContador->text();
    c.crc = txtCRC->text();
    c.codigo = txtCodigoEscrita->text();
    c.email = txtEmail->text();
    for (int i = 0; i < 5; ++i)
        if (optSistema[i]->isChecked())
            c.sistema = QString::number(i + 1);
    if (!GravarContadorIni(arquivo_, c)) {
        Dialogs::Warning(QStringLiteral("Não foi possível gravar o arquivo \"%1\" !!!")
                             .arg(QDir::toNativeSeparators(arquivo_)));
        return false;
    }
    return true;
}
