// The SPED Fiscal blocks after block C, each generator on a small database
// with an open file, its lines read back: block D's transport documents and
// telephone bills, block E from the month's assessment and adjustments, the
// inventory of block H, the empty blocks G and K, and block 1 with and
// without the fuel station's records.
#include "spedblocks_fixture.h"

#include "taxbooks/sped/sped_fiscal.h"
#include "taxbooks/sped/sped_fiscal_block_support.h"
#include "taxbooks/sped/sped_fiscal_selection.h"
#include "taxbooks/sped/sped_fiscal_run.h"
#include "tests/taxbooks/sped/sped_file_reader.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

// GoogleTest finds this overload by argument-dependent lookup, so it has to stand in the global
// namespace beside QString and not in the unnamed one below. With it a failed comparison prints
// the text in quotes.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

constexpr int kEmpresa = 1;

// A test inserts its rows, sets the boxes and dates on run, calls its generators and then bloco,
// which closes the file and reads it back. bloco comes last and once, since the generators need
// the file open.
class SpedBlocos : public ::testing::Test
{
protected:
    void SetUp() override
    {
        sped.Pasta = dir.path();
        sped.Arquivo = QStringLiteral("SPED.txt");
        sped.Abertura();
        run = std::make_unique<ExecucaoSpedFiscal>(ExecucaoSpedFiscal{db.conn(), sped});
        run->empresa = kEmpresa;
        run->inicio = QDate(2024, 3, 1);
        run->fim = QDate(2024, 3, 31);
        run->ufEmpresa = QStringLiteral("PR");
        run->municipioEmpresa = QStringLiteral("4106902");
        run->memo = [this](const QString &l) { memo << l; };
    }
    // the file closed and read back, its counts checked; the lines of the
    // block written, its opener first
    QStringList bloco(char letra)
    {
        sped.Fechar();
        arquivo = LerArquivoSped(sped.Arquivo);
        ConferirContagens(arquivo);
        QStringList linhas;
        // A line starts with a bar, so position 1 holds the block letter: D in |D100|. File order
        // is kept, from the opener to the closing count.
        for (const QString &l : arquivo.textos)
            if (l.at(1) == QLatin1Char(letra))
                linhas << l;
        return linhas;
    }
    void inserir(const char *tabela, const ColunasTeste &c) { InserirLinha(db.conn(), tabela, c); }

    // an inbound document of a model with its book rows (CST, CFOP, value, base, rate, ICMS)
    void entrada(int empresa, int numero, int modelo, int situacao, const QDate &entrada,
                 const std::vector<std::vector<QVariant>> &linhas)
    {
        // The header figures are the same for every document (350 in total, 260 of base, 31.2 of
        // ICMS), whatever the rows add up to. The note number is 1000 plus numero, so document 1
        // is declared as 1001.
        inserir("NF_ENTRADA", {{"EMPRESA", empresa}, {"NUMERO", numero}, {"FORNECEDOR", 7}, {"NF", 1000 + numero},
                               {"CHAVE", "41240312345678000195570010000010011000010010"},
                               {"SITUACAO_DOCUMENTO", situacao}, {"EMISSAO", QDate(2024, 2, 28)},
                               {"ENTRADA", entrada}, {"MODELO", modelo}, {"SERIE", "1  "}, {"TOTAL", Dec("350")},
                               {"DESCONTO", Dec("5")}, {"BASE_CALCULO_ICMS", Dec("260")}, {"ICMS", Dec("31.2")},
                               {"PIS", Dec("2.28")}, {"COFINS", Dec("10.5")}});
        int sequencia = 0;
        for (const auto &l : linhas)
            inserir("NF_ENTRADA_ESCRITURA",
                    {{"EMPRESA", empresa}, {"NUMERO", numero}, {"SEQUENCIA", ++sequencia}, {"CST_ICMS", l[0]},
                     {"CFOP", l[1]}, {"VALOR_CONTABIL", l[2]}, {"BASE_CALCULO", l[3]}, {"ALIQUOTA", l[4]},
                     {"VALOR_ICMS", l[5]}});
    }

