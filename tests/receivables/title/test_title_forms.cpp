// The receivable title as a clerk works it: a title typed with its plan, its
// instalments generated and saved with it in one transaction, reopened by
// its number; a save over a title another workstation changed or settled is
// refused; another company's title is never shown; the deletion's guards.
// Then the pick list of a title's instalments, the alerts, and the
// credit-limit run that counts only the working company's orders.
#include "tests/titles/title_form_fixture.h"
#include "tests/sales/orders_logic/order_seed.h"

#include "receivables/alerts.h"
#include "receivables/credit_limit.h"
#include "receivables/credit_limit_form.h"
#include "receivables/installments_pick_list.h"
#include "receivables/receivables_registration.h"
#include "receivables/title_form.h"

#include "core/data/conflict_retry.h"
#include "core/forms/edit_grid.h"
#include "core/forms/field_layout.h"
#include "core/forms/small_dialogs.h"

#include <QMenu>
#include <QPushButton>
#include <QStatusBar>

namespace
{

// Amounts are written as text with a decimal point and parsed to Decimal, so 33.33 is exact and
// never passes through a binary fraction.
Decimal dec(const char *texto) { return Decimal::fromString(QString::fromLatin1(texto)); }

// The fixture adds customers, plans and species to the title fixture and can write titles straight
// into the tables, past the form. Tests that need an existing title use titulo(); the one that
// checks typing goes through the form and reads the result back with plain SQL. RECEBER_ABERTO is
// never written here, yet its balances are compared with the instalments.
class TitleForms : public TitleFormsTest
{
protected:
    void SetUp() override
    {
        TitleFormsTest::SetUp();
        RegistrarFormulariosReceber();
        semente::cadastros(dm.CONEXAO);
        // The selected title is a global that some tests set to 700 or 900. Without this reset the
        // next form could open on a title left over from an earlier test.
        ReceberSelecionado = 0;
    }

    // a title of the company with one instalment per amount, bills
    // receber * 10 + instalment, due 30 days apart
    void titulo(int empresa, int receber, const std::vector<const char *> &valores, const char *documento = "DOC1")
    {
        Decimal total;
        for (const char *v : valores)
            total += dec(v);
        ::Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, ESPECIE, "
                                "PLANO_CONTAS, ANOTACAO, PEDIDO, OS) VALUES (:RECEBER, :EMPRESA, 10, :TITULO, "
                                "'2026-01-05', :TOTAL, 1, 1, 100, 'TITULO DE TESTE', 0, 0)"));
        q.setParam(QStringLiteral("RECEBER"), receber);
        q.setParam(QStringLiteral("EMPRESA"), empresa);
        q.setParam(QStringLiteral("TITULO"), QString::fromLatin1(documento));
        q.setParam(QStringLiteral("TOTAL"), QVariant::fromValue(total));
        q.ExecSQL();
        for (int k = 1; k <= int(valores.size()); ++k) {
            ::Query p(&dm.CONEXAO);
            p.setSQL(QStringLiteral("INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, DIAS, "
                                    "VALOR_RECEBIDO, VALOR_DESCONTO, PERCENTUAL_DESCONTO, BANCO, BOLETO) VALUES "
                                    "(:FATURA, :RECEBER, :PARCELA, :VALOR, :VENCIMENTO, :DIAS, 0, 0, 0, 0, '')"));
            // Title 700 gets bills 7001, 7002 and so on. An eleventh instalment would be 7011,
            // which is also the first bill of title 701, so longer lists need title numbers
            // further apart.
            p.setParam(QStringLiteral("FATURA"), receber * 10 + k);
            p.setParam(QStringLiteral("RECEBER"), receber);
            p.setParam(QStringLiteral("PARCELA"), k);
            p.setParam(QStringLiteral("VALOR"), QVariant::fromValue(dec(valores[size_t(k - 1)])));
            p.setParam(QStringLiteral("VENCIMENTO"), QDate(2026, 1, 5).addDays(30 * k));
            p.setParam(QStringLiteral("DIAS"), 30 * k);
            p.ExecSQL();
        }
    }
    // Reads one value as trimmed text. Several columns are joined with '|' in the SQL, and since
    // SQL makes the whole text null when one part is null, an unexpected null fails the comparison
    // too.
    QString valor(const QString &sql) { return scalar(sql).toString().trimmed(); }
};

