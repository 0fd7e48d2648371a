// The month's EFD Contribuições file on a database: a whole file of a month
// read back by the tests' SPED reader (counts, block 0, the F and M blocks
// of the month's invoices, block 1), a month without invoices, the cash
// regime's F500 and F525, the refusals that leave an older file as it was
// (a company without accountant, a value the layout cannot hold), and the
// form driven by keys, opened from its tile and its menu command.
#include "tests/support/register_db.h"
#include "tests/taxbooks/sped/efd_layout_check.h"
#include "tests/taxbooks/sped/sped_file_reader.h"

#include "taxbooks/contribuicoes/contribuicoes_form.h"
#include "taxbooks/contribuicoes/efd_contribuicoes_records.h"
#include "taxbooks/contribuicoes/generation_contribuicoes.h"
#include "taxbooks/taxbooks_registration.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/utils/fixed_record.h"
#include "core/mainform/main_form.h"
#include "core/mainmenu/main_menu.h"
#include "core/ui/form_driver.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

// Generates the month's text file from a seeded test database and compares its lines, as text,
// with expected lines written out by hand. The fixture seeds two companies with products,
// customers and accounts; mesDeMaio adds invoices, opcoes picks a period, gerar runs the generator
// and reads the file back, and doRegistro selects the lines to compare. The expected amounts
// derive from those invoices, so a change to the seed moves numbers in several tests. Two tests
// need no database and check the account and version rules on tables of cases. The last tests
// drive the form and read the global period variables and the record of shown dialogs. This
// printer lets googletest show a QString as quoted text when a comparison fails.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

using namespace EFDContribuicoes;

