/*
 * Shows the telephone book as a grid with an edit row below it and a note beside it, all bound to
 * one client dataset. Rows travel from the query through the provider into AGENDA, and the
 * controls reach them through DS_AGENDA. An entry is first typed into the dataset, then posted
 * there, and only then written to the database by aplicar. Whether the dataset is being edited
 * decides which buttons work, whether typing in the search box moves the row and whether the
 * window may close.
 */
#include "agenda.h"

#include "task_data_module.h"

#include "core/data/connection.h"
#include "core/forms/search_sql.h"
#include "core/kernel/error_handler.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/ui/data_link.h"
#include "core/ui/db_controls.h"
#include "core/ui/db_grid.h"
#include "core/ui/dialogs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>
#include <stdexcept>

namespace {

// the columns of an entry, in the grid's order, with their titles
struct Coluna {
    // The width serves three times: as the grid column's width, halved as the minimum width of the
    // edit below, and as that edit's share of the row.
    const char *campo, *titulo;
    int largura;
};
// One table drives the grid columns, the edits below the grid and the path of the Enter key, so a
// column added here appears in all three. ANOTACAO is absent because the note has its own memo.
constexpr Coluna kColunas[] = {{"NOME", "Nome", 260}, {"DDD", "DDD", 50},      {"FONEI", "Fone", 100},
                               {"FONEII", "Fone", 100}, {"FAX", "Fax", 100},    {"OPERADORA", "Operadora", 110},
                               {"CELULAR", "Celular", 100}};

// Call it from inside a catch block: the translation works on std::current_exception(), which is
// null elsewhere. When the translation has no text, the exception's own message is shown instead.
void mostrarErro(const std::exception &e)
{
    QString texto = TTrataErro::Traduzir(std::current_exception()).texto;
    Dialogs::Error(texto.isEmpty() ? QString::fromUtf8(e.what()) : texto);
}

} // namespace

// The query, the provider and the dataset each take the address of the one before, so their
// declaration order in the class must stay as it is: members are built in that order, whatever the
// order written here.
TfrmAgenda::TfrmAgenda(Connection *conexao, QWidget *parent)
    : Form(parent), SQL_AGENDA(&ConexaoTarefas(conexao)), DSP_AGENDA(&SQL_AGENDA), AGENDA(&DSP_AGENDA),
      conn_(&ConexaoTarefas(conexao))
{
    // the agenda is one for every company: read by name only
    SQL_AGENDA.setSQL(QStringLiteral("SELECT * FROM AGENDA WHERE NOME LIKE :NOME ESCAPE '\\' ORDER BY NOME"));
    DSP_AGENDA.tableName = QStringLiteral("AGENDA");
    DSP_AGENDA.keyFields = {QStringLiteral("ID")};
    AGENDA.Name = QStringLiteral("AGENDA");
    montar();
}

TfrmAgenda::~TfrmAgenda() = default;

