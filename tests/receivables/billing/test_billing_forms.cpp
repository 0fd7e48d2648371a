// The card, bordereau and billing forms as a clerk works them: each opens
// from its menu entry; a card is created, kept and deleted with its
// entries; a card of another company is not found; the card grid types a
// comma for a point and Enter goes on column by column; the billing terms need a
// bank; the billing form bills the month once and tells so; the bordereau
// is saved with its items and printed.
#include "billing_seed.h"

#include "tests/registers/register_fixture.h"

#include "core/forms/edit_grid.h"
#include "core/mainmenu/main_menu.h"
#include "core/report/report_output.h"
#include "receivables/billing/billing_forms.h"
#include "receivables/bordereaux/bordereau_form.h"
#include "receivables/cards/card_forms.h"
#include "receivables/receivables_registration.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>

namespace
{

// Runs the forms against the billing registers, on top of the fixture that the register forms use.
// Company 1 has three billed customers, 21 to 23, and company 2 has one.
class BillingForms : public RegisterFormsTest
{
protected:
    void SetUp() override
    {
        RegisterFormsTest::SetUp();
        // The receivables forms have to be registered before a test opens them by menu entry or by
        // class name.
        RegistrarFormulariosReceber();
        semente_cobranca::cadastros(dm.CONEXAO);
        // The selected card is kept outside the fixture, so it is cleared to keep one test's card
        // from reaching the next.
        FichaSelecionada = 0;
    }
    // Reads a single value as a whole number; a value that cannot be converted gives 0.
    long long contar(const QString &sql) { return scalar(sql).toLongLong(); }
};

TEST_F(BillingForms, EachFormOpensFromItsMenuEntry)
{
    const struct {
        const char *entrada, *classe;
        bool comando;
    } casos[] = {{"MNUFichaFinanceira", "TLCT_FICHA", false},
                 {"MNUBorderodeCobranca", "TLCT_BORDERO", false},
                 {"MNUCobrancaCliente", "TfrmCobranca_Cliente", false}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.entrada);
        QString visto;
        // The hook is set before the form is opened, because a modal form holds the call until it
        // closes. If no form appears, `visto` stays empty and the comparison fails.
        FormDriver::onNextModal([&](FormDriver &d) { visto = d.form().objectName(); });
        EXPECT_TRUE(k.comando ? ExecutarComandoMenu(QString::fromLatin1(k.entrada))
                              : ExecutarItemMenu(QString::fromLatin1(k.entrada)));
        EXPECT_EQ(visto, QString::fromLatin1(k.classe));
    }
    // the forms reached from those: the card register from the card's tools,
    // the billing terms and the e-mail from the billing form
    for (const char *classe : {"TCADFICHA", "TPESQUISA_FICHA", "TCADCOBRANCA", "TETIQUETA_CLIENTE",
                               "TfrmEnviarEmail_Cobranca"}) {
        SCOPED_TRACE(classe);
        QString visto;
        FormDriver::onNextModal([&](FormDriver &d) { visto = d.form().objectName(); });
        EXPECT_TRUE(AbrirFormulario(QString::fromLatin1(classe)));
        EXPECT_EQ(visto, QString::fromLatin1(classe));
    }
}

