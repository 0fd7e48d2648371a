#include "shortcuts.h"

#include "core/access/form_launcher.h"
#include "core/kernel/working_context.h"
#include "core/ui/dialogs.h"
#include "core/ui/keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

int CodigoTecla(const QKeyEvent *e)
{
    const int k = e->key();
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return 112 + (k - Qt::Key_F1);
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9))
        return k; // the same codes as ASCII
    switch (k) {
    case Qt::Key_Control: return TeclaCtrl;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    default: return 0;
    }
}

bool RecusadoEmSeguranca()
{
    if (!ModoSeguranca)
        return false;
    Dialogs::Information(QStringLiteral("Atenção: Modo de Segurança ativado !"));
    return true;
}

namespace {

bool executar(int tecla)
{
    switch (tecla) {
    case Qt::Key_F1: {
        QWidget *janela = QApplication::activeModalWidget();
        if (!janela)
            janela = QApplication::activeWindow();
        FormularioAtivo = janela ? janela->objectName() : QString();
        QWidget *foco = QApplication::focusWidget();
        ControleAtivo = foco ? foco->objectName() : QString();
        AbrirFormulario(QStringLiteral("TAjuda"));
        return true;
    }
    case Qt::Key_F3:
        AbrirFormulario(QStringLiteral("TCalculadora"));
        return true;
    case Qt::Key_F4:
        AbrirFormulario(QStringLiteral("TCalendario"));
        return true;
    case Qt::Key_F5:
        if (!RecusadoEmSeguranca())
            AbrirFormulario(QStringLiteral("TPESQUISA_PRODUTO"));
        return true;
    case Qt::Key_F7:
        if (!RecusadoEmSeguranca())
            AbrirFormulario(QStringLiteral("TfrmTarefa"));
        return true;
    case Qt::Key_F8:
        if (!RecusadoEmSeguranca() && UsuarioSuper == QLatin1String("S"))
            AbrirFormulario(QStringLiteral("TfrmCadGrupoTributacao"));
        return true;
    case Qt::Key_F9:
        AbrirFormulario(QStringLiteral("TfrmBlocoNotas"));
        return true;
    default:
        return false;
    }
}

} // namespace

bool Atalhos(QKeyEvent *e)
{
    const bool ctrl = UltimaTecla == TeclaCtrl || e->modifiers().testFlag(Qt::ControlModifier);
    const int tecla = e->key();
    // remembered before the form opens: a short cut pressed inside the tool
    // it opened starts from this key, not from the Ctrl before it
    UltimaTecla = CodigoTecla(e);
    return ctrl && executar(tecla);
}

namespace {
// A key the focused widget leaves goes on to its parents, and a previewing
// window hands it on to its control: the same event comes here again and is
// taken once. Qt makes every key event afresh, often at the address of the
// one before (Ctrl held, then S), so the event is known by what it carries
// and by where it went: the widget that saw it first or one of its parents.
struct TeclaVista {
    int tecla = 0;
    Qt::KeyboardModifiers modificadores;
    quint64 instante = 0;
    bool repeticao = false;
    quint32 codigoNativo = 0;
    QString texto;
    QPointer<QObject> receptor;

    static TeclaVista de(QObject *receptor, const QKeyEvent *e)
    {
        return {e->key(), e->modifiers(), e->timestamp(), e->isAutoRepeat(), e->nativeScanCode(), e->text(), receptor};
    }
    bool mesmaQue(const TeclaVista &outra) const
    {
        if (!receptor || !outra.receptor || tecla != outra.tecla || modificadores != outra.modificadores ||
            instante != outra.instante || repeticao != outra.repeticao || codigoNativo != outra.codigoNativo ||
            texto != outra.texto)
            return false;
        if (receptor == outra.receptor)
            return true;
        auto *primeiro = qobject_cast<QWidget *>(receptor);
        auto *agora = qobject_cast<QWidget *>(outra.receptor);
        return primeiro && agora && agora->isAncestorOf(primeiro);
    }
};
TeclaVista g_visto;
} // namespace

FiltroAtalhos::FiltroAtalhos(QObject *parent) : QObject(parent)
{
    if (qApp)
        qApp->installEventFilter(this);
    // windows with key preview ask here before their own keys
    KeyPreview::setAtalhos([this](QObject *receptor, QKeyEvent *e) { return tratar(receptor, e); });
}

FiltroAtalhos::~FiltroAtalhos() { KeyPreview::setAtalhos({}); }

bool FiltroAtalhos::tratar(QObject *receptor, QKeyEvent *e)
{
    const TeclaVista agora = TeclaVista::de(receptor, e);
    if (g_visto.mesmaQue(agora))
        return false;
    g_visto = agora;
    if (Atalhos(e))
        return true;
    return teclasDaJanela && teclasDaJanela(receptor, e);
}

bool FiltroAtalhos::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyRelease) {
        g_visto = {};
        return false;
    }
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    return tratar(watched, static_cast<QKeyEvent *>(event));
}
