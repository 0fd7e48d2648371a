// The service-order intake: its event line and receipt, and the form driven
// by keys on a database with two companies.
#include "tests/reports/support/report_lines.h"
#include "tests/services/data/service_fixture.h"

#include "services/orders/intake_form.h"
#include "services/orders/intake_receipt.h"
#include "services/registers/service_registers.h"

#include "core/data/connection.h"
#include "core/kernel/working_context.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using linhas_relatorio::Linha;

// Checks the service-order intake at three levels: the text of one event line, the receipt's
// layout read back page by page, and the form itself driven by keys against a test database. The
// receipt tests build their data in memory and need no database. The form tests share a fixture
// whose helpers open an order, type into fields and read the last message; most of them then query
// the OS table to see what was really stored. The form keeps its state between keys, so the steps
// inside each test depend on the ones before them.
TEST(IntakeEventLine, NameFilledTo15ThenDateTimeAndText)
{
    // BALCAO1 has 7 characters and gets 8 blanks to reach 15, while ATENDENTE DO DIA has 16 and is
    // followed by the colon at once.
    const struct {
        const char *usuario, *texto, *esperado;
    } casos[] = {
        {"BALCAO1", "CLIENTE AUTORIZOU", "BALCAO1        : 05/03/2024 - 14:07:09 - CLIENTE AUTORIZOU"},
        // a name as long as the width, or longer, is kept whole
        {"ATENDENTE DO DIA", "OK", "ATENDENTE DO DIA: 05/03/2024 - 14:07:09 - OK"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(LinhaDeEvento(QString::fromLatin1(c.usuario), QDate(2024, 3, 5), QTime(14, 7, 9), QString::fromLatin1(c.texto)),
                  QString::fromLatin1(c.esperado));
}

namespace {

// The attendance text is longer than its place on the receipt so that the cut can be seen, and
// model and brand are left unset so that their labels print with nothing after them. A tarefa of 0
// stands for an order without a task.
DadosComprovanteEntrada comprovante(const QString &registro, int tarefa = 0)
{
    DadosComprovanteEntrada d;
    d.numero = 1234;
    d.tarefa = tarefa;
    d.atendimento = QStringLiteral("BALCAO ATENDIMENTO RAPIDO");
    d.empresaFantasia = QStringLiteral("LOJA TESTE");
    d.empresaEndereco = QStringLiteral("RUA A");
    d.empresaBairro = QStringLiteral("CENTRO");
    d.empresaCidade = QStringLiteral("CURITIBA");
    d.empresaFone = QStringLiteral("33334444");
    d.usuario = QStringLiteral("BALCAO1");
    d.hoje = QDate(2024, 3, 5);
    d.agora = QTime(14, 7, 9);
    d.cliente = 10;
    d.fantasia = QStringLiteral("MERCADO BOM");
    d.cidade = QStringLiteral("CURITIBA");
    d.uf = QStringLiteral("PR");
    d.objeto = QStringLiteral("CAMINHAO");
    d.identificacao = QStringLiteral("ABC1234");
    d.entrada = QDate(2024, 3, 5);
    d.anotacao = registro;
    return d;
}

// Each line carries its own number, so a check can tell which record line landed on which row.
// There is no line break after the last one.
QString linhas(int n, int desde = 1)
{
    QStringList l;
    for (int i = 0; i < n; ++i)
        l << QStringLiteral("LINHA %1").arg(desde + i);
    return l.join(QLatin1Char('\n'));
}

} // namespace

TEST(IntakeReceipt, HeaderCustomerAndFourRecordLinesAboveTheClosingRule)
{
    TextReport r;
    ImprimirComprovanteEntrada(r, comprovante(linhas(4)));
    // Stops the test unless everything fits on one page, since all the checks below read page 1.
    ASSERT_EQ(r.PaginaAtual(), 1);
    EXPECT_EQ(r.TamanhoQteLinhas, 33);
    EXPECT_EQ(r.TitulodoRelatorio, QStringLiteral("Registro Entrada"));
    // no task: nothing at the top right
    EXPECT_FALSE(Linha(r, 1, 1).contains(QStringLiteral("Tarefa")));
    EXPECT_TRUE(Linha(r, 1, 1).contains(QStringLiteral("REGISTRO DE ENTRADA 1.234")));
    // The attendance text is cut to 15 characters: BALCAO, a blank and the first 8 letters of
    // ATENDIMENTO.
    EXPECT_EQ(Linha(r, 1, 3).mid(59, 15), QStringLiteral("BALCAO ATENDIME"));
    EXPECT_EQ(Linha(r, 1, 3).mid(77), QStringLiteral("EMISSAO: 05/03/2024"));
    // The customer code is filled with zeros to five digits, so 10 prints as 00010.
    EXPECT_EQ(Linha(r, 1, 7).left(28), QStringLiteral("CLIENTE..: 00010-MERCADO BOM"));
    EXPECT_EQ(Linha(r, 1, 10).left(36), QStringLiteral("CIDADE...: CURITIBA-PR              "));
    EXPECT_EQ(Linha(r, 1, 15), QStringLiteral("  ID/PLACA:ABC1234                MODELO:                  MARCA:"));
    // On the first page the record takes rows 20 to 23, so four lines fill it exactly and the rule
    // follows on row 24.
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(Linha(r, 1, 19 + i), QStringLiteral("LINHA %1").arg(i));
    EXPECT_EQ(Linha(r, 1, 24), QString(96, QLatin1Char('-')));
    EXPECT_EQ(Linha(r, 1, 26).mid(49), QStringLiteral("            CURITIBA,5 de março de 2024"));
    EXPECT_EQ(Linha(r, 1, 30).mid(49), QStringLiteral(" A S S I N A T U R A   D O   C L I E N T E"));
}

TEST(IntakeReceipt, ALongerRecordGoesOnUnderTheHeaderWithTheClosingOnTheLast)
{
    TextReport r;
    const int total = LinhasRegistroPrimeiraPagina + LinhasRegistroPaginaSeguinte + 2;
    ImprimirComprovanteEntrada(r, comprovante(linhas(total) + QStringLiteral("\n\n"), 77));
    ASSERT_EQ(r.PaginaAtual(), 3);
    for (int p = 1; p <= 3; ++p) {
        EXPECT_TRUE(Linha(r, p, 1).endsWith(QStringLiteral("Tarefa: 77"))) << p;
        EXPECT_TRUE(Linha(r, p, 1).contains(QStringLiteral("REGISTRO DE ENTRADA"))) << p;
    }
    EXPECT_EQ(Linha(r, 1, 23), QStringLiteral("LINHA 4"));
    EXPECT_TRUE(Linha(r, 1, 24).isEmpty()); // the closing block only on the last page
    EXPECT_EQ(Linha(r, 2, 7), QStringLiteral("LINHA 5"));
    EXPECT_EQ(Linha(r, 2, 23), QStringLiteral("LINHA 21"));
    EXPECT_EQ(Linha(r, 3, 7), QStringLiteral("LINHA 22"));
    EXPECT_EQ(Linha(r, 3, 8), QStringLiteral("LINHA 23"));
    EXPECT_TRUE(Linha(r, 3, 9).isEmpty());
    // The closing block keeps its fixed row even though the record on this page ends at row 8.
    EXPECT_EQ(Linha(r, 3, 24), QString(96, QLatin1Char('-')));
    EXPECT_TRUE(Linha(r, 3, 30).contains(QStringLiteral("A S S I N A T U R A")));
}

namespace {

// Drives the intake form on the service database. The helpers act only through the controls, as a
// user would, and leave saving to the test, so each test decides when F5 runs and what must be
// missing or present at that moment.
class IntakeForm : public ServiceDbTest
{
protected:
    void SetUp() override
    {
        ServiceDbTest::SetUp();
        // The name at the head of each event line comes from this global, so it has to be set
        // before a test adds an event.
        UsuarioAtual = QStringLiteral("BALCAO1");
    }
    void TearDown() override
    {
        FormRegistry::remover(QStringLiteral("TfrmLiberacao"));
        ServiceDbTest::TearDown();
    }
    // Kept out of SetUp because one test needs carrier 1 to be missing: saving is refused until
    // this row exists.
    void transportador1()
    {
        exec(QStringLiteral("INSERT INTO TRANSPORTADOR (TRANSPORTADOR, PESSOA, NOME, ENDERECO, BAIRRO, CEP, CIDADE) "
                            "VALUES (1, 'J', 'PROPRIO', 'RUA A', 'CENTRO', '80.000-000', 7)"));
    }
    // Number 0 followed by Enter starts a new order, which takes its number from the generator.
    static void novo(FormDriver &d)
    {
        d.find<QLineEdit>(QStringLiteral("dbNumero"))->setText(QStringLiteral("0"));
        d.focus(QStringLiteral("dbNumero"));
        d.key(Qt::Key_Return);
    }
    // Enter on an existing number only loads the order; a test that wants to change it must press
    // F3 afterwards.
    static void abrir(FormDriver &d, int numero)
    {
        d.find<QLineEdit>(QStringLiteral("dbNumero"))->setText(QString::number(numero));
        d.focus(QStringLiteral("dbNumero"));
        d.key(Qt::Key_Return);
    }
    // The field is cleared first so that the old value cannot mix with the typed one. Enter is
    // then sent with the focus on that same field, because that is what runs the field's lookup
    // and its messages.
    static void enter(FormDriver &d, const char *controle, const QString &valor)
    {
        d.find<QLineEdit>(QString::fromLatin1(controle))->clear();
        d.type(QString::fromLatin1(controle), valor);
        d.focus(QString::fromLatin1(controle));
        d.key(Qt::Key_Return);
    }
    // Enter in this field adds the text to the order's record, but only while the order is being
    // edited.
    static void evento(FormDriver &d, const QString &texto)
    {
        d.find<QLineEdit>(QStringLiteral("txtEvento"))->setText(texto);
        d.focus(QStringLiteral("txtEvento"));
        d.key(Qt::Key_Return);
    }
    // Fills what the form asks for after the record. The customer goes in with Enter so that its
    // defaults reach the order, and the carrier is left alone so that its check is the next one
    // that can fail.
    static void preencher(FormDriver &d)
    {
        enter(d, "dbCliente", QStringLiteral("10"));
        d.type(QStringLiteral("dbMotorista"), QStringLiteral("JOSE"));
        d.find<QLineEdit>(QStringLiteral("dbTecnico"))->clear();
        d.type(QStringLiteral("dbTecnico"), QStringLiteral("1"));
    }
    // Gives an empty text when no message has been shown. Earlier messages stay in the list, so
    // the checks that follow one another expect different texts.
    static QString ultimoTexto() { return Dialogs::shownTexts().isEmpty() ? QString() : Dialogs::shownTexts().last(); }
};

} // namespace

TEST_F(IntakeForm, ChecksInOrderRecordFirstCarrierLast)
{
    // With the generator at 99, the next order gets number 100, the number the queries at the end
    // look for.
    exec(QStringLiteral("SET GENERATOR GEN_OS TO 99"));
    TLCT_SERVICO_ENTRADA f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.Caption(), QStringLiteral("MANUTENÇÃO DE ORDEM DE SERVICOS"));
        novo(d);
        // A failed assertion here leaves only the lambda; the queries after the form has run are
        // still executed.
        ASSERT_EQ(f.Dados().State(), DataSetState::Insert);
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("NUMERO")).AsInteger(), 100);
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbAtendimento"));
        // nothing typed: the record is asked for before anything else
        d.find<QPlainTextEdit>(QStringLiteral("dbRegistroEntrada"))->setPlainText(QStringLiteral("  \n\t "));
        // Blanks, a line break and a tab alone still count as an empty record.
        d.key(Qt::Key_F5);
        EXPECT_EQ(ultimoTexto(), QStringLiteral("Informe o campo anotação !"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbRegistroEntrada"));
        // The event is what fills the record, so the next F5 gets past that check and stops at the
        // customer.
        evento(d, QStringLiteral("cliente autorizou"));
        d.key(Qt::Key_F5);
        EXPECT_EQ(ultimoTexto(), QStringLiteral("Informe o código do cliente !"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbCliente"));
        preencher(d);
        d.key(Qt::Key_F5);
        EXPECT_EQ(ultimoTexto(), QStringLiteral("Erro: Transportador 1 Não Localizado !!!"));
        // A refused save must keep the insert open with its data, because the same order is saved
        // below once the carrier exists, with nothing typed again.
        EXPECT_EQ(f.Dados().State(), DataSetState::Insert);
        transportador1();
        d.key(Qt::Key_F5);
        EXPECT_FALSE(f.editando()) << ultimoTexto().toStdString();
    });
    // The test never types a transaction: the 2 is the default that a new order receives.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SITUACAO || '/' || CLIENTE || '/' || TRANSACAO || '/' || MOTORISTA FROM OS "
                                    "WHERE EMPRESA = 1 AND NUMERO = 100"))
                  .toString(),
              QStringLiteral("N/10/2/JOSE"));
    // Only the two ends are compared, since the date and time between them come from the running
    // clock. The start also shows that the blanks put in the record earlier are gone, and the end
    // that the event typed in small letters is stored in capitals.
    const QString anotacao = scalar(QStringLiteral("SELECT ANOTACAO FROM OS WHERE EMPRESA = 1 AND NUMERO = 100")).toString();
    EXPECT_TRUE(anotacao.startsWith(QStringLiteral("BALCAO1        : "))) << anotacao.toStdString();
    EXPECT_TRUE(anotacao.endsWith(QStringLiteral(" - CLIENTE AUTORIZOU"))) << anotacao.toStdString();
}

