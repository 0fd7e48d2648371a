// The shipping forms as the user drives them: the route register with its
// city lines, the shipping list from Novo to "&A - Faturar", the pending
// lists and the cancel tool, and each form opening from its menu entry,
// tile or command.
#include "sales/shipping/route_forms.h"
#include "sales/shipping/shipping_list.h"
#include "sales/shipping/shipping_list_form.h"
#include "sales/shipping/shipping_tool_forms.h"

#include "core/kernel/working_context.h"

#include "tests/registers/register_fixture.h"
#include "tests/support/main_module_db.h"
#include "shipping_seed.h"

#include "core/kernel/area_data_modules.h"
#include "core/mainform/tiles.h"
#include "core/mainmenu/main_menu.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace
{

class ShippingForms : public RegisterFormsTest
{
protected:
    void SetUp() override
    {
        RegisterFormsTest::SetUp();
        InstalarCalculosPrincipais();
        CriarModulosDeAreaDoTeste();
        carga::rotaECarga(dm.CONEXAO);
        carga::pedido(dm.CONEXAO, 500);
        carga::pedido(dm.CONEXAO, 501);
        carga::pedido(dm.CONEXAO, 502);
        exec(QStringLiteral("UPDATE PEDIDO SET SITUACAO = 'B' WHERE PEDIDO = 502"));
        RomaneioSelecionado = 0;
    }
    void TearDown() override
    {
        FormRegistry::liberarInstancias();
        LiberarModulosDeArea();
        RegisterFormsTest::TearDown();
    }
    int n(const QString &sql) { return carga::valor(dm.CONEXAO, sql).toInt(); }
    QString t(const QString &sql) { return carga::valor(dm.CONEXAO, sql).toString().trimmed(); }
    // the next search shown picks the row of this key
    static void escolherNaPesquisa(const QString &chave)
    {
        FormDriver::onNextModal([chave](FormDriver &s) {
            auto &p = dynamic_cast<PesquisaBase &>(s.form());
            ASSERT_TRUE(p.PESQUISA.Locate(p.definicao().campoChave, {chave})) << chave.toStdString();
            s.focus(QStringLiteral("dbgPesquisa"));
            s.key(Qt::Key_Return);
        });
    }
};

// the supervisor's release dialog, granting or not
class LiberacaoDeTeste : public Form
{
public:
    explicit LiberacaoDeTeste(bool concede) : concede_(concede) { setObjectName(QStringLiteral("TfrmLiberacao")); }

protected:
    void FormShow() override
    {
        if (concede_) {
            LiberadoSupervisor = true;
            UsuarioSuper = QStringLiteral("S");
        }
        Form::FormShow();
    }

private:
    bool concede_;
};

} // namespace