TEST_F(BillingForms, CardIsCreatedKeptAndDeletedWithItsEntries)
{
    // Puts the generator at 40 so that the new card gets number 41, which the rest of the test
    // relies on.
    exec(QStringLiteral("SET GENERATOR GEN_FICHA TO 40"));
    TCADFICHA cadastro;
    // The keys stand for new (F2), save (F5) and close (F9). The description is typed in small
    // letters and is expected in capitals in the table.
    FormDriver::run(cadastro, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        d.type(QStringLiteral("dbCliente"), QStringLiteral("10"));
        d.type(QStringLiteral("dbDescricao"), QStringLiteral("mensalidade"));
        d.key(Qt::Key_F5);
        d.key(Qt::Key_F9);
    });
    ASSERT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM FICHA WHERE EMPRESA = 1 AND FICHA = 41 AND CLIENTE = 10 "
                                    "AND DESCRICAO = 'MENSALIDADE'")),
              1)
        << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();

    // the entry form: the card's balance, a new entry, the other company's card not found
    exec(QStringLiteral("INSERT INTO FICHA (EMPRESA, FICHA, SITUACAO, CLIENTE, DESCRICAO, LCTO_USUARIO, LCTO_TERMINAL, "
                        "LCTO_DATA, LCTO_HORA) VALUES (2, 77, 'N', 10, 'OUTRA', 'Ana', 'X', '2026-12-01', '10:00:00')"));
    // The card is chosen before the entry form is built, and the form then opens on it with its
    // customer and a balance of zero.
    FichaSelecionada = 41;
    TLCT_FICHA lancamentos;
    FormDriver::run(lancamentos, [&](FormDriver &d) {
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlSaldo"))->text(), QStringLiteral("0,00"));
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlCliente"))->text(), QStringLiteral("00010-MERCADO BOM LTDA"));
        TDMFicha &m = lancamentos.modulo();
        d.key(Qt::Key_F2);
        ASSERT_EQ(m.ITEM.State(), DataSetState::Insert);
        m.ITEM.FieldByName(QStringLiteral("HISTORICO")).setAsString(QStringLiteral("MENSALIDADE DEZEMBRO"));
        m.ITEM.FieldByName(QStringLiteral("CREDITO")).setAsString(QStringLiteral("150,00"));
        d.key(Qt::Key_F5);
        // Typing the number again and pressing Return makes the form look the card up anew, so the
        // balance comes from the saved entry: a credit of 150,00 and no debit.
        d.find<QLineEdit>(QStringLiteral("txtFicha"))->clear();
        d.type(QStringLiteral("txtFicha"), QStringLiteral("41"));
        d.key(QStringLiteral("txtFicha"), Qt::Key_Return);
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlSaldo"))->text(), QStringLiteral("150,00"));
        d.find<QLineEdit>(QStringLiteral("txtFicha"))->clear();
        // Card 77 does exist, in company 2. The message therefore shows that the search keeps to
        // the working company, not merely that the number is unknown.
        d.type(QStringLiteral("txtFicha"), QStringLiteral("77"));
        d.key(QStringLiteral("txtFicha"), Qt::Key_Return);
        EXPECT_TRUE(Dialogs::shownTexts().contains(QStringLiteral("Atençao: Ficha Não Encontrada !!!")));
        d.key(Qt::Key_F9);
    });
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM FICHA_ITEM WHERE FICHA = 41 AND CREDITO = 150")), 1);

    TCADFICHA exclusao;
    // The answer to the confirmation is prepared before the form runs, since the question comes up
    // in the middle of the F4 key.
    Dialogs::script({Dialogs::Yes});
    FormDriver::run(exclusao, [&](FormDriver &d) {
        ASSERT_TRUE(exclusao.Carregar(41));
        d.key(Qt::Key_F4);
        d.key(Qt::Key_F9);
    });
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM FICHA WHERE FICHA = 41")), 0);
    // The entry saved above has to go with its card; deleting only the card would leave it without
    // an owner.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM FICHA_ITEM WHERE FICHA = 41")), 0);
}