TEST_F(IntakeForm, CustomerDefaultsOnlyWhileInsertingAndAnotherCustomersObjectOnlyWarns)
{
    transportador1();
    // The order starts with customer 11 and is moved to customer 10 below, which turns object 2
    // into another customer's object.
    ordem(1, 5, "N", 11);
    // The record must not be empty, or F5 would stop there before reaching what this test is
    // about.
    exec(QStringLiteral("UPDATE OS SET ANOTACAO = 'CHEGOU', MOTORISTA = 'ANA' WHERE NUMERO = 5"));
    TLCT_SERVICO_ENTRADA f;
    FormDriver::run(f, [&](FormDriver &d) {
        abrir(d, 5);
        d.key(Qt::Key_F3);
        ASSERT_TRUE(f.editando());
        // the record keeps Enter; Esc leaves it for the transaction
        d.focus(QStringLiteral("dbRegistroEntrada"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbRegistroEntrada"));
        d.key(Qt::Key_Escape);
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbTransacao"));
        EXPECT_TRUE(d.isOpen());
        enter(d, "dbCliente", QStringLiteral("10"));
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("TRANSACAO")).AsInteger(), 1); // altered: kept
        // object 2 belongs to customer 11
        enter(d, "dbObjeto", QStringLiteral("2"));
        EXPECT_EQ(ultimoTexto(), QStringLiteral("Esse Objeto Nao Esta Cadastrado Para Este Cliente !!!"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbObjeto"));
        // The mismatch is only a warning: the save goes through, and the query at the end finds
        // object 2 stored under customer 10.
        d.key(Qt::Key_F5);
        EXPECT_FALSE(f.editando()) << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();
        // a wrong attendance type and technician are told on Enter
        d.key(Qt::Key_F3);
        enter(d, "dbAtendimento", QStringLiteral("9"));
        EXPECT_EQ(ultimoTexto(), QStringLiteral("ATENÇÃO: CODIGO INEXISTENTE !!!"));
        enter(d, "dbTecnico", QStringLiteral("9"));
        EXPECT_EQ(ultimoTexto(), QStringLiteral("Atenção: Código Inexistente !!!"));
        // The answer has to be queued before the key, because F6 asks its question while the key
        // is being handled.
        Dialogs::addAnswers({Dialogs::Yes});
        d.key(Qt::Key_F6);
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT CLIENTE || '/' || OBJETO || '/' || TRANSACAO FROM OS WHERE NUMERO = 5")).toString(),
              QStringLiteral("10/2/1"));
}

TEST_F(IntakeForm, ObjectRegisteredFromTheIntakeReachesANewOrderOnly)
{
    transportador1();
    TLCT_SERVICO_ENTRADA f;
    FormDriver::run(f, [&](FormDriver &d) {
        novo(d);
        enter(d, "dbCliente", QStringLiteral("10"));
        // the register closed without saving: the order's object stays
        FormDriver::onNextModal([](FormDriver &r) { r.key(Qt::Key_Escape); });
        d.click(QStringLiteral("atalho_Objeto"));
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("OBJETO")).AsInteger(), 1);
        // The handler is set before the click, as the register opens during the click. It adds an
        // object, saves it with F5 and closes with Esc, after which the order must have taken the
        // new code.
        FormDriver::onNextModal([](FormDriver &r) {
            r.key(Qt::Key_F2);
            r.type(QStringLiteral("dbIdentificacao"), QStringLiteral("XYZ9999"));
            r.type(QStringLiteral("dbDescricao"), QStringLiteral("PERUA"));
            r.type(QStringLiteral("dbMarca"), QStringLiteral("FIAT"));
            r.type(QStringLiteral("dbModelo"), QStringLiteral("UNO"));
            r.key(Qt::Key_F5);
            r.key(Qt::Key_Escape);
        });
        d.click(QStringLiteral("atalho_Objeto"));
        // From here on this name hides the helper of the same name. A query that finds nothing
        // gives 0, and codes 1 and 2 are already in use, so a value above 2 proves that a new
        // object was saved.
        const int novo = scalar(QStringLiteral("SELECT OBJETO FROM OBJETO WHERE IDENTIFICACAO = 'XYZ9999'")).toInt();
        ASSERT_GT(novo, 2) << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("OBJETO")).AsInteger(), novo);
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbObjeto"));
        Dialogs::addAnswers({Dialogs::Yes});
        d.key(Qt::Key_F6);
    });
}

