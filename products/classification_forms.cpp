/*
 * Builds the product classification registers and their searches out of definition structures.
 * Each concrete form has a static definicao() that starts from a shared helper (membro for
 * registers, pesquisa for searches), changes what differs and goes straight to the base
 * constructor. Registers work on a query and dataset of the global main data module, which
 * therefore has to exist before one is constructed. The two kinds lead to one another: a
 * register's definition carries a factory for its search, and several searches reopen the register
 * by class name through the launcher. CadastroClassificacao adds the rights, read on show, and the
 * listing layout its subclasses choose with setCabecalho.
 */
#include "classification_forms.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/access/user_data_module.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/working_context.h"
#include "core/report/register_listing.h"
#include "core/ui/data_link.h"
#include "core/ui/dialogs.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <cmath>
#include <stdexcept>

namespace {

// Turns an absent data module into an exception instead of a null dereference. The register
// constructors call it while preparing the base's arguments, so a register created too early
// throws before its base is constructed.
RAVAzorudi &dm()
{
    if (!VIVudorov)
        throw std::logic_error("o módulo de dados principal não foi criado");
    return *VIVudorov;
}

// the product register's menu item, whose rights the classifications share
const QString kItemProdutos = QStringLiteral("MNUProdutos");

// Decoding is UTF-8 because captions passed through here hold accented letters ("MANUTENÇÃO"); a
// Latin-1 conversion would garble them.
QString S(const char *t) { return QString::fromUtf8(t); }

// what every member states alike
DefinicaoCadastro membro(const char *classe, const char *titulo, const char *tabela, const char *listagem,
                         bool guarda)
{
    // The table name doubles as the name of the code column, so one argument yields the table, the
    // key, the first field and the listing query. A table whose key is named otherwise can't use
    // this helper unchanged.
    DefinicaoCadastro d;
    d.classe = S(classe);
    d.titulo = S(titulo);
    d.tabela = S(tabela);
    d.chave = {S(tabela)};
    d.campoNome = QStringLiteral("DESCRICAO");
    // A default for the family; TCADMEDIDA replaces it with a generator.
    d.codigo = ModoCodigo::MaiorMaisUm;
    // The order is relied on: the code is campos[0] and the description campos[1], and several
    // definitions alter campos[1] by index. A field inserted ahead of them would receive those
    // changes instead.
    d.campos = {{QStringLiteral("dbCodigo"), S(tabela), QStringLiteral("Código"), 70},
                {QStringLiteral("dbDescricao"), QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 420}};
    d.enterCarregaCodigo = true;
    d.tituloListagem = S(listagem);
    // arg() fills both %1 marks with the same name, so "GRUPO" gives SELECT GRUPO,DESCRICAO FROM
    // GRUPO ORDER BY DESCRICAO. The name becomes part of the SQL text, so it has to be a constant
    // from the code and not user input.
    d.sqlListagem = QStringLiteral("SELECT %1,DESCRICAO FROM %1 ORDER BY DESCRICAO").arg(S(tabela));
    // With guarda true the warning on leaving keeps the structure's own default text; false
    // empties it.
    if (!guarda)
        d.avisoSair.clear();
    return d;
}

// The listing whose page heading depends on the register. NovaListagem sets forma right after
// construction, and cabecalho() reads it when the heading is asked for.
class ListagemClassificacao : public ListagemCadastro
{
public:
    CadastroClassificacao::Cabecalho forma = CadastroClassificacao::Cabecalho::Folha;

protected:
    CabecalhoPadrao cabecalho() const override
    {
        // Starting from the base heading means just the differences are written below. Folha
        // matches neither branch and returns that heading unchanged.
        CabecalhoPadrao c = ListagemCadastro::cabecalho();
        if (forma == CadastroClassificacao::Cabecalho::Pagina) {
            c.rotuloPagina = QStringLiteral("PAGINA.:");
            c.digitosPagina = 3;
            c.hora = false;
            c.formaEmpresa = FormaEmpresa::Simples;
        } else if (forma == CadastroClassificacao::Cabecalho::FolhaComEmpresa) {
            c.formaEmpresa = FormaEmpresa::ComCodigo;
        }
        return c;
    }
};

// the search's "Cadastrar": the member's register through the launcher
std::function<void()> cadastrar(const char *classe)
{
    // The name is held by value because the returned function runs later, long after this call has
    // ended. It has to equal the name under which the form is registered.
    const QString c = S(classe);
    return [c] { AbrirFormulario(c); };
}

// The tabela argument is used here as the key column alone; the real table stands in the SQL. That
// is why the product types can pass "TIPO" while reading from TIPO_PRODUTO. The key column must be
// among those the SQL returns.
DefinicaoPesquisa pesquisa(const char *classe, const char *titulo, const char *tabela, const char *sql)
{
    DefinicaoPesquisa d;
    d.classe = S(classe);
    d.titulo = S(titulo);
    d.sql = S(sql);
    d.campoChave = S(tabela);
    d.campoNome = QStringLiteral("DESCRICAO");
    // Off by default in this family; the unit, genre and product type searches turn it on again.
    d.pintaLinhasPares = false;
    d.colunas = {{S(tabela), QStringLiteral("Código"), 70}, {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 420}};
    return d;
}

// Qt has separate codes for the main Return key and the keypad's Enter, so both are tested.
bool enter(QKeyEvent *e) { return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter; }

} // namespace

