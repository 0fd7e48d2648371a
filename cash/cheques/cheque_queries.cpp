/*
 * Builds three read-only cheque screens and fills their grids from SQL. A column table pairs a
 * field name with a title and a format; `grade` builds the grid from it and `preencher` later
 * walks the same table to fill the cells, so both calls must be given the same one. Two of the
 * forms query when Enter is pressed in their search field, the third when it is shown. `preparar`
 * binds the working company before the caller binds its own parameters. Results stay only in the
 * grid and labels, since the queries are locals that end with the method.
 */
#include "cheque_queries.h"

#include "core/access/form_launcher.h"
#include "core/data/query.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/report/format_float.h"
#include "core/ui/dialogs.h"
#include "core/ui/keys.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <vector>

namespace {

// How `formatar` turns a field into cell text; `Valor` also makes `preencher` align the cell to
// the right.
enum class Formato { Texto, Inteiro, Data, Valor };

// `campo` has to be a field of the query's result, since `preencher` looks the value up by it and
// the compiler cannot check it. An entry with just two strings is shown as text.
struct Coluna {
    const char *campo;
    const char *titulo;
    Formato formato = Formato::Texto;
};

// A null gives an empty text before any conversion, so a null settlement date is a blank cell and
// a null amount is blank instead of 0,00. Text loses its blanks at both ends.
QString formatar(const QVariant &v, Formato f)
{
    if (v.isNull())
        return {};
    switch (f) {
    case Formato::Inteiro:
        return QString::number(dbvalue::toInt(v));
    case Formato::Data:
        return dbvalue::toDate(v).toString(QStringLiteral("dd/MM/yyyy"));
    case Formato::Valor:
        return FormatFloat(QStringLiteral("###,##0.00"), dbvalue::toDecimal(v));
    case Formato::Texto:
        break;
    }
    return dbvalue::toString(v).trimmed();
}

// Builds an empty grid with one column per entry, not editable and selected by whole rows. `pai`
// owns it, the caller puts it in a layout and `preencher` adds the rows later. Titles are decoded
// as UTF-8 because some carry accents.
QTableWidget *grade(QWidget *pai, const std::vector<Coluna> &colunas)
{
    auto *g = new QTableWidget(pai);
    g->setObjectName(QStringLiteral("dbgCheques"));
    g->setColumnCount(int(colunas.size()));
    QStringList titulos;
    for (const Coluna &c : colunas)
        titulos << QString::fromUtf8(c.titulo);
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->hide();
    g->setMinimumSize(640, 260);
    return g;
}

// the rows of the query into the grid, by the columns' fields
void preencher(QTableWidget *g, Query &q, const std::vector<Coluna> &colunas)
{
    // Setting the count first drops rows left over from a longer earlier result; `setItem`
    // replaces the items of the others and hands the new ones to the grid. With no rows the grid
    // is emptied.
    g->setRowCount(int(q.rows().size()));
    for (int r = 0; r < int(q.rows().size()); ++r)
        for (int c = 0; c < int(colunas.size()); ++c) {
            // An item is made even for a null field. The forms rely on that when they paint or tag
            // cells through `item()` without testing it, and on grid row r being query row r.
            auto *item = new QTableWidgetItem(formatar(q.value(QString::fromLatin1(colunas[size_t(c)].campo), r),
                                                       colunas[size_t(c)].formato));
            if (colunas[size_t(c)].formato == Formato::Valor)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            g->setItem(r, c, item);
        }
}

// The object name is how `Consultar` finds the panel again through `findChild`, so both places
// must spell it alike.
QLabel *painel(QStatusBar *sb, const QString &nome)
{
    auto *l = new QLabel(sb);
    l->setObjectName(nome);
    l->setMinimumWidth(150);
    sb->addWidget(l, 1);
    return l;
}

// Starts without text; the forms fill it when a query answers.
QLabel *rotulo(QWidget *pai, const char *nome)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

// the statement with the working company bound
void preparar(Query &q, const QString &sql)
{
    // The statement must contain :EMPRESA. The company is read at this call, so the next query
    // follows a change of working company.
    q.setSQL(sql);
    q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
}

// Used with `SELECT *` on CHEQUE, so these are plain fields of that table.
const std::vector<Coluna> kColunasCliente = {
    {"CODIGO", "Código", Formato::Inteiro}, {"CHEQUE", "Cheque"},       {"BANCO", "Banco", Formato::Inteiro},
    {"AGENCIA", "Agência"},                 {"CONTA", "Conta"},         {"TITULAR", "Titular"},
    {"EMISSAO", "Emissão", Formato::Data},  {"VALOR", "Valor", Formato::Valor},
    {"VENCIMENTO", "Vencimento", Formato::Data}, {"DATA_BAIXA", "Baixa", Formato::Data},
    {"LOTE", "Lote", Formato::Inteiro}};

// NOME_CLIENTE and HISTORICO come from the joins in `Consultar`; renaming one there means renaming
// it here.
const std::vector<Coluna> kColunasValor = {
    {"CODIGO", "Código", Formato::Inteiro},         {"CLIENTE", "Cliente", Formato::Inteiro},
    {"NOME_CLIENTE", "Nome"},                       {"VALOR", "Valor", Formato::Valor},
    {"VENCIMENTO", "Vencimento", Formato::Data},    {"DATA_BAIXA", "Data da Baixa", Formato::Data},
    {"LOTE", "Lote", Formato::Inteiro},             {"HISTORICO", "Histórico"}};

// RAZAO comes from the CLIENTE join and NOME_BANCO from the BANCO join in `FormShow`; the rest are
// read through `C.*`.
const std::vector<Coluna> kColunasDevolvidos = {
    {"CODIGO", "Código", Formato::Inteiro},      {"CLIENTE", "Cliente", Formato::Inteiro},
    {"RAZAO", "Razão"},                          {"EMISSAO", "Emissão", Formato::Data},
    {"VENCIMENTO", "Vencimento", Formato::Data}, {"VALOR", "Valor", Formato::Valor},
    {"NOME_BANCO", "Banco"},                     {"CONTA", "Conta"},
    {"CHEQUE", "Cheque"},                        {"PEDIDO", "Pedido", Formato::Inteiro},
    {"TITULAR", "Titular"},                      {"DEVOLVIDO_DATA", "Devolução", Formato::Data},
    {"DEVOLVIDO_ANOTACAO", "Anotação"}};

} // namespace

