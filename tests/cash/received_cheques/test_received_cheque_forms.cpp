// The received-cheque forms driven by keys on a real database: the reader
// dialog fed a CMC-7 reader's key stream on both paths, and the cheque
// register taking the reader's values, the holder from the customer, the
// save with its notice, the memory of the last cheque and the refusal of a
// duplicate.
#include "cash/cash_registration.h"
#include "cash/cheques/cheque_queries.h"
#include "cash/cheques/lot_form.h"
#include "cash/cheques/received_cheque_form.h"
#include "cash/cheques/received_cheque_reader.h"
#include "cash/cheques/returned_cheque_form.h"
#include "cash/receipts/receipt_form.h"

#include "core/access/form_launcher.h"
#include "core/forms/small_dialogs.h"
#include "core/forms/edit_grid.h"
#include "core/kernel/area_data_modules.h"
#include "core/report/report_output.h"
#include "core/ui/form_driver.h"

#include "main_module_db.h"
#include "register_db.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTableWidget>
#include <QLineEdit>
#include <QMenu>

namespace {

// 8 digits, separator, 10 digits, separator, 12 digits
const QString kLinha = QStringLiteral("00132419<0184000015>000004567890");

// Gives each test a database with one bank, one city and one customer, the cash forms registered,
// and no cheque remembered from an earlier test. Forms exchange values through globals such as
// ClienteSelecionado and ChequeLidoBanco, so a test sets or reads those around the run of a form.
class ReceivedChequeForms : public RegisterDbTest
{
protected:
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        CriarModulosDeAreaDoTeste();
        RegistrarFormulariosCaixa();
        // The last cheque is remembered by the class and outlives the form, so without this a test
        // would begin with the values saved by the one before.
        TLCT_CHEQUE::EsquecerUltimoCheque();
        exec(QStringLiteral("INSERT INTO BANCO (BANCO, NOME) VALUES (1, 'BANCO DO POVO')"));
        exec(QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (7, 'CURITIBA', 'PR', 1)"));
        // The trade name and the full name differ on purpose: the tests can tell which of the two
        // a form shows or copies.
        exec(QStringLiteral("INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, "
                            "CEP) VALUES (1, 5, 'F', 'JOSE', 'JOSE DA SILVA', 7, 'RUA A', 'CENTRO', '80.000-000')"));
    }
    // Inserts an open cheque of 150 for customer 5: not settled, not returned, in lot 0. The
    // cheque number equals the code, so several can be added without clashing. Parameters are set
    // by position, in the order they appear in the SQL: company, code, number, due date.
    void cheque(int empresa, int codigo, const QDate &vencimento)
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(QStringLiteral("INSERT INTO CHEQUE (EMPRESA, CODIGO, CHEQUE, BANCO, AGENCIA, CONTA, CLIENTE, TITULAR, "
                                "EMISSAO, VALOR, VENCIMENTO, BAIXADO, LOTE, DEVOLVIDO, LIBERADO, LACTO_USUARIO, "
                                "LACTO_TERMINAL, LACTO_DATA, LACTO_HORA) VALUES (:E, :C, :N, 1, '1', '1', 5, 'JOSE', "
                                "'2026-01-01', 150, :V, 'N', 0, 'N', 'N', 'A', 'B', '2026-01-01', '10:00:00')"));
        q.setParam(0, empresa);
        q.setParam(1, codigo);
        q.setParam(2, QString::number(codigo));
        q.setParam(3, vencimento);
        q.ExecSQL();
    }
    // Undoes the setup in reverse: form instances go before the data modules they work on, and the
    // database last. The report mode is global, so it is put back for the tests that follow.
    void TearDown() override
    {
        ReportOutput::setModo(ReportOutput::Modo::Interativo);
        FormRegistry::liberarInstancias();
        LiberarModulosDeArea();
        RegisterDbTest::TearDown();
    }
    // Both helpers look a widget up by object name, this one a label and the next an edit, so the
    // name must belong to the right kind of widget.
    static QString rotulo(FormDriver &d, const char *nome) { return d.find<QLabel>(QString::fromLatin1(nome))->text(); }
    static QString texto(FormDriver &d, const char *nome) { return d.find<QLineEdit>(QString::fromLatin1(nome))->text(); }
};

