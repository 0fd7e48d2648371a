// The SPED Fiscal writer: golden lines of the records, written by hand from
// the layout, and whole files read back by the tests' own reader.
#include "taxbooks/sped/sped_fiscal.h"
#include "taxbooks/sped/sped_fiscal_records.h"

#include "sped_file_reader.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cstring>

#include <gtest/gtest.h>

namespace {

::Decimal D(const char *t) { return ::Decimal::fromString(QString::fromLatin1(t)); }

// One 44-digit key serves all three C100 lines below although NUM_DOC and COD_MOD change between
// them, so the golden lines show the key copied as given, not matched against those fields.
const QString kChave = QStringLiteral("35200112345678000195550010000001231000001234");

// Each test gets its own folder and a writer that is already open. Records take the writer in
// their constructor and add a line to it at each Gravar, so a test sets fields, saves, closes the
// blocks it wants and then compares the text of the file.
class SpedFiscalWriter : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Pasta and Arquivo are filled before Abertura because the run starts from them: the last
        // step of the replacement test shows Abertura throwing when the folder is missing.
        sped.Pasta = dir.path();
        sped.Arquivo = QStringLiteral("SPED.txt");
        sped.Abertura();
    }
    // the last line the file holds once it is closed
    QStringList fechar()
    {
        // Fechar has to come before the read. Until then the path still holds what an earlier run
        // left there, as the replacement test checks. What returns is the full list of lines,
        // block 9 included.
        sped.Fechar();
        return LerArquivoSped(sped.Arquivo).textos;
    }
    // every line written between Abertura and Fechar, in order
    QStringList linhasDeDados()
    {
        // This closes the run, so a test calls it once, after its last Gravar. The filter drops
        // the lines that begin with "|9", the registers 9001, 9900, 9990 and 9999; closings such
        // as 0990 or C990 begin with their own block and stay in the list.
        QStringList todas = fechar();
        QStringList dados;
        for (const QString &l : todas)
            if (!l.startsWith("|9"))
                dados << l;
        return dados;
    }

    // The folder is declared before the writer, and members are destroyed in reverse order, so the
    // folder still exists while the writer is being destroyed.
    QTemporaryDir dir;
    TSpedFiscal sped;
};

} // namespace

TEST_F(SpedFiscalWriter, RecordsOfBlock0WriteTheirGoldenLines)
{
    // A record object keeps its values after Gravar, so the second 0000 line repeats the first
    // with only SUFRAMA changed. Dates come out as day, month, year without separators, and the
    // CNPJ and IE lose their punctuation: 12.345.678/0001-95 becomes 12345678000195.
    TRegistro0000 r0000(sped);
    r0000.set("COD_VER", "012").set("COD_FIN", "0").set("DT_INI", QDate(2020, 1, 1)).set("DT_FIN", QDate(2020, 1, 31));
    r0000.set("NOME", "Distribuidora Modelo").set("CNPJ", "12.345.678/0001-95").set("UF", "SP");
    r0000.set("IE", "110.042.490.114").set("COD_MUN", "3550308").set("IND_PERFIL", "B").set("IND_ATIV", "1");
    r0000.Gravar(); // an empty SUFRAMA stays empty
    // A filled SUFRAMA is padded with zeros to nine digits, 1234 giving 000001234. The line before
    // proves that the padding must not touch an empty value.
    r0000.set("SUFRAMA", "1234").Gravar();
    TRegistro0001(sped).Gravar();

    TRegistro0150 r0150(sped);
    // With a COD_PAIS other than 1058, the CNPJ, IE, COD_MUN and SUFRAMA set here are all written
    // empty. Together with the CPF, which was not set, they make the five empty fields between
    // 0249 and the street.
    r0150.set("COD_PART", "F1").set("NOME", "  Acme Corp  ").set("COD_PAIS", "0249").set("CNPJ", "12.345.678/0001-95");
    r0150.set("IE", "123").set("COD_MUN", "3550308").set("SUFRAMA", "123");
    r0150.set("END", QStringLiteral("Rua São João, 10 - fundos")).set("NUM", " 10 ").set("BAIRRO", "Centro");
    r0150.Gravar();
    EXPECT_TRUE(r0150.valores().texto("CNPJ").isEmpty()); // the object keeps the emptying
    // The CNPJ is set again because the foreign line emptied it in the object. IE, COD_MUN and
    // SUFRAMA are not, so they stay empty here, while the address carries over. The name of 70
    // letters is cut to 60.
    r0150.set("COD_PART", "C1").set("COD_PAIS", "1058").set("CNPJ", "12.345.678/0001-95").set("NOME",
                                                                                              QString(70, 'N'));
    r0150.Gravar();

    TRegistro0200 r0200(sped);
    // Numeric codes given as 0 are values, not blanks: TIPO_ITEM and COD_GEN both come out as 00.
    // The NCM loses its dots, and the bar code loses the spaces around it.
    r0200.set("COD_ITEM", "10").set("DESCR_ITEM", QStringLiteral("Café Moído 500g")).set("COD_BARRA", " 789 ");
    r0200.set("UNID_INV", "UN").set("TIPO_ITEM", 0).set("COD_NCM", "0901.21.00").set("COD_GEN", 0);
    r0200.set("ALIQ_ICMS", D("18"));
    r0200.Gravar();
    TRegistro0220 r0220(sped);
    // The conversion factor is written with six decimals, so 12 becomes 12,000000, while the 18 of
    // ALIQ_ICMS in the record above gets two.
    r0220.set("UNID_CONV", " CX ").set("FAT_CONV", D("12"));
    r0220.Gravar();
    // The closing line counts itself: two 0000, one 0001, two 0150, one 0200 and one 0220 make
    // seven, and 0990 is the eighth.
    sped.FecharBloco0();

    const QStringList l = linhasDeDados();
    const QStringList esperadas = {
        "|0000|012|0|01012020|31012020|Distribuidora Modelo|12345678000195||SP|110042490114|3550308|||B|1|",
        "|0000|012|0|01012020|31012020|Distribuidora Modelo|12345678000195||SP|110042490114|3550308||000001234|B|1|",
        "|0001|0|",
        "|0150|F1|Acme Corp|0249||||||Rua São João, 10 - fundos|10||Centro|",
        "|0150|C1|" + QString(60, 'N') + "|1058|12345678000195|||||Rua São João, 10 - fundos|10||Centro|",
        "|0200|10|Café Moído 500g|789||UN|00|09012100||00||18,00||",
        "|0220|CX|12,000000||",
        "|0990|8|",
    };
    EXPECT_EQ(l, esperadas);
}

