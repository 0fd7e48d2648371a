// The document of a text report as its writes: one line per run of cells
// that a write started ("p1 l16 c2 [N,17,#ff0000] 001"), so a golden holds
// the line, the column, the attributes and the text of everything printed.
// Today's date and the clock are masked so that a golden holds on any day.
// ERP_ATUALIZAR_GOLDENS=1 writes the goldens anew.
#pragma once

#include "core/korvat/korvat.h"
#include "core/report/report_page.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace golden_impressao
{

inline QString atributos(const ReportCell &c)
{
    QStringList a;
    if (c.estilo & Estilo::Negrito)
        a << QStringLiteral("N");
    if (c.estilo & Estilo::Expandido)
        a << QStringLiteral("E");
    if (c.estilo & Estilo::Cpi17)
        a << QStringLiteral("17");
    if (c.estilo & Estilo::Cpi10)
        a << QStringLiteral("10");
    if (c.cor)
        a << QStringLiteral("#%1").arg(c.cor & 0xffffff, 6, 16, QLatin1Char('0'));
    return a.join(QLatin1Char(','));
}

inline QString mascarar(QString t)
{
    const QDate hoje = QDate::currentDate();
    t.replace(hoje.toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("<HOJE>"));
    t.replace(ExtensoMes(hoje), QStringLiteral("<HOJE_MES>"));
    t.replace(ExtensoDia(hoje), QStringLiteral("<HOJE_DIA>"));
    t.replace(QRegularExpression(QStringLiteral("\\d\\d:\\d\\d:\\d\\d")), QStringLiteral("<HORA>"));
    t.replace(QRegularExpression(QStringLiteral("HS:\\d\\d:\\d\\d")), QStringLiteral("HS:<HM>"));
    t.replace(QStringLiteral("EMISSAO:") + hoje.toString(QStringLiteral("dd/MM")), QStringLiteral("EMISSAO:<DDMM>"));
    return t;
}

// the writes of one page
inline QStringList escritas(const ReportPage &pg, int numero)
{
    QStringList out;
    for (int n = 1; n <= pg.lineCount(); ++n) {
        const ReportLine &linha = pg.line(n);
        int i = 0;
        while (i < int(linha.size())) {
            if (linha[i].vazia()) {
                ++i;
                continue;
            }
            const int inicio = i;
            QString texto;
            do {
                texto.append(QChar(linha[i].ch));
                ++i;
            } while (i < int(linha.size()) && !linha[i].vazia() && !linha[i].inicio &&
                     linha[i].estilo == linha[inicio].estilo && linha[i].cor == linha[inicio].cor);
            out << QStringLiteral("p%1 l%2 c%3 [%4] %5")
                       .arg(numero)
                       .arg(n)
                       .arg(inicio + 1)
                       .arg(atributos(linha[inicio]), texto);
        }
    }
    return out;
}

inline QStringList escritas(const ReportDocument &doc)
{
    QStringList out;
    for (int p = 0; p < doc.pageCount(); ++p)
        out << escritas(doc.pages[size_t(p)], p + 1);
    return out;
}

// compares the document with goldens/<nome>.txt
inline void conferir(const ReportDocument &doc, const char *nome)
{
    const QString caminho = QStringLiteral(ERP_GOLDENS_IMPRESSAO "/") + QString::fromLatin1(nome) + QStringLiteral(".txt");
    const QString atual = mascarar(escritas(doc).join(QLatin1Char('\n'))) + QLatin1Char('\n');
    if (qEnvironmentVariableIsSet("ERP_ATUALIZAR_GOLDENS")) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(atual.toUtf8());
        return;
    }
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    const QStringList esperado = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    const QStringList obtido = atual.split(QLatin1Char('\n'));
    for (int i = 0; i < std::max(esperado.size(), obtido.size()); ++i) {
        const QString e = i < esperado.size() ? esperado[i] : QString();
        const QString o = i < obtido.size() ? obtido[i] : QString();
        ASSERT_EQ(o.toStdString(), e.toStdString()) << nome << " write " << i + 1;
    }
}

} // namespace golden_impressao
