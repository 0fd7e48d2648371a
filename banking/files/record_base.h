// What the program's own remittance writers share beyond the record layer
// (core/utils/fixed_record.h): the check-digit routines of the SICOOB
// records and the field formatter they use.
#pragma once
#pragma GCC visibility push(default)

#include "core/utils/fixed_record.h"

#include <QChar>
#include <QString>

#include <functional>
#include <vector>

namespace TSicoob {

// Modulus 11 over the digits of `texto`, weights 2 up to `base` and back to
// 2, from the last character to the first. With `resto` the remainder
// ("0" to "10"); without, 11 minus it, 0 when that is above 9. The empty
// text gives "0". Throws ErroConversao for a character that is not a digit.
QString Modulo11(const QString &texto, int base, bool resto);

// The text brought to `tamanho`: upper case, accents taken off and every
// character but letters, digits and the blank replaced by a blank; filled
// with `preenchimento` on the left (`esquerda`, keeping the rightmost
// characters of a longer text) or on the right (keeping the leftmost).
QString FormatarCampo(const QString &texto, int tamanho, bool esquerda, QChar preenchimento);

// The nosso-número check digit of the CNAB 240 segment P: modulus 11 with
// weights up to 7 over the number filled with zeros to 11 digits; remainder
// 1 gives "P", remainder 0 gives "0", any other 11 minus it ("1" for 10).
QString DigitoNossoNumero(const QString &nossoNumero);

} // namespace TSicoob

// A text of the payer or the firm as the banks' alphanumeric fields take
// it: upper case, without accents, a line break or other control character
// made a blank.
QString TextoDoBanco(const QString &texto);

// The payer's or the firm's registration as the bank files carry it: a
// CNPJ with its letters as they stand (alphanumeric since July 2026, its
// check digits and all), a CPF by its digits; right-aligned and
// zero-filled to the field's width, whatever the field's kind, as the
// layouts' revision for the alphanumeric CNPJ writes it.
void DefinirInscricao(RegistroFixo::Linha &l, const char *campo, const QString &documento, bool cnpj);

// The payer's street and house number in a field of `largura`: the street
// cut where both do not fit, never the number.
QString EnderecoComNumero(const QString &rua, int numero, int largura);


struct ParcelaRemessa;

namespace remessa400 {

// The trailer of a CNAB 400 remittance (record `trailer`) at the sequence
// number `sequencia`.
RegistroFixo::Linha Trailer(const RegistroFixo::Registro &trailer, int sequencia);

// One of the two records a CNAB 400 remittance writes for an instalment,
// at the sequence number given.
struct RegistroDaParcela {
    const RegistroFixo::Registro &registro;
    std::function<RegistroFixo::Linha(const ParcelaRemessa &, int sequencia)> linha;
};

// A CNAB 400 remittance of two records for each instalment: the header
// (sequence 1), the instalments' `primeiro` and `segundo` records in turn
// from sequence 2 on, and the trailer at the next sequence.
void EscreverDuasPorParcela(RegistroFixo::ArquivoSaida &arquivo, const RegistroFixo::Registro &header,
                            const RegistroFixo::Linha &cabecalho, const std::vector<ParcelaRemessa> &parcelas,
                            const RegistroDaParcela &primeiro, const RegistroDaParcela &segundo,
                            const RegistroFixo::Registro &trailer);

} // namespace remessa400
#pragma GCC visibility pop
