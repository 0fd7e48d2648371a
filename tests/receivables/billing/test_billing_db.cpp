// The monthly billing runs on a database: what a customer's title,
// instalment, invoice and service order hold; a run cancelled or stopped
// midway leaves whole customers only, and one killed halfway (a child
// process, SIGKILL) and started again bills each customer once; a month is
// billed once, also by two workstations at once; another company's
// customers are never billed.
#include "billing_seed.h"

#include "core/data/connection.h"
#include "core/data/dberror.h"
#include "core/data/query.h"
#include "core/kernel/working_context.h"
#include "receivables/billing/billing_run.h"
#include "testdb.h"
#include "tests/banking/files/killed_child.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using semente_cobranca::kPrimeiroCliente;

// Binds the values by position, so `valores` must follow the order in which the parameters appear
// in the SQL. The rows are returned by value and do not depend on the local query.
std::vector<Row> linhas(Connection &c, const QString &sql, const QVariantList &valores = {})
{
    Query q(&c);
    q.setSQL(sql);
    for (int i = 0; i < valores.size(); ++i)
        q.setParam(i, valores[i]);
    q.Open();
    return q.rows();
}

// Gives the first column of the first row as a whole number. No row and a NULL both come back as
// 0, so an expected 0 does not tell an absent row from a stored zero.
long long numero(Connection &c, const QString &sql, const QVariantList &valores = {})
{
    const auto r = linhas(c, sql, valores);
    return r.empty() || dbvalue::isNull(r.front().front()) ? 0 : dbvalue::toInt(r.front().front());
}

// the customers that have a title of the company, in code order
std::vector<int> clientesComTitulo(Connection &c, int empresa = 1)
{
    std::vector<int> out;
    // There is no DISTINCT here on purpose of the comparison: a customer billed twice would come
    // out twice, and the list would then differ from the expected codes.
    for (const Row &r : linhas(c, QStringLiteral("SELECT CLIENTE FROM RECEBER WHERE EMPRESA = :E ORDER BY CLIENTE"),
                               {empresa}))
        out.push_back(int(dbvalue::toInt(r[0])));
    return out;
}

// Counts titles written without an instalment, the sign of a customer left half done. The
// cancelled, failed, concurrent and killed runs below all expect 0.
long long titulosSemParcela(Connection &c)
{
    return numero(c, QStringLiteral("SELECT COUNT(*) FROM RECEBER R WHERE NOT EXISTS (SELECT 1 FROM RECEBER_PARCELA "
                                    "P WHERE P.RECEBER = R.RECEBER)"));
}

// With due day 10 the instalment of this billing falls on 10 January 2027, so the due date also
// has to cross the year. Other dates in December 2026 used below count as the same billing month.
const QDate kEmissao(2026, 12, 15);

// The parent test hands these two variables to its child process: the address of the database to
// open and the count at which to stop. Without the address the child test skips itself.
const char *kBancoFilho = "ERP_COBRANCA_FILHO_BANCO";
const char *kMatarFilho = "ERP_COBRANCA_FILHO_MATAR"; // the customer after which the child waits to be killed
constexpr int kClientesKill = 600;                   // more than two chunks

// GoogleTest builds a new fixture for each test, so each one starts with its own TestDatabase
// object. `c` refers to the connection inside `db`, which is why `db` has to be declared first.
class BillingRun : public ::testing::Test
{
protected:
    TestDatabase db;
    Connection &c = db.conn();

    void SetUp() override
    {
        semente_cobranca::cadastros(c);
        // These three live outside the fixture and would keep their values from one test to the
        // next, so they are set each time. The user name is the one expected in LANCTO_USUARIO of
        // the titles.
        EmpresaAtual = 1;
        UsuarioAtual = QStringLiteral("SUPERVISOR");
        NomeTerminal = QStringLiteral("CAIXA01");
    }
    std::vector<ClienteCobranca> lista(int empresa = 1) { return ListarClientesCobranca(c, empresa); }
};

