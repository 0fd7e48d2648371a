// What the search base reads from the text of a search's query: the
// statement that counts the rows the search shows, the column the rows are
// sorted by and the statements that read them from a point of that order,
// and the escaping of typed text for LIKE.
// Pure text work, no database and no widgets.
#pragma once
#pragma GCC visibility push(default)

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

// the typed text matched literally by "LIKE :X ESCAPE '\'": "\", "%" and "_"
// take a "\" before them
QString EscaparLike(const QString &texto);

// The column a select's rows are sorted by, as written ("C.RAZAO"), when it
// sorts first by a plain column, ascending, and its rows can be taken from
// any point of that order by a condition on the column: a select that
// limits, folds or unites its rows answers empty, as does one sorted by an
// expression, a position or a collation of its own.
//     ColunaDaOrdem("SELECT * FROM CLIENTE C WHERE C.RAZAO STARTING WITH :R ORDER BY C.RAZAO") == "C.RAZAO"
QString ColunaDaOrdem(const QString &sql);

// The select with one more condition, joined to its own conditions by AND
// (theirs in parentheses) or as its WHERE when it has none.
//     ComCondicao("select * from CIDADE where A = 1 or B = 2 order by DESCRICAO", "DESCRICAO >= :P")
//       == "select * from CIDADE where (A = 1 or B = 2) AND DESCRICAO >= :P order by DESCRICAO"
QString ComCondicao(const QString &sql, const QString &condicao);

// The values of the order column of the select's rows that stand past a
// point of its order: the first `linhas` values at or after the parameter
// :POSICAO_PESQUISA, or (antes) the last `linhas` before it, nearest first.
// Same tables and conditions as the select; one column, POSICAO_VALOR.
//     ValoresDaOrdem("select * from CIDADE where UF = :UF order by DESCRICAO", "DESCRICAO", false, 1)
//       == "SELECT FIRST 1 DESCRICAO AS POSICAO_VALOR from CIDADE where (UF = :UF) AND "
//          "DESCRICAO >= :POSICAO_PESQUISA ORDER BY DESCRICAO"
QString ValoresDaOrdem(const QString &sql, const QString &coluna, bool antes, int linhas);
// the parameter of the point in ValoresDaOrdem and in the rows from a point
inline const char *const ParametroPosicao = "POSICAO_PESQUISA";
#pragma GCC visibility pop
