// The SINCO run on a database, its files read back: every line of its
// record's length; one complement line per item line; an item of PIS tax
// situation 4 with its total as the base; a customer of two invoices listed
// once and a supplier abroad without document and state; an invoice without
// a registered carrier and an item of an unregistered rate kept; another
// company's invoices, cancelled and unmarked ones left out (the items of
// own issue with their headers); a file the run
// does not write surviving it; a failed run leaving the folder as it was;
// the check against the book rows; and the forms driven by keys from the
// accountant menu.
#include "tests/support/register_db.h"

#include "taxbooks/sinco/sinco_form.h"
#include "taxbooks/sinco/sinco_records.h"
#include "taxbooks/sinco/sinco_run.h"
#include "taxbooks/taxbooks_registration.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/kernel/startup.h"
#include "core/mainmenu/main_menu.h"
#include "core/report/report_output.h"
#include "core/ui/form_driver.h"
#include "core/utils/fixed_record.h"

#include <QCheckBox>
#include <QDir>
#include <QSet>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds this overload by argument-dependent lookup, which searches the namespace of
// QString. That is the global one, so the function has to stay outside the unnamed namespace
// below; moved into it, a failed comparison would use the default printing instead of the text in
// quotes.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace
{

// Columns count from 1 and both ends are included: at(l, 9, 17) becomes mid(8, 9), nine
// characters. On a line that ends before `ate` the result is shorter, so the comparison fails
// instead of reading outside the string.
QString at(const QString &linha, int de, int ate) { return linha.mid(de - 1, ate - de + 1); }

// Holds May 2024 of company 1, with rows that should and rows that should not reach the files, and
// the helpers that add more. The tests depend on these amounts: a changed quantity or price in
// SetUp moves the line counts, the summary totals and the expected columns further down.
class SincoRun : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        RegistrarFormulariosEscritaFiscal();
        ReportOutput::setModo(ReportOutput::Modo::Suprimido);
        Deployment::ensure(raiz_.path());
        Deployment::load(raiz_.path());
        // The root is replaced before mapDriveC translates c:\sinco\, so that pasta_ falls under
        // the temporary folder. With the two steps swapped, the path would be worked out from the
        // earlier root.
        Deployment::current().setDriveCRoot(raiz_.filePath(QStringLiteral("c")));
        pasta_ = Deployment::current().mapDriveC(QStringLiteral("c:\\sinco\\"));
        // A fatal failure here leaves SetUp at once, and GoogleTest then skips the test body but
        // still runs TearDown.
        ASSERT_TRUE(QDir().mkpath(pasta_));
        // Rows go in after the rows whose codes they name: countries before cities, cities before
        // carriers, customers and suppliers. CFOP 5000 is used by no item, which is why
        // natureza.txt is expected to have four lines and not five. Customer 2 and supplier 2 live
        // in a city of ARGENTINA but do have a CNPJ, so a blank document in the output comes from
        // the run and not from an empty column.
        for (const char *sql : {
                 "INSERT INTO PAISES (CODIGO, DESCRICAO) VALUES (1, 'BRASIL')",
                 "INSERT INTO PAISES (CODIGO, DESCRICAO) VALUES (2, 'ARGENTINA')",
                 "INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO, PAIS) VALUES (1, 'CURITIBA', 'PR', 0, 1)",
                 "INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO, PAIS) VALUES (2, 'BUENOS AIRES', 'EX', 0, 2)",
                 "INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (1, '55', 'NF-E')",
                 "INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (4, '2D', 'CUPOM FISCAL')",
                 "INSERT INTO CFOP (CFOP, DESCRICAO) VALUES (1102, 'COMPRA PARA COMERCIALIZACAO')",
                 "INSERT INTO CFOP (CFOP, DESCRICAO) VALUES (3102, 'COMPRA DO EXTERIOR')",
                 "INSERT INTO CFOP (CFOP, DESCRICAO) VALUES (5000, 'SAIDAS ESTADUAIS')",
                 "INSERT INTO CFOP (CFOP, DESCRICAO) VALUES (5102, 'VENDA DE MERCADORIA')",
                 "INSERT INTO CFOP (CFOP, DESCRICAO) VALUES (7101, 'VENDA PARA O EXTERIOR')",
                 "INSERT INTO ALIQUOTA (ALIQUOTA, DESCRICAO, ICMS, BASE_CALCULO, SUBSTITUICAO) VALUES (1, '18', 18, 'S', 'N')",
                 "INSERT INTO MEDIDA (MEDIDA, DESCRICAO) VALUES (1, 'UN')",
                 "INSERT INTO TRANSPORTADOR (TRANSPORTADOR, PESSOA, NOME, ENDERECO, BAIRRO, CEP, CIDADE, CNPJ, PLACA1) "
                 "VALUES (1, 'J', 'TRANSPORTES RAPIDO', 'RUA B', 'CENTRO', '80000-100', 1, '11.222.333/0001-81', 'ABC-1234')",
                 "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP, CNPJ, "
                 "INSCRICAO) VALUES (1, 1, 'J', 'LOJA A', 'LOJA A LTDA', 1, 'RUA A', 'CENTRO', '80000-000', "
                 "'12.345.678/0001-95', '123.456-7')",
                 "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP, CNPJ) "
                 "VALUES (1, 2, 'J', 'IMPORTADORA', 'IMPORTADORA SA', 2, 'AV MAYO', 'CENTRO', '1000', '99.999.999/0001-99')",
                 "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP) "
                 "VALUES (2, 3, 'F', 'OUTRA', 'CLIENTE DA OUTRA EMPRESA', 1, 'RUA C', 'CENTRO', '80000-000')",
                 "INSERT INTO FORNECEDOR (EMPRESA, FORNECEDOR, RAZAO, FANTASIA, CADASTRO, ENDERECO, BAIRRO, CEP, CIDADE, "
                 "PESSOA, CNPJ) VALUES (1, 1, 'ATACADO SUL LTDA', 'ATACADO', '2020-01-01', 'RUA D', 'CENTRO', "
                 "'80000-000', 1, 'J', '22.333.444/0001-05')",
                 "INSERT INTO FORNECEDOR (EMPRESA, FORNECEDOR, RAZAO, FANTASIA, CADASTRO, ENDERECO, BAIRRO, CEP, CIDADE, "
                 "PESSOA, CNPJ) VALUES (1, 2, 'EXPORTADORA SA', 'EXPORTADORA', '2020-01-01', 'CALLE E', 'CENTRO', "
                 "'1000', 2, 'J', '33.444.555/0001-06')",
             })
            exec(QString::fromLatin1(sql));
        produto(10, 1, "PARAFUSO");
        produto(11, 1, "PORCA");
        // Product 12 belongs to company 2 and is sold in invoice 106 alone; produto.txt is
        // expected to hold just products 10 and 11.
        produto(12, 2, "PRODUTO DA OUTRA EMPRESA");
        // outbound: two invoices of customer 1 (the second without a
        // registered carrier), an export, a cancelled one, a fiscal-printer
        // sale and another company's invoice
        saida(100, "2024-05-02", 1, 1);
        // The discount is per unit: 2 × (25 − 1) = 48, the amount the summary expects and the same
        // figure given here as the PIS base.
        saidaItem(100, 1, 10, "2", "25", "1", 5102, 1, "48");
        // Situation 4 comes with a stored base of 0, so the 50 expected in saida_compl.txt can
        // come only from the item's total, 1 × 50.
        saidaItem(100, 2, 11, "1", "50", "0", 5102, 4, "0");
        saida(101, "2024-05-03", 1, 0);
        saidaItem(101, 1, 10, "1", "30", "0", 5102, 1, "30");
        // The declaration carries its own SQL quotes because saida() pastes the argument in as it
        // stands, which lets the default be a bare NULL. Its punctuation checks that just the
        // twelve digits reach exportacao.txt.
        saida(104, "2024-05-04", 2, 1, "N", 1, 1, "'2024/000123-45'");
        saidaItem(104, 1, 11, "1", "40", "0", 7101, 1, "40");
        // The cancelled invoice has an amount found nowhere else, 99, so it would show at once if
        // it were added to a total.
        saida(103, "2024-05-05", 1, 1, "S");
        saidaItem(103, 1, 10, "1", "99", "0", 5102, 1, "99");
        // Model 4 is the '2D' row of MODELO, which sends this invoice to the ecf files instead of
        // saidas.txt. Both items are product 10 on one day, 1 × 10 and 2 × 10, and have to merge
        // into a single line of 30.
        saida(105, "2024-05-06", 1, 0, "N", 1, 4);
        saidaItem(105, 1, 10, "1", "10", "0", 5102, 1, "10");
        saidaItem(105, 2, 10, "2", "10", "0", 5102, 1, "20");
        // Company 2 appears in three places: the customer, the header and the last argument of the
        // item. Leaving out that last argument would file the item under company 1.
        saida(106, "2024-05-07", 3, 1, "N", 2);
        saidaItem(106, 1, 12, "1", "10", "0", 5102, 1, "10", 2);
        // inbound: one of a third party with an item of an unregistered
        // rate, one of own issue from abroad, one unmarked, one cancelled
        entrada(200, "2024-05-10", 1, 1, "N");
        // 10 × 2.5 here and 1 × 5 below make 30, equal to the TOTAL_PRODUTOS that entrada()
        // writes. Rate 99 of the second item has no row in ALIQUOTA; a run that dropped such items
        // would give one line in entrada_item.txt instead of two.
        entradaItem(200, 1, 10, "10", "2.5", 1102, 1);
        entradaItem(200, 2, 11, "1", "5", 1102, 99);
        entrada(201, "2024-05-11", 2, 0, "S", "'24/1234567-8'");
        entradaItem(201, 1, 11, "1", "100", 3102, 1);
        // The "N" after the declaration fills AUDITORIA_DIGITAL. It keeps invoice 202 out of the
        // inbound files, yet its 7 still counts in the summary.
        entrada(202, "2024-05-12", 1, 1, "N", "NULL", "N");
        entradaItem(202, 1, 10, "1", "7", 1102, 1);
        entrada(203, "2024-05-13", 1, 1, "N", "NULL", "S", "2");
        entradaItem(203, 1, 10, "1", "8", 1102, 1);
        // Own issue and cancelled at once: no line in propria.txt, but its 9 is part of the
        // summary of own issue.
        entrada(204, "2024-05-14", 1, 1, "S", "NULL", "S", "2"); // own issue, cancelled
        entradaItem(204, 1, 10, "1", "9", 1102, 1);
    }
    // Works backwards through SetUp: the form instances are released while the database fixture
    // still stands, and the report mode, which is static and would carry over to the next test,
    // returns to interactive before the base class cleans up.
    void TearDown() override
    {
        FormRegistry::liberarInstancias();
        ReportOutput::setModo(ReportOutput::Modo::Interativo);
        RegisterDbTest::TearDown();
    }
    void produto(int codigo, int empresa, const char *descricao)
    {
        exec(QStringLiteral("INSERT INTO PRODUTO (PRODUTO, EMPRESA, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, "
                            "DESCRICAO, SETOR, MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, CODIGO_NCM) VALUES (%1, %2, 0, 0, 0, "
                            "0, '%3', 0, 1, 'CX', 0, 0, '73181500')")
                 .arg(codigo)
                 .arg(empresa)
                 .arg(QLatin1String(descricao)));
    }
    // Each .arg() fills the lowest placeholder number still left, so the calls must follow %1 to
    // %9 and not the order of the parameters. %2 is used twice, which makes NUMERO and NF equal.
    // The product total is fixed at 100 and freight at 10 whatever the items say, so a default
    // invoice comes to 100 + 10 − 5 = 105.
    void saida(int numero, const char *emissao, int cliente, int transportador, const char *cancelada = "N",
               int empresa = 1, int modelo = 1, const char *declaracao = "NULL", const char *desconto = "5")
    {
        exec(QStringLiteral("INSERT INTO NF_SAIDA (EMPRESA, NUMERO, NF, EMISSAO, CANCELADA, SITUACAO_DOCUMENTO, CLIENTE, "
                            "TRANSACAO, MODELO, SERIE, ROMANEIO, FORMAPGTO, TRANSPORTADOR, FRETE_TIPO, TOTAL_PRODUTO, "
                            "DESCONTO, FRETE, PESOBRUTO, DECLARACAO_EXPORTACAO, LACTO_USUARIO, LACTO_TERMINAL, "
                            "LACTO_DATA, LACTO_HORA) VALUES (%1, %2, %2, '%3', '%4', 0, %5, 1, %6, '1', 0, 1, %7, '0', "
                            "100, %8, 10, 12.5, %9, 'X', 'X', '2024-01-01', '10:00:00')")
                 .arg(empresa)
                 .arg(numero)
                 .arg(QLatin1String(emissao), QLatin1String(cancelada))
                 .arg(cliente)
                 .arg(modelo)
                 .arg(transportador)
                 .arg(QLatin1String(desconto), QLatin1String(declaracao)));
    }
    // %6 serves as price and ICMS base, %9 as the PIS and COFINS situation, and %10 as the base of
    // both taxes. QString reads %10 as one placeholder, not as %1 and a zero, so the numbering can
    // safely pass nine.
    void saidaItem(int numero, int item, int produto, const char *qtd, const char *valor, const char *desconto,
                   int cfop, int cstPis, const char *basePis, int empresa = 1)
    {
        exec(QStringLiteral("INSERT INTO NF_SAIDA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, QTD, VALOR, DESCONTO, ALIQUOTA, "
                            "CFOP, CST_ICMS, CST_PIS, CST_COFINS, CST_IPI, ALIQUOTA_ICMS, BC_ICMS, BC_PIS, ALIQUOTA_PIS, "
                            "BC_COFINS, ALIQUOTA_COFINS) VALUES (%1, %2, %3, %4, %5, %6, %7, 1, %8, 0, %9, %9, 50, 18, "
                            "%6, %10, 1.65, %10, 7.6)")
                 .arg(empresa)
                 .arg(numero)
                 .arg(item)
                 .arg(produto)
                 .arg(QLatin1String(qtd), QLatin1String(valor), QLatin1String(desconto))
                 .arg(cfop)
                 .arg(cstPis)
                 .arg(QLatin1String(basePis)));
    }
    // `data` is the entry date; the issue date is fixed at 1 May 2024. June invoices of the book
    // check therefore match their range by ENTRADA and would be missed if the check went by
    // EMISSAO. Situation and declaration are pasted without quotes, the first as a number and the
    // second so that NULL can be passed.
    void entrada(int numero, const char *data, int fornecedor, int transportador, const char *contraNota,
                 const char *declaracao = "NULL", const char *auditoria = "S", const char *situacao = "0",
                 const char *aprovacao = "S")
    {
        // situacao: the fiscal situation (SITUACAO_DOCUMENTO); aprovacao: the
        // purchase's own status letter (N pending, S approved, D returned)
        exec(QStringLiteral("INSERT INTO NF_ENTRADA (EMPRESA, NUMERO, NF, SERIE, MODELO, EMISSAO, ENTRADA, FORNECEDOR, "
                            "TRANSPORTADOR, SITUACAO, SITUACAO_DOCUMENTO, CONTRA_NOTA, AUDITORIA_DIGITAL, "
                            "DECLARACAO_IMPORTACAO, TOTAL_PRODUTOS, DESCONTO, FRETE) VALUES (1, %1, %1, '1', 1, "
                            "'2024-05-01', '%2', %3, %4, '%5', %6, '%7', '%8', %9, 30, 0, 0)")
                 .arg(numero)
                 .arg(QLatin1String(data))
                 .arg(fornecedor)
                 .arg(transportador)
                 .arg(QLatin1String(aprovacao), QLatin1String(situacao), QLatin1String(contraNota),
                      QLatin1String(auditoria), QLatin1String(declaracao)));
    }
    // The tax bases are fixed at 100 whatever the quantity and price. The item stores a rate code
    // and no ICMS percentage; the 18 % expected in propria_item.txt stands in the ALIQUOTA row
    // with code 1.
    void entradaItem(int numero, int item, int produto, const char *qtd, const char *valor, int cfop, int aliquota)
    {
        exec(QStringLiteral("INSERT INTO NF_ENTRADA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, QTD, VALOR, DESCONTO, CFOP, "
                            "ALIQUOTA, CST_IPI, CST_PIS, CST_COFINS, BASE_CALCULO, BC_PIS, ALIQUOTA_PIS, BC_COFINS, "
                            "ALIQUOTA_COFINS, BC_CREDITO_TRIBUTADO) VALUES (1, %1, %2, %3, %4, %5, 0, %6, %7, 49, 50, "
                            "50, 100, 100, 1.65, 100, 7.6, 100)")
                 .arg(numero)
                 .arg(item)
                 .arg(produto)
                 .arg(QLatin1String(qtd), QLatin1String(valor))
                 .arg(cfop)
                 .arg(aliquota));
    }
    // Selects all six groups of files for May. Tests that need fewer take this copy and switch
    // options off, so a new option has to be set here too if the full run is to cover it.
    Sinco::Opcoes tudo() const
    {
        Sinco::Opcoes o;
        o.empresa = 1;
        o.inicio = QDate(2024, 5, 1);
        o.fim = QDate(2024, 5, 31);
        o.entrada = o.saida = o.propria = o.ecf = o.importacao = o.exportacao = true;
        o.pasta = pasta_;
        return o;
    }
    QString caminho(const char *nome) const { return QDir(pasta_).filePath(QString::fromLatin1(nome)); }
    QStringList linhas(const char *nome) const { return RegistroFixo::LerLinhasArquivo(caminho(nome)); }
    // A file that cannot be opened gives the same empty array as an empty file. Comparisons of
    // before and after therefore mean something only where the file is known to exist.
    QByteArray bytes(const char *nome) const
    {
        QFile f(caminho(nome));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QStringList arquivosDaPasta() const { return QDir(pasta_).entryList(QDir::Files, QDir::Name); }

    // GoogleTest builds a new fixture object for each test, so each one gets its own folder,
    // removed with its contents when the object is destroyed. The exact file lists below count on
    // starting from an empty folder.
    QTemporaryDir raiz_;
    QString pasta_;
};

