/*
 * Turns comma-separated text into rows keyed by the header's names. ListaReferencia reads a
 * resource, LerCsv cuts it into lines and CamposCsv cuts each line into fields, so a quoted field
 * cannot hold a line break.
 */
#include "reference_files.h"

#include <QFile>

#include <stdexcept>

namespace referencias {

QStringList CamposCsv(const QString &linha)
{
    QStringList campos;
    QString atual;
    bool aspas = false;
    for (int i = 0; i < linha.size(); ++i) {
        const QChar c = linha.at(i);
        if (aspas) {
            if (c != QLatin1Char('"'))
                atual += c;
            else if (i + 1 < linha.size() && linha.at(i + 1) == QLatin1Char('"'))
                atual += c, ++i;
            else
                aspas = false;
        } else if (c == QLatin1Char('"')) {
            aspas = true;
        } else if (c == QLatin1Char(',')) {
            campos << atual;
            atual.clear();
        } else {
            atual += c;
        }
    }
    // No comma follows the last field, so it is added here; "a," gives "a" and an empty field.
    campos << atual;
    return campos;
}

QList<LinhaReferencia> LerCsv(const QString &texto)
{
    QList<LinhaReferencia> linhas;
    QStringList cabecalho;
    for (QString linha : texto.split(QLatin1Char('\n'))) {
        if (linha.endsWith(QLatin1Char('\r')))
            linha.chop(1);
        if (linha.trimmed().isEmpty())
            continue;
        const QStringList campos = CamposCsv(linha);
        if (cabecalho.isEmpty()) {
            cabecalho = campos;
            continue;
        }
        LinhaReferencia l;
        // A short line is filled up with empty fields; fields beyond the header are dropped.
        for (int i = 0; i < cabecalho.size(); ++i)
            l.insert(cabecalho.at(i), i < campos.size() ? campos.at(i) : QString());
        linhas << l;
    }
    return linhas;
}

QList<LinhaReferencia> ListaReferencia(const QString &nome)
{
    QFile f(QStringLiteral(":/refdata/") + nome);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("Lista de referência ausente do programa: " + nome).toStdString());
    return LerCsv(QString::fromUtf8(f.readAll()));
}

} // namespace referencias
