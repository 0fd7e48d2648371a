// The SICOOB CNAB 400 remittance and the CNAB 240 remittance compared
// with lines built by hand from the layouts' positions, their trailers'
// sequences and totals, the other CNAB 240 families' differences, and the
// CNAB 400 return read into titles.
#include "banking/files/cnab240_records.h"
#include "banking/files/remittance_common.h"
#include "banking/files/sicoob_cnab400.h"
#include "core/korvat/korvat.h"

#include "../published_positions.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

// the CNAB 240 records at the positions the FEBRABAN layout publishes
const cnab240::Leiaute240 &Comum240() { return cnab240::Remessa(cnab240::leiaute::kComumRemessa); }

QString brancos(int n) { return QString(n, QLatin1Char(' ')); }
QString zeros(int n) { return QString(n, QLatin1Char('0')); }
// Pads on the right but does not cut: a text longer than n would come out whole and push every
// later field of the expected line out of place.
QString esq(const char *t, int n) { return QString::fromUtf8(t).leftJustified(n, QLatin1Char(' ')); }
// Joins the fields in layout order. As each part carries its own width, one part too long or too
// short shifts all that follow, so a comparison with the whole line checks positions and total
// length at once.
QString junta(std::initializer_list<QString> partes)
{
    QString r;
    for (const QString &p : partes)
        r += p;
    return r;
}
// Literals are read as UTF-8 so that an accented letter counts as one character. With its bytes
// taken singly, the Ç of COBRANÇA would count as two and move the rest of the header.
QString L(const char *t) { return QString::fromUtf8(t); }

// A complete title that the tests then alter field by field. It has both a CNPJ and a CPF, so
// clientePessoa alone decides which one is written: J here gives the CNPJ, while F or an empty
// kind gives the CPF. Its fixed due date, 31/12/2026, makes the day after fall in the next year.
ParcelaRemessa parcela(int fatura, int numero, const char *valor)
{
    ParcelaRemessa p;
    p.banco = 756;
    p.agencia = QStringLiteral("3001");
    p.agenciaDigito = QStringLiteral("0");
    p.conta = QStringLiteral("12345");
    p.contaDigito = QStringLiteral("6");
    p.convenio = QStringLiteral("987654");
    p.fatura = fatura;
    p.parcela = numero;
    p.vencimento = QDate(2026, 12, 31);
    p.emissao = QDate(2026, 12, 1);
    p.valor = Decimal::fromString(QString::fromLatin1(valor));
    // Per cent a day. The CNAB 400 detail turns it into a monthly rate, 0.2 x 30 = 6.0000 or
    // "060000"; segment P of CNAB 240 turns it into money, 0.20 a day on 100.00.
    p.juroMora = Decimal::fromString(QStringLiteral("0.2"));
    p.multa = Decimal(2);
    p.clientePessoa = QStringLiteral("J");
    p.clienteCNPJ = QStringLiteral("12.345.678/0001-95");
    p.clienteCPF = QStringLiteral("111.444.777-35");
    p.clienteNome = QStringLiteral("MERCADO BOM LTDA");
    p.clienteEndereco = QStringLiteral("RUA DAS FLORES");
    p.clienteBairro = QStringLiteral("BATEL");
    p.clienteCEP = QStringLiteral("80.420-090");
    p.clienteCidade = QStringLiteral("CURITIBA");
    p.clienteUF = QStringLiteral("PR");
    return p;
}

// Runs a writer against a real file and returns its lines, comprimento being the record length,
// 400 or 240. An exception from f passes through to the caller, which the tests of refused values
// depend on; the directory is removed on either path.
QStringList escrever(const std::function<void(RegistroFixo::ArquivoSaida &)> &f, int comprimento)
{
    QTemporaryDir pasta;
    const QString caminho = QDir(pasta.path()).filePath(QStringLiteral("arquivo.txt"));
    RegistroFixo::ArquivoSaida a(caminho, comprimento);
    f(a);
    // Closed before reading, so that the lines read below are the finished file and not one still
    // held by the writer.
    a.fechar();
    return RegistroFixo::LerLinhasArquivo(caminho);
}

} // namespace

TEST(SicoobCnab400, TheNossoNumeroDigitOfTheWorkedValue)
{
    // The worked sum: cooperative 0001, client code 0000001234 and number 0000056 under the
    // repeating weights 3, 1, 9, 7 give 7 + 9 + 14 + 9 + 4 + 35 + 18 = 96. The remainder by 11 is
    // 8, and 11 - 8 = 3.
    EXPECT_EQ(sicoob400::DigitoNossoNumeroSicoob(QStringLiteral("1"), QStringLiteral("123"), QStringLiteral("4"), 56), 3);
    // The number takes seven digits in that sum; one of eight is refused instead of being cut,
    // since a shortened number would give the digit of another bill.
    EXPECT_THROW(sicoob400::DigitoNossoNumeroSicoob(QStringLiteral("1"), QStringLiteral("123"), QStringLiteral("4"), 12345678),
                 RegistroFixo::CampoInvalido);
}

TEST(SicoobCnab400, RemittanceLinesStandAtTheLayoutsPositions)
{
    sicoob400::CabecalhoRemessa400 cab;
    cab.empresaRazao = QStringLiteral("LOJA TESTE LTDA");
    cab.empresaCNPJ = QStringLiteral("11.222.333/0001-81");
    cab.agencia = QStringLiteral("1");
    cab.cedente = QStringLiteral("123");
    cab.cedenteDigito = QStringLiteral("4");
    cab.sequencia = 7;
    cab.gravacao = QDate(2026, 12, 16);
    ParcelaRemessa p = parcela(56, 1, "1234.50");
    // The title's agency is made the header's, and its digit emptied to show that a missing digit
    // is written as "0". The second title keeps 3001, but only its sequence and the fields read
    // back are compared.
    p.agencia = QStringLiteral("1");
    p.agenciaDigito.clear();
    p.vencimento = QDate(2027, 1, 30);
    const QStringList linhas =
        escrever([&](RegistroFixo::ArquivoSaida &a) { sicoob400::EscreverRemessa400(a, cab, {p, parcela(57, 2, "10")}); }, 400);
    // Header, two details and trailer. Fatal, because each line is then taken by index.
    ASSERT_EQ(linhas.size(), 4);

    EXPECT_EQ(linhas[0], junta({L("01REMESSA01COBRANÇA"), brancos(7), L("0001000000123"), L("4"), brancos(6),
                                esq("LOJA TESTE LTDA", 30), esq("756BANCOOBCED", 18), L("161226"), L("0000007"),
                                brancos(287), L("000001")}));
    // Some derived fields of this line: the nosso número is 56 in eleven digits followed by its
    // check digit 3, "000000000563"; 1234.50 becomes 123450 cents in 13 digits; the rates carry
    // four decimals, 6.0000 and 2.0000; and with no discount both its date and its amount are
    // zeros.
    EXPECT_EQ(linhas[1],
              junta({L("10211222333000181"), L("0001"), L("0"), L("00012345"), L("6"), L("000000"), brancos(25),
                     L("000000000563"), L("01"), L("00"), brancos(3), brancos(1), brancos(3), L("000"), brancos(1),
                     L("00000"), L("0"), L("000000"), L("00000"), L("01"), L("01"), L("0000000056"), L("300127"),
                     L("0000000123450"), L("756"), L("0001"), L("0"), L("01"), L("0"), L("011226"), L("00"), L("00"),
                     L("060000"), L("020000"), L("2"), L("000000"), zeros(13), L("9") + zeros(12), zeros(13), L("02"),
                     L("12345678000195"), esq("MERCADO BOM LTDA", 40), esq("RUA DAS FLORES", 37), esq("BATEL", 15),
                     L("80420090"), esq("CURITIBA", 15), L("PR"), brancos(40), L("00"), brancos(1), L("000002")}));
    // The last six characters number the records through the file, header included, so the second
    // detail is 000003 and the trailer 000004.
    EXPECT_EQ(linhas[2].right(6), L("000003"));
    EXPECT_EQ(linhas[3], junta({L("9"), brancos(393), L("000004")}));

    // read back through the same table
    const RegistroFixo::Linha d = sicoob400::Detalhe().ler(linhas[2]);
    // The second title has the due date left by parcela(), unlike the first, so this also shows
    // that each detail takes its own title's values.
    EXPECT_EQ(d.numero("numero_documento"), 57);
    EXPECT_EQ(d.valor("valor"), Decimal(10));
    EXPECT_EQ(d.data("vencimento"), QDate(2026, 12, 31));
    EXPECT_EQ(d.texto("nome_pagador"), L("MERCADO BOM LTDA"));
}