TEST_F(SincoRun, EveryFileOfARunWithItsLinesAndRules)
{
    const Sinco::Resultado r = Sinco::GerarArquivos(dm.CONEXAO, tudo());
    EXPECT_EQ(r.arquivos.size(), 16);
    // The counts follow from SetUp: saidas.txt has 100, 101 and 104, since 103 is cancelled, 105
    // is a fiscal-printer sale and 106 is of company 2. Their items number 2 + 1 + 1 = 4, and each
    // item file must match its complement file. Participants are one carrier, two customers and
    // two suppliers.
    const struct {
        const char *arquivo;
        int linhas;
    } contagens[] = {{"saidas.txt", 3},       {"saida_item.txt", 4},    {"saida_compl.txt", 4},
                     {"entradas.txt", 1},     {"entrada_item.txt", 2},  {"entrada_compl.txt", 2},
                     {"propria.txt", 1},      {"propria_item.txt", 1},  {"propria_compl.txt", 1},
                     {"participante.txt", 5}, {"produto.txt", 2},       {"natureza.txt", 4},
                     {"exportacao.txt", 1},   {"importacao.txt", 1},    {"ecf.txt", 1},
                     {"ecf_compl.txt", 1}};
    for (const auto &c : contagens) {
        SCOPED_TRACE(c.arquivo);
        const QStringList ls = linhas(c.arquivo);
        EXPECT_EQ(ls.size(), c.linhas);
        // The expected length comes from the record definition itself, so this catches lines that
        // break their own layout, while the fixed columns below catch a layout that has shifted.
        const int comprimento = Sinco::RegistroDoArquivo(QString::fromLatin1(c.arquivo)).comprimento();
        for (const QString &l : ls)
            EXPECT_EQ(l.size(), comprimento);
        // Looks at the raw bytes because the list of lines no longer shows how the last line was
        // ended.
        EXPECT_TRUE(bytes(c.arquivo).endsWith("\r\n"));
    }

    const QStringList saidas = linhas("saidas.txt");
    ASSERT_EQ(saidas.size(), 3);
    // 100 + freight 10 - discount 5, carrier 1; invoice 101 names no registered carrier
    EXPECT_EQ(at(saidas[0], 9, 17), QStringLiteral("000000100"));
    // Amounts are written without a separator and with two decimals: 105.00 becomes 10500, padded
    // with zeros to 17 characters.
    EXPECT_EQ(at(saidas[0], 167, 183), QStringLiteral("00000000000010500"));
    EXPECT_EQ(at(saidas[0], 213, 226), QStringLiteral("TRA00000000001"));
    EXPECT_EQ(at(saidas[1], 9, 17), QStringLiteral("000000101"));
    EXPECT_EQ(at(saidas[1], 213, 226), QString(14, QLatin1Char(' ')));

    // item 2 of invoice 100 (PIS tax situation 4): its total 50 as the bases
    const QStringList compl_ = linhas("saida_compl.txt");
    ASSERT_EQ(compl_.size(), 4);
    // Item 002 followed by tax situation 04.
    EXPECT_EQ(at(compl_[1], 25, 29), QStringLiteral("00204"));
    // The bases have three decimals, unlike the document totals: 50 is written as 50000, and the
    // 48 of item 1 as 48000.
    EXPECT_EQ(at(compl_[1], 38, 54), QStringLiteral("00000000000050000"));
    EXPECT_EQ(at(compl_[1], 82, 98), QStringLiteral("00000000000050000"));
    EXPECT_EQ(at(compl_[0], 38, 54), QStringLiteral("00000000000048000"));
    // The tax value goes back to two decimals: 48 × 1.65 % = 0.792, kept as 0.79 and written as
    // 79.
    EXPECT_EQ(at(compl_[0], 55, 71), QStringLiteral("00000000000000079")); // 48 × 1.65 %

    // the goods of invoice 200: both items, the one of an unregistered rate too
    const QStringList entradas = linhas("entradas.txt");
    ASSERT_EQ(entradas.size(), 1);
    EXPECT_EQ(at(entradas[0], 8, 16), QStringLiteral("000000200"));
    EXPECT_EQ(at(entradas[0], 47, 63), QStringLiteral("00000000000003000"));

    // own issue: the plate of no carrier blank, ICMS of 18 % on 100
    const QStringList propria = linhas("propria.txt");
    ASSERT_EQ(propria.size(), 1);
    EXPECT_EQ(at(propria[0], 1, 1), QStringLiteral("E"));
    EXPECT_EQ(at(propria[0], 213, 226), QString(14, QLatin1Char(' ')));
    const QStringList propriaItem = linhas("propria_item.txt");
    ASSERT_EQ(propriaItem.size(), 1);
    EXPECT_EQ(at(propriaItem[0], 227, 231), QStringLiteral("01800"));
    EXPECT_EQ(at(propriaItem[0], 249, 265), QStringLiteral("00000000000001800"));
    // value(0) gives an empty string when the file has no line, so a missing record fails the
    // comparison without an index out of range. '24/1234567-8' loses its punctuation and fills the
    // record from column 25 to its end.
    EXPECT_EQ(linhas("importacao.txt").value(0).mid(24), QStringLiteral("2412345678"));
    EXPECT_EQ(linhas("exportacao.txt").value(0).mid(24, 12), QStringLiteral("202400012345"));

    // carriers, then customers (1 once for its two invoices; not the other company's), then suppliers
    const QStringList participantes = linhas("participante.txt");
    QStringList codigos;
    for (const QString &l : participantes)
        codigos << at(l, 9, 22);
    // Compares the whole list, so order, repeats and extra entries all count: customer 1 has
    // several invoices but one line, and customer 3 of company 2 must not appear.
    EXPECT_EQ(codigos, (QStringList{QStringLiteral("TRA00000000001"), QStringLiteral("CLI00000000001"),
                                    QStringLiteral("CLI00000000002"), QStringLiteral("FOR00000000001"),
                                    QStringLiteral("FOR00000000002")}));
    EXPECT_EQ(at(participantes[1], 23, 36), QStringLiteral("12345678000195"));
    EXPECT_EQ(at(participantes[1], 235, 236), QStringLiteral("PR"));
    // The registration keeps its digits only and is aligned left, filled with blanks to 14, where
    // numeric fields are filled with zeros from the left.
    EXPECT_EQ(at(participantes[1], 37, 50), QStringLiteral("1234567       "));
    // Supplier 2 is registered with a CNPJ and its city with the state 'EX'; both fields still
    // have to come out blank, and the country name identifies where it is.
    EXPECT_EQ(at(participantes[4], 23, 36), QString(14, QLatin1Char(' ')));
    EXPECT_EQ(at(participantes[4], 235, 236), QStringLiteral("  "));
    EXPECT_EQ(at(participantes[4], 237, 256).trimmed(), QStringLiteral("ARGENTINA"));
    // a carrier keeps its document
    EXPECT_EQ(at(participantes[0], 23, 36), QStringLiteral("11222333000181"));

    // the fiscal-printer sales of the day and product in one group
    const QString ecf = linhas("ecf.txt").value(0);
    EXPECT_EQ(at(ecf, 39, 55), QStringLiteral("00000000000003000"));
    EXPECT_EQ(at(ecf, 95, 111), QStringLiteral("00000000000003000"));

    // the summary's totals per CFOP
    ASSERT_EQ(r.entrada.linhas.size(), 1u);
    EXPECT_EQ(r.entrada.linhas[0].cfop, 1102);
    // 25 + 5 of invoice 200 and 7 of invoice 202 make 37. The 8 of invoice 203, cancelled, is not
    // in it.
    EXPECT_EQ(r.entrada.total(), Decimal(37)); // the unmarked invoice 202 counts in the summary
    EXPECT_EQ(r.saida.total(), Decimal(48 + 50 + 30 + 40 + 30)); // with the fiscal-printer sales
    // 100 of invoice 201 plus 9 of the cancelled 204, although propria.txt lists the first alone.
    EXPECT_EQ(r.contra.total(), Decimal(109)); // the summary of own issue counts every situation
}

