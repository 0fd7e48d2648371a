#include "dominio_records.h"

#include "export_fields.h"

using namespace ExportacaoContador;

namespace Dominio {

// Every value the writer sets comes filled and cut to its width already
// (the layout's own alignment per field), so the tables only place them.

const RegistroFixo::Registro &Cabecalho()
{
    static const RegistroFixo::Registro r =
        Tabela("01", {Fixo("tipo", 2, "01"), Cortado("empresa", 7), Cortado("cnpj", 14), Cortado("inicio", 10),
                      Cortado("fim", 10), Fixo("n", 1, "N"), Cortado("sistema", 2), Fixo("z1", 5, "00000"),
                      Fixo("z2", 1, "0"), Fixo("versao", 2, "17")});
    return r;
}

const RegistroFixo::Registro &Cliente()
{
    static const RegistroFixo::Registro r = Tabela(
        "22", {Fixo("tipo", 2, "22"),         Cortado("empresa", 7),     Cortado("uf", 2),
               Fixo("f1", 7, "      0"),      Cortado("municipio", 7),   Cortado("fantasia", 10),
               Cortado("razao", 40),          Cortado("endereco", 40),   Cortado("numero", 7),
               Fixo("b1", 30, ""),            Cortado("cep", 8),         Cortado("documento", 14),
               Cortado("inscricao", 20),      Cortado("fone1", 14),      Cortado("fone2", 14),
               Fixo("n", 1, "N"),             Fixo("s", 1, "S"),         Cortado("pessoa", 1),
               Fixo("b2", 20, ""),            Cortado("bairro", 20),     Fixo("z1", 4, "0000"),
               Fixo("z2", 5, "00000"),        Fixo("c1", 7, "0000030"),  Cortado("suframa", 9),
               Fixo("b3", 100, "")});
    return r;
}

const RegistroFixo::Registro &Fornecedor()
{
    static const RegistroFixo::Registro r = Tabela(
        "11", {Fixo("tipo", 2, "11"),         Cortado("empresa", 7),     Cortado("uf", 2),
               Fixo("b0", 7, ""),             Cortado("municipio", 7),   Cortado("fantasia", 10),
               Cortado("razao", 40),          Cortado("endereco", 40),   Cortado("numero", 7),
               Fixo("b1", 30, ""),            Cortado("cep", 8),         Cortado("documento", 14),
               Cortado("inscricao", 20),      Cortado("fone1", 14),      Cortado("fone2", 14),
               Fixo("n1", 1, "N"),            Fixo("n2", 1, "N"),        Cortado("pessoa", 1),
               Fixo("b2", 20, ""),            Cortado("bairro", 20),     Fixo("z1", 4, "0000"),
               Fixo("c1", 7, "0000030"),      Cortado("suframa", 9),     Fixo("b3", 100, "")});
    return r;
}

const RegistroFixo::Registro &Grupo()
{
    static const RegistroFixo::Registro r = Tabela(
        "grupo", {Cortado("empresa", 7), Cortado("grupo", 7), Cortado("descricao", 40), Fixo("z", 3, "000")});
    return r;
}

const RegistroFixo::Registro &Unidade()
{
    static const RegistroFixo::Registro r =
        Tabela("unidade", {Cortado("medida", 6), Cortado("descricao", 40), Fixo("b", 88, "")});
    return r;
}

const RegistroFixo::Registro &Produto()
{
    static const RegistroFixo::Registro r = Tabela(
        "4", {Fixo("tipo", 1, "4"),              Cortado("produto", 14),          Cortado("empresa", 7),
              Fixo("c1", 7, "0000001"),          Fixo("z1", 10, "0000000000"),             Cortado("descricao", 40),
              Cortado("medida", 6),              Cortado("preco", 13),            Cortado("estoque", 11),
              Cortado("estoque2", 11),           Cortado("total", 13),            Cortado("total2", 13),
              Fixo("z2", 5, "00000"),            Cortado("texto", 40),            Cortado("ncm", 8),
              Fixo("b1", 7, ""),                 Fixo("b2", 7, ""),               Fixo("z3", 14, "00000000000000"),
              Fixo("n1", 1, "N"),                Fixo("c2", 7, "0000001"),        Fixo("z4", 17, "00000000000000000"),
              Fixo("b3", 1, ""),                 Fixo("z5", 14, "00000000000000"),             Fixo("c3", 7, "0000000"),
              Fixo("d1", 10, "01/01/2008"),      Fixo("c4", 7, "0000000"),        Fixo("c5", 7, "0000000"),
              Fixo("n2", 1, "N"),                Fixo("n3", 1, "N"),              Fixo("c6", 7, "0000000"),
              Fixo("n4", 1, "N"),                Fixo("c7", 7, "0000000"),        Fixo("n5", 1, "N"),
              Fixo("un", 2, "UN"),               Fixo("um", 1, "1"),              Fixo("n6", 1, "N"),
              Fixo("c8", 7, "0000000"),          Fixo("aliquota", 5, "01700"),    Fixo("o1", 1, "O"),
              Fixo("o2", 1, "O"),                Fixo("z6", 255, "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"),           Fixo("c9", 7, "0000010"),
              Fixo("c10", 7, "0000000"),         Fixo("c11", 7, "0000001"),       Fixo("c12", 2, "99"),
              Fixo("c13", 2, "00"),              Fixo("c14", 2, "00"),            Fixo("n7", 1, "N"),
              Fixo("n8", 1, "N"),                Fixo("c15", 2, "00"),            Fixo("n9", 1, "N"),
              Fixo("c16", 7, "0000000"),         Fixo("b4", 16, ""),              Fixo("c17", 1, "0"),
              Fixo("n10", 1, "N"),               Fixo("d2", 10, "01/01/2008"),    Fixo("n11", 1, "N"),
              Fixo("z7", 13, "0000000000000"),               Fixo("c18", 7, "0000000"),       Fixo("um2", 1, "1"),
              Fixo("n12", 1, "N"),               Fixo("n13", 1, "N"),             Fixo("c19", 3, "000"),
              Fixo("d", 1, "D"),                 Fixo("c20", 7, "0000000"),       Fixo("x", 100, "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX")});
    return r;
}

} // namespace Dominio
