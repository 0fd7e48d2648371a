// The DCTF file's lines from the layout: every line of its exact length,
// the header, R01 and trailer of the run's period and line count, the
// period numbers, the tax amounts (IRPJ's additional above 60,000.00), the
// periodicity letter and number of each tax, the taxes left out for want of
// a rate, the refusals, and the file replacing the old one whole.
#include "taxbooks/dctf/dctf_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// This stands outside the anonymous namespace, in QString's own global one, because GoogleTest
// finds PrintTo through argument-dependent lookup. With it a failed comparison shows the text
// itself.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace
{

using RegistroFixo::Linha;
using RegistroFixo::Registro;

// Amounts and rates are parsed from text, so a value such as 0.65 does not pass through a binary
// double before it is compared.
Decimal d(const char *t) { return Decimal::fromString(QString::fromLatin1(t)); }

// Rates are given in percent. With the flags set below, the result stands for a tax that is in the
// register and has an assessment row for the month; tests then change single members of it to
// reach the other cases.
ImpostoDCTF imposto(const char *periodicidade, const char *receita, const char *bc, const char *aliquota,
                    const char *codigo = "2172")
{
    ImpostoDCTF i;
    i.cadastrado = i.apurado = true;
    i.periodicidade = QString::fromLatin1(periodicidade);
    i.codigoRecolhimento = QString::fromLatin1(codigo);
    i.receita = d(receita);
    i.aliquotaBc = d(bc);
    i.aliquotaImposto = d(aliquota);
    return i;
}

// a company of May 2024 with all four taxes
DadosDCTF dados(const QDate &final_ = QDate(2024, 5, 15))
{
    // The period starts on the first day of the month of final_, whatever its day. The default
    // end, 15 May, falls inside the month on purpose: it lets the tests tell fields that print the
    // typed end date from fields that print the month's last day.
    DadosDCTF x;
    x.dataInicial = QDate(final_.year(), final_.month(), 1);
    x.dataFinal = final_;
    // These values are matched to members by position, so their order must follow the struct. The
    // CNPJ and CEP keep their punctuation, and the city an accent, so that the tests see what the
    // lines make of them.
    x.empresa = {QStringLiteral("12.345.678/0001-95"), QStringLiteral("FERRAGENS MODELO LTDA"), QStringLiteral("PR"),
                 QStringLiteral("4744005"), QStringLiteral("RUA DAS FLORES"), QStringLiteral("100"),
                 QStringLiteral("CENTRO"), QStringLiteral("Maringá"), QStringLiteral("87.010-000"),
                 QStringLiteral("44"), QStringLiteral("32251234"), QStringLiteral("32255678"),
                 QStringLiteral("fiscal@modelo.com.br")};
    // The two members left empty here are the ones the accountant below fills with a registration
    // and its state.
    x.responsavel = {QStringLiteral("JOÃO DA SILVA"), QStringLiteral("123.456.789-09"), QStringLiteral("44"),
                     QStringLiteral("9988"), QStringLiteral("joao@modelo.com.br"), {}, {}};
    x.contador = {QStringLiteral("MARIA CONTADORA"), QStringLiteral("987.654.321-00"), QStringLiteral("11"),
                  QStringLiteral("5551234"), QStringLiteral("maria@contab.com.br"), QStringLiteral("SP-123456/O-7"),
                  QStringLiteral("SP")};
    // With these figures IRPJ is 15 % of 8,000.00 = 1,200.00 and CSLL 9 % of 12,000.00 = 1,080.00.
    // PIS and COFINS carry a base rate of 0, since their rate applies straight to the 10,000.00.
    x.irpj = imposto("Trimestral", "100000", "8", "15", "2089");
    x.csll = imposto("Trimestral", "100000", "12", "9", "2372");
    x.pis = imposto("Mensal", "10000", "0", "0.65", "8109");
    x.cofins = imposto("Mensal", "10000", "0", "3", "2172");
    return x;
}

// Picks the record that can read a line from the line's first characters. The returned reference
// is to the object the accessor hands out, so nothing is copied.
const Registro &registroDa(const QString &linha)
{
    // Header and trailer are tested by prefix, as the three-character comparison below does not
    // fit them: a trailer's first three characters would be T9 and the first digit of the CNPJ.
    if (linha.startsWith(QLatin1String("DCTFM")))
        return RegistroCabecalhoDCTF();
    if (linha.startsWith(QLatin1String("T9")))
        return RegistroTrailerDCTF();
    const QString tipo = linha.left(3);
    for (const Registro *r : {&RegistroR01DCTF(), &RegistroR02DCTF(), &RegistroR03DCTF(), &RegistroR10DCTF(),
                              &RegistroR11DCTF()})
        if (tipo == QLatin1String(r->nome()))
            return *r;
    // A line with an unknown tag stops the calling test through the exception, instead of being
    // read with the wrong layout.
    throw std::logic_error("linha de tipo desconhecido");
}

// every line read back by its record (a line of another length throws)
std::vector<Linha> ler(const ConteudoDCTF &c)
{
    // The result runs parallel to c.linhas: l[i] holds the fields of c.linhas[i], so a test can
    // mix named fields and raw columns of one line.
    std::vector<Linha> r;
    for (const QString &l : c.linhas)
        r.push_back(registroDa(l).ler(l));
    return r;
}
QString tipos(const ConteudoDCTF &c)
{
    // Joining the tags into one string lets a single comparison check the number of lines, their
    // kinds and their order.
    QStringList t;
    for (const QString &l : c.linhas)
        t << (l.startsWith(QLatin1String("DCTFM")) ? QStringLiteral("H") : l.startsWith(QLatin1String("T9")) ? QStringLiteral("T9") : l.left(3));
    return t.join(QLatin1Char(' '));
}
// Takes columns as a layout counts them, from 1 and with both ends included, while mid counts from
// 0. Columns 13 to 21 become mid(12, 9).
QString pos(const QString &linha, int de, int ate) { return linha.mid(de - 1, ate - de + 1); }

TEST(DCTFPeriodo, NumbersOfTheMonthForEachLetter)
{
    // Each row holds the expected number for January to December, so month m is at index m - 1.
    // For the letter B, September is at index 8 and gives 5.
    const struct {
        char letra;
        int numeros[12];
    } casos[] = {
        {'M', {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}}, {'B', {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6}},
        {'T', {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4}},    {'Q', {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}},
        {'S', {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2}},
    };
    for (const auto &c : casos)
        for (int mes = 1; mes <= 12; ++mes)
            EXPECT_EQ(NumeroPeriodoDCTF(QLatin1Char(c.letra), mes), c.numeros[mes - 1]) << c.letra << mes;
    // A lower-case letter counts like the capital: November is in the fourth quarter.
    EXPECT_EQ(NumeroPeriodoDCTF(QLatin1Char('t'), 11), 4);
    // An unknown letter, like month 13 below, gives a result that tests as false rather than some
    // period number.
    EXPECT_FALSE(NumeroPeriodoDCTF(QLatin1Char('A'), 5));
    EXPECT_FALSE(NumeroPeriodoDCTF(QLatin1Char('M'), 13));
}

TEST(DCTFValores, TheTaxAmounts)
{
    // PIS: 10,000.00 x 0.65 %
    EXPECT_EQ(ValorContribuicao(d("10000"), d("0.65")), d("65"));
    // half a cent goes to the even cent
    EXPECT_EQ(ValorContribuicao(d("1.25"), d("2")), d("0.02"));
    // 1.75 at 2 % is 0.035, which goes up to the even 0.04, while 0.025 above goes down to 0.02.
    // Both cases are needed: rounding half up would pass this one and fail the other.
    EXPECT_EQ(ValorContribuicao(d("1.75"), d("2")), d("0.04"));
    // IRPJ: base 8 % of 500,000.00 = 40,000.00 at 15 %; no additional up to 60,000.00
    EXPECT_EQ(ValorIRPJ(d("500000"), d("8"), d("15")), d("6000"));
    // 8 % of 750,000.00 is exactly 60,000.00, so this pins the limit itself as still free of the
    // additional: 15 % gives 9,000.00 and nothing more.
    EXPECT_EQ(ValorIRPJ(d("750000"), d("8"), d("15")), d("9000"));
    // base 80,000.00: 12,000.00 plus 10 % of 20,000.00
    EXPECT_EQ(ValorIRPJ(d("1000000"), d("8"), d("15")), d("14000"));
    // CSLL: rate x base, whatever the base
    EXPECT_EQ(ValorCSLL(d("1000000"), d("12"), d("9")), d("10800"));
    // The base comes to 100.005, midway between 100.00 and 100.01, and the even cent wins.
    // Rounding half up would give 100.01.
    EXPECT_EQ(ValorCSLL(d("100.005"), d("100"), d("100")), d("100"));
}

TEST(DCTFArquivo, TheLinesOfAMonthWithTheFourTaxes)
{
    const ConteudoDCTF c = GeradorDCTF(dados()).Gerar();
    // Each tax gives an R10 followed by its R11, in the order IRPJ, CSLL, PIS, COFINS. The fixed
    // indexes below rest on this: R10 at 4, 6, 8 and 10, and R11 one further.
    EXPECT_EQ(tipos(c), QStringLiteral("H R01 R02 R03 R10 R11 R10 R11 R10 R11 R10 R11 T9"));
    EXPECT_TRUE(c.avisos.isEmpty());
    const std::vector<Linha> l = ler(c); // every line of its record's length
    const int comprimentos[] = {374, 85, 388, 339, 98, 187, 98, 187, 98, 187, 98, 187, 102};
    for (int i = 0; i < c.linhas.size(); ++i)
        EXPECT_EQ(c.linhas[i].size(), comprimentos[i]) << i;

    // header of the run's period
    const QString &h = c.linhas[0];
    EXPECT_EQ(pos(h, 1, 12), QStringLiteral("DCTFM       "));
    // The first four digits are the year of the period. Year and month together come later, in
    // columns 115 to 120.
    EXPECT_EQ(pos(h, 13, 21), QStringLiteral("202418300"));
    EXPECT_EQ(pos(h, 22, 39), QStringLiteral("123456780001950250"));
    EXPECT_EQ(pos(h, 40, 101), QStringLiteral("FERRAGENS MODELO LTDA").leftJustified(60) + QStringLiteral("PR"));
    EXPECT_EQ(pos(h, 102, 120), QString(13, QLatin1Char('0')) + QStringLiteral("202405"));
    // The header covers the whole month: it ends on 31 May although the run's end date is the
    // 15th.
    EXPECT_EQ(pos(h, 132, 157), QStringLiteral("01052024310520240000000000"));
    EXPECT_EQ(pos(h, 365, 374), QStringLiteral("0000000000"));
    // R01: 202405, 0105, 3105
    EXPECT_EQ(pos(c.linhas[1], 1, 56), QStringLiteral("R0112345678000195202405") + QString(9, QLatin1Char('0')) +
                                           QStringLiteral("01053105") + QString(13, QLatin1Char('0')) +
                                           QStringLiteral("207"));
    // R02 of the company
    const Linha &r02 = l[2];
    // The first four digits of the company's 4744005 are what the field holds.
    EXPECT_EQ(r02.bruto("CNAE"), QStringLiteral("4744"));
    EXPECT_EQ(r02.bruto("NUMERO"), QStringLiteral("000100"));
    EXPECT_EQ(r02.texto("CIDADE"), QStringLiteral("Maringá"));
    // In this record the area code 44 is filled with blanks on the right to four columns. In R03
    // below it is filled with zeros on the left, as 0044.
    EXPECT_EQ(pos(c.linhas[2], 289, 338),
              QStringLiteral("PR8701000044  3225123444  32255678000001PR87010000"));
    EXPECT_EQ(r02.texto("EMAIL"), QStringLiteral("fiscal@modelo.com.br"));
    // R03: responsible and accountant
    const QString &r03 = c.linhas[3];
    // Area code and phone appear twice, with five zeros between them. The four-digit phone 9988 is
    // expected as 99880000, while the accountant's seven-digit 5551234 is expected as 05551234.
    EXPECT_EQ(pos(r03, 93, 132), QStringLiteral("12345678909" "0044" "99880000" "00000" "0044" "99880000"));
    EXPECT_EQ(pos(r03, 233, 289),
              QStringLiteral("98765432100" "SP-123456/O-7  " "SP" "0011" "05551234" "00000" "0011" "05551234"));
    EXPECT_EQ(l[3].texto("CONTADOR_EMAIL"), QStringLiteral("maria@contab.com.br"));
    // trailer: the eleven R lines
    EXPECT_EQ(pos(c.linhas[12], 1, 36), QStringLiteral("T9" "12345678000195" "000011" "000000000" "00001"));

    // IRPJ quarterly in May: T and quarter 02; amount 15 % of 8,000.00
    EXPECT_EQ(pos(c.linhas[4], 33, 47), QStringLiteral("01002089T202402"));
    EXPECT_EQ(l[4].valor("VALOR"), d("1200"));
    EXPECT_EQ(pos(c.linhas[5], 33, 47), QStringLiteral("01002089T202402"));
    // Unlike the header, R11 prints the run's own end date, 15 May, in both of its date fields
    // here.
    EXPECT_EQ(pos(c.linhas[5], 71, 104), QStringLiteral("15052024" "12345678000195" "2089" "15052024"));
    // CSLL: 9 % of 12,000.00
    EXPECT_EQ(pos(c.linhas[6], 33, 47), QStringLiteral("05002372T202402"));
    EXPECT_EQ(l[6].valor("VALOR"), d("1080"));
    // PIS 10,000.00 x 0.65: 65,00 in R10 71-84, R11 122-135 and 164-177; R11 monthly
    EXPECT_EQ(pos(c.linhas[8], 33, 47), QStringLiteral("06008109M202405"));
    // Amounts take fourteen digits with the last two as cents and no separator, so 65.00 reads
    // 6500 after ten zeros.
    EXPECT_EQ(pos(c.linhas[8], 71, 84), QStringLiteral("00000000006500"));
    EXPECT_EQ(pos(c.linhas[9], 122, 135), QStringLiteral("00000000006500"));
    EXPECT_EQ(pos(c.linhas[9], 164, 177), QStringLiteral("00000000006500"));
    EXPECT_EQ(pos(c.linhas[9], 136, 163), QString(28, QLatin1Char('0')));
    EXPECT_EQ(pos(c.linhas[11], 33, 47), QStringLiteral("07002172M202405"));
}

TEST(DCTFArquivo, PeriodicityLettersAndNumbers)
{
    // The names are written with odd case and a leading blank in two rows, quadrimestral and
    // Mensal, so the lookup has to ignore both.
    const struct {
        const char *nome;
        QDate final_;
        const char *periodicidade;
        const char *r10, *r11; // positions 41-47 of IRPJ's lines
    } casos[] = {
        {"trimestral em novembro", QDate(2024, 11, 30), "Trimestral", "T202404", "T202404"},
        {"bimestral em setembro", QDate(2024, 9, 30), "Bimestral", "B202405", "B202405"},
        {"quadrimestral em setembro", QDate(2024, 9, 30), "quadrimestral", "Q202403", "Q202403"},
        {"semestral em julho", QDate(2024, 7, 31), "Semestral", "S202402", "S202402"},
        {"mensal em março", QDate(2024, 3, 31), " Mensal", "M202403", "M202403"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        DadosDCTF x = dados(c.final_);
        x.irpj.periodicidade = QString::fromLatin1(c.periodicidade);
        // PIS keeps its register's letter in R10, the month in both lines and "M" in R11
        x.pis.periodicidade = QStringLiteral("Trimestral");
        const ConteudoDCTF r = GeradorDCTF(x).Gerar();
        // This one is an ASSERT because the lines are indexed right after it; a short file must
        // end the test here.
        ASSERT_EQ(r.linhas.size(), 13);
        EXPECT_EQ(pos(r.linhas[4], 41, 47), QString::fromLatin1(c.r10));
        EXPECT_EQ(pos(r.linhas[5], 41, 47), QString::fromLatin1(c.r11));
        const QString mes = QString::number(c.final_.month()).rightJustified(2, QLatin1Char('0'));
        // For PIS the digits after the letter are the month even when the letter is T: November
        // gives T202411, where IRPJ gives T202404.
        EXPECT_EQ(pos(r.linhas[8], 41, 47), QStringLiteral("T2024") + mes);
        EXPECT_EQ(pos(r.linhas[9], 41, 47), QStringLiteral("M2024") + mes);
    }
}

TEST(DCTFArquivo, TaxesLeftOutForWantOfARateAndAMonthWithoutRows)
{
    // April: no assessment row for IRPJ and CSLL, whose rates read as zero
    DadosDCTF x = dados(QDate(2024, 4, 30));
    // The rates stay filled in the data and the flag alone changes, so it is the generator that
    // must treat a tax without an assessment row as having no rates.
    x.irpj.apurado = x.csll.apurado = false;
    ConteudoDCTF c = GeradorDCTF(x).Gerar();
    EXPECT_EQ(tipos(c), QStringLiteral("H R01 R02 R03 R10 R11 R10 R11 T9"));
    EXPECT_EQ(c.avisos, (QStringList{QStringLiteral("Informe a aliquota da base de cálculo IRPJ no cadastro do imposto !"),
                                     QStringLiteral("Informe a aliquota da base de cálculo CSLL no cadastro do imposto !")}));
    // The trailer counts the R lines without header and trailer: R01, R02 and R03 plus two for
    // each of the two remaining taxes, 7 in all.
    EXPECT_EQ(pos(c.linhas[8], 17, 22), QStringLiteral("000007"));
    ler(c);

    // the tax rate missing: the other message; PIS and COFINS without a month's
    // row: zero, with the register's code and letter
    x = dados();
    // The base rates are still there, so the check gets past them and the message names the tax
    // rate instead.
    x.irpj.aliquotaImposto = Decimal();
    x.csll.aliquotaImposto = Decimal();
    // Missing rows do not drop these two taxes as they do IRPJ and CSLL. Their lines are still
    // written, so they now stand at indexes 4 and 6.
    x.pis.apurado = x.cofins.apurado = false;
    c = GeradorDCTF(x).Gerar();
    EXPECT_EQ(c.avisos, (QStringList{QStringLiteral("Informe a aliquota do imposto IRPJ no cadastro do imposto !"),
                                     QStringLiteral("Informe a aliquota do imposto CSLL no cadastro do imposto !")}));
    ASSERT_EQ(c.linhas.size(), 9);
    EXPECT_EQ(pos(c.linhas[4], 33, 84), QStringLiteral("06008109M202405") + QString(23, QLatin1Char('0')) +
                                            QStringLiteral("00000000000000"));
    EXPECT_EQ(pos(c.linhas[6], 33, 47), QStringLiteral("07002172M202405"));
}

TEST(DCTFArquivo, RefusalsNameTheTax)
{
    // Each row spoils one thing in good data and gives the exact message expected. Amounts in
    // messages use a decimal comma and no thousands separator: 9 % of -12,000.00 reads -1080,00.
    const struct {
        const char *nome;
        std::function<void(DadosDCTF &)> mudar;
        const char *mensagem;
    } casos[] = {
        {"letra de IRPJ", [](DadosDCTF &x) { x.irpj.periodicidade = QStringLiteral("Anual"); },
         "A periodicidade \"Anual\" do imposto IRPJ não é Mensal, Bimestral, Trimestral, Quadrimestral nem Semestral: "
         "corrija o cadastro do imposto !!!"},
        {"COFINS sem cadastro", [](DadosDCTF &x) { x.cofins = ImpostoDCTF{}; },
         "Informe a periodicidade do imposto COFINS no cadastro do imposto !!!"},
        {"PIS negativo", [](DadosDCTF &x) { x.pis.receita = d("-100"); },
         "O valor do imposto PIS é negativo (-0,65): confira a apuração e o cadastro do imposto !!!"},
        {"CSLL negativa", [](DadosDCTF &x) { x.csll.aliquotaBc = d("-12"); },
         "O valor do imposto CSLL é negativo (-1080,00): confira a apuração e o cadastro do imposto !!!"},
        {"data inválida", [](DadosDCTF &x) { x.dataFinal = QDate(); }, "Data inválida !!!"},
        {"datas invertidas", [](DadosDCTF &x) { x.dataInicial = QDate(2024, 6, 1); },
         "A data inicial é posterior à data final !!!"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh copy for each case keeps one change from adding to the next.
        DadosDCTF x = dados();
        c.mudar(x);
        try {
            GeradorDCTF(x).Gerar();
            // Reached when nothing was thrown. An exception of another type is not caught here and
            // fails the test as well.
            ADD_FAILURE() << "aceito";
        } catch (const DCTFInvalida &e) {
            EXPECT_EQ(e.motivo(), QString::fromUtf8(c.mensagem));
        }
    }
    // a value too wide for its field: the record says which
    DadosDCTF x = dados();
    // 0.65 % of this is 650,000,000,000,000.00, which needs 17 digits with its cents, against the
    // 14 of the field. The exception comes from the record layer and is not a DCTFInvalida.
    x.pis.receita = d("100000000000000000");
    EXPECT_THROW(GeradorDCTF(x).Gerar(), RegistroFixo::CampoInvalido);
}

TEST(DCTFArquivo, TheFileReplacesTheOldOneWhole)
{
    QTemporaryDir pasta;
    const QString caminho = QDir(pasta.path()).filePath(QString::fromLatin1(kArquivoDCTF));
    {
        // The inner block closes the file at its end, so the old text is on disk and no handle is
        // open when the new file takes its place.
        QFile antigo(caminho);
        ASSERT_TRUE(antigo.open(QIODevice::WriteOnly));
        antigo.write("ARQUIVO ANTERIOR\r\n");
    }
    const ConteudoDCTF c = GeradorDCTF(dados()).Gerar();
    GravarDCTF(caminho, c.linhas);
    EXPECT_EQ(RegistroFixo::LerLinhasArquivo(caminho), c.linhas);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Thirteen line ends for thirteen lines: the last line is terminated too, and the old file's
    // line is gone.
    EXPECT_EQ(bytes.count("\r\n"), 13);
    EXPECT_TRUE(bytes.contains("Maring\xe1")); // one byte a character
    // The folder must hold the one file and nothing else, so a helper file left behind by the
    // writing would fail here.
    EXPECT_EQ(QDir(pasta.path()).entryList(QDir::Files), QStringList{QString::fromLatin1(kArquivoDCTF)});
}

} // namespace
