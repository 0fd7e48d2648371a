// The public IP form against an echo page of the test's own on 127.0.0.1.
#include "../net/local_http_server.h"

#include "core/config/deployment.h"
#include "core/tools/public_ip.h"
#include "core/tools/public_ip_form.h"
#include "core/ui/form_driver.h"

#include <QLineEdit>
#include <QStatusBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString ipMostrado(const QString &endereco, QString *status = nullptr)
{
    Deployment::current().setValue(QString::fromLatin1(ChaveEnderecoIP), endereco);
    TfrmIPInternet f;
    QString ip;
    FormDriver::run(f, [&](FormDriver &) {
        ip = f.txtIP->text();
        if (status)
            *status = f.StatusBar1->currentMessage();
    });
    return ip;
}

} // namespace

TEST(TfrmIPInternet, ShowsTheAddressOfTheEchoPage)
{
    QTemporaryDir pasta;
    Deployment::load(pasta.path());
    EXPECT_EQ(EnderecoPaginaIP(), QString::fromLatin1(EnderecoIPPadrao));

    LocalHttpServer pagina(LocalHttpServer::answer(200, "<html><body>Seu IP? 200.150.10.5</body></html>"));
    QString status;
    EXPECT_EQ(ipMostrado(pagina.url(QStringLiteral("/ip")), &status), QStringLiteral("200.150.10.5"));
    EXPECT_EQ(status, QStringLiteral("Concluido..."));
    ASSERT_EQ(pagina.requests().size(), 1);
    EXPECT_TRUE(pagina.requests().first().startsWith("GET /ip HTTP/1.1\r\n"));
}

TEST(TfrmIPInternet, FailureLeavesTheFieldEmpty)
{
    QTemporaryDir pasta;
    Deployment::load(pasta.path());
    quint16 livre = 0;
    {
        QTcpServer s;
        ASSERT_TRUE(s.listen(QHostAddress::LocalHost, 0));
        livre = s.serverPort();
    }
    LocalHttpServer erro(LocalHttpServer::answer(500, "IP? 1.2.3.4"));
    const QString enderecos[] = {QStringLiteral("http://127.0.0.1:%1/").arg(livre), erro.url(), QStringLiteral("file:///etc/hosts")};
    for (const QString &e : enderecos) {
        SCOPED_TRACE(e.toStdString());
        EXPECT_EQ(ipMostrado(e), QString());
    }
}
