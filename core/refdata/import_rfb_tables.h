// The federal revenue code tables 4.3.09 to 4.3.17 (PIS/COFINS) in
// TABELA_RFB: their "|"-separated files read and checked, then written by
// (TABELA, GRUPO): a group absent is inserted, a present one overwritten.
//
// The loader's reading takes the lines as they stand and keeps the case of
// the descriptions; the official-table download reads the same layouts with
// the line trimmed and a leading "|" allowed, and upper-cases (accented letters too)
// the descriptions.
#pragma once
#pragma GCC visibility push(default)

#include "import_writer.h"

#include "core/data/decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class Connection;

namespace ImportacaoReferencia {

enum class LeituraRFB {
    Carga,       // the loader's files (IMPORTACAO\tb43xx.txt)
    Sincronismo, // the downloaded official files (tab43xx.txt)
};

struct LinhaRFB {
    int linha = 0; // line of the file, from 1
    int grupo = 0;
    QString descricao; // whole, as it is written
    // nullopt: the file left the date empty (or all zeros)
    std::optional<QDate> inicio, fim;
    QString ncm, ncmExcecao, exIpi, un;
    Decimal aliqPis, aliqCofins, aliqPisR, aliqCofR;
};

struct TabelaRFBLida {
    QString tabela; // "4.3.12"
    int lidas = 0;  // lines of the file, the header included
    std::vector<LinhaRFB> linhas; // the lines to write, in file order
};

// The table numbers this reader knows, 4.3.09 to 4.3.17.
const QStringList &TabelasRFB();

// Checks every line of a table's file and keeps those to write: a header
// ("Versão...") is skipped; in the tables that take the first line of a
// group only, a line whose group code repeats the previous line's is left
// out. Throws LinhaInvalida for a group code that is not a whole number, a
// date that is not ddmmyyyy, a rate that is not a number (an empty one too,
// where the table has no zero rule) or a field too long for its column.
TabelaRFBLida LerTabelaRFB(const QString &tabela, const QStringList &linhas, LeituraRFB leitura);

struct ContagemRFB {
    int inseridas = 0;
    int atualizadas = 0;
};

// Writes the lines inside the caller's transaction. An empty date becomes
// `hoje` on an insert and 01/01/1990 on an overwrite; a group that appears
// again later in the same file overwrites the row its first line wrote.
ContagemRFB GravarTabelaRFB(Connection &c, const TabelaRFBLida &t, const QDate &hoje, Andamento &andamento);

// Sets to null every DT_INI, then every DT_FIM, of TABELA_RFB on or before
// 01/01/1990 (the dates an overwrite writes for an empty one).
void LimparDatasProvisorias(Connection &c);

} // namespace ImportacaoReferencia
#pragma GCC visibility pop
