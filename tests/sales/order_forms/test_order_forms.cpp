// The order form driven by keys as a clerk works: a new order, the customer
// picked with F1, three items typed by code with Enter, the closing and the
// approval, then the rows in the database; a save over a row another
// workstation changed meanwhile is refused and writes nothing.
#include "tests/registers/register_fixture.h"
#include "tests/sales/orders_logic/order_seed.h"
#include "tests/support/main_module_db.h"
#include "tests/support/tax_register_probe.h"

#include "sales/order_closing_form.h"
#include "sales/order_form.h"
#include "core/data/conflict_retry.h"
#include "sales/order_approval.h"
#include "sales/order_form_records.h"
#include "sales/order_item_grid.h"
#include "sales/order_totals.h"
#include "sales/product_unit_form.h"

#include "core/access/signed_in_user.h"
#include "core/forms/field_layout.h"
#include "core/tools/calculator_form.h"
#include "core/kernel/calc_fields.h"
#include "core/kernel/query_helpers.h"
#include "core/utils/text_routines.h"

#include <QAction>
#include <QHeaderView>
#include <QScrollArea>
#include <QScrollBar>
#include <QMenu>
#include <QPushButton>

namespace {

// the release dialog as a supervisor answers it: it signs the supervisor in
// and grants the release
class LiberacaoDoSupervisor : public Form
{
public:
    LiberacaoDoSupervisor() { setObjectName(QStringLiteral("TfrmLiberacao")); }

protected:
    void FormShow() override
    {
        DefinirUsuarioConectado(99, QStringLiteral("CARLOS CHEFE"), QStringLiteral("S"));
        LiberadoSupervisor = true;
        Form::FormShow();
    }
};

class OrderForms : public RegisterFormsTest
{
protected:
    void SetUp() override
    {
        RegisterFormsTest::SetUp();
        InstalarCalculosPrincipais();
        semente::cadastros(dm.CONEXAO);
        for (int p : {101, 102, 103})
            semente::produto(dm.CONEXAO, p);
        exec(QStringLiteral("INSERT INTO MARCA (MARCA, DESCRICAO) VALUES (1, 'ACME')"));
        exec(QStringLiteral("INSERT INTO MEDIDA (MEDIDA, DESCRICAO) VALUES (1, 'UN')"));
        exec(QStringLiteral("INSERT INTO TRANSPORTADOR (TRANSPORTADOR, PESSOA, NOME, ENDERECO, BAIRRO, CEP, CIDADE) "
                            "VALUES (1, 'J', 'PROPRIO', 'RUA C', 'CENTRO', '80.000-000', 7)"));
        // the customer's defaults the new order copies; no posting to the journal
        exec(QStringLiteral("UPDATE CLIENTE SET ATIVO = 'S', TRANSACAO = 2, FORMAPGTO = 1, ESPECIE = 1, VENDEDOR = 1, "
                            "TRANSPORTADOR = 1 WHERE CLIENTE = 10"));
        exec(QStringLiteral("UPDATE OR INSERT INTO NF (EMPRESA, MODELO, SERIE, NUMERO, VENCIMENTO) "
                            "VALUES (1, 55, '1', 41, DATEADD(100 DAY TO CURRENT_DATE)) MATCHING (EMPRESA)"));
    }

    static void menu(TLCT_VENDA &f, const char *entrada)
    {
        f.MNURapido->hide();
        auto *a = f.findChild<QAction *>(QString::fromLatin1(entrada));
        ASSERT_NE(a, nullptr) << entrada;
        a->trigger();
        f.MNURapido->hide();
    }

    // types a product code into the new item's Produto cell, then the quantity
    static void item(FormDriver &d, const QString &codigo, const QString &qtd)
    {
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbgITEM"));
        d.type(codigo);
        d.key(Qt::Key_Return); // the product's price, cost and commission; on to Quantidade
        d.type(qtd);
        d.key(Qt::Key_Return);
    }

