// The adjustment entries by keys: one number sequence for every company,
// taken again when the entry is saved (so an entry another station saved
// meanwhile keeps its number), "Último" of the working company, the
// adjustment code searched with F1, and the record of the last box ticked.
#include "tests/support/register_db.h"

#include "taxbooks/assessment/adjustment_entry_form.h"
#include "taxbooks/taxbooks_registration.h"

#include "core/access/form_launcher.h"
#include "core/ui/form_driver.h"

#include <QCheckBox>
#include <QLabel>

#include <gtest/gtest.h>

namespace
{

// Drives the adjustment entry form by keys on a test database and then checks the rows it leaves
// in the table. The seeds give company 1 entry 15 and company 2 entry 4, so a number counted per
// company (5) cannot pass for one counted over both (16). One test makes two entries on the same
// open form while a second connection inserts between F2 and F5; the other goes straight to the
// table by SQL.
class LancamentoImposto : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        RegistrarFormulariosEscritaFiscal();
        // Code 3 exists in both companies under different descriptions, so the name shown tells
        // whose row was found.
        for (const char *sql : {
                 "INSERT INTO IMPOSTO_CADASTRO (EMPRESA, CODIGO, DESCRICAO) VALUES (2, 1, 'ICMS')",
                 "INSERT INTO IMPOSTO_AJUSTE (EMPRESA, CODIGO, DESCRICAO, IMPOSTO, OPERACAO) VALUES (1, 3, 'DA MATRIZ', 1, 1)",
                 "INSERT INTO IMPOSTO_AJUSTE (EMPRESA, CODIGO, DESCRICAO, IMPOSTO, OPERACAO) VALUES (2, 3, 'CREDITO PRESUMIDO', 1, 1)",
                 "INSERT INTO IMPOSTO_LANCAMENTO (EMPRESA, NUMERO, DATA, AJUSTE, VALOR) VALUES (1, 15, '2024-03-01', 3, 10)",
                 "INSERT INTO IMPOSTO_LANCAMENTO (EMPRESA, NUMERO, DATA, AJUSTE, VALOR) VALUES (2, 4, '2024-03-01', 3, 10)",
             })
            exec(QString::fromLatin1(sql));
        EmpresaAtual = 2;
    }
    void TearDown() override
    {
        FormRegistry::liberarInstancias();
        RegisterDbTest::TearDown();
    }
};

TEST_F(LancamentoImposto, NumbersAreSharedByTheCompaniesAndTakenAgainWhenAnotherStationSaved)
{
    // Plays the other station, with its own connection to the same database.
    Connection outra;
    outra.params() = db.params();
    outra.Open();
    TLCT_IMPOSTO f;
    FormDriver::run(f, [&](FormDriver &dr) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("LANÇAMENTO DE IMPOSTOS"));
        EXPECT_EQ(f.pnlUltimo->text(), QStringLiteral("4"));
        EXPECT_FALSE(f.chkE111->isEnabled());
        dr.key(Qt::Key_F2);
        // 15 is the highest number of both companies, so the next is 16, although the panel shows
        // 4.
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("NUMERO")).AsInteger(), 16);
        EXPECT_EQ(dr.focusedName(), QStringLiteral("dbData"));
        EXPECT_TRUE(f.chkE111->isEnabled() && f.chkE111->isChecked());
        dr.focus(QStringLiteral("dbAjuste"));
        // Queued before F1, because the key opens the search as a modal window.
        FormDriver::onNextModal([](FormDriver &s) { s.key(Qt::Key_Return); });
        dr.key(Qt::Key_F1);
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("AJUSTE")).AsInteger(), 3);
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("NOME_AJUSTE")).AsString().toUpper(),
                  QStringLiteral("CREDITO PRESUMIDO"));
        f.chkE116->setChecked(true); // with E111: the later box wins
        dr.type(QStringLiteral("dbValor"), QStringLiteral("25"));
        dr.key(Qt::Key_F5);
        // ASSERT leaves only the lambda; the dialog texts explain a refused save.
        ASSERT_FALSE(f.editando()) << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(f.chkE116->isChecked());
        EXPECT_FALSE(f.chkE111->isChecked());

        // another station saves company 1's entry 17 while this one is typed
        dr.key(Qt::Key_F2);
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("NUMERO")).AsInteger(), 17);
        ::Query q(&outra);
        q.setSQL(QStringLiteral("INSERT INTO IMPOSTO_LANCAMENTO (EMPRESA, NUMERO, DATA, AJUSTE) VALUES (1, 17, "
                                "'2024-03-02', 3)"));
        q.ExecSQL();
        f.Dados().FieldByName(QStringLiteral("AJUSTE")).setValue(3);
        dr.key(Qt::Key_F5);
        ASSERT_FALSE(f.editando()) << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
        // F2 only proposed 17. Company 1 holds it by now, so saving moves this entry to 18.
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("NUMERO")).AsInteger(), 18);
    });
    // Entry 17 has no SPED record because the plain INSERT gave none; 18 carries E111, the box F2
    // ticks by itself. The filter leaves out the seeded 4 and 15.
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(EMPRESA || ':' || NUMERO || ':' || TRIM(COALESCE(REG_SPED, '-'))) FROM "
                                    "(SELECT * FROM IMPOSTO_LANCAMENTO WHERE NUMERO > 15 ORDER BY NUMERO)"))
                  .toString(),
              QStringLiteral("2:16:E116,1:17:-,2:18:E111"));
}

TEST_F(LancamentoImposto, ANumberTwoCompaniesWouldShareIsRefused)
{
    // Company 1 holds 15. No form is involved, so the refusal comes from the database itself.
    EXPECT_THROW(exec(QStringLiteral("INSERT INTO IMPOSTO_LANCAMENTO (EMPRESA, NUMERO, DATA, AJUSTE) VALUES (2, 15, "
                                     "'2024-03-02', 3)")),
                 DbError);
}

} // namespace
