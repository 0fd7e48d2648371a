// Both batch forms driven by keys: a new batch numbered from the generator
// with its items 1, 2, 3 on the batch's own number, the approval and the
// cancellation of the quick menu, altering an approved batch, the two
// forms on one batch, the close while editing, the listing, and the forms
// in the catalogue.
#include "batch_fixture.h"

#include "production/batches/batch_forms.h"
#include "production/batches/producao_data_module.h"
#include "production/production_registration.h"

#include "core/access/form_launcher.h"
#include "core/forms/edit_grid.h"
#include "core/forms/record_values.h"
#include "core/report/report_output.h"
#include "core/ui/form_driver.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace {

class FormularioLoteTest : public LoteDbTest
{
protected:
    void SetUp() override
    {
        LoteDbTest::SetUp();
        RegistrarFormulariosProducao();
        ReportOutput::setModo(ReportOutput::Modo::Suprimido);
        CriarDMProducao();
        // The next value drawn is 500, so the first batch a test creates is number 500, unless
        // that number is already taken.
        exec(QStringLiteral("SET GENERATOR GEN_PRODUCAO TO 499"));
    }
    // The output mode and the form registry outlive a test, so both are put back here before the
    // base fixture closes down; a later test would otherwise start with printing suppressed.
    void TearDown() override
    {
        LiberarDMProducao();
        ReportOutput::setModo(ReportOutput::Modo::Interativo);
        FormRegistry::liberarInstancias();
        LoteDbTest::TearDown();
    }
    // The guard is needed because last() must not be called on an empty list. The text returned
    // may come from an earlier step if the latest one showed no dialog.
    static QString ultimoTexto() { return Dialogs::shownTexts().isEmpty() ? QString() : Dialogs::shownTexts().last(); }
    // Triggers the entry by its object name without going through the popup, which is hidden first
    // in case F10 left it open. The name must match an action of MNURapido, because the pointer
    // found is used directly.
    static void menu(FormularioLote &f, const char *entrada)
    {
        f.MNURapido->hide();
        f.MNURapido->findChild<QAction *>(QString::fromLatin1(entrada))->trigger();
    }
    static void abrir(FormDriver &d, int numero)
    {
        d.type(QStringLiteral("txtNumero"), QString::number(numero));
        d.focus(QStringLiteral("txtNumero"));
        d.key(Qt::Key_Return);
    }
    // a new batch of these items typed by keys and saved
    static void novoLote(FormDriver &d, std::initializer_list<std::pair<int, double>> itens)
    {
        d.key(Qt::Key_F2);
        // Fields are written straight into the shared dataset and the row is left unposted: the
        // next Insert or the final F5 has to take it in. The focus goes back to the grid on each
        // turn because Insert acts there.
        ClientDataSet &i = DMProducao->ITEM;
        for (const auto &[produto, qtd] : itens) {
            d.focus(QStringLiteral("dbgProducao"));
            d.key(Qt::Key_Insert);
            DefinirCampo(i, "PRODUTO", produto);
            DefinirCampo(i, "QTD", qtd);
        }
        d.key(Qt::Key_F5);
    }
};

} // namespace

