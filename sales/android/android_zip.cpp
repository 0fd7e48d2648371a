#include "android_zip.h"

#include "core/utils/zip_errors.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <zip.h>

#include <cstdio>

namespace
{

[[noreturn]] void falharZip(const QString &texto) { throw ErroZipAndroid(texto.toStdString()); }

QString erroLibzip(int codigo) { return MotivoZip(codigo); }

// the reason of the last failure on an open archive, in Portuguese
QString erroDoZip(zip_t *z)
{
    zip_error_t *e = zip_get_error(z);
    return MotivoZip(zip_error_code_zip(e), zip_error_code_system(e));
}

} // namespace

void CompactarArquivoAndroid(const QString &zip, const QString &arquivo)
{
    const QString temporario = zip + QStringLiteral(".parcial");
    QFile::remove(temporario);
    int erro = 0;
    zip_t *z = zip_open(QFile::encodeName(temporario).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    if (!z)
        falharZip(QStringLiteral("Não foi possível criar o arquivo %1 (%2).").arg(zip, erroLibzip(erro)));
    zip_source_t *fonte = zip_source_file(z, QFile::encodeName(arquivo).constData(), 0, -1);
    const QByteArray nome = QFileInfo(arquivo).fileName().toUtf8();
    if (!fonte || zip_file_add(z, nome.constData(), fonte, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
        const QString motivo = erroDoZip(z);
        if (fonte)
            zip_source_free(fonte);
        zip_discard(z);
        QFile::remove(temporario);
        falharZip(QStringLiteral("Não foi possível compactar o arquivo %1 (%2).").arg(arquivo, motivo));
    }
    if (zip_close(z) < 0) {
        const QString motivo = erroDoZip(z);
        zip_discard(z);
        QFile::remove(temporario);
        falharZip(QStringLiteral("Não foi possível gravar o arquivo %1 (%2).").arg(zip, motivo));
    }
    QFile::setPermissions(temporario, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (std::rename(QFile::encodeName(temporario).constData(), QFile::encodeName(zip).constData()) != 0) {
        QFile::remove(temporario);
        falharZip(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(zip));
    }
}

bool ExtrairArquivoAndroid(const QString &zip, const QString &nome, const QString &destino, qint64 limite)
{
    int erro = 0;
    zip_t *z = zip_open(QFile::encodeName(zip).constData(), ZIP_RDONLY, &erro);
    if (!z)
        falharZip(QStringLiteral("O arquivo %1 não é um arquivo ZIP válido (%2).").arg(zip, erroLibzip(erro)));
    struct Fechar {
        zip_t *z;
        ~Fechar() { zip_discard(z); }
    } fechar{z};
    const zip_int64_t n = zip_get_num_entries(z, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        const char *bruto = zip_get_name(z, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!bruto)
            continue;
        QString entrada = QString::fromUtf8(bruto);
        entrada.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (entrada.endsWith(QLatin1Char('/')) || entrada.section(QLatin1Char('/'), -1) != nome)
            continue;
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(z, zip_uint64_t(i), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) &&
            qint64(st.size) > limite)
            falharZip(QStringLiteral("O arquivo %1 dentro de %2 passa de %3 bytes.").arg(nome, zip).arg(limite));
        zip_file_t *f = zip_fopen_index(z, zip_uint64_t(i), 0);
        if (!f)
            falharZip(QStringLiteral("Não foi possível ler %1 dentro de %2 (%3).")
                          .arg(nome, zip, erroDoZip(z)));
        QSaveFile saida(destino);
        if (!saida.open(QIODevice::WriteOnly)) {
            zip_fclose(f);
            falharZip(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(destino));
        }
        QByteArray bloco(64 * 1024, Qt::Uninitialized);
        qint64 total = 0;
        for (;;) {
            const zip_int64_t lidos = zip_fread(f, bloco.data(), zip_uint64_t(bloco.size()));
            if (lidos < 0) {
                zip_fclose(f);
                saida.cancelWriting();
                falharZip(QStringLiteral("O arquivo %1 dentro de %2 está danificado.").arg(nome, zip));
            }
            if (lidos == 0)
                break;
            total += lidos;
            if (total > limite) {
                zip_fclose(f);
                saida.cancelWriting();
                falharZip(QStringLiteral("O arquivo %1 dentro de %2 passa de %3 bytes.").arg(nome, zip).arg(limite));
            }
            saida.write(bloco.constData(), lidos);
        }
        zip_fclose(f);
        if (!saida.commit())
            falharZip(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(destino));
        QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return true;
    }
    return false;
}
