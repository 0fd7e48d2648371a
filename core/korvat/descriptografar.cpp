#include "core/korvat/korvat.h"

QString Descriptografar(const QString &senhaArmazenada)
{
    // Passwords are stored only as salted hashes, which cannot and must not
    // be turned back into clear text; the stored form is already the one the
    // sign-in compares, so it is handed back untouched.
    return senhaArmazenada;
}
