#include "core/utils/account_codes.h"
#include "core/utils/conversion_error.h"
#include "core/utils/date_routines.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

TEST(SegundosParaHora, WritesHoursMinutesSeconds)
{
    EXPECT_EQ(SegundosParaHora(3725), "01:02:05");
    EXPECT_EQ(SegundosParaHora(0), "00:00:00");
    EXPECT_EQ(SegundosParaHora(86399), "23:59:59");
    EXPECT_THROW(SegundosParaHora(86400), ErroConversao);
    EXPECT_THROW(SegundosParaHora(-1), ErroConversao);
}

TEST(DiasNoMes, FollowsTheGregorianCalendar)
{
    struct Caso { int mes, ano, dias; };
    const Caso casos[] = {
        {2, 2024, 29}, {2, 2023, 28}, {2, 2000, 29}, {2, 1900, 28},
        {2, 2100, 28}, // century years are leap years only when divisible by 400
        {1, 2023, 31}, {4, 2023, 30}, {7, 2023, 31}, {8, 2023, 31}, {9, 2023, 30},
        {12, 2023, 31}, {13, 2023, 30}, {0, 2023, 30},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(DiasNoMes(c.mes, c.ano), c.dias) << c.mes << "/" << c.ano;
    // agrees with the calendar for every month of four centuries
    for (int ano = 1900; ano <= 2300; ++ano)
        for (int mes = 1; mes <= 12; ++mes)
            ASSERT_EQ(DiasNoMes(mes, ano), QDate(ano, mes, 1).daysInMonth()) << mes << "/" << ano;
}

TEST(NomeMes, NamesTheMonth)
{
    EXPECT_EQ(NomeMes(1), "Janeiro");
    EXPECT_EQ(NomeMes(3), QString::fromUtf16(u"Março"));
    EXPECT_EQ(NomeMes(12), "Dezembro");
    EXPECT_EQ(NomeMes(13), "");
}

TEST(MesesEntre, CountsCalendarMonthsBothEnds)
{
    EXPECT_EQ(MesesEntre(QDate(2020, 1, 15), QDate(2021, 1, 3)), 13);
    EXPECT_EQ(MesesEntre(QDate(2020, 1, 31), QDate(2020, 2, 1)), 2);
    EXPECT_EQ(MesesEntre(QDate(2020, 3, 1), QDate(2020, 3, 31)), 1);
    EXPECT_EQ(MesesEntre(QDate(2020, 5, 1), QDate(2020, 3, 31)), -1);
}

TEST(TempoProcessamento, TellsTheTimeARunTook)
{
    EXPECT_EQ(TempoProcessamento(QTime(10, 0, 0), QTime(10, 0, 5)), "processado em 00:00:05 segundo(s)");
    EXPECT_EQ(TempoProcessamento(QTime(9, 0, 0), QTime(10, 30, 15)), "processado em 01:30:15 segundo(s)");
    EXPECT_EQ(TempoProcessamento(QTime(8, 0, 0), QTime(8, 0, 0)), "processado em 00:00:00 segundo(s)");
    // past midnight the run goes on counting: 10 s before and 5 s after
    EXPECT_EQ(TempoProcessamento(QTime(23, 59, 50), QTime(0, 0, 5)), "processado em 00:00:15 segundo(s)");
}

TEST(FusoHorario, WritesTheOffsetWithItsSign)
{
    const std::pair<int, const char *> casos[] = {
        {-180, "-03:00"}, {-120, "-02:00"}, {0, "+00:00"}, {330, "+05:30"},
        {-210, "-03:30"}, {-30, "-00:30"}, {840, "+14:00"},
    };
    for (const auto &[minutos, esperado] : casos)
        EXPECT_EQ(FormatarFusoHorario(minutos), esperado) << minutos;

    const QDateTime brasilia(QDate(2024, 6, 1), QTime(12, 0), QTimeZone(-3 * 3600));
    EXPECT_EQ(FusoHorario(brasilia), "-03:00");
    EXPECT_EQ(FusoHorario(QDateTime(QDate(2024, 6, 1), QTime(12, 0), QTimeZone::utc())), "+00:00");
    EXPECT_EQ(FusoHorario().size(), 6);
}

TEST(ChartOfAccounts, LevelAndParent)
{
    EXPECT_EQ(NivelConta("1.1.01.001"), 4);
    EXPECT_EQ(NivelConta("1"), 1);
    EXPECT_EQ(NivelConta(""), 1);
    EXPECT_EQ(ContaSuperior("1.1.01.001"), "1.1.01");
    EXPECT_EQ(ContaSuperior("1.1"), "1");
    EXPECT_EQ(ContaSuperior("1"), "");
    EXPECT_EQ(ContaSuperior("1.1."), "1.1"); // only the last dot goes
}

} // namespace
