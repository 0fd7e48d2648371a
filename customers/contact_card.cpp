/*
 * Shows one customer's contact card over the shared CLIENTE dataset and lets the user change
 * contact details, visit dates and the supply list, but not create or delete customers. The
 * definition lays out tabs with named empty panels, and the constructor then fills those panels
 * with labels, buttons and the supply grid. Loading a customer by typed code also reloads the
 * supply list and may fill in missing visit data, leaving the record in edit. Keys and buttons go
 * through one gate that puts the record in edit. The supply rows live in a separate dataset, so
 * cancelling and closing must discard them explicitly, and saving hands them over with the
 * customer's key.
 */
#include "contact_card.h"

#include "contact_card_calc.h"
#include "supply_list.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/access/register_lookup.h"
#include "core/data/connection.h"
#include "core/kernel/area_data_modules.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/startup.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/ui/data_link.h"
#include "core/ui/db_controls.h"
#include "core/ui/db_grid.h"
#include "core/ui/dialogs.h"
#include "core/ui/keys.h"

#include <QDate>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <stdexcept>
#include <tuple>

namespace {

// Called in the constructor's initializer list, so a missing data module stops the form before its
// base is built instead of leaving references to nothing.
RAVAzorudi &modulo()
{
    if (!VIVudorov)
        throw std::logic_error("ficha de contato sem o módulo de dados principal");
    return *VIVudorov;
}

// These texts say which tab a field or panel goes to in definicao(). Sharing one constant between
// a field and the panel beside it keeps both on the same tab.
const QString Cadastro = QStringLiteral("Cadastro");
const QString Compras = QStringLiteral("Compras");
const QString Contatos = QStringLiteral("Contatos");
const QString Historico = QStringLiteral("Histórico");
const QString Fornecimento = QStringLiteral("Fornecimento");

// Like the three helpers below, takes the field by value and returns the changed copy, so calls
// can be nested directly inside the list in definicao(). The size given here goes with the items:
// 1 for Sim/Não, 20 for the contact types.
CampoCadastro lista(CampoCadastro c, QStringList itens, int tamanho)
{
    c.itens = std::move(itens);
    c.tamanhoValor = tamanho;
    return c;
}

// Turns off upper-casing for fields whose case must survive as typed: the e-mails and the history.
CampoCadastro minusculas(CampoCadastro c)
{
    c.maiusculas = false;
    return c;
}

CampoCadastro memo(CampoCadastro c, int linhas)
{
    c.linhas = linhas;
    return c;
}

// Adds the hint alone. The F1 key itself is answered in FormKeyDown, directly for dbCliente and
// through Buscas for the two sellers, so a new field marked this way also needs an entry there.
CampoCadastro busca(CampoCadastro c)
{
    c.dica = QStringLiteral("Pressione [F1]");
    return c;
}

// A column that is absent and a column that is null both come back as an invalid QDate, so callers
// test isValid() and need not look at the field.
QDate dataDe(ClientDataSet &ds, const char *coluna)
{
    Field *f = ds.FindField(QString::fromLatin1(coluna));
    return f && !f->IsNull() ? f->AsDate() : QDate();
}

// Null and absent both become 0, so a caller cannot tell them from a stored 0. Where the
// difference matters the field is read directly, as Registrar does for the delay.
long long inteiro(ClientDataSet &ds, const char *coluna)
{
    Field *f = ds.FindField(QString::fromLatin1(coluna));
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

// The text is trimmed, so a value made of blanks counts as empty in the checks of Validar and in
// the history line.
QString texto(ClientDataSet &ds, const char *coluna)
{
    Field *f = ds.FindField(QString::fromLatin1(coluna));
    return f && !f->IsNull() ? f->AsString().trimmed() : QString();
}

// The reverse of dataDe: an invalid date is written as an empty QVariant, which clears the column.
// Unlike the readers it uses FieldByName, so the column is expected to exist and the dataset to be
// in edit.
void definirData(ClientDataSet &ds, const char *coluna, const QDate &d)
{
    ds.FieldByName(QString::fromLatin1(coluna)).setValue(d.isValid() ? QVariant(d) : QVariant());
}

const QStringList TiposContato{QStringLiteral("Visita"), QStringLiteral("Balcão"), QStringLiteral("Telefone"),
                               QStringLiteral("Internet")};

// Ties an editor's object name to the search it opens and the column that receives the code. The
// object names must stay equal to those in definicao(), because the lookup goes by the focused
// control.
const BuscaCampo Buscas[] = {{"dbVendedorUltimo", "TPESQUISA_VENDEDOR", "VENDEDOR_VISITA_ULTIMA", false},
                             {"dbVendedorProximo", "TPESQUISA_VENDEDOR", "VENDEDOR_VISITA_PROXIMA", false}};

} // namespace

DefinicaoCadastro TfrmCadContato::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TfrmCadContato");
    d.titulo = QStringLiteral("Manutenção de Contatos");
    d.tabela = QStringLiteral("CLIENTE");
    d.chave = {QStringLiteral("CLIENTE")};
    d.campoNome = QStringLiteral("RAZAO");
    d.codigo = ModoCodigo::Digitado; // customers are created in the customer register
    d.auditoria = ColunasAuditoria::prefixada();
    d.avisoSair = QStringLiteral("Atenção: Grave as informações !");
    d.comConsultar = false;
    d.comImprimir = false;
    d.focoNovo = QStringLiteral("dbCliente");
    // F10 is answered by this class's own FormKeyDown, so this text and that branch have to change
    // together.
    d.teclas = {QStringLiteral("F3 - Alterar"), QStringLiteral("F5 - Gravar"), QStringLiteral("F6 - Cancelar"),
                QStringLiteral("F9 - Sair"), QStringLiteral("F10 - Relatório de Contatos")};
    // Used with a value size of 1 for TELE_VENDA, which matches the single letter "S" that
    // Registrar compares against.
    const QStringList simNao{QStringLiteral("Sim"), QStringLiteral("Não")};
    // The object names are looked up as plain text elsewhere: focar, FormKeyDown and the refusals
    // use the field names, and montarExtras uses the panel names. A renamed entry still compiles
    // but loses its focus, key handling or contents. Each panel stands where its contents should
    // appear among the fields.
    d.campos = {
        busca(CampoNaAba("dbCliente", "CLIENTE", QStringLiteral("Cliente"), 80, Cadastro)),
        SoExibe(CampoNaAba("lblRazao", "RAZAO", QStringLiteral("Razão"), 420, Cadastro)),
        SoExibe(CampoNaAba("lblFantasia", "FANTASIA", QStringLiteral("Fantasia"), 420, Cadastro)),
        SoExibe(CampoNaAba("lblCNPJ", "CNPJ", QStringLiteral("CNPJ"), 150, Cadastro)),
        SoExibe(CampoNaAba("lblCPF", "CPF", QStringLiteral("CPF"), 150, Cadastro)),
        SoExibe(CampoNaAba("lblEndereco", "ENDERECO", QStringLiteral("Endereço"), 420, Cadastro)),
        SoExibe(CampoNaAba("lblNumero", "NUMERO", QStringLiteral("Número"), 80, Cadastro)),
        SoExibe(CampoNaAba("lblComplemento", "COMPLEMENTO", QStringLiteral("Complemento"), 300, Cadastro)),
        SoExibe(CampoNaAba("lblBairro", "BAIRRO", QStringLiteral("Bairro"), 300, Cadastro)),
        SoExibe(CampoNaAba("lblVendedor", "VENDEDOR", QStringLiteral("Vendedor"), 60, Cadastro)),
        SoExibe(CampoNaAba("lblCadastro", "CADASTRO", QStringLiteral("Cadastro"), 100, Cadastro)),
        PainelProprio("pnlNomes", Cadastro),
        CampoNaAba("dbContato", "CONTATO", QStringLiteral("Contato"), 300, Cadastro),
        CampoNaAba("dbDDD", "DDD", QStringLiteral("DDD"), 50, Cadastro),
        CampoNaAba("dbFoneI", "FONEI", QStringLiteral("Fone"), 110, Cadastro),
        minusculas(CampoNaAba("dbEmail", "EMAIL", QStringLiteral("Email"), 360, Cadastro)),
        CampoNaAba("dbCompradorNome", "COMPRADOR_NOME", QStringLiteral("Comprador"), 360, Cadastro),
        CampoNaAba("dbCompradorFuncao", "COMPRADOR_FUNCAO", QStringLiteral("Função"), 300, Cadastro),
        CampoNaAba("dbCompradorDDD", "COMPRADOR_DDD", QStringLiteral("DDD"), 50, Cadastro),
        CampoNaAba("dbCompradorFone", "COMPRADOR_FONE", QStringLiteral("Fone"), 110, Cadastro),
        CampoNaAba("dbCompradorRamal", "COMPRADOR_RAMAL", QStringLiteral("Ramal"), 80, Cadastro),
        CampoNaAba("dbCompradorCelular", "COMPRADOR_CELULAR", QStringLiteral("Celular"), 110, Cadastro),
        minusculas(CampoNaAba("dbCompradorEmail", "COMPRADOR_EMAIL", QStringLiteral("Email"), 360, Cadastro)),
        CampoNaAba("dbRedeSocial", "REDE_SOCIAL", QStringLiteral("Rede Social"), 360, Cadastro),
        CampoNaAba("dbMensagem", "MENSAGEM_SELECIONAR", QStringLiteral("Mensagem"), 420, Cadastro),
        memo(CampoNaAba("dbCompradorAnotacao", "COMPRADOR_ANOTACAO", QStringLiteral("Anotação"), 420, Cadastro), 3),
        PainelProprio("pnlBotoes", Cadastro),
        SoLeitura(CampoNaAba("dbUltimoPedido", "ULTIMO_PEDIDO", QStringLiteral("Último Pedido"), 80, Compras)),
        PainelProprio("pnlUltimoPedido", Compras),
        SoLeitura(CampoNaAba("dbUltimoPedidoData", "ULTIMO_PEDIDO_DATA", QStringLiteral("Data"), 100, Compras)),
        SoLeitura(CampoNaAba("dbCompraDia", "COMPRA_DIA", QStringLiteral("Compra a cada (dias)"), 60, Compras)),
        [] {
            // Built by a lambda called on the spot, since the mask has to be set on the field
            // before it enters the list and none of the helpers above does that.
            CampoCadastro c = CampoNaAba("dbDataProjecao", "DATA_PROJECAO_COMPRA", QStringLiteral("Projeção"), 100, Compras);
            c.mascara = QStringLiteral("!99/99/9999;1;_");
            return c;
        }(),
        PainelProprio("pnlProjecao", Compras),
        SoLeitura(CampoNaAba("dbUltimaTarefa", "ULTIMA_TAREFA", QStringLiteral("Última Tarefa"), 80, Contatos)),
        PainelProprio("pnlUltimaTarefa", Contatos),
        SoLeitura(CampoNaAba("dbUltimaTarefaData", "ULTIMA_TAREFA_DATA", QStringLiteral("Data"), 100, Contatos)),
        CampoNaAba("dbDiasLimite", "DIAS_LIMITE_COMPRA", QStringLiteral("Dias limite"), 60, Contatos),
        PainelProprio("pnlLimite", Contatos),
        lista(CampoNaAba("dbTeleVenda", "TELE_VENDA", QStringLiteral("Televendas/Internet"), 80, Contatos), simNao, 1),
        busca(CampoNaAba("dbVendedorUltimo", "VENDEDOR_VISITA_ULTIMA", QStringLiteral("Vendedor último contato"), 60,
                    Contatos)),
        PainelProprio("pnlVendedorUltimo", Contatos),
        CampoNaAba("dbVisitaUltima", "VISITA_DATA_ULTIMA", QStringLiteral("Último contato"), 100, Contatos),
        lista(CampoNaAba("dbTipoUltimo", "VISITA_TIPO_ULTIMO", QStringLiteral("Tipo último contato"), 120, Contatos),
              TiposContato, 20),
        busca(CampoNaAba("dbVendedorProximo", "VENDEDOR_VISITA_PROXIMA", QStringLiteral("Vendedor próximo contato"), 60,
                    Contatos)),
        PainelProprio("pnlVendedorProximo", Contatos),
        SoExibe(CampoNaAba("lblVisitaProxima", "VISITA_DATA_PROXIMA", QStringLiteral("Próximo contato"), 100, Contatos)),
        PainelProprio("pnlProximaVisita", Contatos),
        lista(CampoNaAba("dbTipoProximo", "VISITA_TIPO_PROXIMA", QStringLiteral("Tipo próximo contato"), 120, Contatos),
              TiposContato, 20),
        PainelProprio("pnlContatos", Contatos),
        PainelProprio("pnlTituloHistorico", Historico),
        minusculas(memo(CampoNaAba("dbHistorico", "VISITA_HISTORICO", QStringLiteral("Histórico"), 900, Historico), 12)),
        PainelProprio("pnlFornecimento", Fornecimento),
    };
    return d;
}

