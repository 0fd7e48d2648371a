/*
 * Screens for keeping customer cards and their credit and debit entries. The register form and the
 * entry form share no objects: they meet through the database and through two globals,
 * FichaSelecionada for the card to open and RetornoPesquisa for the card picked in the search.
 * Whoever opens a search reads its answer after AbrirFormulario returns, an empty answer meaning
 * that nothing was picked. The entry form works only on a card AbrirFicha has found, whose number
 * it keeps in ficha_; adding and printing test that number first. Keys go through each
 * FormKeyDown, which returns true for a key it has used up.
 */
#include "card_forms.h"

#include "core/kernel/form_connection.h"
#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/access/register_lookup.h"
#include "core/data/datasource.h"
#include "core/forms/edit_grid.h"
#include "core/forms/field_layout.h"
#include "core/forms/search_form.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/report/format_float.h"
#include "core/ui/data_link.h"
#include "core/ui/db_controls.h"
#include "core/ui/db_grid.h"
#include "core/ui/dialogs.h"
#include "core/ui/keys.h"
#include "core/utils/text_routines.h"

#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QSysInfo>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace
{


// The time as text on a 24-hour clock with two digits to each part, so nine seconds past 15:04
// gives "15:04:09". It fills LCTO_HORA of a new entry.
QString agora()
{
    return QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
}

// The configured terminal name wins; the machine's host name stands in when none is set, so that
// LCTO_TERMINAL has a name to store.
QString terminal() { return NomeTerminal.isEmpty() ? QSysInfo::machineHostName() : NomeTerminal; }

// one Enter to the control that has the focus once the search is gone
void EnviarEnter()
{
    // The zero timer runs the lambda only when control is back in the event loop. The focus is
    // therefore looked up at that moment, not while Escolher is still running with the search on
    // the screen.
    QTimer::singleShot(0, qApp, [] {
        // With no focused control the Enter is dropped.
        if (QWidget *foco = QApplication::focusWidget()) {
            // Both events must be on the heap, since postEvent takes ownership and deletes them
            // after delivery.
            QApplication::postEvent(foco, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier));
            QApplication::postEvent(foco, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier));
        }
    });
}

// Runs one query a call. A customer number with no row gives an empty string, so callers can show
// the result without testing it.
QString razaoCliente(Connection &c, int cliente)
{
    ::Query q(&c);
    q.setSQL(QStringLiteral("SELECT RAZAO FROM CLIENTE WHERE CLIENTE = :CLIENTE"));
    return AbrirConsultaSQL(q, {cliente}) ? dbvalue::toString(q.value(QStringLiteral("RAZAO"))).trimmed() : QString();
}

// The label is a child of pai, which deletes it; callers keep a plain pointer. The object name is
// set so that the panel can be found by it.
QLabel *painel(const char *nome, QWidget *pai, int largura)
{
    auto *l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setFrameShape(QFrame::StyledPanel);
    l->setMinimumWidth(largura);
    return l;
}

// Ties the dbCliente control and the CLIENTE field to the customer search form;
// TCADFICHA::FormKeyDown uses it for F1.
const BuscaCampo kBuscaCliente[] = {{"dbCliente", "TPESQUISA_CLIENTE", "CLIENTE", false}};

} // namespace

// ---------------------------------------------------------------- TCADFICHA

