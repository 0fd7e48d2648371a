/*
 * Maintains a service order as one document: a header and two line lists, services and products.
 * The datasets belong to the shared TDMServico, so forms opened from here can work on the same
 * rows. While the clerk types, EnterNoCabecalho and EnterNaLinha check codes and fill in the
 * values that depend on them. At saving, Grava totals the lines into the header, Validar checks
 * its codes, and AntesDeGravar locks the order and writes both lists in the same transaction.
 * Release and exclusion take another path: gravarSituacao changes the situation in its own
 * transaction and reloads the order.
 */
#include "service_order_form.h"

#include "order_exclusion.h"

#include "services/data/service_data_module.h"
#include "services/data/service_order_defaults.h"
#include "services/data/service_order_situation.h"
#include "services/data/service_order_values.h"
#include "services/prints/service_order_outputs.h"

#include "sales/order_totals.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/access/supervisor_release.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/forms/edit_grid.h"
#include "core/forms/number_panel.h"
#include "core/forms/record_values.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/ui/data_link.h"
#include "core/ui/dialogs.h"
#include "core/ui/keys.h"
#include "core/ui/money_display.h"
#include "core/utils/text_routines.h"

#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTime>

namespace {

QString U(const char *s) { return QString::fromUtf8(s); }

// The module and the connection are asked for at each use, so this form keeps no reference of its
// own to them.
TDMServico &modulo() { return ModuloServico(); }
Connection &conexao() { return VIVudorov->CONEXAO; }
ClientDataSet &servicos() { return modulo().OSSERVICO; }
ClientDataSet &produtos() { return modulo().OSPRODUTO; }

CampoCadastro campo(const char *controle, const char *coluna, const char *rotulo, int largura = 80)
{
    return {QString::fromLatin1(controle), QString::fromLatin1(coluna), U(rotulo), largura};
}

// a value the form shows beside a code or in a panel, never typed
CampoCadastro mostra(const char *controle, const char *coluna, const char *rotulo = "", int largura = 260)
{
    return SoExibe(campo(controle, coluna, rotulo, largura));
}

// A panel bound to no column. It is empty until montarTela puts a control in it by the same name;
// `preenche` is set for the two grids.
CampoCadastro painel(const char *nome, const char *rotulo = "", bool preenche = false)
{
    CampoCadastro c = PainelProprio(QString::fromLatin1(nome), {}, U(rotulo));
    c.preenche = preenche;
    return c;
}

// Ties a code's control to its column and its search form. Through documento() the table gives the
// base class the header's searchable codes.
struct CodigoOrdem {
    const char *controle, *coluna, *pesquisa;
};
const CodigoOrdem kCodigos[] = {{"dbAtendimento", "ATENDIMENTO", "TPESQUISA_ATENDIMENTO"},
                                {"dbCliente", "CLIENTE", "TPESQUISA_CLIENTE"},
                                {"dbObjeto", "OBJETO", "TPESQUISA_OBJETO"},
                                {"dbTecnico", "TECNICO", "TPESQUISA_TECNICO"},
                                {"dbFormaPagto", "FORMAPGTO", "TPESQUISA_FORMAPGTO"},
                                {"dbTransacao", "TRANSACAO", "TPESQUISA_TRANSACAO_SAIDA"},
                                {"dbEspecie", "ESPECIE", "TPESQUISA_ESPECIE"}};

// Trimmed because the result is compared with one-letter situations, and blanks around the letter
// would make the comparison fail.
QString textoDe(ClientDataSet &ds, const char *coluna)
{
    return ds.FieldByName(QString::fromLatin1(coluna)).AsString().trimmed();
}

// a line being typed takes a value set by the form
void naLinha(ClientDataSet &linhas, const char *coluna, const QVariant &v)
{
    // A line already being inserted or edited keeps its state; Edit is called just for a line at
    // rest.
    if (!DadosEmEdicao(linhas))
        linhas.Edit();
    DefinirCampo(linhas, coluna, v);
}

QVariant decimal(const Decimal &d) { return QVariant::fromValue(d); }

const char *const kRecusaServicos = "A gravação dos serviços foi recusada pelo banco de dados.";
const char *const kRecusaProdutos = "A gravação dos produtos foi recusada pelo banco de dados.";

} // namespace

