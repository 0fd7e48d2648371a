// The Bradesco and CrediSIS files without a database: each record against a
// line built by hand from the layout's positions, the check digit and the
// nosso número, values that do not fit, and the return readers on fixture
// lines (the titles they hand the settlement, and the files they refuse).
#include "banking/files/bradesco_records.h"
#include "banking/files/credisis_records.h"
#include "banking/files/remittance_common.h"
#include "banking/slipkit/banks/nosso_numero_097.h"
#include "core/korvat/korvat.h"

#include "golden_line.h"
#include "../published_positions.h"

#include <QTemporaryDir>

#include <functional>
#include <span>

#include <gtest/gtest.h>

// GoogleTest finds PrintTo by argument-dependent lookup, so it stands at global scope; inside the
// unnamed namespace below it would not be found for a Decimal. With it a failed comparison shows
// the number as text.
void PrintTo(const Decimal &v, std::ostream *os) { *os << v.toString().toStdString(); }

namespace
{

// Takes the amount as text, so that values such as 2.50 reach Decimal without passing through a
// binary floating-point number.
Decimal dec(const char *t) { return Decimal::fromString(QString::fromLatin1(t)); }
// The day, 161226 once written, differs from the issue date (011226) and the due date (310127) of
// parcela(), so a record that puts one date in the place of another fails its comparison.
const QDate kHoje(2026, 12, 16);

// an instalment of 2.50 (bill 4) of a company customer, plan of 2 % fine and 2 % a day
ParcelaRemessa parcela()
{
    // Shared starting point: each test takes its own copy and changes just the fields it is about.
    // The hand-built lines below depend on these values, so a change here has to be carried into
    // them.
    ParcelaRemessa p;
    p.empresa = 1;
    p.empresaNome = QStringLiteral("MERCADO DO POVO LTDA");
    p.empresaCNPJ = QStringLiteral("11.222.333/0001-81");
    p.fatura = 4;
    p.parcela = 1;
    p.parcelas = QStringLiteral("1/3");
    p.documento = QStringLiteral("PD0000700");
    p.valor = dec("2.50");
    p.multa = dec("2");
    // Both rates are per cent of the title's value. For 2.50 they give 0.05 each, which is why the
    // Bradesco records expect 5 centavos of interest and a text with R$:0,05 twice.
    p.juroMora = dec("2");
    p.vencimento = QDate(2027, 1, 31);
    p.emissao = QDate(2026, 12, 1);
    p.carteira = QStringLiteral("9");
    p.agencia = QStringLiteral("1234");
    p.conta = QStringLiteral("12345");
    p.contaDigito = QStringLiteral("6");
    // Seven digits fit the Bradesco company code, but not the six the CrediSIS nosso número leaves
    // for the agreement; the CrediSIS tests therefore replace it with 345, and one keeps it to
    // provoke the refusal.
    p.cedente = QStringLiteral("4567890");
    p.clientePessoa = QStringLiteral("J");
    p.clienteCNPJ = QStringLiteral("12.345.678/0001-95");
    // CNPJ and CPF are both filled in, so the expected registration shows that clientePessoa
    // chooses between them, and not which of the two happens to be present.
    p.clienteCPF = QStringLiteral("123.456.789-09");
    p.clienteNome = QStringLiteral("CLIENTE TESTE LTDA");
    p.clienteEndereco = QStringLiteral("RUA DAS FLORES");
    p.clienteNumero = 45;
    p.clienteBairro = QStringLiteral("BATEL");
    p.clienteCidade = QStringLiteral("CURITIBA");
    p.clienteUF = QStringLiteral("PR");
    p.clienteCEP = QStringLiteral("80.420-090");
    p.clienteCelular = QStringLiteral("(41) 99999-8888");
    p.clienteEmail = QStringLiteral("financeiro@cliente.com.br");
    // Five messages, although the Bradesco type 2 record has places for three: the expected line
    // there ends with MSG TRES, so the last two must not spill into the positions that follow.
    p.mensagens = {QStringLiteral("MSG UM"), QStringLiteral("MSG DOIS"), QStringLiteral("MSG TRES"),
                   QStringLiteral("MSG QUATRO"), QStringLiteral("MSG CINCO")};
    return p;
}

QString escrever(const RegistroFixo::Registro &r, const RegistroFixo::Linha &l) { return r.escrever(l); }

// a file the reader refuses whole, with the part of the message that names the line
struct CasoRecusa {
    const char *nome;
    QStringList linhas;
    // Compared with contains, so the rest of the message can be reworded without touching the
    // cases, as long as it still names the line, for instance "linha 2".
    const char *trecho;
};
// Runs each case through the reader and expects ArquivoBancoRecusado. A reader that returns
// normally reaches ADD_FAILURE, which records the failure and lets the remaining cases run; an
// exception of another type is not caught here and ends the test.
void conferirRecusas(const std::function<void(const QStringList &)> &ler, std::span<const CasoRecusa> casos)
{
    for (const CasoRecusa &c : casos) {
        SCOPED_TRACE(c.nome);
        try {
            ler(c.linhas);
            ADD_FAILURE() << "lido";
        } catch (const ArquivoBancoRecusado &e) {
            EXPECT_TRUE(e.mensagem().contains(QString::fromLatin1(c.trecho))) << e.mensagem().toStdString();
        }
    }
}

} // namespace

// ---------------------------------------------------------------- Bradesco

