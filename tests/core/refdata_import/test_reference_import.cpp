// The loader's file steps on small files over a fresh database: what each
// layout writes, what is left as it was, and that a bad or cut file writes
// nothing and names its line.
#include "import_files.h"

#include "core/data/query.h"
#include "core/refdata/import_progress.h"
#include "core/ui/dialogs.h"
#include "core/refdata/import_reference.h"
#include "tests/support/testdb.h"

#include <gtest/gtest.h>

using namespace ImportacaoReferencia;

namespace {

// Each test writes its files into arquivos, runs an import step on that folder and the connection
// from c(), and reads the tables back through linhas and contar. GoogleTest builds a new fixture
// object for every test, so tests share neither rows nor files. Within one test both stay from
// step to step, which the cases that import a second time depend on.
class ImportacaoArquivos : public ::testing::Test
{
protected:
    Connection &c() { return db.conn(); }
    // The result is relative to the test's folder; gravar creates the IMPORTACAO folder when it
    // writes the first file there.
    QString importacao(const QString &nome) const { return QStringLiteral("IMPORTACAO/") + nome; }
    // The rows are returned by value, so they can still be read after the query object is gone.
    std::vector<Row> linhas(const QString &sql)
    {
        Query q(&c());
        q.setSQL(sql);
        q.Open();
        return q.takeRows();
    }
    // The table name is joined into the SQL text, so pass a plain table name and not a value.
    long long contar(const QString &tabela)
    {
        return dbvalue::toInt(linhas(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).at(0).at(0));
    }
    // Values are bound by position, the first one to parameter 0, so their order must follow the
    // parameters in the SQL.
    void executar(const QString &sql, const QVariantList &valores = {})
    {
        Query q(&c());
        q.setSQL(sql);
        for (int i = 0; i < valores.size(); ++i)
            q.setParam(i, valores.at(i));
        q.ExecSQL();
    }
    // Builds one fixed-width line without its line end: code in columns 1 to 10, name 11 to 67,
    // state 68 and 69, federal code 70 to 82, IBGE code 83 to 93, state code 94 to 103. An empty
    // argument becomes blanks. The state is not padded, and a text longer than its field is not
    // cut, so either would shift the columns after it: pass exactly two letters for the state.
    static QString municipio(const QString &codigo, const QString &nome, const QString &uf, const QString &receita,
                             const QString &ibge, const QString &estadual)
    {
        return codigo.rightJustified(10, QLatin1Char('0')) + nome.leftJustified(57) + uf + receita.leftJustified(13) +
               ibge.leftJustified(11) + estadual.leftJustified(10);
    }

    TestDatabase db;
    ArquivosImportacao arquivos;
    // A fixed day handed to the import, so the dates stored for empty fields can be compared
    // whatever day the test runs.
    const QDate hoje{2026, 3, 14};
};

} // namespace

