#include "region_forms.h"

#include "city_forms.h"

#include "core/access/form_launcher.h"
#include "core/data/connection.h"
#include "core/kernel/area_data_modules.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/report/register_listing.h"
#include "core/ui/data_link.h"
#include "core/ui/db_grid.h"
#include "core/ui/dialogs.h"

#include <QBoxLayout>
#include <QKeyEvent>

#include <algorithm>

#include <stdexcept>

namespace {

TDMFaturamento &faturamento()
{
    if (!DMFaturamento)
        throw std::logic_error("o módulo de faturamento não foi criado");
    return *DMFaturamento;
}

// the company's name plain, the region's description in bold
class ListaRegiao : public ListagemCadastro
{
protected:
    CabecalhoPadrao cabecalho() const override
    {
        CabecalhoPadrao c = ListagemCadastro::cabecalho();
        c.formaEmpresa = FormaEmpresa::Simples;
        c.estiloTitulo = Estilo::Negrito;
        return c;
    }
};

} // namespace

// ---- search

DefinicaoPesquisa TPESQUISA_REGIAO::definicao()
{
    DefinicaoPesquisa d;
    d.classe = QStringLiteral("TPESQUISA_REGIAO");
    d.titulo = QStringLiteral("PESQUISA REGIÃO");
    // the description is only ever bound empty: every region of the company
    d.sql = QStringLiteral("SELECT * FROM REGIAO WHERE EMPRESA = :EMPRESA AND DESCRICAO STARTING WITH :DESCRICAO "
                           "ORDER BY DESCRICAO");
    d.campoChave = QStringLiteral("REGIAO");
    d.campoNome = QStringLiteral("DESCRICAO");
    d.parametros = [] { return QVariantMap{{QStringLiteral("EMPRESA"), EmpresaAtual}}; };
    d.colunas = {{QStringLiteral("REGIAO"), QStringLiteral("Região"), 70},
                 {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 420}};
    d.cadastrar = [] { AbrirFormulario(QStringLiteral("TfrmREGIAO")); };
    return d;
}

TPESQUISA_REGIAO::TPESQUISA_REGIAO(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent) {}

bool TPESQUISA_REGIAO::FormKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F5) {
        Pesquisar(QString());
        Posicionar();
        return true;
    }
    return PesquisaBase::FormKeyDown(e);
}

// ---- register

DefinicaoCadastro TfrmREGIAO::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TfrmREGIAO");
    d.titulo = QStringLiteral("MANUTENÇÃO DE REGIÃO");
    d.tabela = QStringLiteral("REGIAO");
    d.chave = {QStringLiteral("EMPRESA"), QStringLiteral("REGIAO")};
    d.campoNome = QStringLiteral("DESCRICAO");
    d.codigo = ModoCodigo::MaiorMaisUm;
    d.chavePai = [] { return QVariantList{EmpresaAtual}; };
    CampoCadastro cidades{QStringLiteral("pnCidades"), QString(),
                          QStringLiteral("<Insert> = Incluir  |  <Delete> = Excluir")};
    cidades.proprio = true;
    d.campos = {{QStringLiteral("dbCodigo"), QStringLiteral("REGIAO"), QStringLiteral("Código"), 70},
                {QStringLiteral("dbDescricao"), QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 420},
                cidades};
    d.enterCarregaCodigo = true;
    d.avisoSair = QStringLiteral("ATENÇÃO: GRAVE AS INFORMAÇÕES !");
    d.pesquisa = [] { return std::make_unique<TPESQUISA_REGIAO>(); };
    d.zoomListagem = 121;
    return d;
}

TfrmREGIAO::TfrmREGIAO(QWidget *parent)
    : CadastroBase(definicao(), faturamento().SQL_REGIAO, faturamento().REGIAO, parent),
      sqlLinhas_(&faturamento().SQL_REGIAO_CIDADE), linhas_(&faturamento().REGIAO_CIDADE)
{
    // typing into the region on show starts no edit: "alter" does, under its right
    setAutoEdit(DATASOURCE, false);
    dsCidades = new DataSource(linhas_, this);
    dsCidades->setObjectName(QStringLiteral("dsCidades"));
    QWidget *painel = controle(QStringLiteral("pnCidades"));
    dbgCidades = new DBGrid(QStringLiteral("dbgCidades"), dsCidades, painel);
    dbgCidades->setColumns({{QStringLiteral("CIDADE"), QStringLiteral("Cidade"), 70},
                            {QStringLiteral("NOME"), QStringLiteral("Nome"), 300},
                            {QStringLiteral("UF"), QStringLiteral("UF"), 40}});
    dbgCidades->setMinimumSize(460, 220);
    painel->layout()->addWidget(dbgCidades);
}

