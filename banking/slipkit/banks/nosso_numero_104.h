// Caixa Econômica Federal's (104) collection arrangement SIGCB, shared by
// the slip, the remittance files (the kit's CNAB 240 and 400 and the CNAB
// 240 of the bank-file forms and of the order instalments) and the return
// readers, so each of them writes and reads the same number:
//
// - the beneficiary code has 6 digits; its check digit is the modulus 11 of
//   the code (weights 2 to 9 from the right, 11 less the remainder, 0 when
//   that exceeds 9);
// - the nosso número has 17 digits: the modality, two digits (the first the
//   kind of collection, 1 registered and 2 unregistered; the second who
//   issues the slip, 4 the beneficiary), then 15 digits of the title's
//   sequence; its check digit is the modulus 11 of the 17 digits, as above;
// - the free field of the bar code (25 digits): the beneficiary code and
//   its digit, nosso número digits 3-5, the kind of collection, digits 6-8,
//   the issuer, digits 9-17, and the modulus 11 of those 24 digits.
#pragma once
#pragma GCC visibility push(default)

#include <QString>

namespace sigcb {

// the modality of the setup's wallet: "24" for an unregistered wallet ("SR",
// or a wallet beginning with 2), "14" for every other
QString ModalidadeCaixa(const QString &carteira);
// the registered/unregistered code the slip prints: "RG" or "SR"
QString CarteiraImpressaCaixa(const QString &carteira);

// the title's sequence in 15 digits; ErroBoleto when the number has other
// characters than digits or more than 15 of them
QString SequenciaNossoNumeroCaixa(const QString &numero);
// the modality followed by the sequence (17 digits)
QString NossoNumeroCaixa(const QString &carteira, const QString &numero);
QString DigitoNossoNumeroCaixa(const QString &nossoNumero17);

// the beneficiary code in 6 digits; ErroBoleto when empty, not digits or
// longer than 6
QString CodigoBeneficiarioCaixa(const QString &codigo);
QString DigitoBeneficiarioCaixa(const QString &codigo);

// the 25 digits of the bar code's free field
QString CampoLivreCaixa(const QString &codigoBeneficiario, const QString &nossoNumero17);

// The instalment number a return gives back in the 15-digit sequence of its
// nosso número (leading zeros dropped); empty when the text is not digits.
QString FaturaDoNossoNumeroCaixa(const QString &sequencia);

} // namespace sigcb
#pragma GCC visibility pop
