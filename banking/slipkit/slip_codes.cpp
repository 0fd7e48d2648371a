#include "banking/slipkit/slip_codes.h"

#include "banking/slipkit/slip_error.h"
#include "banking/slipkit/slip_title.h"
#include "core/korvat/korvat.h"

#include <array>

namespace {

bool ehDigito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool ehLetraAscii(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z');
}

// a character of an upper-cased bank field: printable ASCII but "?" stays,
// accented capitals lose their accent, anything else becomes a blank
QChar semAcento(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= 32 && u <= 126)
        return u == '?' ? QLatin1Char(' ') : c;
    switch (u) {
    case u'À': case u'Á': case u'Â': case u'Ã': case u'Ä':
        return QLatin1Char('A');
    case u'Ç':
        return QLatin1Char('C');
    case u'È': case u'É': case u'Ê': case u'Ë':
        return QLatin1Char('E');
    case u'Ì': case u'Í': case u'Î': case u'Ï':
        return QLatin1Char('I');
    case u'Ñ':
        return QLatin1Char('N');
    case u'Ò': case u'Ó': case u'Ô': case u'Õ': case u'Ö':
        return QLatin1Char('O');
    case u'Ù': case u'Ú': case u'Û': case u'Ü':
        return QLatin1Char('U');
    default:
        return QLatin1Char(' ');
    }
}

int valorDigito(QStringView digitos, qsizetype i)
{
    const QChar c = digitos[i];
    if (!ehDigito(c))
        FalhaNaoInteiro(digitos.mid(i, 1).toString());
    return c.unicode() - '0';
}

const QDate &dataBaseFator()
{
    static const QDate base(1997, 10, 7);
    return base;
}

// element patterns of the Interleaved 2 of 5 digits, "1" wide
constexpr std::array<const char *, 10> padroesI25 = {
    "00110", "10001", "01001", "11000", "00101", "10100", "01100", "00011", "10010", "01010"};

} // namespace

QString FormatarCampo(const QString &texto, int largura, bool alinharEsquerda, QChar preenchimento)
{
    if (largura <= 0)
        return QString();
    QChar fill = (ehDigito(preenchimento) || ehLetraAscii(preenchimento)) ? preenchimento.toUpper()
                                                                          : QLatin1Char(' ');
    QString s = texto.toUpper();
    qsizetype inicio = 0;
    qsizetype fim = s.size();
    while (inicio < fim && s[inicio].unicode() <= 32)
        ++inicio;
    while (fim > inicio && s[fim - 1].unicode() <= 32)
        --fim;
    if (inicio > 0 || fim < s.size())
        s = s.mid(inicio, fim - inicio);
    for (QChar &c : s)
        c = semAcento(c);
    if (alinharEsquerda)
        return PadL(s.left(largura), largura, fill, PadDireita);
    return PadL(s.right(largura), largura, fill, PadEsquerda);
}

QString Modulo10(QStringView digitos)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        const int produto = valorDigito(digitos, i) * peso;
        soma += produto / 10 + produto % 10;
        peso = peso == 2 ? 1 : 2;
    }
    const int resto = soma % 10;
    return QString(QChar(u'0' + (resto == 0 ? 0 : 10 - resto)));
}

QString Modulo11(QStringView digitos, int pesoMaximo, bool resto)
{
    long long soma = 0;
    int peso = 2;
    for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
        soma += static_cast<long long>(valorDigito(digitos, i)) * peso;
        peso = peso < pesoMaximo ? peso + 1 : 2;
    }
    const int r = int(soma % 11);
    if (resto)
        return QString::number(r);
    const int d = 11 - r;
    return QString(QChar(u'0' + (d > 9 ? 0 : d)));
}

QString CalcularFatorVencimento(const QDate &vencimento)
{
    if (vencimento.isNull())
        return QStringLiteral("0000");
    long long dias = dataBaseFator().daysTo(vencimento);
    if (dias < 0)
        throw ErroBoleto(QStringLiteral("A data de vencimento %1 é anterior a 07/10/1997: o fator de "
                                        "vencimento do boleto não pode ser calculado")
                             .arg(vencimento.toString(QStringLiteral("dd/MM/yyyy"))));
    // 22/02/2025 is day 10000, where the factor went back to 1000
    if (dias > 9999)
        dias = 1000 + (dias - 10000) % 9000;
    return PadL(QString::number(dias), 4, QLatin1Char('0'));
}

