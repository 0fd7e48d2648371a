/*
 * Builds, words and checks the due-day list of a payment plan as plain text. One side multiplies a
 * step out into a list and derives a description from it. The other takes a typed list through
 * ValidarDados, which returns the first rule broken, and TextoRecusa words that answer for the
 * user. No state is kept between calls.
 */
#include "payment_plan_rules.h"

#include <QStringList>

namespace PlanoPagamento {

QString PreencherIntervalos(int parcelas, int dias)
{
    QStringList dias_;
    // The product is taken in long long, because a large step times the instalment number could
    // pass the range of int.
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
    // The last character is left out so that a closing "-" does not count as one more instalment:
    // "30-60-" is counted over "30-60", which has one "-" and gives 2.
    return int(t.left(t.size() - 1).count(QLatin1Char('-'))) + 1;
}

bool IntervalosCabem(const QString &intervalos) { return intervalos.size() <= TamanhoIntervalos; }

QString TextoNaoCabe(int parcelas, int dias)
{
    return QStringLiteral("Atenção: Os vencimentos de %1 parcelas a cada %2 dias não cabem em %3 caracteres !!!"
                          "\r\rInforme menos parcelas ou digite os vencimentos.")
        .arg(parcelas)
        .arg(dias)
        .arg(TamanhoIntervalos);
}

QString DescricaoQueCabe(const QString &descricao) { return descricao.left(TamanhoDescricao); }

Recusa ValidarDados(int parcelas, const QString &intervalos)
{
    if (parcelas <= 0)
        return Recusa::SemParcelas;
    const QString lista = intervalos.trimmed();
    // Only the digits 0 to 9 and "-" pass, so a space inside the list ("30 -60") is refused as
    // well as a comma or a slash.
    for (const QChar c : lista)
        if (c != QLatin1Char('-') && (c < QLatin1Char('0') || c > QLatin1Char('9')))
            return Recusa::Separador;
    // An empty list counts as 1, so it is refused here for 3 instalments but passes for a single
    // one and reaches the next test.
    if (VerificarParcelas(intervalos) != parcelas)
        return Recusa::Contagem;
    if (lista.isEmpty())
        return Recusa::Nenhuma; // left to the required column
    QStringList dias = lista.split(QLatin1Char('-'));
    // Splitting "30-60-" leaves an empty piece at the end; it is dropped here, or the loop would
    // refuse the list as Vazio.
    if (lista.endsWith(QLatin1Char('-')))
        dias.removeLast();
    // Starting below zero lets a first due day of 0 pass the strictly rising test.
    long long anterior = -1;
    for (const QString &d : dias) {
        if (d.isEmpty())
            return Recusa::Vazio;
        // digits only: more than the bound's digits is beyond it
        const long long n = d.size() > 9 ? MaximoDias + 1LL : d.toLongLong();
        if (n > MaximoDias)
            return Recusa::ForaDoLimite;
        if (n <= anterior)
            return Recusa::Crescente;
        anterior = n;
    }
    if (!IntervalosCabem(intervalos))
        return Recusa::Tamanho;
    return Recusa::Nenhuma;
}

QString TextoRecusa(Recusa recusa)
{
    // Each value has its case and there is no default, so a compiler that warns about unhandled
    // values can point out a Recusa added without a message.
    switch (recusa) {
    case Recusa::SemParcelas:
        return QStringLiteral("Informa o Numero de Parcelas");
    case Recusa::Separador:
        return QStringLiteral("Atenção: Os Intervalos de Vencimentos devem ser separados por [ -  hifen]") +
               QStringLiteral("\r\rExemplo: 30-60-90");
    case Recusa::Contagem:
        return QStringLiteral("Atenção: O Número de Parcelas Não Confere com os Intervalos Informado !!!");
    case Recusa::Vazio:
        return QStringLiteral("Atenção: Há um vencimento vazio nos Intervalos (hífen no início ou dois hífens "
                              "seguidos) !!!\r\rExemplo: 30-60-90");
    case Recusa::ForaDoLimite:
        return QStringLiteral("Atenção: Cada vencimento deve ser um número inteiro de dias entre 0 e %1 !!!")
            .arg(MaximoDias);
    case Recusa::Crescente:
        return QStringLiteral("Atenção: Os vencimentos devem ser crescentes, cada um maior que o anterior !!!"
                              "\r\rExemplo: 30-60-90");
    case Recusa::Tamanho:
        return QStringLiteral("Atenção: Os Intervalos de Vencimentos passam de %1 caracteres !!!")
            .arg(TamanhoIntervalos);
    case Recusa::Nenhuma:
        break;
    }
    return {};
}

} // namespace PlanoPagamento
