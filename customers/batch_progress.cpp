/*
 * Puts a window on screen while a batch runs and links the two through a callback. Executar owns
 * the window for the length of the run; the callback updates its texts and bar and carries the
 * user's cancellation back as false.
 */
#include "batch_progress.h"

#include <QLabel>

namespace {

std::function<void(TProgressoLote &, int)> &observador()
{
    static std::function<void(TProgressoLote &, int)> f;
    return f;
}

} // namespace

void TProgressoLote::setObservador(std::function<void(TProgressoLote &, int)> o) { observador() = std::move(o); }

TProgressoLote::TProgressoLote(const QString &titulo, QWidget *parent)
    : JanelaProgresso(QStringLiteral("ProgressoLote"), titulo, QStringLiteral("lblItem"), QStringLiteral("lblContagem"),
                      parent),
      lblItem(lblLinha1), lblContagem(lblLinha2)
{
}

// The returned function holds a pointer to this window and must not be called after the window is
// gone.
ProgressoLote TProgressoLote::progresso()
{
    return [this](int feitos, int total, const QString &item) {
        lblItem->setText(item);
        lblContagem->setText(QStringLiteral("%1 de %2").arg(feitos).arg(total));
        Avancar(feitos, total);
        // The observer runs before the cancel flag is read, so a cancellation it triggers stops
        // the run in this same call.
        if (observador())
            observador()(*this, feitos);
        return !Cancelado();
    };
}

ResultadoLote TProgressoLote::Executar(const QString &titulo, QWidget *pai,
                                       const std::function<ResultadoLote(const ProgressoLote &)> &lote,
                                       const std::function<void(const QString &)> &aoItem)
{
    TProgressoLote janela(titulo, pai);
    janela.show();
    const ProgressoLote mostrar = janela.progresso();
    const ProgressoLote progresso = [&](int feitos, int total, const QString &item) {
        if (aoItem && !item.isEmpty())
            aoItem(item);
        return mostrar(feitos, total, item);
    };
    try {
        const ResultadoLote r = lote(progresso);
        janela.Terminar();
        return r;
    } catch (...) {
        janela.Terminar();
        throw;
    }
}
