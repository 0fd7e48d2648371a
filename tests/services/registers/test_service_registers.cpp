// The service registers and searches on a database with two companies.
#include "tests/services/data/service_fixture.h"

#include "services/registers/service_registers.h"
#include "services/registers/service_searches.h"

#include "core/access/form_launcher.h"
#include "core/report/report_page.h"

#include <QLabel>
#include <QLineEdit>

namespace {

class ServiceRegisters : public ServiceDbTest
{
protected:
    // Reads the record count that the search forms show; the texts compared with it include the
    // trailing blank.
    static QString contagemDe(FormDriver &d) { return d.find<QLabel>(QStringLiteral("SB_Panel0"))->text(); }
};

TEST_F(ServiceRegisters, FirstServiceOfAnEmptyTableTakesCodeOneAndItsDefaults)
{
    // Emptying the table checks the numbering at its start, where there is no earlier code to
    // count from.
    exec(QStringLiteral("DELETE FROM SERVICO"));
    TCADSERVICO f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        ASSERT_EQ(f.Dados().State(), DataSetState::Insert);
        EXPECT_EQ(d.focusedName(), QStringLiteral("EditDESCRICAO"));
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("dbCodigo"))->text(), QStringLiteral("1"));
        // Typed in lower case on purpose: the row read back at the end holds REVISAO.
        d.type(QStringLiteral("EditDESCRICAO"), QStringLiteral("revisao"));
        d.type(QStringLiteral("dbGrupo"), QStringLiteral("1"));
        d.key(Qt::Key_F5);
        ASSERT_EQ(f.Dados().State(), DataSetState::Browse) << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(texto(f.Dados(), "NOME_GRUPO"), QStringLiteral("Mecanica"));
        // the value, money held in six places, shows its cents
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("EditVALOR"))->text(), QStringLiteral("0,00"));
    });
    // Joining the columns lets one comparison cover them all. In SQL a NULL makes the whole joined
    // text NULL, so a default left unset fails as well.
    EXPECT_EQ(scalar(QStringLiteral("SELECT DESCRICAO || '/' || GARANTIA || '/' || GENERO || '/' || TIPO_PRODUTO || '/' || "
                                    "GRUPO_TRIBUTACAO FROM SERVICO WHERE SERVICO = 1"))
                  .toString(),
              QStringLiteral("REVISAO/30/1/1/1"));
}

TEST_F(ServiceRegisters, ServiceNamedByAnOrderIsNotDeleted)
{
    // The order line names service 2, and this reference is what has to stop the deletion.
    ordem(1, 5, "N");
    linha("OS_SERVICO", 1, 5, 1, 2, "1", "80");
    TCADSERVICO f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.find<QLineEdit>(QStringLiteral("dbCodigo"))->setText(QStringLiteral("2"));
        d.focus(QStringLiteral("dbCodigo"));
        d.key(Qt::Key_Return);
        ASSERT_FALSE(f.Dados().IsEmpty());
        // Yes is queued before F4, so the deletion is confirmed and a lack of confirmation cannot
        // be what keeps the row. The count at the end checks the table itself, not just the
        // message.
        Dialogs::addAnswers({Dialogs::Yes});
        d.key(Qt::Key_F4);
        EXPECT_TRUE(Dialogs::shownTexts().join(QStringLiteral(" ")).contains(QStringLiteral("ordens de serviço")))
            << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();
        // a code with no row says so
        d.find<QLineEdit>(QStringLiteral("dbCodigo"))->setText(QStringLiteral("99"));
        d.focus(QStringLiteral("dbCodigo"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Registro não localizado !!!"));
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM SERVICO WHERE SERVICO = 2")).toInt(), 1);
}

TEST_F(ServiceRegisters, TwoStationsAddingTechniciansGetTwoCodes)
{
    // A second connection with the same parameters plays the other station, outside the form's own
    // connection.
    Connection outra;
    outra.params() = db.params();
    outra.Open();
    TCADTECNICO f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        // Code 2 is only a proposal while the row is being inserted. Once the other station has
        // taken it, saving must move on to 3 without an error.
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("dbCodigo"))->text(), QStringLiteral("2"));
        d.type(QStringLiteral("EditNOME"), QStringLiteral("maria"));
        // the other station saves code 2 first
        ::Query q(&outra);
        q.setSQL(QStringLiteral("INSERT INTO TECNICO (EMPRESA, TECNICO, NOME) VALUES (1, 2, 'JOSE')"));
        q.ExecSQL();
        d.key(Qt::Key_F5);
        ASSERT_EQ(f.Dados().State(), DataSetState::Browse) << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT TECNICO FROM TECNICO WHERE NOME = 'MARIA' AND EMPRESA = 1")).toInt(), 3);
    // The technician already in the test data, JOSE and MARIA: neither station's row replaced the
    // other's.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TECNICO")).toInt(), 3);
}