// The shape of a C100 line follows COD_SIT and COD_MOD at the moment of Gravar. The same object
// goes through the three cases, so each one also shows what the case before it left in the fields.
TEST_F(SpedFiscalWriter, TheDocumentRecordWritesItsThreeShapes)
{
    // Building the record before block C is open is harmless to the order of lines, because only
    // Gravar writes: the file still starts with 0990 and C001.
    TRegistroC100 c100(sped);
    sped.FecharBloco0();
    sped.AberturaBlocoC("0");
    // a cancelled NF-e: the identification and 20 empty fields
    c100.set("IND_OPER", "1").set("IND_EMIT", "0").set("COD_PART", "C1").set("COD_MOD", "55").set("COD_SIT", 2);
    // The amounts, dates and freight set from here on must vanish from the cancelled line, whose
    // text stops at the key. The participant is blanked there too and the series 1 is written as
    // 001.
    c100.set("SER", "1").set("NUM_DOC", 123).set("CHV_NFE", kChave).set("DT_DOC", QDate(2020, 1, 5));
    c100.set("VL_DOC", D("100")).set("VL_MERC", D("100")).set("IND_PGTO", "0").set("IND_FRT", "0");
    c100.set("VL_BC_ICMS", D("100")).set("VL_ICMS", D("18")).set("VL_FRT", D("5"));
    c100.Gravar();
    // regular: the series as stored
    c100.set("COD_SIT", 0).set("NUM_DOC", 124).set("DT_E_S", QDate(2020, 1, 6)).set("VL_FRT", D("0"));
    // COD_PART is not set again, yet C1 appears in this line: the cancelled case left it out of
    // the text without clearing it in the object. Amounts that were never set are written as 0,00.
    c100.Gravar();
    // consumer: no participant, freight 9, nothing after the ICMS
    c100.set("COD_MOD", "65").set("NUM_DOC", 125).set("VL_FRT", D("5")).set("VL_SEG", D("1"));
    // The freight of 5 and the insurance of 1 are written as 0,00, the entry date set for the line
    // before is left out, and the seven amounts after the ICMS are empty, not zero.
    c100.Gravar();
    // Here the changes do reach the object, unlike the cancelled case. A regular document saved
    // next with this object would need COD_PART and IND_FRT set again.
    EXPECT_TRUE(c100.valores().texto("COD_PART").isEmpty());
    EXPECT_EQ(c100.valores().texto("IND_FRT"), "9");
    sped.FecharBlocoC();

    const QStringList l = linhasDeDados();
    // An assertion that stops the test, since the indexes below would run past the end of a
    // shorter list. The six lines are 0990, C001, three C100 and C990.
    ASSERT_EQ(l.size(), 6);
    EXPECT_EQ(l[2], "|C100|1|0||55|02|001|123|" + kChave + "|" + QString(20, '|'));
    EXPECT_EQ(l[3], "|C100|1|0|C1|55|00|1|124|" + kChave +
                        "|05012020|06012020|100,00|0|0,00|0,00|100,00|0|0,00|0,00|0,00|100,00|18,00|0,00|0,00|0,00|"
                        "0,00|0,00|0,00|0,00|");
    EXPECT_EQ(l[4], "|C100|1|0||65|00|001|125|" + kChave +
                        "|05012020||100,00|0|0,00|0,00|100,00|9|0,00|0,00|0,00|100,00|18,00|" + QString(7, '|'));
    // The count of 5 takes in the opening C001 and the C990 line itself, besides the three
    // documents.
    EXPECT_EQ(l[5], "|C990|5|");
}