// Runs one title through its whole life: typed and saved in the first form, checked in the tables,
// then opened by number in a second form, changed wrongly, refused, put right and saved again. The
// number is kept outside the lambda because the second half depends on it.
TEST_F(TitleForms, TitleTypedWithAPlanIsSavedWithItsInstalmentsAndReopenedByNumber)
{
    TLCT_RECEBER f;
    int numero = 0;
    FormDriver::run(f, [&](FormDriver &d) {
        numero = digitarNovoTitulo(d, f, "dbReceber", "dbCliente", "10", "nf123");
        ASSERT_EQ(f.Dados().State(), DataSetState::Insert);
        ASSERT_GT(numero, 0);
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("ANOTACAO")).AsString(),
                  QStringLiteral("REF : NF123 - MERCADO BOM LTDA"));
        d.type(QStringLiteral("dbEspecie"), QStringLiteral("1"));
        // The field is cleared first so that it holds nothing but the typed amount.
        d.find<QLineEdit>(QStringLiteral("dbTotal"))->clear();
        d.type(QStringLiteral("dbTotal"), QStringLiteral("100,00"));
        d.type(QStringLiteral("dbPlano"), QStringLiteral("1"));
        d.key(Qt::Key_Return);
        // The issue date is set after the plan was entered, so the due dates have to follow this
        // date and not the day the title was typed: 2018-03-01 plus 30, 60 and 90 days gives
        // 03-31, 04-30 and 05-30.
        f.Dados().FieldByName(QStringLiteral("EMISSAO")).setAsDate(QDate(2018, 3, 1));
        d.key(Qt::Key_F5);
        // Browse means the save went through. On failure the dialogs shown are added to the
        // output, as they hold the reason for the refusal.
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse) << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
        f.MNURapido->hide();
    });

    const QString chave = QString::number(numero);
    EXPECT_EQ(valor("SELECT EMPRESA || '|' || CLIENTE || '|' || TITULO || '|' || CAST(TOTAL AS NUMERIC(18,2)) || '|' || "
                    "PLANO || '|' || ESPECIE || '|' || PLANO_CONTAS || '|' || LANCTO_USUARIO || '|' || LANCTO_TERMINAL "
                    "FROM RECEBER WHERE RECEBER = " + chave),
              QStringLiteral("1|10|NF123|100.00|1|1|100|Joao Silva|Caixa01"));
    // 3 x 33.33 leaves a cent: it goes to the first, so the title adds up
    const std::vector<Row> parcelas = parcelasConferidas(
        "RECEBER_PARCELA", "RECEBER", numero, "BANCO, CODIGO_COBRANCA, CAST(VALOR_RECEBIDO AS NUMERIC(18,2))",
        {{"33.34", QDate(2018, 3, 31), 30}, {"33.33", QDate(2018, 4, 30), 60}, {"33.33", QDate(2018, 5, 30), 90}});
    ASSERT_EQ(parcelas.size(), 3u);
    for (const Row &l : parcelas) {
        EXPECT_EQ(dbvalue::toInt(l[4]), 1); // the species' bank and collection setup
        EXPECT_EQ(dbvalue::toInt(l[5]), 1);
        EXPECT_EQ(dbvalue::toDecimal(l[6]), Decimal());
    }
    // the open receivables the credit checks read, and the customer's defaults
    EXPECT_EQ(valor("SELECT CAST(SUM(SALDO) AS NUMERIC(18,2)) || '|' || SUM(PARCELAS) FROM RECEBER_ABERTO "
                    "WHERE EMPRESA = 1 AND CLIENTE = 10"),
              QStringLiteral("100.00|3"));
    EXPECT_EQ(valor("SELECT FORMAPGTO || '|' || ESPECIE FROM CLIENTE WHERE CLIENTE = 10"), QStringLiteral("1|1"));

    // A second form object is used, so what it shows has to come from the database and not from
    // what the first one still held.
    TLCT_RECEBER g;
    FormDriver::run(g, [&](FormDriver &d) {
        d.type(QStringLiteral("dbReceber"), chave);
        d.key(Qt::Key_Return);
        g.MNURapido->hide();
        ASSERT_EQ(g.PARCELA.RecordCount(), 3);
        EXPECT_EQ(g.pnlTotalParcelas->text(), QStringLiteral("100,00"));
        // a document on a 1366 x 768 screen: the header in columns, the grid
        // as wide as the window less its margins, the instalments' total in view
        g.resize(kLarguraMaximaJanela, kAlturaMaximaJanela);
        d.processEvents();
        // The allowance of 40 pixels is for both side margins together.
        EXPECT_GE(g.dbgParcela->width(), g.width() - 40);
        EXPECT_GE(g.dbgParcela->height(), 200);
        const QWidget *cliente = d.widget(QStringLiteral("dbCliente"));
        const QWidget *emissao = d.widget(QStringLiteral("dbEmissao"));
        // Both positions are mapped to the form because the fields may sit in different
        // containers. Different x values show that the header does not put them in one column.
        EXPECT_NE(cliente->mapTo(&g, QPoint(0, 0)).x(), emissao->mapTo(&g, QPoint(0, 0)).x());
        // The whole panel has to lie inside the window; a corner alone in view would not pass.
        EXPECT_TRUE(g.rect().contains(QRect(g.pnlTotalParcelas->mapTo(&g, QPoint(0, 0)), g.pnlTotalParcelas->size())));
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("lblNOME_CLIENTE"))->text(), QStringLiteral("Mercado Bom Ltda"));
        EXPECT_EQ(g.PARCELA.FieldByName(QStringLiteral("SITUACAO")).AsString(), QStringLiteral("Aberto - Vencer"));

        // an instalment changed so that the title no longer adds up is refused
        d.key(Qt::Key_F3);
        ASSERT_EQ(g.Dados().State(), DataSetState::Edit);
        g.PARCELA.First();
        g.PARCELA.Edit();
        // Setting the field does not move the due date by itself in this test; the Enter key in
        // the grid is played through EnterNaGrade, which also takes the cursor to row 2. 45 days
        // from 2018-03-01 is 2018-04-15, the date checked at the end.
        g.PARCELA.FieldByName(QStringLiteral("DIAS")).setAsInteger(45);
        g.EnterNaGrade(QStringLiteral("DIAS"));
        EXPECT_EQ(g.PARCELA.RecNo(), 2); // on to the next row
        g.PARCELA.Edit();
        // With 30.00 in the second row the instalments make 33.34 + 30.00 + 33.33 = 96.67 against
        // a title of 100.00.
        g.PARCELA.FieldByName(QStringLiteral("VALOR")).setAsDecimal(dec("30.00"));
        g.PARCELA.Post();
        QStringList abertos;
        // The recorder has to be armed before F5, because the alert is modal and opens during the
        // save.
        anotarProximo(abertos);
        d.key(Qt::Key_F5);
        EXPECT_EQ(abertos, QStringList{QStringLiteral("TfrmErro_Parcelamento")});
        // The refused save leaves the title in edit with its changes, so the clerk can correct the
        // one amount. The new 45 days are not entered again below and still reach the database.
        EXPECT_EQ(g.Dados().State(), DataSetState::Edit);
        // put right, it goes through with the new due date
        g.PARCELA.setRecNo(2);
        g.PARCELA.Edit();
        g.PARCELA.FieldByName(QStringLiteral("VALOR")).setAsDecimal(dec("33.33"));
        g.PARCELA.Post();
        // Clears the texts of the refused save, so that a failure below prints only what this save
        // showed.
        Dialogs::script({});
        d.key(Qt::Key_F5);
        EXPECT_EQ(g.Dados().State(), DataSetState::Browse) << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
        g.MNURapido->hide();
    });
    EXPECT_EQ(valor("SELECT VENCIMENTO FROM RECEBER_PARCELA WHERE RECEBER = " + chave + " AND PARCELA = 1"),
              QStringLiteral("2018-04-15"));
}

