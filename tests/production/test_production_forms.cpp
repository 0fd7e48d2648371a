// The printing plant's forms driven by keys: the registers' codes and
// company, the searches' counts and Enter, the production-order form (a new
// order for stock, its required operators and the weight warning, the
// grids' keys, one transaction for the order and its grids, the "..." of
// the sales order with and without the right, cancelling an approved
// order, the approval from the quick menu) and the job sheet.
#include "production_fixture.h"

#include "production/orders/job_sheet.h"
#include "production/orders/order_generation.h"
#include "production/orders/production_order_form.h"
#include "production/production_registration.h"
#include "production/registers/plant_registers.h"

#include "core/access/form_launcher.h"
#include "core/access/signed_in_user.h"
#include "core/access/user_data_module.h"
#include "core/forms/edit_grid.h"
#include "core/forms/record_values.h"
#include "core/kernel/query_helpers.h"
#include "core/report/report_output.h"
#include "core/report/text_report.h"
#include "core/ui/form_driver.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTest>

namespace {

// Opens the plant's forms on the seeded database, drives them through FormDriver with keys, clicks
// and menu triggers, and checks both the open datasets and what reached the tables. An order form
// finds its order through the global OPSelecionada, set before the form is run; PedidoSelecionado
// does the same for sales orders, and RetornoPesquisa carries a search's pick. Answers to
// questions are queued with Dialogs::script, and handlers for modal windows with onNextModal,
// before the step that brings them up. Tests that replace the form gate or the signed-in user put
// them back at their end.
class FormulariosGrafica : public ProducaoDbTest
{
protected:
    void SetUp() override
    {
        ProducaoDbTest::SetUp();
        RegistrarFormulariosProducao();
        // The mode is a static setting shared by all reports, so TearDown sets it back. While
        // suppressed, a report is still built and can be read from its document.
        ReportOutput::setModo(ReportOutput::Modo::Suprimido);
        produto(1, "ETIQUETA 40X25 BOPP", 20);
        // The last argument is the gross weight: 0 here, for the new-order test's warning.
        produto(2, "ETIQUETA SEM PESO", 0, "NAO", 0, 0);
        produto(50, "BOBINA COUCHE", 10000);
        // Cleared so that an order number left by an earlier test is not opened by the next one's
        // form.
        OPSelecionada = 0;
    }
    void TearDown() override
    {
        ReportOutput::setModo(ReportOutput::Modo::Interativo);
        // The forms' instances go while the data module and the connection still exist; the base
        // TearDown releases the module.
        FormRegistry::liberarInstancias();
        ProducaoDbTest::TearDown();
    }
    static QString textos() { return Dialogs::shownTexts().join(QStringLiteral(" | ")); }
    static ClientDataSet &ordemDs() { return DMGrafica->ORDEM; }
    int contar(const char *sql)
    {
        const QVariant v = scalar(QString::fromLatin1(sql));
        // A null reads as 0, so an expected 0 does not tell an empty column from a zero.
        return dbvalue::isNull(v) ? 0 : int(dbvalue::toInt(v));
    }
};

} // namespace

