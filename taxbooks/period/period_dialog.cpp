/*
 * Lets the user choose a month and year and turns them into the working period that other screens
 * read. FormShow fills the two inputs from the shared working values. cmdOKClick passes the inputs
 * through CalcularCompetencia and writes the result back to those values, while cmdFecharClick
 * leaves the dialog without a chosen month and year. RegistrarCompetencia ties the class name to a
 * factory, which lets the form be asked for by name.
 */
#include "period_dialog.h"

#include "fiscal_period.h"

#include "core/access/form_launcher.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"
#include "core/utils/date_routines.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

TfrmCompetencia::TfrmCompetencia(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmCompetencia"));
    setCaption(QStringLiteral("Competência Mês/Ano"));
    setNavigationKeys(true);
    cboMes = ComNome(new QComboBox(this), "cboMes");
    // January goes in first, so the list index is the month less one; FormShow and cmdOKClick both
    // count on this order.
    for (int m = 1; m <= 12; ++m)
        cboMes->addItem(NomeMes(m));
    txtAno = ComNome(new QLineEdit(this), "txtAno");
    txtAno->setMaxLength(4);
    cmdOK = BotaoForm(this, "cmdOK", QStringLiteral("OK"));
    cmdFechar = BotaoForm(this, "cmdFechar", QStringLiteral("&Fechar"));
    sb = ComNome(new QStatusBar(this), "sb");
    sb->setSizeGripEnabled(false);

    auto *root = new QVBoxLayout(this);
    auto *campos = new QGridLayout;
    campos->addWidget(new QLabel(QStringLiteral("Mês"), this), 0, 0);
    campos->addWidget(cboMes, 1, 0);
    campos->addWidget(new QLabel(QStringLiteral("Ano"), this), 0, 1);
    campos->addWidget(txtAno, 1, 1);
    campos->addWidget(cmdOK, 1, 2);
    campos->addWidget(cmdFechar, 1, 3);
    root->addLayout(campos);
    root->addWidget(sb);
    // Taken after the layout is filled, since sizeHint depends on its contents; the width is at
    // least 380 pixels.
    setFixedSize(sizeHint().expandedTo(QSize(380, 0)));

    connect(cmdOK, &QPushButton::clicked, this, &TfrmCompetencia::cmdOKClick);
    connect(cmdFechar, &QPushButton::clicked, this, &TfrmCompetencia::cmdFecharClick);
}

void TfrmCompetencia::FormShow()
{
    Form::FormShow();
    // the working period: the month and year chosen, else those of its first day
    const QDate inicio = QDate::fromString(DataInicial, QStringLiteral("dd/MM/yyyy"));
    // An empty or malformed DataInicial gives an invalid date, and today then stands in.
    const QDate base = inicio.isValid() ? inicio : QDate::currentDate();
    bool ok = false;
    // Month and year fall back separately: with MesCompetencia "13", AnoCompetencia "2023" and
    // DataInicial "01/05/2024", the dialog opens on May 2023.
    int mes = MesCompetencia.trimmed().toInt(&ok);
    if (!ok || mes < 1 || mes > 12)
        mes = base.month();
    QString ano = AnoCompetencia.trimmed();
    if (ano.isEmpty())
        ano = QString::number(base.year());
    cboMes->setCurrentIndex(mes - 1);
    txtAno->setText(ano);
    cboMes->setFocus();
}

void TfrmCompetencia::cmdOKClick()
{
    const std::optional<Competencia> c = CalcularCompetencia(cboMes->currentIndex() + 1, txtAno->text());
    // The month comes from the list, so a missing result points to the year; the return comes
    // before any shared value is written.
    if (!c) {
        Dialogs::Warning(QStringLiteral("Atenção: Informe o ano com até 4 algarismos !"));
        txtAno->setFocus();
        txtAno->selectAll();
        return;
    }
    // These come from one result, so the texts and the dates agree: February of 2024 gives
    // 01/02/2024 to 29/02/2024.
    MesCompetencia = c->mes;
    AnoCompetencia = c->ano;
    DataInicial = c->dataInicial;
    DataFinal = c->dataFinal;
    CompetenciaInformada = true;
    setModalResult(mrOk);
}

void TfrmCompetencia::cmdFecharClick()
{
    CompetenciaInformada = true;
    MesCompetencia.clear();
    AnoCompetencia.clear();
    setModalResult(mrCancel);
}

[[gnu::cold]] void RegistrarCompetencia()
{
    FormRegistry::registrar(QStringLiteral("TfrmCompetencia"), [] { return new TfrmCompetencia; });
}
