// The fiscal books on a database of two companies: the inbound and outbound
// books with their marked lines and CFOP summaries, the F10 that removes a
// period's bookkeeping rows (all or none), the CFOP report and its text
// files, the tax-group figures, the products of a tax group and the ICMS
// assessed on the full base.
#include "reports/fiscal/cfop_supplier_reports.h"
#include "reports/fiscal/ecf_turnover_reports.h"
#include "reports/fiscal/fiscal_book_files.h"
#include "reports/fiscal/icms_adjust_reports.h"
#include "reports/fiscal/invoice_book_reports.h"
#include "reports/fiscal/tax_group_reports.h"

#include "core/config/deployment.h"
#include "core/report/database_rows.h"
#include "core/report/report_output.h"

#include "fiscal_seed.h"
#include "report_reading.h"
#include "tests/reports/support/report_db.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace semente_fiscal;

namespace {

// Seeds a test database, prints a report over it and reads the finished pages back by line and
// column. Each test inserts invoices, items or bookkeeping rows through the base class's
// connection, then rodar points the report at company 1, at the shared data source and at a
// period, and prints it. Rows must be in place, and a report's Parametros and callbacks set,
// before rodar, because the printing happens inside it. The expected amounts follow from the
// inserted ones, and rows meant to be left out carry amounts that would show in a count or total.
class FiscalBooks : public RelatorioDbTest
{
protected:
    // Built on the connection the tests write through. The base class, and dm with it, is
    // constructed first, so the address is valid here.
    FonteBancoDados fonte{&dm.CONEXAO};
    void SetUp() override
    {
        // The base set-up comes first because cadastros then writes the common registers through
        // the connection.
        RelatorioDbTest::SetUp();
        cadastros(dm.CONEXAO);
    }
    Connection &c() { return dm.CONEXAO; }
    // The company is fixed at 1, so rows a test stores for company 2 must stay off the page. The
    // dates go in as day/month/year text, and the default period is the March that holds the 10/03
    // of entrada.
    void rodar(StandardReport &r, const char *de = "01/03/2026", const char *ate = "31/03/2026")
    {
        r.contexto.EmpresaAtual = 1;
        r.contexto.EmpresaFantasia = QStringLiteral("LOJA");
        r.setFonte(&fonte);
        r.textoInicio = QString::fromLatin1(de);
        r.textoFinal = QString::fromLatin1(ate);
        r.Imprimir();
    }
    // Returns the first column of the first row, so the SQL must yield at least one row. COUNT(*)
    // without grouping does so even on an empty table, where the result is 0.
    long long contar(const QString &sql)
    {
        Query q(&c());
        q.setSQL(sql);
        q.Open();
        return dbvalue::toInt(q.rows().front().front());
    }
    // an inbound invoice of company 1 on 10/03 with its bookkeeping rows
    void entrada(int numero, int situacao = 0, int empresa = 1)
    {
        NotaEntrada n;
        n.empresa = empresa;
        n.numero = numero;
        n.situacao = situacao;
        n.entrada = QDate(2026, 3, 10);
        nota(c(), n);
    }
};

TEST_F(FiscalBooks, InboundBookPrintsABookkeepingRowPerLineOfTheBookedSituationsOnly)
{
    entrada(1);
    // Three rows of one invoice. Two share CFOP 1102 at different rates, so the summary has
    // something to add up, and the third brings a second CFOP with a zero base and rate.
    escrita(c(), "NF_ENTRADA_ESCRITURA", 1, 1, 1, 1102, "100", "100", "18", "18");
    escrita(c(), "NF_ENTRADA_ESCRITURA", 1, 1, 2, 1102, "50", "50", "12", "6");
    escrita(c(), "NF_ENTRADA_ESCRITURA", 1, 1, 3, 1403, "30", "0", "0", "0", "0", "30");
    // Invoices 12, 13, 14, 15 and 19, one per situation that must stay out. A single one getting
    // through would raise the count to 4 and the total from 180 to 1179.
    for (int situacao : {2, 3, 4, 5, 9}) {
        entrada(10 + situacao, situacao);
        escrita(c(), "NF_ENTRADA_ESCRITURA", 1, 10 + situacao, 1, 1102, "999");
    }
    entrada(40, 0, 2); // the other company's
    escrita(c(), "NF_ENTRADA_ESCRITURA", 2, 40, 1, 1102, "777");

    RelatorioNFEntrada r;
    rodar(r);
    const ReportDocument &doc = r.RELATORIO.Documento();
    // The book takes the first page and the CFOP summary the second. The assertion stops the test
    // before a missing page is indexed.
    ASSERT_EQ(doc.pageCount(), 2);
    const ReportPage &p = doc.pages[0];
    EXPECT_TRUE(p.text(2).startsWith(QStringLiteral("EMPRESA :[01] - LOJA")));
    EXPECT_TRUE(p.text(3).startsWith(QStringLiteral("RELATORIO DE ENTRADA DE NOTAS FISCAIS 01/03/2026 A 31/03/2026")));
    // The three printed lines repeat the same invoice. It was stored as number 1 and prints as
    // 1001, a document number given by the seed and distinct from the key.
    for (int l : {8, 9, 10})
        EXPECT_EQ(Campo(p, l, 10, 10), QStringLiteral("1001")) << l;
    EXPECT_EQ(Campo(p, 9, 65, 3), QStringLiteral("12"));
    EXPECT_EQ(EscritaAparada(p, 12, 1), QStringLiteral("3 Registro(s)"));
    // 100 + 50 + 30. In a condensed line written from column 1, Campo finds column 44 at index 43
    // * 17 / 12 = 60 of the characters.
    EXPECT_EQ(Campo(p, 12, 44, 12), QStringLiteral("180,00"));
    // 18 + 6 + 0 from the three rows.
    EXPECT_EQ(Campo(p, 12, 69, 12), QStringLiteral("24,00"));
    EXPECT_EQ(Campo(p, 12, 89, 12), QStringLiteral("30,00"));
    const ReportPage &s = doc.pages[1];
    EXPECT_EQ(Campo(s, 4, 1, 4), QStringLiteral("1102"));
    // The two 1102 rows merged into one line although their rates differ: 100 + 50.
    EXPECT_EQ(Campo(s, 4, 38, 12), QStringLiteral("150,00"));
    EXPECT_EQ(Campo(s, 5, 1, 4), QStringLiteral("1403"));
    // The summary's total must agree with the book's 180,00 on the first page.
    EXPECT_EQ(Campo(s, 7, 38, 12), QStringLiteral("180,00"));
}

TEST_F(FiscalBooks, PeriodDeletionRemovesTheCompanysRowsTogetherOrNone)
{
    for (int n = 1; n <= 12; ++n) {
        // Invoice 3 has situation 2, which the inbound book leaves out. The deletion must still
        // take its rows, so the expected result further down is 12 and not 11.
        entrada(n, n == 3 ? 2 : 0);
        escrita(c(), "NF_ENTRADA_ESCRITURA", 1, n, 1, 1102, "10");
        executar(c(), QStringLiteral("INSERT INTO NF_ENTRADA_ACUMULADOR (EMPRESA, NUMERO, SEQUENCIA, GT, IMPOSTO) VALUES "
                                 "(1, :N, 1, 1, 9)"),
             {{QStringLiteral("N"), n}});
    }
    // Company 2's invoice lies in the same period, so only the company filter protects its row.
    // With it there are 13 bookkeeping rows and 12 accumulator rows.
    entrada(50, 0, 2);
    escrita(c(), "NF_ENTRADA_ESCRITURA", 2, 50, 1, 1102, "10");
    // a failure at the tenth invoice
    executar(c(), QStringLiteral("CREATE EXCEPTION E_TESTE_ESCRITA 'falha de teste'"));
    // The trigger raises the exception when a bookkeeping row of invoice 10 is about to be
    // deleted, which puts the failure in the middle of the run.
    executar(c(), QStringLiteral("CREATE TRIGGER T_TESTE_ESCRITA FOR NF_ENTRADA_ESCRITURA BEFORE DELETE AS BEGIN "
                             "IF (OLD.NUMERO = 10) THEN EXCEPTION E_TESTE_ESCRITA; END"));
    int vistas = 0;
    // The callback counts the progress of the deletion. It has been called for invoices 1 to 9
    // when the tenth one throws.
    EXPECT_ANY_THROW(LivrosFiscais::ExcluirMovimentoEntrada(c(), 1, QDate(2026, 3, 1), QDate(2026, 3, 31),
                                                            [&](int) { ++vistas; }));
    EXPECT_EQ(vistas, 9);
    // Both tables are back at their full counts, so the work done on the first nine invoices was
    // undone along with the tenth.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM NF_ENTRADA_ESCRITURA")), 13);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM NF_ENTRADA_ACUMULADOR")), 12);

    // With the trigger gone, the same call on the same rows goes through, which also shows that
    // the failed run left the connection usable.
    executar(c(), QStringLiteral("DROP TRIGGER T_TESTE_ESCRITA"));
    EXPECT_EQ(LivrosFiscais::ExcluirMovimentoEntrada(c(), 1, QDate(2026, 3, 1), QDate(2026, 3, 31)), 12);
    // Both tables are emptied for company 1, while company 2 keeps its single row.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM NF_ENTRADA_ESCRITURA WHERE EMPRESA = 1")), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM NF_ENTRADA_ACUMULADOR")), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM NF_ENTRADA_ESCRITURA WHERE EMPRESA = 2")), 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM NF_ENTRADA")), 13); // the invoices stay
}

TEST_F(FiscalBooks, OutboundBookGroupsByModelAndMarksCancelledAndCouponInvoices)
{
    // Situation 2 also sets cancelada to S, so the two marks of a cancelled invoice agree. A cupom
    // other than 0 ties the invoice to a fiscal coupon.
    const auto saida = [&](int numero, int modelo, int dia, int situacao = 0, int cupom = 0) {
        NotaSaida n;
        n.numero = numero;
        n.modelo = modelo;
        n.emissao = QDate(2026, 3, dia);
        n.situacao = situacao;
        n.cupom = cupom;
        n.cancelada = situacao == 2 ? QStringLiteral("S") : QStringLiteral("N");
        nota(c(), n);
    };
    // The models alternate by number and date, so the grouping on the page has to come from the
    // report's own ordering and not from the order of insertion.
    saida(1, kModelo55, 2);
    escrita(c(), "NF_SAIDA_ESCRITURA", 1, 1, 1, 5102, "100", "100", "18", "18");
    saida(2, kModelo01, 3);
    escrita(c(), "NF_SAIDA_ESCRITURA", 1, 2, 1, 5102, "40", "40", "18", "7.2");
    saida(3, kModelo55, 4, 2); // cancelled, two rows
    escrita(c(), "NF_SAIDA_ESCRITURA", 1, 3, 1, 5102, "500");
    escrita(c(), "NF_SAIDA_ESCRITURA", 1, 3, 2, 5405, "500");
    // An invoice that is not cancelled but refers to coupon 1234. Its 60 must appear in no total.
    saida(4, kModelo01, 5, 0, 1234);
    escrita(c(), "NF_SAIDA_ESCRITURA", 1, 4, 1, 5405, "60");

    RelatorioNFSaida r;
    rodar(r);
    const ReportDocument &doc = r.RELATORIO.Documento();
    ASSERT_EQ(doc.pageCount(), 2);
    const ReportPage &p = doc.pages[0];
    // model "01" first: heading at 9, rule at 10, rows at 11 and 12
    EXPECT_EQ(EscritaAparada(p, 9, 1), QStringLiteral("Modelo :2 - NOTA FISCAL MODELO 1"));
    // Invoice 2 prints as 5002, again the seed's document number and not the key.
    EXPECT_EQ(Campo(p, 11, 8, 7), QStringLiteral("5002"));
    // The coupon reference is printed in the line and the amount column stays empty, yet the line
    // still counts as a record.
    EXPECT_EQ(Campo(p, 12, 14, 30), QStringLiteral("REF CUPOM FISCAL 1234"));
    EXPECT_TRUE(Campo(p, 12, 45, 10).isEmpty());
    EXPECT_EQ(EscritaAparada(p, 14, 1), QStringLiteral("2 Registro(s)"));
    // Only invoice 2 adds up; with the coupon invoice the group would show 100,00.
    EXPECT_EQ(Campo(p, 14, 44, 12), QStringLiteral("40,00"));
    // then "55": the cancelled invoice's two rows, counted and not added
    EXPECT_EQ(EscritaAparada(p, 17, 1), QStringLiteral("Modelo :1 - NOTA FISCAL ELETRONICA"));
    EXPECT_EQ(Campo(p, 19, 45, 10), QStringLiteral("100,00"));
    EXPECT_EQ(Campo(p, 20, 30, 11), QStringLiteral("cancelada"));
    EXPECT_EQ(Campo(p, 21, 30, 11), QStringLiteral("cancelada"));
    // One row of invoice 1 plus two of the cancelled invoice 3. The count is of rows, not of
    // invoices.
    EXPECT_EQ(EscritaAparada(p, 23, 1), QStringLiteral("3 Registro(s)"));
    EXPECT_EQ(Campo(p, 23, 44, 12), QStringLiteral("100,00"));
    // The grand totals join both groups: 2 + 3 records and 40 + 100 in value.
    EXPECT_EQ(EscritaAparada(p, 26, 1), QStringLiteral("5 Registro(s)"));
    EXPECT_EQ(Campo(p, 26, 44, 12), QStringLiteral("140,00"));
    // the summary leaves the cancelled and the coupon invoice out
    const ReportPage &s = doc.pages[1];
    EXPECT_EQ(Campo(s, 4, 1, 4), QStringLiteral("5102"));
    EXPECT_EQ(Campo(s, 4, 38, 12), QStringLiteral("140,00"));
    EXPECT_EQ(Campo(s, 6, 38, 12), QStringLiteral("140,00")); // one CFOP line

    // With the constructor's flag set, none of the four invoices is listed. The document is then a
    // single page that reports zero records, without a summary page.
    RelatorioNFSaida devolucoes(true);
    rodar(devolucoes);
    EXPECT_EQ(devolucoes.RELATORIO.Documento().pageCount(), 1);
    EXPECT_EQ(EscritaAparada(devolucoes.RELATORIO.Documento().pages[0], 9, 1), QStringLiteral("0 Registro(s)"));
}

TEST_F(FiscalBooks, CfopReportAndTextFilesLeaveCancelledInvoicesOut)
{
    entrada(1);
    // The amount has a thousands digit and one decimal, to show the two formats: 1.234,50 on the
    // page and 1234,50 in the text file.
    escrita(c(), "NF_ENTRADA_ESCRITURA", 1, 1, 1, 1102, "1234.5", "1000", "18", "180");
    entrada(2, 2); // cancelled, two rows of the CFOP
    escrita(c(), "NF_ENTRADA_ESCRITURA", 1, 2, 1, 1102, "70");
    escrita(c(), "NF_ENTRADA_ESCRITURA", 1, 2, 2, 1102, "30");
    entrada(3);
    // Another CFOP in the same period: outside the report, which asks for 1102, but inside the
    // text file, which takes no CFOP.
    escrita(c(), "NF_ENTRADA_ESCRITURA", 1, 3, 1, 1403, "5");
    executar(c(), QStringLiteral("UPDATE FORNECEDOR SET RAZAO = :R WHERE FORNECEDOR = 20"),
         {{QStringLiteral("R"), QString(50, u'X')}}); // the register's widest name

    RelatorioNFCfop r(LivrosFiscais::LadoTexto::Entrada);
    // The heading joins these two values, so the description is handed in together with the code.
    r.Parametros = {{QStringLiteral("CFOP"), QStringLiteral("1102")},
                    {QStringLiteral("DESCRICAO_CFOP"), QStringLiteral("COMPRA PARA COMERCIALIZACAO")}};
    rodar(r);
    const ReportPage &p = r.RELATORIO.Documento().pages[0];
    EXPECT_EQ(EscritaAparada(p, 4, 1), QStringLiteral("CFOP:1102-COMPRA PARA COMERCIALIZACAO"));
    EXPECT_EQ(Campo(p, 9, 45, 10), QStringLiteral("1.234,50"));
    // The cancelled rows are printed with a mark where invoice 1 has figures. They enter the count
    // of 3 but not the total, which would otherwise be 1.334,50.
    EXPECT_EQ(Campo(p, 10, 55, 9), QStringLiteral("cancelada"));
    EXPECT_EQ(Campo(p, 11, 55, 9), QStringLiteral("cancelada"));
    EXPECT_EQ(EscritaAparada(p, 13, 1), QStringLiteral("3 Registro(s)"));
    EXPECT_EQ(Campo(p, 13, 44, 12), QStringLiteral("1.234,50"));

    // a CFOP that is not a whole number is refused before any query
    FonteEmOrdem vazia;
    // The code below has the letter O in place of a zero. The report is set up by hand because
    // rodar would give it the database source, and the counting source is needed to show that no
    // query was opened.
    RelatorioNFCfop errado(LivrosFiscais::LadoTexto::Entrada);
    errado.Parametros = {{QStringLiteral("CFOP"), QStringLiteral("51O2")}};
    errado.setFonte(&vazia);
    errado.textoInicio = QStringLiteral("01/03/2026");
    errado.textoFinal = QStringLiteral("31/03/2026");
    EXPECT_THROW(errado.Imprimir(), TextReportError);
    EXPECT_EQ(vazia.abertas, 0);

    // the file: every CFOP of the period, the cancelled invoice left out, written the same twice
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("entrada.txt"));
    QByteArray primeiro;
    // Both rounds write to the same path. Appending instead of replacing would leave four records
    // after the second round and break the comparison.
    for (int vez = 0; vez < 2; ++vez) {
        // The result is the number of records written: invoice 1 under 1102 and invoice 3 under
        // 1403.
        EXPECT_EQ(LivrosFiscais::GerarTextoCfop(fonte, LivrosFiscais::LadoTexto::Entrada, 1, QDate(2026, 3, 1),
                                                QDate(2026, 3, 31), arquivo),
                  2);
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray b = f.readAll();
        // The first round only keeps the bytes, so the comparison says something from the second
        // round on.
        if (vez == 0)
            primeiro = b;
        EXPECT_EQ(b, primeiro);
    }
    // Splitting at the line feed leaves the carriage return at the end of each record, so the 162
    // below is 161 characters of data plus one.
    const QList<QByteArray> linhas = primeiro.split('\n');
    ASSERT_EQ(linhas.size(), 3); // two records and the empty rest after the last CR LF
    EXPECT_EQ(linhas[0].size(), 162);
    EXPECT_TRUE(linhas[0].endsWith('\r'));
    // Fixed widths: 10 for the CFOP, 12 for the document number and 14 for the date, each padded
    // on the right, 36 in all.
    EXPECT_EQ(linhas[0].left(36), QByteArray("1102      1001        10/03/2026    "));
    // The name field is 60 wide, so even the 50-character name is followed by 10 blanks and the
    // next field stays in place.
    EXPECT_EQ(linhas[0].mid(36, 60), QByteArray(50, 'X') + QByteArray(10, ' '));
    // The amount is aligned to the right in 13 characters, with a decimal comma and no thousands
    // separator.
    EXPECT_EQ(linhas[0].mid(96, 13), QByteArray("      1234,50"));
    EXPECT_EQ(linhas[1].left(10), QByteArray("1403      "));
}

