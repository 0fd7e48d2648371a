// The paper documents of a title at their places, the arithmetic of open
// debts (the statement, the protest and the collection notes share it),
// the printed statement's pages and the statement's HTML page.
#include "receivables/documents/receivable_documents.h"
#include "receivables/statement/statement_data.h"
#include "receivables/statement/statement_rules.h"

#include "core/report/text_report.h"

#include <gtest/gtest.h>

namespace
{

// Keeps the expected amounts exact: the text goes straight to Decimal, with no double in between.
Decimal d(const char *t) { return Decimal::fromString(QString::fromLatin1(t)); }

// Builds a complete title in memory, so the writers run without a database. Customer and company
// have all their data filled in, and the day is fixed, so that printed lines can be compared
// character by character.
DocumentoReceber titulo(int parcelas, const char *pessoa = "J")
{
    DocumentoReceber t;
    t.titulo = QStringLiteral("NF000123");
    t.emissao = QDate(2026, 12, 1);
    t.especie = 3;
    t.especieDescricao = QStringLiteral("DUPLICATA");
    t.parcelas = parcelas;
    t.juroMora = d("0.5");
    t.multa = d("2");
    t.sacado.codigo = 10;
    t.sacado.pessoa = QString::fromLatin1(pessoa);
    t.sacado.razao = QStringLiteral("MERCADO BOM LTDA");
    t.sacado.fantasia = QStringLiteral("MERCADO BOM");
    // CNPJ and CPF are both filled whatever `pessoa` says, so the number that gets printed shows
    // which way a document decided.
    t.sacado.cnpj = QStringLiteral("11.222.333/0001-81");
    t.sacado.inscricao = QStringLiteral("9012345678");
    t.sacado.cpf = QStringLiteral("123.456.789-09");
    t.sacado.rg = QStringLiteral("1234567");
    t.sacado.endereco = QStringLiteral("RUA B");
    t.sacado.numero = QStringLiteral("45");
    t.sacado.bairro = QStringLiteral("CENTRO");
    // The spaces around the postal code are deliberate: the framed duplicata must print it
    // trimmed.
    t.sacado.cep = QStringLiteral(" 80.000-000 ");
    t.sacado.nomeCidade = QStringLiteral("CURITIBA");
    t.sacado.uf = QStringLiteral("PR");
    t.sacado.nomeZona = QStringLiteral("NORTE");
    t.sacado.ddd = QStringLiteral("41");
    t.sacado.fone = QStringLiteral("33334444");
    t.empresa.razao = QStringLiteral("LOJA TESTE LTDA");
    t.empresa.fantasia = QStringLiteral("LOJA TESTE");
    t.empresa.cnpj = QStringLiteral("11.222.333/0001-81");
    t.empresa.endereco = QStringLiteral("RUA A");
    t.empresa.bairro = QStringLiteral("CENTRO");
    t.empresa.cep = QStringLiteral("80.000-000");
    t.empresa.nomeCidade = QStringLiteral("CURITIBA");
    t.empresa.uf = QStringLiteral("PR");
    t.empresa.fone = QStringLiteral("32221111");
    t.empresaFantasia = QStringLiteral("LOJA TESTE");
    t.empresaEndereco = QStringLiteral("RUA A, 100");
    t.empresaFone = QStringLiteral("(41)3222-1111");
    t.empresaCNPJ = QStringLiteral("11.222.333/0001-81");
    // The day of printing differs from the issue date of 1 December, so a test can tell which of
    // the two a document prints.
    t.hoje = QDate(2026, 12, 16);
    // Instalment p gets bill 100 + p and falls due on the 10th of month p of 2027, so a title may
    // have twelve instalments at most before the date becomes invalid.
    for (int p = 1; p <= parcelas; ++p)
        t.parcelasTitulo.push_back({p, 100 + p, d("1234.56"), QDate(2027, p, 10), d("10")});
    // Two instalments give 2 x 1.234,56 = 2.469,12, the total printed on the framed duplicata.
    t.total = d("1234.56") * Decimal(parcelas);
    return t;
}

// Pages count from 0 and lines from 1.
QString linha(const TextReport &r, int pagina, int l) { return r.Documento().pages.at(size_t(pagina)).text(l); }

// Runs the writers through one table of expected pages and lines per page, then looks at where the
// carnet puts its sections.
TEST(ReceivableDocuments, EachInstalmentDocumentTakesAPagePerInstalmentAndTheCarnetFiveSectionsAPage)
{
    struct Caso {
        // A pointer to the writer lets a single loop drive them all. The last row has no
        // instalments and still expects one page.
        void (*escritor)(TextReport &, const DocumentoReceber &);
        int parcelas, paginas, linhas;
    } casos[] = {{&EmitirDuplicata, 3, 3, 33},      {&DuplicataComercialII, 3, 3, 35}, {&NotaPromissoria, 3, 3, 23},
                 {&NotaPromissaoA4, 3, 3, 23},      {&NPContinuo, 3, 3, 24},           {&Carnet, 3, 1, 66},
                 {&Carnet, 6, 2, 66},               {&Carnet, 5, 1, 66},               {&CartaDestino, 3, 1, 22},
                 {&EmitirDuplicata, 0, 1, 33}};
    for (const Caso &c : casos) {
        // A new report for each case, so pages of one writer do not add to the next.
        TextReport r;
        c.escritor(r, titulo(c.parcelas));
        EXPECT_EQ(r.Documento().pageCount(), c.paginas) << c.parcelas;
        EXPECT_EQ(r.TamanhoQteLinhas, c.linhas);
        EXPECT_EQ(r.OpcoesPreview.PreviewZoom, 159);
    }
    // six instalments: sections at lines 1, 13, 25, 37 and 49, the sixth on a page of its own
    TextReport r;
    Carnet(r, titulo(6));
    for (int l : {1, 13, 25, 37, 49})
        EXPECT_TRUE(linha(r, 0, l).startsWith(QStringLiteral("[LOJA TESTE"))) << l;
    EXPECT_TRUE(linha(r, 1, 1).startsWith(QStringLiteral("[LOJA TESTE")));
    EXPECT_TRUE(linha(r, 1, 13).isEmpty());
    // The numbering runs on over the page break: the section alone on page two is 06/06, not 01.
    EXPECT_TRUE(linha(r, 1, 5).startsWith(QStringLiteral("PARCELA  :06/06"))) << linha(r, 1, 5).toStdString();
    // From column 47 on the same line holds the second copy of the section, here with its own
    // caption.
    EXPECT_EQ(linha(r, 0, 9).mid(47).trimmed(), QStringLiteral("2ª VIA DO FINANCEIRO"));
    EXPECT_EQ(linha(r, 0, 5).mid(27, 8), QStringLiteral("1.234,56"));
    EXPECT_EQ(linha(r, 0, 11), QString(90, QLatin1Char('-')));
}

// Checks the width of the lines first: once that holds, a field at a fixed column can be cut out
// with mid().
TEST(ReceivableDocuments, TheFramedDuplicataKeepsItsFrameAndSplitsTheWords)
{
    TextReport r;
    EmitirDuplicata(r, titulo(2));
    // Page index 1 is the second instalment: bill 102, due on 10/02/2027.
    const ReportPage &p = r.Documento().pages.at(1);
    for (int l = 1; l <= 32; ++l) {
        if (l == 4)
            continue; // the phone line is one short of the frame
        EXPECT_EQ(p.text(l).size(), 94) << l << ": " << p.text(l).toStdString();
    }
    EXPECT_EQ(p.text(10), QStringLiteral("|  NF000123  2/ 2|         2.469,12|        102|              1.234,56|    "
                                         "10/02/2027        |"));
    // The daily rate 0.5, set right in a field of five characters.
    EXPECT_EQ(p.text(14).mid(49, 5), QStringLiteral(" 0,50"));
    EXPECT_EQ(p.text(19).mid(74, 10), QStringLiteral("80.000-000"));
    // 1.234,56 in words runs over the first 63 characters and ends in "*"
    const QString extenso = ExtensoDocumento(d("1234.56"));
    // The words fill two lines of 63 characters each, so the second line must go on exactly where
    // the first one stops.
    EXPECT_EQ(p.text(22).mid(30, 63), extenso.left(63));
    EXPECT_EQ(p.text(23).mid(30, 63), extenso.mid(63, 63));
    EXPECT_TRUE(p.text(23).mid(30, 63).endsWith(QLatin1Char('*')));
    // Index 93 is the last of the 94 columns: the text must not push the frame's right edge away.
    EXPECT_EQ(p.text(22).at(93), QLatin1Char('|'));
    // The mask leaves only the bold bit, so other styles on the cell do not matter.
    EXPECT_EQ(p.cell(2, 2)->estilo & Estilo::Negrito, Estilo::Negrito);
}

// Prints the same title for a natural person, a company and an empty kind, on three documents that
// do not all decide alike.
TEST(ReceivableDocuments, ThePersonOrCompanyTestOfEachDocument)
{
    struct Caso {
        const char *pessoa;
        bool cnpjNaDuplicataA, cnpjNaNota, cnpjNoModeloII;
    } casos[] = {{"F", false, false, false}, {"J", true, true, true}, {"", true, true, false}};
    for (const Caso &c : casos) {
        const DocumentoReceber t = titulo(1, c.pessoa);
        TextReport a, nota, ii;
        EmitirDuplicata(a, t);
        NotaPromissoria(nota, t);
        DuplicataComercialII(ii, t);
        EXPECT_EQ(linha(a, 0, 20).contains(QStringLiteral("CNPJ.......: 11.222.333/0001-81")), c.cnpjNaDuplicataA) << c.pessoa;
        EXPECT_EQ(linha(a, 0, 20).contains(QStringLiteral("RG: 1234567")), !c.cnpjNaDuplicataA) << c.pessoa;
        EXPECT_EQ(linha(nota, 0, 18).contains(QStringLiteral("11.222.333/0001-81")), c.cnpjNaNota) << c.pessoa;
        // A CNPJ fills all 18 characters of the field and a CPF only 14, hence the trim.
        EXPECT_EQ(linha(ii, 0, 22).mid(31, 18).trimmed(),
                  c.cnpjNoModeloII ? QStringLiteral("11.222.333/0001-81") : QStringLiteral("123.456.789-09"))
            << c.pessoa;
    }
}

TEST(ReceivableDocuments, ModelTwoPrintsThePlansFineAndTheDailyInterestAmount)
{
    DocumentoReceber t = titulo(1);
    TextReport r;
    DuplicataComercialII(r, t);
    EXPECT_EQ(linha(r, 0, 13).mid(33), QStringLiteral("2,00 % DE MULTA APOS O VENCIMENTO"));
    // 1.234,56 x 0,5 / 100 = 6,17 a day
    EXPECT_EQ(linha(r, 0, 14).mid(33), QStringLiteral("JUROS DE     6,17 AO DIA, APOS O VENCIMENTO."));
    // With a zero fine the line must stay empty and not print 0,00 %. A second report is used, as
    // the first already holds a page.
    t.multa = Decimal();
    TextReport semMulta;
    DuplicataComercialII(semMulta, t);
    EXPECT_TRUE(linha(semMulta, 0, 13).isEmpty());
}

// Prints one small value on the framed note and on the two pre-printed ones, which share the data
// but differ in filling and position.
TEST(ReceivableDocuments, TheNotesFillTheValueAndPrintTheDayOfPrinting)
{
    DocumentoReceber t = titulo(1);
    // 50,00 is short enough to show the filling; a longer value would hide it.
    t.parcelasTitulo[0].valor = d("50");
    TextReport framed, a4, continuo;
    NotaPromissoria(framed, t);
    NotaPromissaoA4(a4, t);
    NPContinuo(continuo, t);
    const ReportPage &p = framed.Documento().pages.at(0);
    for (int l = 2; l <= 22; ++l)
        EXPECT_EQ(p.text(l).size(), 88) << l << ": " << p.text(l).toStdString();
    // The value is filled with asterisks on the left to ten characters: five of them before 50,00.
    EXPECT_TRUE(p.text(4).endsWith(QStringLiteral("Valor   R$: *****50,00  |"))) << p.text(4).toStdString();
    // This is the day of printing, the title's `hoje`, and not its issue date of 01/12/2026.
    EXPECT_TRUE(p.text(18).contains(QStringLiteral("Data da Emissao 16/12/2026"))) << p.text(18).toStdString();
    EXPECT_TRUE(p.text(6).mid(9).startsWith(QStringLiteral("10 de janeiro de 2027 "))) << p.text(6).toStdString();
    // the pre-printed notes: the value follows "R$ " unpadded, each at its form's place
    EXPECT_EQ(linha(a4, 0, 5).mid(79), QStringLiteral("R$ 50,00"));
    EXPECT_EQ(linha(continuo, 0, 6).mid(83), QStringLiteral("R$ 50,00"));
    // Bill 101 filled with zeros to seven digits.
    EXPECT_EQ(linha(a4, 0, 5).mid(14, 7), QStringLiteral("0000101"));
    EXPECT_EQ(linha(continuo, 0, 17).mid(19), QStringLiteral("RUA B Nr: 45  NORTE"));
    // The comparison takes the whole rest of the line: the A4 note prints the street alone, while
    // the continuous one adds the number and the zone.
    EXPECT_EQ(linha(a4, 0, 18).mid(19), QStringLiteral("RUA B"));
}

// The same layout is used with the two sides swapped: the customer's data on one envelope, the
// company's on the other.
TEST(ReceivableDocuments, TheEnvelopes)
{
    const DocumentoReceber t = titulo(1);
    TextReport destino, remetente;
    CartaDestino(destino, t);
    CartaRemetente(remetente, t);
    EXPECT_EQ(linha(destino, 0, 12).mid(4), QStringLiteral("DESTINO.:MERCADO BOM"));
    EXPECT_EQ(linha(destino, 0, 15).mid(4), QStringLiteral("CIDADE..:CURITIBA - PR"));
    EXPECT_EQ(linha(remetente, 0, 12).mid(4), QStringLiteral("REMETENTE:LOJA TESTE"));
    // One dot more than on the other envelope, because REMETENTE: is one character longer than
    // DESTINO.: and the colons stay in line.
    EXPECT_EQ(linha(remetente, 0, 15).mid(4), QStringLiteral("CIDADE...:CURITIBA - PR"));
    // The phone comes from the company record without the area code, not from the formatted
    // empresaFone.
    EXPECT_EQ(linha(remetente, 0, 17).mid(4), QStringLiteral("FONE.....:32221111"));
}

// an instalment of the statement due on `vencimento`
ParcelaExtrato parcela(const char *valor, const char *recebido, const QDate &vencimento, const char *juroMora,
                       const char *cartorio = "0", const char *protesto = "0")
{
    ParcelaExtrato p;
    p.fatura = 7;
    p.parcela = 1;
    p.parcelas = 3;
    p.valor = d(valor);
    p.valorRecebido = d(recebido);
    p.vencimento = vencimento;
    p.juroMora = d(juroMora);
    p.taxaCartorio = d(cartorio);
    p.taxaProtesto = d(protesto);
    // No expected amount takes this discount off: the undue row of 100 with 40 received stays at
    // 60.
    p.valorDesconto = d("2");
    return p;
}

// Covers an overdue, an undue and a practically settled instalment, and then the interest
// functions on their own.
TEST(OpenDebts, TheStatementsValuesOfAnOpenInstalment)
{
    const QDate hoje(2026, 12, 16);
    struct Caso {
        // The instalment is part of the case and is filled in place by CalcularParcelaExtrato.
        // First row: 100 - 40 = 60 open, 60 x 1 % x 5 = 3 interest, and 60 + 3 + 10 + 5 = 78. The
        // second has the same amounts but is not due, so neither interest nor fees are added. In
        // the third only 0.005 is open, which counts as settled.
        ParcelaExtrato p;
        int atraso;
        const char *juros, *receber, *situacao;
    } casos[] = {
        {parcela("100", "40", hoje.addDays(-5), "1", "10", "5"), 5, "3", "78", "VENCIDA !!!"},
        {parcela("100", "40", hoje.addDays(5), "1", "10", "5"), -5, "0", "60", "A RECEBER"},
        {parcela("100", "99.995", hoje.addDays(-5), "1"), 5, "0", "0.005", "QUITADO !!!"},
        // halves go to even: 33,33 x 0,15 % x 1 = 0,049995 -> 0,05; 10,05 x 0,5 % x 1 = 0,05025 -> 0,05
        {parcela("10.05", "0", hoje.addDays(-1), "0.5"), 1, "0.05", "10.10", "VENCIDA !!!"},
    };
    for (Caso &c : casos) {
        CalcularParcelaExtrato(c.p, hoje);
        // Before the due date the delay is negative, not zero.
        EXPECT_EQ(c.p.atraso, c.atraso);
        EXPECT_EQ(c.p.juros, d(c.juros)) << c.p.juros.toString().toStdString();
        EXPECT_EQ(c.p.valorReceber, d(c.receber)) << c.p.valorReceber.toString().toStdString();
        EXPECT_EQ(c.p.situacao, QString::fromUtf8(c.situacao));
        EXPECT_EQ(c.p.numeroParcela, QStringLiteral("01/03"));
    }
    // the daily interest of the protest and of the collection notes
    EXPECT_EQ(JurosAtraso(d("100"), d("0.5"), 10).roundHalfEven(2), d("5"));
    EXPECT_EQ(JurosAtraso(d("50"), d("1"), 10).roundHalfEven(2), d("5"));
    // A negative delay earns nothing; it does not turn into a credit.
    EXPECT_EQ(JurosAtraso(d("100"), d("1"), -3), Decimal());
    // a returned cheque earns the settings' rate; one not returned, none
    const JurosCheque devolvido = CalcularJurosCheque(d("200"), hoje.addDays(-10), true, d("0.3"), hoje);
    EXPECT_EQ(devolvido.dias, 10);
    // 200 x 0,3 % x 10 days = 6.
    EXPECT_EQ(devolvido.juros, d("6"));
    EXPECT_EQ(CalcularJurosCheque(d("200"), hoje.addDays(-10), false, d("0.3"), hoje).juros, Decimal());
}

// Uses one overdue and one undue row, so each total shows whether it takes both or only the first.
TEST(OpenDebts, TheTotalsCountOnlyOverdueRowsAsPending)
{
    const QDate hoje(2026, 12, 16);
    std::vector<ParcelaExtrato> ps = {parcela("100", "40", hoje.addDays(-5), "1", "10", "5"),
                                      parcela("50", "0", hoje.addDays(3), "1")};
    // The rows are calculated first, because the totals are built from the fields that this call
    // fills.
    for (ParcelaExtrato &p : ps)
        CalcularParcelaExtrato(p, hoje);
    const TotaisPendentes t = TotalizarPendentes(ps);
    EXPECT_EQ(t.textoPendentes(), QStringLiteral("(001) Fatura(s) pendente !!!"));
    // Only the open amount of the overdue row, without its interest of 3 or its fees of 15.
    EXPECT_EQ(t.totalVencido, d("60"));
    EXPECT_EQ(t.totalJuros, d("3"));
    EXPECT_EQ(t.vencidoMaisJuros(), d("63"));
    // This total takes both rows with their charges: 78 + 50 = 128.
    EXPECT_EQ(t.total, d("128"));
}

// Builds a statement in memory for the print and the HTML page: alternating rows, one returned
// cheque and the totals.
ExtratoCliente extrato(int parcelas, const QDate &hoje)
{
    ExtratoCliente e;
    e.cliente.existe = true;
    e.cliente.pessoa.codigo = 10;
    e.cliente.pessoa.pessoa = QStringLiteral("J");
    // The customer's texts contain <, >, & and quotes, which the HTML page has to escape and the
    // print has to leave as they are.
    e.cliente.pessoa.razao = QStringLiteral("MERCADO <BOM> & CIA");
    e.cliente.pessoa.fantasia = QStringLiteral("MERCADO <BOM>");
    e.cliente.pessoa.cnpj = QStringLiteral("11.222.333/0001-81");
    e.cliente.pessoa.endereco = QStringLiteral("RUA \"B\"");
    for (int i = 0; i < parcelas; ++i) {
        // Odd rows are five days late and even rows are due in five days. Row 0 has only 0.005
        // open, so it counts as settled.
        ParcelaExtrato p = parcela("100", i == 0 ? "99.995" : "40", hoje.addDays(i % 2 ? -5 : 5), "1", "10", "5");
        p.fatura = 1000 + i;
        p.titulo = QStringLiteral("DOC<%1>").arg(i);
        CalcularParcelaExtrato(p, hoje);
        e.parcelas.push_back(p);
    }
    ChequeExtrato ch;
    ch.codigo = 5;
    ch.valor = d("200");
    ch.vencimento = hoje.addDays(-10);
    ch.devolvido = true;
    ch.nomeBanco = QStringLiteral("BANCO DO BRASIL");
    e.cheques.push_back(ch);
    // Added up last, when each row has been calculated.
    e.totais = TotalizarPendentes(e.parcelas);
    return e;
}

// Looks for the bill numbers at the page edges, then reads single columns of an overdue row and of
// the cheque.
TEST(CustomerStatement, ThePrintLeavesOutSettledRowsPagesAt63AndChargesReturnedCheques)
{
    const QDate hoje(2026, 12, 16);
    // 70 rows, the first settled but for half a cent: 69 printed, 54 on page 1, the rest from line 1
    TextReport r;
    ImprimirExtrato(r, extrato(70, hoje), QStringLiteral("LOJA TESTE"), hoje, d("0.3"));
    const ReportDocument &doc = r.Documento();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.pages[0].text(4), QStringLiteral("Cliente...: 00010-MERCADO <BOM> & CIA"));
    EXPECT_TRUE(doc.pages[0].text(10).trimmed().startsWith(QStringLiteral("1001"))) << doc.pages[0].text(10).toStdString();
    EXPECT_TRUE(doc.pages[0].text(63).trimmed().startsWith(QStringLiteral("1054")));
    EXPECT_TRUE(doc.pages[1].text(1).trimmed().startsWith(QStringLiteral("1055"))) << doc.pages[1].text(1).toStdString();
    const ReportPage &p2 = doc.pages[1];
    // The line is searched for by its text. It stays 0 when nothing matches, and the ASSERT then
    // stops the test before a wrong line is read.
    int totais = 0;
    for (int l = 1; l <= p2.lineCount(); ++l)
        if (p2.text(l).contains(QStringLiteral(" FATURAS")))
            totais = l;
    ASSERT_GT(totais, 0);
    // The count is of the printed rows: 70 less the settled one.
    EXPECT_TRUE(p2.text(totais).startsWith(QStringLiteral("  69 FATURAS"))) << p2.text(totais).toStdString();
    // an overdue row: 60 open, 3 interest, no discount, 78 total
    const QString vencida = doc.pages[0].text(10);
    // The columns are cut at fixed positions and trimmed, so a value that strays into the next
    // column fails here.
    EXPECT_EQ(vencida.mid(37, 10).trimmed(), QStringLiteral("60,00"));
    EXPECT_EQ(vencida.mid(47, 8).trimmed(), QStringLiteral("0,00"));
    EXPECT_EQ(vencida.mid(63, 9).trimmed(), QStringLiteral("3,00"));
    EXPECT_EQ(vencida.mid(89, 9).trimmed(), QStringLiteral("78,00"));
    // the returned cheque 10 days late: 6,00 at 0,3 % a day
    int cheque = 0;
    // Only the first 13 characters of the bank's name are searched for, as the column may not hold
    // all of it.
    for (int l = 1; l <= p2.lineCount(); ++l)
        if (p2.text(l).contains(QStringLiteral("BANCO DO BRAS")))
            cheque = l;
    ASSERT_GT(cheque, 0);
    EXPECT_EQ(p2.text(cheque).mid(81, 3).trimmed(), QStringLiteral("10"));
    // 200 x 0,3 % x 10 days, at the rate passed to ImprimirExtrato.
    EXPECT_EQ(p2.text(cheque).mid(88).trimmed(), QStringLiteral("6,00"));
    EXPECT_TRUE(p2.text(cheque + 2).startsWith(QStringLiteral("1 REGISTROS LISTADOS")));
}

