/*
 * Builds the windows from which the fiscal reports are run. FormRelatorioFiscal ties a report
 * object to a data source and hands it the working company when the window is shown; the derived
 * forms add their labels, code lookups, extra buttons and F10 actions. Handlers read the period
 * from the date fields, call the report, spreadsheet or LivrosFiscais functions and pass
 * exceptions to tratarErro. Long jobs show their progress through status().
 */
#include "fiscal_report_forms.h"

#include "reports/spreadsheet/xlsx_workbook.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/data/query.h"
#include "core/kernel/error_handler.h"
#include "core/kernel/form_connection.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/report/format_float.h"
#include "core/ui/dialogs.h"
#include "core/ui/keys.h"

#include <QApplication>
#include <QBoxLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>

namespace {

// Answers null while VIVudorov does not exist; fonte_ is built with whatever this gives at
// construction.
Connection *ConexaoFiscal() { return VIVudorov ? &VIVudorov->CONEXAO : nullptr; }

// the name of a code in a register, or nothing when the code is not there
std::optional<QString> NomeDoCodigo(const QString &sql, const QString &codigo)
{
    // Blanks around the code are dropped, and text that is not an integer, empty text included,
    // answers "not found" without a query.
    bool ok = false;
    const int n = codigo.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    Query q(&ConexaoDoFormulario(nullptr));
    q.setSQL(sql);
    // Every statement passed in must name its parameter CODIGO and select the name as its first
    // column.
    q.setParam(QStringLiteral("CODIGO"), n);
    q.Open();
    if (q.rows().empty())
        return std::nullopt;
    // A row with an empty name still gives a value, an empty string, so callers can tell it from a
    // code that does not exist.
    return dbvalue::toString(q.rows().front().front()).trimmed();
}

} // namespace

// ------------------------------------------------------------ the panel

FormRelatorioFiscal::FormRelatorioFiscal(RelatorioDoPainel &r, const QString &classe, const QString &caption,
                                         const QString &titulo, QWidget *parent)
    : FormRelatorio(r, titulo, parent), rel_(r), fonte_(ConexaoFiscal())
{
    setObjectName(classe);
    setCaption(caption);
    // The report receives the address of the form's own fonte_, so it must not read through it
    // once the form is gone. The call also needs the report to be fully built before this
    // constructor runs.
    rel_.setFonte(&fonte_);
}

// The company is copied at each showing and not in the constructor, and before the base class's
// FormShow, so whatever that does already finds the current company in the context.
void FormRelatorioFiscal::FormShow()
{
    rel_.contexto.EmpresaAtual = EmpresaAtual;
    rel_.contexto.EmpresaFantasia = EmpresaFantasia;
    FormRelatorio::FormShow();
}

// Changes the object name as well as the caption, so a search by name must look for "cmdOK" on
// these forms, while the member is still cmdImprimir.
void FormRelatorioFiscal::botaoOK()
{
    cmdImprimir->setText(QStringLiteral("&OK"));
    cmdImprimir->setObjectName(QStringLiteral("cmdOK"));
}

QPushButton *FormRelatorioFiscal::botaoExtra(const QString &nome, const QString &texto)
{
    auto *b = new QPushButton(texto, Box);
    b->setObjectName(nome);
    // Qt lets Enter press an auto-default button in a dialog; switching that off keeps the key
    // from starting the extra action.
    b->setAutoDefault(false);
    // the row of "&OK" and "&Sair" is the panel's last layout
    auto *corpo = qobject_cast<QBoxLayout *>(Box->layout());
    // Box must already hold its rows, since the last item is used without a test. If that item is
    // not a box layout, the button is still created but placed in no row.
    auto *botoes = corpo ? qobject_cast<QBoxLayout *>(corpo->itemAt(corpo->count() - 1)->layout()) : nullptr;
    if (botoes)
        botoes->insertWidget(1, b);
    // The button stands second in the row but comes after cmdSair in the tab order.
    setTabOrder(cmdSair, b);
    return b;
}

