#include "simple_product.h"

#include "product_register.h"

#include "core/access/form_launcher.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/report/register_listing.h"
#include "core/ui/data_link.h"
#include "core/ui/dialogs.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <stdexcept>

namespace {

RAVAzorudi &dm()
{
    if (!VIVudorov)
        throw std::logic_error("o módulo de dados principal não foi criado");
    return *VIVudorov;
}

QString S(const char *t) { return QString::fromUtf8(t); }

// F1 on a code field while editing: its search, the answer into the field
struct Pesquisavel {
    const char *controle;
    const char *campo;
    const char *pesquisa;
};
constexpr Pesquisavel kPesquisas[] = {{"dbMarca", "MARCA", "TPESQUISA_MARCA"},
                                      {"dbMedida", "MEDIDA", "TPESQUISA_MEDIDA"},
                                      {"dbGrupo", "GRUPO", "TPESQUISA_GRUPO"},
                                      {"dbSubGrupo", "SUBGRUPO", "TPESQUISA_SUBGRUPO"},
                                      {"dbGrupoTributacao", "GRUPO_TRIBUTACAO", "TPESQUISA_GRUPO_TRIBUTACAO"}};

bool enter(QKeyEvent *e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

} // namespace

Decimal PrecoPelaMargem(const Decimal &custo, const Decimal &margem)
{
    return ArredondarDinheiro(custo * margem.divide(Decimal(100), 18, Decimal::Rounding::HalfEven) + custo);
}

std::optional<Decimal> MargemPeloPreco(const Decimal &custo, const Decimal &venda)
{
    if (custo.isZero() || venda.isZero())
        return std::nullopt;
    return Decimal(100) - (custo * Decimal(100)).divide(venda, 6, Decimal::Rounding::HalfEven);
}

DefinicaoCadastro TfrmCadProduto_Simples::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TfrmCadProduto_Simples");
    d.titulo = QStringLiteral("Cadastro Produtos");
    d.tabela = QStringLiteral("PRODUTO");
    d.chave = {QStringLiteral("EMPRESA"), QStringLiteral("PRODUTO")};
    d.chavePai = [] { return QVariantList{EmpresaAtual}; };
    d.usos = UsosDoProduto();
    d.codigo = ModoCodigo::Gerador;
    d.gerador = QStringLiteral("GEN_PRODUTO");
    d.auditoria = ColunasAuditoria::prefixada();
    const auto campo = [](const char *controle, const char *coluna, const char *rotulo, int largura) {
        return CampoCadastro{S(controle), S(coluna), S(rotulo), largura};
    };
    d.campos = {campo("dbCodigo", "PRODUTO", "Código", 80),
                campo("dbDescricao", "DESCRICAO", "Descrição", 420),
                campo("dbPrecoCompra", "PRECO_COMPRA", "Preço Compra", 100),
                campo("dbPrecoCusto", "PRECO_CUSTO", "Preço Custo", 100),
                campo("dbMargemLucro", "MARGEM_LUCRO", "% Margem Lucro", 100),
                campo("dbPrecoVenda", "PRECO_VENDA", "Preço Venda", 100),
                campo("dbNcm", "CODIGO_NCM", "NCM", 100),
                campo("dbGrupoTributacao", "GRUPO_TRIBUTACAO", "Grupo Tributação", 70),
                SoExibe(campo("lblNomeGT", "NOME_GT", "", 300)),
                campo("dbEstoque", "ESTOQUE", "Estoque", 100),
                campo("dbCodigoBarras", "CODIGOBARRAS", "Código Barras", 140),
                // each code with the name the shared dataset finds for it, as it is typed
                campo("dbMarca", "MARCA", "Marca", 70),
                SoExibe(campo("lblNomeMarca", "NOME_MARCA", "", 300)),
                campo("dbGrupo", "GRUPO", "Grupo", 70),
                SoExibe(campo("lblNomeGrupo", "NOME_GRUPO", "", 300)),
                campo("dbSubGrupo", "SUBGRUPO", "Subgrupo", 70),
                SoExibe(campo("lblNomeSubGrupo", "NOME_SUBGRUPO", "", 300)),
                campo("dbMedida", "MEDIDA", "Medida", 70),
                SoExibe(campo("lblNomeMedida", "NOME_MEDIDA", "", 300)),
                campo("dbComissao", "COMISSAO", "% Comissão ", 100),
                campo("dbMarkup", "MARKUP", "Markup", 100)};
    CampoCadastro curva = campo("dbCurva", "CURVA", "Curva ABC", 60);
    curva.itens = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    CampoCadastro publicar = campo("dbPublicar", "PUBLICAR", "Publicar", 60);
    publicar.itens = {QStringLiteral("S"), QStringLiteral("N")};
    CampoCadastro tabela = campo("dbTabela", "TABELA", "Tabela", 60);
    tabela.itens = {QStringLiteral("S"), QStringLiteral("N")};
    CampoCadastro anotacao = campo("dbAnotacao", "ANOTACAO", "Anotação", 420);
    anotacao.linhas = 3;
    anotacao.maiusculas = false;
    d.campos.insert(d.campos.end(), {curva, publicar, tabela, anotacao});
    for (const char *n : {"dbPrecoCompra", "dbPrecoCusto", "dbMargemLucro", "dbPrecoVenda", "dbEstoque", "dbComissao", "dbMarkup"})
        for (CampoCadastro &c : d.campos)
            if (c.controle == QLatin1String(n))
                c.maiusculas = false;
    d.enterCarregaCodigo = true;
    d.avisoSair = QStringLiteral("Grave as informações antes de sair !");
    d.tituloListagem = QStringLiteral("CADASTRO DE PRODUTO");
    d.sqlListagem = QStringLiteral("SELECT PRODUTO,DESCRICAO FROM PRODUTO WHERE EMPRESA = :EMPRESA AND PRODUTO = :PRODUTO");
    return d;
}

