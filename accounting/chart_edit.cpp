/*
 * Edits one account of the working company on top of the generic register form. The static
 * definition describes the table, key, tabs and fields; the constructor adds a combo box for the
 * account kind and the display of the referential account's name, both kept in step with the
 * record through signals. FormShow loads the account held in ContaSelecionada, so that has to be
 * set before the form is shown. Validar guards changes of the dotted code, and Grava fills the
 * derived columns before handing the record to the base class.
 */
#include "chart_edit.h"

#include "chart_codes.h"
#include "chart_data.h"

#include "core/access/form_launcher.h"
#include "core/data/connection.h"
#include "core/data/query.h"
#include "core/kernel/working_context.h"
#include "core/ui/data_link.h"
#include "core/ui/dialogs.h"
#include "core/utils/account_codes.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>
#include <QToolBar>


namespace {

// The order matters: mostrarLancto selects index 0 for analytic and 1 for synthetic. The letters
// are not the stored marks: "S" here means synthetic, while a stored "S" means analytic.
const QStringList itensLancto{QStringLiteral("A - Analítca"), QStringLiteral("S - Sintética")};

long long contar(Connection &c, const QString &sql, const QVariantMap &params)
{
    ::Query q(&c);
    q.setSQL(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.setParam(it.key(), it.value());
    q.Open();
    return q.IsEmpty() ? 0 : dbvalue::toInt(q.rows().front().front());
}

} // namespace

DefinicaoCadastro TEditarConta::definicao()
{
    DefinicaoCadastro d;
    d.classe = QStringLiteral("TEditarConta");
    d.titulo = QStringLiteral("MANUTENÇÃO DE PLANO DE CONTAS");
    d.tabela = QStringLiteral("PLANO_CONTAS");
    d.chave = {QStringLiteral("EMPRESA"), QStringLiteral("CODIGO")};
    d.campoNome = QStringLiteral("DESCRICAO");
    d.codigo = ModoCodigo::Digitado;
    d.avisoSair = QStringLiteral("Atenção: Grave as Informações !");
    d.comConsultar = false;
    d.comImprimir = false;
    // A lambda, so that the working company is read at the time of the call, not when the
    // definition is built.
    d.chavePai = [] { return QVariantList{EmpresaAtual}; };
    const QString basico = QStringLiteral("Básico"), sped = QStringLiteral("SPED");
    CampoCadastro codigo{QStringLiteral("dbCodigo"), QStringLiteral("CODIGO"), QStringLiteral("Código Acesso"), 90};
    codigo.somenteLeitura = true;
    CampoCadastro conta{QStringLiteral("dbConta"), QStringLiteral("CONTA"), QStringLiteral("Conta"), 200};
    conta.maiusculas = false;
    CampoCadastro descricao{QStringLiteral("dbDescricao"), QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 420};
    CampoCadastro historico{QStringLiteral("dbHistoricoPadrao"), QStringLiteral("HISTORICO_PADRAO"), QStringLiteral("Histórico Padrão"), 420};
    CampoCadastro lancto{QStringLiteral("pnlLancto"), QString(), QStringLiteral("Tipo"), 160};
    // No column is named for this field: the constructor puts its own combo box into pnlLancto and
    // links it to LANCTO, because the text shown differs from the stored mark.
    lancto.proprio = true;
    CampoCadastro tipo{QStringLiteral("cbTipo"), QStringLiteral("TIPO"), QStringLiteral("Lançar Contas Movimento"), 160};
    tipo.itens = {QStringLiteral("D - Débito"), QStringLiteral("C- Crédito")};
    CampoCadastro custo{QStringLiteral("cbCustoOperacional"), QStringLiteral("CUSTO_OPERACIONAL"), QStringLiteral("Custo Operacional"), 90};
    custo.itens = {QStringLiteral("SIM"), QStringLiteral("NAO")};
    custo.tamanhoValor = 3;
    CampoCadastro referencial{QStringLiteral("dbCodigoReferencial"), QStringLiteral("CODIGO_REFERENCIAL"),
                              QStringLiteral("Plano Contas Referencial"), 90};
    referencial.dica = QStringLiteral("Pressione [F1]");
    referencial.nota = QStringLiteral(" ");
    referencial.nomeNota = QStringLiteral("lblNomeReferencial");
    CampoCadastro grupo{QStringLiteral("cbGrupo"), QStringLiteral("GRUPO"), QStringLiteral("Grupo"), 180};
    grupo.itens = {QStringLiteral("1 - Ativo"), QStringLiteral("2 - Passivo"), QStringLiteral("3 - Patrimônio"),
                   QStringLiteral("4 - Resultado"), QStringLiteral("5 - Compensação"), QStringLiteral("9 - Outras")};
    CampoCadastro nivel{QStringLiteral("cbNivel"), QStringLiteral("NIVEL"), QStringLiteral("Nivel"), 60};
    nivel.itens = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")};
    CampoCadastro superior{QStringLiteral("dbContaSuperior"), QStringLiteral("CONTA_SUPERIOR"), QStringLiteral("Conta Superior"), 200};
    superior.somenteLeitura = true;
    superior.maiusculas = false;
    // The tabs are set through pointers to the local variables, so both loops have to run before
    // d.campos takes its copies.
    for (CampoCadastro *c : {&codigo, &conta, &descricao, &historico, &lancto, &tipo, &custo})
        c->aba = basico;
    for (CampoCadastro *c : {&referencial, &grupo, &nivel, &superior})
        c->aba = sped;
    d.campos = {codigo, conta, descricao, historico, lancto, tipo, custo, referencial, grupo, nivel, superior};
    d.teclas = {QStringLiteral("F3 - Alterar"), QStringLiteral("F5 - Gravar"), QStringLiteral("F6 - Cancelar"),
                QStringLiteral("F9 - Sair")};
    return d;
}

// The connection comes from the base form's query, not from the parameter, which may be null. The
// base class is constructed before the member conexao_, so Consulta() can already be used here.
TEditarConta::TEditarConta(Connection *conexao, QWidget *parent)
    : CadastroBase(definicao(), conexao, parent), conexao_(*Consulta().connection())
{
    // neither new nor delete here: their actions and buttons go
    for (int tag : {2, 4})
        if (Action *a = acao(tag))
            a->setVisible(false);
    // A QToolBar shows and hides its buttons through their actions, so the widget's name serves
    // just to find the action to hide.
    for (QAction *botao : TB_OPCAO->actions()) {
        const QWidget *w = TB_OPCAO->widgetForAction(botao);
        if (w && (w->objectName() == QLatin1String("BT_Novo") || w->objectName() == QLatin1String("BT_Excluir")))
            botao->setVisible(false);
    }

    // the kind as the user reads it, the posting mark as the system keeps it
    cbLancto = new QComboBox(this);
    cbLancto->setObjectName(QStringLiteral("cbLancto"));
    cbLancto->addItems(itensLancto);
    controle(QStringLiteral("pnlLancto"))->layout()->addWidget(cbLancto);
    auto *link = new FieldDataLink(cbLancto);
    link->setFieldName(QStringLiteral("LANCTO"));
    link->setDataSource(DATASOURCE);
    connect(link, &FieldDataLink::dataChanged, this, [this] { mostrarLancto(); });
    // The signal activated comes from a choice by the user, not from setCurrentIndex, so
    // mostrarLancto can move the combo box without writing to the record.
    connect(cbLancto, &QComboBox::activated, this, [this, link](int i) {
        if (!link->edit()) {
            mostrarLancto();
            return;
        }
        // Example: "S - Sintética" is cut to "S", which MarcaLancamento turns into the stored "N";
        // the analytic entry is cut to "A" and stored as "S".
        link->writeText(PlanoContas::MarcaLancamento(itensLancto.value(i).left(1)));
    });

    lblNomeReferencial = findChild<QLabel *>(QStringLiteral("lblNomeReferencial"));
    connect(DATASOURCE, &DataSource::dataChanged, this, [this] { mostrarReferencial(); });
    connect(DATASOURCE, &DataSource::fieldChanged, this, [this](const QString &campo) {
        if (campo.compare(QLatin1String("CODIGO_REFERENCIAL"), Qt::CaseInsensitive) == 0)
            mostrarReferencial();
    });
}

DireitosCadastro TEditarConta::direitos() const
{
    DireitosCadastro d = CadastroBase::direitos();
    d.incluir = false;
    d.deletar = false;
    return d;
}

void TEditarConta::mostrarLancto()
{
    Field *f = Dados().Active() ? Dados().FindField(QStringLiteral("LANCTO")) : nullptr;
    if (!f || Dados().IsEmpty()) {
        cbLancto->setCurrentIndex(-1);
        return;
    }
    const QString lancto = f->AsString().trimmed();
    // A stored "S" selects index 0 and "N" index 1; an empty mark selects nothing, so an account
    // without a kind does not pass for synthetic.
    cbLancto->setCurrentIndex(lancto.isEmpty() ? -1 : (PlanoContas::Analitica(lancto) ? 0 : 1));
}

void TEditarConta::mostrarReferencial()
{
    if (!lblNomeReferencial)
        return;
    Field *f = Dados().Active() && !Dados().IsEmpty() ? Dados().FindField(QStringLiteral("CODIGO_REFERENCIAL")) : nullptr;
    QString nome;
    if (f && !f->IsNull()) {
        ::Query q(&conexao_);
        q.setSQL(QStringLiteral("SELECT DESCRICAO FROM PLANO_CONTAS_RFB WHERE CODIGO = :CODIGO"));
        q.setParam(QStringLiteral("CODIGO"), f->AsInteger());
        q.Open();
        if (!q.IsEmpty())
            nome = dbvalue::toString(q.value(QStringLiteral("DESCRICAO")));
    }
    // Also runs when no name was found, so that the previous name does not stay beside a new or
    // cleared code.
    lblNomeReferencial->setText(nome);
}

void TEditarConta::FormShow()
{
    CadastroBase::FormShow();
    // The load follows the base class's own showing; the kind is then set by a direct call, so it
    // does not depend on which signals the load sent.
    Carregar(ContaSelecionada);
    mostrarLancto();
    if (PageControl)
        PageControl->setCurrentIndex(0);
    if (QWidget *w = controle(QStringLiteral("dbConta")))
        w->setFocus();
}

void TEditarConta::pesquisarReferencial()
{
    ClientDataSet &ds = Dados();
    if (!ds.Active() || ds.IsEmpty() || !FormRegistry::registrado(QStringLiteral("TPESQUISA_PLANO_CONTAS_RFB")))
        return;
    // A record in browse state has to go into edit before it can take the code, and that needs the
    // right to alter. One already being edited goes straight to the search.
    if (ds.State() == DataSetState::Browse) {
        if (!direitos().alterar)
            return;
        ds.Edit();
        AtualizarBotoes();
    }
    const QString codigo = ::AbrirPesquisa(QStringLiteral("TPESQUISA_PLANO_CONTAS_RFB"));
    if (!codigo.isEmpty())
        ds.FieldByName(QStringLiteral("CODIGO_REFERENCIAL")).setAsString(codigo);
}

bool TEditarConta::FormKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_F1 && focusWidget() == controle(QStringLiteral("dbCodigoReferencial"))) {
        pesquisarReferencial();
        return true;
    }
    return CadastroBase::FormKeyDown(e);
}

