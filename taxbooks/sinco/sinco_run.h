// The run of the SINCO files: the selections of the working company over a
// date range, the sixteen files written in the folder (c:\sinco\ of the
// installation), the totals per CFOP of the summary print, and the check of
// the invoices' items against their fiscal book rows.
//
// The files are written to temporary names and all take their names only
// when every one of them is whole: a run that fails (a database error, a
// value that does not fit, a negative amount) leaves the folder as it was.
// A whole run then removes those of the sixteen names it did not write this
// time (the options not ticked), and nothing else of the folder.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class Connection;

namespace Sinco {

struct Opcoes {
    int empresa = 0;
    QDate inicio, fim;
    bool entrada = true;    // inbound invoices of third parties
    bool saida = false;     // outbound invoices
    bool propria = true;    // inbound invoices of own issue
    bool ecf = false;       // fiscal-printer sales
    bool importacao = true; // import documents
    bool exportacao = false;
    QString pasta;          // the folder of the files (it must exist)
};

struct TotalCfop {
    int cfop = 0;
    QString descricao;
    Decimal total;
};

// a section of the summary: the rows of one selection, empty when the run
// did not open it
struct SecaoResumo {
    std::vector<TotalCfop> linhas;
    Decimal total() const;
};

struct Resultado {
    SecaoResumo entrada, saida, contra;
    QStringList arquivos; // the names written, in the order of the run
};

// Empty when the range can be run, otherwise the message that says why.
QString ConferirPeriodo(const QDate &inicio, const QDate &fim);

// Writes the files. Throws RegistroFixo::CampoInvalido naming the file and
// the document of a line that cannot be written, RegistroFixo::ArquivoInvalido
// for a file that cannot be written and DbError for a failed selection;
// nothing in the folder changes then. `progresso` hears the file being
// written.
Resultado GerarArquivos(Connection &conexao, const Opcoes &opcoes,
                        const std::function<void(const QString &)> &progresso = {});

// The check of the items against the book rows: one line per invoice and
// CFOP whose items' total differs from its book rows' accounting value (an
// invoice without rows for a CFOP differs by its whole total). Inbound
// invoices by entry date, outbound by issue date. `aCada` hears the
// internal number of each invoice checked.
QStringList ValidarEntrada(Connection &conexao, int empresa, const QDate &inicio, const QDate &fim,
                           const std::function<void(int numero)> &aCada = {});
QStringList ValidarSaida(Connection &conexao, int empresa, const QDate &inicio, const QDate &fim,
                         const std::function<void(int numero)> &aCada = {});
// "ENTRADA :0000123 CFOP:1102 diferente da escrituração !!!  10.00"
QString LinhaDiferenca(const QString &prefixo, int numero, int cfop, const Decimal &diferenca);

} // namespace Sinco
#pragma GCC visibility pop
