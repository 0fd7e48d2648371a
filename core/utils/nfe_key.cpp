#include "core/utils/nfe_key.h"
#include "core/korvat/korvat.h"

#include <QRandomGenerator>

namespace {

constexpr int kTamanhoCorpo = 43;
// positions (from 0) of the CNPJ's first twelve characters in the body
constexpr int kInicioCnpj = 6;
constexpr int kFimRaizOrdem = 18;

QString zeros(qint64 n, int largura)
{
    return PadL(QString::number(n), largura, QLatin1Char('0'), PadEsquerda);
}

[[noreturn]] void recusar(const QString &motivo)
{
    throw ErroChaveNFe(QStringLiteral("Não foi possível gerar a chave de acesso: %1.").arg(motivo));
}

// n zero-filled to its field, refused when it does not fit
QString campo(qint64 n, int largura, const QString &nome)
{
    const QString texto = zeros(n, largura);
    if (n < 0 || texto.size() != largura)
        recusar(QStringLiteral("%1 (%2) não cabe em %3 dígito(s)").arg(nome).arg(n).arg(largura));
    return texto;
}

} // namespace

QString GerarChaveNFe(int uf, const QString &cnpj, int modelo, const QDate &emissao, int serie,
                      int numero, int tipoEmissao, int codigoNumerico)
{
    if (uf < 10)
        recusar(QStringLiteral("o código da UF (%1) não tem 2 dígitos").arg(uf));
    if (!emissao.isValid() || emissao.year() < 1)
        recusar(QStringLiteral("a data de emissão é inválida"));
    const QString emitente = NormalizarCNPJ(cnpj);
    if (emitente.size() != 14)
        recusar(QStringLiteral("o CNPJ do emitente \"%1\" não tem 14 caracteres").arg(cnpj));

    QString corpo;
    corpo.reserve(kTamanhoCorpo);
    corpo += campo(uf, 2, QStringLiteral("o código da UF"));
    corpo += zeros(emissao.year() % 100, 2);
    corpo += zeros(emissao.month(), 2);
    corpo += emitente;
    corpo += campo(modelo, 2, QStringLiteral("o modelo"));
    corpo += campo(serie, 3, QStringLiteral("a série"));
    corpo += campo(numero, 9, QStringLiteral("o número"));
    corpo += campo(tipoEmissao, 1, QStringLiteral("o tipo de emissão"));
    corpo += campo(codigoNumerico, 8, QStringLiteral("o código numérico"));
    const int digito = DigitoChaveNFe(corpo);
    if (digito < 0)
        recusar(QStringLiteral("o CNPJ do emitente \"%1\" tem caracteres inválidos").arg(cnpj));
    return QStringLiteral("NFe") + corpo + QString::number(digito);
}

int DigitoChaveNFe(const QString &corpo)
{
    if (corpo.size() != kTamanhoCorpo)
        return -1;
    int soma = 0;
    int peso = 2;
    for (int i = kTamanhoCorpo - 1; i >= 0; --i) {
        const QChar c = corpo[i];
        const bool digito = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const bool letraCnpj = c >= QLatin1Char('A') && c <= QLatin1Char('Z') && i >= kInicioCnpj
            && i < kFimRaizOrdem;
        if (!digito && !letraCnpj)
            return -1;
        soma += (c.unicode() - 48) * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int r = soma % 11;
    return r < 2 ? 0 : 11 - r;
}

QString FormatarChaveNFe(const QString &chave)
{
    QStringList grupos;
    for (int i = 0; i < 44; i += 4)
        grupos << chave.mid(i, 4);
    return grupos.join(QLatin1Char(' '));
}

bool CodigoNumericoNFeValido(int codigoNumerico, qint64 numeroDocumento)
{
    if (codigoNumerico < 0 || codigoNumerico > 99999999 || codigoNumerico == numeroDocumento)
        return false;
    const QString d = zeros(codigoNumerico, 8);
    bool iguais = true, sobe = true, desce = true;
    for (int i = 1; i < 8; ++i) {
        const int a = d[i - 1].unicode() - u'0';
        const int b = d[i].unicode() - u'0';
        iguais = iguais && b == a;
        sobe = sobe && b == (a + 1) % 10;
        desce = desce && b == (a + 9) % 10;
    }
    return !iguais && !sobe && !desce;
}

int GerarCodigoNumericoNFe(qint64 numeroDocumento, QRandomGenerator &gerador)
{
    for (;;) {
        const int c = int(gerador.bounded(100000000u));
        if (CodigoNumericoNFeValido(c, numeroDocumento))
            return c;
    }
}

int GerarCodigoNumericoNFe(qint64 numeroDocumento)
{
    return GerarCodigoNumericoNFe(numeroDocumento, *QRandomGenerator::system());
}