// Describes the header for the base class. The names given to the panels and controls are a
// contract with the rest of the file: montarTela fills panels by name, and Validar and the Enter
// handlers move the focus by name.
DefinicaoCadastro TLCT_SERVICO::definicao()
{
    DefinicaoCadastro d = CabecalhoDocumento(QStringLiteral("TLCT_SERVICO"), U("MANUTENÇÃO DE SERVIÇOS"), QStringLiteral("OS"),
                                             QStringLiteral("NUMERO"));
    d.campoNome = QStringLiteral("ATENDIMENTO");
    d.comConsultar = false;
    d.comImprimir = false;
    d.auditoria = {QStringLiteral("LANCTO_USUARIO"), QStringLiteral("LANCTO_TERMINAL"), QStringLiteral("LANCTO_DATA"),
                   QStringLiteral("LANCTO_HORA"), true};
    d.focoNovo = QStringLiteral("dbAtendimento");
    d.teclas = {QStringLiteral("F2 - Novo"),     QStringLiteral("F3 - Alterar"),  QStringLiteral("F4 - Excluir"),
                QStringLiteral("F5 - Gravar"),   QStringLiteral("F6 - Cancelar"), QStringLiteral("F9 - Sair"),
                QStringLiteral("F10 - Ferramentas")};
    CampoCadastro entrada = campo("dbEntrada", "ENTRADA", "Data Entrada", 90);
    entrada.mascara = QStringLiteral("!99/99/9999;1;_");
    CampoCadastro anotacao = campo("dbAnotacao", "ANOTACAO", "Anotação", 420);
    anotacao.linhas = 3;
    CampoCadastro mensagem = painel("pnlMensagem", "Mensagem");
    // the grids take the window's width (their captions stand inside their panels)
    CampoCadastro servicosGrade = painel("pnlServicos", "", true);
    servicosGrade.novaColuna = false;
    // The panels made by `painel` have no column and wait for montarTela; the fields made by
    // `mostra` show names and stamps that are not typed here.
    d.campos = {painel("pnlNumero", "Número"),
                ComBusca(NaoNegativo(campo("dbAtendimento", "ATENDIMENTO", "Tipo Atendimento"))),
                mostra("pnlAtendimento", "NOME_ATENDIMENTO"),
                ComBusca(NaoNegativo(campo("dbCliente", "CLIENTE", "Cliente"))),
                mostra("pnlCliente", "NOME_CLIENTE", "", 320),
                entrada,
                mostra("pnlDiaSemana", "DIASEMANA_ENTRADA", "", 140),
                ComBusca(NaoNegativo(campo("dbObjeto", "OBJETO", "Objeto"))),
                mostra("pnlObjeto", "NOME_OBJETO"),
                ComBusca(NaoNegativo(campo("dbTecnico", "TECNICO", "Consultor"))),
                mostra("pnlTecnico", "NOME_TECNICO"),
                ComBusca(NaoNegativo(campo("dbFormaPagto", "FORMAPGTO", "Forma Pagamento"))),
                mostra("pnlFormaPagto", "NOME_FORMAPGTO"),
                ComBusca(NaoNegativo(campo("dbTransacao", "TRANSACAO", "Transação"))),
                mostra("pnlTransacao", "NOME_TRANSACAO"),
                ComBusca(NaoNegativo(campo("dbEspecie", "ESPECIE", "Espécie"))),
                mostra("pnlEspecie", "NOME_ESPECIE"),
                NaoNegativo(campo("dbNumeroManual", "NUMERO_MANUAL", "Número Manual")),
                anotacao,
                mensagem,
                mostra("pnlSituacao", "NOME_SITUACAO", "Situação", 120),
                painel("pnlPedido", "Pedido"),
                mostra("pnlUsuario", "LANCTO_USUARIO", "Usuário", 160),
                mostra("pnlTerminal", "LANCTO_TERMINAL", "Terminal", 160),
                mostra("pnlData", "LANCTO_DATA", "Data", 90),
                mostra("pnlHora", "LANCTO_HORA", "Hora", 90),
                servicosGrade,
                painel("pnlProdutos", "", true),
                painel("pnlTotais")};
    return d;
}

// Adds what makes the record a numbered document: the number box in pnlNumero, the searchable
// codes and the place of the quick menu. The query gives the highest number of the current
// company, while new numbers come from the generator in Ultimo.
DefinicaoDocumento TLCT_SERVICO::documento()
{
    DefinicaoDocumento d = DocumentoNumerado(QStringLiteral("dbNumero"), QStringLiteral("pnlNumero"), QStringLiteral("NUMERO"),
                                             {}, {}, "SELECT MAX(NUMERO) AS ULTIMO FROM OS WHERE EMPRESA = :EMPRESA");
    d.codigos = CodigosDe(kCodigos);
    d.memos = {QStringLiteral("dbAnotacao")};
    d.posicaoMenu = QPoint(500, 120);
    return d;
}

// The connection, the header's query and its dataset all come from shared modules; this class adds
// the screen and the menu once the base class is built.
TLCT_SERVICO::TLCT_SERVICO(QWidget *parent)
    : CadastroDocumento(definicao(), documento(), conexao(), modulo().SQL_ORDEM, modulo().ORDEM, parent)
{
    montarTela();
    montarMenu();
}

