// ValidarInscricaoEstadual: the registration checked against masks.
//
// A mask is a 43-character text, fields separated by "." at positions 2, 5,
// 7, 9, 12, 15, 17, 20, 23, 38 and 41 (positions from 1):
//   1      slot number; a blank means no mask
//   3-4    number of digits
//   6      parameter p (one digit)
//   8      option of check digit 1     16     option of check digit 2
//   10-11  modulus of check digit 1    18-19  modulus of check digit 2
//   13-14  weight table of digit 1     21-22  weight table of digit 2 (blank: none)
//   24-37  template of the 14 positions of the digits right-aligned in 14
//   39-40  position of check digit 1   42-43  position of check digit 2
//
// Beside its text, a state's mask may apply only to the numbers whose digits
// before the last one fall in a range (Amapá chooses p and d so), or only to
// registrations typed with a leading letter (São Paulo's rural producers,
// "P..."); a registration with such a letter is checked by those masks alone.
#include "core/utils/state_registration.h"
#include "core/utils/identifiers.h"
#include "core/utils/text_routines.h"

#include <QHash>

#include <array>
#include <optional>
#include <vector>

namespace {

constexpr int Posicoes = 14;
using Pesos = std::array<int, Posicoes>;

const Pesos *TabelaDePesos(int numero)
{
    static const Pesos t01{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2, 0};
    static const Pesos t02{5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2, 0, 0};
    static const Pesos t03{6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 0, 2};
    static const Pesos t04{0, 0, 0, 0, 0, 0, 0, 0, 6, 5, 4, 3, 2, 0};
    static const Pesos t05{0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 0};
    static const Pesos t06{0, 0, 0, 9, 8, 0, 0, 7, 6, 5, 4, 3, 2, 0};
    static const Pesos t07{5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2, 0};
    static const Pesos t08{8, 7, 6, 5, 4, 3, 2, 7, 6, 5, 4, 3, 2, 0};
    static const Pesos t09{7, 6, 5, 4, 3, 2, 7, 6, 5, 4, 3, 2, 0, 0};
    static const Pesos t10{0, 1, 2, 1, 1, 2, 1, 2, 1, 2, 1, 2, 0, 0};
    static const Pesos t11{0, 3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 0};
    static const Pesos t12{0, 0, 1, 3, 4, 5, 6, 7, 8, 10, 0, 0, 0, 0};
    static const Pesos t13{0, 0, 3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2, 0};
    static const Pesos t31{0, 0, 0, 10, 9, 8, 7, 6, 5, 4, 3, 2, 0, 0};
    static const Pesos t32{0, 0, 0, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 0};
    switch (numero) {
    case 1: case 22: return &t01;
    case 2: case 21: return &t02;
    case 3: return &t03;
    case 4: return &t04;
    case 5: return &t05;
    case 6: return &t06;
    case 7: return &t07;
    case 8: return &t08;
    case 9: return &t09;
    case 10: return &t10;
    case 11: return &t11;
    case 12: return &t12;
    case 13: return &t13;
    case 31: return &t31;
    case 32: return &t32;
    default: return nullptr;
    }
}

struct DigitoVerificador
{
    char opcao = 0;
    int modulo = 0;
    const Pesos *pesos = nullptr;
    int posicao = 0; // 1-14 in the right-aligned digits
};

struct Mascara
{
    int tamanho = 0;
    char p = '0';
    std::array<char16_t, Posicoes> modelo{};
    std::array<DigitoVerificador, 2> dv{};
    int quantosDv = 1;
};

// a field of digits only, else nothing
std::optional<int> Numero(QStringView campo)
{
    if (campo.isEmpty())
        return std::nullopt;
    int v = 0;
    for (QChar c : campo) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        v = v * 10 + (c.unicode() - u'0');
    }
    return v;
}

// positions counted from 1, as the layout gives them
QStringView Campo(QStringView m, int de, int ate) { return m.mid(de - 1, ate - de + 1); }

std::optional<DigitoVerificador> LerDigito(QStringView m, int posOpcao, int posModulo, int posTabela,
                                           int posPosicao)
{
    DigitoVerificador dv;
    const QChar opcao = m[posOpcao - 1];
    if (opcao.unicode() > 127)
        return std::nullopt;
    dv.opcao = char(opcao.unicode());
    const auto modulo = Numero(Campo(m, posModulo, posModulo + 1));
    const auto tabela = Numero(Campo(m, posTabela, posTabela + 1));
    const auto posicao = Numero(Campo(m, posPosicao, posPosicao + 1));
    if (!modulo || *modulo == 0 || !tabela || !posicao || *posicao < 1 || *posicao > Posicoes)
        return std::nullopt;
    dv.modulo = *modulo;
    dv.pesos = TabelaDePesos(*tabela);
    if (!dv.pesos)
        return std::nullopt;
    dv.posicao = *posicao;
    return dv;
}