    QVariant valor(const QString &sql) { return scalar(sql); }
};

TEST_F(OrderForms, ClerkEntersClosesAndApprovesAnOrderByKeys)
{
    UsuarioSuper = QStringLiteral("S");
    TLCT_VENDA f;
    int numero = 0;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        ASSERT_EQ(f.Dados().State(), DataSetState::Insert);
        numero = PedidoSelecionado;
        EXPECT_GT(numero, 0);
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbCliente"));

        // F1: the customer search lists the customers; Enter picks, and the
        // pick comes back as an Enter in the customer field
        FormDriver::onNextModal([](FormDriver &s) { s.key(Qt::Key_Return); });
        d.key(Qt::Key_F1);
        d.processEvents();
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("CLIENTE")).AsInteger(), 10);
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("TRANSACAO")).AsInteger(), 2); // the customer's defaults
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("FORMAPGTO")).AsInteger(), 1);

        // Enter in the price table starts the first item in the grid
        d.focus(QStringLiteral("dbTabelaPreco"));
        d.key(Qt::Key_Return);
        item(d, QStringLiteral("101"), QStringLiteral("2"));
        // a typed price below the table price becomes a discount
        d.type(QStringLiteral("8"));
        d.key(Qt::Key_Return);
        ClientDataSet &i = dm.ITEM;
        EXPECT_EQ(i.FieldByName(QStringLiteral("VALOR")).AsDecimal(), Decimal(10));
        EXPECT_EQ(i.FieldByName(QStringLiteral("DESCONTO")).AsDecimal(), Decimal(2));

        d.key(Qt::Key_Insert);
        item(d, QStringLiteral("102"), QStringLiteral("1"));
        d.key(Qt::Key_Insert);
        // the same product again: told, and the new item keeps it at price 0
        d.type(QStringLiteral("101"));
        d.key(Qt::Key_Return);
        EXPECT_TRUE(Dialogs::shownTexts().contains(
            QStringLiteral("Atenção: Esse Produto Já Está No Pedido !!!\nITEM : 1\nPRODUTO:PRODUTO 101")));
        EXPECT_EQ(i.FieldByName(QStringLiteral("VALOR")).AsDecimal(), Decimal());
        d.type(QStringLiteral("103"));
        d.key(Qt::Key_Return);
        d.type(QStringLiteral("3"));
        d.key(Qt::Key_Return);

        d.key(Qt::Key_F5);
        ASSERT_EQ(f.Dados().State(), DataSetState::Browse) << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(i.RecordCount(), 3);

        // the closing: freight is added to the total
        FormDriver::onNextModal([](FormDriver &c) {
            c.key(Qt::Key_F3);
            c.type(QStringLiteral("dbFrete"), QStringLiteral("15"));
            c.key(Qt::Key_F5);
        });
        menu(f, "MNUFechamento");
        // products 2 x 10 + 1 x 10 + 3 x 10 = 60, item discounts 4, freight 15
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("TOTAL")).AsDecimal(), Decimal(71));
        // the screen shows the money with its cents, the quantity as typed
        const QAbstractItemModel *grade = f.dbgITEM->model();
        auto celula = [&](int linha, const char *titulo) {
            for (int c = 0; c < grade->columnCount(); ++c)
                if (grade->headerData(c, Qt::Horizontal).toString() == QString::fromUtf8(titulo))
                    return grade->index(linha, c).data().toString();
            return QStringLiteral("sem coluna");
        };
        EXPECT_EQ(celula(0, "Quantidade"), QStringLiteral("2"));
        EXPECT_EQ(celula(0, "Valor Unitário"), QStringLiteral("10,00"));
        EXPECT_EQ(celula(0, "Valor Desconto"), QStringLiteral("2,00"));
        EXPECT_EQ(celula(2, "Valor Unitário"), QStringLiteral("10,00"));
        for (const char *campo : {"SUBTOTAL", "DESCONTO_CALCULADO", "TOTAL_CALCULADO"}) {
            const Field &t = f.Dados().FieldByName(QString::fromLatin1(campo));
            EXPECT_EQ(d.find<QLabel>(QStringLiteral("lbl") + QString::fromLatin1(campo))->text(),
                      t.AsDecimal().toString(2, QLatin1Char(',')))
                << campo;
        }

        menu(f, "MNUAprovar");
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("SITUACAO")).AsString(), QStringLiteral("S"))
            << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
        // the clerk is told
        EXPECT_TRUE(Dialogs::shownTexts().contains(QStringLiteral("Pedido %1 aprovado !!!").arg(numero)));
    });

    const QString onde = QStringLiteral(" WHERE EMPRESA = 1 AND PEDIDO = %1").arg(numero);
    EXPECT_EQ(valor(QStringLiteral("SELECT SITUACAO FROM PEDIDO") + onde).toString(), QStringLiteral("S"));
    EXPECT_EQ(valor(QStringLiteral("SELECT CLIENTE FROM PEDIDO") + onde).toInt(), 10);
    EXPECT_EQ(valor(QStringLiteral("SELECT USUARIO FROM PEDIDO") + onde).toString(), NomeProprio(QStringLiteral("JOAO SILVA")));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM PEDIDO_ITEM") + onde).toInt(), 3);
    ::Query q(&dm.CONEXAO);
    q.setSQL(QStringLiteral("SELECT ITEM, PRODUTO, CAST(QTD AS VARCHAR(20)), CAST(VALOR AS VARCHAR(20)), "
                            "CAST(DESCONTO AS VARCHAR(20)), CAST(CUSTO AS VARCHAR(20)) FROM PEDIDO_ITEM") +
             onde + QStringLiteral(" ORDER BY ITEM"));
    q.Open();
    const QStringList esperado = {QStringLiteral("1|101|2.000000|10.000000|2.000000|4.000000"),
                                  QStringLiteral("2|102|1.000000|10.000000|0.000000|4.000000"),
                                  QStringLiteral("3|103|3.000000|10.000000|0.000000|4.000000")};
    QStringList lidas;
    for (const Row &r : q.rows()) {
        QStringList c;
        for (const QVariant &v : r)
            c << dbvalue::toString(v).trimmed();
        lidas << c.join(QLatin1Char('|'));
    }
    EXPECT_EQ(lidas, esperado);
    // approval took the stock out and wrote the receivable
    EXPECT_EQ(valor(QStringLiteral("SELECT CAST(ESTOQUE AS INTEGER) FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = 103")).toInt(), 97);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RECEBER") + onde).toInt(), 1);
}

// Each code of the header shows its name as soon as it is typed, before an
// Enter, a save or F5; the toolbar's other steps of the sale answer Alt and
// the letter of their captions
TEST_F(OrderForms, NamesFollowTheCodesAsTheyAreTypedAndTheToolbarHasItsKeys)
{
    // the transaction's name comes from the fiscal area's module, as in the program
    CriarModulosDeAreaDoTeste();
    struct Liberar {
        ~Liberar() { LiberarModulosDeArea(); }
    } liberar;
    TLCT_VENDA f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        ASSERT_EQ(f.Dados().State(), DataSetState::Insert);
        const struct {
            const char *codigo, *nome, *valor;
        } casos[] = {{"dbCliente", "lblNOME_CLIENTE", "10"},     {"dbTransacao", "lblNOME_TRANSACAO", "2"},
                     {"dbPlano", "lblNOME_PLANO", "1"},          {"dbEspecie", "lblNOME_ESPECIE", "1"},
                     {"dbVendedor", "lblNOME_VENDEDOR", "1"},    {"dbTransportador", "lblNOME_TRANSPORTADOR", "1"}};
        for (const auto &c : casos) {
            SCOPED_TRACE(c.codigo);
            auto *edit = d.find<QLineEdit>(QString::fromLatin1(c.codigo));
            edit->selectAll();
            d.focus(QString::fromLatin1(c.codigo));
            d.key(Qt::Key_Backspace);
            d.key(Qt::Key_End);
            while (!edit->text().isEmpty())
                d.key(Qt::Key_Backspace);
            EXPECT_TRUE(d.find<QLabel>(QString::fromLatin1(c.nome))->text().trimmed().isEmpty());
            d.type(QString::fromLatin1(c.valor));
            EXPECT_FALSE(d.find<QLabel>(QString::fromLatin1(c.nome))->text().trimmed().isEmpty());
        }
        const std::pair<const char *, QKeySequence> teclas[] = {{"acNFe", QKeySequence(Qt::ALT | Qt::Key_N)},
                                                                 {"acFinanceiro", QKeySequence(Qt::ALT | Qt::Key_B)},
                                                                 {"acEmail", QKeySequence(Qt::ALT | Qt::Key_M)}};
        for (const auto &[acao, tecla] : teclas) {
            auto *a = f.findChild<QAction *>(QString::fromLatin1(acao));
            ASSERT_NE(a, nullptr) << acao;
            EXPECT_EQ(a->shortcut(), tecla) << acao;
            EXPECT_TRUE(a->text().contains(QLatin1Char('&'))) << acao;
        }
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F6);
    });
}

