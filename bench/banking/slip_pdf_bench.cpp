// A batch of 1,000 bank slips written as one PDF: every slip prepared (the
// bank's texts, the instruction lines, the bar code) and its page drawn.
// Aim: under 2 s.
#include "banking/slips/slip_page.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Builds a batch of filled-in slips of one bank and times it in two ways: written whole to a PDF,
// and only prepared, with no page drawn. Both benchmarks make their own 1,000 titles before the
// timed loop, so filling them is not measured. Each slip differs in its numbers, value and payer,
// and the due dates repeat every 60 slips. The gap between the two times is roughly what drawing
// and writing the file cost.
std::vector<std::unique_ptr<TgbTitulo>> titulos(int quantos)
{
    std::vector<std::unique_ptr<TgbTitulo>> v;
    for (int i = 0; i < quantos; ++i) {
        auto t = std::make_unique<TgbTitulo>();
        t->Cedente.ContaBancaria.Banco.setCodigo(QStringLiteral("237"));
        t->Cedente.ContaBancaria.CodigoAgencia = QStringLiteral("1234");
        t->Cedente.ContaBancaria.DigitoAgencia = QStringLiteral("5");
        t->Cedente.ContaBancaria.NumeroConta = QStringLiteral("12345");
        t->Cedente.ContaBancaria.DigitoConta = QStringLiteral("6");
        t->Cedente.CodigoCedente = QStringLiteral("12345");
        t->Cedente.Nome = QStringLiteral("LOJA TESTE LTDA");
        t->Carteira = QStringLiteral("09");
        // Padded with zeros to eleven digits: slip 0 gets 00000001000.
        t->NossoNumero = QStringLiteral("%1").arg(1000 + i, 11, 10, QLatin1Char('0'));
        t->SeuNumero = QString::number(1000 + i);
        t->NumeroDocumento = QString::number(1000 + i);
        t->DataDocumento = QDate(2026, 1, 5);
        // The remainder keeps the due dates between 4 February and 4 April 2026, however large the
        // batch.
        t->DataVencimento = QDate(2026, 2, 4).addDays(i % 60);
        t->ValorDocumento = Decimal::fromString(QStringLiteral("%1.37").arg(100 + i));
        t->Sacado.Nome = QStringLiteral("CLIENTE %1 LTDA").arg(i);
        t->Sacado.TipoInscricao = tiPessoaJuridica;
        t->Sacado.NumeroCPFCGC = QStringLiteral("12.345.678/0001-95");
        t->Sacado.Endereco.Rua = QStringLiteral("RUA DAS FLORES");
        t->Sacado.Endereco.Numero = QString::number(i);
        t->Sacado.Endereco.Bairro = QStringLiteral("CENTRO");
        t->Sacado.Endereco.Cidade = QStringLiteral("CURITIBA");
        t->Sacado.Endereco.setEstado(QStringLiteral("PR"));
        t->Sacado.Endereco.setCEP(QStringLiteral("80.000-000"));
        t->Instrucoes = {QStringLiteral("NF%1   Parcela :1/3").arg(i), QString(),
                         QStringLiteral("APOS 04/02/2026 MORA DIARIA DE R$ 1,00"), QStringLiteral("NAO RECEBER APOS 30 DIAS")};
        v.push_back(std::move(t));
    }
    return v;
}

void BM_MilBoletosEmUmPDF(benchmark::State &state)
{
    const auto lote = titulos(1000);
    // Plain pointers that own nothing: the titles belong to lote, which must outlive every use of
    // this list.
    std::vector<const TgbTitulo *> paginas;
    for (const auto &t : lote)
        paginas.push_back(t.get());
    // The folder and the PDF in it are removed when dir goes out of scope, after the timed loop
    // has ended.
    QTemporaryDir dir;
    const QString arquivo = QDir(dir.path()).filePath(QStringLiteral("lote.pdf"));
    for (auto _ : state)
        GerarPDFBoletos(paginas, arquivo);
    state.counters["boletos"] = double(paginas.size());
}
BENCHMARK(BM_MilBoletosEmUmPDF)->Unit(benchmark::kMillisecond)->Iterations(2);

// the preparation alone (texts, bar code), to tell it from the drawing
void BM_PrepararMilBoletos(benchmark::State &state)
{
    const auto lote = titulos(1000);
    for (auto _ : state)
        for (const auto &t : lote) {
            // A new object for every slip, so nothing carries over from the one before; its
            // construction and release are part of the time.
            TBoleto b;
            PrepararBoleto(*t, b);
            benchmark::DoNotOptimize(b.elementos.data());
        }
}
BENCHMARK(BM_PrepararMilBoletos)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