    // Members are destroyed in reverse order: run goes before sped and db, which it works on, and
    // sped before the temporary folder that holds its file. Keep this order when adding members.
    TestDatabase db;
    QTemporaryDir dir;
    TSpedFiscal sped;
    std::unique_ptr<ExecucaoSpedFiscal> run;
    ArquivoSpedLido arquivo;
    QStringList memo;
};

// Indicator 1 in the opener tells that the block has no data, where 0 comes before real records.
// The closing count of 2 covers the opener and the closer.
TEST_F(SpedBlocos, BlockDWithoutTransportOrTelephoneIsOpenedEmpty)
{
    // a CT-e of another month counts for nothing
    inserir("MODELO", {{"CODIGO", 57}, {"MODELO", "57"}, {"DESCRICAO", "CT-E"}});
    // The entry date decides the month, here 2 April. The issue date is 28 February for every
    // document of this helper, even those declared in March.
    entrada(kEmpresa, 1, 57, 0, QDate(2024, 4, 2), {{0, 1353, Dec("100"), Dec("100"), Dec("12"), Dec("12")}});
    GerarBlocoD(*run);
    EXPECT_EQ(bloco('D'), (QStringList{"|D001|1|", "|D990|2|"}));
}

TEST_F(SpedBlocos, WithoutTheInboundBoxBlockDIsOpenedEmpty)
{
    inserir("MODELO", {{"CODIGO", 57}, {"MODELO", "57"}, {"DESCRICAO", "CT-E"}});
    entrada(kEmpresa, 2, 57, 0, QDate(2024, 3, 2), {{0, 1353, Dec("100"), Dec("100"), Dec("12"), Dec("12")}});
    // The document is inside the month, so only the box keeps it out.
    run->entrada = false;
    GerarBlocoD(*run);
    EXPECT_EQ(bloco('D'), (QStringList{"|D001|1|", "|D990|2|"}));
}

TEST(SpedBlocoC, ThePaymentIndicatorOfAnInvoiceIsThatOfItsPaymentPlan)
{
    // Case and a leading blank make no difference, so p counts as P. An empty or unknown type
    // falls to 2.
    const struct {
        const char *tipo, *indicador;
    } casos[] = {{"V", "0"}, {"P", "1"}, {"p", "1"}, {" V", "0"}, {"", "2"}, {"X", "2"}};
    for (const auto &c : casos)
        EXPECT_EQ(SpedFiscal::IndicadorPagamento(QString::fromLatin1(c.tipo)), QLatin1String(c.indicador)) << c.tipo;
}

TEST(SpedBlocoD, TheCTeTypeAndTheFreightIndicatorOfATransportDocument)
{
    // Only model 57 has a type here: purpose 1 gives 0, purpose 2 gives 1, and an empty purpose is
    // taken as normal. Models 08 and 07 give an empty field.
    const struct {
        const char *modelo, *finalidade, *tipo;
    } tipos[] = {{"57", "1= NF-e normal", "0"}, {"57", "", "0"}, {"57", "2= NF-e complementar", "1"},
                 {"08", "1= NF-e normal", ""}, {"07", "", ""}};
    for (const auto &t : tipos)
        EXPECT_EQ(SpedFiscalBlocos::TipoCTe(QString::fromLatin1(t.modelo), QString::fromUtf8(t.finalidade)),
                  QLatin1String(t.tipo))
            << t.modelo << " " << t.finalidade;
    // Codes 3 and 4 fold onto 0 and 1, the others shown pass through without their leading blank,
    // and an empty code gives 1.
    const struct {
        const char *freteTipo, *indicador;
    } fretes[] = {{"0", "0"}, {"1", "1"}, {"2", "2"}, {"3", "0"}, {"4", "1"}, {"9", "9"}, {"", "1"}, {" 2", "2"}};
    for (const auto &f : fretes)
        EXPECT_EQ(SpedFiscalBlocos::FreteTransporte(QString::fromLatin1(f.freteTipo)), QLatin1String(f.indicador))
            << f.freteTipo;
}