void TfrmREGIAO::carregarLinhas()
{
    ClientDataSet &r = Dados();
    const bool comRegiao = r.Active() && (!r.IsEmpty() || r.State() == DataSetState::Insert);
    const QVariant regiao = comRegiao ? r.FieldByName(QStringLiteral("REGIAO")).Value() : QVariant(0);
    AbrirConsulta(*sqlLinhas_, *linhas_, {EmpresaAtual, regiao});
}

void TfrmREGIAO::FormShow()
{
    CadastroBase::FormShow();
    carregarLinhas();
}

void TfrmREGIAO::NovoRegistro(ClientDataSet &dados)
{
    dados.FieldByName(QStringLiteral("ANOTACAO")).setAsString(QStringLiteral("."));
}

void TfrmREGIAO::Manutencao(ClientDataSet &dados, int tag)
{
    CadastroBase::Manutencao(dados, tag);
    if (tag == 2)
        carregarLinhas(); // the new region's lines: none
    else if (tag == 6 && !editando())
        linhas_->CancelUpdates();
}

void TfrmREGIAO::AbrirPesquisa()
{
    CadastroBase::AbrirPesquisa();
    carregarLinhas();
}

bool TfrmREGIAO::FormKeyDown(QKeyEvent *e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (focusWidget() == dbgCidades) {
        switch (e->key()) {
        case Qt::Key_Insert: IncluirLinha(); return true;
        case Qt::Key_Delete: ExcluirLinha(); return true;
        case Qt::Key_F1: PesquisarCidadeDaLinha(); return true;
        case Qt::Key_Escape:
            if (QWidget *w = controle(QStringLiteral("dbDescricao")))
                w->setFocus();
            return true;
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return false; // the grid's own moves
        default: break;
        }
    }
    // Enter in the code of a region on show loads the region typed there
    const bool carregava = enter && Dados().State() != DataSetState::Insert &&
                           focusWidget() == controle(QStringLiteral("dbCodigo"));
    const bool r = CadastroBase::FormKeyDown(e);
    if (carregava && !editando())
        carregarLinhas();
    return r;
}

void TfrmREGIAO::IncluirLinha()
{
    if (!editando())
        return;
    ClientDataSet &l = *linhas_;
    l.CheckBrowseMode();
    long long maior = 0;
    for (l.First(); !l.Eof(); l.Next())
        maior = std::max(maior, l.FieldByName(QStringLiteral("SEQUENCIA")).AsInteger());
    l.Append();
    l.FieldByName(QStringLiteral("EMPRESA")).setValue(Dados().FieldByName(QStringLiteral("EMPRESA")).Value());
    l.FieldByName(QStringLiteral("REGIAO")).setValue(Dados().FieldByName(QStringLiteral("REGIAO")).Value());
    l.FieldByName(QStringLiteral("SEQUENCIA")).setAsInteger(maior + 1);
    dbgCidades->setFocus();
}

void TfrmREGIAO::ExcluirLinha()
{
    ClientDataSet &l = *linhas_;
    if (!l.Active() || l.IsEmpty())
        return;
    if (!Dialogs::Confirm(QStringLiteral("Confirma a Exclusão dessa Cidade ")))
        return;
    l.Delete();
    // a region not yet written takes its lines with it on save
    if (Dados().State() == DataSetState::Insert)
        return;
    if (const std::optional<DbError> recusa = AplicarOuDesfazer(l))
        MostrarRecusa(*recusa);
}

void TfrmREGIAO::PesquisarCidadeDaLinha()
{
    if (!Dados().Active() || (Dados().IsEmpty() && Dados().State() != DataSetState::Insert))
        return; // no region on show
    TPESQUISA_CIDADE pesquisa;
    pesquisa.setParent(this, pesquisa.windowFlags() | Qt::Dialog);
    const QString codigo = ExecutarPesquisa(pesquisa);
    activateWindow();
    if (!editando()) {
        Dados().Edit();
        AtualizarBotoes();
    }
    ClientDataSet &l = *linhas_;
    if (codigo.isEmpty() || !l.Active() || (l.IsEmpty() && l.State() != DataSetState::Insert))
        return;
    if (l.State() == DataSetState::Browse)
        l.Edit();
    l.FieldByName(QStringLiteral("CIDADE")).setAsInteger(codigo.toLongLong());
    l.Post();
}

