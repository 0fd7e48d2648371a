#include "astersoft_records.h"

#include "export_fields.h"

using namespace ExportacaoContador;

namespace Astersoft {

namespace {

constexpr const char *kZero13 = "0000000000000";

} // namespace

const RegistroFixo::Registro &Pessoa()
{
    static const RegistroFixo::Registro r =
        Tabela("pessoa", {Valor("tipo", 1), Cortado("documento", 14), Cortado("nome", 40), Cortado("endereco", 40),
                          Cortado("cidade", 20), Cortado("uf", 2), Cortado("inscricao", 15)});
    return r;
}

const RegistroFixo::Registro &Nota()
{
    static const RegistroFixo::Registro r = Tabela(
        "nota", {Valor("emissao", 8),        Cortado("modelo", 2),     Cortado("serie", 2),
                 Cortado("nf", 6),           Valor("tipo", 1),         Cortado("documento", 14),
                 Cortado("cfop", 4),         Valor("contabil", 13),    Valor("aliquota", 2),
                 Valor("base", 13),          Valor("icms", 13),        Valor("isentas", 13),
                 Valor("outras", 13),        Fixo("z1", 13, kZero13),  Fixo("z2", 13, kZero13),
                 Fixo("z3", 13, kZero13),    Fixo("z4", 13, kZero13),  Fixo("z5", 13, kZero13),
                 Fixo("brancos", 33, ""),    Fixo("c3", 1, "3"),       Fixo("c1", 1, "1"),
                 Fixo("c4", 1, "4"),         Fixo("especie", 2, "NF"), Cortado("uf", 2),
                 Fixo("fim", 1, "*")});
    return r;
}

const RegistroFixo::Registro &Item()
{
    static const RegistroFixo::Registro r = Tabela(
        "saida_item", {Cortado("documento", 14), Valor("tipo", 1),        Cortado("modelo", 2),
                       Cortado("serie", 2),      Cortado("nf", 6),        Cortado("cfop", 4),
                       Cortado("item", 3),       Cortado("produto", 14),  Fixo("z1", 8, "00000000"),
                       Cortado("descricao", 53), Cortado("unidade", 3),   Fixo("z2", 3, "000"),
                       Valor("qtd", 10),         Valor("valor", 10),      Valor("desconto", 10),
                       Valor("base", 10),        Valor("substituicao", 10), Fixo("z3", 10, "0000000000"),
                       Valor("aliquota", 10)});
    return r;
}

const RegistroFixo::Registro &Inventario()
{
    static const RegistroFixo::Registro r =
        Tabela("inventario", {Cortado("produto", 5), Fixo("z1", 15, "000000000000000"), Cortado("descricao", 35),
                              Cortado("unidade", 3), Cortado("estoque", 11), Valor("tributacao", 1),
                              Valor("preco", 11), Fixo("z2", 8, "00000000")});
    return r;
}

} // namespace Astersoft