TEST_F(ServiceRegisters, NewObjectTakesTheOpenOrdersCustomerAndIsChecked)
{
    // The order belongs to customer 11 and is opened in the shared module before the form, which
    // is where the new object's customer comes from.
    ordem(1, 5, "N", 11);
    DMServico->AbrirOrdem(1, 5);
    TCADOBJETO f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        ASSERT_EQ(f.Dados().State(), DataSetState::Insert);
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbIdentificacao"));
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("CLIENTE")).AsInteger(), 11);
        // an identification already registered is a warning only
        d.type(QStringLiteral("dbIdentificacao"), QStringLiteral("abc1234"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Atenção: Já Existe Essa identificação Cadastrada !!!\n1"));
        // The focus has moved on to the next field, which shows that the repeated identification
        // did not hold the user back.
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbCliente"));
        d.type(QStringLiteral("dbDescricao"), QStringLiteral("carreta"));
        d.type(QStringLiteral("dbMarca"), QStringLiteral("randon"));
        d.key(Qt::Key_F5);
        // The save is refused while the model is empty, and the focus goes to the field to fill.
        // The second F5, with a model typed, goes through.
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Modelo obrigatório !!!"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbModelo"));
        d.type(QStringLiteral("dbModelo"), QStringLiteral("sr"));
        d.key(Qt::Key_F5);
        ASSERT_EQ(f.Dados().State(), DataSetState::Browse) << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT CLIENTE || '/' || EMPRESA || '/' || MODELO FROM OBJETO WHERE OBJETO = 3")).toString(),
              QStringLiteral("11/1/SR"));
    // with no order open the customer stays empty
    DMServico->ORDEM.Close();
    TCADOBJETO g;
    FormDriver::run(g, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        EXPECT_TRUE(g.Dados().FieldByName(QStringLiteral("CLIENTE")).IsNull());
        Dialogs::addAnswers({Dialogs::Yes});
        d.key(Qt::Key_F6);
    });
}

TEST_F(ServiceRegisters, ListingsBreakTheirPagesAtTheirLimits)
{
    exec(QStringLiteral("DELETE FROM SERVICO"));
    for (int i = 1; i <= 60; ++i)
        exec(QStringLiteral("INSERT INTO SERVICO (SERVICO, DESCRICAO, GRUPO, VALOR, GARANTIA, GRUPO_TRIBUTACAO) "
                            "VALUES (%1, 'SERVICO %2', 1, 4.5, 30, 1)")
                 .arg(i)
                 .arg(i, 3, 10, QLatin1Char('0')));
    TCADSERVICO s;
    FormDriver::run(s, [&](FormDriver &d) {
        d.key(Qt::Key_F8);
        const ReportDocument *doc = s.UltimaListagem();
        ASSERT_NE(doc, nullptr);
        ASSERT_EQ(doc->pageCount(), 2);
        const QString linha = doc->pages[0].text(7);
        EXPECT_TRUE(linha.startsWith(QStringLiteral("001       SERVICO 001"))) << linha.toStdString();
        EXPECT_EQ(linha.mid(84, 4), QStringLiteral("4,50")); // its last digit at column 88
        EXPECT_EQ(linha.size(), 88);
        EXPECT_TRUE(doc->pages[0].text(65).startsWith(QStringLiteral("059"))) << doc->pages[0].text(65).toStdString();
        EXPECT_TRUE(doc->pages[1].text(7).startsWith(QStringLiteral("060")));
        EXPECT_TRUE(doc->pages[0].text(2).contains(QStringLiteral("FOLHA..:1")));
    });
    exec(QStringLiteral("DELETE FROM GRUPO_SERVICO"));
    for (int i = 1; i <= 54; ++i)
        exec(QStringLiteral("INSERT INTO GRUPO_SERVICO (GRUPO, DESCRICAO) VALUES (%1, 'GRUPO %2')").arg(i).arg(i, 3, 10, QLatin1Char('0')));
    TCADGRUPO_SERVICO g;
    FormDriver::run(g, [&](FormDriver &d) {
        d.key(Qt::Key_F8);
        const ReportDocument *doc = g.UltimaListagem();
        ASSERT_NE(doc, nullptr);
        ASSERT_EQ(doc->pageCount(), 2);
        EXPECT_TRUE(doc->pages[0].text(2).contains(QStringLiteral("PAGINA.:001"))) << doc->pages[0].text(2).toStdString();
        EXPECT_TRUE(doc->pages[0].text(59).startsWith(QStringLiteral("053")));
        EXPECT_TRUE(doc->pages[1].text(7).startsWith(QStringLiteral("054")));
    });
}