void FormRelatorioFiscal::abaixoDoPainel(QWidget *w)
{
    // Inserts before the root layout's last item, so that item stays at the bottom and successive
    // widgets stack in call order. With two items, the first widget goes to index 1 and the next
    // to index 2, below it.
    if (auto *raiz = qobject_cast<QBoxLayout *>(layout()))
        raiz->insertWidget(raiz->count() - 1, w, 1);
}

QDate FormRelatorioFiscal::dataInicio() const { return StandardReport::converterData(inicio()); }
QDate FormRelatorioFiscal::dataFim() const { return StandardReport::converterData(fim()); }

void FormRelatorioFiscal::status(const QString &texto)
{
    SB->showMessage(texto);
    // The handlers hold the event loop while they work, so the message would not be painted
    // without this call. It also delivers waiting clicks and keys, so other handlers may run
    // before status() returns.
    QCoreApplication::processEvents();
}

QString GerarPlanilhaDoLivro(FormRelatorioFiscal &, PlanilhaNotas::Lado lado, FonteRelatorio &fonte,
                             const QDate &inicio, const QDate &fim)
{
    // The workbook is finished before it is opened. If either step throws, no path is returned and
    // the caller's UltimaPlanilha keeps its earlier value.
    const QString caminho =
        PlanilhaNotas::Gerar(fonte, lado, EmpresaAtual, inicio, fim, PastaExportacaoInstalacao());
    AbrirPlanilha(caminho);
    return caminho;
}

// ------------------------------------------------------------ inbound book

TRELNFENTRADA::TRELNFENTRADA(QWidget *parent)
    : FormRelatorioFiscal(relatorio, QStringLiteral("TRELNFENTRADA"), QStringLiteral("RELATORIO"),
                          QStringLiteral("Escrituração"), parent)
{
    botaoOK();
    setRotulosData(QStringLiteral("Data Incial"), QStringLiteral("Data Final"));
    cmdExcel = botaoExtra(QStringLiteral("cmdExcel"), QStringLiteral("Gerar Planilha Excel"));
    connect(cmdExcel, &QPushButton::clicked, this, [this] { cmdExcelClick(); });
    // The status bar calls F10 just "Ferramentas", but the key goes straight to ExcluirMovimento,
    // which asks before removing anything.
    setTecla(Qt::Key_F10, [this] { ExcluirMovimento(); });
    SB->showMessage(QStringLiteral("F10 - Ferramentas"));
}

void TRELNFENTRADA::cmdExcelClick()
{
    Dialogs::Information(PlanilhaNotas::avisoAntes());
    try {
        UltimaPlanilha = GerarPlanilhaDoLivro(*this, PlanilhaNotas::Lado::Entrada, fonte_, dataInicio(), dataFim());
    } catch (...) {
        tratarErro(std::current_exception());
    }
}

// Permission is tested first, then the confirmation, and only then is the period read and the
// deletion started. Either refusal ends the method without a message from here.
void TRELNFENTRADA::ExcluirMovimento()
{
    if (!PermissaoAlterar())
        return;
    if (!Dialogs::Confirm(QStringLiteral("Confirma a operação ?")))
        return;
    try {
        const QDate de = dataInicio(), ate = dataFim();
        // The callback runs inside the transaction, so the numbers shown are invoices already
        // worked through but not yet committed.
        LivrosFiscais::ExcluirMovimentoEntrada(ConexaoDoFormulario(nullptr), EmpresaAtual, de, ate, [this](int n) {
            status(QStringLiteral("Aguarde... Excluindo :") + QString::number(n));
        });
    } catch (...) {
        tratarErro(std::current_exception());
        // Without this return a failed deletion would still be followed by "Concluído !".
        return;
    }
    Dialogs::Information(QStringLiteral("Concluído !"));
}

