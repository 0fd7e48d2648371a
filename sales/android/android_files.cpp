/*
 * Builds the paths and file names of the exchange with the phones and works out the prices and
 * amounts due that go into it. The folder functions ask PastaTrabalho for the path on each call,
 * so nothing is cached here. The name functions return bare names, which the caller joins to that
 * folder. The amount rules work on their arguments alone.
 */
#include "android_files.h"

#include "core/config/deployment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace android
{

QString PastaTrabalho()
{
    QString p = Deployment::current().mapDriveC(QStringLiteral("c:\\android\\"));
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

// An existing folder answers true and keeps the permissions it has; they are set only on a folder
// made here. criada is cleared first, so a failed mkpath leaves it false too.
bool CriarPastaTrabalho(bool *criada)
{
    const QString p = PastaTrabalho();
    if (criada)
        *criada = false;
    if (QFileInfo(p).isDir())
        return true;
    if (!QDir().mkpath(p))
        return false;
    QFile::setPermissions(p, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (criada)
        *criada = true;
    return true;
}

void ArquivoDoDono(const QString &caminho)
{
    QFile::setPermissions(caminho, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString NomeDatabase(int vendedor) { return QStringLiteral("database%1.db").arg(vendedor); }
QString NomeVenda(int vendedor) { return QStringLiteral("venda%1.db").arg(vendedor); }
QString NomeAndroid(int vendedor) { return QStringLiteral("android%1.zip").arg(vendedor); }
QString NomeMobile(int vendedor) { return QStringLiteral("mobile%1.zip").arg(vendedor); }
QString NomePedido(int vendedor) { return QStringLiteral("pedido%1.txt").arg(vendedor); }

QString ItemListaVendedor(int vendedor, const QString &nome)
{
    // Four digits is a minimum: 12 gives "0012-", while 12345 stays whole as "12345-".
    return QStringLiteral("%1-").arg(vendedor, 4, 10, QLatin1Char('0')) + nome;
}

bool ListagemTemArquivo(const QStringList &listagem, const QString &nome)
{
    for (QString entrada : listagem) {
        entrada = entrada.trimmed();
        // Both separators are made one, so "x\mobile12.zip" is also judged by its last part.
        entrada.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QStringList partes = entrada.split(QLatin1Char('/'));
        if (partes.contains(QStringLiteral("..")))
            continue;
        if (partes.last() == nome)
            return true;
    }
    return false;
}

int ApagarArquivosMascara(const QString &mascara)
{
    QDir pasta(PastaTrabalho());
    int n = 0;
    for (const QString &nome : pasta.entryList({mascara}, QDir::Files | QDir::Hidden))
        if (pasta.remove(nome))
            ++n;
    return n;
}

} // namespace android

QString DigitosTelefone(const QString &texto)
{
    QString r;
    for (const QChar c : texto)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            r += c;
    return r.trimmed();
}

QString RemoverApostrofo(const QString &texto)
{
    QString r = texto;
    r.remove(QLatin1Char('\''));
    return r;
}

Decimal PrecoVendedorAndroid(const Decimal &precoVenda, const Decimal &indexador)
{
    const Decimal base = precoVenda.roundHalfEven(2);
    const Decimal idx = indexador < Decimal() ? -indexador : indexador;
    // The step is taken from the index without its sign: 10.05 at 10 gives 1.005, rounded to 1.00,
    // hence 11.05, and at -10 it gives 9.05.
    const Decimal passo = (idx * base).divide(Decimal(100), 2, Decimal::Rounding::HalfEven);
    if (indexador > Decimal())
        return base + passo;
    if (indexador < Decimal())
        return base - passo;
    return base;
}

Decimal ValorReceberAndroid(const Decimal &valor, const Decimal &recebido, const Decimal &juroMora,
                            const QDate &vencimento, const QDate &hoje)
{
    const Decimal saldo = (valor - recebido).roundHalfUp(2);
    // An instalment due today, or without a valid due date, carries no interest. 100.00 less 40.00
    // received, at 2 %, gives 61.20 whether one day or ninety days late.
    if (!vencimento.isValid() || vencimento.daysTo(hoje) <= 0)
        return saldo;
    return saldo + (saldo * juroMora).divide(Decimal(100), 2);
}
