// The fiscal-printer register on a real database with two companies: the
// numbering per company, the printer saved with its rate map in one
// transaction (a refused rate leaves nothing), Cancel undoing the printer
// and its pending rate changes, the delete taking the rate map along, the
// search over the active printers and the data module's
// calculated fields.
#include "tests/support/main_module_db.h"
#include "tests/support/register_db.h"

#include "edocs/ecf/ecf_data_module.h"
#include "edocs/ecf/ecf_register.h"

#include "core/access/form_launcher.h"
#include "core/forms/edit_grid.h"
#include "core/kernel/area_data_modules.h"
#include "core/kernel/query_helpers.h"
#include "core/mainmenu/main_menu.h"
#include "core/ui/form_driver.h"

#include "core/report/report_output.h"
#include "core/report/report_page.h"

#include <QLineEdit>
#include <QStatusBar>

namespace {

// Each test seeds rows straight into the tables, drives the TCADECF form through FormDriver key
// presses inside the run callback, and mostly checks the stored result by SQL once the form is
// done. The helpers below split the same way: impressora() and aliquota() write to the database
// behind the form's back, while naGrade(), novaAliquota() and preencher() act as the user. The
// rate rows live in a dataset of the shared DMFaturamento module, not in the form, so tests look
// at pending rates through aliquotas().
class EcfRegister : public RegisterDbTest
{
protected:
    // The order matters: the base set-up prepares the database, then the data modules are created,
    // then the forms are registered. TearDown undoes this in reverse.
    void SetUp() override
    {
        RegisterDbTest::SetUp();
        CriarModulosDeAreaDoTeste();
        CriarDMMaquina();
        RegistrarFormulariosECF();
        // listings are read as pages, never shown
        ReportOutput::setModo(ReportOutput::Modo::Suprimido);
        // Model 4 is the one impressora() writes, and the one a new printer is expected to start
        // with.
        exec(QStringLiteral("INSERT INTO MODELO (CODIGO, MODELO, DESCRICAO) VALUES (4, '2D', 'CUPOM FISCAL')"));
        exec(QStringLiteral("INSERT INTO TRANSACAO (EMPRESA, TRANSACAO, DESCRICAO, TIPO, TIPO_OPERACAO) "
                            "VALUES (1, 7, 'VENDA A CONSUMIDOR', 'S', '5')"));
        // The two rates have opposite base and exemption flags, so a calculated field that reads
        // the wrong rate shows up.
        exec(QStringLiteral("INSERT INTO ALIQUOTA (ALIQUOTA, DESCRICAO, ICMS, BASE_CALCULO, SUBSTITUICAO, ISENTO) "
                            "VALUES (1, 'ICMS 17', 17, 'S', 'N', 'N')"));
        exec(QStringLiteral("INSERT INTO ALIQUOTA (ALIQUOTA, DESCRICAO, ICMS, BASE_CALCULO, SUBSTITUICAO, ISENTO) "
                            "VALUES (2, 'ISENTO', 0, 'N', 'N', 'S')"));
    }
    void TearDown() override
    {
        // The output mode is set statically, so it would carry over into later tests of the same
        // process unless it is put back.
        ReportOutput::setModo(ReportOutput::Modo::Interativo);
        // Form instances are released before the modules whose datasets they work on, and the base
        // tear-down comes last.
        FormRegistry::liberarInstancias();
        LiberarDMMaquina();
        LiberarModulosDeArea();
        RegisterDbTest::TearDown();
    }
    // The description is placed between quotes as it is, so it must not contain an apostrophe.
    // MODELO and COD_MOD are both 4 and the transaction is 7, matching the rows from SetUp. The
    // two texts go into one arg() call, so %3 and %4 are filled together and %5 is left for the
    // coupon number.
    void impressora(int empresa, int ecf, const char *descricao, const char *ativa = "S", int cupom = 120)
    {
        exec(QStringLiteral("INSERT INTO ECF (EMPRESA, ECF, ATIVA, MODELO, DESCRICAO, COD_MOD, ECF_MOD, ECF_FAB, "
                            "ECF_CX, CUPOM, REINICIO, TRANSACAO) VALUES (%1, %2, '%3', 4, '%4', 4, 'MP-4000', "
                            "'BE0912', 1, %5, 0, 7)")
                 .arg(empresa)
                 .arg(ecf)
                 .arg(QLatin1String(ativa), QLatin1String(descricao))
                 .arg(cupom));
    }
    // The column names run crosswise to the parameters: codigo, the text code such as "1700", goes
    // into ALIQUOTA, and the number of the rate goes into CODIGO.
    void aliquota(int empresa, int ecf, const char *codigo, int aliquota)
    {
        exec(QStringLiteral("INSERT INTO ECF_ALIQUOTA (EMPRESA, ECF, ALIQUOTA, CODIGO) VALUES (%1, %2, '%3', %4)")
                 .arg(empresa)
                 .arg(ecf)
                 .arg(QLatin1String(codigo))
                 .arg(aliquota));
    }
    long long contar(const QString &sql) { return scalar(sql).toLongLong(); }
    // The reference is usable only between SetUp and TearDown, while the data module exists.
    static ClientDataSet &aliquotas() { return DMFaturamento->ECF_ALIQUOTA; }
    // a rate row typed in the grid: Insert, then the code and the rate
    static void naGrade(FormDriver &d, Qt::Key k)
    {
        // The grid needs the focus first, because Insert and Delete are meant for its rows and not
        // for the printer's own fields.
        d.find<QWidget>(QStringLiteral("dbgAliquota"))->setFocus();
        d.key(k);
    }
    // The row is left unposted after its two fields are set. The next grid key or the save has to
    // post it, and the tests rely on that when they call this several times in a row.
    static void novaAliquota(FormDriver &d, const char *codigo, int aliquota)
    {
        naGrade(d, Qt::Key_Insert);
        // A failed ASSERT returns from this helper only; the calling test goes on.
        ASSERT_EQ(aliquotas().State(), DataSetState::Insert);
        aliquotas().FieldByName(QStringLiteral("ALIQUOTA")).setAsString(QString::fromLatin1(codigo));
        aliquotas().FieldByName(QStringLiteral("CODIGO")).setAsInteger(aliquota);
    }
    // the fields a new printer requires besides its name
    static void preencher(FormDriver &d)
    {
        // Typed in lower case on purpose: the first test expects CAIXA FRENTE in the table.
        d.type(QStringLiteral("dbDescricao"), QStringLiteral("caixa frente"));
        d.type(QStringLiteral("dbModelo"), QStringLiteral("MP-4000"));
        d.type(QStringLiteral("dbFabricacao"), QStringLiteral("BE0912"));
        d.type(QStringLiteral("dbCaixa"), QStringLiteral("1"));
        d.type(QStringLiteral("dbTransacao"), QStringLiteral("7"));
    }
};

TEST_F(EcfRegister, NewPrinterIsNumberedPerCompanyAndSavedWithItsRatesInOneTransaction)
{
    // If the numbering ran over both companies, the new printer would get 6 instead of 1.
    impressora(2, 5, "OUTRA LOJA");
    aliquota(2, 5, "1700", 1);
    TCADECF f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.Caption(), QStringLiteral("MANUTENÇÃO"));
        d.key(Qt::Key_F2);
        ASSERT_EQ(f.Dados().State(), DataSetState::Insert);
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbDescricao"));
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("ECF")).AsInteger(), 1); // company 2's 5 is not counted
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("ATIVA")).AsString(), QStringLiteral("S"));
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("COD_MOD")).AsInteger(), 4);
        // Company 2's rate must not show in the new printer's map.
        EXPECT_TRUE(aliquotas().IsEmpty());
        preencher(d);
        novaAliquota(d, "1700", 1);
        novaAliquota(d, "II  ", 2);
        naGrade(d, Qt::Key_Delete); // the last one goes at once
        // The code is entered with trailing blanks up to four characters, and the query after the
        // save finds it as plain 'FF'.
        novaAliquota(d, "FF  ", 2);
        d.key(Qt::Key_F5);
        ASSERT_EQ(f.Dados().State(), DataSetState::Browse) << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();
        // Three rates were added and one deleted, which leaves 1700 and FF.
        EXPECT_EQ(aliquotas().RecordCount(), 2);
    });
    // a printer saved without a picked model keeps 4, copied to MODELO
    EXPECT_EQ(scalar(QStringLiteral("SELECT DESCRICAO || '/' || COD_MOD || '/' || MODELO FROM ECF WHERE EMPRESA = 1 "
                                    "AND ECF = 1"))
                  .toString(),
              QStringLiteral("CAIXA FRENTE/4/4"));
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM ECF_ALIQUOTA WHERE EMPRESA = 1 AND ECF = 1 AND "
                                    "ALIQUOTA IN ('1700', 'FF')")),
              2);
    // The save must not touch the other company's rate map.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM ECF_ALIQUOTA WHERE EMPRESA = 2")), 1);
}