namespace {

// One row of NF_SAIDA_ITEM. Quantities, amounts and rates stay as text because nota pastes them
// unquoted into the SQL, so they need a decimal point and no thousands separator. The one base
// fills both the PIS and the COFINS base columns.
struct Item {
    int produto;
    const char *qtd, *valor, *desconto;
    int cstPis, cstCofins;
    const char *aliqPis, *aliqCofins, *base;
    const char *grupo; // GRUPO_RFB, "NULL" for none
};

// Each test starts from the same seed and calls mesDeMaio itself if it needs invoices. Files
// written through gerar go into the temporary directory of the test.
class EfdContribuicoesGeracao : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        // The base class comes first, since the statements below already need its database. The
        // forms are registered here so that the tile and menu test can open them by name.
        RegisterDbTest::SetUp();
        RegistrarFormulariosEscritaFiscal();
        // Company 1 is updated and not inserted, so its row must already be there from the base
        // fixture; company 2 is new and exists to show that its rows stay out of company 1's file.
        // Of company 1's accounts, 3.1.01 is the one the revenue lines are expected to name; the
        // others are a heading, a cash account and an inactive one, and must not appear in 0500.
        for (const char *sql : {
                 "INSERT INTO MUNICIPIO (CODIGO, IBGE, MUNICIPIO) VALUES (10, 3550308, 'SAO PAULO')",
                 "INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (1, 'SAO PAULO', 'SP', 10)",
                 "INSERT INTO CONTADOR (EMPRESA, CONTADOR, NOME, CRC, CPF, ENDERECO, ENDERECO_NUMERO, BAIRRO, CEP, "
                 "MUNICIPIO, DDD_FONE, FONE, EMAIL) VALUES (1, 5, 'MARIA CONTADORA', '1SP123456', '123.456.789-09', "
                 "'RUA A', 10, 'CENTRO', '01001-000', 1, 11, '32221111', 'maria@contabil.com.br')",
                 "UPDATE EMPRESA SET RAZAO = 'DISTRIBUIDORA MODELO LTDA', CNPJ = '12.345.678/0001-95', "
                 "INSCRICAO = '111.222.333.444', CIDADE = 1, CONTADOR = 5 WHERE EMPRESA = 1",
                 "INSERT INTO EMPRESA (EMPRESA, RAZAO, FANTASIA, CNPJ, ENDERECO, BAIRRO, CEP, CIDADE, CNAE, "
                 "NATUREZA_JURIDICA, CONTADOR, RESPONSAVEL) VALUES (2, 'OUTRA EMPRESA SA', 'OUTRA', "
                 "'99.888.777/0001-66', 'R', 'B', '0', 1, 0, 0, 5, 0)",
                 "INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (36, '55', 'NF-e')",
                 "INSERT INTO MEDIDA (MEDIDA, DESCRICAO) VALUES (1, 'UNIDADE')",
                 "INSERT INTO MEDIDA (MEDIDA, DESCRICAO) VALUES (2, 'QUILO')",
                 "INSERT INTO MEDIDA (MEDIDA, DESCRICAO) VALUES (3, 'CAIXA')",
                 "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP, CNPJ) "
                 "VALUES (1, 1, 'J', 'LOJA', 'LOJA LTDA', 1, 'R', 'B', '0', '98.765.432/0001-10')",
                 "INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP, CPF) "
                 "VALUES (1, 2, 'F', 'JOSE', 'JOSE DA SILVA', 1, 'R', 'B', '0', '123.456.789-09')",
                 "INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO, NIVEL, "
                 "GRUPO, CONTA_REFERENCIAL) VALUES (1, 1, '1', '2020-01-01', 'S', 'D', 'N', 'ATIVO', 1, '1', NULL)",
                 "INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO, NIVEL, "
                 "GRUPO, CONTA_REFERENCIAL) VALUES (1, 2, '1.1.01', '2020-01-01', 'S', 'D', 'S', "
                 "'CAIXA GERAL DA EMPRESA E DEMAIS DISPONIBILIDADES DE USO IMEDIATO EM MOEDA NACIONAL', 3, '1', '1.01')",
                 "INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO, NIVEL, "
                 "GRUPO) VALUES (1, 3, '1.1.02', '2020-01-01', 'N', 'D', 'S', 'DESATIVADA', 3, '1')",
                 // the sales revenue account of a chart installed after the month (no level nor group)
                 "INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO) "
                 "VALUES (1, 4, '3.1.01', '2030-01-01', 'S', 'C', 'S', 'RECEITA DE VENDAS DE MERCADORIAS')",
                 "INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO, NIVEL, "
                 "GRUPO) VALUES (2, 1, '1.9', '2020-01-01', 'S', 'D', 'S', 'DA OUTRA EMPRESA', 2, '1')",
             })
            exec(QString::fromUtf8(sql));
        // Code 10 exists in both companies, with unit 1 here and unit 3 in company 2. A query that
        // joins products by code alone would bring PRODUTO DA OUTRA or the unit CAIXA into the
        // expected 0190 and 0200 lines.
        produto(1, 10, "PARAFUSO", 1);
        produto(1, 20, "ARROZ", 2);
        produto(2, 10, "PRODUTO DA OUTRA", 3);
    }
    void TearDown() override
    {
        // The form instances are released while the base fixture is still up; its teardown comes
        // last, in the reverse of the order in SetUp.
        FormRegistry::liberarInstancias();
        RegisterDbTest::TearDown();
    }

    void produto(int empresa, int codigo, const char *descricao, int medida)
    {
        // The description goes between single quotes without escaping, so a text with an
        // apostrophe would break the statement.
        exec(QStringLiteral("INSERT INTO PRODUTO (EMPRESA, PRODUTO, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, "
                            "DESCRICAO, SETOR, MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, CODIGO_NCM) VALUES (%1, %2, 73, 1, "
                            "0, 1, '%3', 1, %4, 'UN', 1, 1, '73181500')")
                 .arg(empresa)
                 .arg(codigo)
                 .arg(QString::fromUtf8(descricao))
                 .arg(medida));
    }
    // an outbound invoice of model 55, series 1, CFOP 5102 and its items
    void nota(int numero, const char *emissao, int cliente, const std::vector<Item> &itens, const char *cancelada = "N",
              int situacao = 0, int empresa = 1, const char *devolucao = "N", const char *total = "0",
              const char *pis = "0", const char *cofins = "0")
    {
        // NF is numero + 100, so invoice 1 shows up as document 101 in F525. MODELO holds 36, the
        // key of the MODELO row whose model is '55', which is why the file prints 55. Each arg
        // call fills the lowest markers still open, so the order of the calls must follow the
        // numbering of the markers.
        exec(QStringLiteral("INSERT INTO NF_SAIDA (EMPRESA, NUMERO, NF, SERIE, EMISSAO, CANCELADA, CUPOM, "
                            "SITUACAO_DOCUMENTO, CLIENTE, TRANSACAO, MODELO, ROMANEIO, FORMAPGTO, TRANSPORTADOR, "
                            "FRETE_TIPO, DEVOLUCAO, TOTAL, PIS, COFINS, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, "
                            "LACTO_HORA) VALUES (%1, %2, %3, '1', '%4', '%5', 0, %6, %7, 1, 36, 0, 1, 0, '9', '%8', "
                            "%9, %10, %11, 'X', 'X', '2024-01-01', '10:00:00')")
                 .arg(empresa)
                 .arg(numero)
                 .arg(numero + 100)
                 .arg(QLatin1String(emissao), QLatin1String(cancelada))
                 .arg(situacao)
                 .arg(cliente)
                 .arg(QLatin1String(devolucao), QLatin1String(total), QLatin1String(pis), QLatin1String(cofins)));
        // ITEM numbers start at 1 and are raised inside the arg chain below, so two rows of the
        // same product in one invoice still get different keys.
        int n = 0;
        for (const Item &i : itens)
            exec(QStringLiteral("INSERT INTO NF_SAIDA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, QTD, VALOR, DESCONTO, "
                                "ALIQUOTA, CFOP, CST_ICMS, CST_PIS, CST_COFINS, CST_IPI, ALIQUOTA_PIS, "
                                "ALIQUOTA_COFINS, BASE_CALCULO_PIS, BASE_CALCULO_COFINS, GRUPO_RFB) VALUES (%1, %2, "
                                "%3, %4, %5, %6, %7, 0, 5102, 0, %8, %9, 99, %10, %11, %12, %12, %13)")
                     .arg(empresa)
                     .arg(numero)
                     .arg(++n)
                     .arg(i.produto)
                     .arg(QLatin1String(i.qtd), QLatin1String(i.valor), QLatin1String(i.desconto))
                     .arg(i.cstPis)
                     .arg(i.cstCofins)
                     .arg(QLatin1String(i.aliqPis), QLatin1String(i.aliqCofins), QLatin1String(i.base),
                          QLatin1String(i.grupo)));
    }
    // May 2024: three invoices that count, one cancelled, one return, a
    // cancelled return, another company's invoice and one of June
    void mesDeMaio()
    {
        // Two rows of product 10 with the same CSTs: (50 - 5) x 2 = 90 and 10 x 1 = 10, together
        // the 100,00 of the first F550 line. They belong to one invoice, so 1900 must count one
        // document for them. The third row brings 100 to CST 06 under revenue group 918.
        nota(1, "2024-05-10", 1,
             {{10, "2", "50", "5", 1, 1, "0.65", "3", "90", "NULL"},
              {10, "1", "10", "0", 1, 1, "0.65", "3", "10", "NULL"},
              {20, "1", "100", "0", 6, 6, "0", "0", "0", "918"}});
        // A customer with a CPF instead of a CNPJ, and revenue of CST 06 without a group: its 50
        // makes the M410 and M810 lines with an empty group and the last notice of the memo.
        nota(2, "2024-05-11", 2, {{20, "1", "50", "0", 6, 6, "0", "0", "0", "NULL"}});
        // PIS and COFINS carry different CSTs here, 01 and 02. The same amount and rates as
        // invoice 1 must therefore not be merged with it: a key made of the PIS CST alone would
        // give one line of 200,00.
        nota(3, "2024-05-12", 1, {{10, "1", "100", "0", 1, 2, "0.65", "3", "100", "NULL"}});
        // The amounts of the invoices that must stay out (1000, 999, 777, 555) are far from those
        // that count, so a leak shows at once in the totals.
        nota(4, "2024-05-13", 1, {{10, "1", "1000", "0", 1, 1, "0.65", "3", "1000", "NULL"}}, "S", 2);
        // Not marked as cancelled, yet it stays out of the revenue as well: with CANCELADA at 'N',
        // its SITUACAO_DOCUMENTO of 4 is what sets it apart from the invoices that count.
        nota(5, "2024-05-14", 1, {{10, "1", "1000", "0", 1, 1, "0.65", "3", "1000", "NULL"}}, "N", 4);
        // A return without items: the 40,00, 0,26 and 1,20 of F700 can come from nowhere but the
        // TOTAL, PIS and COFINS of the invoice header.
        nota(6, "2024-05-20", 1, {}, "N", 0, 1, "S", "40", "0.26", "1.2");
        nota(7, "2024-05-21", 1, {}, "S", 2, 1, "S", "999", "9", "9");
        // Dated in the same month and with a product code that company 1 also has, so the company
        // is what must keep it out.
        nota(8, "2024-05-10", 1, {{10, "1", "777", "0", 1, 1, "0.65", "3", "777", "NULL"}}, "N", 0, 2);
        // The first day after the period, which catches an end date taken one day too far.
        nota(9, "2024-06-01", 1, {{10, "1", "555", "0", 1, 1, "0.65", "3", "555", "NULL"}});
    }

    OpcoesContribuicoes opcoes(int mes = 5) const
    {
        // Company and period alone are set; the regime and the other options keep the defaults of
        // OpcoesContribuicoes, and a test that needs another value changes the returned copy.
        OpcoesContribuicoes o;
        o.empresa = 1;
        o.inicio = QDate(2024, mes, 1);
        // The last day is found by stepping to the first of the next month and back one day, so no
        // month length is needed: 2024-05-01 becomes 2024-06-01 and then 2024-05-31.
        o.fim = o.inicio.addMonths(1).addDays(-1);
        return o;
    }
    ArquivoSpedLido gerar(const OpcoesContribuicoes &o, QStringList *memo = nullptr)
    {
        // The callback takes the address of the caller's list and not a copy, and drops the lines
        // when no list was given. AbrirTabelaEFD has to run before Gerar; it is also the step that
        // throws for a company without accountant. The file name is fixed, so a second call in one
        // test replaces the first file.
        GeracaoContribuicoes g(dm.CONEXAO, o);
        g.memo = [memo](const QString &l) {
            if (memo)
                *memo << l;
        };
        g.AbrirTabelaEFD();
        g.Gerar(dir.filePath(QStringLiteral("EFD.txt")));
        return LerArquivoSped(dir.filePath(QStringLiteral("EFD.txt")));
    }
    // Selects by the start of the line, in file order. A prefix of one character takes a whole
    // block, "F5" takes F500 and F525 together, and a full code takes one register.
    static QStringList doRegistro(const ArquivoSpedLido &a, const QString &prefixo)
    {
        QStringList r;
        for (const QString &t : a.textos)
            if (t.startsWith(QLatin1Char('|') + prefixo))
                r << t;
        return r;
    }

    QTemporaryDir dir;
};

