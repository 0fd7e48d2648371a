// The computations every bank slip shares: the field formatter, the two
// check-digit routines, the due-date factor, and the bar code object with its
// typeable line, Interleaved 2 of 5 pattern and bar image.
#pragma once
#pragma GCC visibility push(default)

#include <QChar>
#include <QDate>
#include <QImage>
#include <QString>
#include <QStringView>

// Brings a text to exactly `largura` characters for a bank field: upper case,
// blanks and control characters trimmed, accented letters reduced to their
// plain letter and every other character outside printable ASCII (and "?")
// turned into a blank. Left-aligned keeps the first characters and fills on
// the right; right-aligned keeps the last characters and fills on the left.
// Only a digit or an ASCII letter fills; any other fill character is a blank.
QString FormatarCampo(const QString &texto, int largura, bool alinharEsquerda, QChar preenchimento);

// Modulus 10 with weights 2, 1, 2, ... from the last digit, adding the digits
// of each product; one digit. Throws ErroConversao on a non-digit.
QString Modulo10(QStringView digitos);

// Modulus 11 with weights 2 .. pesoMaximo from the last digit. With `resto`
// the remainder itself ("0" to "10"); without it 11 - remainder, "0" when that
// exceeds 9. Throws ErroConversao on a non-digit.
QString Modulo11(QStringView digitos, int pesoMaximo, bool resto);

// the same for texts joined on the spot
inline QString Modulo10(const QString &digitos) { return Modulo10(QStringView(digitos)); }
inline QString Modulo11(const QString &digitos, int pesoMaximo, bool resto)
{
    return Modulo11(QStringView(digitos), pesoMaximo, resto);
}

// The due-date factor of the bar code, four digits. Days since 07/10/1997 up
// to 21/02/2025 (factor 9999); from 22/02/2025 the count restarts at 1000 and
// runs through 9999 again every 9000 days. A slip without due date (null
// date) has factor 0000. A date before 07/10/1997 throws ErroBoleto.
QString CalcularFatorVencimento(const QDate &vencimento);

// One slip's 44-digit bar code. The typeable line, the bar pattern and the
// image are computed from it on each request.
class TgbCobCodBar
{
public:
    TgbCobCodBar() = default;
    explicit TgbCobCodBar(const QString &codigo) : Codigo(codigo) {}

    QString Codigo;

    // "AAAAA.AAAAA BBBBB.BBBBBB CCCCC.CCCCCC D FFFFVVVVVVVVVV"; throws
    // ErroBoleto when the code has not 44 characters, ErroConversao when a
    // position the field digits cover is not a digit.
    QString GerarLinhaDigitavel() const;

    // Interleaved 2 of 5: "0" narrow, "1" wide, bars and spaces alternating
    // from a bar; start "0000", the digit pairs, stop "100". "Erro" when the
    // code holds a non-digit. An odd count of digits gets a leading zero.
    QString GerarBarras() const;

    // The pattern drawn 50 pixels high, narrow 1 pixel, wide 3, bars black
    // on white; an empty image when the pattern is "Erro".
    QImage GerarImagem() const;
};
#pragma GCC visibility pop
