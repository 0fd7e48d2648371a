// The EFD Contribuições writer: golden lines of its records and a whole
// file read back by the tests' own reader.
#include "taxbooks/contribuicoes/efd_contribuicoes.h"
#include "taxbooks/contribuicoes/efd_contribuicoes_records.h"

#include "sped_file_reader.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace EFDContribuicoes;

namespace {

::Decimal D(const char *t) { return ::Decimal::fromString(QString::fromLatin1(t)); }

// Leaves out the lines whose code starts with 9, so the golden list need not repeat the counts;
// ConferirContagens checks those.
QStringList semBloco9(const QStringList &linhas)
{
    QStringList r;
    for (const QString &l : linhas)
        if (!l.startsWith("|9"))
            r << l;
    return r;
}

} // namespace

TEST(EfdContribuicoesWriter, RecordsWriteTheirGoldenLines)
{
    QTemporaryDir dir;
    TSped sped;
    sped.Abertura(dir.filePath("EFD.txt"));
    TRegistro0000 r0000(sped);
    // Values are set raw and formatted on writing: " 006 " loses its blanks and the CNPJ its
    // punctuation.
    r0000.set("COD_VER", " 006 ").set("TIPO_ESCRIT", "0").set("IND_SIT_ESP", "").set("DT_INI", QDate(2024, 5, 1));
    r0000.set("DT_FIN", QDate(2024, 5, 31)).set("NOME", " Empresa ").set("CNPJ", "12.345.678/0001-95");
    r0000.set("UF", "SP").set("COD_MUN", "3550308").set("IND_NAT_PJ", "00").set("IND_ATIV", "1").Gravar();
    sped.AberturaBloco0("0");
    TRegistro0500 r0500(sped);
    r0500.set("DT_ALT", QDate(2024, 1, 1)).set("COD_NAT_CC", "1").set("IND_CTA", "A").set("NIVEL", "5");
    // The name has 75 characters: 55 X, five blanks and 15 Y. The 55 X alone are expected, so the
    // cut falls before the first Y and any blanks it leaves at the end are trimmed afterwards.
    r0500.set("COD_CTA", "1.1.01").set("NOME_CTA", QString(55, 'X') + "     " + QString(15, 'Y')).Gravar();
    sped.FecharBloco0();
    sped.AberturaBlocoF("0");
    // F500 writes its rates with four places and F550 with two: the same 0.65 is "0,6500" here and
    // "0,65" there. Amounts not set come out as "0,00".
    TRegistroF500 f500(sped);
    f500.set("VL_REC_CAIXA", D("100")).set("CST_PIS", "1").set("VL_BC_PIS", D("100")).set("ALIQ_PIS", D("0.65"));
    f500.set("VL_PIS", D("0.65")).set("CST_COFINS", "1").set("ALIQ_COFINS", D("3")).set("COD_MOD", "55");
    f500.set("CFOP", "5102").Gravar();
    TRegistroF550 f550(sped);
    f550.set("VL_REC_COMP", D("100")).set("CST_PIS", "1").set("ALIQ_PIS", D("0.65")).set("CST_COFINS", "2");
    f550.set("ALIQ_COFINS", D("3")).Gravar();
    sped.FecharBlocoF();
    sped.AberturaBlocoM("0");
    TRegistroM200 m200(sped);
    m200.set("VL_TOT_CONT_CUM_PER", D("150.5")).set("VL_CONT_CUM_REC", D("150.5")).set("VL_TOT_CONT_REC", D("150.5"));
    // A negative amount is written as "0", like the M200 fields never set, while 150.5 becomes
    // "150,50".
    m200.set("VL_RET_NC", D("-3")).Gravar();
    TRegistroM210 m210(sped);
    m210.set("COD_CONT", "51").Gravar();
    // The same object is written twice, and the second line still carries "51" without a new set,
    // so Gravar keeps the values. Unset amounts are "0" in the first line, but ALIQ_PIS_QUANT is
    // blank until it is set and then "0,10".
    m210.set("VL_REC_BRT", D("100")).set("VL_BC_CONT", D("100")).set("ALIQ_PIS", D("0.65"));
    m210.set("VL_CONT_APUR", D("0.65")).set("VL_CONT_PER", D("0.65")).set("ALIQ_PIS_QUANT", D("0.1")).Gravar();
    TRegistroM610 m610(sped);
    m610.set("COD_CONT", "51").set("ALIQ_COFINS", D("0.65")).Gravar();
    TRegistroM810 m810(sped);
    // The code is trimmed and then zero-filled to three places: " 9 " gives "009".
    m810.set("NAT_REC", " 9 ").set("VL_REC", D("50")).Gravar();
    sped.FecharBlocoM();
    sped.AberturaBloco1("0");
    TRegistro1900 r1900(sped);
    r1900.set("CNPJ", "12.345.678/0001-95").set("COD_MOD", "55").set("SER", " 1 ").set("COD_SIT", "0");
    r1900.set("VL_TOT_REC", D("700")).set("QUANT_DOC", 7).set("CST_PIS", "1").set("CST_COFINS", "1");
    r1900.set("CFOP", "5102").Gravar();
    sped.FecharBloco1();
    // Block 9 comes last because its registers count what the other blocks wrote.
    sped.FecharBloco9();
    sped.Fechar();

    const ArquivoSpedLido a = LerArquivoSped(dir.filePath("EFD.txt"));
    const QStringList esperadas = {
        "|0000|006|0|||01052024|31052024|Empresa|12345678000195|SP|3550308||00|1|",
        "|0001|0|",
        "|0500|01012024|01|A|5|1.1.01|" + QString(55, 'X') + "|||",
        "|0990|4|",
        "|F001|0|",
        "|F500|100,00|01|0,00|100,00|0,6500|0,65|01|0,00|0,00|3,0000|0,00|55|5102|||",
        "|F550|100,00|01|0,00|0,00|0,65|0,00|02|0,00|0,00|3,00|0,00|||||",
        "|F990|4|",
        "|M001|0|",
        "|M200|0|0|0|0|0|0|0|150,50|0|0|150,50|150,50|",
        "|M210|51|0|0|0|0|0|0|0||0|0|0|0|0|0|",
        "|M210|51|100,00|100,00|0|0|0|0,6500|0|0,10|0,65|0|0|0|0|0,65|",
        "|M610|51|0|0|0|0|0|0,65|0||0|0|0|0|0|0|",
        "|M810|009|50,00|||",
        "|M990|7|",
        "|1001|0|",
        "|1900|12345678000195|55|1||00|700,00|07|01|01|5102|||",
        "|1990|3|",
    };
    const QStringList escritas = semBloco9(a.textos);
    // An assertion, because the loop below indexes both lists and must not run past the end of a
    // shorter one.
    ASSERT_EQ(escritas.size(), esperadas.size()) << escritas.join("\n").toStdString();
    for (qsizetype i = 0; i < escritas.size(); ++i)
        EXPECT_EQ(escritas[i].toStdString(), esperadas[i].toStdString());
    ConferirContagens(a);
}

