// The runs of the Android exchange, without widgets: the send run (the
// salespeople's databases built, packed and uploaded), the receive run (the
// phones' archives downloaded, unpacked and imported), the initialization,
// and the FTP steps they share. What a run shows goes to a SaidaTrocaAndroid
// (the exchange form, or a test). Runs are synchronous: an archive is whole
// before its upload, an order file before its import.
#pragma once
#pragma GCC visibility push(default)

#include "android_databases.h"
#include "android_order_import.h"

#include "core/net/ftp_client.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class Connection;

class SaidaTrocaAndroid
{
public:
    virtual ~SaidaTrocaAndroid() = default;
    virtual void limparLogEnviar() {}
    virtual void logEnviar(const QString &linha) = 0;
    virtual void limparLogReceber() {}
    virtual void logReceber(const LinhaLogAndroid &linha) = 0;
    // the first panel of the status bar
    virtual void status(const QString &texto) = 0;
    // the table under way in a database build
    virtual void progresso(const QString &rotulo, int feitos, int total) { (void)rotulo, (void)feitos, (void)total; }
    virtual void mostrarProgresso(bool visivel) { (void)visivel; }
    // the transfer gauge and its panels "Tamanho" and "Transferência"
    virtual void mostrarTransferencia(bool visivel) { (void)visivel; }
    virtual void transferencia(qint64 feitos, qint64 total) { (void)feitos, (void)total; }
    // between steps: the window keeps painting
    virtual void processarEventos() {}
};

class TrocaAndroid
{
public:
    TrocaAndroid(Connection &c, int empresa, SaidaTrocaAndroid &saida);

    // (re)reads the company row and the salesperson list
    void Carregar();
    const std::optional<EmpresaAndroid> &Empresa() const { return empresa_; }
    const std::vector<VendedorAndroid> &Vendedores() const { return vendedores_; }

    // the clock of the runs (tests fix it)
    std::function<QDateTime()> agora = [] { return QDateTime::currentDateTime(); };

    bool ConectarFTP(const QString &host, int porta, const QString &senha, const QString &usuario);
    // with the company's settings, the password opened only for the login
    bool ConectarFTPEmpresa();
    void DesconectarFTP();
    // uploads the work folder's file `nome` to {folder}nome, replacing it
    bool TransmitirArquivo(const QString &nome);
    // downloads {folder}mobile{code}.zip into the work folder when the
    // listing of the folder holds it
    bool ReceberArquivo(const QStringList &listagem, int vendedor);

    // venda{code}.db of each salesperson given
    void GerarInicializacao(const std::vector<VendedorAndroid> &marcados);
    // the send run for the salespeople given; `porTimer` shows no message
    void EnviarDados(const std::vector<VendedorAndroid> &marcados, bool porTimer = false);
    // the receive run for every salesperson of the list
    void Receber(bool porTimer = false);

    bool emExecucao() const { return emExecucao_; }
    FtpClient &Ftp() { return ftp_; }
    // the order files that failed, kept under a dated name (last receive)
    const QStringList &ArquivosComFalha() const { return falhas_; }

private:
    QString pastaFtp() const;
    void log(const QString &t) { saida_.logEnviar(t); }
    QString carimbo() const;

    Connection &c_;
    int empresaAtual_;
    SaidaTrocaAndroid &saida_;
    std::optional<EmpresaAndroid> empresa_;
    std::vector<VendedorAndroid> vendedores_;
    FtpClient ftp_;
    bool emExecucao_ = false;
    QStringList falhas_;
};
#pragma GCC visibility pop