TEST_F(FiscalBooks, TaxGroupFiguresTakeTheDiscountPerUnitAndTheProductOfTheInvoicesCompany)
{
    for (const char *sql : {
             "INSERT INTO GRUPO_TRIBUTACAO (GRUPO, DESCRICAO) VALUES (5, 'TRIBUTADO')",
             "INSERT INTO CSTPIS (CODIGO, DESCRICAO) VALUES (1, 'OPERACAO TRIBUTAVEL')",
             "INSERT INTO GENERO (GENERO, DESCRICAO) VALUES (12, 'SEMENTES E FRUTOS')",
         })
        executar(c(), QString::fromLatin1(sql));
    // The same product number exists in both companies. Joining the item to the product by number
    // alone would find two rows and double the figures.
    for (int empresa : {1, 2})
        executar(c(),
             QStringLiteral("INSERT INTO PRODUTO (PRODUTO, EMPRESA, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, "
                            "DESCRICAO, SETOR, MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, TABELA, INVENTARIO, CODIGO_NCM, ATIVO) "
                            "VALUES (77, :E, 12, 5, 0, 0, 'FEIJAO 1KG', 0, 1, 'UN', 0, 0, 'S', 'N', '12345678', 'S')"),
             {{QStringLiteral("E"), empresa}});
    // Product 78 has no NCM code and genre 0, which the product listing marks as missing.
    executar(c(), QStringLiteral("INSERT INTO PRODUTO (PRODUTO, EMPRESA, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, "
                             "DESCRICAO, SETOR, MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, TABELA, INVENTARIO, CODIGO_NCM, ATIVO) "
                             "VALUES (78, 1, 0, 5, 0, 0, 'SEM NCM', 0, 1, 'UN', 0, 0, 'S', 'N', NULL, 'S')"));
    NotaSaida n;
    n.numero = 1;
    n.emissao = QDate(2026, 3, 2);
    nota(c(), n);
    // Three units at 10 with a discount of 1. Taken per unit this gives 3 * (10 - 1) = 27; taken
    // once for the item it would give 29.
    executar(c(), QStringLiteral("INSERT INTO NF_SAIDA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, QTD, VALOR, DESCONTO, ALIQUOTA, "
                             "CFOP, CST_ICMS, CST_PIS, CST_COFINS, CST_IPI, BASE_CALCULO_PIS, ALIQUOTA_PIS, "
                             "BASE_CALCULO_COFINS, ALIQUOTA_COFINS, GRUPO_RFB) VALUES (1, 1, 1, 77, 3, 10, 1, 1, 5102, 0, "
                             "1, 1, 0, 27, 1.65, 27, 7.6, 1)"));

    RelatorioSaidaGT r;
    rodar(r);
    const ReportPage &p = r.RELATORIO.Documento().pages[0];
    EXPECT_TRUE(p.text(4).startsWith(QStringLiteral("Enquadramento Tributário : LUCRO PRESUMIDO")));
    EXPECT_EQ(Campo(p, 12, 1, 3), QStringLiteral("1"));
    EXPECT_EQ(Campo(p, 12, 60, 10), QStringLiteral("27,00"));
    // 1.65% of the base of 27 is 0.4455, rounded to 0,45.
    EXPECT_EQ(Campo(p, 12, 80, 10), QStringLiteral("0,45"));
    EXPECT_EQ(r.LinhasProduto, 1); // the product of both companies counted once
    int linhaProduto = 0;
    // The product's line is looked up by its number, padded to ten digits and followed by a dash,
    // so the test does not depend on how many lines come before it.
    for (int l = 1; l <= p.lineCount(); ++l)
        if (Campo(p, l, 1, 11) == QStringLiteral("0000000077-"))
            linhaProduto = l;
    // Stops here when the product was not found, since the checks below count from that line.
    ASSERT_GT(linhaProduto, 0);
    EXPECT_EQ(Campo(p, linhaProduto, 52, 5), QStringLiteral("3"));
    EXPECT_EQ(Campo(p, linhaProduto, 60, 10), QStringLiteral("27,00"));
    // The total stands two lines below the only product and equals it.
    EXPECT_EQ(Campo(p, linhaProduto + 2, 60, 10), QStringLiteral("27,00"));

    RelatorioProdutoGT g;
    g.Parametros = {{QStringLiteral("GT"), QStringLiteral("5")}};
    rodar(g);
    const ReportPage &q = g.RELATORIO.Documento().pages[0];
    EXPECT_EQ(EscritaAparada(q, 4, 1), QStringLiteral("GRUPO DE TRIBUTAÇÃO:TRIBUTADO"));
    // The stored 12345678 is printed with dots.
    EXPECT_EQ(Campo(q, 8, 60, 10), QStringLiteral("12.345.678"));
    EXPECT_EQ(Campo(q, 8, 70, 38), QStringLiteral("SEMENTES E FRUTOS"));
    // The line of product 78, which has neither an NCM code nor a genre above 0.
    EXPECT_EQ(Campo(q, 9, 70, 38), QStringLiteral("FALTA ***"));
    // Products 77 and 78 of company 1. Company 2's copy of 77 is in the same group and would make
    // it 3.
    EXPECT_EQ(EscritaAparada(q, 11, 1), QStringLiteral("2 Registro(s)"));
}

