/*
 * Provides the city register and the city search, and reports the current city to other code. The
 * register works on the main data module's CIDADE dataset, the same one CidadeAtual() reads, so a
 * row loaded in the form becomes the current city elsewhere too. The search computes the
 * municipality name for its rows with a query of its own. In the register, F1 or the button runs
 * PesquisarMunicipio, which writes the chosen code back into the city being edited.
 */
#include "city_forms.h"

#include "city_rules.h"
#include "municipality_search.h"

#include "core/access/form_launcher.h"
#include "core/access/menu_access.h"
#include "core/kernel/calc_fields.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/report/register_listing.h"
#include "core/ui/data_link.h"
#include "core/ui/dialogs.h"
#include "core/utils/identifiers.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

#include <stdexcept>

namespace {

// Turns a missing main data module into an exception with a clear message. The register's
// constructor uses it for its base class, so the form cannot be built without the module;
// CidadeAtual() tests the pointer itself and answers 0 instead.
RAVAzorudi &dm()
{
    if (!VIVudorov)
        throw std::logic_error("o módulo de dados principal não foi criado");
    return *VIVudorov;
}

// Used both for the search's calculated name and for naming a new city in PesquisarMunicipio.
const QString kMunicipio = QStringLiteral("SELECT MUNICIPIO FROM MUNICIPIO WHERE CODIGO = :CODIGO");

} // namespace

long long CidadeAtual()
{
    // The order matters: the module must exist before its dataset is asked, and the dataset must
    // be open with a row before the field is read.
    if (!VIVudorov || !VIVudorov->CIDADE.Active() || VIVudorov->CIDADE.IsEmpty())
        return 0;
    return VIVudorov->CIDADE.FieldByName(QStringLiteral("CIDADE")).AsInteger();
}

// ---- search

DefinicaoPesquisa TPESQUISA_CIDADE::definicao()
{
    DefinicaoPesquisa d;
    d.classe = QStringLiteral("TPESQUISA_CIDADE");
    d.titulo = QStringLiteral("PESQUISA CIDADE");
    d.sql = QStringLiteral("select * from CIDADE Where DESCRICAO STARTING WITH :DESCRICAO Order By DESCRICAO");
    d.campoChave = QStringLiteral("CIDADE");
    d.campoNome = QStringLiteral("DESCRICAO");
    d.respostaEsc = QStringLiteral("0");
    d.colunas = {{QStringLiteral("CIDADE"), QStringLiteral("Cidade"), 60},
                 {QStringLiteral("DESCRICAO"), QStringLiteral("Nome"), 240},
                 {QStringLiteral("UF"), QStringLiteral("UF"), 30},
                 {QStringLiteral("CODIGO_MUNICIPIO"), QStringLiteral("IBGE"), 60},
                 {QStringLiteral("NOME_IBGE"), QStringLiteral("Nome"), 260}};
    // Menu access is checked first, with a notice if it is denied, so the search is no way around
    // the rights to the city register.
    d.cadastrar = [] {
        if (AcessoMenuAvisando(QStringLiteral("MNUCidades")))
            AbrirFormulario(QStringLiteral("TCADCidade"));
    };
    d.largura = 720;
    return d;
}

// municipio_ takes its connection from SQL_PESQUISA, a member of the base, which is already
// constructed at this point.
TPESQUISA_CIDADE::TPESQUISA_CIDADE(QWidget *parent)
    : PesquisaBase(definicao(), nullptr, parent), municipio_(SQL_PESQUISA.connection())
{
    // The statement is set once; only the code bound to it changes from row to row.
    municipio_.setSQL(kMunicipio);
    DeclaracaoCalculo c;
    c.nome = QStringLiteral("TPESQUISA_CIDADE.PESQUISA");
    c.campos = {CampoTexto("NOME_IBGE", 100)};
    // Runs one lookup per calculated row. When no municipality matches, nome stays without a
    // value, which NomeIbge can tell apart from a municipality that was found.
    c.calcular = [this](ClientDataSet &ds) {
        std::optional<QString> nome;
        if (AbrirConsultaSQL(municipio_, {ds.FieldByName(QStringLiteral("CODIGO_MUNICIPIO")).Value()}))
            nome = dbvalue::toString(municipio_.value(QStringLiteral("MUNICIPIO")));
        // Closed after each row, whether or not one was found, before the next code is bound.
        municipio_.Close();
        Definir(ds, QStringLiteral("NOME_IBGE"), NomeIbge(ds.FieldByName(QStringLiteral("DESCRICAO")).AsString(), nome));
    };
    InstalarCalculo(PESQUISA, std::move(c));
}

// ---- register

