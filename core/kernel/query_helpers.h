#pragma once
#pragma GCC visibility push(default)

#include "core/data/clientdataset.h"
#include "core/data/query.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QVariantList>

class Connection;
class StoredProc;

// Opens `client` (fed from `source` through its provider) with the values
// given to the source's parameters by position; true when a row came back.
// Values beyond the parameter count are ignored; fewer is an error.
bool AbrirConsulta(Query &source, ClientDataSet &client, const QVariantList &values);
// the same for a plain query
bool AbrirConsultaSQL(Query &query, const QVariantList &values);

// the database server's date and time of day
QDate DataServidor(StoredProc &proc);
QTime HoraServidor(StoredProc &proc);
// both from one run of the procedure (a stamp never mixes two days)
QDateTime DataHoraServidor(StoredProc &proc);
// the same read on a connection of the caller's (a workstation's own, not
// the main data module's)
QDateTime DataHoraServidor(Connection &c);

// Highest value of the column (0 on an empty table), and a generator moved
// up to it (never down). The names are the program's own constants: they are checked
// against the database's metadata and anything else is refused.
long long UltimoCodigo(const QString &tabela, const QString &campo);
void AjustarGerador(const QString &tabela, const QString &campo, const QString &gerador);
// the same on a connection of the caller's
long long UltimoCodigo(Connection &c, const QString &tabela, const QString &campo);
void AjustarGerador(Connection &c, const QString &tabela, const QString &campo, const QString &gerador);
// the generator's next value (a document number no other workstation gets)
long long ProximoValorGerador(Connection &c, const QString &gerador);
// the value the generator would hand out next, without taking it (to show
// a new record's code; the code is drawn when the record is written)
long long ValorSeguinteGerador(Connection &c, const QString &gerador);

// a notice the user is not shown (search and report forms call it when a
// typed code finds nothing)
void ExibirAviso(const QString &texto);
#pragma GCC visibility pop
