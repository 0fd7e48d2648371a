// What the search base reads from a search's query text: the count of the
// rows it shows, whether they come ordered by the name column, and typed
// text made literal for LIKE.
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

TEST(SearchSql, OrderedByTheNameColumn)
{
    const struct {
        const char *sql, *coluna;
        bool ordenada;
    } casos[] = {
        {"select * from CIDADE Where DESCRICAO STARTING WITH :DESCRICAO ORDER BY DESCRICAO", "DESCRICAO", true},
        {"select * from cidade order by descricao asc", "DESCRICAO", true},
        {"SELECT * FROM SERVICO S WHERE S.DESCRICAO LIKE :D ORDER BY S.DESCRICAO, S.SERVICO", "DESCRICAO", true},
        {"SELECT * FROM CLIENTE ORDER BY RAZAO NULLS LAST", "RAZAO", true},
        {"SELECT * FROM NATUREZA_JURIDICA WHERE DESCRICAO LIKE :D ORDER BY CODIGO", "DESCRICAO", false},
        {"SELECT * FROM CLIENTE ORDER BY RAZAO DESC", "RAZAO", false},
        {"SELECT * FROM CLIENTE ORDER BY RAZAO COLLATE UNICODE_CI", "RAZAO", false},
        {"SELECT * FROM CLIENTE ORDER BY 2", "RAZAO", false},
        {"SELECT * FROM CLIENTE", "RAZAO", false},
        // an order inside a derived table is not the order of the rows
        {"SELECT * FROM (SELECT * FROM CLIENTE ORDER BY RAZAO) C", "RAZAO", false},
        {"SELECT * FROM CLIENTE ORDER BY RAZAO_SOCIAL", "RAZAO", false},
    };
    for (const auto &c : casos)
        EXPECT_EQ(OrdenadaPor(QString::fromLatin1(c.sql), QString::fromLatin1(c.coluna)), c.ordenada) << c.sql;
}

TEST(SearchSql, LikeEscapesItsWildcardsAndTheEscape)
{
    EXPECT_EQ(EscaparLike(QStringLiteral("50% A_B C\\D")), QStringLiteral("50\\% A\\_B C\\\\D"));
    EXPECT_EQ(EscaparLike(QStringLiteral("SÃO JOSÉ")), QStringLiteral("SÃO JOSÉ"));
}

} // namespace