TEST(SicoobCnab400, PayersAndCompaniesByKindOfInscription)
{
    sicoob400::CabecalhoRemessa400 cab;
    // The kind of inscription comes from the number itself, not from the name of the field that
    // holds it: 11 digits make kind 01.
    cab.empresaCNPJ = QStringLiteral("111.444.777-35"); // a company registered by a CPF
    cab.gravacao = QDate(2026, 12, 16);
    ParcelaRemessa fisica = parcela(21, 1, "100");
    fisica.clientePessoa = QStringLiteral("F");
    ParcelaRemessa semTipo = parcela(22, 2, "100");
    semTipo.clientePessoa.clear();
    const QStringList l =
        escrever([&](RegistroFixo::ArquivoSaida &a) { sicoob400::EscreverRemessa400(a, cab, {fisica, semTipo}); }, 400);
    for (int i : {1, 2}) {
        // Offsets count from 0, so this is positions 2-17: kind 01 and then the CPF filled with
        // zeros to 14 digits. The next check reads the payer's pair at 219-234. The payer with no
        // kind goes out as a natural person, although its CNPJ is filled in too.
        EXPECT_EQ(l[i].mid(1, 16), L("0100011144477735"));
        EXPECT_EQ(l[i].mid(218, 16), L("0100011144477735"));
    }
    // an empty selection: header and trailer 000002
    const QStringList vazio = escrever([&](RegistroFixo::ArquivoSaida &a) { sicoob400::EscreverRemessa400(a, cab, {}); }, 400);
    ASSERT_EQ(vazio.size(), 2);
    // Positions 27-40 hold agency, digit and client code; left empty in the header structure, they
    // are written as zeros and not as blanks.
    EXPECT_EQ(vazio[0].mid(26, 14), L("00000000000000"));
    EXPECT_EQ(vazio[1].right(6), L("000002"));
}

TEST(SicoobCnab400, ValuesThatDoNotFitStopTheFileNamingTheBill)
{
    sicoob400::CabecalhoRemessa400 cab;
    cab.gravacao = QDate(2026, 12, 16);
    ParcelaRemessa p = parcela(21, 1, "100");
    // Three letters for a field of two positions. Cutting the text would produce a valid-looking
    // but wrong state, so the writer has to throw.
    p.clienteUF = QStringLiteral("PRX");
    try {
        escrever([&](RegistroFixo::ArquivoSaida &a) { sicoob400::EscreverRemessa400(a, cab, {p}); }, 400);
        FAIL() << "written";
    } catch (const RegistroFixo::CampoInvalido &e) {
        // The reason starts with the bill, added around the field's own message, so the user
        // learns both which title and which field to correct.
        EXPECT_TRUE(e.motivo().startsWith(L("Fatura 21: "))) << e.motivo().toStdString();
        EXPECT_TRUE(e.motivo().contains(L("campo uf")));
    }
}

