// The task manager, the task board and the agenda driven as the user drives
// them: new tasks and their numbers, the requester copied and the customer
// stamped with the task in one save, the dispatch, approval and reopening
// by the user's rights, cancelling; the board's lists and messages; the
// agenda's entries.
#include "task_fixture.h"

#include "customers/agenda.h"
#include "customers/task_board.h"
#include "customers/task_form.h"

#include "core/access/signed_in_user.h"
#include "core/ui/db_grid.h"

#include <QAction>
#include <QPushButton>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimer>

namespace {

// The helpers reach the form's dataset directly, so a test can fill the fields it is not about
// without going through the widgets. The rights of the signed-in user are set before the form is
// created.
class TaskForms : public TasksTest
{
protected:
    void TearDown() override
    {
        // The signed-in user and TarefaSelecionada are global and outlive the test. A number left
        // in TarefaSelecionada would make the next task form open on that task, so both are
        // cleared before the base class takes its part down.
        LimparUsuarioConectado();
        TarefaSelecionada = 0;
        TasksTest::TearDown();
    }
    // Writes into the record being typed, so the tests call it after F2 or F3 has put the dataset
    // in insert or edit. No key or focus event takes place, so what the form does on Return has to
    // be triggered separately.
    static void definir(TfrmTarefa &f, const char *campo, const QVariant &v)
    {
        f.TAREFA().FieldByName(QLatin1String(campo)).setValue(v);
    }
    static QString campo(TfrmTarefa &f, const char *c) { return f.TAREFA().FieldByName(QLatin1String(c)).AsString(); }
    // the requester's data that the checks ask for, besides what the register copies
    static void completar(TfrmTarefa &f)
    {
        // Today is a forecast date the save accepts; the day before is refused, as
        // ChecksStopTheSaveWithTheTaskStillBeingTyped shows.
        definir(f, "CONTATO", QStringLiteral("MARIA"));
        definir(f, "ZONA", QStringLiteral("NORTE"));
        definir(f, "DATA_PREVISAO", QDate::currentDate());
    }
    // a user who is not a super user, with the task manager's rights row
    void usuarioComum(const char *superAcesso)
    {
        UsuarioSuper = QStringLiteral("N");
        DefinirUsuarioConectado(5, QStringLiteral("ANA"), QStringLiteral("N"));
        // Set again after the call, so that the form finds "N" whatever the call leaves in it.
        UsuarioSuper = QStringLiteral("N");
        // A null leaves the user with no rights row at all, which is a different case from a row
        // whose SUPER is "N".
        if (!superAcesso)
            return;
        exec(QStringLiteral("INSERT INTO MENU (ITEM, MENU, DESCRICAO) VALUES (1, 'MNUTAREFA', 'TAREFA')"));
        // The other rights are all granted, so what the form allows or refuses in the approval
        // test turns on SUPER alone. ITEM 1 ties the row to the menu entry inserted just before.
        exec(QStringLiteral("INSERT INTO USUARIO_ACESSO (USUARIO, ITEM, HABILITAR, INCLUIR, ALTERAR, DELETAR, SUPER) "
                            "VALUES (5, 1, 'S', 'S', 'S', 'S', '%1')")
                 .arg(QLatin1String(superAcesso)));
    }
};

TEST_F(TaskForms, NewTasksTakeTheGeneratorsNextNumbersAndLogTheirOpening)
{
    // As in the data tests, a restart with 41 makes 42 the first number.
    exec(QStringLiteral("ALTER SEQUENCE GEN_TAREFA RESTART WITH 41"));
    TfrmTarefa f;
    FormDriver::run(f, [&](FormDriver &d) {
        // The number is drawn as soon as the insert begins, not at the save, which is why it can
        // be checked while the task is still being typed.
        d.key(Qt::Key_F2);
        EXPECT_EQ(f.TAREFA().State(), DataSetState::Insert);
        EXPECT_EQ(campo(f, "NUMERO"), QStringLiteral("42"));
        EXPECT_EQ(f.txtNumero->text(), QStringLiteral("42"));
        EXPECT_EQ(campo(f, "EMPRESA"), QStringLiteral("1"));
        EXPECT_EQ(campo(f, "SITUACAO"), QStringLiteral("N"));
        EXPECT_EQ(campo(f, "SITUACAO_TAREFA"), QStringLiteral("01 - Solicitação"));
        EXPECT_EQ(campo(f, "PROCESSO_TAREFA"), QStringLiteral("PARADO"));
        EXPECT_EQ(campo(f, "SOLICITANTE"), QStringLiteral("JOAO SILVA"));
        EXPECT_EQ(f.TAREFA().FieldByName(QStringLiteral("DATA_ABERTURA")).AsDate(), QDate::currentDate());
        const QString log = campo(f, "SITUACAO_TAREFA_ANOTACAO");
        // Opening the task writes one log line. The dispatch test counts on this when it expects
        // three lines in all.
        EXPECT_FALSE(log.contains(QLatin1Char('\n')));
        // The comparison ends at the date, so whatever follows it on the line is left open.
        EXPECT_TRUE(log.startsWith(QStringLiteral("JOAO SILVA 01 - Solicitação     ") +
                                   QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))))
            << log.toStdString();
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbATENDIMENTO"));
        // The Yes is put in the queue before the key, because F6 asks before it drops the typed
        // task and the answer must be ready by then.
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F6);
        d.key(Qt::Key_F2);
        // A dropped task does not give its number back: 42 was abandoned and the next one is 43.
        EXPECT_EQ(campo(f, "NUMERO"), QStringLiteral("43"));
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F6);
    });
    // Both tasks were dropped, so two numbers are used up and no row exists.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAREFA")).toInt(), 0);
}

