// The customer return with own issuance on a database: the inbound invoice
// and its lines (CFOP by state, CSOSN 900 under the simplified regime, the
// discount taken off), the supplier found or made in the same transaction,
// the plan asked for, the fiscal sequence, refusals that leave nothing, two
// workstations at once, and the form from the outbound invoice's number.
#include "../legacy_text/legacy_text_fixture.h"

#include "tests/support/register_db.h"

#include "invoicing/customer_return/customer_return.h"
#include "invoicing/customer_return/customer_return_form.h"

#include "invoicing/invoicing_registration.h"
#include "purchases/inbound/inbound_invoice_form.h"
#include "purchases/purchases_registration.h"

#include "core/access/form_launcher.h"
#include "core/config/deployment.h"
#include "core/data/query.h"
#include "core/ui/form_driver.h"

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>

#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <thread>

using namespace DevolucaoCliente;

namespace {

// Both rules are plain functions, so they are checked without a database; the fixture tests below
// see the same two rules again on stored lines.
TEST(CustomerReturnRules, CfopByTheCustomersStateAndCsosnUnderTheSimplifiedRegime)
{
    // The first argument is the customer's state, the second the company's: equal states give
    // 1202, different ones 2202.
    EXPECT_EQ(CfopDevolucao(QStringLiteral("PR"), QStringLiteral("PR")), 1202);
    // Case and the trailing blank are ignored. Compared as raw text, "pr " would differ from "PR"
    // and a return inside the state would get 2202.
    EXPECT_EQ(CfopDevolucao(QStringLiteral("pr "), QStringLiteral("PR")), 1202);
    EXPECT_EQ(CfopDevolucao(QStringLiteral("SP"), QStringLiteral("PR")), 2202);
    // Under the simplified regime the line's own code is replaced, here 20 by 900; under the
    // normal regime 20 passes through.
    EXPECT_EQ(CstDevolucao(20, QStringLiteral("01 - SIMPLES")), 900);
    EXPECT_EQ(CstDevolucao(20, QStringLiteral("02 - NORMAL")), 20);
    // A company with no regime filled in counts as not simplified: the code is kept, and 0 stays
    // 0.
    EXPECT_EQ(CstDevolucao(0, QString()), 0);
}

// Fixture for the returns: the seeded outbound invoice, a valid request on it, and short readers
// for counts and for the fiscal sequence.
class CustomerReturn : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        // The base goes first because the seeding below already writes through dm.CONEXAO. The
        // UPDATE statements further down need the rows made by Saida: with no row to match they
        // would change nothing and report no error.
        RegisterDbTest::SetUp();
        legacyfixture::Cadastros(dm.CONEXAO);
        legacyfixture::Saida(dm.CONEXAO);
        // The sequences of the two companies start far apart, 500 and 900, so a number taken from
        // the wrong company's row would show at once in the expected values.
        for (const char *sql : {
                 "INSERT INTO ESPECIE (ESPECIE, EMPRESA, DESCRICAO) VALUES (1, 1, 'DINHEIRO')",
                 "INSERT INTO NF (EMPRESA, MODELO, SERIE, NUMERO) VALUES (1, 36, '1', 500)",
                 "INSERT INTO NF (EMPRESA, MODELO, SERIE, NUMERO) VALUES (2, 36, '1', 900)",
                 "UPDATE NF_SAIDA SET CHAVE = '41150312345678000195550010000001231000001237' WHERE EMPRESA = 1",
                 // the first line: price 50, discount 1, quantity 2
                 "UPDATE NF_SAIDA_ITEM SET DESCONTO = 1 WHERE EMPRESA = 1 AND NUMERO = 1 AND ITEM = 1",
             })
            exec(QString::fromLatin1(sql));
    }
    // A request that is accepted as it stands. The refusal cases each spoil one thing in it or in
    // the database, so the message can only come from that one thing.
    Pedido pedido() const
    {
        Pedido p;
        p.empresa = 1;
        p.notaSaida = legacyfixture::NotaSaida;
        p.transacao = 5;
        p.formaPgto = 1; // the invoice went out on plan 2
        p.especie = 1;
        return p;
    }
    long long contar(const QString &sql) { return scalar(sql).toLongLong(); }
    // NF.NUMERO holds the next number to give, not the last one given: at 500 a return takes 500
    // and leaves 501. The query names no model or series, so it counts on company 1 having a
    // single row.
    long long sequencia() { return contar(QStringLiteral("SELECT NUMERO FROM NF WHERE EMPRESA = 1")); }
};