TEST_F(SpedBlocos, BlockDWritesEachTransportDocumentAndTelephoneBillWithTheirBookRows)
{
    // The origin code of D100 is reached in steps: supplier 7 lies in city 5, the city points to
    // municipality 9, and that row holds 3550308.
    inserir("MUNICIPIO", {{"CODIGO", 9}, {"IBGE", 3550308}});
    inserir("CIDADE", {{"CIDADE", 5}, {"DESCRICAO", "SAO PAULO"}, {"UF", "SP"}, {"CODIGO_MUNICIPIO", 9}});
    inserir("FORNECEDOR", {{"EMPRESA", kEmpresa}, {"FORNECEDOR", 7}, {"RAZAO", "TRANSPORTES RAPIDO LTDA"},
                           {"FANTASIA", "RAPIDO"}, {"CADASTRO", QDate(2020, 1, 1)}, {"ENDERECO", "R"},
                           {"BAIRRO", "B"}, {"CEP", "01000-000"}, {"CIDADE", 5}});
    // NF_ENTRADA stores CODIGO, while the register prints a model text. Model 57 leads to D100 and
    // D190, model 22 to D500 and D590.
    inserir("MODELO", {{"CODIGO", 57}, {"MODELO", "57"}, {"DESCRICAO", "CT-E"}});
    inserir("MODELO", {{"CODIGO", 22}, {"MODELO", "22"}, {"DESCRICAO", "TELECOMUNICACAO"}});
    // a late CT-e with a reduced base (CST 20) and a plain row; a bill; the
    // same documents of another company and a cancelled one are left out
    entrada(kEmpresa, 1, 57, 1, QDate(2024, 3, 10),
            {{20, 1353, Dec("300"), Dec("200"), Dec("12"), Dec("24")},
             {0, 2353, Dec("50"), Dec("60"), Dec("12"), Dec("7.2")}});
    entrada(kEmpresa, 2, 22, 0, QDate(2024, 3, 12), {{20, 1303, Dec("350"), Dec("260"), Dec("12"), Dec("31.2")}});
    // Same number, model and day as document 1 but for company 2: a query that joined on NUMERO
    // alone would mix the rows of the two.
    entrada(2, 1, 57, 0, QDate(2024, 3, 10), {{0, 1353, Dec("1"), Dec("1"), Dec("12"), Dec("0.12")}});
    entrada(kEmpresa, 3, 57, 2, QDate(2024, 3, 10), {{0, 1353, Dec("1"), Dec("1"), Dec("12"), Dec("0.12")}});

    GerarBlocoD(*run);
    const QString chave = QStringLiteral("41240312345678000195570010000010011000010010");
    // Book rows come out by CST, so the plain row stands before the CST 20 row though it was
    // inserted after it. The reduction is 300 less 200, or 100,00, for CST 20 and 0,00 for the
    // plain row. The last line counts all seven, itself included.
    EXPECT_EQ(bloco('D'),
              (QStringList{"|D001|0|",
                           // late: appropriated at the issue date
                           "|D100|0|1|FOR0000007|57|01|1||1001|" + chave +
                               "|28022024|28022024|0||350,00|5,00|1|350,00|260,00|31,20|0,00|||3550308|4106902|",
                           // by CST and CFOP
                           "|D190|000|2353|12,00|50,00|60,00|7,20|0,00||",
                           "|D190|020|1353|12,00|300,00|200,00|24,00|100,00||",
                           "|D500|0|1|FOR0000007|22|00|1||1002|28022024|12032024|350,00|5,00|350,00|0,00|0,00|"
                           "0,00|260,00|31,20||2,28|10,50||6|",
                           "|D590|020|1303|12,00|350,00|260,00|31,20|0,00|0,00|90,00||", "|D990|7|"}));
}

