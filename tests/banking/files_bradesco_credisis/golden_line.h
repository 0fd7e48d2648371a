// Expected lines built by hand from the layouts' positions: a line of blanks
// with each text put at its first position (from 1).
#pragma once

#include <QString>

#include <gtest/gtest.h>

class LinhaEsperada
{
public:
    explicit LinhaEsperada(int comprimento = 400) : s_(comprimento, QLatin1Char(' ')) {}
    LinhaEsperada &em(int posicao, const QString &texto)
    {
        EXPECT_LE(posicao - 1 + texto.size(), s_.size()) << "posição " << posicao;
        s_.replace(posicao - 1, texto.size(), texto);
        return *this;
    }
    LinhaEsperada &em(int posicao, const char *texto) { return em(posicao, QString::fromUtf8(texto)); }
    const QString &texto() const { return s_; }

private:
    QString s_;
};

// an amount as a return file holds it: its hundredths in 13 digits
inline QString Centavos(const char *valor)
{
    return QString::number(qRound64(QString::fromLatin1(valor).toDouble() * 100)).rightJustified(13, QLatin1Char('0'));
}

// the first position where two lines differ, for a readable failure
inline ::testing::AssertionResult MesmaLinha(const QString &obtida, const QString &esperada)
{
    if (obtida == esperada)
        return ::testing::AssertionSuccess();
    int i = 0;
    while (i < obtida.size() && i < esperada.size() && obtida[i] == esperada[i])
        ++i;
    return ::testing::AssertionFailure() << "difere na posição " << i + 1 << "\n obtida:   ["
                                         << obtida.mid(i, 30).toStdString() << "]\n esperada: ["
                                         << esperada.mid(i, 30).toStdString() << "]\n comprimentos " << obtida.size()
                                         << " e " << esperada.size();
}
