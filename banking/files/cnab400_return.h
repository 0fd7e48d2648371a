// What the CNAB 400 return readers share: the movement codes that mean a
// title was paid, the texts of a bank's codes, and the message of a line
// that does not read.
#pragma once
#pragma GCC visibility push(default)

#include <QString>

#include <span>

namespace retorno400 {

struct Ocorrencia {
    const char *codigo;
    const char *texto;
};

// 06 settlement, 15 settlement at the notary, 17 settlement after the title was written off
inline bool Pagamento(const QString &codigo)
{
    return codigo == QLatin1String("06") || codigo == QLatin1String("15") || codigo == QLatin1String("17");
}

// the code's text in the bank's table; empty for a code it does not list
inline QString Descricao(std::span<const Ocorrencia> tabela, const QString &codigo)
{
    for (const Ocorrencia &o : tabela)
        if (codigo == QLatin1String(o.codigo))
            return QString::fromUtf8(o.texto);
    return {};
}

inline QString LinhaInvalida(int linha, const QString &motivo)
{
    return QStringLiteral("Arquivo de retorno inválido na linha %1: %2. Nada foi baixado.").arg(linha).arg(motivo);
}

} // namespace retorno400
#pragma GCC visibility pop
