/*
 * Runs the synchronisation from one button: download the files, import what the folder holds, then
 * show one closing dialog. The work happens inside cmdOKClick, and the window stays alive because
 * mensagem, status and the FTP client's callback process pending events. Those same points let a
 * click on cmdFechar arrive in the middle of a run, where it only sets cancelar_ for the later
 * steps to notice. executando_ marks the run and blocks both a second start and closing the form.
 * The reason for an incomplete download is carried in falhaDownload to the last message.
 */
#include "tax_table_download_form.h"

#include "tax_table_download.h"
#include "tax_table_import.h"

#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/refdata/import_reference.h"
#include "core/ui/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <stdexcept>

namespace {
// The form keeps the result as a reference, so the connection must outlive the form. A missing
// data module throws before any widget is built.
Connection &conexaoPadrao(Connection *c)
{
    if (c)
        return *c;
    if (!VIVudorov)
        throw std::logic_error("sincronismo das tabelas sem conexão: o módulo de dados principal não foi criado");
    return VIVudorov->CONEXAO;
}
} // namespace

TfrmTabela_RFB::TfrmTabela_RFB(Connection *conexao, QWidget *parent) : Form(parent), conexao_(conexaoPadrao(conexao))
{
    setObjectName(QStringLiteral("frmTabela_RFB"));
    setCaption(QStringLiteral("Sincronismo"));
    setWindowState(Qt::WindowMaximized);
    mMSG = new QPlainTextEdit(this);
    mMSG->setObjectName(QStringLiteral("mMSG"));
    mMSG->setReadOnly(true);
    mMSG->setMaximumHeight(120);
    mDownload = new QPlainTextEdit(this);
    mDownload->setObjectName(QStringLiteral("mDownload"));
    mDownload->setReadOnly(true);
    mDownload->setLineWrapMode(QPlainTextEdit::NoWrap);
    // If Courier New is absent, the style hint and fixed pitch lead Qt to another fixed-width
    // font; the padded columns of the download lines depend on one.
    QFont fixa(QStringLiteral("Courier New"));
    fixa.setStyleHint(QFont::TypeWriter);
    fixa.setFixedPitch(true);
    mDownload->setFont(fixa);
    cmdOK = new QPushButton(QStringLiteral("&Iniciar Atualização"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdFechar = new QPushButton(QStringLiteral("&Finalizar"), this);
    cmdFechar->setObjectName(QStringLiteral("cmdFechar"));
    sb = new QStatusBar(this);
    sb->setObjectName(QStringLiteral("sb"));
    sb->setSizeGripEnabled(false);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOKClick(); });
    connect(cmdFechar, &QPushButton::clicked, this, [this] {
        // cmdOKClick is still on the call stack when this is true, so the form must not be closed
        // from here.
        if (executando_) {
            cancelar_ = true; // the run stops at its next step
            status(QStringLiteral("Cancelando..."));
            return;
        }
        Close();
    });
    // the download waits asking whether to go on, and keeps the form alive
    IdFTP.setContinuar([this] {
        // Events go first, so that a cancel click waiting in the queue already counts in the
        // answer given below.
        QCoreApplication::processEvents();
        return !cancelar_;
    });

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdOK);
    botoes->addWidget(cmdFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mMSG);
    layout->addWidget(mDownload, 1);
    layout->addLayout(botoes);
    layout->addWidget(sb);
}

QString TfrmTabela_RFB::PastaImportacao() const { return ImportacaoReferencia::PastaImportacao(PastaSistema); }

// Processing events repaints the form but also runs other slots before returning, so cancelar_ may
// have changed after any call.
void TfrmTabela_RFB::mensagem(const QString &texto)
{
    mMSG->appendPlainText(texto);
    QCoreApplication::processEvents();
}

// Conexao and the import progress report through this, which makes each of their messages a point
// where a cancel can come in.
void TfrmTabela_RFB::status(const QString &texto)
{
    sb->showMessage(texto);
    QCoreApplication::processEvents();
}

bool TfrmTabela_RFB::CriarPasta()
{
    const QString pasta = PastaImportacao();
    if (QDir(pasta).exists())
        return true;
    const Dialogs::Answer r =
        Dialogs::Question(Dialogs::Kind::Warning,
                          QStringLiteral("Atenção: A pasta para importação de dados não existe !!!\r%1\rDeseja Criar Agora ?")
                              .arg(QDir::toNativeSeparators(pasta)),
                          Dialogs::Yes | Dialogs::No, Dialogs::Yes);
    // Any answer other than Yes ends the run before it starts.
    if (r != Dialogs::Yes)
        return false;
    // mkpath also creates missing parent folders.
    if (!QDir().mkpath(pasta)) {
        Dialogs::Error(QStringLiteral("Não foi possível criar a pasta %1.").arg(QDir::toNativeSeparators(pasta)));
        return false;
    }
    return true;
}

// executando_ is tested first, so during a run the form refuses without asking the base class.
bool TfrmTabela_RFB::FormCloseQuery() { return !executando_ && Form::FormCloseQuery(); }

