// What the windows of the two update programs share: the fixed white
// window with its banner and the "Versão" / "Release" labels, the
// connection (the given one, or the one SERVER.CFG names, as the database
// administrator) and the update server's account read at start-up.
#pragma once
#pragma GCC visibility push(default)

#include "updaters/common/update_setup.h"

#include "core/ui/form.h"

#include <memory>

#include <QList>

class Connection;
class QLabel;
class QPushButton;
class QStatusBar;
class QVBoxLayout;

namespace Atualizador {

class JanelaAtualizador : public Form
{
public:
    JanelaAtualizador(const QString &titulo, const QString &pastaPrograma, Connection *conexao, QWidget *parent);
    ~JanelaAtualizador() override;

    // the update server's port (21; tests use their own server's)
    void setPortaFtp(int porta) { portaFtp_ = porta; }

    virtual void cmdIniciarClick() = 0;
    void cmdFinalizarClick();

protected:
    // The bottom of the window: the two buttons ("&Finalizar" closes) and
    // the status bar `nomeBarra` with its panels "sbPainel0".. of these
    // widths, the last one stretching.
    void montarRodape(const QString &textoIniciar, const QString &nomeBarra, const QList<int> &larguras);
    // the status bar's panel i, repainted at once
    void painel(int i, const QString &texto);

    // Opens the database when the window was given none and reads the
    // account; false, after the error box, when either fails.
    bool conectar(ContaFtp *conta);

    QVBoxLayout *layout_ = nullptr; // below the banner row
    QLabel *lblVersao_ = nullptr;
    QLabel *lblRelease_ = nullptr;
    QPushButton *cmdIniciar = nullptr;
    QPushButton *cmdFinalizar = nullptr;
    QStatusBar *barra_ = nullptr;
    QList<QLabel *> paineis_;
    QString pastaPrograma_;
    Connection *conexao_ = nullptr;
    int portaFtp_ = 21;

private:
    std::unique_ptr<Connection> propria_;
};

} // namespace Atualizador
#pragma GCC visibility pop
