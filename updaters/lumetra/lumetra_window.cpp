/*
 * Runs the window that updates the program from the server and, on F10, publishes a new one.
 * FormShow connects once and keeps the FTP account and RELEASE_DB; the button then leads to
 * Atualizar and the key to Publicar. Each creates its own FtpClient, wires it with
 * prepararProgresso and hands the work to a function outside the window, which reports back
 * through callbacks. The two paths share the panels, the progress bar and `tamanhoConsultado_`,
 * the size that the progress handlers fall back on, so each path sets it from its own callback.
 */
#include "lumetra_window.h"

#include "program_update.h"

#include "updaters/common/update_setup.h"

#include "core/config/deployment.h"
#include "core/data/connection.h"
#include "core/data/dberror.h"
#include "core/net/ftp_client.h"
#include "core/ui/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <limits>

namespace Lumetra {

namespace {

const char *const TextoPastaNaoCriada = "Não Foi Possivel Criar o Diretorio de Atualização !!!";
const char *const TextoFalhaEnvio = "Atenção: Não Foi Possivel Enviar os dados para o Servidor...\nTente Novamente !!!";

// Leaving out user input keeps a second click or F10 from starting another transfer inside the
// running one; Qt holds those events until normal processing resumes.
void repintar() { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

QString bytes(qint64 n) { return QString::number(n); } // "######0"

// The minimum width keeps the sunken frame visible while the label is still empty. The parent owns
// the label.
QLabel *painelComMoldura(QWidget *pai, const char *nome)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QLatin1String(nome));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(120);
    return l;
}

} // namespace

TfrmPrincipal::TfrmPrincipal(const QString &pastaPrograma, Connection *conexao, QWidget *parent)
    : JanelaAtualizador(QStringLiteral("Atualizador de Sistemas"), pastaPrograma, conexao, parent)
{
    setKeyPreview(true);
    auto *layout = layout_;
    auto *grade = new QGridLayout;
    pnl_arquivo = painelComMoldura(this, "pnl_arquivo");
    pnl_tamanho = painelComMoldura(this, "pnl_tamanho");
    pnl_transferencia = painelComMoldura(this, "pnl_transferencia");
    pnl_tamanho->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    pnl_transferencia->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grade->addWidget(pnl_arquivo, 0, 0, 1, 3);
    grade->addWidget(new QLabel(QStringLiteral("Tamanho"), this), 1, 0);
    grade->addWidget(pnl_tamanho, 1, 1);
    grade->addWidget(new QLabel(QStringLiteral("bytes"), this), 1, 2);
    grade->addWidget(new QLabel(QStringLiteral("Transferência"), this), 2, 0);
    grade->addWidget(pnl_transferencia, 2, 1);
    grade->addWidget(new QLabel(QStringLiteral("bytes"), this), 2, 2);
    grade->addWidget(new QLabel(QStringLiteral("Arquivo"), this), 3, 0);
    Progresso = new QProgressBar(this);
    Progresso->setObjectName(QStringLiteral("Progresso"));
    Progresso->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: blue; }"));
    Progresso->setTextVisible(false);
    grade->addWidget(Progresso, 3, 1, 1, 2);
    layout->addLayout(grade);

    lblMensagem = new QLabel(QStringLiteral("Aguarde..."), this);
    lblMensagem->setObjectName(QStringLiteral("lblMensagem"));
    layout->addWidget(lblMensagem);

    montarRodape(QStringLiteral("&Iniciar"), QStringLiteral("SB"), {400, 80});
}

TfrmPrincipal::~TfrmPrincipal() = default;

// Keeps a copy, and its presence makes Publicar skip reading the deployment's configuration.
void TfrmPrincipal::setConfiguracaoPublicacao(const ConfiguracaoPublicacao &c)
{
    publicacao_ = std::make_unique<ConfiguracaoPublicacao>(c);
}