TEST(Bradesco, NossoNumeroCheckDigit)
{
    // Worked for wallet 09 and number 4: the 9 has weight 7 and the 4 weight 2, so 63 + 8 = 71,
    // remainder 5, digit 11 - 5 = 6. Number 2 gives 67, remainder 1, and the resulting 10 is
    // written P; number 7 gives 77, remainder 0, digit 0. The last two rows show that padding the
    // number or shortening the wallet to 09 changes nothing.
    struct Caso {
        const char *carteira, *numero, *digito;
    } casos[] = {
        {"009", "4", "6"}, {"009", "2", "P"}, {"009", "7", "0"}, {"009", "00000000004", "6"}, {"09", "4", "6"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TBradesco::DigitoNossoNumero(QString::fromLatin1(c.carteira), QString::fromLatin1(c.numero)),
                  QString::fromLatin1(c.digito))
            << c.carteira << "/" << c.numero;
}

// Each record is built and written alone, with its sequence number passed in by hand, so a
// misplaced field shows up without the file writer being involved. Positions given to em are
// counted from 1, as in the layout.
TEST(Bradesco, RemittanceRecordsStandWhereTheLayoutPutsThem)
{
    using namespace TBradesco;
    const ParcelaRemessa p = parcela();

    // The company code 4567890 is filled with zeros to 20 digits from 27, and the remittance
    // number 7 to seven digits from 111, right behind the two letters at 109.
    const QString header = escrever(CNAB400_REMESSA_HEADER(), Header(p.cedente, p.empresaNome, kHoje, 7));
    EXPECT_TRUE(MesmaLinha(header, LinhaEsperada()
                                       .em(1, "01REMESSA01COBRANCA")
                                       .em(27, "00000000000004567890")
                                       .em(47, "MERCADO DO POVO LTDA")
                                       .em(77, "237BRADESCO")
                                       .em(95, "161226")
                                       .em(109, "MX0000007")
                                       .em(395, "000001")
                                       .texto()));

    // The 17 digits at 21 are a zero, the wallet 009, the agency 01234, the account 0012345 and
    // its digit 6. At 63, the 2 in position 66 flags a fine and 0200 is 2.00 per cent. At 109 come
    // the occurrence 01, the bill number in ten digits and the due date. Position 161 holds the
    // day's interest as money: 2 % of 2.50 is 0.05, hence 5 centavos.
    const QString t1 = escrever(CNAB400_REMESSA_T01(), Detalhe1(p, 2));
    EXPECT_TRUE(MesmaLinha(t1, LinhaEsperada()
                                   .em(1, "100000 000000000000 ")
                                   .em(21, "0009012340012345" "6")
                                   .em(38, "4")
                                   .em(63, "00020200")
                                   .em(71, "00000000004" "6")
                                   .em(83, "00000000002")
                                   .em(109, "010000000004310127")
                                   .em(127, "0000000000250")
                                   .em(140, "0000000001N011226")
                                   .em(157, "0000")
                                   .em(161, "0000000000005")
                                   .em(174, "000000")
                                   .em(180, "000000000000000000000000000000000000000")
                                   .em(219, "0212345678000195")
                                   .em(235, "CLIENTE TESTE LTDA")
                                   .em(275, "RUA DAS FLORES, 45")
                                   .em(327, "80420090")
                                   .em(395, "000002")
                                   .texto()));

    // The messages stand 80 positions apart, at 82, 162 and 242. The account block at 367 is the
    // one of the first detail without its leading zero: 16 characters, so that the nosso número
    // starts at 383 and ends with its digit at 394, just before the sequence.
    const QString t2 = escrever(CNAB400_REMESSA_T02(), Detalhe2(p, 3));
    EXPECT_TRUE(MesmaLinha(t2, LinhaEsperada()
                                   .em(1, "2APOS O VENCIMENTO COBRAR MULTA DE R$:0,05 E JUROS DE R$:0,05 AO DIA")
                                   .em(82, "MSG UM")
                                   .em(162, "MSG DOIS")
                                   .em(242, "MSG TRES")
                                   .em(367, "009012340012345" "6")
                                   .em(383, "00000000004" "6")
                                   .em(395, "000003")
                                   .texto()));

    EXPECT_TRUE(MesmaLinha(escrever(CNAB400_REMESSA_TRAILER(), Trailer(4)),
                           LinhaEsperada().em(1, "9").em(395, "000004").texto()));
}

// The remittance the form writes, read at the positions Bradesco
// publishes: bill 21 of 100.00 with the fine (flag and per cent), the
// interest of the day in reais and the discount up to the due date; bill 22
// without them, its payer with accents, a house number and a CEP with its
// dot and dash; the nosso número with its digit (wallet 09, modulus 11 with
// weights 2 to 7) and the trailer's sequence as the count of records.
TEST(Bradesco, TheRemittanceReadsAtThePublishedPositions)
{
    // Both titles start as the same instalment. The first gains a discount; the second loses its
    // fine and interest, so the two show the filled and the zeroed form of the same positions.
    std::vector<ParcelaRemessa> titulos{parcela(), parcela()};
    titulos[0].fatura = 21;
    titulos[0].valor = dec("100");
    titulos[0].descontoVencimento = dec("3.50");
    // The reference stays valid because the vector is not resized after this line.
    ParcelaRemessa &s = titulos[1];
    s.fatura = 22;
    s.valor = dec("1234.50");
    // A zero fine must clear the flag at 66 as well as the rate: the table below expects 0
    // followed by 0000, where the first title has 2 and 0200.
    s.multa = Decimal();
    s.juroMora = Decimal();
    s.clienteNome = QStringLiteral("Açougue São João ltda");
    s.clienteEndereco = QStringLiteral("Rua Álvaro Ramos");
    s.clienteNumero = 1234;
    s.clienteCEP = QStringLiteral("83.005-000");
    BoletoArquivo boleto;
    boleto.cedente = QStringLiteral("4567890");
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("CB161201.REM"));
    {
        // The inner block ends the writer's life before the file is read back, and fechar() comes
        // first, so the reader below sees the finished file.
        RegistroFixo::ArquivoSaida arquivo(caminho, 400);
        TBradesco::EscreverRemessa(arquivo, boleto, QStringLiteral("Mercado do Povo Ltda"), kHoje, 7, titulos);
        arquivo.fechar();
    }
    const QStringList l = RegistroFixo::LerLinhasArquivo(caminho);
    // Header, two records for each of the two titles, and trailer: 1 + 2 x 2 + 1 = 6. The check is
    // an ASSERT because the table below goes up to index 5 of this list.
    ASSERT_EQ(l.size(), 6);
    // Each row gives a label, the index of the line counted from 0, the first and last position
    // counted from 1 and both included, and the exact text, padding too. As a title takes two
    // lines, index 1 is the first title's detail, 2 its messages and 3 the second title's detail.
    // The first title's interest is 2 % of 100.00, so 200 centavos.
    const CampoPublicado campos[] = {
        {"header: literal", 0, 1, 19, "01REMESSA01COBRANCA"},
        {"header: código da empresa", 0, 27, 46, "00000000000004567890"},
        {"header: razão social", 0, 47, 76, "MERCADO DO POVO LTDA          "},
        {"header: banco", 0, 77, 79, "237"},
        {"header: sequência da remessa", 0, 111, 117, "0000007"},
        {"carteira", 1, 22, 24, "009"},
        {"agência", 1, 25, 29, "01234"},
        {"conta", 1, 30, 37, "00123456"},
        {"multa: indicador", 1, 66, 66, "2"},
        {"multa: per cento", 1, 67, 70, "0200"},
        {"nosso número", 1, 71, 81, "00000000021"},
        {"dígito do nosso número", 1, 82, 82, "6"},
        {"ocorrência", 1, 109, 110, "01"},
        {"vencimento", 1, 121, 126, "310127"},
        {"valor", 1, 127, 139, "0000000010000"},
        {"juros ao dia", 1, 161, 173, "0000000000200"},
        {"desconto até", 1, 174, 179, "310127"},
        {"valor do desconto", 1, 180, 192, "0000000000350"},
        {"inscrição do pagador", 1, 219, 234, "0212345678000195"},
        {"pagador", 1, 235, 274, "CLIENTE TESTE LTDA                      "},
        {"CEP", 1, 327, 334, "80420090"},
        {"sequência", 1, 395, 400, "000002"},
        {"mensagem: tipo", 2, 1, 1, "2"},
        {"mensagem: sequência", 2, 395, 400, "000003"},
        {"sem multa: indicador", 3, 66, 66, "0"},
        {"sem multa: per cento", 3, 67, 70, "0000"},
        {"nosso número 2", 3, 71, 82, "000000000224"},
        {"valor 2", 3, 127, 139, "0000000123450"},
        {"sem juros", 3, 161, 173, "0000000000000"},
        {"sem desconto: data", 3, 174, 179, "000000"},
        {"sem desconto: valor", 3, 180, 192, "0000000000000"},
        {"pagador sem acentos", 3, 235, 274, "ACOUGUE SAO JOAO LTDA                   "},
        {"logradouro com número", 3, 275, 314, "RUA ALVARO RAMOS, 1234                  "},
        {"CEP 2", 3, 327, 334, "83005000"},
        {"trailer", 5, 1, 1, "9"},
        {"trailer: sequência", 5, 395, 400, "000006"},
    };
    ConferirPosicoesPublicadas(l, campos);
}

