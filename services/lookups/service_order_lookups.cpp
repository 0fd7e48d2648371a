/*
 * Lets the user find service orders and opens the one picked, or settles the instalments of an
 * order. Three forms share ConsultaOrdemBase, which runs a statement into one dataset and feeds
 * the grid and the detail fields from it; two type-to-search lookups build on PesquisaBase through
 * PesquisaDeOrdem. Forms are opened by name alone, so the choice travels in shared variables:
 * OSSelecionada for the order and FaturaReceber for the instalment's invoice, each set before
 * AbrirFormulario. The base takes its connection from the main data module, which must exist
 * before such a form is made.
 */
#include "service_order_lookups.h"

#include "order_lookup_values.h"

#include "core/access/form_launcher.h"
#include "core/data/datasource.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/ui/db_controls.h"
#include "core/ui/db_grid.h"
#include "core/ui/dialogs.h"
#include "core/ui/keys.h"
#include "core/utils/system_routines.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QVBoxLayout>

using namespace consulta_os;

namespace {

// For literals with accents: read as Latin-1, each accented letter of the UTF-8 source would
// become two wrong characters.
QString U(const char *s) { return QString::fromUtf8(s); }

GridColumn coluna(const char *campo, const char *titulo, int largura)
{
    return {QString::fromLatin1(campo), U(titulo), largura};
}

// The stretch at the end takes the spare width, so the widgets stay together on the left. The
// layout has no owner until the caller adds it to another one.
QHBoxLayout *linha(std::initializer_list<QWidget *> ws)
{
    auto *h = new QHBoxLayout;
    for (QWidget *w : ws)
        h->addWidget(w);
    h->addStretch(1);
    return h;
}

} // namespace

// ---------------------------------------------------------------- the base

ConsultaOrdemBase::ConsultaOrdemBase(const char *nome, const QString &titulo, const char *dados, QWidget *parent)
    : Form(parent), SQL(&VIVudorov->CONEXAO), DSP(&SQL), Dados(&DSP)
{
    setObjectName(QString::fromLatin1(nome));
    setCaption(titulo);
    // The form sees the keys before its controls do, which FormKeyDown relies on for Esc, F1 and
    // Enter.
    setKeyPreview(true);
    Dados.Name = QString::fromLatin1(dados);
    // Must come before montarGrade, valor and registroDeEntrada, which all bind their controls to
    // DS.
    DS = new DataSource(&Dados, this);
    SB = new QStatusBar(this);
    SB->setObjectName(QStringLiteral("SB"));
    SB_Panel0 = ComNome(new QLabel(SB), "SB_Panel0");
    SB->addWidget(SB_Panel0, 1);
    SB->setSizeGripEnabled(false);
    resize(920, 560);
}

DBGrid *ConsultaOrdemBase::montarGrade(const char *nome, const std::vector<GridColumn> &colunas)
{
    Grade = new DBGrid(QString::fromLatin1(nome), DS, this);
    // No editing starts in a cell, so a double click is free to open the row.
    Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grade->setColumns(colunas);
    return Grade;
}

// Replaces the statement and reads the list again. The values are given in the order of the
// statement's parameters, the company first; a new statement must keep to that.
void ConsultaOrdemBase::abrir(const char *sql, const QVariantList &valores)
{
    AguardeProcessando aguarde;
    SQL.setSQL(QString::fromLatin1(sql));
    AbrirConsulta(SQL, Dados, valores);
    // While rows remain to be read, the count would tell only those fetched so far, so the panel
    // stays blank. With packets of 100 and 250 orders it shows nothing rather than "100
    // Registro(s)".
    SB_Panel0->setText(Dados.HasMoreRecords() ? QString() : QStringLiteral("%1 Registro(s) ").arg(Dados.RecordCount()));
}

// Does nothing on an empty or closed list, which leaves OSSelecionada as it was. Otherwise the
// number must be stored before the form is opened, since AbrirFormulario is given only a name.
void ConsultaOrdemBase::abrirOrdem()
{
    if (!Dados.Active() || Dados.IsEmpty())
        return;
    OSSelecionada = Dados.FieldByName(QStringLiteral("NUMERO")).AsInteger();
    AbrirFormulario(QStringLiteral("TLCT_SERVICO"));
    activateWindow();
}

