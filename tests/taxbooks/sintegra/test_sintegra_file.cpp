// The Sintegra file: the shared field rules as a table, then March 2017 of
// company 1 written by the run and read back field by field (every line of
// 126 characters, record 90's counts equal to the lines of each type), an
// empty month, and company 2's month, which shows none of company 1's rows.
#include "sintegra_fixture.h"

#include "taxbooks/sintegra/sintegra_records.h"
#include "taxbooks/sintegra/sintegra_run.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace
{

using namespace Sintegra;

TEST(SintegraCampos, DocumentRegistrationStateModelAndRate)
{
    const QString cnpj = QStringLiteral("12.345.678/0001-95"), cpf = QStringLiteral("123.456.789-09");
    const struct {
        Documento registro;
        const char *pessoa, *esperado;
    } documentos[] = {
        {Documento::Registro50, "J", "12345678000195"}, {Documento::Registro50, "F", "00012345678909"},
        {Documento::Registro54, "P", "00012345678909"}, {Documento::Registro50, "X", "00000000000000"},
        {Documento::Registro70, "P", "00000000000000"}, {Documento::Registro70, "F", "00012345678909"},
    };
    for (const auto &d : documentos) {
        SCOPED_TRACE(d.pessoa);
        EXPECT_EQ(CampoDocumento(d.registro, QLatin1String(d.pessoa), cnpj, cpf), QLatin1String(d.esperado));
    }
    // a short CNPJ: zeros on the left, but blanks on the right in record 70
    EXPECT_EQ(CampoDocumento(Documento::Registro50, QStringLiteral("J"), QStringLiteral("123"), {}),
              QStringLiteral("00000000000123"));
    EXPECT_EQ(CampoDocumento(Documento::Registro70, QStringLiteral("J"), QStringLiteral("123"), {}),
              QStringLiteral("123           "));
    EXPECT_TRUE(DocumentoVazio(Documento::Registro50, QStringLiteral("J"), QString(), cpf));

    const QString ie = QStringLiteral("90.876.543-21");
    EXPECT_EQ(CampoInscricao(Inscricao::Saida50, QStringLiteral("J"), ie), QStringLiteral("9087654321"));
    EXPECT_EQ(CampoInscricao(Inscricao::Saida50, QStringLiteral("F"), ie), QStringLiteral("ISENTO"));
    EXPECT_EQ(CampoInscricao(Inscricao::Saida50, QStringLiteral("P"), ie), QStringLiteral("ISENTO"));
    EXPECT_EQ(CampoInscricao(Inscricao::Entrada50, QStringLiteral("F"), ie), QStringLiteral("9087654321"));
    EXPECT_EQ(CampoInscricao(Inscricao::Registro70, QStringLiteral("F"), ie), QStringLiteral("ISENTO"));
    EXPECT_EQ(CampoInscricao(Inscricao::Registro70, QStringLiteral("P"), ie), QStringLiteral("9087654321"));
    EXPECT_EQ(CampoInscricao(Inscricao::Entrada50, QStringLiteral("J"), QStringLiteral(" ")), QStringLiteral("ISENTO"));

    EXPECT_EQ(CampoUF(QStringLiteral("SP"), true, 3102), QStringLiteral("EX"));
    EXPECT_EQ(CampoUF(QStringLiteral("SP"), false, 3102), QStringLiteral("SP"));
    EXPECT_EQ(CampoUF(QStringLiteral("SP"), true, 1102), QStringLiteral("SP"));
    EXPECT_EQ(CampoModelo(QStringLiteral("1-A")), QStringLiteral("01"));
    EXPECT_EQ(CampoModelo(QStringLiteral("55")), QStringLiteral("55"));
    EXPECT_EQ(CampoAliquota(Decimal(7)), QStringLiteral("0700"));
    EXPECT_EQ(CampoAliquota(Decimal::fromString(QStringLiteral("18"))), QStringLiteral("1800"));
    EXPECT_EQ(CampoAliquota(Decimal::fromString(QStringLiteral("12.5"))), QStringLiteral("1250"));
    EXPECT_THROW(CampoAliquota(Decimal(100)), RegistroFixo::CampoInvalido);

    // the year-first date of the layer, both ways
    RegistroFixo::Linha l = Registro75().nova();
    l.set("INICIO", QDate(2017, 3, 1)).set("FIM", QDate(2017, 3, 31)).set("PRODUTO", QStringLiteral("1"));
    l.set("NCM", QStringLiteral("1")).set("DESCRICAO", QString(60, QLatin1Char('X'))).set("UNIDADE", QStringLiteral("UN"));
    const QString linha = Registro75().escrever(l);
    EXPECT_EQ(linha.size(), 126);
    EXPECT_EQ(Pos(linha, 3, 18), QStringLiteral("2017030120170331"));
    EXPECT_EQ(Registro75().ler(linha).data("FIM"), QDate(2017, 3, 31));
    // a negative amount has no place in the unsigned fields
    RegistroFixo::Linha m = Registro60A().nova();
    EXPECT_THROW(m.set("VALOR", Decimal(-1)), RegistroFixo::CampoInvalido);
}

class ArquivoSintegra : public SintegraDbTest
{
protected:
    QStringList gerar(int empresa, const QDate &inicio, const QDate &fim)
    {
        const QString caminho = dir_.filePath(NomeArquivoSintegra(inicio.month(), inicio.year()));
        RegistroFixo::ArquivoSaida arquivo(caminho, kComprimento);
        ExecucaoSintegra::Avisos avisos;
        avisos.mensagem = [this](const QString &m) { mensagens_.append(m); };
        const std::optional<EmpresaSintegra> e = LerEmpresaSintegra(dm.CONEXAO, empresa);
        EXPECT_TRUE(e.has_value());
        ExecucaoSintegra run(dm.CONEXAO, *e, inicio, fim, {}, arquivo, avisos);
        run.Gerar(true, true, true);
        arquivo.fechar();
        const QStringList linhas = RegistroFixo::LerLinhasArquivo(caminho);
        for (const QString &l : linhas)
            EXPECT_EQ(l.size(), 126) << l.toStdString();
        return linhas;
    }
    QTemporaryDir dir_;
    QStringList mensagens_;
};

TEST_F(ArquivoSintegra, AMonthOfEveryRecordReadBack)
{
    const QStringList linhas = gerar(1, QDate(2017, 3, 1), QDate(2017, 3, 31));
    auto t = LinhasPorTipo(linhas);
    ASSERT_EQ(linhas.size(), 25);
    EXPECT_TRUE(linhas.front().startsWith(QLatin1String("10")));
    EXPECT_TRUE(linhas.back().startsWith(QLatin1String("90")));

    EXPECT_EQ(linhas[0], QStringLiteral("10" "12345678000195" "123456789     ") +
                             QStringLiteral("FERRAGENS MODELO LTDA").leftJustified(35) +
                             QStringLiteral("Maringá").leftJustified(30) + QStringLiteral("PR" "0032251234" "20170301" "20170331" "331"));
    EXPECT_EQ(linhas[1], QStringLiteral("11") + QStringLiteral("RUA DAS FLORES").leftJustified(34) + QStringLiteral("00100") +
                             QString(22, QLatin1Char(' ')) + QStringLiteral("CENTRO").leftJustified(15) +
                             QStringLiteral("87010000") + QStringLiteral("ANA").leftJustified(28) +
                             QStringLiteral("004432251234"));

    // record 50: the own invoices (one line per CFOP and rate, a cancelled
    // one with situation S and no amounts), then the inbound ones
    const QStringList &r50 = t["50"];
    ASSERT_EQ(r50.size(), 7);
    EXPECT_EQ(r50[0], QStringLiteral("50" "11222333000181" "9087654321    " "20170302" "PR" "01" "1  " "000101" "5102" "P"
                                     "0000000015000" "0000000015000" "0000000001050" "0000000000000" "0000000000000"
                                     "0700" "N"));
    EXPECT_EQ(Pos(r50[1], 52, 56) + Pos(r50[1], 57, 69) + Pos(r50[1], 122, 125),
              QStringLiteral("6102P" "0000000020000" "1800"));
    // a natural person: ISENTO on an own invoice; model 1-A written 01
    EXPECT_EQ(Pos(r50[2], 3, 51), QStringLiteral("00012345678909" "ISENTO        " "20170303" "SP" "01" "1  " "000102"));
    EXPECT_EQ(r50[3], QStringLiteral("50" "11222333000181" "9087654321    " "20170304" "PR" "01" "1  " "000103" "5102" "P"
                                     "0000000000000" "0000000000000" "0000000000000" "0000000000000" "0000000000000"
                                     "0000" "S"));
    // a customer without CNPJ: fourteen zeros, and the run went on
    EXPECT_EQ(Pos(r50[4], 3, 16) + Pos(r50[4], 41, 42) + Pos(r50[4], 46, 51), QStringLiteral("00000000000000" "55" "000105"));
    // inbound: the natural person's registration digits; an import is EX
    EXPECT_EQ(Pos(r50[5], 3, 56), QStringLiteral("00098765432100" "5566          " "20170305" "SP" "01" "U  " "007001" "1102" "T"));
    EXPECT_EQ(Pos(r50[6], 31, 56), QStringLiteral("20170306" "EX" "55" "U  " "007002" "3102" "T"));
    EXPECT_EQ(Pos(r50[6], 122, 126), QStringLiteral("1200N"));

    // record 54: the items' totals (unit value, discount and base times the quantity)
    const QStringList &r54 = t["54"];
    ASSERT_EQ(r54.size(), 3);
    EXPECT_EQ(r54[0], QStringLiteral("54" "11222333000181" "01" "1  " "000101" "5102" "000" "001") +
                          QStringLiteral("1").leftJustified(14) +
                          QStringLiteral("00000002000" "000000005100" "000000000100" "000000005000" "000000000000"
                                         "000000000120" "0700"));
    EXPECT_EQ(Pos(r54[1], 35, 37) + Pos(r54[1], 38, 51) + Pos(r54[1], 123, 126),
              QStringLiteral("002") + QStringLiteral("2").leftJustified(14) + QStringLiteral("1800"));
    EXPECT_EQ(Pos(r54[2], 3, 37), QStringLiteral("00012345678909" "01" "1  " "000102" "5102" "000" "001"));

    // record 60: one reduction with services, cancellations, discounts and two groups, one without groups
    ASSERT_EQ(t["60M"].size(), 2);
    EXPECT_EQ(t["60M"][0], QStringLiteral("60M" "20170315") + QStringLiteral("BE0123456789").leftJustified(20) +
                               QStringLiteral("001" "2D" "001500" "001530" "000077" "002" "0000000000037000"
                                              "0000000012345678") +
                               QString(37, QLatin1Char(' ')));
    QStringList analiticos;
    for (const QString &l : t["60A"]) {
        EXPECT_EQ(Pos(l, 1, 31), QStringLiteral("60A" "20170315") + QStringLiteral("BE0123456789").leftJustified(20));
        analiticos.append(Pos(l, 32, 47));
    }
    EXPECT_EQ(analiticos, (QStringList{QStringLiteral("0700" "000000030000"), QStringLiteral("I   " "000000005000"),
                                       QStringLiteral("ISS " "000000000500"), QStringLiteral("CANC" "000000000300"),
                                       QStringLiteral("DESC" "000000000200")}));
    EXPECT_EQ(Pos(t["60M"][1], 49, 54), QStringLiteral("000078"));

    // record 61: a day at two rates, the same numbers (the cancelled last note included)
    const QStringList &r61 = t["61"];
    ASSERT_EQ(r61.size(), 2);
    EXPECT_EQ(r61[0], QStringLiteral("61") + QString(28, QLatin1Char(' ')) + QStringLiteral("20170310" "02") +
                          QString(5, QLatin1Char(' ')) +
                          QStringLiteral("000501" "000503" "0000000001000" "0000000001000" "000000000070"
                                         "0000000000000" "0000000000000" "0700 "));
    EXPECT_EQ(Pos(r61[1], 46, 70) + Pos(r61[1], 122, 125),
              QStringLiteral("000501" "000503" "0000000002500") + QStringLiteral("1800"));

    // record 70: the transport document
    ASSERT_EQ(t["70"].size(), 1);
    EXPECT_EQ(t["70"][0], QStringLiteral("70" "44555666000100" "222           " "20170308" "SP" "08" "U" "  " "007004"
                                         "1352" "0000000004500" "00000000004500" "00000000000540" "00000000000000"
                                         "00000000000000" "1N"));

    // record 75: the products of the items
    ASSERT_EQ(t["75"].size(), 2);
    EXPECT_EQ(t["75"][0], QStringLiteral("75" "20170301" "20170331") + QStringLiteral("1").leftJustified(14) +
                              QStringLiteral("73181500") + QStringLiteral("PARAFUSO SEXTAVADO").leftJustified(53) +
                              QStringLiteral("UNIDAD" "00000" "0000" "00000" "0000000000000"));

    // record 90: the registration as in record 10, the counts of the lines of each type
    EXPECT_EQ(linhas.back(), QStringLiteral("90" "12345678000195" "123456789     "
                                            "5000000007" "5400000003" "6000000007" "6100000002" "7000000001"
                                            "7500000002" "9900000025") +
                                 QString(25, QLatin1Char(' ')) + QStringLiteral("1"));

    EXPECT_EQ(mensagens_, (QStringList{QStringLiteral("Falta Informar CPF/CNPJ \rLançamento Saida :5"),
                                       QStringLiteral("20 sem parametro"),
                                       QStringLiteral("Falta Lançamento Analitico Para Redução Z 78")}));
}

// April: documents of 7 to 9 digits (an NF-e, a power bill, a transport
// document, consumer notes) and a cancelled NF-e of no book rows; every
// number is written by its last 6 digits and the run writes the file
TEST_F(ArquivoSintegra, LongNumbersTakeTheirLastSixDigitsAndACancelledNFeIsListed)
{
    exec(QStringLiteral("INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (6, '06', 'NOTA FISCAL DE ENERGIA')"));
    notaSaida(1, 40, 1234567, 36, 10, "2017-04-03");
    escrituraSaida(40, 1, 0, 6102, "100", "100", "12", "12", "0", "0");
    notaSaida(1, 41, 2000101, 1, 10, "2017-04-04");
    escrituraSaida(41, 1, 0, 5102, "20", "20", "7", "1.40", "0", "0");
    item(41, 1, 1, "1", "20", "0", "20", "0", 1, 5102, 0);
    notaSaida(1, 42, 123456789, 36, 10, "2017-04-05", "S");
    exec(QStringLiteral("UPDATE NF_SAIDA SET CFOP = 6102 WHERE EMPRESA = 1 AND NUMERO = 42"));
    notaSaida(1, 43, 3000001, 20, 11, "2017-04-06");
    escrituraSaida(43, 1, 0, 5102, "5", "5", "7", "0.35", "0", "0");
    notaSaida(1, 44, 3000002, 20, 11, "2017-04-06");
    escrituraSaida(44, 1, 0, 5102, "6", "6", "7", "0.42", "0", "0");
    notaEntrada(45, 7654321, 6, 21, "2017-04-07");
    escrituraEntrada(45, 1253, "300", "300", "18", "54");
    notaEntrada(46, 1000001, 8, 22, "2017-04-08");
    escrituraEntrada(46, 1352, "40", "40", "12", "4.8");

    const QStringList linhas = gerar(1, QDate(2017, 4, 1), QDate(2017, 4, 30));
    auto t = LinhasPorTipo(linhas);
    // the line of each document by its record, its number's place, and what it must carry
    const struct {
        const char *tipo;
        int de, ate; // the number's characters
        const char *numero;
        int situacao; // the character of the situation; 0 when the record has none to check
        const char *esperado;
    } casos[] = {
        {"50", 46, 51, "234567", 126, "N"},
        {"50", 46, 51, "000101", 126, "N"},
        {"50", 46, 51, "456789", 126, "S"},
        {"50", 46, 51, "654321", 126, "N"},
        {"54", 22, 27, "000101", 0, ""},
        {"70", 46, 51, "000001", 126, "N"},
        {"61", 46, 57, "000001000002", 0, ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.numero);
        const QStringList &doTipo = t[QLatin1String(c.tipo)];
        const auto l = std::find_if(doTipo.begin(), doTipo.end(), [&](const QString &x) {
            return Pos(x, c.de, c.ate) == QLatin1String(c.numero);
        });
        ASSERT_NE(l, doTipo.end());
        if (c.situacao) {
            EXPECT_EQ(Pos(*l, c.situacao, c.situacao), QLatin1String(c.esperado));
        }
    }
    // the cancelled NF-e: its header's CFOP, no amounts and no rate
    const QStringList &r50 = t["50"];
    const auto cancelada = std::find_if(r50.begin(), r50.end(), [](const QString &x) { return x.endsWith(QLatin1Char('S')); });
    ASSERT_NE(cancelada, r50.end());
    EXPECT_EQ(Pos(*cancelada, 41, 126), QStringLiteral("55" "1  " "456789" "6102" "P") + QString(65, QLatin1Char('0')) +
                                            QStringLiteral("0000" "S"));
    EXPECT_EQ(r50.size(), 5); // the April invoice of the fixture too
    EXPECT_EQ(t["54"].size(), 1);
}

TEST_F(ArquivoSintegra, AnEmptyMonthAndTheOtherCompanysMonth)
{
    const QStringList vazio = gerar(1, QDate(2017, 2, 1), QDate(2017, 2, 28));
    ASSERT_EQ(vazio.size(), 3);
    EXPECT_EQ(Pos(vazio[0], 1, 2) + Pos(vazio[1], 1, 2), QStringLiteral("1011"));
    EXPECT_EQ(Pos(vazio[2], 31, 100), QStringLiteral("5000000000" "5400000000" "6000000000" "6100000000" "7000000000"
                                                     "7500000000" "9900000003"));

    // company 2: its own register row and its own invoice only
    const QStringList outra = gerar(2, QDate(2017, 3, 1), QDate(2017, 3, 31));
    auto t = LinhasPorTipo(outra);
    EXPECT_EQ(Pos(outra[0], 3, 30), QStringLiteral("11444777000161" "111222333444  "));
    ASSERT_EQ(t["50"].size(), 1);
    EXPECT_EQ(Pos(t["50"][0], 46, 51), QStringLiteral("000104"));
    ASSERT_EQ(t["54"].size(), 1);
    EXPECT_TRUE(t["60M"].empty());
    EXPECT_TRUE(t["61"].empty());
    EXPECT_TRUE(t["70"].empty());
    // product 1 belongs to company 1: company 2's item still lists its code
    ASSERT_EQ(t["75"].size(), 1);
    EXPECT_EQ(Pos(outra.back(), 91, 100), QStringLiteral("9900000006"));
}

} // namespace
