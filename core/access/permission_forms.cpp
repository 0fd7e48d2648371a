#include "permission_forms.h"

#include "form_launcher.h"
#include "permission_report.h"
#include "user_data_module.h"

#include "core/forms/register_form.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/ui/data_link.h"
#include "core/ui/db_controls.h"
#include "core/ui/db_grid.h"
#include "core/ui/dialogs.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>
#include <stdexcept>

namespace {

const QString AvisoGravar = QStringLiteral("Atenção: Grave as Informações !");

TDMUsuario &dmu()
{
    if (!DMUsuario)
        throw std::logic_error("DMUsuario não foi criado");
    return *DMUsuario;
}

Connection *conexao()
{
    if (!VIVudorov)
        throw std::logic_error("permissões sem conexão: o módulo de dados principal não foi criado");
    return &VIVudorov->CONEXAO;
}

bool editandoDados(const ClientDataSet &ds)
{
    return ds.State() == DataSetState::Edit || ds.State() == DataSetState::Insert;
}

QString simNao(ClientDataSet &ds, const char *campo)
{
    const bool sim = ds.FieldByName(QString::fromLatin1(campo)).AsString().trimmed().toUpper() == QLatin1String("S");
    return sim ? QStringLiteral("SIM") : QStringLiteral("NÃO");
}

// Writes the pending changes of `ds`. A row the database refuses (removed or
// changed by another workstation meanwhile) brings the rows back as they were
// loaded, and the refusal goes on to the error handler with the database's
// own text.
void aplicar(ClientDataSet &ds)
{
    if (const std::optional<DbError> recusa = AplicarOuDesfazer(ds))
        throw *recusa;
}

// the status bar naming the function keys, one panel each
QStatusBar *barraTeclas(QWidget *dono, const QStringList &teclas)
{
    auto *sb = new QStatusBar(dono);
    sb->setObjectName(QStringLiteral("SB_OPCAO"));
    sb->setSizeGripEnabled(false);
    for (int i = 0; i < teclas.size(); ++i) {
        auto *painel = new QLabel(teclas[i], sb);
        painel->setObjectName(QStringLiteral("SB_Panel%1").arg(i));
        painel->setMinimumWidth(90);
        sb->addWidget(painel);
    }
    return sb;
}

QLabel *painel(const QString &nome, QWidget *dono)
{
    auto *p = new QLabel(dono);
    p->setObjectName(nome);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Sunken);
    return p;
}

} // namespace

// ---------------------------------------------------------------- TPERMISSAO

