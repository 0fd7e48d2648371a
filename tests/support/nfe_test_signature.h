// The NF-e component signing with the test company's A1 certificate: the
// test PKI made in a folder of its own (nfe_test_pki.h) and its password
// kept in memory. For the tests and benchmarks that sign documents.
#pragma once

#include "edocs/component/nfe_util.h"
#include "nfe_test_pki.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

// certificate passwords kept in memory; `padrao` answers for any file
class CofreSenhasTeste : public CofreSenhasCertificado
{
public:
    explicit CofreSenhasTeste(QString padrao = {}) : padrao_(std::move(padrao)) {}
    QString senha(const QByteArray &impressao) const override { return senhas.value(impressao, padrao_); }
    void guardar(const QByteArray &impressao, const QString &senha) override { senhas.insert(impressao, senha); }
    QHash<QByteArray, QString> senhas;

private:
    QString padrao_;
};

// xmlsec1's own check of the signature of the document's `elemento` (of the
// NF-e namespace, or the one given), trusting the CA `ca`; the document is
// written to `arquivo` first. Empty when it verifies, else why not.
inline QString VerificarComXmlsec1(const QString &documento, const QString &arquivo, const QString &ca,
                                   const QString &elemento = QStringLiteral("infNFe"),
                                   const QString &ns = QStringLiteral("http://www.portalfiscal.inf.br/nfe"))
{
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(documento.toUtf8()) < 0)
        return QStringLiteral("não gravou ") + arquivo;
    f.close();
    QProcess p;
    p.start(QStringLiteral("xmlsec1"), {QStringLiteral("--verify"), QStringLiteral("--trusted-pem"), ca,
                                        QStringLiteral("--id-attr:Id"),
                                        ns + QLatin1Char(':') + elemento, arquivo});
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("xmlsec1 não terminou");
    return p.exitCode() == 0 ? QString() : QString::fromLocal8Bit(p.readAllStandardError()) + QStringLiteral(" ");
}

// the certificates made (openssl) and the component on them; `util` is
// null and `erro` says why when openssl failed
struct AssinadorTeste {
    QTemporaryDir pasta;
    PkiTesteNFe pki;
    std::unique_ptr<NFeUtil> util;
    QString erro;

    // the company certificate issued to `cnpj` (a CNPJ, or a person's CPF)
    explicit AssinadorTeste(const QString &cnpj = QStringLiteral("12345678000195"))
    {
        if (!pasta.isValid() || !pki.criar(pasta.path(), QStringLiteral("EMPRESA TESTE LTDA"), cnpj)) {
            erro = pki.erro();
            return;
        }
        AjustesNFeUtil a;
        a.pastaCertificados = pki.pastaCertificados();
        a.cofre = std::make_shared<CofreSenhasTeste>(pki.senha());
        util = std::make_unique<NFeUtil>(a);
    }

    // infNFe signed with the company's certificate
    QString assinar(const QString &documento, int &codigo, QString &mensagem)
    {
        return util->Assinar(documento, QStringLiteral("infNFe"), pki.nomeCertificado(), codigo, mensagem);
    }
    // VerificarComXmlsec1 of infNFe in a file `nome` of the folder
    QString verificar(const QString &documento, const QString &nome)
    {
        return VerificarComXmlsec1(documento, pasta.filePath(nome), pki.ca());
    }
};
