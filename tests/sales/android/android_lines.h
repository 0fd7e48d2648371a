// Order-file lines as the phone writes them, field by field at the
// positions of the layout, and small helpers of the exchange tests.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <zip.h>

namespace linhas_android
{

// the text in its field: left-aligned, cut or filled with blanks
inline QString campo(const QString &t, int largura) { return t.left(largura).leftJustified(largura, QLatin1Char(' ')); }
// a number right-aligned in its field, as the phone writes them
inline QString numero(const QString &t, int largura) { return t.left(largura).rightJustified(largura, QLatin1Char(' ')); }

inline QString P(const QString &chave, const QString &data, int cliente, int transacao, int plano, int especie,
                 const QString &total, const QString &nota = QString())
{
    return QStringLiteral("P") + campo(chave, 4) + QStringLiteral("XYZ") + campo(data, 10) +
           numero(QString::number(cliente), 7) + numero(QString::number(transacao), 3) +
           numero(QString::number(plano), 3) + numero(QString::number(especie), 3) + campo(QStringLiteral("?"), 12) +
           campo(QStringLiteral("?"), 12) + numero(total, 12) + nota;
}

inline QString I(const QString &chave, int produto, const QString &qtd, const QString &valor, const QString &percentual,
                 const QString &total)
{
    return QStringLiteral("I") + campo(chave, 4) + numero(QString::number(produto), 7) + numero(qtd, 10) +
           numero(valor, 10) + numero(QStringLiteral("0"), 10) + numero(percentual, 10) + numero(total, 10) +
           QStringLiteral("nota do item");
}

// a ZIP archive with these entries (name, content), its bytes
inline QByteArray zipCom(const QList<QPair<QString, QByteArray>> &entradas)
{
    QTemporaryDir pasta;
    const QByteArray caminho = QFile::encodeName(pasta.filePath(QStringLiteral("a.zip")));
    int erro = 0;
    zip_t *z = zip_open(caminho.constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    for (const auto &e : entradas) {
        zip_source_t *s = zip_source_buffer(z, e.second.constData(), zip_uint64_t(e.second.size()), 0);
        zip_file_add(z, e.first.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8);
    }
    zip_close(z); // reads the buffers, which live until here
    QFile f(QString::fromUtf8(caminho));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// the output of a command-line program; empty when it is not installed
inline QString saida(const QString &programa, const QStringList &args)
{
    QProcess p;
    p.start(programa, args);
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace linhas_android
