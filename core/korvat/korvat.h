// Our own implementation of the KORVAT utility routines: padding, amounts
// and dates in words, CPF/CNPJ checks and password deciphering. The routines
// are free functions under the names the callers use; they keep no state and
// may be called from any thread.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h" // only the inline parts: no link dependency

#include <QChar>
#include <QDate>
#include <QString>
#include <QStringView>

// ---------------------------------------------------------------- padding

// Sides of PadL: where the fill goes.
inline constexpr int PadDireita = 1;  // text left-aligned, fill on the right
inline constexpr int PadEsquerda = 2; // text right-aligned, fill on the left

// Brings s to width characters with the fill character. side 2 (the default)
// puts the fill on the left (zero-filled codes, right-aligned amounts), side 1
// on the right (left-aligned columns, dot leaders). A text already as wide or
// wider comes back whole, nothing cut: a caller that needs a field of exactly
// its width cuts the text itself. A null fill character fills with blanks, so
// a shorter text still takes the whole width.
QString PadL(const QString &s, int width, QChar fill = QLatin1Char(' '), int side = PadEsquerda);
// The same with the fill given as a one-character text, as the callers of
// the library write it ("0", " ", "." or "*"): its first character fills; an
// empty text fills with blanks.
QString PadL(const QString &s, int width, const QString &fill, int side = PadEsquerda);

// The character c repeated n times (empty for n <= 0).
QString Replicate(QChar c, int n);

// ---------------------------------------------------------------- words

// A money amount in Brazilian Portuguese words, upper case, as cheques,
// receipts and promissory notes print it:
//   1.234,56 -> "UM MIL, DUZENTOS E TRINTA E QUATRO REAIS E CINQUENTA E SEIS CENTAVOS"
//   1.000.000,00 -> "UM MILHÃO DE REAIS", 0,01 -> "UM CENTAVO", 0 -> "ZERO REAIS".
// The amount is rounded half up to centavos first; a negative amount is
// written with "MENOS " in front.
QString Extenso(const Decimal &valor);
// A binary floating-point amount is refused at compile time: convert it to
// a Decimal where it is read (Decimal::fromDouble) so the cents are exact.
QString Extenso(double) = delete;

// The month's name, "Janeiro" to "Dezembro"; empty for a number outside 1..12.
QString MesExtenso(int mes);
// The weekday's name: "Domingo", "Segunda-feira", ..., "Sábado"; empty for an
// invalid date.
QString DiaSemana(const QDate &data);
// The date with its month's name: "29 de abril de 2018"; empty for an
// invalid date.
QString ExtensoMes(const QDate &data);
// The date wholly in words: "vinte e nove de abril de dois mil e dezoito",
// the first day as "primeiro"; empty for an invalid date.
QString ExtensoDia(const QDate &data);

// ---------------------------------------------------------------- CPF / CNPJ

// The two check digits of a CPF from its first nine digits (modulus 11,
// weights 10..2 and 11..2); empty when base is not nine digits.
QString DigitosVerificadoresCPF(QStringView base);
// The two check digits of a CNPJ from its first twelve characters. Since July
// 2026 these may be digits or capital letters; each character counts as its
// character code minus 48 ('0' = 0, 'A' = 17), weights 2..9 from the right.
// Empty when base is not twelve such characters.
QString DigitosVerificadoresCNPJ(QStringView base);

// The CPF or CNPJ reduced to the characters that make it: for a CNPJ the
// 14 characters of an alphanumeric CNPJ when the text holds one (digits and
// letters, the last two digits; letters typed in small case come back as
// capitals), else its digits only. Punctuation ('.', '/', '-', blanks) is
// dropped either way.
QString NormalizarCPF(const QString &cpf);
QString NormalizarCNPJ(const QString &cnpj);

// The one form in which the registers store and look documents up, whatever
// punctuation was typed: "999.999.999-99" for a text that holds a CPF's
// eleven digits and punctuation only, "99.999.999/9999-99" for a text that
// holds a CNPJ's fourteen characters (an alphanumeric one with its letters in
// capitals, "12.ABC.345/01DE-35") and punctuation only. Any other text (empty,
// short, with stray characters) comes back trimmed and otherwise as it is,
// for the checks to refuse.
QString CPFArmazenado(const QString &cpf);
QString CNPJArmazenado(const QString &cnpj);

// True when the CPF as stored in a register (with or without its mask) has
// eleven digits whose check digits are right. Eleven equal digits are refused,
// and so is any character besides the digits and the punctuation ('.', '/',
// '-', blanks): "123.456.789-09x" is a typing error, not a CPF.
bool CHKCpf(const QString &cpf);
// True when the CNPJ as stored (with or without its mask; numeric, or
// alphanumeric since July 2026, its letters in either case) has valid check
// digits. A CNPJ of fourteen equal digits is refused, and so is any character
// besides its fourteen digits and letters and the punctuation.
bool CHKCgc(const QString &cnpj);

// ---------------------------------------------------------------- passwords

// The user register's one-time password repair passes each stored password
// through this routine and writes the answer back. This system never keeps a
// password in a reversible form (stored passwords are salted hashes), so
// there is nothing to decipher: the stored text comes back as it is and the
// repair leaves every row unchanged.
QString Descriptografar(const QString &senhaArmazenada);
#pragma GCC visibility pop