TEST_F(ServiceRegisters, SearchesSpanTheInstallation)
{
    // Even codes go to company 1 and odd ones to company 2. These eleven and the technician
    // already there make the 12 counted, so the search does not filter by company.
    for (int i = 2; i <= 12; ++i)
        exec(QStringLiteral("INSERT INTO TECNICO (EMPRESA, TECNICO, NOME) VALUES (%1, %2, 'TECNICO %2')").arg(i % 2 + 1).arg(i));
    TPESQUISA_TECNICO t;
    FormDriver::run(t, [&](FormDriver &d) { EXPECT_EQ(contagemDe(d), QStringLiteral("12 Registro(s) ")); });

    TPESQUISA_SERVICO s;
    FormDriver::run(s, [&](FormDriver &d) {
        d.type(QStringLiteral("txtPesquisa"), QStringLiteral("al"));
        d.key(Qt::Key_F5);
        ASSERT_EQ(s.PESQUISA.RecordCount(), 1);
        EXPECT_EQ(texto(s.PESQUISA, "NOME"), QStringLiteral("MECANICA"));
    });

    // Preset to 9 so that the 0 found after Escape must have been written by the search and is not
    // just a leftover.
    RetornoPesquisa = QStringLiteral("9");
    TPESQUISA_GRUPO_SERVICO g;
    FormDriver::run(g, [&](FormDriver &d) { d.key(Qt::Key_Escape); });
    EXPECT_EQ(RetornoPesquisa, QStringLiteral("0"));

    exec(QStringLiteral("INSERT INTO OBJETO (EMPRESA, OBJETO, CLIENTE, CADASTRO, IDENTIFICACAO, DESCRICAO, MARCA, MODELO) "
                        "VALUES (2, 3, 11, '2026-01-05', 'ABC0009', 'PRENSA', 'X', 'Y')"));
    TPESQUISA_OBJETO o;
    FormDriver::run(o, [&](FormDriver &d) {
        d.type(QStringLiteral("txtID"), QStringLiteral("ABC"));
        d.key(Qt::Key_F3);
        // Both companies' objects match ABC. ABC0009 comes first although it was added last, so
        // the rows are not in order of entry.
        ASSERT_EQ(o.OBJETO.RecordCount(), 2);
        o.OBJETO.First();
        EXPECT_EQ(texto(o.OBJETO, "IDENTIFICACAO"), QStringLiteral("ABC0009"));
        // F4 opens the objects' register, as its button says
        QStringList abertos;
        // The hook records the class asked for and returns false, so the test sees the request
        // itself. It refers to the local `abertos` and is removed right after the key.
        DefinirPortaFormulario([&](const QString &classe) {
            abertos << classe;
            return false;
        });
        d.key(Qt::Key_F4);
        DefinirPortaFormulario(nullptr);
        EXPECT_EQ(abertos, QStringList{QStringLiteral("TCADOBJETO")});
        EXPECT_EQ(o.cmdCadastro->text(), QStringLiteral("Cadastrar [F4]"));
        d.focus(QStringLiteral("dbgPesquisa"));
        d.key(Qt::Key_Return);
    });
    // Enter on the grid returns the code of the current row, object 3 of company 2, to the caller
    // through this global.
    EXPECT_EQ(RetornoPesquisa, QStringLiteral("3"));
}

TEST_F(ServiceRegisters, FederalCodesAreSearchedByThePatternAsTyped)
{
    // Two rows of different kinds, S and N; both are listed when the form opens, before a pattern
    // is typed.
    exec(QStringLiteral("INSERT INTO SERVICO_RFB (CODIGO, TIPO, SERVICO, DESCRICAO) VALUES (1, 'S', '14', 'SERVICOS DIVERSOS')"));
    exec(QStringLiteral("INSERT INTO SERVICO_RFB (CODIGO, TIPO, SERVICO, DESCRICAO) VALUES (2, 'N', '14.01', 'LUBRIFICACAO')"));
    TPesquisa_ServicoRFB f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.PESQUISA.RecordCount(), 2);
        d.type(QStringLiteral("txtPesquisa"), QStringLiteral("LUBRIF"));
        d.key(Qt::Key_F5);
        EXPECT_EQ(f.PESQUISA.RecordCount(), 0); // no "%" added: only the whole description
        EXPECT_EQ(contagemDe(d), QStringLiteral("0 REGISTRO(S) "));
        d.find<QLineEdit>(QStringLiteral("txtPesquisa"))->setText(QStringLiteral("LUBRIF%"));
        d.key(Qt::Key_F5);
        EXPECT_EQ(f.PESQUISA.RecordCount(), 1);
    });
    // Kind S gets a colour of its own. For N the colour is invalid, which in Qt means that none is
    // set.
    EXPECT_TRUE(TPesquisa_ServicoRFB::CorDaLinha(QStringLiteral("S")).isValid());
    EXPECT_FALSE(TPesquisa_ServicoRFB::CorDaLinha(QStringLiteral("N")).isValid());
}

} // namespace