TfrmCadContato::TfrmCadContato(QWidget *parent)
    : CadastroBase(definicao(), modulo().SQL_CLIENTE, modulo().CLIENTE, parent)
{
    setWindowState(windowState() | Qt::WindowMaximized);
    // Has to follow the base constructor, which receives the definition with the panels; the extra
    // widgets are placed into those panels by name.
    montarExtras();
}

TfrmCadContato::~TfrmCadContato() = default;

// Runs once, from the constructor. Widgets are created first and signals connected last, because
// atualizarExtras dereferences the buttons as soon as a state or data change arrives.
void TfrmCadContato::montarExtras()
{
    auto add = [this](const char *p, QWidget *w) { ColocarNoPainel(QString::fromLatin1(p), w); };
    // Places a caption and a text bound to a column of the customer record. An empty caption adds
    // no label, as for the seller names that stand right beside their code fields.
    auto nome = [&](const char *p, const char *campoNome, const QString &rotulo) {
        if (!rotulo.isEmpty())
            add(p, new QLabel(rotulo, this));
        auto *t = new DBText(QStringLiteral("lbl") + QString::fromLatin1(campoNome), DATASOURCE,
                             QString::fromLatin1(campoNome), this);
        t->setFrameShape(QFrame::StyledPanel);
        t->setMinimumWidth(120);
        add(p, t);
    };
    nome("pnlNomes", "NOME_CIDADE", QStringLiteral("Cidade"));
    nome("pnlNomes", "NOME_UF", QStringLiteral("UF"));
    nome("pnlNomes", "NOME_ZONA", QStringLiteral("Zona"));
    nome("pnlNomes", "NOME_VENDEDOR", QStringLiteral("Vendedor"));
    nome("pnlProjecao", "DATA_PROXIMA_COMPRA", QStringLiteral("Próxima compra"));
    nome("pnlProjecao", "DIA_SEM_COMPRA", QStringLiteral("Dias sem compra"));
    nome("pnlLimite", "DATA_LIMITE_COMPRA", QStringLiteral("Data Limite"));
    nome("pnlLimite", "ATRASO_COMPRA", QStringLiteral("Dias Atraso"));
    nome("pnlLimite", "DIAS_SEM_CONTATO", QStringLiteral("Dias sem contato (inércia)"));
    nome("pnlVendedorUltimo", "NOME_VENDEDOR_ULTIMO_CONTATO", QString());
    nome("pnlVendedorProximo", "NOME_VENDEDOR_PROXIMO_CONTATO", QString());

    auto botao = [this](const char *p, const char *objeto, const QString &rotulo) {
        return BotaoNoPainel(QString::fromLatin1(p), QString::fromLatin1(objeto), rotulo);
    };
    cmdFichaContato = botao("pnlBotoes", "cmdFichaContato", QStringLiteral("&Ficha Contato - Frente"));
    cmdConsultaVenda = botao("pnlBotoes", "cmdConsultaVenda", QStringLiteral("Consultar Venda Produtos - Verso"));
    cmdExtrato = botao("pnlBotoes", "cmdExtrato", QStringLiteral("&Extrato"));
    cmdConsultaTarefa = botao("pnlBotoes", "cmdConsultaTarefa", QStringLiteral("&Consulta Tarefa"));
    cmdUltimoPedido = botao("pnlUltimoPedido", "cmdUltimoPedido", QStringLiteral("..."));
    cmdProjecao = botao("pnlProjecao", "cmdProjecao", QStringLiteral("..."));
    cmdUltimaTarefa = botao("pnlUltimaTarefa", "cmdUltimaTarefa", QStringLiteral("..."));
    cmdDiferencaDatas = botao("pnlProximaVisita", "cmdDiferencaDatas", QStringLiteral("..."));
    cmdRegistrar = botao("pnlContatos", "cmdRegistrar", QStringLiteral("Registrar"));

    lblTituloHistorico = new QLabel(TituloHistoricoContato(), this);
    lblTituloHistorico->setObjectName(QStringLiteral("lblTituloHistorico"));
    add("pnlTituloHistorico", lblTituloHistorico);
    // Only a super user can type in the history. Others still add to it through Registrar, which
    // writes to the field and not to this control.
    if (QWidget *memo = controle(QStringLiteral("dbHistorico")))
        memo->setEnabled(UsuarioSuper == QLatin1String("S"));

    // the supply list: the grid and the editors of its current row
    if (DMFaturamento) {
        // The data source and the grid are created only when the billing module exists.
        // teclaFornecimento returns at once without that module, so it never reaches an unset
        // dsFornecimento.
        dsFornecimento = new DataSource(&DMFaturamento->FORNECIMENTO, this);
        QWidget *lugar = controle(QStringLiteral("pnlFornecimento"));
        // One container holds the grid and the editors, so the whole block goes into the panel as
        // a single widget.
        auto *caixa = new QWidget(this);
        auto *v = new QVBoxLayout(caixa);
        v->setContentsMargins(0, 0, 0, 0);
        grdFornecimento = new DBGrid(QStringLiteral("grdFornecimento"), dsFornecimento, caixa);
        grdFornecimento->setColumns({{QStringLiteral("FORNECEDOR"), QStringLiteral("Código"), 60},
                                     {QStringLiteral("NOME_FORNECEDOR"), QStringLiteral("Fantasia (Fornecedor Atual)"), 200},
                                     {QStringLiteral("PRODUTO"), QStringLiteral("Produto"), 60},
                                     {QStringLiteral("NOME_PRODUTO"), QStringLiteral("Descrição"), 220},
                                     {QStringLiteral("NOME_APLICACAO"), QStringLiteral("Aplicação"), 160},
                                     {QStringLiteral("ANOTACAO"), QStringLiteral("Anotação"), 200},
                                     {QStringLiteral("QTD"), QStringLiteral("QTD"), 60},
                                     {QStringLiteral("PRECO"), QStringLiteral("Preço"), 80}});
        v->addWidget(grdFornecimento);
        auto *linha = new QGridLayout;
        // The "dbItem" prefix is what teclaFornecimento uses to recognise these editors, and the
        // bound row is the grid's current one because both share dsFornecimento. An editor without
        // the prefix would get no Insert handling.
        const std::tuple<const char *, const char *, QString> editores[] = {
            {"dbItemFornecedor", "FORNECEDOR", QStringLiteral("Fornecedor [F1]")},
            {"dbItemProduto", "PRODUTO", QStringLiteral("Produto [F1]")},
            {"dbItemAnotacao", "ANOTACAO", QStringLiteral("Anotação")},
            {"dbItemQtd", "QTD", QStringLiteral("Quantidade")},
            {"dbItemPreco", "PRECO", QStringLiteral("Preço")}};
        int coluna = 0;
        // Captions go in row 0 and editors in row 1 of the same column, so FORNECEDOR lands in
        // column 0 and PRECO in column 4.
        for (const auto &[objeto, campoNome, rotulo] : editores) {
            linha->addWidget(new QLabel(rotulo, caixa), 0, coluna);
            linha->addWidget(new DBEdit(QString::fromLatin1(objeto), dsFornecimento, QString::fromLatin1(campoNome), caixa),
                             1, coluna);
            ++coluna;
        }
        v->addLayout(linha);
        grdFornecimento->setMinimumSize(1000, 320);
        if (lugar && lugar->layout())
            ColocarNoPainel(QStringLiteral("pnlFornecimento"), caixa);
    }

    connect(cmdFichaContato, &QPushButton::clicked, this, [this] { FichaContato(); });
    connect(cmdExtrato, &QPushButton::clicked, this, [this] { Extrato(); });
    connect(cmdRegistrar, &QPushButton::clicked, this, [this] { Registrar(); });
    // a form of another area on the customer on show
    const auto comCliente = [this](const char *classe) {
        // The inner lambda copies the pointer to the class name, so it stays valid after
        // montarExtras has returned; the names passed are string literals. With no record on show,
        // ClienteSelecionado keeps its earlier value.
        return [this, classe] {
            if (Dados().Active() && !Dados().IsEmpty())
                ClienteSelecionado = int(inteiro(Dados(), "CLIENTE"));
            AbrirFormulario(QString::fromLatin1(classe));
        };
    };
    connect(cmdConsultaTarefa, &QPushButton::clicked, this, comCliente("TfrmConsultaTarefa"));
    connect(cmdConsultaVenda, &QPushButton::clicked, this, comCliente("TCONSULTA_VENDA_CLIENTE"));
    connect(cmdUltimoPedido, &QPushButton::clicked, this, [this] {
        // Access is asked before PedidoSelecionado is touched, so a refused user leaves the
        // selected order as it was. A customer without a last order passes 0.
        if (!AcessoMenuAvisando(QStringLiteral("MNUPedidos")))
            return;
        PedidoSelecionado = int(inteiro(Dados(), "ULTIMO_PEDIDO"));
        AbrirFormulario(QStringLiteral("TLCT_VENDA"));
    });
    connect(cmdUltimaTarefa, &QPushButton::clicked, this, [this] {
        // Same order as for the last order: a refusal leaves TarefaSelecionada unchanged, and a
        // null task becomes 0.
        if (!AcessoMenuAvisando(QStringLiteral("MNUTarefa")))
            return;
        TarefaSelecionada = int(inteiro(Dados(), "ULTIMA_TAREFA"));
        AbrirFormulario(QStringLiteral("TfrmTarefa"));
    });
    connect(cmdProjecao, &QPushButton::clicked, this, [] { AbrirFormulario(QStringLiteral("TRELPROJECAO_CLIENTE")); });
    connect(cmdDiferencaDatas, &QPushButton::clicked, this, [] { AbrirFormulario(QStringLiteral("TDifData")); });
    // Both signals are needed: moving from one record to none changes the data, while opening or
    // closing the dataset changes its state, and either can alter whether there is a customer to
    // act on.
    connect(DATASOURCE, &DataSource::stateChanged, this, [this] { atualizarExtras(); });
    connect(DATASOURCE, &DataSource::dataChanged, this, [this] { atualizarExtras(); });
}

