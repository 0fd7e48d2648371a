// The financial cards and the collection bordereaux on a database, and the
// printed bordereau, labels and billing slips: the working company's rows
// only, a card deleted with its entries, a bordereau saved and deleted with
// its marks in one transaction, a stale save refused, the printed totals.
#include "billing_seed.h"

#include "core/data/connection.h"
#include "core/data/dberror.h"
#include "core/data/query.h"
#include "core/kernel/working_context.h"
#include "core/report/report_output.h"
#include "core/report/text_report.h"
#include "receivables/billing/billing_prints.h"
#include "receivables/bordereaux/bordereau_module.h"
#include "receivables/cards/card_module.h"
#include "receivables/slips/slip_preparation.h"
#include "testdb.h"

#include <QDateTime>

#include <gtest/gtest.h>

namespace {

// Seeds cards, entries and instalments by SQL, drives the card and bordereau modules on the same
// connection, then checks the outcome with direct counts that bypass the modules' company filter.
// The modules work for the company in the global EmpresaAtual, which the tests switch to 2 to look
// from the other side. Printed output is built in a TextReport and read by page and line number,
// so a change of layout moves the expected lines. Every test starts from its own seeded database.
void exec(Connection &c, const QString &sql) { semente::exec(c, sql); }

// Returns 0 for no row and for NULL as well as for a real 0, so a caller cannot tell these apart.
// The emptiness test comes first because front() must not be reached on an empty result.
long long numero(Connection &c, const QString &sql)
{
    Query q(&c);
    q.setSQL(sql);
    q.Open();
    return q.IsEmpty() || dbvalue::isNull(q.rows().front().front()) ? 0 : dbvalue::toInt(q.rows().front().front());
}

// The fixture is created anew for each test. The member order matters: the reference to the
// connection is bound from the database declared above it.
class Collection : public ::testing::Test
{
protected:
    TestDatabase db;
    Connection &c = db.conn();

    // The working company, user and terminal are globals that outlive a test. Setting them here
    // undoes a switch to company 2 made by the test before.
    void SetUp() override
    {
        semente_cobranca::cadastros(c);
        EmpresaAtual = 1;
        UsuarioAtual = QStringLiteral("SUPERVISOR");
        NomeTerminal = QStringLiteral("CAIXA01");
        ReportOutput::setModo(ReportOutput::Modo::Suprimido);
    }
    // The output mode is also global, so it is put back for the tests that run afterwards in the
    // same program.
    void TearDown() override { ReportOutput::setModo(ReportOutput::Modo::Interativo); }

