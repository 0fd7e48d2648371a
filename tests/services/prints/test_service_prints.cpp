// The outputs of a service order on a database with two companies: the
// order print and the customer statement read back as text pages, the
// order's HTML page checked by tidy, the quote's PDF text, and the order
// form's entries that print, quote, mail and show the statement.
#include "tests/reports/support/report_lines.h"
#include "tests/services/data/service_fixture.h"

#include "services/orders/service_order_form.h"
#include "services/prints/service_order_html.h"
#include "services/prints/service_order_print.h"
#include "services/prints/service_quote.h"
#include "services/prints/service_statement.h"

#include "core/config/deployment.h"
#include "core/kernel/working_context.h"
#include "core/report/drawing_output.h"
#include "core/report/preview_dialog.h"
#include "core/report/report_output.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace linhas_relatorio;

namespace {

// Goes through a string so that the amounts in the tests are exact decimals and not rounded
// doubles.
Decimal D(const char *s) { return Decimal::fromString(QString::fromLatin1(s)); }

// Builds an order line and works out its derived fields: price 100 with discount 10 gives 90 net,
// 10,00% and, for quantity 1, a total of 90. The discount is per unit, since it comes off the
// price before the multiplication by the quantity.
LinhaOSCarregada linhaOS(int item, int codigo, const char *descricao, const char *qtd, const char *valor,
                         const char *desconto = "0")
{
    LinhaOSCarregada l;
    l.item = item;
    l.codigo = codigo;
    l.descricao = QString::fromUtf8(descricao);
    l.qtd = D(qtd);
    l.valor = D(valor);
    l.desconto = D(desconto);
    l.valorComDesconto = l.valor - l.desconto;
    // A price of zero leaves the percentage at its initial value, because it would be the divisor.
    if (l.valor != Decimal())
        l.percentualDesconto = (l.desconto * Decimal(100)).divide(l.valor, 2);
    l.total = l.valorComDesconto * l.qtd;
    return l;
}

// Order data shared by the print tests, with no service, product or instalment lines; a test adds
// just those it checks. The clock is fixed at 14/12/2026 09:30, so nothing printed from it changes
// with the day the tests run.
DadosImpressaoOS impressao()
{
    DadosImpressaoOS d;
    d.ordem.numero = 1234;
    d.ordem.cliente = 10;
    d.ordem.nomeCliente = QStringLiteral("Mercado Bom");
    d.ordem.nomeAtendimento = QStringLiteral("Balcao");
    d.ordem.nomeSituacao = QStringLiteral("FATURADO    ");
    d.ordem.nomeTecnico = QStringLiteral("Pedro Alves");
    d.ordem.nomeFormaPgto = QStringLiteral("A Vista");
    d.ordem.nomeEspecie = QStringLiteral("Dinheiro");
    d.ordem.identificacao = QStringLiteral("ABC1234");
    d.ordem.nomeObjeto = QStringLiteral("Caminhao");
    d.empresa.fantasia = QStringLiteral("LOJA TESTE");
    d.cliente.pessoa = QStringLiteral("J");
    // Both tax numbers are filled, so the one printed depends on `pessoa` and not on which field
    // happens to have a value.
    d.cliente.cnpj = QStringLiteral("11.222.333/0001-81");
    d.cliente.cpf = QStringLiteral("123.456.789-09");
    d.usuario = QStringLiteral("JOAO SILVA");
    d.agora = QDateTime(QDate(2026, 12, 14), QTime(9, 30, 0));
    return d;
}

// Builds an open instalment dated against 14/12/2026, the day the statement tests pass.
// `diasVencida` counts days late: 10 puts the due date at 04/12/2026, and -5 puts it at
// 19/12/2026, not yet due.
FaturaExtrato fatura(int numero, const char *aberto, int diasVencida, const char *juroMora = "0.5", const char *desconto = "0")
{
    FaturaExtrato f;
    f.fatura = numero;
    f.especie = 1;
    f.nomeEspecie = QStringLiteral("DINHEIRO");
    f.parcela = QStringLiteral("1/1");
    f.vencimento = QDate(2026, 12, 14).addDays(-diasVencida);
    f.aberto = D(aberto);
    f.juroMora = D(juroMora);
    f.valorDesconto = D(desconto);
    return f;
}

class ServicePrints : public ServiceDbTest
{
protected:
    void SetUp() override
    {
        // The base fixture runs first, since the updates below need its connection and the rows of
        // company 1 and customer 10.
        ServiceDbTest::SetUp();
        exec(QStringLiteral("UPDATE EMPRESA SET HOMEPAGE = 'www.lojateste.com.br', EMAIL = '' WHERE EMPRESA = 1"));
        exec(QStringLiteral("UPDATE CLIENTE SET CONTATO = 'ANA', FONEI = '3333-4444', EMAIL = 'compras@mercadobom.com.br' "
                            "WHERE CLIENTE = 10"));
        // Works whether or not bank 1 is already there; the instalments made by `receber` name
        // that bank.
        exec(QStringLiteral("UPDATE OR INSERT INTO BANCO (BANCO, NOME) VALUES (1, 'BANCO DO BRASIL') MATCHING (BANCO)"));
    }
    void TearDown() override
    {
        // The hook may hold the `this` of the finishing test. It is cleared before the fixture
        // goes away, or a later preview would write into a `previews` that no longer exists.
        ReportOutput::setPreviewHook({});
        ServiceDbTest::TearDown();
    }
    // a receivable of `empresa` for the order with one instalment per value
    void receber(int receber, int empresa, int os, std::initializer_list<const char *> valores, int cliente = 10,
                 const char *recebido = "0")
    {
        // The order number is padded to seven digits in the title, so order 77 gives OS0000077,
        // the text the print test looks for.
        exec(QStringLiteral("INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, ESPECIE, PEDIDO, OS) "
                            "VALUES (%1, %2, %3, 'OS%4', '2026-12-01', 0, 1, 1, 0, %5)")
                 .arg(receber)
                 .arg(empresa)
                 .arg(cliente)
                 .arg(os, 7, 10, QLatin1Char('0'))
                 .arg(os));
        int parcela = 0;
        for (const char *v : valores) {
            ++parcela;
            ::Query q(&dm.CONEXAO);
            q.setSQL(QStringLiteral("INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, DIAS, "
                                    "VALOR_RECEBIDO, BANCO) VALUES (:FATURA, :RECEBER, :PARCELA, :VALOR, :VENCIMENTO, :DIAS, "
                                    ":RECEBIDO, 1)"));
            // The invoice number joins receivable and instalment: 500 gives 50001 and 50002. The
            // numbers stay distinct between receivables as long as each has fewer than 100
            // instalments.
            q.setParam(QStringLiteral("FATURA"), receber * 100 + parcela);
            q.setParam(QStringLiteral("RECEBER"), receber);
            q.setParam(QStringLiteral("PARCELA"), parcela);
            q.setParam(QStringLiteral("VALOR"), dec(v));
            q.setParam(QStringLiteral("VENCIMENTO"), QDate(2026, 12, 14).addDays(30 * parcela));
            q.setParam(QStringLiteral("DIAS"), 30 * parcela);
            // The received amount is applied in full to each instalment, not shared out among
            // them: 100 with 40 received leaves 60 open.
            q.setParam(QStringLiteral("RECEBIDO"), dec(recebido));
            q.ExecSQL();
        }
    }
    // the previews shown while `f` runs, as their documents
    void capturarPreviews()
    {
        // Previews close by themselves in this mode, so no test has to dismiss them. Call this
        // before the action that prints; the documents are then kept in the order they were shown.
        ReportOutput::setModo(ReportOutput::Modo::FecharAutomatico);
        ReportOutput::setPreviewHook([this](PreviewDialog &p) { previews.push_back(p.documento()); });
    }
    std::vector<ReportDocument> previews;
};

// ---------------------------------------------------------------- the order print

TEST_F(ServicePrints, TotalsSumTheLinesAndShowTheDiscountsShare)
{
    // Services come to 100 gross and products to 5 x 10 = 50, so the subtotal is 150 before the
    // discount of 10, whose share is 10 / 150 = 6,67%. The final 120 is 150 - 10 - 20, given here
    // ready-made in `totalCalculado`.
    DadosImpressaoOS d = impressao();
    d.ordem.servicos = {linhaOS(1, 1, "TROCA DE OLEO", "1", "100", "10")};
    d.ordem.produtos = {linhaOS(1, 1, "FILTRO DE OLEO", "5", "10")};
    d.ordem.totalEntrada = D("20");
    d.ordem.totalCalculado = D("120");
    TextReport rel;
    Emitir_OS(rel, d);
    const QStringList l = Linhas(rel);
    const struct {
        const char *rotulo, *valor;
    } casos[] = {{"Total de Servicos.: ", "      100,00"}, {"Total de Produtos.: ", "       50,00"},
                 {"Substotal.........: ", "      150,00"}, {"Desconto..........: ", "       10,00"},
                 {"Entrada...........: ", "       20,00"}};
    for (const auto &c : casos) {
        // Exactly one line may carry the label, and the amount must follow it at once, so the
        // leading blanks in `valor` check the alignment as well as the figure.
        const QStringList achadas = LinhasCom(l, QString::fromLatin1(c.rotulo));
        ASSERT_EQ(achadas.size(), 1) << c.rotulo;
        EXPECT_TRUE(achadas[0].startsWith(QString::fromLatin1(c.rotulo) + QString::fromLatin1(c.valor))) << achadas[0].toStdString();
    }
    EXPECT_EQ(Colunas(LinhasCom(l, QStringLiteral("Desconto.........."))[0], 34, 10), QStringLiteral(" =>  6,67%"));
    EXPECT_TRUE(LinhasCom(l, QStringLiteral("Total.............: "))[0].contains(QStringLiteral("120,00")));
    // each block closes with its net sum at column 87
    const int servicos = IndiceCom(l, QStringLiteral("Cod.  Servico"));
    ASSERT_GE(servicos, 0);
    // The first service stands two lines below the heading and the block's sum two lines further
    // down, so these offsets hold only for a block with a single line.
    EXPECT_EQ(l[servicos + 2], QStringLiteral("00001 TROCA DE OLEO............................  1,000     100,00   10,00%      90,00      90,00"));
    EXPECT_EQ(Colunas(l[servicos + 4], 87, 10), QStringLiteral("     90,00"));
    EXPECT_GE(IndiceCom(l, QStringLiteral("Cod.  Produto")), servicos);
    EXPECT_GE(IndiceCom(l, QStringLiteral("[CONTROLE INMETRO]")), 0);
}

TEST_F(ServicePrints, FortyServiceLinesRunOnToASecondPageUnderTheHeader)
{
    // Forty lines are more than one page takes, which forces the break inside the services block.
    // Their sum, 40 x 10 = 400,00, is therefore looked for on the second page, as is the products
    // block.
    DadosImpressaoOS d = impressao();
    for (int i = 1; i <= 40; ++i)
        d.ordem.servicos.push_back(linhaOS(i, i, "SERVICO", "1", "10"));
    d.ordem.produtos = {linhaOS(1, 1, "FILTRO", "1", "5")};
    TextReport rel;
    Emitir_OS(rel, d);
    // Asserted before the pages are split, since `p[1]` is read below without another check.
    ASSERT_GE(rel.PaginaAtual(), 2);
    const auto p = Paginas(rel);
    EXPECT_EQ(Colunas(p[0][5], 78, 12), QStringLiteral(" Pagina: 001"));
    EXPECT_EQ(Colunas(p[1][5], 78, 12), QStringLiteral(" Pagina: 002"));
    EXPECT_EQ(p[1][7], p[0][7]); // the customer line repeated
    // no line written past 63 but the rule before a break; the total and the products on page 2
    for (int k = 63; k < p[0].size(); ++k)
        EXPECT_TRUE(p[0][k].trimmed().isEmpty()) << k;
    EXPECT_GE(IndiceCom(p[1], QStringLiteral("Cod.  Produto")), 0);
    EXPECT_GE(IndiceCom(p[1], QStringLiteral("400,00")), 0);
}

TEST_F(ServicePrints, HeaderShowsTheCustomersTaxIdByKindAndBlocksOnlyWithLines)
{
    // Only F selects the CPF; J and a blank kind both give the CNPJ.
    for (const char *pessoa : {"F", "J", ""}) {
        DadosImpressaoOS d = impressao();
        d.cliente.pessoa = QString::fromLatin1(pessoa);
        TextReport rel;
        Emitir_OS(rel, d);
        const QString linha8 = Linha(rel, 1, 8);
        EXPECT_EQ(Colunas(linha8, 65, 11), QLatin1String(pessoa) == QLatin1String("F") ? QStringLiteral("CPF......: ")
                                                                                        : QStringLiteral("CNPJ.....: "))
            << pessoa;
        const QStringList l = Linhas(rel);
        // Without lines the service and product blocks leave out even their headings, whereas the
        // instalment table prints its heading with nothing to list.
        EXPECT_EQ(IndiceCom(l, QStringLiteral("Cod.  Servico")), -1);
        EXPECT_EQ(IndiceCom(l, QStringLiteral("Cod.  Produto")), -1);
        EXPECT_GE(IndiceCom(l, QStringLiteral("|Titulo   |Fatura |")), 0);
        EXPECT_EQ(rel.PaginaAtual(), 1);
    }
}

TEST_F(ServicePrints, InstalmentsAndTaskAreTheWorkingCompanysOnly)
{
    // Order 77 exists in both companies, each with its own receivable, so a query filtering on the
    // order number alone would also bring in the 999 of company 2.
    ordem(1, 77, "S");
    ordem(2, 77, "S", 11);
    receber(500, 1, 77, {"50", "50"});
    receber(600, 2, 77, {"999"}, 11);
    exec(QStringLiteral("INSERT INTO TAREFA (EMPRESA, NUMERO, OS) VALUES (2, 31, 77)"));
    // `TarefaDaOS` below receives only a connection and an order number, so the company has to
    // come from shared state, which must be set before the call.
    EmpresaAtual = 1;
    ASSERT_TRUE(ModuloServico().AbrirOrdem(1, 77));
    DadosImpressaoOS d = LerDadosImpressaoOS(dm.CONEXAO, OrdemDoModulo(*DMServico));
    ASSERT_EQ(d.parcelas.size(), 2u);
    EXPECT_EQ(d.parcelas[0].titulo, QStringLiteral("OS0000077"));
    EXPECT_EQ(d.parcelas[0].parcelas, 1); // the order's plan
    EXPECT_EQ(d.parcelas[1].nomeBanco, QStringLiteral("BANCO DO BRASIL"));
    // Task 31 belongs to the order 77 of company 2; 0 means that no task was found for this
    // company.
    EXPECT_EQ(d.tarefa, 0);
    EXPECT_EQ(d.homepage, QStringLiteral("www.lojateste.com.br"));
    EXPECT_EQ(d.contato, QStringLiteral("ANA"));
    exec(QStringLiteral("INSERT INTO TAREFA (EMPRESA, NUMERO, OS) VALUES (1, 32, 77)"));
    EXPECT_EQ(TarefaDaOS(dm.CONEXAO, 77), 32);

    TextReport rel;
    // Read again because `d` was filled before task 32 was inserted and still holds 0.
    Emitir_OS(rel, LerDadosImpressaoOS(dm.CONEXAO, OrdemDoModulo(*DMServico)));
    const QStringList l = Linhas(rel);
    EXPECT_EQ(Colunas(l[11], 84, 9), QStringLiteral("Tarefa:32"));
    const QStringList parcelas = LinhasCom(l, QStringLiteral("OS0000077"));
    ASSERT_EQ(parcelas.size(), 2);
    // Invoice 500 x 100 + 1 = 50001 is padded to seven digits. The 01/01 is instalment 1 over the
    // plan's count of 1, not over the two instalments read.
    EXPECT_EQ(Colunas(parcelas[0], 5, 36), QStringLiteral("|OS0000077|0050001|  01/01| 30 dias|"));
    EXPECT_EQ(Colunas(parcelas[0], 41, 11), QStringLiteral("      50,00"));
    EXPECT_EQ(IndiceCom(l, QStringLiteral("999,00")), -1);
}

// ---------------------------------------------------------------- the statement

TEST_F(ServicePrints, StatementLinesChargeInterestOnlyWhenLate)
{
    DadosExtrato d;
    d.cliente = 10;
    d.razao = QStringLiteral("MERCADO BOM LTDA");
    // Three cases. Ten days late at 0.5% a day: 60 x 0.005 x 10 = 3,00 of interest, total 63,00.
    // Due in five days: shown as -5 with no interest. Due on the statement's day with a discount
    // of 5: 100 - 5 = 95,00.
    d.faturas = {fatura(1, "60", 10), fatura(2, "50", -5), fatura(3, "100", 0, "0.5", "5")};
    TextReport rel;
    EscreverExtratoOS(rel, d, QDate(2026, 12, 14));
    const QStringList l = Linhas(rel);
    EXPECT_EQ(l[3], QStringLiteral("CLIENTE...: 00010-MERCADO BOM LTDA"));
    const struct {
        int linha;
        const char *aberto, *desconto, *atraso, *juros, *total;
    } casos[] = {{9, "60,00", "0,00", "10", "3,00", "63,00"},
                 {10, "50,00", "0,00", "-5", "0,00", "50,00"},
                 {11, "100,00", "5,00", "0", "0,00", "95,00"}};
    for (const auto &c : casos) {
        // Dropping the first 36 characters leaves the amounts, and splitting on blanks compares
        // their values without fixing the column widths. `linha` counts from 1, the list from 0.
        const QStringList campos = l[c.linha - 1].mid(36).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        EXPECT_EQ(campos, (QStringList{QString::fromLatin1(c.aberto), QString::fromLatin1(c.desconto),
                                       QString::fromLatin1(c.atraso), QString::fromLatin1(c.juros),
                                       QString::fromLatin1(c.total)}))
            << l[c.linha - 1].toStdString();
        EXPECT_EQ(Colunas(l[c.linha - 1], 13, 3), QStringLiteral("01-"));
    }
    // the grand total is the sum of the line totals, discounts included
    const QString soma = LinhasCom(l, QStringLiteral(" FATURAS"))[0];
    EXPECT_TRUE(soma.startsWith(QStringLiteral("   3 FATURAS")));
    // 63,00 + 50,00 + 95,00 gives this figure; adding the open amounts alone would give 210,00.
    EXPECT_TRUE(soma.trimmed().endsWith(QStringLiteral("208,00"))) << soma.toStdString();
    EXPECT_TRUE(LinhasCom(l, QStringLiteral("REGISTROS LISTADOS"))[0].startsWith(QStringLiteral("0 REGISTROS LISTADOS")));
}

TEST_F(ServicePrints, StatementOfSixtyInstalmentsGoesOnWithoutAHeader)
{
    DadosExtrato d;
    d.cliente = 10;
    for (int i = 1; i <= 60; ++i)
        d.faturas.push_back(fatura(i, "10", 0));
    TextReport rel;
    EscreverExtratoOS(rel, d, QDate(2026, 12, 14));
    ASSERT_EQ(rel.PaginaAtual(), 2);
    const auto p = Paginas(rel);
    EXPECT_EQ(IndiceCom(p[1], QStringLiteral("EXTRATO DE CONTAS A RECEBER")), -1);
    EXPECT_EQ(p[1][0].left(6), QStringLiteral("    56"));
    EXPECT_GE(IndiceCom(p[1], QStringLiteral("  60 FATURAS")), 0);
}

TEST_F(ServicePrints, StatementReadsTheOpenInstalmentsOfTheWorkingCompany)
{
    // Three receivables, one expected: 100 less 40 leaves 60 open, 10.01 less 10 leaves a single
    // cent and is not listed, and the 70 belongs to company 2.
    receber(500, 1, 0, {"100"}, 10, "40");
    receber(501, 1, 0, {"10.01"}, 10, "10");
    receber(600, 2, 0, {"70"}, 10);
    const DadosExtrato d = LerExtratoCliente(dm.CONEXAO, 1, 10);
    ASSERT_EQ(d.faturas.size(), 1u);
    EXPECT_EQ(d.faturas[0].aberto, Decimal(60));
    EXPECT_EQ(d.faturas[0].especie, 1);
}

// ---------------------------------------------------------------- the HTML page

TEST_F(ServicePrints, PageEscapesTheDatabasesTextsAndPassesTidy)
{
    // The names carry ampersands, angle brackets or quotes, characters with a meaning in HTML, so
    // a text written without escaping breaks the line checks or tidy's verdict.
    PaginaOS p;
    p.ordem.numero = 12;
    p.ordem.entrada = QDate(2026, 12, 14);
    p.ordem.nomeObjeto = QStringLiteral("BALANÇA <PRIX> & CIA");
    p.ordem.identificacao = QStringLiteral("A&B");
    p.ordem.produtos = {linhaOS(1, 1, "FILTRO & \"CIA\"", "2.5", "10")};
    p.ordem.servicos = {linhaOS(1, 2, "REPARO <URGENTE>", "1", "80")};
    p.empresa = QStringLiteral("LOJA & FILHOS");
    p.fantasia = QStringLiteral("MERCADO <BOM>");
    p.pessoa = QStringLiteral("F");
    p.cpf = QStringLiteral("123.456.789-09");
    const QStringList l = LinhasHtmlOS(p);
    EXPECT_TRUE(l.contains(QStringLiteral("<h5>Empresa:LOJA &amp; FILHOS</h5>")));
    EXPECT_TRUE(l.contains(QStringLiteral("<h5>Cliente:MERCADO &lt;BOM&gt;</h5>")));
    EXPECT_TRUE(l.contains(QStringLiteral("<h5>CPF:123.456.789-09</h5>")));
    EXPECT_TRUE(l.contains(QStringLiteral("<h5>Emissão:14/12/2026</h5>")));
    EXPECT_TRUE(l.contains(QStringLiteral("  <td style=\"text-align:right\" bgcolor=\"#F0F0F0\">2.000</td>")));
    EXPECT_EQ(l.filter(QStringLiteral("Total Geral   R$: 105,00")).size(), 1); // 2.5 x 10 + 80
    EXPECT_TRUE(l.filter(QStringLiteral("<h5>CNPJ:")).isEmpty());

    QTemporaryDir pasta;
    // The html folder does not exist in the fresh temporary directory, so `GravarHtmlOS` has to
    // create it before it can write the page.
    const QString caminho = pasta.filePath(QStringLiteral("html/servico.html"));
    GravarHtmlOS(caminho, l);
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The lines are separated by CR LF. Skipping empty parts drops the blank piece after the last
    // line, and decoding as UTF-8 also checks the accents.
    EXPECT_EQ(QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts), l);
    const QString tidy = QStandardPaths::findExecutable(QStringLiteral("tidy"));
    // tidy is an outside program. Where it is not installed the test is reported as skipped, but
    // only after the checks above have run.
    if (tidy.isEmpty())
        GTEST_SKIP() << "tidy não instalado";
    QProcess t;
    t.start(tidy, {QStringLiteral("-errors"), QStringLiteral("-quiet"), caminho});
    ASSERT_TRUE(t.waitForFinished(20000));
    // tidy exits with 1 for warnings and 2 for errors, so 0 asks for a page with neither.
    EXPECT_EQ(t.exitCode(), 0) << t.readAllStandardError().toStdString();
}

