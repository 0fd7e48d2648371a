#include "route_forms.h"

#include "shipping_list.h"

#include "core/access/form_launcher.h"
#include "core/data/connection.h"
#include "core/forms/edit_grid.h"
#include "core/kernel/area_data_modules.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/report/register_listing.h"
#include "core/ui/data_link.h"
#include "core/ui/db_grid.h"
#include "core/ui/dialogs.h"
#include "registers/city_forms.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>

#include <stdexcept>

namespace
{

TDMFaturamento &faturamento()
{
    if (!DMFaturamento)
        throw std::logic_error("o módulo de faturamento não foi criado");
    return *DMFaturamento;
}

const QString kRotasSql = QStringLiteral(
    "SELECT ROTA, DESCRICAO FROM ROTA WHERE EMPRESA = :EMPRESA AND DESCRICAO STARTING WITH :DESCRICAO "
    "ORDER BY DESCRICAO");

DefinicaoPesquisa pesquisaDeRotas(const char *classe)
{
    DefinicaoPesquisa d;
    d.classe = QString::fromLatin1(classe);
    d.titulo = QStringLiteral("PESQUISA ROTAS");
    d.sql = kRotasSql;
    d.campoChave = QStringLiteral("ROTA");
    d.campoNome = QStringLiteral("DESCRICAO");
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
    if (auto *lay = qobject_cast<QBoxLayout *>(layout())) {
        lay->addWidget(dica);
        lay->addWidget(dbgCidades);
    }
}

void TPESQUISA_ROTAS::CarregarCidades()
{
    const int rota = PESQUISA.Active() && !PESQUISA.IsEmpty() ? int(PESQUISA.FieldByName(QStringLiteral("ROTA")).AsInteger()) : 0;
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
    if (e->key() == Qt::Key_F5) {
        Pesquisar(textoPesquisa());
        return true;
    }
    return PesquisaBase::FormKeyDown(e);
}

// ---- register

DefinicaoCadastro TfrmRota::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TfrmRota");
    d.titulo = QStringLiteral("MANUTENÇÃO DE ROTAS");
    d.tabela = QStringLiteral("ROTA");
    d.chave = {QStringLiteral("EMPRESA"), QStringLiteral("ROTA")};
    d.campoNome = QStringLiteral("DESCRICAO");
    d.codigo = ModoCodigo::MaiorMaisUm;
    d.chavePai = [] { return QVariantList{EmpresaAtual}; };
    CampoCadastro cidades{QStringLiteral("pnCidades"), QString(),
                          QStringLiteral("<Insert> = Incluir |  <Delete> = Excluir")};
    cidades.proprio = true;
    cidades.preenche = true;
    d.campos = {{QStringLiteral("dbRota"), QStringLiteral("ROTA"), QStringLiteral("Rota"), 70},
                {QStringLiteral("dbExtremos"), QStringLiteral("DESCRICAO"), QStringLiteral("Extremos"), 460},
                cidades};
    d.enterCarregaCodigo = true;
    d.avisoSair = QStringLiteral("Atenção: Grave as Informações !");
    d.pesquisa = [] { return std::make_unique<TPESQUISA_ROTA>(); };
    d.tituloListagem = QStringLiteral("LISTAGEM DE ROTAS");
    d.zoomListagem = 121;
    d.teclas = {QStringLiteral("F2 - Novo"), QStringLiteral("F3 - Alterar"), QStringLiteral("F4 - Excluir"),
                QStringLiteral("F5 - Gravar"), QStringLiteral("F6 - Cancelar")};
    return d;
}

