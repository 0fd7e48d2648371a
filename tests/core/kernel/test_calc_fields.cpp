// The calculated fields of the main data module on a real database: order
// item amounts and their rounding, the first CFOP digit of customers,
// orders and suppliers, order situations and postings, customer day
// counts, the company's names, and the cascade's guards.
#include "core/kernel/area_data_calc.h"
#include "core/kernel/area_data_modules.h"
#include "core/kernel/calc_fields.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"

#include "main_module_db.h"
#include "testdb.h"

#include <QDate>

#include <gtest/gtest.h>

namespace {

// Tests insert rows with plain SQL into a real database, open the module's datasets through
// AbrirConsulta and compare the calculated fields with literal values. Calculation happens as a
// dataset loads, so the rows and global settings a case needs must be in place before the open,
// and a later SQL change shows only after opening again. Loading also leaves results in variables
// outside the datasets, such as DigitoCFOP, ContaDevedora and ClienteSelecionado, which tests read
// and, where a stale value could mislead, clear first. The last part turns to the look-ups that
// calculations declare between datasets, checking that cycles are found on paper and refused at
// run time.
QString L(const char *s) { return QString::fromUtf8(s); }
// Amounts are built from text, because a double cannot hold values such as 2.345 exactly and the
// tests depend on exact halves.
Decimal dec(const char *s) { return Decimal::fromString(L(s)); }

// GoogleTest builds a new fixture object for each TEST_F, so database, module and notices start
// fresh, while the global variables carry over unless SetUp or the test sets them.
class CalcFields : public ::testing::Test
{
protected:
    // Declared before dm, so it is destroyed after it: members go in reverse order, and the module
    // is gone before its database.
    TestDatabase db;
    RAVAzorudi dm;
    // Messages of the data notices in order of arrival. The list only grows within a test, so one
    // that checks it twice must clear it in between.
    QStringList avisos;

    void SetUp() override
    {
        ConectarModuloPrincipal(db, dm);
        // Company 1 is the EMPRESA value the insert helpers write, so the current company and the
        // test rows have to agree on it.
        EmpresaAtual = CodigoEmpresa = 1;
        EmpresaUF = L("PR");
        // The handler captures this, so it must not outlive the fixture; TearDown takes it out
        // again.
        InstalarAvisoDados([this](const DbError &e) { avisos << e.message(); });
        // Seen from a company in PR, the three cities stand for the same state, another state and
        // abroad (UF "EX").
        cidade(10, "CURITIBA", "PR");
        cidade(20, "FLORIANOPOLIS", "SC");
        cidade(30, "BUENOS AIRES", "EX");
    }
    void TearDown() override { InstalarAvisoDados(nullptr); }