DefinicaoCadastro TCADFICHA::definicao()
{
    // The base form builds itself from this description. The names of controls and panels given
    // here are looked up again by the constructor and by focar, so renaming one means changing it
    // there too.
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TCADFICHA");
    d.titulo = QStringLiteral("MANUTENÇÃO DE FICHAS");
    d.tabela = QStringLiteral("FICHA");
    d.chave = {QStringLiteral("EMPRESA"), QStringLiteral("FICHA")};
    d.campoNome = QStringLiteral("DESCRICAO");
    d.codigo = ModoCodigo::Gerador;
    // The same generator TDMFicha::ProximaFicha draws from, so numbers taken either way come from
    // one sequence.
    d.gerador = QStringLiteral("GEN_FICHA");
    d.auditoria = {QStringLiteral("LCTO_USUARIO"), QStringLiteral("LCTO_TERMINAL"), QStringLiteral("LCTO_DATA"),
                   QStringLiteral("LCTO_HORA")};
    // A lambda and not a stored value: EmpresaAtual is read when the key is asked for, not when
    // the definition is built.
    d.chavePai = [] { return QVariantList{EmpresaAtual}; };
    d.enterCarregaCodigo = true;
    d.comImprimir = false;
    d.focoNovo = QStringLiteral("dbCliente");
    d.teclas = {QStringLiteral("F2 - Novo"),     QStringLiteral("F3 - Alterar"),  QStringLiteral("F4 - Excluir"),
                QStringLiteral("F5 - Gravar"),   QStringLiteral("F6 - Cancelar"), QStringLiteral("F7 - Consultar"),
                QStringLiteral("F9 - Sair")};
    CampoCadastro numero{QStringLiteral("dbNumero"), QStringLiteral("FICHA"), QStringLiteral("Ficha"), 90};
    CampoCadastro descricao{QStringLiteral("dbDescricao"), QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 420};
    CampoCadastro cliente{QStringLiteral("dbCliente"), QStringLiteral("CLIENTE"), QStringLiteral("Cliente"), 80};
    cliente.dica = QStringLiteral("Pressione [F1]");
    CampoCadastro usuario{QStringLiteral("dbUsuario"), QStringLiteral("LCTO_USUARIO"), QStringLiteral("Usuário"), 140};
    CampoCadastro term{QStringLiteral("dbTerminal"), QStringLiteral("LCTO_TERMINAL"), QStringLiteral("Terminal"), 140};
    CampoCadastro data{QStringLiteral("dbData"), QStringLiteral("LCTO_DATA"), QStringLiteral("Data"), 90};
    CampoCadastro hora{QStringLiteral("dbHora"), QStringLiteral("LCTO_HORA"), QStringLiteral("Hora"), 70};
    // pnlCadastroCliente is only a place in the layout here; the constructor puts the customer's
    // name and the "..." button into it. The LCTO fields are wrapped in SoExibe because the user
    // may see who wrote the card but not type over it.
    d.campos = {numero, descricao, cliente, PainelProprio(QStringLiteral("pnlCadastroCliente")),
                SoExibe(usuario), SoExibe(term), SoExibe(data), SoExibe(hora)};
    return d;
}

TCADFICHA::TCADFICHA(Connection *conexao, QWidget *parent)
    : CadastroBase(definicao(), &ConexaoDoFormulario(conexao), parent), conn_(ConexaoDoFormulario(conexao))
{
    // NOME is not a column of FICHA but is filled by calcular. Its width of 60 is the length
    // calcular cuts the name to; change both together.
    Dados().AddCalculatedField(QStringLiteral("NOME"), FieldType::String, 60);
    Dados().OnCalcFields = [this](ClientDataSet &ds) { calcular(ds); };
    auto *nome = new DBText(QStringLiteral("dbNome"), DATASOURCE, QStringLiteral("NOME"), this);
    nome->setFrameShape(QFrame::StyledPanel);
    nome->setMinimumWidth(320);
    ColocarNoPainel(QStringLiteral("pnlCadastroCliente"), nome);
    QPushButton *b = BotaoNoPainel(QStringLiteral("pnlCadastroCliente"), QStringLiteral("btnCliente"),
                                   QStringLiteral("..."));
    // Opens the customer register, not the search, so no answer is read back; the user returns to
    // dbCliente to type the number.
    connect(b, &QPushButton::clicked, this, [this] {
        AbrirFormulario(QStringLiteral("TCADCliente"));
        focar(QStringLiteral("dbCliente"));
    });
}

