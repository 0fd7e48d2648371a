#include "epson_writer.h"

#include "page_layout.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

EpsonCodes EpsonCodes::modeloPersonalizado()
{
    EpsonCodes c;
    c.inicializar = fromDecimal(QStringLiteral("27 64"));
    c.resetar = fromDecimal(QStringLiteral("27 80 18 20 27 53 27 70 27 45 48"));
    c.lpp6 = fromDecimal(QStringLiteral("27 50"));
    c.lpp8 = fromDecimal(QStringLiteral("27 48"));
    c.tamanhoPagina = fromDecimal(QStringLiteral("27 67"));
    c.saltoPagina = fromDecimal(QStringLiteral("12"));
    c.negrito = fromDecimal(QStringLiteral("27 69"));
    c.italico = fromDecimal(QStringLiteral("27 52"));
    c.sublinhado = fromDecimal(QStringLiteral("27 45 49"));
    c.expandido = fromDecimal(QStringLiteral("27 14"));
    c.cpi10 = fromDecimal(QStringLiteral("18 27 80"));
    c.cpi12 = fromDecimal(QStringLiteral("18 27 77"));
    c.cpi17 = fromDecimal(QStringLiteral("27 80 27 15"));
    c.cpi20 = fromDecimal(QStringLiteral("27 77 27 15"));
    return c;
}

QByteArray EpsonCodes::fromDecimal(const QString &bytes)
{
    QByteArray out;
    for (const QString &b : bytes.split(u' ', Qt::SkipEmptyParts))
        out.append(char(b.toInt() & 0xff));
    return out;
}

const QByteArray &EpsonCodes::pitch(int cpi) const
{
    switch (cpi) {
    case 10: return cpi10;
    case 17: return cpi17;
    case 20: return cpi20;
    default: return cpi12;
    }
}

namespace {

// Portuguese letters and signs in code page 850
char cp850(char16_t ch)
{
    switch (ch) {
    case u'á': return char(0xA0);
    case u'à': return char(0x85);
    case u'â': return char(0x83);
    case u'ã': return char(0xC6);
    case u'ä': return char(0x84);
    case u'é': return char(0x82);
    case u'ê': return char(0x88);
    case u'è': return char(0x8A);
    case u'í': return char(0xA1);
    case u'ó': return char(0xA2);
    case u'ô': return char(0x93);
    case u'õ': return char(0xE4);
    case u'ö': return char(0x94);
    case u'ú': return char(0xA3);
    case u'ü': return char(0x81);
    case u'ç': return char(0x87);
    case u'ñ': return char(0xA4);
    case u'Á': return char(0xB5);
    case u'À': return char(0xB7);
    case u'Â': return char(0xB6);
    case u'Ã': return char(0xC7);
    case u'Ä': return char(0x8E);
    case u'É': return char(0x90);
    case u'Ê': return char(0xD2);
    case u'Í': return char(0xD6);
    case u'Ó': return char(0xE0);
    case u'Ô': return char(0xE2);
    case u'Õ': return char(0xE5);
    case u'Ö': return char(0x99);
    case u'Ú': return char(0xE9);
    case u'Ü': return char(0x9A);
    case u'Ç': return char(0x80);
    case u'Ñ': return char(0xA5);
    case u'º': return char(0xA7);
    case u'ª': return char(0xA6);
    case u'°': return char(0xF8);
    default: return 0;
    }
}

char plain(char16_t ch)
{
    switch (ch) {
    case u'º':
    case u'°': return 'o';
    case u'ª': return 'a';
    case u'´':
    case u'`': return '\'';
    case u'–':
    case u'—': return '-';
    case u'“':
    case u'”': return '"';
    case u'‘':
    case u'’': return '\'';
    case 0xA0: return ' ';
    default: break;
    }
    const QString d = QChar(ch).decomposition();
    if (!d.isEmpty() && d[0].unicode() < 0x80)
        return char(d[0].unicode());
    return 0;
}

} // namespace

QByteArray EpsonTexto(QStringView texto, TipoAcentuacao acentuacao)
{
    QByteArray out;
    out.reserve(texto.size());
    for (QChar q : texto) {
        const char16_t ch = q.unicode();
        if (ch >= 0x20 && ch < 0x7f) {
            out.append(char(ch));
            continue;
        }
        if (ch < 0x20 || ch == 0x7f) {
            out.append(' ');
            continue;
        }
        char c = 0;
        if (acentuacao == TipoAcentuacao::Normal)
            c = cp850(ch);
        if (!c)
            c = plain(ch);
        out.append(c ? c : '?');
    }
    return out;
}

namespace {

struct PrinterState {
    int pitch;
    int estilos = 0;
};

void writeLine(QByteArray &out, const ReportLine &line, const ReportSettings &s, const EpsonCodes &codes)
{
    const int padrao = s.pitchPadrao();
    const LineLayout layout = layoutLine(line, padrao);
    PrinterState st{padrao, 0};
    int x = 0; // print head, in layout units
    for (const LineSegment &seg : layout.segmentos) {
        if (st.pitch != seg.pitch || st.estilos != 0) {
            out += codes.resetar;
            out += codes.pitch(seg.pitch);
            st = {seg.pitch, 0};
        }
        const int blank = larguraCaractere(seg.pitch, false);
        const int gap = seg.x - x;
        if (gap > 0) {
            const int n = int(std::lround(double(gap) / blank));
            out.append(QByteArray(n, ' '));
            x += n * blank;
        }
        if (seg.estilos & Estilo::Negrito)
            out += codes.negrito;
        if (seg.estilos & Estilo::Italico)
            out += codes.italico;
        if (seg.estilos & Estilo::Sublinhado)
            out += codes.sublinhado;
        if (seg.estilos & Estilo::Expandido)
            out += codes.expandido;
        st.estilos = seg.estilos;
        out += EpsonTexto(seg.texto, s.Acentuacao);
        x += seg.largura();
    }
    if (st.pitch != padrao || st.estilos != 0) {
        out += codes.resetar;
        out += codes.pitch(padrao);
    }
    out += "\r\n";
}

} // namespace

QByteArray EpsonStream(const ReportDocument &doc, const EpsonCodes &codes)
{
    return EpsonStream(doc, 1, doc.pageCount(), codes);
}

QByteArray EpsonStream(const ReportDocument &doc, int first, int last, const EpsonCodes &codes)
{
    return *EpsonStream(doc, first, last, AntesDaPagina(), codes);
}

std::optional<QByteArray> EpsonStream(const ReportDocument &doc, int first, int last, const AntesDaPagina &antes,
                                      const EpsonCodes &codes)
{
    const ReportSettings &s = doc.settings;
    QByteArray out;
    out += codes.inicializar;
    out += s.TamanhoQteLPP == TipoLPP::Oito ? codes.lpp8 : codes.lpp6;
    out += codes.tamanhoPagina;
    out += char(std::clamp(s.TamanhoQteLinhas, 1, 127));
    out += codes.pitch(s.pitchPadrao());
    first = std::max(first, 1);
    last = std::min(last, doc.pageCount());
    for (int p = first; p <= last; ++p) {
        if (antes && !antes(p))
            return std::nullopt;
        const ReportPage &page = doc.pages[p - 1];
        for (int l = 1; l <= page.lineCount(); ++l)
            writeLine(out, page.line(l), s, codes);
        out += codes.saltoPagina;
    }
    return out;
}
