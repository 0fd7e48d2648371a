// The FTP server of ftp_server.py (Debian's python3-pyftpdlib) on 127.0.0.1,
// run for one test: it serves a folder of its own to one account, starts on
// a free port and ends when the object goes (its standard input is closed).
// The test's CMake gives ERP_FTP_SERVER_SCRIPT, the path of ftp_server.py.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "tests/support/local_server_process.h"

class LocalFtpServer
{
public:
    struct Opcoes {
        QString usuario = QStringLiteral("receita");
        QString senha = QStringLiteral("s3nh@-ftp");
        bool ocupado = false; // every login answered "450"
        bool parado = false;  // a file asked for gets no answer
        bool cai = false;     // a file asked for closes the connection
        bool gravavel = false; // the account may store, rename and delete files
        bool corta = false;    // a file asked for comes cut: half its bytes, then the connection closes
    };

    // the interpreter that has pyftpdlib; empty when none has
    static QString python() { return PythonComModulo(QStringLiteral("pyftpdlib")); }

    LocalFtpServer() : LocalFtpServer(Opcoes{}) {}
    explicit LocalFtpServer(const Opcoes &o) : opcoes_(o)
    {
        QDir(pasta_.path()).mkpath(QStringLiteral("raiz/receita"));
        if (python().isEmpty())
            return;
        QStringList args{QStringLiteral(ERP_FTP_SERVER_SCRIPT), QStringLiteral("--root"), raiz(),
                         QStringLiteral("--user"), o.usuario, QStringLiteral("--password"), o.senha,
                         QStringLiteral("--log"), pasta_.filePath(QStringLiteral("logins.log"))};
        if (o.ocupado)
            args << QStringLiteral("--busy");
        if (o.parado)
            args << QStringLiteral("--stall");
        if (o.cai)
            args << QStringLiteral("--drop");
        if (o.gravavel)
            args << QStringLiteral("--writable");
        if (o.corta)
            args << QStringLiteral("--cut");
        servidor_.iniciar(python(), args);
    }

    bool iniciado() const { return servidor_.porta() != 0; }
    quint16 porta() const { return servidor_.porta(); }
    const Opcoes &opcoes() const { return opcoes_; }
    QString raiz() const { return pasta_.filePath(QStringLiteral("raiz")); }
    // puts a file under "receita/"
    void servir(const QString &nome, const QByteArray &conteudo) const
    {
        servirEm(QStringLiteral("receita/") + nome, conteudo);
    }
    // puts a file at a path under the root, making its folders
    void servirEm(const QString &caminho, const QByteArray &conteudo) const
    {
        const QString alvo = QDir(raiz()).filePath(caminho);
        QDir().mkpath(QFileInfo(alvo).absolutePath());
        QFile f(alvo);
        if (f.open(QIODevice::WriteOnly))
            f.write(conteudo);
    }
    // the bytes of a file under the root; empty when it is not there
    QByteArray conteudo(const QString &caminho) const
    {
        QFile f(QDir(raiz()).filePath(caminho));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    int logins() const
    {
        QFile f(pasta_.filePath(QStringLiteral("logins.log")));
        return f.open(QIODevice::ReadOnly) ? int(f.readAll().count('\n')) : 0;
    }

private:
    Opcoes opcoes_;
    QTemporaryDir pasta_;
    ProcessoServidorLocal servidor_; // ends before its folder goes
};

// the test is skipped where pyftpdlib is not installed
#define INICIAR_FTP(servidor)                                                                                     \
    do {                                                                                                          \
        if (LocalFtpServer::python().isEmpty())                                                                   \
            GTEST_SKIP() << "python3-pyftpdlib não está instalado";                                               \
        ASSERT_TRUE((servidor).iniciado()) << "o servidor FTP de teste não iniciou";                              \
    } while (0)
