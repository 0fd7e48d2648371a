/*
 * Builds a form that asks for a period: two masked date edits, an OK and an exit button, and a
 * status bar, stacked in one vertical layout. Captions, size and opening dates come from the
 * definition; the OK click goes to the virtual cmdOKClick of the derived form.
 * ColocarAntesDosBotoes depends on the order in which the constructor filled the layout.
 */
#include "period_form.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace
{

QLineEdit *editDataPeriodo(QWidget *pai, const char *nome, const QDate &valor)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    // With this mask an empty edit still returns its slashes from text(), so comparing the text
    // with an empty string does not detect a missing date.
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    if (valor.isValid())
        e->setText(valor.toString(QStringLiteral("dd/MM/yyyy")));
    return e;
}

} // namespace

FormularioPeriodo::FormularioPeriodo(const DefinicaoPeriodo &def, QWidget *parent) : Form(parent)
{
    setObjectName(def.classe);
    setCaption(def.titulo);
    setNavigationKeys(true);
    auto *raiz = new QVBoxLayout(this);
    auto *datas = new QFormLayout;
    const QDate hoje = QDate::currentDate();
    txtDataInicial = editDataPeriodo(this, "txtDataInicial", def.mesAtual ? QDate(hoje.year(), hoje.month(), 1) : QDate());
    txtDataFinal = editDataPeriodo(this, "txtDataFinal",
                                   def.mesAtual ? QDate(hoje.year(), hoje.month(), hoje.daysInMonth()) : QDate());
    datas->addRow(def.rotuloInicial, txtDataInicial);
    datas->addRow(def.rotuloFinal, txtDataFinal);
    raiz->addLayout(datas);
    auto *botoes = new QHBoxLayout;
    cmdOK = new QPushButton(def.textoOK, this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdSair = new QPushButton(def.textoSair, this);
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
    resize(def.tamanho);
}

void FormularioPeriodo::ColocarAntesDosBotoes(QWidget *w)
{
    // The unchecked cast holds only while the form keeps the QVBoxLayout set by the constructor. A
    // second call also inserts at 1 and so lands above the first widget.
    auto *raiz = static_cast<QVBoxLayout *>(layout());
    raiz->insertWidget(1, w); // after the dates
    // in the tab order where it stands, before the buttons
    setTabOrder(txtDataFinal, w);
    setTabOrder(w, cmdOK);
}