QLineEdit *ConsultaOrdemBase::campoCliente()
{
    txtClienteBase_ = ComNome(new QLineEdit(this), "txtCliente");
    // Nine digits at most, so that any number typed fits an int (999999999 is below 2147483647).
    txtClienteBase_->setMaxLength(9);
    txtClienteBase_->setMaximumWidth(100);
    txtClienteBase_->setToolTip(QStringLiteral("Pressione [F1]"));
    return txtClienteBase_;
}

// Gives 0 for an empty field, the code for a whole number from 0, and nothing for other text such
// as "12a" or "-5", after a warning and with the text selected for retyping. Callers must test for
// the missing value first, and look at the text itself where empty and a typed 0 differ.
std::optional<int> ConsultaOrdemBase::codigoDigitado(QLineEdit *campo)
{
    const QString t = campo->text().trimmed();
    if (t.isEmpty())
        return 0;
    bool ok = false;
    const int codigo = t.toInt(&ok);
    if (!ok || codigo < 0) {
        Dialogs::Warning(U("Código de cliente inválido: informe somente números !"));
        campo->setFocus();
        campo->selectAll();
        return std::nullopt;
    }
    return codigo;
}

// The control is named after its field: "MARCA" gives "pnlMARCA". It follows the current row of
// the list through DS, so nobody has to refresh it.
QLabel *ConsultaOrdemBase::valor(const char *campo, int largura)
{
    auto *l = new DBText(QStringLiteral("pnl") + QString::fromLatin1(campo), DS, QString::fromLatin1(campo), this);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setMinimumWidth(largura);
    return l;
}

DBMemo *ConsultaOrdemBase::registroDeEntrada()
{
    auto *m = new DBMemo(QStringLiteral("memAnotacao"), DS, QStringLiteral("ANOTACAO"), this);
    m->setReadOnly(true);
    // Reached by mouse only, so Tab passes over the note and goes on between the customer field
    // and the grid.
    m->setFocusPolicy(Qt::ClickFocus);
    m->setMaximumHeight(110);
    return m;
}

// Esc closes from anywhere on the form. F1 and Enter are taken only while the customer field has
// the focus; other keys, and forms that never called campoCliente, go on to Form.
bool ConsultaOrdemBase::FormKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        Close();
        return true;
    }
    if (txtClienteBase_ && focusWidget() == txtClienteBase_) {
        if (e->key() == Qt::Key_F1) {
            // An empty answer means nothing was picked and keeps the code already typed. A pick
            // only fills the field: the list is read when Enter is pressed.
            const QString escolha = AbrirPesquisa(QStringLiteral("TPESQUISA_CLIENTE"));
            activateWindow();
            if (!escolha.isEmpty())
                txtClienteBase_->setText(escolha);
            txtClienteBase_->setFocus();
            return true;
        }
        if (TeclaEnter(e)) {
            enterNoCliente();
            return true;
        }
    }
    return Form::FormKeyDown(e);
}

// ---------------------------------------------------------------- one customer

TfrmConsulta_OS_Cliente::TfrmConsulta_OS_Cliente(QWidget *parent)
    : ConsultaOrdemBase("TfrmConsulta_OS_Cliente", QStringLiteral("Consulta Ordem de Servico"), "CONSULTA", parent),
      CONSULTA(Dados)
{
    SQL.setSQL(QString::fromLatin1(kOrdensDoCliente));
    txtCliente = campoCliente();
    pnl_cliente = ComNome(new QLabel(this), "pnl_cliente");
    pnl_cliente->setFrameShape(QFrame::Panel);
    pnl_cliente->setFrameShadow(QFrame::Sunken);
    pnl_cliente->setMinimumWidth(380);
    dbgConsulta = montarGrade("dbgConsulta", {coluna("OBJETO", "Objeto", 60), coluna("NUMERO", "Numero", 70),
                                              coluna("ATENDIMENTO", "Atendimento", 140), coluna("ENTRADA", "Entrada", 80),
                                              coluna("HORA_ENTRADA", "Hora", 60), coluna("SAIDA", "Saida", 80),
                                              coluna("HORA_SAIDA", "Hora", 60),
                                              coluna("FORMAPGTO", "Forma de Pagamento", 140),
                                              coluna("ESPECIE", "Espécie", 100), coluna("TOTAL_PRODUTO", "Produtos", 90),
                                              coluna("TOTAL_SERVICO", "Serviço", 90),
                                              coluna("TOTAL_DESCONTO", "Desconto", 90), coluna("TOTAL", "Total", 90)});
    connect(dbgConsulta, &QAbstractItemView::doubleClicked, this, [this] { dbgConsultaDblClick(); });
    auto *v = new QVBoxLayout(this);
    v->addLayout(linha({new QLabel(QStringLiteral("Cliente"), this), txtCliente, pnl_cliente}));
    v->addWidget(dbgConsulta, 1);
    v->addLayout(linha({new QLabel(U("Identificação"), this), valor("IDENTIFICACAO", 160), new QLabel(U("Descrição"), this),
                        valor("DESCRICAO", 240)}));
    v->addLayout(linha({new QLabel(QStringLiteral("Marca"), this), valor("MARCA"), new QLabel(QStringLiteral("Modelo"), this),
                        valor("MODELO")}));
    v->addWidget(new QLabel(QStringLiteral("Registro de Entrada"), this));
    v->addWidget(registroDeEntrada());
    v->addWidget(SB);
}

