// The tax-set register driven as a user does it: only a supervisor changes
// sets, a set changed to the five values of another is refused, a new set
// takes the company regime's defaults and the values of its transaction and
// is checked on save, a deleted set takes its accumulator rows with it, and
// the replication dialog makes a set under other states from the one shown.
#include "../register_fixture.h"
#include "tax_fixture.h"

#include "registers/tax_set_forms.h"

#include "core/refdata/reference_loader.h"

#include "core/ui/actions.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Each test names a set through the global hand-over values, builds the form, drives it by keys
// inside FormDriver::run and reads the outcome back with valor(). In these tests F2 starts a new
// set, F3 edits, F4 deletes, F5 saves and F6 gives up the edit. Sets 1 and 2 share transaction 2,
// group 7 and origin SP and differ in destination alone.
class TaxSetForm : public TaxFixture<RegisterFormsTest>
{
protected:
    void SetUp() override
    {
        // Brings up the database, the form registrations and the company of the tax ground before
        // the rows of this register are added.
        TaxFixture<RegisterFormsTest>::SetUp();
        grupo(7, QStringLiteral("BEBIDAS"));
        aliquota(1, QStringLiteral("DENTRO DO ESTADO"), QStringLiteral("18"));
        aliquota(2, QStringLiteral("INTERESTADUAL"), QStringLiteral("12"));
        transacao(1, QStringLiteral("VENDA"), QStringLiteral("S"), QStringLiteral("5"));
        transacao(2, QStringLiteral("VENDA FORA"), QStringLiteral("S"), QStringLiteral("6"));
        cfop(5102, QStringLiteral("VENDA NO ESTADO"));
        cfop(6102, QStringLiteral("VENDA INTERESTADUAL"));
        conjunto(2, 7, 1, QStringLiteral("SP"), QStringLiteral("PR"), 6102, 2);
        // One change of destination, RJ to PR, is enough to give this set the key of set 1.
        conjunto(2, 7, 2, QStringLiteral("SP"), QStringLiteral("RJ"), 6102, 2);
        // Only set 2 has an accumulator row, so a count over the whole table tells what became of
        // it.
        acumulador(2, 7, 2, 1, QStringLiteral("1"), QStringLiteral("100"));
    }
    // the set the document forms name through the hand-over values
    static void entregar(const char *transacao, const char *origem, const char *destino)
    {
        // These are globals, so the call must come before the form is built. The group is always
        // 7; a transaction of 0 with blank states is how the new-set test starts without naming a
        // set.
        TributacaoTransacao = QString::fromLatin1(transacao);
        TributacaoGrupo = QStringLiteral("7");
        TributacaoUFOrigem = QString::fromLatin1(origem);
        TributacaoUFDestino = QString::fromLatin1(destino);
    }
    // the page of the control to the front, as a click on its tab does
    static void substituir(FormDriver &d, const char *controle, const char *texto)
    {
        QWidget *w = d.widget(QString::fromLatin1(controle));
        auto &f = dynamic_cast<CadastroBase &>(d.form());
        // PageControl may be null, in which case the loop does nothing. isAncestorOf also finds a
        // control nested deeper in the page.
        for (int i = 0; f.PageControl && i < f.PageControl->count(); ++i)
            if (f.PageControl->widget(i)->isAncestorOf(w))
                f.PageControl->setCurrentIndex(i);
        // Ctrl+A selects the old content so that typing replaces it. An empty texto types nothing
        // and leaves the old content selected, so a caller that wants the field blank must press
        // Delete afterwards.
        d.key(QString::fromLatin1(controle), Qt::Key_A, Qt::ControlModifier);
        d.type(QString::fromLatin1(controle), QString::fromLatin1(texto));
    }
    QString destino(int conjunto_)
    {
        // Searches by set number alone, so the number must be unique across transactions and
        // groups in the test; a missing set gives an empty text.
        return valor(QStringLiteral("SELECT UF_DESTINO FROM CONJUNTO_TRIBUTACAO WHERE CONJUNTO = :C"), {conjunto_}).toString();
    }
};

