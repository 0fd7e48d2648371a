// The one entry of every benchmark program: a Qt application (offscreen
// for the ones that open forms), then the measurements. A benchmark that
// must prepare or tidy something around the whole run defines
// AntesDasMedicoes / DepoisDasMedicoes.
#include "bench_main.h"
#include "core/kernel/process_memory.h"

#include <benchmark/benchmark.h>

#ifdef ERP_BENCH_GUI
#include <QApplication>
using Aplicacao = QApplication;
#else
#include <QCoreApplication>
using Aplicacao = QCoreApplication;
#endif

__attribute__((weak)) void AntesDasMedicoes() {}
__attribute__((weak)) void DepoisDasMedicoes() {}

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
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DepoisDasMedicoes();
    return 0;
}
