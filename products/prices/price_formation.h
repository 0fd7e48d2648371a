// The cost and price formation of a product and the price of a product in a
// payment plan: plain arithmetic on the product's percentages, no database.
// Nothing here is rounded to cents; the product columns keep 6 places.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QString>

namespace FormacaoPreco {

// the columns of the product row the formation reads (percentages as 12.5)
struct Percentuais {
    Decimal precoCompra;    // PRECO_COMPRA
    Decimal freteCompra;    // FRETE_COMPRA, % of the purchase price
    Decimal impostoEntrada; // IMPOSTO_ENTRADA, % of the purchase price
    Decimal custoFixo;      // CUSTO_FIXO, % of the sale price
    Decimal impostoSaida;   // IMPOSTO_SAIDA, % of the sale price
    Decimal margemLucro;    // MARGEM_LUCRO, % of the sale price
    Decimal freteEntrega;   // FRETE_ENTREGA, % of the sale price
    Decimal comissao;       // COMISSAO, % of the sale price
};

struct Resultado {
    Decimal custoCompra;  // CUSTO_COMPRA
    Decimal precoVenda;   // PRECO_VENDA (0 when the percentages reach 100)
    Decimal precoCusto;   // PRECO_CUSTO (0 likewise)
    Decimal lucroLiquido; // the net profit the form shows
};

// places of the division of the sale price (the column keeps 6 of them)
inline constexpr int CasasDivisao = 10;

// purchase price + entry taxes + purchase freight
Decimal CustoCompra(const Decimal &precoCompra, const Decimal &impostoEntrada, const Decimal &freteCompra);

// S = fixed cost + exit taxes + margin + delivery freight + commission,
// D = (100 - S) / 100; with D > 0 the sale price is the cost / D and the cost
// price the cost, else both 0. The profit leaves the margin out of the
// deductions, so it is the sale price x margin / 100.
Resultado Calcular(const Percentuais &p);

// a number as the form shows it: "###,##0.00"
QString Mostrar(const Decimal &v);

} // namespace FormacaoPreco

namespace SimulacaoPreco {

// the payment plan columns the simulation reads (FORMAPGTO)
struct Plano {
    QString tipo;      // TIPO: "P" adds the surcharge, any other the discount
    int parcelas = 0;  // PARCELAS
    Decimal acrescimo; // ACRESCIMO %
    Decimal desconto;  // DESCONTO %
};

struct Resultado {
    Decimal preco;   // the price in the plan
    Decimal parcela; // the value of each instalment
};

// places of the instalment division
inline constexpr int CasasParcela = 6;

// the base price (the product's sale price) in the plan; a plan of no
// instalments shows the price as one instalment
Resultado Simular(const Decimal &base, const Plano &plano);

} // namespace SimulacaoPreco
#pragma GCC visibility pop
