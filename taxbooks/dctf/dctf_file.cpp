/*
 * Builds the DCTF of one month as fixed-width text lines and writes them to disk. The Registro
 * functions describe each line's fields by name, position and width; GeradorDCTF::Gerar checks the
 * dates, derives the values shared by the lines, then fills the records in file order through
 * gravar, which also counts the R lines for the trailer. Each declared tax gives a pair, R10 with
 * the debit and R11 with its payment. Missing IRPJ or CSLL rates only add a notice and skip the
 * pair, while a negative amount or an unusable periodicity throws DCTFInvalida. The content stays
 * in memory until GravarDCTF receives its lines.
 */
#include "dctf_file.h"

#include "core/korvat/korvat.h"
#include "core/utils/date_routines.h"
#include "core/utils/text_routines.h"

#include <vector>

using RegistroFixo::Campo;
using RegistroFixo::Linha;
using RegistroFixo::Registro;
using RegistroFixo::Tipo;

namespace
{

// The field carries its own text, so the code that fills a line never sets it; the same goes for
// zeros and brancos.
Campo fixo(const char *nome, int posicao, int largura, const char *texto)
{
    return {nome, posicao, largura, Tipo::Alfa, 0, texto};
}
Campo zeros(const char *nome, int posicao, int largura) { return {nome, posicao, largura, Tipo::Numerico, 0, ""}; }
Campo brancos(const char *nome, int posicao, int largura) { return {nome, posicao, largura, Tipo::Alfa, 0, ""}; }
// a text cut to the width, blank-filled on the right
Campo texto(const char *nome, int posicao, int largura)
{
    return {nome, posicao, largura, Tipo::Alfa, 0, nullptr, true};
}
Campo numero(const char *nome, int posicao, int largura) { return {nome, posicao, largura, Tipo::Numerico}; }
Campo data(const char *nome, int posicao) { return {nome, posicao, 8, Tipo::Data}; }
Campo valor(const char *nome, int posicao) { return {nome, posicao, 14, Tipo::Valor, 2}; }

// the first positions of every R line: type, company, period
std::vector<Campo> inicioR(const char *tipo, std::vector<Campo> resto)
{
    // These fields cover positions 1 to 32, so the fields in `resto` must begin at 33. CNPJ and
    // ANO_MES are the two that inicioLinhaR fills.
    std::vector<Campo> c{fixo("TIPO", 1, 3, tipo), texto("CNPJ", 4, 14), numero("ANO_MES", 18, 6),
                         zeros("ZEROS_24", 24, 9)};
    c.insert(c.end(), resto.begin(), resto.end());
    return c;
}

// R10 and R11 share positions 1 to 70
std::vector<Campo> debito(const char *tipo, std::vector<Campo> resto)
{
    // The common part ends at position 70 (56 + 15 - 1), so what R10 and R11 add begins at 71. The
    // field names here are those gerarImposto sets for both records.
    std::vector<Campo> c = inicioR(tipo, {texto("GRUPO", 33, 2), numero("CODIGO_RECOLHIMENTO", 35, 6),
                                          texto("PERIODICIDADE", 41, 1), numero("ANO", 42, 4),
                                          numero("PERIODO", 46, 2), zeros("ZEROS_48", 48, 8),
                                          zeros("ZEROS_56", 56, 15)});
    c.insert(c.end(), resto.begin(), resto.end());
    return c;
}

// digits zero-filled on the left to the width, cut to it
QString numeroCortado(const QString &v, int largura)
{
    // The cut keeps the leading digits: at width 6, "123" becomes "000123" and "12345678" becomes
    // "123456".
    return PadL(SomenteNumeros(v), largura, QLatin1Char('0')).left(largura);
}
// digits filled with "0" on the right, cut to the width
QString numeroADireita(const QString &v, int largura)
{
    // At width 4, "12" becomes "1200" and a seven-digit CNAE such as "1234567" becomes "1234".
    return PadL(SomenteNumeros(v), largura, QLatin1Char('0'), PadDireita).left(largura);
}
QString doisDigitos(int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

QString letraPeriodicidade(const ImpostoDCTF &i)
{
    // Only the first letter counts, so " mensal" and "M" both give "M"; a blank register field
    // gives an empty string, which gerarImposto refuses.
    const QString p = i.periodicidade.trimmed();
    return p.isEmpty() ? QString() : p.left(1).toUpper();
}

// Takes a percent of b, rounded to cents with ties going to the even cent: 3% of 0.50 is 0.015 and
// gives 0.02, while 3% of 1.50 is 0.045 and gives 0.04.
Decimal porCento(const Decimal &a, const Decimal &b) { return (a * b).divide(Decimal(100), 2, Decimal::Rounding::HalfEven); }

} // namespace

const Registro &RegistroCabecalhoDCTF()
{
    // Positions count from 1 and the fields follow each other without gaps: the last one starts at
    // 365 with width 10 and ends at 374, the record's length. A change of one width moves every
    // later position and the length. The record is built on the first call and shared afterwards,
    // as in the functions below.
    static const Registro r(
        "Header", 374,
        {fixo("TIPO", 1, 5, "DCTFM"), brancos("BRANCOS_6", 6, 7), numero("ANO", 13, 4), fixo("VERSAO", 17, 4, "1830"),
         fixo("ZERO_21", 21, 1, "0"), texto("CNPJ", 22, 14), fixo("ZERO_36", 36, 1, "0"),
         fixo("PROGRAMA", 37, 3, "250"), texto("RAZAO", 40, 60), texto("UF", 100, 2), zeros("ZEROS_102", 102, 11),
         zeros("ZEROS_113", 113, 2), numero("ANO_REFERENCIA", 115, 4), numero("MES_REFERENCIA", 119, 2),
         zeros("ZEROS_121", 121, 11), data("DATA_INICIAL", 132), data("DATA_FINAL", 140),
         zeros("ZEROS_148", 148, 10), brancos("BRANCOS_158", 158, 207), zeros("ZEROS_365", 365, 10)});
    return r;
}

const Registro &RegistroR01DCTF()
{
    // INICIO and FIM hold day and month only; the year is already in ANO_MES.
    static const Registro r("R01", 85,
                            inicioR("R01", {numero("INICIO", 33, 4), numero("FIM", 37, 4), zeros("ZEROS_41", 41, 13),
                                            fixo("SITUACAO", 54, 1, "2"), fixo("QUALIFICACAO", 55, 2, "07"),
                                            zeros("ZEROS_57", 57, 19), brancos("BRANCOS_76", 76, 10)}));
    return r;
}

const Registro &RegistroR02DCTF()
{
    // State and postal code appear twice, under separate names, because a field is set by its
    // name; GerarR2 gives both copies the same value.
    static const Registro r(
        "R02", 388,
        inicioR("R02", {texto("RAZAO", 33, 115), numero("CNAE", 148, 4), texto("ENDERECO", 152, 40),
                        numero("NUMERO", 192, 6), brancos("BRANCOS_198", 198, 21), texto("BAIRRO", 219, 20),
                        texto("CIDADE", 239, 50), texto("UF", 289, 2), texto("CEP", 291, 8),
                        texto("DDD_FONE", 299, 4), texto("FONE", 303, 8), texto("DDD_FAX", 311, 4),
                        texto("FAX", 315, 8), fixo("FIXO_323", 323, 6, "000001"), texto("UF_2", 329, 2),
                        texto("CEP_2", 331, 8), texto("EMAIL", 339, 40), brancos("BRANCOS_379", 379, 10)}));
    return r;
}

const Registro &RegistroR03DCTF()
{
    // The responsible person fills positions 33 to 172 and the accountant 173 to 329. Each has a
    // second telephone pair, which GerarR3 fills with the first one again.
    static const Registro r(
        "R03", 339,
        inicioR("R03",
                {texto("RESPONSAVEL_NOME", 33, 60), texto("RESPONSAVEL_CPF", 93, 11),
                 numero("RESPONSAVEL_DDD", 104, 4), numero("RESPONSAVEL_FONE", 108, 8), zeros("ZEROS_116", 116, 5),
                 numero("RESPONSAVEL_DDD_2", 121, 4), numero("RESPONSAVEL_FONE_2", 125, 8),
                 texto("RESPONSAVEL_EMAIL", 133, 40), texto("CONTADOR_NOME", 173, 60),
                 texto("CONTADOR_CPF", 233, 11), texto("CONTADOR_CRC", 244, 15), texto("CONTADOR_UF", 259, 2),
                 numero("CONTADOR_DDD", 261, 4), numero("CONTADOR_FONE", 265, 8), zeros("ZEROS_273", 273, 5),
                 numero("CONTADOR_DDD_2", 278, 4), numero("CONTADOR_FONE_2", 282, 8),
                 texto("CONTADOR_EMAIL", 290, 40), brancos("BRANCOS_330", 330, 10)}));
    return r;
}

const Registro &RegistroR10DCTF()
{
    // Only the amount is particular to R10; the tax and its period are in the part built by
    // debito.
    static const Registro r("R10", 98,
                            debito("R10", {valor("VALOR", 71), zeros("ZEROS_85", 85, 4), brancos("BRANCOS_89", 89, 10)}));
    return r;
}

const Registro &RegistroR11DCTF()
{
    // CODIGO_RECEITA has 4 positions while CODIGO_RECOLHIMENTO in the shared part has 6; both are
    // cut from the same register code.
    static const Registro r(
        "R11", 187,
        debito("R11", {data("DATA_APURACAO", 71), texto("CNPJ_PAGAMENTO", 79, 14), numero("CODIGO_RECEITA", 93, 4),
                       data("DATA_PAGAMENTO", 97), brancos("BRANCOS_105", 105, 17), valor("VALOR_PRINCIPAL", 122),
                       zeros("ZEROS_136", 136, 28), valor("VALOR_TOTAL", 164), brancos("BRANCOS_178", 178, 10)}));
    return r;
}

const Registro &RegistroTrailerDCTF()
{
    // Does not use inicioR: the type has two characters here, so the CNPJ starts at 3, and there
    // is no period.
    static const Registro r("T9", 102,
                            {fixo("TIPO", 1, 2, "T9"), texto("CNPJ", 3, 14), numero("QUANTIDADE", 17, 6),
                             zeros("ZEROS_23", 23, 9), fixo("FIXO_32", 32, 5, "00001"), brancos("BRANCOS_37", 37, 66)});
    return r;
}

// Gives the number, within the year, of the period that holds the month, or nothing for a month
// outside 1 to 12 or an unknown letter. The integer division rounds up: month 5 is two-month
// period 3 (6 / 2), quarter 2 (7 / 3), four-month period 2 (8 / 4) and half-year 1 (10 / 6).
std::optional<int> NumeroPeriodoDCTF(QChar periodicidade, int mes)
{
    if (mes < 1 || mes > 12)
        return std::nullopt;
    switch (periodicidade.toUpper().unicode()) {
    case u'M':
        return mes;
    case u'B':
        return (mes + 1) / 2;
    case u'T':
        return (mes + 2) / 3;
    case u'Q':
        return (mes + 3) / 4;
    case u'S':
        return (mes + 5) / 6;
    default:
        return std::nullopt;
    }
}

// Applies the tax rate to the presumed base and adds 10% of the part of the base above 60,000.
// With revenue 1,000,000, base rate 8 and tax rate 15, the base is 80,000, the tax 12,000 and the
// addition 2,000, so 14,000 in all. A base of exactly 60,000 has no addition. Each percentage is
// rounded to cents before the next step uses it.
Decimal ValorIRPJ(const Decimal &receita, const Decimal &aliquotaBc, const Decimal &aliquotaImposto)
{
    static const Decimal limite(60000);
    const Decimal base = porCento(aliquotaBc, receita);
    Decimal v = porCento(aliquotaImposto, base);
    if (base > limite)
        v += porCento(Decimal(10), base - limite);
    return v;
}

Decimal ValorCSLL(const Decimal &receita, const Decimal &aliquotaBc, const Decimal &aliquotaImposto)
{
    // Three roundings in sequence: the revenue, the base, then the tax. Revenue 100,000 with rates
    // 12 and 9 gives a base of 12,000 and a tax of 1,080.
    return porCento(aliquotaImposto, porCento(aliquotaBc, ArredondarDinheiro(receita)));
}

Decimal ValorContribuicao(const Decimal &receita, const Decimal &aliquotaImposto)
{
    // There is no presumed base here: the revenue passed in is already the assessment's base
    // column, so the tax rate applies to it directly.
    return porCento(aliquotaImposto, receita);
}

DCTFInvalida::DCTFInvalida(const QString &motivo) : std::runtime_error(motivo.toStdString()), motivo_(motivo) {}

GeradorDCTF::GeradorDCTF(const DadosDCTF &dados) : d_(dados) {}

// Returns the question to put to the user, or an empty string when there is nothing to ask: a
// final date of 31/12/2024 gives none, 01/01/2025 gives the text. An invalid date also gives none,
// as VerificarDatasDCTF is what rejects it. Nothing here stops the generation.
QString AvisoDCTFWeb(const QDate &final_)
{
    if (!final_.isValid() || final_ < QDate(2025, 1, 1))
        return {};
    return QStringLiteral("A partir do período de 01/2025 a DCTF mensal foi substituída pela DCTFWeb: o IRPJ, a CSLL, "
                          "o PIS/Pasep e a COFINS de %1 são declarados no MIT da DCTFWeb e a Receita Federal não "
                          "aceita este arquivo para o período.\n\nGerar o arquivo mesmo assim ?")
        .arg(final_.toString(QStringLiteral("MM/yyyy")));
}

void VerificarDatasDCTF(const QDate &inicial, const QDate &final_)
{
    if (!inicial.isValid() || !final_.isValid())
        throw DCTFInvalida(QStringLiteral("Data inválida !!!"));
    // Equal dates pass.
    if (inicial > final_)
        throw DCTFInvalida(QStringLiteral("A data inicial é posterior à data final !!!"));
}

ConteudoDCTF GeradorDCTF::Gerar()
{
    // Runs before anything is derived, since year, month and last day all come from the final
    // date.
    VerificarDatasDCTF(d_.dataInicial, d_.dataFinal);
    // Content and counter start afresh, so a second call on the same object does not add to the
    // first one's lines.
    conteudo_ = {};
    linhasR_ = 0;
    cnpj_ = SomenteNumeros(d_.empresa.cnpj);
    ano_ = d_.dataFinal.year();
    mes_ = d_.dataFinal.month();
    // The month's real last day, not the day of dataFinal; the header and R01 use it to declare
    // the whole month.
    ultimoDia_ = DiasNoMes(mes_, ano_);
    anoMes_ = QString::number(ano_).rightJustified(4, QLatin1Char('0')) + doisDigitos(mes_);
    GerarCabecalho();
    GerarR1();
    GerarR2();
    GerarR3();
    GerarR10();
    // Must come last, as it writes the count the earlier steps have built up.
    GerarTriller();
    return conteudo_;
}

void GeradorDCTF::gravar(const Registro &r, const Linha &l, bool linhaR)
{
    conteudo_.linhas << r.escrever(l);
    // Header and trailer pass false, so QUANTIDADE counts R lines only: three for R01 to R03 plus
    // two for each tax declared, 11 when all four are.
    if (linhaR)
        ++linhasR_;
}

Linha GeradorDCTF::inicioLinhaR(const Registro &r) const
{
    // Serves R lines only, as the header and the trailer have no ANO_MES field.
    Linha l = r.nova();
    l.set("CNPJ", cnpj_).set("ANO_MES", anoMes_);
    return l;
}

void GeradorDCTF::GerarCabecalho()
{
    const Registro &r = RegistroCabecalhoDCTF();
    Linha l = r.nova();
    // Both dates are built from the final date's month, so dataInicial is not what goes into
    // DATA_INICIAL.
    l.set("ANO", ano_)
        .set("CNPJ", cnpj_)
        .set("RAZAO", d_.empresa.razao)
        .set("UF", d_.empresa.uf)
        .set("ANO_REFERENCIA", ano_)
        .set("MES_REFERENCIA", mes_)
        .set("DATA_INICIAL", QDate(ano_, mes_, 1))
        .set("DATA_FINAL", QDate(ano_, mes_, ultimoDia_));
    gravar(r, l, false);
}

void GeradorDCTF::GerarR1()
{
    const Registro &r = RegistroR01DCTF();
    Linha l = inicioLinhaR(r);
    // Day then month: February 2024 gives "0102" and "2902".
    l.set("INICIO", QStringLiteral("01") + doisDigitos(mes_)).set("FIM", doisDigitos(ultimoDia_) + doisDigitos(mes_));
    gravar(r, l);
}

void GeradorDCTF::GerarR2()
{
    const EmpresaDCTF &e = d_.empresa;
    const Registro &r = RegistroR02DCTF();
    Linha l = inicioLinhaR(r);
    // Reduced to digits first, so that a mask does not take up the field's 8 positions.
    const QString cep = SomenteNumeros(e.cep);
    l.set("RAZAO", e.razao)
        .set("CNAE", numeroADireita(e.cnae, 4))
        .set("ENDERECO", e.endereco)
        .set("NUMERO", numeroCortado(e.numero, 6))
        .set("BAIRRO", e.bairro)
        .set("CIDADE", e.cidade)
        .set("UF", e.uf)
        .set("CEP", cep)
        .set("DDD_FONE", e.dddFone)
        .set("FONE", e.fone)
        .set("DDD_FAX", e.dddFone)
        .set("FAX", e.fax)
        .set("UF_2", e.uf)
        .set("CEP_2", cep)
        .set("EMAIL", e.email);
    gravar(r, l);
}

void GeradorDCTF::GerarR3()
{
    const PessoaDCTF &p = d_.responsavel, &c = d_.contador;
    const Registro &r = RegistroR03DCTF();
    Linha l = inicioLinhaR(r);
    const QString dddResponsavel = numeroCortado(p.dddFone, 4), foneResponsavel = numeroADireita(p.fone, 8);
    const QString dddContador = numeroCortado(c.dddFone, 4), foneContador = numeroCortado(c.fone, 8);
    // The CPFs are text fields, so their punctuation has to be removed here; with it, a CPF would
    // not fit the 11 positions.
    l.set("RESPONSAVEL_NOME", p.nome)
        .set("RESPONSAVEL_CPF", SomenteNumeros(p.cpf))
        .set("RESPONSAVEL_DDD", dddResponsavel)
        .set("RESPONSAVEL_FONE", foneResponsavel)
        .set("RESPONSAVEL_DDD_2", dddResponsavel)
        .set("RESPONSAVEL_FONE_2", foneResponsavel)
        .set("RESPONSAVEL_EMAIL", p.email)
        .set("CONTADOR_NOME", c.nome)
        .set("CONTADOR_CPF", SomenteNumeros(c.cpf))
        .set("CONTADOR_CRC", c.crc)
        .set("CONTADOR_UF", c.uf)
        .set("CONTADOR_DDD", dddContador)
        .set("CONTADOR_FONE", foneContador)
        .set("CONTADOR_DDD_2", dddContador)
        .set("CONTADOR_FONE_2", foneContador)
        .set("CONTADOR_EMAIL", c.email);
    gravar(r, l);
}

void GeradorDCTF::GerarR10()
{
    // This order is the order of the tax groups in the file: 01, 05, 06 and 07.
    GerarIRPJ();
    GerarCSLL();
    GerarPIS();
    GerarCOFINS();
}

// Stops at the first rate missing, so a tax gives at most one notice. False means that the caller
// writes neither R10 nor R11 for it, and the rest of the file still goes on.
bool GeradorDCTF::aliquotasInformadas(const QString &nome, const ImpostoDCTF &imposto)
{
    if (imposto.aliquotaBc.isZero()) {
        conteudo_.avisos << QStringLiteral("Informe a aliquota da base de cálculo %1 no cadastro do imposto !").arg(nome);
        return false;
    }
    if (imposto.aliquotaImposto.isZero()) {
        conteudo_.avisos << QStringLiteral("Informe a aliquota do imposto %1 no cadastro do imposto !").arg(nome);
        return false;
    }
    return true;
}

void GeradorDCTF::GerarIRPJ()
{
    // a month without an assessment row reads both rates as zero
    ImpostoDCTF i = d_.irpj;
    // Works on a copy, so the rates in d_ stay as read. Zeroing them makes aliquotasInformadas
    // refuse the tax: without an assessment it gets a notice and no lines, not a debit of zero.
    if (!i.apurado)
        i.aliquotaBc = i.aliquotaImposto = Decimal();
    if (aliquotasInformadas(QStringLiteral("IRPJ"), i))
        gerarImposto("01", QStringLiteral("IRPJ"), i, ValorIRPJ(i.receita, i.aliquotaBc, i.aliquotaImposto), false);
}

void GeradorDCTF::GerarCSLL()
{
    ImpostoDCTF i = d_.csll;
    // Same rule as for IRPJ: no assessment row, no CSLL lines.
    if (!i.apurado)
        i.aliquotaBc = i.aliquotaImposto = Decimal();
    if (aliquotasInformadas(QStringLiteral("CSLL"), i))
        gerarImposto("05", QStringLiteral("CSLL"), i, ValorCSLL(i.receita, i.aliquotaBc, i.aliquotaImposto), false);
}

void GeradorDCTF::GerarPIS()
{
    const ImpostoDCTF &i = d_.pis;
    // Unlike IRPJ and CSLL, the rates are not checked and a month without an assessment counts as
    // revenue zero, so the R10 and R11 pair is still written, with amount zero. COFINS below does
    // the same.
    gerarImposto("06", QStringLiteral("PIS"), i, ValorContribuicao(i.apurado ? i.receita : Decimal(), i.aliquotaImposto),
                 true);
}

void GeradorDCTF::GerarCOFINS()
{
    const ImpostoDCTF &i = d_.cofins;
    gerarImposto("07", QStringLiteral("COFINS"), i,
                 ValorContribuicao(i.apurado ? i.receita : Decimal(), i.aliquotaImposto), true);
}

// Writes one tax's R10 and R11. All the checks come before the first gravar, so a refused tax
// never leaves an R10 without its R11. With `pagamentoMensal` the period number is the month
// itself.
void GeradorDCTF::gerarImposto(const char *grupo, const QString &nome, const ImpostoDCTF &imposto,
                               const Decimal &valor, bool pagamentoMensal)
{
    // Zero passes; only an amount below zero is refused.
    if (valor.isNegative())
        throw DCTFInvalida(QStringLiteral("O valor do imposto %1 é negativo (%2): confira a apuração e o cadastro do "
                                          "imposto !!!")
                               .arg(nome, valor.toString(2, QLatin1Char(','))));
    const QString letra = letraPeriodicidade(imposto);
    // PIS/Pasep and COFINS are declared by the month whatever their letter
    const std::optional<int> periodo =
        letra.isEmpty() ? std::nullopt : NumeroPeriodoDCTF(letra.front(), mes_);
    // The lookup above skips an empty letter, as front() needs at least one character; testing for
    // it first gives a blank field its own message instead of the one for an unknown letter.
    if (letra.isEmpty())
        throw DCTFInvalida(QStringLiteral("Informe a periodicidade do imposto %1 no cadastro do imposto !!!").arg(nome));
    if (!periodo)
        throw DCTFInvalida(QStringLiteral("A periodicidade \"%1\" do imposto %2 não é Mensal, Bimestral, Trimestral, "
                                          "Quadrimestral nem Semestral: corrija o cadastro do imposto !!!")
                               .arg(imposto.periodicidade.trimmed(), nome));
    // For March, a quarterly IRPJ gets period 1, while PIS/Pasep and COFINS get 3 even if their
    // register letter is T. Their letter must still be a valid one to get this far.
    const int numeroPeriodo = pagamentoMensal ? mes_ : *periodo;
    const QString codigo = SomenteNumeros(imposto.codigoRecolhimento);

    // Fills the positions R10 and R11 share, so both lines name the same tax, code and period;
    // only the periodicity letter may differ between them.
    const auto preencher = [&](const Registro &r, const QString &periodicidade) {
        Linha l = inicioLinhaR(r);
        l.set("GRUPO", QString::fromLatin1(grupo))
            .set("CODIGO_RECOLHIMENTO", numeroCortado(codigo, 6))
            .set("PERIODICIDADE", periodicidade)
            .set("ANO", ano_)
            .set("PERIODO", doisDigitos(numeroPeriodo));
        return l;
    };
    const Registro &r10 = RegistroR10DCTF();
    Linha debito = preencher(r10, letra);
    debito.set("VALOR", valor);
    gravar(r10, debito);

    const Registro &r11 = RegistroR11DCTF();
    // The letter has to agree with the period number, which is the month for PIS/Pasep and COFINS.
    Linha pagamento = preencher(r11, pagamentoMensal ? QStringLiteral("M") : letra);
    pagamento.set("DATA_APURACAO", d_.dataFinal)
        .set("CNPJ_PAGAMENTO", cnpj_)
        .set("CODIGO_RECEITA", numeroCortado(codigo, 4))
        .set("DATA_PAGAMENTO", d_.dataFinal)
        .set("VALOR_PRINCIPAL", valor)
        .set("VALOR_TOTAL", valor);
    gravar(r11, pagamento);
}

void GeradorDCTF::GerarTriller()
{
    const Registro &r = RegistroTrailerDCTF();
    Linha l = r.nova();
    // The trailer does not count itself: with every tax declared the file has 13 lines and this
    // says 11.
    l.set("CNPJ", cnpj_).set("QUANTIDADE", linhasR_);
    gravar(r, l, false);
}

// Takes lines already formatted and writes them in the order given. Gerar itself touches no file,
// so an error while generating comes before any output exists.
void GravarDCTF(const QString &caminho, const QStringList &linhas)
{
    RegistroFixo::ArquivoSaida arquivo(caminho);
    for (const QString &l : linhas)
        arquivo.gravar(l);
    arquivo.fechar();
}
