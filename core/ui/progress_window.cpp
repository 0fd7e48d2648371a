#include "progress_window.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

JanelaProgresso::JanelaProgresso(const QString &nome, const QString &titulo, const QString &linha1,
                                 const QString &linha2, QWidget *parent)
    : Form(parent)
{
    setObjectName(nome);
    setCaption(titulo);
    setKeyPreview(true);
    setWindowModality(Qt::ApplicationModal);
    auto *raiz = new QVBoxLayout(this);
    lblLinha1 = new QLabel(this);
    lblLinha1->setObjectName(linha1);
    lblLinha2 = new QLabel(this);
    lblLinha2->setObjectName(linha2);
    pbProgresso = new QProgressBar(this);
    pbProgresso->setObjectName(QStringLiteral("pbProgresso"));
    pbProgresso->setRange(0, 1);
    pbProgresso->setValue(0);
    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    raiz->addWidget(lblLinha1);
    raiz->addWidget(lblLinha2);
    raiz->addWidget(pbProgresso);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdCancelar);
    raiz->addLayout(botoes);
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cancelado_ = true; });
    resize(360, 130);
}

void JanelaProgresso::Avancar(int feitos, int total)
{
    const int maximo = std::max(total, 1);
    pbProgresso->setRange(0, maximo);
    pbProgresso->setValue(std::clamp(feitos, 0, maximo));
    if (isVisible())
        QCoreApplication::processEvents(); // repaint; a click on "Cancelar" gets through
}

void JanelaProgresso::Terminar()
{
    terminando_ = true;
    hide();
}

bool JanelaProgresso::FormKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        cancelado_ = true;
        return true;
    }
    return Form::FormKeyDown(e);
}

void JanelaProgresso::FormClose(CloseAction &action)
{
    // the close box stops the run; the window itself goes when the run ends
    if (!terminando_) {
        cancelado_ = true;
        action = CloseAction::None;
    }
    Form::FormClose(action);
}