TfrmRota::TfrmRota(QWidget *parent)
    : CadastroBase(definicao(), faturamento().SQL_ROTA, faturamento().ROTA, parent),
      sqlLinhas_(&faturamento().SQL_ROTA_CIDADE), linhas_(&faturamento().ROTA_CIDADE)
{
    setAutoEdit(DATASOURCE, false);
    dsCidades = new DataSource(linhas_, this);
    dsCidades->setObjectName(QStringLiteral("dsCidades"));
    auto *modelo = new ModeloGradeEditavel({{QStringLiteral("CIDADE"), QStringLiteral("Cidade"), true, 70},
                                            {QStringLiteral("NOME"), QStringLiteral("Nome"), false, 300},
                                            {QStringLiteral("UF"), QStringLiteral("UF"), false, 40},
                                            {QStringLiteral("KM_DISTANCIA"), QStringLiteral("KM"), true, 80}});
    modelo->podeEditar = [this] { return editando(); };
    QWidget *painel = controle(QStringLiteral("pnCidades"));
    dbgCidades = new GradeEditavel(modelo, dsCidades, painel);
    dbgCidades->setObjectName(QStringLiteral("dbgCidades"));
    dbgCidades->setMinimumSize(560, 220);
    dbgCidades->pontoViraVirgula = true;
    painel->layout()->addWidget(dbgCidades);
}

void TfrmRota::carregarLinhas()
{
    ClientDataSet &r = Dados();
    const bool comRota = r.Active() && (!r.IsEmpty() || r.State() == DataSetState::Insert);
    const QVariant rota = comRota ? r.FieldByName(QStringLiteral("ROTA")).Value() : QVariant(0);
    AbrirConsulta(*sqlLinhas_, *linhas_, {EmpresaAtual, rota});
}

void TfrmRota::FormShow()
{
    CadastroBase::FormShow();
    carregarLinhas();
}

void TfrmRota::NovoRegistro(ClientDataSet &dados)
{
    dados.FieldByName(QStringLiteral("ANOTACAO")).setAsString(QStringLiteral("."));
}

void TfrmRota::Manutencao(ClientDataSet &dados, int tag)
{
    CadastroBase::Manutencao(dados, tag);
    if (tag == 2)
        carregarLinhas();
}

void TfrmRota::AbrirPesquisa()
{
    CadastroBase::AbrirPesquisa();
    carregarLinhas();
}

bool TfrmRota::FormKeyDown(QKeyEvent *e)
{
    if (focusWidget() == dbgCidades && !dbgCidades->editandoCelula()) {
        switch (e->key()) {
        case Qt::Key_Insert: IncluirCidade(); return true;
        case Qt::Key_Delete: ExcluirCidade(); return true;
        case Qt::Key_F1:
            if (dbgCidades->campoAtual() == QLatin1String("CIDADE"))
                PesquisarCidade();
            return true;
        case Qt::Key_Escape:
            if (QWidget *w = controle(QStringLiteral("dbExtremos")))
                w->setFocus();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return false;
        default: break;
        }
    }
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    const bool carregava = enter && Dados().State() != DataSetState::Insert &&
                           focusWidget() == controle(QStringLiteral("dbRota"));
    const bool r = CadastroBase::FormKeyDown(e);
    if (carregava && !editando())
        carregarLinhas();
    return r;
}

void TfrmRota::IncluirCidade()
{
    if (!editando())
        return;
    ClientDataSet &l = *linhas_;
    l.CheckBrowseMode();
    long long ultima = 0;
    if (!l.IsEmpty()) {
        l.Last();
        ultima = l.FieldByName(QStringLiteral("SEQUENCIA")).AsInteger();
    }
    l.Append();
    l.FieldByName(QStringLiteral("EMPRESA")).setValue(EmpresaAtual);
    l.FieldByName(QStringLiteral("ROTA")).setValue(Dados().FieldByName(QStringLiteral("ROTA")).Value());
    l.FieldByName(QStringLiteral("SEQUENCIA")).setAsInteger(ultima + 1);
    l.FieldByName(QStringLiteral("KM_DISTANCIA")).setValue(0);
    l.FieldByName(QStringLiteral("ANOTACAO")).setAsString(QStringLiteral("."));
    dbgCidades->setFocus();
    dbgCidades->focarCampo(QStringLiteral("CIDADE"));
}

void TfrmRota::ExcluirCidade()
{
    ClientDataSet &l = *linhas_;
    if (!l.Active() || (l.IsEmpty() && l.State() != DataSetState::Insert))
        return;
    if (!Dialogs::Confirm(QStringLiteral("Confirma a Exclusão dessa Cidade ")))
        return;
    if (l.State() == DataSetState::Insert) {
        l.Cancel(); // a line never written
        return;
    }
    l.Delete();
    // a route not yet written takes its lines with it on save
    if (Dados().State() == DataSetState::Insert)
        return;
    if (const std::optional<DbError> recusa = AplicarOuDesfazer(l))
        MostrarRecusa(*recusa);
}