TEST_F(BillingForms, CardGridTypesACommaForEachPointAndGoesOnWithEnter)
{
    exec(QStringLiteral("INSERT INTO FICHA (EMPRESA, FICHA, SITUACAO, CLIENTE, DESCRICAO, LCTO_USUARIO, LCTO_TERMINAL, "
                        "LCTO_DATA, LCTO_HORA) VALUES (1, 41, 'N', 10, 'MENSALIDADE', 'Ana', 'X', '2026-12-01', "
                        "'10:00:00')"));
    FichaSelecionada = 41;
    TLCT_FICHA lancamentos;
    FormDriver::run(lancamentos, [&](FormDriver &dr) {
        TDMFicha &m = lancamentos.modulo();
        dr.key(Qt::Key_F2);
        ASSERT_EQ(m.ITEM.State(), DataSetState::Insert);
        // A new entry starts in the HISTORICO column, and Return then leads to CREDITO, DEBITO and
        // DATA in that order.
        ASSERT_EQ(lancamentos.dbgItem->campoAtual(), QStringLiteral("HISTORICO"));
        dr.focus(QStringLiteral("dbgItem"));
        // the key that opens the cell and the keys typed in it alike
        dr.type(QStringLiteral("REF.12"));
        dr.key(Qt::Key_Return);
        EXPECT_EQ(lancamentos.dbgItem->campoAtual(), QStringLiteral("CREDITO"));
        // Here the point is the very key that opens the cell. It must be changed as well, so that
        // .5 is taken as ,5 and stored as 0.5.
        dr.type(QStringLiteral(".5"));
        dr.key(Qt::Key_Return);
        EXPECT_EQ(lancamentos.dbgItem->campoAtual(), QStringLiteral("DEBITO"));
        dr.type(QStringLiteral("1.25"));
        // The cell's editor is read before Return, while it is still open, to see the comma on the
        // screen and not just the value stored later.
        auto *celula = qobject_cast<QLineEdit *>(dr.focused());
        ASSERT_TRUE(celula);
        EXPECT_EQ(celula->text(), QStringLiteral("1,25"));
        dr.key(Qt::Key_Return);
        EXPECT_EQ(lancamentos.dbgItem->campoAtual(), QStringLiteral("DATA"));
        // The change is not limited to the amount columns: REF.12 in the text column is kept as
        // REF,12.
        EXPECT_EQ(m.ITEM.FieldByName(QStringLiteral("HISTORICO")).AsString(), QStringLiteral("REF,12"));
        // Expected amounts are written with a point, as `Decimal::fromString` is given them here,
        // though the grid shows a comma.
        EXPECT_EQ(m.ITEM.FieldByName(QStringLiteral("CREDITO")).AsDecimal(), Decimal::fromString(QStringLiteral("0.5")));
        EXPECT_EQ(m.ITEM.FieldByName(QStringLiteral("DEBITO")).AsDecimal(), Decimal::fromString(QStringLiteral("1.25")));
        dr.key(Qt::Key_F5);
        dr.key(Qt::Key_F9);
    });
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM FICHA_ITEM WHERE FICHA = 41 AND CREDITO = 0.5 AND "
                                    "DEBITO = 1.25")),
              1)
        << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
}

TEST_F(BillingForms, BillingTermsNeedABank)
{
    // The form loads the customer selected here, so this is set before it is built.
    ClienteSelecionado = semente_cobranca::kPrimeiroCliente;
    TCADCOBRANCA cadastro;
    FormDriver::run(cadastro, [&](FormDriver &d) {
        EXPECT_EQ(cadastro.Dados().FieldByName(QStringLiteral("CLIENTE")).AsInteger(), semente_cobranca::kPrimeiroCliente);
        // The action numbers follow the function keys: 2 and 4 are the F2 and F4 that create and
        // delete in the card register.
        EXPECT_EQ(cadastro.acao(2), nullptr); // no new or delete here
        EXPECT_EQ(cadastro.acao(4), nullptr);
        d.key(Qt::Key_F3);
        // Bank 0 counts as none. The save is refused and the form stays in editing, so the bank
        // can be corrected and F5 pressed again without a second F3.
        cadastro.Dados().FieldByName(QStringLiteral("COBRANCA_BANCO")).setValue(0);
        d.key(Qt::Key_F5);
        EXPECT_TRUE(Dialogs::shownTexts().contains(QStringLiteral("Informe o Código do Banco !!!")));
        EXPECT_TRUE(cadastro.editando());
        cadastro.Dados().FieldByName(QStringLiteral("COBRANCA_BANCO")).setValue(756);
        cadastro.Dados().FieldByName(QStringLiteral("COBRANCA_VALOR")).setAsString(QStringLiteral("250,00"));
        d.key(Qt::Key_F5);
        EXPECT_FALSE(cadastro.editando());
        d.key(Qt::Key_F9);
    });
    EXPECT_EQ(contar(QStringLiteral("SELECT CAST(COBRANCA_VALOR AS INTEGER) FROM CLIENTE WHERE CLIENTE = %1")
                         .arg(semente_cobranca::kPrimeiroCliente)),
              250);
}