// Covers the accepted lines first and then a second import over the same table, which has to leave
// the three towns of the first one as they are.
TEST_F(ImportacaoArquivos, MunicipiosComAcentosCamposEmBrancoEReimportacaoRecusada)
{
    // folder and file named in another case than the program looks for
    arquivos.escrever(QStringLiteral("importacao/MUNICIPIOS.TXT"),
                      {municipio(QStringLiteral("3550"), QStringLiteral("SÃO PAULO"), QStringLiteral("SP"),
                                 QStringLiteral("0000000007107"), QStringLiteral("3550308"), QStringLiteral("1")),
                       municipio(QStringLiteral("4106902"), QStringLiteral("CURITIBA"), QStringLiteral("PR"), {}, {}, {}),
                       QStringLiteral("0000000000IGNORADO"),
                       QStringLiteral("0000000042CIDADE SEM UF")});
    const Resultado r = ImportarMunicipios(c(), arquivos.pasta());
    ASSERT_TRUE(r.ok()) << r.erro.toStdString();
    // The line with code 0 is read but not inserted, hence four read and three written.
    EXPECT_EQ(r.lidas, 4);
    EXPECT_EQ(r.inseridas, 3);

    const auto rows = linhas(QStringLiteral(
        "SELECT CODIGO, MUNICIPIO, ESTADO, RECEITA_FEDERAL, IBGE, ESTADUAL FROM MUNICIPIO ORDER BY CODIGO"));
    // Ordered by code, the rows are 42, 3550 and 4106902, not in the order of the file.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(dbvalue::toInt(rows[0][0]), 42);
    EXPECT_EQ(dbvalue::toInt(rows[0][2]), 0); // no state in a short line
    EXPECT_EQ(dbvalue::toInt(rows[1][0]), 3550);
    EXPECT_EQ(dbvalue::toString(rows[1][1]).trimmed(), QStringLiteral("SÃO PAULO"));
    // The state is stored as its number, 27 for SP, and not as the two letters of the file.
    EXPECT_EQ(dbvalue::toInt(rows[1][2]), 27);
    EXPECT_EQ(dbvalue::toInt(rows[1][3]), 7107);
    EXPECT_EQ(dbvalue::toInt(rows[1][4]), 3550308);
    EXPECT_EQ(dbvalue::toInt(rows[1][5]), 1);
    // blank federal, IBGE and state fields stand for zeros
    EXPECT_EQ(dbvalue::toInt(rows[2][0]), 4106902);
    EXPECT_EQ(dbvalue::toInt(rows[2][2]), 19);
    for (int col : {3, 4, 5})
        EXPECT_EQ(dbvalue::toInt(rows[2][col]), 0) << col;

    // pressed again with one new town before the registered ones: refused
    // at the first registered line, and the new one is not written either
    arquivos.escrever(QStringLiteral("importacao/MUNICIPIOS.TXT"),
                      {municipio(QStringLiteral("77"), QStringLiteral("NOVA"), QStringLiteral("PR"), {}, {}, {}),
                       municipio(QStringLiteral("3550"), QStringLiteral("SÃO PAULO"), QStringLiteral("SP"), {}, {}, {})});
    const Resultado outra = ImportarMunicipios(c(), arquivos.pasta());
    EXPECT_FALSE(outra.ok());
    EXPECT_TRUE(outra.erro.contains(QStringLiteral("linha 2: o município 3550 já está cadastrado")))
        << outra.erro.toStdString();
    // Besides the line at fault, the message has to tell the user that nothing was saved.
    EXPECT_TRUE(outra.erro.contains(AvisoNadaGravado));
    EXPECT_EQ(contar(QStringLiteral("MUNICIPIO")), 3);
}

// For CFOP a missing file is a success with nothing imported, where the legal nature and CNAE
// steps report an error. A code already in the table is passed over without an error, unlike a
// registered town, so a description the user typed survives the import.
TEST_F(ImportacaoArquivos, CfopAusenteNaoImportaNadaECodigoPresenteFica)
{
    const Resultado vazio = ImportarCFOP(c(), arquivos.pasta());
    EXPECT_TRUE(vazio.ok()) << vazio.erro.toStdString();
    // no empty file is left in its place
    EXPECT_FALSE(QFileInfo::exists(arquivos.pasta() + QStringLiteral("/IMPORTACAO/cfop.txt")));
    EXPECT_EQ(contar(QStringLiteral("CFOP")), 0);

    executar(QStringLiteral("INSERT INTO CFOP (CFOP, DESCRICAO) VALUES (5102, 'A MINHA')"));
    arquivos.escrever(importacao(QStringLiteral("cfop.txt")),
                      {QStringLiteral("5102Venda de mercadoria"), QStringLiteral("1102Compra para comercialização")});
    const Resultado r = ImportarCFOP(c(), arquivos.pasta());
    ASSERT_TRUE(r.ok()) << r.erro.toStdString();
    // Only 1102 is new; the file's line for 5102 finds the row inserted above and is not counted.
    EXPECT_EQ(r.inseridas, 1);
    const auto rows = linhas(QStringLiteral("SELECT CFOP, DESCRICAO FROM CFOP ORDER BY CFOP"));
    ASSERT_EQ(rows.size(), 2u);
    // 1102 sorts before 5102, so the imported row comes first. Its description is stored in
    // capitals, accented letters included.
    EXPECT_EQ(dbvalue::toString(rows[0][1]), QStringLiteral("COMPRA PARA COMERCIALIZAÇÃO"));
    EXPECT_EQ(dbvalue::toString(rows[1][1]), QStringLiteral("A MINHA"));
}

