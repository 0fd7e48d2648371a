#include "product_search.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/forms/search_sql.h"
#include "core/kernel/working_context.h"
#include "core/ui/db_controls.h"
#include "core/ui/dialogs.h"
#include "core/ui/money_display.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// The select list and joins every list shares. Every join is an outer one,
// so that the products lead the plan (read in description order through
// its index, a packet at a time). The sector, genre, tax group and product
// type must exist, which the condition checks (the count of a list reads
// only that, not the names); the brand, group and unit may be missing:
// their names then come out empty.
const QString Selecao = QStringLiteral(
    "SELECT PRO.PRODUTO, PRO.REFERENCIA, PRO.CODIGOBARRAS AS EAN13, PRO.MARCA, MAR.DESCRICAO AS NOME_MARCA, "
    "PRO.DESCRICAO, PRO.APLICACAO, MED.DESCRICAO AS MEDIDA, PRO.GRUPO, GRU.DESCRICAO AS NOME_GRUPO, "
    "SETOR.DESCRICAO AS SETOR, GT.DESCRICAO AS NOME_GT, GEN.DESCRICAO AS NOME_GENERO, TIP.DESCRICAO AS NOME_TIPO, "
    "PRO.PRECO_CUSTO, PRO.VETERINARIO, PRO.CARGA_PERIGOSA, PRO.PRECO_CONSUMIDOR AS PRECO_VAREJO, "
    "PRO.PRECO_VENDA AS PRECO_ATACADO, PRO.ESTOQUE, COALESCE(PRO.MEDIA, 0) - COALESCE(PRO.ESTOQUE, 0) AS SUGESTAO, "
    "PRO.BONIFICACAO, PRO.COMPOSICAO, PRO.EMBALAGEM, PRO.COMISSAO, PRO.DESCONTO_MAXIMO, PRO.MEDIA, "
    "PRO.ULTIMA_COMPRA_DATA, PRO.ULTIMA_COMPRA, PRO.ULTIMA_QTDD, PRO.PREVISAO, PRO.ULTIMA_VENDA_DATA, "
    "PRO.ULTIMA_VENDA, PRO.ULTIMA_VENDA_QTDD, PRO.CODIGO_NCM AS NCM, PRO.GRUPO_TRIBUTACAO, PRO.GENERO, "
    "PRO.TIPO_PRODUTO ");

const QString Produtos = QStringLiteral("FROM PRODUTO PRO ");

const QString Nomes = QStringLiteral(
    "LEFT JOIN SETOR SETOR ON SETOR.SETOR = PRO.SETOR "
    "LEFT JOIN GENERO GEN ON GEN.GENERO = PRO.GENERO "
    "LEFT JOIN GRUPO_TRIBUTACAO GT ON GT.GRUPO = PRO.GRUPO_TRIBUTACAO "
    "LEFT JOIN TIPO_PRODUTO TIP ON TIP.EMPRESA = PRO.EMPRESA AND TIP.TIPO = PRO.TIPO_PRODUTO "
    "LEFT JOIN MARCA MAR ON MAR.MARCA = PRO.MARCA "
    "LEFT JOIN GRUPO GRU ON GRU.GRUPO = PRO.GRUPO "
    "LEFT JOIN MEDIDA MED ON MED.MEDIDA = PRO.MEDIDA ");

// the four rows a listed product must have, over the alias `a`
QString Classificados(const char *a)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM SETOR S WHERE S.SETOR = %1.SETOR) "
                          "AND EXISTS (SELECT 1 FROM GENERO G WHERE G.GENERO = %1.GENERO) "
                          "AND EXISTS (SELECT 1 FROM GRUPO_TRIBUTACAO T WHERE T.GRUPO = %1.GRUPO_TRIBUTACAO) "
                          "AND EXISTS (SELECT 1 FROM TIPO_PRODUTO T WHERE T.EMPRESA = %1.EMPRESA AND T.TIPO = %1.TIPO_PRODUTO)")
        .arg(QLatin1String(a));
}