TEST_F(EcfRegister, RefusedRateLeavesNeitherPrinterNorRatesWritten)
{
    TCADECF f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        preencher(d);
        novaAliquota(d, "1700", 1);
        // Both rows are accepted in the grid; the clash comes up only when F5 writes them.
        novaAliquota(d, "1700", 2); // the same rate code twice: the key refuses it
        d.key(Qt::Key_F5);
        EXPECT_FALSE(Dialogs::shownTexts().isEmpty());
    });
    // No printer was seeded here, so a count over the whole table is enough to show that the new
    // one did not stay behind.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM ECF")), 0);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM ECF_ALIQUOTA")), 0);
}

TEST_F(EcfRegister, CancelUndoesThePrinterAndItsPendingRateChangesTogether)
{
    impressora(1, 1, "CAIXA 1");
    aliquota(1, 1, "1700", 1);
    aliquota(1, 1, "II", 2);
    TCADECF f;
    FormDriver::run(f, [&](FormDriver &d) {
        f.Carregar(1);
        ASSERT_EQ(aliquotas().RecordCount(), 2);
        d.key(Qt::Key_F3);
        d.type(QStringLiteral("dbDescricao"), QStringLiteral(" X"));
        // One stored rate is deleted and a new one added, so both kinds of pending change are
        // there when Cancel comes.
        naGrade(d, Qt::Key_Delete);
        novaAliquota(d, "1200", 1);
        // The answer is queued before the key, since F6 asks its question while the key is being
        // handled.
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F6);
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse);
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("CAIXA 1"));
        EXPECT_EQ(aliquotas().RecordCount(), 2);
        // The record count alone proves little: two rates less one plus one is also two. An empty
        // change log is what shows that the delete and the insert were both dropped.
        EXPECT_EQ(aliquotas().ChangeCount(), 0);
        // a later save writes nothing of the cancelled changes
        d.key(Qt::Key_F3);
        d.key(Qt::Key_F5);
    });
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM ECF_ALIQUOTA WHERE ALIQUOTA IN ('1700', 'II')")), 2);
    // Together with the count above, this rules out a stray 1200 row.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM ECF_ALIQUOTA")), 2);
}