// Three scenes: a line ended by Enter, a line led by "?" that is read without Enter, and a short
// line. The reading is left in the ChequeLido globals, and those are what the checks compare.
TEST_F(ReceivedChequeForms, ReaderDialogTakesTheKeyStreamOfBothPaths)
{
    {   // ended by Enter: plain positions, the bank's name beside its code
        // The answers are queued before the form runs, because the question comes up in the middle
        // of the key handling.
        Dialogs::script({Dialogs::Yes});
        TLER_CHEQUE f;
        const int r = FormDriver::run(f, [&](FormDriver &d) {
            EXPECT_EQ(rotulo(d, "SB_Panel0"), QStringLiteral("AGUARDANDO..."));
            d.type(kLinha);
            // The raw line is echoed while it is being typed, before anything is cut from it.
            EXPECT_EQ(rotulo(d, "SB_Panel1"), kLinha);
            d.key(Qt::Key_Return);
        });
        EXPECT_EQ(r, mrOk);
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Atenção: Confirma as informações ?")});
        EXPECT_EQ(f.findChild<QLabel *>(QStringLiteral("SB_Panel0"))->text(), QStringLiteral("PRONTO !!!"));
        // The reader delivers "001" and the bank table holds 1, so the lookup goes by number and
        // ignores the leading zeros.
        EXPECT_EQ(f.lblNomeBanco->text(), QStringLiteral("BANCO DO POVO"));
        // Counted from zero, the bank is at 0-2, the branch at 3-6, the cheque number at 12-17 and
        // the account at 25-30. The digits between them, such as the 9 at position 7, are dropped.
        EXPECT_EQ(QStringList({ChequeLidoBanco, ChequeLidoAgencia, ChequeLidoNumero, ChequeLidoConta}),
                  QStringList({"001", "3241", "400001", "456789"}));
    }
    {   // led by "?": read as soon as the line is whole; No starts over
        // The first answer rejects the first line, the second accepts the line typed after it.
        Dialogs::script({Dialogs::No, Dialogs::Yes});
        TLER_CHEQUE f;
        FormDriver::run(f, [&](FormDriver &d) {
            d.type(QStringLiteral("?") + kLinha);
            EXPECT_TRUE(d.isOpen());
            // After No the dialog stays open with both the edit and the globals cleared, so the
            // next reading cannot mix with the rejected one.
            EXPECT_TRUE(f.txtLinha->text().isEmpty());
            EXPECT_TRUE(ChequeLidoBanco.isEmpty());
            // Differs from the first line in the bank, the cheque number and the last digit. That
            // digit lies beyond the account, so the account is still 456789.
            d.type(QStringLiteral("?") + QStringLiteral("99932419<0184000025>000004567891"));
        });
        EXPECT_EQ(f.findChild<QLabel *>(QStringLiteral("SB_Panel0"))->text(), QStringLiteral("Concluido "));
        // An unknown bank only changes the name shown; the reading is still accepted with code
        // 999.
        EXPECT_EQ(f.lblNomeBanco->text(), QStringLiteral("Banco não localizado"));
        EXPECT_EQ(QStringList({ChequeLidoBanco, ChequeLidoAgencia, ChequeLidoNumero, ChequeLidoConta}),
                  QStringList({"999", "3241", "400002", "456789"}));
    }
    {   // a short line led by "?" waits for Enter; Esc leaves with nothing
        Dialogs::script({Dialogs::Yes});
        TLER_CHEQUE f;
        FormDriver::run(f, [&](FormDriver &d) {
            // 28 characters end inside the account. The automatic reading waits for the whole
            // line, so no question has appeared yet.
            d.type(QStringLiteral("?") + kLinha.left(28));
            EXPECT_EQ(Dialogs::shown().size(), 0);
            d.key(Qt::Key_Return);
        });
        // Positions 25-27 are all that is left of the account: the value is cut short, not
        // refused.
        EXPECT_EQ(ChequeLidoConta, QStringLiteral("456"));
        // The previous run left its reading in the globals. Leaving by Esc has to empty them, or
        // the caller would take the old cheque for a new one.
        TLER_CHEQUE g;
        FormDriver::run(g, [&](FormDriver &d) {
            d.type(kLinha);
            d.key(Qt::Key_Escape);
        });
        EXPECT_TRUE(ChequeLidoBanco.isEmpty() && ChequeLidoNumero.isEmpty());
    }
}

