// Per-bank rules against published examples: the banks' layout manuals and
// slips issued with them. Every typeable line is also decoded back into its
// bar code with its check digits, so an example that does not agree with
// itself is caught here and not taken as truth.
#include "slip_test_support.h"

#include "banking/slipkit/slip_bank.h"
#include "banking/slipkit/slip_error.h"
#include "banking/slipkit/slip_title.h"
#include "core/utils/utils.h"

#include <gtest/gtest.h>

namespace {

// Checks the slip kit's rules bank by bank: the nosso-número check digit, the 25-digit free field,
// the 44-digit bar code, the typeable line and the texts printed in the slip's boxes. Each case is
// a DadosTitulo that preencher puts into a TgbTitulo; the title then gives the digit, the free
// field and the code, and the code gives the line. The table casos feeds the parameterised test,
// while the plain tests cover digits alone, free fields of further banks, refusals and printed
// texts. A case names just the fields it needs and leaves the others at their defaults.
struct CasoBanco
{
    const char *nome; // where the example comes from
    DadosTitulo dados;
    const char *digito;     // nosso-número check digit, "" not checked
    const char *campoLivre; // 25 digits
    const char *codigoBarras;
    const char *linha;
};

// The 44-digit code a typeable line stands for, after checking the three
// field digits and the general digit; empty when the line does not agree.
QString codigoDaLinha(const QString &linha)
{
    // Dots and blanks go first. The 47 digits left are three fields of 9, 10 and 10 digits, each
    // followed by its check digit, then the general digit and 14 digits of due-date factor and
    // value.
    const QString d = SomenteNumeros(linha);
    if (d.size() != 47)
        return QString();
    // Each pair is a field's start and length, and its check digit stands right after it, at 9, 20
    // and 31. For the first example 001900000 gives 9×1 + 1×2 = 11, so the digit is 9.
    for (auto [inicio, tamanho] : {std::pair{0, 9}, std::pair{10, 10}, std::pair{21, 10}})
        if (Modulo10(QStringView(d).mid(inicio, tamanho)) != d.mid(inicio + tamanho, 1))
            return QString();
    // Puts the parts back in bar code order: bank and currency, general digit, factor and value,
    // then the free field gathered from the three fields as 5 + 10 + 10 digits. The three field
    // digits are dropped, which leaves 4 + 1 + 14 + 25 = 44.
    const QString codigo = d.mid(0, 4) + d.mid(32, 1) + d.mid(33, 14) + d.mid(4, 5) + d.mid(10, 10) + d.mid(21, 10);
    QString semDigito = codigo;
    // The general digit is computed over the other 43 digits, so it has to be taken out of
    // position 4 before the sum.
    semDigito.remove(4, 1);
    QString geral = Modulo11(semDigito, 9, false);
    // A bar code never carries 0 as its general digit; 1 stands in its place.
    if (geral == QLatin1String("0"))
        geral = QStringLiteral("1");
    return geral == codigo.mid(4, 1) ? codigo : QString();
}

// The expected strings of a row must agree with one another. After the first five digits a bar
// code holds a four-digit due-date factor and a ten-digit value in cents: 2008-02-03 is 3771 days
// after 1997-10-07, and 135,00 becomes 0000013500. The factor starts again at 1000 on 2025-02-22,
// so the Safra slip due a day later has 1001 and the Itaú one of 2029-05-20 has 2548. A value of 0
// is valid and gives ten zeros.
const CasoBanco casos[] = {
    // Banco do Brasil, 7-digit agreement: the agreement leads the 17-digit nosso número
    {"001 convênio 7",
     {.banco = "001", .agencia = "4042", .cedente = "61900", .carteira = "18", .convenio = "1238798",
      .nossoNumero = "12387987777700168", .vencimento = QDate(2008, 2, 3), .valor = "135,00"},
     "2", "0000001238798777770016818", "00193377100000135000000001238798777770016818",
     "00190.00009 01238.798779 77700.168188 3 37710000013500"},
    {"001 convênio 7, outro valor",
     {.banco = "001", .agencia = "4042", .cedente = "61900", .carteira = "18", .convenio = "1238798",
      .nossoNumero = "12387987777700168", .vencimento = QDate(2008, 2, 1), .valor = "723,56"},
     "", "0000001238798777770016818", "00194376900000723560000001238798777770016818",
     "00190.00009 01238.798779 77700.168188 4 37690000072356"},
    {"001 convênio 6",
     {.banco = "001", .agencia = "4042", .cedente = "61900", .carteira = "18", .convenio = "123879",
      .nossoNumero = "12387901234", .vencimento = QDate(2008, 2, 1), .valor = "135,00"},
     "5", "1238790123440420006190018", "00192376900000135001238790123440420006190018",
     "00191.23876 90123.440423 00061.900189 2 37690000013500"},
    {"001 convênio 4 (mesmo leiaute do convênio 6)",
     {.banco = "001", .agencia = "4042", .cedente = "61900", .carteira = "18", .convenio = "1238",
      .nossoNumero = "12380123456", .vencimento = QDate(2008, 2, 1), .valor = "135,00"},
     "0", "1238012345640420006190018", "00191376900000135001238012345640420006190018",
     "00191.23801 12345.640424 00061.900189 1 37690000013500"},
    // Banco da Amazônia: no published slip found; the layout of the rule
    {"003 leiaute",
     {.banco = "003", .agencia = "1234", .convenio = "5678", .nossoNumero = "5678000000000021",
      .vencimento = QDate(2027, 3, 10), .valor = "999,99"},
     "0", "1234567856780000000000218", "00394174600000999991234567856780000000000218",
     "00391.23450 67856.780001 00000.002188 4 17460000099999"},
    {"021 BANESTES",
     {.banco = "021", .agencia = "274", .conta = "14542047", .carteira = "11", .nossoNumero = "69240101",
      .vencimento = QDate(2015, 6, 26), .valor = "1278,90"},
     "68", "6924010100014542047202193", "02199647100001278906924010100014542047202193",
     "02196.92407 10100.014546 20472.021938 9 64710000127890"},
    {"097 CrediSIS",
     {.banco = "097", .agencia = "0001", .cedente = "100000", .carteira = "18",
      .nossoNumero = "09750001100000000095", .vencimento = QDate(2008, 2, 1), .valor = "135,00"},
     "5", "0000009750001100000000095", "09791376900000135000000009750001100000000095",
     "09790.00007 09750.001100 00000.000950 1 37690000013500"},
    // Caixa on SIGCB: beneficiary 005507 (digit 7), nosso número 14 + the
    // sequence 19 (registered, issued by the beneficiary)
    {"104 Caixa SIGCB, carteira registrada",
     {.banco = "104", .agencia = "1565", .cedente = "5507", .carteira = "RG", .nossoNumero = "19",
      .vencimento = QDate(2012, 7, 8), .valor = "2952,95"},
     "7", "0055077000100040000000190", "10491538800002952950055077000100040000000190",
     "10490.05505 77000.100048 00000.001909 1 53880000295295"},
    {"104 Caixa SIGCB, carteira sem registro, vencimento após o novo fator",
     {.banco = "104", .agencia = "1234", .cedente = "987654", .carteira = "SR", .nossoNumero = "345",
      .vencimento = QDate(2026, 2, 4), .valor = "123,45"},
     "3", "9876545000200040000003456", "10491134700000123459876545000200040000003456",
     "10499.87652 45000.200043 00000.034561 1 13470000012345"},
    {"237 Bradesco carteira 06",
     {.banco = "237", .agencia = "1172", .conta = "0403005", .carteira = "06", .nossoNumero = "75896452",
      .vencimento = QDate(2009, 4, 30), .valor = "2952,95"},
     "", "1172060007589645204030050", "23795422300002952951172060007589645204030050",
     "23791.17209 60007.589645 52040.300502 5 42230000295295"},
    {"237 Bradesco carteira 03",
     {.banco = "237", .agencia = "4042", .conta = "61900", .carteira = "03", .nossoNumero = "777700168",
      .vencimento = QDate(2008, 2, 2), .valor = "135,00"},
     "", "4042030077770016800619000", "23791377000000135004042030077770016800619000",
     "23794.04201 30077.770011 68006.190000 1 37700000013500"},
    // Banco Real: the free field of a published slip (issued under code
    // 356); the collection digit 9 stands in position 12
    {"275 Banco Real",
     {.banco = "275", .agencia = "0531", .conta = "5705853", .digitoConta = "1", .carteira = "06",
      .nossoNumero = "123", .vencimento = QDate(2011, 2, 5), .valor = "355,00"},
     "9", "0531570585390000000000123", "27598486900000355000531570585390000000000123",
     "27590.53156 70585.390001 00000.001230 8 48690000035500"},
    {"341 Itaú carteira 175",
     {.banco = "341", .agencia = "0810", .conta = "53678", .carteira = "175", .nossoNumero = "12345678",
      .vencimento = QDate(2009, 8, 14), .valor = "0"},
     "4", "1751234567840810536789000", "34191432900000000001751234567840810536789000",
     "34191.75124 34567.840813 05367.890000 1 43290000000000"},
    {"341 Itaú carteira 175, outro título",
     {.banco = "341", .agencia = "0810", .conta = "53678", .carteira = "175", .nossoNumero = "258281",
      .vencimento = QDate(2008, 2, 2), .valor = "135,00"},
     "7", "1750025828170810536789000", "34191377000000135001750025828170810536789000",
     "34191.75009 25828.170818 05367.890000 1 37700000013500"},
    {"341 Itaú carteira 168",
     {.banco = "341", .agencia = "0810", .conta = "53678", .carteira = "168", .nossoNumero = "258281",
      .vencimento = QDate(2004, 9, 5), .valor = "135,00"},
     "2", "1680025828120810536789000", "34194252500000135001680025828120810536789000",
     "34191.68004 25828.120813 05367.890000 4 25250000013500"},
    {"341 Itaú carteira 196 (seu número e código do cliente)",
     {.banco = "341", .agencia = "0810", .conta = "53678", .carteira = "196", .convenio = "12345",
      .nossoNumero = "258281", .seuNumero = "1234567", .vencimento = QDate(2004, 9, 5), .valor = "135,00"},
     "", "1960025828112345671234550", "34191252500000135001960025828112345671234550",
     "34191.96005 25828.112349 56712.345505 1 25250000013500"},
    {"341 Itaú carteira 196, código do cliente de 4 dígitos",
     {.banco = "341", .agencia = "0810", .conta = "53678", .carteira = "196", .convenio = "1234",
      .nossoNumero = "258281", .seuNumero = "123456", .vencimento = QDate(2004, 9, 5), .valor = "135,00"},
     "", "1960025828101234560123440", "34192252500000135001960025828101234560123440",
     "34191.96005 25828.101235 45601.234409 2 25250000013500"},
    {"341 Itaú carteira 109, vencimento em 2029",
     {.banco = "341", .agencia = "1248", .conta = "02124", .carteira = "109", .nossoNumero = "00010152",
      .vencimento = QDate(2029, 5, 20), .valor = "6757,87"},
     "7", "1090001015271248021246000", "34194254800006757871090001015271248021246000",
     "34191.09008 01015.271248 80212.460002 4 25480000675787"},
    {"399 HSBC CNR",
     {.banco = "399", .agencia = "4042", .cedente = "1122334", .carteira = "CNR", .nossoNumero = "12345678",
      .vencimento = QDate(2009, 4, 8), .valor = "2952,95"},
     "", "1122334000001234567809892", "39998420100002952951122334000001234567809892",
     "39991.12232 34000.001239 45678.098927 8 42010000295295"},
    {"399 HSBC CNR, outro título",
     {.banco = "399", .agencia = "1234", .cedente = "0016324", .carteira = "CNR", .nossoNumero = "07778899",
      .vencimento = QDate(2004, 9, 3), .valor = "934,23"},
     "", "0016324000000777889924742", "39993252300000934230016324000000777889924742",
     "39990.01633 24000.000778 78899.247429 3 25230000093423"},
    {"422 Safra, vencimento depois de 22/02/2025",
     {.banco = "422", .agencia = "0040", .digitoAgencia = "0", .cedente = "00027824", .digitoCedente = "7",
      .nossoNumero = "26173001", .vencimento = QDate(2025, 2, 23), .valor = "180,84"},
     "1", "7004000002782472617300112", "42296100100000180847004000002782472617300112",
     "42297.00408 00002.782472 26173.001129 6 10010000018084"},
    {"422 Safra",
     {.banco = "422", .agencia = "1150", .digitoAgencia = "0", .cedente = "00627672", .digitoCedente = "9",
      .nossoNumero = "50153004", .vencimento = QDate(2016, 3, 30), .valor = "5543,05"},
     "5", "7115000062767295015300452", "42291674900005543057115000062767295015300452",
     "42297.11504 00062.767298 50153.004523 1 67490000554305"},
    {"745 Citibank",
     {.banco = "745", .agencia = "0093", .cedente = "030508044", .digitoCedente = "6", .carteira = "621",
      .nossoNumero = "00000000002", .vencimento = QDate(2012, 9, 10), .valor = "9,99"},
     "7", "3621305080446000000000027", "74595545200000009993621305080446000000000027",
     "74593.62138 05080.446007 00000.000273 5 54520000000999"},
    {"745 Citibank, outra conta",
     {.banco = "745", .agencia = "0121", .cedente = "026442402", .digitoCedente = "0", .carteira = "611",
      .nossoNumero = "00000000159", .vencimento = QDate(2013, 9, 27), .valor = "2,00"},
     "7", "3611264424020000000001597", "74591583400000002003611264424020000000001597",
     "74593.61122 64424.020002 00000.015974 1 58340000000200"},
    {"745 Citibank, terceiro título",
     {.banco = "745", .agencia = "0121", .cedente = "026442402", .digitoCedente = "0", .carteira = "611",
      .nossoNumero = "200", .vencimento = QDate(2013, 11, 20), .valor = "774,30"},
     "3", "3611264424020000000002003", "74597588800000774303611264424020000000002003",
     "74593.61122 64424.020002 00000.020032 7 58880000077430"},
    // SICOOB: the worked example of the bank's nosso-número rule
    {"756 SICOOB",
     {.banco = "756", .agencia = "4327", .cedente = "123", .digitoCedente = "4", .carteira = "1",
      .nossoNumero = "21", .vencimento = QDate(2026, 6, 15), .valor = "123,45"},
     "8", "1432701000123400000218001", "75699147800000123451432701000123400000218001",
     "75691.43279 01000.123404 00002.180016 9 14780000012345"},
};

// Fixture of the table-driven test only, which runs under the name Exemplos/PorBanco. The plain
// TEST(PorBanco, ...) cases further down form a suite of their own and do not use this class, so
// the filter PorBanco.* runs those and leaves the table out.
class PorBanco : public ::testing::TestWithParam<CasoBanco>
{
};

// Follows one title through every stage, from digit to typeable line. The checks are EXPECTs, so a
// wrong free field does not hide what the later stages produced, and the first stage that differs
// shows where the rule went wrong.
TEST_P(PorBanco, DigitFreeFieldBarCodeAndTypeableLine)
{
    const CasoBanco &c = GetParam();
    TgbTitulo t;
    preencher(t, c.dados);
    // An empty digit means that the example gives none to compare, not that the bank has none.
    if (*c.digito) {
        EXPECT_EQ(t.CalcularDigitoNossoNumero(), c.digito);
    }
    EXPECT_EQ(CampoLivreBoleto(t), c.campoLivre);
    const TgbCobCodBar codigo = t.GerarCodigoBarra();
    EXPECT_EQ(codigo.Codigo, c.codigoBarras);
    EXPECT_EQ(codigo.GerarLinhaDigitavel(), c.linha);
    // Compares the row with itself, without the title: a failure here alone points to a mistyped
    // example and not to the bank's rule.
    EXPECT_EQ(codigoDaLinha(c.linha), c.codigoBarras) << "the published line does not decode to its code";
}

INSTANTIATE_TEST_SUITE_P(Exemplos, PorBanco, ::testing::ValuesIn(casos),
                         [](const ::testing::TestParamInfo<CasoBanco> &info) {
                             // The index comes first because several rows share a bank and test
                             // names must be unique, as in caso0_001. The row's own description
                             // cannot serve, since its blanks and commas are not allowed in a test
                             // name. A row put in the middle renames those after it.
                             return "caso" + std::to_string(info.index) + "_" + info.param.dados.banco;
                         });

// Caixa's SIGCB slips against the check digits computed here as Caixa
// publishes them, without the kit's routines: modulus 11 with weights 2 to
// 9 from the right, 11 less the remainder and 0 above 9, for the nosso
// número, the beneficiary's code and the free field; the bar code's general
// digit the same with 1 in place of 0; modulus 10 (weights 2, 1, digits of
// the products added) for the three fields of the typeable line.
TEST(PorBanco, CaixaSigcbCodesAgreeWithTheBanksCheckDigits)
{
    // For the beneficiary 005507, from the right: 7×2 + 0×3 + 5×4 + 5×5 = 59, which leaves 4 over
    // 11, so the digit is 11 − 4 = 7.
    const auto modulo11 = [](const std::string &d) {
        int soma = 0, peso = 2;
        for (auto it = d.rbegin(); it != d.rend(); ++it) {
            soma += (*it - '0') * peso;
            peso = peso == 9 ? 2 : peso + 1;
        }
        // Remainders 0 and 1 give 11 and 10, which do not fit in one digit; both become 0.
        const int r = 11 - soma % 11;
        return char('0' + (r > 9 ? 0 : r));
    };
    // For 104900550 the products, with their digits added, come to 5 + 1 + 9 + 8 + 2 = 25, so the
    // digit is 5.
    const auto modulo10 = [](const std::string &d) {
        int soma = 0, peso = 2;
        for (auto it = d.rbegin(); it != d.rend(); ++it) {
            const int p = (*it - '0') * peso;
            // A product is at most 18, so its tens and units are all there is to add.
            soma += p / 10 + p % 10;
            peso = 3 - peso;
        }
        // The outer remainder turns the 10 of an exact multiple into 0.
        return char('0' + (10 - soma % 10) % 10);
    };
    // The second column is the two-digit prefix expected for the wallet in the first. RG and an
    // empty wallet lead to 14, SR to 24, and a wallet already given as 24 stays so. The other
    // columns range from a single digit, which needs padding, to the full six digits of a code and
    // fifteen of a sequence.
    const struct {
        const char *carteira, *modalidade, *beneficiario, *sequencia;
    } casos[] = {
        {"RG", "14", "005507", "19"}, {"SR", "24", "987654", "123456789012345"}, {"", "14", "1", "9"},
        {"24", "24", "340001", "900000000000001"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.sequencia);
        TgbTitulo t;
        // The agency is filled in although the expected code below has no place for it, so a free
        // field that took it in would be noticed.
        preencher(t, {.banco = "104", .agencia = "0123", .cedente = c.beneficiario, .carteira = c.carteira,
                      .nossoNumero = c.sequencia, .vencimento = QDate(2027, 3, 10), .valor = "1234,56"});
        // Two digits of prefix and fifteen of sequence, 17 in all. RG with 19 gives
        // 14000000000000019, whose sum is 18 + 3 + 36 + 2 = 59 and whose digit is 7.
        const std::string nosso = std::string(c.modalidade) + QString::fromLatin1(c.sequencia)
                                                                  .rightJustified(15, QLatin1Char('0'))
                                                                  .toStdString();
        EXPECT_EQ(t.CalcularDigitoNossoNumero().toStdString(), std::string(1, modulo11(nosso)));
        const std::string b = QString::fromLatin1(c.beneficiario).rightJustified(6, QLatin1Char('0')).toStdString();
        // The prefix is split up: its first digit goes after the first three of the sequence, its
        // second after the next three, and the last nine follow. With the code and its digit this
        // makes 6 + 1 + 3 + 1 + 3 + 1 + 9 = 24 digits. For 005507 and 19 they are 005507 7 000 1
        // 000 4 000000019.
        std::string livre = b + modulo11(b) + nosso.substr(2, 3) + nosso[0] + nosso.substr(5, 3) + nosso[1] +
                            nosso.substr(8, 9);
        // The 25th digit covers the 24 before it, the beneficiary's own check digit included, so
        // it can only be added last.
        livre += modulo11(livre);
        // 1746 is the factor of 2027-03-10, which is 746 days after the restart at 1000, and
        // 0000123456 is the value in cents. The general digit is still absent here, since it is
        // computed over these 43 digits.
        std::string codigo = "1049" + QString::fromLatin1("1746").toStdString() + "0000123456" + livre;
        char geral = modulo11(codigo);
        // Inserting the digit moves everything from position 4 on by one, so the free field starts
        // at 19 in the cuts below.
        codigo.insert(4, 1, geral == '0' ? '1' : geral);
        const TgbCobCodBar barras = t.GerarCodigoBarra();
        EXPECT_EQ(barras.Codigo.toStdString(), codigo);
        // The first field joins bank and currency to the first five digits of the free field; the
        // other two take ten digits each, from 24 and from 34.
        const std::string c1 = codigo.substr(0, 4) + codigo.substr(19, 5), c2 = codigo.substr(24, 10),
                          c3 = codigo.substr(34, 10);
        // Each field has a dot after its fifth digit and its own check digit at the end. The
        // general digit stands alone, and the 14 digits of factor and value close the line without
        // a check digit of their own.
        const std::string linha = c1.substr(0, 5) + "." + c1.substr(5) + modulo10(c1) + " " + c2.substr(0, 5) + "." +
                                  c2.substr(5) + modulo10(c2) + " " + c3.substr(0, 5) + "." + c3.substr(5) +
                                  modulo10(c3) + " " + codigo[4] + " " + codigo.substr(5, 14);
        EXPECT_EQ(barras.GerarLinhaDigitavel().toStdString(), linha);
    }
    // a sequence or a beneficiary code that does not fit is named
    TgbTitulo t;
    // Each of the two titles breaks one limit only: here a code of seven digits where six fit,
    // below a sequence of 16 where 15 fit. The other field is valid each time, so the error can
    // come from nowhere else.
    preencher(t, {.banco = "104", .cedente = "1234567", .nossoNumero = "1", .vencimento = QDate(2027, 3, 10)});
    EXPECT_THROW(t.GerarCodigoBarra(), ErroBoleto);
    preencher(t, {.banco = "104", .cedente = "123456", .nossoNumero = "1234567890123456", .vencimento = QDate(2027, 3, 10)});
    EXPECT_THROW(t.GerarCodigoBarra(), ErroBoleto);
}

// The banks that no longer issue slips: their free fields as their rules lay
// them out, from one set of account data.
TEST(PorBanco, FreeFieldsOfTheOtherBanks)
{
    // The fields differ in length and content so that each can be recognised inside a free field:
    // 353 gives 0123, 00456789, 0000021, the digit 3 and five zeros. Changing a value here changes
    // every expected string below.
    const DadosTitulo base{.agencia = "0123", .conta = "456789", .digitoConta = "1", .cedente = "1234567",
                           .digitoCedente = "8", .carteira = "12", .nossoNumero = "21", .seuNumero = "99",
                           .vencimento = QDate(2026, 6, 15), .valor = "1,00"};
    // Many banks share the digit 3 because theirs is a modulus 11 over the nosso número: 1×2 + 2×3
    // = 8, and 11 − 8 = 3. Leading zeros add nothing to the sum, so the width a bank pads to does
    // not matter.
    const struct {
        const char *banco;
        const char *digito;
        const char *campoLivre;
    } esperados[] = {
        {"033", "3", "1231234567000000000002117"}, {"038", "3", "1123456789100000000021300"},
        {"244", "3", "1232345678120000000213000"}, {"291", "3", "1231234567000000000002117"},
        {"320", "3", "5234567800000000000000021"}, {"347", "0", "1230123456700000002100000"},
        {"353", "3", "0123004567890000021300000"}, {"389", "8", "0123000000002180012345672"},
        {"394", "3", "5234567800000000000000021"}, {"409", "3", "5234567800000000000000021"},
        {"479", "3", "0012345670000000000000219"},
    };
    for (const auto &e : esperados) {
        // A fresh copy each time, so that nothing but the bank differs between the cases.
        DadosTitulo d = base;
        d.banco = e.banco;
        TgbTitulo t;
        preencher(t, d);
        EXPECT_EQ(t.CalcularDigitoNossoNumero(), e.digito) << e.banco;
        EXPECT_EQ(CampoLivreBoleto(t), e.campoLivre) << e.banco;
        // The free field is the last 25 digits of the bar code, from position 19; this shows that
        // it gets there unchanged.
        EXPECT_EQ(t.GerarCodigoBarra().Codigo.mid(19), e.campoLivre) << e.banco;
    }

    // Banco Cidade's wallet 80 carries the beneficiary's own number
    DadosTitulo cidade = base;
    cidade.banco = "244";
    // With wallet 12 the field carries 21 and its digit 3. With 80 it holds 123, 2345678, 80 and
    // then the seuNumero 99 padded to 13 digits, so the nosso número does not appear at all.
    cidade.carteira = "80";
    TgbTitulo t;
    preencher(t, cidade);
    EXPECT_EQ(CampoLivreBoleto(t), "1232345678800000000000099");

    // Nossa Caixa: the digit exists, a slip does not
    DadosTitulo nossaCaixa = base;
    nossaCaixa.banco = "151";
    preencher(t, nossaCaixa);
    EXPECT_EQ(t.CalcularDigitoNossoNumero(), "7");
    // A try block instead of EXPECT_THROW because the message is compared too. Should no exception
    // come, FAIL ends the test.
    try {
        t.GerarCodigoBarra();
        FAIL();
    } catch (const ErroBoleto &e) {
        EXPECT_EQ(e.mensagem(), "Geração de boleto bancário não está disponível para o banco 151 - Nossa Caixa");
    }
}

TEST(PorBanco, CheckDigitsOfPublishedNossoNumeros)
{
    // Bradesco's wallet 19 shows the three outcomes, with weights 2 to 7 from the right and the
    // wallet adding 65. Nosso número 1 makes 67, remainder 1, hence P; 2 makes 69, remainder 3,
    // hence 8; 6 makes 77, remainder 0, hence 0. HSBC's 942 comes in steps: 12345678 gives 9, the
    // flag is 4, and 1234567894 + 1122334 + 090700, the due date as day, month and year, is
    // 1235780928, which gives 2.
    const struct {
        DadosTitulo dados;
        const char *digito;
    } casos[] = {
        // Banco do Brasil: weights 9 to 2, the remainder is the digit
        {{.banco = "001", .convenio = "1238798", .nossoNumero = "12387989000004042"}, "4"},
        {{.banco = "001", .convenio = "1238798", .nossoNumero = "12387989000061900"}, "7"},
        {{.banco = "001", .convenio = "1238798", .nossoNumero = "12387989000000719"}, "2"},
        // Bradesco: wallet and nosso número, "P" for the remainder 1
        {{.banco = "237", .carteira = "06", .nossoNumero = "00000000525"}, "P"},
        {{.banco = "237", .carteira = "09", .nossoNumero = "00000000001"}, "1"},
        {{.banco = "237", .carteira = "19", .nossoNumero = "00000000002"}, "8"},
        {{.banco = "237", .carteira = "19", .nossoNumero = "6"}, "0"},
        {{.banco = "237", .carteira = "19", .nossoNumero = "00000000001"}, "P"},
        {{.banco = "237", .carteira = "09", .nossoNumero = "21"}, "6"},
        // BANESTES: two digits
        {{.banco = "021", .nossoNumero = "96656701"}, "37"},
        {{.banco = "021", .nossoNumero = "00000337"}, "90"},
        {{.banco = "021", .nossoNumero = "514"}, "20"},
        {{.banco = "021", .nossoNumero = "00000281"}, "00"},
        // Itaú: agency, account, wallet and nosso número
        {{.banco = "341", .agencia = "0607", .conta = "15255", .carteira = "175", .nossoNumero = "12345678"}, "4"},
        {{.banco = "341", .agencia = "0607", .conta = "15255", .carteira = "143", .nossoNumero = "12345678"}, "2"},
        // HSBC: digit, due-date flag and the digit of the sum
        {{.banco = "399", .cedente = "1122334", .nossoNumero = "12345678", .vencimento = QDate(2000, 7, 9)}, "942"},
        {{.banco = "399", .cedente = "351202", .nossoNumero = "39104766", .vencimento = QDate(2000, 7, 4)}, "340"},
        {{.banco = "399", .cedente = "351202", .nossoNumero = "39104766", .vencimento = QDate(2009, 4, 3)}, "346"},
        // Safra
        {{.banco = "422", .nossoNumero = "94550200"}, "1"},
        {{.banco = "422", .nossoNumero = "93199999"}, "5"},
        // Citibank
        {{.banco = "745", .nossoNumero = "00000000001"}, "9"},
        {{.banco = "745", .nossoNumero = "66660000003"}, "7"},
    };
    // Only the digit is asked for, so the rows leave out value, agency and whatever else their
    // bank's digit does not need. The due date is there for HSBC because it enters the sum.
    for (const auto &c : casos) {
        TgbTitulo t;
        preencher(t, c.dados);
        EXPECT_EQ(t.CalcularDigitoNossoNumero(), c.digito) << c.dados.banco << " " << c.dados.nossoNumero;
    }
}

TEST(PorBanco, HsbcWithoutDueDateAndLargeNossoNumero)
{
    TgbTitulo t;
    preencher(t, {.banco = "399", .cedente = "351202", .nossoNumero = "39104766", .valor = "10"});
    const QString digito = t.CalcularDigitoNossoNumero();
    // An ASSERT, because the next line reads the second character and must not do so on a shorter
    // text.
    ASSERT_EQ(digito.size(), 3);
    // The flag is 5 for a title without a due date, where the dated HSBC titles above have 4.
    EXPECT_EQ(digito[1], '5');
    // Without a date the four date digits of the free field are zeros, and so is the bar code's
    // due-date factor.
    EXPECT_EQ(CampoLivreBoleto(t).mid(20, 4), "0000");
    EXPECT_EQ(t.GerarCodigoBarra().Codigo.mid(5, 4), "0000");

    // the day of the year and the year's last digit
    t.DataVencimento = QDate(2009, 2, 5);
    // 5 February is day 36, written 036, and 2009 ends in 9: 0369. The same title is used again,
    // so the date must be read at each call and not kept from the first one.
    EXPECT_EQ(CampoLivreBoleto(t).mid(20, 4), "0369");

    // a 13-digit nosso número is summed without overflow
    t.NossoNumero = "9999999999999";
    // Thirteen digits followed by the check digit and the flag make a 15-digit number, far beyond
    // what 32 bits hold.
    EXPECT_EQ(t.CalcularDigitoNossoNumero().size(), 3);
}

TEST(PorBanco, BancoDoBrasilAgreementOfAnotherLengthIsRefused)
{
    TgbTitulo t;
    // The agreement has five digits; the table above has examples with four, six and seven. The
    // remaining fields are filled in so that the agreement is what stops the slip.
    preencher(t, {.banco = "001", .agencia = "4042", .cedente = "61900", .carteira = "18", .convenio = "12345",
                  .nossoNumero = "1", .vencimento = QDate(2026, 1, 1), .valor = "1"});
    try {
        t.GerarCodigoBarra();
        FAIL();
    } catch (const ErroBoleto &e) {
        // Only a part of the message is compared, so the rest of its wording may change without
        // breaking the test.
        EXPECT_TRUE(e.mensagem().contains("convênio do Banco do Brasil")) << e.mensagem().toStdString();
    }
}

TEST(PorBanco, BancoDaAmazoniaUsesTheInstallationAgency)
{
    TgbTitulo t;
    preencher(t, {.banco = "003", .agencia = "1234", .convenio = "5678", .nossoNumero = "5678000000000021"});
    // The setting belongs to the process and not to the title: with it 0077 takes the place of the
    // title's 1234, while the agreement and the nosso número stay where they were.
    DefinirAgenciaBancoAmazonia("0077");
    EXPECT_EQ(CampoLivreBoleto(t), "0077567856780000000000218");
    // Has to be undone before the test ends, because the 003 example in casos expects the title's
    // own agency and would fail if it ran with 0077 still set.
    DefinirAgenciaBancoAmazonia("");
    EXPECT_EQ(CampoLivreBoleto(t), "1234567856780000000000218");
}

TEST(TextosDoBanco, PrintedBoxesOfTheBanks)
{
    // The four expected texts are agency and code, nosso número, wallet and species, compared to
    // the last blank, so the padding is part of the rule. Where an expected digit is written as a
    // Modulo10 or Modulo11 call, the row checks which digits enter the sum and not the arithmetic:
    // 409 leaves out the first of its fifteen. What is printed depends on the bank: a receipt
    // gives no species under 003 but DM under 097, and Banco do Brasil prints the digit with a
    // six-digit agreement but not with a seven-digit one.
    const struct {
        DadosTitulo dados;
        TEspecieDocumento especie;
        TextosBoleto esperado;
    } casos[] = {
        {{.banco = "001", .agencia = "1234", .digitoAgencia = "5", .cedente = "56789", .digitoCedente = "0",
          .carteira = "18", .convenio = "123456", .nossoNumero = "21"},
         edDuplicataMercantil,
         {"1234-5/      56789-0", "         21-3", "18      ", "DM"}},
        {{.banco = "001", .carteira = "18", .convenio = "1234567", .nossoNumero = "12345670000000021"},
         edDuplicataMercantil,
         {"0000-/           -", "12345670000000021", "18      ", "DM"}},
        {{.banco = "003", .agencia = "12", .digitoAgencia = "3", .cedente = "45", .digitoCedente = "6",
          .carteira = "A", .nossoNumero = "5678000000000021"},
         edRecibo,
         {"12-3/45-6", "5678000000000021", "A", ""}},
        {{.banco = "097", .agencia = "1", .digitoAgencia = "9", .cedente = "100000", .digitoCedente = "7",
          .carteira = "18", .nossoNumero = "95"},
         edRecibo,
         {"0001-9/     100000-7", "00000000000000000095", "18      ", "DM"}},
        // Caixa (SIGCB): the beneficiary's digit is computed, not the setup's
        {{.banco = "104", .agencia = "1565", .cedente = "5507", .digitoCedente = "1", .carteira = "SR",
          .nossoNumero = "19"},
         edNotaPromissoria,
         {"1565/005507-7", "24/000000000000019-5", "SR", "NP"}},
        {{.banco = "104", .agencia = "1565", .cedente = "5507", .carteira = "14", .nossoNumero = "19"},
         edDuplicataMercantil,
         {"1565/005507-7", "14/000000000000019-7", "RG", "DM"}},
        {{.banco = "237", .agencia = "1172", .digitoAgencia = "3", .cedente = "403005", .digitoCedente = "0",
          .carteira = "6", .nossoNumero = "525"},
         edRecibo,
         {"1172-3/0403005-0", "06/00000000525-P", "06", ""}},
        {{.banco = "341", .agencia = "607", .digitoAgencia = "", .cedente = "15255", .digitoCedente = "0",
          .carteira = "9", .nossoNumero = "12345678"},
         edDuplicataMercantil,
         {" 607-/15255-0", "009/12345678-" + Modulo10(u"06071525500912345678"), "009", "DM"}},
        {{.banco = "389", .agencia = "1", .cedente = "7", .carteira = "1", .nossoNumero = "21"},
         edRecibo,
         {"0001 / 000000007", "00000000210", "1  ", ""}},
        {{.banco = "756", .agencia = "4327", .digitoAgencia = "1", .cedente = "123", .digitoCedente = "4",
          .carteira = "1", .nossoNumero = "21"},
         edDuplicataMercantil,
         {"4327-1/000000000123-4", "00000000021.8", "1", "DM"}},
        {{.banco = "756", .agencia = "4327", .cedente = "123", .digitoCedente = "4", .carteira = "1",
          .nossoNumero = "21"},
         edOutros,
         {"4327-/000000000123-4", "00000000021.8", "1", ""}},
        {{.banco = "244", .agencia = "1", .cedente = "2", .carteira = "1", .nossoNumero = "3"},
         edNotaSeguro,
         {"0001.00000000002.", "0000000003." + Modulo11(u"000003", 7, false), "1 ", "03"}},
        {{.banco = "347", .agencia = "1", .cedente = "2", .carteira = "1", .nossoNumero = "3"},
         edDuplicataServico,
         {"0001.00000000002.", "0000000003." + Modulo11(u"01000003", 9, false), "1 ", "08"}},
        // the other banks of the kit; a species only where the bank prints one
        {{.banco = "021", .agencia = "123", .cedente = "4567", .digitoCedente = "8", .carteira = "2",
          .nossoNumero = "96656701"},
         edDuplicataMercantil,
         {"0123/00000004567-8", "96656701-37", "2", ""}},
        {{.banco = "033", .agencia = "12", .cedente = "345", .digitoCedente = "6", .carteira = "1",
          .nossoNumero = "21"},
         edDuplicataMercantil,
         {"012/000345-6", "0000021-" + Modulo11(u"0000021", 9, false), "1  ", ""}},
        {{.banco = "038", .agencia = "12", .conta = "3456", .digitoConta = "7", .carteira = "2",
          .nossoNumero = "21"},
         edDuplicataMercantil,
         {"012/003456-7", "00000000021-" + Modulo11(u"00000000021", 9, false), "2  ", ""}},
        {{.banco = "151", .agencia = "0123", .conta = "456789", .digitoConta = "1", .cedente = "1234567",
          .digitoCedente = "8", .carteira = "12", .nossoNumero = "21"},
         edFatura,
         {"0123.00001234567.8", "0000000021.7", "12", "FT"}}, // table B: "FT", not "FAT"
        {{.banco = "151", .agencia = "0123", .conta = "456789", .digitoConta = "1", .cedente = "1234567",
          .digitoCedente = "8", .carteira = "12", .nossoNumero = "21"},
         edCheque,
         {"0123.00001234567.8", "0000000021.7", "12", ""}},   // not in table B
        {{.banco = "275", .agencia = "1", .conta = "2345", .digitoConta = "6", .carteira = "3", .nossoNumero = "21"},
         edDuplicataMercantil,
         {"0001/0002345-6", "000000000000021-" + Modulo10(u"000000000000021" u"0001" u"0002345"), "3", ""}},
        {{.banco = "291", .agencia = "999", .cedente = "1234567", .digitoCedente = "0", .carteira = "ABC",
          .nossoNumero = "1234567"},
         edDuplicataMercantil,
         {"999/234567-0", "1234567-" + Modulo11(u"1234567", 9, false), "ABC", ""}}, // the code keeps 6 digits
        {{.banco = "320", .agencia = "0123", .cedente = "4567", .carteira = "7", .nossoNumero = "21"},
         edDuplicataMercantil,
         {"0123/4567", "000000000000021-" + Modulo11(u"00000000000021", 9, false), "7  ", ""}},
        {{.banco = "353", .agencia = "12", .conta = "3456789", .digitoConta = "0", .carteira = "101",
          .nossoNumero = "21"},
         edDuplicataMercantil,
         {"0012/03456789-0", "0000021-" + Modulo11(u"0000021", 9, false), "101", ""}},
        {{.banco = "394", .agencia = "55", .cedente = "66", .carteira = "1", .nossoNumero = "21"},
         edDuplicataMercantil,
         {"55/66", "000000000000021-" + Modulo11(u"00000000000021", 9, false), "1  ", ""}},
        {{.banco = "399", .agencia = "0123", .cedente = "1122334", .carteira = "CNR", .nossoNumero = "12345678",
          .vencimento = QDate(2000, 7, 9)},
         edDuplicataMercantil,
         {"0123/1122334", "0000012345678-942", "CNR", ""}},
        {{.banco = "409", .agencia = "1234", .cedente = "5678901", .carteira = "5", .nossoNumero = "123456789012345"},
         edDuplicataMercantil,
         {"1234/5678901", "123456789012345-" + Modulo11(u"23456789012345", 9, false), "5  ", ""}},
        {{.banco = "422", .agencia = "3100", .cedente = "123456", .carteira = "2", .nossoNumero = "94550200"},
         edDuplicataMercantil,
         {"3100/123456", "094550200-1", "2", ""}},
        {{.banco = "479", .agencia = "12", .cedente = "345", .digitoCedente = "6", .carteira = "7",
          .nossoNumero = "21"},
         edDuplicataMercantil,
         {"12/345-6", "00000000000021-" + Modulo11(u"00000021", 9, false), "7  ", ""}},
        {{.banco = "745", .agencia = "0001", .cedente = "123456789", .carteira = "100", .nossoNumero = "00000000001"},
         edDuplicataMercantil,
         {"0001/123456789", "000000000000001-9", "100", ""}},
    };
    for (const auto &c : casos) {
        TgbTitulo t;
        preencher(t, c.dados);
        // The species stands apart from the DadosTitulo in each row, so it is set on the title
        // after preencher has filled it.
        t.EspecieDocumento = c.especie;
        // The texts are asked for without a bar code being generated, so rows need neither value
        // nor due date, and 151, which refuses to issue a slip, can still be checked. HSBC's row
        // has a date because its digit depends on it.
        const TextosBoleto x = t.TextosDoBanco();
        // Separate EXPECTs, each naming the bank, let one run report every box that differs
        // instead of stopping at the first.
        EXPECT_EQ(x.AgenciaCodigoCedente, c.esperado.AgenciaCodigoCedente) << c.dados.banco;
        EXPECT_EQ(x.NossoNumero, c.esperado.NossoNumero) << c.dados.banco;
        EXPECT_EQ(x.Carteira, c.esperado.Carteira) << c.dados.banco;
        EXPECT_EQ(x.EspecieDocumento, c.esperado.EspecieDocumento) << c.dados.banco;
    }
}

} // namespace