// ---- cheques of a customer

TCONSULTA_CHEQUE::TCONSULTA_CHEQUE(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TCONSULTA_CHEQUE"));
    setCaption(QStringLiteral("CONSULTA DE CHEQUE"));
    setNavigationKeys(true);
    auto *raiz = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Cliente"), this));
    edCliente = new QLineEdit(this);
    edCliente->setObjectName(QStringLiteral("edCliente"));
    edCliente->setMaximumWidth(90);
    edCliente->setToolTip(QStringLiteral("Pressione [F1]"));
    topo->addWidget(edCliente);
    lblFantasia = rotulo(this, "lblFantasia");
    topo->addWidget(lblFantasia, 1);
    topo->addWidget(new QLabel(QStringLiteral("Total Emitido R$:"), this));
    lblTotal = rotulo(this, "lblTotal");
    topo->addWidget(lblTotal);
    raiz->addLayout(topo);
    dbgCheques = grade(this, kColunasCliente);
    raiz->addWidget(dbgCheques, 1);
    SB = new QStatusBar(this);
    SB->setObjectName(QStringLiteral("SB"));
    // Panels 0 to 3 take, in this order, the counts of issued, returned, settled and to-clear
    // cheques that `Consultar` writes.
    for (int i = 0; i < 4; ++i)
        painel(SB, QStringLiteral("SB_Panel%1").arg(i));
    raiz->addWidget(SB);
}

void TCONSULTA_CHEQUE::FormShow()
{
    edCliente->setFocus();
}