TEST_F(FiscalBooks, IcmsOnTheFullBaseOfTheShampooItems)
{
    // Both products have the same NCM code and differ in the letter case of the description, so it
    // is the description that decides which one is listed.
    for (const char *sql : {"INSERT INTO PRODUTO (PRODUTO, EMPRESA, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, "
                            "DESCRICAO, SETOR, MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, TABELA, INVENTARIO, CODIGO_NCM) "
                            "VALUES (1, 1, 0, 0, 0, 0, 'SHAMPOO NEUTRO 300ML', 0, 1, 'UN', 0, 0, 'S', 'N', '33051000')",
                            "INSERT INTO PRODUTO (PRODUTO, EMPRESA, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, "
                            "DESCRICAO, SETOR, MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, TABELA, INVENTARIO, CODIGO_NCM) "
                            "VALUES (2, 1, 0, 0, 0, 0, 'Shampoo Neutro', 0, 1, 'UN', 0, 0, 'S', 'N', '33051000')"})
        executar(c(), QString::fromLatin1(sql));
    NotaSaida n;
    n.numero = 1;
    n.emissao = QDate(2026, 3, 2);
    nota(c(), n);
    // Each item is worth 3 * 10 = 30 but has a stored ICMS base of 10. The report must work from
    // the 30: at 18% that is 5,40, where the stored base would give 1,80.
    const auto item = [&](int numero, int item, int produto, const char *aliquota) {
        executar(c(),
             QStringLiteral("INSERT INTO NF_SAIDA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, QTD, VALOR, ALIQUOTA, CFOP, "
                            "CST_ICMS, CST_PIS, CST_COFINS, CST_IPI, BASE_CALCULO_ICMS, ALIQUOTA_ICMS) VALUES (1, :N, :I, "
                            ":P, 3, 10, 1, 5102, 0, 1, 1, 0, 10, :A)"),
             {{QStringLiteral("N"), numero}, {QStringLiteral("I"), item}, {QStringLiteral("P"), produto},
              {QStringLiteral("A"), D(aliquota)}});
    };
    item(1, 1, 1, "18");
    item(1, 2, 2, "18"); // lower case: not listed
    // The same structure is changed and stored again, so invoice 2 keeps the date 02/03 and
    // differs from invoice 1 in its number and its cancelled mark.
    n.numero = 2;
    n.cancelada = QStringLiteral("S");
    nota(c(), n);
    item(2, 1, 1, "18");
    n.numero = 3;
    // A mark that is neither S nor N. The invoice is listed, so the report drops those marked S
    // and does not require an N.
    n.cancelada = QStringLiteral("X");
    n.emissao = QDate(2026, 3, 3);
    nota(c(), n);
    item(3, 1, 1, "12.5");

    RelatorioApuracaoICMSErrado r;
    rodar(r);
    const ReportPage &p = r.RELATORIO.Documento().pages[0];
    EXPECT_EQ(EscritaAparada(p, 7, 1), QStringLiteral("02/03/2026"));
    EXPECT_EQ(EscritaAparada(p, 8, 70), QStringLiteral("30,00"));
    EXPECT_EQ(EscritaAparada(p, 8, 80), QStringLiteral("18"));
    EXPECT_EQ(EscritaAparada(p, 8, 83), QStringLiteral("%"));
    EXPECT_EQ(EscritaAparada(p, 8, 86), QStringLiteral("5,40"));
    EXPECT_EQ(EscritaAparada(p, 11, 1), QStringLiteral("03/03/2026")); // two blank lines between invoices
    // The rate of 12.5 is rounded only in print. The tax beside it is 30 * 12.5% = 3,75, where 13%
    // would give 3,90.
    EXPECT_EQ(Campo(p, 12, 80, 10), QStringLiteral("13"));
    EXPECT_EQ(EscritaAparada(p, 12, 86), QStringLiteral("3,75"));
    // 5.40 + 3.75, without the cancelled invoice 2.
    EXPECT_EQ(r.TotalIcms(), Decimal::fromString(QStringLiteral("9.15")));
    // The base total: 30 for each of the two listed invoices.
    EXPECT_EQ(EscritaAparada(p, 16, 68), QStringLiteral("60,00"));
}

