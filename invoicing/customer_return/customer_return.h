// The return of goods a customer sends back without a document of its own:
// the company issues an inbound invoice that mirrors an outbound one and
// refers to its key (purpose "4= Devolução/Retorno"), with a fiscal number
// from the one numbering routine, its lines (CFOP 1202 in the state, 2202
// from another; CSOSN 900 under the simplified regime; the line's discount
// taken off its price) and its fiscal book rows.
//
// Every check runs before anything is written, and the supplier that stands
// for the customer (created when the customer has none), the number, the
// header, the lines and the book rows commit together or not at all. No box
// is shown: the form asks first and tells what comes back.
#pragma once
#pragma GCC visibility push(default)

#include <QString>
#include <QStringList>

class Connection;

namespace DevolucaoCliente {

struct Pedido {
    int empresa = 0;
    int notaSaida = 0; // NF_SAIDA.NUMERO
    int transacao = 0; // the inbound fiscal transaction
    int formaPgto = 0; // the payment plan the return carries
    int especie = 0;
};

// the field a refusal points at
enum class Campo { Nenhum, Numero, Transacao, FormaPgto, Especie };

struct Resultado {
    int numeroEntrada = 0; // NF_ENTRADA.NUMERO; 0 when refused
    long long nf = 0;      // the fiscal number taken
    int fornecedor = 0;
    bool fornecedorNovo = false;
    int itens = 0;
    QString recusa; // why nothing was written
    Campo campo = Campo::Nenhum;
    QStringList avisos; // to tell once the transaction is over
    bool ok() const { return numeroEntrada > 0; }
};

// Runs the whole return in one transaction of its own (repeated when it
// meets another workstation's); the outbound invoice is not changed.
Resultado GerarDevolucao(Connection &c, const Pedido &p);

// the CFOP and ICMS code of a returned line
int CfopDevolucao(const QString &ufCliente, const QString &ufEmpresa);
int CstDevolucao(int cstSaida, const QString &enquadramento);

} // namespace DevolucaoCliente
#pragma GCC visibility pop