TEST_F(EcfRegister, DeleteTakesTheRateMapAlongAndIsRefusedWhileReductionsNameThePrinter)
{
    impressora(1, 1, "CAIXA 1");
    impressora(1, 2, "CAIXA 2");
    // Same printer number in the other company, so a delete that filtered by number alone would be
    // caught by the last check.
    impressora(2, 1, "OUTRA LOJA");
    aliquota(1, 1, "1700", 1);
    aliquota(1, 2, "1700", 1);
    aliquota(2, 1, "1700", 1);
    // This row names printer 2 of company 1, which is what makes its delete fail while printer 1
    // goes.
    exec(QStringLiteral("INSERT INTO MAQUINA (EMPRESA, LANCAMENTO, DATA, ECF, MODELO, PRIMEIRO_CUPOM, ULTIMO_CUPOM, "
                        "LCT_USUARIO, LCT_TERMINAL, LCT_DATA, LCT_HORA) VALUES (1, 1, '2026-03-02', 2, 4, 1, 9, 'A', "
                        "'B', '2026-03-02', '10:00:00')"));
    TCADECF f;
    FormDriver::run(f, [&](FormDriver &d) {
        for (const char *ecf : {"1", "2"}) {
            f.Carregar(QString::fromLatin1(ecf));
            Dialogs::script({Dialogs::Yes});
            d.key(Qt::Key_F4);
        }
    });
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM ECF WHERE EMPRESA = 1")), 1); // printer 2 has a reduction
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM ECF_ALIQUOTA WHERE EMPRESA = 1 AND ECF = 1")), 0);
    // The refused delete must keep the rate map too, not just the printer row.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM ECF_ALIQUOTA WHERE EMPRESA = 1 AND ECF = 2")), 1);
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM ECF_ALIQUOTA WHERE EMPRESA = 2")), 1);
}

