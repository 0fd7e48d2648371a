// The order consult forms as the staff uses them: blocked orders released by
// a supervisor (and refused to anyone else, or when another workstation moved
// the order meanwhile), the period list's two buttons, the conditional list
// of an unknown customer, the two prints, the salesperson's own number, and
// every form opened from its entry.
#include "tests/registers/register_fixture.h"
#include "tests/sales/orders_logic/order_seed.h"

#include "sales/consults/order_consult_forms.h"
#include "sales/consults/order_consults.h"

#include "core/report/text_report.h"

#include <QPushButton>

using namespace consulta_pedido;

namespace
{

// the order form as the consults open it: which order was asked for
class PedidoAberto : public Form
{
public:
    static inline int aberto = 0;
    PedidoAberto() { setObjectName(QStringLiteral("TLCT_VENDA")); }

protected:
    void FormShow() override
    {
        aberto = PedidoSelecionado;
        Form::FormShow();
        setModalResult(mrOk);
    }
};

class OrderConsults : public RegisterFormsTest
{
protected:
    void SetUp() override
    {
        RegisterFormsTest::SetUp();
        semente::cadastros(dm.CONEXAO);
        semente::produto(dm.CONEXAO, 101);
        FormRegistry::registrar(QStringLiteral("TLCT_VENDA"), [] { return new PedidoAberto; });
        PedidoAberto::aberto = 0;
        DataInicial = QStringLiteral("01/12/2026");
        DataFinal = QStringLiteral("31/12/2026");
    }
    // an order of company 1 in a situation, with subtotal, discount and total
    void pedido(int numero, const char *situacao, const char *subtotal = "100", const char *desconto = "0",
                const char *emissao = "2026-12-01")
    {
        semente::pedido(dm.CONEXAO, numero);
        exec(QStringLiteral("UPDATE PEDIDO SET SITUACAO = '%1', SUBTOTAL = %2, DESCONTO = %3, TOTAL = %2 - %3, "
                            "EMISSAO = '%4' WHERE EMPRESA = 1 AND PEDIDO = %5")
                 .arg(QString::fromLatin1(situacao), QString::fromLatin1(subtotal), QString::fromLatin1(desconto),
                      QString::fromLatin1(emissao))
                 .arg(numero));
    }
    QString situacao(int numero)
    {
        return scalar(QStringLiteral("SELECT SITUACAO FROM PEDIDO WHERE EMPRESA = 1 AND PEDIDO = %1").arg(numero))
            .toString();
    }
    static QString ultimo() { return Dialogs::shownTexts().isEmpty() ? QString() : Dialogs::shownTexts().last(); }
};

TEST_F(OrderConsults, SituationNamesAndDiscountPercentage)
{
    const std::pair<const char *, const char *> casos[] = {
        {"N", "ABERTO       "}, {"B", "BLOQUEADO    "}, {"S", "FATURADO     "}, {"D", "DEVOLVIDO    "},
        {"L", "LIBERADO     "}, {"C", "CONDICIONAL  "}, {"E", "CANCELADO    "}, {"P", ""}, {"", ""}};
    for (const auto &[s, nome] : casos)
        EXPECT_EQ(NomeSituacao(QString::fromLatin1(s)), QString::fromLatin1(nome)) << s;
    EXPECT_EQ(PercentualDesconto(Decimal(0), Decimal(5)), Decimal());
    EXPECT_EQ(PercentualDesconto(Decimal(200), Decimal(25)), Decimal::fromString(QStringLiteral("12.5")));
}

TEST_F(OrderConsults, SupervisorReleasesABlockedOrderAndOthersCannot)
{
    pedido(700, "B", "0", "0");
    pedido(701, "B");
    TCONSULTA_PEDIDO_BLOQUEADO f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.PEDIDO.Dados.RecordCount(), 2);
        EXPECT_EQ(f.PEDIDO.Dados.FieldByName(QStringLiteral("PERCENTUAL")).AsString(), QStringLiteral("0,00"));
        d.focus(QStringLiteral("dbgPedido"));
        UsuarioSuper = QStringLiteral("N");
        d.key(Qt::Key_F10);
        EXPECT_EQ(ultimo(), QStringLiteral("Atenção: Somente o Supervisor pode Liberar o Pedido !!!"));
        EXPECT_EQ(situacao(700), QStringLiteral("B"));

        UsuarioSuper = QStringLiteral("S");
        d.key(Qt::Key_F10);
        EXPECT_EQ(ultimo(), QStringLiteral("Pedido Liberado !!!"));
        EXPECT_EQ(situacao(700), QStringLiteral("N"));
        EXPECT_EQ(f.PEDIDO.Dados.RecordCount(), 2); // stays until "Atualizar"
        d.click(QStringLiteral("btnAtualizar"));
        EXPECT_EQ(f.PEDIDO.Dados.RecordCount(), 1);

