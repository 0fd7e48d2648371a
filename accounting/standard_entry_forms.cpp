#include "standard_entry_forms.h"

#include "core/access/form_launcher.h"
#include "core/kernel/working_context.h"

#include <QAbstractItemView>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

DefinicaoPesquisa TPESQUISA_LANCAMENTO::definicao()
{
    DefinicaoPesquisa d = PesquisaContabil(
        QStringLiteral("TPESQUISA_LANCAMENTO"), QStringLiteral("Lançamento"), QStringLiteral("LANCAMENTO_PADRAO"),
        QStringLiteral("LANCAMENTO"), QStringLiteral("DESCRICAO"),
        {{QStringLiteral("LANCAMENTO"), QStringLiteral("Código"), 70}, {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 420}},
        true);
    d.limpaRetornoAoAbrir = true;
    d.avisoListaVazia = QStringLiteral("NENHUM REGISTRO SELECIONADO !!!");
    d.cadastrar = [] { AbrirFormulario(QStringLiteral("TCADLancamentoPadrao")); };
    return d;
}

TPESQUISA_LANCAMENTO::TPESQUISA_LANCAMENTO(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent)
{
    disconnect(dbgPesquisa, &QAbstractItemView::doubleClicked, this, nullptr);
    connect(dbgPesquisa, &QAbstractItemView::doubleClicked, this, [this] { escolherLancamento(); });
}

void TPESQUISA_LANCAMENTO::FormShow()
{
    ContaCredora = 0;
    ContaDevedora = 0;
    PesquisaBase::FormShow();
}

void TPESQUISA_LANCAMENTO::escolherLancamento()
{
    if (PESQUISA.Active() && !PESQUISA.IsEmpty()) {
        ContaCredora = int(PESQUISA.FieldByName(QStringLiteral("CONTA_CREDITO")).AsInteger());
        ContaDevedora = int(PESQUISA.FieldByName(QStringLiteral("CONTA_DEBITO")).AsInteger());
    }
    Escolher();
}

bool TPESQUISA_LANCAMENTO::FormKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        escolherLancamento();
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        ContaCredora = 0;
        ContaDevedora = 0;
    }
    return PesquisaBase::FormKeyDown(e);
}

DefinicaoCadastro TCADLancamentoPadrao::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TCADLancamentoPadrao");
    d.titulo = QStringLiteral("MANUTENÇÃO LANÇAMENTOS PADRONIZADOS");
    d.tabela = QStringLiteral("LANCAMENTO_PADRAO");
    d.chave = {QStringLiteral("EMPRESA"), QStringLiteral("LANCAMENTO")};
    d.chavePai = EmpresaDoCadastro;
    d.codigo = ModoCodigo::MaiorMaisUm;
    d.auditoria = ColunasAuditoria::padrao();
    auto campo = [](const char *controle, const char *coluna, const QString &rotulo, int largura) {
        return CampoCadastro{QString::fromLatin1(controle), QString::fromLatin1(coluna), rotulo, largura};
    };
    auto painel = [](const char *controle) {
        CampoCadastro c;
        c.controle = QString::fromLatin1(controle);
        c.proprio = true;
        return c;
    };
    CampoCadastro codigo = campo("dbCodigo", "LANCAMENTO", QStringLiteral("Código"), 70);
    codigo.somenteLeitura = true;
    CampoCadastro debito = campo("dbContaDebito", "CONTA_DEBITO", QStringLiteral("Conta débito"), 90);
    CampoCadastro credito = campo("dbContaCredito", "CONTA_CREDITO", QStringLiteral("Conta crédito"), 90);
    CampoCadastro historico = campo("dbHistorico", "HISTORICO", QStringLiteral("Histórico"), 90);
    for (CampoCadastro *c : {&debito, &credito, &historico})
        c->dica = QStringLiteral("Pressione [F1]");
    d.campos = {codigo,
                campo("dbDescricao", "DESCRICAO", QStringLiteral("Descrição"), 420),
                debito,
                painel("pnlNomeDebito"),
                credito,
                painel("pnlNomeCredito"),
                historico,
                painel("pnlNomeHistorico")};
    d.pesquisa = [] { return std::make_unique<TPESQUISA_LANCAMENTO>(); };
    d.tituloListagem = QStringLiteral("LISTAGEM DE LANCAMENTO PADRONIZADO");
    return d;
}

ExtrasCadastro TCADLancamentoPadrao::extras()
{
    const QString conta = QStringLiteral("SELECT DESCRICAO FROM PLANO_CONTAS WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO");
    ExtrasCadastro x;
    x.exibicoes = {
        {QStringLiteral("pnlNomeDebito"), QStringLiteral("NOME_DEBITO"), 100, conta, QStringLiteral("CONTA_DEBITO")},
        {QStringLiteral("pnlNomeCredito"), QStringLiteral("NOME_CREDITO"), 100, conta, QStringLiteral("CONTA_CREDITO")},
        {QStringLiteral("pnlNomeHistorico"), QStringLiteral("NOME_HISTORICO"), 100,
         QStringLiteral("SELECT DESCRICAO FROM HISTORICO_PADRAO WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO"),
         QStringLiteral("HISTORICO")}};
    x.buscas = {{QStringLiteral("dbContaDebito"), QStringLiteral("TPESQUISA_PLANO_CONTAS"), QStringLiteral("CONTA_DEBITO")},
                {QStringLiteral("dbContaCredito"), QStringLiteral("TPESQUISA_PLANO_CONTAS"), QStringLiteral("CONTA_CREDITO")},
                {QStringLiteral("dbHistorico"), QStringLiteral("TPESQUISA_HISTORICO"), QStringLiteral("HISTORICO")}};
    return x;
}

TCADLancamentoPadrao::TCADLancamentoPadrao(QWidget *parent) : CadastroContabil(definicao(), extras(), parent)
{
    QWidget *pnl = controle(QStringLiteral("pnlNomeHistorico"));
    cmdHistorico = new QPushButton(QStringLiteral("Cadastrar Histórico [Ctrl+H]"), pnl);
    cmdHistorico->setObjectName(QStringLiteral("cmdHistorico"));
    cmdHistorico->setFocusPolicy(Qt::NoFocus);
    pnl->layout()->addWidget(cmdHistorico);
    connect(cmdHistorico, &QPushButton::clicked, this, [] { AbrirFormulario(QStringLiteral("TCADHistoricoPadrao")); });
}

bool TCADLancamentoPadrao::FormKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_H && e->modifiers() == Qt::ControlModifier) {
        cmdHistorico->click();
        return true;
    }
    return CadastroContabil::FormKeyDown(e);
}
