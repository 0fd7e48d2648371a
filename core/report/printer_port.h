// Raw bytes to a text printer: through a port name of the report ("LPT1"),
// which the installation maps to a device file or a spool command, or
// through the system spooler to a printer chosen by name. Qt Core only.
#pragma once
#pragma GCC visibility push(default)

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace PrinterPort {

// Maps a port name of the reports ("LPT1", "LPT2", "COM1") to where its bytes
// go on this installation: a device or file path ("/dev/usb/lp0"), or "|"
// followed by a command that reads them on its input ("|lp -d EPSON -o raw").
// The application installs it from its installation settings; an empty
// answer means the port is not configured. Without a resolver only absolute
// paths under /dev/ are taken as they stand.
using Resolver = std::function<QString(const QString &porta)>;
void setResolver(Resolver resolver);

// where the port's bytes go; throws TextReportError when it is not configured
QString destino(const QString &porta);

// writes the bytes to a destination as destino() answers it. A command runs
// without a shell: its words are split as a command line is, and nothing in
// the report's data reaches them. Throws TextReportError.
void enviar(const QByteArray &dados, const QString &destino);

// the command that hands raw bytes to a named printer of the system spooler;
// "%p" stands for the printer's name (default: lp -d %p -o raw)
void setComandoSpooler(const QStringList &programaEArgumentos);
QStringList comandoSpooler();
void enviarParaImpressora(const QByteArray &dados, const QString &nomeImpressora);

} // namespace PrinterPort
#pragma GCC visibility pop
