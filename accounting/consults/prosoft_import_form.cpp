/*
 * Lets the user choose a year, a file and a movement account, then posts the file into that
 * account's cash book. CarregarConta turns the typed code into conta_ and planoContas_, and
 * Processar works from those two fields, so an account has to be loaded first. Processar then
 * reads the file, has ExtratoProsoft::Ler parse it and ExtratoProsoft::Lancar post it, and turns
 * each outcome into a dialog.
 */
#include "prosoft_import_form.h"

#include "consult_support.h"
#include "prosoft_statement.h"

#include "cash/book/statement_import.h"
#include "cash/book/statement_import_form.h"
#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/data/dberror.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"
#include "core/utils/fixed_record.h"

#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmImportarExtratoProsoft::TfrmImportarExtratoProsoft(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmImportarExtratoProsoft"));
    setCaption(QStringLiteral("Importação Extrato Contábil / Sistema Prosoft"));
    setNavigationKeys(true);
    txtAno = CampoContabil(this, "txtAno", 70);
    // Only day and month are taken from the file's lines, so this year dates all its records; a
    // statement from an earlier year needs it changed before processing.
    txtAno->setText(QString::number(QDate::currentDate().year()));
    txtArquivo = CampoContabil(this, "txtArquivo", 600);
    txtArquivo->setText(Deployment::current().mapDriveC(QStringLiteral("C:\\Extrato\\Alterado\\")));
    txtConta = CampoContabil(this, "txtConta", 90);
    txtConta->setToolTip(QStringLiteral("Pressione [F1]"));
    lblNomeConta = PainelContabil(this, "lblNomeConta");
    cmdProcessar = BotaoForm(this, "cmdProcessar", QStringLiteral("Processar"), false);
    cmdSair = BotaoForm(this, "cmdSair", QStringLiteral("Sair"));
    lblStatus = PainelContabil(this, "lblStatus");
    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Informe o Ano"), this), 0, 0);
    g->addWidget(txtAno, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Arquivo"), this), 1, 0);
    g->addWidget(txtArquivo, 1, 1, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Conta Movimento"), this), 2, 0);
    g->addWidget(txtConta, 2, 1);
    g->addWidget(lblNomeConta, 2, 2);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdProcessar);
    botoes->addWidget(cmdSair);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(botoes);
    v->addWidget(lblStatus);
    connect(cmdProcessar, &QPushButton::clicked, this, [this] { Processar(); });
    connect(cmdSair, &QPushButton::clicked, this, [this] { Close(); });
}

void TfrmImportarExtratoProsoft::CarregarConta()
{
    // The old account is dropped before the lookup, so a code that is not found leaves conta_ at 0
    // and the button disabled instead of keeping the previous account as the target.
    conta_ = 0;
    planoContas_ = 0;
    cmdProcessar->setEnabled(false);
    lblNomeConta->clear();
    const ::ContaMovimento conta = ContaDoCampoExtrato(txtConta, lblNomeConta);
    if (!conta.existe)
        return;
    conta_ = conta.codigo;
    planoContas_ = conta.planoContas;
    cmdProcessar->setEnabled(true);
}

void TfrmImportarExtratoProsoft::Processar()
{
    using namespace ExtratoCNAB240;
    // Repeats the condition behind the button's state, because Processar is public and can be
    // called without a click.
    if (conta_ == 0)
        return;
    const QString nome = txtArquivo->text().trimmed();
    bool anoOk = false;
    const int ano = txtAno->text().trimmed().toInt(&anoOk);
    if (!anoOk || ano < 1900 || ano > 9999) {
        Dialogs::Warning(QStringLiteral("Informe o Ano !!!"));
        txtAno->setFocus();
        return;
    }
    QString caminho;
    QByteArray conteudo;
    if (!LerArquivoDoCampoExtrato(txtArquivo, caminho, conteudo))
        return;
    ExtratoProsoft::Resultado r;
    try {
        // All lines are parsed before Lancar starts, so a bad last line stops the import before
        // the first row is posted.
        const std::vector<ExtratoProsoft::Registro> registros =
            ExtratoProsoft::Ler(RegistroFixo::LerLinhasArquivo(caminho), ano);
        // Lives only until the end of the try block, on success or by exception, so the wait
        // window is gone before any of the dialogs below opens.
        JanelaAguarde aguarde(QStringLiteral("Aguarde. Importando o extrato..."));
        // The mark comes from the file's bytes, while the name is passed as typed in the field,
        // not as the resolved path.
        r = ExtratoProsoft::Lancar({conta_, planoContas_}, registros, Marca(conteudo), nome);
    } catch (const ExtratoProsoft::LinhaInvalida &e) {
        Dialogs::Warning(e.mensagem());
        return;
    } catch (const RegistroFixo::ArquivoInvalido &e) {
        Dialogs::Error(AvisoArquivoIlegivel.arg(nome));
        return;
    } catch (const DbError &e) {
        Dialogs::Error(AvisoImportacaoDesfeita.arg(e.message()));
        return;
    }
    // A repeated file is an ordinary result, not an exception; the status label keeps its earlier
    // text.
    if (r.jaImportado) {
        Dialogs::Warning(AvisoJaImportado.arg(r.importadoEm.toString(QStringLiteral("dd/MM/yyyy")), r.importadoPor));
        return;
    }
    lblStatus->setText(QStringLiteral("[%1] Lançamentos ").arg(r.lancados));
    Dialogs::Information(AvisoImportado);
}

bool TfrmImportarExtratoProsoft::FormKeyDown(QKeyEvent *e)
{
    if (focusWidget() == txtConta) {
        if (e->key() == Qt::Key_F1) {
            // A search closed without a pick leaves the loaded account as it was. F1 is consumed
            // either way and does not reach the base form.
            if (PesquisarContaExtrato(txtConta))
                CarregarConta();
            return true;
        }
        // Enter loads the account first; only when one was found does the key go on to the base
        // form's handling.
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
            CarregarConta();
            if (conta_ == 0)
                return true; // the focus stays for another code
        }
    }
    return Form::FormKeyDown(e);
}