// Checks the code, loads the customer, shows the name and only then reads the orders; true means
// the list was read. A refused code or an unknown customer stops before the list is touched. The
// customer's row is loaded into the main data module's shared CLIENTE dataset, so other users of
// that dataset find this customer there.
bool TfrmConsulta_OS_Cliente::txtClienteKeyPress()
{
    const std::optional<int> codigo = codigoDigitado(txtCliente);
    if (!codigo)
        return false;
    // An empty field arrives here as code 0 and is looked up like any other code.
    if (!AbrirConsulta(VIVudorov->SQL_CLIENTE, VIVudorov->CLIENTE, {*codigo})) {
        Dialogs::Warning(U("Cliente não localizado !!!"));
        txtCliente->setFocus();
        return false;
    }
    pnl_cliente->setText(VIVudorov->CLIENTE.FieldByName(QStringLiteral("RAZAO")).AsString());
    abrir(kOrdensDoCliente, {EmpresaAtual, *codigo});
    dbgConsulta->setFocus();
    return true;
}

// ---------------------------------------------------------------- pending

TfrmOS_Pendente::TfrmOS_Pendente(QWidget *parent)
    : ConsultaOrdemBase("TfrmOS_Pendente", QStringLiteral("Ordem Servico Pendente"), "CONSULTA", parent), CONSULTA(Dados)
{
    // a long list: the grid reads its first rows first
    CONSULTA.PacketRecords = 100;
    txtCliente = campoCliente();
    auto *todos = ComNome(new QLabel(QStringLiteral("<Enter> = Todos os clientes"), this), "pnlTodos");
    dbgOS = montarGrade("dbgOS", {coluna("NUMERO", "Numero", 70), coluna("ENTRADA", "Entrada", 80),
                                  coluna("HORA", "Hora", 60), coluna("ATENDIMENTO", "Atendimento", 130),
                                  coluna("CLIENTE", "Cliente", 60), coluna("RAZAO", "Razão", 220),
                                  coluna("FONEI", "Fone", 90), coluna("ENDERECO", "Endereço", 200),
                                  coluna("BAIRRO", "Bairro", 120), coluna("EMAIL", "E-mail", 160)});
    connect(dbgOS, &QAbstractItemView::doubleClicked, this, [this] { dbgOSDblClick(); });
    auto *v = new QVBoxLayout(this);
    v->addLayout(linha({new QLabel(QStringLiteral("Cliente"), this), txtCliente, todos}));
    v->addWidget(dbgOS, 1);
    v->addLayout(linha({new QLabel(QStringLiteral("Objeto"), this), valor("DESCRICAO", 240),
                        new QLabel(U("Identificação"), this), valor("IDENTIFICACAO", 160)}));
    v->addLayout(linha({new QLabel(QStringLiteral("Marca"), this), valor("MARCA"), new QLabel(QStringLiteral("Modelo"), this),
                        valor("MODELO")}));
    v->addWidget(new QLabel(QStringLiteral("Registro de Entrada"), this));
    v->addWidget(registroDeEntrada());
    v->addWidget(SB);
}