// Refuses a factor that would be stored as zero. 0.5 lies halfway and goes to the even 0, so it
// fails; 0.6 becomes 1 and passes; -0.4 becomes -0.0, which compares equal to 0.0 and fails too.
// std::nearbyint follows the current rounding mode, which is halves to even unless the program
// changes it.
bool FatorConversaoValido(double fator)
{
    // rounded as the column's value is, halves to even
    return std::nearbyint(fator) != 0.0;
}

// ---------------------------------------------------------------- base

CadastroClassificacao::CadastroClassificacao(DefinicaoCadastro def, ::Query &consulta, ClientDataSet &dados,
                                             QWidget *parent)
    : CadastroBase(std::move(def), consulta, dados, parent)
{
}

// Settles the rights in three cases. A superuser ("S", ignoring case and blanks) gets
// default-constructed rights. With a user data module, AcessoMenu has to come first, because it
// positions the row that the rights source then reads; if it fails or there is no source, the
// three rights are false. Without that module the source is used as it stands, or default rights
// if there is none.
void CadastroClassificacao::FormShow()
{
    // the rights row of the product register's item, positioned here, so that
    // a register reached from a search never inherits the caller's row
    if (UsuarioSuper.trimmed().toUpper() == QLatin1String("S"))
        direitos_ = {};
    else if (DMUsuario)
        direitos_ = AcessoMenu(kItemProdutos) && fonteDireitos() ? fonteDireitos()() : DireitosCadastro{false, false, false};
    else
        direitos_ = fonteDireitos() ? fonteDireitos()() : DireitosCadastro{};
    // Comes last, so whatever the base reads through direitos() while showing is the value just
    // worked out.
    CadastroBase::FormShow();
}

// Answers from the copy taken at the last show and does not query again; before the first show it
// holds default rights.
DireitosCadastro CadastroClassificacao::direitos() const { return direitos_; }

// Copies the heading style into the new listing, so a later setCabecalho does not affect one
// already made. The remaining settings are applied in PrepararListagem.
std::unique_ptr<ListagemCadastro> CadastroClassificacao::NovaListagem()
{
    auto l = std::make_unique<ListagemClassificacao>();
    l->forma = cabecalho_;
    return l;
}

void CadastroClassificacao::PrepararListagem(ListagemCadastro &l)
{
    // The comma keeps both assignments under the if. The code must already be the first detail
    // column when this runs, since it is reached by index; with a width of 3, code 7 is written as
    // 007.
    if (zeros_)
        l.ColunasDetalhe[0].tipo = ColunaRelatorio::Tipo::Zeros, l.ColunasDetalhe[0].largura = 3;
    l.Rodape = 96;
    // The headings are laid out by spaces: in each one set in this file the second title starts at
    // character 11, as with "MARCA" plus five blanks or "FABRICA" plus three.
    l.Colunas = colunas_;
}

// ---------------------------------------------------------------- brand

