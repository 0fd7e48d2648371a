/*
 * Lets a form look up a code by typing part of a name and picking a row. Five of the searches are
 * mostly data: definicao() fills in the SQL, key field, columns and options, and the constructor
 * hands them to PesquisaBase, which runs the search. The federal service codes add their own keys
 * and row colours to that base. The object search is built straight on Form, with two queries
 * sharing one dataset, and its pick travels from Escolher through RetornoPesquisa to FormClose. It
 * also reads and reopens the customer dataset of VIVudorov, which other forms share.
 * RegistrarPesquisasServicos ties each class name to its factory.
 */
#include "service_searches.h"

#include "core/access/form_launcher.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/ui/money_display.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace {

QString U(const char *s) { return QString::fromUtf8(s); }

// The field name is plain ASCII and read as Latin-1, while the title may carry accents ("Código")
// and goes through U as UTF-8.
GridColumn coluna(const char *campo, const char *titulo, int largura)
{
    return {QString::fromLatin1(campo), U(titulo), largura};
}

// The returned function keeps only the pointer, not a copy of the text, so classe must outlive it.
// The string literals passed here do; a temporary buffer would not.
std::function<void()> abrirCadastro(const char *classe)
{
    return [classe] { AbrirFormulario(QString::fromLatin1(classe)); };
}

// the rows of TIPO "S" painted grey before the cell is drawn
class DelegadoServicoRFB : public QStyledItemDelegate
{
public:
    DelegadoServicoRFB(ClientDataSet &ds, QObject *pai) : QStyledItemDelegate(pai), ds_(ds) {}
    // The grey is filled first and the base class then draws the text and any selection over it;
    // the other way round the fill would hide the cell. A closed dataset, a missing TIPO field or
    // a row at or past RecordCount() skips the colouring, so cell() is asked only for rows that
    // exist.
    void paint(QPainter *p, const QStyleOptionViewItem &opcao, const QModelIndex &i) const override
    {
        Field *tipo = ds_.Active() ? ds_.FindField(QStringLiteral("TIPO")) : nullptr;
        if (tipo && i.row() < ds_.RecordCount()) {
            const QColor cor = TPesquisa_ServicoRFB::CorDaLinha(dbvalue::toString(ds_.cell(i.row(), tipo->index())));
            if (cor.isValid())
                p->fillRect(opcao.rect, cor);
        }
        QStyledItemDelegate::paint(p, opcao, i);
    }

private:
    // Held by reference, so the dataset must still be alive whenever the grid paints.
    ClientDataSet &ds_;
};

} // namespace

// ---------------------------------------------------------------- simple searches

DefinicaoPesquisa TPESQUISA_SERVICO::definicao()
{
    // STARTING WITH compares the beginning of the description, case included: "TRO" finds "TROCA
    // DE OLEO" but not "RETROCESSO". An empty text matches every description that is not null.
    DefinicaoPesquisa d;
    d.classe = QStringLiteral("TPESQUISA_SERVICO");
    d.titulo = U("SERVIÇOS");
    // a service whose group row is missing is not listed
    d.sql = QStringLiteral("SELECT S.SERVICO, S.DESCRICAO, S.VALOR, S.GRUPO, G.DESCRICAO AS NOME FROM SERVICO S "
                           "JOIN GRUPO_SERVICO G ON G.GRUPO = S.GRUPO WHERE S.DESCRICAO STARTING WITH :DESCRICAO "
                           "ORDER BY S.DESCRICAO");
    d.campoChave = QStringLiteral("SERVICO");
    d.campoNome = QStringLiteral("DESCRICAO");
    // NOME is the group's description under an alias, needed because SERVICO has a DESCRICAO
    // column of its own. The names here must match the fields the SELECT returns.
    d.colunas = {coluna("SERVICO", "Código", 70), coluna("DESCRICAO", "Serviço", 300), coluna("VALOR", "Valor", 90),
                 coluna("GRUPO", "Grupo", 60), coluna("NOME", "Descrição Grupo", 220)};
    d.cadastrar = abrirCadastro("TCADSERVICO");
    d.largura = 780;
    return d;
}

TPESQUISA_SERVICO::TPESQUISA_SERVICO(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent)
{
    // Done after the base constructor has run, because it works on the DataSource_ that the base
    // provides.
    ShowAsMoney(DataSource_, {QStringLiteral("VALOR")});
}

