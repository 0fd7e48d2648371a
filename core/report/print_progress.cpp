#include "print_progress.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

std::function<void(TProgressoImpressao &, int)> &observador()
{
    static std::function<void(TProgressoImpressao &, int)> f;
    return f;
}

} // namespace

TProgressoImpressao::TProgressoImpressao(const QString &titulo, const QString &acao, int total, QWidget *parent)
    : Form(parent), total_(std::max(total, 0))
{
    setObjectName(QStringLiteral("ProgressoImpressao"));
    setCaption(titulo);
    setKeyPreview(true);
    setWindowModality(Qt::ApplicationModal);

    auto *raiz = new QVBoxLayout(this);
    lblAcao = new QLabel(acao, this);
    lblAcao->setObjectName(QStringLiteral("lblAcao"));
    lblProgresso = new QLabel(this);
    lblProgresso->setObjectName(QStringLiteral("lblProgresso"));
    pbProgresso = new QProgressBar(this);
    pbProgresso->setObjectName(QStringLiteral("pbProgresso"));
    pbProgresso->setRange(0, std::max(total_, 1));
    pbProgresso->setValue(0);
    cmdCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
    raiz->addWidget(lblAcao);
    raiz->addWidget(lblProgresso);
    raiz->addWidget(pbProgresso);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(cmdCancelar);
    raiz->addLayout(botoes);
    connect(cmdCancelar, &QPushButton::clicked, this, [this] { cancelado_ = true; });
    MostrarPagina(0);
    resize(320, 120);
}

void TProgressoImpressao::MostrarPagina(int n)
{
    lblProgresso->setText(QStringLiteral("Página %1 de %2").arg(n).arg(total_));
    pbProgresso->setValue(std::clamp(n, 0, pbProgresso->maximum()));
    if (isVisible())
        QCoreApplication::processEvents(); // repaint; a click on "Cancelar" gets through
}

bool TProgressoImpressao::FormKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        cancelado_ = true;
        return true;
    }
    return Form::FormKeyDown(e);
}

void TProgressoImpressao::FormClose(CloseAction &action)
{
    // the close box stops the run; the window itself goes when the run ends
    if (!terminando_) {
        cancelado_ = true;
        action = CloseAction::None;
    }
    Form::FormClose(action);
}

ProgressoImpressao::ProgressoImpressao(const ReportSettings &s, int primeira, int ultima, Destino destino,
                                       QWidget *parent)
    : primeira_(primeira)
{
    if (!s.MostrarProgresso || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    const QString acao = destino == Destino::PDF ? QStringLiteral("Gerando o PDF...") : QStringLiteral("Imprimindo...");
    janela_ = std::make_unique<TProgressoImpressao>(s.TitulodoRelatorio, acao, ultima - primeira + 1,
                                                    parent ? parent : QApplication::activeWindow());
    janela_->show();
    QCoreApplication::processEvents();
}

ProgressoImpressao::~ProgressoImpressao()
{
    if (janela_) {
        janela_->terminando_ = true;
        janela_->hide();
    }
}

AntesDaPagina ProgressoImpressao::antesDaPagina()
{
    return [this](int pagina) {
        if (!janela_)
            return true;
        if (janela_->Cancelado())
            return false;
        const int n = pagina - primeira_ + 1;
        janela_->MostrarPagina(n);
        if (observador())
            observador()(*janela_, n);
        return !janela_->Cancelado();
    };
}

bool ProgressoImpressao::cancelado() const { return janela_ && janela_->Cancelado(); }

void ProgressoImpressao::setObservador(std::function<void(TProgressoImpressao &, int)> f)
{
    observador() = std::move(f);
}