// The order as a document on a 1366 x 768 screen: the header in columns
// across the top, the item grid as wide as the window less its margins with
// every column reachable, the totals in view without scrolling; Enter in the
// header moves on and never asks or saves before the last field.
TEST_F(OrderForms, ItemGridTakesTheWidthTotalsStayInViewAndEnterNeverSavesMidway)
{
    TLCT_VENDA f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_LE(f.width(), kLarguraMaximaJanela);
        EXPECT_LE(f.height(), kAlturaMaximaJanela);
        f.resize(kLarguraMaximaJanela, kAlturaMaximaJanela);
        d.processEvents();
        const int margens = 40;
        EXPECT_GE(f.dbgITEM->width(), f.width() - margens);
        const QRect janela = f.rect();
        for (const char *total : {"lblSUBTOTAL", "lblDESCONTO_CALCULADO", "lblTOTAL_CALCULADO"}) {
            QWidget *t = d.widget(QString::fromLatin1(total));
            const QRect r(t->mapTo(&f, QPoint(0, 0)), t->size());
            EXPECT_TRUE(t->isVisible() && janela.contains(r)) << total;
            // in view where the window stands, not scrolled to
            QWidget *dono = t->parentWidget();
            for (QWidget *p = dono; p && p != &f; p = p->parentWidget())
                EXPECT_TRUE(QRect(p->mapTo(&f, QPoint(0, 0)), p->size()).contains(r)) << total;
        }
        for (auto *area : f.findChildren<QScrollArea *>())
            EXPECT_EQ(area->verticalScrollBar()->value(), 0);
        // the header stands in more than one column
        const int xCliente = d.widget(QStringLiteral("dbCliente"))->mapTo(&f, QPoint(0, 0)).x();
        const int xTabela = d.widget(QStringLiteral("dbTabelaPreco"))->mapTo(&f, QPoint(0, 0)).x();
        EXPECT_NE(xCliente, xTabela);
        // every column of the grid can be scrolled to
        QHeaderView *h = f.dbgITEM->horizontalHeader();
        EXPECT_LE(h->length(), f.dbgITEM->viewport()->width() + f.dbgITEM->horizontalScrollBar()->maximum());

        d.key(Qt::Key_F2);
        ASSERT_EQ(f.Dados().State(), DataSetState::Insert);
        const int vistas = int(Dialogs::shownTexts().size());
        d.type(QStringLiteral("dbComissaoPedido"), QStringLiteral("5"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(Dialogs::shownTexts().size(), vistas) << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(f.Dados().State(), DataSetState::Insert); // nothing saved
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbDescontoNF"));
        Dialogs::script({Dialogs::Yes});
        d.key(Qt::Key_F6);
    });
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM PEDIDO")).toInt(), 0);
}

TEST_F(OrderForms, SaveOverAnOrderAnotherWorkstationChangedIsRefused)
{
    semente::pedido(dm.CONEXAO, 500, semente::kTransacaoSimples);
    semente::item(dm.CONEXAO, 500, 1, 101, QStringLiteral("10"), QStringLiteral("1"));
    exec(QStringLiteral("UPDATE PEDIDO SET USUARIO = 'Ana', USUARIO_TERMINAL = 'Caixa01', USUARIO_HORA = '08:00:00' "
                        "WHERE EMPRESA = 1 AND PEDIDO = 500"));
    TLCT_VENDA f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.type(QStringLiteral("dbPedido"), QStringLiteral("500"));
        d.key(Qt::Key_Return);
        f.MNURapido->hide();
        ASSERT_EQ(f.Dados().RecordCount(), 1);
        d.key(Qt::Key_F3);
        ASSERT_EQ(f.Dados().State(), DataSetState::Edit);
        d.focus(QStringLiteral("dbTabelaPreco"));
        d.key(Qt::Key_Return);
        d.key(Qt::Key_Insert);
        d.type(QStringLiteral("102"));
        d.key(Qt::Key_Return);

        // meanwhile the other workstation saves the same order
        exec(QStringLiteral("UPDATE PEDIDO SET USUARIO = 'Bia', USUARIO_TERMINAL = 'Caixa02', USUARIO_HORA = '08:05:00', "
                            "VENDEDOR = 1 WHERE EMPRESA = 1 AND PEDIDO = 500"));
        Dialogs::script({});
        d.key(Qt::Key_F5);
        EXPECT_TRUE(Dialogs::shownTexts().contains(RegistroAlteradoPorOutroUsuario().message()))
            << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
        // the typed order stays on the screen to be redone, and leaving it asks to save
        EXPECT_NE(f.Dados().State(), DataSetState::Inactive);
        f.Dados().Cancel();
        dm.ITEM.CancelUpdates();
    });
    // nothing of the refused save reached the database: no new item, the other's stamp kept
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM PEDIDO_ITEM WHERE EMPRESA = 1 AND PEDIDO = 500")).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT USUARIO_TERMINAL FROM PEDIDO WHERE EMPRESA = 1 AND PEDIDO = 500")).toString(),
              QStringLiteral("Caixa02"));
}

TEST_F(OrderForms, SaveOverAnOrderAnotherWorkstationApprovedIsRefused)
{
    semente::pedido(dm.CONEXAO, 500, semente::kTransacaoSimples);
    semente::item(dm.CONEXAO, 500, 1, 101, QStringLiteral("10"), QStringLiteral("1"));
    GravarTotalPedido(dm.CONEXAO, 1, 500);
    Connection outra;
    outra.params() = db.params();
    outra.Open();
    TLCT_VENDA f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.type(QStringLiteral("dbPedido"), QStringLiteral("500"));
        d.key(Qt::Key_Return);
        f.MNURapido->hide();
        d.key(Qt::Key_F3);
        ASSERT_EQ(f.Dados().State(), DataSetState::Edit);
        d.focus(QStringLiteral("dbTabelaPreco"));
        d.key(Qt::Key_Return);
        d.key(Qt::Key_Insert);
        d.type(QStringLiteral("102"));
        d.key(Qt::Key_Return);

        // meanwhile the other workstation approves it: the order's own
        // columns the clerk changed are not the approval's, yet the save is refused
        AutorizacaoPedido caixa2;
        caixa2.usuario = QStringLiteral("BIA");
        caixa2.terminal = QStringLiteral("CAIXA02");
        caixa2.supervisor = true;
        ASSERT_TRUE(Faturar(outra, 1, 500, caixa2, QDate::currentDate()).ok);
        Dialogs::script({});
        d.key(Qt::Key_F5);
        EXPECT_TRUE(Dialogs::shownTexts().contains(RegistroAlteradoPorOutroUsuario().message()))
            << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
        EXPECT_NE(f.Dados().State(), DataSetState::Browse);
        f.Dados().Cancel();
        dm.ITEM.CancelUpdates();
    });
    // the approved sale stays as approved: its one item, its stock, its stamps
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM PEDIDO_ITEM WHERE EMPRESA = 1 AND PEDIDO = 500")).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT SITUACAO FROM PEDIDO WHERE EMPRESA = 1 AND PEDIDO = 500")).toString(),
              QStringLiteral("S"));
    EXPECT_EQ(valor(QStringLiteral("SELECT USUARIO_TERMINAL FROM PEDIDO WHERE EMPRESA = 1 AND PEDIDO = 500")), QVariant());
    EXPECT_EQ(valor(QStringLiteral("SELECT CAST(ESTOQUE AS INTEGER) FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = 102"))
                  .toInt(),
              100);
}

