// The arithmetic of a customer's open debts, shared by the statement, the
// protest and the collection notes: the daily arrears interest, the values
// of an open instalment as the statement shows it, and the totals.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"

#include <QDate>
#include <QString>

#include <vector>

// the daily arrears interest and the days overdue: JurosAtraso, DiasAtraso
#include "titles/settlement_common.h"

// an instalment is settled when at most this much is left
inline const Decimal kResiduoQuitado = Decimal::fromScaled(1, 2); // 0,01

inline constexpr const char *kSituacaoQuitado = "QUITADO !!!";
inline constexpr const char *kSituacaoVencida = "VENCIDA !!!";
inline constexpr const char *kSituacaoAReceber = "A RECEBER";

struct ParcelaExtrato {
    // as read
    int receber = 0;
    long long fatura = 0;
    QString especie; // its description
    QDate emissao;
    QString titulo;
    int parcela = 0, parcelas = 0;
    Decimal valor, valorRecebido, valorDesconto, juroMora;
    QDate vencimento;
    Decimal taxaCartorio, taxaProtesto;
    int bordero = 0, pedido = 0, os = 0, banco = 0;
    QString boleto, anotacao, anotacaoCobranca, historicoCobranca, anotacaoProtesto;

    // computed (CalcularParcelaExtrato)
    QString numeroParcela; // "01/03"
    Decimal valorAberto;   // VALOR - VALOR_RECEBIDO
    int atraso = 0;
    Decimal juros;         // rounded to cents, halves to even
    Decimal desconto;
    Decimal valorReceber;  // open + interest + fees once overdue
    QString situacao;
    bool vencida() const { return atraso > 0; }
};

// the computed values of the row as of `hoje`
void CalcularParcelaExtrato(ParcelaExtrato &p, const QDate &hoje);

// a line of the printed statement: the open amount with the interest not
// rounded and the discount only before the due date
struct LinhaImpressaExtrato {
    Decimal aberto, desconto, juros, total;
    int dias = 0;
};
LinhaImpressaExtrato CalcularLinhaImpressa(const ParcelaExtrato &p, const QDate &hoje);

// a returned cheque past its due date earns the daily rate of the settings
struct JurosCheque {
    int dias = 0;
    Decimal juros;
};
JurosCheque CalcularJurosCheque(const Decimal &valor, const QDate &vencimento, bool devolvido,
                                const Decimal &taxaDiaria, const QDate &hoje);

struct TotaisPendentes {
    int vencidas = 0;
    Decimal totalVencido, totalJuros, total;
    Decimal vencidoMaisJuros() const { return totalVencido + totalJuros; }
    QString textoPendentes() const; // "(002) Fatura(s) pendente !!!"
};
TotaisPendentes TotalizarPendentes(const std::vector<ParcelaExtrato> &parcelas);
#pragma GCC visibility pop