TEST_F(TaxSetForm, OnlyASuperUserOrSupervisorChangesASet)
{
    struct Usuario {
        const char *nome, *super;
        bool altera;
    };
    // The three rows separate the two ways in: MARIA with N is refused, SUPERVISOR is let in by
    // name despite the N, and MARIA is let in by the S.
    for (const Usuario u : {Usuario{"MARIA", "N", false}, Usuario{"SUPERVISOR", "N", true}, Usuario{"MARIA", "S", true}}) {
        SCOPED_TRACE(std::string(u.nome) + u.super);
        // The user is set before the form is built, as the access message and the enabled buttons
        // are checked as soon as it runs.
        UsuarioAtual = QString::fromLatin1(u.nome);
        UsuarioSuper = QString::fromLatin1(u.super);
        entregar("2", "SP", "RJ");
        // An empty script for each round keeps an answer queued by an earlier one from replying to
        // a dialog here.
        Dialogs::script({});
        TfrmCadConjuntoTributacao f;
        FormDriver::run(f, [&](FormDriver &d) {
            EXPECT_EQ(texto(d, QStringLiteral("dbCodigo")), QStringLiteral("2"));
            EXPECT_EQ(Dialogs::shownTexts().contains(QStringLiteral("Acesso negado !")), !u.altera);
            for (int tag : {2, 3, 4})
                EXPECT_EQ(f.acao(tag)->isEnabled(), u.altera) << tag;
            EXPECT_EQ(f.btnReplicacao->isEnabled(), u.altera);
            d.key(Qt::Key_F3);
            // The refused user tries to type, save and use the transaction button all the same:
            // the keys must have no effect even with the buttons disabled, and the state checked
            // below must still be Browse.
            if (!u.altera) {
                d.type(QStringLiteral("dbDescricao"), QStringLiteral("MUDOU"));
                d.key(Qt::Key_F5);
                d.click(QStringLiteral("btnTransacao"));
                EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Somente o administrador do sistema possui acesso !"));
            }
            EXPECT_EQ(f.Dados().State(), u.altera ? DataSetState::Edit : DataSetState::Browse);
            // The edit opened by F3 is given up, with Yes queued for the question, so the form
            // does not close in the middle of an edit.
            if (u.altera) {
                Dialogs::script({Dialogs::Yes});
                d.key(Qt::Key_F6);
            }
        });
        // Still the description written by conjunto(), so neither the refused typing nor the
        // abandoned edit reached the database.
        EXPECT_EQ(valor(QStringLiteral("SELECT DESCRICAO FROM CONJUNTO_TRIBUTACAO WHERE CONJUNTO = 2")).toString(),
                  QStringLiteral("SP X RJ"));
    }
}

TEST_F(TaxSetForm, ASetChangedToTheKeyOfAnotherIsRefusedAndADeletedSetTakesItsAccumulators)
{
    // Transactions 5 and 6 have the type S and digit 6 of transaction 2, so moving set 2 to them
    // changes its key but not its kind of operation.
    transacao(5, QStringLiteral("VENDA FORA ATACADO"), QStringLiteral("S"), QStringLiteral("6"));
    transacao(6, QStringLiteral("VENDA FORA VAREJO"), QStringLiteral("S"), QStringLiteral("6"));
    // Set 3 holds 5, 7, SP, MG, the key set 2 will run into once its destination is MG and its
    // transaction becomes 5.
    conjunto(5, 7, 3, QStringLiteral("SP"), QStringLiteral("MG"), 6102, 2);
    entregar("2", "SP", "RJ");
    TfrmCadConjuntoTributacao f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F3);
        // The key becomes 2, 7, SP, PR, which is set 1's. The save is refused, the form stays in
        // Edit and the row still says RJ.
        substituir(d, "dbDestino", "PR");
        d.key(Qt::Key_F5);
        EXPECT_EQ(Dialogs::shownTexts().last(),
                  QStringLiteral("Já Existe Um Conjunto Cadastrado !!!\nA transação, o grupo, a origem e o destino "
                                 "informados já são do conjunto 1."));
        EXPECT_EQ(f.Dados().State(), DataSetState::Edit);
        EXPECT_EQ(destino(2), QStringLiteral("RJ"));
        // the set compared with itself as loaded is no repetition
        substituir(d, "dbDestino", "RJ");
        d.key(Qt::Key_F5);
        // A failed ASSERT returns from this lambda only, so the checks after FormDriver::run are
        // still made. The texts shown are printed because a refused save explains itself there.
        ASSERT_EQ(f.Dados().State(), DataSetState::Browse) << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();
        d.key(Qt::Key_F3);
        substituir(d, "dbDestino", "MG");
        d.key(Qt::Key_F5);
        ASSERT_EQ(f.Dados().State(), DataSetState::Browse) << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(destino(2), QStringLiteral("MG"));

        // a change of the transaction is a change of the key too
        d.key(Qt::Key_F3);
        substituir(d, "dbTransacao", "5");
        d.key(Qt::Key_F5);
        EXPECT_TRUE(Dialogs::shownTexts().last().endsWith(QStringLiteral("já são do conjunto 3.")));
        // The refusal left the form in Edit, so another value can be typed without F3. No set
        // holds 6, 7, SP, MG, and the save goes through.
        substituir(d, "dbTransacao", "6");
        d.key(Qt::Key_F5);
        ASSERT_EQ(f.Dados().State(), DataSetState::Browse) << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();
        // its accumulator row went with it
        EXPECT_EQ(valor(QStringLiteral("SELECT TRANSACAO FROM CONJUNTO_ACUMULADOR")).toInt(), 6);

        // The answer is queued before the key, since the question is asked while F4 is being
        // handled.
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F4);
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Confirma a Exclusão?"));
    });
    // Of three sets, 1 and 3 remain; the only accumulator row went with set 2.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CONJUNTO_TRIBUTACAO")).toInt(), 2);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CONJUNTO_ACUMULADOR")).toInt(), 0);
}