TEST_F(SpedFiscalWriter, RecordsOfBlocksCToOneWriteTheirGoldenLines)
{
    // Block 0 is closed with no record in it, so its closing line counts only itself and gives the
    // "|0990|1|" at the head of the expected list.
    sped.FecharBloco0();
    sped.AberturaBlocoC("0");
    TRegistroC170 c170(sped);
    // Quantities carry three decimals and amounts two, so 2.5 becomes 2,500 and 10 becomes 10,00.
    // The CST codes are padded to the width of their own field: 60 gives 060 for the ICMS and 1
    // gives 01 for the PIS.
    c170.set("NUM_ITEM", 1).set("COD_ITEM", "P1").set("DESCR_COMPL", "  extra ").set("QTD", D("2.5"));
    c170.set("UNID", "UN").set("VL_ITEM", D("10")).set("IND_MOV", "0").set("CST_ICMS", 60).set("CFOP", 5102);
    c170.set("CST_IPI", 53).set("CST_PIS", 1).set("VL_BC_PIS", D("10")).set("ALIQ_PIS", D("1.65"));
    // Both values sit on a half and both go up: 0.165 becomes 0,17 and 0.12345 becomes 0,1235.
    // Rounding to the even neighbour would give 0,16 and 0,1234, so this line fixes the rounding
    // rule as well as the number of places.
    c170.set("VL_PIS", D("0.165")).set("CST_COFINS", 1).set("ALIQ_COFINS_QUANT", D("0.12345"));
    c170.Gravar();
    TRegistroC420 c420(sped);
    // A zero NR_TOT is written as an empty field and a 3 as 3. The 1320 record further down
    // differs: its NR_INTERV of zero is written as 0.
    c420.set("COD_TOT_PAR", "F1").set("VLR_ACUM_TOT", D("10")).set("NR_TOT", 0).Gravar();
    c420.set("NR_TOT", 3).Gravar();
    TRegistroC510 c510(sped);
    // Only two fields are set, to show the defaults of the others: the item number comes out as 0,
    // unset amounts as 0,00 and unset codes empty.
    c510.set("QTD", D("2.4")).set("ALIQ_ICMS", D("17.5")).Gravar();
    TRegistroC590 c590(sped);
    c590.set("CST_ICMS", 0).set("CFOP", 1253).set("ALIQ_ICMS", D("17.5")).Gravar();
    TRegistroC114 c114(sped);
    // The setter checks the model itself, so the refusal comes before any Gravar. After 55 is
    // refused the object still holds 2D, which is what the C114 line shows.
    c114.setCOD_MOD("2D");
    try {
        c114.setCOD_MOD("55");
        // Reached only when the setter did not throw. Without it the test would pass in silence if
        // the check disappeared.
        ADD_FAILURE() << "modelo 55 aceito";
    } catch (const RegistroDelimitado::CampoInvalido &e) {
        EXPECT_EQ(e.motivo(), "Código do Modelo do Documento inválido");
    }
    // ECF_CX is written here as a plain 1, while register C400 pads the same field name to 01. The
    // width belongs to each register's table, not to the name.
    c114.set("ECF_FAB", "BE0101").set("ECF_CX", 1).set("NUM_DOC", 77).set("DT_DOC", QDate(2020, 1, 5)).Gravar();
    sped.FecharBlocoC();
    sped.AberturaBlocoE("0");
    TRegistroE116 e116(sped);
    e116.set("COD_OR", "000").set("VL_OR", D("10")).set("DT_VCTO", QDate(2020, 2, 10)).set("COD_REC", "0462");
    e116.set("MES_REF", "012020").Gravar();
    TRegistroE210 e210(sped);
    e210.set("IND_MOV_ST", "0").set("DEB_ESP_ST", D("1.5")).Gravar();
    TRegistroE250 e250(sped);
    // The due date is left unset and gives an empty field, not a zero date.
    e250.set("COD_OR", "999").set("VL_OR", D("3")).Gravar();
    sped.FecharBlocoE();
    sped.AberturaBlocoH("0");
    TRegistroH005 h005(sped);
    h005.set("DT_INV", QDate(2019, 12, 31)).set("VL_INV", D("7.81")).set("MOT_INV", "1").Gravar();
    TRegistroH010 h010(sped);
    // The unit price keeps six decimals. VL_ITEM is handed in already rounded, 2.5 times 3.123456
    // being 7.80864.
    h010.set("COD_ITEM", " P1 ").set("UNID", "UN").set("QTD", D("2.5")).set("VL_UNIT", D("3.123456"));
    h010.set("VL_ITEM", D("7.81")).set("IND_PROP", "0").Gravar();
    sped.FecharBlocoH();
    sped.AberturaBloco1("0");
    TRegistro1320 r1320(sped);
    // The four volumes get three decimals. The sales volume is an input that agrees with the
    // others: 15230 less 15000.25 less 20 is 209.75.
    r1320.set("NUM_BICO", 1).set("NR_INTERV", D("0")).set("VAL_FECHA", D("15230")).set("VAL_ABERT", D("15000.25"));
    r1320.set("VOL_AFERI", D("20")).set("VOL_VENDAS", D("209.75")).Gravar();
    sped.FecharBloco1();

    const QStringList l = linhasDeDados();
    // The golden list holds whole lines in writing order, openings and closings too, so a record
    // that wrote twice or not at all would shift what follows and also upset the closing count of
    // its block.
    const QStringList esperadas = {
        "|0990|1|",
        "|C001|0|",
        "|C170|1|P1|extra|2,500|UN|10,00|0,00|0|060|5102||0,00|0,00|0,00|0,00|0,00|0,00||53||0,00|0,00|0,00|01|"
        "10,00|1,65|||0,17|01|0,00|0,00||0,1235|0,00||0,00|",
        "|C420|F1|10,00|||",
        "|C420|F1|10,00|3||",
        "|C510|0|||2,400||0,00|0,00|||0,00|17,50|0,00|0,00|0,00|0,00|||0,00|0,00||",
        "|C590|000|1253|17,50|0,00|0,00|0,00|0,00|0,00|0,00||",
        "|C114|2D|BE0101|1|77|05012020|",
        "|C990|8|",
        "|E001|0|",
        "|E116|000|10,00|10022020|0462|||||012020|",
        "|E210|0|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|1,50|",
        "|E250|999|3,00|||||||",
        "|E990|5|",
        "|H001|0|",
        "|H005|31122019|7,81|01|",
        "|H010|P1|UN|2,500|3,123456|7,81|0||||0,00|",
        "|H990|4|",
        "|1001|0|",
        "|1320|1|0|||||15230,000|15000,250|20,000|209,750|",
        "|1990|3|",
    };
    EXPECT_EQ(l, esperadas);
    // E116 has 9 fields after REG, E250 8
    EXPECT_EQ(l[10].count('|') - 2, 9);
    // A line has one bar before REG, one after it and one after each field. Taking 2 from the bars
    // leaves the fields: 11 bars give the 9 of E116, 10 give the 8 of E250.
    EXPECT_EQ(l[12].count('|') - 2, 8);
}

