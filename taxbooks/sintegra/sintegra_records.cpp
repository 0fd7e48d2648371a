/*
 * Describes the fixed-width lines of the Sintegra file as field tables and turns register data
 * into the text those fields hold. Each RegistroNN function builds its table once through tabela,
 * which derives the column positions from the widths, and then hands out the same object. The
 * Campo functions are called by the code that fills a line; they keep no state and depend just on
 * their arguments. A value that cannot be represented raises CampoInvalido, which the caller is
 * expected to complete with the record and its origin.
 */
#include "sintegra_records.h"

#include "core/utils/text_routines.h"

#include <vector>

namespace Sintegra {

using RegistroFixo::Campo;
using RegistroFixo::Registro;
using RegistroFixo::Tipo;

namespace
{

// a field of the table before its position is known
struct Def {
    const char *nome;
    int largura;
    Tipo tipo = Tipo::Alfa;
    int decimais = 0;
    // Constant content of the field, or null when the value comes from the code that fills the
    // line.
    const char *fixo = nullptr;
};

// The width is the length of the constant itself, so changing the literal moves every field after
// it: "001" takes three columns, "2D" two.
Def fixo(const char *nome, const char *valor) { return {nome, int(std::char_traits<char>::length(valor)), Tipo::Alfa, 0, valor}; }
Def texto(const char *nome, int largura) { return {nome, largura}; }
Def brancos(const char *nome, int largura) { return {nome, largura, Tipo::Alfa, 0, ""}; }
Def numero(const char *nome, int largura) { return {nome, largura, Tipo::Numerico}; }
Def zeros(const char *nome, int largura) { return {nome, largura, Tipo::Numerico, 0, ""}; }
Def data(const char *nome) { return {nome, 8, Tipo::DataAMD}; }
Def valor(const char *nome, int largura, int decimais = 2) { return {nome, largura, Tipo::Valor, decimais}; }

// the record of the fields in order; every text is cut to its width
Registro tabela(const char *nome, std::initializer_list<Def> defs)
{
    std::vector<Campo> campos;
    // Positions count from 1 and grow by each width. In record 10, TIPO is at 1 with width 2, CNPJ
    // at 3 with width 14, and INSCRICAO therefore at 17. Reordering or resizing one entry shifts
    // all that follow.
    int posicao = 1;
    for (const Def &d : defs) {
        campos.push_back({d.nome, posicao, d.largura, d.tipo, d.decimais, d.fixo, d.tipo == Tipo::Alfa});
        posicao += d.largura;
    }
    // The widths of each table below add up to kComprimento, 126. A field made wider has to take
    // its columns from another one.
    return Registro(nome, kComprimento, std::move(campos));
}

} // namespace

const Registro &Registro10()
{
    // A function-local static is built on the first call and shared afterwards, so callers may
    // keep the reference for the whole run.
    static const Registro r = tabela("10", {fixo("TIPO", "10"), numero("CNPJ", 14), texto("INSCRICAO", 14),
                                            texto("RAZAO", 35), texto("MUNICIPIO", 30), texto("UF", 2),
                                            numero("FAX", 10), data("INICIO"), data("FIM"), texto("ESTRUTURA", 1),
                                            texto("NATUREZA", 1), texto("FINALIDADE", 1)});
    return r;
}

const Registro &Registro11()
{
    static const Registro r =
        tabela("11", {fixo("TIPO", "11"), texto("LOGRADOURO", 34), numero("NUMERO", 5), brancos("COMPLEMENTO", 22),
                      texto("BAIRRO", 15), texto("CEP", 8), texto("CONTATO", 28), numero("TELEFONE", 12)});
    return r;
}

const Registro &Registro50()
{
    // ALIQUOTA is a plain number and not a valor field because CampoAliquota already delivers the
    // rate with its two decimals implied, as "1800" for 18 %.
    static const Registro r = tabela(
        "50", {fixo("TIPO", "50"), numero("DOCUMENTO", 14), texto("INSCRICAO", 14), data("DATA"), texto("UF", 2),
               numero("MODELO", 2), texto("SERIE", 3), numero("NUMERO", 6), numero("CFOP", 4), texto("EMITENTE", 1),
               valor("VALOR_TOTAL", 13), valor("BASE_ICMS", 13), valor("VALOR_ICMS", 13), valor("ISENTAS", 13),
               valor("OUTRAS", 13), numero("ALIQUOTA", 4), texto("SITUACAO", 1)});
    return r;
}

const Registro &Registro54()
{
    // QUANTIDADE is the one amount with three decimals; the other valor fields of this record use
    // the default of two.
    static const Registro r = tabela(
        "54", {fixo("TIPO", "54"), numero("DOCUMENTO", 14), numero("MODELO", 2), texto("SERIE", 3), numero("NUMERO", 6),
               numero("CFOP", 4), numero("CST", 3), numero("ITEM", 3), texto("PRODUTO", 14), valor("QUANTIDADE", 11, 3),
               valor("VALOR_PRODUTO", 12), valor("DESCONTO", 12), valor("BASE_ICMS", 12), zeros("BASE_ST", 12),
               valor("IPI", 12), numero("ALIQUOTA", 4)});
    return r;
}

const Registro &Registro60M()
{
    // The name "60M" identifies the table in error messages, while the line itself carries "60"
    // and then the subtype "M" as two fixed fields.
    static const Registro r = tabela(
        "60M", {fixo("TIPO", "60"), fixo("SUBTIPO", "M"), data("DATA"), texto("SERIE_ECF", 20), fixo("ORDEM", "001"),
                fixo("MODELO", "2D"), numero("COO_INICIAL", 6), numero("COO_FINAL", 6), numero("REDUCAO_Z", 6),
                numero("REINICIO", 3), valor("VENDA_BRUTA", 16), valor("GRANDE_TOTAL", 16), brancos("BRANCOS", 37)});
    return r;
}

const Registro &Registro60A()
{
    static const Registro r =
        tabela("60A", {fixo("TIPO", "60"), fixo("SUBTIPO", "A"), data("DATA"), texto("SERIE_ECF", 20),
                       texto("SITUACAO", 4), valor("VALOR", 12), brancos("BRANCOS", 79)});
    return r;
}

const Registro &Registro61()
{
    static const Registro r = tabela(
        "61", {fixo("TIPO", "61"), brancos("BRANCOS1", 14), brancos("BRANCOS2", 14), data("DATA"), fixo("MODELO", "02"),
               brancos("SERIE", 3), brancos("SUBSERIE", 2), numero("NUMERO_INICIAL", 6), numero("NUMERO_FINAL", 6),
               valor("VALOR_TOTAL", 13), valor("BASE_ICMS", 13), valor("VALOR_ICMS", 12), valor("ISENTAS", 13),
               valor("OUTRAS", 13), numero("ALIQUOTA", 4), brancos("BRANCO", 1)});
    return r;
}

const Registro &Registro70()
{
    // FRETE and SITUACAO are constants here, so the filling code sets neither. VALOR_TOTAL has 13
    // columns and the four amounts after it 14.
    static const Registro r = tabela(
        "70", {fixo("TIPO", "70"), texto("DOCUMENTO", 14), texto("INSCRICAO", 14), data("DATA"), texto("UF", 2),
               numero("MODELO", 2), texto("SERIE", 1), brancos("SUBSERIE", 2), numero("NUMERO", 6), numero("CFOP", 4),
               valor("VALOR_TOTAL", 13), valor("BASE_ICMS", 14), valor("VALOR_ICMS", 14), valor("ISENTAS", 14),
               valor("OUTRAS", 14), fixo("FRETE", "1"), fixo("SITUACAO", "N")});
    return r;
}

const Registro &Registro75()
{
    static const Registro r = tabela(
        "75", {fixo("TIPO", "75"), data("INICIO"), data("FIM"), texto("PRODUTO", 14), numero("NCM", 8),
               texto("DESCRICAO", 53), texto("UNIDADE", 6), zeros("ALIQUOTA_IPI", 5), zeros("ALIQUOTA_ICMS", 4),
               zeros("REDUCAO_BASE", 5), zeros("BASE_ST", 13)});
    return r;
}

const Registro &Registro90()
{
    // TOTAIS receives one text already assembled from ten-character blocks, so its 95 columns have
    // room for nine of them. The last column is fixed at "1" because a single record 90 is
    // written.
    static const Registro r = tabela("90", {fixo("TIPO", "90"), numero("CNPJ", 14), texto("INSCRICAO", 14),
                                            texto("TOTAIS", 95), fixo("QUANTIDADE_90", "1")});
    return r;
}

namespace
{

// the document the kind of counterpart gives to the record, as digits
QString digitosDocumento(Documento registro, const QString &pessoa, const QString &cnpj, const QString &cpf)
{
    const QString p = Aparar(pessoa);
    if (p == QLatin1String("J"))
        return SomenteNumeros(cnpj);
    // "P" counts as a natural person except in record 70, where it falls through to the empty
    // result and so to fourteen zeros.
    if (p == QLatin1String("F") || (p == QLatin1String("P") && registro != Documento::Registro70))
        return SomenteNumeros(cpf);
    return {};
}

} // namespace

bool DocumentoVazio(Documento registro, const QString &pessoa, const QString &cnpj, const QString &cpf)
{
    return digitosDocumento(registro, pessoa, cnpj, cpf).isEmpty();
}

QString CampoDocumento(Documento registro, const QString &pessoa, const QString &cnpj, const QString &cpf)
{
    const QString d = digitosDocumento(registro, pessoa, cnpj, cpf);
    if (d.isEmpty())
        return QString(14, QLatin1Char('0'));
    // Justifying pads but does not shorten, so a longer document has to be refused here to keep
    // the field at 14 characters.
    if (d.size() > 14)
        throw RegistroFixo::CampoInvalido(QStringLiteral("O documento %1 tem mais de 14 dígitos").arg(d));
    // The blank fill applies to the CNPJ only; a CPF in record 70 is still filled with zeros on
    // the left, its 11 digits becoming "000" and the digits.
    if (registro == Documento::Registro70 && Aparar(pessoa) == QLatin1String("J"))
        return d.leftJustified(14, QLatin1Char(' '));
    return d.rightJustified(14, QLatin1Char('0'));
}

QString CampoInscricao(Inscricao regra, const QString &pessoa, const QString &inscricao)
{
    const QString p = Aparar(pessoa);
    // The inbound record 50 has no exemption by kind of person: there "F" and "P" keep their
    // digits, and "ISENTO" comes only from a registration without digits.
    const bool isento = (regra == Inscricao::Saida50 && (p == QLatin1String("F") || p == QLatin1String("P"))) ||
                        (regra == Inscricao::Registro70 && p == QLatin1String("F"));
    const QString digitos = Aparar(SomenteNumerosEspacos(inscricao));
    return isento || digitos.isEmpty() ? QStringLiteral("ISENTO") : digitos;
}

QString CampoUF(const QString &uf, bool entrada, int cfop)
{
    // The test looks at the first digit of the CFOP, so 3102 inbound gives "EX" whatever state is
    // registered, while an outbound line keeps the state.
    if (entrada && QString::number(cfop).startsWith(QLatin1Char('3')))
        return QStringLiteral("EX");
    // A longer text keeps its last two characters, and an empty state becomes two blanks, so the
    // result has two characters in each case.
    return Aparar(uf).right(2).rightJustified(2, QLatin1Char(' '));
}

QString CampoModelo(const QString &modelo)
{
    // A code without digits, such as that of an invoice with no model, becomes "00". A code of
    // more than two digits is not shortened.
    return SomenteNumeros(modelo).rightJustified(2, QLatin1Char('0'));
}

long long CampoNumero(long long numero)
{
    // 123456789 becomes 456789. A negative number is passed on unchanged instead of being reduced
    // to a remainder.
    return numero < 0 ? numero : numero % 1000000;
}

QString CampoTelefone(const QString &ddd, const QString &fone)
{
    const QString numero = SomenteNumeros(fone);
    const QString area = SomenteNumeros(ddd);
    // a number typed with its area code keeps it; otherwise the register's
    // code goes before it (without the trunk zero)
    if (numero.size() >= 10 || area.isEmpty())
        return numero;
    QString codigo = area;
    // Stops at two digits so that the code itself is not eaten: "011" and "0011" both become "11",
    // and "11" stays as it is.
    while (codigo.size() > 2 && codigo.startsWith(QLatin1Char('0')))
        codigo.remove(0, 1);
    return codigo + numero;
}

QString CampoAliquota(const Decimal &aliquota)
{
    // Rounding comes before the range test, because 99.995 rounds to 100.00 and would need five
    // digits. The largest rate that passes is 99.99, written "9999".
    const Decimal a = aliquota.roundHalfUp(2);
    if (a.isNegative() || a >= Decimal(100))
        throw RegistroFixo::CampoInvalido(
            QStringLiteral("A alíquota %1 não cabe no campo de 4 posições").arg(a.toString(QLatin1Char(','))));
    return QString::number(static_cast<long long>(a.scaledTo(2))).rightJustified(4, QLatin1Char('0'));
}

} // namespace Sintegra
