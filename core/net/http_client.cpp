/*
 * Turns one blocking libcurl transfer into an HttpClient::Response. get and post both go through
 * perform, which checks the address and the headers before it creates a curl handle, so an invalid
 * request fails without touching the network. While curl runs, receberCabecalho and receberCorpo
 * fill that same Response through a Recepcao on perform's stack. Afterwards perform either marks
 * the answer ok, whatever its HTTP status, or drops the body and lets tipoDeFalha sort the curl
 * code into a failure kind.
 */
#include "http_client.h"

#include <QUrl>

#include "curl_library.h"

#include <memory>

namespace {

// The pointers are borrowed from perform's Response, so both must stay valid until easy_perform
// returns. excedeu is needed because curl reports any stop asked by the write callback with the
// same code, which says nothing about the size.
struct Recepcao {
    QByteArray *body;
    HttpClient::Headers *headers;
    qint64 limite;
    bool excedeu = false;
};

// libcurl calls these from C: nothing may be thrown out of them
size_t receberCorpo(char *dados, size_t tamanho, size_t n, void *contexto) noexcept
{
    auto *r = static_cast<Recepcao *>(contexto);
    const size_t total = tamanho * n;
    // Tested before the append, so the body never grows past the limit, and one of exactly that
    // size is accepted. With a limit of 100 and 90 bytes held, a piece of 10 fits and a piece of
    // 11 stops the transfer.
    if (qint64(r->body->size()) + qint64(total) > r->limite) {
        r->excedeu = true;
        return 0; // makes curl stop with a write error
    }
    // Running out of memory ends the transfer like the limit does, but excedeu stays false, so it
    // is reported as Other and not as TooLarge.
    try {
        r->body->append(dados, qsizetype(total));
    } catch (...) {
        return 0;
    }
    return total;
}

size_t receberCabecalho(char *dados, size_t tamanho, size_t n, void *contexto) noexcept
{
    auto *r = static_cast<Recepcao *>(contexto);
    const size_t total = tamanho * n;
    try {
        // curl hands over one complete header line per call, line break included. The blank line
        // that closes the headers becomes empty here, has no colon and is skipped.
        const QByteArray linha = QByteArray(dados, qsizetype(total)).trimmed();
        if (linha.startsWith("HTTP/")) {
            r->headers->clear(); // a new answer (after a redirect or 100 Continue)
        } else if (const qsizetype dp = linha.indexOf(':'); dp > 0) {
            r->headers->append({linha.left(dp).trimmed(), linha.mid(dp + 1).trimmed()});
        }
    } catch (...) {
        return 0;
    }
    return total;
}

HttpClient::Response::Failure tipoDeFalha(CURLcode rc, const char *detalhe)
{
    using F = HttpClient::Response::Failure;
    // Only the curl code decides the kind, except for receive errors, where the text in the error
    // buffer is searched too. A code not listed falls to Other.
    switch (rc) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_GOT_NOTHING:
    case CURLE_SEND_ERROR:
    case CURLE_PARTIAL_FILE:
        return F::Network;
    case CURLE_RECV_ERROR:
        // a TLS alert after the handshake (a refused client certificate
        // under TLS 1.3) arrives as a receive error
        return QByteArray(detalhe).contains("alert") ? F::Tls : F::Network;
    case CURLE_OPERATION_TIMEDOUT:
        return F::Timeout;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        return F::ServerCertificate;
    case CURLE_SSL_CERTPROBLEM:
        return F::ClientCertificate;
    case CURLE_SSL_CONNECT_ERROR:
        return F::Tls;
    default:
        return F::Other;
    }
}

// A line break inside a name or value would start another header line, and a zero byte would cut
// the text short, since it goes to curl as a C string.
bool cabecalhoValido(const QByteArray &b) { return !b.contains('\r') && !b.contains('\n') && !b.contains('\0'); }

} // namespace