TEST_F(EfdContribuicoesGeracao, AMonthsFileCarriesItsCompanyAndInvoicesAndCountsEveryLine)
{
    // Block totals can be checked against the lists below, because each closing line counts
    // itself: 0990 says 11 for ten lines and itself, F990 says 7, M990 says 14 and 1990 says 5.
    mesDeMaio();
    QStringList memo;
    const ArquivoSpedLido a = gerar(opcoes(), &memo);
    ConferirContagens(a);
    // Codes lose their punctuation on the way to the file: 12.345.678/0001-95 becomes
    // 12345678000195, and area code 11 is joined to the telephone. Two units and two items appear,
    // those of the products sold. The 0500 line has level 3 and nature 04 although the account row
    // has neither NIVEL nor GRUPO.
    EXPECT_EQ(doRegistro(a, "0"),
              (QStringList{
                  "|0000|006|0|||01052024|31052024|DISTRIBUIDORA MODELO LTDA|12345678000195|SP|3550308||00|2|",
                  "|0001|0|",
                  "|0100|MARIA CONTADORA|12345678909|1SP123456||01001000|RUA A|10||CENTRO|1132221111||"
                  "maria@contabil.com.br|3550308|",
                  "|0110|2|2|1|2|",
                  "|0140|1|DISTRIBUIDORA MODELO LTDA|12345678000195|SP|111222333444|3550308|||",
                  "|0190|1|UNIDADE|",
                  "|0190|2|QUILO|",
                  "|0200|10|PARAFUSO|||1|00|73181500||73||0,00|",
                  "|0200|20|ARROZ|||2|00|73181500||73||0,00|",
                  // only the account the revenue lines name, dated within the month
                  "|0500|01052024|04|A|3|3.1.01|RECEITA DE VENDAS DE MERCADORIAS|||",
                  "|0990|11|",
              }));
    // the revenue of the invoices that count, (VALOR - DESCONTO) x QTD,
    // grouped by both CSTs; returns only in F700, cancelled ones nowhere
    EXPECT_EQ(doRegistro(a, "F"),
              (QStringList{
                  "|F001|0|",
                  "|F010|12345678000195|",
                  "|F550|100,00|01|0,00|100,00|0,65|0,65|01|0,00|100,00|3,00|3,00|55|5102|3.1.01||",
                  "|F550|100,00|01|0,00|100,00|0,65|0,65|02|0,00|100,00|3,00|3,00|55|5102|3.1.01||",
                  "|F550|150,00|06|0,00|0,00|0,00|0,00|06|0,00|0,00|0,00|0,00|55|5102|3.1.01||",
                  "|F700|99|1|0,26|1,20|40,00|12345678000195||",
                  "|F990|7|",
              }));
    // The two CST groups with tax, 100,00 each, meet in one base of 200,00: at 0,65% that is the
    // 1,30 of M210, M205 and M200, and at 3% the 6,00 of M610, M605 and M600. The 150,00 of CST 06
    // goes to M400 and M800, split in M410 and M810 into 50,00 without group and 100,00 of group
    // 918.
    EXPECT_EQ(doRegistro(a, "M"),
              (QStringList{
                  "|M001|0|",
                  "|M200|0|0|0|0|0|0|0|1,30|0|0|1,30|1,30|",
                  "|M205|12|810902|1,30|",
                  "|M210|51|200,00|200,00|0|0|200,00|0,6500|0||1,30|0|0|0|0|1,30|",
                  "|M400|06|150,00|3.1.01||",
                  "|M410||50,00|3.1.01||",
                  "|M410|918|100,00|3.1.01||",
                  "|M600|0|0|0|0|0|0|0|6,00|0|0|6,00|6,00|",
                  "|M605|12|217208|6,00|",
                  "|M610|51|200,00|200,00|0|0|200,00|3,00|0||6,00|0|0|0|0|6,00|",
                  "|M800|06|150,00|3.1.01||",
                  "|M810||50,00|3.1.01||",
                  "|M810|918|100,00|3.1.01||",
                  "|M990|14|",
              }));
    // the item rows of one invoice in a group are one document
    EXPECT_EQ(doRegistro(a, "1"),
              (QStringList{
                  "|1001|0|",
                  "|1900|12345678000195|55|1||00|100,00|01|01|01|5102||3.1.01|",
                  "|1900|12345678000195|55|1||00|100,00|01|01|02|5102||3.1.01|",
                  "|1900|12345678000195|55|1||00|150,00|02|06|06|5102||3.1.01|",
                  "|1990|5|",
              }));
    // The notice about the missing group does not stop the run; it comes after the two totals,
    // which match M200 and M600.
    EXPECT_EQ(memo, (QStringList{"TOTAL PIS:1,30", "TOTAL COFINS:6,00", "CST 06 sem grupo de receita isenta !"}));
}