TEST_F(TaxSetForm, TheReplicationDialogMakesTheSetUnderTheNewStates)
{
    entregar("2", "SP", "RJ");
    TfrmCadConjuntoTributacao f;
    FormDriver::run(f, [&](FormDriver &d) {
        // The handler is registered before the click, because the dialog opens and closes within
        // click() and there is no later moment to drive it.
        FormDriver::onNextModal([&](FormDriver &r) {
            EXPECT_EQ(r.find<QLineEdit>(QStringLiteral("edtDestinoExistente"))->text(), QStringLiteral("RJ"));
            EXPECT_EQ(r.find<QLineEdit>(QStringLiteral("edtOrigem"))->text(), QStringLiteral("SP"));
            // Typed in lower case on purpose: pr must meet set 1, stored as PR, and the mg typed
            // next must be stored as MG.
            r.type(QStringLiteral("edtDestino"), QStringLiteral("pr"));
            r.click(QStringLiteral("btnOk"));
            EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Conjunto Já Cadastrado !!!"));
            r.key(QStringLiteral("edtDestino"), Qt::Key_A, Qt::ControlModifier);
            r.type(QStringLiteral("edtDestino"), QStringLiteral("mg"));
            r.click(QStringLiteral("btnOk"));
            EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Concluído !!!"));
            // Success does not close the dialog, so the test has to leave it by btnSair for the
            // click outside to return.
            EXPECT_TRUE(r.isOpen());
            r.click(QStringLiteral("btnSair"));
        });
        d.click(QStringLiteral("btnReplicacao"));
        // Zero proves that the dialog opened and the handler ran; otherwise the checks inside it
        // would be skipped unnoticed.
        EXPECT_EQ(FormDriver::pendingModals(), 0);
    });
    // The copy takes number 3, after 1 and 2, and brings along one accumulator row like that of
    // set 2.
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CONJUNTO_ACUMULADOR WHERE CONJUNTO = 3")).toInt(), 1);
    EXPECT_EQ(destino(3), QStringLiteral("MG"));
}

