// What turns a service order into business and back: the approval
// ("Faturar") with its sales order of the parts, the stock out, the
// receivable with its instalments (and, when the order's transaction posts,
// its journal entry through InserirContabil, the customer's account debited
// and the transaction's credited) and the customer's defaults; the
// receivable alone ("Gerar Financeiro"); the return ("Devolução"), which
// posts the counter-entry.
//
// Each operation is one user action and one transaction on the caller's
// connection (joining the caller's when one is open, the commit then left
// to it). The order's row is locked first and its situation read under the
// lock, so what another workstation did to the order meanwhile is seen and
// never acted over; then the customer, the receivable's instalments and the
// products by code last (the lock order of the sales orders). A row another
// workstation holds is waited for and the operation runs again whole
// (RepetirEmConflito); still held past the lock timeout, an operation that
// owns its transaction is refused (Concorrencia) with nothing written. None
// shows a box: the form asks first and shows the texts of the result. A
// database error rolls everything back and passes on.
//
// Every code the writes take (plan, species, salesperson, account) is read
// from the order's own row and its registers, never from a shared dataset.
#pragma once
#pragma GCC visibility push(default)

#include "sales/order_approval.h"

#include <QDate>
#include <QString>
#include <QStringList>

class Connection;

enum class RecusaOS {
    Nenhuma,
    NaoEncontrada,     // no such order in any company
    OutraEmpresa,      // "Atenção: Essa OS Não Pertence a essa empresa !"
    Bloqueada,         // situation B
    JaFaturada,        // situation S (approval)
    JaDevolvida,       // situation D (return)
    NaoFaturada,       // the return of an order that is not S; the receivable of one not S
    ContaInexistente,  // the company's receivables account is not in the chart
    ParcelaRecebida,   // the return while an instalment has a settlement
    Concorrencia,      // another workstation holds the order past every attempt
    ItemNaoPositivo,   // a part of quantity or total at or below zero
};

struct ResultadoOS {
    bool ok = false;
    RecusaOS recusa = RecusaOS::Nenhuma;
    QStringList mensagem; // the lines of the box to show (refusal or conclusion)
    QStringList avisos;   // information boxes shown after a success, one text each
    QString situacao;     // the order's situation afterwards
    int pedido = 0;       // the sales order written by the approval (0: none)
    int receber = 0;      // the order's receivable (written or found; also ReceberSelecionado)
};

// "OS" + the order number with zeros on the left to 7 digits (123: OS0000123)
QString DocumentoOS(int numero);

// Takes the lock of the company's order row, waiting for a station that
// holds it (ExecutarAguardando): false when the company has no such
// order.
bool TravarOS(Connection &c, int empresa, int numero);

// The approval of the company's order, dated `hoje`: refused for another
// company's order, a blocked order ("BLOQUEADO !!!\rSolicite autorização do
// Supervisor !!!"), an invoiced one ("Ordem de Serviço Já Foi Faturada
// !!!"), and, when the species makes receivables, a company whose
// receivables account is missing from the chart. Otherwise, together: the
// order "S" with SAIDA today and HORA_SAIDA now; when it has product lines
// a sales order "S" of them (PEDIDO, its items with their discounts, the
// stock out of each line's quantity) kept in OS.PEDIDO; when the species
// makes receivables the receivable of TOTAL - TOTAL_ENTRADA -
// TOTAL_DESCONTO with the plan's instalments (unless the order has one),
// else the notice "Espécie não habilitada para gerar financeiro !!!"; the
// customer's TRANSACAO, FORMAPGTO, ESPECIE and TRANSPORTADOR from the order.
ResultadoOS AprovarOS(Connection &c, int empresa, int numero, const AutorizacaoPedido &quem, const QDate &hoje);

// The receivable of an invoiced order: refused for another company's order
// ("Essa ordem de serviço não pertence a essa empresa !"), one not invoiced
// and a missing receivables account ("Plano de conta não encontrado
// !\rParametros da empresa."); the order's receivable (by company and
// order) when it has one, else written as the approval writes it.
ResultadoOS GerarContasReceberOS(Connection &c, int empresa, int numero, const AutorizacaoPedido &quem,
                                 const QDate &hoje);

// The lines of the return's confirmation, asked before DevolucaoOS.
QString PerguntaDevolucaoOS();

// The return of an invoiced order: refused for another company's order, a
// returned order ("Esse Pedido Ja Foi Devolvido !!!"), an order not
// invoiced, and while an instalment of its receivable has a settlement.
// Together: the stock of the items of the sales order the approval made
// back (what the approval took, not the lines as edited since), that sales
// order "D", the order's receivable and instalments deleted, the order
// "D". mensagem "Devolução Concluída !!!".
ResultadoOS DevolucaoOS(Connection &c, int empresa, int numero, const AutorizacaoPedido &quem, const QDate &hoje);
#pragma GCC visibility pop
