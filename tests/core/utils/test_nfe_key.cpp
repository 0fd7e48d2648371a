#include "core/utils/nfe_key.h"

#include <QRandomGenerator>
#include <QSet>

#include <functional>

#include <gtest/gtest.h>

namespace {

// keys of documents that were issued and published
const QString kNFe = "33150308370779000149550010001100931002410775";   // model 55, RJ, 03/2015
const QString kNFCe = "13181017921427000125650010000000309887251170";  // model 65, AM, 10/2018, contingency

TEST(DigitoChaveNFe, MatchesPublishedKeys)
{
    EXPECT_EQ(DigitoChaveNFe(kNFe.left(43)), 5);
    EXPECT_EQ(DigitoChaveNFe(kNFCe.left(43)), 0);
    EXPECT_EQ(DigitoChaveNFe("4317120736461700013555000000012014100012014"), 6);
}

TEST(DigitoChaveNFe, RefusesBadBodies)
{
    EXPECT_EQ(DigitoChaveNFe(kNFe.left(42)), -1);
    EXPECT_EQ(DigitoChaveNFe(kNFe), -1); // 44 characters
    EXPECT_EQ(DigitoChaveNFe(""), -1);
    QString letra = kNFe.left(43);
    letra[2] = 'A'; // outside the CNPJ
    EXPECT_EQ(DigitoChaveNFe(letra), -1);
    letra = kNFe.left(43);
    letra[20] = 'A'; // in the model, after the CNPJ's letters may stand
    EXPECT_EQ(DigitoChaveNFe(letra), -1);
    letra = kNFe.left(43);
    letra[10] = 'x';
    EXPECT_EQ(DigitoChaveNFe(letra), -1);
}

TEST(GerarChaveNFe, RebuildsPublishedKeysFromTheirFields)
{
    EXPECT_EQ(GerarChaveNFe(33, "08.370.779/0001-49", 55, QDate(2015, 3, 20), 1, 110093, 1, 241077),
              "NFe" + kNFe);
    EXPECT_EQ(GerarChaveNFe(13, "17921427000125", 65, QDate(2018, 10, 2), 1, 30, 9, 88725117),
              "NFe" + kNFCe);
}

TEST(GerarChaveNFe, PlacesEachField)
{
    const QString id = GerarChaveNFe(35, "11.222.333/0001-81", 55, QDate(2024, 7, 15), 2, 1234, 1, 58213746);
    ASSERT_EQ(id.size(), 47);
    ASSERT_TRUE(id.startsWith("NFe"));
    const QString chave = id.mid(3);
    EXPECT_EQ(chave.mid(0, 2), "35");
    EXPECT_EQ(chave.mid(2, 4), "2407");
    EXPECT_EQ(chave.mid(6, 14), "11222333000181");
    EXPECT_EQ(chave.mid(20, 2), "55");
    EXPECT_EQ(chave.mid(22, 3), "002");
    EXPECT_EQ(chave.mid(25, 9), "000001234");
    EXPECT_EQ(chave.mid(34, 1), "1");
    EXPECT_EQ(chave.mid(35, 8), "58213746"); // the code given, not the number
    EXPECT_EQ(chave.mid(43), QString::number(DigitoChaveNFe(chave.left(43))));
    // the CNPJ with or without its mask gives the same key
    EXPECT_EQ(GerarChaveNFe(35, "11222333000181", 55, QDate(2024, 7, 15), 2, 1234, 1, 58213746), id);
}

TEST(GerarChaveNFe, KeepsTheLettersOfAnAlphanumericCnpj)
{
    const QString id = GerarChaveNFe(35, "12.ABC.345/01DE-35", 55, QDate(2026, 7, 1), 1, 1234, 1, 58213746);
    EXPECT_EQ(id, "NFe352607" "12ABC34501DE35" "55001000001234158213746" "4");
}

TEST(GerarChaveNFe, UpperCasesAnAlphanumericCnpjTypedInSmallLetters)
{
    EXPECT_EQ(GerarChaveNFe(35, "12.abc.345/01de-35", 55, QDate(2026, 7, 1), 1, 1234, 1, 58213746),
              GerarChaveNFe(35, "12ABC34501DE35", 55, QDate(2026, 7, 1), 1, 1234, 1, 58213746));
}

TEST(GerarChaveNFe, RefusesAFieldThatDoesNotFit)
{
    const QDate dia(2024, 7, 15);
    const QString cnpj = "11222333000181";
    const struct {
        std::function<QString()> gerar;
        const char *trecho; // part of the message
    } casos[] = {
        {[&] { return GerarChaveNFe(35, "1122233300018", 55, dia, 1, 1, 1, 58213746); }, "CNPJ"},
        {[&] { return GerarChaveNFe(35, "112223330001811", 55, dia, 1, 1, 1, 58213746); }, "CNPJ"},
        {[&] { return GerarChaveNFe(35, cnpj, 55, dia, 1, 1000000000, 1, 58213746); }, "o número (1000000000)"},
        {[&] { return GerarChaveNFe(35, cnpj, 55, dia, 1, -1, 1, 58213746); }, "o número (-1)"},
        {[&] { return GerarChaveNFe(35, cnpj, 55, dia, 1, 1, 1, 123456789); }, "o código numérico"},
        {[&] { return GerarChaveNFe(35, cnpj, 55, dia, 1000, 1, 1, 58213746); }, "a série"},
        {[&] { return GerarChaveNFe(35, cnpj, 100, dia, 1, 1, 1, 58213746); }, "o modelo"},
        {[&] { return GerarChaveNFe(35, cnpj, 55, dia, 1, 1, 10, 58213746); }, "o tipo de emissão"},
        {[&] { return GerarChaveNFe(5, cnpj, 55, dia, 1, 1, 1, 58213746); }, "UF"},
        {[&] { return GerarChaveNFe(350, cnpj, 55, dia, 1, 1, 1, 58213746); }, "UF"},
        {[&] { return GerarChaveNFe(35, cnpj, 55, QDate(), 1, 1, 1, 58213746); }, "data de emissão"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.trecho);
        try {
            const QString chave = c.gerar();
            ADD_FAILURE() << "made " << chave.toStdString();
        } catch (const ErroChaveNFe &e) {
            EXPECT_TRUE(e.mensagem().startsWith("Não foi possível gerar a chave de acesso: "))
                << e.mensagem().toStdString();
            EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(c.trecho))) << e.mensagem().toStdString();
        }
    }
    // the widest values that fit still make a key
    EXPECT_EQ(GerarChaveNFe(99, cnpj, 99, dia, 999, 999999999, 9, 99999999).size(), 47);
}

