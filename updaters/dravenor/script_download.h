// The download step of the database-script updater: the update server's
// "firebird/" folder is listed once and the dated scripts numbered from
// RELEASE_DB up to RELEASE_SYS are fetched into the scripts folder, each with
// its signature file. A script whose transfer fails leaves neither file
// behind. A connection or listing that fails is tried again, three attempts
// in all; a server that answers that the folder has no files (450 or 550)
// ends the step at once.
#pragma once
#pragma GCC visibility push(default)

#include "updaters/common/update_setup.h"

#include <QList>
#include <QString>

#include <functional>

class FtpClient;

namespace Dravenor {

inline constexpr int TentativasDeDownload = 3;
inline constexpr const char *PastaRemota = "firebird/";
// the most a download may bring: a script and its signature file
inline constexpr qint64 TamanhoMaximoScript = 64LL * 1024 * 1024;
inline constexpr qint64 TamanhoMaximoAssinatura = 4096;

struct Download {
    enum class Fim {
        Concluido,           // listed; what was in range was fetched (maybe nothing)
        NenhumaAtualizacao,  // the server has no scripts folder content
        Ocupado,             // three attempts failed
    };
    Fim fim = Fim::Concluido;
    QList<int> baixados; // the scripts fetched whole, with their signature
    int tentativas = 0;
    QString ultimoErro; // the last attempt's failure, for the user
};

struct AvisosDownload {
    // an attempt starts (1, 2, 3)
    std::function<void(int tentativa)> tentativa;
    // connected and logged in
    std::function<void()> conectado;
    // the listing gave `total` scripts in range; each then starts and ends
    std::function<void(int total)> faixa;
    std::function<void(int numero)> baixando;
    std::function<void(int numero, bool ok)> baixado;
};

// whether the number's characters 5-6 and 7-8 make a month 1-12 and a day 1-31
bool DataPlausivel(int numero);

Download BaixarScripts(FtpClient &ftp, const Atualizador::ContaFtp &conta, const QString &pasta, int releaseDb,
                       int releaseSys, const AvisosDownload &avisos = {});

} // namespace Dravenor
#pragma GCC visibility pop