TEST_F(ServicePrints, MailComesFromTheCompanysAddressElseItsName)
{
    PaginaOS p;
    p.empresa = QStringLiteral("LOJA TESTE");
    p.email = QStringLiteral("compras@mercadobom.com.br");
    const QDateTime agora(QDate(2026, 12, 14), QTime(9, 5, 7));
    // An address made of a single blank counts as none, so the sender falls back to the company's
    // name.
    const MensagemOS semEmail = MensagemEmailOS(p, QStringLiteral(" "), agora);
    EXPECT_EQ(semEmail.remetente, QStringLiteral("LOJA TESTE"));
    EXPECT_EQ(semEmail.destinatario, QStringLiteral("compras@mercadobom.com.br"));
    EXPECT_EQ(semEmail.assunto, QStringLiteral("Informativo 14/12/2026  -  09:05:07"));
    EXPECT_EQ(semEmail.texto, QStringLiteral("Segue anexo"));
    EXPECT_EQ(semEmail.anexo1, CaminhoHtmlOS());
    EXPECT_TRUE(semEmail.anexo2.isEmpty());
    EXPECT_EQ(MensagemEmailOS(p, QStringLiteral("os@loja.com.br"), agora).remetente, QStringLiteral("os@loja.com.br"));
    EXPECT_TRUE(CaminhoHtmlOS().endsWith(QStringLiteral("html/servico.html")));
}