TEST_F(OrderForms, SameOrderNumberInTwoCompaniesOpensEachCompanysOwn)
{
    // the other company's order stored first
    exec(QStringLiteral("INSERT INTO PEDIDO (EMPRESA, PEDIDO, SITUACAO, CLIENTE, ANOTACAO) "
                        "VALUES (2, 700, 'N', 10, 'DA EMPRESA 2')"));
    exec(QStringLiteral("INSERT INTO PEDIDO (EMPRESA, PEDIDO, SITUACAO, CLIENTE, ANOTACAO) "
                        "VALUES (1, 700, 'N', 10, 'DA EMPRESA 1')"));
    for (int empresa : {1, 2}) {
        SCOPED_TRACE(empresa);
        EmpresaAtual = empresa;
        TLCT_VENDA f;
        FormDriver::run(f, [&](FormDriver &d) {
            d.type(QStringLiteral("dbPedido"), QStringLiteral("700"));
            d.key(Qt::Key_Return);
            f.MNURapido->hide();
            ASSERT_EQ(f.Dados().RecordCount(), 1);
            EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("ANOTACAO")).AsString(),
                      QStringLiteral("DA EMPRESA %1").arg(empresa));
            EXPECT_FALSE(Dialogs::shownTexts().contains(QStringLiteral("Esse pedido não pertence a essa empresa !")));
        });
    }
}

TEST_F(OrderForms, BlockedCustomerAndInsufficientLimitShowTheirAlerts)
{
    // blocked, limit 100 under 200 open (not yet due)
    exec(QStringLiteral("UPDATE CLIENTE SET BLOQUEADO = 'S', LIMITE = 100 WHERE CLIENTE = 10"));
    exec(QStringLiteral("INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, ESPECIE) "
                        "VALUES (900, 1, 10, 'X', '2026-01-01', 200, 1, 1)"));
    exec(QStringLiteral("INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, VALOR_RECEBIDO, DIAS, "
                        "BANCO) VALUES (900, 900, 1, 200, DATEADD(20 DAY TO CURRENT_DATE), 0, 0, 0)"));
    TLCT_VENDA f;
    QStringList alertas;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        FormDriver::onNextModal([&](FormDriver &a) {
            alertas << a.form().objectName() + QLatin1Char(':') + a.form().Caption() + QLatin1Char(':') +
                           a.find<QLabel>(QStringLiteral("lblMensagem"))->text();
            a.click(QStringLiteral("cmdOK"));
            EXPECT_FALSE(a.isOpen());
        });
        FormDriver::onNextModal([&](FormDriver &a) {
            alertas << a.form().objectName() + QLatin1Char(':') + a.form().Caption() + QLatin1Char(':') +
                           a.find<QLabel>(QStringLiteral("lblMensagem"))->text();
            a.key(Qt::Key_Escape);
            EXPECT_FALSE(a.isOpen());
        });
        d.type(QStringLiteral("dbCliente"), QStringLiteral("10"));
        d.key(Qt::Key_Return);
        // the blocked customer only informs; the limit blocks
        EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("BLOQUEIO_MOTIVO")).AsString(),
                  QStringLiteral("Limite Excedido!!!"));
        EXPECT_FALSE(Dialogs::shownTexts().contains(QString::fromUtf8(AvisoFormularioIndisponivel)));
        Dialogs::addAnswers({Dialogs::Yes});
        d.key(Qt::Key_F6);
    });
    EXPECT_EQ(alertas, (QStringList{QStringLiteral("TfrmCliente_bloqueado:Alerta:Cliente Bloqueado !"),
                                    QStringLiteral("TfrmLimite:Aviso:LIMITE INSUFICIENTE !!!")}));
}

TEST_F(OrderForms, OrderOfAnotherCompanyIsNotShown)
{
    exec(QStringLiteral("INSERT INTO PEDIDO (EMPRESA, PEDIDO, SITUACAO, CLIENTE) VALUES (2, 700, 'N', 10)"));
    TLCT_VENDA f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.type(QStringLiteral("dbPedido"), QStringLiteral("700"));
        d.key(Qt::Key_Return);
        EXPECT_TRUE(f.Dados().IsEmpty());
        EXPECT_TRUE(Dialogs::shownTexts().contains(QStringLiteral("Esse pedido não pertence a essa empresa !")));
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbPedido"));
    });
}

TEST_F(OrderForms, ApprovedOrderIsNotAlteredAndCancellationKeepsTheClerkSignedIn)
{
    semente::pedido(dm.CONEXAO, 600, semente::kTransacaoSimples);
    semente::item(dm.CONEXAO, 600, 1, 101, QStringLiteral("10"), QStringLiteral("1"));
    exec(QStringLiteral("UPDATE PEDIDO SET SITUACAO = 'S' WHERE EMPRESA = 1 AND PEDIDO = 600"));
    UsuarioSuper = QStringLiteral("N");
    TLCT_VENDA f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.type(QStringLiteral("dbPedido"), QStringLiteral("600"));
        d.key(Qt::Key_Return);
        f.MNURapido->hide();
        d.key(Qt::Key_F3);
        EXPECT_EQ(f.Dados().State(), DataSetState::Browse);
        EXPECT_TRUE(Dialogs::shownTexts().contains(QStringLiteral("O Pedido já foi Faturado !\nAlteração Negada !")));

        // the release dialog is left without authorising: nothing happens
        // and the clerk is still the signed-in user
        FormDriver::onNextModal([](FormDriver &l) { l.click(QStringLiteral("cmdSair")); });
        d.key(Qt::Key_F4);
        EXPECT_EQ(UsuarioAtual, QStringLiteral("JOAO SILVA"));
        EXPECT_EQ(UsuarioSuper, QStringLiteral("N"));
        EXPECT_FALSE(LiberadoSupervisor);
    });
    EXPECT_EQ(valor(QStringLiteral("SELECT SITUACAO FROM PEDIDO WHERE EMPRESA = 1 AND PEDIDO = 600")).toString(),
              QStringLiteral("S"));

    // now a supervisor authorises: the one cancellation goes through, signed
    // by the clerk, who is still the signed-in user afterwards
    FormRegistry::registrar(QStringLiteral("TfrmLiberacao"), [] { return new LiberacaoDoSupervisor; });
    TLCT_VENDA g;
    FormDriver::run(g, [&](FormDriver &d) {
        d.type(QStringLiteral("dbPedido"), QStringLiteral("600"));
        d.key(Qt::Key_Return);
        g.MNURapido->hide();
        FormDriver::onNextModal([](FormDriver &) {});
        Dialogs::addAnswers({Dialogs::Yes});
        d.key(Qt::Key_F4);
        EXPECT_EQ(UsuarioAtual, QStringLiteral("JOAO SILVA"));
        EXPECT_EQ(UsuarioSuper, QStringLiteral("N"));
        EXPECT_FALSE(LiberadoSupervisor);
        EXPECT_TRUE(g.Dados().IsEmpty()); // the form shows an empty order
    });
    FormRegistry::remover(QStringLiteral("TfrmLiberacao"));
    EXPECT_EQ(valor(QStringLiteral("SELECT SITUACAO FROM PEDIDO WHERE EMPRESA = 1 AND PEDIDO = 600")).toString(),
              QStringLiteral("E"));
    EXPECT_EQ(valor(QStringLiteral("SELECT ROMANEIO FROM PEDIDO WHERE EMPRESA = 1 AND PEDIDO = 600")).toInt(), 9999999);
    EXPECT_EQ(valor(QStringLiteral("SELECT USUARIO FROM PEDIDO WHERE EMPRESA = 1 AND PEDIDO = 600")).toString().toUpper(),
              QStringLiteral("JOAO SILVA"));
}