QByteArray HttpClient::Response::header(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

HttpClient::HttpClient() {}

HttpClient::Response HttpClient::get(const QString &url) const { return perform(url, nullptr, {}); }

HttpClient::Response HttpClient::post(const QString &url, const QByteArray &body, const QByteArray &contentType) const
{
    // The pointer, not the size, tells perform that this is a POST, so an empty body is still
    // posted, with length 0.
    return perform(url, &body, contentType);
}

HttpClient::Response HttpClient::perform(const QString &url, const QByteArray *postBody, const QByteArray &contentType) const
{
    Response resposta;
    // StrictMode refuses malformed addresses instead of repairing them. An address without a
    // scheme, such as "example.org/ip", fails the test below.
    const QUrl endereco(url, QUrl::StrictMode);
    const QString esquema = endereco.scheme().toLower();
    if (!endereco.isValid() || endereco.host().isEmpty() || (esquema != QLatin1String("http") && esquema != QLatin1String("https"))) {
        resposta.error = QStringLiteral("Endereço de internet inválido: %1").arg(url);
        resposta.failure = Response::Failure::InvalidRequest;
        return resposta;
    }
    // Works on a copy, so the Content-Type of one post does not stay in headers_ for the next
    // request.
    Headers enviados = headers_;
    if (postBody && !contentType.isEmpty())
        enviados.append({QByteArrayLiteral("Content-Type"), contentType});
    for (const auto &h : enviados) {
        // A colon in the name would move the point where name and value are split. The error text
        // shows the name alone, never the value.
        if (h.first.isEmpty() || h.first.contains(':') || !cabecalhoValido(h.first) || !cabecalhoValido(h.second)) {
            resposta.error = QStringLiteral("Cabeçalho HTTP inválido: %1").arg(QString::fromLatin1(h.first));
            resposta.failure = Response::Failure::InvalidRequest;
            return resposta;
        }
    }

    curlapi::Curl curl(curlapi::easy_init());
    if (!curl) {
        resposta.error = QStringLiteral("Não foi possível iniciar a conexão HTTP.");
        resposta.failure = Response::Failure::Other;
        return resposta;
    }
    curlapi::Lista lista;
    for (const auto &h : enviados) {
        const QByteArray linha = h.first + ": " + h.second;
        // On failure slist_append returns null and leaves the old list alone, so lista still owns
        // it and frees it on return.
        curl_slist *nova = curlapi::slist_append(lista.get(), linha.constData());
        if (!nova) {
            resposta.error = QStringLiteral("Memória insuficiente para a requisição HTTP.");
            resposta.failure = Response::Failure::Other;
            return resposta;
        }
        (void)lista.release();
        // The old head had to be released first: after the first append nova is usually that same
        // pointer, and reset would free the list just extended.
        lista.reset(nova);
    }

    char detalhe[CURL_ERROR_SIZE] = {};
    Recepcao recepcao{&resposta.body, &resposta.headers, maxBody_};
    const QByteArray urlBytes = endereco.toEncoded();
    // Zero or less falls back to 30 s, because curl reads 0 in CURLOPT_TIMEOUT_MS as no limit. The
    // time covers the whole exchange, redirects and body included.
    const long limite = timeoutMs_ > 0 ? long(timeoutMs_) : 30000L;
    CURL *c = curl.get();
    curlapi::easy_setopt(c, CURLOPT_URL, urlBytes.constData());
    curlapi::easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curlapi::easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curlapi::easy_setopt(c, CURLOPT_FOLLOWLOCATION, followRedirects_ ? 1L : 0L);
    curlapi::easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curlapi::easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curlapi::easy_setopt(c, CURLOPT_TIMEOUT_MS, limite);
    curlapi::easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, limite);
    curlapi::easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curlapi::easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caBundle_.isEmpty()) {
        const QByteArray ca = caBundle_.toLocal8Bit();
        curlapi::easy_setopt(c, CURLOPT_CAINFO, ca.constData()); // curl keeps its own copy
    }
    const QByteArray senhaCertificado = clientCertPassword_.toUtf8();
    if (!clientCert_.isEmpty()) {
        // CURL_BLOB_COPY makes curl duplicate the bytes, so blob may go out of scope at the end of
        // this block. The cast is there because curl_blob holds a non-const pointer.
        curl_blob blob{const_cast<char *>(clientCert_.constData()), size_t(clientCert_.size()), CURL_BLOB_COPY};
        curlapi::easy_setopt(c, CURLOPT_SSLCERT_BLOB, &blob);
        curlapi::easy_setopt(c, CURLOPT_SSLCERTTYPE, "P12");
        curlapi::easy_setopt(c, CURLOPT_KEYPASSWD, senhaCertificado.constData());
    }
    curlapi::easy_setopt(c, CURLOPT_ERRORBUFFER, detalhe);
    curlapi::easy_setopt(c, CURLOPT_WRITEFUNCTION, &receberCorpo);
    curlapi::easy_setopt(c, CURLOPT_WRITEDATA, &recepcao);
    curlapi::easy_setopt(c, CURLOPT_HEADERFUNCTION, &receberCabecalho);
    curlapi::easy_setopt(c, CURLOPT_HEADERDATA, &recepcao);
    curlapi::easy_setopt(c, CURLOPT_ACCEPT_ENCODING, ""); // whatever curl can decode
    if (lista)
        curlapi::easy_setopt(c, CURLOPT_HTTPHEADER, lista.get());
    if (postBody) {
        curlapi::easy_setopt(c, CURLOPT_POST, 1L);
        // curl does not copy this buffer, so the caller's body must live until easy_perform
        // returns. The explicit size below lets the body contain zero bytes.
        curlapi::easy_setopt(c, CURLOPT_POSTFIELDS, postBody->constData());
        curlapi::easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(postBody->size()));
    }

    const CURLcode rc = curlapi::easy_perform(c);
    long status = 0;
    // Read on failure too: an answer cut for its size still carries its status, and 0 means that
    // no answer came.
    curlapi::easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
    resposta.status = status;
    if (rc != CURLE_OK) {
        resposta.body.clear();
        // excedeu goes first, since tipoDeFalha would turn the resulting write error into Other.
        resposta.failure = recepcao.excedeu ? Response::Failure::TooLarge : tipoDeFalha(rc, detalhe);
        if (recepcao.excedeu)
            resposta.error = QStringLiteral("A resposta de %1 ultrapassou o tamanho permitido.").arg(endereco.host());
        else
            resposta.error = QStringLiteral("Falha na conexão com %1: %2")
                                 .arg(endereco.host(), QString::fromUtf8(detalhe[0] ? detalhe : curlapi::easy_strerror(rc)).trimmed());
        return resposta;
    }
    resposta.ok = true;
    return resposta;
}