TEST_F(SpedBlocos, BlockETakesTheMonthsAssessmentAdjustmentsAndAmountDue)
{
    // The balance agrees with its parts: 2000 of debits plus 150, less 600 of credits and 50,
    // leaves 1500. E110 shows it twice and E116 once more as the amount due.
    inserir("IMPOSTO_APURACAO",
            {{"EMPRESA", kEmpresa}, {"MES", 3}, {"ANO", 2024}, {"IMPOSTO", 1}, {"SAIDA_IMPOSTO", Dec("2000")},
             {"ENTRADA_IMPOSTO", Dec("600")}, {"OUTROS_DEBITOS", Dec("150")}, {"OUTROS_CREDITOS", Dec("50")},
             {"ESTORNO_DEBITOS", Dec("0")}, {"ESTORNO_CREDITOS", Dec("0")}, {"SALDO_ANTERIOR", Dec("0")},
             {"DEVEDOR_PERIODO", Dec("1500")}, {"DEVEDOR_FINAL", Dec("1500")}, {"CREDOR_FINAL", Dec("0")},
             {"EXTRA_APURACAO", Dec("0")}});
    // the month of another company and another month do not count
    inserir("IMPOSTO_APURACAO", {{"EMPRESA", 2}, {"MES", 3}, {"ANO", 2024}, {"IMPOSTO", 1}, {"DEVEDOR_PERIODO", Dec("9")}});
    // A second assessment of the same month, under tax 9: its 45.5 goes to E250 and leaves the
    // E110 figures alone.
    inserir("IMPOSTO_APURACAO", {{"EMPRESA", kEmpresa}, {"MES", 3}, {"ANO", 2024}, {"IMPOSTO", 9},
                                 {"SAIDA_IMPOSTO", Dec("45.5")}});
    // An adjustment counts by the tax of its code. Code 3 belongs to tax 1, that of the assessment
    // above, while code 4 belongs to tax 4, which keeps entry 13 out.
    inserir("IMPOSTO_AJUSTE", {{"EMPRESA", kEmpresa}, {"CODIGO", 3}, {"DESCRICAO", "ESTORNO"}, {"IMPOSTO", 1},
                               {"OPERACAO", 3}});
    inserir("IMPOSTO_AJUSTE", {{"EMPRESA", kEmpresa}, {"CODIGO", 4}, {"DESCRICAO", "PIS"}, {"IMPOSTO", 4},
                               {"OPERACAO", 3}});
    // The note is stored with blanks around it and the code with a suffix, while the expected E111
    // shows AJUSTE DO MES and PR029999.
    const auto ajuste = [&](int numero, int codigo, const QDate &data, const char *reg, const char *valor) {
        inserir("IMPOSTO_LANCAMENTO", {{"EMPRESA", kEmpresa}, {"NUMERO", numero}, {"DATA", data}, {"AJUSTE", codigo},
                                       {"VALOR", Dec(valor)}, {"OBSERVACAO", "  AJUSTE DO MES  "},
                                       {"REG_SPED", reg}, {"CODIGO_E111", "PR029999-EXTRA"}});
    };
    // Number 11 is inserted first and has the earlier date, yet 10 is expected first: the E111
    // lines follow the entry number, 20,00 before 150,00.
    ajuste(11, 3, QDate(2024, 3, 20), "E111", "150");
    ajuste(10, 3, QDate(2024, 3, 25), "E111", "20");
    ajuste(12, 3, QDate(2024, 4, 1), "E111", "1");  // another month
    ajuste(13, 4, QDate(2024, 3, 5), "E111", "2");  // not an ICMS code
    ajuste(14, 3, QDate(2024, 3, 5), "E115", "3");  // declared elsewhere
    run->vencimentoIcms = QDate(2024, 4, 10);
    run->codigoRecolhimentoIcms = QStringLiteral("106");
    // These boxes add E200 to E250 and E500 to E520, which are written even where their figures
    // are zero.
    run->st = true;
    run->ipi = true;

    GerarBlocoE(*run);
    const QString hoje = QDate::currentDate().toString(QStringLiteral("ddMMyyyy"));
    EXPECT_EQ(bloco('E'),
              (QStringList{"|E001|0|", "|E100|01032024|31032024|",
                           "|E110|2000,00|0,00|150,00|0,00|600,00|0,00|50,00|0,00|0,00|1500,00|0,00|1500,00|0,00|0,00|",
                           "|E111|PR029999|AJUSTE DO MES|20,00|", "|E111|PR029999|AJUSTE DO MES|150,00|",
                           "|E116|000|1500,00|10042024|0106|||||032024|", "|E200|PR|01032024|31032024|",
                           "|E210|0|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
                           "|E250|002|45,50|" + hoje + "|1112||||APURAÇAO|", "|E500||01032024|31032024|",
                           "|E510|5101|00|0,00|0,00|0,00|", "|E520|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
                           "|E990|13|"}));
}