bool TEditarConta::Validar()
{
    ClientDataSet &ds = Dados();
    const QString conta = ds.FieldByName(QStringLiteral("CONTA")).AsString().trimmed();
    if (conta.isEmpty()) {
        Dialogs::Warning(AvisoContaNaoInformada);
        return false;
    }
    if (ds.FieldByName(QStringLiteral("DESCRICAO")).AsString().trimmed().isEmpty()) {
        Dialogs::Warning(AvisoDescricaoNaoInformada);
        return false;
    }
    // OldValue is the code before this edit. When it equals the new one both queries are skipped,
    // so an account with sub-accounts can still change its description or kind.
    const QString antiga = dbvalue::toString(ds.FieldByName(QStringLiteral("CONTA")).OldValue()).trimmed();
    if (conta == antiga)
        return true;
    QVariantMap chave{{QStringLiteral("EMPRESA"), EmpresaAtual},
                      {QStringLiteral("CODIGO"), ds.FieldByName(QStringLiteral("CODIGO")).AsInteger()},
                      {QStringLiteral("CONTA"), conta}};
    if (contar(conexao_, QStringLiteral("SELECT COUNT(*) FROM PLANO_CONTAS WHERE EMPRESA = :EMPRESA AND CONTA = :CONTA "
                                        "AND CODIGO <> :CODIGO"),
               chave) > 0) {
        Dialogs::Warning(PlanoContas::AvisoContaExistente.arg(conta));
        return false;
    }
    // the sub-accounts would lose their place in the tree
    chave.remove(QStringLiteral("CONTA"));
    // The map is used again, so it has to hold just the parameters that the second statement
    // names.
    chave.insert(QStringLiteral("ANTIGA"), antiga);
    // The added dot limits the match to descendants: for the old code "1.1" it finds "1.1.01" but
    // not "1.10". An empty old code is left out, as its prefix would be a bare dot.
    if (!antiga.isEmpty() &&
        contar(conexao_, QStringLiteral("SELECT COUNT(*) FROM PLANO_CONTAS WHERE EMPRESA = :EMPRESA "
                                        "AND CONTA STARTING WITH :ANTIGA || '.' AND CODIGO <> :CODIGO"),
               chave) > 0) {
        Dialogs::Warning(AvisoCodigoComSubcontas);
        return false;
    }
    return true;
}

bool TEditarConta::Grava()
{
    // Has to come first: the steps below read CONTA from the record, so text still waiting in a
    // control must reach its field before them.
    FieldDataLink::UpdateRecord(DATASOURCE);
    ClientDataSet &ds = Dados();
    if (ds.State() == DataSetState::Edit || ds.State() == DataSetState::Insert) {
        // only what differs is written, so that only the columns the user
        // changed are checked against another workstation's save
        const auto gravar = [&](const char *coluna, const QString &valor) {
            // Blanks around the stored text do not count as a difference. A null field is written
            // even when valor is empty, which comparing texts alone could miss.
            Field &f = ds.FieldByName(QString::fromLatin1(coluna));
            if (f.IsNull() || f.AsString().trimmed() != valor)
                f.setAsString(valor);
        };
        const QString conta = ds.FieldByName(QStringLiteral("CONTA")).AsString().trimmed();
        gravar("CONTA", conta);
        gravar("CONTABILIZAR", QStringLiteral("S"));
        gravar("CONTA_SUPERIOR", ContaSuperior(conta));
    }
    return CadastroBase::Grava();
}