    // Values are bound by position: the list must follow the order in which the markers appear in
    // the SQL text, whatever their names.
    void exec(const QString &sql, const QVariantList &valores = {})
    {
        Query q(&dm.CONEXAO);
        q.setSQL(sql);
        for (int i = 0; i < valores.size(); ++i)
            q.setParam(i, valores[i]);
        q.ExecSQL();
    }
    void cidade(int codigo, const char *nome, const char *uf)
    {
        exec(L("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (:C, :D, :U, 0)"),
             {codigo, L(nome), L(uf)});
    }
    // a customer in a city, with values for the extra columns named
    void cliente(int codigo, int cidade_, const QString &extras = QString(), const QVariantList &valores = {})
    {
        // Each extra value gets its own marker, and the column list must name as many columns as
        // there are values. With extras "LIMITE" and one value, the insert gains ", LIMITE" among
        // the columns and ", :X0" among the values.
        QString colunas, marcas;
        for (int i = 0; i < valores.size(); ++i)
            marcas += QStringLiteral(", :X%1").arg(i);
        if (!extras.isEmpty())
            colunas = L(", ") + extras;
        // Both CPF and CNPJ are filled, so a test can tell which of the two is shown. The code and
        // city come first in the bound list because the extra markers stand at the end of VALUES.
        exec(L("INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP, CPF, "
               "CNPJ%1) VALUES (1, :C, 'J', 'LOJA DO ZE', 'JOSE DA SILVA ME', :CID, 'RUA A', 'CENTRO', '80000-000', "
               "'111.111.111-11', '11.111.111/0001-11'%2)")
                 .arg(colunas, marcas),
             QVariantList{codigo, cidade_} + valores);
    }
    void fornecedor(int codigo, int cidade_)
    {
        // Account 55 is the one the CFOP test expects in ContaSelecionada once a supplier is
        // loaded.
        exec(L("INSERT INTO FORNECEDOR (EMPRESA, FORNECEDOR, RAZAO, FANTASIA, CADASTRO, ENDERECO, BAIRRO, CEP, CIDADE, "
               "PLANO_CONTAS) VALUES (1, :F, 'ATACADO SUL', 'ATACADO', CURRENT_DATE, 'RUA B', 'CENTRO', '88000-000', :C, 55)"),
             {codigo, cidade_});
    }
    void produto(int codigo, const char *descricao, int gt = 3)
    {
        // Several fixed numbers are expected results in disguise: cost 6.125 and stock 12.5 are
        // exact halves for the rounding checks, and purchase price 100 with 12 and 3 gives the
        // cost of 115. Brand 1, measure 1 and the tax group find a name only if the test inserts
        // those rows.
        exec(L("INSERT INTO PRODUTO (PRODUTO, EMPRESA, GENERO, GRUPO_TRIBUTACAO, TIPO_PRODUTO, MARCA, DESCRICAO, SETOR, "
               "MEDIDA, EMBALAGEM, GRUPO, SUBGRUPO, PRECO_VENDA, PRECO_CUSTO, PESO_BRUTO, PESO_LIQUIDO, ESTOQUE, "
               "PRECO_COMPRA, IMPOSTO_ENTRADA, FRETE_COMPRA) "
               "VALUES (:P, 1, 0, :GT, 0, 1, :D, 0, 1, 'CX', 0, 0, 10, 6.125, 2.5, 2, 12.5, 100, 12, 3)"),
             {codigo, gt, L(descricao)});
    }
    void pedido(int numero, int cliente_, const QString &situacao = L("N"))
    {
        exec(L("INSERT INTO PEDIDO (EMPRESA, PEDIDO, CLIENTE, SITUACAO) VALUES (1, :P, :C, :S)"), {numero, cliente_, situacao});
    }
    void item(int pedido_, int item_, int produto_, const char *valor, const char *desconto, const char *qtd)
    {
        // The stored TOTAL is 999 whatever the item, a value no test expects, so a field that
        // passed the column through would fail.
        exec(L("INSERT INTO PEDIDO_ITEM (EMPRESA, PEDIDO, ITEM, PRODUTO, VALOR, DESCONTO, QTD, TOTAL) "
               "VALUES (1, :P, :I, :PR, :V, :D, :Q, 999)"),
             {pedido_, item_, produto_, QVariant::fromValue(dec(valor)), QVariant::fromValue(dec(desconto)),
              QVariant::fromValue(dec(qtd))});
    }
    void plano(int codigo, const char *descricao)
    {
        // CONTA is made from the code, 77 giving "1.1.77", so different codes never collide.
        exec(L("INSERT INTO PLANO_CONTAS (EMPRESA, CODIGO, CONTA, ABERTURA, ATIVA, TIPO, LANCTO, DESCRICAO) "
               "VALUES (1, :C, :CONTA, CURRENT_DATE, 'S', 'D', 'S', :D)"),
             {codigo, QStringLiteral("1.1.%1").arg(codigo), L(descricao)}); // a company's account codes are its own
    }
    void transacao(int codigo, const char *contabilizar, int contaCredito)
    {
        exec(L("INSERT INTO TRANSACAO (EMPRESA, TRANSACAO, DESCRICAO, TIPO, TIPO_OPERACAO, CONTABILIZAR, CONTA_CREDITO) "
               "VALUES (1, :T, 'VENDA MERCADORIA', 'S', '5', :C, :K)"),
             {codigo, L(contabilizar), contaCredito});
    }

    QVariant campo(ClientDataSet &ds, const char *nome) { return ds.FieldByName(L(nome)).Value(); }
    // Qt treats a null and an empty QString as equal, so a comparison with QString() accepts
    // either; tests that need a real null ask IsNull instead.
    QString texto(ClientDataSet &ds, const char *nome) { return ds.FieldByName(L(nome)).AsString(); }
    Decimal valor(ClientDataSet &ds, const char *nome) { return ds.FieldByName(L(nome)).AsDecimal(); }