DefinicaoCadastro TCADCidade::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TCADCidade");
    d.titulo = QStringLiteral("MANUTENÇÃO DE CIDADES");
    d.tabela = QStringLiteral("CIDADE");
    d.chave = {QStringLiteral("CIDADE")};
    d.campoNome = QStringLiteral("DESCRICAO");
    d.codigo = ModoCodigo::Gerador;
    d.gerador = QStringLiteral("GEN_CIDADE");
    d.auditoria = ColunasAuditoria::padrao();
    d.auditoria.terminalNomeProprio = true;
    d.aplicaDireitos = false;
    d.enterCarregaCodigo = true;
    d.focoNovo = QStringLiteral("cbUF");
    const QString financeiro = QStringLiteral("&Financeiro [ Registro de Protestos]");
    CampoCadastro uf{QStringLiteral("cbUF"), QStringLiteral("UF"), QStringLiteral("UF"), 240};
    uf.itens = ItensEstados();
    uf.tamanhoValor = 2;
    CampoCadastro municipio{QStringLiteral("dbCodigoMunicipio"), QStringLiteral("CODIGO_MUNICIPIO"),
                            QStringLiteral("Código Municipio"), 90};
    municipio.maiusculas = false;
    municipio.dica = QStringLiteral("Pressione F1 para  consultar municipios IBGE");
    // A control without a column: it only reserves the place where the constructor puts the
    // municipality button.
    CampoCadastro botao{QStringLiteral("pnMunicipio"), QString(), QString()};
    botao.proprio = true;
    // Builds a field of the financial group. Captions are read as UTF-8 for their accents. The
    // last argument is given only for the e-mail, which must keep its lower case letters.
    auto doGrupo = [&](const char *controle, const char *campo, const char *rotulo, int largura, bool maiusculas = true) {
        CampoCadastro c{QString::fromLatin1(controle), QString::fromLatin1(campo), QString::fromUtf8(rotulo), largura};
        c.grupo = financeiro;
        c.maiusculas = maiusculas;
        return c;
    };
    d.campos = {{QStringLiteral("dbCodigo"), QStringLiteral("CIDADE"), QStringLiteral("Código"), 70},
                uf,
                {QStringLiteral("dbNome"), QStringLiteral("DESCRICAO"), QStringLiteral("Nome"), 360},
                municipio,
                botao,
                doGrupo("dbCartorio", "CARTORIO", "Nome do Cartório", 360),
                doGrupo("dbDDD", "DDD", "(DDD) Fone", 50),
                doGrupo("dbFone", "FONE", "", 110),
                doGrupo("dbEmail", "EMAIL", "Email", 360, false),
                doGrupo("dbContato", "CONTATO", "Contato", 360),
                doGrupo("dbVlrProtesto", "VLR_PROTESTO", "Valor taxa protesto", 110)};
    d.pesquisa = [] { return std::make_unique<TPESQUISA_CIDADE>(); };
    d.tituloListagem = QStringLiteral("LISTAGEM DE CIDADES");
    d.sqlListagem = QStringLiteral("SELECT * FROM CIDADE ORDER BY DESCRICAO");
    return d;
}

TCADCidade::TCADCidade(QWidget *parent) : CadastroBase(definicao(), dm().SQL_CIDADE, dm().CIDADE, parent)
{
    // a city is altered through "alter" only, which checks the companies first
    setAutoEdit(DATASOURCE, false);
    // Should the definition lose this control, btnMunicipio simply stays null.
    if (QWidget *painel = controle(QStringLiteral("pnMunicipio"))) {
        btnMunicipio = new QPushButton(QStringLiteral("F1 - Pesquisar Municipio IBGE"), painel);
        btnMunicipio->setObjectName(QStringLiteral("btnMunicipio"));
        // The button takes no focus when clicked, so the focus stays in the field the user was in.
        btnMunicipio->setFocusPolicy(Qt::NoFocus);
        painel->layout()->addWidget(btnMunicipio);
        // The button passes false, so its pick sets the code but never the city's name.
        connect(btnMunicipio, &QPushButton::clicked, this, [this] { PesquisarMunicipio(false); });
    }
}

void TCADCidade::FormShow()
{
    // Brings the generator up to the table's codes before a new city can be inserted, so that it
    // does not hand out a code already in use.
    AjustarGerador(QStringLiteral("CIDADE"), QStringLiteral("CIDADE"), QStringLiteral("GEN_CIDADE"));
    // Only a closed dataset is opened, with code 0. An open one keeps its row, which other forms
    // may rely on.
    if (!Dados().Active())
        AbrirConsulta(Consulta(), Dados(), {0});
    // Passes over the CadastroBase version on purpose of the shared dataset, so buttons and focus
    // are handled here.
    Form::FormShow();
    AtualizarBotoes();
    if (QWidget *w = controle(QStringLiteral("dbCodigo")))
        w->setFocus();
}

