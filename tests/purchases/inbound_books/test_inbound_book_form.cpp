// The fiscal book rows of one inbound invoice as the clerk corrects them:
// what Enter fills in each column and which CFOP the supplier's state
// refuses (pure), then the form on a database: a new row numbered after the
// last one and filled by the column rules, saved; a CFOP refused and
// emptied; Excluir taking the rows of all three tables of the invoice and
// no other, once confirmed; Delete writing at once; a row changed by another station not
// overwritten; another company's invoice not opened.
#include "tests/purchases/inbound/inbound_seed.h"
#include "tests/support/register_db.h"

#include "purchases/inbound/inbound_book_rows.h"
#include "purchases/inbound/inbound_data_module.h"
#include "purchases/inbound_books/book_row_rules.h"
#include "purchases/inbound_books/inbound_book_form.h"
#include "purchases/purchases_registration.h"

#include "core/access/form_launcher.h"
#include "core/forms/edit_grid.h"
#include "core/ui/form_driver.h"

#include <QTabWidget>

#include <gtest/gtest.h>

namespace {

using namespace entrada_semente;

Decimal d(const char *t) { return Decimal::fromString(QString::fromLatin1(t)); }
// A null pointer stands for a column the rule leaves alone, which differs from "0", a value the
// rule writes.
std::optional<Decimal> od(const char *t) { return t ? std::optional<Decimal>(d(t)) : std::nullopt; }

// The rule is tested without a form or a database: it gets the column and the row's values and
// returns what to fill, so an empty result means the cell stays as it is.
TEST(RegrasLivroEntrada, EnterFillsFromTheOtherColumns)
{
    // The row starts with the accounting value, base and rate, and ends with outras. A base of 80
    // under 100 puts 20 in outras and warns; 120 only warns; a base of 0 sets the rate to 0 and
    // isentas to 100 without a warning. The ICMS is base times rate, with half a cent going to the
    // even one: 33.33 at 18% is 5.9994, so 6.00, and 0.25 at 10% is 0.025, so 0.02. ISENTAS fills
    // outras only while outras is zero.
    const struct {
        const char *nome, *campo;
        LinhaLivroICMS linha;
        const char *base, *aliquota, *icms, *isentas, *outras;
        bool aviso;
    } casos[] = {
        {"valor contábil vira base", "VALOR_CONTABIL", {d("100"), d("0"), d("0"), d("0"), d("0"), d("0")}, "100", nullptr, nullptr, nullptr, nullptr, false},
        {"valor contábil zero", "VALOR_CONTABIL", {d("0"), d("5"), d("0"), d("0"), d("0"), d("0")}, nullptr, nullptr, nullptr, nullptr, nullptr, false},
        {"base menor que o contábil", "BASE_CALCULO", {d("100"), d("80"), d("0"), d("0"), d("0"), d("0")}, nullptr, nullptr, nullptr, nullptr, "20", true},
        {"base maior que o contábil", "BASE_CALCULO", {d("100"), d("120"), d("0"), d("0"), d("0"), d("0")}, nullptr, nullptr, nullptr, nullptr, nullptr, true},
        {"base zero: isento", "BASE_CALCULO", {d("100"), d("0"), d("18"), d("0"), d("0"), d("0")}, nullptr, "0", nullptr, "100", nullptr, false},
        {"base igual ao contábil", "BASE_CALCULO", {d("100"), d("100"), d("0"), d("0"), d("0"), d("0")}, nullptr, nullptr, nullptr, nullptr, nullptr, false},
        {"alíquota, arredondada ao centavo", "ALIQUOTA", {d("40"), d("33.33"), d("18"), d("0"), d("0"), d("0")}, nullptr, nullptr, "6.00", nullptr, nullptr, false},
        {"meio centavo para o par", "ALIQUOTA", {d("1"), d("0.25"), d("10"), d("0"), d("0"), d("0")}, nullptr, nullptr, "0.02", nullptr, nullptr, false},
        {"alíquota zero", "ALIQUOTA", {d("40"), d("40"), d("0"), d("9"), d("0"), d("0")}, nullptr, nullptr, nullptr, nullptr, nullptr, false},
        {"isentas: o resto em outras", "ISENTAS", {d("100"), d("80"), d("0"), d("0"), d("0"), d("0")}, nullptr, nullptr, nullptr, nullptr, "100", false},
        {"isentas com outras já", "ISENTAS", {d("100"), d("80"), d("0"), d("0"), d("0"), d("20")}, nullptr, nullptr, nullptr, nullptr, nullptr, false},
        {"coluna sem regra", "CST_ICMS", {d("100"), d("0"), d("0"), d("0"), d("0"), d("0")}, nullptr, nullptr, nullptr, nullptr, nullptr, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // The warning's text is passed in by the caller; the rule only decides whether it is
        // returned.
        const EfeitoEnterLivro e = RegraEnterLivroEntrada(QString::fromLatin1(c.campo), c.linha, MensagensLivroEntrada().baseDifere);
        EXPECT_EQ(e.baseCalculo, od(c.base));
        EXPECT_EQ(e.aliquota, od(c.aliquota));
        EXPECT_EQ(e.valorIcms, od(c.icms));
        EXPECT_EQ(e.isentas, od(c.isentas));
        EXPECT_EQ(e.outras, od(c.outras));
        EXPECT_EQ(e.aviso.isEmpty(), !c.aviso);
    }
    // The rule returns these texts with a carriage return between the lines; the form tests below
    // see the same messages with a line feed.
    const QString estadual = QStringLiteral("Atenção: CFOP Inválido para operação estadual !\rFORNECEDOR DE OUTRO ESTADO !!!");
    const QString interestadual =
        QStringLiteral("Atenção: CFOP inválido para operação interestadual !\rFORNECEDOR DO MESMO ESTADO !!!");
    // The company is in PR in every case. A CFOP starting with 1 needs a supplier of the same
    // state and one starting with 2 a supplier of another; 3102 and 5102 pass here whatever the
    // state.
    const struct {
        const char *cfop, *ufFornecedor;
        QString recusa;
    } cfops[] = {{"1102", "SP", estadual}, {"1102", "PR", {}},           {"2102", "PR", interestadual},
                 {"2102", "SP", {}},       {"3102", "PR", {}},           {"5102", "SP", {}}};
    for (const auto &c : cfops)
        EXPECT_EQ(RecusaCFOPEntrada(QString::fromLatin1(c.cfop), QString::fromLatin1(c.ufFornecedor), QStringLiteral("PR"),
                                    MensagensLivroEntrada()),
                  c.recusa)
            << c.cfop << " " << c.ufFornecedor;
}

// Each test starts with two invoices of company 1 whose book rows are already made, so a test that
// changes invoice 10 can check that 11 stays as it was.
class LivroEntradaForm : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        // The base class goes first, because everything after it works on dm.CONEXAO.
        RegisterDbTest::SetUp();
        RegistrarFormulariosCompras();
        cadastros(dm.CONEXAO);
        exec(QStringLiteral("INSERT INTO MARCA (MARCA, DESCRICAO) VALUES (1, 'ACME')"));
        exec(QStringLiteral("INSERT INTO GRUPO_TRIBUTACAO (GRUPO, DESCRICAO) VALUES (1, 'TRIBUTADO')"));
        compra_semente::produto(dm.CONEXAO, 1, 2);
        // invoice 10 from the supplier of the company's state, 11 from São Paulo
        nota(dm.CONEXAO, 1, 10);
        item(dm.CONEXAO, 1, 10, 1, 1, QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("2"));
        nota(dm.CONEXAO, 1, 11, kFornecedorSP);
        // CFOP 2102 suits a supplier of another state, so the row made from this item agrees with
        // the rule the form applies.
        item(dm.CONEXAO, 1, 11, 1, 1, QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("3"), 2102);
        // The book rows are made from the items, so this must come after the items are inserted.
        GerarEscrituracaoEntrada(dm.CONEXAO, 1, 10);
        GerarEscrituracaoEntrada(dm.CONEXAO, 1, 11);
        // The form takes its invoice from this global, so a test that wants another one sets it
        // before opening the form.
        NumeroNFEntrada = 10;
    }
    void TearDown() override
    {
        // Form instances are released while the base class still has its database up, so this
        // stays ahead of its TearDown.
        FormRegistry::liberarInstancias();
        RegisterDbTest::TearDown();
    }
    long long contar(const QString &sql) { return scalar(sql).toLongLong(); }
    // Company 1 is fixed in the query, so the count does not follow EmpresaAtual when a test
    // changes it.
    long long linhas(const char *tabela, int numero)
    {
        return contar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE EMPRESA = 1 AND NUMERO = %2")
                          .arg(QLatin1String(tabela))
                          .arg(numero));
    }
    // types the text into the grid's current cell and presses Enter there
    static void digitar(FormDriver &dr, const char *texto)
    {
        dr.type(QString::fromLatin1(texto));
        // Enter is what runs the column rule and moves the cursor on; typing alone does neither.
        dr.key(Qt::Key_Return);
    }
};

