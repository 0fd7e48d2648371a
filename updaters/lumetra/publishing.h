// Publishing on the update server, from the one workstation that builds the
// program: the dated scripts of the build's scripts folder numbered from
// RELEASE_DB up go to "firebird/" in number order, then the built program
// to "downloads/", each signed here with the publisher's private key and put
// beside its signature file ("<name>.sig"). Every file goes under a
// temporary remote name and is renamed when whole, its signature after it;
// a script that fails ends the publishing and no program follows.
//
// The workstation's installation settings name what publishing needs:
//   PUBLICACAO/CHAVE_PRIVADA  the PEM file of the publisher's Ed25519 key
//   PUBLICACAO/PASTA_BUILD    the build folder ("erp.exe" and SQL/Firebird/Scripts)
//   PUBLICACAO/FTP_HOST, PUBLICACAO/FTP_USUARIO, PUBLICACAO/FTP_SENHA
//                             the publishing account (the password sealed)
// The account of the company register is the customers' download account
// and never publishes. Without these settings publishing is not available.
#pragma once
#pragma GCC visibility push(default)

#include "updaters/common/update_setup.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class Deployment;
class FtpClient;

namespace Lumetra {

inline constexpr const char *PastaScriptsRemota = "firebird/";
inline constexpr const char *SubpastaScriptsBuild = "SQL/Firebird/Scripts";

struct ConfiguracaoPublicacao {
    QString chavePrivada; // path of the PEM file
    QString pastaBuild;
    Atualizador::ContaFtp conta;
    QString problema; // why this workstation cannot publish; empty when it can
};
ConfiguracaoPublicacao LerConfiguracaoPublicacao(const Deployment &d);

struct ScriptsDaBuild {
    QStringList nomes; // numbered RELEASE_DB and above, ascending
    QString erro;      // a name that does not begin with an eight-digit number
};
ScriptsDaBuild ListarScriptsDaBuild(const QString &pastaScripts, int releaseDb);

struct Publicacao {
    enum class Fim {
        Concluida,
        SemChave,    // the private key could not be read
        SemConexao,  // connection or login refused: erro
        Invalida,    // a script's name: erro
        Falhou,      // an upload failed: what went before stays on the server
    };
    Fim fim = Fim::Falhou;
    QString erro;
    QStringList enviados; // remote names published whole, with their signatures
};

struct AvisosPublicacao {
    std::function<void(const QString &nome)> script;          // a script is in range
    std::function<void(const QString &texto)> etapa;          // the first panel's text
    std::function<void(const QString &local, const QString &remoto)> enviando;
};

// Signs `local` under the name `nome` and puts it at `pastaRemota` + nome,
// then its signature; the client is connected.
bool EnviarAssinado(FtpClient &ftp, const QByteArray &chavePem, const QString &local, const QString &pastaRemota,
                    const QString &nome, QString *erro);

// the scripts, then (only when every script went) the program
Publicacao Publicar(FtpClient &ftp, const ConfiguracaoPublicacao &cfg, int releaseDb, const QString &nomePrograma,
                    const AvisosPublicacao &avisos = {});

} // namespace Lumetra
#pragma GCC visibility pop