TEST_F(TaxSetForm, ANewSetTakesTheRegimeAndTransactionDefaultsAndIsCheckedOnSave)
{
    // Replaces the company made in SetUp before the form is opened, so the defaults checked below,
    // PIS 0.65 and COFINS CST 1, are those of this regime.
    empresa(QStringLiteral("02 - Lucro Presumido"));
    entregar("0", "", "");
    TfrmCadConjuntoTributacao f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        ASSERT_EQ(f.Dados().State(), DataSetState::Insert);
        EXPECT_EQ(texto(d, QStringLiteral("dbCodigo")), QStringLiteral("3")); // after the group's 1 and 2
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbTransacao"));
        EXPECT_EQ(dbvalue::toDecimal(f.Dados().value(QStringLiteral("ALIQUOTA_PIS"))), Decimal::fromInvariantString(QStringLiteral("0.65")));
        EXPECT_EQ(dbvalue::toInt(f.Dados().value(QStringLiteral("CST_COFINS"))), 1);
        // Without a control name the text goes to the focused field, here dbTransacao as just
        // checked. Return leaves the field, which brings in the values of the transaction.
        d.type(QStringLiteral("1"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(texto(d, QStringLiteral("dbOrigem")), QStringLiteral("SP"));
        EXPECT_EQ(texto(d, QStringLiteral("dbDestino")), QStringLiteral("SP"));
        // Only the operation digit of transaction 1 is filled in; the user completes the code,
        // here to 5102.
        EXPECT_EQ(texto(d, QStringLiteral("dbCFOP")), QStringLiteral("5"));
        substituir(d, "dbCFOP", "5102");
        substituir(d, "dbAliquota", "1");
        d.key(Qt::Key_Return);
        EXPECT_EQ(dbvalue::toDecimal(f.Dados().value(QStringLiteral("BC_ICMS"))), Decimal(100));
        // SP is already there, but typing it again and leaving the field is what makes the form
        // compose the description from the two states.
        substituir(d, "dbDestino", "SP");
        d.key(Qt::Key_Return);
        EXPECT_EQ(texto(d, QStringLiteral("dbDescricao")), QStringLiteral("SP X SP"));

        // CST 20 announces a reduced base while BC_ICMS is still the full 100, so the save is
        // refused and the focus goes back to the CST. With 0 the same set is saved.
        substituir(d, "dbCST_ICMS", "20");
        d.key(Qt::Key_F5);
        EXPECT_TRUE(Dialogs::shownTexts().last().startsWith(QStringLiteral("Atenção: Você Informou que tem redução")));
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbCST_ICMS"));
        ASSERT_EQ(f.Dados().State(), DataSetState::Insert);

        substituir(d, "dbCST_ICMS", "0");
        d.key(Qt::Key_F5);
        ASSERT_EQ(f.Dados().State(), DataSetState::Browse) << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();
    });
    // The parts are joined into one text, so a NULL in any of them makes the whole NULL and the
    // comparison fails. PIS appears as 0.650000, with the six decimals the database returns.
    EXPECT_EQ(valor(QStringLiteral("SELECT CFOP || '|' || ALIQUOTA_PIS || '|' || USUARIO FROM CONJUNTO_TRIBUTACAO "
                                   "WHERE TRANSACAO = 1"))
                  .toString(),
              QStringLiteral("5102|0.650000|Joao Silva"));
}

} // namespace

// The set's IBS/CBS codes are checked against the official tables when it
// is saved: a classification of another CST, one that exists nowhere, a
// presumed credit the classification does not admit; a set that leaves the
// classification to the product keeps only its CST.
TEST_F(TaxSetForm, TheIbsCbsCodesOfASetAreCheckedAgainstTheOfficialTablesOnSave)
{
    // The codes are checked against these tables, so they are loaded before any form is opened.
    referencias::CarregadorReferencias(dm.CONEXAO).TabelasIbsCbs();
    // By its name alone this user may change sets; without that right F3 would not reach Edit.
    UsuarioAtual = QStringLiteral("SUPERVISOR");
    const struct {
        const char *cst, *classe, *credito, *mensagem; // mensagem empty: saved
    } casos[] = {
        {"200", "000001", "", "IBS/CBS do conjunto de tributação: a classificação tributária 000001 é do CST 000, não do CST 200."},
        {"000", "999999", "", "IBS/CBS do conjunto de tributação: a classificação tributária 999999 não existe na tabela oficial."},
        {"", "000001", "", "IBS/CBS do conjunto de tributação: falta o CST do IBS/CBS."},
        {"000", "000001", "05", "IBS/CBS do conjunto de tributação: a classificação tributária 000001 não admite crédito presumido."},
        {"999", "", "", "IBS/CBS do conjunto de tributação: o CST do IBS/CBS 999 não existe na tabela oficial."},
        {"200", "200030", "", ""},
        {"000", "", "", ""},
    };
    // All cases work on set 2 in one database, so their order counts: the refused ones leave the
    // row alone, then 200 with 200030 is saved, and the last case has to clear that classification
    // again.
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.cst) + "/" + c.classe);
        entregar("2", "SP", "RJ");
        Dialogs::script({});
        TfrmCadConjuntoTributacao f;
        FormDriver::run(f, [&](FormDriver &d) {
            d.key(Qt::Key_F3);
            for (const auto &[controle, texto] : {std::pair{"dbCST_IBSCBS", c.cst}, std::pair{"dbCClassTrib", c.classe},
                                                  std::pair{"dbCCredPres", c.credito}}) {
                substituir(d, controle, texto);
                // substituir() leaves the old content selected when the text is empty; Delete
                // removes it. Without this the last case would keep 200030 from the case before.
                if (!*texto)
                    d.key(QString::fromLatin1(controle), Qt::Key_Delete);
            }
            d.key(Qt::Key_F5);
            if (*c.mensagem) {
                // The message is looked for as one whole line, as the dialog may hold other lines
                // around it.
                EXPECT_TRUE(Dialogs::shownTexts().last().split(QLatin1Char('\n')).contains(QString::fromUtf8(c.mensagem)))
                    << Dialogs::shownTexts().last().toStdString();
                EXPECT_EQ(f.Dados().State(), DataSetState::Edit);
                // A refused save leaves the edit open; F6 with Yes abandons it before the form
                // closes.
                Dialogs::script({Dialogs::Yes});
                d.key(Qt::Key_F6);
            } else {
                EXPECT_EQ(f.Dados().State(), DataSetState::Browse) << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();
            }
        });
        if (!*c.mensagem) {
            // COALESCE keeps an empty classification from making the whole text NULL, so the last
            // case reads 000/ instead of nothing.
            EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(CST_IBSCBS, '') || '/' || COALESCE(CCLASSTRIB, '') FROM CONJUNTO_TRIBUTACAO "
                                           "WHERE CONJUNTO = 2"))
                          .toString(),
                      QString::fromLatin1(c.cst) + QLatin1Char('/') + QString::fromLatin1(c.classe));
        }
    }
    // what was refused was never written
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CONJUNTO_TRIBUTACAO WHERE CCLASSTRIB = '999999'")).toInt(), 0);
}