// The warning about the base is expected exactly once, from the 80 typed over the 100 that the
// accounting value had filled in.
TEST_F(LivroEntradaForm, ANewRowComesAfterTheLastAndIsFilledByTheColumnRules)
{
    ASSERT_EQ(linhas("NF_ENTRADA_ESCRITURA", 10), 1);
    // The steps are registered before the form is opened, because AbrirFormulario returns only
    // after the modal form closes. They must therefore end with F9.
    FormDriver::onNextModal([&](FormDriver &dr) {
        auto &f = static_cast<TfrmNFENTRADA_ESCRITURA &>(dr.form());
        ClientDataSet &r = f.modulo().ICMS;
        EXPECT_EQ(f.windowTitle(), QStringLiteral("LANÇAMENTOS FISCAIS"));
        EXPECT_EQ(f.pgEscrita->currentIndex(), 0);
        EXPECT_EQ(f.modulo().FEDERAL.RecordCount(), 2); // PIS and COFINS
        EXPECT_EQ(f.modulo().ACUMULADOR.RecordCount(), 1);
        dr.key(Qt::Key_F2);
        ASSERT_EQ(r.State(), DataSetState::Insert);
        // The invoice has one row, as asserted above, so the new one is number 2.
        EXPECT_EQ(r.FieldByName(QStringLiteral("SEQUENCIA")).AsInteger(), 2);
        EXPECT_EQ(f.dbgICMS->campoAtual(), QStringLiteral("CST_ICMS"));
        dr.focus(QStringLiteral("dbgICMS"));
        digitar(dr, "0");
        EXPECT_EQ(f.dbgICMS->campoAtual(), QStringLiteral("CFOP"));
        digitar(dr, "1102");
        EXPECT_EQ(f.dbgICMS->campoAtual(), QStringLiteral("VALOR_CONTABIL"));
        // The accounting value is copied to the base, which the next entry then replaces.
        digitar(dr, "100");
        EXPECT_EQ(r.FieldByName(QStringLiteral("BASE_CALCULO")).AsDecimal(), d("100"));
        // 100 - 80 = 20 goes to outras, and the warning checked after the form closes is shown
        // here.
        digitar(dr, "80");
        EXPECT_EQ(r.FieldByName(QStringLiteral("OUTRAS")).AsDecimal(), d("20"));
        // 80 x 18% = 14.40.
        digitar(dr, "18");
        EXPECT_EQ(r.FieldByName(QStringLiteral("VALOR_ICMS")).AsDecimal(), d("14.40"));
        EXPECT_EQ(f.dbgICMS->campoAtual(), QStringLiteral("VALOR_ICMS"));
        dr.key(Qt::Key_F5);
        EXPECT_EQ(r.State(), DataSetState::Browse);
        dr.key(Qt::Key_F9);
    });
    ASSERT_TRUE(AbrirFormulario(QStringLiteral("TfrmNFENTRADA_ESCRITURA")));
    EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Atenção: A base de cálculo difere do valor contábil !")});
    // The saved row is read from the table, so values that stayed only in the form's dataset would
    // not pass.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM NF_ENTRADA_ESCRITURA WHERE EMPRESA = 1 AND NUMERO = 10 AND "
                                    "SEQUENCIA = 2 AND CST_ICMS = 0 AND CFOP = 1102 AND VALOR_CONTABIL = 100 AND "
                                    "BASE_CALCULO = 80 AND ALIQUOTA = 18 AND VALOR_ICMS = 14.4 AND OUTRAS = 20")),
              1);
}