// Enables the customer's actions only while a record is on show. The buttons that open the order,
// task, projection and date forms are not covered here.
void TfrmCadContato::atualizarExtras()
{
    const bool temRegistro = Dados().Active() && !Dados().IsEmpty();
    for (QPushButton *b : {cmdFichaContato, cmdExtrato, cmdConsultaVenda, cmdConsultaTarefa})
        b->setEnabled(temRegistro);
    cmdRegistrar->setEnabled(temRegistro);
}

// Narrows the rights the base works out instead of replacing them, so a user without the right to
// alter stays without it. emEdicao reads this result too.
DireitosCadastro TfrmCadContato::direitos() const
{
    DireitosCadastro d = CadastroBase::direitos();
    d.deletar = false; // the card deletes no customer
    return d;
}

// The gate for changes that do not start in a bound editor: Registrar, the supply list and the
// days limit. Returns true at once when already editing; otherwise it needs a record, the right to
// alter and PodeAlterar(), in that order, and then starts the edit. On false the dataset is left
// as it was, and the caller must not write.
bool TfrmCadContato::emEdicao()
{
    if (editando())
        return true;
    if (!Dados().Active() || Dados().IsEmpty() || !direitos().alterar || !PodeAlterar())
        return false;
    Dados().Edit();
    AtualizarBotoes();
    return true;
}