// Fills the panels that definicao left empty, in the order the clerk sees them: number, sales
// order, message, the two grids and the totals. It ends by connecting the data source's signals to
// atualizarTela.
void TLCT_SERVICO::montarTela()
{
    dbNumero = MontarCaixaNumero();
    pnlUltimo = MontarUltimo();
    NomeNoPainel(*this, QStringLiteral("pnlPedido"), QStringLiteral("PEDIDO"), 90);
    cmdPedido = BotaoNoPainel(QStringLiteral("pnlPedido"), QStringLiteral("cmdPedido"), QStringLiteral("..."));
    // the sales order by its key as well
    cmdPedido->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    cmdPedido->setToolTip(QStringLiteral("Abrir o pedido [Ctrl+P]"));
    connect(cmdPedido, &QPushButton::clicked, this, [this] {
        if (!Dados().Active() || Dados().IsEmpty())
            return;
        // The sales form is told which order to show through the global PedidoSelecionado, so it
        // must be set before the form is opened.
        PedidoSelecionado = int(InteiroDoCampo(Dados(), "PEDIDO"));
        AbrirFormulario(QStringLiteral("TLCT_VENDA"));
        activateWindow();
    });
    // the text of the sale nature's message, as the order's look-up left it
    auto *mensagem = new QLabel(this);
    mensagem->setObjectName(QStringLiteral("lblMensagem"));
    mensagem->setWordWrap(true);
    mensagem->setMinimumWidth(300);
    ColocarNoPainel(QStringLiteral("pnlMensagem"), mensagem);

    const QString dica = QStringLiteral("Pressione a tecla <INSERT> para incluir o item.");
    // each grid's caption at its left, naming it for the clerk
    const auto legenda = [this](const char *painel, const char *texto, const char *nome) {
        auto *l = new QLabel(U(texto), this);
        l->setObjectName(QString::fromLatin1(nome));
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        ColocarNoPainel(QString::fromLatin1(painel), l);
        return l;
    };
    QLabel *legendaServicos = legenda("pnlServicos", "Serviços", "lblServicos");
    QLabel *legendaProdutos = legenda("pnlProdutos", "Produtos", "lblProdutos");
    // The data source belongs to this form and goes with it; the dataset it points to belongs to
    // the module.
    auto *fonteServicos = new DataSource(&servicos(), this);
    fonteServicos->setObjectName(QStringLiteral("DS_SERVICO"));
    const QStringList valoresDaLinha = {QStringLiteral("VALOR"), QStringLiteral("DESCONTO"), QStringLiteral("TOTAL")};
    ShowAsMoney(fonteServicos, valoresDaLinha);
    // EnterNaLinha and BuscaNaColuna recognise the columns by these names. A column renamed here
    // would lose its search, its price look-up or its discount calculation without any error.
    dbgServico = MontarGradeItens(new ModeloGradeEditavel({{QStringLiteral("ITEM"), QStringLiteral("Item"), false, 40},
                                                           {QStringLiteral("SERVICO"), U("Serviço"), true, 70},
                                                           {QStringLiteral("DESCRICAO"), U("Descrição"), false, 240},
                                                           {QStringLiteral("QTD"), QStringLiteral("Quantidade"), true, 80},
                                                           {QStringLiteral("VALOR"), QStringLiteral("Valor"), true, 90},
                                                           {QStringLiteral("PERCENTUAL_DESCONTO"), QStringLiteral("% Desconto"), true, 80},
                                                           {QStringLiteral("DESCONTO"), QStringLiteral("Desconto"), true, 80},
                                                           {QStringLiteral("TOTAL"), QStringLiteral("Total"), false, 90},
                                                           {QStringLiteral("TECNICO"), U("Técnico"), true, 60},
                                                           {QStringLiteral("NOME_TECNICO"), QStringLiteral("Nome"), false, 200}}),
                                 fonteServicos, QStringLiteral("pnlServicos"), QStringLiteral("dbgServico"));
    dbgServico->setToolTip(dica);
    legendaServicos->setBuddy(dbgServico);
    auto *fonteProdutos = new DataSource(&produtos(), this);
    fonteProdutos->setObjectName(QStringLiteral("DS_PRODUTO"));
    ShowAsMoney(fonteProdutos, valoresDaLinha);
    dbgProduto = MontarGradeItens(new ModeloGradeEditavel({{QStringLiteral("ITEM"), QStringLiteral("Item"), false, 40},
                                                           {QStringLiteral("PRODUTO"), QStringLiteral("Produto"), true, 70},
                                                           {QStringLiteral("DESCRICAO"), U("Descrição"), false, 240},
                                                           {QStringLiteral("MARCA"), QStringLiteral("Marca"), false, 120},
                                                           {QStringLiteral("QTD"), QStringLiteral("Quantidade"), true, 80},
                                                           {QStringLiteral("VALOR"), QStringLiteral("Valor"), true, 90},
                                                           {QStringLiteral("PERCENTUAL_DESCONTO"), QStringLiteral("% Desconto"), true, 80},
                                                           {QStringLiteral("DESCONTO"), QStringLiteral("Desconto"), true, 80},
                                                           {QStringLiteral("TOTAL"), QStringLiteral("Total"), false, 90}}),
                                 fonteProdutos, QStringLiteral("pnlProdutos"), QStringLiteral("dbgProduto"));
    dbgProduto->setToolTip(dica);
    legendaProdutos->setBuddy(dbgProduto);
    // Tab follows the screen: the header's fields down to the notes, then
    // the services' grid and the products' below them
    if (QWidget *notas = controle(QStringLiteral("dbAnotacao"))) {
        // Done after both grids exist, since the tab order can link only widgets that have been
        // created.
        setTabOrder(notas, dbgServico);
        setTabOrder(dbgServico, dbgProduto);
    }

    EsticarPainel(QStringLiteral("pnlTotais"));
    cmdEmail = BotaoNoPainel(QStringLiteral("pnlTotais"), QStringLiteral("cmdEmail"), QStringLiteral("Enviar e-mail"));
    connect(cmdEmail, &QPushButton::clicked, this, [] { cmdEmailClick(); });
    // Pairs each caption with a header column. Grava writes TOTAL_SERVICO and TOTAL_PRODUTO, while
    // the third panel shows TOTAL_CALCULADO and not the TOTAL that Grava also writes.
    for (const auto &[rotulo, coluna] : {std::pair{"Serviços R$", "TOTAL_SERVICO"}, std::pair{"Produtos R$", "TOTAL_PRODUTO"},
                                         std::pair{"Total R$", "TOTAL_CALCULADO"}}) {
        ColocarNoPainel(QStringLiteral("pnlTotais"), new QLabel(U(rotulo), this));
        NomeNoPainel(*this, QStringLiteral("pnlTotais"), QString::fromLatin1(coluna), 110);
    }

    Action *ferramentas = ActionList_Botoes->add(QStringLiteral("acFerramentas"), QStringLiteral("&Ferra&mentas"), 10,
                                                 QKeySequence(), true);
    // The toolbar action and F10 both go through Manutencao with tag 10, so the test for a running
    // edit stands in one place.
    ferramentas->OnExecute = [this](Action &) { Manutencao(Dados(), 10); };
    TB_OPCAO->addAction(ferramentas);

    ShowAsMoney(DATASOURCE, {QStringLiteral("TOTAL_SERVICO"), QStringLiteral("TOTAL_PRODUTO"), QStringLiteral("TOTAL_CALCULADO")});
    // The screen follows both signals: the message and the technician depend on the record, the
    // tools button on whether an edit is running.
    connect(DATASOURCE, &DataSource::dataChanged, this, [this] { atualizarTela(); });
    connect(DATASOURCE, &DataSource::stateChanged, this, [this] { atualizarTela(); });
}

// Used by the entries that open the register of a header code: the focus then goes to that code's
// field, where the new code can be typed.
void TLCT_SERVICO::abrirRegistro(const char *classe, const char *controle)
{
    AbrirFormulario(QString::fromLatin1(classe));
    activateWindow();
    focarCampo(controle);
}

