#include "screen_lock.h"

#include "lock_position.h"

#include "core/access/form_launcher.h"
#include "core/kernel/error_handler.h"
#include "core/kernel/working_context.h"

#include <QDate>
#include <QKeyEvent>
#include <QLabel>
#include <QTime>
#include <QTimer>

namespace {

constexpr int IntervaloProtecao = 5000;

QLabel *painel(QWidget *pai, const QString &texto, const char *nome, int x, int y, int largura)
{
    auto *p = new QLabel(texto, pai);
    if (nome)
        p->setObjectName(QString::fromLatin1(nome));
    p->setGeometry(x, y, largura, 28);
    p->setFrameShape(QFrame::Panel);
    p->setFrameShadow(QFrame::Raised);
    p->setIndent(6);
    return p;
}

// opens the form through the launcher; an error is reported and leaves
// the sequence not authenticated
bool abrirComSeguranca(const QString &classe)
{
    try {
        return AbrirFormulario(classe);
    } catch (...) {
        UsuarioAutenticado = false;
        if (!ObjTrataErro)
            throw;
        ObjTrataErro->TratarExcecao(nullptr, std::current_exception());
        return false;
    }
}

bool concluir(const std::function<void()> &autenticado, const std::function<void()> &desistiu)
{
    const bool ok = UsuarioAutenticado;
    if (ok) {
        if (autenticado)
            autenticado();
    } else if (desistiu) {
        desistiu();
    }
    return ok;
}

} // namespace

TfrmProtecaoTela::TfrmProtecaoTela(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("TfrmProtecaoTela"));
    setCaption(QStringLiteral("Segurança"));
    // a title, no border icons
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(386, 147);
    setKeyPreview(true);
    setStyleSheet(QStringLiteral("#TfrmProtecaoTela { background: white; }"
                                 "QLabel { background: white; color: black; font-weight: bold; }"
                                 "QLabel[valor=\"true\"] { color: #000080; }"));

    const char *const rotulos[] = {"Usuário", "Terminal", "Login", "Dia"};
    const char *const nomes[] = {"lblNomeUsuario", "lblNomeTerminal", "lblHoraLogin", "lblDiaLogado"};
    QLabel *valores[4];
    for (int i = 0; i < 4; ++i) {
        const int y = 8 + i * 34;
        painel(this, QString::fromUtf8(rotulos[i]), nullptr, 8, y, 96);
        valores[i] = painel(this, QString(), nomes[i], 110, y, 268);
        valores[i]->setProperty("valor", true);
    }
    lblNomeUsuario = valores[0];
    lblNomeTerminal = valores[1];
    lblHoraLogin = valores[2];
    lblDiaLogado = valores[3];

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(IntervaloProtecao);
    connect(Timer1, &QTimer::timeout, this, &TfrmProtecaoTela::Timer1Timer);
}

void TfrmProtecaoTela::FormShow()
{
    ModoSeguranca = true;
    Timer1->start();
    lblNomeUsuario->setText(UsuarioAtual);
    lblNomeTerminal->setText(NomeTerminal);
    lblHoraLogin->setText(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")));
    lblDiaLogado->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    Form::FormShow();
}

void TfrmProtecaoTela::Timer1Timer()
{
    move(SortearPosicaoProtecao());
    ContadorOcioso = 0;
}

bool TfrmProtecaoTela::FormKeyDown(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        Timer1->stop();
        ContadorOcioso = 0;
        setModalResult(mrOk);
        return true;
    }
    return Form::FormKeyDown(e);
}

void TfrmProtecaoTela::FormClose(CloseAction &action)
{
    Timer1->stop();
    Form::FormClose(action);
}

bool ExecutarTrocaUsuario(const std::function<void()> &autenticado, const std::function<void()> &desistiu)
{
    // the form sets it after a good password; a form that never opened
    // leaves it false
    UsuarioAutenticado = false;
    abrirComSeguranca(QStringLiteral("TTROCA_USUARIO"));
    return concluir(autenticado, desistiu);
}

bool ExecutarBloqueio(const std::function<void()> &autenticado, const std::function<void()> &desistiu)
{
    ModoSeguranca = true;
    ContadorOcioso = 0;
    // the password is asked for even when the lock window could not be shown
    abrirComSeguranca(QStringLiteral("TfrmProtecaoTela"));
    return ExecutarTrocaUsuario(autenticado, desistiu);
}
