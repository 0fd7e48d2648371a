// The production panel on a real database, driven by keys: what showing,
// the filters, the boxes and a timer tick bring, the customer the filters
// take, the refusals of a bad box or date, the late-order warning, the
// double click and both listings.
#include "tests/production/production_fixture.h"

#include "production/panel/production_panel_form.h"
#include "production/production_registration.h"

#include "core/access/form_launcher.h"
#include "core/kernel/query_helpers.h"
#include "core/report/report_output.h"
#include "core/report/text_report.h"
#include "core/ui/db_grid.h"
#include "core/ui/form_driver.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QTimer>

namespace {

class Painel : public ProducaoDbTest
{
protected:
    void SetUp() override
    {
        ProducaoDbTest::SetUp();
        RegistrarFormulariosProducao();
        ReportOutput::setModo(ReportOutput::Modo::Suprimido);
        EmpresaInscricao = QStringLiteral("123.456.789");
        EmpresaCNPJ = QStringLiteral("12.345.678/0001-90");
        // Customer 10 of the orders below is not inserted here; the base fixture has to supply it.
        exec(QStringLiteral("INSERT INTO CLIENTE (EMPRESA, CLIENTE, PESSOA, FANTASIA, RAZAO, CIDADE, ENDERECO, BAIRRO, "
                            "CEP, NUMERO, VENDEDOR) VALUES (1, 11, 'J', 'ACME', 'ACME INDUSTRIA LTDA', 7, 'RUA A', "
                            "'CENTRO', '80000-000', '1', 3)"));
        produto(1, "ETIQUETA 40X25", 0);
        produto(2, "ETIQUETA 100X50", 0);
        produto(1, "OUTRA EMPRESA", 0, "NAO", 0, 1.5, 2);
        // number, days ago, process, situation, customer, product, company
        op(1, 0, "01 - Arte", "N", 10, 1);
        op(2, 4, "10 - Impressão ", "N", 11, 2);
        op(3, 7, "10 - Impressão ", "N", 10, 1);
        op(4, 6, "FINALIZADO", "N", 11, 1);
        // Situation S keeps this order out of the pending lists, while the filters and boxes still
        // find it.
        op(5, 2, "10 - Impressão ", "S", 10, 2);
        op(6, 1, "01 - Arte", "N", 10, 1, 2);
        OPSelecionada = 0;
    }
    void TearDown() override
    {
        ReportOutput::setModo(ReportOutput::Modo::Interativo);
        FormRegistry::liberarInstancias();
        ProducaoDbTest::TearDown();
    }
    // Dates are counted back from today, so the ages hold whatever day the tests run. The same
    // parameter :P5 fills both EMISSAO and PEDIDO_DATA, and the note carries the order number so
    // that a test can tell which row it belongs to.
    void op(int numero, int diasAtras, const char *processo, const char *situacao, int cliente, int produtoFeito,
            int empresa = 1)
    {
        executar(dm.CONEXAO,
                 QStringLiteral("INSERT INTO ORDEM_PRODUCAO (EMPRESA, NUMERO, SITUACAO, PROCESSO, EMISSAO, PEDIDO, "
                                "PEDIDO_DATA, CLIENTE, VENDEDOR, PRODUTO, QUANTIDADE, OBSERVACAO) VALUES (:P1, :P2, :P3, "
                                ":P4, :P5, 0, :P5, :P6, 3, :P7, 100, :P8)"),
                 {empresa, numero, QString::fromLatin1(situacao), QString::fromUtf8(processo),
                  QDate::currentDate().addDays(-diasAtras), cliente, produtoFeito,
                  QStringLiteral("nota da ordem %1").arg(numero)});
    }
    // Reads the order of the rows by moving the form's own cursor, record numbers starting at 1,
    // then returns to the first row. Code that follows therefore finds row 1 current, whatever was
    // selected before.
    static QList<int> numeros(TfrmConsulta_OrdemProducao &f)
    {
        QList<int> n;
        for (int r = 1; r <= f.ORDEM.RecordCount(); ++r) {
            f.ORDEM.setRecNo(r);
            n << int(f.ORDEM.FieldByName(QStringLiteral("NUMERO")).AsInteger());
        }
        if (f.ORDEM.RecordCount())
            f.ORDEM.setRecNo(1);
        return n;
    }
    static QString contagem(TfrmConsulta_OrdemProducao &f)
    {
        return f.StatusBar->findChild<QLabel *>(QStringLiteral("SB_Panel0"))->text();
    }
    static void datas(FormDriver &d, const QString &inicio, const QString &fim)
    {
        d.type(QStringLiteral("txtDTInicial"), inicio);
        d.type(QStringLiteral("txtDTFinal"), fim);
    }
    static QString dataAtras(int dias) { return QDate::currentDate().addDays(-dias).toString(QStringLiteral("dd/MM/yyyy")); }
};

} // namespace