    void ficha(int empresa, int numero, int cliente)
    {
        // The marker %2 occurs twice and both are filled by the one number: card 5 is described as
        // 'FICHA 5'.
        exec(c, QStringLiteral("INSERT INTO FICHA (EMPRESA, FICHA, SITUACAO, CLIENTE, DESCRICAO, LCTO_USUARIO, "
                               "LCTO_TERMINAL, LCTO_DATA, LCTO_HORA) VALUES (%1, %2, 'N', %3, 'FICHA %2', 'Ana', "
                               "'CAIXA01', '2026-12-01', '10:00:00')")
                    .arg(empresa)
                    .arg(numero)
                    .arg(cliente));
    }
    // The amounts go into the SQL unquoted, so they must be written as SQL numbers with a decimal
    // point, never a comma.
    void lancamento(int ficha, int lancamento, const char *credito, const char *debito)
    {
        exec(c, QStringLiteral("INSERT INTO FICHA_ITEM (FICHA, LANCAMENTO, DATA, HISTORICO, CREDITO, DEBITO, "
                               "LCTO_USUARIO, LCTO_TERMINAL, LCTO_DATA, LCTO_HORA) VALUES (%1, %2, '2026-12-02', "
                               "'LANCAMENTO', %3, %4, 'Ana', 'Caixa01', '2026-12-02', '10:00:00')")
                    .arg(ficha)
                    .arg(lancamento)
                    .arg(QString::fromLatin1(credito))
                    .arg(QString::fromLatin1(debito)));
    }
    // a title of the company with one instalment `fatura` of 100.00, due on the date
    void parcela(int empresa, int fatura, const QDate &vencimento, const char *desconto = "0")
    {
        // One number serves as title key, document text and, below, instalment key: 501 gives
        // title 501, 'DOC501' and bill 501. It must therefore be unique across companies within a
        // test.
        exec(c, QStringLiteral("INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, ESPECIE, "
                               "PLANO_CONTAS) VALUES (%1, %2, 10, 'DOC%1', '2026-11-01', 100, 1, 1, 100)")
                    .arg(fatura)
                    .arg(empresa));
        exec(c, QStringLiteral("INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, DIAS, "
                               "VALOR_RECEBIDO, VALOR_DESCONTO, BANCO) VALUES (%1, %1, 1, 100, '%2', 30, 0, %3, 0)")
                    .arg(fatura)
                    .arg(vencimento.toString(Qt::ISODate))
                    .arg(QString::fromLatin1(desconto)));
    }
    // a bordereau of the working company listing the bills, saved through the module
    int bordero(TDMFinanceiro &dm, const std::vector<int> &faturas)
    {
        dm.AbrirBordero(0);
        dm.BORDERO.Append();
        // The number is taken once and reused for the header, the items and the return value, so
        // they cannot drift apart.
        const int numero = dm.Ultimo();
        auto put = [&](const char *campo, const QVariant &v) { dm.BORDERO.FieldByName(QString::fromLatin1(campo)).setValue(v); };
        put("EMPRESA", EmpresaAtual);
        put("BORDERO", numero);
        put("COBRADOR", 0);
        put("HISTORICO", QStringLiteral("ROTA CENTRO"));
        // Two lines on purpose: the print test expects each on a report line of its own.
        put("ANOTACAO", QStringLiteral("LEVAR RECIBOS\nVOLTAR ATE 17H"));
        put("EMISSAO", QDate::currentDate());
        put("SITUACAO", QStringLiteral("N"));
        put("USUARIO", QStringLiteral("Supervisor"));
        put("TERMINAL", QStringLiteral("CAIXA01"));
        put("HORA", QStringLiteral("10:00:00"));
        dm.BORDERO.Post();
        // An item is given just the bordereau and the bill; amounts and interest are left to the
        // module. With an empty list the header is saved alone.
        for (int f : faturas) {
            dm.ITEM.Append();
            dm.ITEM.FieldByName(QStringLiteral("BORDERO")).setValue(numero);
            dm.ITEM.FieldByName(QStringLiteral("FATURA")).setValue(f);
            dm.ITEM.Post();
        }
        // Called once, after the header and the items are posted, so they are saved together.
        dm.Grava();
        return numero;
    }
    // 0 means the instalment is on no bordereau.
    long long marca(int fatura)
    {
        return numero(c, QStringLiteral("SELECT BORDERO FROM RECEBER_PARCELA WHERE FATURA = %1").arg(fatura));
    }
};

TEST_F(Collection, CardBalanceAndDeletionKeepToTheWorkingCompany)
{
    ficha(1, 5, 10);
    ficha(2, 6, 10);
    lancamento(5, 1, "100", "0");
    // An entry may carry both sides. The balance is credits less debits: 100 + 50 - 30 = 120.
    lancamento(5, 2, "50", "30");
    lancamento(6, 3, "999", "0");
    TDMFicha dm(c);
    EXPECT_EQ(dm.Saldo(5), Decimal(120));
    ASSERT_TRUE(dm.AbrirFicha(5));
    // The card was inserted with a customer number and no name, so the name has to be fetched
    // through the customer.
    EXPECT_EQ(dm.FICHA.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("MERCADO BOM LTDA"));
    ASSERT_TRUE(dm.AbrirItens(5));
    EXPECT_EQ(dm.ITEM.RecordCount(), 2);
    // another company's card is not found, nor are its entries counted or deleted
    EXPECT_FALSE(dm.AbrirFicha(6));
    EXPECT_FALSE(dm.AbrirItens(6));
    EXPECT_EQ(dm.Saldo(6), Decimal());
    EXPECT_FALSE(dm.ExcluirFicha(6));
    // Counted by direct SQL, because the module would report nothing for this card whether or not
    // its entry had survived.
    EXPECT_EQ(numero(c, QStringLiteral("SELECT COUNT(*) FROM FICHA_ITEM WHERE FICHA = 6")), 1);
    // an empty card's balance is 0; a card goes with its entries
    ficha(1, 7, 10);
    EXPECT_EQ(dm.Saldo(7), Decimal());
    EXPECT_TRUE(dm.ExcluirFicha(5));
    EXPECT_EQ(numero(c, QStringLiteral("SELECT COUNT(*) FROM FICHA WHERE FICHA = 5")), 0);
    EXPECT_EQ(numero(c, QStringLiteral("SELECT COUNT(*) FROM FICHA_ITEM WHERE FICHA = 5")), 0);
    // card numbers run over every company and past the cards kept
    exec(c, QStringLiteral("SET GENERATOR GEN_FICHA TO 7"));
    const int a = dm.ProximaFicha();
    EmpresaAtual = 2;
    // A new module under company 2 continues with 9 instead of starting its own numbering. The two
    // calls are separate statements so that their order is fixed.
    const int b = TDMFicha(c).ProximaFicha();
    EXPECT_EQ(a, 8);
    EXPECT_EQ(b, 9);
}

TEST_F(Collection, BordereauMarksItsInstalmentsOnSaveAndClearsThemOnDelete)
{
    // Due dates are set relative to today, since opening a bordereau takes no date to calculate
    // by.
    const QDate hoje = QDate::currentDate();
    parcela(1, 501, hoje.addDays(-10));
    parcela(1, 502, hoje.addDays(3), "5");
    parcela(2, 503, hoje.addDays(-1)); // another company's
    // With 0.2 % a day, bill 501, ten days late, earns 100 x 0.2 % x 10 = 2.00. Bill 502 is not
    // yet due and keeps its discount of 5.
    exec(c, QStringLiteral("UPDATE FORMAPGTO SET JURO_MORA = 0.2"));
    TDMFinanceiro dm(c);
    const int b = bordero(dm, {501, 502, 503});
    EXPECT_EQ(marca(501), b);
    EXPECT_EQ(marca(502), b);
    // The foreign instalment is accepted as an item but its own row is left unmarked.
    EXPECT_EQ(marca(503), 0);

    // Opened again so that the checks read what was saved, not what the helper left in the
    // datasets.
    ASSERT_TRUE(dm.AbrirBordero(b));
    ASSERT_EQ(dm.ITEM.RecordCount(), 3);
    // Keyed by bill so that the checks do not depend on the order of the items.
    std::map<int, std::pair<QString, QString>> vistos; // fatura: juros, total
    // Record numbers start at 1.
    for (int r = 1; r <= dm.ITEM.RecordCount(); ++r) {
        dm.ITEM.setRecNo(r);
        vistos[int(dm.ITEM.FieldByName(QStringLiteral("FATURA")).AsInteger())] = {
            dm.ITEM.FieldByName(QStringLiteral("JUROS")).AsString(), dm.ITEM.FieldByName(QStringLiteral("TOTAL")).AsString()};
    }
    EXPECT_EQ(Decimal::fromString(vistos[501].first), Decimal(2));
    EXPECT_EQ(Decimal::fromString(vistos[501].second), Decimal(102));
    EXPECT_EQ(Decimal::fromString(vistos[502].second), Decimal(95));
    EXPECT_TRUE(vistos[503].second.isEmpty()); // another company's instalment shows nothing
    // The count includes the foreign item, but its empty total adds nothing: 102 + 95 = 197. The
    // print below counts 2, as it leaves that item out.
    EXPECT_EQ(dm.CalcularTotal(), std::make_pair(3, Decimal(197)));
    EXPECT_EQ(dm.MostraUltimo(), b);

    // the print lists the working company's instalments; its total is the lines' totals summed
    TextReport rel;
    ImprimirBordero(rel, LerDadosBordero(c, 1, b, hoje), QStringLiteral("LOJA TESTE"), QStringLiteral("SUPERVISOR"),
                    QDateTime(hoje, QTime(9, 30)));
    const ReportPage &p = rel.Documento().pages.front();
    // The number is padded with zeros to five digits, so 7 would print as 00007.
    EXPECT_TRUE(p.text(3).contains(QStringLiteral("Bordero de Cobrança : %1").arg(b, 5, 10, QLatin1Char('0'))));
    EXPECT_TRUE(p.text(5).contains(QStringLiteral("ROTA CENTRO")));
    EXPECT_TRUE(p.text(9).contains(QStringLiteral("0000501")));
    EXPECT_TRUE(p.text(10).contains(QStringLiteral("0000502")));
    EXPECT_TRUE(p.text(11).startsWith(QString(96, QLatin1Char('-'))));
    const QString totais = p.text(12);
    EXPECT_TRUE(totais.startsWith(QStringLiteral("(2) REGISTROS LISTADOS"))) << totais.toStdString();
    EXPECT_TRUE(totais.trimmed().endsWith(QStringLiteral("197,00"))) << totais.toStdString();
    EXPECT_TRUE(p.text(15).contains(QStringLiteral("LEVAR RECIBOS")));
    EXPECT_TRUE(p.text(16).contains(QStringLiteral("VOLTAR ATE 17H")));

    // a save over a header another workstation changed meanwhile is refused
    Connection outra;
    // A second connection to the same database plays the other workstation.
    outra.params() = db.params();
    outra.Open();
    exec(outra, QStringLiteral("UPDATE BORDERO SET HISTORICO = 'OUTRA ROTA' WHERE BORDERO = %1").arg(b));
    // The module still holds the header as read before the other connection changed it, which is
    // what makes this edit stale.
    dm.BORDERO.Edit();
    dm.BORDERO.FieldByName(QStringLiteral("HISTORICO")).setAsString(QStringLiteral("ROTA NORTE"));
    EXPECT_THROW(dm.Grava(), DbError);
    // The other workstation's text must survive, showing that the refused save wrote nothing over
    // it.
    EXPECT_EQ(numero(c, QStringLiteral("SELECT COUNT(*) FROM BORDERO WHERE HISTORICO = 'OUTRA ROTA'")), 1);

    // the delete takes the items and the marks with the header
    EXPECT_TRUE(dm.Excluir(b));
    EXPECT_EQ(numero(c, QStringLiteral("SELECT COUNT(*) FROM BORDERO_ITEM WHERE BORDERO = %1").arg(b)), 0);
    EXPECT_EQ(marca(501), 0);
    EXPECT_EQ(marca(502), 0);
    EmpresaAtual = 2;
    EXPECT_FALSE(TDMFinanceiro(c).AbrirBordero(b));
}

TEST_F(Collection, EmptyBordereauPrintsItsHeaderAndZeroTotals)
{
    TDMFinanceiro dm(c);
    const int b = bordero(dm, {});
    TextReport rel;
    ImprimirBordero(rel, LerDadosBordero(c, 1, b, QDate::currentDate()), QStringLiteral("LOJA TESTE"),
                    QStringLiteral("SUPERVISOR"), QDateTime::currentDateTime());
    ASSERT_EQ(rel.Documento().pageCount(), 1);
    const ReportPage &p = rel.Documento().pages.front();
    EXPECT_TRUE(p.text(9).startsWith(QString(96, QLatin1Char('-'))));
    EXPECT_TRUE(p.text(10).startsWith(QStringLiteral("(0) REGISTROS LISTADOS")));
    EXPECT_TRUE(p.text(10).trimmed().endsWith(QStringLiteral("0,00")));
}

TEST_F(Collection, LabelsOnePerPageWithTheirOwnState)
{
    exec(c, QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (8, 'PORTO VELHO', "
                           "'RO', 2)"));
    // Only the first customer moves to another city and state, so a label that used one state for
    // everybody would fail on page 1 or page 2.
    exec(c, QStringLiteral("UPDATE CLIENTE SET CIDADE = 8, FONEI = 69321 WHERE CLIENTE = %1")
                .arg(semente_cobranca::kPrimeiroCliente));
    const auto clientes = ListarClientesCobranca(c, 1, OrdemClientesCobranca::Razao);
    // Stops the test here on a wrong count, because the pages are indexed below.
    ASSERT_EQ(clientes.size(), 3u);
    TextReport destinatario;
    ImprimirEtiquetasDestinatario(destinatario, clientes);
    ASSERT_EQ(destinatario.Documento().pageCount(), 3);
    const ReportPage &primeira = destinatario.Documento().pages[0];
    EXPECT_EQ(primeira.text(1), QStringLiteral("CLIENTE 21 LTDA"));
    EXPECT_EQ(primeira.text(3), QStringLiteral("CENTRO CEP:80.000-000"));
    EXPECT_EQ(primeira.text(4), QStringLiteral("PORTO VELHO-RO"));
    EXPECT_EQ(primeira.text(5), QStringLiteral("FONE:69321"));
    EXPECT_EQ(destinatario.Documento().pages[1].text(4), QStringLiteral("CURITIBA-PR"));
    TextReport remetente;
    ImprimirEtiquetasRemetente(remetente, {QStringLiteral("LOJA TESTE LTDA"), QStringLiteral("RUA A"),
                                           QStringLiteral("CENTRO"), QStringLiteral("80.000-000"),
                                           QStringLiteral("CURITIBA"), QStringLiteral("PR"), {}},
                               int(clientes.size()));
    ASSERT_EQ(remetente.Documento().pageCount(), 3);
    for (const ReportPage &p : remetente.Documento().pages) {
        EXPECT_EQ(p.text(1), QStringLiteral("LOJA TESTE LTDA"));
        EXPECT_EQ(p.text(4), QStringLiteral("CURITIBA-PR"));
        EXPECT_TRUE(p.text(5).isEmpty());
    }
}

TEST_F(Collection, BillingSlipsCarryTheDueDateMessagesAndInterest)
{
    exec(c, QStringLiteral("INSERT INTO BOLETO (EMPRESA, CODIGO_COBRANCA, DESCRICAO, BANCO, TEXTO_MSG_1, TEXTO_MSG_2, "
                           "IMP_MSG_1, IMP_MSG_2) VALUES (1, 756, 'SICOOB', 756, 'NAO RECEBER APOS 30 DIAS', "
                           "'PROTESTO AUTOMATICO', 'S', 'N')"));
    auto clientes = ListarClientesCobranca(c, 1);
    // Changed in the list only, not in the database; the slips take the bank from the list and ask
    // the callback below for its setup.
    clientes[1].banco = 999; // no slip setup: no message lines
    TextReport rel;
    ImprimirBoletosCobranca(rel, clientes, QDate(2026, 12, 16), Decimal::fromString(QStringLiteral("0.23")),
                            [&](int banco) { return LerSetupBoleto(c, 1, banco); });
    ASSERT_EQ(rel.Documento().pageCount(), 3);
    const ReportPage &p = rel.Documento().pages[0];
    // Day and month print without leading zeros, and the due day is the customer's day 10 in the
    // month after the issue.
    EXPECT_EQ(p.text(2).trimmed(), QStringLiteral("10/1/2027")); // December's slip falls due in January
    EXPECT_EQ(p.text(5), QStringLiteral("16/12/2026"));
    EXPECT_EQ(p.text(7).trimmed(), QStringLiteral("100,00"));
    EXPECT_EQ(p.text(8).trimmed(), QStringLiteral("NAO RECEBER APOS 30 DIAS"));
    EXPECT_TRUE(p.text(9).isEmpty());
    // The daily interest is 0.23 % of the amount: 100.00 x 0.0023 = 0.23.
    EXPECT_EQ(p.text(14).trimmed(), QStringLiteral("APOS 10/1/2027 MORA DIARIA DE R$ 0,23"));
    // The customer number is filled with spaces to five places before the dash.
    EXPECT_TRUE(p.text(16).contains(QStringLiteral("21   -CLIENTE 21 LTDA")));
    const ReportPage &semSetup = rel.Documento().pages[1];
    // The range runs to 14 because the interest line is dropped too when the bank has no setup,
    // although the same rate was passed for every slip.
    for (int linha = 8; linha <= 14; ++linha)
        EXPECT_TRUE(semSetup.text(linha).isEmpty()) << linha;
}

} // namespace
