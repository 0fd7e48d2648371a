// The fiscal sequence forms on a real database with two companies: the
// register of the NF row (one per company, the certificate password kept
// sealed and never shown, the search handing over its pick), the form that
// sets the next number (refused only for a number an invoice of the same
// company carries), the NFC-e numbering register and the confirmation
// before an order takes its number.
#include "numbering_fixture.h"

#include "invoicing/fiscal_numbering.h"
#include "invoicing/numbering_confirm.h"
#include "invoicing/numbering_forms.h"

#include "core/mainmenu/main_menu.h"

#include <QLabel>
#include <QLineEdit>

#include <chrono>
#include <future>
#include <thread>

namespace {

using NumberingForms = NumberingFormsTest;

// Company 1 starts at 20 and has issued 11; company 2 has issued 10. Accepting 10 shows that going
// below the current number is allowed as long as no invoice of the same company carries it. The
// cases run in order in one form, so the stored number goes 20, 20, 10, 25.
TEST_F(NumberingForms, NextNumberIsRefusedOnlyWhenAnInvoiceOfTheSameCompanyCarriesIt)
{
    sequencia(1, 20);
    sequencia(2, 70);
    nota(1, 1, 11);
    nota(2, 2, 10);
    const struct {
        const char *digitado;
        bool aceito;
        long long fica; // company 1's next number afterwards
    } casos[] = {
        {"", false, 20},   // "Informe o Numero da Última Nota Fiscal"
        {"11", false, 20}, // this company's invoice 11
        {"10", true, 10},  // only company 2 issued 10
        {"25", true, 25},
    };
    abrir("TCADSEQNFSAIDA", [&](FormDriver &d) {
        auto *txt = d.find<QLineEdit>(QStringLiteral("txtProxima"));
        EXPECT_EQ(txt->text(), QStringLiteral("20"));
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("SB_Panel0"))->text(), QStringLiteral("Pressione <ESC> para sair"));
        for (const auto &c : casos) {
            SCOPED_TRACE(c.digitado);
            txt->clear();
            // Empties the list of shown notices; otherwise the refusal of 11 would still be there
            // when the case of 10 expects none.
            Dialogs::script({});
            // The added letter and dash have to be filtered out while typing. In the first case
            // they are all that is typed, so the box stays empty and Return meets an empty number.
            d.type(QStringLiteral("txtProxima"), QString::fromLatin1(c.digitado) + QStringLiteral("x-"));
            EXPECT_EQ(txt->text(), QString::fromLatin1(c.digitado)); // digits only
            d.key(Qt::Key_Return);
            EXPECT_EQ(scalar(QStringLiteral("SELECT NUMERO FROM NF WHERE EMPRESA = 1")).toLongLong(), c.fica);
            if (c.aceito) {
                EXPECT_TRUE(Dialogs::shownTexts().isEmpty());
                EXPECT_EQ(d.find<QLabel>(QStringLiteral("SB_Panel0"))->text(), QStringLiteral("ATUALIZAÇÃO CONCLUIDA..."));
            } else {
                // The first character decides the expected text: an empty entry is asked for, a
                // number already issued is named in the refusal.
                EXPECT_EQ(ultimoAviso(), *c.digitado ? QStringLiteral("A NOTA FISCAL 11 ,JA FOI EMITIDA VERIFIQUE NO "
                                                                      "LIVRO FISCAL NF SAIDA")
                                                     : QStringLiteral("Informe o Numero da Última Nota Fiscal"));
                // A refusal puts the user back in the box to correct the number.
                EXPECT_EQ(d.focusedName(), QStringLiteral("txtProxima"));
            }
        }
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT NUMERO FROM NF WHERE EMPRESA = 2")).toLongLong(), 70);
}

// The other workstation takes 20 in an open transaction and keeps the row. The form has to wait
// for that commit and then store 30; if it gave up instead, the completion text would not appear,
// and if its write were lost, the final number would not be 30.
TEST_F(NumberingForms, NextNumberWaitsForAnotherWorkstationTakingANumber)
{
    sequencia(1, 20);
    // Makes the order certain: the form opens only after the thread has taken its number and so
    // holds the row. Without it the form could store 30 first and the taking would then move the
    // row on.
    std::promise<void> tomou;
    std::thread outra([&] {
        Connection c;
        c.params() = db.params();
        c.Open();
        TransactionScope tx(c);
        GerarSequenciaNF(c, 1); // 20, the row held until the commit
        tomou.set_value();
        // Keeps the row held long enough for the form to open and reach its save while the
        // transaction is still pending.
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        tx.commit();
    });
    tomou.get_future().wait();
    abrir("TCADSEQNFSAIDA", [&](FormDriver &d) {
        auto *txt = d.find<QLineEdit>(QStringLiteral("txtProxima"));
        txt->clear();
        d.type(QStringLiteral("txtProxima"), QStringLiteral("30"));
        d.key(Qt::Key_Return); // waits for the other's commit, then stores
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("SB_Panel0"))->text(), QStringLiteral("ATUALIZAÇÃO CONCLUIDA..."));
    });
    // Destroying a thread that was not joined ends the program. A failed assertion inside abrir or
    // its callback returns only from there, so this line is still reached.
    outra.join();
    EXPECT_EQ(scalar(QStringLiteral("SELECT NUMERO FROM NF WHERE EMPRESA = 1")).toLongLong(), 30);
}