const QString Condicao = QStringLiteral("WHERE PRO.EMPRESA = :EMPRESA AND ") + Classificados("PRO") + QStringLiteral(" AND ");

// The count of a list. A list narrowed by its key is counted product by
// product through the key's index. The opening list takes every active
// product of the company, where checking the four rows of each product is
// most of the count's time: its products are counted by their four codes
// instead, and each combination of codes (a handful in a real catalogue) is
// checked once.
QString Contagem(const QString &condicao, bool todos)
{
    if (!todos)
        return QStringLiteral("SELECT COUNT(*) ") + Produtos + Condicao + condicao;
    return QStringLiteral("SELECT COALESCE(SUM(C.N), 0) FROM (SELECT PRO.EMPRESA, PRO.SETOR, PRO.GENERO, "
                          "PRO.GRUPO_TRIBUTACAO, PRO.TIPO_PRODUTO, COUNT(*) AS N ") +
           Produtos + QStringLiteral("WHERE PRO.EMPRESA = :EMPRESA AND ") + condicao +
           QStringLiteral(" GROUP BY 1, 2, 3, 4, 5) C WHERE ") + Classificados("C");
}

const QString Ordem = QStringLiteral(" ORDER BY PRO.DESCRICAO");
const QString Ativos = QStringLiteral("PRO.ATIVO = :ATIVO");
const QString EAtivos = Ativos + QStringLiteral(" AND ");
const QString PorDescricao = QStringLiteral("PRO.DESCRICAO STARTING WITH :DESCRICAO");

// the characters of the long texts (active principle, application) that
// their indexes hold; the condition on the index narrows by the text's
// first characters, the one on the column matches it whole
constexpr int kPrefixoIndexado = 60;

QString contendo(const QString &texto) { return QLatin1Char('%') + EscaparLike(texto) + QLatin1Char('%'); }

bool vazio(const QString &texto, const char *aviso)
{
    if (!texto.trimmed().isEmpty())
        return false;
    Dialogs::Warning(QString::fromUtf8(aviso));
    return true;
}

} // namespace

DefinicaoPesquisa TPESQUISA_PRODUTO::definicao()
{
    DefinicaoPesquisa d;
    d.classe = QStringLiteral("TPESQUISA_PRODUTO");
    d.titulo = QStringLiteral("PESQUISA DE PRODUTOS");
    d.sql = Selecao + Produtos + Nomes + Condicao + EAtivos + PorDescricao + Ordem;
    d.campoChave = QStringLiteral("PRODUTO");
    d.campoNome = QStringLiteral("DESCRICAO");
    d.parametros = [] { return QVariantMap{{QStringLiteral("EMPRESA"), EmpresaAtual}, {QStringLiteral("ATIVO"), QStringLiteral("S")}}; };
    d.colunas = {{QStringLiteral("PRODUTO"), QStringLiteral("Produto"), 70},
                 {QStringLiteral("REFERENCIA"), QStringLiteral("Referência"), 90},
                 {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 320},
                 {QStringLiteral("GRUPO_TRIBUTACAO"), QStringLiteral("GT"), 40},
                 {QStringLiteral("MEDIDA"), QStringLiteral("Medida"), 70},
                 {QStringLiteral("NOME_MARCA"), QStringLiteral("Marca"), 120},
                 {QStringLiteral("ESTOQUE"), QStringLiteral("Estoque"), 70},
                 {QStringLiteral("PRECO_ATACADO"), QStringLiteral("Preço"), 80},
                 {QStringLiteral("DESCONTO_MAXIMO"), QStringLiteral("Desconto Máximo"), 100},
                 {QStringLiteral("SETOR"), QStringLiteral("Setor/Localização"), 120}};
    d.cadastrar = [] {
        AbrirFormularioMenu(QStringLiteral("MNUProdutos"), QStringLiteral("TCADProduto"), QStringLiteral("ACESSO NEGADO !!!"));
    };
    d.largura = 1100;
    d.altura = 640;
    return d;
}