TEST(Cnab240, SicoobRemittanceLinesStandAtTheLayoutsPositions)
{
    CabecalhoCNAB240 cab;
    cab.banco = 756;
    cab.agencia = QStringLiteral("3001");
    cab.agenciaDigito = QStringLiteral("0");
    cab.conta = QStringLiteral("12345");
    cab.contaDigito = QStringLiteral("6");
    cab.convenio = QStringLiteral("987654");
    cab.empresaCNPJ = QStringLiteral("11.222.333/0001-81");
    cab.empresaRazao = QStringLiteral("LOJA TESTE LTDA");
    cab.sequencia = 7;
    cab.geracao = QDate(2026, 12, 16);
    const QStringList l = escrever(
        [&](RegistroFixo::ArquivoSaida &a) {
            EscreverRemessaCNAB240(a, FamiliaCNAB240::Sicoob, cab, {parcela(21, 1, "100"), parcela(22, 2, "1234.506")});
        },
        240);
    // File header, batch header, segments P, Q and R for each of the two titles, batch trailer and
    // file trailer: 2 + 6 + 2 = 10. Each title therefore starts at index 2 or 5.
    ASSERT_EQ(l.size(), 10);
    // The time of generation was left unset and is written as "000000". The company's number takes
    // 14 positions here and 15 in the batch header below, which is why the agreement starts one
    // position later there.
    EXPECT_EQ(l[0], junta({L("75600000"), brancos(9), L("2"), L("11222333000181"), esq("987654", 20), L("03001"), L("0"),
                           L("000000012345"), L("6"), brancos(1), esq("LOJA TESTE LTDA", 30), esq("SICOOB", 30),
                           brancos(10), L("1"), L("16122026"), L("000000"), L("000007"), L("084"), L("00000"),
                           brancos(20), zeros(20), zeros(29)}));
    EXPECT_EQ(l[1], junta({L("75600011R01"), brancos(2), L("043"), brancos(1), L("2"), L("011222333000181"),
                           esq("987654", 20), L("03001"), L("0"), L("000000012345"), L("6"), brancos(1),
                           esq("LOJA TESTE LTDA", 30), brancos(40), brancos(40), L("00000007"), L("00000000"),
                           brancos(8), zeros(33)}));
    // bill 21 with the slip's digit (agency 3001, no beneficiary code: 0);
    // interest of 0.2 % a day of 100.00 from the day after the due date
    EXPECT_EQ(Comum240().segmentoP->ler(l[2]).texto("nosso_numero").mid(9, 1),
              QString::number(sicoob400::DigitoNossoNumeroSicoob(QStringLiteral("3001"), QString(), QString(), 21)));
    // The nosso número reads 000000021, digit 0, instalment 01, modality 01 and form 1, then five
    // blanks. The digit is 0 because the weighted sum for 3001 and 21 with no client code is 9 + 7
    // + 14 + 3 = 33, a multiple of 11.
    EXPECT_EQ(l[2], junta({L("75600013"), L("00001"), L("P"), brancos(1), L("01"), L("03001"), L("0"), L("000000012345"),
                           L("6"), brancos(1), L("000000021001011") + brancos(5), L("11111"), L("000000000000021"),
                           L("31122026"), L("000000000010000"), L("00000"), brancos(1), L("02"), L("N"), L("01122026"),
                           L("1"), L("01012027"), L("000000000000020"), L("0"), zeros(8), zeros(15), zeros(15), zeros(15),
                           zeros(23) + L("21"), L("1"), L("06"), L("0"), L("000"), L("09"), zeros(10), L("0")}));
    // The CEP is split into 80420 and 090, and the CNPJ, stripped of its mask, is filled with a
    // zero to 15 digits.
    EXPECT_EQ(l[3], junta({L("75600013"), L("00002"), L("Q"), brancos(1), L("01"), L("2"), L("012345678000195"),
                           esq("MERCADO BOM LTDA", 40), esq("RUA DAS FLORES", 40), esq("BATEL", 15), L("80420"),
                           L("090"), esq("CURITIBA", 15), L("PR"), L("0"), zeros(15), brancos(40), L("000"), brancos(20),
                           L("00000000")}));
    // the fine of 2 % from the day after the due date
    EXPECT_EQ(l[4], junta({L("75600013"), L("00003"), L("R"), brancos(1), L("01"), L("0"), zeros(23), L("0"), zeros(23),
                           L("2"), L("01012027"), L("000000000000200"), brancos(10), brancos(40), brancos(40), zeros(20), zeros(8), zeros(3),
                           zeros(5), brancos(1), zeros(12), brancos(1), brancos(1), L("0"), zeros(9)}));
    // Positions 9-14: the record's sequence in the batch and the segment letter. The count runs on
    // across titles, so the second P is 4 and the last R is 6; it does not restart with the title.
    EXPECT_EQ(l[5].mid(8, 6), L("00004P"));
    // 1234.506 goes out as 1234.51, and the batch total below, 1334.51, agrees with the amounts as
    // written.
    EXPECT_EQ(l[5].mid(85, 15), L("000000000123451")); // rounded to cents
    EXPECT_EQ(l[7].mid(8, 6), L("00006R"));
    // the batch trailer: records, titles at 24-29 and their total at 30-46
    EXPECT_EQ(l[8], junta({L("75600015"), brancos(9), L("000008"), L("000002"), L("00000000000133451"), zeros(69),
                           brancos(125)}));
    EXPECT_EQ(l[9], junta({L("75699999"), brancos(9), L("000001"), L("000010"), L("000000"), brancos(205)}));

    // every line reads back through its table
    EXPECT_EQ(Comum240().segmentoP->ler(l[5]).numero("numero_documento"), 22);
    // Text fields come back without the blanks that fill them, so the city compares equal to the
    // plain name.
    EXPECT_EQ(Comum240().segmentoQ->ler(l[3]).texto("cidade"), L("CURITIBA"));
    EXPECT_EQ(Comum240().trailerLote.ler(l[8]).valor("valor_total"), Decimal::fromString(L("1334.51")));
}

TEST(Cnab240, EmptyAccountDigitAndEmptySelectionKeepTheLengths)
{
    CabecalhoCNAB240 cab;
    cab.banco = 756;
    cab.empresaCNPJ = QStringLiteral("11.222.333/0001-81");
    cab.geracao = QDate(2026, 12, 16);
    const QStringList l =
        escrever([&](RegistroFixo::ArquivoSaida &a) { EscreverRemessaCNAB240(a, FamiliaCNAB240::Sicoob, cab, {}); }, 240);
    ASSERT_EQ(l.size(), 4);
    // Position 71, the account digit: an empty one is filled with zero, so the fields after it do
    // not move.
    EXPECT_EQ(l[0].mid(70, 1), L("0"));
    // Positions 18-41: two records, the batch's header and trailer, then zeros for the number of
    // titles and the start of the total.
    EXPECT_EQ(l[2].mid(17, 24), L("000002") + zeros(18));
    EXPECT_EQ(l[3].mid(23, 6), L("000004"));

    // A digit of two characters does not fit its single position. The selection is still empty, so
    // the refusal comes from the header fields and not from a title.
    cab.contaDigito = QStringLiteral("12");
    EXPECT_THROW(escrever([&](RegistroFixo::ArquivoSaida &a) { EscreverRemessaCNAB240(a, FamiliaCNAB240::Sicoob, cab, {}); },
                          240),
                 RegistroFixo::CampoInvalido);
}

