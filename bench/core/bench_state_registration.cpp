// One million state registrations through each validator: valid numbers of
// every state mixed with random digit strings of each state's length (nearly
// all invalid), punctuated forms and exemptions, as a customer list holds them.
#include "core/utils/state_registration.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <random>
#include <utility>
#include <vector>

namespace {

constexpr int Quantidade = 1'000'000;

using Amostra = std::vector<std::pair<QString, QString>>; // registration, state

const Amostra &Registros()
{
    static const Amostra amostra = [] {
        const std::pair<const char *, const char *> validos[] = {
            {"0100482300112", "AC"}, {"240000048", "AL"}, {"030123459", "AP"}, {"041552849", "AM"},
            {"12345663", "BA"}, {"123456748", "BA"}, {"060000015", "CE"}, {"0730000100109", "DF"},
            {"082560013", "ES"}, {"109876547", "GO"}, {"120000385", "MA"}, {"00130000019", "MT"},
            {"283115947", "MS"}, {"0623079040081", "MG"}, {"159999995", "PA"}, {"161485740", "PB"},
            {"1234567850", "PR"}, {"032141840", "PE"}, {"18100100000049", "PE"}, {"193016567", "PI"},
            {"99999993", "RJ"}, {"200400401", "RN"}, {"2243658792", "RS"}, {"00000000625213", "RO"},
            {"240066281", "RR"}, {"251040852", "SC"}, {"110042490114", "SP"}, {"P011004243002", "SP"},
            {"271234563", "SE"}, {"29010227836", "TO"}, {"290227836", "TO"}, {"110.042.490.114", "SP"},
            {"ISENTO", "MG"}, {"", "RJ"},
        };
        std::mt19937 gerador(20240501);
        std::uniform_int_distribution<int> moeda(0, 1);
        std::uniform_int_distribution<int> digito(0, 9);
        std::uniform_int_distribution<size_t> qual(0, std::size(validos) - 1);
        Amostra r;
        r.reserve(Quantidade);
        for (int i = 0; i < Quantidade; ++i) {
            const auto &[ie, uf] = validos[qual(gerador)];
            QString texto = QString::fromLatin1(ie);
            if (moeda(gerador)) // same length and state, random digits
                for (QChar &c : texto)
                    if (c.isDigit())
                        c = QChar(u'0' + digito(gerador));
            r.emplace_back(texto, QString::fromLatin1(uf));
        }
        return r;
    }();
    return amostra;
}

void BM_ValidarIE(benchmark::State &state)
{
    const Amostra &a = Registros();
    for (auto _ : state) {
        int validos = 0;
        for (const auto &[ie, uf] : a)
            validos += ValidarIE(ie, uf);
        benchmark::DoNotOptimize(validos);
    }
    state.SetItemsProcessed(state.iterations() * Quantidade);
}
BENCHMARK(BM_ValidarIE)->Unit(benchmark::kMillisecond);

void BM_ValidarInscricaoEstadual(benchmark::State &state)
{
    const Amostra &a = Registros();
    for (auto _ : state) {
        int validos = 0;
        for (const auto &[ie, uf] : a)
            validos += ValidarInscricaoEstadual(ie, uf);
        benchmark::DoNotOptimize(validos);
    }
    state.SetItemsProcessed(state.iterations() * Quantidade);
}
BENCHMARK(BM_ValidarInscricaoEstadual)->Unit(benchmark::kMillisecond);

} // namespace