void TfrmAgenda::montar()
{
    setObjectName(QStringLiteral("TfrmAgenda"));
    setCaption(QStringLiteral("Agenda"));
    setKeyPreview(true);
    DS_AGENDA = new DataSource(&AGENDA, this);
    DS_AGENDA->setObjectName(QStringLiteral("DataSource"));

    auto *root = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Localizar"), this));
    txtPesquisa = new QLineEdit(this);
    txtPesquisa->setObjectName(QStringLiteral("txtPesquisa"));
    txtPesquisa->setToolTip(QStringLiteral("F5"));
    acceptTypableTextOnly(txtPesquisa);
    topo->addWidget(txtPesquisa, 1);
    cmdIncluir = new QPushButton(QStringLiteral("Adicionar"), this);
    cmdIncluir->setObjectName(QStringLiteral("cmdIncluir"));
    cmdGrava = new QPushButton(QStringLiteral("&Salvar"), this);
    cmdGrava->setObjectName(QStringLiteral("cmdGrava"));
    cmdExcluir = new QPushButton(QStringLiteral("&Excluir"), this);
    cmdExcluir->setObjectName(QStringLiteral("cmdExcluir"));
    for (QPushButton *b : {cmdIncluir, cmdGrava, cmdExcluir}) {
        // In a Qt dialog an auto-default button is pressed by Enter, and Enter is used here to
        // walk through the fields.
        b->setAutoDefault(false);
        topo->addWidget(b);
    }
    root->addLayout(topo);

    dbgAgenda = new DBGrid(QStringLiteral("dbgAgenda"), DS_AGENDA, this);
    std::vector<GridColumn> colunas;
    for (const Coluna &c : kColunas)
        colunas.push_back({QLatin1String(c.campo), QString::fromUtf8(c.titulo), c.largura});
    dbgAgenda->setColumns(colunas);

    // the entry on show is typed in the row below the grid, column by column
    auto *linha = new QGridLayout;
    int i = 0;
    for (const Coluna &c : kColunas) {
        // The object name is "db" plus the column, such as "dbNOME". FormKeyDown and
        // cmdIncluirClick find the edits by that name, so changing the prefix breaks both.
        auto *e = new DBEdit(QStringLiteral("db") + QLatin1String(c.campo), DS_AGENDA, QLatin1String(c.campo), this);
        e->setCharCase(CharCase::UpperCase);
        // "NOME" gets a minimum of 260 / 2 = 130 and "DDD" 50 / 2 = 25; the stretch of 260 against
        // 50 then shares out the remaining width.
        e->setMinimumWidth(c.largura / 2);
        linha->addWidget(new QLabel(QString::fromUtf8(c.titulo), this), 0, i);
        linha->addWidget(e, 1, i, Qt::AlignLeft);
        linha->setColumnStretch(i, c.largura);
        ++i;
    }
    auto *meio = new QHBoxLayout;
    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(dbgAgenda, 1);
    esquerda->addLayout(linha);
    meio->addLayout(esquerda, 3);
    auto *direita = new QVBoxLayout;
    direita->addWidget(new QLabel(QStringLiteral("Anotação"), this));
    dbANOTACAO = new DBMemo(QStringLiteral("dbANOTACAO"), DS_AGENDA, QStringLiteral("ANOTACAO"), this);
    direita->addWidget(dbANOTACAO, 1);
    meio->addLayout(direita, 1);
    root->addLayout(meio, 1);

    connect(cmdIncluir, &QPushButton::clicked, this, &TfrmAgenda::cmdIncluirClick);
    connect(cmdGrava, &QPushButton::clicked, this, [this] { cmdGravaClick(); });
    connect(cmdExcluir, &QPushButton::clicked, this, &TfrmAgenda::cmdExcluirClick);
    // Typing moves to a matching name among the rows already loaded and runs no query; F5 does
    // that. It does nothing during an edit, when a move would take the user off the entry being
    // typed.
    connect(txtPesquisa, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (AGENDA.Active() && !t.isEmpty() && !editando())
            AGENDA.Locate(QStringLiteral("NOME"), {t}, true, true);
    });
    connect(DS_AGENDA, &DataSource::stateChanged, this, &TfrmAgenda::DataSourceDataChange);
    connect(DS_AGENDA, &DataSource::dataChanged, this, &TfrmAgenda::DataSourceDataChange);
    // No signal has to arrive first: this call gives the buttons their starting state.
    DataSourceDataChange();
}

bool TfrmAgenda::editando() const
{
    return AGENDA.State() == DataSetState::Edit || AGENDA.State() == DataSetState::Insert;
}

// Adding and deleting are open while browsing, saving while an entry is being typed, so the
// buttons exclude one another.
void TfrmAgenda::DataSourceDataChange()
{
    const bool edit = editando();
    cmdIncluir->setEnabled(!edit);
    cmdExcluir->setEnabled(!edit);
    cmdGrava->setEnabled(edit);
}

void TfrmAgenda::FormShow()
{
    // The generator is dealt with before the rows are opened, and so before a new entry can draw
    // its number from it.
    AjustarGerador(*conn_, QStringLiteral("AGENDA"), QStringLiteral("ID"), QStringLiteral("GEN_AGENDA"));
    Abrir(QString());
    for (const char *c : {"NOME", "DDD"})
        AGENDA.FieldByName(QLatin1String(c)).Required = true;
    dbgAgenda->setFocus();
}

void TfrmAgenda::Abrir(const QString &inicioNome)
{
    // The text is escaped for LIKE, matching the ESCAPE clause of the query, and "%" is added
    // after it: "ANA" asks for "ANA%" and an empty text for "%".
    AbrirConsulta(SQL_AGENDA, AGENDA, {EscaparLike(inicioNome) + QLatin1Char('%')});
    // The required mark is what makes CheckBrowseMode refuse, in cmdGravaClick, an entry without a
    // name or an area code.
    for (const char *c : {"NOME", "DDD"})
        AGENDA.FieldByName(QLatin1String(c)).Required = true;
    DataSourceDataChange();
}