// Opens the supply list for whatever record the customer dataset holds now, so it has to be called
// after each load and not before it.
void TfrmCadContato::carregarFornecimento() { AbrirFornecimento(Dados()); }

// Loads the customer typed in the code field. Returns false when the code is not found, and the
// caller shows the message. On success the record may already be in edit, with visit data filled
// in but not saved.
bool TfrmCadContato::CarregarCliente(long long codigo)
{
    // Unsaved changes of the previous customer are dropped without a question before the load, on
    // the card here and in the supply list just below.
    if (Dados().State() == DataSetState::Edit)
        Dados().Cancel();
    if (DMFaturamento && DMFaturamento->FORNECIMENTO.Active())
        DMFaturamento->FORNECIMENTO.CancelUpdates();
    const bool achou = Carregar(codigo);
    // Done before the result is tested, so that even after a failed search the grid is rebuilt
    // from what the customer dataset holds.
    carregarFornecimento();
    if (!achou) {
        atualizarExtras();
        return false;
    }
    ClientDataSet &ds = Dados();
    // The columns are copied into a plain structure so that PreencherVisita can work out the
    // missing values without touching the dataset. Nulls arrive there as invalid dates or 0.
    VisitaCliente v;
    v.ultimoPedido = inteiro(ds, "ULTIMO_PEDIDO");
    v.ultimoPedidoData = dataDe(ds, "ULTIMO_PEDIDO_DATA");
    v.cadastro = dataDe(ds, "CADASTRO");
    v.visitaUltima = dataDe(ds, "VISITA_DATA_ULTIMA");
    v.visitaProxima = dataDe(ds, "VISITA_DATA_PROXIMA");
    v.ultimaTarefaData = dataDe(ds, "ULTIMA_TAREFA_DATA");
    v.diasLimite = int(inteiro(ds, "DIAS_LIMITE_COMPRA"));
    v.vendedor = inteiro(ds, "VENDEDOR");
    v.vendedorUltimo = inteiro(ds, "VENDEDOR_VISITA_ULTIMA");
    v.vendedorProximo = inteiro(ds, "VENDEDOR_VISITA_PROXIMA");
    // An empty result means there is nothing to fill in, and the record then stays in browse.
    // Otherwise the edit must start before the first field is written.
    if (const std::optional<VisitaCliente> n = PreencherVisita(v)) {
        // left in edit for the user to save
        ds.Edit();
        definirData(ds, "ULTIMO_PEDIDO_DATA", n->ultimoPedidoData);
        definirData(ds, "VISITA_DATA_ULTIMA", n->visitaUltima);
        definirData(ds, "VISITA_DATA_PROXIMA", n->visitaProxima);
        ds.FieldByName(QStringLiteral("VENDEDOR_VISITA_ULTIMA")).setAsInteger(n->vendedorUltimo);
        // Written only when it differs. An empty column is read as 0, so writing an unchanged 0
        // back would turn null into a stored zero.
        if (n->vendedorProximo != v.vendedorProximo)
            ds.FieldByName(QStringLiteral("VENDEDOR_VISITA_PROXIMA")).setAsInteger(n->vendedorProximo);
    }
    AtualizarBotoes();
    atualizarExtras();
    return true;
}

