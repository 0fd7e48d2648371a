// The shared data modules of the areas against a real database: every
// chain and look-up on the schema, writes that stay on their own row, the
// invoice summaries and the two posting routines.
#include "cash/cash_posting.h"
#include "core/kernel/area_data_modules.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"

#include "../../accounting/journal_fixture.h"
#include "chain_write.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <tuple>

namespace {

// Amounts are given as text so that values such as 1.65 or 0.3465 reach the Decimal exactly,
// without passing through a binary floating-point number.
Decimal dec(const char *s)
{
    return Decimal::fromString(QString::fromLatin1(s));
}

// the main data module and the seven area modules on a real database,
// signed in to company 1, with the writers the modules post through
class AreaModules : public JournalDatabase
{
protected:
    // The base fixture's SetUp is called by hand because the override hides it. The cash writer is
    // registered afterwards, and LancarCaixa is exercised in the posting test below.
    void SetUp() override
    {
        JournalDatabase::SetUp();
        RegistrarLancadorCaixa();
    }
    // The area modules are reached through global pointers that outlast the fixture object.
    // Freeing them after every test keeps one test's modules from reaching the next, and
    // NeedTheMainModule relies on finding the pointers null.
    void TearDown() override
    {
        JournalDatabase::TearDown();
        LiberarModulosDeArea();
    }
    // Runs a statement that returns no rows, on the same connection the modules use, so that they
    // see its effect.
    void exec(const QString &sql)
    {
        Query q(&dm.CONEXAO);
        q.setSQL(sql);
        q.ExecSQL();
    }
    // The SQL has to yield a row whose first column is the count, since column 0 is all that is
    // read.
    int contarOnde(const QString &sql) { return int(dbvalue::toInt(linha(sql).at(0))); }
    void inserir(const QString &tabela, const QVariantMap &valores) { InserirLinha(dm.CONEXAO, tabela, valores); }

