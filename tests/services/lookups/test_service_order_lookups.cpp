// The service-order lookups on a database with two companies, driven by keys.
#include "tests/services/data/service_fixture.h"

#include "services/lookups/order_lookup_values.h"
#include "services/lookups/service_order_lookups.h"
#include "services/orders/service_order_form.h"

#include "core/data/connection.h"
#include "core/kernel/working_context.h"
#include "core/utils/system_routines.h"

#include <QLabel>
#include <QMenu>
#include <QLineEdit>

TEST(ServiceOrderInstalment, EachNumberFilledToTwo)
{
    const struct {
        int parcela, parcelas;
        const char *texto;
    } casos[] = {{2, 3, "02/03"}, {1, 1, "01/01"}, {12, 12, "12/12"}};
    for (const auto &c : casos)
        EXPECT_EQ(TextoDaParcela(c.parcela, c.parcelas), QString::fromLatin1(c.texto));
}

namespace {

// Adds a third customer to the service database and the helpers the lookups share. The new company
// name, AUTO ABC LTDA, sorts before MERCADO BOM LTDA, so a list ordered by name differs from one
// ordered by number.
class OrderLookups : public ServiceDbTest
{
protected:
    void SetUp() override
    {
        ServiceDbTest::SetUp();
        // a customer earlier in the alphabet, with an object of its own
        exec(QStringLiteral("INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, CEP) "
                            "VALUES (1, 12, 'J', 'AUTO A', 'AUTO ABC LTDA', 7, 'RUA D', 'CENTRO', '80.000-000')"));
        // ABC0001 shares its first letters with ABC1234 and sorts before it, which lets a search
        // for ABC show its ordering.
        exec(QStringLiteral("INSERT INTO OBJETO (EMPRESA, OBJETO, CLIENTE, CADASTRO, IDENTIFICACAO, DESCRICAO, MARCA, MODELO) "
                            "VALUES (1, 3, 12, '2026-01-05', 'ABC0001', 'MOTO', 'HONDA', 'CG')"));
    }
    void TearDown() override
    {
        FormRegistry::remover(QStringLiteral("TLCT_SERVICO"));
        FormRegistry::remover(QStringLiteral("TBAIXA_RECEBER"));
        ServiceDbTest::TearDown();
    }
    // an order on an object of its own customer
    void ordemDoObjeto(int empresa, int numero, const char *situacao, int cliente, int objeto)
    {
        ordem(empresa, numero, situacao, cliente);
        // The order helper always writes object 1, so the order is pointed at the customer's own
        // object in a second step.
        exec(QStringLiteral("UPDATE OS SET OBJETO = %1 WHERE EMPRESA = %2 AND NUMERO = %3").arg(objeto).arg(empresa).arg(numero));
    }
    // Collects one whole-number column in the dataset's present order. It leaves the dataset on
    // its last row, so callers go back to the first before they read a field or act on the current
    // row.
    static QList<int> numeros(ClientDataSet &ds, const char *campo = "NUMERO")
    {
        QList<int> r;
        // A dataset that was never opened gives an empty list instead of being walked.
        if (!ds.Active())
            return r;
        // Fetches the packets still to come; until then the record count covers only the rows
        // already read and the list would be cut short.
        while (ds.HasMoreRecords())
            ds.GetNextPacket();
        // Record numbers start at 1.
        for (int i = 1; i <= ds.RecordCount(); ++i) {
            ds.setRecNo(i);
            r << ds.FieldByName(QString::fromLatin1(campo)).AsInteger();
        }
        return r;
    }
    // the order form as a stand-in that notes which order it was opened on
    QList<int> abertas_;
    void ordemFalsa()
    {
        FormRegistry::registrar(QStringLiteral("TLCT_SERVICO"), [this] {
            auto *f = new Form;
            f->setObjectName(QStringLiteral("TLCT_SERVICO"));
            // The number is noted when the form is shown, so the list also tells how many times an
            // order was opened.
            f->OnShow = [this](Form &) { abertas_ << OSSelecionada; };
            return f;
        });
    }
    // Sends one character at a time, as a keyboard would, for the searches that build their text
    // from single keys.
    static void digitar(FormDriver &d, const QString &texto)
    {
        for (const QChar c : texto)
            d.type(QString(c));
    }
};

} // namespace