namespace {

// the one product on show: no count under the closing rule
class FichaProduto : public ListagemCadastro
{
protected:
    void linhasFinais() override
    {
        RELATORIO.Imp(Linha, 1, QString(96, u'-'));
        ++Linha;
    }
};

} // namespace

std::unique_ptr<ListagemCadastro> TfrmCadProduto_Simples::NovaListagem() { return std::make_unique<FichaProduto>(); }

void TfrmCadProduto_Simples::PrepararListagem(ListagemCadastro &l)
{
    l.contexto.EmpresaFantasia = EmpresaRazao;
    ClientDataSet &ds = Dados();
    l.ParametrosSQL = {{QStringLiteral("EMPRESA"), EmpresaAtual},
                       {QStringLiteral("PRODUTO"), ds.Active() && !ds.IsEmpty() ? ds.FieldByName(QStringLiteral("PRODUTO")).Value()
                                                                                : QVariant(0)}};
}

TfrmCadProduto_Simples::TfrmCadProduto_Simples(QWidget *parent)
    : CadastroBase(definicao(), dm().SQL_PRODUTO, dm().PRODUTO, parent)
{
    if (QWidget *w = controle(QStringLiteral("dbDescricao")))
        w->installEventFilter(this);
}

void TfrmCadProduto_Simples::FormShow()
{
    CadastroBase::FormShow();
    if (ProdutoSelecionado > 0)
        Carregar(ProdutoSelecionado);
}

void TfrmCadProduto_Simples::NovoRegistro(ClientDataSet &ds)
{
    const auto texto = [&](const char *c, const char *v) { ds.FieldByName(S(c)).setAsString(S(v)); };
    const auto inteiro = [&](const char *c, int v) { ds.FieldByName(S(c)).setAsInteger(v); };
    texto("EMBALAGEM", "1x1");
    inteiro("GENERO", 0);
    inteiro("TIPO_PRODUTO", 0);
    texto("ATIVO", "S");
    texto("CURVA", "A");
    texto("TABELA", "S");
    texto("ALTERAR_PRECO", "S");
    texto("INVENTARIO", "N");
    for (const char *c : {"MARCA", "GRUPO", "SUBGRUPO", "SETOR", "MEDIDA", "GRUPO_TRIBUTACAO"})
        inteiro(c, 1);
}

bool TfrmCadProduto_Simples::recusar(const char *mensagem, const char *controle_)
{
    Dialogs::Information(S(mensagem));
    if (QWidget *w = controle(S(controle_)))
        w->setFocus();
    return false;
}