// The seed gives customers 21, 22 and 23 the amounts 100, 200 and 300, so row `i` must hold
// customer 21 + i and 100 * (i + 1) in both the title and its instalment.
TEST_F(BillingRun, TitleAndInstalmentOfEachCustomer)
{
    const auto clientes = lista();
    ASSERT_EQ(clientes.size(), 3u);
    const ResultadoCobranca r = GerarFinanceiroCobranca(c, 1, kEmissao, clientes);
    EXPECT_EQ(r.gerados, 3);
    EXPECT_FALSE(r.cancelado);
    // The inner join drops a title that has no instalment and repeats one that has two. Three rows
    // with three different customers therefore mean one title with one instalment each.
    const auto rows = linhas(c, QStringLiteral(
        "SELECT R.CLIENTE, R.TITULO, R.EMISSAO, R.TOTAL, R.PLANO, R.ESPECIE, R.PLANO_CONTAS, R.ANOTACAO, "
        "P.PARCELA, P.VALOR, P.VENCIMENTO, P.DIAS, P.VALOR_RECEBIDO, P.VALOR_DESCONTO, P.CODIGO_COBRANCA, P.BANCO, "
        "R.LANCTO_USUARIO FROM RECEBER R JOIN RECEBER_PARCELA P ON P.RECEBER = R.RECEBER ORDER BY R.CLIENTE"));
    ASSERT_EQ(rows.size(), 3u);
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row &k = rows[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(dbvalue::toInt(k[0]), kPrimeiroCliente + int(i));
        // The title's number is the issue date written as day/month/year. It is trimmed so that
        // padding of the column does not matter.
        EXPECT_EQ(dbvalue::toString(k[1]).trimmed(), QStringLiteral("15/12/2026"));
        EXPECT_EQ(k[2].toDate(), kEmissao);
        EXPECT_EQ(dbvalue::toDecimal(k[3]), Decimal(100 * int(i + 1)));
        EXPECT_EQ(dbvalue::toInt(k[4]), 1);
        EXPECT_EQ(dbvalue::toInt(k[5]), 1);
        EXPECT_EQ(dbvalue::toInt(k[6]), 100);
        EXPECT_TRUE(dbvalue::toString(k[7]).startsWith(QStringLiteral("Referente: ")));
        EXPECT_EQ(dbvalue::toInt(k[8]), 1);
        EXPECT_EQ(dbvalue::toDecimal(k[9]), Decimal(100 * int(i + 1)));
        EXPECT_EQ(k[10].toDate(), QDate(2027, 1, 10)); // December's billing falls due in January
        // DIAS is 30 although 15 December to 10 January is 26 days, so it must not be worked out
        // from the two dates.
        EXPECT_EQ(dbvalue::toInt(k[11]), 30);
        EXPECT_EQ(dbvalue::toDecimal(k[12]), Decimal());
        // The customer's discount is kept in a column of its own: VALOR stays at the full amount,
        // 100.00 for customer 21, and is not lowered to 95.00.
        EXPECT_EQ(dbvalue::toDecimal(k[13]), Decimal(5));
        EXPECT_EQ(dbvalue::toInt(k[14]), 3);
        EXPECT_EQ(dbvalue::toInt(k[15]), 756);
        EXPECT_EQ(dbvalue::toString(k[16]).trimmed(), QStringLiteral("SUPERVISOR"));
    }
    EXPECT_EQ(TitulosEmitidosEm(c, 1, kEmissao).size(), 3u);
}

