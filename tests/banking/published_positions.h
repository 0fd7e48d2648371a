// A remittance read back by the positions its bank publishes, without the
// program's record tables: each row names a field, the line it is on (from
// 0), its first and last position (from 1) and the text expected there.
#pragma once
#include <QString>
#include <QStringList>

#include <span>
#include <string>

#include <gtest/gtest.h>

struct CampoPublicado {
    const char *campo;
    int linha, de, ate;
    const char *esperado;
};

inline void ConferirPosicoesPublicadas(const QStringList &linhas, std::span<const CampoPublicado> campos)
{
    for (const CampoPublicado &c : campos) {
        ASSERT_LT(c.linha, linhas.size()) << c.campo;
        EXPECT_EQ(linhas[c.linha].mid(c.de - 1, c.ate - c.de + 1).toStdString(), std::string(c.esperado))
            << c.campo << " (linha " << c.linha + 1 << ", " << c.de << "-" << c.ate << ")";
    }
}