// ---------------------------------------------------------------- the quote

TEST_F(ServicePrints, QuoteReadsTheCompanysOrderWithMissingNeighboursEmpty)
{
    // The test data has no technician 99. The order must still be found, with an empty
    // `consultor`; an inner join on the technicians would lose it.
    ordem(1, 40, "N", 10, "150", "20", "10", /*tecnico*/ 99);
    linha("OS_SERVICO", 1, 40, 1, 2, "1", "100", "10");
    linha("OS_PRODUTO", 1, 40, 1, 1, "5", "10");
    ordem(2, 41, "N", 11);
    const OrcamentoOS o = LerOrcamentoOS(dm.CONEXAO, 1, 40);
    ASSERT_TRUE(o.encontrado);
    EXPECT_TRUE(o.consultor.isEmpty());
    EXPECT_EQ(o.cliRazao, QStringLiteral("MERCADO BOM LTDA"));
    ASSERT_EQ(o.servicos.size(), 1u);
    EXPECT_EQ(o.servicos[0].total, Decimal(90));
    ASSERT_EQ(o.produtos.size(), 1u);
    EXPECT_EQ(o.produtos[0].descricao, QStringLiteral("FILTRO DE OLEO"));
    // Order 41 exists, but in company 2, so company 1 must get it back as not found.
    EXPECT_FALSE(LerOrcamentoOS(dm.CONEXAO, 1, 41).encontrado);

    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext não instalado";
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("orcamento.pdf"));
    ExportarPDFDesenhado(DocumentoOrcamentoOS(o), pdf);
    QProcess p;
    // `-layout` keeps a label and its amount on the same output line, which the check of the total
    // relies on; the final dash sends the text to standard output.
    p.start(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    for (const char *trecho : {"Orçamento", "Nº 40", "FILTRO DE OLEO", "ALINHAMENTO", "Assinatura do Cliente"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(trecho))) << trecho;
    // `value(0)` gives an empty string when no line matches, so a lost label fails the next check
    // instead of reading past the end of the list.
    const QString total = texto.split(QLatin1Char('\n')).filter(QStringLiteral("TOTAL DE SERVIÇOS")).value(0);
    EXPECT_TRUE(total.trimmed().endsWith(QStringLiteral("0,00"))) << total.toStdString();
}

