#include "signing.h"

#include "edocs/component/result_codes.h"
#include "edocs/component/xml_tools.h"

#include <xmlsec/base64.h>
#include <xmlsec/crypto.h>
#include <xmlsec/errors.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmlsec.h>
#include <xmlsec/xmltree.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/openssl/x509.h>

#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <mutex>

namespace assinaturanfe {

namespace {

bool iniciar()
{
    static bool ok = false;
    static std::once_flag uma;
    std::call_once(uma, [] {
        // xmlsec's own error printer writes to stderr: keep it quiet, the
        // caller gets the message
        if (xmlSecInit() < 0 || xmlSecCheckVersion() != 1 || xmlSecCryptoAppInit(nullptr) < 0 || xmlSecCryptoInit() < 0)
            return;
        xmlSecErrorsSetCallback([](const char *, int, const char *, const char *, const char *, int, const char *) {});
        // base64 in one line: the authorities refuse line breaks in the
        // signature's values
        xmlSecBase64SetDefaultLineSize(1 << 20);
        ok = true;
    });
    return ok;
}

// the template's line breaks and indentation
void limparEspacos(xmlNode *no)
{
    for (xmlNode *n = no->children; n;) {
        xmlNode *prox = n->next;
        if (n->type == XML_TEXT_NODE && xmlIsBlankNode(n)) {
            xmlUnlinkNode(n);
            xmlFreeNode(n);
        } else if (n->type == XML_ELEMENT_NODE) {
            limparEspacos(n);
        }
        n = prox;
    }
}

struct LiberaChave {
    void operator()(xmlSecKey *k) const { xmlSecKeyDestroy(k); }
};
struct LiberaCtx {
    void operator()(xmlSecDSigCtx *c) const { xmlSecDSigCtxDestroy(c); }
};

} // namespace

int assinar(xmlDoc *doc, const char *elemento, const certnfe::CertificadoA1 &c, QString &mensagem)
{
    if (!iniciar()) {
        mensagem = QStringLiteral("A biblioteca de assinatura digital não pôde ser iniciada.");
        return nfecodigo::AssinaturaFalhou;
    }
    xmlNode *alvo = xmlnfe::achar(xmlDocGetRootElement(doc), elemento);
    xmlAttr *id = alvo ? xmlHasProp(alvo, BAD_CAST "Id") : nullptr;
    if (!alvo || !id || !alvo->parent || alvo->parent->type != XML_ELEMENT_NODE) {
        mensagem = QStringLiteral("O elemento %1 com o atributo Id não foi encontrado no documento.").arg(QString::fromLatin1(elemento));
        return nfecodigo::AssinaturaElementoAusente;
    }
    xmlChar *valorId = xmlNodeListGetString(doc, id->children, 1);
    const QByteArray uri = "#" + QByteArray(reinterpret_cast<const char *>(valorId));
    if (!xmlGetID(doc, valorId))
        xmlAddID(nullptr, doc, valorId, id);
    xmlFree(valorId);

    // a signature already there is replaced, never doubled
    for (xmlNode *n = alvo->parent->children; n;) {
        xmlNode *prox = n->next;
        if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST "Signature")) {
            xmlUnlinkNode(n);
            xmlFreeNode(n);
        }
        n = prox;
    }

    xmlNode *sig = xmlSecTmplSignatureCreate(doc, xmlSecTransformInclC14NId, xmlSecTransformRsaSha1Id, nullptr);
    if (!sig) {
        mensagem = QStringLiteral("Falha ao montar a assinatura.");
        return nfecodigo::AssinaturaFalhou;
    }
    xmlAddChild(alvo->parent, sig);
    xmlNode *ref = xmlSecTmplSignatureAddReference(sig, xmlSecTransformSha1Id, nullptr, BAD_CAST uri.constData(), nullptr);
    xmlNode *ki = xmlSecTmplSignatureEnsureKeyInfo(sig, nullptr);
    xmlNode *x509 = ki ? xmlSecTmplKeyInfoAddX509Data(ki) : nullptr;
    if (!ref || !xmlSecTmplReferenceAddTransform(ref, xmlSecTransformEnvelopedId)
        || !xmlSecTmplReferenceAddTransform(ref, xmlSecTransformInclC14NId) || !x509
        || !xmlSecTmplX509DataAddCertificate(x509)) {
        mensagem = QStringLiteral("Falha ao montar a assinatura.");
        return nfecodigo::AssinaturaFalhou;
    }
    limparEspacos(sig);

    std::unique_ptr<xmlSecKey, LiberaChave> chave(xmlSecKeyCreate());
    EVP_PKEY_up_ref(c.chave.get());
    xmlSecKeyDataPtr valor = xmlSecOpenSSLEvpKeyAdopt(c.chave.get());
    if (!valor)
        EVP_PKEY_free(c.chave.get());
    xmlSecKeyDataPtr dadosX509 = xmlSecKeyDataCreate(xmlSecOpenSSLKeyDataX509Id);
    if (!chave || !valor || xmlSecKeySetValue(chave.get(), valor) < 0 || !dadosX509) {
        if (dadosX509)
            xmlSecKeyDataDestroy(dadosX509);
        mensagem = QStringLiteral("A chave privada do certificado não pôde ser usada.");
        return nfecodigo::AssinaturaCertificado;
    }
    X509 *copia = X509_dup(c.x509.get());
    if (xmlSecOpenSSLKeyDataX509AdoptCert(dadosX509, copia) < 0) {
        X509_free(copia);
        xmlSecKeyDataDestroy(dadosX509);
        mensagem = QStringLiteral("O certificado não pôde ser usado na assinatura.");
        return nfecodigo::AssinaturaCertificado;
    }
    if (xmlSecKeyAdoptData(chave.get(), dadosX509) < 0) {
        xmlSecKeyDataDestroy(dadosX509);
        mensagem = QStringLiteral("O certificado não pôde ser usado na assinatura.");
        return nfecodigo::AssinaturaCertificado;
    }

    std::unique_ptr<xmlSecDSigCtx, LiberaCtx> ctx(xmlSecDSigCtxCreate(nullptr));
    if (!ctx) {
        mensagem = QStringLiteral("Falha ao iniciar a assinatura.");
        return nfecodigo::AssinaturaFalhou;
    }
    ctx->signKey = chave.release();
    if (xmlSecDSigCtxSign(ctx.get(), sig) < 0) {
        mensagem = QStringLiteral("A assinatura digital falhou.");
        return nfecodigo::AssinaturaFalhou;
    }
    // the values outside SignedInfo come with line breaks around them
    for (const char *nome : {"SignatureValue", "X509Certificate"})
        if (xmlNode *n = xmlnfe::achar(sig, nome)) {
            const QByteArray valor = xmlnfe::textoDe(n).toLatin1().simplified().replace(' ', QByteArray());
            xmlNodeSetContent(n, BAD_CAST valor.constData());
        }
    mensagem = QStringLiteral("Assinatura realizada com sucesso.");
    return nfecodigo::Assinado;
}

