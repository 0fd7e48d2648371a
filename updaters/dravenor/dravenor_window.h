// The window of the database-script updater: start-up (the program folder,
// SERVER.CFG, the administrator's connection, the update server's account,
// the scripts folder "Firebird", the releases) and the update run: the
// download of the scripts of the range, then the scripts folder's scripts
// above RELEASE_DB up to RELEASE_SYS, each checked, offered and applied in
// number order.
#pragma once
#pragma GCC visibility push(default)

#include "updaters/common/update_window.h"

class Connection;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;

class TfrmPrincipal : public Atualizador::JanelaAtualizador
{
public:
    // `conexao`: the database to update (tests); none: the one SERVER.CFG names
    explicit TfrmPrincipal(const QString &pastaPrograma, Connection *conexao = nullptr, QWidget *parent = nullptr);
    ~TfrmPrincipal() override;

    void FormShow() override;
    void cmdIniciarClick() override;
    QString pastaScripts() const;

private:
    bool lerReleases(int *sys, int *db);

    bool iniciado_ = false;
    QString host_, usuario_, senha_;

    QPlainTextEdit *MemoSQL = nullptr;
    QPlainTextEdit *MFileSQL = nullptr;
    QProgressBar *Progress = nullptr;
};
#pragma GCC visibility pop
