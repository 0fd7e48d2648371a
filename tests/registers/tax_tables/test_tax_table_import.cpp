// The import of the downloaded official tables from the import folder: what
// the 15 importers write and list, a second run, and a bad file that writes
// nothing.
#include "tests/core/refdata_import/import_files.h"

#include "core/data/query.h"
#include "registers/tax_table_download.h"
#include "registers/tax_table_import.h"
#include "tests/support/testdb.h"

#include <gtest/gtest.h>

using namespace TabelasReceita;

namespace {

// Each test gets its own database and import folder, and drives the importers directly, without
// the form or an FTP server.
class ImportacaoTabelasReceita : public ::testing::Test
{
protected:
    // The rows are taken out of the local query, so they stay usable after it is gone.
    std::vector<Row> linhas(const QString &sql)
    {
        Query q(&db.conn());
        q.setSQL(sql);
        q.Open();
        return q.takeRows();
    }
    long long contar(const QString &tabela)
    {
        return dbvalue::toInt(linhas(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).at(0).at(0));
    }
    // Builds the line expected in the result list: the description padded to 95 characters, two
    // blanks and the result. The argument is the table's number, not its position in the list;
    // number 30, for example, is at index 3.
    static QString linha(int item, const QString &resultado)
    {
        return QStringLiteral("Importando ") + ItemTabelaRFB(item).descricao.leftJustified(95) + QStringLiteral("  ") +
               resultado;
    }
    // Writes eight files and leaves the other tables without one, so a full run meets both present
    // and missing files.
    void arquivosDeExemplo()
    {
        // a leading "|" and blanks around the line read as without them
        arquivos.escrever(QStringLiteral("tab001.txt"), {QStringLiteral("Versão 1|2010"),
                                                        QStringLiteral("  |5102|Venda de mercadoria adquirida|  "),
                                                        QStringLiteral("1102|Compra")});
        arquivos.escrever(QStringLiteral("tab010.txt"), {QStringLiteral("55|Nota fiscal eletrônica")});
        // Both lines have group 101 but different NCM values, which shows which of the two is
        // stored.
        arquivos.escrever(QStringLiteral("tab4312.txt"),
                          {QStringLiteral("101|Produto sujeito à ST|01012010||3004||| |"),
                           QStringLiteral("101|repetido|01012010||3005|||1|1")});
        arquivos.escrever(QStringLiteral("tab4316.txt"), {QStringLiteral("|901|Suspensão||||||")});
        arquivos.escrever(QStringLiteral("tab011.txt"), {QStringLiteral("84|Reatores nucleares")});
        arquivos.escrever(QStringLiteral("tab006.txt"), {QStringLiteral("00|Tributada integralmente")});
        arquivos.escrever(QStringLiteral("servico.txt"), {QStringLiteral("1|01.01|Análise de sistemas")});
        // no header is skipped in the chart
        arquivos.escrever(QStringLiteral("plano.txt"),
                          {QStringLiteral("Conta|Descrição|||Tipo"), QStringLiteral("1.01|Ativo circulante|||S")});
    }

    TestDatabase db;
    ArquivosImportacao arquivos;
    // A fixed day passed to the importers, so the dates they store do not depend on the clock.
    const QDate hoje{2026, 5, 4};
};

} // namespace