TEST(Cnab240, TheFamiliesDifferOnlyWhereTheirTableSays)
{
    CabecalhoCNAB240 cab;
    // The header says 756 for each case on purpose. The lines must still begin with the family's
    // own code, which shows that the bank written comes from the family's table and not from this
    // field.
    cab.banco = 756;
    cab.convenio = QStringLiteral("987654");
    // Itaú and Banco do Brasil put this text in the file header, while their batch header and
    // nosso número use convenio. Two distinct values tell the two sources apart.
    cab.convenioFixo = QStringLiteral("CONVENIO FIRMA");
    cab.geracao = QDate(2026, 12, 16);
    struct Caso {
        FamiliaCNAB240 familia;
        const char *banco, *nome, *convenio, *nosso, *protesto, *reservadoQ;
        const char *convenioLote; // 34-53 of the batch header
    };
    // How the nosso número is put together for bill 21 and agreement 987654: Itaú has the
    // agreement and the bill in eight digits, 987654 + 00000021; Banco do Brasil, with an
    // agreement of six digits, has only five left for the bill, 987654 + 00021. Both are filled
    // with blanks to 20.
    const std::vector<Caso> casos = {
        // the nosso número of the title's slip: SICOOB's with its digit, the
        // others the instalment's agreement and the bill number
        {FamiliaCNAB240::Sicoob, "756", "SICOOB", "987654", "000000021001011     ", "06", "00000000", "987654"},
        // Caixa (SIGCB): the file header's agreement reserved to the bank,
        // the batch's the beneficiary's code; the nosso número zeros, the
        // modality and the 15-digit sequence
        {FamiliaCNAB240::Caixa, "104", "CAIXA ECONOMICA FEDERAL", "00000000000000000000", "00014000000000000021", "05",
         "00000000", "00012300000000000000"},
        {FamiliaCNAB240::Itau, "341", "BANCO ITAU S.A.", "CONVENIO FIRMA", "98765400000021      ", "06", "00000000",
         "987654"},
        {FamiliaCNAB240::BancoBrasil, "001", "BANCO DO BRASIL S.A.", "CONVENIO FIRMA", "98765400021         ", "06",
         "00000000", "987654"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.banco);
        ParcelaRemessa p = parcela(21, 1, "100");
        // Caixa alone gets a beneficiary here: its batch header is built from that code, filled to
        // six digits as 000123 and followed by zeros. The other families keep an empty one, as
        // their expected values suppose.
        if (c.familia == FamiliaCNAB240::Caixa)
            p.cedente = L("123");
        const QStringList l =
            escrever([&](RegistroFixo::ArquivoSaida &a) { EscreverRemessaCNAB240(a, c.familia, cab, {p}); }, 240);
        ASSERT_EQ(l.size(), 7);
        for (const QString &linha : l)
            EXPECT_EQ(linha.left(3), L(c.banco));
        // Positions 33-52 of the file header, against 34-53 of the batch header checked below; the
        // offsets 32 and 33 are those starts counted from 0.
        EXPECT_EQ(l[0].mid(32, 20), esq(c.convenio, 20));
        EXPECT_EQ(l[0].mid(102, 30), esq(c.nome, 30));
        EXPECT_EQ(l[2].mid(37, 20), L(c.nosso));
        EXPECT_EQ(l[2].mid(221, 2), L(c.protesto));
        EXPECT_EQ(l[3].right(8), L(c.reservadoQ));
        EXPECT_EQ(l[1].mid(33, 20), esq(c.convenioLote, 20));
        // Caixa (SIGCB): the beneficiary issues and hands the slip, as the
        // nosso número's modality 14 says; the document in 11 positions
        const bool caixa = c.familia == FamiliaCNAB240::Caixa;
        EXPECT_EQ(l[2].mid(60, 2), caixa ? L("22") : L("11"));
        EXPECT_EQ(l[2].mid(62, 15), caixa ? L("00000000021    ") : L("000000000000021"));
        // the batch trailer's count and total, which Banco do Brasil reserves
        EXPECT_EQ(l[5].mid(23, 23), c.familia == FamiliaCNAB240::BancoBrasil ? brancos(23)
                                                                            : L("00000100000000000010000"));
    }
}

// Caixa's headers in its collection arrangement (SIGCB), whole lines built
// from the positions: no account and no agreement where the bank reserves
// them, the beneficiary's code of the titles instead, layouts 050 and 030.
TEST(Cnab240, CaixaHeadersAreThoseOfItsCollectionArrangement)
{
    CabecalhoCNAB240 cab;
    cab.banco = 104;
    cab.agencia = L("3001");
    cab.agenciaDigito = L("7");
    // Account, agreement and fixed agreement are filled in so that their absence from the expected
    // lines means something: with empty values a header that wrongly copied them could still
    // match.
    cab.conta = L("12345");
    cab.contaDigito = L("6");
    cab.convenio = L("987654");
    cab.convenioFixo = L("CONVENIO FIRMA");
    cab.empresaCNPJ = L("11.222.333/0001-81");
    cab.empresaRazao = L("LOJA TESTE LTDA");
    cab.sequencia = 42;
    cab.geracao = QDate(2026, 12, 16);
    cab.hora = QTime(14, 5, 9);
    ParcelaRemessa p = parcela(21, 1, "100");
    p.banco = 104;
    // The header structure has no beneficiary of its own in this test, so the code in both headers
    // must have been taken from the title.
    p.cedente = L("654321");
    const QStringList l =
        escrever([&](RegistroFixo::ArquivoSaida &a) { EscreverRemessaCNAB240(a, FamiliaCNAB240::Caixa, cab, {p}); }, 240);
    ASSERT_EQ(l.size(), 7);
    const QString arquivo = junta({L("104"), L("0000"), L("0"), brancos(9), L("2"), L("11222333000181"),
                                   zeros(20),                       // 33-52 reserved to the bank
                                   L("03001"), L("7"),              // agency and its digit
                                   L("654321"), zeros(6), L("0"), L("0"), // the beneficiary, digits "0"
                                   esq("LOJA TESTE LTDA", 30), esq("CAIXA ECONOMICA FEDERAL", 30), brancos(10),
                                   L("1"), L("16122026"), L("140509"), L("000042"), L("050"), L("00000"),
                                   brancos(20), zeros(20), brancos(29)});
    // The batch header carries the same remittance number as the file header but in eight digits,
    // 00000042 against 000042, and the generation date twice.
    const QString lote = junta({L("104"), L("0001"), L("1"), L("R"), L("01"), L("00"), L("030"), brancos(1), L("2"),
                                L("011222333000181"), L("654321"), zeros(14), // the beneficiary, zeros to 53
                                L("03001"), L("7"), L("654321"), zeros(6), L("0"), L("0"),
                                esq("LOJA TESTE LTDA", 30), brancos(80), L("00000042"), L("16122026"),
                                L("16122026"), brancos(33)});
    EXPECT_EQ(l[0], arquivo);
    EXPECT_EQ(l[1], lote);

    // a beneficiary's code that is not Caixa's 6 digits is named, nothing written
    p.cedente = L("1234567");
    try {
        escrever([&](RegistroFixo::ArquivoSaida &a) { EscreverRemessaCNAB240(a, FamiliaCNAB240::Caixa, cab, {p}); },
                 240);
        ADD_FAILURE() << "a code of 7 digits was written";
    } catch (const RegistroFixo::CampoInvalido &e) {
        EXPECT_TRUE(e.motivo().contains(L("1234567"))) << e.motivo().toStdString();
    }
}

