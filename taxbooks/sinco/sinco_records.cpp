/*
 * Lays down the fixed-width records of the SINCO text files and the conversions that make texts
 * fit them. Short builder functions turn a name, a start column counted from 1 and a width into a
 * Campo; each layout function keeps one static Registro, and ArquivosSinco pairs file names with
 * these functions for RegistroDoArquivo to search. Within a layout the fields follow on without
 * gaps: start plus width is the next start, and the last field ends at the record's length.
 * Changing one width therefore moves each later column and the length.
 */
#include "taxbooks/sinco/sinco_records.h"

#include "core/utils/text_routines.h"

#include <stdexcept>

namespace Sinco {

using RegistroFixo::Campo;
using RegistroFixo::CampoInvalido;
using RegistroFixo::Registro;
using RegistroFixo::Tipo;

namespace {

// text, blanks right, a longer text cut to the width
Campo A(const char *n, int p, int w) { return {n, p, w, Tipo::Alfa, 0, nullptr, true}; }
// a fixed text
Campo F(const char *n, int p, int w, const char *fixo) { return {n, p, w, Tipo::Alfa, 0, fixo}; }
// all blanks
Campo B(const char *n, int p, int w) { return {n, p, w, Tipo::Alfa, 0, ""}; }
// all zeros
Campo Z(const char *n, int p, int w) { return {n, p, w, Tipo::Numerico, 0, ""}; }
// a number, zeros left
Campo N(const char *n, int p, int w) { return {n, p, w, Tipo::Numerico}; }
// ddmmyyyy
Campo D(const char *n, int p) { return {n, p, 8, Tipo::Data}; }
// an amount with `dec` implied places; zeros when the run sets none
Campo V(const char *n, int p, int w, int dec = 2) { return {n, p, w, Tipo::Valor, dec, ""}; }
// the start of validity of the registers' lines (the run's first day)
Campo Validade() { return D("VALIDADE", 1); }

} // namespace

// Serves both saidas.txt and propria.txt, so a change of column moves both files. The record is
// built at the first call and lives until the program ends, so the reference may be kept.
const Registro &TNOTA()
{
    // Columns can be checked by adding: IPI starts at 133 and is 17 wide, so ST starts at 150; the
    // last field starts at 427 and is 14 wide, so it ends at 440, the record's length.
    static const Registro r("TNOTA", 440,
                            {F("MOVIMENTO", 1, 1, "S"), A("MODELO", 2, 2), A("SERIE", 4, 5), N("NF", 9, 9),
                             D("EMISSAO", 18), A("PARTICIPANTE", 26, 14), D("DATA_MOVIMENTO", 40),
                             V("VALOR_PRODUTOS", 48, 17), V("DESCONTO", 65, 17), V("FRETE", 82, 17),
                             V("SEGURO", 99, 17), V("DESPESAS", 116, 17), V("IPI", 133, 17), V("ST", 150, 17),
                             V("TOTAL", 167, 17), B("BRANCO1", 184, 14), B("BRANCO2", 198, 15),
                             A("TRANSPORTADOR", 213, 14), Z("ZEROS1", 227, 17), F("VOLUME", 244, 10, "DIVERSOS"),
                             V("PESO_BRUTO", 254, 17), V("PESO_LIQUIDO", 271, 17), F("FRETE_MODALIDADE", 288, 3, "CIF"),
                             A("PLACA", 291, 15), F("CANCELADA", 306, 1, "N"), F("EMITENTE", 307, 1, "2"),
                             B("BRANCO3", 308, 45), B("BRANCO4", 353, 50), B("BRANCO5", 403, 2), B("BRANCO6", 405, 5),
                             Z("ZEROS2", 410, 9), B("BRANCO7", 419, 8), B("BRANCO8", 427, 14)});
    return r;
}

// Shared by saida_item.txt and propria_item.txt. ITEM is a text field here but a number in
// TNOTA_FEDERAL and TENTRADA_ITEM, so item 7 is filled with blanks on the right here and with
// zeros on the left there, unless the caller pads it first.
const Registro &TItem()
{
    // The decimal places are implied by the position and differ by field: a QTD of 12.5 has three,
    // so it stands as 00000000000012500, while VALOR_UNITARIO has four and the other amounts two.
    static const Registro r("TItem", 302,
                            {F("MOVIMENTO", 1, 1, "S"), A("MODELO", 2, 2), A("SERIE", 4, 5), N("NF", 9, 9),
                             D("EMISSAO", 18), A("ITEM", 26, 3), N("PRODUTO", 29, 20), A("DESCRICAO", 49, 45),
                             N("CFOP", 94, 4), B("BRANCO1", 98, 6), A("NCM", 104, 8), V("QTD", 112, 17, 3),
                             A("UNIDADE", 129, 3), V("VALOR_UNITARIO", 132, 17, 4), V("VALOR_ITEM", 149, 17),
                             V("DESCONTO", 166, 17), F("FIXO1", 183, 1, "3"), V("ALIQUOTA_IPI", 184, 5),
                             V("BC_IPI", 189, 17), V("VLR_IPI", 206, 17), F("FIXO2", 223, 3, "001"),
                             F("FIXO3", 226, 1, "3"), V("ALIQUOTA_ICMS", 227, 5), V("BC_ICMS", 232, 17),
                             V("VLR_ICMS", 249, 17), V("BC_ST", 266, 17), V("VLR_ST", 283, 17), F("FIXO4", 300, 1, "S"),
                             N("CST_IPI", 301, 2)});
    return r;
}

const Registro &TNOTA_FEDERAL()
{
    // Rates have four places in eight positions, so 1.65 stands as 00016500; the bases have three
    // places, but the tax amounts two.
    static const Registro r("TNOTA_FEDERAL", 123,
                            {A("MODELO", 1, 2), A("SERIE", 3, 5), N("NF", 8, 9), D("EMISSAO", 17), N("ITEM", 25, 3),
                             N("CST_PIS", 28, 2), V("ALIQUOTA_PIS", 30, 8, 4), V("BC_PIS", 38, 17, 3),
                             V("VLR_PIS", 55, 17), N("CST_COFINS", 72, 2), V("ALIQUOTA_COFINS", 74, 8, 4),
                             V("BC_COFINS", 82, 17, 3), V("VLR_COFINS", 99, 17), D("DATA", 116)});
    return r;
}

// Has no MOVIMENTO in front, so the columns from MODELO to BRANCO1 lie one earlier than in TNOTA:
// TOTAL is at 166 here and at 167 there.
const Registro &TENTRADA()
{
    static const Registro r("TENTRADA", 330,
                            {A("MODELO", 1, 2), A("SERIE", 3, 5), N("NF", 8, 9), D("EMISSAO", 17),
                             A("PARTICIPANTE", 25, 14), D("ENTRADA", 39), V("VALOR_MERCADORIAS", 47, 17),
                             V("DESCONTO", 64, 17), V("FRETE", 81, 17), V("SEGURO", 98, 17), V("DESPESAS", 115, 17),
                             V("IPI", 132, 17), V("ST", 149, 17), V("TOTAL", 166, 17), B("BRANCO1", 183, 14),
                             F("EMITENTE", 197, 1, "2"), B("BRANCO2", 198, 45), B("BRANCO3", 243, 50),
                             B("BRANCO4", 293, 2), B("BRANCO5", 295, 5), Z("ZEROS", 300, 9), B("BRANCO6", 309, 8),
                             B("BRANCO7", 317, 14)});
    return r;
}

// From ITEM on, the columns lie 13 later than in TItem: 14 for PARTICIPANTE, less one for the
// absent MOVIMENTO. NATUREZA takes the six positions that are blank in TItem.
const Registro &TENTRADA_ITEM()
{
    static const Registro r("TENTRADA_ITEM", 315,
                            {A("MODELO", 1, 2), A("SERIE", 3, 5), N("NF", 8, 9), D("EMISSAO", 17),
                             A("PARTICIPANTE", 25, 14), N("ITEM", 39, 3), N("PRODUTO", 42, 20), A("DESCRICAO", 62, 45),
                             N("CFOP", 107, 4), N("NATUREZA", 111, 6), A("NCM", 117, 8), V("QTD", 125, 17, 3),
                             A("UNIDADE", 142, 3), V("VALOR_UNITARIO", 145, 17, 4), V("VALOR_ITEM", 162, 17),
                             V("DESCONTO", 179, 17), F("FIXO1", 196, 1, "3"), V("ALIQUOTA_IPI", 197, 5),
                             V("BC_IPI", 202, 17), V("VLR_IPI", 219, 17), F("FIXO2", 236, 3, "001"),
                             F("FIXO3", 239, 1, "3"), V("ALIQUOTA_ICMS", 240, 5), V("BC_ICMS", 245, 17),
                             V("VLR_ICMS", 262, 17), V("BC_ST", 279, 17), V("VLR_ST", 296, 17), F("FIXO4", 313, 1, "S"),
                             N("CST_IPI", 314, 2)});
    return r;
}

// Used by entrada_compl.txt and also by propria_compl.txt, although the other two files of that
// group take their layouts from TNOTA and TItem. Each contribution has three more amounts between
// its base and its tax than in TNOTA_FEDERAL.
const Registro &TENTRADA_FEDERAL()
{
    static const Registro r("TENTRADA_FEDERAL", 239,
                            {A("MODELO", 1, 2), A("SERIE", 3, 5), N("NF", 8, 9), D("EMISSAO", 17),
                             A("PARTICIPANTE", 25, 14), N("ITEM", 39, 3), N("CST_PIS", 42, 2),
                             V("ALIQUOTA_PIS", 44, 8, 4), V("BC_PIS", 52, 17, 3), V("PIS_EXPORTACAO", 69, 17),
                             V("PIS_TRIBUTADO", 86, 17), V("PIS_NT", 103, 17), V("VLR_PIS", 120, 17),
                             N("CST_COFINS", 137, 2), V("ALIQUOTA_COFINS", 139, 8, 4), V("BC_COFINS", 147, 17, 3),
                             V("COFINS_EXPORTACAO", 164, 17), V("COFINS_TRIBUTADO", 181, 17), V("COFINS_NT", 198, 17),
                             V("VLR_COFINS", 215, 17), D("ENTRADA", 232)});
    return r;
}

// CODIGO is as wide as PARTICIPANTE in the invoice layouts, so a code can stand unchanged in both
// places; the two widths must stay equal.
const Registro &TParticipante()
{
    static const Registro r("TParticipante", 264,
                            {Validade(), A("CODIGO", 9, 14), A("DOCUMENTO", 23, 14), A("IE", 37, 14), A("IM", 51, 14),
                             A("NOME", 65, 70), A("ENDERECO", 135, 60), A("BAIRRO", 195, 20), A("CIDADE", 215, 20),
                             A("UF", 235, 2), A("PAIS", 237, 20), A("CEP", 257, 8)});
    return r;
}

// PRODUTO has the 20 positions it has in the item and ECF layouts, which keeps the codes
// comparable between the files.
const Registro &TProduto()
{
    static const Registro r("TProduto", 73, {Validade(), N("PRODUTO", 9, 20), A("DESCRICAO", 29, 45)});
    return r;
}

// NATUREZA has six positions, as in TENTRADA_ITEM, the layout that refers to it.
const Registro &TNatureza()
{
    static const Registro r("TNatureza", 59, {Validade(), N("NATUREZA", 9, 6), A("DESCRICAO", 15, 45)});
    return r;
}

// Starts with the same 24 columns of model, series, number and issue date as TIMPORTACAO, but its
// DECLARACAO is 12 digits wide against 10 there, so the two layouts cannot stand in for each
// other.
const Registro &TEXPORTACAO()
{
    static const Registro r("TEXPORTACAO", 48,
                            {A("MODELO", 1, 2), A("SERIE", 3, 5), N("NF", 8, 9), D("EMISSAO", 17),
                             N("DECLARACAO", 25, 12), Z("ZEROS", 37, 12)});
    return r;
}

const Registro &TIMPORTACAO()
{
    static const Registro r("TIMPORTACAO", 34,
                            {A("MODELO", 1, 2), A("SERIE", 3, 5), N("NF", 8, 9), D("EMISSAO", 17),
                             N("DECLARACAO", 25, 10)});
    return r;
}

// Has no series, invoice number or participant: a line is told apart by its day and product, and
// MODELO is fixed.
const Registro &TECF_PROPRIA()
{
    static const Registro r("TECF_PROPRIA", 111,
                            {D("DIA", 1), F("MODELO", 9, 2, "2D"), N("PRODUTO", 11, 20), A("NCM", 31, 8),
                             V("QTD", 39, 17, 3), V("BC_ICMS", 56, 17), V("ALIQUOTA_ICMS", 73, 5), V("VLR_ICMS", 78, 17),
                             V("VLR_PRODUTO", 95, 17)});
    return r;
}

const Registro &TECF_ITEM()
{
    // Bases have four places and tax amounts three, one more than in the invoice layouts: a base
    // of 10.5 ends in 105000 here and in 10500 there.
    static const Registro r("TECF_ITEM", 126,
                            {D("DIA", 1), F("MODELO", 9, 2, "2D"), N("PRODUTO", 11, 20), N("CST_PIS", 31, 2),
                             V("ALIQUOTA_PIS", 33, 8, 4), V("BC_PIS", 41, 17, 4), V("VLR_PIS", 58, 17, 3),
                             N("CST_COFINS", 75, 2), V("ALIQUOTA_COFINS", 77, 8, 4), V("BC_COFINS", 85, 17, 4),
                             V("VLR_COFINS", 102, 17, 3), D("DIA2", 119)});
    return r;
}

// Holds the layout functions and not the records, so a record is built when its layout is first
// asked for. Several names may share one function. The array's size is part of the type, so a
// further file needs a larger number here and in the declaration.
const std::array<ArquivoSinco, 16> &ArquivosSinco()
{
    static const std::array<ArquivoSinco, 16> a{{
        {"saidas.txt", TNOTA},
        {"saida_item.txt", TItem},
        {"saida_compl.txt", TNOTA_FEDERAL},
        {"propria.txt", TNOTA},
        {"propria_item.txt", TItem},
        {"propria_compl.txt", TENTRADA_FEDERAL},
        {"entradas.txt", TENTRADA},
        {"entrada_item.txt", TENTRADA_ITEM},
        {"entrada_compl.txt", TENTRADA_FEDERAL},
        {"participante.txt", TParticipante},
        {"produto.txt", TProduto},
        {"natureza.txt", TNatureza},
        {"exportacao.txt", TEXPORTACAO},
        {"importacao.txt", TIMPORTACAO},
        {"ecf.txt", TECF_PROPRIA},
        {"ecf_compl.txt", TECF_ITEM},
    }};
    return a;
}

// The comparison is exact, case included, so "Saidas.txt" is not found. An unknown name counts as
// a programming mistake and throws instead of returning a default layout.
const Registro &RegistroDoArquivo(const QString &nome)
{
    for (const ArquivoSinco &a : ArquivosSinco())
        if (nome == QLatin1String(a.nome))
            return a.registro();
    throw std::logic_error("not a SINCO file: " + nome.toStdString());
}

// The width is checked after trimming and before filling, because rightJustified leaves a longer
// text as it is and the columns after it would shift. "42" in 5 positions gives "00042", an empty
// text gives "00000", and "123456" throws.
QString ZerosEsquerda(const QString &texto, int largura)
{
    const QString t = texto.trimmed();
    if (t.size() > largura)
        throw CampoInvalido(QStringLiteral("O valor \"%1\" não cabe em %2 posições").arg(t).arg(largura));
    return t.rightJustified(largura, QLatin1Char('0'));
}

// The same rule with blanks: "42" in 5 positions gets three blanks in front, and an empty text
// becomes five blanks.
QString BrancosEsquerda(const QString &texto, int largura)
{
    const QString t = texto.trimmed();
    if (t.size() > largura)
        throw CampoInvalido(QStringLiteral("O valor \"%1\" não cabe em %2 posições").arg(t).arg(largura));
    return t.rightJustified(largura, QLatin1Char(' '));
}

// The number takes 11 positions, so a prefix of three characters fills the 14 of a participant
// field: "ABC" and 57 give "ABC00000000057". The prefix's length is not checked here, and a code
// of more than 11 digits throws.
QString CodigoParticipante(const char *prefixo, long long codigo)
{
    return QString::fromLatin1(prefixo) + ZerosEsquerda(QString::number(codigo), 11);
}

QString Montante(const Decimal &valor, int decimais, int largura)
{
    // The output has no place for a sign. The test looks at the value before rounding, so even
    // -0.001 is refused.
    if (valor.isNegative())
        throw CampoInvalido(QStringLiteral("O valor negativo %1 não cabe no arquivo").arg(valor.toString(QLatin1Char(','))));
    // Formatting with a fixed number of places makes removing the point the same as scaling:
    // 1234.5 with 2 places gives "1234.50", then "123450", and in 10 positions "0000123450". The
    // places count towards the width, so the same value throws in 5 positions.
    QString t = valor.round(decimais).toString(decimais, QLatin1Char('.'));
    t.remove(QLatin1Char('.'));
    return ZerosEsquerda(t, largura);
}

// The result is 14 characters long in each branch. Being foreign is tested first and outweighs the
// kind of person; a kind other than "J", empty included, takes the CPF, whose 11 digits get three
// blanks on the right. Digits beyond 14 are cut here, not refused as in ZerosEsquerda.
QString DocumentoParticipante(const QString &pessoa, const QString &cnpj, const QString &cpf, bool exterior)
{
    if (exterior)
        return QString(14, QLatin1Char(' '));
    if (pessoa.trimmed() == QLatin1String("J"))
        return SomenteNumeros(cnpj).left(14).leftJustified(14, QLatin1Char('0'));
    return SomenteNumeros(cpf).left(14).leftJustified(14, QLatin1Char(' '));
}

// A blank country counts as domestic, so an unfilled address does not blank the document. Blanks
// around the name and its case do not matter: " Brasil " gives false, "Portugal" true.
bool Exterior(const QString &pais)
{
    const QString p = pais.trimmed().toUpper();
    return !p.isEmpty() && p != QLatin1String("BRASIL");
}

} // namespace Sinco
