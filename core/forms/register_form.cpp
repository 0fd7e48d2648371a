/*
 * Runs maintenance forms over database records: insert, alter, delete, save, search and list. A
 * definition names the table, key and fields; it is checked against the database and then turned
 * into controls, groups and tabs. Toolbar actions arrive in Manutencao as tag numbers, act on the
 * dataset and refresh the buttons. A register's save works in a transaction and, when refused,
 * puts the typed values back in the record. The methods share the dataset, its data source and the
 * process-wide sources of user rights.
 */
#include "register_form.h"

#include "document_lookup.h"
#include "search_form.h"
#include "field_layout.h"

#include "core/config/deployment.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/kernel/error_handler.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/report/database_rows.h"
#include "core/report/register_listing.h"
#include "core/ui/colors.h"
#include "core/ui/data_link.h"
#include "core/ui/db_controls.h"
#include "core/ui/dialogs.h"
#include "core/ui/keys.h"
#include "core/ui/tag.h"
#include "core/utils/text_routines.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTabWidget>
#include <QLabel>
#include <QStatusBar>
#include <QTime>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <exception>
#include <map>
#include <stdexcept>

namespace {

// A static inside the function is built on first use, so a source can be installed at any moment
// of program start. Until setFonteDireitos is called it holds an empty source, which
// DireitosDoItemAtual tests for.
FonteDireitos &fonteGlobal()
{
    static FonteDireitos f;
    return f;
}

// A connection given by the caller wins; otherwise the main data module must already exist.
// CadastroBase keeps the address of the result, so the connection has to outlive the form.
Connection &conexaoPadrao(Connection *c)
{
    if (c)
        return *c;
    if (!VIVudorov)
        throw std::logic_error("cadastro sem conexão: o módulo de dados principal não foi criado");
    return VIVudorov->CONEXAO;
}

// a save that meets another workstation's code takes the next one
constexpr int kTentativasCodigo = 5;

// Each key column becomes a parameter of the same name, in key order. With the key EMPRESA, CODIGO
// the condition reads "EMPRESA = :EMPRESA and CODIGO = :CODIGO", and callers bind the values of
// chavePai() followed by the code. The names go in as plain text, so validarDefinicao has to run
// first.
QString textoSelect(const DefinicaoCadastro &d)
{
    QString sql = QStringLiteral("select * from %1 Where ").arg(d.tabela);
    for (int i = 0; i < d.chave.size(); ++i) {
        if (i)
            sql += QStringLiteral(" and ");
        sql += QStringLiteral("%1 = :%1").arg(d.chave[i]);
    }
    return sql;
}

} // namespace

namespace
{

// ApplyUpdates(0) with the database's refusal of a row caught (a refusal
// without a text of its own gets `generica`): nothing when every row went;
// `desfazer` cancels the pending changes on a refusal or an error
std::optional<DbError> aplicar(ClientDataSet &ds, bool desfazer, const QString &generica)
{
    std::optional<DbError> recusa;
    // The dataset may belong to someone else, so its own handler is kept and put back on every way
    // out. The temporary one captures locals by reference and must not stay installed after this
    // function returns.
    const auto anterior = ds.OnReconcileError;
    ds.OnReconcileError = [&](ClientDataSet &, const DbError &e, UpdateKind, ReconcileAction &a) {
        recusa = e;
        a = ReconcileAction::Abort;
    };
    int erros = 0;
    try {
        erros = ds.ApplyUpdates(0);
    } catch (...) {
        // The handler goes back before the changes are cancelled and the error travels on, because
        // the caller may use the dataset again after catching it.
        ds.OnReconcileError = anterior;
        if (desfazer)
            ds.CancelUpdates();
        throw;
    }
    ds.OnReconcileError = anterior;
    if (erros == 0)
        return std::nullopt;
    if (desfazer)
        ds.CancelUpdates();
    // Rows can be counted as errors without the handler having received a refusal. The generic
    // text makes sure the caller still gets an error and does not take the result for success.
    if (!recusa)
        recusa = DbError(generica);
    return recusa;
}

} // namespace

// For a caller that wants to go on after a refusal: the error comes back as a value and the
// pending changes are already cancelled. An empty result means that every row was applied.
std::optional<DbError> AplicarOuDesfazer(ClientDataSet &ds)
{
    return aplicar(ds, true, QStringLiteral("A gravação foi recusada pelo banco de dados."));
}

// For use inside a caller's transaction: a refusal is thrown, so the caller leaves before its
// commit. The pending rows are not cancelled here, which leaves them to the caller.
void AplicarNaTransacao(ClientDataSet &detalhe, const QString &recusa)
{
    if (const std::optional<DbError> e = aplicar(detalhe, false, recusa))
        throw *e;
}

// Gives the detail rows the key of their master before applying them, for a master whose code is
// settled only during the save. Rows that already hold the key are not edited, so they do not
// become changes. The dataset is left on its last row.
void AplicarNaTransacaoComChave(ClientDataSet &detalhe, const QString &campo, const QVariant &chave,
                                const QString &recusa)
{
    for (int r = 1; r <= detalhe.RecordCount(); ++r) {
        detalhe.setRecNo(r);
        if (detalhe.FieldByName(campo).Value() != chave) {
            detalhe.Edit();
            detalhe.FieldByName(campo).setValue(chave);
            detalhe.Post();
        }
    }
    AplicarNaTransacao(detalhe, recusa);
}

void setFonteDireitos(FonteDireitos fonte) { fonteGlobal() = std::move(fonte); }
const FonteDireitos &fonteDireitos() { return fonteGlobal(); }

namespace {
FonteDireitosFormulario &fonteFormulario()
{
    static FonteDireitosFormulario f;
    return f;
}
} // namespace

void setFonteDireitosFormulario(FonteDireitosFormulario fonte) { fonteFormulario() = std::move(fonte); }

// ---------------------------------------------------------------- ManutencaoBase

ManutencaoBase::ManutencaoBase(QWidget *parent) : Form(parent) {}

// Must run before anything that uses DadosAcoes or the buttons, since it sets fonte_. The actions
// created depend on the tags, and each tag number is the one that AtualizarBotoes and Manutencao
// test. The handler looks up the dataset at the moment of the click.
void ManutencaoBase::MontarAcoes(DataSource *fonte, const QList<int> &tags)
{
    fonte_ = fonte;
    // typing into a browsed record goes through the checks of "alter"
    fonte_->AntesDeEditar = [this] { return direitos().alterar && PodeAlterar(); };
    ActionList_Botoes = new ActionList(this, QStringLiteral("ActionList_Botoes"));
    AdicionarAcoesPadrao(ActionList_Botoes, tags);
    // every action runs the one handler (acNovoExecute)
    ActionList_Botoes->OnExecute = [this](Action &a) { Manutencao(DadosAcoes(), a.Tag()); };
    TB_OPCAO = BarraAcoes(this, ActionList_Botoes,
                          {{"BT_Novo", 2}, {"BT_Alterar", 3}, {"BT_Excluir", 4}, {"", 0}, {"BT_Gravar", 5},
                           {"BT_Cancelar", 6}, {"BT_CONSULTA", 7}, {"", 0}, {"BT_IMPRIMIR", 8}, {"BT_Sair", 9}});
    // Both signals are needed: the state tells whether a record is being edited, while the data
    // can change from no record to one without a change of state.
    connect(fonte, &DataSource::stateChanged, this, &ManutencaoBase::AtualizarBotoes);
    connect(fonte, &DataSource::dataChanged, this, &ManutencaoBase::AtualizarBotoes);
}

void ManutencaoBase::MontarBarraTeclas(const QStringList &teclas)
{
    SB_OPCAO = new QStatusBar(this);
    SB_OPCAO->setObjectName(QStringLiteral("SB_OPCAO"));
    SB_OPCAO->setSizeGripEnabled(false);
    for (int i = 0; i < teclas.size(); ++i) {
        auto *p = new QLabel(teclas[i], SB_OPCAO);
        p->setObjectName(QStringLiteral("SB_Panel%1").arg(i));
        p->setFrameShape(QFrame::StyledPanel);
        p->setContentsMargins(6, 0, 6, 0);
        // Permanent widgets stay visible while the bar shows a message. AtualizarBotoes writes the
        // dataset state with showMessage, which would cover panels added with addWidget.
        SB_OPCAO->addPermanentWidget(p);
    }
}