TEST(FormatarChaveNFe, GroupsOfFour)
{
    const QString f = FormatarChaveNFe(kNFe);
    EXPECT_EQ(f, "3315 0308 3707 7900 0149 5500 1000 1100 9310 0241 0775");
    EXPECT_EQ(f.size(), 54);
}

TEST(CodigoNumericoNFe, RefusesTheCodesTheAuthorityRefuses)
{
    const std::tuple<int, qint64, bool> casos[] = {
        {58213746, 1234, true},
        {241077, 110093, true},
        {12345679, 1, true},
        {1, 2, true},           // "00000001"
        {1234, 1234, false},    // the document number itself
        {110093, 110093, false},
        {0, 5, false},          // eight equal digits
        {11111111, 5, false},
        {99999999, 5, false},
        {12345678, 5, false},   // runs of consecutive digits
        {23456789, 5, false},
        {34567890, 5, false},
        {90123456, 5, false},
        {1234567, 5, false},    // "01234567"
        {87654321, 5, false},
        {98765432, 5, false},
        {10987654, 5, false},
        {100000000, 5, false},  // more than eight digits
        {-1, 5, false},
    };
    for (const auto &[codigo, numero, aceito] : casos)
        EXPECT_EQ(CodigoNumericoNFeValido(codigo, numero), aceito) << codigo << " " << numero;
}

TEST(CodigoNumericoNFe, DrawsValidRandomCodes)
{
    QRandomGenerator gerador(20240715);
    QSet<int> vistos;
    for (int i = 0; i < 2000; ++i) {
        const qint64 numero = i % 50;
        const int codigo = GerarCodigoNumericoNFe(numero, gerador);
        ASSERT_TRUE(CodigoNumericoNFeValido(codigo, numero)) << codigo;
        vistos.insert(codigo);
    }
    EXPECT_GT(vistos.size(), 1990); // random, not derived from the number
    const int sistema = GerarCodigoNumericoNFe(1234);
    EXPECT_TRUE(CodigoNumericoNFeValido(sistema, 1234));
}

} // namespace