TEST_F(ShippingForms, TheRouteRegisterNumbersPerCompanyAndWritesItsCities)
{
    exec(QStringLiteral("INSERT INTO ROTA (EMPRESA, ROTA, DESCRICAO, ANOTACAO) VALUES (2, 5, 'OUTRA', '.')"));
    FormDriver::onNextModal([&](FormDriver &d) {
        auto &f = static_cast<TfrmRota &>(d.form());
        // Insert does nothing while the route is only on show
        d.focus(QStringLiteral("dbgCidades"));
        d.key(Qt::Key_Insert);
        EXPECT_EQ(f.Cidades().RecordCount(), 0);
        d.key(Qt::Key_F2);
        EXPECT_EQ(texto(d, QStringLiteral("dbRota")), QStringLiteral("2")); // after company 1's route 1
        d.type(QStringLiteral("norte"));
        for (const char *cidade : {"7", "8"}) {
            d.focus(QStringLiteral("dbgCidades"));
            d.key(Qt::Key_Insert);
            escolherNaPesquisa(QString::fromLatin1(cidade));
            d.key(Qt::Key_F1);
        }
        d.key(Qt::Key_F5);
        ASSERT_FALSE(f.editando()) << Dialogs::shownTexts().join(u'|').toStdString();
        EXPECT_EQ(t("SELECT DESCRICAO FROM ROTA WHERE EMPRESA = 1 AND ROTA = 2"), QStringLiteral("NORTE"));
        EXPECT_EQ(n("SELECT COUNT(*) FROM ROTA_CIDADE WHERE EMPRESA = 1 AND ROTA = 2 AND SEQUENCIA IN (1, 2) AND "
                    "KM_DISTANCIA = 0"),
                  2);
        // a city line deleted is written at once
        Dialogs::script({Dialogs::Yes});
        d.focus(QStringLiteral("dbgCidades"));
        d.key(Qt::Key_Delete);
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Confirma a Exclusão dessa Cidade "));
        EXPECT_EQ(n("SELECT COUNT(*) FROM ROTA_CIDADE WHERE EMPRESA = 1 AND ROTA = 2"), 1);
        // the route delete takes its cities and leaves the other company's
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F4);
        EXPECT_EQ(n("SELECT COUNT(*) FROM ROTA_CIDADE WHERE EMPRESA = 1 AND ROTA = 2"), 0);
        EXPECT_EQ(n("SELECT COUNT(*) FROM ROTA WHERE EMPRESA = 1 AND ROTA = 2"), 0);
        EXPECT_EQ(n("SELECT COUNT(*) FROM ROTA WHERE EMPRESA = 2"), 1);
        d.key(Qt::Key_Escape);
    });
    EXPECT_TRUE(ExecutarItemMenu(QStringLiteral("MNUCadastroRotas")));
    EXPECT_EQ(FormDriver::pendingModals(), 0);
}