DefinicaoCadastro TCADMARCA::definicao()
{
    DefinicaoCadastro d = membro("TCADMARCA", "MANUTENÇÃO DE MARCA", "MARCA", "LISTA DE MARCAS", false);
    CampoCadastro vozida{QStringLiteral("dbVozida"), QStringLiteral("VOZIDA"), QStringLiteral("Sell-out"), 80};
    // Both choices are three characters long, which is the size given to tamanhoValor.
    vozida.itens = {QStringLiteral("SIM"), QStringLiteral("NÃO")};
    vozida.tamanhoValor = 3;
    d.campos.push_back(vozida);
    // A factory rather than an instance: no search exists until this is called, and the caller
    // owns the one it gets.
    d.pesquisa = [] { return std::make_unique<TPESQUISA_MARCA>(); };
    return d;
}

// definicao() has to be static, as it runs before the object's base exists. The query and dataset
// are passed as references into the shared module, so the module must outlive the form.
TCADMARCA::TCADMARCA(QWidget *parent) : CadastroClassificacao(definicao(), dm().SQL_MARCA, dm().MARCA, parent)
{
    setAutoEdit(DATASOURCE, false);
    setCabecalho(Cabecalho::Pagina, true, QStringLiteral("MARCA     DESCRICAO"));
}

void TCADMARCA::NovoRegistro(ClientDataSet &ds)
{
    // out of the sell-out export until set to "SIM"
    ds.FieldByName(QStringLiteral("VOZIDA")).setAsString(QStringLiteral("N"));
}

// ---------------------------------------------------------------- group

DefinicaoCadastro TCADGRUPO::definicao()
{
    DefinicaoCadastro d = membro("TCADGRUPO", "MANUTENÇÃO DE GRUPO", "GRUPO", "LISTA DE GRUPOS", false);
    // Index 1 is the description laid down by membro. The hint announces the double click that
    // eventFilter handles.
    d.campos[1].dica = QStringLiteral("Clique duplo: descrição em outros idiomas");
    d.pesquisa = [] { return std::make_unique<TPESQUISA_GRUPO>(); };
    return d;
}

TCADGRUPO::TCADGRUPO(QWidget *parent) : CadastroClassificacao(definicao(), dm().SQL_GRUPO, dm().GRUPO, parent)
{
    setCabecalho(Cabecalho::Pagina, true, QStringLiteral("GRUPO     DESCRICAO"));
    // Mouse events go to the edit control and not to the form, so the form has to watch the
    // control. Without this the double click would not reach eventFilter.
    if (QWidget *w = controle(QStringLiteral("dbDescricao")))
        w->installEventFilter(this);
}

bool TCADGRUPO::eventFilter(QObject *o, QEvent *e)
{
    // The double click is consumed even with no record loaded, so the control's own reaction to it
    // does not take place; the languages form opens only when there is a group to translate.
    if (e->type() == QEvent::MouseButtonDblClick && o == controle(QStringLiteral("dbDescricao"))) {
        if (!Dados().IsEmpty())
            AbrirFormulario(QStringLiteral("TfrmCadGruposIdioma"));
        return true;
    }
    // Other events go on to the base, which may be filtering for its own needs.
    return CadastroClassificacao::eventFilter(o, e);
}

// ---------------------------------------------------------------- subgroup

DefinicaoCadastro TCADSUBGRUPO::definicao()
{
    DefinicaoCadastro d = membro("TCADSUBGRUPO", "MANUTENÇÃO DE SUBGRUPOS", "SUBGRUPO", "LISTAGEM DE SUBGRUPOS", true);
    // Switches off what membro turned on. TCADFabrica does the same; the other four registers keep
    // it.
    d.enterCarregaCodigo = false;
    d.pesquisa = [] { return std::make_unique<TPESQUISA_SUBGRUPO>(); };
    return d;
}

TCADSUBGRUPO::TCADSUBGRUPO(QWidget *parent)
    : CadastroClassificacao(definicao(), dm().SQL_SUBGRUPO, dm().SUBGRUPO, parent)
{
    setAutoEdit(DATASOURCE, false);
    setCabecalho(Cabecalho::Folha, true, QStringLiteral("CODIGO    DESCRICAO"));
}

// ---------------------------------------------------------------- sector

DefinicaoCadastro TCADSETOR::definicao()
{
    // The plainest register: it adds nothing to the shared definition but its search.
    DefinicaoCadastro d = membro("TCADSETOR", "MANUTENÇÃO DE SETOR", "SETOR", "LISTA DE SETORES", false);
    d.pesquisa = [] { return std::make_unique<TPESQUISA_SETOR>(); };
    return d;
}

