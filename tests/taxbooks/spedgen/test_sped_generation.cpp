// The SPED Fiscal generation on a small month: the file name and the C420
// totalizer code (pure); the whole file of a fixture against its golden
// file and the tests' reader; block 0's participants and products by the
// boxes; block C's documents (NF-e without items, coupon invoices,
// cancelled ones, own inbound NF-e, base reductions, C190 sums);
// consumer notes, fiscal printers and electricity bills; the book-row
// check; and the run's one snapshot while another station writes.
#include "sped_gen_seed.h"

#include "tests/taxbooks/sped/efd_layout_check.h"

#include "taxbooks/assessment/assessment_run.h"
#include "taxbooks/sped/sped_fiscal_records.h"
#include "taxbooks/spedform/sped_fiscal_check.h"
#include "invoicing/invoice_book_rows.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds this printer by the type of its argument, so it has to stand in the global
// namespace, where QString lives, and not in the unnamed one below. Without it a failed comparison
// would not show the text in readable form.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The cut comes at 30 characters of the company name, before the year and month are added:
// "COMERCIAL DE FERRAGENS E MATER" is exactly 30. Slashes and dots of the name are dropped, so
// BETA/../ETC cannot lead to another folder, while accented letters stay and are put in capitals.
TEST(SpedFiscalNome, FirstThirtyCharactersYearAndMonthInUpperCaseReducedToASafeName)
{
    const struct {
        const char *razao;
        int ano, mes;
        const char *nome;
    } casos[] = {
        {"Alfa Comercio Ltda", 2019, 3, "ALFA COMERCIO LTDA2019_MAR.TXT"},
        // 45 characters: the first 30
        {"COMERCIAL DE FERRAGENS E MATERIAIS SAO JOSE L", 2019, 3, "COMERCIAL DE FERRAGENS E MATER2019_MAR.TXT"},
        {"BETA/../ETC", 2020, 12, "BETAETC2020_DEZ.TXT"},
        {"Ótica São João", 2021, 2, "ÓTICA SÃO JOÃO2021_FEV.TXT"},
    };
    // The literals are UTF-8, so fromUtf8 is needed for the accented case; the company name is
    // printed to tell which case failed.
    for (const auto &c : casos)
        EXPECT_EQ(NomeArquivoSpedFiscal(QString::fromUtf8(c.razao), c.ano, c.mes), QString::fromUtf8(c.nome))
            << c.razao;
}

// The rate times one hundred, padded on the left to four digits, after a T: 12.5 gives 1250 and
// T1250, 7 gives 700 and T0700.
TEST(SpedFiscalTotalizador, RateWithTwoImpliedDecimalsInFourDigits)
{
    const struct {
        const char *aliquota, *codigo;
    } casos[] = {{"18", "T1800"}, {"7", "T0700"}, {"12.5", "T1250"}, {"4", "T0400"}, {"25", "T2500"}};
    for (const auto &c : casos)
        EXPECT_EQ(CodigoTotalizadorParcial(Decimal::fromString(QString::fromLatin1(c.aliquota))),
                  QString::fromLatin1(c.codigo));
}

// The cases stand on both sides of a change: June 2012 is still 5 and July is 6, December 2023 is
// 17 and January 2024 is 18. The last one holds that the whole of 2026 stays at 20.
TEST(SpedFiscalVersao, EachPeriodDeclaresTheLayoutVersionInForceForIt)
{
    const struct {
        QDate inicio;
        int versao;
    } casos[] = {{QDate(2012, 6, 1), 5},  {QDate(2012, 7, 1), 6},   {QDate(2018, 12, 1), 12},
                 {QDate(2019, 3, 1), 13}, {QDate(2023, 12, 1), 17}, {QDate(2024, 1, 1), 18},
                 {QDate(2025, 6, 1), 19}, {QDate(2026, 1, 1), 20},  {QDate(2026, 12, 1), 20}};
    for (const auto &c : casos)
        EXPECT_EQ(SpedFiscal::VersaoDoPeriodo(c.inicio), c.versao) << c.inicio.toString().toStdString();
}

using SpedGeracao = SpedGeracaoTest;

