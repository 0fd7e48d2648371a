/*
 * Defines the line layouts of the SPED Fiscal records, meaning the order and format of each field,
 * and the few rules that depend on a record's own values. One set of tables is built on first use
 * and shared by every record object. The start date of a period gives a layout version, the
 * version and the record code give a table, and a RegistroSpedFiscal takes that table when it is
 * constructed. Values are then set by field name and Gravar writes the line. The Gravar of 0150
 * and C100 adjusts the values, or picks another table, just before writing.
 */
#include "taxbooks/sped/sped_fiscal_records.h"

#include "taxbooks/sped/sped_fiscal.h"

#include <deque>

using namespace RegistroDelimitado;

namespace {

using F = Formato;

// a whole number written only when above zero
constexpr Campo InteiroPositivo(const char *nome) { return {nome, F::InteiroPositivo}; }
// Digits filled with zeros up to largura. SUFRAMA uses it with a width of 9, and an empty value
// stays empty instead of becoming nine zeros.
constexpr Campo DigitosZeros(const char *nome, int largura) { return {nome, F::DigitosPreenchidos, largura}; }
// Pads with blanks rather than zeros, for codes that may hold letters, such as a document model.
// The width counts characters.
constexpr Campo BrancosDireita(const char *nome, int largura) { return {nome, F::BrancosDireita, largura}; }
constexpr Campo BrancosEsquerda(const char *nome, int largura) { return {nome, F::BrancosEsquerda, largura}; }

// the periods of each layout version of the EFD ICMS/IPI (0000 COD_VER)
const std::vector<Sped::VersaoLeiaute> kVersoes{
    {QDate(2009, 1, 1), 2},  {QDate(2010, 1, 1), 3},  {QDate(2011, 1, 1), 4},  {QDate(2012, 1, 1), 5},
    {QDate(2012, 7, 1), 6},  {QDate(2013, 1, 1), 7},  {QDate(2014, 1, 1), 8},  {QDate(2015, 1, 1), 9},
    {QDate(2016, 1, 1), 10}, {QDate(2017, 1, 1), 11}, {QDate(2018, 1, 1), 12}, {QDate(2019, 1, 1), 13},
    {QDate(2020, 1, 1), 14}, {QDate(2021, 1, 1), 15}, {QDate(2022, 1, 1), 16}, {QDate(2023, 1, 1), 17},
    {QDate(2024, 1, 1), 18}, {QDate(2025, 1, 1), 19}, {QDate(2026, 1, 1), 20}};

// Holds the newest shape of each record plus camposDesde, which says from which version a field
// exists. The two pointers lead to variants of C100 that share its code; they are reached
// directly, not through a lookup by code and version, so an entry for C100 in camposDesde would
// not by itself shape them.
struct TabelasSpedFiscal : Sped::TabelasPorVersao {
    // For documents whose situation is outside the regular ones: identification fields keep their
    // values, while dates, amounts and participant are written empty.
    const Registro *c100Curto = nullptr;
    // For regular model 65 documents, which have no participant and leave the ST, IPI, PIS and
    // COFINS amounts empty.
    const Registro *c100Consumidor = nullptr;

    // The returned reference is kept while more records are added, so registros must be a
    // container that does not move its elements as it grows; with one that reallocates, c100 and
    // both variant pointers would dangle.
    const Registro &add(const char *codigo, std::vector<Campo> campos)
    {
        return registros.emplace_back(codigo, std::move(campos));
    }