// Runs three reads in turn: the customer's name, the counts with the sum, then the cheques
// themselves. An unknown customer stops it after the first.
void TCONSULTA_CHEQUE::Consultar()
{
    bool ok = false;
    const int cliente = edCliente->text().trimmed().toInt(&ok);
    Query c(&VIVudorov->CONEXAO);
    c.setSQL(QStringLiteral("SELECT FANTASIA FROM CLIENTE WHERE CLIENTE = :CLIENTE"));
    // Text that is no whole number, empty included, searches for -1, a code expected to match no
    // customer, and so ends in the same branch as an unknown code.
    c.setParam(QStringLiteral("CLIENTE"), ok ? cliente : -1);
    c.Open();
    if (c.rows().empty()) {
        lblFantasia->setText(QStringLiteral("SEM CADASTRO"));
        edCliente->setFocus();
        return;
    }
    lblFantasia->setText(dbvalue::toString(c.value(QStringLiteral("FANTASIA"))).trimmed());
    // the four counts in one read: all, returned, settled, to clear
    Query t(&VIVudorov->CONEXAO);
    // An aggregate without GROUP BY answers one row even when the customer has no cheques, so
    // `front()` below has a row to read. Returned cheques are counted apart from the settled flag:
    // of 5 cheques, 3 settled and 2 to clear, 1 may also be returned, so the figures need not add
    // up.
    preparar(t, QStringLiteral(
        "SELECT COUNT(*), COALESCE(SUM(VALOR), 0), "
        "SUM(CASE WHEN DEVOLVIDO = 'S' THEN 1 ELSE 0 END), SUM(CASE WHEN BAIXADO = 'S' THEN 1 ELSE 0 END), "
        "SUM(CASE WHEN BAIXADO = 'N' THEN 1 ELSE 0 END) FROM CHEQUE WHERE EMPRESA = :EMPRESA AND CLIENTE = :CLIENTE"));
    t.setParam(QStringLiteral("CLIENTE"), cliente);
    t.Open();
    const Row &r = t.rows().front();
    const char *textos[] = {"  CHEQUES EMITIDOS", " CHEQUES DEVOLVIDO(S)", " CHEQUES BAIXADO(S)", " CHEQUES A COMPENSAR"};
    // Position 1 is skipped because it holds the sum, shown in `lblTotal`. For a row of 5, 1200,
    // 1, 3, 2 the panels show 5, 1, 3 and 2.
    const int colunas[] = {0, 2, 3, 4};
    for (int i = 0; i < 4; ++i)
        if (auto *l = SB->findChild<QLabel *>(QStringLiteral("SB_Panel%1").arg(i)))
            l->setText(QString::number(dbvalue::toInt(r[size_t(colunas[i])])) + QString::fromUtf8(textos[i]));
    lblTotal->setText(FormatFloat(QStringLiteral("###,##0.00"), dbvalue::toDecimal(r[1])).rightJustified(12));

    Query q(&VIVudorov->CONEXAO);
    preparar(q, QStringLiteral("SELECT * FROM CHEQUE WHERE EMPRESA = :EMPRESA AND CLIENTE = :CLIENTE "
                                      "ORDER BY VENCIMENTO"));
    q.setParam(QStringLiteral("CLIENTE"), cliente);
    q.Open();
    preencher(dbgCheques, q, kColunasCliente);
    // settled in money green, returned in light red (which wins)
    for (int i = 0; i < int(q.rows().size()); ++i) {
        // Stays invalid, and the row unpainted, when the cheque is neither returned nor settled.
        QColor cor;
        if (dbvalue::toString(q.value(QStringLiteral("DEVOLVIDO"), i)) == QLatin1String("S"))
            cor = QColor(255, 128, 128);
        else if (dbvalue::toString(q.value(QStringLiteral("BAIXADO"), i)) == QLatin1String("S"))
            cor = QColor(192, 220, 192);
        if (cor.isValid())
            for (int c = 0; c < dbgCheques->columnCount(); ++c)
                dbgCheques->item(i, c)->setBackground(cor);
    }
    // With nothing found the focus returns to the code for another try; otherwise it goes to the
    // grid so that the arrows work at once.
    if (q.rows().empty())
        edCliente->setFocus();
    else
        dbgCheques->setFocus();
}