// ------------------------------------------------------------ outbound book

TRELNFSAIDA::TRELNFSAIDA(QWidget *parent)
    : FormRelatorioFiscal(relatorio, QStringLiteral("TRELNFSAIDA"), QStringLiteral("RELATÓRIO NOTAS FISCAIS"),
                          QStringLiteral("Escrituração"), parent)
{
    botaoOK();
    setRotulosData(QStringLiteral("Data Incial"), QStringLiteral("Data Final"));
    cmdExcel = botaoExtra(QStringLiteral("cmdExcel"), QStringLiteral("Gerar Planilha Excel"));
    connect(cmdExcel, &QPushButton::clicked, this, [this] { cmdExcelClick(); });
}

// The same course as the inbound form's button with Lado::Saida: the notice comes first, and the
// dates are read inside the try, so an exception raised by them reaches tratarErro too.
void TRELNFSAIDA::cmdExcelClick()
{
    Dialogs::Information(PlanilhaNotas::avisoAntes());
    try {
        UltimaPlanilha = GerarPlanilhaDoLivro(*this, PlanilhaNotas::Lado::Saida, fonte_, dataInicio(), dataFim());
    } catch (...) {
        tratarErro(std::current_exception());
    }
}

// ------------------------------------------------------------ one CFOP

TRELNFCFOP::TRELNFCFOP(LivrosFiscais::LadoTexto lado, QWidget *parent)
    : RelatorioDoFormulario<RelatorioNFCfop>{RelatorioNFCfop(lado)},
      FormRelatorioFiscal(relatorio,
                          lado == LivrosFiscais::LadoTexto::Entrada ? QStringLiteral("TRELNFENTRADA_CFOP")
                                                                    : QStringLiteral("TRELNFSAIDA_CFOP"),
                          lado == LivrosFiscais::LadoTexto::Entrada ? QStringLiteral("RELATÓRIO")
                                                                    : QStringLiteral("SAIDA - NOTAS FISCAIS"),
                          lado == LivrosFiscais::LadoTexto::Entrada ? QStringLiteral("Entrada") : QStringLiteral("Saída"),
                          parent)
{
    CodigoRelatorio c;
    c.edit = QStringLiteral("txtCFOP");
    c.painel = QStringLiteral("pnl_cfop");
    c.rotulo = QStringLiteral("CFOP");
    c.parametro = QStringLiteral("CFOP");
    c.vazioTodos = false;
    c.pesquisa = [] { return AbrirPesquisa(QStringLiteral("TPESQUISA_CFOP")); };
    // The lookup does two jobs: it answers the name to the panel and stores it as DESCRICAO_CFOP
    // for the report. Only a code that was found writes the parameter.
    c.consulta = [this](const QString &codigo) {
        const auto nome = NomeDoCodigo(QStringLiteral("SELECT DESCRICAO FROM CFOP WHERE CFOP = :CODIGO"), codigo);
        if (nome)
            relatorio.Parametros.insert(QStringLiteral("DESCRICAO_CFOP"), *nome);
        return nome;
    };
    c.avisoNaoLocalizado = QStringLiteral("REGISTRO INEXISTENTE !!!");
    c.avisoEmCaixa = true;
    QLineEdit *cfop = adicionarCodigo(c);
    // Chains the focus from the CFOP through both dates to the print button, the order in which
    // the form is filled in.
    setTabOrder(cfop, txtDTInicio);
    setTabOrder(txtDTInicio, txtDTFinal);
    setTabOrder(txtDTFinal, cmdImprimir);
    setTecla(Qt::Key_F10, [this] { GerarTXT(); });
    SB->showMessage(lado == LivrosFiscais::LadoTexto::Entrada ? QStringLiteral("F10 - Gerar TXT")
                                                              : QStringLiteral("F10 -Gerar TXT"));
}