TEST_F(FormularioLoteTest, NewBatchNumberedFromTheGeneratorWithItemsOneTwoThree)
{
    lote(500); // a batch already there: its number is skipped
    TLCT_PRODUCAO f;
    FormDriver::run(f, [&](FormDriver &d) {
        // The panel follows the batches on file, not the generator, which still stands at 499.
        EXPECT_EQ(f.pnl_ultimo->text(), QStringLiteral("500"));
        d.key(Qt::Key_F2);
        EXPECT_EQ(f.txtNumero->text(), QStringLiteral("501"));
        EXPECT_EQ(DMProducao->PRODUCAO.FieldByName(QStringLiteral("NOME_SITUACAO")).AsString(), QStringLiteral("ABERTA !!!"));
        ClientDataSet &i = DMProducao->ITEM;
        for (int produto : {1, 2, 3}) {
            d.focus(QStringLiteral("dbgProducao"));
            d.key(Qt::Key_Insert);
            DefinirCampo(i, "PRODUTO", produto);
            DefinirCampo(i, "QTD", produto * 1.5);
        }
        EXPECT_EQ(i.FieldByName(QStringLiteral("DESCRICAO")).AsString(), QStringLiteral("TUBETE B"));
        // a fourth item typed and removed again: Delete asks, the item goes with the save
        d.key(Qt::Key_Insert);
        DefinirCampo(i, "PRODUTO", 1);
        i.Post();
        // The answer is queued before the key, since the question is asked while the key is being
        // handled.
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_Delete);
        EXPECT_EQ(ultimoTexto(), QString::fromUtf8("CONFIRMA A EXCLUSÃO DO ITEM"));
        EXPECT_EQ(i.RecordCount(), 3);
        // closing while editing is refused
        d.key(Qt::Key_Escape);
        d.closeWindow();
        EXPECT_TRUE(d.isOpen());
        EXPECT_EQ(ultimoTexto(), QString::fromUtf8("Atenção: Grave as Informaçõe antes de Sair ! !"));
        d.key(Qt::Key_F5);
        EXPECT_EQ(DMProducao->PRODUCAO.State(), DataSetState::Browse) << Dialogs::shownTexts().join(u'|').toStdString();
        EXPECT_EQ(f.pnl_ultimo->text(), QStringLiteral("501"));
    });
    // The inner query sorts first so that LIST joins the items in ITEM order. Three pairs and no
    // fourth show that the item deleted before the save never reached the table.
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(ITEM || ':' || PRODUTO, ' ') FROM (SELECT ITEM, PRODUTO FROM PRODUCAO_ITEM "
                                    "WHERE EMPRESA = 1 AND PRODUCAO = 501 ORDER BY ITEM)"))
                  .toString(),
              QStringLiteral("1:1 2:2 3:3"));
    EXPECT_EQ(situacaoLote(501), QStringLiteral("N"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT LCT_USUARIO FROM PRODUCAO WHERE PRODUCAO = 501")).toString().trimmed(),
              QStringLiteral("Joao Silva"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PRODUCAO_ITEM WHERE PRODUCAO = 500")).toInt(), 0);
}

TEST_F(FormularioLoteTest, ApprovalAndCancellationFromTheQuickMenuAndAlteringAnApprovedBatch)
{
    TLCT_PRODUCAO f;
    FormDriver::run(f, [&](FormDriver &d) {
        novoLote(d, {{1, 10}});
        d.key(QStringLiteral("txtNumero"), Qt::Key_F10);
        EXPECT_TRUE(f.MNURapido->isVisible());
        EXPECT_EQ(f.MNURapido->pos(), QPoint(500, 120));
        menu(f, "MNUAprovar");
        EXPECT_EQ(estoques(), (QStringList{QStringLiteral("110.000"), QStringLiteral("97.500"), QStringLiteral("80.000")}));
        EXPECT_EQ(DMProducao->PRODUCAO.FieldByName(QStringLiteral("NOME_SITUACAO")).AsString(), QStringLiteral("APROVADO"));
        // A second approval must only report. Had it moved stock again, the three values of 100
        // expected after the cancellation would not come back.
        menu(f, "MNUAprovar");
        EXPECT_EQ(ultimoTexto(), QStringLiteral("O Lote Ja Foi Aprovado !!!"));
        // Altering an approved batch is refused before the dataset enters Edit: its items have
        // already moved stock, and changing them would leave the batch and the stock in
        // disagreement.
        d.key(Qt::Key_F3);
        EXPECT_EQ(ultimoTexto(), QString::fromUtf8("ESTA PRODUÇÃO JÁ ESTA EM ESTOQUE"));
        EXPECT_EQ(DMProducao->PRODUCAO.State(), DataSetState::Browse);
        menu(f, "MNUCancelamento");
        EXPECT_EQ(estoques(), (QStringList{QStringLiteral("100.000"), QStringLiteral("100.000"), QStringLiteral("100.000")}));
        EXPECT_EQ(situacaoLote(500), QStringLiteral("C"));
        // the listing of the batch
        d.key(Qt::Key_F7);
        const ReportPage &p = f.RELATORIO.Documento().pages.at(0);
        EXPECT_EQ(p.text(1), QString(95, u'-'));
        EXPECT_TRUE(p.text(2).startsWith(QStringLiteral("LOJA TESTE")));
        EXPECT_EQ(p.text(2).mid(76, 9), QStringLiteral("FOLHA..:1"));
        // The code takes 10 columns, the description with its padding 14 + 63 = 77, and the
        // quantity 8, aligned to the right: 95 in total, the width of the dashed rule above.
        EXPECT_EQ(p.text(7), QStringLiteral("1         ETIQUETA 40X25") + QString(63, u' ') + QStringLiteral("      10"));
        EXPECT_EQ(p.text(9), QStringLiteral("TOTAL DE REGISTROS : 1"));
    });
}

TEST_F(FormularioLoteTest, TheOlderFormHangsItemsOnTheBatchAndNeitherFormUndoesTwice)
{
    {
        TLOTE_PRODUCAO f;
        FormDriver::run(f, [&](FormDriver &d) {
            EXPECT_EQ(f.pnl_ultimo, nullptr);
            d.key(Qt::Key_F2);
            f.txtNumero->setText(QStringLiteral("77")); // the box's text is not the batch's number
            d.focus(QStringLiteral("dbgProducao"));
            d.key(Qt::Key_Insert);
            DefinirCampo(DMProducao->ITEM, "PRODUTO", 1);
            DefinirCampo(DMProducao->ITEM, "QTD", 10);
            d.closeWindow();
            EXPECT_EQ(ultimoTexto(), QStringLiteral("ATENCAO: SALVE AS INFORMACOES ANTES DE SAIR !"));
            d.key(Qt::Key_F5);
            menu(f, "MNUAprovar");
            EXPECT_EQ(f.lblMateriaPrima->text(), QStringLiteral("ATUALIZANDO ESTOQUE DE MATERIA PRIMA"));
            menu(f, "MNUCancelamento");
        });
    }
    // Had the items taken their number from the box, this would be 77.
    EXPECT_EQ(scalar(QStringLiteral("SELECT PRODUCAO FROM PRODUCAO_ITEM")).toInt(), 500);
    EXPECT_EQ(scalar(QStringLiteral("SELECT APROVADA FROM PRODUCAO WHERE PRODUCAO = 500")).toDate(), QDate::currentDate());
    // This form cancels by setting CANCELADA and keeping SITUACAO at S, so SITUACAO alone cannot
    // tell whether the batch still holds stock.
    EXPECT_EQ(situacaoLote(500), QStringLiteral("SS"));
    EXPECT_EQ(estoques(), (QStringList{QStringLiteral("100.000"), QStringLiteral("100.000"), QStringLiteral("100.000")}));
    TLCT_PRODUCAO f;
    FormDriver::run(f, [&](FormDriver &d) {
        abrir(d, 500);
        // The other form must recognise that mark. Undoing the approval again, here or in the
        // delete below, would give 90.000, 102.500 and 120.000 instead of 100.000 three times.
        menu(f, "MNUCancelamento");
        EXPECT_EQ(ultimoTexto(), QString::fromUtf8(textos_lote::Cancelado));
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F4);
        EXPECT_EQ(f.txtNumero->text(), QString());
    });
    EXPECT_EQ(estoques(), (QStringList{QStringLiteral("100.000"), QStringLiteral("100.000"), QStringLiteral("100.000")}));
    EXPECT_EQ(situacaoLote(500), QStringLiteral("-"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PRODUCAO_ITEM")).toInt(), 0);
}

TEST_F(FormularioLoteTest, TheFormsOpenFromTheirMenuItemsAndTheCatalogue)
{
    for (const char *classe : {"TLCT_PRODUCAO", "TLOTE_PRODUCAO", "TfrmConsulta_OrdemProducao"})
        EXPECT_TRUE(FormRegistry::registrado(QString::fromLatin1(classe))) << classe;
    // These names are registered so that the launcher knows them; the factories build nothing,
    // which is enough because the gate turns the opening down.
    for (const char *classe : {"TLCT_COMPOSTO", "TCADProduto", "TCalculadora"})
        FormRegistry::registrar(QString::fromLatin1(classe), [] { return nullptr; }); // the gate keeps them shut
    QStringList abertos;
    // The gate notes the class asked for and refuses it, so the test sees which form an entry
    // opens without building one. It holds a reference to the local list and must be removed
    // before the list goes away.
    DefinirPortaFormulario([&](const QString &classe) {
        abertos << classe;
        return false;
    });
    TLCT_PRODUCAO f;
    FormDriver::run(f, [&](FormDriver &) {
        menu(f, "MNUComposicaoProdutos");
        menu(f, "MNUCadastrodeProdutos");
        menu(f, "MNUCalculadora");
    });
    DefinirPortaFormulario(nullptr);
    EXPECT_EQ(abertos, (QStringList{QStringLiteral("TLCT_COMPOSTO"), QStringLiteral("TCADProduto"),
                                    QStringLiteral("TCalculadora")}));
}

TEST_F(FormularioLoteTest, ASaveOverABatchApprovedAtAnotherStationIsRefused)
{
    lote(600);
    item(600, 1, 1, 10);
    // A second connection with the same parameters plays the other station, with transactions
    // apart from the form's.
    Connection outra;
    outra.params() = db.params();
    outra.Open();
    TLCT_PRODUCAO f;
    FormDriver::run(f, [&](FormDriver &d) {
        abrir(d, 600);
        d.key(Qt::Key_F3);
        ASSERT_EQ(DMProducao->PRODUCAO.State(), DataSetState::Edit);
        d.focus(QStringLiteral("dbgProducao"));
        d.key(Qt::Key_Insert);
        EXPECT_EQ(DMProducao->ITEM.FieldByName(QStringLiteral("ITEM")).AsInteger(), 2);
        DefinirCampo(DMProducao->ITEM, "PRODUTO", 2);
        DefinirCampo(DMProducao->ITEM, "QTD", 5);
        // Approved while the form is in the middle of its edit: the approval sees the stored item
        // of 10 and not the row of 5 still in memory.
        ASSERT_TRUE(AprovarLote(outra, 1, 600, FormaLote::Antiga).ok);
        d.key(Qt::Key_F5);
        EXPECT_EQ(ultimoTexto(), QString::fromUtf8(textos_lote::AlteradoPorOutro));
        EXPECT_EQ(DMProducao->PRODUCAO.State(), DataSetState::Edit);
    });
    // The item of 5 was not written. Accepting it would leave an approved batch with an item whose
    // stock never moved.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PRODUCAO_ITEM WHERE PRODUCAO = 600")).toInt(), 1);
    EXPECT_EQ(estoques(), (QStringList{QStringLiteral("110.000"), QStringLiteral("97.500"), QStringLiteral("80.000")}));
}