// Calls Form's step directly instead of CadastroBase's and does its own loading. It uses Carregar
// and not CarregarCliente, so opening the card fills in no visit data and does not start an edit.
void TfrmCadContato::FormShow()
{
    Form::FormShow();
    if (PageControl)
        PageControl->setCurrentIndex(0);
    // opens on the most recently registered customer
    ClienteSelecionado = int(UltimoCodigo(*Consulta().connection(), QStringLiteral("CLIENTE"), QStringLiteral("CLIENTE")));
    Carregar(ClienteSelecionado);
    carregarFornecimento();
    atualizarExtras();
    focar(QStringLiteral("dbCliente"));
}

// The supply dataset belongs to the billing module and outlives this form. Pending rows left in it
// would still be there the next time someone used it, so they are dropped before the base closes.
void TfrmCadContato::FormClose(CloseAction &action)
{
    if (DMFaturamento && DMFaturamento->FORNECIMENTO.Active())
        DMFaturamento->FORNECIMENTO.CancelUpdates();
    CadastroBase::FormClose(action);
}

// Next contact is the last contact plus the days limit: 10 March with a limit of 15 gives 25
// March. A null limit counts as 0 and repeats the last date, and without a last contact the next
// one is cleared. The record must already be in edit.
void TfrmCadContato::proximaVisita()
{
    ClientDataSet &ds = Dados();
    const QDate ultima = dataDe(ds, "VISITA_DATA_ULTIMA");
    definirData(ds, "VISITA_DATA_PROXIMA", ultima.isValid() ? ultima.addDays(inteiro(ds, "DIAS_LIMITE_COMPRA")) : QDate());
}

