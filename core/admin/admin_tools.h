// The routines of the administrative tools, without widgets: the server's
// connection number and the other attachments, the data wipe, the
// generator re-synchronisation and the deletion of a period's movement.
//
// The wipe and the movement deletion change many tables: each runs in one
// transaction (all of it or nothing) and refuses to start while another
// workstation is attached to the database, so nobody is left writing into
// rows that are being deleted.
#pragma once
#pragma GCC visibility push(default)

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class Connection;

namespace Administracao {

// "SELECT current_connection ..." : the server's number of this connection
long long NumeroConexao(Connection &c);
// user attachments to the database other than this one (MON$ATTACHMENTS)
int OutrasConexoes(Connection &c);
// the refusal shown while other attachments exist (empty when none)
QString RecusaPorConexoes(Connection &c);

// the business tables the wipe empties, children before their parents
const QStringList &TabelasZerar();
// the generators the wipe puts back to zero before re-synchronising them
const QStringList &GeradoresZerar();
// a generator that follows the highest value of a column
struct GeradorSincronizado {
    const char *tabela;
    const char *coluna;
    const char *gerador;
};
const std::vector<GeradorSincronizado> &GeradoresSincronizados();

// Whether the text moves a generator (GEN_ID or NEXT VALUE FOR outside
// comments, strings and quoted names): the engine lets a read-only
// transaction do that, so a query that does is not a read. A text that runs
// a statement built at run time (EXECUTE STATEMENT) is taken as one that
// does, whatever the strings it joins spell.
bool MoveGerador(const QString &sql);

// the status of a long run ("Limpando Tabela :CLIENTE")
using Andamento = std::function<void(const QString &status)>;

// Empties the business tables, every city but code 1, and puts the
// generators at zero and then at the highest value left in their tables;
// one transaction. Answers the refusal (other attachments) without
// touching anything, or empty when done. A database error rolls it all
// back and passes on.
QString ZerarBanco(Connection &c, const Andamento &andamento = {});

// Raises each generator of GeradoresSincronizados to the highest value of
// its column; a generator already ahead stays where it is (a generator never
// goes back, so no number is handed out twice). Answers how many moved.
int CorrigirGeradores(Connection &c);

// What a movement deletion removed.
struct MovimentoExcluido {
    int caixa = 0, romaneios = 0, pedidos = 0, receber = 0;
};
// Deletes the company's movement of the period (both days included): the
// cash-book rows by their DATA, the shipping lists by LANCTO_DATA, the
// orders (with their items) and the receivables (with their instalments
// and settlements) by EMISSAO; one transaction. `recusa` takes the refusal
// (other attachments, a period that ends before it starts) and nothing is
// deleted.
MovimentoExcluido ExcluirMovimento(Connection &c, int empresa, const QDate &inicio, const QDate &fim,
                                   QString *recusa);

} // namespace Administracao
#pragma GCC visibility pop
