#include "page_layout.h"

LineLayout layoutLine(const ReportLine &line, int pitchPadrao)
{
    LineLayout out;
    const int n = int(line.size());
    out.x.assign(n, -1);
    out.largura.assign(n, 0);
    const int coluna = UnidadesPorPolegada / pitchPadrao;

    LineSegment cur;
    bool open = false;
    for (int i = 0; i < n; ++i) {
        const ReportCell &c = line[i];
        if (c.vazia()) {
            if (open)
                out.segmentos.push_back(cur);
            open = false;
            continue;
        }
        const int pitch = pitchDoEstilo(c.estilo, pitchPadrao);
        const int estilos = c.estilo & ~Estilo::Pitches;
        const int w = larguraCaractere(pitch, estilos & Estilo::Expandido);
        int x;
        if (c.inicio || i == 0 || line[i - 1].vazia())
            x = i * coluna;
        else
            x = out.x[i - 1] + out.largura[i - 1];
        out.x[i] = x;
        out.largura[i] = w;

        const bool continues = open && cur.estilos == estilos && cur.pitch == pitch && cur.cor == c.cor
                               && cur.x + cur.largura() == x;
        if (!continues) {
            if (open)
                out.segmentos.push_back(cur);
            cur = LineSegment{x, i + 1, QString(), estilos, pitch, c.cor};
            open = true;
        }
        cur.texto.append(QChar(c.ch));
    }
    if (open)
        out.segmentos.push_back(cur);
    return out;
}
