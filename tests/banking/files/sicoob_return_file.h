// SICOOB CNAB 400 return files for the tests, written through the reader's
// own record table: a header of the setup of the seed and one detail per
// title given.
#pragma once

#include "banking/files/sicoob_cnab400.h"
#include "core/encoding/win1252.h"

#include <QDate>
#include <QFile>
#include <QStringList>

namespace retorno_teste
{

struct Titulo {
    const char *fatura;
    const char *movimento; // "06" paid, "02" entry confirmed, "03" refused
    const char *pago = "100.00"; // what the payer paid: the interest in it, the discount out of it
    const char *juros = "0";
    const char *desconto = "0";
};

inline QString cabecalho(const char *prefixo = "3001", const char *cedente = "00000123")
{
    QString h = QStringLiteral("02RETORNO01COBRANÇA       ") + QString::fromLatin1(prefixo) + QStringLiteral("0") +
                QString::fromLatin1(cedente) + QStringLiteral("4      ") +
                QStringLiteral("LOJA TESTE LTDA").leftJustified(30, QLatin1Char(' ')) + QStringLiteral("756BANCOOBCED");
    return h.leftJustified(400, QLatin1Char(' '));
}

inline QStringList linhas(const std::vector<Titulo> &titulos, const QString &header = cabecalho())
{
    QStringList r{header};
    long long sequencia = 1;
    for (const Titulo &t : titulos) {
        RegistroFixo::Linha d = sicoob400::DetalheRetorno().nova();
        d.set("numero_documento", QString::fromLatin1(t.fatura).rightJustified(10, QLatin1Char('0')))
            .set("ocorrencia", QString::fromLatin1(t.movimento))
            .set("data_credito", QDate(2026, 12, 15))
            .set("valor_pago", Decimal::fromString(QString::fromLatin1(t.pago)))
            .set("juros_mora", Decimal::fromString(QString::fromLatin1(t.juros)))
            .set("desconto", Decimal::fromString(QString::fromLatin1(t.desconto)))
            .set("tarifa", Decimal::fromString(QStringLiteral("1.85")))
            .set("sequencial", ++sequencia);
        r << sicoob400::DetalheRetorno().escrever(d);
    }
    r << (QStringLiteral("9").leftJustified(394, QLatin1Char(' ')) + QString::number(++sequencia).rightJustified(6, QLatin1Char('0')));
    return r;
}

inline void gravar(const QString &caminho, const QStringList &l)
{
    QFile f(caminho);
    f.open(QIODevice::WriteOnly);
    for (const QString &linha : l)
        f.write(win1252::encode(linha) + "\r\n");
}

} // namespace retorno_teste
