// The weekday names, the calendar caption and the public-IP answer.
#include "core/tools/date_names.h"
#include "core/tools/public_ip.h"

#include <gtest/gtest.h>

TEST(FerramentasDatas, WeekdayNamesAndCaption)
{
    const char *const esperados[] = {"DOMINGO", "SEGUNDA", "TERÇA", "QUARTA", "QUINTA", "SEXTA", "SÁBADO"};
    const QDate domingo(2024, 3, 3);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(NomeDiaSemana(domingo.addDays(i)), QString::fromUtf8(esperados[i]));
    EXPECT_TRUE(NomeDiaSemana(QDate()).isEmpty());
    EXPECT_EQ(TituloCalendario(QDate(2024, 3, 1)), QStringLiteral("Sexta-feira, 1 de março de 2024"));
}

TEST(FerramentasIP, AnswerParsing)
{
    struct Caso {
        const char *resposta;
        const char *ip;
    };
    const Caso casos[] = {
        {"189.44.10.200", "189.44.10.200"},
        {"189.44.10.200\n", "189.44.10.200"},
        {"<html><body>Seu IP? 200.150.10.5</body></html>", "200.150.10.5"},
        {"IP? 10.0.0.1 porta 8080", "10.0.0.1"},      // 20 characters from "IP?"
        {"Current IP Address: 1.2.3.4", ""},          // no "IP?": the first 20 characters
        {"", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.resposta);
        EXPECT_EQ(ExtrairIP(QString::fromUtf8(c.resposta)), QString::fromLatin1(c.ip));
    }
}
