// A local SMTP server that speaks STARTTLS with a certificate of its own
// and takes one account, trusted through the installation's CA setting
// (EMAIL/CA_ARQUIVO): what the notice mails of the tests are sent to.
// Stands on AmbienteEmail (an installation folder of the test's own).
#pragma once

#include "tests/core/net_smtp/email_environment.h"
#include "tests/core/net_smtp/local_smtp_server.h"

#include <QJsonArray>
#include <QJsonObject>

#include <memory>

class ServidorEmailTls
{
public:
    ServidorEmailTls(const QString &usuario, const QString &senha) : usuario_(usuario), senha_(senha)
    {
        if (!certificado_.ok())
            return;
        LocalSmtpServer::Opcoes o = LocalSmtpServer::comConta(usuario, senha);
        o.modo = QStringLiteral("starttls");
        o.certificado = certificado_.certificado();
        o.chave = certificado_.chave();
        servidor_ = std::make_unique<LocalSmtpServer>(o);
        Deployment::current().setValue(QStringLiteral("EMAIL/CA_ARQUIVO"), certificado_.certificado());
    }
    // the account of this server under a group of the installation's
    // settings (<grupo>/SMTP, PORTA, USUARIO and SENHA, sealed)
    void anotarConta(const QString &grupo) const
    {
        Deployment &inst = Deployment::current();
        inst.setValue(grupo + QStringLiteral("/SMTP"), QStringLiteral("127.0.0.1"));
        inst.setValue(grupo + QStringLiteral("/PORTA"), iniciado() ? portaTexto() : QString());
        inst.setValue(grupo + QStringLiteral("/USUARIO"), usuario_);
        inst.setValue(grupo + QStringLiteral("/SENHA"), inst.seal(senha_));
    }
    bool iniciado() const { return servidor_ && servidor_->iniciado(); }
    QString erro() const { return servidor_ ? servidor_->erro() : certificado_.erro(); }
    QString portaTexto() const { return servidor_->portaTexto(); }
    QList<QJsonObject> mensagens() const { return servidor_->mensagens(); }
    int tentativasAuth() const { return servidor_->tentativasAuth(); }
    // the recipients of every message received, in order
    QStringList destinatarios() const
    {
        QStringList r;
        for (const QJsonObject &m : mensagens()) {
            QStringList para;
            for (const QJsonValue &v : m[QStringLiteral("to")].toArray())
                para << v.toString();
            r << para.join(QLatin1Char(';'));
        }
        return r;
    }

private:
    QString usuario_, senha_;
    CertificadoTeste certificado_;
    std::unique_ptr<LocalSmtpServer> servidor_;
};
