/*
 * Shows one task at a time for editing and carries it through its states: new, dispatched,
 * approved, cancelled and open again. The controls are bound through DS_TAREFA to the dataset in
 * DMTarefa and are found again by name, "db" plus the column, so those names tie the layout to the
 * logic. FormShow reads the user's rights first, and later actions rely on them. Edits stay in the
 * dataset until gravarTarefa writes them, while cancelling and reopening go straight to the
 * database and then reload the task. Date and time stamps come from the server's clock.
 */
#include "task_form.h"

#include "task_sheet.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/access/signed_in_user.h"
#include "core/data/connection.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/report/text_report.h"
#include "core/ui/data_link.h"
#include "core/ui/db_controls.h"
#include "core/ui/dialogs.h"
#include "core/utils/masks.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QSysInfo>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <climits>

namespace {

const QString kItemTarefa = QStringLiteral("MNUTarefa");
// The 1 in the second part of the mask keeps the literals in the text, so an untouched date reads
// as slashes and underscores; emBranco is written for that.
const QString kMascaraData = QStringLiteral("!99/99/9999;1;_");
const QString kMascaraHora = QStringLiteral("!90:00;1;_");

// Describes one bound control. Its name is "db" plus the column, which focar, aplicarModulos and
// FormKeyDown search for: campo("CODIGO", ...) gives dbCODIGO. Renaming a column here breaks those
// searches without an error at build time.
CampoCadastro campo(const char *coluna, const QString &rotulo, int largura = 0)
{
    CampoCadastro c;
    c.campo = QString::fromLatin1(coluna);
    c.controle = QStringLiteral("db") + c.campo;
    c.rotulo = rotulo;
    c.largura = largura;
    return c;
}

CampoCadastro lista(const char *coluna, const QString &rotulo, const QStringList &itens, int largura = 220)
{
    CampoCadastro c = campo(coluna, rotulo, largura);
    // An empty list becomes a single blank entry. The lists of people start that way and get their
    // names in FormShow.
    c.itens = itens.isEmpty() ? QStringList{QString()} : itens;
    c.tamanhoValor = 50;
    return c;
}

CampoCadastro mascarado(const char *coluna, const QString &rotulo, const QString &mascara)
{
    CampoCadastro c = campo(coluna, rotulo, 90);
    c.mascara = mascara;
    return c;
}

CampoCadastro memo(const char *coluna, const QString &rotulo, int linhas = 6)
{
    CampoCadastro c = campo(coluna, rotulo, 640);
    c.linhas = linhas;
    // Free text keeps the case it is typed in.
    c.maiusculas = false;
    return c;
}

CampoCadastro exibe(const char *coluna, const QString &rotulo)
{
    CampoCadastro c = campo(coluna, rotulo, 140);
    c.exibe = true;
    return c;
}

// the blank text of a masked edit: nothing but its literals and blanks
bool emBranco(const QString &texto)
{
    // "__/__/____" has no letter or digit and counts as blank; "1_/__/____" does not, so a
    // half-typed date is told from an untouched one.
    for (const QChar ch : texto)
        if (ch.isLetterOrNumber())
            return false;
    return true;
}

// a telephone of the register (text) as the task keeps it (a number)
QVariant telefone(const QString &texto)
{
    QString digitos;
    for (const QChar ch : texto)
        if (ch.isDigit())
            digitos += ch;
    // Punctuation is dropped: "3456-7890" gives 34567890. Text without digits fails the conversion
    // and gives null, as does a number above 2147483647, which would not fit the int.
    bool ok = false;
    const long long n = digitos.toLongLong(&ok);
    return ok && n <= INT_MAX ? QVariant(int(n)) : QVariant();
}

} // namespace

TfrmTarefa::TfrmTarefa(Connection *conexao, QWidget *parent) : ManutencaoBase(parent), DMTarefa(conexao)
{
    ficha_ = std::make_unique<TextReport>();
    montar();
}

TfrmTarefa::~TfrmTarefa() = default;

