/*
 * Maintains outbound invoices: the header, the product lines and the service lines, edited
 * together and stored in one transaction. The rows live in the shared datasets of DMEscrita, and
 * NumeroNFSaida tells the forms opened from here which invoice to work on; when they return, the
 * invoice is read again. An authorised invoice locks its fiscal fields and its lines, first on the
 * screen and once more inside the saving transaction, against the status in the database. Enter in
 * the grid drives the line's tax set, bases and discounts, while FormKeyDown routes the other keys
 * to the grid or to the header.
 */
#include "invoice_form.h"

#include "access_key.h"
#include "fiscal_numbering.h"
#include "invoice_records.h"
#include "invoice_records_lines.h"
#include "nfe/emission_form.h"

#include "registers/tax_set_lookup.h"
#include "registers/tax_set_open.h"
#include "sales/order_item_dataset.h"
#include "core/forms/edit_grid.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/access/register_lookup.h"
#include "core/data/conflict_retry.h"
#include "core/forms/field_layout.h"
#include "core/forms/number_panel.h"
#include "core/forms/record_values.h"
#include "core/forms/search_form.h"
#include "core/kernel/area_data_modules.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/public_pages.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/report/format_float.h"
#include "core/ui/data_link.h"
#include "core/ui/db_controls.h"
#include "core/ui/dialogs.h"
#include "core/ui/money_display.h"
#include "core/utils/nfe_key.h"
#include "core/utils/system_routines.h"

#include <QBoxLayout>
#include <QDesktopServices>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>

namespace {

Connection &conexao() { return VIVudorov->CONEXAO; }
TDMEscrita &escrita()
{
    // The form's base class is given this module's datasets in its constructor, so the module has
    // to exist before the form is created.
    if (!DMEscrita)
        throw std::logic_error("DMEscrita não foi criado");
    return *DMEscrita;
}
ClientDataSet &itens() { return escrita().SAIDA_ITEM; }
ClientDataSet &servicos() { return escrita().SAIDA_SERVICO; }

const QString kNegadaAutorizada = QStringLiteral("Alteração negada a nota fiscal já foi autorizada !!!");
const QString kExclusaoNegada = QStringLiteral("Exclusão negada a nota fiscal já foi autorizada !!!");

TLCT_NFSAIDA::GeradorEscrituracao &geradorEscrituracao()
{
    // Created at first use, so a generator can be registered during start-up whatever the order in
    // which the units are initialised. It stays empty until DefinirGeradorEscrituracao is called,
    // and sped() tests for that.
    static TLCT_NFSAIDA::GeradorEscrituracao g;
    return g;
}

CampoCadastro campo(const char *controle, const char *coluna, const char *rotulo, int largura = 80)
{
    CampoCadastro c;
    c.controle = QString::fromLatin1(controle);
    c.campo = QString::fromLatin1(coluna);
    c.rotulo = QString::fromUtf8(rotulo);
    c.largura = largura;
    return c;
}

// A place in the layout without a column of its own: montarTela puts the widgets into it by name.
// Its empty campo is why AntesDeGravar skips such entries when it compares columns.
CampoCadastro painel(const char *nome, const char *rotulo = "")
{
    CampoCadastro c;
    c.controle = QString::fromLatin1(nome);
    c.rotulo = QString::fromUtf8(rotulo);
    c.proprio = true;
    return c;
}

// The last argument says how many leading characters are stored. With 1, "Sim" and "Não" become
// "S" and "N", matching the "N" that NovoRegistro puts in CANCELADA; the 30 used for the purpose
// list is longer than any of its texts, so they are kept whole.
CampoCadastro lista(const char *controle, const char *coluna, const char *rotulo, QStringList itens, int valor = 1)
{
    CampoCadastro c = campo(controle, coluna, rotulo, 160);
    c.itens = std::move(itens);
    c.tamanhoValor = valor;
    return c;
}

// F1 in the header, while the invoice is being edited
const BuscaCampo Buscas[] = {{"dbCliente", "TPESQUISA_CLIENTE", "CLIENTE", true},
                             {"dbTransacao", "TPESQUISA_TRANSACAO_SAIDA", "TRANSACAO", true},
                             {"dbTransportador", "TPESQUISA_TRANSPORTADOR", "TRANSPORTADOR", true},
                             {"dbModelo", "TPESQUISA_MODELO", "MODELO", true},
                             {"dbSerie", "TPESQUISA_SERIE", "SERIE", true},
                             {"dbPlano", "TPESQUISA_FORMAPGTO", "FORMAPGTO", true},
                             {"dbSituacao", "TPESQUISA_SITUACAO", "SITUACAO_DOCUMENTO", true}};

// The order is also the path Enter takes, one column to the right. EnterNaGrade acts on leaving
// PRODUTO, VALOR, TOTAL_CALCULADO and CST_ICMS, so moving one of these changes when its
// calculation runs in relation to the others.
const std::vector<ColunaGrade> kColunasProduto = {
    {"ITEM", "Item", false},
    {"PRODUTO", "Produto", true},
    {"DESCRICAO", "Descrição do Produto", false},
    {"MEDIDA", "Medida", false},
    {"CFOP", "CFOP", true},
    {"QTD", "Quantidade", true},
    {"VALOR", "Valor", true},
    {"TOTAL_CALCULADO", "Total", false},
    {"CST_ICMS", "CST", true},
    {"ALIQUOTA_ICMS", "Aliquota", true},
    {"BASE_CALCULO_ICMS", "BC ICMS", true},
    {"CST_PIS", "CST", true},
    {"BASE_CALCULO_PIS", "BC PIS", true},
    {"ALIQUOTA_PIS", "Aliquota", true},
    {"CST_COFINS", "CST", true},
    {"BASE_CALCULO_COFINS", "BC COFINS", true},
    {"ALIQUOTA_COFINS", "Aliquota", true},
    {"CST_IPI", "CST", true},
    {"BASE_CALCULO_IPI", "BC IPI", true},
    {"ALIQUOTA_IPI", "Aliquota", true},
    {"BASE_CALCULO_ST", "BC ST", true},
    {"ALIQUOTA_SUBSTITUICAO", "IVA", true},
    {"SUBSTITUICAO", "Vlr ST", true},
    {"PCREDSN", "% Crédito Simples Nacional", true},
    {"ICMSSN", "Crédito ICMS", true},
};

const std::vector<ColunaGrade> kColunasServico = {
    {"ITEM", "Item", false},          {"SERVICO", "Serviço", true}, {"DESCRICAO", "Descrição", false},
    {"CFOP", "CFOP", true},           {"QTD", "Quantidade", true},  {"VALOR", "Valor", true},
    {"DESCONTO", "Desconto", true},   {"TOTAL", "Total", false},    {"ISS", "ISS", true},
    {"TOTAL_ISS", "Total ISS", false},
};

// Tells whether a dataset itself holds an open row. The lines have their own state, so this can be
// false for them while the invoice is being edited.
bool editandoDados(const ClientDataSet &ds)
{
    return ds.State() == DataSetState::Edit || ds.State() == DataSetState::Insert;
}

bool temLinha(const ClientDataSet &ds)
{
    // A row just being inserted counts although the dataset may still be empty; without that, the
    // first line of a new invoice could not be handled.
    return ds.Active() && (!ds.IsEmpty() || ds.State() == DataSetState::Insert);
}

void definir(ClientDataSet &ds, const char *coluna, const QVariant &v)
{
    ds.FieldByName(QString::fromLatin1(coluna)).setValue(v);
}

QString texto(ClientDataSet &ds, const char *coluna)
{
    return ds.FieldByName(QString::fromLatin1(coluna)).AsString().trimmed();
}

int inteiro(const QVariant &v) { return dbvalue::isNull(v) ? 0 : int(dbvalue::toInt(v)); }

// the lines' place: asks for little height, so the header and the totals
// stay in view, and takes what the window leaves
class PainelLinhas : public QWidget
{
public:
    using QWidget::QWidget;
    QSize sizeHint() const override { return {600, 220}; }
};

// the NF-e status as read with the row (null: 0)
int statusLido(ClientDataSet &ds)
{
    // The old value is used because dbStatus lets a user type into NFESTATUS: a status typed but
    // not saved neither locks nor unlocks the invoice.
    return inteiro(ds.FieldByName(QStringLiteral("NFESTATUS")).OldValue());
}

} // namespace