TEST_F(SpedGeracao, EveryLineHasTheFieldsFormatsAndPlaceOfThePeriodsLayoutVersion)
{
    // a document of each kind block C writes: the small month, an invoice
    // with IPI and substitution, an electricity bill
    mesPequeno();
    // The header agrees with the rows below: 200 + 12 IPI + 9 substitution = 221 and 100 + 6 IPI =
    // 106, together the total of 327; the ICMS is 36 + 7 = 43. The comparison with the C100
    // depends on this, so change header, items and book rows together.
    saida(120, 1, 10, "300, 327, 300, 43, 50, 9, 18, 0, 0");
    itemSaida(120, 1, 1, "100", "2", 10, 5403, "18", "200", "12");
    itemSaida(120, 2, 2, "100", "1", 0, 5102, "7", "100", "6");
    exec(QStringLiteral("UPDATE NF_SAIDA_ITEM SET BASE_CALCULO_ST = 50, SUBSTITUICAO = 9 WHERE NUMERO = 120 AND ITEM = 1"));
    linha("NF_SAIDA_ESCRITURA", 120, 1, 10, 5403, "18", "221", "200", "36");
    linha("NF_SAIDA_ESCRITURA", 120, 2, 0, 5102, "7", "106", "100", "7");
    // amounts of more places than the cent, as older rows hold them: the
    // file and the assessment add them rounded alike
    saida(121, 36, 10, "33.33, 33.33, 33.33, 6, 0, 0, 0, 0, 0");
    // Three units at 11.11 make 33.33, while the book row holds 33.333333 and an ICMS of 5.999994.
    // Rounded to the cent they are 33.33 and 6.00, the header's own values.
    itemSaida(121, 1, 1, "11.11", "3", 0, 5102, "18", "33.33");
    linha("NF_SAIDA_ESCRITURA", 121, 1, 0, 5102, "18", "33.333333", "33.333333", "5.999994");
    // The electricity bill: a value of 100 on a base reduced to 80, where 18 % gives 14.4.
    entrada(500, 6, "N", "100, 100, 80, 14.4");
    itemEntrada(500, 1, 1, "100", "1", 20, 1253, "80");
    linha("NF_ENTRADA_ESCRITURA", 500, 1, 20, 1253, "18", "100", "80", "14.4");
    const struct {
        int ano;
        const char *versao;
    } casos[] = {{2023, "017"}, {2024, "018"}, {2026, "020"}};
    // The year the rows stand in now. moverAnos takes a distance and not a year, so the moves are
    // 4, 1 and 2 years, and ano has to follow each of them.
    int ano = 2019;
    for (const auto &c : casos) {
        moverAnos(c.ano - ano);
        ano = c.ano;
        // Both profiles are generated from the same rows, since the profile decides which records
        // are written; the C510 of an electricity bill, for one, appears in A only.
        for (const char *perfil : {"A", "B"}) {
            OpcoesSped o;
            o.ano = c.ano;
            o.perfil = QString::fromLatin1(perfil);
            // the month assessed first, as the user does before the file
            ApurarImpostos(dm.CONEXAO, 1, QDate(c.ano, 3, 1), QDate(c.ano, 3, 31),
                           {QStringLiteral("JOAO"), QStringLiteral("CAIXA01"), QDate(c.ano, 4, 1), QStringLiteral("10:00")});
            const ArquivoSpedLido a = gerar(o);
            EXPECT_EQ(a.primeira(QStringLiteral("0000")).value(1), QLatin1String(c.versao));
            // Problems are collected and not asserted one by one, so a single failure lists all
            // that is wrong with this year and profile.
            QStringList problemas = ConferirLeiaute(a, QStringLiteral("ICMSIPI")) + ConferirSomasIcms(a);
            // each outbound C100 carries the invoice's own total and ICMS
            for (const QStringList &l : a.linhas)
                if (l.value(0) == QLatin1String("C100") && l.value(1) == QLatin1String("1") && !l.value(11).isEmpty()) {
                    // Field 7 of the C100 is the document's number, which is NF in the table and
                    // not NUMERO. Cancelled documents never get here, as their total in field 11
                    // is empty.
                    const QString nota = QStringLiteral("SELECT %1 FROM NF_SAIDA WHERE EMPRESA = 1 AND NF = ") + l.value(7);
                    const Decimal total = dbvalue::toDecimal(scalar(nota.arg(QStringLiteral("TOTAL"))));
                    // An invoice that refers to a coupon is written without ICMS, so zero is
                    // expected for it whatever its row holds.
                    const Decimal icms = dbvalue::toDecimal(scalar(nota.arg(QStringLiteral("IIF(COALESCE(CUPOM, 0) = 0, ICMS, 0)"))));
                    if (ValorSped(l.value(11)) != total || ValorSped(l.value(21)) != icms)
                        problemas << QStringLiteral("C100 %1: %2 e %3, a nota %4 e %5")
                                         .arg(l.value(7), l.value(11), l.value(21), total.toString(2, QLatin1Char(',')),
                                              icms.toString(2, QLatin1Char(',')));
                }
            EXPECT_TRUE(problemas.isEmpty()) << c.ano << " " << perfil << "\n"
                                             << problemas.join(QLatin1Char('\n')).toStdString();
        }
    }
}

TEST_F(SpedGeracao, SmallMonthGivesItsGoldenFile)
{
    mesPequeno();
    const ArquivoSpedLido a = gerar();
    EXPECT_TRUE(caminho_.endsWith(QStringLiteral("/ALFA COMERCIO LTDA2019_MAR.TXT")));
    QFile golden(QStringLiteral(ERP_SPEDGEN_GOLDEN));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // Line ends are first brought to LF and then to CRLF, so the golden file compares equal
    // whichever way it was checked out. Replacing LF alone would double the CR of a file that
    // already has CRLF.
    const QByteArray esperado = golden.readAll().replace("\r\n", "\n").replace("\n", "\r\n");
    if (a.bytes != esperado) {
        // the lines that differ, for the message
        const QStringList e = QString::fromLatin1(esperado).split(QStringLiteral("\r\n"));
        // Runs to the longer of the two; value(i) gives an empty text past the end, so missing and
        // surplus lines show up as differences and not as a crash.
        for (int i = 0; i < std::max<int>(e.size(), a.textos.size()); ++i)
            EXPECT_EQ(a.textos.value(i), e.value(i)) << "linha " << i + 1;
    }
    // Still needed after the loop: a line break missing at the end of the file reads as equal line
    // by line, and only the bytes tell.
    EXPECT_TRUE(a.bytes == esperado);
    EXPECT_TRUE(memo_.isEmpty()) << memo_.join(QLatin1Char('\n')).toStdString();
}