void TfrmTarefa::montar()
{
    setObjectName(QStringLiteral("TfrmTarefa"));
    setCaption(QStringLiteral("Gerenciador de Tarefas"));
    setNavigationKeys(true);
    // The bound controls and the actions below all take this source, so it has to exist before any
    // of them is built.
    DS_TAREFA = new DataSource(&DMTarefa.TAREFA, this);
    DS_TAREFA->setObjectName(QStringLiteral("DS_TAREFA"));
    setAvisoSair(QStringLiteral("Atenção: Grave as Informações !"));
    MontarAcoes(DS_TAREFA, {2, 3, 4, 5, 6, 8, 9});

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->addWidget(TB_OPCAO);

    // the number, its state and the highest number in use
    auto *topo = new QHBoxLayout;
    topo->setContentsMargins(12, 8, 12, 0);
    // the number is typed to find a task: an edit of its own, never an
    // edit of the task on show
    topo->addWidget(new QLabel(QStringLiteral("Número"), this));
    txtNumero = new QLineEdit(this);
    // Named like a bound control although it is not one, so that focar("NUMERO") and the Enter key
    // in FormKeyDown find it.
    txtNumero->setObjectName(QStringLiteral("dbNUMERO"));
    txtNumero->setFixedWidth(90);
    txtNumero->setValidator(new QIntValidator(0, INT_MAX, txtNumero));
    topo->addWidget(txtNumero);
    // Puts the number of the task on show back into the edit, replacing whatever was typed there.
    // It runs on each data or state change, so code that needs the typed number must read it
    // before it touches the dataset.
    auto mostrarNumero = [this] {
        const ClientDataSet &d = DMTarefa.TAREFA;
        // The Insert state is tested too, so that a new task shows its number while the dataset
        // has no stored row yet.
        txtNumero->setText(d.Active() && (!d.IsEmpty() || d.State() == DataSetState::Insert)
                               ? DMTarefa.TAREFA.FieldByName(QStringLiteral("NUMERO")).AsString()
                               : QString());
    };
    connect(DS_TAREFA, &DataSource::dataChanged, this, mostrarNumero);
    connect(DS_TAREFA, &DataSource::stateChanged, this, mostrarNumero);
    connect(DS_TAREFA, &DataSource::fieldChanged, this, [mostrarNumero](const QString &f) {
        if (f == QLatin1String("NUMERO"))
            mostrarNumero();
    });
    topo->addWidget(MontarCampos(std::vector<CampoCadastro>{exibe("NOME_SITUACAO", QStringLiteral("Situação")),
                                                            exibe("DATA_ABERTURA", QStringLiteral("Abertura")),
                                                            exibe("HORA_ABERTURA", QStringLiteral("Hora"))},
                                 DS_TAREFA, this));
    topo->addWidget(new QLabel(QStringLiteral("Último"), this));
    lblUltimo = new QLabel(this);
    lblUltimo->setObjectName(QStringLiteral("lblUltimo"));
    lblUltimo->setFrameShape(QFrame::StyledPanel);
    lblUltimo->setMinimumWidth(80);
    topo->addWidget(lblUltimo);
    topo->addStretch(1);
    root->addLayout(topo);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // Builds a page and answers its widget, so that rows of buttons can be put above the fields
    // later. The page's name is the title without blanks: "Despacho / Previsão" gives
    // tabDespacho/Previsão.
    auto pagina = [&](const QString &titulo, const std::vector<CampoCadastro> &campos) {
        // the page's fields under a row the form may fill with its own buttons
        auto *w = new QWidget(PageControl);
        auto *coluna = new QVBoxLayout(w);
        coluna->setContentsMargins(0, 0, 0, 0);
        coluna->addWidget(MontarCampos(campos, DS_TAREFA, w), 1);
        w->setObjectName(QStringLiteral("tab") + QString(titulo).remove(QLatin1Char(' ')));
        PageControl->addTab(w, titulo);
        return w;
    };
    CampoCadastro codigo = campo("CODIGO", QStringLiteral("Código"), 90);
    codigo.dica = QStringLiteral("Pressione [F1]");
    // The user names are not known yet; FormShow reads them from the database.
    CampoCadastro solicitante = lista("SOLICITANTE", QStringLiteral("Solicitante"), {});
    solicitante.dica = QStringLiteral("Pressione [F1]");
    CampoCadastro cnpj = mascarado("CNPJ", QStringLiteral("CNPJ"), MascaraCNPJ);
    CampoCadastro cpf = mascarado("CPF", QStringLiteral("CPF"), QStringLiteral("999.999.999-99;1;_"));
    cnpj.largura = cpf.largura = 150;
    QWidget *atendimento = pagina(
        QStringLiteral("Atendimento"),
        {lista("ATENDIMENTO", QStringLiteral("Grupo"), Tarefa::Atendimentos()),
         lista("SETOR", QStringLiteral("Setor"), Tarefa::Setores()),
         lista("ORIGEM", QStringLiteral("Origem"), Tarefa::Origens()),
         lista("TIPO_CONTATO", QStringLiteral("Tipo Contato"), Tarefa::TiposContato()), codigo,
         campo("NOME", QStringLiteral("Nome"), 360), campo("CONTATO", QStringLiteral("Contato"), 220),
         campo("DEPARTAMENTO", QStringLiteral("DPTO"), 220), campo("COMPRADOR", QStringLiteral("Comprador"), 220),
         campo("INDICACAO", QStringLiteral("Indicação"), 220), campo("ENDERECO", QStringLiteral("Endereço"), 360),
         campo("ENDERECO_NUMERO", QStringLiteral("Número"), 70), campo("BAIRRO", QStringLiteral("Bairro"), 260),
         campo("COMPLEMENTO", QStringLiteral("Complemento"), 260), campo("CIDADE", QStringLiteral("Cidade"), 220),
         campo("UF", QStringLiteral("UF"), 40), campo("ZONA", QStringLiteral("Zona"), 220),
         campo("DDD", QStringLiteral("DDD"), 50), campo("FONEI", QStringLiteral("Fone I"), 110),
         campo("FONEII", QStringLiteral("Fone II"), 110), campo("EMAIL", QStringLiteral("E-mail"), 360), cnpj,
         campo("IE", QStringLiteral("IE"), 150), cpf, campo("VENDEDOR", QStringLiteral("Vendedor"), 220),
         solicitante});
    pagina(QStringLiteral("Anotação"), {memo("ANOTACAO", QStringLiteral("Anotação"), 14)});
    QWidget *despacho = pagina(
        QStringLiteral("Despacho / Previsão"),
        {lista("SITUACAO_TAREFA", QStringLiteral("Situação"), Tarefa::Situacoes()),
         exibe("PROCESSO_TAREFA", QStringLiteral("Processo")),
         lista("DISPACHO_RESPONSAVEL", QStringLiteral("Previsto Para"), {}),
         lista("DESPACHO", QStringLiteral("Despacho"), Tarefa::TiposDespacho()),
         mascarado("DATA_PREVISAO", QStringLiteral("Data Previsão"), kMascaraData),
         mascarado("HORA_PREVISAO", QStringLiteral("Hora Previsão"), kMascaraHora),
         exibe("DESPACHO_DATA", QStringLiteral("Registrado em")), exibe("DESPACHO_HORA", QStringLiteral("Hora")),
         memo("DISPACHO_ANOTACAO", QStringLiteral("Despacho"), 5)});
    pagina(QStringLiteral("Almoxarifado / Logística"),
           {lista("CONFERENTE", QStringLiteral("Almoxarifado"), {}),
            mascarado("CONFERENTE_DATA", QStringLiteral("Data"), kMascaraData),
            mascarado("CONFERENTE_HORA", QStringLiteral("Hora"), kMascaraHora),
            memo("CONFERENTE_POSICIONAMENTO", QStringLiteral("Posicionamento"), 4),
            lista("MOTORISTA", QStringLiteral("Logística"), {}), campo("VEICULO", QStringLiteral("Veículo"), 220),
            mascarado("LOGISTICA_DATA", QStringLiteral("Data"), kMascaraData),
            mascarado("LOGISTICA_HORA", QStringLiteral("Hora"), kMascaraHora),
            memo("LOGISTICA_POSICIONAMENTO", QStringLiteral("Posicionamento"), 4)});
    pagina(QStringLiteral("Gerenciamento"), {memo("SITUACAO_TAREFA_ANOTACAO", QStringLiteral("Gerenciamento"), 14)});
    root->addWidget(PageControl, 1);

    // buttons of the requester and of the dispatch
    auto *botoes = new QHBoxLayout;
    Atalho_Cliente = new QPushButton(QStringLiteral("Cadastro Cliente"), atendimento);
    Atalho_Cliente->setObjectName(QStringLiteral("Atalho_Cliente"));
    cmdRegistrarContato = new QPushButton(QStringLiteral("Registrar Contato"), atendimento);
    cmdRegistrarContato->setObjectName(QStringLiteral("cmdRegistrarContato"));
    botoes->addWidget(Atalho_Cliente);
    botoes->addWidget(cmdRegistrarContato);
    botoes->addStretch(1);
    // Position 0 puts the buttons above the fields. The cast holds because pagina gives each page
    // a QVBoxLayout.
    static_cast<QVBoxLayout *>(atendimento->layout())->insertLayout(0, botoes);
    connect(Atalho_Cliente, &QPushButton::clicked, this, [this] {
        if (!AcessoMenu(QStringLiteral("MNUCLIENTES")))
            Dialogs::Warning(QStringLiteral("ACESSO NEGADO !!!"));
        else
            AbrirFormulario(QStringLiteral("TCADCliente"));
        // The focus returns to the code whether or not access was granted, ready for the number to
        // be typed.
        focar(QStringLiteral("CODIGO"));
    });
    connect(cmdRegistrarContato, &QPushButton::clicked, this, [] { AbrirFormulario(QStringLiteral("TfrmCadContato")); });

    cmdRegistrarDespacho = new QPushButton(QStringLiteral("Registrar"), despacho);
    cmdRegistrarDespacho->setObjectName(QStringLiteral("cmdRegistrarDespacho"));
    auto *vinculos = new QHBoxLayout;
    vinculos->addWidget(cmdRegistrarDespacho);
    // the linked documents, typed by the user, each with its form
    struct Vinculo {
        const char *coluna, *rotulo, *item, *classe;
        int *entrega;
    };
    const Vinculo lista_[] = {
        {"PD", "Pedido", "MNUPedidos", "TLCT_VENDA", &PedidoSelecionado},
        {"OS", "O.S.", "MNULanamentoOrdemServico", "TLCT_SERVICO", &OSSelecionada},
        {"OP", "O.P.", "MNULancamentoOrdemProducaoGrafica", "TfrmOrdemProducao", &OPSelecionada},
        {"OC", "O.C.", "MNUOrdemCompra", "TLCT_COMPRA", &CompraSelecionada},
    };
    for (const Vinculo &v : lista_) {
        auto *rot = new QLabel(QString::fromUtf8(v.rotulo), despacho);
        rot->setObjectName(QStringLiteral("lbl") + QLatin1String(v.coluna));
        auto *edit = new DBEdit(QStringLiteral("db") + QLatin1String(v.coluna), DS_TAREFA, QLatin1String(v.coluna), despacho);
        edit->setFixedWidth(80);
        auto *b = new QPushButton(QStringLiteral("..."), despacho);
        b->setObjectName(QStringLiteral("cmd") + QLatin1String(v.coluna));
        b->setFixedWidth(28);
        vinculos->addWidget(rot);
        vinculos->addWidget(edit);
        vinculos->addWidget(b);
        const QString item = QLatin1String(v.item), classe = QLatin1String(v.classe);
        int *entrega = v.entrega;
        const char *col = v.coluna;
        // Everything is captured by copy because lista_ ends with this method. The bare pointer
        // col stays valid since it points to a string literal, and entrega keeps pointing to the
        // variable itself, not to its present value.
        connect(b, &QPushButton::clicked, this, [=, this] { abrirVinculo(item, classe, *entrega, col); });
    }
    vinculos->addStretch(1);
    static_cast<QVBoxLayout *>(despacho->layout())->insertLayout(0, vinculos);
    connect(cmdRegistrarDespacho, &QPushButton::clicked, this, &TfrmTarefa::RegistrarDespacho);

    // a responsible picked is stamped
    for (const char *col : {"CONFERENTE", "DISPACHO_RESPONSAVEL"})
        if (auto *cb = findChild<DBComboBox *>(QStringLiteral("db") + QLatin1String(col)))
            connect(cb, &QComboBox::activated, this, [this] {
                // QComboBox sends activated only for a choice made by the user, so loading a task
                // or filling the lists stamps nothing. Outside an edit there is no open row to
                // write to.
                if (!editando())
                    return;
                const QDateTime t = agora();
                definir("CONFERENTE_DATA", t.date());
                definir("CONFERENTE_HORA", QTime(t.time().hour(), t.time().minute(), t.time().second()));
            });

    MontarBarraTeclas({QStringLiteral("F2 - Novo"), QStringLiteral("F3 - Alterar"), QStringLiteral("F4 - Excluir"),
                       QStringLiteral("F5 - Gravar"), QStringLiteral("F6 - Cancelar"), QStringLiteral("F8 - Imprimir"),
                       QStringLiteral("F9 - Sair"), QStringLiteral("F10 - Ferramentas")});
    root->addWidget(SB_OPCAO);
    montarMenuRapido();
    // The lock on the management memo is set again at each change of state, not just when the form
    // is shown.
    connect(DS_TAREFA, &DataSource::stateChanged, this, &TfrmTarefa::atualizarGerenciamento);
}

