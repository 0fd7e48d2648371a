// The CNAB 240 collection files of the program's own forms (banking/files)
// and of the slip kit, on the layout descriptions of banking/layouts/cnab240:
// the records every bank shares written once (comum_remessa.json,
// comum_retorno.json) and each bank's description naming what differs.
// A bank read or written by two forms is read from one description. A
// constant of a description is what the program's own remittance writes;
// the kit's banks set their own values over it.
#pragma once
#pragma GCC visibility push(default)

#include "banking/layouts/bank_layouts.h"
#include "core/utils/fixed_record.h"

#include <QDate>
#include <QString>
#include <QTime>

namespace cnab240 {

// the descriptions of the remittances and returns
namespace leiaute {
inline const QString kComumRemessa = QStringLiteral("cnab240/comum_remessa.json");
inline const QString kComumRetorno = QStringLiteral("cnab240/comum_retorno.json");
inline const QString kSicoobRemessa = QStringLiteral("cnab240/sicoob_remessa.json");
inline const QString kSicoobRetorno = QStringLiteral("cnab240/sicoob_retorno.json");
inline const QString kCaixaRemessa = QStringLiteral("cnab240/caixa_remessa.json");
inline const QString kCaixaRetorno = QStringLiteral("cnab240/caixa_retorno.json");
inline const QString kItauRemessa = QStringLiteral("cnab240/itau_remessa.json");
inline const QString kBancoBrasilRemessa = QStringLiteral("cnab240/bb_remessa.json");
} // namespace leiaute

// the records of a CNAB 240 description, by their names in it
struct Leiaute240 {
    const RegistroFixo::Registro &header, &headerLote, &trailerLote, &trailer;
    const RegistroFixo::Registro *segmentoP = nullptr, *segmentoQ = nullptr, *segmentoR = nullptr;
    const RegistroFixo::Registro *segmentoT = nullptr, *segmentoU = nullptr;
};
// the remittance records (P, Q, R) or the return's (T, U) of `arquivo`
const Leiaute240 &Remessa(const QString &arquivo);
const Leiaute240 &Retorno(const QString &arquivo);

// whether the record has the field (a bank's description may put another in its place)
bool Tem(const RegistroFixo::Registro &registro, const char *campo);
// the width of the record's field
int Largura(const RegistroFixo::Registro &registro, const char *campo);
// sets the field only where the record has it
void SeTem(RegistroFixo::Linha &l, const char *campo, const QString &valor);

// Caixa's collection arrangement (SIGCB) over a file header (`arquivo`) or
// a batch header of caixa_remessa.json: the beneficiary's code (its 6
// digits) where the layout has the account and, in the batch header, the
// agreement; the file header's date and time of generation (zeros when
// `hora` is not valid), the batch header's recording and credit dates.
void CabecalhoSIGCB(RegistroFixo::Linha &h, bool arquivo, const QString &beneficiario, const QDate &geracao,
                    const QTime &hora);

} // namespace cnab240
#pragma GCC visibility pop