TEST(Bradesco, PayerTypeAndValuesThatDoNotFit)
{
    using namespace TBradesco;
    // The same instalment with a person as payer: the type becomes 01 and the CPF, three digits
    // shorter than a CNPJ, is filled with zeros on the left to the same 14 positions.
    ParcelaRemessa p = parcela();
    p.clientePessoa = QStringLiteral("F");
    const QString t1 = escrever(CNAB400_REMESSA_T01(), Detalhe1(p, 2));
    // mid counts from 0, so 218 with length 16 covers positions 219 to 234: two for the type and
    // fourteen for the registration.
    EXPECT_EQ(t1.mid(218, 16), QStringLiteral("0100012345678909"));

    // a name longer than its field is cut; a number is never shifted into the next field
    p.clienteNome = QString(60, QLatin1Char('N'));
    EXPECT_EQ(escrever(CNAB400_REMESSA_T01(), Detalhe1(p, 2)).mid(234, 40), QString(40, QLatin1Char('N')));
    p = parcela();
    // Nine digits for an account field of seven. Building the record and writing it are one
    // expression here, so the test holds whichever of the two steps refuses.
    p.conta = QStringLiteral("123456789");
    EXPECT_THROW(escrever(CNAB400_REMESSA_T01(), Detalhe1(p, 2)), RegistroFixo::CampoInvalido);
    p = parcela();
    // The rate has four digits with two decimals, so 99.99 is the largest that fits; 100.00 would
    // need a fifth digit.
    p.multa = dec("100");
    EXPECT_THROW(escrever(CNAB400_REMESSA_T01(), Detalhe1(p, 2)), RegistroFixo::CampoInvalido);
    // The company code is numeric and filled with zeros; a letter in it is refused and not written
    // as it stands.
    EXPECT_THROW(escrever(CNAB400_REMESSA_HEADER(), Header(QStringLiteral("12A"), p.empresaNome, kHoje, 1)),
                 RegistroFixo::CampoInvalido);
}

