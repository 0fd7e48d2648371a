#include "dominio_records.h"

#include "export_fields.h"

#include <string>

using namespace ExportacaoContador;

namespace Dominio {

namespace {

// `n` zeros (a fixed value is written as it stands, so it is the whole width)
const char *zeros(int n)
{
    static const std::string z(1400, '0');
    return z.c_str() + (z.size() - size_t(n));
}
Def Z(const char *nome, int n) { return Fixo(nome, n, zeros(n)); }
Def B(const char *nome, int n) { return Fixo(nome, n, ""); }

} // namespace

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

const RegistroFixo::Registro &Saida02()
{
    static const RegistroFixo::Registro r = Tabela(
        "02 saida", {Fixo("tipo", 2, "02"),     Cortado("sequencia", 7),  Cortado("empresa", 7),
                     Cortado("documento", 14),  Cortado("serie", 7),      Z("z1", 2),
                     Cortado("acumulador", 7),  Cortado("cfop", 7),       Cortado("uf", 2),
                     Cortado("parte", 2),       Cortado("nf", 7),         Fixo("c1", 7, "      1"),
                     Cortado("nf2", 7),         Cortado("emissao", 10),   Cortado("emissao2", 10),
                     Cortado("total", 13),      Z("z2", 13),              B("b1", 30),
                     Cortado("frete_tipo", 1),  Cortado("municipio", 7),  Fixo("e1", 1, "E"),
                     Fixo("e2", 1, "E"),        Fixo("e3", 1, "E"),       Fixo("um", 1, "1"),
                     B("b2", 1),                B("b3", 21),              Cortado("emissao3", 10),
                     Z("z3", 7),                Cortado("frete", 13),     Cortado("seguro", 13),
                     Cortado("despesas", 13),   Cortado("total2", 13),    Z("z4", 1),
                     Z("z5", 13),               Z("z6", 13),              Cortado("isentas", 13),
                     Z("z7", 13),               Cortado("c311", 7),       Z("z8", 7),
                     Cortado("c325", 7),        B("b4", 7),               Fixo("c2", 2, "99"),
                     B("b5", 50),               Cortado("inscricao", 20), B("b6", 20),
                     B("b7", 250),              B("b8", 50),              Cortado("nfeid", 44),
                     Z("z9", 6),                Fixo("e4", 1, "E"),       B("b9", 93)});
    return r;
}

const RegistroFixo::Registro &Saida03()
{
    static const RegistroFixo::Registro r =
        Tabela("03 saida", {Fixo("tipo", 2, "03"), Cortado("sequencia", 7), Fixo("c1", 7, "0000001"), Z("z1", 5),
                            Cortado("base", 13), Cortado("aliquota", 5), Cortado("icms", 13),
                            Cortado("isentas", 13), Cortado("outras", 13), Cortado("contabil", 13), B("b1", 100)});
    return r;
}

const RegistroFixo::Registro &Saida04()
{
    static const RegistroFixo::Registro r = Tabela(
        "04 saida", {Fixo("tipo", 2, "04"),       Cortado("sequencia", 7),   Cortado("produto", 14),
                     Cortado("qtd", 13),          Cortado("total", 13),      Cortado("ipi", 13),
                     Cortado("tributado", 13),    Z("z1", 1),                Cortado("emissao", 10),
                     Cortado("cst", 7),           Cortado("total2", 13),     Z("z2", 13),
                     Cortado("base", 13),         Z("z3", 13),               Cortado("aliquota", 13),
                     B("b1", 17),                 Fixo("n1", 1, "N"),        Z("z4", 7),
                     Z("z5", 4),                  Z("z6", 13),               Z("z7", 13),
                     Z("z8", 13),                 Z("z9", 13),               Cortado("icms", 13),
                     Z("z10", 13),                Z("z11", 13),              Z("z12", 13),
                     Cortado("unitario", 15),     Z("z13", 5),               Fixo("cst_ipi", 7, "0000050"),
                     Cortado("aliquota_ipi", 5),  Cortado("bc_ipi", 13),     Z("z14", 5),
                     Z("z15", 13),                B("b2", 50),               Fixo("d1", 10, "01/01/2009"),
                     Fixo("c1", 2, "03"),         Z("z16", 13),              B("b3", 100),
                     Fixo("c2", 2, "09"),         Z("z17", 15),              Z("z18", 13),
                     Z("z19", 13),                Z("z20", 13),              Z("z21", 13),
                     Fixo("d2", 10, "01/01/2009"), Fixo("x1", 20, "0000000000000000000X"),
                     Fixo("cst_pis", 7, "0000006"), Cortado("bc_pis", 13),   Cortado("aliquota_pis", 5),
                     Cortado("pis", 13),          Fixo("cst_cofins", 7, "0000006"), Cortado("bc_cofins", 13),
                     Cortado("aliquota_cofins", 5), Cortado("cofins", 13),   Z("z22", 7),
                     B("b4", 3),
                     Fixo("x2", 100, "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX ")});
    return r;
}

const RegistroFixo::Registro &Entrada02()
{
    static const RegistroFixo::Registro r = Tabela(
        "02 entrada", {Fixo("tipo", 2, "02"),    Cortado("sequencia", 7), Cortado("empresa", 7),
                       Cortado("documento", 14), Cortado("modelo", 7),    Z("z1", 2),
                       Fixo("c1", 7, "0000005"), Cortado("cfop", 7),      Cortado("parte", 2),
                       Cortado("nf", 7),         Cortado("serie", 7),     Cortado("nf2", 7),
                       Cortado("entrada", 10),   Cortado("emissao", 10),  Cortado("total", 13),
                       Z("z2", 13),              Fixo("c2", 30, "00000000000000000000000000000 "),
                       Cortado("uf", 2),         Fixo("f", 1, "F"),       Fixo("t", 1, "T"),
                       Fixo("e1", 1, "E"),       Fixo("e2", 1, "E"),      Cortado("municipio", 7),
                       Z("z3", 7),               Z("z4", 7),              B("b1", 6),
                       B("b2", 6),               Z("z5", 7),              Cortado("entrada2", 10),
                       Cortado("frete", 13),     Cortado("seguro", 13),   Cortado("despesas", 13),
                       Z("z6", 7),               Z("z7", 13),             Z("z8", 13),
                       Cortado("total2", 13),    Z("z9", 1),              Z("z10", 13),
                       Cortado("isentas", 13),   Cortado("frete2", 13),   Z("z11", 1),
                       Z("z12", 7),              Z("z13", 7),             Z("z14", 7),
                       Cortado("inscricao", 20), B("b3", 20),             B("b4", 300),
                       Cortado("nfeid", 44),     Z("z15", 6),             Fixo("e3", 1, "E"),
                       B("b5", 93)});
    return r;
}

const RegistroFixo::Registro &Entrada03()
{
    static const RegistroFixo::Registro r = Tabela(
        "03 entrada", {Fixo("tipo", 2, "03"), Cortado("sequencia", 7), Fixo("c1", 7, "0000001"), Z("z1", 5),
                       Cortado("base", 13), Cortado("aliquota", 5), Cortado("icms", 13), Cortado("isentas", 13),
                       Cortado("outras", 13), Z("z2", 13), Z("z3", 13), Cortado("contabil", 13), Z("z4", 6),
                       Z("z5", 13), Z("z6", 13), B("b1", 74)});
    return r;
}

const RegistroFixo::Registro &Entrada04()
{
    static const RegistroFixo::Registro r = Tabela(
        "04 entrada", {Fixo("tipo", 2, "04"),   Cortado("sequencia", 7), Cortado("produto", 14),
                       Cortado("qtd", 13),      Cortado("total", 13),    Z("z1", 13),
                       Z("z2", 13),             Fixo("um", 1, "1"),      Cortado("entrada", 10),
                       Cortado("cst", 7),       Cortado("total2", 13),   Cortado("desconto", 13),
                       Cortado("base", 13),     Z("z3", 13),             Cortado("aliquota", 13),
                       Fixo("n1", 1, "N"),      Z("z4", 7),              Z("z5", 13),
                       Z("z6", 13),             Z("z7", 13),             Z("z8", 13),
                       Cortado("icms", 13),     Z("z9", 13),             Z("z10", 13),
                       Z("z11", 13),            Z("z12", 13),            Cortado("unitario", 15),
                       Z("z13", 5),             Z("z14", 7),             Z("aliquota_ipi", 5),
                       Z("z15", 13),            Z("z16", 5),             Z("z17", 13),
                       Cortado("cfop", 7),      B("b1", 20),             Z("aliquota_pis", 5),
                       Z("pis", 13),            Z("aliquota_cofins", 5), Z("cofins", 13),
                       Z("z18", 13),            Fixo("cst_pis", 7, "0000006"), Z("bc_pis", 13),
                       Fixo("cst_cofins", 7, "0000006"), Z("bc_cofins", 13), B("b2", 17),
                       Fixo("nove", 1, "9"),    B("b3", 255),            Z("z19", 7),
                       Fixo("d1", 10, "01/01/2000"), Fixo("d2", 10, "01/01/2000"), Z("z20", 1),
                       Z("z21", 13),            B("b4", 510),            B("b5", 3),
                       B("b6", 100)});
    return r;
}

const RegistroFixo::Registro &Trailer()
{
    static const RegistroFixo::Registro r =
        Tabela("trailer", {Fixo("noves", 100, "9999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999")});
    return r;
}

} // namespace Dominio