// An inbound invoice goes to the inbound files by its fiscal situation,
// whatever the purchase's own status letter says
TEST_F(SincoRun, InboundFilesTakeTheInvoicesOfARegularFiscalSituationWhateverTheirStatusLetter)
{
    // The first three cases hold the fiscal situation at 0 and vary the letter; the others hold
    // the letter at S and vary the situation. A filter that used the wrong column would fail in
    // one half or the other.
    const struct {
        int numero;
        const char *aprovacao, *situacao;
        bool entra;
    } casos[] = {{300, "N", "0", true},  {301, "S", "0", true},  {302, "D", "0", true}, {303, "S", "1", true},
                 {304, "S", "6", true},  {305, "S", "8", true},  {306, "S", "2", false}, {307, "S", "3", false},
                 {308, "S", "4", false}, {309, "S", "5", false}};
    for (const auto &c : casos) {
        entrada(c.numero, "2024-05-20", 1, 1, "N", "NULL", "S", c.situacao, c.aprovacao);
        entradaItem(c.numero, 1, 10, "1", "3", 1102, 1);
    }
    Sinco::GerarArquivos(dm.CONEXAO, tudo());
    QSet<QString> notas;
    // mid(7, 9) takes columns 8 to 16, the invoice number padded with zeros, so 300 is looked up
    // as 000000300.
    for (const QString &l : linhas("entradas.txt"))
        notas.insert(l.mid(7, 9));
    for (const auto &c : casos)
        EXPECT_EQ(notas.contains(QString::number(c.numero).rightJustified(9, QLatin1Char('0'))), c.entra)
            << c.numero << " " << c.aprovacao << " " << c.situacao;
    // the one of the fixture's month still there, the unmarked and cancelled ones not
    EXPECT_TRUE(notas.contains(QStringLiteral("000000200")));
    // Invoice 200 of SetUp plus the six cases marked true. Comparing the size catches an invoice
    // that none of the single lookups asks about.
    EXPECT_EQ(notas.size(), 1 + 6);
    // the registers' lines are valid from the run's first day
    for (const char *arquivo : {"participante.txt", "produto.txt", "natureza.txt"})
        for (const QString &l : linhas(arquivo))
            EXPECT_TRUE(l.startsWith(QStringLiteral("01052024"))) << arquivo << ": " << l.toStdString();
}

