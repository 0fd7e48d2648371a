#include "mdfe_data_module.h"

#include "core/kernel/data_chain.h"
#include "core/kernel/main_data_module.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/startup.h"
#include "core/kernel/working_context.h"

#include <memory>
#include <stdexcept>

TDMMDFe *DMMDFe = nullptr;

namespace {

std::unique_ptr<TDMMDFe> &instancia()
{
    static std::unique_ptr<TDMMDFe> m;
    return m;
}

struct RegistroMDFe {
    RegistroMDFe()
    {
        CriacaoAplicacao::registrar(QStringLiteral("TDMMDFe"), [] {
            LiberarDMMDFe();
            auto m = std::shared_ptr<TDMMDFe>(new TDMMDFe, [](TDMMDFe *p) {
                if (DMMDFe == p)
                    DMMDFe = nullptr;
                delete p;
            });
            DMMDFe = m.get();
            return std::static_pointer_cast<void>(m);
        });
    }
} registroMDFe;

} // namespace

TDMMDFe::TDMMDFe()
{
    if (!VIVudorov)
        throw std::logic_error("o módulo de dados principal não foi criado");
    Connection &c = VIVudorov->CONEXAO;
    MontarCadeia(c, SQL_VEICULO, DSP_VEICULO, VEICULO, QStringLiteral("VEICULO"),
                 QStringLiteral("SELECT * FROM VEICULO WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO"),
                 QStringLiteral("EMPRESA;CODIGO"), true);
    MontarCadeia(c, SQL_MOTORISTA, DSP_MOTORISTA, MOTORISTA, QStringLiteral("MOTORISTA"),
                 QStringLiteral("SELECT * FROM MOTORISTA WHERE EMPRESA = :EMPRESA AND CODIGO = :CODIGO"),
                 QStringLiteral("EMPRESA;CODIGO"), true);
    MontarCadeia(c, SQL_CTE, DSP_CTE, CTE, QStringLiteral("CTE"),
                 QStringLiteral("SELECT NUMERO, CTE, CHAVE, TOTAL_CTE, CIDADE_DESTINO FROM CTE "
                                "WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"),
                 QStringLiteral("EMPRESA;NUMERO"), true);
}

bool TDMMDFe::AbrirVeiculo(int codigo) { return AbrirConsulta(SQL_VEICULO, VEICULO, {EmpresaAtual, codigo}); }
bool TDMMDFe::AbrirMotorista(int codigo) { return AbrirConsulta(SQL_MOTORISTA, MOTORISTA, {EmpresaAtual, codigo}); }
bool TDMMDFe::AbrirCTe(int numero) { return AbrirConsulta(SQL_CTE, CTE, {EmpresaAtual, numero}); }

void CriarDMMDFe()
{
    if (DMMDFe)
        return;
    instancia() = std::make_unique<TDMMDFe>();
    DMMDFe = instancia().get();
}

void LiberarDMMDFe()
{
    if (DMMDFe == instancia().get())
        DMMDFe = nullptr;
    instancia().reset();
}
