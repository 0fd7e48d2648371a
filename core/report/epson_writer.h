// The report as a byte stream for a dot-matrix printer in Epson ESC/P, with
// the codes of the custom printer model ("Modelo Personalizado - (Epson)").
// Qt Core only.
//
// The stream: initialise, line spacing, page length (ESC C with the page's
// line count), the default pitch; then for each page its lines from line 1
// to the last one written, each ended by CR LF, and a form feed. Within a
// line each run of text is reached with blanks of its own pitch (a run at
// column c of a 17-cpi text starts (c - 1) x 17 / 12 blanks into a 12-cpi
// line); a run with styles is preceded by its pitch and style codes and
// followed, before anything plain, by the reset code and the default pitch
// again, so every line starts plain at the default pitch.
#pragma once
#pragma GCC visibility push(default)

#include "report_page.h"

#include <QByteArray>
#include <QString>

#include <optional>

struct EpsonCodes {
    QByteArray inicializar;  // initialise
    QByteArray resetar;      // back to plain text (10 cpi, no style)
    QByteArray lpp6;         // line spacing 1/6 inch
    QByteArray lpp8;         // line spacing 1/8 inch
    QByteArray tamanhoPagina; // page length: followed by one byte, the lines per page
    QByteArray saltoPagina;  // form feed
    QByteArray negrito, italico, sublinhado, expandido;
    QByteArray cpi10, cpi12, cpi17, cpi20;

    // the table of the custom model
    static EpsonCodes modeloPersonalizado();
    // "27 64" -> ESC @
    static QByteArray fromDecimal(const QString &bytes);

    const QByteArray &pitch(int cpi) const;
};

// the text in the bytes the printer receives: with Transliterate, accented
// letters become their plain letters; with Normal, code page 850. Any other
// character becomes "?".
QByteArray EpsonTexto(QStringView texto, TipoAcentuacao acentuacao);

QByteArray EpsonStream(const ReportDocument &doc, const EpsonCodes &codes = EpsonCodes::modeloPersonalizado());
// pages first..last, 1-based and inclusive
QByteArray EpsonStream(const ReportDocument &doc, int first, int last,
                       const EpsonCodes &codes = EpsonCodes::modeloPersonalizado());
// the same with antes called before each page: nothing when it stops the run
std::optional<QByteArray> EpsonStream(const ReportDocument &doc, int first, int last, const AntesDaPagina &antes,
                                      const EpsonCodes &codes = EpsonCodes::modeloPersonalizado());
#pragma GCC visibility pop
