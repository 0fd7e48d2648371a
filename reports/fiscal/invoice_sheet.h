// The sheet of the period's invoices of the two books, one row per invoice:
// sheet "Entrada" (by supplier name, then number) or "Saida" (by number),
// the header row over A1:O1 in Arial 10 bold italic, yellow on green, the
// amounts in "R$ #.##0,00_);(R$ #.##0,00)", the access key as "NFe" / "CTe" +
// key and the totals of the book value and the ICMS under the rows.
#pragma once
#pragma GCC visibility push(default)

#include "core/report/standard_report.h"

#include <QString>

class PlanilhaXlsx;

namespace PlanilhaNotas {

enum class Lado { Entrada, Saida };

inline QString formatoMoeda() { return QStringLiteral("R$ #.##0,00_);(R$ #.##0,00)"); }
inline QString avisoAntes()
{
    return QStringLiteral("Atenção: Gere uma planilha de cada vez.\nSempre feche a planilha anterior para evitar erro !");
}

// the selection of the period's invoices
ConsultaRelatorio Selecao(Lado lado, int empresa, const QDate &inicio, const QDate &fim);
// the sheet of the selected rows
void Preencher(PlanilhaXlsx &p, Lado lado, const ReportTable &notas);
// reads, fills and writes the sheet under a new name in the folder; answers
// its path
QString Gerar(FonteRelatorio &fonte, Lado lado, int empresa, const QDate &inicio, const QDate &fim,
              const QString &pasta);

} // namespace PlanilhaNotas
#pragma GCC visibility pop