TPESQUISA_PRODUTO::TPESQUISA_PRODUTO(Connection *conexao, QWidget *parent) : PesquisaBase(definicao(), conexao, parent)
{
    ShowAsMoney(DataSource_, {QStringLiteral("PRECO_ATACADO"), QStringLiteral("PRECO_VAREJO"), QStringLiteral("PRECO_CUSTO")});
    CadastrarPorAltC(); // F2 searches by brand
    if (auto *f5 = findChild<QLabel *>(QStringLiteral("lblF5")))
        f5->hide();
    // as long as a description; the texts matched against shorter columns
    // (reference, bar code) are bound at this length, never cut by the column
    txtPesquisa->setMaxLength(200);
    dbgPesquisa->setToolTip(QStringLiteral("Pressione <Barra de Espaço> para adicionar no pedido de compra !"));
    auto *v = qobject_cast<QVBoxLayout *>(Box->layout());

    auto *ean = new QHBoxLayout;
    ean->addWidget(new QLabel(QStringLiteral("EAN13"), Box));
    txtEAN13 = new QLineEdit(Box);
    txtEAN13->setObjectName(QStringLiteral("txtEAN13"));
    txtEAN13->setMaxLength(13);
    ean->addWidget(txtEAN13);
    ean->addStretch(1);
    v->insertLayout(1, ean);

    // the current row: fiscal data, last purchase, last sale, application
    QGroupBox *receita = PainelDeValores(QStringLiteral("gbReceita"), QStringLiteral("Informações Receita Federal"),
                                         {{"NCM", "NCM", 110}, {"Gênero", "NOME_GENERO"}, {"TIPI", "NOME_TIPO"},
                                          {"EAN13", "EAN13", 130}});
    QGroupBox *compra = PainelDeValores(QStringLiteral("gbUltimaCompra"), QStringLiteral("Última Compra"),
                                        {{"Quantidade", "ULTIMA_QTDD", 100},
                                         {"Data", "ULTIMA_COMPRA_DATA", 90},
                                         {"Pedido", "ULTIMA_COMPRA", 90}});
    QGroupBox *venda = PainelDeValores(QStringLiteral("gbUltimaVenda"), QStringLiteral("Última Venda"),
                                       {{"Quantidade", "ULTIMA_VENDA_QTDD", 100},
                                        {"Data", "ULTIMA_VENDA_DATA", 90},
                                        {"Pedido", "ULTIMA_VENDA", 90}});
    cmdUltimaCompra = new QPushButton(QStringLiteral("..."), compra);
    cmdUltimaCompra->setObjectName(QStringLiteral("cmdUltimaCompra"));
    cmdUltimaVenda = new QPushButton(QStringLiteral("..."), venda);
    cmdUltimaVenda->setObjectName(QStringLiteral("cmdUltimaVenda"));
    for (QPushButton *b : {cmdUltimaCompra, cmdUltimaVenda}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoDefault(false);
        b->setFixedWidth(32);
    }
    ColocarAoLado(compra, QStringLiteral("ULTIMA_COMPRA"), cmdUltimaCompra);
    ColocarAoLado(venda, QStringLiteral("ULTIMA_VENDA"), cmdUltimaVenda);
    auto *aplicacao = new QGroupBox(QStringLiteral("Aplicação"), Box);
    aplicacao->setObjectName(QStringLiteral("gbAplicacao"));
    auto *a = new QVBoxLayout(aplicacao);
    auto *texto = new DBText(QStringLiteral("pnlAPLICACAO"), DataSource_, QStringLiteral("APLICACAO"), aplicacao);
    texto->setWordWrap(true);
    texto->setMinimumWidth(200);
    a->addWidget(texto);
    v->addWidget(FileiraDePaineis(QStringLiteral("pnlDetalhe"), {receita, compra, venda, aplicacao}));

    // a double click on the empty area of the frame around the grid picks too
    Box->installEventFilter(this);

    for (const char *t : {"F10 - Reajuste", "F11 - Simulação Preço", "F12 - Etiqueta PLU"})
        SB->addWidget(new QLabel(QString::fromUtf8(t), SB));

    connect(cmdUltimaCompra, &QPushButton::clicked, this, [this] {
        CompraSelecionada = PESQUISA.Active() && !PESQUISA.IsEmpty()
                                ? int(PESQUISA.FieldByName(QStringLiteral("ULTIMA_COMPRA")).AsInteger())
                                : 0;
        AbrirFormulario(QStringLiteral("TLCT_COMPRA"));
    });
    connect(cmdUltimaVenda, &QPushButton::clicked, this, [this] {
        PedidoSelecionado = PESQUISA.Active() && !PESQUISA.IsEmpty()
                                ? int(PESQUISA.FieldByName(QStringLiteral("ULTIMA_VENDA")).AsInteger())
                                : 0;
        AbrirFormulario(QStringLiteral("TLCT_VENDA"));
    });
}