TPERMISSAO::TPERMISSAO(QWidget *parent)
    : Form(parent), SQL_ACESSO(conexao()), DSP_ACESSO(&SQL_ACESSO), ACESSO(&DSP_ACESSO), SQL_USUARIO(conexao())
{
    setObjectName(QStringLiteral("TPERMISSAO"));
    setCaption(QStringLiteral("MANUTENÇÃO DE PERMISSÕES DE USUÁRIOS"));
    setWindowState(windowState() | Qt::WindowMaximized);
    setNavigationKeys(true);

    SQL_ACESSO.setSQL(QStringLiteral(
        "SELECT ACSS.USUARIO, ACSS.ITEM, ACSS.HABILITAR, MNU.DESCRICAO AS MENU, ACSS.INCLUIR, ACSS.ALTERAR, "
        "ACSS.DELETAR FROM USUARIO_ACESSO ACSS INNER JOIN MENU MNU ON (MNU.ITEM = ACSS.ITEM) "
        "WHERE ACSS.USUARIO = :USUARIO AND MNU.DESCRICAO STARTING WITH :DESCRICAO ORDER BY MNU.DESCRICAO"));
    DSP_ACESSO.tableName = QStringLiteral("USUARIO_ACESSO");
    DSP_ACESSO.keyFields = {QStringLiteral("USUARIO"), QStringLiteral("ITEM")};
    ACESSO.Name = QStringLiteral("ACESSO");
    for (const char *campo : {"HABILITAR_MENU", "BOTAO_INCLUIR", "BOTAO_ALTERAR", "BOTAO_EXCLUIR"})
        ACESSO.AddCalculatedField(QString::fromLatin1(campo), FieldType::String, 3);
    ACESSO.OnCalcFields = [](ClientDataSet &ds) {
        ds.FieldByName(QStringLiteral("HABILITAR_MENU")).setAsString(simNao(ds, "HABILITAR"));
        ds.FieldByName(QStringLiteral("BOTAO_INCLUIR")).setAsString(simNao(ds, "INCLUIR"));
        ds.FieldByName(QStringLiteral("BOTAO_ALTERAR")).setAsString(simNao(ds, "ALTERAR"));
        ds.FieldByName(QStringLiteral("BOTAO_EXCLUIR")).setAsString(simNao(ds, "DELETAR"));
    };
    SQL_USUARIO.setSQL(QStringLiteral("Select USUARIO,NOME From Usuario Where USUARIO = :USUARIO"));
    DSACESSO = new DataSource(&ACESSO, this);
    DSACESSO->setObjectName(QStringLiteral("DSACESSO"));

    ActionList_Botoes = new ActionList(this, QStringLiteral("ActionList_Botoes"));
    AdicionarAcoesPadrao(ActionList_Botoes, {2, 3, 4, 5, 6, 7, 8, 9});
    ActionList_Botoes->OnExecute = [this](Action &a) { Manutencao(a.Tag()); };

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    TB_OPCAO = BarraAcoes(this, ActionList_Botoes,
                           {{"BT_Novo", 2}, {"BT_Alterar", 3}, {"BT_Excluir", 4}, {"", 0}, {"BT_Gravar", 5},
                            {"BT_Cancelar", 6}, {"BT_CONSULTA", 7}, {"", 0}, {"BT_IMPRIMIR", 8}, {"BT_Sair", 9}});
    raiz->addWidget(TB_OPCAO);

    auto *corpo = new QWidget(this);
    auto *grade = new QGridLayout(corpo);
    grade->setContentsMargins(12, 12, 12, 12);
    grade->setHorizontalSpacing(8);
    auto *lblUsuario = new QLabel(QStringLiteral("Usuário"), corpo);
    txtUsuario = new QLineEdit(corpo);
    txtUsuario->setObjectName(QStringLiteral("txtUsuario"));
    txtUsuario->setValidator(new QIntValidator(0, 999999, txtUsuario));
    txtUsuario->setToolTip(QStringLiteral("Pressione [F1]"));
    txtUsuario->setFixedWidth(80);
    lblUsuario->setBuddy(txtUsuario);
    pnlNome = painel(QStringLiteral("pnlNome"), corpo);
    pnlNome->setMinimumWidth(320);
    auto *lblOpcao = new QLabel(QStringLiteral("Opção"), corpo);
    txtOpcao = new QLineEdit(corpo);
    txtOpcao->setObjectName(QStringLiteral("txtOpcao"));
    // the filter is a prefix of the description's 70 characters
    txtOpcao->setMaxLength(70);
    txtOpcao->setMinimumWidth(320);
    lblOpcao->setBuddy(txtOpcao);
    connect(txtOpcao, &QLineEdit::textEdited, this, [this](const QString &t) {
        const QString maiusculas = t.toUpper();
        if (maiusculas != t) {
            const int pos = txtOpcao->cursorPosition();
            txtOpcao->setText(maiusculas);
            txtOpcao->setCursorPosition(pos);
        }
        if (!maiusculas.isEmpty() && ACESSO.Active() && !ACESSO.IsEmpty() && !editando())
            ACESSO.Locate(QStringLiteral("MENU"), {maiusculas}, true, true);
    });
    grade->addWidget(lblUsuario, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    grade->addWidget(txtUsuario, 0, 1);
    grade->addWidget(pnlNome, 0, 2);
    grade->addWidget(lblOpcao, 1, 0, Qt::AlignRight | Qt::AlignVCenter);
    grade->addWidget(txtOpcao, 1, 1, 1, 2);
    grade->setColumnStretch(3, 1);

    dbgAcesso = new DBGrid(QStringLiteral("dbgAcesso"), DSACESSO, corpo);
    dbgAcesso->setColumns({{QStringLiteral("HABILITAR_MENU"), QStringLiteral("Acessar"), 70},
                           {QStringLiteral("MENU"), QStringLiteral("Menu"), 460},
                           {QStringLiteral("BOTAO_INCLUIR"), QStringLiteral("Incluir"), 70},
                           {QStringLiteral("BOTAO_ALTERAR"), QStringLiteral("Alterar"), 70},
                           {QStringLiteral("BOTAO_EXCLUIR"), QStringLiteral("Excluir"), 70}});
    dbgAcesso->horizontalHeader()->setStretchLastSection(true);
    connect(dbgAcesso, &QAbstractItemView::doubleClicked, this, [this] { EditarPermissao(); });
    grade->addWidget(dbgAcesso, 2, 0, 1, 4);
    grade->setRowStretch(2, 1);
    raiz->addWidget(corpo, 1);

    SB_OPCAO = barraTeclas(this, {QStringLiteral("F2 - Novo"), QStringLiteral("F3 - Alterar"), QStringLiteral("F4 - Excluir"),
                                  QStringLiteral("F5 - Gravar"), QStringLiteral("F6 - Cancelar"),
                                  QStringLiteral("F7 - Consultar"), QStringLiteral("F8 - Imprimir"),
                                  QStringLiteral("F9 - Sair")});
    raiz->addWidget(SB_OPCAO);

    connect(DSACESSO, &DataSource::stateChanged, this, &TPERMISSAO::AtualizarBotoes);
    connect(DSACESSO, &DataSource::dataChanged, this, &TPERMISSAO::AtualizarBotoes);
    AtualizarBotoes();
}

TPERMISSAO::~TPERMISSAO() = default;

bool TPERMISSAO::editando() const { return editandoDados(ACESSO); }

int TPERMISSAO::usuarioDigitado() const { return txtUsuario->text().trimmed().toInt(); }

void TPERMISSAO::AtualizarBotoes()
{
    const bool edit = editando();
    const bool temLinha = ACESSO.Active() && !ACESSO.IsEmpty();
    auto set = [&](int tag, bool on) {
        if (Action *a = acao(tag))
            a->setEnabled(on);
    };
    set(2, !edit);
    set(3, !edit && temLinha);
    set(4, !edit);
    set(5, edit);
    set(6, edit);
    set(7, !edit);
    set(8, !edit);
    set(9, !edit);
}

void TPERMISSAO::CarregarAcesso(int usuario, const QString &prefixo)
{
    // an empty prefix takes every item
    AbrirConsulta(SQL_ACESSO, ACESSO, {usuario, prefixo.isNull() ? QStringLiteral("") : prefixo});
    AtualizarBotoes();
}

void TPERMISSAO::FormShow()
{
    CarregarAcesso(0, QString());
    txtUsuario->setFocus();
    Form::FormShow();
}

bool TPERMISSAO::LocalizarUsuario()
{
    bool numero = false;
    const int codigo = txtUsuario->text().trimmed().toInt(&numero);
    if (numero && AbrirConsultaSQL(SQL_USUARIO, {codigo})) {
        pnlNome->setText(dbvalue::toString(SQL_USUARIO.value(QStringLiteral("NOME"))));
        CarregarAcesso(codigo, QString());
        return true;
    }
    // nothing of the user shown before stays beside a code that is not his
    pnlNome->clear();
    CarregarAcesso(0, QString());
    Dialogs::Warning(QStringLiteral("Atenção: Usuário não localizado !!!"));
    txtUsuario->setFocus();
    return false;
}

void TPERMISSAO::pesquisarUsuario()
{
    // A pick sends a Return to this field, which looks the code up and moves
    // on. Should it come in before the search has handed its pick over, it
    // is kept and acted on once the code is in the field.
    pesquisando_ = true;
    enterNaPesquisa_ = false;
    QString escolha;
    try {
        escolha = AbrirPesquisa(QStringLiteral("TPESQUISA_USUARIO"));
    } catch (...) {
        pesquisando_ = false;
        throw;
    }
    pesquisando_ = false;
    activateWindow(); // the keys come back to this form
    txtUsuario->setFocus();
    if (escolha.isEmpty())
        return;
    txtUsuario->setText(escolha);
    if (enterNaPesquisa_ && LocalizarUsuario())
        SelectNext(true);
}

void TPERMISSAO::EditarPermissao()
{
    if (!ACESSO.Active() || ACESSO.IsEmpty())
        return;
    if (editando()) {
        Dialogs::Warning(AvisoGravar);
        return;
    }
    const long long usuario = ACESSO.FieldByName(QStringLiteral("USUARIO")).AsInteger();
    const long long item = ACESSO.FieldByName(QStringLiteral("ITEM")).AsInteger();
    TDMUsuario &d = dmu();
    AbrirConsulta(d.SQL_ACESSO, d.ACESSO, {usuario, item});
    AbrirFormulario(QStringLiteral("TEditarPermissao"));
    activateWindow(); // the keys come back to this form
    ACESSO.Refresh();
    if (!ACESSO.IsEmpty() && !ACESSO.Locate(QStringLiteral("ITEM"), {item}))
        ACESSO.First();
    AtualizarBotoes();
    dbgAcesso->setFocus();
}

void TPERMISSAO::Manutencao(int tag)
{
    switch (tag) {
    case 3:
        ACESSO.Edit();
        break;
    case 5:
        aplicar(ACESSO);
        break;
    case 6:
        if (Dialogs::Confirm(QStringLiteral("Deseja Cancelar?")))
            ACESSO.Cancel();
        break;
    case 8:
        ImprimirPermissoes(usuarioDigitado(), RELATORIO);
        break;
    case 9:
        Close();
        break;
    default: // 2, 4 and 7 do nothing here
        break;
    }
    AtualizarBotoes();
}

bool TPERMISSAO::FormCloseQuery()
{
    if (editando()) {
        Dialogs::Warning(AvisoGravar);
        return false;
    }
    return Form::FormCloseQuery();
}

bool TPERMISSAO::FormKeyDown(QKeyEvent *e)
{
    if ((e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return Form::FormKeyDown(e);
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (pesquisando_) {
        // only the Return of the search's pick reaches this form meanwhile
        if (enter)
            enterNaPesquisa_ = true;
        return true;
    }
    QWidget *foco = focusWidget();
    if (foco == txtUsuario) {
        if (e->key() == Qt::Key_F1) {
            pesquisarUsuario();
            return true;
        }
        if (enter && !LocalizarUsuario())
            return true; // the focus stays on the code
    }
    if (foco == dbgAcesso) {
        if (enter) {
            EditarPermissao();
            return true;
        }
        if (e->key() == Qt::Key_Escape) {
            txtUsuario->setFocus();
            return true;
        }
    }
    // F5 reaches the form while the save is disabled: the filter
    if (e->key() == Qt::Key_F5 && ACESSO.Active() && !editando()) {
        CarregarAcesso(usuarioDigitado(), txtOpcao->text());
        return true;
    }
    return Form::FormKeyDown(e);
}

// ---------------------------------------------------------------- TEditarPermissao

TEditarPermissao::TEditarPermissao(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TEditarPermissao"));
    setCaption(QStringLiteral("PERMISSÕES"));
    setNavigationKeys(true);
    DSACESSO = new DataSource(&dmu().ACESSO, this);
    DSACESSO->setObjectName(QStringLiteral("DSACESSO"));

    ActionList_Botoes = new ActionList(this, QStringLiteral("ActionList_Botoes"));
    AdicionarAcoesPadrao(ActionList_Botoes, {3, 4, 5, 6, 9});
    ActionList_Botoes->OnExecute = [this](Action &a) { Manutencao(a.Tag()); };

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    TB_OPCAO = BarraAcoes(this, ActionList_Botoes,
                           {{"BT_Alterar", 3}, {"BT_Excluir", 4}, {"", 0}, {"BT_Gravar", 5}, {"BT_Cancelar", 6},
                            {"", 0}, {"BT_Sair", 9}});
    raiz->addWidget(TB_OPCAO);

    auto *corpo = new QWidget(this);
    auto *grade = new QGridLayout(corpo);
    grade->setContentsMargins(12, 12, 12, 12);
    grade->setHorizontalSpacing(8);
    dbDescricao = new DBText(QStringLiteral("dbDescricao"), DSACESSO, QStringLiteral("DESCRICAO"), corpo);
    dbDescricao->setFrameShape(QFrame::StyledPanel);
    dbDescricao->setMinimumWidth(360);
    grade->addWidget(dbDescricao, 0, 0, 1, 3);
    const QStringList opcoes = {QStringLiteral("SIM"), QStringLiteral("NÃO")};
    int linha = 1;
    auto escolha = [&](const char *nome, const char *campo, const QString &rotulo) {
        auto *l = new QLabel(rotulo, corpo);
        auto *c = new DBComboBox(QString::fromLatin1(nome), DSACESSO, QString::fromLatin1(campo), opcoes, corpo);
        c->setFixedWidth(80);
        l->setBuddy(c);
        grade->addWidget(l, linha, 0, Qt::AlignRight | Qt::AlignVCenter);
        grade->addWidget(c, linha, 1, Qt::AlignLeft);
        ++linha;
        return c;
    };
    dbHabilitar = escolha("dbHabilitar", "HABILITAR", QStringLiteral("Permitir"));
    dbIncluir = escolha("dbIncluir", "INCLUIR", QStringLiteral("Incluir"));
    dbAlterar = escolha("dbAlterar", "ALTERAR", QStringLiteral("Alterar"));
    dbDeletar = escolha("dbDeletar", "DELETAR", QStringLiteral("Excluir"));
    dbSuper = escolha("dbSuper", "SUPER", QStringLiteral("Super"));
    lblSuper = new QLabel(QStringLiteral("*Habilitar privilégio de super usuário neste módulo !"), corpo);
    lblSuper->setObjectName(QStringLiteral("lblSuper"));
    grade->addWidget(lblSuper, linha - 1, 2);
    grade->setColumnStretch(2, 1);
    grade->setRowStretch(linha, 1);
    raiz->addWidget(corpo, 1);

    SB_OPCAO = barraTeclas(this, {QStringLiteral("F3 - Alterar"), QStringLiteral("F4 - Excluir"), QStringLiteral("F5 - Gravar"),
                                  QStringLiteral("F6 - Cancelar"), QStringLiteral("F9 - Sair")});
    raiz->addWidget(SB_OPCAO);

    connect(DSACESSO, &DataSource::stateChanged, this, &TEditarPermissao::AtualizarBotoes);
    connect(DSACESSO, &DataSource::dataChanged, this, &TEditarPermissao::AtualizarBotoes);
    AtualizarBotoes();
}

TEditarPermissao::~TEditarPermissao() = default;

ClientDataSet &TEditarPermissao::acesso() const
{
    ClientDataSet *ds = DSACESSO->DataSet();
    if (!ds)
        throw std::logic_error("DMUsuario não foi criado");
    return *ds;
}

bool TEditarPermissao::editando() const
{
    const ClientDataSet *ds = DSACESSO->DataSet();
    return ds && editandoDados(*ds);
}

void TEditarPermissao::AtualizarBotoes()
{
    const ClientDataSet *ds = DSACESSO->DataSet();
    const bool edit = editando();
    const bool temLinha = ds && ds->Active() && !ds->IsEmpty();
    auto set = [&](int tag, bool on) {
        if (Action *a = acao(tag))
            a->setEnabled(on);
    };
    set(3, !edit && temLinha);
    set(4, !edit && temLinha);
    set(5, edit);
    set(6, edit);
    set(9, !edit);
}

void TEditarPermissao::FormShow()
{
    AtualizarBotoes();
    dbHabilitar->setFocus();
    Form::FormShow();
}

void TEditarPermissao::Manutencao(int tag)
{
    ClientDataSet &ds = acesso();
    switch (tag) {
    case 3:
        ds.Edit();
        dbHabilitar->setFocus();
        break;
    case 4:
        if (!Dialogs::Confirm(QStringLiteral("Confirma a Exclusão?")))
            return;
        ds.Delete();
        aplicar(ds);
        break;
    case 5:
        FieldDataLink::UpdateRecord(DSACESSO);
        aplicar(ds);
        break;
    case 6:
        if (Dialogs::Confirm(QStringLiteral("Deseja Cancelar?")))
            ds.Cancel();
        break;
    case 9:
        Close();
        break;
    default:
        break;
    }
    AtualizarBotoes();
}

bool TEditarPermissao::FormCloseQuery()
{
    if (editando()) {
        Dialogs::Warning(AvisoGravar);
        return false;
    }
    return Form::FormCloseQuery();
}

void TEditarPermissao::FormClose(CloseAction &action)
{
    if (ClientDataSet *ds = DSACESSO->DataSet())
        ds->Close();
    Form::FormClose(action);
}

void RegistrarFormulariosPermissao()
{
    FormRegistry::registrar(QStringLiteral("TPERMISSAO"), [] { return new TPERMISSAO; });
    FormRegistry::registrar(QStringLiteral("TEditarPermissao"), [] { return new TEditarPermissao; });
}