    // ASSERT_TRUE works only in a function returning void, and a failure leaves just this helper:
    // the calling test goes on with its next line.
    void abrirItens(int pedido_) { ASSERT_TRUE(AbrirConsulta(dm.SQL_ITEM, dm.ITEM, {1, pedido_})); }
    void abrirPedido(int pedido_) { ASSERT_TRUE(AbrirConsulta(dm.SQL_PEDIDO, dm.PEDIDO, {1, pedido_})); }
};

// ---------------------------------------------------------------- order items

TEST_F(CalcFields, ItemAmountsRoundHalvesToTheEvenNeighbour)
{
    // The discount is an amount per unit, comDesconto the unit price after it at four places, and
    // total that rounded price times the quantity at two places.
    struct Caso {
        const char *valor, *desconto, *qtd, *comDesconto, *total;
    };
    // Rounding halves upward would fail here: 2.345 would give 2.35 and 0.025 would give 0.03. In
    // the last row an unrounded unit price would give 1000.05 in place of 1000.00.
    const Caso casos[] = {
        {"2.345", "0", "1", "2.345", "2.34"},        // total x.xx5 down to the even 4
        {"2.355", "0", "1", "2.355", "2.36"},        // ... and up to the even 6
        {"1.00005", "0", "1", "1.0000", "1.00"},     // 4 places: x.xxxx5 down
        {"1.00015", "0", "1", "1.0002", "1.00"},     // ... and up
        {"10.5", "0.49995", "1", "10.0000", "10.00"}, // the discount taken before rounding
        {"3.12355", "0", "1", "3.1236", "3.12"},
        {"0.005", "0", "3", "0.005", "0.02"},        // 0.015: up to the even 2
        {"0.005", "0", "5", "0.005", "0.02"},        // 0.025: down to the even 2
        {"1.00005", "0", "1000", "1.0000", "1000.00"}, // the total is of the rounded unit price
    };
    produto(1, "PARAFUSO SEXTAVADO");
    pedido(1, 0);
    int n = 0;
    // Items are numbered from 1 in table order, and the checking loop steps through cases and rows
    // together, so the dataset has to return them in that order.
    for (const Caso &c : casos)
        item(1, ++n, 1, c.valor, c.desconto, c.qtd);
    abrirItens(1);
    // An assert, because with a row missing the cases below would be compared with the wrong
    // items.
    ASSERT_EQ(dm.ITEM.RecordCount(), n);
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.valor) + " - " + c.desconto + " x " + c.qtd);
        EXPECT_EQ(valor(dm.ITEM, "VALOR_COM_DESCONTO"), dec(c.comDesconto));
        EXPECT_EQ(valor(dm.ITEM, "TOTAL"), dec(c.total)); // the calculated total, not the stored 999
        dm.ITEM.Next();
    }
}

TEST_F(CalcFields, ItemShowsItsProductAndNothingOfAProductTheCompanyLacks)
{
    // Brand 1, measure 1 and group 3 are the codes produto() writes, so the product's look-ups
    // find these names.
    exec(L("INSERT INTO MARCA (MARCA, DESCRICAO) VALUES (1, 'ACME FERRAGENS')"));
    exec(L("INSERT INTO MEDIDA (MEDIDA, DESCRICAO) VALUES (1, 'UN')"));
    exec(L("INSERT INTO GRUPO_TRIBUTACAO (GRUPO, DESCRICAO) VALUES (3, 'TRIBUTADO INTEGRAL')"));
    produto(1, "PARAFUSO SEXTAVADO");
    pedido(1, 0);
    item(1, 1, 1, "10", "1", "4");
    item(1, 2, 999, "10", "1", "4"); // no such product
    abrirItens(1);

    // Names stored in capitals are shown with capital initials, except the measure, which stays
    // "UN".
    EXPECT_EQ(texto(dm.ITEM, "DESCRICAO"), L("Parafuso Sextavado"));
    EXPECT_EQ(texto(dm.ITEM, "MARCA"), L("Acme Ferragens"));
    EXPECT_EQ(texto(dm.ITEM, "MEDIDA"), L("UN"));
    EXPECT_EQ(texto(dm.ITEM, "NOME_GT"), L("Tributado Integral"));
    EXPECT_EQ(campo(dm.ITEM, "GT").toInt(), 3);
    EXPECT_EQ(valor(dm.ITEM, "PESO_PRODUTO"), dec("10"));           // 4 x 2.5
    EXPECT_EQ(valor(dm.ITEM, "PRECO_CUSTO"), dec("6.12"));          // 6.125 half even
    EXPECT_EQ(valor(dm.ITEM, "ESTOQUE"), dec("12"));                // 12.5 to the even 12
    // (10 - 1) x 4 = 36.
    EXPECT_EQ(valor(dm.ITEM, "TOTAL"), dec("36"));
    // The two blank dates are not the same text: PREVISAO begins with one space and CHEGADA with
    // two, and the comparison is exact.
    EXPECT_EQ(texto(dm.ITEM, "PREVISAO"), L(" /  /    "));
    EXPECT_EQ(texto(dm.ITEM, "CHEGADA"), L("  /  /    "));

    dm.ITEM.Next();
    // Price, discount and quantity are on the item itself, yet the amounts are null too: without a
    // product the calculation fills in nothing, not even the stored 999.
    for (const char *f : {"DESCRICAO", "MARCA", "MEDIDA", "NOME_GT", "GT", "PESOBRUTO", "VALOR_COM_DESCONTO", "TOTAL",
                          "PRECO_VENDA", "VETERINARIO", "PREVISAO"})
        EXPECT_TRUE(dm.ITEM.FieldByName(L(f)).IsNull()) << f;

    // the first item changed to the missing product: what it showed goes
    dm.ITEM.First();
    // The change is made in the open dataset with no new load, so this shows that an edit
    // recalculates the row and clears values left from the old product.
    dm.ITEM.Edit();
    dm.ITEM.FieldByName(L("PRODUTO")).setValue(999);
    dm.ITEM.Post();
    EXPECT_TRUE(dm.ITEM.FieldByName(L("DESCRICAO")).IsNull());
    EXPECT_TRUE(dm.ITEM.FieldByName(L("TOTAL")).IsNull());
}