class OrderSideForms : public OrderForms
{
protected:
    void SetUp() override
    {
        OrderForms::SetUp();
        semente::pedido(dm.CONEXAO, 500, semente::kTransacaoSimples);
        semente::item(dm.CONEXAO, 500, 1, 101, QStringLiteral("10"), QStringLiteral("1"));
        exec(QStringLiteral("UPDATE PEDIDO SET SUBTOTAL = 100, DESCONTO_TABELA = 10, TIPO_FRETE = NULL "
                            "WHERE EMPRESA = 1 AND PEDIDO = 500"));
        exec(QStringLiteral("UPDATE PEDIDO_ITEM SET DESCONTO_PERCENTUAL = 0 WHERE EMPRESA = 1 AND PEDIDO = 500"));
        PedidoSelecionado = 500;
        AbrirConsulta(dm.SQL_PEDIDO, dm.PEDIDO, {1, 500});
        AbrirConsulta(dm.SQL_ITEM, dm.ITEM, {1, 500});
    }
};

TEST_F(OrderSideForms, ClosingSetsTheFreightModeFirstRefusesAFullInvoiceDiscountAndStoresTheTotal)
{
    TFECHAMENTO_VENDA f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F3);
        d.type(QStringLiteral("dbFrete"), QStringLiteral("20"));
        d.key(Qt::Key_F5); // no freight mode: only "9" is put in
        EXPECT_TRUE(f.editando());
        EXPECT_EQ(dm.PEDIDO.FieldByName(QStringLiteral("TIPO_FRETE")).AsString(), QStringLiteral("9"));
        EXPECT_TRUE(Dialogs::shownTexts().isEmpty());
        f.Dados().FieldByName(QStringLiteral("DESCONTO_NF")).setAsDecimal(Decimal(100));
        d.key(Qt::Key_F5);
        EXPECT_TRUE(f.editando());
        EXPECT_TRUE(Dialogs::shownTexts().contains(QStringLiteral("Desconto não pode ser >= 100% !!!")));
        f.Dados().FieldByName(QStringLiteral("DESCONTO_NF")).setAsDecimal(Decimal::fromString(QStringLiteral("99.99")));
        d.key(Qt::Key_F5);
        EXPECT_FALSE(f.editando());
    });
    // 100 - 10 of the items' discounts + 20 of freight
    EXPECT_EQ(scalar(QStringLiteral("SELECT CAST(TOTAL AS VARCHAR(20)) FROM PEDIDO WHERE EMPRESA = 1 AND PEDIDO = 500"))
                  .toString()
                  .trimmed(),
              QStringLiteral("110.000000"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT TIPO_FRETE FROM PEDIDO WHERE EMPRESA = 1 AND PEDIDO = 500")).toString(),
              QStringLiteral("9"));
    EXPECT_TRUE(dm.PEDIDO.Active()); // the order form's row stays open
}

