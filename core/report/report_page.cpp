#include "report_page.h"

#include <algorithm>

int ReportSettings::pitchPadrao() const
{
    switch (FonteTamanhoPadrao) {
    case TipoFonteTamanho::S10cpp: return 10;
    case TipoFonteTamanho::S12cpp: return 12;
    case TipoFonteTamanho::S17cpp: return 17;
    case TipoFonteTamanho::S20cpp: return 20;
    }
    return 12;
}

int pitchDoEstilo(int estilos, int pitchPadrao)
{
    if (estilos & Estilo::Cpi10)
        return 10;
    if (estilos & Estilo::Cpi12)
        return 12;
    if (estilos & Estilo::Cpi17)
        return 17;
    if (estilos & Estilo::Cpi20)
        return 20;
    return pitchPadrao;
}

const ReportLine &ReportPage::line(int n) const
{
    static const ReportLine vazia;
    if (n < 1 || n > int(lines_.size()))
        return vazia;
    return lines_[n - 1];
}

const ReportCell *ReportPage::cell(int linha, int coluna) const
{
    const ReportLine &l = line(linha);
    if (coluna < 1 || coluna > int(l.size()) || l[coluna - 1].vazia())
        return nullptr;
    return &l[coluna - 1];
}

QString ReportPage::text(int n) const
{
    const ReportLine &l = line(n);
    QString s;
    s.reserve(int(l.size()));
    for (const ReportCell &c : l)
        s.append(c.vazia() ? QChar(u' ') : QChar(c.ch));
    while (s.endsWith(u' '))
        s.chop(1);
    return s;
}

QStringList ReportPage::lines(int upTo) const
{
    const int n = upTo < 0 ? lineCount() : upTo;
    QStringList out;
    out.reserve(n);
    for (int i = 1; i <= n; ++i)
        out << text(i);
    return out;
}

void ReportPage::write(int linha, int coluna, QStringView texto, int estilos, QRgb cor)
{
    if (texto.isEmpty() || linha < 1 || coluna < 1)
        return;
    if (int(lines_.size()) < linha)
        lines_.resize(linha);
    ReportLine &l = lines_[linha - 1];
    const int fim = coluna - 1 + int(texto.size());
    if (int(l.size()) < fim)
        l.resize(fim);
    for (int i = 0; i < texto.size(); ++i) {
        char16_t ch = texto[i].unicode();
        if (ch < 0x20 || ch == 0x7f)
            ch = u' '; // control characters would drive a text printer
        ReportCell &c = l[coluna - 1 + i];
        c.ch = ch;
        c.estilo = quint8(estilos & 0xff);
        c.inicio = (i == 0);
        c.cor = cor;
    }
}

void ReportPage::clearStart(int linha, int coluna)
{
    if (linha >= 1 && linha <= int(lines_.size()) && coluna >= 1 && coluna <= int(lines_[linha - 1].size()))
        lines_[linha - 1][coluna - 1].inicio = false;
}

int ReportDocument::gridLines() const
{
    int n = settings.TamanhoQteLinhas;
    for (const ReportPage &p : pages)
        n = std::max(n, p.lineCount());
    return n;
}
