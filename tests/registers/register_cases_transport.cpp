#include "register_cases.h"

#include "core/kernel/working_context.h"
#include "edocs/transport/transport_forms.h"

namespace {

// the transport registers' lists are headed by the company's legal name
template <class T>
CadastroBase *comRazao()
{
    EmpresaRazao = QStringLiteral("LOJA TESTE COMERCIO LTDA");
    return new T;
}

const bool registrado = AcrescentarCasos({
    // codes and lists per company; a new vehicle starts on its plate
    {"TfrmCadVeiculo", "dbDescricao", nullptr, {{"dbPlaca", "ABC1D23"}},
     "INSERT INTO VEICULO (EMPRESA, CODIGO, DESCRICAO, PLACA) VALUES (2, 1, 'VENDAS OUTRA', 'XYZ9A99')", false,
     "LISTAGEM DE VE\xcd" "CULO", "CODIGO    VEICULO", "1         VENDAS",
     "SELECT DESCRICAO FROM VEICULO WHERE EMPRESA = 1 AND CODIGO = 1", comRazao<TfrmCadVeiculo>, {}, "dbPlaca", 96,
     "LOJA TESTE COMERCIO LTDA"},
    {"TfrmCadMotorista", "dbNome", nullptr, {{"dbCPF", "52998224725"}},
     "INSERT INTO MOTORISTA (EMPRESA, CODIGO, NOME, CPF) VALUES (2, 1, 'VENDAS OUTRA', '111.444.777-35')", false,
     "LISTAGEM DE MOTORISTA", "CODIGO    NOME", "1         VENDAS",
     "SELECT NOME FROM MOTORISTA WHERE EMPRESA = 1 AND CODIGO = 1", comRazao<TfrmCadMotorista>, {}, nullptr, 96,
     "LOJA TESTE COMERCIO LTDA"},
});

} // namespace