    // The order of fields in each list is their order on the line, and their names are the keys
    // used by set, texto and camposDesde, so a renamed field is not caught by the compiler. Valor
    // without a second argument writes two decimal places. A field added for a new layout also
    // needs its camposDesde entry, or it would appear in files of earlier periods too.
    TabelasSpedFiscal()
    {
        // ---- block 0 ----
        add("0000", {Texto("COD_VER"), Texto("COD_FIN"), Data("DT_INI"), Data("DT_FIN"), Texto("NOME"),
                     Digitos("CNPJ"), Digitos("CPF"), Texto("UF"), Digitos("IE"), Texto("COD_MUN"), Digitos("IM"),
                     // an empty SUFRAMA stays empty: the layout wants an empty field empty
                     DigitosZeros("SUFRAMA", 9), Texto("IND_PERFIL"), Texto("IND_ATIV")});
        // Block 0 is never empty, since it carries the company's identification, so its indicator
        // is fixed at 0, "with data", and no caller has to set it.
        add("0001", {Fixo("IND_MOV", "0")});
        add("0005", {Texto("FANTASIA"), Digitos("CEP"), Texto("END"), Texto("NUM"), Texto("COMPL"),
                     Texto("BAIRRO"), Digitos("FONE"), Digitos("FAX"), Texto("EMAIL")});
        add("0100", {Texto("NOME"), Digitos("CPF"), Texto("CRC"), Digitos("CNPJ"), Digitos("CEP"), Texto("END"),
                     Texto("NUM"), Texto("COMPL"), Texto("BAIRRO"), Digitos("FONE"), Digitos("FAX"),
                     Texto("EMAIL"), Texto("COD_MUN")});
        // TRegistro0150::Gravar empties CNPJ, IE, COD_MUN and SUFRAMA here when the country is not
        // Brazil, so values set by the caller may not reach the line.
        add("0150", {Texto("COD_PART"), Aparado("NOME", 60), Texto("COD_PAIS"), Digitos("CNPJ"), Digitos("CPF"),
                     Digitos("IE"), Texto("COD_MUN"), DigitosZeros("SUFRAMA", 9), Limpo("END", 60),
                     Aparado("NUM"), Limpo("COMPL", 60), Limpo("BAIRRO", 60)});
        add("0190", {Texto("UNID"), Aparado("DESCR")});
        // TIPO_ITEM and COD_GEN are codes whose leading zero counts: type 0 must come out as 00.
        // CEST exists from version 11, so a period starting in December 2016 (version 10) has no
        // such field, and one starting in January 2017 does.
        add("0200", {Texto("COD_ITEM"), Limpo("DESCR_ITEM"), Aparado("COD_BARRA"), Aparado("COD_ANT_ITEM"),
                     Texto("UNID_INV"), Zeros("TIPO_ITEM", 2), Digitos("COD_NCM"), Texto("EX_IPI"),
                     Zeros("COD_GEN", 2), Texto("COD_LST"), Valor("ALIQ_ICMS"), Texto("CEST")});
        // The conversion factor has six places because small ratios matter: one unit in a pack of
        // 144 is 0,006944, which two places would reduce to 0,01. COD_BARRA joins the line from
        // version 14.
        add("0220", {Aparado("UNID_CONV"), Valor("FAT_CONV", 6), Aparado("COD_BARRA")});
        add("0450", {Texto("COD_INF"), Texto("TXT")});
        add("0460", {Aparado("COD_OBS"), Texto("TXT")});

        // ---- block C ----
        const Registro &c100 =
            add("C100", {Texto("IND_OPER"),    Texto("IND_EMIT"),     Texto("COD_PART"),  BrancosDireita("COD_MOD", 2),
                         Zeros("COD_SIT", 2),  Texto("SER"),          Inteiro("NUM_DOC"), Texto("CHV_NFE"),
                         Data("DT_DOC"),       Data("DT_E_S"),        Valor("VL_DOC"),    Texto("IND_PGTO"),
                         Valor("VL_DESC"),     Valor("VL_ABAT_NT"),   Valor("VL_MERC"),   Texto("IND_FRT"),
                         Valor("VL_FRT"),      Valor("VL_SEG"),       Valor("VL_OUT_DA"), Valor("VL_BC_ICMS"),
                         Valor("VL_ICMS"),     Valor("VL_BC_ICMS_ST"), Valor("VL_ICMS_ST"), Valor("VL_IPI"),
                         Valor("VL_PIS"),      Valor("VL_COFINS"),    Valor("VL_PIS_ST"), Valor("VL_COFINS_ST")});
        // Built from c100, so it carries the same record code, with its own field list. The list
        // must repeat the 28 names of the full C100 in the same order, because a line filled for
        // C100 is written through it and the fields are told apart by position in the file. Vazio
        // keeps the place of a field without its value. SER is padded to three digits here,
        // whereas the full C100 writes it as given.
        c100Curto = &registros.emplace_back(
            c100, std::vector<Campo>{Texto("IND_OPER"), Texto("IND_EMIT"), Vazio("COD_PART"),
                                     BrancosDireita("COD_MOD", 2), Zeros("COD_SIT", 2), Zeros("SER", 3),
                                     Inteiro("NUM_DOC"), Texto("CHV_NFE"), Vazio("DT_DOC"), Vazio("DT_E_S"),
                                     Vazio("VL_DOC"), Vazio("IND_PGTO"), Vazio("VL_DESC"), Vazio("VL_ABAT_NT"),
                                     Vazio("VL_MERC"), Vazio("IND_FRT"), Vazio("VL_FRT"), Vazio("VL_SEG"),
                                     Vazio("VL_OUT_DA"), Vazio("VL_BC_ICMS"), Vazio("VL_ICMS"),
                                     Vazio("VL_BC_ICMS_ST"), Vazio("VL_ICMS_ST"), Vazio("VL_IPI"), Vazio("VL_PIS"),
                                     Vazio("VL_COFINS"), Vazio("VL_PIS_ST"), Vazio("VL_COFINS_ST")});
        // Same 28 positions as the full C100. Freight, insurance and other expenses are fixed at
        // 0,00 whatever the line holds, while the document's date, total, discount and ICMS
        // amounts are still taken from it.
        c100Consumidor = &registros.emplace_back(
            c100, std::vector<Campo>{Texto("IND_OPER"), Texto("IND_EMIT"), Vazio("COD_PART"),
                                     BrancosDireita("COD_MOD", 2), Zeros("COD_SIT", 2), Zeros("SER", 3),
                                     Inteiro("NUM_DOC"), Texto("CHV_NFE"), Data("DT_DOC"), Vazio("DT_E_S"),
                                     Valor("VL_DOC"), Texto("IND_PGTO"), Valor("VL_DESC"), Valor("VL_ABAT_NT"),
                                     Valor("VL_MERC"), Texto("IND_FRT"), Fixo("VL_FRT", "0,00"),
                                     Fixo("VL_SEG", "0,00"), Fixo("VL_OUT_DA", "0,00"), Valor("VL_BC_ICMS"),
                                     Valor("VL_ICMS"), Vazio("VL_BC_ICMS_ST"), Vazio("VL_ICMS_ST"), Vazio("VL_IPI"),
                                     Vazio("VL_PIS"), Vazio("VL_COFINS"), Vazio("VL_PIS_ST"),
                                     Vazio("VL_COFINS_ST")});
        add("C110", {Texto("COD_INF"), Texto("TXT_COMPL")});
        // COD_MOD is plain text in this table; the check of the accepted models is in
        // TRegistroC114::setCOD_MOD.
        add("C114", {Texto("COD_MOD"), Texto("ECF_FAB"), Inteiro("ECF_CX"), Inteiro("NUM_DOC"), Data("DT_DOC")});
        // CST_ICMS is the origin digit followed by two digits of taxation, so the zeros on the
        // left carry meaning: origin 0 with taxation 20 is 020, not 20. IPI, PIS and COFINS codes
        // have two digits for the same reason. Rates by quantity have four places, against two for
        // percentage rates, since they are amounts of money per unit. VL_ABAT_NT is left out
        // before version 14.
        add("C170", {Inteiro("NUM_ITEM"),     Texto("COD_ITEM"),      Aparado("DESCR_COMPL"),
                     Valor("QTD", 3),         Texto("UNID"),          Valor("VL_ITEM"),
                     Valor("VL_DESC"),        Zeros("IND_MOV", 1),    Zeros("CST_ICMS", 3),
                     BrancosEsquerda("CFOP", 4), Texto("COD_NAT"),    Valor("VL_BC_ICMS"),
                     Valor("ALIQ_ICMS"),      Valor("VL_ICMS"),       Valor("VL_BC_ICMS_ST"),
                     Valor("ALIQ_ST"),        Valor("VL_ICMS_ST"),    Texto("IND_APUR"),
                     Zeros("CST_IPI", 2),     Texto("COD_ENQ"),       Valor("VL_BC_IPI"),
                     Valor("ALIQ_IPI"),       Valor("VL_IPI"),        Zeros("CST_PIS", 2),
                     // the quantity fields only for a contribution by quantity
                     Valor("VL_BC_PIS"),      Valor("ALIQ_PIS"),      PositivoOuVazio("QUANT_BC_PIS", 3),
                     PositivoOuVazio("ALIQ_PIS_QUANT", 4), Valor("VL_PIS"), Zeros("CST_COFINS", 2),
                     Valor("VL_BC_COFINS"),   Valor("ALIQ_COFINS"),   PositivoOuVazio("QUANT_BC_COFINS", 3),
                     PositivoOuVazio("ALIQ_COFINS_QUANT", 4), Valor("VL_COFINS"), Texto("COD_CTA"),
                     Valor("VL_ABAT_NT")});
        // A total for one combination of CST, CFOP and rate. The two codes are zero-padded to
        // their full width, so that CST 0 is written 000 and reads the same as in the C170 items
        // it sums up.
        add("C190", {Zeros("CST_ICMS", 3), Zeros("CFOP", 4), Valor("ALIQ_ICMS"), Valor("VL_OPR"),
                     Valor("VL_BC_ICMS"), Valor("VL_ICMS"), Valor("VL_BC_ICMS_ST"), Valor("VL_ICMS_ST"),
                     Valor("VL_RED_BC"), Valor("VL_IPI"), Aparado("COD_OBS")});
        add("C300", {Texto("COD_MOD"), Texto("SER"), Texto("SUB"), Inteiro("NUM_DOC_INI"), Inteiro("NUM_DOC_FIN"),
                     Data("DT_DOC"), Valor("VL_DOC"), Valor("VL_PIS"), Valor("VL_COFINS"), Texto("COD_CTA")});
        add("C310", {Inteiro("NUM_DOC_CANC")});
        add("C320", {Zeros("CST_ICMS", 3), Inteiro("CFOP"), Valor("ALIQ_ICMS"), Valor("VL_OPR"), Valor("VL_BC_ICMS"),
                     Valor("VL_ICMS"), Valor("VL_RED_BC"), Aparado("COD_OBS")});
        add("C321", {Aparado("COD_ITEM"), Valor("QTD", 3), Aparado("UNID"), Valor("VL_ITEM"), Valor("VL_DESC"),
                     Valor("VL_BC_ICMS"), Valor("VL_ICMS"), Valor("VL_PIS"), Valor("VL_COFINS")});
        // The cash register number takes two digits, so register 7 is written 07.
        add("C400", {BrancosEsquerda("COD_MOD", 2), Aparado("ECF_MOD"), Aparado("ECF_FAB"), Zeros("ECF_CX", 2)});
        add("C405", {Data("DT_DOC"), Inteiro("CRO"), Inteiro("CRZ"), Inteiro("NUM_COO_FIN"), Valor("GT_FIN"),
                     Valor("VL_BRT")});
        add("C410", {Valor("VL_PIS"), Valor("VL_COFINS")});
        // COD_TOT_PAR takes codes such as those CodigoTotalizadorParcial makes. NR_TOT is left
        // empty unless above zero, because a 0 would read as a totalizer number.
        add("C420", {Texto("COD_TOT_PAR"), Valor("VLR_ACUM_TOT"), InteiroPositivo("NR_TOT"), Texto("DESCR_NR_TOT")});
        add("C425", {Texto("COD_ITEM"), Valor("QTD", 3), Texto("UNID"), Valor("VL_ITEM"), Valor("VL_PIS"),
                     Valor("VL_COFINS")});
        add("C490", {Zeros("CST_ICMS", 3), Zeros("CFOP", 4), Valor("ALIQ_ICMS"), Valor("VL_OPR"), Valor("VL_BC_ICMS"),
                     Valor("VL_ICMS"), Texto("COD_OBS")});
        // The record that changed most between versions. Taking the camposDesde entries, it has 26
        // fields up to version 13 (ending at COD_GRUPO_TENSAO), 32 at version 14, 37 at versions
        // 15 and 16, and 39 from version 17, that is for periods from 2023 on. The newer fields
        // all stand at the end, so the positions of the first 26 do not shift.
        add("C500", {Texto("IND_OPER"),     Texto("IND_EMIT"),   Texto("COD_PART"),   Zeros("COD_MOD", 2),
                     Zeros("COD_SIT", 2),   Texto("SER"),        Texto("SUB"),        Zeros("COD_CONS", 2),
                     Texto("NUM_DOC"),      Data("DT_DOC"),      Data("DT_E_S"),      Valor("VL_DOC"),
                     Valor("VL_DESC"),      Valor("VL_FORN"),    Valor("VL_SERV_NT"), Valor("VL_TERC"),
                     Valor("VL_DA"),        Valor("VL_BC_ICMS"), Valor("VL_ICMS"),    Valor("VL_BC_ICMS_ST"),
                     Valor("VL_ICMS_ST"),   Texto("COD_INF"),    Valor("VL_PIS"),     Valor("VL_COFINS"),
                     Texto("TP_LIGACAO"),   Zeros("COD_GRUPO_TENSAO", 2), Texto("CHV_DOCE"),
                     Texto("FIN_DOCE"),     Texto("CHV_DOCE_REF"), Texto("IND_DEST"),  Texto("COD_MUN_DEST"),
                     Texto("COD_CTA"),      Texto("COD_MOD_DOC_REF"), Texto("HASH_DOC_REF"),
                     Texto("SER_DOC_REF"),  Texto("NUM_DOC_REF"), Texto("MES_DOC_REF"), Valor("ENER_INJET"),
                     Valor("OUTRAS_DED")});
        // the quantity with 3 places: with none, 2.4 would be written 2
        add("C510", {Inteiro("NUM_ITEM"),  Texto("COD_ITEM"),    Zeros("COD_CLASS", 4), Valor("QTD", 3),
                     Texto("UNID"),        Valor("VL_ITEM"),     Valor("VL_DESC"),      Zeros("CST_ICMS", 3),
                     Texto("CFOP"),        Valor("VL_BC_ICMS"),  Valor("ALIQ_ICMS"),    Valor("VL_ICMS"),
                     Valor("VL_BC_ICMS_ST"), Valor("ALIQ_ST"),   Valor("VL_ICMS_ST"),   Texto("IND_REC"),
                     Texto("COD_PART"),    Valor("VL_PIS"),      Valor("VL_COFINS"),    Texto("COD_CTA")});
        // the rate with 2 places: with none, 17.5 would be written 18
        add("C590", {Zeros("CST_ICMS", 3), Inteiro("CFOP"), Valor("ALIQ_ICMS"), Valor("VL_OPR"), Valor("VL_BC_ICMS"),
                     Valor("VL_ICMS"), Valor("VL_BC_ICMS_ST"), Valor("VL_ICMS_ST"), Valor("VL_RED_BC"),
                     Texto("COD_OBS")});

        // ---- block D ----
        add("D100", {Texto("IND_OPER"), Texto("IND_EMIT"),    Texto("COD_PART"),    Texto("COD_MOD"),
                     Zeros("COD_SIT", 2), Texto("SER"),       Texto("SUB"),         Inteiro("NUM_DOC"),
                     Texto("CHV_CTE"),  Data("DT_DOC"),       Data("DT_A_P"),       Texto("TP_CTE"),
                     Texto("CHV_CTE_REF"), Valor("VL_DOC"),   Valor("VL_DESC"),     Inteiro("IND_FRT"),
                     Valor("VL_SERV"),  Valor("VL_BC_ICMS"),  Valor("VL_ICMS"),     Valor("VL_NT"),
                     Texto("COD_INF"),  Texto("COD_CTA"),     Texto("COD_MUN_ORIG"), Texto("COD_MUN_DEST")});
        // The transport counterpart of C190, with the same three-part key but no ST or IPI
        // amounts.
        add("D190", {Zeros("CST_ICMS", 3), Zeros("CFOP", 4), Valor("ALIQ_ICMS"), Valor("VL_OPR"), Valor("VL_BC_ICMS"),
                     Valor("VL_ICMS"), Valor("VL_RED_BC"), Texto("COD_OBS")});
        // NUM_DOC is text here, so a number with leading zeros or letters is not forced through an
        // integer.
        add("D500", {Texto("IND_OPER"), Texto("IND_EMIT"),   Texto("COD_PART"),   Texto("COD_MOD"),
                     Zeros("COD_SIT", 2), Texto("SER"),      Texto("SUB"),        Texto("NUM_DOC"),
                     Data("DT_DOC"),    Data("DT_A_P"),      Valor("VL_DOC"),     Valor("VL_DESC"),
                     Valor("VL_SERV"),  Valor("VL_SERV_NT"), Valor("VL_TERC"),    Valor("VL_DA"),
                     Valor("VL_BC_ICMS"), Valor("VL_ICMS"),  Texto("COD_INF"),    Valor("VL_PIS"),
                     Valor("VL_COFINS"), Texto("COD_CTA"),   Texto("TP_ASSINANTE")});
        add("D590", {Zeros("CST_ICMS", 3), Texto("CFOP"), Valor("ALIQ_ICMS"), Valor("VL_OPR"), Valor("VL_BC_ICMS"),
                     Valor("VL_ICMS"), Valor("VL_BC_ICMS_UF"), Valor("VL_ICMS_UF"), Valor("VL_RED_BC"),
                     Texto("COD_OBS")});

        // ---- block E ----
        add("E100", {Data("DT_INI"), Data("DT_FIN")});
        // The table formats the fourteen amounts one by one and relates none of them to another:
        // balances and the amount to collect must already agree when they are set.
        add("E110", {Valor("VL_TOT_DEBITOS"), Valor("VL_AJ_DEBITOS"), Valor("VL_TOT_AJ_DEBITOS"),
                     Valor("VL_ESTORNOS_CRED"), Valor("VL_TOT_CREDITOS"), Valor("VL_AJ_CREDITOS"),
                     Valor("VL_TOT_AJ_CREDITOS"), Valor("VL_ESTORNOS_DEB"), Valor("VL_SLD_CREDOR_ANT"),
                     Valor("VL_SLD_APURADO"), Valor("VL_TOT_DED"), Valor("VL_ICMS_RECOLHER"),
                     Valor("VL_SLD_CREDOR_TRANSPORTAR"), Valor("DEB_ESP")});
        add("E111", {Texto("COD_AJ_APUR"), Aparado("DESCR_COMPL_AJ"), Valor("VL_AJ_APUR")});
        add("E116", {Texto("COD_OR"), Valor("VL_OR"), Data("DT_VCTO"), Texto("COD_REC"), Texto("NUM_PROC"),
                     Texto("IND_PROC"), Texto("PROC"), Texto("TXT_COMPL"), Texto("MES_REF")});
        add("E200", {Texto("UF"), Data("DT_INI"), Data("DT_FIN")});
        // The ST counterpart of E110, for the state and period given in an E200. IND_MOV_ST is
        // text, so an indicator of 0 is written as it was set.
        add("E210", {Texto("IND_MOV_ST"), Valor("VL_SLD_CRED_ANT_ST"), Valor("VL_DEVOL_ST"), Valor("VL_RESSARC_ST"),
                     Valor("VL_OUT_CRED_ST"), Valor("VL_AJ_CREDITOS_ST"), Valor("VL_RETENCAO_ST"),
                     Valor("VL_OUT_DEB_ST"), Valor("VL_AJ_DEBITOS_ST"), Valor("VL_SLD_DEV_ANT_ST"),
                     Valor("VL_DEDUCOES_ST"), Valor("VL_ICMS_RECOL_ST"), Valor("VL_SLD_CRED_ST_TRANSPORTAR"),
                     Valor("DEB_ESP_ST")});
        add("E250", {Texto("COD_OR"), Valor("VL_OR"), Data("DT_VCTO"), Texto("COD_REC"), Texto("NUM_PROC"),
                     Texto("IND_PROC"), Texto("PROC"), Texto("TXT_COMPL")});
        add("E500", {Texto("IND_APUR"), Data("DT_INI"), Data("DT_FIN")});
        add("E510", {Inteiro("CFOP"), Texto("CST_IPI"), Valor("VL_CONT_IPI"), Valor("VL_BC_IPI"), Valor("VL_IPI")});
        // Balance of the IPI period: previous balance, debits, credits and other entries come
        // first, then the closing balance as either credit (VL_SC_IPI) or debit (VL_SD_IPI).
        add("E520", {Valor("VL_SD_ANT_IPI"), Valor("VL_DEB_IPI"), Valor("VL_CRED_IPI"), Valor("VL_OD_IPI"),
                     Valor("VL_OC_IPI"), Valor("VL_SC_IPI"), Valor("VL_SD_IPI")});

        // ---- block H ----
        add("H005", {Data("DT_INV"), Valor("VL_INV"), Zeros("MOT_INV", 2)});
        // Quantity has three places and unit value six, while the item value has two. An item of
        // 1000 units at 0,012345 is worth 12,35 (12,345 rounded), but a unit value cut to 0,01
        // would suggest 10,00.
        add("H010", {Aparado("COD_ITEM"), Aparado("UNID"), Valor("QTD", 3), Valor("VL_UNIT", 6), Valor("VL_ITEM"),
                     Aparado("IND_PROP"), Aparado("COD_PART"), Aparado("TXT_COMPL"), Aparado("COD_CTA"),
                     Valor("VL_ITEM_IR")});

        // ---- block 1 ----
        add("1010", {Texto("IND_EXP"), Texto("IND_CCRF"), Texto("IND_COMB"), Texto("IND_USINA"), Texto("IND_VA"),
                     Texto("IND_EE"), Texto("IND_CART"), Texto("IND_FORM"), Texto("IND_AER"), Texto("IND_GIAF1"),
                     Texto("IND_GIAF3"), Texto("IND_GIAF4"), Texto("IND_REST_RESSARC_COMPL_ICMS")});
        // Volumes have three places so that the day's balance closes on the line: opening 1000,500
        // plus entries 500,250 gives 1500,750 available, and less 200,125 of sales leaves 1300,625
        // as book stock.
        add("1300", {Texto("COD_ITEM"), Data("DT_FECH"), Valor("ESTQ_ABERT", 3), Valor("VOL_ENTR", 3),
                     Valor("VOL_DISP", 3), Valor("VOL_SAIDAS", 3), Valor("ESTQ_ESCR", 3), Valor("VAL_AJ_PERDA", 3),
                     Valor("VAL_AJ_GANHO", 3), Valor("FECH_FISICO", 3)});
        // The same balance for a single tank. CAP_TANQUE appears from version 20, for periods from
        // 2026 on, and stays empty when the capacity is not above zero; a period of 2025 has no
        // such field.
        add("1310", {Texto("NUM_TANQUE"), Valor("ESTQ_ABERT", 3), Valor("VOL_ENTR", 3), Valor("VOL_DISP", 3),
                     Valor("VOL_SAIDAS", 3), Valor("ESTQ_ESCR", 3), Valor("VAL_AJ_PERDA", 3),
                     Valor("VAL_AJ_GANHO", 3), Valor("FECH_FISICO", 3), PositivoOuVazio("CAP_TANQUE", 3)});
        // the readings with their 3 places, so that VOL_VENDAS = VAL_FECHA -
        // VAL_ABERT - VOL_AFERI holds on the line
        add("1320", {Inteiro("NUM_BICO"), Valor("NR_INTERV", 0), Texto("MOT_INTERV"), Texto("NOM_INTERV"),
                     Texto("CNPJ_INTERV"), Texto("CPF_INTERV"), Valor("VAL_FECHA", 3), Valor("VAL_ABERT", 3),
                     Valor("VOL_AFERI", 3), Valor("VOL_VENDAS", 3)});
        // Serial number and model of the pump are text, so leading zeros and letters survive.
        add("1350", {Texto("SERIE"), Texto("FABRICANTE"), Texto("MODELO"), Texto("TIPO_MEDICAO")});
        add("1360", {Texto("NUM_LACRE"), Data("DT_APLICACAO")});
        add("1370", {Texto("NUM_BICO"), Texto("COD_ITEM"), Texto("NUM_TANQUE")});

        // the fields each layout version brought; the tables above are the
        // newest shape
        camposDesde = {{"0200", "CEST", 11},
                       {"0220", "COD_BARRA", 14},
                       {"C170", "VL_ABAT_NT", 14},
                       {"1010", "IND_GIAF1", 14},
                       {"1010", "IND_GIAF3", 14},
                       {"1010", "IND_GIAF4", 14},
                       {"1010", "IND_REST_RESSARC_COMPL_ICMS", 15},
                       {"C500", "CHV_DOCE", 14},
                       {"C500", "FIN_DOCE", 14},
                       {"C500", "CHV_DOCE_REF", 14},
                       {"C500", "IND_DEST", 14},
                       {"C500", "COD_MUN_DEST", 14},
                       {"C500", "COD_CTA", 14},
                       {"C500", "COD_MOD_DOC_REF", 15},
                       {"C500", "HASH_DOC_REF", 15},
                       {"C500", "SER_DOC_REF", 15},
                       {"C500", "NUM_DOC_REF", 15},
                       {"C500", "MES_DOC_REF", 15},
                       {"C500", "ENER_INJET", 17},
                       {"C500", "OUTRAS_DED", 17},
                       {"1310", "CAP_TANQUE", 20}};
    }
};

// Every access to the tables goes through here, so the version lookup and the C100 variants work
// on the same instance.
const TabelasSpedFiscal &tabelas()
{
    // Built at the first call rather than at program start, so it does not depend on the order in
    // which other static objects are initialised. The language makes this first construction safe
    // across threads, and the object lives until the program ends, so pointers to its tables stay
    // valid.
    static const TabelasSpedFiscal t;
    return t;
}

} // namespace