TEST_F(EcfRegister, SearchListsTheActivePrintersOfTheCompanyAndHandsThePickOver)
{
    impressora(1, 1, "CAIXA 1", "S", 120);
    // Inactive, so the search has to skip it. Printers 1 and 3 remain for company 1, hence the two
    // records expected, and one Down moves from 1 to 3.
    impressora(1, 2, "CAIXA 2", "N");
    impressora(1, 3, "CAIXA 3", "S", 455);
    impressora(2, 4, "OUTRA LOJA");
    aliquota(1, 3, "1700", 1);
    TCADECF f;
    FormDriver::run(f, [&](FormDriver &d) {
        // The handler is set before F7 because the key press does not return until the modal
        // search has closed.
        FormDriver::onNextModal([&](FormDriver &p) {
            // The cast to a reference throws if some other form opened, so the test cannot go on
            // with the wrong one.
            auto &s = dynamic_cast<TPESQUISA_CUPOM &>(p.form());
            EXPECT_EQ(s.Caption(), QStringLiteral("PESQUISA CUPOM FISCAL"));
            EXPECT_EQ(s.SB->currentMessage(), QStringLiteral("2 Registro(s) "));
            EXPECT_EQ(p.focusedName(), QStringLiteral("dbgCupom"));
            p.key(Qt::Key_Down);
            p.key(Qt::Key_Return);
        });
        d.key(Qt::Key_F7);
        EXPECT_EQ(ECFSelecionado, 3);
        EXPECT_DOUBLE_EQ(CupomSelecionado, 455);
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("ECF")).AsInteger(), 3);
        // Picking a printer also brings in its rate map: printer 3 has one rate.
        EXPECT_EQ(aliquotas().RecordCount(), 1);
        // Esc answers nothing picked and leaves the printer on show
        FormDriver::onNextModal([&](FormDriver &p) { p.key(Qt::Key_Escape); });
        d.key(Qt::Key_F7);
        // Both globals go back to zero, so the pick of 3 and 455 from the first search does not
        // linger.
        EXPECT_EQ(ECFSelecionado, 0);
        EXPECT_EQ(CupomSelecionado, 0);
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("ECF")).AsInteger(), 3);
    });
}

