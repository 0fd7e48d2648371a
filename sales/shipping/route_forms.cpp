/*
 * Builds the windows for delivery routes: two searches over one shared query, and the register
 * that edits a route together with its cities. The searches differ in what they add to the base
 * class: one opens the cities of the current route in a second grid, the other reads again on a
 * key. The register works on datasets owned by the invoicing data module, so that module must
 * exist before the form is constructed. Deletion bypasses the datasets and goes through
 * ExcluirRota, after which the form is emptied and reloaded.
 */
#include "route_forms.h"

#include "shipping_list.h"

#include "core/access/form_launcher.h"
#include "core/data/connection.h"
#include "core/forms/edit_grid.h"
#include "core/kernel/area_data_modules.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/report/register_listing.h"
#include "core/ui/db_grid.h"
#include "core/ui/dialogs.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>

#include <stdexcept>

namespace
{

TDMFaturamento &faturamento()
{
    // The TfrmRota constructor binds references to this module's datasets, so a missing module
    // must stop here with an exception instead of becoming a reference through a null pointer.
    if (!DMFaturamento)
        throw std::logic_error("o módulo de faturamento não foi criado");
    return *DMFaturamento;
}

const QString kRotasSql = QStringLiteral(
    "SELECT ROTA, DESCRICAO FROM ROTA WHERE EMPRESA = :EMPRESA AND DESCRICAO STARTING WITH :DESCRICAO "
    "ORDER BY DESCRICAO");

// Both searches start from this definition, so a change of query or columns here reaches the two
// of them; what belongs to one alone is set afterwards in its own definicao().
DefinicaoPesquisa pesquisaDeRotas(const char *classe)
{
    DefinicaoPesquisa d;
    d.classe = QString::fromLatin1(classe);
    d.titulo = QStringLiteral("PESQUISA ROTAS");
    d.sql = kRotasSql;
    d.campoChave = QStringLiteral("ROTA");
    d.campoNome = QStringLiteral("DESCRICAO");
    // The company is read when the lambda runs, not when the definition is built, so a later
    // change of EmpresaAtual is seen.
    d.parametros = [] { return QVariantMap{{QStringLiteral("EMPRESA"), EmpresaAtual}}; };
    d.colunas = {{QStringLiteral("ROTA"), QStringLiteral("Rota"), 70},
                 {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 420}};
    return d;
}

} // namespace

// ---- searches

DefinicaoPesquisa TPESQUISA_ROTAS::definicao()
{
    DefinicaoPesquisa d = pesquisaDeRotas("TPESQUISA_ROTAS");
    d.avisoListaVazia = QStringLiteral("NENHUM REGISTRO SELECIONADO !!!");
    d.altura = 560;
    return d;
}

// Query, provider and client dataset each take the address of the one before, which relies on
// their order of declaration in the class. Without VIVudorov the query is built on a null
// connection.
TPESQUISA_ROTAS::TPESQUISA_ROTAS(QWidget *parent)
    : PesquisaBase(definicao(), nullptr, parent), SQL_CIDADES(VIVudorov ? &VIVudorov->CONEXAO : nullptr),
      DSP_CIDADES(&SQL_CIDADES), CIDADES(&DSP_CIDADES)
{
    SQL_CIDADES.setSQL(QStringLiteral("SELECT RC.CIDADE, C.DESCRICAO AS NOME, C.UF FROM ROTA_CIDADE RC JOIN CIDADE C "
                                      "ON C.CIDADE = RC.CIDADE WHERE RC.EMPRESA = :EMPRESA AND RC.ROTA = :ROTA "
                                      "ORDER BY RC.SEQUENCIA"));
    auto *ds = new DataSource(&CIDADES, this);
    dbgCidades = new DBGrid(QStringLiteral("dbgCidades"), ds, this);
    dbgCidades->setColumns({{QStringLiteral("CIDADE"), QStringLiteral("Cidade"), 70},
                            {QStringLiteral("NOME"), QStringLiteral("Nome"), 300},
                            {QStringLiteral("UF"), QStringLiteral("UF"), 40}});
    dbgCidades->setMinimumHeight(140);
    auto *dica = new QLabel(QStringLiteral("Pressione F10 - Cidades da Rota"), this);
    dica->setObjectName(QStringLiteral("lblDica"));
    // The hint and the grid are placed only if the base class uses a box layout; with another kind
    // they stay children of the window but outside its layout.
    if (auto *lay = qobject_cast<QBoxLayout *>(layout())) {
        lay->addWidget(dica);
        lay->addWidget(dbgCidades);
    }
}

void TPESQUISA_ROTAS::CarregarCidades()
{
    // With the search closed or without rows there is no current record to read, so route 0 is
    // asked for instead.
    const int rota = PESQUISA.Active() && !PESQUISA.IsEmpty() ? int(PESQUISA.FieldByName(QStringLiteral("ROTA")).AsInteger()) : 0;
    // The values are given without names, so they follow the order of the parameters in the SQL:
    // company, then route.
    AbrirConsulta(SQL_CIDADES, CIDADES, {EmpresaAtual, rota});
}

bool TPESQUISA_ROTAS::FormKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F10) {
        CarregarCidades();
        return true;
    }
    return PesquisaBase::FormKeyDown(e);
}

