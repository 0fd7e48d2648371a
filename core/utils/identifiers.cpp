#include "core/utils/identifiers.h"
#include "core/korvat/korvat.h"
#include "core/utils/conversion_error.h"
#include "core/utils/text_routines.h"

#include <array>

namespace {

struct Estado
{
    const char *uf;
    const char *nome;
    const char *ibge;
};

const std::array<Estado, 28> kEstados = {{
    {"RO", "RONDONIA", "11"},
    {"AC", "ACRE", "12"},
    {"AM", "AMAZONAS", "13"},
    {"RR", "RORAIMA", "14"},
    {"PA", "PARA", "15"},
    {"AP", "AMAPA", "16"},
    {"TO", "TOCANTIS", "17"},
    {"MA", "MARANHAO", "21"},
    {"PI", "PIAUI", "22"},
    {"CE", "CEARA", "23"},
    {"RN", "RIO GRANDE DO NORTE", "24"},
    {"PB", "PARAIBA", "25"},
    {"PE", "PERNAMBUCO", "26"},
    {"AL", "ALAGOAS", "27"},
    {"SE", "SERGIPE", "28"},
    {"BA", "BAHIA", "29"},
    {"MG", "MINAS GERAIS", "31"},
    {"ES", "ESPIRITO SANTO", "32"},
    {"RJ", "RIO DE JANEIRO", "33"},
    {"SP", "SAO PAULO", "35"},
    {"PR", "PARANA", "41"},
    {"SC", "SANTA CATARINA", "42"},
    {"RS", "RIO GRANDE DO SUL", "43"},
    {"MS", "MATO GROSSO DO SUL", "50"},
    {"MT", "MATO GROSSO", "51"},
    {"GO", "GOIAS", "52"},
    {"DF", "DISTRITO FEDERAL", "53"},
    {"EX", "EXTERIOR", "00"},
}};

// the codes a state field may hold: every state, the Federal District and
// Fernando de Noronha; not "EX"
const std::array<const char *, 28> kUfsAceitas = {
    "SP", "MG", "RJ", "RS", "SC", "PR", "ES", "DF", "MT", "MS", "GO", "TO", "BA", "SE",
    "AL", "PB", "PE", "MA", "RN", "CE", "PI", "PA", "AM", "AP", "FN", "AC", "RR", "RO"};

const Estado *estado(const QString &uf)
{
    for (const Estado &e : kEstados)
        if (uf == QLatin1String(e.uf))
            return &e;
    return nullptr;
}

} // namespace

bool ValidarUF(const QString &uf)
{
    if (uf.isEmpty())
        return true;
    const QString u = uf.toUpper();
    for (const char *aceita : kUfsAceitas)
        if (u == QLatin1String(aceita))
            return true;
    return false;
}

QString NomeEstado(const QString &uf)
{
    const Estado *e = estado(uf);
    return e ? QString::fromLatin1(e->nome) : QStringLiteral("INVALIDO");
}

QString CodigoUF(const QString &uf)
{
    const Estado *e = estado(uf);
    return e ? QString::fromLatin1(e->ibge) : QStringLiteral("00");
}

QString DigitoCNPJ(const QString &cnpj)
{
    if (!CHKCgc(cnpj))
        return {};
    return NormalizarCNPJ(cnpj).right(1);
}

QString PlacaArmazenada(const QString &placa)
{
    QString p = Aparar(placa).toUpper();
    const auto letra = [](QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); };
    const auto digito = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    if (p.size() == 8 && p[3] == QLatin1Char('-'))
        p.remove(3, 1);
    if (p.size() != 7 || !letra(p[0]) || !letra(p[1]) || !letra(p[2]) || !digito(p[3]) || !digito(p[5]) ||
        !digito(p[6]))
        return {};
    if (digito(p[4]))
        return p.left(3) + QLatin1Char('-') + p.mid(3); // the former national plate
    return letra(p[4]) ? p : QString();                  // the Mercosul plate
}

bool ValidarEAN13(const QString &codigo)
{
    const QString c = Aparar(codigo);
    if (c.size() != 13)
        return true;
    int soma = 0;
    for (int i = 0; i < 12; ++i) {
        if (c[i] < QLatin1Char('0') || c[i] > QLatin1Char('9'))
            throw ErroConversao(QStringLiteral("O código de barras '%1' não é numérico").arg(c));
        soma += (c[i].unicode() - u'0') * (i % 2 == 0 ? 1 : 3);
    }
    const int digito = (10 - soma % 10) % 10;
    return c[12] == QChar(u'0' + digito);
}
