// The numbers of the receivables, each drawn from its generator (taken even
// when the title or the instalment is never saved): the title and the
// instalment (its "fatura"). Every writer of receivables (the title form, the
// approval of a sales order, the monthly billing) takes them here.
#pragma once
#pragma GCC visibility push(default)

class Connection;

int NumeroReceber(Connection &c);       // GEN_RECEBER
int NumeroFaturaReceber(Connection &c); // GEN_RECEBER_FATURA
#pragma GCC visibility pop
