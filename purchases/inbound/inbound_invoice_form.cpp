/*
 * Runs the inbound-invoice screen: it builds the header, item grid and tools menu, and carries an
 * invoice from typing through approval, stock, payables and returns. Typed values live in the
 * datasets of the data module until the record is saved; the Enter handlers fill one field from
 * another, and Validar and AntesDeGravar guard the save. Tools refuse to run while a record is
 * being edited or no invoice is open, and the ones that change data then reload it through
 * AbrirNotaEntrada. Other forms are opened by class name and receive their subject through shared
 * variables such as NumeroNFEntrada, which must therefore be set before the call.
 */
#include "inbound_invoice_form.h"

#include "inbound_approval.h"
#include "inbound_closing.h"
#include "inbound_book_rows.h"
#include "inbound_data_module.h"
#include "inbound_item_settings.h"
#include "inbound_outbound_import.h"
#include "inbound_prints.h"
#include "inbound_returns.h"
#include "inbound_rules.h"

#include "invoicing/fiscal_numbering.h"
#include "purchases/orders/purchase_order_prints.h"
#include "purchases/purchase_document_steps.h"

#include "core/kernel/form_connection.h"
#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/access/supervisor_release.h"
#include "core/data/conflict_retry.h"
#include "core/forms/edit_grid.h"
#include "core/forms/field_layout.h"
#include "core/forms/record_values.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"
#include "core/report/format_float.h"
#include "core/report/text_report.h"
#include "core/ui/data_link.h"
#include "core/ui/db_controls.h"
#include "core/ui/dialogs.h"
#include "core/utils/identifiers.h"
#include "core/utils/nfe_key.h"
#include "core/utils/text_routines.h"

#include <QBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>

namespace
{

// The form last constructed and not yet closed, handed out by Aberto(). It does not own the form,
// so closing and destroying must both reset it.
TLCT_NFENTRADA *aberto = nullptr;


const QString kAbaNota = QStringLiteral("Nota Fiscal");
const QString kAbaTotal = QStringLiteral("Total");

// Control and column names are plain ASCII and go through fromLatin1; labels carry accents and
// must be decoded as UTF-8.
CampoCadastro campo(const char *controle, const char *coluna, const char *rotulo, int largura = 80,
                    const QString &aba = kAbaNota)
{
    return CampoNaAba(QString::fromLatin1(controle), QString::fromLatin1(coluna), QString::fromUtf8(rotulo), largura, aba);
}

CampoCadastro painel(const char *nome, const char *rotulo = "", const QString &aba = kAbaNota)
{
    return PainelProprio(QString::fromLatin1(nome), aba, QString::fromUtf8(rotulo));
}

CampoCadastro exibe(const char *controle, const char *coluna, const char *rotulo, int largura = 120)
{
    return SoExibe(campo(controle, coluna, rotulo, largura));
}

QVariant dec(const Decimal &d) { return QVariant::fromValue(d); }

// Null counts as zero, so a missing rate or price can be compared and multiplied without a test at
// every use.
Decimal decimalDe(const QVariant &v) { return dbvalue::isNull(v) ? Decimal() : dbvalue::toDecimal(v); }

const QString kMascaraData = QStringLiteral("!99/99/9999;1;_");

// the header's code fields: their search and the lookup that says whether a code exists
struct CodigoCabecalho {
    // sql is null where no existence lookup is given, as for the series and the document
    // situation.
    const char *controle, *coluna, *pesquisa, *sql;
    // True when the statement also takes the company, as only the transaction's does.
    bool porEmpresa;
};
const CodigoCabecalho kCodigos[] = {
    {"dbFornecedor", "FORNECEDOR", "TPESQUISA_FORNECEDOR", "SELECT 1 FROM FORNECEDOR WHERE FORNECEDOR = :CODIGO", false},
    {"dbTransacao", "TRANSACAO", "TPESQUISA_TRANSACAO_ENTRADA",
     "SELECT 1 FROM TRANSACAO WHERE EMPRESA = :EMPRESA AND TRANSACAO = :CODIGO", true},
    {"dbFormaPgto", "FORMAPGTO", "TPESQUISA_FORMAPGTO", "SELECT 1 FROM FORMAPGTO WHERE FORMAPGTO = :CODIGO", false},
    {"dbModelo", "MODELO", "TPESQUISA_MODELO", "SELECT 1 FROM MODELO WHERE CODIGO = :CODIGO", false},
    {"dbSerie", "SERIE", "TPESQUISA_SERIE", nullptr, false},
    {"dbTransportador", "TRANSPORTADOR", "TPESQUISA_TRANSPORTADOR",
     "SELECT 1 FROM TRANSPORTADOR WHERE TRANSPORTADOR = :CODIGO", false},
    {"dbSituacaoDocumento", "SITUACAO_DOCUMENTO", "TPESQUISA_SITUACAO_DOCUMENTO", nullptr, false},
};

// Counts any row as a match; the selected value itself is not looked at.
bool existe(Connection &c, const char *sql, const QVariantList &valores) { return PrimeiraLinha(c, sql, valores).has_value(); }

// each base of a line with the rate that gives it
struct BaseDaLinha {
    const char *base, *aliquota;
};
// A base is either the full line total or zero, depending on whether its paired rate is above
// zero. The handlers loop over this table, so a tax added here is covered in the order import, the
// PRODUTO, TOTAL and ALIQUOTA columns alike.
const BaseDaLinha kBases[] = {{"BASE_CALCULO_ICMS", "ALIQUOTA_ICMS"},
                              {"BASE_CALCULO_PIS", "ALIQUOTA_PIS"},
                              {"BASE_CALCULO_COFINS", "ALIQUOTA_COFINS"},
                              {"BASE_CALCULO_ST", "ALIQUOTA_SUBSTITUICAO"},
                              {"BASE_CALCULO_IPI", "ALIQUOTA_IPI"}};

// what a line takes from its product's tax set
const char *const kDoConjunto[] = {"CFOP",          "CST_ICMS",       "CST_PIS",         "CST_COFINS",
                                   "CST_IPI",       "ALIQUOTA",       "ALIQUOTA_ICMS",   "ALIQUOTA_PIS",
                                   "ALIQUOTA_COFINS", "ALIQUOTA_IPI", "ALIQUOTA_SUBSTITUICAO", "CODIGO_OBS",
                                   "CODIGO_AJUSTE", "TABELA_RFB",     "GRUPO_RFB"};

} // namespace

// Describes the controls for the base class to build. Panels are empty places that montarTela
// fills later by name, so a panel renamed here has to be renamed there too.
DefinicaoCadastro TLCT_NFENTRADA::definicao()
{
    // the number is drawn from GEN_NUMERO_ENTRADA when a new invoice starts;
    // Consultar is the NFe button, Imprimir the SPED button
    DefinicaoCadastro d = CabecalhoDocumento(QStringLiteral("TLCT_NFENTRADA"),
                                             QStringLiteral("MANUTENÇÃO DE ENTRADA DE NOTAS FISCAIS"),
                                             QStringLiteral("NF_ENTRADA"), QStringLiteral("NUMERO"));
    d.campoNome = QStringLiteral("NF");
    d.auditoria = {QStringLiteral("LACTO_USUARIO"), QStringLiteral("LACTO_TERMINAL"), QStringLiteral("LACTO_DATA"),
                   QStringLiteral("LACTO_HORA")};
    d.auditoria.terminalNomeProprio = true;
    d.focoNovo = QStringLiteral("dbCompra");
    d.teclas = {QStringLiteral("F2 - Novo"),   QStringLiteral("F3 - Alterar"),   QStringLiteral("F4 - Excluir"),
                QStringLiteral("F5 - Gravar"), QStringLiteral("F6 - Cancelar"),  QStringLiteral("F9 - Sair"),
                QStringLiteral("F10 - Ferramentas"), QStringLiteral("F11 - Cadastro Produto")};
    // Fields that need more than the helper's arguments are completed as named copies first, then
    // placed in the list that fixes their order on the screen.
    CampoCadastro emissao = campo("dbEmissao", "EMISSAO", "Data Emissão", 90);
    emissao.mascara = kMascaraData;
    CampoCadastro entrada = campo("dbEntrada", "ENTRADA", "Data Entrada", 90);
    entrada.mascara = kMascaraData;
    CampoCadastro finalidade = campo("dbFinalidade", "FINALIDADE_EMISSAO", "Finalidade", 200);
    finalidade.itens = {kFinalidadeNormal, kFinalidadeComplementar, kFinalidadeAjuste, kFinalidadeDevolucao};
    finalidade.tamanhoValor = 30;
    finalidade.maiusculas = false;
    CampoCadastro propria = campo("dbPropria", "PROPRIA", "Emissão Própria", 80);
    propria.itens = {QStringLiteral("Sim"), QStringLiteral("Não")};
    // The column keeps one character, so "Sim" is stored as S and "Não" as N; Validar and
    // contraNota rely on that first letter.
    propria.tamanhoValor = 1;
    propria.maiusculas = false;
    CampoCadastro chave = campo("dbChave", "CHAVE", "Chave Acesso", 330);
    CampoCadastro grade = painel("pnlItens");
    grade.preenche = true;
    CampoCadastro lateral = exibe("dbUsuario", "LACTO_USUARIO", "Usuário", 160);
    // Amounts on the totals tab share one width and refuse negative values.
    auto total = [](const char *controle, const char *coluna, const char *rotulo) {
        return NaoNegativo(campo(controle, coluna, rotulo, 110, kAbaTotal));
    };
    auto memo = [](const char *controle, const char *coluna, const char *rotulo) {
        CampoCadastro m = campo(controle, coluna, rotulo, 600, kAbaTotal);
        m.linhas = 3;
        m.maiusculas = false;
        return m;
    };
    CampoCadastro totalNota = total("dbTotal", "TOTAL", "Total da Nota");
    CampoCadastro baseIpi = total("dbBaseIPI", "BASE_CALCULO_IPI", "Base IPI");
    baseIpi.novaColuna = true;
    d.campos = {painel("pnlNumero", "Número Lançamento"),
                painel("pnlCompra", "Pedido Compra"),
                painel("pnlChave", "Chave Acesso"),
                ComBusca(campo("dbFornecedor", "FORNECEDOR", "Fornecedor")),
                painel("pnlFornecedor"),
                ComBusca(campo("dbTransacao", "TRANSACAO", "Transação")),
                painel("pnlTransacao"),
                ComBusca(campo("dbFormaPgto", "FORMAPGTO", "Forma Pagamento")),
                painel("pnlPlano"),
                ComBusca(campo("dbModelo", "MODELO", "Modelo")),
                painel("pnlModelo"),
                ComBusca(campo("dbSerie", "SERIE", "Série", 60)),
                painel("pnlSerie"),
                campo("dbNF", "NF", "Nota Fiscal", 100),
                emissao,
                painel("pnlDiaEmissao"),
                entrada,
                painel("pnlDiaEntrada"),
                ComBusca(campo("dbTransportador", "TRANSPORTADOR", "Transportador")),
                painel("pnlTransportador"),
                finalidade,
                campo("dbNFeRef", "NFEREF", "NFe Referênciada", 330),
                lateral,
                exibe("dbTerminal", "LACTO_TERMINAL", "Terminal", 160),
                exibe("dbData", "LACTO_DATA", "Data", 100),
                exibe("dbHora", "LACTO_HORA", "Hora", 100),
                propria,
                exibe("dbStatus", "NFESTATUS", "Status", 60),
                ComBusca(campo("dbSituacaoDocumento", "SITUACAO_DOCUMENTO", "Situação Documento", 60)),
                painel("pnlSituacaoDocumento"),
                painel("pnlSituacao", "Situação"),
                grade,
                painel("pnlBotoes"),
                total("dbTotalProdutos", "TOTAL_PRODUTOS", "Total Produtos"),
                total("dbDesconto", "DESCONTO", "Desconto"),
                total("dbBaseICMS", "BASE_CALCULO_ICMS", "Base ICMS"),
                total("dbICMS", "ICMS", "ICMS"),
                total("dbFunrural", "FUNRURAL", "Funrural"),
                total("dbFrete", "FRETE", "Frete"),
                total("dbSeguro", "SEGURO", "Seguro"),
                total("dbOutras", "OUTRAS_DESPESAS", "Outras Despesas"),
                totalNota,
                baseIpi,
                total("dbIPI", "IPI", "IPI"),
                total("dbCOFINS", "COFINS", "COFINS"),
                total("dbPIS", "PIS", "PIS"),
                total("dbBaseST", "BASE_CALCULO_SUBSTITUICAO", "Base ICMS ST"),
                total("dbST", "ICMS_SUBSTITUICAO", "ICMS ST"),
                memo("dbMensagemAdicional", "MENSAGEMADICIONAL", "Informação Adicional"),
                memo("dbMensagemFiscal", "MENSAGEMFISCAL", "Informação Fiscal"),
                memo("dbXML", "XML", "XML")};
    return d;
}

