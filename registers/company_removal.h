// Removing a company: only a company that nothing in the database refers to
// any more. Every table that carries the company code (EMPRESA) counts,
// documents and per-company registers alike: a row of any of them belongs
// to the company, and removing the company under it would leave it without
// its owner. Pure data work, no widgets.
#pragma once
#pragma GCC visibility push(default)

#include <QString>
#include <QStringList>

#include <optional>

class ClientDataSet;
class Connection;

// the tables (other than EMPRESA) that hold rows of the company, in name order
QStringList TabelasComMovimento(Connection &conexao, int empresa);

// The answer of a removal: done, or why not.
struct ExclusaoEmpresa {
    bool excluida = false;
    QStringList tabelas; // refused: the tables that hold the company's rows
    QString recusa;      // refused by the database: its reason
};

// Removes the company on show in `dados` (its row loaded by key) in one
// transaction: the tables are checked and the row deleted together; while a
// table holds rows of the company nothing is written.
ExclusaoEmpresa ExcluirEmpresa(Connection &conexao, ClientDataSet &dados);

// the message of a refusal for the user
QString TextoRecusaExclusao(const ExclusaoEmpresa &r);
#pragma GCC visibility pop
