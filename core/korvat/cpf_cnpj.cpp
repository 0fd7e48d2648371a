#include "core/korvat/korvat.h"

#include <initializer_list>
#include <utility>

namespace {

bool ehDigito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool ehMaiuscula(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }

int digitoModulo11(int soma)
{
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

bool todosIguais(QStringView s)
{
    for (QChar c : s)
        if (c != s.front())
            return false;
    return true;
}

// the check digit of the characters in s, weights 2..9 (restarting at 2)
// from the rightmost character; each character counts as its code minus 48
int digitoCNPJ(QStringView s)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = s.size() - 1; i >= 0; --i) {
        soma += (s[i].unicode() - 48) * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    return digitoModulo11(soma);
}

// the check digit of the digits in s, weights 2, 3, 4, ... from the right
int digitoCPF(QStringView s)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = s.size() - 1; i >= 0; --i)
        soma += (s[i].unicode() - 48) * peso++;
    return digitoModulo11(soma);
}

// the punctuation a typed or stored document may carry around its characters
bool ehPontuacao(QChar c)
{
    return c == QLatin1Char('.') || c == QLatin1Char('/') || c == QLatin1Char('-') || c == QLatin1Char(' ');
}

QString somenteDigitos(const QString &s)
{
    QString r;
    r.reserve(s.size());
    for (QChar c : s)
        if (ehDigito(c))
            r += c;
    return r;
}

// the characters in groups, each group followed by its separator
QString agrupar(const QString &s, std::initializer_list<std::pair<int, const char *>> grupos)
{
    QString r;
    int inicio = 0;
    for (const auto &[tamanho, depois] : grupos) {
        r += s.mid(inicio, tamanho) + QLatin1String(depois);
        inicio += tamanho;
    }
    return r;
}

// the letters and digits of a document; empty when it holds anything else
// besides punctuation
QString caracteresDoDocumento(const QString &s, bool letras)
{
    QString r;
    for (QChar c : s) {
        if (ehDigito(c) || (letras && ehMaiuscula(c)))
            r += c;
        else if (letras && c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            r += QChar(c.unicode() - u'a' + u'A');
        else if (!ehPontuacao(c))
            return {};
    }
    return r;
}

} // namespace

QString DigitosVerificadoresCPF(QStringView base)
{
    if (base.size() != 9)
        return {};
    for (QChar c : base)
        if (!ehDigito(c))
            return {};
    QString r = base.toString();
    r += QChar(u'0' + digitoCPF(r));
    r += QChar(u'0' + digitoCPF(r));
    return r.right(2);
}

QString DigitosVerificadoresCNPJ(QStringView base)
{
    if (base.size() != 12)
        return {};
    for (QChar c : base)
        if (!ehDigito(c) && !ehMaiuscula(c))
            return {};
    QString r = base.toString();
    r += QChar(u'0' + digitoCNPJ(r));
    r += QChar(u'0' + digitoCNPJ(r));
    return r.right(2);
}

QString NormalizarCPF(const QString &cpf)
{
    return somenteDigitos(cpf);
}

QString NormalizarCNPJ(const QString &cnpj)
{
    // The alphanumeric form keeps its letters, in capitals (the number holds
    // capitals; one typed in small letters is the same CNPJ). It is taken only
    // when it is exactly a CNPJ's shape with a letter in it; any other text is
    // read as before, by its digits alone, so every numeric CNPJ checks as it
    // always did.
    QString alfa;
    alfa.reserve(cnpj.size());
    bool temLetra = false;
    for (QChar c : cnpj) {
        if (ehDigito(c)) {
            alfa += c;
        } else if (ehMaiuscula(c)) {
            alfa += c;
            temLetra = true;
        } else if (c >= QLatin1Char('a') && c <= QLatin1Char('z')) {
            alfa += QChar(c.unicode() - u'a' + u'A');
            temLetra = true;
        }
    }
    if (temLetra && alfa.size() == 14 && ehDigito(alfa[12]) && ehDigito(alfa[13]))
        return alfa;
    return somenteDigitos(cnpj);
}

QString CPFArmazenado(const QString &cpf)
{
    const QString d = caracteresDoDocumento(cpf, false);
    if (d.size() != 11)
        return cpf.trimmed();
    return agrupar(d, {{3, "."}, {3, "."}, {3, "-"}, {2, ""}});
}

QString CNPJArmazenado(const QString &cnpj)
{
    const QString d = caracteresDoDocumento(cnpj, true);
    if (d.size() != 14 || !ehDigito(d[12]) || !ehDigito(d[13]))
        return cnpj.trimmed();
    return agrupar(d, {{2, "."}, {3, "."}, {3, "/"}, {4, "-"}, {2, ""}});
}

bool CHKCpf(const QString &cpf)
{
    const QString d = caracteresDoDocumento(cpf, false);
    if (d.size() != 11 || todosIguais(d))
        return false;
    return DigitosVerificadoresCPF(QStringView(d).left(9)) == QStringView(d).right(2);
}

bool CHKCgc(const QString &cnpj)
{
    // letters where the check digits stand, or any character other than
    // letters, digits and punctuation, is a typing error, never skipped over
    const QString d = caracteresDoDocumento(cnpj, true);
    if (d.size() != 14 || todosIguais(d))
        return false;
    return DigitosVerificadoresCNPJ(QStringView(d).left(12)) == QStringView(d).right(2);
}
