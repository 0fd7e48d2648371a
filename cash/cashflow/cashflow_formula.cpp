#include "cashflow_formula.h"

#include <cmath>

namespace {

bool operador(QChar c)
{
    return c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('*') || c == QLatin1Char('/');
}

QString aparar(const QString &s)
{
    // blanks and control characters at both ends
    int i = 0, f = int(s.size());
    while (i < f && s.at(i).unicode() <= 32)
        ++i;
    while (f > i && s.at(f - 1).unicode() <= 32)
        --f;
    return s.mid(i, f - i);
}

// The terms combined: "*" and "/" first, left to right, then "+" and "-".
ResultadoFormula combinar(std::vector<ParcelaLinha> parcelas)
{
    ResultadoFormula r;
    double total = 0;
    double produto = 0;
    bool temProduto = false;
    QChar sinalProduto = QLatin1Char('+');
    for (const ParcelaLinha &p : parcelas) {
        const QChar op = p.termo.operador;
        if (op == QLatin1Char('*') || op == QLatin1Char('/')) {
            if (op == QLatin1Char('/')) {
                if (p.valor == 0) {
                    r.parcelas = std::move(parcelas);
                    r.erro = QStringLiteral("Divisão por zero na conta %1: o valor fica em branco.").arg(p.termo.texto);
                    return r;
                }
                produto /= p.valor;
            } else {
                produto *= p.valor;
            }
            continue;
        }
        if (temProduto)
            total += sinalProduto == QLatin1Char('-') ? -produto : produto;
        produto = p.valor;
        sinalProduto = op;
        temProduto = true;
    }
    if (temProduto)
        total += sinalProduto == QLatin1Char('-') ? -produto : produto;
    r.parcelas = std::move(parcelas);
    r.total = total;
    return r;
}

ResultadoFormula avaliar(const QString &formula, const SaldoConta &saldo,
                         const std::function<double(double)> &ajuste)
{
    QString erro;
    const std::vector<TermoFormula> termos = LerFormula(formula, &erro);
    if (termos.empty()) {
        ResultadoFormula r;
        r.erro = erro;
        return r;
    }
    std::vector<ParcelaLinha> parcelas;
    parcelas.reserve(termos.size());
    for (const TermoFormula &t : termos)
        parcelas.push_back({t, ajuste(saldo(t.conta))});
    return combinar(std::move(parcelas));
}

} // namespace

QString FormulaGeral(const QStringList &formulasDasLinhas)
{
    QStringList partes;
    for (const QString &f : formulasDasLinhas)
        partes << aparar(f);
    return partes.join(QLatin1Char('+'));
}

std::vector<TermoFormula> LerFormula(const QString &formula, QString *erro)
{
    std::vector<TermoFormula> termos;
    auto recusar = [&](const QString &motivo) {
        if (erro)
            *erro = motivo;
        return std::vector<TermoFormula>{};
    };
    const QString f = aparar(formula);
    if (f.isEmpty())
        return recusar(QStringLiteral("Fórmula vazia."));
    QChar antes = QLatin1Char('+');
    QString atual;
    auto fechar = [&]() -> bool {
        const QString texto = atual.trimmed();
        bool ok = !texto.isEmpty();
        for (QChar c : texto)
            ok = ok && c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const long long conta = ok ? texto.toLongLong(&ok) : 0;
        if (!ok)
            return false;
        termos.push_back({antes, conta, texto});
        atual.clear();
        return true;
    };
    for (QChar c : f) {
        if (operador(c)) {
            if (!fechar())
                return recusar(QStringLiteral("Fórmula inválida: \"%1\" (conta ausente ou não numérica antes de \"%2\").")
                                   .arg(f, c));
            antes = c;
        } else {
            atual += c;
        }
    }
    if (!fechar())
        return recusar(QStringLiteral("Fórmula inválida: \"%1\" (conta ausente ou não numérica no fim).").arg(f));
    return termos;
}

double AplicarSinal(double valor, const QString &sinal)
{
    if (sinal == QLatin1String("+"))
        return std::fabs(valor);
    if (sinal == QLatin1String("-"))
        return -std::fabs(valor);
    return valor;
}

ResultadoFormula AvaliarLinha(const QString &formula, const QString &sinal, const SaldoConta &saldo)
{
    return avaliar(formula, saldo, [&](double v) { return AplicarSinal(v, sinal); });
}

ResultadoFormula AvaliarBase(const QString &formula, const QString &sinalDemonstrativo, const SaldoConta &saldo)
{
    ResultadoFormula r = avaliar(formula, saldo, [](double v) { return std::fabs(v); });
    if (!r.total)
        return r;
    if (*r.total == 0 && !r.parcelas.empty())
        r.total = r.parcelas.back().valor;
    r.total = AplicarSinal(*r.total, sinalDemonstrativo);
    return r;
}

std::optional<double> Percentual(double valor, double base)
{
    if (!(base > 0))
        return std::nullopt;
    return valor / base * 100.0;
}