TEST_F(OrderSideForms, ItemFormRefusesFiveDecimalsEvenForAProductWithoutNcm)
{
    TLCT_VENDA f;
    PedidoSelecionado = 500;
    FormDriver::run(f, [&](FormDriver &d) {
        f.MNURapido->hide();
        d.key(Qt::Key_F3);
        ASSERT_TRUE(f.editando());
        FormDriver::onNextModal([&](FormDriver &i) {
            i.key(Qt::Key_F3);
            i.find<QLineEdit>(QStringLiteral("dbQtd"))->clear();
            i.type(QStringLiteral("dbQtd"), QStringLiteral("1,23456"));
            i.key(Qt::Key_F5);
            const QStringList vistos = Dialogs::shownTexts();
            EXPECT_TRUE(vistos.contains(QStringLiteral("Produto sem NCM !\nNão consegue validar a nota fiscal !")));
            EXPECT_TRUE(std::any_of(vistos.begin(), vistos.end(), [](const QString &t) {
                return t.contains(QStringLiteral("no máximo 4 casas após a virgula"));
            })) << vistos.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(dm.ITEM.State(), DataSetState::Edit);
            i.find<QLineEdit>(QStringLiteral("dbQtd"))->clear();
            i.type(QStringLiteral("dbQtd"), QStringLiteral("1,2345"));
            i.key(Qt::Key_F5);
            EXPECT_EQ(dm.ITEM.State(), DataSetState::Browse);
        });
        emit f.dbgITEM->duploClique();
        d.processEvents(); // the order form is the active window again
        EXPECT_EQ(dm.ITEM.FieldByName(QStringLiteral("QTD")).AsDecimal(), Decimal::fromString(QStringLiteral("1.2345")));
        d.key(Qt::Key_F5);
        EXPECT_FALSE(f.editando()) << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT CAST(QTD AS VARCHAR(20)) FROM PEDIDO_ITEM WHERE EMPRESA = 1 AND PEDIDO = 500"))
                  .toString()
                  .trimmed(),
              QStringLiteral("1.234500"));
}

// A quantity typed into the grid that the item cannot take is told and the
// cell keeps its quantity, with the cursor on it; one it can take moves on.
TEST_F(OrderSideForms, AQuantityTheItemCannotTakeIsRefusedInTheGrid)
{
    TLCT_VENDA f;
    FormDriver::run(f, [&](FormDriver &d) {
        f.MNURapido->hide();
        d.key(Qt::Key_F3);
        ASSERT_TRUE(f.editando());
        auto *grade = static_cast<GradeItens *>(f.dbgITEM);
        const struct {
            const char *digitado, *aviso;
        } casos[] = {
            {"-1", "Atenção: O campo Quantidade deve ser maior que zero !"},
            {"0", "Atenção: O campo Quantidade deve ser maior que zero !"},
            {"1,23456", "Atenção: O campo Quantidade aceita no máximo 4 casas após a vírgula !"},
        };
        for (const auto &c : casos) {
            SCOPED_TRACE(c.digitado);
            Dialogs::script({});
            grade->focarCampo(QStringLiteral("QTD"));
            d.type(QString::fromUtf8(c.digitado));
            d.key(Qt::Key_Return);
            EXPECT_EQ(Dialogs::shownTexts(), QStringList{QString::fromUtf8(c.aviso)});
            EXPECT_EQ(dm.ITEM.FieldByName(QStringLiteral("QTD")).AsDecimal(), Decimal(1));
            EXPECT_EQ(grade->campoAtual(), QStringLiteral("QTD"));
        }
        Dialogs::script({});
        d.type(QStringLiteral("2,5"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(dm.ITEM.FieldByName(QStringLiteral("QTD")).AsDecimal(), Decimal::fromString(QStringLiteral("2.5")));
        EXPECT_EQ(grade->campoAtual(), QStringLiteral("VALOR"));
        d.key(Qt::Key_F5);
        EXPECT_FALSE(f.editando()) << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT CAST(QTD AS VARCHAR(20)) FROM PEDIDO_ITEM WHERE EMPRESA = 1 AND PEDIDO = 500"))
                  .toString()
                  .trimmed(),
              QStringLiteral("2.500000"));
}

// The closing takes no negative freight and no down payment above the products.
TEST_F(OrderSideForms, ClosingRefusesANegativeFreightAndADownPaymentAboveTheProducts)
{
    exec(QStringLiteral("UPDATE PEDIDO SET TIPO_FRETE = '9' WHERE EMPRESA = 1 AND PEDIDO = 500"));
    AbrirConsulta(dm.SQL_PEDIDO, dm.PEDIDO, {1, 500});
    TFECHAMENTO_VENDA f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F3);
        d.type(QStringLiteral("dbFrete"), QStringLiteral("-5"));
        d.key(Qt::Key_Return);
        d.processEvents();
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Atenção: O campo Frete não pode ser negativo !")});
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbFrete"));
        d.find<QLineEdit>(QStringLiteral("dbFrete"))->clear();
        d.type(QStringLiteral("dbFrete"), QStringLiteral("5"));

        Dialogs::script({});
        d.type(QStringLiteral("dbEntrada"), QStringLiteral("100,01")); // the products are 100
        d.key(Qt::Key_F5);
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("A entrada não pode ser maior que o valor dos produtos !!!")});
        EXPECT_TRUE(f.editando());
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbEntrada"));
        d.find<QLineEdit>(QStringLiteral("dbEntrada"))->clear();
        d.type(QStringLiteral("dbEntrada"), QStringLiteral("100"));
        d.key(Qt::Key_F5);
        EXPECT_FALSE(f.editando()) << Dialogs::shownTexts().join(QLatin1Char('|')).toStdString();
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT CAST(ENTRADA AS VARCHAR(20)) || '/' || CAST(FRETE AS VARCHAR(20)) FROM PEDIDO "
                                    "WHERE EMPRESA = 1 AND PEDIDO = 500"))
                  .toString(),
              QStringLiteral("100.000000/5.000000"));
}

