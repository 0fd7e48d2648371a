/*
 * Defines the search and register forms for the three code tables MODELO, SERIE and MENSAGEM. Each
 * class describes itself in a static definicao() (SQL, key, fields, column widths) and passes that
 * to its base class, so most changes are made in the definitions. The few overrides add F5
 * re-reading, listing columns and special keys. A register reaches its search through the pesquisa
 * factory, while the series search reaches its register by form name, the same name that the
 * registration function at the end gives to FormRegistry.
 */
#include "models_forms.h"

#include "register_fields.h"

#include "core/access/form_launcher.h"
#include "core/report/register_listing.h"
#include "core/ui/db_controls.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QKeyEvent>

namespace {

// A plain function pointer carries no default arguments, so calls through it pass all four values.
// It also needs faturamento::Campo to stay a single function: with an overload the auto type could
// not be deduced.
constexpr auto campo = &faturamento::Campo;

// Shared by the model and series registers. The message register spells out its own list because
// it has no F8.
const QStringList kTeclas = {QStringLiteral("F2 - Novo"),     QStringLiteral("F3 - Alterar"),
                             QStringLiteral("F4 - Excluir"),  QStringLiteral("F5 - Gravar"),
                             QStringLiteral("F6 - Cancelar"), QStringLiteral("F7 - Consultar"),
                             QStringLiteral("F8 - Imprimir"), QStringLiteral("F9 - Sair")};

// a code table listed whole in code order: the name only positions the grid
DefinicaoPesquisa listaDeCodigos(const char *classe, const char *titulo, const char *tabela, const char *chave,
                                 const char *ordem, const char *tituloCodigo)
{
    // chave is the column the search answers with, ordem the one it sorts by and shows first. For
    // models these differ (CODIGO and MODELO); for series both are SERIE.
    DefinicaoPesquisa d;
    d.classe = QString::fromLatin1(classe);
    d.titulo = QString::fromUtf8(titulo);
    // Table and column names cannot be bound as parameters, so they are put into the text and must
    // come from literals, as they do in both callers. The typed text stays a bound parameter. A
    // row whose DESCRICAO is null does not satisfy the condition and is left out.
    d.sql = QStringLiteral("SELECT * FROM %1 WHERE DESCRICAO STARTING WITH :DESCRICAO ORDER BY %2")
                .arg(QString::fromLatin1(tabela), QString::fromLatin1(ordem));
    d.campoChave = QString::fromLatin1(chave);
    d.campoNome = QStringLiteral("DESCRICAO");
    d.colunas = {{QString::fromLatin1(ordem), QString::fromUtf8(tituloCodigo), 70},
                 {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 380}};
    return d;
}

// F5 reads the whole list again (and its count), the grid then on the row
// of the text typed; true when taken
bool releitura(PesquisaBase &p, QKeyEvent *e)
{
    // False hands the key on: the callers join this with || to the base handler, which therefore
    // sees everything except F5.
    if (e->key() != Qt::Key_F5)
        return false;
    // The query gets no text, so the list is not narrowed to what was typed. Positioning has to
    // come second, because it moves over the rows just read.
    p.Pesquisar(QString());
    p.Posicionar();
    return true;
}

} // namespace

// ---- searches

DefinicaoPesquisa TPESQUISA_MODELO::definicao()
{
    DefinicaoPesquisa d = listaDeCodigos("TPESQUISA_MODELO", "MODELOS", "MODELO", "CODIGO", "MODELO", "Modelo");
    // The helper shows just the sort column and the description. Here the answer is CODIGO, a
    // different column, so it is put in front to let the user see which code is picked.
    d.colunas.insert(d.colunas.begin(), {QStringLiteral("CODIGO"), QStringLiteral("Código"), 60});
    return d;
}

TPESQUISA_MODELO::TPESQUISA_MODELO(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent) {}

bool TPESQUISA_MODELO::FormKeyDown(QKeyEvent *e) { return releitura(*this, e) || PesquisaBase::FormKeyDown(e); }

DefinicaoPesquisa TPESQUISA_SERIE::definicao()
{
    DefinicaoPesquisa d = listaDeCodigos("TPESQUISA_SERIE", "SERIE", "SERIE", "SERIE", "SERIE", "Série");
    // The form is named by string, so renaming TCADSERIE means changing this and its registration
    // below together.
    d.cadastrar = [] { AbrirFormulario(QStringLiteral("TCADSERIE")); };
    return d;
}

TPESQUISA_SERIE::TPESQUISA_SERIE(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent) {}

