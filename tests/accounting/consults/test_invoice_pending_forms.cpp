// The invoice consult and the pending entries driven by keys: an invoice of
// the working company followed to its settlements and their entries (the
// user picking among invoices sharing the number, another company's never
// found), and a day confirmed as transferred for that company only, the
// days grid read again.
#include "ledger_fixture.h"

#include "accounting/consults/consults_registration.h"
#include "accounting/consults/invoice_consult_form.h"

#include "core/access/form_launcher.h"
#include "core/ui/form_driver.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>

namespace
{

// Sets up one chain per company, joined by keys: the invoice points to an order, the receivable
// carries that order number, instalments point to the receivable and settlements to the
// instalment. Both companies use order 40, so following the chain by order number alone would mix
// them.
class InvoicePending : public LedgerDatabase
{
protected:
    void SetUp() override
    {
        // Must come first: it opens the connection that the inserts below use and writes account
        // 10, which the customer and the settlements name.
        LedgerDatabase::SetUp();
        RegistrarConsultasContabeis();
        exec(QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (7, 'CURITIBA', 'PR', 4106902)"));
        // FANTASIA and RAZAO differ on purpose of the check: the customer panel is expected to
        // show the latter. Account 10 here is the one expected in lblPlanoContas.
        exec(QStringLiteral("INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP, "
                            "PLANO_CONTAS) VALUES (1, 5, 'J', 'MERCADO', 'MERCADO BOM PRECO LTDA', 7, 'RUA A', 'CENTRO', "
                            "'80000-000', 10)"));
        exec(QStringLiteral("INSERT INTO FORMAPGTO (FORMAPGTO, TIPO, DESCRICAO, PARCELAS, INTERVALOS) VALUES (3, 'P', '30/60', 2, '30')"));
        exec(QStringLiteral("INSERT INTO ESPECIE (ESPECIE, EMPRESA, DESCRICAO) VALUES (1, 1, 'DINHEIRO')"));
        exec(QStringLiteral("INSERT INTO CONTA_CORRENTE (CODIGO, EMPRESA, CONTA_CORRENTE, DESCRICAO, ABERTURA) VALUES (4, 1, '123', "
                            "'BANCO DO POVO', '2026-01-01')"));
        // invoice 900 of company 1 in two series, and of company 2
        nota(1, 1, 900, "1", 40, "300");
        nota(1, 2, 900, "2", 41, "80");
        nota(2, 3, 900, "1", 40, "999");
        // company 1's receivable of order 40 and, under the same order
        // number, company 2's
        receber(1, 11, 40, "300");
        // Same order 40 with a total of 999 against 300, so a mix-up between the companies shows
        // in the row count and in the sums.
        receber(2, 12, 40, "999");
        parcela(101, 11, 1, "150");
        parcela(102, 11, 2, "150");
        parcela(201, 12, 1, "999");
        // Instalment 101 is settled in full. Instalment 102 gets 100 of its 150, with interest of
        // 2 and a discount of 1, which leaves the receivable 50 short.
        baixa(501, 1, 101, "150", "0", "0", 7001);
        baixa(502, 1, 102, "100", "2", "1", 7002);
    }
    void TearDown() override
    {
        // Form instances held by the registry are released while the connection is still open; the
        // base tear-down closes it.
        FormRegistry::liberarInstancias();
        LedgerDatabase::TearDown();
    }
    // numero is the row's own number and nf the one the user types: the three invoices are 1, 2
    // and 3 but all bear 900. In the bound list the total comes before the order, as in the
    // statement.
    void nota(int empresa, int numero, int nf, const char *serie, int pedido, const char *total)
    {
        exec(QStringLiteral("INSERT INTO NF_SAIDA (EMPRESA, NUMERO, TRANSACAO, NF, SITUACAO_DOCUMENTO, MODELO, SERIE, EMISSAO, "
                            "ROMANEIO, CLIENTE, FORMAPGTO, TRANSPORTADOR, FRETE_TIPO, TOTAL, ICMS, PEDIDO, LACTO_USUARIO, "
                            "LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) VALUES (:E, :N, 1, :NF, 0, 55, :S, '2026-03-02', 0, 5, 3, "
                            "0, 0, :T, 12, :P, 'X', 'Y', '2026-03-02', '10:00:00')"),
             {empresa, numero, nf, QString::fromLatin1(serie), QVariant::fromValue(Decimal::fromString(QString::fromLatin1(total))),
              pedido});
    }
    void receber(int empresa, int receber, int pedido, const char *total)
    {
        exec(QStringLiteral("INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, PLANO, ESPECIE, PEDIDO, FORMAPGTO, "
                            "TOTAL) VALUES (:R, :E, 5, 'T', '2026-03-02', 3, 1, :P, 3, :T)"),
             {receber, empresa, pedido, QVariant::fromValue(Decimal::fromString(QString::fromLatin1(total)))});
    }
    // fatura identifies the instalment and is what baixa refers to; numero is just its position
    // within the receivable.
    void parcela(int fatura, int receber, int numero, const char *valor)
    {
        exec(QStringLiteral("INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, DIAS, BANCO) VALUES "
                            "(:F, :R, :P, :V, '2026-04-01', 30, 1)"),
             {fatura, receber, numero, QVariant::fromValue(Decimal::fromString(QString::fromLatin1(valor)))});
    }
    // lancamento is stored in CONTABILIDADE and ties the settlement to its journal entry. No such
    // entry is written here; the test checks only that the number reaches the grid.
    void baixa(int numero, int empresa, int fatura, const char *valor, const char *juros, const char *desconto, int lancamento)
    {
        auto d = [](const char *t) { return QVariant::fromValue(Decimal::fromString(QString::fromLatin1(t))); };
        exec(QStringLiteral("INSERT INTO RECEBER_BAIXA (NUMERO, EMPRESA, FATURA, VALOR_RECEBIDO, DATA_RECEBIMENTO, JUROS, DESCONTOS, "
                            "CONTA_CORRENTE, PLANO_CONTAS, ESPECIE, CONTABILIDADE, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, "
                            "LACTO_HORA) VALUES (:N, :E, :F, :V, '2026-04-01', :J, :D, 4, 10, 1, :L, 'X', 'Y', '2026-04-01', "
                            "'10:00:00')"),
             {numero, empresa, fatura, d(valor), d(juros), d(desconto), lancamento});
    }
    static QString painel(FormDriver &d, const char *nome) { return d.find<QLabel>(QString::fromLatin1(nome))->text(); }
};

TEST_F(InvoicePending, AnInvoiceOfTheCompanyLeadsToItsSettlementsAndTheirEntries)
{
    // Set before the form is built, since the invoice field is expected to hold 900 as soon as the
    // form runs, with nothing typed.
    NumeroNFSaida = 900;
    TfrmConsultaContabilidade f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtNotaFiscal"))->text(), QStringLiteral("900"));
        // two invoices of the company bear 900: the first series is picked
        Dialogs::script({Dialogs::Typed(QStringLiteral("1"))});
        // The answer has to be scripted before Enter, because the choice between the two series is
        // asked while the key is being handled.
        d.focus(QStringLiteral("txtNotaFiscal"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(painel(d, "lblCliente"), QStringLiteral("5 - MERCADO BOM PRECO LTDA"));
        EXPECT_EQ(painel(d, "lblCidade"), QStringLiteral("CURITIBA / PR"));
        EXPECT_EQ(painel(d, "lblTotal"), QStringLiteral("300,00"));
        EXPECT_EQ(painel(d, "lblPlanoContas"), QStringLiteral("10"));
        EXPECT_EQ(painel(d, "lblPlanoPagamento"), QStringLiteral("30/60"));
        // The number fills six characters after the colon: four spaces and 40 here, three spaces
        // and 102 in the settlement title below.
        EXPECT_EQ(painel(d, "lblFinanceiro"), QStringLiteral("FINANCEIRO DO PEDIDO :    40"));
        auto *parcelas = d.find<QTableWidget>(QStringLiteral("dbgParcelas"));
        ASSERT_EQ(parcelas->rowCount(), 2); // not company 2's instalment of its order 40
        // 150 + 100, the amounts received alone; adding the interest and taking off the discount
        // would give 251,00.
        EXPECT_EQ(painel(d, "lblTotalRecebido"), QStringLiteral("250,00"));
        // Received minus invoiced, 250 - 300, so an open balance shows as negative.
        EXPECT_EQ(painel(d, "lblDiferenca"), QStringLiteral("-50,00"));
        // Rows count from 0, so this is the second instalment, 102, the one with interest and
        // discount. The row must be current before Enter, which opens the settlements of the
        // current row.
        parcelas->setCurrentCell(1, 0);
        d.focus(QStringLiteral("dbgParcelas"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(painel(d, "lblBaixa"), QStringLiteral("BAIXA DA FATURA :   102"));
        auto *baixas = d.find<QTableWidget>(QStringLiteral("dbgBaixas"));
        // One row, as the settlement 501 belongs to the other instalment.
        ASSERT_EQ(baixas->rowCount(), 1);
        EXPECT_EQ(baixas->item(0, 6)->text(), QStringLiteral("101,00")); // 100 - 1 + 2
        EXPECT_EQ(baixas->item(0, 7)->text(), QStringLiteral("DINHEIRO"));
        EXPECT_EQ(baixas->item(0, 9)->text(), QStringLiteral("7002"));
        // Escape leads out of the grids and back to the invoice number, where the next search is
        // typed.
        d.key(Qt::Key_Escape);
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtNotaFiscal"));

        // a number that does not exist empties the invoice, the grids stay
        d.find<QLineEdit>(QStringLiteral("txtNotaFiscal"))->setText(QStringLiteral("901"));
        d.key(Qt::Key_Return);
        EXPECT_TRUE(painel(d, "lblCliente").isEmpty());
        // The two rows are still those of invoice 900, although the panels no longer show it.
        EXPECT_EQ(parcelas->rowCount(), 2);
    });
}

TEST_F(InvoicePending, ConfirmingADayMarksThatDayOfTheCompanyOnlyAndTheDaysAreReadAgain)
{
    // Four entries share the date 1 March: two pending ones, one whose mark is cleared below and
    // one of company 2. The entry of 2 March shows that confirming stops at the chosen day.
    const int a = entrada(1, "2026-03-01", 10, 20, "5", QStringLiteral("VENDA A"));
    const int b = entrada(1, "2026-03-01", 20, 30, "6", QStringLiteral("VENDA B"));
    const int vazio = entrada(1, "2026-03-01", 20, 30, "7", QStringLiteral("SEM MARCA"));
    // The entry number is enough as a key, because entrada never repeats one within a test, not
    // even across companies.
    exec(QStringLiteral("UPDATE CONTABIL SET TRANSFERIDO = NULL WHERE LANCAMENTO = :N"), {vazio});
    const int outroDia = entrada(1, "2026-03-02", 10, 20, "8", QStringLiteral("OUTRO DIA"));
    const int outra = entrada(2, "2026-03-01", 10, 20, "9", QStringLiteral("OUTRA EMPRESA"));
    // Reads the mark back from the table and not from the form, trimmed so that padding blanks do
    // not matter.
    auto transferido = [&](int n) {
        return dbvalue::toString(valor(QStringLiteral("SELECT TRANSFERIDO FROM CONTABIL WHERE LANCAMENTO = :N"), {n})).trimmed();
    };
    TfrmContabilidade_Pendente f;
    FormDriver::run(f, [&](FormDriver &d) {
        auto *dias = d.find<QTableWidget>(QStringLiteral("dbgDias"));
        // Two days, 1 and 2 March. On the first, counting the cleared entry or company 2's would
        // raise the figure of 2 checked below.
        ASSERT_EQ(dias->rowCount(), 2);
        EXPECT_EQ(dias->item(0, 0)->text(), QStringLiteral("01/03/2026"));
        EXPECT_EQ(dias->item(0, 1)->text(), QStringLiteral("2")); // the unmarked entry is not pending
        // Opens the current day, here the first row, and fills the entries grid that the next
        // checks read.
        f.MostrarDia();
        auto *lista = d.find<QTableWidget>(QStringLiteral("dbgLancamentos"));
        ASSERT_EQ(lista->rowCount(), 2);
        EXPECT_EQ(lista->item(0, 1)->text(), QStringLiteral("VENDA A"));
        // Follows the current entry: VENDA A debits account 10, shown by its chart code and
        // description.
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("lblDebito"))->text(), QStringLiteral("1.1.01 - BANCO DO POVO"));
        // Answers the confirmation question, so it must be scripted before the click. The closing
        // message is then the second text shown, at index 1.
        Dialogs::script({Dialogs::Yes});
        d.click(QStringLiteral("cmdConfirmar"));
        EXPECT_EQ(Dialogs::shownTexts().value(1), QStringLiteral("Concluido !!!"));
        // The confirmed day is gone without reopening the form, which shows that the grid was read
        // again.
        ASSERT_EQ(dias->rowCount(), 1);
        EXPECT_EQ(dias->item(0, 0)->text(), QStringLiteral("02/03/2026"));
    });
    // The entry with the NULL mark is confirmed too, although it was neither counted nor listed:
    // the update goes by day and company, not by the rows on screen.
    for (int n : {a, b, vazio})
        EXPECT_EQ(transferido(n), QStringLiteral("S")) << n;
    EXPECT_EQ(transferido(outroDia), QStringLiteral("N"));
    EXPECT_EQ(transferido(outra), QStringLiteral("N"));
    // The transfer date is the day of confirming, not the entry's own date of 1 March.
    EXPECT_EQ(dbvalue::toDate(valor(QStringLiteral("SELECT TRANSFERIDO_DATA FROM CONTABIL WHERE LANCAMENTO = :N"), {a})),
              QDate::currentDate());
}

} // namespace