TEST(EfdContribuicoesContas, TheNatureOfAnAccountAndTheRevenueAccountTheLinesName)
{
    // A known group decides before the account code does: group 3 with account 2.4 gives 03. With
    // an empty or unknown group the first digit of the code is used, and there both 3 and 4 give
    // 04. So a 3 means 03 as a group but 04 as the start of a code.
    const struct {
        const char *grupo, *conta, *natureza;
    } naturezas[] = {
        {"", "1.1.01", "01"}, {"", "2.1", "02"},  {"", "3.1.01", "04"}, {"", "4", "04"},
        {"", "9.1", "09"},    {"3", "2.4", "03"}, {"5", "9", "05"},     {"X", "1", "01"},
    };
    for (const auto &n : naturezas)
        EXPECT_EQ(NaturezaDaConta(QString::fromLatin1(n.grupo), QString::fromLatin1(n.conta)), QLatin1String(n.natureza))
            << n.grupo << " " << n.conta;

    // rows as 0500 reads them: opening, code, entry indicator, name
    const auto linha = [](const char *conta, const char *lancto, const char *nome) {
        // The column order is part of the contract with ContaDeReceita, which receives bare rows;
        // the opening date is left null because these cases do not depend on it.
        return Row{QVariant(), QString::fromLatin1(conta), QString::fromLatin1(lancto), QString::fromLatin1(nome)};
    };
    // What the four charts show, in turn: a chart without a revenue account gives an empty text; a
    // heading ("N") is passed over, the name matches in any letter case and the blank after the
    // code is trimmed; a cost account under 3 is skipped for a later one named after sales; a
    // revenue word in an account under 1 does not count.
    const struct {
        std::vector<Row> plano;
        const char *conta;
    } casos[] = {
        {{linha("1", "N", "ATIVO"), linha("1.1.01", "S", "CAIXA")}, ""},
        {{linha("3", "N", "RECEITAS"), linha("3.1.01 ", "S", "Receita de vendas")}, "3.1.01"},
        {{linha("3.1", "S", "CUSTO DAS MERCADORIAS"), linha("3.2", "S", "VENDAS A PRAZO")}, "3.2"},
        {{linha("1.1.05", "S", "RECEITA A RECEBER")}, ""},
    };
    for (const auto &c : casos)
        EXPECT_EQ(ContaDeReceita(c.plano), QLatin1String(c.conta));
}

