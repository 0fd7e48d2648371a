#include "calculator_engine.h"

#include "core/data/dberror.h"
#include "core/korvat/korvat.h"

#include <QLocale>

namespace {

QChar primeiro(const QString &s, QChar padrao) { return s.isEmpty() ? padrao : s.at(0); }

const Decimal Cem(100);
constexpr int CasasCalculo = 10; // before the display rounds to four

} // namespace

MotorCalculadora::MotorCalculadora()
    : MotorCalculadora(primeiro(QLocale().decimalPoint(), QLatin1Char(',')), primeiro(QLocale().groupSeparator(), QLatin1Char('.')))
{
}

MotorCalculadora::MotorCalculadora(QChar separadorDecimal, QChar separadorMilhar)
    : decimal_(separadorDecimal), milhar_(separadorMilhar)
{
    Limpar();
}

void MotorCalculadora::Limpar()
{
    estado_ = NovoNumero;
    visor_ = VisorZerado();
    acumulador_ = Decimal();
    pendente_ = QChar();
    percentual_ = false;
    sufixo_.clear();
}

bool MotorCalculadora::Tecla(QChar tecla)
{
    QChar t = tecla.toUpper();
    if (t == decimal_)
        t = QLatin1Char('.');
    if (estado_ == Erro && t != QLatin1Char('C'))
        return false;
    if (t.isDigit() && t.unicode() < 128)
        return digito(t);
    switch (t.unicode()) {
    case 8:
        apagarUltimo();
        return true;
    case '#':
        return trocarSinal();
    case '+':
    case '-':
    case '*':
    case '/':
        operador(t);
        return true;
    case '=':
        operador(t);
        return true;
    case '%':
    case 'P':
        return Percentual();
    case '.':
        return separador();
    case 'C':
        Limpar();
        fita_.clear();
        selecionada_ = -1;
        return true;
    default:
        return true; // not a key of the calculator
    }
}

bool MotorCalculadora::Percentual()
{
    if (estado_ == Erro)
        return false;
    percentual_ = true;
    sufixo_ = QStringLiteral("%");
    operador(QLatin1Char('='));
    return true;
}

void MotorCalculadora::operador(QChar tecla)
{
    const Decimal v = valorVisor();
    const bool igual = tecla == QLatin1Char('=');
    if (!igual && pendente_ != QLatin1Char('=')) {
        fita_ << QString(tecla) + FormatoFita(v) + sufixo_;
    } else {
        // "=" itself, or an operator right after it: the line of the
        // operator that was pending, selected
        const QChar op = pendente_.isNull() ? QLatin1Char(' ') : pendente_;
        fita_ << QString(op) + FormatoFita(v) + sufixo_;
        selecionada_ = int(fita_.size()) - 1;
    }
    aplicar(tecla);
}

void MotorCalculadora::aplicar(QChar tecla)
{
    const Decimal v = valorVisor();
    const Decimal a = acumulador_;
    const bool pct = percentual_;
    percentual_ = false;
    sufixo_.clear();

    bool calculou = true;
    Decimal r;
    switch (pendente_.unicode()) {
    case '*':
        r = pct ? (v * a).divide(Cem, CasasCalculo) : v * a;
        break;
    case '+':
        r = pct ? a + (v * a).divide(Cem, CasasCalculo) : v + a;
        break;
    case '-':
        acumulador_ = pct ? a - (v * a).divide(Cem, CasasCalculo) : a - v;
        r = acumulador_;
        break;
    case '/':
        if (v.isZero()) {
            entrarErro();
            return;
        }
        r = a.divide(v, CasasCalculo);
        break;
    default:
        calculou = false;
    }
    // a result wider than the display is an error, never the old text
    if (calculou && !SetValor(r)) {
        entrarErro();
        return;
    }
    estado_ = NovoNumero;
    acumulador_ = valorVisor();
    pendente_ = tecla;
}

bool MotorCalculadora::digito(QChar d)
{
    const bool novo = estado_ == NovoNumero || visor_ == VisorZerado() || visor_ == QLatin1String("0");
    const QString base = novo ? QString() : visor_;
    if (base.size() >= TamanhoVisor)
        return false;
    visor_ = base + d;
    estado_ = Digitando;
    return true;
}

bool MotorCalculadora::separador()
{
    if (estado_ == NovoNumero || visor_ == VisorZerado()) {
        visor_ = QStringLiteral("0") + decimal_;
        estado_ = Digitando;
        return true;
    }
    // a second separator in the number being typed is refused; the digits
    // typed stay
    if (visor_.contains(decimal_) || visor_.size() >= TamanhoVisor)
        return false;
    visor_ += decimal_;
    estado_ = Digitando;
    return true;
}

bool MotorCalculadora::trocarSinal()
{
    if (valorVisor().isZero())
        return true;
    const QString t = visor_.startsWith(QLatin1Char('-')) ? visor_.mid(1) : QStringLiteral("-") + visor_;
    if (t.size() > TamanhoVisor)
        return false;
    visor_ = t;
    return true;
}

void MotorCalculadora::apagarUltimo()
{
    visor_.chop(1);
    if (visor_.isEmpty() || visor_ == QLatin1String("-"))
        visor_ = VisorZerado();
    estado_ = Digitando;
}

void MotorCalculadora::entrarErro()
{
    estado_ = Erro;
    visor_ = VisorErro();
}

QString MotorCalculadora::textoValor(const Decimal &valor) const { return valor.round(4).toString(4, decimal_); }

bool MotorCalculadora::SetValor(const Decimal &valor)
{
    const QString t = textoValor(valor);
    if (t.size() > TamanhoVisor)
        return false;
    visor_ = t;
    return true;
}

Decimal MotorCalculadora::valorVisor() const
{
    if (visor_ == VisorZerado())
        return Decimal();
    QString t = visor_.trimmed();
    t.replace(decimal_, QLatin1Char('.'));
    if (t.endsWith(QLatin1Char('.')))
        t += QLatin1Char('0');
    // only a sign, digits and one point: thousands separators are not typed
    bool bom = !t.isEmpty() && t.count(QLatin1Char('.')) <= 1;
    for (int i = 0; bom && i < t.size(); ++i) {
        const QChar c = t.at(i);
        bom = (c.isDigit() && c.unicode() < 128) || c == QLatin1Char('.') || (i == 0 && c == QLatin1Char('-'));
    }
    const auto d = bom ? Decimal::parseInvariant(t) : std::nullopt;
    if (!d)
        throw ConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(visor_));
    return *d;
}

Decimal MotorCalculadora::GetValor() const { return valorVisor(); }

bool MotorCalculadora::SetVisor(const QString &texto)
{
    if (texto.size() > TamanhoVisor)
        return false;
    visor_ = texto;
    return true;
}

void MotorCalculadora::SetEstado(int estado)
{
    estado_ = estado < NovoNumero ? NovoNumero : (estado > Erro ? Erro : estado);
    if (estado_ == Erro)
        visor_ = VisorErro();
}

QString MotorCalculadora::TextoCopia() const { return estado_ == Erro ? QString() : textoValor(GetValor()); }

QString MotorCalculadora::FormatoFita(const Decimal &valor) const
{
    const Decimal r = valor.round(4);
    const QString fixo = r.abs().toString(4, decimal_);
    const qsizetype ponto = fixo.indexOf(decimal_);
    QString inteiro = fixo.left(ponto);
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3)
        inteiro.insert(i, milhar_);
    QString t = inteiro + fixo.mid(ponto);
    if (r.isNegative())
        t.prepend(QLatin1Char('-'));
    return PadL(t, 15);
}
