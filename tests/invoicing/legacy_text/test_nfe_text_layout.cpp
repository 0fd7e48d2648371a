// The records of the legacy NF-e text file, one rule at a time: the
// identification of NF 123 of 5 March 2015 and its key, the tax groups of
// each code, the billing records, the person's records, freight 9, the
// version in homologation, the postal codes, and the cut to capacity.
#include "invoicing/legacy_text/nfe_text_file.h"
#include "invoicing/legacy_text/nfe_text_layout.h"

#include "core/utils/nfe_key.h"

#include <gtest/gtest.h>

using namespace ArquivoTextoNFe;

namespace {

// Checks the text layout without a database: small data objects are filled by hand, turned into
// records and compared as exact strings. nota123 and opcoes give the least that yields a valid
// key, and each test changes only the fields its rule depends on. Whole-file rules go through
// GerarArquivo and are read back by tag with comTag and unica; the tax groups are asked directly
// of their own functions. Notices are part of the result as well, so tests can check what the user
// would be told. Decimals are built from text, which keeps amounts such as 1.65 exact.
Decimal D(const char *v) { return Decimal::fromInvariantString(QString::fromLatin1(v)); }

// Holds everything the key is made of: state, issue date, CNPJ, series and number. There are no
// items, and freight 9 keeps carrier records out unless a test wants them.
Dados nota123()
{
    Dados d;
    d.nota.nf = 123;
    d.nota.serie = QStringLiteral("1");
    d.nota.emissao = QDate(2015, 3, 5);
    d.nota.naturezaOperacao = QStringLiteral("VENDA");
    d.nota.tipoFrete = QStringLiteral("9");
    d.emitente.cnpj = QStringLiteral("12.345.678/0001-95");
    d.emitente.endereco.uf = QStringLiteral("PR");
    d.emitente.endereco.municipio = QStringLiteral("4115200");
    d.destinatario.pessoa = QStringLiteral("J");
    return d;
}

Opcoes opcoes()
{
    Opcoes o;
    // Single-digit hour, minute and second, so that a missing zero pad in 09:05:07 would show.
    o.hora = QTime(9, 5, 7);
    return o;
}

QStringList comTag(const Arquivo &a, const QString &tag)
{
    QStringList r;
    // The bar is part of the match: "E" finds "E|..." but not "E02|...", and "Y" leaves out "Y02".
    for (const QString &l : a.linhas)
        if (l.startsWith(tag + QLatin1Char('|')))
            r << l;
    return r;
}

QString unica(const Arquivo &a, const char *tag)
{
    const QStringList l = comTag(a, QString::fromLatin1(tag));
    EXPECT_EQ(l.size(), 1) << tag;
    // Gives an empty string instead of reading past the end when no record was found; the
    // expectation above has already reported it.
    return l.value(0);
}

TEST(LegacyTextLayout, InvoiceNumberAndDatesMakeTheIdentificationAndTheKey)
{
    // Both directions run through the same checks; only the field for the kind of operation
    // differs, 0 for inbound and 1 for outbound.
    for (Origem origem : {Origem::Saida, Origem::Entrada}) {
        SCOPED_TRACE(int(origem));
        Dados d = nota123();
        d.nota.origem = origem;
        const Arquivo a = GerarArquivo(d, opcoes());
        const QString chave = a.chave();
        ASSERT_EQ(chave.size(), 44);
        // The numeric code starts at 35 because 2 + 4 + 14 + 2 + 3 + 9 + 1 digits stand before it.
        EXPECT_EQ(chave.mid(35, 8), QStringLiteral("00000123")); // the numeric code is the fiscal number
        // The check digit is computed over the first 43 digits and must equal the last one.
        EXPECT_EQ(DigitoChaveNFe(chave.left(43)), chave.right(1).toInt());
        EXPECT_EQ(a.linhas.value(1), QStringLiteral("A|2.00|NFe") + chave);
        const QStringList b = unica(a, "B").split(QLatin1Char('|'));
        ASSERT_EQ(b.size(), 21); // the tag, 19 fields and the empty text after the last "|"
        // The same number appears twice: padded to eight digits as the numeric code here, and
        // plain in field 7.
        EXPECT_EQ(b[2], QStringLiteral("00000123"));
        EXPECT_EQ(b[7], QStringLiteral("123"));
        EXPECT_EQ(b[8], QStringLiteral("2015-03-05"));
        // Only the issue date is set in nota123, yet the second date field is expected to be
        // filled as well.
        EXPECT_EQ(b[9], QStringLiteral("2015-03-05"));
        EXPECT_EQ(b[10], QStringLiteral("09:05:07"));
        EXPECT_EQ(b[11], origem == Origem::Entrada ? QStringLiteral("0") : QStringLiteral("1"));
        EXPECT_EQ(b[15], chave.right(1)); // cDV: the key's check digit
    }
}

TEST(LegacyTextLayout, AnInvoiceThatCannotMakeAKeyWritesNothing)
{
    Dados d = nota123();
    d.nota.serie = QStringLiteral("A1");
    EXPECT_THROW(GerarArquivo(d, opcoes()), ErroArquivoTexto);
    // Starts again from good data, so the missing CNPJ is the only cause of the second throw.
    d = nota123();
    d.emitente.cnpj.clear();
    EXPECT_THROW(GerarArquivo(d, opcoes()), ErroArquivoTexto);
}

// Round figures that can be followed into the records: 18 percent of 100 is 18.00 and 18 percent
// of 140 is 25.20. Of the description "4 - MARGEM" only the leading 4 is written. baseCalculoIcms
// is the percentage that remains taxed, so 60 appears as a reduction of 40.00.
Item item(int cstIcms)
{
    Item i;
    i.cstIcms = cstIcms;
    i.bcIcms = D("100");
    i.aliquotaIcms = D("18");
    i.bcSubstituicao = D("140");
    i.aliquotaSubstituicao = D("18");
    i.modalidadeBcSt = QStringLiteral("4 - MARGEM");
    i.baseCalculoIcms = D("60");
    return i;
}

TEST(LegacyTextLayout, EachIcmsCodeWritesItsRecord)
{
    // Code 20 stands twice because the direction matters: outbound writes the reduction and
    // amounts, inbound leaves those fields blank. Codes 30, 70 and 90 write blank fields even
    // though the item has amounts, and the record of code 500 ends without a bar.
    const struct {
        int cst;
        const char *registro; // "" : only M and N; nullptr: nothing
        Origem origem = Origem::Saida;
    } casos[] = {
        {0, "N02|0|00|3|100.00|18.00|18.00|"},
        {10, "N03|0|10|1|100.00|18.00|18.00|4|||140.00|18.00|25.20|"},
        {20, "N04|0|20|3|40.00|100.00|18.00|18.00|"},
        {20, "N04|0|20||||||", Origem::Entrada},
        {30, "N05|0|30|||||||"},
        {41, "N06|0|41|"},
        {60, "N08|0|60|0.00|0.00|"},
        {70, "N09|0|70|||||||||||"},
        {90, "N10|0|90||||||||||||"},
        {101, "N10c|0|101|18.00|18.00|"},
        {103, "N10d|0|103|"},
        {300, "N10d|0|300|"},
        {201, ""},
        {500, "N10g|0|500||0.00|0.00"},
        {999, nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cst);
        const QStringList r = RegistrosIcms(item(c.cst), c.origem);
        // An unknown code such as 999 gives no records at all, not even the M and N that open the
        // group.
        if (!c.registro) {
            EXPECT_TRUE(r.isEmpty());
            continue;
        }
        QStringList esperado{QStringLiteral("M|"), QStringLiteral("N|")};
        // Tests for the empty text of code 201, which stops after M and N.
        if (*c.registro)
            esperado << QString::fromLatin1(c.registro);
        EXPECT_EQ(r, esperado);
    }
}

TEST(LegacyTextLayout, AWholeReductionIsWrittenWhole)
{
    Item i = item(20);
    // A remaining base of zero means a reduction of 100 - 0 = 100.00, not a missing value.
    i.baseCalculoIcms = Decimal();
    EXPECT_EQ(RegistrosIcms(i, Origem::Saida).last(), QStringLiteral("N04|0|20|3|100.00|100.00|18.00|18.00|"));
}

TEST(LegacyTextLayout, IpiCodesChooseTheTaxedOrTheUntaxedRecords)
{
    // Every case has base 100 and rate 10, so the code alone decides: 50, 49 and 99 write the
    // value 10.00 and a second record with base and rate, the others write only their code. Code 0
    // is padded to 00.
    const struct {
        int cst;
        QStringList registros;
    } casos[] = {
        {50, {"O07|50|10.00", "O10|100.00|10.00"}},
        {49, {"O07|49|10.00", "O10|100.00|10.00"}},
        {99, {"O07|99|10.00", "O10|100.00|10.00"}},
        {52, {"O08|52|"}},
        {53, {"O08|53|"}},
        {0, {"O08|00|"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cst);
        Item i;
        i.cstIpi = c.cst;
        i.bcIpi = D("100");
        i.aliquotaIpi = D("10");
        EXPECT_EQ(RegistrosIpi(i), QStringList{QStringLiteral("O|||||00")} + c.registros);
    }
}

TEST(LegacyTextLayout, PisAndCofinsCodesChooseTheirRecords)
{
    // On a base of 200, PIS at 1.65 percent is 3.30 and COFINS at 7.6 percent is 15.20. Code 99
    // spreads this over two records, the value first and then base and rate. Codes 5 and 3 leave
    // only the opening record.
    const struct {
        int cst;
        QStringList pis, cofins;
    } casos[] = {
        {1, {"Q|", "Q02|01|200.00|1.65|3.30"}, {"S|", "S02|01|200.00|7.60|15.20"}},
        {6, {"Q|", "Q04|06|"}, {"S|", "S04|06|"}},
        {99, {"Q|", "Q05|99|3.30", "Q07|200.00|1.65"}, {"S|", "S05|99|15.20", "S07|200.00|7.60"}},
        {5, {"Q|"}, {"S|"}},
        {3, {"Q|"}, {"S|"}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cst);
        Item i;
        i.cstPis = i.cstCofins = c.cst;
        i.bcPis = i.bcCofins = D("200");
        i.aliquotaPis = D("1.65");
        i.aliquotaCofins = D("7.6");
        EXPECT_EQ(RegistrosPis(i), c.pis);
        EXPECT_EQ(RegistrosCofins(i), c.cofins);
    }
    // a line of PIS code 3 is told once and still written
    Dados d = nota123();
    Item i;
    i.cstPis = 3;
    // The second, default item shows that the line after the one with the notice is still written
    // and numbered 2.
    d.itens = {i, Item()};
    const Arquivo a = GerarArquivo(d, opcoes());
    EXPECT_EQ(a.avisos, QStringList{QStringLiteral("Pis e Cofins CST=03-99 falta programacao !!")});
    EXPECT_EQ(comTag(a, QStringLiteral("H")), (QStringList{QStringLiteral("H|1||"), QStringLiteral("H|2||")}));
}

TEST(LegacyTextLayout, EachInstalmentCarriesItsOwnAmount)
{
    Dados d = nota123();
    d.nota.pedido = 42;
    d.nota.valorContabil = D("100");
    d.nota.parcelasPlano = 3;
    d.itens = {Item()};
    // The amounts add up to the 100 of the invoice, the last one taking the odd cent. If the
    // writer divided the total by three instead, 33.34 would not appear.
    d.parcelas = {{7, QDate(2015, 4, 5), D("33.33")},
                  {8, QDate(2015, 5, 5), D("33.33")},
                  {9, QDate(2015, 3, 4), D("33.34")}}; // due a day before the issue
    for (Origem origem : {Origem::Saida, Origem::Entrada}) {
        SCOPED_TRACE(int(origem));
        d.nota.origem = origem;
        const Arquivo a = GerarArquivo(d, opcoes());
        EXPECT_EQ(unica(a, "Y02"), QStringLiteral("Y02|0000042|100.00|||100.00|"));
        const bool entrada = origem == Origem::Entrada;
        // Invoice numbers are padded to seven digits. For an outbound invoice the due date of 4
        // March is raised to the issue date, 5 March, with a notice; an inbound one keeps it and
        // says nothing.
        EXPECT_EQ(comTag(a, QStringLiteral("Y07")),
                  (QStringList{QStringLiteral("Y07|0000007|2015-04-05|33.33|"),
                               QStringLiteral("Y07|0000008|2015-05-05|33.33|"),
                               entrada ? QStringLiteral("Y07|0000009|2015-03-04|33.34|")
                                       : QStringLiteral("Y07|0000009|2015-03-05|33.34|")}));
        // Must stop the test on a wrong count, because the first notice is read by index right
        // after.
        ASSERT_EQ(a.avisos.size(), entrada ? 0 : 1);
        if (!entrada) {
            EXPECT_TRUE(a.avisos[0].startsWith(QStringLiteral("Vencimento da Fatura menor que a emissão nota fiscal !!!\n"
                                                              "Vencimento da Fatura :04/03/2015")));
        }
    }
    // without instalments: the two headers for an outbound invoice; an
    // inbound one of no value has no billing at all
    d.parcelas.clear();
    d.itens.clear();
    d.nota.origem = Origem::Saida;
    d.nota.parcelasPlano = 0;
    // Counts the bare Y only; comTag does not take Y02 for it.
    EXPECT_EQ(comTag(GerarArquivo(d, opcoes()), QStringLiteral("Y")).size(), 1);
    d.nota.origem = Origem::Entrada;
    // The amount has to be zero as well: the case is an inbound invoice with neither instalments
    // nor value.
    d.nota.valorContabil = Decimal();
    const Arquivo a = GerarArquivo(d, opcoes());
    EXPECT_TRUE(comTag(a, QStringLiteral("Y")).isEmpty());
    EXPECT_TRUE(comTag(a, QStringLiteral("Y02")).isEmpty());
    EXPECT_EQ(a.avisos, QStringList{QStringLiteral("falta os itens da nota fiscal !!!")});
}

TEST(LegacyTextLayout, RecipientRecordsFollowTheKindOfPerson)
{
    // All three recipients have IE, CPF and CNPJ filled, so the kind alone selects. A person gets
    // the CPF and loses the IE, a company gets the CNPJ and the IE in digits only, and any other
    // kind keeps the IE without a document record.
    const struct {
        const char *pessoa;
        const char *e, *documento;
    } casos[] = {{"F", "E|MARIA DA SILVA|||", "E03|12345678909|"},
                 {"J", "E|MARIA DA SILVA|9087654321||", "E02|11222333000181|"},
                 {"X", "E|MARIA DA SILVA|9087654321||", nullptr}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.pessoa);
        Dados d = nota123();
        d.destinatario.pessoa = QString::fromLatin1(c.pessoa);
        d.destinatario.razao = QStringLiteral("MARIA DA SILVA");
        d.destinatario.ie = QStringLiteral("90876543-21");
        d.destinatario.cpf = QStringLiteral("123.456.789-09");
        d.destinatario.cnpj = QStringLiteral("11.222.333/0001-81");
        const Arquivo a = GerarArquivo(d, opcoes());
        EXPECT_EQ(unica(a, "E"), QString::fromLatin1(c.e));
        // Both tags are gathered into one list, so a second document written by mistake would fail
        // the comparison.
        QStringList documentos = comTag(a, QStringLiteral("E02")) + comTag(a, QStringLiteral("E03"));
        EXPECT_EQ(documentos, c.documento ? QStringList{QString::fromLatin1(c.documento)} : QStringList());
    }
}

TEST(LegacyTextLayout, AddressesNumbersPostalCodesAndPhones)
{
    // Outbound keeps only the digits of the postal code and fills them with zeros on the right to
    // eight: 8701000 becomes 87010000. It writes 0 for a blank number and drops the accented
    // letter of Maringá. Inbound leaves 01310, the empty number and the accent as they are. The
    // nine-digit phone in the second case comes out as 44 plus 98765432, ten digits in all.
    const struct {
        Origem origem;
        const char *cep, *numero, *fone;
        const char *c05Cep, *e05;
    } casos[] = {
        {Origem::Saida, "87.010-000", "   ", "3030-1010", "87010000",
         "E05|AV BRASIL|0||CENTRO|4115200|Maring|PR|87010000|1058|BRASIL|4430301010"},
        {Origem::Saida, "8701000", "12", "987654321", "87010000",
         "E05|AV BRASIL|12||CENTRO|4115200|Maring|PR|87010000|1058|BRASIL|4498765432"},
        {Origem::Entrada, "01310", "", "3030-1010", "01310",
         "E05|AV BRASIL|||CENTRO|4115200|Maringá|PR|01310|1058|BRASIL|4430301010"},
    };
    for (const auto &c : casos) {
        Dados d = nota123();
        d.nota.origem = c.origem;
        // Sender and recipient share the address, so one postal code checks both C05 and E05;
        // number and phone are set on the recipient only.
        for (Endereco *e : {&d.emitente.endereco, &d.destinatario.endereco}) {
            e->logradouro = QStringLiteral("AV BRASIL");
            e->bairro = QStringLiteral("CENTRO");
            e->municipio = QStringLiteral("4115200");
            e->nomeMunicipio = QStringLiteral("Maringá");
            e->uf = QStringLiteral("PR");
            e->cep = QString::fromLatin1(c.cep);
            e->pais = QStringLiteral("1058");
            e->nomePais = QStringLiteral("BRASIL");
            e->ddd = QStringLiteral("44");
        }
        d.destinatario.endereco.numero = QString::fromLatin1(c.numero);
        d.destinatario.endereco.fone = QString::fromLatin1(c.fone);
        const Arquivo a = GerarArquivo(d, opcoes());
        EXPECT_EQ(unica(a, "C05").split(QLatin1Char('|'))[8], QString::fromLatin1(c.c05Cep));
        EXPECT_EQ(unica(a, "E05"), QString::fromUtf8(c.e05));
    }
}

TEST(LegacyTextLayout, FreightNineWritesNoCarrierAndHomologationMarksTheVersion)
{
    Dados d = nota123();
    d.nota.tipoFrete = QStringLiteral("9");
    Opcoes o = opcoes();
    o.homologacao = true;
    o.paisagem = true;
    o.versao = QStringLiteral("  2.2.0 ");
    Arquivo a = GerarArquivo(d, o);
    EXPECT_EQ(unica(a, "X"), QStringLiteral("X|9|"));
    for (const char *tag : {"X03", "X04", "X05", "X18"})
        EXPECT_TRUE(comTag(a, QString::fromLatin1(tag)).isEmpty()) << tag;
    // The volume record is written even without a carrier, with zero quantities and weights.
    EXPECT_EQ(unica(a, "X26"), QStringLiteral("X26|0|||0|0.000|0.000|"));
    const QStringList b = unica(a, "B").split(QLatin1Char('|'));
    // Field 13 is the print layout, 2 for landscape; field 16 is the environment, 2 for
    // homologation.
    EXPECT_EQ(b[13], QStringLiteral("2"));
    EXPECT_EQ(b[16], QStringLiteral("2"));
    // The version is trimmed before TESTE is put in front, so the outer blanks of the option do
    // not reach the file.
    EXPECT_EQ(b[19], QStringLiteral("TESTE 2.2.0"));
    // a person carrier on freight 0; a name longer than its field is cut
    d.nota.tipoFrete = QStringLiteral("0");
    // Carrier data counts only with this flag, and the freight has to differ from 9 as well.
    d.transportador.existe = true;
    d.transportador.pessoa = QStringLiteral("F");
    d.transportador.cpf = QStringLiteral("123.456.789-09");
    d.transportador.nome = QString(70, QLatin1Char('A'));
    a = GerarArquivo(d, opcoes());
    // 70 letters are cut to the 60 the field holds; the empty fields after it keep their bars.
    EXPECT_EQ(unica(a, "X03"), QStringLiteral("X03|") + QString(60, QLatin1Char('A')) + QStringLiteral("|||||"));
    EXPECT_EQ(unica(a, "X05"), QStringLiteral("X05|12345678909|"));
    EXPECT_TRUE(comTag(a, QStringLiteral("X04")).isEmpty());
}

TEST(LegacyTextLayout, TheFileIsWindows1252WithCrLf)
{
    // The accented letter must be the single byte e1, where UTF-8 would need two. The last line
    // ends in CR LF too. In the expected literal the bar also ends the hex escape, which would
    // otherwise take in any hex digit that followed.
    EXPECT_EQ(Conteudo({QStringLiteral("C05|Maringá|"), QStringLiteral("Z||")}), QByteArray("C05|Maring\xe1|\r\nZ||\r\n"));
}

} // namespace
