// The import of the downloaded official tables (AtualizaTabela): 15 of the
// files in the import folder, in a fixed order, into the code tables (a row
// already there stays as it is) and into TABELA_RFB (a present group is
// overwritten). No widgets.
//
// Every file is read and checked first; then all 15 are written in one
// transaction. A bad line in any of them writes nothing and its error names
// the file and the line.
//
// Files ("|"-separated, Windows-1252; a leading "|" and blanks around a line
// are allowed; a "Versão..." header is skipped except in servico.txt and
// plano.txt):
//   tab001.txt CFOP|description          tab010.txt model|description
//   tab011.txt genre|description         tab006..tab009.txt code|description
//   servico.txt type|service|description plano.txt account|description|||type
//   tab4310.txt, tab4312.txt ... tab4316.txt: import_rfb_tables.h
#pragma once
#pragma GCC visibility push(default)

#include "core/refdata/import_writer.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

class Connection;

namespace TabelasReceita {

using ImportacaoReferencia::Progresso;
using ImportacaoReferencia::Resultado;

struct Importador {
    QString nome;      // "Importar_CFOP"
    QString arquivo;   // "tab001.txt"
    int item;          // the download item whose description the list shows
    QString tabelaRFB; // "4.3.12" for the TABELA_RFB importers, else empty
};

// the 15 importers, in the order AtualizaTabela runs them
const std::vector<Importador> &Importadores();
const Importador &ImportadorDe(const QString &nome);

// One importer alone on the file at `caminho`, in its own transaction.
Resultado Importar(Connection &c, const Importador &imp, const QString &caminho, const QDate &hoje,
                   const Progresso &progresso = {});

struct Atualizacao {
    QStringList linhas; // one per importer: "Importando <description>  00550 registros. 00548 inserido(s)."
    QString erro;       // why nothing was written (the line of the failing importer is the last line)
    int lidas = 0;      // lines read from the folder's files: none, nothing was updated
    bool ok() const { return erro.isEmpty(); }
};

// "Importando " + the description filled to 95 + two blanks + the result
QString LinhaImportacao(const Importador &imp, const QString &resultado);

// Every importer on the files of `pasta` (a missing one imports nothing and
// is not created), in one transaction.
Atualizacao AtualizaTabela(Connection &c, const QString &pasta, const QDate &hoje, const Progresso &progresso = {});

} // namespace TabelasReceita
#pragma GCC visibility pop
