/*
 * Builds the common window of the update programs and connects it to the database. The constructor
 * lays out the banner and version labels; montarRodape then adds the buttons and status bar below
 * whatever has been put in the layout by then, and must run before painel, which writes into the
 * labels it creates. The connection is shared by these methods and may belong to the caller or to
 * the window.
 */
#include "updaters/common/update_window.h"

#include "core/config/deployment.h"
#include "core/data/connection.h"
#include "core/data/dberror.h"
#include "core/ui/dialogs.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include <exception>

namespace Atualizador {

JanelaAtualizador::JanelaAtualizador(const QString &titulo, const QString &pastaPrograma, Connection *conexao,
                                     QWidget *parent)
    : Form(parent), pastaPrograma_(pastaPrograma), conexao_(conexao)
{
    setObjectName(QStringLiteral("TfrmPrincipal"));
    setWindowTitle(titulo);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    // The rule matches by the object name set above, so the two must change together.
    setStyleSheet(QStringLiteral("QDialog#TfrmPrincipal { background: white; }"));
    // Without a connection from the caller the window makes and owns one; a connection passed in
    // is not owned and must outlive its use here.
    if (!conexao_) {
        propria_ = std::make_unique<Connection>();
        conexao_ = propria_.get();
    }

    layout_ = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    auto *banner = new QLabel(titulo, this);
    banner->setObjectName(QStringLiteral("imgBanner"));
    banner->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold; color: #1f4e79;"));
    topo->addWidget(banner, 1);
    auto *versoes = new QGridLayout;
    versoes->addWidget(new QLabel(QStringLiteral("Versão"), this), 0, 0);
    versoes->addWidget(new QLabel(QStringLiteral("Release"), this), 1, 0);
    lblVersao_ = new QLabel(this);
    lblVersao_->setObjectName(QStringLiteral("lblVersao"));
    lblRelease_ = new QLabel(this);
    lblRelease_->setObjectName(QStringLiteral("lblRelease"));
    versoes->addWidget(lblVersao_, 0, 1);
    versoes->addWidget(lblRelease_, 1, 1);
    topo->addLayout(versoes);
    layout_->addLayout(topo);
}

// Defined where Connection is a complete type, which deleting the object held by propria_ needs.
JanelaAtualizador::~JanelaAtualizador() = default;

void JanelaAtualizador::montarRodape(const QString &textoIniciar, const QString &nomeBarra, const QList<int> &larguras)
{
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    cmdIniciar = new QPushButton(textoIniciar, this);
    cmdIniciar->setObjectName(QStringLiteral("cmdIniciar"));
    cmdFinalizar = new QPushButton(QStringLiteral("&Finalizar"), this);
    cmdFinalizar->setObjectName(QStringLiteral("cmdFinalizar"));
    botoes->addWidget(cmdIniciar);
    botoes->addWidget(cmdFinalizar);
    layout_->addLayout(botoes);

    barra_ = new QStatusBar(this);
    barra_->setObjectName(nomeBarra);
    barra_->setSizeGripEnabled(false);
    for (qsizetype i = 0; i < larguras.size(); ++i) {
        auto *p = new QLabel(barra_);
        p->setObjectName(QStringLiteral("sbPainel%1").arg(i));
        p->setMinimumWidth(larguras[i]);
        // Only the last panel stretches: with widths 100 and 200, sbPainel0 keeps stretch 0 and
        // sbPainel1 takes the spare room.
        barra_->addWidget(p, i + 1 == larguras.size() ? 1 : 0);
        paineis_ << p;
    }
    layout_->addWidget(barra_);

    connect(cmdIniciar, &QPushButton::clicked, this, [this] { cmdIniciarClick(); });
    connect(cmdFinalizar, &QPushButton::clicked, this, [this] { cmdFinalizarClick(); });
}

// The index counts from 0 and must be below the number of widths given to montarRodape; it is not
// checked here.
void JanelaAtualizador::painel(int i, const QString &texto)
{
    paineis_[i]->setText(texto);
    // Lets the new text be painted during long work; clicks and keys stay queued, so a button
    // cannot start its action again in the middle of it.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void JanelaAtualizador::cmdFinalizarClick() { close(); }

// True means only that the account was read: the caller still has to check its problema. On false
// the user has already seen the message and *conta is unchanged.
bool JanelaAtualizador::conectar(ContaFtp *conta)
{
    try {
        // A connection already open is used as it is; after a failed opening, the next call reads
        // the address and password again.
        if (!conexao_->Connected()) {
            PrepararConexao(*conexao_, LerEndereco(pastaPrograma_), Deployment::current());
            conexao_->Open();
        }
        *conta = LerContaFtp(*conexao_, Deployment::current());
        return true;
    } catch (const DbError &e) {
        Dialogs::Error(e.message());
    } catch (const std::exception &e) {
        Dialogs::Error(QString::fromUtf8(e.what()));
    }
    return false;
}

} // namespace Atualizador
