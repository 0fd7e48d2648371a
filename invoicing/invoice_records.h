// The outbound invoice record (NF_SAIDA with its product lines NF_SAIDA_ITEM
// and service lines NF_SAIDA_SERVICO) as the invoice form keeps it: the
// reads by fiscal number, the highest internal number, the authorisation
// lock and the delete of an invoice with everything that hangs on it.
// Database only; every statement names the company, so another company's
// invoice is never reached.
#pragma once
#pragma GCC visibility push(default)

#include <optional>

class Connection;

// NFESTATUS of an NF-e the authority authorised: the invoice is locked
inline constexpr int kNFeAutorizada = 100;

// the company's invoice (NUMERO) that carries the fiscal number `nf`, other
// than `exceto`; none when there is none
std::optional<int> NotaSaidaComNF(Connection &c, int empresa, long long nf, int exceto = 0);

// MAX(NUMERO) of the company's invoices (0 with none)
long long UltimaNotaSaida(Connection &c, int empresa);

// Locks the company's invoice row for the caller's transaction (waiting for
// another workstation's) and answers its NFESTATUS as now committed; none
// when the invoice is not there (status 0 when it has none).
std::optional<int> TravarNotaSaida(Connection &c, int empresa, int numero);

enum class ExclusaoNotaSaida {
    Excluida,    // the invoice and its rows are gone
    Autorizada,  // its NF-e is authorised: nothing was deleted
    Inexistente, // no such invoice of the company (deleted elsewhere)
};

// Deletes the company's invoice `numero` with its product and service lines
// and every fiscal book row made from it (NF_SAIDA_ESCRITURA, _ACUMULADOR,
// _FEDERAL, _ESCRITURA_IPI, _ESCRITURA_ST), all in one transaction (the
// caller's when one is active), run again whole when it meets another
// workstation's. An invoice whose NF-e is authorised, as committed when the
// delete runs, is refused and nothing changes. Receivables and stock are
// not touched.
ExclusaoNotaSaida ExcluirNotaSaida(Connection &c, int empresa, int numero);
#pragma GCC visibility pop
