// Writing the legacy NF-e text file: "c:\nfe\nfe.txt" under the drive-C
// root, Windows-1252, every line ended by CR LF, written whole under a
// temporary name and renamed over the old file at the end, so a failed run
// leaves the previous file as it was and touches no other file.
#pragma once
#pragma GCC visibility push(default)

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace ArquivoTextoNFe {

// the fixed place of the file and of its folder
QString PastaArquivoTexto();
QString CaminhoArquivoTexto();

// Creates the folder with its parents when missing; false when it cannot.
bool VerificarPasta();

// the bytes of the file: Windows-1252, CR LF after every line
QByteArray Conteudo(const QStringList &linhas);

// Writes the lines into `caminho`; throws std::runtime_error with a message
// for the user when the file cannot be written (the old one stays).
void Gravar(const QString &caminho, const QStringList &linhas);

} // namespace ArquivoTextoNFe
#pragma GCC visibility pop
