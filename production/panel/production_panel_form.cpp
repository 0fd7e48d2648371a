/*
 * Shows a company's production orders in a grid coloured by delay, with filters, a timed reload,
 * the notes of the current order and two printed listings. The filter handlers check their boxes,
 * fill a FiltroPainel and hand it to carregar, which alone replaces the grid's rows, their count
 * and the notes shown. The rows arrive in packets, so code that needs them all must fetch the rest
 * first. The age of each order is worked out as rows load, from a date fixed at the reload, and
 * both the cell colours and the late warning read that computed field. Keys pass through
 * FormKeyDown, where the order of the checks decides what Enter, Escape and the arrows do.
 */
#include "production_panel_form.h"

#include "production/data/production_calc.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/data/connection.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/report/text_report.h"
#include "core/ui/db_grid.h"
#include "core/ui/dialogs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

namespace {

// The connection belongs to the main data module, which must therefore exist before this form is
// constructed.
Connection &conexao() { return VIVudorov->CONEXAO; }

// each order's cells on the colour of its delay
class DelegateAtraso : public QStyledItemDelegate
{
public:
    // Keeps a reference and no copy, so the colours follow whatever rows the dataset holds after a
    // reload.
    DelegateAtraso(ClientDataSet &ds, QObject *parent) : QStyledItemDelegate(parent), ds_(ds) {}

protected:
    void initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &index) const override
    {
        // The base call fills the option from the model, so the brush has to be set after it or it
        // could be overwritten.
        QStyledItemDelegate::initStyleOption(opcao, index);
        // Looked up by name at each painting, because the dataset is closed and opened again by
        // every reload.
        Field *dias = ds_.FindField(QStringLiteral("DIAS"));
        Field *processo = ds_.FindField(QStringLiteral("PROCESSO"));
        if (!dias || !processo || index.row() >= ds_.RecordCount())
            return;
        const QVariant d = ds_.cell(index.row(), dias->index());
        // An order without an issue date has no age and keeps the grid's normal background.
        if (!d.isValid() || d.isNull())
            return;
        if (const auto cor = CorDoAtraso(d.toDouble(), ds_.cell(index.row(), processo->index()).toString()))
            opcao->backgroundBrush = *cor;
    }

private:
    ClientDataSet &ds_;
};

QLineEdit *caixaData(const char *nome, QWidget *pai)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    // With this mask text() drops the unfilled blanks but keeps the slashes, so an untouched box
    // reads "//". LerDataDigitada takes that as empty.
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    e->setFixedWidth(90);
    return e;
}

QLineEdit *caixa(const char *nome, const char *dica, QWidget *pai)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    // A null hint leaves the box without a tooltip.
    if (dica)
        e->setToolTip(QString::fromUtf8(dica));
    e->setFixedWidth(90);
    return e;
}

} // namespace

// The three objects form a chain, each given the address of the one before: the query feeds the
// provider, and the provider feeds the dataset the grid shows.
TfrmConsulta_OrdemProducao::TfrmConsulta_OrdemProducao(QWidget *parent)
    : Form(parent), SQL_ORDEM(&conexao()), DSP_ORDEM(&SQL_ORDEM), ORDEM(&DSP_ORDEM)
{
    DSP_ORDEM.tableName = QStringLiteral("ORDEM_PRODUCAO");
    ORDEM.Name = QStringLiteral("ORDEM");
    // DIAS is not a column of the query. It is filled by OnCalcFields below and read by the
    // delegate, the grid and the late warning.
    ORDEM.AddCalculatedField(QStringLiteral("DIAS"), FieldType::Float);
    // the grid reads the first rows first and the rest as it is scrolled;
    // the engine counts them all for the status bar
    ORDEM.PacketRecords = 1000;
    // The age is counted from hoje_, not from the clock, so rows fetched by later scrolling are
    // measured against the same day as the first ones. A null issue date clears DIAS, because
    // DiasDaOrdem would answer 0 and the order would be coloured as new.
    ORDEM.OnCalcFields = [this](ClientDataSet &ds) {
        Field &emissao = ds.FieldByName(QStringLiteral("EMISSAO"));
        if (emissao.IsNull())
            ds.FieldByName(QStringLiteral("DIAS")).Clear();
        else
            ds.FieldByName(QStringLiteral("DIAS")).setValue(DiasDaOrdem(emissao.AsDate(), hoje_));
    };
    montar();
}