void TLCT_SERVICO::montarMenu()
{
    MNURapido = new QMenu(this);
    MNURapido->setObjectName(QStringLiteral("MNURapido"));
    // The returned function keeps the bare pointer to the class name. That works because the names
    // passed here are string literals, which live as long as the program; a temporary string would
    // be gone by the time the entry is clicked.
    auto abrir = [](const char *classe) { return [classe] { AbrirFormulario(QString::fromLatin1(classe)); }; };
    QMenu *m = MNURapido;
    EntradaDoMenu(m, "MNUAbrirOrdemdeServicos", "&A - Abrir - Registro de Entrada", abrir("TLCT_SERVICO_ENTRADA"));
    m->addSeparator();
    EntradaDoMenu(m, "MNUAprovar", "&B - Faturar - Ordem Serviço", [this] { MNUAprovarClick(); });
    EntradaDoMenu(m, "CFechamento1", "&C - Fechamento", abrir("TFECHAMENTO_OS"));
    EntradaDoMenu(m, "MNUGerarFinanceiro", "&D - &Gerar Financeiro", [this] { MNUFinanceiroClick(); });
    QMenu *imprimir = m->addMenu(QStringLiteral("&E - Imprimir"));
    imprimir->setObjectName(QStringLiteral("MNUImprimir"));
    imprimir->menuAction()->setObjectName(QStringLiteral("MNUImprimir"));
    EntradaDoMenu(imprimir, "MNUImprimirOrdemServico", "&A - Ordem Serviço ",
                  [this] { MNUOrdemServicoClick([this] { focarCampo("dbNumero"); }); });
    EntradaDoMenu(imprimir, "MNUImprimirOrcamento", "&B - Orçamento", abrir("TfrmImprimirOS"));
    EntradaDoMenu(m, "MNUSequenciaNotasFiscais", "&G - Sequencia - Notas Fiscais", abrir("TCADSEQNFSAIDA"));
    EntradaDoMenu(m, "MNUGerarNotaFiscal", "&H - Gerar Nota Fiscal Produtos/Servicos",
                  [this] { MNUGerarNotaFiscalProdutosServicosClick(); });
    EntradaDoMenu(m, "MNUConsultarOrdemServicosCliente", "&J - Consultar Ordem Servicos - Cliente",
                  abrir("TfrmConsulta_OS_Cliente"));
    EntradaDoMenu(m, "MNUCadastroServicos", "&K - Cadastro Serviços", abrir("TCADSERVICO"));
    EntradaDoMenu(m, "Atalho_Atendimento", "&K1 - Cadastro Atendimentos",
                  [this] { abrirRegistro("TCADATENDIMENTO", "dbAtendimento"); });
    EntradaDoMenu(m, "Atalho_Cliente", "&K2 - Cadastro Clientes", [this] { abrirRegistro("TCADCliente", "dbCliente"); });
    EntradaDoMenu(m, "atalho_Objeto", "&K3 - Cadastro Objetos", [this] { abrirRegistro("TCADOBJETO", "dbObjeto"); });
    EntradaDoMenu(m, "atalho_Tecnico", "&K4 - Cadastro Técnicos", [this] { abrirRegistro("TCADTECNICO", "dbTecnico"); });
    EntradaDoMenu(m, "MNUCadastroTecnicos", "&L - Cadastro Técnicos", abrir("TCADTECNICO"));
    EntradaDoMenu(m, "MNUConsultaOrdermServiosIdentificao", "&M - Consulta Ordem Serviços - Identificação",
                  abrir("TCONSULTA_IDENTIFICACAO"));
    EntradaDoMenu(m, "MNULiberar", "&N - Liberar ", [this] { MNULiberarClick(); });
    EntradaDoMenu(m, "MNUAbrirNotaFiscal1", "&P - Abrir Nota Fiscal", [this] { MNUAbrirNotaFiscal1Click(); });
    m->addSeparator();
    EntradaDoMenu(m, "MNUNotaServicoModeloA", "&P - Emitir Nota Fiscal Serviço Modelo A",
                  [this] { MNUEmitirNotaFiscalServioModeloAClick(); });
    m->addSeparator();
    EntradaDoMenu(m, "MNUEtiquetaRastrebilidade", "&Q - Etiqueta Rastrebilidade", abrir("TfrmEtiquetaOS"));
    EntradaDoMenu(m, "MNUEtiquetaTransporte", "&S - Etiqueta Transporte", abrir("TfrmEtiquetaPedido"));
    m->addSeparator();
    EntradaDoMenu(m, "MNUDevolucao", "&T - Devolução", [this] { MNUDevolucaoClick(); });
    // Worked out each time the menu is about to open, so it follows the order loaded at that
    // moment. findChildren returns a list, so a name without an entry is passed over without
    // error.
    connect(MNURapido, &QMenu::aboutToShow, this, [this] {
        // the receivable and the invoice only of an invoiced order
        const bool faturada = situacao() == QLatin1String("S");
        for (const char *n : {"MNUGerarFinanceiro", "MNUGerarNotaFiscal"})
            for (QAction *a : MNURapido->findChildren<QAction *>(QString::fromLatin1(n)))
                a->setEnabled(faturada);
    });
}

void TLCT_SERVICO::MostrarMenuRapido() { MostrarMenuDocumento(MNURapido); }

// The current situation, or an empty text when there is no order. An order being inserted is read
// although its dataset may still count as empty, so a new order's situation is seen before the
// first save.
QString TLCT_SERVICO::situacao()
{
    ClientDataSet &ds = Dados();
    if (!ds.Active() || (ds.IsEmpty() && ds.State() != DataSetState::Insert))
        return QString();
    return textoDe(ds, "SITUACAO");
}

void TLCT_SERVICO::focarCampo(const char *controle) { FocarControle(QString::fromLatin1(controle)); }

// Brings the controls in line with the record; called on each change of data or state, so it does
// nothing but set widgets.
void TLCT_SERVICO::atualizarTela()
{
    // an invoiced order's technician stays unless a supervisor changes it
    if (QWidget *w = controle(QStringLiteral("dbTecnico")))
        w->setEnabled(situacao() != QLatin1String("S") || UsuarioSuper == QLatin1String("S"));
    // The tools work on the saved order, so their button is off while there are changes not yet
    // saved.
    if (Action *a = acao(10))
        a->setEnabled(!editando());
    if (auto *m = findChild<QLabel *>(QStringLiteral("lblMensagem"))) {
        ClientDataSet &msg = VIVudorov->MSG;
        // The message dataset may be closed, empty or without a TEXTO column; in each case the
        // label is cleared, so the text of an earlier order does not stay on the screen.
        m->setText(msg.Active() && !msg.IsEmpty() && msg.FindField(QStringLiteral("TEXTO"))
                       ? msg.FieldByName(QStringLiteral("TEXTO")).AsString()
                       : QString());
    }
}

// OSSelecionada is kept up to date by AbrirDocumento and NovoRegistro, so the form comes back to
// the order last worked on.
void TLCT_SERVICO::FormShow() { MostrarDocumento(OSSelecionada); }