// ---------------------------------------------------------------- the form

const QStringList &TLCT_NFSAIDA::CamposFiscais()
{
    // what the authorised document says, and the status that says it is
    static const QStringList campos = {
        QStringLiteral("dbNF"),         QStringLiteral("dbEmissao"),    QStringLiteral("dbCliente"),
        QStringLiteral("dbChave"),      QStringLiteral("dbModelo"),     QStringLiteral("dbSerie"),
        QStringLiteral("dbTransacao"),  QStringLiteral("dbTransportador"), QStringLiteral("cboCancelada"),
        QStringLiteral("dbSituacao"),   QStringLiteral("dbStatus"),     QStringLiteral("cboFinalidade"),
        QStringLiteral("cboDevolucao"), QStringLiteral("dbNFeRef")};
    // These are control names, not columns: atualizarTela disables them on the screen, and
    // AntesDeGravar finds their columns through the form's field table. Header fields left out,
    // such as dbPlano and dbDocumentoFinal, are what a super user can still change on an
    // authorised invoice.
    return campos;
}

DefinicaoCadastro TLCT_NFSAIDA::definicao()
{
    // the number is drawn when the new invoice starts
    DefinicaoCadastro d = CabecalhoDocumento(QStringLiteral("TLCT_NFSAIDA"), QStringLiteral("MANUTENÇÃO  DE SAIDA NOTAS FISCAIS"),
                                             QStringLiteral("NF_SAIDA"), QStringLiteral("NUMERO"));
    d.campoNome = QStringLiteral("CLIENTE");
    d.auditoria = {QStringLiteral("LACTO_USUARIO"), QStringLiteral("LACTO_TERMINAL"), QStringLiteral("LACTO_DATA"),
                   QStringLiteral("LACTO_HORA")};
    d.auditoria.terminalNomeProprio = true;
    d.comConsultar = false;
    d.comImprimir = false;
    d.focoNovo = QStringLiteral("dbNF");
    d.teclas = {QStringLiteral("F2 - Novo"),     QStringLiteral("F3 - Alterar"), QStringLiteral("F4 - Excluir"),
                QStringLiteral("F5 - Gravar"),   QStringLiteral("F6 - Cancelar"), QStringLiteral("F7 - NFe"),
                QStringLiteral("F8 - SPED"),     QStringLiteral("F9 - Sair"),    QStringLiteral("F10 - Ferramentas")};
    CampoCadastro emissao = campo("dbEmissao", "EMISSAO", "Data Emissão", 90);
    emissao.mascara = QStringLiteral("!99/99/9999;1;_");
    CampoCadastro ultimo = painel("pnlUltimo", "Último");
    ultimo.largura = 100;
    CampoCadastro pedido = painel("pnlPedido", "Pedido");
    pedido.largura = 140;
    CampoCadastro chave = campo("dbChave", "CHAVE", "Chave Acesso", 330);
    CampoCadastro ref = campo("dbNFeRef", "NFEREF", "NFe Referênciada", 330);
    CampoCadastro numero = painel("pnlNumero", "Número Lançamento");
    numero.largura = 100;
    CampoCadastro grade = painel("pnlItens");
    // The grid's panel takes the height left over, which is where montarTela places both line
    // grids.
    grade.preenche = true;
    // The order gives the layout, each code being followed by the panel for its description.
    // montarTela looks the panels up by these names, so a renamed panel has to be renamed there
    // too.
    d.campos = {numero,
                ultimo,
                campo("dbNF", "NF", "Nota Fiscal"),
                emissao,
                painel("pnlDiaSemana"),
                campo("dbCliente", "CLIENTE", "Cliente"),
                painel("pnlCliente"),
                campo("dbTransacao", "TRANSACAO", "Transação"),
                painel("pnlTransacao"),
                campo("dbTransportador", "TRANSPORTADOR", "Transportador"),
                painel("pnlTransportador"),
                campo("dbModelo", "MODELO", "Modelo"),
                painel("pnlModelo"),
                campo("dbSerie", "SERIE", "Série"),
                painel("pnlSerie"),
                campo("dbPlano", "FORMAPGTO", "Forma Pagamento"),
                painel("pnlPlano"),
                campo("dbSituacao", "SITUACAO_DOCUMENTO", "Situação Documento"),
                painel("pnlSituacao"),
                pedido,
                chave,
                campo("dbDocumentoFinal", "DOCUMENTO_FINAL", "Documento Final"),
                lista("cboCancelada", "CANCELADA", "Cancelada", {QStringLiteral("Sim"), QStringLiteral("Não")}),
                campo("dbStatus", "NFESTATUS", "Status NFe"),
                SoExibe(campo("dbRecibo", "NFERECIBO", "Recibo NFe", 130)),
                SoExibe(campo("dbProtocolo", "PROTOCOLO", "Protocolo NFe", 150)),
                lista("cboFinalidade", "FINALIDADE_EMISSAO", "Finalidade",
                      {QStringLiteral("1= NF-e normal"), QStringLiteral("2= NF-e complementar"),
                       QStringLiteral("3= NF-e de ajuste"), QStringLiteral("4= Devolução/Retorno")},
                      30),
                ref,
                lista("cboDevolucao", "DEVOLUCAO", "Devolução", {QStringLiteral("SIM"), QStringLiteral("NÃO")}),
                grade,
                painel("pnlTotais")};
    return d;
}

DefinicaoDocumento TLCT_NFSAIDA::documento()
{
    // The table, column and generator named here have to agree with those FormShow passes to
    // AjustarGerador, or the adjustment would act on another sequence than the one that numbers
    // new invoices.
    DefinicaoDocumento d = DocumentoNumerado(QStringLiteral("dbNumero"), QStringLiteral("pnlNumero"), QStringLiteral("NUMERO"),
                                             QStringLiteral("NF_SAIDA"), QStringLiteral("GEN_NUMERO_SAIDA"));
    // "Último" stands in its own labelled panel; the highest number is UltimaNotaSaida's
    d.painelUltimo = QStringLiteral("pnlUltimo");
    d.nomeUltimo = QStringLiteral("pnlUltimoValor");
    d.rotuloUltimo = RotuloUltimo::Sem;
    d.focoEsc = QStringLiteral("dbNF");
    d.baixo = RegraBaixo::SoGrava;
    d.posicaoMenu = QPoint(280, 80);
    return d;
}

TLCT_NFSAIDA::TLCT_NFSAIDA(QWidget *parent)
    : CadastroDocumento(definicao(), documento(), conexao(), escrita().SQL_SAIDA, escrita().SAIDA, parent)
{
    // The tools menu comes after the screen; both need the base class ready, as they use its
    // panels, actions and datasets.
    montarTela();
    montarFerramentas();
}

TLCT_NFSAIDA::~TLCT_NFSAIDA() = default;

void TLCT_NFSAIDA::DefinirGeradorEscrituracao(GeradorEscrituracao gerador) { geradorEscrituracao() = std::move(gerador); }

