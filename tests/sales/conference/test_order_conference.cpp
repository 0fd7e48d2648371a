// The picking conference of an order as the depot clerk works it: counts by
// bar code and code against the ordered quantities, on one and on two
// terminals; the confirmation that marks the order, the cancel, the uncount
// of an item; the forms driven by keys; the separation list.
#include "tests/registers/register_fixture.h"
#include "tests/sales/orders_logic/order_seed.h"
#include "tests/sales/prints/print_golden.h"

#include "sales/conference/conference_forms.h"
#include "sales/conference/order_conference.h"
#include "sales/order_approval.h"

#include "core/report/text_report.h"
#include "core/ui/db_grid.h"

#include <QLabel>
#include <QPushButton>

#include <future>
#include <thread>

using namespace conferencia;

namespace
{

constexpr int kPedido = 500;

class OrderConference : public RegisterFormsTest
{
protected:
    void SetUp() override
    {
        RegisterFormsTest::SetUp();
        semente::cadastros(dm.CONEXAO);
        for (int p : {101, 102, 103})
            semente::produto(dm.CONEXAO, p);
        exec(QStringLiteral("INSERT INTO MARCA (MARCA, DESCRICAO) VALUES (1, 'ACME')"));
        exec(QStringLiteral("INSERT INTO MEDIDA (MEDIDA, DESCRICAO) VALUES (1, 'UN')"));
        exec(QStringLiteral("UPDATE PRODUTO SET CODIGOBARRAS = '789' || PRODUTO"));
        semente::pedido(dm.CONEXAO, kPedido);
        semente::item(dm.CONEXAO, kPedido, 1, 101, QStringLiteral("10"), QStringLiteral("4"));
        semente::item(dm.CONEXAO, kPedido, 2, 102, QStringLiteral("5"), QStringLiteral("2"));
        exec(QStringLiteral("UPDATE PEDIDO_ITEM SET CONFERENCIA = 'N', CONFERENCIA_QTD = 0"));
        PedidoSelecionado = kPedido;
    }