TEST_F(Painel, ShowingTheTimerAndRefreshBringThePendingOrdersOfTheCompany)
{
    TfrmConsulta_OrdemProducao f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_TRUE(f.Timer->isActive());
        EXPECT_EQ(f.Timer->interval(), 500000);
        // Ages 0, 4, 6 and 7 days. Order 4 is FINALIZADO but its situation is N, so it still
        // counts as pending; 5 and 6 are left out by situation and company.
        EXPECT_EQ(numeros(f), (QList<int>{1, 2, 4, 3})); // newest first
        EXPECT_EQ(contagem(f), QStringLiteral("4 Registro(s)"));
        EXPECT_EQ(f.dbObservacao->toPlainText(), QStringLiteral("nota da ordem 1"));
        EXPECT_EQ(f.ORDEM.FieldByName(QStringLiteral("FANTASIA")).AsString().trimmed(), QStringLiteral("MERCADO BOM PRECO"));
        d.click(QStringLiteral("cmdAtualizar"));
        EXPECT_EQ(numeros(f), (QList<int>{3, 4, 2, 1})); // oldest first
        // a process filter, then the timer's tick: the pending list by customer name
        datas(d, dataAtras(30), dataAtras(0));
        f.cboProcesso->setCurrentIndex(f.cboProcesso->findText(QString::fromUtf8("10 - Impressão ")));
        d.click(QStringLiteral("cmdFiltrarProcessso"));
        // Orders of 7, 4 and 2 days. Order 5 appears although its situation is S, as this filter
        // does not stop at pending ones.
        EXPECT_EQ(numeros(f), (QList<int>{3, 2, 5}));
        // Called directly, since the interval is 500 seconds. The tick replaces the filtered list
        // instead of repeating the filter.
        f.TimerTimer();
        EXPECT_EQ(f.SelecaoAtual(), SelecaoPainel::Temporizador);
        EXPECT_EQ(numeros(f), (QList<int>{4, 2, 3, 1})); // ACME INDUSTRIA, then MERCADO BOM PRECO, oldest first
        d.key(Qt::Key_Escape);
    });
    // The timer must stop with the form, or a tick would go on querying for a closed window.
    EXPECT_FALSE(f.Timer->isActive());
}

TEST_F(Painel, TheProcessFilterMatchesTheStoredTextExactly)
{
    TfrmConsulta_OrdemProducao f;
    FormDriver::run(f, [&](FormDriver &d) {
        datas(d, dataAtras(30), dataAtras(0));
        const int i = f.cboProcesso->findText(QString::fromUtf8("10 - Impressão "));
        ASSERT_GE(i, 0);
        f.cboProcesso->setCurrentIndex(i);
        d.click(QStringLiteral("cmdFiltrarProcessso"));
        EXPECT_EQ(numeros(f), (QList<int>{3, 2, 5}));
        // The stored text ends in a blank. Without it no order matches, so trimming the chosen
        // process before the query would empty the list.
        f.cboProcesso->setEditText(QString::fromUtf8("10 - Impressão"));
        d.click(QStringLiteral("cmdFiltrarProcessso"));
        EXPECT_EQ(numeros(f), QList<int>{});
        EXPECT_EQ(contagem(f), QStringLiteral("0 Registro(s)"));
    });
}