TEST_F(ShippingForms, AListIsBuiltMarkedSavedAndApprovedByKeys)
{
    bool aberto = false;
    FormDriver::onNextModal([&](FormDriver &d) {
        auto &f = static_cast<TLCT_ROMANEIO &>(d.form());
        aberto = true;
        d.key(Qt::Key_F2);
        const int numero = f.cabecalho().romaneio;
        EXPECT_GT(numero, 0);
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtCodigoRota"));
        // the route through its search, which loads the waiting orders
        escolherNaPesquisa(QStringLiteral("1"));
        d.key(Qt::Key_F1);
        d.processEvents();
        EXPECT_EQ(f.txtRota->text(), QStringLiteral("CENTRO"));
        ASSERT_EQ(f.dbgPedidos->rowCount(), 3);
        // the carrier typed
        d.type(QStringLiteral("txtTransportador"), QStringLiteral("1"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(f.lblNomeTransportador->text(), QStringLiteral("TRANSPORTES RAPIDO"));
        // marks: the second 600 kg order exceeds the 1000 kg; the blocked one is refused
        d.focus(QStringLiteral("dbgPedidos"));
        f.dbgPedidos->setCurrentCell(0, 1);
        d.key(Qt::Key_Space);
        EXPECT_TRUE(Dialogs::shownTexts().isEmpty());
        d.key(Qt::Key_Down);
        d.key(Qt::Key_Space);
        ASSERT_FALSE(Dialogs::shownTexts().isEmpty());
        EXPECT_EQ(Dialogs::shownTexts().last(),
                  QStringLiteral("Atenção: Capacidade de carga excedida !\nEsse veículo suporta até 1000 Quilos"));
        d.key(Qt::Key_Down);
        d.key(Qt::Key_Space);
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Atenção: Pedido bloqueado !"));
        EXPECT_EQ(f.totais().pedidos, 2);
        EXPECT_EQ(f.lblPesoBruto->text(), QStringLiteral("1200,000"));
        EXPECT_EQ(f.dbgPedidos->item(0, 0)->text(), QStringLiteral("X"));
        // Down on the last order stays there
        d.key(Qt::Key_Down);
        EXPECT_EQ(f.dbgPedidos->currentRow(), 2);

        d.key(Qt::Key_F5);
        f.MNURapido->hide();
        EXPECT_FALSE(f.editando()) << Dialogs::shownTexts().join(u'|').toStdString();
        EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM PEDIDO WHERE ROMANEIO = %1").arg(numero)), 2);
        ASSERT_EQ(f.dbgPedidos->rowCount(), 2); // the unmarked order left the list

        // "&A - Faturar" and its three questions
        Dialogs::script({Dialogs::No, Dialogs::No, Dialogs::No});
        f.MNUAprovar->trigger();
        const QStringList vistos = Dialogs::shownTexts();
        ASSERT_EQ(vistos.size(), 4) << vistos.join(u'|').toStdString();
        EXPECT_EQ(vistos[0], QStringLiteral("Atenção: Verifique a Impressora...\nEmitir Pedidos Agora ?"));
        EXPECT_EQ(vistos[1], QStringLiteral("Atenção: Verifique a Impressora...\nEmitir Romaneio de Carregamento Agora ?"));
        EXPECT_EQ(vistos[2], QStringLiteral("Atenção: Verifique a Impressora...\nEmitir Romaneio de Entrega Agora ?"));
        EXPECT_EQ(vistos[3], QStringLiteral("Carregamento Concluido Com Sucesso !"));
        EXPECT_TRUE(f.chkFinanceiro->isChecked());
        EXPECT_FALSE(f.chkEntrega->isChecked());
        EXPECT_EQ(n(QStringLiteral("SELECT COUNT(*) FROM PEDIDO WHERE ROMANEIO = %1 AND SITUACAO = 'S'").arg(numero)), 2);
        EXPECT_EQ(f.lblSituacao->text(), QStringLiteral("FATURADO  "));
        EXPECT_FALSE(f.MNUAprovar->isEnabled());
        // marking an approved list is refused
        d.key(Qt::Key_F3);
        d.focus(QStringLiteral("dbgPedidos"));
        d.key(Qt::Key_Space);
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Atenção: Este Romaneio ja foi  Aprovado !!!"));
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F6);
        d.key(Qt::Key_Escape);
        d.key(Qt::Key_Escape);
    });
    EXPECT_TRUE(ExecutarItemMenu(QStringLiteral("MNULancamentoRomaneios")));
    EXPECT_TRUE(aberto);
}

TEST_F(ShippingForms, PendingListsOpenTheListAndTheCancelToolReopensItsOrders)
{
    CabecalhoRomaneio cab{1, 40, 1, QStringLiteral("CENTRO"), 1};
    std::vector<PedidoDoRomaneio> g = PedidosDoRomaneio(dm.CONEXAO, 1, 0, 1);
    for (PedidoDoRomaneio &p : g)
        p.marcado = p.pedido != 502;
    ASSERT_TRUE(GravarRomaneio(dm.CONEXAO, cab, g, {UsuarioAtual, NomeTerminal, QDate::currentDate()}).ok);

    int aberto = 0;
    FormDriver::onNextModal([&](FormDriver &d) {
        auto &f = static_cast<TfrmRomaneioPendente &>(d.form());
        ASSERT_EQ(f.dbgRomaneios->rowCount(), 1);
        EXPECT_EQ(f.dbgRomaneios->item(0, 0)->text(), QStringLiteral("40"));
        FormDriver::onNextModal([&](FormDriver &lista) {
            auto &r = static_cast<TLCT_ROMANEIO &>(lista.form());
            aberto = r.cabecalho().romaneio;
            EXPECT_EQ(r.dbgPedidos->rowCount(), 2);
        });
        f.AbrirRomaneio();
        d.key(Qt::Key_Escape);
    });
    EXPECT_TRUE(ExecutarItemMenu(QStringLiteral("MNURomaneioPendente")));
    EXPECT_EQ(aberto, 40);
    EXPECT_EQ(RomaneioSelecionado, 40);

    FormDriver::onNextModal([&](FormDriver &d) {
        auto &f = static_cast<TfrmCancelarRomaneio &>(d.form());
        EXPECT_FALSE(f.cmdOk->isEnabled());
        d.type(QStringLiteral("txtRomaneio"), QStringLiteral("40"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(f.lblPedidos->text(), QStringLiteral("2"));
        EXPECT_EQ(f.lblTransportador->text(), QStringLiteral("TRANSPORTES RAPIDO"));
        ASSERT_TRUE(f.cmdOk->isEnabled());
        Dialogs::script({Dialogs::Yes});
        d.click(QStringLiteral("cmdOk"));
        EXPECT_EQ(f.lblStatus->text(), QStringLiteral("concluido..."));
        d.click(QStringLiteral("cmdFechar"));
    });
    EXPECT_TRUE(ExecutarItemMenu(QStringLiteral("MNUCancelarRomaneios")));
    EXPECT_EQ(n("SELECT COUNT(*) FROM PEDIDO WHERE ROMANEIO = 0 AND SITUACAO = 'N'"), 2);
    EXPECT_EQ(t("SELECT SITUACAO FROM ROMANEIO WHERE ROMANEIO = 40"), QStringLiteral("E"));
}

TEST_F(ShippingForms, AnApprovedListIsExcludedOnlyWithASupervisorsRelease)
{
    CabecalhoRomaneio cab{1, 41, 1, QStringLiteral("CENTRO"), 1};
    std::vector<PedidoDoRomaneio> g = PedidosDoRomaneio(dm.CONEXAO, 1, 0, 1);
    for (PedidoDoRomaneio &p : g)
        p.marcado = p.pedido == 500;
    ASSERT_TRUE(AprovarRomaneio(dm.CONEXAO, cab, g, {UsuarioAtual, NomeTerminal, QDate::currentDate()}).ok);
    RomaneioSelecionado = 41;
    UsuarioSuper = QStringLiteral("N");
    TLCT_ROMANEIO f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.cabecalho().romaneio, 41);
        for (bool concede : {false, true}) {
            SCOPED_TRACE(concede);
            FormRegistry::registrar(QStringLiteral("TfrmLiberacao"), [concede] { return new LiberacaoDeTeste(concede); });
            int liberacoes = 0;
            FormDriver::onNextModal([&](FormDriver &l) {
                ++liberacoes;
                l.closeWindow();
            });
            Dialogs::script({Dialogs::Yes});
            d.key(Qt::Key_F4);
            EXPECT_EQ(liberacoes, 1);
            EXPECT_FALSE(LiberadoSupervisor); // the release went with this one action
            EXPECT_EQ(t("SELECT SITUACAO FROM ROMANEIO WHERE ROMANEIO = 41"),
                      concede ? QStringLiteral("E") : QStringLiteral("S"));
        }
        // the orders keep their approval
        EXPECT_EQ(t("SELECT SITUACAO FROM PEDIDO WHERE PEDIDO = 500"), QStringLiteral("S"));
        EXPECT_EQ(f.lblSituacao->text(), QStringLiteral("CANCELADO "));
        d.key(Qt::Key_Escape);
    });
    FormRegistry::remover(QStringLiteral("TfrmLiberacao"));
}

