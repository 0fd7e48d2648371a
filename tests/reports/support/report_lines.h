// The pages of a report run read back as text, for the report tests: a
// page is the list of its lines (a blank for every empty cell, trailing
// blanks removed), so a test checks what the user would read.
#pragma once

#include "core/report/report_page.h"
#include "core/report/text_report.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace linhas_relatorio {

// every page, lines 1.. of each
inline std::vector<QStringList> Paginas(const ReportDocument &doc)
{
    std::vector<QStringList> r;
    for (const ReportPage &p : doc.pages)
        r.push_back(p.lines());
    return r;
}
inline std::vector<QStringList> Paginas(const TextReport &r) { return Paginas(r.Documento()); }

// all lines of the run, page after page (a page's unwritten lines included)
inline QStringList Linhas(const ReportDocument &doc)
{
    QStringList r;
    for (const ReportPage &p : doc.pages)
        r << p.lines();
    return r;
}
inline QStringList Linhas(const TextReport &r) { return Linhas(r.Documento()); }

// line n (from 1) of page p (from 1); "" when there is no such line
inline QString Linha(const TextReport &r, int pagina, int linha)
{
    const ReportDocument &doc = r.Documento();
    if (pagina < 1 || pagina > doc.pageCount())
        return {};
    return doc.pages[pagina - 1].text(linha);
}

// the lines that hold `trecho`
inline QStringList LinhasCom(const QStringList &linhas, const QString &trecho)
{
    QStringList r;
    for (const QString &l : linhas)
        if (l.contains(trecho))
            r << l;
    return r;
}

// the index of the first line from `desde` that holds `trecho`; -1 when none
inline int IndiceCom(const QStringList &linhas, const QString &trecho, int desde = 0)
{
    for (int i = std::max(0, desde); i < linhas.size(); ++i)
        if (linhas[i].contains(trecho))
            return i;
    return -1;
}

// columns c..c+n-1 (from 1) of a line, blanks kept
inline QString Colunas(const QString &linha, int coluna, int n)
{
    return linha.mid(coluna - 1, n).leftJustified(n, u' ');
}

// the highest line written on any page
inline int UltimaLinhaEscrita(const TextReport &r)
{
    int maior = 0;
    for (const ReportPage &p : r.Documento().pages)
        maior = std::max(maior, p.lineCount());
    return maior;
}

} // namespace linhas_relatorio