TEST_F(CustomerReturn, TheInboundInvoiceMirrorsTheOutboundOneWithTheSupplierMadeForTheCustomer)
{
    const Resultado r = GerarDevolucao(dm.CONEXAO, pedido());
    // Stops here on a refusal, printing its text; the queries below are built from the numbers in
    // the result and would mean nothing without them.
    ASSERT_TRUE(r.ok()) << r.recusa.toStdString();
    EXPECT_TRUE(r.fornecedorNovo);
    EXPECT_EQ(r.nf, 500);
    EXPECT_EQ(sequencia(), 501);
    EXPECT_EQ(r.itens, 6);
    // The only notice is the one about the supplier just made; the second return below finds that
    // supplier and gives none. value(0) yields an empty text on an empty list, so a missing notice
    // fails the next check instead of crashing it.
    EXPECT_EQ(r.avisos.size(), 1);
    EXPECT_TRUE(r.avisos.value(0).startsWith(QStringLiteral("Fornecedor Código :%1\r").arg(r.fornecedor)));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CNPJ FROM FORNECEDOR WHERE FORNECEDOR = %1").arg(r.fornecedor)).toString(),
              QStringLiteral("11.222.333/0001-81"));
    // The common tail of the header queries. NUMERO is the internal number of the inbound invoice;
    // the fiscal number, 500 here, is in its column NF.
    const QString nota = QStringLiteral("FROM NF_ENTRADA WHERE EMPRESA = 1 AND NUMERO = %1").arg(r.numeroEntrada);
    EXPECT_EQ(scalar(QStringLiteral("SELECT FORNECEDOR ") + nota).toInt(), r.fornecedor);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NF ") + nota).toLongLong(), 500);
    EXPECT_EQ(scalar(QStringLiteral("SELECT FORMAPGTO ") + nota).toInt(), 1); // the plan asked for
    EXPECT_EQ(scalar(QStringLiteral("SELECT TRANSACAO ") + nota).toInt(), 5);
    // The inbound invoice refers to the outbound one by its access key, the CHAVE that SetUp
    // stored.
    EXPECT_EQ(scalar(QStringLiteral("SELECT NFEREF ") + nota).toString(),
              QStringLiteral("41150312345678000195550010000001231000001237"));
    // the line of price 50, discount 1 and quantity 2: price 49, no discount, total 98, CFOP of the state
    Query q(&dm.CONEXAO);
    q.setSQL(QStringLiteral("SELECT CFOP, CST_ICMS, VALOR, DESCONTO, TOTAL, QTD, PRODUTO FROM NF_ENTRADA_ITEM "
                            "WHERE EMPRESA = 1 AND NUMERO = :N AND ITEM = 1"));
    q.setParam(QStringLiteral("N"), r.numeroEntrada);
    q.Open();
    ASSERT_FALSE(q.IsEmpty());
    EXPECT_EQ(dbvalue::toInt(q.value(QStringLiteral("CFOP"))), 1202);
    EXPECT_EQ(dbvalue::toInt(q.value(QStringLiteral("CST_ICMS"))), 0);
    // The discount goes into the price, 50 - 1 = 49, and its own column becomes 0. Were the 1 kept
    // there as well, it would be taken off twice; with 0 the total is 49 x 2 = 98.
    EXPECT_EQ(dbvalue::toDecimal(q.value(QStringLiteral("VALOR"))), Decimal(49));
    EXPECT_EQ(dbvalue::toDecimal(q.value(QStringLiteral("DESCONTO"))), Decimal(0));
    EXPECT_EQ(dbvalue::toDecimal(q.value(QStringLiteral("TOTAL"))), Decimal(98));
    EXPECT_EQ(dbvalue::toInt(q.value(QStringLiteral("PRODUTO"))), 1);
    // its book rows were written; the outbound invoice is as it was
    EXPECT_GT(contar(QStringLiteral("SELECT COUNT(*) FROM NF_ENTRADA_ESCRITURA WHERE EMPRESA = 1 AND NUMERO = %1")
                         .arg(r.numeroEntrada)),
              0);
    // Six lines remain on the outbound side, as many as r.itens reported for the inbound one: they
    // were copied, not moved.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM NF_SAIDA_ITEM WHERE EMPRESA = 1 AND NUMERO = 1")), 6);

    // a second return finds the supplier and takes the next number
    const Resultado s = GerarDevolucao(dm.CONEXAO, pedido());
    // The same invoice can be returned again: the earlier return does not block this one.
    ASSERT_TRUE(s.ok()) << s.recusa.toStdString();
    EXPECT_FALSE(s.fornecedorNovo);
    EXPECT_EQ(s.fornecedor, r.fornecedor);
    EXPECT_TRUE(s.avisos.isEmpty());
    EXPECT_EQ(s.nf, 501);
    EXPECT_NE(s.numeroEntrada, r.numeroEntrada);
    // The supplier is found by the customer's document, so two returns still leave one row with
    // this CNPJ.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM FORNECEDOR WHERE CNPJ = '11.222.333/0001-81'")), 1);
}

