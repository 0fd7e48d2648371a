// The service invoice "Modelo A" read back as text: its fields at their
// lines and columns, every service line listed from line 22, the lines past
// the form's room on the next form, and the order read from its company.
#include "order_steps_fixture.h"

#include "services/orders/service_invoice_print.h"

#include "tests/reports/support/report_lines.h"

using namespace linhas_relatorio;

namespace {

// Reads the printed service invoice back by row and column, first from data built in memory and
// then checks the reading of that data from the database. The print tests follow one path:
// ConfigurarNotaModeloA sets up the report, Abrir opens it, EscreverNotaModeloA writes the forms.
// The database test fills the same structure with LerNotaModeloA, so together they cover the way
// from a stored order to paper.
Decimal D(const char *s) { return Decimal::fromString(QString::fromLatin1(s)); }

// Each line is 2 x 1500 = 3000 and the total follows the line count, so 2 lines give 6000 and 25
// give 75000. The customer name is longer than 30 characters on purpose, to show where it is cut.
NotaModeloA nota(int linhas)
{
    NotaModeloA n;
    n.entrada = QDate(2026, 12, 14);
    n.razao = QStringLiteral("MERCADO BOM LTDA & FILHOS COMERCIO DE ALIMENTOS");
    n.endereco = QStringLiteral("RUA B");
    n.bairro = QStringLiteral("CENTRO");
    n.cidade = QStringLiteral("CURITIBA");
    n.uf = QStringLiteral("PR");
    n.cep = QStringLiteral("80.000-000");
    n.cnpj = QStringLiteral("11.222.333/0001-81");
    n.inscricao = QStringLiteral("123.456");
    n.plano = QStringLiteral("30-60-90");
    for (int i = 1; i <= linhas; ++i)
        n.linhas.push_back({D("2"), QStringLiteral("SERVICO %1").arg(i), D("1500"), D("3000")});
    n.totalServico = D("3000") * Decimal(linhas);
    return n;
}

TEST(ServiceInvoicePrint, FieldsStandAtTheirColumnsAndEveryLineIsListed)
{
    TextReport r;
    ConfigurarNotaModeloA(r);
    r.OpcoesPreview.Preview = false;
    r.Abrir();
    EscreverNotaModeloA(r, nota(2));
    ASSERT_EQ(r.Documento().pageCount(), 1);
    const QString data = Linha(r, 1, 11);
    EXPECT_EQ(Colunas(data, 24, 2), QStringLiteral("14"));
    EXPECT_EQ(Colunas(data, 32, 8), QStringLiteral("Dezembro"));
    EXPECT_EQ(Colunas(data, 48, 4), QStringLiteral("2026"));
    // the name cut to its 30 characters
    EXPECT_EQ(Linha(r, 1, 13).mid(25), QStringLiteral("MERCADO BOM LTDA & FILHOS COME"));
    EXPECT_EQ(Colunas(Linha(r, 1, 16), 66, 2), QStringLiteral("PR"));
    EXPECT_EQ(Colunas(Linha(r, 1, 17), 26, 18), QStringLiteral("11.222.333/0001-81"));
    // Service lines start at row 22, so row 22 holds SERVICO 1 and row 23 SERVICO 2. Amounts are
    // right-aligned in 10 columns, hence the two blanks before 1.500,00.
    for (int l : {22, 23}) {
        SCOPED_TRACE(l);
        const QString linha = Linha(r, 1, l);
        EXPECT_EQ(Colunas(linha, 20, 1), QStringLiteral("2"));
        EXPECT_EQ(Colunas(linha, 26, 9), QStringLiteral("SERVICO %1").arg(l - 21));
        EXPECT_EQ(Colunas(linha, 64, 10), QStringLiteral("  1.500,00"));
        EXPECT_EQ(Colunas(linha, 74, 10), QStringLiteral("  3.000,00"));
    }
    EXPECT_EQ(Linha(r, 1, 24).trimmed(), QString());
    EXPECT_EQ(Colunas(Linha(r, 1, 42), 70, 10), QStringLiteral("  6.000,00"));
}

TEST(ServiceInvoicePrint, LinesPastTheFormsRoomGoOnTheNextFormWithItsHeader)
{
    TextReport r;
    ConfigurarNotaModeloA(r);
    r.OpcoesPreview.Preview = false;
    r.Abrir();
    EscreverNotaModeloA(r, nota(25)); // lines 22 to 41 hold 20
    ASSERT_EQ(r.Documento().pageCount(), 2);
    EXPECT_EQ(Colunas(Linha(r, 1, 41), 26, 10), QStringLiteral("SERVICO 20"));
    EXPECT_EQ(Linha(r, 1, 42).trimmed(), QString()); // the total only on the last form
    EXPECT_TRUE(Linha(r, 2, 13).contains(QStringLiteral("MERCADO BOM")));
    EXPECT_EQ(Colunas(Linha(r, 2, 22), 26, 10), QStringLiteral("SERVICO 21"));
    // The 5 lines left over from 25 - 20 take rows 22 to 26 of the second form, and the total
    // printed there covers all 25.
    EXPECT_EQ(Colunas(Linha(r, 2, 26), 26, 10), QStringLiteral("SERVICO 25"));
    EXPECT_EQ(Colunas(Linha(r, 2, 42), 70, 10), QStringLiteral(" 75.000,00"));
}

// Has its own name because GoogleTest does not allow TEST and TEST_F to share one suite name.
class ServiceInvoicePrintDb : public OrderStepsTest
{
};

TEST_F(ServiceInvoicePrintDb, TheOrderIsReadFromItsCompanyWithItsCustomerAndLines)
{
    // The unit price becomes 80 - 5 = 75 and the quantity counts as 2, so the line is worth 150.
    // The expected total stays 80, the order's TOTAL_SERVICO, which this update does not touch.
    exec(QStringLiteral("UPDATE OS_SERVICO SET QTD = 2.5, DESCONTO = 5 WHERE NUMERO = %1").arg(kOrdem));
    NotaModeloA n;
    ASSERT_TRUE(LerNotaModeloA(dm.CONEXAO, 1, kOrdem, n));
    EXPECT_EQ(n.razao, QStringLiteral("MERCADO BOM LTDA"));
    EXPECT_EQ(n.cidade, QStringLiteral("CURITIBA"));
    EXPECT_EQ(n.uf, QStringLiteral("PR"));
    EXPECT_EQ(n.plano, QStringLiteral("30-60-90"));
    EXPECT_EQ(n.totalServico, D("80"));
    ASSERT_EQ(n.linhas.size(), 1u);
    EXPECT_EQ(n.linhas[0].descricao, QStringLiteral("ALINHAMENTO"));
    EXPECT_EQ(n.linhas[0].qtd, D("2")); // 2.5 counts as 2
    EXPECT_EQ(n.linhas[0].valorComDesconto, D("75"));
    EXPECT_EQ(n.linhas[0].total, D("150"));
    // the number of another company is not this company's order
    EXPECT_FALSE(LerNotaModeloA(dm.CONEXAO, 2, kOrdem, n));
}

} // namespace