// Both steps need their file and fail without it. Each line holds the code at a fixed width with
// the description straight after it, and the description is stored in capitals.
TEST_F(ImportacaoArquivos, NaturezaJuridicaECnae)
{
    const Resultado semArquivo = ImportarNaturezaJuridica(c(), arquivos.pasta());
    // The message names the file by its Windows path below the import folder, not by the folder
    // the test passed in.
    EXPECT_EQ(semArquivo.erro, QStringLiteral("Arquivo IMPORTACAO\\NatJuridica.txt não encontrado !!!"));
    EXPECT_FALSE(ImportarCNAE(c(), arquivos.pasta()).ok());

    arquivos.escrever(importacao(QStringLiteral("NatJuridica.txt")), {QStringLiteral("2062Sociedade Empresária Limitada")});
    arquivos.escrever(importacao(QStringLiteral("cnae.txt")),
                      {QStringLiteral("47113021Comércio varejista de mercadorias"), QStringLiteral("0111301 Cultivo de arroz")});
    ASSERT_TRUE(ImportarNaturezaJuridica(c(), arquivos.pasta()).ok());
    ASSERT_TRUE(ImportarCNAE(c(), arquivos.pasta()).ok());

    const auto nat = linhas(QStringLiteral("SELECT CODIGO, DESCRICAO, GRUPO FROM NATUREZA_JURIDICA"));
    ASSERT_EQ(nat.size(), 1u);
    EXPECT_EQ(dbvalue::toInt(nat[0][0]), 2062);
    EXPECT_EQ(dbvalue::toString(nat[0][1]), QStringLiteral("SOCIEDADE EMPRESÁRIA LIMITADA"));
    // The line carries no group, so the group is stored as 0.
    EXPECT_EQ(dbvalue::toInt(nat[0][2]), 0);
    // an eight-digit code field keeps its first seven digits
    const auto cnae = linhas(QStringLiteral("SELECT CNAE, DESCRICAO FROM CNAE ORDER BY CNAE"));
    ASSERT_EQ(cnae.size(), 2u);
    // "0111301 Cultivo" has a blank as its eighth character. The code is stored as a number, so
    // the leading zero goes and 111301 sorts before 4711302.
    EXPECT_EQ(dbvalue::toInt(cnae[0][0]), 111301);
    // From 47113021 the last digit is dropped, leaving 4711302, and the description still starts
    // after the eighth character.
    EXPECT_EQ(dbvalue::toInt(cnae[1][0]), 4711302);
    EXPECT_EQ(dbvalue::toString(cnae[1][1]), QStringLiteral("COMÉRCIO VAREJISTA DE MERCADORIAS"));
}