CertificadosAssinatura::~CertificadosAssinatura()
{
    X509_free(signatario);
    sk_X509_pop_free(outros, X509_free);
}

bool verificar(xmlDoc *doc, const char *elemento, QString &mensagem, QString *signatario, QString *resumo,
               CertificadosAssinatura *cadeia)
{
    if (!iniciar()) {
        mensagem = QStringLiteral("A biblioteca de assinatura digital não pôde ser iniciada.");
        return false;
    }
    xmlNode *alvo = xmlnfe::achar(xmlDocGetRootElement(doc), elemento);
    xmlAttr *id = alvo ? xmlHasProp(alvo, BAD_CAST "Id") : nullptr;
    if (!alvo || !id || !alvo->parent) {
        mensagem = QStringLiteral("O elemento %1 com o atributo Id não foi encontrado no documento.")
                       .arg(QString::fromLatin1(elemento));
        return false;
    }
    xmlNode *sig = nullptr;
    for (xmlNode *n = alvo->parent->children; n && !sig; n = n->next)
        if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST "Signature"))
            sig = n;
    if (!sig) {
        mensagem = QStringLiteral("O documento não está assinado.");
        return false;
    }
    xmlChar *valorId = xmlNodeListGetString(doc, id->children, 1);
    const QByteArray uri = "#" + QByteArray(reinterpret_cast<const char *>(valorId));
    if (!xmlGetID(doc, valorId))
        xmlAddID(nullptr, doc, valorId, id);
    xmlFree(valorId);
    // one reference, and to the element itself: a signature over something
    // else proves nothing about the values read from it
    int referencias = 0;
    bool daquele = false;
    for (xmlNode *si = xmlnfe::achar(sig, "SignedInfo"), *n = si ? si->children : nullptr; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE && xmlStrEqual(n->name, BAD_CAST "Reference")) {
            ++referencias;
            xmlChar *u = xmlGetProp(n, BAD_CAST "URI");
            daquele = u && uri == reinterpret_cast<const char *>(u);
            xmlFree(u);
        }
    if (referencias != 1 || !daquele) {
        mensagem = QStringLiteral("A assinatura não se refere ao elemento %1 do documento.").arg(QString::fromLatin1(elemento));
        return false;
    }

    // the key is the one of the certificate the signature carries (read
    // here, without a keys manager: the signer's chain is not ours to trust
    // or refuse, and no store of authorities is loaded for each document)
    xmlNode *cert = xmlnfe::achar(sig, "X509Certificate");
    const QByteArray der = QByteArray::fromBase64(cert ? xmlnfe::textoDe(cert).toLatin1().simplified().replace(' ', QByteArray()) : QByteArray());
    const unsigned char *p = reinterpret_cast<const unsigned char *>(der.constData());
    std::unique_ptr<X509, void (*)(X509 *)> x509(der.isEmpty() ? nullptr : d2i_X509(nullptr, &p, long(der.size())), X509_free);
    EVP_PKEY *publica = x509 ? X509_get_pubkey(x509.get()) : nullptr;
    if (!publica) {
        mensagem = QStringLiteral("A assinatura não traz o certificado de quem assinou.");
        return false;
    }
    std::unique_ptr<xmlSecKey, LiberaChave> chave(xmlSecKeyCreate());
    xmlSecKeyDataPtr valor = xmlSecOpenSSLEvpKeyAdopt(publica);
    if (!valor)
        EVP_PKEY_free(publica);
    if (!chave || !valor || xmlSecKeySetValue(chave.get(), valor) < 0) {
        if (valor)
            xmlSecKeyDataDestroy(valor);
        mensagem = QStringLiteral("A chave do certificado de quem assinou não pôde ser usada.");
        return false;
    }
    std::unique_ptr<xmlSecDSigCtx, LiberaCtx> ctx(xmlSecDSigCtxCreate(nullptr));
    if (!ctx) {
        mensagem = QStringLiteral("Falha ao iniciar a verificação da assinatura.");
        return false;
    }
    ctx->signKey = chave.release();
    ctx->enabledReferenceUris = xmlSecTransformUriTypeSameDocument;
    if (xmlSecDSigCtxVerify(ctx.get(), sig) < 0 || !ctx->signKey) {
        mensagem = QStringLiteral("A assinatura digital do documento não pôde ser verificada.");
        return false;
    }
    if (ctx->status != xmlSecDSigStatusSucceeded) {
        mensagem = QStringLiteral("A assinatura digital do documento não confere: o documento foi alterado depois de assinado.");
        return false;
    }
    if (signatario)
        *signatario = documentoDoCertificado(x509.get());
    if (resumo) {
        xmlNode *d = xmlnfe::achar(sig, "DigestValue");
        *resumo = xmlnfe::textoDe(d).simplified().remove(QLatin1Char(' '));
    }
    if (cadeia) {
        X509_free(cadeia->signatario);
        cadeia->signatario = x509.release();
        sk_X509_pop_free(cadeia->outros, X509_free);
        cadeia->outros = sk_X509_new_null();
        xmlNode *dados = cert ? cert->parent : nullptr;
        for (xmlNode *n = dados ? dados->children : nullptr; n && cadeia->outros; n = n->next) {
            if (n == cert || n->type != XML_ELEMENT_NODE || !xmlStrEqual(n->name, BAD_CAST "X509Certificate"))
                continue;
            const QByteArray b = QByteArray::fromBase64(xmlnfe::textoDe(n).toLatin1().simplified().replace(' ', QByteArray()));
            const unsigned char *q = reinterpret_cast<const unsigned char *>(b.constData());
            if (X509 *x = b.isEmpty() ? nullptr : d2i_X509(nullptr, &q, long(b.size())))
                sk_X509_push(cadeia->outros, x);
        }
    }
    mensagem = QStringLiteral("Assinatura verificada.");
    return true;
}

