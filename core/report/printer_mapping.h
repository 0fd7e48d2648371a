// How a printer chosen by name is driven, from words in its name. Qt Core only.
#pragma once
#pragma GCC visibility push(default)

#include <QString>

enum class ModoImpressora {
    Grafico,    // GRAFICO, HP, DESKJET, LASERJET, INKJET, STYLUS, EPL, USB
    EpsonTexto, // EPSON, GENERIC, TEXT, LX-300, LX-810, FX-2170, FX-1170, LQ-1170, LQ-2170, OKIDATA
    Rima,       // RIMA, EMILIA
    HpPcl,      // PCL
    Bobina40,   // DARUMA, SIGTRON, SWEDA, BEMATECH: 40-column roll printers
};

// The words are tried in the order above, so "EPSON STYLUS" prints
// graphically. A name holding none of them prints graphically: that works on
// any installed printer, where text codes sent to an unknown printer would
// come out as garbage.
ModoImpressora ModoPorNome(const QString &nomeImpressora);

// whether the mode prints the page as Epson text (the Rima, PCL and roll
// printers have no code table of their own here and print graphically)
inline bool imprimeComoTexto(ModoImpressora m) { return m == ModoImpressora::EpsonTexto; }
#pragma GCC visibility pop
