/*
 * Describes the line layout of each file as an ordered table of fields. The order and widths alone
 * fix where a value lands, as there are no separators, so changing one width moves every field
 * after it. Field names are the keys the export code uses to set values, and the two must match.
 * Each table is a function-local static: built on the first call, then shared by reference for the
 * rest of the program.
 */
#include "mastermaq_records.h"

#include "export_fields.h"

using namespace ExportacaoContador;

namespace Mastermaq {

namespace {

constexpr const char *kZero10 = "0000000000";
// Three amounts of 12 characters, "000000000.00", run together to make the 36 of the field that
// uses it.
constexpr const char *kValor12x3 = "000000000.00000000000.00000000000.00";

} // namespace

const RegistroFixo::Registro &RegistroPeriodo()
{
    static const RegistroFixo::Registro r = Tabela("periodo", {Valor("inicio", 8), Valor("fim", 8)});
    return r;
}

// Seven fields take data; the others are constants that hold their columns. The fields before
// razao add up to 171 characters, so the name fills columns 172 to 211, and the whole line comes
// to 362.
const RegistroFixo::Registro &Cliente()
{
    static const RegistroFixo::Registro r = Tabela(
        "cliente", {Fixo("z1", 5, "00000"),      Fixo("z2", 3, "000"),      Fixo("z3", 3, "000"),
                    Fixo("z4", 5, "00000"),      Fixo("z5", 10, kZero10),   Fixo("z6", 1, "0"),
                    Fixo("z7", 1, "0"),          Fixo("z8", 5, "00000"),    Fixo("z9", 1, "0"),
                    Fixo("z10", 1, "0"),         Fixo("z11", 8, "00000000"), Fixo("b1", 50, ""),
                    Fixo("z12", 8, "00000000"),  Fixo("b2", 50, ""),        Fixo("z13", 10, kZero10),
                    Fixo("z14", 10, kZero10),    Cortado("razao", 40),      Fixo("z15", 1, "0"),
                    Fixo("z16", 1, "0"),         Cortado("endereco", 35),   Cortado("cidade", 20),
                    Cortado("cep", 8),           Cortado("uf", 2),          Cortado("documento", 18),
                    Cortado("inscricao", 18),    Fixo("z17", 1, "0"),       Fixo("z18", 8, "00000000"),
                    Fixo("z19", 6, "000000"),    Fixo("z20", 3, "000"),     Fixo("z21", 3, "000"),
                    Fixo("z22", 5, "00000"),     Fixo("z23", 5, "00000"),   Fixo("z24", 2, "00"),
                    Fixo("z25", 15, "000000000000000")});
    return r;
}

// Eight fields take data from the product row: the code, description, unit, three figures, ST and
// the bar code. The constants between them keep the line at 179 characters.
const RegistroFixo::Registro &Produto()
{
    static const RegistroFixo::Registro r = Tabela(
        "produto", {Cortado("produto", 14),     Cortado("descricao", 50),   Fixo("b1", 12, ""),
                    Cortado("medida", 3),       Cortado("icms", 5),         Cortado("base", 7),
                    Cortado("ipi", 5),          Fixo("b2", 8, ""),          Cortado("st", 3),
                    Fixo("z1", 2, "00"),        Fixo("z2", 2, "00"),        Fixo("z3", 13, "00000000.0000"),
                    Cortado("codigobarras", 13), Fixo("z4", 9, "000000000"), Fixo("z5", 6, "000000"),
                    Fixo("m", 1, "M"),          Fixo("z6", 3, "000"),       Fixo("n", 1, "N"),
                    Fixo("z7", 2, "00"),        Fixo("z8", 5, "00000"),     Fixo("z9", 5, "00.00"),
                    Fixo("z10", 4, "0000"),     Fixo("z11", 6, "000.00")});
    return r;
}

// the emission dates and the line total in the fields of 2 and 1 keep the
// start of their text, as the importer has always read them
const RegistroFixo::Registro &Saida()
{
    // Repeated values need a name each, since set finds a field by its name: the invoice number
    // appears as nf, nf2 and nf3, the line total as total1 to total7. An emission date arrives as
    // 10 characters and its field holds 8, so "05/03/2024" is kept as "05/03/20". All widths add
    // up to 300.
    static const RegistroFixo::Registro r = Tabela(
        "saida", {Fixo("s", 1, "S"),        Cortado("nf", 8),          Cortado("nf2", 6),
                  Fixo("c01", 2, "01"),     Cortado("nf3", 8),         Cortado("medida", 2),
                  Cortado("emissao", 8),    Cortado("emissao2", 8),    Cortado("cfop", 5),
                  Cortado("produto", 10),   Fixo("nf_", 3, "NF "),     Cortado("serie", 3),
                  Cortado("total1", 13),    Cortado("total2", 13),     Cortado("total3", 13),
                  Cortado("total4", 2),     Cortado("total5", 1),      Fixo("n", 1, "N"),
                  Cortado("total6", 8),     Cortado("total7", 13),     Fixo("z1", 3, "000"),
                  Fixo("b1", 50, ""),
                  Fixo("v1", 48, "000000000.00000000000.00000000000.00000000000.00"),
                  Fixo("b2", 1, ""),        Fixo("z2", 3, "000"),      Fixo("nf4", 2, "NF"),
                  Fixo("z3", 3, "000"),     Fixo("b3", 2, ""),         Fixo("z4", 6, "000000"),
                  Fixo("b4", 2, ""),        Fixo("nf5", 2, "NF"),      Fixo("z5", 4, "0000"),
                  Fixo("z6", 10, kZero10),  Fixo("v2", 36, kValor12x3)});
    return r;
}

// All five fields take data, with no constants between them: 2 + 14 + 16 + 16 + 13 = 61
// characters.
const RegistroFixo::Registro &Inventario()
{
    static const RegistroFixo::Registro r =
        Tabela("inventario", {Cortado("empresa", 2), Cortado("produto", 14), Cortado("estoque", 16),
                              Cortado("preco", 16), Cortado("total", 13)});
    return r;
}

} // namespace Mastermaq