// Tells the base class how the invoice is numbered and searched: the generator gives new numbers,
// while the MAX query reads the highest one stored for the company.
DefinicaoDocumento TLCT_NFENTRADA::documento()
{
    DefinicaoDocumento d = DocumentoNumerado(QStringLiteral("dbNumero"), QStringLiteral("pnlNumero"),
                                             QStringLiteral("NUMERO"), QStringLiteral("NF_ENTRADA"),
                                             QStringLiteral("GEN_NUMERO_ENTRADA"),
                                             "SELECT MAX(NUMERO) FROM NF_ENTRADA WHERE EMPRESA = :EMPRESA");
    d.codigos = CodigosDe(kCodigos);
    // The pattern takes in both dbMensagemAdicional and dbMensagemFiscal.
    d.memos = {QStringLiteral("dbMensagem*"), QStringLiteral("dbXML")};
    d.confirmaExclusao = QStringLiteral("CONFIRMA A EXCLUSÃO ? ");
    return d;
}

// The data module has to exist before the base class, which takes references to its query and
// dataset. Delegating lets it be created first and then passed on.
TLCT_NFENTRADA::TLCT_NFENTRADA(Connection *conexao, QWidget *parent)
    : TLCT_NFENTRADA(std::make_unique<TDMEscrita_Entrada>(ConexaoDoFormulario(conexao)), parent)
{
}

// The base is initialised before dm_, so dm still owns the module while its members are being
// passed, and only afterwards is it moved into dm_. The module must outlive every use the base
// makes of those references while the form is open.
TLCT_NFENTRADA::TLCT_NFENTRADA(std::unique_ptr<TDMEscrita_Entrada> dm, QWidget *parent)
    : CadastroDocumento(definicao(), documento(), dm->conexao(), dm->SQL_ENTRADA, dm->ENTRADA, parent), dm_(std::move(dm))
{
    montarTela();
    montarMenu();
    aberto = this;
}

// The comparison matters when a second form was created later: destroying the older one must not
// wipe the pointer to the newer.
TLCT_NFENTRADA::~TLCT_NFENTRADA()
{
    if (aberto == this)
        aberto = nullptr;
}

TLCT_NFENTRADA *TLCT_NFENTRADA::Aberto() { return aberto; }

ClientDataSet &TLCT_NFENTRADA::ITEM() { return dm_->ITEM; }