void TLCT_NFSAIDA::montarTela()
{
    auto nome = [this](const char *painelNome, const char *campoNome, int largura = 240) {
        return NomeNoPainel(*this, QString::fromLatin1(painelNome), QString::fromLatin1(campoNome), largura);
    };
    // the internal number of the invoice on show, and where one is typed to open it
    dbNumero = MontarCaixaNumero();
    pnlUltimo = MontarUltimo();
    nome("pnlDiaSemana", "DIA_SEMANA", 120);
    nome("pnlCliente", "NOME_CLIENTE");
    nome("pnlTransacao", "NOME_TRANSACAO");
    nome("pnlTransportador", "NOME_TRANSPORTADOR");
    nome("pnlModelo", "NOME_MODELO");
    nome("pnlSerie", "NOME_SERIE");
    nome("pnlPlano", "NOME_PLANO");
    nome("pnlSituacao", "NOME_SITUACAO");
    nome("pnlPedido", "PEDIDO", 80)->setObjectName(QStringLiteral("dbPedido"));
    cmdPedido = BotaoNoPainel(QStringLiteral("pnlPedido"), QStringLiteral("cmdPedido"), QStringLiteral("..."));
    cmdPedido->setFixedWidth(28);
    connect(cmdPedido, &QPushButton::clicked, this, [this] {
        // AbrirFormulario is called here directly from a button, so the right to the orders menu
        // is tested first.
        if (!AcessoMenu(QStringLiteral("MNUPEDIDOS"))) {
            Dialogs::Warning(QStringLiteral("Acesso negado !\rUsuário sem permissão !"));
            return;
        }
        // Tells the order form which order to show; 0 stands for none when no invoice is on show.
        PedidoSelecionado = temLinha(Dados()) ? int(InteiroDaColuna(Dados(), "PEDIDO")) : 0;
        AbrirFormulario(QStringLiteral("TLCT_VENDA"));
        activateWindow();
    });

    // the product lines take the height left; the service lines below them
    DSITEM = new DataSource(&itens(), this);
    DSITEM->setObjectName(QStringLiteral("DSITEM"));
    ShowAsMoney(DSITEM, {QStringLiteral("VALOR"), QStringLiteral("DESCONTO"), QStringLiteral("TOTAL"),
                         QStringLiteral("TOTAL_CALCULADO"), QStringLiteral("BASE_CALCULO_ICMS"),
                         QStringLiteral("BASE_CALCULO_PIS"), QStringLiteral("BASE_CALCULO_COFINS"),
                         QStringLiteral("BASE_CALCULO_IPI"), QStringLiteral("BASE_CALCULO_ST"), QStringLiteral("ICMS"),
                         QStringLiteral("PIS"), QStringLiteral("COFINS"), QStringLiteral("IPI"),
                         QStringLiteral("SUBSTITUICAO"), QStringLiteral("ICMSSN")});
    ShowAsMoney(DATASOURCE, {QStringLiteral("TOTAL_PRODUTO"), QStringLiteral("DESCONTO"), QStringLiteral("TOTAL")});
    // The permission is passed as a function and not as a value, so the grid's answer follows the
    // current edit state and status rather than those at the time the screen was built.
    dbgITEM = MontarGradeItens(new ModeloGradeEditavel(kColunasProduto), DSITEM, {}, QStringLiteral("dbgITEM"),
                               [this] { return podeEditarLinhas(); });
    dbgITEM->pontoViraVirgula = true; // "," and "." both enter ","
    dbgITEM->setMinimumHeight(110);
    // many columns: the description keeps a readable width and the grid scrolls sideways
    if (const int descricao = dbgITEM->modeloGrade()->coluna(QStringLiteral("DESCRICAO")); descricao >= 0) {
        dbgITEM->horizontalHeader()->setSectionResizeMode(descricao, QHeaderView::Interactive);
        dbgITEM->horizontalHeader()->resizeSection(descricao, 260);
    }
    dbgITEM->OnEnter = [this](const QString &c) { EnterNaGrade(dbgITEM, c); };
    DSSERVICO = new DataSource(&servicos(), this);
    DSSERVICO->setObjectName(QStringLiteral("DSSERVICO"));
    ShowAsMoney(DSSERVICO, {QStringLiteral("VALOR"), QStringLiteral("DESCONTO"), QStringLiteral("TOTAL"),
                            QStringLiteral("TOTAL_ISS")});
    dbgSERVICO = MontarGradeItens(new ModeloGradeEditavel(kColunasServico), DSSERVICO, {}, QStringLiteral("dbgSERVICO"),
                                  [this] { return podeEditarLinhas(); });
    dbgSERVICO->setMinimumHeight(70);
    dbgSERVICO->setMaximumHeight(120);
    dbgSERVICO->OnEnter = [this](const QString &c) { EnterNaGrade(dbgSERVICO, c); };
    // Both grids share one panel: the products take the stretch, the services stay between the two
    // heights set above, so a tall window gives its extra space to the product lines.
    auto *linhas = new PainelLinhas(this);
    linhas->setObjectName(QStringLiteral("pnlLinhas"));
    linhas->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto *v = new QVBoxLayout(linhas);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(dbgITEM, 1);
    v->addWidget(dbgSERVICO);
    ColocarNoPainel(QStringLiteral("pnlItens"), linhas);

    cmdConsultarNFe = new QPushButton(QStringLiteral("Consultar NFe - Portal Nacional da NF-e"), this);
    cmdConsultarNFe->setObjectName(QStringLiteral("cmdConsultarNFe"));
    // Keeps the focus in the field or grid cell being edited when the button is clicked.
    cmdConsultarNFe->setFocusPolicy(Qt::NoFocus);
    connect(cmdConsultarNFe, &QPushButton::clicked, this, [] {
        QDesktopServices::openUrl(EnderecoSite(EnderecoConsulta(
            "CONSULTAS/PORTAL_NFE", "www.nfe.fazenda.gov.br/portal/consultaRecaptcha.aspx?tipoConsulta=resumo")));
    });
    ColocarNoPainel(QStringLiteral("pnlTotais"), cmdConsultarNFe);
    EsticarPainel(QStringLiteral("pnlTotais"));
    ColocarNoPainel(QStringLiteral("pnlTotais"), new QLabel(QStringLiteral("Total Produtos"), this));
    nome("pnlTotais", "TOTAL_PRODUTO", 110);

    // the toolbar's own actions
    auto acao = [this](const char *nomeAcao, const char *rotulo, int tag, Qt::Key tecla) {
        // The tag links the button and its key to the switch in Manutencao, where 7, 8 and 10 are
        // handled; atualizarTela also finds the tools action by its tag 10.
        Action *a = ActionList_Botoes->add(QString::fromLatin1(nomeAcao), QString::fromUtf8(rotulo), tag,
                                           QKeySequence(tecla), true);
        TB_OPCAO->addAction(a);
    };
    acao("acNFe", "NFe", 7, Qt::Key_F7);
    acao("acSPED", "SPED", 8, Qt::Key_F8);
    acao("acFerramentas", "Ferra&mentas", 10, Qt::Key_F10);

    // Moving to another row, entering or leaving edit mode and changing a field can each alter
    // what is locked, so all three lead to the same refresh.
    connect(DATASOURCE, &DataSource::dataChanged, this, [this] { atualizarTela(); });
    connect(DATASOURCE, &DataSource::stateChanged, this, [this] { atualizarTela(); });
    connect(DATASOURCE, &DataSource::fieldChanged, this, [this] { atualizarTela(); });
}

