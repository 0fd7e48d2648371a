// The MASTERMAQ files of the fixture's month at the layout's positions.
#include "exports_fixture.h"

#include "accounting/exports/exports_registration.h"
#include "accounting/exports/mastermaq_export.h"
#include "accounting/exports/mastermaq_form.h"

#include "core/ui/dialogs.h"
#include "core/ui/form_driver.h"

#include <QLineEdit>

#include <gtest/gtest.h>

using namespace ExportacaoContador;

namespace {

class Mastermaq_ : public ExportacaoTest
{
protected:
    Periodo novembro() const { return Periodo{QDate(2026, 11, 1), QDate(2026, 11, 30)}; }
    static QString em(const QString &linha, int posicao, int largura) { return linha.mid(posicao - 1, largura); }
};

TEST_F(Mastermaq_, FilesAtTheLayoutsPositions)
{
    // invoice 105: one item of 1234,5
    exec(QStringLiteral("UPDATE NF_SAIDA_ITEM SET QTD = 1 WHERE EMPRESA = 1 AND NUMERO = 5"));
    QStringList arquivos;
    TfrmMasterMaq form;
    FormDriver::run(form, [&](FormDriver &d) {
        d.find<QLineEdit>(QStringLiteral("txtDTInicio"))->setText(QStringLiteral("01/11/2026"));
        d.find<QLineEdit>(QStringLiteral("txtDTFinal"))->setText(QStringLiteral("30/11/2026"));
        arquivos = form.cmdImprimirClick();
    });
    ASSERT_EQ(arquivos.size(), 5);
    EXPECT_EQ(Dialogs::shown().back().text, QStringLiteral("Concluido !!!"));
    EXPECT_EQ(linhas(arquivos[0]), QStringList{QStringLiteral("2026110120261130")});

    const QStringList clientes = linhas(arquivos[1]);
    ASSERT_EQ(clientes.size(), 2); // customer 10 of several invoices once
    for (const QString &l : clientes)
        EXPECT_EQ(l.size(), 362);
    EXPECT_EQ(em(clientes[0], 1, 43), QString(43, QLatin1Char('0')));
    EXPECT_EQ(em(clientes[0], 162, 10), QStringLiteral("0000000000"));
    EXPECT_EQ(em(clientes[0], 172, 40), QString::fromUtf8(kRazao45).left(40));
    EXPECT_EQ(em(clientes[0], 212, 2), QStringLiteral("00"));
    EXPECT_EQ(em(clientes[0], 249, 48), QStringLiteral("MARINGA             87010-00PR33.444.555/0001-81"));
    EXPECT_EQ(em(clientes[1], 279, 36), QStringLiteral("529.982.247-25    ISENTO            "));
    EXPECT_EQ(clientes[1].right(15), QString(15, QLatin1Char('0')));

    // the products with a rate row, by description
    const QStringList produtos = linhas(arquivos[2]);
    ASSERT_EQ(produtos.size(), 2);
    EXPECT_EQ(produtos[0].size(), 179);
    EXPECT_EQ(em(produtos[0], 1, 14), QStringLiteral("             2"));
    EXPECT_EQ(em(produtos[0], 15, 14), QStringLiteral("AÇÚCAR CRISTAL"));
    EXPECT_EQ(em(produtos[0], 77, 31), QStringLiteral("1  7,00   0,000 0,00        000"));
    EXPECT_EQ(em(produtos[1], 80, 5), QStringLiteral("18,00"));
    EXPECT_EQ(produtos[1].right(30), QStringLiteral("000000M000N000000000.000000000.00").right(30));

    // a line per invoice, product and rate, in invoice order
    const QStringList saidas = linhas(arquivos[3]);
    ASSERT_EQ(saidas.size(), 6);
    for (const QString &l : saidas)
        EXPECT_EQ(l.size(), 300);
    EXPECT_EQ(em(saidas[0], 1, 64), QStringLiteral("S00000101000101010000010101") + QStringLiteral("05/11/2005/11/20") +
                                         QStringLiteral("051020000000001NF 001"));
    EXPECT_EQ(em(saidas[0], 65, 13), QStringLiteral("0000000000020"));
    const QString &ultima = saidas.back();
    EXPECT_EQ(em(ultima, 65, 39), QStringLiteral("00000001234,500000001234,500000001234,5"));
    EXPECT_EQ(em(ultima, 104, 4), QStringLiteral("121N"));
    EXPECT_EQ(em(ultima, 108, 21), QStringLiteral("001234,500000001234,5"));

    // active products with stock, by code: the negative stock is left out
    EXPECT_EQ(linhas(arquivos[4]),
              (QStringList{QStringLiteral("0100000000000001") + QStringLiteral("0000000000000010") +
                               QStringLiteral("00000000000002,5") + QStringLiteral("0000000000025"),
                           QStringLiteral("0100000000000003") + QStringLiteral("0000000000000005") +
                               QStringLiteral("0000000000000001") + QStringLiteral("0000000000005")}));
}

TEST_F(Mastermaq_, WholeFilesAgainstTheFilesBuiltByHand)
{
    exec(QStringLiteral("UPDATE PRODUTO SET BASE_CALCULO = 100, IPI = 5, ST = 60, CODIGOBARRAS = '7891234567895' "
                        "WHERE EMPRESA = 1 AND PRODUTO = 1"));
    const QStringList arquivos =
        Mastermaq::Gerar(dm.CONEXAO, 1, novembro(), PastaExportacao(QStringLiteral("c:\\sintegra")));
    ASSERT_EQ(arquivos.size(), 5);
    const auto t = [](const char *s) { return QString::fromUtf8(s); };
    const auto b = [](int n) { return QString(n, QLatin1Char(' ')); };
    compararArquivo(arquivos[0], {t("2026110120261130")});

    const auto cliente = [&](const QString &razao, const char *endereco, const char *cep, const char *documento,
                             const char *inscricao) {
        return QString(43, QLatin1Char('0')) + b(50) + t("00000000") + b(50) +
               t("00000000000000000000") + razao.leftJustified(40, QLatin1Char(' '), true) + t("00") +
               t(endereco).leftJustified(35) + t("MARINGA").leftJustified(20) + t(cep) + t("PR") +
               t(documento).leftJustified(18) + t(inscricao).leftJustified(18) +
               QString(48, QLatin1Char('0'));
    };
    compararArquivo(arquivos[1], {
                                     cliente(t(kRazao45), "RUA DAS FLORES", "87010-00", "33.444.555/0001-81",
                                             "90123456-78"),
                                     cliente(t("JOSE DA SILVA"), "AV BRASIL", "87020-00", "529.982.247-25", "ISENTO"),
                                 });

    const auto produto = [&](const char *codigo, const char *descricao, const char *taxas, const char *st,
                             const char *barras) {
        return t(codigo).rightJustified(14) + t(descricao).leftJustified(50) + b(12) + t("1  ") + t(taxas) + b(8) +
               t(st) + t("000000000000.0000") + t(barras).leftJustified(13) + t("000000000000000M000N000000000.000000000.00");
    };
    // the products with a rate row by description; 3 has none
    compararArquivo(arquivos[2], {
                                     produto("2", "AÇÚCAR CRISTAL", "7,00   0,000 0,00", "000", ""),
                                     produto("1", "PARAFUSO SEXTAVADO", "18,00100,000 5,00", "060", "7891234567895"),
                                 });

    const auto saida = [&](const char *nf, const char *medida, const char *emissao, const char *cfop,
                           const char *codigo, const QString &total) {
        const QString z13 = total.rightJustified(13, QLatin1Char('0'));
        return t("S") + t(nf).rightJustified(8, QLatin1Char('0')) + t(nf).rightJustified(6, QLatin1Char('0')) + t("01") +
               t(nf).rightJustified(8, QLatin1Char('0')) + t(medida) + t(emissao) + t(emissao) + t(cfop) +
               t(codigo).rightJustified(10, QLatin1Char('0')) + t("NF 001") + z13 + z13 + z13 +
               total.leftJustified(2, QLatin1Char(' '), true) + total.left(1) + t("N") +
               total.rightJustified(8, QLatin1Char('0')) + z13 + t("000") + b(50) +
               t("000000000.00000000000.00000000000.00000000000.00") + b(1) + t("000NF000") + b(2) + t("000000") +
               b(2) + t("NF00000000000000") + t("000000000.00000000000.00000000000.00");
    };
    // a line per invoice, product and rate, by invoice and product
    compararArquivo(arquivos[3], {
                                     saida("101", "01", "05/11/20", "05102", "1", t("20")),
                                     saida("101", "01", "05/11/20", "05102", "2", t("12")),
                                     saida("102", "01", "10/11/20", "06405", "1", t("50")),
                                     saida("103", "01", "12/11/20", "05102", "1", t("40")),
                                     saida("104", "99", "20/11/20", "05910", "3", t("15")),
                                     saida("105", "01", "25/11/20", "05929", "2", t("3086,25")),
                                 });
    compararArquivo(arquivos[4], {t("0100000000000001") + t("0000000000000010") + t("00000000000002,5") +
                                      t("0000000000025"),
                                  t("0100000000000003") + t("0000000000000005") + t("0000000000000001") +
                                      t("0000000000005")});
}

TEST_F(Mastermaq_, APersonOfNoKnownKindGetsNoDocument)
{
    exec(QStringLiteral("UPDATE CLIENTE SET PESSOA = 'X' WHERE CLIENTE = 11"));
    const QStringList arquivos =
        Mastermaq::Gerar(dm.CONEXAO, 1, novembro(), PastaExportacao(QStringLiteral("c:\\sintegra")));
    const QStringList clientes = linhas(arquivos[1]);
    ASSERT_EQ(clientes.size(), 2);
    EXPECT_EQ(em(clientes[1], 279, 18), QString(18, QLatin1Char(' ')));
}

} // namespace