// Calls the Form version directly, past CadastroBase, so that the shared dataset is not closed
// with the form.
void TCADCidade::FormClose(CloseAction &action) { Form::FormClose(action); }

// Looks for companies registered in the current city; finding none allows the change.
bool TCADCidade::PodeAlterar()
{
    ::Query q(Consulta().connection());
    // The order decides whom the warning names: with companies 5 and 2 in the city, it is 2.
    q.setSQL(QStringLiteral("select empresa,razao from empresa where cidade = :cidade order by empresa"));
    if (!AbrirConsultaSQL(q, {Dados().FieldByName(QStringLiteral("CIDADE")).Value()}))
        return true;
    // Both values are copied out before the query is closed, as the warning needs them afterwards.
    const long long empresa = dbvalue::toInt(q.value(QStringLiteral("EMPRESA")));
    const QString razao = dbvalue::toString(q.value(QStringLiteral("RAZAO")));
    q.Close();
    Dialogs::Warning(AvisoCidadeDaEmpresa(empresa, razao));
    return false;
}

bool TCADCidade::Validar()
{
    if (ValidarUF(Dados().FieldByName(QStringLiteral("UF")).AsString()))
        return true;
    Dialogs::Warning(QStringLiteral("UF Inválido !!!"));
    return false;
}

// Moves the focus to the name only after a successful save; after a failed one it stays where it
// was.
bool TCADCidade::Grava()
{
    const bool gravou = CadastroBase::Grava();
    if (gravou)
        if (QWidget *w = controle(QStringLiteral("dbNome")))
            w->setFocus();
    return gravou;
}

bool TCADCidade::FormKeyDown(QKeyEvent *e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    QWidget *foco = focusWidget();
    // The test for a null foco matters: without it, no focus and a missing control would compare
    // as equal.
    if (enter && editando() && foco && foco == controle(QStringLiteral("dbNome"))) {
        // Enter in the name saves at once, without the state check
        Grava();
        return true;
    }
    // F1 is used up in this field even outside editing, where it does nothing, so the base form
    // does not see it.
    if (e->key() == Qt::Key_F1 && foco && foco == controle(QStringLiteral("dbCodigoMunicipio"))) {
        if (editando())
            PesquisarMunicipio(true);
        return true;
    }
    return CadastroBase::FormKeyDown(e);
}

// Needs a state to search in. A cancelled search leaves the city as it was.
void TCADCidade::PesquisarMunicipio(bool pelaTecla)
{
    ClientDataSet &ds = Dados();
    // Brings what is still pending in the controls into the dataset, so that a state chosen a
    // moment ago is seen by the check below.
    FieldDataLink::UpdateRecord(DATASOURCE);
    if (!ds.Active() || ds.FieldByName(QStringLiteral("UF")).AsString().trimmed().isEmpty()) {
        Dialogs::Information(QStringLiteral("Selecione o estado que deseja pesquisar a cidade"));
        if (QWidget *w = controle(QStringLiteral("cbUF")))
            w->setFocus();
        return;
    }
    // A local object although it gets a parent: it is destroyed when this method ends, before the
    // form, and Qt then removes it from the parent's children.
    TPESQUISA_MUNICIPIO pesquisa;
    // over this form, which takes the keys again when the search closes
    pesquisa.setParent(this, pesquisa.windowFlags() | Qt::Dialog);
    const QString codigo = ExecutarPesquisa(pesquisa);
    activateWindow();
    // The button can open the search outside editing as well; a code picked then is dropped here.
    if (codigo.isEmpty() || !editando())
        return;
    ds.FieldByName(QStringLiteral("CODIGO_MUNICIPIO")).setAsString(codigo);
    // Only F1 during an insert also sets the name. An existing city keeps the name it has, and so
    // does a new one whose code finds no municipality.
    if (pelaTecla && ds.State() == DataSetState::Insert) {
        ::Query q(Consulta().connection());
        q.setSQL(kMunicipio);
        if (AbrirConsultaSQL(q, {codigo.toLongLong()}))
            ds.FieldByName(QStringLiteral("DESCRICAO")).setAsString(dbvalue::toString(q.value(QStringLiteral("MUNICIPIO"))));
    }
}

void TCADCidade::PrepararListagem(ListagemCadastro &l)
{
    // The heading is plain text and must stay in step with the positions below: CIDADE and four
    // blanks take ten places, so DESCRICAO starts at 11.
    l.Colunas = QStringLiteral("CIDADE    DESCRICAO                                   UF");
    l.ColunasDetalhe = {ColunaRelatorio::zeros(QStringLiteral("CIDADE"), 1, 4),
                        ColunaRelatorio::texto(QStringLiteral("DESCRICAO"), 11),
                        ColunaRelatorio::texto(QStringLiteral("UF"), 55)};
}