    // every chain of the seven modules
    static std::vector<ClientDataSet *> cadeias()
    {
        // The lists come from the modules themselves, so a chain that a module adds to its
        // clientDataSets() is picked up by both chain tests without a change here. The pointers
        // lead into the modules and are good only while those live.
        std::vector<ClientDataSet *> out;
        for (auto lista : {DMFaturamento->clientDataSets(), DMCaixa->clientDataSets(), DMEscrita->clientDataSets(),
                           DMEscrita_Saida->clientDataSets(), DMCheque->clientDataSets(),
                           DMContabil->clientDataSets(), DMConfig->clientDataSets()})
            out.insert(out.end(), lista.begin(), lista.end());
        return out;
    }
    // the look-ups with a text of their own
    static std::vector<std::pair<const char *, Query *>> consultas()
    {
        // Unlike the chains, this list is kept by hand: a new look-up is not tested until it is
        // added here. The name goes along for the failure message.
        return {{"PESQUISA_PRODUTO", &DMFaturamento->PESQUISA_PRODUTO},
                {"CONSULTA_REFERENCIAL", &DMCaixa->CONSULTA_REFERENCIAL},
                {"SQL_PRODUTO", &DMEscrita->SQL_PRODUTO},
                {"SQL_TRIBUTACAO", &DMEscrita->SQL_TRIBUTACAO},
                {"GENERO", &DMEscrita->GENERO},
                {"TIPO_PRODUTO", &DMEscrita->TIPO_PRODUTO},
                {"CNAE", &DMEscrita->CNAE},
                {"NATUREZA", &DMEscrita->NATUREZA},
                {"SITUACAO_DOCUMENTO", &DMEscrita->SITUACAO_DOCUMENTO},
                {"GRUPO_SAIDA", &DMEscrita->GRUPO_SAIDA},
                {"GRUPO_ENTRADA", &DMEscrita->GRUPO_ENTRADA},
                {"GRUPO", &DMEscrita_Saida->GRUPO},
                {"CONSULTA_CHEQUE", &DMCheque->CONSULTA_CHEQUE},
                {"VERSAO", &DMConfig->VERSAO}};
    }
};

// the summaries of an invoice are no table's rows
const std::set<QString> kResumos = {QStringLiteral("SAIDA_ACUMULADOR"), QStringLiteral("SAIDA_IPI"),
                                    QStringLiteral("SAIDA_SUBSTITUICAO")};

// the parameters that name their column otherwise
QString colunaDoParametro(const QString &dataset, const QString &parametro)
{
    // The key is the pair of dataset and parameter because one parameter name can stand for
    // different columns: NUMERO is ROMANEIO in the ROMANEIO dataset but LANCAMENTO in CONTABIL.
    static const std::map<std::pair<QString, QString>, QString> outros = {
        {{QStringLiteral("ROMANEIO"), QStringLiteral("NUMERO")}, QStringLiteral("ROMANEIO")},
        {{QStringLiteral("CAIXA"), QStringLiteral("CONTA")}, QStringLiteral("CONTA_CORRENTE")},
        {{QStringLiteral("CONTABIL"), QStringLiteral("NUMERO")}, QStringLiteral("LANCAMENTO")},
        {{QStringLiteral("DOCUMENTACAO"), QStringLiteral("RELEASE")}, QStringLiteral("RELEASE_SISTEMA")},
    };
    // A pair that is not in the table falls back to the parameter's own name, so only the
    // exceptions need an entry.
    const auto it = outros.find({dataset, parametro});
    return it == outros.end() ? parametro : it->second;
}

// Opens each statement with NULL for every parameter. The rows do not matter here; a text that
// names a missing table or column makes the database raise an error, and that is what the test
// catches.
TEST_F(AreaModules, EveryChainAndLookUpOpensOnTheSchema)
{
    for (ClientDataSet *cds : cadeias()) {
        // A chain runs from the client dataset through its provider to the source query, which
        // holds the SQL text and the parameters.
        Query *src = cds->provider()->DataSet;
        ASSERT_EQ(src->connection(), &dm.CONEXAO) << cds->Name.toStdString();
        QVariantList nulls;
        // One NULL is passed per declared parameter, so the loop fits statements with any number
        // of them.
        for (int i = 0; i < src->ParamCount(); ++i)
            nulls << QVariant();
        // EXPECT rather than ASSERT lets the loop go on after a failure, so a single run names
        // every chain that does not open.
        EXPECT_NO_THROW(AbrirConsulta(*src, *cds, nulls)) << cds->Name.toStdString();
    }
    for (const auto &[nome, q] : consultas()) {
        QVariantList nulls;
        for (int i = 0; i < q->ParamCount(); ++i)
            nulls << QVariant();
        EXPECT_NO_THROW(AbrirConsultaSQL(*q, nulls)) << nome;
    }
    // the scratch queries are on the program's connection too
    for (Query *q : {&DMFaturamento->SQL, &DMCaixa->Query, &DMEscrita_Saida->ICMS, &DMEscrita_Saida->IPI,
                     &DMEscrita_Saida->ST, &DMContabil->Query, &DMContabil->GERADOR, &DMConfig->UPDATE})
        EXPECT_EQ(q->connection(), &dm.CONEXAO);
}

// Every chain writes the one row it read, never a row of another company
// or of another code.
TEST_F(AreaModules, EveryChainWritesOnlyItsOwnRow)
{
    // The summaries are left out because they have no row of their own to write back;
    // SaidaIpiSumsTheItemsByCstAndRate checks that such a write is refused. The lambda tells the
    // checker which column a chain's parameter filters on, which it needs to tell the row that was
    // read from its neighbours.
    for (ClientDataSet *cds : cadeias())
        if (!kResumos.count(cds->Name))
            VerificarEscritaDaCadeia(dm.CONEXAO, *cds,
                                     [&](const QString &parametro) { return colunaDoParametro(cds->Name, parametro); });
}

// A company with two products of one tax group, an outbound invoice of
// three items to a customer of another state, and the tax sets of the
// company's transaction 10: to the customer's state (with two tax
// accumulators), inside the state, and from the supplier's state.
class AreaSummaries : public AreaModules
{
protected:
    // Builds the data that the summary tests share. Beside each row a query should find stands a
    // near match it must leave out: the same code in company 2, another pair of states or another
    // invoice. The expected figures in the tests are worked out from these numbers, so changing
    // one here means recalculating them.
    void SetUp() override
    {
        AreaModules::SetUp();
        // Clears whatever companies are already there, so that 1 and 2 can be inserted with a
        // known city and hence a known state.
        exec(QStringLiteral("DELETE FROM EMPRESA"));
        inserir(QStringLiteral("CIDADE"), {{"CIDADE", 10}, {"DESCRICAO", "CURITIBA"}, {"UF", "PR"}});
        inserir(QStringLiteral("CIDADE"), {{"CIDADE", 20}, {"DESCRICAO", "CAMPINAS"}, {"UF", "SP"}});
        // Both companies sit in PR, while the customer and the supplier are in SP. An outbound
        // invoice therefore goes from PR to SP and an inbound one from SP to PR.
        for (int e : {1, 2})
            inserir(QStringLiteral("EMPRESA"), {{"EMPRESA", e}, {"CIDADE", 10}});
        inserir(QStringLiteral("CLIENTE"), {{"CLIENTE", 500}, {"CIDADE", 20}, {"RAZAO", "CLIENTE"}});
        inserir(QStringLiteral("FORNECEDOR"), {{"FORNECEDOR", 600}, {"CIDADE", 20}});
        inserir(QStringLiteral("MARCA"), {{"MARCA", 3}, {"DESCRICAO", "ACME"}});
        inserir(QStringLiteral("MEDIDA"), {{"MEDIDA", 4}, {"DESCRICAO", "UNIDADE"}});
        inserir(QStringLiteral("GRUPO_TRIBUTACAO"), {{"GRUPO", 5}, {"DESCRICAO", "TRIBUTADO"}});
        // Every tax set points at this rate. It differs from the 18 and 7 of the accumulators, so
        // a test can tell which of the two tables a percentage came from.
        inserir(QStringLiteral("ALIQUOTA"), {{"ALIQUOTA", 2}, {"DESCRICAO", "12%"}, {"ICMS", 12}});
        for (int p : {7, 8})
            produto(1, p, 5);
        produto(2, 7, 5); // the same code and group in company 2
        conjunto(1, 1, "PR", "SP", 6102);
        conjunto(1, 2, "PR", "PR", 5102);
        conjunto(1, 3, "SP", "PR", 1102);
        conjunto(2, 1, "PR", "SP", 6999); // another company's set of the same code
        // Set 1 charges tax 1 at 18 % on the full value and tax 2 at 1.65 % on half of it. Tax 3
        // hangs on the set for PR to PR, so it would show up in a summary that picked the wrong
        // states, as would the 99 % of company 2.
        acumulador(1, 1, 1, "18", "100");
        acumulador(1, 1, 2, "1.65", "50");
        acumulador(1, 2, 3, "4", "100");
        acumulador(1, 3, 1, "7", "100");
        acumulador(2, 1, 1, "99", "100");
        // Code 1 is ICMS in company 1 and OUTRO in company 2. A join on the code without the
        // company would bring in the wrong name or double the rows.
        for (auto [e, c, d] : {std::tuple{1, 1, "ICMS"}, {1, 2, "PIS"}, {1, 3, "ISS"}, {2, 1, "OUTRO"}})
            inserir(QStringLiteral("IMPOSTO_CADASTRO"), {{"EMPRESA", e}, {"CODIGO", c}, {"DESCRICAO", d}});
        // CST 53, used by the third item below, gets no row here on purpose: the IPI summary has
        // to keep that item and leave its description empty.
        inserir(QStringLiteral("CSTIPI"), {{"CODIGO", 50}, {"DESCRICAO", "SAIDA TRIBUTADA"}});

        // The net values of the items are (10 - 1) x 3 = 27, 2.5 x 4 = 10 and 5 x 1 = 5, together
        // 42. The first two share CST 50 and the 10 % rate; the third stands alone under CST 53.
        nota(1, 100);
        item(1, 100, 1, 7, "10", "1", "3", 50, "10", "9");
        item(1, 100, 2, 8, "2.5", "0", "4", 50, "10", "2.5");
        item(1, 100, 3, 8, "5", "0", "1", 53, "0", "0");
        nota(1, 101); // another invoice of the company
        item(1, 101, 1, 7, "1000", "0", "1", 50, "10", "1000");
    }
    // Apart from company, code and tax group all products are alike, so a look-up that returned
    // another company's product could not be told by its description, only by the row count or the
    // tax set.
    void produto(int empresa, int codigo, int grupo)
    {
        inserir(QStringLiteral("PRODUTO"), {{"EMPRESA", empresa}, {"PRODUTO", codigo}, {"GRUPO_TRIBUTACAO", grupo},
                                            {"MARCA", 3}, {"MEDIDA", 4}, {"DESCRICAO", "PARAFUSO"},
                                            {"CODIGOBARRAS", "7891234567895"}});
    }
    // Company, transaction, group and set number identify a tax set. Transaction 10 and group 5
    // are fixed here, which is why the look-up for transaction 11 finds nothing.
    void conjunto(int empresa, int conjunto, const char *origem, const char *destino, int cfop)
    {
        inserir(QStringLiteral("CONJUNTO_TRIBUTACAO"),
                {{"EMPRESA", empresa}, {"TRANSACAO", 10}, {"GRUPO", 5}, {"CONJUNTO", conjunto}, {"UF_ORIGEM", origem},
                 {"UF_DESTINO", destino}, {"CFOP", cfop}, {"ALIQUOTA", 2}, {"DESCRICAO", "CONJUNTO"}});
    }
    // The base is a percentage of the operation's value: 100 taxes all of it, 50 taxes half.
    void acumulador(int empresa, int conjunto, int imposto, const char *aliquota, const char *base)
    {
        inserir(QStringLiteral("CONJUNTO_ACUMULADOR"),
                {{"EMPRESA", empresa}, {"TRANSACAO", 10}, {"GRUPO", 5}, {"CONJUNTO", conjunto}, {"IMPOSTO", imposto},
                 {"ALIQUOTA", QVariant::fromValue(dec(aliquota))}, {"BASE_CALCULO", QVariant::fromValue(dec(base))}});
    }
    // The invoice stores no states. They follow from the company's city and from the city of
    // customer 500.
    void nota(int empresa, int numero)
    {
        inserir(QStringLiteral("NF_SAIDA"),
                {{"EMPRESA", empresa}, {"NUMERO", numero}, {"TRANSACAO", 10}, {"CLIENTE", 500}});
    }
    // Value, discount and IPI base are all per unit and are multiplied by the quantity in the
    // summaries: the first item's base of 9 with quantity 3 counts as 27.
    void item(int empresa, int numero, int item, int produto, const char *valor, const char *desconto,
              const char *qtd, int cstIpi, const char *aliquotaIpi, const char *baseIpi)
    {
        inserir(QStringLiteral("NF_SAIDA_ITEM"),
                {{"EMPRESA", empresa}, {"NUMERO", numero}, {"ITEM", item}, {"PRODUTO", produto},
                 {"VALOR", QVariant::fromValue(dec(valor))}, {"DESCONTO", QVariant::fromValue(dec(desconto))},
                 {"QTD", QVariant::fromValue(dec(qtd))}, {"CST_IPI", cstIpi},
                 {"ALIQUOTA_IPI", QVariant::fromValue(dec(aliquotaIpi))},
                 {"BASE_CALCULO_IPI", QVariant::fromValue(dec(baseIpi))}});
    }
    static Decimal valor(const Query &q, const char *coluna, int i)
    {
        return dbvalue::toDecimal(q.value(QString::fromLatin1(coluna), i));
    }
};

// The parameters are company, product, transaction, state of origin and state of destination, in
// that order. The query is reopened with one or two of them changed, to show that each one narrows
// the result.
TEST_F(AreaSummaries, TributacaoFindsTheProductsTaxSetForTheTwoStates)
{
    Query &q = DMEscrita->SQL_TRIBUTACAO;
    ASSERT_TRUE(AbrirConsultaSQL(q, {1, 7, 10, QStringLiteral("PR"), QStringLiteral("SP")}));
    ASSERT_EQ(q.RecordCount(), 1); // company 2's set of the same code stays out
    EXPECT_EQ(dbvalue::toInt(q.value(QStringLiteral("CFOP"))), 6102);
    EXPECT_EQ(dbvalue::toInt(q.value(QStringLiteral("GT"))), 5);
    EXPECT_EQ(dbvalue::toString(q.value(QStringLiteral("DESCRICAO"))), QStringLiteral("PARAFUSO"));
    EXPECT_EQ(dbvalue::toString(q.value(QStringLiteral("MEDIDA"))), QStringLiteral("UNIDADE"));
    EXPECT_EQ(dbvalue::toString(q.value(QStringLiteral("MARCA"))), QStringLiteral("ACME"));
    EXPECT_EQ(dbvalue::toString(q.value(QStringLiteral("NOME_GRUPO"))), QStringLiteral("TRIBUTADO"));
    EXPECT_EQ(dbvalue::toString(q.value(QStringLiteral("EAN"))), QStringLiteral("7891234567895"));
    // The 12 comes from the rate the set points at, not from the 18 of its accumulator.
    EXPECT_EQ(valor(q, "ALIQUOTA_ICMS", 0), dec("12"));

    // Only the destination differs from the first call, which moves the match from set 1 to set 2.
    ASSERT_TRUE(AbrirConsultaSQL(q, {1, 7, 10, QStringLiteral("PR"), QStringLiteral("PR")}));
    EXPECT_EQ(dbvalue::toInt(q.value(QStringLiteral("CFOP"))), 5102);
    EXPECT_FALSE(AbrirConsultaSQL(q, {1, 7, 11, QStringLiteral("PR"), QStringLiteral("SP")})); // no set: no row
    ASSERT_TRUE(AbrirConsultaSQL(q, {2, 7, 10, QStringLiteral("PR"), QStringLiteral("SP")}));
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(dbvalue::toInt(q.value(QStringLiteral("CFOP"))), 6999); // company 2's own set
}

TEST_F(AreaSummaries, GrupoSaidaAndGrupoEntradaSumEachAccumulator)
{
    // company 2's invoice of the same number, of its own product 7
    nota(2, 100);
    // Its value of 500 would be plain to see in the sums below if the invoice were matched by
    // number alone.
    item(2, 100, 1, 7, "500", "0", "1", 50, "10", "500");
    // Supplier 600 is in SP and the company in PR, so the inbound invoice falls under set 3: 100 x
    // 2 = 200, and 7 % of that is 14.
    inserir(QStringLiteral("NF_ENTRADA"), {{"EMPRESA", 1}, {"NUMERO", 200}, {"TRANSACAO", 10}, {"FORNECEDOR", 600}});
    inserir(QStringLiteral("NF_ENTRADA_ITEM"), {{"EMPRESA", 1}, {"NUMERO", 200}, {"ITEM", 1}, {"PRODUTO", 7},
                                                {"VALOR", 100}, {"DESCONTO", 0}, {"QTD", 2}});

    // Both queries take the same parameters and return the same columns, so one loop checks them.
    // The expected rows are listed by ascending tax code, the order in which the queries must
    // return them.
    const struct {
        Query *consulta;
        int numero;
        std::vector<std::tuple<int, const char *, const char *, const char *>> esperado; // tax, name, operation, tax
    } casos[] = {
        // (10 - 1) x 3 + 2.5 x 4 + 5 x 1 = 42; 18 % of it, and 1.65 % of half of it
        {&DMEscrita->GRUPO_SAIDA, 100, {{1, "ICMS", "42", "7.56"}, {2, "PIS", "42", "0.3465"}}},
        // from the supplier's state into the company's
        {&DMEscrita->GRUPO_ENTRADA, 200, {{1, "ICMS", "200", "14"}}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.numero);
        ASSERT_TRUE(AbrirConsultaSQL(*c.consulta, {1, c.numero}));
        // The count is asserted before rows are read by index. It also shows the grouping: three
        // items give two rows, one for each tax of the set.
        ASSERT_EQ(c.consulta->RecordCount(), int(c.esperado.size()));
        for (int i = 0; i < int(c.esperado.size()); ++i) {
            const auto &[imposto, nome, operacao, valorImposto] = c.esperado[i];
            EXPECT_EQ(dbvalue::toInt(c.consulta->value(QStringLiteral("IMPOSTO"), i)), imposto);
            EXPECT_EQ(dbvalue::toString(c.consulta->value(QStringLiteral("DESCRICAO"), i)), QString::fromLatin1(nome));
            EXPECT_EQ(dbvalue::toInt(c.consulta->value(QStringLiteral("GRUPO"), i)), 5);
            // Each tax carries the whole operation value, 42 for both; a reduced base shows only
            // in the tax itself, as in 42 x 50 % x 1.65 % = 0.3465.
            EXPECT_EQ(valor(*c.consulta, "VLROPERACAO", i), dec(operacao));
            EXPECT_EQ(valor(*c.consulta, "VLRIMPOSTO", i), dec(valorImposto));
        }
    }
}

// Items with the same CST and rate fold into one row. For CST 50 the operation value is 27 + 10 =
// 37, the base 9 x 3 + 2.5 x 4 = 37 and the tax at 10 % is 3.7.
TEST_F(AreaSummaries, SaidaIpiSumsTheItemsByCstAndRate)
{
    ASSERT_TRUE(AbrirConsulta(DMEscrita->SQL_SAIDA_IPI, DMEscrita->SAIDA_IPI, {1, 100}));
    ClientDataSet &ipi = DMEscrita->SAIDA_IPI;
    ASSERT_EQ(ipi.RecordCount(), 2); // invoice 101 stays out
    const struct {
        int cst;
        const char *descricao, *aliquota, *operacao, *base, *valorIpi;
    } esperado[] = {{50, "SAIDA TRIBUTADA", "10", "37", "37", "3.7"}, {53, "", "0", "5", "0", "0"}};
    // The cursor starts on the first row after opening and moves on by one at the end of each
    // pass, so the table has to follow the order of the result, CST 50 before CST 53.
    for (const auto &e : esperado) {
        SCOPED_TRACE(e.cst);
        EXPECT_EQ(ipi.FieldByName(QStringLiteral("CST_IPI")).AsInteger(), e.cst);
        EXPECT_EQ(ipi.FieldByName(QStringLiteral("DESCRICAO")).AsString(), QString::fromLatin1(e.descricao));
        EXPECT_EQ(ipi.FieldByName(QStringLiteral("ALIQUOTA_IPI")).AsDecimal(), dec(e.aliquota));
        EXPECT_EQ(ipi.FieldByName(QStringLiteral("VLROPERACAO")).AsDecimal(), dec(e.operacao));
        EXPECT_EQ(ipi.FieldByName(QStringLiteral("BASECALCULO")).AsDecimal(), dec(e.base));
        EXPECT_EQ(ipi.FieldByName(QStringLiteral("IPI")).AsDecimal(), dec(e.valorIpi));
        ipi.Next();
    }

    // a summary row is no table's row: writing it back is refused and the
    // items stay as they were
    ipi.First();
    // Edit and Post change the row in the client dataset alone; the database is not asked until
    // ApplyUpdates.
    ipi.Edit();
    ipi.FieldByName(QStringLiteral("CST_IPI")).setAsInteger(99);
    ipi.Post();
    bool recusado = false;
    // A refusal may come back as a count of failed rows or as a DbError, and the test accepts
    // either.
    try {
        recusado = ipi.ApplyUpdates(-1) > 0;
    } catch (const DbError &) {
        recusado = true;
    }
    EXPECT_TRUE(recusado);
    // No item of the fixture has CST 99, so any row found here could only come from the write that
    // should have been refused.
    EXPECT_EQ(contarOnde(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA_ITEM WHERE CST_IPI = 99")), 0);
}

TEST_F(AreaSummaries, SaidaAcumuladorAndSubstituicaoReadTheInvoice)
{
    // The stored base is again a percentage, so the tax expected below is 42 x 50 % x 1.65 % =
    // 0.3465. Group and tax are stored as codes, and the query has to supply their names.
    inserir(QStringLiteral("NF_SAIDA_ACUMULADOR"),
            {{"EMPRESA", 1}, {"NUMERO", 100}, {"SEQUENCIA", 1}, {"GT", 5}, {"IMPOSTO", 2},
             {"VLR_CONTABIL", QVariant::fromValue(dec("42"))}, {"BASE_CALCULO", QVariant::fromValue(dec("50"))},
             {"ALIQUOTA", QVariant::fromValue(dec("1.65"))}});
    ClientDataSet &acc = DMEscrita->SAIDA_ACUMULADOR;
    ASSERT_TRUE(AbrirConsulta(DMEscrita->SQL_SAIDA_ACUMULADOR, acc, {1, 100}));
    EXPECT_EQ(acc.FieldByName(QStringLiteral("GRUPO_TRIBUTACAO")).AsString(), QStringLiteral("TRIBUTADO"));
    EXPECT_EQ(acc.FieldByName(QStringLiteral("NOME_IMPOSTO")).AsString(), QStringLiteral("PIS"));
    EXPECT_EQ(acc.FieldByName(QStringLiteral("VALOR_IMPOSTO")).AsDecimal(), dec("0.3465"));

    // Giving all three items the same CFOP and rates makes them fall into a single summary row.
    // Invoice 101 is left without these values.
    exec(QStringLiteral("UPDATE NF_SAIDA_ITEM SET CFOP = 6102, ALIQUOTA_INTERNA = 18, ALIQUOTA_SUBSTITUICAO = 40, "
                        "BASE_CALCULO_ST = 10, SUBSTITUICAO = 1 WHERE EMPRESA = 1 AND NUMERO = 100"));
    ClientDataSet &st = DMEscrita->SAIDA_SUBSTITUICAO;
    ASSERT_TRUE(AbrirConsulta(DMEscrita->SQL_SAIDA_SUBSTITUICAO, st, {1, 100}));
    ASSERT_EQ(st.RecordCount(), 1);
    EXPECT_EQ(st.FieldByName(QStringLiteral("IVA")).AsDecimal(), dec("40"));
    // The operation value takes quantities into account, while base and tax are stored per item
    // and just added up: 3 x 10 = 30 and 3 x 1 = 3, not multiplied by the 8 units sold.
    EXPECT_EQ(st.FieldByName(QStringLiteral("VALROPERACAO")).AsDecimal(), dec("42"));
    EXPECT_EQ(st.FieldByName(QStringLiteral("BASECALCULO")).AsDecimal(), dec("30"));
    EXPECT_EQ(st.FieldByName(QStringLiteral("SUBSTITUICAO")).AsDecimal(), dec("3"));
}

TEST_F(AreaModules, ChequeLookUpAndItemsOfABatch)
{
    inserir(QStringLiteral("BANCO"), {{"BANCO", 341}, {"NOME", "BANCO ITAU"}});
    inserir(QStringLiteral("CLIENTE"), {{"CLIENTE", 500}, {"RAZAO", "JOSE DA SILVA"}});
    // Cheque 13 has the same bank and customer as the others and differs in its company, so the
    // failed look-up below can be put down to the company filter.
    for (auto [empresa, codigo, valor] : {std::tuple{1, 11, "150.5"}, {1, 12, "20"}, {2, 13, "99"}})
        inserir(QStringLiteral("CHEQUE"), {{"EMPRESA", empresa}, {"CODIGO", codigo}, {"BANCO", 341}, {"CLIENTE", 500},
                                           {"TITULAR", "JOSE"}, {"VALOR", QVariant::fromValue(dec(valor))},
                                           {"VENCIMENTO", QDate(2026, 3, 1)}});
    Query &q = DMCheque->CONSULTA_CHEQUE;
    ASSERT_TRUE(AbrirConsultaSQL(q, {1, 11}));
    EXPECT_EQ(dbvalue::toString(q.value(QStringLiteral("NOME_BANCO"))), QStringLiteral("BANCO ITAU"));
    EXPECT_EQ(dbvalue::toString(q.value(QStringLiteral("NOME_CLIENTE"))), QStringLiteral("JOSE DA SILVA"));
    EXPECT_EQ(dbvalue::toDecimal(q.value(QStringLiteral("VALOR"))), dec("150.5"));
    EXPECT_EQ(dbvalue::toDate(q.value(QStringLiteral("VENCIMENTO"))), QDate(2026, 3, 1));
    EXPECT_FALSE(AbrirConsultaSQL(q, {1, 13})); // another company's cheque

    for (int c : {11, 12})
        inserir(QStringLiteral("LOTE_CHEQUE_ITEM"), {{"LOTE", 4}, {"CHEQUE", c}});
    ASSERT_TRUE(AbrirConsulta(DMCheque->SQL_ITEM, DMCheque->ITEM, {4}));
    // Moves off the first row, so that the return to it by AtualizaCheque can be seen; from row 1
    // the check would pass even if nothing happened.
    DMCheque->ITEM.Next();
    ASSERT_EQ(DMCheque->ITEM.RecNo(), 2);
    DMCheque->AtualizaCheque();
    EXPECT_EQ(DMCheque->ITEM.RecNo(), 1);
}

// The posting routines answer the numbers they store, taken from the
// generators, and the cash row points at the journal row.
TEST_F(AreaModules, PostingRoutinesAnswerTheNumbersTheyStore)
{
    // Asking for the number already draws it from the generator, so the posting that follows must
    // get the next one.
    const int antesContabil = DMContabil->NumeroLancamentoContabil();
    // Of the two accounts the first, 12, is stored as creditor and the second, 40, as debtor; the
    // count below would be 0 if they were swapped.
    const int lancamento = DMContabil->LancarContabil(1, QStringLiteral("DOC-1"), dec("100"),
                                                      QStringLiteral("recebimento"), 12, 40, QDate(2026, 6, 15));
    EXPECT_EQ(lancamento, antesContabil + 1);
    // The global holds the same number as the return value, so code that reads either one gets the
    // entry just posted.
    EXPECT_EQ(LancamentoContabil, lancamento);
    EXPECT_EQ(contarOnde(QStringLiteral("SELECT COUNT(*) FROM CONTABIL WHERE LANCAMENTO = %1 AND DOCUMENTO = 'DOC-1' "
                                    "AND CONTA_DEVEDORA = 40 AND CONTA_CREDORA = 12 AND VALOR = 100")
                         .arg(lancamento)),
              1);

    const int antesCaixa = TDMCaixa::Ultimo(dm.CONEXAO);
    // The last argument is the journal number from above. It ends up in CONTABILIDADE and ties the
    // cash row to its journal row; of the two amounts the first is the debit and the second the
    // credit.
    const int numero = DMCaixa->LancarCaixa(1, 3, QDate(2026, 6, 15), 40, QString(), QStringLiteral("recebimento"),
                                            QStringLiteral("C"), QStringLiteral("S"), QDate(2026, 6, 15), dec("0"),
                                            dec("100"), lancamento);
    EXPECT_EQ(numero, antesCaixa + 1);
    EXPECT_EQ(NumeroCaixa, numero);
    EXPECT_EQ(contarOnde(QStringLiteral("SELECT COUNT(*) FROM CAIXA WHERE NUMERO = %1 AND CREDITO = 100 AND DEBITO = 0 "
                                    "AND CONCILIADO = 'S' AND CONTABILIDADE = %2")
                         .arg(numero)
                         .arg(lancamento)),
              1);
    EXPECT_EQ(TDMCaixa::Ultimo(dm.CONEXAO), numero + 1); // a taken number is never given again
}

// the seven area modules of the running program
std::vector<const void *> modulosDeArea()
{
    // Pointers to seven unrelated types share one list as const void *. The list copies the
    // globals at the moment of the call, so it has to be fetched again after modules are made or
    // freed.
    return {DMFaturamento, DMCaixa, DMEscrita, DMEscrita_Saida, DMCheque, DMContabil, DMConfig};
}

// Uses no fixture: the start-up list itself makes and frees the modules, on its own main module.
TEST(AreaModulesStartUp, MadeInTheProgramsOrderAfterTheMainModuleAndAllFreed)
{
    const QStringList feitos = CriacaoAplicacao::criarTodos();
    // indexOf gives -1 for a name that is not in the list, so the assertion stops the test if the
    // main module was never made.
    int anterior = int(feitos.indexOf(QStringLiteral("RAVAzorudi")));
    ASSERT_GE(anterior, 0);
    for (const char *m : {"TDMCheque", "TDMCaixa", "TDMEscrita", "TDMFaturamento", "TDMContabil", "TDMConfig",
                          "TDMEscrita_Saida"}) {
        // Each module must come later than the one before it. One that is missing yields -1 and
        // fails the same comparison.
        const int i = int(feitos.indexOf(QString::fromLatin1(m)));
        EXPECT_GT(i, anterior) << m;
        anterior = i;
    }
    ASSERT_NE(VIVudorov, nullptr);
    for (const void *m : modulosDeArea())
        EXPECT_NE(m, nullptr);
    // Stops the test before the next line would follow a null pointer.
    ASSERT_NE(DMCaixa, nullptr);
    EXPECT_EQ(DMCaixa->SQL_CAIXA.connection(), &VIVudorov->CONEXAO);
    // Must clear the global pointers as well as free the objects, since the next start-up test
    // begins by asserting that no main module is left.
    CriacaoAplicacao::liberarTodos();
    for (const void *m : modulosDeArea())
        EXPECT_EQ(m, nullptr);
    EXPECT_EQ(VIVudorov, nullptr);
}

TEST(AreaModulesStartUp, NeedTheMainModule)
{
    // A main module left over from an earlier test would let the creation succeed and make the
    // next check meaningless.
    ASSERT_EQ(VIVudorov, nullptr);
    EXPECT_THROW(CriarModulosDeArea(), DbError);
    // The failed creation must leave none of the seven behind, not even one made before the error
    // was raised.
    for (const void *m : modulosDeArea())
        EXPECT_EQ(m, nullptr);
}

} // namespace
