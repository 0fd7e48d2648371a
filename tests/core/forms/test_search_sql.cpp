// What the search base reads from a search's query text: the count of the
// rows it shows, the column they are sorted by and the statements that read
// them from a point of that order, and typed text made literal for LIKE.
#include "core/forms/search_sql.h"

#include <gtest/gtest.h>

namespace {

TEST(SearchSql, CountKeepsTheFilterAndDropsTheOrder)
{
    const struct {
        const char *sql, *contagem;
    } casos[] = {
        {"select * from CIDADE Where DESCRICAO STARTING WITH :DESCRICAO ORDER BY DESCRICAO",
         "select COUNT(*) from CIDADE Where DESCRICAO STARTING WITH :DESCRICAO"},
        // the select list and the order may hold parentheses, literals and comments
        {"SELECT S.SERVICO, (SELECT G.DESCRICAO FROM GRUPO_SERVICO G WHERE G.GRUPO = S.GRUPO) AS NOME, 'order by' AS X "
         "FROM SERVICO S WHERE S.DESCRICAO STARTING WITH :DESCRICAO /* ORDER BY */ ORDER BY S.DESCRICAO, S.SERVICO",
         "SELECT COUNT(*) FROM SERVICO S WHERE S.DESCRICAO STARTING WITH :DESCRICAO /* ORDER BY */"},
        {"select * from USUARIO", "select COUNT(*) from USUARIO"},
        // rows that a select folds or limits are counted as a derived table
        {"SELECT DISTINCT UF FROM CIDADE WHERE DESCRICAO STARTING WITH :D ORDER BY UF",
         "SELECT COUNT(*) FROM (SELECT DISTINCT UF FROM CIDADE WHERE DESCRICAO STARTING WITH :D)"},
        {"SELECT UF, COUNT(*) FROM CIDADE GROUP BY UF ORDER BY UF",
         "SELECT COUNT(*) FROM (SELECT UF, COUNT(*) FROM CIDADE GROUP BY UF)"},
        {"SELECT NOME FROM A UNION SELECT NOME FROM B ORDER BY 1", "SELECT COUNT(*) FROM (SELECT NOME FROM A UNION SELECT NOME FROM B)"},
        {"SELECT FIRST 10 * FROM CLIENTE ORDER BY RAZAO", "SELECT COUNT(*) FROM (SELECT FIRST 10 * FROM CLIENTE ORDER BY RAZAO)"},
        {"SELECT * FROM CLIENTE ORDER BY RAZAO ROWS 5", "SELECT COUNT(*) FROM (SELECT * FROM CLIENTE ORDER BY RAZAO ROWS 5)"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ContagemDaConsulta(QString::fromLatin1(c.sql)), QString::fromLatin1(c.contagem)) << c.sql;
}

TEST(SearchSql, EveryNameWithoutTheNameFilter)
{
    const struct {
        const char *sql;
        bool podeSerNulo;
        const char *todos;
    } casos[] = {
        {"select * from CIDADE Where DESCRICAO STARTING WITH :DESCRICAO ORDER BY DESCRICAO", false,
         "select * from CIDADE Where 1 = 1 ORDER BY DESCRICAO"},
        {"SELECT * FROM SERVICO S WHERE S.GRUPO = :GRUPO AND S.DESCRICAO starting :DESCRICAO", true,
         "SELECT * FROM SERVICO S WHERE S.GRUPO = :GRUPO AND S.DESCRICAO IS NOT NULL"},
        {"SELECT * FROM CNAE WHERE DESCRICAO LIKE :DESCRICAO ESCAPE '\\' ORDER BY DESCRICAO", false,
         "SELECT * FROM CNAE WHERE 1 = 1 ORDER BY DESCRICAO"},
        // another parameter, or the name compared otherwise, stays
        {"SELECT * FROM CIDADE WHERE DESCRICAO STARTING WITH :UF", false, "SELECT * FROM CIDADE WHERE DESCRICAO STARTING WITH :UF"},
        {"SELECT * FROM CIDADE WHERE DESCRICAO = :DESCRICAO", false, "SELECT * FROM CIDADE WHERE DESCRICAO = :DESCRICAO"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(SemFiltroDoNome(QString::fromLatin1(c.sql), QStringLiteral("DESCRICAO"), c.podeSerNulo),
                  QString::fromLatin1(c.todos))
            << c.sql;
}

TEST(SearchSql, TheColumnTheRowsAreSortedBy)
{
    const struct {
        const char *sql, *coluna;
    } casos[] = {
        {"select * from CIDADE Where DESCRICAO STARTING WITH :DESCRICAO ORDER BY DESCRICAO", "DESCRICAO"},
        {"select * from cidade order by descricao asc", "descricao"},
        {"SELECT * FROM SERVICO S WHERE S.DESCRICAO LIKE :D ORDER BY S.DESCRICAO, S.SERVICO", "S.DESCRICAO"},
        {"SELECT C.CLIENTE, (SELECT D.DESCRICAO FROM CIDADE D WHERE D.CIDADE = C.CIDADE ORDER BY 1) AS NOME FROM "
         "CLIENTE C WHERE C.CIDADE = :CIDADE ORDER BY C.RAZAO",
         "C.RAZAO"},
        {"SELECT * FROM NATUREZA_JURIDICA WHERE DESCRICAO LIKE :D ORDER BY CODIGO", "CODIGO"},
        // no order to take rows from a point of
        {"SELECT * FROM CLIENTE ORDER BY RAZAO DESC", ""},
        {"SELECT * FROM CLIENTE ORDER BY RAZAO NULLS LAST", ""},
        {"SELECT * FROM CLIENTE ORDER BY RAZAO COLLATE UNICODE_CI", ""},
        {"SELECT * FROM CLIENTE ORDER BY 2", ""},
        {"SELECT * FROM CLIENTE ORDER BY UPPER(RAZAO)", ""},
        {"SELECT * FROM CLIENTE", ""},
        {"SELECT * FROM (SELECT * FROM CLIENTE ORDER BY RAZAO) C", ""}, // an order inside a derived table
        {"SELECT FIRST 10 * FROM CLIENTE ORDER BY RAZAO", ""},
        {"SELECT * FROM CLIENTE ORDER BY RAZAO ROWS 5", ""},
        {"SELECT DISTINCT RAZAO FROM CLIENTE ORDER BY RAZAO", ""},
        {"SELECT RAZAO FROM CLIENTE GROUP BY RAZAO ORDER BY RAZAO", ""},
        {"SELECT NOME FROM A UNION SELECT NOME FROM B ORDER BY NOME", ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ColunaDaOrdem(QString::fromLatin1(c.sql)), QString::fromLatin1(c.coluna)) << c.sql;
}

TEST(SearchSql, OneMoreConditionAndTheValuesPastAPoint)
{
    const struct {
        const char *sql, *com;
    } condicoes[] = {
        {"select * from CIDADE where A = 1 or B = 2 order by DESCRICAO",
         "select * from CIDADE where (A = 1 or B = 2) AND X >= :P order by DESCRICAO"},
        {"select * from CIDADE order by DESCRICAO", "select * from CIDADE WHERE X >= :P order by DESCRICAO"},
        {"select * from CIDADE", "select * from CIDADE WHERE X >= :P"},
        // a WHERE of a subquery is not the select's
        {"SELECT C.*, (SELECT U.UF FROM CIDADE U WHERE U.CIDADE = C.CIDADE) AS UF FROM CLIENTE C ORDER BY C.RAZAO",
         "SELECT C.*, (SELECT U.UF FROM CIDADE U WHERE U.CIDADE = C.CIDADE) AS UF FROM CLIENTE C WHERE X >= :P "
         "ORDER BY C.RAZAO"},
        {"SELECT * FROM T WHERE EXISTS (SELECT 1 FROM U WHERE U.A = T.A ORDER BY 1) PLAN (T NATURAL)",
         "SELECT * FROM T WHERE (EXISTS (SELECT 1 FROM U WHERE U.A = T.A ORDER BY 1)) AND X >= :P PLAN (T NATURAL)"},
    };
    for (const auto &c : condicoes)
        EXPECT_EQ(ComCondicao(QString::fromLatin1(c.sql), QStringLiteral("X >= :P")), QString::fromLatin1(c.com)) << c.sql;

    const QString lista = QStringLiteral("select C.*, 0 AS N from CLIENTE C where C.CIDADE = :CIDADE order by C.RAZAO, C.CLIENTE");
    EXPECT_EQ(ValoresDaOrdem(lista, QStringLiteral("C.RAZAO"), false, 1),
              QStringLiteral("SELECT FIRST 1 C.RAZAO AS POSICAO_VALOR from CLIENTE C where (C.CIDADE = :CIDADE) AND "
                             "C.RAZAO >= :POSICAO_PESQUISA ORDER BY C.RAZAO"));
    EXPECT_EQ(ValoresDaOrdem(lista, QStringLiteral("C.RAZAO"), true, 100),
              QStringLiteral("SELECT FIRST 100 C.RAZAO AS POSICAO_VALOR from CLIENTE C where (C.CIDADE = :CIDADE) AND "
                             "C.RAZAO < :POSICAO_PESQUISA ORDER BY C.RAZAO DESC"));
}

TEST(SearchSql, LikeEscapesItsWildcardsAndTheEscape)
{
    EXPECT_EQ(EscaparLike(QStringLiteral("50% A_B C\\D")), QStringLiteral("50\\% A\\_B C\\\\D"));
    EXPECT_EQ(EscaparLike(QStringLiteral("SÃO JOSÉ")), QStringLiteral("SÃO JOSÉ"));
}

} // namespace
