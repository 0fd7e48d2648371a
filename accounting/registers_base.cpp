#include "registers_base.h"

#include "core/access/form_launcher.h"
#include "core/kernel/working_context.h"
#include "core/report/database_rows.h"
#include "core/report/register_listing.h"
#include "core/ui/data_link.h"
#include "core/ui/db_controls.h"

#include <QBoxLayout>
#include <QFrame>
#include <QKeyEvent>

QVariantList EmpresaDoCadastro() { return {EmpresaAtual}; }

DefinicaoPesquisa PesquisaContabil(const QString &classe, const QString &titulo, const QString &tabela,
                                   const QString &chave, const QString &nome, std::vector<GridColumn> colunas,
                                   bool porEmpresa)
{
    DefinicaoPesquisa d;
    d.classe = classe;
    d.titulo = titulo;
    d.sql = QStringLiteral("SELECT * FROM %1 WHERE %2%3 STARTING WITH :%3 ORDER BY %3")
                .arg(tabela, porEmpresa ? QStringLiteral("EMPRESA = :EMPRESA AND ") : QString(), nome);
    d.campoChave = chave;
    d.campoNome = nome;
    if (porEmpresa)
        d.parametros = [] { return QVariantMap{{QStringLiteral("EMPRESA"), EmpresaAtual}}; };
    d.colunas = std::move(colunas);
    return d;
}

CadastroContabil::CadastroContabil(DefinicaoCadastro def, ExtrasCadastro extras, QWidget *parent)
    : CadastroBase(std::move(def), nullptr, parent), extras_(std::move(extras)), consulta_(Consulta().connection())
{
    if (extras_.exibicoes.empty())
        return;
    for (const ExibicaoCadastro &e : extras_.exibicoes) {
        Dados().AddCalculatedField(e.campo, FieldType::String, e.tamanho);
        QWidget *painel = controle(e.painel);
        if (!painel)
            continue;
        auto *t = new DBText(QStringLiteral("lbl") + e.campo, DATASOURCE, e.campo, painel);
        t->setFrameShape(QFrame::StyledPanel);
        t->setMinimumWidth(300);
        painel->layout()->addWidget(t);
    }
    Dados().OnCalcFields = [this](ClientDataSet &ds) { calcular(ds); };
}

CadastroContabil::~CadastroContabil() = default;

void CadastroContabil::calcular(ClientDataSet &ds)
{
    for (const ExibicaoCadastro &e : extras_.exibicoes) {
        const QVariant codigo = ds.FieldByName(e.coluna).Value();
        QString valor;
        if (!codigo.isNull()) {
            consulta_.Close();
            consulta_.setSQL(e.sql);
            consulta_.setParam(QStringLiteral("CODIGO"), codigo);
            if (e.sql.contains(QLatin1String(":EMPRESA")))
                consulta_.setParam(QStringLiteral("EMPRESA"), EmpresaAtual);
            consulta_.Open();
            if (!consulta_.IsEmpty())
                valor = consulta_.rows().front().front().toString();
            consulta_.Close();
        }
        ds.FieldByName(e.campo).setAsString(valor);
    }
}

void CadastroContabil::AbrirCodigo(int codigo)
{
    if (codigo > 0)
        Carregar(codigo);
}

void CadastroContabil::CarimbarAuditoria(ClientDataSet &dados)
{
    if (dados.State() == DataSetState::Insert)
        CadastroBase::CarimbarAuditoria(dados);
}

void CadastroContabil::buscar(const BuscaCadastro &b)
{
    if (b.coluna.isEmpty()) {
        if (!editando())
            AbrirPesquisa();
        return;
    }
    if (!editando())
        return;
    RetornoPesquisa.clear();
    const bool aberta = AbrirFormulario(b.pesquisa);
    activateWindow(); // the register's keys work again once the search is gone
    if (!aberta)
        return; // not available: the field stays as it was
    const QString escolha = RespostaPesquisa();
    if (escolha.isEmpty() && b.mantemSemEscolha)
        return;
    FieldDataLink::UpdateRecord(DATASOURCE);
    Field &f = Dados().FieldByName(b.coluna);
    if (escolha.isEmpty())
        f.setValue(QVariant());
    else
        f.setAsString(escolha);
    if (!extras_.exibicoes.empty())
        calcular(Dados());
}

bool CadastroContabil::FormKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F1 && focusWidget()) {
        const QString foco = focusWidget()->objectName();
        for (const BuscaCadastro &b : extras_.buscas)
            if (b.controle == foco) {
                buscar(b);
                return true;
            }
    }
    return CadastroBase::FormKeyDown(e);
}

void CadastroContabil::Listagem()
{
    const DefinicaoCadastro &def = definicao();
    listagem_ = std::make_unique<ListagemCadastro>();
    ListagemCadastro &l = *listagem_;
    l.Titulo = def.tituloListagem;
    l.Limite = def.limiteListagem;
    l.Zoom = def.zoomListagem;
    l.Colunas = extras_.cabecalhoListagem;
    if (!extras_.colunasListagem.isEmpty())
        l.ColunasDetalhe = extras_.colunasListagem;
    l.contexto.EmpresaAtual = EmpresaAtual;
    l.contexto.EmpresaFantasia = EmpresaFantasia;
    QString sql = QStringLiteral("SELECT %1,%2 FROM %3").arg(def.chave.last(), def.campoNome, def.tabela);
    if (def.chave.size() > 1) {
        sql += QStringLiteral(" WHERE EMPRESA = :EMPRESA");
        l.ParametrosSQL.insert(QStringLiteral("EMPRESA"), EmpresaAtual);
    }
    l.SQL = sql + QStringLiteral(" ORDER BY ") + def.campoNome;
    FonteBancoDados fonte(Consulta().connection());
    l.setFonte(&fonte);
    l.Imprimir();
    l.setFonte(nullptr);
}

const ReportDocument *CadastroContabil::Impresso() const
{
    return listagem_ ? &listagem_->RELATORIO.Documento() : nullptr;
}
