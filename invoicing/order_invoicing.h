// The outbound invoice (NF-e, model 55) of an approved sales order in the
// database: the checks that the order can be invoiced, and the invoicing
// itself — the header NF_SAIDA, one NF_SAIDA_ITEM line per order item with
// the taxes of its tax set, the totals and the additional information, the
// fiscal book rows, and the history of the order's journal entry.
//
// None of these shows a box: the texts to show come back in the results
// (one text per box). GerarNFe is one user action and one transaction: the
// order's row is locked first and its situation and invoices read under the
// lock (two workstations never invoice one order twice), then the company's
// numbering row; every row of the run commits together or none does, so a
// failure leaves no invoice and gives its fiscal numbers back. A meeting
// with another workstation's transaction runs the whole action again
// (RepetirEmConflito). Fiscal numbers come only from ReservarSequenciaNF,
// invoice numbers only from LancamentoNFSaida.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

class Connection;

// The order's reasons not to be invoiced that the form checks before it
// asks for the number's confirmation: the generic consumer customer
// ("Atenção:NFe não permitida \rCliente sem cadastro !!!"), another
// company's order ("Esse pedido não pertence a essa empresa !"), an order
// not approved ("O pedido ainda não foi aprovado !!!"). Empty: it may go on.
struct VerificacaoPedidoNota {
    QString recusa;
    bool outraEmpresa = false; // the form puts the focus on the order number
};
// (the consumer invoice's check leaves the generic consumer out)
VerificacaoPedidoNota VerificarPedidoParaNota(Connection &conexao, int empresa, int pedido,
                                              bool recusaConsumidor = true);

// one error box per item whose product has an empty NCM code (a NULL
// code is not reported); empty when every item has one
QStringList ValidarNCM(Connection &conexao, int empresa, int pedido);

// one information box per product of the order without a tax set of the
// order's transaction and the two states; empty when every product has one
QStringList ValidarTributacao(Connection &conexao, int empresa, int pedido, const QString &destino,
                              const QString &origem, const QString &usuario);

// the company's Simples Nacional band and its ICMS credit rate
struct FaixaSimples {
    bool simples = false;       // ENQUADRAMENTO begins with "01"
    bool encontrada = false;    // a SIMPLES_TABELA row of the activity and band exists
    Decimal aliquotaCredito;    // its ICMS
    QString aviso;              // the warning when a Simples company has no row
};
FaixaSimples LerFaixaSimples(Connection &conexao, int empresa);

// the states of the order: the company's city and the customer's city
struct EstadosPedido {
    QString origem, destino;
};
EstadosPedido EstadosDoPedido(Connection &conexao, int empresa, int pedido);

// the fiscal-message memo of the order ("ITEN(s) 1, 2,  text" CR LF per
// message); notices of messages not found go to `avisos`
QString ProcessarMensagemFiscal(Connection &conexao, int empresa, int pedido, const QString &destino,
                                const QString &origem, QStringList *avisos = nullptr);

struct ResultadoNFe {
    bool ok = false;
    QStringList mensagens;     // the boxes to show, in order
    std::vector<int> numeros;  // NF_SAIDA.NUMERO of the invoices written
    std::vector<int> fiscais;  // their fiscal numbers
    int numero = 0;            // the last NUMERO written, 0 when nothing was
    QString proximaNFe;        // "Próxima NFe = " + the company's next number in 6 digits
};

struct AutorNota {
    QString usuario, terminal;
    QDate hoje;
};

// Writes the invoice(s) of the approved order of the company. Refused,
// with nothing written: an order not approved ("O Pedido ainda não foi
// faturado !!!"), an order with invoices that are not cancelled ("Atenção:
// Já foi gerado n NF(S) para esse pedido !"), a fiscal number another
// invoice of the company and model already has. An order of more than 999
// items gets one invoice per 999 items, each with its own consecutive
// fiscal number and key; the order's discount value goes on the first.
ResultadoNFe GerarNFe(Connection &conexao, int empresa, int pedido, const AutorNota &autor);

// The consumer invoice (NFC-e, model 65) of the approved order: the same
// checks, lock and rows as GerarNFe, numbered by GerarSequenciaNFCe from the
// company's NFCE row (its model and series), with the consumer's
// differences: the net unit value to 2 places, no ST and no CEST, freight
// "9" without species or brand, one volume, a Simples company's credit at
// the rate of each item's ALIQUOTA row (under the NFCE model code 48 a
// Simples company's items carry no taxes: PIS/COFINS 49, IPI 99, every
// rate and base 0), and no journal history.
ResultadoNFe GerarNFCe(Connection &conexao, int empresa, int pedido, const AutorNota &autor);

// NF_SAIDA.NUMERO of the company's invoice of the order that is not
// cancelled, 0 when none
int NotaDoPedido(Connection &conexao, int empresa, int pedido);
// the same with cancelled ones (the order's fiscal record), 0 when none
int LancamentoFiscalDoPedido(Connection &conexao, int empresa, int pedido);
// the trimmed MODELO.MODELO of the invoice's model
QString ModeloDaNota(Connection &conexao, int empresa, int numero);
// NF of the order's first invoice that is not cancelled (0 when none); its
// key into `chave` when one is found
int PesquisaNF(Connection &conexao, int empresa, int pedido, QString *chave = nullptr);
#pragma GCC visibility pop