// Builds the tools menu that F10 opens. The action names matter: aplicarModulos finds
// mnuOrdemServico and mnuConsultaServico by them.
void TfrmTarefa::montarMenuRapido()
{
    MNURapido = new QMenu(this);
    MNURapido->setObjectName(QStringLiteral("MNURapido"));
    auto item = [this](QMenu *m, const char *nome, const QString &texto, std::function<void()> f) {
        QAction *a = m->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        // The function is moved into the connection, so it lives as long as the action and not
        // just for this call.
        connect(a, &QAction::triggered, this, [f = std::move(f)] { f(); });
        return a;
    };
    item(MNURapido, "mnuAprovar", QStringLiteral("&A - Aprovar"), [this] { Aprovar(); });
    item(MNURapido, "mnuOrdemServico", QStringLiteral("&B - Ordem Serviço"),
         [this] { abrirComAcesso(QStringLiteral("MNULanamentoOrdemServico"), QStringLiteral("TLCT_SERVICO")); });
    item(MNURapido, "mnuPedido", QStringLiteral("&C - Pedido"),
         [this] { abrirComAcesso(QStringLiteral("MNUPedidos"), QStringLiteral("TLCT_VENDA")); });
    item(MNURapido, "mnuOrdemProducao", QStringLiteral("&D - Ordem Produção"), [this] {
        abrirComAcesso(QStringLiteral("MNULancamentoOrdemProducaoGrafica"), QStringLiteral("TfrmOrdemProducao"));
    });
    item(MNURapido, "mnuOrdemCompra", QStringLiteral("&E - Ordem Compra"),
         [this] { abrirComAcesso(QStringLiteral("MNUOrdemCompra"), QStringLiteral("TLCT_COMPRA")); });
    QMenu *consultas = MNURapido->addMenu(QStringLiteral("&F - Consultas"));
    consultas->setObjectName(QStringLiteral("mnuConsultas"));
    item(consultas, "mnuConsultaCompras", QStringLiteral("&A - Compras - Fornecedor"),
         [] { AbrirFormulario(QStringLiteral("TCONSULTA_COMPRA")); });
    item(consultas, "mnuConsultaVendas", QStringLiteral("&B - Vendas - Cliente X Produto"),
         [] { AbrirFormulario(QStringLiteral("TCONSULTA_VENDA_CLIENTE")); });
    item(consultas, "mnuConsultaServico", QStringLiteral("&C - Serviço - Cliente"),
         [] { AbrirFormulario(QStringLiteral("TfrmConsulta_OS_Cliente")); });
    item(consultas, "mnuConsultaProducao", QStringLiteral("&D - Produção"),
         [] { AbrirFormulario(QStringLiteral("TfrmConsulta_OrdemProducao")); });
    item(MNURapido, "mnuExtratoCliente", QStringLiteral("&G - Extrato Cliente"), [this] {
        // The number is handed over through this variable, so it has to be set before the form
        // opens.
        ClienteSelecionado = int(TAREFA().FieldByName(QStringLiteral("CODIGO")).AsInteger());
        AbrirFormulario(QStringLiteral("TEXTRATO_CLIENTE"));
    });
    item(MNURapido, "mnuExtratoFornecedor", QStringLiteral("&I - Extrato Fornecedor"), [this] {
        FornecedorSelecionado = int(TAREFA().FieldByName(QStringLiteral("CODIGO")).AsInteger());
        AbrirFormulario(QStringLiteral("TEXTRATO_FORNECEDOR"));
    });
    item(MNURapido, "mnuBordero", QStringLiteral("&J - Borderô Cobrança"), [] { AbrirFormulario(QStringLiteral("TLCT_BORDERO")); });
    item(MNURapido, "mnuReabrir", QStringLiteral("&H - Reabrir Tarefa"), [this] { Reabrir(); });
}