// One generator, GEN_OS, serves every company, so the companies draw their order numbers from a
// single series.
long long TLCT_SERVICO::Ultimo() { return ProximoValorGerador(conexao(), QStringLiteral("GEN_OS")); }

// Loads the order for the current company and returns whether it was found. OSSelecionada takes
// the number in either case.
bool TLCT_SERVICO::AbrirDocumento(int numero)
{
    OSSelecionada = numero;
    if (numero != 0 && modulo().AbrirOrdem(EmpresaAtual, numero)) {
        AtualizarBotoes();
        return true;
    }
    // Opening number 0 takes the previous order off the screen, so a search that fails does not
    // leave it looking like the result.
    modulo().AbrirOrdem(EmpresaAtual, 0);
    AtualizarBotoes();
    // Number 0 means that no order was asked for, so there is no notice.
    if (numero == 0)
        return false;
    // an order of this number in another company is not this company's to show
    if (PrimeiraLinha(conexao(), "SELECT FIRST 1 1 FROM OS WHERE NUMERO = :NUMERO AND EMPRESA <> :EMPRESA",
                      {numero, EmpresaAtual})) {
        QString fantasia;
        if (const auto r = PrimeiraLinha(conexao(), "SELECT FANTASIA FROM EMPRESA WHERE EMPRESA = :EMPRESA", {EmpresaAtual}))
            fantasia = TextoDoValor((*r)[0]);
        Dialogs::Warning(U("Atenção: Essa OS Não Pertence a Empresa :") + fantasia);
        focarCampo("dbNumero");
    }
    return false;
}

// Sets up a new order in the dataset: the number from the generator, the defaults and the stamp.
// The number is taken when the order is started, not when it is saved.
void TLCT_SERVICO::NovoRegistro(ClientDataSet &ds)
{
    AguardeProcessando aguarde;
    OSSelecionada = int(Ultimo());
    PreencherOrdemNova(ds, OSSelecionada);
    CarimbarAuditoria(ds);
    // Both line lists are reopened for number 0, so that the lines of the order shown before do
    // not stay under the new header.
    AbrirConsulta(modulo().SQL_OSSERVICO, servicos(), {EmpresaAtual, 0});
    AbrirConsulta(modulo().SQL_OSPRODUTO, produtos(), {EmpresaAtual, 0});
}

// The single entry for keys, toolbar and menu, chosen by tag: 2 new, 3 alter, 4 exclude, 5 save, 6
// cancel, 10 tools. Tags not listed go to the base class unchanged.
void TLCT_SERVICO::Manutencao(ClientDataSet &dados, int tag)
{
    switch (tag) {
    case 2:
        // The base class may not start the insertion, so the state is looked at afterwards, and
        // the intake form opens just for an order that is being inserted.
        CadastroBase::Manutencao(dados, 2);
        // the intake completes the new order where it is built
        if (dados.State() == DataSetState::Insert && FormRegistry::registrado(QStringLiteral("TLCT_SERVICO_ENTRADA"))) {
            AbrirFormulario(QStringLiteral("TLCT_SERVICO_ENTRADA"));
            activateWindow();
        }
        return;
    case 3:
        CadastroBase::Manutencao(dados, 3);
        // Stamped only if the edit did start; otherwise user and time would be set on a record
        // nobody is altering.
        if (editando())
            CarimbarAuditoria(dados);
        return;
    case 4:
        // Does not go to the base class: excluding an order marks it with a situation and leaves
        // its row in place.
        excluir();
        return;
    case 5:
        if (!PermissaoAlterar())
            return;
        CadastroBase::Manutencao(dados, 5);
        // A record still in edit means the save was refused, so the menu appears only after one
        // that went through.
        if (!editando())
            MostrarMenuRapido();
        return;
    case 6:
        // Cancelling a new order leaves no record behind. Loading order 0 then clears the line
        // lists along with the header.
        if (CancelarDocumento(dados) && dados.IsEmpty())
            modulo().AbrirOrdem(EmpresaAtual, 0);
        return;
    case 10:
        if (!editando())
            MostrarMenuRapido();
        return;
    default:
        CadastroBase::Manutencao(dados, tag);
    }
}

// Checks that each code of the header exists, in the order of the table, and stops at the first
// one missing with its notice and the focus on its field. It runs at every save because Enter
// checks only some of the codes, and a code can be typed without Enter.
bool TLCT_SERVICO::Validar()
{
    ClientDataSet &o = Dados();
    // Built anew at each call, since the key values come from the record being saved. TRANSACAO is
    // the one code looked up with the company; the others are found by the code alone.
    const struct {
        const char *sql;
        QVariantList chave;
        const char *aviso, *controle;
    } kVerificacoes[] = {
        {"SELECT 1 FROM TRANSACAO WHERE EMPRESA = :EMPRESA AND TRANSACAO = :TRANSACAO",
         {EmpresaAtual, InteiroDoCampo(o, "TRANSACAO")}, "Transação não encontrada !", "dbTransacao"},
        {"SELECT 1 FROM ATENDIMENTO WHERE ATENDIMENTO = :ATENDIMENTO", {InteiroDoCampo(o, "ATENDIMENTO")},
         "Atendimento não encontrado !", "dbAtendimento"},
        {"SELECT 1 FROM ESPECIE WHERE ESPECIE = :ESPECIE", {InteiroDoCampo(o, "ESPECIE")}, "Espécie não encontrada !",
         "dbEspecie"},
        {"SELECT 1 FROM OBJETO WHERE OBJETO = :OBJETO", {InteiroDoCampo(o, "OBJETO")}, "Objeto não encontrado !", "dbObjeto"},
        {"SELECT FIRST 1 1 FROM TECNICO WHERE TECNICO = :TECNICO", {InteiroDoCampo(o, "TECNICO")},
         "Técnico não encontrado !", "dbTecnico"},
        {"SELECT 1 FROM CLIENTE WHERE CLIENTE = :CLIENTE", {InteiroDoCampo(o, "CLIENTE")}, "Cliente não encontrado !",
         "dbCliente"},
        {"SELECT 1 FROM FORMAPGTO WHERE FORMAPGTO = :FORMAPGTO", {InteiroDoCampo(o, "FORMAPGTO")},
         "Forma de Pagamento não encontrada !", "dbFormaPagto"},
    };
    for (const auto &v : kVerificacoes) {
        if (!PrimeiraLinha(conexao(), v.sql, v.chave)) {
            Dialogs::Information(U(v.aviso));
            focarCampo(v.controle);
            return false;
        }
    }
    return true;
}

