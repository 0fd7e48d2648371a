// CNAB 240 statement files for the tests, written field by field through
// the record layer the reader uses.
#pragma once

#include "core/utils/fixed_record.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace extrato_teste {

using RegistroFixo::Campo;
using RegistroFixo::Escrever;
using RegistroFixo::Tipo;

struct Entrada {
    const char *data; // DDMMYYYY
    const char *valor; // digits, 2 decimals
    const char *tipo;  // "C" / "D" (or anything, to test refusals)
    const char *historico;
    const char *documento;
    const char *segmento = "E";
};

inline QString cabecalho(const char *agencia, const char *conta, const char *digito)
{
    QString l(240, QLatin1Char(' '));
    Escrever(l, Campo{"banco", 1, 3, Tipo::Numerico}, QStringLiteral("756"));
    Escrever(l, Campo{"lote", 4, 4, Tipo::Numerico}, QStringLiteral("0"));
    Escrever(l, Campo{"registro", 8, 1, Tipo::Numerico}, QStringLiteral("0"));
    Escrever(l, Campo{"agência", 53, 5, Tipo::Numerico}, QString::fromLatin1(agencia));
    Escrever(l, Campo{"conta", 59, 12, Tipo::Numerico}, QString::fromLatin1(conta));
    Escrever(l, Campo{"dígito", 71, 1}, QString::fromLatin1(digito));
    Escrever(l, Campo{"empresa", 73, 30}, QStringLiteral("EMPRESA TESTE LTDA"));
    return l;
}

inline QString detalhe(const Entrada &e, int sequencia)
{
    QString l(240, QLatin1Char(' '));
    Escrever(l, Campo{"banco", 1, 3, Tipo::Numerico}, QStringLiteral("756"));
    Escrever(l, Campo{"lote", 4, 4, Tipo::Numerico}, QStringLiteral("1"));
    Escrever(l, Campo{"registro", 8, 1, Tipo::Numerico}, QStringLiteral("3"));
    Escrever(l, Campo{"sequência", 9, 5, Tipo::Numerico}, QString::number(sequencia));
    Escrever(l, Campo{"segmento", 14, 1}, QString::fromLatin1(e.segmento));
    Escrever(l, Campo{"data", 143, 8}, QString::fromLatin1(e.data));
    Escrever(l, Campo{"valor", 151, 18}, QString::fromLatin1(e.valor).rightJustified(18, QLatin1Char('0')));
    Escrever(l, Campo{"tipo", 169, 1}, QString::fromLatin1(e.tipo));
    Escrever(l, Campo{"histórico", 177, 25}, QString::fromUtf8(e.historico));
    Escrever(l, Campo{"documento", 202, 39}, QString::fromLatin1(e.documento));
    return l;
}

// the two headers, the entries and a trailer, CR LF, Windows-1252
inline QByteArray arquivo(const std::vector<Entrada> &entradas, const char *agencia = "3001",
                          const char *conta = "12345", const char *digito = "6")
{
    QStringList linhas{cabecalho(agencia, conta, digito), cabecalho(agencia, conta, digito)};
    linhas[1].replace(7, 1, QLatin1Char('1')); // the batch header
    int sequencia = 0;
    for (const Entrada &e : entradas)
        linhas << detalhe(e, ++sequencia);
    QString trailer(240, QLatin1Char(' '));
    Escrever(trailer, Campo{"registro", 8, 1}, QStringLiteral("9"));
    linhas << trailer;
    QByteArray r;
    for (const QString &l : linhas)
        r += l.toLatin1() + "\r\n";
    return r;
}

} // namespace extrato_teste