// Reaching this without a data source or dataset is a programming error and throws. editando and
// AtualizarBotoes test for the same case themselves, because they may run before the data is
// there.
ClientDataSet &ManutencaoBase::DadosAcoes() const
{
    ClientDataSet *ds = fonte_ ? fonte_->DataSet() : nullptr;
    if (!ds)
        throw std::logic_error("ações de manutenção sem dados");
    return *ds;
}

bool ManutencaoBase::editando() const
{
    const ClientDataSet *ds = fonte_ ? fonte_->DataSet() : nullptr;
    return ds && (ds->State() == DataSetState::Edit || ds->State() == DataSetState::Insert);
}

// Derives every button from three facts: whether a record is being edited, whether there is one,
// and the user's rights. While editing, only save (5) and cancel (6) are on. On an open but empty
// dataset with full rights, 2, 7, 8 and 9 are on while 3 and 4 stay off.
void ManutencaoBase::AtualizarBotoes()
{
    const ClientDataSet *ds = fonte_ ? fonte_->DataSet() : nullptr;
    const bool edit = editando();
    const bool temRegistro = ds && ds->Active() && !ds->IsEmpty();
    const DireitosCadastro d = direitos();
    auto set = [&](int tag, bool on) {
        // A form creates only the actions it asked for, so a tag without an action is passed over.
        if (Action *a = acao(tag))
            a->setEnabled(on);
    };
    set(2, !edit && d.incluir);
    set(3, !edit && temRegistro && d.alterar);
    set(4, !edit && temRegistro && d.deletar);
    set(5, edit);
    set(6, edit);
    set(7, !edit);
    set(8, !edit);
    set(9, !edit);
    // The text is picked by the numeric value of the state, so this list must keep the order of
    // DataSetState and have an entry for each of its values.
    static const char *const estados[] = {"Inativo", "Consulta", "Alteração", "Inclusão", ""};
    if (SB_OPCAO)
        SB_OPCAO->showMessage(QString::fromUtf8(estados[int(ds ? ds->State() : DataSetState::Inactive)]));
}

// A form with a warning text refuses to close while a record is being edited; the user has to save
// or cancel first. With an empty text the decision is left to Form.
bool ManutencaoBase::FormCloseQuery()
{
    if (!avisoSair_.isEmpty() && editando()) {
        Dialogs::Warning(avisoSair_);
        return false;
    }
    return Form::FormCloseQuery();
}

// Carries out the action of a tag and then refreshes the buttons. Tag 2, the new record, falls
// into the default here and is handled by the override in CadastroBase. A derived form that
// overrides this should pass on the tags it does not handle.
void ManutencaoBase::Manutencao(ClientDataSet &dados, int tag)
{
    switch (tag) {
    case 3:
        if (!PodeAlterar())
            return;
        dados.Edit();
        FocarEdicao();
        break;
    case 4:
        Excluir(dados);
        break;
    case 5:
        // Text still held by a bound control is brought into the record before the checks. Without
        // this step the limits and Validar would judge the previous value of the field being
        // typed.
        FieldDataLink::UpdateRecord(fonte_);
        if (LimitesRespeitados(dados) && Validar())
            Grava();
        break;
    case 6:
        // Here the default answer is No, so an Enter pressed by habit does not throw away the
        // typing.
        if (Dialogs::Confirm(QStringLiteral("Deseja Cancelar?"), QString(), Dialogs::No))
            dados.Cancel();
        break;
    case 7:
        AbrirPesquisa();
        break;
    case 8:
        Listagem();
        break;
    case 9:
        Close();
        break;
    default:
        break;
    }
    AtualizarBotoes();
}

// Checks the rules that MontarCampos stored on the dataset, field by field, and stops at the first
// one broken, so the user sees one message at a time.
bool ManutencaoBase::LimitesRespeitados(ClientDataSet &dados)
{
    // With no current record there is nothing to check. The first record being inserted into an
    // empty dataset is the exception and does get checked.
    if (dados.State() == DataSetState::Inactive || (dados.IsEmpty() && dados.State() != DataSetState::Insert))
        return true;
    for (int i = 0; i < dados.FieldCount(); ++i) {
        const Field &f = dados.Fields(i);
        if (f.Calculated())
            continue;
        try {
            f.CheckRules();
        } catch (const DbError &e) {
            // the message names the field by its label; the focus goes to it
            Dialogs::Warning(e.message());
            if (QWidget *campo = CampoDaColuna(f.FieldName()).first)
                MostrarControle(campo);
            return false;
        }
    }
    return true;
}

void ManutencaoBase::Excluir(ClientDataSet &dados)
{
    if (!Dialogs::Confirm(QStringLiteral("Confirma a Exclusão?")))
        return;
    ApagarRegistro(dados);
}

bool ManutencaoBase::ApagarRegistro(ClientDataSet &dados)
{
    // The position is taken before Delete, which moves the dataset to another row. When the
    // database refuses and the row comes back, this number finds it again.
    const int registro = dados.RecNo();
    dados.Delete();
    if (const std::optional<DbError> recusa = AplicarOuDesfazer(dados)) {
        // the row is still in the table: show it again
        dados.setRecNo(registro);
        MostrarRecusa(*recusa);
        return false;
    }
    return true;
}

// The plain save: post, then apply. On a refusal AplicarOuDesfazer cancels the change, so the
// typed values are gone; CadastroBase overrides this with a save that keeps them. False also means
// that no record was being edited.
bool ManutencaoBase::Grava()
{
    FieldDataLink::UpdateRecord(fonte_);
    if (!editando())
        return false;
    ClientDataSet &dados = DadosAcoes();
    dados.Post();
    if (const std::optional<DbError> recusa = AplicarOuDesfazer(dados)) {
        MostrarRecusa(*recusa);
        AtualizarBotoes();
        return false;
    }
    AtualizarBotoes();
    return true;
}

void ManutencaoBase::MostrarRecusa(const DbError &erro)
{
    // The translator takes an exception pointer, so the error is wrapped in one although nothing
    // is thrown here. The engine's own message is the fallback when no translation exists.
    QString texto = TTrataErro::Traduzir(std::make_exception_ptr(erro)).texto;
    if (texto.isEmpty())
        texto = erro.message();
    // the column the engine names ("TABLE"."COLUMN"), as the clerk knows it
    static const QRegularExpression coluna(QStringLiteral("column \"[^\"]*\"\\.\"([^\"]+)\""));
    // The search runs on the original message, since the translated text may have lost the column.
    // A message with column "CLIENTES"."NOME" captures NOME, and CampoDaColuna turns that into the
    // control and its label.
    const QRegularExpressionMatch m = coluna.match(erro.message());
    const auto [campo, rotulo] = m.hasMatch() ? CampoDaColuna(m.captured(1)) : std::pair<QWidget *, QString>{};
    // The label is added only when the translated text does not already contain it, so the field
    // is not named twice.
    if (campo && !rotulo.isEmpty() && !texto.contains(rotulo, Qt::CaseInsensitive))
        texto += QStringLiteral("\nCampo: ") + rotulo;
    Dialogs::Error(texto);
    if (campo)
        MostrarControle(campo);
}

// ---------------------------------------------------------------- CadastroBase

CadastroBase::CadastroBase(DefinicaoCadastro def, Connection *conexao, QWidget *parent)
    : ManutencaoBase(parent), DATASOURCE(nullptr), def_(std::move(def)), conn_(&conexaoPadrao(conexao))
{
    // The definition is checked before its table and key names are put into the SQL below. Then
    // query, provider and dataset are built in that order, each on a pointer to the one before.
    validarDefinicao();
    ownSql_ = std::make_unique<::Query>(conn_);
    ownSql_->setSQL(textoSelect(def_));
    ownDsp_ = std::make_unique<DataSetProvider>(ownSql_.get());
    ownDsp_->tableName = def_.tabela;
    ownDsp_->keyFields = def_.chave;
    ownDs_ = std::make_unique<ClientDataSet>(ownDsp_.get());
    ownDs_->Name = def_.tabela;
    // From here on the class works through sql_ and ds_ alone, so the same code serves a form that
    // owns its data and one that was handed a shared query and dataset.
    sql_ = ownSql_.get();
    ds_ = ownDs_.get();
    montar();
}

