// The commission settings in bulk: the wholesale commission of products by
// brand, by group (every company) or of one company, the commission of a
// salesperson's orders in a period, and the commissions and maximum
// discounts of a group. One statement each, its values bound, in one
// transaction; order items keep the commissions they were entered with.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>

#include <vector>

class Connection;

// PRODUTO.COMISSAO := comissao for the brand's products of every company
int ComissaoDaMarca(Connection &c, long long marca, const Decimal &comissao);
// the same for the group's products of every company
int ComissaoDoGrupo(Connection &c, long long grupo, const Decimal &comissao);
// the same for every product of the company
int ComissaoDaEmpresa(Connection &c, int empresa, const Decimal &comissao);

// PEDIDO.COMISSAO := comissao for the company's orders of the salesperson
// issued from inicio to fim (both included); answers their numbers
std::vector<int> AjustarComissaoVendedor(Connection &c, int empresa, int vendedor, const QDate &inicio,
                                         const QDate &fim, const Decimal &comissao);

struct ComissaoGrupo {
    Decimal comissaoAtacado;  // PRODUTO.COMISSAO
    Decimal descontoAtacado;  // PRODUTO.DESCONTO_MAXIMO
    Decimal comissaoVarejo;   // PRODUTO.COMISSAO_VAREJO
    Decimal descontoVarejo;   // PRODUTO.DESCONTO_MAXIMO_VAREJO
};
// the four columns for the group's products of the company
int AjustarComissaoGrupo(Connection &c, int empresa, long long grupo, const ComissaoGrupo &v);
#pragma GCC visibility pop
