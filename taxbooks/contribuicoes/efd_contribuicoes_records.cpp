/*
 * Holds the field tables of the EFD Contribuições registers and hands them out by register code
 * and layout version. The tables are built once, in the newest shape, together with a list of the
 * fields that came with a later version, so one description serves older layouts too. A record
 * takes its table when it is constructed, in the version its TSped has at that moment, so the
 * version must be set before the records are made. Code that fills a record names fields by these
 * strings; a name changed here must change there too.
 */
#include "taxbooks/contribuicoes/efd_contribuicoes_records.h"

#include "taxbooks/contribuicoes/efd_contribuicoes.h"

#include <deque>

using namespace RegistroDelimitado;

namespace {

using F = Formato;

// This helper and the next build a Campo directly, for formats that a single field each needs
// here: NOME_CTA of 0500 and NAT_REC of M810.
constexpr Campo PrimeirosAparado(const char *nome, int n) { return {nome, F::PrimeirosAparado, n}; }
constexpr Campo AparadoZeros(const char *nome, int largura) { return {nome, F::AparadoZeros, largura}; }

// the revenue of a regime consolidated (F500 cash, F550 accrual): the same
// fields, the rates with `casas` places
std::vector<Campo> receitaConsolidada(const char *receita, int casas)
{
    // `casas` reaches the two rates and nothing else: F500 asks for 4 places and F550 for 2. Apart
    // from that and the name of the first field the registers are the same, so a change to this
    // list alters both.
    return {Valor(receita),       Zeros("CST_PIS", 2),    Valor("VL_DESC_PIS"), Valor("VL_BC_PIS"),
            Valor("ALIQ_PIS", casas), Valor("VL_PIS"),    Zeros("CST_COFINS", 2), Valor("VL_DESC_COFINS"),
            Valor("VL_BC_COFINS"), Valor("ALIQ_COFINS", casas), Valor("VL_COFINS"), Zeros("COD_MOD", 2),
            Zeros("CFOP", 4),      Texto("COD_CTA"),      Texto("INFO_COMPL")};
}

// the contribution of the period (M200 PIS/Pasep, M600 COFINS)
std::vector<Campo> contribuicaoPeriodo()
{
    // None of these twelve names carries the tax, which lets one routine fill M200 and M600 alike.
    return {PositivoOuZero("VL_TOT_CONT_NC_PER"), PositivoOuZero("VL_TOT_CRED_DESC"),
            PositivoOuZero("VL_TOT_CRED_DESC_ANT"), PositivoOuZero("VL_TOT_CONT_NC_DEV"),
            PositivoOuZero("VL_RET_NC"),           PositivoOuZero("VL_OUT_DED_NC"),
            PositivoOuZero("VL_CONT_NC_REC"),      PositivoOuZero("VL_TOT_CONT_CUM_PER"),
            PositivoOuZero("VL_RET_CUM"),          PositivoOuZero("VL_OUT_DED_CUM"),
            PositivoOuZero("VL_CONT_CUM_REC"),     PositivoOuZero("VL_TOT_CONT_REC")};
}

// the detail of the contribution (M210 PIS/Pasep, M610 COFINS)
std::vector<Campo> detalheContribuicao(const char *aliquota, const char *quantidade, const char *aliquotaQuant,
                                       const char *acrescimoBase, const char *reducaoBase, int casas)
{
    // The five names passed in are the ones that differ between the taxes; the other ten are
    // common to M210 and M610. `casas` applies to the percentage rate, 4 places for PIS and 2 for
    // COFINS. The rate per quantity is the one field declared PositivoOuVazio.
    return {Zeros("COD_CONT", 2),         PositivoOuZero("VL_REC_BRT"),    PositivoOuZero("VL_BC_CONT"),
            PositivoOuZero(acrescimoBase), PositivoOuZero(reducaoBase),    PositivoOuZero("VL_BC_CONT_AJUS"),
            PositivoOuZero(aliquota, casas), PositivoOuZero(quantidade),   PositivoOuVazio(aliquotaQuant),
            PositivoOuZero("VL_CONT_APUR"), PositivoOuZero("VL_AJUS_ACRES"), PositivoOuZero("VL_AJUS_REDUC"),
            PositivoOuZero("VL_CONT_DIFER"), PositivoOuZero("VL_CONT_DIFER_ANT"), PositivoOuZero("VL_CONT_PER")};
}

// the periods of each layout version of the EFD Contribuições (0000 COD_VER)
const std::vector<Sped::VersaoLeiaute> kVersoes{{QDate(2011, 4, 1), 2},
                                                {QDate(2012, 7, 1), 3},
                                                {QDate(2018, 6, 1), 4},
                                                {QDate(2019, 1, 1), 5},
                                                {QDate(2020, 1, 1), 6}};

// The constructor fills `registros` and `camposDesde`, and the base type answers the lookups from
// them.
struct TabelasContribuicoes : Sped::TabelasPorVersao {

