// State registrations: the per-state validator (ValidarIE) and the
// mask-driven one (ValidarInscricaoEstadual) side by side.
//
// Valid numbers are the examples the state tax offices publish with their
// check-digit rules (SINTEGRA roteiros: AC 01.004.823/001-12, AL 24000004-8,
// AP 03.012.345-9, BA 123456-63, 612345-57, 1234567-48 and 1623456-51,
// CE 06000001-5, DF 07300001001-09, GO 10.987.654-7, MA 12000038-5,
// MT 0013000001-9, MG 062.307.904/0081, PA 15-999999-5, PR 123.45678-50,
// PE 18.1.001.0000004-9 and e-Fisco 0321418-40, RJ 99.999.99-3,
// RN 20.040.040-1, RS 224/3658792, RO 0000000062521-3, RR 24006628-1,
// SC 251.040.852, SP 110.042.490.114 and P-01100424.3/002, SE 27123456-3,
// TO 29.01.022783-6), and numbers computed from those rules where a
// published example does not fit a mask (AM, ES, PB, PI, MS).
#include "core/utils/state_registration.h"

#include <gtest/gtest.h>

#include <QStringList>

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

// a valid number of every state, the same with a wrong check digit, and with
// a wrong length
INSTANTIATE_TEST_SUITE_P(TodasAsUFs, InscricaoEstadual, testing::Values(
    Caso{"AC", "0100482300112", true, true}, Caso{"AC", "0100482300113", false, false},
    Caso{"AC", "010048230011", false, false},
    Caso{"AL", "240000048", true, true}, Caso{"AL", "240000049", false, false},
    Caso{"AL", "24000004", false, false},
    Caso{"AP", "030123459", true, true}, Caso{"AP", "030123450", false, false},
    Caso{"AP", "03012345", false, false},
    Caso{"AM", "041552849", true, true}, Caso{"AM", "041552840", false, false},
    Caso{"AM", "04155284", false, false},
    Caso{"BA", "12345663", true, true}, Caso{"BA", "12345664", false, false},
    Caso{"BA", "61234557", true, true}, Caso{"BA", "61234558", false, false},
    Caso{"BA", "1234566", false, false},
    Caso{"CE", "060000015", true, true}, Caso{"CE", "060000016", false, false},
    Caso{"CE", "0060000015", false, false},
    Caso{"DF", "0730000100109", true, true}, Caso{"DF", "0730000100100", false, false},
    Caso{"DF", "073000010010", false, false},
    Caso{"ES", "082560013", true, true}, Caso{"ES", "082560014", false, false},
    Caso{"ES", "08256001", false, false},
    Caso{"GO", "109876547", true, true}, Caso{"GO", "109876548", false, false},
    Caso{"GO", "10987654", false, false},
    Caso{"MA", "120000385", true, true}, Caso{"MA", "120000386", false, false},
    Caso{"MA", "12000038", false, false},
    Caso{"MT", "00130000019", true, true}, Caso{"MT", "00130000010", false, false},
    Caso{"MT", "00130000", false, false},
    Caso{"MS", "283115947", true, true}, Caso{"MS", "283115948", false, false},
    Caso{"MS", "28311594", false, false},
    Caso{"MG", "0623079040081", true, true}, Caso{"MG", "0623079040082", false, false},
    Caso{"MG", "0623079040071", false, false}, Caso{"MG", "062307904008", false, false},
    Caso{"PA", "159999995", true, true}, Caso{"PA", "159999996", false, false},
    Caso{"PA", "15999999", false, false},
    Caso{"PB", "161485740", true, true}, Caso{"PB", "161485741", false, false},
    Caso{"PB", "16148574", false, false},
    Caso{"PR", "1234567850", true, true}, Caso{"PR", "1234567851", false, false},
    Caso{"PR", "1234567840", false, false}, Caso{"PR", "123456785", false, false},
    Caso{"PE", "18100100000049", true, true}, Caso{"PE", "18100100000040", false, false},
    Caso{"PE", "1810010000004", false, false},
    Caso{"PI", "193016567", true, true}, Caso{"PI", "193016568", false, false},
    Caso{"PI", "19301656", false, false},
    Caso{"RJ", "99999993", true, true}, Caso{"RJ", "99999994", false, false},
    Caso{"RJ", "9999999", false, false},
    Caso{"RN", "200400401", true, true}, Caso{"RN", "200400402", false, false},
    Caso{"RN", "20040040", false, false},
    Caso{"RS", "2243658792", true, true}, Caso{"RS", "2243658793", false, false},
    Caso{"RS", "224365879", false, false},
    Caso{"RO", "00000000625213", true, true}, Caso{"RO", "00000000625214", false, false},
    Caso{"RO", "100000000625213", false, false},
    Caso{"RR", "240066281", true, true}, Caso{"RR", "240066282", false, false},
    Caso{"RR", "24006628", false, false},
    Caso{"SC", "251040852", true, true}, Caso{"SC", "251040853", false, false},
    Caso{"SC", "25104085", false, false},
    Caso{"SP", "110042490114", true, true}, Caso{"SP", "110042491114", false, false},
    Caso{"SP", "11004249011", false, false},
    Caso{"SP", "P011004243002", true, true}, Caso{"SP", "P011004244002", false, false},
    Caso{"SE", "271234563", true, true}, Caso{"SE", "271234564", false, false},
    Caso{"SE", "27123456", false, false},
    Caso{"TO", "29010227836", true, true}, Caso{"TO", "29010227837", false, false},
    Caso{"TO", "2901022783", false, false}));

