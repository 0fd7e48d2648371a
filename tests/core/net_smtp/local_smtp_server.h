// The SMTP server of smtp_server.py on 127.0.0.1, run for one test: it
// starts on a free port, writes what it received into a folder of its own
// and ends when the object goes (its standard input is closed). Also a
// self-signed certificate for 127.0.0.1 made with the openssl command.
#pragma once

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "tests/support/local_server_process.h"

class LocalSmtpServer
{
public:
    struct Opcoes {
        QString usuario, senha;         // AUTH accepts only this account (none: no AUTH)
        // plain, starttls, implicit, tls-auth (STARTTLS offered, AUTH only over TLS)
        QString modo = QStringLiteral("plain");
        QString certificado, chave;
        int falharData = 0;             // the first N DATA commands get 451
    };
    // a server that takes AUTH for this account only
    static Opcoes comConta(const QString &usuario, const QString &senha)
    {
        Opcoes o;
        o.usuario = usuario;
        o.senha = senha;
        return o;
    }

    // the interpreter that has aiosmtpd (Debian's python3-aiosmtpd goes
    // with /usr/bin/python3); empty when none has
    static QString python() { return PythonComModulo(QStringLiteral("aiosmtpd")); }

    explicit LocalSmtpServer(const Opcoes &o)
    {
        if (python().isEmpty()) {
            erro_ = QStringLiteral("nenhum python3 com aiosmtpd (instale python3-aiosmtpd)");
            return;
        }
        QStringList args{QStringLiteral(ERP_SMTP_SERVER_SCRIPT), QStringLiteral("--dir"), pasta_.path(),
                         QStringLiteral("--mode"), o.modo, QStringLiteral("--fail-data"), QString::number(o.falharData)};
        if (!o.usuario.isEmpty())
            args << QStringLiteral("--user") << o.usuario << QStringLiteral("--password") << o.senha;
        if (!o.certificado.isEmpty())
            args << QStringLiteral("--cert") << o.certificado << QStringLiteral("--key") << o.chave;
        servidor_.iniciar(python(), args);
        if (!servidor_.porta())
            erro_ = QStringLiteral("o servidor SMTP de teste não iniciou");
    }
    bool iniciado() const { return servidor_.porta() != 0; }
    QString erro() const { return erro_; }
    quint16 porta() const { return servidor_.porta(); }
    QString portaTexto() const { return QString::number(porta()); }

    // the messages received, decoded by Python's e-mail parser
    QList<QJsonObject> mensagens() const
    {
        QList<QJsonObject> r;
        for (int n = 1;; ++n) {
            QFile f(pasta_.filePath(QStringLiteral("msg-%1.json").arg(n)));
            if (!f.open(QIODevice::ReadOnly))
                return r;
            r.append(QJsonDocument::fromJson(f.readAll()).object());
        }
    }
    // the bytes of message n (1-based) as received
    QByteArray bruta(int n) const
    {
        QFile f(pasta_.filePath(QStringLiteral("msg-%1.eml").arg(n)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    int tentativasAuth() const { return linhas(QStringLiteral("auth.log")); }
    int comandosData() const { return linhas(QStringLiteral("data.log")); }

private:
    int linhas(const QString &nome) const
    {
        QFile f(pasta_.filePath(nome));
        return f.open(QIODevice::ReadOnly) ? int(f.readAll().count('\n')) : 0;
    }

    QTemporaryDir pasta_;
    ProcessoServidorLocal servidor_; // ends before its folder goes
    QString erro_;
};

// the test stops when its server did not start
#define INICIAR(servidor) ASSERT_TRUE((servidor).iniciado()) << (servidor).erro().toStdString()

// a self-signed certificate (its own CA) for 127.0.0.1 and localhost
class CertificadoTeste
{
public:
    CertificadoTeste()
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral("openssl"),
                {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                 QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"), QStringLiteral("-nodes"),
                 QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"), QStringLiteral("/CN=localhost"),
                 QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost"),
                 QStringLiteral("-keyout"), chave(), QStringLiteral("-out"), certificado()});
        if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            erro_ = QStringLiteral("openssl falhou: ") + QString::fromLocal8Bit(p.readAll());
    }
    bool ok() const { return erro_.isEmpty() && QFile::exists(certificado()); }
    QString erro() const { return erro_; }
    QString certificado() const { return pasta_.filePath(QStringLiteral("servidor.pem")); }
    QString chave() const { return pasta_.filePath(QStringLiteral("servidor.key")); }

private:
    QTemporaryDir pasta_;
    QString erro_;
};