// Looks the name up from the current CLIENTE value. A null or zero customer gives an empty name
// without a query, which is what a new card shows, as NovoRegistro starts it with customer 0.
void TCADFICHA::calcular(ClientDataSet &ds)
{
    const Field &cliente = ds.FieldByName(QStringLiteral("CLIENTE"));
    const int codigo = cliente.IsNull() ? 0 : int(cliente.AsInteger());
    ds.FieldByName(QStringLiteral("NOME")).setAsString(codigo ? razaoCliente(conn_, codigo).left(60) : QString());
}

// The base form has to be shown first; then code 0 is loaded, as is also done after a delete.
void TCADFICHA::FormShow()
{
    CadastroBase::FormShow();
    Carregar(0);
}

void TCADFICHA::NovoRegistro(ClientDataSet &dados)
{
    dados.FieldByName(QStringLiteral("SITUACAO")).setAsString(QStringLiteral("N"));
    dados.FieldByName(QStringLiteral("CLIENTE")).setValue(0);
}

// Replaces the plain row delete of the base, because a card's entries have to go with it. A
// TDMFicha made just for this does both deletes in a transaction of its own. A database refusal is
// shown to the user and returns false, leaving the form on the same card.
bool TCADFICHA::ApagarRegistro(ClientDataSet &dados)
{
    const int ficha = int(dados.FieldByName(QStringLiteral("FICHA")).AsInteger());
    try {
        TDMFicha dm(conn_);
        dm.ExcluirFicha(ficha);
    } catch (const DbError &e) {
        MostrarRecusa(e);
        return false;
    }
    Carregar(0);
    return true;
}

// An empty answer means the search was cancelled, and the card on screen stays as it is.
void TCADFICHA::AbrirPesquisa()
{
    AbrirFormulario(QStringLiteral("TPESQUISA_FICHA"));
    const QString pick = RespostaPesquisa();
    if (!pick.isEmpty())
        Carregar(pick.toInt());
}

// F1 is used up even when the form is not editing, so it does not reach the base; the customer
// search opens only during an edit, when the field can take the answer.
bool TCADFICHA::FormKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F1) {
        if (editando())
            BuscarNoCampo(*this, kBuscaCliente);
        return true;
    }
    return CadastroBase::FormKeyDown(e);
}

// ---------------------------------------------------------------- TPESQUISA_FICHA

TPESQUISA_FICHA::TPESQUISA_FICHA(Connection *conexao, QWidget *parent)
    : Form(parent), SQL_FICHA(&ConexaoDoFormulario(conexao)), DSP_FICHA(&SQL_FICHA), FICHA(&DSP_FICHA),
      conn_(ConexaoDoFormulario(conexao))
{
    setObjectName(QStringLiteral("TPESQUISA_FICHA"));
    setCaption(QStringLiteral("PESQUISA FICHAS"));
    // the customer's cards of the working company
    SQL_FICHA.setSQL(QStringLiteral("SELECT FICHA, SITUACAO, DESCRICAO FROM FICHA WHERE EMPRESA = :EMPRESA AND "
                                    "CLIENTE = :CLIENTE ORDER BY FICHA"));
    FICHA.Name = QStringLiteral("FICHA");
    // The data source is given the address of FICHA, a member of this form, and the grid in turn
    // shows what the data source gives it.
    DS_FICHA = new DataSource(&FICHA, this);
    auto *v = new QVBoxLayout(this);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Cliente"), this));
    txtCliente = new QLineEdit(this);
    txtCliente->setObjectName(QStringLiteral("txtCliente"));
    // Nine digits at most, so a typed number always fits in an int (limit 2147483647) and the
    // toInt in Listar cannot overflow.
    txtCliente->setValidator(new QIntValidator(0, 999999999, txtCliente));
    txtCliente->setMaximumWidth(90);
    txtCliente->setToolTip(QStringLiteral("Pressione [F1]"));
    linha->addWidget(txtCliente);
    lblRazao = painel("lblRazao", this, 320);
    linha->addWidget(lblRazao, 1);
    v->addLayout(linha);
    dbgFicha = new DBGrid(QStringLiteral("dbgFicha"), DS_FICHA, this);
    dbgFicha->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgFicha->setColumns({{QStringLiteral("FICHA"), QStringLiteral("Ficha"), 80},
                          {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 380}});
    // A double click does what Enter on the grid does in FormKeyDown.
    connect(dbgFicha, &QAbstractItemView::doubleClicked, this, [this] { Escolher(); });
    v->addWidget(dbgFicha, 1);
    resize(520, 360);
}

