#include "import_layout.h"

#include "core/encoding/win1252.h"
#include "core/utils/text_routines.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace ImportacaoReferencia {

LinhaInvalida::LinhaInvalida(int linha, const QString &motivo)
    : std::runtime_error(QStringLiteral("linha %1: %2").arg(linha).arg(motivo).toStdString()), linha_(linha),
      motivo_(motivo)
{
}

QString MensagemLinhaInvalida(const QString &arquivo, const LinhaInvalida &e)
{
    return QStringLiteral("Arquivo %1 inválido na linha %2: %3.").arg(arquivo).arg(e.linha()).arg(e.motivo());
}

QStringList LinhasDoArquivo(const QByteArray &conteudo)
{
    QStringList linhas;
    qsizetype inicio = 0;
    while (inicio < conteudo.size()) {
        const qsizetype fim = conteudo.indexOf('\n', inicio);
        if (fim < 0)
            throw LinhaInvalida(int(linhas.size()) + 1,
                                QStringLiteral("a linha não termina; o arquivo está incompleto"));
        qsizetype tamanho = fim - inicio;
        if (tamanho > 0 && conteudo.at(fim - 1) == '\r')
            --tamanho;
        linhas.append(win1252::decode(conteudo.mid(inicio, tamanho)));
        inicio = fim + 1;
    }
    return linhas;
}

QString CampoFixo(const QString &linha, int posicao, int largura)
{
    return linha.mid(posicao - 1, largura);
}

namespace {
QString campo(const QStringList &partes, int indice)
{
    return indice >= 0 && indice < partes.size() ? partes.at(indice) : QString();
}
} // namespace

QString ReadPipe(const QString &linha, int n)
{
    if (linha.startsWith(QLatin1Char('|')))
        return campo(linha.mid(1).split(QLatin1Char('|')), n); // the text before the second "|" is field 0
    return campo(linha.split(QLatin1Char('|')), n - 1);
}

QString ReadPipeAparado(const QString &linha, int n)
{
    QString aparada = Aparar(linha);
    if (aparada.startsWith(QLatin1Char('|')))
        aparada.remove(0, 1);
    return campo(aparada.split(QLatin1Char('|')), n - 1);
}

bool LinhaDeVersao(const QString &linha)
{
    QString inicio = linha.left(6);
    for (QChar &c : inicio)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return inicio == QStringLiteral("versão");
}

std::optional<int> Inteiro(const QString &texto)
{
    static const QRegularExpression numero(QStringLiteral("^([+-]?)0*([0-9]{1,9})$"));
    const QRegularExpressionMatch m = numero.match(Aparar(texto));
    if (!m.hasMatch())
        return std::nullopt;
    return (m.captured(1) + m.captured(2)).toInt();
}

QString CaminhoSemCaixa(const QString &pasta, const QString &nome)
{
    const QDir dir(pasta);
    const QStringList entradas = dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString &e : entradas)
        if (e.compare(nome, Qt::CaseInsensitive) == 0)
            return dir.filePath(e);
    return dir.filePath(nome);
}

} // namespace ImportacaoReferencia
