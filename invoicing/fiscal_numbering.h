#pragma once
#pragma GCC visibility push(default)

// The two numbers of an outbound invoice. Every taker of either number
// (invoice form, order invoicing, returns, transfers, billing runs, NFC-e,
// CT-e, MDF-e, service orders) calls these and nothing else.

#include <QString>

#include <optional>

class Connection;

// The company's next fiscal number (the NF row's NUMERO), advanced by one in
// the same statement, so two workstations never receive the same number.
// Runs in the caller's transaction when one is active (a rollback gives the
// number back); 0 when the company has no NF row, and nothing is written.
long long GerarSequenciaNF(Connection &c, int empresa);
// the same on the program's connection for the working company
long long GerarSequenciaNF();

// The model and series of the company's NF row, read under the row's lock
// in the caller's transaction (waiting for a station that holds it), for a
// taker that writes its documents with the number it takes next: the row
// read is the one the number comes from. Empty when the company has no NF row.
struct SerieNF {
    int modelo = 0;
    QString serie;
};
std::optional<SerieNF> LerSerieNFTravada(Connection &c, int empresa);

// `quantos` consecutive fiscal numbers taken at once (a billing run): the
// first of them, or 0 when the company has no NF row
long long ReservarSequenciaNF(Connection &c, int empresa, int quantos);

// The company's next NFC-e fiscal number (the NFCE row's NUMERO), taken the
// same way as GerarSequenciaNF: advanced in one statement, in the caller's
// transaction, 0 when the company has no NFCE row.
long long GerarSequenciaNFCe(Connection &c, int empresa);
long long GerarSequenciaNFCe();

// NF_SAIDA.NUMERO of a new outbound invoice, from GEN_NUMERO_SAIDA (one
// sequence for all companies; never moved backwards)
long long LancamentoNFSaida(Connection &c);
long long LancamentoNFSaida();
#pragma GCC visibility pop