namespace
{
// a Bradesco return detail of bill `fatura` with the movement code
QString detalheBradesco(int fatura, const char *ocorrencia, const char *pago, const char *juros, const char *desconto,
                        const char *credito, int sequencia, const char *empresa = "0009012340012345" "6")
{
    // Eleven digits for positions 71 to 81; the check digit computed from this same text goes to
    // 82. Bill 21 becomes 00000000021 and then 6.
    const QString numero = QString::number(fatura).rightJustified(11, QLatin1Char('0'));
    // The title's value (100) and the fee (2.10) are the same for each bill, while the paid
    // amount, interest and discount come from the caller as text. The credit date is also raw
    // text, so that six blanks can stand for a missing one.
    return LinhaEsperada()
        .em(1, "10211222333000181000")
        .em(21, empresa)
        .em(38, QString::number(fatura))
        .em(63, "00000000")
        .em(71, numero + TBradesco::DigitoNossoNumero(QStringLiteral("009"), numero))
        .em(109, ocorrencia)
        .em(111, "151226")
        .em(117, QString::number(fatura).rightJustified(10, QLatin1Char('0')))
        .em(127, QStringLiteral("BR%1").arg(fatura))
        .em(147, "311226")
        .em(153, Centavos("100"))
        .em(176, Centavos("2.10"))
        .em(241, Centavos(desconto))
        .em(254, Centavos(pago))
        .em(267, Centavos(juros))
        .em(296, credito)
        .em(395, QString::number(sequencia).rightJustified(6, QLatin1Char('0')))
        .texto();
}
// The default is the company code the reader is expected to return as cedente, with its zeros
// kept.
QString headerBradesco(const char *empresa = "00000000000004567890")
{
    return LinhaEsperada().em(1, "02RETORNO01COBRANCA").em(27, empresa).em(77, "237BRADESCO").em(95, "161226").em(395, "000001").texto();
}
} // namespace

TEST(Bradesco, ReturnReaderHandsTheTitlesToTheSettlement)
{
    // One paid title (06) followed by two movements that are not payments (02 and 03), so that the
    // reader must hand over the three and mark just the first as a payment.
    const QStringList linhas = {headerBradesco(),
                                detalheBradesco(21, "06", "101.00", "2.50", "1.50", "151226", 2),
                                detalheBradesco(22, "02", "0", "0", "0", "      ", 3),
                                detalheBradesco(23, "03", "0", "0", "0", "      ", 4),
                                LinhaEsperada().em(1, "9").em(395, "000005").texto()};
    const TBradesco::Retorno r = TBradesco::LerRetorno(linhas);
    EXPECT_EQ(r.identificacao.banco, 237);
    EXPECT_EQ(r.identificacao.cedente, QStringLiteral("00000000000004567890"));
    // The header fixture has no agency or account; these come from the company block at position
    // 21 of the details, with the account's check digit left off.
    EXPECT_EQ(r.identificacao.agencia, QStringLiteral("01234"));
    EXPECT_EQ(r.identificacao.conta, QStringLiteral("0012345"));
    ASSERT_EQ(r.titulos.size(), 3u);
    const TituloRetorno &pago = r.titulos[0];
    EXPECT_EQ(pago.linha, 2);
    // The key is the nosso número in eleven digits, zeros kept and without the check digit that
    // follows it in the file.
    EXPECT_EQ(pago.chave, QStringLiteral("00000000021"));
    EXPECT_TRUE(pago.pagamento);
    // the principal: what was paid less the interest, plus the discount
    EXPECT_EQ(pago.valorPago, dec("100"));
    EXPECT_EQ(pago.juros, dec("2.5"));
    EXPECT_EQ(pago.descontos, dec("1.5"));
    EXPECT_EQ(pago.tarifa, dec("2.1"));
    EXPECT_EQ(pago.dataCredito, QDate(2026, 12, 15));
    EXPECT_FALSE(r.titulos[1].pagamento);
    EXPECT_EQ(r.titulos[1].descricaoOcorrencia, QStringLiteral("Entrada Confirmada"));
    // The line does have an occurrence date (151226), yet the blank credit date of this movement
    // that is not a payment stays invalid.
    EXPECT_FALSE(r.titulos[1].dataCredito.isValid());
    EXPECT_FALSE(r.titulos[2].pagamento);
    // Read from position 127, one for each detail, also for the movements that are not payments.
    EXPECT_EQ(r.identificacoes, (QStringList{"BR21", "BR22", "BR23"}));
}

TEST(Bradesco, ReturnReaderRefusesWhatIsNotABradescoReturn)
{
    // A detail the reader accepts. The cases below mostly damage it in one place, so the refusal
    // can be traced to that place.
    const QString bom = detalheBradesco(21, "06", "100", "0", "0", "151226", 2);
    const CasoRecusa casos[] = {
        {"sem header", {bom}, "linha 1"},
        {"uma remessa", {LinhaEsperada().em(1, "01REMESSA01COBRANCA").texto(), bom}, "linha 1"},
        {"linha curta", {headerBradesco(), bom.left(399)}, "linha 2"},
        {"valor ilegível", {headerBradesco(), QString(bom).replace(260, 1, QLatin1Char('X'))}, "linha 2"},
        {"data de crédito ilegível", {headerBradesco(), QString(bom).replace(295, 6, QStringLiteral("311399"))}, "linha 2"},
        {"outro beneficiário",
         {headerBradesco(), bom, detalheBradesco(22, "06", "100", "0", "0", "151226", 3, "0009099990012345" "6")},
         "linha 3"},
    };
    // The result is dropped on purpose: what counts is the exception that conferirRecusas catches.
    conferirRecusas([](const QStringList &l) { TBradesco::LerRetorno(l); }, casos);
}

// ---------------------------------------------------------------- CrediSIS

TEST(CrediSIS, NossoNumeroOfSlipAndFile)
{
    // The parts of the twenty digits are 097, a 1, the agency 0012, the agreement 000345 and the
    // bill 006789. Short agency, agreement and bill values are filled with zeros on the left, to
    // 4, 6 and 6 digits.
    EXPECT_EQ(NossoNumeroCrediSIS(QStringLiteral("11.222.333/0001-81"), QStringLiteral("12"), QStringLiteral("345"), 6789),
              QStringLiteral("09710012000345006789"));
    // Blanks around the agency and the agreement are dropped before the zeros are added; left in,
    // they would count as characters and break the fixed width.
    EXPECT_EQ(NossoNumeroCrediSIS(QStringLiteral("11.222.333/0001-81"), QStringLiteral(" 1234 "),
                                  QStringLiteral(" 345 "), 4),
              QStringLiteral("09711234000345000004"));
}