TEST(EfdContribuicoesVersao, EachPeriodDeclaresTheLayoutVersionInForceForIt)
{
    // The dates stand on both sides of a change where it matters: June 2012 is still version 2 and
    // July is 3, May 2018 is still 3 and June is 4. A new layout version needs a new pair here,
    // and the last case shows that the newest version holds for later periods.
    const struct {
        QDate inicio;
        int versao;
    } casos[] = {{QDate(2012, 6, 1), 2}, {QDate(2012, 7, 1), 3},  {QDate(2018, 5, 1), 3}, {QDate(2018, 6, 1), 4},
                 {QDate(2019, 1, 1), 5}, {QDate(2019, 12, 1), 5}, {QDate(2020, 1, 1), 6}, {QDate(2026, 12, 1), 6}};
    for (const auto &c : casos)
        EXPECT_EQ(VersaoDoPeriodo(c.inicio), c.versao) << c.inicio.toString().toStdString();
}

TEST_F(EfdContribuicoesGeracao, EveryLineHasTheFieldsFormatsAndPlaceOfThePeriodsLayoutVersion)
{
    mesDeMaio();
    const ArquivoSpedLido a = gerar(opcoes());
    // The version is checked first, as three digits, because the layout check that follows is
    // about the version of the period. A wrong one would make its list of problems misleading.
    EXPECT_EQ(a.primeira(QStringLiteral("0000")).value(1), QStringLiteral("006"));
    // Each problem found comes back as text, and the whole list is printed on failure, so one run
    // shows all of them.
    const QStringList problemas = ConferirLeiaute(a, QStringLiteral("Contribuicoes"));
    EXPECT_TRUE(problemas.isEmpty()) << problemas.join(QLatin1Char('\n')).toStdString();
}