// The account ends at the first semicolon and the whole rest is the description. New accounts are
// numbered on from the highest code in the table, and one already registered keeps its
// description.
TEST_F(ImportacaoArquivos, PlanoReferencialCortaNoPrimeiroPontoEVirgula)
{
    const QString plano = arquivos.pasta() + QStringLiteral("/PLANO.TXT");
    // The error text is this fixed path, whatever path the caller gave.
    EXPECT_EQ(ImportarPlanoRFB(c(), plano).erro, QStringLiteral("c:\\PLANO.TXT"));

    executar(QStringLiteral("INSERT INTO PLANO_CONTAS_RFB (CODIGO, CONTA, DESCRICAO) VALUES (7, '1.02', 'JA')"));
    // Four lines give two inserts: "1.01 ATIVO" has no semicolon and is skipped, and 1.02 is
    // already there.
    arquivos.escrever(QStringLiteral("PLANO.TXT"), {QStringLiteral("1.01;ATIVO;X"), QStringLiteral("1.01 ATIVO"),
                                                    QStringLiteral("1.02;OUTRO"), QStringLiteral("2.01;passivo")});
    const Resultado r = ImportarPlanoRFB(c(), plano);
    ASSERT_TRUE(r.ok()) << r.erro.toStdString();
    EXPECT_EQ(r.inseridas, 2);
    const auto rows = linhas(QStringLiteral("SELECT CODIGO, CONTA, DESCRICAO FROM PLANO_CONTAS_RFB ORDER BY CODIGO"));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(dbvalue::toString(rows[0][2]), QStringLiteral("JA"));
    // Numbering goes on from the 7 inserted above. The skipped lines use up no number, so 1.01
    // gets 8 and 2.01 gets 9.
    EXPECT_EQ(dbvalue::toInt(rows[1][0]), 8);
    EXPECT_EQ(dbvalue::toString(rows[1][1]), QStringLiteral("1.01"));
    // The second semicolon belongs to the description.
    EXPECT_EQ(dbvalue::toString(rows[1][2]), QStringLiteral("ATIVO;X"));
    EXPECT_EQ(dbvalue::toInt(rows[2][0]), 9);
    EXPECT_EQ(dbvalue::toString(rows[2][2]), QStringLiteral("PASSIVO"));
}

// Follows rows through insert, overwrite and the clearing of placeholder dates. An empty date
// field ends differently by path: an inserted row gets the day passed in, an overwritten one ends
// with null.
TEST_F(ImportacaoArquivos, TabelasRfbDatasPrimeiraLinhaDoGrupoELimpeza)
{
    arquivos.escrever(importacao(QStringLiteral("tb4309.txt")),
                      {QStringLiteral("Versão 1.0.0|2010"), QStringLiteral("101|Crédito presumido|||0101|||1,65|7,6")});
    // three lines of group 101 in a row: only the first counts; the later,
    // separate one overwrites it
    arquivos.escrever(importacao(QStringLiteral("tb4313.txt")),
                      {QStringLiteral("101|Alíquota zero|01012010||1001|||"), QStringLiteral("101|x|01012010||1002|||"),
                       QStringLiteral("101|x|01012010||1003|||"), QStringLiteral("102|Outro|01012010|31122012|2001|||"),
                       QStringLiteral("101|De novo|||1009|||")});
    const Resultado r = ImportarTabelasIN1052(c(), arquivos.pasta(), hoje);
    ASSERT_TRUE(r.ok()) << r.erro.toStdString();
    // Inserted are 101 of 4.3.09 and 101 and 102 of 4.3.13. The one update is the last line, which
    // finds 101 of 4.3.13 already written; the two repeats right after the first 101 count as
    // neither.
    EXPECT_EQ(r.inseridas, 3);
    EXPECT_EQ(r.atualizadas, 1);
    for (const char *nome : {"tb4310.txt", "tb4317.txt"}) // the missing ones import nothing and stay missing
        EXPECT_FALSE(QFileInfo::exists(arquivos.pasta() + QStringLiteral("/IMPORTACAO/") + QLatin1String(nome)));

    const auto rows = linhas(QStringLiteral("SELECT TABELA, GRUPO, DESCRICAO, DT_INI, DT_FIM, NCM, ALIQ_PIS, ALIQ_COFINS, "
                                            "VERSAO FROM TABELA_RFB ORDER BY TABELA, GRUPO"));
    // The order by table and group fixes the indexes used below: 0 is 101 of 4.3.09, 1 is 101 of
    // 4.3.13 and 2 is 102 of 4.3.13.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(dbvalue::toString(rows[0][0]), QStringLiteral("4.3.09"));
    EXPECT_EQ(dbvalue::toString(rows[0][2]), QStringLiteral("Crédito presumido")); // case kept
    EXPECT_EQ(dbvalue::toDate(rows[0][3]), hoje); // an empty date inserts today
    EXPECT_EQ(dbvalue::toDate(rows[0][4]), hoje);
    EXPECT_EQ(dbvalue::toString(rows[0][5]), QStringLiteral("0101"));
    // Rates are written with a decimal comma in the file.
    EXPECT_EQ(dbvalue::toDecimal(rows[0][6]), Decimal::fromString(QStringLiteral("1,65")));
    EXPECT_EQ(dbvalue::toDecimal(rows[0][7]), Decimal::fromString(QStringLiteral("7,6")));
    EXPECT_EQ(dbvalue::toString(rows[0][8]), QStringLiteral("4"));
    // 101 of 4.3.13: overwritten by the later line, its empty dates written
    // as 01/01/1990 and then cleared
    EXPECT_EQ(dbvalue::toString(rows[1][2]), QStringLiteral("De novo"));
    EXPECT_EQ(dbvalue::toString(rows[1][5]), QStringLiteral("1009"));
    EXPECT_TRUE(dbvalue::isNull(rows[1][3]));
    EXPECT_TRUE(dbvalue::isNull(rows[1][4]));
    // Dates are day, month and year in eight digits: 01012010 and 31122012. Real dates are left
    // alone by the clearing.
    EXPECT_EQ(dbvalue::toDate(rows[2][3]), QDate(2010, 1, 1));
    EXPECT_EQ(dbvalue::toDate(rows[2][4]), QDate(2012, 12, 31));

    // a second press overwrites 4.3.09 101: its dates end null too
    ASSERT_TRUE(ImportarTabelasIN1052(c(), arquivos.pasta(), hoje).ok());
    EXPECT_TRUE(dbvalue::isNull(linhas(QStringLiteral("SELECT DT_INI FROM TABELA_RFB WHERE TABELA = '4.3.09'"))[0][0]));
}

