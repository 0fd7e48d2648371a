// Bar code and typeable line of one million slips, spread over the banks the
// printing forms use, each slip with its own nosso número, value and due date.
#include "banking/slipkit/slip_title.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Times the making of a bar code and its typeable line, one million times in each iteration, over
// a list of 1,000 titles built before the clock starts. The benchmark walks that list round and
// round, so each title is used 1,000 times per iteration and the cost of filling titles stays out
// of the figure.
constexpr int TitulosDistintos = 1000;
constexpr int Boletos = 1000000;

std::vector<std::unique_ptr<TgbTitulo>> titulos()
{
    struct Banco {
        const char *codigo, *agencia, *conta, *cedente, *digito, *carteira, *convenio;
    };
    const Banco bancos[] = {
        {"001", "4042", "61900", "61900", "0", "18", "123879"},
        {"104", "1565", "", "870004", "", "SR", ""},
        {"237", "1172", "0403005", "0403005", "0", "06", ""},
        {"341", "0810", "53678", "53678", "0", "175", ""},
        {"399", "4042", "", "1122334", "", "CNR", ""},
        {"756", "4327", "123", "123", "4", "1", ""},
    };
    std::vector<std::unique_ptr<TgbTitulo>> lista;
    for (int i = 0; i < TitulosDistintos; ++i) {
        // The banks take turns: title 7 gets row 7 % 6 = 1, bank 104.
        const Banco &b = bancos[i % std::size(bancos)];
        auto t = std::make_unique<TgbTitulo>();
        t->Cedente.ContaBancaria.Banco.setCodigo(b.codigo);
        t->Cedente.ContaBancaria.CodigoAgencia = b.agencia;
        t->Cedente.ContaBancaria.NumeroConta = b.conta;
        t->Cedente.CodigoCedente = b.cedente;
        t->Cedente.DigitoCodigoCedente = b.digito;
        t->Carteira = b.carteira;
        t->Convenio = b.convenio;
        t->NossoNumero = QString::number(10000 + i);
        // A six-digit convênio leads the number: for title 0, 123879 and 10000 give the eleven
        // digits 12387910000.
        if (t->Convenio.size() == 6)
            t->NossoNumero = t->Convenio + QString::number(10000 + i).right(5);
        t->DataVencimento = QDate(2025, 1, 1).addDays(i);
        // Scaled by two places, so title 0 is worth 10.00, title 1 11.37 and title 999 1378.63.
        t->ValorDocumento = Decimal::fromScaled(1000 + 137 * i, 2);
        lista.push_back(std::move(t));
    }
    return lista;
}

void CodigoBarraELinhaDigitavel(benchmark::State &state)
{
    const auto lista = titulos();
    for (auto _ : state) {
        for (int n = 0; n < Boletos; ++n) {
            const TgbCobCodBar codigo = lista[size_t(n % TitulosDistintos)]->GerarCodigoBarra();
            QString linha = codigo.GerarLinhaDigitavel();
            // Without this the compiler could drop a line whose text nobody reads.
            benchmark::DoNotOptimize(linha);
        }
    }
    // Counts slips rather than iterations, so the report gives slips per second.
    state.SetItemsProcessed(state.iterations() * Boletos);
}
BENCHMARK(CodigoBarraELinhaDigitavel)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
