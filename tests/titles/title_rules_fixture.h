// What the rules tests of the settlements of both sides check alike: the
// journal-and-cash postings of a settlement, row by row.
#pragma once

#include "cash/cash_posting.h"

#include <gtest/gtest.h>

#include <vector>

// a posting as expected: its debit and credit accounts, its chart account,
// its cash kind and its cash debit and credit
struct LancamentoEsperado {
    int devedora, credora, plano;
    const char *tipo, *debito, *credito;
};

// the postings, as many as expected, each as expected and dated `data`
inline void ConferirLancamentos(const std::vector<MovimentoCaixa> &m, const std::vector<LancamentoEsperado> &esperados,
                                const QDate &data)
{
    ASSERT_EQ(m.size(), esperados.size());
    auto valor = [](const char *t) { return Decimal::fromString(QString::fromLatin1(t)); };
    for (size_t i = 0; i < m.size(); ++i) {
        SCOPED_TRACE(i);
        const LancamentoEsperado &e = esperados[i];
        EXPECT_EQ(m[i].contaDevedora, e.devedora);
        EXPECT_EQ(m[i].contaCredora, e.credora);
        EXPECT_EQ(m[i].planoContas, e.plano);
        EXPECT_EQ(m[i].tipo, QString::fromLatin1(e.tipo));
        EXPECT_EQ(m[i].debito, valor(e.debito));
        EXPECT_EQ(m[i].credito, valor(e.credito));
        EXPECT_EQ(m[i].data, data);
    }
}
