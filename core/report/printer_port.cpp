#include "printer_port.h"

#include "report_page.h"

#include <QFile>
#include <QProcess>

namespace {

PrinterPort::Resolver &resolver()
{
    static PrinterPort::Resolver r;
    return r;
}

QStringList &spooler()
{
    static QStringList c{QStringLiteral("lp"), QStringLiteral("-d"), QStringLiteral("%p"), QStringLiteral("-o"),
                         QStringLiteral("raw")};
    return c;
}

void runCommand(const QStringList &words, const QByteArray &dados)
{
    if (words.isEmpty())
        throw TextReportError(QStringLiteral("Comando de impressão vazio."));
    QProcess p;
    p.start(words.first(), words.mid(1));
    if (!p.waitForStarted(10000))
        throw TextReportError(QStringLiteral("Não foi possível executar o comando de impressão \"%1\".")
                                  .arg(words.first()));
    p.write(dados);
    p.closeWriteChannel();
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished(1000);
        throw TextReportError(QStringLiteral("O comando de impressão \"%1\" não terminou.").arg(words.first()));
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        const QString err = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        throw TextReportError(QStringLiteral("A impressão falhou (%1)%2").arg(words.first(),
                                                                             err.isEmpty() ? QStringLiteral(".")
                                                                                           : QStringLiteral(": ") + err));
    }
}

} // namespace

void PrinterPort::setResolver(Resolver r)
{
    resolver() = std::move(r);
}

QString PrinterPort::destino(const QString &porta)
{
    QString d;
    if (resolver())
        d = resolver()(porta).trimmed();
    else if (porta.startsWith(QLatin1String("/dev/")))
        d = porta;
    if (d.isEmpty())
        throw TextReportError(
            QStringLiteral("A porta de impressão \"%1\" não está configurada nesta instalação.").arg(porta));
    return d;
}

void PrinterPort::enviar(const QByteArray &dados, const QString &destino)
{
    if (destino.startsWith(u'|')) {
        runCommand(QProcess::splitCommand(destino.mid(1)), dados);
        return;
    }
    QFile f(destino);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        throw TextReportError(QStringLiteral("Não foi possível abrir a porta de impressão \"%1\": %2")
                                  .arg(destino, f.errorString()));
    if (f.write(dados) != dados.size())
        throw TextReportError(QStringLiteral("Falha ao enviar o relatório para \"%1\": %2")
                                  .arg(destino, f.errorString()));
    f.close();
}

void PrinterPort::setComandoSpooler(const QStringList &c)
{
    spooler() = c;
}

QStringList PrinterPort::comandoSpooler()
{
    return spooler();
}

void PrinterPort::enviarParaImpressora(const QByteArray &dados, const QString &nomeImpressora)
{
    QStringList words = spooler();
    for (QString &w : words)
        w.replace(QLatin1String("%p"), nomeImpressora);
    runCommand(words, dados);
}
