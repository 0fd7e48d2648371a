// An approved order goes the whole way a clerk takes it, by keys: the order
// form's NFe action writes the invoice (the wait form standing meanwhile,
// the status panel then naming the next fiscal number); the order's fiscal
// record opens the invoice form on it, where a line is changed and saved;
// its tools open the closing form, where the freight is typed and saved;
// the book rows are rebuilt; F8 then shows them. The rows of the invoice,
// its lines and its book are read back from the database after each step.
#include "tests/registers/register_fixture.h"
#include "tests/invoicing/order_invoicing/invoicing_seed.h"
#include "tests/invoicing/order_invoicing/neighbour_forms.h"
#include "tests/support/main_module_db.h"

#include "invoicing/invoice_form.h"
#include "invoicing/invoicing_registration.h"
#include "invoicing/order_invoicing_flow.h"
#include "sales/order_item_dataset.h"
#include "core/forms/edit_grid.h"
#include "sales/order_form.h"

#include "core/access/user_data_module.h"
#include "core/kernel/startup.h"
#include "core/mainmenu/main_menu.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <ostream>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace
{

constexpr int kPedido = 700;

// counts the times the shared wait form is shown
class ContadorDeExibicoes : public QObject
{
public:
    int vezes = 0;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::Show)
            ++vezes;
        return QObject::eventFilter(o, e);
    }
};

class InvoicingEndToEnd : public RegisterFormsTest
{
protected:
    void SetUp() override
    {
        RegisterFormsTest::SetUp();
        EmpresaUF = QStringLiteral("PR");
        InstalarCalculosPrincipais();
        CriarModulosDeAreaDoTeste();
        RegistrarFormulariosFaturamento();
        dmu = std::make_unique<TDMUsuario>();
        DMUsuario = dmu.get();
        FormularioVizinho::registrar({"TfrmSPEDNFe", "TfrmNFSAIDA_ESCRITURA"}, abertos);
        // the number is confirmed (its own dialog has its own tests)
        DefinirConfirmacaoNota([] { return true; });
        espera = new TProcessando;
        espera->installEventFilter(&exibicoes);
        Processando = espera;

        ASSERT_TRUE(semente::pedidoAprovadoParaNota(dm.CONEXAO, kPedido, QDate::currentDate()));
    }
    void TearDown() override
    {
        Processando = nullptr;
        delete espera;
        DefinirConfirmacaoNota({});
        DMUsuario = nullptr;
        RegisterFormsTest::TearDown();
    }

