#include "acerra_records.h"

#include "export_fields.h"

using namespace ExportacaoContador;

namespace Acerra {

// Every value the writer sets comes filled and cut to its width already;
// the separators are fields of their own.

namespace {
Def S(const char *nome) { return Fixo(nome, 1, "|"); }
} // namespace

const RegistroFixo::Registro &Cabecalho()
{
    static const RegistroFixo::Registro r =
        Tabela("cabecalho", {Cortado("tipo", 4), S("s1"), Cortado("cnpj", 14), S("s2"), Cortado("data", 8)});
    return r;
}

const RegistroFixo::Registro &PontoVenda()
{
    static const RegistroFixo::Registro r = Tabela(
        "VMIQ", {Fixo("tipo", 4, "VMIQ"), S("s1"),  Cortado("documento", 14), S("s2"),  Cortado("razao", 60),
                 S("s3"),                 Cortado("fantasia", 60), S("s4"),    Cortado("endereco", 70), S("s5"),
                 Cortado("cidade", 50),   S("s6"),  Cortado("bairro", 50),     S("s7"),  Cortado("uf", 2),
                 S("s8"),                 Fixo("pais", 3, "BRA"), S("s9"),     Cortado("cep", 8),       S("s10"),
                 Cortado("segmento", 2),  S("s11"), Cortado("cadastro", 8),    S("s12"), Fixo("um", 1, "1")});
    return r;
}

// the fields of a sell-out line up to its situation
#define VMIT_CAMPOS                                                                                                 \
    Fixo("tipo", 4, "VMIT"), S("s1"), Cortado("documento", 14), S("s2"), Cortado("vendedor", 14), S("s3"),          \
        Cortado("ean", 13), S("s4"), Cortado("qtd", 15), S("s5"), Cortado("unidade", 2), S("s6"),                   \
        Cortado("valor", 17), S("s7"), Fixo("moeda", 3, "BRL"), S("s8"), Cortado("pedido", 12), S("s9"),            \
        Cortado("emissao", 8), S("s10"), Cortado("situacao", 2), S("s11")

const RegistroFixo::Registro &Venda()
{
    static const RegistroFixo::Registro r = Tabela("VMIT", {VMIT_CAMPOS});
    return r;
}

const RegistroFixo::Registro &VendaDatada()
{
    static const RegistroFixo::Registro r = Tabela("VMIT", {VMIT_CAMPOS, Cortado("referencia", 8)});
    return r;
}

#undef VMIT_CAMPOS

const RegistroFixo::Registro &Vendedor()
{
    static const RegistroFixo::Registro r = Tabela(
        "VMIX", {Fixo("tipo", 4, "VMIX"), S("s1"), Cortado("vendedor", 14), S("s2"), Cortado("nome", 50), S("s3"),
                 Fixo("um", 1, "1")});
    return r;
}

const RegistroFixo::Registro &Rodape()
{
    static const RegistroFixo::Registro r = Tabela("rodape", {Cortado("tipo", 4)});
    return r;
}

} // namespace Acerra
