// The numbers of the payables, each drawn from its generator (taken even
// when the payable, the instalment or the settlement is never saved): the
// payable, the bill of an instalment, the settlement. Every writer of
// payables (the payables form, the approval of a purchase order, the
// inbound invoice) takes them here.
#pragma once
#pragma GCC visibility push(default)

class Connection;

int NumeroPagar(Connection &c);       // GEN_PAGAR
int NumeroFaturaPagar(Connection &c); // GEN_PAGAR_FATURA
int NumeroBaixaPagar(Connection &c);  // GEN_PAGAR_BAIXA
#pragma GCC visibility pop
