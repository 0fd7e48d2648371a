// The fiscal report forms driven by keys: each opens from its menu item with
// its caption and panel; the inbound book's F10 asks first and removes the
// period's rows only on Yes; the sheet button warns, writes and opens the
// sheet; the CFOP form's F10 writes its text file; the tax-group list is
// made afresh at each run.
#include "reports/reports_registration.h"
#include "reports/fiscal/fiscal_report_forms.h"
#include "reports/spreadsheet/xlsx_workbook.h"

#include "core/access/form_launcher.h"
#include "core/access/signed_in_user.h"
#include "core/access/user_data_module.h"
#include "core/kernel/working_context.h"
#include "core/mainmenu/main_menu_items.h"
#include "core/report/report_output.h"
#include "core/ui/dialogs.h"
#include "core/ui/form_driver.h"

#include "fiscal_seed.h"
#include "report_reading.h"
#include "tests/reports/support/report_db.h"
#include "tests/support/main_module_db.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>

#include <gtest/gtest.h>

using namespace semente_fiscal;


namespace {

// Opens the fiscal report forms, drives them by simulated keys and clicks, and checks what they
// leave behind in dialogs, the status bar, the database, files and the report document. SetUp
// fills the global state the forms work with: the period, the company name, the user module, the
// registered forms and the function that opens sheets. TearDown takes it down before the base
// class does its own part, since some of it points into the fixture. Dialog answers must be
// scripted before the key or click that brings the dialog up.
class FiscalForms : public RelatorioDbTest
{
protected:
    // Owns the user module; the global DMUsuario is only a plain pointer to it.
    std::unique_ptr<TDMUsuario> usuarios;
    // Paths handed to the sheet opener, recorded here in place of starting a spreadsheet program.
    QStringList abertas;
    void SetUp() override
    {
        RelatorioDbTest::SetUp();
        CriarModulosDeAreaDoTeste();
        EmpresaFantasia = QStringLiteral("LOJA");
        // The tests type no dates, so these globals set the period. It covers the 10/03 of
        // entradaComEscrita.
        DataInicial = QStringLiteral("01/03/2026");
        DataFinal = QStringLiteral("31/03/2026");
        usuarios = std::make_unique<TDMUsuario>(&dm.CONEXAO);
        DMUsuario = usuarios.get();
        DefinirSupervisor();
        // Printing still builds the document, which the tests read, but nothing is sent to an
        // output.
        ReportOutput::setModo(ReportOutput::Modo::Suprimido);
        RegistrarRelatoriosFiscais();
        // The function captures the fixture, so TearDown has to replace it before the fixture goes
        // away.
        DefinirAbridorPlanilha([this](const QString &c) { abertas << c; });
        cadastros(dm.CONEXAO);
    }
    // The order matters: the form instances are released while the modules still exist, and
    // DMUsuario is cleared before its object is destroyed so that it does not dangle. The user
    // module uses the base class's connection, so it goes before the base clean-up.
    void TearDown() override
    {
        DefinirAbridorPlanilha({});
        FormRegistry::liberarInstancias();
        LiberarModulosDeArea();
        DMUsuario = nullptr;
        usuarios.reset();
        RelatorioDbTest::TearDown();
    }
    long long contar(const QString &sql)
    {
        Query q(&dm.CONEXAO);
        q.setSQL(sql);
        q.Open();
        return dbvalue::toInt(q.rows().front().front());
    }
    // An invoice with a single bookkeeping row, so in these tests the rows and the invoices are
    // equal in number.
    void entradaComEscrita(int numero, int empresa = 1)
    {
        NotaEntrada n;
        n.empresa = empresa;
        n.numero = numero;
        n.entrada = QDate(2026, 3, 10);
        nota(dm.CONEXAO, n);
        escrita(dm.CONEXAO, "NF_ENTRADA_ESCRITURA", empresa, numero, 1, 1102, "10");
    }
};

TEST_F(FiscalForms, EachFormOpensFromItsMenuItem)
{
    struct Caso {
        const char *item, *classe, *caption, *titulo;
    } casos[] = {
        {"MNUNotasFiscaisEntrada", "TRELNFENTRADA", "RELATORIO", "Escrituração"},
        {"MNUNotasFiscaisSaida", "TRELNFSAIDA", "RELATÓRIO NOTAS FISCAIS", "Escrituração"},
        {"MNURelatorioEntradaCFOP", "TRELNFENTRADA_CFOP", "RELATÓRIO", "Entrada"},
        {"MNUSaidaCFOP", "TRELNFSAIDA_CFOP", "SAIDA - NOTAS FISCAIS", "Saída"},
        {"MNURELEntradaFornecedor", "TRELNFENTRADA_FORNECEDOR", "RELATÓRIO", "Entrada - Nota Fiscal"},
        {"MNURelNFSaidaDevolucao", "TRELNFSaida_DEVOLUCAO", "RELATÓRIO", "Relatório - Devolução"},
        {"MNURelatorioGrupoTributacao", "TRELSAIDA_GT", "RELATÓRIO", "Grupo - Tributação"},
        {"MNURelProdutoGrupoTributacao", "TRELPRODUTO_GT", "RELATÓRIO", "Listagem Produtos"},
        {"MNURELSadaECF", "TRELSAIDA_ECF", "RELATÓRIO NOTAS FISCAIS", "Acompanhamento ECF"},
        {"MNURelacaoFaturamentoBANCO", "TRELDEMOSTRACAO_FATURAMENTO", "Demonstrativo de faturamento",
         "Demonstrativo de faturamento"},
        {"MNUDemonstrativoICMSErrado", "TRELApuracaoICMSErrado", "RELATÓRIO", "Apuração ICMS (Shampoo)"},
        {"", "TRELAjuste_Imposto", "RELATÓRIO", "Ajustes"}, // opened by the tax-entry form's F8
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.classe);
        const QString classe = QString::fromUtf8(c.classe);
        // An empty item name means the form has no main menu entry, so only its opening is
        // checked.
        if (*c.item) {
            const ItemMenu *item = ItemMenuPrincipal(QString::fromLatin1(c.item));
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(QString::fromUtf8(item->classe), classe);
        }
        // Set inside the handler. Without it, a form that did not open would skip the checks in
        // there and the test would still pass.
        bool aberta = false;
        // Registered before the form is opened, because a modal form holds the caller until it
        // closes. The Escape at the end closes it and lets AbrirFormulario return.
        FormDriver::onNextModal([&](FormDriver &d) {
            aberta = true;
            EXPECT_EQ(d.form().objectName(), classe);
            EXPECT_EQ(d.form().windowTitle(), QString::fromUtf8(c.caption));
            EXPECT_EQ(d.find<QLabel>(QStringLiteral("lblTitulo"))->text(), QString::fromUtf8(c.titulo));
            d.key(Qt::Key_Escape);
        });
        EXPECT_TRUE(AbrirFormulario(classe));
        EXPECT_TRUE(aberta);
    }
}