// ---------------------------------------------------------------- the order form

class ServiceOrderOutputs : public ServicePrints
{
protected:
    // Opens an order from the keyboard: the number goes into its field and Enter there makes the
    // form load it. The field needs the focus first, or the key would go to another control.
    static void abrir(FormDriver &d, int numero)
    {
        d.find<QLineEdit>(QStringLiteral("dbNumero"))->setText(QString::number(numero));
        d.focus(QStringLiteral("dbNumero"));
        d.key(Qt::Key_Return);
    }
    // Triggers a menu entry by its object name, with the quick menu hidden before and after.
    // `ASSERT_NE` returns from this helper only, so after an unknown name the calling test records
    // the failure and carries on.
    static void menu(TLCT_SERVICO &f, const char *entrada)
    {
        f.MNURapido->hide();
        auto *a = f.findChild<QAction *>(QString::fromLatin1(entrada));
        ASSERT_NE(a, nullptr) << entrada;
        a->trigger();
        f.MNURapido->hide();
    }
};

TEST_F(ServiceOrderOutputs, PrintQuoteAndMailFromTheOrderForm)
{
    ordem(1, 50, "N");
    ordem(2, 53, "N", 11);
    linha("OS_SERVICO", 1, 50, 1, 2, "1", "100", "10");
    exec(QStringLiteral("UPDATE OS SET TOTAL = 100, TOTAL_SERVICO = 100 WHERE EMPRESA = 1 AND NUMERO = 50"));
    capturarPreviews();
    QString destinatario, anexo;
    // Puts a plain form under the mail dialog's name. The factory runs when that dialog is asked
    // for, so the globals it copies are the values prepared by then.
    FormRegistry::registrar(QStringLiteral("TfrmEnviarEmail"), [&] {
        destinatario = EmailDestinatario;
        anexo = EmailAnexo1;
        auto *f = new Form;
        f->setObjectName(QStringLiteral("TfrmEnviarEmail"));
        return f;
    });
    TLCT_SERVICO f;
    FormDriver::run(f, [&](FormDriver &d) {
        abrir(d, 50);
        // not invoiced: told, then printed all the same
        menu(f, "MNUImprimirOrdemServico");
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("A Ordem de serviço ainda não foi faturada !!!"));
        ASSERT_EQ(previews.size(), 1u);
        EXPECT_EQ(previews[0].settings.OpcoesPreview.CaptionPreview, QStringLiteral("Ordem de Serviços"));
        const QStringList l = Linhas(previews[0]);
        EXPECT_GE(IndiceCom(l, QStringLiteral("Alinhamento")), 0);
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbNumero"));

        // the quote opens on the order and Enter previews its page
        FormDriver::onNextModal([&](FormDriver &q) {
            EXPECT_EQ(q.find<QLineEdit>(QStringLiteral("txtNumero"))->text(), QStringLiteral("50"));
            q.focus(QStringLiteral("txtNumero"));
            // The count of drawn outputs is shared state, so the test compares it with its value
            // before Enter and not with a fixed number.
            const int antes = UltimaSaidaDesenho().pedidos;
            q.key(Qt::Key_Return);
            EXPECT_EQ(UltimaSaidaDesenho().pedidos, antes + 1);
            EXPECT_EQ(UltimaSaidaDesenho().titulo, QStringLiteral("Orçamento"));
            // another number typed: one of another company is not found
            q.find<QLineEdit>(QStringLiteral("txtNumero"))->setText(QStringLiteral("53"));
            q.key(Qt::Key_Return);
            EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Ordem de serviço não encontrada !"));
            EXPECT_EQ(UltimaSaidaDesenho().pedidos, antes + 1);
            q.key(Qt::Key_Escape);
        });
        menu(f, "MNUImprimirOrcamento");

        // the page written and the dialog opened preset with it
        FormDriver::onNextModal([](FormDriver &) {});
        f.cmdEmail->click();
        // This is the address `SetUp` gave customer 10; it must be in the global before the dialog
        // is created.
        EXPECT_EQ(destinatario, QStringLiteral("compras@mercadobom.com.br"));
        EXPECT_EQ(anexo, CaminhoHtmlOS());
        EXPECT_TRUE(QFile::exists(CaminhoHtmlOS()));
    });
    // The factory holds references to `destinatario` and `anexo`, which end with this test, so it
    // must not stay registered.
    FormRegistry::remover(QStringLiteral("TfrmEnviarEmail"));
}