// One session of the register, in which each step relies on the one before: read a cheque, take
// the holder, save, start the next from it, meet the duplicate twice, then change the number and
// save.
TEST_F(ReceivedChequeForms, ChequeFromTheReaderSavedWithItsCodeAndADuplicateRefused)
{
    // Set before the form exists, the way a calling form hands over its customer; the new cheque
    // picks it up.
    ClienteSelecionado = 5;
    TLCT_CHEQUE f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.Caption(), QStringLiteral("MANUTENÇÃO DE CHEQUES"));
        EXPECT_EQ(f.lblUltimo->text(), QStringLiteral("0"));
        d.key(Qt::Key_F2);
        ASSERT_EQ(f.Dados().State(), DataSetState::Insert);
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbBanco"));
        Dialogs::script({Dialogs::Yes});
        // Has to be registered before F10 is sent: that key opens the reader as a modal dialog and
        // does not return until it has closed.
        FormDriver::onNextModal([](FormDriver &r) {
            r.type(kLinha);
            r.key(Qt::Key_Return);
        });
        d.key(Qt::Key_F10);
        // The bank arrives as "001" and shows as 1, without the leading zeros; the other three
        // values come over unchanged.
        EXPECT_EQ(texto(d, "dbBanco"), QStringLiteral("1"));
        EXPECT_EQ(texto(d, "dbAgencia"), QStringLiteral("3241"));
        EXPECT_EQ(texto(d, "dbNumero"), QStringLiteral("400001"));
        EXPECT_EQ(texto(d, "dbConta"), QStringLiteral("456789"));
        // The register shows the bank's name with capital initials, while the reader dialog shows
        // it as stored.
        EXPECT_EQ(rotulo(d, "lblNomeBanco"), QStringLiteral("Banco Do Povo"));
        EXPECT_EQ(rotulo(d, "lblPrazo"), QStringLiteral("VENCIDO "));
        // the customer handed over; Enter in it takes the holder
        EXPECT_EQ(texto(d, "dbCliente"), QStringLiteral("5"));
        d.focus(QStringLiteral("dbCliente"));
        // The holder gets the customer's full name, not the trade name JOSE, and the focus moves
        // on to it.
        d.key(Qt::Key_Return);
        EXPECT_EQ(texto(d, "dbTitular"), QStringLiteral("JOSE DA SILVA"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbTitular"));
        // Enter in the holder saves, through the checks
        Dialogs::script({});
        d.key(Qt::Key_Return);
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse);
        EXPECT_EQ(Dialogs::shownTexts(),
                  QStringList{QStringLiteral("Atenção:JOAO SILVA, Anote o código : 000001 no verso do cheque !!!")});
        // The new code is published in the global for whoever opened the form, and it also becomes
        // the last code shown.
        EXPECT_EQ(ChequeSelecionado, 1);
        EXPECT_EQ(f.lblUltimo->text(), QStringLiteral("1"));

        // the next cheque starts from the one saved
        d.key(Qt::Key_F2);
        // The number is carried over as well, so the new record is a duplicate until it is
        // changed.
        EXPECT_EQ(texto(d, "dbBanco"), QStringLiteral("1"));
        EXPECT_EQ(texto(d, "dbNumero"), QStringLiteral("400001"));
        EXPECT_EQ(texto(d, "dbCliente"), QStringLiteral("5"));
        // Scripting again also empties the record of texts shown, so the comparison below sees
        // this one message alone.
        Dialogs::script({});
        d.focus(QStringLiteral("dbNumero"));
        // The duplicate check already runs on leaving the number with Enter, and names the code of
        // the existing cheque.
        d.key(Qt::Key_Return);
        EXPECT_EQ(Dialogs::shownTexts(),
                  QStringList{QStringLiteral("ATENÇÃO: ESSE CHEQUE JÁ FOI CADASTRO !!!\nCODIGO : 1")});
        // A different holder does not make it a different cheque: saving is refused with the same
        // message, and the record stays in insertion with what was typed.
        d.type(QStringLiteral("dbTitular"), QStringLiteral("OUTRO"));
        Dialogs::script({});
        d.key(Qt::Key_F5);
        EXPECT_EQ(f.Dados().State(), DataSetState::Insert);
        EXPECT_EQ(Dialogs::shownTexts(),
                  QStringList{QStringLiteral("ATENÇÃO: ESSE CHEQUE JÁ FOI CADASTRO !!!\nCODIGO : 1")});
        // another number goes through
        d.focus(QStringLiteral("dbNumero"));
        // Selects the old number so that the typed one replaces it instead of being added to it.
        d.find<QLineEdit>(QStringLiteral("dbNumero"))->selectAll();
        d.type(QStringLiteral("400002"));
        Dialogs::script({});
        d.key(Qt::Key_F5);
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse);
        // The Yes is there for a question on leaving by Esc.
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_Escape);
    });
    // Two rows, not three: the refused save wrote nothing.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CHEQUE")).toInt(), 2);
    // This form stores the user's name as it stands, although the notice shows it in capitals.
    EXPECT_EQ(scalar(QStringLiteral("SELECT LACTO_USUARIO FROM CHEQUE WHERE CODIGO = 1")).toString(),
              QStringLiteral("Joao Silva"));
    // The holder typed before the refusal was kept and went in with the second save.
    EXPECT_EQ(scalar(QStringLiteral("SELECT TITULAR FROM CHEQUE WHERE CODIGO = 2")).toString(), QStringLiteral("OUTRO"));
}

