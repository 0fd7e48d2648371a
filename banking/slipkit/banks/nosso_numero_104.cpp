#include "banking/slipkit/banks/nosso_numero_104.h"

#include "banking/slipkit/slip_codes.h"
#include "banking/slipkit/slip_error.h"

namespace sigcb {
namespace {

bool soDigitos(const QString &t)
{
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return !t.isEmpty();
}

} // namespace

QString ModalidadeCaixa(const QString &carteira)
{
    const QString c = carteira.trimmed().toUpper();
    return c == QLatin1String("SR") || c.startsWith(QLatin1Char('2')) ? QStringLiteral("24") : QStringLiteral("14");
}

QString CarteiraImpressaCaixa(const QString &carteira)
{
    return ModalidadeCaixa(carteira) == QLatin1String("24") ? QStringLiteral("SR") : QStringLiteral("RG");
}

QString SequenciaNossoNumeroCaixa(const QString &numero)
{
    const QString n = numero.trimmed();
    if (!soDigitos(n) || n.size() > 15)
        throw ErroBoleto(QStringLiteral("O número %1 não cabe nas 15 posições do nosso número da Caixa").arg(n));
    return n.rightJustified(15, QLatin1Char('0'));
}

QString NossoNumeroCaixa(const QString &carteira, const QString &numero)
{
    return ModalidadeCaixa(carteira) + SequenciaNossoNumeroCaixa(numero);
}

QString DigitoNossoNumeroCaixa(const QString &nossoNumero17) { return Modulo11(nossoNumero17, 9, false); }

QString CodigoBeneficiarioCaixa(const QString &codigo)
{
    const QString c = codigo.trimmed();
    if (!soDigitos(c) || c.size() > 6)
        throw ErroBoleto(
            QStringLiteral("O código do beneficiário da Caixa (\"%1\") deve ter até 6 dígitos; confira o cedente da "
                           "cobrança")
                .arg(c));
    return c.rightJustified(6, QLatin1Char('0'));
}

QString DigitoBeneficiarioCaixa(const QString &codigo)
{
    return Modulo11(CodigoBeneficiarioCaixa(codigo), 9, false);
}

QString CampoLivreCaixa(const QString &codigoBeneficiario, const QString &nossoNumero17)
{
    const QString b = CodigoBeneficiarioCaixa(codigoBeneficiario);
    const QString &n = nossoNumero17;
    const QString campo = b + Modulo11(b, 9, false) + n.mid(2, 3) + n.mid(0, 1) + n.mid(5, 3) + n.mid(1, 1) +
                          n.mid(8, 9);
    return campo + Modulo11(campo, 9, false);
}

QString FaturaDoNossoNumeroCaixa(const QString &sequencia)
{
    const QString s = sequencia.trimmed();
    if (!soDigitos(s))
        return QString();
    qsizetype i = 0;
    while (i < s.size() - 1 && s.at(i) == QLatin1Char('0'))
        ++i;
    return s.mid(i);
}

} // namespace sigcb