TEST_F(TaskForms, ACustomerTaskCopiesTheCustomerAndStampsItsVisitsOnSave)
{
    TfrmTarefa f;
    long long numero = 0;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        // Kept outside the lambda because the checks after the form has closed find the saved row,
        // and the customer's stamp, by this number.
        numero = f.TAREFA().FieldByName(QStringLiteral("NUMERO")).AsInteger();
        // ATENDIMENTO has to be set before the code is entered, since it decides which register
        // the code is looked up in: 3 is a customer here and also a supplier.
        definir(f, "ATENDIMENTO", QStringLiteral("01 - Cliente"));
        d.type(QStringLiteral("dbCODIGO"), QStringLiteral("3"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(campo(f, "NOME"), QStringLiteral("JOSE"));
        EXPECT_EQ(campo(f, "ENDERECO"), QStringLiteral("RUA DAS FLORES"));
        EXPECT_EQ(campo(f, "ENDERECO_NUMERO"), QStringLiteral("120"));
        // The customer's phones are stored as '3333-4444' and ' 99887766 '; the copy drops the
        // hyphen and the blanks around the number.
        EXPECT_EQ(campo(f, "FONEI"), QStringLiteral("33334444"));
        EXPECT_EQ(campo(f, "FONEII"), QStringLiteral("99887766"));
        EXPECT_EQ(campo(f, "DDD"), QStringLiteral("41"));
        // City and salesperson are compared in capitals, so the test does not fix the case in
        // which the form copies them.
        EXPECT_EQ(campo(f, "CIDADE").toUpper(), QStringLiteral("CURITIBA"));
        EXPECT_EQ(campo(f, "UF"), QStringLiteral("PR"));
        EXPECT_EQ(campo(f, "VENDEDOR").toUpper(), QStringLiteral("CARLOS"));
        completar(f);
        d.key(Qt::Key_F5);
        // Browse means the save went through. On a refusal the state stays Insert, and the texts
        // of the boxes shown are printed to tell which check stopped it.
        EXPECT_EQ(f.TAREFA().State(), DataSetState::Browse) << Dialogs::shownTexts().join('|').toStdString();
    });
    EXPECT_TRUE(Dialogs::shownTexts().contains(QStringLiteral("Atenção:JOAO SILVA,não esqueça de registrar o despacho !")));
    // USUARIO and USUARIO_TERMINAL are filled in by the form, as the test types neither. A null in
    // any of the five columns would empty the whole text.
    EXPECT_EQ(texto(QStringLiteral("SELECT EMPRESA || '|' || NOME || '|' || CODIGO || '|' || USUARIO || '|' || "
                                   "USUARIO_TERMINAL FROM TAREFA WHERE NUMERO = %1")
                        .arg(numero)),
              QStringLiteral("1|JOSE|3|JOAO SILVA|CAIXA01"));
    // The stamp is looked up after the form is closed, through the database, so it shows what the
    // save wrote and not what the form still holds.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ULTIMA_TAREFA FROM CLIENTE WHERE CLIENTE = 3")).toLongLong(), numero);
    // The next visit is today plus the 10 days of the customer's DIAS_LIMITE_COMPRA.
    EXPECT_EQ(scalar(QStringLiteral("SELECT VISITA_DATA_PROXIMA FROM CLIENTE WHERE CLIENTE = 3")).toDate(),
              QDate::currentDate().addDays(10));
    EXPECT_EQ(scalar(QStringLiteral("SELECT VENDEDOR_VISITA_PROXIMA FROM CLIENTE WHERE CLIENTE = 3")).toInt(), 4);
}

TEST_F(TaskForms, ASupplierTaskOrAnUnregisteredRequesterLeavesTheCustomerAlone)
{
    // Supplier 3 shares its code with customer 3, so a save that stamped the customer by code
    // without looking at ATENDIMENTO would be caught by the null check at the end.
    for (const char *atendimento : {"02 - Fornecedor", "01 - Cliente"}) {
        TfrmTarefa f;
        FormDriver::run(f, [&](FormDriver &d) {
            d.key(Qt::Key_F2);
            definir(f, "ATENDIMENTO", QLatin1String(atendimento));
            // The second character tells the two cases apart: '2' in "02 - Fornecedor" enters the
            // existing code 3, '1' in "01 - Cliente" enters 999, which no customer has.
            d.type(QStringLiteral("dbCODIGO"), QLatin1String(atendimento[1] == '2' ? "3" : "999"));
            d.key(Qt::Key_Return);
            if (atendimento[1] == '2') {
                EXPECT_EQ(campo(f, "NOME"), QStringLiteral("PARAFUSOS SA"));
                // A supplier brings no salesperson, so the field stays empty although customer 3
                // has one.
                EXPECT_EQ(campo(f, "VENDEDOR"), QString());
                EXPECT_EQ(campo(f, "CODIGO"), QStringLiteral("3"));
            } else {
                // a code that does not exist empties the code and the copied fields
                EXPECT_EQ(campo(f, "CODIGO"), QString());
                EXPECT_EQ(campo(f, "NOME"), QString());
                // With no register to copy from, these fields are typed by hand; the task can then
                // be saved without a code.
                definir(f, "NOME", QStringLiteral("VISITANTE"));
                definir(f, "FONEII", 998877);
                definir(f, "CIDADE", QStringLiteral("CURITIBA"));
                definir(f, "BAIRRO", QStringLiteral("CENTRO"));
            }
            completar(f);
            d.key(Qt::Key_F5);
            EXPECT_EQ(f.TAREFA().State(), DataSetState::Browse) << Dialogs::shownTexts().join('|').toStdString();
        });
    }
    // Both saves must have gone through, otherwise the null below would prove nothing.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAREFA")).toInt(), 2);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT ULTIMA_TAREFA FROM CLIENTE WHERE CLIENTE = 3")).isNull());
}

