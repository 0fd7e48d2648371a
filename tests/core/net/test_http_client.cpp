// The HTTP client against a server of the test's own on 127.0.0.1.
#include "local_http_server.h"

#include "core/net/http_client.h"

#include <gtest/gtest.h>

// Sends requests to a canned-answer server and checks two sides: the response the client builds
// and the raw bytes the server read. The result separates ok, meaning an HTTP answer arrived, from
// success(), which also depends on the status. Failures of transport, address, header, size or
// time come back as results with an error text. Reading requests() right after a call works
// because the server stores each request before answering it.
TEST(HttpClient, GetAnswersStatusBodyAndHeadersAndSendsOurs)
{
    LocalHttpServer server(LocalHttpServer::answer(200, "IP? 200.1.2.3", "X-Teste: sim\r\n"));
    HttpClient c;
    c.setTimeout(5000);
    c.addHeader("User-Agent", "ERP");
    c.addHeader("Accept", "text/plain");
    const HttpClient::Response r = c.get(server.url(QStringLiteral("/ip?x=1")));
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.success());
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, QByteArray("IP? 200.1.2.3"));
    EXPECT_EQ(r.header("x-teste"), QByteArray("sim"));
    EXPECT_TRUE(r.error.isEmpty());
    ASSERT_EQ(server.requests().size(), 1);
    const QByteArray pedido = server.requests().first();
    EXPECT_TRUE(pedido.startsWith("GET /ip?x=1 HTTP/1.1\r\n")) << pedido.toStdString();
    EXPECT_TRUE(pedido.contains("\r\nUser-Agent: ERP\r\n"));
    EXPECT_TRUE(pedido.contains("\r\nAccept: text/plain\r\n"));
}

TEST(HttpClient, ErrorStatusIsAnAnswerNotASuccess)
{
    LocalHttpServer server(LocalHttpServer::answer(404, "nada"));
    const HttpClient::Response r = HttpClient().get(server.url());
    // A 404 is a complete answer, so ok holds and the body is kept; only success() turns false.
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(r.success());
    EXPECT_EQ(r.status, 404);
    EXPECT_EQ(r.body, QByteArray("nada"));
}

TEST(HttpClient, PostSendsBodyAndContentType)
{
    LocalHttpServer server(LocalHttpServer::answer(201, "ok"));
    // In UTF-8 the é takes two bytes, so the body is 9 bytes and not 8 characters. The server
    // reads as many bytes as Content-Length states, so a count in characters would risk losing the
    // end of the body.
    const HttpClient::Response r = HttpClient().post(server.url(QStringLiteral("/envio")), "<a>é</a>", "text/xml; charset=utf-8");
    EXPECT_TRUE(r.success());
    EXPECT_EQ(r.status, 201);
    ASSERT_EQ(server.requests().size(), 1);
    const QByteArray pedido = server.requests().first();
    EXPECT_TRUE(pedido.startsWith("POST /envio HTTP/1.1\r\n"));
    EXPECT_TRUE(pedido.contains("\r\nContent-Type: text/xml; charset=utf-8\r\n"));
    EXPECT_TRUE(pedido.endsWith("\r\n\r\n<a>é</a>"));
}

TEST(HttpClient, FailuresComeBackAsResults)
{
    // a port that was free a moment ago: nobody listens there
    quint16 livre = 0;
    {
        QTcpServer s;
        ASSERT_TRUE(s.listen(QHostAddress::LocalHost, 0));
        // The port stays known after the block closes the listening socket, which gives the
        // connection-refused case its address.
        livre = s.serverPort();
    }
    // Two cases use this server, but only the one over the limit may reach it, hence the single
    // request expected at the end. Its 4096-byte body exceeds that case's limit of 1024.
    LocalHttpServer grande(LocalHttpServer::answer(200, QByteArray(4096, 'x')));
    // Reads the request and never answers, so only the client's 300 ms limit ends the call.
    LocalHttpServer mudo(QByteArray(), true);

    struct Caso {
        const char *nome;
        QString url;
        HttpClient::Headers cabecalhos;
        qint64 limite;
        int tempo;
    };
    const Caso casos[] = {
        {"connection refused", QStringLiteral("http://127.0.0.1:%1/").arg(livre), {}, 1 << 20, 5000},
        {"other scheme", QStringLiteral("file:///etc/passwd"), {}, 1 << 20, 5000},
        {"ftp scheme", QStringLiteral("ftp://127.0.0.1/x"), {}, 1 << 20, 5000},
        {"no host", QStringLiteral("http:///x"), {}, 1 << 20, 5000},
        {"header with a line break", grande.url(), {{"X-A", "1\r\nX-B: 2"}}, 1 << 20, 5000},
        {"answer over the limit", grande.url(), {}, 1024, 5000},
        {"server keeps silent", mudo.url(), {}, 1 << 20, 300},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        HttpClient c;
        c.setHeaders(k.cabecalhos);
        c.setMaxBodySize(k.limite);
        c.setTimeout(k.tempo);
        const HttpClient::Response r = c.get(k.url);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.success());
        // Also holds for the answer over the limit: no partial body is handed out.
        EXPECT_TRUE(r.body.isEmpty());
        EXPECT_FALSE(r.error.isEmpty());
    }
    // the refused header never left the program
    EXPECT_TRUE(grande.requests().size() == 1);
}
