#include "login_form.h"

#include "core/access/form_launcher.h"
#include "core/access/signed_in_user.h"
#include "core/access/supervisor_release.h"
#include "core/access/user_data_module.h"
#include "core/access/user_password.h"
#include "core/config/deployment.h"
#include "core/data/connection.h"
#include "core/data/dberror.h"
#include "core/data/query.h"
#include "core/forms/small_dialogs.h"
#include "core/kernel/error_handler.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/korvat/korvat.h"
#include "core/ui/dialogs.h"

#include <QDate>
#include <QDir>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QSysInfo>
#include <QTime>
#include <QTimer>

namespace {

// colours of the form, as the toolkit's $00BBGGRR texts give them
const char *const CorFundo = "#5AADAD";   // $00ADAD5A
const char *const CorFaixa = "#438787";   // $00878743

QString texto(ClientDataSet &ds, const char *campo)
{
    Field *f = ds.FindField(QString::fromLatin1(campo));
    return f ? f->AsString() : QString();
}

// the code typed in a code field; false when it is not a number
bool codigo(const QLineEdit *campo, long long &valor)
{
    bool ok = false;
    valor = campo->text().trimmed().toLongLong(&ok);
    return ok;
}

QPixmap figuraCadeado()
{
    QPixmap p(36, 36);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(Qt::white, 3));
    g.setBrush(Qt::NoBrush);
    g.drawArc(QRectF(10, 3, 16, 18), 0, 180 * 16);
    g.drawLine(QPointF(10, 12), QPointF(10, 17));
    g.drawLine(QPointF(26, 12), QPointF(26, 17));
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(0xF2, 0xC1, 0x4E));
    g.drawRoundedRect(QRectF(6, 16, 24, 18), 3, 3);
    g.setBrush(QColor(CorFaixa));
    g.drawEllipse(QRectF(15, 21, 6, 6));
    g.drawRect(QRectF(17, 25, 2, 5));
    return p;
}

QLabel *rotulo(const QString &t, QWidget *pai, int x, int y)
{
    auto *l = new QLabel(t, pai);
    l->setGeometry(x, y, 80, 24);
    l->setStyleSheet(QStringLiteral("color: white; font-weight: bold; font-size: 10pt; background: transparent;"));
    return l;
}

QLabel *painel(const char *nome, QWidget *pai, int x, int y, int w)
{
    auto *p = new QLabel(pai);
    p->setObjectName(QString::fromLatin1(nome));
    p->setGeometry(x, y, w, 24);
    p->setStyleSheet(QStringLiteral("QLabel { background: #E8F4F4; color: #1E3C3C; border: 1px solid #2F6B6B;"
                                    " padding-left: 6px; font-weight: bold; }"));
    return p;
}

bool g_loginAceito = false;

} // namespace

bool LoginAceito() { return g_loginAceito; }

void ObterEstacaoUsuario()
{
    const QString nome = QSysInfo::machineHostName().trimmed();
    if (!nome.isEmpty())
        NomeTerminal = nome.left(15);
}