// The failure comes in the middle of the save, after the header and a first instalment could
// already have been written. The counts and the open balance at the end show whether the
// transaction took all of it back.
TEST_F(TitleForms, ANewTitleWhoseInstalmentIsRefusedLeavesNothingWritten)
{
    // Occupies bills 7001 to 7003 and sets the figures expected at the end: one title, three
    // instalments and 150 open.
    titulo(1, 700, {"50", "50", "50"});
    // the new title's first bill is free, its second one the database already holds
    exec(QStringLiteral("ALTER SEQUENCE GEN_RECEBER_FATURA RESTART WITH 6999"));
    TLCT_RECEBER f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        d.type(QStringLiteral("dbCliente"), QStringLiteral("10"));
        d.key(Qt::Key_Return);
        d.type(QStringLiteral("dbTitulo"), QStringLiteral("NF90"));
        d.key(Qt::Key_Return);
        d.type(QStringLiteral("dbEspecie"), QStringLiteral("1"));
        d.find<QLineEdit>(QStringLiteral("dbTotal"))->clear();
        d.type(QStringLiteral("dbTotal"), QStringLiteral("90"));
        d.type(QStringLiteral("dbPlano"), QStringLiteral("1"));
        Dialogs::script({});
        d.key(Qt::Key_F5);
        // The form stays in insert after the refusal, so what was typed is still there for another
        // attempt.
        EXPECT_EQ(f.Dados().State(), DataSetState::Insert);
        EXPECT_FALSE(Dialogs::shownTexts().isEmpty());
        // Two separate things are dropped: the new title in its dataset, and the instalments that
        // wait as pending updates in theirs.
        f.Dados().Cancel();
        f.PARCELA.CancelUpdates();
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM RECEBER")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_PARCELA")).toInt(), 3);
    // The open balance is compared as well as the row counts. Had the refused title of 90 stayed
    // in it, the sum would be 240.
    EXPECT_EQ(valor("SELECT CAST(SUM(SALDO) AS INTEGER) FROM RECEBER_ABERTO"), QStringLiteral("150"));
}