// The CFOP typed on the form plays no part here: SelecaoTextoCfop filters by company and period,
// so the file holds all the CFOPs of the period. The side comes from the report, as fixed in the
// constructor.
void TRELNFCFOP::GerarTXT()
{
    const LivrosFiscais::LadoTexto lado = relatorio.lado();
    try {
        const QDate de = dataInicio(), ate = dataFim();
        status(QStringLiteral("Gerando Arquivo..."));
        LivrosFiscais::GerarTextoCfop(fonte_, lado, EmpresaAtual, de, ate, LivrosFiscais::CaminhoTextoCfop(lado),
                                      [this](const QString &nf) { status(nf); });
        // Replaces the last fiscal number in the status bar, and is reached only when the file was
        // closed without an exception.
        status(LivrosFiscais::TextoTextoGerado(lado));
    } catch (...) {
        tratarErro(std::current_exception());
    }
}

// The test comes before the base class sees the key; returning true ends its handling here. Blanks
// count as empty, and other keys, or Enter in another field, go on to the base class.
bool TRELNFCFOP::FormKeyDown(QKeyEvent *e)
{
    // The name must match the `edit` given to adicionarCodigo in the constructor.
    QLineEdit *cfop = codigo(QStringLiteral("txtCFOP"));
    if (TeclaEnter(e) && focusWidget() == cfop && cfop->text().trimmed().isEmpty())
        return true; // an empty CFOP keeps the focus
    return FormRelatorioFiscal::FormKeyDown(e);
}

// ------------------------------------------------------------ one supplier

TRELNFENTRADA_FORNECEDOR::TRELNFENTRADA_FORNECEDOR(QWidget *parent)
    : FormRelatorioFiscal(relatorio, QStringLiteral("TRELNFENTRADA_FORNECEDOR"), QStringLiteral("RELATÓRIO"),
                          QStringLiteral("Entrada - Nota Fiscal"), parent)
{
    CodigoRelatorio c;
    c.edit = QStringLiteral("txtFornecedor");
    c.painel = QStringLiteral("pnl_fornecedor");
    c.rotulo = QStringLiteral("Fornecedor");
    c.parametro = QStringLiteral("FORNECEDOR");
    c.vazioTodos = false;
    c.pesquisa = [] { return AbrirPesquisa(QStringLiteral("TPESQUISA_FORNECEDOR")); };
    c.consulta = [](const QString &codigo) {
        return NomeDoCodigo(QStringLiteral("SELECT FANTASIA FROM FORNECEDOR WHERE FORNECEDOR = :CODIGO"), codigo);
    };
    // The text is taken from the report class, so form and report word the missing supplier alike.
    c.avisoNaoLocalizado = RelatorioNFEntradaFornecedor::avisoNaoEncontrado();
    c.avisoEmCaixa = true;
    QLineEdit *f = adicionarCodigo(c);
    // Five characters make 99999 the highest supplier code that can be entered.
    f->setMaxLength(5);
    setTabOrder(f, txtDTInicio);
    setTabOrder(txtDTInicio, txtDTFinal);
    setTabOrder(txtDTFinal, cmdImprimir);
}

// ------------------------------------------------------------ returns

TRELNFSaida_DEVOLUCAO::TRELNFSaida_DEVOLUCAO(QWidget *parent)
    : RelatorioDoFormulario<RelatorioNFSaida>{RelatorioNFSaida(true)},
      FormRelatorioFiscal(relatorio, QStringLiteral("TRELNFSaida_DEVOLUCAO"), QStringLiteral("RELATÓRIO"),
                          QStringLiteral("Relatório - Devolução"), parent)
{
    setRotulosData(QStringLiteral("Data Inicial"), QStringLiteral("Data Final"));
}

// ------------------------------------------------------------ tax groups