// Fills the panels named in definicao(), connects the item grid and adds the actions of this
// screen. It runs inside the constructor, before an invoice is loaded, so it sets up controls and
// handlers and reads no record.
void TLCT_NFENTRADA::montarTela()
{
    // Shows a calculated field of the header next to its code; the widths are fixed so that long
    // names do not push the neighbouring controls.
    auto nome = [this](const char *painelNome, const char *campoNome, int largura = 240) {
        NomeNoPainel(*this, QString::fromLatin1(painelNome), QString::fromLatin1(campoNome), largura, LarguraNome::Fixa);
    };
    dbNumero = MontarCaixaNumero();
    pnlUltimo = MontarUltimo();

    // dbCompra and dbChave are made by hand because they share a panel with a button of their own.
    auto *compra = new DBEdit(QStringLiteral("dbCompra"), DATASOURCE, QStringLiteral("COMPRA"), this);
    compra->setMaximumWidth(100);
    ColocarNoPainel(QStringLiteral("pnlCompra"), compra);
    connect(BotaoNoPainel(QStringLiteral("pnlCompra"), QStringLiteral("cmdCompra"), QStringLiteral("...")),
            &QPushButton::clicked, this, [this] {
                // The purchase form finds its order through this variable, so it is set before the
                // form is opened.
                CompraSelecionada = int(InteiroDoCampo(Dados(), "COMPRA"));
                AbrirFormulario(QStringLiteral("TLCT_COMPRA"));
            });
    auto *chave = new DBEdit(QStringLiteral("dbChave"), DATASOURCE, QStringLiteral("CHAVE"), this);
    chave->setMinimumWidth(300);
    ColocarNoPainel(QStringLiteral("pnlChave"), chave);
    connect(BotaoNoPainel(QStringLiteral("pnlChave"), QStringLiteral("cmdChave"), QStringLiteral("?")),
            &QPushButton::clicked, this, [] { AbrirFormulario(QStringLiteral("TfrmConsultaChaveEntrada")); });

    nome("pnlFornecedor", "NOME_FORNECEDOR", 200);
    nome("pnlFornecedor", "NOME_CIDADE", 110);
    nome("pnlFornecedor", "NOME_UF", 30);
    nome("pnlTransacao", "NOME_TRANSACAO");
    nome("pnlPlano", "NOME_PLANO");
    nome("pnlModelo", "NOME_MODELO");
    nome("pnlSerie", "NOME_SERIE");
    nome("pnlDiaEmissao", "DIA_SEMANA_EMISSAO", 100);
    nome("pnlDiaEntrada", "DIA_SEMANA_ENTRADA", 100);
    nome("pnlTransportador", "NOME_TRANSPORTADOR");
    nome("pnlSituacaoDocumento", "NOME_SITUACAO", 160);
    nome("pnlSituacao", "NOME_STATUS", 120);

    DSITEM = new DataSource(&dm_->ITEM, this);
    DSITEM->setObjectName(QStringLiteral("DSITEM"));
    // The flag is false for the line number and the three calculated names, and true for the
    // columns stored with the item. The column names are also what EnterNaGrade and BuscaNaColuna
    // compare against.
    auto *modelo = new ModeloGradeEditavel({
        {QStringLiteral("ITEM"), QStringLiteral("Item"), false, 45},
        {QStringLiteral("PRODUTO"), QStringLiteral("Produto"), true, 70},
        {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição do Produto"), false, 260},
        {QStringLiteral("MEDIDA"), QStringLiteral("Medida"), false, 60},
        {QStringLiteral("CFOP"), QStringLiteral("CFOP"), true, 55},
        {QStringLiteral("QTD"), QStringLiteral("Quantidade"), true, 80},
        {QStringLiteral("VALOR"), QStringLiteral("Valor"), true, 90},
        {QStringLiteral("TOTAL"), QStringLiteral("Total"), true, 90},
        {QStringLiteral("ALIQUOTA"), QStringLiteral("Aliquota"), true, 60},
        {QStringLiteral("NOME_ALIQUOTA"), QStringLiteral("Descrição"), false, 120},
        {QStringLiteral("ALIQUOTA_ICMS"), QStringLiteral("% ICMS"), true, 60},
        {QStringLiteral("CST_ICMS"), QStringLiteral("CST ICMS"), true, 60},
        {QStringLiteral("BASE_CALCULO_ICMS"), QStringLiteral("BC ICMS"), true, 90},
        {QStringLiteral("CST_PIS"), QStringLiteral("CST PIS"), true, 60},
        {QStringLiteral("BASE_CALCULO_PIS"), QStringLiteral("BC PIS"), true, 90},
        {QStringLiteral("CST_COFINS"), QStringLiteral("CST PIS"), true, 60},
        {QStringLiteral("BASE_CALCULO_COFINS"), QStringLiteral("BC COFINS"), true, 90},
        {QStringLiteral("CST_IPI"), QStringLiteral("CST IPI"), true, 60},
        {QStringLiteral("BASE_CALCULO_IPI"), QStringLiteral("BC IPI"), true, 90},
        {QStringLiteral("ALIQUOTA_IPI"), QStringLiteral("Aliquota"), true, 60},
    });
    dbgITEM = MontarGradeItens(modelo, DSITEM, QStringLiteral("pnlItens"));
    dbgITEM->setMinimumHeight(180);
    dbgITEM->setToolTip(QStringLiteral("Pressione a tecla <INSERT> para incluir o item"));
    // Enter in a cell is sent to EnterNaGrade, which calculates and then moves the focus.
    dbgITEM->OnEnter = [this](const QString &c) { EnterNaGrade(c); };
    connect(dbgITEM, &GradeEditavel::duploClique, this, [this] {
        // A double click can land on a grid without lines, where there is no product to open.
        if (ITEM().Active() && !ITEM().IsEmpty()) {
            ProdutoSelecionado = int(InteiroDoCampo(ITEM(), "PRODUTO"));
            AbrirFormulario(QStringLiteral("TCADProduto"));
        }
    });

    cmdTributacao = BotaoNoPainel(QStringLiteral("pnlBotoes"), QStringLiteral("cmdTributacao"),
                                  QStringLiteral("Alterar Tributação dos produtos"));
    cmdGrupoTributacao = BotaoNoPainel(QStringLiteral("pnlBotoes"), QStringLiteral("cmdGrupoTributacao"),
                                       QStringLiteral("Alterar Grupo Tributação - Cadastro Produutos"));
    cmdConversorXML = BotaoNoPainel(QStringLiteral("pnlBotoes"), QStringLiteral("cmdConversorXML"),
                                    QStringLiteral("Conversor XML"));
    // Makes the click handler for a form that changes the items' taxes by itself. After it closes
    // the items are read again, and the book rows are deleted and reloaded because they were built
    // from the earlier taxes. The class name is captured as a pointer, so it must be a literal
    // that outlives the button.
    auto ajuste = [this](const char *classe) {
        return [this, classe] {
            const int numero = NumeroAtual();
            // Reloading the items would discard lines typed but not saved, so the tools stay out
            // of an open edit.
            if (numero == 0 || editando())
                return;
            NumeroNFEntrada = numero;
            AbrirFormulario(QString::fromLatin1(classe));
            dm_->AbrirItens(numero);
            dbgITEM->setFocus();
            // the rows are built again the next time the SPED button is used
            ExcluirEscrituracaoEntrada(conexao(), EmpresaAtual, numero);
            dm_->AbrirEscrituracao(numero);
        };
    };
    connect(cmdTributacao, &QPushButton::clicked, this, ajuste("TfrmEntradaCFOP"));
    connect(cmdGrupoTributacao, &QPushButton::clicked, this, ajuste("TfrmEntradaGT"));
    connect(cmdConversorXML, &QPushButton::clicked, this, [] { AbrirFormulario(QStringLiteral("TfrmImportarXML")); });
    EsticarPainel(QStringLiteral("pnlBotoes"));

    // The two standard buttons get new captions here, while Manutencao gives their tags 7 and 8 a
    // new meaning; the pair must be changed together.
    if (Action *a = acao(7))
        a->setCaption(QStringLiteral("NFe"));
    if (Action *a = acao(8))
        a->setCaption(QStringLiteral("SPED"));
    // Registered under tag 10, the one atualizarTela looks up to enable or disable it.
    Action *ferramentas = ActionList_Botoes->add(QStringLiteral("acFerramentas"), QStringLiteral("&Ferramentas"), 10,
                                                 QKeySequence(Qt::Key_F10), true);
    ferramentas->OnExecute = [this](Action &) {
        // The test is repeated here, although atualizarTela also disables the action during an
        // edit.
        if (!editando())
            MostrarFerramentas();
    };
    TB_OPCAO->addAction(ferramentas);
    // Any change of the header's state, such as entering or leaving edit, has to reach the grid
    // and the buttons.
    connect(DATASOURCE, &DataSource::stateChanged, this, [this] { atualizarTela(); });
}

// Ties each tool to a method, or directly to a form when it needs nothing prepared. The letter
// after each ampersand is the menu's access key, so it must stay unique.
void TLCT_NFENTRADA::montarMenu()
{
    MNUFerramentas = new QMenu(this);
    MNUFerramentas->setObjectName(QStringLiteral("MNUFerramentas"));
    auto entrada = [this](const char *nome, const char *texto, std::function<void()> f) {
        EntradaDoMenu(MNUFerramentas, nome, texto, std::move(f));
    };
    entrada("MNUFechamento", "&A - Fechamento ", [this] { Fechamento(); });
    entrada("MNUAprovar", "&B - Aprovar", [this] { Aprovar(); });
    entrada("MNUFinanceiro", "&D - Financeiro - Contas a Pagar", [this] { ContasPagar(); });
    entrada("MNUConsultaNota", "&F - Consulta - Nota Fiscal",
            [] { AbrirFormulario(QStringLiteral("TCONSULTA_NFENTRADA")); });
    entrada("MNUEtiquetaPLU", "&G - Etiqueta PLU", [] { AbrirFormulario(QStringLiteral("TfrmEtiquetaCodigoBarra")); });
    entrada("MNUAtualizarEstoque", "&H - Atualizar Estoque", [this] { AtualizarEstoque(); });
    entrada("MNUDownloadNFe", "&K - Download NFe", [] { AbrirFormulario(QStringLiteral("TfrmNFeDownload")); });
    entrada("MNUEtiquetas", "&E - Etiquetas", [this] { EmitirEtiqueta(); });
    entrada("MNUOrdemCompra", "&I - Gerar Ordem Compra", [this] { OrdemCompra(); });
    entrada("MNUDevolucao", "&J - Gerar Devolução - Nota Saída", [this] { GerarDevolucao(); });
    entrada("MNUTransferencia", "&L - Transferência Zona Franca", [this] { Transferencia(); });
    entrada("MNUDevolucaoEstoque", "&M - Devolução - Estoque", [this] { Devolucao(); });
    entrada("MNUEspelho", "&O - Espelho da Nota Fiscal", [this] { EspelhoNotaFiscal(); });
    entrada("MNUImportarSaida", "&P - Importar Nota Fiscal de Saída", [this] {
        const int numero = NumeroAtual();
        if (numero == 0 || editando())
            return;
        // The import form takes the invoice from this variable and may add to it, hence the reload
        // once it returns.
        NumeroNFEntrada = numero;
        AbrirFormulario(QStringLiteral("TfrmImportarSaida"));
        AbrirNotaEntrada(numero);
    });
    entrada("MNUNotaEletronica", "&Q - Nota Fiscal Eletrônica - Arquivo Texto", [this] {
        NumeroNFEntrada = NumeroAtual();
        AbrirFormulario(QStringLiteral("TfrmNFE_Entrada"));
    });
    entrada("MNUComprasPendentes", "&N - Compras Pendentes do Fornecedor", [this] {
        // Hands over the supplier of the open header; the consultation lists that supplier's
        // pending purchases.
        FornecedorSelecionado = int(InteiroDoCampo(Dados(), "FORNECEDOR"));
        AbrirFormulario(QStringLiteral("TfrmConsulta_Compra_Fornecedor"));
    });
}

void TLCT_NFENTRADA::MostrarFerramentas() { MostrarMenuDocumento(MNUFerramentas); }

int TLCT_NFENTRADA::NumeroAtual() { return NumeroDocumento(); }

void TLCT_NFENTRADA::focarCampo(const char *nomeControle)
{
    focar(QString::fromLatin1(nomeControle));
}

// Lines can be typed only while the header is in edit. The tools action is the reverse, and NFe
// and SPED also need an invoice number. acao() may return null, so each result is tested.
void TLCT_NFENTRADA::atualizarTela()
{
    LiberarDigitacao({dbgITEM}, editando());
    if (Action *a = acao(10))
        a->setEnabled(!editando());
    for (int tag : {7, 8})
        if (Action *a = acao(tag))
            a->setEnabled(!editando() && NumeroAtual() != 0);
}

// The common way to load or reload an invoice, used after tools that changed it in the database.
// It also makes the number the current one for other forms. Passing 0, or a number the company
// does not have, leaves the screen empty; the result tells which happened.
bool TLCT_NFENTRADA::AbrirNotaEntrada(int numero)
{
    AguardeProcessando aguarde;
    NumeroNFEntrada = numero;
    const bool achou = dm_->Abrir(numero);
    AtualizarBotoes();
    atualizarTela();
    return achou;
}

// Shows the invoice whose number the opener left in NumeroNFEntrada.
void TLCT_NFENTRADA::FormShow() { MostrarDocumento(NumeroNFEntrada); }

// A closed form may not be destroyed at once, so Aberto() stops returning it from here on and not
// just from the destructor.
void TLCT_NFENTRADA::FormClose(CloseAction &action)
{
    CadastroBase::FormClose(action);
    if (aberto == this)
        aberto = nullptr;
}

// Records who saved the invoice, where and when. Names are cut to 30 characters, and one reading
// of the clock serves both date and time so that they cannot fall on different days.
void TLCT_NFENTRADA::CarimbarAuditoria(ClientDataSet &dados)
{
    const QDateTime agora = QDateTime::currentDateTime();
    DefinirCampo(dados, "LACTO_USUARIO", NomeProprio(UsuarioAtual).left(30));
    DefinirCampo(dados, "LACTO_TERMINAL", NomeProprio(NomeTerminal).left(30));
    DefinirCampo(dados, "LACTO_DATA", agora.date());
    // Rebuilt from hour, minute and second to drop the milliseconds.
    DefinirCampo(dados, "LACTO_HORA", QTime(agora.time().hour(), agora.time().minute(), agora.time().second()));
}

// Sets the starting values of a new invoice and empties the item and book datasets, which may
// still hold those of the invoice shown before.
void TLCT_NFENTRADA::NovoRegistro(ClientDataSet &dados)
{
    AguardeProcessando aguarde;
    // The number is drawn when typing starts, not at saving. An abandoned invoice therefore leaves
    // a gap, as a generator does not take values back.
    NumeroNFEntrada = int(ProximoValorGerador(conexao(), QStringLiteral("GEN_NUMERO_ENTRADA")));
    DefinirCampo(dados, "EMPRESA", EmpresaAtual);
    DefinirCampo(dados, "NUMERO", NumeroNFEntrada);
    DefinirCampo(dados, "SITUACAO_DOCUMENTO", 0);
    DefinirCampo(dados, "PROPRIA", QStringLiteral("N"));
    DefinirCampo(dados, "SITUACAO", situacao_entrada::Pendente);
    DefinirCampo(dados, "ESTOQUE_LANCADO", QStringLiteral("N"));
    DefinirCampo(dados, "EMISSAO", QDate::currentDate());
    // The entry date starts on the first day of the working period: year "2024" and month "03"
    // give 2024-03-01. Text that is not a number turns into 0, which makes the date invalid, and
    // the first day of the current month is used.
    const QDate mes(AnoCompetencia.trimmed().toInt(), MesCompetencia.trimmed().toInt(), 1);
    DefinirCampo(dados, "ENTRADA", mes.isValid() ? mes : QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1));
    DefinirCampo(dados, "COMPRA", 0);
    DefinirCampo(dados, "ESPECIE", QStringLiteral("1"));
    DefinirCampo(dados, "FRETE_TIPO", QStringLiteral("1"));
    DefinirCampo(dados, "FINALIDADE_EMISSAO", kFinalidadeNormal);
    // Amounts start at zero so that they take part in sums and comparisons as numbers and not as
    // nulls.
    for (const char *c : {"TOTAL_PRODUTOS", "TOTAL", "DESCONTO", "FRETE", "SEGURO", "OUTRAS_DESPESAS", "FUNRURAL",
                          "BASE_CALCULO_ICMS", "ICMS", "BASE_CALCULO_IPI", "IPI", "BASE_CALCULO_SUBSTITUICAO",
                          "ICMS_SUBSTITUICAO", "PIS", "COFINS"})
        DefinirCampo(dados, c, dec(Decimal()));
    CarimbarAuditoria(dados);
    // Number 0 opens the datasets empty but active, ready to receive lines.
    dm_->AbrirItens(0);
    dm_->AbrirEscrituracao(0);
}