TEST_F(ImportacaoTabelasReceita, QuinzeImportadoresNaOrdemComSuasLinhas)
{
    Query q(&db.conn());
    // Code 1102 is also in the sample file as "Compra". The row put in beforehand shows that the
    // import keeps a description already in the table.
    q.setSQL(QStringLiteral("INSERT INTO CFOP (CFOP, DESCRICAO) VALUES (1102, 'A MINHA')"));
    q.ExecSQL();
    arquivosDeExemplo();
    const Atualizacao a = AtualizaTabela(db.conn(), arquivos.pasta(), hoje);
    ASSERT_TRUE(a.ok()) << a.erro.toStdString();
    ASSERT_EQ(a.linhas.size(), 15);
    // Three lines read, one inserted: the version line counts as a record but writes nothing, 1102
    // is already there, and 5102 is new.
    EXPECT_EQ(a.linhas[0], linha(1, QStringLiteral("00003 registros. 00001 inserido(s).")));
    // Two lines read, one inserted, as the second has the group of the first.
    EXPECT_EQ(a.linhas[3], linha(30, QStringLiteral("00002 registros. 00001 inserido(s).")));
    EXPECT_EQ(a.linhas[6], linha(33, QStringLiteral("00000 registros. 00000 inserido(s)."))); // missing
    // The chart's heading line is stored like any other, so both lines count as inserted.
    EXPECT_EQ(a.linhas[14], linha(37, QStringLiteral("00002 registros. 00002 inserido(s).")));
    // a missing file imports nothing and leaves no empty file behind
    EXPECT_FALSE(QFileInfo::exists(arquivos.pasta() + QStringLiteral("/tab4315.txt")));

    const auto cfop = linhas(QStringLiteral("SELECT CFOP, DESCRICAO FROM CFOP ORDER BY CFOP"));
    ASSERT_EQ(cfop.size(), 2u);
    EXPECT_EQ(dbvalue::toString(cfop[0][1]), QStringLiteral("A MINHA"));
    EXPECT_EQ(dbvalue::toString(cfop[1][1]), QStringLiteral("VENDA DE MERCADORIA ADQUIRIDA"));
    const auto modelo = linhas(QStringLiteral("SELECT CODIGO, MODELO, DESCRICAO FROM MODELO"));
    ASSERT_EQ(modelo.size(), 1u);
    // The 55 of the file goes to MODELO, while CODIGO holds a number of its own, 1 for the first
    // row.
    EXPECT_EQ(dbvalue::toInt(modelo[0][0]), 1);
    EXPECT_EQ(dbvalue::toString(modelo[0][1]).trimmed(), QStringLiteral("55"));
    EXPECT_EQ(dbvalue::toString(modelo[0][2]), QStringLiteral("NOTA FISCAL ELETRÔNICA"));

    const auto rfb = linhas(QStringLiteral(
        "SELECT TABELA, GRUPO, DESCRICAO, NCM, ALIQ_PIS, DT_FIM, TEXTO FROM TABELA_RFB ORDER BY TABELA"));
    ASSERT_EQ(rfb.size(), 2u);
    EXPECT_EQ(dbvalue::toString(rfb[0][2]), QStringLiteral("PRODUTO SUJEITO À ST")); // upper-cased, accented letters too
    EXPECT_EQ(dbvalue::toString(rfb[0][6]), QStringLiteral("PRODUTO SUJEITO À ST"));
    EXPECT_EQ(dbvalue::toString(rfb[0][3]), QStringLiteral("3004")); // the first line of the group
    EXPECT_EQ(dbvalue::toDecimal(rfb[0][4]), Decimal());             // a blank rate is 0
    // On the first insert the empty end date becomes the day passed in. The second run below gives
    // a different value for the same field.
    EXPECT_EQ(dbvalue::toDate(rfb[0][5]), hoje);
    EXPECT_EQ(dbvalue::toInt(rfb[1][1]), 901);

    const auto plano = linhas(QStringLiteral("SELECT CONTA, TIPO, INICIO_VALIDADE, FINAL_VALIDADE FROM PLANO_CONTAS_RFB ORDER BY CODIGO"));
    ASSERT_EQ(plano.size(), 2u);
    EXPECT_EQ(dbvalue::toString(plano[0][0]), QStringLiteral("Conta"));
    EXPECT_EQ(dbvalue::toString(plano[1][1]), QStringLiteral("S"));
    // The file has no validity columns; both dates are fixed values set by the importer.
    EXPECT_EQ(dbvalue::toDate(plano[1][2]), QDate(2007, 12, 31));
    EXPECT_EQ(dbvalue::toDate(plano[1][3]), QDate(2016, 12, 31));
    const auto servico = linhas(QStringLiteral("SELECT TIPO, SERVICO, DESCRICAO FROM SERVICO_RFB"));
    ASSERT_EQ(servico.size(), 1u);
    EXPECT_EQ(dbvalue::toString(servico[0][1]), QStringLiteral("01.01"));
    EXPECT_EQ(dbvalue::toString(servico[0][2]), QStringLiteral("ANÁLISE DE SISTEMAS"));
    EXPECT_EQ(contar(QStringLiteral("CSTICMS")), 1);
    EXPECT_EQ(contar(QStringLiteral("GENERO")), 1);

    // again: nothing inserted, the federal revenue rows overwritten, their
    // empty dates now 01/01/1990 (no clearing here)
    const Atualizacao outra = AtualizaTabela(db.conn(), arquivos.pasta(), hoje.addDays(1));
    ASSERT_TRUE(outra.ok()) << outra.erro.toStdString();
    // The blank before the zeros ties the match to the whole inserted count; the number of records
    // before it may vary.
    for (const QString &l : outra.linhas)
        EXPECT_TRUE(l.endsWith(QStringLiteral(" 00000 inserido(s)."))) << l.toStdString();
    EXPECT_EQ(dbvalue::toDate(linhas(QStringLiteral("SELECT DT_FIM FROM TABELA_RFB WHERE GRUPO = 101"))[0][0]),
              QDate(1990, 1, 1));
    EXPECT_EQ(contar(QStringLiteral("PLANO_CONTAS_RFB")), 2);
}

