// ValidarIE: one check routine per state.
//
// The routines work on the registration trimmed and upper-cased, one byte per
// character (anything outside ASCII becomes a byte that is neither a digit nor
// a letter). d(s, i) is the value of the i-th digit from the left, counting
// from 0.
#include "core/utils/state_registration.h"
#include "core/utils/text_routines.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using Texto = std::string_view;

char MaiusculaAscii(char16_t c)
{
    if (c >= u'a' && c <= u'z')
        return char(c - u'a' + 'A');
    return c < 128 ? char(c) : '\x7f';
}

bool EhDigito(char c) { return c >= '0' && c <= '9'; }

// true for an empty text, as the callers expect
bool SoDigitos(Texto s)
{
    for (char c : s)
        if (!EhDigito(c))
            return false;
    return true;
}

int d(Texto s, size_t i) { return s[i] - '0'; }

// digits from position `desde`, one weight each
template <size_t N>
int Soma(Texto s, const std::array<int, N> &pesos, size_t desde = 0)
{
    int soma = 0;
    for (size_t i = 0; i < N; ++i)
        soma += d(s, desde + i) * pesos[i];
    return soma;
}

// remainder 0 or 1 gives 0, any other remainder r gives 11 - r
int RegraA(int soma)
{
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

long Numero(Texto s, size_t n)
{
    long v = 0;
    for (size_t i = 0; i < n; ++i)
        v = v * 10 + d(s, i);
    return v;
}

bool NoveDigitos(Texto s) { return s.size() == 9 && SoDigitos(s); }

constexpr std::array<int, 8> P9a2{9, 8, 7, 6, 5, 4, 3, 2};

// ES, PB, PI, SC, SE, and the nine-digit Tocantins number
bool NoveDigitosRegraA(Texto s) { return NoveDigitos(s) && RegraA(Soma(s, P9a2)) == d(s, 8); }

// Acre (always "01...") and the Federal District (always "07...")
bool AC_DF(Texto s, Texto prefixo)
{
    if (s.size() != 13 || !SoDigitos(s) || !s.starts_with(prefixo))
        return false;
    if (RegraA(Soma(s, std::array{4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) != d(s, 11))
        return false;
    return RegraA(Soma(s, std::array{5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == d(s, 12);
}

// Alagoas and Rio Grande do Norte: (S x 10) mod 11, 10 counting as 0
int Vezes10Mod11(Texto s)
{
    const int v = Soma(s, P9a2) * 10 % 11;
    return v == 10 ? 0 : v;
}

// Alagoas: "24", the kind of firm (0 normal, 3 rural producer, 5 substitute,
// 7 street micro-firm, 8 micro-firm), five digits and the check digit
bool AL(Texto s)
{
    return NoveDigitos(s) && s.starts_with("24") && Texto("03578").find(s[2]) != Texto::npos
        && Vezes10Mod11(s) == d(s, 8);
}

bool AM(Texto s)
{
    if (!NoveDigitos(s))
        return false;
    const int soma = Soma(s, P9a2);
    const int dv = soma < 11 ? 11 - soma : RegraA(soma);
    return dv == d(s, 8);
}

// Amapá: "03"; p and d depend on the range the first eight digits fall in
bool AP(Texto s)
{
    if (!NoveDigitos(s) || !s.starts_with("03"))
        return false;
    const long n = Numero(s, 8);
    int p = 0;
    int dd = 0;
    if (n < 3000001) {
        return false;
    } else if (n <= 3017000) {
        p = 5;
    } else if (n <= 3019022) {
        p = 9;
        dd = 1;
    }
    const int r = (p + Soma(s, P9a2)) % 11;
    const int dv = r == 1 ? 0 : r == 0 ? dd : 11 - r;
    return dv == d(s, 8);
}

// Bahia: modulus 10 or 11, chosen by one digit of the number
int DigitoBA(int soma, int modulo)
{
    const int r = soma % modulo;
    if (modulo == 10)
        return r == 0 ? 0 : 10 - r;
    return r < 2 ? 0 : 11 - r;
}

int ModuloBA(char c) { return std::string_view("0123458").find(c) != std::string_view::npos ? 10 : 11; }

bool BA(Texto s)
{
    if (!SoDigitos(s))
        return false;
    if (s.size() == 8) {
        // six digits and two check digits; the last one is computed first
        const int m = ModuloBA(s[0]);
        const int d8 = DigitoBA(Soma(s, std::array{7, 6, 5, 4, 3, 2}), m);
        if (d8 != d(s, 7))
            return false;
        return DigitoBA(Soma(s, std::array{8, 7, 6, 5, 4, 3}) + d8 * 2, m) == d(s, 6);
    }
    if (s.size() == 9) {
        // the current numbering: seven digits, the modulus chosen by the second
        const int m = ModuloBA(s[1]);
        const int d9 = DigitoBA(Soma(s, std::array{8, 7, 6, 5, 4, 3, 2}), m);
        if (d9 != d(s, 8))
            return false;
        return DigitoBA(Soma(s, std::array{9, 8, 7, 6, 5, 4, 3}) + d9 * 2, m) == d(s, 7);
    }
    return false;
}

bool CE(Texto s)
{
    if (s.size() > 9 || !SoDigitos(s))
        return false;
    std::array<char, 9> z;
    z.fill('0');
    s.copy(z.data() + (9 - s.size()), s.size());
    return NoveDigitosRegraA(Texto(z.data(), z.size()));
}

// Goiás: the first two digits are 10, 11, 15 or 20 to 29
bool GO(Texto s)
{
    return NoveDigitosRegraA(s) &&
           (s.starts_with("10") || s.starts_with("11") || s.starts_with("15") || s[0] == '2');
}

// Minas Gerais: thirteen digits with both check digits. The old rural-producer
// form with a "PR" prefix had no check digit and cannot go on an NF-e (the
// registration there is digits only); producers hold thirteen-digit numbers.
bool MG(Texto s)
{
    if (s.size() != 13 || !SoDigitos(s))
        return false;
    // municipality code, a "0", then the rest up to the eleventh digit,
    // weighted 1, 2, 1, 2, ... with the digits of each product added
    std::array<int, 12> base{};
    base[0] = d(s, 0);
    base[1] = d(s, 1);
    base[2] = d(s, 2);
    base[3] = 0;
    for (size_t i = 3; i < 11; ++i)
        base[i + 1] = d(s, i);
    int soma = 0;
    for (size_t i = 0; i < base.size(); ++i) {
        const int p = base[i] * (i % 2 == 0 ? 1 : 2);
        soma += p >= 10 ? p - 9 : p;
    }
    if ((10 - soma % 10) % 10 != d(s, 11))
        return false;
    return RegraA(Soma(s, std::array{3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2})) == d(s, 12);
}

bool MA(Texto s) { return s.starts_with("12") && NoveDigitosRegraA(s); }

// Mato Grosso do Sul: 28, and 50 for the registrations issued since 2021
bool MS(Texto s) { return (s.starts_with("28") || s.starts_with("50")) && NoveDigitosRegraA(s); }

// Mato Grosso: eleven digits; nine or ten are taken zero-filled on the left
bool MT(Texto s)
{
    if (s.size() < 9 || s.size() > 11 || !SoDigitos(s))
        return false;
    std::array<char, 11> z;
    z.fill('0');
    s.copy(z.data() + (11 - s.size()), s.size());
    const Texto t(z.data(), z.size());
    return RegraA(Soma(t, std::array{3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == d(t, 10);
}

// Pará: 15, and 75 to 79 for the registrations issued by the newer series
bool PA(Texto s)
{
    return (s.starts_with("15") || (s.size() > 1 && s[0] == '7' && s[1] >= '5' && s[1] <= '9')) && NoveDigitosRegraA(s);
}

bool PE(Texto s)
{
    if (!SoDigitos(s))
        return false;
    if (s.size() == 9) {
        // e-Fisco: seven digits and two check digits
        if (RegraA(Soma(s, std::array{8, 7, 6, 5, 4, 3, 2})) != d(s, 7))
            return false;
        return RegraA(Soma(s, P9a2)) == d(s, 8);
    }
    if (s.size() == 14) {
        // the former fourteen-digit register
        const int r = Soma(s, std::array{5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
        int dv = 11 - r;
        if (dv >= 10)
            dv -= 10;
        return dv == d(s, 13);
    }
    return false;
}

bool PR(Texto s)
{
    if (s.size() != 10 || !SoDigitos(s))
        return false;
    if (RegraA(Soma(s, std::array{3, 2, 7, 6, 5, 4, 3, 2})) != d(s, 8))
        return false;
    return RegraA(Soma(s, std::array{4, 3, 2, 7, 6, 5, 4, 3, 2})) == d(s, 9);
}

bool RJ(Texto s)
{
    return s.size() == 8 && SoDigitos(s)
        && RegraA(Soma(s, std::array{2, 7, 6, 5, 4, 3, 2})) == d(s, 7);
}

// Rio Grande do Norte: "20" and eight digits with their check digit, or the
// ten-digit form (weights 10 to 2)
bool RN(Texto s)
{
    if (!s.starts_with("20") || !SoDigitos(s))
        return false;
    if (s.size() == 9)
        return Vezes10Mod11(s) == d(s, 8);
    if (s.size() != 10)
        return false;
    const int v = Soma(s, std::array{10, 9, 8, 7, 6, 5, 4, 3, 2}) * 10 % 11;
    return (v == 10 ? 0 : v) == d(s, 9);
}

// Rio Grande do Sul: three digits of the municipality, six of the firm and the
// check digit
bool RS(Texto s)
{
    return s.size() == 10 && SoDigitos(s)
        && RegraA(Soma(s, std::array{2, 9, 8, 7, 6, 5, 4, 3, 2})) == d(s, 9);
}

// Rondônia: the digits only, zero-filled to fourteen
bool RO(Texto s)
{
    std::array<char, 14> z;
    z.fill('0');
    size_t n = 0;
    for (char c : s)
        if (EhDigito(c))
            ++n;
    if (n > z.size())
        return false;
    size_t i = z.size() - n;
    for (char c : s)
        if (EhDigito(c))
            z[i++] = c;
    const Texto t(z.data(), z.size());
    const int r = Soma(t, std::array{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    // 11 - r, less 10 when that is 10 or 11: remainder 1 gives 0, remainder 0 gives 1
    const int dv = (11 - r) % 10;
    return dv == d(t, 13);
}

bool RR(Texto s)
{
    return NoveDigitos(s) && s.starts_with("24")
        && Soma(s, std::array{1, 2, 3, 4, 5, 6, 7, 8}) % 9 == d(s, 8);
}

constexpr std::array<int, 8> PesosSP{1, 3, 4, 5, 6, 7, 8, 10};

int Mod11Zero(int soma)
{
    const int v = soma % 11;
    return v == 10 ? 0 : v;
}

bool SP(Texto s)
{
    if (s.starts_with('P')) {
        // rural producer: "P", eight digits, their check digit and three more
        // digits
        if (s.size() != 13 || !SoDigitos(s.substr(1)))
            return false;
        return Mod11Zero(Soma(s, PesosSP, 1)) == d(s, 9);
    }
    // twelve digits, check digits in the ninth and the twelfth place
    if (s.size() != 12 || !SoDigitos(s))
        return false;
    if (Mod11Zero(Soma(s, PesosSP)) != d(s, 8))
        return false;
    return Mod11Zero(Soma(s, std::array{3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2})) == d(s, 11);
}

// Tocantins: the current nine-digit number, and the former eleven-digit one
// whose third and fourth digits (the kind of firm) stay out of the sum
bool TO(Texto s)
{
    if (s.size() == 9)
        return NoveDigitosRegraA(s);
    if (s.size() != 11 || !SoDigitos(s))
        return false;
    const Texto tipo = s.substr(2, 2);
    if (tipo != "01" && tipo != "02" && tipo != "03" && tipo != "99")
        return false;
    const int soma = d(s, 0) * 9 + d(s, 1) * 8 + Soma(s, std::array{7, 6, 5, 4, 3, 2}, 4);
    return RegraA(soma) == d(s, 10);
}

constexpr uint16_t Uf(const char (&c)[3]) { return uint16_t(uint8_t(c[0]) << 8 | uint8_t(c[1])); }

} // namespace

bool ValidarIE(const QString &ie, const QString &uf)
{
    const QString aparado = Aparar(ie);
    if (aparado == u".")
        return false;

    std::string s(size_t(aparado.size()), '\0');
    for (qsizetype i = 0; i < aparado.size(); ++i)
        s[size_t(i)] = MaiusculaAscii(aparado[i].unicode());
    if (s.empty() || s.starts_with("ISENT"))
        return true;

    if (uf.size() != 2)
        return false;
    const uint16_t codigo = uint16_t(uint8_t(MaiusculaAscii(uf[0].unicode())) << 8
                                     | uint8_t(MaiusculaAscii(uf[1].unicode())));
    const Texto t(s);
    switch (codigo) {
    case Uf("AC"):
        return AC_DF(t, "01");
    case Uf("DF"):
        return AC_DF(t, "07");
    case Uf("AL"):
        return AL(t);
    case Uf("AM"):
        return AM(t);
    case Uf("AP"):
        return AP(t);
    case Uf("BA"):
        return BA(t);
    case Uf("CE"):
        return CE(t);
    case Uf("MA"):
        return MA(t);
    case Uf("ES"):
    case Uf("PB"):
    case Uf("PI"):
    case Uf("SC"):
    case Uf("SE"):
        return NoveDigitosRegraA(t);
    case Uf("GO"):
        return GO(t);
    case Uf("MG"):
        return MG(t);
    case Uf("MS"):
        return MS(t);
    case Uf("MT"):
        return MT(t);
    case Uf("PA"):
        return PA(t);
    case Uf("PE"):
        return PE(t);
    case Uf("PR"):
        return PR(t);
    case Uf("RJ"):
        return RJ(t);
    case Uf("RN"):
        return RN(t);
    case Uf("RO"):
        return RO(t);
    case Uf("RR"):
        return RR(t);
    case Uf("RS"):
        return RS(t);
    case Uf("SP"):
        return SP(t);
    case Uf("TO"):
        return TO(t);
    default:
        return false;
    }
}