TEST_F(FormulariosGrafica, RegistersNumberEveryCompanysRowsAndTheSearchesCountAsTheyShould)
{
    // the first colour: code 1 and no company
    {
        TCADCORES f;
        FormDriver::run(f, [&](FormDriver &d) {
            d.key(Qt::Key_F2);
            // Typed in small letters, and looked for in capitals by the count below.
            d.type(QStringLiteral("EditDESCRICAO"), QStringLiteral("magenta"));
            d.key(Qt::Key_F5);
            EXPECT_EQ(f.Dados().State(), DataSetState::Browse) << textos().toStdString();
        });
    }
    EXPECT_EQ(contar("SELECT COUNT(*) FROM COR WHERE COR = 1 AND DESCRICAO = 'MAGENTA'"), 1);
    // a press operator of company 2 after operators 1 to 5 of company 1: 6, company 2
    for (int i = 1; i <= 5; ++i)
        executar(dm.CONEXAO, QStringLiteral("INSERT INTO IMPRESSOR (EMPRESA, CODIGO, NOME) VALUES (1, :P1, :P2)"),
                 {i, QStringLiteral("OPERADOR %1").arg(i)});
    // The company is switched before the register is built. Codes run on across companies: with 1
    // to 5 taken in company 1, the first operator of company 2 gets 6, not 1.
    EmpresaAtual = 2;
    {
        TCADIMPRESSOR f;
        FormDriver::run(f, [&](FormDriver &d) {
            d.key(Qt::Key_F2);
            d.type(QStringLiteral("EditDESCRICAO"), QStringLiteral("marcos"));
            d.key(Qt::Key_F5);
        });
    }
    EXPECT_EQ(contar("SELECT EMPRESA FROM IMPRESSOR WHERE CODIGO = 6 AND NOME = 'MARCOS'"), 2);
    EmpresaAtual = 1;

    for (const char *t : {"CONFERENTE", "REBOBINADOR", "EMBALADOR"})
        executar(dm.CONEXAO, QStringLiteral("INSERT INTO %1 (EMPRESA, CODIGO, NOME) VALUES (1, 1, 'ANA')").arg(QString::fromLatin1(t)));
    executar(dm.CONEXAO, QStringLiteral("INSERT INTO MAQUINA_GRAFICA (EMPRESA, CODIGO, DESCRICAO) VALUES (1, 1, 'ANA')"));
    // The press operators' 6 is five rows of company 1 and one of company 2, although company 1 is
    // current again: that search does not filter by company. An empty count marks the searches
    // that show none until F5 is pressed.
    struct {
        const char *classe;
        QString contagem; // shown as the search opens
    } buscas[] = {{"TPESQUISA_CORES", {}},
                  {"TPESQUISA_CONFERENTE", {}},
                  {"TPESQUISA_EMBALADOR", {}},
                  {"TPESQUISA_REBOBINADOR", QStringLiteral("1 Registro(s) ")},
                  {"TPESQUISA_IMPRESSOR", QStringLiteral("6 Registro(s) ")},
                  {"TPESQUISA_MAQUINA_GRAFICA", QStringLiteral("1 Registro(s) ")}};
    for (const auto &b : buscas) {
        // Emptied on each pass, or the pick of the previous search would satisfy the check at the
        // end of the loop.
        RetornoPesquisa.clear();
        // Queued first because AbrirPesquisa does not return until the search is closed; the
        // handler runs while it is open.
        FormDriver::onNextModal([&](FormDriver &s) {
            auto *painel = s.form().findChild<QLabel *>(QStringLiteral("SB_Panel0"));
            ASSERT_NE(painel, nullptr);
            EXPECT_EQ(painel->text(), b.contagem) << b.classe;
            s.key(Qt::Key_F5);
            EXPECT_TRUE(painel->text().endsWith(QStringLiteral(" Registro(s) "))) << b.classe;
            s.focus(QStringLiteral("dbgPesquisa"));
            s.key(Qt::Key_Return); // Enter picks, the checkers' search too
        });
        AbrirPesquisa(QString::fromLatin1(b.classe));
        EXPECT_FALSE(RetornoPesquisa.isEmpty()) << b.classe;
    }
}

TEST_F(FormulariosGrafica, NewOrderForStockNumberedFromTheGeneratorWithItsChecks)
{
    // with 120 the highest order: 121 from the generator, the form's new order 122
    ordem(120);
    ::Query g(&dm.CONEXAO);
    // ordem writes its row without touching the generator, so the generator is brought level with
    // order 120 by hand.
    g.setSQL(QStringLiteral("SET GENERATOR GEN_PRODUCAO TO 120"));
    g.ExecSQL();
    // This call uses up 121 itself, which is why the form's new order gets 122.
    EXPECT_EQ(ProximoNumeroProducao(dm.CONEXAO), 121);
    TfrmOrdemProducao f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Ordem de Produção"));
        EXPECT_EQ(f.pnl_ultimo->text(), QStringLiteral("120"));
        d.key(Qt::Key_F2);
        // An ASSERT in this lambda leaves the lambda alone; the checks after FormDriver::run are
        // still made.
        ASSERT_EQ(ordemDs().State(), DataSetState::Insert);
        EXPECT_TRUE(textos().contains(QStringLiteral("JOAO SILVA,Atenção: Gere automaticamente a ordem de produção")));
        EXPECT_TRUE(textos().contains(QStringLiteral("Use esse módulo manual somente quando for produção para estoque !!!")));
        EXPECT_EQ(ordemDs().FieldByName(QStringLiteral("NUMERO")).AsInteger(), 122);
        EXPECT_EQ(ordemDs().FieldByName(QStringLiteral("PROCESSO")).AsString(), QStringLiteral("Estoque"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbPedido"));
        d.type(QStringLiteral("dbCliente"), QStringLiteral("10"));
        d.type(QStringLiteral("dbVendedor"), QStringLiteral("3"));
        // Product 2 is the one with no weight, so the save further down has something to warn
        // about.
        d.type(QStringLiteral("dbProdutoFinal"), QStringLiteral("2"));
        d.type(QStringLiteral("dbQuantidade"), QStringLiteral("10"));
        // the operators are required: not saved
        d.key(Qt::Key_F5);
        // With the operators left blank the save is refused and the order stays in Insert, still
        // open for the missing fields.
        EXPECT_EQ(ordemDs().State(), DataSetState::Insert) << textos().toStdString();
        f.PageControl->setCurrentIndex(1);
        // Zero counts as filled in: the check is for an empty field, not for an operator that
        // exists. The page holding these fields is brought up first so that they can be typed
        // into.
        for (const char *c : {"dbImpressor", "dbMaquina", "dbConferenteI", "dbConferenteII", "dbEmbalador"})
            d.type(QString::fromLatin1(c), QStringLiteral("0"));
        // a list keeps its value whole, trailing blank and all
        auto *processo = d.find<QComboBox>(QStringLiteral("dbProcesso"));
        // Changing the index from code does not make Qt emit activated, which it keeps for the
        // user's own choice, so the signal is sent by hand on the next line.
        processo->setCurrentIndex(1);
        emit processo->activated(1);
        // No answer is queued: the weight message informs without asking, and the order is saved
        // all the same.
        Dialogs::script({});
        d.key(Qt::Key_F5); // saved with the product's missing weight told
        ASSERT_EQ(ordemDs().State(), DataSetState::Browse) << textos().toStdString();
        EXPECT_TRUE(textos().contains(QStringLiteral("O Produto [2]Etiqueta Sem Peso\n\nEstá sem o cadastro do peso bruto !!!")))
            << textos().toStdString();
    });
    // Read back with its trailing blank; a trim anywhere between the list and the table would fail
    // here.
    EXPECT_EQ(scalar(QStringLiteral("SELECT PROCESSO FROM ORDEM_PRODUCAO WHERE NUMERO = 122")).toString(),
              QStringLiteral("02 - Insumo "));
    EXPECT_EQ(scalar(QStringLiteral("SELECT SITUACAO FROM ORDEM_PRODUCAO WHERE NUMERO = 122")).toString(),
              QStringLiteral("N"));
    // The next number is 123, so neither the refused save nor the good one drew another from the
    // generator after 122.
    EXPECT_EQ(ProximoNumeroProducao(dm.CONEXAO), 123);
}

