/*
 * Shows the tasks of the working company on a board with filters, a grid, the details of the
 * current row and a printed list. Each filter builds a QuadroTarefas statement and hands it to
 * `executar`, the one place that opens the dataset, remembers the statement and updates the count.
 * The refresh button and the timer repeat that remembered statement and return to the same task.
 * Grid, details, row colouring and printing all read the same dataset, PESQUISA. The timer runs
 * only between FormShow and FormClose, and the keyboard is handled centrally in FormKeyDown.
 */
#include "task_board.h"

#include "task_board_list.h"
#include "task_data_module.h"
#include "task_rules.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/data/connection.h"
#include "core/forms/register_form.h"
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
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

namespace {

const QColor kAzul(0, 0, 255);

// approved tasks stand out on a blue background
class DelegateAprovadas : public QStyledItemDelegate
{
public:
    // Keeps only a reference, so the dataset has to live as long as the delegate paints.
    DelegateAprovadas(ClientDataSet &ds, QObject *parent) : QStyledItemDelegate(parent), ds_(ds) {}

protected:
    // Called for each cell painted. It reads the value by row number instead of moving the
    // dataset's current record, which would drag the details along.
    void initStyleOption(QStyleOptionViewItem *opcao, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(opcao, index);
        Field *s = ds_.FindField(QStringLiteral("SITUACAO"));
        // While the list is being replaced, the view may ask for a row the dataset does not have;
        // such a row, or a result without the column, keeps the normal look.
        if (!s || index.row() >= ds_.RecordCount())
            return;
        if (ds_.cell(index.row(), s->index()).toString().trimmed() == QLatin1String("S")) {
            opcao->backgroundBrush = kAzul;
            // The default text colour would be hard to read on the blue.
            opcao->palette.setColor(QPalette::Text, Qt::white);
        }
    }

private:
    ClientDataSet &ds_;
};

QLineEdit *caixaData(const QString &nome, QWidget *pai)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    // Blank positions show as spaces and the slashes are always there, so an untouched box never
    // has an empty display text; lerData allows for this.
    e->setInputMask(QStringLiteral("99/99/9999; "));
    e->setFixedWidth(90);
    return e;
}

QPushButton *botao(const QString &nome, const QString &texto, QWidget *pai)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(nome);
    return b;
}

// The box is not editable, so its text is one of the items or empty when none is selected.
QComboBox *listaFixa(const QString &nome, const QStringList &itens, QWidget *pai)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(nome);
    c->addItems(itens);
    c->setMinimumWidth(180);
    return c;
}

} // namespace

// One title shared by all boards for the life of the program. cmdProcessarClick writes it through
// the reference and Imprimir reads it.
QString &TfrmConsultaTarefa::TituloRelatorio()
{
    static QString titulo;
    return titulo;
}

// The query feeds the provider and the provider feeds the client dataset; all three work on the
// connection that ConexaoTarefas chooses. The calculated fields are declared before anything is
// opened, and the widgets come last because they bind to the dataset.
TfrmConsultaTarefa::TfrmConsultaTarefa(Connection *conexao, QWidget *parent)
    : Form(parent), SQL_PESQUISA(&ConexaoTarefas(conexao)), DSP_PESQUISA(&SQL_PESQUISA), PESQUISA(&DSP_PESQUISA),
      conn_(&ConexaoTarefas(conexao)), lista_(std::make_unique<TextReport>())
{
    DSP_PESQUISA.tableName = QStringLiteral("TAREFA");
    PESQUISA.Name = QStringLiteral("PESQUISA");
    PESQUISA.AddCalculatedField(QStringLiteral("DIAS"), FieldType::Integer);
    PESQUISA.AddCalculatedField(QStringLiteral("MENSAGEM"), FieldType::String, 250);
    // Runs for the records as they are read and uses `hoje_`, which is why `executar` sets that
    // date before opening the dataset.
    PESQUISA.OnCalcFields = [this](ClientDataSet &ds) {
        const std::optional<int> dias =
            QuadroTarefas::DiasDesdeDespacho(hoje_, ds.FieldByName(QStringLiteral("DESPACHO_DATA")).AsDate());
        // A missing count is stored as null and not as 0, so it cannot be mistaken for a count of
        // zero days.
        if (dias)
            ds.FieldByName(QStringLiteral("DIAS")).setAsInteger(*dias);
        else
            ds.FieldByName(QStringLiteral("DIAS")).Clear();
        // The message is made from the same `dias` as the column beside it, so the two cannot
        // disagree.
        ds.FieldByName(QStringLiteral("MENSAGEM"))
            .setAsString(QuadroTarefas::Mensagem(ds.FieldByName(QStringLiteral("PROCESSO_TAREFA")).AsString(), dias));
    };
    montar();
}