namespace {

// the capitals and digits of a text (a CNPJ's or CPF's characters)
QString caracteresDocumento(const QString &texto)
{
    QString r;
    for (QChar ch : texto.toUpper())
        if ((ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'Z'))
            r += ch;
    return r;
}

QString textoAsn1(const ASN1_TYPE *v)
{
    if (!v)
        return {};
    switch (v->type) {
    case V_ASN1_OCTET_STRING:
    case V_ASN1_UTF8STRING:
    case V_ASN1_PRINTABLESTRING:
    case V_ASN1_IA5STRING:
    case V_ASN1_T61STRING:
    case V_ASN1_VISIBLESTRING: {
        const ASN1_STRING *s = v->value.asn1_string;
        return QString::fromLatin1(reinterpret_cast<const char *>(ASN1_STRING_get0_data(s)), ASN1_STRING_length(s));
    }
    default:
        return {};
    }
}

} // namespace

QString documentoDoCertificado(X509 *x509)
{
    if (!x509)
        return {};
    QString cnpj, cpf;
    auto *nomes = static_cast<GENERAL_NAMES *>(X509_get_ext_d2i(x509, NID_subject_alt_name, nullptr, nullptr));
    for (int i = 0; nomes && i < sk_GENERAL_NAME_num(nomes); ++i) {
        const GENERAL_NAME *g = sk_GENERAL_NAME_value(nomes, i);
        if (g->type != GEN_OTHERNAME || !g->d.otherName)
            continue;
        char oid[64] = {};
        OBJ_obj2txt(oid, sizeof oid, g->d.otherName->type_id, 1);
        const QString valor = caracteresDocumento(textoAsn1(g->d.otherName->value));
        if (qstrcmp(oid, "2.16.76.1.3.3") == 0 && valor.size() >= 14)
            cnpj = valor.left(14);
        else if (qstrcmp(oid, "2.16.76.1.3.1") == 0 && valor.size() >= 19)
            cpf = valor.mid(8, 11);
    }
    GENERAL_NAMES_free(nomes);
    if (!cnpj.isEmpty())
        return cnpj;
    if (!cpf.isEmpty())
        return cpf;
    char cn[256] = {};
    if (X509_NAME_get_text_by_NID(X509_get_subject_name(x509), NID_commonName, cn, sizeof cn) <= 0)
        return {};
    const QString comum = QString::fromUtf8(cn);
    const qsizetype p = comum.lastIndexOf(QLatin1Char(':'));
    if (p < 0)
        return {};
    const QString doc = caracteresDocumento(comum.mid(p + 1));
    return doc.size() == 14 || doc.size() == 11 ? doc : QString();
}

} // namespace assinaturanfe