// Answering true ends the key here; false lets it go on to the focused widget. What is not handled
// here goes to the base form.
bool TCONSULTA_CHEQUE::FormKeyDown(QKeyEvent *e)
{
    if (focusWidget() == edCliente) {
        if (e->key() == Qt::Key_F1) {
            // An empty answer leaves the typed code as it was. A picked code is only filled in;
            // Enter is still needed to query.
            const QString codigo = AbrirPesquisa(QStringLiteral("TPESQUISA_CLIENTE"));
            activateWindow();
            if (!codigo.isEmpty())
                edCliente->setText(codigo);
            return true;
        }
        if (TeclaEnter(e)) {
            Consultar();
            return true;
        }
    }
    // Caught before the base form sees it, so Escape in the grid goes back to the customer code
    // for a new search.
    if (focusWidget() == dbgCheques && e->key() == Qt::Key_Escape) {
        edCliente->setFocus();
        return true;
    }
    // This test has to stand before the base handler, which would otherwise get the arrows and
    // Enter first.
    if (focusWidget() == dbgCheques && (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down || TeclaEnter(e)))
        return false; // the grid moves its rows
    return Form::FormKeyDown(e);
}

// ---- cheques of an amount in the company's lots

TCONSULTA_CHEQUE_VALOR::TCONSULTA_CHEQUE_VALOR(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TCONSULTA_CHEQUE_VALOR"));
    setCaption(QStringLiteral("CONSULTA CHEQUE"));
    setNavigationKeys(true);
    auto *raiz = new QVBoxLayout(this);
    auto *topo = new QFormLayout;
    edValor = new QLineEdit(this);
    edValor->setObjectName(QStringLiteral("edValor"));
    edValor->setMaximumWidth(140);
    topo->addRow(QStringLiteral("Informe o valor do Cheque"), edValor);
    raiz->addLayout(topo);
    auto *atual = new QGridLayout;
    lblTitular = rotulo(this, "lblTitular");
    lblEmissao = rotulo(this, "lblEmissao");
    lblBanco = rotulo(this, "lblBanco");
    lblNomeBanco = rotulo(this, "lblNomeBanco");
    lblAgencia = rotulo(this, "lblAgencia");
    lblConta = rotulo(this, "lblConta");
    lblCheque = rotulo(this, "lblCheque");
    // The order here decides the place on the form, four pairs to a row. The bank's name has an
    // empty caption since it sits right after the bank's number.
    const std::pair<const char *, QLabel *> campos[] = {{"Titular", lblTitular}, {"Emissão", lblEmissao},
                                                       {"Banco", lblBanco},     {"", lblNomeBanco},
                                                       {"Agência", lblAgencia}, {"Conta", lblConta},
                                                       {"Cheque", lblCheque}};
    int i = 0;
    for (const auto &[texto, l] : campos) {
        // Caption and value take two neighbouring columns. "Conta" is entry 5: row 5 / 4 = 1,
        // caption in column (5 % 4) * 2 = 2, value in column 3.
        atual->addWidget(new QLabel(QString::fromUtf8(texto), this), i / 4, (i % 4) * 2);
        atual->addWidget(l, i / 4, (i % 4) * 2 + 1);
        ++i;
    }
    raiz->addLayout(atual);
    dbgCheques = grade(this, kColunasValor);
    raiz->addWidget(dbgCheques, 1);
    SB = new QStatusBar(this);
    SB->setObjectName(QStringLiteral("SB"));
    painel(SB, QStringLiteral("SB_Panel0"));
    raiz->addWidget(SB);
    // Moving to another cell, by key, mouse or `setCurrentCell`, refreshes the labels above the
    // grid.
    connect(dbgCheques, &QTableWidget::currentCellChanged, this, [this] { mostrarLinha(); });
}