TEST_F(SpedFiscalWriter, AFrameFileOfEmptyBlocksClosesEachWithTwo)
{
    // The record is a temporary that lives to the end of the statement, so set and Gravar can be
    // chained on it.
    TRegistro0000(sped).set("NOME", "Empresa").Gravar();
    TRegistro0001(sped).Gravar();
    sped.FecharBloco0();
    sped.AberturaBlocoC("1");
    sped.FecharBlocoC();
    sped.AberturaBlocoD("1");
    sped.FecharBlocoD();
    sped.AberturaBlocoE("1");
    sped.FecharBlocoE();
    sped.AberturaBlocoG("1");
    sped.FecharBlocoG();
    sped.AberturaBlocoH("1");
    sped.FecharBlocoH();
    sped.AberturaBlocoK("1");
    sped.FecharBlocoK();
    sped.AberturaBloco1("1");
    sped.FecharBloco1();
    // Nothing opens or closes block 9 by hand: Fechar adds it, once the other blocks are closed.
    sped.Fechar();
    const ArquivoSpedLido a = LerArquivoSped(sped.Arquivo);
    ConferirContagens(a);
    // 3 lines of block 0, 2 of each of the seven others, and block 9: 9001,
    // 18 counted registers + 3, 9990, 9999
    EXPECT_EQ(a.linhas.size(), 3 + 14 + 1 + 21 + 2);
    // Block 9 counts its 9001, its 21 lines of 9900, the 9990 and also the 9999 that comes after
    // it, 24 in all. The 9999 then gives the whole file: 17 lines before block 9 and these 24 make
    // 41.
    EXPECT_EQ(a.primeira("9990").value(1), "24");
    EXPECT_EQ(a.textos.mid(a.textos.size() - 6),
              QStringList({"|9900|9001|1|", "|9900|9900|21|", "|9900|9990|1|", "|9900|9999|1|", "|9990|24|",
                           "|9999|41|"}));
    EXPECT_EQ(a.contar("9001"), 1);
}

