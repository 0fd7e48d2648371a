/*
 * Maintains sales regions with their cities, and searches them. The register works on four objects
 * of the invoicing data module, which must exist before the form is built, and leaves the editing
 * of city lines to CadastroComCidades once the grid is handed over. Deletion removes the city
 * lines and the region in one transaction. The printed list runs its own query for the cities of
 * the region on show.
 */
#include "region_forms.h"

#include "core/access/form_launcher.h"
#include "core/data/connection.h"
#include "core/kernel/area_data_modules.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/report/register_listing.h"
#include "core/ui/db_grid.h"
#include "core/ui/dialogs.h"

#include <QBoxLayout>
#include <QKeyEvent>

#include <stdexcept>

namespace {

// Called while the constructor's base arguments are evaluated, so a missing module stops the form
// with an exception before any of it is built.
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
        // Starts from the standard heading and changes two settings, so everything else follows
        // the base.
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
    DefinicaoCadastro d = DefinicaoCadastroComCidades(QStringLiteral("TfrmREGIAO"), QStringLiteral("MANUTENÇÃO DE REGIÃO"),
                                                      QStringLiteral("REGIAO"), QStringLiteral("REGIAO"));
    // The panel entry has to stay: the constructor looks up pnCidades and puts the grid into its
    // layout.
    d.campos = {{QStringLiteral("dbCodigo"), QStringLiteral("REGIAO"), QStringLiteral("Código"), 70},
                {QStringLiteral("dbDescricao"), QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 420},
                PainelCidades(QStringLiteral("<Insert> = Incluir  |  <Delete> = Excluir"))};
    d.avisoSair = QStringLiteral("ATENÇÃO: GRAVE AS INFORMAÇÕES !");
    d.pesquisa = [] { return std::make_unique<TPESQUISA_REGIAO>(); };
    return d;
}

TfrmREGIAO::TfrmREGIAO(QWidget *parent)
    : CadastroComCidades(definicao(),
                         {QStringLiteral("REGIAO"), QStringLiteral("dbCodigo"), QStringLiteral("dbDescricao")},
                         faturamento().SQL_REGIAO, faturamento().REGIAO, faturamento().SQL_REGIAO_CIDADE,
                         faturamento().REGIAO_CIDADE, parent)
{
    QWidget *painel = controle(QStringLiteral("pnCidades"));
    dbgCidades = new DBGrid(QStringLiteral("dbgCidades"), dsCidades, painel);
    dbgCidades->setColumns({{QStringLiteral("CIDADE"), QStringLiteral("Cidade"), 70},
                            {QStringLiteral("NOME"), QStringLiteral("Nome"), 300},
                            {QStringLiteral("UF"), QStringLiteral("UF"), 40}});
    dbgCidades->setMinimumSize(460, 220);
    painel->layout()->addWidget(dbgCidades);
    // Comes last, when the grid has its columns and its place, because the base works with the
    // grid it is given here.
    setGradeCidades(dbgCidades);
}

void TfrmREGIAO::Excluir(ClientDataSet &dados)
{
    if (!Dialogs::Confirm(QStringLiteral("Confirma a Exclusão ?\rDessa Região e Todas as Cidades que estão ligadas")))
        return;
    // Both key values are copied before the deletion, since dados no longer stands on this region
    // after Delete. The company is needed as well as the number because regions are numbered per
    // company: region 3 may exist in two of them.
    const QVariant empresa = dados.FieldByName(QStringLiteral("EMPRESA")).Value();
    const QVariant regiao = dados.FieldByName(QStringLiteral("REGIAO")).Value();
    Connection &conexao = *Consulta().connection();
    std::optional<DbError> recusa;
    {
        // The inner block limits the transaction's life. It is over before the lines are read
        // again and before a refusal is shown, so it is not held open while the user reads the
        // message.
        TransactionScope tx(conexao);
        ::Query q(&conexao);
        // The lines go first, so that none is left pointing at the region when its own deletion is
        // applied.
        q.setSQL(QStringLiteral("DELETE FROM REGIAO_CIDADE WHERE EMPRESA = :EMPRESA AND REGIAO = :REGIAO"));
        q.setParam(QStringLiteral("EMPRESA"), empresa);
        q.setParam(QStringLiteral("REGIAO"), regiao);
        q.ExecSQL();
        dados.Delete();
        recusa = AplicarOuDesfazer(dados);
        // Commits only when the database accepted the region's deletion. A refusal, or an
        // exception from either step, leaves the block without a commit, so the city lines are not
        // lost while their region stays.
        if (!recusa)
            tx.commit();
    }
    // Needed in both outcomes: after success the grid must drop the deleted lines, and after a
    // refusal it must show what the database still holds.
    carregarLinhas();
    if (recusa)
        MostrarRecusa(*recusa);
}

std::unique_ptr<ListagemCadastro> TfrmREGIAO::NovaListagem() { return std::make_unique<ListaRegiao>(); }

void TfrmREGIAO::PrepararListagem(ListagemCadastro &l)
{
    ClientDataSet &r = Dados();
    // Without a region on show the title has no description and the number bound is 0, so the
    // query still gets both of its parameters.
    const bool temRegiao = r.Active() && !r.IsEmpty();
    l.Titulo = QStringLiteral("REGIAO ") + (temRegiao ? r.FieldByName(QStringLiteral("DESCRICAO")).AsString() : QString());
    // The inner join leaves out a line whose city is not in CIDADE. The company restricts the
    // region's lines only; cities are matched by their code alone.
    l.SQL = QStringLiteral("SELECT REG.REGIAO, REG.CIDADE, CID.DESCRICAO FROM REGIAO_CIDADE REG, CIDADE CID "
                           "WHERE REG.EMPRESA = :EMPRESA AND REG.REGIAO = :REGIAO AND REG.CIDADE = CID.CIDADE "
                           "ORDER BY CID.DESCRICAO");
    l.ParametrosSQL = {{QStringLiteral("EMPRESA"), EmpresaAtual},
                       {QStringLiteral("REGIAO"), temRegiao ? r.FieldByName(QStringLiteral("REGIAO")).Value() : QVariant(0)}};
    l.Colunas = QStringLiteral("CIDADE    DESCRICAO");
    l.ColunasDetalhe = {ColunaRelatorio::zeros(QStringLiteral("CIDADE"), 1, 3),
                        ColunaRelatorio::texto(QStringLiteral("DESCRICAO"), 12, 30)};
}
