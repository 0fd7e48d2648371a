// A small HTTP(S) client on libcurl. One call is one blocking request with a
// time limit; nothing is thrown: every failure (no connection, time out,
// refused certificate, an answer larger than the limit) comes back in the
// answer with a text for the user. Only http and https are spoken, also on
// redirects, and certificates and host names are always verified.
//
//   HttpClient c;
//   c.setTimeout(10000);
//   const HttpClient::Response r = c.get(QStringLiteral("https://example.org/ip"));
//   if (r.success()) use(r.body);
#pragma once
#pragma GCC visibility push(default)

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

class HttpClient
{
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    struct Response {
        bool ok = false;   // the exchange took place (any status)
        long status = 0;   // HTTP status of the last answer
        QByteArray body;
        Headers headers;   // of the last answer, names as sent
        QString error;     // why the exchange failed (empty when ok)
        // what kind of failure it was, for callers that answer each kind in
        // their own words
        enum class Failure { None, InvalidRequest, Network, Timeout, ServerCertificate, ClientCertificate, Tls, TooLarge, Other };
        Failure failure = Failure::None;
        // the exchange took place and the status is 2xx
        bool success() const { return ok && status >= 200 && status < 300; }
        // first header of that name (case ignored); empty when missing
        QByteArray header(const QByteArray &name) const;
    };

    HttpClient();

    // whole request, in milliseconds (default 30 s); the connection alone
    // gets at most the same
    void setTimeout(int ms) { timeoutMs_ = ms; }
    int timeout() const { return timeoutMs_; }
    // answers larger than this fail (default 16 MiB)
    void setMaxBodySize(qint64 bytes) { maxBody_ = bytes; }
    qint64 maxBodySize() const { return maxBody_; }
    // sent with every request
    void setHeaders(const Headers &h) { headers_ = h; }
    void addHeader(const QByteArray &name, const QByteArray &value) { headers_.append({name, value}); }
    const Headers &headers() const { return headers_; }
    // CA bundle file in place of the system's (a deployment setting); the
    // verification stays on either way
    void setCaBundle(const QString &path) { caBundle_ = path; }
    // redirects are followed unless turned off (a service that must answer
    // at the address called, with a client certificate, turns them off)
    void setFollowRedirects(bool follow) { followRedirects_ = follow; }
    // TLS client certificate: a PKCS#12 file's bytes and its password, held
    // in memory only (the tax authorities' services ask for the company's)
    void setClientCertificate(const QByteArray &pkcs12, const QString &password)
    {
        clientCert_ = pkcs12;
        clientCertPassword_ = password;
    }

    Response get(const QString &url) const;
    Response post(const QString &url, const QByteArray &body, const QByteArray &contentType) const;

private:
    Response perform(const QString &url, const QByteArray *postBody, const QByteArray &contentType) const;

    int timeoutMs_ = 30000;
    qint64 maxBody_ = 16 * 1024 * 1024;
    Headers headers_;
    QString caBundle_;
    bool followRedirects_ = true;
    QByteArray clientCert_;
    QString clientCertPassword_;
};
#pragma GCC visibility pop
