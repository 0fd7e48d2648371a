// The calculated fields of the shared area data modules, on a real database:
// the datasets are loaded by key as the forms load them and the fields are
// read as the forms show them.
#include "core/data/query.h"
#include "core/kernel/area_data_calc.h"
#include "core/kernel/area_data_modules.h"
#include "core/kernel/calc_fields.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"

#include "main_module_db.h"
#include "testdb.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QSet>

#include <ostream>
#include <utility>
#include <vector>

namespace {

using Colunas = std::vector<std::pair<const char *, QVariant>>;

class AreaCalc : public ::testing::Test
{
protected:
    TestDatabase db;
    RAVAzorudi dm;
    void SetUp() override
    {
        ConectarModuloPrincipal(db, dm); // also makes the area modules
        ASSERT_NE(DMEscrita, nullptr);
        InstalarCalculosDeArea();
        EmpresaAtual = 1;
        EmpresaUF = QStringLiteral("PR");
    }
    void TearDown() override
    {
        LiberarModulosDeArea();
        VIVudorov = nullptr;
    }

    // one row, every value bound
    void inserir(const char *tabela, const Colunas &colunas)
    {
        QStringList nomes, marcas;
        for (const auto &c : colunas) {
            nomes << QString::fromLatin1(c.first);
            marcas << QLatin1Char(':') + QString::fromLatin1(c.first);
        }
        Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(QString::fromLatin1(tabela), nomes.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))));
        for (int i = 0; i < int(colunas.size()); ++i)
            q.setParam(i, colunas[i].second);
        q.ExecSQL();
    }
    // a fixed statement of the test's own
    void executar(const char *sql)
    {
        Query q(&dm.CONEXAO);
        q.setSQL(QString::fromLatin1(sql));
        q.ExecSQL();
    }
    void cidade(int codigo, const char *nome, const char *uf)
    {
        inserir("CIDADE", {{"CIDADE", codigo}, {"DESCRICAO", nome}, {"UF", uf}, {"CODIGO_MUNICIPIO", 0}});
    }
    void cliente(int codigo, const char *razao, int cidade)
    {
        inserir("CLIENTE", {{"EMPRESA", 1}, {"CLIENTE", codigo}, {"PESSOA", "J"}, {"FANTASIA", razao},
                            {"RAZAO", razao}, {"CIDADE", cidade}, {"ENDERECO", "RUA A"}, {"BAIRRO", "CENTRO"},
                            {"CEP", "80000-000"}});
    }
    void planoDeContas(int empresa, int codigo, const char *conta, const char *descricao)
    {
        inserir("PLANO_CONTAS", {{"EMPRESA", empresa}, {"CODIGO", codigo}, {"CONTA", conta},
                                 {"ABERTURA", QDate(2020, 1, 1)}, {"ATIVA", "S"}, {"TIPO", "A"}, {"LANCTO", "S"},
                                 {"DESCRICAO", descricao}});
    }
    void produto(int codigo, const char *descricao, int grupoTributacao)
    {
        inserir("PRODUTO", {{"PRODUTO", codigo}, {"EMPRESA", 1}, {"GENERO", 0}, {"GRUPO_TRIBUTACAO", grupoTributacao},
                            {"TIPO_PRODUTO", 0}, {"MARCA", 0}, {"DESCRICAO", descricao}, {"SETOR", 0},
                            {"MEDIDA", 3}, {"EMBALAGEM", "UN"}, {"GRUPO", 0}, {"SUBGRUPO", 0},
                            {"PESO_BRUTO", QVariant::fromValue(Decimal::fromString(QStringLiteral("1.5")))}});
    }
    static QString campo(ClientDataSet &ds, const char *nome) { return ds.FieldByName(QString::fromLatin1(nome)).AsString(); }
};

} // namespace

// amounts in failure messages as the program writes them
void PrintTo(const Decimal &d, std::ostream *os) { *os << d.toString().toStdString(); }