TEST_F(CustomerReturn, AnotherStateGives2202AndTheSimplifiedRegimeCsosn900)
{
    // Both changes are made before the return, because state and regime are read from the
    // registers when the lines are written.
    exec(QStringLiteral("UPDATE NF_SAIDA SET CLIENTE = 11 WHERE EMPRESA = 1")); // a person in SP
    exec(QStringLiteral("UPDATE EMPRESA SET ENQUADRAMENTO = '01 - SIMPLES' WHERE EMPRESA = 1"));
    const Resultado r = GerarDevolucao(dm.CONEXAO, pedido());
    ASSERT_TRUE(r.ok()) << r.recusa.toStdString();
    // For a person the supplier is identified by the CPF, where the company customer of the test
    // above used the CNPJ.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CPF FROM FORNECEDOR WHERE FORNECEDOR = %1").arg(r.fornecedor)).toString(),
              QStringLiteral("123.456.789-09"));
    Query q(&dm.CONEXAO);
    q.setSQL(QStringLiteral("SELECT DISTINCT CFOP, CST_ICMS FROM NF_ENTRADA_ITEM WHERE EMPRESA = 1 AND NUMERO = :N"));
    q.setParam(QStringLiteral("N"), r.numeroEntrada);
    q.Open();
    // DISTINCT brings the lines down to their different pairs of CFOP and CST; a single row means
    // that no line kept another code.
    ASSERT_EQ(q.RecordCount(), 1);
    EXPECT_EQ(dbvalue::toInt(q.value(QStringLiteral("CFOP"))), 2202);
    EXPECT_EQ(dbvalue::toInt(q.value(QStringLiteral("CST_ICMS"))), 900);
}

