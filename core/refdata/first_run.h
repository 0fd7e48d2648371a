// What a new database needs before a clerk can sell from it: the reference
// tables, the company's name, CNPJ and city (so the header and the tax facts
// are filled: the company's state is the state of its city), and the rows
// that a new record names by default (carrier 1, species 1, payment plan 1,
// salesperson 1, price table 1, tax group 1, and the rest a first day's
// documents need). Run by the first-run setup
// right after the database is made.
#pragma once
#pragma GCC visibility push(default)

#include <QString>

#include <optional>

class Connection;

namespace referencias {

// a municipality of the reference list
struct Municipio {
    int ibge = 0;
    QString nome;
    QString uf;
};

// The municipality of `texto`: its 7-digit IBGE code ("4104808"), or its
// name and state ("Cascavel/PR", "Cascavel - PR", "São Paulo SP"); names are
// compared without accents, case and blanks at the ends. None when the text
// names no municipality of the loaded list (or a name found in several
// states without the state).
std::optional<Municipio> ProcurarMunicipio(Connection &c, const QString &texto);

// The checks of the setup's answers, in Portuguese; empty when right.
QString ConferirNomeEmpresa(const QString &nome);
QString ConferirCnpjEmpresa(const QString &cnpj);

struct EmpresaInicial {
    QString nome;   // legal and trade name, at most 70 characters
    QString cnpj;   // with or without its punctuation; stored punctuated
    Municipio cidade;
};

// The reference tables, then in one transaction: company 1 gets `empresa`
// and its city (a row of the city register made from the municipality, the
// first free code), the CNAE and legal nature the company register proposes
// (4729699, 2062), and the default rows are written. Without `empresa` the
// company keeps its placeholders (the company register completes it). Rows
// already there are kept.
void PrepararBancoNovo(Connection &c, const std::optional<EmpresaInicial> &empresa);

// the default rows alone (for company `empresa` where the table is the
// company's), in the caller's transaction; `cidade` is the city code of the
// carrier and the salesperson (0: none yet). Besides those above: the cash
// movement account 1 ("CAIXA") that species 1 settles and posts to, unit 1
// ("UN"), group, subgroup and brand 1 and cost centre 1 ("GERAL"), buyer 1,
// series 1, the NF-e numbering row (the model register's code of model
// 55, series 1, next number 1) and the NFC-e's (model 65, series 1, next
// number 1), the sale (1) and purchase (2) transactions
// inside the state with a tax set of tax group 1 for the company's state
// (CFOP 5102 and 1102, ICMS CST 90 and no amounts, for the accountant to
// review), the company's chart parameters (ApontarContasDaEmpresa) and the
// movement accounts' chart accounts (ApontarContasMovimento).
void InserirRegistrosPadrao(Connection &c, int empresa, int cidade);

// The company's receivable, settlement, interest, discount, freight and
// payable accounts pointed at the shipped chart's accounts, each only where
// the company names no account of its chart; in the caller's transaction.
void ApontarContasDaEmpresa(Connection &c, int empresa);

// The company's movement accounts without an account of its chart pointed
// at the shipped chart's: a cash account at "3.1" (CAIXA), a bank account
// at "3.2" (BANCOS), so that a settlement into them has its debit account;
// in the caller's transaction.
void ApontarContasMovimento(Connection &c, int empresa);

} // namespace referencias
#pragma GCC visibility pop