// numbers the states issue today beside the older forms
INSTANTIATE_TEST_SUITE_P(FormasAtuais, InscricaoEstadual, testing::Values(
    // Bahia, nine digits: modulus 10 when the second digit is 0-5 or 8, else 11
    Caso{"BA", "123456748", true, true}, Caso{"BA", "162345651", true, true},
    Caso{"BA", "102375336", true, true}, Caso{"BA", "274713703", true, true},
    Caso{"BA", "123456749", false, false}, Caso{"BA", "123456758", false, false},
    Caso{"BA", "162345650", false, false},
    // Pernambuco e-Fisco, nine digits with two check digits
    Caso{"PE", "032141840", true, true}, Caso{"PE", "626193818", true, true},
    Caso{"PE", "032141841", false, false}, Caso{"PE", "032141850", false, false},
    // Tocantins, nine digits; the eleven-digit form is the same number with the
    // kind of firm in the third and fourth digits
    Caso{"TO", "290227836", true, true}, Caso{"TO", "290408709", true, true},
    Caso{"TO", "290227837", false, false},
    // Minas Gerais: "PR" is not a pass any more; a registration is 13 digits
    Caso{"MG", "PR", false, false}, Caso{"MG", "PR0623079040082", false, false},
    Caso{"MG", "PR12345", false, false}, Caso{"mg", "pr999", false, false}));

// where the two validators answer differently, as each describes the state
INSTANTIATE_TEST_SUITE_P(Divergencias, InscricaoEstadual, testing::Values(
    // ValidarIE takes the text as typed; the masks read its digits
    Caso{"AL", "24.000.004-8", false, true}, Caso{"RO", "0000000062521-3", true, true},
    Caso{"SP", "110.042.490.114", false, true},
    // zero-filled by ValidarIE, an exact length in the masks
    Caso{"CE", "60000015", true, false}, Caso{"MT", "130000019", true, false},
    // prefixes and digit classes only the masks demand
    Caso{"AC", "0279359975655", true, false}, Caso{"DF", "0867468192230", true, false},
    Caso{"AM", "999999990", true, false}, Caso{"ES", "999999990", true, false},
    Caso{"PB", "060000015", true, false}, Caso{"PI", "012345679", true, false},
    Caso{"AL", "241626900", true, false}, Caso{"PE", "02004531536890", true, false},
    // Tocantins: kind of firm "09" passes the mask template, not ValidarIE;
    // "04" passes neither
    Caso{"TO", "29095936088", false, true}, Caso{"TO", "29048871548", false, false},
    // Rio Grande do Sul: the municipality 000 is refused by ValidarIE only
    Caso{"RS", "0007507500", false, true},
    // Amazonas: a sum below 11 gives 11 - S
    Caso{"AM", "000000019", true, false},
    // Bahia, eight digits: the masks try both moduli whatever the first digit
    Caso{"BA", "12060011", false, true}, Caso{"BA", "110226407", false, true},
    // São Paulo: the masks check the ninth digit only
    Caso{"SP", "110042490115", false, true},
    // São Paulo rural producer: nothing after the ninth digit is examined
    Caso{"SP", "P011004243/002", true, true}, Caso{"SP", "P011004243", true, false},
    Caso{"SP", "P-01100424.3/002", false, true},
    // Minas Gerais: the masks read the digits after "PR"
    Caso{"MG", "PR0623079040081", false, true},
    // Amapá: ValidarIE picks p and d by range, the masks try all three
    Caso{"AP", "030110020", true, true}, Caso{"AP", "030171387", true, true},
    Caso{"AP", "030116874", false, true},
    // Goiás: remainder 1 inside 10103105-10119997 gives 1 in ValidarIE; the
    // number 11094402 takes 0 or 1 there
    Caso{"GO", "101155761", true, false}, Caso{"GO", "110944020", true, true},
    Caso{"GO", "110944021", true, false}, Caso{"GO", "155891871", true, true},
    // Rondônia: remainder 0 gives "1" in ValidarIE, "0" in the masks;
    // remainder 1 lets ValidarIE accept any last digit
    Caso{"RO", "93516438831701", true, false}, Caso{"RO", "16053446882637", true, false}));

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
        {'H', "0123"}, {'I', "01234"}, {'J', "09"}, {'K', "1239"}, {'7', "7"}, {' ', ""},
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
