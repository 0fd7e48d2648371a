// The ZIP archives of the exchange, through libzip: the reference database
// packed for the phone and the order file taken out of the phone's archive.
#pragma once
#pragma GCC visibility push(default)

#include <QString>

#include <stdexcept>

class ErroZipAndroid : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Packs `arquivo` into the archive `zip` as one entry named after the file,
// with no folder; the archive is written under a temporary name beside it
// and renamed into place when whole. Throws ErroZipAndroid.
void CompactarArquivoAndroid(const QString &zip, const QString &arquivo);

// the largest order file taken out of an archive
inline constexpr qint64 kTamanhoMaximoPedidoAndroid = 32 * 1024 * 1024;

// Takes the entry called `nome` (its folder part dropped, the first of that
// name) out of the archive `zip` into `destino` (a full path the caller
// chose), at most `limite` bytes; answers false when the archive has no
// such entry. Throws ErroZipAndroid for an archive that cannot be read, an
// entry above the limit, or a file that cannot be written.
bool ExtrairArquivoAndroid(const QString &zip, const QString &nome, const QString &destino,
                           qint64 limite = kTamanhoMaximoPedidoAndroid);
#pragma GCC visibility pop