bool TfrmREGIAO::aplicarLinhas()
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

void TfrmREGIAO::MostrarRecusa(const DbError &erro)
{
    if (adiando_) {
        if (!recusa_)
            recusa_ = erro;
        return;
    }
    CadastroBase::MostrarRecusa(erro);
}

void TfrmREGIAO::mostrarRecusaAdiada()
{
    adiando_ = false;
    if (recusa_) {
        const DbError e = *recusa_;
        recusa_.reset();
        CadastroBase::MostrarRecusa(e);
    }
}

bool TfrmREGIAO::Grava()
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
            // the lines follow the region's key as written
            const QVariant empresa = Dados().FieldByName(QStringLiteral("EMPRESA")).Value();
            const QVariant regiao = Dados().FieldByName(QStringLiteral("REGIAO")).Value();
            for (l.First(); !l.Eof(); l.Next()) {
                if (l.FieldByName(QStringLiteral("REGIAO")).Value() == regiao &&
                    l.FieldByName(QStringLiteral("EMPRESA")).Value() == empresa)
                    continue;
                l.Edit();
                l.FieldByName(QStringLiteral("EMPRESA")).setValue(empresa);
                l.FieldByName(QStringLiteral("REGIAO")).setValue(regiao);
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
        Dados().Edit(); // the region's write went with the transaction: still to be saved
    mostrarRecusaAdiada();
    AtualizarBotoes();
    return gravou;
}

void TfrmREGIAO::Excluir(ClientDataSet &dados)
{
    if (!Dialogs::Confirm(QStringLiteral("Confirma a Exclusão ?\rDessa Região e Todas as Cidades que estão ligadas")))
        return;
    const QVariant empresa = dados.FieldByName(QStringLiteral("EMPRESA")).Value();
    const QVariant regiao = dados.FieldByName(QStringLiteral("REGIAO")).Value();
    Connection &conexao = *Consulta().connection();
    std::optional<DbError> recusa;
    {
        TransactionScope tx(conexao);
        ::Query q(&conexao);
        q.setSQL(QStringLiteral("DELETE FROM REGIAO_CIDADE WHERE EMPRESA = :EMPRESA AND REGIAO = :REGIAO"));
        q.setParam(QStringLiteral("EMPRESA"), empresa);
        q.setParam(QStringLiteral("REGIAO"), regiao);
        q.ExecSQL();
        dados.Delete();
        recusa = AplicarOuDesfazer(dados);
        if (!recusa)
            tx.commit();
    }
    carregarLinhas();
    if (recusa)
        MostrarRecusa(*recusa);
}

std::unique_ptr<ListagemCadastro> TfrmREGIAO::NovaListagem() { return std::make_unique<ListaRegiao>(); }

void TfrmREGIAO::PrepararListagem(ListagemCadastro &l)
{
    ClientDataSet &r = Dados();
    const bool temRegiao = r.Active() && !r.IsEmpty();
    l.Titulo = QStringLiteral("REGIAO ") + (temRegiao ? r.FieldByName(QStringLiteral("DESCRICAO")).AsString() : QString());
    l.SQL = QStringLiteral("SELECT REG.REGIAO, REG.CIDADE, CID.DESCRICAO FROM REGIAO_CIDADE REG, CIDADE CID "
                           "WHERE REG.EMPRESA = :EMPRESA AND REG.REGIAO = :REGIAO AND REG.CIDADE = CID.CIDADE "
                           "ORDER BY CID.DESCRICAO");
    l.ParametrosSQL = {{QStringLiteral("EMPRESA"), EmpresaAtual},
                       {QStringLiteral("REGIAO"), temRegiao ? r.FieldByName(QStringLiteral("REGIAO")).Value() : QVariant(0)}};
    l.Colunas = QStringLiteral("CIDADE    DESCRICAO");
    l.ColunasDetalhe = {ColunaRelatorio::zeros(QStringLiteral("CIDADE"), 1, 3),
                        ColunaRelatorio::texto(QStringLiteral("DESCRICAO"), 12, 30)};
}