TEST_F(SpedGeracao, DocumentsOfBlockCByModelSituationCouponAndIssuer)
{
    mesPequeno();
    const ArquivoSpedLido a = gerar();
    const QStringList c100 = de(a, "C100");
    // The checks below pick documents by position, so a wrong count has to end the test here.
    ASSERT_EQ(c100.size(), 6);
    // a person: CPF, no CNPJ and no IE
    EXPECT_TRUE(de(a, "0150").contains(QStringLiteral(
        "CLI0000011|JOSE DA SILVA|1058||52998224725||4106902||RUA D|7||AHU|")));
    // the NF-e: its key, its C190, no C170 (its items go in its own file)
    EXPECT_TRUE(c100[1].startsWith(QStringLiteral("1|0|CLI0000011|55|00|1|501|41190311222333000181550010000000000000000101|")));
    // the coupon invoice: no ICMS, C110 and C114, a C190 without rate, base or ICMS
    EXPECT_TRUE(c100[2].contains(QStringLiteral("|30,00|9|0,00|0,00|0,00|0,00|0,00|"))) << c100[2].toStdString();
    // de() gives the lines of a record without the leading bar and the record's name, which is why
    // the expected texts start at the first field.
    EXPECT_EQ(de(a, "C110"), QStringList{QStringLiteral("1|Cupom Fiscal Referenciado|")});
    EXPECT_EQ(de(a, "C114"), QStringList{QStringLiteral("2D|BE0123456789|1|77|10032019|")});
    // The coupon invoice keeps its value of 30,00 in the C190, while rate, base and ICMS are zero.
    EXPECT_TRUE(de(a, "C190").contains(QStringLiteral("000|5929|0,00|30,00|0,00|0,00|0,00|0,00|0,00|0,00||")));
    // cancelled: the short C100 and nothing after it
    EXPECT_EQ(c100[3], QStringLiteral("1|0||01|02|001|503||||||||||||||||||||||"));
    // C170: the two items of 100 and the supplier's NF-e; not the own one
    const QStringList c170 = de(a, "C170");
    // Six documents but three C170: an NF-e the company issued itself brings none, whether
    // outbound or inbound.
    ASSERT_EQ(c170.size(), 3);
    // The reduced base counts here: the item is worth 50,00, its base is 30,00, and 18 % of that
    // is 5,40.
    EXPECT_TRUE(c170[1].startsWith(QStringLiteral("2|2|FARINHA DE TRIGO|1,000|2|50,00|0,00|1|020|5102||30,00|18,00|5,40|")));
    // The supplier's item has no reduction, so 18 % is taken of the full 60,00 and gives 10,80.
    EXPECT_TRUE(c170[2].startsWith(QStringLiteral("1|2|FARINHA DE TRIGO|10,000|2|60,00|0,00|1|000|1102||60,00|18,00|10,80|")));
    // CST 20: value 50 on a base of 30 gives a reduction of 20
    EXPECT_TRUE(de(a, "C190").contains(QStringLiteral("020|5102|18,00|50,00|30,00|5,40|0,00|0,00|20,00|0,00||")));
}

TEST_F(SpedGeracao, AStoppedRunLeavesNoFileAndThePreviousOneAsItWas)
{
    mesPequeno();
    const auto empresa = CarregarEmpresaSpedFiscal(dm.CONEXAO, 1);
    const QString caminho = pasta_.filePath(QStringLiteral("SPED.TXT"));
    {
        // The block closes the file, and so flushes it, before the run may touch the same name.
        QFile anterior(caminho);
        ASSERT_TRUE(anterior.open(QIODevice::WriteOnly));
        anterior.write("anterior\r\n");
    }
    // Declared outside the block of the run, so the object is still alive when the folder is
    // checked: the clean-up has to happen when the run stops, not in this destructor.
    TSpedFiscal arquivo;
    arquivo.Pasta = pasta_.path();
    arquivo.Arquivo = QStringLiteral("SPED.TXT");
    int documentos = 0;
    {
        TransacaoSomenteLeitura leitura(dm.CONEXAO);
        // Abertura comes before the generation and after Pasta and Arquivo are set, as they say
        // where the file goes.
        arquivo.Abertura();
        ExecucaoSpedFiscal run{dm.CONEXAO, arquivo};
        run.empresa = 1;
        run.inicio = QDate(2019, 3, 1);
        run.fim = QDate(2019, 3, 31);
        run.perfil = QStringLiteral("B");
        // the user stops the run at the second document
        run.situacao = [&](const QString &) { ++documentos; };
        // The generator asks this function whether to go on. The counter rises with each status
        // message, so the run is well under way, not refused at its start, when the answer turns
        // to yes.
        run.cancelado = [&] { return documentos >= 2; };
        // The stop reaches the caller as an exception of its own, which sets it apart from a run
        // that ended or failed.
        EXPECT_THROW(GerarSpedFiscal(run, *empresa), GeracaoSpedCancelada);
    }
    QFile anterior(caminho);
    ASSERT_TRUE(anterior.open(QIODevice::ReadOnly));
    EXPECT_EQ(anterior.readAll(), QByteArray("anterior\r\n"));
    // The old file must also be the only one: a partial or temporary file left beside it would
    // show in the listing.
    EXPECT_EQ(QDir(pasta_.path()).entryList(QDir::Files), QStringList{QStringLiteral("SPED.TXT")});
}