// Of the seven orders, 2 is left out as invoiced, 6 as the other company's and 7 because its
// object belongs to customer 11 while the order is customer 10's. Cancelled order 3 and returned
// order 4 stay in the list.
TEST_F(OrderLookups, PendingListsEveryOrderButTheInvoicedOfTheCompany)
{
    ordem(1, 1, "N", 10);
    ordem(1, 2, "S", 10);
    ordem(1, 3, "E", 10);
    ordem(1, 4, "D", 10);
    ordemDoObjeto(1, 5, "B", 12, 3);
    ordem(2, 6, "N", 10);
    ordem(1, 7, "N", 10);
    exec(QStringLiteral("UPDATE OS SET OBJETO = 2 WHERE NUMERO = 7")); // an object of another customer
    ordemFalsa();
    TfrmOS_Pendente f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(numeros(f.CONSULTA), (QList<int>{1, 3, 4, 5}));
        // empty: by the customer's company name
        d.focus(QStringLiteral("txtCliente"));
        d.key(Qt::Key_Return);
        // Order 5 now leads because its customer's company name begins with AUTO; the others share
        // one customer and keep their number order.
        EXPECT_EQ(numeros(f.CONSULTA), (QList<int>{5, 1, 3, 4}));
        d.find<QLineEdit>(QStringLiteral("txtCliente"))->setText(QStringLiteral("10"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(numeros(f.CONSULTA), (QList<int>{1, 3, 4}));
        d.find<QLineEdit>(QStringLiteral("txtCliente"))->setText(QStringLiteral("999"));
        d.key(Qt::Key_Return);
        EXPECT_TRUE(f.CONSULTA.IsEmpty());
        // a code that is not a number is told; the list stays
        d.find<QLineEdit>(QStringLiteral("txtCliente"))->setText(QStringLiteral("1A"));
        d.key(Qt::Key_Return);
        EXPECT_TRUE(Dialogs::shownTexts().last().startsWith(QStringLiteral("Código de cliente inválido")));
        // Customer 12 has only order 5, so the first grid row is that order in the double click
        // below.
        d.find<QLineEdit>(QStringLiteral("txtCliente"))->setText(QStringLiteral("12"));
        d.key(Qt::Key_Return);
        // Set before the double click, because the order form opens as a modal window while the
        // click is being handled.
        FormDriver::onNextModal([](FormDriver &) {});
        emit f.dbgOS->doubleClicked(f.dbgOS->model()->index(0, 0));
        d.key(Qt::Key_Escape);
    });
    EXPECT_EQ(abertas_, QList<int>{5});
}

// Unlike the pending list, this one keeps invoiced orders: 1 and 3 are both shown, and only order
// 2 of the other company is missing.
TEST_F(OrderLookups, CustomersOrdersOfTheWorkingCompanyWithTheirObject)
{
    ordem(1, 1, "N", 10);
    ordem(2, 2, "N", 10);
    ordem(1, 3, "S", 10);
    TfrmConsulta_OS_Cliente f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.find<QLineEdit>(QStringLiteral("txtCliente"))->setText(QStringLiteral("77"));
        d.focus(QStringLiteral("txtCliente"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(Dialogs::shownTexts().last(), QStringLiteral("Cliente não localizado !!!"));
        // An unknown customer leaves the focus in the code box, ready for another try.
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtCliente"));
        d.find<QLineEdit>(QStringLiteral("txtCliente"))->setText(QStringLiteral("10"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(f.pnl_cliente->text(), QStringLiteral("MERCADO BOM LTDA"));
        EXPECT_EQ(numeros(f.CONSULTA), (QList<int>{1, 3}));
        // Collecting the numbers left the dataset on its last row; the panel shows the object of
        // the current one.
        f.CONSULTA.First();
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlIDENTIFICACAO"))->text(), QStringLiteral("ABC1234"));
        d.key(Qt::Key_Escape);
    });
}

TEST_F(OrderLookups, IdentificationSearchOfTheWorkingCompanyAnswersTheObject)
{
    ordem(1, 1, "N", 10);           // ABC1234
    ordemDoObjeto(1, 2, "N", 11, 2); // ABD0001
    ordemDoObjeto(1, 3, "N", 12, 3); // ABC0001
    ordem(2, 4, "N", 10);           // ABC1234, the other company
    ordemFalsa();
    TCONSULTA_IDENTIFICACAO f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.Caption(), QStringLiteral("CONSULTA DE ATENDIMENTO POR IDENTIFICACAO"));
        digitar(d, QStringLiteral("abc"));
        EXPECT_EQ(f.lbltexto->text(), QStringLiteral("ABC"));
        d.key(Qt::Key_F5);
        // Ordered by identification, ABC0001 before ABC1234, so order 3 precedes order 1. ABD0001
        // does not begin with ABC, and order 4 belongs to company 2.
        EXPECT_EQ(numeros(f.PESQUISA), (QList<int>{3, 1}));
        EXPECT_TRUE(d.find<QLabel>(QStringLiteral("SB_Panel0"))->text().startsWith(QStringLiteral("2 ")));
        // no more than the identification holds (30 characters, under the 31 of the text)
        digitar(d, QString(40, QLatin1Char('X')));
        // The 3 letters already there leave room for 27 of the 40 typed. No F5 follows, so the
        // list still holds the result for ABC.
        EXPECT_EQ(f.lbltexto->text(), QStringLiteral("ABC") + QString(27, QLatin1Char('X')));
        f.PESQUISA.First();
        FormDriver::onNextModal([](FormDriver &) {});
        emit f.dbgPesquisa->doubleClicked(f.dbgPesquisa->model()->index(0, 0));
        // Opening an order leaves the search open; Enter then closes it with its answer and does
        // not open the order again, as the single noted number shows.
        EXPECT_TRUE(d.isOpen());
        d.key(Qt::Key_Return);
    });
    EXPECT_EQ(abertas_, QList<int>{3});
    EXPECT_EQ(RetornoPesquisa, QStringLiteral("3")); // the object, not the order
}