// Adds one line describing the contact to the history field. It only changes the record in memory;
// the line is stored when the user saves, and cancelling loses it.
void TfrmCadContato::Registrar()
{
    ClientDataSet &ds = Dados();
    if (!ds.Active() || ds.IsEmpty())
        return;
    // Text still sitting in the focused editor is moved to the dataset first; otherwise the line
    // would be built from the values before the last change.
    FieldDataLink::UpdateRecord(DATASOURCE);
    if (!emEdicao())
        return;
    RegistroContato r;
    r.ultimaVisita = dataDe(ds, "VISITA_DATA_ULTIMA");
    r.vendedorUltimo = texto(ds, "NOME_VENDEDOR_ULTIMO_CONTATO");
    r.tipoUltimo = texto(ds, "VISITA_TIPO_ULTIMO");
    r.dataLimite = dataDe(ds, "DATA_LIMITE_COMPRA");
    // Read directly instead of through inteiro, so a null delay leaves r.atraso at its default and
    // is not passed on as a computed 0.
    if (Field *f = ds.FindField(QStringLiteral("ATRASO_COMPRA")); f && !f->IsNull())
        r.atraso = int(f->AsInteger());
    r.proximaVisita = dataDe(ds, "VISITA_DATA_PROXIMA");
    r.vendedorProximo = texto(ds, "NOME_VENDEDOR_PROXIMO_CONTATO");
    r.tipoProximo = texto(ds, "VISITA_TIPO_PROXIMA");
    r.usuario = UsuarioAtual;
    r.hoje = QDate::currentDate();
    r.televenda = texto(ds, "TELE_VENDA") == QLatin1String("S");
    Field &historico = ds.FieldByName(QStringLiteral("VISITA_HISTORICO"));
    const QString atual = historico.IsNull() ? QString() : historico.AsString();
    // New lines go at the end. A history of "A" becomes "A", a line break and the new line, while
    // one already ending in a break gets no second one, so no blank line appears between entries.
    historico.setAsString(atual.isEmpty() ? LinhaHistoricoContato(r)
                                          : atual + (atual.endsWith(QLatin1Char('\n')) ? QString() : QStringLiteral("\n")) +
                                                LinhaHistoricoContato(r));
    AtualizarBotoes();
}

// Starts a new supply row for the customer on show. The card itself must be in edit first, since
// the row is written with the card's save and cancelled with it.
void TfrmCadContato::IncluirProduto()
{
    if (!DMFaturamento || !Dados().Active() || Dados().IsEmpty())
        return;
    if (!emEdicao())
        return;
    ClientDataSet &lista = DMFaturamento->FORNECIMENTO;
    if (!lista.Active())
        carregarFornecimento();
    // Settles a row still being typed before the new one is started.
    lista.CheckBrowseMode();
    lista.Append();
    // Company and customer have no column in the grid and no editor, so this is the only place
    // where the user's new row gets them.
    lista.FieldByName(QStringLiteral("EMPRESA")).setValue(EmpresaAtual);
    lista.FieldByName(QStringLiteral("CLIENTE")).setValue(Dados().FieldByName(QStringLiteral("CLIENTE")).Value());
    lista.FieldByName(QStringLiteral("QTD")).setAsInteger(0);
    lista.FieldByName(QStringLiteral("PRECO")).setAsDecimal(Decimal());
    AtualizarBotoes();
    focar(QStringLiteral("dbItemFornecedor"));
}

// Prints the card as it stands on screen, including unsaved changes, which is why the focused
// editor is flushed first. Without the billing module a null list is passed.
void TfrmCadContato::FichaContato()
{
    if (!Dados().Active() || Dados().IsEmpty())
        return;
    FieldDataLink::UpdateRecord(DATASOURCE);
    Impressoes.FichaContato(*Consulta().connection(), Dados(), DMFaturamento ? &DMFaturamento->FORNECIMENTO : nullptr);
}