namespace {

QString u(const char16_t *s) { return QString::fromUtf16(s); }
QVariant dec(const char *s) { return QVariant::fromValue(Decimal::fromString(QString::fromLatin1(s))); }

TEST_F(AreaCalc, ChequeShowsTheDaysLeftOrOverdue)
{
    inserir("BANCO", {{"BANCO", 1}, {"NOME", "BANCO DO BRASIL"}});
    cidade(1, "CURITIBA", "PR");
    cliente(7, "JOAO DA SILVA", 1);
    const struct {
        int dias;
        const char *prazo;
    } casos[] = {{0, "VENCIDO "}, {-1, "VENCIDO "}, {-30, "VENCIDO "}, {1, "1 DIAS "}, {1234, "1234 DIAS "}};
    const QDate hoje = QDate::currentDate();
    int codigo = 0;
    for (const auto &c : casos) {
        inserir("CHEQUE", {{"EMPRESA", 1}, {"CODIGO", ++codigo}, {"CHEQUE", "000123"}, {"BANCO", 1},
                           {"AGENCIA", "0001"}, {"CONTA", "12345"}, {"CLIENTE", 7}, {"TITULAR", "JOAO DA SILVA"},
                           {"EMISSAO", hoje}, {"VALOR", 100}, {"VENCIMENTO", hoje.addDays(c.dias)},
                           {"LACTO_USUARIO", "U"}, {"LACTO_TERMINAL", "T"}, {"LACTO_DATA", hoje},
                           {"LACTO_HORA", QTime(10, 0)}});
        ASSERT_TRUE(AbrirConsulta(DMCheque->SQL_CHEQUE, DMCheque->CHEQUE, {1, codigo}));
        EXPECT_EQ(campo(DMCheque->CHEQUE, "PRAZO"), QString::fromLatin1(c.prazo)) << c.dias;
    }
    EXPECT_EQ(campo(DMCheque->CHEQUE, "NOME_BANCO"), QStringLiteral("Banco Do Brasil"));
    EXPECT_EQ(campo(DMCheque->CHEQUE, "NOME_CLIENTE"), QStringLiteral("Joao Da Silva"));

    // the batch item shows the same cheque through the cheque query
    inserir("LOTE_CHEQUE_ITEM", {{"LOTE", 3}, {"CHEQUE", codigo}});
    ASSERT_TRUE(AbrirConsulta(DMCheque->SQL_ITEM, DMCheque->ITEM, {3}));
    EXPECT_EQ(campo(DMCheque->ITEM, "BANCO"), QStringLiteral("Banco Do Brasil"));
    EXPECT_EQ(campo(DMCheque->ITEM, "TITULAR"), QStringLiteral("Joao Da Silva"));
    EXPECT_EQ(DMCheque->ITEM.FieldByName(QStringLiteral("VENCIMENTO")).AsDate(), hoje.addDays(1234));
    EXPECT_EQ(DMCheque->ITEM.FieldByName(QStringLiteral("CLIENTE")).AsInteger(), 7);
}

// Each tax set looks up its own transaction, whose first CFOP digit names
// the operation of that set.
TEST_F(AreaCalc, TaxSetNamesTheOperationOfItsTransaction)
{
    const struct {
        const char *tipo, *digito, *operacao;
    } casos[] = {{"S", "6", "INTERESTADUAL"}, {"E", "1", "ESTADUAL"}, {"S", "5", "ESTADUAL"},
                 {"E", "2", "INTERESTADUAL"}, {"E", "3", "EXTERIOR"},  {"S", "7", "EXTERIOR"}};
    int transacao = 0;
    for (const auto &c : casos) {
        ++transacao;
        inserir("TRANSACAO", {{"EMPRESA", 1}, {"TRANSACAO", transacao}, {"DESCRICAO", "VENDA DE MERCADORIA"},
                              {"TIPO", c.tipo}, {"TIPO_OPERACAO", c.digito}});
        inserir("CONJUNTO_TRIBUTACAO",
                {{"EMPRESA", 1}, {"TRANSACAO", transacao}, {"GRUPO", 4}, {"CONJUNTO", 1}, {"UF_ORIGEM", "PR"},
                 {"UF_DESTINO", "SC"}, {"CFOP", 5102}, {"ALIQUOTA", 1}, {"CST_ICMS", 0}, {"DESCRICAO", "X"},
                 {"CST_PIS", 1}, {"CST_COFINS", 1}});
    }
    ASSERT_TRUE(AbrirConsulta(DMEscrita->SQL_CONJUNTO, DMEscrita->CONJUNTO, {1, 4}));
    ClientDataSet &conjunto = DMEscrita->CONJUNTO;
    ASSERT_EQ(conjunto.RecordCount(), int(std::size(casos)));
    for (const auto &c : casos) {
        EXPECT_EQ(campo(conjunto, "NOME_OPERACAO"), QString::fromLatin1(c.operacao)) << c.digito;
        EXPECT_EQ(campo(conjunto, "NOME_TRANSACAO"), QStringLiteral("Venda De Mercadoria"));
        conjunto.Next();
    }
    conjunto.First();
    EXPECT_EQ(campo(conjunto, "NOME_ORIGEM"), QStringLiteral("PARANA"));
    EXPECT_EQ(campo(conjunto, "NOME_DESTINO"), QStringLiteral("SANTA CATARINA"));

    // the transaction's own load leaves its direction and digit behind
    ASSERT_TRUE(AbrirConsulta(DMEscrita->SQL_TRANSACAO, DMEscrita->TRANSACAO, {1, 1}));
    EXPECT_EQ(DigitoCFOP, QStringLiteral("6"));
    EXPECT_EQ(TipoTransacao, QStringLiteral("S"));
    // a set without a transaction takes the digit of the last one looked up
    inserir("CONJUNTO_TRIBUTACAO",
            {{"EMPRESA", 1}, {"TRANSACAO", 0}, {"GRUPO", 5}, {"CONJUNTO", 1}, {"UF_ORIGEM", "PR"},
             {"UF_DESTINO", "PR"}, {"CFOP", 5102}, {"ALIQUOTA", 1}, {"CST_ICMS", 0}, {"DESCRICAO", "X"},
             {"CST_PIS", 1}, {"CST_COFINS", 1}});
    ASSERT_TRUE(AbrirConsulta(DMEscrita->SQL_CONJUNTO, DMEscrita->CONJUNTO, {1, 5}));
    EXPECT_EQ(campo(conjunto, "NOME_OPERACAO"), QStringLiteral("INTERESTADUAL"));
}

TEST_F(AreaCalc, InvoiceItemWithoutTaxSetIsMarked)
{
    cidade(1, "CURITIBA", "PR");
    cidade(2, "JOINVILLE", "SC");
    cliente(7, "MERCADO CENTRAL LTDA", 2);
    inserir("MEDIDA", {{"MEDIDA", 3}, {"DESCRICAO", "UNIDADE"}});
    inserir("MODELO", {{"CODIGO", 1}, {"MODELO", "55 "}, {"DESCRICAO", "NOTA FISCAL ELETRONICA"}});
    // the transaction says "within the state": the invoice's digit comes from the customer's state
    inserir("TRANSACAO", {{"EMPRESA", 1}, {"TRANSACAO", 9}, {"DESCRICAO", "VENDA"}, {"TIPO", "S"},
                          {"TIPO_OPERACAO", "5"}});
    produto(10, "PARAFUSO SEXTAVADO", 20);
    produto(11, "ARRUELA LISA", 21);
    // a tax set for the first product only, from the company's state to the customer's
    inserir("CONJUNTO_TRIBUTACAO",
            {{"EMPRESA", 1}, {"TRANSACAO", 9}, {"GRUPO", 20}, {"CONJUNTO", 1}, {"UF_ORIGEM", "PR"},
             {"UF_DESTINO", "SC"}, {"CFOP", 6102}, {"ALIQUOTA", 1}, {"CST_ICMS", 0}, {"DESCRICAO", "X"},
             {"CST_PIS", 1}, {"CST_COFINS", 1}});
    inserir("SITUACAO_DOCUMENTO", {{"SITUACAO", "00"}, {"DESCRICAO", "DOCUMENTO REGULAR"}, {"CODIGO", 0}});
    const QDate emissao(2024, 1, 2); // a Tuesday
    inserir("NF_SAIDA", {{"EMPRESA", 1}, {"NUMERO", 100}, {"TRANSACAO", 9}, {"NF", 1}, {"SITUACAO_DOCUMENTO", 0},
                         {"MODELO", 1}, {"EMISSAO", emissao}, {"ROMANEIO", 0}, {"CLIENTE", 7}, {"FORMAPGTO", 0},
                         {"TRANSPORTADOR", 0}, {"FRETE_TIPO", "0"}, {"LACTO_USUARIO", "U"},
                         {"LACTO_TERMINAL", "T"}, {"LACTO_DATA", emissao}, {"LACTO_HORA", QTime(9, 0)}});
    for (const auto &[item, produto] : {std::pair{1, 10}, std::pair{2, 11}})
        inserir("NF_SAIDA_ITEM", {{"EMPRESA", 1}, {"NUMERO", 100}, {"ITEM", item}, {"PRODUTO", produto},
                                  {"QTD", 1}, {"VALOR", dec("2.125")}, {"DESCONTO", 0},
                                  {"ALIQUOTA", 0}, {"CFOP", 6102}, {"CST_ICMS", 0}, {"CST_PIS", 1},
                                  {"CST_COFINS", 1}, {"CST_IPI", 0}});

    ASSERT_TRUE(AbrirConsulta(DMEscrita->SQL_SAIDA, DMEscrita->SAIDA, {1, 100}));
    ClientDataSet &nota = DMEscrita->SAIDA;
    EXPECT_EQ(campo(nota, "CLIENTE_UF"), QStringLiteral("SC"));
    EXPECT_EQ(campo(nota, "NOME_CLIENTE"), QStringLiteral("Mercado Central Ltda"));
    EXPECT_EQ(campo(nota, "NOME_MODELO"), QStringLiteral("MOD(55) Nota Fiscal Eletronica"));
    EXPECT_EQ(campo(nota, "DIA_SEMANA"), u(u"Terça-feira"));
    EXPECT_EQ(campo(nota, "NOME_SITUACAO"), QStringLiteral("Documento Regular")); // situation 0 is code "00"
    EXPECT_EQ(DigitoCFOP, QStringLiteral("6")); // customer in another state than the company's

    ASSERT_TRUE(AbrirConsulta(DMEscrita->SQL_SAIDA_ITEM, DMEscrita->SAIDA_ITEM, {1, 100}));
    ClientDataSet &itens = DMEscrita->SAIDA_ITEM;
    ASSERT_EQ(itens.RecordCount(), 2);
    EXPECT_EQ(campo(itens, "DESCRICAO"), QStringLiteral("Parafuso Sextavado"));
    EXPECT_EQ(campo(itens, "MEDIDA"), QStringLiteral("Unidade"));
    EXPECT_EQ(itens.FieldByName(QStringLiteral("GT")).AsInteger(), 20);
    EXPECT_EQ(itens.FieldByName(QStringLiteral("PESO_BRUTO")).AsDecimal(), Decimal::fromString(QStringLiteral("1.5")));
    // 2,125 x 1 to two places, the half to the even neighbour
    EXPECT_EQ(itens.FieldByName(QStringLiteral("TOTAL_CALCULADO")).AsDecimal(), Decimal::fromString(QStringLiteral("2.12")));
    EXPECT_EQ(itens.FieldByName(QStringLiteral("VALOR_COM_DESCONTO")).AsDecimal(),
              Decimal::fromString(QStringLiteral("2.125")));
    itens.Next();
    EXPECT_EQ(campo(itens, "DESCRICAO"), u(u"Arruela Lisa - Falta Conjunto Tributação !"));
    EXPECT_EQ(campo(itens, "MEDIDA"), QStringLiteral("Unidade"));
    EXPECT_EQ(itens.FieldByName(QStringLiteral("GT")).AsInteger(), 21);
}

// A letter outside the list leaves the situation empty, also when the
// record is recalculated after an edit.
TEST_F(AreaCalc, SituationTextsByLetter)
{
    const struct {
        const char *letra, *romaneio, *lote;
    } casos[] = {{"N", "ABERTO    ", "PENDENTE    "},
                 {"S", "FATURADO  ", "APROVADO    "},
                 {"E", "CANCELADO ", ""},
                 {"X", "", ""}};
    int numero = 0;
    for (const auto &c : casos) {
        ++numero;
        inserir("ROMANEIO", {{"EMPRESA", 1}, {"ROMANEIO", numero}, {"CODIGO_ROTA", 1}, {"ROTA", "NORTE"},
                             {"SITUACAO", c.letra}, {"TRANSPORTADOR", 0}});
        inserir("LOTE_CHEQUE", {{"EMPRESA", 1}, {"LOTE", numero}, {"EMISSAO", QDate(2024, 1, 1)}, {"HISTORICO", "H"},
                                {"SITUACAO", c.letra}, {"LCT_USUARIO", "U"}, {"LCT_TERMINAL", "T"},
                                {"LCT_DATA", QDate(2024, 1, 1)}, {"LCT_HORA", QTime(9, 0)}});
        ASSERT_TRUE(AbrirConsulta(DMFaturamento->SQL_ROMANEIO, DMFaturamento->ROMANEIO, {numero}));
        ASSERT_TRUE(AbrirConsulta(DMCheque->SQL_LOTE, DMCheque->LOTE, {1, numero}));
        EXPECT_EQ(campo(DMFaturamento->ROMANEIO, "NOME_SITUACAO"), QString::fromLatin1(c.romaneio)) << c.letra;
        EXPECT_EQ(campo(DMCheque->LOTE, "NOME_SITUACAO"), QString::fromLatin1(c.lote)) << c.letra;
    }
    ASSERT_TRUE(AbrirConsulta(DMFaturamento->SQL_ROMANEIO, DMFaturamento->ROMANEIO, {1}));
    ClientDataSet &romaneio = DMFaturamento->ROMANEIO;
    romaneio.Edit();
    romaneio.FieldByName(QStringLiteral("SITUACAO")).setAsString(QStringLiteral("Z"));
    romaneio.Post();
    EXPECT_TRUE(romaneio.FieldByName(QStringLiteral("NOME_SITUACAO")).IsNull());
    romaneio.CancelUpdates();
}

// Both accounts of a journal entry and of a standard entry, read in the
// working company's chart.
TEST_F(AreaCalc, JournalEntryAndStandardEntryShowBothAccounts)
{
    planoDeContas(1, 10, "1.1.01", "CAIXA GERAL");
    planoDeContas(1, 20, "2.1.01", "FORNECEDORES DIVERSOS");
    planoDeContas(2, 10, "9.9.99", "OUTRA EMPRESA");
    planoDeContas(2, 20, "9.9.98", "OUTRA EMPRESA");
    inserir("CONTABIL", {{"EMPRESA", 1}, {"DATA", QDate(2024, 3, 1)}, {"LANCAMENTO", 5}, {"CONTA_DEVEDORA", 10},
                         {"CONTA_CREDORA", 20}, {"HISTORICO", "PAGAMENTO"}, {"VALOR", 50}, {"LCT_USUARIO", "U"},
                         {"LCT_TERMINAL", "T"}, {"LCT_DATA", QDate(2024, 3, 1)}, {"LCT_HORA", QTime(9, 0)}});
    ASSERT_TRUE(AbrirConsulta(DMContabil->SQL_CONTABIL, DMContabil->CONTABIL, {5}));
    ClientDataSet &c = DMContabil->CONTABIL;
    EXPECT_EQ(campo(c, "NOME_CD"), QStringLiteral("1.1.01"));
    EXPECT_EQ(campo(c, "NOME_DEBITO"), QStringLiteral("CAIXA GERAL"));
    EXPECT_EQ(campo(c, "NOME_CC"), QStringLiteral("2.1.01"));
    EXPECT_EQ(campo(c, "NOME_CREDITO"), QStringLiteral("FORNECEDORES DIVERSOS"));

    // no debit account any more: its names go, the credit's stay
    c.Edit();
    c.FieldByName(QStringLiteral("CONTA_DEVEDORA")).setAsInteger(0);
    c.Post();
    EXPECT_TRUE(c.FieldByName(QStringLiteral("NOME_CD")).IsNull());
    EXPECT_TRUE(c.FieldByName(QStringLiteral("NOME_DEBITO")).IsNull());
    EXPECT_EQ(campo(c, "NOME_CC"), QStringLiteral("2.1.01"));
    c.CancelUpdates();

    // a standard entry: both accounts and its history, as stored
    inserir("HISTORICO_PADRAO", {{"EMPRESA", 1}, {"CODIGO", 2}, {"DESCRICAO", "PAGTO FORNECEDOR"}});
    inserir("LANCAMENTO_PADRAO", {{"EMPRESA", 1}, {"LANCAMENTO", 1}, {"DESCRICAO", "D"}, {"CONTA_DEBITO", 20},
                                  {"CONTA_CREDITO", 10}, {"HISTORICO", 2}});
    ASSERT_TRUE(AbrirConsulta(DMContabil->SQL_LANCAMENTO, DMContabil->LANCAMENTO, {1, 1}));
    ClientDataSet &l = DMContabil->LANCAMENTO;
    EXPECT_EQ(campo(l, "NOME_DEBITO"), QStringLiteral("FORNECEDORES DIVERSOS"));
    EXPECT_EQ(campo(l, "NOME_CREDITO"), QStringLiteral("CAIXA GERAL"));
    EXPECT_EQ(campo(l, "NOME_HISTORICO"), QStringLiteral("PAGTO FORNECEDOR"));

    // a chart account: its cost centre in proper case, its referential account as stored
    inserir("CENTRO_CUSTO", {{"EMPRESA", 1}, {"CODIGO", 3}, {"DESCRICAO", "ADMINISTRATIVO"}});
    inserir("PLANO_CONTAS_RFB", {{"CODIGO", 900}, {"DESCRICAO", "CAIXA E EQUIVALENTES"}});
    executar("UPDATE PLANO_CONTAS SET CENTRO_CUSTO = 3, CODIGO_REFERENCIAL = 900 WHERE EMPRESA = 1 AND CODIGO = 10");
    ASSERT_TRUE(AbrirConsulta(DMCaixa->SQL_PLANO, DMCaixa->PLANO, {1, 10}));
    EXPECT_EQ(campo(DMCaixa->PLANO, "NOME_CUSTO"), QStringLiteral("Administrativo"));
    EXPECT_EQ(campo(DMCaixa->PLANO, "NOME_REFERENCIAL"), QStringLiteral("CAIXA E EQUIVALENTES"));
}

// A cash-book row names its own chart account, although the bank account's
// look-up moves the shared chart dataset to the bank's account.
TEST_F(AreaCalc, CashBookRowNamesItsOwnAccounts)
{
    planoDeContas(1, 10, "3.1.01", "RECEITA DE VENDAS");
    planoDeContas(1, 20, "1.1.02", "BANCO MOVIMENTO");
    executar("UPDATE PLANO_CONTAS SET CONTA_EXPORTACAO = 77, HISTORICO_PADRAO = 'VENDA A VISTA', "
                            "CENTRO_CUSTO = 3, TIPO = 'C' WHERE EMPRESA = 1 AND CODIGO = 10");
    inserir("CENTRO_CUSTO", {{"EMPRESA", 1}, {"CODIGO", 3}, {"DESCRICAO", "ADMINISTRATIVO"}});
    inserir("CONTA_CORRENTE", {{"CODIGO", 1}, {"EMPRESA", 1}, {"CONTA_CORRENTE", "123"}, {"DESCRICAO", "CONTA ITAU"},
                               {"PLANO_CONTAS", 20}, {"ABERTURA", QDate(2020, 1, 1)}});
    const QDate dia(2024, 5, 6);
    inserir("CAIXA", {{"NUMERO", 1}, {"EMPRESA", 1}, {"DATA", dia}, {"CONTA_CORRENTE", 1}, {"PLANO_CONTAS", 10},
                      {"HISTORICO", "VENDA"}, {"TIPO", "C"}, {"CREDITO", 10}, {"DEBITO", 0}, {"CONCILIADO", "N"},
                      {"CENTRO_CUSTO", 3}, {"LACTO_USUARIO", "U"}, {"LACTO_TERMINAL", "T"}, {"LACTO_DATA", dia},
                      {"LACTO_HORA", QTime(9, 0)}});
    ASSERT_TRUE(AbrirConsulta(DMCaixa->SQL_CAIXA, DMCaixa->CAIXA, {1, dia, 1}));
    ClientDataSet &c = DMCaixa->CAIXA;
    EXPECT_EQ(campo(c, "NOME_PLANO"), QStringLiteral("Receita De Vendas"));
    EXPECT_EQ(campo(c, "TIPO_CONTA"), QStringLiteral("C"));
    EXPECT_EQ(campo(c, "CONTABILIZAR"), QStringLiteral("S"));
    EXPECT_EQ(campo(c, "PADRAO"), QStringLiteral("VENDA A VISTA"));
    EXPECT_EQ(c.FieldByName(QStringLiteral("CONTA_EXPORTACAO")).AsInteger(), 77);
    EXPECT_EQ(c.FieldByName(QStringLiteral("CODIGO_CUSTO")).AsInteger(), 3);
    EXPECT_EQ(campo(c, "NOME_CC"), QStringLiteral("Conta Itau"));
    EXPECT_EQ(campo(c, "NOME_CUSTO"), QStringLiteral("Administrativo"));
    EXPECT_EQ(ContaSelecionada, 20); // left by the bank account's look-up
}

// City names: as stored in most registers, in proper case in the CONFIG row.
TEST_F(AreaCalc, CityNamesAsStoredOrInProperCase)
{
    cidade(4, "SAO JOSE DOS PINHAIS", "PR");
    inserir("ZONA", {{"CIDADE", 4}, {"ZONA", 1}, {"DESCRICAO", "NORTE"}});
    inserir("ROTA_CIDADE", {{"EMPRESA", 1}, {"ROTA", 1}, {"SEQUENCIA", 1}, {"CIDADE", 4}});
    inserir("REGIAO_CIDADE", {{"EMPRESA", 1}, {"REGIAO", 1}, {"SEQUENCIA", 1}, {"CIDADE", 4}});
    inserir("CONTADOR", {{"EMPRESA", 1}, {"CONTADOR", 1}, {"NOME", "C"}, {"CRC", "1"}, {"ENDERECO", "R"},
                         {"BAIRRO", "B"}, {"CEP", "80000-000"}, {"MUNICIPIO", 4}, {"DDD_FONE", 41}});
    inserir("RESPONSAVEL", {{"EMPRESA", 1}, {"RESPONSAVEL", 1}, {"CIDADE", 4}, {"DDD_FONE", 41}});
    executar("UPDATE OR INSERT INTO CONFIG (CODIGO, CIDADE) VALUES (1, 4) MATCHING (CODIGO)");

    const QString comoGravado = QStringLiteral("SAO JOSE DOS PINHAIS");
    const struct {
        ::Query *sql;
        ClientDataSet *conjunto;
        QVariantList chave;
        const char *campo;
        QString esperado;
    } casos[] = {
        {&DMFaturamento->SQL_ZONA, &DMFaturamento->ZONA, {4, 1}, "NOME_CIDADE", comoGravado},
        {&DMFaturamento->SQL_ROTA_CIDADE, &DMFaturamento->ROTA_CIDADE, {1, 1}, "NOME", comoGravado},
        {&DMFaturamento->SQL_REGIAO_CIDADE, &DMFaturamento->REGIAO_CIDADE, {1, 1}, "NOME", comoGravado},
        {&DMContabil->SQL_CONTADOR, &DMContabil->CONTADOR, {1}, "NOME_CIDADE", comoGravado},
        {&DMContabil->SQL_RESPONSAVEL, &DMContabil->RESPONSAVEL, {1}, "NOME_CIDADE", comoGravado},
        {&DMConfig->SQL_CONFIG, &DMConfig->CONFIG, {}, "NOME_CIDADE", QStringLiteral("Sao Jose Dos Pinhais")},
    };
    for (const auto &c : casos) {
        ASSERT_TRUE(AbrirConsulta(*c.sql, *c.conjunto, c.chave)) << c.conjunto->Name.toStdString();
        EXPECT_EQ(campo(*c.conjunto, c.campo), c.esperado) << c.conjunto->Name.toStdString();
    }
    EXPECT_EQ(campo(DMFaturamento->ZONA, "UF"), QStringLiteral("PR"));
}

// Services, the fiscal printer's day and its book lines.
TEST_F(AreaCalc, InvoiceServicesAndFiscalPrinterDay)
{
    inserir("SERVICO", {{"SERVICO", 5}, {"DESCRICAO", "MAO DE OBRA"}, {"GRUPO", 0}, {"GARANTIA", 0},
                        {"GRUPO_TRIBUTACAO", 0}});
    // (12,50 - 0,25) x 3 = 36,75; ISS 5 % of it = 1,8375 -> 1,84
    inserir("NF_SAIDA_SERVICO", {{"EMPRESA", 1}, {"NUMERO", 100}, {"ITEM", 1}, {"SERVICO", 5}, {"QTD", 3},
                                 {"VALOR", dec("12.5")}, {"DESCONTO", dec("0.25")}, {"ISS", 5}, {"CFOP", 5933}});
    ASSERT_TRUE(AbrirConsulta(DMEscrita->SQL_SAIDA_SERVICO, DMEscrita->SAIDA_SERVICO, {1, 100}));
    ClientDataSet &servico = DMEscrita->SAIDA_SERVICO;
    EXPECT_EQ(campo(servico, "DESCRICAO"), QStringLiteral("Mao De Obra"));
    EXPECT_EQ(servico.FieldByName(QStringLiteral("TOTAL")).AsDecimal(), Decimal::fromString(QStringLiteral("36.75")));
    EXPECT_EQ(servico.FieldByName(QStringLiteral("TOTAL_ISS")).AsDecimal(), Decimal::fromString(QStringLiteral("1.84")));

    inserir("MODELO", {{"CODIGO", 2}, {"MODELO", "2D "}, {"DESCRICAO", "CUPOM FISCAL"}});
    inserir("ECF", {{"EMPRESA", 1}, {"ECF", 1}, {"MODELO", 2}, {"DESCRICAO", "CAIXA UM"}, {"COD_MOD", 0},
                    {"ECF_MOD", "M"}, {"ECF_FAB", "F"}, {"ECF_CX", 1}, {"REINICIO", 0}, {"TRANSACAO", 0}});
    inserir("ECF", {{"EMPRESA", 2}, {"ECF", 1}, {"MODELO", 2}, {"DESCRICAO", "OUTRA EMPRESA"}, {"COD_MOD", 0},
                    {"ECF_MOD", "M"}, {"ECF_FAB", "F"}, {"ECF_CX", 1}, {"REINICIO", 0}, {"TRANSACAO", 0}});
    const QDate dia(2024, 1, 6); // a Saturday
    inserir("MAQUINA", {{"EMPRESA", 1}, {"LANCAMENTO", 8}, {"DATA", dia}, {"ECF", 1}, {"MODELO", 2},
                        {"PRIMEIRO_CUPOM", 1}, {"ULTIMO_CUPOM", 9}, {"VENDA_BRUTA", 1000}, {"SERVICOS", 100},
                        {"DESCONTOS", dec("10.5")}, {"CANCELAMENTOS", 20}, {"LCT_USUARIO", "U"},
                        {"LCT_TERMINAL", "T"}, {"LCT_DATA", dia}, {"LCT_HORA", "09:00:00"}});
    ASSERT_TRUE(AbrirConsulta(DMEscrita->SQL_ECF, DMEscrita->ECF, {1, 8}));
    ClientDataSet &maquina = DMEscrita->ECF;
    EXPECT_EQ(campo(maquina, "NOME_MAQUINA"), QStringLiteral("Caixa Um"));
    EXPECT_EQ(campo(maquina, "NOME_MODELO"), QStringLiteral("Cupom Fiscal"));
    EXPECT_EQ(campo(maquina, "NOME_DIA"), u(u"Sábado"));
    EXPECT_EQ(maquina.FieldByName(QStringLiteral("TOTAL_LIQUIDO")).AsDecimal(), Decimal::fromString(QStringLiteral("869.5")));

    inserir("CFOP", {{"CFOP", 5102}, {"DESCRICAO", "VENDA DE MERCADORIA ADQUIRIDA"}});
    inserir("MAQUINA_ESCRITURA", {{"EMPRESA", 1}, {"LANCAMENTO", 8}, {"ITEM", 1}, {"CST_ICMS", 0}, {"CFOP", 5102},
                                  {"ALIQUOTA", 0}});
    ASSERT_TRUE(AbrirConsulta(DMEscrita->SQL_ECF_MOV, DMEscrita->ECF_MOV, {1, 8}));
    EXPECT_EQ(campo(DMEscrita->ECF_MOV, "NOME_CFOP"), QStringLiteral("Venda De Mercadoria Adquirida"));
}

// A transaction names the accounts of its own company's chart; a sales
// nature shows its names as stored.
TEST_F(AreaCalc, TransactionAccountsAndSalesNatureNames)
{
    planoDeContas(1, 10, "1.1.01", "CLIENTES DA MATRIZ");
    planoDeContas(2, 10, "1.1.01", "CLIENTES DA FILIAL");
    planoDeContas(2, 30, "3.1.01", "RECEITA DA FILIAL");
    inserir("TRANSACAO", {{"EMPRESA", 2}, {"TRANSACAO", 4}, {"DESCRICAO", "VENDA"}, {"TIPO", "S"},
                          {"TIPO_OPERACAO", "5"}, {"CONTA_DEBITO", 10}, {"CONTA_CREDITO", 30}});
    ASSERT_TRUE(AbrirConsulta(DMEscrita->SQL_TRANSACAO, DMEscrita->TRANSACAO, {2, 4}));
    EXPECT_EQ(campo(DMEscrita->TRANSACAO, "NOME_CONTA_DEBITO"), QStringLiteral("Clientes Da Filial"));
    EXPECT_EQ(campo(DMEscrita->TRANSACAO, "NOME_CONTA_CREDITO"), QStringLiteral("Receita Da Filial"));

    cidade(1, "CURITIBA", "PR");
    cliente(7, "MERCADO CENTRAL LTDA", 1);
    inserir("CFOP", {{"CFOP", 5102}, {"DESCRICAO", "VENDA DE MERCADORIA"}});
    inserir("CFOP", {{"CFOP", 5933}, {"DESCRICAO", "PRESTACAO DE SERVICO"}});
    inserir("ESPECIE", {{"ESPECIE", 2}, {"EMPRESA", 1}, {"DESCRICAO", "BOLETO BANCARIO"}});
    inserir("FORMAPGTO", {{"FORMAPGTO", 3}, {"TIPO", "P"}, {"DESCRICAO", "30/60 DIAS"}, {"PARCELAS", 2},
                          {"INTERVALOS", "30;60"}});
    inserir("VENDEDOR", {{"EMPRESA", 1}, {"VENDEDOR", 4}, {"NOME", "ANA PAULA"}});
    inserir("NATUREZA_VENDA", {{"EMPRESA", 1}, {"NATUREZA", 1}, {"CFOP", 5102}, {"CFOP_SERVICO", 5933},
                               {"ESPECIE", 2}, {"FORMAPGTO", 3}, {"CLIENTE", 7}, {"VENDEDOR", 4},
                               {"TRANSPORTADOR", 0}});
    ASSERT_TRUE(AbrirConsulta(DMFaturamento->SQL_NATUREZA, DMFaturamento->NATUREZA, {1, 1}));
    ClientDataSet &n = DMFaturamento->NATUREZA;
    const std::pair<const char *, const char *> nomes[] = {
        {"NOME_CFOP", "VENDA DE MERCADORIA"}, {"NOME_CFOP_SERVICO", "PRESTACAO DE SERVICO"},
        {"NOME_ESPECIE", "BOLETO BANCARIO"},  {"NOME_PLANO", "30/60 DIAS"},
        {"NOME_CLIENTE", "MERCADO CENTRAL LTDA"}, {"NOME_VENDEDOR", "ANA PAULA"},
        {"NOME_TRANSPORTADOR", ""}};
    for (const auto &[nome, esperado] : nomes)
        EXPECT_EQ(campo(n, nome), QString::fromLatin1(esperado)) << nome;
}

// Names from the tax register of the working company.
TEST_F(AreaCalc, TaxBookNamesFromTheWorkingCompany)
{
    inserir("IMPOSTO_CADASTRO", {{"EMPRESA", 1}, {"CODIGO", 1}, {"DESCRICAO", "ICMS PROPRIO"}, {"PERIODICIDADE", "MENSAL"}});
    inserir("IMPOSTO_CADASTRO", {{"EMPRESA", 2}, {"CODIGO", 1}, {"DESCRICAO", "OUTRA EMPRESA"}});
    inserir("IMPOSTO_OPERACAO", {{"CODIGO", 90}, {"DESCRICAO", "ESTORNO DE CREDITO"}});
    inserir("IMPOSTO_AJUSTE", {{"EMPRESA", 1}, {"CODIGO", 6}, {"DESCRICAO", "AJUSTE DE ESTORNO"}, {"IMPOSTO", 1},
                               {"OPERACAO", 90}});
    inserir("IMPOSTO_LANCAMENTO", {{"EMPRESA", 1}, {"NUMERO", 1}, {"DATA", QDate(2024, 2, 1)}, {"AJUSTE", 6}});
    inserir("IMPOSTO_APURACAO", {{"EMPRESA", 1}, {"MES", 2}, {"ANO", 2024}, {"IMPOSTO", 1}});
    inserir("CSTPIS", {{"CODIGO", 1}, {"DESCRICAO", "OPERACAO TRIBUTAVEL"}});
    inserir("CFOP", {{"CFOP", 5102}, {"DESCRICAO", "VENDA DE MERCADORIA"}});
    inserir("NF_SAIDA_FEDERAL", {{"EMPRESA", 1}, {"NUMERO", 100}, {"IMPOSTO", 1}, {"CST", 1}, {"CFOP", 5102},
                                 {"ALIQUOTA", dec("1.65")}});

    ASSERT_TRUE(AbrirConsulta(DMEscrita->SQL_LANCAMENTO, DMEscrita->LANCAMENTO, {1, 1}));
    EXPECT_EQ(campo(DMEscrita->LANCAMENTO, "NOME_AJUSTE"), QStringLiteral("Ajuste De Estorno"));
    // the adjustment's own look-ups, run by the entry's
    EXPECT_EQ(campo(DMEscrita->AJUSTE, "NOME_IMPOSTO"), QStringLiteral("Icms Proprio"));
    EXPECT_EQ(campo(DMEscrita->AJUSTE, "NOME_OPERACAO"), QStringLiteral("Estorno De Credito"));

    ASSERT_TRUE(AbrirConsulta(DMEscrita->SQL_APURACAO, DMEscrita->APURACAO, {1, 2, 2024, 1}));
    EXPECT_EQ(campo(DMEscrita->APURACAO, "IMPOSTO_NOME"), QStringLiteral("Icms Proprio"));
    EXPECT_EQ(campo(DMEscrita->APURACAO, "IMPOSTO_PERIODICIDADE"), QStringLiteral("MENSAL"));
    EXPECT_EQ(campo(DMEscrita->APURACAO, "IMPOSTO_VENCIMENTO"), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));

