/*
 * Asks step by step and stops at the first refusal; nothing is written here, the answer is only
 * returned.
 */
#include "order_exclusion.h"

#include "core/access/supervisor_release.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"

#include <QWidget>

bool ConfirmarExclusaoOS(QWidget *janela, const QString &situacao)
{
    if (situacao == QLatin1String("S")) {
        Dialogs::Warning(QString::fromUtf8("Ordem de Serviço Já Foi Faturada !!!"));
        return false;
    }
    if (UsuarioSuper != QLatin1String("S")) {
        const bool liberado = PedirLiberacao();
        // Done before the answer is looked at, so the window is active again after a denied
        // release too.
        if (janela)
            janela->activateWindow();
        if (!liberado)
            return false;
    }
    return Dialogs::Confirm(QString::fromUtf8("Confirma a Exclusão?"));
}