TEST_F(OrderSideForms, BoxDialogWithoutUnitsPerBoxNeverDivides)
{
    TPRODUTO_UNIDADE u;
    FormDriver::run(u, [&](FormDriver &d) {
        d.type(QStringLiteral("txtCaixas"), QStringLiteral("3"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtUnidades")); // the units are typed instead
        d.type(QStringLiteral("txtTotal"), QStringLiteral("100"));
        d.key(Qt::Key_Return);
        EXPECT_TRUE(Dialogs::shownTexts().contains(QStringLiteral("Informe a quantidade de unidades !")));
        d.type(QStringLiteral("txtUnidades"), QStringLiteral("36"));
        d.click(QStringLiteral("cmdOk"));
    });
    ASSERT_TRUE(u.Resultado.has_value());
    EXPECT_EQ(u.Resultado->unidades, Decimal(36));
    EXPECT_EQ(u.Resultado->valorUnitario, Decimal::fromString(QStringLiteral("2.78")));

    TPRODUTO_UNIDADE caixa;
    caixa.UnidadesPorCaixa = Decimal(12);
    FormDriver::run(caixa, [&](FormDriver &d) {
        d.type(QStringLiteral("txtCaixas"), QStringLiteral("3"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(d.find<QLineEdit>(QStringLiteral("txtUnidades"))->text(), QStringLiteral("36"));
    });
}


TEST_F(OrderForms, OrderFromAnotherDocumentIsStoredApprovedWithItsItemsAndTaskLookupStaysInTheCompany)
{
    PedidoAprovado p;
    p.cliente = 10;
    p.transacao = 2;
    p.emissao = QDate(2026, 12, 1);
    p.plano = 1;
    p.especie = 1;
    p.vendedor = 1;
    p.total = Decimal::fromString(QStringLiteral("35.50"));
    const int a = CadastrarPedido(dm.CONEXAO, 1, p, QStringLiteral("JOAO SILVA"), QStringLiteral("CAIXA01"));
    const int b = CadastrarPedido(dm.CONEXAO, 1, p, QStringLiteral("JOAO SILVA"), QStringLiteral("CAIXA01"));
    EXPECT_GT(b, a); // each from the generator
    CadastrarPedidoItem(dm.CONEXAO, 1, a, 101, 1, Decimal::fromString(QStringLiteral("17.75")), Decimal(2),
                        Decimal::fromString(QStringLiteral("35.50")));
    const QString onde = QStringLiteral(" WHERE EMPRESA = 1 AND PEDIDO = %1").arg(a);
    EXPECT_EQ(valor(QStringLiteral("SELECT SITUACAO FROM PEDIDO") + onde).toString(), QStringLiteral("S"));
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM PEDIDO_ITEM") + onde).toInt(), 1);
    EXPECT_EQ(valor(QStringLiteral("SELECT CAST(ESTOQUE AS INTEGER) FROM PRODUTO WHERE EMPRESA = 1 AND PRODUTO = 101")).toInt(),
              100); // no stock moves

    exec(QStringLiteral("INSERT INTO TAREFA (EMPRESA, NUMERO, PD) VALUES (2, 8, %1)").arg(a));
    EXPECT_EQ(ConsultarTarefa(dm.CONEXAO, 1, a), 0);
    exec(QStringLiteral("INSERT INTO TAREFA (EMPRESA, NUMERO, PD) VALUES (1, 9, %1)").arg(a));
    EXPECT_EQ(ConsultarTarefa(dm.CONEXAO, 1, a), 9);
}


TEST(AvisoCertificado, DaysLeftDecideTheNotice)
{
    struct Caso {
        std::optional<int> dias;
        const char *texto;
        bool vencido;
    } casos[] = {
        {14, "Certificado digital...\nVence em 14 dia(s)", false},
        {1, "Certificado digital...\nVence em 1 dia(s)", false},
        {0, "", false},
        {15, "", false},
        {-3, "Atenção: Certificado digital vencido -3 dia(s)\n\nApós o vencimento não será possivel emitir nota "
             "eletrônica !!!\n\nFaça a renovação do certificado.",
         true},
        {std::nullopt, "Atenção: Informe o vencimento do certificado digital para o sistema !", false},
    };
    for (const Caso &c : casos) {
        bool vencido = false;
        EXPECT_EQ(TLCT_VENDA::AvisoCertificado(c.dias, vencido), QString::fromUtf8(c.texto));
        EXPECT_EQ(vencido, c.vencido);
    }
}

TEST_F(OrderForms, ShowingTheFormReadsTheCompanysSetup)
{
    // annex I band 1: 4% nominal, of which 34% is ICMS
    exec(QStringLiteral("UPDATE EMPRESA SET SIMPLES_ATIVIDADE = '01 - COMERCIO', TABELA_SN = 1, NFCE_CSC = NULL "
                        "WHERE EMPRESA = 1"));
    exec(QStringLiteral("INSERT INTO SIMPLES_TABELA (ATIVIDADE, CODIGO, DESCRICAO, RECEITA_INICIAL, RECEITA_FINAL, "
                        "ALIQUOTA, DEDUCAO, ICMS) VALUES (1, 1, 'FAIXA 1', 0, 180000, 4, 0, 34)"));
    exec(QStringLiteral("UPDATE NF SET VENCIMENTO = DATEADD(14 DAY TO CURRENT_DATE) WHERE EMPRESA = 1"));
    TLCT_VENDA f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_FALSE(d.widget(QStringLiteral("cmdNFCe"))->isVisible());
        EXPECT_EQ(AliquotaCreditoSimples, Decimal::fromString(QStringLiteral("1.36")));
        ASSERT_FALSE(Dialogs::shown().isEmpty());
        EXPECT_EQ(Dialogs::shown().front().title, QStringLiteral("Certificado digital..."));
        EXPECT_EQ(Dialogs::shown().front().text, QStringLiteral("Vence em 14 dia(s)"));
        EXPECT_EQ(f.lblCertificado->text(), QStringLiteral("Próxima NF[000041]  - Certificado Digital [14] dias"));
    });
}


TEST_F(OrderSideForms, DeleteKeyRemovesTheItemWithTheOrdersSave)
{
    semente::item(dm.CONEXAO, 500, 2, 102, QStringLiteral("10"), QStringLiteral("1"));
    TLCT_VENDA f;
    FormDriver::run(f, [&](FormDriver &d) {
        f.MNURapido->hide();
        d.key(Qt::Key_F3);
        d.focus(QStringLiteral("dbTabelaPreco"));
        d.key(Qt::Key_Return); // into the grid, on the last item
        ASSERT_EQ(d.focusedName(), QStringLiteral("dbgITEM"));
        Dialogs::addAnswers({Dialogs::No, Dialogs::Yes});
        d.key(Qt::Key_Delete);
        EXPECT_EQ(dm.ITEM.RecordCount(), 2); // "No" keeps it
        d.key(Qt::Key_Delete);
        EXPECT_TRUE(Dialogs::shownTexts().contains(QStringLiteral("Confirma a exclusão do item !")));
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PEDIDO_ITEM WHERE PEDIDO = 500")).toInt(), 2); // not yet
        d.key(Qt::Key_F5);
        EXPECT_FALSE(f.editando());
    });
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM PEDIDO_ITEM WHERE EMPRESA = 1 AND PEDIDO = 500")).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT PRODUTO FROM PEDIDO_ITEM WHERE EMPRESA = 1 AND PEDIDO = 500")).toInt(), 101);
}


TEST_F(OrderForms, CustomerWithOverdueInstalmentsBlocksTheNewOrder)
{
    exec(QStringLiteral("INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, ESPECIE) "
                        "VALUES (900, 1, 10, 'X', '2026-01-01', 100, 1, 1)"));
    exec(QStringLiteral("INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, VALOR_RECEBIDO, DIAS, "
                        "BANCO) VALUES (900, 900, 1, 100, DATEADD(-5 DAY TO CURRENT_DATE), 0, 0, 0)"));
    TLCT_VENDA f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.key(Qt::Key_F2);
        d.type(QStringLiteral("dbCliente"), QStringLiteral("10"));
        d.key(Qt::Key_Return);
        ClientDataSet &p = f.Dados();
        EXPECT_EQ(p.FieldByName(QStringLiteral("SITUACAO")).AsString(), QStringLiteral("B"));
        EXPECT_EQ(p.FieldByName(QStringLiteral("BLOQUEIO_MOTIVO")).AsString(),
                  QStringLiteral("Cliente com Fatura(s) em atraso !!!"));
        // the restriction alert is a form not built yet: the launcher's notice
        EXPECT_TRUE(Dialogs::shownTexts().contains(QString::fromUtf8(AvisoFormularioIndisponivel)));
        EXPECT_EQ(d.focusedName(), QStringLiteral("dbTransacao")); // on to the next field
        Dialogs::addAnswers({Dialogs::Yes});
        d.key(Qt::Key_F6); // nothing of a new order stays
        EXPECT_TRUE(p.IsEmpty());
    });
}