// Works on a query and dataset owned by the caller. Only their addresses are kept, so both must
// outlive the form, and the connection is the one the query already has.
CadastroBase::CadastroBase(DefinicaoCadastro def, ::Query &consulta, ClientDataSet &dados, QWidget *parent)
    : ManutencaoBase(parent), DATASOURCE(nullptr), def_(std::move(def)), conn_(consulta.connection()), sql_(&consulta),
      ds_(&dados)
{
    if (!conn_)
        throw std::logic_error("cadastro sem conexão");
    validarDefinicao();
    montar();
}

CadastroBase::~CadastroBase() = default;

// Stops a wrong definition when the form is created instead of at its first save. It throws for an
// unknown table or column, an empty key or a missing generator. Column names are compared without
// regard to case, and empty names, as in fields bound to no column, are skipped.
void CadastroBase::validarDefinicao()
{
    // the names are the program's own constants; they are checked against the
    // database so that a slip shows at once and nothing else reaches the SQL
    const QStringList cols = conn_->columnsOf(def_.tabela);
    if (cols.isEmpty())
        throw std::logic_error(("cadastro de tabela inexistente: " + def_.tabela).toStdString());
    QStringList needed = def_.chave;
    needed << def_.campoNome;
    if (def_.auditoria.ativa())
        needed << def_.auditoria.usuario << def_.auditoria.terminal << def_.auditoria.data << def_.auditoria.hora;
    for (const CampoCadastro &c : def_.campos)
        // a field only shown from a shared dataset may be one its select
        // joins or it calculates: that dataset answers for it
        if (!(c.exibe && ds_ && ds_ != ownDs_.get()))
            needed << c.campo;
    for (const QString &n : needed)
        if (!n.isEmpty() && !cols.contains(n, Qt::CaseInsensitive))
            throw std::logic_error(("coluna inexistente em " + def_.tabela + ": " + n).toStdString());
    // Much of the class takes the last key column as the record's code with chave.last(), which
    // needs at least one entry.
    if (def_.chave.isEmpty())
        throw std::logic_error(("cadastro sem chave: " + def_.tabela).toStdString());
    if (def_.codigo == ModoCodigo::Gerador && !conn_->generatorExists(def_.gerador))
        throw std::logic_error(("gerador inexistente: " + def_.gerador).toStdString());
}

// Builds the whole form from the definition. Both constructors call it last, because it needs ds_
// and conn_ set and the definition checked. The data source comes first, since the actions and
// every bound control attach to it.
void CadastroBase::montar()
{
    setObjectName(def_.classe);
    setCaption(def_.titulo);
    setNavigationKeys(true);
    Query.setConnection(conn_);

    DATASOURCE = new DataSource(ds_, this);
    DATASOURCE->setObjectName(QStringLiteral("DATASOURCE"));

    setAvisoSair(def_.avisoSair);
    // A register without insert and delete keeps only alter, save and cancel. For such a form with
    // search but no printing, the list ends up as 3, 5, 6, 7, 9.
    QList<int> tags = def_.comIncluirExcluir ? QList<int>{2, 3, 4, 5, 6} : QList<int>{3, 5, 6};
    if (def_.comConsultar)
        tags << 7;
    if (def_.comImprimir)
        tags << 8;
    tags << 9;
    MontarAcoes(DATASOURCE, tags); // enabled by AtualizarBotoes below

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(TB_OPCAO);

    bool comAbas = false;
    for (const CampoCadastro &c : def_.campos)
        comAbas = comAbas || !c.aba.isEmpty();
    if (!comAbas) {
        root->addWidget(new RolagemCampos(MontarCampos(def_.campos, DATASOURCE, this, &segredos_), this), 1);
    } else {
        // pages in the order their first field names them; a page whose
        // fields name inner tabs gets a tab control of its own
        PageControl = new QTabWidget(this);
        PageControl->setObjectName(QStringLiteral("PageControl"));
        QStringList abas;
        for (const CampoCadastro &c : def_.campos)
            if (!abas.contains(c.aba))
                abas << c.aba;
        for (const QString &aba : abas) {
            // The fields of a page are split in two: those without an inner tab stand directly on
            // the page, the others only contribute the names of their inner tabs, in order of
            // first appearance.
            std::vector<const CampoCadastro *> soltos;
            QStringList subAbas;
            for (const CampoCadastro &c : def_.campos) {
                if (c.aba != aba)
                    continue;
                if (c.subAba.isEmpty())
                    soltos.push_back(&c);
                else if (!subAbas.contains(c.subAba))
                    subAbas << c.subAba;
            }
            auto *pag = new QWidget(PageControl);
            // pagina() finds pages by this name, so the prefix must stay the same in both places.
            // A page "Geral" is called tabGeral, and inner tabs follow the same pattern.
            pag->setObjectName(QStringLiteral("tab") + aba);
            auto *v = new QVBoxLayout(pag);
            v->setContentsMargins(0, 0, 0, 0);
            // With inner tabs on the page, the loose fields get stretch 0 and the inner tab
            // control takes the remaining height; without them the fields take it all.
            if (!soltos.empty()) {
                // the page scrolls inside its tab
                v->addWidget(new RolagemCampos(MontarCampos(soltos, DATASOURCE, pag, &segredos_), pag),
                             subAbas.isEmpty() ? 1 : 0);
            }
            if (!subAbas.isEmpty()) {
                auto *inner = new QTabWidget(pag);
                inner->setObjectName(QStringLiteral("PageControl") + aba);
                for (const QString &sub : subAbas) {
                    std::vector<const CampoCadastro *> deles;
                    for (const CampoCadastro &c : def_.campos)
                        if (c.aba == aba && c.subAba == sub)
                            deles.push_back(&c);
                    QWidget *w = MontarCampos(deles, DATASOURCE, inner, &segredos_);
                    w->setObjectName(QStringLiteral("tab") + sub);
                    inner->addTab(new RolagemCampos(w, inner), sub);
                }
                v->addWidget(inner, 1);
            }
            PageControl->addTab(pag, aba);
        }
        auto *wrap = new QVBoxLayout;
        wrap->setContentsMargins(8, 8, 8, 8);
        wrap->addWidget(PageControl);
        root->addLayout(wrap, 1);
    }

    bool auditoriaNosCampos = false;
    // Only the user column is looked for. A register that lists it among its fields gets no frame
    // at all, even if it leaves out the terminal, date or time.
    for (const CampoCadastro &c : def_.campos)
        auditoriaNosCampos = auditoriaNosCampos || (def_.auditoria.ativa() &&
                                                    c.campo.compare(def_.auditoria.usuario, Qt::CaseInsensitive) == 0);
    if (def_.auditoria.ativa() && !auditoriaNosCampos) {
        // shown read-only: who saved last, where and when (unless the
        // register shows them among its fields)
        auto *box = new QGroupBox(QStringLiteral("Última alteração"), this);
        box->setObjectName(QStringLiteral("gbAuditoria"));
        auto *h = new QHBoxLayout(box);
        const ColunasAuditoria &a = def_.auditoria;
        const std::pair<QString, QString> cols[] = {{QStringLiteral("Usuário"), a.usuario},
                                                    {QStringLiteral("Terminal"), a.terminal},
                                                    {QStringLiteral("Data"), a.data},
                                                    {QStringLiteral("Hora"), a.hora}};
        for (const auto &[rotulo, campo] : cols) {
            h->addWidget(new QLabel(rotulo, box));
            auto *t = new DBText(QStringLiteral("db") + campo, DATASOURCE, campo, box);
            t->setMinimumWidth(90);
            t->setFrameShape(QFrame::StyledPanel);
            h->addWidget(t);
        }
        h->addStretch(1);
        auto *wrap = new QVBoxLayout;
        wrap->setContentsMargins(12, 0, 12, 6);
        wrap->addWidget(box);
        root->addLayout(wrap);
    }

    MontarBarraTeclas(def_.teclas);
    root->addWidget(SB_OPCAO);

    const QColor tela = StringToColor(CorTela, QColor());
    if (tela.isValid()) {
        QPalette p = palette();
        p.setColor(QPalette::Window, tela);
        setPalette(p);
        setAutoFillBackground(true);
    }

    AplicarEstiloDeEdicao(this);
    AbrirNoTamanhoAoMostrar(this);

    // The state is watched only when the definition has secrets. Leaving Edit empties their edits,
    // and selarSegredos skips an empty edit, so text typed for one record is not written into the
    // next.
    if (!segredos_.empty())
        connect(DATASOURCE, &DataSource::stateChanged, this, [this] {
            // a secret typed belongs to the record being edited only
            if (ds_->State() != DataSetState::Edit)
                for (auto &[campo, edit] : segredos_)
                    edit->clear();
        });
    // During construction virtual calls stop at this class, so direitos() answers from the
    // definition even if a derived form overrides it. FormShow refreshes the buttons again once
    // the object is complete.
    AtualizarBotoes();
}