TEST_F(LivroEntradaForm, ACfopOfTheWrongStateIsRefusedAndEmptied)
{
    // Invoice 11 has the supplier from São Paulo and 10 the one from the company's state, so each
    // of the first two CFOPs is wrong for its invoice. A null text marks a CFOP that must be
    // accepted.
    const struct {
        int numero;
        const char *cfop;
        const char *recusa;
    } casos[] = {{11, "1102", "Atenção: CFOP Inválido para operação estadual !\nFORNECEDOR DE OUTRO ESTADO !!!"},
                 {10, "2102", "Atenção: CFOP inválido para operação interestadual !\nFORNECEDOR DO MESMO ESTADO !!!"},
                 {10, "3102", nullptr}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cfop);
        NumeroNFEntrada = c.numero;
        Dialogs::script({Dialogs::Yes}); // the cancel
        FormDriver::onNextModal([&](FormDriver &dr) {
            auto &f = static_cast<TfrmNFENTRADA_ESCRITURA &>(dr.form());
            dr.key(Qt::Key_F3);
            dr.focus(QStringLiteral("dbgICMS"));
            f.dbgICMS->focarCampo(QStringLiteral("CFOP"));
            digitar(dr, c.cfop);
            const Field &cfop = f.modulo().ICMS.FieldByName(QStringLiteral("CFOP"));
            if (c.recusa) {
                // A refused CFOP is cleared and the cursor stays on it, so the clerk has to type
                // another.
                EXPECT_TRUE(cfop.IsNull());
                EXPECT_EQ(f.dbgICMS->campoAtual(), QStringLiteral("CFOP"));
            } else {
                EXPECT_EQ(cfop.AsInteger(), 3102);
                EXPECT_EQ(f.dbgICMS->campoAtual(), QStringLiteral("VALOR_CONTABIL"));
            }
            // F6 drops the edit, using the scripted Yes, so neither the emptied CFOP nor 3102
            // reaches the table.
            dr.key(Qt::Key_F6);
            dr.key(Qt::Key_F9);
        });
        ASSERT_TRUE(AbrirFormulario(QStringLiteral("TfrmNFENTRADA_ESCRITURA")));
        const QStringList vistos = Dialogs::shownTexts();
        // contains() compares whole messages, not parts of them. For the accepted CFOP it looks
        // for an empty text, which must not be among those shown.
        EXPECT_EQ(vistos.contains(QString::fromUtf8(c.recusa ? c.recusa : "")), c.recusa != nullptr)
            << vistos.join(QLatin1Char('|')).toStdString();
    }
    // The search covers every invoice, so it also proves that none of the three cancelled edits
    // was saved.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM NF_ENTRADA_ESCRITURA WHERE CFOP IS NULL OR CFOP = 3102")), 0);
}