TEST(CrediSIS, RemittanceRecordsStandWhereTheLayoutPutsThem)
{
    using namespace TCrediSIS;
    ParcelaRemessa p = parcela();
    // The agreement must fit six digits, or Detalhe refuses the bill before there is a record to
    // compare.
    p.cedente = QStringLiteral("345");
    BoletoArquivo b;
    b.agencia = p.agencia;
    b.conta = p.conta;
    b.contaDigito = p.contaDigito;
    const Empresa empresa{p.empresaNome, p.empresaCNPJ};

    // Agency and account come from the BoletoArquivo: four digits at 27, a blank, then the account
    // in eight digits and its check digit. At 95 the date is followed directly by the remittance
    // number in seven digits, 0000012.
    EXPECT_TRUE(MesmaLinha(escrever(REMESSA_HEADER(), Header(b, empresa, kHoje, 12)),
                           LinhaEsperada()
                               .em(1, "01REMESSA01COBRANCA")
                               .em(27, "1234 000123456")
                               .em(47, "MERCADO DO POVO LTDA")
                               .em(77, "097CENTRALCREDI")
                               .em(95, "1612260000012")
                               .em(392, "001000001")
                               .texto()));

    // At 1 stand the record type, 02 and the company's CNPJ, then agency and account. The due date
    // appears twice, after the bill number at 111 and after the value at 127. The name goes out
    // twice as well, at 174 and again in a shorter field at 214. The house number has six digits
    // of its own at 274, where Bradesco joins it to the street, and the e-mail keeps its lower
    // case.
    EXPECT_TRUE(MesmaLinha(escrever(REMESSA_DETALHE(), Detalhe(p, empresa, kHoje, 2)),
                           LinhaEsperada()
                               .em(1, "10211222333000181123400012345" "6")
                               .em(57, "09711234000345000004")
                               .em(77, "01161226")
                               .em(91, "0133031" "0501")
                               .em(111, "0000000004310127")
                               .em(127, "0000000000250310127")
                               .em(151, "011226")
                               .em(158, "0212345678000195")
                               .em(174, "CLIENTE TESTE LTDA")
                               .em(214, "CLIENTE TESTE LTDA")
                               .em(239, "RUA DAS FLORES")
                               .em(274, "000045BATEL")
                               .em(305, "CURITIBA")
                               .em(330, "PR8042009041999998888financeiro@cliente.com.br")
                               .em(395, "000002")
                               .texto()));

    // Both rates of the instalment are 2, yet at the same scale the interest at 285 is 600000 and
    // the fine at 304 is 20000: the daily interest is written as thirty days of it, 60 per cent.
    // The three discount blocks of 20 positions are filled in even without a discount, with the
    // day of writing and a zero amount.
    EXPECT_TRUE(MesmaLinha(escrever(REMESSA_DETALHE_OPCIONAL(), DetalheOpcional(p, kHoje, 3)),
                           LinhaEsperada()
                               .em(1, "202")
                               .em(93, "000000")
                               .em(176, "00000000")
                               .em(285, "000000000600000P100")
                               .em(304, "000000000020000P100")
                               .em(323, "1612260000000000000I")
                               .em(343, "1612260000000000000I")
                               .em(363, "1612260000000000000I")
                               .em(395, "000003")
                               .texto()));

    EXPECT_TRUE(MesmaLinha(escrever(REMESSA_TRAILER(), Trailer(4)), LinhaEsperada().em(1, "9").em(395, "000004").texto()));
}

TEST(CrediSIS, PayerTypeAndValuesThatDoNotFit)
{
    using namespace TCrediSIS;
    ParcelaRemessa p = parcela();
    p.cedente = QStringLiteral("345");
    const Empresa empresa{p.empresaNome, p.empresaCNPJ};
    p.clientePessoa = QStringLiteral("F");
    EXPECT_EQ(escrever(REMESSA_DETALHE(), Detalhe(p, empresa, kHoje, 2)).mid(157, 16), QStringLiteral("0100012345678909"));
    // Positions 2 and 3 hold 02 for a company and stay blank for a person, unlike the detail
    // record, which writes 01.
    EXPECT_EQ(escrever(REMESSA_DETALHE_OPCIONAL(), DetalheOpcional(p, kHoje, 3)).mid(1, 2), QStringLiteral("  "));
    // a registration of more than 14 digits is cut to its first 14
    p.clienteCPF = QStringLiteral("1234567890123456");
    EXPECT_EQ(escrever(REMESSA_DETALHE(), Detalhe(p, empresa, kHoje, 2)).mid(159, 14), QStringLiteral("12345678901234"));

    p = parcela(); // an agreement code of 7 digits makes a nosso número of 21: the bill is named
    // Caught by hand because the whole message is compared, bill number included; EXPECT_THROW
    // would check just the type. The agreement 4567890 gives 3 + 1 + 4 + 7 + 6 = 21 digits.
    try {
        // Detalhe refuses by itself, before a record is written as text, so no call to escrever is
        // needed here.
        Detalhe(p, empresa, kHoje, 2);
        ADD_FAILURE() << "written";
    } catch (const ArquivoBancoRecusado &e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("A fatura %1 não cabe no nosso número da CrediSIS (agência de 4, convênio "
                                               "de 6 e fatura de 6 dígitos): nada foi gravado.")
                                    .arg(p.fatura));
    }
    p.cedente = QStringLiteral("345");
    // With the agreement back to one that fits, what remains to refuse is the company's CNPJ: its
    // check digits are 00 where 81 would be right.
    EXPECT_THROW(Detalhe(p, Empresa{p.empresaNome, QStringLiteral("11.222.333/0001-00")}, kHoje, 2), ArquivoBancoRecusado);
}

