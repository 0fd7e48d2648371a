// A test server run as a Python script on 127.0.0.1 for one test: the
// interpreter that has the script's module, the process started with its
// arguments, the port it prints on its first line, and its end when the
// object goes (standard input closed, then killed if it lingers).
#pragma once

#include <QHash>
#include <QProcess>
#include <QString>
#include <QStringList>

// the interpreter that can import the module (ERP_PYTHON first, then the
// system's python3); empty when none can
inline QString PythonComModulo(const QString &modulo)
{
    static QHash<QString, QString> achados;
    if (auto it = achados.constFind(modulo); it != achados.constEnd())
        return *it;
    QStringList candidatos;
    if (const QString e = qEnvironmentVariable("ERP_PYTHON"); !e.isEmpty())
        candidatos << e;
    candidatos << QStringLiteral("/usr/bin/python3") << QStringLiteral("python3");
    QString achado;
    for (const QString &p : candidatos)
        if (QProcess::execute(p, {QStringLiteral("-c"), QStringLiteral("import ") + modulo}) == 0) {
            achado = p;
            break;
        }
    achados.insert(modulo, achado);
    return achado;
}

class ProcessoServidorLocal
{
public:
    ProcessoServidorLocal() = default;
    ProcessoServidorLocal(const ProcessoServidorLocal &) = delete;
    ProcessoServidorLocal &operator=(const ProcessoServidorLocal &) = delete;
    ~ProcessoServidorLocal()
    {
        if (processo_.state() == QProcess::NotRunning)
            return;
        processo_.closeWriteChannel();
        if (!processo_.waitForFinished(5000)) {
            processo_.kill();
            processo_.waitForFinished(2000);
        }
    }

    // starts the script; true when it told its port within 10 s
    bool iniciar(const QString &python, const QStringList &argumentos)
    {
        processo_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        processo_.start(python, argumentos);
        while (processo_.waitForReadyRead(10000) || processo_.canReadLine()) {
            if (processo_.canReadLine()) {
                porta_ = quint16(processo_.readLine().trimmed().toUInt());
                break;
            }
        }
        return porta_ != 0;
    }
    quint16 porta() const { return porta_; }

private:
    QProcess processo_;
    quint16 porta_ = 0;
};