// Two attempts at a new title in one form. The first repeats the customer and document of title
// 700 and ends on that title; the second uses a plan whose intervals cannot be read and stays
// unsaved.
TEST_F(TitleForms, ADocumentAlreadyTypedOpensThatTitleAndIntervalsThatAreNotDaysSaveNothing)
{
    titulo(1, 700, {"50", "50"}, "NF77");
    // The plan promises two instalments, but only the first interval is a number, so the second
    // due date cannot be worked out.
    exec(QStringLiteral("INSERT INTO FORMAPGTO (FORMAPGTO, EMPRESA, TIPO, DESCRICAO, PARCELAS, INTERVALOS) "
                        "VALUES (2, 1, 'N', 'ERRADO', 2, '30-X')"));
    TLCT_RECEBER f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        d.type(QStringLiteral("dbCliente"), QStringLiteral("10"));
        d.key(Qt::Key_Return);
        QStringList abertos;
        anotarProximo(abertos);
        d.type(QStringLiteral("dbTitulo"), QStringLiteral("NF77"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(abertos, QStringList{QStringLiteral("TfrmRegistro_Cadastrado")});
        // The insert that F2 started has been given up: the form now shows title 700 with its two
        // instalments, and the next F2 starts from there.
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse);
        EXPECT_EQ(f.dbReceber->text(), QStringLiteral("700"));
        EXPECT_EQ(f.PARCELA.RecordCount(), 2);

        d.key(Qt::Key_F2);
        d.type(QStringLiteral("dbCliente"), QStringLiteral("10"));
        d.key(Qt::Key_Return);
        d.type(QStringLiteral("dbTitulo"), QStringLiteral("NF78"));
        d.key(Qt::Key_Return);
        d.type(QStringLiteral("dbEspecie"), QStringLiteral("1"));
        d.find<QLineEdit>(QStringLiteral("dbTotal"))->clear();
        d.type(QStringLiteral("dbTotal"), QStringLiteral("10"));
        d.type(QStringLiteral("dbPlano"), QStringLiteral("2"));
        d.key(Qt::Key_F5);
        EXPECT_EQ(f.Dados().State(), DataSetState::Insert);
        // The message quotes the interval text as stored, so the clerk can see which plan entry to
        // correct.
        EXPECT_TRUE(Dialogs::shownTexts().join(QLatin1Char('|')).contains(QStringLiteral("(30-X)")));
        // The second title was never saved, so it is cancelled before the form closes. The counts
        // below still show title 700 alone.
        f.Dados().Cancel();
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM RECEBER")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_PARCELA")).toInt(), 2);
}

