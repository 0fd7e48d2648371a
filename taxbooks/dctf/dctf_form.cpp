/*
 * Runs the DCTF window from typed dates to the finished file. Showing the window copies the
 * working period into the two date boxes, and Gerar takes them back as dates, checks them, has the
 * month's data read and turned into lines, and then writes those lines. Each step signals failure
 * by an exception, and one try block turns each kind into its own message, so the closing message
 * appears after a completed write. The working period (DataInicial, DataFinal) is shared with the
 * rest of the program and is changed here.
 */
#include "dctf_form.h"

#include "dctf_data.h"
#include "dctf_file.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/data/dberror.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

namespace
{
// Used both to read the boxes and to write the working period back, so the text stored there can
// be parsed again the next time the window is shown.
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");
// With its input mask QLineEdit leaves unfilled positions out of text(), so an empty box gives
// "//". That, like 31/02/2024, becomes an invalid QDate rather than an error here;
// VerificarDatasDCTF is what refuses it.
QDate dataDigitada(const QLineEdit *e) { return QDate::fromString(e->text().trimmed(), kFormatoData); }
QString caminhoDCTF() { return QDir(PastaDCTF()).filePath(QString::fromLatin1(kArquivoDCTF)); }
} // namespace

// A setting made of blanks counts as no setting. The default and the configured folder both pass
// through mapTypedPath, so a drive-letter path is mapped the same way wherever it came from.
QString PastaDCTF()
{
    const QString ajuste = Deployment::current().value(QStringLiteral("DCTF/PASTA")).trimmed();
    return Deployment::current().mapTypedPath(ajuste.isEmpty() ? QStringLiteral("C:\\DCTF") : ajuste);
}

TfrmDCTF::TfrmDCTF(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmDCTF"));
    setCaption(QStringLiteral("DCTF "));
    setNavigationKeys(true);
    txtDTInicial = ComNome(new QLineEdit(this), "txtDTInicial");
    txtDTFinal = ComNome(new QLineEdit(this), "txtDTFinal");
    for (QLineEdit *e : {txtDTInicial, txtDTFinal})
        e->setInputMask(QStringLiteral("99/99/9999;_"));
    txtArquivo = ComNome(new QLineEdit(this), "txtArquivo");
    txtArquivo->setReadOnly(true);
    txtArquivo->setFocusPolicy(Qt::NoFocus);
    cmdGerar = BotaoForm(this, "cmdGerar", QStringLiteral("&Gerar"));
    cmdFinalizar = BotaoForm(this, "cmdFinalizar", QStringLiteral("&Finalizar"));
    cmdImposto = BotaoForm(this, "cmdImposto", QStringLiteral("Cadastro Imposto"));

    // shown as the declaration program asks them; the file is always the
    // normal monthly declaration
    auto *gbSituacao = ComNome(new QGroupBox(QStringLiteral("Situação"), this), "gbSituacao");
    auto *rbNormal = ComNome(new QRadioButton(QStringLiteral("Normal"), gbSituacao), "rbNormal");
    auto *rbRetificadora = ComNome(new QRadioButton(QStringLiteral("Retificadora"), gbSituacao), "rbRetificadora");
    rbNormal->setChecked(true);
    auto *situacao = new QHBoxLayout(gbSituacao);
    situacao->addWidget(rbNormal);
    situacao->addWidget(rbRetificadora);
    auto *cboEvento = ComNome(new QComboBox(this), "cboEvento");
    cboEvento->addItems({QStringLiteral("Extinção"), QStringLiteral("Fusão"), QStringLiteral("Incorporação / Incorporada"),
                         QStringLiteral("Incorporação / Incorporadora"), QStringLiteral("Cisão"),
                         QStringLiteral("Cisão Parcial")});
    cboEvento->hide();

    sb = ComNome(new QStatusBar(this), "sb");
    sb->setSizeGripEnabled(false);
    sbPainel = ComNome(new QLabel(sb), "sbPainel");
    sb->addWidget(sbPainel, 1);

    auto *g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("* DCFT Versão  2.5"), this), 0, 0, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Data Inicial"), this), 1, 0);
    g->addWidget(txtDTInicial, 2, 0);
    g->addWidget(new QLabel(QStringLiteral("Data Final"), this), 1, 1);
    g->addWidget(txtDTFinal, 2, 1);
    g->addWidget(gbSituacao, 3, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Arquivo"), this), 4, 0);
    g->addWidget(txtArquivo, 5, 0, 1, 3);
    g->addWidget(cmdGerar, 2, 2);
    g->addWidget(cmdImposto, 3, 2);
    g->addWidget(cmdFinalizar, 6, 2);
    g->addWidget(sb, 7, 0, 1, 3);
    resize(480, 260);
    connect(cmdGerar, &QPushButton::clicked, this, &TfrmDCTF::cmdGerarClick);
    connect(cmdFinalizar, &QPushButton::clicked, this, &TfrmDCTF::cmdFinalizarClick);
    connect(cmdImposto, &QPushButton::clicked, this, &TfrmDCTF::cmdImpostoClick);
}

