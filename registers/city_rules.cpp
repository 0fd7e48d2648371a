/*
 * Holds the state list of the city register and composes two texts for its user, the municipality
 * name with its warnings and the notice about a company's city, without touching a dataset or a
 * window. The texts depend on nothing but their arguments, while the list is one shared object.
 */
#include "city_rules.h"

#include "core/utils/text_routines.h"

const QStringList &ItensEstados()
{
    // Built on the first call and shared afterwards, so returning a reference is valid for the
    // rest of the program. It includes "EX", which EscolhasEmpresa::Estados does not offer.
    static const QStringList itens = {
        QStringLiteral("AC - ACRE"),
        QStringLiteral("AL - ALAGOAS"),
        QStringLiteral("AM - AMAZONAS"),
        QStringLiteral("AP - AMAPÁ"),
        QStringLiteral("BA - BAHIA"),
        QStringLiteral("CE - CEARÁ"),
        QStringLiteral("DF - DISTRITO FEDERAL"),
        QStringLiteral("ES - ESPIRITO SANTO"),
        QStringLiteral("EX - EXTERIOR"),
        QStringLiteral("GO - GOIÁS"),
        QStringLiteral("MA - MARANHAO"),
        QStringLiteral("MG - MINAS GERAIS"),
        QStringLiteral("MS - MATO GROSSO DO SUL"),
        QStringLiteral("MT - MATO GROSSO DO NORTE"),
        QStringLiteral("PA - PARÁ"),
        QStringLiteral("PB - PARAIBA"),
        QStringLiteral("PE - PERNAMBUCO"),
        QStringLiteral("PI - PIAUÍ"),
        QStringLiteral("PR - PARANÁ"),
        QStringLiteral("RJ - RIO DE JANEIRO"),
        QStringLiteral("RN - RIO GRANDE DO NORTE"),
        QStringLiteral("RO - RONDÔNIA"),
        QStringLiteral("RR - RORAIMA"),
        QStringLiteral("RS - RIO GRANDE DO SUL"),
        QStringLiteral("SC - SANTA CATARINA"),
        QStringLiteral("SE - SERGIPE"),
        QStringLiteral("SP - SÃO PAULO"),
        QStringLiteral("TO - TOCANTIS"),
    };
    return itens;
}

QString NomeIbge(const QString &nomeCidade, const std::optional<QString> &nomeMunicipio)
{
    const QString aviso = QStringLiteral("Advertência !!!");
    if (!nomeMunicipio)
        return aviso;
    // Both names are normalised for the comparison alone; the result shows the municipality as
    // stored. City "Santo" linked to "Santos" gives "Advertência !!! -> Santos". A present but
    // empty municipality name is compared like any other and is not treated as a missing link.
    const auto comparavel = [](const QString &nome) { return RemoverAcentos(nome.trimmed()).toUpper(); };
    if (comparavel(*nomeMunicipio) != comparavel(nomeCidade))
        return aviso + QStringLiteral(" -> ") + *nomeMunicipio;
    return *nomeMunicipio;
}

QString AvisoCidadeDaEmpresa(long long empresa, const QString &razao)
{
    return QStringLiteral("Atenção: A empresa[") + QString::number(empresa) + QStringLiteral("]-") + razao +
           QStringLiteral("\rEsta cadastrada nessa cidade !\r") +
           QStringLiteral("Se você alterar a cidade da empresa poderá causar problemas nos conjuntos de tributação !");
}