TEST_F(Painel, FiltersTakeTheCustomerTypedAndRefuseABadBoxOrDate)
{
    TfrmConsulta_OrdemProducao f;
    FormDriver::run(f, [&](FormDriver &d) {
        // the shared customer row stands on another customer
        AbrirConsulta(dm.SQL_CLIENTE, dm.CLIENTE, {11});
        d.type(QStringLiteral("txtCliente"), QStringLiteral("10"));
        datas(d, dataAtras(30), dataAtras(0));
        d.click(QStringLiteral("cmdFiltroPeriodo"));
        EXPECT_EQ(numeros(f), (QList<int>{3, 5, 1}));
        EXPECT_EQ(f.pnl_cliente->text(), QStringLiteral("MERCADO BOM PRECO LTDA"));
        const QList<int> antes = numeros(f);
        // Each case breaks one box while the others hold usable or empty values, so the message
        // has to name the box at fault.
        const struct {
            const char *cliente, *inicio, *fim, *mensagem;
        } recusas[] = {
            {"1X", "01/12/2026", "31/12/2026", "Atenção: informe o código do cliente (somente números) !"},
            {"999", "01/12/2026", "31/12/2026", "Cliente não localizado !"},
            {"", "", "31/12/2026", "Informe a data inicial !!!"},
            {"", "01/12/2026", "", "Informe a data final !!!"},
            {"", "31/02/2026", "31/12/2026", "Atenção: a data inicial não é uma data válida !"},
        };
        for (const auto &r : recusas) {
            f.txtCliente->setText(QString::fromLatin1(r.cliente));
            f.txtDTInicial->setText(QString::fromLatin1(r.inicio));
            f.txtDTFinal->setText(QString::fromLatin1(r.fim));
            d.click(QStringLiteral("cmdFiltroPeriodo"));
            EXPECT_EQ(Dialogs::shownTexts().last(), QString::fromUtf8(r.mensagem));
            EXPECT_EQ(numeros(f), antes) << r.mensagem;
        }
        // the boxes: a customer's orders in any situation, an order, a product's
        f.txtCliente->setText(QStringLiteral("11"));
        d.focus(QStringLiteral("txtCliente"));
        d.key(Qt::Key_Return);
        // Orders of 4 and 6 days, newest first, unlike the period filter. The impossible start
        // date left in its box by the last case plays no part here.
        EXPECT_EQ(numeros(f), (QList<int>{2, 4}));
        EXPECT_EQ(f.pnl_cliente->text(), QStringLiteral("ACME INDUSTRIA LTDA"));
        f.txtCliente->clear();
        d.focus(QStringLiteral("txtCliente"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(f.pnl_cliente->text(), QStringLiteral("TODOS"));
        EXPECT_EQ(numeros(f), (QList<int>{2, 4}));
        d.type(QStringLiteral("txtOP"), QStringLiteral("5"));
        d.focus(QStringLiteral("txtOP"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(numeros(f), QList<int>{5});
        // Refused as a code, so the list stays on order 5; run as SQL, the condition would have
        // let in more orders.
        f.txtOP->setText(QStringLiteral("5 OR 1=1"));
        d.focus(QStringLiteral("txtOP"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(numeros(f), QList<int>{5});
        d.type(QStringLiteral("txtProduto"), QStringLiteral("2"));
        d.focus(QStringLiteral("txtProduto"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(numeros(f), (QList<int>{5, 2}));
    });
}

TEST_F(Painel, LateWarningOnAKeyReleasedAndTheDoubleClick)
{
    QStringList abertos;
    // The gate records the class and refuses it, so the double click can be followed without
    // opening the order form. It refers to the local list, which is why it is removed at the end
    // of the test.
    DefinirPortaFormulario([&](const QString &classe) {
        abertos << classe;
        return false;
    });
    TfrmConsulta_OrdemProducao f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.click(QStringLiteral("cmdAtualizar")); // 3 (7 days), 4 (6), 2 (4), 1 (0)
        d.focus(QStringLiteral("dbgOrdem"));
        // A key is sent rather than the record set by code, because the warning is worked out when
        // a key is released.
        d.key(Qt::Key_Home);
        EXPECT_EQ(f.ORDEM.FieldByName(QStringLiteral("NUMERO")).AsInteger(), 3);
        EXPECT_TRUE(f.mAviso->isVisibleTo(&f));
        EXPECT_TRUE(f.mAviso->toPlainText().startsWith(QString::fromUtf8("O dapartamento comercial")));
        d.key(Qt::Key_Down);
        EXPECT_EQ(f.ORDEM.FieldByName(QStringLiteral("NUMERO")).AsInteger(), 4);
        // At 6 days the order is under the limit of 7, so the warning has to go away again.
        EXPECT_FALSE(f.mAviso->isVisibleTo(&f));
        EXPECT_EQ(f.dbObservacao->toPlainText(), QStringLiteral("nota da ordem 4"));
        f.dbgOrdemDblClick();
        // The number is handed over through this global, set even though the gate refuses the
        // form.
        EXPECT_EQ(OPSelecionada, 4);
        EXPECT_EQ(abertos, QStringList{QStringLiteral("TfrmOrdemProducao")});
        d.key(Qt::Key_Escape);
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtCliente"));
    });
    DefinirPortaFormulario(nullptr);
}

TEST_F(Painel, ListingsOfProductsAndOfTheOrdersOnShow)
{
    TfrmConsulta_OrdemProducao f;
    FormDriver::run(f, [&](FormDriver &d) {
        // The second print must start a fresh document: leftovers of the first would shift the
        // page number or the lines.
        for (int vez = 0; vez < 2; ++vez) {
            d.click(QStringLiteral("cmdImprimirProduto"));
            const ReportPage &p = f.RELATORIO.Documento().pages.at(0);
            EXPECT_EQ(p.text(4), QStringLiteral("Folha.........:001"));
            EXPECT_EQ(p.text(3).left(15), QStringLiteral("Ins. Estadual :"));
            // pending orders by the product's description
            EXPECT_EQ(p.text(10), QString(3, u' ') + QStringLiteral("000002") + QString(5, u' ') +
                                      QStringLiteral("ETIQUETA 100X50").leftJustified(58, u'.') + QStringLiteral("  0000002") +
                                      QString(8, u' ') + QStringLiteral("   100"));
            EXPECT_TRUE(p.text(11).startsWith(QStringLiteral("   000001     ETIQUETA 40X25")));
            EXPECT_EQ(p.text(14), QString(96, QLatin1Char('-')));
            EXPECT_EQ(p.text(15), QStringLiteral("4 registros"));
        }
        d.type(QStringLiteral("txtOP"), QStringLiteral("2"));
        d.focus(QStringLiteral("txtOP"));
        d.key(Qt::Key_Return);
        d.click(QStringLiteral("cmdImprimirOP"));
        const ReportPage &p = f.RELATORIO.Documento().pages.at(0);
        EXPECT_TRUE(p.text(1).contains(QString::fromUtf8("Relatório de Produção")));
        // each piece whole at its column, a blank between two of them
        const QString l = p.text(10);
        EXPECT_EQ(l.mid(1, 8), QStringLiteral("0000002 "));
        EXPECT_EQ(l.mid(9, 11), dataAtras(4) + QLatin1Char(' '));
        EXPECT_EQ(l.mid(20, 27), QStringLiteral("00011-ACME").leftJustified(27, u' '));
        EXPECT_EQ(l.mid(47, 27), QStringLiteral("0000002-ETIQUETA 100X50").leftJustified(27, u' '));
        // Starts at 73, the last column of the product piece, which is blank here: its 8 + 15
        // characters fill 47 to 69. The quantity then ends at 78, with a blank before the process
        // at 80.
        EXPECT_EQ(l.mid(73, 7), QStringLiteral("   100 "));
        // The stored process ends in a blank, which the printed line no longer has.
        EXPECT_EQ(l.mid(80), QString::fromUtf8("10 - Impressão"));
        EXPECT_EQ(p.text(12), QStringLiteral("1 Registro(s)"));
    });
}