TgbCobCodBar TgbTitulo::GerarCodigoBarra() const
{
    const QString banco = FormatarCampo(Cedente.ContaBancaria.Banco.Codigo(), 3, false, QLatin1Char('0'));
    const QString fator = CalcularFatorVencimento(DataVencimento);

    const __int128 centavos = ValorDocumento.scaledTo(2, Decimal::Rounding::HalfUp);
    if (centavos < 0 || centavos > 9999999999LL)
        throw ErroBoleto(QStringLiteral("O valor do documento %1 não cabe no código de barras do boleto "
                                        "(de 0,00 a 99.999.999,99)")
                             .arg(ValorDocumento.toString(2, QLatin1Char(','))));
    const QString valor = PadL(QString::number(static_cast<long long>(centavos)), 10, QLatin1Char('0'));

    const QString campoLivre = CampoLivreBoleto(*this);
    if (campoLivre.size() != 25)
        throw ErroBoleto(QStringLiteral("O campo livre do código de barras do banco %1 deve ter 25 "
                                        "dígitos e tem %2 (\"%3\"); confira os dados do boleto")
                             .arg(banco)
                             .arg(campoLivre.size())
                             .arg(campoLivre));
    for (QChar c : campoLivre)
        if (!ehDigito(c))
            throw ErroBoleto(QStringLiteral("O campo livre do código de barras do banco %1 só pode ter "
                                            "dígitos (\"%2\"); confira agência, conta, carteira e nosso "
                                            "número do boleto")
                                 .arg(banco, campoLivre));

    QString codigo;
    codigo.reserve(44);
    codigo += banco;
    codigo += QLatin1Char('9');
    codigo += fator;
    codigo += valor;
    codigo += campoLivre;
    QString digito = Modulo11(codigo, 9, false);
    if (digito == QLatin1String("0"))
        digito = QStringLiteral("1");
    codigo.insert(4, digito);
    return TgbCobCodBar(codigo);
}

QString TgbCobCodBar::GerarLinhaDigitavel() const
{
    if (Codigo.size() != 44)
        throw ErroBoleto(QStringLiteral("O código de barras do boleto deve ter 44 dígitos e tem %1")
                             .arg(Codigo.size()));
    const QStringView b(Codigo);
    // positions counted from 1 as in the standard
    auto campo = [&](QStringView digitos, int antesDoPonto) {
        QString f = digitos.toString() + Modulo10(digitos);
        f.insert(antesDoPonto, QLatin1Char('.'));
        return f;
    };
    const QString campo1 = campo(QString(b.mid(0, 4).toString() + b.mid(19, 5).toString()), 5);
    const QString campo2 = campo(b.mid(24, 10), 5);
    const QString campo3 = campo(b.mid(34, 10), 5);
    QString linha;
    linha.reserve(54);
    linha += campo1;
    linha += QLatin1Char(' ');
    linha += campo2;
    linha += QLatin1Char(' ');
    linha += campo3;
    linha += QLatin1Char(' ');
    linha += b.mid(4, 1);
    linha += QLatin1Char(' ');
    linha += b.mid(5, 14);
    return linha;
}

QString TgbCobCodBar::GerarBarras() const
{
    for (QChar c : Codigo)
        if (!ehDigito(c))
            return QStringLiteral("Erro");
    QString digitos = Codigo;
    if (digitos.size() % 2 != 0)
        digitos.prepend(QLatin1Char('0'));
    QString barras;
    barras.reserve(4 + digitos.size() * 5 + 3);
    barras += QLatin1String("0000");
    for (qsizetype i = 0; i < digitos.size(); i += 2) {
        const char *p = padroesI25[size_t(digitos[i].unicode() - '0')];
        const char *q = padroesI25[size_t(digitos[i + 1].unicode() - '0')];
        for (int k = 0; k < 5; ++k) {
            barras += QLatin1Char(p[k]);
            barras += QLatin1Char(q[k]);
        }
    }
    barras += QLatin1String("100");
    return barras;
}

QImage TgbCobCodBar::GerarImagem() const
{
    const QString barras = GerarBarras();
    if (barras == QLatin1String("Erro"))
        return QImage();
    int largura = 0;
    for (QChar c : barras)
        largura += c == QLatin1Char('1') ? 3 : 1;
    constexpr int altura = 50;
    QImage imagem(largura, altura, QImage::Format_Mono);
    imagem.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 0)});
    imagem.fill(0);
    int x = 0;
    for (qsizetype k = 0; k < barras.size(); ++k) {
        const int w = barras[k] == QLatin1Char('1') ? 3 : 1;
        if (k % 2 == 0)
            for (int dx = 0; dx < w; ++dx)
                for (int y = 0; y < altura; ++y)
                    imagem.setPixel(x + dx, y, 1);
        x += w;
    }
    return imagem;
}
