// State registrations: the per-state validator (ValidarIE) and the
// mask-driven one (ValidarInscricaoEstadual) side by side.
//
// Valid numbers are the examples the state tax offices publish with their
// check-digit rules (SINTEGRA roteiros: AC 01.004.823/001-12, AL 24000004-8,
// AP 03.012.345-9, ES 99.999.999-0, BA 123456-63, 612345-57,
// 1234567-48 and 1623456-51, CE and PB 06000001-5, DF 07300001001-09,
// GO 10.987.654-7, MA 12000038-5, MT 0013000001-9, MG 062.307.904/0081,
// PA 15-999999-5, PI 01234567-9, PR 123.45678-50, PE 18.1.001.0000004-9 and
// e-Fisco 0321418-40, RJ 99.999.99-3, RN 20.040.040-1 and 20.0.040.040-0,
// RS 224/3658792, RO 0000000062521-3, RR 24006628-1, SC 251.040.852,
// SP 110.042.490.114 and P-01100424.3/002, SE 27123456-3,
// TO 29.01.022783-6), and numbers computed from those rules (AM, MS, and the
// cases below that exercise one branch of a rule).
#include "core/utils/state_registration.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <array>

namespace {

struct Caso
{
    const char *uf;
    const char *ie;
    bool validarIE;      // ValidarIE
    bool porMascara;     // ValidarInscricaoEstadual
};

void PrintTo(const Caso &c, std::ostream *os) { *os << c.uf << " \"" << c.ie << '"'; }

class InscricaoEstadual : public testing::TestWithParam<Caso>
{};

TEST_P(InscricaoEstadual, AmbosValidadores)
{
    const Caso &c = GetParam();
    const QString ie = QString::fromUtf8(c.ie);
    const QString uf = QString::fromLatin1(c.uf);
    EXPECT_EQ(ValidarIE(ie, uf), c.validarIE) << "ValidarIE";
    QStringList avisos;
    EXPECT_EQ(ValidarInscricaoEstadual(ie, uf, [&](const QString &t) { avisos << t; }), c.porMascara)
        << "ValidarInscricaoEstadual";
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(u'|').toStdString();
}

// A published sample of every state (and of each form a state still issues),
// with the places of its check digits counted from 0 in the text.
struct Amostra
{
    const char *uf;
    const char *ie;
    std::array<int, 2> dv; // -1: no second check digit
};

// The samples the state tax offices publish with their check-digit rules,
// and (AM, MS) numbers computed by the rule.
const Amostra kAmostras[] = {
    {"AC", "0100482300112", {11, 12}},
    {"AL", "240000048", {8, -1}},
    {"AP", "030123459", {8, -1}},      // first range: p = 5, d = 0
    {"AP", "030171387", {8, -1}},      // second range: p = 9, d = 1
    {"AP", "030190231", {8, -1}},      // from 03019023 on: p = 0, d = 0
    {"AM", "041552849", {8, -1}},
    {"AM", "999999990", {8, -1}},
    {"BA", "12345663", {6, 7}},        // eight digits, modulus 10
    {"BA", "61234557", {6, 7}},        // eight digits, modulus 11
    {"BA", "123456748", {7, 8}},       // nine digits, modulus 10
    {"BA", "162345651", {7, 8}},       // nine digits, modulus 11
    {"CE", "060000015", {8, -1}},
    {"DF", "0730000100109", {11, 12}},
    {"ES", "999999990", {8, -1}},
    {"GO", "109876547", {8, -1}},
    {"MA", "120000385", {8, -1}},
    {"MT", "00130000019", {10, -1}},
    {"MS", "283115947", {8, -1}},
    {"MG", "0623079040081", {11, 12}},
    {"PA", "159999995", {8, -1}},
    {"PB", "060000015", {8, -1}},
    {"PR", "1234567850", {8, 9}},
    {"PE", "032141840", {7, 8}},       // e-Fisco
    {"PE", "18100100000049", {13, -1}},
    {"PI", "012345679", {8, -1}},
    {"RJ", "99999993", {7, -1}},
    {"RN", "200400401", {8, -1}},
    {"RN", "2000400400", {9, -1}},
    {"RS", "2243658792", {9, -1}},
    {"RO", "00000000625213", {13, -1}},
    {"RR", "240066281", {8, -1}},
    {"SC", "251040852", {8, -1}},
    {"SP", "110042490114", {8, 11}},
    {"SP", "P011004243002", {9, -1}},  // rural producer
    {"SE", "271234563", {8, -1}},
    {"TO", "29010227836", {10, -1}},
    {"TO", "290227836", {8, -1}},
};

void PrintTo(const Amostra &a, std::ostream *os) { *os << a.uf << " \"" << a.ie << '"'; }

class AmostraPublicada : public testing::TestWithParam<Amostra>
{};

// the sample passes both validators; any other digit in a check-digit place
// fails both
TEST_P(AmostraPublicada, ValidaEOutroDigitoNao)
{
    const Amostra &a = GetParam();
    const QString uf = QString::fromLatin1(a.uf);
    const QString ie = QString::fromLatin1(a.ie);
    EXPECT_TRUE(ValidarIE(ie, uf)) << "ValidarIE";
    EXPECT_TRUE(ValidarInscricaoEstadual(ie, uf)) << "ValidarInscricaoEstadual";
    for (int posicao : a.dv) {
        if (posicao < 0)
            continue;
        for (int passo = 1; passo <= 9; ++passo) {
            QString errada = ie;
            errada[posicao] = QChar(u'0' + (ie[posicao].unicode() - u'0' + passo) % 10);
            SCOPED_TRACE(errada.toStdString());
            EXPECT_FALSE(ValidarIE(errada, uf)) << "ValidarIE";
            EXPECT_FALSE(ValidarInscricaoEstadual(errada, uf)) << "ValidarInscricaoEstadual";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(TodasAsUFs, AmostraPublicada, testing::ValuesIn(kAmostras));

// lengths, fixed prefixes and the parts of a rule beyond the weights
INSTANTIATE_TEST_SUITE_P(Formatos, InscricaoEstadual, testing::Values(
    Caso{"AC", "010048230011", false, false}, Caso{"AL", "24000004", false, false},
    Caso{"AP", "03012345", false, false}, Caso{"AM", "04155284", false, false},
    Caso{"BA", "1234566", false, false}, Caso{"CE", "0060000015", false, false},
    Caso{"DF", "073000010010", false, false}, Caso{"ES", "08256001", false, false},
    Caso{"GO", "10987654", false, false}, Caso{"MA", "12000038", false, false},
    Caso{"MT", "00130000", false, false}, Caso{"MS", "28311594", false, false},
    Caso{"MG", "062307904008", false, false}, Caso{"PA", "15999999", false, false},
    Caso{"PB", "16148574", false, false}, Caso{"PR", "123456785", false, false},
    Caso{"PE", "1810010000004", false, false}, Caso{"PI", "19301656", false, false},
    Caso{"RJ", "9999999", false, false}, Caso{"RN", "20040040", false, false},
    Caso{"RS", "224365879", false, false}, Caso{"RO", "100000000625213", false, false},
    Caso{"RR", "24006628", false, false}, Caso{"SC", "25104085", false, false},
    Caso{"SP", "11004249011", false, false}, Caso{"SE", "27123456", false, false},
    Caso{"TO", "2901022783", false, false},
    // a digit too many is not ignored
    Caso{"SP", "1100424901140", false, false}, Caso{"MT", "001300000191", false, false},
    Caso{"SP", "P011004243", false, false}, Caso{"SP", "P0110042430021", false, false},
    // fixed prefixes: right check digits, another state's beginning
    Caso{"AC", "0279359975655", false, false}, Caso{"DF", "0867468192230", false, false},
    Caso{"MA", "060000015", false, false}, Caso{"MS", "060000015", false, false},
    Caso{"PA", "060000015", false, false}, Caso{"GO", "125891873", false, false},
    // Goiás begins 10, 11, 15 or 20 to 29
    Caso{"GO", "200000004", true, true}, Caso{"GO", "110944020", true, true},
    // the prefixes the states issue today besides the first ones: Goiás 15,
    // Mato Grosso do Sul 50, Pará 75 to 79; the neighbouring ones stay refused
    Caso{"GO", "155891871", true, true}, Caso{"GO", "165891874", false, false},
    Caso{"MS", "503115940", true, true}, Caso{"MS", "513115943", false, false},
    Caso{"PA", "759999996", true, true}, Caso{"PA", "761234560", true, true},
    Caso{"PA", "771234562", true, true}, Caso{"PA", "781234565", true, true},
    Caso{"PA", "799999997", true, true}, Caso{"PA", "749999993", false, false},
    Caso{"PA", "809999994", false, false},
    // Alagoas: the third digit is the kind of firm (0, 3, 5, 7 or 8)
    Caso{"AL", "241626900", false, false},
    // Tocantins: the kind of firm is 01, 02, 03 or 99
    Caso{"TO", "29095936088", false, false}, Caso{"TO", "29048871548", false, false},
    Caso{"TO", "29990227836", true, true},
    // states whose rule fixes no prefix
    Caso{"PE", "02004531536890", true, true}, Caso{"RS", "0007507500", true, true},
    Caso{"AM", "000000019", true, true},
    // Minas Gerais: "PR" is not a pass any more; a registration is 13 digits
    Caso{"MG", "PR", false, false}, Caso{"MG", "PR0623079040082", false, false},
    Caso{"MG", "PR12345", false, false}, Caso{"mg", "pr999", false, false}));

// numbers that passed with a wrong check digit, and their right forms
INSTANTIATE_TEST_SUITE_P(DigitosVerificadores, InscricaoEstadual, testing::Values(
    // São Paulo: the twelfth digit is a check digit
    Caso{"SP", "110042490115", false, false},
    // Bahia: the first digit (eight digits) or the second (nine) picks the
    // modulus; the other modulus does not pass
    Caso{"BA", "12060011", false, false}, Caso{"BA", "12060047", true, true},
    Caso{"BA", "110226407", false, false}, Caso{"BA", "110226431", true, true},
    Caso{"BA", "102375336", true, true}, Caso{"BA", "274713703", true, true},
    // Amapá: a number of the first range checked with the second range's p and d
    Caso{"AP", "030116874", false, false}, Caso{"AP", "030116878", true, true},
    Caso{"AP", "030110020", true, true}, Caso{"AP", "030000000", false, false},
    // Rondônia: remainder 1 gives 0, remainder 0 gives 1
    Caso{"RO", "16053446882637", false, false}, Caso{"RO", "16053446882630", true, true},
    Caso{"RO", "93516438831701", true, true}, Caso{"RO", "93516438831700", false, false},
    // Goiás: remainder 0 or 1 gives 0, with no range or number set apart
    Caso{"GO", "101155761", false, false}, Caso{"GO", "101155760", true, true},
    Caso{"GO", "110944021", false, false},
    // Pernambuco e-Fisco and Tocantins' nine-digit form
    Caso{"PE", "626193818", true, true}, Caso{"PE", "032141850", false, false},
    Caso{"TO", "290408709", true, true}));

// where the two validators still answer differently: how each reads the text
INSTANTIATE_TEST_SUITE_P(Divergencias, InscricaoEstadual, testing::Values(
    // ValidarIE takes the text as typed; the masks read its digits
    Caso{"AL", "24.000.004-8", false, true}, Caso{"RO", "0000000062521-3", true, true},
    Caso{"SP", "110.042.490.114", false, true}, Caso{"SP", "P-01100424.3/002", false, true},
    Caso{"SP", "P011004243/002", false, true},
    // the masks read the digits after "PR" as a Minas Gerais number
    Caso{"MG", "PR0623079040081", false, true},
    // zero-filled by ValidarIE, an exact length in the masks
    Caso{"CE", "60000015", true, false}, Caso{"MT", "130000019", true, false}));

TEST(ValidarIE, IsentoVazioEPonto)
{
    for (const char *uf : {"SP", "BA", "EX", "", "XYZ"}) {
        const QString u = QString::fromLatin1(uf);
        SCOPED_TRACE(uf);
        EXPECT_TRUE(ValidarIE(QString(), u));
        EXPECT_TRUE(ValidarIE(QStringLiteral("   "), u));
        EXPECT_TRUE(ValidarIE(QStringLiteral("isento"), u));
        EXPECT_TRUE(ValidarIE(QStringLiteral(" ISENTA "), u));
        EXPECT_TRUE(ValidarIE(QStringLiteral("Isento de inscrição"), u));
        EXPECT_FALSE(ValidarIE(QStringLiteral("."), u));
        EXPECT_FALSE(ValidarIE(QStringLiteral(" . "), u));
        EXPECT_FALSE(ValidarIE(QStringLiteral("ISENO"), u));
    }
}

TEST(ValidarIE, UfEmMinusculasEUfDesconhecida)
{
    EXPECT_TRUE(ValidarIE(QStringLiteral("110042490114"), QStringLiteral("sp")));
    EXPECT_TRUE(ValidarIE(QStringLiteral("p011004243002"), QStringLiteral("Sp")));
    EXPECT_TRUE(ValidarIE(QStringLiteral(" 110042490114\t"), QStringLiteral("SP")));
    EXPECT_FALSE(ValidarIE(QStringLiteral("110042490114"), QStringLiteral("EX")));
    EXPECT_FALSE(ValidarIE(QStringLiteral("110042490114"), QStringLiteral("")));
    EXPECT_FALSE(ValidarIE(QStringLiteral("110042490114"), QStringLiteral("SPX")));
    // blanks inside the number make it invalid
    EXPECT_FALSE(ValidarIE(QStringLiteral("1100424 90114"), QStringLiteral("SP")));
    // non-ASCII digits are not digits
    EXPECT_FALSE(ValidarIE(QStringLiteral("11004249011٤"), QStringLiteral("SP")));
}

TEST(ValidarInscricaoEstadual, IsentoAntesDaUf)
{
    QStringList avisos;
    const auto avisar = [&](const QString &t) { avisos << t; };
    EXPECT_TRUE(ValidarInscricaoEstadual(QStringLiteral("ISENTO"), QStringLiteral("XX"), avisar));
    EXPECT_TRUE(ValidarInscricaoEstadual(QStringLiteral(" ISENTA "), QStringLiteral("XX"), avisar));
    EXPECT_TRUE(avisos.isEmpty());
    // unlike ValidarIE, only the two words in capitals are exempt, and an empty
    // registration is not valid
    EXPECT_FALSE(ValidarInscricaoEstadual(QStringLiteral("isento"), QStringLiteral("SP"), avisar));
    EXPECT_FALSE(ValidarInscricaoEstadual(QString(), QStringLiteral("SP"), avisar));
    EXPECT_FALSE(ValidarInscricaoEstadual(QStringLiteral("ABCDEF"), QStringLiteral("SP"), avisar));
    EXPECT_FALSE(ValidarInscricaoEstadual(QStringLiteral("000000000"), QStringLiteral("SC"), avisar));
    EXPECT_FALSE(ValidarInscricaoEstadual(QStringLiteral("000.000.000"), QStringLiteral("SC"), avisar));
    EXPECT_TRUE(avisos.isEmpty());
}

TEST(ValidarInscricaoEstadual, UfForaDaListaAvisaESegue)
{
    QStringList avisos;
    const auto avisar = [&](const QString &t) { avisos << t; };
    EXPECT_FALSE(ValidarInscricaoEstadual(QStringLiteral("110042490114"), QStringLiteral("EX"), avisar));
    EXPECT_EQ(avisos, QStringList{QStringLiteral("Unidade federativa informada inválida")});

    // CNPJ and CPF are not states: the message shows, then their masks apply
    avisos.clear();
    EXPECT_TRUE(ValidarInscricaoEstadual(QStringLiteral("11.222.333/0001-81"), QStringLiteral("CNPJ"), avisar));
    EXPECT_FALSE(ValidarInscricaoEstadual(QStringLiteral("11.222.333/0001-82"), QStringLiteral("CNPJ"), avisar));
    EXPECT_TRUE(ValidarInscricaoEstadual(QStringLiteral("111.444.777-35"), QStringLiteral("CPF"), avisar));
    EXPECT_FALSE(ValidarInscricaoEstadual(QStringLiteral("111.444.777-53"), QStringLiteral("CPF"), avisar));
    EXPECT_EQ(avisos.size(), 4);

    // without a receiver the answer is the same
    EXPECT_FALSE(ValidarInscricaoEstadual(QStringLiteral("110042490114"), QStringLiteral("EX")));
}

TEST(ValidarInscricaoEstadual, SoOsPrimeiros30Digitos)
{
    // a valid SC number followed by 25 more digits is 34 digits long: too long
    // for any mask, cut or not
    EXPECT_FALSE(ValidarInscricaoEstadual(QStringLiteral("251040852") + QString(25, u'1'), QStringLiteral("SC")));
    EXPECT_TRUE(ValidarInscricaoEstadual(QStringLiteral("ie 251.040.852 (matriz)"), QStringLiteral("SC")));
}

// a one-digit mask whose check digit sits in a blank position (always 0):
// only the template letter decides
QString MascaraDeUmaLetra(QChar letra)
{
    return QStringLiteral("1.01.0.D.11.04. .  .  .") + QString(13, u' ') + letra + QStringLiteral(".01.00");
}

TEST(MascaraInscricao, LetrasDoModelo)
{
    const std::pair<char, const char *> casos[] = {
        {'N', "0123456789"}, {'X', "0123456789"}, {'Y', "0123456789"}, {'A', "123456789"},
        {'B', "03578"}, {'C', "47"}, {'D', "34"}, {'E', "08"}, {'F', "015"}, {'G', "1789"},
        {'H', "0123"}, {'I', "01234"}, {'J', "09"}, {'K', "1239"}, {'L', "0123458"}, {'M', "679"},
        {'P', "123"}, {'7', "7"}, {' ', ""},
    };
    for (const auto &[letra, aceitos] : casos) {
        QString obtidos;
        for (char16_t c = u'0'; c <= u'9'; ++c)
            if (MascaraInscricaoAceita(MascaraDeUmaLetra(QChar(letra)), QStringView(&c, 1)))
                obtidos += QChar(c);
        EXPECT_EQ(obtidos.toStdString(), aceitos) << "letra '" << letra << "'";
    }
}

TEST(MascaraInscricao, CamposQueNaoSaoNumerosNaoAceitam)
{
    const QString boa = QStringLiteral("1.09.0.E.11.01. .  .  .     NNNNNNNNX.14.00");
    const QString sc = QStringLiteral("251040852");
    ASSERT_TRUE(MascaraInscricaoAceita(boa, sc));
    auto trocar = [&](int posicao, const char *texto) {
        QString m = boa;
        m.replace(posicao - 1, int(qstrlen(texto)), QString::fromLatin1(texto));
        return m;
    };
    EXPECT_FALSE(MascaraInscricaoAceita(trocar(1, " "), sc));   // no mask in the slot
    EXPECT_FALSE(MascaraInscricaoAceita(trocar(3, "X9"), sc));  // length
    EXPECT_FALSE(MascaraInscricaoAceita(trocar(6, "P"), sc));   // parameter
    EXPECT_FALSE(MascaraInscricaoAceita(trocar(10, "1 "), sc)); // modulus
    EXPECT_FALSE(MascaraInscricaoAceita(trocar(10, "00"), sc)); // modulus zero
    EXPECT_FALSE(MascaraInscricaoAceita(trocar(13, "99"), sc)); // no such weight table
    EXPECT_FALSE(MascaraInscricaoAceita(trocar(39, "15"), sc)); // position past 14
    EXPECT_FALSE(MascaraInscricaoAceita(trocar(8, "Z"), sc));   // option computes no digit
    EXPECT_FALSE(MascaraInscricaoAceita(boa.left(40), sc));
}

} // namespace