TEST_F(CalcFields, ItemReadsTheProductAfreshOnEveryLoad)
{
    produto(1, "PARAFUSO SEXTAVADO");
    pedido(1, 0);
    // Two items share one product, so both the first reading within a load and a repeated one are
    // checked after the product is renamed.
    item(1, 1, 1, "10", "0", "1");
    item(1, 2, 1, "10", "0", "1");
    abrirItens(1);
    EXPECT_EQ(texto(dm.ITEM, "DESCRICAO"), L("Parafuso Sextavado"));
    exec(L("UPDATE PRODUTO SET DESCRICAO = 'PORCA' WHERE PRODUTO = 1"));
    abrirItens(1);
    EXPECT_EQ(texto(dm.ITEM, "DESCRICAO"), L("Porca"));
    dm.ITEM.Last();
    EXPECT_EQ(texto(dm.ITEM, "DESCRICAO"), L("Porca"));
}

// ---------------------------------------------------------------- the first CFOP digit

TEST_F(CalcFields, CfopDigitFollowsThePartnersState)
{
    struct Caso {
        int cidade;
        const char *empresaUF, *cliente, *fornecedor;
    };
    // Goods going out to customers take 5, 6 or 7, goods coming in from suppliers 1, 2 or 3. The
    // last row has equal states on both sides, so comparing states alone would give 5; abroad has
    // to win over that.
    const Caso casos[] = {
        {10, "PR", "5", "1"}, // same state
        {20, "PR", "6", "2"}, // another state
        {30, "PR", "7", "3"}, // abroad
        {30, "EX", "7", "3"}, // abroad, whatever the company's state
    };
    int n = 0;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.cidade);
        ++n;
        // Set before the opens below, because the digit is worked out while the partner loads.
        EmpresaUF = L(c.empresaUF);
        cliente(n, c.cidade);
        fornecedor(n, c.cidade);
        pedido(n, n);

        // Cleared before each open: the customer and its order expect the same digit, so one left
        // over from the previous load would let the next check pass by accident.
        DigitoCFOP.clear();
        ASSERT_TRUE(AbrirConsulta(dm.SQL_CLIENTE, dm.CLIENTE, {n}));
        EXPECT_EQ(DigitoCFOP, L(c.cliente));
        EXPECT_EQ(TipoTransacao, L("S"));
        EXPECT_EQ(ClienteSelecionado, n);

        DigitoCFOP.clear();
        // The order has no state of its own; its digit comes from the customer it belongs to.
        abrirPedido(n);
        EXPECT_EQ(DigitoCFOP, L(c.cliente));

        DigitoCFOP.clear();
        ASSERT_TRUE(AbrirConsulta(dm.SQL_FORNECEDOR, dm.FORNECEDOR, {n}));
        EXPECT_EQ(DigitoCFOP, L(c.fornecedor));
        EXPECT_EQ(TipoTransacao, L("E"));
        EXPECT_EQ(FornecedorSelecionado, n);
        EXPECT_EQ(ContaSelecionada, 55);
    }
}

// ---------------------------------------------------------------- orders

TEST_F(CalcFields, OrderSituationTexts)
{
    // The names are padded with blanks to 13 characters and the blanks are part of the value, so
    // they must stay in these literals. An unknown letter gives an empty text without padding.
    const std::pair<const char *, const char *> casos[] = {
        {"N", "PENDENTE     "}, {"B", "BLOQUEADO    "}, {"S", "FATURADO     "}, {"D", "DEVOLVIDO    "},
        {"L", "LIBERADO     "}, {"C", "CONDICIONAL  "}, {"E", "CANCELADO    "}, {"P", "PROPOSTA     "},
        {"X", ""}, // a letter not in the list
    };
    int n = 0;
    // The trailing underscore keeps the binding from hiding the fixture's texto(), which the loop
    // calls.
    for (const auto &[letra, texto_] : casos) {
        pedido(++n, 0, L(letra));
        abrirPedido(n);
        EXPECT_EQ(texto(dm.PEDIDO, "NOME_SITUACAO"), L(texto_)) << letra;
    }
}

TEST_F(CalcFields, OrderOfCustomerZeroLooksItUpAndShowsNoNames)
{
    cliente(5, 10);
    // Customer 5 is loaded first so that there is a row to get rid of; if the order skipped the
    // look-up for customer 0, this customer's names could appear on it.
    ASSERT_TRUE(AbrirConsulta(dm.SQL_CLIENTE, dm.CLIENTE, {5}));
    pedido(1, 0);
    abrirPedido(1);
    EXPECT_TRUE(dm.CLIENTE.Active());
    EXPECT_TRUE(dm.CLIENTE.IsEmpty()); // re-opened on customer 0, which has no row
    for (const char *f : {"NOME_CLIENTE", "NOME_RAZAO", "NOME_CIDADE", "UF", "CLIENTE_CNPJ"})
        EXPECT_EQ(texto(dm.PEDIDO, f), QString()) << f;
}