// ---------------------------------------------------------------- small helpers

QString TfrmTarefa::texto(const char *c) { return TAREFA().FieldByName(QString::fromLatin1(c)).AsString(); }

// Sets a column of the current row, cutting text to the field's size: 42 characters for a field of
// 30 keep the first 30. A size of 0 means no cut. An empty QVariant is not a string and goes
// through as it is, which is how the requester methods clear a column. The dataset must be in edit
// or insert.
void TfrmTarefa::definir(const char *c, const QVariant &v)
{
    Field &f = TAREFA().FieldByName(QString::fromLatin1(c));
    if (v.typeId() == QMetaType::QString && f.Size() > 0)
        f.setValue(v.toString().left(f.Size()));
    else
        f.setValue(v);
}

void TfrmTarefa::focar(const QString &campo)
{
    if (QWidget *w = findChild<QWidget *>(QStringLiteral("db") + campo)) {
        // Climbs from the control to the page that holds it and brings that page forward, since
        // focus on a hidden page would not be seen. indexOf gives -1 for widgets that are not
        // pages, so a control outside the tabs changes no page. A name that matches nothing leaves
        // the focus where it is.
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
            if (PageControl && PageControl->indexOf(p) >= 0)
                PageControl->setCurrentWidget(p);
        w->setFocus();
    }
}

QDateTime TfrmTarefa::agora() { return AgoraServidor(DMTarefa.conexao()); }

// Marks who changed the task, where and when. The caller passes the moment in, so that its other
// stamps can hold the same one. These four columns are among those mudarSituacao compares, so a
// save here makes another workstation's older copy fail to cancel or reopen the task.
void TfrmTarefa::carimbar(const QDateTime &t)
{
    definir("USUARIO", UsuarioAtual);
    // Without a configured terminal name the computer's own name is stored.
    definir("USUARIO_TERMINAL", NomeTerminal.isEmpty() ? QSysInfo::machineHostName() : NomeTerminal);
    definir("USUARIO_DATA", t.date());
    // Rebuilt from hour, minute and second, which drops the milliseconds: 14:03:27.518 is stored
    // as 14:03:27.
    definir("USUARIO_HORA", QTime(t.time().hour(), t.time().minute(), t.time().second()));
}

// Adds a line to the text already in the management column. It changes only the dataset, so the
// line is lost if the edit is cancelled.
void TfrmTarefa::acrescentarLog(const QString &linha)
{
    definir("SITUACAO_TAREFA_ANOTACAO", Tarefa::AcrescentarLinha(texto("SITUACAO_TAREFA_ANOTACAO"), linha));
}

