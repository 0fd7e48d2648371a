#include "installments.h"

std::vector<ParcelaGerada> ParcelasDoTitulo(const Decimal &total, int parcelas, const QString &intervalos,
                                            const QDate &emissao)
{
    PlanoParcelas plano;
    plano.parcelas = parcelas;
    plano.intervalos = intervalos;
    return GerarParcelas(total, plano, emissao);
}

QString SituacaoParcela(const Decimal &valor, const Decimal &recebido)
{
    if (!(valor > recebido))
        return QStringLiteral("Quitada");
    if (recebido > Decimal())
        return QStringLiteral("Pagamento Parcial");
    return QStringLiteral("Aberto - Vencer");
}