TEST_F(SpedFiscalWriter, BlockNineCountsEachRegisterAndTheFileTotalIsItsLineCount)
{
    TRegistro0000 r0000(sped);
    r0000.set("NOME", "Empresa").Gravar();
    TRegistro0001(sped).Gravar();
    TRegistro0005 r0005(sped);
    // The ç and é are there for the byte check below. Its literal is split after \xE7 because the
    // next letter, a, is also a hexadecimal digit and would be read as part of the escape.
    r0005.set("FANTASIA", "Modelo").set("BAIRRO", QStringLiteral("Praça da Sé")).Gravar();
    sped.FecharBloco0();
    sped.AberturaBlocoC("0");
    TRegistroC190 c190(sped);
    // Three lines of one register, so that at least one 9900 count differs from 1 and a writer
    // that listed registers without adding them up would fail.
    for (int cfop : {5102, 5405, 6102})
        c190.set("CST_ICMS", 0).set("CFOP", cfop).set("ALIQ_ICMS", D("18")).set("VL_OPR", D("10")).Gravar();
    sped.FecharBlocoC();
    using Abre = void (TSpedFiscal::*)(const QString &);
    using Fecha = void (TSpedFiscal::*)();
    // Pairs of member pointers let one loop open and close the remaining blocks. Block 1 is
    // written last, yet the 9900 list below expects it straight after block 0, so that list does
    // not follow the writing order.
    const std::pair<Abre, Fecha> blocos[] = {{&TSpedFiscal::AberturaBlocoD, &TSpedFiscal::FecharBlocoD},
                                             {&TSpedFiscal::AberturaBlocoE, &TSpedFiscal::FecharBlocoE},
                                             {&TSpedFiscal::AberturaBlocoG, &TSpedFiscal::FecharBlocoG},
                                             {&TSpedFiscal::AberturaBlocoH, &TSpedFiscal::FecharBlocoH},
                                             {&TSpedFiscal::AberturaBlocoK, &TSpedFiscal::FecharBlocoK},
                                             {&TSpedFiscal::AberturaBloco1, &TSpedFiscal::FecharBloco1}};
    for (const auto &[abre, fecha] : blocos) {
        (sped.*abre)("1");
        (sped.*fecha)();
    }
    sped.Fechar();

    const ArquivoSpedLido a = LerArquivoSped(sped.Arquivo);
    ConferirContagens(a);
    // an empty block closes with 2
    for (const char *c : {"D990", "E990", "G990", "H990", "K990", "1990"})
        EXPECT_EQ(a.primeira(c).value(1), "2") << c;
    // the 9900 lines in the family's order: block 1 right after block 0, C190
    // with 3 in its place, then 9001, and 9900 of itself, 9990 and 9999
    QStringList lista;
    for (const QStringList &l : a.linhas)
        if (l[0] == "9900")
            lista << l[1] + "=" + l[2];
    // There are 23 lines of 9900 here, so n is 20, and the 9900 line for 9900 must say 23, itself
    // included.
    const int n = int(lista.size()) - 3; // the lines before the 9900 of 9900
    EXPECT_EQ(lista, QStringList({"0000=1", "0001=1", "0005=1", "0990=1", "1001=1", "1990=1", "C001=1", "C190=3",
                                  "C990=1", "D001=1", "D990=1", "E001=1", "E990=1", "G001=1", "G990=1", "H001=1",
                                  "H990=1", "K001=1", "K990=1", "9001=1", QString("9900=%1").arg(n + 3), "9990=1",
                                  "9999=1"}));
    // Beyond the n lines come three more of 9900, then 9001, 9990 and 9999: 20 + 6 = 26.
    EXPECT_EQ(a.primeira("9990").value(1).toInt(), n + 6);
    // ISO 8859-1 bytes: "ç" is one byte 0xE7
    EXPECT_TRUE(a.bytes.contains("Pra\xE7""a da S\xE9"));
    // each line read back through its table gives the values written
    const auto l6102 = std::find_if(a.textos.begin(), a.textos.end(),
                                    [](const QString &t) { return t.startsWith("|C190|000|6102|"); });
    // Stops the test before the iterator is dereferenced, which would be undefined behaviour at
    // the end of the list.
    ASSERT_NE(l6102, a.textos.end());
    const auto lida = SpedFiscal::Tabela("C190").ler(*l6102);
    EXPECT_EQ(lida.inteiro("CFOP"), 6102);
    EXPECT_EQ(lida.decimal("ALIQ_ICMS"), D("18"));
    EXPECT_EQ(lida.decimal("VL_OPR"), D("10"));
}

