/*
 * Owns the Simples table's data module and publishes it through DMSimples. It can be made by the
 * start-up list, which holds it in a shared pointer, or on demand by CriarDMSimples, which holds
 * it in a local static; the main data module must exist first in both cases.
 */
#include "simples_data.h"

#include "core/kernel/data_chain.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/startup.h"

#include <memory>
#include <stdexcept>

TDMSimples *DMSimples = nullptr;

namespace {

std::unique_ptr<TDMSimples> &instancia()
{
    static std::unique_ptr<TDMSimples> m;
    return m;
}

// made at start-up in its place of the creation order, after the main data
// module, and known through DMSimples while it lives
struct RegistroSimples {
    RegistroSimples()
    {
        CriacaoAplicacao::registrar(QStringLiteral("TDMSimples"), [] {
            // Frees an instance made on demand before the start-up one takes its place.
            LiberarDMSimples();
            auto m = std::shared_ptr<TDMSimples>(new TDMSimples, [](TDMSimples *p) {
                // Clears the global only if it still points at this object, so a newer instance
                // stays reachable.
                if (DMSimples == p)
                    DMSimples = nullptr;
                delete p;
            });
            DMSimples = m.get();
            return std::static_pointer_cast<void>(m);
        });
    }
} registroSimples;

} // namespace

TDMSimples::TDMSimples()
{
    if (!VIVudorov)
        throw std::logic_error("o módulo de dados principal não foi criado");
    MontarCadeia(VIVudorov->CONEXAO, SQL_TABELA, DSP_TABELA, TABELA, QStringLiteral("TABELA"),
                 QStringLiteral("SELECT * FROM SIMPLES_TABELA WHERE ATIVIDADE = :ATIVIDADE"),
                 QStringLiteral("ATIVIDADE;CODIGO"), true);
}

void CriarDMSimples()
{
    if (DMSimples)
        return;
    instancia() = std::make_unique<TDMSimples>();
    DMSimples = instancia().get();
}

void LiberarDMSimples()
{
    if (DMSimples == instancia().get())
        DMSimples = nullptr;
    instancia().reset();
}
