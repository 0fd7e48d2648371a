// Bradesco's (237) files of the slip kit: a CNAB 400 remittance of type 1
// details (the bank issues the slips) and the CNAB 400 return.
#pragma once
#pragma GCC visibility push(default)

#include "banking/slipkit/slip_title.h"

#include <QString>
#include <QStringList>

namespace arquivos_bradesco {

bool GerarRemessa(TgbCobranca &cobranca, QStringList &linhas);
bool LerRetorno(TgbCobranca &cobranca, const QStringList &linhas);
QString VerificaOcorrenciaOriginal(const QString &codigo);
// the text of a rejection code ("05 - Outros motivos" for one not listed)
QString TextoRejeicao(const QString &codigo);

} // namespace arquivos_bradesco

// Bradesco publishes only the two entry points: the occurrence texts are
// reached through the titles read.
struct ArquivosBradesco {
    static bool GerarRemessa(TgbCobranca &c, QStringList &l) { return arquivos_bradesco::GerarRemessa(c, l); }
    static bool LerRetorno(TgbCobranca &c, const QStringList &l) { return arquivos_bradesco::LerRetorno(c, l); }
};
#pragma GCC visibility pop
