/*
 * Reads installation settings so that a std::exception while reading or unsealing becomes the
 * default or an empty text, never an error for the caller.
 */
#include "installation_settings.h"

#include "core/config/deployment.h"

#include <exception>

QString AjusteInstalacao(const char *chave, const QString &padrao)
{
    try {
        const QString v = Deployment::current().value(QString::fromLatin1(chave)).trimmed();
        // Tested after trimming, so a value of blanks also gives the default.
        return v.isEmpty() ? padrao : v;
    } catch (const std::exception &) {
        return padrao;
    }
}

QString SegredoInstalacao(const char *chave)
{
    const QString selada = AjusteInstalacao(chave);
    if (selada.isEmpty())
        return {};
    try {
        return Deployment::current().unseal(selada);
    } catch (const std::exception &) {
        return {};
    }
}