// The name is shown before the cards are read, so a customer without cards is still identified
// when the warning appears. An empty box converts to customer 0. On success the focus moves to the
// grid, where the next Enter picks a card.
bool TPESQUISA_FICHA::Listar()
{
    const int cliente = txtCliente->text().trimmed().toInt();
    lblRazao->setText(razaoCliente(conn_, cliente));
    // The values follow the order of the parameters in the SQL, :EMPRESA and then :CLIENTE.
    if (AbrirConsulta(SQL_FICHA, FICHA, {EmpresaAtual, cliente})) {
        dbgFicha->setFocus();
        return true;
    }
    Dialogs::Warning(QStringLiteral("Atençao: Este Cliente Não Possui Ficha !!!"));
    txtCliente->setFocus();
    return false;
}

// The answer must be stored before the form closes, because the opener reads it as soon as
// AbrirFormulario returns. The queued Enter then reaches the control that has the focus: in
// TLCT_FICHA that lets a number picked with F1 in txtFicha open its card without another key
// press.
void TPESQUISA_FICHA::Escolher()
{
    // Until the first Listar the dataset is not open, so Active is tested before IsEmpty.
    if (!FICHA.Active() || FICHA.IsEmpty())
        return;
    RetornoPesquisa = FICHA.FieldByName(QStringLiteral("FICHA")).AsString();
    EnviarEnter();
    setModalResult(mrOk);
}

bool TPESQUISA_FICHA::FormKeyDown(QKeyEvent *e)
{
    QWidget *foco = focusWidget();
    if (e->key() == Qt::Key_Escape) {
        // The answer is a global and may still hold an earlier pick; cleared, it tells the opener
        // that the search was cancelled.
        RetornoPesquisa.clear();
        setModalResult(mrCancel);
        return true;
    }
    // Only fills in the customer number; the cards are listed by an Enter in the box.
    if (foco == txtCliente && e->key() == Qt::Key_F1) {
        AbrirFormulario(QStringLiteral("TPESQUISA_CLIENTE"));
        const QString pick = RespostaPesquisa();
        if (!pick.isEmpty())
            txtCliente->setText(pick);
        return true;
    }
    // Enter acts on the box or on the grid and is used up everywhere else, so it never goes on to
    // the base form.
    if (TeclaEnter(e)) {
        if (foco == txtCliente)
            Listar();
        else if (foco == dbgFicha)
            Escolher();
        return true;
    }
    return Form::FormKeyDown(e);
}

// ---------------------------------------------------------------- TLCT_FICHA