bool TPESQUISA_SERIE::FormKeyDown(QKeyEvent *e) { return releitura(*this, e) || PesquisaBase::FormKeyDown(e); }

DefinicaoPesquisa TPESQUISA_MENSAGEM::definicao()
{
    DefinicaoPesquisa d;
    d.classe = QStringLiteral("TPESQUISA_MENSAGEM");
    d.titulo = QStringLiteral("PESQUISA MENSAGEM FISCAL");
    // COALESCE turns a null text into an empty one, so a message without text is compared like the
    // others instead of being dropped. TEXTO must stay in the select list, since the memo below
    // the grid is bound to it.
    d.sql = QStringLiteral("SELECT MENSAGEM, TEXTO FROM MENSAGEM WHERE COALESCE(TEXTO, '') STARTING WITH :TEXTO "
                           "ORDER BY MENSAGEM");
    d.campoChave = QStringLiteral("MENSAGEM");
    d.campoNome = QStringLiteral("TEXTO");
    d.colunas = {{QStringLiteral("MENSAGEM"), QStringLiteral("Mensagem"), 70},
                 {QStringLiteral("TEXTO"), QStringLiteral("Texto"), 460}};
    return d;
}

TPESQUISA_MENSAGEM::TPESQUISA_MENSAGEM(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent)
{
    // Bound to the base's own data source, the memo follows the grid's current row without further
    // code. Both DataSource_ and Box come from the base constructor, which has already run here.
    memTexto = new DBMemo(QStringLiteral("memTexto"), DataSource_, QStringLiteral("TEXTO"), Box);
    memTexto->setReadOnly(true);
    // Read-only alone would still let Tab or a click move the focus into the memo.
    memTexto->setFocusPolicy(Qt::NoFocus);
    memTexto->setMaximumHeight(110);
    // The cast is unchecked and relies on the base having given Box a QVBoxLayout.
    static_cast<QVBoxLayout *>(Box->layout())->addWidget(memTexto);
}

// ---- registers

DefinicaoCadastro TCADMODELO::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TCADMODELO");
    d.titulo = QStringLiteral("MANUTENÇÃO DE MODELOS");
    d.tabela = QStringLiteral("MODELO");
    d.chave = {QStringLiteral("CODIGO")};
    d.campoNome = QStringLiteral("DESCRICAO");
    // The code is assigned rather than typed, which is why its field is read-only and a new record
    // starts on dbModelo.
    d.codigo = ModoCodigo::MaiorMaisUm;
    d.campos = {SoLeitura(campo("dbCodigo", "CODIGO", "Código", 60)), campo("dbModelo", "MODELO", "Modelo", 50),
                campo("dbDescricao", "DESCRICAO", "Descrição", 380)};
    d.focoNovo = QStringLiteral("dbModelo");
    d.pesquisa = [] { return std::make_unique<TPESQUISA_MODELO>(); };
    d.tituloListagem = QStringLiteral("LISTAGEM DE MODELOS FISCAIS");
    d.sqlListagem = QStringLiteral("SELECT MODELO,DESCRICAO FROM MODELO ORDER BY MODELO");
    d.teclas = kTeclas;
    d.usos = {UsadoEm(QStringLiteral("NF_SAIDA"), QStringLiteral("MODELO"), QStringLiteral("notas fiscais de saída")),
              UsadoEm(QStringLiteral("NF"), QStringLiteral("MODELO"), QStringLiteral("sequências de notas fiscais"))};
    return d;
}

TCADMODELO::TCADMODELO(QWidget *parent) : CadastroBase(definicao(), nullptr, parent) {}

void TCADMODELO::PrepararListagem(ListagemCadastro &l)
{
    // Heading and detail positions must agree: "MODELO" plus four spaces fills columns 1 to 10, so
    // DESCRICAO starts at 11 in both. Moving one means moving the other.
    l.Colunas = QStringLiteral("MODELO    DESCRICAO");
    l.ColunasDetalhe = {ColunaRelatorio::direita(QStringLiteral("MODELO"), 1, 3),
                        ColunaRelatorio::texto(QStringLiteral("DESCRICAO"), 11)};
}