// Routes the commands by tag: 2 starts a new invoice, 6 cancels, 7 and 8 are the renamed NFe and
// SPED buttons, and the rest goes to the base class. The buttons are refreshed after whichever
// branch ran.
void TLCT_NFENTRADA::Manutencao(ClientDataSet &dados, int tag)
{
    switch (tag) {
    case 2:
        CadastroBase::Manutencao(dados, tag);
        // The first tab must be in front before the focus can go to dbCompra, which lies on it.
        if (PageControl)
            PageControl->setCurrentIndex(0);
        focarCampo("dbCompra");
        break;
    case 6:
        // An empty header after a cancel means a new invoice was given up, so its lines are
        // cleared from the grid as well.
        if (CancelarDocumento(dados) && dados.IsEmpty())
            dm_->AbrirItens(0);
        break;
    case 7:
        NFe();
        break;
    case 8:
        SPED();
        break;
    default:
        CadastroBase::Manutencao(dados, tag);
    }
    atualizarTela();
}

// Checks the header before a save and stops at the first problem with a message and the focus on
// the field at fault. It can also change the record, as it builds the access key of an own invoice
// when that is blank.
bool TLCT_NFENTRADA::Validar()
{
    Connection &c = conexao();
    ClientDataSet &t = Dados();
    // A null focus is passed for the two totals, whose messages send the user to the closing
    // instead of to a field.
    const auto falha = [this](const QString &texto, const char *foco) {
        Dialogs::Information(texto);
        if (foco)
            focarCampo(foco);
        return false;
    };
    // Codes are looked up even when they are 0, so an unfilled code passes only if its table
    // really has such a row.
    if (!existe(c, "SELECT 1 FROM FORMAPGTO WHERE FORMAPGTO = :P", {InteiroDoCampo(t, "FORMAPGTO")}))
        return falha(QStringLiteral("Forma de Pagamento não encontrado !"), "dbFormaPgto");
    if (!existe(c, "SELECT 1 FROM MODELO WHERE CODIGO = :M", {InteiroDoCampo(t, "MODELO")}))
        return falha(QStringLiteral("Modelo não encontrado !"), "dbModelo");
    const QString serie = t.FieldByName(QStringLiteral("SERIE")).AsString().trimmed();
    if (!existe(c, "SELECT 1 FROM SERIE WHERE SERIE = :S", {serie}))
        return falha(QStringLiteral("Série não encontrada !"), "dbSerie");
    if (!existe(c, "SELECT 1 FROM TRANSPORTADOR WHERE TRANSPORTADOR = :T", {InteiroDoCampo(t, "TRANSPORTADOR")}))
        return falha(QStringLiteral("Transportador não encontrado !"), "dbTransportador");
    if (InteiroDoCampo(t, "NF") == 0)
        return falha(QStringLiteral("Informe o número da nota fiscal do fornecedor !"), "dbNF");
    const Field &emissao = t.FieldByName(QStringLiteral("EMISSAO"));
    const Field &entrada = t.FieldByName(QStringLiteral("ENTRADA"));
    // Compared only when both dates are filled. Issue on the 10th with entry on the 10th passes;
    // entry on the 9th is refused.
    if (!emissao.IsNull() && !entrada.IsNull() && emissao.AsDate() > entrada.AsDate())
        return falha(QStringLiteral("A data de entrada não pode ser menor que a data de emissão da nota fiscal !"),
                     "dbEntrada");
    // An adjustment invoice may have no amounts, so the two total checks are skipped for it.
    const bool ajuste = t.FieldByName(QStringLiteral("FINALIDADE_EMISSAO")).AsString().trimmed() == kFinalidadeAjuste;
    if (!ajuste && DecimalDoCampo(t, "TOTAL").sign() <= 0)
        return falha(QStringLiteral("Informe o TOTAL DA NOTA no fechamento da nota fiscal !!!"), nullptr);
    if (!ajuste && DecimalDoCampo(t, "TOTAL_PRODUTOS").sign() <= 0)
        return falha(QStringLiteral("Informe o total dos produtos no fechamento da nota fiscal !!!"), nullptr);
    QString chave = t.FieldByName(QStringLiteral("CHAVE")).AsString().trimmed();
    // A key is built for an own invoice only when none is there, so one that already exists is not
    // replaced. The build needs number, issue date and series, which is why it comes after the
    // checks on series and number.
    if (t.FieldByName(QStringLiteral("PROPRIA")).AsString().trimmed().toUpper().startsWith(QLatin1Char('S')) &&
        chave.isEmpty()) {
        try {
            chave = ChaveEmissaoPropria(c, EmpresaAtual, InteiroDoCampo(t, "NF"), emissao.AsDate(), serie);
        } catch (const ErroChaveNFe &e) {
            // The reason comes from the exception itself, and the save stops with the focus on the
            // key.
            return falha(e.mensagem(), "dbChave");
        }
        DefinirCampo(t, "CHAVE", chave);
    }
    // A blank key is accepted, since a supplier's invoice may have none; any other length than 44
    // is refused. This also covers the key just built above.
    if (!chave.isEmpty() && chave.size() != 44)
        return falha(QStringLiteral("Tamanho da chave errado !"), "dbChave");
    return true;
}

// Runs as part of the save: the lines are written and the supplier's defaults filled along with
// the header. A new invoice has no stored row to lock, so the first step is for changes alone.
void TLCT_NFENTRADA::AntesDeGravar(Connection &c, ClientDataSet &dados, bool inserindo)
{
    if (!inserindo) {
        // the header row first: an invoice changed or removed by another
        // workstation since it was read is not saved over
        LerSobTrava(c, dados, [](Connection &conexao, int numero) { return TravarNotaEntrada(conexao, EmpresaAtual, numero); },
                    "SELECT SITUACAO, ESTOQUE_LANCADO FROM NF_ENTRADA WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO",
                    {"SITUACAO", "ESTOQUE_LANCADO"});
    }
    GravarLinhas(ITEM());
    AtualizarParametro(c);
}