namespace {

// a plain edit of what is typed: a secret, or a field bound to no column
QLineEdit *editLivre(const CampoCadastro &c, QWidget *dono)
{
    auto *e = new QLineEdit(dono);
    e->setObjectName(c.controle);
    if (c.senha || c.segredo)
        e->setEchoMode(QLineEdit::Password);
    if (c.tamanhoMaximo > 0)
        e->setMaxLength(c.tamanhoMaximo);
    acceptTypableTextOnly(e);
    if (c.maiusculas)
        upperCaseAsTyped(e);
    e->setReadOnly(c.somenteLeitura);
    return e;
}

// The first test that matches decides the kind of control: own panel, secret or unbound edit,
// display text, list, memo, and last the bound edit. A field with both a list and a number of
// lines therefore becomes a combo box.
QWidget *criarControle(const CampoCadastro &c, DataSource *fonte, QWidget *dono, SegredosCadastro *segredos)
{
    // An empty panel with a horizontal layout, to be filled later through ColocarNoPainel, which
    // finds it by this object name.
    if (c.proprio) {
        auto *w = new QWidget(dono);
        w->setObjectName(c.controle);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        return w;
    }
    // A secret is not bound to its column, so the stored value is not shown in the edit. The pair
    // of column and edit is what selarSegredos later uses to write a newly typed one.
    if (c.segredo || c.campo.isEmpty()) {
        QLineEdit *e = editLivre(c, dono);
        if (c.segredo && segredos)
            segredos->emplace_back(c.campo, e);
        return e;
    }
    if (c.exibe) {
        auto *t = new DBText(c.controle, fonte, c.campo, dono);
        t->setFrameShape(QFrame::StyledPanel);
        return t;
    }
    if (!c.itens.isEmpty()) {
        auto *cb = new DBComboBox(c.controle, fonte, c.campo, c.itens, dono);
        cb->setValueLength(c.tamanhoValor);
        cb->setControlReadOnly(c.somenteLeitura);
        return cb;
    }
    if (c.linhas > 0) {
        auto *m = new DBMemo(c.controle, fonte, c.campo, dono);
        if (c.maiusculas)
            m->setCharCase(CharCase::UpperCase);
        // Makes the memo just high enough for the lines asked for. Three lines with a spacing of
        // 16 and a frame of 1 give 3 * 16 + 2 * 1 + 8 = 58 pixels.
        m->setFixedHeight(m->fontMetrics().lineSpacing() * c.linhas + 2 * m->frameWidth() + 8);
        m->setControlReadOnly(c.somenteLeitura);
        return m;
    }
    auto *e = new DBEdit(c.controle, fonte, c.campo, dono);
    if (c.maiusculas)
        e->setCharCase(CharCase::UpperCase);
    if (!c.mascara.isEmpty())
        e->setEditMask(c.mascara);
    if (c.senha)
        e->setEchoMode(QLineEdit::Password);
    if (c.tamanhoMaximo > 0)
        e->setMaxLength(c.tamanhoMaximo);
    e->setControlReadOnly(c.somenteLeitura);
    return e;
}

} // namespace

CampoCadastro CampoNaAba(const QString &controle, const QString &coluna, const QString &rotulo, int largura,
                         const QString &aba, const QString &mascara)
{
    CampoCadastro c{controle, coluna, rotulo, largura};
    c.aba = aba;
    c.mascara = mascara;
    return c;
}

CampoCadastro PainelProprio(const QString &controle, const QString &aba, const QString &rotulo)
{
    CampoCadastro c;
    c.controle = controle;
    c.rotulo = rotulo;
    c.aba = aba;
    c.proprio = true;
    return c;
}

// This and the next helpers take a field by value and return the changed copy, so they can be
// nested, as in ComBusca(Positivo(campo, 2)). It sets only the hint; the F1 key itself is not
// handled here.
CampoCadastro ComBusca(CampoCadastro c)
{
    c.dica = QStringLiteral("Pressione [F1]");
    return c;
}

CampoCadastro SoExibe(CampoCadastro c)
{
    c.exibe = true;
    return c;
}

CampoCadastro SoLeitura(CampoCadastro c)
{
    c.somenteLeitura = true;
    return c;
}

// The minimum of zero is inclusive, so 0 is accepted. The number of decimals is left as the field
// had it.
CampoCadastro NaoNegativo(CampoCadastro c)
{
    c.minimo = Decimal();
    c.minimoExclusivo = false;
    return c;
}

// Here the minimum is exclusive, so 0 is refused. A negative number of decimals makes MontarCampos
// leave the dataset's own limit in place.
CampoCadastro Positivo(CampoCadastro c, int casas)
{
    c.minimo = Decimal();
    c.minimoExclusivo = true;
    c.casas = casas;
    return c;
}

// For callers with a plain list of fields. The work is done by the overload on pointers, which
// lets montar pass just the fields of one page without copying them.
QWidget *MontarCampos(const std::vector<CampoCadastro> &campos, DataSource *fonte, QWidget *pai,
                      SegredosCadastro *segredos)
{
    std::vector<const CampoCadastro *> todos;
    for (const CampoCadastro &c : campos)
        todos.push_back(&c);
    return MontarCampos(todos, fonte, pai, segredos);
}

