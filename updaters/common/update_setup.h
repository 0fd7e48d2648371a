// What the two update programs share of their start-up: the program folder,
// the database location of SERVER.CFG, the connection as the database
// administrator, the update server's account of the company register and
// the release numbers of the CONFIG row.
//
// The administrator's password is a setting of the installation
// (INSTALACAO.CFG, key BANCO/SENHA_SYSDBA, sealed under the installation
// key); an embedded database needs none. The update server's password is
// kept sealed in EMPRESA.VERSAOFTP_SENHA. Neither is ever shown or logged:
// the problems below name the setting, never its value.
#pragma once
#pragma GCC visibility push(default)

#include <QString>

class Connection;
class Deployment;

namespace Atualizador {

// the folder of the running program's own file, ending in "/"
QString PastaPrograma();

// ENDERECO of section SERVER of the folder's SERVER.CFG; empty when the file
// or the key is missing
QString LerEndereco(const QString &pastaPrograma);

// whether ENDERECO names a database file this machine opens itself (no
// server: "/dados/erp.fdb", "C:\dados\erp.fdb") rather than one on a server
// ("servidor:/dados/erp.fdb", "servidor/3051:c:\dados\erp.fdb")
bool BancoEmbutido(const QString &endereco);

inline constexpr const char *ChaveSenhaAdministrador = "BANCO/SENHA_SYSDBA";

// Gives the connection DATABASE = endereco, USER = SYSDBA and the
// administrator's password (none for an embedded database). Throws
// std::runtime_error, with a message for the user, when a server database
// has no password in the installation's settings or its seal does not open.
void PrepararConexao(Connection &c, const QString &endereco, const Deployment &d);

// the update server's account: EMPRESA row 1, port 21, passive mode
struct ContaFtp {
    QString host;
    QString usuario;
    QString senha;
    int porta = 21;
    QString problema; // why the account cannot be used; empty when it can
};
ContaFtp LerContaFtp(Connection &c, const Deployment &d);

// the CONFIG row of the installation
inline constexpr int CodigoConfig = 1;
struct Releases {
    QString versao;
    int releaseSys = 0;
    int releaseDb = 0;
};
// Throws std::runtime_error, naming the column, when a release is not an
// eight-digit number or the row is missing.
Releases LerReleases(Connection &c);

// a release as stored: eight digits
QString TextoRelease(int release);

} // namespace Atualizador
#pragma GCC visibility pop
