/*
 * Turns a libzip error number into a Portuguese phrase for the user. One switch picks the phrase,
 * and a second step appends the operating system's error number when the failure came from a file
 * operation. It keeps no state and opens no archive, so callers pass in the two numbers they got
 * from libzip.
 */
#include "core/utils/zip_errors.h"

#include <zip.h>

#include <cstring>

// Never returns an empty text: a code without a case of its own still gets a phrase holding its
// number. The phrase starts in lower case and has no final stop, so it can follow a file name or a
// colon in a longer message.
QString MotivoZip(int codigoZip, int codigoSistema)
{
    QString motivo;
    switch (codigoZip) {
    case ZIP_ER_OK: motivo = QStringLiteral("sem erro"); break;
    case ZIP_ER_MULTIDISK: motivo = QStringLiteral("arquivo ZIP em vários volumes não é aceito"); break;
    case ZIP_ER_RENAME: motivo = QStringLiteral("o arquivo temporário não pôde ser renomeado"); break;
    case ZIP_ER_CLOSE: motivo = QStringLiteral("o arquivo não pôde ser fechado"); break;
    case ZIP_ER_SEEK: motivo = QStringLiteral("erro ao posicionar no arquivo"); break;
    case ZIP_ER_READ: motivo = QStringLiteral("erro de leitura"); break;
    case ZIP_ER_WRITE: motivo = QStringLiteral("erro de gravação"); break;
    case ZIP_ER_CRC: motivo = QStringLiteral("o conteúdo não confere com a verificação (CRC): arquivo danificado"); break;
    case ZIP_ER_ZIPCLOSED: motivo = QStringLiteral("o arquivo ZIP já foi fechado"); break;
    case ZIP_ER_NOENT: motivo = QStringLiteral("o arquivo não existe"); break;
    case ZIP_ER_EXISTS: motivo = QStringLiteral("o arquivo já existe"); break;
    case ZIP_ER_OPEN: motivo = QStringLiteral("o arquivo não pôde ser aberto"); break;
    case ZIP_ER_TMPOPEN: motivo = QStringLiteral("o arquivo temporário não pôde ser criado"); break;
    case ZIP_ER_ZLIB: motivo = QStringLiteral("os dados compactados estão danificados"); break;
    case ZIP_ER_MEMORY: motivo = QStringLiteral("memória insuficiente"); break;
    case ZIP_ER_CHANGED: motivo = QStringLiteral("a entrada foi alterada"); break;
    case ZIP_ER_COMPNOTSUPP: motivo = QStringLiteral("método de compactação não suportado"); break;
    case ZIP_ER_EOF: motivo = QStringLiteral("o arquivo termina antes do esperado"); break;
    case ZIP_ER_INVAL: motivo = QStringLiteral("argumento inválido"); break;
    case ZIP_ER_NOZIP: motivo = QStringLiteral("não é um arquivo ZIP"); break;
    case ZIP_ER_INTERNAL: motivo = QStringLiteral("erro interno da biblioteca ZIP"); break;
    case ZIP_ER_INCONS: motivo = QStringLiteral("a estrutura do arquivo ZIP é inconsistente"); break;
    case ZIP_ER_REMOVE: motivo = QStringLiteral("o arquivo não pôde ser apagado"); break;
    case ZIP_ER_DELETED: motivo = QStringLiteral("a entrada foi apagada"); break;
    case ZIP_ER_ENCRNOTSUPP: motivo = QStringLiteral("método de criptografia não suportado"); break;
    case ZIP_ER_RDONLY: motivo = QStringLiteral("o arquivo é somente leitura"); break;
    case ZIP_ER_NOPASSWD: motivo = QStringLiteral("o arquivo pede uma senha"); break;
    case ZIP_ER_WRONGPASSWD: motivo = QStringLiteral("senha errada"); break;
#ifdef ZIP_ER_OPNOTSUPP
    // The codes from here to the default are tested with #ifdef because not every libzip release
    // defines them. With a header that lacks one, its case disappears and that number falls to the
    // default phrase.
    case ZIP_ER_OPNOTSUPP: motivo = QStringLiteral("operação não suportada"); break;
#endif
#ifdef ZIP_ER_INUSE
    case ZIP_ER_INUSE: motivo = QStringLiteral("o recurso está em uso"); break;
#endif
#ifdef ZIP_ER_TELL
    case ZIP_ER_TELL: motivo = QStringLiteral("erro ao ler a posição no arquivo"); break;
#endif
#ifdef ZIP_ER_COMPRESSED_DATA
    case ZIP_ER_COMPRESSED_DATA: motivo = QStringLiteral("os dados compactados são inválidos"); break;
#endif
#ifdef ZIP_ER_CANCELLED
    case ZIP_ER_CANCELLED: motivo = QStringLiteral("operação cancelada"); break;
#endif
#ifdef ZIP_ER_DATA_LENGTH
    case ZIP_ER_DATA_LENGTH: motivo = QStringLiteral("o tamanho dos dados não confere"); break;
#endif
#ifdef ZIP_ER_NOT_ALLOWED
    case ZIP_ER_NOT_ALLOWED: motivo = QStringLiteral("operação não permitida"); break;
#endif
    // A number without a case, say 99, gives "erro 99 da biblioteca ZIP", so the message still
    // carries something to search for.
    default: motivo = QStringLiteral("erro %1 da biblioteca ZIP").arg(codigoZip); break;
    }
    // The system number is added for these eight file operations and only when it is not 0; with
    // any other code it is ignored. ZIP_ER_OPEN with 13 gives "o arquivo não pôde ser aberto (erro
    // 13 do sistema)", while ZIP_ER_NOZIP with 13 stays "não é um arquivo ZIP".
    if (codigoSistema != 0 && (codigoZip == ZIP_ER_READ || codigoZip == ZIP_ER_WRITE || codigoZip == ZIP_ER_OPEN ||
                               codigoZip == ZIP_ER_TMPOPEN || codigoZip == ZIP_ER_CLOSE || codigoZip == ZIP_ER_RENAME ||
                               codigoZip == ZIP_ER_REMOVE || codigoZip == ZIP_ER_SEEK))
        motivo += QStringLiteral(" (erro %1 do sistema)").arg(codigoSistema);
    return motivo;
}