// Each case is a race in fixed order: the form loads and edits, the other connection commits, then
// the form saves. One case changes an instalment and the other the title row, so both tables need
// their own check for a changed record.
TEST_F(TitleForms, ASaveOverATitleAnotherWorkstationChangedOrSettledIsRefused)
{
    Connection outra;
    outra.params() = db.params();
    outra.Open();
    const struct {
        const char *caso;
        const char *daOutra; // what the other workstation commits meanwhile
        std::function<void(TLCT_RECEBER &)> edita;
        const char *conferir; // stays as the other left it
        const char *esperado;
    } casos[] = {
        {"settled meanwhile", "UPDATE RECEBER_PARCELA SET VALOR_RECEBIDO = 20 WHERE FATURA = 7001",
         [](TLCT_RECEBER &f) {
             f.PARCELA.First();
             f.PARCELA.Edit();
             f.PARCELA.FieldByName(QStringLiteral("VALOR_DESCONTO")).setAsDecimal(dec("5"));
             f.PARCELA.Post();
         },
         "SELECT CAST(VALOR_RECEBIDO AS INTEGER) || '|' || CAST(VALOR_DESCONTO AS INTEGER) FROM RECEBER_PARCELA "
         "WHERE FATURA = 7001",
         "20|0"},
        {"history changed meanwhile", "UPDATE RECEBER SET ANOTACAO = 'DA OUTRA' WHERE RECEBER = 700",
         [](TLCT_RECEBER &f) { f.Dados().FieldByName(QStringLiteral("ANOTACAO")).setAsString(QStringLiteral("MINHA")); },
         "SELECT ANOTACAO FROM RECEBER WHERE RECEBER = 700", "DA OUTRA"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // Each case starts from a fresh title 700, so the first one's settlement cannot disturb
        // the second. Instalments are deleted before the titles they refer to.
        exec(QStringLiteral("DELETE FROM RECEBER_PARCELA"));
        exec(QStringLiteral("DELETE FROM RECEBER"));
        titulo(1, 700, {"50", "50"});
        // Opens the form directly on the title, which is read before the other connection changes
        // it.
        ReceberSelecionado = 700;
        TLCT_RECEBER f;
        FormDriver::run(f, [&](FormDriver &d) {
            ASSERT_EQ(f.PARCELA.RecordCount(), 2);
            d.key(Qt::Key_F3);
            c.edita(f);
            {
                // The block ends the other station's transaction before F5. A commit still pending
                // at that point would make this a wait for a lock and not a save over changed
                // data.
                TransactionScope tx(outra);
                ::Query q(&outra);
                q.setSQL(QString::fromLatin1(c.daOutra));
                q.ExecSQL();
                tx.commit();
            }
            Dialogs::script({});
            d.key(Qt::Key_F5);
            // The text is taken from the exception class itself, so the test follows the message
            // if its wording changes.
            EXPECT_TRUE(Dialogs::shownTexts().contains(RegistroAlteradoPorOutroUsuario().message()))
                << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
            // The test does not fix whether the refused form remains in edit, so it cancels only
            // when there is something to cancel.
            if (f.editando())
                f.Dados().Cancel();
            f.PARCELA.CancelUpdates();
        });
        EXPECT_EQ(valor(QString::fromLatin1(c.conferir)), QString::fromLatin1(c.esperado));
    }
}

TEST_F(TitleForms, ViewingATitleLeavesTheNextJournalEntrysHistoryAlone)
{
    titulo(1, 700, {"10"});
    // HistoricoContabil is a global, so it is emptied first; a text from an earlier test would
    // otherwise look like one left by this form.
    HistoricoContabil.clear();
    TLCT_RECEBER f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.type(QStringLiteral("dbReceber"), QStringLiteral("700"));
        d.key(Qt::Key_Return);
        f.MNURapido->hide();
        // Without a loaded title the empty history at the end would prove nothing, so the title
        // and its own history text are checked first.
        ASSERT_FALSE(f.Dados().IsEmpty());
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("ANOTACAO")).AsString().trimmed(), QStringLiteral("TITULO DE TESTE"));
    });
    EXPECT_TRUE(HistoricoContabil.isEmpty()) << HistoricoContabil.toStdString();
}

