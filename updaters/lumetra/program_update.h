// The program updater's download: the main program published in the update
// server's "downloads/" folder, fetched with its signature file into a
// temporary file of the program folder, checked against the publisher's
// key and only then put in place of the installed program by one rename.
// Until that rename the installed program stays as it was; every failure
// leaves it so, and leaves no temporary file behind.
#pragma once
#pragma GCC visibility push(default)

#include "updaters/common/update_setup.h"

#include <QString>

#include <functional>

class FtpClient;

namespace Lumetra {

inline constexpr const char *PastaDownloads = "downloads/";

// the main program's file in the program folder: "erp.exe" on Windows, the
// platform's own name of the build elsewhere
QString NomePrograma();

// the temporary names of a download of `nome` inside the program folder
QString NomeTemporario(const QString &nome);

struct Atualizacao {
    enum class Fim {
        Concluida,    // verified and in place
        SemConexao,   // no connection or login: "Falha na Conexão..."
        Indisponivel, // the server's folder does not hold the file
        Falhou,       // listing, transfer, check or replacement failed: erro says which
        Anterior,     // genuine, but older than the installed program: kept as it was
    };
    Fim fim = Fim::Falhou;
    QString erro;       // for the user
    qint64 tamanho = 0; // what the server reported for the file
    int versao = 0;          // the version the publisher signed
    int versaoInstalada = 0; // the installed program's (0: a build without the mark)
};

struct AvisosAtualizacao {
    std::function<void(int tentativa)> tentativa;     // the connection attempt starts (always 1)
    std::function<void(qint64 tamanho)> copiando;     // the size is known, the transfer starts
};

// the most a download may bring: a program and its signature file
inline constexpr qint64 TamanhoMaximoPrograma = 512LL * 1024 * 1024;
inline constexpr qint64 TamanhoMaximoAssinatura = 4096;

// the version the installed program carries (0: none, or no such file)
int VersaoInstalada(const QString &programa);

Atualizacao AtualizarPrograma(FtpClient &ftp, const Atualizador::ContaFtp &conta, const QString &pastaPrograma,
                              const QString &nome, const AvisosAtualizacao &avisos = {});

// Puts the file `novo` in place of `destino` with one rename. Where the
// system refuses to replace a program that is running (Windows), the running
// one is first renamed aside ("<destino>.anterior") and is put back when the
// new one cannot take its place. False with the reason in `erro`.
bool SubstituirArquivo(const QString &novo, const QString &destino, QString *erro);

} // namespace Lumetra
#pragma GCC visibility pop