TEST_F(FormulariosGrafica, GridKeysAndOneTransactionForTheOrderAndItsGrids)
{
    exec(QStringLiteral("INSERT INTO REBOBINADOR (EMPRESA, CODIGO, NOME) VALUES (1, 4, 'ANA PAULA')"));
    ordem(70, "17 - Rebobinagem ", "N", 1);
    OPSelecionada = 70;
    TfrmOrdemProducao f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_FALSE(textos().contains(QStringLiteral("Essa ordem de produção já foi lançada.O número será bloqueado !")));
        EXPECT_FALSE(f.dbNumero->isReadOnly());
        // The menu is a popup, and while it is up it takes the keys. Hiding it lets the following
        // ones reach the form.
        f.MNURapido->hide();
        d.key(Qt::Key_F3);
        ASSERT_EQ(ordemDs().State(), DataSetState::Edit);
        ClientDataSet &reb = DMGrafica->PRODUCAO_REBOBINADOR;
        f.PageControl->setCurrentIndex(2);
        d.focus(QStringLiteral("dbgRebobinador"));
        d.key(Qt::Key_Insert);
        ASSERT_EQ(reb.State(), DataSetState::Insert);
        // The new row starts with the 500 metres a reel that ordem wrote on the order.
        EXPECT_EQ(reb.FieldByName(QStringLiteral("METROS_ROLO")).AsDecimal().toString(0, QLatin1Char('.')),
                  QStringLiteral("500"));
        EXPECT_FALSE(reb.FieldByName(QStringLiteral("DATA")).IsNull());
        // F1 in the first column: the rewinder operators' search
        FormDriver::onNextModal([&](FormDriver &s) {
            EXPECT_EQ(s.form().objectName(), QStringLiteral("TPESQUISA_REBOBINADOR"));
            s.focus(QStringLiteral("dbgPesquisa"));
            s.key(Qt::Key_Return);
        });
        // F1 opens the search of the column the cursor is in, so the column is set first.
        f.dbgRebobinador->focarCampo(QStringLiteral("REBOBINADOR"));
        d.key(Qt::Key_F1);
        EXPECT_EQ(reb.FieldByName(QStringLiteral("REBOBINADOR")).AsInteger(), 4);
        // The picked code also brings the operator's name, stored as ANA PAULA and shown with only
        // its initials in capitals.
        EXPECT_EQ(reb.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("Ana Paula"));
        DefinirCampo(reb, "QUANTIDADE", 12);
        // Post keeps the row in the dataset in memory; nothing is in the table until F5 saves the
        // order.
        reb.Post();
        EXPECT_EQ(reb.RecordCount(), 1);
        // a second row of the same operator and day: the whole save is refused
        d.key(Qt::Key_Insert);
        // The day is the one the grid proposes for both rows, so the same operator 4 is enough to
        // make the second a duplicate.
        DefinirCampo(reb, "REBOBINADOR", 4);
        reb.Post();
        d.focus(QStringLiteral("dbgAlmoxarifado"));
        d.key(Qt::Key_Insert);
        ClientDataSet &alm = DMGrafica->PRODUCAO_ALMOXARIFADO;
        EXPECT_EQ(alm.FieldByName(QStringLiteral("ITEM")).AsInteger(), 1);
        // Worked through: 3 reels of 500 m make 1500 m. With 1400 run, 100 are left over; taking
        // the 100 of setting up from the 1400 leaves 1300 useful metres. Over 4 lanes that gives
        // 5200 m to rewind, and at 500 m a reel 10.40 reels, 0.40 more than the 10 ordered.
        DefinirCampo(alm, "PRODUTO", 50);
        DefinirCampo(alm, "QUANTIDADE", 3);
        DefinirCampo(alm, "COMPRIMENTO", 500);
        DefinirCampo(alm, "METRO_RODADO", 1400);
        DefinirCampo(alm, "REGULAGEM", 100);
        DefinirCampo(alm, "CARREIRAS", 4);
        alm.Post();
        d.key(Qt::Key_F5);
        // The first rewinding row and the raw material are good by themselves, yet neither is in
        // the tables: one bad row undoes the whole save. The form stays in Edit with its rows
        // kept, so the user can mend them and try again.
        EXPECT_EQ(ordemDs().State(), DataSetState::Edit) << textos().toStdString();
        EXPECT_EQ(contar("SELECT COUNT(*) FROM ORDEM_PRODUCAO_REBOBINADOR WHERE NUMERO = 70"), 0);
        EXPECT_EQ(contar("SELECT COUNT(*) FROM ORDEM_PRODUCAO_ALMOXARIFADO WHERE NUMERO = 70"), 0);
        // Delete asks, and the second row goes
        d.focus(QStringLiteral("dbgRebobinador"));
        // Delete works on the current row, so the cursor goes to the duplicate first.
        reb.Last();
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_Delete);
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("CONFIRMA A EXCLUSÃO ? "));
        EXPECT_EQ(reb.RecordCount(), 1);
        d.key(Qt::Key_F5);
        ASSERT_EQ(ordemDs().State(), DataSetState::Browse) << textos().toStdString();
        // The panels use Brazilian notation, with a point for thousands and a comma for decimals:
        // "5.200" is five thousand two hundred.
        EXPECT_EQ(f.pnl_Total_EntradaRebobinagem->text(), QStringLiteral("5.200"));
        EXPECT_EQ(f.pnl_estimativa->text(), QStringLiteral("10,40"));
        EXPECT_EQ(f.pnl_sobra->text(), QStringLiteral("0,40"));
    });
    // 12 reels at 500 m each, worked out by the save, as the test set only the quantity.
    EXPECT_EQ(contar("SELECT METROS FROM ORDEM_PRODUCAO_REBOBINADOR WHERE NUMERO = 70"), 6000);
    EXPECT_EQ(contar("SELECT SOBRA FROM ORDEM_PRODUCAO_ALMOXARIFADO WHERE NUMERO = 70"), 100);
    EXPECT_EQ(contar("SELECT APROVEITAMENTO FROM ORDEM_PRODUCAO_ALMOXARIFADO WHERE NUMERO = 70"), 1300);
}

