/*
 * Keeps the release notes of each system: a register form to add, change, print and announce them,
 * and a search that picks one. Both work on the one documentation dataset of the configuration
 * module, so the search hands its pick over by reopening that dataset rather than by returning a
 * value. The form opens with no row, and a row arrives through the search or through a new
 * release. Saving applies the row, and for a new release also the system's entry in CONFIG, under
 * one transaction. Printing reads the saved row back from the database.
 */
#include "version_register.h"

#include "version_notice.h"
#include "version_printout.h"

#include "core/access/form_launcher.h"
#include "core/data/connection.h"
#include "core/kernel/area_data_modules.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/report/text_report.h"
#include "core/ui/data_link.h"
#include "core/ui/db_controls.h"
#include "core/ui/dialogs.h"

#include <QDate>
#include <QDateTime>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <stdexcept>

namespace {

// Throws when the module is not there. The form's constructor goes through here to bind its
// controls, so TDMConfig must be created before the form.
TDMConfig &modulo()
{
    if (!DMConfig)
        throw std::logic_error("o módulo de configuração (TDMConfig) não foi criado");
    return *DMConfig;
}

// the documentation dataset opened on one release (empty texts: no row)
void abrirDocumentacao(const QString &sistema, const QString &release)
{
    AbrirConsulta(modulo().SQL_DOCUMENTACAO, modulo().DOCUMENTACAO, {sistema, release});
}

} // namespace

// ---------------------------------------------------------------- search

DefinicaoPesquisa TPESQUISA_DOCUMENTACAO::definicao()
{
    DefinicaoPesquisa d;
    d.classe = QStringLiteral("TPESQUISA_DOCUMENTACAO");
    d.titulo = QStringLiteral("Documentação Versão");
    // STARTING WITH matches a prefix, so a partly typed system name finds its rows. Within a
    // system the highest release comes first, which is the latest date for releases written as
    // year, month and day.
    d.sql = QStringLiteral("SELECT * FROM VERSAO WHERE SISTEMA STARTING WITH :SISTEMA \n"
                           "ORDER BY SISTEMA,RELEASE_SISTEMA DESC");
    d.campoChave = QStringLiteral("SISTEMA");
    d.campoNome = QStringLiteral("SISTEMA");
    d.avisoListaVazia = QStringLiteral("NENHUM REGISTRO SELECIONADO !!!");
    d.colunas = {{QStringLiteral("SISTEMA"), QStringLiteral("Sistema"), 160},
                 {QStringLiteral("RELEASE_SISTEMA"), QStringLiteral("Release"), 90},
                 {QStringLiteral("VERSAO"), QStringLiteral("Versão"), 90}};
    d.altura = 560;
    return d;
}

TPESQUISA_DOCUMENTACAO::TPESQUISA_DOCUMENTACAO(QWidget *parent) : PesquisaBase(definicao(), nullptr, parent)
{
    mDocumentacao = new DBMemo(QStringLiteral("mDocumentacao"), DataSource_, QStringLiteral("DOCUMENTACAO"), this);
    mDocumentacao->setControlReadOnly(true);
    mDocumentacao->setReadOnly(true);
    mDocumentacao->setFocusPolicy(Qt::NoFocus);
    // Places the memo just before SB in the base form's layout. Its stretch of 1 lets it share the
    // spare height.
    if (auto *l = qobject_cast<QVBoxLayout *>(layout()))
        l->insertWidget(l->indexOf(SB), mDocumentacao, 1);
}

void TPESQUISA_DOCUMENTACAO::FormClose(CloseAction &action)
{
    // The picked row is read before the base FormClose runs. DMConfig is tested here instead of
    // calling modulo(), so closing the search without the module does nothing rather than throw.
    if (ModalResult() == mrOk && PESQUISA.Active() && !PESQUISA.IsEmpty() && DMConfig)
        abrirDocumentacao(PESQUISA.FieldByName(QStringLiteral("SISTEMA")).AsString(),
                          PESQUISA.FieldByName(QStringLiteral("RELEASE_SISTEMA")).AsString());
    PesquisaBase::FormClose(action);
}

// ---------------------------------------------------------------- register

