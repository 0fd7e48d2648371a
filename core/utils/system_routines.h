// Thin, portable wrappers over what the operating system knows: toggle keys,
// opening a web page, deleting files, the internet-connection state. The
// routines keep the contracts the forms rely on; where only the user
// interface or the platform can answer, the program installs a handler at
// start-up (the defaults keep this library free of any user-interface code).
#pragma once
#pragma GCC visibility push(default)

#include <QString>
#include <QUrl>

#include <functional>

// Key codes the status bar asks about (the Windows virtual-key numbers).
inline constexpr int TeclaCapsLock = 0x14;
inline constexpr int TeclaInsert = 0x2D;
inline constexpr int TeclaNumLock = 0x90;
inline constexpr int TeclaScrollLock = 0x91;

// True when the toggle state of the key is on. The answer comes from the
// handler the user interface installs; without one every key reads off.
bool TeclaLigada(int codigoTecla);
using ConsultaTeclaLigada = std::function<bool(int codigoTecla)>;
ConsultaTeclaLigada DefinirConsultaTeclaLigada(ConsultaTeclaLigada consulta);

// Opens "http://" + endereco (a host and path, no scheme) with the desktop's
// default browser; what happens then is not looked at. The address is handed
// over as one URL argument, never through a shell, and an address that does
// not make a valid web URL with a host opens nothing. The user interface
// installs its own opener (QDesktopServices); without one the platform's
// opener program is started ("xdg-open", "open", "explorer").
void AbrirSite(const QString &endereco);
using AbridorSite = std::function<void(const QUrl &url)>;
AbridorSite DefinirAbridorSite(AbridorSite abridor);
// The URL AbrirSite opens for an address; empty (invalid) when it opens none.
QUrl EnderecoSite(const QString &endereco);

// Deletes the files of pasta whose names match mascara ("*.xml", "NF?.TXT";
// letter case ignored as on Windows), hidden and system files included;
// sub-folders are skipped and nothing below pasta is touched. A mask that
// names a path (holds "/", "\" or "..") deletes nothing. A file that cannot be
// deleted is reported with "Erro ao deletar " and its full path through the
// notice handler, and the others are still deleted. Always answers true.
bool ApagarArquivos(const QString &pasta, const QString &mascara);
// Where the library's notices go (the user interface installs a message
// box); by default they are written to the log through qWarning.
using AvisoUtilitarios = std::function<void(const QString &mensagem)>;
AvisoUtilitarios DefinirAvisoUtilitarios(AvisoUtilitarios aviso);

// The operating system's "connected to a network" state, which the e-mail
// routine asks before it connects. The program may install its own check;
// by default, on Linux, any network interface other than loopback that is up
// counts, and on other systems the answer is true (the connection attempt
// itself then reports a failure).
bool ConectadoInternet();
using ConsultaConexao = std::function<bool()>;
ConsultaConexao DefinirConsultaConexao(ConsultaConexao consulta);
#pragma GCC visibility pop