// Each showing reads the pending orders of all customers afresh, by number. Pressing Enter on an
// empty field later lists the same orders by company name instead.
void TfrmOS_Pendente::FormShow()
{
    Form::FormShow();
    abrir(kPendentesPorNumero, {EmpresaAtual});
    txtCliente->setFocus();
}

// Tests the text and not just the code, because codigoDigitado gives 0 in two cases: an empty
// field lists every customer, while a typed 0 lists only customer 0.
bool TfrmOS_Pendente::txtClienteKeyPress()
{
    const std::optional<int> codigo = codigoDigitado(txtCliente);
    if (!codigo)
        return false;
    // a code with no customer gives an empty list
    if (txtCliente->text().trimmed().isEmpty())
        abrir(kPendentesPorRazao, {EmpresaAtual});
    else
        abrir(kPendentesDoCliente, {EmpresaAtual, *codigo});
    return true;
}

// ---------------------------------------------------------------- instalments

TfrmBaixa_OS::TfrmBaixa_OS(QWidget *parent)
    : ConsultaOrdemBase("TfrmBaixa_OS", U("BAIXA ORDEM DE SERVIÇO"), "FINANCEIRO", parent), FINANCEIRO(Dados)
{
    SQL.setSQL(QString::fromLatin1(kParcelasDaOrdem));
    // Added before FormShow first opens the dataset, so the grid's PCL column has a field to show.
    // Five characters hold two digits, the slash and two digits.
    FINANCEIRO.AddCalculatedField(QStringLiteral("PCL"), FieldType::String, 5);
    FINANCEIRO.OnCalcFields = &TfrmBaixa_OS::FINANCEIROCalcFields;
    auto *titulo = ComNome(new QLabel(QStringLiteral("Selecione - Pressione <Enter> "), this), "lblTitulo");
    dbgFinanceiro = montarGrade("dbgFinanceiro", {coluna("PEDIDO", "Pedido", 70), coluna("FATURA", "Fatura", 70),
                                                  coluna("ESPECIE", "Espécie", 120), coluna("PCL", "Parcela", 60),
                                                  coluna("EMISSAO", "Emissão", 80), coluna("VALOR", "Valor", 90),
                                                  coluna("VALOR_RECEBIDO", "Valor Recebido", 100),
                                                  coluna("LIQUIDO", "Valor Líquido", 100),
                                                  coluna("VENCIMENTO", "Vencimento", 80)});
    auto *v = new QVBoxLayout(this);
    v->addWidget(titulo);
    v->addWidget(dbgFinanceiro, 1);
    v->addWidget(SB);
}

// Runs for a row of the dataset it is handed and uses nothing of the form, which lets it be a
// plain static handler. Instalment 1 of 12 becomes "01/12".
void TfrmBaixa_OS::FINANCEIROCalcFields(ClientDataSet &ds)
{
    ds.FieldByName(QStringLiteral("PCL"))
        .setAsString(TextoDaParcela(ds.FieldByName(QStringLiteral("PARCELA")).AsInteger(),
                                    ds.FieldByName(QStringLiteral("PARCELAS")).AsInteger()));
}

// The order isn't asked for here: OSSelecionada must already hold its number when the form is
// shown.
void TfrmBaixa_OS::ler() { abrir(kParcelasDaOrdem, {EmpresaAtual, OSSelecionada}); }

void TfrmBaixa_OS::FormShow()
{
    Form::FormShow();
    ler();
    dbgFinanceiro->setFocus();
}

// Opens the settlement of the current instalment, then reads the list again and returns to the
// same position. An empty list is left alone, and FaturaReceber keeps its value.
void TfrmBaixa_OS::dbgFinanceiroKeyPress()
{
    if (!FINANCEIRO.Active() || FINANCEIRO.IsEmpty())
        return;
    // Has to be taken before ler, since reopening the dataset loses the position.
    const int atual = FINANCEIRO.RecNo();
    FaturaReceber = FINANCEIRO.FieldByName(QStringLiteral("FATURA")).AsInteger();
    AbrirFormulario(QStringLiteral("TBAIXA_RECEBER"));
    activateWindow();
    // what the settlement received shows at once
    ler();
    // The list may come back shorter: from row 5 with 4 rows left the cursor stays where the
    // reopening put it. The position is a row number, not an invoice, so if a row above had gone
    // it would point at the next instalment.
    if (atual <= FINANCEIRO.RecordCount())
        FINANCEIRO.setRecNo(atual);
    dbgFinanceiro->setFocus();
}

