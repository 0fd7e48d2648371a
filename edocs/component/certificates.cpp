#include "certificates.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTimeZone>

#include <openssl/pkcs12.h>
#include <openssl/provider.h>
#include <openssl/x509v3.h>

#include <mutex>

namespace certnfe {

namespace {

QDateTime dataAsn1(const ASN1_TIME *t)
{
    struct tm tm {};
    if (!t || ASN1_TIME_to_tm(t, &tm) != 1)
        return {};
    return QDateTime(QDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday), QTime(tm.tm_hour, tm.tm_min, tm.tm_sec),
                     Qt::UTC);
}

QString linhaNome(const X509_NAME *nome)
{
    BIO *b = BIO_new(BIO_s_mem());
    X509_NAME_print_ex(b, nome, 0, XN_FLAG_ONELINE & ~ASN1_STRFLGS_ESC_MSB);
    char *p = nullptr;
    const long n = BIO_get_mem_data(b, &p);
    const QString r = QString::fromUtf8(p, int(n));
    BIO_free(b);
    return r;
}

QString nomeComum(const X509_NAME *nome)
{
    const int i = X509_NAME_get_index_by_NID(nome, NID_commonName, -1);
    if (i < 0)
        return {};
    const ASN1_STRING *s = X509_NAME_ENTRY_get_data(X509_NAME_get_entry(nome, i));
    unsigned char *utf8 = nullptr;
    const int n = ASN1_STRING_to_UTF8(&utf8, s);
    if (n < 0)
        return {};
    const QString r = QString::fromUtf8(reinterpret_cast<const char *>(utf8), n);
    OPENSSL_free(utf8);
    return r;
}

// the ICP-Brasil field of a company's CNPJ (otherName 2.16.76.1.3.3)
QString cnpjAlternativo(X509 *x509)
{
    QString r;
    auto *nomes = static_cast<GENERAL_NAMES *>(X509_get_ext_d2i(x509, NID_subject_alt_name, nullptr, nullptr));
    if (!nomes)
        return r;
    ASN1_OBJECT *oid = OBJ_txt2obj("2.16.76.1.3.3", 1);
    for (int i = 0; i < sk_GENERAL_NAME_num(nomes) && r.isEmpty(); ++i) {
        const GENERAL_NAME *g = sk_GENERAL_NAME_value(nomes, i);
        if (g->type != GEN_OTHERNAME || OBJ_cmp(g->d.otherName->type_id, oid) != 0)
            continue;
        const ASN1_TYPE *v = g->d.otherName->value;
        if (v->type == V_ASN1_OCTET_STRING || v->type == V_ASN1_UTF8STRING || v->type == V_ASN1_PRINTABLESTRING
            || v->type == V_ASN1_IA5STRING) {
            const ASN1_STRING *s = v->value.asn1_string;
            r = QString::fromLatin1(reinterpret_cast<const char *>(ASN1_STRING_get0_data(s)), ASN1_STRING_length(s))
                    .remove(QRegularExpression(QStringLiteral("[^0-9]")));
        }
    }
    ASN1_OBJECT_free(oid);
    GENERAL_NAMES_free(nomes);
    return r.left(14);
}

void carregarLegado()
{
    static std::once_flag uma;
    std::call_once(uma, [] {
        OSSL_PROVIDER_load(nullptr, "legacy");
        OSSL_PROVIDER_load(nullptr, "default");
    });
}

Abertura tentar(const QByteArray &pkcs12, const QByteArray &senha, CertificadoA1 &c)
{
    const unsigned char *p = reinterpret_cast<const unsigned char *>(pkcs12.constData());
    PKCS12 *p12 = d2i_PKCS12(nullptr, &p, long(pkcs12.size()));
    if (!p12)
        return Abertura::NaoPkcs12;
    EVP_PKEY *chave = nullptr;
    X509 *x509 = nullptr;
    STACK_OF(X509) *cadeia = nullptr;
    const int ok = PKCS12_parse(p12, senha.constData(), &chave, &x509, &cadeia);
    PKCS12_free(p12);
    sk_X509_pop_free(cadeia, X509_free);
    if (ok != 1 || !chave || !x509) {
        EVP_PKEY_free(chave);
        X509_free(x509);
        return Abertura::SenhaErrada;
    }
    c.chave.reset(chave);
    c.x509.reset(x509);
    return Abertura::Aberto;
}

} // namespace

Abertura abrir(const QByteArray &pkcs12, const QString &senha, CertificadoA1 &c)
{
    const QByteArray s = senha.toUtf8();
    Abertura r = tentar(pkcs12, s, c);
    if (r == Abertura::SenhaErrada) {
        carregarLegado(); // RC2/3DES files of older tools
        r = tentar(pkcs12, s, c);
    }
    if (r != Abertura::Aberto)
        return r;
    c.pkcs12 = pkcs12;
    c.senha = senha;
    c.validoDe = dataAsn1(X509_get0_notBefore(c.x509.get()));
    c.validoAte = dataAsn1(X509_get0_notAfter(c.x509.get()));
    return r;
}

CertificadoArquivo descrever(X509 *x509, const QString &arquivo)
{
    CertificadoArquivo d;
    d.arquivo = arquivo;
    d.nome = nomeComum(X509_get_subject_name(x509));
    d.titular = linhaNome(X509_get_subject_name(x509));
    d.emissor = nomeComum(X509_get_issuer_name(x509));
    if (d.emissor.isEmpty())
        d.emissor = linhaNome(X509_get_issuer_name(x509));
    static const QRegularExpression cnpjNoNome(QStringLiteral(":(\\d{14})\\s*$"));
    if (const auto m = cnpjNoNome.match(d.nome); m.hasMatch())
        d.cnpj = m.captured(1);
    else
        d.cnpj = cnpjAlternativo(x509);
    const QDateTime de = dataAsn1(X509_get0_notBefore(x509)), ate = dataAsn1(X509_get0_notAfter(x509));
    d.validoDe = de.toLocalTime().toString(QStringLiteral("dd/MM/yyyy"));
    d.validoAte = ate.toLocalTime().toString(QStringLiteral("dd/MM/yyyy"));
    const QDateTime agora = QDateTime::currentDateTimeUtc();
    d.vencido = !de.isValid() || !ate.isValid() || agora < de || agora > ate;
    return d;
}

QStringList arquivos(const QString &pasta)
{
    QStringList r;
    if (pasta.isEmpty())
        return r;
    const QDir d(pasta);
    const QFileInfoList lista = d.entryInfoList({QStringLiteral("*.pfx"), QStringLiteral("*.p12"), QStringLiteral("*.PFX"),
                                                  QStringLiteral("*.P12")},
                                                 QDir::Files | QDir::Readable, QDir::Name);
    for (const QFileInfo &f : lista)
        if (!r.contains(f.absoluteFilePath()))
            r << f.absoluteFilePath();
    return r;
}

QByteArray base64Der(X509 *x509)
{
    unsigned char *der = nullptr;
    const int n = i2d_X509(x509, &der);
    if (n <= 0)
        return {};
    const QByteArray r = QByteArray(reinterpret_cast<const char *>(der), n).toBase64();
    OPENSSL_free(der);
    return r;
}

} // namespace certnfe