TEST_F(CalcFields, OrderShowsItsCustomerTotalsAndPriceTable)
{
    cliente(5, 20, L("LIMITE"), {QVariant::fromValue(dec("1500"))});
    exec(L("INSERT INTO TABELA_PRECO (EMPRESA, TABELA, DESCRICAO, INDEXADOR) VALUES (1, 2, 'ATACADO', 5)"));
    // Written out in full because pedido() does not set the price table, subtotal or discounts.
    exec(L("INSERT INTO PEDIDO (EMPRESA, PEDIDO, CLIENTE, SITUACAO, TABELA, SUBTOTAL, DESCONTO_TABELA, DESCONTO) "
           "VALUES (1, 1, 5, 'N', 2, 10.125, 0, 0)"));
    produto(1, "PARAFUSO SEXTAVADO");
    item(1, 1, 1, "10", "0", "1");
    abrirPedido(1);
    EXPECT_EQ(texto(dm.PEDIDO, "NOME_CLIENTE"), L("Loja Do Ze"));
    EXPECT_EQ(texto(dm.PEDIDO, "NOME_CIDADE"), L("Florianopolis"));
    EXPECT_EQ(texto(dm.PEDIDO, "UF"), L("SC"));
    EXPECT_EQ(texto(dm.PEDIDO, "CLIENTE_CNPJ"), L("11.111.111/0001-11")); // PESSOA "J"
    EXPECT_EQ(valor(dm.PEDIDO, "LIMITE"), dec("1500"));
    // INDEXADOR 5 is shown as a percentage with a decimal comma.
    EXPECT_EQ(texto(dm.PEDIDO, "NOME_TABELA"), L("ATACADO(5,00%)"));
    EXPECT_EQ(valor(dm.PEDIDO, "TOTAL_CALCULADO"), dec("10.12"));              // 10.125 to the even 2
    // 0.005 / 10.125 x 100 = 0.049, which rounds to 0.05.
    EXPECT_EQ(valor(dm.PEDIDO, "DESCONTO_PERCENTUAL_CALCULADO"), dec("0.05")); // 0.005 of 10.125
    // the item's sale price raised by the order's table index
    abrirItens(1);
    // The product's price of 10 plus 5 percent.
    EXPECT_EQ(valor(dm.ITEM, "PRECO_VENDA"), dec("10.5"));
}

TEST_F(CalcFields, OrderPostingAccountsAndTheirMissingAccountNotices)
{
    cliente(5, 10, L("PLANO_CONTAS"), {77});
    exec(L("DELETE FROM EMPRESA WHERE EMPRESA = 1")); // the template's own company
    exec(L("INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, CNPJ, ENDERECO, BAIRRO, "
           "CEP, NATUREZA_JURIDICA, PLANO_RECEBER) VALUES (1, 0, 0, 0, 10, 'E', 'E', '1', 'R', 'B', 'C', 0, 40)"));
    ASSERT_TRUE(AbrirConsulta(dm.SQL_EMPRESA, dm.EMPRESA, {1}));
    // The two transactions differ only in CONTABILIZAR, so any difference between the orders comes
    // from that flag.
    transacao(1, "N", 88);
    transacao(2, "S", 88);
    exec(L("INSERT INTO PEDIDO (EMPRESA, PEDIDO, CLIENTE, SITUACAO, TRANSACAO) VALUES (1, 1, 5, 'N', 1)"));
    exec(L("INSERT INTO PEDIDO (EMPRESA, PEDIDO, CLIENTE, SITUACAO, TRANSACAO) VALUES (1, 2, 5, 'N', 2)"));

    // not posted: both accounts are the company's receivables account
    abrirPedido(1);
    EXPECT_EQ(campo(dm.PEDIDO, "TRANSACAO_DEBITO").toInt(), 40);
    EXPECT_EQ(campo(dm.PEDIDO, "TRANSACAO_CREDITO").toInt(), 40);
    // Even when the fields fall back to account 40, these variables hold the customer's account 77
    // and the transaction's account 88.
    EXPECT_EQ(ContaDevedora, 77);
    EXPECT_EQ(ContaCredora, 88);
    EXPECT_TRUE(avisos.isEmpty());

    // posted, both accounts missing: the two notices, after the write
    // transaction that was open while the order was loaded
    dm.CONEXAO.StartTransaction();
    abrirPedido(2);
    // Nothing may arrive while the transaction is open; the commit on the next line releases the
    // held notices.
    EXPECT_TRUE(avisos.isEmpty());
    dm.CONEXAO.Commit();
    EXPECT_EQ(campo(dm.PEDIDO, "TRANSACAO_DEBITO").toInt(), 77);
    EXPECT_EQ(campo(dm.PEDIDO, "TRANSACAO_CREDITO").toInt(), 88);
    // Comparing whole lists fixes the number and order of the notices, debit first. The texts are
    // matched exactly, with \r between lines and two spaces after [77] but one after [88].
    EXPECT_EQ(avisos, QStringList({L("Essa transação esta configurada para contabilizar o lançamento.\r"
                                     "Conta Débito[77]  Não encontrada !!!\rCadastro do cliente."),
                                   L("Essa transação esta configurada para contabilizar o lançamento.\r"
                                     "Conta Crédito[88] Não encontrada !!!\rCadastro da Transação.")}))
        << avisos.join(L("|")).toStdString();

    // with both accounts on the chart nothing is said
    avisos.clear();
    plano(77, "CLIENTES");
    plano(88, "VENDAS");
    abrirPedido(2);
    EXPECT_TRUE(avisos.isEmpty());
}