TEST_F(TaskForms, ChecksStopTheSaveWithTheTaskStillBeingTyped)
{
    TfrmTarefa f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        definir(f, "ATENDIMENTO", QStringLiteral("01 - Cliente"));
        d.type(QStringLiteral("dbCODIGO"), QStringLiteral("3"));
        d.key(Qt::Key_Return);
        completar(f);
        // Comes after completar, which has just put today in this field. The rest of the task is
        // complete, so the date is the one thing left to refuse.
        definir(f, "DATA_PREVISAO", QDate::currentDate().addDays(-1));
        d.key(Qt::Key_F5);
        // A refused save must keep the record in insert with the cursor on the field at fault, so
        // the user can correct it and press F5 again.
        EXPECT_EQ(f.TAREFA().State(), DataSetState::Insert);
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("A data de previsão deve ser maior que a data atual !"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbDATA_PREVISAO"));
        // The task still being typed has to be dropped before the form can close; nothing may
        // reach the table.
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F6);
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TAREFA")).toInt(), 0);
}

TEST_F(TaskForms, RegisteringTheDispatchSetsTheProcessAndLogsIt)
{
    TfrmTarefa f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        // The situation picks the date column to be stamped: "06 - Logistica" fills LOGISTICA_DATA
        // when the dispatch is registered.
        definir(f, "SITUACAO_TAREFA", QStringLiteral("06 - Logistica"));
        definir(f, "DESPACHO", QStringLiteral("Entrega"));
        const QDate previsao = QDate::currentDate().addDays(2);
        definir(f, "DATA_PREVISAO", previsao);
        definir(f, "HORA_PREVISAO", QTime(10, 30));
        // First click without a responsible person: it is refused, and PROCESSO_TAREFA keeps the
        // PARADO it got at the opening.
        d.click(QStringLiteral("cmdRegistrarDespacho"));
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Informe o responsável do despacho !!!"));
        EXPECT_EQ(campo(f, "PROCESSO_TAREFA"), QStringLiteral("PARADO"));

        // The missing name is all that changes between the two clicks, so it alone accounts for
        // the move from PARADO to EM ANDAMENTO.
        definir(f, "DISPACHO_RESPONSAVEL", QStringLiteral("PEDRO"));
        d.click(QStringLiteral("cmdRegistrarDespacho"));
        EXPECT_EQ(campo(f, "PROCESSO_TAREFA"), QStringLiteral("EM ANDAMENTO"));
        EXPECT_EQ(f.TAREFA().FieldByName(QStringLiteral("LOGISTICA_DATA")).AsDate(), QDate::currentDate());
        EXPECT_EQ(f.TAREFA().FieldByName(QStringLiteral("DESPACHO_DATA")).AsDate(), QDate::currentDate());
        const QStringList log = campo(f, "SITUACAO_TAREFA_ANOTACAO").split(QLatin1Char('\n'));
        // One line from the opening and two from the accepted click, the situation and the
        // dispatch. The refused click must have added none. The size is asserted because the lines
        // below index into the list.
        ASSERT_EQ(log.size(), 3);
        EXPECT_TRUE(log[1].startsWith(QStringLiteral("JOAO SILVA 06 - Logistica")));
        // The expected line is built by LinhaDespacho itself, so this checks that the form passes
        // the right person, dispatch and date, not the wording.
        EXPECT_EQ(log[2], Tarefa::LinhaDespacho(QStringLiteral("PEDRO"), QStringLiteral("Entrega"), previsao));
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F6);
    });
}

