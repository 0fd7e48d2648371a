// The price, discount and commission rules of an order item, and the checks
// an item passes before it is accepted. Pure arithmetic and texts: the forms
// read the item and its product, call these and show what they answer.
//
// Money is rounded to 2 decimals half to even; the discount percentage the
// grid works out from a typed price is kept unrounded (to 10 places).
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

// the columns of an item that the rules set
struct ValoresItem {
    Decimal valor;              // VALOR: unit price
    Decimal desconto;           // DESCONTO: discount per unit (money)
    Decimal descontoPercentual; // DESCONTO_PERCENTUAL
    Decimal custo;              // CUSTO
    Decimal comissao;           // COMISSAO (%)
};

// what the item knows of its product
struct ProdutoDoPedido {
    Decimal precoAtacado;      // the product's own sale price (wholesale)
    Decimal precoTabela;       // that price raised by the order's price table
    Decimal custo;             // PRECO_CUSTO
    Decimal bonificacao;       // bonus discount %
    Decimal comissao;          // the product's commission %
    Decimal descontoPermitido; // the product's maximum discount %
};

// the payment plan's terms an item in the item form takes
struct CondicoesPlano {
    Decimal desconto;  // %
    Decimal acrescimo; // surcharge %
};

Decimal Arredondar2(const Decimal &v);

// ---- the item grid of the order form

// a product typed into the Produto column: its own sale price (without the
// table's index), the bonus as the discount, cost and commission
ValoresItem ItemDoProdutoNaGrade(const ProdutoDoPedido &p);

enum class AvisoPreco { Nenhum, SemPrecoVenda, DescontoNaoPermitido };

// Enter on Valor Unitário (a price above 0): a price below the table price
// keeps the table price and turns the difference into the discount; at or
// above it there is no discount. SemPrecoVenda changes nothing.
AvisoPreco PrecoDigitadoNaGrade(ValoresItem &item, const Decimal &precoTabela, const Decimal &descontoPermitido);
// Enter on % Desconto: the discount of the percentage over the table price
void PercentualDigitadoNaGrade(ValoresItem &item, const Decimal &precoTabela);
// Enter on Valor Desconto: the percentage of the discount over the table price
void DescontoDigitadoNaGrade(ValoresItem &item, const Decimal &precoTabela);

// the box texts of the grid's warnings
QString TextoAvisoPreco(AvisoPreco aviso, const Decimal &descontoPermitido);

// ---- the item form

// A product entered in the item form: the table price; the table
// commission, or the salesperson's when the product has none; then the
// first of the plan's discount, the product's bonus and the plan's
// surcharge that is above 0.
ValoresItem ItemDoProdutoNoFormulario(const ProdutoDoPedido &p, const Decimal &comissaoVendedor,
                                      const CondicoesPlano &plano);

// Enter on the price: a price below the table price becomes the table price
// with the difference as discount (table prices of 0.01 and less are left
// alone). The commission is worked out by the caller (ComissaoProporcional).
void PrecoDigitadoNoFormulario(ValoresItem &item, const Decimal &precoTabela);
// Enter on the discount value / percentage; false when the product has no
// table price (the item is left as it was)
bool DescontoDigitadoNoFormulario(ValoresItem &item, const Decimal &precoTabela);
bool PercentualDigitadoNoFormulario(ValoresItem &item, const Decimal &precoTabela);
inline const char *const AvisoSemPrecoVenda =
    "Esse produto não possui preço de venda, corrija o cadastro do produto !!!";

// The commission of an item sold below the table price: what the discount
// beyond the permitted one takes from the salesperson's commission.
struct ComissaoCalculada {
    enum Caso {
        Zerada,    // the salesperson has no commission: 0, and the user is told
        Mantida,   // the commission as it was
        Reduzida,  // lowered by the discount beyond the permitted one (never below 0)
        Perguntar, // the discount is above the commission: the user chooses 0 or to keep it
    };
    Caso caso = Mantida;
    Decimal comissao;
    Decimal descontoEfetivo; // % of the net price below the table price, 2 decimals
};
ComissaoCalculada ComissaoProporcional(const Decimal &descontoPermitido, const Decimal &comissao,
                                       const Decimal &precoLiquido, const Decimal &precoTabela,
                                       const Decimal &comissaoVendedor);
inline const char *const AvisoComissaoZerada = "Comissão zerada !\nNo cadastro do Vendedor.";
QString PerguntaZerarComissao(const ComissaoCalculada &c);

// ---- the checks of the item form

struct ItemAValidar {
    QString ncm;
    // nullopt: the field's text is empty
    std::optional<Decimal> qtd, desconto, descontoPercentual, comissao;
    Decimal valor;             // unit price
    Decimal descontoLiquido;   // the discount per unit, for the net price of the total
    Decimal descontoPermitido;
    bool supervisor = false;
    QString usuario;
};

struct ValidacaoItem {
    bool aceito = false;
    QStringList avisos; // warnings shown on the way (NCM, discount beyond the permitted)
    QString recusa;     // the refusal's text when not accepted
    // the field the cursor goes to on a refusal ("QTD", "DESCONTO", ...)
    QString campo;
    bool zerarQtd = false;
    bool zerarDesconto = false;
};

// A product with a missing or malformed NCM and a discount beyond the
// permitted one are told, and the item still passes the quantity and price
// checks: every item that reaches the order has a quantity above 0 with at
// most 4 decimals, a price above 0 and its texts filled.
ValidacaoItem ValidarItem(const ItemAValidar &item);

// the refusal of a quantity with more than 4 decimals; empty when it has at most 4
QString ValidarTotalItem(const Decimal &qtd, const Decimal &precoLiquido, const QString &usuario);

// posting the item: false (with the text) for a price not above 0; a user
// who is no supervisor loses the discounts of a price above the table price
bool PrepararGravacaoItem(ValoresItem &item, const Decimal &precoTabela, bool supervisor, QString &recusa);

// ---- the items of one order

// the item (other than `itemAtual`) that already holds `produto`, 0 for none
int ItemComProduto(const std::vector<std::pair<int, int>> &itensProdutos, int produto, int itemAtual);
QString TextoProdutoRepetido(int item, const QString &descricao);
// the next item number: the last one's plus 1
int ProximoItem(const std::vector<int> &itens);
#pragma GCC visibility pop
