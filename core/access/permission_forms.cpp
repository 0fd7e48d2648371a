#include "permission_forms.h"

#include "form_launcher.h"
#include "permission_report.h"
#include "user_data_module.h"
#include "user_password_piece.h"

#include "core/forms/register_form.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/ui/data_link.h"
#include "core/ui/db_controls.h"
#include "core/ui/db_grid.h"
#include "core/ui/dialogs.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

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

QString simNao(ClientDataSet &ds, const char *campo)
{
    const bool sim = ds.FieldByName(QString::fromLatin1(campo)).AsString().trimmed().toUpper() == QLatin1String("S");
    return sim ? QStringLiteral("SIM") : QStringLiteral("NÃO");
}

} // namespace

// ---------------------------------------------------------------- TPERMISSAO

TPERMISSAO::TPERMISSAO(QWidget *parent)
    : ManutencaoBase(parent), SQL_ACESSO(conexao()), DSP_ACESSO(&SQL_ACESSO), ACESSO(&DSP_ACESSO), SQL_USUARIO(conexao())
{
    setObjectName(QStringLiteral("TPERMISSAO"));
    setCaption(QStringLiteral("MANUTENÇÃO DE PERMISSÕES DE USUÁRIOS"));
    setWindowState(windowState() | Qt::WindowMaximized);
    setNavigationKeys(true);
    setAvisoSair(AvisoGravar);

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

    MontarAcoes(DSACESSO, {2, 3, 4, 5, 6, 7, 8, 9});

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    raiz->addWidget(TB_OPCAO);

    auto *corpo = new QWidget(this);
    auto *grade = new QGridLayout(corpo);
    grade->setContentsMargins(12, 12, 12, 12);
    grade->setHorizontalSpacing(8);
    auto *lblUsuario = new QLabel(QStringLiteral("Usuário"), corpo);
    // the code looked up by the form itself; Enter on a known user moves on
    Usuario = new UsuarioSenha(this, QStringLiteral("txtUsuario"), 999999, 0);
    Usuario->OnConsultar = [this] { return LocalizarUsuario(); };
    txtUsuario = Usuario->codigo;
    pnlNome = Usuario->nome;
    txtUsuario->setParent(corpo);
    pnlNome->setParent(corpo);
    txtUsuario->setToolTip(QStringLiteral("Pressione [F1]"));
    txtUsuario->setFixedWidth(80);
    lblUsuario->setBuddy(txtUsuario);
    pnlNome->setMinimumWidth(320);
    auto *lblOpcao = new QLabel(QStringLiteral("Opção"), corpo);
    txtOpcao = new QLineEdit(corpo);
    txtOpcao->setObjectName(QStringLiteral("txtOpcao"));
    // the filter is a prefix of the description's 70 characters (the
    // column's size once the rows are read)
    txtOpcao->setMaxLength(70);
    txtOpcao->setMinimumWidth(320);
    acceptTypableTextOnly(txtOpcao);
    upperCaseAsTyped(txtOpcao);
    lblOpcao->setBuddy(txtOpcao);
    connect(txtOpcao, &QLineEdit::textEdited, this, [this] {
        const QString t = txtOpcao->text();
        if (!t.isEmpty() && ACESSO.Active() && !ACESSO.IsEmpty() && !editando())
            ACESSO.Locate(QStringLiteral("MENU"), {t}, true, true);
    });
    grade->addWidget(lblUsuario, 0, 0, Qt::AlignRight | Qt::AlignVCenter);
    grade->addWidget(txtUsuario, 0, 1);
    grade->addWidget(pnlNome, 0, 2);
    grade->addWidget(lblOpcao, 1, 0, Qt::AlignRight | Qt::AlignVCenter);
    grade->addWidget(txtOpcao, 1, 1, 1, 2);
    grade->setColumnStretch(3, 1);
    // the code, the filter, then the grid
    setTabOrder(txtUsuario, txtOpcao);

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
    setTabOrder(txtOpcao, dbgAcesso);
    raiz->addWidget(corpo, 1);

    MontarBarraTeclas({QStringLiteral("F2 - Novo"), QStringLiteral("F3 - Alterar"), QStringLiteral("F4 - Excluir"),
                       QStringLiteral("F5 - Gravar"), QStringLiteral("F6 - Cancelar"), QStringLiteral("F7 - Consultar"),
                       QStringLiteral("F8 - Imprimir"), QStringLiteral("F9 - Sair")});
    raiz->addWidget(SB_OPCAO);
    AtualizarBotoes();
}

TPERMISSAO::~TPERMISSAO() = default;

int TPERMISSAO::usuarioDigitado() const { return txtUsuario->text().trimmed().toInt(); }

