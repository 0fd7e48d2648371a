/*
 * Maintains the product record: loading by code, creating, checking, saving, copying, and showing
 * its photo and composition. definicao describes the fields and panels to CadastroBase, and
 * montarExtras then fills those panels with widgets of its own. The record lives in the datasets
 * of the shared data module, so other forms opened from here work on the same row. codigoDigitado_
 * carries a code typed by the user from the code box to the new record and its save, where 0 means
 * that the generator supplies the code. ProdutoSelecionado follows the product on show.
 */
#include "product_register.h"

#include "product_prices.h"
#include "stock_update.h"

#include "core/access/register_lookup.h"
#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/access/user_data_module.h"
#include "core/config/deployment.h"
#include "core/data/connection.h"
#include "core/forms/number_panel.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/report/register_listing.h"
#include "core/ui/data_link.h"
#include "core/ui/db_controls.h"
#include "core/ui/db_grid.h"
#include "core/ui/dialogs.h"
#include "core/ui/money_display.h"
#include "core/utils/system_routines.h"
#include "core/utils/text_routines.h"
#include "registers/ibscbs_rules.h"

#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPixmap>
#include <QPushButton>
#include <QSysInfo>
#include <QTabWidget>
#include <QTime>
#include <QUrl>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// Turns a missing data module into an exception instead of a null dereference. The constructor
// calls it while preparing the base class, so the form cannot be built without the module.
RAVAzorudi &modulo()
{
    if (!VIVudorov)
        throw std::logic_error("cadastro de produtos sem o módulo de dados principal");
    return *VIVudorov;
}

const char *const Cadastro = "Cadastro";
const char *const Precos = "Preços";
const char *const Estoque = "Estoque";
const char *const Tributacao = "Tributação";
const char *const FichaTecnica = "Ficha Técnica";
const char *const Outros = "Outros";

// Control and column names are plain ASCII, but tab titles such as "Preços" hold accents, hence
// the two different conversions.
CampoCadastro campo(const char *controle, const char *coluna, const QString &rotulo, int largura, const char *aba)
{
    CampoCadastro c{QString::fromLatin1(controle), QString::fromLatin1(coluna), rotulo, largura};
    c.aba = QString::fromUtf8(aba);
    return c;
}

// letras is how many letters of the choice the column stores: 1 for columns holding S or N, such
// as ATIVO, and 3 for those holding SIM or NÃO, such as CONTROLE_ESTOQUE. A wrong length would
// leave the stored value unmatched by the choices.
CampoCadastro simNao(CampoCadastro c, int letras)
{
    c.itens = {QStringLiteral("SIM"), QStringLiteral("NÃO")};
    c.tamanhoValor = letras;
    return c;
}

// a name the shared dataset computes for display, shown beside its code:
// a panel of the field order, filled with the label by montarExtras
struct Exibido {
    const char *controle, *coluna;
};
// Each entry needs a panel declared with exibe under the same control name in definicao, because
// montarExtras looks the panel up by that name.
const Exibido kExibidos[] = {{"lblNomeFornecedor", "NOME_FORNECEDOR"}, {"lblNomeMarca", "NOME_MARCA"},
                             {"lblNomeGrupo", "NOME_GRUPO"},           {"lblNomeSubGrupo", "NOME_SUBGRUPO"},
                             {"lblNomeSetor", "NOME_SETOR"},           {"lblNomeMedida", "NOME_MEDIDA"},
                             {"lblCustoCompra", "CUSTO_COMPRA"},       {"lblConverterMedida", "CONVERTER_MEDIDA_DESCRICAO"},
                             {"lblNomeGT", "NOME_GT"},                 {"lblNomeGenero", "NOME_GENERO"},
                             {"lblNomeTipo", "NOME_TIPO"}};

// Builds the panel name as "pnl" plus the control name, for example pnllblNomeMarca. montarExtras
// puts the same name together again, so the two must change together.
CampoCadastro exibe(const char *controle, const char *aba, const QString &rotulo = {})
{
    return PainelProprio(QStringLiteral("pnl") + QString::fromLatin1(controle), QString::fromUtf8(aba), rotulo);
}

// A configuration that cannot be read counts as a key left empty, so callers fall back to their
// default and the register still opens.
QString configuracao(const char *chave)
{
    try {
        return Deployment::current().value(QString::fromLatin1(chave)).trimmed();
    } catch (const std::exception &) {
        return QString();
    }
}

// A null column reads as zero, so the price rules and checks can compute without testing for null.
// A caller that must tell null from zero has to look at the field itself.
Decimal dec(ClientDataSet &ds, const char *c)
{
    Field &f = ds.FieldByName(QString::fromLatin1(c));
    return f.IsNull() ? Decimal() : f.AsDecimal();
}

void poe(ClientDataSet &ds, const char *c, const Decimal &v) { ds.FieldByName(QString::fromLatin1(c)).setAsDecimal(v); }

// the code has a row in the shared look-up dataset (opened by code)
bool existe(::Query RAVAzorudi::*fonte, ClientDataSet RAVAzorudi::*conjunto, const QVariant &codigo)
{
    // Besides answering, this leaves the shared look-up dataset opened on the code. The pointers
    // to members let one function serve every query and dataset pair. A null code is answered with
    // false without a query.
    RAVAzorudi &m = modulo();
    return !codigo.isNull() && AbrirConsulta(m.*fonte, m.*conjunto, {codigo});
}

} // namespace

// The menu item whose access rights govern this form; FormShow and Manutencao both look the rights
// up by this name.
QString TCADProduto::ItemMenu() { return QStringLiteral("MNUProdutos"); }

// The places where a product may be in use. PRODUTO_COMPOSTO is searched by COMPOSTO, not PRODUTO:
// what counts is the product being an ingredient of another one, not having a composition of its
// own.
std::vector<UsoRegistro> UsosDoProduto()
{
    auto doProduto = [](const char *tabela, const char *coluna, const char *descricao) {
        return UsadoEm(QString::fromLatin1(tabela), QString::fromLatin1(coluna), QString::fromUtf8(descricao), true);
    };
    return {doProduto("PEDIDO_ITEM", "PRODUTO", "itens de pedidos"),
            doProduto("NF_SAIDA_ITEM", "PRODUTO", "itens de notas fiscais de saída"),
            doProduto("COMPRA_ITEM", "PRODUTO", "itens de pedidos de compra"),
            doProduto("COTACAO_ITEM", "PRODUTO", "itens de cotações"),
            doProduto("NF_ENTRADA_ITEM", "PRODUTO", "itens de notas fiscais de entrada"),
            doProduto("INVENTARIO", "PRODUTO", "inventários"),
            doProduto("PRODUTO_COMPOSTO", "COMPOSTO", "composições de produtos"),
            doProduto("OS_PRODUTO", "PRODUTO", "ordens de serviço"),
            doProduto("ORDEM_PRODUCAO", "PRODUTO", "ordens de produção"),
            doProduto("PRODUCAO_ITEM", "PRODUTO", "itens de produção"),
            doProduto("ORDEM_PRODUCAO_ALMOXARIFADO", "PRODUTO", "almoxarifado da produção"),
            doProduto("CTE", "PRODUTO", "conhecimentos de transporte"),
            doProduto("TANQUE", "PRODUTO", "tanques de combustível"),
            doProduto("VENDA_COMBUSTIVEL_PRODUTO", "PRODUTO", "vendas de combustível"),
            doProduto("CLIENTE_FORNECIMENTO", "PRODUTO", "fornecimentos de clientes")};
}