TEST_F(ReceivedChequeForms, LotSavedWithItsChequesApprovedAndListed)
{
    // With output suppressed, the pages stay readable through Impresso() after printing.
    ReportOutput::setModo(ReportOutput::Modo::Suprimido);
    const QDate hoje = QDate::currentDate();
    // One cheque not yet due, one overdue and one of company 2, which must not get into a lot of
    // company 1.
    cheque(1, 11, hoje.addDays(10));
    cheque(1, 12, hoje.addDays(-3));
    cheque(2, 13, hoje); // another company's
    TLOTE_CHEQUE f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.Caption(), QStringLiteral("MANUTENÇÃO LOTE DE CHEQUE"));
        d.focus(QStringLiteral("dbgCheques"));
        // Insert outside an edit only gives the message and adds no line.
        d.key(Qt::Key_Insert); // not being edited
        EXPECT_EQ(Dialogs::shownTexts().last(),
                  QStringLiteral("ATENCAO: O LOTE NAO ESTA EM EDICAO !\n PARA EDITAR CLICK EM ALTERAR."));
        d.key(Qt::Key_F2);
        d.type(QStringLiteral("dbHistorico"), QStringLiteral("deposito"));
        // Every code goes through the same keys: a new grid line, the code, Enter to look it up.
        for (const char *codigo : {"11", "12", "13"}) {
            d.focus(QStringLiteral("dbgCheques"));
            d.key(Qt::Key_Insert);
            d.type(QString::fromLatin1(codigo));
            Dialogs::script({Dialogs::Yes}); // the other company's cheque is taken out
            d.key(Qt::Key_Return);
        }
        // Cheque 13 was taken out, so two lines of 150 remain and the total is 300,00.
        EXPECT_EQ(DMCheque->ITEM.RecordCount(), 2);
        EXPECT_EQ(f.lblTotal->text(), QStringLiteral("300,00"));
        Dialogs::script({});
        d.key(Qt::Key_F5);
        ASSERT_FALSE(f.editando());
        // An open popup menu receives the key presses in Qt, so it is hidden before F8 is sent to
        // the form.
        f.MNUFerramentas->hide();
        EXPECT_EQ(f.lblSituacao->text(), QStringLiteral("PENDENTE    "));
        Dialogs::script({Dialogs::Yes});
        // Called directly, without the menu; the Yes queued above answers its question.
        f.Aprovar();
        EXPECT_EQ(f.lblSituacao->text(), QStringLiteral("APROVADO    "));
        d.key(Qt::Key_F8);
        const QStringList linhas = f.Impresso().Documento().pages.at(0).lines();
        // Cheque 11 was added first and falls due in 10 days. Days ahead are printed as negative,
        // hence -10.
        EXPECT_TRUE(linhas.at(7).contains(QStringLiteral("VENCER   -10"))) << linhas.at(7).toStdString();
        EXPECT_TRUE(linhas.at(10).startsWith(QStringLiteral("TOTAL DE REGISTROS : 2")));
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT LOTE FROM LOTE_CHEQUE")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM LOTE_CHEQUE_ITEM WHERE LOTE = 1")).toInt(), 2);
    // Both cheques end up marked as settled and tied to lot 1, so the lot has written to the
    // cheques themselves and not only to its own lines.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM CHEQUE WHERE BAIXADO = 'S' AND LOTE = 1")).toInt(), 2);
}

