/*
 * Builds the layouts of four fixed-width records, A0, A1, B1 and B2, as tables of named fields. A
 * Fixo entry carries its text in the table itself, while a Cortado entry gives just a name and a
 * width, so its text has to come from whoever fills the record. The order of the entries is the
 * order of the columns, and a changed width shifts what follows it. Each table is a function-local
 * static, built on the first call and shared by later ones.
 */
#include "nasajon_records.h"

#include "export_fields.h"

using namespace ExportacaoContador;

namespace Nasajon {

namespace {

// Zero fillers for 14 and 42 places; the length of each equals the width written beside it in the
// tables, and the two have to change together.
constexpr const char *kZero14 = "00000000000000";
constexpr const char *kZero42 = "000000000000000000000000000000000000000000";

} // namespace

// the dates and times are the start of their text: dd/mm/yy of dd/mm/yyyy, hh:mm: of hh:mm:ss
const RegistroFixo::Registro &Cabecalho()
{
    // Places by the widths: tipo 1-2, data 3-10, hora 11-16, inicio 17-24, fim 25-32.
    static const RegistroFixo::Registro r =
        Tabela("A0", {Fixo("tipo", 2, "A0"), Cortado("data", 8), Cortado("hora", 6), Cortado("inicio", 8),
                      Cortado("fim", 8)});
    return r;
}

const RegistroFixo::Registro &Empresa()
{
    // The widths give 97 places up to branco, 82 from bairro to inscricao and 22 in z3 and z4, 201
    // together.
    static const RegistroFixo::Registro r = Tabela(
        "A1", {Fixo("tipo", 2, "A1"), Fixo("z1", 8, "00000000"), Cortado("razao", 40), Cortado("endereco", 40),
               Fixo("z2", 6, "000000"), Fixo("branco", 1, ""), Cortado("bairro", 20), Cortado("cidade", 20),
               Cortado("uf", 2), Cortado("cep", 8), Cortado("cnpj", 18), Cortado("inscricao", 14),
               Fixo("z3", 14, kZero14), Fixo("z4", 8, "00000000")});
    return r;
}

const RegistroFixo::Registro &Nota()
{
    // nf and nf2, emissao and emissao2, cfop and cfop2 are separate names, so each needs its own
    // value. desconto ends at place 172; the 236 places after it are fixed text.
    static const RegistroFixo::Registro r = Tabela(
        "B1", {Fixo("tipo", 2, "B1"),        Fixo("s", 1, "S"),          Cortado("modelo", 3),
               Cortado("serie", 3),          Fixo("f1", 2, "0"),         Cortado("nf", 6),
               Cortado("cliente", 14),       Cortado("nf2", 6),          Cortado("emissao", 8),
               Cortado("emissao2", 8),       Cortado("cfop", 8),         Cortado("cfop2", 8),
               Cortado("cancelada", 1),      Fixo("f2", 5, "0"),         Fixo("n1", 1, "N"),
               Fixo("z1", 14, kZero14),      Fixo("f3", 5, "0"),         Fixo("n2", 1, "N"),
               Fixo("z2", 14, kZero14),      Fixo("f4", 14, "0"),        Fixo("f5", 5, "0"),
               Fixo("n3", 1, "N"),           Fixo("z3", 14, kZero14),    Fixo("z4", 14, kZero14),
               Cortado("desconto", 14),      Fixo("b1", 20, ""),         Fixo("n4", 1, "N"),
               Fixo("f6", 10, "0"),          Fixo("f7", 14, "0"),        Fixo("n5", 1, "N"),
               Fixo("b2", 7, ""),            Fixo("f8", 12, "0"),        Fixo("f9", 10, "0"),
               Fixo("c1", 7, "0101200"),     Fixo("z5", 3, "000"),       Fixo("n6", 1, "N"),
               Fixo("n7", 1, "N"),           Fixo("n8", 1, "N"),         Fixo("b3", 50, ""),
               Fixo("b4", 80, ""),           Fixo("z6", 5, "00000"),     Fixo("z7", 3, "000"),
               Fixo("z8", 9, "000000000"),   Fixo("n9", 1, "N")});
    return r;
}

const RegistroFixo::Registro &Item()
{
    // The first 31 places have the widths of Nota, but the filler after serie is blank here.
    static const RegistroFixo::Registro r = Tabela(
        "B2", {Fixo("tipo", 2, "B2"),        Fixo("s", 1, "S"),          Cortado("modelo", 3),
               Cortado("serie", 3),          Fixo("b1", 2, ""),          Cortado("nf", 6),
               Cortado("cnpj", 14),          Cortado("cfop", 8),         Cortado("produto", 13),
               Cortado("descricao", 50),     Cortado("qtd", 8),          Cortado("peso_liquido", 8),
               Cortado("peso_bruto", 8),     Fixo("z1", 5, "00000"),     Cortado("valor", 14),
               Fixo("z2", 28, "0000000000000000000000000000"),           Cortado("desconto", 14),
               Fixo("z3", 14, kZero14),      Cortado("ipi", 5),          Fixo("z4", 14, kZero14),
               Fixo("z5", 5, "00000"),       Fixo("z6", 42, kZero42),    Cortado("icms", 5),
               Fixo("z7", 14, kZero14),      Fixo("z8", 5, "00000"),     Fixo("z9", 42, kZero42),
               Fixo("z10", 2, "00"),         Fixo("z11", 10, "0000000000"),
               Fixo("z12", 98, "00000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"),
               Fixo("z13", 2, "00"),         Fixo("z14", 3, "000"),      Fixo("z15", 5, "00000"),
               Fixo("z16", 14, kZero14)});
    return r;
}

} // namespace Nasajon
