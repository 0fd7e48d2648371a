// What turns a sales order into a sale and back: approval ("Faturar"), the
// release of a blocked order, the return, the conditional sale, the
// cancellation, the manual block and the order's receivable.
//
// Each operation is one user action and one transaction on the caller's
// connection: every write of it commits together or none does (when the
// caller already has a transaction open the operation joins it and leaves
// the commit to the caller). None shows a box: questions ("Deseja Fazer a
// liberação Agora ?", the return's confirmation, the supervisor dialog) are
// asked by the form before the call, and the texts to show come back in the
// result. Every operation takes its rows in one fixed order: the order row
// first (its situation is read under that lock, so what another workstation
// did to the order meanwhile is seen and never acted over), then the
// order's customer (its credit figures and stamps), the customer's
// instalments, and the products by code last, each product row once. A row
// another workstation holds is waited for; when that workstation's
// transaction ends the operation goes on, or runs again whole
// (RepetirEmConflito), a bounded number of times. A row still held after
// that (past the lock timeout) refuses an operation that owns its
// transaction as ConcorrenciaPedido with nothing written; inside the
// caller's transaction the lock error passes on, for the caller to roll
// back.
//
// Stock moves only through AtualizarEstoque, the journal entry through
// InserirContabil (on the main data module's connection: an operation that
// posts to the journal must be given that connection).
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

class Connection;

// Who acts. Rights come from the user's flags, never from the user's name.
struct AutorizacaoPedido {
    QString usuario; // stamps (PEDIDO.USUARIO, RECEBER.LANCTO_USUARIO)
    QString terminal;
    bool supervisor = false;         // UsuarioSuper "S" (the master user included)
    bool superModulo = false;        // the module's access row has SUPER "S"
    bool liberarPedido = false;      // USUARIO.LIBERAR_PEDIDO "S"
    bool liberadoSupervisor = false; // the supervisor dialog authorised this one action
};

// The signed-in user's authorisation: UsuarioAtual, NomeTerminal,
// UsuarioSuper, LIBERAR_PEDIDO of the signed-in user's row (read on
// `conexao`) and `superModulo` as the caller read it from the access row.
// Takes LiberadoSupervisor and puts it back to false, so a release given by
// the supervisor dialog lets exactly one action through.
AutorizacaoPedido AutorizacaoAtual(Connection &conexao, bool superModulo);

enum class RecusaPedido {
    Nenhuma,
    NaoEncontrado,        // no such order in the company
    OutraEmpresa,         // "Esse pedido não pertence a essa empresa !"
    JaAprovado,           // situation S
    Bloqueado,            // situation B: show the reason, run the release, call again
    LimiteExcedido,       // credit limit exceeded without supervisor rights (order now B)
    EspecieSemFinanceiro, // posting transaction with a species that makes no receivable
    ContaInexistente,     // the debit account is not in the chart
    SemPermissao,         // the user's rights do not allow it
    JaDevolvido,          // situation D
    JaCancelado,          // situation E
    ParcelaRecebida,      // an instalment of the order has a settlement
    ReceberExistente,     // the order already has a receivable
    ConcorrenciaPedido,   // another workstation holds the order or its rows past every attempt
    SemItens,             // an order without items is not approved
    ItemNaoPositivo,      // an item of quantity or total at or below zero, or a down payment above the products
    DaOrdemServico,       // made by a service order: returned through the service order
    TotaisDivergentes,    // the header's products or item discounts are not its stored items'
};

struct ResultadoPedido {
    bool ok = false;
    RecusaPedido recusa = RecusaPedido::Nenhuma;
    QStringList mensagem;         // the lines of the box to show (refusal or success)
    QStringList avisos;           // further information boxes, one text each, shown after
    QString situacao;             // the order's situation afterwards
    int receber = 0;              // the receivable written (also ReceberSelecionado), 0 none
    int lancamento = 0;           // the journal entry written, 0 none
    bool entradaPendente = false; // approved with ENTRADA > 0: the down-payment dialog follows
};

// "PD" + the order number with zeros on the left to 7 digits
QString DocumentoPedido(int pedido);

// Whether approval must wait for the picking conference: the company's
// MODULO_CONFERENCIA is "S" and the order's CONFERENCIA is not "S".
bool ConferenciaPendente(Connection &conexao, int empresa, int pedido);

// Approval of the order of the company, dated `hoje`, in one transaction:
// refused for another company's order, an approved order ("Atenção: Esse
// pedido já foi aprovado !!!"), a blocked order (Bloqueado: the form shows
// "Bloqueado" with the reason, runs Liberacao and calls again), an order
// without items, an exceeded credit limit without supervisor rights (the
// order becomes B "Limite Excedido" in a transaction of its own; the box
// lines are in avisos; an order released by Liberacao, still in L, passes
// up to the total it was released with), a
// posting transaction whose species makes no receivable, and a debit account
// missing from the chart. Otherwise, all together: the order S with
// EMISSAO today, FICHA 0 and ROMANEIO 9999999; every item's stock out
// (QTD, times CONVERTER_FATOR when CONVERTER begins with "S" and the
// factor is above 0) with the
// product's last-sale stamps; the raw materials of composite products out
// (item QTD x composition QTD, rounded half to even to a whole number); the
// customer's last-order and visit stamps; when the species makes
// receivables and the plan has instalments, the receivable with its
// instalments (unless the order has one already); when the transaction
// posts, the journal entry of TOTAL_CALCULADO, its number stamped into the
// order's receivables and kept in PEDIDO.LANCAMENTO_CONTABIL for the return.
// A missing credit account only informs (avisos). Any failure rolls all of
// it back and passes on as the database's error.
ResultadoPedido Faturar(Connection &conexao, int empresa, int pedido, const AutorizacaoPedido &quem, const QDate &hoje);

