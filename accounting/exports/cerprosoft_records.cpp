#include "cerprosoft_records.h"

#include "export_fields.h"

using namespace ExportacaoContador;

namespace Cerprosoft {

namespace {

constexpr const char *kZero12 = "000000000.00";
constexpr const char *kZero15 = "000000000000.00";

} // namespace

const RegistroFixo::Registro &Cabecalho()
{
    static const RegistroFixo::Registro r = Tabela(
        "M", {Fixo("tipo", 3, "\"M\""), Fixo("v1", 1, ","), Valor("empresa", 8), Fixo("v2", 1, ","),
              Fixo("n", 3, "\"N\""), Fixo("v3", 1, ","), Valor("inicio", 10), Fixo("v4", 1, ","), Valor("fim", 10)});
    return r;
}

const RegistroFixo::Registro &Cliente()
{
    static const RegistroFixo::Registro r = Tabela(
        "S", {Fixo("tipo", 3, "\"S\""), Fixo("v1", 1, ","), Valor("empresa", 8), Fixo("v2", 1, ","),
              Cortado("cliente", 6), Fixo("v3", 1, ","), Cortado("razao", 42), Fixo("v4", 1, ","),
              Cortado("endereco", 42), Fixo("v5", 1, ","), Cortado("bairro", 22), Fixo("v6", 1, ","),
              Cortado("cidade", 22), Fixo("v7", 1, ","), Cortado("documento", 18), Fixo("v8", 1, ","),
              Cortado("inscricao", 18), Fixo("v9", 1, ","), Cortado("uf", 4), Fixo("v10", 1, ","),
              Cortado("cep", 9), Fixo("v11", 1, ","), Cortado("fone", 10), Fixo("v12", 1, ",")});
    return r;
}

const RegistroFixo::Registro &Nota()
{
    static const RegistroFixo::Registro r = Tabela(
        "NF", {Valor("emissao", 12),         Fixo("v1", 1, ","),   Cortado("nf", 15),
               Fixo("v2", 1, ","),           Cortado("serie", 5),  Fixo("v3", 1, ","),
               Fixo("especie", 4, "\"NF\""), Fixo("v4", 1, ","),   Fixo("um", 3, "\"1\""),
               Fixo("v5", 1, ","),           Valor("cfop", 5),     Fixo("v6", 1, ","),
               Cortado("aliquota", 4),       Fixo("v7", 1, ","),   Valor("situacao", 4),
               Fixo("v8", 1, ","),           Valor("observacao", 20), Fixo("v9", 1, ","),
               Valor("contabil", 12),        Fixo("v10", 1, ","),  Valor("base", 12),
               Fixo("v11", 1, ","),          Fixo("z1", 12, kZero12), Fixo("v12", 1, ","),
               Valor("icms", 12),            Fixo("v13", 1, ","),  Fixo("z2", 12, kZero12),
               Fixo("v14", 1, ","),          Valor("isentas", 12), Fixo("v15", 1, ","),
               Fixo("z3", 12, kZero12),      Fixo("v16", 1, ","),  Valor("outras", 12),
               Fixo("v17", 1, ","),          Fixo("z4", 12, kZero12), Fixo("v18", 1, ","),
               Fixo("um2", 1, "1"),          Fixo("v19", 1, ","),  Fixo("z5", 12, kZero12)});
    return r;
}

const RegistroFixo::Registro &Item()
{
    static const RegistroFixo::Registro r = Tabela(
        "IS", {Fixo("tipo", 4, "\"IS\""),  Fixo("v1", 1, ","),       Valor("empresa", 8),
               Fixo("v2", 1, ","),         Valor("emissao", 12),     Fixo("v3", 1, ","),
               Cortado("nf", 15),          Fixo("v4", 1, ","),       Cortado("serie", 5),
               Fixo("v5", 1, ","),         Fixo("especie", 4, "\"NF\""), Fixo("v6", 1, ","),
               Fixo("um", 1, "1"),         Fixo("v7", 1, ","),       Cortado("item", 4),
               Fixo("v8", 1, ","),         Cortado("produto", 6),    Fixo("v9", 1, ","),
               Valor("qtd", 15),           Fixo("v10", 1, ","),      Valor("valor", 15),
               Fixo("v11", 1, ","),        Valor("desconto", 15),    Fixo("v12", 1, ","),
               Valor("base", 15),          Fixo("v13", 1, ","),      Valor("substituicao", 15),
               Fixo("v14", 1, ","),        Fixo("z1", 15, kZero15),  Fixo("v15", 1, ","),
               Cortado("aliquota", 5),     Fixo("v16", 1, ","),      Fixo("cst", 5, "\"000\""),
               Fixo("v17", 1, ","),        Valor("cfop", 5)});
    return r;
}

const RegistroFixo::Registro &Produto()
{
    static const RegistroFixo::Registro r = Tabela(
        "PR", {Fixo("tipo", 4, "\"PR\""), Fixo("v1", 1, ","), Valor("empresa", 8), Fixo("v2", 1, ","),
               Cortado("grupo", 4), Fixo("v3", 1, ","), Cortado("produto", 6), Fixo("v4", 1, ","),
               Cortado("descricao", 52), Fixo("v5", 1, ","), Fixo("z1", 15, "000000000000000"),
               Fixo("v6", 1, ","), Fixo("z2", 2, "00"), Fixo("v7", 1, ","), Cortado("unidade", 4),
               Fixo("v8", 1, ","), Fixo("p1", 5, "00.00"), Fixo("v9", 1, ","), Fixo("p2", 5, "00.00")});
    return r;
}

} // namespace Cerprosoft