namespace
{
QString headerCrediSIS(const char *agencia = "1234")
{
    return LinhaEsperada()
        .em(1, "02RETORNO01COBRANCA")
        .em(27, agencia)
        .em(32, "000123456")
        .em(47, "MERCADO DO POVO LTDA")
        .em(77, "097")
        .em(95, "161226")
        .em(395, "000001")
        .texto();
}
QString detalheCrediSIS(int fatura, const char *ocorrencia, const char *pago, const char *juros, const char *desconto,
                        const char *credito, int sequencia, const char *cedente = "000345")
{
    // Put together by hand and not with NossoNumeroCrediSIS, so an error in that function cannot
    // hide itself in the fixture. Changing cedente changes just the agreement, digits 9 to 14.
    const QString nosso = QStringLiteral("09711234") + QLatin1String(cedente) +
                          QString::number(fatura).rightJustified(6, QLatin1Char('0'));
    // For bill 21: 100.00 at 153, and at 254 what the payer handed over, 100.00 + 2.50 - 1.00 =
    // 101.50. The two differ so that a reader taking the wrong one fails. Positions are explicit,
    // so the order of the em calls has no meaning. The occurrence date is a day before the credit
    // date the tests pass, which tells the two apart.
    return LinhaEsperada()
        .em(1, "10211222333000181123400012345" "6")
        .em(57, nosso)
        .em(77, ocorrencia)
        .em(79, "141226")
        .em(85, QString::number(fatura).rightJustified(10, QLatin1Char('0')))
        .em(147, "311226")
        .em(153, Centavos(pago))
        .em(176, credito)
        // the payer paid the title's value with its interest, less the discount
        .em(254, Centavos((dec(pago) + dec(juros) - dec(desconto)).toString().toLatin1().constData()))
        .em(241, Centavos(desconto))
        .em(267, Centavos(juros))
        .em(395, QString::number(sequencia).rightJustified(6, QLatin1Char('0')))
        .texto();
}
} // namespace

TEST(CrediSIS, ReturnReaderHandsTheTitlesToTheSettlement)
{
    // A payment with a credit date, a payment without one and a movement that is not a payment, in
    // this order; the indexes below follow it.
    const QStringList linhas = {headerCrediSIS(), detalheCrediSIS(21, "06", "100.00", "2.50", "1.00", "151226", 2),
                                detalheCrediSIS(22, "06", "50.00", "0", "0", "      ", 3),
                                detalheCrediSIS(23, "02", "0", "0", "0", "      ", 4),
                                LinhaEsperada().em(1, "9").em(395, "000005").texto()};
    const TCrediSIS::Retorno r = TCrediSIS::LerRetorno(linhas);
    EXPECT_EQ(r.identificacao.banco, 97);
    EXPECT_EQ(r.identificacao.agencia, QStringLiteral("1234"));
    // Eight digits, without the check digit that follows them on the line.
    EXPECT_EQ(r.identificacao.conta, QStringLiteral("00012345"));
    // The header fixture has no agreement, so this comes from inside the nosso número of the
    // details, where it is six digits with zeros on the left.
    EXPECT_EQ(r.identificacao.cedente, QStringLiteral("000345"));
    ASSERT_EQ(r.titulos.size(), 3u);
    // Ten digits, as the bill number stands at position 85; the nosso número has just six for it.
    EXPECT_EQ(r.titulos[0].chave, QStringLiteral("0000000021"));
    EXPECT_TRUE(r.titulos[0].pagamento);
    // Taken as it stands at 153, with no interest or discount to undo: the 101.50 at 254 must not
    // end up here.
    EXPECT_EQ(r.titulos[0].valorPago, dec("100"));
    EXPECT_EQ(r.titulos[0].juros, dec("2.5"));
    EXPECT_EQ(r.titulos[0].descontos, dec("1"));
    EXPECT_EQ(r.titulos[0].dataCredito, QDate(2026, 12, 15));
    // without a credit date the occurrence date stands for it
    EXPECT_EQ(r.titulos[1].dataCredito, QDate(2026, 12, 14));
    EXPECT_FALSE(r.titulos[2].pagamento);
    // value() returns a default when there is no such entry, so an empty result fails this
    // comparison and does not stop the program on a bad index.
    EXPECT_EQ(r.nossosNumeros.value(0), QStringLiteral("09711234000345000021"));
}

TEST(CrediSIS, ReturnReaderRefusesWhatIsNotACrediSISReturn)
{
    const QString bom = detalheCrediSIS(21, "06", "100", "0", "0", "151226", 2);
    const CasoRecusa casos[] = {
        {"vazio", {}, "linha 1"},
        {"uma remessa", {LinhaEsperada().em(1, "01REMESSA01COBRANCA").texto(), bom}, "linha 1"},
        {"linha longa", {headerCrediSIS(), bom + QLatin1Char('X')}, "linha 2"},
        {"valor ilegível", {headerCrediSIS(), QString(bom).replace(160, 1, QLatin1Char('-'))}, "linha 2"},
        {"outro convênio",
         {headerCrediSIS(), bom, detalheCrediSIS(22, "06", "100", "0", "0", "151226", 3, "000999")},
         "linha 3"},
    };
    conferirRecusas([](const QStringList &l) { TCrediSIS::LerRetorno(l); }, casos);
}