TLCT_FICHA::TLCT_FICHA(Connection *conexao, QWidget *parent)
    : ManutencaoBase(parent), dm_(std::make_unique<TDMFicha>(ConexaoDoFormulario(conexao)))
{
    setObjectName(QStringLiteral("TLCT_FICHA"));
    setCaption(QStringLiteral("MANUTENÇÃO DE FICHAS"));
    setNavigationKeys(true);
    // dm_ is created in the initializer list because this data source needs the address of its
    // ITEM. Only the entries have a data source; the card's header is written into the panels by
    // AbrirFicha.
    DS_ITEM = new DataSource(&dm_->ITEM, this);
    DS_ITEM->setObjectName(QStringLiteral("DS_ITEM"));
    setAvisoSair(QStringLiteral("Atenção: Grave as Informações Antes de Sair !"));
    // The numbers are the action tags, which run with the function keys: 2 is F2 Novo, 5 is F5
    // Gravar, 8 is F8 Imprimir. Manutencao switches on the same numbers, and the tools action
    // added below takes 10 for F10.
    MontarAcoes(DS_ITEM, {2, 3, 4, 5, 6, 7, 8, 9});
    Action *ferramentas = ActionList_Botoes->add(QStringLiteral("acFerramentas"), QStringLiteral("Ferra&mentas"), 10,
                                                 QKeySequence(Qt::Key_F10), true);
    ferramentas->OnExecute = [this](Action &) {
        // The menu leads to other forms, so it stays shut while an entry is being edited. The
        // point is in screen coordinates, as popup expects, and does not follow the window.
        if (!editando())
            MNUFerramentas->popup(QPoint(500, 120));
    };
    TB_OPCAO->addAction(ferramentas);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(TB_OPCAO);
    auto *topo = new QHBoxLayout;
    topo->setContentsMargins(12, 8, 12, 0);
    topo->addWidget(new QLabel(QStringLiteral("Ficha"), this));
    txtFicha = new QLineEdit(this);
    txtFicha->setObjectName(QStringLiteral("txtFicha"));
    txtFicha->setValidator(new QIntValidator(0, 999999999, txtFicha));
    txtFicha->setMaximumWidth(90);
    txtFicha->setToolTip(QStringLiteral("Pressione [F1]"));
    topo->addWidget(txtFicha);
    pnlCliente = painel("pnlCliente", this, 300);
    topo->addWidget(pnlCliente, 1);
    pnlDescricao = painel("pnlDescricao", this, 240);
    topo->addWidget(pnlDescricao, 1);
    topo->addWidget(new QLabel(QStringLiteral("Saldo R$:"), this));
    pnlSaldo = painel("pnlSaldo", this, 110);
    pnlSaldo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    topo->addWidget(pnlSaldo);
    root->addLayout(topo);

    auto *modelo = new ModeloGradeEditavel({{QStringLiteral("DATA"), QStringLiteral("Data"), true, 90},
                                            {QStringLiteral("HISTORICO"), QStringLiteral("Histórico"), true, 420},
                                            {QStringLiteral("CREDITO"), QStringLiteral("Crédito"), true, 110},
                                            {QStringLiteral("DEBITO"), QStringLiteral("Débito"), true, 110}});
    // Asked as a callback, so the grid follows the form's present state and lets cells be typed in
    // only during an edit.
    modelo->podeEditar = [this] { return editando(); };
    dbgItem = new GradeEditavel(modelo, DS_ITEM, this);
    dbgItem->setObjectName(QStringLiteral("dbgItem"));
    dbgItem->pontoViraVirgula = true; // "," and "." both enter ","
    dbgItem->setToolTip(
        QStringLiteral("Pressione <Insert> para Incluir - <Delete> Para Excluir Lançamentos"));
    // Enter goes date, history, credit, debit and back to the date
    dbgItem->OnEnter = [this](const QString &campo) {
        static const QStringList ordem = {QStringLiteral("DATA"), QStringLiteral("HISTORICO"),
                                          QStringLiteral("CREDITO"), QStringLiteral("DEBITO")};
        // DEBITO has index 3, and (3 + 1) % 4 is 0, which leads back to DATA. A field not in the
        // list has index -1 and also leads to DATA.
        const int i = ordem.indexOf(campo);
        dbgItem->focarCampo(ordem[(i + 1) % ordem.size()]);
    };
    auto *meio = new QVBoxLayout;
    meio->setContentsMargins(12, 8, 12, 0);
    meio->addWidget(dbgItem, 1);
    root->addLayout(meio, 1);
    CampoCadastro usuario{QStringLiteral("dbUsuario"), QStringLiteral("LCTO_USUARIO"), QStringLiteral("Usuário"), 140};
    CampoCadastro term{QStringLiteral("dbTerminal"), QStringLiteral("LCTO_TERMINAL"), QStringLiteral("Terminal"), 140};
    CampoCadastro data{QStringLiteral("dbData"), QStringLiteral("LCTO_DATA"), QStringLiteral("Data"), 90};
    CampoCadastro hora{QStringLiteral("dbHora"), QStringLiteral("LCTO_HORA"), QStringLiteral("Hora"), 70};
    root->addWidget(MontarCampos(std::vector<CampoCadastro>{SoExibe(usuario), SoExibe(term), SoExibe(data),
                                                            SoExibe(hora)},
                                 DS_ITEM, this));
    MontarBarraTeclas({QStringLiteral("F2 - Novo"), QStringLiteral("F3 - Alterar"), QStringLiteral("F4 - Excluir"),
                       QStringLiteral("F5 - Gravar"), QStringLiteral("F6 - Cancelar"), QStringLiteral("F7 - Consultar"),
                       QStringLiteral("F8 - Imprimir"), QStringLiteral("F9 - Sair"), QStringLiteral("F10 - Ferramentas")});
    root->addWidget(SB_OPCAO);

    MNUFerramentas = new QMenu(this);
    MNUFerramentas->setObjectName(QStringLiteral("MNUFerramentas"));
    // Each pair is the menu text and the class of the form it opens. The texts hold accented
    // letters and are read as UTF-8; the class names are plain ASCII.
    const std::pair<const char *, const char *> opcoes[] = {{"&A - Cadastro Fichas", "TCADFICHA"},
                                                            {"&B - Caixa Diário", "TLCT_CAIXA"}};
    for (const auto &[texto, classe] : opcoes) {
        QAction *a = MNUFerramentas->addAction(QString::fromUtf8(texto));
        a->setObjectName(QStringLiteral("mnu") + QString::fromLatin1(classe));
        // The class name is copied into the lambda as a QString of its own, because the lambda
        // runs long after the loop variable is gone.
        connect(a, &QAction::triggered, this, [classe = QString::fromLatin1(classe)] { AbrirFormulario(classe); });
    }
    // Keeps the grid and the tools button in step with the dataset. During an edit a key press
    // opens the cell's editor; otherwise no trigger does, so the keys are left for moving and for
    // FormKeyDown. The button is looked up by its tag, 10, and may be absent.
    connect(DS_ITEM, &DataSource::stateChanged, this, [this] {
        dbgItem->setEditTriggers(editando() ? QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed
                                            : QAbstractItemView::NoEditTriggers);
        if (Action *a = acao(10))
            a->setEnabled(!editando());
    });
    AtualizarBotoes();
}