// the billing's transaction posts: each title goes into the journal
// through the one posting routine, its account debited and the
// transaction's credited, the entry's number on the title
TEST_F(BillingRun, APostingTransactionPutsEachTitleInTheJournal)
{
    // The transaction is found through company 1's own billing parameter, not by a number written
    // here, so the test goes on posting if the seed names another one.
    Query t(&c);
    t.setSQL(QStringLiteral("UPDATE TRANSACAO SET CONTABILIZAR = 'S', CONTA_CREDITO = 101 WHERE EMPRESA = 1 AND "
                            "TRANSACAO = (SELECT COBRANCA_TRANSACAO FROM EMPRESA WHERE EMPRESA = 1)"));
    // Exactly one row must change. If the UPDATE matched nothing, the run would not be set to post
    // and the checks on the journal would fail for a misleading reason.
    ASSERT_EQ(t.ExecSQL(), 1);
    ASSERT_EQ(GerarFinanceiroCobranca(c, 1, kEmissao, lista()).gerados, 3);
    // Joining by LOTE_CONTABILIDADE checks the link itself: a title whose stored number leads to
    // no entry of its company would be absent from the rows.
    const auto rows = linhas(c, QStringLiteral("SELECT C.CONTA_DEVEDORA, C.CONTA_CREDORA, C.VALOR, C.DATA FROM RECEBER R "
                                               "JOIN CONTABIL C ON C.EMPRESA = R.EMPRESA AND C.LANCAMENTO = "
                                               "R.LOTE_CONTABILIDADE ORDER BY R.CLIENTE"));
    ASSERT_EQ(rows.size(), 3u);
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(dbvalue::toInt(rows[i][0]), 100);
        EXPECT_EQ(dbvalue::toInt(rows[i][1]), 101);
        EXPECT_EQ(dbvalue::toDecimal(rows[i][2]), Decimal(100 * int(i + 1)));
        EXPECT_EQ(rows[i][3].toDate(), kEmissao);
    }
    // The join above cannot show an entry that no title points to, so the whole journal is counted
    // as well.
    EXPECT_EQ(numero(c, QStringLiteral("SELECT COUNT(*) FROM CONTABIL")), 3);
}

TEST_F(BillingRun, CancelledAfterTheSecondCustomerLeavesTwoWholeAndTheNextRunBillsTheRest)
{
    const auto clientes = lista();
    int vistos = 0;
    // The callback gets the customers done so far and the total, and its answer decides whether
    // the run goes on. Here 1 < 2 goes on and 2 < 2 stops, so customers 21 and 22 are billed and
    // 23 is not reached.
    const ResultadoCobranca r = GerarFinanceiroCobranca(c, 1, kEmissao, clientes, [&](int feitos, int total) {
        EXPECT_EQ(total, 3);
        vistos = feitos;
        return feitos < 2;
    });
    EXPECT_TRUE(r.cancelado);
    EXPECT_EQ(vistos, 2);
    // The customer just finished when the callback says stop still counts and stays in the
    // database; cancelling does not undo it.
    EXPECT_EQ(r.gerados, 2);
    EXPECT_EQ(clientesComTitulo(c), (std::vector<int>{kPrimeiroCliente, kPrimeiroCliente + 1}));
    EXPECT_EQ(titulosSemParcela(c), 0);

    // the run again for the month bills only the third; once more, nothing
    const ResultadoCobranca resto = GerarFinanceiroCobranca(c, 1, QDate(2026, 12, 20), clientes);
    // This run is dated 20 December and the first one 15 December. Customers 21 and 22 are still
    // found as billed, because it is the month that counts and not the day.
    EXPECT_EQ(resto.gerados, 1);
    EXPECT_EQ(resto.jaCobrados, 2);
    const ResultadoCobranca nada = GerarFinanceiroCobranca(c, 1, kEmissao, clientes);
    EXPECT_EQ(nada.gerados, 0);
    EXPECT_EQ(nada.jaCobrados, 3);
    EXPECT_EQ(clientesComTitulo(c), (std::vector<int>{kPrimeiroCliente, kPrimeiroCliente + 1, kPrimeiroCliente + 2}));
    // the next month is a billing of its own
    EXPECT_EQ(GerarFinanceiroCobranca(c, 1, QDate(2027, 1, 15), clientes).gerados, 3);
}

