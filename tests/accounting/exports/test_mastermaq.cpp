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