TRELSAIDA_GT::TRELSAIDA_GT(QWidget *parent)
    : FormRelatorioFiscal(relatorio, QStringLiteral("TRELSAIDA_GT"), QStringLiteral("RELATÓRIO"),
                          QStringLiteral("Grupo - Tributação"), parent)
{
    auto *nota = new QLabel(QStringLiteral("* Todas as notas devem possuir o registro de escrituração."), this);
    nota->setObjectName(QStringLiteral("lblNota"));
    // The note is added before the list because abaixoDoPainel stacks in call order; swapping the
    // calls would put the note underneath.
    abaixoDoPainel(nota);
    mCritica = new QPlainTextEdit(this);
    mCritica->setObjectName(QStringLiteral("mCritica"));
    mCritica->setReadOnly(true);
    mCritica->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    abaixoDoPainel(mCritica);
    // the validation list comes before every run
    disconnect(cmdImprimir, &QPushButton::clicked, nullptr, nullptr);
    // The disconnect above, with no receiver named, drops whatever was connected to `clicked`
    // before, so a click runs cmdImprimirClick alone and does not print twice.
    connect(cmdImprimir, &QPushButton::clicked, this, [this] { cmdImprimirClick(); });
}

// The findings only inform: the report is printed whether or not Critica lists anything. Only an
// exception during the validation prevents it.
void TRELSAIDA_GT::cmdImprimirClick()
{
    try {
        const QDate de = dataInicio(), ate = dataFim();
        status(QStringLiteral("Aguarde..."));
        // Emptied before the check, so lines of an earlier period never mix with the new ones, and
        // a check that throws leaves no old list behind.
        mCritica->clear();
        for (const QString &l : RelatorioSaidaGT::Critica(fonte_, EmpresaAtual, de, ate))
            mCritica->appendPlainText(l);
        status(QStringLiteral("Validação Concluída."));
    } catch (...) {
        tratarErro(std::current_exception());
        return;
    }
    Imprimir();
}

TRELPRODUTO_GT::TRELPRODUTO_GT(QWidget *parent)
    : FormRelatorioFiscal(relatorio, QStringLiteral("TRELPRODUTO_GT"), QStringLiteral("RELATÓRIO"),
                          QStringLiteral("Listagem Produtos"), parent)
{
    // This listing is chosen by tax group alone, so the panel is told to do without the period.
    setUsaPeriodo(false);
    CodigoRelatorio c;
    c.edit = QStringLiteral("txtGT");
    c.painel = QStringLiteral("pnl_grupo");
    c.rotulo = QStringLiteral("GT");
    c.parametro = QStringLiteral("GT");
    c.vazioTodos = false;
    c.pesquisa = [] { return AbrirPesquisa(QStringLiteral("TPESQUISA_GRUPO_TRIBUTACAO")); };
    c.consulta = [](const QString &codigo) {
        return NomeDoCodigo(QStringLiteral("SELECT DESCRICAO FROM GRUPO_TRIBUTACAO WHERE GRUPO = :CODIGO"), codigo);
    };
    adicionarCodigo(c);
}

// ------------------------------------------------------------ printers and turnover

TRELSAIDA_ECF::TRELSAIDA_ECF(QWidget *parent)
    : FormRelatorioFiscal(relatorio, QStringLiteral("TRELSAIDA_ECF"), QStringLiteral("RELATÓRIO NOTAS FISCAIS"),
                          QStringLiteral("Acompanhamento ECF"), parent)
{
    botaoOK();
    setRotulosData(QStringLiteral("Data Inicial"), QStringLiteral("Data Final"));
    // The report only calls a function and knows nothing of windows; here it gets a message box.
    // It is set in the constructor, so it is in place before any run.
    relatorio.AvisoDiferenca = [](const QString &texto) { Dialogs::Information(texto); };
}

