// The items of a counter sale as the checkout writes them: each one on the
// order as it is added to the counter's list. Answers what the counter
// shows as "Total com desconto", in cents.
#pragma once

#include "sales/checkout/checkout_data.h"
#include "sales/checkout/checkout_list.h"

#include <gtest/gtest.h>

#include <vector>

inline Decimal ItensDoBalcao(Connection &c, int empresa, int pedido, const std::vector<ItemCupom> &itens)
{
    CupomCheckout balcao;
    for (const ItemCupom &i : itens)
        balcao.adicionar(i, [&](const RegistroCupom &r) {
            ItemGravadoCheckout g;
            g.item = r.item.toInt();
            g.produto = i.produto;
            g.quantidade = i.quantidade;
            g.valor = i.valor;
            g.descontoPercentual = i.descontoPercentual;
            EXPECT_FALSE(GravarItemCheckout(c, empresa, pedido, g));
        });
    return ArredondarDinheiro(balcao.totalLiquido());
}