TEST_F(OrderLookups, NameSearchOpensThePickedOrderAndAnswersItsNumber)
{
    ordem(1, 1, "N", 10);
    ordemDoObjeto(1, 5, "N", 12, 3);
    ordem(2, 8, "N", 10);
    ordemFalsa();
    // Replaces the reading of the real keyboard, so the panels do not depend on the machine: Caps
    // Lock reads as on and any other key as off. It is set before the form exists, because the
    // panels are checked as soon as it opens.
    DefinirConsultaTeclaLigada([](int tecla) { return tecla == TeclaCapsLock; });
    TCONSULTA_OS f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("SB_Panel1"))->text(), QStringLiteral("CAPS LOCK = ON"));
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("SB_Panel2"))->text(), QStringLiteral("NUM LOCK = OFF"));
        // With nothing typed the list is already filled and ordered by customer name, so order 5
        // comes before order 1.
        EXPECT_EQ(numeros(f.PESQUISA), (QList<int>{5, 1}));
        digitar(d, QStringLiteral("MERC"));
        d.key(Qt::Key_F5);
        EXPECT_EQ(numeros(f.PESQUISA), QList<int>{1});
        FormDriver::onNextModal([](FormDriver &) {});
        // Here Enter does both things: it opens the picked order and leaves its number as the
        // answer.
        d.key(Qt::Key_Return);
    });
    // The replaced reading would otherwise last beyond this test.
    DefinirConsultaTeclaLigada(nullptr);
    EXPECT_EQ(abertas_, QList<int>{1});
    EXPECT_EQ(RetornoPesquisa, QStringLiteral("1"));
}