void TLCT_NFSAIDA::montarFerramentas()
{
    MNUFerramentas = new QMenu(this);
    MNUFerramentas->setObjectName(QStringLiteral("MNUFerramentas"));
    auto entrada = [this](const char *nomeEntrada, const char *rotulo, std::function<void()> faz) {
        EntradaDoMenu(MNUFerramentas, nomeEntrada, rotulo, std::move(faz));
    };
    // the forms that work on the invoice on show leave it changed: shown again
    auto sobreANota = [this](const char *classe) {
        // The number is set before the form opens and read again after it closes, because that
        // form may change it: the consultation puts the invoice it found in NumeroNFSaida, and
        // this form then shows that one. Only the pointer to the class name is captured, so it has
        // to be a string that outlives the menu, as the literals below do.
        return [this, classe] {
            NumeroNFSaida = numeroAtual();
            AbrirFormulario(QString::fromLatin1(classe));
            activateWindow();
            AbrirNotaFiscal(NumeroNFSaida);
        };
    };
    entrada("MNUFechamento", "A - Fechamento - Nota Fiscal", sobreANota("TFECHAMENTO_NFSAIDA"));
    entrada("MNUProdutos", "&B - Cadastro - Produtos", [this] {
        AbrirFormularioMenu(QStringLiteral("MNUProdutos"), QStringLiteral("TfrmCadProduto_Simples"));
        activateWindow();
    });
    entrada("MNUNumeracao", "&C - Numeração Sequencial - Nota Fiscal", [this] {
        AbrirFormulario(QStringLiteral("TCADNF"));
        activateWindow();
    });
    entrada("MNUConsulta", "&D - Consulta Nota Fiscal", sobreANota("TCONSULTA_NFSAIDA"));
    entrada("MNUDevolucao", "&E - Gerar - Devolução  Cliente", sobreANota("TFrmDevolucaoSaida"));
    entrada("MNUXmlNFe", "&F - XML da NFe", [this] {
        if (const int numero = numeroAtual())
            MostrarXMLNFe(this, numero);
    });
    entrada("MNUNotaFiscalEletronica", "&G - Nota Fiscal Eletrônica - Arquivo Texto", sobreANota("TfrmNFE"));
}

void TLCT_NFSAIDA::MostrarFerramentas()
{
    // Most entries reopen the shared datasets on returning, which would drop an edit in progress,
    // so the menu stays shut while editing. atualizarTela disables the action under the same
    // condition.
    if (!editando())
        MNUFerramentas->popup(documento().posicaoMenu);
}

int TLCT_NFSAIDA::numeroAtual() { return NumeroDocumento(); }

std::vector<ClientDataSet *> TLCT_NFSAIDA::LinhasDoDocumento() { return {&itens(), &servicos()}; }

bool TLCT_NFSAIDA::autorizada()
{
    // Judged by the status as it was read, so it can lag behind the database; deleting and saving
    // check again there.
    ClientDataSet &ds = Dados();
    return temLinha(ds) && statusLido(ds) == kNFeAutorizada;
}

// The super right plays no part here: the lines of an authorised invoice stay closed for every
// user, also for one whom PodeAlterar lets into edit mode.
bool TLCT_NFSAIDA::podeEditarLinhas() { return editando() && !autorizada(); }

void TLCT_NFSAIDA::focarCampo(const char *nomeControle) { FocarControle(QString::fromLatin1(nomeControle)); }

void TLCT_NFSAIDA::atualizarTela()
{
    // Enables as well as disables, so the fields come back when an open invoice follows an
    // authorised one. The grids depend on more than the lock: they also need the invoice to be in
    // edit mode.
    const bool travada = autorizada();
    for (const QString &n : CamposFiscais())
        if (QWidget *w = controle(n))
            w->setEnabled(!travada);
    LiberarDigitacao({dbgITEM, dbgSERVICO}, podeEditarLinhas());
    if (Action *a = acao(10))
        a->setEnabled(!editando());
}

void TLCT_NFSAIDA::FormShow()
{
    AbrirNoTamanho(this, QSize(kLarguraMaximaJanela, kAlturaMaximaJanela));
    Form::FormShow();
    {
        AguardeProcessando aguarde;
        // raised to the highest stored number, never lowered: a number
        // handed out to an invoice not stored (or abandoned) is not handed out again
        AjustarGerador(conexao(), QStringLiteral("NF_SAIDA"), QStringLiteral("NUMERO"),
                       QStringLiteral("GEN_NUMERO_SAIDA"));
        MostraUltimo();
        // Opens the invoice another form left in NumeroNFSaida. With 0 the form starts empty, and
        // the focus goes to the box where a number can be typed.
        AbrirNotaFiscal(NumeroNFSaida);
    }
    focarCampo("dbNumero");
}

long long TLCT_NFSAIDA::MostraUltimo() { return MostrarUltimo(pnlUltimo, UltimaNotaSaida(conexao(), EmpresaAtual)); }

bool TLCT_NFSAIDA::AbrirDocumento(int numero)
{
    // The answer is taken from the header dataset after opening, so a number without an invoice
    // gives false and leaves the form empty.
    AbrirNotaFiscal(numero);
    return temLinha(Dados());
}

void TLCT_NFSAIDA::AbrirNotaFiscal(int numero)
{
    // The header, the lines and the book rows are all opened on the same key of company and
    // number, so they belong to one invoice even when it is not found. Callers pass 0 to clear the
    // form. Pending changes have to be saved or dropped beforehand, as reopening replaces the
    // rows.
    TDMEscrita &e = escrita();
    const QVariantList chave{EmpresaAtual, numero};
    AbrirConsulta(e.SQL_SAIDA, e.SAIDA, chave);
    // A number that finds no header becomes 0, which nfe() and the forms opened from here can tell
    // from a real invoice.
    NumeroNFSaida = e.SAIDA.IsEmpty() ? 0 : numero;
    AbrirConsulta(e.SQL_SAIDA_ITEM, e.SAIDA_ITEM, chave);
    AbrirConsulta(e.SQL_SAIDA_SERVICO, e.SAIDA_SERVICO, chave);
    AbrirConsulta(e.SQL_SAIDA_ESCRITA, e.SAIDA_ESCRITA, chave);
    AbrirConsulta(e.SQL_SAIDA_ACUMULADOR, e.SAIDA_ACUMULADOR, chave);
    AbrirConsulta(e.SQL_SAIDA_IPI, e.SAIDA_IPI, chave);
    AbrirConsulta(e.SQL_SAIDA_SUBSTITUICAO, e.SAIDA_SUBSTITUICAO, chave);
    // The federal rows belong to another data module, which may not have been created; the rest of
    // the invoice opens without it.
    if (DMEscrita_Saida)
        AbrirConsulta(DMEscrita_Saida->SQL_FEDERAL, DMEscrita_Saida->FEDERAL, chave);
    // Last, because the buttons and the lock depend on the rows just read.
    AtualizarBotoes();
    atualizarTela();
}