TEST_F(EfdContribuicoesGeracao, AMonthWithoutInvoicesWritesEveryBlockEmpty)
{
    // The invoices of May and June are loaded on purpose and March is generated: the blocks must
    // be empty because of the period and not because the tables are.
    mesDeMaio();
    const ArquivoSpedLido a = gerar(opcoes(3));
    ConferirContagens(a);
    // A block without data is its opening line with indicator 1 and its closing line, which counts
    // both: 2.
    for (const char *bloco : {"A", "C", "D", "P"})
        EXPECT_EQ(doRegistro(a, bloco), (QStringList{QLatin1Char('|') + QLatin1String(bloco) + QStringLiteral("001|1|"),
                                                    QLatin1Char('|') + QLatin1String(bloco) + QStringLiteral("990|2|")}));
    // no deduction line without deductions
    EXPECT_EQ(doRegistro(a, "F"), (QStringList{"|F001|0|", "|F010|12345678000195|", "|F990|3|"}));
    // Unlike the blocks above, M still carries its two totals and their detail lines with zeros,
    // so it opens with 0 and closes with 6 lines.
    EXPECT_EQ(doRegistro(a, "M"),
              (QStringList{"|M001|0|", "|M200|0|0|0|0|0|0|0|0|0|0|0|0|", "|M205|12|810902|0,00|",
                           "|M600|0|0|0|0|0|0|0|0|0|0|0|0|", "|M605|12|217208|0,00|", "|M990|6|"}));
    EXPECT_EQ(doRegistro(a, "1"), (QStringList{"|1001|1|", "|1990|2|"}));
    // no unit, item or 0500 of another company or another month, and no
    // account where no line names one
    EXPECT_EQ(a.contar("0190"), 0);
    // The products and units exist in the tables, so zero here means that these registers follow
    // the lines of the month and not the whole catalogue.
    EXPECT_EQ(a.contar("0200"), 0);
    EXPECT_EQ(a.contar("0500"), 0);
    // The last line counts the whole file, itself included, so its number equals the number of
    // lines read.
    EXPECT_EQ(a.textos.last(), QStringLiteral("|9999|%1|").arg(a.textos.size()));
}

TEST_F(EfdContribuicoesGeracao, TheCashRegimeWritesF500AndItsCompositionByInvoiceProductAndCst)
{
    mesDeMaio();
    OpcoesContribuicoes o = opcoes();
    // Regime 1 is what turns F550 into F500 with F525; it also changes the last field of 0110 from
    // 2 to 1.
    o.regimeApuracao = QStringLiteral("1");
    const ArquivoSpedLido a = gerar(o);
    ConferirContagens(a);
    EXPECT_EQ(a.contar("F550"), 0);
    // The F500 amounts are those of F550, with the rates in four decimals. F525 splits the same
    // revenue by document: the two rows of product 10 in invoice 101 (90 and 10) become one line
    // of 100,00, and the four lines add up to the 350,00 of the three F500 lines. Document 102
    // shows a CPF where the others have a CNPJ.
    EXPECT_EQ(doRegistro(a, "F5"),
              (QStringList{
                  "|F500|100,00|01|0,00|100,00|0,6500|0,65|01|0,00|100,00|3,0000|3,00|55|5102|3.1.01||",
                  "|F500|100,00|01|0,00|100,00|0,6500|0,65|02|0,00|100,00|3,0000|3,00|55|5102|3.1.01||",
                  "|F500|150,00|06|0,00|0,00|0,0000|0,00|06|0,00|0,00|0,0000|0,00|55|5102|3.1.01||",
                  "|F525|100,00|05|98765432000110|101|10|100,00|01|01||3.1.01|",
                  "|F525|100,00|05|98765432000110|101|20|100,00|06|06||3.1.01|",
                  "|F525|50,00|05|12345678909|102|20|50,00|06|06||3.1.01|",
                  "|F525|100,00|05|98765432000110|103|10|100,00|01|02||3.1.01|",
              }));
    EXPECT_EQ(a.primeira("0110"), (QStringList{"0110", "2", "2", "1", "1"}));
}

