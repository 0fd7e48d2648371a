#include "nosso_numero_097.h"

#include "core/korvat/korvat.h"
#include "core/utils/identifiers.h"

QString NossoNumeroCrediSIS(const QString &cnpjEmpresa, const QString &agencia, const QString &cedente, int fatura)
{
    const QLatin1Char zero('0');
    return QStringLiteral("097") + DigitoCNPJ(cnpjEmpresa).left(1) + PadL(agencia.trimmed(), 4, zero, PadEsquerda) +
           PadL(cedente.trimmed(), 6, zero, PadEsquerda) + PadL(QString::number(fatura), 6, zero, PadEsquerda);
}
