#include "core/utils/delimited_record.h"

#include "core/utils/text_routines.h"

#include <cstring>
#include <set>
#include <stdexcept>

namespace RegistroDelimitado {

namespace {

const QLatin1Char kSeparador('|');

QString preencherEsquerda(const QString &texto, int largura, QChar com)
{
    if (texto.isEmpty() || texto.size() >= largura)
        return texto;
    return QString(largura - texto.size(), com) + texto;
}

QString preencherDireita(const QString &texto, int largura, QChar com)
{
    if (texto.isEmpty() || texto.size() >= largura)
        return texto;
    return texto + QString(largura - texto.size(), com);
}

// A free text for the files' ISO 8859-1: every character the code page
// holds kept (accented letters, punctuation), the separator, line ends and
// other control characters removed, and a character beyond the code page
// written as its nearest one (a letter without its accent, typographic
// quotes and dashes as plain ones) or left out.
QString textoLimpo(const QString &texto)
{
    QString r;
    r.reserve(texto.size());
    for (const QChar ch : texto) {
        const char16_t u = ch.unicode();
        if (u == u'|' || u < 0x20 || (u >= 0x7F && u < 0xA0))
            continue;
        if (u <= 0xFF) {
            r += ch;
            continue;
        }
        switch (u) {
        case u'\u2018': case u'\u2019': case u'\u201A': case u'\u2032':
            r += QLatin1Char('\'');
            continue;
        case u'\u201C': case u'\u201D': case u'\u201E': case u'\u2033':
            r += QLatin1Char('"');
            continue;
        case u'\u2013': case u'\u2014': case u'\u2212':
            r += QLatin1Char('-');
            continue;
        case u'\u2026':
            r += QStringLiteral("...");
            continue;
        default:
            break;
        }
        for (const QChar base : QString(ch).normalized(QString::NormalizationForm_KD))
            if (base.unicode() >= 0x20 && base.unicode() <= 0xFF && base.unicode() != u'|' &&
                !(base.unicode() >= 0x7F && base.unicode() < 0xA0))
                r += base;
    }
    return r;
}

// the value as the text a text format starts from
QString textoDoValor(const Linha::Valor &v)
{
    if (const auto *t = std::get_if<QString>(&v))
        return *t;
    if (const auto *i = std::get_if<long long>(&v))
        return QString::number(*i);
    if (const auto *d = std::get_if<::Decimal>(&v))
        return d->toString(QLatin1Char(','));
    if (const auto *dt = std::get_if<QDate>(&v))
        return FormatarData(*dt);
    return QString();
}

[[noreturn]] void recusar(const Registro &r, const Campo &c, const QString &motivo)
{
    throw CampoInvalido(QStringLiteral("Registro %1, campo %2: %3")
                            .arg(QLatin1String(r.codigo()), QLatin1String(c.nome), motivo));
}

// a number field given a value it can read: a Decimal, a whole number or
// the text of one; empty counts as zero
::Decimal decimalDoValor(const Registro &r, const Campo &c, const Linha::Valor &v)
{
    if (const auto *d = std::get_if<::Decimal>(&v))
        return *d;
    if (const auto *i = std::get_if<long long>(&v))
        return ::Decimal(*i);
    if (std::holds_alternative<std::monostate>(v))
        return ::Decimal();
    if (const auto *t = std::get_if<QString>(&v)) {
        if (Aparar(*t).isEmpty())
            return ::Decimal();
        if (auto d = ::Decimal::parse(*t))
            return *d;
        recusar(r, c, QStringLiteral("\"%1\" não é um número").arg(*t));
    }
    recusar(r, c, QStringLiteral("uma data não é um número"));
}

long long inteiroDoValor(const Registro &r, const Campo &c, const Linha::Valor &v)
{
    if (const auto *i = std::get_if<long long>(&v))
        return *i;
    if (std::holds_alternative<std::monostate>(v))
        return 0;
    if (const auto *t = std::get_if<QString>(&v)) {
        const QString a = Aparar(*t);
        if (a.isEmpty())
            return 0;
        bool ok = false;
        const long long n = a.toLongLong(&ok);
        if (ok)
            return n;
        recusar(r, c, QStringLiteral("\"%1\" não é um número inteiro").arg(*t));
    }
    if (const auto *d = std::get_if<::Decimal>(&v)) {
        if (d->round(0) == *d)
            return d->toLongLong();
        recusar(r, c, QStringLiteral("%1 não é um número inteiro").arg(d->toString(QLatin1Char(','))));
    }
    recusar(r, c, QStringLiteral("uma data não é um número"));
}

QString formatar(const Registro &r, const Campo &c, const Linha::Valor &v)
{
    switch (c.formato) {
    case Formato::ComoEsta:
        return textoDoValor(v);
    case Formato::Aparado: {
        QString t = Aparar(textoDoValor(v));
        return c.n > 0 ? t.left(c.n) : t;
    }
    case Formato::Primeiros:
        return textoDoValor(v).left(c.n);
    case Formato::PrimeirosAparado:
        return Aparar(textoDoValor(v).left(c.n));
    case Formato::SomenteDigitos:
        return SomenteNumeros(Aparar(textoDoValor(v)));
    case Formato::DigitosPreenchidos:
        return preencherEsquerda(SomenteNumeros(Aparar(textoDoValor(v))), c.n, QLatin1Char('0'));
    case Formato::Limpo: {
        const QString t = Aparar(textoLimpo(textoDoValor(v)));
        return c.n > 0 ? Aparar(t.left(c.n)) : t;
    }
    case Formato::ZerosEsquerda:
        if (std::holds_alternative<long long>(v)) {
            // a whole number: its digits, zero-filled (a zero too)
            const long long n = inteiroDoValor(r, c, v);
            return preencherEsquerda(QString::number(n), c.n, QLatin1Char('0'));
        }
        return preencherEsquerda(textoDoValor(v), c.n, QLatin1Char('0'));
    case Formato::AparadoZeros:
        return preencherEsquerda(Aparar(textoDoValor(v)), c.n, QLatin1Char('0'));
    case Formato::BrancosEsquerda:
        return preencherEsquerda(textoDoValor(v), c.n, QLatin1Char(' '));
    case Formato::BrancosDireita:
        return preencherDireita(textoDoValor(v), c.n, QLatin1Char(' '));
    case Formato::Inteiro:
        return QString::number(inteiroDoValor(r, c, v));
    case Formato::InteiroPositivo: {
        const long long n = inteiroDoValor(r, c, v);
        return n > 0 ? QString::number(n) : QString();
    }
    case Formato::Decimal:
        return FormatarDecimal(decimalDoValor(r, c, v), c.n);
    case Formato::PositivoOuZero:
    case Formato::PositivoOuVazio: {
        const ::Decimal d = decimalDoValor(r, c, v);
        if (d.sign() > 0)
            return FormatarDecimal(d, c.n > 0 ? c.n : 2);
        return c.formato == Formato::PositivoOuZero ? QStringLiteral("0") : QString();
    }
    case Formato::Data:
        if (const auto *dt = std::get_if<QDate>(&v))
            return FormatarData(*dt);
        if (std::holds_alternative<std::monostate>(v))
            return QString();
        if (const auto *t = std::get_if<QString>(&v); t && t->isEmpty())
            return QString();
        recusar(r, c, QStringLiteral("o valor não é uma data"));
    case Formato::Vazio:
        return QString();
    case Formato::Fixo:
        return QString::fromUtf8(c.fixo ? c.fixo : "");
    }
    return QString();
}

} // namespace

QString FormatarDecimal(const ::Decimal &valor, int casas)
{
    // toString rounds halves away from zero when places are dropped
    QString t = valor.toString(casas, QLatin1Char(','));
    if (t.startsWith(QLatin1Char('-')) && SomenteNumeros(t).count(QLatin1Char('0')) == SomenteNumeros(t).size())
        t.remove(0, 1); // -0,00 is 0,00
    return t;
}

QString FormatarData(const QDate &data)
{
    return data.isValid() ? data.toString(QStringLiteral("ddMMyyyy")) : QString();
}

// ---- Linha -------------------------------------------------------------------

Linha::Linha(const Registro *r) : registro_(r), valores_(r->campos().size()) {}

int Linha::indice(const char *campo) const { return registro_->indice(campo); }

Linha &Linha::set(const char *campo, const QString &valor)
{
    valores_[indice(campo)] = valor;
    return *this;
}

Linha &Linha::set(const char *campo, long long valor)
{
    valores_[indice(campo)] = valor;
    return *this;
}

Linha &Linha::set(const char *campo, const ::Decimal &valor)
{
    valores_[indice(campo)] = valor;
    return *this;
}

Linha &Linha::set(const char *campo, const QDate &valor)
{
    valores_[indice(campo)] = valor;
    return *this;
}

Linha &Linha::limpar(const char *campo)
{
    valores_[indice(campo)] = std::monostate{};
    return *this;
}

const Linha::Valor &Linha::valor(const char *campo) const { return valores_[indice(campo)]; }

QString Linha::texto(const char *campo) const { return textoDoValor(valor(campo)); }

long long Linha::inteiro(const char *campo) const
{
    const int i = indice(campo);
    return inteiroDoValor(*registro_, registro_->campos()[i], valores_[i]);
}

::Decimal Linha::decimal(const char *campo) const
{
    const int i = indice(campo);
    return decimalDoValor(*registro_, registro_->campos()[i], valores_[i]);
}

QDate Linha::data(const char *campo) const
{
    const int i = indice(campo);
    const Valor &v = valores_[i];
    if (const auto *dt = std::get_if<QDate>(&v))
        return *dt;
    const QString t = textoDoValor(v);
    if (t.isEmpty())
        return QDate();
    const QDate d = QDate::fromString(t, QStringLiteral("ddMMyyyy"));
    if (!d.isValid())
        recusar(*registro_, registro_->campos()[i], QStringLiteral("\"%1\" não é uma data").arg(t));
    return d;
}

// ---- Registro ----------------------------------------------------------------

Registro::Registro(const char *codigo, std::vector<Campo> campos) : codigo_(codigo), campos_(std::move(campos))
{
    if (std::strlen(codigo) != 4)
        throw std::logic_error(std::string("registro de código inválido: ") + codigo);
    std::set<std::string> nomes;
    for (const Campo &c : campos_)
        if (!nomes.insert(c.nome).second)
            throw std::logic_error(std::string("campo repetido no registro ") + codigo + ": " + c.nome);
}

Registro::Registro(const Registro &base, std::vector<Campo> campos)
    : codigo_(base.codigo()), campos_(std::move(campos)), base_(&base)
{
    for (const Campo &c : campos_)
        origem_.push_back(c.formato == Formato::Vazio || c.formato == Formato::Fixo ? -1 : base.indice(c.nome));
}

int Registro::indice(const char *campo) const
{
    for (size_t i = 0; i < campos_.size(); ++i)
        if (std::strcmp(campos_[i].nome, campo) == 0)
            return int(i);
    throw std::logic_error(std::string("campo ") + campo + " não existe no registro " + codigo_);
}

QString Registro::escrever(const Linha &linha, Codificacao codificacao) const
{
    const Registro *dono = base_ ? base_ : this;
    if (&linha.registro() != dono)
        throw std::logic_error(std::string("linha de outro registro escrita como ") + codigo_);
    QString saida;
    saida.reserve(8 + int(campos_.size()) * 8);
    saida += kSeparador;
    saida += QLatin1String(codigo_);
    saida += kSeparador;
    static const Linha::Valor nenhum;
    for (size_t i = 0; i < campos_.size(); ++i) {
        const Campo &c = campos_[i];
        const int origem = base_ ? origem_[i] : int(i);
        const QString t = formatar(*this, c, origem >= 0 ? linha.valores_[origem] : nenhum);
        for (QChar ch : t)
            if (ch == kSeparador || ch == QLatin1Char('\r') || ch == QLatin1Char('\n'))
                recusar(*this, c, QStringLiteral("o texto \"%1\" tem um separador \"|\" ou uma quebra de linha")
                                      .arg(QString(t).replace(QLatin1Char('\r'), QLatin1Char(' '))
                                               .replace(QLatin1Char('\n'), QLatin1Char(' '))));
        if (!RegistroFixo::Codificavel(t, codificacao))
            recusar(*this, c, QStringLiteral("o texto \"%1\" tem um caractere que o arquivo não aceita").arg(t));
        saida += t;
        saida += kSeparador;
    }
    return saida;
}

QStringList Separar(const QString &linha)
{
    if (linha.size() < 2 || !linha.startsWith(kSeparador) || !linha.endsWith(kSeparador))
        return {};
    return linha.mid(1, linha.size() - 2).split(kSeparador);
}

Linha Registro::ler(const QString &texto) const
{
    const QStringList partes = Separar(texto);
    if (partes.isEmpty() || partes.front() != QLatin1String(codigo_))
        throw CampoInvalido(QStringLiteral("A linha \"%1\" não é do registro %2").arg(texto, QLatin1String(codigo_)));
    if (partes.size() - 1 != qsizetype(campos_.size()))
        throw CampoInvalido(QStringLiteral("O registro %1 tem %2 campos, não %3")
                                .arg(QLatin1String(codigo_))
                                .arg(campos_.size())
                                .arg(partes.size() - 1));
    Linha l = nova();
    for (size_t i = 0; i < campos_.size(); ++i) {
        const int destino = base_ ? origem_[i] : int(i);
        if (destino >= 0)
            l.valores_[destino] = partes[qsizetype(i) + 1];
    }
    return l;
}

} // namespace RegistroDelimitado