// Locks the management memo for users without the right to edit it. acrescentarLog still adds its
// lines, because it writes to the field and not through the control.
void TfrmTarefa::atualizarGerenciamento()
{
    if (auto *m = findChild<DBMemo *>(QStringLiteral("dbSITUACAO_TAREFA_ANOTACAO")))
        m->setControlReadOnly(!direitos_.editarGerenciamento);
}

DireitosCadastro TfrmTarefa::direitos() const { return {direitos_.incluir, direitos_.alterar, direitos_.deletar}; }

// ---------------------------------------------------------------- show and close

void TfrmTarefa::FormShow()
{
    AguardeProcessando aguarde;
    // The rights come first: atualizarGerenciamento, Aprovar and Reabrir decide by them. The flag
    // is trimmed and put in capitals, so " s" counts as S.
    direitos_ = Tarefa::Direitos(TarefaBanco::PerfilDoUsuario(DMTarefa.conexao(), UsuarioConectado(),
                                                              UsuarioSuper.trimmed().toUpper() == QLatin1String("S"),
                                                              kItemTarefa));
    aplicarModulos();
    DMTarefa.Abrir(TarefaSelecionada);
    const QStringList usuarios = TarefaBanco::NomesUsuarios(DMTarefa.conexao());
    // The lists are filled here on each showing, so users added since the last one appear.
    for (const char *col : {"SOLICITANTE", "CONFERENTE", "MOTORISTA", "DISPACHO_RESPONSAVEL"})
        if (auto *cb = findChild<DBComboBox *>(QStringLiteral("db") + QLatin1String(col)))
            cb->setItems(usuarios);
    MostraUltimo();
    atualizarGerenciamento();
    AtualizarBotoes();
    focar(QStringLiteral("NUMERO"));
}

// Switches off the controls of modules the company does not have. Only "S" after trimming counts
// as on, so a null or blank column disables the module's label, edit and button together. It
// relies on the names given in montar and montarMenuRapido, and a name that is not found is passed
// over.
void TfrmTarefa::aplicarModulos()
{
    ::Query q(&DMTarefa.conexao());
    q.setSQL(QStringLiteral("SELECT MODULO_SERVICO, MODULO_GRAFICA, MODULO_COMPRA, MODULO_FATURAMENTO FROM EMPRESA "
                            "WHERE EMPRESA = :EMPRESA"));
    q.setParam(0, EmpresaAtual);
    q.Open();
    auto ligado = [&](const char *c) { return q.value(QString::fromLatin1(c)).toString().trimmed() == QLatin1String("S"); };
    auto habilitar = [this](const char *coluna, bool on) {
        for (const QString &nome : {QStringLiteral("lbl"), QStringLiteral("db"), QStringLiteral("cmd")})
            if (QWidget *w = findChild<QWidget *>(nome + QLatin1String(coluna)))
                w->setEnabled(on);
    };
    const bool servico = ligado("MODULO_SERVICO");
    habilitar("OS", servico);
    for (const char *a : {"mnuOrdemServico", "mnuConsultaServico"})
        if (auto *acao = findChild<QAction *>(QLatin1String(a)))
            acao->setEnabled(servico);
    habilitar("OP", ligado("MODULO_GRAFICA"));
    habilitar("OC", ligado("MODULO_COMPRA"));
    habilitar("PD", ligado("MODULO_FATURAMENTO"));
}

void TfrmTarefa::FormClose(CloseAction &action)
{
    TAREFA().Close();
    ManutencaoBase::FormClose(action);
}

// Takes the generator's next value, so each call uses up a number; a new task that is then
// cancelled leaves a gap. It must not be called just to show a number: MostraUltimo reads the
// highest stored one for that.
long long TfrmTarefa::Ultimo() { return TarefaBanco::ProximoNumero(DMTarefa.conexao()); }

void TfrmTarefa::MostraUltimo()
{
    // Shown with Brazilian digit grouping: 12345 appears as 12.345.
    lblUltimo->setText(QLocale(QLocale::Portuguese, QLocale::Brazil)
                           .toString(TarefaBanco::MaiorNumero(DMTarefa.conexao(), EmpresaAtual)));
}

// Reads a task and locks the number edit when it was found; a number that is not found leaves the
// edit open for another try. The buttons are refreshed in both cases, as the dataset may have
// become empty.
bool TfrmTarefa::Carregar(long long numero)
{
    const bool achou = DMTarefa.Abrir(numero);
    txtNumero->setReadOnly(achou);
    AtualizarBotoes();
    return achou;
}

// ---------------------------------------------------------------- actions

void TfrmTarefa::Manutencao(ClientDataSet &dados, int tag)
{
    // Tags 2 and 8 are dealt with completely here. Tag 5 only adds a reminder and then goes on to
    // the base class, like every other tag.
    switch (tag) {
    case 2:
        novo();
        AtualizarBotoes();
        return;
    case 5:
        Dialogs::Information(QStringLiteral("Atenção:") + UsuarioAtual + QStringLiteral(",não esqueça de registrar o despacho !"));
        break;
    case 8:
        Imprimir();
        AtualizarBotoes();
        return;
    default:
        break;
    }
    ManutencaoBase::Manutencao(dados, tag);
}

void TfrmTarefa::novo()
{
    AguardeProcessando aguarde;
    const long long numero = Ultimo();
    const QDateTime t = agora();
    ClientDataSet &d = TAREFA();
    // Append needs an open dataset. Reading number 0 opens it with its columns but without
    // bringing a task in.
    if (!d.Active())
        DMTarefa.Abrir(0);
    d.Append();
    definir("EMPRESA", EmpresaAtual);
    definir("NUMERO", numero);
    definir("SOLICITANTE", UsuarioAtual);
    definir("SITUACAO_TAREFA", Tarefa::Situacoes().front());
    definir("PROCESSO_TAREFA", Tarefa::ProcessoParado);
    // "N" is the open state, the same value Reabrir writes; Aprovar writes "S" and Cancelar "D".
    definir("SITUACAO", QStringLiteral("N"));
    definir("DATA_ABERTURA", t.date());
    definir("HORA_ABERTURA", QTime(t.time().hour(), t.time().minute(), t.time().second()));
    carimbar(t);
    // The line takes its situation back from the row, so SITUACAO_TAREFA must have been set before
    // this.
    acrescentarLog(Tarefa::LinhaEvento(UsuarioAtual, texto("SITUACAO_TAREFA"), t.date(), t.time()));
    focar(QStringLiteral("ATENDIMENTO"));
}