void TfrmTabela_RFB::cmdOKClick()
{
    using namespace TabelasReceita;
    if (executando_ || !CriarPasta())
        return;
    // Set before the first mensagem, which processes events while cmdOK is still enabled: a second
    // click then returns at the test above.
    executando_ = true;
    cancelar_ = false;
    // The destructor resets the run state at every return and when an exception passes through. If
    // executando_ stayed true, the form could neither start again nor close.
    const struct Fim {
        TfrmTabela_RFB &f;
        ~Fim()
        {
            f.executando_ = false;
            f.cancelar_ = false;
            f.cmdOK->setEnabled(true);
        }
    } fim{*this};
    const QString pasta = PastaImportacao();
    mMSG->clear();
    mDownload->clear();
    mensagem(QStringLiteral("Aguarde conexão..."));
    cmdOK->setEnabled(false);
    const auto mostrar = [this](const QString &t) { status(t); };
    // why the download did not come whole (empty when it did)
    QString falhaDownload;
    // A failed connection does not end the run: unless it was cancelled, the import below still
    // works on the files already in the folder. Conexao clears falhaDownload on success, so inside
    // this block it is empty until something goes wrong.
    if (Conexao(IdFTP, ConfiguracaoFtp::daInstalacao(), mostrar, &falhaDownload)) {
        mensagem(QStringLiteral("Conectado..."));
        mensagem(QStringLiteral("Iniciando download..."));
        for (const ItemDownload &item : DescricaoTabelaRFB()) {
            // Catches a cancel that arrived between two files, while events were being processed.
            if (cancelar_) {
                falhaDownload = QStringLiteral("Transferência cancelada.");
                break;
            }
            const ResultadoDownload d = Download(IdFTP, pasta, item);
            mDownload->appendPlainText(d.linha);
            QCoreApplication::processEvents();
            // For a file the server lacks this is false: its line is shown, falhaDownload stays
            // empty and the run can still end as complete.
            if (d.interrompe) {
                falhaDownload = d.motivo;
                break;
            }
        }
        mensagem(falhaDownload.isEmpty() ? QStringLiteral("Download concluído..") : QStringLiteral("Download interrompido."));
        IdFTP.desconectar();
        mensagem(QStringLiteral("Desconetado..."));
    } else if (!falhaDownload.isEmpty()) {
        mensagem(QStringLiteral("Download não realizado."));
    }
    // The flag decides and not falhaDownload, since a failed download alone still leads to the
    // import.
    if (cancelar_) {
        // a cancel stops the run: nothing is imported
        status(QString());
        mensagem(QStringLiteral("Atualização cancelada: nada foi gravado."));
        Dialogs::Warning(QStringLiteral("Atualização cancelada: %1\rNada foi gravado no banco de dados.").arg(falhaDownload));
        return;
    }

    mensagem(QStringLiteral("Atualizando banco de dados..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // status processes events, so a click on cmdFechar shows up in the value returned right after
    // it. The bar ends in, for instance, "[12 de 340]".
    const Atualizacao a = AtualizaTabela(conexao_, pasta, QDate::currentDate(), [this](int feitas, int total, const QString &t) {
        status(QStringLiteral("%1   [%2 de %3]").arg(t).arg(feitas).arg(total));
        return !cancelar_;
    });
    QApplication::restoreOverrideCursor();
    // On success there is a line for each importer; on failure at most one, for the importer that
    // was at work.
    for (const QString &linha : a.linhas)
        mDownload->appendPlainText(linha);
    if (!a.ok()) {
        status(QString());
        mensagem(QStringLiteral("Atualização não concluída: nada foi gravado."));
        const QString download = falhaDownload.isEmpty()
                                     ? QString()
                                     : QStringLiteral("O download das tabelas não foi concluído: %1\r").arg(falhaDownload);
        Dialogs::Error(download + a.erro);
        return;
    }
    // Reading nothing is not an error for AtualizaTabela, so it needs an ending of its own.
    if (a.lidas == 0) {
        // the folder held none of the tables: say so, not "Concluído"
        status(QString());
        mensagem(QStringLiteral("Nenhuma tabela atualizada."));
        const QString download = falhaDownload.isEmpty()
                                     ? QString()
                                     : QStringLiteral("O download das tabelas não foi concluído: %1\r").arg(falhaDownload);
        Dialogs::Warning(download + QStringLiteral("Nenhuma tabela foi atualizada: a pasta %1 não tem os arquivos das tabelas.")
                                        .arg(QDir::toNativeSeparators(pasta)));
        return;
    }
    if (!falhaDownload.isEmpty()) {
        // one message for the whole run: what went wrong, and what the import read
        mensagem(QStringLiteral("Atualizado com os arquivos da pasta."));
        Dialogs::Warning(QStringLiteral("O download das tabelas não foi concluído: %1\r"
                                        "O banco de dados foi atualizado com os arquivos que já estavam na pasta %2.")
                             .arg(falhaDownload, QDir::toNativeSeparators(pasta)));
        return;
    }
    // Reached only when the download loop ran to its end, the import succeeded and something was
    // read.
    Dialogs::Information(QStringLiteral("Concluído !"));
    mensagem(QStringLiteral("Concluído..."));
}