void TLCT_NFSAIDA::NovoRegistro(ClientDataSet &ds)
{
    const int numero = int(LancamentoNFSaida(conexao()));
    NumeroNFSaida = numero;
    definir(ds, "NUMERO", numero);
    // The issue date starts on the first day of the working period: year "2024" and month "3" give
    // 1 March 2024. A text that is not a number converts to 0, which makes the date invalid, and
    // the first day of the current month is used instead.
    const QDate competencia(AnoCompetencia.trimmed().toInt(), MesCompetencia.trimmed().toInt(), 1);
    definir(ds, "EMISSAO", competencia.isValid() ? competencia : QDate(QDate::currentDate().year(),
                                                                      QDate::currentDate().month(), 1));
    // Zero means that no fiscal number has been given yet; abrirDaNF does not search for
    // duplicates of it.
    definir(ds, "NF", 0);
    definir(ds, "SITUACAO_DOCUMENTO", 0);
    definir(ds, "CANCELADA", QStringLiteral("N"));
    definir(ds, "ROMANEIO", 0);
    definir(ds, "FRETE_TIPO", QStringLiteral("9"));
    definir(ds, "MENSAGEM", 0);
    CarimbarAuditoria(ds);
    // The line datasets are opened on the new number so the grids no longer hold the lines of the
    // invoice shown before, and lines added now belong to this one.
    const QVariantList chave{EmpresaAtual, numero};
    AbrirConsulta(escrita().SQL_SAIDA_ITEM, itens(), chave);
    AbrirConsulta(escrita().SQL_SAIDA_SERVICO, servicos(), chave);
}

bool TLCT_NFSAIDA::PodeAlterar()
{
    // A super user may start editing an authorised invoice, but gains only the header fields
    // outside CamposFiscais. The fiscal controls and the lines stay disabled, and AntesDeGravar
    // checks the same rule once more.
    if (autorizada() && !SuperNoModulo()) {
        Dialogs::Information(kNegadaAutorizada);
        return false;
    }
    return true;
}

void TLCT_NFSAIDA::FocarEdicao()
{
    // On an authorised invoice dbNF is disabled and could not take the focus; dbPlano is a field
    // that stays open there.
    focarCampo(autorizada() ? "dbPlano" : "dbNF");
}

void TLCT_NFSAIDA::Manutencao(ClientDataSet &dados, int tag)
{
    switch (tag) {
    case 6:
        // Cancelling a new invoice can leave the header dataset empty. The form is then opened on
        // 0, so the lines and book rows of the dropped number disappear with it.
        if (CancelarDocumento(dados) && dados.IsEmpty())
            AbrirNotaFiscal(0);
        return;
    case 7:
        nfe();
        break;
    case 8:
        sped();
        break;
    case 10:
        MostrarFerramentas();
        break;
    default:
        // Everything not handled here belongs to the base class, and the early return skips the
        // button refresh below.
        CadastroBase::Manutencao(dados, tag);
        return;
    }
    AtualizarBotoes();
}

void TLCT_NFSAIDA::nfe()
{
    if (editando())
        return;
    // The emission form works on the invoice named in NumeroNFSaida. Afterwards the invoice is
    // read again, so a status changed there shows at once and the lock follows it.
    NumeroNFSaida = numeroAtual();
    if (NumeroNFSaida == 0) {
        Dialogs::Information(QStringLiteral("Nota Fiscal não Encontrada !"));
        return;
    }
    AbrirFormulario(QStringLiteral("TfrmSPEDNFe"));
    activateWindow();
    AbrirNotaFiscal(NumeroNFSaida);
}

void TLCT_NFSAIDA::sped()
{
    const int numero = numeroAtual();
    if (editando() || numero == 0)
        return;
    // The book form needs rows to show, so an invoice without them gets them generated first. The
    // generator is registered from outside; while there is none, the user is told and nothing
    // opens.
    if (escrita().SAIDA_ESCRITA.IsEmpty()) {
        const GeradorEscrituracao &gerar = geradorEscrituracao();
        if (!gerar) {
            Dialogs::Information(QString::fromUtf8(AvisoFormularioIndisponivel));
            return;
        }
        Dialogs::Information(QStringLiteral("Atenção: Essa Nota Fiscal Não Esta Escriturada \rA Escrituração será gerada."));
        try {
            // Declared inside the try, so the wait notice is already gone when the handler shows
            // its error dialog.
            AguardeProcessando aguarde;
            gerar(conexao(), EmpresaAtual, numero);
        } catch (const DbError &e) {
            Dialogs::Error(e.message());
            return;
        }
        // Brings the rows just generated into the shared datasets before the book form opens over
        // them.
        AbrirNotaFiscal(numero);
    }
    NumeroNFSaida = numero;
    AbrirFormulario(QStringLiteral("TfrmNFSAIDA_ESCRITURA"));
    activateWindow();
    AbrirNotaFiscal(numero);
}

void TLCT_NFSAIDA::Excluir(ClientDataSet &)
{
    const int numero = numeroAtual();
    if (numero == 0)
        return;
    // A quick refusal based on the status already loaded. ExcluirNotaSaida can still answer
    // Autorizada when the status has changed since, and that case is handled below.
    if (autorizada()) {
        Dialogs::Information(kExclusaoNegada);
        return;
    }
    if (!Dialogs::Confirm(QStringLiteral("Confirma a Exclusão ?")))
        return;
    ExclusaoNotaSaida r;
    try {
        AguardeProcessando aguarde;
        r = ExcluirNotaSaida(conexao(), EmpresaAtual, numero);
    } catch (const DbError &e) {
        Dialogs::Error(e.message());
        return;
    }
    if (r == ExclusaoNotaSaida::Autorizada) {
        // authorised elsewhere since it was read
        AbrirNotaFiscal(numero);
        Dialogs::Information(kExclusaoNegada);
        return;
    }
    // The deleted invoice is still in the datasets, so the form is cleared; the highest number is
    // read again because the deleted invoice may have held it.
    AbrirNotaFiscal(0);
    MostraUltimo();
    focarCampo("dbNumero");
}

bool TLCT_NFSAIDA::Validar()
{
    // the line being typed goes with the invoice
    dbgITEM->fecharEditor();
    dbgSERVICO->fecharEditor();
    // A line still in edit or insert state is posted to its dataset, so that it is among the
    // changes AntesDeGravar applies. Closing the editors comes first, because a cell's text has to
    // reach the row before the row is posted.
    for (ClientDataSet *l : {&itens(), &servicos()})
        if (editandoDados(*l))
            l->Post();
    return true;
}

void TLCT_NFSAIDA::AntesDeGravar(Connection &c, ClientDataSet &dados, bool inserindo)
{
    // Stays empty for a new invoice, which has no stored row to lock and no earlier status to
    // compare.
    std::optional<int> status;
    if (!inserindo) {
        // the invoice row first, its status read under the lock: an invoice
        // whose NF-e status changed elsewhere since it was read is not saved over
        status = TravarNotaSaida(c, EmpresaAtual, int(InteiroDaColuna(dados, "NUMERO")));
        // A row that no longer exists is treated like one whose status moved: both mean the copy
        // on the screen is out of date.
        if (!status || *status != statusLido(dados))
            throw RegistroAlteradoPorOutroUsuario();
        if (*status == kNFeAutorizada) {
            // Any pending line change counts as fiscal, and so does any difference in a column of
            // CamposFiscais. A super user who changes FORMAPGTO alone gets through; changing SERIE
            // as well, or touching one line, refuses the whole save. The disabled controls should
            // prevent this already, but this check holds at the moment of writing.
            bool fiscalMudou = itens().ChangeCount() > 0 || servicos().ChangeCount() > 0;
            for (const CampoCadastro &cc : CadastroBase::definicao().campos)
                if (!cc.campo.isEmpty() && CamposFiscais().contains(cc.controle)) {
                    const Field &f = dados.FieldByName(cc.campo);
                    fiscalMudou = fiscalMudou || f.Value() != f.OldValue();
                }
            if (!SuperNoModulo() || fiscalMudou)
                throw DbError(kNegadaAutorizada, DbError::Kind::Validation);
        }
    }
    if (texto(dados, "TIPO_FRETE").isEmpty())
        definir(dados, "TIPO_FRETE", QStringLiteral("9"));
    // the access key: the issuer as the company's row holds it now
    DadosChaveNota k;
    // Null columns become empty text, and a company row that is not found leaves both values
    // unset; the key calculation receives them as they are.
    if (const auto e = PrimeiraLinha(c, "SELECT UF, CNPJ FROM EMPRESA WHERE EMPRESA = :EMPRESA", {EmpresaAtual})) {
        k.ufEmitente = dbvalue::isNull((*e)[0]) ? QString() : dbvalue::toString((*e)[0]);
        k.cnpjEmitente = dbvalue::isNull((*e)[1]) ? QString() : dbvalue::toString((*e)[1]);
    }
    k.modelo = int(InteiroDaColuna(dados, "MODELO"));
    k.emissao = dados.FieldByName(QStringLiteral("EMISSAO")).AsDate();
    k.serie = dados.FieldByName(QStringLiteral("SERIE")).AsString();
    k.nf = InteiroDaColuna(dados, "NF");
    const QString gravada = texto(dados, "CHAVE");
    const QString nova = ChaveAcessoDaNota(gravada, status ? status : std::optional<int>(), k);
    // The column is touched only when the key differs, so an unchanged key does not count as an
    // edit. An empty result is stored as null rather than as empty text.
    if (nova != gravada) {
        if (nova.isEmpty())
            dados.FieldByName(QStringLiteral("CHAVE")).Clear();
        else
            definir(dados, "CHAVE", nova);
    }
    // the lines go in the invoice's transaction; a refused one undoes it all
    AplicarNaTransacao(itens(), QStringLiteral("A gravação dos itens foi recusada pelo banco de dados."));
    AplicarNaTransacao(servicos(), QStringLiteral("A gravação dos serviços foi recusada pelo banco de dados."));
}