TfrmConsulta_OrdemProducao::~TfrmConsulta_OrdemProducao() = default;

void TfrmConsulta_OrdemProducao::montar()
{
    setObjectName(QStringLiteral("TfrmConsulta_OrdemProducao"));
    setCaption(QString::fromUtf8("Ordem de Produção"));
    setWindowState(Qt::WindowMaximized);
    setKeyPreview(true);
    // Created before the grid, which is built on this source.
    DS_ORDEM = new DataSource(&ORDEM, this);
    DS_ORDEM->setObjectName(QStringLiteral("DS_ORDEM"));

    auto *root = new QVBoxLayout(this);
    auto *filtros = new QGridLayout;
    txtCliente = caixa("txtCliente", "Pressione [F1]", this);
    pnl_cliente = new QLabel(this);
    pnl_cliente->setObjectName(QStringLiteral("pnl_cliente"));
    pnl_cliente->setFrameShape(QFrame::StyledPanel);
    pnl_cliente->setMinimumWidth(300);
    cboProcesso = new QComboBox(this);
    cboProcesso->setObjectName(QStringLiteral("cboProcesso"));
    cboProcesso->setEditable(true);
    // Text typed in the box can be used as a filter without being added to the list of processes.
    cboProcesso->setInsertPolicy(QComboBox::NoInsert);
    cboProcesso->addItems(producao::Processos());
    cboProcesso->setEditText(QStringLiteral("Arte"));
    cboProcesso->setMinimumWidth(220);
    txtDTInicial = caixaData("txtDTInicial", this);
    txtDTFinal = caixaData("txtDTFinal", this);
    cmdFiltrarProcessso = BotaoForm(this, "cmdFiltrarProcessso", QStringLiteral("&Filtrar"));
    cmdFiltroPeriodo = BotaoForm(this, "cmdFiltroPeriodo", QStringLiteral("&Filtrar"));
    txtOP = caixa("txtOP", "Informe o número da Ordem de Produção e pressione Enter", this);
    txtProduto = caixa("txtProduto", "Informe o código do produto e pressione Enter", this);
    cmdAtualizar = BotaoForm(this, "cmdAtualizar", QStringLiteral("Atualizar"));
    cmdImprimirProduto = BotaoForm(this, "cmdImprimirProduto", QStringLiteral("Imprimir Produtos"));
    cmdImprimirOP = BotaoForm(this, "cmdImprimirOP", QStringLiteral("Imprimir Todas OP"));
    filtros->addWidget(new QLabel(QStringLiteral("Cliente"), this), 0, 0);
    filtros->addWidget(txtCliente, 0, 1);
    filtros->addWidget(pnl_cliente, 0, 2, 1, 3);
    filtros->addWidget(new QLabel(QStringLiteral("Processo"), this), 1, 0);
    filtros->addWidget(cboProcesso, 1, 1, 1, 2);
    filtros->addWidget(cmdFiltrarProcessso, 1, 3);
    filtros->addWidget(new QLabel(QString::fromUtf8("Período"), this), 2, 0);
    filtros->addWidget(txtDTInicial, 2, 1);
    filtros->addWidget(txtDTFinal, 2, 2);
    filtros->addWidget(cmdFiltroPeriodo, 2, 3);
    filtros->addWidget(new QLabel(QStringLiteral("O.P."), this), 0, 5);
    filtros->addWidget(txtOP, 0, 6);
    filtros->addWidget(new QLabel(QStringLiteral("Produto"), this), 1, 5);
    filtros->addWidget(txtProduto, 1, 6);
    filtros->addWidget(cmdAtualizar, 0, 7);
    filtros->addWidget(cmdImprimirProduto, 1, 7);
    filtros->addWidget(cmdImprimirOP, 2, 7);
    filtros->setColumnStretch(8, 1);
    root->addLayout(filtros);

    dbgOrdem = new DBGrid(QStringLiteral("dbgOrdem"), DS_ORDEM, this);
    dbgOrdem->setColumns({{QStringLiteral("NUMERO"), QString::fromUtf8("Número")},
                          {QStringLiteral("EMISSAO"), QString::fromUtf8("Emissão")},
                          {QStringLiteral("HORA"), QStringLiteral("Hora")},
                          {QStringLiteral("DIAS"), QStringLiteral("Dias")},
                          {QStringLiteral("PROCESSO"), QStringLiteral("Processo"), 200},
                          {QStringLiteral("PRIORIDADE"), QStringLiteral("Prioridade")},
                          {QStringLiteral("CLIENTE"), QStringLiteral("Cliente")},
                          {QStringLiteral("FANTASIA"), QStringLiteral("Nome do Cliente (Fantasia)"), 240},
                          {QStringLiteral("PRODUTO"), QStringLiteral("Produto")},
                          {QStringLiteral("DESCRICAO"), QString::fromUtf8("Descrição"), 260},
                          {QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade")}});
    dbgOrdem->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The view does not take ownership of a delegate, so the grid is made its parent and deletes
    // it.
    dbgOrdem->setItemDelegate(new DelegateAtraso(ORDEM, dbgOrdem));
    // Lets eventFilter see the grid's key releases, which is how the late warning is refreshed.
    dbgOrdem->installEventFilter(this);
    connect(dbgOrdem, &QAbstractItemView::doubleClicked, this, [this] { dbgOrdemDblClick(); });
    // Keeps the notes on the current order, at the price of one small query for each change of
    // row.
    connect(dbgOrdem->dataModel(), &DataSetModel::currentRowChanged, this, [this] { mostrarObservacao(); });
    root->addWidget(dbgOrdem, 1);

    auto *baixo = new QHBoxLayout;
    auto *gbAnotacao = new QGroupBox(QString::fromUtf8("Anotação referente a ordem de produção"), this);
    auto *la = new QVBoxLayout(gbAnotacao);
    dbObservacao = new QPlainTextEdit(gbAnotacao);
    dbObservacao->setObjectName(QStringLiteral("dbObservacao"));
    dbObservacao->setReadOnly(true);
    dbObservacao->setMaximumHeight(90);
    la->addWidget(dbObservacao);
    baixo->addWidget(gbAnotacao, 2);
    gbLegendas = new QGroupBox(QStringLiteral("Legendas"), this);
    gbLegendas->setObjectName(QStringLiteral("gbLegendas"));
    auto *ll = new QVBoxLayout(gbLegendas);
    mAviso = new QPlainTextEdit(gbLegendas);
    mAviso->setObjectName(QStringLiteral("mAviso"));
    mAviso->setReadOnly(true);
    mAviso->setMaximumHeight(90);
    // Stays hidden until dbgOrdemKeyUp meets a late order.
    mAviso->setVisible(false);
    ll->addWidget(mAviso);
    baixo->addWidget(gbLegendas, 1);
    root->addLayout(baixo);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    auto *p = new QLabel(StatusBar);
    // carregar finds this label by its name to write the count, so the two names must stay equal.
    p->setObjectName(QStringLiteral("SB_Panel0"));
    StatusBar->addPermanentWidget(p, 1);
    root->addWidget(StatusBar);

    connect(cmdAtualizar, &QPushButton::clicked, this, [this] { cmdAtualizarClick(); });
    connect(cmdFiltrarProcessso, &QPushButton::clicked, this, [this] { cmdFiltrarProcesssoClick(); });
    connect(cmdFiltroPeriodo, &QPushButton::clicked, this, [this] { cmdFiltroPeriodoClick(); });
    connect(cmdImprimirProduto, &QPushButton::clicked, this, [this] { Imprimir(); });
    connect(cmdImprimirOP, &QPushButton::clicked, this, [this] { ImprimirOP(); });

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    // Only the interval is set here. The timer starts in FormShow, after the first load.
    Timer->setInterval(kIntervalo);
    connect(Timer, &QTimer::timeout, this, [this] { TimerTimer(); });
}

// ---------------------------------------------------------------- reloads

FiltroPainel TfrmConsulta_OrdemProducao::filtroBase() const
{
    FiltroPainel f;
    // The company is read anew for each reload, so a change of working company takes effect at the
    // next one.
    f.empresa = EmpresaAtual;
    return f;
}

void TfrmConsulta_OrdemProducao::carregar(SelecaoPainel selecao, const FiltroPainel &filtro, bool aguardar)
{
    // The optional lets the wait notice exist only when asked for. Once made, it lasts until the
    // function returns, covering the load, the count and the notes.
    std::optional<AguardeProcessando> aguarde;
    if (aguardar)
        aguarde.emplace();
    const ConsultaPainel c = ConsultaDoPainel(selecao, filtro);
    selecao_ = selecao;
    // Must be set before the dataset opens, since the calculated ages use it while the rows load.
    hoje_ = QDate::currentDate();
    // The dataset is closed before its query receives another statement and other parameters.
    ORDEM.Close();
    SQL_ORDEM.setSQL(c.sql);
    for (const auto &[nome, valor] : c.parametros)
        SQL_ORDEM.setParam(nome, valor);
    ORDEM.Open();
    ::Query contagem(&conexao());
    // The dataset holds only its first packet at this point, so its own record count would be too
    // low: of 2500 orders it would say 1000. The separate count gives the full figure.
    contagem.setSQL(c.sqlContagem);
    // The count repeats the conditions of the main query and needs the same values bound.
    for (const auto &[nome, valor] : c.parametros)
        contagem.setParam(nome, valor);
    contagem.Open();
    const long long linhas = contagem.IsEmpty() ? 0 : dbvalue::toInt(contagem.rows().front().front());
    if (auto *p = StatusBar->findChild<QLabel *>(QStringLiteral("SB_Panel0")))
        p->setText(QString::number(linhas) + QStringLiteral(" Registro(s)"));
    // Called directly so that the notes match the new rows, and are emptied when the selection
    // found none.
    mostrarObservacao();
}

void TfrmConsulta_OrdemProducao::mostrarObservacao()
{
    // the notes of the order on show only, read by its key
    QString texto;
    // With no order on show the text stays empty, so the notes of an earlier selection do not
    // linger.
    if (ORDEM.Active() && !ORDEM.IsEmpty()) {
        ::Query q(&conexao());
        // The notes are not among the columns of the grid's query, which keeps them out of every
        // reload.
        q.setSQL(QStringLiteral("SELECT OBSERVACAO FROM ORDEM_PRODUCAO WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"));
        q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
        q.setParam(QStringLiteral("NUMERO"), ORDEM.FieldByName(QStringLiteral("NUMERO")).AsInteger());
        q.Open();
        // A null note is shown as an empty box.
        if (!q.IsEmpty() && !dbvalue::isNull(q.value(QStringLiteral("OBSERVACAO"))))
            texto = dbvalue::toString(q.value(QStringLiteral("OBSERVACAO")));
    }
    dbObservacao->setPlainText(texto);
}

void TfrmConsulta_OrdemProducao::FormShow()
{
    // The first load comes before the timer starts, so the first timed reload falls a full
    // interval later.
    carregar(SelecaoPainel::Mostrar, filtroBase(), false);
    Timer->start();
    dbgOrdem->setFocus();
}

void TfrmConsulta_OrdemProducao::FormClose(CloseAction &action)
{
    {
        AguardeProcessando aguarde;
        // Stopped before the base class closes the form, so that no timed reload starts during or
        // after the closing.
        Timer->stop();
    }
    Form::FormClose(action);
}

// Starts from a bare filter, so a tick replaces whatever selection was on show with all pending
// orders by customer name. No wait notice is shown, as nobody asked for this reload.
void TfrmConsulta_OrdemProducao::TimerTimer() { carregar(SelecaoPainel::Temporizador, filtroBase(), false); }

void TfrmConsulta_OrdemProducao::cmdAtualizarClick() { carregar(SelecaoPainel::Atualizar, filtroBase(), true); }

// Answers whether the caller may go on. An empty box is accepted and gives 0, meaning any
// customer; text that is no code, or a code not found, is told to the user, puts the focus back in
// the box and answers false.
bool TfrmConsulta_OrdemProducao::clienteDaCaixa(int &cliente)
{
    cliente = 0;
    if (txtCliente->text().trimmed().isEmpty())
        return true;
    const std::optional<int> codigo = CodigoDigitado(txtCliente->text());
    if (!codigo) {
        Dialogs::Warning(QString::fromUtf8("Atenção: informe o código do cliente (somente números) !"));
        txtCliente->setFocus();
        return false;
    }
    // Opens the data module's shared customer dataset on this code. The name shown below is read
    // from it, and it stays on this customer afterwards.
    if (!AbrirConsulta(VIVudorov->SQL_CLIENTE, VIVudorov->CLIENTE, {*codigo})) {
        Dialogs::Information(QString::fromUtf8("Cliente não localizado !"));
        txtCliente->setFocus();
        return false;
    }
    pnl_cliente->setText(VIVudorov->CLIENTE.FieldByName(QStringLiteral("RAZAO")).AsString().trimmed());
    // Written only once the customer is known to exist, so a failed check leaves the 0 set at the
    // start.
    cliente = *codigo;
    return true;
}

// Both dates are required. The check stops at the first box that fails, so the user gets one
// message at a time and the focus lands on the box to correct.
bool TfrmConsulta_OrdemProducao::lerPeriodo(FiltroPainel &filtro)
{
    const std::pair<QLineEdit *, const char *> caixas[] = {{txtDTInicial, "inicial"}, {txtDTFinal, "final"}};
    // Runs parallel to caixas: the same index pairs a box with the filter date it fills, so both
    // arrays must keep the same order.
    QDate *datas[] = {&filtro.inicio, &filtro.fim};
    for (int i = 0; i < 2; ++i) {
        QLineEdit *c = caixas[i].first;
        switch (LerDataDigitada(c->text(), datas[i])) {
        case DataDigitada::Vazia:
            Dialogs::Information(QStringLiteral("Informe a data %1 !!!").arg(QLatin1String(caixas[i].second)));
            c->setFocus();
            return false;
        case DataDigitada::Invalida:
            Dialogs::Warning(QString::fromUtf8("Atenção: a data %1 não é uma data válida !")
                                 .arg(QLatin1String(caixas[i].second)));
            c->setFocus();
            return false;
        case DataDigitada::Valida:
            break;
        }
    }
    return true;
}

void TfrmConsulta_OrdemProducao::filtrar(SelecaoPainel selecao)
{
    FiltroPainel f = filtroBase();
    // The dates are checked before the customer, and either refusal leaves the grid as it was.
    if (!lerPeriodo(f) || !clienteDaCaixa(f.cliente))
        return;
    // Copied for both selections, though only the process one uses it. The text is not trimmed,
    // because that query compares its length too.
    f.processo = cboProcesso->currentText();
    carregar(selecao, f, true);
}

void TfrmConsulta_OrdemProducao::cmdFiltrarProcesssoClick() { filtrar(SelecaoPainel::Processo); }

void TfrmConsulta_OrdemProducao::cmdFiltroPeriodoClick() { filtrar(SelecaoPainel::Periodo); }

void TfrmConsulta_OrdemProducao::txtClienteEnter()
{
    // An empty box only changes the label to say that all customers count. The grid is not
    // reloaded.
    if (txtCliente->text().trimmed().isEmpty()) {
        pnl_cliente->setText(QStringLiteral("TODOS"));
        return;
    }
    FiltroPainel f = filtroBase();
    if (!clienteDaCaixa(f.cliente))
        return;
    // The period and process boxes play no part here: Enter brings all of the customer's orders.
    carregar(SelecaoPainel::Cliente, f, true);
}

void TfrmConsulta_OrdemProducao::txtOPEnter()
{
    // Zero, letters or an empty box are refused here and never reach the query.
    const std::optional<int> numero = CodigoDigitado(txtOP->text());
    if (!numero) {
        Dialogs::Warning(QString::fromUtf8("Atenção: informe o número da ordem de produção (somente números) !"));
        return;
    }
    FiltroPainel f = filtroBase();
    f.numero = *numero;
    carregar(SelecaoPainel::Ordem, f, true);
}

void TfrmConsulta_OrdemProducao::txtProdutoEnter()
{
    const std::optional<int> produto = CodigoDigitado(txtProduto->text());
    if (!produto) {
        Dialogs::Warning(QString::fromUtf8("Atenção: informe o código do produto (somente números) !"));
        return;
    }
    // Starts from the bare filter, so the customer and period typed in other boxes do not narrow
    // the product's orders.
    FiltroPainel f = filtroBase();
    f.produto = *produto;
    carregar(SelecaoPainel::Produto, f, true);
}

// ---------------------------------------------------------------- the grid

void TfrmConsulta_OrdemProducao::dbgOrdemKeyUp()
{
    // Cleared before anything is checked, so the warning of a late order disappears when the user
    // moves to one that is not late or has no date.
    mAviso->clear();
    mAviso->setVisible(false);
    if (!ORDEM.Active() || ORDEM.IsEmpty())
        return;
    Field &dias = ORDEM.FieldByName(QStringLiteral("DIAS"));
    if (dias.IsNull() || !AvisoDeAtraso(dias.AsFloat()))
        return;
    mAviso->setStyleSheet(QStringLiteral("background-color: red;"));
    mAviso->setPlainText(TextoDoAviso().join(QLatin1Char('\n')));
    mAviso->setVisible(true);
}

void TfrmConsulta_OrdemProducao::dbgOrdemDblClick()
{
    if (!ORDEM.Active() || ORDEM.IsEmpty())
        return;
    // Set before the access check, so it keeps this order's number even when access is refused.
    OPSelecionada = int(ORDEM.FieldByName(QStringLiteral("NUMERO")).AsInteger());
    if (!AcessoMenu(QStringLiteral("MNULancamentoOrdemProducaoGrafica"))) {
        Dialogs::Warning(QStringLiteral("ACESSO NEGADO !!!"));
        return;
    }
    AbrirFormulario(QStringLiteral("TfrmOrdemProducao"));
}

bool TfrmConsulta_OrdemProducao::eventFilter(QObject *o, QEvent *e)
{
    // Acts on the release because by then the grid has handled the press and the current row is
    // the new one. The event still goes on to the base class.
    if (o == dbgOrdem && e->type() == QEvent::KeyRelease)
        dbgOrdemKeyUp();
    return Form::eventFilter(o, e);
}

// ---------------------------------------------------------------- listings

namespace {

// The values fill the struct by position (name, registration, CNPJ). All three are strings, so a
// swapped order would compile and print wrongly.
EmpresaListagem empresa() { return {EmpresaFantasia, EmpresaInscricao, EmpresaCNPJ}; }

// These three turn a null column into an empty text, 0 or a zero Decimal, so a listing row can be
// filled without testing each value.
QString texto(const QVariant &v) { return dbvalue::isNull(v) ? QString() : dbvalue::toString(v).trimmed(); }
int inteiro(const QVariant &v) { return dbvalue::isNull(v) ? 0 : int(dbvalue::toInt(v)); }
Decimal decimal(const QVariant &v) { return dbvalue::isNull(v) ? Decimal() : dbvalue::toDecimal(v); }

} // namespace

void TfrmConsulta_OrdemProducao::Imprimir()
{
    // Runs its own query on the pending orders and ignores the selection in the grid. The join is
    // an inner one, so an order whose product has no row in PRODUTO is not listed.
    std::vector<LinhaPainel> linhas;
    {
        // The inner block ends the wait notice before the report opens.
        AguardeProcessando aguarde;
        ::Query q(&conexao());
        q.setSQL(QStringLiteral(
            "SELECT OP.NUMERO, OP.PRODUTO, PRO.DESCRICAO, OP.QUANTIDADE FROM ORDEM_PRODUCAO OP, PRODUTO PRO "
            "WHERE OP.EMPRESA = PRO.EMPRESA AND OP.PRODUTO = PRO.PRODUTO AND OP.EMPRESA = :EMPRESA "
            "AND OP.SITUACAO = :SITUACAO ORDER BY PRO.DESCRICAO"));
        q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
        q.setParam(QStringLiteral("SITUACAO"), QStringLiteral("N"));
        q.Open();
        for (const auto &r : q.rows()) {
            LinhaPainel l;
            // The values are read by position, so these indexes must follow the column order of
            // the SELECT above.
            l.numero = inteiro(r.at(0));
            l.produto = inteiro(r.at(1));
            l.descricao = texto(r.at(2));
            l.quantidade = decimal(r.at(3));
            linhas.push_back(std::move(l));
        }
    }
    // The page size and preview options are set before Abrir, as the report object is shared by
    // both listings.
    ConfigurarListagemPainel(RELATORIO);
    // A TextReportError from opening, writing or closing ends the listing and is shown as a
    // message, and the form stays open.
    try {
        RELATORIO.Abrir();
        EscreverListagemProdutos(RELATORIO, empresa(), linhas);
        RELATORIO.Fechar();
    } catch (const TextReportError &e) {
        Dialogs::Error(e.mensagem());
    }
}

void TfrmConsulta_OrdemProducao::ImprimirOP()
{
    std::vector<LinhaPainel> linhas;
    // Prints the rows of the selection on show, in their order. With the dataset closed the report
    // still comes out, with its header and a count of 0.
    if (ORDEM.Active()) {
        // Fetches the packets not yet scrolled to. Without this loop a selection of 2500 orders
        // would print only the first 1000.
        while (ORDEM.HasMoreRecords())
            ORDEM.GetNextPacket();
        // Reads a cell by row number and column name, so the loop need not move the grid's current
        // row. A column the dataset lacks gives an empty QVariant.
        auto valor = [this](int r, const char *c) {
            Field *f = ORDEM.FindField(QString::fromLatin1(c));
            return f ? ORDEM.cell(r, f->index()) : QVariant();
        };
        for (int r = 0; r < ORDEM.RecordCount(); ++r) {
            LinhaPainel l;
            l.numero = inteiro(valor(r, "NUMERO"));
            const QVariant e = valor(r, "EMISSAO");
            // A null date becomes an invalid QDate, which prints as ten blanks and keeps the
            // columns aligned.
            l.emissao = dbvalue::isNull(e) ? QDate() : e.toDate();
            l.cliente = inteiro(valor(r, "CLIENTE"));
            l.fantasia = texto(valor(r, "FANTASIA"));
            l.produto = inteiro(valor(r, "PRODUTO"));
            l.descricao = texto(valor(r, "DESCRICAO"));
            l.quantidade = decimal(valor(r, "QUANTIDADE"));
            l.processo = texto(valor(r, "PROCESSO"));
            linhas.push_back(std::move(l));
        }
    }
    ConfigurarListagemPainel(RELATORIO);
    try {
        RELATORIO.Abrir();
        EscreverListagemOrdens(RELATORIO, empresa(), linhas);
        RELATORIO.Fechar();
    } catch (const TextReportError &e) {
        Dialogs::Error(e.mensagem());
    }
}

// ---------------------------------------------------------------- keys

bool TfrmConsulta_OrdemProducao::FormKeyDown(QKeyEvent *e)
{
    // Answering true means the key was dealt with here. The checks run from the particular control
    // to the general rule, so moving one can change what a key does elsewhere.
    QWidget *w = focusWidget();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // The grid keeps its own keys, arrows and Enter included. Escape only moves to the customer
    // box, so leaving the form from the grid takes a second Escape.
    if (w == dbgOrdem) {
        if (e->key() == Qt::Key_Escape) {
            txtCliente->setFocus();
            return true;
        }
        return false;
    }
    if (e->key() == Qt::Key_F1 && (w == txtCliente || w == txtProduto)) {
        // The search opened depends on which of the two boxes has the focus.
        const QString pick = ::AbrirPesquisa(w == txtCliente ? QStringLiteral("TPESQUISA_CLIENTE")
                                                             : QStringLiteral("TPESQUISA_PRODUTO"));
        activateWindow();
        // An empty answer leaves the typed code alone. The cast holds because w was just compared
        // with two line edits. Choosing a code does not reload the grid; Enter does that
        // afterwards.
        if (!pick.trimmed().isEmpty())
            static_cast<QLineEdit *>(w)->setText(pick.trimmed());
        return true;
    }
    // In this box and the next two, Enter runs the search and leaves the focus where it is, so
    // these checks must precede the rule that moves to the next control.
    if (enter && w == txtCliente) {
        txtClienteEnter();
        return true;
    }
    if (enter && w == txtOP) {
        txtOPEnter();
        return true;
    }
    if (enter && w == txtProduto) {
        txtProdutoEnter();
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        Close();
        return true;
    }
    // The focus may be on the combo box itself or on a child of it, such as its editor, so both
    // are accepted.
    const bool lista = w && (w == cboProcesso || w->parent() == cboProcesso);
    // Up and Down are left to the combo box to walk its list. Enter is not, and falls through to
    // move to the next control.
    if (lista && (e->key() == Qt::Key_Down || e->key() == Qt::Key_Up))
        return false;
    // Must come before the rule below, which would otherwise make Enter leave the button without
    // pressing it.
    if (qobject_cast<QPushButton *>(w) && enter) {
        static_cast<QPushButton *>(w)->click();
        return true;
    }
    if (enter || e->key() == Qt::Key_Down || e->key() == Qt::Key_Up) {
        // Enter and Down go forward and Up goes back, for whatever control the earlier checks did
        // not claim.
        SelectNext(e->key() != Qt::Key_Up);
        return true;
    }
    return Form::FormKeyDown(e);
}

// Has to run before the panel can be opened by its name. Each call of the registered function
// makes a new form, handed to whoever asked for it.
[[gnu::cold]] void RegistrarPainelProducao()
{
    FormRegistry::registrar(QStringLiteral("TfrmConsulta_OrdemProducao"), [] { return new TfrmConsulta_OrdemProducao; });
}
