#pragma once
#pragma GCC visibility push(default)

// The accounting journal CONTABIL: one row is one posting of one amount
// from a debited to a credited account of the chart, on one date, for one
// company. Entry numbers come from the generator GEN_CONTABILIDADE and are
// unique across companies; CONTABILIDADE is a second table of the same shape
// (without DOCUMENTO) numbered from the same generator.
//
// The writers here open no transaction of their own: they write inside the
// caller's explicit transaction when there is one; without one each
// statement commits by itself (callers that post more than one row use the
// pair routine of the cash book, which wraps both rows in one transaction).
// The accounting data module's NumeroLancamentoContabil and LancarContabil
// (core/kernel/area_data_modules.h) are these writers under the names other
// areas call, once RegistrarLancadorContabil has handed them over.

#include "core/data/decimal.h"

#include <QDate>
#include <QString>

class Connection;

// the next entry number (consumed even when the row is never written)
int NumeroLancamentoContabil(Connection &conexao);

// the entry of the working company whose DOCUMENTO is the given text; 0
// when none (another company's entries never match)
int ConsultarLancamentoContabil(const QString &documento);

// Writes one journal row of the given company and answers its number, also
// left in LancamentoContabil. HISTORICO goes in upper case, VALOR rounded
// half to even to 2 places, user and terminal in proper case, the posting
// date and time from this workstation. TIPO is the kind given ("E" for
// the closing entries of the result accounts); without one TIPO and
// TRANSFERIDO take the database defaults ("N").
int InserirContabil(int empresa, const QString &contabilizar, const QDate &data, const QString &documento,
                    int contaDevedora, int contaCredora, const QString &historico, const Decimal &valor,
                    const QString &tipo = QString());
// the same on a connection of the caller's (in its transaction)
int InserirContabil(Connection &conexao, int empresa, const QString &contabilizar, const QDate &data,
                    const QString &documento, int contaDevedora, int contaCredora, const QString &historico,
                    const Decimal &valor, const QString &tipo = QString());

// Removes the company's entry of that number from the journal (CONTABIL,
// and CONTABILIDADE, which shares its numbering), in the caller's
// transaction when there is one; a number of another company is left
// alone. Answers the rows removed (0 for 0 or an unknown number).
int ExcluirLancamentoContabil(Connection &conexao, int empresa, int lancamento);

// Hands these writers to the accounting data module (TDMContabil's
// NumeroLancamentoContabil and LancarContabil, on the main data module's
// connection): at the program's start-up, and in the set-up of a test
// program that posts through the module.
void RegistrarLancadorContabil();
#pragma GCC visibility pop
