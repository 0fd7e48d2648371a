/*
 * Asks for a period and runs the tax assessment of the working company over it. The dates start
 * from the working period, and cmdOKClick checks them, calls ApurarImpostos once and then shows
 * what came back: the log lines, one message for each entry that was not added, and the closing
 * notice. The log is filled after the run has returned, not during it.
 */
#include "assessment_form.h"

#include "assessment_run.h"

#include "core/access/form_launcher.h"
#include "core/data/dberror.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/report/format_float.h"
#include "core/ui/dialogs.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTime>

namespace
{
// An incomplete date, or one not in the calendar such as 31/02/2024, comes back invalid rather
// than corrected, and cmdOKClick relies on this.
QDate dataApuracao(const QLineEdit *e) { return QDate::fromString(e->text().trimmed(), QStringLiteral("dd/MM/yyyy")); }
} // namespace

TfrmProcessarImposto::TfrmProcessarImposto(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmProcessarImposto"));
    setCaption(QStringLiteral("Apuração"));
    setNavigationKeys(true);
    txtDTInicial = ComNome(new QLineEdit(this), "txtDTInicial");
    txtDTFinal = ComNome(new QLineEdit(this), "txtDTFinal");
    for (QLineEdit *e : {txtDTInicial, txtDTFinal})
        e->setInputMask(QStringLiteral("99/99/9999;_"));
    mLog = ComNome(new QPlainTextEdit(this), "mLog");
    mLog->setReadOnly(true);
    mLog->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The button starts disabled; FormKeyDown is what enables it.
    cmdOK = BotaoForm(this, "cmdOK", QStringLiteral("&OK"), false);
    cmdSair = BotaoForm(this, "cmdSair", QStringLiteral("&Sair"));
    auto *g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Data Inicial"), this), 0, 0);
    g->addWidget(txtDTInicial, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("Data Final"), this), 0, 1);
    g->addWidget(txtDTFinal, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Processamento"), this), 2, 0, 1, 2);
    g->addWidget(mLog, 3, 0, 1, 4);
    g->addWidget(cmdOK, 1, 2);
    g->addWidget(cmdSair, 1, 3);
    // Enter in the final date goes on to OK, which it turns on, and not to
    // the log below
    setTabOrder(txtDTInicial, txtDTFinal);
    setTabOrder(txtDTFinal, cmdOK);
    setTabOrder(cmdOK, cmdSair);
    setTabOrder(cmdSair, mLog);
    resize(460, 320);
    connect(cmdOK, &QPushButton::clicked, this, &TfrmProcessarImposto::cmdOKClick);
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
}

void TfrmProcessarImposto::FormShow()
{
    Form::FormShow();
    txtDTInicial->setText(DataInicial);
    txtDTFinal->setText(DataFinal);
    txtDTInicial->setFocus();
}

bool TfrmProcessarImposto::FormKeyDown(QKeyEvent *e)
{
    // The button is enabled before the base class handles the key, because a disabled button
    // cannot receive the focus. Both Enter keys count, the main one and the one of the keypad.
    // Once enabled, the button stays so until the form closes, even if a date is changed.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == txtDTFinal)
        cmdOK->setEnabled(true);
    return Form::FormKeyDown(e);
}

// An invalid date or a database error ends here with the form still open and the log empty, so the
// user can correct the dates and try again. The form closes only after a finished run.
void TfrmProcessarImposto::cmdOKClick()
{
    mLog->clear();
    const QDate de = dataApuracao(txtDTInicial), ate = dataApuracao(txtDTFinal);
    // nothing is removed for a date that is none
    if (!de.isValid() || !ate.isValid() || ate < de) {
        Dialogs::Warning(QStringLiteral("Data inválida !!!"));
        return;
    }
    // User, terminal, date and time are taken once before the run, so every row it writes carries
    // the same stamp, even when the run takes long.
    const AutorApuracao autor{UsuarioAtual, NomeTerminal, QDate::currentDate(),
                              QTime::currentTime().toString(QStringLiteral("hh:mm:ss"))};
    ResultadoApuracao r;
    try {
        // Lives only inside the try block, so it is gone before the error message or the later
        // notices are shown.
        AguardeProcessando aguarde;
        r = ApurarImpostos(VIVudorov->CONEXAO, EmpresaAtual, de, ate, autor);
    } catch (const DbError &e) {
        Dialogs::Error(e.message());
        return;
    }
    for (const QString &linha : r.log)
        mLog->appendPlainText(linha);
    // These entries are in the table but in no column of the assessment. Each is told with its
    // number and value so that the user can find it and check its operation.
    for (const AjusteApuracao &a : r.semTratamento)
        Dialogs::Information(QStringLiteral("Operação Sem Tratamento !!!\nLançamento :") + QString::number(a.numero) +
                             QStringLiteral("\nValor R$: ") + FormatFloat(QStringLiteral("###,##0.00"), a.valor));
    Dialogs::Information(QStringLiteral("Atenção: Gerar o arquivo digital novamente !\n\nConcluído !!!"));
    Close();
}

[[gnu::cold]] void RegistrarProcessarImposto()
{
    FormRegistry::registrar(QStringLiteral("TfrmProcessarImposto"), [] { return new TfrmProcessarImposto; });
}