TEST_F(TaskForms, ApprovalNeedsASupervisorProfileAndReopeningASuperUser)
{
    tarefa(1, 5, "N", QStringLiteral("NOME"), QStringLiteral("'JOSE'"));
    TarefaSelecionada = 5;
    struct Caso {
        const char *superAcesso; // the rights row's SUPER; none: no row
        bool aprova;
    };
    // One user without a rights row and one whose row has SUPER "S". UsuarioSuper is "N" in both,
    // which separates the right to approve from the right to reopen.
    for (const Caso &c : {Caso{nullptr, false}, Caso{"S", true}}) {
        // Puts the task back to open and clears the rows of the pass before, so each case meets
        // only the rights that usuarioComum gives it.
        exec(QStringLiteral("UPDATE TAREFA SET SITUACAO = 'N'"));
        exec(QStringLiteral("DELETE FROM USUARIO_ACESSO"));
        exec(QStringLiteral("DELETE FROM MENU"));
        usuarioComum(c.superAcesso);
        TfrmTarefa f;
        // no requester code: asked to register the customer, approved all the same
        Dialogs::script({Dialogs::No});
        FormDriver::run(f, [&](FormDriver &d) {
            ASSERT_EQ(campo(f, "NUMERO"), QStringLiteral("5"));
            // Approval and reopening run one after the other on the same form, so in the second
            // case the reopening is tried on a task that has just been approved.
            f.findChild<QAction *>(QStringLiteral("mnuAprovar"))->trigger();
            f.findChild<QAction *>(QStringLiteral("mnuReabrir"))->trigger();
            (void)d;
        });
        const QStringList boxes = Dialogs::shownTexts();
        // The refusal must appear exactly when the user may not approve, and the offer to register
        // the requester exactly when he may: the offer belongs to the approval and is not made to
        // someone turned away.
        EXPECT_EQ(boxes.contains(QStringLiteral(
                      "Atenção: Somente usuário com perfil de supervisor pode aprovar tarefa !!!")),
                  !c.aprova);
        EXPECT_EQ(boxes.contains(QStringLiteral("Sem cadastro\nVeja a possibilidade de futuras oportunidades !\nDeseja Cadastrar ?")),
                  c.aprova);
        // neither may reopen: UsuarioSuper is "N"
        EXPECT_TRUE(boxes.contains(QStringLiteral("Acesso não permitido !!!")));
        // In the approving case "S" also proves that the refused reopening changed nothing; had it
        // gone through, the row would be back at "N".
        EXPECT_EQ(texto(QStringLiteral("SELECT SITUACAO FROM TAREFA WHERE NUMERO = 5")), QLatin1String(c.aprova ? "S" : "N"));
        if (c.aprova)
            EXPECT_EQ(scalar(QStringLiteral("SELECT DATA_FINALIZADO FROM TAREFA WHERE NUMERO = 5")).toDate(),
                      QDate::currentDate());
    }
}

TEST_F(TaskForms, ASuperUserReopensAndDeleteCancelsOnlyTheCompanysTask)
{
    // The same number is approved in both companies, so a reopening or cancellation by number
    // alone would alter the second row as well.
    tarefa(1, 5, "S", QStringLiteral("NOME"), QStringLiteral("'JOSE'"));
    tarefa(2, 5, "S", QStringLiteral("NOME"), QStringLiteral("'DA FILIAL'"));
    TarefaSelecionada = 5;
    TfrmTarefa f;
    FormDriver::run(f, [&](FormDriver &d) {
        ASSERT_EQ(campo(f, "NOME"), QStringLiteral("JOSE"));
        EXPECT_EQ(campo(f, "NOME_SITUACAO"), QStringLiteral("APROVADO"));
        // No ordinary user is set up here, so the form works with the user the fixture signs in,
        // and the reopening refused in the test before goes through.
        f.findChild<QAction *>(QStringLiteral("mnuReabrir"))->trigger();
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Concluído !!!"));
        Dialogs::script({Dialogs::Yes});
        // F4 asks first and the queued Yes confirms. Afterwards the form shows no task, but the
        // row remains in the table with SITUACAO "D".
        d.key(Qt::Key_F4);
        EXPECT_TRUE(f.TAREFA().IsEmpty()) << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
        // typed again, the task shows as cancelled
        d.focus(QStringLiteral("dbNUMERO"));
        // Return in the number field reads the task from the database. A cancelled task can
        // therefore still be looked up.
        f.txtNumero->setText(QStringLiteral("5"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(campo(f, "NOME_SITUACAO"), QStringLiteral("CANCELADA"));
        EXPECT_TRUE(f.txtNumero->isReadOnly());
    });
    // Company 1 went from S to N to D, while company 2 is still at S.
    EXPECT_EQ(texto(QStringLiteral("SELECT LIST(EMPRESA || SITUACAO, ',') FROM (SELECT EMPRESA, SITUACAO FROM TAREFA "
                                   "ORDER BY EMPRESA)")),
              QStringLiteral("1D,2S"));
}

TEST_F(TaskForms, PrintingTheTaskOnShowMakesItsSheet)
{
    tarefa(1, 5, "N", QStringLiteral("NOME"), QStringLiteral("'JOSE'"));
    TarefaSelecionada = 5;
    TfrmTarefa f;
    // The fixture keeps reports off the screen, so the sheet that F8 makes is read back from the
    // form through UltimaFicha.
    FormDriver::run(f, [&](FormDriver &d) { d.key(Qt::Key_F8); });
    // Asserted, not just expected, because the next line goes through the pointer.
    ASSERT_NE(f.UltimaFicha(), nullptr);
    // The blank after the 5 matters: without it a sheet for task 50 would match too.
    EXPECT_TRUE(f.UltimaFicha()->pages[0].text(7).startsWith(QStringLiteral("TAREFA NUMERO:5 ")));
}

TEST_F(TaskForms, ATaskChangedMeanwhileIsNotOverwritten)
{
    // The row has every field the checks ask for, so F5 gets past them and the refusal comes from
    // the changed row, not from a missing value.
    tarefa(1, 5, "N", QStringLiteral("NOME, CONTATO, FONEII, CIDADE, BAIRRO, ZONA, DATA_PREVISAO"),
           QStringLiteral("'JOSE', 'MARIA', 9988, 'CURITIBA', 'CENTRO', 'NORTE', '%1'")
               .arg(QDate::currentDate().addDays(5).toString(Qt::ISODate)));
    TarefaSelecionada = 5;
    TfrmTarefa f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F3);
        definir(f, "NOME", QStringLiteral("JOSE ALTERADO"));
        // Made after F3, when the form has already read the row, so the save works from values
        // that are out of date.
        exec(QStringLiteral("UPDATE TAREFA SET NOME = 'DE OUTRO TERMINAL' WHERE EMPRESA = 1 AND NUMERO = 5"));
        d.key(Qt::Key_F5);
        EXPECT_EQ(Dialogs::shown().last().kind, Dialogs::Kind::Error);
        // The refused save leaves the dataset in Edit with the typed name, so the user's text is
        // not lost. F6 then drops it, and the other terminal's name stays in the table.
        EXPECT_EQ(f.TAREFA().State(), DataSetState::Edit);
        EXPECT_EQ(campo(f, "NOME"), QStringLiteral("JOSE ALTERADO"));
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F6);
    });
    EXPECT_EQ(texto(QStringLiteral("SELECT NOME FROM TAREFA WHERE NUMERO = 5")), QStringLiteral("DE OUTRO TERMINAL"));
}

