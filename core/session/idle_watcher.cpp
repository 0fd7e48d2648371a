#include "idle_watcher.h"

#include "core/kernel/working_context.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>

bool EntradaDoUsuario(const QEvent *e)
{
    switch (e->type()) {
    case QEvent::KeyPress:
    // a key that is a shortcut reaches the program only as this
    case QEvent::ShortcutOverride:
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto *m = static_cast<const QMouseEvent *>(e);
        return m->button() == Qt::LeftButton || m->button() == Qt::RightButton;
    }
    default:
        return false;
    }
}

VigiaOcioso::VigiaOcioso(QObject *parent) : QObject(parent)
{
    timer_.setInterval(IntervaloOcioso);
    connect(&timer_, &QTimer::timeout, this, &VigiaOcioso::Contar);
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(this);
    if (QAbstractEventDispatcher *d = QAbstractEventDispatcher::instance(thread()))
        connect(d, &QAbstractEventDispatcher::aboutToBlock, this, &VigiaOcioso::aoFicarOcioso);
}

VigiaOcioso::~VigiaOcioso()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

void VigiaOcioso::Iniciar() { timer_.start(); }

void VigiaOcioso::Parar() { timer_.stop(); }

void VigiaOcioso::Contar()
{
    if (ModoSeguranca)
        return;
    ++ContadorOcioso;
    emit ContadorAlterado(ContadorOcioso);
}

void VigiaOcioso::Zerar()
{
    if (ContadorOcioso == 0)
        return;
    ContadorOcioso = 0;
    emit ContadorAlterado(0);
}

bool VigiaOcioso::LimiteAtingido()
{
    return LimiteOcioso != 0 && !ModoSeguranca && ContadorOcioso >= LimiteOcioso;
}

bool VigiaOcioso::VerificarOcioso()
{
    if (!AoBloquear || !LimiteAtingido())
        return false;
    ModoSeguranca = true;
    ContadorOcioso = 0;
    emit ContadorAlterado(0);
    AoBloquear();
    return true;
}

void VigiaOcioso::aoFicarOcioso()
{
    // The lock opens modal windows with event loops of their own, which
    // must not start inside the dispatcher's wait; the check runs as the
    // next event instead.
    if (verificacaoPendente_ || !AoBloquear || !LimiteAtingido())
        return;
    verificacaoPendente_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            verificacaoPendente_ = false;
            VerificarOcioso();
        },
        Qt::QueuedConnection);
}

bool VigiaOcioso::eventFilter(QObject *watched, QEvent *event)
{
    if (EntradaDoUsuario(event))
        Zerar();
    return QObject::eventFilter(watched, event);
}
