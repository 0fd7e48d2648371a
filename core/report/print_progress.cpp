#include "print_progress.h"

#include <QApplication>
#include <QLabel>

#include <algorithm>

namespace {

std::function<void(TProgressoImpressao &, int)> &observador()
{
    static std::function<void(TProgressoImpressao &, int)> f;
    return f;
}

} // namespace

TProgressoImpressao::TProgressoImpressao(const QString &titulo, const QString &acao, int total, QWidget *parent)
    : JanelaProgresso(QStringLiteral("ProgressoImpressao"), titulo, QStringLiteral("lblAcao"),
                      QStringLiteral("lblProgresso"), parent),
      lblAcao(lblLinha1), lblProgresso(lblLinha2), total_(std::max(total, 0))
{
    lblAcao->setText(acao);
    MostrarPagina(0);
    resize(320, 120);
}

void TProgressoImpressao::MostrarPagina(int n)
{
    lblProgresso->setText(QStringLiteral("Página %1 de %2").arg(n).arg(total_));
    Avancar(n, total_);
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
    if (janela_)
        janela_->Terminar();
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
