// The reference tables written into a new database: every list whole, the
// telling rows as the public tables have them, and nothing written or
// changed when a list is loaded again or a row is already there.
#include "core/data/query.h"
#include "core/refdata/reference_files.h"
#include "core/refdata/reference_loader.h"
#include "core/refdata/simples_rate.h"

#include "tests/support/testdb.h"

#include <gtest/gtest.h>

#include <QDate>

using namespace referencias;

namespace {

// Loads the reference lists into a test database and checks them by SQL. Tests call CarregarTudo()
// for a company or single steps of the loader; the result is the number of rows written, so a
// repeated load gives 0 and a row already there lowers the count by one. The expected numbers are
// either fixed or taken from the list through linhas().
class CargaReferencias : public ::testing::Test
{
protected:
    // Returns the first column of the first row, or an invalid QVariant when the query finds
    // nothing.
    QVariant scalar(const QString &sql)
    {
        Query q(&db.conn());
        q.setSQL(sql);
        q.Open();
        return q.rows().empty() ? QVariant() : q.rows().front().front();
    }
    // The argument goes straight after FROM, so it may carry a WHERE clause, as "CSTPIS WHERE
    // CODIGO = 1" does below.
    long long contar(const QString &tabela) { return dbvalue::toInt(scalar(QStringLiteral("SELECT COUNT(*) FROM ") + tabela)); }
    void exec(const QString &sql)
    {
        Query q(&db.conn());
        q.setSQL(sql);
        q.ExecSQL();
    }
    // Expectations built on this follow the list when it changes, but they cannot notice a list
    // that is itself short. The fixed numbers can, and must be edited along with their lists.
    static long long linhas(const char *lista) { return ListaReferencia(QString::fromLatin1(lista)).size(); }

    // the row count of every table the loader writes
    QMap<QString, long long> contagens()
    {
        // A table the loader starts to write must be added here too; otherwise the test that loads
        // twice will not notice rows added to it.
        QMap<QString, long long> m;
        for (const char *t : {"PAISES", "ESTADO", "MUNICIPIO", "GENERO", "CSTPIS", "CSTCOFINS", "CSTIPI", "CSTICMS", "ALIQUOTA",
                              "BANCO", "SITUACAO_DOCUMENTO", "MODELO", "SIMPLES_ATIVIDADE", "SIMPLES_TABELA", "TIPO_PRODUTO",
                              "IMPOSTO_CADASTRO", "PLANO_CONTAS", "CFOP", "CNAE", "NATUREZA_JURIDICA",
                              "CST_IBSCBS", "CCLASSTRIB", "CCREDPRES"})
            m.insert(QString::fromLatin1(t), contar(QString::fromLatin1(t)));
        return m;
    }