TEST_F(FormulariosGrafica, AnOrderOpenedAgainLeavesItsNumberBoxOpenForTheNextOne)
{
    ordem(75);
    ordem(80);
    OPSelecionada = 75;
    TfrmOrdemProducao f;
    FormDriver::run(f, [&](FormDriver &d) {
        // Opening an existing order shows no message at all.
        EXPECT_TRUE(textos().isEmpty()) << textos().toStdString();
        EXPECT_EQ(ordemDs().FieldByName(QStringLiteral("NUMERO")).AsInteger(), 75);
        // Going to 80 and back to 75 loads an order twice through the box, so it must still accept
        // typing after the first one has been loaded.
        for (int numero : {80, 75}) {
            f.MNURapido->hide();
            d.focus(QStringLiteral("dbNumero"));
            ASSERT_FALSE(f.dbNumero->isReadOnly()) << numero;
            // With the old number selected, typing replaces it instead of adding digits to it.
            f.dbNumero->selectAll();
            d.type(QString::number(numero));
            d.key(Qt::Key_Return);
            EXPECT_EQ(ordemDs().FieldByName(QStringLiteral("NUMERO")).AsInteger(), numero);
        }
    });
}

TEST_F(FormulariosGrafica, TheOrdersBoxLabelComesFilledWithItsDocumentsAndProduct)
{
    ordem(92);
    // ordem writes 0 as the sales order; a number of its own lets the label's field be told from
    // an empty one.
    executar(dm.CONEXAO, QStringLiteral("UPDATE ORDEM_PRODUCAO SET PEDIDO = 321 WHERE NUMERO = 92"));
    OPSelecionada = 92;
    TfrmOrdemProducao f;
    FormDriver::run(f, [&](FormDriver &) {
        f.MNURapido->hide();
        // The second pass shows that a label closed with Escape can be opened again and comes just
        // as full.
        for (int vez = 0; vez < 2; ++vez) {
            // Set inside the handler, because if the label never opened its checks would simply
            // not run and the test would pass on nothing.
            bool aberta = false;
            FormDriver::onNextModal([&](FormDriver &s) {
                aberta = true;
                ASSERT_EQ(s.form().objectName(), QStringLiteral("TfrmEtiquetaProducao"));
                const struct {
                    const char *campo, *esperado;
                } campos[] = {{"txtCliente", "10"}, {"txtPDSistema", "321"}, {"txtOPSistema", "92"},
                              {"txtProdutoI", "1"}, {"txtQTDI", "10"}};
                for (const auto &c : campos)
                    EXPECT_EQ(s.find<QLineEdit>(QString::fromLatin1(c.campo))->text(), QString::fromLatin1(c.esperado))
                        << c.campo;
                EXPECT_FALSE(s.find<QLineEdit>(QStringLiteral("txtRazao"))->text().isEmpty());
                EXPECT_FALSE(s.find<QLineEdit>(QStringLiteral("txtDescricaoI"))->text().isEmpty());
                s.key(Qt::Key_Escape);
            });
            f.MNURapido->findChild<QAction *>(QStringLiteral("MNUEtiquetaCaixa"))->trigger();
            EXPECT_TRUE(aberta) << vez;
        }
    });
}