// The scripted answers are used up in order: No and Yes for the two F4 presses, then Yes for the
// Delete key. Another question in between would shift them.
TEST_F(LivroEntradaForm, ExcluirTakesEveryRowOfTheInvoiceAndDeleteWritesAtOnce)
{
    FormDriver::onNextModal([&](FormDriver &dr) {
        auto &f = static_cast<TfrmNFENTRADA_ESCRITURA &>(dr.form());
        dr.key(Qt::Key_F4); // answered No: every row stays
        EXPECT_FALSE(f.modulo().ICMS.IsEmpty());
        EXPECT_FALSE(f.modulo().FEDERAL.IsEmpty());
        dr.key(Qt::Key_F4); // Yes
        EXPECT_TRUE(f.modulo().ICMS.IsEmpty());
        EXPECT_TRUE(f.modulo().FEDERAL.IsEmpty());
        // These two datasets are not open, so only the other three tables are emptied and counted.
        EXPECT_FALSE(f.modulo().IPI.Active());
        EXPECT_FALSE(f.modulo().SUBSTITUICAO.Active());
        // Insert: the first row of an invoice without rows, its amounts at 0
        dr.focus(QStringLiteral("dbgICMS"));
        dr.key(Qt::Key_Insert);
        ClientDataSet &r = f.modulo().ICMS;
        // Numbering starts at 1 again once the invoice has no rows.
        EXPECT_EQ(r.FieldByName(QStringLiteral("SEQUENCIA")).AsInteger(), 1);
        EXPECT_EQ(r.FieldByName(QStringLiteral("VALOR_CONTABIL")).AsDecimal(), Decimal());
        // IsNull tells a real zero from an empty field, which comparing the decimal alone may not.
        EXPECT_FALSE(r.FieldByName(QStringLiteral("OUTRAS")).IsNull());
        // The value is set on the field instead of being typed, so no Enter rule is involved.
        r.FieldByName(QStringLiteral("CFOP")).setValue(1102);
        dr.key(Qt::Key_F5);
        // The count comes from the database while the form is still open, so F5 itself has written
        // the row.
        EXPECT_EQ(linhas("NF_ENTRADA_ESCRITURA", 10), 1);
        // Delete asks, then the row is gone from the database too
        dr.focus(QStringLiteral("dbgICMS"));
        // No F5 follows this, so the zero count after the form closes shows that Delete wrote by
        // itself.
        dr.key(Qt::Key_Delete);
        EXPECT_TRUE(r.IsEmpty());
        dr.key(Qt::Key_F9);
    });
    const char *tabelas[] = {"NF_ENTRADA_ESCRITURA", "NF_ENTRADA_FEDERAL", "NF_ENTRADA_ACUMULADOR"};
    std::vector<long long> outra;
    for (const char *t : tabelas) {
        // Each table must have rows beforehand, or finding none afterwards would prove nothing.
        EXPECT_GT(linhas(t, 10), 0) << t;
        // Kept in the order of tabelas, because the loop after the form closes matches both by
        // index.
        outra.push_back(linhas(t, 11));
    }
    Dialogs::script({Dialogs::No, Dialogs::Yes, Dialogs::Yes});
    ASSERT_TRUE(AbrirFormulario(QStringLiteral("TfrmNFENTRADA_ESCRITURA")));
    // The grid's Delete asks with its own wording, which tells its question apart from the two of
    // Excluir.
    EXPECT_EQ(Dialogs::shownTexts(), (QStringList{QStringLiteral("Confirma a Exclusão?"), QStringLiteral("Confirma a Exclusão?"),
                                                  QStringLiteral("Confirma a exclusão ? ")}));
    for (size_t i = 0; i < std::size(tabelas); ++i) {
        EXPECT_EQ(linhas(tabelas[i], 10), 0) << tabelas[i];
        EXPECT_EQ(linhas(tabelas[i], 11), outra[i]) << tabelas[i]; // the other invoice keeps its rows
    }
    // Without this, an invoice 11 that never had ICMS rows would pass the comparison as 0 equal to
    // 0.
    EXPECT_GT(outra[0], 0);
}