// Only customer 23 has an instalment of 300, so the trigger lets 21 and 22 through and refuses the
// third after its title is inserted. The title must then be undone with it, while the two
// customers before it stay billed.
TEST_F(BillingRun, ACustomerThatFailsMidwayLeavesNothingOfItsOwn)
{
    // the third customer's instalment is refused once its title is written
    for (const char *ddl : {"CREATE EXCEPTION E_PARCELA_RECUSADA 'parcela recusada'",
                            "CREATE TRIGGER T_PARCELA_RECUSADA FOR RECEBER_PARCELA BEFORE INSERT AS BEGIN "
                            "IF (NEW.VALOR = 300) THEN EXCEPTION E_PARCELA_RECUSADA; END"}) {
        Query q(&c);
        q.setParamCheck(false);
        q.setSQL(QString::fromLatin1(ddl));
        q.ExecSQL();
    }
    const auto clientes = lista();
    // A database error during the run reaches the caller as DbError; it is not turned into a
    // warning in the result.
    EXPECT_THROW(GerarFinanceiroCobranca(c, 1, kEmissao, clientes), DbError);
    EXPECT_EQ(clientesComTitulo(c), (std::vector<int>{kPrimeiroCliente, kPrimeiroCliente + 1}));
    EXPECT_EQ(titulosSemParcela(c), 0);
    // The customer's row in COBRANCA_MENSAL must go together with the title. Both are written or
    // neither is.
    EXPECT_EQ(numero(c, QStringLiteral("SELECT COUNT(*) FROM COBRANCA_MENSAL WHERE CLIENTE = :C"),
                     {kPrimeiroCliente + 2}),
              0);
}

TEST_F(BillingRun, SkipsZeroAmountsAndMissingDueDaysAndReadsOnlyTheWorkingCompany)
{
    // An amount of zero does not keep a customer off the list. The run passes over it and counts
    // it in `semValor`.
    semente_cobranca::cliente(c, 1, 30, QStringLiteral("0"));
    semente_cobranca::cliente(c, 1, 31, QStringLiteral("50"), 31); // February has no 31st
    // Taking the billing flag from customer 21 keeps it off the list altogether, unlike customers
    // 30 and 31, which are listed and then not billed.
    semente::exec(c, QStringLiteral("UPDATE CLIENTE SET COBRANCA = 'N' WHERE CLIENTE = %1").arg(kPrimeiroCliente));
    const auto clientes = lista();
    std::vector<int> codigos;
    for (const ClienteCobranca &k : clientes)
        codigos.push_back(k.cliente);
    EXPECT_EQ(codigos, (std::vector<int>{kPrimeiroCliente + 1, kPrimeiroCliente + 2, 30, 31}));
    // Issued in January, the instalments fall due in February, so day 31 has no date to fall on.
    // Of the four listed, 22 and 23 are billed, 30 has no amount and 31 becomes a warning.
    const ResultadoCobranca r = GerarFinanceiroCobranca(c, 1, QDate(2026, 1, 20), clientes);
    EXPECT_EQ(r.gerados, 2);
    EXPECT_EQ(r.semValor, 1);
    ASSERT_EQ(r.avisos.size(), 1);
    EXPECT_TRUE(r.avisos.front().contains(QStringLiteral("31"))) << r.avisos.front().toStdString();
    EXPECT_EQ(clientesComTitulo(c), (std::vector<int>{kPrimeiroCliente + 1, kPrimeiroCliente + 2}));
    EXPECT_TRUE(clientesComTitulo(c, 2).empty());

    // the other company's run bills its own customer alone
    const auto outra = lista(2);
    ASSERT_EQ(outra.size(), 1u);
    EXPECT_EQ(outra.front().cliente, semente_cobranca::kClienteOutraEmpresa);
    EXPECT_EQ(GerarFinanceiroCobranca(c, 2, QDate(2026, 1, 20), outra).gerados, 1);
    EXPECT_EQ(clientesComTitulo(c, 2), std::vector<int>{semente_cobranca::kClienteOutraEmpresa});
    // Billing company 2 must leave company 1 with the two titles it already had.
    EXPECT_EQ(clientesComTitulo(c).size(), 2u);
}