    // The list is taken by value and moved on, so the vector built in each call is not copied a
    // second time.
    void add(const char *codigo, std::vector<Campo> campos) { registros.emplace_back(codigo, std::move(campos)); }

    // Each list follows the order of the register's layout and leaves out the register code, which
    // is given once as the first argument.
    TabelasContribuicoes()
    {
        add("0000", {Aparado("COD_VER"), Aparado("TIPO_ESCRIT"), Texto("IND_SIT_ESP"), Aparado("NUM_REC_ANTERIOR"),
                     Data("DT_INI"), Data("DT_FIN"), Aparado("NOME"), Digitos("CNPJ"), Aparado("UF"),
                     Aparado("COD_MUN"), Digitos("SUFRAMA"), Aparado("IND_NAT_PJ"), Aparado("IND_ATIV")});
        add("0100", {Aparado("NOME"), Digitos("CPF"), Aparado("CRC"), Digitos("CNPJ"), Digitos("CEP"), Aparado("END"),
                     Aparado("NUM"), Aparado("COMPL"), Aparado("BAIRRO"), Digitos("FONE"), Digitos("FAX"),
                     Aparado("EMAIL"), Aparado("COD_MUN")});
        add("0110", {Texto("COD_INC_TRIB"), Texto("IND_APRO_CRED"), Texto("COD_TIPO_CONT"), Texto("IND_REG_CUM")});
        add("0140", {Texto("COD_EST"), Texto("NOME"), Digitos("CNPJ"), Texto("UF"), Digitos("IE"), Texto("COD_MUN"),
                     Texto("IM"), Texto("SUFRAMA")});
        add("0190", {Texto("UNID"), Texto("DESCR")});
        add("0200", {Texto("COD_ITEM"), Aparado("DESCR_ITEM"), Aparado("COD_BARRA"), Aparado("COD_ANT_ITEM"),
                     Aparado("UNID_INV"), Aparado("TIPO_ITEM"), Digitos("COD_NCM"), Aparado("EX_IPI"),
                     Aparado("COD_GEN"), Aparado("COD_LST"), Valor("ALIQ_ICMS")});
        add("0500", {Data("DT_ALT"), Zeros("COD_NAT_CC", 2), Texto("IND_CTA"), Texto("NIVEL"), Texto("COD_CTA"),
                     PrimeirosAparado("NOME_CTA", 60), Texto("COD_CTA_REF"), Texto("CNPJ_EST")});
        add("F010", {Digitos("CNPJ")});
        add("F500", receitaConsolidada("VL_REC_CAIXA", 4));
        add("F525", {Valor("VL_REC"), Zeros("IND_REC", 2), Digitos("CNPJ_CPF"), Texto("NUM_DOC"), Texto("COD_ITEM"),
                     Valor("VL_REC_DET"), Zeros("CST_PIS", 2), Zeros("CST_COFINS", 2), Texto("INFO_COMPL"),
                     Texto("COD_CTA")});
        add("F550", receitaConsolidada("VL_REC_COMP", 2));
        // CNPJ is declared Texto here, not Digitos as in F010, so the code that fills F700 passes
        // it with the punctuation already taken off.
        add("F700", {Texto("IND_ORIG_DED"), Texto("IND_NAT_DED"), Valor("VL_DED_PIS"), Valor("VL_DED_COFINS"),
                     Valor("VL_BC_OPER"), Texto("CNPJ"), Texto("INF_COMP")});
        add("M200", contribuicaoPeriodo());
        add("M205", {Texto("NUM_CAMPO"), Texto("COD_REC"), Valor("VL_DEBITO")});
        add("M210", detalheContribuicao("ALIQ_PIS", "QUANT_BC_PIS", "ALIQ_PIS_QUANT", "VL_AJUS_ACRES_BC_PIS",
                                        "VL_AJUS_REDUC_BC_PIS", 4));
        add("M400", {Zeros("CST_PIS", 2), Valor("VL_TOT_REC"), Texto("COD_CTA"), Texto("DESC_COMPL")});
        add("M410", {Zeros("NAT_REC", 3), Valor("VL_REC"), Texto("COD_CTA"), Texto("DESC_COMPL")});
        add("M600", contribuicaoPeriodo());
        add("M605", {Texto("NUM_CAMPO"), Texto("COD_REC"), Valor("VL_DEBITO")});
        add("M610", detalheContribuicao("ALIQ_COFINS", "QUANT_BC_COFINS", "ALIQ_COFINS_QUANT",
                                        "VL_AJUS_ACRES_BC_COFINS", "VL_AJUS_REDUC_BC_COFINS", 2));
        add("M800", {Zeros("CST_COFINS", 2), Valor("VL_TOT_REC"), Texto("COD_CTA"), Texto("DESC_COMPL")});
        // M410 and M810 are filled by the same routine, yet NAT_REC has its own format in each; a
        // change to one does not reach the other.
        add("M810", {AparadoZeros("NAT_REC", 3), Valor("VL_REC"), Texto("COD_CTA"), Texto("DESC_COMPL")});
        add("P010", {Digitos("CNPJ")});
        add("P100", {Data("DT_INI"), Data("DT_FIN"), Valor("VL_REC_TOT_EST"), Zeros("COD_ATIV_ECON", 8),
                     Valor("VL_REC_ATIV_ESTAB"), Valor("VL_EXC"), Valor("VL_BC_CONT"), Zeros("ALIQ_CONT", 8),
                     Valor("VL_CONT_APU"), Aparado("COD_CTA"), Aparado("INFO_COMPL")});
        add("P200", {Texto("PER_REF"), Valor("VL_TOT_CONT_APU"), Valor("VL_TOT_AJ_REDUC"), Valor("VL_TOT_AJ_ACRES"),
                     Valor("VL_TOT_CONT_DEV"), Texto("COD_REC")});
        add("1900", {Digitos("CNPJ"), Zeros("COD_MOD", 2), Aparado("SER"), Aparado("SUB_SER"), Zeros("COD_SIT", 2),
                     Valor("VL_TOT_REC"), Zeros("QUANT_DOC", 2), Zeros("CST_PIS", 2), Zeros("CST_COFINS", 2),
                     Zeros("CFOP", 4), Aparado("INF_COMPL"), Aparado("COD_CTA")});

        // the fields each layout version brought; the tables above are the
        // newest shape
        camposDesde = {{"M210", "VL_AJUS_ACRES_BC_PIS", 5},    {"M210", "VL_AJUS_REDUC_BC_PIS", 5},
                       {"M210", "VL_BC_CONT_AJUS", 5},         {"M610", "VL_AJUS_ACRES_BC_COFINS", 5},
                       {"M610", "VL_AJUS_REDUC_BC_COFINS", 5}, {"M610", "VL_BC_CONT_AJUS", 5}};
    }
};

// The tables are built on the first call and shared by later ones. The language makes that first
// construction safe across threads, and the object is const afterwards.
const TabelasContribuicoes &tabelas()
{
    static const TabelasContribuicoes t;
    return t;
}

} // namespace

namespace EFDContribuicoes {

// Callers get a reference, not a table of their own, which is how many records can share one
// description.
const Registro &Tabela(const char *codigo, int versao)
{
    return tabelas().tabela(codigo, versao, "EFD Contribuições");
}

// A period starting on 2019-06-01 lies between the rows of 2019-01-01 and 2020-01-01 and so gets
// version 5. The rows run from oldest to newest; a new layout needs a row at the end and its new
// fields in `camposDesde`.
int VersaoDoPeriodo(const QDate &inicio) { return Sped::VersaoDoPeriodo(kVersoes, inicio); }

// The version is read once, here, so a later change of version on `sped` does not alter a record
// already made. A code with no table throws before the record exists.
RegistroContribuicoes::RegistroContribuicoes(TSped &sped, const char *codigo)
    : Sped::Registro(sped, Tabela(codigo, sped.versao()))
{
}

} // namespace EFDContribuicoes