// Tries three ways to reach title 900 of company 2 while company 1 is the working one: the
// preselected number, the number typed into the form, and the pick list.
TEST_F(TitleForms, AnotherCompanysTitleIsNeverShownNorListed)
{
    titulo(2, 900, {"10", "20"});
    ReceberSelecionado = 900;
    TLCT_RECEBER f;
    FormDriver::run(f, [&](FormDriver &d) {
        // Opening on a foreign number gives an empty form; the alert is expected only once the
        // number is typed.
        EXPECT_TRUE(f.Dados().IsEmpty());
        EXPECT_TRUE(f.PARCELA.IsEmpty());
        QStringList abertos;
        anotarProximo(abertos);
        d.type(QStringLiteral("dbReceber"), QStringLiteral("900"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(abertos, QStringList{QStringLiteral("TfrmRegistro_Inexistente")});
        EXPECT_TRUE(f.Dados().IsEmpty());
        EXPECT_TRUE(f.PARCELA.IsEmpty());
    });
    TCONSULTA_TITULO_RECEBER lista;
    FormDriver::run(lista, [&](FormDriver &d) {
        d.type(QStringLiteral("txtLancamento"), QStringLiteral("900"));
        d.key(Qt::Key_Return);
        EXPECT_TRUE(lista.PARCELAS.IsEmpty());
        // The focus stays in the number field when nothing is found. In the pick list test a found
        // title moves it to the grid, so this tells the two outcomes apart.
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtLancamento"));
    });
}

// Three titles, one for each outcome: 700 is held by a settlement, 701 by a journal entry, and 702
// by nothing. The deletion is confirmed with Yes in each case, so a title that stays does so
// because of the guard.
TEST_F(TitleForms, DeletionIsRefusedWhileTheJournalOrASettlementHoldsTheTitle)
{
    titulo(1, 700, {"50", "50", "50"});
    // The settlement refers to bill 7002, which the message has to name as instalment 2.
    exec(QStringLiteral("INSERT INTO RECEBER_BAIXA (NUMERO, EMPRESA, FATURA, VALOR_RECEBIDO, DATA_RECEBIMENTO, "
                        "CONTA_CORRENTE, PLANO_CONTAS, ESPECIE, LACTO_USUARIO, LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) "
                        "VALUES (1, 1, 7002, 10, '2026-02-01', 1, 100, 1, 'A', 'B', '2026-02-01', '10:00:00')"));
    titulo(1, 701, {"80"}, "DOC2");
    // The title and the journal are tied by lot 55, within the same company. Both this update and
    // the entry below are needed for the guard to have something to find.
    exec(QStringLiteral("UPDATE RECEBER SET LOTE_CONTABILIDADE = 55 WHERE RECEBER = 701"));
    exec(QStringLiteral("INSERT INTO CONTABIL (EMPRESA, DATA, LANCAMENTO, CONTA_DEVEDORA, CONTA_CREDORA, HISTORICO, "
                        "LCT_USUARIO, LCT_TERMINAL, LCT_DATA, LCT_HORA) VALUES (1, '2026-01-05', 55, 100, 200, 'VENDA', "
                        "'A', 'B', '2026-01-05', '10:00:00')"));
    titulo(1, 702, {"40", "60"}, "DOC3");
    TLCT_RECEBER f;
    FormDriver::run(f, [&](FormDriver &d) {
        // Opens a title by number, confirms its deletion and returns the dialogs as one text. The
        // script is set after the title is loaded, so messages from loading it are not part of the
        // result.
        auto excluir = [&](const char *numero) {
            f.dbReceber->clear();
            d.type(QStringLiteral("dbReceber"), QString::fromLatin1(numero));
            d.key(Qt::Key_Return);
            f.MNURapido->hide();
            Dialogs::script({Dialogs::Yes});
            d.key(Qt::Key_F4);
            return Dialogs::shownTexts().join(QLatin1Char('|'));
        };
        EXPECT_TRUE(excluir("700").contains(QStringLiteral("A parcela 2 possui 1 baixa(s)")));
        EXPECT_TRUE(excluir("701").contains(QStringLiteral("Primeiro você precisa apagar o lançamento na contabilidade !!!")));
        excluir("702");
        // After a deletion that goes through, the form shows no title at all.
        EXPECT_TRUE(f.Dados().IsEmpty());
    });
    EXPECT_EQ(valor("SELECT LIST(RECEBER, ',') FROM (SELECT RECEBER FROM RECEBER ORDER BY RECEBER)"),
              QStringLiteral("700,701"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM RECEBER_PARCELA WHERE RECEBER = 702")).toInt(), 0);
    // 150 of title 700 plus 80 of title 701; the 100 of title 702 is gone. The settlement of 10
    // does not lower the sum, because it was inserted as a bare row and the instalment's received
    // amount was left at 0.
    EXPECT_EQ(valor("SELECT CAST(SUM(SALDO) AS INTEGER) FROM RECEBER_ABERTO WHERE EMPRESA = 1"), QStringLiteral("230"));
}

TEST_F(TitleForms, PickListShowsEveryInstalmentAndHandsBackThePickedBill)
{
    titulo(1, 700, {"100", "100", "100"});
    exec(QStringLiteral("UPDATE RECEBER_PARCELA SET VALOR_RECEBIDO = 100 WHERE FATURA = 7003"));
    // Set to 0 first, so that 7003 at the end can only come from the pick.
    FaturaReceber = 0;
    TCONSULTA_TITULO_RECEBER lista;
    FormDriver::run(lista, [&](FormDriver &d) {
        EXPECT_EQ(lista.Caption(), QStringLiteral("CONSULTA DE TITULOS"));
        d.type(QStringLiteral("txtLancamento"), QStringLiteral("700"));
        d.key(Qt::Key_Return);
        ASSERT_EQ(lista.PARCELAS.RecordCount(), 3);
        // The focus has to be in the grid for the key typed further down to reach it.
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbgParcelas"));
        lista.PARCELAS.setRecNo(2);
        EXPECT_EQ(lista.PARCELAS.FieldByName(QStringLiteral("NUMERO_PARCELA")).AsString(), QStringLiteral("2/3"));
        lista.PARCELAS.setRecNo(3); // settled: listed with nothing open
        EXPECT_EQ(lista.PARCELAS.FieldByName(QStringLiteral("VALOR_RECEBER")).AsDecimal(), Decimal());
        // A letter typed in the grid takes the current row and closes the list. The cursor is on
        // row 3, so bill 7003 is handed back although it is already settled.
        d.type(QStringLiteral("x"));
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_EQ(FaturaReceber, 7003);
}

// The alerts are opened by class name, as registered, and read through their common base. A new
// entry in the table has to name a class derived from AlertaReceber, because the cast below is not
// checked.
TEST_F(TitleForms, AlertsShowTheirLines)
{
    const struct {
        const char *classe;
        QStringList linhas;
    } casos[] = {
        {"TfrmErro_Parcelamento",
         {QStringLiteral("Atenção !"), QStringLiteral("A soma das parcelas"),
          QStringLiteral("Deverá ser igual ao do Valor Total do título.")}},
        {"TfrmErro_Receber",
         {QStringLiteral("ATENÇÃO"), QStringLiteral("VALOR A RECEBER INFORMADO"),
          QStringLiteral("MAIOR QUE O VALOR EM ABERTO !!!"), QStringLiteral("CORRIJA O VALOR DO RECEBIMENTO.")}},
        {"TfrmRestricao_Financeira", {QStringLiteral("Atenção !!!"), QStringLiteral("Cliente com restrição financeira.")}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.classe);
        QStringList linhas;
        QString titulo;
        // The values are copied while the alert is open and OK ends it; without that click
        // AbrirFormulario would not return. The handler refers to variables of this pass of the
        // loop, so each pass arms its own.
        FormDriver::onNextModal([&](FormDriver &d) {
            titulo = d.form().Caption();
            linhas = static_cast<AlertaReceber &>(d.form()).Linhas();
            d.click(QStringLiteral("cmdOK"));
        });
        EXPECT_TRUE(AbrirFormulario(QString::fromLatin1(c.classe)));
        EXPECT_EQ(titulo, QStringLiteral("Alerta"));
        EXPECT_EQ(linhas, c.linhas);
    }
}

// Two customers and five orders, arranged so that each wrong choice of orders gives a limit of its
// own. The run is made with a reversed period, with a proper one, and then for the other company
// by calling the function directly.
TEST_F(TitleForms, CreditLimitRunCountsTheWorkingCompanysApprovedOrdersOnly)
{
    // This customer has no orders and a limit of 777, which shows that a run leaves such a limit
    // alone and does not set it to 0.
    exec(QStringLiteral("INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP, "
                        "LIMITE) VALUES (1, 11, 'F', 'SEM PEDIDO', 'SEM PEDIDO', 7, 'RUA C', 'CENTRO', '80.000-000', 777)"));
    const struct {
        int empresa, pedido;
        const char *emissao, *total, *situacao;
    } pedidos[] = {
        {1, 600, "2026-01-10", "3000.00", "S"}, {1, 601, "2026-03-31", "1500.50", "S"},
        {1, 602, "2026-02-01", "5000.00", "N"}, {1, 604, "2026-04-01", "800.00", "S"},
        {2, 603, "2026-02-01", "9000.00", "S"},
    };
    for (const auto &p : pedidos) {
        ::Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("INSERT INTO PEDIDO (EMPRESA, PEDIDO, EMISSAO, TRANSACAO, ESPECIE, FORMAPGTO, SITUACAO, "
                                "CLIENTE, VENDEDOR, TRANSPORTADOR, TABELA, ROMANEIO, CONFERENCIA, DESCONTO, ENTRADA, TOTAL) "
                                "VALUES (:EMPRESA, :PEDIDO, :EMISSAO, 2, 1, 1, :SITUACAO, 10, 1, 1, 1, 0, 'N', 0, 0, :TOTAL)"));
        q.setParam(QStringLiteral("EMPRESA"), p.empresa);
        q.setParam(QStringLiteral("PEDIDO"), p.pedido);
        q.setParam(QStringLiteral("EMISSAO"), QDate::fromString(QString::fromLatin1(p.emissao), Qt::ISODate));
        q.setParam(QStringLiteral("SITUACAO"), QString::fromLatin1(p.situacao));
        q.setParam(QStringLiteral("TOTAL"), QVariant::fromValue(dec(p.total)));
        q.ExecSQL();
    }
    // Reads both limits anew at each call, ordered by customer, so one comparison covers the
    // customer that changes and the one that must not.
    auto limites = [&] {
        return valor("SELECT LIST(CLIENTE || ':' || CAST(LIMITE AS INTEGER), ',') FROM "
                     "(SELECT CLIENTE, LIMITE FROM CLIENTE WHERE CLIENTE IN (10, 11) ORDER BY CLIENTE)");
    };
    TfrmAtualizaCredito f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.Caption(), QStringLiteral("Atualização de Crédito"));
        // a final date before the initial one runs nothing
        d.type(QStringLiteral("txtDataInicial"), QStringLiteral("01032026"));
        d.type(QStringLiteral("txtDataFinal"), QStringLiteral("31012026"));
        d.click(QStringLiteral("cmdOK"));
        EXPECT_EQ(limites(), QStringLiteral("10:0,11:777"));
        // Both fields still hold the reversed period, so they are emptied before the new dates are
        // typed.
        f.txtDataInicial->clear();
        f.txtDataFinal->clear();
        d.type(QStringLiteral("txtDataInicial"), QStringLiteral("01012026"));
        d.type(QStringLiteral("txtDataFinal"), QStringLiteral("31032026"));
        d.click(QStringLiteral("cmdOK"));
        EXPECT_TRUE(Dialogs::shownTexts().contains(QStringLiteral("Concluido !!!")));
        EXPECT_EQ(f.StatusBar1->currentMessage(), QStringLiteral("10"));
    });
    // (3000.00 + 1500.50) / 3 cut to 1500; the customer without orders keeps 777
    EXPECT_EQ(limites(), QStringLiteral("10:1500,11:777"));
    // the other company's run counts its own order: 9000 / 3
    EXPECT_EQ(AtualizarLimitesCredito(dm.CONEXAO, 2, QDate(2026, 1, 1), QDate(2026, 3, 31)), 1);
    EXPECT_EQ(limites(), QStringLiteral("10:3000,11:777"));
}

} // namespace
