// The rules of the city register that need no window: the state choices of
// its combo and the check of a city's link to its official municipality.
#pragma once
#pragma GCC visibility push(default)

#include <QString>
#include <QStringList>

#include <optional>

// "AC - ACRE" ... "TO - TOCANTIS": the 28 choices of a state combo (the
// column keeps the first two letters)
const QStringList &ItensEstados();

// The municipality name a city search shows beside the city: the name of the
// municipality the city points to, "Advertência !!!" when it points to none,
// and "Advertência !!! -> " before that name when it differs from the city's
// own name, so a wrong or missing link shows in the list. Names are compared
// without blanks at either end, accents and case ("São Paulo" is "SAO PAULO").
QString NomeIbge(const QString &nomeCidade, const std::optional<QString> &nomeMunicipio);

// The refusal of an alteration of a city in which a company is registered
QString AvisoCidadeDaEmpresa(long long empresa, const QString &razao);
#pragma GCC visibility pop