// Describes the form as data for CadastroBase. The fields with a look-up are paired by control
// name with the search table in FormKeyDown, so a field renamed here must be renamed there too.
DefinicaoCadastro TCADProduto::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TCADProduto");
    d.titulo = QStringLiteral("MANUTENÇÃO DE PRODUTOS");
    d.tabela = QStringLiteral("PRODUTO");
    d.chave = {QStringLiteral("EMPRESA"), QStringLiteral("PRODUTO")};
    // A function instead of a value, so the working company is read when the key is needed and not
    // when the definition is built.
    d.chavePai = [] { return QVariantList{EmpresaAtual}; };
    d.campoNome = QStringLiteral("DESCRICAO");
    d.usos = UsosDoProduto();
    // the code is the typed one or the generator's, drawn by the save
    d.codigo = ModoCodigo::Digitado;
    d.auditoria = ColunasAuditoria::prefixada();
    d.avisoSair = QStringLiteral("Atenção: Grave as Informações Antes de Sair !");
    d.focoNovo = QStringLiteral("dbFornecedor");
    d.tituloListagem = QStringLiteral("LISTAGEM DE PRODUTOS");
    // Lists active products that are also marked for the price table. The :EMPRESA parameter is
    // given its value in PrepararListagem.
    d.sqlListagem = QStringLiteral("SELECT PRODUTO,DESCRICAO,PRECO_VENDA,PRECO_CUSTO FROM PRODUTO WHERE EMPRESA = :EMPRESA "
                                   "AND ATIVO = 'S' AND TABELA = 'S' ORDER BY DESCRICAO");
    d.teclas = {QStringLiteral("F2 - Novo"),     QStringLiteral("F3 - Alterar"),   QStringLiteral("F4 - Excluir"),
                QStringLiteral("F5 - Gravar"),   QStringLiteral("F6 - Cancelar"),  QStringLiteral("F7 - Consultar"),
                QStringLiteral("F8 - Imprimir"), QStringLiteral("F9 - Sair")};

    CampoCadastro barras = campo("dbCodigoBarras", "CODIGOBARRAS", QStringLiteral("Código de Barras"), 140, Cadastro);
    barras.nota = QStringLiteral("*Informe o código de barras corretamente. Caso contrário causará problemas na NFe");
    barras.nomeNota = QStringLiteral("lblAvisoCodigoBarras");
    CampoCadastro anotacao = campo("dbAnotacao", "ANOTACAO", QStringLiteral("Anotação"), 500, Outros);
    anotacao.linhas = 5;
    anotacao.maiusculas = false;
    CampoCadastro composicao = campo("dbComposicao", "COMPOSICAO", QStringLiteral("Composição"), 500, FichaTecnica);
    composicao.linhas = 3;
    // the composition grid: the whole width and the height the fields leave
    CampoCadastro composicaoGrade = PainelProprio(QStringLiteral("pnlComposicao"), QString::fromUtf8(FichaTecnica));
    composicaoGrade.preenche = true;
    CampoCadastro curva = campo("dbCurva", "CURVA", QStringLiteral("Curva ABC"), 60, Estoque);
    curva.itens = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    CampoCadastro foto = PainelProprio(QStringLiteral("pnlFoto"), QString::fromUtf8(Cadastro));
    foto.largura = 160;
    CampoCadastro custoCompra = exibe("lblCustoCompra", Precos);
    custoCompra.rotulo = QStringLiteral("Custo Compra");

    // Entries made with PainelProprio or exibe are empty panels that montarExtras fills later.
    // PRECO_VENDA appears twice, as dbPrecoVenda on the first tab and dbPrecoVendaPrecos on the
    // prices tab; both edit the same column, and FormKeyDown treats them alike.
    d.campos = {
        // the code typed and, on its row, the highest code of the company
        PainelProprio("pnlCodigo", Cadastro, QStringLiteral("Produto")),
        ComBusca(campo("dbFornecedor", "FORNECEDOR", QStringLiteral("Fornecedor"), 80, Cadastro)),
        exibe("lblNomeFornecedor", Cadastro),
        campo("dbReferencia", "REFERENCIA", QStringLiteral("Referência Fornecedor"), 200, Cadastro),
        barras,
        campo("dbDescricao", "DESCRICAO", QStringLiteral("Descrição"), 500, Cadastro),
        ComBusca(campo("dbMarca", "MARCA", QStringLiteral("Marca"), 80, Cadastro)),
        exibe("lblNomeMarca", Cadastro),
        ComBusca(campo("dbGrupo", "GRUPO", QStringLiteral("Grupo"), 80, Cadastro)),
        exibe("lblNomeGrupo", Cadastro),
        ComBusca(campo("dbSubGrupo", "SUBGRUPO", QStringLiteral("SubGrupo"), 80, Cadastro)),
        exibe("lblNomeSubGrupo", Cadastro),
        ComBusca(campo("dbSetor", "SETOR", QStringLiteral("Setor /  Localização"), 80, Cadastro)),
        exibe("lblNomeSetor", Cadastro),
        ComBusca(campo("dbMedida", "MEDIDA", QStringLiteral("Medida"), 80, Cadastro)),
        exibe("lblNomeMedida", Cadastro),
        campo("dbEmbalagem", "EMBALAGEM", QStringLiteral("Embalagem"), 120, Cadastro),
        NaoNegativo(campo("dbPrecoVenda", "PRECO_VENDA", QStringLiteral("Preço Venda"), 110, Cadastro)),
        simNao(campo("dbAtivo", "ATIVO", QStringLiteral("Ativo"), 80, Cadastro), 1),
        foto,
        PainelProprio("pnlBotoes", Cadastro),

        NaoNegativo(campo("dbPrecoCompra", "PRECO_COMPRA", QStringLiteral("Preço Compra"), 110, Precos)),
        NaoNegativo(campo("dbPrecoCusto", "PRECO_CUSTO", QStringLiteral("Preço Custo"), 110, Precos)),
        campo("dbMargemLucro", "MARGEM_LUCRO", QStringLiteral("Margem Lucro %"), 110, Precos),
        NaoNegativo(campo("dbPrecoVendaPrecos", "PRECO_VENDA", QStringLiteral("Preço Venda"), 110, Precos)),
        NaoNegativo(campo("dbPrecoConsumidor", "PRECO_CONSUMIDOR", QStringLiteral("Preço Consumidor"), 110, Precos)),
        custoCompra,
        campo("dbComissao", "COMISSAO", QStringLiteral("Comissão %"), 80, Precos),
        campo("dbComissaoVarejo", "COMISSAO_VAREJO", QStringLiteral("Comissão Varejo %"), 80, Precos),
        campo("dbComissaoVenda", "COMISSAO_VENDA", QStringLiteral("Comissão Venda %"), 80, Precos),
        campo("dbBonificacao", "BONIFICACAO", QStringLiteral("Bonificação"), 80, Precos),
        campo("dbDescontoMaximo", "DESCONTO_MAXIMO", QStringLiteral("Desconto Permitido %"), 80, Precos),
        campo("dbDescontoMaximoVarejo", "DESCONTO_MAXIMO_VAREJO", QStringLiteral("Desconto Varejo %"), 80, Precos),
        simNao(campo("dbAlterarPreco", "ALTERAR_PRECO", QStringLiteral("Alterar Preço"), 80, Precos), 1),
        simNao(campo("dbTabela", "TABELA", QStringLiteral("Emitir Tabela Preço"), 80, Precos), 1),
        campo("dbPromocao", "PROMOCAO", QStringLiteral("Promoção"), 40, Precos),
        campo("dbImpostoEntrada", "IMPOSTO_ENTRADA", QStringLiteral("Imposto Entrada %"), 80, Precos),
        campo("dbFreteCompra", "FRETE_COMPRA", QStringLiteral("Frete Compra %"), 80, Precos),
        campo("dbMarkup", "MARKUP", QStringLiteral("Markup"), 80, Precos),
        PainelProprio("pnlFormacao", Precos),

        campo("dbEstoque", "ESTOQUE", QStringLiteral("Estoque"), 110, Estoque),
        campo("dbEstoqueMinimo", "ESTOQUE_MINIMO", QStringLiteral("Estoque Mínimo"), 110, Estoque),
        simNao(campo("dbControleEstoque", "CONTROLE_ESTOQUE", QStringLiteral("Controlar Estoque"), 80, Estoque), 3),
        campo("dbPesoBruto", "PESO_BRUTO", QStringLiteral("Peso Bruto"), 110, Estoque),
        campo("dbPesoLiquido", "PESO_LIQUIDO", QStringLiteral("Peso Líquido"), 110, Estoque),
        simNao(campo("dbConverter", "CONVERTER", QStringLiteral("Converter Medida"), 80, Estoque), 3),
        campo("dbConverterFator", "CONVERTER_FATOR", QStringLiteral("Fator"), 80, Estoque),
        ComBusca(campo("dbConverterMedida", "CONVERTER_MEDIDA", QStringLiteral("Medida Conversão"), 80, Estoque)),
        exibe("lblConverterMedida", Estoque),
        campo("dbBalanca", "BALANCA", QStringLiteral("Balança"), 40, Estoque),
        curva,
        campo("dbUltimaCompra", "ULTIMA_COMPRA", QStringLiteral("Última Compra"), 80, Estoque),
        campo("dbUltimaQtdd", "ULTIMA_QTDD", QStringLiteral("Qtde Última Compra"), 80, Estoque),
        campo("dbUltimaVenda", "ULTIMA_VENDA", QStringLiteral("Última Venda"), 80, Estoque),
        campo("dbUltimaVendaQtdd", "ULTIMA_VENDA_QTDD", QStringLiteral("Qtde Última Venda"), 80, Estoque),

        ComBusca(campo("dbGrupoTributacao", "GRUPO_TRIBUTACAO", QStringLiteral("Grupo Tributação"), 80, Tributacao)),
        exibe("lblNomeGT", Tributacao),
        campo("dbCodigoNCM", "CODIGO_NCM", QStringLiteral("Código NCM"), 100, Tributacao),
        PainelProprio("pnlTipi", Tributacao),
        ComBusca(campo("dbGenero", "GENERO", QStringLiteral("Gênero"), 80, Tributacao)),
        exibe("lblNomeGenero", Tributacao),
        ComBusca(campo("dbTipoProduto", "TIPO_PRODUTO", QStringLiteral("Tipo Produto"), 80, Tributacao)),
        exibe("lblNomeTipo", Tributacao),
        // the IBS/CBS classification where the product's tax set leaves it to the product
        campo("dbCClassTrib", "CCLASSTRIB", QStringLiteral("Classificação IBS/CBS (cClassTrib)"), 80, Tributacao),
        campo("dbCodigoNBM", "CODIGO_NBM", QStringLiteral("Código NBM"), 140, Tributacao),
        campo("dbCodigoONU", "CODIGO_ONU", QStringLiteral("Código ONU"), 100, Tributacao),
        campo("dbVeterinario", "VETERINARIO", QStringLiteral("Veterinário"), 40, Tributacao),
        campo("dbCargaPerigosa", "CARGA_PERIGOSA", QStringLiteral("Carga Perigosa"), 40, Tributacao),
        campo("dbImpostoSaida", "IMPOSTO_SAIDA", QStringLiteral("Imposto Saída %"), 80, Tributacao),

        composicao,
        campo("dbAplicacao", "APLICACAO", QStringLiteral("Aplicação"), 500, FichaTecnica),
        composicaoGrade,

        anotacao,
        campo("dbDescricaoIngles", "DESCRICAO_INGLES", QStringLiteral("Descrição Inglês"), 400, Outros),
        campo("dbDescricaoEspanhol", "DESCRICAO_ESPANHOL", QStringLiteral("Descrição Espanhol"), 400, Outros),
        campo("dbPublicar", "PUBLICAR", QStringLiteral("Publicar"), 40, Outros),
    };
    return d;
}

