// The CNAB 400 files of four banks of the slip kit with layouts of their
// own: Banestes (021), Banco Real (275), Mercantil do Brasil (389) and Bank
// Boston (479). Banestes and Mercantil write their file whatever the
// collection's layout says; Banco Real and Bank Boston refuse any layout but
// CNAB 400.
#pragma once
#pragma GCC visibility push(default)

#include "banking/slipkit/slip_title.h"

#include <QString>
#include <QStringList>

namespace arquivos_proprios {

bool GerarRemessa(int banco, TgbCobranca &cobranca, QStringList &linhas);
bool LerRetorno(int banco, TgbCobranca &cobranca, const QStringList &linhas);

} // namespace arquivos_proprios

template <int Banco>
struct ArquivosProprios400 {
    static bool GerarRemessa(TgbCobranca &c, QStringList &l) { return arquivos_proprios::GerarRemessa(Banco, c, l); }
    static bool LerRetorno(TgbCobranca &c, const QStringList &l) { return arquivos_proprios::LerRetorno(Banco, c, l); }
};
#pragma GCC visibility pop