TEST(CustomerStatement, TheHtmlPageEscapesTheDatabaseTexts)
{
    // HtmlExtrato is given no day, so the rows are built around the current date and not the fixed
    // one of the other tests.
    const QDate hoje = QDate::currentDate();
    const QString html = HtmlExtrato(extrato(2, hoje), QStringLiteral("LOJA & FILHOS"));
    EXPECT_TRUE(html.startsWith(QStringLiteral("<html>\r\n<body>\r\n<h5>Empresa:LOJA &amp; FILHOS</h5>\r\n")));
    EXPECT_TRUE(html.contains(QStringLiteral("<h5>Cliente:MERCADO &lt;BOM&gt;</h5>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<h5>CNPJ:11.222.333/0001-81</h5>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<h5>Endereço:RUA &quot;B&quot; </h5>")));
    EXPECT_TRUE(html.contains(QStringLiteral(">DOC&lt;1&gt;</td>")));
    // The unescaped name must not turn up anywhere, not only in the places checked above.
    EXPECT_FALSE(html.contains(QStringLiteral("<BOM>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td bgcolor=\"#F0F0F0\" align=\"right\">78,00</td>")));
    EXPECT_TRUE(html.contains(QStringLiteral("<td bgcolor=\"#F0F0F0\" align=\"left\">Vencido</td>")));
    // The page counts both rows, while the print leaves the settled one out.
    EXPECT_TRUE(html.contains(QStringLiteral("2 Faturas")));
    // 78 + 0.005 = 78.005, shown as 78,01: the half cent is rounded up here, where rounding to
    // even would give 78,00.
    EXPECT_TRUE(html.contains(QStringLiteral(" Total R$: 78,01")));
}

} // namespace
