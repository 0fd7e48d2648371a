#include "payment_plan_rules.h"

#include <QStringList>

namespace PlanoPagamento {

QString PreencherIntervalos(int parcelas, int dias)
{
    QStringList dias_;
    for (int i = 1; i <= parcelas; ++i)
        dias_ << QString::number(static_cast<long long>(dias) * i);
    return dias_.join(QLatin1Char('-'));
}

QString DescricaoPlano(int parcelas, const QString &intervalos)
{
    return QString::number(parcelas) + QStringLiteral(" Parcelas ") + intervalos + QStringLiteral(" Dias");
}

int VerificarParcelas(const QString &intervalos)
{
    const QString t = intervalos.trimmed();
    return int(t.left(t.size() - 1).count(QLatin1Char('-'))) + 1;
}

Recusa ValidarDados(int parcelas, const QString &intervalos)
{
    if (parcelas <= 0)
        return Recusa::SemParcelas;
    for (const QChar c : intervalos.trimmed())
        if (c != QLatin1Char('-') && (c < QLatin1Char('0') || c > QLatin1Char('9')))
            return Recusa::Separador;
    if (VerificarParcelas(intervalos) != parcelas)
        return Recusa::Contagem;
    return Recusa::Nenhuma;
}

QString TextoRecusa(Recusa recusa)
{
    switch (recusa) {
    case Recusa::SemParcelas:
        return QStringLiteral("Informa o Numero de Parcelas");
    case Recusa::Separador:
        return QStringLiteral("Atenção: Os Intervalos de Vencimentos devem ser separados por [ -  hifen]") +
               QStringLiteral("\r\rExemplo: 30-60-90");
    case Recusa::Contagem:
        return QStringLiteral("Atenção: O Número de Parcelas Não Confere com os Intervalos Informado !!!");
    case Recusa::Nenhuma:
        break;
    }
    return {};
}

} // namespace PlanoPagamento