    QString item(int i, const char *coluna) { return dbvalue::toString(valorItem(i, coluna)).trimmed(); }
    Decimal qtd(int i) { return dbvalue::toDecimal(valorItem(i, "CONFERENCIA_QTD")); }
    QVariant valorItem(int i, const char *coluna)
    {
        return scalar(QStringLiteral("SELECT %1 FROM PEDIDO_ITEM WHERE EMPRESA = 1 AND PEDIDO = %2 AND ITEM = %3")
                          .arg(QString::fromLatin1(coluna))
                          .arg(kPedido)
                          .arg(i));
    }
    QString pedido(const char *coluna)
    {
        return dbvalue::toString(scalar(QStringLiteral("SELECT %1 FROM PEDIDO WHERE EMPRESA = 1 AND PEDIDO = %2")
                                            .arg(QString::fromLatin1(coluna))
                                            .arg(kPedido)))
            .trimmed();
    }
    static QString ultimo() { return Dialogs::shownTexts().isEmpty() ? QString() : Dialogs::shownTexts().last(); }
};

TEST_F(OrderConference, CountsNeverPassTheOrderedQuantity)
{
    struct Caso {
        const char *nome;
        std::vector<int> contagens;
        std::vector<Contagem> esperados;
        const char *contado, *marca;
    };
    const Caso casos[] = {
        {"3 then 1 completes", {3, 1}, {Contagem::Parcial, Contagem::Concluida}, "4", "S"},
        {"3 then 3 is refused", {3, 3}, {Contagem::Parcial, Contagem::Ultrapassou}, "3", "N"},
        {"more than ordered at once", {5}, {Contagem::Ultrapassou}, "0", "N"},
        {"4 at once", {4}, {Contagem::Concluida}, "4", "S"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        exec(QStringLiteral("UPDATE PEDIDO_ITEM SET CONFERENCIA = 'N', CONFERENCIA_QTD = 0"));
        for (size_t k = 0; k < c.contagens.size(); ++k)
            EXPECT_EQ(ContarProduto(dm.CONEXAO, 1, kPedido, 101, c.contagens[k]).resultado, c.esperados[k]) << k;
        EXPECT_EQ(qtd(1), Decimal::fromString(QString::fromLatin1(c.contado)));
        EXPECT_EQ(item(1, "CONFERENCIA"), QString::fromLatin1(c.marca));
    }
    EXPECT_EQ(ContarProduto(dm.CONEXAO, 1, kPedido, 103, 1).resultado, Contagem::ForaDoPedido);
    // the order of another company with the same number is never touched
    EXPECT_EQ(ContarProduto(dm.CONEXAO, 2, kPedido, 101, 1).resultado, Contagem::ForaDoPedido);
}

TEST_F(OrderConference, AProductOnTwoItemsIsCountedItemByItem)
{
    semente::item(dm.CONEXAO, kPedido, 3, 101, QStringLiteral("10"), QStringLiteral("2"));
    exec(QStringLiteral("UPDATE PEDIDO_ITEM SET CONFERENCIA = 'N', CONFERENCIA_QTD = 0"));
    EXPECT_EQ(ContarProduto(dm.CONEXAO, 1, kPedido, 101, 4).resultado, Contagem::Concluida);
    const ResultadoContagem r = ContarProduto(dm.CONEXAO, 1, kPedido, 101, 2);
    EXPECT_EQ(r.resultado, Contagem::Concluida);
    EXPECT_EQ(r.item, 3);
    EXPECT_EQ(item(3, "CONFERENCIA"), QStringLiteral("S"));
}

TEST_F(OrderConference, TwoTerminalsCountingAtOnceNeverPassTheQuantity)
{
    std::promise<void> contou;
    std::thread outra([&] {
        Connection c;
        c.params() = db.params();
        c.Open();
        TransactionScope tx(c);
        // the other terminal's count of 3, held until its commit
        ContarProduto(c, 1, kPedido, 101, 3);
        contou.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        tx.commit();
    });
    contou.get_future().wait();
    const ResultadoContagem r = ContarProduto(dm.CONEXAO, 1, kPedido, 101, 3);
    outra.join();
    EXPECT_EQ(r.resultado, Contagem::Ultrapassou);
    EXPECT_EQ(qtd(1), Decimal(3));
}

TEST_F(OrderConference, ConfirmationMarksTheOrderOnlyWhenEveryItemIsCounted)
{
    ContarProduto(dm.CONEXAO, 1, kPedido, 101, 4);
    std::vector<ItemPendente> p = ConfirmarConferencia(dm.CONEXAO, 1, kPedido, UsuarioAtual, NomeTerminal,
                                                       QDateTime(QDate(2026, 12, 17), QTime(9, 30, 5)));
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(MensagemItemPendente(QStringLiteral("JOAO SILVA"), p[0]),
              QStringLiteral("Atenção: JOAO SILVA\rProduto :102-PRODUTO 102\r\rConferência não confirmada !\r\r"
                             "Quantidade Pedido: 2\rQuantidade Conferência: 0"));
    EXPECT_EQ(pedido("CONFERENCIA"), QStringLiteral("N"));

    exec(QStringLiteral("UPDATE EMPRESA SET MODULO_CONFERENCIA = 'S' WHERE EMPRESA = 1"));
    EXPECT_TRUE(ConferenciaPendente(dm.CONEXAO, 1, kPedido));
    ContarProduto(dm.CONEXAO, 1, kPedido, 102, 2);
    p = ConfirmarConferencia(dm.CONEXAO, 1, kPedido, UsuarioAtual, NomeTerminal,
                             QDateTime(QDate(2026, 12, 17), QTime(9, 30, 5)));
    EXPECT_TRUE(p.empty());
    EXPECT_EQ(pedido("CONFERENCIA"), QStringLiteral("S"));
    EXPECT_EQ(pedido("USUARIO_CONFERENTE"), QStringLiteral("JOAO SILVA"));
    EXPECT_EQ(pedido("USUARIO_CONFERENTE_TERMINAL"), QStringLiteral("CAIXA01"));
    EXPECT_EQ(pedido("USUARIO_CONFERENTE_HORA"), QStringLiteral("09:30:05"));
    EXPECT_FALSE(ConferenciaPendente(dm.CONEXAO, 1, kPedido)); // the approval may go on

    // cancelled: everything back to N, the counts kept; a recount of 1 marks
    // the complete item again at once, a count above the order is refused
    CancelarConferencia(dm.CONEXAO, 1, kPedido);
    EXPECT_EQ(pedido("CONFERENCIA"), QStringLiteral("N"));
    EXPECT_EQ(item(1, "CONFERENCIA"), QStringLiteral("N"));
    EXPECT_EQ(qtd(1), Decimal(4));
    EXPECT_EQ(ContarProduto(dm.CONEXAO, 1, kPedido, 101, 5).resultado, Contagem::Ultrapassou);
    EXPECT_EQ(ContarProduto(dm.CONEXAO, 1, kPedido, 101, 1).resultado, Contagem::Concluida);
    EXPECT_EQ(item(1, "CONFERENCIA"), QStringLiteral("S"));
    EXPECT_EQ(qtd(1), Decimal(4));
}

TEST_F(OrderConference, ClerkCountsByKeysAndUncountsInTheCountedGrid)
{
    TFrmConferenciaPedido f;
    FormDriver::run(f, [&](FormDriver &d) {
        auto *itens = d.find<DBGrid>(QStringLiteral("dbgItem"));
        EXPECT_EQ(f.ITEM.RecordCount(), 2);
        // Enter on item 1 opens the dialog: an unknown bar code, then the
        // right one, a count of 3 and then of 1 that completes it
        FormDriver::onNextModal([&](FormDriver &i) {
            EXPECT_EQ(i.focusedName(), QStringLiteral("edtCodigoBarras"));
            EXPECT_EQ(i.find<QLineEdit>(QStringLiteral("edtPedido"))->text(), QString::number(kPedido));
            i.click(QStringLiteral("btnConfirmar"));
            EXPECT_EQ(ultimo(), QStringLiteral("Informe o produto !"));
            i.type(QStringLiteral("edtCodigoBarras"), QStringLiteral("000"));
            i.key(Qt::Key_Return);
            EXPECT_EQ(ultimo(), QStringLiteral("Produto não encontrado !"));
            EXPECT_FALSE(i.find<QPushButton>(QStringLiteral("btnConfirmar"))->isEnabled());
            i.find<QLineEdit>(QStringLiteral("edtCodigoBarras"))->clear();
            i.type(QStringLiteral("edtCodigoBarras"), QStringLiteral("789103"));
            i.key(Qt::Key_Return);
            EXPECT_EQ(i.focusedName(), QStringLiteral("edtQuantidade"));
            i.type(QStringLiteral("1"));
            i.key(Qt::Key_Return);
            i.key(Qt::Key_Return); // Confirmar
            EXPECT_EQ(ultimo(), QStringLiteral("Atenção: Este Produto Não Esta no Pedido !"));
            i.type(QStringLiteral("edtCodigoBarras"), QStringLiteral("789101"));
            i.key(Qt::Key_Return);
            EXPECT_EQ(i.find<QLineEdit>(QStringLiteral("edtProduto"))->text(), QStringLiteral("101"));
            EXPECT_EQ(i.find<QLabel>(QStringLiteral("lblMarca"))->text(), QStringLiteral("ACME"));
            i.type(QStringLiteral("3"));
            i.key(Qt::Key_Return);
            i.key(Qt::Key_Return);
            EXPECT_EQ(i.find<QLabel>(QStringLiteral("lblQtdConferida"))->text(), QStringLiteral("3"));
            EXPECT_EQ(i.focusedName(), QStringLiteral("edtCodigoBarras"));
            // by code this time
            i.find<QLineEdit>(QStringLiteral("edtProduto"))->clear();
            i.type(QStringLiteral("edtProduto"), QStringLiteral("101"));
            i.key(QStringLiteral("edtProduto"), Qt::Key_Return);
            i.type(QStringLiteral("1"));
            i.key(Qt::Key_Return);
            i.key(Qt::Key_Return);
            EXPECT_EQ(ultimo(), QStringLiteral("Produto conferido com sucesso !"));
            EXPECT_FALSE(i.isOpen());
        });
        d.focus(QStringLiteral("dbgItem"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbgItem"));
        EXPECT_EQ(f.ITEM.RecordCount(), 1);
        EXPECT_EQ(f.CONFERENCIA.RecordCount(), 1);
        (void)itens;

        // the confirmation with item 2 waiting: its message, then the refusal
        d.click(QStringLiteral("btnConfirmar"));
        EXPECT_TRUE(Dialogs::shownTexts().at(Dialogs::shownTexts().size() - 2).startsWith(QStringLiteral("Atenção: JOAO SILVA")));
        EXPECT_EQ(ultimo(), QStringLiteral("Conferência não realizada !"));
        EXPECT_TRUE(d.isOpen());

        // Delete in the counted grid, answered No and then Yes
        d.focus(QStringLiteral("dbgConferencia"));
        Dialogs::addAnswers({Dialogs::No});
        d.key(Qt::Key_Delete);
        EXPECT_EQ(item(1, "CONFERENCIA"), QStringLiteral("S"));
        Dialogs::addAnswers({Dialogs::Yes});
        d.key(Qt::Key_Delete);
        EXPECT_EQ(ultimo(), QStringLiteral("Confirma o cancelamento da Conferência ?"));
        EXPECT_EQ(f.CONFERENCIA.RecordCount(), 0);
        // Esc in a grid goes back to the order field
        d.focus(QStringLiteral("dbgItem"));
        d.key(Qt::Key_Escape);
        EXPECT_EQ(d.focusedName(), QStringLiteral("edtPedido"));
    });
    EXPECT_EQ(item(1, "CONFERENCIA"), QStringLiteral("N"));
    EXPECT_EQ(qtd(1), Decimal());
}

TEST_F(OrderConference, FormOpensFromTheCatalogueAndConfirmsACountedOrder)
{
    ContarProduto(dm.CONEXAO, 1, kPedido, 101, 4);
    ContarProduto(dm.CONEXAO, 1, kPedido, 102, 2);
    FormDriver::onNextModal([&](FormDriver &d) {
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("edtPedido"))->text(), QString::number(kPedido));
        d.click(QStringLiteral("btnConfirmar"));
        EXPECT_EQ(ultimo(), QStringLiteral("Conferência Concluída !"));
        EXPECT_FALSE(d.isOpen());
    });
    EXPECT_TRUE(AbrirFormulario(QStringLiteral("TFrmConferenciaPedido")));
    EXPECT_EQ(pedido("CONFERENCIA"), QStringLiteral("S"));
    EXPECT_EQ(pedido("USUARIO_CONFERENTE"), QStringLiteral("JOAO SILVA"));
}

TEST_F(OrderConference, SeparationListGroupsBySectorWithTheEstimatedVolumes)
{
    exec(QStringLiteral("INSERT INTO SETOR (SETOR, DESCRICAO) VALUES (1, 'PRATELEIRA')"));
    exec(QStringLiteral("INSERT INTO SETOR (SETOR, DESCRICAO) VALUES (2, 'BALCAO')"));
    // 101 packed by 2 (twice in the order: its factor counts once), 102 by
    // none, 103 in the counter sector packed by 3
    exec(QStringLiteral("UPDATE PRODUTO SET PESO_BRUTO = 1.5, CONVERTER_FATOR = 2 WHERE PRODUTO = 101"));
    exec(QStringLiteral("UPDATE PRODUTO SET PESO_BRUTO = 2, CONVERTER_FATOR = 0 WHERE PRODUTO = 102"));
    exec(QStringLiteral("UPDATE PRODUTO SET PESO_BRUTO = 1, CONVERTER_FATOR = 3, SETOR = 2 WHERE PRODUTO = 103"));
    semente::item(dm.CONEXAO, kPedido, 3, 101, QStringLiteral("10"), QStringLiteral("2"));
    semente::item(dm.CONEXAO, kPedido, 4, 103, QStringLiteral("1"), QStringLiteral("6"));
    const std::vector<LinhaSeparacao> linhas = LinhasSeparacaoPedido(dm.CONEXAO, 1, kPedido);
    ASSERT_EQ(linhas.size(), 3u);
    EXPECT_EQ(linhas[0].nomeSetor, QStringLiteral("BALCAO"));
    EXPECT_EQ(linhas[1].quantidade, Decimal(6));
    EXPECT_EQ(linhas[1].fator, Decimal(2));
    // 6 / 2 + 6 / 3; product 102 has no factor
    EXPECT_EQ(SomarSeparacao(linhas).volumes, Decimal(5));

    TFrmConferenciaPedido f;
    FormDriver::run(f, [&](FormDriver &) {
        TextReport rel;
        f.Separacao(rel, false);
        // the clock of the heading stands at column 88 of line 2
        QStringList escritas = golden_impressao::escritas(rel.Documento());
        for (QString &e : escritas)
            if (e.startsWith(QStringLiteral("p1 l2 c88 ")))
                e = QStringLiteral("p1 l2 c88 [] <HH:MM>");
        QFile g(QStringLiteral(ERP_GOLDENS_IMPRESSAO "/separacao_pedido.txt"));
        ASSERT_TRUE(g.open(QIODevice::ReadOnly));
        EXPECT_EQ(golden_impressao::mascarar(escritas.join(QLatin1Char('\n'))) + QLatin1Char('\n'),
                  QString::fromUtf8(g.readAll()));
    });
}

} // namespace