// Returns the order's situation as the database has it now. The UPDATE sets the column to its own
// value, which changes nothing but holds the row, and the SELECT then reads it under that lock. It
// needs a transaction that stays open until the change is written, or the lock would be gone too
// early.
QString TLCT_SERVICO::situacaoSobTrava(Connection &c)
{
    const Row lida = LerSobTrava(c, Dados(), "UPDATE OS SET SITUACAO = SITUACAO WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO",
                                 "SELECT SITUACAO FROM OS WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO", {"SITUACAO"});
    return TextoDoValor(lida[0]);
}

// Changes the situation by itself, outside the form's normal save, for release ("L") and exclusion
// ("E"). Returns false when the change did not go through.
bool TLCT_SERVICO::gravarSituacao(const QString &nova)
{
    // Kept before anything else, because the reload at the end needs the number of this order.
    const int numero = NumeroDocumento();
    const bool feito = Executar([&] {
        // The transaction is opened inside the repeated block, so each attempt starts a fresh one
        // and reads the situation again. With the scope outside, a second attempt would go on in
        // the transaction that had the conflict.
        RepetirEmConflito(conexao(), [&] {
            TransactionScope t(conexao());
            // an order invoiced meanwhile is neither released nor excluded
            if (situacaoSobTrava(conexao()) == QLatin1String("S"))
                throw RegistroAlteradoPorOutroUsuario();
            GravarSituacaoOS(conexao(), EmpresaAtual, numero, nova);
            t.commit();
        });
    });
    // Reloaded after a failure too, so the screen shows what the database holds, for example that
    // another station has invoiced the order.
    AbrirDocumento(numero);
    return feito;
}

void TLCT_SERVICO::AntesDeGravar(Connection &c, ClientDataSet &dados, bool inserindo)
{
    // A new order has no row yet to lock. For an existing one the call is made for its lock and
    // its check; the situation it returns is not used here.
    if (!inserindo)
        situacaoSobTrava(c);
    CadastroDocumento::AntesDeGravar(c, dados, inserindo);
    // both line lists in the order's transaction: a refused line undoes it all
    GravarLinhas(servicos(), U(kRecusaServicos));
    GravarLinhas(produtos(), U(kRecusaProdutos));
}

// The function handed to GravarDocumento posts the lines and writes their sums and the stamp into
// the header, so the stored totals come from the lines as they are at this save.
bool TLCT_SERVICO::Grava()
{
    return GravarDocumento([this] {
        // Collects the TOTAL of each line of one list. A list that is not open gives an empty
        // vector and so adds nothing to the order.
        auto totais = [](ClientDataSet &linhas) {
            std::vector<Decimal> v;
            if (!linhas.Active())
                return v;
            // A line still being typed is posted first, so it counts in the total and moving to
            // other records does not disturb it.
            if (DadosEmEdicao(linhas))
                linhas.Post();
            // The loop moves the dataset's cursor, which the grid follows, so the current line is
            // noted here and restored afterwards. Record numbers start at 1; a position of 0 means
            // there is no line to go back to.
            const int atual = linhas.RecNo();
            for (int r = 1; r <= linhas.RecordCount(); ++r) {
                linhas.setRecNo(r);
                v.push_back(DecimalDoCampo(linhas, "TOTAL"));
            }
            if (atual > 0 && atual <= linhas.RecordCount())
                linhas.setRecNo(atual);
            return v;
        };
        const TotaisOS t = SomarTotaisOS(totais(servicos()), totais(produtos()));
        ClientDataSet &o = Dados();
        CarimbarAuditoria(o);
        DefinirCampo(o, "TOTAL_SERVICO", decimal(t.servicos));
        DefinirCampo(o, "TOTAL_PRODUTO", decimal(t.produtos));
        DefinirCampo(o, "TOTAL", decimal(t.total));
    }, tambemAoGravar_);
}

// Whether the order may go on without a financial restriction. A blocked customer gets a notice;
// arrears return false without one, since enterCliente then shows the restriction form.
bool TLCT_SERVICO::ValidarCliente()
{
    const long long cliente = InteiroDoCampo(Dados(), "CLIENTE");
    const auto c = PrimeiraLinha(conexao(), "SELECT BLOQUEADO FROM CLIENTE WHERE CLIENTE = :CLIENTE", {cliente});
    if (c && TextoDoValor((*c)[0]).toUpper() == QLatin1String("S")) {
        Dialogs::Information(QStringLiteral("Cliente Bloqueado pelo departamento de Cadastro !!!"));
        return false;
    }
    // Overdue amounts and returned cheques are added, so either alone is enough: 0 overdue and 50
    // in cheques gives 50, above 0, and the answer is false. Both at 0 give true.
    const AtrasoCliente a = AtrasoDoCliente(conexao(), EmpresaAtual, int(cliente), QDate::currentDate());
    return !(a.atrasado + a.chequesDevolvidos > Decimal());
}

// Enter in the customer's code. An unknown code keeps the focus there; a known one brings the
// customer's defaults into a new order and is then checked for restrictions.
bool TLCT_SERVICO::enterCliente()
{
    ClientDataSet &o = Dados();
    const auto c = PrimeiraLinha(conexao(),
                                 "SELECT TRANSACAO, FORMAPGTO, ESPECIE, TRANSPORTADOR FROM CLIENTE WHERE CLIENTE = :CLIENTE",
                                 {InteiroDoCampo(o, "CLIENTE")});
    if (!c) {
        Dialogs::Information(U("ATENÇÃO: CODIGO INEXISTENTE !!!"));
        focarCampo("dbCliente");
        return false;
    }
    // a new order takes the customer's defaults
    if (o.State() == DataSetState::Insert)
        CopiarValores(o, *c, {"TRANSACAO", "FORMAPGTO", "ESPECIE", "TRANSPORTADOR"});
    // A restriction does not stop the typing: the order is marked "B", the restriction form is
    // shown, and the function still returns true. An invoiced order keeps its "S", which the menu
    // and the release depend on.
    if (!ValidarCliente()) {
        if (situacao() != QLatin1String("S"))
            DefinirCampo(o, "SITUACAO", QStringLiteral("B"));
        AbrirFormulario(QStringLiteral("TfrmRestricao_Financeira"));
        ExtratoFinanceiro(int(InteiroDoCampo(o, "CLIENTE")));
        activateWindow();
    }
    return true;
}