// Works in two passes: first the labels and limits of the fields are stored as rules on the
// dataset, then the controls are created and laid out. Without a data source the first pass is
// skipped. The returned widget belongs to the given parent.
QWidget *MontarCampos(const std::vector<const CampoCadastro *> &campos, DataSource *fonte, QWidget *pai,
                      SegredosCadastro *segredos)
{
    if (ClientDataSet *ds = fonte ? fonte->DataSet() : nullptr)
        for (const CampoCadastro *c : campos) {
            if (c->campo.isEmpty() || c->proprio)
                continue;
            // bounds stated elsewhere for a shared dataset stay unless this
            // declaration states its own
            FieldRules r = ds->FieldRulesOf(c->campo);
            if (!c->rotulo.isEmpty())
                r.displayLabel = c->rotulo;
            if (c->minimo) {
                r.minValue = c->minimo;
                r.minExclusive = c->minimoExclusivo;
            }
            if (c->casas >= 0)
                r.maxDecimals = c->casas;
            ds->SetFieldRules(c->campo, r);
        }
    auto *corpo = new QWidget(pai);
    auto *raiz = new LayoutCampos(corpo);
    raiz->setContentsMargins(12, 12, 12, 12);
    // one titled frame per group, where its first field stands
    std::map<QString, LayoutCampos *> grupos;
    // Returns the parent and layout for a field, creating the frame of its group on first use.
    // Later fields of that group join the same frame even if others were declared in between. A
    // group "Dados Gerais" gets the name gbDadosGerais.
    auto destino = [&](const CampoCadastro &c) -> std::pair<QWidget *, LayoutCampos *> {
        if (c.grupo.isEmpty())
            return {corpo, raiz};
        auto it = grupos.find(c.grupo);
        if (it == grupos.end()) {
            auto *box = new QGroupBox(c.grupo, corpo);
            box->setObjectName(QStringLiteral("gb") + QString(c.grupo).remove(QLatin1Char(' ')));
            auto *dentro = new LayoutCampos(box);
            dentro->setContentsMargins(8, 4, 8, 8);
            raiz->adicionarBloco(box, LarguraCampo::Coluna, c.novaColuna);
            it = grupos.emplace(c.grupo, dentro).first;
        }
        return {it->second->parentWidget(), it->second};
    };
    // a typed code waits for the shown name that may follow it
    struct Pendente {
        LayoutCampos *onde = nullptr;
        QLabel *rotulo = nullptr;
        QWidget *controle = nullptr;
        const CampoCadastro *campo = nullptr;
    } pendente;
    auto largura = [](const CampoCadastro &c) {
        // a panel of the form's own takes the whole width unless it gives its
        // own or heads its row with a label (a field of the form's own)
        if (c.linhas > 0 || (c.proprio && c.largura <= 0 && c.rotulo.isEmpty()))
            return LarguraCampo::Inteira;
        if (c.proprio && c.largura <= 0)
            return LarguraCampo::Coluna;
        // Widths up to 170 are kept as given, and larger ones take the column. So 170 is Natural
        // and 171 is Coluna.
        return c.largura > 170 ? LarguraCampo::Coluna : LarguraCampo::Natural;
    };
    // Places the waiting code, with the widget beside it if one is given, and clears the wait.
    // With nothing waiting it does nothing, so it can be called before any new row.
    auto soltar = [&](QWidget *aoLado) {
        if (!pendente.controle)
            return;
        const CampoCadastro &c = *pendente.campo;
        pendente.onde->adicionarLinha(pendente.rotulo, pendente.controle, largura(c), aoLado, c.novaColuna, c.largura);
        pendente = {};
    };
    for (const CampoCadastro *pc : campos) {
        const CampoCadastro &c = *pc;
        if (!c.grupo.isEmpty() && !grupos.count(c.grupo))
            soltar(nullptr); // the code before a new group stands before it
        auto [dono, onde] = destino(c);
        QLabel *label = c.rotulo.isEmpty() ? nullptr : new QLabel(c.rotulo, dono);
        QWidget *w = criarControle(c, fonte, dono, segredos);
        if (c.largura > 0 && largura(c) == LarguraCampo::Natural)
            w->setFixedWidth(c.largura);
        else if (c.largura > 0 && largura(c) == LarguraCampo::Coluna)
            w->setMinimumWidth(std::min(c.largura, 120));
        if (!c.dica.isEmpty())
            w->setToolTip(c.dica);
        if (label && !c.proprio && !c.exibe)
            label->setBuddy(w);
        if (label && c.linhas > 0)
            label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        // the shown name of the code just declared: on the code's row
        const bool nome = !label && (c.exibe || c.proprio) && c.linhas == 0 && !c.novaColuna && !c.preenche &&
                          pendente.controle && pendente.onde == onde;
        if (nome) {
            soltar(w);
            continue;
        }
        // Anything that is not such a name closes the waiting row first; otherwise this field
        // would be placed above a code declared before it.
        soltar(nullptr);
        QWidget *nota = nullptr;
        if (!c.nota.isEmpty()) {
            auto *n = new QLabel(c.nota, dono);
            n->setObjectName(c.nomeNota);
            n->setWordWrap(true); // a long note takes two lines rather than the room of a column
            nota = n;
        }
        if (c.proprio) {
            // a panel with a label: the label heads its row
            if (label)
                onde->adicionarLinha(label, w, largura(c), nullptr, c.novaColuna);
            else
                onde->adicionarBloco(w, largura(c), c.novaColuna, c.preenche);
            continue;
        }
        // Any one-line edit without a note waits, whether or not it is really a code, because only
        // the next field tells if a name follows.
        const bool codigo = !c.exibe && c.linhas == 0 && c.itens.isEmpty() && !nota;
        if (codigo) {
            pendente = {onde, label, w, pc};
            continue;
        }
        onde->adicionarLinha(label, w, largura(c), nota, c.novaColuna, c.largura);
    }
    // If the last field is still waiting, no later field will place it, and without this call its
    // control would never enter the layout.
    soltar(nullptr);
    return corpo;
}

// An inner tab, when given, is looked up by its own name alone and the outer page is ignored. Tab
// names therefore have to be unique within the form. The result is null when there is no such
// page.
QWidget *CadastroBase::pagina(const QString &aba, const QString &subAba) const
{
    return findChild<QWidget *>(QStringLiteral("tab") + (subAba.isEmpty() ? aba : subAba));
}

QWidget *CadastroBase::controle(const QString &nome) const { return findChild<QWidget *>(nome); }

namespace {
// the room a panel keeps after its controls, so that they stand at their own
// widths from its left; a panel whose form placed a stretch of its own keeps
// its own arrangement
class EspacoFinal : public QSpacerItem
{
public:
    // Adds nothing to a plain spacer but its type, which lets ColocarNoPainel tell its own
    // trailing space from a stretch that the form placed.
    EspacoFinal() : QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum) {}
};

// a control that takes the width its panel has (a shown name, a grid, an
// edit of no fixed width)
bool preenchePainel(QWidget *w)
{
    // A maximum width means the control was given a fixed or limited size, so it does not count as
    // filling whatever its size policy says.
    if (w->maximumWidth() < QWIDGETSIZE_MAX)
        return false;
    return qobject_cast<DBText *>(w) || (w->sizePolicy().horizontalPolicy() & QSizePolicy::ExpandFlag);
}
} // namespace

// Adds a widget to a panel created for a field of the form's own and keeps the row packed to the
// left. If the name is unknown or the panel has no layout, the widget stays where it was.
void CadastroBase::ColocarNoPainel(const QString &painel, QWidget *w)
{
    QWidget *p = controle(painel);
    if (!p || !p->layout())
        return;
    w->setParent(p);
    auto *caixa = qobject_cast<QBoxLayout *>(p->layout());
    if (!caixa) {
        p->layout()->addWidget(w);
        return;
    }
    bool arranjado = false; // by a stretch of the form's own
    // Runs from the end because takeAt shifts the later items down. The old trailing space is
    // removed so that the new widget does not end up behind it.
    for (int i = caixa->count() - 1; i >= 0; --i) {
        if (dynamic_cast<EspacoFinal *>(caixa->itemAt(i)))
            delete caixa->takeAt(i);
        else
            arranjado = arranjado || caixa->itemAt(i)->spacerItem();
    }
    if (arranjado) {
        caixa->addWidget(w);
        return;
    }
    caixa->addWidget(w, preenchePainel(w) ? 1 : 0);
    bool preenchido = false;
    for (int i = 0; i < caixa->count() && !preenchido; ++i)
        preenchido = caixa->itemAt(i)->widget() && preenchePainel(caixa->itemAt(i)->widget());
    // The trailing space returns only when no control takes the free width. Two fixed buttons give
    // button, button, space; with a grid among them the grid gets the room instead.
    if (!preenchido)
        caixa->addItem(new EspacoFinal);
}

QPushButton *CadastroBase::BotaoNoPainel(const QString &painel, const QString &nome, const QString &rotulo)
{
    auto *b = new QPushButton(rotulo, this);
    b->setObjectName(nome);
    // Without focus of its own the button is left out of the Tab order, and a click leaves the
    // focus in the field being typed.
    b->setFocusPolicy(Qt::NoFocus);
    ColocarNoPainel(painel, b);
    return b;
}

// The super user, and a program that has installed no source, get a default DireitosCadastro.
// Changing the defaults of that type therefore changes what both may do.
DireitosCadastro DireitosDoItemAtual()
{
    if (UsuarioSuper == QLatin1String("S"))
        return {};
    const FonteDireitos &f = fonteDireitos();
    return f ? f() : DireitosCadastro{};
}

// Rights stated for the form's class come first. A source that knows nothing about the class
// returns no value, and the rights of the current item apply.
DireitosCadastro DireitosDoFormulario(const QString &classe)
{
    if (UsuarioSuper == QLatin1String("S"))
        return {};
    if (const FonteDireitosFormulario &f = fonteFormulario())
        if (std::optional<DireitosCadastro> d = f(classe))
            return *d;
    return DireitosDoItemAtual();
}

DireitosCadastro CadastroBase::direitos() const
{
    return def_.aplicaDireitos ? DireitosDoFormulario(def_.classe) : DireitosCadastro{};
}