// Defined here, where TextReport is a complete type, so that its owner can delete it.
TfrmConsultaTarefa::~TfrmConsultaTarefa() = default;

// Builds the whole window once, from the constructor. The data source comes first because grid and
// details bind to it, and the signals are connected at the end, when their widgets exist.
void TfrmConsultaTarefa::montar()
{
    setObjectName(QStringLiteral("TfrmConsultaTarefa"));
    setCaption(QStringLiteral("Tarefas"));
    setWindowState(Qt::WindowMaximized);
    // Lets the form see the keys before the focused control does; the shortcuts in FormKeyDown
    // depend on it.
    setKeyPreview(true);
    DS_PESQUISA = new DataSource(&PESQUISA, this);
    DS_PESQUISA->setObjectName(QStringLiteral("DS_PESQUISA"));

    auto *root = new QVBoxLayout(this);

    // the filters
    auto *filtros = new QHBoxLayout;
    auto *gbPessoa = new QGroupBox(QStringLiteral("Responsável"), this);
    gbPessoa->setObjectName(QStringLiteral("gbResponsavel"));
    auto *g = new QGridLayout(gbPessoa);
    // Left empty here, since the names come from the database and are loaded when the form is
    // shown.
    cbResponsavel = listaFixa(QStringLiteral("cbResponsavel"), {}, gbPessoa);
    txtDataInicial = caixaData(QStringLiteral("txtDataInicial"), gbPessoa);
    txtDataFinal = caixaData(QStringLiteral("txtDataFinal"), gbPessoa);
    g->addWidget(cbResponsavel, 0, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Data"), gbPessoa), 1, 0);
    g->addWidget(txtDataInicial, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Até"), gbPessoa), 1, 2);
    g->addWidget(txtDataFinal, 1, 3);
    // Holds the addresses of the member pointers, so that the loop can create each button and
    // store it in its member. `nomes` runs parallel to it: the same index must mean the same
    // button in both.
    const std::pair<QRadioButton **, const char *> opcoes[] = {
        {&rbAbertura, "Abertura"}, {&rbPrevisao, "Previsão"}, {&rbDespacho, "Despacho"}, {&rbFinalizado, "Finalizado"}};
    const char *const nomes[] = {"rbAbertura", "rbPrevisao", "rbDespacho", "rbFinalizado"};
    for (int i = 0; i < 4; ++i) {
        *opcoes[i].first = new QRadioButton(QString::fromUtf8(opcoes[i].second), gbPessoa);
        (*opcoes[i].first)->setObjectName(QLatin1String(nomes[i]));
        g->addWidget(*opcoes[i].first, 2, i);
    }
    // Buttons in one group box exclude each other, so from here on one of them is always checked.
    rbAbertura->setChecked(true);
    cmdProcessar = botao(QStringLiteral("cmdProcessar"), QStringLiteral("Processar"), gbPessoa);
    cmdAprovadas = botao(QStringLiteral("cmdAprovadas"), QStringLiteral("Aprovadas"), gbPessoa);
    g->addWidget(cmdProcessar, 3, 0, 1, 2);
    g->addWidget(cmdAprovadas, 3, 2, 1, 2);
    filtros->addWidget(gbPessoa);

    auto *gbListas = new QGroupBox(QStringLiteral("Filtros"), this);
    gbListas->setObjectName(QStringLiteral("gbFiltros"));
    auto *gl = new QGridLayout(gbListas);
    // The leading blank item stands for "nothing chosen", which the Processar handlers of sector
    // and situation refuse. The despatch list below has no such item, and its handler makes no
    // check.
    cbSetor = listaFixa(QStringLiteral("cbSetor"), QStringList{QString()} + Tarefa::Setores(), gbListas);
    cbSituacao = listaFixa(QStringLiteral("cbSituacao"), QStringList{QString()} + Tarefa::Situacoes(), gbListas);
    cbDespacho = listaFixa(QStringLiteral("cbDespacho"), Tarefa::TiposDespacho(), gbListas);
    cmdProcessarSetor = botao(QStringLiteral("cmdProcessarSetor"), QStringLiteral("Processar"), gbListas);
    cmdTarefa = botao(QStringLiteral("cmdTarefa"), QStringLiteral("Processar"), gbListas);
    cmdDespacho = botao(QStringLiteral("cmdDespacho"), QStringLiteral("Processar"), gbListas);
    gl->addWidget(new QLabel(QStringLiteral("Setor"), gbListas), 0, 0);
    gl->addWidget(cbSetor, 0, 1);
    gl->addWidget(cmdProcessarSetor, 0, 2);
    gl->addWidget(new QLabel(QStringLiteral("Situação"), gbListas), 1, 0);
    gl->addWidget(cbSituacao, 1, 1);
    gl->addWidget(cmdTarefa, 1, 2);
    gl->addWidget(new QLabel(QStringLiteral("Despacho"), gbListas), 2, 0);
    gl->addWidget(cbDespacho, 2, 1);
    gl->addWidget(cmdDespacho, 2, 2);
    filtros->addWidget(gbListas);

    auto *gbOutros = new QGroupBox(QStringLiteral("Cliente"), this);
    gbOutros->setObjectName(QStringLiteral("gbCliente"));
    auto *go = new QGridLayout(gbOutros);
    txtCliente = new QLineEdit(gbOutros);
    txtCliente->setObjectName(QStringLiteral("txtCliente"));
    txtCliente->setToolTip(QStringLiteral("F1"));
    txtPesquisa = new QLineEdit(gbOutros);
    txtPesquisa->setObjectName(QStringLiteral("txtPesquisa"));
    txtPesquisa->setToolTip(QStringLiteral("F5"));
    cmdAtualizar = botao(QStringLiteral("cmdAtualizar"), QStringLiteral("Atualizar"), gbOutros);
    go->addWidget(new QLabel(QStringLiteral("Cliente"), gbOutros), 0, 0);
    go->addWidget(txtCliente, 0, 1);
    go->addWidget(new QLabel(QStringLiteral("Pesquisa"), gbOutros), 1, 0);
    go->addWidget(txtPesquisa, 1, 1);
    go->addWidget(cmdAtualizar, 2, 1);
    filtros->addWidget(gbOutros);
    filtros->addStretch(1);
    root->addLayout(filtros);

    // the grid and the row's details
    auto *meio = new QHBoxLayout;
    dbgTarefas = new DBGrid(QStringLiteral("dbgTarefas"), DS_PESQUISA, this);
    dbgTarefas->setColumns({{QStringLiteral("NUMERO"), QStringLiteral("Número")},
                            {QStringLiteral("DATA_ABERTURA"), QStringLiteral("Abertura")},
                            {QStringLiteral("HORA_ABERTURA"), QStringLiteral("Hora")},
                            {QStringLiteral("SETOR"), QStringLiteral("Setor")},
                            {QStringLiteral("NOME"), QStringLiteral("Nome")},
                            {QStringLiteral("CONTATO"), QStringLiteral("Contato")},
                            {QStringLiteral("SOLICITANTE"), QStringLiteral("Solicitante")},
                            {QStringLiteral("SITUACAO_TAREFA"), QStringLiteral("Situação")},
                            {QStringLiteral("DISPACHO_RESPONSAVEL"), QStringLiteral("Responsável")},
                            {QStringLiteral("DESPACHO"), QStringLiteral("Despacho")},
                            {QStringLiteral("DESPACHO_DATA"), QStringLiteral("Data")},
                            {QStringLiteral("DESPACHO_HORA"), QStringLiteral("Hora")},
                            {QStringLiteral("DATA_PREVISAO"), QStringLiteral("Data Previsão")},
                            {QStringLiteral("HORA_PREVISAO"), QStringLiteral("Hora")},
                            {QStringLiteral("RESPONSAVEL_LOGISTICA"), QStringLiteral("Responsável Logistica")},
                            {QStringLiteral("ZONA"), QStringLiteral("Zona")},
                            {QStringLiteral("CIDADE"), QStringLiteral("Cidade")},
                            {QStringLiteral("UF"), QStringLiteral("UF")},
                            {QStringLiteral("USUARIO"), QStringLiteral("Usuário")}});
    dbgTarefas->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgTarefas->setTitleColors(kAzul, Qt::white);
    // A view does not take ownership of its delegate; the grid given as parent is what deletes it.
    dbgTarefas->setItemDelegate(new DelegateAprovadas(PESQUISA, dbgTarefas));
    connect(dbgTarefas, &QAbstractItemView::doubleClicked, this, [this] { AbrirTarefa(); });
    meio->addWidget(dbgTarefas, 3);

    // Builds a display field whose control is named after the column, for example "dbMENSAGEM".
    auto exibe = [](const char *coluna, const QString &rotulo) {
        CampoCadastro c;
        c.campo = QString::fromLatin1(coluna);
        c.controle = QStringLiteral("db") + c.campo;
        c.rotulo = rotulo;
        c.exibe = true;
        return c;
    };
    // The same naming for long texts: four lines, read-only and in the letter case in which they
    // were written.
    auto memo = [](const char *coluna, const QString &rotulo) {
        CampoCadastro c;
        c.campo = QString::fromLatin1(coluna);
        c.controle = QStringLiteral("db") + c.campo;
        c.rotulo = rotulo;
        c.linhas = 4;
        c.maiusculas = false;
        c.somenteLeitura = true;
        return c;
    };
    // These fields share the grid's data source and so follow its current row. Grid and details
    // divide the width 3 to 2.
    meio->addWidget(MontarCampos(std::vector<CampoCadastro>{
                                     exibe("MENSAGEM", QStringLiteral("Mensagem")),
                                     memo("ANOTACAO", QStringLiteral("Anotação")),
                                     memo("SITUACAO_TAREFA_ANOTACAO", QStringLiteral("Gerenciamento")),
                                     memo("DISPACHO_ANOTACAO", QStringLiteral("Despacho")),
                                     exibe("NOME", QStringLiteral("Nome")), exibe("CONTATO", QStringLiteral("Contato")),
                                     exibe("DDD", QStringLiteral("DDD")), exibe("FONE", QStringLiteral("Fone")),
                                     exibe("CELULAR", QStringLiteral("Celular")), exibe("CIDADE", QStringLiteral("Cidade")),
                                     exibe("UF", QStringLiteral("UF")), exibe("ZONA", QStringLiteral("Zona")),
                                     exibe("DISPACHO_RESPONSAVEL", QStringLiteral("Previsto Para")),
                                     exibe("DATA_PREVISAO", QStringLiteral("Data Previsão")),
                                     exibe("HORA_PREVISAO", QStringLiteral("Hora Previsão")),
                                     exibe("DESPACHO", QStringLiteral("Despacho"))},
                                 DS_PESQUISA, this),
                    2);
    root->addLayout(meio, 1);

    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    // Panel 0 starts empty and is found again by its name in mostrarContagem; panel 1 holds the
    // fixed printing hint.
    for (int i = 0; i < 2; ++i) {
        auto *p = new QLabel(i == 1 ? QStringLiteral("F10 - Imprimir") : QString(), StatusBar);
        p->setObjectName(QStringLiteral("SB_Panel%1").arg(i));
        StatusBar->addPermanentWidget(p);
    }
    root->addWidget(StatusBar);

    connect(cmdProcessar, &QPushButton::clicked, this, &TfrmConsultaTarefa::cmdProcessarClick);
    connect(cmdProcessarSetor, &QPushButton::clicked, this, &TfrmConsultaTarefa::cmdProcessarSetorClick);
    connect(cmdTarefa, &QPushButton::clicked, this, &TfrmConsultaTarefa::cmdTarefaClick);
    connect(cmdDespacho, &QPushButton::clicked, this, &TfrmConsultaTarefa::cmdDespachoClick);
    connect(cmdAprovadas, &QPushButton::clicked, this, &TfrmConsultaTarefa::cmdAprovadasClick);
    connect(cmdAtualizar, &QPushButton::clicked, this, &TfrmConsultaTarefa::cmdAtualizarClick);
    // `textEdited` fires only for the user's typing, so text set by the program does not move the
    // grid.
    connect(txtPesquisa, &QLineEdit::textEdited, this, &TfrmConsultaTarefa::procurarNome);

    tmrAtualizar = new QTimer(this);
    tmrAtualizar->setObjectName(QStringLiteral("tmrAtualizar"));
    // Only the interval is set here; the timer starts in FormShow, once there is a list to
    // refresh.
    tmrAtualizar->setInterval(kIntervaloAtualizacao);
    // a refresh of its own, without the wait window flashing on the screen
    connect(tmrAtualizar, &QTimer::timeout, this, [this] { atualizar(false); });
}

// ---------------------------------------------------------------- statements

void TfrmConsultaTarefa::executar(const QuadroTarefas::Consulta &consulta)
{
    // Remembered so that `atualizar` can repeat it. On a refresh `consulta` is `atual_` itself,
    // and the assignment changes nothing.
    atual_ = consulta;
    // The day comes from the server, so the day counts do not depend on the workstation's clock.
    // It must be set before the dataset opens, because the calculated fields use it.
    hoje_ = AgoraServidor(*conn_).date();
    SQL_PESQUISA.setSQL(consulta.sql);
    // The values belong to the statement set just above; the two come from the same Consulta and
    // must not be mixed with those of another.
    AbrirConsulta(SQL_PESQUISA, PESQUISA, consulta.valores);
    mostrarContagem();
}

// Puts the number of rows in the first status panel; a closed dataset counts as 0.
void TfrmConsultaTarefa::mostrarContagem()
{
    if (auto *p = StatusBar->findChild<QLabel *>(QStringLiteral("SB_Panel0")))
        p->setText(QString::number(PESQUISA.Active() ? PESQUISA.RecordCount() : 0) + QStringLiteral(" Registro(s) "));
}

// Starts with the open tasks, so that a list is already remembered when the timer first fires.
void TfrmConsultaTarefa::FormShow()
{
    {
        AguardeProcessando aguarde;
        executar(QuadroTarefas::Abertas(EmpresaAtual));
        // Emptied first, so that showing the form again does not repeat the names.
        cbResponsavel->clear();
        cbResponsavel->addItems(QStringList{QStringLiteral("Todos")} + TarefaBanco::NomesUsuarios(*conn_));
        cbResponsavel->setCurrentIndex(-1);
    }
    tmrAtualizar->start();
    dbgTarefas->setFocus();
}

// Stopped before the base class closes the form, so no refresh runs for a board that is no longer
// shown.
void TfrmConsultaTarefa::FormClose(CloseAction &action)
{
    tmrAtualizar->stop();
    Form::FormClose(action);
}

// Returns true only with a valid date in `data`. Otherwise it has already told the user and put
// the focus on the box, so the caller just leaves.
bool TfrmConsultaTarefa::lerData(QLineEdit *caixa, const QString &mensagem, QDate &data)
{
    const QString texto = caixa->displayText();
    bool algum = false;
    // The mask's slashes keep the text from ever being empty, so a box counts as blank when it
    // holds no digit. A half-filled "12/  /" does hold digits and is reported below as an invalid
    // date.
    for (const QChar ch : texto)
        algum = algum || ch.isDigit();
    if (!algum) {
        Dialogs::Information(mensagem);
        caixa->setFocus();
        return false;
    }
    data = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid()) {
        Dialogs::Error(QStringLiteral("'%1' não é uma data válida").arg(texto.trimmed()));
        caixa->setFocus();
        return false;
    }
    return true;
}

void TfrmConsultaTarefa::cmdProcessarClick()
{
    const QString pessoa = cbResponsavel->currentText();
    if (pessoa.trimmed().isEmpty()) {
        Dialogs::Information(QStringLiteral("Informe o responsável"));
        cbResponsavel->setFocus();
        return;
    }
    QDate inicio, fim;
    // The second box is read only if the first was accepted, so the user gets one message at a
    // time.
    if (!lerData(txtDataInicial, QStringLiteral("Informe a data inicial"), inicio) ||
        !lerData(txtDataFinal, QStringLiteral("Informe a data final"), fim))
        return;
    using QuadroTarefas::Periodo;
    // Opening date is the last branch and therefore also what applies if no button were checked.
    const Periodo periodo = rbPrevisao->isChecked()     ? Periodo::Previsao
                            : rbDespacho->isChecked()   ? Periodo::Despacho
                            : rbFinalizado->isChecked() ? Periodo::Finalizado
                                                        : Periodo::Abertura;
    // Set only after the input has been accepted, so a refused search keeps the earlier title.
    TituloRelatorio() = QuadroTarefas::TituloPeriodo(periodo);
    executar(QuadroTarefas::PessoaPeriodo(EmpresaAtual, pessoa, periodo, inicio, fim));
}

void TfrmConsultaTarefa::cmdProcessarSetorClick()
{
    if (cbSetor->currentText().trimmed().isEmpty()) {
        Dialogs::Information(QStringLiteral("Informe o Setor !!!"));
        cbSetor->setFocus();
        return;
    }
    AguardeProcessando aguarde;
    executar(QuadroTarefas::Setor(EmpresaAtual, cbSetor->currentText()));
}

void TfrmConsultaTarefa::cmdTarefaClick()
{
    if (cbSituacao->currentText().trimmed().isEmpty()) {
        Dialogs::Information(QStringLiteral("Informe a Situação !!!"));
        cbSituacao->setFocus();
        return;
    }
    AguardeProcessando aguarde;
    executar(QuadroTarefas::Situacao(EmpresaAtual, cbSituacao->currentText()));
}

// Needs no check for a blank choice, as the list offers no blank item of its own.
void TfrmConsultaTarefa::cmdDespachoClick()
{
    AguardeProcessando aguarde;
    executar(QuadroTarefas::Despacho(EmpresaAtual, cbDespacho->currentText()));
}

// Shares the two date boxes with the search by person, but uses neither the person nor the kind of
// date.
void TfrmConsultaTarefa::cmdAprovadasClick()
{
    QDate inicio, fim;
    if (!lerData(txtDataInicial, QStringLiteral("Informe a data inicial "), inicio) ||
        !lerData(txtDataFinal, QStringLiteral("Informe a data final "), fim))
        return;
    AguardeProcessando aguarde;
    executar(QuadroTarefas::Aprovadas(EmpresaAtual, inicio, fim));
}

// Reached from FormKeyDown with the code of a customer that was just loaded; it replaces the list
// with that customer's tasks.
void TfrmConsultaTarefa::ConsultaTarefaCliente(int cliente)
{
    AguardeProcessando aguarde;
    executar(QuadroTarefas::DoCliente(EmpresaAtual, cliente));
}

// A refresh asked for by the user shows the wait window; the timer's refresh passes false.
void TfrmConsultaTarefa::cmdAtualizarClick() { atualizar(true); }

// Runs the last statement again with the same values, so the filter stays as it was when the
// search was made even if the boxes have changed since.
void TfrmConsultaTarefa::atualizar(bool aguardar)
{
    if (atual_.sql.isEmpty() || !PESQUISA.Active())
        return;
    // Taken before `executar`, which reopens the dataset and loses the position. An empty list
    // leaves the value invalid, and no search for the row follows.
    const QVariant numero = PESQUISA.IsEmpty() ? QVariant() : PESQUISA.FieldByName(QStringLiteral("NUMERO")).Value();
    {
        // Being optional, the wait window exists only when asked for, and it is gone at the end of
        // this block.
        std::optional<AguardeProcessando> aguarde;
        if (aguardar)
            aguarde.emplace();
        executar(atual_);
    }
    // Goes by task number and not by row position, since rows may have been added or removed
    // meanwhile.
    if (numero.isValid())
        PESQUISA.Locate(QStringLiteral("NUMERO"), {numero});
}

// Only moves within the loaded rows as the user types; the list is not narrowed. F5 in the same
// box runs a new search by name instead.
void TfrmConsultaTarefa::procurarNome(const QString &texto)
{
    if (PESQUISA.Active() && !texto.isEmpty())
        PESQUISA.Locate(QStringLiteral("NOME"), {texto}, true, true);
}

// ---------------------------------------------------------------- open, print, keys

void TfrmConsultaTarefa::AbrirTarefa()
{
    // Serves both the double click and Enter in the grid, either of which can happen while the
    // list is empty.
    if (!PESQUISA.Active() || PESQUISA.IsEmpty()) {
        Dialogs::Information(QStringLiteral("NENHUM REGISTRO SELECIONADO !!!"));
        return;
    }
    // The number is handed on through this shared variable, as the launcher receives only a form
    // name. It is set before the access check and so changes even when access is denied.
    TarefaSelecionada = int(PESQUISA.FieldByName(QStringLiteral("NUMERO")).AsInteger());
    if (!AcessoMenu(QStringLiteral("MNUTarefa"))) {
        Dialogs::Warning(QStringLiteral("ACESSO NEGADO !!!"));
        return;
    }
    AbrirFormulario(QStringLiteral("TfrmTarefa"));
}

// Prints the rows now in PESQUISA. The heading takes the date boxes as they read at this moment
// and the title left by the last search by person and period.
void TfrmConsultaTarefa::Imprimir()
{
    ImprimirListaTarefas(*lista_, PESQUISA,
                         {txtDataInicial->displayText(), txtDataFinal->displayText(), TituloRelatorio(),
                          AgoraServidor(*conn_)});
}

// Null until a page has been produced. The document belongs to `lista_`, so the pointer must not
// be used after this form is gone.
const ReportDocument *TfrmConsultaTarefa::UltimaLista() const
{
    return lista_->PaginaAtual() ? &lista_->Documento() : nullptr;
}

// Returns true for a key used up here and false to leave it to the focused control. F10 is tested
// first and works from every field; the cases bound to one control must stay ahead of the general
// Escape and Enter rules, which would otherwise take their keys.
bool TfrmConsultaTarefa::FormKeyDown(QKeyEvent *e)
{
    QWidget *w = focusWidget();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (e->key() == Qt::Key_F10) {
        Imprimir();
        return true;
    }
    if (w == dbgTarefas) {
        // In the grid Escape goes back to the search box; it closes the board only when pressed
        // elsewhere.
        if (e->key() == Qt::Key_Escape) {
            txtPesquisa->setFocus();
            return true;
        }
        if (enter) {
            AbrirTarefa();
            return true;
        }
        // The arrows are left to the grid to move between rows, instead of moving the focus as
        // they do further down.
        return false;
    }
    if (w == txtPesquisa && e->key() == Qt::Key_F5) {
        executar(QuadroTarefas::PorNome(EmpresaAtual, txtPesquisa->text()));
        return true;
    }
    if (w == txtPesquisa && enter) {
        cmdAtualizarClick();
        // With no rows the focus stays in the search box, ready for another text.
        if (PESQUISA.RecordCount() > 0)
            dbgTarefas->setFocus();
        return true;
    }
    if (w == txtCliente && e->key() == Qt::Key_F1) {
        const QString pick = ::AbrirPesquisa(QStringLiteral("TPESQUISA_CLIENTE"));
        // An empty answer means the search was left without a choice, and the code typed before
        // remains.
        if (!pick.isEmpty())
            txtCliente->setText(pick);
        return true;
    }
    if (w == txtCliente && enter) {
        // Text that is not a number becomes 0 and is looked up like any other code.
        const int codigo = txtCliente->text().trimmed().toInt();
        // Looking the customer up also loads it into the main module's shared customer dataset, so
        // other users of that dataset see the change.
        if (VIVudorov && AbrirConsulta(VIVudorov->SQL_CLIENTE, VIVudorov->CLIENTE, {codigo})) {
            ConsultaTarefaCliente(int(VIVudorov->CLIENTE.FieldByName(QStringLiteral("CLIENTE")).AsInteger()));
        } else {
            Dialogs::Information(QStringLiteral("Cliente não localizado !"));
            txtCliente->setFocus();
        }
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        // Clears the shared search result, so the board leaves no earlier pick behind when it
        // closes.
        RetornoPesquisa.clear();
        Close();
        return true;
    }
    // In a combo box the arrows choose an item, so they are exempt from the field navigation
    // below.
    if (qobject_cast<QComboBox *>(w) && (e->key() == Qt::Key_Down || e->key() == Qt::Key_Up))
        return false;
    if (enter || e->key() == Qt::Key_Down || e->key() == Qt::Key_Up) {
        // Enter and Down go to the next control, Up to the previous one.
        SelectNext(e->key() != Qt::Key_Up);
        return true;
    }
    return Form::FormKeyDown(e);
}