// The path box is filled at each showing and not in the constructor, so it follows the current
// folder setting.
void TfrmDCTF::FormShow()
{
    Form::FormShow();
    txtDTInicial->setText(DataInicial);
    txtDTFinal->setText(DataFinal);
    txtArquivo->setText(QDir::toNativeSeparators(caminhoDCTF()));
    txtDTInicial->setFocus();
}

void TfrmDCTF::cmdGerarClick()
{
    const QDate inicial = dataDigitada(txtDTInicial), final_ = dataDigitada(txtDTFinal);
    const QString caminho = caminhoDCTF();
    ConteudoDCTF conteudo;
    try {
        // Comes first because the next step looks at the final date and needs a valid one.
        VerificarDatasDCTF(inicial, final_);
        // Declining returns before the working period is touched and before anything is read or
        // written.
        if (const QString aviso = AvisoDCTFWeb(final_); !aviso.isEmpty() && !Dialogs::Confirm(aviso, {}, Dialogs::No))
            return;
        // Set before the data is read, so the typed dates stay as the working period even when a
        // later step fails.
        DataInicial = inicial.toString(kFormatoData);
        DataFinal = final_.toString(kFormatoData);
        // The generator keeps a reference to the data, not a copy. Both temporaries live until the
        // end of this statement, so the reference holds while Gerar() runs; keeping the generator
        // in a variable would need the data in a variable too.
        conteudo = GeradorDCTF(LerDadosDCTF(VIVudorov->CONEXAO, EmpresaAtual, inicial, final_)).Gerar();
        // A tax left out is reported but does not stop the run: the file is written with the
        // remaining lines.
        for (const QString &aviso : conteudo.avisos)
            Dialogs::Warning(aviso);
        // mkpath creates missing parent folders too and returns true when the folder already
        // exists, so a repeated run passes. A failure is thrown as ArquivoInvalido to share the
        // message of a failed write.
        if (!QDir().mkpath(PastaDCTF()))
            throw RegistroFixo::ArquivoInvalido(
                QStringLiteral("Não foi possível criar a pasta %1").arg(QDir::toNativeSeparators(PastaDCTF())));
        GravarDCTF(caminho, conteudo.linhas);
    } catch (const DCTFInvalida &e) {
        // A refused date or tax is something the user can correct, so its text is shown alone as a
        // warning; the handlers below show errors.
        Dialogs::Warning(e.motivo());
        return;
    } catch (const RegistroFixo::CampoInvalido &e) {
        Dialogs::Error(QStringLiteral("Arquivo DCTF não gerado: %1 !!!").arg(e.motivo()));
        return;
    } catch (const RegistroFixo::ArquivoInvalido &e) {
        Dialogs::Error(QStringLiteral("Arquivo DCTF não gerado: %1 !!!").arg(e.motivo()));
        return;
    } catch (const DbError &e) {
        Dialogs::Error(e.message());
        return;
    }
    // Reached after a successful write, since each handler returns; the panel therefore names a
    // file that was really produced.
    sbPainel->setText(QDir::toNativeSeparators(caminho));
    Dialogs::Information(QStringLiteral("Concluido !!!"));
}

void TfrmDCTF::cmdFinalizarClick() { Close(); }

void TfrmDCTF::cmdImpostoClick() { AbrirFormulario(QStringLiteral("TfrmCadImposto")); }

[[gnu::cold]] void RegistrarDCTF()
{
    FormRegistry::registrar(QStringLiteral("TfrmDCTF"), [] { return new TfrmDCTF; });
}
