#pragma once

// optional steps around the whole run of a benchmark program (see bench_main.cpp)
void AntesDasMedicoes();
void DepoisDasMedicoes();

#include <string>

namespace medicao
{

// An aim of a benchmark program, told in its closing report: the figure of
// one run (its time per iteration in milliseconds, or one of its counters)
// set against a limit, or against `fator` times the figure of another run
// (the plain query beside the form, the same at a tenth of the rows). A run
// is named as the report names it, without its "/iterations:" or
// "/real_time" parts ("BM_BuscaTodos/100000"). An aim is told, never
// enforced: a missed one fails nothing. Declared at namespace scope:
//     const bool metaAbertura = medicao::Meta("abre em até 20 ms", "BM_Busca/100000", 20.0);
struct Valor {
    std::string execucao;
    std::string contador; // empty: the time per iteration, in ms
};
bool Meta(const std::string &texto, const Valor &valor, double limite);
bool Meta(const std::string &texto, const Valor &valor, double fator, const Valor &base);

} // namespace medicao