    ASSERT_TRUE(AbrirConsulta(DMEscrita_Saida->SQL_FEDERAL, DMEscrita_Saida->FEDERAL, {1, 100}));
    ClientDataSet &f = DMEscrita_Saida->FEDERAL;
    EXPECT_EQ(campo(f, "NOME_IMPOSTO"), QStringLiteral("Icms Proprio"));
    EXPECT_EQ(campo(f, "NOME_CST"), QStringLiteral("Operacao Tributavel"));
    EXPECT_EQ(campo(f, "NOME_CFOP"), QStringLiteral("Venda De Mercadoria"));
}

// Product names through the product query of the working company.
TEST_F(AreaCalc, InventoryAndSupplyRowsNameTheirProduct)
{
    inserir("MEDIDA", {{"MEDIDA", 3}, {"DESCRICAO", "UNIDADE"}});
    produto(10, "PARAFUSO SEXTAVADO", 0);
    inserir("INVENTARIO", {{"EMPRESA", 1}, {"DATA", QDate(2023, 12, 31)}, {"PRODUTO", 10}, {"ESTOQUE", 5},
                           {"PCUSTO", dec("0.025")}, {"PVENDA", 1}});
    ASSERT_TRUE(AbrirConsulta(DMFaturamento->SQL_INVENTARIO, DMFaturamento->INVENTARIO, {1, QDate(2023, 12, 31)}));
    ClientDataSet &i = DMFaturamento->INVENTARIO;
    EXPECT_EQ(campo(i, "DESCRICAO"), QStringLiteral("PARAFUSO SEXTAVADO"));
    EXPECT_EQ(campo(i, "MEDIDA"), QStringLiteral("UNIDADE"));
    // 5 x 0,025 = 0,125 -> 0,12, the half to the even neighbour
    EXPECT_EQ(i.FieldByName(QStringLiteral("TOTAL")).AsDecimal(), Decimal::fromString(QStringLiteral("0.12")));

    inserir("FORNECEDOR", {{"EMPRESA", 1}, {"FORNECEDOR", 2}, {"RAZAO", "METALURGICA SUL LTDA"},
                           {"FANTASIA", "METALSUL"}, {"CADASTRO", QDate(2020, 1, 1)}, {"ENDERECO", "R"},
                           {"BAIRRO", "B"}, {"CEP", "80000-000"}, {"CIDADE", 0}});
    executar("UPDATE PRODUTO SET APLICACAO = 'FIXACAO DE CHAPAS' WHERE PRODUTO = 10");
    inserir("CLIENTE_FORNECIMENTO", {{"EMPRESA", 1}, {"CLIENTE", 7}, {"FORNECEDOR", 2}, {"PRODUTO", 10}});
    ASSERT_TRUE(AbrirConsulta(DMFaturamento->SQL_FORNECIMENTO, DMFaturamento->FORNECIMENTO, {1, 7}));
    ClientDataSet &f = DMFaturamento->FORNECIMENTO;
    EXPECT_EQ(campo(f, "NOME_FORNECEDOR"), QStringLiteral("METALSUL"));
    EXPECT_EQ(campo(f, "NOME_PRODUTO"), QStringLiteral("PARAFUSO SEXTAVADO"));
    EXPECT_EQ(campo(f, "NOME_APLICACAO"), QStringLiteral("FIXACAO DE CHAPAS"));

    inserir("PEDIDO_ITEM_FORMULA", {{"PEDIDO", 1}, {"ITEM", 1}, {"PRODUTO", 10}});
    ASSERT_TRUE(AbrirConsulta(DMFaturamento->SQL_ITEM_FORMULA, DMFaturamento->ITEM_FORMULA, {1, 1}));
    EXPECT_EQ(campo(DMFaturamento->ITEM_FORMULA, "DESCRICAO"), QStringLiteral("PARAFUSO SEXTAVADO"));
    EXPECT_EQ(campo(DMFaturamento->ITEM_FORMULA, "MEDIDA"), QStringLiteral("3"));
}

