/*
 * Checks for the export folder, offers to create it when it is absent, and answers true when it
 * exists in the end.
 */
#include "export_folder.h"

#include "core/ui/dialogs.h"

#include <QDir>

bool ConfirmarPastaExportacao(const QString &pasta)
{
    if (QDir(pasta).exists())
        return true;
    if (Dialogs::Question(Dialogs::Kind::Warning,
                          QStringLiteral("Atenção: Pasta para Exportação de dados não existe !!!\r") +
                              QDir::toNativeSeparators(pasta) + QStringLiteral("\rDeseja Criar Agora ?"),
                          Dialogs::Yes | Dialogs::No, Dialogs::Yes) != Dialogs::Yes)
        return false;
    // mkpath also succeeds if the folder has appeared while the question was open.
    if (QDir().mkpath(pasta))
        return true;
    Dialogs::Information(QStringLiteral("ERRO: Criar Pasta !!!"));
    return false;
}
