#include "invoicing_period_form.h"

#include "core/ui/dialogs.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace
{

QLineEdit *editData(QWidget *pai, const char *nome, const QDate &valor)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    e->setText(valor.toString(QStringLiteral("dd/MM/yyyy")));
    return e;
}

} // namespace

FormularioPeriodoFaturamento::FormularioPeriodoFaturamento(const QString &classe, const QString &titulo,
                                                           QWidget *parent)
    : Form(parent)
{
    setObjectName(classe);
    setCaption(titulo);
    setNavigationKeys(true);
    auto *raiz = new QVBoxLayout(this);
    auto *datas = new QFormLayout;
    const QDate hoje = QDate::currentDate();
    txtDataInicial = editData(this, "txtDataInicial", QDate(hoje.year(), hoje.month(), 1));
    txtDataFinal = editData(this, "txtDataFinal", QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
    datas->addRow(QStringLiteral("Data Inicial"), txtDataInicial);
    datas->addRow(QStringLiteral("Data Final"), txtDataFinal);
    raiz->addLayout(datas);
    auto *botoes = new QHBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdSair = new QPushButton(QStringLiteral("Sair"), this);
    cmdSair->setObjectName(QStringLiteral("cmdSair"));
    botoes->addStretch();
    botoes->addWidget(cmdOK);
    botoes->addWidget(cmdSair);
    raiz->addLayout(botoes);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    pnlStatus = new QLabel(StatusBar1);
    pnlStatus->setObjectName(QStringLiteral("pnlStatus"));
    StatusBar1->addWidget(pnlStatus, 1);
    raiz->addWidget(StatusBar1);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOKClick(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
    resize(420, 180);
}

void FormularioPeriodoFaturamento::cmdOKClick()
{
    const QDate de = QDate::fromString(txtDataInicial->text(), QStringLiteral("dd/MM/yyyy"));
    const QDate ate = QDate::fromString(txtDataFinal->text(), QStringLiteral("dd/MM/yyyy"));
    if (!de.isValid() || !ate.isValid()) {
        Dialogs::Warning(QStringLiteral("Data inválida !!!"));
        (de.isValid() ? txtDataFinal : txtDataInicial)->setFocus();
        return;
    }
    Executar(de, ate);
}

void FormularioPeriodoFaturamento::Status(const QString &texto)
{
    pnlStatus->setText(texto);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