// One looked-up name per register: as stored or in proper case, each as
// its register shows it.
TEST_F(AreaCalc, RegisterRowsNameTheirCodes)
{
    cidade(1, "CURITIBA", "PR");
    inserir("CLIENTE", {{"EMPRESA", 1}, {"CLIENTE", 7}, {"PESSOA", "J"}, {"FANTASIA", "MERCADO CENTRAL"},
                        {"RAZAO", "MERCADO CENTRAL LTDA"}, {"CIDADE", 1}, {"ENDERECO", "R"}, {"BAIRRO", "B"},
                        {"CEP", "80000-000"}});
    inserir("PLACA", {{"PLACA", "ABC1D23"}, {"CLIENTE", 7}, {"CADASTRO", QDate(2024, 1, 1)}, {"DESCRICAO", "CAMINHAO"}});
    inserir("ALIQUOTA", {{"ALIQUOTA", 2}, {"DESCRICAO", "TRIBUTADO 18%"}, {"ICMS", 18}, {"BASE_CALCULO", "S"},
                         {"SUBSTITUICAO", "N"}});
    inserir("ECF_ALIQUOTA", {{"EMPRESA", 1}, {"ECF", 1}, {"ALIQUOTA", "T18"}, {"CODIGO", 2}});
    inserir("MODELO", {{"CODIGO", 2}, {"MODELO", "2D "}, {"DESCRICAO", "CUPOM FISCAL"}});
    inserir("TRANSACAO", {{"EMPRESA", 1}, {"TRANSACAO", 4}, {"DESCRICAO", "VENDA CONSUMIDOR"}, {"TIPO", "S"},
                          {"TIPO_OPERACAO", "5"}});
    inserir("ECF", {{"EMPRESA", 1}, {"ECF", 1}, {"MODELO", 2}, {"DESCRICAO", "CAIXA UM"}, {"COD_MOD", 0},
                    {"ECF_MOD", "M"}, {"ECF_FAB", "F"}, {"ECF_CX", 1}, {"REINICIO", 0}, {"TRANSACAO", 4},
                    {"CLIENTE", 7}});
    inserir("CSTICMS", {{"CODIGO", 60}, {"DESCRICAO", "COBRADO ANTERIORMENTE POR ST"}});
    inserir("CFOP", {{"CFOP", 5405}, {"DESCRICAO", "VENDA COM ST"}});
    inserir("NF_SAIDA_ESCRITURA", {{"EMPRESA", 1}, {"NUMERO", 100}, {"SEQUENCIA", 1}, {"CST_ICMS", 60}, {"CFOP", 5405}});
    inserir("IMPOSTO_CADASTRO", {{"EMPRESA", 1}, {"CODIGO", 1}, {"DESCRICAO", "ICMS PROPRIO"}});
    inserir("CONJUNTO_ACUMULADOR", {{"EMPRESA", 1}, {"TRANSACAO", 4}, {"GRUPO", 1}, {"CONJUNTO", 1}, {"IMPOSTO", 1}});
    inserir("CONTA_CORRENTE", {{"CODIGO", 1}, {"EMPRESA", 1}, {"CONTA_CORRENTE", "123"}, {"DESCRICAO", "CONTA ITAU"},
                               {"PLANO_CONTAS", 10}, {"ABERTURA", QDate(2020, 1, 1)}});
    planoDeContas(1, 10, "1.1.02", "BANCO ITAU S.A.");

    const struct {
        ::Query *sql;
        ClientDataSet *conjunto;
        QVariantList chave;
        const char *campo;
        const char *esperado;
    } casos[] = {
        {&DMFaturamento->SQL_PLACA, &DMFaturamento->PLACA, {"ABC1D23"}, "NOME_CLIENTE", "MERCADO CENTRAL"},
        {&DMFaturamento->SQL_ECF_ALIQUOTA, &DMFaturamento->ECF_ALIQUOTA, {1, 1}, "DESCRICAO", "TRIBUTADO 18%"},
        {&DMFaturamento->SQL_ECF, &DMFaturamento->ECF, {1, 1}, "NOME_MODELO", "CUPOM FISCAL"},
        {&DMFaturamento->SQL_ECF, &DMFaturamento->ECF, {1, 1}, "NOME_TRANSACAO", "VENDA CONSUMIDOR"},
        {&DMFaturamento->SQL_ECF, &DMFaturamento->ECF, {1, 1}, "NOME_CLIENTE", "MERCADO CENTRAL LTDA"},
        {&DMEscrita->SQL_SAIDA_ESCRITA, &DMEscrita->SAIDA_ESCRITA, {1, 100}, "NOME_CST", "Cobrado Anteriormente Por St"},
        {&DMEscrita->SQL_SAIDA_ESCRITA, &DMEscrita->SAIDA_ESCRITA, {1, 100}, "NOME_CFOP", "Venda Com St"},
        {&DMEscrita->SQL_ACUMULADOR, &DMEscrita->ACUMULADOR, {1, 4, 1, 1}, "DESCRICAO", "Icms Proprio"},
        {&DMCaixa->SQL_CONTA, &DMCaixa->CONTA, {1, 1}, "NOME_CONTA", "Banco Itau S.a."},
    };
    for (const auto &c : casos) {
        ASSERT_TRUE(AbrirConsulta(*c.sql, *c.conjunto, c.chave)) << c.conjunto->Name.toStdString();
        EXPECT_EQ(campo(*c.conjunto, c.campo), QString::fromLatin1(c.esperado))
            << c.conjunto->Name.toStdString() << "." << c.campo;
    }
    EXPECT_EQ(ContaSelecionada, 10); // left by the bank account
}