// The base class receives the module's own product query and dataset, not private copies.
// montarExtras has to come after the base is built, since it fills panels that the base creates
// from the definition.
TCADProduto::TCADProduto(QWidget *parent) : CadastroBase(definicao(), modulo().SQL_PRODUTO, modulo().PRODUTO, parent)
{
    setWindowState(windowState() | Qt::WindowMaximized);
    montarExtras();
}

TCADProduto::~TCADProduto() = default;

void TCADProduto::montarExtras()
{
    auto add = [this](const char *painel, QWidget *w) { ColocarNoPainel(QString::fromLatin1(painel), w); };
    // Not bound to the dataset: the user types a code here to look for a product, so mostrarCodigo
    // copies the record's code into it by hand.
    dbCodigo = new QLineEdit(this);
    dbCodigo->setObjectName(QStringLiteral("dbCodigo"));
    dbCodigo->setFixedWidth(90);
    dbCodigo->setToolTip(QStringLiteral("Pressione [F1]"));
    add("pnlCodigo", dbCodigo);
    imgFoto = new QLabel(this);
    imgFoto->setObjectName(QStringLiteral("imgFoto"));
    imgFoto->setFixedSize(160, 120);
    imgFoto->setFrameShape(QFrame::StyledPanel);
    imgFoto->setScaledContents(true);
    add("pnlFoto", imgFoto);
    lblUltimo = PainelUltimo(*this, QStringLiteral("pnlCodigo"), QStringLiteral("lblUltimo"));

    ShowAsMoney(DATASOURCE, {QStringLiteral("PRECO_COMPRA"), QStringLiteral("PRECO_CUSTO"), QStringLiteral("PRECO_VENDA"),
                             QStringLiteral("PRECO_CONSUMIDOR"), QStringLiteral("PRECO_ANTERIOR"),
                             QStringLiteral("PRECO_FUTURO_ATACADO"), QStringLiteral("PRECO_FUTURO_VAREJO")});
    for (const Exibido &e : kExibidos) {
        auto *t = new DBText(QString::fromLatin1(e.controle), DATASOURCE, QString::fromLatin1(e.coluna), this);
        t->setFrameShape(QFrame::StyledPanel);
        t->setMinimumWidth(300);
        // Rebuilds the panel name that exibe gave to the definition.
        add(("pnl" + std::string(e.controle)).c_str(), t);
    }
    cmdReplicarProduto = new QPushButton(QStringLiteral("Replicação - Produto"), this);
    cmdReplicarProduto->setObjectName(QStringLiteral("cmdReplicarProduto"));
    // Without focus, the button stays out of the Tab order and a click leaves the focus in the
    // field in use. The other buttons made here follow the same rule.
    cmdReplicarProduto->setFocusPolicy(Qt::NoFocus);
    add("pnlBotoes", cmdReplicarProduto);
    connect(cmdReplicarProduto, &QPushButton::clicked, this, [this] { replicarProduto(); });
    auto *replicarEmpresa = new QPushButton(QStringLiteral("Replicação - Empresa"), this);
    replicarEmpresa->setObjectName(QStringLiteral("cmdReplicarEmpresa"));
    replicarEmpresa->setFocusPolicy(Qt::NoFocus);
    add("pnlBotoes", replicarEmpresa);
    // Once the other form returns control, this window is brought back to the front and the cursor
    // goes to the reference field.
    connect(replicarEmpresa, &QPushButton::clicked, this, [this] {
        AbrirFormulario(QStringLiteral("TFrmReplicarProduto"));
        activateWindow();
        focarCampo(QStringLiteral("dbReferencia"));
    });
    auto *formacao = new QPushButton(QStringLiteral("Formação Preço"), this);
    formacao->setObjectName(QStringLiteral("cmdFormacaoPreco"));
    formacao->setFocusPolicy(Qt::NoFocus);
    add("pnlFormacao", formacao);
    // The price formation edits the same shared product row, so nothing has to be carried back:
    // what it leaves in the row is what this form shows.
    connect(formacao, &QPushButton::clicked, this, [this] {
        AbrirFormulario(QStringLiteral("TfrmCMV"));
        activateWindow();
    });
    // the label-printer picture: the Argox label form
    auto *etiqueta = new QPushButton(QStringLiteral("Etiqueta"), this);
    etiqueta->setObjectName(QStringLiteral("imgEtiqueta"));
    etiqueta->setFocusPolicy(Qt::NoFocus);
    add("pnlBotoes", etiqueta);
    connect(etiqueta, &QPushButton::clicked, this, [this] {
        AbrirFormulario(QStringLiteral("TfrmEtiquetaArgox"));
        activateWindow();
    });
    cmdTipi = new QPushButton(QStringLiteral("Tabela TIPI"), this);
    cmdTipi->setObjectName(QStringLiteral("cmdTipi"));
    cmdTipi->setFocusPolicy(Qt::NoFocus);
    add("pnlTipi", cmdTipi);
    connect(cmdTipi, &QPushButton::clicked, this, [] { QDesktopServices::openUrl(EnderecoSite(EnderecoTipi())); });

    // the composition ("Ficha Técnica") of the product on show
    auto *fonteComposicao = new DataSource(&modulo().COMPOSICAO, this);
    fonteComposicao->setObjectName(QStringLiteral("DSComposicao"));
    dbgComposicao = new DBGrid(QStringLiteral("dbgComposicao"), fonteComposicao, this);
    dbgComposicao->setColumns({{QStringLiteral("COMPOSTO"), QStringLiteral("Insumo"), 70},
                               {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 260},
                               {QStringLiteral("MED"), QStringLiteral("Medida"), 60},
                               {QStringLiteral("ESTOQUE"), QStringLiteral("Estoque"), 80},
                               {QStringLiteral("QTD"), QStringLiteral("Quantidade"), 80},
                               {QStringLiteral("CMV"), QStringLiteral("Custo"), 80},
                               {QStringLiteral("VALOR"), QStringLiteral("Valor"), 80}});
    dbgComposicao->setMinimumSize(760, 200);
    add("pnlComposicao", dbgComposicao);

    // Keeps the unbound code box in step with the row on show.
    connect(DATASOURCE, &DataSource::dataChanged, this, [this] { mostrarCodigo(); });
    connect(DATASOURCE, &DataSource::stateChanged, this, [this] {
        mostrarCodigo();
        // Copying starts from a record at rest, so the button is off while one is being edited;
        // replicarProduto tests the same condition again.
        cmdReplicarProduto->setEnabled(!editando());
    });
}

