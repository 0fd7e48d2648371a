// Where the characters of a line stand across the paper. Columns are cells
// of the default pitch: a write starts at (column - 1) / default pitch inches
// and each of its characters advances by the width of its own pitch (double
// for expanded), so a condensed text of 136 characters at column 1 spans the
// 96 columns of a 12-cpi line. The printer output and the graphic rendering
// both place text from this layout. Qt Core only.
#pragma once
#pragma GCC visibility push(default)

#include "report_page.h"

#include <vector>

// horizontal positions in 1/1020 inch: every pitch (10, 12, 17, 20 cpi and
// their double widths) is a whole number of units
inline constexpr int UnidadesPorPolegada = 1020;

inline int larguraCaractere(int pitch, bool expandido)
{
    return UnidadesPorPolegada / pitch * (expandido ? 2 : 1);
}

// A run of characters with one style and colour that follow each other
// without a gap.
struct LineSegment {
    int x = 0;           // start, in units from the left edge of the grid
    int coluna = 1;      // grid column of its first cell
    QString texto;
    int estilos = 0;     // bold, italic, underline, expanded (pitch flags removed)
    int pitch = 12;      // characters per inch
    QRgb cor = 0;
    int largura() const { return int(texto.size()) * larguraCaractere(pitch, estilos & Estilo::Expandido); }
};

struct LineLayout {
    std::vector<int> x;       // per cell: start in units (-1 for an empty cell)
    std::vector<int> largura; // per cell: width in units (0 for an empty cell)
    std::vector<LineSegment> segmentos;
};

LineLayout layoutLine(const ReportLine &line, int pitchPadrao);
#pragma GCC visibility pop
