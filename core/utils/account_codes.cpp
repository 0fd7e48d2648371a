#include "core/utils/account_codes.h"

int NivelConta(const QString &conta)
{
    return 1 + int(conta.count(QLatin1Char('.')));
}

QString ContaSuperior(const QString &conta)
{
    const qsizetype p = conta.lastIndexOf(QLatin1Char('.'));
    return p < 0 ? QString() : conta.left(p);
}