// The registers beside the codes open by Ctrl and the button's place, also
// while a code field has the focus, which gets it back afterwards
TEST_F(IntakeForm, TheRegistersBesideTheCodesOpenByTheirKeys)
{
    // Remembers which registers this test adds itself, so that the end removes those and leaves
    // any that were there before.
    QStringList falsos;
    for (const char *c : {"TCADATENDIMENTO", "TCADCliente", "TCADOBJETO", "TCADTECNICO"})
        if (!FormRegistry::registrado(QString::fromLatin1(c))) {
            falsos << QString::fromLatin1(c);
            FormRegistry::registrar(QString::fromLatin1(c), [c] {
                auto *r = new Form;
                r->setObjectName(QString::fromLatin1(c));
                return r;
            });
        }
    TLCT_SERVICO_ENTRADA f;
    FormDriver::run(f, [&](FormDriver &d) {
        novo(d);
        // Pairs each Ctrl shortcut with the register it must open and the code field that must
        // have the focus once that register is closed.
        const struct {
            Qt::Key tecla;
            const char *classe, *campo;
        } atalhos[] = {{Qt::Key_1, "TCADATENDIMENTO", "dbAtendimento"},
                       {Qt::Key_2, "TCADCliente", "dbCliente"},
                       {Qt::Key_3, "TCADOBJETO", "dbObjeto"},
                       {Qt::Key_4, "TCADTECNICO", "dbTecnico"}};
        for (const auto &a : atalhos) {
            SCOPED_TRACE(a.classe);
            QString aberto;
            FormDriver::onNextModal([&](FormDriver &r) {
                aberto = r.form().objectName();
                r.key(Qt::Key_Escape);
            });
            // Starts from a field that is none of the four, so the focus found at the end can only
            // have been moved by the shortcut.
            d.focus(QStringLiteral("dbMotorista"));
            d.key(a.tecla, Qt::ControlModifier);
            // the button's shortcut clicks it as a key does, a moment later
            QTest::qWaitFor([&] { return !aberto.isEmpty(); }, 2000);
            EXPECT_EQ(aberto, QString::fromLatin1(a.classe));
            EXPECT_EQ(d.focusedName(), QString::fromLatin1(a.campo));
        }
        Dialogs::addAnswers({Dialogs::Yes});
        d.key(Qt::Key_F6);
    });
    for (const QString &c : falsos)
        FormRegistry::remover(c);
}