// Gives a supplier its usual transaction, payment form, carrier, model and series from this
// invoice, but only while its TRANSACAO is null or 0. A supplier holding transaction 5 matches no
// row and keeps its values; one holding 0 takes those of this invoice, which enterFornecedor then
// proposes next time.
void TLCT_NFENTRADA::AtualizarParametro(Connection &c)
{
    ClientDataSet &t = Dados();
    ::Query q(&c);
    q.setSQL(QStringLiteral("UPDATE FORNECEDOR SET TRANSACAO = :TRANSACAO, FORMAPGTO = :PLANO, "
                            "TRANSPORTADOR = :TRANSPORTADOR, NF_MODELO = :MODELO, NF_SERIE = :SERIE, ESPECIE = 1, "
                            "COMPRADOR = 1 WHERE FORNECEDOR = :FORNECEDOR AND COALESCE(TRANSACAO, 0) = 0"));
    q.setParam(QStringLiteral("TRANSACAO"), InteiroDoCampo(t, "TRANSACAO"));
    q.setParam(QStringLiteral("PLANO"), InteiroDoCampo(t, "FORMAPGTO"));
    q.setParam(QStringLiteral("TRANSPORTADOR"), InteiroDoCampo(t, "TRANSPORTADOR"));
    q.setParam(QStringLiteral("MODELO"), InteiroDoCampo(t, "MODELO"));
    q.setParam(QStringLiteral("SERIE"), t.FieldByName(QStringLiteral("SERIE")).AsString().trimmed());
    q.setParam(QStringLiteral("FORNECEDOR"), InteiroDoCampo(t, "FORNECEDOR"));
    ExecutarAguardando(q);
}

// The tools menu opens after a successful save because closing and approval are the usual next
// steps. For an adjustment invoice the user is told first that no book rows will be made, as SPED
// will refuse them.
bool TLCT_NFENTRADA::Grava()
{
    if (!GravarDocumento())
        return false; // the invoice stays as typed, in edit
    if (Dados().FieldByName(QStringLiteral("FINALIDADE_EMISSAO")).AsString().trimmed() == kFinalidadeAjuste)
        Dialogs::Information(QStringLiteral("A escrituração não será gerada !"));
    MostrarFerramentas();
    return true;
}

// Adds a line numbered by ProximaLinha, with quantity 1 and zero amounts. It is left unposted: the
// product is still to be typed, and enterProduto posts it. Returns false outside an edit, when no
// line may be added.
bool TLCT_NFENTRADA::IncluirProduto()
{
    if (!editando())
        return false;
    // On a header without loaded items the dataset may be closed, and a line can be inserted only
    // into an active one.
    if (!ITEM().Active())
        dm_->AbrirItens(0);
    NovaLinha(ITEM(), ProximaLinha(ITEM()));
    DefinirCampo(ITEM(), "QTD", dec(Decimal(1)));
    DefinirCampo(ITEM(), "VALOR", dec(Decimal()));
    DefinirCampo(ITEM(), "DESCONTO", dec(Decimal()));
    DefinirCampo(ITEM(), "TOTAL", dec(Decimal()));
    return true;
}

// Takes the same values the failed search used, so the message names the combination that has no
// tax set.
void TLCT_NFENTRADA::avisarSemConjunto(long long produto)
{
    const TributacaoFaltante f = ConjuntoFaltante(conexao(), EmpresaAtual, produto, InteiroDoCampo(Dados(), "TRANSACAO"),
                                                  dm_->UfFornecedor(), dm_->UfEmpresa());
    AvisarTributacaoAusente(f);
}

// Copies the lines of the purchase order into the invoice, with taxes from each product's set.
// Transaction and supplier must be on the header by now, because the tax sets are searched with
// them. It does not look for lines already present; enterTransportador makes sure there are none.
void TLCT_NFENTRADA::IncluirProdutoCompra()
{
    const long long compra = InteiroDoCampo(Dados(), "COMPRA");
    if (!editando() || compra == 0)
        return;
    AguardeProcessando aguarde;
    ::Query q(&conexao());
    // VALOR arrives net of the order's unit discount: 12.00 less 2.00 gives 10.00. That is why the
    // line's own DESCONTO is set to zero further down; filling it too would deduct the discount
    // twice.
    q.setSQL(QStringLiteral("SELECT I.ITEM, I.PRODUTO, I.QUANT, I.VALOR_UNIT - COALESCE(I.DESCONTO, 0) AS VALOR "
                            "FROM COMPRA_ITEM I WHERE I.EMPRESA = :EMPRESA AND I.COMPRA = :COMPRA ORDER BY I.ITEM"));
    q.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    q.setParam(QStringLiteral("COMPRA"), compra);
    q.Open();
    const long long transacao = InteiroDoCampo(Dados(), "TRANSACAO");
    for (int r = 0; r < q.RecordCount(); ++r) {
        const long long produto = dbvalue::toInt(q.value(QStringLiteral("PRODUTO"), r));
        const auto conj = ConjuntoDoProduto(conexao(), EmpresaAtual, produto, transacao, dm_->UfFornecedor(),
                                            dm_->UfEmpresa());
        // A product without a tax set is reported and left out, and the remaining lines are still
        // copied.
        if (!conj) {
            avisarSemConjunto(produto);
            continue;
        }
        const Decimal qtd = decimalDe(q.value(QStringLiteral("QUANT"), r));
        const Decimal valor = decimalDe(q.value(QStringLiteral("VALOR"), r));
        // Rounded to cents with halves going to the even digit: 3 units at 3.335 make 10.005,
        // stored as 10.00.
        const Decimal total = (valor * qtd).roundHalfEven(2);
        NovaLinha(ITEM(), int(dbvalue::toInt(q.value(QStringLiteral("ITEM"), r))));
        DefinirCampo(ITEM(), "PRODUTO", produto);
        DefinirCampo(ITEM(), "QTD", dec(qtd));
        for (const char *c : kDoConjunto)
            DefinirCampo(ITEM(), c, conj->valor(c));
        // For a total of 100.00 with an ICMS rate of 18 and an IPI rate of 0, the ICMS base
        // becomes 100.00 and the IPI base 0.
        for (const BaseDaLinha &b : kBases)
            DefinirCampo(ITEM(), b.base, dec(decimalDe(conj->valor(b.aliquota)).sign() > 0 ? total : Decimal()));
        DefinirCampo(ITEM(), "VALOR", dec(valor));
        DefinirCampo(ITEM(), "DESCONTO", dec(Decimal()));
        DefinirCampo(ITEM(), "TOTAL", dec(total));
        ITEM().Post();
    }
}

// Checks the product typed on a line and takes its taxes and purchase price from the tax set.
// False means the product is missing or has no set for this invoice, and EnterNaGrade then keeps
// the focus on the column.
bool TLCT_NFENTRADA::enterProduto()
{
    const long long produto = InteiroDoCampo(ITEM(), "PRODUTO");
    if (produto == 0) {
        Dialogs::Information(QStringLiteral("Atenção: Informe o produto !!!"));
        return false;
    }
    const auto conj = ConjuntoDoProduto(conexao(), EmpresaAtual, produto, InteiroDoCampo(Dados(), "TRANSACAO"),
                                        dm_->UfFornecedor(), dm_->UfEmpresa());
    if (!conj) {
        Dialogs::Information(QStringLiteral("PRODUTO SEM CADASTRO"));
        return false;
    }
    const long long compra = InteiroDoCampo(Dados(), "COMPRA");
    // A product outside the purchase order gives a warning and no refusal: the line goes on being
    // filled.
    if (compra != 0 && !existe(conexao(),
                               "SELECT 1 FROM COMPRA_ITEM WHERE EMPRESA = :EMPRESA AND COMPRA = :COMPRA AND "
                               "PRODUTO = :PRODUTO",
                               {EmpresaAtual, compra, produto}))
        Dialogs::Warning(QStringLiteral("ATENÇAO: Este Produto Não Esta na Ordem de Compra !!!"));
    // Outside an edit the product is checked but the line is left as it is.
    if (editando()) {
        if (!DadosEmEdicao(ITEM()))
            ITEM().Edit();
        for (const char *c : kDoConjunto)
            DefinirCampo(ITEM(), c, conj->valor(c));
        // The price is proposed afresh whenever the product is entered, replacing a value typed
        // before. The bases go back to zero because they belong to the former product; Enter on
        // TOTAL works them out again.
        DefinirCampo(ITEM(), "VALOR", dec(decimalDe(conj->valor("PRECO_COMPRA"))));
        for (const BaseDaLinha &b : kBases)
            DefinirCampo(ITEM(), b.base, dec(Decimal()));
        ITEM().Post();
    }
    return true;
}