// nothing for an absent mask (blank slot) or one whose fields are not numbers
std::optional<Mascara> LerMascara(QStringView m)
{
    if (m.size() < 43 || m[0] == u' ')
        return std::nullopt;
    Mascara r;
    const auto tamanho = Numero(Campo(m, 3, 4));
    if (!tamanho || !Numero(Campo(m, 6, 6)))
        return std::nullopt;
    r.tamanho = *tamanho;
    r.p = char(m[5].unicode());
    const auto dv1 = LerDigito(m, 8, 10, 13, 39);
    if (!dv1)
        return std::nullopt;
    r.dv[0] = *dv1;
    if (!Campo(m, 21, 22).trimmed().isEmpty()) {
        const auto dv2 = LerDigito(m, 16, 18, 21, 42);
        if (!dv2)
            return std::nullopt;
        r.dv[1] = *dv2;
        r.quantosDv = 2;
    }
    for (int i = 0; i < Posicoes; ++i)
        r.modelo[size_t(i)] = m[23 + i].unicode();
    return r;
}

bool ConfereModelo(char16_t modelo, char16_t c)
{
    if (modelo == u' ')
        return c == u' ';
    if (c < u'0' || c > u'9')
        return false;
    const int v = c - u'0';
    switch (modelo) {
    case u'N': case u'X': case u'Y': return true;
    case u'A': return v >= 1;
    case u'B': return v == 0 || v == 3 || v == 5 || v == 7 || v == 8;
    case u'C': return v == 4 || v == 7;
    case u'D': return v == 3 || v == 4;
    case u'E': return v == 0 || v == 8;
    case u'F': return v == 0 || v == 1 || v == 5;
    case u'G': return v == 1 || v == 7 || v == 8 || v == 9;
    case u'H': return v <= 3;
    case u'I': return v <= 4;
    case u'J': return v == 0 || v == 9;
    case u'K': return v == 1 || v == 2 || v == 3 || v == 9;
    case u'L': return v <= 5 || v == 8;             // Bahia, modulus 10
    case u'M': return v == 6 || v == 7 || v == 9;   // Bahia, modulus 11
    case u'P': return v >= 1 && v <= 3;
    default: return modelo == c; // a digit stands for itself
    }
}

bool Contem(const char *codigo, char opcao)
{
    for (; *codigo; ++codigo)
        if (*codigo == opcao)
            return true;
    return false;
}

// zeros: the digits zero-filled on the left to 14
bool ConfereDigito(const DigitoVerificador &dv, char p, const std::array<int, Posicoes> &zeros)
{
    int s = 0;
    int t = 0;
    for (int i = 0; i < Posicoes; ++i) {
        const int produto = zeros[size_t(i)] * (*dv.pesos)[size_t(i)];
        s += produto;
        t += produto >= 10 ? produto - 9 : produto;
    }
    int valor = -1;
    if (Contem("A2", dv.opcao))
        s = t;
    if (Contem("B0", dv.opcao))
        s *= 10;
    if (Contem("C1", dv.opcao))
        s += 4 * (p - '0') + 5;
    if (Contem("D0", dv.opcao))
        valor = s % dv.modulo;
    if (Contem("E12", dv.opcao))
        valor = dv.modulo - s % dv.modulo;
    int esperado;
    if (valor == 10)
        esperado = 0;
    else if (valor == 11)
        esperado = p - '0';
    else if (valor >= 0 && valor <= 9)
        esperado = valor;
    else
        return false;
    return esperado == zeros[size_t(dv.posicao - 1)];
}

bool Aceita(const Mascara &m, QStringView digitos)
{
    if (digitos.size() != m.tamanho || m.tamanho > Posicoes)
        return false;
    const qsizetype inicio = Posicoes - digitos.size();
    std::array<int, Posicoes> zeros{};
    for (qsizetype i = 0; i < Posicoes; ++i) {
        const char16_t c = i < inicio ? u' ' : digitos[i - inicio].unicode();
        if (!ConfereModelo(m.modelo[size_t(i)], c))
            return false;
        zeros[size_t(i)] = i < inicio ? 0 : c - u'0';
    }
    for (int i = 0; i < m.quantosDv; ++i)
        if (!ConfereDigito(m.dv[size_t(i)], m.p, zeros))
            return false;
    return true;
}

// One mask of a state, with the conditions under which it applies.
struct EntradaMascara
{
    const char *texto;
    // the number formed by the digits before the last one, when ate > 0
    qint64 de = 0;
    qint64 ate = 0;
    // a capital letter the typed registration begins with; 0: none
    char inicial = 0;
};

