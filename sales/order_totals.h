// The sales order's totals, its block texts and the customer's credit
// checks.
//
// CalcularTotal is pure arithmetic over a plain description of the order and
// its items (no widgets, no database): the order form, the closing form and
// the tests feed it. The routines below it read and write the database by
// bound queries on the caller's connection, inside the caller's transaction
// when one is active, and never show a box: they answer the texts the form
// shows.
//
// Money is rounded to 2 decimals half to even.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class Connection;

// ---- texts stored in PEDIDO.BLOQUEIO_MOTIVO and shown by the order form

namespace BloqueioPedido
{
// "Iten(S)" + the item list (at most 200 characters) + " bloqueado"
QString ItensBloqueados(const QList<int> &itens);
inline const QString DescontoVendedor = QStringLiteral("Desconto do vendedor acima do permitido");
inline const QString LimiteCliente = QStringLiteral("Limite Excedido!!!"); // customer check
inline const QString FaturaEmAtraso = QStringLiteral("Cliente com Fatura(s) em atraso !!!");
inline const QString ChequeDevolvido = QStringLiteral("Cheque devolvido !!!");
inline const QString LimiteAprovacao = QStringLiteral("Limite Excedido"); // approval
// SITUACAO_FINANCEIRA of the order form after the customer check
inline const QString NadaConsta = QStringLiteral("Nada consta...");
inline const QString RestricaoFinanceira = QStringLiteral("Atenção: Cliente com restrição financeira !!!");
} // namespace BloqueioPedido

// ---- totals

// one PEDIDO_ITEM row with what CalcularTotal needs of its product
struct ItemParaTotal {
    int item = 0;
    Decimal valor;    // VALOR: unit price
    Decimal desconto; // DESCONTO: discount per unit
    Decimal qtd;      // QTD
    Decimal comissao; // COMISSAO (%)
    // the product row of the same company; an item without one enters
    // no sum and blocks nothing
    bool temProduto = true;
    Decimal precoCusto;     // PRODUTO.PRECO_CUSTO (the current cost, not the item's)
    Decimal precoVenda;     // PRODUTO.PRECO_VENDA (table total only)
    Decimal pesoBruto;      // PRODUTO.PESO_BRUTO
    Decimal pesoLiquido;    // PRODUTO.PESO_LIQUIDO
    Decimal descontoMaximo; // PRODUTO.DESCONTO_MAXIMO (%)
};

struct PedidoParaTotal {
    QString situacao;       // PEDIDO.SITUACAO before the save
    Decimal descontoMaximo; // the salesperson's DESCONTO_MAXIMO_ATACADO (%)
    std::vector<ItemParaTotal> itens;
};

struct TotaisPedido {
    Decimal subtotal;       // SUBTOTAL: sum of VALOR x QTD
    Decimal descontoTabela; // DESCONTO_TABELA: sum of DESCONTO x QTD
    Decimal total;          // TOTAL: subtotal - item discounts
    Decimal custo;          // CUSTO: sum of product cost x QTD
    Decimal comissao;       // COMISSAO: commission amount / net total x 100 (0 without a net total)
    Decimal comissaoValor;  // sum of (VALOR - DESCONTO) x QTD x COMISSAO / 100 (not stored)
    Decimal pesoBruto;      // PESOBRUTO
    Decimal pesoLiquido;    // PESOLIQUIDO
    long long volumes = 0;  // VOLUMES: the sum of the quantities, rounded half to even to a whole number
    Decimal totalTabela;    // sum of product PRECO_VENDA x QTD (not stored)
    // item discounts / SUBTOTAL x 100, rounded to 2 places: the order's
    // discount measured against the gross amount (0 without a subtotal)
    Decimal descontoPercentual;
    QList<int> itensBloqueados; // items whose discount % is above their product's maximum
    // the block text: the salesperson's text when the order's discount is
    // above the salesperson's maximum, else the items' text, else empty
    QString motivoBloqueio;
    // what the save stores: "S" stays "S" with no reason; any other order
    // with a block text goes to "B" with it; else the situation is kept
    // (a "B" order stays "B") and the reason is emptied
    QString situacao;
    QString motivoGravado;
};

// The totals of the order as its save stores them (every amount rounded to
// 2 places). An item blocks when VALOR and QTD are above 0 and DESCONTO /
// VALOR x 100, rounded to 2 places, is above its product's DESCONTO_MAXIMO
// rounded to 2 places. The order-level discount, down payment, freight,
// insurance and other costs of the closing form are not in TOTAL.
TotaisPedido CalcularTotal(const PedidoParaTotal &pedido);