TEST_F(ServiceOrderOutputs, CustomerCheckShowsTheStatementOfALateCustomer)
{
    ordem(1, 51, "N");
    // The receivable names order 0, so it reaches the statement through the customer and not
    // through order 51.
    receber(500, 1, 0, {"100"}, 10);
    // A due date well in the past keeps the instalment late whatever day the test runs on.
    exec(QStringLiteral("UPDATE RECEBER_PARCELA SET VENCIMENTO = '2020-01-01'"));
    FormRegistry::registrar(QStringLiteral("TfrmRestricao_Financeira"), [] {
        auto *f = new Form;
        f->setObjectName(QStringLiteral("TfrmRestricao_Financeira"));
        return f;
    });
    capturarPreviews();
    TLCT_SERVICO f;
    FormDriver::run(f, [&](FormDriver &d) {
        abrir(d, 51);
        f.MNURapido->hide();
        d.key(Qt::Key_F3);
        FormDriver::onNextModal([](FormDriver &) {});
        d.focus(QStringLiteral("dbCliente"));
        d.key(Qt::Key_Return);
        ASSERT_EQ(previews.size(), 1u);
        EXPECT_EQ(previews[0].settings.OpcoesPreview.CaptionPreview, QStringLiteral("Extrato de Contas a Receber"));
        EXPECT_GE(IndiceCom(Linhas(previews[0]), QStringLiteral("   1 FATURAS")), 0);
        // The answer is queued before F6, since the question comes up while the key is being
        // handled.
        Dialogs::addAnswers({Dialogs::Yes});
        d.key(Qt::Key_F6);
    });
    FormRegistry::remover(QStringLiteral("TfrmRestricao_Financeira"));
}

