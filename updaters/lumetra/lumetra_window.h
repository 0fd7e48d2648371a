// The window of the program updater: start-up (the program folder,
// SERVER.CFG, the administrator's connection, the update server's account,
// the releases), "&Iniciar" (the published program fetched, checked and put
// in place), the progress of every transfer, and F10 (publishing, on the
// workstation whose settings allow it).
#pragma once
#pragma GCC visibility push(default)

#include "publishing.h"

#include "updaters/common/update_window.h"

#include <memory>

class Connection;
class FtpClient;
class QLabel;
class QProgressBar;
class QPushButton;
class QStatusBar;

namespace Lumetra {

class TfrmPrincipal : public Atualizador::JanelaAtualizador
{
public:
    // `conexao`: the database (tests); none: the one SERVER.CFG names
    explicit TfrmPrincipal(const QString &pastaPrograma, Connection *conexao = nullptr, QWidget *parent = nullptr);
    ~TfrmPrincipal() override;

    void FormShow() override;
    void cmdIniciarClick() override;
    // fetches "downloads/" + nome and puts it in place in the program folder
    void Atualizar(const QString &nome);
    // F10: the scripts, then the program
    void Publicar();

    // the progress display of every transfer
    void IdFTPWorkBegin(qint64 total);
    void IdFTPWork(qint64 feitos);
    void IdFTPWorkEnd();

    // the publishing settings (tests); by default the installation's
    void setConfiguracaoPublicacao(const ConfiguracaoPublicacao &c);

protected:
    bool FormKeyDown(QKeyEvent *e) override;

private:
    void mensagem(const QString &texto);
    void prepararProgresso(FtpClient &ftp);

    bool iniciado_ = false;
    Atualizador::ContaFtp conta_;
    int releaseDb_ = 0;
    qint64 tamanhoConsultado_ = 0; // the size of the last size query
    std::unique_ptr<ConfiguracaoPublicacao> publicacao_;

    QLabel *pnl_arquivo = nullptr;
    QLabel *pnl_tamanho = nullptr;
    QLabel *pnl_transferencia = nullptr;
    QProgressBar *Progresso = nullptr;
    QLabel *lblMensagem = nullptr;
};

} // namespace Lumetra
#pragma GCC visibility pop