bool TfrmCadProduto_Simples::existe(const char *tabela, const char *coluna, const char *campo)
{
    const QVariant v = Dados().FieldByName(S(campo)).Value();
    if (v.isNull())
        return false;
    // the names are this form's own constants; the value is bound
    Query.setSQL(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = :V").arg(S(tabela), S(coluna)));
    Query.setParam(QStringLiteral("V"), v);
    Query.Open();
    const bool achou = !Query.rows().empty() && Query.rows().front().front().toInt() > 0;
    Query.Close();
    return achou;
}

bool TfrmCadProduto_Simples::Validar()
{
    ClientDataSet &ds = Dados();
    if (ds.FieldByName(QStringLiteral("PRECO_VENDA")).AsDecimal().isZero())
        return recusar("Informe o preço de venda !", "dbPrecoVenda");
    // a price below zero would sell at a credit to the customer
    const struct {
        const char *coluna, *controle, *aviso;
    } precos[] = {{"PRECO_COMPRA", "dbPrecoCompra", "O preço de compra não pode ser negativo !"},
                  {"PRECO_CUSTO", "dbPrecoCusto", "O preço de custo não pode ser negativo !"},
                  {"PRECO_VENDA", "dbPrecoVenda", "O preço de venda não pode ser negativo !"}};
    for (const auto &p : precos)
        if (ds.FieldByName(S(p.coluna)).AsDecimal() < Decimal())
            return recusar(p.aviso, p.controle);
    if (!existe("MEDIDA", "MEDIDA", "MEDIDA"))
        return recusar("Informe a medida !", "dbMedida");
    if (!existe("GRUPO", "GRUPO", "GRUPO"))
        return recusar("Informe o grupo !", "dbGrupo");
    if (!existe("SUBGRUPO", "SUBGRUPO", "SUBGRUPO"))
        return recusar("Informe o sub-grupo !", "dbSubGrupo");
    if (!existe("MARCA", "MARCA", "MARCA"))
        return recusar("Informe a marca !", "dbMarca");
    if (!existe("GRUPO_TRIBUTACAO", "GRUPO", "GRUPO_TRIBUTACAO"))
        return recusar("Informe o grupo de tributação !", "dbGrupoTributacao");
    const QString ncm = ds.FieldByName(QStringLiteral("CODIGO_NCM")).AsString();
    if (ncm.trimmed().isEmpty())
        return recusar("Informe o NCM !", "dbNcm");
    if (ncm.size() != 8)
        return recusar("Confira o NCM !\n\nDeve conter 8 caracteres !", "dbNcm");
    // the genre comes from the NCM's chapter
    bool ok = false;
    ncm.left(2).toInt(&ok);
    if (!ok)
        return recusar("Confira o NCM !", "dbNcm");
    return true;
}

void TfrmCadProduto_Simples::AntesDeGravar(Connection &, ClientDataSet &ds, bool)
{
    ds.FieldByName(QStringLiteral("PESO_LIQUIDO")).setValue(ds.FieldByName(QStringLiteral("PESO_BRUTO")).Value());
    ds.FieldByName(QStringLiteral("GENERO"))
        .setAsInteger(ds.FieldByName(QStringLiteral("CODIGO_NCM")).AsString().left(2).toInt());
}

void TfrmCadProduto_Simples::AbrirPesquisa()
{
    const QString c = ::AbrirPesquisa(QStringLiteral("TPESQUISA_PRODUTO"));
    activateWindow();
    if (!c.isEmpty() && Carregar(c))
        ProdutoSelecionado = c.toInt();
}

void TfrmCadProduto_Simples::DepoisDeGravar(bool)
{
    ProdutoSelecionado = int(Dados().FieldByName(QStringLiteral("PRODUTO")).AsInteger());
}

bool TfrmCadProduto_Simples::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonDblClick && o == controle(QStringLiteral("dbDescricao"))) {
        if (!Dados().IsEmpty())
            AbrirFormulario(QStringLiteral("TfrmCadProdutosIdioma"));
        return true;
    }
    return CadastroBase::eventFilter(o, e);
}

bool TfrmCadProduto_Simples::FormKeyDown(QKeyEvent *e)
{
    QWidget *foco = focusWidget();
    // the notes take their own keys
    if (foco == controle(QStringLiteral("dbAnotacao")) || qobject_cast<QPlainTextEdit *>(foco) ||
        qobject_cast<QTextEdit *>(foco))
        return false;
    ClientDataSet &ds = Dados();
    const auto em = [&](const char *nome) { return foco && foco == controle(S(nome)); };
    if (e->key() == Qt::Key_F1 && editando()) {
        for (const Pesquisavel &p : kPesquisas)
            if (em(p.controle)) {
                const QString c = ::AbrirPesquisa(S(p.pesquisa));
                if (!c.isEmpty())
                    ds.FieldByName(S(p.campo)).setAsString(c);
                return true;
            }
    }
    if (e->key() == Qt::Key_F10) {
        AbrirFormulario(QStringLiteral("TfrmReplicarProdutosMarca"));
        return true;
    }
    if (enter(e) && editando()) {
        FieldDataLink::UpdateRecord(DATASOURCE);
        const auto valor = [&](const char *c) { return ds.FieldByName(S(c)).AsDecimal(); };
        if (em("dbPrecoCompra") && ds.State() == DataSetState::Insert) {
            ds.FieldByName(QStringLiteral("PRECO_CUSTO")).setAsDecimal(valor("PRECO_COMPRA"));
        } else if (em("dbMargemLucro")) {
            const Decimal preco = PrecoPelaMargem(valor("PRECO_CUSTO"), valor("MARGEM_LUCRO"));
            ds.FieldByName(QStringLiteral("PRECO_VENDA")).setAsDecimal(preco);
            ds.FieldByName(QStringLiteral("PRECO_CONSUMIDOR")).setAsDecimal(preco);
        } else if (em("dbPrecoVenda")) {
            if (const auto m = MargemPeloPreco(valor("PRECO_CUSTO"), valor("PRECO_VENDA")))
                ds.FieldByName(QStringLiteral("MARGEM_LUCRO")).setAsDecimal(*m);
        } else if (em("dbCodigoBarras")) {
            // the quick save runs the same checks as "Gravar"
            Manutencao(ds, 5);
            return true;
        }
    }
    const bool codigo = enter(e) && em("dbCodigo") && ds.State() != DataSetState::Insert;
    const bool tratado = CadastroBase::FormKeyDown(e);
    if (codigo)
        ProdutoSelecionado = ds.IsEmpty() ? 0 : int(ds.FieldByName(QStringLiteral("PRODUTO")).AsInteger());
    return tratado;
}
