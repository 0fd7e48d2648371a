// Caixa Econômica Federal's (104) files of the slip kit: remittances and
// returns in CNAB 240 (segments P and Q out, T and U back) and CNAB 400.
#pragma once
#pragma GCC visibility push(default)

#include "banking/slipkit/slip_title.h"

#include <QString>
#include <QStringList>

namespace arquivos_caixa {

bool GerarRemessa(TgbCobranca &cobranca, QStringList &linhas);
bool LerRetorno(TgbCobranca &cobranca, const QStringList &linhas);

} // namespace arquivos_caixa

struct ArquivosCaixa {
    static bool GerarRemessa(TgbCobranca &c, QStringList &l) { return arquivos_caixa::GerarRemessa(c, l); }
    static bool LerRetorno(TgbCobranca &c, const QStringList &l) { return arquivos_caixa::LerRetorno(c, l); }
};
#pragma GCC visibility pop