// Three runs share one path: the first is closed, the second replaces it, and the third is refused
// and never closed. The bytes on disk are compared after each to see which run they belong to.
TEST_F(SpedFiscalWriter, AnOldFileIsReplacedWholeAndAFailedRunLeavesItAsItWas)
{
    // a first file
    TRegistro0000(sped).set("NOME", "Primeiro").Gravar();
    sped.FecharBloco0();
    sped.Fechar();
    const QString caminho = sped.Arquivo;
    const QByteArray primeiro = LerArquivoSped(caminho).bytes;
    // Makes sure the marker really was in the first file; without this, its absence after the
    // second run would prove nothing.
    ASSERT_TRUE(primeiro.contains("Primeiro"));

    // a second run over it: none of the old lines stay
    TSpedFiscal segundo;
    segundo.Pasta = dir.path();
    segundo.Arquivo = "SPED.txt";
    segundo.Abertura();
    TRegistro0000(segundo).set("NOME", "Segundo").Gravar();
    segundo.FecharBloco0();
    segundo.Fechar();
    const ArquivoSpedLido a = LerArquivoSped(caminho);
    EXPECT_FALSE(a.bytes.contains("Primeiro"));
    ConferirContagens(a);

    // a third run refused midway: a text with the separator names the
    // register, the line and the field, and the second file stays
    TSpedFiscal terceiro;
    terceiro.Pasta = dir.path();
    terceiro.Arquivo = "SPED.txt";
    terceiro.Abertura();
    TRegistro0000(terceiro).set("NOME", "Terceiro").Gravar();
    TRegistro0150 p(terceiro);
    // A bar inside a value would split it in two and move every later field of the line one place
    // along.
    p.set("COD_PART", "1").set("NOME", "Pão | Cia");
    try {
        p.Gravar();
        ADD_FAILURE() << "separador aceito";
    } catch (const RegistroDelimitado::CampoInvalido &e) {
        EXPECT_TRUE(e.motivo().contains("Linha 2")) << e.motivo().toStdString();
        EXPECT_TRUE(e.motivo().contains("0150")) << e.motivo().toStdString();
        EXPECT_TRUE(e.motivo().contains("NOME")) << e.motivo().toStdString();
    }
    // The euro sign does not exist in ISO 8859-1, the encoding of the file, so the text is refused
    // instead of being written with another character in its place.
    p.set("NOME", QStringLiteral("Preço € alto"));
    EXPECT_THROW(p.Gravar(), RegistroDelimitado::CampoInvalido);
    // The third run is still open at this point. The path must hold the second file byte for byte,
    // without the 0000 line that the third run had already accepted.
    EXPECT_EQ(LerArquivoSped(caminho).bytes, a.bytes);

    // a folder that does not exist stops the run at its start
    TSpedFiscal quarto;
    // The folder is only named, never created. The failure is expected at Abertura, before any
    // record, and as a file error, not as the field error of the cases above.
    quarto.Pasta = dir.filePath("nao/existe");
    quarto.Arquivo = "SPED.txt";
    EXPECT_THROW(quarto.Abertura(), RegistroFixo::ArquivoInvalido);
}