TEST_F(FormulariosGrafica, AnOrderChangedElsewhereIsNotSavedOver)
{
    ordem(75);
    OPSelecionada = 75;
    TfrmOrdemProducao f;
    FormDriver::run(f, [&](FormDriver &d) {
        f.MNURapido->hide();
        d.key(Qt::Key_F3);
        // The form changes the ink while the other connection changes the quantity. The two touch
        // different columns, and the save is still refused.
        d.type(QStringLiteral("dbTinta"), QStringLiteral("UV"));
        // A second connection to the same database stands for another workstation, with
        // transactions of its own.
        Connection outra;
        outra.params() = db.params();
        outra.Open();
        {
            TransactionScope tx(outra);
            executar(outra, QStringLiteral("UPDATE ORDEM_PRODUCAO SET QUANTIDADE = 99 WHERE NUMERO = 75"));
            // Committed before F5, so the form's save meets a row that has really changed since it
            // was read.
            tx.commit();
        }
        d.key(Qt::Key_F5);
        EXPECT_NE(ordemDs().State(), DataSetState::Browse);
    });
    // The other workstation's 99 remains and the ink is still null: nothing of the refused save
    // was written.
    EXPECT_EQ(contar("SELECT QUANTIDADE FROM ORDEM_PRODUCAO WHERE NUMERO = 75"), 99);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT TINTA FROM ORDEM_PRODUCAO WHERE NUMERO = 75")).isNull());
}

TEST_F(FormulariosGrafica, ApprovalFromTheQuickMenuAndCancellingAnApprovedOrder)
{
    ordem(80);
    // The 100 rewound reels are what approval adds to product 1's stock of 20.
    rebobinagem(80, 1, QDate(2026, 12, 10), 100);
    OPSelecionada = 80;
    TfrmOrdemProducao f;
    FormDriver::run(f, [&](FormDriver &d) {
        f.MNURapido->hide();
        d.key(Qt::Key_F10);
        EXPECT_TRUE(f.MNURapido->isVisible());
        // F10 opens the menu at a fixed place, not at the mouse.
        EXPECT_EQ(f.MNURapido->pos(), QPoint(280, 80));
        f.MNURapido->hide();
        // Triggering the action works with the menu hidden, so no key has to travel through the
        // popup.
        f.MNURapido->findChild<QAction *>(QStringLiteral("MNUAprovar"))->trigger();
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Concluído !!!"));
        EXPECT_EQ(ordemDs().FieldByName(QStringLiteral("SITUACAO")).AsString(), QStringLiteral("S"));
        // On an approved order F4 stops at a message and asks nothing, so no answer is queued for
        // it.
        d.key(Qt::Key_F4);
        EXPECT_EQ(Dialogs::shownTexts().last(),
                  QStringLiteral("Ordem de produção aprovada: faça a devolução antes de cancelar !"));
        // The return asks first, and so does the cancelling after it; each needs its own Yes.
        Dialogs::script({Dialogs::Yes});
        f.MNURapido->findChild<QAction *>(QStringLiteral("MNUDevolucao"))->trigger();
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Concluído !!!"));
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F4);
        EXPECT_EQ(ordemDs().FieldByName(QStringLiteral("SITUACAO")).AsString(), QStringLiteral("C"));
    });
    // 20 + 100 on approval, then 100 back out with the return: the stock ends where it began, and
    // cancelling takes nothing more.
    EXPECT_EQ(estoque(1), QStringLiteral("20.000"));
    EXPECT_EQ(situacao(80), QStringLiteral("C"));
}

// The quick menu keeps its two "A" entries: the letter picks the first,
// again the second and again the first, running neither; Enter runs the
// one picked
TEST_F(FormulariosGrafica, TheQuickMenusTwoAEntriesAreCycledByTheirLetterAndRunByEnter)
{
    ordem(80);
    rebobinagem(80, 1, QDate(2026, 12, 10), 100);
    OPSelecionada = 80;
    TfrmOrdemProducao f;
    FormDriver::run(f, [&](FormDriver &d) {
        f.MNURapido->hide();
        d.key(Qt::Key_F10);
        ASSERT_TRUE(f.MNURapido->isVisible());
        // Each letter must move the highlight and leave the menu open. The order is read from the
        // table on every pass, since a letter that ran the entry would have turned N into S.
        for (const char *entrada : {"MNUAprovar", "MNUCadastroCores", "MNUAprovar"}) {
            QTest::keyClick(f.MNURapido, Qt::Key_A);
            ASSERT_TRUE(f.MNURapido->isVisible()) << entrada;
            ASSERT_NE(f.MNURapido->activeAction(), nullptr) << entrada;
            EXPECT_EQ(f.MNURapido->activeAction()->objectName(), QString::fromLatin1(entrada));
            EXPECT_EQ(situacao(80), QStringLiteral("N"));
        }
        QTest::keyClick(f.MNURapido, Qt::Key_Return);
        // Lets the events still queued after Enter be handled before the result is read.
        d.processEvents();
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Concluído !!!"));
    });
    EXPECT_EQ(situacao(80), QStringLiteral("S"));
    // The 20 in stock plus the 100 rewound; a second run of the approval would show here as a
    // different figure.
    EXPECT_EQ(estoque(1), QStringLiteral("120.000"));
}