        // another workstation approved the order meanwhile: nothing written
        exec(QStringLiteral("UPDATE PEDIDO SET SITUACAO = 'S' WHERE PEDIDO = 701"));
        d.focus(QStringLiteral("dbgPedido"));
        d.key(Qt::Key_F10);
        EXPECT_TRUE(ultimo().contains(QStringLiteral("não está mais bloqueado"))) << ultimo().toStdString();
        EXPECT_EQ(situacao(701), QStringLiteral("S"));

        FormDriver::onNextModal([](FormDriver &) {});
        d.key(Qt::Key_Return);
        EXPECT_EQ(PedidoAberto::aberto, 701);
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT USUARIO_TERMINAL FROM PEDIDO WHERE PEDIDO = 700")).toString(),
              QStringLiteral("CAIXA01"));
}

TEST_F(OrderConsults, ReleaseOfAnOrderOfAnotherCompanyOrNoLongerBlockedWritesNothing)
{
    pedido(702, "B");
    const QDateTime agora = QDateTime::currentDateTime();
    EXPECT_EQ(LiberarPedidoBloqueado(dm.CONEXAO, 2, 702, UsuarioAtual, NomeTerminal, agora), Liberacao::NaoBloqueado);
    EXPECT_EQ(situacao(702), QStringLiteral("B"));
    EXPECT_EQ(LiberarPedidoBloqueado(dm.CONEXAO, 1, 702, UsuarioAtual, NomeTerminal, agora), Liberacao::Liberado);
    EXPECT_EQ(LiberarPedidoBloqueado(dm.CONEXAO, 1, 702, UsuarioAtual, NomeTerminal, agora), Liberacao::NaoBloqueado);
}

TEST_F(OrderConsults, PeriodListCountsEverySituationButListsOnlyTheOpenOnes)
{
    pedido(710, "S", "50");
    pedido(711, "N", "10");
    pedido(712, "E", "20"); // cancelled: in the panels, not in the grid
    pedido(713, "L", "30", "0", "2026-11-30"); // out of the period
    TCONSULTA_PEDIDO f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtDataInicial"))->text(), QStringLiteral("01/12/2026"));
        d.click(QStringLiteral("btnNaoFaturado"));
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlQuantidade"))->text(), QStringLiteral("2"));
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlTotal"))->text(), QStringLiteral("30,00"));
        EXPECT_EQ(f.PEDIDO.Dados.RecordCount(), 1);
        EXPECT_EQ(f.PEDIDO.Dados.FieldByName(QStringLiteral("NOME_SITUACAO")).AsString().trimmed(), QStringLiteral("ABERTO"));
        d.click(QStringLiteral("btnFaturado"));
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlTotal"))->text(), QStringLiteral("50,00"));
        EXPECT_EQ(f.PEDIDO.Dados.FieldByName(QStringLiteral("SEQUENCIA")).AsInteger(), 1);
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlQuantidade"))->text(), QStringLiteral("1"));
    });
}

TEST_F(OrderConsults, ConditionalListOfAnUnknownCustomerIsEmpty)
{
    pedido(720, "C", "40");
    TfrmConsulta_Condicional f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.PEDIDO.Dados.RecordCount(), 1);
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlTotal"))->text(), QStringLiteral("40,00"));
        d.type(QStringLiteral("txtCliente"), QStringLiteral("999"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(f.PEDIDO.Dados.RecordCount(), 0);
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlTotal"))->text(), QStringLiteral("0,00"));
        EXPECT_EQ(contagem(d), QStringLiteral("0 Registro(s) "));
        d.find<QLineEdit>(QStringLiteral("txtCliente"))->clear();
        d.type(QStringLiteral("txtCliente"), QString::number(semente::kCliente));
        d.key(Qt::Key_Return);
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("lblRazao"))->text(), QStringLiteral("MERCADO BOM LTDA"));
        EXPECT_EQ(f.PEDIDO.Dados.RecordCount(), 1);
    });
}

TEST_F(OrderConsults, CustomerItemsPrintRepeatsItsHeaderOnEveryPage)
{
    std::vector<LinhaVendaCliente> linhas;
    for (int i = 0; i < 60; ++i)
        linhas.push_back({QDate(2026, 12, 1), 1000 + i, 101, QStringLiteral("30/60/90"), QStringLiteral("BOLETO"),
                          QStringLiteral("PRODUTO 101"), Decimal(2), Decimal(10), Decimal(1), Decimal(18)});
    TextReport rel;
    ImprimirVendasCliente(rel, linhas, QStringLiteral("01/12/2026"), QStringLiteral("31/12/2026"), false);
    const ReportDocument &doc = rel.Documento();
    ASSERT_EQ(doc.pageCount(), 2);
    for (const ReportPage &p : doc.pages) {
        EXPECT_TRUE(p.text(3).startsWith(QStringLiteral("RELATORIO DE VENDAS NO PERIODO 01/12/2026 A 31/12/2026")));
        EXPECT_TRUE(p.text(8).startsWith(QStringLiteral("01/12/2026"))) << p.text(8).toStdString();
    }
    // lines 8 to 59 on page 1: 52 rows, 8 on page 2 and then the sum
    EXPECT_TRUE(doc.pages[0].text(59).contains(QStringLiteral("0001051"))) << doc.pages[0].text(59).toStdString();
    EXPECT_TRUE(doc.pages[1].text(8).contains(QStringLiteral("0001052")));
    EXPECT_TRUE(doc.pages[1].text(16).startsWith(QStringLiteral("-----")));
    EXPECT_TRUE(doc.pages[1].text(17).trimmed().endsWith(QStringLiteral("1.080,00"))) << doc.pages[1].text(17).toStdString();
    // each field where the page's columns put it, none over its neighbour
    EXPECT_EQ(doc.pages[0].text(8).left(69), QStringLiteral("01/12/2026  0001000  30/60/90") + QString(19, QLatin1Char(' ')) +
                                                  QStringLiteral("BOLETO        0000101"))
        << doc.pages[0].text(8).toStdString();
    EXPECT_TRUE(doc.pages[0].text(8).contains(QStringLiteral("PRODUTO 101")));
}