void TLCT_NFSAIDA::AtualizarParametro(Connection &c)
{
    // Writes the invoice's choices back to the customer, which enterCliente proposes on the next
    // new invoice. The payment form is proposed there too but is not written back here, so it
    // stays as the customer's record has it. It runs on the connection of the saving transaction,
    // so a failed save leaves the customer unchanged.
    ClientDataSet &n = Dados();
    ::Query q(&c);
    q.setSQL(QStringLiteral("UPDATE CLIENTE SET TRANSACAO = :TRANSACAO, TRANSPORTADOR = :TRANSPORTADOR, "
                            "NF_MODELO = :MODELO, NF_SERIE = :SERIE WHERE CLIENTE = :CLIENTE"));
    q.setParam(QStringLiteral("TRANSACAO"), InteiroDaColuna(n, "TRANSACAO"));
    q.setParam(QStringLiteral("TRANSPORTADOR"), InteiroDaColuna(n, "TRANSPORTADOR"));
    q.setParam(QStringLiteral("MODELO"), InteiroDaColuna(n, "MODELO"));
    q.setParam(QStringLiteral("SERIE"), n.FieldByName(QStringLiteral("SERIE")).Value());
    q.setParam(QStringLiteral("CLIENTE"), InteiroDaColuna(n, "CLIENTE"));
    ExecutarAguardando(q);
}

bool TLCT_NFSAIDA::Grava()
{
    // Takes over the text of the focused control before anything is checked; otherwise the last
    // field typed could miss the save.
    FieldDataLink::UpdateRecord(DATASOURCE);
    if (!editando())
        return false;
    // Kept from before the save, for reading the same invoice again afterwards with the values the
    // database now holds.
    const int numero = numeroAtual();
    bool gravou = false;
    std::optional<QString> erroChave;
    {
        AguardeProcessando aguarde;
        try {
            // the invoice, its lines and the customer's defaults together
            gravou = GravarNumaTransacao([this](Connection &c) { AtualizarParametro(c); });
        } catch (const ErroChaveNFe &e) {
            // Only remembered here: the dialog has to wait until the block ends and the wait
            // notice closes.
            erroChave = e.mensagem();
        }
    }
    if (!gravou) {
        // A failed save can end in two ways. While the invoice is still being edited, the lines
        // keep their changes so the user can correct and retry; once the edit has been given up,
        // the pending lines are dropped too, or they would be left without the header they go
        // with.
        if (!editando()) {
            itens().CancelUpdates();
            servicos().CancelUpdates();
        }
        if (erroChave)
            Dialogs::Error(*erroChave);
        return false;
    }
    AbrirNotaFiscal(numero);
    MostraUltimo();
    return true;
}

// ---------------------------------------------------------------- header keys

void TLCT_NFSAIDA::abrirDaNF()
{
    // The number just typed is still in the control when Enter arrives, so it is moved to the
    // dataset before the search.
    FieldDataLink::UpdateRecord(DATASOURCE);
    ClientDataSet &ds = Dados();
    if (!temLinha(ds))
        return;
    const long long nf = InteiroDaColuna(ds, "NF");
    if (nf == 0)
        return;
    // The invoice on show is passed in so that it does not find itself as its own duplicate.
    const std::optional<int> outra = NotaSaidaComNF(conexao(), EmpresaAtual, nf, numeroAtual());
    if (!outra)
        return;
    if (ds.State() == DataSetState::Insert) {
        ds.Cancel(); // the new invoice is dropped; its number stays unused
    } else if (!PodeDescartar()) {
        // Changes to an existing invoice are not thrown away without PodeDescartar agreeing; on a
        // refusal the form stays on the current invoice.
        return;
    }
    // The pending lines go before the datasets are opened on the other invoice, as they belong to
    // the one being left.
    DescartarLinhas();
    AbrirNotaFiscal(*outra);
    Dialogs::Information(QStringLiteral("Já Existe um lançamento com essa numeração !!!"));
    focarCampo("dbNumero");
}

void TLCT_NFSAIDA::enterCliente()
{
    ClientDataSet &n = Dados();
    // The customer's defaults are proposed on a new invoice alone: pressing Enter on the customer
    // of a stored one must not replace the terms it was saved with.
    if (n.State() != DataSetState::Insert)
        return;
    FieldDataLink::UpdateRecord(DATASOURCE);
    const auto c = PrimeiraLinha(conexao(),
                         "SELECT TRANSACAO, FORMAPGTO, TRANSPORTADOR, NF_MODELO, NF_SERIE FROM CLIENTE "
                         "WHERE CLIENTE = :CLIENTE",
                         {InteiroDaColuna(n, "CLIENTE")});
    if (!c)
        return;
    // Matched by position with the SELECT above, NF_MODELO going to MODELO and NF_SERIE to SERIE,
    // so both lists have to change together. A null default leaves the invoice's own value in
    // place.
    const char *colunas[] = {"TRANSACAO", "FORMAPGTO", "TRANSPORTADOR", "MODELO", "SERIE"};
    for (int k = 0; k < 5; ++k)
        if (!dbvalue::isNull((*c)[k]))
            definir(n, colunas[k], (*c)[k]);
}

void TLCT_NFSAIDA::buscarNoCabecalho(const QString &controleNome)
{
    // A control without an entry in the table has no search, and the loop ends without doing
    // anything.
    for (const BuscaCampo &b : Buscas)
        if (controleNome == QLatin1String(b.controle)) {
            EscreverRespostaPesquisa(*this, QString::fromLatin1(b.pesquisa), QString::fromLatin1(b.coluna),
                                     b.somenteEscolha);
            activateWindow();
            if (QWidget *w = controle(controleNome))
                w->setFocus();
            return;
        }
}