// Insert in either grid puts the cursor in the new line's code, its first
// column, where F1 opens the code's search
TEST_F(FormulariosGrafica, InsertStartsTheLineAtItsCode)
{
    ordem(70, "17 - Rebobinagem ", "N", 1);
    OPSelecionada = 70;
    TfrmOrdemProducao f;
    FormDriver::run(f, [&](FormDriver &d) {
        f.MNURapido->hide();
        d.key(Qt::Key_F3);
        ASSERT_EQ(ordemDs().State(), DataSetState::Edit);
        // The grids' page is brought up first so that they can take the focus and the Insert key.
        f.PageControl->setCurrentIndex(2);
        d.focus(QStringLiteral("dbgRebobinador"));
        d.key(Qt::Key_Insert);
        EXPECT_EQ(f.dbgRebobinador->campoAtual(), QStringLiteral("REBOBINADOR"));
        d.focus(QStringLiteral("dbgAlmoxarifado"));
        d.key(Qt::Key_Insert);
        EXPECT_EQ(f.dbgAlmoxarifado->campoAtual(), QStringLiteral("PRODUTO"));
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F6);
    });
}

TEST_F(FormulariosGrafica, SalesOrderButtonWithAndWithoutTheRight)
{
    ordem(85);
    executar(dm.CONEXAO, QStringLiteral("UPDATE ORDEM_PRODUCAO SET PEDIDO = 321 WHERE NUMERO = 85"));
    OPSelecionada = 85;
    QStringList abertos;
    // The gate is asked with the class name of a form about to open. Returning false stops it, so
    // the list records attempts without a window appearing.
    DefinirPortaFormulario([&](const QString &classe) {
        abertos << classe;
        return false;
    });
    FormRegistry::registrar(QStringLiteral("TLCT_VENDA"), [] { return nullptr; }); // the gate keeps it shut
    TDMUsuario usuarios{&dm.CONEXAO};
    // The global points at an object local to this test, so it is set back to null at the end,
    // before that object is gone.
    DMUsuario = &usuarios;
    TfrmOrdemProducao f;
    FormDriver::run(f, [&](FormDriver &d) {
        f.MNURapido->hide();
        d.click(QStringLiteral("cmdPedido")); // a supervisor
        // The button passes the order's own PEDIDO on through this global for the sales form to
        // read.
        EXPECT_EQ(PedidoSelecionado, 321);
        EXPECT_EQ(abertos, QStringList{QStringLiteral("TLCT_VENDA")});
        // the button's key, a moment later as a key clicks it, also from a field
        PedidoSelecionado = 0;
        d.focus(QStringLiteral("dbPedido"));
        d.key(Qt::Key_P, Qt::ControlModifier);
        // The shortcut clicks the button a moment later, so the test waits for the second attempt,
        // at most two seconds.
        QTest::qWaitFor([&] { return abertos.size() == 2; }, 2000);
        EXPECT_EQ(PedidoSelecionado, 321);
        EXPECT_EQ(abertos.size(), 2);
        // Back to one entry, so the count further down shows whether the clerk's click added
        // another.
        abertos.removeLast();
        // a clerk without the sales orders' entry
        exec(QStringLiteral("INSERT INTO USUARIO (EMPRESA, USUARIO, ATIVO, NOME, SENHA, CADASTRO, SUPER) "
                            "VALUES (1, 9, 'S', 'CLARA', 'x', CURRENT_DATE, 'N')"));
        // The last argument marks the user as no supervisor, and no right has been written for
        // user 9, so the button has to refuse.
        DefinirUsuarioConectado(9, QStringLiteral("CLARA"), QStringLiteral("N"));
        PedidoSelecionado = 0;
        d.click(QStringLiteral("cmdPedido"));
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Acesso negado !\nUsuário sem permissão !"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbPedido"));
        // Zeroed before the click and still 0: access is refused before the sales order is handed
        // over.
        EXPECT_EQ(PedidoSelecionado, 0);
        EXPECT_EQ(abertos.size(), 1);
        // the return is a supervisor's
        f.MNURapido->findChild<QAction *>(QStringLiteral("MNUDevolucao"))->trigger();
        // The return is refused with a message of its own, different from the one the button
        // gives.
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Acesso negado !!!"));
    });
    LimparUsuarioConectado();
    DMUsuario = nullptr;
    DefinirPortaFormulario(nullptr);
}

