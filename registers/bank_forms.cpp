/*
 * Provides the bank register and the bank search, mostly by filling in definitions that the shared
 * register and search forms carry out. The register creates the search through a factory in its
 * definition. Listing is done here step by step: the report object stays in the form after
 * printing, so that Impresso() can hand out its last page.
 */
#include "bank_forms.h"

#include "core/kernel/working_context.h"
#include "core/report/database_rows.h"
#include "core/report/register_listing.h"

#include <QKeyEvent>
#include <QLabel>

// ---- search

DefinicaoPesquisa TPESQUISA_BANCO::definicao()
{
    DefinicaoPesquisa d;
    d.classe = QStringLiteral("TPESQUISA_BANCO");
    d.titulo = QStringLiteral("PESQUISA BANCO");
    // every bank, in name order: the name is only bound empty (no filter key)
    d.sql = QStringLiteral("SELECT * FROM BANCO WHERE NOME STARTING WITH :NOME ORDER BY NOME");
    d.campoChave = QStringLiteral("BANCO");
    d.campoNome = QStringLiteral("NOME");
    d.respostaEsc = QStringLiteral("0");
    d.colunas = {{QStringLiteral("BANCO"), QStringLiteral("Banco"), 70},
                 {QStringLiteral("NOME"), QStringLiteral("Descrição"), 380}};
    return d;
}

TPESQUISA_BANCO::TPESQUISA_BANCO(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent)
{
    // The hint goes because FormKeyDown gives F5 no effect in this search.
    if (auto *f5 = findChild<QLabel *>(QStringLiteral("lblF5")))
        f5->hide();
    // a single click on any cell picks its bank
    connect(dbgPesquisa, &QAbstractItemView::clicked, this, [this] { Escolher(); });
}

bool TPESQUISA_BANCO::FormKeyDown(QKeyEvent *e)
{
    // Reported as handled, so the base form never gets to act on F5.
    if (e->key() == Qt::Key_F5)
        return true;
    return PesquisaBase::FormKeyDown(e);
}

// ---- register

DefinicaoCadastro TCADBANCO::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TCADBANCO");
    d.titulo = QStringLiteral("MANUTENÇÃO DE BANCOS");
    d.tabela = QStringLiteral("BANCO");
    d.chave = {QStringLiteral("BANCO")};
    d.campoNome = QStringLiteral("NOME");
    d.codigo = ModoCodigo::Digitado;
    d.aplicaDireitos = false;
    d.avisoSair.clear();
    d.campos = {NaoNegativo({QStringLiteral("dbCodigo"), QStringLiteral("BANCO"), QStringLiteral("Código Banco"), 70}),
                {QStringLiteral("dbNome"), QStringLiteral("NOME"), QStringLiteral("Descrição"), 380}};
    // Each request gets a search form of its own, owned by the caller.
    d.pesquisa = [] { return std::make_unique<TPESQUISA_BANCO>(); };
    d.tituloListagem = QStringLiteral("LISTA DE BANCOS");
    d.sqlListagem = QStringLiteral("SELECT * FROM BANCO ORDER BY NOME");
    d.estiloListagemAntigo = true;
    d.limiteListagem = 62;
    return d;
}

TCADBANCO::TCADBANCO(QWidget *parent) : CadastroBase(definicao(), nullptr, parent) {}

TCADBANCO::TCADBANCO(::Query &consulta, ClientDataSet &dados, QWidget *parent)
    : CadastroBase(definicao(), consulta, dados, parent)
{
}

TCADBANCO::~TCADBANCO() = default;

// Calls Form::FormShow directly and so passes over the CadastroBase version; the buttons and the
// focus are therefore set here.
void TCADBANCO::FormShow()
{
    Form::FormShow();
    AtualizarBotoes();
    if (QWidget *w = controle(QStringLiteral("dbCodigo")))
        w->setFocus();
}

void TCADBANCO::Listagem()
{
    // definicao() returns by value; binding it to a const reference keeps the temporary alive to
    // the end of the method.
    const DefinicaoCadastro &d = definicao();
    // Replaces the previous report, so a pointer obtained earlier from Impresso() is no longer
    // valid after this.
    listagem_ = std::make_unique<ListagemCadastro>();
    ListagemCadastro &l = *listagem_;
    l.Titulo = d.tituloListagem;
    l.SQL = d.sqlListagem;
    l.Colunas = QStringLiteral("BANCO     DESCRICAO");
    l.Limite = d.limiteListagem;
    l.EstiloAntigo = d.estiloListagemAntigo;
    l.Rodape = 96; // the older layout closed by a full rule
    l.Zoom = d.zoomListagem;
    l.contexto.EmpresaAtual = EmpresaAtual;
    l.contexto.EmpresaFantasia = EmpresaFantasia;
    // The source lives only in this method while the report outlives it, which is why it is
    // detached again after printing.
    FonteBancoDados fonte(Consulta().connection());
    l.setFonte(&fonte);
    l.Imprimir();
    l.setFonte(nullptr);
}

// Null until the first listing. The document belongs to listagem_ and must not be deleted by the
// caller.
const ReportDocument *TCADBANCO::Impresso() const
{
    return listagem_ ? &listagem_->RELATORIO.Documento() : nullptr;
}