// With no assessment row the period and E110 are still written, but E116 is skipped as nothing is
// due. That leaves four lines: the opener, E100, E110 and the closer.
TEST_F(SpedBlocos, AMonthNeverAssessedGivesZerosAndNoAmountDue)
{
    GerarBlocoE(*run);
    const QStringList e = bloco('E');
    EXPECT_EQ(e.value(2), QStringLiteral("|E110|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"));
    EXPECT_EQ(arquivo.contar("E116"), 0);
    EXPECT_EQ(arquivo.contar("E200") + arquivo.contar("E500"), 0);
    EXPECT_EQ(e.last(), QStringLiteral("|E990|4|"));
}

TEST_F(SpedBlocos, BlocksGAndKAreOpenedEmptyAndClosed)
{
    // Both blocks are generated before bloco closes the file; K is then checked from the fields
    // already read into arquivo.
    GerarBlocoG(*run);
    GerarBlocoK(*run);
    EXPECT_EQ(bloco('G'), (QStringList{"|G001|1|", "|G990|2|"}));
    EXPECT_EQ(arquivo.primeira("K001"), (QStringList{"K001", "1"}));
    EXPECT_EQ(arquivo.primeira("K990"), (QStringList{"K990", "2"}));
}

class SpedBlocoH : public SpedBlocos
{
protected:
    void SetUp() override
    {
        SpedBlocos::SetUp();
        Connection &c = db.conn();
        // Product 20 is inserted before 10, so the order of the H010 lines, 10 and then 20, does
        // not come from insertion.
        InserirProduto(c, kEmpresa, 20, QStringLiteral("QUEIJO"), "0", "0");
        InserirProduto(c, kEmpresa, 10, QStringLiteral("ARROZ"), "0", "0");
        InserirProduto(c, kEmpresa, 30, QStringLiteral("SAL"), "0", "0");
        const auto linha = [&](int empresa, const QDate &data, int produto, const char *estoque, const char *custo) {
            inserir("INVENTARIO", {{"EMPRESA", empresa}, {"DATA", data}, {"PRODUTO", produto},
                                   {"ESTOQUE", Dec(estoque)}, {"PCUSTO", Dec(custo)}, {"PVENDA", Dec("1")}});
        };
        // The cost is rounded to cents before multiplying: 3.123456 becomes 3.12, and 2.5 of it
        // make 7.80.
        linha(kEmpresa, QDate(2023, 12, 31), 20, "2.5", "3.123456");
        linha(kEmpresa, QDate(2023, 12, 31), 10, "4", "1.125");
        linha(kEmpresa, QDate(2023, 12, 31), 30, "0", "9"); // no stock: left out
        linha(kEmpresa, QDate(2022, 12, 31), 10, "99", "9"); // another date
        run->dataInventario = QDate(2023, 12, 31);
        run->motivoInventario = QStringLiteral("01");
    }
};