TEST_F(OrderSideForms, TaxKeysOfTheGridOpenTheRegistersOnTheItemsTaxSet)
{
    // the customer in another state than the company's (PR), so that origin
    // and destination cannot be mixed up
    exec(QStringLiteral("INSERT INTO CIDADE (CIDADE, DESCRICAO, UF, CODIGO_MUNICIPIO) VALUES (8, 'SAO PAULO', 'SP', 2)"));
    exec(QStringLiteral("UPDATE CLIENTE SET CIDADE = 8 WHERE CLIENTE = 10"));
    exec(QStringLiteral("UPDATE PRODUTO SET GRUPO_TRIBUTACAO = 4 WHERE EMPRESA = 1 AND PRODUTO = 101"));
    exec(QStringLiteral("INSERT INTO ALIQUOTA (ALIQUOTA, DESCRICAO, ICMS, ST, BASE_CALCULO, SUBSTITUICAO, ISENTO) "
                        "VALUES (1, '12%', 12, 0, 'S', 'N', 'N')"));
    AbrirConsulta(dm.SQL_ITEM, dm.ITEM, {1, 500}); // the item's tax group as it is now
    QStringList abertos;
    for (const char *classe : {"TfrmCadConjuntoTributacao", "TfrmCadGrupoTributacao"})
        FormRegistry::registrar(QString::fromLatin1(classe),
                                [&abertos, classe] { return new RegistroTributacao(QString::fromLatin1(classe), abertos); });
    const QString chave = QStringLiteral("1|2|4|PR|SP");
    struct Caso {
        const char *nome;
        bool comConjunto;
        Qt::Key tecla;
        QString aberto; // empty: no register opens
        bool avisa;
    } casos[] = {
        {"Ctrl+T, the set exists", true, Qt::Key_T, QStringLiteral("TfrmCadConjuntoTributacao:") + chave, false},
        {"Ctrl+T, no such set", false, Qt::Key_T, QString(), true},
        {"Ctrl+C needs no set", false, Qt::Key_C, QStringLiteral("TfrmCadGrupoTributacao:") + chave, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        exec(QStringLiteral("DELETE FROM CONJUNTO_TRIBUTACAO"));
        // the other direction, another group and another transaction are not the item's set
        QStringList conjuntos = {QStringLiteral("2, 4, 1, 'SP', 'PR'"), QStringLiteral("2, 5, 1, 'PR', 'SP'"),
                                 QStringLiteral("1, 4, 1, 'PR', 'SP'")};
        if (c.comConjunto)
            conjuntos << QStringLiteral("2, 4, 2, 'PR', 'SP'");
        for (const QString &valores : conjuntos)
            exec(QStringLiteral("INSERT INTO CONJUNTO_TRIBUTACAO (EMPRESA, TRANSACAO, GRUPO, CONJUNTO, UF_ORIGEM, "
                                "UF_DESTINO, CFOP, ALIQUOTA, CST_ICMS, DESCRICAO, BC_ICMS, CST_PIS, CST_COFINS, "
                                "CST_IPI) VALUES (1, %1, 6102, 1, 0, 'SET', 100, 1, 1, 99)")
                     .arg(valores));
        for (QString *v : {&TributacaoEmpresa, &TributacaoTransacao, &TributacaoGrupo, &TributacaoUFOrigem,
                           &TributacaoUFDestino})
            v->clear();
        abertos.clear();
        TLCT_VENDA f;
        PedidoSelecionado = 500;
        FormDriver::run(f, [&](FormDriver &d) {
            f.MNURapido->hide();
            Dialogs::script({});
            d.focus(QStringLiteral("dbgITEM"));
            if (!c.aberto.isEmpty())
                FormDriver::onNextModal([](FormDriver &) {});
            d.key(c.tecla, Qt::ControlModifier);
            EXPECT_EQ(abertos, c.aberto.isEmpty() ? QStringList() : QStringList{c.aberto});
            EXPECT_EQ(Dialogs::shownTexts().contains(QStringLiteral("Conjunto de tributação não encontrado !!!")), c.avisa);
            // the key is handed over even when no register opens
            EXPECT_EQ(QStringList({TributacaoEmpresa, TributacaoTransacao, TributacaoGrupo, TributacaoUFOrigem,
                                   TributacaoUFDestino})
                          .join(QLatin1Char('|')),
                      chave);
        });
    }
    for (const char *classe : {"TfrmCadConjuntoTributacao", "TfrmCadGrupoTributacao"})
        FormRegistry::remover(QString::fromLatin1(classe));
}

TEST_F(OrderSideForms, ClosingCalculatorStartsAtTheProductsAndGivesTheDiscountOnlyWhileEditing)
{
    FormRegistry::registrar(QStringLiteral("TCalculadora"), [] { return new TCalculadora; });
    TFECHAMENTO_VENDA f;
    FormDriver::run(f, [&](FormDriver &d) {
        ClientDataSet &p = f.Dados();
        Decimal mostrado(-1);
        FormDriver::onNextModal([&](FormDriver &c) { mostrado = dynamic_cast<TCalculadora &>(c.form()).GetValor(); });
        d.click(QStringLiteral("cmdCalculadoraSubtotal"));
        EXPECT_EQ(mostrado, Decimal(100));

        // what the user leaves on the display
        auto calcula = [](const char *valor) {
            FormDriver::onNextModal([valor](FormDriver &c) {
                dynamic_cast<TCalculadora &>(c.form()).SetValor(Decimal::fromString(QString::fromLatin1(valor)));
            });
        };
        auto *desconto = d.find<QPushButton>(QStringLiteral("cmdCalculadoraDesconto"));
        EXPECT_FALSE(desconto->isEnabled()); // as its field
        desconto->setEnabled(true);
        calcula("7.5");
        d.click(QStringLiteral("cmdCalculadoraDesconto")); // browsing: the order is not touched
        EXPECT_EQ(p.State(), DataSetState::Browse);
        EXPECT_EQ(p.FieldByName(QStringLiteral("DESCONTO")).AsDecimal(), Decimal());
        d.key(Qt::Key_F3);
        calcula("12.25");
        d.click(QStringLiteral("cmdCalculadoraDesconto"));
        EXPECT_EQ(p.FieldByName(QStringLiteral("DESCONTO")).AsDecimal(), Decimal::fromString(QStringLiteral("12.25")));
        calcula("3");
        d.click(QStringLiteral("cmdCalculadoraFrete")); // only opens
        EXPECT_EQ(p.FieldByName(QStringLiteral("FRETE")).AsDecimal(), Decimal());
        EXPECT_EQ(p.FieldByName(QStringLiteral("DESCONTO")).AsDecimal(), Decimal::fromString(QStringLiteral("12.25")));
        p.Cancel();
    });
    FormRegistry::remover(QStringLiteral("TCalculadora"));
}

TEST_F(OrderSideForms, ProposalIsRefusedForABlockedOrderAndSetOnConfirmation)
{
    struct Caso {
        const char *situacao;
        const char *aviso;
        const char *depois;
    } casos[] = {{"B", "Esse pedido esta bloqueado !!!", "B"},
                 {"E", "Esse pedido esta cancelado !!!", "E"},
                 {"N", "Concluído !!!", "P"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.situacao);
        exec(QStringLiteral("UPDATE PEDIDO SET SITUACAO = '%1' WHERE EMPRESA = 1 AND PEDIDO = 500")
                 .arg(QString::fromLatin1(c.situacao)));
        TLCT_VENDA f;
        FormDriver::run(f, [&](FormDriver &) {
            Dialogs::script({Dialogs::Yes});
            menu(f, "MNUGerarProposta");
            EXPECT_EQ(Dialogs::shownTexts().last(), QString::fromUtf8(c.aviso));
            EXPECT_EQ(f.Dados().FieldByName(QStringLiteral("SITUACAO")).AsString(), QString::fromLatin1(c.depois));
        });
        EXPECT_EQ(scalar(QStringLiteral("SELECT SITUACAO FROM PEDIDO WHERE EMPRESA = 1 AND PEDIDO = 500")).toString(),
                  QString::fromLatin1(c.depois));
    }
}

} // namespace