// Each row sets one faulty file beside a good one and expects a message that names the file or the
// line, with the table still empty. The rows share the database, so a run that left something
// behind would also make the rows after it fail.
TEST_F(ImportacaoArquivos, ArquivoRuimNaoGravaNadaEDizALinha)
{
    // The content is kept as bytes, not text, so that a row can hold invalid encodings, control
    // characters and a last line without its end.
    struct Caso {
        const char *arquivo;
        QByteArray conteudo;
        const char *esperado;
    };
    // In the UTF-16 row the literal is split between "1\0" and "0\0", since \0 followed by the
    // digit 0 would be read as one octal escape; the length 6 keeps its null bytes. Among the
    // dates, 31022010 fails because February has no day 31 and 01132010 because there is no month
    // 13. The rate 1,1234567 fails on its seven decimals, not on its size.
    const Caso casos[] = {
        // cut short: the last line has no end
        {"tb4312.txt", "101|Desc|01012010||||||\r\n102|Desc|0101", "tb4312.txt inválido na linha 2"},
        // upper-case header: not a header, and not a group code either
        {"tb4313.txt", "VERS\xc3O 1.0|2010\r\n", "tb4313.txt inválido na linha 1"},
        {"tb4310.txt", "101|Desc|31022010||||||1|2\r\n", "tb4310.txt inválido na linha 1: a data inicial"},
        // 4.3.10 has no zero rule: an empty rate is an error
        {"tb4310.txt", "101|Desc|||||||\r\n", "tb4310.txt inválido na linha 1: a alíquota"},
        // a file in an encoding it cannot read
        {"tb4313.txt", QByteArray("\xff\xfe" "1\0" "0\0", 6), "tb4313.txt inválido na linha 1: o arquivo está em UTF-16"},
        {"tb4313.txt", "101|Opera\xc3\xa7\xc3\xa3o|01012010||1001|||\r\n102|Cr\xe9" "dito|01012010||1002|||\r\n",
         "tb4313.txt inválido na linha 2: o byte 0xe9 da coluna 7 não é UTF-8"},
        {"tb4313.txt", "101|Desc\x81|01012010||1001|||\r\n", "tb4313.txt inválido na linha 1: a coluna 9 tem um byte"},
        // control characters
        {"tb4313.txt", "101|Desc|01012010||1001|||\r\n102|De\x01sc|01012010||1001|||\r\n",
         "tb4313.txt inválido na linha 2: a coluna 7 tem um caractere de controle (código 1)"},
        {"tb4313.txt", "101|Desc\t|01012010||1001|||\r\n", "linha 1: a coluna 9 tem um caractere de controle (código 9)"},
        // numbers out of range
        {"tb4313.txt", "-101|Desc|01012010||1001|||\r\n", "linha 1: o código \"-101\" está fora da faixa"},
        {"tb4313.txt", "12345678901|Desc|01012010||1001|||\r\n", "linha 1: o código \"12345678901\" está fora da faixa"},
        {"tb4310.txt", "101|Desc|01012010|||||-1|2\r\n", "linha 1: a alíquota \"-1\" está fora da faixa"},
        {"tb4310.txt", "101|Desc|01012010|||||1,1234567|2\r\n", "linha 1: a alíquota \"1,1234567\" está fora da faixa"},
        {"tb4310.txt", "101|Desc|01012010|||||1|9999999999999\r\n", "a alíquota \"9999999999999\" está fora da faixa"},
        // an invalid date
        {"tb4313.txt", "101|Desc|01132010||1001|||\r\n", "linha 1: a data inicial \"01132010\""},
        // seven digits are no date (not 10/12/0010), nor letters among them
        {"tb4313.txt", "101|Desc|1012010||1001|||\r\n", "linha 1: a data inicial \"1012010\""},
        {"tb4313.txt", "101|Desc|01012010|3112201x|1001|||\r\n", "linha 1: a data final \"3112201x\""},
        // more digits than any number holds
        {"tb4310.txt", "101|Desc|01012010|||||1|99999999999999999999999999999999999999999\r\n",
         "linha 1: a alíquota \"99999999999999999999999999999999999999999\" está fora da faixa"},
    };
    for (const Caso &caso : casos) {
        // A new folder for each row, so the faulty file of one row is not found again by the next.
        ArquivosImportacao pasta;
        // A valid file in the same run: its row must not stay either, which shows that the table
        // files are saved together or not at all.
        pasta.escrever(importacao(QStringLiteral("tb4309.txt")), {QStringLiteral("101|Bom||||||1|2")});
        pasta.gravar(importacao(QString::fromLatin1(caso.arquivo)), caso.conteudo);
        const Resultado r = ImportarTabelasIN1052(c(), pasta.pasta(), hoje);
        EXPECT_FALSE(r.ok()) << caso.arquivo;
        // Only part of the message is compared, because some rows leave out the file name and
        // others the end of the reason.
        EXPECT_TRUE(r.erro.contains(QString::fromUtf8(caso.esperado))) << r.erro.toStdString();
        EXPECT_EQ(contar(QStringLiteral("TABELA_RFB")), 0) << caso.arquivo;
    }

    // a cut municipality file: nothing of it is written
    arquivos.gravar(importacao(QStringLiteral("municipios.txt")),
                    win1252::encode(municipio(QStringLiteral("1"), QStringLiteral("UM"), QStringLiteral("SP"), {}, {}, {})) +
                        "\r\n0000000002DO");
    const Resultado m = ImportarMunicipios(c(), arquivos.pasta());
    EXPECT_TRUE(m.erro.contains(QStringLiteral("IMPORTACAO\\municipios.txt inválido na linha 2"))) << m.erro.toStdString();
    EXPECT_EQ(contar(QStringLiteral("MUNICIPIO")), 0);
    // a state the register does not hold
    arquivos.gravar(importacao(QStringLiteral("municipios.txt")),
                    win1252::encode(municipio(QStringLiteral("1"), QStringLiteral("UM"), QStringLiteral("SP"), {}, {}, {}) +
                                    QStringLiteral("\r\n") +
                                    municipio(QStringLiteral("2"), QStringLiteral("DOIS"), QStringLiteral("XX"), {}, {}, {}) +
                                    QStringLiteral("\r\n")));
    const Resultado e = ImportarMunicipios(c(), arquivos.pasta());
    EXPECT_TRUE(e.erro.contains(QStringLiteral("linha 2: o estado \"XX\" não está no cadastro de estados")))
        << e.erro.toStdString();
    EXPECT_EQ(contar(QStringLiteral("MUNICIPIO")), 0);
}