void TfrmCadContato::Extrato()
{
    if (!Dados().Active() || Dados().IsEmpty())
        return;
    Impressoes.Extrato(*Consulta().connection(), Dados());
}

// Takes over two of the common steps and leaves the rest to the base. Tag 2 would create a
// customer, so it only shows where that is done and changes nothing.
void TfrmCadContato::Manutencao(ClientDataSet &dados, int tag)
{
    if (tag == 2) {
        Dialogs::Information(QStringLiteral("Para Cadastrar um novo cliente\rUtilize o cadastro de clientes !"));
        return;
    }
    // Replaces the base's cancel because two datasets have to go back together. Cancelling only
    // the card would leave edited supply rows waiting and let the next save write them. A "no"
    // changes nothing.
    if (tag == 6) {
        if (Dialogs::Confirm(QStringLiteral("Deseja Cancelar?"))) {
            dados.Cancel();
            if (DMFaturamento && DMFaturamento->FORNECIMENTO.Active())
                DMFaturamento->FORNECIMENTO.CancelUpdates();
        }
        AtualizarBotoes();
        return;
    }
    CadastroBase::Manutencao(dados, tag);
}

// Returning false refuses the save. The permission comes first, then VerificarContato returns the
// first refusal with its message and the control to focus. The reminder to register the contact
// appears only once both have passed.
bool TfrmCadContato::Validar()
{
    if (!PermissaoAlterar())
        return false;
    ClientDataSet &ds = Dados();
    ContatoAGravar c;
    c.projecao = dataDe(ds, "DATA_PROJECAO_COMPRA");
    c.tipoUltimo = texto(ds, "VISITA_TIPO_ULTIMO");
    c.tipoProximo = texto(ds, "VISITA_TIPO_PROXIMA");
    c.vendedorProximo = inteiro(ds, "VENDEDOR_VISITA_PROXIMA");
    c.ultimoPedidoData = dataDe(ds, "ULTIMO_PEDIDO_DATA");
    c.ultimaTarefaData = dataDe(ds, "ULTIMA_TAREFA_DATA");
    c.visitaUltima = dataDe(ds, "VISITA_DATA_ULTIMA");
    if (const std::optional<RecusaContato> r = VerificarContato(c)) {
        Dialogs::Information(r->mensagem);
        focar(r->controle);
        return false;
    }
    Dialogs::Information(QStringLiteral("Atenção:") + UsuarioAtual + QStringLiteral(",não esqueça de registrar o contato !"));
    return true;
}

// Turns a database refusal into a message and a false result; other exceptions pass through. The
// wait indicator is declared inside the try, so it is already destroyed when the message is shown.
bool TfrmCadContato::Grava()
{
    try {
        AguardeProcessando aguarde;
        return CadastroBase::Grava();
    } catch (const DbError &e) {
        // the record is back as typed; nothing of the save was written
        MostrarRecusa(e);
        AtualizarBotoes();
        return false;
    }
}

// The supply rows are written as a step of the card's save. The customer key is taken from the
// record being saved, not from ClienteSelecionado, which other forms can change.
void TfrmCadContato::AntesDeGravar(Connection &, ClientDataSet &dados, bool)
{
    if (DMFaturamento)
        GravarFornecimento(DMFaturamento->FORNECIMENTO, dados.FieldByName(QStringLiteral("CLIENTE")).Value());
}

void TfrmCadContato::CarimbarAuditoria(ClientDataSet &dados)
{
    // The base must run first: the copies below read the USUARIO columns, and taken earlier they
    // would carry the previous save's user, terminal and date.
    CadastroBase::CarimbarAuditoria(dados);
    // the contact stamp is the save's stamp; its hour is a text
    const std::pair<const char *, const char *> copias[] = {
        {"CONTATO_USUARIO", "USUARIO"}, {"CONTATO_TERMINAL", "USUARIO_TERMINAL"}, {"CONTATO_DATA", "USUARIO_DATA"}};
    for (const auto &[contato, usuario] : copias)
        dados.FieldByName(QString::fromLatin1(contato)).setValue(dados.FieldByName(QString::fromLatin1(usuario)).Value());
    // The source column may be a time or already a text. A time is formatted, so half past two in
    // the afternoon becomes "14:30:00"; a text is copied as it is.
    const Field &hora = dados.FieldByName(QStringLiteral("USUARIO_HORA"));
    dados.FieldByName(QStringLiteral("CONTATO_HORA"))
        .setAsString(hora.DataType() == FieldType::Time ? hora.AsTime().toString(QStringLiteral("hh:mm:ss")) : hora.AsString());
}