DefinicaoCadastro TCADSERIE::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TCADSERIE");
    d.titulo = QStringLiteral("MANUTENÇÃO SÉRIE");
    d.tabela = QStringLiteral("SERIE");
    d.chave = {QStringLiteral("SERIE")};
    d.campoNome = QStringLiteral("DESCRICAO");
    // The series is its own key and is typed by the user, so its field is left editable, unlike
    // the code in the other two registers.
    d.codigo = ModoCodigo::Digitado;
    d.campos = {campo("dbCodigo", "SERIE", "Série", 60), campo("dbDescricao", "DESCRICAO", "Descrição", 380)};
    d.pesquisa = [] { return std::make_unique<TPESQUISA_SERIE>(); };
    d.tituloListagem = QStringLiteral("LISTAGEM DE SERIES");
    d.sqlListagem = QStringLiteral("SELECT SERIE,DESCRICAO FROM SERIE ORDER BY SERIE");
    d.teclas = kTeclas;
    d.usos = {UsadoEm(QStringLiteral("NF_SAIDA"), QStringLiteral("SERIE"), QStringLiteral("notas fiscais de saída")),
              UsadoEm(QStringLiteral("NF"), QStringLiteral("SERIE"), QStringLiteral("sequências de notas fiscais"))};
    return d;
}

TCADSERIE::TCADSERIE(QWidget *parent) : CadastroBase(definicao(), nullptr, parent) {}

void TCADSERIE::PrepararListagem(ListagemCadastro &l) { l.Colunas = QStringLiteral("SERIE     DESCRICAO"); }

DefinicaoCadastro TCADMENSAGENS::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TCADMENSAGENS");
    d.titulo = QStringLiteral("MANUTENÇÃO MENSAGENS FISCAIS");
    d.tabela = QStringLiteral("MENSAGEM");
    d.chave = {QStringLiteral("MENSAGEM")};
    d.campoNome = QStringLiteral("TEXTO");
    d.codigo = ModoCodigo::MaiorMaisUm;
    CampoCadastro codigo = SoLeitura(campo("dbCodigo", "MENSAGEM", "Mensagem", 60));
    codigo.dica = QStringLiteral("Pressione [F1]");
    CampoCadastro texto = campo("dbTexto", "TEXTO", "Texto", 460);
    // Eight lines make this a multi-line editor, which is the reason for the changed navigation
    // keys and the Esc handling further down.
    texto.linhas = 8;
    texto.maiusculas = false;
    d.campos = {codigo, texto};
    d.focoNovo = QStringLiteral("dbTexto");
    d.pesquisa = [] { return std::make_unique<TPESQUISA_MENSAGEM>(); };
    // Without printing there is no listing SQL or title to fill in, and the key list below leaves
    // out F8.
    d.comImprimir = false;
    d.teclas = {QStringLiteral("F2 - Novo"),      QStringLiteral("F3 - Alterar"), QStringLiteral("F4 - Excluir"),
                QStringLiteral("F5 - Gravar"),    QStringLiteral("F6 - Cancelar"),
                QStringLiteral("F7 - Consultar"), QStringLiteral("F9 - Sair")};
    return d;
}

TCADMENSAGENS::TCADMENSAGENS(QWidget *parent) : CadastroBase(definicao(), nullptr, parent)
{
    // Enter, Down and Up are needed inside the multi-line text for line breaks and cursor
    // movement, so they must not jump between fields.
    NavigationKeys teclas;
    teclas.enterNext = teclas.downNext = teclas.upPrevious = false;
    setNavigationKeys(teclas);
}

bool TCADMENSAGENS::FormKeyDown(QKeyEvent *e)
{
    QWidget *foco = focusWidget();
    // The null test on foco matters: without it, no focus and a control that was not found would
    // compare as equal.
    if (e->key() == Qt::Key_Escape && foco && foco == controle(QStringLiteral("dbTexto")))
        return true; // the text keeps its cursor; the form stays
    if (e->key() == Qt::Key_F1 && foco && foco == controle(QStringLiteral("dbCodigo"))) {
        // During an edit F1 is still consumed but opens nothing.
        if (!editando())
            CadastroBase::AbrirPesquisa();
        return true;
    }
    return CadastroBase::FormKeyDown(e);
}

// Has to run before these forms are asked for by name. Each factory returns a new form without a
// parent, so whoever receives it decides its lifetime.
[[gnu::cold]] void RegistrarModelosSeriesMensagens()
{
    FormRegistry::registrar(QStringLiteral("TCADMODELO"), [] { return new TCADMODELO; });
    FormRegistry::registrar(QStringLiteral("TCADSERIE"), [] { return new TCADSERIE; });
    FormRegistry::registrar(QStringLiteral("TCADMENSAGENS"), [] { return new TCADMENSAGENS; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_MODELO"), [] { return new TPESQUISA_MODELO; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_SERIE"), [] { return new TPESQUISA_SERIE; });
    FormRegistry::registrar(QStringLiteral("TPESQUISA_MENSAGEM"), [] { return new TPESQUISA_MENSAGEM; });
}