TLOGIN::TLOGIN(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TLOGIN"));
    setCaption(QStringLiteral("Autenticação"));
    setWindowFlag(Qt::FramelessWindowHint, true);
    setFixedSize(700, 296);
    setWindowOpacity(240.0 / 255.0);
    setKeyPreview(true);
    setStyleSheet(QStringLiteral("TLOGIN { background: %1; }").arg(QLatin1String(CorFundo)));
    setProperty("CorPropria", true); // its white captions stand on its own background
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(QLatin1String(CorFundo)));
    setPalette(pal);

    pnl_topo = new QFrame(this);
    pnl_topo->setObjectName(QStringLiteral("pnl_topo"));
    pnl_topo->setGeometry(0, 0, 700, 52);
    pnl_topo->setStyleSheet(QStringLiteral("QFrame#pnl_topo { background: %1; }").arg(QLatin1String(CorFaixa)));

    lblTitulo = new QLabel(QStringLiteral("::.Autenticação.::"), pnl_topo);
    lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
    lblTitulo->setGeometry(16, 0, 600, 52);
    lblTitulo->setStyleSheet(QStringLiteral("color: white; font-weight: bold; font-size: 16pt; background: transparent;"));

    Image1 = new QLabel(pnl_topo);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(700 - 36 - 12, 8, 36, 36);
    Image1->setPixmap(figuraCadeado());
    Image1->setStyleSheet(QStringLiteral("background: transparent;"));
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->installEventFilter(this);

    const QString estiloEdit = QStringLiteral(
        "QLineEdit { background: white; color: black; border: 1px solid #2F6B6B; padding-left: 4px; font-size: 10pt; }"
        "QLineEdit:focus { background: #FFFFE1; border: 2px solid #1E4F4F; }");

    rotulo(QStringLiteral("Empresa"), this, 60, 82);
    txtEmpresa = new QLineEdit(this);
    txtEmpresa->setObjectName(QStringLiteral("txtEmpresa"));
    txtEmpresa->setGeometry(150, 82, 80, 24);
    txtEmpresa->setStyleSheet(estiloEdit);
    pnl_empresa = painel("pnl_empresa", this, 240, 82, 400);

    rotulo(QStringLiteral("Usuário"), this, 60, 124);
    txtUsuario = new QLineEdit(this);
    txtUsuario->setObjectName(QStringLiteral("txtUsuario"));
    txtUsuario->setGeometry(150, 124, 80, 24);
    txtUsuario->setStyleSheet(estiloEdit);
    pnl_usuario = painel("pnl_usuario", this, 240, 124, 400);

    rotulo(QStringLiteral("Senha"), this, 60, 166);
    txtSenha = new QLineEdit(this);
    txtSenha->setObjectName(QStringLiteral("txtSenha"));
    txtSenha->setGeometry(150, 166, 160, 24);
    // one "*" for each character typed
    txtSenha->setStyleSheet(estiloEdit + QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    txtSenha->setEchoMode(QLineEdit::Password);
    txtSenha->setMaxLength(12);
    connect(txtSenha, &QLineEdit::textEdited, this, [this](const QString &t) {
        const QString maiusculas = t.toUpper();
        if (maiusculas != t) {
            const int pos = txtSenha->cursorPosition();
            txtSenha->setText(maiusculas.left(12));
            txtSenha->setCursorPosition(pos);
        }
    });

    pnl_rodape = new QLabel(this);
    pnl_rodape->setObjectName(QStringLiteral("pnl_rodape"));
    pnl_rodape->setGeometry(0, 296 - 30, 700, 30);
    pnl_rodape->setAlignment(Qt::AlignCenter);
    pnl_rodape->setStyleSheet(
        QStringLiteral("QLabel { background: %1; color: white; font-weight: bold; }").arg(QLatin1String(CorFaixa)));

    setTabOrder(txtEmpresa, txtUsuario);
    setTabOrder(txtUsuario, txtSenha);
    txtEmpresa->setFocus();
}

TLOGIN::~TLOGIN() = default;

TDMUsuario &TLOGIN::usuarios()
{
    if (DMUsuario)
        return *DMUsuario;
    if (!usuariosProprios_)
        usuariosProprios_ = std::make_unique<TDMUsuario>(&VIVudorov->CONEXAO);
    return *usuariosProprios_;
}

void TLOGIN::FormShow()
{
    Form::FormShow();
    g_loginAceito = false;
    QDir().mkpath(Deployment::current().mapDriveC(QStringLiteral("c:\\html")));

    bool segue = false;
    try {
        segue = VerificarVersao();
    } catch (...) {
        // unreadable release, unreachable database: reported, and no login
        if (!ObjTrataErro)
            throw;
        ObjTrataErro->TratarExcecao(this, std::current_exception());
    }
    if (!segue) {
        Terminar = true;
        QTimer::singleShot(0, this, [this] { encerrar(); });
        return;
    }

    // the period of today, always as dd/mm/yyyy whatever the system's format
    const QDate hoje = QDate::currentDate();
    DataInicial = hoje.toString(QStringLiteral("dd/MM/yyyy"));
    DataFinal = DataInicial;
    MesCompetencia = DataInicial.mid(3, 2);
    AnoCompetencia = DataInicial.mid(6, 4);

    EmpresaAtual = 1;
    AbrirConsulta(VIVudorov->SQL_EMPRESA, VIVudorov->EMPRESA, {1});

    pnl_rodape->setText(DiaSemana(hoje) + QLatin1Char(',') + ExtensoMes(hoje) + QStringLiteral(" - ") +
                        QTime::currentTime().toString(QStringLiteral("hh:mm")) + QStringLiteral("hs"));
    txtEmpresa->setFocus();
}

