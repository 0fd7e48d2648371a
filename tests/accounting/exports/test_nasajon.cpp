// The NASAJON files of the fixture's month: the header of a run, the
// firm, the invoices and the items at the layout's positions.
#include "exports_fixture.h"

#include "accounting/exports/nasajon_export.h"
#include "accounting/exports/nasajon_form.h"
#include "accounting/exports/nasajon_records.h"

#include "core/ui/dialogs.h"
#include "core/ui/form_driver.h"

#include <QDir>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace ExportacaoContador;

namespace {

class Nasajon_ : public ExportacaoTest
{
protected:
    Periodo novembro() const { return Periodo{QDate(2026, 11, 1), QDate(2026, 11, 30)}; }
    QStringList gerar()
    {
        return Nasajon::Gerar(dm.CONEXAO, 1, novembro(), PastaExportacao(QStringLiteral("c:\\sintegra")),
                              QDateTime(QDate(2026, 12, 14), QTime(9, 5, 30)));
    }
    // the field at a position (from 1) of a line
    static QString em(const QString &linha, int posicao, int largura) { return linha.mid(posicao - 1, largura); }
};

TEST_F(Nasajon_, HeaderOfARun)
{
    EXPECT_EQ(Nasajon::LinhaCabecalho(QDateTime(QDate(2026, 12, 14), QTime(9, 5, 30)), novembro()),
              QStringLiteral("A014/12/2009:05:01/11/2030/11/20"));
}

TEST_F(Nasajon_, FilesAtTheLayoutsPositions)
{
    exec(QStringLiteral("UPDATE OR INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, "
                        "CNPJ, INSCRICAO, ENDERECO, BAIRRO, CEP, NATUREZA_JURIDICA, UF, NOME_CIDADE) VALUES (1, 0, 0, "
                        "0, 7, 'ALFA', 'ALFA COMERCIO LTDA', '11.222.333/0001-81', '1234567890', 'RUA A', 'CENTRO', "
                        "'87000-000', 0, 'PR', 'MARINGA') MATCHING (EMPRESA)"));
    const QStringList arquivos = gerar();
    ASSERT_EQ(arquivos.size(), 4);
    EXPECT_EQ(linhas(arquivos[0]), QStringList{QStringLiteral("A014/12/2009:05:01/11/2030/11/20")});

    const QStringList empresa = linhas(arquivos[1]);
    ASSERT_EQ(empresa.size(), 1);
    EXPECT_EQ(empresa[0].toStdString(), (QStringLiteral("A100000000") + QStringLiteral("ALFA COMERCIO LTDA").leftJustified(40) +
                              QStringLiteral("RUA A").leftJustified(40) + QStringLiteral("000000 ") +
                              QStringLiteral("CENTRO").leftJustified(20) + QStringLiteral("MARINGA").leftJustified(20) +
                              QStringLiteral("PR87000-0011.222.333/0001-81") + QStringLiteral("1234567890    ") +
                              QString(14, QLatin1Char('0')) + QStringLiteral("00000000"))
                                            .toStdString());

    // the invoices of the month of company 1, by number, cancelled ones included
    const QStringList notas = linhas(arquivos[2]);
    ASSERT_EQ(notas.size(), 5);
    for (const QString &l : notas)
        EXPECT_EQ(l.size(), 408);
    EXPECT_EQ(em(notas[0], 1, 37), QStringLiteral("B1S01 1  0 101   10            101   "));
    EXPECT_EQ(em(notas[0], 38, 8), QStringLiteral("05/11/20"));
    EXPECT_EQ(em(notas[0], 46, 8), QStringLiteral("05/11/20"));
    EXPECT_EQ(em(notas[0], 54, 17), QStringLiteral("5102    5102    N"));
    EXPECT_EQ(em(notas[2], 70, 1), QStringLiteral("S"));
    EXPECT_EQ(em(notas[0], 159, 14), QStringLiteral("0             "));
    EXPECT_EQ(em(notas[0], 248, 7), QStringLiteral("0101200"));
    EXPECT_EQ(notas[0].right(18), QStringLiteral("000000000000000000").left(17) + QStringLiteral("N"));

    const QStringList itens = linhas(arquivos[3]);
    ASSERT_EQ(itens.size(), 6); // 101 (2), 102, 103, 104, 105
    for (const QString &l : itens)
        EXPECT_EQ(l.size(), 467);
    EXPECT_EQ(em(itens[0], 1, 31), QStringLiteral("B2S 01  1  00010133444555000181"));
    EXPECT_EQ(em(itens[0], 32, 21), QStringLiteral("    51020000000000001"));
    EXPECT_EQ(em(itens[0], 268, 5), QStringLiteral("18,00"));
    // a person customer has no CNPJ: fourteen zeros
    EXPECT_EQ(em(itens[2], 18, 14), QString(14, QLatin1Char('0')));
    // quantity 2,5 and unit value 1.234,5 by the Brazilian masks
    const QString &ultimo = itens.back();
    EXPECT_EQ(em(ultimo, 103, 8), QStringLiteral("0002,500"));
    EXPECT_EQ(em(ultimo, 132, 14), QStringLiteral("0000001.234,50"));
    EXPECT_EQ(em(ultimo, 53, 14), QStringLiteral("AÇÚCAR CRISTAL"));
}

// the invoice record "B1", field after field
QString b1(const char *nf, const char *cliente, const char *emissao, const char *cfop, const char *cancelada)
{
    const auto esq = [](const char *t, int n) { return QString::fromUtf8(t).leftJustified(n); };
    const QString z14(14, QLatin1Char('0'));
    return QStringLiteral("B1S") + esq("01", 3) + esq("1", 3) + QStringLiteral("0 ") + esq(nf, 6) + esq(cliente, 14) +
           esq(nf, 6) + QString::fromUtf8(emissao) + QString::fromUtf8(emissao) + esq(cfop, 8) + esq(cfop, 8) +
           QString::fromUtf8(cancelada) + QStringLiteral("0    N") + z14 + QStringLiteral("0    N") + z14 +
           esq("0", 14) + QStringLiteral("0    N") + z14 + z14 + esq("0", 14) + QString(20, QLatin1Char(' ')) +
           QStringLiteral("N") + esq("0", 10) + esq("0", 14) + QStringLiteral("N") + QString(7, QLatin1Char(' ')) +
           esq("0", 12) + esq("0", 10) + QStringLiteral("0101200000NNN") + QString(130, QLatin1Char(' ')) +
           QStringLiteral("00000000000000000N");
}
// the item record "B2", field after field
QString b2(const char *nf, const char *cnpj, const char *cfop, const char *produto, const char *descricao,
           const char *qtd, const char *pesos, const char *valor, const char *desconto, const char *ipi,
           const char *icms)
{
    const auto z = [](int n) { return QString(n, QLatin1Char('0')); };
    const auto t = [](const char *s) { return QString::fromUtf8(s); };
    return QStringLiteral("B2S 01  1  ") + t(nf) + t(cnpj) + t(cfop).rightJustified(8) + t(produto) +
           t(descricao).leftJustified(50) + t(qtd) + t(pesos) + z(5) + t(valor) + z(28) + t(desconto) + z(14) +
           t(ipi) + z(14) + z(5) + z(42) + t(icms) + z(14) + z(5) + z(42) + z(2) + z(10) + z(98) + z(2) + z(3) + z(5) +
           z(14);
}

TEST_F(Nasajon_, WholeFilesAgainstTheFilesBuiltByHand)
{
    exec(QStringLiteral("UPDATE OR INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, "
                        "CNPJ, INSCRICAO, ENDERECO, BAIRRO, CEP, NATUREZA_JURIDICA, UF, NOME_CIDADE) VALUES (1, 0, 0, "
                        "0, 7, 'ALFA', 'ALFA COMERCIO LTDA', '11.222.333/0001-81', '1234567890', 'RUA A', 'CENTRO', "
                        "'87000-000', 0, 'PR', 'MARINGA') MATCHING (EMPRESA)"));
    exec(QStringLiteral("UPDATE PRODUTO SET PESO_LIQUIDO = 0.5, PESO_BRUTO = 0.55, IPI = 5 WHERE EMPRESA = 1 AND "
                        "PRODUTO = 1"));
    const QStringList arquivos = gerar();
    ASSERT_EQ(arquivos.size(), 4);
    compararArquivo(arquivos[0], {QStringLiteral("A014/12/2009:05:01/11/2030/11/20")});
    compararArquivo(arquivos[2], {
                                     b1("101", "10", "05/11/20", "5102", "N"),
                                     b1("102", "11", "10/11/20", "6405", "N"),
                                     b1("103", "10", "12/11/20", "5102", "S"),
                                     b1("104", "10", "20/11/20", "5910", "N"),
                                     b1("105", "11", "25/11/20", "5929", "N"),
                                 });
    const char *const vazio = "   0,000   0,000";
    compararArquivo(
        arquivos[3],
        {
            b2("000101", "33444555000181", "5102", "0000000000001", "PARAFUSO SEXTAVADO", "0002,000",
               "   0,500   0,550", "00000000010,00", "00000000000,00", "05,00", "18,00"),
            b2("000101", "33444555000181", "5102", "0000000000002", "AÇÚCAR CRISTAL", "0003,000", vazio,
               "00000000005,00", "00000000001,00", "00,00", "07,00"),
            b2("000102", "00000000000000", "6405", "0000000000001", "PARAFUSO SEXTAVADO", "0001,000",
               "   0,500   0,550", "00000000050,00", "00000000000,00", "05,00", "18,00"),
            b2("000103", "33444555000181", "5102", "0000000000001", "PARAFUSO SEXTAVADO", "0004,000",
               "   0,500   0,550", "00000000010,00", "00000000000,00", "05,00", "18,00"),
            b2("000104", "33444555000181", "5910", "0000000000003", "PRODUTO SEM UNIDADE", "0001,000", vazio,
               "00000000015,00", "00000000000,00", "00,00", "07,00"),
            b2("000105", "00000000000000", "5929", "0000000000002", "AÇÚCAR CRISTAL", "0002,500", vazio,
               "0000001.234,50", "00000000000,00", "00,00", "07,00"),
        });
}

TEST_F(Nasajon_, AnInvalidPeriodWritesNothing)
{
    TfrmNasajon form;
    FormDriver::run(form, [&](FormDriver &d) {
        d.find<QLineEdit>(QStringLiteral("txtDataInicial"))->setText(QStringLiteral("31/11/2026"));
        d.find<QLineEdit>(QStringLiteral("txtDataFinal"))->setText(QStringLiteral("30/11/2026"));
        EXPECT_TRUE(form.cmdConfirmarClick().isEmpty());
    });
    ASSERT_EQ(Dialogs::shown().size(), 1);
    EXPECT_FALSE(QFile::exists(QDir(sintegra()).filePath(QStringLiteral("cabecalho.txt"))));
}

} // namespace