DefinicaoPesquisa TPESQUISA_ROTA::definicao() { return pesquisaDeRotas("TPESQUISA_ROTA"); }

TPESQUISA_ROTA::TPESQUISA_ROTA(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent) {}

bool TPESQUISA_ROTA::FormKeyDown(QKeyEvent *e)
{
    // F5 repeats the search with the text now typed; returning before the base call keeps the base
    // class from handling the same key as well.
    if (e->key() == Qt::Key_F5) {
        Pesquisar(textoPesquisa());
        return true;
    }
    return PesquisaBase::FormKeyDown(e);
}

// ---- register

DefinicaoCadastro TfrmRota::definicao()
{
    DefinicaoCadastro d = DefinicaoCadastroComCidades(QStringLiteral("TfrmRota"), QStringLiteral("MANUTENÇÃO DE ROTAS"),
                                                      QStringLiteral("ROTA"), QStringLiteral("ROTA"));
    CampoCadastro cidades = PainelCidades(QStringLiteral("<Insert> = Incluir |  <Delete> = Excluir"));
    cidades.preenche = true;
    d.campos = {{QStringLiteral("dbRota"), QStringLiteral("ROTA"), QStringLiteral("Rota"), 70},
                {QStringLiteral("dbExtremos"), QStringLiteral("DESCRICAO"), QStringLiteral("Extremos"), 460},
                cidades};
    d.avisoSair = QStringLiteral("Atenção: Grave as Informações !");
    d.pesquisa = [] { return std::make_unique<TPESQUISA_ROTA>(); };
    d.tituloListagem = QStringLiteral("LISTAGEM DE ROTAS");
    d.teclas = {QStringLiteral("F2 - Novo"), QStringLiteral("F3 - Alterar"), QStringLiteral("F4 - Excluir"),
                QStringLiteral("F5 - Gravar"), QStringLiteral("F6 - Cancelar")};
    return d;
}

TfrmRota::TfrmRota(QWidget *parent)
    : CadastroComCidades(definicao(),
                         {QStringLiteral("ROTA"), QStringLiteral("dbRota"), QStringLiteral("dbExtremos")},
                         faturamento().SQL_ROTA, faturamento().ROTA, faturamento().SQL_ROTA_CIDADE,
                         faturamento().ROTA_CIDADE, parent)
{
    // The flag after each title tells whether the column takes typing: the city code and the
    // distance do, while name and state are for display.
    auto *modelo = new ModeloGradeEditavel({{QStringLiteral("CIDADE"), QStringLiteral("Cidade"), true, 70},
                                            {QStringLiteral("NOME"), QStringLiteral("Nome"), false, 300},
                                            {QStringLiteral("UF"), QStringLiteral("UF"), false, 40},
                                            {QStringLiteral("KM_DISTANCIA"), QStringLiteral("KM"), true, 80}});
    // Asked through a lambda so that the cells follow the form's present state rather than the
    // state at construction.
    modelo->podeEditar = [this] { return editando(); };
    QWidget *painel = controle(QStringLiteral("pnCidades"));
    dbgCidades = new GradeEditavel(modelo, dsCidades, painel);
    dbgCidades->setObjectName(QStringLiteral("dbgCidades"));
    dbgCidades->setMinimumSize(560, 220);
    dbgCidades->pontoViraVirgula = true;
    painel->layout()->addWidget(dbgCidades);
    // The base class works with the lines through this grid, so it is handed over once it is built
    // and placed.
    setGradeCidades(dbgCidades);
}

// dbgCidades is null until the constructor's body has made the grid, so this and
// pesquisaNaCelula() must not be called earlier.
bool TfrmRota::gradeEditando() const { return dbgCidades->editandoCelula(); }

bool TfrmRota::pesquisaNaCelula() const { return dbgCidades->campoAtual() == QLatin1String("CIDADE"); }

void TfrmRota::NovaLinha(ClientDataSet &l)
{
    // ANOTACAO has no column in the grid, so its value has to be supplied here.
    l.FieldByName(QStringLiteral("KM_DISTANCIA")).setValue(0);
    l.FieldByName(QStringLiteral("ANOTACAO")).setAsString(QStringLiteral("."));
    dbgCidades->focarCampo(QStringLiteral("CIDADE"));
}

void TfrmRota::Excluir(ClientDataSet &dados)
{
    if (!Dialogs::Confirm(QStringLiteral("Confirma a Exclusão?\rDessa Rota e Todas as Cidade Ligadas")))
        return;
    // The code is read before the updates are cancelled and the form is reloaded, because both can
    // change the current record.
    const int rota = int(dados.FieldByName(QStringLiteral("ROTA")).AsInteger());
    ExcluirRota(*Consulta().connection(), EmpresaAtual, rota);
    // The rows are already gone from the database, so pending edits are dropped before code 0 is
    // loaded and the city lines are read again for it.
    dados.CancelUpdates();
    Carregar(QVariant(0));
    carregarLinhas();
}

void TfrmRota::PrepararListagem(ListagemCadastro &l)
{
    l.Colunas = QStringLiteral("ROTA   DESCRICAO").leftJustified(96);
    l.TituloImpressao = QStringLiteral("Cadastro");
}