// ---------------------------------------------------------------- customers

TEST_F(CalcFields, CustomerDayCounts)
{
    const QDate hoje = QDate::currentDate();
    // The registration carries a time of 9:00, but the count goes by calendar days: 40 at any hour
    // of the day, where counting full 24-hour spans would give 39 early in the morning.
    cliente(1, 10, L("CADASTRO"), {QDateTime(hoje.addDays(-40), QTime(9, 0))}); // never ordered, never visited
    // Registered 400 days ago but last ordered 10 days ago, so the order date must win. Next
    // purchase: 10 days ago plus 30 is 20 days ahead. Limit: visit 20 days ago plus 15 is 5 days
    // ago, hence 5 days late.
    cliente(2, 10, L("CADASTRO, ULTIMO_PEDIDO_DATA, COMPRA_DIA, VISITA_DATA_ULTIMA, DIAS_LIMITE_COMPRA"),
            {QDateTime(hoje.addDays(-400), QTime(9, 0)), hoje.addDays(-10), 30, hoje.addDays(-20), 15});
    cliente(3, 10, L("ULTIMO_PEDIDO_DATA, VISITA_DATA_ULTIMA, DIAS_LIMITE_COMPRA"), {hoje, hoje.addDays(-3), 15});

    ASSERT_TRUE(AbrirConsulta(dm.SQL_CLIENTE, dm.CLIENTE, {1}));
    EXPECT_EQ(campo(dm.CLIENTE, "DIA_SEM_COMPRA").toInt(), 40); // from CADASTRO
    // With no order or visit to count from, these stay null, which differs from the 0 of a
    // customer who is on time.
    for (const char *f : {"DATA_PROXIMA_COMPRA", "DATA_LIMITE_COMPRA", "ATRASO_COMPRA", "DIAS_SEM_CONTATO"})
        EXPECT_TRUE(dm.CLIENTE.FieldByName(L(f)).IsNull()) << f;

    ASSERT_TRUE(AbrirConsulta(dm.SQL_CLIENTE, dm.CLIENTE, {2}));
    EXPECT_EQ(campo(dm.CLIENTE, "DIA_SEM_COMPRA").toInt(), 10);
    EXPECT_EQ(campo(dm.CLIENTE, "DATA_PROXIMA_COMPRA").toDate(), hoje.addDays(20));
    EXPECT_EQ(campo(dm.CLIENTE, "DATA_LIMITE_COMPRA").toDate(), hoje.addDays(-5));
    EXPECT_EQ(campo(dm.CLIENTE, "ATRASO_COMPRA").toInt(), 5);
    EXPECT_EQ(campo(dm.CLIENTE, "DIAS_SEM_CONTATO").toInt(), 20);

    ASSERT_TRUE(AbrirConsulta(dm.SQL_CLIENTE, dm.CLIENTE, {3}));
    // The limit is 3 days ago plus 15, still 12 days ahead; the delay stops at 0 and does not
    // become -12.
    EXPECT_EQ(campo(dm.CLIENTE, "ATRASO_COMPRA").toInt(), 0); // the limit has not passed
    EXPECT_EQ(campo(dm.CLIENTE, "DIAS_SEM_CONTATO").toInt(), 3);
}

// ---------------------------------------------------------------- company