TEST_F(SpedGeracao, ReductionThatIsNotAboveZeroIsLoggedAndWrittenAsZero)
{
    // CST 20 announces a reduced base, but value and base are both 100, so the reduction comes out
    // as 0.
    saida(110, 1, 10, "100, 100, 100, 18, 0, 0, 0, 0, 0");
    itemSaida(110, 1, 1, "100", "1", 20, 5102, "18", "100");
    linha("NF_SAIDA_ESCRITURA", 110, 1, 20, 5102, "18", "100", "100", "18");
    const ArquivoSpedLido a = gerar();
    // The C190 is still written, with 0,00 in the reduction's field; the memo line is a warning
    // and does not stop the run.
    EXPECT_EQ(de(a, "C190"), QStringList{QStringLiteral("020|5102|18,00|100,00|100,00|18,00|0,00|0,00|0,00|0,00||")});
    EXPECT_EQ(memo_, QStringList{QStringLiteral("Lançamento 110 Erro ! Redução de base de calculo !")});
}

TEST_F(SpedGeracao, TheC190sOfADocumentAddUpToItsC100)
{
    // two rates, IPI and substitution on the items of one of them
    saida(120, 1, 10, "300, 318, 300, 40, 50, 9, 18, 0, 0");
    // The C100 takes its IPI from this header column, while the C190s take theirs from the items,
    // 12 and 6; the two ways must meet at 18.
    exec(QStringLiteral("UPDATE NF_SAIDA SET IPI = 18 WHERE NUMERO = 120"));
    itemSaida(120, 1, 1, "100", "2", 10, 5403, "18", "200", "12");
    itemSaida(120, 2, 2, "100", "1", 0, 5102, "7", "100", "6");
    exec(QStringLiteral("UPDATE NF_SAIDA_ITEM SET BASE_CALCULO_ST = 50, SUBSTITUICAO = 9 WHERE NUMERO = 120 AND ITEM = 1"));
    linha("NF_SAIDA_ESCRITURA", 120, 1, 10, 5403, "18", "221", "200", "36");
    linha("NF_SAIDA_ESCRITURA", 120, 2, 0, 5102, "7", "106", "100", "7");
    const ArquivoSpedLido a = gerar();
    // The record's name is put back before splitting, so it is field 0 and each index is the
    // layout's field number less one.
    const QStringList c100 = RegistroDelimitado::Separar(QStringLiteral("|C100|") + de(a, "C100").value(0));
    ASSERT_EQ(c100.size(), 29);
    EXPECT_EQ(c100[22], QStringLiteral("50,00")); // VL_BC_ICMS_ST
    EXPECT_EQ(c100[23], QStringLiteral("9,00"));  // VL_ICMS_ST
    EXPECT_EQ(c100[24], QStringLiteral("18,00")); // VL_IPI: the invoice's
    // One C190 for each group of CST, CFOP and rate, in that order and not in the order of the
    // items, so 000 comes before 010. Substitution and its base belong only to the group of item
    // 1.
    EXPECT_EQ(de(a, "C190"), (QStringList{QStringLiteral("000|5102|7,00|106,00|100,00|7,00|0,00|0,00|0,00|6,00||"),
                                          QStringLiteral("010|5403|18,00|221,00|200,00|36,00|50,00|9,00|0,00|12,00||")}));
}

