#include "printer_mapping.h"

#include <initializer_list>

namespace {

bool holdsAny(const QString &name, std::initializer_list<const char *> words)
{
    for (const char *w : words)
        if (name.contains(QLatin1String(w)))
            return true;
    return false;
}

} // namespace

ModoImpressora ModoPorNome(const QString &nomeImpressora)
{
    // upper case without accents: "Gráfico" holds GRAFICO
    QString n;
    for (QChar c : nomeImpressora.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            n += c.toUpper();
    if (holdsAny(n, {"GRAFICO", "HP", "DESKJET", "LASERJET", "INKJET", "STYLUS", "EPL", "USB"}))
        return ModoImpressora::Grafico;
    if (holdsAny(n, {"EPSON", "GENERIC", "TEXT", "LX-300", "LX-810", "FX-2170", "FX-1170", "LQ-1170", "LQ-2170",
                     "OKIDATA"}))
        return ModoImpressora::EpsonTexto;
    if (holdsAny(n, {"RIMA", "EMILIA"}))
        return ModoImpressora::Rima;
    if (holdsAny(n, {"PCL"}))
        return ModoImpressora::HpPcl;
    if (holdsAny(n, {"DARUMA", "SIGTRON", "SWEDA", "BEMATECH"}))
        return ModoImpressora::Bobina40;
    return ModoImpressora::Grafico;
}