TEST_F(BillingForms, BillingFormBillsTheWorkingCompanysCustomersOnceAMonth)
{
    TfrmCobranca_Cliente f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.CLIENTE.RecordCount(), 3); // the other company's customer is not listed
        // A fixed date keeps both runs in December 2026, whatever day the test runs on.
        f.txtEmissao->setDate(QDate(2026, 12, 15));
        QAction *financeiro = f.MNURapido->findChild<QAction *>(QStringLiteral("MNUGerarFinanceiro"));
        ASSERT_NE(financeiro, nullptr);
        // Each run asks for a confirmation, so one Yes is queued before each trigger.
        Dialogs::addAnswers({Dialogs::Yes});
        financeiro->trigger();
        EXPECT_EQ(f.ultimoAviso, QStringLiteral("Concluído !!!"));
        EXPECT_EQ(f.COBRANCA.RecordCount(), 3);
        Dialogs::addAnswers({Dialogs::Yes});
        financeiro->trigger();
        // The second run for the month creates nothing and reports the three customers as already
        // billed, so the table still has 3 titles at the end.
        EXPECT_TRUE(f.ultimoAviso.contains(QStringLiteral("3 cliente(s) já cobrado(s) neste mês.")))
            << f.ultimoAviso.toStdString();
        d.key(Qt::Key_Escape);
    });
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM RECEBER")), 3);
}

TEST_F(BillingForms, BordereauIsSavedWithItsItemsAndPrinted)
{
    exec(QStringLiteral("INSERT INTO COBRADOR (EMPRESA, COBRADOR, NOME) VALUES (1, 3, 'PEDRO COBRADOR')"));
    exec(QStringLiteral("INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, ESPECIE) "
                        "VALUES (700, 1, 10, 'DOC', '2026-11-01', 100, 1, 1)"));
    // The due date is set from the current date, five days ahead, so the instalment is never
    // overdue when the test runs.
    exec(QStringLiteral("INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, DIAS, "
                        "VALOR_RECEBIDO, VALOR_DESCONTO, BANCO) VALUES (700, 700, 1, 100, CURRENT_DATE + 5, 30, 0, 0, 0)"));
    TLCT_BORDERO f;
    // Starting from 0 lets the check after the form closes notice that no number was ever given.
    int numero = 0;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        ClientDataSet &b = f.modulo().BORDERO;
        ASSERT_EQ(b.State(), DataSetState::Insert);
        // The bordereau has its number as soon as F2 starts it, before it is saved. It is kept
        // here to compare with the instalment later.
        numero = int(b.FieldByName(QStringLiteral("BORDERO")).AsInteger());
        d.type(QStringLiteral("dbCobrador"), QStringLiteral("3"));
        d.type(QStringLiteral("dbHistorico"), QStringLiteral("rota sul"));
        f.IncluirLancamento();
        // The item is identified by its instalment: 700 is the FATURA inserted above, and its 100
        // must show as the total after saving.
        f.modulo().ITEM.FieldByName(QStringLiteral("FATURA")).setValue(700);
        d.key(Qt::Key_F5);
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlQuantidade"))->text(), QStringLiteral("1"));
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlTotal"))->text(), QStringLiteral("100,00"));
        d.key(Qt::Key_F8);
        d.key(Qt::Key_F9);
    });
    ASSERT_GT(numero, 0);
    // The link is stored on the instalment, whose BORDERO column receives the bordereau's number.
    EXPECT_EQ(contar(QStringLiteral("SELECT BORDERO FROM RECEBER_PARCELA WHERE FATURA = 700")), numero);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM BORDERO WHERE COBRADOR = 3 AND HISTORICO = 'ROTA SUL'")), 1);
    // The print made with F8 is kept by the form and read after the form has closed, so `f` must
    // still exist here.
    ASSERT_NE(f.UltimaImpressao(), nullptr);
    const ReportPage &p = f.UltimaImpressao()->Documento().pages.front();
    // The texts are looked up by their place on the page, collector at 4 and item at 9. A change
    // of the report's layout means changing these numbers; the instalment is printed with seven
    // digits, 700 as 0000700.
    EXPECT_TRUE(p.text(4).contains(QStringLiteral("PEDRO COBRADOR")));
    EXPECT_TRUE(p.text(9).contains(QStringLiteral("0000700")));
}

} // namespace