void TCONSULTA_CHEQUE_VALOR::FormShow()
{
    edValor->setFocus();
}

// Lists the cheques whose amount equals the typed one, with no tolerance. Text that does not parse
// as an amount gives a warning and no query runs.
void TCONSULTA_CHEQUE_VALOR::Consultar()
{
    const auto valor = Decimal::parse(edValor->text().trimmed());
    if (!valor) {
        Dialogs::Warning(QStringLiteral("Informe o valor corretamente (por exemplo 1.234,56) !"));
        edValor->setFocus();
        return;
    }
    Query q(&VIVudorov->CONEXAO);
    // The inner join on LOTE_CHEQUE leaves out cheques that are in no lot of the company. The left
    // joins keep a cheque whose bank or customer is not found, with that name blank.
    preparar(q, QStringLiteral(
        "SELECT C.*, B.NOME AS NOME_BANCO, CL.FANTASIA AS NOME_CLIENTE, L.HISTORICO FROM CHEQUE C "
        "JOIN LOTE_CHEQUE L ON L.EMPRESA = C.EMPRESA AND L.LOTE = C.LOTE "
        "LEFT JOIN BANCO B ON B.BANCO = C.BANCO LEFT JOIN CLIENTE CL ON CL.CLIENTE = C.CLIENTE "
        "WHERE C.EMPRESA = :EMPRESA AND C.VALOR = :VALOR ORDER BY C.VENCIMENTO"));
    q.setParam(QStringLiteral("VALOR"), QVariant::fromValue(*valor));
    q.Open();
    // The cells must exist before the loop below, which stores the seven label texts in the first
    // item of each row under `Qt::UserRole`. They are stored because `q` is gone by the time the
    // user moves to another row.
    preencher(dbgCheques, q, kColunasValor);
    // what the labels above the grid show of the current row
    for (int r = 0; r < int(q.rows().size()); ++r)
        dbgCheques->item(r, 0)->setData(Qt::UserRole,
                                        QStringList{formatar(q.value(QStringLiteral("TITULAR"), r), Formato::Texto),
                                                    formatar(q.value(QStringLiteral("EMISSAO"), r), Formato::Data),
                                                    formatar(q.value(QStringLiteral("BANCO"), r), Formato::Inteiro),
                                                    formatar(q.value(QStringLiteral("NOME_BANCO"), r), Formato::Texto),
                                                    formatar(q.value(QStringLiteral("AGENCIA"), r), Formato::Texto),
                                                    formatar(q.value(QStringLiteral("CONTA"), r), Formato::Texto),
                                                    formatar(q.value(QStringLiteral("CHEQUE"), r), Formato::Texto)});
    if (auto *l = SB->findChild<QLabel *>(QStringLiteral("SB_Panel0")))
        l->setText(QString::number(q.rows().size()) + QStringLiteral(" Registro(s)"));
    // If the current cell is already 0,0 from the search before, this raises no change signal,
    // hence the direct `mostrarLinha` call after it. That call also blanks the labels when nothing
    // was found.
    if (!q.rows().empty())
        dbgCheques->setCurrentCell(0, 0);
    mostrarLinha();
}

// Reads the texts stored in the first column's item. No current row, or a row whose item does not
// exist yet, gives an empty list and blank labels.
void TCONSULTA_CHEQUE_VALOR::mostrarLinha()
{
    const int r = dbgCheques->currentRow();
    QStringList v = r >= 0 && dbgCheques->item(r, 0) ? dbgCheques->item(r, 0)->data(Qt::UserRole).toStringList()
                                                     : QStringList();
    // Same order as the list stored in `Consultar`: texts meet labels by position alone, so a
    // change in one needs the same change in the other.
    QLabel *rotulos[] = {lblTitular, lblEmissao, lblBanco, lblNomeBanco, lblAgencia, lblConta, lblCheque};
    for (int i = 0; i < 7; ++i)
        rotulos[i]->setText(i < v.size() ? v[i] : QString());
}

