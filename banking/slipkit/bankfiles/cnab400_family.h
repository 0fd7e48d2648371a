// The CNAB 400 remittance and return files of eight banks of the slip kit
// that share one machinery: Citibank (745), Banespa (033), BCN (291),
// BicBanco (320), Santander (353), BMC (394), Unibanco (409) and Safra
// (422). They differ in field positions, constants, command and species
// codes and in what their returns carry; the tables of each are in the
// source. Every record is exactly 400 characters (header "000001", details
// 2, 3, ..., trailer titles + 2).
#pragma once
#pragma GCC visibility push(default)

#include "banking/slipkit/slip_title.h"

#include <QString>
#include <QStringList>

namespace familia400 {

// nothing written (false) for a collection whose layout is not CNAB 400
bool GerarRemessa(int banco, TgbCobranca &cobranca, QStringList &linhas);
bool GerarRemessaCNAB400(int banco, TgbCobranca &cobranca, QStringList &linhas);
// the layout by the first line's length: 240 reads nothing (no CNAB 240
// return in the family), 400 reads the CNAB 400 file, anything else refused
bool LerRetorno(int banco, TgbCobranca &cobranca, const QStringList &linhas);
bool LerRetornoCNAB400(int banco, TgbCobranca &cobranca, const QStringList &linhas);

// the bank's text for an occurrence code, and for a rejection field (one or
// several codes, as the bank sends them)
QString TextoOcorrencia(int banco, const QString &codigo);
QString TextoRejeicao(int banco, const QString &campo);

// the kind of occurrence of a return code, the same for the whole family
TTipoOcorrencia TipoOcorrenciaDoCodigo(int codigo);

} // namespace familia400

// The file operations a member's rule class takes by inheritance, under the
// kit's operation names.
template <int Banco>
struct ArquivosFamilia400 {
    static bool GerarRemessa(TgbCobranca &c, QStringList &l) { return familia400::GerarRemessa(Banco, c, l); }
    static bool LerRetorno(TgbCobranca &c, const QStringList &l) { return familia400::LerRetorno(Banco, c, l); }
};
template <int Banco>
struct OcorrenciasFamilia400 {
    static QString VerificaOcorrenciaOriginal(const QString &c) { return familia400::TextoOcorrencia(Banco, c); }
};
template <int Banco>
struct RejeicoesFamilia400 {
    static QString VerificaMotivoRejeicaoComando(const QString &c) { return familia400::TextoRejeicao(Banco, c); }
};
#pragma GCC visibility pop