bool CadastroBase::ApagarRegistro(ClientDataSet &dados)
{
    // Without a list of uses to look for, or without a record, the plain delete of the base class
    // is enough.
    if (def_.usos.empty() || !dados.Active() || dados.IsEmpty())
        return ManutencaoBase::ApagarRegistro(dados);
    // The code and company are read while the record still exists; after Delete the fields would
    // belong to another row.
    const QVariant codigo = dados.FieldByName(def_.chave.last()).Value();
    const QVariant empresa =
        def_.chave.contains(QLatin1String("EMPRESA")) ? dados.FieldByName(QStringLiteral("EMPRESA")).Value() : QVariant();
    const int registro = dados.RecNo();
    QStringList usos;
    std::optional<DbError> recusa;
    {
        // the uses and the delete in one transaction; the messages after it
        Connection &c = *Consulta().connection();
        TransactionScope tx(c);
        usos = UsosDoRegistro(c, def_.usos, codigo, empresa);
        if (usos.isEmpty()) {
            dados.Delete();
            // On a refusal the scope ends without a commit, and the dataset has already taken its
            // row back.
            recusa = AplicarOuDesfazer(dados);
            if (!recusa)
                tx.commit();
        }
    }
    // The dialogs wait until the scope has closed; a message left open on the screen would
    // otherwise keep the transaction open with it.
    if (!usos.isEmpty()) {
        Dialogs::Warning(TextoExclusaoNegada(usos));
        return false;
    }
    if (recusa) {
        dados.setRecNo(registro);
        MostrarRecusa(*recusa);
        return false;
    }
    return true;
}

// Supplies the values of all key columns but the last. For the key EMPRESA, CODIGO exactly one
// value is expected, and for a single-column key none. A wrong count throws, because the values
// are bound by position.
QVariantList CadastroBase::chavePai() const
{
    QVariantList v = def_.chavePai ? def_.chavePai() : QVariantList{};
    if (v.size() != def_.chave.size() - 1)
        throw std::logic_error(("chave do cadastro incompleta: " + def_.tabela).toStdString());
    return v;
}

void CadastroBase::FormShow()
{
    AbrirNoTamanho(this);
    if (def_.codigo == ModoCodigo::Gerador)
        AjustarGerador(def_.tabela, def_.chave.last(), def_.gerador);
    // starts empty: a key that matches no row
    QVariantList key = chavePai();
    // The form relies on no record having the code 0; such a record would be on show as soon as
    // the form opened.
    key << 0;
    AbrirConsulta(*sql_, *ds_, key);
    AtualizarBotoes();
    focar(def_.campos.empty() ? QString() : def_.campos.front().controle);
}

void CadastroBase::FormClose(CloseAction &action)
{
    if (!def_.avisoSair.isEmpty())
        ds_->Close();
    Form::FormClose(action);
}