bool TLCT_NFSAIDA::FormKeyDown(QKeyEvent *e)
{
    // The grids are asked first, because keys such as Delete, Insert and Ctrl+C mean something
    // else there than in the header. True ends the key here; false leaves it to the focused
    // widget.
    QWidget *w = focusWidget();
    const QString foco = w ? w->objectName() : QString();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    GradeEditavel *grade = nullptr;
    // While a cell is being edited the focus is on its editor, a child of the grid, so descendants
    // count as the grid too.
    for (GradeEditavel *g : {dbgITEM, dbgSERVICO})
        if (w && (w == g || g->isAncestorOf(w)))
            grade = g;

    if (grade) {
        ClientDataSet &l = grade == dbgITEM ? itens() : servicos();
        switch (e->key()) {
        case Qt::Key_F1:
            buscarNaGrade(grade);
            return true;
        case Qt::Key_Escape:
            if (grade->editandoCelula())
                return false; // the cell's editor drops what was typed
            focarCampo("dbNF");
            return true;
        case Qt::Key_Insert:
            if (grade == dbgITEM)
                IncluirProduto();
            else
                IncluirServico();
            return true;
        case Qt::Key_Delete:
            // With an open editor, Delete has to erase characters; outside one it removes the
            // line.
            if (!grade->editandoCelula()) {
                excluirLinha(grade);
                return true;
            }
            return false;
        case Qt::Key_Down:
            // lines are only added with Insert; the line typed is kept
            if (!grade->editandoCelula() && editandoDados(l))
                l.Post();
            return false;
        default:
            break;
        }
        // Both keys open the tax set for the invoice's transaction and customer and the line's
        // group, and differ only in the last argument, true for T. Without a line the group is 0.
        if (grade == dbgITEM && ctrl && (e->key() == Qt::Key_T || e->key() == Qt::Key_C)) {
            ClientDataSet &n = Dados();
            if (temLinha(n)) {
                const int grupo = temLinha(l) ? int(InteiroDaColuna(l, "GT")) : 0;
                AbrirTributacaoDaSaida(conexao(), EmpresaAtual, int(InteiroDaColuna(n, "TRANSACAO")), grupo,
                                       int(InteiroDaColuna(n, "CLIENTE")), e->key() == Qt::Key_T);
                activateWindow();
            }
            return true;
        }
        return false; // the grid keeps its keys (Enter, arrows, typing)
    }
    if (e->key() == Qt::Key_F1) {
        // F1 is consumed even when the invoice is not being edited, so no search opens that would
        // have nowhere to write its answer.
        if (editando())
            buscarNoCabecalho(foco);
        return true;
    }
    if (enter && foco == QLatin1String("dbNumero")) {
        const int numero = NumeroDigitado(dbNumero);
        if (numero == 0)
            return true;
        // As in abrirDaNF, a new invoice is dropped without a question, while changes to a stored
        // one need PodeDescartar to agree.
        if (Dados().State() == DataSetState::Insert) {
            Dados().Cancel();
        } else if (!PodeDescartar()) {
            return true;
        }
        DescartarLinhas();
        AbrirNotaFiscal(numero);
        // When nothing was found, the number typed is put back in the box, so the user sees what
        // was searched for and can correct it.
        if (!temLinha(Dados()))
            dbNumero->setText(QString::number(numero));
        focarCampo("dbNF");
        return true;
    }
    if (enter && (foco == QLatin1String("dbNF") || foco == QLatin1String("dbDocumentoFinal"))) {
        // abrirDaNF gives no answer, so the number on show is compared before and after: a
        // different one means another invoice was opened and Enter has done its work. Otherwise
        // the key goes on to the base class.
        const int antes = numeroAtual();
        abrirDaNF();
        if (numeroAtual() != antes)
            return true;
    }
    // No return here: after the defaults are proposed, Enter still reaches the base class.
    if (enter && foco == QLatin1String("dbCliente"))
        enterCliente();
    if (enter && foco == QLatin1String("cboDevolucao")) {
        // on to the lines
        FieldDataLink::UpdateRecord(DATASOURCE);
        // An invoice without lines gets its first one straight away; otherwise the cursor just
        // goes to the product column.
        if (podeEditarLinhas() && itens().IsEmpty())
            IncluirProduto();
        else
            dbgITEM->focarCampo(QStringLiteral("PRODUTO"));
        return true;
    }
    return CadastroBase::FormKeyDown(e);
}

// ---------------------------------------------------------------- lines

void TLCT_NFSAIDA::incluirLinha(GradeEditavel *grade, const QString &codigo, std::initializer_list<const char *> zeros)
{
    if (!podeEditarLinhas())
        return;
    ClientDataSet &l = grade == dbgITEM ? itens() : servicos();
    // The line being typed is closed and posted before the next number is worked out, so that it
    // counts among the existing lines and the new one follows it.
    grade->fecharEditor();
    if (editandoDados(l))
        l.Post();
    NovaLinha(l, ProximaLinha(l));
    l.FieldByName(QStringLiteral("QTD")).setValue(1);
    // The caller names the amounts to start at zero rather than null, since the two datasets have
    // different columns.
    for (const char *c : zeros)
        l.FieldByName(QString::fromLatin1(c)).setAsDecimal(Decimal());
    // The header's CFOP is a first value; for a product, enterProduto replaces it with the one
    // from the tax set.
    definir(l, "CFOP", Dados().FieldByName(QStringLiteral("CFOP")).Value());
    grade->focarCampo(codigo);
}

void TLCT_NFSAIDA::IncluirProduto()
{
    incluirLinha(dbgITEM, QStringLiteral("PRODUTO"), {"VALOR", "DESCONTO_PERCENTUAL", "DESCONTO"});
}

void TLCT_NFSAIDA::IncluirServico() { incluirLinha(dbgSERVICO, QStringLiteral("SERVICO"), {"VALOR", "DESCONTO"}); }

void TLCT_NFSAIDA::excluirLinha(GradeEditavel *grade)
{
    ClientDataSet &l = grade == dbgITEM ? itens() : servicos();
    if (!podeEditarLinhas() || !temLinha(l))
        return;
    if (!Dialogs::Confirm(grade == dbgITEM ? QStringLiteral("Confirma a Exclusão ? ")
                                           : QStringLiteral("CONFIRMA A EXCLUSÃO ? ")))
        return;
    // A line not yet posted is simply abandoned, as there is nothing stored to remove. A posted
    // one is deleted in the dataset, and the database follows when the invoice is saved.
    if (l.State() == DataSetState::Insert)
        l.Cancel();
    else
        l.Delete();
}

void TLCT_NFSAIDA::buscarNaGrade(GradeEditavel *grade)
{
    ClientDataSet &l = grade == dbgITEM ? itens() : servicos();
    // Three columns have a search, and the answer goes to the same column except for
    // ALIQUOTA_ICMS, whose search fills ALIQUOTA. Other columns leave pesquisa empty and F1 does
    // nothing.
    const QString coluna = grade->campoAtual();
    QString pesquisa, destino;
    if (grade == dbgITEM && coluna == QLatin1String("PRODUTO"))
        pesquisa = QStringLiteral("TPESQUISA_PRODUTO"), destino = coluna;
    else if (grade == dbgITEM && coluna == QLatin1String("ALIQUOTA_ICMS"))
        pesquisa = QStringLiteral("TPESQUISA_ALIQUOTA"), destino = QStringLiteral("ALIQUOTA");
    else if (grade == dbgSERVICO && coluna == QLatin1String("SERVICO"))
        pesquisa = QStringLiteral("TPESQUISA_SERVICO"), destino = coluna;
    if (pesquisa.isEmpty() || !podeEditarLinhas() || !temLinha(l))
        return;
    // The cell's editor is closed before the search opens, so its old text cannot be written over
    // the chosen code afterwards.
    grade->fecharEditor();
    const QString codigo = ::AbrirPesquisa(pesquisa);
    activateWindow();
    grade->focarCampo(coluna);
    if (codigo.isEmpty() || !podeEditarLinhas())
        return;
    // A line at rest has to enter edit mode before it takes a value; one already in edit or insert
    // state is left as it is.
    if (l.State() == DataSetState::Browse)
        l.Edit();
    l.FieldByName(destino).setAsInteger(codigo.toLongLong());
}