TEST(CrediSIS, MovementRecordsStandWhereTheLayoutPutsThem)
{
    using namespace TCrediSIS;
    ParcelaRemessa p = parcela();
    p.fatura = 345;
    p.valor = dec("1234.50");
    // At position 161 each rate has two whole digits and four decimals: 0.33 becomes 003300 and
    // the fine of 2 becomes 020000, side by side.
    p.juroMora = dec("0.33");
    p.multa = dec("2");
    p.clienteNome = QStringLiteral("COMERCIO DE ALIMENTOS E BEBIDAS DO LITORAL SUL LTDA"); // 51: cut to 40
    BoletoArquivo b;
    b.agencia = QStringLiteral("1234");
    b.conta = QStringLiteral("12345");
    b.contaDigito = QStringLiteral("6");
    b.carteira = QStringLiteral("1");
    // Goes in five digits before the bill in six, at position 63: 12 and 345 give 00012000345.
    b.cooperado = 12;
    const Empresa empresa{p.empresaNome, p.empresaCNPJ};
    // The cooperative's own account, which fills the header at 27; the details have the company's
    // account from the BoletoArquivo.
    const ContaCooperativa conta{QStringLiteral("0101"), QStringLiteral("7654321"), QStringLiteral("X")};

    QTemporaryDir dir;
    const QString caminho = dir.filePath(NomeArquivoMovimento(QDate(2021, 3, 5)));
    // The name is cob, then day, month and two-digit year. Day, month and year all differ in 5
    // March 2021, so a swapped order would show, and the leading slash makes the comparison cover
    // the whole name.
    EXPECT_TRUE(caminho.endsWith(QStringLiteral("/cob050321.txt")));
    {
        RegistroFixo::ArquivoSaida arquivo(caminho, 400);
        EscreverMovimento(arquivo, conta, b, empresa, QDate(2021, 3, 5), {p, p});
        arquivo.fechar();
    }
    const QStringList linhas = RegistroFixo::LerLinhasArquivo(caminho);
    // This file has one record per title, without the second record of the Bradesco remittance:
    // header, two details and trailer. The ASSERT covers the indexes used below.
    ASSERT_EQ(linhas.size(), 4); // k + 2
    EXPECT_TRUE(MesmaLinha(linhas[0], LinhaEsperada()
                                          .em(1, "01REMESSA01COBRANCA")
                                          .em(27, "0101 07654321X")
                                          .em(47, "MERCADO DO POVO LTDA")
                                          .em(77, "001SISACOB")
                                          .em(95, "0503210000001")
                                          .em(395, "000001")
                                          .texto()));
    // Position 111 takes the document text PD0000700, where the remittance detail has the bill
    // number. The payer's CNPJ follows 01 here, while the remittance detail puts 02 before it, so
    // the type codes cannot be shared between the two layouts.
    EXPECT_TRUE(MesmaLinha(linhas[1], LinhaEsperada()
                                          .em(1, "102112223330001811234 000123456")
                                          .em(38, "REFERENTE VENDAS")
                                          .em(63, "00012000345")
                                          .em(90, "000000000000")
                                          .em(107, "01")
                                          .em(111, "PD0000700 310127")
                                          .em(127, "0000000123450")
                                          .em(151, "011226")
                                          .em(161, "003300020000")
                                          .em(206, "0000000000000")
                                          .em(219, "0112345678000195")
                                          .em(235, "COMERCIO DE ALIMENTOS E BEBIDAS DO LITOR")
                                          .em(275, "RUA DAS FLORES")
                                          .em(312, "BATEL")
                                          .em(327, "80420090CURITIBA")
                                          .em(350, "PR")
                                          .em(392, "10")
                                          .em(395, "000002")
                                          .texto()));
    // The second title is a copy of the first, so its sequence number is the part that has to
    // differ.
    EXPECT_EQ(linhas[2].right(6), QStringLiteral("000003"));
    EXPECT_TRUE(MesmaLinha(linhas[3], LinhaEsperada().em(1, "9").em(395, "000004").texto()));

    // a payer neither company nor person sends fourteen zeros
    p.clientePessoa = QStringLiteral("X");
    {
        // Writes over the same path; the check below reads line index 1 and relies on the new file
        // having replaced the earlier one.
        RegistroFixo::ArquivoSaida arquivo(caminho, 400);
        EscreverMovimento(arquivo, conta, b, empresa, QDate(2021, 3, 5), {p});
        arquivo.fechar();
    }
    EXPECT_EQ(RegistroFixo::LerLinhasArquivo(caminho)[1].mid(220, 14), QString(14, QLatin1Char('0')));
    // a rate of 100 % or more does not fit and writes nothing
    p.juroMora = dec("100");
    // Opened outside the EXPECT_THROW, so a failure to open the file cannot pass for the expected
    // refusal of the rate.
    RegistroFixo::ArquivoSaida arquivo(dir.filePath(QStringLiteral("outro.txt")), 400);
    EXPECT_THROW(EscreverMovimento(arquivo, conta, b, empresa, QDate(2021, 3, 5), {p}), RegistroFixo::CampoInvalido);
}