// Repaints at once because the work runs inside the event handler, and the text would otherwise
// appear only after it ended.
void TfrmPrincipal::mensagem(const QString &texto)
{
    lblMensagem->setText(texto);
    repintar();
}

void TfrmPrincipal::FormShow()
{
    if (iniciado_)
        return;
    iniciado_ = true;
    // Fills conta_, which Atualizar later uses; without it the button has nothing to work with and
    // is disabled.
    if (!conectar(&conta_)) {
        cmdIniciar->setEnabled(false);
        return;
    }
    try {
        const Atualizador::Releases r = Atualizador::LerReleases(*conexao_);
        lblVersao_->setText(r.versao);
        lblRelease_->setText(Atualizador::TextoRelease(r.releaseSys));
        // Read once at start-up and passed on by Publicar as it stands, so a later change in the
        // database is not seen by this window.
        releaseDb_ = r.releaseDb;
    } catch (const std::exception &e) {
        cmdIniciar->setEnabled(false);
        Dialogs::Error(QString::fromUtf8(e.what()));
        return;
    }
    // A failure here only informs the user and leaves the button enabled.
    if (!QDir().mkpath(pastaPrograma_))
        Dialogs::Information(QString::fromUtf8(TextoPastaNaoCriada));
}

// Must be called on each new client before its transfer, since both Atualizar and Publicar use a
// local one. The first callback answers true every time and serves to repaint; the second passes
// the three stages to the handlers below.
void TfrmPrincipal::prepararProgresso(FtpClient &ftp)
{
    ftp.setContinuar([] {
        repintar();
        return true;
    });
    ftp.setProgresso([this](FtpClient::Etapa etapa, qint64 feitos, qint64 total) {
        switch (etapa) {
        case FtpClient::Etapa::Inicio:
            IdFTPWorkBegin(total);
            break;
        case FtpClient::Etapa::Andamento:
            IdFTPWork(feitos);
            break;
        case FtpClient::Etapa::Fim:
            IdFTPWorkEnd();
            break;
        }
    });
}

void TfrmPrincipal::IdFTPWorkBegin(qint64 total)
{
    // A total below 1 counts as unknown and the size noted beforehand is used: total 0 with 5000
    // noted gives a range of 0 to 5000. QProgressBar takes an int, so 3000000000 bytes are capped
    // at 2147483647.
    const qint64 maximo = total >= 1 ? total : tamanhoConsultado_;
    Progresso->setRange(0, int(std::min<qint64>(maximo, std::numeric_limits<int>::max())));
    Progresso->setValue(0);
    if (tamanhoConsultado_ > 0)
        pnl_tamanho->setText(bytes(tamanhoConsultado_));
    repintar();
}

void TfrmPrincipal::IdFTPWork(qint64 feitos)
{
    // QProgressBar ignores a value beyond its maximum, so the count is capped to keep the bar full
    // instead of stuck. The label still shows the real count.
    Progresso->setValue(int(std::min<qint64>(feitos, Progresso->maximum())));
    pnl_transferencia->setText(bytes(feitos));
    repintar();
}

void TfrmPrincipal::IdFTPWorkEnd()
{
    // The closing figures come from the noted size, not from the last count received.
    Progresso->setValue(int(std::min<qint64>(tamanhoConsultado_, Progresso->maximum())));
    pnl_transferencia->setText(bytes(tamanhoConsultado_));
    repintar();
}

void TfrmPrincipal::cmdIniciarClick() { Atualizar(NomePrograma()); }