// A value in the configuration wins, so the address can be changed without a new build; the
// built-in one serves when the key is empty or cannot be read.
QString TCADProduto::EnderecoTipi()
{
    const QString v = configuracao("CONSULTAS/TIPI");
    return v.isEmpty() ? QStringLiteral("www.gov.br/receitafederal/pt-br/acesso-a-informacao/legislacao/documentos-e-arquivos/tipi")
                       : v;
}

// Tries the configured folder first, then the usual subfolder under PastaSistema, and under the
// current directory when PastaSistema is empty. Whether the folder exists is not tested here;
// ArquivoFoto does that.
QString TCADProduto::PastaFotos()
{
    const QString v = configuracao("IMAGENS/PRODUTO");
    if (!v.isEmpty())
        return v;
    return QDir(PastaSistema.isEmpty() ? QDir::currentPath() : PastaSistema).filePath(QStringLiteral("imagem/produto"));
}

// Returns the full path of the first candidate found, or an empty string when the folder does not
// exist or holds none of them.
QString TCADProduto::ArquivoFoto(const QString &pasta, long long produto)
{
    if (pasta.isEmpty())
        return QString();
    const QDir dir(pasta);
    // The canonical path is empty for a folder that does not exist. It also has links resolved,
    // which the comparison further down needs, because the file's path is resolved in the same
    // way.
    const QString raiz = QFileInfo(dir.absolutePath()).canonicalFilePath();
    if (raiz.isEmpty())
        return QString();
    // the names are made from the number alone, and a file is taken only
    // when it really lies in the folder (no link leading out of it)
    QStringList nomes;
    // Product 42 is looked for as 000042.jpg and then as 42.jpg. Six digits is a minimum width, so
    // 1234567 gives the same name twice. Code 0, meaning no product, leaves just the general
    // picture.
    if (produto > 0)
        nomes << QStringLiteral("%1.jpg").arg(produto, 6, 10, QLatin1Char('0')) << QStringLiteral("%1.jpg").arg(produto);
    // Last in the list, so it is taken when the product has no picture of its own.
    nomes << QStringLiteral("foto.jpg");
    for (const QString &n : nomes) {
        const QFileInfo fi(dir.filePath(n));
        if (!fi.isFile())
            continue;
        const QString real = fi.canonicalFilePath();
        // Compares the parent folder after links are resolved: a link inside the folder that
        // points to another place is passed over, and the next name is tried.
        if (QFileInfo(real).absolutePath() == raiz)
            return real;
    }
    return QString();
}

// Without an open, non-empty dataset the code is 0, which leads to the general picture.
void TCADProduto::mostrarFoto()
{
    const ClientDataSet &ds = Dados();
    const long long codigo =
        ds.Active() && !ds.IsEmpty() ? const_cast<ClientDataSet &>(ds).FieldByName(QStringLiteral("PRODUTO")).AsInteger() : 0;
    FotoMostrada = ArquivoFoto(PastaFotos(), codigo);
    QPixmap p;
    if (!FotoMostrada.isEmpty())
        p.load(FotoMostrada);
    // True both when no file was found and when the file could not be read as an image; either way
    // the previous product's picture must not stay on show.
    if (p.isNull())
        imgFoto->clear();
    else
        imgFoto->setPixmap(p);
}

void TCADProduto::mostrarCodigo()
{
    ClientDataSet &ds = Dados();
    if (dbCodigo->hasFocus() && ds.State() == DataSetState::Browse)
        return; // a code being typed stays
    // editando() is asked as well so that a record being entered counts even when the dataset
    // reports no rows.
    const bool temRegistro = ds.Active() && (!ds.IsEmpty() || editando());
    dbCodigo->setText(temRegistro && !ds.FieldByName(QStringLiteral("PRODUTO")).IsNull()
                          ? ds.FieldByName(QStringLiteral("PRODUTO")).AsString()
                          : QString());
}