void TfrmRota::PesquisarCidade()
{
    if (!Dados().Active() || (Dados().IsEmpty() && Dados().State() != DataSetState::Insert))
        return;
    ClientDataSet &l = *linhas_;
    if (!l.Active() || (l.IsEmpty() && l.State() != DataSetState::Insert))
        return;
    TPESQUISA_CIDADE pesquisa;
    pesquisa.setParent(this, pesquisa.windowFlags() | Qt::Dialog);
    const QString codigo = ExecutarPesquisa(pesquisa);
    activateWindow();
    if (!editando()) {
        Dados().Edit();
        AtualizarBotoes();
    }
    if (codigo.isEmpty())
        return;
    if (l.State() == DataSetState::Browse)
        l.Edit();
    l.FieldByName(QStringLiteral("CIDADE")).setAsInteger(codigo.toLongLong());
    l.Post();
}

bool TfrmRota::aplicarLinhas()
{
    ClientDataSet &l = *linhas_;
    const auto anterior = l.OnReconcileError;
    l.OnReconcileError = [this](ClientDataSet &, const DbError &e, UpdateKind, ReconcileAction &a) {
        if (!recusa_)
            recusa_ = e;
        a = ReconcileAction::Abort;
    };
    int erros = 0;
    try {
        erros = l.ApplyUpdates(0);
    } catch (...) {
        l.OnReconcileError = anterior;
        throw;
    }
    l.OnReconcileError = anterior;
    if (erros > 0 && !recusa_)
        recusa_ = DbError(QStringLiteral("A gravação foi recusada pelo banco de dados."));
    return erros == 0;
}

void TfrmRota::MostrarRecusa(const DbError &erro)
{
    if (adiando_) {
        if (!recusa_)
            recusa_ = erro;
        return;
    }
    CadastroBase::MostrarRecusa(erro);
}

bool TfrmRota::Grava()
{
    FieldDataLink::UpdateRecord(DATASOURCE);
    if (!editando())
        return false;
    ClientDataSet &l = *linhas_;
    l.CheckBrowseMode();
    Connection &conexao = *Consulta().connection();
    bool gravou = false;
    adiando_ = true;
    recusa_.reset();
    try {
        TransactionScope tx(conexao);
        gravou = CadastroBase::Grava();
        if (gravou) {
            // the lines take the route's code as written (another
            // workstation may have taken the one shown)
            const QVariant rota = Dados().FieldByName(QStringLiteral("ROTA")).Value();
            for (l.First(); !l.Eof(); l.Next()) {
                if (l.FieldByName(QStringLiteral("ROTA")).Value() == rota)
                    continue;
                l.Edit();
                l.FieldByName(QStringLiteral("ROTA")).setValue(rota);
                l.Post();
            }
            gravou = aplicarLinhas();
        }
        if (gravou)
            tx.commit();
    } catch (...) {
        adiando_ = false;
        recusa_.reset();
        throw;
    }
    if (!gravou && Dados().State() == DataSetState::Browse && Dados().ChangeCount() > 0)
        Dados().Edit();
    adiando_ = false;
    if (recusa_) {
        const DbError e = *recusa_;
        recusa_.reset();
        CadastroBase::MostrarRecusa(e);
    }
    AtualizarBotoes();
    return gravou;
}

void TfrmRota::Excluir(ClientDataSet &dados)
{
    if (!Dialogs::Confirm(QStringLiteral("Confirma a Exclusão?\rDessa Rota e Todas as Cidade Ligadas")))
        return;
    const int rota = int(dados.FieldByName(QStringLiteral("ROTA")).AsInteger());
    ExcluirRota(*Consulta().connection(), EmpresaAtual, rota);
    dados.CancelUpdates();
    Carregar(QVariant(0));
    carregarLinhas();
}

void TfrmRota::PrepararListagem(ListagemCadastro &l)
{
    l.Colunas = QStringLiteral("ROTA   DESCRICAO").leftJustified(96);
    l.TituloImpressao = QStringLiteral("Cadastro");
}