TEST_F(OrderConsults, SituationFormListsSalespeopleAndPrintsTheirProducts)
{
    exec(QStringLiteral("INSERT INTO SITUACAO_PEDIDO (CODIGO, DESCRICAO) VALUES (3, 'AGUARDANDO MATERIAL')"));
    pedido(730, "N", "20");
    exec(QStringLiteral("UPDATE PEDIDO SET SITUACAO_DOCUMENTO = 3 WHERE PEDIDO = 730"));
    TfrmConsulta_Pedido_Situacao f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.find<QLineEdit>(QStringLiteral("txtSituacao"))->clear();
        d.type(QStringLiteral("txtSituacao"), QStringLiteral("3"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("lblSituacao"))->text(), QStringLiteral("AGUARDANDO MATERIAL"));
        d.focus(QStringLiteral("txtDataFinal"));
        d.key(Qt::Key_Return);
        ASSERT_EQ(f.VENDEDOR.Dados.RecordCount(), 1);
        EXPECT_EQ(f.VENDEDOR.Dados.FieldByName(QStringLiteral("PEDIDOS")).AsInteger(), 1);
        f.CarregarVendedor();
        EXPECT_EQ(f.PEDIDO.Dados.RecordCount(), 1);
        EXPECT_EQ(f.PRODUTO.Dados.RecordCount(), 0); // the order has no items
        TextReport rel;
        f.Imprimir(rel, false);
        const ReportPage &p = rel.Documento().pages.at(0);
        EXPECT_EQ(p.text(3).left(30).trimmed(), QStringLiteral("Relatório :AGUARDANDO MATERIAL"));
        EXPECT_TRUE(p.text(4).startsWith(QStringLiteral("Vendedor : 001-ANA")));
        EXPECT_TRUE(p.text(9).startsWith(QStringLiteral("-----"))); // headings, then the sums at once
        EXPECT_TRUE(p.text(10).trimmed().endsWith(QStringLiteral("0,00")));
    });
}

TEST_F(OrderConsults, SalespersonNumberIsFoundInTheWorkingCompanyOnly)
{
    pedido(740, "N");
    exec(QStringLiteral("UPDATE PEDIDO SET PEDIDO_VENDEDOR = 55 WHERE PEDIDO = 740"));
    EXPECT_EQ(PedidoDoVendedor(dm.CONEXAO, 1, 55), std::optional<int>(740));
    EXPECT_EQ(PedidoDoVendedor(dm.CONEXAO, 2, 55), std::nullopt);
    TFrmConsultaPedidoVendedor f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.type(QStringLiteral("txtPedidoVendedor"), QStringLiteral("56"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(ultimo(), QStringLiteral("Pedido não encontrado !"));
        d.find<QLineEdit>(QStringLiteral("txtPedidoVendedor"))->clear();
        d.type(QStringLiteral("txtPedidoVendedor"), QStringLiteral("55"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtPedidoERP"))->text(), QStringLiteral("740"));
        FormDriver::onNextModal([](FormDriver &) {});
        d.click(QStringLiteral("btnAbrir"));
        EXPECT_EQ(PedidoAberto::aberto, 740);
    });
}

TEST_F(OrderConsults, EveryConsultOpensFromItsEntry)
{
    for (const char *classe : {"TCONSULTA_PEDIDO_BLOQUEADO", "TfrmConsulta_Condicional", "TfrmConsulta_Proposta",
                               "TCONSULTA_PEDIDO", "TCONSULTA_VENDA", "TCONSULTA_VENDA_CLIENTE",
                               "TfrmConsulta_Pedido_Situacao", "TFrmConsultaPedidoVendedor", "TFrmConferenciaPedido"}) {
        SCOPED_TRACE(classe);
        bool mostrou = false;
        FormDriver::onNextModal([&](FormDriver &d) { mostrou = d.isOpen(); });
        EXPECT_TRUE(AbrirFormulario(QString::fromLatin1(classe)));
        EXPECT_TRUE(mostrou);
    }
    // the customer's orders: an unknown code is refused
    TCONSULTA_VENDA f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.type(QStringLiteral("txtCliente"), QStringLiteral("999"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(ultimo(), QStringLiteral("Registro não localizado !!!"));
    });
}

} // namespace
