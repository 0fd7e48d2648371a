// The download of the official tax tables from the tax-table FTP server into
// the import folder: the list of the 37 files, the installation's FTP
// settings, the connection with its attempt counter and the progress line of
// each file. No widgets and no message boxes: the form tells the user.
//
// Settings (INSTALACAO.CFG): RECEITA_FTP/SERVIDOR, RECEITA_FTP/USUARIO,
// RECEITA_FTP/SENHA (sealed with the installation key; a password the
// installer typed there in clear is sealed in its place when first read) and,
// for a server on another port, RECEITA_FTP/PORTA (21 when missing);
// RECEITA_FTP/TEMPO_LIMITE, the seconds any wait of the download may last
// (the connection, a reply of the server, a transfer that stops moving; 30
// when missing).
#pragma once
#pragma GCC visibility push(default)

#include <QString>

#include <functional>
#include <vector>

class FtpClient;

namespace TabelasReceita {

struct ItemDownload {
    int numero;
    QString arquivo; // remote file, under "receita/"
    QString descricao;
};

// the 37 files, in download order
const std::vector<ItemDownload> &DescricaoTabelaRFB();
// item n (1 to 37)
const ItemDownload &ItemTabelaRFB(int numero);

inline const QString PastaRemota = QStringLiteral("receita/");

inline const QString ChaveServidor = QStringLiteral("RECEITA_FTP/SERVIDOR");
inline const QString ChaveUsuario = QStringLiteral("RECEITA_FTP/USUARIO");
inline const QString ChaveSenha = QStringLiteral("RECEITA_FTP/SENHA");
inline const QString ChavePorta = QStringLiteral("RECEITA_FTP/PORTA");
inline const QString ChaveTempoLimite = QStringLiteral("RECEITA_FTP/TEMPO_LIMITE");

struct ConfiguracaoFtp {
    QString host;
    int porta = 21;
    int tempoLimite = 30; // seconds
    QString usuario;
    QString senha;
    QString problema; // why the settings cannot be used (empty when they can)
    static ConfiguracaoFtp daInstalacao();
};

// Failed connection attempts of this run of the program (replies with 450
// not counted); at 3 the download is no longer tried until the program starts
// again.
int TentativasConexao();
void ZerarTentativasConexao(); // a new run of the program (tests)
inline constexpr int LimiteTentativas = 3;

using Status = std::function<void(const QString &)>;

// Connects and logs in with the settings; false (nothing downloaded) when
// the attempts are used up (AvisoServidorOcupado), the settings are missing
// or the server refuses or cannot be reached; `motivo`, when given, takes
// why, in words for the user.
bool Conexao(FtpClient &ftp, const ConfiguracaoFtp &cfg, const Status &status, QString *motivo = nullptr);

// What the fetch of one item gave.
struct ResultadoDownload {
    QString linha;          // its line for the download list
    bool interrompe = false; // the server went away, stopped answering or the run was cancelled
    QString motivo;         // why it failed, for the user (empty when it came)
};

// Fetches item `item` into `pasta` under the same name: the line for the
// download list is "Copiando...[07] ... Concluído", "Tabela tab012.txt não
// encontrada !!!" for a file the server does not have (the next item
// follows), or "Tabela tab012.txt não baixada: <motivo>" when the download
// cannot go on (`interrompe`). A failed fetch leaves the local copy as it
// was, and never an empty file in its place.
ResultadoDownload Download(FtpClient &ftp, const QString &pasta, const ItemDownload &item);

inline const QString AvisoServidorOcupado =
    QStringLiteral("Servidor ocupado no momento. Tente novamente após alguns minutos.");

} // namespace TabelasReceita
#pragma GCC visibility pop
