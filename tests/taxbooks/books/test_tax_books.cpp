// The entry and exit tax books printed to text and read back: the line
// groups of the detail, cancelled and voided documents, the receipt
// references with their warnings, the book totals on line 62, the CFOP and
// state summaries (groups, sub-totals, page breaks before every line),
// amounts never cut, the terms and the page numbering; the books' rows read
// from a database (every row of the working company's month, also without
// supplier, customer or city); and both forms driven by keys from their
// menu items.
#include "tests/support/main_module_db.h"
#include "tests/support/register_db.h"

#include "taxbooks/books/entry_book.h"
#include "taxbooks/books/exit_book.h"
#include "taxbooks/books/tax_book_forms.h"
#include "taxbooks/taxbooks_registration.h"

#include "core/access/form_launcher.h"
#include "core/korvat/korvat.h"
#include "core/mainmenu/main_menu.h"
#include "core/report/report_output.h"
#include "core/report/text_report.h"
#include "core/ui/form_driver.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace
{

QString s(const char *utf8) { return QString::fromUtf8(utf8); }
Decimal d(const char *v) { return Decimal::fromString(QString::fromLatin1(v)); }

EmpresaLivro empresa()
{
    EmpresaLivro e;
    e.RAZAO = s("LOJA TESTE LTDA");
    e.CNPJ = s("11.222.333/0001-81");
    e.INSCRICAO = s("1234567890");
    e.ENDERECO = s("RUA A");
    e.NUMERO = s("100");
    e.CEP = s("80.000-000");
    e.UF = s("PR");
    e.NOME_CIDADE = s("CURITIBA");
    e.NOME_RESPONSAVEL = s("MARIA SOUZA");
    e.CPF = s("123.456.789-09");
    e.NOME_CONTADOR = s("JOSE CONTADOR");
    e.CRC = s("PR-012345/O");
    return e;
}

ParametrosLivro parametros(bool termos = false)
{
    ParametrosLivro p;
    p.inicio = QDate(2024, 5, 1);
    p.fim = QDate(2024, 5, 31);
    p.termos = termos;
    p.hoje = QDate(2024, 6, 3);
    return p;
}

NomesLivro nomes()
{
    NomesLivro n;
    n.cfops = {{1102, s("COMPRA PARA COMERCIALIZACAO")}, {1403, s("COMPRA COM ST")}, {3102, s("COMPRA IMPORTACAO")},
               {5102, s("VENDA DE MERCADORIA")}, {5405, s("VENDA COM ST")}, {6102, s("VENDA FORA DO ESTADO")}};
    n.estados = {{s("PR"), s("PARANA")}, {s("SP"), s("SAO PAULO")}};
    return n;
}

LinhaLivroEntrada entrada(int nf, int cfop, const char *valor, const char *icms, int situacao = 0,
                          const char *uf = "PR")
{
    LinhaLivroEntrada l;
    l.entrada = QDate(2024, 5, 2);
    l.emissao = QDate(2024, 4, 30);
    l.nf = nf;
    l.situacao = situacao;
    l.serie = s("1");
    l.razao = s("DISTRIBUIDORA SUL");
    l.cnpj = s("33.444.555/0001-66");
    l.uf = s(uf);
    l.cfop = cfop;
    l.valorContabil = d(valor);
    l.base = d(valor);
    l.aliquota = d("18");
    l.imposto = d(icms);
    return l;
}

LinhaLivroSaida saida(int nf, int cfop, const char *valor, int situacao = 0, const char *uf = "PR")
{
    LinhaLivroSaida l;
    l.nf = nf;
    l.numero = 1000 + nf;
    l.situacao = situacao;
    l.serie = s("1");
    l.uf = s(uf);
    l.emissao = QDate(2024, 5, 7);
    l.cfop = cfop;
    l.valorContabil = d(valor);
    l.base = d(valor);
    l.aliquota = d("18");
    l.imposto = d(valor) * d("0.18");
    l.isentas = d("1");
    l.outras = d("2");
    return l;
}

// the pages of a report as text
std::vector<QStringList> paginas(const TextReport &r)
{
    std::vector<QStringList> v;
    for (const ReportPage &p : r.Documento().pages)
        v.push_back(p.lines());
    return v;
}

// the lines of a page that hold the text
QStringList com(const QStringList &pagina, const QString &texto)
{
    QStringList l;
    for (const QString &linha : pagina)
        if (linha.contains(texto))
            l << linha;
    return l;
}

// the text of a condensed field placed at a column of the 12-per-inch grid
QString campo(const QString &linha, int coluna, int largura)
{
    return linha.mid(LinhaDoLivro::posicao(coluna) - 1, largura);
}

// whether the text stands with its last character at the end of the field
bool terminaEm(const QString &linha, int coluna, int largura, const QString &texto)
{
    return linha.mid(LinhaDoLivro::posicao(coluna) - 1 + largura - texto.size(), texto.size()) == texto;
}

int linhaDe(const QStringList &pagina, const QString &texto)
{
    for (int i = 0; i < pagina.size(); ++i)
        if (pagina[i].contains(texto))
            return i + 1;
    return 0;
}

// ------------------------------------------------------------ entry book

TEST(LivroFiscalEntrada, LineGroupsCancelledDocumentsAndTheCfopSummary)
{
    FonteLivroEntrada f;
    f.nomes = nomes();
    f.linhas = {entrada(123, 1102, "100", "18"), entrada(123, 1403, "50", "0"), entrada(124, 1102, "70", "12.6", 2),
                entrada(125, 3102, "30", "0", 0, "SP")};
    f.linhas[1].isentas = d("50");
    f.linhas[3].outras = d("30");
    TextReport r;
    ImprimirLivroEntrada(r, empresa(), parametros(), f);
    const auto pg = paginas(r);
    ASSERT_EQ(pg.size(), 2u); // the detail, then the summaries on a page of their own
    const QStringList &p1 = pg[0];
    EXPECT_TRUE(p1[1].startsWith(s("|                R E G I S T R O  D E  E N T R A D A")));
    EXPECT_TRUE(p1[2].startsWith(s("|Empresa.......: LOJA TESTE LTDA")));
    EXPECT_TRUE(p1[4].startsWith(s("|Folha.........: 0001         MES OU PERIODO/ANO :01/05/2024 a 31/05/2024")));

    // two rows of invoice 123: two line groups with the document's data
    const QString a = p1[12], fornecedorA = p1[13], b = p1[14], c = p1[16], e = p1[17];
    for (const QString &l : {a, b}) {
        EXPECT_EQ(campo(l, 2, 10), s("02/05/2024"));
        EXPECT_EQ(campo(l, 17, 7), s("    123"));
        EXPECT_EQ(campo(l, 23, 10), s("30/04/2024"));
        EXPECT_EQ(campo(l, 31, 18), s("33.444.555/0001-66"));
    }
    EXPECT_EQ(campo(a, 47, 12), s("      100,00"));
    EXPECT_EQ(campo(a, 60, 5), s(" 1102"));
    EXPECT_EQ(campo(a, 65, 4), s("ICMS"));
    EXPECT_EQ(campo(a, 69, 1), s("1")); // with credit
    EXPECT_EQ(campo(a, 82, 5), s("18,00"));
    EXPECT_EQ(campo(a, 88, 11), s("      18,00"));
    EXPECT_EQ(campo(fornecedorA, 17, 38), s("DISTRIBUIDORA SUL....................."));
    EXPECT_EQ(campo(b, 69, 1), s("2")); // exempt
    // the cancelled invoice: one line, no supplier line under it
    EXPECT_EQ(campo(c, 17, 7), s("    124"));
    EXPECT_EQ(campo(c, 72, 17), s("C A N C E L A D A"));
    EXPECT_FALSE(c.contains(s("ICMS")));
    EXPECT_EQ(campo(e, 17, 7), s("    125"));
    EXPECT_EQ(campo(e, 69, 1), s("3")); // other

    // the summaries leave the cancelled invoice out; 1000 with two CFOPs has
    // its sub-total, the import CFOP stands alone under an empty group line
    const QStringList &p2 = pg[1];
    EXPECT_EQ(p2[13], s("|                          RESUMO DE OPERACOES E PRESTACOES POR CODIGO FISCAL                  |"));
    const int grupo1 = linhaDe(p2, s("  1000 - ENTRADAS E/OU AQUISICOES DE SERVICOS DO ESTADO"));
    EXPECT_EQ(grupo1, 18);
    const QString l1102 = p2[grupo1];
    EXPECT_EQ(campo(l1102, 5, 4), s("1102"));
    EXPECT_EQ(campo(l1102, 9, 40), s("COMPRA PARA COMERCIALIZACAO............."));
    EXPECT_EQ(campo(l1102, 38, 4), s("ICMS"));
    EXPECT_EQ(campo(l1102, 42, 14), s("        100,00"));
    EXPECT_EQ(campo(l1102, 64, 14), s("         18,00"));
    const QStringList subtotal = com(p2, s("SUB-TOTAIS....."));
    ASSERT_EQ(subtotal.size(), 1);
    EXPECT_EQ(campo(subtotal[0], 42, 14), s("        150,00"));
    EXPECT_EQ(linhaDe(p2, s("SUB-TOTAIS")), grupo1 + 4); // after an empty line
    const int l3102 = linhaDe(p2, s("COMPRA IMPORTACAO"));
    EXPECT_EQ(l3102, grupo1 + 7);
    EXPECT_EQ(p2[l3102 - 2], QString()); // the empty group line
    const QStringList total = com(p2, s("TOTAL GERAL......."));
    ASSERT_EQ(total.size(), 1);
    EXPECT_EQ(campo(total[0], 42, 14), s("        180,00"));
    EXPECT_EQ(campo(total[0], 75, 14), s("         50,00"));
    EXPECT_EQ(campo(total[0], 86, 14), s("         30,00"));
    // the states of the same rows
    const QStringList pr = com(p2, s("PARANA")), sp = com(p2, s("SAO PAULO"));
    ASSERT_EQ(pr.size(), 1);
    ASSERT_EQ(sp.size(), 1);
    EXPECT_EQ(campo(pr[0], 42, 14), s("        150,00"));
    EXPECT_EQ(campo(com(p2, s("TOTAIS......."))[0], 42, 14), s("        180,00"));
}

TEST(LivroFiscalEntrada, TermsFromPageOneToOneAndThePagesNumberedFromTheFirstTyped)
{
    FonteLivroEntrada f;
    f.linhas = {entrada(1, 1102, "10", "1.8")};
    TextReport r;
    ImprimirLivroEntrada(r, empresa(), parametros(true), f);
    const auto pg = paginas(r);
    ASSERT_EQ(pg.size(), 4u);
    const QStringList &abertura = pg.front(), &encerramento = pg.back();
    EXPECT_TRUE(abertura[4].contains(s("TERMO DE ABERTURA")));
    EXPECT_TRUE(abertura[8].contains(s("   LIVRO NR: 0001")));
    EXPECT_TRUE(abertura[11].contains(s("REGISTRO DE ENTRADAS")));
    EXPECT_TRUE(abertura[17].contains(s("Contém este livro, 00001 folhas eletronicamente numeradas de")));
    EXPECT_TRUE(abertura[18].contains(s("000001 a 000001 e servirá para lançamento das  operações  do")));
    EXPECT_TRUE(abertura[33].contains(s("CURITIBA,") + ExtensoMes(QDate(2024, 6, 3))));
    EXPECT_TRUE(abertura[41].contains(s("CPF - 123.456.789-09")));
    EXPECT_TRUE(abertura[47].contains(s("CRC - PR-012345/O")));
    EXPECT_TRUE(encerramento[4].contains(s("TERMO DE ENCERRAMENTO")));
    EXPECT_TRUE(encerramento[41].contains(s("(assinatura do contribuinte ou seu representante legal)")));
    EXPECT_EQ(encerramento.size(), 47); // no CRC line
    for (const QStringList *termo : {&abertura, &encerramento})
        EXPECT_TRUE(com(*termo, s("Folha")).isEmpty());
    // the book pages carry the headers, numbered from the first page typed
    ParametrosLivro p = parametros(false);
    p.paginaInicial = 7;
    TextReport n;
    ImprimirLivroEntrada(n, empresa(), p, f);
    const auto livro = paginas(n);
    ASSERT_EQ(livro.size(), 2u);
    EXPECT_TRUE(livro[0][4].startsWith(s("|Folha.........: 0007")));
    EXPECT_TRUE(livro[1][4].startsWith(s("|Folha.........: 0008")));
}

TEST(LivroFiscalEntrada, SummariesBreakThePageBeforeEveryLineAndNoAmountIsCut)
{
    FonteLivroEntrada f;
    f.nomes = nomes();
    // 60 CFOPs of group 1 and one of 2 fill the summary page past its end
    for (int i = 0; i < 60; ++i)
        f.linhas.push_back(entrada(i + 1, 1100 + i, "10", "1.8"));
    f.linhas.push_back(entrada(99, 2102, "12345678.9", "2222222.2"));
    TextReport r;
    ImprimirLivroEntrada(r, empresa(), parametros(), f);
    const auto pg = paginas(r);
    ASSERT_GE(pg.size(), 4u);
    for (size_t i = 0; i < pg.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LE(pg[i].size(), 63); // nothing from line 64 on
        EXPECT_TRUE(pg[i][0].startsWith(s("+----")));
        EXPECT_TRUE(pg[i][4].startsWith(QStringLiteral("|Folha.........: %1").arg(i + 1, 4, 10, QLatin1Char('0'))));
    }
    // the state summary's heading stays together on the last page
    const QStringList &ultima = pg.back();
    const int titulo = linhaDe(ultima, s("DEMONSTRATIVO POR ESTADO"));
    ASSERT_GT(titulo, 0);
    EXPECT_TRUE(ultima[titulo].contains(s("VLR.CONTABIL")));
    // an accounting value of more than ten million keeps every digit, its
    // last one under the field's end
    QStringList grande;
    for (const QStringList &p : pg)
        for (const QString &l : p)
            if (campo(l, 17, 7) == s("     99") && campo(l, 65, 4) == s("ICMS"))
                grande << l;
    ASSERT_EQ(grande.size(), 1);
    EXPECT_TRUE(terminaEm(grande[0], 47, 12, s("12.345.678,90")));
    EXPECT_TRUE(terminaEm(grande[0], 88, 11, s("2.222.222,20")));
    const QStringList total = com(ultima, s("TOTAL GERAL"));
    ASSERT_EQ(total.size(), 1);
    EXPECT_TRUE(terminaEm(total[0], 42, 14, s("12.346.278,90"))); // 60 x 10,00 more
}

// ------------------------------------------------------------ exit book

TEST(LivroFiscalSaida, ReceiptReferencesAndTheirWarnings)
{
    const struct {
        int cfop, situacao;
        QStringList avisos;
    } casos[] = {
        {5929, 8, {}},
        {6929, 8, {}},
        {5102, 8, {s("Atenção: CFOP Errado !!! 1077")}},
        {5929, 0, {s("Atenção: Situação do Documento Errado  !!!\nCodigo dever ser = 8\nNumero Lançamento :1077")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cfop * 10 + c.situacao);
        FonteLivroSaida f;
        LinhaLivroSaida l = saida(77, c.cfop, "40", c.situacao);
        l.cupom = 123;
        l.ecf = 2;
        f.linhas = {l};
        TextReport r;
        EXPECT_EQ(ImprimirLivroSaida(r, empresa(), parametros(), VarianteSaida::ICMS, f), c.avisos);
        const QStringList p1 = paginas(r)[0];
        EXPECT_EQ(campo(p1[13], 55, 54), s("NOTA FISCAL REFERENCIADA ECF:002 CUPOM FISCAL :0000123"));
        EXPECT_EQ(campo(p1[13], 30, 9), s("    40,00"));
        // adds nothing to the book totals nor to the summaries
        EXPECT_EQ(campo(p1[61], 27, 13), s("         0,00"));
        EXPECT_TRUE(com(paginas(r)[1], QString::number(c.cfop)).isEmpty());
    }
}

TEST(LivroFiscalSaida, DetailTotalsOnLine62AndSummariesOfTheVariants)
{
    FonteLivroSaida f;
    f.nomes = nomes();
    f.linhas = {saida(10, 5102, "100"), saida(11, 5102, "0", 2), saida(12, 5102, "0", 5), saida(13, 6102, "50", 0, "SP"),
                saida(14, 5405, "20", 3)};
    f.linhas[4].cancelada = true; // situation 3 marked cancelled: in the detail, out of the summaries
    for (const VarianteSaida v : {VarianteSaida::ICMS, VarianteSaida::IPI}) {
        const bool icms = v == VarianteSaida::ICMS;
        SCOPED_TRACE(icms ? "ICMS" : "IPI");
        TextReport r;
        EXPECT_TRUE(ImprimirLivroSaida(r, empresa(), parametros(), v, f).isEmpty());
        const auto pg = paginas(r);
        ASSERT_EQ(pg.size(), 2u);
        const QStringList &p1 = pg[0];
        EXPECT_EQ(p1[1], s("|                                  R E G I S T R O  D E  S A I D A                             |"));
        EXPECT_EQ(p1[4], s("|Folha.........: 0001         MES OU PERIODO/ANO :01/05/2024 a 31/05/2024                      |"));
        const QString a = p1[13];
        EXPECT_EQ(campo(a, 3, 2), s("NF"));
        EXPECT_EQ(campo(a, 12, 8), s("10      "));
        EXPECT_EQ(campo(a, 21, 2), s("07"));
        EXPECT_EQ(campo(a, 24, 2), s("PR"));
        EXPECT_EQ(campo(a, 30, 9), s("   100,00"));
        EXPECT_EQ(campo(a, 45, 4), s("5102"));
        EXPECT_EQ(campo(a, 50, 4), icms ? s("ICMS") : s("IPI "));
        EXPECT_EQ(campo(a, 70, 11), s("      18,00"));
        EXPECT_EQ(campo(a, 80, 11), icms ? s("       1,00") : QString());
        EXPECT_EQ(campo(p1[14], 30, 9), s("cancelada"));
        EXPECT_EQ(campo(p1[15], 30, 11), s("inutilizada"));
        // totals: 100 + 50 + 20 (situation 3 counts in the detail)
        EXPECT_EQ(p1.size(), 62);
        EXPECT_EQ(campo(p1[61], 27, 13), s("       170,00"));
        EXPECT_EQ(campo(p1[61], 54, 13), s("       170,00"));
        EXPECT_EQ(campo(p1[61], 70, 12), s("       30,60"));
        EXPECT_EQ(campo(p1[61], 80, 12), icms ? s("        3,00") : QString());

        // summaries: 5000 and 6000, each group with its sub-total, the
        // cancelled and voided invoices out
        const QStringList &p2 = pg[1];
        EXPECT_EQ(linhaDe(p2, s("RESUMO DE OPERACOES")), 14);
        EXPECT_EQ(linhaDe(p2, s("  5000 - SAIDAS OU PRESTACOES DE SERVICOS PARA O ESTADO")), 18);
        EXPECT_EQ(campo(p2[18], 42, 14), s("        100,00"));
        EXPECT_EQ(linhaDe(p2, s("SUB-TOTAIS")), 20);
        EXPECT_EQ(linhaDe(p2, s("  6000 - SAIDAS OU PRESTACOES DE SERVICOS PARA OUTROS ESTADOS")), 23);
        EXPECT_EQ(com(p2, s("SUB-TOTAIS")).size(), 2); // a group of one CFOP prints its sub-total
        const QString total = com(p2, s("TOTAL GERAL"))[0];
        EXPECT_EQ(campo(total, 42, 14), s("        150,00"));
        EXPECT_EQ(campo(total, 75, 14), icms ? s("          2,00") : QString());
        const QString sp = com(p2, s("SAO PAULO"))[0];
        EXPECT_EQ(campo(sp, 36, 14), s("         50,00"));
        EXPECT_TRUE(com(p2, s("|  UF  ESTADO")).front().contains(icms ? s("ISENTAS") : s("IPI  ")));
    }
}

TEST(LivroFiscalSaida, TotalsStandOnLine62OfTheLastDetailPage)
{
    FonteLivroSaida f;
    for (int i = 0; i < 50; ++i)
        f.linhas.push_back(saida(i + 1, 5102, "10"));
    TextReport r;
    ImprimirLivroSaida(r, empresa(), parametros(), VarianteSaida::ST, f);
    const auto pg = paginas(r);
    ASSERT_EQ(pg.size(), 3u);
    EXPECT_EQ(pg[0].size(), 59); // rows 14 to 59, nothing on line 62
    EXPECT_EQ(campo(pg[1][13], 12, 8), s("47      "));
    EXPECT_EQ(pg[1].size(), 62);
    EXPECT_EQ(campo(pg[1][61], 27, 13), s("       500,00"));
    EXPECT_TRUE(pg[1][4].startsWith(s("|Folha.........: 0002")));
}

// ------------------------------------------------------------ database

class LivrosFiscaisNoBanco : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        ReportOutput::setModo(ReportOutput::Modo::Suprimido);
        for (const char *sql : {
                 "INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (8, 'SAO PAULO', 'SP', 2)",
                 "INSERT INTO FORNECEDOR (EMPRESA, FORNECEDOR, RAZAO, FANTASIA, CADASTRO, ENDERECO, BAIRRO, CEP, "
                 "CIDADE, CNPJ) VALUES (1, 20, 'ZETA COMERCIO', 'ALFA', '2024-01-01', 'RUA C', 'CENTRO', '1', 8, "
                 "'33.444.555/0001-66')",
                 // a supplier whose city is not in the register
                 "INSERT INTO FORNECEDOR (EMPRESA, FORNECEDOR, RAZAO, FANTASIA, CADASTRO, ENDERECO, BAIRRO, CEP, "
                 "CIDADE) VALUES (1, 21, 'BETA LTDA', 'BETA', '2024-01-01', 'RUA D', 'CENTRO', '1', 999)",
                 "UPDATE OR INSERT INTO CFOP (CFOP, DESCRICAO) VALUES (1102, 'COMPRA PARA COMERCIALIZACAO') "
                 "MATCHING (CFOP)",
                 "UPDATE OR INSERT INTO ESTADO (CODIGO, ESTADO, NOME) VALUES (35, 'SP', 'SAO PAULO') MATCHING (CODIGO)",
                 "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP) "
                 "VALUES (1, 11, 'J', 'PAULISTA', 'PAULISTA LTDA', 8, 'RUA D', 'CENTRO', '1')",
             })
            exec(QString::fromLatin1(sql));
        // inbound: by entry date then trade name; 4 without supplier, 5
        // of another company, 6 entered in June
        const struct {
            int empresa, numero, fornecedor;
            const char *entrada;
        } notas[] = {{1, 1, 21, "2024-05-03"}, {1, 2, 20, "2024-05-03"}, {1, 3, 20, "2024-05-02"},
                     {1, 4, 0, "2024-05-04"},  {2, 5, 20, "2024-05-03"}, {1, 6, 20, "2024-06-01"}};
        for (const auto &n : notas) {
            exec(QStringLiteral("INSERT INTO NF_ENTRADA (EMPRESA, NUMERO, NF, FORNECEDOR, EMISSAO, ENTRADA, "
                                "SITUACAO_DOCUMENTO) VALUES (%1, %2, %3, %4, '2024-05-01', '%5', 0)")
                     .arg(n.empresa)
                     .arg(n.numero)
                     .arg(n.numero * 100)
                     .arg(n.fornecedor ? QString::number(n.fornecedor) : s("NULL"))
                     .arg(QString::fromLatin1(n.entrada)));
            exec(QStringLiteral("INSERT INTO NF_ENTRADA_ESCRITURA (EMPRESA, NUMERO, SEQUENCIA, CFOP, VALOR_CONTABIL, "
                                "BASE_CALCULO, ALIQUOTA, VALOR_ICMS) VALUES (%1, %2, 1, 1102, 10, 10, 18, 1.8)")
                     .arg(n.empresa)
                     .arg(n.numero));
        }
        // outbound: the three variants' rows of invoice 10; 11 of a
        // customer not in the register; 12 of company 2
        const struct {
            int empresa, numero, nf, cliente;
        } saidas[] = {{1, 10, 500, 11}, {1, 11, 400, 77}, {2, 12, 300, 11}};
        for (const auto &n : saidas) {
            exec(QStringLiteral("INSERT INTO NF_SAIDA (EMPRESA, NUMERO, TRANSACAO, NF, SITUACAO_DOCUMENTO, MODELO, "
                                "EMISSAO, ROMANEIO, CLIENTE, FORMAPGTO, TRANSPORTADOR, FRETE_TIPO, CANCELADA, CUPOM, "
                                "LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) VALUES (%1, %2, 2, %3, 0, 36, "
                                "'2024-05-09', 0, %4, 1, 1, '9', 'N', 0, 'X', 'X', '2024-05-09', '10:00:00')")
                     .arg(n.empresa)
                     .arg(n.numero)
                     .arg(n.nf)
                     .arg(n.cliente));
            exec(QStringLiteral("INSERT INTO NF_SAIDA_ESCRITURA (EMPRESA, NUMERO, SEQUENCIA, CFOP, VALOR_CONTABIL, "
                                "BASE_CALCULO, ALIQUOTA, VALOR_ICMS, ISENTAS, OUTRAS) VALUES (%1, %2, 1, 5102, 100, "
                                "100, 18, 18, 0, 0)")
                     .arg(n.empresa)
                     .arg(n.numero));
        }
        exec(s("INSERT INTO NF_SAIDA_ESCRITURA_IPI (EMPRESA, NUMERO, SEQUENCIA, CFOP, VALOR_CONTABIL, "
               "BASE_CALCULO_IPI, ALIQUOTA, IPI) VALUES (1, 10, 1, 5101, 110, 100, 10, 10)"));
        exec(s("INSERT INTO NF_SAIDA_ESCRITURA_ST (EMPRESA, NUMERO, SEQUENCIA, CFOP, VALOR_CONTABIL, "
               "BASE_CALCULO_SUBSTITUICAO, ALIQUOTA_INTERNA, ICMS_SUBSTITUICAO) VALUES (1, 10, 1, 5405, 120, 140, "
               "18, 7.2)"));
    }
    void TearDown() override
    {
        ReportOutput::setModo(ReportOutput::Modo::Interativo);
        FormRegistry::liberarInstancias();
        RegisterDbTest::TearDown();
    }
};