// Another workstation (a connection of its own) approves, saves or reopens
// the task on show: the cancellation (and the reopening) of what was read
// is refused with the changed-record message and the row keeps the other
// station's change.
TEST_F(TaskForms, CancellingATaskAnotherStationChangedIsRefused)
{
    // A second connection with the same parameters reaches the same database but has transactions
    // of its own, as a separate workstation would.
    Connection outra;
    outra.params() = db.params();
    outra.Open();
    // Each change is committed before the helper returns, so it is already in place when the form
    // under test tries its own statement.
    auto naOutra = [&](const QString &sql) {
        ::Query q(&outra);
        q.setSQL(sql);
        TransactionScope tx(outra);
        q.ExecSQL();
        tx.commit();
    };
    // "saved there" and "dispatched there" leave SITUACAO at N, so a check that compared only the
    // situation would let both cancellations through. The refusal has to rest on the other columns
    // read as well.
    const struct {
        const char *caso, *situacao, *mudanca, *esperado;
        bool reabrir;
    } casos[] = {
        {"approved there", "N", "UPDATE TAREFA SET SITUACAO = 'S', DATA_FINALIZADO = CURRENT_DATE WHERE NUMERO = 5", "S", false},
        {"saved there", "N", "UPDATE TAREFA SET USUARIO = 'ANA', USUARIO_HORA = '10:11:12' WHERE NUMERO = 5", "N", false},
        {"dispatched there", "N", "UPDATE TAREFA SET PROCESSO_TAREFA = 'LIBERADO' WHERE NUMERO = 5", "N", false},
        {"cancelled there, then reopened here", "S", "UPDATE TAREFA SET SITUACAO = 'D' WHERE NUMERO = 5", "D", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        exec(QStringLiteral("DELETE FROM TAREFA"));
        // The user, date and time of the last save are filled in so that the "saved there" case
        // replaces known values: JOAO SILVA at 09:00:00 becomes ANA at 10:11:12.
        tarefa(1, 5, c.situacao, QStringLiteral("NOME, USUARIO, USUARIO_DATA, USUARIO_HORA"),
               QStringLiteral("'JOSE', 'JOAO SILVA', '2026-01-05', '09:00:00'"));
        TarefaSelecionada = 5;
        TfrmTarefa f;
        // Queued before the form runs: F4 asks for confirmation, and the refusal must come after
        // the user has said yes.
        Dialogs::script({Dialogs::Yes});
        FormDriver::run(f, [&](FormDriver &d) {
            ASSERT_EQ(campo(f, "NOME"), QStringLiteral("JOSE"));
            // The order is what is tested: the form has read the task by now, and the other
            // station's change falls between that read and the cancellation or reopening.
            naOutra(QString::fromLatin1(c.mudanca));
            if (c.reabrir)
                f.findChild<QAction *>(QStringLiteral("mnuReabrir"))->trigger();
            else
                d.key(Qt::Key_F4);
            EXPECT_EQ(Dialogs::shown().last().kind, Dialogs::Kind::Error);
            EXPECT_TRUE(Dialogs::shownTexts().last().contains(QStringLiteral("alterada por outro usuário")));
            EXPECT_FALSE(f.TAREFA().IsEmpty()); // still on show as read
        });
        EXPECT_EQ(texto(QStringLiteral("SELECT SITUACAO FROM TAREFA WHERE NUMERO = 5")), QLatin1String(c.esperado));
    }
    // unchanged since read: cancelled
    exec(QStringLiteral("DELETE FROM TAREFA"));
    // The counterpart to the cases above: the same key on a row nobody has touched must succeed,
    // so the refusals are not due to cancelling being impossible. TarefaSelecionada is still 5
    // from the loop.
    tarefa(1, 5, "N", QStringLiteral("NOME"), QStringLiteral("'JOSE'"));
    TfrmTarefa f;
    Dialogs::script({Dialogs::Yes});
    FormDriver::run(f, [&](FormDriver &d) { d.key(Qt::Key_F4); });
    EXPECT_EQ(texto(QStringLiteral("SELECT SITUACAO FROM TAREFA WHERE NUMERO = 5")), QStringLiteral("D"));
    // Closed here so that this connection is no longer on the database when TearDown runs.
    outra.Close();
}

TEST_F(TaskForms, LinkedDocumentsOpenThroughTheLauncherWithTheirNumbers)
{
    // The row carries an order number, PD 321, and a customer code, 3; each link has to hand over
    // its own.
    tarefa(1, 5, "N", QStringLiteral("NOME, PD, CODIGO"), QStringLiteral("'JOSE', 321, 3"));
    TarefaSelecionada = 5;
    TfrmTarefa f;
    FormDriver::run(f, [&](FormDriver &d) {
        // the company has no service orders: their link is off
        EXPECT_FALSE(d.widget(QStringLiteral("dbOS"))->isEnabled());
        // The field and the menu action are two ways to the same document, so both must be off.
        // The fixture's company has MODULO_SERVICO 'N'.
        EXPECT_FALSE(f.findChild<QAction *>(QStringLiteral("mnuOrdemServico"))->isEnabled());
        EXPECT_TRUE(d.widget(QStringLiteral("dbPD"))->isEnabled());
        d.click(QStringLiteral("cmdPD"));
        // The number is handed over in PedidoSelecionado even though the launcher has no form to
        // open in this test and shows its notice instead. The focus then returns to the field of
        // the link.
        EXPECT_EQ(PedidoSelecionado, 321);
        EXPECT_EQ(Dialogs::shownTexts().last(), QString::fromUtf8(AvisoFormularioIndisponivel));
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbPD"));
        f.findChild<QAction *>(QStringLiteral("mnuExtratoCliente"))->trigger();
        // The statement goes by the task's CODIGO, so ClienteSelecionado becomes 3.
        EXPECT_EQ(ClienteSelecionado, 3);
    });
}

// ---------------------------------------------------------------- the board

class TaskBoard : public TaskForms
{
protected:
    // The rows are made so that each filter has one to find and one to leave out: three open
    // tasks, one approved, one cancelled, and one of company 2. BETA has a lower number than ALFA,
    // so a list sorted by number would differ from one sorted by name.
    void SetUp() override
    {
        TaskForms::SetUp();
        // Counted back from the current day, so the board's day count is 2 whenever the test runs.
        const QString hoje2 = QDate::currentDate().addDays(-2).toString(Qt::ISODate);
        tarefa(1, 1, "N", QStringLiteral("NOME, PROCESSO_TAREFA, DESPACHO_DATA, SETOR, DESPACHO"),
               QStringLiteral("'BETA', 'PARADO', '%1', '02 - Compras', 'Coleta'").arg(hoje2));
        tarefa(1, 2, "N", QStringLiteral("NOME, PROCESSO_TAREFA, SETOR, DESPACHO"),
               QStringLiteral("'ALFA', 'LIBERADO', '01 - Vendas', 'Entrega'"));
        tarefa(1, 3, "S", QStringLiteral("NOME, CODIGO"), QStringLiteral("'CLIENTE APROVADA', 3"));
        tarefa(1, 4, "D", QStringLiteral("NOME, CODIGO"), QStringLiteral("'CLIENTE CANCELADA', 3"));
        tarefa(1, 7, "N", QStringLiteral("NOME, CODIGO, ATENDIMENTO"), QStringLiteral("'GAMA', 3, '02 - Fornecedor'"));
        // Its name would come first in the list and its code is customer 3's, so a statement
        // without the company shows it at once.
        tarefa(2, 6, "N", QStringLiteral("NOME, CODIGO"), QStringLiteral("'AAA DA FILIAL', 3"));
    }
    // Collects the names in the order of the list. The loop leaves the dataset at its end, so a
    // test that wants a certain row afterwards has to Locate it.
    static QStringList nomes(TfrmConsultaTarefa &f)
    {
        QStringList l;
        for (f.PESQUISA.First(); !f.PESQUISA.Eof(); f.PESQUISA.Next())
            l << f.PESQUISA.FieldByName(QStringLiteral("NOME")).AsString();
        return l;
    }
    // Reads the count the user sees in the status bar, which the form has to refresh after each
    // query.
    static QString contagem(TfrmConsultaTarefa &f)
    {
        return f.StatusBar->findChild<QLabel *>(QStringLiteral("SB_Panel0"))->text();
    }
};

TEST_F(TaskBoard, ListsTheCompanysOpenTasksWithTheirMessages)
{
    TfrmConsultaTarefa f;
    FormDriver::run(f, [&](FormDriver &) {
        EXPECT_EQ(nomes(f), (QStringList{"ALFA", "BETA", "GAMA"}));
        EXPECT_EQ(contagem(f), QStringLiteral("3 Registro(s) "));
        ASSERT_TRUE(f.PESQUISA.Locate(QStringLiteral("NOME"), {QStringLiteral("BETA")}));
        // BETA's dispatch was two days ago, so the count in the message is 2; ALFA has no dispatch
        // date and gets the form of the message without days.
        EXPECT_EQ(f.PESQUISA.FieldByName(QStringLiteral("MENSAGEM")).AsString(),
                  QStringLiteral("PARADO 2 DIA(S) !!! - PROVIDENCIAR URGENTE !!!"));
        ASSERT_TRUE(f.PESQUISA.Locate(QStringLiteral("NOME"), {QStringLiteral("ALFA")}));
        // no dispatch registered: no day count
        EXPECT_TRUE(f.PESQUISA.FieldByName(QStringLiteral("DIAS")).IsNull());
        EXPECT_EQ(f.PESQUISA.FieldByName(QStringLiteral("MENSAGEM")).AsString(),
                  QStringLiteral("LIBERADO !!! - PARABENS, ENCAMINHAR DESPACHO !!!"));
        ASSERT_TRUE(f.PESQUISA.Locate(QStringLiteral("NOME"), {QStringLiteral("GAMA")}));
        // GAMA has no PROCESSO_TAREFA, and without a state there is no message.
        EXPECT_EQ(f.PESQUISA.FieldByName(QStringLiteral("MENSAGEM")).AsString(), QString());
        EXPECT_TRUE(f.tmrAtualizar->isActive());

        f.cbSetor->setCurrentText(QStringLiteral("02 - Compras"));
        f.cmdProcessarSetorClick();
        EXPECT_EQ(nomes(f), QStringList{"BETA"});
        // A new filter replaces the one before instead of adding to it: cbSetor still says "02 -
        // Compras", yet ALFA of "01 - Vendas" is listed.
        f.cbDespacho->setCurrentText(QStringLiteral("Entrega"));
        f.cmdDespachoClick();
        EXPECT_EQ(nomes(f), QStringList{"ALFA"});
        // the current statement again, after another workstation changed a row
        exec(QStringLiteral("UPDATE TAREFA SET NOME = 'ALFA NOVO' WHERE NUMERO = 2"));
        // The refresh repeats the dispatch filter and does not fall back to the opening list, so
        // there is still one row, now with its new name.
        f.cmdAtualizarClick();
        EXPECT_EQ(nomes(f), QStringList{"ALFA NOVO"});
    });
}

TEST_F(TaskBoard, TheCustomersTasksInEveryStateNewestFirst)
{
    TfrmConsultaTarefa f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.type(QStringLiteral("txtCliente"), QStringLiteral("3"));
        // The code is 3 for the customer and for the supplier of GAMA. The expected order is by
        // number downwards: 7, 4, 3.
        d.key(Qt::Key_Return);
        // approved, cancelled and a supplier's task of the same code; never another company's
        EXPECT_EQ(nomes(f), (QStringList{"GAMA", "CLIENTE CANCELADA", "CLIENTE APROVADA"}));
        // setText replaces the 3 already there; the focus is then put back so that Return reaches
        // this field.
        f.txtCliente->setText(QStringLiteral("99"));
        d.focus(QStringLiteral("txtCliente"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Cliente não localizado !"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtCliente"));
    });
}