TCADVersao::TCADVersao(QWidget *parent) : ManutencaoBase(parent)
{
    setObjectName(QStringLiteral("TCADVersao"));
    setCaption(QStringLiteral("Documentação Versão"));
    setKeyPreview(true);
    setNavigationKeys(true);
    setAvisoSair(QStringLiteral("Atenção: Grave as Informações Antes de Sair !"));
    // Bound to the module's dataset itself, not to a copy: whatever abrirDocumentacao opens, from
    // here or from the search, is what the controls show.
    DATASOURCE = new DataSource(&modulo().DOCUMENTACAO, this);
    setAutoEdit(DATASOURCE, false);

    MontarAcoes(DATASOURCE, {2, 3, 4, 5, 6, 7, 8, 9});
    MontarBarraTeclas({QStringLiteral("F2 - Novo"), QStringLiteral("F3 - Alterar"), QStringLiteral("F4 - Excluir"),
                       QStringLiteral("F5 - Gravar"), QStringLiteral("F6 - Cancelar"), QStringLiteral("F7 - Consultar"),
                       QStringLiteral("F8 - Imprimir"), QStringLiteral("F9 - Sair")});

    auto *l = new QVBoxLayout(this);
    l->addWidget(TB_OPCAO);
    auto *g = new QGridLayout;
    dbRelease = new DBEdit(QStringLiteral("dbRelease"), DATASOURCE, QStringLiteral("RELEASE_SISTEMA"), this);
    // Up to eight digits, each optional, which fits the year, month and day text that Manutencao
    // proposes.
    dbRelease->setEditMask(QStringLiteral("99999999;0;_"));
    dbVersao = new DBEdit(QStringLiteral("dbVersao"), DATASOURCE, QStringLiteral("VERSAO"), this);
    cboSistema = new DBComboBox(QStringLiteral("cboSistema"), DATASOURCE, QStringLiteral("SISTEMA"),
                                SistemasDaInstalacao(), this);
    cboSistema->setValueLength(100);
    dbDocumentacao = new DBMemo(QStringLiteral("dbDocumentacao"), DATASOURCE, QStringLiteral("DOCUMENTACAO"), this);
    cmdEnviar = new QPushButton(QStringLiteral("Enviar"), this);
    cmdEnviar->setObjectName(QStringLiteral("cmdEnviar"));
    cmdEnviar->setAutoDefault(false);
    g->addWidget(new QLabel(QStringLiteral("Release"), this), 0, 0);
    g->addWidget(dbRelease, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Versão"), this), 0, 2);
    g->addWidget(dbVersao, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Sistema"), this), 0, 4);
    g->addWidget(cboSistema, 0, 5);
    g->addWidget(cmdEnviar, 0, 6);
    g->addWidget(new QLabel(QStringLiteral("Documentação"), this), 1, 0, 1, 7);
    g->addWidget(dbDocumentacao, 2, 0, 1, 7);
    l->addLayout(g, 1);
    l->addWidget(SB_OPCAO);

    // activated is emitted only when the user picks an item, so a box that changes because the
    // dataset moved to another row does not run the CONFIG query.
    connect(cboSistema, &QComboBox::activated, this, [this](int) { EscolherSistema(); });
    connect(cmdEnviar, &QPushButton::clicked, this, [] { AbrirFormulario(QStringLiteral("TfrmEnviarVersao")); });
    resize(760, 520);
}

ClientDataSet &TCADVersao::dados() const { return modulo().DOCUMENTACAO; }

DireitosCadastro TCADVersao::direitos() const
{
    return DireitosDoFormulario(QStringLiteral("TCADVersao"));
}

// Clears the flag and opens the dataset without a row before the buttons are refreshed, because
// the module's dataset outlives the form and could still hold an earlier release.
void TCADVersao::FormShow()
{
    releaseNova_ = false;
    abrirDocumentacao(QString(), QString());
    AtualizarBotoes();
    Form::FormShow();
}

void TCADVersao::FormClose(CloseAction &action)
{
    ManutencaoBase::FormClose(action);
    dados().Close();
}

// Takes over tag 2 only. The flag is raised after Append, and ReleaseNova() also asks for
// editando(), so a cancelled insert does not count as a new release even while the flag is still
// up.
void TCADVersao::Manutencao(ClientDataSet &d, int tag)
{
    if (tag != 2) {
        ManutencaoBase::Manutencao(d, tag);
        return;
    }
    const QDate hoje = QDate::currentDate();
    // The zero padding keeps the text at eight characters and in date order: 5 March 2024 gives
    // 20240305, not 202435.
    const QString release = PadL(QString::number(hoje.year()), 4, QLatin1Char('0')) +
                            PadL(QString::number(hoje.month()), 2, QLatin1Char('0')) +
                            PadL(QString::number(hoje.day()), 2, QLatin1Char('0'));
    d.Append();
    d.FieldByName(QStringLiteral("RELEASE_SISTEMA")).setAsString(release);
    releaseNova_ = true;
    dbRelease->setFocus();
    AtualizarBotoes();
}

void TCADVersao::EscolherSistema()
{
    // Moves what is still only in the controls into the row first, so the lookup works with the
    // row up to date.
    FieldDataLink::UpdateRecord(DATASOURCE);
    // Lower-cased as in Grava, so that both address the same CONFIG row.
    const QString sistema = cboSistema->currentText().trimmed().toLower();
    Query q(&VIVudorov->CONEXAO);
    q.setSQL(QStringLiteral("select release_sys,versao from config where sistema = :SISTEMA"));
    q.setParam(QStringLiteral("SISTEMA"), sistema);
    q.Open();
    // A release already saved keeps its own version when its system is changed. A system that
    // CONFIG does not have leaves the field as it is.
    if (dados().State() == DataSetState::Insert && !q.IsEmpty())
        dados().FieldByName(QStringLiteral("VERSAO")).setAsString(dbvalue::toString(q.value(QStringLiteral("VERSAO"))).trimmed());
}

// Answers false both when nothing is being edited and when the database refuses the row. Only a
// refusal shows a message.
bool TCADVersao::Grava()
{
    FieldDataLink::UpdateRecord(DATASOURCE);
    if (!editando())
        return false;
    ClientDataSet &d = dados();
    // only "Novo" appends: a row being inserted is a new release
    const bool nova = d.State() == DataSetState::Insert;
    // Post ends the insert state, which is why nova is worked out before it. The key fields are
    // read afterwards, from the posted row.
    d.Post();
    const QString release = d.FieldByName(QStringLiteral("RELEASE_SISTEMA")).AsString().trimmed();
    const QString sistema = d.FieldByName(QStringLiteral("SISTEMA")).AsString().trimmed();
    Connection &c = VIVudorov->CONEXAO;
    std::optional<DbError> recusa;
    {
        // The block ends the transaction before a refusal or the reminder is shown, so it does not
        // stay open while the user reads a message.
        TransactionScope tx(c);
        if (nova) {
            // the program release only: the database's own release moves
            // with the database updater
            Query q(&c);
            q.setSQL(QStringLiteral("update config set release_sys = :release_sys where sistema = :sistema"));
            q.setParam(QStringLiteral("release_sys"), release);
            q.setParam(QStringLiteral("sistema"), sistema.toLower());
            q.ExecSQL();
        }
        // A refusal skips the commit, so the CONFIG update made just above is not kept without its
        // row. releaseNova_ then stays as it was, since the release is still unsaved.
        recusa = AplicarOuDesfazer(d);
        if (!recusa)
            tx.commit();
    }
    if (recusa) {
        MostrarRecusa(*recusa);
        AtualizarBotoes();
        return false;
    }
    releaseNova_ = false;
    if (nova)
        Dialogs::Warning(QStringLiteral("Não esqueça de mudar a variavel(compilacao) do sistema !!!"));
    AtualizarBotoes();
    return true;
}

// The result of the search is not looked at here: its FormClose has already reopened the dataset
// when a row was picked.
void TCADVersao::AbrirPesquisa()
{
    TPESQUISA_DOCUMENTACAO pesquisa;
    AplicarAparencia(pesquisa);
    ExecutarPesquisa(pesquisa);
    releaseNova_ = false;
    AtualizarBotoes();
}

void TCADVersao::Listagem()
{
    ClientDataSet &d = dados();
    if (!d.Active() || d.IsEmpty())
        return;
    // Reads the row again by its key, so the print shows what is stored and not edits still
    // pending. A release that was never saved finds no row and prints nothing.
    Query q(&VIVudorov->CONEXAO);
    q.setSQL(QStringLiteral("SELECT SISTEMA,RELEASE_SISTEMA,DOCUMENTACAO FROM VERSAO WHERE SISTEMA = :SISTEMA AND "
                            "RELEASE_SISTEMA = :RELEASE"));
    q.setParam(QStringLiteral("SISTEMA"), d.FieldByName(QStringLiteral("SISTEMA")).AsString());
    q.setParam(QStringLiteral("RELEASE"), d.FieldByName(QStringLiteral("RELEASE_SISTEMA")).AsString());
    q.Open();
    if (q.IsEmpty())
        return;
    TextReport rel;
    ImprimirDocumentacaoVersao(rel, EmpresaFantasia, dbvalue::toString(q.value(QStringLiteral("SISTEMA"))).trimmed(),
                               dbvalue::toString(q.value(QStringLiteral("RELEASE_SISTEMA"))).trimmed(),
                               dbvalue::toString(q.value(QStringLiteral("DOCUMENTACAO"))),
                               QDateTime::currentDateTime());
}