TEST_F(LivrosFiscaisNoBanco, EveryBookRowOfTheWorkingCompanysMonthIsRead)
{
    const FonteLivroEntrada e = LerLivroEntrada(dm.CONEXAO, 1, QDate(2024, 5, 1), QDate(2024, 5, 31));
    QStringList lidas;
    for (const LinhaLivroEntrada &l : e.linhas)
        lidas << QStringLiteral("%1:%2:%3").arg(l.nf).arg(l.razao, l.uf);
    EXPECT_EQ(lidas, (QStringList{s("300:ZETA COMERCIO:SP"), s("200:ZETA COMERCIO:SP"), s("100:BETA LTDA:"),
                                  s("400::")}));
    EXPECT_EQ(e.nomes.cfops.value(1102), s("COMPRA PARA COMERCIALIZACAO"));
    EXPECT_EQ(e.nomes.estados.value(s("SP")), s("SAO PAULO"));

    const struct {
        VarianteSaida v;
        int cfop;
        const char *contabil, *base, *aliquota, *imposto;
    } variantes[] = {{VarianteSaida::ICMS, 5102, "100", "100", "18", "18"},
                     {VarianteSaida::IPI, 5101, "110", "100", "10", "10"},
                     {VarianteSaida::ST, 5405, "120", "140", "18", "7.2"}};
    for (const auto &c : variantes) {
        SCOPED_TRACE(c.cfop);
        const FonteLivroSaida f = LerLivroSaida(dm.CONEXAO, 1, QDate(2024, 5, 1), QDate(2024, 5, 31), c.v);
        ASSERT_FALSE(f.linhas.empty());
        const LinhaLivroSaida &l = f.linhas.back(); // by number: invoice 500 last
        EXPECT_EQ(l.nf, 500);
        EXPECT_EQ(l.uf, s("SP"));
        EXPECT_EQ(l.cfop, c.cfop);
        EXPECT_EQ(l.valorContabil, d(c.contabil));
        EXPECT_EQ(l.base, d(c.base));
        EXPECT_EQ(l.aliquota, d(c.aliquota));
        EXPECT_EQ(l.imposto, d(c.imposto));
    }
    const FonteLivroSaida icms =
        LerLivroSaida(dm.CONEXAO, 1, QDate(2024, 5, 1), QDate(2024, 5, 31), VarianteSaida::ICMS);
    ASSERT_EQ(icms.linhas.size(), 2u); // the customer not found keeps its invoice, company 2's is not read
    EXPECT_EQ(icms.linhas.front().nf, 400);
    EXPECT_EQ(icms.linhas.front().uf, QString());
}