TEST_F(LivroEntradaForm, ARowChangedByAnotherStationIsNotOverwritten)
{
    // A second connection to the same database plays the other station. Its parameters must be
    // copied before Open.
    Connection outra;
    outra.params() = db.params();
    outra.Open();
    FormDriver::onNextModal([&](FormDriver &dr) {
        auto &f = static_cast<TfrmNFENTRADA_ESCRITURA &>(dr.form());
        ::Query q(&outra);
        // This runs after the form has loaded its rows, so the form still holds the old accounting
        // value when it tries to save 70.
        q.setSQL(QStringLiteral("UPDATE NF_ENTRADA_ESCRITURA SET VALOR_CONTABIL = 55 WHERE EMPRESA = 1 AND NUMERO = 10"));
        q.ExecSQL();
        dr.key(Qt::Key_F3);
        f.modulo().ICMS.FieldByName(QStringLiteral("VALOR_CONTABIL")).setValue(QVariant::fromValue(d("70")));
        dr.key(Qt::Key_F5);
        // The clerk must be told that the save failed, not just find the change missing.
        EXPECT_FALSE(Dialogs::shownTexts().isEmpty());
        // A failed save may leave the row in edit, so it is cancelled before F9 closes the form.
        if (f.editando())
            f.modulo().ICMS.Cancel();
        dr.key(Qt::Key_F9);
    });
    ASSERT_TRUE(AbrirFormulario(QStringLiteral("TfrmNFENTRADA_ESCRITURA")));
    // The other station's 55 must remain, not the 70 entered in the form.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM NF_ENTRADA_ESCRITURA WHERE EMPRESA = 1 AND NUMERO = 10 AND "
                                    "VALOR_CONTABIL = 55")),
              1);
}

TEST_F(LivroEntradaForm, AnotherCompanysInvoiceIsNotOpened)
{
    // NumeroNFEntrada is still 10, an invoice of company 1, so only the company differs.
    EmpresaAtual = 2;
    FormDriver::onNextModal([&](FormDriver &dr) {
        auto &f = static_cast<TfrmNFENTRADA_ESCRITURA &>(dr.form());
        EXPECT_EQ(f.numero(), 0);
        EXPECT_TRUE(f.modulo().ICMS.IsEmpty());
        // With no invoice loaded, F2 must not start a row, as it would belong to no invoice.
        dr.key(Qt::Key_F2);
        EXPECT_NE(f.modulo().ICMS.State(), DataSetState::Insert);
        dr.key(Qt::Key_F9);
    });
    ASSERT_TRUE(AbrirFormulario(QStringLiteral("TfrmNFENTRADA_ESCRITURA")));
    // The invoice's own row in company 1 is still there after the form closes.
    EXPECT_EQ(linhas("NF_ENTRADA_ESCRITURA", 10), 1);
}

} // namespace
