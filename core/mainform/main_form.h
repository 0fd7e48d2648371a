// "Sistema de Informação": the main window. It carries the main menu, the
// company header, the picture tiles and the status bar with the server and
// the idle time. Shown for the first time it runs the login; afterwards it
// waits for menu commands, tile clicks and hot keys, and watches the idle
// time. Closing it ends the program.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/query.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class QKeyEvent;
class QLabel;
class QMenuBar;
class QStatusBar;
class QToolButton;
class VigiaOcioso;

class TMenu : public QMainWindow
{
    Q_OBJECT
public:
    explicit TMenu(QWidget *parent = nullptr);
    ~TMenu() override;

    // header strip and its panels
    QWidget *pnl_barra;
    QLabel *pnlRazao;
    QLabel *pnlEndereco;
    QLabel *pnlNumero;
    QLabel *pnlCidade;
    QLabel *pnlFone;
    QLabel *pnlemail;
    QLabel *pnlSite;
    QLabel *pnlData;
    QLabel *LogoMarca;
    QMenuBar *MenuP;
    QStatusBar *SB;
    QLabel *SBServidor;  // panel 0
    QLabel *SBOcioso;    // panel 1
    ::Query EMPRESA;     // the header's query
    VigiaOcioso *Timer;  // the idle count

    // the tile of this name (cmdReceber ...), nullptr when none
    QToolButton *tile(const QString &nome) const;

    // the first show: colours, the login, then AposLogin; false when the
    // login did not succeed (the program ends)
    bool Iniciar();
    // what follows a good login: caption, idle timer, server, logo, the
    // user's workstation, menu rights, header and module switches
    void AposLogin();

    void DadosEmpresa();
    void ConfiguraModulo();
    void SetCores();
    void MostraLogoMarca();
    void AplicarPermissoesMenu();

    // a tile's click: its check, then its form
    void ClicarTile(const QString &nome);
    // the keys of the main window; true when taken
    bool TeclaPrincipal(QKeyEvent *e);
    // the company switch (F2 and the menu's command), then the header
    void TrocarEmpresa(bool comModulos);
    // the user switch (F6, the tile): the permissions again, or the end
    void TrocarUsuario();
    // the idle lock's whole sequence
    void Bloquear();

    // whether the first show runs Iniciar (tools that picture the window
    // after a login of their own switch it off)
    bool IniciarAoMostrar = true;

    // the end of the program (quits the application unless a test replaces it)
    std::function<void()> Encerrar;

    // The program is asked to end from outside (SIGTERM, SIGINT): the
    // windows over this one close as the user would close them, the
    // innermost first, each through its own close guard, then this window
    // closes. A window that refuses (a register form with an edit open says
    // so) keeps the program running.
    void PedirEncerramento();
    // whether the end came from PedirEncerramento
    bool EncerradoAPedido() const { return encerradoAPedido_; }

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void montarCabecalho(QWidget *area);
    void montarTiles(QWidget *area);
    void dispor();
    void atualizarOcioso(int segundos);
    void terminar();

    bool iniciado_ = false;
    bool encerrando_ = false;
    bool encerradoAPedido_ = false;
};

// The main window of the run (nullptr before it is created): the menu's
// company switch refreshes its header through it.
extern TMenu *Menu;
#pragma GCC visibility pop