TEST_F(ServiceOrderOutputs, APageThatCannotBeWrittenIsToldAndNoMailIsPrepared)
{
    ordem(1, 52, "N");
    bool aberto = false;
    FormRegistry::registrar(QStringLiteral("TfrmEnviarEmail"), [&] {
        aberto = true;
        auto *f = new Form;
        f->setObjectName(QStringLiteral("TfrmEnviarEmail"));
        return f;
    });
    // a file stands where the page's folder should be
    const QString pasta = QFileInfo(CaminhoHtmlOS()).absolutePath();
    // Only the parent is made as a folder; the html path itself then becomes an empty file, so no
    // page can be written under it. The open would fail if a folder already stood there, hence the
    // assert.
    QDir().mkpath(QFileInfo(pasta).absolutePath());
    QFile bloqueio(pasta);
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    // This global is cleared first, or a path left by an earlier mail would fail the last check.
    EmailAnexo1.clear();
    TLCT_SERVICO f;
    FormDriver::run(f, [&](FormDriver &d) {
        abrir(d, 52);
        f.MNURapido->hide();
        f.cmdEmail->click();
        // Only the start of the message is compared, so what follows it may vary.
        EXPECT_TRUE(Dialogs::shownTexts().last().startsWith(QStringLiteral("Não foi possível"))) << Dialogs::shownTexts().last().toStdString();
    });
    EXPECT_FALSE(aberto);
    EXPECT_TRUE(EmailAnexo1.isEmpty());
    FormRegistry::remover(QStringLiteral("TfrmEnviarEmail"));
}

} // namespace
