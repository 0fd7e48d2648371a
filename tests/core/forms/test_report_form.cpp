// The parameter panel of the text reports: period, code edits with search
// and look-up, and the run behind "&Imprimir".
#include "core/forms/report_form.h"
#include "core/kernel/error_handler.h"
#include "core/kernel/working_context.h"
#include "core/report/report_output.h"
#include "core/ui/dialogs.h"
#include "core/ui/form_driver.h"

#include <QCheckBox>
#include <QFile>
#include <QRadioButton>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Runs the report parameter form against canned data and checks both what the user sees and what
// reaches the report. The form is built around a small report class and puts the entered values
// into that report's Parametros; consultas() reads them back when the run asks for its queries. A
// FonteMemoria stands in for the database, finding rows by the SQL text and recording the
// parameters of each query opened. The fixture sets the period, output mode, dialog answers and
// log path before every test, because these are shared by the whole process.
const QString kSql = QStringLiteral("SELECT CLIENTE, RAZAO, TOTAL FROM PEDIDO WHERE EMPRESA = :EMPRESA "
                                    "AND EMISSAO BETWEEN :INICIO AND :FINAL AND CLIENTE = :CLIENTE");

class RelatorioTeste : public RelatorioDoPainel
{
public:
    QStringList statusVisto; // the status text at every query opened

protected:
    QString titulo() const override { return QStringLiteral("RELATORIO DE TESTE "); }
    QStringList cabecalhoColunas() const override { return {QStringLiteral("CLIENTE RAZAO")}; }
    int limitePagina() const override { return 63; }
    QList<ConsultaRelatorio> consultas() const override
    {
        // The values are read when the run asks for the query, so each run binds what the form
        // holds at that time. CLIENTE is bound as entered, as text, and the first test reads it
        // back as "7".
        return {{kSql,
                 {{QStringLiteral("EMPRESA"), 1},
                  {QStringLiteral("INICIO"), DataInicio()},
                  {QStringLiteral("FINAL"), DataFinal()},
                  {QStringLiteral("CLIENTE"), Parametros.value(QStringLiteral("CLIENTE"))}}}};
    }
    QList<ColunaRelatorio> colunas() const override
    {
        // The numbers are the start column and the width. Code 7 prints as "00007" in columns 1 to
        // 5, columns 6 and 7 stay blank and the name starts in column 8, which gives the "00007
        // ALFA LTDA" that the first test looks for.
        return {ColunaRelatorio::zeros(QStringLiteral("CLIENTE"), 1, 5),
                ColunaRelatorio::texto(QStringLiteral("RAZAO"), 8, 30),
                ColunaRelatorio::valor(QStringLiteral("TOTAL"), 80, QStringLiteral("###,##0.00"), true)};
    }
};

// GoogleTest builds a new fixture for every test, so the source, the report and the search answer
// start fresh. Inside a test that loops over cases they are shared by all the passes.
class ReportForm : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The reset comes before the two dates so that it cannot undo them. The form takes its
        // opening period from these globals.
        ResetWorkingContext();
        DataInicial = QStringLiteral("01/11/2026");
        DataFinal = QStringLiteral("30/11/2026");
        // Nothing is sent out, yet the document is still built, so a test can read its pages after
        // the run.
        ReportOutput::setModo(ReportOutput::Modo::Suprimido);
        // The key must be the very text that consultas() returns. The rows are not filtered by the
        // bound values: a run for client 7 still gets both, so the tests check the filter through
        // the recorded parameters.
        fonte.tabelas[kSql] = {{QStringLiteral("CLIENTE"), QStringLiteral("RAZAO"), QStringLiteral("TOTAL")},
                               {{7, QStringLiteral("ALFA LTDA"), 10.5}, {12, QStringLiteral("BETA SA"), 2.25}}};
        rel.setFonte(&fonte);
        // Starts with no dialog answers. A test that expects a message scripts its own answer
        // first.
        Dialogs::script({});
        // the error window's entries go to the test's own folder
        TTrataErro::setCaminhoLog(pastaLog.filePath(QStringLiteral("ERP.LOG")));
    }
    void TearDown() override
    {
        Dialogs::reset();
        // The temporary folder is deleted with the fixture, after this method, so the process-wide
        // log path must stop pointing into it.
        TTrataErro::setCaminhoLog(QString());
    }
    QTemporaryDir pastaLog;

    CodigoRelatorio cliente()
    {
        CodigoRelatorio c;
        c.edit = QStringLiteral("txtCliente");
        c.painel = QStringLiteral("pnlCliente");
        c.rotulo = QStringLiteral("Cliente");
        c.parametro = QStringLiteral("CLIENTE");
        // Reads the member when F1 is pressed, not when the field is added, so a test can change
        // the search's answer between two key presses.
        c.pesquisa = [this] { return retornoPesquisa; };
        // Knows one client, "7". An empty optional means the code was not found, which is how "99"
        // leads to the notice.
        c.consulta = [](const QString &cod) -> std::optional<QString> {
            if (cod == QLatin1String("7"))
                return QStringLiteral("ALFA LTDA");
            return std::nullopt;
        };
        c.avisoEmCaixa = true;
        return c;
    }

    // Declared before rel, which is given its address, so it is destroyed after the report that
    // uses it.
    FonteMemoria fonte;
    RelatorioTeste rel;
    QString retornoPesquisa;
};