TEST_F(TaskBoard, FiltersRefuseMissingValuesAndOpenTheTaskChosen)
{
    TfrmConsultaTarefa f;
    FormDriver::run(f, [&](FormDriver &d) {
        f.cmdProcessarClick();
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Informe o responsável"));
        f.cbResponsavel->setCurrentText(QStringLiteral("Todos"));
        f.cmdProcessarClick();
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Informe a data inicial"));
        f.cmdAprovadasClick();
        // The blank at the end distinguishes this text from the one cmdProcessarClick showed just
        // before, so the older box cannot satisfy the check.
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Informe a data inicial "));
        EXPECT_EQ(nomes(f).size(), 3); // nothing was queried

        // No task has this dispatch, which gives an empty list: the count says 0 and there is no
        // row to open.
        f.cbDespacho->setCurrentText(QStringLiteral("Na Loja"));
        f.cmdDespachoClick();
        EXPECT_EQ(contagem(f), QStringLiteral("0 Registro(s) "));
        f.AbrirTarefa();
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("NENHUM REGISTRO SELECIONADO !!!"));

        f.cbDespacho->setCurrentText(QStringLiteral("Coleta"));
        f.cmdDespachoClick();
        QString aberta;
        // Set up before Return is pressed, because the task form opens as a modal and the key call
        // does not come back until it is closed. The name is copied out while that form still
        // exists.
        FormDriver::onNextModal([&](FormDriver &t) {
            aberta = qobject_cast<TfrmTarefa *>(&t.form())->TAREFA().FieldByName(QStringLiteral("NOME")).AsString();
        });
        d.focus(QStringLiteral("dbgTarefas"));
        d.key(Qt::Key_Return);
        // The board passes the chosen task on in TarefaSelecionada: BETA is number 1.
        EXPECT_EQ(TarefaSelecionada, 1);
        EXPECT_EQ(aberta, QStringLiteral("BETA"));
    });
}