TEST_F(CustomerReturn, ARefusedReturnLeavesNoSupplierNoInvoiceAndTheSequenceAsItWas)
{
    // Each case changes the request through muda, the database through sql, or both; recusa is the
    // exact message and campo the field the refusal points to.
    const struct {
        const char *caso;
        std::function<void(Pedido &)> muda;
        const char *sql;
        const char *recusa;
        Campo campo;
    } casos[] = {
        {"transacao", [](Pedido &p) { p.transacao = 99; }, nullptr, "Informe a transação !", Campo::Transacao},
        {"plano", [](Pedido &p) { p.formaPgto = 99; }, nullptr, "Informe a forma pagamento !", Campo::FormaPgto},
        {"especie", [](Pedido &p) { p.especie = 99; }, nullptr, "Informe a espécie !", Campo::Especie},
        {"outra empresa", [](Pedido &p) { p.empresa = 2; }, nullptr, "Nota fiscal de saída não localizada !",
         Campo::Numero},
        {"pessoa", [](Pedido &) {}, "UPDATE CLIENTE SET PESSOA = 'X' WHERE CLIENTE = 10",
         "Cadastro do cliente errado tipo pessoa !\rX", Campo::Numero},
        // the supplier is made before the number is found missing: it goes too
        {"numeracao", [](Pedido &) {}, "DELETE FROM NF WHERE EMPRESA = 1",
         "Atenção: Numeração de nota fiscal não cadastrada para essa empresa !!!", Campo::Nenhum},
    };
    // The cases share one database and run in this order. The one that deletes company 1's
    // numbering has to stay last, since nothing puts that row back.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        if (c.sql)
            exec(QString::fromLatin1(c.sql));
        Pedido p = pedido();
        c.muda(p);
        // Read after the case's own SQL and before the call, so only what the return does can
        // alter it. The rows of SetUp add 500 + 900 to the sum; in the last case the 500 is
        // already gone before the reading.
        const long long numeros = contar(QStringLiteral("SELECT COALESCE(SUM(NUMERO), 0) FROM NF"));
        const Resultado r = GerarDevolucao(dm.CONEXAO, p);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.recusa, QString::fromUtf8(c.recusa));
        EXPECT_EQ(r.campo, c.campo);
        // This is the document of customer 10, whose supplier a successful return would have made.
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM FORNECEDOR WHERE CNPJ = '11.222.333/0001-81'")), 0);
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM NF_ENTRADA")), 0);
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM NF_ENTRADA_ITEM")), 0);
        EXPECT_EQ(contar(QStringLiteral("SELECT COALESCE(SUM(NUMERO), 0) FROM NF")), numeros);
        // Restores the person type spoiled by the "pessoa" case. Without it the numbering case
        // would be refused for the person type and never reach the missing number.
        if (c.sql)
            exec(QStringLiteral("UPDATE CLIENTE SET PESSOA = 'J' WHERE CLIENTE = 10"));
    }
}

TEST_F(CustomerReturn, TwoWorkstationsReturningAtOnceGetDistinctFiscalNumbers)
{
    // the customer's supplier exists: each station only takes a number and writes its invoice
    ASSERT_TRUE(GerarDevolucao(dm.CONEXAO, pedido()).ok());
    // Each station needs a connection of its own, as two separate programs would have; taking the
    // parameters of db points both at the same database.
    std::unique_ptr<Connection> outra = std::make_unique<Connection>();
    outra->params() = db.params();
    outra->Open();
    Resultado a, b;
    // Each thread has its own connection and writes its own result, and the results are read only
    // after both joins.
    std::thread t1([&] { a = GerarDevolucao(dm.CONEXAO, pedido()); });
    std::thread t2([&] { b = GerarDevolucao(*outra, pedido()); });
    t1.join();
    t2.join();
    ASSERT_TRUE(a.ok()) << a.recusa.toStdString();
    ASSERT_TRUE(b.ok()) << b.recusa.toStdString();
    EXPECT_NE(a.nf, b.nf);
    EXPECT_NE(a.numeroEntrada, b.numeroEntrada);
    // Which station comes first is not fixed, so the pair is compared by its smallest and largest.
    // The return above took 500, these two take 501 and 502, and the sequence is left at 503.
    EXPECT_EQ(std::min(a.nf, b.nf), 501);
    EXPECT_EQ(std::max(a.nf, b.nf), 502);
    EXPECT_EQ(sequencia(), 503);
    outra->Close();
}