TCADSETOR::TCADSETOR(QWidget *parent) : CadastroClassificacao(definicao(), dm().SQL_SETOR, dm().SETOR, parent)
{
    setCabecalho(Cabecalho::Pagina, true, QStringLiteral("SETOR     DESCRICAO"));
}

// ---------------------------------------------------------------- unit

DefinicaoCadastro TCADMEDIDA::definicao()
{
    DefinicaoCadastro d = membro("TCADMEDIDA", "MANUTENÇÃO DE MEDIDAS", "MEDIDA", "LISTAGEM DE MEDIDAS", true);
    // The mode and the generator name belong together: codes for units come from GEN_MEDIDA and
    // not from the family's default mode.
    d.codigo = ModoCodigo::Gerador;
    d.gerador = QStringLiteral("GEN_MEDIDA");
    // Just the label changes; the column is still DESCRICAO and the control still dbDescricao.
    d.campos[1].rotulo = QStringLiteral("Apresentação");
    CampoCadastro fator{QStringLiteral("dbQtddEmbalagem"), QStringLiteral("QTDD_EMBALAGEM"),
                        QStringLiteral("Unidades na embalagem"), 100};
    fator.maiusculas = false;
    d.campos.push_back(fator);
    // Replaces the family's query in order to sort by code instead of description.
    d.sqlListagem = QStringLiteral("SELECT MEDIDA,DESCRICAO FROM MEDIDA ORDER BY MEDIDA");
    d.pesquisa = [] { return std::make_unique<TPESQUISA_MEDIDA>(); };
    return d;
}

TCADMEDIDA::TCADMEDIDA(QWidget *parent) : CadastroClassificacao(definicao(), dm().SQL_MEDIDA, dm().MEDIDA, parent)
{
    // Passing false leaves the code column as the base listing built it, without zero filling.
    setCabecalho(Cabecalho::FolhaComEmpresa, false, QStringLiteral("MEDIDA    APRESENTACAO"));
}

// A new unit starts with a factor of 1, so one saved without touching the field passes Validar,
// where 0 would be refused.
void TCADMEDIDA::NovoRegistro(ClientDataSet &ds)
{
    ds.FieldByName(QStringLiteral("QTDD_EMBALAGEM")).setAsInteger(1);
}

// Checks the value held by the dataset, not the text on screen, so typed input has to reach the
// record before this runs. On refusal it tells the user and puts the focus on the factor box if
// that control is found.
bool TCADMEDIDA::Validar()
{
    if (FatorConversaoValido(Dados().FieldByName(QStringLiteral("QTDD_EMBALAGEM")).AsFloat()))
        return true;
    Dialogs::Information(QStringLiteral("Informe o Fator de Conversão !!!"));
    if (QWidget *w = controle(QStringLiteral("dbQtddEmbalagem")))
        w->setFocus();
    return false;
}

// ---------------------------------------------------------------- factory

DefinicaoCadastro TCADFabrica::definicao()
{
    DefinicaoCadastro d = membro("TCADFabrica", "MANUTENÇÃO DE FABRICAS", "FABRICA", "LISTAGEM DE FABRICAS", true);
    d.enterCarregaCodigo = false;
    d.campos[1].rotulo = QStringLiteral("Nome");
    // The control is renamed while its column stays DESCRICAO, so looking up dbDescricao on this
    // form would not find it.
    d.campos[1].controle = QStringLiteral("dbNome");
    // Covers the parts common to the fields below. Those that also need a mask or a hint are kept
    // in a local first and completed before push_back, because the list stores a copy.
    const auto campo = [](const char *controle, const char *coluna, const char *rotulo, int largura) {
        return CampoCadastro{S(controle), S(coluna), S(rotulo), largura};
    };
    d.campos.push_back(campo("dbCadastro", "CADASTRO", "Cadastro", 90));
    d.campos.push_back(campo("dbEndereco", "ENDERECO", "Endereço", 360));
    d.campos.push_back(campo("dbBairro", "BAIRRO", "Bairro", 240));
    CampoCadastro cep = campo("dbCep", "CEP", "CEP", 90);
    // A complete value has the shape 12.345-678.
    cep.mascara = QStringLiteral("99.999-999;1;_");
    d.campos.push_back(cep);
    CampoCadastro cidade = campo("dbCidade", "CIDADE", "Cidade", 70);
    // FormKeyDown carries out this hint and recognises the field by its control name, dbCidade.
    cidade.dica = QStringLiteral("Pressione [F1]");
    d.campos.push_back(cidade);
    d.campos.push_back(campo("dbCnpj", "CNPJ", "CNPJ", 150));
    d.campos.push_back(campo("dbInscricao", "INSCRICAO", "INSC. ESTADUAL", 150));
    d.campos.push_back(campo("dbSuframa", "SUFRAMA", "SUFRAMA", 150));
    d.campos.push_back(campo("dbFoneI", "FONEI", "Fone", 120));
    d.campos.push_back(campo("dbFoneII", "FONEII", "Fone", 120));
    d.campos.push_back(campo("dbAnotacao", "ANOTACAO", "Anotação", 420));
    d.sqlListagem = QStringLiteral("SELECT FABRICA,DESCRICAO FROM FABRICA ORDER BY DESCRICAO");
    d.pesquisa = [] { return std::make_unique<TPESQUISA_FABRICA>(); };
    return d;
}