// Shared check for codes that need nothing but to exist. `sql` must have a single parameter, which
// takes the value of `coluna`.
bool TLCT_SERVICO::enterCodigo(const char *sql, const char *coluna, const char *controle)
{
    if (PrimeiraLinha(conexao(), sql, {InteiroDoCampo(Dados(), coluna)}))
        return true;
    Dialogs::Information(U("ATENÇÃO: CODIGO INEXISTENTE !!!"));
    focarCampo(controle);
    return false;
}

// An object of another customer, or one that does not exist, brings a notice and no refusal: the
// result is true in both cases. Validar later insists only that the object exists.
bool TLCT_SERVICO::enterObjeto()
{
    ClientDataSet &o = Dados();
    const auto r = PrimeiraLinha(conexao(), "SELECT CLIENTE FROM OBJETO WHERE OBJETO = :OBJETO", {InteiroDoCampo(o, "OBJETO")});
    if (!r || dbvalue::toInt((*r)[0]) != InteiroDoCampo(o, "CLIENTE"))
        Dialogs::Information(QStringLiteral("Esse Objeto Nao Esta Cadastrado Para Este Cliente !!!"));
    return true;
}

// Chooses what Enter does in each header field. False is returned where the key has been dealt
// with here, by the number look-up or by sending the focus back to a wrong code.
bool TLCT_SERVICO::EnterNoCabecalho(const QString &controle)
{
    if (controle == QLatin1String("dbNumeroManual")) {
        EnterNoNumero();
        return false;
    }
    // The typed code has to be in the record before the checks below, which read it from there and
    // not from the control.
    FieldDataLink::UpdateRecord(DATASOURCE);
    // Placed before the test for an edit, so the object is compared with the customer even while
    // the order is just being viewed.
    if (controle == QLatin1String("dbObjeto") && Dados().Active() && !Dados().IsEmpty())
        return enterObjeto();
    if (!editando())
        return true;
    if (controle == QLatin1String("dbCliente"))
        return enterCliente();
    if (controle == QLatin1String("dbAtendimento"))
        return enterCodigo("SELECT 1 FROM ATENDIMENTO WHERE ATENDIMENTO = :ATENDIMENTO", "ATENDIMENTO", "dbAtendimento");
    if (controle == QLatin1String("dbTecnico"))
        return enterCodigo("SELECT FIRST 1 1 FROM TECNICO WHERE TECNICO = :TECNICO", "TECNICO", "dbTecnico");
    return true;
}

// Excludes the order by giving it the situation "E"; the row and its lines stay in the database.
// Ignored without an order or while one is being edited, so typed changes are not lost in the
// reload.
void TLCT_SERVICO::excluir()
{
    ClientDataSet &o = Dados();
    if (!o.Active() || o.IsEmpty() || editando())
        return;
    // The situation is passed along so that the confirmation can depend on it. It comes from the
    // screen; gravarSituacao reads it again under the lock.
    if (!ConfirmarExclusaoOS(this, situacao()))
        return;
    if (gravarSituacao(QStringLiteral("E")))
        focarCampo("dbNumero");
}

