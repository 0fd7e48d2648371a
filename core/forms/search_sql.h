// What the search base reads from the text of a search's query: the
// statement that counts the rows the search shows, whether the rows come
// ordered by the name column, and the escaping of typed text for LIKE.
// Pure text work, no database and no widgets.
#pragma once

#include <QString>

// The statement that counts the rows of a select: the select list becomes
// COUNT(*) and the ORDER BY goes; a select that is DISTINCT, groups, unions
// or limits its rows (FIRST, SKIP, ROWS, OFFSET, FETCH) is counted as a
// derived table instead. The parameters stay as they are.
//     ContagemDaConsulta("select * from CIDADE Where DESCRICAO STARTING WITH :DESCRICAO ORDER BY DESCRICAO")
//       == "select COUNT(*) from CIDADE Where DESCRICAO STARTING WITH :DESCRICAO"
QString ContagemDaConsulta(const QString &sql);

// The select taking every name its name filter takes when the typed text
// is empty: the condition "<campo> STARTING WITH :<campo>" (or "<campo> LIKE
// :<campo>" with its ESCAPE, bound to "%") becomes "<campo> IS NOT NULL",
// or a condition always true when the column cannot be null, so that
// counting the rows need not read the name of each. A select without that
// condition comes back as it was.
//     SemFiltroDoNome("select * from CIDADE Where DESCRICAO STARTING WITH :DESCRICAO", "DESCRICAO", false)
//       == "select * from CIDADE Where 1 = 1"
QString SemFiltroDoNome(const QString &sql, const QString &campo, bool podeSerNulo);

// true when the outermost ORDER BY of the select sorts first by this column,
// ascending ("ORDER BY NOME", "ORDER BY S.DESCRICAO, S.SERVICO")
bool OrdenadaPor(const QString &sql, const QString &coluna);

// the typed text matched literally by "LIKE :X ESCAPE '\'": "\", "%" and "_"
// take a "\" before them
QString EscaparLike(const QString &texto);
