// Authenticity of what the update programs download: beside each published
// file (a dated SQL script, the main program) the update server holds its
// signature file, "<name>.sig", the base64 text of an Ed25519 signature over
// the file's name and the SHA-256 of its bytes. A file is run or put in
// place only when its signature verifies against the publisher's public key
// built into the program, so a file renamed on the server (an old script
// published under a new number) fails as surely as a changed one.
#pragma once
#pragma GCC visibility push(default)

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

// The main program's signature also names its version, so that a genuine
// older build cannot be put over a newer one: the signed text is
// "ERP-PROGRAMA-1\n" + the file's name + "\n" + the version + "\n" + the
// hex SHA-256 of its bytes, and the signature file holds the version on its
// first line and the base64 signature on the second.
QByteArray TextoAssinadoPrograma(const QString &nome, int versao, const QByteArray &conteudo);
// the signature file's text of the program (throws like Assinar)
QByteArray AssinarPrograma(const QByteArray &chavePrivadaPem, const QString &nome, int versao,
                           const QByteArray &conteudo);
struct VerificacaoPrograma {
    bool valido = false;
    int versao = 0; // the version signed, when valid
};
// whether `arquivoAssinatura` (the signature file's text) is the publisher's
// signature of the program with the version it names
VerificacaoPrograma VerificarPrograma(const QByteArray &chavePublica, const QString &nome, const QByteArray &conteudo,
                                      const QByteArray &arquivoAssinatura);

// The version a build of the main program carries in its bytes: the
// release after the mark "ERP-VERSAO-PROGRAMA:" (MarcaVersaoPrograma), 0
// when the file holds no such mark (a build made before the mark).
inline constexpr const char *PrefixoVersaoPrograma = "ERP-VERSAO-PROGRAMA:";
int VersaoNoPrograma(const QByteArray &conteudo);

// The publisher's public key this build carries (32 bytes), empty when the
// build was made without one: then no file verifies. Tests set their own.
QByteArray ChavePublicadora();
void DefinirChavePublicadora(const QByteArray &chavePublica);

} // namespace AssinaturaAtualizacao
#pragma GCC visibility pop