bool TPESQUISA_PRODUTO::eventFilter(QObject *objeto, QEvent *evento)
{
    if (objeto == Box && evento->type() == QEvent::MouseButtonDblClick && PESQUISA.Active() && !PESQUISA.IsEmpty()) {
        Escolher();
        return true;
    }
    return PesquisaBase::eventFilter(objeto, evento);
}

int TPESQUISA_PRODUTO::produtoAtual() const
{
    auto &ds = const_cast<ClientDataSet &>(PESQUISA);
    return ds.Active() && !ds.IsEmpty() ? int(ds.FieldByName(QStringLiteral("PRODUTO")).AsInteger()) : 0;
}

void TPESQUISA_PRODUTO::listar(const QString &condicao, const QVariantMap &parametros, bool todos, bool ordenada)
{
    PararContagem();
    PESQUISA.Close();
    SQL_PESQUISA.setSQL(Selecao + Produtos + Nomes + Condicao + condicao + (ordenada ? Ordem : QString()));
    SQL_PESQUISA.clearParams();
    SQL_PESQUISA.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
    for (auto it = parametros.begin(); it != parametros.end(); ++it)
        SQL_PESQUISA.setParam(it.key(), it.value());
    PESQUISA.Open();
    PESQUISA.First();
    // the rows are on show; the count follows
    MostrarContagem(Contagem(condicao, todos));
}

void TPESQUISA_PRODUTO::focarGradeSeAchou()
{
    if (PESQUISA.Active() && !PESQUISA.IsEmpty())
        dbgPesquisa->setFocus();
}

void TPESQUISA_PRODUTO::FormShow()
{
    // every active product; the form comes up with the first rows
    listar(Ativos, {{QStringLiteral("ATIVO"), QStringLiteral("S")}}, true);
    txtPesquisa->setFocus();
}

bool TPESQUISA_PRODUTO::PesquisarDescricao(const QString &texto)
{
    if (vazio(texto, "Informe a letra inicial !!!"))
        return false;
    listar(EAtivos + PorDescricao, {{QStringLiteral("ATIVO"), QStringLiteral("S")}, {QStringLiteral("DESCRICAO"), texto}});
    return true;
}

bool TPESQUISA_PRODUTO::PesquisarReferencia(const QString &texto)
{
    listar(EAtivos + QStringLiteral("PRO.REFERENCIA = CAST(:REFERENCIA AS VARCHAR(200))"),
           {{QStringLiteral("ATIVO"), QStringLiteral("S")}, {QStringLiteral("REFERENCIA"), texto}});
    return true;
}

bool TPESQUISA_PRODUTO::PesquisarCodigoBarras(const QString &texto)
{
    if (vazio(texto, "Informe o código de barras !!!"))
        return false;
    listar(EAtivos + QStringLiteral("PRO.CODIGOBARRAS LIKE CAST(:CODIGOBARRAS AS VARCHAR(500)) ESCAPE '\\'"),
           {{QStringLiteral("ATIVO"), QStringLiteral("S")}, {QStringLiteral("CODIGOBARRAS"), contendo(texto)}}, false,
           false);
    return true;
}