// Nothing is typed or saved here: opening the form is enough to create company 1's row, with model
// 36, series 1 and next number 1. Company 2's row does not stand in for it.
TEST_F(NumberingForms, NextNumberFormMakesTheMissingRowOfTheCompany)
{
    sequencia(2, 70);
    abrir("TCADSEQNFSAIDA", [&](FormDriver &d) {
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtProxima"))->text(), QStringLiteral("1"));
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT MODELO || '/' || TRIM(SERIE) || '/' || NUMERO FROM NF WHERE EMPRESA = 1"))
                  .toString(),
              QStringLiteral("36/1/1"));
}

TEST_F(NumberingForms, RegisterOpensFromItsMenuItemAndKeepsOneRowPerCompany)
{
    sequencia(2, 70);
    bool mostrou = false;
    // Set before the menu item runs, because the callback acts while the modal form is open. The
    // flag proves that a form really appeared; without it the checks inside could be skipped and
    // the test still pass.
    FormDriver::onNextModal([&](FormDriver &d) {
        mostrou = true;
        // Casting to a reference throws if the menu item opened some other form.
        auto &f = dynamic_cast<TCADNF &>(d.form());
        EXPECT_EQ(f.Caption(), QStringLiteral("MANUTENÇÃO SEQUENCIA DE NOTAS FISCAIS"));
        ASSERT_TRUE(f.Dados().IsEmpty()); // company 2's row is not this company's
        d.key(Qt::Key_F2);
        ASSERT_EQ(f.Dados().State(), DataSetState::Insert);
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbNumero"));
        // Model, series and number are already filled in on a new row, so it can be saved without
        // typing anything.
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("MODELO")).AsInteger(), 36);
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("SERIE")).AsString().trimmed(), QStringLiteral("1"));
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("NUMERO")).AsInteger(), 1);
        // closing while editing is refused
        d.key(Qt::Key_Escape);
        ASSERT_TRUE(d.isOpen());
        EXPECT_EQ(ultimoAviso(), QStringLiteral("Atenção: Grave as Informações Antes de Sair !"));
        d.key(Qt::Key_F5);
        ASSERT_EQ(f.Dados().State(), DataSetState::Browse) << ultimoAviso().toStdString();
        d.key(Qt::Key_F2);
        // The second insert is refused because the company now has its row, and the dataset stays
        // in Browse instead of opening an empty record.
        EXPECT_EQ(ultimoAviso(), QStringLiteral("ATENÇÃO: Já Existe Uma Sequencia de Nota Fiscal Cadastrada !!!"));
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse);
    });
    ASSERT_TRUE(ExecutarItemMenu(QStringLiteral("MNUNumeracaoNFe")));
    EXPECT_TRUE(mostrou);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM NF WHERE EMPRESA = 1")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NUMERO FROM NF WHERE EMPRESA = 2")).toLongLong(), 70);
}