TEST_F(IntakeForm, DeleteIsTheExclusionAndF7DoesNothing)
{
    ordem(1, 5, "N");
    ordem(1, 6, "S");
    TLCT_SERVICO_ENTRADA f;
    FormDriver::run(f, [&](FormDriver &d) {
        abrir(d, 5);
        // Messages add up during the run, so an unchanged count after F7 shows that no box
        // appeared.
        const int caixas = int(Dialogs::shownTexts().size());
        d.key(Qt::Key_F7);
        EXPECT_EQ(int(Dialogs::shownTexts().size()), caixas);
        EXPECT_FALSE(f.editando());
        // outside editing an event adds nothing
        evento(d, QStringLiteral("CHEGOU"));
        EXPECT_TRUE(texto(f.Dados(), "ANOTACAO").isEmpty());
        Dialogs::addAnswers({Dialogs::Yes});
        d.key(Qt::Key_F4);
        // Deleting keeps the row and marks it with E, which is why the database can still be asked
        // for its status afterwards.
        EXPECT_EQ(texto(f.Dados(), "SITUACAO"), QStringLiteral("E"));
        abrir(d, 6);
        // No answer is queued this time: an invoiced order is refused with a message, and its
        // status stays S.
        d.key(Qt::Key_F4);
        EXPECT_EQ(ultimoTexto(), QStringLiteral("Ordem de Serviço Já Foi Faturada !!!"));
    });
    EXPECT_EQ(situacaoNoBanco(1, 5), QStringLiteral("E"));
    EXPECT_EQ(situacaoNoBanco(1, 6), QStringLiteral("S"));
}

