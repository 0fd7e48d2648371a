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

namespace {

const QByteArray MarcaUtf8 = QByteArrayLiteral("\xEF\xBB\xBF");

// How the bytes read as UTF-8: the characters beyond ASCII that are well
// formed, and where the first byte that is not UTF-8 stands (-1: none).
struct LeituraUtf8 {
    int alemAscii = 0;
    qsizetype invalido = -1;
};

LeituraUtf8 lerComoUtf8(const QByteArray &bytes)
{
    LeituraUtf8 r;
    for (qsizetype i = 0; i < bytes.size();) {
        const uchar b = uchar(bytes.at(i));
        if (b < 0x80) {
            ++i;
            continue;
        }
        const int seguintes = b >= 0xC2 && b <= 0xDF ? 1 : b >= 0xE0 && b <= 0xEF ? 2 : b >= 0xF0 && b <= 0xF4 ? 3 : -1;
        bool ok = seguintes > 0;
        for (int k = 1; ok && k <= seguintes; ++k)
            ok = i + k < bytes.size() && (uchar(bytes.at(i + k)) & 0xC0) == 0x80;
        if (ok) {
            // no overlong forms, no surrogates, nothing past U+10FFFF
            const uchar c = uchar(bytes.at(i + 1));
            ok = !((b == 0xE0 && c < 0xA0) || (b == 0xED && c >= 0xA0) || (b == 0xF0 && c < 0x90) ||
                   (b == 0xF4 && c >= 0x90));
        }
        if (!ok) {
            if (r.invalido < 0)
                r.invalido = i;
            ++i;
            continue;
        }
        ++r.alemAscii;
        i += seguintes + 1;
    }
    return r;
}

// a character that has no business in a text line: the C0 controls (the
// tab too: it would shift a fixed-width field), DEL and the C1 controls
bool controle(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F);
}

// what keeps a decoded line from being read, or empty
QString problemaDaLinha(const QString &linha)
{
    for (qsizetype i = 0; i < linha.size(); ++i) {
        const QChar c = linha.at(i);
        if (c.unicode() == 0xFFFD)
            return QStringLiteral("a coluna %1 tem um byte que não é um caractere em Windows-1252 nem em UTF-8 "
                                  "(o arquivo está em outra codificação)")
                .arg(i + 1);
        if (controle(c))
            return QStringLiteral("a coluna %1 tem um caractere de controle (código %2)").arg(i + 1).arg(int(c.unicode()));
    }
    return {};
}

} // namespace

QStringList LinhasDoArquivo(const QByteArray &bytes)
{
    QByteArray conteudo = bytes;
    // UTF-16 and UTF-32 are not read: their marks, or the zero bytes of
    // their ASCII characters, say so at the first line that has them
    if (conteudo.startsWith("\xFF\xFE") || conteudo.startsWith("\xFE\xFF"))
        throw LinhaInvalida(1, QStringLiteral("o arquivo está em UTF-16 ou UTF-32; grave-o em Windows-1252 ou UTF-8"));
    const bool marcado = conteudo.startsWith(MarcaUtf8);
    if (marcado)
        conteudo.remove(0, MarcaUtf8.size());
    // UTF-8 when marked or when its accents are well-formed UTF-8 (those of
    // a Windows-1252 text practically never are); a file with both UTF-8
    // characters and bytes that are not UTF-8 is neither, and is refused at
    // the first such byte (as is any such byte of a marked file)
    const LeituraUtf8 leitura = lerComoUtf8(conteudo);
    const bool utf8 = marcado || (leitura.alemAscii > 0 && leitura.invalido < 0);
    if ((marcado || leitura.alemAscii > 0) && leitura.invalido >= 0) {
        const QByteArray antes = conteudo.left(leitura.invalido);
        const qsizetype inicioLinha = antes.lastIndexOf('\n') + 1;
        throw LinhaInvalida(int(antes.count('\n')) + 1,
                            QStringLiteral("o byte 0x%1 da coluna %2 não é UTF-8, e o arquivo tem caracteres em "
                                           "UTF-8: grave o arquivo todo em UTF-8 ou em Windows-1252")
                                .arg(uchar(conteudo.at(leitura.invalido)), 2, 16, QLatin1Char('0'))
                                .arg(leitura.invalido - inicioLinha + 1));
    }
    // the end-of-file mark of old DOS copies
    if (conteudo.endsWith('\x1A'))
        conteudo.chop(1);
    QStringList linhas;
    qsizetype inicio = 0;
    while (inicio < conteudo.size()) {
        const int numero = int(linhas.size()) + 1;
        const qsizetype fim = conteudo.indexOf('\n', inicio);
        if (fim < 0)
            throw LinhaInvalida(numero, QStringLiteral("a linha não termina; o arquivo está incompleto"));
        qsizetype tamanho = fim - inicio;
        if (tamanho > 0 && conteudo.at(fim - 1) == '\r')
            --tamanho;
        const QByteArray bytesDaLinha = conteudo.mid(inicio, tamanho);
        if (bytesDaLinha.contains('\0'))
            throw LinhaInvalida(numero, QStringLiteral("a linha tem bytes nulos; o arquivo não está em Windows-1252 "
                                                       "nem em UTF-8 (UTF-16?)"));
        const QString linha = utf8 ? QString::fromUtf8(bytesDaLinha) : win1252::decode(bytesDaLinha);
        if (const QString problema = problemaDaLinha(linha); !problema.isEmpty())
            throw LinhaInvalida(numero, problema);
        linhas.append(linha);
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

int CodigoDoArquivo(const QString &campo, int linha, const QString &oQue, int digitos)
{
    static const QRegularExpression numeral(QStringLiteral("^[+-]?[0-9]+$"));
    const QString texto = Aparar(campo);
    const std::optional<int> v = Inteiro(texto);
    if (!v && !numeral.match(texto).hasMatch())
        throw LinhaInvalida(linha, QStringLiteral("%1 \"%2\" não é um número inteiro").arg(oQue, texto));
    if (!v || *v < 0)
        throw LinhaInvalida(linha, QStringLiteral("%1 \"%2\" está fora da faixa (de 0 a 999999999)").arg(oQue, texto));
    if (digitos > 0 && QString::number(*v).size() > digitos)
        throw LinhaInvalida(linha, QStringLiteral("%1 \"%2\" tem mais de %3 dígitos").arg(oQue, texto).arg(digitos));
    return *v;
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