// Follows one password through three edits: typed and saved, an edit dropped after picking another
// model, and a save with the password box left empty. The sealed text read after the first save is
// what the last check compares with.
TEST_F(NumberingForms, CertificatePasswordIsStoredSealedNeverShownAndKeptWhenLeftEmpty)
{
    sequencia(1, 20);
    // The NF row refers to the model by CODIGO 36; the description beside the field is looked up
    // in this row.
    exec(QStringLiteral("INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (36, '55', 'NOTA FISCAL ELETRONICA')"));
    abrir("TCADNF", [&](FormDriver &d) {
        auto &f = dynamic_cast<TCADNF &>(d.form());
        auto *senha = d.find<QLineEdit>(QStringLiteral("txtSenha"));
        EXPECT_EQ(senha->echoMode(), QLineEdit::Password);
        EXPECT_EQ(f.lblNomeModelo->text(), QStringLiteral("NOTA FISCAL ELETRONICA"));
        d.key(Qt::Key_F3);
        d.type(QStringLiteral("txtSenha"), QStringLiteral("Cert#2026"));
        d.key(Qt::Key_F5);
        ASSERT_EQ(f.Dados().State(), DataSetState::Browse) << ultimoAviso().toStdString();
        // The box is emptied after the save, so neither the password nor its sealed text stays on
        // the form.
        EXPECT_TRUE(senha->text().isEmpty());
        const QString selada = scalar(QStringLiteral("SELECT SENHA FROM NF WHERE EMPRESA = 1")).toString();
        EXPECT_FALSE(selada.contains(QStringLiteral("Cert#2026")));
        // The seal can be undone with the deployment the fixture loaded from its temporary folder,
        // so the password can be recovered for use although the column does not hold it in clear.
        EXPECT_EQ(Deployment::current().unseal(selada), QStringLiteral("Cert#2026"));
        // the model is picked in its search while editing, its name beside it
        exec(QStringLiteral("INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (40, '65', 'CUPOM ELETRONICO')"));
        d.key(Qt::Key_F3);
        d.focus(QStringLiteral("dbModelo"));
        // The search opens as a second modal over the register, so its steps have to be in place
        // before F1. Lower-case cupom finds the description stored in capitals.
        FormDriver::onNextModal([&](FormDriver &s) {
            s.type(QStringLiteral("txtPesquisa"), QStringLiteral("cupom"));
            s.key(Qt::Key_Return);
        });
        d.key(Qt::Key_F1);
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("MODELO")).AsInteger(), 40);
        EXPECT_EQ(f.lblNomeModelo->text(), QStringLiteral("CUPOM ELETRONICO"));
        // Confirms dropping the edit, which takes the picked model 40 back to the stored 36.
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F6);
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("MODELO")).AsInteger(), 36);
        // altered again without typing it: the seal stays
        d.key(Qt::Key_F3);
        EXPECT_TRUE(senha->text().isEmpty());
        d.type(QStringLiteral("dbNumero"), QStringLiteral("5"));
        d.key(Qt::Key_F5);
        ASSERT_EQ(f.Dados().State(), DataSetState::Browse) << ultimoAviso().toStdString();
        // The stored text is exactly the same as after the first save: an empty password box means
        // unchanged, not erased.
        EXPECT_EQ(scalar(QStringLiteral("SELECT SENHA FROM NF WHERE EMPRESA = 1")).toString(), selada);
    });
}

// Company 1's only row is of model 1 and series 3, so the register opens empty although the row
// exists. Picking it in the search changes the working model and series, and the register then
// shows the row.
TEST_F(NumberingForms, SearchHandsItsPickOverAndTheRegisterShowsThatModel)
{
    exec(QStringLiteral("INSERT INTO NF (EMPRESA, MODELO, SERIE, NUMERO) VALUES (1, 1, '3', 40)"));
    sequencia(2, 70);
    NumeroNFSaida = 812; // the invoice another form has on show
    abrir("TCADNF", [&](FormDriver &d) {
        auto &f = dynamic_cast<TCADNF &>(d.form());
        ASSERT_TRUE(f.Dados().IsEmpty()); // the company's row is of another model
        // left without a pick: nothing changes
        FormDriver::onNextModal([&](FormDriver &s) {
            // Only one row is listed: company 2's is left out of the search.
            EXPECT_EQ(dynamic_cast<PesquisaBase &>(s.form()).PESQUISA.RecordCount(), 1);
            s.click(QStringLiteral("cmdSair"));
        });
        d.key(Qt::Key_F7);
        EXPECT_TRUE(f.Dados().IsEmpty());
        // The earlier callback served the search that was left with cmdSair, so this second search
        // needs its own.
        FormDriver::onNextModal([&](FormDriver &s) { s.click(QStringLiteral("cmdOK")); });
        d.key(Qt::Key_F7);
        ASSERT_FALSE(f.Dados().IsEmpty());
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("NUMERO")).AsInteger(), 40);
    });
    EXPECT_EQ(ModeloNFSaida, QStringLiteral("1"));
    EXPECT_EQ(SerieNFSaida, QStringLiteral("3"));
    // The pick's number, 40, is a next number and not an invoice, so the invoice selected
    // elsewhere must not be replaced by it.
    EXPECT_EQ(NumeroNFSaida, 812);
}

