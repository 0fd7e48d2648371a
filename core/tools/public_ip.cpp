#include "public_ip.h"

#include "core/config/deployment.h"
#include "core/net/http_client.h"

QString EnderecoPaginaIP()
{
    const QString e = Deployment::current().value(QString::fromLatin1(ChaveEnderecoIP)).trimmed();
    return e.isEmpty() ? QString::fromLatin1(EnderecoIPPadrao) : e;
}

QString ExtrairIP(const QString &resposta)
{
    const qsizetype inicio = resposta.indexOf(QLatin1String("IP?"));
    const QString trecho = resposta.mid(inicio < 0 ? 0 : inicio, 20);
    // the first run of digits and dots: a number further on in the page
    // ("porta 8080") is not part of the address
    QString ip;
    for (const QChar c : trecho) {
        if ((c.isDigit() && c.unicode() < 128) || c == QLatin1Char('.'))
            ip += c;
        else if (!ip.isEmpty())
            break;
    }
    return ip;
}

ConsultaIP ConsultarIPPublico(const QString &endereco, int tempoLimiteMs)
{
    HttpClient http;
    http.setTimeout(tempoLimiteMs);
    http.setMaxBodySize(64 * 1024);
    http.addHeader("User-Agent", "ERP");
    http.addHeader("Accept", "text/plain, text/html");
    const HttpClient::Response r = http.get(endereco);
    ConsultaIP c;
    if (!r.success()) {
        c.erro = r.ok ? QStringLiteral("A página %1 respondeu com o código %2.").arg(endereco).arg(r.status) : r.error;
        return c;
    }
    c.ok = true;
    c.ip = ExtrairIP(QString::fromUtf8(r.body));
    return c;
}