DefinicaoPesquisa TPESQUISA_GRUPO_SERVICO::definicao()
{
    DefinicaoPesquisa d;
    d.classe = QStringLiteral("TPESQUISA_GRUPO_SERVICO");
    d.titulo = QStringLiteral("PESQUISA GRUPO");
    d.sql = QStringLiteral("SELECT GRUPO, DESCRICAO FROM GRUPO_SERVICO WHERE DESCRICAO STARTING WITH :DESCRICAO "
                           "ORDER BY DESCRICAO");
    d.campoChave = QStringLiteral("GRUPO");
    d.campoNome = QStringLiteral("DESCRICAO");
    // Esc answers "0" here, so a caller that tests only for an empty answer would take a cancelled
    // search for a pick of group 0.
    d.respostaEsc = QStringLiteral("0");
    d.colunas = {coluna("GRUPO", "Grupo", 70), coluna("DESCRICAO", "Descrição", 380)};
    // the first group of a new firm is made from here, as the service's
    // register offers no other key to its groups
    d.cadastrar = abrirCadastro("TCADGRUPO_SERVICO");
    return d;
}

TPESQUISA_GRUPO_SERVICO::TPESQUISA_GRUPO_SERVICO(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent)
{
    txtPesquisa->setToolTip(QStringLiteral("[F5]"));
}

DefinicaoPesquisa TPESQUISA_TECNICO::definicao()
{
    DefinicaoPesquisa d;
    d.classe = QStringLiteral("TPESQUISA_TECNICO");
    d.titulo = QStringLiteral("TECNICO");
    // the technicians of every company
    d.sql = QStringLiteral("SELECT * FROM TECNICO WHERE NOME STARTING WITH :NOME ORDER BY NOME");
    d.campoChave = QStringLiteral("TECNICO");
    d.campoNome = QStringLiteral("NOME");
    d.colunas = {coluna("TECNICO", "Código", 70), coluna("NOME", "Técnico", 380)};
    d.cadastrar = abrirCadastro("TCADTECNICO");
    return d;
}

TPESQUISA_TECNICO::TPESQUISA_TECNICO(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent) {}

DefinicaoPesquisa TPESQUISA_ATENDIMENTO::definicao()
{
    DefinicaoPesquisa d;
    d.classe = QStringLiteral("TPESQUISA_ATENDIMENTO");
    d.titulo = QStringLiteral("ATENDIMENTOS");
    d.sql = QStringLiteral("SELECT * FROM ATENDIMENTO WHERE DESCRICAO STARTING WITH :DESCRICAO ORDER BY DESCRICAO");
    d.campoChave = QStringLiteral("ATENDIMENTO");
    d.campoNome = QStringLiteral("DESCRICAO");
    d.colunas = {coluna("ATENDIMENTO", "Código", 70), coluna("DESCRICAO", "Atendimento", 380)};
    d.cadastrar = abrirCadastro("TCADATENDIMENTO");
    return d;
}

TPESQUISA_ATENDIMENTO::TPESQUISA_ATENDIMENTO(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent) {}

// ---------------------------------------------------------------- federal service codes

DefinicaoPesquisa TPesquisa_ServicoRFB::definicao()
{
    DefinicaoPesquisa d;
    d.classe = QStringLiteral("TPesquisa_ServicoRFB");
    d.titulo = U("Pesquisa Serviços - Receita Federal");
    // the user writes the pattern: a text without "%" finds only that description
    d.sql = QStringLiteral("SELECT * FROM SERVICO_RFB WHERE DESCRICAO LIKE :DESCRICAO ORDER BY SERVICO");
    d.campoChave = QStringLiteral("CODIGO");
    d.campoNome = QStringLiteral("DESCRICAO");
    // Goes with the LIKE above, where the others use STARTING WITH: "%CONSULT%" finds the word
    // anywhere and "CONSULT%" only at the beginning. An underscore in the text stands for any
    // single character.
    d.prefixo = false;
    d.limpaRetornoAoAbrir = true;
    d.avisoListaVazia = QStringLiteral("Nenhum registro selecionado !");
    // Row colour carries a meaning in this list (TIPO "S"), so the painting of even rows is turned
    // off.
    d.pintaLinhasPares = false;
    d.colunas = {coluna("CODIGO", "Código", 70), coluna("SERVICO", "Serviço", 80), coluna("DESCRICAO", "Descrição", 520)};
    d.largura = 720;
    return d;
}