TLCT_FICHA::~TLCT_FICHA() = default;

// Rights are held under the form's class name. IncluirLancamento and the Delete key read them here
// at the moment of use.
DireitosCadastro TLCT_FICHA::direitos() const { return DireitosDoFormulario(QStringLiteral("TLCT_FICHA")); }

// Starts on the card left in FichaSelecionada. With avisar false, opening the form with no card
// chosen brings no warning. The list starts at its first entry here, while a number typed later
// goes to the last one.
void TLCT_FICHA::FormShow()
{
    Form::FormShow();
    AbrirNoTamanho(this, QSize(kLarguraMaximaJanela, kAlturaMaximaJanela));
    AbrirFicha(FichaSelecionada, false);
    txtFicha->setText(FichaSelecionada ? QString::number(FichaSelecionada) : QString());
    if (!dm_->ITEM.IsEmpty())
        dm_->ITEM.First();
    txtFicha->setFocus();
}

void TLCT_FICHA::FormClose(CloseAction &action)
{
    dm_->ITEM.Close();
    Form::FormClose(action);
}

// Card 0 counts as not found without a query. ficha_ is set before anything else and holds a
// number only when the card was found, so the other methods can rely on it instead of on the text
// typed.
bool TLCT_FICHA::AbrirFicha(int ficha, bool avisar)
{
    const bool achou = ficha != 0 && dm_->AbrirFicha(ficha);
    ficha_ = achou ? ficha : 0;
    if (!achou) {
        // Reopening both datasets with card 0 takes the previous card's rows off the grid, to
        // match the cleared panels and the zero balance.
        dm_->AbrirFicha(0);
        dm_->AbrirItens(0);
        pnlCliente->clear();
        pnlDescricao->clear();
        pnlSaldo->setText(FormatFloat(QStringLiteral("###,##0.00"), Decimal()));
        AtualizarBotoes();
        if (avisar)
            Dialogs::Warning(QStringLiteral("Atençao: Ficha Não Encontrada !!!"));
        return false;
    }
    ClientDataSet &f = dm_->FICHA;
    pnlSaldo->setText(FormatFloat(QStringLiteral("###,##0.00"), dm_->Saldo(ficha)));
    const int cliente = int(f.FieldByName(QStringLiteral("CLIENTE")).AsInteger());
    // The customer number is padded to five digits, so customer 42 shows as "00042-" and the name.
    pnlCliente->setText(PadL(QString::number(cliente), 5, QLatin1Char('0')) + QStringLiteral("-") +
                        f.FieldByName(QStringLiteral("NOME")).AsString());
    pnlDescricao->setText(f.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed());
    // The entries are read last, and the buttons refreshed only after that, when the dataset is in
    // its new state.
    dm_->AbrirItens(ficha);
    AtualizarBotoes();
    return true;
}