void TLCT_NFSAIDA::enterProduto()
{
    ClientDataSet &l = itens();
    const long long produto = InteiroDaColuna(l, "PRODUTO");
    if (produto == 0) {
        Dialogs::Warning(QStringLiteral("Atenção: Informe o Produto !"));
        dbgITEM->focarCampo(QStringLiteral("PRODUTO"));
        return;
    }
    ClientDataSet &n = Dados();
    // Found in two steps: the product gives its tax group, and the group with the invoice's
    // transaction and customer gives the tax set. A missing product and a missing tax set both
    // leave t empty and lead to the same warning, with the cursor back on the product.
    std::optional<TributacaoItem> t;
    if (const auto p = PrimeiraLinha(conexao(), "SELECT GRUPO_TRIBUTACAO FROM PRODUTO WHERE EMPRESA = :EMPRESA AND PRODUTO = :PRODUTO",
                             {EmpresaAtual, produto}))
        t = TributacaoDaSaida(conexao(), EmpresaAtual, int(InteiroDaColuna(n, "TRANSACAO")), inteiro((*p)[0]),
                              int(InteiroDaColuna(n, "CLIENTE")));
    if (!t) {
        Dialogs::Warning(QStringLiteral("Produto Sem Cadastro / Conjunto de Tributação !"));
        dbgITEM->focarCampo(QStringLiteral("PRODUTO"));
        return;
    }
    // Passing through the product of a line that is not being edited just moves on, so the CFOP,
    // rates and tax situations it was stored with stay as they are.
    if (!editandoDados(l)) {
        dbgITEM->focarCampo(QStringLiteral("CFOP"));
        return;
    }
    definir(l, "CFOP", t->cfop);
    definir(l, "ALIQUOTA", t->aliquota);
    l.FieldByName(QStringLiteral("ALIQUOTA_ICMS")).setAsDecimal(t->icms);
    l.FieldByName(QStringLiteral("ALIQUOTA_PIS")).setAsDecimal(t->aliquotaPis);
    l.FieldByName(QStringLiteral("ALIQUOTA_COFINS")).setAsDecimal(t->aliquotaCofins);
    l.FieldByName(QStringLiteral("ALIQUOTA_IPI")).setAsDecimal(t->aliquotaIpi);
    l.FieldByName(QStringLiteral("ALIQUOTA_SUBSTITUICAO")).setAsDecimal(t->iva);
    definir(l, "CST_ICMS", t->cstIcms);
    definir(l, "CST_PIS", t->cstPis);
    definir(l, "CST_COFINS", t->cstCofins);
    definir(l, "CST_IPI", t->cstIpi);
    definir(l, "CODIGO_OBS", t->codigoObs);
    definir(l, "CODIGO_AJUSTE", t->codigoAjuste);
    definir(l, "TABELA_RFB", t->tabelaRfb);
    definir(l, "GRUPO_RFB", t->grupoRfb);
    // The bases may still belong to the product typed before, so they go back to zero; Enter on
    // VALOR works them out again from the new rates.
    for (const char *c : {"BASE_CALCULO_ICMS", "BASE_CALCULO_PIS", "BASE_CALCULO_COFINS", "BASE_CALCULO_IPI",
                          "BASE_CALCULO_ST"})
        l.FieldByName(QString::fromLatin1(c)).setAsDecimal(Decimal());
    dbgITEM->focarCampo(QStringLiteral("QTD"));
}

void TLCT_NFSAIDA::EnterNaGrade(GradeEditavel *grade, const QString &coluna)
{
    ClientDataSet &l = grade == dbgITEM ? itens() : servicos();
    if (!temLinha(l))
        return;
    if (grade == dbgITEM) {
        if (coluna == QLatin1String("PRODUTO")) {
            enterProduto();
            return;
        }
        if (editandoDados(l)) {
            if (coluna == QLatin1String("VALOR")) {
                // Filled by position, five rates and then five bases, so the order must follow the
                // struct's members. BasesDoTotalLinha then changes b in place from the line's
                // total, and the result is compared with the row below.
                BasesLinhaNota b{DecimalDaColuna(l, "ALIQUOTA_ICMS"),      DecimalDaColuna(l, "ALIQUOTA_PIS"),
                                 DecimalDaColuna(l, "ALIQUOTA_COFINS"),    DecimalDaColuna(l, "ALIQUOTA_IPI"),
                                 DecimalDaColuna(l, "ALIQUOTA_SUBSTITUICAO"), DecimalDaColuna(l, "BASE_CALCULO_ICMS"),
                                 DecimalDaColuna(l, "BASE_CALCULO_PIS"),   DecimalDaColuna(l, "BASE_CALCULO_COFINS"),
                                 DecimalDaColuna(l, "BASE_CALCULO_IPI"),   DecimalDaColuna(l, "BASE_CALCULO_ST")};
                BasesDoTotalLinha(b, TotalCalculadoLinha(DecimalDaColuna(l, "QTD"), DecimalDaColuna(l, "VALOR"),
                                                         DecimalDaColuna(l, "DESCONTO")));
                const std::pair<const char *, Decimal> bases[] = {{"BASE_CALCULO_ICMS", b.bcIcms},
                                                                  {"BASE_CALCULO_PIS", b.bcPis},
                                                                  {"BASE_CALCULO_COFINS", b.bcCofins},
                                                                  {"BASE_CALCULO_IPI", b.bcIpi},
                                                                  {"BASE_CALCULO_ST", b.bcSt},
                                                                  {"IPI", b.ipi}};
                // only the values that changed: the others stay as they are (empty too)
                for (const auto &[c, v] : bases)
                    if (v != DecimalDaColuna(l, c))
                        l.FieldByName(QString::fromLatin1(c)).setAsDecimal(v);
            } else if (coluna == QLatin1String("TOTAL_CALCULADO")) {
                // Here the discount follows from the percentage, while on leaving CST_ICMS the
                // percentage follows from the discount. TOTAL_CALCULADO comes just before CST_ICMS
                // in the grid, so two presses of Enter run both in that order.
                l.FieldByName(QStringLiteral("DESCONTO"))
                    .setAsDecimal(DescontoDoPercentualLinha(DecimalDaColuna(l, "VALOR"),
                                                            DecimalDaColuna(l, "DESCONTO_PERCENTUAL")));
            } else if (coluna == QLatin1String("CST_ICMS")) {
                l.FieldByName(QStringLiteral("DESCONTO_PERCENTUAL"))
                    .setAsDecimal(PercentualDoDescontoLinha(DecimalDaColuna(l, "VALOR"), DecimalDaColuna(l, "DESCONTO"),
                                                            DecimalDaColuna(l, "DESCONTO_PERCENTUAL")));
            }
        }
    }
    // one column to the right; from the last back to the code
    SeguirNaGrade(*grade, coluna, grade == dbgITEM ? QStringLiteral("PRODUTO") : QStringLiteral("SERVICO"));
}

[[gnu::cold]] void RegistrarFormularioNotaSaida()
{
    // The name under which other code opens this form through AbrirFormulario; each opening gets a
    // new object, while the invoice itself stays in the shared datasets.
    FormRegistry::registrar(QStringLiteral("TLCT_NFSAIDA"), [] { return new TLCT_NFSAIDA; });
}