// The next number is compared with the newest one issued, be it outbound or own-issued inbound.
// With 30 outbound and 40 inbound the newest is 40, so 41 is confirmed and 35 refused; with only
// 30 outbound, 31 is confirmed and 30 refused.
TEST_F(NumberingForms, ConfirmationRefusesANextNumberAlreadyIssued)
{
    const struct {
        long long proximo; // 0: no NF row
        int ultimaSaida, ultimaEntrada;
        bool confirma;
        // The NUMERO of the inbound invoice, 7, and not its fiscal number 40. It is noted even
        // when the sequence is refused, and stays 0 when the outbound invoice is the newest.
        int entradaNotada;
    } casos[] = {
        {31, 30, 0, true, 0},
        {31, 30, 25, true, 0},   // the outbound is the newest
        {41, 30, 40, true, 7},   // the own-issued inbound is newest: noted
        {30, 30, 0, false, 0},   // 30 was issued
        {35, 30, 40, false, 7},  // 40 went to an inbound invoice
        {0, 30, 0, false, 0},    // no sequence
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.proximo);
        // The cases reuse the same companies and invoice numbers, so what the one before left has
        // to go first.
        exec(QStringLiteral("DELETE FROM NF"));
        exec(QStringLiteral("DELETE FROM NF_SAIDA"));
        exec(QStringLiteral("DELETE FROM NF_ENTRADA"));
        if (c.proximo)
            sequencia(1, c.proximo);
        sequencia(2, 900);
        nota(1, 1, c.ultimaSaida);
        // In the first case this invoice carries 80 and the one of company 2 carries 800. If
        // either counted, 31 would be refused.
        nota(1, 2, c.ultimaSaida + 50, 1); // another model does not count
        nota(2, 3, 800);                   // nor another company
        if (c.ultimaEntrada)
            entradaPropria(1, 7, c.ultimaEntrada);
        // Cleared for each case, so a 7 found afterwards was noted by this confirmation and not by
        // an earlier one.
        NumeroNFEntrada = 0;
        Dialogs::script({});
        FormDriver::onNextModal([&](FormDriver &d) {
            EXPECT_EQ(d.form().Caption(), QStringLiteral("Confirmação de Sequencia"));
            EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtProxima"))->text(),
                      c.proximo ? QString::number(c.proximo) : QString());
            // Without an NF row the box comes up empty. A number is typed so that Return reaches
            // the check for the missing row and not the one for an empty box.
            if (!c.proximo)
                d.type(QStringLiteral("txtProxima"), QStringLiteral("1"));
            d.key(QStringLiteral("txtProxima"), Qt::Key_Return);
            // A confirmed number closes the form by itself; a refused one leaves it open, and the
            // test has to leave through cmdSair.
            EXPECT_EQ(d.isOpen(), !c.confirma);
            if (!c.confirma) {
                EXPECT_TRUE(ultimoAviso().startsWith(QStringLiteral("Sequência inválida !\n")));
                EXPECT_TRUE(ultimoAviso().contains(QStringLiteral("Ferramentas > G - Ferramenta - Numeração Sequencial - NFe")));
                // without the row it says which numbering to register
                EXPECT_EQ(ultimoAviso().contains(QStringLiteral("cadastre o modelo 55")), c.proximo == 0);
                d.click(QStringLiteral("cmdSair"));
            }
        });
        EXPECT_EQ(ConfirmarSequenciaNF(), c.confirma);
        EXPECT_EQ(NumeroNFEntrada, c.entradaNotada);
    }
    // nothing typed: asked for, not confirmed
    FormDriver::onNextModal([&](FormDriver &d) {
        // The last case left company 1 without an NF row; clearing the box makes the empty entry
        // certain whatever the form proposes.
        d.find<QLineEdit>(QStringLiteral("txtProxima"))->clear();
        d.click(QStringLiteral("cmdOK"));
        EXPECT_EQ(ultimoAviso(), QStringLiteral("Informe a sequência !"));
        EXPECT_TRUE(d.isOpen());
    });
    EXPECT_FALSE(ConfirmarSequenciaNF());
}