TEST_F(ShippingForms, EachFormOpensFromItsEntryTileOrCommand)
{
    const Tile *tile = TilePrincipal(QStringLiteral("cmdRomaneio"));
    ASSERT_NE(tile, nullptr);
    const struct {
        const char *entrada;
        bool comando;
        const char *classe;
    } casos[] = {
        {"MNULancamentoProntoEntrega", false, "TfrmProntoEntrega"},
        {"MNUPedidosaFaturar", false, "TfrmPedidoFaturar"},
        {"MNULancamentoRomaneios", false, "TLCT_ROMANEIO"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.entrada);
        QString visto;
        FormDriver::onNextModal([&](FormDriver &d) { visto = d.form().objectName(); });
        EXPECT_TRUE(ExecutarItemMenu(QString::fromLatin1(k.entrada)));
        EXPECT_EQ(visto, QString::fromLatin1(k.classe));
    }
    QString visto;
    FormDriver::onNextModal([&](FormDriver &d) { visto = d.form().objectName(); });
    EXPECT_TRUE(AbrirFormulario(QString::fromLatin1(tile->classe)));
    EXPECT_EQ(visto, QStringLiteral("TLCT_ROMANEIO"));

    // the brand separation from the list's popup entry, on the list on show
    exec(QStringLiteral("INSERT INTO ROMANEIO (EMPRESA, ROMANEIO, CODIGO_ROTA, ROTA, SITUACAO, TRANSPORTADOR) VALUES (1, 42, "
                        "1, 'CENTRO', 'N', 1)"));
    RomaneioSelecionado = 42;
    TLCT_ROMANEIO lista;
    FormDriver::run(lista, [&](FormDriver &d) {
        QString rota;
        FormDriver::onNextModal([&](FormDriver &m) {
            visto = m.form().objectName();
            rota = m.find<QLabel>(QStringLiteral("pnRota"))->text();
            m.key(Qt::Key_Escape);
        });
        lista.MNURapido->findChild<QAction *>(QStringLiteral("MNUMarca"))->trigger();
        EXPECT_EQ(visto, QStringLiteral("TFrmRomaneioMarca"));
        EXPECT_EQ(rota, QStringLiteral("CENTRO"));
        d.key(Qt::Key_Escape);
    });
    EXPECT_FALSE(Dialogs::shownTexts().contains(QString::fromUtf8(AvisoFormularioIndisponivel)));
}