// The confirmation the form asks before Liberacao: "Pedido bloqueado pelo
// sistema !!!", "Motivo: " + reason, "Deseja Fazer a liberação Agora ?"
QStringList PerguntaLiberacao(const QString &motivo);

// Release of a non-approved order: refused for an approved one ("Atenção..."
// / "Pedido já faturado !"); a user who is not a supervisor needs
// LIBERAR_PEDIDO and a supervisor release given for this action ("Acesso
// Negado !" without the flag). Sets SITUACAO "L" with the user stamps and
// keeps the order's TOTAL_CALCULADO in LIBERADO_TOTAL: the credit the
// release covers when a clerk then approves it; mensagem "Liberado" / "com
// sucesso !".
ResultadoPedido Liberacao(Connection &conexao, int empresa, int pedido, const AutorizacaoPedido &quem,
                          const QDate &hoje);

// The lines of the return's confirmation, asked before Devolucao.
QStringList PerguntaDevolucao();

// Return of the order, supervisors only (the supervisor flag). Refused for
// another company's order, a returned order, an order a service order made
// (OS.PEDIDO: the service order's return gives its stock back), and while any instalment of
// the order's receivables has a settlement. In one transaction: for an
// approved order (S) the items' stock back (converted as at approval), the
// raw materials of composite products back and the approval's journal
// entry reversed by a counter-entry dated `hoje`; for any order its
// receivables with their instalments deleted and SITUACAO "D" (an order
// that was never approved moves no stock). mensagem "Devolução Concluída
// !!!".
ResultadoPedido Devolucao(Connection &conexao, int empresa, int pedido, const AutorizacaoPedido &quem,
                          const QDate &hoje);

// Conditional sale: refused for an approved order ("O pedido já foi
// faturado !!!"); otherwise SITUACAO "C", no stock or receivable move;
// mensagem "O Pedido esta em condicional !".
ResultadoPedido Condicional(Connection &conexao, int empresa, int pedido, const AutorizacaoPedido &quem);

// Cancellation (the order form's Delete). Supervisor rights: the
// supervisor flag or the module's SUPER right (the form shows the
// supervisor dialog first to a user without the flag, and asks "Confirma a
// Exclusão do Pedido ?"). Undoes what the return undoes (refused while an
// instalment has a settlement), then, in the same transaction, SITUACAO
// "E", ROMANEIO 9999999 and the user stamps. A cancelled order, and one a
// service order made, are refused.
ResultadoPedido CancelarPedido(Connection &conexao, int empresa, int pedido, const AutorizacaoPedido &quem,
                               const QDate &hoje);

// Manual block: supervisors only ("Atenção" / "Somente o supervisor !"); an
// approved order is refused ("Esse pedido já foi faturado !"); otherwise
// SITUACAO "B", the reason left as it was; mensagem "Concluído !!!".
ResultadoPedido BloquearPedido(Connection &conexao, int empresa, int pedido, const AutorizacaoPedido &quem);

// The order's receivable number (the first of the company's order), 0 when
// none: what "&D - Abrir Financeiro" opens.
int ReceberDoPedido(Connection &conexao, int empresa, int pedido);

// The receivable of the order and its instalments, whatever the order's
// situation and the plan's count, dated `hoje`: refused while the order
// already has one (ReceberExistente, receber = its number). The value is the
// order's TOTAL, or, once the order is invoiced, the sum of its uncancelled
// invoices' TOTAL (what they bill) less the down payment. Joins the caller's transaction when
// there is one.
ResultadoPedido GerarContasReceber(Connection &conexao, int empresa, int pedido, const AutorizacaoPedido &quem,
                                   const QDate &hoje);

// What the customer owes is what the order's invoices bill. Once the
// order's uncancelled invoices exist (their TOTAL, the NF-e's vNF: IPI, ST,
// freight and insurance in it), the sale's journal entry
// (PEDIDO.LANCAMENTO_CONTABIL) takes their sum as its value, and the
// order's receivable, while none of its instalments has received anything,
// is split again at that sum less the order's down payment (ENTRADA): the
// same instalments (bill numbers, due dates), their values as the payment
// plan divides (the first takes the rounding), and RECEBER.TOTAL. A receivable with a receipt is left as it is
// and `aviso` says so. An order without invoices changes nothing. Joins the
// caller's transaction when there is one.
struct AjusteReceberNota {
    Decimal total;                  // the invoices' sum (0 without invoices)
    bool receberAjustado = false;   // the instalments were split again
    bool lancamentoAjustado = false; // the journal entry took the sum
    QString aviso;
};
AjusteReceberNota ReceberNoTotalDasNotas(Connection &conexao, int empresa, int pedido);
#pragma GCC visibility pop
