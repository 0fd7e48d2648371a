// Reading a finished report back in the tests: the text of the write that
// starts at a line and column, and a source that answers the queries of a
// run in the order they are opened.
#pragma once

#include "core/report/standard_report.h"

#include <QString>

#include <algorithm>
#include <deque>

// the characters of the write that starts at (linha, coluna), up to the
// next write or the end of the line; empty when none starts there
inline QString EscritaEm(const ReportPage &p, int linha, int coluna)
{
    const ReportCell *primeira = p.cell(linha, coluna);
    if (!primeira || !primeira->inicio)
        return QString();
    QString s;
    const ReportLine &l = p.line(linha);
    for (int c = coluna; c <= int(l.size()); ++c) {
        const ReportCell &x = l[c - 1];
        if (x.vazia() || (c > coluna && x.inicio))
            break;
        s += QChar(x.ch);
    }
    return s;
}

inline QString EscritaAparada(const ReportPage &p, int linha, int coluna)
{
    return EscritaEm(p, linha, coluna).trimmed();
}

// The field of `largura` characters printed from page column `coluna`: the
// write that starts there, or the part of the condensed write it falls in
// (a condensed line is one write whose characters stand 12/17 of a column
// apart), trimmed.
inline QString Campo(const ReportPage &p, int linha, int coluna, int largura)
{
    const ReportLine &l = p.line(linha);
    const ReportCell *x = p.cell(linha, coluna);
    if (x && x->inicio && !(x->estilo & Estilo::Cpi17))
        return EscritaAparada(p, linha, coluna);
    for (int s = std::min(coluna, int(l.size())); s >= 1; --s) {
        const ReportCell &c = l[s - 1];
        if (c.vazia() || !c.inicio || !(c.estilo & Estilo::Cpi17))
            continue;
        const int desde = s - 1 + (coluna - 1) * 17 / 12 - (s - 1) * 17 / 12;
        QString t;
        for (int k = desde; k < desde + largura && k < int(l.size()); ++k)
            t += l[k].vazia() ? QChar(u' ') : QChar(l[k].ch);
        return t.trimmed();
    }
    return QString();
}

// answers the tables given, one per query, in the order the run opens them
class FonteEmOrdem : public FonteRelatorio
{
public:
    std::deque<ReportTable> tabelas;
    int abertas = 0;
    ReportTable abrir(const ConsultaRelatorio &) override
    {
        ++abertas;
        if (tabelas.empty())
            return {};
        ReportTable t = tabelas.front();
        tabelas.pop_front();
        return t;
    }
};