// The units of a box order and the unit price of its total: units = boxes x
// units per box; the unit price is the total over the units rounded to 2
// places, nothing (nullopt) when there are no units, so a product without
// units per box never divides by zero.
Decimal UnidadesDasCaixas(const Decimal &caixas, const Decimal &unidadesPorCaixa);
std::optional<Decimal> ValorUnitarioDasUnidades(const Decimal &total, const Decimal &unidades);

// ---- the order's save (database)

// Reads the order's items joined with their products of the same company
// and the salesperson's maximum discount, runs CalcularTotal and writes the
// totals, SITUACAO and BLOQUEIO_MOTIVO of the order row in one update.
// Answers the totals; nullopt when the order is not in the company.
std::optional<TotaisPedido> GravarTotalPedido(Connection &conexao, int empresa, int pedido);

// The totals CalcularTotal works from the order's stored items, nothing
// written: what the save would store. The checkout's closing and the
// approval take the order's amounts from here.
std::optional<TotaisPedido> TotaisDosItensPedido(Connection &conexao, int empresa, int pedido);

// ---- the customer's credit (database)

struct FigurasCredito {
    Decimal atrasado;          // instalments open and due before today
    Decimal aberto;            // every open instalment
    Decimal chequesDevolvidos; // DEVOLVIDO "S" and LIBERADO "N"
    Decimal chequesAbertos;    // BAIXADO "N"
    Decimal creditoUsado;      // open + returned cheques
};

struct ResultadoValidarCliente {
    bool aprovado = true; // the credit verdict
    FigurasCredito figuras;
};

// The credit figures of the customer in the company (open amounts of the
// customer's instalments, VALOR - VALOR_RECEBIDO where VALOR_RECEBIDO <
// VALOR; cheques by their flags; each sum rounded to 2 places) and the
// verdict: false when something is overdue or a returned cheque is not
// released, or when a limit above 0 is below open + open cheques.
ResultadoValidarCliente ValidarCliente(Connection &conexao, int empresa, int cliente, const Decimal &limite,
                                       const QDate &hoje);

// The customer's arrears in the company: the overdue open amount of the
// instalments of receivables whose payment plan and species exist, and the
// returned cheques not released (each sum rounded to 2 places). The
// service orders' customer check reads them.
struct AtrasoCliente {
    Decimal atrasado;
    Decimal chequesDevolvidos;
};
AtrasoCliente AtrasoDoCliente(Connection &conexao, int empresa, int cliente, const QDate &hoje);

// What the customer check of the order form does to the order, from the
// verdict and the figures (pure). The default consumer customer
// (consumidorPadrao) gets no credit check at all.
struct BloqueioCliente {
    QString situacaoFinanceira;   // SITUACAO_FINANCEIRA text ("" leaves it)
    QString motivo;               // BLOQUEIO_MOTIVO to write ("" leaves it)
    bool bloquear = false;        // SITUACAO "B"
    bool alertaRestricao = false; // show TfrmRestricao_Financeira and print the statement
    bool alertaLimite = false;    // show TfrmLimite: limit not 0 and below the used credit
};

// the company's default consumer customer (EMPRESA.NFCE_CONSUMIDOR), 0 when none
int ConsumidorPadrao(Connection &conexao, int empresa);
BloqueioCliente AvaliarCliente(const ResultadoValidarCliente &credito, const Decimal &limite,
                               const QString &situacaoPedido, bool consumidorPadrao);

struct ResultadoValidarLimite {
    bool aprovado = true;  // the order may be approved as far as credit goes
    bool excedido = false; // the limit was exceeded (the box below is shown)
    Decimal aberto;        // open instalments (receivables with an existing plan and species)
    Decimal chequesDevolvidos;
    Decimal creditoUsado; // open + cheques + order total
    QStringList linhas;   // the box "O Limite do cliente foi excedido !!!" ... when exceeded
    QString motivo;       // BloqueioPedido::LimiteAprovacao when refused
};

// The credit limit at approval: limit 0 passes; else the used credit
// (open instalments of the customer in the company + returned unreleased
// cheques + the order total, rounded to 2 places) not above the limit
// passes; above it the lines of the box are answered and the order passes
// only with supervisor rights (`supervisor`: UsuarioSuper "S" or the
// module's access row with SUPER "S").
ResultadoValidarLimite ValidarLimite(Connection &conexao, int empresa, int cliente, const Decimal &limite,
                                     const Decimal &totalPedido, bool supervisor);
#pragma GCC visibility pop