// Reads the highest code of the working company from the table, not from the generator. The
// generator is shared by all companies, so its next value may be far above the number shown here.
void TCADProduto::mostrarUltimo()
{
    ::Query q(Consulta().connection());
    q.setSQL(QStringLiteral("SELECT Max(produto) as ultimo from produto where empresa = :empresa"));
    q.setParam(QStringLiteral("empresa"), EmpresaAtual);
    q.Open();
    // Written with Brazilian grouping: 12345 appears as 12.345.
    lblUltimo->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(dbvalue::toInt(q.value(QStringLiteral("ULTIMO")))));
}

// Prefers the copy taken in FormShow, because the base reads a shared rights row that other forms
// may move while this one is open.
DireitosCadastro TCADProduto::direitos() const
{
    return direitosProprios_ ? *direitosProprios_ : CadastroBase::direitos();
}

// The order matters: the rights are settled first, then the generator is adjusted, then the
// product is loaded. The focus goes to the code box last, because mostrarCodigo leaves a focused
// box alone while the dataset is in Browse state and would not show the loaded code.
void TCADProduto::FormShow()
{
    Form::FormShow();
    if (PageControl)
        PageControl->setCurrentIndex(0);
    // the product item's own row, whichever form opened the register and
    // whatever row the searches it opens leave behind
    direitosProprios_.reset();
    // AcessoMenu has to run before the base rights are read, since it places the rights row on the
    // product item. When it answers false, all three rights are refused. For the super user no
    // copy is made and the base decides.
    if (UsuarioSuper != QLatin1String("S") && DMUsuario)
        direitosProprios_ = AcessoMenu(ItemMenu()) ? CadastroBase::direitos() : DireitosCadastro{false, false, false};
    // raised to the highest code of all companies, never moved back
    AjustarGerador(*Consulta().connection(), QStringLiteral("PRODUTO"), QStringLiteral("PRODUTO"),
                   QStringLiteral("GEN_PRODUTO"));
    carregarProduto(ProdutoSelecionado);
    mostrarUltimo();
    focarCampo(QStringLiteral("dbCodigo"));
}

// Common path for loading a product, whether from FormShow, the code box or the search.
void TCADProduto::carregarProduto(long long codigo)
{
    RAVAzorudi &m = modulo();
    const bool achou = Carregar(codigo);
    // For a code that was not found the composition is opened with product 0, so the grid does not
    // go on showing the ingredients of the previous product.
    AbrirConsulta(m.SQL_COMPOSTO, m.COMPOSICAO, {EmpresaAtual, achou ? codigo : 0});
    if (achou) {
        ProdutoSelecionado = int(codigo);
        // Zeroed on success and left alone on failure; enterNoCodigo reads it afterwards to learn
        // which of the two happened.
        codigoDigitado_ = 0;
    }
    mostrarCodigo();
    mostrarFoto();
    AtualizarBotoes();
}

// Accepts the name of any control of the form and does nothing when there is none by that name.
void TCADProduto::focarCampo(const QString &nome)
{
    QWidget *w = controle(nome);
    if (!w)
        return;
    // Climbs from the control through its parents and brings forward the tab page that contains
    // it, because a control on a hidden page cannot take the keyboard focus.
    for (QWidget *p = w; p; p = p->parentWidget())
        if (PageControl && PageControl->indexOf(p) >= 0)
            PageControl->setCurrentWidget(p);
    w->setFocus();
}

void TCADProduto::enterNoCodigo()
{
    const QString typed = dbCodigo->text().trimmed();
    if (typed.isEmpty()) {
        Dialogs::Warning(QStringLiteral("Atenção: Informe o código do produto !"));
        focarCampo(QStringLiteral("dbCodigo"));
        return;
    }
    bool ok = false;
    const long long codigo = typed.toLongLong(&ok);
    // The upper bound is the largest 32-bit integer, since ProdutoSelecionado is an int:
    // 2147483647 is accepted and 2147483648 is refused before any conversion could cut it.
    if (!ok || codigo <= 0 || codigo > 2147483647LL) {
        Dialogs::Warning(QStringLiteral("Atenção: Informe o código do produto !"));
        focarCampo(QStringLiteral("dbCodigo"));
        return;
    }
    // Asked before loading, because the load replaces the row on show; on a negative answer
    // nothing has changed yet.
    if (!PodeDescartar()) {
        focarCampo(QStringLiteral("dbCodigo"));
        return;
    }
    // Set before the load so that it works as a signal: carregarProduto clears it when the product
    // exists, and a value still standing means that it was not found.
    codigoDigitado_ = codigo;
    carregarProduto(codigo);
    if (Dados().IsEmpty() || codigoDigitado_ != 0) {
        // The typed code is put back in both places, since the load may have refreshed the box. If
        // the user agrees to register the product, NovoRegistro takes this code instead of one
        // from the generator.
        codigoDigitado_ = codigo;
        dbCodigo->setText(QString::number(codigo));
        if (Dialogs::Confirm(QStringLiteral("Atenção: Produto não encontrado !\rDeseja Cadastrar Agora ?")))
            Manutencao(Dados(), 2);
    }
}

// Tag 6, cancelling, is handled completely here and does not reach the base class. The other tags
// go on to it, tag 5 after the rights row has been renewed; tag 2 is the one this form uses to
// start a new record.
void TCADProduto::Manutencao(ClientDataSet &dados, int tag)
{
    if (tag == 6) {
        if (Dialogs::Confirm(QStringLiteral("Deseja Cancelar?"))) {
            // Forgets the typed code, or the next new record would take it again instead of
            // drawing from the generator.
            codigoDigitado_ = 0;
            dados.Cancel();
        }
        AtualizarBotoes();
        return;
    }
    if (tag == 5) {
        // the rights row of the product item, whatever moved it since
        if (DMUsuario && UsuarioSuper != QLatin1String("S"))
            AcessoMenu(ItemMenu());
    }
    CadastroBase::Manutencao(dados, tag);
}

