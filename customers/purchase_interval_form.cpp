#include "purchase_interval_form.h"

#include "batch_progress.h"
#include "purchase_interval.h"

#include "core/data/dberror.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

QDate dataDigitada(const QLineEdit *e)
{
    const QDate d = QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy"));
    if (!d.isValid())
        throw ConvertError(QStringLiteral("'%1' is not a valid date").arg(e->text()));
    return d;
}

QLineEdit *editData(QWidget *pai, const char *nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    return e;
}

} // namespace

TfrmCalcularMediaCliente::TfrmCalcularMediaCliente(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmCalcularMediaCliente"));
    setCaption(QStringLiteral("Média"));
    setNavigationKeys(true);
    auto *raiz = new QVBoxLayout(this);
    auto *datas = new QFormLayout;
    txtDataInicial = editData(this, "txtDataInicial");
    txtDataFinal = editData(this, "txtDataFinal");
    datas->addRow(QStringLiteral("Data incial"), txtDataInicial);
    datas->addRow(QStringLiteral("Data final"), txtDataFinal);
    raiz->addLayout(datas);
    mmoRegra = new QPlainTextEdit(this);
    mmoRegra->setObjectName(QStringLiteral("mmoRegra"));
    mmoRegra->setReadOnly(true);
    mmoRegra->setFocusPolicy(Qt::NoFocus);
    mmoRegra->setPlainText(QStringLiteral(
        "Para cada cliente com pedido aprovado no período, calcula os dias entre as duas últimas compras "
        "do período (30 dias quando houver uma só compra).\n"
        "Grava no cliente a média de dias, a data e o número do último pedido e a projeção da próxima "
        "compra (último pedido + média).\n"
        "Cada cliente é gravado por inteiro: interrompido, o processamento deixa os clientes seguintes como estavam."));
    raiz->addWidget(mmoRegra);
    auto *botoes = new QHBoxLayout;
    cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdSair = new QPushButton(QStringLiteral("&Sair"), this);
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
    resize(460, 300);
}

void TfrmCalcularMediaCliente::cmdOKClick()
{
    const QDate inicio = dataDigitada(txtDataInicial);
    const QDate final = dataDigitada(txtDataFinal);
    if (!VIVudorov)
        throw std::logic_error("média de compra sem o módulo de dados principal");
    Connection &c = VIVudorov->CONEXAO;
    ResultadoLote r;
    try {
        r = TProgressoLote::Executar(
            Caption(), this, [&](const ProgressoLote &p) { return ProcessarMediaCompra(c, EmpresaAtual, inicio, final, p); },
            [this](const QString &item) { pnlStatus->setText(item); });
    } catch (...) {
        // the customers written before the error stay written
        pnlStatus->setText(QStringLiteral("Interrompido por erro"));
        throw;
    }
    pnlStatus->setText(TextoResultadoLote(r, QStringLiteral("clientes")));
    if (!r.interrompido)
        Dialogs::Information(QStringLiteral("Concluído !!!"));
}
