// How often a customer buys: the days between its two latest approved
// orders of a period, its latest order and the day its next purchase is
// expected, kept in the customer row (COMPRA_DIA, ULTIMO_PEDIDO_DATA,
// ULTIMO_PEDIDO, PROJECAO_VENDA). No widgets.
#pragma once
#pragma GCC visibility push(default)

#include "batch_run.h"

#include <QDate>

// the interval taken when the period holds one order only
inline constexpr int DiasSemCompraAnterior = 30;

struct IntervaloCompra {
    int dias = 0;
    QDate projecao; // latest purchase + dias
};

// `anterior` invalid: only one order
IntervaloCompra CalcularIntervaloCompra(const QDate &ultima, const QDate &anterior);

// Every customer with an approved order ("S") of the company issued between
// the two dates (both included), in code order, gets the interval of its two
// latest such orders (the higher number first among orders of one day). Each
// customer is written in a transaction of its own.
ResultadoLote ProcessarMediaCompra(Connection &c, int empresa, const QDate &inicio, const QDate &final,
                                   const ProgressoLote &progresso);
#pragma GCC visibility pop
