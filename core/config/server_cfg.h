#pragma once
#pragma GCC visibility push(default)

#include <QString>

#include <optional>

class Deployment;

// SERVER.CFG of the program folder: where the main database is and who signs
// in to it. An INI file in the Windows code page like every INI file of the
// program (the set-up writes it and the start-up reads it with IniFile):
// section SERVER with ENDERECO (a file path or host:path), USUARIO and, for a
// server, SENHA. SENHA is kept sealed under the installation key; a clear
// one typed by hand is read once and sealed in the file by that read.
struct ServerCfg {
    static constexpr const char *FileName = "SERVER.CFG";

    QString endereco;
    QString usuario = QStringLiteral("SYSDBA");
    // no SENHA: the installation's default password serves
    std::optional<QString> senha;
    // why SENHA could not be used (a sealed one that does not open with the
    // key); senha is then empty
    QString problema;

    // Reads the file; a missing file or key gives the defaults. A clear
    // SENHA is sealed in the file when the installation key is there and the
    // file can be written; it is used as read either way.
    static ServerCfg ler(const QString &path, const Deployment &d);

    // Writes the file, made readable by its owner only (0600) when new,
    // with SENHA sealed; throws std::runtime_error when it cannot be written.
    void gravar(const QString &path, const Deployment &d) const;

    // ler's problema, without writing anything
    static QString verificar(const QString &path, const Deployment &d);
};
#pragma GCC visibility pop