TEST(SicoobCnab400, ReturnIsReadIntoTitlesOrRefusedWhole)
{
    QString header = junta({L("02RETORNO01COBRANÇA"), brancos(7), L("3001"), L("0"), L("00000123"), L("4"), brancos(6),
                            esq("LOJA TESTE LTDA", 30), esq("756BANCOOBCED", 18)});
    // The reader accepts records of exactly 400 characters, so the header is filled up with blanks
    // after the fields it needs.
    header = header.leftJustified(400, QLatin1Char(' '));
    // Builds a return detail through the layout's own table, so the test depends on the names of
    // the fields and not on their positions. Bill and movement vary, the amounts are fixed; both
    // details carry the same sequence, 2, and are read all the same.
    auto detalhe = [](const char *fatura, const char *movimento) {
        RegistroFixo::Linha d = sicoob400::DetalheRetorno().nova();
        d.set("numero_documento", QString::fromLatin1(fatura))
            .set("ocorrencia", QString::fromLatin1(movimento))
            .set("data_credito", QDate(2026, 12, 15))
            .set("valor_pago", Decimal::fromString(L("100.00")))
            .set("juros_mora", Decimal::fromString(L("2.50")))
            .set("desconto", Decimal::fromString(L("1.00")))
            .set("tarifa", Decimal::fromString(L("1.85")))
            .set("sequencial", 2LL);
        return sicoob400::DetalheRetorno().escrever(d);
    };
    const QString trailer = L("9").leftJustified(400, QLatin1Char(' '));
    const sicoob400::Retorno400 r =
        sicoob400::LerRetorno400({header, detalhe("0000000021", "06"), detalhe("0000000022", "02"), trailer});
    EXPECT_EQ(r.identificacao.banco, 756);
    EXPECT_EQ(r.identificacao.agencia, L("3001"));
    EXPECT_EQ(r.identificacao.cedente, L("00000123"));
    // The trailer yields no title. Fatal, because both elements are indexed below.
    ASSERT_EQ(r.titulos.size(), 2u);
    // linha is the line in the file counted from 1, header included, which lets a message point at
    // the record; the key keeps the ten digits as they came.
    EXPECT_EQ(r.titulos[0].linha, 2);
    EXPECT_EQ(r.titulos[0].chave, L("0000000021"));
    EXPECT_TRUE(r.titulos[0].pagamento);
    // paid 100.00 with 2.50 of interest and 1.00 of discount: 98.50 of the principal
    EXPECT_EQ(r.titulos[0].valorPago, Decimal::fromString(L("98.50")));
    EXPECT_EQ(r.titulos[0].juros, Decimal::fromString(L("2.5")));
    EXPECT_EQ(r.titulos[0].descontos, Decimal(1));
    EXPECT_EQ(r.titulos[0].tarifa, Decimal::fromString(L("1.85")));
    EXPECT_EQ(r.titulos[0].dataCredito, QDate(2026, 12, 15));
    // Movement 02 confirms that the title was registered. The amounts the lambda puts in it do not
    // turn it into a payment; the movement decides.
    EXPECT_FALSE(r.titulos[1].pagamento);
    EXPECT_EQ(r.titulos[1].descricaoOcorrencia, L("Confirmação de entrada"));

    // Three ways to be refused, each with ArquivoBancoRecusado: a record one character short, a
    // letter where an amount is expected (offset 253, position 254), and a file that starts with a
    // detail and has no header.
    EXPECT_THROW(sicoob400::LerRetorno400({header, detalhe("21", "06").left(399)}), ArquivoBancoRecusado);
    QString ruim = detalhe("21", "06");
    ruim.replace(253, 1, QLatin1Char('X'));
    EXPECT_THROW(sicoob400::LerRetorno400({header, ruim}), ArquivoBancoRecusado);
    EXPECT_THROW(sicoob400::LerRetorno400({detalhe("21", "06")}), ArquivoBancoRecusado);
}

// Each family's remittance read back at the published positions: the batch
// trailer's titles and total, the nosso número as the title's slip has it
// (SICOOB with the slip's check digit), the payer and the CEP, the interest
// as a daily amount from the day after the due date, the fine in per cent
// and the title's discount up to the due date.
TEST(Cnab240, EveryFamilySendsWhatTheSlipPrints)
{
    const struct {
        FamiliaCNAB240 familia;
        const char *convenio;
        // Only the Banco do Brasil case with a seven-digit agreement gives a value: 12 goes in
        // four digits between the agreement and the bill, 1234567 + 0012 + 000021. The six-digit
        // agreement has no room for it and leaves 5 digits for the bill.
        int cooperado;
        const char *nossoNumero; // of bill 21
    } casos[] = {
        // 3001 / 000000123 / 4 / 0000021, weights 3197: the digit of the slip
        {FamiliaCNAB240::Sicoob, "987654", 0, "000000021"},
        {FamiliaCNAB240::Caixa, "987654", 0, "00014000000000000021"},
        {FamiliaCNAB240::Itau, "1234567", 0, "12345670000000021"},
        {FamiliaCNAB240::BancoBrasil, "1234567", 12, "12345670012000021"},
        {FamiliaCNAB240::BancoBrasil, "123456", 0, "12345600021"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nossoNumero);
        CabecalhoCNAB240 cab;
        cab.banco = BancoDaFamilia(c.familia);
        cab.agencia = QStringLiteral("3001");
        cab.conta = QStringLiteral("12345");
        cab.convenio = QString::fromLatin1(c.convenio);
        cab.empresaCNPJ = QStringLiteral("11.222.333/0001-81");
        cab.empresaRazao = QStringLiteral("LOJA TESTE LTDA");
        cab.geracao = QDate(2026, 12, 16);
        std::vector<ParcelaRemessa> parcelas{parcela(21, 1, "100"), parcela(22, 2, "1234.50")};
        // Agreement and bank are repeated from the header because the nosso número is built from
        // the title, not from the header.
        for (ParcelaRemessa &p : parcelas) {
            p.banco = cab.banco;
            p.convenio = cab.convenio;
            p.cooperado = c.cooperado;
            p.cedente = QStringLiteral("123");
            p.cedenteDigito = QStringLiteral("4");
        }
        // The titles are opposites: the first has interest and a fine but no discount, the second
        // a discount but neither of the others. Each code is thus seen both set and unset in the
        // same file.
        parcelas[1].descontoVencimento = Decimal::fromString(QStringLiteral("12.35"));
        parcelas[1].clienteNome = QStringLiteral("Açougue São João ltda");
        parcelas[1].clienteEndereco = QStringLiteral("Avenida Presidente Juscelino Kubitschek de Oliveira");
        parcelas[1].clienteNumero = 1234;
        parcelas[1].juroMora = Decimal();
        parcelas[1].multa = Decimal();
        const QStringList l = escrever(
            [&](RegistroFixo::ArquivoSaida &a) { EscreverRemessaCNAB240(a, c.familia, cab, parcelas); }, 240);
        ASSERT_EQ(l.size(), 10);
        const RegistroFixo::Linha p = Comum240().segmentoP->ler(l[2]);
        QString nosso = QString::fromLatin1(c.nossoNumero);
        // The table gives SICOOB only the number in nine digits; the check digit is worked out
        // here, and "01011" adds instalment 01, modality 01 and form 1.
        if (c.familia == FamiliaCNAB240::Sicoob)
            nosso += QString::number(sicoob400::DigitoNossoNumeroSicoob(QStringLiteral("3001"), QStringLiteral("123"),
                                                                         QStringLiteral("4"), 21)) +
                     QStringLiteral("01011");
        EXPECT_EQ(p.texto("nosso_numero"), nosso);
        // bruto gives the characters as they stand in the line, so codes and the CEP keep their
        // leading zeros, where a number would lose them.
        EXPECT_EQ(p.bruto("codigo_juros"), L("1"));
        EXPECT_EQ(p.data("data_juros"), QDate(2027, 1, 1));
        EXPECT_EQ(p.valor("juros"), Decimal::fromString(L("0.20"))); // 0.2 % a day of 100.00
        EXPECT_EQ(p.bruto("codigo_desconto"), L("0"));
        const RegistroFixo::Linha r = Comum240().segmentoR->ler(l[4]);
        EXPECT_EQ(r.bruto("codigo_multa"), L("2"));
        EXPECT_EQ(r.data("data_multa"), QDate(2027, 1, 1));
        EXPECT_EQ(r.valor("multa"), Decimal(2));
        const RegistroFixo::Linha q = Comum240().segmentoQ->ler(l[3]);
        EXPECT_EQ(q.texto("nome"), L("MERCADO BOM LTDA"));
        EXPECT_EQ(q.bruto("cep") + q.bruto("sufixo_cep"), L("80420090"));
        // the second title: no interest, its discount up to the due date
        const RegistroFixo::Linha p2 = Comum240().segmentoP->ler(l[5]);
        // With no interest the code is 3 and not 0; for the fine and the discount the code for
        // none is 0.
        EXPECT_EQ(p2.bruto("codigo_juros"), L("3"));
        EXPECT_EQ(p2.bruto("codigo_desconto"), L("1"));
        EXPECT_EQ(p2.data("data_desconto"), QDate(2026, 12, 31));
        EXPECT_EQ(p2.valor("desconto"), Decimal::fromString(L("12.35")));
        EXPECT_EQ(Comum240().segmentoR->ler(l[7]).bruto("codigo_multa"), L("0"));
        // upper case without accents; the house number kept when the street is cut
        const RegistroFixo::Linha q2 = Comum240().segmentoQ->ler(l[6]);
        EXPECT_EQ(q2.texto("nome"), L("ACOUGUE SAO JOAO LTDA"));
        // The field has 40 positions and ", 1234" takes six, so the street is cut at 34
        // characters, in the middle of a word, rather than losing the number.
        EXPECT_EQ(q2.bruto("endereco"), L("AVENIDA PRESIDENTE JUSCELINO KUBIT, 1234"));
        const RegistroFixo::Linha tl = Comum240().trailerLote.ler(l[8]);
        EXPECT_EQ(tl.numero("quantidade_registros"), 8);
        // The bank leaves these columns blank, so reading them as numbers has nothing to compare.
        // The record count above applies to each family and must stay before the continue.
        if (c.familia == FamiliaCNAB240::BancoBrasil) {
            EXPECT_EQ(l[8].mid(23, 23), brancos(23)); // reserved by the bank
            continue;
        }
        EXPECT_EQ(tl.numero("quantidade_titulos"), 2);
        EXPECT_EQ(tl.valor("valor_total"), Decimal::fromString(L("1334.50")));
        EXPECT_EQ(l[8].mid(23, 6), L("000002"));
        EXPECT_EQ(l[8].mid(29, 17), L("00000000000133450"));
    }
}