TEST_F(BillingRun, ParametersThatAreMissingAreNamed)
{
    ParametrosCobranca p = LerParametrosCobranca(c, 1);
    EXPECT_EQ(p.cfop, 5949);
    EXPECT_EQ(p.codigoBoleto, 3);
    EXPECT_EQ(VerificarParametrosCobranca(c, 1, p), QString());
    // Each case names one parameter through a pointer to member, with the message expected when
    // that parameter holds a code that is not registered.
    const struct {
        int ParametrosCobranca::*campo;
        const char *mensagem;
    } casos[] = {{&ParametrosCobranca::planoContas, "Plano de Contas 9, Não Cadastrado !!!"},
                 {&ParametrosCobranca::especie, "Especie 9, Não Cadastrada !!!"},
                 {&ParametrosCobranca::formaPgto, "Forma Pagamento 9, Não Cadastrado !!!"}};
    for (const auto &k : casos) {
        // A new copy of the good parameters is taken for each case, so only one of them is wrong
        // at a time and the message can only come from that one.
        ParametrosCobranca q = p;
        q.*k.campo = 9;
        // The messages have accented letters in plain string literals, so they are read as UTF-8;
        // Latin-1 would give other characters and the comparison would fail.
        EXPECT_EQ(VerificarParametrosCobranca(c, 1, q), QString::fromUtf8(k.mensagem));
    }
    // another company's chart does not count
    EXPECT_EQ(VerificarParametrosCobranca(c, 2, p), QStringLiteral("Plano de Contas 100, Não Cadastrado !!!"));
}

