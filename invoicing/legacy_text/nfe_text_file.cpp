/*
 * Maps the fixed drive-C place of the text file, makes its folder, and encodes and writes the
 * lines. Gravar does not create the folder, so VerificarPasta has to succeed first.
 */
#include "nfe_text_file.h"

#include "core/config/deployment.h"
#include "core/encoding/win1252.h"

#include <QDir>
#include <QSaveFile>

namespace ArquivoTextoNFe {

QString PastaArquivoTexto() { return Deployment::current().mapDriveC(QStringLiteral("c:\\nfe")); }

QString CaminhoArquivoTexto() { return Deployment::current().mapDriveC(QStringLiteral("c:\\nfe\\nfe.txt")); }

bool VerificarPasta()
{
    const QString pasta = PastaArquivoTexto();
    return QDir(pasta).exists() || QDir().mkpath(pasta);
}

QByteArray Conteudo(const QStringList &linhas)
{
    QByteArray bytes;
    for (const QString &l : linhas)
        bytes += win1252::encode(l) + "\r\n";
    return bytes;
}

void Gravar(const QString &caminho, const QStringList &linhas)
{
    QSaveFile f(caminho);
    // The steps stop at the first failure; without a successful commit() the QSaveFile discards
    // its temporary file on leaving the scope.
    if (!f.open(QIODevice::WriteOnly) || f.write(Conteudo(linhas)) < 0 || !f.commit())
        throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                                     .arg(QDir::toNativeSeparators(caminho), f.errorString())
                                     .toStdString());
}

} // namespace ArquivoTextoNFe
