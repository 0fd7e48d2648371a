// One million CPFs and CNPJs checked as the registers store them (masked,
// half valid, half with a digit changed; a share of alphanumeric CNPJs) and
// one million NF-e access keys written with their random numeric codes.
#include "core/korvat/korvat.h"
#include "core/utils/masks.h"
#include "core/utils/nfe_key.h"

#include <benchmark/benchmark.h>

#include <QRandomGenerator>
#include <QString>

#include <vector>

namespace {

constexpr int Quantidade = 1'000'000;

QString comDigitoTrocado(QString s, QRandomGenerator &g)
{
    // change the last check digit into another one
    const int i = int(s.size()) - 1;
    s[i] = QChar(u'0' + (s[i].unicode() - u'0' + 1 + int(g.bounded(9))) % 10);
    return s;
}

const std::vector<QString> &Cpfs()
{
    static const std::vector<QString> lista = [] {
        QRandomGenerator g(1);
        std::vector<QString> r;
        r.reserve(Quantidade);
        for (int i = 0; i < Quantidade; ++i) {
            QString base = QString::number(g.bounded(1000000000u)).rightJustified(9, '0');
            QString cpf = base + DigitosVerificadoresCPF(base);
            if (i % 2)
                cpf = comDigitoTrocado(cpf, g);
            r.push_back(cpf.left(3) + '.' + cpf.mid(3, 3) + '.' + cpf.mid(6, 3) + '-' + cpf.mid(9));
        }
        return r;
    }();
    return lista;
}

const std::vector<QString> &Cnpjs()
{
    static const std::vector<QString> lista = [] {
        static const char alfabeto[] = "0123456789ABCDEGHJKLMNPRSTVWXYZ";
        QRandomGenerator g(2);
        std::vector<QString> r;
        r.reserve(Quantidade);
        for (int i = 0; i < Quantidade; ++i) {
            QString base;
            const bool alfanumerico = i % 10 == 0;
            for (int k = 0; k < 12; ++k)
                base += QLatin1Char(alfanumerico ? alfabeto[g.bounded(int(sizeof alfabeto) - 1)]
                                                 : char('0' + g.bounded(10)));
            QString cnpj = base + DigitosVerificadoresCNPJ(base);
            if (i % 2)
                cnpj = comDigitoTrocado(cnpj, g);
            r.push_back(FormatarCNPJ(cnpj));
        }
        return r;
    }();
    return lista;
}

void BM_CHKCpf(benchmark::State &state)
{
    const auto &lista = Cpfs();
    for (auto _ : state) {
        int validos = 0;
        for (const QString &cpf : lista)
            validos += CHKCpf(cpf);
        benchmark::DoNotOptimize(validos);
    }
    state.SetItemsProcessed(state.iterations() * Quantidade);
}
BENCHMARK(BM_CHKCpf)->Unit(benchmark::kMillisecond);

void BM_CHKCgc(benchmark::State &state)
{
    const auto &lista = Cnpjs();
    for (auto _ : state) {
        int validos = 0;
        for (const QString &cnpj : lista)
            validos += CHKCgc(cnpj);
        benchmark::DoNotOptimize(validos);
    }
    state.SetItemsProcessed(state.iterations() * Quantidade);
}
BENCHMARK(BM_CHKCgc)->Unit(benchmark::kMillisecond);

void BM_GerarChaveNFe(benchmark::State &state)
{
    QRandomGenerator g(3);
    const QDate emissao(2026, 7, 15);
    for (auto _ : state) {
        qsizetype tamanho = 0;
        for (int numero = 1; numero <= Quantidade; ++numero) {
            const int cnf = GerarCodigoNumericoNFe(numero, g);
            tamanho += GerarChaveNFe(35, "11.222.333/0001-81", 55, emissao, 1, numero, 1, cnf).size();
        }
        benchmark::DoNotOptimize(tamanho);
    }
    state.SetItemsProcessed(state.iterations() * Quantidade);
}
BENCHMARK(BM_GerarChaveNFe)->Unit(benchmark::kMillisecond);

// the same with the system's secure random source, as documents draw it
void BM_GerarChaveNFeCodigoDoSistema(benchmark::State &state)
{
    const QDate emissao(2026, 7, 15);
    for (auto _ : state) {
        qsizetype tamanho = 0;
        for (int numero = 1; numero <= Quantidade; ++numero)
            tamanho += GerarChaveNFe(35, "11222333000181", 55, emissao, 1, numero, 1,
                                     GerarCodigoNumericoNFe(numero)).size();
        benchmark::DoNotOptimize(tamanho);
    }
    state.SetItemsProcessed(state.iterations() * Quantidade);
}
BENCHMARK(BM_GerarChaveNFeCodigoDoSistema)->Unit(benchmark::kMillisecond);

} // namespace
