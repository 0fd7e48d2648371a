// The file steps of the reference-table loader: municipalities, CFOP, legal
// natures, CNAE, the referential chart of accounts and the federal revenue
// tables 4.3.09 to 4.3.17, each read from the text file the installer puts
// in the folder IMPORTACAO beside the program (names compared without regard
// to case; the chart comes from "c:\PLANO.TXT").
//
// Each step reads and checks its whole file, then writes in one
// transaction: a bad line, a database error or a cancel writes nothing and
// the result says which file and line. Codes already in a table are left as
// they are, except municipalities (a code already registered is an error of
// its line) and the federal revenue tables (a present group is overwritten).
//
// Layouts (Windows-1252, lines ended by CR LF):
//   municipios.txt   fixed width: code 10, name 57, state 2, federal revenue
//                    code 13, IBGE 11, state tax code 10
//   cfop.txt         CFOP 4, description up to 255
//   NatJuridica.txt  code 4, description up to 255
//   cnae.txt         code field 8 (its first 7 characters are the code),
//                    description up to 255
//   PLANO.TXT        account ";" description (100)
//   tb4309...tb4317  fields separated by "|" (import_rfb_tables.h)
#pragma once
#pragma GCC visibility push(default)

#include "import_writer.h"

#include <QDate>
#include <QString>

class Connection;

namespace ImportacaoReferencia {

// The import folder under the program folder: an existing one of any case
// ("IMPORTACAO", "importacao"), else <pastaSistema>/IMPORTACAO.
QString PastaImportacao(const QString &pastaSistema);

// Missing municipios.txt / cfop.txt / tb43xx.txt import nothing (no empty
// file is left in their place); missing NatJuridica.txt, cnae.txt or PLANO.TXT end the step
// with the file's name in the error.
Resultado ImportarMunicipios(Connection &c, const QString &pastaSistema, const Progresso &progresso = {});
Resultado ImportarCFOP(Connection &c, const QString &pastaSistema, const Progresso &progresso = {});
Resultado ImportarNaturezaJuridica(Connection &c, const QString &pastaSistema, const Progresso &progresso = {});
Resultado ImportarCNAE(Connection &c, const QString &pastaSistema, const Progresso &progresso = {});
// `arquivo`: where "c:\PLANO.TXT" lies in this installation
Resultado ImportarPlanoRFB(Connection &c, const QString &arquivo, const Progresso &progresso = {});
// the nine tables in order, then the placeholder dates cleared; `hoje` is
// the date an insert writes for an empty one
Resultado ImportarTabelasIN1052(Connection &c, const QString &pastaSistema, const QDate &hoje,
                                const Progresso &progresso = {});

inline const QString ArquivoPlanoRFB = QStringLiteral("c:\\PLANO.TXT");
inline const QString AvisoConcluido = QStringLiteral("Concluido !!!");

} // namespace ImportacaoReferencia
#pragma GCC visibility pop