TEST_F(FiscalBooks, SupplierPrinterTurnoverAndAdjustmentReportsReadTheirCompanysPeriod)
{
    // the supplier's inbound invoices, a cancelled one with its amounts
    entrada(1);
    escrita(c(), "NF_ENTRADA_ESCRITURA", 1, 1, 1, 1102, "100", "100", "18", "18");
    entrada(2, 2);
    escrita(c(), "NF_ENTRADA_ESCRITURA", 1, 2, 1, 1102, "50");
    RelatorioNFEntradaFornecedor f;
    f.Parametros = {{QStringLiteral("FORNECEDOR"), QStringLiteral("20")}};
    rodar(f);
    const ReportPage &pf = f.RELATORIO.Documento().pages[0];
    EXPECT_EQ(EscritaAparada(pf, 4, 1), QStringLiteral("FORNECEDOR :00020-ALFA"));
    // This report pads the document number to six digits, unlike the inbound book, which prints
    // 1001.
    EXPECT_EQ(Campo(pf, 9, 15, 6), QStringLiteral("001001"));
    EXPECT_EQ(EscritaAparada(pf, 12, 1), QStringLiteral("2 Registro(s)"));
    // 100 + 50: here the cancelled invoice's amount is added, while the inbound book leaves such
    // an invoice out.
    EXPECT_EQ(Campo(pf, 12, 44, 12), QStringLiteral("150,00"));
    // Supplier 99 has none of the invoices above, and the run ends in an error instead of an empty
    // page.
    RelatorioNFEntradaFornecedor outro;
    outro.Parametros = {{QStringLiteral("FORNECEDOR"), QStringLiteral("99")}};
    EXPECT_THROW(rodar(outro), TextReportError);

    // two readings of one printer
    executar(c(), QStringLiteral("INSERT INTO ALIQUOTA (ALIQUOTA, DESCRICAO, ICMS, BASE_CALCULO, SUBSTITUICAO) VALUES (1, 'T18', 18, "
                                 "'N', 'N')"));
    executar(c(), QStringLiteral("INSERT INTO ECF (EMPRESA, ECF, MODELO, DESCRICAO, COD_MOD, ECF_MOD, ECF_FAB, ECF_CX, "
                                 "REINICIO, TRANSACAO) VALUES (1, 1, 1, 'CAIXA 1', 1, 'M', 'F', 1, 0, 1)"));
    // One reading on 1 March and one on 2 March. Each has gross sales of 100 less 10 cancelled,
    // which equals the 90 of its single bookkeeping row.
    for (int l : {1, 2}) {
        executar(c(),
                 QStringLiteral("INSERT INTO MAQUINA (EMPRESA, LANCAMENTO, DATA, ECF, MODELO, REDUCAO_Z, PRIMEIRO_CUPOM, "
                                "ULTIMO_CUPOM, VENDA_BRUTA, CANCELAMENTOS, DESCONTOS, SERVICOS, LCT_USUARIO, LCT_TERMINAL, "
                                "LCT_DATA, LCT_HORA) VALUES (1, :L, :D, 1, 1, :L, 1, 9, 100, 10, 0, 0, 'U', 'T', "
                                "CURRENT_DATE, '10:00:00')"),
                 {{QStringLiteral("L"), l}, {QStringLiteral("D"), QDate(2026, 3, l)}});
        executar(c(),
                 QStringLiteral("INSERT INTO MAQUINA_ESCRITURA (EMPRESA, LANCAMENTO, ITEM, CST_ICMS, CFOP, ALIQUOTA, "
                                "VALOR_CONTABIL, BASE_CALCULO, ICMS) VALUES (1, :L, 1, 0, 5102, 1, 90, 90, 16.2)"),
                 {{QStringLiteral("L"), l}});
    }
    RelatorioSaidaECF e;
    int avisos = 0;
    // Set before the run, because the notices are raised while the report is being made. None is
    // expected, as the readings agree with their rows.
    e.AvisoDiferenca = [&](const QString &) { ++avisos; };
    rodar(e);
    EXPECT_EQ(avisos, 0);
    EXPECT_EQ(e.TotalCancelamentos(), Decimal(20));
    const QStringList le = e.RELATORIO.Documento().pages[0].lines();
    // The line is found by its label and not by its position. If it is missing, value(0) yields an
    // empty string and the check fails without an index error. The 180,00 is 2 * 90.
    EXPECT_TRUE(le.filter(QStringLiteral("TOTAL GERAL:")).value(0).contains(QStringLiteral("180,00")));

    // the turnover statement: January to March of a period from 15/01 to 10/03
    const auto saida = [&](int numero, QDate emissao, const char *valor, const char *cancelada = "N") {
        NotaSaida n;
        n.numero = numero;
        n.emissao = emissao;
        n.contabil = valor;
        n.cancelada = QString::fromLatin1(cancelada);
        nota(c(), n);
    };
    saida(11, QDate(2026, 1, 14), "1000"); // before the period
    // Invoices 12 and 15 fall exactly on the first and last day of the period, so both ends must
    // be included.
    saida(12, QDate(2026, 1, 15), "100");
    saida(13, QDate(2026, 2, 1), "200");
    saida(14, QDate(2026, 2, 2), "999", "S");
    saida(15, QDate(2026, 3, 10), "300.5");
    RelatorioFaturamento t;
    rodar(t, "15/01/2026", "10/03/2026");
    const ReportPage &pt = t.RELATORIO.Documento().pages[0];
    EXPECT_EQ(EscritaAparada(pt, 20, 32), QStringLiteral("Jan/2026"));
    // February holds only the 200 of invoice 13; the 999 of invoice 14 is cancelled.
    EXPECT_EQ(EscritaAparada(pt, 21, 52), QStringLiteral("200,00"));
    EXPECT_EQ(EscritaAparada(pt, 22, 32), QStringLiteral("Mar/2026"));
    // 100 + 200 + 300.50, without the 1000 dated the day before the period.
    EXPECT_EQ(EscritaAparada(pt, 24, 52), QStringLiteral("600,50"));
    EXPECT_EQ(t.TotalGeral(), Decimal::fromString(QStringLiteral("600.5")));
    // The total in words, with asterisks following the text. Only the beginning is compared, so
    // the length of the filling is left open.
    EXPECT_TRUE(EscritaEm(pt, 26, 10).startsWith(QStringLiteral("(SEISCENTOS REAIS E CINQUENTA CENTAVOS*")));
    EXPECT_EQ(EscritaAparada(pt, 51, 10), QStringLiteral("JOAO CONTADOR"));
    FonteBancoDados grade(&c());
    // The query by transaction, over the same company and period, must agree with the printed
    // statement. The counted invoices share one transaction, hence the single row.
    const ReportTable porTransacao = grade.abrir(ConsultaFaturamentoTransacao(1, QDate(2026, 1, 15), QDate(2026, 3, 10)));
    ASSERT_EQ(porTransacao.size(), 1);
    EXPECT_EQ(ReportRow(porTransacao, 0).numero(QStringLiteral("TOTAL")), t.TotalGeral());

    // an adjustment whose kind has no operation row is left out
    executar(c(), QStringLiteral("INSERT INTO IMPOSTO_CADASTRO (EMPRESA, CODIGO, DESCRICAO, SIGLA) VALUES (1, 9, 'ICMS', 'ICMS')"));
    executar(c(), QStringLiteral("INSERT INTO IMPOSTO_AJUSTE (EMPRESA, CODIGO, DESCRICAO, IMPOSTO, OPERACAO) VALUES "
                                 "(1, 1, 'CREDITO PRESUMIDO', 9, 1)"));
    // Adjustment 2 points at operation 999. Its posting of 7 lies in the same month, and listing
    // it would turn the total into 19,50.
    executar(c(), QStringLiteral("INSERT INTO IMPOSTO_AJUSTE (EMPRESA, CODIGO, DESCRICAO, IMPOSTO, OPERACAO) VALUES "
                                 "(1, 2, 'SEM OPERACAO', 9, 999)"));
    executar(c(), QStringLiteral("INSERT INTO IMPOSTO_LANCAMENTO (EMPRESA, NUMERO, DATA, AJUSTE, VALOR) VALUES "
                                 "(1, 1, '2026-03-05', 1, 12.5)"));
    executar(c(), QStringLiteral("INSERT INTO IMPOSTO_LANCAMENTO (EMPRESA, NUMERO, DATA, AJUSTE, VALOR) VALUES "
                                 "(1, 2, '2026-03-06', 2, 7)"));
    RelatorioAjusteImposto a;
    rodar(a);
    const ReportPage &pa = a.RELATORIO.Documento().pages[0];
    EXPECT_EQ(Campo(pa, 8, 10, 7), QStringLiteral("0000001"));
    EXPECT_EQ(Campo(pa, 8, 88, 12), QStringLiteral("12,50"));
    EXPECT_EQ(Campo(pa, 10, 88, 12), QStringLiteral("12,50")); // the rule at 9, the total at 10
}

} // namespace