TEST_F(ReportForm, ShowsTheWorkingPeriodAndRunsThroughImprimir)
{
    FormRelatorio f(rel, QStringLiteral("Relatório de Teste"));
    f.adicionarCodigo(cliente());
    FormDriver::run(f, [&](FormDriver &d) {
        // The title given to the constructor does not become the caption; without setCaption the
        // form shows this default.
        EXPECT_EQ(f.Caption(), QStringLiteral("RELATÓRIO"));
        EXPECT_EQ(f.inicio(), QStringLiteral("01/11/2026"));
        EXPECT_EQ(f.fim(), QStringLiteral("30/11/2026"));
        d.find<QLineEdit>(QStringLiteral("txtCliente"))->setText(QStringLiteral("7"));
        d.click(QStringLiteral("cmdImprimir"));
        d.click(QStringLiteral("cmdImprimir")); // a second run starts afresh
        EXPECT_TRUE(d.isOpen());
        EXPECT_TRUE(f.SB->currentMessage().isEmpty());
        d.click(QStringLiteral("cmdSair"));
        EXPECT_FALSE(d.isOpen());
    });
    // Two runs with one query each. The checks below look at the last one.
    ASSERT_EQ(fonte.abertas.size(), 2u);
    const QVariantMap &p = fonte.abertas.back().parametros;
    EXPECT_EQ(p.value(QStringLiteral("INICIO")).toDate(), QDate(2026, 11, 1));
    EXPECT_EQ(p.value(QStringLiteral("FINAL")).toDate(), QDate(2026, 11, 30));
    EXPECT_EQ(p.value(QStringLiteral("CLIENTE")).toString(), QStringLiteral("7"));
    // Two records and 12.75 (10.50 + 2.25) are the figures of one run. Had the second click added
    // to the first, they would be 4 and 25.50.
    EXPECT_EQ(rel.Registros, 2);
    EXPECT_EQ(rel.totalGeral(QStringLiteral("TOTAL")), Decimal::fromString(QStringLiteral("12.75")));
    const ReportDocument &doc = rel.RELATORIO.Documento();
    ASSERT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(doc.pages[0].text(7).startsWith(QStringLiteral("00007  ALFA LTDA")));
    EXPECT_TRUE(Dialogs::shownTexts().isEmpty());
}

TEST_F(ReportForm, AnInvalidDateStopsTheRunBeforeAnyQuery)
{
    // A day that does not exist, an empty end and an empty start: an empty date is refused too,
    // not taken as an open period.
    const struct {
        const char *inicio, *fim;
    } casos[] = {{"31/02/2026", "30/11/2026"}, {"01/11/2026", ""}, {"", "30/11/2026"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.inicio) + " - " + c.fim);
        // Scripted anew in each pass, for one message. The check for exactly one text below relies
        // on the earlier passes' texts being gone.
        Dialogs::script({Dialogs::Ok});
        FormRelatorio f(rel, QStringLiteral("Relatório de Teste"));
        FormDriver::run(f, [&](FormDriver &) {
            f.txtDTInicio->setText(QString::fromUtf8(c.inicio));
            f.txtDTFinal->setText(QString::fromUtf8(c.fim));
            f.Imprimir();
            EXPECT_TRUE(f.SB->currentMessage().isEmpty()); // wait state closed
            f.Close();
        });
        // The source is shared by all the passes, so this also holds for the cases before.
        EXPECT_TRUE(fonte.abertas.empty());
        ASSERT_EQ(Dialogs::shownTexts().size(), 1);
        // the error handler shows its messages in capitals
        EXPECT_TRUE(Dialogs::shownTexts()[0].contains(QStringLiteral("não é uma data válida"), Qt::CaseInsensitive))
            << Dialogs::shownTexts()[0].toStdString();
    }
    // the error window's entries, in the test's folder
    EXPECT_TRUE(QFile::exists(pastaLog.filePath(QStringLiteral("ERP.LOG"))));
}