bool TLOGIN::VerificarVersao()
{
    Connection &conexao = VIVudorov->CONEXAO;
    if (!conexao.Connected())
        conexao.Open();
    // the installation row; other rows belong to the version register
    ::Query config(&conexao);
    config.setSQL(QStringLiteral("SELECT * FROM CONFIG WHERE CODIGO = 1"));
    config.Open();
    if (config.IsEmpty()) {
        config.Close();
        Dialogs::Information(QStringLiteral("Falta os parâmetros de atualização do sistema !"));
        AbrirFormulario(QStringLiteral("TfrmCadConfig"));
        return false;
    }
    NomeSistema = QStringLiteral("ERP");

    const QVariant valor = config.value(QStringLiteral("RELEASE_DB"));
    config.Close();
    long long releaseBanco = 0;
    if (!dbvalue::isNull(valor)) {
        bool ok = false;
        releaseBanco = dbvalue::toString(valor).trimmed().toLongLong(&ok);
        if (!ok)
            throw ConvertError(QStringLiteral("'%1' não é um número de release válido (CONFIG.RELEASE_DB) !!!")
                                   .arg(dbvalue::toString(valor)));
    }
    if (releaseBanco >= ReleaseSistema)
        return true;

    {
        TransactionScope tx(conexao);
        ::Query update(&conexao);
        update.setSQL(QStringLiteral("update config set versao = :versao, release_sys = :data where codigo = 1"));
        update.setParam(QStringLiteral("versao"), QString::fromLatin1(VersaoSistema));
        update.setParam(QStringLiteral("data"), QString::number(ReleaseSistema));
        update.ExecSQL();
        tx.commit();
    }
    const QString banco = releaseBanco == 0 ? QString() : QString::number(releaseBanco);
    Dialogs::Information(QStringLiteral("Atualização Necessária !!!\r\rVersão [%1]\r\rCompilação software [%2]\r\r"
                                        "Banco dados SQL[%3]\r\rUtilize o aplicativo que esta na pasta do sistema:\r%4")
                             .arg(QString::fromLatin1(VersaoSistema), QString::number(ReleaseSistema), banco,
                                  PastaSistema + QStringLiteral("Dravenor.exe")));
    return false;
}

void TLOGIN::DadosEmpresa() { CopiarDadosEmpresa(); }

bool TLOGIN::ValidarSenha()
{
    const QString digitada = txtSenha->text().toUpper();
    ClientDataSet &u = usuarios().USUARIO;
    long long usuario = 0;
    codigo(txtUsuario, usuario);

    if (SenhaMestraConfere(digitada)) {
        DefinirUsuarioConectado(int(usuario), QStringLiteral("SUPERVISOR"), QStringLiteral("S"));
        DefinirSupervisor();
        CodigoUsuario = QStringLiteral("000");
        return true;
    }

    // the user's rows (one per company that has the code); the password is
    // checked against the stored hash of each
    for (int registro = 1; registro <= u.RecordCount(); ++registro) {
        u.setRecNo(registro);
        if (SenhaConfere(texto(u, "SENHA"), digitada)) {
            // a hash of an older cost is made anew now that the typed password is known
            if (Connection *c = usuarios().SQL_USUARIO.connection())
                RenovarHashSenha(*c, int(u.FieldByName(QStringLiteral("EMPRESA")).AsInteger()),
                                 int(u.FieldByName(QStringLiteral("USUARIO")).AsInteger()), texto(u, "SENHA"), digitada);
            CodigoUsuario = texto(u, "USUARIO");
            DefinirUsuarioConectado(int(u.FieldByName(QStringLiteral("USUARIO")).AsInteger()), texto(u, "NOME"),
                                    texto(u, "SUPER"));
            UsuarioSuper = texto(u, "SUPER");
            return true;
        }
    }
    if (!u.IsEmpty())
        u.First();
    txtSenha->setFocus();
    return false;
}

bool TLOGIN::conferirEmpresa(bool mensagem)
{
    long long cod = 0;
    const bool achou = codigo(txtEmpresa, cod) && AbrirConsulta(VIVudorov->SQL_EMPRESA, VIVudorov->EMPRESA, {cod});
    if (achou) {
        pnl_empresa->setText(texto(VIVudorov->EMPRESA, "RAZAO"));
        DadosEmpresa();
        return true;
    }
    if (mensagem)
        Dialogs::Information(QStringLiteral("Empresa não encontrada !"));
    txtEmpresa->setFocus();
    return false;
}