// Lists the fields that can take the focus now, in the order of the definition. Controls on a
// hidden tab are not visible and drop out, so the result covers only the pages on show. With
// soDigitaveis, read-only fields are left out too.
std::vector<QWidget *> CadastroBase::camposFocaveis(bool soDigitaveis) const
{
    std::vector<QWidget *> r;
    for (const CampoCadastro &c : def_.campos) {
        if (c.exibe || c.proprio || (soDigitaveis && c.somenteLeitura))
            continue;
        QWidget *w = controle(c.controle);
        if (!w || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
            continue;
        if (auto *l = qobject_cast<QLineEdit *>(w); soDigitaveis && l && l->isReadOnly())
            continue;
        r.push_back(w);
    }
    return r;
}

// Returns true when it has dealt with the Enter. If the focus is not in the last field that can be
// typed in, it returns false and the key follows its normal path. The focus may also sit in an
// inner widget of that field, as in an editable list.
bool CadastroBase::enterNoUltimoCampo()
{
    QWidget *f = focusWidget();
    const std::vector<QWidget *> campos = camposFocaveis(true);
    if (!f || campos.empty() || !(f == campos.back() || campos.back()->isAncestorOf(f)))
        return false;
    // in a text of many lines Enter starts a new line
    if (auto *memo = qobject_cast<QPlainTextEdit *>(f); memo && !memo->isReadOnly())
        return false;
    // the next page of the innermost tab control holding the field
    for (QWidget *p = f->parentWidget(); p && p != this; p = p->parentWidget()) {
        auto *abas = qobject_cast<QTabWidget *>(p);
        if (!abas)
            continue;
        for (int i = abas->currentIndex() + 1; i < abas->count(); ++i) {
            if (!abas->isTabEnabled(i))
                continue;
            // The page is shown before the fields are collected again, because camposFocaveis sees
            // only visible controls.
            abas->setCurrentIndex(i);
            const std::vector<QWidget *> seguintes = camposFocaveis(true);
            for (QWidget *w : seguintes)
                if (abas->widget(i)->isAncestorOf(w)) {
                    MostrarControle(w);
                    return true;
                }
            // a page without fields of its own (a grid, a list): its first control
            QWidget *pagina = abas->widget(i);
            for (QWidget *w = pagina->nextInFocusChain(); w && w != pagina; w = w->nextInFocusChain())
                if (pagina->isAncestorOf(w) && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                    w->setFocus(Qt::TabFocusReason);
                    return true;
                }
            // The page has nothing to focus, but it has been changed, so the key counts as used.
            return true;
        }
    }
    if (QWidget *gravar = findChild<QWidget *>(QStringLiteral("BT_Gravar")); gravar && gravar->isEnabled()) {
        gravar->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

// Moves one page forward or back and wraps at both ends. Outer pages and inner tabs are first put
// in one flat list, so an outer page with three inner tabs counts as three stops. Disabled outer
// pages are left out.
bool CadastroBase::proximaPagina(bool adiante)
{
    if (!PageControl || PageControl->count() == 0)
        return false;
    // every page a user can stand on: an outer page, or each inner tab of it
    struct Folha {
        int fora, dentro;
        QTabWidget *interno;
    };
    std::vector<Folha> folhas;
    int atual = -1;
    for (int i = 0; i < PageControl->count(); ++i) {
        if (!PageControl->isTabEnabled(i))
            continue;
        QTabWidget *interno = PageControl->widget(i)->findChild<QTabWidget *>();
        const int n = interno ? interno->count() : 1;
        for (int j = 0; j < n; ++j) {
            if (i == PageControl->currentIndex() && (!interno || j == interno->currentIndex()))
                atual = int(folhas.size());
            folhas.push_back({i, interno ? j : -1, interno});
        }
    }
    if (folhas.empty())
        return false;
    const int n = int(folhas.size());
    // Adding n - 1 goes one step back without a negative remainder. With three stops, back from 0
    // gives (0 + 2) % 3 = 2, and forward from 2 gives 0.
    const Folha &f = folhas[std::size_t(((atual < 0 ? 0 : atual) + (adiante ? 1 : n - 1)) % n)];
    PageControl->setCurrentIndex(f.fora);
    QWidget *pagina = PageControl->widget(f.fora);
    if (f.interno) {
        f.interno->setCurrentIndex(f.dentro);
        pagina = f.interno->widget(f.dentro);
    }
    for (QWidget *w : camposFocaveis(false))
        if (pagina->isAncestorOf(w)) {
            MostrarControle(w);
            return true;
        }
    PageControl->setFocus(Qt::TabFocusReason);
    return true;
}

// Handles three keys before the base form sees them: Ctrl+Tab between pages, Enter while editing,
// and Enter in the code field to load a record. The order matters, since an Enter in the last
// field must move on before it is tried as a code.
bool CadastroBase::FormKeyDown(QKeyEvent *e)
{
    if ((e->key() == Qt::Key_Tab || e->key() == Qt::Key_Backtab) && (e->modifiers() & Qt::ControlModifier) &&
        proximaPagina(e->key() == Qt::Key_Tab && !(e->modifiers() & Qt::ShiftModifier)))
        return true;
    // Enter walks the record's fields and never wraps to the code, where
    // one more Enter would ask to drop what was typed: from the last field
    // it goes on to the next page or to the save, where Enter saves
    if (TeclaEnter(e) && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && editando()) {
        if (auto *b = qobject_cast<QToolButton *>(focusWidget());
            b && b->objectName() == QLatin1String("BT_Gravar")) {
            if (b->isEnabled())
                b->click();
            // The key ends here even if the button is disabled, so that Enter does not move the
            // focus away from it.
            return true;
        }
        if (enterNoUltimoCampo())
            return true;
    }
    // During an insert the code belongs to the new record, so Enter must not load another one in
    // its place.
    if (def_.enterCarregaCodigo && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        ds_->State() != DataSetState::Insert) {
        const QString codigoCampo = def_.chave.last();
        for (const CampoCadastro &c : def_.campos) {
            if (c.campo.compare(codigoCampo, Qt::CaseInsensitive) != 0 || focusWidget() != controle(c.controle))
                continue;
            auto *edit = qobject_cast<QLineEdit *>(focusWidget());
            bool ok = false;
            // The code is read before PodeDescartar is called, since that cancels the edit and
            // drops the typed key. Text that is not a whole number leaves ok false, and the key
            // goes on as an ordinary Enter.
            const long long codigo = edit ? edit->text().trimmed().toLongLong(&ok) : 0;
            if (ok) {
                // the code typed over the record on show names the one to
                // load; what was typed into the record goes only when the
                // user agrees
                if (!PodeDescartar()) {
                    focar(c.controle);
                    return true;
                }
                Carregar(codigo);
            }
            break;
        }
    }
    return Form::FormKeyDown(e);
}

void CadastroBase::focar(const QString &nome)
{
    if (nome.isEmpty())
        return;
    if (QWidget *w = controle(nome))
        MostrarControle(w);
}

std::pair<QWidget *, QString> CadastroBase::CampoDaColuna(const QString &coluna) const
{
    for (const CampoCadastro &c : def_.campos)
        if (!c.campo.isEmpty() && c.campo.compare(coluna, Qt::CaseInsensitive) == 0)
            if (QWidget *w = controle(c.controle))
                return {w, c.rotulo};
    return {nullptr, {}};
}

// Asks before typed work is lost and returns true when the caller may load another record. The
// edit is then already cancelled. With no edit in progress there is nothing to ask.
bool CadastroBase::PodeDescartar()
{
    ClientDataSet &ds = *ds_;
    if (!editando())
        return true;
    FieldDataLink::UpdateRecord(DATASOURCE);
    // A new record counts as changed even if nothing was typed; an edited one only if a field
    // outside the key differs from its old value.
    bool mudou = ds.State() == DataSetState::Insert;
    for (int i = 0; i < ds.FieldCount() && !mudou; ++i) {
        const Field &f = ds.Fields(i);
        // the key typed is the record asked for, not an edit of this one
        if (f.Calculated() || def_.chave.contains(f.FieldName(), Qt::CaseInsensitive))
            continue;
        mudou = f.Value() != f.OldValue();
    }
    // Não by default: an Enter too many keeps the work
    if (mudou && !Dialogs::Confirm(QStringLiteral("Atenção: As alterações deste registro ainda não foram gravadas !\r"
                                                   "Deseja descartá-las ?"),
                                   QString(), Dialogs::No))
        return false;
    ds.Cancel();
    return true;
}

// Returns false when no record has this code. The query has been reopened all the same, so the
// previous record is no longer on show.
bool CadastroBase::Carregar(const QVariant &codigo)
{
    QVariantList key = chavePai();
    key << codigo;
    const bool achou = AbrirConsulta(*sql_, *ds_, key);
    AtualizarBotoes();
    return achou;
}

// Finds the next code within the parent key, or over the whole table when codigoDaTabela is set.
// If the highest code is 41 it returns 42. The number is not reserved, so two workstations can get
// the same one; Grava deals with that.
long long CadastroBase::maiorMaisUm()
{
    const QString campo = def_.chave.last();
    QString sql = QStringLiteral("SELECT MAX(%1) AS ULTIMO FROM %2").arg(campo, def_.tabela);
    const QVariantList pai = def_.codigoDaTabela ? QVariantList{} : chavePai();
    for (int i = 0; i < pai.size(); ++i)
        sql += (i ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) + QStringLiteral("%1 = :%1").arg(def_.chave[i]);
    Query.Close();
    Query.setSQL(sql);
    for (int i = 0; i < pai.size(); ++i)
        Query.setParam(def_.chave[i], pai[i]);
    Query.Open();
    const long long maior = dbvalue::toInt(Query.value(QStringLiteral("ULTIMO")));
    Query.Close();
    return maior + 1;
}

long long CadastroBase::Ultimo()
{
    // shown only: the generator is drawn by the save, so a record never
    // written takes no number
    if (def_.codigo == ModoCodigo::Gerador)
        return ValorSeguinteGerador(*conn_, def_.gerador);
    return maiorMaisUm();
}

// Handles only the new record; other tags go to the base class. The parent key and the code are
// filled in before NovoRegistro, so a derived form finds them in place and can build on them.
void CadastroBase::Manutencao(ClientDataSet &dados, int tag)
{
    if (tag != 2) {
        ManutencaoBase::Manutencao(dados, tag);
        return;
    }
    if (!dados.Active()) {
        QVariantList key = chavePai();
        key << 0;
        AbrirConsulta(*sql_, dados, key);
    }
    dados.Append();
    const QVariantList pai = chavePai();
    for (int i = 0; i < pai.size(); ++i)
        dados.FieldByName(def_.chave[i]).setValue(pai[i]);
    // This number is provisional. Grava determines it again inside its transaction, so the record
    // may be stored under a higher code than the one shown here.
    if (def_.codigo != ModoCodigo::Digitado)
        dados.FieldByName(def_.chave.last()).setAsInteger(Ultimo());
    NovoRegistro(dados);
    // The focus goes to the field the definition names, else to the code when the user types it,
    // else to the name field.
    QString foco = def_.focoNovo;
    if (foco.isEmpty()) {
        const QString alvo = def_.codigo == ModoCodigo::Digitado ? def_.chave.last() : def_.campoNome;
        for (const CampoCadastro &c : def_.campos)
            if (c.campo.compare(alvo, Qt::CaseInsensitive) == 0)
                foco = c.controle;
    }
    focar(foco);
    AtualizarBotoes();
}

// The first field gets the focus and then loses it to the name field if the register shows one.
// The first call thus matters only for registers without it.
void CadastroBase::FocarEdicao()
{
    focar(def_.campos.empty() ? QString() : def_.campos.front().controle);
    for (const CampoCadastro &c : def_.campos)
        if (c.campo.compare(def_.campoNome, Qt::CaseInsensitive) == 0)
            focar(c.controle);
}

// An empty edit means that the secret stays as stored, since the form does not show the current
// one. Only text actually typed is sealed and written to the column.
void CadastroBase::selarSegredos()
{
    for (auto &[campo, edit] : segredos_) {
        const QString typed = edit->text().trimmed();
        if (!typed.isEmpty())
            ds_->FieldByName(campo).setAsString(Deployment::current().seal(typed));
    }
}

// Stamps who saves, where and when. It runs before Post, so the stamp is written together with the
// row. Audit columns that the dataset does not contain are skipped.
void CadastroBase::CarimbarAuditoria(ClientDataSet &dados)
{
    const ColunasAuditoria &a = def_.auditoria;
    if (!a.ativa())
        return;
    const QString terminal = NomeTerminal.isEmpty() ? QSysInfo::machineHostName() : NomeTerminal;
    auto put = [&](const QString &col, const QVariant &v) {
        if (Field *f = dados.FindField(col))
            f->setValue(v);
    };
    put(a.usuario, NomeProprio(UsuarioAtual));
    put(a.terminal, a.terminalNomeProprio ? NomeProprio(terminal) : terminal);
    // the server's clock: every workstation stamps the same time
    StoredProc relogio(conn_);
    relogio.StoredProcName = QStringLiteral("SP_DATAHORA");
    const QDateTime servidor = DataHoraServidor(relogio);
    put(a.data, servidor.date());
    const QTime agora = servidor.time();
    // The time column may be a real time or text. A time column gets 14:05:09 without
    // milliseconds, and a text column the string "14:05:09".
    if (Field *f = dados.FindField(a.hora)) {
        if (f->DataType() == FieldType::Time)
            f->setValue(QTime(agora.hour(), agora.minute(), agora.second()));
        else
            f->setAsString(agora.toString(QStringLiteral("hh:mm:ss")));
    }
}

// Undoes a failed save in two steps: Cancel ends an edit still open, and CancelUpdates drops the
// change already posted. Then the insert or edit is started again and refilled by field position,
// so valores must be in the dataset's field order. Calculated fields are not written.
void CadastroBase::restaurar(bool inserindo, int registro, const std::vector<QVariant> &valores)
{
    // back to what the user typed, still being edited
    ClientDataSet &ds = *ds_;
    if (ds.State() == DataSetState::Edit || ds.State() == DataSetState::Insert)
        ds.Cancel();
    ds.CancelUpdates();
    if (inserindo) {
        ds.Append();
    } else {
        ds.setRecNo(registro);
        ds.Edit();
    }
    for (int i = 0; i < ds.FieldCount() && i < int(valores.size()); ++i) {
        Field &f = ds.Fields(i);
        if (!f.Calculated())
            f.setValue(valores[size_t(i)]);
    }
}

// Runs inside the transaction, after code and stamp are set and before Post, so changes to the
// record are still saved. An exception thrown by an override stops the save and the typed values
// return.
void CadastroBase::AntesDeGravar(Connection &, ClientDataSet &, bool) {}

// Called only after a successful save, once Grava's own transaction scope has ended; nothing done
// here can undo the record.
void CadastroBase::DepoisDeGravar(bool) {}

// Saves the record and returns true once it is written. A refusal is shown or held by recusar and
// returns false, while other errors are thrown on. In both cases the record is back in edit with
// its typed values.
bool CadastroBase::Grava()
{
    ClientDataSet &ds = *ds_;
    FieldDataLink::UpdateRecord(DATASOURCE);
    if (!editando())
        return false;
    // Secrets are sealed before the snapshot below, so a restored record still carries them.
    selarSegredos();
    const bool inserindo = ds.State() == DataSetState::Insert;
    const int registro = ds.RecNo();
    // The snapshot is taken before code and stamp are set. Each new try and each failure starts
    // again from these values.
    std::vector<QVariant> valores;
    for (int i = 0; i < ds.FieldCount(); ++i)
        valores.push_back(ds.Fields(i).Value());

    const auto anterior = ds.OnReconcileError; // a shared dataset keeps its own
    for (int tentativa = 1;; ++tentativa) {
        std::optional<DbError> recusa;
        bool gravou = false;
        try {
            // the one transaction of the save: the code, the row, the stamp
            TransactionScope tx(*conn_);
            // The final code is determined here, inside the transaction and again on each try. A
            // code typed by the user is left alone.
            if (inserindo && def_.codigo == ModoCodigo::MaiorMaisUm)
                ds.FieldByName(def_.chave.last()).setAsInteger(maiorMaisUm());
            else if (inserindo && def_.codigo == ModoCodigo::Gerador)
                ds.FieldByName(def_.chave.last()).setAsInteger(ProximoValorGerador(*conn_, def_.gerador));
            CarimbarAuditoria(ds);
            ArmazenarDocumentos(ds); // one stored form of CPF and CNPJ, whatever was typed
            AntesDeGravar(*conn_, ds, inserindo);
            ds.Post();
            // The handler refers to the refusal of this one try, so it is set anew in each pass
            // and removed before the pass ends.
            ds.OnReconcileError = [&](ClientDataSet &, const DbError &e, UpdateKind, ReconcileAction &a) {
                recusa = e;
                a = ReconcileAction::Abort;
            };
            const int erros = ds.ApplyUpdates(0);
            ds.OnReconcileError = anterior;
            if (erros == 0) {
                tx.commit();
                gravou = true;
            }
        } catch (...) {
            ds.OnReconcileError = anterior;
            restaurar(inserindo, registro, valores);
            AtualizarBotoes();
            throw;
        }
        if (gravou) {
            AtualizarBotoes();
            DepoisDeGravar(inserindo);
            return true;
        }
        restaurar(inserindo, registro, valores);
        // Only a duplicate key on an insert with an automatic code is worth another try. If 42 was
        // taken meanwhile, the next pass reads 42 as the highest and tries 43. The fifth refusal
        // is told to the user.
        if (recusa && recusa->kind() == DbError::Kind::UniqueKey && inserindo &&
            def_.codigo != ModoCodigo::Digitado && tentativa < kTentativasCodigo)
            continue; // another workstation took the code meanwhile
        if (recusa)
            recusar(*recusa);
        AtualizarBotoes();
        return false;
    }
}

void CadastroBase::recusar(const DbError &erro)
{
    if (numaTransacao_)
        recusaAdiada_ = erro; // told once the transaction has ended
    else
        MostrarRecusa(erro);
}

// Saves the record and the work in tambem, such as detail rows, under one outer transaction. Both
// must succeed before the commit, and the whole block is repeated when it meets a conflict that
// can be retried. Refusals are held back and shown once at the end.
bool CadastroBase::GravarNumaTransacao(const std::function<void(Connection &)> &tambem)
{
    recusaAdiada_.reset();
    bool gravou = false;
    numaTransacao_ = true;
    try {
        gravou = RepetirEmConflito(*conn_, [&] {
            recusaAdiada_.reset();
            TransactionScope tx(*conn_);
            // The qualified call skips an override of Grava in the derived form. An override that
            // itself calls this method would otherwise never stop calling itself.
            if (!CadastroBase::Grava()) {
                // Grava reports a refusal by returning false, which RepetirEmConflito would take
                // for a final answer. Throwing it lets the block run again, and only while the
                // record is still being edited with its values restored.
                if (recusaAdiada_ && ConflitoRepetivel(*recusaAdiada_) && editando())
                    throw *recusaAdiada_;
                return false;
            }
            if (tambem)
                tambem(*conn_);
            tx.commit();
            return true;
        });
    } catch (const DbError &e) {
        gravou = false;
        recusaAdiada_ = e;
    }
    numaTransacao_ = false;
    if (!gravou) {
        if (!editando() && ds_->Active())
            ds_->CancelUpdates(); // the rows are back as they were read before the save
        AtualizarBotoes();
        // a line number (item, instalment) that another workstation took
        // meanwhile: the document changed under this one
        if (recusaAdiada_)
            MostrarRecusa(recusaAdiada_->kind() == DbError::Kind::UniqueKey ? RegistroAlteradoPorOutroUsuario()
                                                                             : *recusaAdiada_);
    }
    return gravou;
}


// The search form lives only for this call. It is given Qt::Dialog along with its new parent,
// because a widget that gets a parent without a window flag becomes part of that parent. An empty
// code means nothing was chosen and the current record stays.
void CadastroBase::AbrirPesquisa()
{
    if (!def_.pesquisa)
        return;
    std::unique_ptr<Form> f = def_.pesquisa();
    // over this form, which takes the keys again when the search closes
    f->setParent(this, f->windowFlags() | Qt::Dialog);
    const QString codigo = ExecutarPesquisa(*f);
    activateWindow();
    if (!codigo.isEmpty())
        Carregar(codigo);
}

std::unique_ptr<ListagemCadastro> CadastroBase::NovaListagem() { return std::make_unique<ListagemCadastro>(); }

void CadastroBase::Listagem()
{
    // The listing is kept in a member after printing because UltimaListagem returns its document.
    // Each new listing destroys the previous one and with it any pointer obtained earlier.
    listagem_ = NovaListagem();
    ListagemCadastro &l = *listagem_;
    l.Titulo = def_.tituloListagem.isEmpty() ? def_.titulo.toUpper() : def_.tituloListagem;
    l.Limite = def_.limiteListagem;
    l.EstiloAntigo = def_.estiloListagemAntigo;
    l.Zoom = def_.zoomListagem;
    l.contexto.EmpresaAtual = EmpresaAtual;
    l.contexto.EmpresaFantasia = EmpresaFantasia;
    if (!def_.sqlListagem.isEmpty()) {
        l.SQL = def_.sqlListagem;
    } else {
        // Without SQL of its own, the register lists code and name in name order, limited to the
        // current parent key. For a table T with the key EMPRESA, CODIGO this selects CODIGO and
        // the name column from T WHERE EMPRESA = :EMPRESA.
        QString sql = QStringLiteral("SELECT %1,%2 FROM %3").arg(def_.chave.last(), def_.campoNome, def_.tabela);
        const QVariantList pai = chavePai();
        for (int i = 0; i < pai.size(); ++i) {
            sql += (i ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) +
                   QStringLiteral("%1 = :%1").arg(def_.chave[i]);
            l.ParametrosSQL.insert(def_.chave[i], pai[i]);
        }
        l.SQL = sql + QStringLiteral(" ORDER BY ") + def_.campoNome;
    }
    // The hook comes after title, limits and SQL are filled in, so a derived form can still
    // replace them before printing.
    PrepararListagem(l);
    FonteBancoDados fonte(conn_);
    l.setFonte(&fonte);
    l.Imprimir();
    // The row source is a local object while the listing lives on in the form, so it is detached
    // before it goes out of scope.
    l.setFonte(nullptr);
}

// Null until the first listing has been made. The document belongs to the form, so the pointer
// must not be kept beyond the next call of Listagem.
const ReportDocument *CadastroBase::UltimaListagem() const
{
    return listagem_ ? &listagem_->RELATORIO.Documento() : nullptr;
}