TEST(EfdContribuicoesWriter, BlockNineListsBlockOneAfterBlockZeroAndCountsItselfLast)
{
    QTemporaryDir dir;
    TSped sped;
    sped.Abertura(dir.filePath("EFD.txt"));
    TRegistro0000(sped).set("NOME", "Empresa").Gravar();
    sped.AberturaBloco0("0");
    sped.FecharBloco0();
    using Abre = void (TSped::*)(const QString &);
    using Fecha = void (TSped::*)();
    // Member pointers let one loop open and close three blocks with nothing inside, so their X990
    // counts two lines: the opening and itself.
    const std::pair<Abre, Fecha> blocos[] = {{&TSped::AberturaBlocoA, &TSped::FecharBlocoA},
                                             {&TSped::AberturaBlocoC, &TSped::FecharBlocoC},
                                             {&TSped::AberturaBlocoD, &TSped::FecharBlocoD}};
    for (const auto &[abre, fecha] : blocos) {
        (sped.*abre)("1");
        (sped.*fecha)();
    }
    sped.AberturaBlocoF("0");
    TRegistroF010(sped).set("CNPJ", "12345678000195").Gravar();
    // F550 is written before F500, yet the list below expects F500 first: the 9900 lines do not
    // follow the order of writing.
    TRegistroF550 f550(sped);
    f550.Gravar();
    TRegistroF500 f500(sped);
    f500.Gravar();
    TRegistroF700(sped).Gravar();
    sped.FecharBlocoF();
    sped.AberturaBlocoM("1");
    sped.FecharBlocoM();
    sped.AberturaBlocoP("1");
    sped.FecharBlocoP();
    sped.AberturaBloco1("1");
    sped.FecharBloco1();
    sped.FecharBloco9();
    sped.Fechar();

    const ArquivoSpedLido a = LerArquivoSped(dir.filePath("EFD.txt"));
    ConferirContagens(a);
    // ConferirContagens compares maps and cannot see the order of the 9900 lines, so they are kept
    // here as "code=count" in file order.
    QStringList lista;
    for (const QStringList &l : a.linhas)
        if (l[0] == "9900")
            lista << l[1] + "=" + l[2];
    // Four of the 9900 lines are for block 9 itself: 9001, 9990, 9999 and 9900. With the 25 lines
    // expected below, n is 21.
    const int n = int(lista.size()) - 4;
    // The filter drops F525=0, as a register without lines gets no 9900 line. The count for 9900
    // includes its own line, hence n + 4.
    EXPECT_EQ(lista, QStringList({"0000=1", "0001=1", "0990=1", "1001=1", "1990=1", "A001=1", "A990=1", "C001=1",
                                  "C990=1", "D001=1", "D990=1", "F001=1", "F010=1", "F500=1", "F525=0", "F550=1",
                                  "F700=1", "F990=1", "M001=1", "M990=1", "P001=1", "P990=1", "9001=1", "9990=1",
                                  "9999=1", QString("9900=%1").arg(n + 4)})
                         .filter(QRegularExpression("=[1-9]")));
    // Block 9 holds 9001, the n + 4 lines of 9900, 9990 and 9999: 21 + 7 = 28.
    EXPECT_EQ(a.primeira("9990").value(1).toInt(), n + 7);
    for (const char *c : {"A990", "C990", "D990", "M990", "P990", "1990"})
        EXPECT_EQ(a.primeira(c).value(1), "2") << c;
    // F001, F010, F550, F500, F700 and F990 itself.
    EXPECT_EQ(a.primeira("F990").value(1), "6");
}