    // Must stay declared before `carga`, whose initializer takes the connection from it.
    // Destruction runs the other way, so the loader goes first.
    TestDatabase db;
    CarregadorReferencias carga{db.conn()};
};

TEST_F(CargaReferencias, NewDatabaseGetsEveryListWhole)
{
    // The argument is the company that receives the product types, taxes and chart of accounts;
    // the queries below look for them under EMPRESA = 1.
    carga.CarregarTudo(1);
    const QMap<QString, long long> n = contagens();
    EXPECT_EQ(n.value(QStringLiteral("ESTADO")), 28); // the 27 states and "EX"
    EXPECT_EQ(n.value(QStringLiteral("PAISES")), 246);
    EXPECT_EQ(n.value(QStringLiteral("MUNICIPIO")), 5570);
    EXPECT_EQ(n.value(QStringLiteral("GENERO")), 99);
    EXPECT_EQ(n.value(QStringLiteral("BANCO")), linhas("bancos.csv"));
    EXPECT_EQ(n.value(QStringLiteral("CSTPIS")), linhas("cst_pis_cofins.csv"));
    EXPECT_EQ(n.value(QStringLiteral("CSTCOFINS")), linhas("cst_pis_cofins.csv"));
    EXPECT_EQ(n.value(QStringLiteral("CSTIPI")), 14);
    EXPECT_EQ(n.value(QStringLiteral("CSTICMS")), 11 + 10); // the CSTs and the CSOSNs
    EXPECT_EQ(n.value(QStringLiteral("ALIQUOTA")), 8);
    EXPECT_EQ(n.value(QStringLiteral("SITUACAO_DOCUMENTO")), 9);
    EXPECT_EQ(n.value(QStringLiteral("MODELO")), 26);
    EXPECT_EQ(n.value(QStringLiteral("SIMPLES_ATIVIDADE")), 5);
    // Six revenue bands for each of the five activities.
    EXPECT_EQ(n.value(QStringLiteral("SIMPLES_TABELA")), 30);
    EXPECT_EQ(n.value(QStringLiteral("TIPO_PRODUTO")), 12);
    EXPECT_EQ(n.value(QStringLiteral("IMPOSTO_CADASTRO")), 20);
    EXPECT_EQ(n.value(QStringLiteral("PLANO_CONTAS")), 31);
    EXPECT_EQ(n.value(QStringLiteral("CFOP")), 619);
    EXPECT_EQ(n.value(QStringLiteral("CNAE")), 1332);
    EXPECT_EQ(n.value(QStringLiteral("NATUREZA_JURIDICA")), 100);
    EXPECT_EQ(n.value(QStringLiteral("CST_IBSCBS")), 18);
    EXPECT_EQ(n.value(QStringLiteral("CCLASSTRIB")), 164);
    EXPECT_EQ(n.value(QStringLiteral("CCREDPRES")), 13);

    // every municipality belongs to a state whose statistics code starts its own
    EXPECT_EQ(dbvalue::toInt(scalar(QStringLiteral(
                  "SELECT COUNT(*) FROM MUNICIPIO M JOIN ESTADO E ON E.CODIGO = M.ESTADO "
                  "WHERE E.IBGE = M.IBGE / 100000 AND M.CODIGO = M.IBGE"))),
              5570);
    // 27 and not 28, since no municipality belongs to "EX". The join above shows that every
    // municipality has its state; this shows that no other state is left without one.
    EXPECT_EQ(dbvalue::toInt(scalar(QStringLiteral(
                  "SELECT COUNT(DISTINCT ESTADO) FROM MUNICIPIO"))),
              27);

    // Each pair is a query giving one value and the text expected for it. Columns are joined with
    // '|', and a NULL among them would make the whole result NULL, which is why the IBGE of "EX"
    // goes through COALESCE. Fixed-width columns keep their padding, so the model reads "55 " and
    // the account "2.3   ", and decimals show their full scale, as in "17.000000".
    const std::pair<const char *, const char *> linhasConhecidas[] = {
        {"SELECT ESTADO || '|' || NOME || '|' || PAIS || '|' || COALESCE(IBGE, 0) FROM ESTADO WHERE CODIGO = 9", "EX|EXTERIOR|30|0"},
        {"SELECT ESTADO || '|' || NOME || '|' || IBGE FROM ESTADO WHERE CODIGO = 29", "MS|MATO GROSSO DO SUL|50"},
        {"SELECT DESCRICAO || '|' || BANCO_CENTRAL || '|' || SISCOMEX || '|' || GIA_RS FROM PAISES WHERE CODIGO = 30", "BRASIL|1058|105|311"},
        {"SELECT DESCRICAO || '|' || BANCO_CENTRAL || '|' || SISCOMEX FROM PAISES WHERE CODIGO = 76", "ESTADOS UNIDOS|2496|249"},
        {"SELECT DESCRICAO || '|' || BANCO_CENTRAL || '|' || SISCOMEX FROM PAISES WHERE CODIGO = 120", "SERVIA|3883|737"},
        {"SELECT DESCRICAO || '|' || BANCO_CENTRAL || '|' || SISCOMEX FROM PAISES WHERE CODIGO = 112", "INGLATERRA|6289|0"},
        {"SELECT DESCRICAO FROM PAISES WHERE CODIGO = 3", "ALBANIA,  REPUBLICA DA"},
        {"SELECT DESCRICAO FROM PAISES WHERE CODIGO = 246", "EXTERIOR"},
        {"SELECT MUNICIPIO || '|' || ESTADO FROM MUNICIPIO WHERE CODIGO = 3550308", "SAO PAULO|27"},
        {"SELECT MUNICIPIO || '|' || ESTADO FROM MUNICIPIO WHERE CODIGO = 1302603", "MANAUS|3"},
        {"SELECT MUNICIPIO || '|' || ESTADO FROM MUNICIPIO WHERE CODIGO = 5300108", "BRASILIA|7"},
        {"SELECT NOME FROM BANCO WHERE BANCO = 104", "CAIXA ECONÔMICA FEDERAL"},
        {"SELECT NOME FROM BANCO WHERE BANCO = 1", "BANCO DO BRASIL S.A."},
        {"SELECT DESCRICAO FROM GENERO WHERE GENERO = 84",
         "REATORES NUCLEARES, CALDEIRAS, MÁQUINAS, APARELHOS E INSTRUMENTOS MECÂNICOS, E SUAS PARTES."},
        {"SELECT DESCRICAO FROM CSTPIS WHERE CODIGO = 1",
         "OPERAÇÃO TRIBUTÁVEL (BASE DE CÁLCULO = VALOR DA OPERAÇÃO ALÍQUOTA NORMAL (CUMULATIVO/NÃO CUMULATIVO))"},
        {"SELECT DESCRICAO FROM CSTICMS WHERE CODIGO = 101", "TRIBUTADA COM PERMISSÃO DE CRÉDITO"},
        {"SELECT ST || '|' || DESCRICAO || '|' || ICMS || '|' || BASE_CALCULO FROM ALIQUOTA WHERE ALIQUOTA = 2", "0|17% ICMS|17.000000|S"},
        {"SELECT MODELO || '|' || DESCRICAO FROM MODELO WHERE CODIGO = 36", "55 |NOTA FISCAL ELETRONICA"},
        {"SELECT DESCRICAO FROM SIMPLES_ATIVIDADE WHERE CODIGO = 2", "Anexo II - Indústria"},
        {"SELECT DESCRICAO || '|' || ALIQUOTA || '|' || DEDUCAO || '|' || ICMS FROM SIMPLES_TABELA WHERE ATIVIDADE = 1 AND CODIGO = 2",
         "180.000,01 ate 360.000,00|7.300000|5940.000000|34.000000"},
        {"SELECT RECEITA_FINAL || '|' || ALIQUOTA || '|' || DEDUCAO FROM SIMPLES_TABELA WHERE ATIVIDADE = 5 AND CODIGO = 6",
         "4800000.000000|30.500000|540000.000000"},
        {"SELECT DESCRICAO || '|' || TIPO FROM TIPO_PRODUTO WHERE EMPRESA = 1 AND TIPO = 4", "PRODUTO ACABADO|4"},
        {"SELECT DESCRICAO || '|' || TIPO || '|' || VIGENCIA FROM IMPOSTO_CADASTRO WHERE EMPRESA = 1 AND CODIGO = 24",
         "CONTRIBUIÇÃO SOCIAL(RETIDA)|Lançado|2004-02-01"},
        // LANCTO as the chart reads it: "N" a group account, "S" one that takes entries
        {"SELECT CODIGO || '|' || CONTA || '|' || LANCTO || '|' || TIPO FROM PLANO_CONTAS WHERE EMPRESA = 1 AND CONTA = '2.3'",
         "22|2.3   |N|D"},
        {"SELECT LANCTO FROM PLANO_CONTAS WHERE EMPRESA = 1 AND CONTA = '2.3.1'", "S"},
        {"SELECT LANCTO FROM PLANO_CONTAS WHERE EMPRESA = 1 AND CONTA = '1'", "N"},
        {"SELECT DESCRICAO FROM GENERO WHERE GENERO = 17", "AÇÚCARES E PRODUTOS DE CONFEITARIA."},
        {"SELECT DESCRICAO FROM CFOP WHERE CFOP = 5405",
         "VENDA DE MERCADORIA ADQUIRIDA OU RECEBIDA DE TERCEIROS EM OPERAÇÃO COM MERCADORIA SUJEITA AO REGIME DE SUBSTITUIÇÃO TRIBUTÁRIA, NA CONDIÇÃO DE CONTRIBUINTE SUBSTITUÍDO"},
        {"SELECT DESCRICAO FROM CNAE WHERE CNAE = 4711302",
         "COMÉRCIO VAREJISTA DE MERCADORIAS EM GERAL, COM PREDOMINÂNCIA DE PRODUTOS ALIMENTÍCIOS - SUPERMERCADOS"},
        {"SELECT DESCRICAO || '|' || GRUPO FROM NATUREZA_JURIDICA WHERE CODIGO = 2062", "SOCIEDADE EMPRESÁRIA LIMITADA|2"},
        // the IBS/CBS tables: flags, reductions and validity of the edition
        {"SELECT CST || '|' || IND_GRED || '|' || IND_GDIF || '|' || ATUALIZACAO FROM CST_IBSCBS WHERE CST = '515'",
         "515|1|1|2026-06-22"},
        {"SELECT CST || '|' || PRED_IBS || '|' || PRED_CBS || '|' || IND_NFE || '|' || IND_NFCE || '|' || VIGENCIA_INICIO "
         "FROM CCLASSTRIB WHERE CCLASSTRIB = '200030'",
         "200|60.0000|60.0000|1|1|2026-01-01"},
        {"SELECT CAST(VIGENCIA_FIM AS VARCHAR(10)) FROM CCLASSTRIB WHERE CCLASSTRIB = '220001'", "2026-01-01"},
        {"SELECT IND_DEDUZ || '|' || IND_GIBSCREDPRES || '|' || IND_GCBSCREDPRES FROM CCREDPRES WHERE CCREDPRES = '05'", "0|0|1"},
        // a description longer than CFOP.DESCRICAO is cut to its 250 characters
        {"SELECT MAX(CHAR_LENGTH(DESCRICAO)) FROM CFOP", "250"}};
    // The literals contain accents, hence fromUtf8 on both sides. The query is printed on failure,
    // as the line number is the same for every pair.
    for (const auto &[sql, esperado] : linhasConhecidas)
        EXPECT_EQ(dbvalue::toString(scalar(QString::fromUtf8(sql))), QString::fromUtf8(esperado)) << sql;
    // Accounts are opened on the day of the load, so even the earliest date is today's.
    EXPECT_EQ(dbvalue::toDate(scalar(QStringLiteral("SELECT MIN(ABERTURA) FROM PLANO_CONTAS"))), QDate::currentDate());

    // the credit rate of the loaded bands, read from the band: from its
    // lowest revenue, 0 where the annex has no ICMS or the band is not there
    const struct {
        // For activity 1, band 2, the row checked above gives 7.3%, a deduction of 5940 and an
        // ICMS share of 34%. At 180000 that is (13140 - 5940) / 180000 = 4%, and 34% of 4% is
        // 1.36, the same as in band 1. Activity 3 has no ICMS and band 7 does not exist, so both
        // give 0 rather than an error.
        int atividade, faixa;
        const char *credito;
    } creditos[] = {{1, 1, "1.36"}, {1, 2, "1.36"}, {1, 3, "1.89"}, {2, 1, "1.44"}, {3, 1, "0"}, {1, 7, "0"}};
    for (const auto &c : creditos)
        EXPECT_EQ(CreditoIcmsDaFaixa(db.conn(), c.atividade, c.faixa), Decimal::fromString(QString::fromLatin1(c.credito)))
            << c.atividade << " " << c.faixa;
}

TEST_F(CargaReferencias, LoadingAgainWritesNothing)
{
    carga.CarregarTudo(1);
    const QMap<QString, long long> antes = contagens();
    // Equal counts would not reveal accounts deleted and written again under new codes; the
    // highest code would.
    const QVariant ultimaConta = scalar(QStringLiteral("SELECT MAX(CODIGO) FROM PLANO_CONTAS WHERE EMPRESA = 1"));
    // The result counts rows written, not rows looked at, so a full database gives 0.
    EXPECT_EQ(carga.CarregarTudo(1), 0);
    EXPECT_EQ(contagens(), antes);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MAX(CODIGO) FROM PLANO_CONTAS WHERE EMPRESA = 1")), ultimaConta);
}

TEST_F(CargaReferencias, RowsAlreadyThereAreKeptAsTheyAre)
{
    // The rows put in here differ from the lists on purpose, so an overwrite would show in the
    // texts read back at the end.
    exec(QStringLiteral("INSERT INTO PAISES (CODIGO, DESCRICAO, BANCO_CENTRAL) VALUES (30, 'BRAZIL', 1)"));
    exec(QStringLiteral("INSERT INTO ESTADO (CODIGO, ESTADO, NOME) VALUES (27, 'SP', 'SAMPA')"));
    // a COFINS code without its PIS twin: each table is looked up on its own
    exec(QStringLiteral("INSERT INTO CSTCOFINS (CODIGO, DESCRICAO) VALUES (1, 'PROPRIA')"));
    // The account is "1", padded to six characters as the column holds it, but its code is 7. The
    // loader must recognise it by CONTA: going by the code would add the account a second time.
    exec(QStringLiteral("INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO) "
                        "VALUES (1, 7, '1     ', '2020-01-01', 'S', 'C', 'S', 'MINHAS RECEITAS')"));

    // One less than the 246 of a full load, because country 30 is already there. The states go
    // from 28 to 27 in the same way.
    EXPECT_EQ(carga.Paises(), 245);
    EXPECT_EQ(carga.Estados(), 27);
    // One list fills both CSTPIS and CSTCOFINS, hence the 2, and the COFINS row already there
    // takes one off. Then come 14 IPI codes, 11 ICMS codes and 8 rates. The 10 CSOSNs are not part
    // of this step.
    EXPECT_EQ(carga.AliquotasECst(), 2 * linhas("cst_pis_cofins.csv") - 1 + 14 + 11 + 8);
    // 31 accounts less the one already there. Its code 7 is the company's highest, so the 30 new
    // ones take 8 to 37; numbering from 1 would run into it.
    EXPECT_EQ(carga.PlanoContas(1), 30);

    EXPECT_EQ(dbvalue::toString(scalar(QStringLiteral("SELECT DESCRICAO || '|' || BANCO_CENTRAL FROM PAISES WHERE CODIGO = 30"))),
              QStringLiteral("BRAZIL|1"));
    EXPECT_EQ(dbvalue::toString(scalar(QStringLiteral("SELECT NOME FROM ESTADO WHERE CODIGO = 27"))), QStringLiteral("SAMPA"));
    EXPECT_EQ(dbvalue::toString(scalar(QStringLiteral("SELECT DESCRICAO FROM CSTCOFINS WHERE CODIGO = 1"))), QStringLiteral("PROPRIA"));
    // The PIS code must be written even though its COFINS twin was already there.
    EXPECT_EQ(contar(QStringLiteral("CSTPIS WHERE CODIGO = 1")), 1);
    // the new accounts are numbered after the company's highest code
    EXPECT_EQ(dbvalue::toString(scalar(QStringLiteral(
                  "SELECT MIN(CODIGO) || '-' || MAX(CODIGO) FROM PLANO_CONTAS WHERE EMPRESA = 1 AND CODIGO <> 7"))),
              QStringLiteral("8-37"));
    EXPECT_EQ(dbvalue::toString(scalar(QStringLiteral("SELECT DESCRICAO FROM PLANO_CONTAS WHERE EMPRESA = 1 AND CODIGO = 7"))),
              QStringLiteral("MINHAS RECEITAS"));
}

TEST_F(CargaReferencias, CompanyListsBelongToTheCompanyNamed)
{
    EXPECT_EQ(carga.TiposProduto(1), 12);
    // Company 2 gets all 12 although company 1 already has the same types: a row counts as present
    // only within its own company.
    EXPECT_EQ(carga.TiposProduto(2), 12);
    EXPECT_EQ(carga.Impostos(2), 20);
    EXPECT_EQ(carga.PlanoContas(2), 31);
    // Codes start at 1 for each company, so the 31 accounts of company 2 take 1 to 31.
    EXPECT_EQ(contar(QStringLiteral("PLANO_CONTAS WHERE EMPRESA = 2 AND CODIGO BETWEEN 1 AND 31")), 31);
    // Impostos() was called for company 2 alone, so company 1 must have none.
    EXPECT_EQ(contar(QStringLiteral("IMPOSTO_CADASTRO WHERE EMPRESA = 1")), 0);
}

} // namespace