namespace SpedFiscal {
// Expects a version from VersaoDoPeriodo. For C100 this gives the full table; the short and
// consumer variants are chosen in TRegistroC100::Gravar.
const Registro &Tabela(const char *codigo, int versao) { return tabelas().tabela(codigo, versao, "SPED Fiscal"); }
// The start of the period decides, not its end. The year alone is not enough: 2012 has version 5
// from January and version 6 from 1 July. A new layout needs its own row in kVersoes.
int VersaoDoPeriodo(const QDate &inicio) { return Sped::VersaoDoPeriodo(kVersoes, inicio); }
} // namespace SpedFiscal

// The version is read from the file object at construction, so the file must know its version
// before any record is created; changing it later would not reshape a record that already exists.
RegistroSpedFiscal::RegistroSpedFiscal(TSpedFiscal &sped, const char *codigo)
    : Sped::Registro(sped, SpedFiscal::Tabela(codigo, sped.versao()))
{
}

// The clearing must precede the base Gravar, which writes the line as it then stands.
void TRegistro0150::Gravar()
{
    // 1058 is Brazil in the country table that SPED uses. The comparison is by exact text, so a
    // Brazilian participant needs the code in just this form; with any other text, an empty one
    // included, the identifiers below are cleared.
    if (linha_.texto("COD_PAIS") != QLatin1String("1058")) {
        // a foreign participant has none of the Brazilian identifiers
        linha_.set("CNPJ", QString()).set("IE", QString()).set("COD_MUN", QString()).set("SUFRAMA", QString());
    }
    Sped::Registro::Gravar();
}

