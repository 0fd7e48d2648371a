// The SICOOB (756) files of the slip kit: remittances in CNAB 240 (segments
// P and Q) and CNAB 400, returns in CNAB 400. Both remittances are arranged
// as the bank's correspondent publishes them ("BANCO DO BRASIL" in the
// headers).
#pragma once
#pragma GCC visibility push(default)

#include "banking/slipkit/slip_title.h"

#include <QString>
#include <QStringList>

namespace arquivos_sicoob {

// CNAB 240 or 400 by the collection's layout; another layout writes nothing
bool GerarRemessa(TgbCobranca &cobranca, QStringList &linhas);
bool GerarRemessaCNAB240(TgbCobranca &cobranca, QStringList &linhas);
bool GerarRemessaCNAB400(TgbCobranca &cobranca, QStringList &linhas);
bool LerRetorno(TgbCobranca &cobranca, const QStringList &linhas);
bool LerRetornoCNAB400(TgbCobranca &cobranca, const QStringList &linhas);
QString VerificaOcorrenciaOriginal(const QString &codigo);
QString VerificaMotivoRejeicaoComando(const QString &codigo);

} // namespace arquivos_sicoob

struct ArquivosSicoob {
    static bool GerarRemessa(TgbCobranca &c, QStringList &l) { return arquivos_sicoob::GerarRemessa(c, l); }
    static bool LerRetorno(TgbCobranca &c, const QStringList &l) { return arquivos_sicoob::LerRetorno(c, l); }
    static QString VerificaOcorrenciaOriginal(const QString &c) { return arquivos_sicoob::VerificaOcorrenciaOriginal(c); }
    static QString VerificaMotivoRejeicaoComando(const QString &c)
    {
        return arquivos_sicoob::VerificaMotivoRejeicaoComando(c);
    }
};
#pragma GCC visibility pop