TCADFabrica::TCADFabrica(QWidget *parent) : CadastroClassificacao(definicao(), dm().SQL_FABRICA, dm().FABRICA, parent)
{
    setAutoEdit(DATASOURCE, false);
    setCabecalho(Cabecalho::Folha, false, QStringLiteral("FABRICA   NOME"));
}

bool TCADFabrica::FormKeyDown(QKeyEvent *e)
{
    // F1 opens the city search just when the city box has the focus and the record is being
    // edited; otherwise the key goes to the base.
    if (e->key() == Qt::Key_F1 && focusWidget() == controle(QStringLiteral("dbCidade")) && editando()) {
        const QString c = ::AbrirPesquisa(QStringLiteral("TPESQUISA_CIDADE"));
        // An empty answer means no city was chosen, and the current one stays. The key counts as
        // handled either way.
        if (!c.isEmpty())
            Dados().FieldByName(QStringLiteral("CIDADE")).setAsString(c);
        return true;
    }
    return CadastroClassificacao::FormKeyDown(e);
}

// ---------------------------------------------------------------- searches

DefinicaoPesquisa TPESQUISA_MARCA::definicao()
{
    DefinicaoPesquisa d = pesquisa("TPESQUISA_MARCA", "MARCA", "MARCA",
                                   "SELECT MARCA,DESCRICAO FROM MARCA WHERE DESCRICAO STARTING WITH :DESCRICAO ORDER BY DESCRICAO");
    // The brand, group and factory searches set this answer to "0"; the other five leave the
    // structure's default.
    d.respostaEsc = QStringLiteral("0");
    d.cadastrar = cadastrar("TCADMARCA");
    return d;
}
TPESQUISA_MARCA::TPESQUISA_MARCA(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent) {}

DefinicaoPesquisa TPESQUISA_GRUPO::definicao()
{
    DefinicaoPesquisa d = pesquisa("TPESQUISA_GRUPO", "PESQUISA GRUPO", "GRUPO",
                                   "SELECT GRUPO,DESCRICAO FROM GRUPO WHERE DESCRICAO STARTING WITH :DESCRICAO ORDER BY DESCRICAO");
    d.respostaEsc = QStringLiteral("0");
    d.cadastrar = cadastrar("TCADGRUPO");
    return d;
}
TPESQUISA_GRUPO::TPESQUISA_GRUPO(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent) {}

DefinicaoPesquisa TPESQUISA_SUBGRUPO::definicao()
{
    // the description is only ever bound empty: every subgroup
    DefinicaoPesquisa d = pesquisa("TPESQUISA_SUBGRUPO", "PESQUISA SUBGRUPOS", "SUBGRUPO",
                                   "SELECT SUBGRUPO,DESCRICAO FROM SUBGRUPO WHERE DESCRICAO STARTING WITH :DESCRICAO ORDER BY DESCRICAO");
    d.cadastrar = cadastrar("TCADSUBGRUPO");
    return d;
}
TPESQUISA_SUBGRUPO::TPESQUISA_SUBGRUPO(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent) {}