// The remaining registers, one golden line each, written by hand from the
// layout's tables (the writer does not check the order of the lines).
TEST_F(SpedFiscalWriter, EveryOtherRegisterWritesItsGoldenLine)
{
    const QDate d1(2020, 1, 1), d2(2020, 1, 2), d5(2020, 1, 5), d6(2020, 1, 6), d31(2020, 1, 31);
    // The postal code and the phone are reduced to digits, as is the CPF in the next record, but
    // the CRC keeps its hyphen: SP-123.
    TRegistro0005(sped).set("FANTASIA", "Modelo").set("CEP", "01.310-100").set("END", "Av Paulista").set("NUM", "1000")
        .set("BAIRRO", "Bela Vista").set("FONE", "(11) 3333-4444").set("EMAIL", "a@b.com").Gravar();
    TRegistro0100(sped).set("NOME", "Contador").set("CPF", "123.456.789-09").set("CRC", "SP-123").set("CEP", "01310-100")
        .set("END", "Rua A").set("NUM", "1").set("BAIRRO", "Centro").set("EMAIL", "c@d.com").set("COD_MUN", "3550308")
        .Gravar();
    TRegistro0190(sped).set("UNID", "UN").set("DESCR", " Unidade ").Gravar();
    TRegistro0450(sped).set("COD_INF", "1").set("TXT", "Texto").Gravar();
    TRegistro0460(sped).set("COD_OBS", " 01 ").set("TXT", "Obs").Gravar();
    TRegistroC110(sped).set("COD_INF", "1").set("TXT_COMPL", "compl").Gravar();
    TRegistroC300(sped).set("COD_MOD", "02").set("SER", "D").set("SUB", "1").set("NUM_DOC_INI", 10).set("NUM_DOC_FIN", 20)
        .set("DT_DOC", d5).set("VL_DOC", D("100")).set("VL_PIS", D("0.65")).set("VL_COFINS", D("3")).Gravar();
    TRegistroC310(sped).set("NUM_DOC_CANC", 15).Gravar();
    TRegistroC320(sped).set("CST_ICMS", 0).set("CFOP", 5102).set("ALIQ_ICMS", D("18")).set("VL_OPR", D("100"))
        .set("VL_BC_ICMS", D("100")).set("VL_ICMS", D("18")).Gravar();
    TRegistroC321(sped).set("COD_ITEM", " P1 ").set("QTD", D("2")).set("UNID", "UN").set("VL_ITEM", D("10")).Gravar();
    TRegistroC400(sped).set("COD_MOD", "2D").set("ECF_MOD", " MOD ").set("ECF_FAB", " FAB1 ").set("ECF_CX", 1).Gravar();
    TRegistroC405(sped).set("DT_DOC", d5).set("CRO", 1).set("CRZ", 100).set("NUM_COO_FIN", 5000)
        .set("GT_FIN", D("12345.67")).set("VL_BRT", D("500")).Gravar();
    TRegistroC410(sped).set("VL_PIS", D("1")).set("VL_COFINS", D("2")).Gravar();
    TRegistroC425(sped).set("COD_ITEM", "P1").set("QTD", D("1.5")).set("UNID", "KG").set("VL_ITEM", D("15")).Gravar();
    TRegistroC490(sped).set("CST_ICMS", 60).set("CFOP", 5405).set("VL_OPR", D("50")).Gravar();
    // Codes given as text are padded just like numbers: model 6 becomes 06, situation 0 becomes 00
    // and class 1 becomes 01.
    TRegistroC500(sped).set("IND_OPER", "0").set("IND_EMIT", "1").set("COD_PART", "F1").set("COD_MOD", "6")
        .set("COD_SIT", "0").set("COD_CONS", "1").set("NUM_DOC", "123").set("DT_DOC", d5).set("DT_E_S", d6)
        .set("VL_DOC", D("200")).set("TP_LIGACAO", "1").Gravar();
    TRegistroD100(sped).set("IND_OPER", "1").set("IND_EMIT", "0").set("COD_PART", "T1").set("COD_MOD", "57")
        .set("COD_SIT", "0").set("SER", "1").set("NUM_DOC", 55).set("CHV_CTE", "K").set("DT_DOC", d5).set("DT_A_P", d5)
        .set("TP_CTE", "0").set("VL_DOC", D("300")).set("IND_FRT", 1).set("VL_SERV", D("300"))
        .set("VL_BC_ICMS", D("300")).set("VL_ICMS", D("36")).set("COD_MUN_ORIG", "3550308")
        .set("COD_MUN_DEST", "3304557").Gravar();
    TRegistroD190(sped).set("CST_ICMS", 0).set("CFOP", 1353).set("ALIQ_ICMS", D("12")).set("VL_OPR", D("300"))
        .set("VL_BC_ICMS", D("300")).set("VL_ICMS", D("36")).Gravar();
    TRegistroD500(sped).set("IND_OPER", "0").set("IND_EMIT", "1").set("COD_PART", "F2").set("COD_MOD", "22")
        .set("COD_SIT", "0").set("SER", "U").set("NUM_DOC", "999").set("DT_DOC", d5).set("DT_A_P", d5)
        .set("VL_DOC", D("80")).set("VL_SERV", D("80")).set("VL_BC_ICMS", D("80")).set("VL_ICMS", D("20"))
        .set("TP_ASSINANTE", "1").Gravar();
    // The CST and CFOP are passed as text here and as integers for D190 above; "0" and 0 both give
    // 000.
    TRegistroD590(sped).set("CST_ICMS", "0").set("CFOP", "1303").set("ALIQ_ICMS", D("25")).set("VL_OPR", D("80"))
        .set("VL_BC_ICMS", D("80")).set("VL_ICMS", D("20")).Gravar();
    TRegistroE100(sped).set("DT_INI", d1).set("DT_FIN", d31).Gravar();
    TRegistroE110(sped).set("VL_TOT_DEBITOS", D("180")).set("VL_TOT_CREDITOS", D("100")).set("VL_SLD_APURADO", D("80"))
        .set("VL_ICMS_RECOLHER", D("80")).Gravar();
    TRegistroE111(sped).set("COD_AJ_APUR", "SP020001").set("DESCR_COMPL_AJ", " ajuste ").set("VL_AJ_APUR", D("5")).Gravar();
    TRegistroE200(sped).set("UF", "RJ").set("DT_INI", d1).set("DT_FIN", d31).Gravar();
    TRegistroE500(sped).set("IND_APUR", "0").set("DT_INI", d1).set("DT_FIN", d31).Gravar();
    TRegistroE510(sped).set("CFOP", 5101).set("CST_IPI", "50").set("VL_CONT_IPI", D("100")).set("VL_BC_IPI", D("100"))
        .set("VL_IPI", D("10")).Gravar();
    TRegistroE520(sped).set("VL_DEB_IPI", D("10")).set("VL_CRED_IPI", D("4")).set("VL_SD_IPI", D("6")).Gravar();
    // Nine flags are set in a loop, with S only for IND_COMB so that its place in the line shows.
    // The names are C strings, hence strcmp: == would compare addresses. The four fields not set
    // stay empty.
    TRegistro1010 r1010(sped);
    for (const char *c : {"IND_EXP", "IND_CCRF", "IND_COMB", "IND_USINA", "IND_VA", "IND_EE", "IND_CART", "IND_FORM",
                          "IND_AER"})
        r1010.set(c, QString::fromLatin1(std::strcmp(c, "IND_COMB") == 0 ? "S" : "N"));
    r1010.Gravar();
    // The closing stocks are given, not worked out by the writer: 1000 + 500 = 1500, less 400 is
    // 1100. The two fields left unset come out as 0,000.
    TRegistro1300(sped).set("COD_ITEM", "GAS").set("DT_FECH", d5).set("ESTQ_ABERT", D("1000")).set("VOL_ENTR", D("500"))
        .set("VOL_DISP", D("1500")).set("VOL_SAIDAS", D("400")).set("ESTQ_ESCR", D("1100"))
        .set("FECH_FISICO", D("1100")).Gravar();
    TRegistro1310(sped).set("NUM_TANQUE", "1").set("ESTQ_ABERT", D("1000")).set("VOL_ENTR", D("500"))
        .set("VOL_DISP", D("1500")).set("VOL_SAIDAS", D("400")).set("ESTQ_ESCR", D("1100"))
        .set("FECH_FISICO", D("1100")).Gravar();
    TRegistro1350(sped).set("SERIE", "S1").set("FABRICANTE", "F").set("MODELO", "M").set("TIPO_MEDICAO", "1").Gravar();
    TRegistro1360(sped).set("NUM_LACRE", "L1").set("DT_APLICACAO", d2).Gravar();
    TRegistro1370(sped).set("NUM_BICO", "1").set("COD_ITEM", "GAS").set("NUM_TANQUE", "1").Gravar();

    // No block is opened or closed in this test, so the file has no opening or closing lines
    // outside block 9 and each expected line stands for one Gravar, in the same order.
    const QStringList esperadas = {
        "|0005|Modelo|01310100|Av Paulista|1000||Bela Vista|1133334444||a@b.com|",
        "|0100|Contador|12345678909|SP-123||01310100|Rua A|1||Centro|||c@d.com|3550308|",
        "|0190|UN|Unidade|",
        "|0450|1|Texto|",
        "|0460|01|Obs|",
        "|C110|1|compl|",
        "|C300|02|D|1|10|20|05012020|100,00|0,65|3,00||",
        "|C310|15|",
        "|C320|000|5102|18,00|100,00|100,00|18,00|0,00||",
        "|C321|P1|2,000|UN|10,00|0,00|0,00|0,00|0,00|0,00|",
        "|C400|2D|MOD|FAB1|01|",
        "|C405|05012020|1|100|5000|12345,67|500,00|",
        "|C410|1,00|2,00|",
        "|C425|P1|1,500|KG|15,00|0,00|0,00|",
        "|C490|060|5405|0,00|50,00|0,00|0,00||",
        "|C500|0|1|F1|06|00|||01|123|05012020|06012020|200,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||0,00|"
        "0,00|1|||||||||||||0,00|0,00|",
        "|D100|1|0|T1|57|00|1||55|K|05012020|05012020|0||300,00|0,00|1|300,00|300,00|36,00|0,00|||3550308|3304557|",
        "|D190|000|1353|12,00|300,00|300,00|36,00|0,00||",
        "|D500|0|1|F2|22|00|U||999|05012020|05012020|80,00|0,00|80,00|0,00|0,00|0,00|80,00|20,00||0,00|0,00||1|",
        "|D590|000|1303|25,00|80,00|80,00|20,00|0,00|0,00|0,00||",
        "|E100|01012020|31012020|",
        "|E110|180,00|0,00|0,00|0,00|100,00|0,00|0,00|0,00|0,00|80,00|0,00|80,00|0,00|0,00|",
        "|E111|SP020001|ajuste|5,00|",
        "|E200|RJ|01012020|31012020|",
        "|E500|0|01012020|31012020|",
        "|E510|5101|50|100,00|100,00|10,00|",
        "|E520|0,00|10,00|4,00|0,00|0,00|0,00|6,00|",
        "|1010|N|N|S|N|N|N|N|N|N|||||",
        "|1300|GAS|05012020|1000,000|500,000|1500,000|400,000|1100,000|0,000|0,000|1100,000|",
        "|1310|1|1000,000|500,000|1500,000|400,000|1100,000|0,000|0,000|1100,000||",
        "|1350|S1|F|M|1|",
        "|1360|L1|02012020|",
        "|1370|1|GAS|1|",
    };
    const QStringList escritas = linhasDeDados();
    // The loop indexes both lists by the size of one, so a difference in length has to stop the
    // test here.
    ASSERT_EQ(escritas.size(), esperadas.size());
    for (qsizetype i = 0; i < escritas.size(); ++i)
        EXPECT_EQ(escritas[i].toStdString(), esperadas[i].toStdString());
}
