/*
 * Pure text and date rules for received cheques: cutting the magnetic line into its values and
 * wording codes, due days and lot states. The functions share no state, and the caller passes in
 * today's date.
 */
#include "received_cheque_rules.h"

#include "core/korvat/korvat.h"

LeituraCMC7 LerLinhaCMC7(const QString &linha, CaminhoCMC7 caminho)
{
    QString texto = linha;
    int desvio = 0;
    if (caminho == CaminhoCMC7::Interrogacao) {
        const int i = texto.indexOf(QLatin1Char('?'));
        if (i >= 0)
            texto = texto.mid(i);
        // With the "?" at index 0, position 1 of the line is index 1. Bank 1-3 is therefore mid(1,
        // 3) here and mid(0, 3) on the Enter path.
        desvio = 1;
    }
    auto trecho = [&](int de, int ate) { return texto.mid(de - 1 + desvio, ate - de + 1); };
    return {trecho(1, 3), trecho(4, 7), trecho(13, 18), trecho(26, 31)};
}

QString CodigoNoVerso(long long codigo)
{
    return PadL(QString::number(codigo), 6, QLatin1Char('0'));
}

QString AvisoAnoteCodigo(const QString &usuario, long long codigo)
{
    return QStringLiteral("Atenção:") + usuario + QStringLiteral(", Anote o código : ") + CodigoNoVerso(codigo) +
           QStringLiteral(" no verso do cheque !!!");
}

QString PrazoCheque(const QDate &hoje, const QDate &vencimento)
{
    if (!vencimento.isValid() || hoje >= vencimento)
        return QStringLiteral("VENCIDO ");
    return QString::number(hoje.daysTo(vencimento)) + QStringLiteral(" DIAS ");
}

QString DiasLoteCheque(const QDate &hoje, const QDate &vencimento)
{
    // Due on the 10th and seen on the 15th, d is 5 and reads "VENCIDO    5"; due on the 20th it is
    // -5 and reads "VENCER    -5". The due day itself, or an invalid date, gives 0.
    const long long d = vencimento.isValid() ? vencimento.daysTo(hoje) : 0;
    return (d > 0 ? QStringLiteral("VENCIDO ") : QStringLiteral("VENCER  ")) + PadL(QString::number(d), 4);
}

QString NomeSituacaoLote(const QString &situacao)
{
    if (situacao == QLatin1String("S"))
        return QStringLiteral("APROVADO    ");
    if (situacao == QLatin1String("N"))
        return QStringLiteral("PENDENTE    ");
    return {};
}
