// A text report measured the way the report benchmarks run it: the working
// company 1, the clock at 17/12/2026 09:00, the year 2026 as its period when
// it takes one, nothing shown, from its queries to the last page.
#pragma once

#include "core/report/database_rows.h"
#include "core/report/report_output.h"
#include "core/report/standard_report.h"

#include <benchmark/benchmark.h>

// R is built with `argumentos` at every iteration; the pages of the last
// run go to the counter "paginas"
template <class R, class... A>
void MedirRelatorio(benchmark::State &state, Connection &conexao, bool periodo, A... argumentos)
{
    ReportOutput::setModo(ReportOutput::Modo::Suprimido);
    FonteBancoDados fonte(&conexao);
    int paginas = 0;
    for (auto _ : state) {
        R r(argumentos...);
        r.contexto.EmpresaAtual = 1;
        r.contexto.EmpresaFantasia = QStringLiteral("LOJA TESTE");
        r.contexto.agora = [] { return QDateTime(QDate(2026, 12, 17), QTime(9, 0)); };
        if (periodo) {
            r.textoInicio = QStringLiteral("01/01/2026");
            r.textoFinal = QStringLiteral("31/12/2026");
        }
        r.setFonte(&fonte);
        r.Imprimir();
        paginas = r.RELATORIO.Documento().pageCount();
    }
    state.counters["paginas"] = paginas;
}
