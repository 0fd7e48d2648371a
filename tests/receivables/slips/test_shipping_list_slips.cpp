// The A4 slips of an approved shipping list: one per instalment of the
// list's orders whose species is of the bank, with the list's payment place
// and instruction lines, as pages of one PDF read back.
#include "receivables/slips/shipping_list_slips.h"
#include "receivables/slips/slip_preparation.h"
#include "sales/shipping/shipping_list.h"

#include "tests/sales/shipping/shipping_seed.h"

#include "testdb.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

// Builds an approved shipping list in the database and checks the slips made from it. SetUp goes
// the way the program goes: route and orders, bank setup, list saved, list approved; only then are
// there instalments to print. The tests read the slips as titles in memory, and the first also
// writes them to a PDF and reads its text back. Googletest makes a new fixture object for each
// test, database member included, so the updates in one test are not seen by the other.
class ShippingListSlips : public ::testing::Test
{
protected:
    void SetUp() override
    {
        carga::rotaECarga(c());
        carga::pedido(c(), 500);
        carga::pedido(c(), 501);
        semente::exec(c(), QStringLiteral("UPDATE BOLETO SET BANCO = 1, AGENCIA = '1234', AGENCIA_DIGITO = '5', CONTA = "
                                          "'12345', CONTA_DIGITO = '6', CONVENIO = '1234567', CARTEIRA = '17', "
                                          "TEXTO_MSG_1 = 'NAO RECEBER APOS 30 DIAS' WHERE CODIGO_COBRANCA = 1"));
        // The daily interest in percent: on the first instalment it gives 33,34 x 0.2% = 0,0667,
        // printed as 0,07.
        semente::exec(c(), QStringLiteral("UPDATE FORMAPGTO SET JURO_MORA = 0.2"));
        CabecalhoRomaneio cab;
        cab.empresa = 1;
        cab.romaneio = 1;
        cab.codigoRota = 1;
        cab.rota = QStringLiteral("CENTRO");
        cab.transportador = 1;
        std::vector<PedidoDoRomaneio> g = PedidosDoRomaneio(c(), 1, 0, 1);
        // Both orders are marked for the list; the six slips expected below count on both being in
        // it.
        for (PedidoDoRomaneio &p : g)
            p.marcado = true;
        const AutorRomaneio quem{QStringLiteral("JOAO SILVA"), QStringLiteral("CAIXA01"), QDate(2026, 12, 1)};
        // The list must be saved before it can be approved, and the orders are read again in
        // between, this time with the list's number. A fatal failure here keeps the test body from
        // running on half-made data.
        ASSERT_TRUE(GravarRomaneio(c(), cab, g, quem).ok);
        ASSERT_TRUE(AprovarRomaneio(c(), cab, PedidosDoRomaneio(c(), 1, 1, 1), quem).ok);
        // the list's approval splits 100,00 in 33,34 + 33,33 + 33,33
        semente::exec(c(), QStringLiteral("UPDATE RECEBER_PARCELA SET VALOR_DESCONTO = 1.5 WHERE PARCELA = 1"));
    }
    Connection &c() { return db.conn(); }
    TestDatabase db;
};

TEST_F(ShippingListSlips, OneSlipPerInstalmentOfTheBanksSpeciesWithTheListsLines)
{
    BoletosRomaneio b = BoletosDoRomaneio(c(), 1, 1, 1);
    ASSERT_TRUE(b.recusa.isEmpty()) << b.recusa.toStdString();
    // Two orders of three instalments each.
    ASSERT_EQ(b.titulos.size(), 6u);
    const TgbTitulo &primeiro = *b.titulos.front();
    EXPECT_EQ(primeiro.LocalPagamento, QStringLiteral("APOS O VENCIMENTO PAGUE SOMENTE NO BANCO DO BRASIL S/A"));
    // The due date is taken from the slip itself, so the check is on the wording of the lines and
    // not on how the date was worked out.
    const QString vence = primeiro.DataVencimento.toString(QStringLiteral("dd/MM/yyyy"));
    // Discount and interest come first, then the five messages of the setup. Just the first
    // message is filled in, and the other four stay as empty lines.
    EXPECT_EQ(primeiro.Instrucoes,
              (QStringList{QStringLiteral("DESCONTO DE R$ 1,50 ATE ") + vence,
                           QStringLiteral("APOS ") + vence + QStringLiteral(" MORA DIARIA DE R$ 0,07"),
                           QStringLiteral("NAO RECEBER APOS 30 DIAS"), QString(), QString(), QString(), QString()}));
    // title order, then due date
    for (size_t i = 1; i < b.titulos.size(); ++i) {
        // Slips 0 to 2 belong to the first title and 3 to 5 to the second. At 3 the due dates
        // start again, so that pair is not compared.
        const bool mesmoTitulo = i != 3;
        if (mesmoTitulo)
            EXPECT_LT(b.titulos[i - 1]->DataVencimento, b.titulos[i]->DataVencimento) << i;
    }

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("romaneio.pdf"));
    GerarPDFBoletosRomaneio(b, pdf);
    QProcess p;
    // The dash sends the text to standard output. Without the pdftotext program the process does
    // not start, and the wait below fails the test.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    // A form feed ends each page of the text, so the empty piece after the last one has to be
    // skipped to get the page count.
    const QStringList paginas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(paginas.size(), 6);
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("BANCO DO BRASIL S/A")));
    EXPECT_TRUE(paginas[0].contains(QStringLiteral("33,34")));
}

TEST_F(ShippingListSlips, ASetupMissingOrASpeciesOfAnotherBankGivesNoSlip)
{
    // no setup 3 in the company
    EXPECT_EQ(BoletosDoRomaneio(c(), 1, 1, 3).recusa, QStringLiteral("BOLETO NÃO CONFIGURADO !!!"));
    EXPECT_EQ(BoletosDoRomaneio(c(), 2, 1, 1).recusa, QStringLiteral("BOLETO NÃO CONFIGURADO !!!"));
    // with setup 3, the list's species is of bank 1: nothing for Banco da Amazônia
    semente::exec(c(), QStringLiteral("INSERT INTO BOLETO (EMPRESA, CODIGO_COBRANCA, DESCRICAO, BANCO, CONVENIO, AGENCIA, "
                                      "AGENCIA_DIGITO) VALUES (1, 3, 'BASA', 3, '12345', '0012', '3')"));
    BoletosRomaneio b = BoletosDoRomaneio(c(), 1, 1, 3);
    EXPECT_TRUE(b.recusa.isEmpty());
    // No matching species is not a refusal: the message is empty and so is the list of slips.
    EXPECT_TRUE(b.titulos.empty());
    semente::exec(c(), QStringLiteral("UPDATE ESPECIE SET BANCO = 3 WHERE ESPECIE = 1"));
    b = BoletosDoRomaneio(c(), 1, 1, 3);
    // With the species moved to bank 3, the same six instalments come back.
    ASSERT_EQ(b.titulos.size(), 6u);
    EXPECT_EQ(b.titulos.front()->LocalPagamento, QStringLiteral("APOS O VENCIMENTO PAGUE SOMENTE NO BANCO DA AMAZONIA S/A"));
    // The last line is put together from the agreement, agency and agency digit of the setup
    // inserted above.
    EXPECT_EQ(b.titulos.front()->Instrucoes.last(), QStringLiteral("ARRECADAÇÃO BASA CONVENIO 12345 AGENCIA 0012-3"));
    // Banco da Amazônia takes no discount line
    EXPECT_FALSE(b.titulos.front()->Instrucoes.first().startsWith(QStringLiteral("DESCONTO")));
}

} // namespace
