// A reader of SPED files of the tests' own, written apart from the writer:
// it checks the bytes (ISO 8859-1, every line ended by CR LF), splits the
// lines and checks the counting registers against the lines themselves.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

struct ArquivoSpedLido {
    QByteArray bytes;
    QList<QStringList> linhas; // the fields of each line, register code first
    QStringList textos;        // each line as text, without CR LF

    int contar(const QString &codigo) const
    {
        int n = 0;
        for (const QStringList &l : linhas)
            n += l.value(0) == codigo ? 1 : 0;
        return n;
    }
    QStringList primeira(const QString &codigo) const
    {
        for (const QStringList &l : linhas)
            if (l.value(0) == codigo)
                return l;
        return {};
    }
};

inline ArquivoSpedLido LerArquivoSped(const QString &caminho)
{
    ArquivoSpedLido a;
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    a.bytes = f.readAll();
    EXPECT_TRUE(a.bytes.endsWith("\r\n"));
    for (QByteArray linha : a.bytes.split('\n')) {
        if (linha.isEmpty())
            continue;
        EXPECT_TRUE(linha.endsWith('\r')) << linha.toStdString();
        linha.chop(1);
        const QString texto = QString::fromLatin1(linha);
        EXPECT_TRUE(texto.startsWith('|') && texto.endsWith('|')) << linha.toStdString();
        a.textos << texto;
        a.linhas << texto.mid(1, texto.size() - 2).split('|');
    }
    return a;
}

// Every 9900 line names the count of its register's lines and every register
// of the file has one; each X990 counts its block's lines (block = first
// character of the code), 9990 the lines of block 9, 9999 the whole file.
inline void ConferirContagens(const ArquivoSpedLido &a)
{
    QMap<QString, int> porRegistro;
    QMap<QChar, int> porBloco;
    for (const QStringList &l : a.linhas) {
        ++porRegistro[l[0]];
        ++porBloco[l[0][0]];
    }
    QMap<QString, int> declarados;
    for (const QStringList &l : a.linhas)
        if (l[0] == "9900") {
            ASSERT_EQ(l.size(), 3);
            EXPECT_FALSE(declarados.contains(l[1])) << "9900 repetido de " << l[1].toStdString();
            declarados[l[1]] = l[2].toInt();
        }
    EXPECT_EQ(declarados, porRegistro);
    for (const QStringList &l : a.linhas) {
        const QString &c = l[0];
        if (c.endsWith("990") && c != "9990") {
            EXPECT_EQ(l[1].toInt(), porBloco[c[0]]) << c.toStdString();
        }
    }
    EXPECT_EQ(a.primeira("9990").value(1).toInt(), porBloco['9']);
    EXPECT_EQ(a.linhas.last().value(0), "9999");
    EXPECT_EQ(a.linhas.last().value(1).toInt(), a.linhas.size());
}
