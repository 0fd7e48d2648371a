// The reference lists that travel inside the program: comma-separated UTF-8
// files with a header line (quotes around a field that holds a comma or a
// quote, a quote doubled inside), in the resource folder ":/refdata".
#pragma once
#pragma GCC visibility push(default)

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace referencias {

using LinhaReferencia = QMap<QString, QString>; // column of the header -> field

// the fields of one line; a quoted field may hold commas and doubled quotes
QStringList CamposCsv(const QString &linha);
// the rows of a text (header line first), each by the header's names;
// blank lines are skipped
QList<LinhaReferencia> LerCsv(const QString &texto);
// the rows of the built-in list `nome` ("paises.csv"); throws
// std::runtime_error when the program lacks it
QList<LinhaReferencia> ListaReferencia(const QString &nome);

} // namespace referencias
#pragma GCC visibility pop
