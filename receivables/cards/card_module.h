// Customer financial cards: a numbered running account of one customer of
// the working company, with dated credit and debit entries (FICHA,
// FICHA_ITEM), kept beside the receivable titles and posting nothing.
//
// TDMFicha holds the card and its entries for the three card forms. A card
// number comes from GEN_FICHA, one sequence over every company, so no two
// cards anywhere share a number; an entry number from GEN_LANCAMENTO_FICHA.
// Only the working company's cards (and their entries) are read; a card is
// deleted with its entries in one transaction; a save does not overwrite a
// row another workstation changed since it was read.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/clientdataset.h"
#include "core/data/decimal.h"
#include "core/data/query.h"

class Connection;

class TDMFicha
{
public:
    explicit TDMFicha(Connection &c);

    Connection &conexao() const { return conn_; }

    ::Query SQL_FICHA; // :EMPRESA, :FICHA
    DataSetProvider DSP_FICHA;
    ClientDataSet FICHA; // with the calculated NOME (the customer's RAZAO)
    ::Query SQL_ITEM;    // :EMPRESA, :FICHA
    DataSetProvider DSP_ITEM;
    ClientDataSet ITEM;

    // the card of the working company (false: none of that number) and its entries
    bool AbrirFicha(int ficha);
    bool AbrirItens(int ficha);
    // credits minus debits of the card's entries (0 without entries)
    Decimal Saldo(int ficha);
    // the next card number, and the next entry number (each call takes one)
    int ProximaFicha();
    int ProximoLancamento();
    // deletes the working company's card and its entries together; false
    // when the company has no such card
    bool ExcluirFicha(int ficha);

private:
    Connection &conn_;
};
#pragma GCC visibility pop