TEST_F(FiscalForms, InboundBookF10AsksFirstAndRemovesThePeriodsRowsOnYes)
{
    entradaComEscrita(1);
    entradaComEscrita(2);
    entradaComEscrita(3, 2);
    TRELNFENTRADA f;
    FormDriver::run(f, [&](FormDriver &d) {
        EXPECT_EQ(f.SB->currentMessage(), QStringLiteral("F10 - Ferramentas"));
        // The first F10 is answered No: one question is shown and all three rows are still there.
        Dialogs::script({Dialogs::No});
        d.key(Qt::Key_F10);
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Confirma a operação ?")});
        EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM NF_ENTRADA_ESCRITURA")), 3);
        // Yes answers the question and Ok the closing message. That message is the second text
        // shown, index 1, so the list begins again with each script.
        Dialogs::script({Dialogs::Yes, Dialogs::Ok});
        d.key(Qt::Key_F10);
        EXPECT_EQ(Dialogs::shownTexts().value(1), QStringLiteral("Concluído !"));
    });
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM NF_ENTRADA_ESCRITURA WHERE EMPRESA = 1")), 0);
    // Company 2's row lies in the same period and must survive.
    EXPECT_EQ(contar(QStringLiteral("SELECT COUNT(*) FROM NF_ENTRADA_ESCRITURA WHERE EMPRESA = 2")), 1);
}

