// The sales projection of a customer and product without widgets: the two
// latest approved orders of the period give the interval, the latest date
// plus the interval the projected purchase.
#pragma once
#pragma GCC visibility push(default)

#include <QDate>

#include <optional>

namespace projecao {

struct Projecao {
    QDate ultima, anterior, projetada;
    qint64 intervalo = 0; // days
};

// nullopt when there is no previous order (a product bought once in the
// period projects nothing)
std::optional<Projecao> Projetar(const QDate &ultima, const QDate &anterior);

// both ends included
inline bool NaJanela(const QDate &d, const QDate &inicio, const QDate &fim) { return inicio <= d && d <= fim; }

} // namespace projecao
#pragma GCC visibility pop
