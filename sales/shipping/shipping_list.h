// The shipping list (ROMANEIO): the orders of one route gathered into one
// load for one carrier, and what is done to it in the database — saving
// the marks, approving ("Faturar"), excluding, and the cancel tool.
//
// An order belongs to at most one list: PEDIDO.ROMANEIO is 0 while it waits,
// the list's number once a list holds it, 9999999 once the order form
// approved or cancelled it. A list takes an order only while the order
// still waits (or is already the list's), under the order row's lock, so
// two workstations saving lists with one order leave it in one list, and
// an order is never approved twice.
//
// Each operation is one user action and one transaction on the caller's
// connection, run again whole when it meets another workstation's
// transaction (RepetirEmConflito); none shows a box: the texts come back
// in the result. The list row is locked first, then the orders in number
// order, their customers, and the products by code (MovimentoEstoque).
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

class Connection;

constexpr int kRomaneioEncerrado = 9999999;

// the list's header as the form holds it
struct CabecalhoRomaneio {
    int empresa = 0;
    int romaneio = 0;
    int codigoRota = 0;
    QString rota;
    int transportador = 0;
};

// who acts (stamps in proper-name form)
struct AutorRomaneio {
    QString usuario, terminal;
    QDate hoje;
};

// an order of the grid and its amounts
struct PedidoDoRomaneio {
    int pedido = 0;
    QString situacao;
    bool marcado = false;
    Decimal pesoBruto, pesoLiquido, total, desconto;
};

// The four running values that follow the marks of an open list.
struct TotaisRomaneio {
    int pedidos = 0;
    Decimal pesoBruto, pesoLiquido, valor;
    // marking adds the order's weights and TOTAL - DESCONTO, unmarking takes them away
    void aplicar(const PedidoDoRomaneio &p, bool marcou);
};

// The warning after a mark or unmark when the carrier's capacity (kg) is
// below the running gross weight; empty when it holds the load. It never
// refuses the mark.
QStringList AvisoCapacidade(const Decimal &capacidade, const Decimal &pesoBruto);

// NOME_SITUACAO of a list: ten characters, blank-filled
QString NomeSituacaoRomaneio(const QString &situacao);

// The company's orders carrying `romaneio` (0: the waiting ones) whose
// customer lives in one of the route's cities, ordered by city name.
std::vector<PedidoDoRomaneio> PedidosDoRomaneio(Connection &c, int empresa, int romaneio, int rota);

struct ResultadoRomaneio {
    bool ok = false;
    QStringList mensagem;         // the box to show (refusal, or what was left out)
    std::vector<int> deixados;    // orders another list took meanwhile, left out
    int pedidos = 0;              // orders the list holds afterwards
};

// Saving: the list row written (inserted when new), the marked orders of
// `grade` tied to it while they wait or are already its own (others are
// left out and named), the unmarked ones that were its own back to waiting;
// then PEDIDOS, PESO_BRUTO, PESO_LIQUIDO and TOTAL summed from the orders
// it holds, and the stamps. Refused for a list another workstation
// approved or excluded meanwhile, or of another company.
ResultadoRomaneio GravarRomaneio(Connection &c, const CabecalhoRomaneio &cab, const std::vector<PedidoDoRomaneio> &grade,
                                 const AutorRomaneio &quem);

// Approval of the marked orders of `grade` (the marks on show, saved or
// not): each order S with the list's number and carrier, EMISSAO today;
// the customer's last-order columns; the items' stock out through the one
// stock movement; a receivable "PD" + the order number of the order's
// TOTAL with its instalments (the payment plan's split, every plan moving
// a Saturday or Sunday due date to Monday); the list S. Refused with
// nothing written: a list already approved, an order no longer waiting for
// this list or in S, B, D or E, an order that already has a receivable, a
// plan whose INTERVALOS cannot date its instalments.
ResultadoRomaneio AprovarRomaneio(Connection &c, const CabecalhoRomaneio &cab,
                                  const std::vector<PedidoDoRomaneio> &grade, const AutorRomaneio &quem);

// Exclusion: the list E with the stamps; the orders keep everything.
ResultadoRomaneio ExcluirRomaneio(Connection &c, int empresa, int romaneio, const AutorRomaneio &quem);

// what the cancel tool shows of a list
struct ResumoRomaneio {
    bool existe = false;
    QDate data;
    QString hora, rota, usuario, terminal, transportador, situacao;
    int pedidos = 0, financeiros = 0, fiscais = 0;
};
ResumoRomaneio Resumo(Connection &c, int empresa, int romaneio);

// The cancel tool: refused while an instalment of the list's orders has a
// settlement (the instalment named). Otherwise, together: the receivables
// of the list's orders with their instalments deleted, the stock that the
// list's approval took from its approved orders given back, every order
// of the list reopened (N, ROMANEIO 0, MARCADO blank) and the list E.
ResultadoRomaneio CancelarRomaneio(Connection &c, int empresa, int romaneio);

// The list's invoices taken back (no button offers it; the cancel tool may
// run it in its own transaction before CancelarRomaneio): for every
// outbound invoice of the company carrying the list's number, its journal
// entry (NF_SAIDA.CONTABILIDADE) through the journal's one routine, its
// items, service lines and fiscal book rows, and the invoice row. Refused
// with nothing removed, naming the invoice, while one of them is at the
// authority (sent, being sent, authorised or denied): such an invoice is
// cancelled by its event, never deleted. Answers the invoices removed in
// `pedidos`.
ResultadoRomaneio cancelarContabilidade(Connection &c, int empresa, int romaneio);

// The route's delete: its cities of the company, then the route row.
void ExcluirRota(Connection &c, int empresa, int rota);
#pragma GCC visibility pop