void TPERMISSAO::CarregarAcesso(int usuario, const QString &prefixo)
{
    // an empty prefix takes every item
    AbrirConsulta(SQL_ACESSO, ACESSO, {usuario, prefixo.isNull() ? QStringLiteral("") : prefixo});
    if (const Field *menu = ACESSO.FindField(QStringLiteral("MENU")); menu && menu->Size() > 0)
        txtOpcao->setMaxLength(menu->Size());
    AtualizarBotoes();
}

void TPERMISSAO::FormShow()
{
    CarregarAcesso(0, QString());
    txtUsuario->setFocus();
    ManutencaoBase::FormShow();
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

void TPERMISSAO::Listagem() { ImprimirPermissoes(usuarioDigitado(), RELATORIO); }

bool TPERMISSAO::FormKeyDown(QKeyEvent *e)
{
    if ((e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return ManutencaoBase::FormKeyDown(e);
    if (Usuario->tecla(e))
        return true;
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (focusWidget() == dbgAcesso) {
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
    return ManutencaoBase::FormKeyDown(e);
}

// ---------------------------------------------------------------- TEditarPermissao

TEditarPermissao::TEditarPermissao(QWidget *parent) : ManutencaoBase(parent)
{
    setObjectName(QStringLiteral("TEditarPermissao"));
    setCaption(QStringLiteral("PERMISSÕES"));
    setNavigationKeys(true);
    setAvisoSair(AvisoGravar);
    DSACESSO = new DataSource(&dmu().ACESSO, this);
    DSACESSO->setObjectName(QStringLiteral("DSACESSO"));

    MontarAcoes(DSACESSO, {3, 4, 5, 6, 9});

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    raiz->addWidget(TB_OPCAO);

    auto campo = [](const char *controle, const char *coluna, const QString &rotulo) {
        CampoCadastro c;
        c.controle = QString::fromLatin1(controle);
        c.campo = QString::fromLatin1(coluna);
        c.rotulo = rotulo;
        c.largura = 80;
        c.itens = {QStringLiteral("SIM"), QStringLiteral("NÃO")};
        return c;
    };
    CampoCadastro descricao = campo("dbDescricao", "DESCRICAO", QString());
    descricao.itens.clear();
    descricao.exibe = true;
    descricao.largura = 360;
    CampoCadastro super = campo("dbSuper", "SUPER", QStringLiteral("Super"));
    super.nota = QStringLiteral("*Habilitar privilégio de super usuário neste módulo !");
    super.nomeNota = QStringLiteral("lblSuper");
    raiz->addWidget(MontarCampos(std::vector<CampoCadastro>{descricao, campo("dbHabilitar", "HABILITAR", QStringLiteral("Permitir")),
                                                           campo("dbIncluir", "INCLUIR", QStringLiteral("Incluir")),
                                                           campo("dbAlterar", "ALTERAR", QStringLiteral("Alterar")),
                                                           campo("dbDeletar", "DELETAR", QStringLiteral("Excluir")), super},
                                 DSACESSO, this),
                    1);
    dbDescricao = findChild<DBText *>(QStringLiteral("dbDescricao"));
    dbHabilitar = findChild<DBComboBox *>(QStringLiteral("dbHabilitar"));
    dbIncluir = findChild<DBComboBox *>(QStringLiteral("dbIncluir"));
    dbAlterar = findChild<DBComboBox *>(QStringLiteral("dbAlterar"));
    dbDeletar = findChild<DBComboBox *>(QStringLiteral("dbDeletar"));
    dbSuper = findChild<DBComboBox *>(QStringLiteral("dbSuper"));
    lblSuper = findChild<QLabel *>(QStringLiteral("lblSuper"));

    MontarBarraTeclas({QStringLiteral("F3 - Alterar"), QStringLiteral("F4 - Excluir"), QStringLiteral("F5 - Gravar"),
                       QStringLiteral("F6 - Cancelar"), QStringLiteral("F9 - Sair")});
    raiz->addWidget(SB_OPCAO);
    AtualizarBotoes();
}

TEditarPermissao::~TEditarPermissao() = default;

void TEditarPermissao::FormShow()
{
    AtualizarBotoes();
    dbHabilitar->setFocus();
    ManutencaoBase::FormShow();
}

void TEditarPermissao::FocarEdicao() { dbHabilitar->setFocus(); }

void TEditarPermissao::FormClose(CloseAction &action)
{
    if (ClientDataSet *ds = DSACESSO->DataSet())
        ds->Close();
    ManutencaoBase::FormClose(action);
}

[[gnu::cold]] void RegistrarFormulariosPermissao()
{
    FormRegistry::registrar(QStringLiteral("TPERMISSAO"), [] { return new TPERMISSAO; });
    FormRegistry::registrar(QStringLiteral("TEditarPermissao"), [] { return new TEditarPermissao; });
}