TEST_F(EcfRegister, EnterInTheNumberLoadsThePrinterAndTheListingFollowsItsLayout)
{
    impressora(1, 1, "CAIXA 1", "S", 120);
    // Inactive, yet it can still be loaded by number and is counted in the listing, unlike in the
    // search.
    impressora(1, 2, "CAIXA 2", "N", 7);
    impressora(1, 10, "CAIXA DEZ", "S", 4501);
    impressora(2, 3, "OUTRA LOJA");
    aliquota(1, 2, "1700", 1);
    aliquota(1, 2, "II", 2);
    TCADECF f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.find<QLineEdit>(QStringLiteral("dbCodigo"))->setText(QStringLiteral("2"));
        d.focus(QStringLiteral("dbCodigo"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("CAIXA 2"));
        EXPECT_EQ(aliquotas().RecordCount(), 2);
        d.key(Qt::Key_F8);
        const ReportDocument *doc = f.UltimaListagem();
        ASSERT_NE(doc, nullptr);
        ASSERT_EQ(doc->pages.size(), 1u);
        const ReportPage &p = doc->pages.at(0);
        EXPECT_TRUE(p.text(2).startsWith(QStringLiteral("EMPRESA :[01] - LOJA TESTE"))) << p.text(2).toStdString();
        EXPECT_EQ(p.text(2).mid(76, 8), QStringLiteral("FOLHA..:"));
        EXPECT_TRUE(p.text(3).startsWith(QStringLiteral("LISTAGEM DE ECF")));
        EXPECT_EQ(p.text(3).mid(76, 8), QStringLiteral("EMISSÃO:"));
        EXPECT_EQ(p.text(5), QStringLiteral("ECF       DESCRICAO                                    PROXIMO CUPOM"));
        const QString linha1 = p.text(7);
        // The number fills ten columns and the description starts at column 10, counted from zero.
        EXPECT_EQ(linha1.left(18), QStringLiteral("1         CAIXA 1 "));
        EXPECT_EQ(linha1.mid(64).trimmed(), QStringLiteral("120"));
        EXPECT_EQ(p.text(9).left(19), QStringLiteral("10        CAIXA DEZ"));
        EXPECT_EQ(p.text(9).mid(64).trimmed(), QStringLiteral("4501"));
        EXPECT_EQ(p.text(10), QString(96, QLatin1Char('-')));
        // Printers 1, 2 and 10 are counted; company 2's printer is left out.
        EXPECT_EQ(p.text(11), QStringLiteral("TOTAL DE REGISTROS : 3"));
    });
}

TEST_F(EcfRegister, PostingSettingsAndSerialNumberAreKeptWithThePrinter)
{
    TCADECF f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("CONTABILIZAR")).AsString(), QStringLiteral("N"));
        preencher(d);
        // Typed in lower case and expected in the table as BZ123.
        d.type(QStringLiteral("dbNumSerie"), QStringLiteral("bz123"));
        f.Dados().FieldByName(QStringLiteral("CONTABILIZAR")).setAsString(QStringLiteral("S"));
        d.type(QStringLiteral("dbContaDebito"), QStringLiteral("100"));
        d.type(QStringLiteral("dbContaCredito"), QStringLiteral("200"));
        d.key(Qt::Key_F5);
        ASSERT_EQ(f.Dados().State(), DataSetState::Browse) << Dialogs::shownTexts().join(QStringLiteral(" | ")).toStdString();
    });
    // In standard SQL, joining with a NULL gives NULL, so one setting left unsaved fails the whole
    // comparison.
    EXPECT_EQ(scalar(QStringLiteral("SELECT NUM_SERIE || '/' || CONTABILIZAR || '/' || CONTA_DEBITO || '/' || "
                                    "CONTA_CREDITO FROM ECF WHERE EMPRESA = 1 AND ECF = 1"))
                  .toString(),
              QStringLiteral("BZ123/S/100/200"));
}

TEST_F(EcfRegister, OpensFromItsMenuEntry)
{
    for (const char *comando : {"MNUECF"}) {
        SCOPED_TRACE(comando);
        // Starts false, so the test also fails when the command opens no form at all.
        bool abriu = false;
        FormDriver::onNextModal([&](FormDriver &d) { abriu = d.form().objectName() == QLatin1String("TCADECF"); });
        ExecutarItemMenu(QString::fromLatin1(comando));
        EXPECT_TRUE(abriu);
    }
}