// Handles Enter on a grid column: checks the product, compares the quantity with the order,
// recalculates the line, then moves on. TOTAL and ALIQUOTA work in opposite directions, the first
// deriving the total from the value and the second the value from the total.
void TLCT_NFENTRADA::EnterNaGrade(const QString &campo)
{
    if (!ITEM().Active() || ITEM().IsEmpty())
        return;
    // Text still sitting in a header control is written to the record first, as the steps below
    // read its transaction and order.
    if (editando())
        FieldDataLink::UpdateRecord(DATASOURCE);
    const bool edita = editando();
    if (campo == QLatin1String("PRODUTO")) {
        if (!enterProduto()) {
            // Focus goes back to the product, so the line cannot be continued with one that
            // failed.
            dbgITEM->focarCampo(campo);
            return;
        }
        dbgITEM->focarCampo(QStringLiteral("CFOP"));
        return;
    }
    // A null old value of ITEM marks a line not yet stored, so lines saved earlier do not raise
    // the warning again.
    if (campo == QLatin1String("CFOP") && edita && dbvalue::isNull(ITEM().FieldByName(QStringLiteral("ITEM")).OldValue())) {
        const long long compra = InteiroDoCampo(Dados(), "COMPRA");
        if (compra != 0) {
            const auto r = PrimeiraLinha(conexao(),
                                         "SELECT FIRST 1 QUANT FROM COMPRA_ITEM WHERE EMPRESA = :EMPRESA AND "
                                         "COMPRA = :COMPRA AND PRODUTO = :PRODUTO ORDER BY ITEM",
                                         {EmpresaAtual, compra, InteiroDoCampo(ITEM(), "PRODUTO")});
            // Both quantities are compared as whole numbers: 10.4 ordered against 10 typed gives
            // no warning, while 10.6 rounds to 11 and does.
            const Decimal pedida = r ? decimalDe((*r)[0]).roundHalfEven(0) : Decimal();
            if (r && pedida != DecimalDoCampo(ITEM(), "QTD").roundHalfEven(0))
                Dialogs::Warning(QStringLiteral("ATENÇAO: A QUANTIDADE INFORMADA NÃO CONFERE COM A DA ORDEM DE COMPRA\r"
                                                "A QUANTIDADE NA ORDEM COMPRA = ") +
                                 pedida.toString());
        }
    }
    if (edita && campo == QLatin1String("TOTAL")) {
        // the line's total from its quantity and value, and the bases of
        // the taxes its tax set charges from that total
        const auto conj = ConjuntoDoProduto(conexao(), EmpresaAtual, InteiroDoCampo(ITEM(), "PRODUTO"),
                                            InteiroDoCampo(Dados(), "TRANSACAO"), dm_->UfFornecedor(),
                                            dm_->UfEmpresa());
        // The dataset accepts assignments only in edit or insert; a line already open is left so,
        // keeping what was typed.
        if (!DadosEmEdicao(ITEM()))
            ITEM().Edit();
        // Quantity 3 at 3.3333 gives 9.9999, rounded to 10.00. A total typed by hand is replaced
        // here.
        const Decimal total = (DecimalDoCampo(ITEM(), "QTD") * DecimalDoCampo(ITEM(), "VALOR")).roundHalfEven(2);
        for (const BaseDaLinha &b : kBases)
            DefinirCampo(ITEM(), b.base,
                         dec(conj && decimalDe(conj->valor(b.aliquota)).sign() > 0 ? total : Decimal()));
        DefinirCampo(ITEM(), "TOTAL", dec(total));
        ITEM().Post();
    }
    // Starts from the total instead: 100.00 over 3 units gives a value of 33.3333, to four
    // decimals. The bases follow the rates on the line itself, not those of the tax set, so rates
    // changed by hand count. The quantity must be above zero as it is the divisor.
    if (edita && campo == QLatin1String("ALIQUOTA") && DecimalDoCampo(ITEM(), "QTD").sign() > 0) {
        if (!DadosEmEdicao(ITEM()))
            ITEM().Edit();
        const Decimal total = DecimalDoCampo(ITEM(), "TOTAL");
        DefinirCampo(ITEM(), "VALOR", dec(total.divide(DecimalDoCampo(ITEM(), "QTD"), 4, Decimal::Rounding::HalfEven)));
        for (const BaseDaLinha &b : kBases)
            DefinirCampo(ITEM(), b.base, dec(DecimalDoCampo(ITEM(), b.aliquota).sign() > 0 ? total : Decimal()));
        ITEM().Post();
    }
    SeguirNaGrade(*dbgITEM, campo, QStringLiteral("PRODUTO"));
}

// Columns without a search window return nullopt; the chosen code goes back into the same column.
std::optional<BuscaDaColuna> TLCT_NFENTRADA::BuscaNaColuna(GradeEditavel &, const QString &campo)
{
    if (campo == QLatin1String("PRODUTO"))
        return BuscaDaColuna{QStringLiteral("TPESQUISA_PRODUTO"), campo};
    if (campo == QLatin1String("ALIQUOTA"))
        return BuscaDaColuna{QStringLiteral("TPESQUISA_ALIQUOTA"), campo};
    return std::nullopt;
}

QString TLCT_NFENTRADA::Pesquisar(const QString &classe) { return ::AbrirPesquisa(classe); }

// The product is passed through the shared variable before the form named by its class opens.
void TLCT_NFENTRADA::TeclaF11NaLinha(GradeEditavel &)
{
    ProdutoSelecionado = int(InteiroDoCampo(ITEM(), "PRODUTO"));
    AbrirFormulario(QStringLiteral("TfrmCMV"));
}

// Opens the tax set, or its group, for the current line. The callback tells the helper whether a
// set exists for the company, transaction, group and both states, the same key the invoice uses to
// find one. If nothing was found the focus returns to the grid.
void TLCT_NFENTRADA::TributacaoDaLinha(GradeEditavel &, bool conjunto)
{
    const long long transacao = InteiroDoCampo(Dados(), "TRANSACAO");
    const QString grupo = ITEM().FieldByName(QStringLiteral("GT")).AsString().trimmed();
    const QString origem = dm_->UfFornecedor();
    const QString destino = dm_->UfEmpresa();
    const bool achou = AbrirTributacaoDeCompra(conjunto, transacao, grupo, origem, destino, [&] {
        return existe(conexao(),
                      "SELECT 1 FROM CONJUNTO_TRIBUTACAO WHERE EMPRESA = :EMPRESA AND TRANSACAO = :T AND "
                      "GRUPO = :G AND UF_ORIGEM = :O AND UF_DESTINO = :D",
                      {EmpresaAtual, transacao, grupo.toInt(), origem, destino});
    });
    if (!achou)
        dbgITEM->setFocus();
}

// Fills a new invoice from its access key, then checks the key against the model. Existing
// invoices and blank keys pass untouched, so reopening an invoice does not overwrite its supplier
// or number.
bool TLCT_NFENTRADA::enterChave()
{
    FieldDataLink::UpdateRecord(DATASOURCE);
    ClientDataSet &t = Dados();
    const QString chave = t.FieldByName(QStringLiteral("CHAVE")).AsString().trimmed();
    if (t.State() != DataSetState::Insert || chave.isEmpty())
        return true;
    // When the text cannot be read as a key nothing is filled, and the check further down decides
    // whether to refuse it.
    if (const auto k = LerChaveEntrada(chave)) {
        DefinirCampo(t, "NF", k->nf);
        DefinirCampo(t, "SERIE", k->serie);
        // The key carries the model itself while the header stores the CODIGO of its row, so it is
        // translated here. The comparison trims the column, and the lowest code wins if several
        // rows share a model; with no match MODELO stays as it was.
        if (const auto m = PrimeiraLinha(conexao(), "SELECT FIRST 1 CODIGO FROM MODELO WHERE TRIM(MODELO) = :M "
                                                    "ORDER BY CODIGO",
                                         {k->modelo}))
            DefinirCampo(t, "MODELO", (*m)[0]);
        if (k->entrada.isValid())
            DefinirCampo(t, "ENTRADA", k->entrada);
        // Found by CNPJ; when several suppliers share one, the lowest code is taken. The column
        // order must match the list below, which is walked by position.
        const auto f = PrimeiraLinha(conexao(),
                                     "SELECT FIRST 1 FORNECEDOR, TRANSACAO, FORMAPGTO, ESPECIE, TRANSPORTADOR FROM "
                                     "FORNECEDOR WHERE CNPJ = :CNPJ ORDER BY FORNECEDOR",
                                     {k->cnpj});
        const char *colunas[] = {"FORNECEDOR", "TRANSACAO", "FORMAPGTO", "ESPECIE", "TRANSPORTADOR"};
        // With no supplier found the five fields are cleared, so data of a supplier chosen before
        // does not stay beside a key that belongs to another.
        for (int i = 0; i < 5; ++i)
            DefinirCampo(t, colunas[i], f ? (*f)[size_t(i)] : QVariant());
    }
    // Uses MODELO as the lines above may just have set it, so the check has to come last.
    if (!ChaveDoModeloValida(int(InteiroDoCampo(t, "MODELO")), chave)) {
        Dialogs::Information(QStringLiteral("Chave de Acesso inválida !!!"));
        return false;
    }
    return true;
}

// Proposes the supplier's usual codes on a new invoice; on a stored one they would overwrite what
// was saved. The values are copied by position, so the list must follow the order of the SELECT:
// NF_MODELO goes to MODELO and NF_SERIE to SERIE.
void TLCT_NFENTRADA::enterFornecedor()
{
    if (Dados().State() != DataSetState::Insert)
        return;
    const auto f = PrimeiraLinha(conexao(),
                                 "SELECT TRANSACAO, FORMAPGTO, ESPECIE, TRANSPORTADOR, NF_MODELO, NF_SERIE FROM "
                                 "FORNECEDOR WHERE FORNECEDOR = :F",
                                 {InteiroDoCampo(Dados(), "FORNECEDOR")});
    if (f)
        CopiarValores(Dados(), *f, {"TRANSACAO", "FORMAPGTO", "ESPECIE", "TRANSPORTADOR", "MODELO", "SERIE"});
}

// Turns the invoice into one the company issues itself, after asking: it draws the next own fiscal
// number, copies model and series, and builds the access key. False means the user declined or no
// number could be drawn, and the header is then unchanged.
bool TLCT_NFENTRADA::contraNota()
{
    ClientDataSet &t = Dados();
    if (!Dialogs::Confirm(UsuarioAtual + QStringLiteral(", Você não informou o número da nota fiscal !\r"
                                                        "Você deseja fazer uma contra nota ?")))
        return false;
    // the company's next own number, taken from the one fiscal-number routine
    // in a transaction of its own: the number is the invoice's from now on
    long long nf = 0;
    QVariant modelo, serie;
    const bool numerou = Executar([&] {
        // The block may run more than once when another workstation holds the sequence. Each pass
        // opens its own transaction and sets the results anew, so nothing from a failed attempt is
        // kept.
        RepetirEmConflito(conexao(), [&] {
            TransactionScope ts(conexao());
            const auto r = PrimeiraLinha(conexao(), "SELECT FIRST 1 MODELO, SERIE FROM NF WHERE EMPRESA = :EMPRESA",
                                         {EmpresaAtual});
            nf = GerarSequenciaNF(conexao(), EmpresaAtual);
            if (r) {
                modelo = (*r)[0];
                serie = (*r)[1];
            }
            ts.commit();
        });
    });
    if (!numerou)
        return false;
    // Zero means no number came out, which the message explains as a missing sequence for the
    // company.
    if (nf == 0) {
        Dialogs::Warning(QStringLiteral("A empresa não tem a sequência de número de nota fiscal cadastrada !"));
        return false;
    }
    DefinirCampo(t, "PROPRIA", QStringLiteral("S"));
    DefinirCampo(t, "NF", nf);
    DefinirCampo(t, "MODELO", modelo);
    DefinirCampo(t, "SERIE", TextoDoValor(serie));
    try {
        DefinirCampo(t, "CHAVE",
                     ChaveEmissaoPropria(conexao(), EmpresaAtual, nf, t.FieldByName(QStringLiteral("EMISSAO")).AsDate(),
                                         TextoDoValor(serie)));
    } catch (const ErroChaveNFe &e) {
        // Only a warning, since the fiscal number is already committed and must stay on this
        // invoice. The key remains blank, and Validar tries to build it again at saving because
        // PROPRIA is now S.
        Dialogs::Warning(e.mensagem());
    }
    Dialogs::Information(QStringLiteral("O sistema já ajustou a sequência de número de nota fiscal."));
    return true;
}

