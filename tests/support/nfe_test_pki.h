// Test certificates for the NF-e tests, made at run time with the openssl
// command in a folder of the test: a test CA, the fake authority's server
// certificate for 127.0.0.1, and the company's A1 certificate (PKCS#12,
// common name "<company>:<CNPJ>") with a random password. Nothing of it is
// kept in the repository.
#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUuid>

class PkiTesteNFe
{
public:
    // makes everything under `pasta`; false (and `erro`) when openssl failed
    bool criar(const QString &pasta, const QString &nomeEmpresa = QStringLiteral("EMPRESA TESTE LTDA"),
               const QString &cnpj = QStringLiteral("12345678000195"))
    {
        pasta_ = pasta;
        cnpj_ = cnpj;
        QDir().mkpath(pasta_ + QStringLiteral("/certificados"));
        senha_ = QUuid::createUuid().toString(QUuid::WithoutBraces);
        nome_ = nomeEmpresa + QLatin1Char(':') + cnpj;
        return ac(QStringLiteral("ca"), QStringLiteral("AC TESTE NFE"))
               && emitir(QStringLiteral("servidor"), QStringLiteral("127.0.0.1"), QStringLiteral("ca"), Ec,
                         QStringLiteral("subjectAltName=IP:127.0.0.1\nbasicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n"))
               && emitir(QStringLiteral("empresa"), nome_, QStringLiteral("ca"), Rsa,
                         QStringLiteral("basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature,nonRepudiation,keyEncipherment\n"
                                        "extendedKeyUsage=clientAuth,emailProtection\n"))
               && pkcs12(QStringLiteral("empresa"), pasta_ + QStringLiteral("/certificados/empresa.pfx"), senha_)
               // another CA, which nobody trusts, with a company certificate of its own
               && ac(QStringLiteral("outra"), QStringLiteral("AC DESCONHECIDA"))
               && emitir(QStringLiteral("intrusa"), QStringLiteral("OUTRA EMPRESA LTDA:99888777000166"), QStringLiteral("outra"), Ec,
                         QStringLiteral("basicConstraints=CA:FALSE\nextendedKeyUsage=clientAuth\n"));
    }

    QString pasta() const { return pasta_; }
    QString pastaCertificados() const { return pasta_ + QStringLiteral("/certificados"); }
    QString ca() const { return pasta_ + QStringLiteral("/ca.pem"); }
    QString outraCa() const { return pasta_ + QStringLiteral("/outra.pem"); }
    QString certServidor() const { return pasta_ + QStringLiteral("/servidor.pem"); }
    QString chaveServidor() const { return pasta_ + QStringLiteral("/servidor.key"); }
    QString nomeCertificado() const { return nome_; }
    // the CNPJ (or CPF) the company certificate is issued to
    QString cnpj() const { return cnpj_; }
    QString senha() const { return senha_; }
    QString erro() const { return erro_; }

    // a PKCS#12 of the untrusted company certificate, written where asked
    bool exportarIntrusa(const QString &destino, const QString &senha) { return pkcs12(QStringLiteral("intrusa"), destino, senha); }

private:
    // the NF-e signature is RSA; everything else takes the quicker EC keys
    static constexpr const char *Rsa = "rsa:2048";
    static constexpr const char *Ec = "ec";