TEST_F(LivrosFiscaisNoBanco, EachBookOpensFromItsMenuItem)
{
    RegistrarFormulariosEscritaFiscal();
    const struct {
        const char *item, *classe;
    } casos[] = {{"N51401RelatrioRegistrodeEntrada1", "TRELREGISTRO_ENTRADA"},
                 {"N51403RelatrioRegistrodeSaida1", "TRELREGISTRO_SAIDA"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.item);
        QString visto, titulo;
        FormDriver::onNextModal([&](FormDriver &dr) {
            visto = dr.form().objectName();
            titulo = dr.form().windowTitle();
        });
        EXPECT_TRUE(ExecutarItemMenu(QString::fromLatin1(c.item)));
        EXPECT_EQ(visto, QString::fromLatin1(c.classe));
        EXPECT_EQ(titulo, s("RELATÓRIO"));
    }
}

TEST_F(LivrosFiscaisNoBanco, EntryFormByKeysSetsTheBookPeriodAndPrints)
{
    MesCompetencia = s("04");
    AnoCompetencia = s("2024");
    DataInicial = s("01/04/2024");
    TRELREGISTRO_ENTRADA f;
    FormDriver::run(f, [&](FormDriver &dr) {
        EXPECT_EQ(f.txtMes->text(), s("04"));
        EXPECT_EQ(f.txtLivro->text(), s("1"));
        EXPECT_TRUE(f.chkTermos->isChecked());
        EXPECT_FALSE(f.cmdOK->isEnabled());
        f.txtMes->clear();
        dr.type(s("txtMes"), s("5"));
        dr.key(Qt::Key_Return);
        EXPECT_EQ(dr.focusedName(), s("txtAno"));
        dr.key(Qt::Key_Return);
        EXPECT_EQ(f.Inicio(), QDate(2024, 5, 1));
        EXPECT_EQ(f.Fim(), QDate(2024, 5, 31));
        EXPECT_EQ(f.txtMes->text(), s("05"));
        EXPECT_EQ(DataInicial, s("01/04/2024")); // the working period stays
        EXPECT_TRUE(f.cmdOK->isEnabled());
        // Enter in "Página Final" counts the pages
        f.txtPaginaInicial->setText(s("3"));
        f.txtPaginaFinal->setText(s("5"));
        dr.focus(s("txtPaginaFinal"));
        dr.key(Qt::Key_Return);
        EXPECT_EQ(f.txtNumeroPaginas->text(), s("3"));
        f.chkTermos->setChecked(false);
        dr.click(s("cmdOK"));
        EXPECT_EQ(f.SB->currentMessage(), QString());
        const auto pg = paginas(f.RELATORIO);
        ASSERT_EQ(pg.size(), 2u);
        EXPECT_TRUE(pg[0][4].startsWith(s("|Folha.........: 0003         MES OU PERIODO/ANO :01/05/2024 a 31/05/2024")));
        int notas = 0; // four inbound rows of May
        for (const QString &l : pg[0])
            notas += campo(l, 23, 10) == s("01/05/2024");
        EXPECT_EQ(notas, 4);
        // a month changed after Enter turns printing off again
        dr.focus(s("txtMes"));
        dr.key(Qt::Key_Backspace);
        EXPECT_FALSE(f.cmdOK->isEnabled());
        EXPECT_FALSE(f.Inicio().isValid());
        // a month out of range is told and confirms nothing
        f.txtMes->setText(s("13"));
        dr.focus(s("txtAno"));
        dr.key(Qt::Key_Return);
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{s("Atenção: Informe o mês de 1 a 12 e o ano com até 4 algarismos !")});
        EXPECT_FALSE(f.cmdOK->isEnabled());
    });
}