void TfrmTarefa::FocarEdicao() { focar(QStringLiteral("ATENDIMENTO")); }

bool TfrmTarefa::Validar()
{
    ClientDataSet &d = TAREFA();
    Tarefa::DadosValidacao v;
    // A null date leaves previsao without a value, so the rules can tell "no forecast" from a
    // date.
    if (!d.FieldByName(QStringLiteral("DATA_PREVISAO")).IsNull())
        v.previsao = d.FieldByName(QStringLiteral("DATA_PREVISAO")).AsDate();
    v.nome = texto("NOME");
    v.contato = texto("CONTATO");
    v.temFoneII = !d.FieldByName(QStringLiteral("FONEII")).IsNull();
    v.cidade = texto("CIDADE");
    v.bairro = texto("BAIRRO");
    v.zona = texto("ZONA");
    // Today by the server, so that a wrong clock on the workstation does not change the outcome.
    const QDate hoje = agora().date();
    // One refusal is shown at a time, with the focus on its field; the next appears on the next
    // try.
    if (const auto recusa = Tarefa::Validar(v, hoje)) {
        Dialogs::Information(recusa->mensagem);
        focar(recusa->campo);
        return false;
    }
    return true;
}

bool TfrmTarefa::Grava()
{
    // The control being typed in may not have passed its text on yet. Without this the last field
    // typed would be missing from the save.
    FieldDataLink::UpdateRecord(DS_TAREFA);
    if (!editando())
        return false;
    carimbar(agora());
    // The customer's visit columns are touched only when the requester is a customer. A supplier's
    // code may equal the number of an unrelated customer, so CODIGO alone is not enough.
    const bool cliente = TAREFA().FieldByName(QStringLiteral("CODIGO")).AsInteger() > 0 &&
                         Tarefa::TipoRequerente(texto("ATENDIMENTO")) == Tarefa::Requerente::Cliente;
    const bool ok = gravarTarefa(cliente);
    AtualizarBotoes();
    if (ok)
        MostraUltimo();
    return ok;
}

// Posts the row and writes it, together with the customer's columns if asked, in one transaction:
// either both are stored or neither is. Answers true when saved. After a refusal the change is
// still pending and the row is back in edit, so a caller that does not want it kept must cancel
// it, as Aprovar does.
bool TfrmTarefa::gravarTarefa(bool atualizarCliente)
{
    ClientDataSet &d = TAREFA();
    const long long numero = d.FieldByName(QStringLiteral("NUMERO")).AsInteger();
    const long long codigo = d.FieldByName(QStringLiteral("CODIGO")).AsInteger();
    d.Post();
    // The lambda runs inside the transaction, after the task row was accepted. A DbError from the
    // customer's update therefore undoes the task's write as well.
    const std::optional<DbError> recusa = GravarPendentes(d, DMTarefa.conexao(), [&](Connection &c) {
        if (atualizarCliente)
            TarefaBanco::AtualizarCadastroCliente(c, codigo, numero, agora().date());
    });
    if (!recusa)
        return true;
    // the task stays as typed, to be saved again or cancelled
    if (d.ChangeCount() > 0)
        d.Edit();
    // Shown only now that the transaction has ended, so it is not held open while the user reads
    // the message.
    MostrarRecusa(*recusa);
    return false;
}

void TfrmTarefa::Excluir(ClientDataSet &dados)
{
    if (!dados.Active() || dados.IsEmpty())
        return;
    if (!Dialogs::Confirm(QStringLiteral("Confirma a Exclusão?")))
        return;
    try {
        // Nothing is deleted: the task's situation becomes "D" and the row stays in the table. The
        // statement is committed on its own, without passing through the dataset.
        TarefaBanco::Cancelar(DMTarefa.conexao(), EmpresaAtual, dados);
    } catch (const DbError &e) {
        // changed by another workstation: the task stays on show as read
        MostrarRecusa(e);
        return;
    }
    // Number 0 empties the form and opens the number edit for typing again.
    Carregar(0);
}

// ---------------------------------------------------------------- requester

void TfrmTarefa::BuscarRequerente(bool pesquisar)
{
    if (!editando())
        return;
    // Enter in the code edit arrives before the control has lost focus, so the typed code has to
    // be passed to the row before it is read below.
    FieldDataLink::UpdateRecord(DS_TAREFA);
    const Tarefa::Requerente tipo = Tarefa::TipoRequerente(texto("ATENDIMENTO"));
    // The kind of requester decides which register is searched; without one there is nowhere to
    // look.
    if (tipo == Tarefa::Requerente::Nenhum || !VIVudorov)
        return;
    const bool cliente = tipo == Tarefa::Requerente::Cliente;
    QString codigo;
    if (pesquisar) {
        codigo = ::AbrirPesquisa(cliente ? QStringLiteral("TPESQUISA_CLIENTE") : QStringLiteral("TPESQUISA_FORNECEDOR"));
        // An empty answer means nothing was picked, and the task keeps the requester it has.
        if (codigo.isEmpty())
            return;
    } else {
        codigo = texto("CODIGO");
    }
    // Text that is not a number becomes 0, which is then looked up like any other code.
    const long long n = codigo.trimmed().toLongLong();
    if (cliente)
        AtualizarCliente(AbrirConsulta(VIVudorov->SQL_CLIENTE, VIVudorov->CLIENTE, {n}));
    else
        AtualizarFornecedor(AbrirConsulta(VIVudorov->SQL_FORNECEDOR, VIVudorov->FORNECEDOR, {n}));
}