TEST_F(IntakeForm, AnOrderChangedElsewhereIsNotSavedOverAndTheCloseWaitsForTheSave)
{
    ordem(1, 5, "N");
    exec(QStringLiteral("UPDATE OS SET ANOTACAO = 'CHEGOU', MOTORISTA = 'ANA', KM = 10 WHERE NUMERO = 5"));
    transportador1();
    // A second connection plays another workstation that changes the order while the form is
    // editing it.
    Connection outra;
    outra.params() = db.params();
    outra.Open();
    TLCT_SERVICO_ENTRADA f;
    FormDriver::run(f, [&](FormDriver &d) {
        abrir(d, 5);
        d.key(Qt::Key_F3);
        d.find<QLineEdit>(QStringLiteral("dbKM"))->clear();
        d.type(QStringLiteral("dbKM"), QStringLiteral("250"));
        d.key(Qt::Key_Escape);
        EXPECT_TRUE(d.isOpen());
        EXPECT_EQ(ultimoTexto(), QStringLiteral("Atenção: Grave as Informações Antes de Sair !"));
        ::Query q(&outra);
        q.setSQL(QStringLiteral("UPDATE OS SET SITUACAO = 'S' WHERE EMPRESA = 1 AND NUMERO = 5"));
        q.ExecSQL();
        // The order was invoiced elsewhere after F3, so the save must be refused. The form stays
        // in editing, and the stored KM remains 10 instead of the typed 250.
        d.key(Qt::Key_F5);
        EXPECT_TRUE(f.editando());
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT KM FROM OS WHERE NUMERO = 5")).toInt(), 10);
}

TEST_F(IntakeForm, ReceiptShowsTheCompanysTaskAndTheRecordFromLine20)
{
    // Both companies have an order 5, so a task looked up by number alone would find the wrong
    // one.
    ordem(1, 5, "N");
    ordem(2, 5, "N");
    // The line feed inside the text must split the record into two receipt lines, on rows 20 and
    // 21.
    exec(QStringLiteral("UPDATE OS SET ANOTACAO = 'LINHA 1' || ASCII_CHAR(10) || 'LINHA 2', MOTORISTA = 'ANA' "
                        "WHERE EMPRESA = 1 AND NUMERO = 5"));
    // a task of the other company that names the same number is not this order's
    exec(QStringLiteral("INSERT INTO TAREFA (EMPRESA, NUMERO, OS) VALUES (2, 31, 5)"));
    TLCT_SERVICO_ENTRADA f;
    FormDriver::run(f, [&](FormDriver &d) {
        abrir(d, 5);
        d.key(Qt::Key_F8);
        EXPECT_FALSE(Linha(f.ENTRADA, 1, 1).contains(QStringLiteral("Tarefa")));
        // The task is added between two prints of the same open order, so the second F8 has to
        // look it up again and rebuild the receipt.
        exec(QStringLiteral("INSERT INTO TAREFA (EMPRESA, NUMERO, OS) VALUES (1, 42, 5)"));
        d.key(Qt::Key_F8);
        EXPECT_TRUE(Linha(f.ENTRADA, 1, 1).endsWith(QStringLiteral("Tarefa: 42")));
        EXPECT_TRUE(Linha(f.ENTRADA, 1, 7).startsWith(QStringLiteral("CLIENTE..: 00010-MERCADO BOM")));
        EXPECT_TRUE(Linha(f.ENTRADA, 1, 5).startsWith(QStringLiteral("CURITIBA FONE:")));
        EXPECT_EQ(Linha(f.ENTRADA, 1, 20), QStringLiteral("LINHA 1"));
        EXPECT_EQ(Linha(f.ENTRADA, 1, 21), QStringLiteral("LINHA 2"));
        EXPECT_EQ(Linha(f.ENTRADA, 1, 18), QStringLiteral(" MOTORISTA:ANA"));
    });
}
