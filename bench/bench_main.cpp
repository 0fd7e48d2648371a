// The one entry of every benchmark program: a Qt application (offscreen
// for the ones that open forms), then the measurements. A benchmark that
// must prepare or tidy something around the whole run defines
// AntesDasMedicoes / DepoisDasMedicoes.
#include "bench_main.h"
#include "core/kernel/process_memory.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>
#include <vector>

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

struct MetaDeclarada {
    std::string texto;
    medicao::Valor valor;
    double limite = 0;              // without a base: the figure's limit
    double fator = 0;               // with a base: the limit is fator x the base's figure
    std::optional<medicao::Valor> base;
};

std::vector<MetaDeclarada> &metas()
{
    static std::vector<MetaDeclarada> m;
    return m;
}

// a run's name without the parts its options add
std::string nomeDaExecucao(const std::string &nome)
{
    std::string r, parte;
    size_t i = 0;
    while (i <= nome.size()) {
        const size_t fim = std::min(nome.find('/', i), nome.size());
        parte = nome.substr(i, fim - i);
        if (parte.rfind("iterations:", 0) != 0 && parte != "real_time" && parte != "process_time" &&
            parte != "manual_time")
            r += (r.empty() ? "" : "/") + parte;
        i = fim + 1;
    }
    return r;
}

} // namespace

bool medicao::Meta(const std::string &texto, const Valor &valor, double limite)
{
    metas().push_back({texto, valor, limite, 0, std::nullopt});
    return true;
}

bool medicao::Meta(const std::string &texto, const Valor &valor, double fator, const Valor &base)
{
    metas().push_back({texto, valor, 0, fator, base});
    return true;
}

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
        for (const Run &r : runs) {
            if (r.error_occurred)
                erros_ = true;
            else if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                guardar(r);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    bool erros() const { return erros_; }

    // the aims of the program whose runs took place, met or not
    void relatarMetas() const
    {
        bool titulo = false;
        for (const MetaDeclarada &m : metas()) {
            const double v = figura(m.valor);
            const double b = m.base ? figura(*m.base) : 0.0;
            if (std::isnan(v) || std::isnan(b))
                continue;
            if (!titulo)
                std::printf("\nMetas:\n"), titulo = true;
            const double limite = m.base ? m.fator * b : m.limite;
            const char *situacao = v <= limite ? "CUMPRIDA" : "FALTA";
            if (m.base)
                std::printf("  %-8s %s: %.4g contra %.4g (%.3gx; meta %.3gx)\n", situacao, m.texto.c_str(), v, b,
                            b > 0 ? v / b : 0.0, m.fator);
            else
                std::printf("  %-8s %s: %.4g (meta %.4g)\n", situacao, m.texto.c_str(), v, limite);
        }
        std::fflush(stdout);
    }

private:
    void guardar(const Run &r)
    {
        std::map<std::string, double> &f = figuras_[nomeDaExecucao(r.benchmark_name())];
        f[std::string()] = r.real_accumulated_time * 1000.0 / double(r.iterations);
        for (const auto &[nome, contador] : r.counters)
            f[nome] = contador.value;
    }
    // NaN: the run or its counter did not take place
    double figura(const medicao::Valor &v) const
    {
        const auto e = figuras_.find(v.execucao);
        if (e == figuras_.end())
            return std::nan("");
        const auto c = e->second.find(v.contador);
        return c == e->second.end() ? std::nan("") : c->second;
    }

    bool erros_ = false;
    std::map<std::string, std::map<std::string, double>> figuras_;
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
    relatorio.relatarMetas();
    benchmark::Shutdown();
    DepoisDasMedicoes();
    return relatorio.erros() ? 1 : 0;
}