// The masks of each state, as the state tax offices' check-digit rules give
// them; a prefix stands in a template only where the rule fixes it. Bahia
// chooses the modulus by the first digit (eight digits) or the second (nine
// digits); Amapá chooses p and d by range; Pernambuco, Rio Grande do Norte
// and Tocantins keep their older forms beside the current ones.
struct MascarasUf
{
    const char *uf;
    std::vector<EntradaMascara> mascaras;
};

const std::vector<MascarasUf> &TabelaDeMascaras()
{
    static const std::vector<MascarasUf> tabela{
        {"AC", {{"2.13.0.E.11.02.E.11.01. 01NNNNNNNNNXY.13.14"}}},
        {"AL", {{"1.09.0.0.11.01. .  .  .     24BNNNNNX.14.00"}}},
        {"AP", {{"1.09.0.1.11.01. .  .  .     03NNNNNNX.14.00", 3000001, 3017000},
                {"2.09.1.1.11.01. .  .  .     03NNNNNNX.14.00", 3017001, 3019022},
                {"3.09.0.E.11.01. .  .  .     03NNNNNNX.14.00", 3019023, 3999999}}},
        {"AM", {{"1.09.0.E.11.01. .  .  .     NNNNNNNNX.14.00"}}},
        {"BA", {{"1.08.0.E.10.02.E.10.03.      LNNNNNYX.14.13"},
                {"2.08.0.E.11.02.E.11.03.      MNNNNNYX.14.13"},
                {"3.09.0.E.10.02.E.10.03.     NLNNNNNYX.14.13"},
                {"4.09.0.E.11.02.E.11.03.     NMNNNNNYX.14.13"}}},
        {"CE", {{"1.09.0.E.11.01. .  .  .     NNNNNNNNX.14.00"}}},
        {"DF", {{"1.13.0.E.11.02.E.11.01. 07NNNNNNNNNXY.13.14"}}},
        {"ES", {{"1.09.0.E.11.01. .  .  .     NNNNNNNNX.14.00"}}},
        {"GO", {{"1.09.0.E.11.01. .  .  .     10NNNNNNX.14.00"},
                {"2.09.0.E.11.01. .  .  .     11NNNNNNX.14.00"},
                {"3.09.0.E.11.01. .  .  .     2NNNNNNNX.14.00"},
                {"4.09.0.E.11.01. .  .  .     15NNNNNNX.14.00"}}},
        {"MA", {{"1.09.0.E.11.01. .  .  .     12NNNNNNX.14.00"}}},
        {"MT", {{"1.11.0.E.11.01. .  .  .   NNNNNNNNNNX.14.00"}}},
        {"MS", {{"1.09.0.E.11.01. .  .  .     28NNNNNNX.14.00"},
                {"2.09.0.E.11.01. .  .  .     50NNNNNNX.14.00"}}},
        {"MG", {{"1.13.0.2.10.10.E.11.11. NNNNNNNNNNNXY.13.14"}}},
        {"PA", {{"1.09.0.E.11.01. .  .  .     15NNNNNNX.14.00"},
                {"2.09.0.E.11.01. .  .  .     75NNNNNNX.14.00"},
                {"3.09.0.E.11.01. .  .  .     76NNNNNNX.14.00"},
                {"4.09.0.E.11.01. .  .  .     77NNNNNNX.14.00"},
                {"5.09.0.E.11.01. .  .  .     78NNNNNNX.14.00"},
                {"6.09.0.E.11.01. .  .  .     79NNNNNNX.14.00"}}},
        {"PB", {{"1.09.0.E.11.01. .  .  .     NNNNNNNNX.14.00"}}},
        {"PR", {{"1.10.0.E.11.09.E.11.08.    NNNNNNNNXY.13.14"}}},
        {"PE", {{"1.14.1.E.11.07. .  .  .NNNNNNNNNNNNNX.14.00"},
                {"2.09.0.E.11.02.E.11.01.     NNNNNNNXY.13.14"}}},
        {"PI", {{"1.09.0.E.11.01. .  .  .     NNNNNNNNX.14.00"}}},
        {"RJ", {{"1.08.0.E.11.08. .  .  .      NNNNNNNX.14.00"}}},
        {"RN", {{"1.09.0.0.11.01. .  .  .     20NNNNNNX.14.00"},
                {"2.10.0.0.11.32. .  .  .    20NNNNNNNX.14.00"}}},
        {"RS", {{"1.10.0.E.11.01. .  .  .    NNNNNNNNNX.14.00"}}},
        {"RO", {{"2.14.1.E.11.01. .  .  .NNNNNNNNNNNNNX.14.00"}}},
        {"RR", {{"1.09.0.D.09.05. .  .  .     24NNNNNNX.14.00"}}},
        {"SC", {{"1.09.0.E.11.01. .  .  .     NNNNNNNNX.14.00"}}},
        {"SE", {{"1.09.0.E.11.01. .  .  .     NNNNNNNNX.14.00"}}},
        {"SP", {{"1.12.0.D.11.12.D.11.13.  NNNNNNNNXNNY.11.14"},
                {"2.12.0.D.11.12. .  .  .  NNNNNNNNXNNN.11.00", 0, 0, 'P'}}},
        {"TO", {{"1.11.0.E.11.06. .  .  .   NN0PNNNNNNX.14.00"},
                {"2.11.0.E.11.06. .  .  .   NN99NNNNNNX.14.00"},
                {"3.09.0.E.11.01. .  .  .     NNNNNNNNX.14.00"}}},
        {"CNPJ", {{"1.14.0.E.11.21.E.11.22.NNNNNNNNNNNNXY.13.14"}}},
        {"CPF", {{"1.11.0.E.11.31.E.11.32.   NNNNNNNNNXY.13.14"}}},
    };
    return tabela;
}

