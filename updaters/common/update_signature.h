// Authenticity of what the update programs download: beside each published
// file (a dated SQL script, the main program) the update server holds its
// signature file, "<name>.sig", the base64 text of an Ed25519 signature over
// the file's name and the SHA-256 of its bytes. A file is run or put in
// place only when its signature verifies against the publisher's public key
// built into the program, so a file renamed on the server (an old script
// published under a new number) fails as surely as a changed one.
#pragma once

#include <QByteArray>
#include <QString>

namespace AssinaturaAtualizacao {

// "ERP-ATUALIZACAO-1\n" + the file's name + "\n" + the hex SHA-256 of its bytes
QByteArray TextoAssinado(const QString &nome, const QByteArray &conteudo);

// the signature file's name beside `nome`
QString NomeAssinatura(const QString &nome);

// The base64 signature text of the file; `chavePrivadaPem` is the
// publisher's Ed25519 private key in PEM. Throws std::runtime_error (a
// Portuguese message) for a key that is not one.
QByteArray Assinar(const QByteArray &chavePrivadaPem, const QString &nome, const QByteArray &conteudo);

// Whether `assinaturaBase64` is the publisher's signature of the file;
// `chavePublica` is the 32 bytes of the public key. Anything malformed (a
// key or signature of another size, text that is not base64) is false.
bool Verificar(const QByteArray &chavePublica, const QString &nome, const QByteArray &conteudo,
               const QByteArray &assinaturaBase64);

struct Verificacao {
    bool valido = false;
    QString motivo; // why not, in Portuguese, naming the file
};

// The file at `caminho` against the signature file beside it, the name
// signed being the file's own name (without its folder).
Verificacao VerificarArquivo(const QByteArray &chavePublica, const QString &caminho);

// The publisher's public key this build carries (32 bytes), empty when the
// build was made without one: then no file verifies. Tests set their own.
QByteArray ChavePublicadora();
void DefinirChavePublicadora(const QByteArray &chavePublica);

} // namespace AssinaturaAtualizacao