// the long texts are searched through the index of their first characters
// (db/28_produto_pesquisa.sql), then by the whole prefix
static QString condicaoTextoLongo(const QString &coluna)
{
    return EAtivos + QStringLiteral("SUBSTRING(PRO.%1 FROM 1 FOR %2) STARTING WITH :INICIO AND PRO.%1 STARTING WITH :%1")
                        .arg(coluna)
                        .arg(kPrefixoIndexado);
}

bool TPESQUISA_PRODUTO::PesquisarComposicao(const QString &texto)
{
    if (vazio(texto, "O Principio Ativo !"))
        return false;
    listar(condicaoTextoLongo(QStringLiteral("COMPOSICAO")),
           {{QStringLiteral("ATIVO"), QStringLiteral("S")},
            {QStringLiteral("INICIO"), texto.left(kPrefixoIndexado)},
            {QStringLiteral("COMPOSICAO"), texto}},
           false, false);
    return true;
}

bool TPESQUISA_PRODUTO::PesquisarAplicacao(const QString &texto)
{
    if (vazio(texto, "Informe a aplicação !"))
        return false;
    listar(condicaoTextoLongo(QStringLiteral("APLICACAO")),
           {{QStringLiteral("ATIVO"), QStringLiteral("S")},
            {QStringLiteral("INICIO"), texto.left(kPrefixoIndexado)},
            {QStringLiteral("APLICACAO"), texto}},
           false, false);
    return true;
}

bool TPESQUISA_PRODUTO::PesquisarCodigo(const QString &texto)
{
    if (vazio(texto, "Atenção: Informe o código !!!"))
        return false;
    bool ok = false;
    const int codigo = texto.trimmed().toInt(&ok);
    // a text that is no code takes no product
    listar(ok ? QStringLiteral("PRO.PRODUTO = :PRODUTO") : QStringLiteral("PRO.PRODUTO IS NULL"),
           ok ? QVariantMap{{QStringLiteral("PRODUTO"), codigo}} : QVariantMap{}, false, false);
    return true;
}

bool TPESQUISA_PRODUTO::PesquisarEAN13(const QString &texto)
{
    if (vazio(texto, "Informe o código de barras !")) {
        txtEAN13->setFocus();
        return false;
    }
    listar(EAtivos + QStringLiteral("PRO.CODIGOBARRAS = :CODIGOBARRAS"),
           {{QStringLiteral("ATIVO"), QStringLiteral("S")}, {QStringLiteral("CODIGOBARRAS"), texto.trimmed()}}, false,
           false);
    txtEAN13->clear();
    return true;
}

void TPESQUISA_PRODUTO::PesquisarMarca(int marca)
{
    listar(EAtivos + QStringLiteral("PRO.MARCA = :MARCA"),
           {{QStringLiteral("ATIVO"), QStringLiteral("S")}, {QStringLiteral("MARCA"), marca}});
}

void TPESQUISA_PRODUTO::PesquisarGrupo(int grupo)
{
    listar(EAtivos + QStringLiteral("PRO.GRUPO = :GRUPO"),
           {{QStringLiteral("ATIVO"), QStringLiteral("S")}, {QStringLiteral("GRUPO"), grupo}});
}

void TPESQUISA_PRODUTO::PesquisarSetor(int setor)
{
    listar(QStringLiteral("PRO.SETOR = :SETOR"), {{QStringLiteral("SETOR"), setor}}, false, false);
}

bool TPESQUISA_PRODUTO::porClassificacao(const char *pesquisa, void (TPESQUISA_PRODUTO::*listagem)(int))
{
    // "0" (Esc in the brand and group searches) and "" are no answer
    const QString resposta = AbrirPesquisa(QString::fromLatin1(pesquisa));
    activateWindow();
    bool ok = false;
    const int codigo = resposta.toInt(&ok);
    if (ok)
        (this->*listagem)(codigo);
    return ok;
}