TEST_F(FiscalForms, SheetButtonWarnsThenWritesAndOpensANewFile)
{
    entradaComEscrita(1);
    TRELNFENTRADA f;
    FormDriver::run(f, [&](FormDriver &d) {
        // One answer for the one warning. The list compared below also shows that no other dialog
        // came up.
        Dialogs::script({Dialogs::Ok});
        d.click(QStringLiteral("cmdExcel"));
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{PlanilhaNotas::avisoAntes()});
    });
    // Exactly one file was opened, and the assertion guards the indexing that follows. The form is
    // a local variable, so its last path can still be read after it has closed.
    ASSERT_EQ(abertas.size(), 1);
    EXPECT_EQ(abertas[0], f.UltimaPlanilha);
    EXPECT_TRUE(QFile::exists(abertas[0]));
    EXPECT_TRUE(abertas[0].startsWith(PastaExportacaoInstalacao()));
}

TEST_F(FiscalForms, CfopFormLooksTheCodeUpAndItsF10WritesTheTextFile)
{
    entradaComEscrita(1);
    const QString arquivo = LivrosFiscais::CaminhoTextoCfop(LivrosFiscais::LadoTexto::Entrada);
    // Removes what an earlier run may have left, so that the file read at the end was written by
    // this one.
    QFile::remove(arquivo);
    TRELNFENTRADA_CFOP f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.focus(QStringLiteral("txtCFOP"));
        d.key(QStringLiteral("txtCFOP"), Qt::Key_Return); // empty: the focus stays
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtCFOP"));
        // A code that is not in the register brings up a message, which needs its Ok scripted
        // before Return is pressed.
        d.type(QStringLiteral("txtCFOP"), QStringLiteral("9999"));
        Dialogs::script({Dialogs::Ok});
        d.key(QStringLiteral("txtCFOP"), Qt::Key_Return);
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("REGISTRO INEXISTENTE !!!")});
        // Replaces the rejected 9999 as a whole, so nothing of it remains in front of the new
        // code.
        f.codigo(QStringLiteral("txtCFOP"))->setText(QStringLiteral("1102"));
        d.key(QStringLiteral("txtCFOP"), Qt::Key_Return);
        EXPECT_EQ(f.painel(QStringLiteral("txtCFOP"))->text(), QStringLiteral("COMPRA PARA COMERCIALIZACAO"));
        // The printing makes the document whose heading is checked after the form has closed; F10
        // then writes the file separately.
        d.click(QStringLiteral("cmdImprimir"));
        d.key(Qt::Key_F10);
        // The message is compared with a fixed text, while the file itself is looked for at the
        // path given by CaminhoTextoCfop.
        EXPECT_EQ(f.SB->currentMessage(), QStringLiteral("c:\\entrada.txt Gerado...."));
    });
    EXPECT_EQ(EscritaAparada(f.RELATORIO().RELATORIO.Documento().pages.at(0), 4, 1),
              QStringLiteral("CFOP:1102-COMPRA PARA COMERCIALIZACAO"));
    QFile t(arquivo);
    ASSERT_TRUE(t.open(QIODevice::ReadOnly));
    // One record for the one invoice: 161 characters of data plus carriage return and line feed.
    EXPECT_EQ(t.readAll().size(), 163);
}

TEST_F(FiscalForms, TaxGroupListIsMadeAfreshAtEachRun)
{
    NotaSaida n;
    n.numero = 7;
    n.emissao = QDate(2026, 3, 2);
    n.cancelada = QStringLiteral("S"); // listed even when cancelled
    nota(dm.CONEXAO, n);
    // Item 2 of invoice 7, which the list shows padded as 002 and 0000007.
    executar(dm.CONEXAO, QStringLiteral("INSERT INTO NF_SAIDA_ITEM (EMPRESA, NUMERO, ITEM, PRODUTO, QTD, VALOR, ALIQUOTA, "
                                    "CFOP, CST_ICMS, CST_PIS, CST_COFINS, CST_IPI, GRUPO_RFB) VALUES (1, 7, 2, 1, 1, 1, "
                                    "1, 5102, 0, 4, 4, 0, 0)"));
    TRELSAIDA_GT f;
    FormDriver::run(f, [&](FormDriver &d) {
        d.click(QStringLiteral("cmdImprimir"));
        // The second click repeats the run on the same form. A list that was not cleared first
        // would hold the line twice.
        d.click(QStringLiteral("cmdImprimir"));
        EXPECT_EQ(f.mCritica->toPlainText(), QStringLiteral("Lançamento = 0000007 ITEM = 002"));
    });
    // The document is made anew as well: after two runs it still has one page.
    EXPECT_EQ(f.RELATORIO().RELATORIO.Documento().pageCount(), 1);
}

} // namespace
