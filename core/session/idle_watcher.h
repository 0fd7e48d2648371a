// The idle count of the main window. A one-second timer adds 1 to
// ContadorOcioso while the screen is not locked; every key pressed and every
// left or right mouse button pressed in any window of the program puts it
// back to 0 (moving the mouse does not). Whenever the event loop runs out of
// events, the watcher checks the count: once it reaches LimiteOcioso (0
// switches the lock off) outside security mode, it sets ModoSeguranca, puts
// the count back to 0 and runs AoBloquear, the main window's lock sequence
// (ExecutarBloqueio).
#pragma once
#pragma GCC visibility push(default)

#include <QObject>
#include <QTimer>

#include <functional>

class QEvent;

// the interval of the idle timer
inline constexpr int IntervaloOcioso = 1000;

// whether the event is input that ends the idle time: a key going down or a
// left or right mouse button going down
bool EntradaDoUsuario(const QEvent *e);

class VigiaOcioso : public QObject
{
    Q_OBJECT
public:
    // watches every event of the application from now on (create it after
    // the application object, in the thread of the event loop)
    explicit VigiaOcioso(QObject *parent = nullptr);
    ~VigiaOcioso() override;

    // the lock sequence; without it the limit locks nothing
    std::function<void()> AoBloquear;

    // the one-second count (started after the login, stopped before it)
    void Iniciar();
    void Parar();
    bool Contando() const { return timer_.isActive(); }
    const QTimer &Timer() const { return timer_; }

    // one tick: ContadorOcioso + 1 unless ModoSeguranca is set
    void Contar();
    // input: ContadorOcioso := 0
    void Zerar();
    // the idle check; true when it locked (and AoBloquear ran)
    bool VerificarOcioso();
    // whether the check would lock now
    static bool LimiteAtingido();

signals:
    // ContadorOcioso changed (the main window shows TextoTempoOcioso)
    void ContadorAlterado(int segundos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void aoFicarOcioso();

    QTimer timer_;
    bool verificacaoPendente_ = false;
};
#pragma GCC visibility pop