// Handles the supplier's invoice number. A zero offers an own invoice, and on a new record a
// number already stored for this supplier opens that invoice instead. False is returned just in
// that last case, where the focus has already been moved.
bool TLCT_NFENTRADA::enterNF()
{
    FieldDataLink::UpdateRecord(DATASOURCE);
    ClientDataSet &t = Dados();
    if (!editando())
        return true;
    if (InteiroDoCampo(t, "NF") == 0) {
        // The answer does not matter here: if no number was drawn NF is still 0, and Validar
        // refuses it at saving.
        contraNota();
        return true;
    }
    // A stored invoice would find itself in the search below, so the test for duplicates is for
    // new ones.
    if (t.State() != DataSetState::Insert)
        return true;
    const auto r = PrimeiraLinha(conexao(),
                                 "SELECT FIRST 1 NUMERO FROM NF_ENTRADA WHERE EMPRESA = :EMPRESA AND FORNECEDOR = :F AND "
                                 "NF = :NF ORDER BY NUMERO",
                                 {EmpresaAtual, InteiroDoCampo(t, "FORNECEDOR"), InteiroDoCampo(t, "NF")});
    if (!r)
        return true;
    // the supplier's invoice is on file already: it is opened, the new one dropped
    if (DadosEmEdicao(ITEM()))
        ITEM().Cancel();
    // The open line was cancelled above; now the pending lines are dropped and then the header, so
    // the invoice found is loaded over datasets without unsaved changes.
    ITEM().CancelUpdates();
    t.Cancel();
    AbrirNotaEntrada(int(dbvalue::toInt((*r)[0])));
    dbNumero->setFocus();
    return false;
}

// Checks that the purchase order exists and, on a new invoice, takes supplier, carrier,
// transaction and payment from it. Order 0 means the invoice has none and passes. On a stored
// invoice the order is checked but the header keeps its codes.
bool TLCT_NFENTRADA::enterCompra()
{
    FieldDataLink::UpdateRecord(DATASOURCE);
    ClientDataSet &t = Dados();
    const long long compra = InteiroDoCampo(t, "COMPRA");
    if (compra == 0 || !editando())
        return true;
    const auto r = PrimeiraLinha(conexao(),
                                 "SELECT FORNECEDOR, TRANSPORTADOR, TRANSACAO, PLANO FROM COMPRA WHERE EMPRESA = :EMPRESA "
                                 "AND COMPRA = :COMPRA",
                                 {EmpresaAtual, compra});
    if (!r) {
        Dialogs::Information(QStringLiteral("Ordem de Compra Não Encontrada !"));
        return false;
    }
    if (t.State() == DataSetState::Insert) {
        // The indexes follow the SELECT above; the order's PLANO becomes the invoice's FORMAPGTO.
        DefinirCampo(t, "FORNECEDOR", (*r)[0]);
        DefinirCampo(t, "TRANSPORTADOR", (*r)[1]);
        DefinirCampo(t, "TRANSACAO", (*r)[2]);
        DefinirCampo(t, "FORMAPGTO", (*r)[3]);
    }
    return true;
}

// Offers to copy the order's products once the header codes have been passed. It asks only while
// the item list is empty, so that answering twice cannot bring the same lines in again.
void TLCT_NFENTRADA::enterTransportador()
{
    FieldDataLink::UpdateRecord(DATASOURCE);
    if (!editando() || InteiroDoCampo(Dados(), "COMPRA") == 0 || (ITEM().Active() && !ITEM().IsEmpty()))
        return;
    if (Dialogs::Confirm(QStringLiteral("Deseja incluir os Produtos da Compra na Nota Fiscal")))
        IncluirProdutoCompra();
}

// Sends Enter to the handler of the focused control. Order, key and invoice number can answer
// false; supplier and carrier just fill data and continue, as do controls without a handler.
bool TLCT_NFENTRADA::EnterNoCabecalho(const QString &foco)
{
    if (foco == QLatin1String("dbCompra"))
        return enterCompra();
    if (foco == QLatin1String("dbChave"))
        return enterChave();
    if (foco == QLatin1String("dbNF"))
        return enterNF();
    if (foco == QLatin1String("dbFornecedor")) {
        FieldDataLink::UpdateRecord(DATASOURCE);
        enterFornecedor();
    }
    if (foco == QLatin1String("dbTransportador"))
        enterTransportador();
    return true;
}

// Joins the messages into one box, as information or as a warning depending on the outcome. An
// empty list shows nothing.
void TLCT_NFENTRADA::mostrarResultado(const ResultadoEntrada &r)
{
    if (r.mensagem.isEmpty())
        return;
    const QString texto = r.mensagem.join(QLatin1Char('\r'));
    if (r.ok)
        Dialogs::Information(texto);
    else
        Dialogs::Warning(texto);
}

// Deletes the invoice through ExcluirEntrada, after confirmation, instead of the dataset. Two
// kinds of failure are told apart: Executar returning false ends it at once, while a refusal comes
// back in r with its reasons. On success the screen is emptied and the last number refreshed.
void TLCT_NFENTRADA::Excluir(ClientDataSet &dados)
{
    const int numero = NumeroAtual();
    if (numero == 0 || !dados.Active() || dados.IsEmpty())
        return;
    if (!ConfirmarExclusaoDeCompra(this))
        return;
    ResultadoEntrada r;
    if (!Executar([&] { r = ExcluirEntrada(conexao(), EmpresaAtual, numero); }))
        return;
    if (!r.ok) {
        mostrarResultado(r);
        return;
    }
    // Number 0 clears header, lines and book rows, which still show the deleted invoice.
    AbrirNotaEntrada(0);
    MostraUltimo();
    if (PageControl)
        PageControl->setCurrentIndex(0);
    dbNumero->setFocus();
}

// Needs an access key, since the form it opens works on the electronic invoice; without one the
// user is told how to get it and the focus goes to the key.
void TLCT_NFENTRADA::NFe()
{
    if (NumeroAtual() == 0 || editando())
        return;
    if (Dados().FieldByName(QStringLiteral("CHAVE")).AsString().trimmed().isEmpty()) {
        Dialogs::Information(QStringLiteral("Falta chave de acesso !!!\r\r"
                                            "Se voce estiver fazendo contra nota(emissão própria)\r"
                                            "informe que é emissão própria que o sistema irá gerar a chave de acesso."));
        focarCampo("dbChave");
        return;
    }
    NumeroNFEntrada = NumeroAtual();
    AbrirFormulario(QStringLiteral("TfrmSPEDNFeEntrada"));
}

// Opens the book rows of the invoice, building them first when there are none. Invoices for
// adjustment stop with a message.
void TLCT_NFENTRADA::SPED()
{
    const int numero = NumeroAtual();
    if (numero == 0 || editando())
        return;
    // Read again first, so the test for existing rows sees what is stored now and not what was
    // loaded earlier.
    AbrirNotaEntrada(numero);
    if (Dados().FieldByName(QStringLiteral("FINALIDADE_EMISSAO")).AsString().trimmed() == kFinalidadeAjuste) {
        Dialogs::Information(QStringLiteral("A escrituração não será gerada !"));
        return;
    }
    // Existing rows are reused. The tools that change the items' taxes delete them, which is what
    // makes this branch build them anew.
    if (dm_->ICMS.IsEmpty()) {
        Dialogs::Information(QStringLiteral("Atenção: Essa Nota Fiscal Não Esta Escriturada \rA Escrituração será gerada."));
        if (!Executar([&] { GerarEscrituracaoEntrada(conexao(), EmpresaAtual, numero); }))
            return;
        // The rows were written straight to the database, so the datasets must be loaded again to
        // show them.
        AbrirNotaEntrada(numero);
    }
    NumeroNFEntrada = numero;
    AbrirFormulario(QStringLiteral("TfrmNFENTRADA_ESCRITURA"));
}

// The dialog edits the same header through a dataset of its own, so the totals reach this screen
// only by the reload after it closes.
void TLCT_NFENTRADA::Fechamento()
{
    const int numero = NumeroAtual();
    if (numero == 0 || editando())
        return;
    NumeroNFEntrada = numero;
    TFECHAMENTO_NFENTRADA dialogo(&conexao(), numero, this);
    dialogo.ShowModal();
    AbrirNotaEntrada(numero);
}