TRELDEMOSTRACAO_FATURAMENTO::TRELDEMOSTRACAO_FATURAMENTO(QWidget *parent)
    : FormRelatorioFiscal(relatorio, QStringLiteral("TRELDEMOSTRACAO_FATURAMENTO"),
                          QStringLiteral("Demonstrativo de faturamento"), QStringLiteral("Demonstrativo de faturamento"),
                          parent)
{
    // Only the object names change; the members txtDTInicio and txtDTFinal still point to the same
    // fields, and dataInicio() and dataFim() work as on the other forms.
    txtDTInicio->setObjectName(QStringLiteral("txtDataInicial"));
    txtDTFinal->setObjectName(QStringLiteral("txtDataFinal"));
    setRotulosData(QStringLiteral("Data inicial"), QStringLiteral("Data final"));
    // The column order, code, transaction and total, is the one FormShow relies on when it fills
    // columns 0, 1 and 2.
    dbgOperacao = new QTableWidget(0, 3, this);
    dbgOperacao->setObjectName(QStringLiteral("dbgOperacao"));
    dbgOperacao->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Transação"), QStringLiteral("Total")});
    dbgOperacao->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { color: white; background: blue; }"));
    dbgOperacao->setColumnWidth(0, 40);
    dbgOperacao->setColumnWidth(1, 342);
    dbgOperacao->setColumnWidth(2, 107);
    dbgOperacao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    abaixoDoPainel(dbgOperacao);
}

// The base class goes first so that the company context is set before the query. ENDERECO has to
// be among the parameters before the statement is printed, so it is inserted at each showing.
void TRELDEMOSTRACAO_FATURAMENTO::FormShow()
{
    FormRelatorioFiscal::FormShow();
    relatorio.Parametros.insert(QStringLiteral("ENDERECO"), EmpresaEndereco);
    // the period's transactions once, for the dates the form opens with
    dbgOperacao->setRowCount(0);
    try {
        const ReportTable t = fonte_.abrir(ConsultaFaturamentoTransacao(EmpresaAtual, dataInicio(), dataFim()));
        // The rows must exist before the loop, because QTableWidget does not take an item for a
        // row outside its count. The table owns the items once they are set.
        dbgOperacao->setRowCount(t.size());
        for (int i = 0; i < t.size(); ++i) {
            const ReportRow r(t, i);
            dbgOperacao->setItem(i, 0, new QTableWidgetItem(r.texto(QStringLiteral("TRANSACAO"))));
            dbgOperacao->setItem(i, 1, new QTableWidgetItem(r.texto(QStringLiteral("DESCRICAO"))));
            // Rounded before the mask is applied, like the reports' amounts, so 1234.565 is shown
            // as 1234.56 and not as 1234.57.
            auto *total = new QTableWidgetItem(
                FormatFloat(QStringLiteral("###,###,##0.00"), ArredondarDinheiro(r.numero(QStringLiteral("TOTAL")))));
            total->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            dbgOperacao->setItem(i, 2, total);
        }
    } catch (...) {
        // A failed query leaves the grid empty, since the rows were cleared beforehand, and the
        // form stays open for printing.
        tratarErro(std::current_exception());
    }
}

// ------------------------------------------------------------ ICMS and adjustments

TRELApuracaoICMSErrado::TRELApuracaoICMSErrado(QWidget *parent)
    : FormRelatorioFiscal(relatorio, QStringLiteral("TRELApuracaoICMSErrado"), QStringLiteral("RELATÓRIO"),
                          QStringLiteral("Apuração ICMS (Shampoo)"), parent)
{
    // Apart from the labels this form uses the shared panel as it is; unlike TRELSAIDA_GT it
    // leaves the print button's connection untouched.
    setRotulosData(QStringLiteral("Data Inicial"), QStringLiteral("Data Final"));
}

TRELAjuste_Imposto::TRELAjuste_Imposto(QWidget *parent)
    : FormRelatorioFiscal(relatorio, QStringLiteral("TRELAjuste_Imposto"), QStringLiteral("RELATÓRIO"),
                          QStringLiteral("Ajustes"), parent)
{
    setRotulosData(QStringLiteral("Data Inicial"), QStringLiteral("Data Final"));
}
