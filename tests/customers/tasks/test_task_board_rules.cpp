// The task board without its window: the follow-up message by process state
// and days since the dispatch, and the statements of its filters.
#include "customers/task_board_rules.h"

#include <gtest/gtest.h>

using namespace QuadroTarefas;

namespace {

// The day count goes between the state and the text that belongs to that state, so PARADO with 3
// gives "PARADO 3 DIA(S) !!! - PROVIDENCIAR URGENTE !!!". Zero and negative counts are printed as
// they stand; neither suppresses the message.
TEST(TaskBoardMessage, ByStateAndDays)
{
    struct Caso {
        const char *processo;
        int dias;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"PARADO", 3, "PARADO 3 DIA(S) !!! - PROVIDENCIAR URGENTE !!!"},
        {"EM ANDAMENTO", 0, "EM ANDAMENTO 0 DIA(S) !!! - VERIFICAR NO SETOR"},
        {"LIBERADO", 12, "LIBERADO 12 DIA(S) !!! - PARABENS, ENCAMINHAR DESPACHO !!!"},
        {"PARADO", -2, "PARADO -2 DIA(S) !!! - PROVIDENCIAR URGENTE !!!"},
        // no state, or one of another spelling: no message
        {"", 5, ""},
        {"parado", 5, ""},
        {"CONCLUIDO", 5, ""},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(Mensagem(QString::fromLatin1(c.processo), c.dias), QString::fromLatin1(c.mensagem)) << c.processo;
}

TEST(TaskBoardMessage, DaysSinceTheDispatch)
{
    // A fixed day keeps the expected differences independent of the clock: 15 June less 1 June
    // gives 14, and a dispatch dated 20 June gives -5 rather than 0.
    const QDate hoje(2026, 6, 15);
    EXPECT_EQ(DiasDesdeDespacho(hoje, hoje), 0);
    EXPECT_EQ(DiasDesdeDespacho(hoje, QDate(2026, 6, 1)), 14);
    EXPECT_EQ(DiasDesdeDespacho(hoje, QDate(2026, 6, 20)), -5);
    // no dispatch registered: no day count, in the message neither
    EXPECT_EQ(DiasDesdeDespacho(hoje, QDate()), std::nullopt);
    // The empty optional goes straight into Mensagem, which leaves out the "n DIA(S)" part and
    // keeps the rest. Passing 0 instead would print "0 DIA(S)", which means dispatched today.
    const struct {
        const char *processo, *mensagem;
    } semDespacho[] = {
        {"PARADO", "PARADO !!! - PROVIDENCIAR URGENTE !!!"},
        {"EM ANDAMENTO", "EM ANDAMENTO !!! - VERIFICAR NO SETOR"},
        {"LIBERADO", "LIBERADO !!! - PARABENS, ENCAMINHAR DESPACHO !!!"},
        {"", ""},
    };
    for (const auto &c : semDespacho)
        EXPECT_EQ(Mensagem(QString::fromLatin1(c.processo), DiasDesdeDespacho(hoje, QDate())),
                  QString::fromLatin1(c.mensagem))
            << c.processo;
}

TEST(TaskBoardFilters, PersonAndPeriodByOption)
{
    const QDate a(2026, 1, 1), b(2026, 1, 31);
    struct Caso {
        Periodo periodo;
        const char *pessoa, *data, *titulo;
    };
    // Each option names a date column of its own, while the person column is shared by Despacho
    // and Finalizado. A change to USUARIO for one of them must leave the other's row here true.
    const Caso casos[] = {
        {Periodo::Abertura, "SOLICITANTE = :PESSOA", "DATA_ABERTURA BETWEEN", "TAREFAS PENDENTES ABERTURA"},
        {Periodo::Previsao, "DISPACHO_RESPONSAVEL = :PESSOA", "DATA_PREVISAO BETWEEN", "TAREFAS PENDENTES PREVISAO"},
        {Periodo::Despacho, "USUARIO = :PESSOA", "DESPACHO_DATA BETWEEN", "TAREFAS PENDENTES DESPACHO"},
        {Periodo::Finalizado, "USUARIO = :PESSOA", "DATA_FINALIZADO BETWEEN", "TAREFAS PENDENTES FINALIZADO"},
    };
    for (const Caso &c : casos) {
        const Consulta q = PessoaPeriodo(7, QStringLiteral("ANA"), c.periodo, a, b);
        EXPECT_TRUE(q.sql.contains(QLatin1String(c.pessoa))) << q.sql.toStdString();
        EXPECT_TRUE(q.sql.contains(QLatin1String(c.data))) << q.sql.toStdString();
        EXPECT_TRUE(q.sql.contains(QLatin1String("SITUACAO = 'N'")));
        // The values carry no names, so their order is part of the contract: company, person,
        // first day, last day.
        EXPECT_EQ(q.valores, (QVariantList{7, QStringLiteral("ANA"), a, b}));
        EXPECT_EQ(TituloPeriodo(c.periodo), QLatin1String(c.titulo));
    }
    // "Todos" lists by the opening date whatever the option
    const Consulta todos = PessoaPeriodo(7, QStringLiteral(" Todos "), Periodo::Previsao, a, b);
    EXPECT_TRUE(todos.sql.contains(QLatin1String("DATA_ABERTURA BETWEEN")));
    EXPECT_FALSE(todos.sql.contains(QLatin1String("PESSOA")));
    // Without a :PESSOA in the statement its value must be gone too, or the dates would move one
    // place along.
    EXPECT_EQ(todos.valores, (QVariantList{7, a, b}));
}

TEST(TaskBoardFilters, ListChoicesAreTrimmedAndTheSectorCutTo20)
{
    // Trimming comes before the cut: "04 - Assistência Téc" is exactly 20 characters, and a
    // leading blank left in would take one of those places and lose the "c".
    EXPECT_EQ(Setor(1, QStringLiteral(" 04 - Assistência Técnica ")).valores,
              (QVariantList{1, QStringLiteral("04 - Assistência Téc")}));
    EXPECT_EQ(Situacao(1, QStringLiteral("02 - Financeiro ")).valores, (QVariantList{1, QStringLiteral("02 - Financeiro")}));
    EXPECT_EQ(Despacho(1, QStringLiteral("Entrega ")).valores, (QVariantList{1, QStringLiteral("Entrega")}));
    // the customer's tasks in every state
    EXPECT_FALSE(DoCliente(1, 9).sql.contains(QLatin1String("SITUACAO =")));
    // Null dates do here because only the statement's text is looked at; nothing is run.
    EXPECT_TRUE(Aprovadas(1, QDate(), QDate()).sql.contains(QLatin1String("SITUACAO = 'S'")));
    for (const Consulta &q : {Abertas(1), DoCliente(1, 9), PorNome(1, QStringLiteral("A%"))})
        EXPECT_TRUE(q.sql.contains(QLatin1String("WHERE EMPRESA = :EMPRESA"))) << q.sql.toStdString();
}

} // namespace