TEST_F(FormulariosGrafica, OpensFromItsMenuItemQuickMenuAndF1)
{
    EXPECT_TRUE(FormRegistry::registrado(QStringLiteral("TfrmOrdemProducao")));
    ordem(90);
    OPSelecionada = 90;
    QStringList abertos;
    DefinirPortaFormulario([&](const QString &classe) {
        // Searches pass because F1 further down must really open one; the registers are noted and
        // stopped.
        if (classe.startsWith(QLatin1String("TPESQUISA_")))
            return true;
        abertos << classe;
        return false;
    });
    TfrmOrdemProducao f;
    FormDriver::run(f, [&](FormDriver &d) {
        f.MNURapido->hide();
        for (const char *entrada : {"MNUCadastroCores", "MNUCadastroConferente", "MNUCadastroRebobinador",
                                    "MNUCadastroMaquina", "MNUCadastroImpressor", "MNUCadastroEmbalador"})
            f.MNURapido->findChild<QAction *>(QString::fromLatin1(entrada))->trigger();
        d.key(Qt::Key_F3);
        FormDriver::onNextModal([&](FormDriver &s) {
            EXPECT_EQ(s.form().objectName(), QStringLiteral("TPESQUISA_IMPRESSOR"));
            s.key(Qt::Key_Escape);
        });
        f.PageControl->setCurrentIndex(1);
        d.focus(QStringLiteral("dbImpressor"));
        d.key(Qt::Key_F1);
        // Nothing pending means the search did open and used up its handler. Otherwise the check
        // inside it would have been skipped unnoticed.
        EXPECT_EQ(FormDriver::pendingModals(), 0);
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F6);
    });
    // The names come in the order the entries were triggered, so an entry wired to the wrong
    // register shows up by its place.
    EXPECT_EQ(abertos, (QStringList{QStringLiteral("TCADCORES"), QStringLiteral("TCADCONFERENTE"),
                                    QStringLiteral("TCADREBOBINADOR"), QStringLiteral("TCADMAQUINA_GRAFICA"),
                                    QStringLiteral("TCADIMPRESSOR"), QStringLiteral("TCADEMBALADOR")}));
    // The gate stopped these forms, so their names alone do not prove that anything can be built
    // from them; the registry is asked as well.
    for (const QString &c : abertos)
        EXPECT_TRUE(FormRegistry::registrado(c)) << c.toStdString();
    DefinirPortaFormulario(nullptr);
}

TEST_F(FormulariosGrafica, JobSheetWithThreeNoteLinesAndItsTask)
{
    exec(QStringLiteral("INSERT INTO REBOBINADOR (EMPRESA, CODIGO, NOME) VALUES (1, 4, 'ANA PAULA')"));
    ordem(95);
    // The line breaks are part of the stored text; each piece has to get a line of its own on the
    // sheet.
    executar(dm.CONEXAO, QStringLiteral("UPDATE ORDEM_PRODUCAO SET OBSERVACAO = :P1 WHERE NUMERO = 95"),
             {QStringLiteral("PRIMEIRA\nSEGUNDA\nTERCEIRA")});
    rebobinagem(95, 4, QDate(2026, 12, 10), 100);
    OPSelecionada = 95;
    TfrmOrdemProducao f;
    FormDriver::run(f, [&](FormDriver &d) {
        f.MNURapido->hide();
        d.key(Qt::Key_F8);
    });
    // A reference into the report held by the form, valid because f lives on after the run has
    // ended.
    const ReportPage &p = f.RELATORIO.Documento().pages.at(0);
    // The order's number is filled with zeros to six digits.
    EXPECT_EQ(p.text(1).left(25), QStringLiteral("ORDEM DE PRODUCAO :000095"));
    // The customer's text is 31 characters long, so 38 blanks put the next label in column 70.
    EXPECT_EQ(p.text(3), QStringLiteral("Cliente   :10-Mercado Bom Preco") + QString(38, QLatin1Char(' ')) +
                             QStringLiteral("Prioridade:"));
    EXPECT_EQ(p.text(5), QStringLiteral("Cidade    :CURITIBA/PR"));
    EXPECT_FALSE(p.text(9).contains(QStringLiteral("TAREFA"))); // no task
    EXPECT_EQ(p.text(32), QStringLiteral("TERCEIRA"));
    EXPECT_TRUE(p.text(40).startsWith(QStringLiteral("Ana Paula"))) << p.text(40).toStdString();
    // Position 39 counts from zero. The quantity is set to the right in eight places with three
    // decimals, hence the leading blank.
    EXPECT_EQ(p.text(40).mid(39, 8), QStringLiteral(" 100,000"));

    // notes that run past the page go on to the next one
    FichaOrdemProducao longa;
    // Filled in by hand, so the page break is tried without a form or a database row.
    longa.numero = 1;
    for (int i = 0; i < 40; ++i)
        longa.notas << QStringLiteral("NOTA %1").arg(i + 1);
    for (int i = 0; i < 3; ++i)
        longa.rebobinagem.push_back({QStringLiteral("OPERADOR %1").arg(i), Decimal(10), QDate(2026, 12, 10), {}, {}});
    TextReport r;
    // The report is set up before it is opened, and opened before the sheet is written.
    ConfigurarFichaOrdemProducao(r);
    r.Abrir();
    EscreverFichaOrdemProducao(r, longa);
    ASSERT_EQ(r.Documento().pageCount(), 2);
    EXPECT_LE(r.Documento().pages.at(0).lineCount(), 66);
    EXPECT_EQ(r.Documento().pages.at(0).text(66), QStringLiteral("NOTA 37"));
    EXPECT_EQ(r.Documento().pages.at(1).text(1), QStringLiteral("NOTA 38"));
}