struct MascaraLida
{
    Mascara mascara;
    qint64 de = 0;
    qint64 ate = 0;
    QChar inicial;
};

struct MascarasLidasUf
{
    bool estado = false; // a state code (not "CNPJ" or "CPF")
    std::vector<MascaraLida> mascaras;
    QString iniciais; // the leading letters some of its masks ask for
};

// the masks read once; an unreadable one is left out (it accepts nothing)
const QHash<QString, MascarasLidasUf> &MascarasLidas()
{
    static const QHash<QString, MascarasLidasUf> lidas = [] {
        QHash<QString, MascarasLidasUf> h;
        for (const MascarasUf &e : TabelaDeMascaras()) {
            const QString uf = QString::fromLatin1(e.uf);
            MascarasLidasUf &v = h[uf];
            v.estado = uf.size() == 2;
            for (const EntradaMascara &entrada : e.mascaras) {
                const auto m = LerMascara(QString::fromLatin1(entrada.texto));
                if (!m)
                    continue;
                const QChar inicial = entrada.inicial ? QChar::fromLatin1(entrada.inicial) : QChar();
                v.mascaras.push_back({*m, entrada.de, entrada.ate, inicial});
                if (!inicial.isNull())
                    v.iniciais += inicial;
            }
        }
        return h;
    }();
    return lidas;
}

// the number formed by every digit but the last
qint64 SemOUltimo(QStringView digitos)
{
    qint64 v = 0;
    for (QChar c : digitos.chopped(1))
        v = v * 10 + (c.unicode() - u'0');
    return v;
}

bool Aplica(const MascaraLida &m, QChar inicial, QStringView digitos)
{
    if (m.inicial != inicial || digitos.size() != m.mascara.tamanho)
        return false;
    if (m.ate <= 0)
        return true;
    const qint64 n = SemOUltimo(digitos);
    return n >= m.de && n <= m.ate;
}

} // namespace

bool MascaraInscricaoAceita(QStringView mascara, QStringView digitos)
{
    const auto m = LerMascara(mascara);
    return m && Aceita(*m, digitos);
}

bool ValidarInscricaoEstadual(const QString &ie, const QString &uf, const AvisoInscricaoEstadual &avisar)
{
    const QString aparado = Aparar(ie);
    if (aparado == u"ISENTO" || aparado == u"ISENTA")
        return true;

    QString digitos = SomenteNumeros(ie);
    if (digitos.isEmpty())
        return false;
    bool soZeros = true;
    for (QChar c : digitos)
        if (c != u'0') {
            soZeros = false;
            break;
        }
    if (soZeros)
        return false;

    const auto &lidas = MascarasLidas();
    const auto it = lidas.constFind(uf);
    const bool achou = it != lidas.constEnd();
    // a state with masks is a code ValidarUF accepts: no need to ask it
    if (!(achou && it->estado) && !ValidarUF(uf) && avisar)
        avisar(QStringLiteral("Unidade federativa informada inválida"));
    if (!achou)
        return false;

    digitos.truncate(30);
    // a leading letter one of the state's masks asks for picks those masks
    QChar inicial = aparado.isEmpty() ? QChar() : aparado.front().toUpper();
    if (!it->iniciais.contains(inicial))
        inicial = QChar();
    for (const MascaraLida &m : it->mascaras)
        if (Aplica(m, inicial, digitos) && Aceita(m.mascara, digitos))
            return true;
    return false;
}
