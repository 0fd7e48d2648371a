// The window of the database-script updater: start-up (the program folder,
// SERVER.CFG, the administrator's connection, the update server's account,
// the scripts folder "Firebird", the releases) and the update run: the
// download of the scripts of the range, then the scripts folder's scripts
// above RELEASE_DB up to RELEASE_SYS, each checked, offered and applied in
// number order.
#pragma once

#include "core/ui/form.h"

#include <memory>

class Connection;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;

class TfrmPrincipal : public Form
{
public:
    // `conexao`: the database to update (tests); none: the one SERVER.CFG names
    explicit TfrmPrincipal(const QString &pastaPrograma, Connection *conexao = nullptr, QWidget *parent = nullptr);
    ~TfrmPrincipal() override;

    void FormShow() override;
    void cmdIniciarClick();
    void cmdFinalizarClick();

    // the update server's port (21; tests use their own server's)
    void setPortaFtp(int porta) { portaFtp_ = porta; }
    QString pastaScripts() const;

private:
    bool lerReleases(int *sys, int *db);
    void mostrarPainel(int i, const QString &texto);

    QString pastaPrograma_;
    Connection *conexao_ = nullptr;
    std::unique_ptr<Connection> propria_;
    int portaFtp_ = 21;
    bool iniciado_ = false;
    QString host_, usuario_, senha_;

    QLabel *lblVersao_ = nullptr;
    QLabel *lblRelease_ = nullptr;
    QPlainTextEdit *MemoSQL = nullptr;
    QPlainTextEdit *MFileSQL = nullptr;
    QProgressBar *Progress = nullptr;
    QPushButton *cmdIniciar = nullptr;
    QPushButton *cmdFinalizar = nullptr;
    QStatusBar *sb = nullptr;
    QLabel *paineis_[3] = {};
};