TPesquisa_ServicoRFB::TPesquisa_ServicoRFB(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent)
{
    txtPesquisa->setToolTip(QStringLiteral("F5"));
    // setItemDelegate does not take ownership, so the grid is passed as parent too and frees the
    // delegate with itself.
    dbgPesquisa->setItemDelegate(new DelegadoServicoRFB(PESQUISA, dbgPesquisa));
}

// The trim lets a value padded with blanks, such as "S  ", still count as "S"; a lower-case "s"
// does not. An invalid colour tells the delegate to leave the row unpainted.
QColor TPesquisa_ServicoRFB::CorDaLinha(const QString &tipo)
{
    return tipo.trimmed() == QLatin1String("S") ? QColor(162, 162, 162) : QColor();
}

// The label is changed after Pesquisar so that the text of the search just run is the one
// rewritten: "12 Registro(s) " becomes "12 REGISTRO(S) ". The match needs the exact case and the
// blanks on both sides; without them, or without the panel, nothing changes.
void TPesquisa_ServicoRFB::pesquisarComoDigitado()
{
    Pesquisar(textoPesquisa());
    if (auto *l = SB->findChild<QLabel *>(QStringLiteral("SB_Panel0")))
        l->setText(l->text().replace(QStringLiteral(" Registro(s) "), QStringLiteral(" REGISTRO(S) ")));
}

// F5 searches from anywhere in the form and leaves the focus where it is. Enter in the text field
// searches too, but moves to the list only when rows came back, so after an empty result the user
// can correct the pattern at once. Other keys, and Enter elsewhere, go to the base class.
bool TPesquisa_ServicoRFB::FormKeyDown(QKeyEvent *e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (e->key() == Qt::Key_F5) {
        pesquisarComoDigitado();
        return true;
    }
    if (enter && focusWidget() == txtPesquisa) {
        pesquisarComoDigitado();
        if (!PESQUISA.IsEmpty())
            dbgPesquisa->setFocus();
        return true;
    }
    return PesquisaBase::FormKeyDown(e);
}

// ---------------------------------------------------------------- objects