// The NFC-e numbering register: the working company's NFCE row only, a new
// row on the model register's row of model "65", one row per company, the
// search handing its pick over and the register staying on this company.
TEST_F(NumberingForms, NFCeRegisterKeepsTheCompanysRowOnTheNFCeModel)
{
    // Two models are registered, so the new row has to find the right one by its MODELO text 65
    // and store its CODIGO, 40. Taking the 65 itself or the other row's 48 would fail the check
    // below.
    exec(QStringLiteral("INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (40, '65', 'NOTA FISCAL CONSUMIDOR ELETRONICA')"));
    exec(QStringLiteral("INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (48, '58', 'MANIFESTO ELETRONICO')"));
    exec(QStringLiteral("INSERT INTO SERIE (SERIE, DESCRICAO) VALUES ('1', 'SERIE UNICA')"));
    exec(QStringLiteral("INSERT INTO NFCE (EMPRESA, NUMERO, MODELO, SERIE, USUARIO, TERMINAL) "
                        "VALUES (2, 300, 40, 2, 'ANA', 'CAIXA1')"));
    // The saved row is stamped with this user and terminal, which the final query reads back;
    // company 2's row carries other values.
    UsuarioAtual = QStringLiteral("MARIA");
    NomeTerminal = QStringLiteral("CAIXA02");
    bool mostrou = false;
    FormDriver::onNextModal([&](FormDriver &d) {
        mostrou = true;
        auto &f = dynamic_cast<TCADNFCe &>(d.form());
        EXPECT_EQ(f.Caption(), QStringLiteral("MANUTENÇÃO SEQUENCIA DE NOTAS FISCAIS"));
        ASSERT_TRUE(f.Dados().IsEmpty()); // company 2's row is not this company's
        d.key(Qt::Key_F2);
        ASSERT_EQ(f.Dados().State(), DataSetState::Insert);
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbNFCe"));
        ClientDataSet &t = f.Dados();
        EXPECT_EQ(t.FieldByName(QStringLiteral("MODELO")).AsInteger(), 40);
        EXPECT_EQ(t.FieldByName(QStringLiteral("SERIE")).AsInteger(), 1);
        EXPECT_EQ(t.FieldByName(QStringLiteral("NUMERO")).AsInteger(), 1);
        // Both names come from the MODELO and SERIE rows laid down above, and show as soon as the
        // defaults are filled in, before any save.
        EXPECT_EQ(f.lblNomeModelo->text(), QStringLiteral("NOTA FISCAL CONSUMIDOR ELETRONICA"));
        EXPECT_EQ(f.lblNomeSerie->text(), QStringLiteral("SERIE UNICA"));
        d.key(Qt::Key_Escape);
        ASSERT_TRUE(d.isOpen());
        EXPECT_EQ(ultimoAviso(), QStringLiteral("Atenção: Grave as Informações Antes de Sair !"));
        // The new row proposes 1, which has to go before 15 is typed.
        d.find<QLineEdit>(QStringLiteral("dbNFCe"))->clear();
        d.type(QStringLiteral("dbNFCe"), QStringLiteral("15"));
        d.key(Qt::Key_F5);
        ASSERT_EQ(t.State(), DataSetState::Browse) << ultimoAviso().toStdString();
        d.key(Qt::Key_F2);
        EXPECT_EQ(ultimoAviso(), QStringLiteral("ATENÇÃO: Já Existe Uma Sequencia de NFC-e Cadastrada !!!"));
        EXPECT_EQ(t.State(), DataSetState::Browse);
        // the search lists this company's row; its pick is handed over and
        // the register stays on this company's row
        FormDriver::onNextModal([&](FormDriver &s) {
            auto &p = dynamic_cast<PesquisaBase &>(s.form());
            // One row although NFCE now holds two: the search also keeps to the working company.
            EXPECT_EQ(p.PESQUISA.RecordCount(), 1);
            s.click(QStringLiteral("cmdOK"));
        });
        f.Carregar(0);
        d.key(Qt::Key_F7);
        ASSERT_FALSE(t.IsEmpty());
        EXPECT_EQ(t.FieldByName(QStringLiteral("NUMERO")).AsInteger(), 15);
    });
    ASSERT_TRUE(ExecutarItemMenu(QStringLiteral("MNUNumeracaoNFCe")));
    EXPECT_TRUE(mostrou);
    // Here the pick's number is handed over too, in a variable of its own, while model and series
    // go to the same two variables the NF-e search fills.
    EXPECT_EQ(NumeroNFCeSelecionado, 15);
    EXPECT_EQ(ModeloNFSaida, QStringLiteral("40"));
    EXPECT_EQ(SerieNFSaida, QStringLiteral("1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT NUMERO || '/' || MODELO || '/' || SERIE || '/' || USUARIO || '/' || TERMINAL "
                                    "FROM NFCE WHERE EMPRESA = 1"))
                  .toString(),
              QStringLiteral("15/40/1/MARIA/CAIXA02"));
    // Date and time change with each run, so only their lengths are checked: 10 and 8 characters.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CHAR_LENGTH(DATA) || ' ' || CHAR_LENGTH(HORA) FROM NFCE WHERE EMPRESA = 1"))
                  .toString(),
              QStringLiteral("10 8"));
    // GerarSequenciaNFCe takes from the row the register keeps
    EXPECT_EQ(GerarSequenciaNFCe(db.conn(), 1), 15);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NUMERO FROM NFCE WHERE EMPRESA = 2")).toInt(), 300);
}

} // namespace