void TfrmPrincipal::Atualizar(const QString &nome)
{
    FtpClient ftp;
    prepararProgresso(ftp);
    // The port is set on a copy, leaving conta_ as it was read, and it is taken at each run so
    // setPortaFtp can still be called after the window is shown.
    Atualizador::ContaFtp conta = conta_;
    conta.porta = portaFtp_;
    AvisosAtualizacao avisos;
    avisos.tentativa = [this](int t) { mensagem(QStringLiteral("Tentativa[%1]. Aguarde...").arg(t)); };
    // Captures `nome` and `conta` by reference, so it must not be kept beyond this method. It also
    // notes the size that the progress handlers need.
    avisos.copiando = [this, &nome, &conta](qint64 tamanho) {
        tamanhoConsultado_ = tamanho;
        mensagem(QStringLiteral("Copiando..."));
        const QString local = QDir(pastaPrograma_).filePath(nome);
        painel(0, QStringLiteral("origem : ") + conta.host + QStringLiteral("/downloads/") + nome);
        painel(1, QStringLiteral("destino: ") + local);
        pnl_arquivo->setText(local);
    };
    const Atualizacao a = AtualizarPrograma(ftp, conta, pastaPrograma_, nome, avisos);
    switch (a.fim) {
    case Atualizacao::Fim::Concluida:
        mensagem(QStringLiteral("Concluído com êxito."));
        break;
    case Atualizacao::Fim::SemConexao:
        mensagem(QStringLiteral("Falha na Conexão..."));
        break;
    // Both outcomes show their reason in a box and leave lblMensagem with its last text, unlike
    // Falhou, which changes both.
    case Atualizacao::Fim::Indisponivel:
    case Atualizacao::Fim::Anterior:
        Dialogs::Information(a.erro);
        break;
    case Atualizacao::Fim::Falhou:
        mensagem(QStringLiteral("Atualização não disponivel..."));
        Dialogs::Information(a.erro);
        break;
    }
}

bool TfrmPrincipal::FormKeyDown(QKeyEvent *e)
{
    // Returning true marks the key as handled; other keys go to the base form.
    if (e->key() == Qt::Key_F10) {
        Publicar();
        return true;
    }
    return Form::FormKeyDown(e);
}

void TfrmPrincipal::Publicar()
{
    // Read on the first F10 and kept, so later presses reuse the same settings, including a
    // recorded problem.
    if (!publicacao_)
        publicacao_ = std::make_unique<ConfiguracaoPublicacao>(LerConfiguracaoPublicacao(Deployment::current()));
    if (!publicacao_->problema.isEmpty()) {
        Dialogs::Information(publicacao_->problema);
        return;
    }
    FtpClient ftp;
    prepararProgresso(ftp);
    AvisosPublicacao avisos;
    avisos.script = [this](const QString &n) { painel(1, n); };
    avisos.etapa = [this](const QString &t) { painel(0, t); };
    // The size comes from the local file, since this is an upload; it is noted here for the
    // progress handlers. QFileInfo gives 0 for a file that does not exist.
    avisos.enviando = [this](const QString &local, const QString &remoto) {
        pnl_arquivo->setText(local);
        tamanhoConsultado_ = QFileInfo(local).size();
        pnl_tamanho->setText(bytes(tamanhoConsultado_));
        painel(0, QStringLiteral("Origem  : ") + local);
        painel(1, QStringLiteral("Destino : ") + publicacao_->conta.host + QLatin1Char('/') + remoto);
    };
    // The namespace must be written out: inside this method the plain name finds the member
    // function and hides the free one.
    const Publicacao p = Lumetra::Publicar(ftp, *publicacao_, releaseDb_, NomePrograma(), avisos);
    switch (p.fim) {
    // Success opens no box; the panels keep the last texts the callbacks wrote.
    case Publicacao::Fim::Concluida:
        break;
    case Publicacao::Fim::SemChave:
    case Publicacao::Fim::SemConexao:
    case Publicacao::Fim::Invalida:
        Dialogs::Error(p.erro);
        break;
    // Shows a fixed text instead of `p.erro`, which only the three cases above display.
    case Publicacao::Fim::Falhou:
        Dialogs::Information(QString::fromUtf8(TextoFalhaEnvio));
        break;
    }
}

} // namespace Lumetra