// A payer (and, in the CrediSIS movement file, the company) registered by an
// alphanumeric CNPJ reaches the bank with its letters, right-aligned, at
// the positions the layouts publish; a payer by CPF keeps its digits.
TEST(Bradesco, AnAlphanumericCnpjIsWrittenWithItsLetters)
{
    // Lower case and punctuated on purpose: the expected 12ABC34501DE35 shows that the marks go
    // and the letters are raised, not dropped.
    const QString cnpj = QStringLiteral("12.abc.345/01de-35");
    // Checks the fixture first: with wrong check digits the later failures would say nothing about
    // how the letters are written.
    ASSERT_TRUE(CHKCgc(cnpj));
    ParcelaRemessa j = parcela();
    j.cedente = QStringLiteral("345"); // the cooperative's agreement of the nosso número
    j.clienteCNPJ = cnpj;
    // Keeps the alphanumeric CNPJ and changes just the payer type, so the CPF in the output shows
    // that the CNPJ was passed over.
    ParcelaRemessa f = j;
    f.clientePessoa = QStringLiteral("F");
    const TCrediSIS::Empresa empresa{j.empresaNome, j.empresaCNPJ};
    BoletoArquivo b;
    b.agencia = QStringLiteral("1234");
    b.conta = QStringLiteral("12345");
    b.carteira = QStringLiteral("1");
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("movimento.txt"));
    {
        RegistroFixo::ArquivoSaida arquivo(caminho, 400);
        // Here the company is registered by the alphanumeric CNPJ as well; the empresa above keeps
        // its numeric one.
        TCrediSIS::EscreverMovimento(arquivo, {QStringLiteral("0101"), QStringLiteral("7654321"), QStringLiteral("X")},
                                     b, {j.empresaNome, cnpj}, kHoje, {j, f});
        arquivo.fechar();
    }
    const QStringList movimento = RegistroFixo::LerLinhasArquivo(caminho);
    ASSERT_EQ(movimento.size(), 4);
    // The order matters: the table below picks these lines by index, company payer first and
    // person second for each of the three layouts.
    const QStringList linhas = {
        TBradesco::CNAB400_REMESSA_T01().escrever(TBradesco::Detalhe1(j, 2)),
        TBradesco::CNAB400_REMESSA_T01().escrever(TBradesco::Detalhe1(f, 2)),
        TCrediSIS::REMESSA_DETALHE().escrever(TCrediSIS::Detalhe(j, empresa, kHoje, 2)),
        TCrediSIS::REMESSA_DETALHE().escrever(TCrediSIS::Detalhe(f, empresa, kHoje, 2)),
        movimento[1],
        movimento[2],
    };
    // Ranges of 16 include the two digits of the payer type; those of 14 start after it. A CPF has
    // three zeros before its eleven digits.
    const CampoPublicado campos[] = {
        {"Bradesco: CNPJ do pagador", 0, 219, 234, "0212ABC34501DE35"},
        {"Bradesco: CPF do pagador", 1, 219, 234, "0100012345678909"},
        {"CrediSIS: CNPJ do pagador", 2, 160, 173, "12ABC34501DE35"},
        {"CrediSIS: CPF do pagador", 3, 160, 173, "00012345678909"},
        {"movimento: CNPJ da empresa", 4, 4, 17, "12ABC34501DE35"},
        {"movimento: CNPJ do pagador", 4, 221, 234, "12ABC34501DE35"},
        {"movimento: CPF do pagador", 5, 221, 234, "00012345678909"},
    };
    ConferirPosicoesPublicadas(linhas, campos);
}

// The type 2 record's texts as the bank takes them: the interest
// instruction whole within its 80 positions (the short wording for large
// amounts, never a word cut), the messages in upper case without accents.
TEST(Bradesco, TheType2TextsAreWholeAndInTheBanksCharacters)
{
    // The long wording with 24.691,20 twice comes to 77 characters and fits in 80. With
    // 2.000.000,00 twice it would reach 83, so the short one is used, 63 characters long. In that
    // row 2 % of 99999999.99 is 1999999.9998, rounded to centavos.
    const struct {
        const char *valor;
        const char *instrucao;
    } casos[] = {
        {"100.00", "APOS O VENCIMENTO COBRAR MULTA DE R$:2,00 E JUROS DE R$:2,00 AO DIA"},
        {"1234560.00", "APOS O VENCIMENTO COBRAR MULTA DE R$:24.691,20 E JUROS DE R$:24.691,20 AO DIA"},
        {"99999999.99", "APOS VENC. MULTA R$ 2.000.000,00 E JUROS R$ 2.000.000,00 AO DIA"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.valor);
        ParcelaRemessa p = parcela();
        p.valor = dec(c.valor);
        p.mensagens = {QStringLiteral("Não receber após 30 dias"), QStringLiteral("ação ç"), QString()};
        const QString l = TBradesco::CNAB400_REMESSA_T02().escrever(TBradesco::Detalhe2(p, 3));
        // Index 1 with length 80 is positions 2 to 81. Trimming removes just the padding at the
        // ends, so a text cut short or running into the next field still fails.
        EXPECT_EQ(l.mid(1, 80).trimmed().toStdString(), c.instrucao);
        EXPECT_EQ(l.mid(81, 80).trimmed().toStdString(), "NAO RECEBER APOS 30 DIAS");
        EXPECT_EQ(l.mid(161, 80).trimmed().toStdString(), "ACAO C");
    }
}

// The cooperative takes names and addresses in upper case without accents,
// each within its width.
TEST(CrediSIS, PayerTextsAreInTheCooperativesCharacters)
{
    ParcelaRemessa p = parcela();
    p.cedente = QStringLiteral("345");
    p.clienteNome = QStringLiteral("Açougue São João ltda");
    p.clienteEndereco = QStringLiteral("Rua Conceição");
    p.clienteBairro = QStringLiteral("Jardim Botânico");
    p.clienteCidade = QStringLiteral("São José dos Pinhais");
    const TCrediSIS::Empresa empresa{p.empresaNome, p.empresaCNPJ};
    const QString l = escrever(TCrediSIS::REMESSA_DETALHE(), TCrediSIS::Detalhe(p, empresa, kHoje, 2));
    // de is the position counted from 1, as in the layout. The widths meet end to end, 174 + 40 =
    // 214, 214 + 25 = 239 and 239 + 35 = 274, where the house number takes six positions before
    // the district at 280.
    const struct {
        const char *campo;
        int de, largura;
        const char *esperado;
    } casos[] = {
        {"nome", 174, 40, "ACOUGUE SAO JOAO LTDA"},
        {"nome curto", 214, 25, "ACOUGUE SAO JOAO LTDA"},
        {"endereço", 239, 35, "RUA CONCEICAO"},
        {"bairro", 280, 25, "JARDIM BOTANICO"},
        {"cidade", 305, 25, "SAO JOSE DOS PINHAIS"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.campo);
        // The - 1 turns the layout's position into the index mid expects.
        EXPECT_EQ(l.mid(c.de - 1, c.largura).trimmed().toStdString(), c.esperado);
    }
}