TEST_F(BillingRun, InvoicesAreNumberedFromTheCompanysRowOnceAMonth)
{
    const auto clientes = lista();
    const ResultadoCobranca r = GerarNotasCobranca(c, 1, kEmissao, clientes);
    EXPECT_EQ(r.gerados, 3);
    // The numbering row holds the next number to use, not the last one used: it starts at 120,
    // three invoices take 120 to 122, and it is left at 123.
    EXPECT_EQ(r.documentos, (std::vector<int>{120, 121, 122}));
    EXPECT_EQ(numero(c, QStringLiteral("SELECT NUMERO FROM NF WHERE EMPRESA = 1")), 123);
    EXPECT_EQ(numero(c, QStringLiteral("SELECT NUMERO FROM NF WHERE EMPRESA = 2")), 500);
    // NF is the fiscal number, while the service lines are tied to the invoice by EMPRESA and
    // NUMERO. The two numbers are not interchangeable in the join.
    const auto rows = linhas(c, QStringLiteral(
        "SELECT N.NF, N.CLIENTE, N.TRANSACAO, N.CFOP, N.MODELO, N.SERIE, N.TOTAL, N.TOTAL_ISS, N.FORMAPGTO, "
        "N.SITUACAO_DOCUMENTO, N.CANCELADA, N.FRETE_TIPO, S.ITEM, S.SERVICO, S.QTD, S.VALOR, S.ISS, S.CFOP "
        "FROM NF_SAIDA N JOIN NF_SAIDA_SERVICO S ON S.EMPRESA = N.EMPRESA AND S.NUMERO = N.NUMERO "
        "WHERE N.EMPRESA = 1 ORDER BY N.NF"));
    ASSERT_EQ(rows.size(), 3u);
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row &k = rows[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(dbvalue::toInt(k[0]), 120 + int(i));
        EXPECT_EQ(dbvalue::toInt(k[1]), kPrimeiroCliente + int(i));
        EXPECT_EQ(dbvalue::toInt(k[2]), 2);
        EXPECT_EQ(dbvalue::toInt(k[3]), 5949);
        EXPECT_EQ(dbvalue::toInt(k[4]), 36);
        EXPECT_EQ(dbvalue::toString(k[5]).trimmed(), QStringLiteral("1"));
        EXPECT_EQ(dbvalue::toDecimal(k[6]), Decimal(100 * int(i + 1)));
        // TOTAL_ISS is an amount, 5% of the invoice: 5, 10 and 15 for totals of 100, 200 and 300.
        // ISS on the service line, checked below, holds the rate itself and is 5 on each.
        EXPECT_EQ(dbvalue::toDecimal(k[7]), Decimal(5 * int(i + 1)));
        EXPECT_EQ(dbvalue::toInt(k[8]), 1);
        EXPECT_EQ(dbvalue::toInt(k[9]), 0);
        EXPECT_EQ(dbvalue::toString(k[10]), QStringLiteral("N"));
        EXPECT_EQ(dbvalue::toString(k[11]), QStringLiteral("2"));
        EXPECT_EQ(dbvalue::toInt(k[12]), 1);
        EXPECT_EQ(dbvalue::toInt(k[13]), 1);
        EXPECT_EQ(dbvalue::toInt(k[14]), 1);
        EXPECT_EQ(dbvalue::toDecimal(k[15]), Decimal(100 * int(i + 1)));
        EXPECT_EQ(dbvalue::toDecimal(k[16]), Decimal(5));
        EXPECT_EQ(dbvalue::toInt(k[17]), 5949);
    }
    // A second run in the same month must not use up fiscal numbers on customers it passes over,
    // so the numbering row has to stay at 123.
    const ResultadoCobranca outra = GerarNotasCobranca(c, 1, QDate(2026, 12, 28), clientes);
    EXPECT_EQ(outra.gerados, 0);
    EXPECT_EQ(outra.jaCobrados, 3);
    EXPECT_EQ(numero(c, QStringLiteral("SELECT NUMERO FROM NF WHERE EMPRESA = 1")), 123);
    EXPECT_EQ(numero(c, QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA")), 3);

    // a company without its numbering row writes nothing
    semente::exec(c, QStringLiteral("DELETE FROM NF WHERE EMPRESA = 2"));
    // A missing numbering row ends in a single warning with nothing billed, and the call returns
    // normally instead of throwing.
    const ResultadoCobranca sem = GerarNotasCobranca(c, 2, kEmissao, lista(2));
    EXPECT_EQ(sem.gerados, 0);
    EXPECT_EQ(sem.avisos.size(), 1);
}

TEST_F(BillingRun, ServiceOrderWritesOrderInvoiceAndTitleTogetherOnce)
{
    const auto clientes = lista();
    QString aviso;
    // the order's service type, object and service must exist first
    EXPECT_FALSE(GerarOSCobranca(c, 1, kEmissao, clientes[1], aviso));
    // The refusal comes back as a text in `aviso` with an empty result. With all three registers
    // absent, the service type is the one reported.
    EXPECT_EQ(aviso, QStringLiteral("Atendimento 1, Não Cadastrado !!!"));
    for (const char *sql : {"INSERT INTO ATENDIMENTO (ATENDIMENTO, DESCRICAO) VALUES (1, 'MENSAL')",
                            "INSERT INTO OBJETO (EMPRESA, OBJETO, CLIENTE, CADASTRO, IDENTIFICACAO, DESCRICAO, MARCA, "
                            "MODELO) VALUES (1, 1, 10, '2026-01-01', 'SISTEMA', 'SISTEMA', '-', '-')",
                            "INSERT INTO SERVICO (SERVICO, GRUPO, GARANTIA, GRUPO_TRIBUTACAO) VALUES (1, 1, 0, 1)"})
        semente::exec(c, QString::fromLatin1(sql));
    // The refused attempt must not have left an order behind. This is checked before the
    // successful one adds its own.
    EXPECT_EQ(numero(c, QStringLiteral("SELECT COUNT(*) FROM OS")), 0);
    // `clientes[1]` is customer 22, whose amount is 200. The result carries the keys of what was
    // written (`os`, `numero`, `nf` and `receber`), and the queries below use them to find each
    // record.
    const auto os = GerarOSCobranca(c, 1, kEmissao, clientes[1], aviso);
    ASSERT_TRUE(os) << aviso.toStdString();
    EXPECT_EQ(os->nf, 120);
    // The order's invoice takes its number from the same row as the plain invoices: 120 is used
    // and the row moves to 121.
    EXPECT_EQ(numero(c, QStringLiteral("SELECT NUMERO FROM NF WHERE EMPRESA = 1")), 121);
    EXPECT_EQ(numero(c, QStringLiteral("SELECT CLIENTE FROM OS WHERE EMPRESA = 1 AND NUMERO = :N"), {os->os}),
              kPrimeiroCliente + 1);
    EXPECT_EQ(numero(c, QStringLiteral("SELECT VALOR FROM OS_SERVICO WHERE EMPRESA = 1 AND NUMERO = :N"), {os->os}),
              200);
    // An invoice that comes from a service order takes its CFOP from COBRANCA_CFOP_OS, 5933 in the
    // seed, and not the 5949 of the monthly invoices.
    EXPECT_EQ(numero(c, QStringLiteral("SELECT CFOP FROM NF_SAIDA WHERE EMPRESA = 1 AND NUMERO = :N AND OS = :OS"),
                     {os->numero, os->os}),
              5933);
    const auto titulo = linhas(c, QStringLiteral("SELECT TITULO, ANOTACAO, OS FROM RECEBER WHERE RECEBER = :R"),
                               {os->receber});
    ASSERT_EQ(titulo.size(), 1u);
    // The title is numbered after the order, with zeros in front up to seven digits: order 12
    // would give OS0000012. The note refers to the invoice in the same width, so 120 becomes
    // 0000120.
    EXPECT_EQ(dbvalue::toString(titulo[0][0]).trimmed(),
              QStringLiteral("OS") + QString::number(os->os).rightJustified(7, QLatin1Char('0')));
    EXPECT_EQ(dbvalue::toString(titulo[0][1]).trimmed(), QStringLiteral("REF. NF :0000120"));

    // the customer is billed for the month: neither a second order nor the runs bill it again
    EXPECT_FALSE(GerarOSCobranca(c, 1, kEmissao, clientes[1], aviso));
    EXPECT_TRUE(aviso.contains(QStringLiteral("já cobrado"))) << aviso.toStdString();
    // The order has covered customer 22 for titles and for invoices alike, so each run bills only
    // 21 and 23. The titles just made for those two do not stop their invoices in the next run.
    EXPECT_EQ(GerarFinanceiroCobranca(c, 1, kEmissao, clientes).gerados, 2);
    EXPECT_EQ(GerarNotasCobranca(c, 1, kEmissao, clientes).gerados, 2);
    EXPECT_EQ(numero(c, QStringLiteral("SELECT COUNT(*) FROM RECEBER WHERE CLIENTE = :C"), {kPrimeiroCliente + 1}), 1);
}

TEST_F(BillingRun, TwoWorkstationsRunningTheMonthAtOnceBillEachCustomerOnce)
{
    // The seeded customers of both companies go away, which leaves a list of exactly the 40 added
    // next, 100 to 139.
    semente::exec(c, QStringLiteral("DELETE FROM CLIENTE WHERE COBRANCA = 'S'"));
    for (int i = 0; i < 40; ++i)
        semente_cobranca::cliente(c, 1, 100 + i, QStringLiteral("10"));
    const auto clientes = lista();
    ASSERT_EQ(clientes.size(), 40u);
    // Each run works through a connection of its own. The second one is opened on the same
    // database before the thread starts.
    Connection outra;
    outra.params() = db.params();
    outra.Open();
    ResultadoCobranca daOutra, daPrimeira;
    // The thread writes its result into `daOutra`, which may be read only after `join`.
    std::thread t([&] { daOutra = GerarFinanceiroCobranca(outra, 1, kEmissao, clientes); });
    daPrimeira = GerarFinanceiroCobranca(c, 1, kEmissao, clientes);
    t.join();
    // How the 40 customers are shared out depends on timing, so only the sums are fixed. Each run
    // goes through all 40, and between them every customer is billed once and found already billed
    // once.
    EXPECT_EQ(daOutra.gerados + daPrimeira.gerados, 40);
    EXPECT_EQ(daOutra.jaCobrados + daPrimeira.jaCobrados, 40);
    EXPECT_EQ(numero(c, QStringLiteral("SELECT COUNT(*) FROM RECEBER")), 40);
    EXPECT_EQ(numero(c, QStringLiteral("SELECT COUNT(DISTINCT CLIENTE) FROM RECEBER")), 40);
    EXPECT_EQ(titulosSemParcela(c), 0);
}

TEST_F(BillingRun, ARunKilledHalfwayAndStartedAgainBillsEachCustomerOnce)
{
    semente::exec(c, QStringLiteral("DELETE FROM CLIENTE WHERE COBRANCA = 'S'"));
    Query novos(&c);
    // `:I` in the text below is a variable of the block and not a parameter to bind, so the SQL
    // must go to the database as it stands.
    novos.setParamCheck(false);
    // Adds customers 1000 to 1599 to company 1 in one statement, each with an amount of 10 and due
    // day 10.
    novos.setSQL(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN INSERT INTO CLIENTE (EMPRESA, "
        "CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP, PLANO_CONTAS, LIMITE, COBRANCA, "
        "COBRANCA_VALOR, COBRANCA_DIA, COBRANCA_BANCO, COBRANCA_DESCONTO) VALUES (1, 1000 + :I, 'J', 'CLIENTE ' || "
        "(1000 + :I), 'CLIENTE ' || (1000 + :I) || ' LTDA', 7, 'RUA C', 'CENTRO', '80.000-000', 100, 0, 'S', 10, "
        "10, 756, 0); I = I + 1; END END")
                      .arg(kClientesKill));
    novos.ExecSQL();

    // the child dies in its second chunk: the first is committed whole
    c.Close();
    QString saida;
    // The first argument must match the suite and name of the child test at the end of the file;
    // renaming one means changing both. The value 400 has to lie past the first chunk and not past
    // the second for the counts below to hold.
    const bool morto = processo_filho::MatarNaMarca(QStringLiteral("BillingRunChild.BillsTheMonth"),
                                                    {{QString::fromLatin1(kBancoFilho), db.address()},
                                                     {QString::fromLatin1(kMatarFilho), QStringLiteral("400")}},
                                                    &saida);
    c.Open();
    ASSERT_TRUE(morto) << saida.toStdString();
    // The child had gone through 400 customers, but only the first chunk was committed. The rest
    // of its work must be gone from both tables.
    EXPECT_EQ(numero(c, QStringLiteral("SELECT COUNT(*) FROM RECEBER")), kClientesPorLoteCobranca);
    EXPECT_EQ(numero(c, QStringLiteral("SELECT COUNT(*) FROM COBRANCA_MENSAL")), kClientesPorLoteCobranca);

    const ResultadoCobranca r = GerarFinanceiroCobranca(c, 1, kEmissao, lista());
    // The new run starts from the full list and has to pass over one chunk, so 600 less that chunk
    // is left to bill.
    EXPECT_EQ(r.gerados, kClientesKill - kClientesPorLoteCobranca);
    EXPECT_EQ(r.jaCobrados, kClientesPorLoteCobranca);
    EXPECT_EQ(numero(c, QStringLiteral("SELECT COUNT(*) FROM RECEBER")), kClientesKill);
    EXPECT_EQ(numero(c, QStringLiteral("SELECT COUNT(DISTINCT CLIENTE) FROM RECEBER")), kClientesKill);
    EXPECT_EQ(numero(c, QStringLiteral("SELECT COUNT(*) FROM RECEBER_PARCELA")), kClientesKill);
    // Together with the count of titles this shows one 'F' row in COBRANCA_MENSAL for each
    // customer, also for those billed before the kill.
    EXPECT_EQ(numero(c, QStringLiteral("SELECT COUNT(*) FROM COBRANCA_MENSAL WHERE ETAPA = 'F'")), kClientesKill);
    EXPECT_EQ(titulosSemParcela(c), 0);
}

} // namespace

// what the child process runs; nothing when started by ctest
TEST(BillingRunChild, BillsTheMonth)
{
    const QString endereco = qEnvironmentVariable(kBancoFilho);
    if (endereco.isEmpty())
        GTEST_SKIP() << "run by the billing-run tests";
    RAVAzorudi dm;
    processo_filho::AbrirBancoDoFilho(dm, endereco);
    // An unset variable reads as 0, which means no stop: the child then bills the whole list and
    // ends by itself.
    const int matar = qEnvironmentVariableIntValue(kMatarFilho);
    // Waiting inside the callback holds the run in the middle of a chunk, with that chunk's work
    // not yet committed. This is the state in which the parent kills the process.
    GerarFinanceiroCobranca(dm.CONEXAO, 1, kEmissao, ListarClientesCobranca(dm.CONEXAO, 1), [&](int feitos, int) {
        if (matar && feitos == matar)
            processo_filho::EsperarAMorte();
        return true;
    });
    dm.CONEXAO.Close();
    VIVudorov = nullptr;
}