TEST_F(ShippingForms, TheReadyDeliveryBalancePaintsNegativeRowsAndTheOpenOrdersGoBySalesperson)
{
    // order 500 left with 2 x 101 and 1 x 102; order 501 sold 3 x 102 against it
    exec(QStringLiteral("INSERT INTO MARCA (MARCA, DESCRICAO) VALUES (1, 'ACME')"));
    exec(QStringLiteral("UPDATE PEDIDO SET PE = 500 WHERE PEDIDO = 501"));
    exec(QStringLiteral("UPDATE PEDIDO_ITEM SET QTD = 3 WHERE PEDIDO = 501 AND ITEM = 2"));
    TfrmProntoEntrega f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.type(QStringLiteral("txtPedido"), QStringLiteral("500"));
        d.key(Qt::Key_Return);
        ASSERT_EQ(f.dbgResumo->rowCount(), 2);
        // PRODUTO 101: 2 out, 2 sold; PRODUTO 102: 1 out, 3 sold
        EXPECT_EQ(f.dbgResumo->item(1, 6)->text(), QStringLiteral("-2"));
        EXPECT_EQ(f.dbgResumo->item(1, 0)->background().color(), QColor(255, 128, 128));
        EXPECT_EQ(f.dbgResumo->item(0, 6)->text(), QStringLiteral("0"));
        ASSERT_EQ(f.dbgPedidos->rowCount(), 1);
        EXPECT_EQ(f.dbgPedidos->item(0, 0)->text(), QStringLiteral("501"));
        d.key(Qt::Key_Escape);
    });

    exec(QStringLiteral("INSERT INTO VENDEDOR (EMPRESA, VENDEDOR, NOME) VALUES (1, 2, 'BRUNO')"));
    exec(QStringLiteral("UPDATE PEDIDO SET SITUACAO = 'S' WHERE PEDIDO = 500"));
    TfrmPedidoFaturar p;
    FormDriver::run(p, [&](FormDriver &d) {
        ASSERT_EQ(p.dbgVendedores->rowCount(), 1); // BRUNO has no open order
        EXPECT_EQ(p.dbgVendedores->item(0, 2)->text(), QStringLiteral("2"));
        p.dbgVendedores->setCurrentCell(0, 0);
        p.CarregarPedidos();
        EXPECT_EQ(p.dbgPedidos->rowCount(), 2);
        EXPECT_EQ(VendedorSelecionado, QStringLiteral("1"));
        d.key(Qt::Key_Escape);
    });
}
