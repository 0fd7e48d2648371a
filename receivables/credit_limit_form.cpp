/*
 * Asks for a period, checks it and runs the credit-limit update for the working company, showing
 * progress in the status bar. The constructor builds the controls and ties the OK button to
 * Processar, which reads both dates, lets RecusaPeriodoCredito judge them and then calls
 * AtualizarLimitesCredito. The same mascara_ serves input and reading, so the two must keep
 * agreeing on the date layout.
 */
#include "credit_limit_form.h"

#include "credit_limit.h"

#include "core/data/dberror.h"
#include "core/forms/field_layout.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

TfrmAtualizaCredito::TfrmAtualizaCredito(QWidget *parent)
    : Form(parent), mascara_(QStringLiteral("!99/99/9999;1;_"))
{
    setObjectName(QStringLiteral("TfrmAtualizaCredito"));
    setCaption(QStringLiteral("Atualização de Crédito"));
    setNavigationKeys(true);
    auto *v = new QVBoxLayout(this);
    auto *campos = new QFormLayout;
    // Builds one date field and adds its row at once, so the order of the two calls below is the
    // order on screen.
    auto data = [this, campos](const char *nome, const QString &rotulo) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setInputMask(mascara_.qtInputMask());
        e->setMaximumWidth(110);
        campos->addRow(rotulo, e);
        return e;
    };
    txtDataInicial = data("txtDataInicial", QStringLiteral("DATA INICIAL"));
    txtDataFinal = data("txtDataFinal", QStringLiteral("DATA FINAL"));
    v->addLayout(campos);
    auto *botoes = new QHBoxLayout;
    cmdOK = BotaoForm(this, "cmdOK", QStringLiteral("&OK"));
    cmdSair = BotaoForm(this, "cmdSair", QStringLiteral("&Sair"));
    botoes->addStretch(1);
    botoes->addWidget(cmdOK);
    botoes->addWidget(cmdSair);
    v->addLayout(botoes);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    v->addWidget(StatusBar1);
    connect(cmdOK, &QPushButton::clicked, this, [this] { Processar(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
}

void TfrmAtualizaCredito::FormShow()
{
    AbrirNoTamanho(this);
    Form::FormShow();
    txtDataInicial->setFocus();
}

bool TfrmAtualizaCredito::Processar()
{
    // A date left incomplete or impossible, such as 31/02/2024, parses to an invalid QDate, which
    // RecusaPeriodoCredito then refuses.
    auto data = [this](QLineEdit *e) {
        return QDate::fromString(mascara_.valueFromDisplay(e->displayText()), QStringLiteral("dd/MM/yyyy"));
    };
    const QDate inicial = data(txtDataInicial);
    const QDate final = data(txtDataFinal);
    const QString recusa = RecusaPeriodoCredito(inicial, final);
    // Focus goes to the field to correct: the initial date if it is invalid, otherwise the final
    // one, which also covers a final date before the initial one.
    if (!recusa.isEmpty()) {
        Dialogs::Information(recusa);
        (inicial.isValid() ? txtDataFinal : txtDataInicial)->setFocus();
        return false;
    }
    try {
        // The callback answers true each time, so this form never cancels a run and the returned
        // count is not needed.
        AtualizarLimitesCredito(VIVudorov->CONEXAO, EmpresaAtual, inicial, final, [this](int cliente) {
            StatusBar1->showMessage(QString::number(cliente));
            // Lets the status bar repaint during the loop while holding back clicks and keys, so a
            // second press of OK cannot start a run inside this one.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            return true;
        });
    } catch (const DbError &e) {
        StatusBar1->clearMessage();
        Dialogs::Error(e.message());
        return false;
    }
    Dialogs::Information(QStringLiteral("Concluido !!!"));
    return true;
}