// Order number 5 exists in both companies, each with its own receivable, so instalment 20 of
// company 2 must not appear.
TEST_F(OrderLookups, InstalmentsOfTheOrderAreReadAgainAfterTheSettlement)
{
    ordem(1, 5, "S");
    ordem(2, 5, "S");
    // The plan has three instalments although only two rows are inserted below; the 03 in 01/03
    // comes from the plan, not from a count of rows.
    exec(QStringLiteral("INSERT INTO FORMAPGTO (FORMAPGTO, EMPRESA, TIPO, DESCRICAO, PARCELAS, INTERVALOS) "
                        "VALUES (3, 1, 'N', '30/60/90', 3, '30,60,90')"));
    const char *receber = "INSERT INTO RECEBER (RECEBER, EMPRESA, CLIENTE, TITULO, EMISSAO, TOTAL, PLANO, ESPECIE, OS, PEDIDO) "
                          "VALUES (%1, %2, 10, 'OS', '2026-12-01', 300, 3, 1, 5, 44)";
    exec(QString::fromLatin1(receber).arg(1).arg(1));
    exec(QString::fromLatin1(receber).arg(2).arg(2));
    const char *parcela = "INSERT INTO RECEBER_PARCELA (FATURA, RECEBER, PARCELA, VALOR, VENCIMENTO, DIAS, VALOR_RECEBIDO, BANCO) "
                          "VALUES (%1, %2, %3, 100, '%4', 30, %5, 0)";
    // The second instalment is inserted before the first, so the expected order 10, 11 cannot come
    // from the order of insertion.
    exec(QString::fromLatin1(parcela).arg(11).arg(1).arg(2).arg(QStringLiteral("2027-02-01")).arg(0));
    exec(QString::fromLatin1(parcela).arg(10).arg(1).arg(1).arg(QStringLiteral("2027-01-01")).arg(40));
    exec(QString::fromLatin1(parcela).arg(20).arg(2).arg(1).arg(QStringLiteral("2027-01-01")).arg(0));
    int baixada = 0;
    // Stands in for the settlement form: when shown, it notes which instalment it was given and
    // marks its full 100 as received in the database.
    FormRegistry::registrar(QStringLiteral("TBAIXA_RECEBER"), [&] {
        auto *g = new Form;
        g->setObjectName(QStringLiteral("TBAIXA_RECEBER"));
        g->OnShow = [&](Form &) {
            baixada = FaturaReceber;
            exec(QStringLiteral("UPDATE RECEBER_PARCELA SET VALOR_RECEBIDO = 100 WHERE FATURA = %1").arg(FaturaReceber));
        };
        return g;
    });
    // The form takes its order from this global, so it has to be set before the form runs.
    OSSelecionada = 5;
    TfrmBaixa_OS f;
    FormDriver::run(f, [&](FormDriver &d) {
        ClientDataSet &p = f.FINANCEIRO;
        EXPECT_EQ(numeros(p, "FATURA"), (QList<int>{10, 11}));
        p.First();
        EXPECT_EQ(p.FieldByName(QStringLiteral("PCL")).AsString(), QStringLiteral("01/03"));
        EXPECT_EQ(p.FieldByName(QStringLiteral("LIQUIDO")).AsDecimal(), D("60"));
        d.focus(QStringLiteral("dbgFinanceiro"));
        FormDriver::onNextModal([](FormDriver &) {});
        d.key(Qt::Key_Return);
        EXPECT_EQ(baixada, 10);
        // what the settlement received shows on return
        EXPECT_EQ(p.FieldByName(QStringLiteral("LIQUIDO")).AsDecimal(), D("0"));
        d.key(Qt::Key_Escape);
    });
}

TEST_F(OrderLookups, TheOrderFormReachesTheIntakeAndTheLookups)
{
    ordem(1, 5, "N");
    const struct {
        const char *entrada; // a quick-menu entry; empty: F8
        const char *classe;
    } casos[] = {{"MNUAbrirOrdemdeServicos", "TLCT_SERVICO_ENTRADA"},
                 {"MNUConsultarOrdemServicosCliente", "TfrmConsulta_OS_Cliente"},
                 {"MNUConsultaOrdermServiosIdentificao", "TCONSULTA_IDENTIFICACAO"},
                 {"", "TfrmBaixa_OS"}};
    // Each case uses a new order form and loads order 5 by its number before opening the next
    // window.
    for (const auto &c : casos) {
        QString aberto;
        int os = 0;
        TLCT_SERVICO f;
        FormDriver::run(f, [&](FormDriver &d) {
            d.find<QLineEdit>(QStringLiteral("dbNumero"))->setText(QStringLiteral("5"));
            d.focus(QStringLiteral("dbNumero"));
            d.key(Qt::Key_Return);
            // Put away before going on, since an open popup menu would take the F8 key in place of
            // the form.
            f.MNURapido->hide();
            // The name and the order number are read while the opened window is up, which shows
            // that the number was set before it opened.
            FormDriver::onNextModal([&](FormDriver &g) {
                aberto = g.form().objectName();
                os = OSSelecionada;
            });
            // An entry is looked up by object name among the menu's actions; if none has that name
            // nothing opens, and the name check after the run fails.
            if (*c.entrada)
                for (QAction *a : f.MNURapido->findChildren<QAction *>(QString::fromLatin1(c.entrada)))
                    a->trigger();
            else
                d.key(Qt::Key_F8);
        });
        EXPECT_EQ(aberto, QString::fromLatin1(c.classe)) << c.classe;
        EXPECT_EQ(os, 5) << c.classe;
    }
}