TEST_F(CalcFields, CompanyNamesComeFromTheirRegisters)
{
    // the copies the company row keeps are stale on purpose
    exec(L("DELETE FROM EMPRESA WHERE EMPRESA = 1")); // the template's own company
    // The codes here tie the company to the rows inserted below, except payables account 41, which
    // is left without a row to test a failed look-up.
    exec(L("INSERT INTO EMPRESA (EMPRESA, CONTADOR, RESPONSAVEL, CNAE, CIDADE, FANTASIA, RAZAO, CNPJ, ENDERECO, BAIRRO, "
           "CEP, NATUREZA_JURIDICA, PLANO_RECEBER, PLANO_PAGAR, NFCE_CONSUMIDOR, UF, NOME_CIDADE) "
           "VALUES (1, 4, 6, 4711, 20, 'E', 'E', '1', 'R', 'B', 'C', 2062, 40, 41, 9, 'SP', 'SAO PAULO')"));
    exec(L("INSERT INTO CNAE (CNAE, DESCRICAO) VALUES (4711, 'COMERCIO VAREJISTA')"));
    exec(L("INSERT INTO NATUREZA_JURIDICA (CODIGO, DESCRICAO) VALUES (2062, 'SOCIEDADE LIMITADA')"));
    exec(L("INSERT INTO CONTADOR (EMPRESA, CONTADOR, NOME, CRC, ENDERECO, BAIRRO, CEP, MUNICIPIO, DDD_FONE) "
           "VALUES (1, 4, 'ANA CONTADORA', 'CRC1', 'R', 'B', 'C', 0, 41)"));
    // This person and customer 9 are in city 10 while the company is in city 20, so a name taken
    // from the wrong city would show as CURITIBA.
    exec(L("INSERT INTO RESPONSAVEL (EMPRESA, RESPONSAVEL, NOME, CIDADE, DDD_FONE) VALUES (1, 6, 'JOAO DONO', 10, 41)"));
    plano(40, "CLIENTES A RECEBER");
    cliente(9, 10);

    ASSERT_TRUE(AbrirConsulta(dm.SQL_EMPRESA, dm.EMPRESA, {1}));
    EXPECT_EQ(texto(dm.EMPRESA, "NOME_CIDADE"), L("FLORIANOPOLIS"));
    EXPECT_EQ(texto(dm.EMPRESA, "UF"), L("SC"));
    EXPECT_EQ(texto(dm.EMPRESA, "NOME_CNAE"), L("COMERCIO VAREJISTA"));
    EXPECT_EQ(texto(dm.EMPRESA, "NOME_NATUREZA_JURIDICA"), L("SOCIEDADE LIMITADA"));
    EXPECT_EQ(texto(dm.EMPRESA, "NOME_CONTADOR"), L("ANA CONTADORA"));
    EXPECT_EQ(texto(dm.EMPRESA, "NOME_RESPONSAVEL"), L("JOAO DONO"));
    EXPECT_EQ(texto(dm.EMPRESA, "NOME_PLANO_RECEBER"), L("Clientes A Receber"));
    EXPECT_EQ(texto(dm.EMPRESA, "NOME_PLANO_PAGAR"), QString()); // no such account
    // The consumer's name is taken from the customer's RAZAO, not from FANTASIA.
    EXPECT_EQ(texto(dm.EMPRESA, "NOME_CONSUMIDOR"), L("Jose Da Silva Me"));
    EXPECT_TRUE(dm.EMPRESA.FieldByName(L("NOME_ESTADO")).IsNull());
    EXPECT_EQ(CodigoContador, 4);
    EXPECT_EQ(CodigoResponsavel, 6);
    // An assert, since the next line dereferences the pointer. Loading the company also leaves the
    // accountant's dataset on its accountant.
    ASSERT_NE(DMEscrita, nullptr);
    EXPECT_EQ(TextoDe(DMEscrita->CONTADOR, L("NOME")), L("ANA CONTADORA"));
}

// ---------------------------------------------------------------- the cascade

DeclaracaoCalculo decl(const char *nome, std::initializer_list<const char *> consulta)
{
    // Only the name and the look-ups are filled in, which is what CicloDeclarado needs; such a
    // declaration has no fields and no handler.
    DeclaracaoCalculo d;
    d.nome = L(nome);
    for (const char *c : consulta)
        d.consulta << L(c);
    return d;
}

TEST(CalcCascade, CheckerFindsACycleOfLookUps)
{
    // C is reached both directly from A and through B, which is not a cycle, and "FORA" has no
    // declaration, so the search must simply end there.
    const std::vector<DeclaracaoCalculo> semCiclo = {decl("A", {"B", "C"}), decl("B", {"C", "FORA"}), decl("C", {})};
    EXPECT_FALSE(CicloDeclarado(semCiclo).has_value());

    // X leads into the cycle without being part of it, and C names the dead end D before A. The
    // result must leave both out and repeat the first name at the end to show where the path
    // closes.
    const std::vector<DeclaracaoCalculo> comCiclo = {decl("X", {"A"}), decl("A", {"B"}), decl("B", {"C"}),
                                                     decl("C", {"D", "A"}), decl("D", {})};
    const auto ciclo = CicloDeclarado(comCiclo);
    ASSERT_TRUE(ciclo.has_value());
    EXPECT_EQ(*ciclo, QStringList({L("A"), L("B"), L("C"), L("A")}));

    // A dataset that looks itself up is the shortest cycle, reported as the same name twice.
    EXPECT_EQ(CicloDeclarado({decl("P", {"P"})}).value_or(QStringList()), QStringList({L("P"), L("P")}));
}