// The progress function is called as lines are done, and its return value decides whether the
// import goes on: false stops it.
TEST_F(ImportacaoArquivos, CancelarDesfazOQueJaFoiEscrito)
{
    arquivos.escrever(importacao(QStringLiteral("cfop.txt")),
                      {QStringLiteral("5101Venda"), QStringLiteral("5102Revenda"), QStringLiteral("5103Outra")});
    int chamadas = 0;
    const Resultado r = ImportarCFOP(c(), arquivos.pasta(), [&](int feitas, int total, const QString &) {
        // The total is the number of lines in the file and is already known at the first call.
        EXPECT_EQ(total, 3);
        ++chamadas;
        // True for the first line and false for the second, so the third is never reached and the
        // count of calls stays at 2.
        return feitas < 2;
    });
    EXPECT_TRUE(r.cancelada);
    EXPECT_EQ(chamadas, 2);
    // The lines handled before the stop leave no row behind: a cancelled import is undone as a
    // whole, as a failed one is.
    EXPECT_EQ(contar(QStringLiteral("CFOP")), 0);
}

// Runs the CFOP step through ExecutarImportacao, which hands it the progress function and sends
// the status texts to the last argument. Checked are the one message shown at the end and the
// exact sequence of status texts, first for a good file and then for a bad one.
TEST_F(ImportacaoArquivos, JanelaDeProgressoTerminaComAMensagemDoPasso)
{
    arquivos.escrever(importacao(QStringLiteral("cfop.txt")), {QStringLiteral("5101Venda"), QStringLiteral("5102Revenda")});
    QStringList status;
    {
        // The script collects the messages shown while it exists. The inner block ends it before
        // the second run, which then counts its own messages from zero.
        Dialogs::Script script;
        const Resultado r = ExecutarImportacao(
            nullptr, QStringLiteral("Importar CFOP"), [&](const Progresso &p) { return ImportarCFOP(c(), arquivos.pasta(), p); },
            [&](const QString &t) { status << t; });
        EXPECT_TRUE(r.ok());
        ASSERT_EQ(script.shown().size(), 1);
        EXPECT_EQ(script.shown()[0].kind, Dialogs::Kind::Information);
        EXPECT_EQ(script.shown()[0].text, AvisoConcluido);
    }
    // One text for each line, the code and the description in the letter case of the file although
    // the table gets capitals, and then the totals padded to five digits.
    EXPECT_EQ(status, QStringList({QStringLiteral("5101-Venda"), QStringLiteral("5102-Revenda"),
                                   QStringLiteral("00002 registros. 00002 inserido(s).")}));

    // a bad file: its error, and no result line
    arquivos.escrever(importacao(QStringLiteral("cfop.txt")), {QStringLiteral("51X1Venda")});
    // The same list serves both runs, so the texts of the first have to go before the second is
    // checked.
    status.clear();
    Dialogs::Script script;
    ExecutarImportacao(
        nullptr, QStringLiteral("Importar CFOP"), [&](const Progresso &p) { return ImportarCFOP(c(), arquivos.pasta(), p); },
        [&](const QString &t) { status << t; });
    // The code 51X1 is not a number, so the run ends with a single error message and no notice of
    // completion.
    ASSERT_EQ(script.shown().size(), 1);
    EXPECT_EQ(script.shown()[0].kind, Dialogs::Kind::Error);
    EXPECT_TRUE(script.shown()[0].text.startsWith(QStringLiteral("Arquivo IMPORTACAO\\cfop.txt inválido na linha 1")));
    // The only status text of the failed run is an empty one, so no progress or totals stay on
    // display beside the error.
    EXPECT_EQ(status, QStringList({QString()}));
}
