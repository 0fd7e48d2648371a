#include "bts_records.h"

#include "export_fields.h"

using namespace ExportacaoContador;

namespace Bts {

// Every value the writer sets comes filled and cut to its width already,
// so the tables only place them.

namespace {
Def B(const char *nome, int n) { return Fixo(nome, n, ""); }
} // namespace

const RegistroFixo::Registro &Ordem()
{
    static const RegistroFixo::Registro r = Tabela(
        "REG01", {Fixo("tipo", 5, "REG01"), Cortado("franqueado", 6), Cortado("numero", 30),
                  Cortado("data", 8),         Cortado("hora", 6),        Fixo("c1", 1, "2"),
                  Fixo("c2", 1, "5"),         Cortado("tecnico", 50),    Cortado("formapgto", 50),
                  Cortado("placa", 7),        B("b1", 50),               B("b2", 50),
                  B("b3", 5),                 B("b4", 4),                B("b5", 30),
                  B("b6", 50),                B("b7", 30),               Cortado("cpf", 20),
                  Cortado("cnpj", 20),        Cortado("razao", 60),      Cortado("cep", 8),
                  Cortado("endereco", 200),   B("b8", 10),               B("b9", 100),
                  B("b10", 10),               B("b11", 50),              Cortado("bairro", 40),
                  Cortado("cidade", 40),      Cortado("uf", 2),          Fixo("pais", 8, "BRASIL\t\t"),
                  B("b12", 10),               Cortado("email", 100),     B("b13", 30),
                  B("b14", 30),               B("b15", 10),              Cortado("fone", 20),
                  Cortado("motorista", 50),   Cortado("km", 10)});
    return r;
}

const RegistroFixo::Registro &Produto()
{
    static const RegistroFixo::Registro r = Tabela(
        "REG02", {Fixo("tipo", 5, "REG02"), Cortado("franqueado", 6), Cortado("numero", 30),
                  Cortado("produto", 50),     Cortado("referencia", 50), Cortado("barras", 50),
                  Cortado("descricao", 100),  Cortado("aplicacao", 50),  Cortado("qtd", 14),
                  Cortado("valor", 14),       Fixo("s", 1, "S"),         B("b1", 250),
                  B("b2", 250),               B("b3", 250),              B("b4", 250),
                  B("b5", 250),               B("b6", 250),              B("b7", 250),
                  B("b8", 250),               Cortado("marca", 50),      B("b9", 10)});
    return r;
}

const RegistroFixo::Registro &Servico()
{
    static const RegistroFixo::Registro r = Tabela(
        "REG03", {Fixo("tipo", 5, "REG03"), Cortado("franqueado", 6), Cortado("numero", 30),
                  Cortado("servico", 50), Cortado("descricao", 100), Cortado("saida", 10),
                  Fixo("c1", 6, "010000"), Cortado("tecnico", 100), Cortado("total", 14), Fixo("s", 1, "S")});
    return r;
}

} // namespace Bts