TEST_F(LivrosFiscaisNoBanco, ExitFormPrintsTheVariantOfItsButtonAndTellsTheReceiptWarnings)
{
    exec(s("UPDATE NF_SAIDA SET CUPOM = 123, ECF = 2, SITUACAO_DOCUMENTO = 8 WHERE NUMERO = 11"));
    MesCompetencia = s("05");
    AnoCompetencia = s("2024");
    TRELREGISTRO_SAIDA f;
    FormDriver::run(f, [&](FormDriver &dr) {
        for (const char *b : {"cmdICMS", "cmdST", "cmdIPI"})
            EXPECT_FALSE(dr.find<QPushButton>(QString::fromLatin1(b))->isEnabled());
        dr.focus(s("txtAno"));
        dr.key(Qt::Key_Return);
        dr.click(s("cmdICMS"));
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{s("Atenção: CFOP Errado !!! 11")});
        EXPECT_TRUE(paginas(f.RELATORIO).front()[4].contains(s("TERMO DE ABERTURA")));
        dr.click(s("cmdIPI"));
        EXPECT_EQ(Dialogs::shownTexts().size(), 1); // the receipt invoice has no IPI row
        const auto pg = paginas(f.RELATORIO);
        ASSERT_EQ(pg.size(), 4u); // the terms around the book page and the summaries
        const QStringList linhas = com(pg[1], s("5101"));
        ASSERT_EQ(linhas.size(), 1);
        EXPECT_EQ(campo(linhas[0], 50, 3), s("IPI"));
        EXPECT_EQ(campo(linhas[0], 12, 8), s("500     "));
    });
}

} // namespace