// The accountant keeps the IBS/CBS rates by date from the tax-set register:
// the rates in force are shown, a new year's are typed and saved, a rate
// outside 0 to 100 is refused.
TEST_F(TaxSetForm, TheIbsCbsRatesByDateAreKeptFromTheTaxSetRegister)
{
    entregar("2", "SP", "RJ");
    Dialogs::script({});
    TfrmCadConjuntoTributacao f;
    FormDriver::run(f, [&](FormDriver &d) {
        FormDriver::onNextModal([&](FormDriver &r) {
            auto &taxas = dynamic_cast<CadastroBase &>(r.form());
            // The test inserts no rates, so the row in force from 1 January 2026, with CBS 0.9,
            // has to come with the database.
            EXPECT_EQ(taxas.Dados().value(QStringLiteral("VIGENCIA")).toDate(), QDate(2026, 1, 1));
            EXPECT_EQ(dbvalue::toDecimal(taxas.Dados().value(QStringLiteral("CBS"))), Decimal::fromString(QStringLiteral("0.9")));
            r.key(Qt::Key_F2);
            // Typed as a user does, day first and with decimal commas; the query at the end reads
            // the same values as 2027-01-01 and with points.
            r.type(QStringLiteral("dbVigencia"), QStringLiteral("01/01/2027"));
            r.type(QStringLiteral("dbDescricao"), QStringLiteral("2027"));
            r.type(QStringLiteral("dbIbsUf"), QStringLiteral("0,05"));
            r.type(QStringLiteral("dbIbsMunicipio"), QStringLiteral("0,05"));
            r.type(QStringLiteral("dbCbs"), QStringLiteral("120"));
            r.key(Qt::Key_F5);
            EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("As alíquotas do IBS e da CBS são percentuais de 0 a 100."));
            // The refusal of 120 keeps the new row open with its other fields, so only the CBS
            // rate is typed again before saving.
            r.key(QStringLiteral("dbCbs"), Qt::Key_A, Qt::ControlModifier);
            r.type(QStringLiteral("dbCbs"), QStringLiteral("0,8"));
            r.key(Qt::Key_F5);
            EXPECT_EQ(taxas.Dados().State(), DataSetState::Browse) << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();
            // Closes the dialog so that the click that opened it can return.
            r.key(Qt::Key_Escape);
        });
        d.click(QStringLiteral("btnAliquotasIbsCbs"));
        EXPECT_EQ(FormDriver::pendingModals(), 0);
    });
    // The two IBS parts of 0.05 add up to 0.1000 and CBS reads 0.8000, so the refused 120 was not
    // what got stored.
    EXPECT_EQ(valor(QStringLiteral("SELECT CAST(IBS_UF + IBS_MUNICIPIO AS VARCHAR(20)) || '|' || CAST(CBS AS VARCHAR(20)) "
                                   "FROM ALIQUOTA_IBSCBS WHERE VIGENCIA = '2027-01-01'"))
                  .toString(),
              QStringLiteral("0.1000|0.8000"));
}
