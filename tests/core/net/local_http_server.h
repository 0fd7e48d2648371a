// A one-thread HTTP server on 127.0.0.1 for the tests of the internet
// clients: it answers each connection with the canned answer (or keeps
// silent, to let a client run into its time limit) and keeps the requests
// it read.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>

#include <atomic>
#include <future>
#include <mutex>
#include <thread>

// Runs a blocking accept loop on a worker thread and serves one connection at a time. The
// constructor starts the thread and waits for its port; the destructor raises the stop flag and
// joins. Each request is stored under the mutex before the answer is written, so a client holding
// its answer finds its request already in the list.
class LocalHttpServer
{
public:
    // a whole answer: status line, headers and body
    static QByteArray answer(int status, const QByteArray &body, const QByteArray &extraHeaders = {})
    {
        // The length counts bytes, not characters. Each line in extraHeaders must bring its own
        // CRLF, because the CRLF that follows them closes the header block.
        return "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Length: " + QByteArray::number(body.size()) +
               "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
    }

    explicit LocalHttpServer(QByteArray response, bool silent = false)
        : response_(std::move(response)), silent_(silent)
    {
        std::promise<quint16> porta;
        auto futuro = porta.get_future();
        thread_ = std::thread([this, &porta] { run(porta); });
        // Blocks until run() reports the port, so port() and url() are valid once the constructor
        // returns.
        port_ = futuro.get();
    }
    ~LocalHttpServer()
    {
        stop_ = true;
        thread_.join();
    }

    quint16 port() const { return port_; }
    QString url(const QString &path = QStringLiteral("/")) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(path);
    }
    QList<QByteArray> requests() const
    {
        std::lock_guard<std::mutex> l(mutex_);
        return requests_;
    }

private:
    void run(std::promise<quint16> &porta)
    {
        // Created inside the thread because Qt sockets must be used from the thread that owns
        // them.
        QTcpServer server;
        if (!server.listen(QHostAddress::LocalHost, 0)) {
            // Port 0 tells of a failed listen; without a value the constructor would wait forever.
            porta.set_value(0);
            return;
        }
        porta.set_value(server.serverPort());
        while (!stop_) {
            // The 50 ms waits bound how long a raised stop_ goes unnoticed.
            if (!server.waitForNewConnection(50))
                continue;
            std::unique_ptr<QTcpSocket> s(server.nextPendingConnection());
            QByteArray lido;
            while (!stop_ && !complete(lido) && s->state() == QAbstractSocket::ConnectedState) {
                if (s->waitForReadyRead(50))
                    lido += s->readAll();
            }
            {
                std::lock_guard<std::mutex> l(mutex_);
                requests_.append(lido);
            }
            if (silent_) {
                while (!stop_ && s->state() == QAbstractSocket::ConnectedState)
                    s->waitForReadyRead(50);
                continue;
            }
            s->write(response_);
            s->waitForBytesWritten(2000);
            s->disconnectFromHost();
            if (s->state() != QAbstractSocket::UnconnectedState)
                s->waitForDisconnected(2000);
        }
    }
    static bool complete(const QByteArray &r)
    {
        const qsizetype fim = r.indexOf("\r\n\r\n");
        if (fim < 0)
            return false;
        qsizetype tamanho = 0;
        for (const QByteArray &linha : r.left(fim).split('\n'))
            if (linha.toLower().startsWith("content-length:"))
                tamanho = linha.mid(15).trimmed().toLongLong();
        // With the blank line at offset 60 and Content-Length 10, the request is whole at 60 + 4 +
        // 10 = 74 bytes. Without that header the length stays 0 and the headers alone suffice.
        return r.size() >= fim + 4 + tamanho;
    }

    QByteArray response_;
    bool silent_;
    std::atomic<bool> stop_{false};
    quint16 port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    QList<QByteArray> requests_;
};