    // the rows of a statement, each as its columns joined by "|" (numbers
    // without trailing zeros, "-" for null)
    QStringList linhas(const QString &sql)
    {
        ::Query q(&dm.CONEXAO);
        q.setSQL(sql);
        q.Open();
        QStringList r;
        for (const Row &linha : q.rows()) {
            QStringList c;
            for (const QVariant &v : linha) {
                if (dbvalue::isNull(v)) {
                    c << QStringLiteral("-");
                    continue;
                }
                QString t = dbvalue::toString(v).trimmed();
                if (t.contains(QLatin1Char('.'))) {
                    while (t.endsWith(QLatin1Char('0')))
                        t.chop(1);
                    if (t.endsWith(QLatin1Char('.')))
                        t.chop(1);
                }
                c << t;
            }
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }
    QStringList cabecalho()
    {
        return linhas(QStringLiteral("SELECT NF, PEDIDO, TOTAL_PRODUTO, IPI, FRETE, TOTAL, VALOR_CONTABIL, "
                                     "BASE_CALCULO_ICMS, ICMS FROM NF_SAIDA WHERE EMPRESA = 1 AND NUMERO = %1")
                          .arg(numero));
    }
    QStringList itens()
    {
        return linhas(QStringLiteral("SELECT ITEM, PRODUTO, QTD, VALOR, BASE_CALCULO_ICMS, BASE_CALCULO_IPI, IPI FROM "
                                     "NF_SAIDA_ITEM WHERE EMPRESA = 1 AND NUMERO = %1 ORDER BY ITEM")
                          .arg(numero));
    }
    QStringList livro()
    {
        return linhas(QStringLiteral("SELECT CST_ICMS, CFOP, VALOR_CONTABIL, BASE_CALCULO, ALIQUOTA, VALOR_ICMS "
                                     "FROM NF_SAIDA_ESCRITURA WHERE EMPRESA = 1 AND NUMERO = %1 ORDER BY SEQUENCIA")
                          .arg(numero)) +
               linhas(QStringLiteral("SELECT 'IPI', CFOP, CST, VALOR_CONTABIL, BASE_CALCULO_IPI, ALIQUOTA, IPI FROM "
                                     "NF_SAIDA_ESCRITURA_IPI WHERE EMPRESA = 1 AND NUMERO = %1 ORDER BY SEQUENCIA")
                          .arg(numero));
    }
    // what the customer owes: the receivable's total and the sum of its instalments
    QStringList receber()
    {
        return linhas(QStringLiteral("SELECT R.TOTAL, (SELECT SUM(PA.VALOR) FROM RECEBER_PARCELA PA WHERE PA.RECEBER = "
                                     "R.RECEBER) FROM RECEBER R WHERE R.EMPRESA = 1 AND R.PEDIDO = %1")
                          .arg(kPedido));
    }
    static void substituir(FormDriver &d, const char *nome, const QString &texto)
    {
        d.focus(QString::fromLatin1(nome));
        d.find<QLineEdit>(QString::fromLatin1(nome))->selectAll();
        d.type(texto);
    }
    static QString vistos() { return Dialogs::shownTexts().join(QLatin1Char('|')); }

    std::unique_ptr<TDMUsuario> dmu;
    TProcessando *espera = nullptr;
    ContadorDeExibicoes exibicoes;
    QStringList abertos;
    int numero = 0;
};

TEST_F(InvoicingEndToEnd, ApprovedOrderToInvoiceToChangedLineToClosingToRebuiltBookRows)
{
    TLCT_VENDA venda;
    FormDriver::run(venda, [&](FormDriver &d) {
        d.type(QStringLiteral("dbPedido"), QString::number(kPedido));
        d.key(Qt::Key_Return);
        venda.MNURapido->hide();

        // 1. the NFe action: the question, the invoice written behind the
        // wait form, the NF-e form opened on it
        Dialogs::script({Dialogs::Yes});
        FormDriver::onNextModal([](FormDriver &) {});
        venda.findChild<QAction *>(QStringLiteral("acNFe"))->trigger();
        EXPECT_TRUE(Dialogs::shownTexts().contains(QStringLiteral("Deseja gerar nota NFe ?"))) << vistos().toStdString();
        numero = int(dbvalue::toInt(scalar(QStringLiteral("SELECT NUMERO FROM NF_SAIDA WHERE EMPRESA = 1 AND "
                                                           "PEDIDO = %1").arg(kPedido))));
        ASSERT_GT(numero, 0);
        EXPECT_EQ(abertos, QStringList{QStringLiteral("TfrmSPEDNFe:%1").arg(numero)});
        EXPECT_GE(exibicoes.vezes, 1);
        EXPECT_FALSE(espera->isVisible());
        EXPECT_EQ(venda.lblCertificado->text(), QStringLiteral("Próxima NFe = %1")
                                                    .arg(semente::kNumeroInicial + 1, 6, 10, QLatin1Char('0')));
        EXPECT_EQ(cabecalho(), QStringList{QStringLiteral("100|700|40|4|0|44|44|40|7.2")});
        // the order's 40 approved, the invoice's 44 (with its IPI) owed
        EXPECT_EQ(receber(), QStringList{QStringLiteral("44|44")});
        EXPECT_EQ(itens(), (QStringList{QStringLiteral("1|101|3|10|30|30|3"), QStringLiteral("2|102|2|5|10|10|1")}));
        // the book's accounting value is the document's: its IPI too
        EXPECT_EQ(livro(), (QStringList{QStringLiteral("0|5102|44|40|18|7.2"), QStringLiteral("IPI|5102|50|44|40|10|4")}));

        // 2. the order's fiscal record opens the invoice form on the invoice
        FormDriver::onNextModal([&](FormDriver &nf) {
            auto &f = static_cast<TLCT_NFSAIDA &>(nf.form());
            ASSERT_FALSE(f.Dados().IsEmpty());
            EXPECT_EQ(InteiroDaColuna(f.Dados(), "NUMERO"), numero);
            // line 1: 5 instead of 3
            nf.key(Qt::Key_F3);
            ASSERT_TRUE(f.editando());
            DMEscrita->SAIDA_ITEM.First();
            nf.focus(QStringLiteral("dbgITEM"));
            f.dbgITEM->focarCampo(QStringLiteral("QTD"));
            nf.type(QStringLiteral("5"));
            nf.key(Qt::Key_Return);
            nf.key(Qt::Key_Return);
            nf.key(Qt::Key_F5);
            ASSERT_FALSE(f.editando()) << vistos().toStdString();
            // the line is stored with the IPI of its new base; the totals and
            // the book wait for their rebuild
            EXPECT_EQ(itens(), (QStringList{QStringLiteral("1|101|5|10|50|50|5"), QStringLiteral("2|102|2|5|10|10|1")}));
            EXPECT_EQ(cabecalho(), QStringList{QStringLiteral("100|700|40|4|0|44|44|40|7.2")});

            // 3. the tools' closing: the freight typed and saved
            FormDriver::onNextModal([&](FormDriver &fecha) {
                fecha.key(Qt::Key_F3);
                ASSERT_EQ(DMEscrita->SAIDA.State(), DataSetState::Edit);
                substituir(fecha, "dbFrete", QStringLiteral("12,50"));
                fecha.key(Qt::Key_F5);
                ASSERT_EQ(DMEscrita->SAIDA.State(), DataSetState::Browse) << vistos().toStdString();
                fecha.key(Qt::Key_Escape);
            });
            f.findChild<QAction *>(QStringLiteral("MNUFechamento"))->trigger();
            EXPECT_EQ(linhas(QStringLiteral("SELECT FRETE FROM NF_SAIDA WHERE NUMERO = %1").arg(numero)),
                      QStringList{QStringLiteral("12.5")});
            nf.key(Qt::Key_Escape);
        });
        venda.findChild<QAction *>(QStringLiteral("MNULivroFiscalAbrirLanamentoFiscal"))->trigger();
        venda.MNURapido->hide();
    });

    // 4. the book rows rebuilt from the changed line; the header's totals
    // from them, the freight kept in the total, which is the NF-e's vNF:
    // the products, the IPI of the changed lines (6.00) and the freight
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    Dialogs::script({Dialogs::Yes});
    FormDriver::onNextModal([&](FormDriver &d) {
        d.find<QLineEdit>(QStringLiteral("txtDataInicial"))->setText(hoje);
        d.find<QLineEdit>(QStringLiteral("txtDataFinal"))->setText(hoje);
        d.click(QStringLiteral("cmdOK"));
        EXPECT_EQ(d.find<QLabel>(QStringLiteral("pnlStatus"))->text(), QStringLiteral("1 nota(s) escriturada(s)"));
    });
    EXPECT_TRUE(ExecutarItemMenu(QStringLiteral("MNUEscrituracaoSaida")));
    EXPECT_EQ(livro(), (QStringList{QStringLiteral("0|5102|78.5|60|18|10.8"), QStringLiteral("IPI|5102|50|78.5|60|10|6")}));
    EXPECT_EQ(cabecalho(), QStringList{QStringLiteral("100|700|60|6|12.5|78.5|78.5|60|10.8")});
    EXPECT_EQ(receber(), QStringList{QStringLiteral("78.5|78.5")});

    // 5. F8 on the invoice: it has its rows, so they are shown, not written again
    NumeroNFSaida = numero;
    abertos.clear();
    Dialogs::script({});
    TLCT_NFSAIDA nota;
    FormDriver::run(nota, [&](FormDriver &d) {
        FormDriver::onNextModal([](FormDriver &) {});
        d.key(Qt::Key_F8);
    });
    EXPECT_EQ(abertos, QStringList{QStringLiteral("TfrmNFSAIDA_ESCRITURA:%1").arg(numero)});
    EXPECT_FALSE(vistos().contains(QStringLiteral("Não Esta Escriturada"))) << vistos().toStdString();
    EXPECT_EQ(livro(), (QStringList{QStringLiteral("0|5102|78.5|60|18|10.8"), QStringLiteral("IPI|5102|50|78.5|60|10|6")}));
}

} // namespace