    bool openssl(const QStringList &args)
    {
        QProcess p;
        p.setWorkingDirectory(pasta_);
        p.start(QStringLiteral("openssl"), args);
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            erro_ = QStringLiteral("openssl %1: %2").arg(args.join(QLatin1Char(' ')), QString::fromLocal8Bit(p.readAllStandardError()));
            return false;
        }
        return true;
    }
    // The certificates hold from 2020 to 2040, so that the documents of the
    // tests, dated in the past, were signed while they held; `openssl ca`
    // is what sets a start date.
    static constexpr const char *Inicio = "20200101000000Z";
    static constexpr const char *Fim = "20401231235959Z";
    bool configuracao()
    {
        if (QFile::exists(pasta_ + QStringLiteral("/ac.cnf")))
            return true;
        QDir().mkpath(pasta_ + QStringLiteral("/emitidos"));
        QFile indice(pasta_ + QStringLiteral("/index.txt"));
        QFile serie(pasta_ + QStringLiteral("/serial.txt"));
        QFile cnf(pasta_ + QStringLiteral("/ac.cnf"));
        if (!indice.open(QIODevice::WriteOnly) || !serie.open(QIODevice::WriteOnly) || serie.write("1000\n") < 0 ||
            !cnf.open(QIODevice::WriteOnly))
            return false;
        return cnf.write("[ ca ]\ndefault_ca = teste\n[ teste ]\ndatabase = index.txt\nnew_certs_dir = emitidos\n"
                         "serial = serial.txt\ndefault_md = sha256\npolicy = livre\nunique_subject = no\n"
                         "email_in_dn = no\ncopy_extensions = none\n[ livre ]\ncountryName = optional\n"
                         "organizationName = optional\ncommonName = supplied\n") > 0;
    }
    bool extensoes(const QString &nome, const QString &texto)
    {
        QFile ext(pasta_ + QLatin1Char('/') + nome + QStringLiteral(".ext"));
        return ext.open(QIODevice::WriteOnly) && ext.write(texto.toUtf8()) >= 0;
    }
    // signs the request `nome`.csr by `ca` (itself when empty)
    bool assinarPedido(const QString &nome, const QString &ca)
    {
        QStringList args{QStringLiteral("ca"), QStringLiteral("-batch"), QStringLiteral("-config"), QStringLiteral("ac.cnf"),
                         QStringLiteral("-in"), nome + QStringLiteral(".csr"), QStringLiteral("-out"), nome + QStringLiteral(".pem"),
                         QStringLiteral("-startdate"), QLatin1String(Inicio), QStringLiteral("-enddate"), QLatin1String(Fim),
                         QStringLiteral("-extfile"), nome + QStringLiteral(".ext"), QStringLiteral("-notext"),
                         QStringLiteral("-utf8"), QStringLiteral("-preserveDN")};
        if (ca.isEmpty())
            args << QStringLiteral("-selfsign") << QStringLiteral("-keyfile") << nome + QStringLiteral(".key");
        else
            args << QStringLiteral("-cert") << ca + QStringLiteral(".pem") << QStringLiteral("-keyfile") << ca + QStringLiteral(".key");
        return openssl(args);
    }
    bool ac(const QString &nome, const QString &cn)
    {
        return configuracao()
               && extensoes(nome, QStringLiteral("basicConstraints=critical,CA:TRUE\nkeyUsage=critical,keyCertSign,cRLSign\n"
                                                 "subjectKeyIdentifier=hash\n"))
               && openssl({QStringLiteral("req"), QStringLiteral("-new"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                           QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:P-256"), QStringLiteral("-nodes"),
                           QStringLiteral("-keyout"), nome + QStringLiteral(".key"), QStringLiteral("-out"),
                           nome + QStringLiteral(".csr"), QStringLiteral("-subj"), QStringLiteral("/CN=") + cn})
               && assinarPedido(nome, QString());
    }
    bool emitir(const QString &nome, const QString &cn, const QString &ca, const char *chave, const QString &ext)
    {
        if (!configuracao() || !extensoes(nome, ext + QStringLiteral("authorityKeyIdentifier=keyid\n")))
            return false;
        QStringList tipo{QStringLiteral("-newkey"), QLatin1String(chave)};
        if (QLatin1String(chave) == QLatin1String(Ec))
            tipo << QStringLiteral("-pkeyopt") << QStringLiteral("ec_paramgen_curve:P-256");
        return openssl(QStringList{QStringLiteral("req")} + tipo + QStringList{QStringLiteral("-nodes"),
                        QStringLiteral("-keyout"), nome + QStringLiteral(".key"), QStringLiteral("-out"), nome + QStringLiteral(".csr"),
                        QStringLiteral("-subj"), QStringLiteral("/C=BR/O=ICP-Brasil/CN=") + cn, QStringLiteral("-utf8")})
               && assinarPedido(nome, ca);
    }
    bool pkcs12(const QString &nome, const QString &destino, const QString &senha)
    {
        // the password goes through the environment, never on a command line
        qputenv("ERP_TESTE_SENHA_PFX", senha.toUtf8());
        const bool ok = openssl({QStringLiteral("pkcs12"), QStringLiteral("-export"), QStringLiteral("-inkey"),
                                 nome + QStringLiteral(".key"), QStringLiteral("-in"), nome + QStringLiteral(".pem"),
                                 QStringLiteral("-out"), destino, QStringLiteral("-passout"),
                                 QStringLiteral("env:ERP_TESTE_SENHA_PFX")});
        qunsetenv("ERP_TESTE_SENHA_PFX");
        return ok;
    }

    QString pasta_, senha_, nome_, erro_, cnpj_;
};