// Approves the invoice through AprovarEntrada, shows the stored result and its messages, and opens
// the payable when one was created. An invoice already approved needs a confirmation first, as
// approval deals with the stock too.
void TLCT_NFENTRADA::Aprovar()
{
    const int numero = NumeroAtual();
    if (numero == 0 || editando())
        return;
    if (Dados().FieldByName(QStringLiteral("SITUACAO")).AsString().trimmed() == situacao_entrada::Aprovada &&
        !Dialogs::Confirm(QStringLiteral("Atenção: Essa Nota Fiscal Já Foi Aprovada !!!Deseja Lançar o Estoque "
                                         "Novamente ?"))) {
        focarCampo("dbFornecedor");
        return;
    }
    ResultadoEntrada r;
    if (!Executar([&] {
            // Lives inside the block so that the waiting notice is gone before a message box
            // appears.
            AguardeProcessando aguarde;
            r = AprovarEntrada(conexao(), EmpresaAtual, numero, AutorCompraAtual());
        }))
        return;
    AbrirNotaEntrada(numero);
    mostrarResultado(r);
    // A payable that existed before is not opened; pagarNovo is what tells the two apart.
    if (r.ok && r.pagarNovo) {
        PagarSelecionado = r.pagar;
        AbrirFormulario(QStringLiteral("TLCT_PAGAR"));
    }
}

// Posts the stock of an approved invoice, using the same AprovarEntrada as the approval. The two
// tests before it send the user to approve first, or stop when the stock was already posted.
void TLCT_NFENTRADA::AtualizarEstoque()
{
    const int numero = NumeroAtual();
    if (numero == 0 || editando())
        return;
    // Whatever the answer, this method ends here: Aprovar does the whole work itself, so going on
    // would run the routine a second time.
    if (Dados().FieldByName(QStringLiteral("SITUACAO")).AsString().trimmed() != situacao_entrada::Aprovada) {
        if (Dialogs::Confirm(QStringLiteral("Aprove o lançamento antes !\r\rDeseja fazer agora ?")))
            Aprovar();
        return;
    }
    // Read from the loaded header, before the question, so the user is not asked to confirm
    // something that would change nothing.
    if (Dados().FieldByName(QStringLiteral("ESTOQUE_LANCADO")).AsString().trimmed() == QLatin1String("S")) {
        Dialogs::Information(QStringLiteral("O estoque desta nota fiscal já foi atualizado: nada foi alterado."));
        return;
    }
    if (!Dialogs::Confirm(QStringLiteral("Atenção: Confirma a atualização do estoque ?")))
        return;
    ResultadoEntrada r;
    if (!Executar([&] {
            AguardeProcessando aguarde;
            r = AprovarEntrada(conexao(), EmpresaAtual, numero, AutorCompraAtual());
        }))
        return;
    AbrirNotaEntrada(numero);
    if (r.ok)
        Dialogs::Information(QStringLiteral("Concluído !"));
    else
        mostrarResultado(r);
}

// Creates the payable of an approved invoice or finds the one it has, then opens it. The user is
// asked only if no payable exists and an amount is still pending.
void TLCT_NFENTRADA::ContasPagar()
{
    const int numero = NumeroAtual();
    if (numero == 0 || editando())
        return;
    if (Dados().FieldByName(QStringLiteral("SITUACAO")).AsString().trimmed() != situacao_entrada::Aprovada) {
        Dialogs::Information(QStringLiteral("Nota Fiscal Ainda não foi aprovada !"));
        return;
    }
    // Searched by supplier and fiscal number, not by the entry number. When it finds one, the
    // pending amount below is not read at all, because the condition stops at its first part.
    const int existente = PagarDaEntrada(conexao(), EmpresaAtual, int(InteiroDoCampo(Dados(), "FORNECEDOR")),
                                         InteiroDoCampo(Dados(), "NF"));
    // an invoice its purchase order's payable covers writes nothing: no question
    if (existente == 0 && PagarPendenteEntrada(conexao(), EmpresaAtual, numero) > Decimal() &&
        !Dialogs::Confirm(QStringLiteral("Atenção: Não foi localizado o lançamento financeiro para esta NOTA FISCAL !!!\r"
                                         "Deseja gerar o lançamento agora ?")))
        return;
    ResultadoEntrada r;
    if (!Executar([&] { r = ContasPagarEntrada(conexao(), EmpresaAtual, numero, AutorCompraAtual()); }))
        return;
    mostrarResultado(r);
    // Gets the outcome along with the payable's number, after the messages have been shown.
    AbrirPagarDaCompra(r.ok, r.pagar);
}

// Returns the stock of this invoice and marks it through DevolverEntrada, without making another
// document; GerarDevolucao is the one that creates an outbound invoice. An invoice already
// returned is refused before the question.
void TLCT_NFENTRADA::Devolucao()
{
    const int numero = NumeroAtual();
    if (numero == 0 || editando())
        return;
    if (Dados().FieldByName(QStringLiteral("SITUACAO")).AsString().trimmed() == situacao_entrada::Devolvida) {
        Dialogs::Information(QStringLiteral("Atenção esse pedido de compra já está devolvido !!!"));
        focarCampo("dbFornecedor");
        return;
    }
    if (!Dialogs::Confirm(QStringLiteral("Atenção: Você confirma a devolução ?")))
        return;
    ResultadoEntrada r;
    if (!Executar([&] { r = DevolverEntrada(conexao(), EmpresaAtual, numero); }))
        return;
    // Reloaded before the messages, so the new situation is on the screen while they are read.
    AbrirNotaEntrada(numero);
    mostrarResultado(r);
    if (r.ok)
        MostrarFerramentas();
}

// Prints from what is stored, which is why an open edit is refused: labels would not match the
// lines on the screen.
void TLCT_NFENTRADA::EmitirEtiqueta()
{
    const int numero = NumeroAtual();
    if (numero == 0 || editando())
        return;
    TextReport rel;
    ImprimirEtiquetasEntrada(rel, LerEtiquetasEntrada(conexao(), EmpresaAtual, numero), EmpresaFantasia);
}

// Reads the whole invoice from the database first and then prints it, so unsaved values cannot
// appear on the page.
void TLCT_NFENTRADA::EspelhoNotaFiscal()
{
    const int numero = NumeroAtual();
    if (numero == 0 || editando())
        return;
    TextReport rel;
    ImprimirEspelhoEntrada(rel, LerEspelhoEntrada(conexao(), EmpresaAtual, numero));
}

// Reports a generated document and hands its number to the form that handles it. A failure shows
// the reasons and leaves the shared numbers alone; after a success further notices come one by
// one.
void TLCT_NFENTRADA::documentoGerado(const DocumentoGerado &r, bool saida)
{
    const QString texto = r.mensagem.join(QLatin1Char('\r'));
    if (!r.ok) {
        Dialogs::Warning(texto);
        return;
    }
    Dialogs::Information(texto);
    for (const QString &a : r.avisos)
        Dialogs::Information(a);
    // An outbound invoice is opened right away, while a purchase order is only left selected for
    // the next time its form opens.
    if (saida) {
        NumeroNFSaida = r.numero;
        AbrirFormulario(QStringLiteral("TLCT_NFSAIDA"));
    } else {
        CompraSelecionada = r.numero;
    }
}

// Common path of the supplier return and the transfer, which differ in the question and the
// routine called. Nothing is selected or opened when either exception is caught.
void TLCT_NFENTRADA::documentoDeSaida(const QString &pergunta, bool devolucao)
{
    const int numero = NumeroAtual();
    if (numero == 0 || editando() || !Dialogs::Confirm(pergunta))
        return;
    DocumentoGerado r;
    // Building an outbound invoice can fail on its access key as well as in the database, so both
    // errors are caught here, each with its own message.
    try {
        AguardeProcessando aguarde;
        r = devolucao ? GerarDevolucaoFornecedor(conexao(), EmpresaAtual, numero, AutorCompraAtual())
                      : GerarTransferencia(conexao(), EmpresaAtual, numero, AutorCompraAtual());
    } catch (const DbError &e) {
        MostrarRecusa(e);
        return;
    } catch (const ErroChaveNFe &e) {
        Dialogs::Warning(e.mensagem());
        return;
    }
    // The customer of the new invoice is selected before documentoGerado opens its form. If the
    // row is not found a row holding 0 stands in, so taking its first value still works.
    if (r.ok)
        ClienteSelecionado = int(dbvalue::toInt(PrimeiraLinha(conexao(), "SELECT CLIENTE FROM NF_SAIDA WHERE EMPRESA = "
                                                                        ":EMPRESA AND NUMERO = :NUMERO",
                                                              {EmpresaAtual, r.numero})
                                                     .value_or(Row{QVariant(0)})[0]));
    AbrirNotaEntrada(numero);
    documentoGerado(r, true);
}

void TLCT_NFENTRADA::GerarDevolucao() { documentoDeSaida(QStringLiteral("Confirma a operação de devolução ?"), true); }

void TLCT_NFENTRADA::Transferencia()
{
    documentoDeSaida(QStringLiteral("Confirma a operação de transferência ?"), false);
}

// Makes a purchase order out of the invoice. The last argument, false, tells documentoGerado that
// the number is an order's, so it is kept as the selected purchase.
void TLCT_NFENTRADA::OrdemCompra()
{
    const int numero = NumeroAtual();
    if (numero == 0 || editando() || !Dialogs::Confirm(QStringLiteral("Confirma a geração da ordem de compra ?")))
        return;
    DocumentoGerado r;
    if (!Executar([&] { r = GerarCompra(conexao(), EmpresaAtual, numero, AutorCompraAtual()); }))
        return;
    AbrirNotaEntrada(numero);
    documentoGerado(r, false);
}

// Makes the screen available under the class name that AbrirFormulario is given, and lets the item
// and import forms register themselves. A name registered here must equal the text used by
// callers. The closing dialog is absent because Fechamento creates it directly with its invoice
// number.
[[gnu::cold]] void RegistrarFormulariosNotaEntrada()
{
    FormRegistry::registrar(QStringLiteral("TLCT_NFENTRADA"), [] { return new TLCT_NFENTRADA; });
    RegistrarFormulariosItensEntrada();
    RegistrarFormulariosImportarSaida();
}