TEST_F(EcfRegister, DataModuleCalculatesTheNamesAndTheNetSale)
{
    impressora(1, 1, "CAIXA FRENTE");
    // Also printer 1, under another name, so a name lookup that ignored the company could return
    // the wrong one.
    impressora(2, 1, "OUTRA LOJA");
    exec(QStringLiteral("INSERT INTO CFOP (CFOP, DESCRICAO) VALUES (5102, 'VENDA DE MERCADORIA')"));
    exec(QStringLiteral("INSERT INTO MAQUINA (EMPRESA, LANCAMENTO, DATA, ECF, MODELO, PRIMEIRO_CUPOM, ULTIMO_CUPOM, "
                        "VENDA_BRUTA, SERVICOS, CANCELAMENTOS, DESCONTOS, LCT_USUARIO, LCT_TERMINAL, LCT_DATA, "
                        "LCT_HORA) VALUES (1, 8, '2026-03-02', 1, 4, 1, 9, 1000, 50, 30, 20, 'A', 'B', '2026-03-02', "
                        "'10:00:00')"));
    exec(QStringLiteral("INSERT INTO MAQUINA_ESCRITURA (EMPRESA, LANCAMENTO, ITEM, CST_ICMS, CFOP, ALIQUOTA) "
                        "VALUES (1, 8, 1, 40, 5102, 2)"));
    ASSERT_TRUE(AbrirConsulta(DMMaquina->SQL_CUPOM, DMMaquina->CUPOM, {1, 8}));
    ClientDataSet &z = DMMaquina->CUPOM;
    // Both sides are put in upper case, so the letter case of the calculated names is left open in
    // these checks.
    EXPECT_EQ(z.FieldByName(QStringLiteral("NOME_MAQUINA")).AsString().toUpper(), QStringLiteral("Caixa Frente").toUpper());
    EXPECT_EQ(z.FieldByName(QStringLiteral("NOME_MODELO")).AsString().toUpper(), QStringLiteral("Cupom Fiscal").toUpper());
    EXPECT_FALSE(z.FieldByName(QStringLiteral("NOME_DIA")).AsString().isEmpty());
    // Services, cancellations and discounts all come off the gross sale: 1000 - 50 - 30 - 20 =
    // 900.
    EXPECT_EQ(z.FieldByName(QStringLiteral("TOTAL_LIQUIDO")).AsDecimal(), Decimal::fromString(QStringLiteral("900")));
    ASSERT_TRUE(AbrirConsulta(DMMaquina->SQL_ESCRITA, DMMaquina->ESCRITA, {1, 8}));
    ClientDataSet &e = DMMaquina->ESCRITA;
    // The item carries rate 2, so its name and the three flags below must match the exempt rate
    // seeded in SetUp.
    EXPECT_EQ(e.FieldByName(QStringLiteral("NOME_ALIQUOTA")).AsString().toUpper(), QStringLiteral("Isento").toUpper());
    EXPECT_EQ(e.FieldByName(QStringLiteral("ALIQUOTA_BASE_CALCULO")).AsString(), QStringLiteral("N"));
    EXPECT_EQ(e.FieldByName(QStringLiteral("ALIQUOTA_SUBSTITUICAO")).AsString(), QStringLiteral("N"));
    EXPECT_EQ(e.FieldByName(QStringLiteral("ALIQUOTA_ISENTA")).AsString(), QStringLiteral("S"));
    EXPECT_EQ(e.FieldByName(QStringLiteral("NOME_CFOP")).AsString().toUpper(), QStringLiteral("Venda de Mercadoria").toUpper());
    // The parameters here are company and printer number, where the two queries above take company
    // and entry number.
    ASSERT_TRUE(AbrirConsulta(DMMaquina->SQL_ECF, DMMaquina->ECF, {1, 1}));
    EXPECT_EQ(DMMaquina->ECF.FieldByName(QStringLiteral("NOME_TRANSACAO")).AsString().toUpper(),
              QStringLiteral("Venda a Consumidor").toUpper());
}

} // namespace