// The bill number that does not fit the Banco do Brasil nosso número is
// named, never written with the agreement cut.
TEST(Cnab240, ABancoDoBrasilBillThatDoesNotFitIsNamed)
{
    CabecalhoCNAB240 cab;
    cab.geracao = QDate(2026, 12, 16);
    ParcelaRemessa p = parcela(1234567, 1, "100");
    // An agreement of six digits leaves five positions of the eleven for the bill, and 1234567 has
    // seven digits. With an agreement of seven digits the bill would have more room.
    p.convenio = QStringLiteral("123456");
    try {
        escrever([&](RegistroFixo::ArquivoSaida &a) { EscreverRemessaCNAB240(a, FamiliaCNAB240::BancoBrasil, cab, {p}); },
                 240);
        FAIL() << "written";
    } catch (const RegistroFixo::CampoInvalido &e) {
        // The bill is named twice: the first part is the prefix put before any title's error, the
        // second is the message about the nosso número itself.
        EXPECT_TRUE(e.motivo().startsWith(L("Fatura 1234567: A fatura 1234567 não cabe nas 5 posições")))
            << e.motivo().toStdString();
    }
}

// SICOOB's CNAB 400 detail: the rates in per cent with four decimals (the
// plan's daily interest by the month) and the title's discount.
TEST(SicoobCnab400, RatesWithFourDecimalsAndTheDiscount)
{
    sicoob400::CabecalhoRemessa400 cab;
    cab.gravacao = QDate(2026, 12, 16);
    ParcelaRemessa p = parcela(21, 1, "100");
    // A rate whose monthly value needs the third and fourth decimals: rounded to two it would be
    // written as 1.00 and not as 0.9990.
    p.juroMora = Decimal::fromString(L("0.0333"));
    p.multa = Decimal::fromString(L("2.5"));
    p.descontoVencimento = Decimal::fromString(L("3.50"));
    const QStringList l =
        escrever([&](RegistroFixo::ArquivoSaida &a) { sicoob400::EscreverRemessa400(a, cab, {p}); }, 400);
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l[1].mid(160, 6), L("009990")); // 0.0333 x 30 = 0.9990 %
    EXPECT_EQ(l[1].mid(166, 6), L("025000"));
    // Positions 174-179, the last day of the discount, which is the title's due date; the amount
    // follows at 180-192 as 350 cents.
    EXPECT_EQ(l[1].mid(173, 6), L("311226"));
    EXPECT_EQ(l[1].mid(179, 13), L("0000000000350"));
}

namespace
{

// The two titles of the tables below: bill 21 of 100.00 with the plan's
// interest (0.2 % a day), fine (2 %) and a discount of 3.50 up to the due
// date; bill 22 of 1,234.50 with none of them, its payer written with
// accents and lower case, a house number and a CEP with its dot and dash.
std::vector<ParcelaRemessa> doisTitulos()
{
    std::vector<ParcelaRemessa> t{parcela(21, 1, "100"), parcela(22, 2, "1234.50")};
    t[0].descontoVencimento = Decimal::fromString(L("3.50"));
    // A reference into the vector, so the changes below reach the returned title. It holds only
    // while nothing is added to t.
    ParcelaRemessa &s = t[1];
    s.juroMora = Decimal();
    s.multa = Decimal();
    s.clienteNome = L("Açougue São João ltda");
    s.clienteEndereco = L("Rua Álvaro Ramos");
    s.clienteNumero = 1234;
    s.clienteBairro = L("São Cristóvão");
    s.clienteCEP = L("83.005-000");
    s.clienteCidade = L("São José dos Pinhais");
    // Both titles share beneficiary 123-4 because the check digits written out in the SICOOB
    // tables, 8 and 5, are computed from it. Another code here would change them.
    for (ParcelaRemessa &p : t) {
        p.cedente = L("123");
        p.cedenteDigito = L("4");
    }
    return t;
}

} // namespace

