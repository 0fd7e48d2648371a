// The rules of an inbound invoice that need no database: what a typed NF-e
// access key says, the status texts, the CFOP digit of the supplier's state,
// the CFOP and ICMS situation of an own-issued return or transfer, the
// label count of a line, and the values of the item settings. Pure.
#pragma once
#pragma GCC visibility push(default)

#include "registers/tax_searches.h"

#include "core/data/decimal.h"

#include <QDate>
#include <QString>

#include <optional>

// the statuses of NF_ENTRADA.SITUACAO
namespace situacao_entrada
{
inline const QString Pendente = QStringLiteral("N");
inline const QString Aprovada = QStringLiteral("S");
inline const QString Devolvida = QStringLiteral("D");
} // namespace situacao_entrada

inline const QString kFinalidadeNormal = QStringLiteral("1= NF-e normal");
inline const QString kFinalidadeComplementar = QStringLiteral("2= NF-e complementar");
inline const QString kFinalidadeAjuste = QStringLiteral("3= NF-e de ajuste");
inline const QString kFinalidadeDevolucao = QStringLiteral("4= Devolução/Retorno");

// What an access key holds for the invoice's header: the fiscal number
// (digits 26 to 34), the series (23 to 25, without its leading zeros, as
// the series register keeps it), the fiscal model number (21 to 22), the
// issuer's CNPJ (7 to 20) with its mask, and the entry date, the first day
// of the month of issue (year digits 3 to 4, month 5 to 6).
struct DadosChaveEntrada {
    long long nf = 0;
    QString serie;
    QString modelo; // "55"
    QString cnpj;   // "99.999.999/9999-99"
    QDate entrada;  // invalid when the month in the key is not one
};
// nullopt for a key shorter than 34 characters or whose number, series or
// model are not digits
std::optional<DadosChaveEntrada> LerChaveEntrada(const QString &chave);
// a key of the NF-e model (register code 36) must have 44 characters
bool ChaveDoModeloValida(int modelo, const QString &chave);

// "PENDENTE     ", "APROVADO !!! ", "DEVOLUÇÃO !!!"; empty for anything else
QString NomeStatusEntrada(const QString &situacao);

// the first digit of the inbound CFOPs for the supplier's state:
// DigitoCFOPEntrada in registers/tax_searches.h

// the CFOP of a line returned to the supplier: 6202 to another state, 5202
// within the company's state
int CfopDevolucaoFornecedor(const QString &ufFornecedor, const QString &ufEmpresa);
// the ICMS situation of an own-issued outbound line: 900 for a company of
// the Simples Nacional (its tax regime starts with "01"), else the line's
int CstIcmsEmissaoPropria(const QString &enquadramento, int cstDaLinha);

// labels of a line: its quantity to the nearest whole number, halves to
// the even one (2.5 gives 2, 3.5 gives 4); none for a negative quantity
int QuantidadeEtiquetas(const Decimal &qtd);

// the stock a line moves: its quantity as it stands, decimals kept
Decimal QuantidadeEstoqueEntrada(const Decimal &qtd);

// an outbound line as an inbound one: the net unit value and the line total
struct ValorItemImportado {
    Decimal valor, total;
};
ValorItemImportado ValorDoItemDeSaida(const Decimal &valor, const Decimal &desconto, const Decimal &qtd);

// the ICMS base the bulk setting gives a line: its value times its quantity
// when the choice starts with anything but "N" ("SIM"), else 0
Decimal BaseIcmsDefinida(const QString &escolha, const Decimal &valor, const Decimal &qtd);
#pragma GCC visibility pop