// Chooses one of three layouts from the situation and model already set, so COD_SIT and COD_MOD
// must be filled before the call. The situation is tested first: a cancelled model 65 document
// takes the short form, not the consumer one.
void TRegistroC100::Gravar()
{
    // Read as a number, so 0 and 00 mean the same situation.
    const long long situacao = linha_.inteiro("COD_SIT");
    // These situations keep their amounts. Any other, such as 2 for a cancelled document, goes out
    // in the short form.
    const bool regular = situacao == 0 || situacao == 1 || situacao == 6 || situacao == 8;
    if (!regular) {
        // Amounts and dates the caller has set need not be cleared first, since the short table
        // leaves their places empty.
        arquivo_.gravar(*tabelas().c100Curto, linha_);
    } else if (linha_.texto("COD_MOD") == QLatin1String("65")) {
        // IND_FRT is still written from the line in the consumer table, so it is forced to 9, no
        // freight, to agree with the fixed 0,00 in VL_FRT. Both changes stay in the line after it
        // is written.
        linha_.set("COD_PART", QString()).set("IND_FRT", QStringLiteral("9"));
        arquivo_.gravar(*tabelas().c100Consumidor, linha_);
    } else {
        Sped::Registro::Gravar();
    }
}

// Accepts the models that a C114 may refer to: consumer sales note (02), ECF receipt (2D) and ECF
// ticket (2E).
void TRegistroC114::setCOD_MOD(const QString &modelo)
{
    // The match is exact, so 2d or 2 is refused. The exception leaves before the line is touched,
    // so an earlier COD_MOD stays in place; if it is not caught on the way, it stops the whole
    // generation, as GerarSpedFiscal documents.
    if (modelo != QLatin1String("02") && modelo != QLatin1String("2D") && modelo != QLatin1String("2E"))
        throw RegistroDelimitado::CampoInvalido(QStringLiteral("Código do Modelo do Documento inválido"));
    linha_.set("COD_MOD", modelo);
}