// SICOOB's CNAB 400 remittance read at the positions SICOOB publishes: the
// nosso número with its digit (modulus 11, weights 3197 over cooperative,
// client code and number: 8 for bill 21 and 5 for bill 22 of 3001/123-4),
// the rates with four decimals by the month, the discount, the payer and
// its CEP, and the trailer's sequence as the count of records.
TEST(SicoobCnab400, TheRemittanceReadsAtThePublishedPositions)
{
    sicoob400::CabecalhoRemessa400 cab;
    cab.empresaRazao = L("LOJA TESTE LTDA");
    cab.empresaCNPJ = L("11.222.333/0001-81");
    cab.agencia = L("3001");
    cab.agenciaDigito = L("0");
    cab.cedente = L("123");
    cab.cedenteDigito = L("4");
    cab.sequencia = 7;
    cab.gravacao = QDate(2026, 12, 16);
    const QStringList l =
        escrever([&](RegistroFixo::ArquivoSaida &a) { sicoob400::EscreverRemessa400(a, cab, doisTitulos()); }, 400);
    ASSERT_EQ(l.size(), 4);
    const CampoPublicado campos[] = {
        {"header: prefixo", 0, 27, 30, "3001"},
        {"header: código do cliente", 0, 32, 40, "000001234"},
        {"header: banco", 0, 77, 79, "756"},
        {"header: sequência da remessa", 0, 101, 107, "0000007"},
        {"nosso número", 1, 63, 74, "000000000218"},
        {"parcela", 1, 75, 76, "01"},
        {"número do documento", 1, 111, 120, "0000000021"},
        {"vencimento", 1, 121, 126, "311226"},
        {"valor", 1, 127, 139, "0000000010000"},
        {"juros ao mês", 1, 161, 166, "060000"},
        {"multa", 1, 167, 172, "020000"},
        {"desconto até", 1, 174, 179, "311226"},
        {"valor do desconto", 1, 180, 192, "0000000000350"},
        {"inscrição do pagador", 1, 219, 234, "0212345678000195"},
        {"pagador", 1, 235, 274, "MERCADO BOM LTDA                        "},
        {"CEP", 1, 327, 334, "80420090"},
        {"UF", 1, 350, 351, "PR"},
        {"sequência", 1, 395, 400, "000002"},
        {"sem juros", 2, 161, 166, "000000"},
        {"sem multa", 2, 167, 172, "000000"},
        {"sem desconto: data", 2, 174, 179, "000000"},
        {"sem desconto: valor", 2, 180, 192, "0000000000000"},
        {"nosso número 2", 2, 63, 74, "000000000225"},
        {"valor 2", 2, 127, 139, "0000000123450"},
        {"pagador sem acentos", 2, 235, 274, "ACOUGUE SAO JOAO LTDA                   "},
        {"logradouro com número", 2, 275, 311, "RUA ALVARO RAMOS, 1234               "},
        {"bairro", 2, 312, 326, "SAO CRISTOVAO  "},
        {"CEP 2", 2, 327, 334, "83005000"},
        {"cidade", 2, 335, 349, "SAO JOSE DOS PI"},
        {"trailer", 3, 1, 1, "9"},
        {"trailer: sequência", 3, 395, 400, "000004"},
    };
    ConferirPosicoesPublicadas(l, campos);
}

// The CNAB 240 remittance of SICOOB, Caixa and Banco do Brasil read at the
// FEBRABAN positions the banks publish: segment P's nosso número as the
// slip prints it, due date, amount, interest code, date and daily amount,
// discount code, date and amount; Q's payer, address, CEP and city; R's
// fine; the batch trailer's records, titles (24-29) and total (30-46),
// which Banco do Brasil leaves blank, and the file trailer's batches and
// records.
TEST(Cnab240, EveryFamilyReadsAtThePublishedPositions)
{
    // These nosso números are written out in full, digit included, and not computed by the code
    // under test, so an error in the calculation cannot hide in the expected value. Caixa's 14 and
    // 15-digit sequence, and Banco do Brasil's agreement followed by ten digits, depend on no
    // check digit.
    const struct {
        FamiliaCNAB240 familia;
        const char *convenio;
        const char *nosso1, *nosso2; // 38-57
    } familias[] = {
        // number (9), digit, instalment, modality "01", form "1"
        {FamiliaCNAB240::Sicoob, "987654", "000000021801011     ", "000000022502011     "},
        // zeros (38-40), the modality "14" (41-42), the sequence (43-57)
        {FamiliaCNAB240::Caixa, "987654", "00014000000000000021", "00014000000000000022"},
        {FamiliaCNAB240::BancoBrasil, "1234567", "12345670000000021   ", "12345670000000022   "},
    };
    for (const auto &f : familias) {
        SCOPED_TRACE(f.nosso1);
        CabecalhoCNAB240 cab;
        cab.banco = BancoDaFamilia(f.familia);
        cab.agencia = L("3001");
        cab.conta = L("12345");
        cab.convenio = QString::fromLatin1(f.convenio);
        cab.empresaCNPJ = L("11.222.333/0001-81");
        cab.empresaRazao = L("LOJA TESTE LTDA");
        cab.geracao = QDate(2026, 12, 16);
        std::vector<ParcelaRemessa> titulos = doisTitulos();
        // doisTitulos() makes SICOOB titles, so bank and agreement are replaced by the family's;
        // the beneficiary 123-4 stays, which SICOOB needs for its digit and Caixa for positions
        // 24-29.
        for (ParcelaRemessa &p : titulos) {
            p.banco = cab.banco;
            p.convenio = cab.convenio;
        }
        const QStringList l =
            escrever([&](RegistroFixo::ArquivoSaida &a) { EscreverRemessaCNAB240(a, f.familia, cab, titulos); }, 240);
        ASSERT_EQ(l.size(), 10);
        const QString banco = QString::number(cab.banco).rightJustified(3, QLatin1Char('0'));
        // A named variable, because the first entry of the table keeps a pointer into its bytes: a
        // temporary would be gone before ConferirPosicoesPublicadas reads it.
        const QByteArray b = banco.toLatin1();
        const bool bb = f.familia == FamiliaCNAB240::BancoBrasil;
        const CampoPublicado campos[] = {
            {"P: banco", 2, 1, 3, b.constData()},
            {"P: segmento", 2, 14, 14, "P"},
            {"P: nosso número", 2, 38, 57, f.nosso1},
            {"P: vencimento", 2, 78, 85, "31122026"},
            {"P: valor", 2, 86, 100, "000000000010000"},
            {"P: código de juros", 2, 118, 118, "1"},
            {"P: data de juros", 2, 119, 126, "01012027"},
            {"P: juros ao dia", 2, 127, 141, "000000000000020"},
            {"P: código de desconto", 2, 142, 142, "1"},
            {"P: data de desconto", 2, 143, 150, "31122026"},
            {"P: desconto", 2, 151, 165, "000000000000350"},
            {"Q: segmento", 3, 14, 14, "Q"},
            {"Q: inscrição", 3, 18, 33, "2012345678000195"},
            {"Q: nome", 3, 34, 73, "MERCADO BOM LTDA                        "},
            {"Q: CEP", 3, 129, 136, "80420090"},
            {"Q: cidade", 3, 137, 151, "CURITIBA       "},
            {"Q: UF", 3, 152, 153, "PR"},
            {"R: segmento", 4, 14, 14, "R"},
            {"R: código da multa", 4, 66, 66, "2"},
            {"R: data da multa", 4, 67, 74, "01012027"},
            {"R: multa", 4, 75, 89, "000000000000200"},
            {"P2: nosso número", 5, 38, 57, f.nosso2},
            {"P2: valor", 5, 86, 100, "000000000123450"},
            {"P2: isento de juros", 5, 118, 118, "3"},
            {"P2: sem juros", 5, 127, 141, "000000000000000"},
            {"P2: sem desconto", 5, 142, 142, "0"},
            {"P2: sem valor de desconto", 5, 151, 165, "000000000000000"},
            {"Q2: nome", 6, 34, 73, "ACOUGUE SAO JOAO LTDA                   "},
            {"Q2: endereço", 6, 74, 113, "RUA ALVARO RAMOS, 1234                  "},
            {"Q2: bairro", 6, 114, 128, "SAO CRISTOVAO  "},
            {"Q2: CEP", 6, 129, 136, "83005000"},
            {"Q2: cidade", 6, 137, 151, "SAO JOSE DOS PI"},
            {"R2: sem multa", 7, 66, 66, "0"},
            {"R2: sem valor de multa", 7, 75, 89, "000000000000000"},
            {"trailer de lote: tipo", 8, 8, 8, "5"},
            {"trailer de lote: registros", 8, 18, 23, "000008"},
            // Banco do Brasil reserves 24-240 of its batch trailer
            {"trailer de lote: títulos", 8, 24, 29, bb ? "      " : "000002"},
            {"trailer de lote: total", 8, 30, 46, bb ? "                 " : "00000000000133450"},
            {"trailer: tipo", 9, 8, 8, "9"},
            {"trailer: lotes", 9, 18, 23, "000001"},
            {"trailer: registros", 9, 24, 29, "000010"},
        };
        ConferirPosicoesPublicadas(l, campos);
        if (f.familia == FamiliaCNAB240::Caixa) {
            // SIGCB: the beneficiary's code at 24-29, zeros to 40
            const CampoPublicado caixa[] = {
                {"P: beneficiário", 2, 24, 29, "000123"},
                {"P: reservado", 2, 30, 40, "00000000000"},
                {"P: modalidade", 2, 41, 42, "14"},
                {"P: nosso número", 2, 43, 57, "000000000000021"},
                {"P2: beneficiário", 5, 24, 29, "000123"},
            };
            ConferirPosicoesPublicadas(l, caixa);
        }
    }
}