namespace {

// the register columns a task copies, (task column, register column)
struct Copia {
    const char *tarefa, *cadastro;
};
// Several names differ between the two sides: the task's NOME comes from FANTASIA, ENDERECO_NUMERO
// from NUMERO and ZONA from NOME_ZONA. Both requester methods walk this table, so a row added here
// acts on customers and suppliers alike.
constexpr Copia kCopias[] = {{"NOME", "FANTASIA"},       {"ENDERECO", "ENDERECO"},       {"DDD", "DDD"},
                             {"FONEI", "FONEI"},         {"FONEII", "FONEII"},           {"ENDERECO_NUMERO", "NUMERO"},
                             {"BAIRRO", "BAIRRO"},       {"COMPLEMENTO", "COMPLEMENTO"}, {"CIDADE", "NOME_CIDADE"},
                             {"UF", "NOME_UF"},          {"EMAIL", "EMAIL"},             {"CNPJ", "CNPJ"},
                             {"CPF", "CPF"},             {"VENDEDOR", "NOME_VENDEDOR"},  {"ZONA", "NOME_ZONA"}};

} // namespace

// Copies the customer just read into the task. When none was found it sets CODIGO and every column
// of kCopias to null, including what was typed by hand, so no data of an earlier requester stays
// beside a code that does not exist.
void TfrmTarefa::AtualizarCliente(bool encontrado)
{
    ClientDataSet &c = VIVudorov->CLIENTE;
    definir("CODIGO", encontrado ? c.FieldByName(QStringLiteral("CLIENTE")).Value() : QVariant());
    for (const Copia &k : kCopias) {
        // FindField answers null for a column the register lacks, and that column is then cleared
        // in the task instead of stopping the copy.
        Field *f = encontrado ? c.FindField(QLatin1String(k.cadastro)) : nullptr;
        const QString v = f ? f->AsString().trimmed() : QString();
        const QString col = QLatin1String(k.tarefa);
        // FONEI and FONEII are numbers in the task, so they go through telefone; the other columns
        // are copied as trimmed text, with blank stored as null.
        if (col.startsWith(QLatin1String("FONE")))
            definir(k.tarefa, telefone(v));
        else
            definir(k.tarefa, v.isEmpty() ? QVariant() : QVariant(v));
    }
}

void TfrmTarefa::AtualizarFornecedor(bool encontrado)
{
    ClientDataSet &f = VIVudorov->FORNECEDOR;
    definir("CODIGO", encontrado ? f.FieldByName(QStringLiteral("FORNECEDOR")).Value() : QVariant());
    for (const Copia &k : kCopias) {
        const QString col = QLatin1String(k.tarefa);
        // Salesperson and zone are not taken from a supplier. They stay in the loop so that they
        // are cleared, and values left from a customer do not remain.
        Field *campo = encontrado && col != QLatin1String("VENDEDOR") && col != QLatin1String("ZONA")
                           ? f.FindField(QLatin1String(k.cadastro))
                           : nullptr;
        const QString v = campo ? campo->AsString().trimmed() : QString();
        if (col.startsWith(QLatin1String("FONE")))
            definir(k.tarefa, telefone(v));
        else
            definir(k.tarefa, v.isEmpty() ? QVariant() : QVariant(v));
    }
}

// ---------------------------------------------------------------- dispatch, approval, reopening

void TfrmTarefa::RegistrarDespacho()
{
    // The dispatch is only entered in the row being edited. Nothing reaches the database until the
    // task is saved, and cancelling the edit drops it.
    if (!editando())
        return;
    FieldDataLink::UpdateRecord(DS_TAREFA);
    ClientDataSet &d = TAREFA();
    Tarefa::DadosDespacho v;
    v.situacao = texto("SITUACAO_TAREFA");
    v.responsavel = texto("DISPACHO_RESPONSAVEL");
    v.despacho = texto("DESPACHO");
    auto *data = findChild<DBEdit *>(QStringLiteral("dbDATA_PREVISAO"));
    auto *hora = findChild<DBEdit *>(QStringLiteral("dbHORA_PREVISAO"));
    // Blankness is judged by the text on the control, because the field alone cannot show a
    // half-typed date. With "12/__/____" the text is not blank while the field may hold no date,
    // and temPrevisao passes that difference to the rules. The field is used only if the control
    // is not found.
    v.previsaoEmBranco = data ? emBranco(data->text()) : d.FieldByName(QStringLiteral("DATA_PREVISAO")).IsNull();
    v.horaEmBranco = hora ? emBranco(hora->text()) : d.FieldByName(QStringLiteral("HORA_PREVISAO")).IsNull();
    v.temPrevisao = !d.FieldByName(QStringLiteral("DATA_PREVISAO")).IsNull();
    // Checked before the first column is set, so a refusal leaves the row as it was.
    if (const auto recusa = Tarefa::ValidarDespacho(v)) {
        Dialogs::Information(recusa->mensagem);
        focar(recusa->campo);
        return;
    }
    const QDateTime t = agora();
    const QTime hora_(t.time().hour(), t.time().minute(), t.time().second());
    // A situation without an effect leaves the process state as it is; the log lines and the
    // dispatch date are still written.
    if (const auto efeito = Tarefa::EfeitoDaSituacao(v.situacao)) {
        definir("PROCESSO_TAREFA", efeito->processo);
        if (efeito->carimbaLogistica) {
            definir("LOGISTICA_DATA", t.date());
            definir("LOGISTICA_HORA", hora_);
        }
    }
    acrescentarLog(Tarefa::LinhaEvento(UsuarioAtual, v.situacao, t.date(), t.time()));
    definir("DESPACHO_DATA", t.date());
    definir("DESPACHO_HORA", hora_);
    // The log gets two lines in a fixed order: the situation first, then the dispatch with its
    // person, type and forecast.
    acrescentarLog(Tarefa::LinhaDespacho(v.responsavel, v.despacho, d.FieldByName(QStringLiteral("DATA_PREVISAO")).AsDate()));
}