TEST_F(EfdContribuicoesGeracao, ARefusedRunLeavesTheOlderFileAsItWas)
{
    mesDeMaio();
    const QString caminho = dir.filePath(QStringLiteral("EFD.txt"));
    {
        // The inner scope closes the file before the generator works on the same path, and makes
        // sure the text has reached the disk.
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("arquivo anterior\r\n");
    }
    // Reads the file anew at each call. If it is gone or cannot be opened the result is empty,
    // which fails the comparison with the older text.
    const auto conteudo = [&] {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // a value the layout cannot hold stops the run, naming the register
    exec(QStringLiteral("UPDATE PRODUTO SET DESCRICAO = 'PARAFUSO | SEXTAVADO' WHERE EMPRESA = 1 AND PRODUTO = 10"));
    {
        // The bar in the description is the character that separates the fields, so writing it
        // would shift the rest of the 0200 line. The failure comes during Gerar, after the run has
        // started, which is the case where an older file could be lost.
        GeracaoContribuicoes g(dm.CONEXAO, opcoes());
        g.AbrirTabelaEFD();
        try {
            g.Gerar(caminho);
            ADD_FAILURE() << "gerado";
        } catch (const RegistroFixo::CampoInvalido &e) {
            EXPECT_TRUE(e.motivo().contains(QStringLiteral("0200"))) << e.motivo().toStdString();
        }
    }
    EXPECT_EQ(conteudo(), QByteArray("arquivo anterior\r\n"));
    // The directory must hold the old file alone: a run that stops may not leave a partly written
    // file beside it either.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("EFD.txt")});

    // a company without accountant is refused before anything is written
    exec(QStringLiteral("UPDATE EMPRESA SET CONTADOR = 99 WHERE EMPRESA = 1"));
    // Accountant 99 does not exist. The refusal already comes from AbrirTabelaEFD, so Gerar, and
    // with it the bad description still in the table, is not reached.
    GeracaoContribuicoes g(dm.CONEXAO, opcoes());
    EXPECT_THROW(g.AbrirTabelaEFD(), std::invalid_argument);
    TfrmSPEDContribuicoes form;
    FormDriver::run(form, [&](FormDriver &dr) {
        dr.type(QStringLiteral("txtMes"), QStringLiteral("05"));
        dr.type(QStringLiteral("txtAno"), QStringLiteral("2024"));
        dr.key(Qt::Key_Return);
        // The path is set after Enter in the year, because that key fills in a path made from the
        // company and the period and would replace this one.
        dr.find<QLineEdit>(QStringLiteral("txtPasta"))->setText(caminho);
        dr.click(QStringLiteral("cmdGerar"));
    });
    EXPECT_EQ(Dialogs::shownTexts(),
              QStringList{QStringLiteral("Atenção: Empresa sem contador cadastrado !!!\nInforme o contador no "
                                         "cadastro da empresa antes de gerar o arquivo.")});
    EXPECT_EQ(conteudo(), QByteArray("arquivo anterior\r\n"));
}

TEST_F(EfdContribuicoesGeracao, TheFormByKeysWritesTheFileOfTheCompanyTyped)
{
    mesDeMaio();
    // the working company is another: the company typed is the file's
    EmpresaAtual = 2;
    // The form starts with the working company and this period, all different from what is typed
    // later, so a value taken from the globals and not from the fields would show in the file or
    // its name.
    MesCompetencia = QStringLiteral("01");
    AnoCompetencia = QStringLiteral("2023");
    // The one scripted answer is for the question about the export folder, which is expected to be
    // missing; the test needs that question to come up.
    Dialogs::script({Dialogs::Yes});
    TfrmSPEDContribuicoes form;
    QString pasta;
    QStringList memo;
    FormDriver::run(form, [&](FormDriver &dr) {
        EXPECT_EQ(dr.form().windowTitle(), QStringLiteral("Contribuiçoes"));
        EXPECT_EQ(dr.find<QLineEdit>(QStringLiteral("txtEmpresa"))->text(), QStringLiteral("2"));
        EXPECT_EQ(dr.find<QLineEdit>(QStringLiteral("txtAno"))->text(), QStringLiteral("2023"));
        EXPECT_FALSE(dr.find<QPushButton>(QStringLiteral("cmdGerar"))->isEnabled());
        // The fields start filled in, so each is cleared before typing; otherwise the new digits
        // would meet the old ones.
        dr.find<QLineEdit>(QStringLiteral("txtEmpresa"))->clear();
        dr.type(QStringLiteral("txtEmpresa"), QStringLiteral("1"));
        dr.key(Qt::Key_Return);
        EXPECT_EQ(dr.find<QLabel>(QStringLiteral("pnl_empresa"))->text(), QStringLiteral("DISTRIBUIDORA MODELO LTDA"));
        dr.find<QLineEdit>(QStringLiteral("txtMes"))->clear();
        dr.type(QStringLiteral("txtMes"), QStringLiteral("5"));
        dr.find<QLineEdit>(QStringLiteral("txtAno"))->clear();
        dr.type(QStringLiteral("txtAno"), QStringLiteral("2024"));
        // Enter in the year validates the period, sets the file path and enables the button, which
        // was still disabled when the form opened.
        dr.key(Qt::Key_Return);
        EXPECT_TRUE(dr.find<QPushButton>(QStringLiteral("cmdGerar"))->isEnabled());
        // the layout version of the period typed, shown and not typed
        EXPECT_EQ(dr.find<QLineEdit>(QStringLiteral("txtVersao"))->text(), QStringLiteral("006"));
        EXPECT_TRUE(dr.find<QLineEdit>(QStringLiteral("txtVersao"))->isReadOnly());
        pasta = dr.find<QLineEdit>(QStringLiteral("txtPasta"))->text();
        dr.click(QStringLiteral("cmdGerar"));
        // The form's contents are copied out while it is still running; the checks after run use
        // these copies.
        memo = dr.find<QPlainTextEdit>(QStringLiteral("mErro"))->toPlainText().split(QLatin1Char('\n'));
        EXPECT_EQ(dr.find<QLabel>(QStringLiteral("sbPainel"))->text(), QStringLiteral("Concluido"));
    });
    EXPECT_EQ(pasta, QStringLiteral("c:\\sped\\contribuicoes\\DISTRIBUIDORA MODELO LTDA2024_Mai.txt"));
    EXPECT_EQ(DataInicial, QStringLiteral("01/05/2024"));
    EXPECT_EQ(DataFinal, QStringLiteral("31/05/2024"));
    ASSERT_EQ(Dialogs::shownTexts().size(), 2);
    EXPECT_TRUE(Dialogs::shownTexts()[0].startsWith(QStringLiteral("Atenção: Pasta para Exportação de dados não existe")));
    EXPECT_EQ(Dialogs::shownTexts()[1], QStringLiteral("Concluido com sucesso !!!"));
    EXPECT_EQ(memo.mid(memo.size() - 2), (QStringList{QString(), QStringLiteral("Concluído com sucesso !!!")}));
    // The path shown is in the Windows form the user types; Deployment maps it to the real place
    // on this machine, so reading and removing must both go through mapTypedPath.
    const ArquivoSpedLido a = LerArquivoSped(Deployment::current().mapTypedPath(pasta));
    ConferirContagens(a);
    EXPECT_EQ(a.primeira("0000").value(7), QStringLiteral("DISTRIBUIDORA MODELO LTDA"));
    EXPECT_EQ(a.contar("F550"), 3);
    // This file was written at the mapped path and not through dir, so the temporary directory
    // does not clean it up.
    QFile::remove(Deployment::current().mapTypedPath(pasta));
}

TEST_F(EfdContribuicoesGeracao, EnterInTheYearSetsThePeriodAndTheFileNameOrRefusesAMonthThatIsNone)
{
    // A name with a slash and too long for a file name: its first 30 characters are "COMERCIO A/B
    // DE FERRAGENS E PA", and without the slash they form the start of the expected names.
    exec(QStringLiteral("UPDATE EMPRESA SET RAZAO = 'COMERCIO A/B DE FERRAGENS E PARAFUSOS DO BRASIL LTDA' "
                        "WHERE EMPRESA = 1"));
    // February 2024 checks the leap day and December the step over the end of the year. For a
    // month out of range or not a number, the default path stays and the period remains empty.
    const struct {
        const char *mes, *ano, *pasta, *inicio, *fim;
        bool aceito;
    } casos[] = {
        {"2", "2024", "c:\\sped\\contribuicoes\\COMERCIO AB DE FERRAGENS E PA2024_Fev.txt", "01/02/2024",
         "29/02/2024", true},
        {"12", "2023", "c:\\sped\\contribuicoes\\COMERCIO AB DE FERRAGENS E PA2023_Dez.txt", "01/12/2023",
         "31/12/2023", true},
        {"13", "2024", "C:\\CONTRIBUICOES.TXT", "", "", false},
        {"ab", "2024", "C:\\CONTRIBUICOES.TXT", "", "", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mes);
        // The period variables are global and outlive the form, so they are emptied for each case;
        // otherwise a refused month would show the dates of the case before it.
        DataInicial.clear();
        DataFinal.clear();
        Dialogs::script({});
        TfrmSPEDContribuicoes form;
        FormDriver::run(form, [&](FormDriver &dr) {
            dr.type(QStringLiteral("txtMes"), QString::fromLatin1(c.mes));
            dr.type(QStringLiteral("txtAno"), QString::fromLatin1(c.ano));
            dr.key(Qt::Key_Return);
            EXPECT_EQ(dr.find<QPushButton>(QStringLiteral("cmdGerar"))->isEnabled(), c.aceito);
            EXPECT_EQ(dr.find<QLineEdit>(QStringLiteral("txtPasta"))->text(), QString::fromLatin1(c.pasta));
        });
        EXPECT_EQ(DataInicial, QString::fromLatin1(c.inicio));
        EXPECT_EQ(DataFinal, QString::fromLatin1(c.fim));
        EXPECT_EQ(Dialogs::shownTexts(), c.aceito ? QStringList() : QStringList{QStringLiteral("Atenção: Mês/Ano inválido !!!")});
    }
}

TEST_F(EfdContribuicoesGeracao, TheFormOpensFromItsTileAndItsMenuCommand)
{
    QStringList vistos;
    // The handler has to be in place before the command runs, because the form opens as a modal
    // and would wait for input. It serves one opening, so it is set again before the tile.
    FormDriver::onNextModal([&](FormDriver &dr) { vistos << dr.form().objectName(); });
    EXPECT_TRUE(ExecutarComandoMenu(QStringLiteral("MNUSpedContribuicoesClick")));
    TMenu menu;
    FormDriver::onNextModal([&](FormDriver &dr) { vistos << dr.form().objectName(); });
    menu.ClicarTile(QStringLiteral("cmdSPEDContribuicoes"));
    EXPECT_EQ(vistos, (QStringList{"TfrmSPEDContribuicoes", "TfrmSPEDContribuicoes"}));
}

} // namespace
