#include "trust_store.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <memory>
#include <mutex>
#include <vector>

namespace confiancanfe {

namespace {

using Certificado = std::unique_ptr<X509, void (*)(X509 *)>;

struct Repositorio {
    std::mutex trava;
    bool carregado = false;
    std::vector<Certificado> raizes, acs;
};

Repositorio &repositorio()
{
    static Repositorio r;
    return r;
}

// the certificates of a file: PEM (one or many) or a single DER
std::vector<Certificado> certificadosDe(const QByteArray &bytes)
{
    std::vector<Certificado> r;
    if (bytes.contains("-----BEGIN CERTIFICATE-----")) {
        std::unique_ptr<BIO, int (*)(BIO *)> bio(BIO_new_mem_buf(bytes.constData(), int(bytes.size())), BIO_free);
        while (bio) {
            X509 *x = PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr);
            if (!x)
                break;
            r.emplace_back(x, X509_free);
        }
        return r;
    }
    const unsigned char *p = reinterpret_cast<const unsigned char *>(bytes.constData());
    if (X509 *x = d2i_X509(nullptr, &p, long(bytes.size())))
        r.emplace_back(x, X509_free);
    return r;
}

// a self-signed certificate is an anchor; any other only helps build a path
void guardar(Repositorio &r, std::vector<Certificado> lidos)
{
    for (Certificado &c : lidos) {
        const bool raiz = (X509_get_extension_flags(c.get()) & EXFLAG_SS) != 0;
        (raiz ? r.raizes : r.acs).push_back(std::move(c));
    }
}

void carregarPasta(Repositorio &r, const QString &pasta)
{
    const QDir d(pasta);
    for (const QFileInfo &f : d.entryInfoList({QStringLiteral("*.pem"), QStringLiteral("*.crt"), QStringLiteral("*.cer")},
                                              QDir::Files, QDir::Name)) {
        QFile arquivo(f.absoluteFilePath());
        // a certificate is a few kilobytes: a larger file is no certificate
        if (f.size() <= 1024 * 1024 && arquivo.open(QIODevice::ReadOnly))
            guardar(r, certificadosDe(arquivo.readAll()));
    }
}

void carregar(Repositorio &r)
{
    if (r.carregado)
        return;
    r.carregado = true;
    carregarPasta(r, QStringLiteral(":/edocs/icp-brasil"));
    carregarPasta(r, QStringLiteral(":/edocs/icp-brasil/intermediates"));
    if (QCoreApplication::instance())
        carregarPasta(r, QCoreApplication::applicationDirPath() + QStringLiteral("/ICP-Brasil"));
}

QString nomeDe(X509 *x)
{
    char cn[256] = {};
    if (X509_NAME_get_text_by_NID(X509_get_subject_name(x), NID_commonName, cn, sizeof cn) > 0)
        return QString::fromUtf8(cn);
    return QStringLiteral("sem nome");
}

} // namespace

bool acrescentarArquivo(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    std::vector<Certificado> lidos = certificadosDe(f.read(1024 * 1024));
    if (lidos.empty())
        return false;
    Repositorio &r = repositorio();
    std::lock_guard<std::mutex> g(r.trava);
    carregar(r);
    guardar(r, std::move(lidos));
    return true;
}

bool verificarCadeia(X509 *certificado, STACK_OF(X509) *outros, const QDateTime &momento, QString &motivo)
{
    if (!certificado) {
        motivo = QStringLiteral("o documento não traz o certificado de quem assinou");
        return false;
    }
    if (!momento.isValid()) {
        motivo = QStringLiteral("o documento não traz a data em que foi assinado");
        return false;
    }
    Repositorio &r = repositorio();
    std::unique_ptr<X509_STORE, void (*)(X509_STORE *)> loja(X509_STORE_new(), X509_STORE_free);
    std::unique_ptr<STACK_OF(X509), void (*)(STACK_OF(X509) *)> caminho(
        sk_X509_new_null(), [](STACK_OF(X509) *s) { sk_X509_pop_free(s, X509_free); });
    if (!loja || !caminho) {
        motivo = QStringLiteral("falta memória para verificar o certificado");
        return false;
    }
    {
        std::lock_guard<std::mutex> g(r.trava);
        carregar(r);
        for (const Certificado &c : r.raizes)
            X509_STORE_add_cert(loja.get(), c.get());
        for (const Certificado &c : r.acs)
            if (X509_up_ref(c.get()) == 1)
                sk_X509_push(caminho.get(), c.get());
    }
    // what the document carries besides its signer only helps build the path
    for (int i = 0; outros && i < sk_X509_num(outros); ++i)
        if (X509 *x = sk_X509_value(outros, i); X509_up_ref(x) == 1)
            sk_X509_push(caminho.get(), x);

    std::unique_ptr<X509_STORE_CTX, void (*)(X509_STORE_CTX *)> ctx(X509_STORE_CTX_new(), X509_STORE_CTX_free);
    if (!ctx || X509_STORE_CTX_init(ctx.get(), loja.get(), certificado, caminho.get()) != 1) {
        motivo = QStringLiteral("a verificação do certificado não pôde ser iniciada");
        return false;
    }
    X509_VERIFY_PARAM_set_time(X509_STORE_CTX_get0_param(ctx.get()), time_t(momento.toSecsSinceEpoch()));
    if (X509_verify_cert(ctx.get()) == 1)
        return true;
    const int erro = X509_STORE_CTX_get_error(ctx.get());
    X509 *atual = X509_STORE_CTX_get_current_cert(ctx.get());
    const QString quem = nomeDe(atual ? atual : certificado);
    const QString data = momento.toString(QStringLiteral("dd/MM/yyyy"));
    switch (erro) {
    case X509_V_ERR_CERT_NOT_YET_VALID:
        motivo = QStringLiteral("o certificado \"%1\" ainda não era válido em %2, data do documento").arg(quem, data);
        break;
    case X509_V_ERR_CERT_HAS_EXPIRED:
        motivo = QStringLiteral("o certificado \"%1\" já estava vencido em %2, data do documento").arg(quem, data);
        break;
    case X509_V_ERR_DEPTH_ZERO_SELF_SIGNED_CERT:
    case X509_V_ERR_SELF_SIGNED_CERT_IN_CHAIN:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT:
    case X509_V_ERR_UNABLE_TO_GET_ISSUER_CERT_LOCALLY:
    case X509_V_ERR_UNABLE_TO_VERIFY_LEAF_SIGNATURE:
        motivo = QStringLiteral("o certificado \"%1\" não foi emitido por uma autoridade certificadora da ICP-Brasil "
                                "(se a AC for nova, ponha o certificado dela, publicado pelo ITI, na pasta "
                                "ICP-Brasil ao lado do programa)")
                     .arg(quem);
        break;
    default:
        motivo = QStringLiteral("o certificado \"%1\" não foi aceito: %2")
                     .arg(quem, QString::fromUtf8(X509_verify_cert_error_string(erro)));
        break;
    }
    return false;
}

} // namespace confiancanfe