TEST_F(SpedGeracao, WithoutOutboundBoxNoOutboundDocumentNoParticipantAndNoProduct)
{
    mesPequeno();
    OpcoesSped o;
    // Only the outbound box is cleared; the two inbound documents of the month stay.
    o.saida = false;
    const ArquivoSpedLido a = gerar(o);
    for (const QString &c100 : de(a, "C100"))
        EXPECT_TRUE(c100.startsWith(QStringLiteral("0|"))) << c100.toStdString();
    EXPECT_EQ(a.contar(QStringLiteral("C100")), 2);
    // Participants and products hang on the outbound box as well: the inbound documents are in the
    // file, yet neither their supplier nor their products are declared.
    EXPECT_EQ(a.contar(QStringLiteral("0150")), 0);
    EXPECT_EQ(a.contar(QStringLiteral("0200")), 0);
    // with both boxes: the customers, then the supplier; the products moved
    // and the input of a production order of the month (not of one pending)
    exec(QStringLiteral("INSERT INTO PRODUTO (PRODUTO, EMPRESA, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, "
                        "DESCRICAO, SETOR, MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, TABELA, INVENTARIO) SELECT P, 1, 0, 1, "
                        "1, 0, 'INSUMO ' || P, 0, 1, 'UN', 0, 0, 'N', 'S' FROM (SELECT 3 AS P FROM RDB$DATABASE "
                        "UNION ALL SELECT 4 FROM RDB$DATABASE)"));
    // Product 1 is made of 3 and product 2 of 4. Order 1 has SITUACAO 'S' and makes product 1,
    // order 2 has 'N' and makes product 2, so only input 3 may reach the 0200 below.
    for (const char *sql : {
             "INSERT INTO PRODUTO_COMPOSTO (EMPRESA, PRODUTO, COMPOSTO, QTD) VALUES (1, 1, 3, 2)",
             "INSERT INTO PRODUTO_COMPOSTO (EMPRESA, PRODUTO, COMPOSTO, QTD) VALUES (1, 2, 4, 1)",
             "INSERT INTO PRODUCAO (EMPRESA, PRODUCAO, DATA, SITUACAO) VALUES (1, 1, '2019-03-15', 'S')",
             "INSERT INTO PRODUCAO_ITEM (EMPRESA, PRODUCAO, ITEM, PRODUTO, QTD) VALUES (1, 1, 1, 1, 10)",
             "INSERT INTO PRODUCAO (EMPRESA, PRODUCAO, DATA, SITUACAO) VALUES (1, 2, '2019-03-15', 'N')",
             "INSERT INTO PRODUCAO_ITEM (EMPRESA, PRODUCAO, ITEM, PRODUTO, QTD) VALUES (1, 2, 1, 2, 10)",
         })
        exec(QString::fromLatin1(sql));
    const ArquivoSpedLido b = gerar();
    QStringList partes;
    // Only the first field, the code, is compared; the other fields are left to the golden file.
    for (const QString &p : de(b, "0150"))
        partes << p.section(QLatin1Char('|'), 0, 0);
    EXPECT_EQ(partes, (QStringList{QStringLiteral("CLI0000010"), QStringLiteral("CLI0000011"),
                                   QStringLiteral("FOR0000020")}));
    QStringList itens;
    for (const QString &p : de(b, "0200"))
        itens << p.section(QLatin1Char('|'), 0, 0);
    // Product 4 is in the tables like 3, but its order is the pending one.
    EXPECT_EQ(itens, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
}

TEST_F(SpedGeracao, ParticipantsAndProductsOfEveryDocumentOfBlockCAreDeclared)
{
    // a model 04 invoice (producer's note) has its C100 and C170: its
    // customer and product are declared in block 0
    exec(QStringLiteral("UPDATE OR INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (4, '04', 'PRODUTOR') "
                        "MATCHING (CODIGO)"));
    // The 4 is the CODIGO of the model registered above, and 11 the customer expected in block 0.
    // Two units at 10 make 20, and 18 % of that is 3.6.
    saida(130, 4, 11, "20, 20, 20, 3.6, 0, 0, 0, 0, 0");
    itemSaida(130, 1, 2, "10", "2", 0, 5102, "18", "20");
    linha("NF_SAIDA_ESCRITURA", 130, 1, 0, 5102, "18", "20", "20", "3.6");
    const ArquivoSpedLido a = gerar();
    EXPECT_TRUE(de(a, "C100").value(0).startsWith(QStringLiteral("1|0|CLI0000011|04|")));
    EXPECT_EQ(a.contar(QStringLiteral("C170")), 1);
    EXPECT_TRUE(de(a, "0150").value(0).startsWith(QStringLiteral("CLI0000011|")));
    EXPECT_TRUE(de(a, "0200").value(0).startsWith(QStringLiteral("2|FARINHA DE TRIGO|")));
    // Only the unit of the product sold is declared, not the whole table of units.
    EXPECT_EQ(de(a, "0190"), QStringList{QStringLiteral("2|QUILO|")});
}

TEST_F(SpedGeracao, AnEmptyMonthOpensBlockCWithoutData)
{
    // mesPequeno() is left out, so the fixture holds the company but no document of the month.
    const ArquivoSpedLido a = gerar();
    EXPECT_EQ(a.primeira(QStringLiteral("C001")).value(1), QStringLiteral("1"));
    // The closing record counts itself: C001 and C990 make 2.
    EXPECT_EQ(a.primeira(QStringLiteral("C990")).value(1), QStringLiteral("2"));
    EXPECT_EQ(a.primeira(QStringLiteral("D001")).value(1), QStringLiteral("1"));
    // block 1 always carries its 1010
    EXPECT_EQ(a.primeira(QStringLiteral("1001")).value(1), QStringLiteral("0"));
    EXPECT_EQ(a.contar(QStringLiteral("1010")), 1);
}

TEST_F(SpedGeracao, PrintersReductionsGiveOneC400AndTheirTotalizers)
{
    // two printers, one reduction each; the linked invoice of each has its rows at 18 % and 7 %
    for (int ecf : {1, 2}) {
        // Each printer gets an invoice of its own, 301 and 302, which MAQUINA names in
        // NUMERO_SAIDA; the sales of a reduction are read through that link. The header carries
        // zeros, so the amounts expected below must come from the items and the book rows.
        const int numero = 300 + ecf;
        saida(numero, 3, 10, "0, 0, 0, 0, 0, 0, 0, 0, 0");
        itemSaida(numero, 1, 1, "10", "5", 0, 5102, "18", "50");
        itemSaida(numero, 2, 2, "20", "1", 0, 5102, "7", "20");
        linha("NF_SAIDA_ESCRITURA", numero, 1, 0, 5102, "18", "50", "50", "9");
        linha("NF_SAIDA_ESCRITURA", numero, 2, 0, 5102, "7", "20", "20", "1.4");
        // QString replaces every %1 at once, so the printer's number sets the day, the ECF and the
        // reduction: printer 2 has reduction 42 on 2019-03-12.
        exec(QStringLiteral("INSERT INTO MAQUINA (EMPRESA, LANCAMENTO, DATA, ECF, MODELO, REDUCAO_Z, REINICIO, "
                            "GT_ANTERIOR, GT_ATUAL, PRIMEIRO_CUPOM, ULTIMO_CUPOM, VENDA_BRUTA, SERVICOS, "
                            "CANCELAMENTOS, DESCONTOS, VENDA_LIQUIDA, NUMERO_SAIDA, LCT_USUARIO, LCT_TERMINAL, "
                            "LCT_DATA, LCT_HORA) VALUES (1, %1, '2019-03-1%1', %1, 1, 40 + %1, 1, 1000, 1070, 10, 20, "
                            "80, 0, 5, 5, 70, %2, 'X', 'X', '2019-03-10', '10:00')")
                 .arg(ecf)
                 .arg(numero));
        exec(QStringLiteral("INSERT INTO MAQUINA_ESCRITURA (EMPRESA, LANCAMENTO, ITEM, CST_ICMS, CFOP, ALIQUOTA, "
                            "VLRPIS, VLRCOFINS) VALUES (1, %1, 1, 0, 5102, 1, 1.15, 5.32)")
                 .arg(ecf));
    }
    OpcoesSped o;
    o.saida = false; // the printers' invoices are not goods invoices of the file
    const ArquivoSpedLido a = gerar(o);
    // One C400 for both printers, because the two rows share the same equipment model; their
    // reductions follow under it as two C405.
    EXPECT_EQ(de(a, "C400"), QStringList{QStringLiteral("2D|MP-4000 TH FI|BE0123456789|01|")});
    EXPECT_EQ(de(a, "C405"), (QStringList{QStringLiteral("11032019|1|41|20|1070,00|70,00|"),
                                          QStringLiteral("12032019|1|42|20|1070,00|70,00|")}));
    EXPECT_EQ(a.contar(QStringLiteral("C410")), 2);
    // The totalizers repeat for each reduction, so mid(0, 2) takes those of the first; 7 % comes
    // before 18 %.
    EXPECT_EQ(de(a, "C420").mid(0, 2),
              (QStringList{QStringLiteral("T0700|20,00|||"), QStringLiteral("T1800|50,00|||")}));
    // PIS and COFINS are worked out for each item and rounded there: 1,65 % and 7,6 % of 20,00 are
    // 0,33 and 1,52, and 1,65 % of 50,00 is 0,825, written as 0,83.
    EXPECT_EQ(de(a, "C425").mid(0, 2), (QStringList{QStringLiteral("2|1,000|2|20,00|0,33|1,52|"),
                                                    QStringLiteral("1|5,000|1|50,00|0,83|3,80|")}));
    // Two reductions with two rates each make four.
    EXPECT_EQ(a.contar(QStringLiteral("C490")), 4);
    EXPECT_EQ(a.primeira(QStringLiteral("C001")).value(1), QStringLiteral("0"));
    // what the status panel shows while the reductions' selections are built
    const QStringList etapas = {"Processando ECF(s)...",
                                "Processando Lançamento de Redução Z...",
                                "Processando pis/cofins...",
                                "Processando Movimentação de Produtos...",
                                "Processando Totalizadores de ICMS...",
                                "Processando Cupom/Produtos...",
                                "Processando Cupom Fiscal.."};
    // Other status texts are skipped, but order and repeats are kept, so each stage has to show
    // exactly once and in this sequence.
    QStringList vistas;
    for (const QString &t : situacoes_)
        if (etapas.contains(t))
            vistas << t;
    EXPECT_EQ(vistas, etapas);
}

TEST_F(SpedGeracao, ConsumerNotesOfADayGiveOneC300AndAC320PerGroupWithItsProducts)
{
    // Two notes of one day, 70 and 10. The second gets a book row but no item, which gives a group
    // at 12 % without products.
    saida(400, 2, 10, "70, 70, 70, 10.6, 0, 0, 0, 0.5, 2.3");
    itemSaida(400, 1, 1, "10", "5", 0, 5102, "18", "50");
    itemSaida(400, 2, 2, "20", "1", 0, 5102, "7", "20");
    linha("NF_SAIDA_ESCRITURA", 400, 1, 0, 5102, "18", "50", "50", "9");
    linha("NF_SAIDA_ESCRITURA", 400, 2, 0, 5102, "7", "20", "20", "1.4");
    saida(401, 2, 10, "10, 10, 10, 1.8, 0, 0, 0, 0.1, 0.4", 2, "S");
    linha("NF_SAIDA_ESCRITURA", 401, 1, 0, 5102, "12", "10", "10", "1.2");
    const ArquivoSpedLido a = gerar();
    // The day is summed over both notes: 70 + 10 = 80,00, PIS 0.5 + 0.1 = 0,60 and COFINS 2.3 +
    // 0.4 = 2,70. The range runs from 800 to 801, the notes' NF and not their NUMERO.
    EXPECT_EQ(de(a, "C300"), QStringList{QStringLiteral("02|D1||800|801|10032019|80,00|0,60|2,70||")});
    // The groups come from the book rows, in order of rate, so the one at 12 % is there although
    // it has no item.
    EXPECT_EQ(de(a, "C320"), (QStringList{QStringLiteral("000|5102|7,00|20,00|20,00|1,40|0,00||"),
                                          QStringLiteral("000|5102|12,00|10,00|10,00|1,20|0,00||"),
                                          QStringLiteral("000|5102|18,00|50,00|50,00|9,00|0,00||")}));
    // The products come from the items, so only the groups at 7 % and 18 % have a C321.
    EXPECT_EQ(de(a, "C321"), (QStringList{QStringLiteral("2|1,000|QUILO|20,00|0,00|20,00|1,40|20,00|20,00|"),
                                          QStringLiteral("1|5,000|UNIDADE|50,00|0,00|50,00|9,00|50,00|50,00|")}));
    // the 12 % group has no product: told, and the run goes on
    ASSERT_EQ(memo_.size(), 1);
    EXPECT_TRUE(memo_[0].startsWith(QStringLiteral("Venda a Consumidor dia 10/03/2019 sem produtos ")));
    // Note 801 was added with 'S' as its last argument, and it alone is listed in the C310 of the
    // day.
    EXPECT_EQ(de(a, "C310"), QStringList{QStringLiteral("801|")});
}

TEST_F(SpedGeracao, ElectricityBillGivesC500AndC590AndItsItemsOnlyInProfileA)
{
    entrada(500, 6, "N", "100, 100, 80, 14.4");
    itemEntrada(500, 1, 1, "100", "1", 20, 1253, "80");
    linha("NF_ENTRADA_ESCRITURA", 500, 1, 20, 1253, "18", "100", "80", "14.4");
    const ArquivoSpedLido b = gerar();
    EXPECT_EQ(b.contar(QStringLiteral("C500")), 1);
    EXPECT_EQ(b.contar(QStringLiteral("C510")), 0);
    // The reduction is the value less the base: 100,00 - 80,00 = 20,00.
    EXPECT_EQ(de(b, "C590"), QStringList{QStringLiteral("020|1253|18,00|100,00|80,00|14,40|0,00|0,00|20,00||")});
    OpcoesSped o;
    o.perfil = QStringLiteral("A");
    const ArquivoSpedLido a = gerar(o);
    // The same rows as before, so the C510 depends on the profile alone.
    EXPECT_EQ(a.contar(QStringLiteral("C510")), 1);
}

TEST_F(SpedGeracao, CheckPassesSilentlyRebuildsAMissingInvoiceAndTellsAReductionEveryTime)
{
    mesPequeno();
    QStringList linhas;
    const auto memo = [&](const QString &l) { linhas << l; };
    // This local hides the helper de() of the other tests, so records cannot be picked with it in
    // here.
    const QDate de(2019, 3, 1), ate(2019, 3, 31);
    EXPECT_EQ(ValidarEscrituracaoSaida(dm.CONEXAO, 1, de, ate, memo), 0);
    EXPECT_EQ(ValidarEscrituracaoEntrada(dm.CONEXAO, 1, de, ate, memo), 0);
    EXPECT_TRUE(linhas.isEmpty());

    // an invoice without rows is rebuilt and told; the check stops the run
    exec(QStringLiteral("DELETE FROM NF_SAIDA_ESCRITURA WHERE NUMERO = 100"));
    // The result is no longer zero even though the rows are rebuilt in the same call: the caller
    // has to stop, because the assessment was made without them.
    EXPECT_EQ(ValidarEscrituracaoSaida(dm.CONEXAO, 1, de, ate, memo), 1);
    EXPECT_EQ(linhas, QStringList{QStringLiteral("Escrituração Saída Realizada : 100")});
    EXPECT_GT(scalar(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA_ESCRITURA WHERE EMPRESA = 1 AND NUMERO = 100"))
                  .toInt(),
              0);
    // The rebuild lasts, so the next check finds nothing to do and a second run can pass.
    EXPECT_EQ(ValidarEscrituracaoSaida(dm.CONEXAO, 1, de, ate, memo), 0);

    // a reduction whose invoice has no rows: told at every check, never rebuilt
    saida(150, 3, 10);
    // The reduction points to invoice 150 through NUMERO_SAIDA, and that invoice was just added
    // without book rows.
    exec(QStringLiteral("INSERT INTO MAQUINA (EMPRESA, LANCAMENTO, DATA, ECF, MODELO, REDUCAO_Z, PRIMEIRO_CUPOM, "
                        "ULTIMO_CUPOM, NUMERO_SAIDA, LCT_USUARIO, LCT_TERMINAL, LCT_DATA, LCT_HORA) VALUES "
                        "(1, 9, '2019-03-20', 1, 1, 57, 1, 2, 150, 'X', 'X', '2019-03-20', '10:00')"));
    // A row with the same number in company 2: the check has to match the company as well, or this
    // row would pass for the missing one.
    exec(QStringLiteral("INSERT INTO NF_SAIDA_ESCRITURA (EMPRESA, NUMERO, SEQUENCIA) VALUES (2, 150, 1)"));
    for (int vez = 0; vez < 2; ++vez) {
        linhas.clear();
        // Same result and same last line in both rounds, so the check has not filled the gap for
        // the reduction by itself.
        EXPECT_EQ(ValidarEscrituracaoSaida(dm.CONEXAO, 1, de, ate, memo), 2);
        EXPECT_EQ(linhas.last(), QStringLiteral("FALTA ESCRITURAÇÃO ECF -> 01 REDUÇÃO Z 57"));
    }

    // an inbound invoice without rows
    exec(QStringLiteral("DELETE FROM NF_ENTRADA_ESCRITURA WHERE NUMERO = 200"));
    linhas.clear();
    EXPECT_EQ(ValidarEscrituracaoEntrada(dm.CONEXAO, 1, de, ate, memo), 1);
    // The inbound check has a message of its own and names the entry by its NUMERO.
    EXPECT_EQ(linhas, QStringList{QStringLiteral("Gerando Escrituração Fiscal Lançamento Número:200")});
}

TEST_F(SpedGeracao, ServiceInvoiceOfTheMonthIsNotWaitedForAndItsRebuildKeepsItsTotal)
{
    mesPequeno();
    // service invoices: value, quantity and discount of the line, the
    // header's discount, the total the invoice bills
    const struct {
        int numero;
        const char *valor;
        int qtd;
        const char *descontoLinha, *descontoNota, *total;
    } casos[] = {
        {170, "150", 1, "0", "0", "150"},
        {171, "40", 3, "5", "0", "105"},
        {172, "80", 2, "0", "10", "150"},
    };
    // How the totals come about: 170 is 1 x 150; in 171 the discount is per unit, 3 x (40 - 5) =
    // 105; in 172 the header's discount comes off once, 2 x 80 - 10 = 150.
    for (const auto &c : casos) {
        saida(c.numero, 36, 10, "0, 0, 0, 0, 0, 0, 0, 0, 0");
        // The total is set by hand, as the helper's figures are all zero; it is the value the
        // rebuild below must not touch.
        exec(QStringLiteral("UPDATE NF_SAIDA SET TOTAL = %1, DESCONTO = %2 WHERE EMPRESA = 1 AND NUMERO = %3")
                 .arg(QLatin1String(c.total), QLatin1String(c.descontoNota))
                 .arg(c.numero));
        exec(QStringLiteral("INSERT INTO NF_SAIDA_SERVICO (EMPRESA, NUMERO, ITEM, SERVICO, CFOP, QTD, VALOR, DESCONTO, "
                            "ISS) VALUES (1, %1, 1, 1, 5933, %2, %3, %4, 5)")
                 .arg(c.numero)
                 .arg(c.qtd)
                 .arg(QLatin1String(c.valor), QLatin1String(c.descontoLinha)));
    }
    QStringList linhas;
    const auto memo = [&](const QString &l) { linhas << l; };
    const QDate inicio(2019, 3, 1), fim(2019, 3, 31);
    // Checked twice, so that a first pass which quietly changed something would show in the
    // second.
    for (int vez = 0; vez < 2; ++vez) {
        EXPECT_EQ(ValidarEscrituracaoSaida(dm.CONEXAO, 1, inicio, fim, memo), 0);
        EXPECT_TRUE(linhas.isEmpty()) << linhas.join(QLatin1Char('\n')).toStdString();
    }
    // the invoice's own rebuild of its rows leaves its total to the services
    for (const auto &c : casos) {
        // Called directly, since the check passes these invoices over and would never start the
        // rebuild. A total taken from the goods items would come out as zero here, there being
        // none.
        ReconstruirEscrituracaoSaida(dm.CONEXAO, 1, c.numero);
        EXPECT_EQ(dbvalue::toDecimal(scalar(QStringLiteral("SELECT TOTAL FROM NF_SAIDA WHERE EMPRESA = 1 AND NUMERO = %1")
                                                .arg(c.numero))),
                  Decimal::fromString(QLatin1String(c.total)))
            << c.numero;
    }
    // The rebuild must not leave the invoices in a state that the check would report afterwards.
    EXPECT_EQ(ValidarEscrituracaoSaida(dm.CONEXAO, 1, inicio, fim, memo), 0);
    // the file is written with the service invoices outside block C
    const ArquivoSpedLido a = gerar();
    // The same six documents as the small month alone: none of the three service invoices has a
    // C100.
    EXPECT_EQ(de(a, "C100").size(), 6);
}

TEST_F(SpedGeracao, RunReadsOneSnapshotWhileAnotherStationWrites_TwoConnections)
{
    Connection outra;
    // The second connection takes the parameters of the first, so both work on the same database,
    // each with transactions of its own.
    outra.params() = db.params();
    outra.Open();
    const auto contar = [this] {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA WHERE EMPRESA = 1")).toInt();
    };
    // The read-only transaction starts before the first count, so both counts are taken inside the
    // same snapshot.
    TransacaoSomenteLeitura leitura(dm.CONEXAO);
    const int antes = contar();
    {
        ::Query q(&outra);
        // The new invoice belongs to company 1, the one contar() counts, so a count that saw it
        // would be one higher.
        q.setSQL(QStringLiteral("INSERT INTO NF_SAIDA (EMPRESA, NUMERO, TRANSACAO, NF, SITUACAO_DOCUMENTO, MODELO, "
                                "EMISSAO, ROMANEIO, CLIENTE, FORMAPGTO, TRANSPORTADOR, FRETE_TIPO, LACTO_USUARIO, "
                                "LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) VALUES (1, 999, 1, 999, 0, 1, "
                                "'2019-03-10', 0, 10, 1, 0, '9', 'X', 'X', '2019-03-10', '10:00')"));
        q.ExecSQL();
    }
    // The other station's row exists by now but stays unseen. This keeps the totals and the
    // records of one run in agreement while others go on working.
    EXPECT_EQ(contar(), antes);
    // nothing is written inside the run's snapshot
    EXPECT_THROW(exec(QStringLiteral("UPDATE EMPRESA SET FANTASIA = 'X' WHERE EMPRESA = 1")), DbError);
}

} // namespace