TEST_F(SpedBlocoH, WithoutTheInventoryBoxBlockHIsOpenedEmpty)
{
    GerarBlocoH(*run);
    EXPECT_EQ(bloco('H'), (QStringList{"|H001|1|", "|H990|2|"}));
}

TEST_F(SpedBlocoH, TheInventoryKeepsFractionsAndDeclaresTheSumOfItsItems)
{
    run->inventario = true;
    run->totalInventario = 12.32; // the form's figure, its costs rounded another way
    // The generator replaces the form's total by the sum of the rounded items, 4.48 plus 7.80,
    // both in H005 and in run.
    GerarBlocoH(*run);
    EXPECT_EQ(bloco('H'), (QStringList{"|H001|0|", "|H005|31122023|12,28|01|",
                                       // 1.125 to cents is 1.12, the half to the even neighbour
                                       "|H010|10|1|4,000|1,120000|4,48|0|||0|0,00|",
                                       "|H010|20|1|2,500|3,120000|7,80|0|||0|0,00|", "|H990|5|"}));
    // the form shows the total declared
    EXPECT_DOUBLE_EQ(run->totalInventario, 12.28);
}

TEST_F(SpedBlocoH, TheInventoryBoxWithoutRowsAtTheDateOpensBlockHEmpty)
{
    // The box alone does not open the block with data: rows must exist at the chosen date, and
    // without them there is no H005 either.
    run->inventario = true;
    run->dataInventario = QDate(2021, 12, 31);
    GerarBlocoH(*run);
    EXPECT_EQ(bloco('H'), (QStringList{"|H001|1|", "|H990|2|"}));
}

// SetUp adds one tank, pump and nozzle, and fechamento a day's closing that refers to them. Tank
// 3, nozzle 8 and fuel 50 must keep the same numbers in both places.
class SpedBloco1 : public SpedBlocos
{
protected:
    // a day closing with its fuel, tank and nozzle on pump 1
    void fechamento(int numero, const QDate &data, const char *abertura, const char *entradas, const char *saidas,
                    const char *perda, const char *ganho)
    {
        inserir("VENDA_COMBUSTIVEL_FECHAMENTO", {{"EMPRESA", kEmpresa}, {"NUMERO", numero}, {"DATA", data}});
        inserir("VENDA_COMBUSTIVEL_PRODUTO",
                {{"EMPRESA", kEmpresa}, {"NUMERO", numero}, {"PRODUTO", 50}, {"DATA", data},
                 {"ESTOQUE_ABERTURA", Dec(abertura)}, {"VOLUME_ENTRADA", Dec(entradas)},
                 {"VOLUME_SAIDA", Dec(saidas)}, {"VALOR_AJUSTE_PERDA", Dec(perda)}, {"VALOR_AJUSTE_GANHO", Dec(ganho)}});
        // The tank repeats the fuel's movement but has a fixed closing stock of 696. The expected
        // 1310 ends with that figure and not with the computed 697, so it is read from this row.
        inserir("VENDA_COMBUSTIVEL_TANQUE",
                {{"EMPRESA", kEmpresa}, {"NUMERO", numero}, {"TANQUE", 3}, {"ESTOQUE_ABERTURA", Dec(abertura)},
                 {"VOLUME_ENTRADA", Dec(entradas)}, {"VOLUME_SAIDA", Dec(saidas)},
                 {"VALOR_AJUSTE_PERDA", Dec(perda)}, {"VALOR_AJUSTE_GANHO", Dec(ganho)},
                 {"ESTOQUE_FECHAMENTO", Dec("696")}});
        // The meters give 15230 less 14425 less 5 of calibration, so 800 sold, which matches the
        // outflow the tests pass for March.
        inserir("VENDA_COMBUSTIVEL_BICO",
                {{"EMPRESA", kEmpresa}, {"NUMERO", numero}, {"BICO", 8}, {"NUMERO_INTERVENCAO", 0},
                 {"CONTADOR_FINAL", Dec("15230")}, {"CONTADOR_INICIAL", Dec("14425")}, {"AFERICAO", Dec("5")}});
    }
    void SetUp() override
    {
        SpedBlocos::SetUp();
        inserir("TANQUE", {{"EMPRESA", kEmpresa}, {"TANQUE", 3}, {"PRODUTO", 50}});
        inserir("BOMBA", {{"EMPRESA", kEmpresa}, {"BOMBA", 1}, {"NUMERO_LACRE", "L-77"},
                          {"DATA_APLICACAO", QDate(2023, 5, 2)}, {"SERIE", "S123"}, {"FABRICANTE", "BOMBAS SUL"},
                          {"MODELO", "X1"}, {"TIPO_MEDICAO", "0 - analógico"}});
        // The nozzle row names no fuel: 1370 shows 50 through tank 3.
        inserir("BOMBA_BICO", {{"EMPRESA", kEmpresa}, {"BICO", 8}, {"BOMBA", 1}, {"TANQUE", 3}});
    }
};

