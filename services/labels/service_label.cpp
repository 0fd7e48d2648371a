/*
 * Builds the printer commands as a list of text lines and leaves writing and sending them to the
 * caller. The set-up commands come first, then the same six fields for each of the three labels
 * across, and the print command last.
 */
#include "service_label.h"

#include "products/labels/barcode_labels.h"

#include <algorithm>

QStringList LinhasEtiquetaOS(const EtiquetaOS &e)
{
    QStringList l{QStringLiteral("N"), QStringLiteral("D5"), QStringLiteral("S1"), QStringLiteral("JF"), QStringLiteral("O")};
    const QString numero = QString::number(e.numero).rightJustified(7, QLatin1Char('0'));
    // Left edges of the three labels, 290 apart; the second column of each starts 130 further
    // right, as at 10 and 140.
    for (const int x : {10, 300, 590}) {
        const QString c = QString::number(x), c130 = QString::number(x + 130);
        l << QLatin1Char('A') + c + QStringLiteral(",10,0,1,1,1,R,") + TextoPPLB(QStringLiteral("CLIENTE"))
          << QLatin1Char('A') + c130 + QStringLiteral(",10,0,1,1,1,N,") + TextoPPLB(e.data)
          << QLatin1Char('A') + c + QStringLiteral(",30,0,1,1,1,N,") + TextoPPLB(e.cliente.left(25))
          << QLatin1Char('A') + c + QStringLiteral(",50,0,1,1,1,N,") + TextoPPLB(e.cidade + QStringLiteral(" - ") + e.uf)
          << QLatin1Char('B') + c + QStringLiteral(",70,0,1,2,2,51,B,") + TextoPPLB(numero)
          << QLatin1Char('A') + c130 + QStringLiteral(",140,0,1,1,1,N,") + TextoPPLB(e.hora);
    }
    // A quantity of 0 or less still prints one row.
    l << QLatin1Char('P') + QString::number(std::max(1, e.quantidade));
    return l;
}