// A company and a payer registered by an alphanumeric CNPJ (typed in small
// letters, with its mask) reach the bank with their letters, right-aligned
// and zero-filled, at the positions each layout publishes: the SICOOB CNAB
// 400 detail (4-17, 221-234) and every CNAB 240 family's headers (19-32,
// 19-33) and segment Q (19-33); a payer by CPF keeps its digits.
TEST(Cnab240, AnAlphanumericCnpjIsWrittenWithItsLetters)
{
    const QString cnpj = L("12.abc.345/01de-35");
    // Checks the sample first: if its check digits were not accepted, the failures further on
    // would concern the number and not the files.
    ASSERT_TRUE(CHKCgc(cnpj));
    ParcelaRemessa p = parcela(21, 1, "100");
    p.clienteCNPJ = cnpj;
    p.cedente = L("123456"); // Caixa's beneficiary
    // Copied after the CNPJ and the beneficiary are set, so the second payer has the alphanumeric
    // CNPJ as well; only the kind F makes its CPF the number written.
    ParcelaRemessa f = p;
    f.fatura = 22;
    f.clientePessoa = L("F");

    sicoob400::CabecalhoRemessa400 s;
    s.empresaRazao = L("LOJA TESTE LTDA");
    s.empresaCNPJ = cnpj;
    s.agencia = L("1");
    s.cedente = L("123");
    s.cedenteDigito = L("4");
    s.sequencia = 7;
    s.gravacao = QDate(2026, 12, 16);
    const QStringList l400 = escrever([&](RegistroFixo::ArquivoSaida &a) { sicoob400::EscreverRemessa400(a, s, {p, f}); }, 400);
    // With the mask removed and the letters in capitals, the number fills its 14 positions
    // exactly. The CPF has 11 digits and takes three zeros before it. Reducing either to digits
    // only would lose the letters ABC and DE.
    const CampoPublicado sicoob[] = {
        {"CNPJ da empresa", 1, 4, 17, "12ABC34501DE35"},
        {"tipo de inscrição do pagador", 1, 219, 220, "02"},
        {"CNPJ do pagador", 1, 221, 234, "12ABC34501DE35"},
        {"CPF do pagador", 2, 221, 234, "00011144477735"},
    };
    ConferirPosicoesPublicadas(l400, sicoob);

    for (FamiliaCNAB240 familia : {FamiliaCNAB240::Sicoob, FamiliaCNAB240::Caixa, FamiliaCNAB240::Itau,
                                   FamiliaCNAB240::BancoBrasil}) {
        SCOPED_TRACE(int(familia));
        CabecalhoCNAB240 cab;
        cab.banco = BancoDaFamilia(familia);
        cab.agencia = L("3001");
        cab.conta = L("12345");
        cab.convenio = L("987654");
        // Given in the header as well as in the titles, with the same code, so Caixa's headers
        // find one beneficiary wherever they look for it.
        cab.cedente = L("123456");
        cab.empresaCNPJ = cnpj;
        cab.empresaRazao = L("LOJA TESTE LTDA");
        cab.sequencia = 7;
        cab.geracao = QDate(2026, 12, 16);
        const QStringList l =
            escrever([&](RegistroFixo::ArquivoSaida &a) { EscreverRemessaCNAB240(a, familia, cab, {p, f}); }, 240);
        std::vector<int> q;
        // Finds the payer records by what they are, type 3 at position 8 and letter Q at position
        // 14, instead of by a fixed index, so the check does not depend on how many segments a
        // family writes for each title.
        for (int i = 0; i < l.size(); ++i)
            if (l[i].mid(7, 1) == L("3") && l[i].mid(13, 1) == L("Q"))
                q.push_back(i);
        // One segment Q for each payer, in the order of the titles: q[0] is the company and q[1]
        // the natural person. Fatal, because the table below indexes both.
        ASSERT_EQ(q.size(), 2u);
        // The file header gives the company's number 14 positions and the batch header 15, so the
        // same CNPJ has a leading zero in the second. Segment Q also has 15, which puts four zeros
        // before the CPF.
        const CampoPublicado campos[] = {
            {"CNPJ da empresa no header do arquivo", 0, 19, 32, "12ABC34501DE35"},
            {"CNPJ da empresa no header do lote", 1, 19, 33, "012ABC34501DE35"},
            {"CNPJ do pagador", q[0], 19, 33, "012ABC34501DE35"},
            {"CPF do pagador", q[1], 19, 33, "000011144477735"},
        };
        ConferirPosicoesPublicadas(l, campos);
    }
}
