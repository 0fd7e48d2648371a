/*
 * Drives the database-script updater's window from start-up to the end of a run. FormShow connects
 * once, keeps the FTP account in members and compares the two releases; cmdIniciarClick reads the
 * releases again, downloads the scripts between them and then applies what lies in the scripts
 * folder. The download and the run share only that folder and the two numbers, so a failed
 * download does not stop the run. Both work inside the click and report through callbacks that
 * fill the panels, memos and progress bar. The click needs the connection and account that
 * FormShow obtains, so the button is disabled when that step fails.
 */
#include "dravenor_window.h"

#include "script_download.h"
#include "script_run.h"

#include "updaters/common/update_setup.h"

#include "core/config/deployment.h"
#include "core/data/connection.h"
#include "core/data/dberror.h"
#include "core/net/ftp_client.h"
#include "core/ui/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <exception>

namespace {

const char *const TextoPastaNaoCriada = "Não Foi Possivel Criar a Pasta para Receber Atualização do Banco de dados !!!";
const char *const TextoAtualizado = "O Sistema Já Esta Atualizado !!!";
const char *const TextoExecutar = "Execultar SQL agora !";
const char *const TextoOcupado = "Servidor ocupado. Tente novamente em alguns instantes !";
const char *const TextoNenhuma = "NENHUMA ATUALIZAÇÃO DISPONIVEL !!!";
const char *const TextoConcluido = "Concluido !!!";
const char *const TextoDuplicado = "tentando adicionar campo ducplicado !";

// the window repaints between the steps of a long transfer or run
void repintar() { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

} // namespace

// The footer is built last so that it lands under the memos and the progress bar in the shared
// layout. Each widget has the window as its parent, which deletes it, hence the plain pointers.
TfrmPrincipal::TfrmPrincipal(const QString &pastaPrograma, Connection *conexao, QWidget *parent)
    : JanelaAtualizador(QStringLiteral("Atualizador de banco de dados"), pastaPrograma, conexao, parent)
{
    auto *layout = layout_;
    MemoSQL = new QPlainTextEdit(this);
    MemoSQL->setObjectName(QStringLiteral("MemoSQL"));
    MemoSQL->setReadOnly(true);
    MFileSQL = new QPlainTextEdit(this);
    MFileSQL->setObjectName(QStringLiteral("MFileSQL"));
    MFileSQL->setReadOnly(true);
    layout->addWidget(MemoSQL);
    layout->addWidget(MFileSQL, 1);

    Progress = new QProgressBar(this);
    Progress->setObjectName(QStringLiteral("Progress"));
    Progress->hide();
    layout->addWidget(Progress);
    montarRodape(QStringLiteral("&Atualizar"), QStringLiteral("sb"), {150, 300, 50});
}

TfrmPrincipal::~TfrmPrincipal() = default;

// The download writes here and the run reads here, so both must go on using this one path.
QString TfrmPrincipal::pastaScripts() const { return QDir(pastaPrograma_).filePath(QStringLiteral("Firebird")); }

// Needs an open connection, since conexao_ is dereferenced unchecked. The outputs are written only
// on success; on failure the error box has already been shown and the caller's values stay as they
// were.
bool TfrmPrincipal::lerReleases(int *sys, int *db)
{
    try {
        const Atualizador::Releases r = Atualizador::LerReleases(*conexao_);
        lblVersao_->setText(r.versao);
        lblRelease_->setText(Atualizador::TextoRelease(r.releaseDb));
        *sys = r.releaseSys;
        *db = r.releaseDb;
        return true;
    } catch (const std::exception &e) {
        Dialogs::Error(QString::fromUtf8(e.what()));
        return false;
    }
}

void TfrmPrincipal::FormShow()
{
    if (iniciado_)
        return;
    // Set before connecting, so showing the window again neither reconnects nor repeats the
    // messages, even after a failed start.
    iniciado_ = true;
    Atualizador::ContaFtp conta;
    if (!conectar(&conta)) {
        cmdIniciar->setEnabled(false);
        return;
    }
    host_ = conta.host;
    usuario_ = conta.usuario;
    senha_ = conta.senha;
    // mkpath also succeeds when the folder already exists, so this branch means it could not be
    // made. The releases are still read and shown afterwards.
    if (!QDir().mkpath(pastaScripts())) {
        Dialogs::Information(QString::fromUtf8(TextoPastaNaoCriada));
        cmdIniciar->setEnabled(false);
    }
    // Equal releases only bring up the notice; the button stays as it was.
    int sys = 0, db = 0;
    if (lerReleases(&sys, &db) && sys == db)
        Dialogs::Warning(QString::fromUtf8(TextoAtualizado));
}

void TfrmPrincipal::cmdIniciarClick()
{
    int sys = 0, db = 0;
    if (!lerReleases(&sys, &db))
        return;

    // the scripts of the range, fetched with their signatures
    if (sys >= db) {
        // With both releases at 20240115 the download still asks for that one script, because its
        // range includes RELEASE_DB, while the run below starts above it and applies nothing.
        FtpClient ftp;
        Atualizador::ContaFtp conta;
        conta.host = host_;
        conta.usuario = usuario_;
        conta.senha = senha_;
        conta.porta = portaFtp_;
        ftp.setContinuar([] {
            repintar();
            return true;
        });
        Dravenor::AvisosDownload avisos;
        // These callbacks capture the window and are called before BaixarScripts returns, so they
        // do not outlive what they use.
        avisos.tentativa = [this](int t) {
            painel(0, QStringLiteral("Autenticando...[%1]").arg(t));
            painel(1, QStringLiteral("Aguarde..."));
        };
        avisos.conectado = [this] { painel(1, QStringLiteral("Conexão...")); };
        avisos.faixa = [this](int total) {
            // A range of 0 to 0 would turn the bar into Qt's endless busy indicator, so an empty
            // listing gets 0 to 1.
            Progress->setRange(0, std::max(total, 1));
            Progress->setValue(0);
            Progress->show();
        };
        avisos.baixando = [this](int n) { painel(2, Atualizador::TextoRelease(n) + QStringLiteral(".sql")); };
        avisos.baixado = [this](int n, bool) {
            // Counts finished scripts, fetched or not, so the bar reaches its end even when a
            // transfer failed.
            Progress->setValue(Progress->value() + 1);
            painel(1, Atualizador::TextoRelease(n));
        };
        const Dravenor::Download d = Dravenor::BaixarScripts(ftp, conta, pastaScripts(), db, sys, avisos);
        if (d.fim == Dravenor::Download::Fim::Concluido)
            painel(1, QStringLiteral("Concluido..."));
        else if (d.fim == Dravenor::Download::Fim::NenhumaAtualizacao)
            Dialogs::Information(QString::fromUtf8(TextoNenhuma));
        else
            Dialogs::Information(QString::fromUtf8(TextoOcupado));
    }

    // then the folder's scripts, in number order, each checked and offered
    Dravenor::Chamadas chamadas;
    // The script's text and path go on screen before the question, so the user can read what is
    // about to run. Answering no ends the whole run, not just this script.
    chamadas.confirmar = [this](int, const QString &texto, const QString &caminho) {
        MFileSQL->setPlainText(texto);
        painel(2, caminho);
        return Dialogs::Confirm(QString::fromUtf8(TextoExecutar));
    };
    chamadas.comando = [this](int, int, const QString &sql) {
        MemoSQL->setPlainText(sql);
        repintar();
    };
    chamadas.aplicado = [this](int n) {
        lblRelease_->setText(Atualizador::TextoRelease(n));
        repintar();
    };
    // Uses the numbers read at the start of the click, not the advancing RELEASE_DB.
    const Dravenor::Execucao e = Dravenor::AplicarScripts(*conexao_, pastaScripts(), db, sys, chamadas);
    switch (e.fim) {
    case Dravenor::Execucao::Fim::Concluida:
        Dialogs::Information(QString::fromUtf8(TextoConcluido));
        MemoSQL->setPlainText(QStringLiteral("Concluído Com Êxito."));
        MFileSQL->setPlainText(QStringLiteral("Concluído Com Êxito."));
        break;
    case Dravenor::Execucao::Fim::Falhou:
        Dialogs::Error(e.mensagem);
        if (e.duplicado)
            Dialogs::Information(QString::fromUtf8(TextoDuplicado));
        break;
    case Dravenor::Execucao::Fim::Invalida:
        Dialogs::Error(e.mensagem);
        break;
    case Dravenor::Execucao::Fim::Recusada:
        Dialogs::Information(e.mensagem);
        break;
    }
    // The numbers are discarded; the call is made to refresh the labels after the run, whatever
    // its outcome.
    int s2 = 0, d2 = 0;
    lerReleases(&s2, &d2);
}

