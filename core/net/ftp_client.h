// A small FTP client on libcurl: connect and log in once, list, size, fetch
// and store files over that connection, disconnect. Nothing is thrown: every failure comes back
// in the result with the server's reply code and a text for the user.
//
// Passive mode unless told otherwise. The password goes only to curl: it is
// never logged, never part of an address and never put in a result. A file
// is fetched into a temporary file beside its destination and put in place
// only when it came whole (the size the server announced, no cut transfer),
// so a failed download leaves the local copy as it was (and never an empty
// file). A file is stored under a temporary name beside its remote name and
// renamed into place only when it went whole, so a cut upload never stands
// as the file. Every wait is bounded: the connection, each reply of the server and
// a transfer that stops moving; a caller may also cancel (setContinuar).
//
//   FtpClient ftp;
//   ftp.setServidor(host, 21);
//   ftp.setCredenciais(usuario, senha);
//   if (const auto r = ftp.conectar(); !r.ok) mostrar(r.erro);
//   const auto b = ftp.baixar(QStringLiteral("receita/tab001.txt"), local);
//   ftp.desconectar();
#pragma once
#pragma GCC visibility push(default)

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class FtpClient
{
public:
    enum class Falha {
        Nenhuma,
        Configuracao, // no server, an invalid name
        Login,        // the server refused the user or the password
        Conexao,      // no server there (name unknown, connection refused, no answer to connect)
        SemResposta,  // connected, then the server stopped answering
        Queda,        // the server closed the connection or the transfer was cut
        Arquivo,      // the file is not on the server (or may not be read)
        Local,        // the local file could not be written (or read, for a put)
        Envio,        // the server refused to store or rename the file
        Cancelada,    // the caller stopped it
        Outra,
    };
    struct Resultado {
        bool ok = false;
        Falha falha = Falha::Nenhuma;
        long resposta = 0; // the server's last reply code (530, 550...), 0 when none came
        QString erro;      // for the user, with the reply code; empty when ok
        QString detalhe;   // the transfer library's own words (English), for the log
    };

    FtpClient();
    ~FtpClient();
    FtpClient(const FtpClient &) = delete;
    FtpClient &operator=(const FtpClient &) = delete;

    void setServidor(const QString &host, int porta = 21);
    void setCredenciais(const QString &usuario, const QString &senha);
    void setPassivo(bool passivo);
    // time limit of the connection (ms, default 30 s)
    void setTempoConexao(int ms);
    // a transfer that moves no byte for this long fails (ms, default 60 s;
    // 0: waits for ever)
    void setTempoParado(int ms);
    // a download that brings more than `bytes` stops and keeps nothing
    // (0, the default: no limit)
    void setTamanhoMaximo(qint64 bytes);
    // asked about once a second (and more often while bytes come) during a
    // connection or a transfer: false stops it (Falha::Cancelada). The
    // caller may process its window's events in it.
    void setContinuar(std::function<bool()> continuar);

    // Told at the start of each transfer (feitos 0), while bytes move and at
    // its end (also when it failed), with the bytes moved and the whole size
    // (0 while unknown). Called on the caller's thread, from inside the
    // transfer: it may repaint a window.
    enum class Etapa { Inicio, Andamento, Fim };
    using Progresso = std::function<void(Etapa etapa, qint64 feitos, qint64 total)>;
    void setProgresso(Progresso progresso);

    // connects and logs in
    Resultado conectar();
    bool conectado() const;
    // fetches `remoto` (a path under the login folder, "receita/tab001.txt")
    // into `local`, replacing it; connects first when not connected
    Resultado baixar(const QString &remoto, const QString &local);
    // the names in a remote folder ("firebird/"), as the server lists them
    // (NLST), without the folder; an empty folder is an empty list
    Resultado listar(const QString &pasta, QStringList *nomes);
    // the entries of a remote folder exactly as the server lists them
    // (NLST, a name a line; a folder part or ".." some servers put before a
    // name kept): for a caller that checks every entry itself
    Resultado listarNomes(const QString &pasta, QStringList *nomes);
    // the size in bytes of a remote file (SIZE)
    Resultado tamanho(const QString &remoto, qint64 *bytes);
    // stores `local` as `remoto`, replacing it: sent under a temporary name
    // in the same folder, then renamed; a missing remote folder is made
    Resultado enviar(const QString &local, const QString &remoto);
    // deletes the remote file `remoto` (DELE, reply 250 expected)
    Resultado apagar(const QString &remoto);
    // ends the session (QUIT); nothing happens when not connected
    void desconectar();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
#pragma GCC visibility pop