bool TPESQUISA_PRODUTO::teclaGrade(QKeyEvent *e)
{
    const auto mods = e->modifiers() & ~Qt::KeypadModifier;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (PESQUISA.Active() && !PESQUISA.IsEmpty())
            Escolher();
        return true;
    case Qt::Key_Space:
        ProdutoSelecionado = produtoAtual();
        AbrirFormulario(QStringLiteral("TfrmCompraAdicionar"));
        activateWindow();
        dbgPesquisa->setFocus();
        return true;
    case Qt::Key_T:
        if (mods != Qt::ControlModifier)
            return false;
        TributacaoGrupo = PESQUISA.Active() && !PESQUISA.IsEmpty()
                              ? PESQUISA.FieldByName(QStringLiteral("GRUPO_TRIBUTACAO")).AsString()
                              : QString();
        AbrirFormulario(QStringLiteral("TfrmCadGrupoTributacao"));
        return true;
    case Qt::Key_F10:
        if (UsuarioSuper == QLatin1String("S")) {
            ProdutoSelecionado = produtoAtual();
            AbrirFormulario(QStringLiteral("TREAJUSTE_PRECO"));
        } else {
            AbrirFormulario(QStringLiteral("TTROCA_USUARIO"));
        }
        return true;
    case Qt::Key_F11:
        ProdutoSelecionado = produtoAtual();
        AbrirFormulario(QStringLiteral("TfrmSimulacaoPreco"));
        return true;
    case Qt::Key_F12:
        ProdutoSelecionado = produtoAtual();
        AbrirFormulario(QStringLiteral("TfrmEtiquetaCodigoBarra"));
        return true;
    default:
        return false;
    }
}

bool TPESQUISA_PRODUTO::FormKeyDown(QKeyEvent *e)
{
    QWidget *foco = focusWidget();
    // where the key was pressed: the grid's keys follow the form's on the
    // row current after them, even when a search moved the focus meanwhile
    const bool naGrade = foco && (foco == dbgPesquisa || dbgPesquisa->isAncestorOf(foco));
    const auto mods = e->modifiers() & ~Qt::KeypadModifier;
    const QString texto = textoPesquisa();
    bool tomada = true;
    switch (e->key()) {
    case Qt::Key_Escape:
        return PesquisaBase::FormKeyDown(e);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (foco == txtPesquisa) {
            if (PesquisarDescricao(texto))
                focarGradeSeAchou();
            return true;
        }
        if (foco == txtEAN13) {
            PesquisarEAN13(txtEAN13->text());
            return true;
        }
        tomada = false;
        break;
    case Qt::Key_F2:
        porClassificacao("TPESQUISA_MARCA", &TPESQUISA_PRODUTO::PesquisarMarca);
        break;
    case Qt::Key_F3:
        PesquisarReferencia(texto);
        break;
    case Qt::Key_F4:
        if (UsuarioSuper == QLatin1String("S")) {
            ProdutoSelecionado = produtoAtual();
            AbrirFormulario(QStringLiteral("TfrmConsultaGiroProduto"));
        }
        break;
    case Qt::Key_F5:
        if (PesquisarDescricao(texto))
            focarGradeSeAchou();
        break;
    case Qt::Key_F6:
        if (PesquisarCodigoBarras(texto))
            focarGradeSeAchou();
        break;
    case Qt::Key_F7:
        if (porClassificacao("TPESQUISA_GRUPO", &TPESQUISA_PRODUTO::PesquisarGrupo))
            focarGradeSeAchou();
        break;
    case Qt::Key_F8:
        if (PesquisarComposicao(texto))
            focarGradeSeAchou();
        break;
    case Qt::Key_F9:
        if (porClassificacao("TPESQUISA_SETOR", &TPESQUISA_PRODUTO::PesquisarSetor))
            focarGradeSeAchou();
        break;
    case Qt::Key_F10:
        if (PesquisarAplicacao(texto))
            focarGradeSeAchou();
        break;
    case Qt::Key_A:
        if (mods == Qt::ControlModifier) {
            if (PesquisarCodigo(texto))
                focarGradeSeAchou();
        } else {
            tomada = false;
        }
        break;
    default:
        tomada = false;
        break;
    }
    if (naGrade && teclaGrade(e))
        return true;
    return tomada || Form::FormKeyDown(e);
}