TEST_F(TaskBoard, PersonAndPeriodSetsTheListTitle)
{
    // Gives every task an opening date in February, then moves GAMA to March, so the period 01/02
    // to 28/02 must drop it while ALFA and BETA stay.
    exec(QStringLiteral("UPDATE TAREFA SET DATA_ABERTURA = '2026-02-10', SOLICITANTE = 'ANA'"));
    exec(QStringLiteral("UPDATE TAREFA SET DATA_ABERTURA = '2026-03-10' WHERE NUMERO = 7"));
    TfrmConsultaTarefa f;
    FormDriver::run(f, [&](FormDriver &d) {
        f.cbResponsavel->setCurrentText(QStringLiteral("Todos"));
        f.txtDataInicial->setText(QStringLiteral("01/02/2026"));
        f.txtDataFinal->setText(QStringLiteral("28/02/2026"));
        // No task has a DATA_PREVISAO, so a search by the option chosen would come back empty; the
        // two names can only come from the opening date.
        f.rbPrevisao->setChecked(true);
        f.cmdProcessarClick();
        // "Todos" goes by the opening date, whatever the option
        EXPECT_EQ(nomes(f), (QStringList{"ALFA", "BETA"}));
        // The title still follows the option, not the date column that was searched.
        EXPECT_EQ(TfrmConsultaTarefa::TituloRelatorio(), QStringLiteral("TAREFAS PENDENTES PREVISAO"));
        // With a person chosen the option counts again: Abertura matches SOLICITANTE, which is ANA
        // in every row.
        f.cbResponsavel->setCurrentText(QStringLiteral("ANA"));
        f.rbAbertura->setChecked(true);
        f.cmdProcessarClick();
        EXPECT_EQ(nomes(f), (QStringList{"ALFA", "BETA"}));
        d.key(Qt::Key_F10);
    });
    ASSERT_NE(f.UltimaLista(), nullptr);
    // The 26 characters are the length of the title, so whatever follows it on that line is not
    // compared. The title must be that of the second search, not PREVISAO from the first.
    EXPECT_EQ(f.UltimaLista()->pages[0].text(4).left(26), QStringLiteral("TAREFAS PENDENTES ABERTURA"));
    EXPECT_TRUE(f.UltimaLista()->pages[0].text(3).startsWith(QStringLiteral("TAREFAS 01/02/2026 a 28/02/2026")));
}