TEST_F(ImportacaoTabelasReceita, ArquivoRuimNaoGravaNenhumaTabela)
{
    arquivosDeExemplo();
    // Replaces the good tab011.txt of the sample files, so it must come after arquivosDeExemplo.
    // The first line is valid and the error is in the second, where 8A is not a number.
    arquivos.escrever(QStringLiteral("tab011.txt"), {QStringLiteral("84|Reatores"), QStringLiteral("8A|Erro")});
    const Atualizacao a = AtualizaTabela(db.conn(), arquivos.pasta(), hoje);
    EXPECT_FALSE(a.ok());
    EXPECT_TRUE(a.erro.contains(QStringLiteral("Arquivo tab011.txt inválido na linha 2"))) << a.erro.toStdString();
    ASSERT_FALSE(a.linhas.isEmpty());
    // The list ends with the failing importer, number 11, whose line carries the error in place of
    // the counts.
    EXPECT_TRUE(a.linhas.last().startsWith(linha(11, QStringLiteral("Arquivo tab011.txt inválido na linha 2"))));
    // CFOP had valid rows and was imported before the error, so its zero shows that work already
    // done is undone as well.
    for (const char *tabela : {"CFOP", "MODELO", "TABELA_RFB", "GENERO", "PLANO_CONTAS_RFB"})
        EXPECT_EQ(contar(QString::fromLatin1(tabela)), 0) << tabela;
}

TEST_F(ImportacaoTabelasReceita, UmImportadorSozinho)
{
    const QString caminho = arquivos.escrever(QStringLiteral("tab009.txt"),
                                              {QStringLiteral("50|Saída tributada"), QStringLiteral("50|outra"),
                                               QStringLiteral("99|Outras saídas")});
    // One importer, looked up by name, runs on a given path. The second line with code 50 is read
    // but not inserted, hence 3 records and 2 inserted, and the first description stays.
    const Resultado r = Importar(db.conn(), ImportadorDe(QStringLiteral("Importar_CSTIPI")), caminho, hoje);
    ASSERT_TRUE(r.ok()) << r.erro.toStdString();
    EXPECT_EQ(r.linhaResultado(), QStringLiteral("00003 registros. 00002 inserido(s)."));
    EXPECT_EQ(dbvalue::toString(linhas(QStringLiteral("SELECT DESCRICAO FROM CSTIPI WHERE CODIGO = 50"))[0][0]),
              QStringLiteral("SAÍDA TRIBUTADA"));
}

TEST_F(ImportacaoTabelasReceita, CamposQueALinhaNaoAlcancaOuGrandesDemais)
{
    // a model without description gets an empty one (the column takes no null)
    const QString modelos = arquivos.escrever(QStringLiteral("tab010.txt"), {QStringLiteral("65")});
    const Resultado m = Importar(db.conn(), ImportadorDe(QStringLiteral("Importar_Modelo")), modelos, hoje);
    ASSERT_TRUE(m.ok()) << m.erro.toStdString();
    EXPECT_EQ(linhas(QStringLiteral("SELECT DESCRICAO FROM MODELO"))[0][0].toString(), QString());

    struct Caso {
        const char *importador;
        const char *arquivo;
        const char *linha;
        const char *erro;
    };
    const Caso casos[] = {
        {"Importar_CFOP", "tab001.txt", "51020|Venda", "linha 1: o código \"51020\" tem mais de 4 dígitos"},
        {"Importar_Modelo", "tab010.txt", "5501|Nota", "linha 1: \"5501\" tem mais de 3 caracteres"},
        {"Importar_Servico", "servico.txt", "1||Sem código", "linha 1: o código está vazio"},
        {"Importar_CSTPIS", "tab007.txt", "Versão|1\r\n|x|y", "linha 2: o código \"x\" não é um número inteiro"},
    };
    // The importer and file names are ASCII, while the lines and messages hold accented letters
    // and need fromUtf8.
    for (const Caso &c : casos) {
        const QString caminho = arquivos.escrever(QString::fromLatin1(c.arquivo), {QString::fromUtf8(c.linha)});
        const Resultado r = Importar(db.conn(), ImportadorDe(QString::fromLatin1(c.importador)), caminho, hoje);
        EXPECT_TRUE(r.erro.contains(QString::fromUtf8(c.erro))) << c.importador << ": " << r.erro.toStdString();
    }
    // The one row is the model 65 from the start of the test; the refused 5501 added none.
    EXPECT_EQ(contar(QStringLiteral("MODELO")), 1);
}