// The opener carries 0 even without the station's records, since 1010 is written in either case.
TEST_F(SpedBloco1, WithoutTheFuelBoxBlock1HoldsOnlyItsIndicators)
{
    fechamento(1, QDate(2024, 3, 4), "1000", "500", "800", "5", "2");
    run->combustivel = false;
    GerarBloco1(*run);
    EXPECT_EQ(bloco('1'), (QStringList{"|1001|0|", "|1010|N|N|N|N|N|N|N|N|N|N|N|N|N|", "|1990|3|"}));
}

TEST_F(SpedBloco1, ADayClosingGivesTheFuelItsTankAndNozzleInThatOrder)
{
    fechamento(1, QDate(2024, 3, 4), "1000", "500", "800", "5", "2");
    fechamento(2, QDate(2024, 4, 1), "1", "1", "1", "0", "0"); // another month
    run->combustivel = true;
    GerarBloco1(*run);
    EXPECT_EQ(bloco('1'),
              (QStringList{"|1001|0|", "|1010|N|N|S|N|N|N|N|N|N|N|N|N|N|",
                           // available 1500, in the books 700, physically 697
                           "|1300|50|04032024|1000,000|500,000|1500,000|800,000|700,000|5,000|2,000|697,000|",
                           "|1310|3|1000,000|500,000|1500,000|800,000|700,000|5,000|2,000|696,000||",
                           "|1320|8|0|||||15230,000|14425,000|5,000|800,000|",
                           "|1350|S123|BOMBAS SUL|X1|0|", "|1360|L-77|02052023|", "|1370|8|50|3|", "|1990|9|"}));
}

TEST_F(SpedBloco1, APumpThatSoldOnThreeDaysIsDeclaredForEachDay)
{
    for (int dia : {4, 5, 9})
        fechamento(dia, QDate(2024, 3, dia), "1000", "500", "800", "5", "2");
    run->combustivel = true;
    GerarBloco1(*run);
    // Called for its effect: it closes the file and fills arquivo, on which the counts below rely.
    bloco('1');
    EXPECT_EQ(arquivo.contar("1300"), 3);
    EXPECT_EQ(arquivo.contar("1350"), 3);
    EXPECT_EQ(arquivo.contar("1360"), 3);
    EXPECT_EQ(arquivo.contar("1370"), 3);
    // each pump line is followed by its seal and its nozzle
    QStringList ordem;
    // Codes have four digits, so comparing them as text is enough: 1350 and above stay, while
    // 1300, 1310 and 1320 drop out.
    for (const QStringList &l : arquivo.linhas)
        if (l[0].startsWith(QLatin1String("13")) && l[0] >= QLatin1String("1350"))
            ordem << l[0];
    EXPECT_EQ(ordem, (QStringList{"1350", "1360", "1370", "1350", "1360", "1370", "1350", "1360", "1370"}));
}

} // namespace
