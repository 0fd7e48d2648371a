// Small import files written by a test into a folder of its own, in the
// Windows-1252 code page with CR LF line ends, as the installer's files are.
#pragma once

#include "core/encoding/win1252.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

class ArquivosImportacao
{
public:
    QString pasta() const { return dir_.path(); }
    // <pasta>/<nome> with the lines, each ended by CR LF
    QString escrever(const QString &nome, const QStringList &linhas) const
    {
        QByteArray b;
        for (const QString &l : linhas)
            b += win1252::encode(l) + "\r\n";
        return gravar(nome, b);
    }
    QString gravar(const QString &nome, const QByteArray &bytes) const
    {
        const QString caminho = QDir(dir_.path()).filePath(nome);
        QDir().mkpath(QFileInfo(caminho).absolutePath());
        QFile f(caminho);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        return caminho;
    }

private:
    QTemporaryDir dir_;
};