// Enter settles only when the grid has the focus, and must be caught before the base passes it on.
bool TfrmBaixa_OS::FormKeyDown(QKeyEvent *e)
{
    if (TeclaEnter(e) && focusWidget() == dbgFinanceiro) {
        dbgFinanceiroKeyPress();
        return true;
    }
    return ConsultaOrdemBase::FormKeyDown(e);
}

// ---------------------------------------------------------------- type-to-search

PesquisaDeOrdem::PesquisaDeOrdem(DefinicaoPesquisa def, const QString &prompt, QWidget *parent)
    : PesquisaBase(std::move(def), nullptr, parent)
{
    // The base's own label under another object name; it may be missing, hence the test.
    lbltexto = lblPesquisa;
    if (lbltexto)
        lbltexto->setObjectName(QStringLiteral("lbltexto"));
    auto *aviso = ComNome(new QLabel(prompt, Box), "lblPrompt");
    // Puts the prompt above everything else in the box.
    if (auto *v = qobject_cast<QVBoxLayout *>(Box->layout()))
        v->insertWidget(0, aviso);
    // The panels must exist before mostrarTeclas runs, because it finds them by these names and
    // uses the result without a test.
    for (const char *nome : {"SB_Panel1", "SB_Panel2", "SB_Panel3"}) {
        auto *l = ComNome(new QLabel(SB), nome);
        l->setMinimumWidth(120);
        SB->addWidget(l);
    }
    mostrarTeclas();
    // a double click is each lookup's own
    disconnect(dbgPesquisa, &QAbstractItemView::doubleClicked, this, nullptr);
}

// Shows the keys' state at the moment of the call; nothing here watches them, so it has to be
// called again after a change. The third panel is blank when Insert is off, where the others say
// OFF.
void PesquisaDeOrdem::mostrarTeclas()
{
    auto painel = [this](const char *nome) { return SB->findChild<QLabel *>(QString::fromLatin1(nome)); };
    painel("SB_Panel1")->setText(TeclaLigada(TeclaCapsLock) ? QStringLiteral("CAPS LOCK = ON") : QStringLiteral("CAPS LOCK = OFF"));
    painel("SB_Panel2")->setText(TeclaLigada(TeclaNumLock) ? QStringLiteral("NUM LOCK = ON") : QStringLiteral("NUM LOCK = OFF"));
    painel("SB_Panel3")->setText(TeclaLigada(TeclaInsert) ? QStringLiteral("INSERT") : QString());
}

// a type-to-search lookup of the working company's orders
DefinicaoPesquisa PesquisaDeOrdem::definicaoDe(const char *classe, const QString &titulo, const char *sql,
                                               const char *chave, const char *nome)
{
    DefinicaoPesquisa d;
    d.classe = QString::fromLatin1(classe);
    d.titulo = titulo;
    d.sql = QString::fromLatin1(sql);
    d.campoChave = QString::fromLatin1(chave);
    d.campoNome = QString::fromLatin1(nome);
    d.estilo = EstiloFiltro::Coletor;
    // The company is read when the function is called, not when the definition is built, so a
    // change of working company in between is followed.
    d.parametros = [] { return QVariantMap{{QStringLiteral("EMPRESA"), EmpresaAtual}}; };
    d.largura = 900;
    d.altura = 480;
    return d;
}

DefinicaoPesquisa TCONSULTA_IDENTIFICACAO::definicao()
{
    // The key field is the object, which several orders can share; the double click therefore
    // takes NUMERO from the row itself.
    DefinicaoPesquisa d = definicaoDe("TCONSULTA_IDENTIFICACAO", QStringLiteral("CONSULTA DE ATENDIMENTO POR IDENTIFICACAO"),
                                      kPorIdentificacao, "OBJETO", "IDENTIFICACAO");
    d.colunas = {coluna("EMPRESA", "Empresa", 60),        coluna("OBJETO", "Objeto", 60),
                 coluna("NUMERO", "OS", 70),              coluna("IDENTIFICACAO", "Identificação", 140),
                 coluna("ATENDIMENTO", "Atendimento", 80), coluna("DESCRICAO", "Descrição", 160),
                 coluna("CLIENTE", "Cliente", 60),        coluna("FANTASIA", "Fantasia", 200)};
    return d;
}