void TLCT_SERVICO::MNULiberarClick()
{
    ClientDataSet &o = Dados();
    if (!o.Active() || o.IsEmpty() || editando())
        return;
    // An early answer from what the screen holds. The order can still be invoiced while the
    // release is being asked for, which is why gravarSituacao tests for "S" again under the lock.
    if (situacao() == QLatin1String("S")) {
        Dialogs::Warning(U("ESSA OS JÁ FOI FATURADA !!!"));
        return;
    }
    // A signed-in supervisor needs no further release; others must obtain one, and refusing or
    // closing that dialog leaves the order as it was.
    if (UsuarioSuper != QLatin1String("S")) {
        const bool liberado = PedirLiberacao();
        activateWindow();
        if (!liberado)
            return;
    }
    // The notice comes after the change has been committed, so it is not shown for a release that
    // failed.
    if (!gravarSituacao(QStringLiteral("L")))
        return;
    Dialogs::Warning(QStringLiteral("O Pedido Foi Liberado !!!\rUSUARIO :") + UsuarioAtual + QStringLiteral("\rTERMINAL:") +
                     NomeTerminal + QStringLiteral("\rDATA....:") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")) +
                     QStringLiteral("\rHORA....:") + QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
}

// ---------------------------------------------------------------- the lines

std::vector<ClientDataSet *> TLCT_SERVICO::LinhasDoDocumento() { return {&servicos(), &produtos()}; }

// Starts a new line in the grid that has the focus; false when the order is not being edited,
// since the lines are saved with the header.
bool TLCT_SERVICO::IncluirLinha(GradeEditavel &grade)
{
    if (!editando())
        return false;
    // A technician just typed in the header must be in the record, because a new service line
    // copies it below.
    FieldDataLink::UpdateRecord(DATASOURCE);
    ClientDataSet &linhas = &grade == dbgServico ? servicos() : produtos();
    // the line being typed is kept first, so the new one numbers after it
    if (DadosEmEdicao(linhas))
        linhas.Post();
    NovaLinha(linhas, ProximaLinha(linhas));
    // With quantity 1 and the other values at 0, the calculations on the line start from numbers
    // and not from nulls.
    DefinirCampo(linhas, "QTD", 1);
    DefinirCampo(linhas, "VALOR", 0);
    DefinirCampo(linhas, "DESCONTO", 0);
    DefinirCampo(linhas, "PERCENTUAL_DESCONTO", 0);
    if (&grade == dbgServico) {
        DefinirCampo(linhas, "ISS", 0);
        // The header's technician is a starting value; the column can be changed line by line.
        DefinirCampo(linhas, "TECNICO", InteiroDoCampo(Dados(), "TECNICO"));
    }
    return true;
}

// Tells the grid which search belongs to a column and which column takes the code found; nullopt
// means the column has none. The technician can be searched in the services' grid alone.
std::optional<BuscaDaColuna> TLCT_SERVICO::BuscaNaColuna(GradeEditavel &grade, const QString &coluna)
{
    if (&grade == dbgServico) {
        if (coluna == QLatin1String("SERVICO"))
            return BuscaDaColuna{QStringLiteral("TPESQUISA_SERVICO"), QStringLiteral("SERVICO")};
        if (coluna == QLatin1String("TECNICO"))
            return BuscaDaColuna{QStringLiteral("TPESQUISA_TECNICO"), QStringLiteral("TECNICO")};
        return std::nullopt;
    }
    if (coluna == QLatin1String("PRODUTO"))
        return BuscaDaColuna{QStringLiteral("TPESQUISA_PRODUTO"), QStringLiteral("PRODUTO")};
    return std::nullopt;
}

QString TLCT_SERVICO::Pesquisar(const QString &classe) { return ::AbrirPesquisa(classe); }

// Enter in a grid cell. The code column looks up the price, the two discount columns work each
// other out, and the remaining columns just move on through SeguirNaGrade.
void TLCT_SERVICO::EnterNaLinha(GradeEditavel &grade, const QString &campoNome)
{
    const bool deServico = &grade == dbgServico;
    ClientDataSet &linhas = deServico ? servicos() : produtos();
    const QString codigo = deServico ? QStringLiteral("SERVICO") : QStringLiteral("PRODUTO");
    // With no line to work on, the focus goes to the code column. A first line being inserted
    // passes, although its list may still count as empty.
    if (!linhas.Active() || (linhas.IsEmpty() && linhas.State() != DataSetState::Insert)) {
        grade.focarCampo(codigo);
        return;
    }
    if (campoNome == codigo) {
        const long long c = InteiroDoCampo(linhas, deServico ? "SERVICO" : "PRODUTO");
        // A blank code is not looked up and gives no notice; the focus stays on the code.
        if (c == 0) {
            grade.focarCampo(codigo);
            return;
        }
        std::optional<Row> r;
        if (deServico) {
            r = PrimeiraLinha(conexao(), "SELECT VALOR FROM SERVICO WHERE SERVICO = :SERVICO", {c});
        } else {
            // The joins are inner ones, so a product is found only if it is active, belongs to
            // this company and has an existing brand and unit of measure. Otherwise the clerk gets
            // the same notice as for an unknown code.
            r = PrimeiraLinha(conexao(), "SELECT PRO.PRECO_VENDA FROM PRODUTO PRO, MARCA MAR, MEDIDA MED "
                                         "WHERE PRO.MARCA = MAR.MARCA AND PRO.MEDIDA = MED.MEDIDA AND PRO.PRODUTO = :PRODUTO "
                                         "AND PRO.EMPRESA = :EMPRESA AND PRO.ATIVO = 'S'",
                              {c, EmpresaAtual});
        }
        if (!r) {
            Dialogs::Information(deServico ? QStringLiteral("Atenção: Serviço não encontrado !")
                                           : QStringLiteral("Atenção: Produto não encontrado !!!"));
            grade.focarCampo(codigo);
            return;
        }
        // While viewing, Enter moves through the line without changing it. During an edit the
        // register's price replaces the one in the line, so Enter on the code again overwrites a
        // price typed by hand.
        if (editando()) {
            const QVariant &preco = (*r)[0];
            // A register without a price counts as 0, so the line gets a number and not a null.
            naLinha(linhas, "VALOR", decimal(PrecoDaLinha(dbvalue::isNull(preco) ? Decimal() : dbvalue::toDecimal(preco))));
        }
        // A service goes straight to its price, passing over the quantity that IncluirLinha set to
        // 1; a product stops at the quantity.
        grade.focarCampo(deServico ? QStringLiteral("VALOR") : QStringLiteral("QTD"));
        return;
    }
    // The discount is worked out of the unit price and not of the line's total: 10 % on a VALOR of
    // 50 gives a DESCONTO of 5 per unit, whatever the quantity.
    if (campoNome == QLatin1String("PERCENTUAL_DESCONTO")) {
        if (editando())
            naLinha(linhas, "DESCONTO",
                    decimal(DescontoDoPercentual(DecimalDoCampo(linhas, "VALOR"), DecimalDoCampo(linhas, "PERCENTUAL_DESCONTO"))));
        grade.focarCampo(campoNome);
        return;
    }
    // The reverse of the branch above: a DESCONTO of 5 on a VALOR of 50 gives 10 %. Each branch
    // sets the other column, so the two agree after Enter in either one.
    if (campoNome == QLatin1String("DESCONTO")) {
        // with no price the percentage stays 0
        if (editando())
            naLinha(linhas, "PERCENTUAL_DESCONTO",
                    decimal(PercentualDoDesconto(DecimalDoCampo(linhas, "VALOR"), DecimalDoCampo(linhas, "DESCONTO"))));
        grade.focarCampo(campoNome);
        return;
    }
    SeguirNaGrade(grade, campoNome, codigo);
}

// ---------------------------------------------------------------- keys

bool TLCT_SERVICO::FormKeyDown(QKeyEvent *e)
{
    // Taken before the base class sees the key; Manutencao decides whether the menu may open.
    if (e->key() == Qt::Key_F10) {
        Manutencao(Dados(), 10);
        return true;
    }
    if (e->key() == Qt::Key_F8) {
        // Like the sales order, the settlement form gets its order through a global, so
        // OSSelecionada must hold the number on the screen before the form opens.
        OSSelecionada = NumeroDocumento();
        AbrirFormulario(QStringLiteral("TfrmBaixa_OS"));
        activateWindow();
        return true;
    }
    return CadastroDocumento::FormKeyDown(e);
}

// Makes the form available by its class name; each opening through the registry builds its own
// instance.
[[gnu::cold]] void RegistrarFormularioOrdemServico()
{
    FormRegistry::registrar(QStringLiteral("TLCT_SERVICO"), [] { return new TLCT_SERVICO; });
}
