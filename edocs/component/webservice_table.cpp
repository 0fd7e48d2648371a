#include "webservice_table.h"

#include <QFile>
#include <QHash>
#include <QMutex>
#include <QStringList>

namespace enderecosnfe {

namespace {

using Linhas = QList<QStringList>;

Linhas lerTabela(const QString &caminho)
{
    static QMutex trava;
    static QHash<QString, Linhas> lidas;
    QMutexLocker g(&trava);
    if (auto it = lidas.constFind(caminho); it != lidas.constEnd())
        return *it;
    Linhas r;
    QFile f(caminho);
    if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        while (!f.atEnd()) {
            const QString linha = QString::fromUtf8(f.readLine()).trimmed();
            if (linha.isEmpty() || linha.startsWith(QLatin1Char('#')))
                continue;
            QStringList campos = linha.split(QLatin1Char('\t'));
            for (QString &c : campos)
                c = c.trimmed();
            r << campos;
        }
    }
    // read once per run and path
    lidas.insert(caminho, r);
    return r;
}

// the built-in table of a model: the NF-e and NFC-e share one, every other
// model (57 CT-e, 58 MDF-e) has a file of its own, <name>-<model>.tsv
QString tabelaDoModelo(const char *nome, int modelo)
{
    if (modelo == 55 || modelo == 65)
        return QStringLiteral(":/edocs/data/%1.tsv").arg(QLatin1String(nome));
    return QStringLiteral(":/edocs/data/%1-%2.tsv").arg(QLatin1String(nome)).arg(modelo);
}

struct Uf {
    const char *sigla, *codigo, *fuso;
};
constexpr Uf Ufs[] = {
    {"RO", "11", "America/Porto_Velho"}, {"AC", "12", "America/Rio_Branco"}, {"AM", "13", "America/Manaus"},
    {"RR", "14", "America/Boa_Vista"},   {"PA", "15", "America/Belem"},      {"AP", "16", "America/Belem"},
    {"TO", "17", "America/Araguaina"},   {"MA", "21", "America/Fortaleza"},  {"PI", "22", "America/Fortaleza"},
    {"CE", "23", "America/Fortaleza"},   {"RN", "24", "America/Fortaleza"},  {"PB", "25", "America/Fortaleza"},
    {"PE", "26", "America/Recife"},      {"AL", "27", "America/Maceio"},     {"SE", "28", "America/Maceio"},
    {"BA", "29", "America/Bahia"},       {"MG", "31", "America/Sao_Paulo"},  {"ES", "32", "America/Sao_Paulo"},
    {"RJ", "33", "America/Sao_Paulo"},   {"SP", "35", "America/Sao_Paulo"},  {"PR", "41", "America/Sao_Paulo"},
    {"SC", "42", "America/Sao_Paulo"},   {"RS", "43", "America/Sao_Paulo"},  {"MS", "50", "America/Campo_Grande"},
    {"MT", "51", "America/Cuiaba"},      {"GO", "52", "America/Sao_Paulo"},  {"DF", "53", "America/Sao_Paulo"},
};

} // namespace

QString autorizador(const QString &identificador, int modelo)
{
    QString id = identificador.trimmed().toUpper();
    // the names older versions of the company register stored
    if (id == QLatin1String("SP3"))
        id = QStringLiteral("SP");
    else if (id == QLatin1String("SCAN"))
        id = QStringLiteral("SVC-AN");
    for (const QStringList &l : lerTabela(tabelaDoModelo("autorizadores", modelo)))
        if (l.size() >= 3 && l[0] == id && l[1].toInt() == modelo)
            return l[2];
    return id; // an authoriser named as it is
}

QString endereco(const QString &tabela, const QString &autorizador, int modelo, int ambiente, const QString &servico)
{
    const QString caminho = tabela.isEmpty() ? tabelaDoModelo("enderecos", modelo) : tabela;
    const int amb = ambiente == 1 ? 1 : 2;
    for (const QStringList &l : lerTabela(caminho))
        if (l.size() >= 5 && l[0].compare(autorizador, Qt::CaseInsensitive) == 0 && l[1].toInt() == modelo
            && l[2].toInt() == amb && l[3].compare(servico, Qt::CaseInsensitive) == 0)
            return l[4];
    return {};
}

ConsultaNFCe consultaNFCe(const QString &uf, int ambiente)
{
    const QString sigla = uf.trimmed().toUpper();
    const int amb = ambiente == 1 ? 1 : 2;
    for (const QStringList &l : lerTabela(QStringLiteral(":/edocs/data/nfce_consulta.tsv")))
        if (l.size() >= 4 && l[0] == sigla && l[1].toInt() == amb)
            return {l[2], l[3]};
    return {};
}

QString codigoUf(const QString &uf)
{
    const QByteArray s = uf.trimmed().toUpper().toLatin1();
    for (const Uf &u : Ufs)
        if (s == u.sigla)
            return QString::fromLatin1(u.codigo);
    return {};
}

QString siglaUf(const QString &codigo)
{
    const QByteArray s = codigo.trimmed().toLatin1();
    for (const Uf &u : Ufs)
        if (s == u.codigo)
            return QString::fromLatin1(u.sigla);
    return {};
}

QByteArray fusoUf(const QString &uf)
{
    const QByteArray s = uf.trimmed().toUpper().toLatin1();
    for (const Uf &u : Ufs)
        if (s == u.sigla)
            return u.fuso;
    return "America/Sao_Paulo";
}

} // namespace enderecosnfe