// Handles keys while the focus is in the supply grid or one of its editors. True means the key was
// used up; false lets FormKeyDown go on with it.
bool TfrmCadContato::teclaFornecimento(QKeyEvent *e, const QString &foco)
{
    if (!DMFaturamento)
        return false;
    ClientDataSet &lista = DMFaturamento->FORNECIMENTO;
    const bool noItem = foco.startsWith(QLatin1String("dbItem"));
    if (foco != QLatin1String("grdFornecimento") && !noItem)
        return false;
    if (e->key() == Qt::Key_Insert) {
        IncluirProduto();
        return true;
    }
    // Delete removes a row only from the grid; in an editor it must keep deleting characters. The
    // key counts as handled even when the list is empty, the user declines or the card cannot be
    // edited, so it goes no further.
    if (e->key() == Qt::Key_Delete && foco == QLatin1String("grdFornecimento")) {
        if (!lista.Active() || lista.IsEmpty())
            return true;
        if (!Dialogs::Confirm(QStringLiteral("Confirma a exclusão do item !")))
            return true;
        if (!emEdicao())
            return true;
        lista.Delete();
        AtualizarBotoes();
        return true;
    }
    // Enter goes through the row's editors, from the last back to the supplier
    if (TeclaEnter(e) && foco == QLatin1String("dbItemPreco")) {
        FieldDataLink::UpdateRecord(dsFornecimento);
        focar(QStringLiteral("dbItemFornecedor"));
        return true;
    }
    // The search fills the row only while the row is being inserted or edited. In browse this
    // returns false, and FormKeyDown then swallows the F1.
    const bool editandoItem = lista.State() == DataSetState::Insert || lista.State() == DataSetState::Edit;
    if (e->key() == Qt::Key_F1 && editandoItem &&
        (foco == QLatin1String("dbItemFornecedor") || foco == QLatin1String("dbItemProduto"))) {
        const bool fornecedor = foco == QLatin1String("dbItemFornecedor");
        const QString codigo =
            ::AbrirPesquisa(fornecedor ? QStringLiteral("TPESQUISA_FORNECEDOR") : QStringLiteral("TPESQUISA_PRODUTO"));
        activateWindow();
        // An empty code means nothing was picked and leaves the row and the focus alone. Otherwise
        // the focus moves on: supplier to product, product to note.
        if (!codigo.isEmpty()) {
            lista.FieldByName(fornecedor ? QStringLiteral("FORNECEDOR") : QStringLiteral("PRODUTO")).setAsInteger(codigo.toLongLong());
            focar(fornecedor ? QStringLiteral("dbItemProduto") : QStringLiteral("dbItemAnotacao"));
        }
        return true;
    }
    return false;
}

// The order of the tests matters: the customer code first, then the card's fields, then the supply
// list, then the general keys. Several branches end in Form::FormKeyDown and so bypass the base
// register's own key handling.
bool TfrmCadContato::FormKeyDown(QKeyEvent *e)
{
    const QString foco = focusWidget() ? focusWidget()->objectName() : QString();
    if (foco == QLatin1String("dbCliente") && e->key() == Qt::Key_F1) {
        const QString codigo = ::AbrirPesquisa(QStringLiteral("TPESQUISA_CLIENTE"));
        activateWindow();
        if (!codigo.isEmpty()) {
            if (Dados().State() == DataSetState::Edit)
                Dados().Cancel();
            Carregar(codigo.toLongLong());
        }
        focar(QStringLiteral("dbCliente"));
        return true;
    }
    if (foco == QLatin1String("dbCliente") && TeclaEnter(e)) {
        bool ok = false;
        const long long codigo = qobject_cast<QLineEdit *>(focusWidget())->text().trimmed().toLongLong(&ok);
        // Text that is not a whole number, such as "12A" or nothing, clears ok and skips the load,
        // so the current customer and its unsaved changes survive. A numeric code that is not
        // found has already discarded them.
        if (!ok || !CarregarCliente(codigo)) {
            Dialogs::Information(QStringLiteral("Atenção: Código Não Encontrado No Sistema !!!"));
            focar(QStringLiteral("dbCliente"));
            return true;
        }
        return Form::FormKeyDown(e);
    }
    if (e->key() == Qt::Key_F1 && editando() && BuscarNoCampo(*this, Buscas))
        return true;
    // Enter on the last seller proposes the same seller for the next contact, replacing any
    // already there. The editor is flushed first: with 7 typed over 3, the copy would otherwise
    // still take the 3. An empty code is copied as well and clears the next seller.
    if (TeclaEnter(e) && editando() && foco == QLatin1String("dbVendedorUltimo")) {
        FieldDataLink::UpdateRecord(DATASOURCE);
        Dados().FieldByName(QStringLiteral("VENDEDOR_VISITA_PROXIMA"))
            .setValue(Dados().FieldByName(QStringLiteral("VENDEDOR_VISITA_ULTIMA")).Value());
        return Form::FormKeyDown(e);
    }
    if (TeclaEnter(e) && (foco == QLatin1String("dbVisitaUltima") || foco == QLatin1String("dbDiasLimite"))) {
        // the days limit puts a browsed record in edit; the last-contact date only works while editing
        if (!editando() && (foco != QLatin1String("dbDiasLimite") || !emEdicao()))
            return Form::FormKeyDown(e);
        // The date or limit just typed must reach the dataset before proximaVisita reads it;
        // otherwise the next contact would be worked out from the old value.
        FieldDataLink::UpdateRecord(DATASOURCE);
        proximaVisita();
        return Form::FormKeyDown(e);
    }
    if (teclaFornecimento(e, foco))
        return true;
    if (e->key() == Qt::Key_F10) {
        AbrirFormulario(QStringLiteral("TRELCONTATO_CLIENTE"));
        return true;
    }
    // Any F1 not answered above stops here and does not reach the base register.
    if (e->key() == Qt::Key_F1)
        return true;
    if ((foco == QLatin1String("dbCompradorAnotacao") || foco == QLatin1String("dbHistorico")) &&
        (TeclaEnter(e) || e->key() == Qt::Key_Up || e->key() == Qt::Key_Down || e->key() == Qt::Key_Escape))
        return false; // the memo keeps its keys
    return CadastroBase::FormKeyDown(e);
}