TEST_F(ReportForm, F1FillsTheCodeAndEnterLooksTheNameUp)
{
    FormRelatorio f(rel, QStringLiteral("Relatório de Teste"));
    f.adicionarCodigo(cliente());
    QLineEdit *cod = nullptr;
    QLabel *pnl = nullptr;
    FormDriver::run(f, [&](FormDriver &d) {
        cod = d.find<QLineEdit>(QStringLiteral("txtCliente"));
        pnl = d.find<QLabel>(QStringLiteral("pnlCliente"));
        d.focus(QStringLiteral("txtCliente"));
        // a search closed without a pick ("0" or nothing) leaves the edit as it was
        for (const char *nada : {"0", ""}) {
            retornoPesquisa = QString::fromUtf8(nada);
            d.key(Qt::Key_F1);
            EXPECT_TRUE(cod->text().isEmpty());
        }
        d.key(Qt::Key_Return); // empty: all
        EXPECT_EQ(pnl->text(), QStringLiteral("Todos"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("cmdImprimir"));

        retornoPesquisa = QStringLiteral("7");
        d.focus(QStringLiteral("txtCliente"));
        d.key(Qt::Key_F1);
        EXPECT_EQ(cod->text(), QStringLiteral("7"));
        EXPECT_EQ(pnl->text(), QStringLiteral("Todos")); // F1 leaves the panel to Enter
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtCliente"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(pnl->text(), QStringLiteral("ALFA LTDA"));
        EXPECT_EQ(d.focusedName(), QStringLiteral("cmdImprimir"));

        // not found: the notice, the code kept and the focus back on it
        Dialogs::script({Dialogs::Ok});
        d.focus(QStringLiteral("txtCliente"));
        cod->setText(QStringLiteral("99"));
        d.key(Qt::Key_Return);
        EXPECT_EQ(Dialogs::shownTexts(), QStringList{QStringLiteral("Registro não localizado !!!")});
        EXPECT_EQ(cod->text(), QStringLiteral("99"));
        // The name found for "7" must not stay beside a code that does not exist.
        EXPECT_TRUE(pnl->text().isEmpty());
        EXPECT_EQ(d.focusedName(), QStringLiteral("txtCliente"));

        d.key(Qt::Key_Escape);
        EXPECT_FALSE(d.isOpen());
    });
}

TEST_F(ReportForm, SwitchesOfAReport_EnterInTheEndDate_OwnKey_ExtraControls_Labels)
{
    for (const bool enterImprime : {false, true}) {
        SCOPED_TRACE(enterImprime ? "Enter runs" : "Enter moves on");
        // The source outlives the pass, and the count of opened queries below is per pass.
        fonte.abertas.clear();
        FormRelatorio f(rel, QStringLiteral("Relatório de Teste"));
        f.setCaption(QStringLiteral("COMISSÕES"));
        f.setRotulosData(QStringLiteral("Data Inicial"), QStringLiteral("Data Final"));
        f.adicionarCodigo(cliente());
        f.adicionarCaixa(QStringLiteral("chkMarca"), QStringLiteral("Por marca"), QStringLiteral("MARCA"));
        // Each option gives its control name, its label and the value stored under MODO when it is
        // chosen, so rbCadastro yields "C".
        f.adicionarOpcoes(QStringLiteral("Modo"),
                          {{QStringLiteral("rbVisita"), QStringLiteral("Visita"), QStringLiteral("V")},
                           {QStringLiteral("rbCadastro"), QStringLiteral("Cadastro"), QStringLiteral("C")}},
                          QStringLiteral("MODO"));
        f.adicionarEdit(QStringLiteral("txtDias"), QStringLiteral("Dias"), QStringLiteral("DIAS"));
        f.setEnterImprime(enterImprime);
        int f10 = 0;
        f.setTecla(Qt::Key_F10, [&] { ++f10; });
        FormDriver::run(f, [&](FormDriver &d) {
            EXPECT_EQ(f.Caption(), QStringLiteral("COMISSÕES"));
            EXPECT_EQ(d.find<QLabel>(QStringLiteral("lblDATAInicial"))->text(), QStringLiteral("Data Inicial"));
            EXPECT_EQ(d.find<QLabel>(QStringLiteral("lblDATAFinal"))->text(), QStringLiteral("Data Final"));
            d.find<QLineEdit>(QStringLiteral("txtCliente"))->setText(QStringLiteral("7"));
            d.find<QCheckBox>(QStringLiteral("chkMarca"))->setChecked(true);
            d.find<QRadioButton>(QStringLiteral("rbCadastro"))->setChecked(true);
            d.find<QLineEdit>(QStringLiteral("txtDias"))->setText(QStringLiteral(" 30 "));
            d.focus(QStringLiteral("txtDTFinal"));
            d.key(Qt::Key_F10);
            EXPECT_EQ(f10, 1);
            d.key(Qt::Key_Return);
            // With the switch on, Enter in the end date runs the report and leaves the focus
            // there. With it off, no query is opened and the focus goes to the first field added,
            // txtCliente.
            EXPECT_EQ(fonte.abertas.size(), enterImprime ? 1u : 0u);
            EXPECT_EQ(d.focusedName(), enterImprime ? QStringLiteral("txtDTFinal") : QStringLiteral("txtCliente"));
            // Runs the report in both passes, so the parameters checked after closing are filled
            // even when Enter only moved the focus.
            d.click(QStringLiteral("cmdImprimir"));
            d.click(QStringLiteral("cmdSair"));
        });
        // The box is stored as a bool, the option as its value, and the edit without its outer
        // blanks: " 30 " arrives as "30".
        EXPECT_EQ(rel.Parametros.value(QStringLiteral("MARCA")), QVariant(true));
        EXPECT_EQ(rel.Parametros.value(QStringLiteral("MODO")).toString(), QStringLiteral("C"));
        EXPECT_EQ(rel.Parametros.value(QStringLiteral("DIAS")).toString(), QStringLiteral("30"));
    }
}

} // namespace