TPESQUISA_OBJETO::TPESQUISA_OBJETO(QWidget *parent)
    : Form(parent), SQL_OBJETO(&VIVudorov->CONEXAO), DSP_OBJETO(&SQL_OBJETO), OBJETO(&DSP_OBJETO)
{
    // Query, provider and dataset are chained by the addresses given in the initialisers. Members
    // are built in the order the header declares them, so SQL_OBJETO, DSP_OBJETO and OBJETO must
    // stay in that order there.
    setObjectName(QStringLiteral("TPESQUISA_OBJETO"));
    setCaption(QStringLiteral("PESQUISA DE OBJETOS"));
    setKeyPreview(true);
    // Taken before this form gets the focus, so it is the caller's field; the form must therefore
    // be built while that field is still focused. The QPointer turns null if the field is
    // destroyed meanwhile.
    retorno_ = QApplication::focusWidget();
    OBJETO.Name = QStringLiteral("OBJETO");
    // the first rows on show; the rest are read as the list is scrolled
    OBJETO.PacketRecords = 100;
    auto *v = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Cliente"), this), 0, 0);
    txtCliente = new QLineEdit(this);
    txtCliente->setObjectName(QStringLiteral("txtCliente"));
    txtCliente->setMaximumWidth(90);
    g->addWidget(txtCliente, 0, 1);
    pnl_Cliente = new QLabel(this);
    pnl_Cliente->setObjectName(QStringLiteral("pnl_Cliente"));
    pnl_Cliente->setFrameShape(QFrame::StyledPanel);
    pnl_Cliente->setMinimumWidth(320);
    g->addWidget(pnl_Cliente, 0, 2);
    auto *dicaCliente = new QLabel(QStringLiteral("[F2] CONSULTA OBJETO - CLIENTE      "), this);
    dicaCliente->setObjectName(QStringLiteral("lblDicaCliente"));
    g->addWidget(dicaCliente, 0, 3);
    g->addWidget(new QLabel(U("Identificação"), this), 1, 0);
    txtID = new QLineEdit(this);
    txtID->setObjectName(QStringLiteral("txtID"));
    txtID->setMaxLength(30);
    g->addWidget(txtID, 1, 1, 1, 2);
    auto *dicaID = new QLabel(U("[F3] CONSULTA OBJETO - IDENTIFICAÇÃO"), this);
    dicaID->setObjectName(QStringLiteral("lblDicaID"));
    g->addWidget(dicaID, 1, 3);
    v->addLayout(g);
    auto *fonte = new DataSource(&OBJETO, this);
    dbgPesquisa = new DBGrid(QStringLiteral("dbgPesquisa"), fonte, this);
    dbgPesquisa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgPesquisa->setColumns({coluna("OBJETO", "Objeto", 70), coluna("IDENTIFICACAO", "Identificação", 150),
                             coluna("DESCRICAO", "Descrição", 260), coluna("MARCA", "Marca", 140),
                             coluna("MODELO", "Modelo", 140)});
    // OBJETO stays closed until the first search. Without the test, Escolher would end the form
    // with an empty answer.
    connect(dbgPesquisa, &QAbstractItemView::doubleClicked, this, [this] {
        if (OBJETO.Active())
            Escolher();
    });
    v->addWidget(dbgPesquisa, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    cmdCadastro = new QPushButton(QStringLiteral("Cadastrar [F4]"), this);
    cmdCadastro->setObjectName(QStringLiteral("cmdCadastro"));
    // Clicking the button leaves the focus on the field or list, which FormKeyDown goes by when it
    // decides what Enter means.
    cmdCadastro->setFocusPolicy(Qt::NoFocus);
    connect(cmdCadastro, &QPushButton::clicked, this, [] { AbrirFormulario(QStringLiteral("TCADOBJETO")); });
    botoes->addWidget(cmdCadastro);
    v->addLayout(botoes);
    SB = new QStatusBar(this);
    SB->setObjectName(QStringLiteral("SB"));
    SB->setSizeGripEnabled(false);
    auto *registros = new QLabel(QStringLiteral("REGISTROS"), SB);
    registros->setObjectName(QStringLiteral("SB_Panel0"));
    SB->addWidget(registros);
    v->addWidget(SB);
    resize(900, 460);
}

// The name is cleared first, so a failed lookup leaves a blank panel instead of the previous
// customer's name. Zero, which is also what a text that is not a number converts to, returns false
// without a query. A lookup reopens the shared CLIENTE dataset, the same one FormShow starts from.
bool TPESQUISA_OBJETO::mostrarCliente(long long cliente)
{
    pnl_Cliente->clear();
    if (cliente == 0 || !AbrirConsulta(VIVudorov->SQL_CLIENTE, VIVudorov->CLIENTE, {cliente}))
        return false;
    pnl_Cliente->setText(VIVudorov->CLIENTE.FieldByName(QStringLiteral("RAZAO")).AsString().trimmed());
    return true;
}

void TPESQUISA_OBJETO::FormShow()
{
    // the customer the calling form looked up last
    ClientDataSet &c = VIVudorov->CLIENTE;
    // A closed or empty customer dataset gives 0, which is then shown in the field. No objects are
    // searched yet; that waits for Enter, F2 or F3.
    ClienteSelecionado = c.Active() && !c.IsEmpty() ? int(c.FieldByName(QStringLiteral("CLIENTE")).AsInteger()) : 0;
    if (ClienteSelecionado != 0)
        pnl_Cliente->setText(c.FieldByName(QStringLiteral("RAZAO")).AsString().trimmed());
    txtCliente->setText(QString::number(ClienteSelecionado));
    txtCliente->setFocus();
}

// Both searches reuse the one query object, so the text is replaced before each opening. The
// statement must have exactly one parameter, as only valor is supplied.
void TPESQUISA_OBJETO::abrir(const QString &sql, const QVariant &valor)
{
    SQL_OBJETO.setSQL(sql);
    AbrirConsulta(SQL_OBJETO, OBJETO, {valor});
}

// The text is converted to a number first; anything that is not one becomes 0 and is searched as
// customer 0.
void TPESQUISA_OBJETO::ConsultaObjeto_Cliente()
{
    abrir(QStringLiteral("SELECT CLIENTE, OBJETO, IDENTIFICACAO, DESCRICAO, MARCA, MODELO FROM OBJETO "
                         "WHERE CLIENTE = :CLIENTE ORDER BY IDENTIFICACAO"),
          txtCliente->text().trimmed().toLongLong());
}

// "AB1" finds "AB100" and "AB1-2" but not "XAB1", whoever the customer is. An empty text matches
// every identification that is not null, and PacketRecords keeps that from being read all at once.
void TPESQUISA_OBJETO::ConsultaObjeto_ID()
{
    abrir(QStringLiteral("SELECT CLIENTE, OBJETO, IDENTIFICACAO, DESCRICAO, MARCA, MODELO FROM OBJETO "
                         "WHERE IDENTIFICACAO STARTING WITH :IDENTIFICACAO ORDER BY IDENTIFICACAO"),
          txtID->text().trimmed());
}

// With object 57 current, the answer is "57" and escolheu_ becomes true. With an empty list the
// answer is empty and escolheu_ false, yet the form still ends with mrOk, so callers must test the
// text. Both are set before setModalResult because FormClose depends on escolheu_.
void TPESQUISA_OBJETO::Escolher()
{
    RetornoPesquisa = OBJETO.Active() && !OBJETO.IsEmpty() ? OBJETO.FieldByName(QStringLiteral("OBJETO")).AsString()
                                                            : QString();
    escolheu_ = !RetornoPesquisa.isEmpty();
    setModalResult(mrOk);
}

void TPESQUISA_OBJETO::FormClose(CloseAction &action)
{
    Form::FormClose(action);
    // The dataset can be closed here because Escolher has already copied the code out of it.
    OBJETO.Close();
    if (escolheu_ && retorno_) {
        // the caller's code field gets the Enter once it has the focus again
        escolheu_ = false;
        // Posted, not sent, so the key waits in the event queue until control returns to the event
        // loop. Qt owns a posted event and deletes it, hence no delete here. The flag is reset
        // beforehand so that a later close without a pick sends no Enter.
        QCoreApplication::postEvent(retorno_, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
        QCoreApplication::postEvent(retorno_, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier));
    }
}

// Enter depends on which widget has the focus, while the function keys other than F1 act from
// anywhere. Returning true ends the handling of the key here; only keys not dealt with reach Form.
bool TPESQUISA_OBJETO::FormKeyDown(QKeyEvent *e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    switch (e->key()) {
    case Qt::Key_Escape:
        // Clears any earlier answer, so the caller sees an empty text. escolheu_ is still false,
        // so FormClose posts no Enter.
        RetornoPesquisa.clear();
        Close();
        return true;
    case Qt::Key_F1:
        // F1 is swallowed in every case but opens the customer search only from the customer
        // field. An empty answer keeps the number already typed, and a picked one still needs
        // Enter or F2 to list the objects.
        if (focusWidget() == txtCliente) {
            const QString c = AbrirPesquisa(QStringLiteral("TPESQUISA_CLIENTE"));
            activateWindow();
            if (!c.isEmpty())
                txtCliente->setText(c);
        }
        return true;
    case Qt::Key_F2:
        // Unlike Enter, F2 skips the customer lookup and keeps the focus in the field, ready for
        // another number. F3 does likewise with the identification.
        ConsultaObjeto_Cliente();
        txtCliente->setFocus();
        return true;
    case Qt::Key_F3:
        ConsultaObjeto_ID();
        txtID->setFocus();
        return true;
    case Qt::Key_F4:
        cmdCadastro->click();
        return true;
    default:
        break;
    }
    if (enter && focusWidget() == txtCliente) {
        // When the customer is not found, the focus stays in the field and the list keeps its
        // rows; Enter is still consumed.
        if (mostrarCliente(txtCliente->text().trimmed().toLongLong())) {
            ConsultaObjeto_Cliente();
            dbgPesquisa->setFocus();
        }
        return true;
    }
    if (enter && focusWidget() == txtID) {
        ConsultaObjeto_ID();
        dbgPesquisa->setFocus();
        return true;
    }
    if (enter && focusWidget() == dbgPesquisa) {
        if (OBJETO.Active())
            Escolher();
        return true;
    }
    return Form::FormKeyDown(e);
}

// The text is the key by which a form is asked for, so it must match the class name callers use,
// letter case included: TPesquisa_ServicoRFB is in mixed case. Each factory call builds a new form
// without a parent.
[[gnu::cold]] void RegistrarPesquisasServicos()
{
    FormRegistry::registrar(QStringLiteral("TPESQUISA_SERVICO"), [] { return new TPESQUISA_SERVICO; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_GRUPO_SERVICO"), [] { return new TPESQUISA_GRUPO_SERVICO; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_TECNICO"), [] { return new TPESQUISA_TECNICO; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_ATENDIMENTO"), [] { return new TPESQUISA_ATENDIMENTO; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_OBJETO"), [] { return new TPESQUISA_OBJETO; });
    FormRegistry::registrar(QStringLiteral("TPesquisa_ServicoRFB"), [] { return new TPesquisa_ServicoRFB; });
}