TEST_F(CustomerReturn, TheFormShowsTheHandedOverInvoiceAndOpensTheInboundInvoiceItMade)
{
    RegistrarDevolucaoCliente();
    // the inbound invoice form as it is opened: on the number handed over
    static QString aberto;
    // The variable is static so that the factory below can write to it without a capture; it
    // therefore outlives a run and is emptied first.
    aberto.clear();
    // A bare form under the real class name. It notes the hand-over number at the moment it is
    // created, which proves that the number was set before the launch and not after.
    FormRegistry::registrar(QStringLiteral("TLCT_NFENTRADA"), [] {
        auto *f = new Form;
        f->setObjectName(QStringLiteral("TLCT_NFENTRADA"));
        aberto = QString::number(NumeroNFEntrada);
        return f;
    });
    // Set before the form exists, because the form takes the invoice to show from this global.
    NumeroNFSaida = legacyfixture::NotaSaida;
    Dialogs::script({});
    TFrmDevolucaoSaida f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.Caption(), QStringLiteral("Devolução - Emissão Própria"));
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtNumero"))->text(), QStringLiteral("1"));
        EXPECT_EQ(f.dbgItens->rowCount(), 6);
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlFormaPgto"))->text(), QStringLiteral("30/60/90"));
        d.focus(QStringLiteral("txtTransacao"));
        // Emptied first, so that the typed 5 is not added to a code already in the field.
        d.find<QLineEdit>(QStringLiteral("txtTransacao"))->clear();
        d.type(QStringLiteral("txtTransacao"), QStringLiteral("5"));
        d.key(QStringLiteral("txtTransacao"), Qt::Key_Return);
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlTransacao"))->text(), QStringLiteral("DEVOLUCAO DE VENDA"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtFormaPgto"));
        // Arranged before the click: the click opens the inbound form as a modal and does not
        // return until that form is closed.
        FormDriver::onNextModal([](FormDriver &s) { s.form().Close(); });
        d.click(QStringLiteral("cmdGerar"));
    });
    ASSERT_GT(NumeroNFEntrada, 0);
    EXPECT_EQ(aberto, QString::number(NumeroNFEntrada));
    EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Concluído !"));
    EXPECT_GT(FornecedorSelecionado, 0);
    FormRegistry::liberarInstancias();
}

TEST_F(CustomerReturn, TheInboundInvoiceFormsToolsOpenItsTextFile)
{
    const Resultado r = GerarDevolucao(dm.CONEXAO, pedido());
    ASSERT_TRUE(r.ok()) << r.recusa.toStdString();
    RegistrarFormulariosCompras();
    RegistrarFormulariosFaturamento();
    QTemporaryDir raiz;
    // The deployment folder is shared by the whole process. It is kept here and loaded again at
    // the end, so that later tests do not work in a temporary folder that no longer exists.
    const QString pastaAntiga = Deployment::current().folder();
    Deployment::load(raiz.path());
    MesCompetencia = QStringLiteral("12");
    AnoCompetencia = QStringLiteral("2026");
    NumeroNFEntrada = r.numeroEntrada;
    TLCT_NFENTRADA f;
    QString aberto, numero;
    FormDriver::run(f, [&](FormDriver &) {
        auto *entrada = f.MNUFerramentas->findChild<QAction *>(QStringLiteral("MNUNotaEletronica"));
        ASSERT_NE(entrada, nullptr);
        // Name and number are copied out while the modal is open, then Escape closes it so that
        // trigger can return. If no form opened, both texts stay empty and the checks after the
        // run fail.
        FormDriver::onNextModal([&](FormDriver &s) {
            aberto = s.form().objectName();
            numero = s.find<QLineEdit>(QStringLiteral("txtNumero"))->text();
            s.key(Qt::Key_Escape);
        });
        entrada->trigger();
        f.MNUFerramentas->hide();
    });
    EXPECT_EQ(aberto, QStringLiteral("TfrmNFE_Entrada"));
    EXPECT_EQ(numero, QString::number(r.numeroEntrada));
    Deployment::load(pastaAntiga);
    FormRegistry::liberarInstancias();
}

} // namespace