bool TLOGIN::conferirUsuario()
{
    TDMUsuario &dm = usuarios();
    long long cod = 0;
    const bool achou = codigo(txtUsuario, cod) && AbrirConsulta(dm.SQL_USUARIO, dm.USUARIO, {cod});
    if (achou) {
        pnl_usuario->setText(texto(dm.USUARIO, "NOME"));
        return true;
    }
    txtUsuario->setFocus();
    return false;
}

void TLOGIN::entrar()
{
    if (txtSenha->text().isEmpty()) {
        Dialogs::Information(QStringLiteral("Informe a senha !"));
        txtSenha->setFocus();
        return;
    }
    if (txtEmpresa->text().trimmed().isEmpty()) {
        Dialogs::Information(QStringLiteral("Informe o Empresa !"));
        txtEmpresa->setFocus();
        return;
    }
    if (!conferirEmpresa(true))
        return;
    if (txtUsuario->text().trimmed().isEmpty()) {
        Dialogs::Information(QStringLiteral("Informe o usuário !"));
        txtUsuario->setFocus();
        return;
    }
    if (!conferirUsuario()) {
        Dialogs::Information(QStringLiteral("Usuário não encontrado !"));
        txtUsuario->setFocus();
        return;
    }
    DadosEmpresa();
    if (ValidarSenha()) {
        g_loginAceito = true;
        setModalResult(mrOk);
        return;
    }
    // the start-up's notice; a run without it (a tool, a test) shows one of its own
    std::unique_ptr<TfrmDialago> proprio;
    TfrmDialago *aviso = frmDialago;
    if (!aviso) {
        proprio = std::make_unique<TfrmDialago>(this);
        aviso = proprio.get();
    }
    aviso->Mensagem->clear();
    aviso->Mensagem->appendPlainText(QStringLiteral("Senha/Usuário Inválido !"));
    aviso->Mensagem->appendPlainText(QStringLiteral("Digite a senha corretamente."));
    AplicarAparencia(*aviso);
    aviso->ShowModal();
    txtSenha->setFocus();
}

void TLOGIN::pesquisar(QLineEdit *campo, const QString &classe)
{
    const QString escolha = AbrirPesquisa(classe);
    if (!escolha.isEmpty())
        campo->setText(escolha);
    campo->setFocus();
}

void TLOGIN::administrativo(const QString &classe)
{
    AbrirFormularioLiberado(classe);
}

void TLOGIN::encerrar()
{
    Terminar = true;
    setModalResult(mrAbort);
}

bool TLOGIN::FormKeyDown(QKeyEvent *e)
{
    QWidget *foco = focusWidget();
    const int k = e->key();
    const bool ctrl = e->modifiers() & Qt::ControlModifier;

    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
        if (foco == txtEmpresa) {
            if (txtEmpresa->text().trimmed().isEmpty())
                txtEmpresa->setText(QStringLiteral("1"));
            if (conferirEmpresa(true))
                txtUsuario->setFocus();
        } else if (foco == txtUsuario) {
            if (txtUsuario->text().trimmed().isEmpty())
                txtUsuario->setText(QStringLiteral("1"));
            if (conferirUsuario())
                txtSenha->setFocus();
        } else if (foco == txtSenha) {
            entrar();
        } else {
            SelectNext(true);
        }
        return true;
    }
    if (k == Qt::Key_Down && !ctrl) {
        SelectNext(true);
        return true;
    }
    if (k == Qt::Key_Up && !ctrl) {
        SelectNext(false);
        return true;
    }
    if (k == Qt::Key_Escape) {
        if (Dialogs::Confirm(QStringLiteral("Sair do Sistema ? "))) {
            VIVudorov->CONEXAO.Close();
            encerrar();
        }
        return true;
    }
    if (k == Qt::Key_S && ctrl) {
        administrativo(QStringLiteral("TfrmSQL"));
        return true;
    }
    if (k == Qt::Key_F10) {
        administrativo(QStringLiteral("TCADEMPRESA"));
        return true;
    }
    if (k == Qt::Key_F11) {
        administrativo(QStringLiteral("TfrmDatabase"));
        return true;
    }
    if (k == Qt::Key_F1 && foco == txtEmpresa) {
        pesquisar(txtEmpresa, QStringLiteral("TPESQUISA_EMPRESA"));
        return true;
    }
    if (k == Qt::Key_F1 && foco == txtUsuario) {
        pesquisar(txtUsuario, QStringLiteral("TPESQUISA_USUARIO"));
        return true;
    }
    return Form::FormKeyDown(e);
}

bool TLOGIN::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
        encerrar();
        return true;
    }
    return Form::eventFilter(watched, event);
}