// First a run with fewer options over files already in the folder, then a run that fails, then the
// same failure through the form. Each step starts from the folder the one before left behind, so
// their order matters.
TEST_F(SincoRun, OnlyTheSixteenFilesAreReplacedAndAFailedRunLeavesThemAsTheyWere)
{
    // a file of the user's and one the run writes only with an option ticked
    for (const char *nome : {"leia-me.txt", "ecf.txt"}) {
        QFile f(caminho(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("antigo\r\n");
    }
    Sinco::Opcoes o = tudo();
    // With these three options off, six of the sixteen names are not written: three saida files,
    // two ecf files and exportacao.txt. The old ecf.txt must go as well, or it would look like
    // part of this run; ten files and the user's own make the eleven listed.
    o.saida = o.ecf = o.exportacao = false;
    Sinco::GerarArquivos(dm.CONEXAO, o);
    EXPECT_EQ(arquivosDaPasta(),
              (QStringList{QStringLiteral("entrada_compl.txt"), QStringLiteral("entrada_item.txt"),
                           QStringLiteral("entradas.txt"), QStringLiteral("importacao.txt"),
                           QStringLiteral("leia-me.txt"), QStringLiteral("natureza.txt"),
                           QStringLiteral("participante.txt"), QStringLiteral("produto.txt"),
                           QStringLiteral("propria.txt"), QStringLiteral("propria_compl.txt"),
                           QStringLiteral("propria_item.txt")}));
    EXPECT_EQ(bytes("leia-me.txt"), QByteArray("antigo\r\n"));

    // a negative document total stops the run, named with its file and invoice
    const QByteArray antes = bytes("entradas.txt");
    // The total becomes 100 + 10 − 1000 = −890. Invoice 100 comes before it and is valid, so the
    // failure arrives after part of the work has been done.
    exec(QStringLiteral("UPDATE NF_SAIDA SET DESCONTO = 1000 WHERE NUMERO = 101"));
    try {
        Sinco::GerarArquivos(dm.CONEXAO, tudo());
        // Reached only if nothing was thrown; without it the test would pass when the run accepts
        // the negative total.
        ADD_FAILURE() << "the run wrote a negative amount";
    } catch (const RegistroFixo::CampoInvalido &e) {
        EXPECT_TRUE(e.motivo().startsWith(QStringLiteral("Arquivo saidas.txt, NF 101 (lançamento 101): "))) << e.what();
        EXPECT_TRUE(e.motivo().contains(QStringLiteral("negativo"))) << e.what();
    }
    EXPECT_EQ(bytes("entradas.txt"), antes);
    EXPECT_FALSE(QFile::exists(caminho("saidas.txt")));
    // The same eleven names as before the failure: no new output and no half-written or temporary
    // file left behind.
    EXPECT_EQ(arquivosDaPasta().size(), 11);

    // the same from the form: the wait window closed, the reason shown, no print
    TProcessando espera;
    // The global pointer now refers to a local object. It has to be cleared after the form closes
    // and before `espera` goes out of scope, or later code would follow a dangling pointer.
    Processando = &espera;
    DataInicial = QStringLiteral("01/05/2024");
    DataFinal = QStringLiteral("31/05/2024");
    bool aguardando = false;
    // The handler must be registered before the form is opened, because opening a modal form does
    // not return until it closes. Visibility is read inside the handler, just after the click,
    // when the wait window should already be gone.
    FormDriver::onNextModal([&](FormDriver &dr) {
        dr.click(QStringLiteral("ChkSaida"));
        dr.click(QStringLiteral("cmdOK"));
        aguardando = espera.isVisible();
        EXPECT_EQ(static_cast<TfrmSINCO &>(dr.form()).RELATORIO.Documento().pageCount(), 0);
    });
    EXPECT_TRUE(AbrirFormulario(QStringLiteral("TfrmSINCO")));
    Processando = nullptr;
    EXPECT_FALSE(aguardando);
    ASSERT_EQ(Dialogs::shownTexts().size(), 1);
    EXPECT_TRUE(Dialogs::shownTexts().front().startsWith(
        QStringLiteral("Os arquivos do SINCO não foram gerados:\nArquivo saidas.txt, NF 101 (lançamento 101): ")));
    EXPECT_EQ(bytes("entradas.txt"), antes);
}

TEST_F(SincoRun, TheCheckAgainstTheBookRows)
{
    // June: inbound 123 of 110 in its items and 100 in its rows from the
    // 16th; before it, invoices that match their rows
    entrada(122, "2024-06-05", 1, 1, "N");
    // 2 × 25 = 50 equals the book row. The header's fixed product total of 30 differs from both,
    // so the check has to add up the items.
    entradaItem(122, 1, 10, "2", "25", 1102, 1);
    exec(QStringLiteral("INSERT INTO NF_ENTRADA_ESCRITURA (EMPRESA, NUMERO, SEQUENCIA, CFOP, VALOR_CONTABIL) "
                        "VALUES (1, 122, 1, 1102, 50)"));
    saida(300, "2024-06-06", 1, 1);
    // 2 × (20 − 1) = 38, again the price less the discount per unit, equal to the book row.
    saidaItem(300, 1, 10, "2", "20", "1", 5102, 1, "38");
    exec(QStringLiteral("INSERT INTO NF_SAIDA_ESCRITURA (EMPRESA, NUMERO, SEQUENCIA, CFOP, VALOR_CONTABIL) "
                        "VALUES (1, 300, 1, 5102, 38)"));
    entrada(123, "2024-06-20", 1, 1, "N");
    entradaItem(123, 1, 10, "1", "110", 1102, 1);
    exec(QStringLiteral("INSERT INTO NF_ENTRADA_ESCRITURA (EMPRESA, NUMERO, SEQUENCIA, CFOP, VALOR_CONTABIL) "
                        "VALUES (1, 123, 1, 1102, 100)"));
    saida(301, "2024-06-21", 1, 1);
    saidaItem(301, 1, 10, "1", "7", "0", 5102, 1, "7");

    QList<int> vistos;
    // The callback receives the number of each invoice looked at, so the list proves that the
    // empty results come from invoices compared and found equal, not from a range that matched
    // nothing.
    const auto ver = [&](int n) { vistos << n; };
    EXPECT_TRUE(Sinco::ValidarEntrada(dm.CONEXAO, 1, QDate(2024, 6, 1), QDate(2024, 6, 15), ver).isEmpty());
    EXPECT_TRUE(Sinco::ValidarSaida(dm.CONEXAO, 1, QDate(2024, 6, 1), QDate(2024, 6, 15), ver).isEmpty());
    EXPECT_EQ(vistos, (QList<int>{122, 300}));
    // 110 in the items less 100 in the book leaves 10.00. The callback is optional and left out
    // here.
    EXPECT_EQ(Sinco::ValidarEntrada(dm.CONEXAO, 1, QDate(2024, 6, 16), QDate(2024, 6, 30)),
              QStringList{QStringLiteral("ENTRADA :0000123 CFOP:1102 diferente da escrituração !!!  10.00")});
    // no book rows: the whole total
    EXPECT_EQ(Sinco::ValidarSaida(dm.CONEXAO, 1, QDate(2024, 6, 16), QDate(2024, 6, 30)),
              QStringList{QStringLiteral("SAIDA :0000301 CFOP:5102 diferente da escrituração !!!  7.00")});
    // another company's range is its own
    EXPECT_TRUE(Sinco::ValidarEntrada(dm.CONEXAO, 2, QDate(2024, 6, 16), QDate(2024, 6, 30)).isEmpty());
}

TEST_F(SincoRun, TheFormsOpenFromTheAccountantMenuAndRunByKeys)
{
    // The range starts in April, where the fixture has no invoices, so the files and the summary
    // can be right only if the dates typed in the form replace it. Month and year of competence
    // are separate globals and appear in the report's heading.
    DataInicial = QStringLiteral("01/04/2024");
    DataFinal = QStringLiteral("30/04/2024");
    MesCompetencia = QStringLiteral("05");
    AnoCompetencia = QStringLiteral("2024");
    exec(QStringLiteral("INSERT INTO NF_ENTRADA_ESCRITURA (EMPRESA, NUMERO, SEQUENCIA, CFOP, VALOR_CONTABIL) "
                        "VALUES (1, 200, 1, 1102, 20)"));
    QStringList resumo, memo;
    QString auditor;
    FormDriver::onNextModal([&](FormDriver &a) {
        auditor = a.form().windowTitle();
        // The second handler is set inside the first, before the click that opens the SINCO form.
        // Set earlier, it would take the place meant for the menu's form.
        FormDriver::onNextModal([&](FormDriver &dr) {
            EXPECT_EQ(dr.form().windowTitle(), QStringLiteral("SINCO"));
            EXPECT_EQ(dr.find<QLineEdit>(QStringLiteral("txtDTInicial"))->text(), QStringLiteral("01/04/2024"));
            // a date that is no date: nothing runs
            dr.focus(QStringLiteral("txtDTFinal"));
            // Home puts the cursor at the start, so the eight digits replace the date already in
            // the field; the separators are not typed. The result here is 31/02/2024, a day that
            // does not exist.
            dr.key(Qt::Key_Home);
            dr.type(QStringLiteral("31022024"));
            dr.click(QStringLiteral("cmdOK"));
            EXPECT_EQ(Dialogs::shownTexts().value(0), QStringLiteral("Data Final inválida !"));
            EXPECT_TRUE(QDir(pasta_).entryList(QDir::Files).isEmpty());
            dr.focus(QStringLiteral("txtDTInicial"));
            dr.key(Qt::Key_Home);
            dr.type(QStringLiteral("01052024"));
            dr.key(Qt::Key_Return);
            EXPECT_EQ(dr.focusedName(), QStringLiteral("txtDTFinal"));
            dr.key(Qt::Key_Home);
            dr.type(QStringLiteral("31052024"));
            // Only these three boxes are clicked, yet all sixteen files are expected afterwards:
            // the inbound, own-issue and import options are on when the form opens. A change of
            // those defaults would turn the clicks into the wrong selection.
            for (const char *caixa : {"ChkSaida", "chkECF", "chkExportacao"})
                dr.click(QString::fromLatin1(caixa));
            dr.click(QStringLiteral("cmdOK"));
            auto &f = static_cast<TfrmSINCO &>(dr.form());
            // A fatal assertion inside a lambda leaves only the lambda. The size check on `resumo`
            // after the form closes is what then stops the test before it indexes an empty list.
            ASSERT_EQ(f.RELATORIO.Documento().pageCount(), 1);
            // The lines are copied out while the form is open, as the report belongs to it and is
            // checked after both windows have closed.
            resumo = f.RELATORIO.Documento().pages.front().lines();
            EXPECT_EQ(f.RELATORIO.Documento().settings.OpcoesPreview.PreviewZoom, 121);
            dr.click(QStringLiteral("cmdValidade"));
            memo = dr.find<QPlainTextEdit>(QStringLiteral("mErro"))->toPlainText().split(QLatin1Char('\n'));
        });
        a.click(QStringLiteral("cmdIN86"));
    });
    ASSERT_TRUE(ExecutarItemMenu(QStringLiteral("MNUAuditoriaDigital")));
    EXPECT_EQ(auditor, QStringLiteral("Auditoria Digital"));
    EXPECT_EQ(arquivosDaPasta().size(), 16);
    ASSERT_GE(resumo.size(), 20);
    EXPECT_EQ(resumo[7], QString(24, QLatin1Char(' ')) + QStringLiteral("Competência :05/2024"));
    EXPECT_EQ(resumo[9], QStringLiteral("Registro de Entrada"));
    EXPECT_TRUE(resumo[11].startsWith(QStringLiteral("  1.102COMPRA PARA COMERCIALIZACAO"))) << resumo[11].toStdString();
    // 30 of invoice 200 and 7 of the unmarked 202, the same total as in the direct run, now
    // printed with a decimal comma.
    EXPECT_TRUE(resumo[11].endsWith(QStringLiteral("37,00")));
    EXPECT_TRUE(resumo[13].startsWith(QStringLiteral("1 Registro(s)")));
    EXPECT_EQ(resumo[16], QStringLiteral("Registro de Saida"));
    EXPECT_TRUE(resumo.contains(QStringLiteral("Registro Entrada - Emissão Própria")));
    // invoice 200 is 30 in its items and 20 in its rows; the others have no rows
    EXPECT_TRUE(memo.contains(QStringLiteral("ENTRADA :0000200 CFOP:1102 diferente da escrituração !!!  10.00")));
    EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Concluido !"));
}

} // namespace
