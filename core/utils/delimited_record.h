// Delimited records of the federal digital bookkeeping files (SPED Fiscal,
// EFD Contribuições): a line is "|", the register code, "|", then every field
// followed by "|". A record is its register code and a table of fields, each
// with the format it is written in; the same table writes a line from named
// values and reads a line back into them.
//
// Values are set by field name as text, whole numbers, Decimal or dates; a
// field never set is written as the zero of its format (0, 0,00, an empty
// text or date), as an object whose fields start zeroed would write it. A
// text holding the separator, a line break or a character the file's code
// page lacks is refused naming the register and the field, never written to
// shift the fields after it.
//
// Files go through RegistroFixo::ArquivoSaida (temporary name, renamed when
// whole), with the code page the layout asks (ISO 8859-1 for these files).
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"
#include "core/utils/fixed_record.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <variant>
#include <vector>

namespace RegistroDelimitado {

using RegistroFixo::CampoInvalido;
using RegistroFixo::Codificacao;

enum class Formato {
    ComoEsta,          // the text unchanged
    Aparado,           // blanks and control characters at both ends removed; cut to n when n > 0
    Primeiros,         // the first n characters
    PrimeirosAparado,  // the first n characters, then trimmed
    SomenteDigitos,    // the decimal digits of the trimmed text
    DigitosPreenchidos,// the digits, zero-filled on the left to n; an empty value stays empty
    Limpo,             // free text: "|", line ends and control characters removed, a character beyond ISO 8859-1 as its
                       // nearest or left out, trimmed; cut to n and trimmed again when n > 0
    ZerosEsquerda,     // zero-filled on the left to n (a whole number's digits first); an empty text stays empty
    AparadoZeros,      // trimmed, then zero-filled on the left to n
    BrancosEsquerda,   // blank-filled on the left to n; an empty text stays empty
    BrancosDireita,    // blank-filled on the right to n; an empty text stays empty
    Inteiro,           // a whole number without leading zeros; 0 for zero
    InteiroPositivo,   // a whole number when above zero, else empty
    Decimal,           // n places, comma, leading minus, halves away from zero; 0,00 for zero
    PositivoOuZero,    // n places (2 when n is 0) when above zero, else "0"
    PositivoOuVazio,   // n places (2 when n is 0) when above zero, else empty
    Data,              // ddMMyyyy; empty for no date
    Vazio,             // always empty (a field a shape of the record leaves out)
    Fixo               // always the table's fixed text
};

struct Campo {
    const char *nome;
    Formato formato = Formato::ComoEsta;
    int n = 0;                 // width, places or cut, as the format reads it
    const char *fixo = nullptr; // Fixo: the text written
};

// A Campo of a record's table, written compactly in the tables.
constexpr Campo Texto(const char *nome) { return {nome, Formato::ComoEsta}; }
constexpr Campo Aparado(const char *nome, int corte = 0) { return {nome, Formato::Aparado, corte}; }
constexpr Campo Digitos(const char *nome) { return {nome, Formato::SomenteDigitos}; }
constexpr Campo Limpo(const char *nome, int corte = 0) { return {nome, Formato::Limpo, corte}; }
constexpr Campo Zeros(const char *nome, int largura) { return {nome, Formato::ZerosEsquerda, largura}; }
constexpr Campo Inteiro(const char *nome) { return {nome, Formato::Inteiro}; }
constexpr Campo Valor(const char *nome, int casas = 2) { return {nome, Formato::Decimal, casas}; }
constexpr Campo Data(const char *nome) { return {nome, Formato::Data}; }
constexpr Campo PositivoOuZero(const char *nome, int casas = 2) { return {nome, Formato::PositivoOuZero, casas}; }
constexpr Campo PositivoOuVazio(const char *nome, int casas = 2) { return {nome, Formato::PositivoOuVazio, casas}; }
constexpr Campo Vazio(const char *nome) { return {nome, Formato::Vazio}; }
constexpr Campo Fixo(const char *nome, const char *texto) { return {nome, Formato::Fixo, 0, texto}; }

// The formatting of one value, for callers that need a single field.
QString FormatarDecimal(const ::Decimal &valor, int casas);
QString FormatarData(const QDate &data);

class Registro;

// The values of one line, by field name. A Linha is reused for line after
// line of its register: what one line set stays until it is set again.
class Linha
{
public:
    using Valor = std::variant<std::monostate, QString, long long, ::Decimal, QDate>;

    Linha &set(const char *campo, const QString &valor);
    Linha &set(const char *campo, const char *valor) { return set(campo, QString::fromUtf8(valor)); }
    Linha &set(const char *campo, long long valor);
    Linha &set(const char *campo, int valor) { return set(campo, static_cast<long long>(valor)); }
    Linha &set(const char *campo, const ::Decimal &valor);
    Linha &set(const char *campo, const QDate &valor);
    // back to never set
    Linha &limpar(const char *campo);

    const Valor &valor(const char *campo) const;
    // the value as a text (a number's digits, a date's ddMMyyyy), for
    // readers and for the record's own rules
    QString texto(const char *campo) const;
    long long inteiro(const char *campo) const;  // 0 for empty; CampoInvalido for anything but digits
    ::Decimal decimal(const char *campo) const;  // 0 for empty; CampoInvalido for a bad number
    QDate data(const char *campo) const;         // invalid for empty; CampoInvalido for a bad date

    const Registro &registro() const { return *registro_; }

private:
    friend class Registro;
    explicit Linha(const Registro *r);
    int indice(const char *campo) const;
    const Registro *registro_;
    std::vector<Valor> valores_;
};

class Registro
{
public:
    // Throws std::logic_error for two fields of one name or a code that is
    // not four characters.
    Registro(const char *codigo, std::vector<Campo> campos);
    // Another shape of `base`'s line (the same values, other fields written
    // or left out): every field that is not Vazio or Fixo names a field of
    // `base`, and the Linha to write is one of `base`.
    Registro(const Registro &base, std::vector<Campo> campos);

    const char *codigo() const { return codigo_; }
    const std::vector<Campo> &campos() const { return campos_; }
    int indice(const char *campo) const; // std::logic_error for a name not in the table

    Linha nova() const { return Linha(base_ ? base_ : this); }

    // "|code|" and every field followed by "|" (no line end). Throws
    // CampoInvalido naming the register and the field for a text holding
    // "|", CR or LF or a character `codificacao` lacks, or a value of a kind
    // the format cannot write (a date in a number field, say).
    QString escrever(const Linha &linha, Codificacao codificacao = Codificacao::Latin1) const;
    // The values of a line written by this table: the texts between the
    // separators by field name (read back with Linha::texto, inteiro,
    // decimal, data). Throws CampoInvalido for another register's line or
    // another count of fields.
    Linha ler(const QString &linha) const;

private:
    const char *codigo_;
    std::vector<Campo> campos_;
    const Registro *base_ = nullptr;
    std::vector<int> origem_; // per field, its index in the base's values (-1: none)
};

// The fields of a delimited line ("|A|B||" -> A, B, ""), or an empty list
// for a line that does not start and end with "|".
QStringList Separar(const QString &linha);

} // namespace RegistroDelimitado
#pragma GCC visibility pop
