// The one entry of every benchmark program: a Qt application (offscreen
// for the ones that open forms), then the measurements. A benchmark that
// must prepare or tidy something around the whole run defines
// AntesDasMedicoes / DepoisDasMedicoes.
#include "bench_main.h"
#include "core/kernel/process_memory.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#ifdef ERP_BENCH_GUI
#include <QApplication>
using Aplicacao = QApplication;
#else
#include <QCoreApplication>
using Aplicacao = QCoreApplication;
#endif

__attribute__((weak)) void AntesDasMedicoes() {}
__attribute__((weak)) void DepoisDasMedicoes() {}

namespace {

// the console's report, remembering whether a benchmark stopped on an error
// (SkipWithError): such a run measured nothing, and the program says so in
// its exit status
class RelatorioComErros : public benchmark::ConsoleReporter
{
public:
    RelatorioComErros() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None) {}
    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &r : runs)
            if (r.error_occurred)
                erros_ = true;
        ConsoleReporter::ReportRuns(runs);
    }
    bool erros() const { return erros_; }

private:
    bool erros_ = false;
};

} // namespace

int main(int argc, char **argv)
{
    // as the program runs: its allocator settings
    AjustarMemoriaDoProcesso();
#ifdef ERP_BENCH_GUI
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    Aplicacao app(argc, argv);
    AntesDasMedicoes();
    benchmark::Initialize(&argc, argv);
    RelatorioComErros relatorio;
    benchmark::RunSpecifiedBenchmarks(&relatorio);
    benchmark::Shutdown();
    DepoisDasMedicoes();
    return relatorio.erros() ? 1 : 0;
}