bool TCONSULTA_CHEQUE_VALOR::FormKeyDown(QKeyEvent *e)
{
    if (focusWidget() == edValor && TeclaEnter(e)) {
        Consultar();
        return true;
    }
    // Enter in the grid is not listed here, unlike in the customer query, and so goes to the base
    // form.
    if (focusWidget() == dbgCheques && (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down))
        return false;
    return Form::FormKeyDown(e);
}

// ---- returned cheques not released

TfrmConsulta_Cheque_Devolvido::TfrmConsulta_Cheque_Devolvido(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmConsulta_Cheque_Devolvido"));
    setCaption(QStringLiteral("Cheques Delvolvidos"));
    setNavigationKeys(true);
    auto *raiz = new QVBoxLayout(this);
    dbgCheques = grade(this, kColunasDevolvidos);
    raiz->addWidget(dbgCheques, 1);
    auto *rodape = new QHBoxLayout;
    lblQuantidade = rotulo(this, "lblQuantidade");
    lblTotal = rotulo(this, "lblTotal");
    rodape->addWidget(lblQuantidade);
    rodape->addWidget(new QLabel(QStringLiteral("Cheque(s)"), this));
    rodape->addSpacing(30);
    rodape->addWidget(new QLabel(QStringLiteral("Total R$:"), this));
    rodape->addWidget(lblTotal);
    rodape->addStretch(1);
    auto *imprimir = BotaoForm(this, "cmdImprimir", QStringLiteral("&Imprimir"));
    rodape->addWidget(imprimir);
    raiz->addLayout(rodape);
    // Printing belongs to another form, opened by name; nothing of this list is passed to it.
    connect(imprimir, &QPushButton::clicked, this, [] { AbrirFormulario(QStringLiteral("TRELCHEQUE_DEVOLVIDO")); });
}

void TfrmConsulta_Cheque_Devolvido::FormShow()
{
    // Shared by the list and the totals so that both select by the same conditions. The inner
    // joins leave out a cheque without a matching bank or customer, in both alike.
    const QString juncao = QStringLiteral("FROM CHEQUE C JOIN BANCO B ON B.BANCO = C.BANCO "
                                          "JOIN CLIENTE CL ON CL.CLIENTE = C.CLIENTE "
                                          "WHERE C.EMPRESA = :EMPRESA AND C.DEVOLVIDO = 'S' AND C.LIBERADO = 'N'");
    Query q(&VIVudorov->CONEXAO);
    preparar(q, QStringLiteral("SELECT C.*, CL.RAZAO, B.NOME AS NOME_BANCO ") + juncao +
                       QStringLiteral(" ORDER BY C.CODIGO"));
    q.Open();
    preencher(dbgCheques, q, kColunasDevolvidos);
    Query t(&VIVudorov->CONEXAO);
    preparar(t, QStringLiteral("SELECT COUNT(*), SUM(C.VALOR) ") + juncao);
    t.Open();
    const Row &r = t.rows().front();
    lblQuantidade->setText(QString::number(dbvalue::toInt(r[0])));
    // SUM over no rows is null, so an empty list shows the count 0 and a blank total.
    lblTotal->setText(r[1].isNull() ? QString() : FormatFloat(QStringLiteral("###,##0.00"), dbvalue::toDecimal(r[1])));
    dbgCheques->setFocus();
}

[[gnu::cold]] void RegistrarConsultasCheque()
{
    // Registers a creator under each form's class name. The form is built only when its creator is
    // called, and without a parent.
    FormRegistry::registrar(QStringLiteral("TCONSULTA_CHEQUE"), [] { return new TCONSULTA_CHEQUE; });
    FormRegistry::registrar(QStringLiteral("TCONSULTA_CHEQUE_VALOR"), [] { return new TCONSULTA_CHEQUE_VALOR; });
    FormRegistry::registrar(QStringLiteral("TfrmConsulta_Cheque_Devolvido"),
                            [] { return new TfrmConsulta_Cheque_Devolvido; });
}