TEST_F(FormulariosGrafica, GeneratingFromAnItemOfTheSalesOrderOnShow)
{
    exec(QStringLiteral("INSERT INTO PEDIDO (EMPRESA, PEDIDO, PEDIDO_VENDEDOR, EMISSAO, SITUACAO, CLIENTE, VENDEDOR) "
                        "VALUES (1, 900, 77, '2026-11-02', 'N', 10, 3)"));
    exec(QStringLiteral("INSERT INTO PEDIDO_ITEM (EMPRESA, PEDIDO, ITEM, PRODUTO, QTD, VALOR, DESCONTO) "
                        "VALUES (1, 900, 1, 1, 250, 1, 0)"));
    ::Query g(&dm.CONEXAO);
    // The next number drawn will be 121, which the success message must name.
    g.setSQL(QStringLiteral("SET GENERATOR GEN_PRODUCAO TO 120"));
    g.ExecSQL();
    PedidoSelecionado = 900;
    FormDriver::onNextModal([&](FormDriver &d) {
        // A cast to a reference throws if another form opened, so the test cannot go on with the
        // wrong one.
        auto &f = dynamic_cast<TfrmGerarOP &>(d.form());
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Gerar Ordem Produção"));
        EXPECT_EQ(f.pnl_produto->text(), QStringLiteral("1"));
        EXPECT_EQ(f.pnl_descricao->text(), QStringLiteral("ETIQUETA 40X25 BOPP"));
        // The form opens with the item's product already on show, so the box is emptied to reach
        // the message for a missing item.
        f.txtItem->clear();
        d.click(QStringLiteral("cmdOK"));
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Informe o item !"));
        d.type(QStringLiteral("txtItem"), QStringLiteral("5"));
        d.click(QStringLiteral("cmdOK"));
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Item não encontrado !!!"));
        f.txtItem->setText(QStringLiteral("1"));
        // Answering No must create nothing and draw no number: the Yes that follows still gets
        // 121, and one order is counted at the end.
        Dialogs::script({Dialogs::No});
        d.click(QStringLiteral("cmdOK"));
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Confirma a operação ?"));
        Dialogs::script({Dialogs::Yes});
        d.click(QStringLiteral("cmdOK"));
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("A Ordem de Produção 121 Foi Gerada com sucesso !!!"));
        d.click(QStringLiteral("cmdFinalizar"));
    });
    // Returns after the handler has closed the form, so the checks below see the finished result.
    EXPECT_TRUE(AbrirFormulario(QStringLiteral("TfrmGerarOP")));
    // The new order's number is left in the global, where the order form looks for the order to
    // open.
    EXPECT_EQ(OPSelecionada, 121);
    EXPECT_EQ(contar("SELECT COUNT(*) FROM ORDEM_PRODUCAO WHERE PEDIDO = 900"), 1);
}

TEST_F(FormulariosGrafica, ConverterProposesTheEstimateAndConverts)
{
    // Stock 100 and factor 12 give 100 / 12 = 8.33, so 8 whole units are proposed.
    produto(5, "ETIQUETA EM ROLO", 100, "SIM", 12);
    produto(6, "CAIXA DE ETIQUETAS", 0);
    ordem(71, "20 - Finalizado", "S", 5);
    // The converter works on the order already open in the data module, so it is opened here by
    // company and number.
    ASSERT_TRUE(DMGrafica->AbrirOrdem(1, 71));
    FormDriver::onNextModal([&](FormDriver &d) {
        EXPECT_EQ(d.form().windowTitle(), QStringLiteral("Conversor"));
        ClientDataSet &o = DMGrafica->ORDEM;
        ASSERT_EQ(o.State(), DataSetState::Edit);
        EXPECT_EQ(o.FieldByName(QStringLiteral("CONVERTER_QUANTIDADE")).AsDecimal().toString(0, QLatin1Char('.')),
                  QStringLiteral("8")); // 8,33 truncated
        d.type(QStringLiteral("dbCodigo"), QStringLiteral("6"));
        Dialogs::script({Dialogs::Yes});
        d.click(QStringLiteral("cmdOK"));
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Concluído !")) << textos().toStdString();
        d.click(QStringLiteral("cmdSair"));
    });
    EXPECT_TRUE(AbrirFormulario(QStringLiteral("TfrmOrdemProducaoConverter")));
    // 8 units of 12 take 96 from the 100 in stock and leave 4, while product 6 goes from 0 to 8.
    EXPECT_EQ(estoque(5), QStringLiteral("4.000"));
    EXPECT_EQ(estoque(6), QStringLiteral("8.000"));
    EXPECT_EQ(contar("SELECT CONVERTER_PRODUTO FROM ORDEM_PRODUCAO WHERE NUMERO = 71"), 6);
}