// ---------------------------------------------------------------- the agenda

using AgendaForm = TasksTest;

TEST_F(AgendaForm, EntriesAreNumberedAddedSavedAndDeleted)
{
    TfrmAgenda f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_TRUE(f.AGENDA.IsEmpty());
        d.click(QStringLiteral("cmdIncluir"));
        // On an empty table the numbering starts at 1.
        EXPECT_EQ(f.AGENDA.FieldByName(QStringLiteral("ID")).AsInteger(), 1);
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbNOME"));
        // While an entry is being typed the buttons change over: no second one can be added, and
        // saving becomes possible.
        EXPECT_FALSE(f.cmdIncluir->isEnabled());
        EXPECT_TRUE(f.cmdGrava->isEnabled());
        d.type(QStringLiteral("pedro"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbDDD"));
        // no area code: refused, still being typed, and the form stays open
        d.click(QStringLiteral("cmdGrava"));
        // The refused save keeps the insert going, so the name already typed is not lost.
        EXPECT_EQ(f.AGENDA.State(), DataSetState::Insert);
        EXPECT_EQ(Dialogs::shown().last().kind, Dialogs::Kind::Error);
        // Escape does not close the form over an unsaved entry; it tells the user to save first.
        // Adding the area code is then enough for the same entry to be saved.
        d.key(Qt::Key_Escape);
        EXPECT_TRUE(d.isOpen());
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Grave as informações antes de sair !!!"));
        d.type(QStringLiteral("dbDDD"), QStringLiteral("41"));
        d.click(QStringLiteral("cmdGrava"));
        EXPECT_EQ(f.AGENDA.State(), DataSetState::Browse);
        EXPECT_TRUE(f.cmdExcluir->isEnabled());
    });
    // The name was typed as "pedro" and is stored in capitals. EMPRESA and USUARIO were not typed;
    // the form supplies them.
    EXPECT_EQ(texto(QStringLiteral("SELECT ID || '|' || EMPRESA || '|' || USUARIO || '|' || NOME || '|' || DDD FROM AGENDA")),
              QStringLiteral("1|1|JOAO SILVA|PEDRO|41"));

    // A second form starts from the table, so the entry it lists is the saved one and not a
    // leftover of the first form.
    TfrmAgenda g;
    FormDriver::run(g, [&](FormDriver &d) {
        ASSERT_EQ(g.AGENDA.RecordCount(), 1);
        d.click(QStringLiteral("cmdExcluir"));
        EXPECT_TRUE(g.AGENDA.IsEmpty());
        EXPECT_TRUE(g.cmdExcluir->isEnabled());
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM AGENDA")).toInt(), 0);
}

TEST_F(AgendaForm, NewNumbersFollowTheHighestAndTheSearchTakesTextLiterally)
{
    // The highest number, 6, belongs to company 1 and 5 to company 2. Both are needed to show that
    // the agenda is shared and that the next number follows the highest.
    exec(QStringLiteral("INSERT INTO AGENDA (ID, EMPRESA, NOME, DDD) VALUES (5, 2, 'MARIA', 11)"));
    exec(QStringLiteral("INSERT INTO AGENDA (ID, EMPRESA, NOME, DDD) VALUES (6, 1, '100% PECAS', 11)"));
    TfrmAgenda f;
    FormDriver::run(f, [&](FormDriver &d) {
        // one agenda for every company
        EXPECT_EQ(f.AGENDA.RecordCount(), 2);
        // Typing moves to the matching entry, whatever the case: "mar" finds MARIA. The list is
        // narrowed only by F5.
        d.type(QStringLiteral("txtPesquisa"), QStringLiteral("mar"));
        EXPECT_EQ(f.AGENDA.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("MARIA"));
        f.txtPesquisa->setText(QStringLiteral("100%"));
        d.key(Qt::Key_F5);
        EXPECT_EQ(f.AGENDA.RecordCount(), 1);
        // As a LIKE pattern "_A" would match the "MA" of MARIA; taken literally it matches neither
        // name, so the list must be empty.
        f.txtPesquisa->setText(QStringLiteral("_A"));
        d.key(Qt::Key_F5);
        EXPECT_EQ(f.AGENDA.RecordCount(), 0);
        // An empty search text with F5 brings the whole agenda back.
        f.txtPesquisa->clear();
        d.key(Qt::Key_F5);
        EXPECT_EQ(f.AGENDA.RecordCount(), 2);
        d.click(QStringLiteral("cmdIncluir"));
        // The highest ID is 6, so the new entry gets 7; the number of rows plus one would have
        // given 3.
        EXPECT_EQ(f.AGENDA.FieldByName(QStringLiteral("ID")).AsInteger(), 7);
        d.type(QStringLiteral("dbNOME"), QStringLiteral("ZE"));
        d.type(QStringLiteral("dbDDD"), QStringLiteral("41"));
        d.click(QStringLiteral("cmdGrava"));
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT MAX(ID) FROM AGENDA")).toInt(), 7);
}

} // namespace
