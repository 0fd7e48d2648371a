// The ICP-Brasil certificates carried in the program: the issuing ACs of
// the NF-e certificates chain to their roots while both hold, and not
// before or after; a test's own authority is trusted only once added.
#include "edocs/component/trust_store.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <openssl/pem.h>

#include <gtest/gtest.h>

#include <memory>

namespace
{

using Certificado = std::unique_ptr<X509, void (*)(X509 *)>;

Certificado ler(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return {nullptr, X509_free};
    const QByteArray b = f.readAll();
    std::unique_ptr<BIO, int (*)(BIO *)> bio(BIO_new_mem_buf(b.constData(), int(b.size())), BIO_free);
    return {PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr), X509_free};
}

QDateTime em(int ano, int mes, int dia) { return QDateTime(QDate(ano, mes, dia), QTime(12, 0), Qt::UTC); }

TEST(RepositorioICPBrasil, AsACsDaNFeEncadeiamNasRaizesEnquantoValem)
{
    const struct {
        const char *arquivo;
        QDateTime momento;
        bool aceita;
        const char *motivo;
    } casos[] = {
        // AC Certisign G7 under the root v5 (2016 to 2029)
        {"intermediates/ac-certisign-g7.pem", em(2026, 12, 1), true, ""},
        {"intermediates/ac-certisign-g7.pem", em(2015, 1, 10), false, "ainda não era válido em 10/01/2015"},
        {"intermediates/ac-certisign-g7.pem", em(2030, 1, 10), false, "vencido em 10/01/2030"},
        // AC SAFEWEB RFB v5 through AC Secretaria da Receita Federal do Brasil v4
        {"intermediates/ac-safeweb-rfb-v5.pem", em(2026, 12, 1), true, ""},
        // under the new root v12
        {"intermediates/ac-valid-v12.pem", em(2026, 12, 1), true, ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.arquivo);
        const Certificado x = ler(QStringLiteral(":/edocs/icp-brasil/") + QLatin1String(c.arquivo));
        ASSERT_TRUE(x);
        QString motivo;
        EXPECT_EQ(confiancanfe::verificarCadeia(x.get(), nullptr, c.momento, motivo), c.aceita) << motivo.toStdString();
        EXPECT_TRUE(motivo.contains(QString::fromUtf8(c.motivo))) << motivo.toStdString();
    }
}

TEST(RepositorioICPBrasil, UmaAutoridadeDeForaSoValeDepoisDeAcrescentada)
{
    QTemporaryDir pasta;
    const QString pem = pasta.filePath(QStringLiteral("ac.pem"));
    ASSERT_EQ(QProcess::execute(QStringLiteral("openssl"),
                                {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"),
                                 QStringLiteral("ec"), QStringLiteral("-pkeyopt"),
                                 QStringLiteral("ec_paramgen_curve:P-256"), QStringLiteral("-nodes"),
                                 QStringLiteral("-keyout"), pasta.filePath(QStringLiteral("ac.key")),
                                 QStringLiteral("-out"), pem, QStringLiteral("-days"), QStringLiteral("2"),
                                 QStringLiteral("-subj"), QStringLiteral("/CN=AC DE FORA")}),
              0);
    const Certificado x = ler(pem);
    ASSERT_TRUE(x);
    QString motivo;
    EXPECT_FALSE(confiancanfe::verificarCadeia(x.get(), nullptr, QDateTime::currentDateTimeUtc(), motivo));
    EXPECT_TRUE(motivo.contains(QStringLiteral("ICP-Brasil"))) << motivo.toStdString();
    ASSERT_TRUE(confiancanfe::acrescentarArquivo(pem));
    EXPECT_TRUE(confiancanfe::verificarCadeia(x.get(), nullptr, QDateTime::currentDateTimeUtc(), motivo))
        << motivo.toStdString();
    EXPECT_FALSE(confiancanfe::acrescentarArquivo(pasta.filePath(QStringLiteral("ac.key"))));
}

} // namespace
