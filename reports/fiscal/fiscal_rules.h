// The rules of the fiscal books that need no database or widget: the
// access-key cell of the invoice sheets, the record of the CFOP text files,
// the turnover statement's amount in words, the fiscal-printer day check and
// the rate and money figures as the books print them.
#pragma once
#pragma GCC visibility push(default)

#include "core/data/decimal.h"
#include "core/utils/fixed_record.h"

#include <QDate>
#include <QString>

#include <optional>
#include <utility>

namespace LivrosFiscais {

// The access-key cell: "NFe" + the trimmed key for model "55", "CTe" + it
// for "57", empty for any other model or an empty key.
QString ChavePlanilha(const QString &modeloFiscal, const QString &chave);
// the outbound sheet's row of an invoice not authorised: "NFe" + the
// trimmed key whatever the model, even an empty one
inline QString ChavePlanilhaSemAutorizacao(const QString &chave) { return QStringLiteral("NFe") + chave.trimmed(); }
// the inbound sheet's date texts: dd-mm-yyyy (empty for no date)
QString DataPlanilha(const QDate &d);

// The 161-character record of the CFOP text files.
const RegistroFixo::Registro &RegistroCfopTexto();
// an amount as the record holds it: "#########0.00" with a comma, right-
// aligned in 13; a value wider than that is refused (CampoInvalido)
QString ValorCfopTexto(const Decimal &v);
struct LinhaCfopTexto {
    int cfop = 0;
    QString nf;
    QDate data;
    QString razao;
    Decimal contabil, base, icms, isentas, outras;
};
QString EscreverLinhaCfopTexto(const LinhaCfopTexto &l);

// The grand total in words filled with "*" to 200 and cut into the two
// lines of the statement: "(" + characters 1-80, characters 81-160 + ")".
std::pair<QString, QString> LinhasExtenso(const Decimal &total);

// The months a period spans (15/01 to 10/03 is 3); 0 for an empty period.
int MesesDoPeriodo(const QDate &inicio, const QDate &fim);
// the turnover statement fits this many months on its one page
inline constexpr int MaximoMesesDemonstrativo = 19;

// The fiscal-printer day check: net sales (gross - cancellations -
// discounts) against the sum of the day's rate lines; the message of the
// information box when they differ, nothing when they match.
std::optional<QString> ConferenciaDia(const QDate &data, const QString &reducaoZ, const Decimal &vendaBruta,
                                      const Decimal &cancelamentos, const Decimal &descontos,
                                      const Decimal &totalDia);

// "Lançamento = 0000123 ITEM = 004": a line of the tax-group validation list
QString LinhaCriticaGT(int numero, int item);

} // namespace LivrosFiscais
#pragma GCC visibility pop