bool TPESQUISA_SUBGRUPO::FormKeyDown(QKeyEvent *e)
{
    // Handled ahead of the base, so its own treatment of F5 is replaced: the text in the box is
    // ignored and an empty description is searched for.
    if (e->key() == Qt::Key_F5) {
        Pesquisar(QString());
        Posicionar();
        return true;
    }
    return PesquisaBase::FormKeyDown(e);
}

DefinicaoPesquisa TPESQUISA_SETOR::definicao()
{
    DefinicaoPesquisa d = pesquisa("TPESQUISA_SETOR", "SETOR", "SETOR",
                                   "SELECT SETOR,DESCRICAO FROM SETOR WHERE DESCRICAO STARTING WITH :DESCRICAO ORDER BY DESCRICAO");
    d.cadastrar = cadastrar("TCADSETOR");
    return d;
}
TPESQUISA_SETOR::TPESQUISA_SETOR(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent) {}

DefinicaoPesquisa TPESQUISA_MEDIDA::definicao()
{
    // The doubled backslash is C++ escaping; the SQL receives a single one. It lets % and _ be
    // matched literally, so the pattern 10\% finds "10%".
    DefinicaoPesquisa d = pesquisa("TPESQUISA_MEDIDA", "PESQUISA MEDIDAS", "MEDIDA",
                                   "SELECT * FROM MEDIDA WHERE DESCRICAO LIKE :DESCRICAO ESCAPE '\\' ORDER BY DESCRICAO");
    // Goes with LIKE in the query: the two searches that use LIKE set this to false, while those
    // with STARTING WITH keep the default. Change both together.
    d.prefixo = false;
    d.pintaLinhasPares = true;
    d.avisoListaVazia = QStringLiteral("NENHUM REGISTRO SELECIONADO !!!");
    d.cadastrar = cadastrar("TCADMEDIDA");
    return d;
}
TPESQUISA_MEDIDA::TPESQUISA_MEDIDA(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent) {}

DefinicaoPesquisa TPESQUISA_GENERO::definicao()
{
    // cadastrar stays unset here, so this definition offers no register to open.
    DefinicaoPesquisa d = pesquisa("TPESQUISA_GENERO", "GENEROS DE PRODUTOS", "GENERO",
                                   "SELECT * FROM GENERO WHERE DESCRICAO LIKE :DESCRICAO ESCAPE '\\' ORDER BY DESCRICAO");
    d.prefixo = false;
    d.pintaLinhasPares = true;
    return d;
}
TPESQUISA_GENERO::TPESQUISA_GENERO(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent) {}

bool TPESQUISA_GENERO::FormKeyDown(QKeyEvent *e)
{
    // The search runs only if the box exists and has the focus. Enter pressed elsewhere, in the
    // result list for instance, keeps the meaning the base gives it.
    if (enter(e) && txtPesquisa && focusWidget() == txtPesquisa) {
        Pesquisar(textoPesquisa());
        return true;
    }
    return PesquisaBase::FormKeyDown(e);
}

DefinicaoPesquisa TPESQUISA_TIPO_PRODUTO::definicao()
{
    DefinicaoPesquisa d = pesquisa("TPESQUISA_TIPO_PRODUTO", "TIPO DE PRODUTO", "TIPO",
                                   "SELECT TIPO,DESCRICAO FROM TIPO_PRODUTO WHERE EMPRESA = :EMPRESA AND "
                                   "DESCRICAO STARTING WITH :DESCRICAO ORDER BY DESCRICAO");
    // A function and not a fixed map, so EmpresaAtual is read when the parameters are requested
    // and a change of company after construction is followed.
    d.parametros = [] { return QVariantMap{{QStringLiteral("EMPRESA"), EmpresaAtual}}; };
    d.pintaLinhasPares = true;
    return d;
}
TPESQUISA_TIPO_PRODUTO::TPESQUISA_TIPO_PRODUTO(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent) {}

DefinicaoPesquisa TPESQUISA_FABRICA::definicao()
{
    DefinicaoPesquisa d = pesquisa("TPESQUISA_FABRICA", "PESQUISA DE FABRICAS", "FABRICA",
                                   "SELECT FABRICA,DESCRICAO FROM FABRICA WHERE DESCRICAO STARTING WITH :DESCRICAO ORDER BY DESCRICAO");
    d.respostaEsc = QStringLiteral("0");
    return d;
}
TPESQUISA_FABRICA::TPESQUISA_FABRICA(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent) {}