TCONSULTA_IDENTIFICACAO::TCONSULTA_IDENTIFICACAO(QWidget *parent)
    : PesquisaDeOrdem(definicao(), U("DIGITE A IDENTIFICAÇÃO"), parent)
{
    // Connected after the base constructor has removed its own double-click handler; done earlier,
    // this one would be removed as well.
    connect(dbgPesquisa, &QAbstractItemView::doubleClicked, this, [this] { dbgPesquisaDblClick(); });
}

// Opens the order of the current row and, unlike EscolherOrdem, doesn't call Escolher afterwards.
void TCONSULTA_IDENTIFICACAO::dbgPesquisaDblClick()
{
    if (!PESQUISA.Active() || PESQUISA.IsEmpty())
        return;
    OSSelecionada = PESQUISA.FieldByName(QStringLiteral("NUMERO")).AsInteger();
    AbrirFormulario(QStringLiteral("TLCT_SERVICO"));
    activateWindow();
}

DefinicaoPesquisa TCONSULTA_OS::definicao()
{
    DefinicaoPesquisa d = definicaoDe("TCONSULTA_OS", U("CONSULTA ORDEM DE SERVIÇO"), kPorRazao, "NUMERO", "RAZAO");
    // the pick opens the order; the menu reads nothing back
    d.enviaReturn = false;
    d.colunas = {coluna("EMPRESA", "Empresa", 60),   coluna("NUMERO", "Numero", 70),
                 coluna("IDENTIFICACAO", "Identificação", 130), coluna("CLIENTE", "Cliente", 60),
                 coluna("RAZAO", "Razão", 220),      coluna("DESCRICAO", "Descrição", 160),
                 coluna("MARCA", "Marca", 100),      coluna("MODELO", "Modelo", 100)};
    return d;
}

TCONSULTA_OS::TCONSULTA_OS(QWidget *parent) : PesquisaDeOrdem(definicao(), QStringLiteral("DIGITE O NOME DO CLIENTE"), parent)
{
    connect(dbgPesquisa, &QAbstractItemView::doubleClicked, this, [this] { EscolherOrdem(); });
}

// The lock keys may have changed since the constructor read them, so the panels are set again at
// each showing.
void TCONSULTA_OS::FormShow()
{
    PesquisaBase::FormShow();
    mostrarTeclas();
}

// Opens the order when there is a row, then calls Escolher in either case, so an empty list still
// goes through the base's own handling of a pick.
void TCONSULTA_OS::EscolherOrdem()
{
    if (PESQUISA.Active() && !PESQUISA.IsEmpty()) {
        OSSelecionada = PESQUISA.FieldByName(QStringLiteral("NUMERO")).AsInteger();
        AbrirFormulario(QStringLiteral("TLCT_SERVICO"));
        activateWindow();
    }
    Escolher();
}

bool TCONSULTA_OS::FormKeyDown(QKeyEvent *e)
{
    // Comes before any return, so that pressing Caps Lock or Num Lock updates its panel whatever
    // the key does next.
    mostrarTeclas();
    // Caught before PesquisaBase, so Enter takes the same path as the double click and opens the
    // order.
    if (TeclaEnter(e)) {
        EscolherOrdem();
        return true;
    }
    return PesquisaBase::FormKeyDown(e);
}

// Registers a maker under each name and builds no form yet. The names must match those given to
// AbrirFormulario or AbrirPesquisa, and the forms are made without a parent, so whoever asks for
// one has to see to its lifetime.
[[gnu::cold]] void RegistrarConsultasOrdemServico()
{
    FormRegistry::registrar(QStringLiteral("TfrmConsulta_OS_Cliente"), [] { return new TfrmConsulta_OS_Cliente; });
    FormRegistry::registrar(QStringLiteral("TfrmOS_Pendente"), [] { return new TfrmOS_Pendente; });
    FormRegistry::registrar(QStringLiteral("TCONSULTA_IDENTIFICACAO"), [] { return new TCONSULTA_IDENTIFICACAO; });
    FormRegistry::registrar(QStringLiteral("TCONSULTA_OS"), [] { return new TCONSULTA_OS; });
    FormRegistry::registrar(QStringLiteral("TfrmBaixa_OS"), [] { return new TfrmBaixa_OS; });
}