// Despite the name, it draws the next value of the generator instead of reading the highest one
// stored, so call it once for each new entry.
long long TfrmAgenda::Ultimo() { return ProximoValorGerador(*conn_, QStringLiteral("GEN_AGENDA")); }

void TfrmAgenda::cmdIncluirClick()
{
    // The button is disabled during an edit, but the method is public and checks for itself.
    if (editando())
        return;
    if (!AGENDA.Active())
        Abrir(QString());
    // The number is drawn before the row is appended, so a failure here leaves no half-filled
    // entry behind.
    const long long id = Ultimo();
    AGENDA.Last();
    AGENDA.Append();
    AGENDA.FieldByName(QStringLiteral("ID")).setAsInteger(id);
    AGENDA.FieldByName(QStringLiteral("EMPRESA")).setAsInteger(EmpresaAtual);
    AGENDA.FieldByName(QStringLiteral("USUARIO")).setAsString(UsuarioAtual);
    AGENDA.FieldByName(QStringLiteral("CADASTRO")).setAsDate(AgoraServidor(*conn_).date());
    if (QWidget *w = findChild<QWidget *>(QStringLiteral("dbNOME")))
        w->setFocus();
}

bool TfrmAgenda::aplicar()
{
    const std::optional<DbError> recusa = GravarPendentes(AGENDA, *conn_);
    if (recusa)
        Dialogs::Error(recusa->message());
    return !recusa;
}

bool TfrmAgenda::cmdGravaClick()
{
    // The order matters: text still sitting in a control goes into the dataset first, then
    // CheckBrowseMode posts the row. Without the first step the last field typed could be missing
    // from what is saved.
    FieldDataLink::UpdateRecord(DS_AGENDA);
    try {
        AGENDA.CheckBrowseMode();
    } catch (const std::exception &e) {
        // a name or an area code missing: the entry stays being typed
        mostrarErro(e);
        return false;
    }
    const bool ok = aplicar();
    DataSourceDataChange();
    return ok;
}

void TfrmAgenda::cmdExcluirClick()
{
    if (editando() || !AGENDA.Active() || AGENDA.IsEmpty())
        return;
    // The row leaves the dataset first and the database after. If the database refuses, cancelling
    // the pending changes brings the row back to the grid.
    AGENDA.Delete();
    if (!aplicar())
        AGENDA.CancelUpdates();
    DataSourceDataChange();
}

// An entry still being typed blocks the closing, after a warning; otherwise the base form decides.
bool TfrmAgenda::FormCloseQuery()
{
    if (editando()) {
        Dialogs::Warning(QStringLiteral("Grave as informações antes de sair !!!"));
        return false;
    }
    return Form::FormCloseQuery();
}

bool TfrmAgenda::FormKeyDown(QKeyEvent *e)
{
    QWidget *w = focusWidget();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Esc goes back from the note to the grid, and from anywhere else asks the window to close.
    if (e->key() == Qt::Key_Escape) {
        if (w == dbANOTACAO)
            dbgAgenda->setFocus();
        else
            Close();
        return true;
    }
    if (enter && w == dbgAgenda) {
        if (QWidget *nome = findChild<QWidget *>(QStringLiteral("dbNOME")))
            nome->setFocus();
        return true;
    }
    if (e->key() == Qt::Key_F5 && w == txtPesquisa) {
        Abrir(txtPesquisa->text());
        return true;
    }
    // The note is left out so that Enter can still break a line in it, and the grid because its
    // name also starts with "db".
    if (enter && w && w->objectName().startsWith(QLatin1String("db")) && w != dbANOTACAO && w != dbgAgenda) {
        // the next column, and from the last back to the first
        const QString nome = w->objectName().mid(2);
        int i = 0;
        const int n = int(std::size(kColunas));
        while (i < n && nome != QLatin1String(kColunas[i].campo))
            ++i;
        if (i < n)
            if (QWidget *proximo = findChild<QWidget *>(QStringLiteral("db") + QLatin1String(kColunas[(i + 1) % n].campo)))
                proximo->setFocus();
        return true;
    }
    return Form::FormKeyDown(e);
}