// Builds one cheque of each kind from the same customer and value: 21 settled and then returned,
// 22 settled, 23 open. The queries that follow count these same three rows, so the return has to
// be saved first.
TEST_F(ReceivedChequeForms, ReturnedChequeMarkedAndReleasedAndTheQueriesThatCountIt)
{
    const QDate hoje = QDate::currentDate();
    cheque(1, 21, hoje);
    cheque(1, 22, hoje.addDays(5));
    cheque(1, 23, hoje.addDays(9));
    // Written straight to the table: this puts 21 and 22 in the state they would have after a lot
    // was approved.
    exec(QStringLiteral("UPDATE CHEQUE SET BAIXADO = 'S', DATA_BAIXA = '2026-01-05', LOTE = 4 WHERE CODIGO IN (21, 22)"));
    exec(QStringLiteral("INSERT INTO LOTE_CHEQUE (EMPRESA, LOTE, EMISSAO, HISTORICO, SITUACAO, LCT_USUARIO, LCT_TERMINAL, "
                        "LCT_DATA, LCT_HORA) VALUES (1, 4, '2026-01-05', 'DEPOSITO JANEIRO', 'S', 'A', 'B', '2026-01-05', "
                        "'10:00:00')"));
    TCADDEVOLUCAO f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.Caption(), QStringLiteral("DEVOLUÇÃO DE CHEQUES"));
        // Before a cheque is loaded this action is disabled.
        EXPECT_FALSE(f.acao(2)->isEnabled());
        ASSERT_TRUE(f.Carregar(21));
        EXPECT_EQ(f.lblNomeBanco->text(), QStringLiteral("Banco Do Povo"));
        // F3 starts the edit and proposes today as the date of return.
        d.key(Qt::Key_F3);
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("DEVOLVIDO_DATA")).AsDate(), hoje);
        auto *c = d.find<QComboBox>(QStringLiteral("dbDevolvido"));
        c->setCurrentIndex(c->findText(QStringLiteral("SIM")));
        // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so it is
        // emitted by hand to let the form take the choice.
        emit c->activated(c->currentIndex());
        d.type(QStringLiteral("dbMotivo"), QStringLiteral("sem fundos"));
        Dialogs::script({});
        d.key(Qt::Key_F5);
        // If the save is refused, the texts shown are printed, which tells why.
        EXPECT_FALSE(f.editando()) << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
    });
    // Four columns in one string: returned S, settled S, no settlement date, lot 4. Returning a
    // cheque clears its settlement date but keeps the settled mark and the lot. COALESCE is needed
    // because in SQL a null part would make the whole string null.
    EXPECT_EQ(scalar(QStringLiteral("SELECT DEVOLVIDO || BAIXADO || COALESCE(CAST(DATA_BAIXA AS VARCHAR(10)), '-') || LOTE "
                                    "FROM CHEQUE WHERE CODIGO = 21")).toString(),
              QStringLiteral("SS-4"));
    // The reason was typed in small letters and is stored in capitals.
    EXPECT_EQ(scalar(QStringLiteral("SELECT DEVOLVIDO_ANOTACAO FROM CHEQUE WHERE CODIGO = 21")).toString(),
              QStringLiteral("SEM FUNDOS"));
    // This form stores the user's name in capitals, unlike the cheque register.
    EXPECT_EQ(scalar(QStringLiteral("SELECT LACTO_USUARIO FROM CHEQUE WHERE CODIGO = 21")).toString(),
              QStringLiteral("JOAO SILVA"));

    // No key is sent: the list is filled on opening and holds cheque 21 alone.
    TfrmConsulta_Cheque_Devolvido devolvidos;
    FormDriver::run(devolvidos, [&](FormDriver &) {
        EXPECT_EQ(devolvidos.dbgCheques->rowCount(), 1);
        EXPECT_EQ(devolvidos.lblQuantidade->text(), QStringLiteral("1"));
        EXPECT_EQ(devolvidos.lblTotal->text(), QStringLiteral("150,00"));
    });

    TCONSULTA_CHEQUE cliente;
    FormDriver::run(cliente, [&](FormDriver &d) {
        d.type(QStringLiteral("edCliente"), QStringLiteral("5"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(cliente.lblFantasia->text(), QStringLiteral("JOSE"));
        // Three cheques of 150, with the text padded on the left to 12 characters.
        EXPECT_EQ(cliente.lblTotal->text(), QStringLiteral("      450,00"));
        QStringList paineis;
        for (int i = 0; i < 4; ++i)
            paineis << cliente.SB->findChild<QLabel *>(QStringLiteral("SB_Panel%1").arg(i))->text();
        // The counts overlap: cheque 21 is both returned and settled, so 1 + 2 + 1 exceeds the 3
        // issued.
        EXPECT_EQ(paineis, (QStringList{"3  CHEQUES EMITIDOS", "1 CHEQUES DEVOLVIDO(S)", "2 CHEQUES BAIXADO(S)",
                                        "1 CHEQUES A COMPENSAR"}));
        // by due day: the returned one light red, the settled one money green, the open one plain
        EXPECT_EQ(cliente.dbgCheques->item(0, 1)->background().color(), QColor(255, 128, 128));
        // Row 0 is cheque 21, which is settled too, so the returned colour takes precedence; this
        // row, cheque 22, is settled only.
        EXPECT_EQ(cliente.dbgCheques->item(1, 1)->background().color(), QColor(192, 220, 192));
        EXPECT_EQ(cliente.dbgCheques->item(2, 1)->background().style(), Qt::NoBrush);
        d.focus(QStringLiteral("edCliente"));
        // A customer that does not exist gives a text in place of the name, not a dialog.
        d.find<QLineEdit>(QStringLiteral("edCliente"))->setText(QStringLiteral("99"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(cliente.lblFantasia->text(), QStringLiteral("SEM CADASTRO"));
    });

    TCONSULTA_CHEQUE_VALOR valor;
    FormDriver::run(valor, [&](FormDriver &d) {
        // All three cheques have this value, so what narrows the result is the lot and not the
        // amount.
        d.type(QStringLiteral("edValor"), QStringLiteral("150,00"));
        d.key(Qt::Key_Return);
        // the open cheque 23 is in no lot
        EXPECT_EQ(valor.dbgCheques->rowCount(), 2);
        // Column 7 shows the history of the lot the cheque belongs to.
        EXPECT_EQ(valor.dbgCheques->item(0, 7)->text(), QStringLiteral("DEPOSITO JANEIRO"));
        EXPECT_EQ(valor.lblNomeBanco->text(), QStringLiteral("BANCO DO POVO"));
        EXPECT_EQ(valor.SB->findChild<QLabel *>(QStringLiteral("SB_Panel0"))->text(), QStringLiteral("2 Registro(s)"));
    });
}

TEST_F(ReceivedChequeForms, ReceiptTakesTheCallersValuesAndPrints)
{
    ReportOutput::setModo(ReportOutput::Modo::Suprimido);
    // The caller's values travel in globals, so they are filled in before the form is created.
    ReciboValor = Decimal::fromString(QStringLiteral("1234.56"));
    ReciboSacado = QStringLiteral("LOJA TESTE LTDA");
    ReciboReferente = QStringLiteral("PAGAMENTO DE ALUGUEL");
    EmpresaNomeCidade = QStringLiteral("CURITIBA");
    TRECIBO f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.Caption(), QStringLiteral("Emissão de Recibo"));
        EXPECT_EQ(texto(d, "edValor"), QStringLiteral("R$ 1.234,56"));
        EXPECT_EQ(f.mmReferente->toPlainText(), QStringLiteral("PAGAMENTO DE ALUGUEL"));
        d.type(QStringLiteral("edEmitente"), QStringLiteral("MARIA SOUZA"));
        d.focus(QStringLiteral("edEmitenteCNPJ"));
        d.key(Qt::Key_Return); // prints
        const QStringList linhas = f.Impresso().Documento().pages.at(0).lines();
        // The amount of 1234.56 is written out in words; the check reaches as far as REAIS and
        // leaves the cents aside.
        EXPECT_TRUE(linhas.at(9).contains(QStringLiteral("UM MIL, DUZENTOS E TRINTA E QUATRO REAIS")));
        EXPECT_TRUE(linhas.at(12).endsWith(QStringLiteral("PAGAMENTO DE ALUGUEL")));
        // Five lines are more than the receipt's text area takes, and the printing routine throws
        // for them. The form has to turn that into a single message.
        f.mmReferente->setPlainText(QStringLiteral("1\n2\n3\n4\n5"));
        Dialogs::script({});
        f.Imprimir();
        EXPECT_EQ(Dialogs::shown().size(), 1);
    });
}

// The names are looked up as text, so a renamed class or a dropped registration would not fail at
// compile time; it shows here.
TEST_F(ReceivedChequeForms, EveryChequeFormIsRegistered)
{
    // Nothing is registered in this test itself: SetUp already did it through
    // RegistrarFormulariosCaixa.
    for (const char *classe : {"TLCT_CHEQUE", "TLER_CHEQUE", "TLOTE_CHEQUE", "TCADDEVOLUCAO", "TCONSULTA_CHEQUE",
                               "TCONSULTA_CHEQUE_VALOR", "TfrmConsulta_Cheque_Devolvido", "TRECIBO"})
        EXPECT_TRUE(FormRegistry::registrado(QString::fromLatin1(classe))) << classe;
}

} // namespace