void TfrmTarefa::Aprovar()
{
    if (!direitos_.aprovar) {
        Dialogs::Information(QStringLiteral("Atenção: Somente usuário com perfil de supervisor pode aprovar tarefa !!!"));
        return;
    }
    ClientDataSet &d = TAREFA();
    // Refused during an edit, because the save below would store the unfinished changes along with
    // the approval.
    if (!d.Active() || d.IsEmpty() || editando())
        return;
    // A task without a registered requester only prompts an offer to register one. The approval
    // goes on whatever the answer.
    if (d.FieldByName(QStringLiteral("CODIGO")).AsInteger() == 0 &&
        Dialogs::Confirm(QStringLiteral("Sem cadastro\rVeja a possibilidade de futuras oportunidades !\rDeseja Cadastrar ?")))
        AbrirFormulario(QStringLiteral("TCADCliente"));
    AguardeProcessando aguarde;
    // Read once, so that the user stamp and DATA_FINALIZADO hold the same day even around
    // midnight.
    const QDateTime t = agora();
    d.Edit();
    definir("SITUACAO", QStringLiteral("S"));
    carimbar(t);
    definir("DATA_FINALIZADO", t.date());
    // The customer's visit columns are left alone here; only Grava updates them.
    if (!gravarTarefa(false)) {
        // a refused approval is dropped, not left to the next save
        if (editando())
            d.Cancel();
        // Cancel ends the edit gravarTarefa opened again, and this drops the change already
        // posted. Without both, the "S" would still be pending and go out with a later save.
        d.CancelUpdates();
    }
    AtualizarBotoes();
}

void TfrmTarefa::Reabrir()
{
    if (!direitos_.reabrir) {
        Dialogs::Information(QStringLiteral("Acesso não permitido !!!"));
        return;
    }
    ClientDataSet &d = TAREFA();
    if (!d.Active() || d.IsEmpty())
        return;
    try {
        // Compares against the values this form read, so a task changed elsewhere in the meantime
        // is refused and stays on show as read.
        TarefaBanco::Reabrir(DMTarefa.conexao(), EmpresaAtual, d);
    } catch (const DbError &e) {
        MostrarRecusa(e);
        return;
    }
    // on show as it now stands
    Carregar(d.FieldByName(QStringLiteral("NUMERO")).AsInteger());
    Dialogs::Information(QStringLiteral("Concluído !!!"));
}

void TfrmTarefa::abrirComAcesso(const QString &item, const QString &classe)
{
    if (!AcessoMenu(item)) {
        Dialogs::Warning(QStringLiteral("Acesso negado !!!"));
        return;
    }
    AbrirFormulario(classe);
}

void TfrmTarefa::abrirVinculo(const QString &item, const QString &classe, int &entrega, const char *campo)
{
    if (!AcessoMenu(item)) {
        Dialogs::Warning(QStringLiteral("Acesso negado !!!"));
        return;
    }
    // Set before the form opens, and only after the access check, so a refused click leaves the
    // earlier value in place. With no dataset open it is 0.
    entrega = TAREFA().Active() ? int(TAREFA().FieldByName(QString::fromLatin1(campo)).AsInteger()) : 0;
    AbrirFormulario(classe);
    focar(QString::fromLatin1(campo));
}

// ---------------------------------------------------------------- print

void TfrmTarefa::Imprimir()
{
    ClientDataSet &d = TAREFA();
    // A sheet needs a row to print. What is printed comes from the dataset, so it can include
    // changes not saved yet.
    if (!d.Active() || d.IsEmpty())
        return;
    ImprimirFichaTarefa(*ficha_, d, agora());
}

// Null until a sheet has been printed, so callers have to test it before use.
const ReportDocument *TfrmTarefa::UltimaFicha() const { return ficha_->PaginaAtual() ? &ficha_->Documento() : nullptr; }

// ---------------------------------------------------------------- keys

bool TfrmTarefa::FormKeyDown(QKeyEvent *e)
{
    // Keys are decided by the name of the focused control. The special cases come first and answer
    // true to end the key's handling; what is left goes to the base class.
    QWidget *w = focusWidget();
    const QString nome = w ? w->objectName() : QString();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (e->key() == Qt::Key_F10) {
        // During an edit the key is taken but the menu stays closed, so its actions cannot start
        // on an unfinished task.
        if (!editando())
            MNURapido->popup(QPoint(280, 80));
        return true;
    }
    // In a memo Escape leads out to the number edit instead of reaching the base class.
    if (e->key() == Qt::Key_Escape && qobject_cast<DBMemo *>(w)) {
        focar(QStringLiteral("NUMERO"));
        return true;
    }
    if (e->key() == Qt::Key_F1 && nome == QLatin1String("dbCODIGO")) {
        BuscarRequerente(true);
        return true;
    }
    if (e->key() == Qt::Key_F1 && nome == QLatin1String("dbSOLICITANTE")) {
        if (editando()) {
            const QString usuario = ::AbrirPesquisa(QStringLiteral("TPESQUISA_USUARIO"));
            if (!usuario.isEmpty())
                definir("SOLICITANTE", usuario);
        }
        return true;
    }
    if (enter && nome == QLatin1String("dbCODIGO")) {
        // Looks up the code as typed, without the search window, and then moves on to the next
        // control.
        BuscarRequerente(false);
        SelectNext();
        return true;
    }
    // Enter in one of these edits reads a task again: the typed number in the number edit, the
    // task on show in the linked documents.
    static const QStringList releitura{QStringLiteral("dbNUMERO"), QStringLiteral("dbPD"), QStringLiteral("dbOS"),
                                       QStringLiteral("dbOP"), QStringLiteral("dbOC")};
    if (enter && releitura.contains(nome)) {
        // The number must be taken before Cancel: cancelling makes mostrarNumero rewrite the edit,
        // and a typed 95 would turn back into the number on show. An edit under way is dropped
        // with what was typed in it.
        const long long numero = w == txtNumero ? txtNumero->text().trimmed().toLongLong()
                                                                           : TAREFA().FieldByName(QStringLiteral("NUMERO")).AsInteger();
        if (editando())
            TAREFA().Cancel();
        Carregar(numero);
        return true;
    }
    if (qobject_cast<QComboBox *>(w) && (e->key() == Qt::Key_Down || e->key() == Qt::Key_Up))
        return false; // a pick list moves on with Enter only
    return ManutencaoBase::FormKeyDown(e);
}
