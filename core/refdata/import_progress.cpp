/*
 * Runs one import step under a window-modal progress window. The step gets a callback that shows
 * its progress and answers whether to go on, and the result it returns picks the closing message.
 */
#include "import_progress.h"

#include "core/ui/dialogs.h"

#include <QApplication>
#include <QProgressDialog>

namespace ImportacaoReferencia {

Resultado ExecutarImportacao(QWidget *parent, const QString &titulo, const Passo &passo, const Status &status,
                             const QString &concluido)
{
    QProgressDialog janela(titulo, QStringLiteral("Cancelar"), 0, 0, parent);
    janela.setObjectName(QStringLiteral("pgImportacao"));
    janela.setWindowTitle(titulo);
    janela.setWindowModality(Qt::WindowModal);
    janela.setMinimumDuration(300);
    // With these two on, the dialog would reset and hide itself as soon as the value reached the
    // maximum.
    janela.setAutoReset(false);
    janela.setAutoClose(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Resultado r = passo([&](int feitas, int total, const QString &texto) {
        if (janela.maximum() != total)
            janela.setMaximum(total);
        janela.setValue(feitas);
        janela.setLabelText(QStringLiteral("%1\n%2 de %3").arg(texto).arg(feitas).arg(total));
        if (status)
            status(texto);
        // Runs events again after the new label, so it is painted and a click on "Cancelar" counts
        // in this answer.
        QCoreApplication::processEvents();
        return !janela.wasCanceled();
    });
    QApplication::restoreOverrideCursor();
    janela.reset();
    janela.hide();
    if (status)
        status(r.ok() ? r.linhaResultado() : QString());
    if (r.cancelada)
        Dialogs::Warning(r.erro);
    else if (!r.ok())
        Dialogs::Error(r.erro);
    else
        Dialogs::Information(concluido);
    return r;
}

} // namespace ImportacaoReferencia