// The look-ups the area handlers declare are datasets that exist, and with
// those of the main data module they form no cycle.
TEST_F(AreaCalc, DeclaredLookUpsExistAndFormNoCycle)
{
    QSet<QString> existentes;
    const auto juntar = [&](const char *modulo, const std::vector<ClientDataSet *> &conjuntos) {
        for (const ClientDataSet *ds : conjuntos)
            existentes << QString::fromLatin1(modulo) + QLatin1Char('.') + ds->Name;
    };
    juntar("VIVudorov", dm.clientDataSets());
    juntar("DMFaturamento", DMFaturamento->clientDataSets());
    juntar("DMCaixa", DMCaixa->clientDataSets());
    juntar("DMEscrita", DMEscrita->clientDataSets());
    juntar("DMEscrita_Saida", DMEscrita_Saida->clientDataSets());
    juntar("DMCheque", DMCheque->clientDataSets());
    juntar("DMContabil", DMContabil->clientDataSets());
    juntar("DMConfig", DMConfig->clientDataSets());

    const std::vector<DeclaracaoCalculo> declaracoes = DeclaracoesCalculo();
    for (const DeclaracaoCalculo &d : declaracoes) {
        if (d.nome.startsWith(QLatin1String("VIVudorov.")))
            continue;
        EXPECT_TRUE(existentes.contains(d.nome)) << d.nome.toStdString();
        for (const QString &alvo : d.consulta)
            EXPECT_TRUE(existentes.contains(alvo)) << d.nome.toStdString() << " -> " << alvo.toStdString();
    }
    const auto ciclo = CicloDeclarado(declaracoes);
    EXPECT_FALSE(ciclo.has_value()) << (ciclo ? ciclo->join(QStringLiteral(" -> ")).toStdString() : std::string());
}

} // namespace
