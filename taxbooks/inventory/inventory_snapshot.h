// The stock inventory snapshots of a company (INVENTARIO): one set of rows
// per inventory date, each a product in stock with its quantity, unit cost
// and unit sale price on that date. The SPED Fiscal inventory block and the
// inventory book read them.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

class Connection;

// the company's latest inventory date (invalid: none)
QDate UltimoInventario(Connection &c, int empresa);

// the date proposed when the company has no inventory: the last day of the
// year before the working period's (31/12/2023 for a period of 2024); of the
// year before today's when the period's year is none
QDate DataInventarioPadrao(const QString &anoCompetencia);

// Replaces the snapshot of the date with the company's products in stock
// above zero, in one transaction: every row of the date goes, each product
// comes with its stock (three places), its cost and sale prices rounded to
// cents. `aCada` hears each product code as it is written. Answers how many
// rows were written; a database error leaves the date's snapshot as it was.
int ProcessarInventario(Connection &c, int empresa, const QDate &data,
                        const std::function<void(int produto)> &aCada = {});

// a row of the inventory book
struct LinhaLivroInventario {
    int produto = 0;
    QString descricao;
    QString unidade;
    Decimal quantidade;
    Decimal custo; // rounded to cents
};

// the rows of the company's snapshot of the date whose product has a group
// and a unit, by product description
std::vector<LinhaLivroInventario> LerLivroInventario(Connection &c, int empresa, const QDate &data);
#pragma GCC visibility pop