// Fills the starting values of a product just being entered. The codes given as 1 are expected to
// exist: Validar looks up measure, group, subgroup and sector and refuses the save when one has no
// row.
void TCADProduto::NovoRegistro(ClientDataSet &dados)
{
    if (PageControl)
        PageControl->setCurrentIndex(0);
    Connection &c = *Consulta().connection();
    // shown now; a generated code is drawn by the save
    const long long codigo = codigoDigitado_ > 0 ? codigoDigitado_ : ValorSeguinteGerador(c, QStringLiteral("GEN_PRODUTO"));
    auto put = [&](const char *col, const QVariant &v) { dados.FieldByName(QString::fromLatin1(col)).setValue(v); };
    put("PRODUTO", codigo);
    put("EMPRESA", EmpresaAtual);
    put("GENERO", 85);
    put("GRUPO_TRIBUTACAO", 1);
    put("TIPO_PRODUTO", 4);
    put("MARCA", 1);
    put("SETOR", 1);
    put("MEDIDA", 1);
    put("GRUPO", 1);
    put("SUBGRUPO", 1);
    put("EMBALAGEM", QStringLiteral("1 X 1"));
    // Explicit zeros, so these columns are not left null in the new row.
    for (const char *col : {"PRECO_COMPRA", "PRECO_CUSTO", "MARGEM_LUCRO", "PRECO_VENDA", "PRECO_CONSUMIDOR", "PESO_BRUTO",
                            "PESO_LIQUIDO", "ESTOQUE", "ESTOQUE_MINIMO", "COMISSAO", "BONIFICACAO", "DESCONTO_MAXIMO"})
        dados.FieldByName(QString::fromLatin1(col)).setAsDecimal(Decimal());
    put("TABELA", QStringLiteral("S"));
    put("ALTERAR_PRECO", QStringLiteral("S"));
    put("INVENTARIO", QStringLiteral("N"));
    put("VETERINARIO", QStringLiteral("N"));
    put("CARGA_PERIGOSA", QStringLiteral("N"));
    // Eight characters long, which is what Validar demands, so a product can be saved before its
    // real NCM is known.
    put("CODIGO_NCM", QStringLiteral("00000000"));
    put("ATIVO", QStringLiteral("S"));
    put("CONVERTER_FATOR", 1);
    put("CURVA", QStringLiteral("A"));
    // The configured terminal name comes first and the machine's host name fills in when there is
    // none.
    const QString terminal = NomeTerminal.isEmpty() ? QSysInfo::machineHostName() : NomeTerminal;
    put("USUARIO", NomeProprio(UsuarioAtual));
    put("USUARIO_TERMINAL", NomeProprio(terminal));
    put("USUARIO_DATA", QDate::currentDate());
    put("USUARIO_HORA", QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
    // the composition of a product not saved yet is empty
    RAVAzorudi &m = modulo();
    AbrirConsulta(m.SQL_COMPOSTO, m.COMPOSICAO, {0, 0});
    // Points at a code that may not be in the table yet; DepoisDeGravar sets it again from the row
    // really saved.
    ProdutoSelecionado = int(codigo);
    mostrarCodigo();
    mostrarFoto();
}

// Checks run in a fixed order and stop at the first failure, so the user sees one message at a
// time. Nothing is written to the database here, though an empty genre is filled in at the end.
bool TCADProduto::Validar()
{
    if (!PermissaoAlterar())
        return false;
    ClientDataSet &ds = Dados();
    // Shows the message, takes the user to the field at fault, changing tab if needed, and returns
    // false so that a check can end in a single return.
    auto falha = [&](const QString &msg, const char *controle) {
        Dialogs::Information(msg);
        focarCampo(QString::fromLatin1(controle));
        return false;
    };
    if (ds.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed().isEmpty())
        return falha(QStringLiteral("Informe a descrição !"), "dbDescricao");
    // An empty measure fails just as an unknown one does, because existe answers false for null.
    // The same goes for the three checks after it.
    if (!existe(&RAVAzorudi::SQL_MEDIDA, &RAVAzorudi::MEDIDA, ds.FieldByName(QStringLiteral("MEDIDA")).Value()))
        return falha(QStringLiteral("Medida não localizada !"), "dbMedida");
    if (!existe(&RAVAzorudi::SQL_GRUPO, &RAVAzorudi::GRUPO, ds.FieldByName(QStringLiteral("GRUPO")).Value()))
        return falha(QStringLiteral("Grupo não localizado !"), "dbGrupo");
    if (!existe(&RAVAzorudi::SQL_SUBGRUPO, &RAVAzorudi::SUBGRUPO, ds.FieldByName(QStringLiteral("SUBGRUPO")).Value()))
        return falha(QStringLiteral("SubGrupo não localizado !"), "dbSubGrupo");
    if (!existe(&RAVAzorudi::SQL_SETOR, &RAVAzorudi::SETOR, ds.FieldByName(QStringLiteral("SETOR")).Value()))
        return falha(QStringLiteral("Setor não localizado !"), "dbSetor");
    // Zero stands for a group not given; unlike the codes above, this one is not looked up here.
    if (ds.FieldByName(QStringLiteral("GRUPO_TRIBUTACAO")).AsInteger() == 0)
        return falha(QStringLiteral("Informe o Grupo de Tributação !!!"), "dbGrupoTributacao");
    if (ds.FieldByName(QStringLiteral("CODIGO_NCM")).AsString().trimmed().size() != 8) {
        Dialogs::Information(QStringLiteral("O Tamanho do código NCM esta errado !!!\rDeve possuir 8 caracteres !!!"));
        return false;
    }
    // Refuses a cost that has no purchase price behind it. Both at zero is allowed, which is how a
    // new record starts.
    if (dec(ds, "PRECO_COMPRA").isZero() && dec(ds, "PRECO_CUSTO") > Decimal())
        return falha(UsuarioAtual + QStringLiteral(",Você informou o preço de custo mais não informou o preço de compra !"),
                     "dbPrecoCompra");
    const QString classe = ds.FieldByName(QStringLiteral("CCLASSTRIB")).AsString().trimmed();
    if (!classe.isEmpty()) {
        // The tables are read just when a classification was typed, so products without one cost
        // no extra queries. An empty refusal text means that the code is accepted for today's
        // date.
        ibscbs::Tabelas tabelas;
        tabelas.LerCodigos(*Consulta().connection());
        const QString recusa = ibscbs::ConferirClassificacaoProduto(classe, tabelas, QDate::currentDate());
        if (!recusa.isEmpty())
            return falha(recusa, "dbCClassTrib");
    }
    // a genre the NCM does not give is not left empty
    if (ds.FieldByName(QStringLiteral("GENERO")).IsNull())
        ds.FieldByName(QStringLiteral("GENERO")).setValue(PrecosProduto::GeneroDoNcm(ds.FieldByName(QStringLiteral("CODIGO_NCM")).AsString()).value_or(85));
    return true;
}

// Last changes to the row before it is written: the final code, the consumer price and the pending
// composition.
void TCADProduto::AntesDeGravar(Connection &conexao, ClientDataSet &ds, bool inserindo)
{
    // The real draw from the generator. The form may have been showing 101 since the record was
    // started; if another terminal has drawn 101 meanwhile, this one gets 102. A code typed by the
    // user is kept.
    if (inserindo && codigoDigitado_ <= 0)
        ds.FieldByName(QStringLiteral("PRODUTO")).setAsInteger(ProximoValorGerador(conexao, QStringLiteral("GEN_PRODUTO")));
    // The consumer price follows the sale price at each save, whatever its own field holds.
    ds.FieldByName(QStringLiteral("PRECO_CONSUMIDOR")).setValue(ds.FieldByName(QStringLiteral("PRECO_VENDA")).Value());
    // the composition rows pending for the product go with it
    ClientDataSet &comp = modulo().COMPOSICAO;
    // Ingredient rows added or deleted in the grid wait in the dataset until this point; without
    // this step they would stay pending after the product was saved.
    if (comp.Active() && comp.ChangeCount() > 0) {
        std::optional<DbError> recusa;
        const auto anterior = comp.OnReconcileError;
        // Keeps the database's own error so that it can be thrown below with its original message,
        // and tells the dataset to abort.
        comp.OnReconcileError = [&](ClientDataSet &, const DbError &e, UpdateKind, ReconcileAction &a) {
            recusa = e;
            a = ReconcileAction::Abort;
        };
        const int erros = comp.ApplyUpdates(0);
        // The earlier handler goes back before the result is looked at, so it is in place when the
        // refusal is thrown.
        comp.OnReconcileError = anterior;
        // The general message is for the case where errors were counted but none was handed to the
        // handler.
        if (erros > 0)
            throw recusa ? *recusa : DbError(QStringLiteral("A gravação da composição foi recusada pelo banco de dados."));
    }
}

// Clears the typed code so that the next new record goes back to the generator, and reads the
// product's code from the row, because AntesDeGravar may have replaced the one shown during
// editing.
void TCADProduto::DepoisDeGravar(bool)
{
    codigoDigitado_ = 0;
    ProdutoSelecionado = int(Dados().FieldByName(QStringLiteral("PRODUTO")).AsInteger());
    if (PageControl)
        PageControl->setCurrentIndex(0);
    mostrarCodigo();
    mostrarUltimo();
    mostrarFoto();
}

void TCADProduto::AbrirPesquisa()
{
    // The :: picks the free search function; without it the name would mean this method.
    const QString codigo = ::AbrirPesquisa(QStringLiteral("TPESQUISA_PRODUTO"));
    activateWindow();
    // An empty answer means that nothing was chosen, and the product on show stays.
    if (!codigo.isEmpty())
        carregarProduto(codigo.toLongLong());
}

// Applies the rule for the column just entered. The row is copied into a plain Precos value, the
// rule works on that, and then just the columns the rule may change are written back, so the
// others keep their value, null included.
void TCADProduto::regraPreco(const QString &coluna)
{
    ClientDataSet &ds = Dados();
    // Moves the text still in the focused editor into the dataset; without it the rule would
    // compute with the value from before the typing.
    FieldDataLink::UpdateRecord(DATASOURCE);
    PrecosProduto::Precos p{dec(ds, "PRECO_COMPRA"), dec(ds, "PRECO_CUSTO"),     dec(ds, "MARGEM_LUCRO"),
                            dec(ds, "PRECO_VENDA"),  dec(ds, "PRECO_CONSUMIDOR"), dec(ds, "COMISSAO_VAREJO"),
                            dec(ds, "COMISSAO_VENDA")};
    if (coluna == QLatin1String("PRECO_COMPRA")) {
        // A purchase price of 30 gives cost 30, margin 100, sale and consumer price 60 and both
        // commissions 2, replacing whatever margin and prices were there.
        PrecosProduto::AplicarPrecoCompra(p);
        poe(ds, "PRECO_CUSTO", p.custo);
        poe(ds, "MARGEM_LUCRO", p.margem);
        poe(ds, "PRECO_VENDA", p.venda);
        poe(ds, "PRECO_CONSUMIDOR", p.consumidor);
        poe(ds, "COMISSAO_VAREJO", p.comissaoVarejo);
        poe(ds, "COMISSAO_VENDA", p.comissaoVenda);
    } else if (coluna == QLatin1String("MARGEM_LUCRO")) {
        // Starts from the stored cost, not the purchase price: cost 40 with margin 25 gives 50 for
        // sale and consumer price.
        PrecosProduto::AplicarMargem(p);
        poe(ds, "PRECO_VENDA", p.venda);
        poe(ds, "PRECO_CONSUMIDOR", p.consumidor);
    } else if (!p.custo.isZero()) {
        // With cost 40, a sale price of 60 gives margin 50. A zero cost has no margin to work out,
        // so that case is kept out above and the stored margin is not rewritten.
        PrecosProduto::AplicarPrecoVenda(p);
        poe(ds, "MARGEM_LUCRO", p.margem);
    }
}

// Derives the genre when Enter is pressed on the NCM. An invalid code brings a warning, but the
// genre keeps its former value.
void TCADProduto::regraNcm()
{
    ClientDataSet &ds = Dados();
    // As in regraPreco, the typed text must reach the dataset before it is read.
    FieldDataLink::UpdateRecord(DATASOURCE);
    const QString ncm = ds.FieldByName(QStringLiteral("CODIGO_NCM")).AsString().trimmed();
    if (ncm.isEmpty())
        return; // the genre stays as it is
    // For example, 22030000 gives genre 22.
    if (const std::optional<int> g = PrecosProduto::GeneroDoNcm(ncm))
        ds.FieldByName(QStringLiteral("GENERO")).setAsInteger(*g);
    else
        Dialogs::Warning(QStringLiteral("'%1' não é um código NCM válido !").arg(ncm));
}

// Starts a new record filled from the product on show. Nothing is saved here: the user can still
// change the copy, save it or cancel it.
void TCADProduto::replicarProduto()
{
    ClientDataSet &ds = Dados();
    if (editando() || !ds.Active() || ds.IsEmpty())
        return;
    if (!Dialogs::Confirm(QStringLiteral("Atenção: Deseja gerar automaticamente um novo cadastro ?\r\r") +
                          ds.FieldByName(QStringLiteral("DESCRICAO")).AsString()))
        return;
    // Columns copied as they are. Stock is not among the columns copied, so the new product keeps
    // the zero that NovoRegistro gives it.
    static const char *const copiados[] = {"DESCRICAO", "CODIGOBARRAS", "FORNECEDOR", "REFERENCIA", "MARCA", "MEDIDA",
                                           "GRUPO", "SUBGRUPO", "SETOR", "CODIGO_NCM", "GRUPO_TRIBUTACAO", "GENERO"};
    static const char *const duasCasas[] = {"PRECO_COMPRA", "PRECO_CUSTO", "MARGEM_LUCRO", "PRECO_VENDA", "PRECO_CONSUMIDOR",
                                            "COMISSAO", "DESCONTO_MAXIMO", "DESCONTO_MAXIMO_VAREJO"};
    // The values are collected before the insert begins, because from then on the dataset stands
    // on the new row and the source can no longer be read through it.
    std::vector<std::pair<QString, QVariant>> valores;
    for (const char *c : copiados)
        valores.emplace_back(QString::fromLatin1(c), ds.FieldByName(QString::fromLatin1(c)).Value());
    for (const char *c : duasCasas)
        valores.emplace_back(QString::fromLatin1(c), QVariant::fromValue(ArredondarDinheiro(dec(ds, c))));
    // Weights keep three places, with ties going to the even digit: 1.2345 becomes 1.234.
    for (const char *c : {"PESO_BRUTO", "PESO_LIQUIDO"})
        valores.emplace_back(QString::fromLatin1(c), QVariant::fromValue(dec(ds, c).roundHalfEven(3)));
    // Goes through the normal path for a new record, so the code, the defaults and the base
    // class's own checks apply to the copy as well.
    Manutencao(ds, 2);
    // The new record may have been refused; without this test the values would be written over the
    // product being copied.
    if (ds.State() != DataSetState::Insert)
        return;
    // Runs after NovoRegistro has set its defaults, so the copied values win over them.
    for (const auto &[c, v] : valores)
        ds.FieldByName(c).setValue(v);
    ds.FieldByName(QStringLiteral("CONTROLE_ESTOQUE")).setAsString(QStringLiteral("SIM"));
    focarCampo(QStringLiteral("dbReferencia"));
}

// Keys are tried from the most general to the most particular: form shortcuts, the composition
// grid, the code box, the look-ups, the price rules and the memo fields. What is left goes to the
// base class.
bool TCADProduto::FormKeyDown(QKeyEvent *e)
{
    const QString foco = focusWidget() ? focusWidget()->objectName() : QString();
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    switch (e->key()) {
    case Qt::Key_F10:
        AbrirFormulario(QStringLiteral("TFrmReplicarProduto"));
        activateWindow();
        return true;
    case Qt::Key_F11:
        AbrirFormulario(QStringLiteral("TfrmReplicarProdutosMarca"));
        AbrirFormulario(QStringLiteral("TCalculadora"));
        activateWindow();
        return true;
    default:
        break;
    }
    // The grid comes before the other tests because Insert, Delete, F1 and Escape have a meaning
    // of their own there; keys it does not use carry on below.
    if (dbgComposicao->hasFocus()) {
        bool tratada = false;
        teclaComposicao(e, tratada);
        if (tratada)
            return true;
    }
    if (foco == QLatin1String("dbCodigo")) {
        if (enter) {
            enterNoCodigo();
            return true;
        }
        if (e->key() == Qt::Key_F1) {
            // A search may replace the row on show, so the same question is asked as before
            // loading a typed code. The key counts as handled either way.
            if (PodeDescartar())
                AbrirPesquisa();
            return true;
        }
    }
    if (e->key() == Qt::Key_F1 && editando()) {
        // only a picked code is written
        static const BuscaCampo buscas[] = {{"dbMarca", "TPESQUISA_MARCA", "MARCA", true},
                                            {"dbGrupo", "TPESQUISA_GRUPO", "GRUPO", true},
                                            {"dbSubGrupo", "TPESQUISA_SUBGRUPO", "SUBGRUPO", true},
                                            {"dbSetor", "TPESQUISA_SETOR", "SETOR", true},
                                            {"dbGenero", "TPESQUISA_GENERO", "GENERO", true},
                                            {"dbTipoProduto", "TPESQUISA_TIPO_PRODUTO", "TIPO_PRODUTO", true},
                                            {"dbMedida", "TPESQUISA_MEDIDA", "MEDIDA", true},
                                            {"dbConverterMedida", "TPESQUISA_MEDIDA", "CONVERTER_MEDIDA", true},
                                            {"dbGrupoTributacao", "TPESQUISA_GRUPO_TRIBUTACAO", "GRUPO_TRIBUTACAO", true},
                                            {"dbFornecedor", "TPESQUISA_FORNECEDOR", "FORNECEDOR", true}};
        // When the search table does not deal with the focused field, F1 goes on to the tests
        // below and to the base class.
        if (BuscarNoCampo(*this, buscas))
            return true;
    }
    // There is no return after the rule: the calculation is done first and the key then continues
    // to the base class.
    if (enter && editando()) {
        if (foco == QLatin1String("dbPrecoCompra") || foco == QLatin1String("dbMargemLucro"))
            regraPreco(foco == QLatin1String("dbPrecoCompra") ? QStringLiteral("PRECO_COMPRA") : QStringLiteral("MARGEM_LUCRO"));
        else if (foco == QLatin1String("dbPrecoVenda") || foco == QLatin1String("dbPrecoVendaPrecos"))
            regraPreco(QStringLiteral("PRECO_VENDA"));
        else if (foco == QLatin1String("dbCodigoNCM"))
            regraNcm();
    }
    if (foco == QLatin1String("dbComposicao") || foco == QLatin1String("dbAnotacao")) {
        // Tested before the line keys so that the user has a way out of a memo, where Enter and
        // the arrows do not leave the field.
        if (e->key() == Qt::Key_Escape) {
            focarCampo(QStringLiteral("dbCodigo"));
            return true;
        }
        if (enter || e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)
            return false; // the memo keeps its lines
    }
    return CadastroBase::FormKeyDown(e);
}

// Handles the keys of the composition grid. tratada is true from the start and goes back to false
// on the last line alone, so each branch that returns early has consumed its key.
void TCADProduto::teclaComposicao(QKeyEvent *e, bool &tratada)
{
    ClientDataSet &comp = modulo().COMPOSICAO;
    ClientDataSet &ds = Dados();
    tratada = true;
    if (e->key() == Qt::Key_Insert) {
        // IncluirProduto: only for a product already saved
        if (!ds.Active() || ds.IsEmpty() || ds.State() == DataSetState::Insert) {
            Dialogs::Information(QStringLiteral("ATENCAO: A TABELA NAO ESTA EM EDICAO !\r PARA EDITAR CLICK EM ALTERAR."));
            return;
        }
        comp.Append();
        // The new ingredient row must carry the company and the product it belongs to; the user
        // then fills in COMPOSTO, the ingredient, by typing or with F1.
        comp.FieldByName(QStringLiteral("EMPRESA")).setAsInteger(EmpresaAtual);
        comp.FieldByName(QStringLiteral("PRODUTO")).setValue(ds.FieldByName(QStringLiteral("PRODUTO")).Value());
        return;
    }
    // Delete is taken over just while the grid is browsing a row. With a cell in edit it goes on
    // as an ordinary key, so it can still remove text.
    if (e->key() == Qt::Key_Delete && comp.Active() && !comp.IsEmpty() && comp.State() == DataSetState::Browse) {
        // reaches the database with the product's next save
        if (Dialogs::Confirm(QStringLiteral("Confirma a exclusão ?")))
            comp.Delete();
        return;
    }
    if (e->key() == Qt::Key_F1 && (comp.State() == DataSetState::Edit || comp.State() == DataSetState::Insert)) {
        const QString escolha = ::AbrirPesquisa(QStringLiteral("TPESQUISA_PRODUTO"));
        activateWindow();
        Field &f = comp.FieldByName(QStringLiteral("COMPOSTO"));
        // Leaving the search without a choice empties the ingredient, unlike the look-ups of the
        // product's own fields, which write a code only when one was picked.
        if (escolha.isEmpty())
            f.Clear();
        else
            f.setAsString(escolha);
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        focarCampo(QStringLiteral("dbCodigo"));
        return;
    }
    tratada = false;
}

// Completes the listing described in definicao. The heading is one fixed text, so its spacing has
// to be kept in step with the column positions below.
void TCADProduto::PrepararListagem(ListagemCadastro &l)
{
    l.Colunas = QStringLiteral("PRODUTO   DESCRICAO                                                              CUSTO     VENDA");
    // Gives the listing's query its :EMPRESA parameter.
    l.ParametrosSQL.insert(QStringLiteral("EMPRESA"), EmpresaAtual);
    ColunaRelatorio descricao = ColunaRelatorio::texto(QStringLiteral("DESCRICAO"), 11, 60);
    descricao.preenchimento = QLatin1Char('.');
    // The description starts at position 11 and is 60 wide, so it ends at 70, before the cost at
    // 76 and the sale price at 86. The dots lead the eye from a short description to its values.
    l.ColunasDetalhe = {ColunaRelatorio::zeros(QStringLiteral("PRODUTO"), 1, 6), descricao,
                        ColunaRelatorio::valor(QStringLiteral("PRECO_CUSTO"), 76, QStringLiteral("###,##0.00")),
                        ColunaRelatorio::valor(QStringLiteral("PRECO_VENDA"), 86, QStringLiteral("###,##0.00"))};
}

// Passes the stock movement on to the free function of the same name, using the module's
// connection. The product on show and its dataset play no part in it.
void TCADProduto::AtualizarEstoque(int Empresa, const QString &Tipo, int Produto, const Decimal &Quantidade, int Pedido)
{
    ::AtualizarEstoque(modulo().CONEXAO, Empresa, Tipo, Produto, Quantidade, Pedido);
}