// Enter on the card number. An empty box and an unknown card have warnings of their own, and both
// keep the focus in the box for another try. A card that is found puts the grid on its last entry,
// the newest by LANCAMENTO, ready for Insert.
void TLCT_FICHA::enterFicha()
{
    const QString texto = txtFicha->text().trimmed();
    if (texto.isEmpty()) {
        Dialogs::Warning(QStringLiteral("Informe a ficha !"));
        txtFicha->setFocus();
        return;
    }
    if (!AbrirFicha(texto.toInt(), true)) {
        txtFicha->setFocus();
        return;
    }
    if (!dm_->ITEM.IsEmpty())
        dm_->ITEM.Last();
    dbgItem->setFocus();
}

// Adds an entry to the open card and leaves it pending for the user to complete and save. Without
// a found card or the right to include, it does nothing. The grid ends up on the new row at
// HISTORICO, since the date is already filled in.
void TLCT_FICHA::IncluirLancamento()
{
    if (ficha_ == 0 || !direitos().incluir)
        return;
    ClientDataSet &i = dm_->ITEM;
    if (!i.IsEmpty())
        i.Last();
    i.Append();
    // Read once, so that DATA and LCTO_DATA cannot differ if midnight passes in between.
    const QDate hoje = QDate::currentDate();
    // The card is the one AbrirFicha found. A different number typed in txtFicha but not yet
    // confirmed with Enter does not move the entry to another card.
    i.FieldByName(QStringLiteral("FICHA")).setValue(ficha_);
    i.FieldByName(QStringLiteral("DATA")).setValue(hoje);
    i.FieldByName(QStringLiteral("LANCAMENTO")).setValue(Ultimo());
    i.FieldByName(QStringLiteral("HISTORICO")).setAsString(QString());
    // Both amounts start at zero rather than null; the user then fills in the one that applies.
    i.FieldByName(QStringLiteral("CREDITO")).setValue(QVariant::fromValue(Decimal()));
    i.FieldByName(QStringLiteral("DEBITO")).setValue(QVariant::fromValue(Decimal()));
    // The name and the terminal are cut to 20 characters before they are stored.
    i.FieldByName(QStringLiteral("LCTO_USUARIO")).setAsString(NomeProprio(UsuarioAtual).left(20));
    i.FieldByName(QStringLiteral("LCTO_TERMINAL")).setAsString(NomeProprio(terminal()).left(20));
    i.FieldByName(QStringLiteral("LCTO_DATA")).setValue(hoje);
    i.FieldByName(QStringLiteral("LCTO_HORA")).setAsString(agora());
    AtualizarBotoes();
    dbgItem->setFocus();
    dbgItem->focarCampo(QStringLiteral("HISTORICO"));
}

