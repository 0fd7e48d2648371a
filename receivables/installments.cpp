#include "installments.h"

std::vector<ParcelaGerada> ParcelasDoTitulo(const Decimal &total, int parcelas, const QString &intervalos,
                                            const QDate &emissao)
{
    PlanoParcelas plano;
    plano.parcelas = parcelas;
    plano.intervalos = intervalos;
    return GerarParcelas(total, plano, emissao);
}