TEST_F(CalcFields, EveryDeclarationOfTheDataModulesIsFreeOfCycles)
{
    // Must run before the list is fetched, or the area modules' declarations would not be in it.
    InstalarCalculosDeArea(); // the area modules' declarations join the main module's
    const std::vector<DeclaracaoCalculo> todas = DeclaracoesCalculo();
    QStringList nomes;
    for (const DeclaracaoCalculo &d : todas)
        nomes << d.nome;
    // The presence of these names is checked first, because a list with declarations missing could
    // pass as free of cycles without proving anything.
    for (const char *n : {"VIVudorov.PRODUTO", "VIVudorov.ITEM", "VIVudorov.PEDIDO", "VIVudorov.CLIENTE", "VIVudorov.FORNECEDOR",
                          "VIVudorov.EMPRESA", "VIVudorov.VENDEDOR", "VIVudorov.CIDADE", "VIVudorov.TRANSPORTADOR",
                          "VIVudorov.FABRICA", "VIVudorov.ESPECIE", "VIVudorov.BOLETO", "VIVudorov.COMPOSICAO",
                          "VIVudorov.BAIRRO", "DMEscrita.TRANSACAO", "DMCaixa.PLANO"})
        EXPECT_TRUE(nomes.contains(L(n))) << n;
    const auto ciclo = CicloDeclarado(todas);
    EXPECT_FALSE(ciclo.has_value()) << ciclo.value_or(QStringList()).join(L(" -> ")).toStdString();
}

TEST_F(CalcFields, ALookUpIntoADatasetBeingCalculatedIsRefused)
{
    // two made-up datasets over cities whose handlers look each other up
    Query sqlA(&dm.CONEXAO), sqlB(&dm.CONEXAO);
    sqlA.setSQL(L("select * from CIDADE where CIDADE = :CIDADE"));
    sqlB.setSQL(L("select * from CIDADE where CIDADE = :CIDADE"));
    DataSetProvider dspA(&sqlA), dspB(&sqlB);
    ClientDataSet a(&dspA), b(&dspB);
    a.Name = L("A");
    b.Name = L("B");
    // Counts the runs of A's handler; it must stay alive as long as the handler, which captures it
    // by reference.
    int voltas = 0;
    InstalarCalculo(a, DeclaracaoCalculo{L("teste.A"), {CampoTexto("NOME_B", 50)}, {L("teste.B")}, [&](ClientDataSet &ds) {
                        ++voltas;
                        Consultar(&b, {20});
                        Definir(ds, L("NOME_B"), TextoDe(b, L("DESCRICAO")));
                    }});
    InstalarCalculo(b, DeclaracaoCalculo{L("teste.B"), {}, {L("teste.A")}, [&](ClientDataSet &) { Consultar(&a, {10}); }});

    // Opening a runs its handler, which loads b; b's handler then asks for a, which is still being
    // calculated, and is refused. The exception passes through both handlers and out of the outer
    // open.
    EXPECT_THROW(AbrirConsulta(sqlA, a, {10}), ConsultaRecusada);
    // One run means the second request for a was turned down before its handler could start again.
    EXPECT_EQ(voltas, 1);
    // The marks for a calculation in progress must be cleared when it ends by exception too, or
    // the open of a further down would be refused as well.
    EXPECT_FALSE(CalculoEmAndamento(a));
    EXPECT_FALSE(CalculoEmAndamento(b));
    EXPECT_TRUE(CicloDeclarado(DeclaracoesCalculo()).has_value());

    // B alone may be looked up, from outside any handler
    InstalarCalculo(b, DeclaracaoCalculo{L("teste.B"), {}, {}, {}});
    ASSERT_TRUE(AbrirConsulta(sqlA, a, {10}));
    // The row of a is city 10, while the name comes from city 20, the one its handler looks up in
    // b.
    EXPECT_EQ(a.FieldByName(L("NOME_B")).AsString(), L("FLORIANOPOLIS"));
}

TEST_F(CalcFields, ProductCostAndTaxGroup)
{
    exec(L("INSERT INTO GRUPO_TRIBUTACAO (GRUPO, DESCRICAO) VALUES (3, 'TRIBUTADO INTEGRAL')"));
    produto(1, "PARAFUSO SEXTAVADO");
    ASSERT_TRUE(AbrirConsulta(dm.SQL_PRODUTO, dm.PRODUTO, {1, 1}));
    // Both percentages are taken on the price of 100 and added; applied one after the other they
    // would give 115.36.
    EXPECT_EQ(valor(dm.PRODUTO, "CUSTO_COMPRA"), dec("115")); // 100 + 12% + 3%
    // Loading the product also leaves its tax group outside the dataset, as text and not as a
    // number.
    EXPECT_EQ(TributacaoGrupo, L("3"));
    EXPECT_EQ(texto(dm.PRODUTO, "NOME_GT"), L("Tributado Integral"));
}

} // namespace