// Takes over the tags this form treats in its own way and passes the rest to the base. Tag 2 never
// reaches the base, because IncluirLancamento fills the new row itself.
void TLCT_FICHA::Manutencao(ClientDataSet &dados, int tag)
{
    switch (tag) {
    case 2:
        IncluirLancamento();
        return;
    case 5:
        // Returning here stops the save before the base sees it; with permission the break lets
        // the base go on with it.
        if (!PermissaoAlterar())
            return;
        break;
    case 8:
        if (editando() || ficha_ == 0)
            return;
        // The report is given its card through this global, which must be set before the form
        // opens.
        FichaSelecionada = ficha_;
        AbrirFormulario(QStringLiteral("TRELFicha"));
        return;
    default:
        break;
    }
    ManutencaoBase::Manutencao(dados, tag);
}

// An open cell editor is closed before the base saves, so that the text still being typed goes
// into the row first.
bool TLCT_FICHA::Grava()
{
    if (dbgItem->editandoCelula())
        dbgItem->fecharEditor();
    return ManutencaoBase::Grava();
}

// With no entry there is nothing to delete, and false says so before the base touches the dataset.
bool TLCT_FICHA::ApagarRegistro(ClientDataSet &dados)
{
    if (dados.IsEmpty())
        return false;
    return ManutencaoBase::ApagarRegistro(dados);
}

void TLCT_FICHA::AbrirPesquisa()
{
    AbrirFormulario(QStringLiteral("TPESQUISA_FICHA"));
    const QString pick = RespostaPesquisa();
    txtFicha->setText(pick);
    if (!pick.isEmpty())
        AbrirFicha(pick.toInt(), true);
}

// The order of the tests matters: first the card box, then a cell being typed, then the grid at
// rest, then the shortcuts for the whole form, and last the base. False leaves the key to the
// control that has the focus.
bool TLCT_FICHA::FormKeyDown(QKeyEvent *e)
{
    QWidget *foco = focusWidget();
    // While a cell is typed the focus is on its editor, a child of the grid, so being inside the
    // grid counts as well as being the grid itself.
    const bool naGrade = foco == dbgItem || (foco && dbgItem->isAncestorOf(foco));
    if (foco == txtFicha) {
        if (TeclaEnter(e)) {
            enterFicha();
            return true;
        }
        if (e->key() == Qt::Key_F1) {
            AbrirFormulario(QStringLiteral("TPESQUISA_FICHA"));
            const QString pick = RespostaPesquisa();
            // Only the number is filled in; the Enter that TPESQUISA_FICHA sends on closing
            // reaches this box and opens the card through enterFicha.
            if (!pick.isEmpty())
                txtFicha->setText(pick);
            return true;
        }
    }
    // a cell being typed keeps Enter, the arrows and Esc: its editor writes
    // the text and Enter then goes on to the next column
    if (naGrade && dbgItem->editandoCelula()
        && (TeclaEnter(e) || e->key() == Qt::Key_Up || e->key() == Qt::Key_Down || e->key() == Qt::Key_Escape))
        return false;
    if (naGrade && !dbgItem->editandoCelula()) {
        // Insert during an edit is used up without effect, so a second row cannot be started while
        // one is pending.
        if (e->key() == Qt::Key_Insert) {
            if (!editando())
                IncluirLancamento();
            return true;
        }
        if (e->key() == Qt::Key_Delete) {
            // Delete needs both a form at rest and the right to delete; otherwise the key is used
            // up and nothing is removed.
            if (!editando() && direitos().deletar)
                Excluir(dm_->ITEM);
            AtualizarBotoes();
            return true;
        }
        // With no cell open Esc goes back to the card box, and is used up so that the base does
        // not act on it too.
        if (e->key() == Qt::Key_Escape) {
            txtFicha->setFocus();
            return true;
        }
        if (TeclaEnter(e) || e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)
            return false; // the grid's own
    }
    // Reached from anywhere on the form, though keys taken by the tests above never get here.
    // Other modifiers held together with Ctrl do not prevent it.
    if ((e->modifiers() & Qt::ControlModifier) && (e->key() == Qt::Key_3 || e->key() == Qt::Key_4)) {
        AbrirFormulario(e->key() == Qt::Key_3 ? QStringLiteral("TCalculadora") : QStringLiteral("TCalendario"));
        return true;
    }
    return ManutencaoBase::FormKeyDown(e);
}
