/*
 * Turns the month's GIAM data into the complete list of text lines. Small helpers describe each
 * record as a list of fields, from which the positions are computed, and a writer fills one record
 * at a time and adds the type and source to the message of a value that does not fit. The sequence
 * is fixed: registration, CFOP totals, assessment, the constant records, then the adjustment
 * entries. Nothing is written to disk here, so an exception leaves the caller with no partial
 * list.
 */
#include "giam_file.h"

#include "core/utils/date_routines.h"
#include "core/utils/text_routines.h"

#include <vector>

using RegistroFixo::Campo;
using RegistroFixo::CampoInvalido;
using RegistroFixo::Linha;
using RegistroFixo::Registro;
using RegistroFixo::Tipo;

namespace
{

constexpr int kValor = 17;
// Must be as long as kValor, since zero() declares a field of that width with this text.
constexpr const char *kZeros = "00000000000000000";

// A field without its position; chaves() works that out from the widths before it.
struct Def {
    const char *nome;
    int largura;
    Tipo tipo;
    const char *fixo;
};

Def valor(const char *nome) { return {nome, kValor, Tipo::Valor, nullptr}; }
Def zero(const char *nome) { return {nome, kValor, Tipo::Alfa, kZeros}; }
Def brancos(const char *nome, int largura) { return {nome, largura, Tipo::Alfa, ""}; }
// The width is taken from the text itself, so the two cannot disagree: "0000" gives 4.
Def fixo(const char *nome, const char *texto) { return {nome, int(std::char_traits<char>::length(texto)), Tipo::Alfa, texto}; }
Def numero(const char *nome, int largura) { return {nome, largura, Tipo::Numerico, nullptr}; }

// "{", the type, the fields, "}"
Registro chaves(const char *nome, std::initializer_list<Def> defs)
{
    // Positions count from 1: the brace takes 1 and the type 2 and 3, so the first field starts at
    // 4. The closing brace falls on the final value of posicao, which is therefore also the
    // record's length. For 03 that is 4 + 4 + 5 x 17 = 93.
    std::vector<Campo> campos{{"ABRE", 1, 1, Tipo::Alfa, 0, "{"}, {"TIPO", 2, 2, Tipo::Alfa}};
    int posicao = 4;
    for (const Def &d : defs) {
        // Amount fields carry two decimals, the other kinds none.
        campos.push_back({d.nome, posicao, d.largura, d.tipo, d.tipo == Tipo::Valor ? 2 : 0, d.fixo});
        posicao += d.largura;
    }
    campos.push_back({"FECHA", posicao, 1, Tipo::Alfa, 0, "}"});
    return Registro(nome, posicao, std::move(campos));
}

const Registro &r01()
{
    // Built on the first call and kept for the whole run, so the reference returned stays valid;
    // the other record functions work the same way.
    static const Registro r = chaves("01", {numero("INSCRICAO", 14), numero("ANO_MES", 6), brancos("B1", 8),
                                            brancos("B2", 17), brancos("B3", 17)});
    return r;
}
const Registro &r02()
{
    static const Registro r =
        chaves("02", {fixo("ZEROS", "0000"), brancos("B1", 8), brancos("B2", 17), brancos("B3", 17), fixo("N", "N")});
    return r;
}
const Registro &r03()
{
    static const Registro r = chaves("03", {numero("CFOP", 4), valor("CONTABIL"), valor("BASE"), valor("ICMS"),
                                            valor("ISENTAS"), valor("OUTRAS")});
    return r;
}
const Registro &r04()
{
    static const Registro r = chaves("04", {valor("OUTROS_CREDITOS"), valor("ESTORNO_DEBITOS"), zero("Z1"),
                                            valor("SALDO_ANTERIOR"), valor("CREDOR_FINAL")});
    return r;
}
const Registro &r05()
{
    static const Registro r = chaves("05", {valor("OUTROS_DEBITOS"), valor("ESTORNO_CREDITOS")});
    return r;
}
const Registro &r06()
{
    static const Registro r = chaves("06", {zero("Z1"), zero("Z2")});
    return r;
}
// 07 to 11, and 10 and 30 of an adjustment entry: an amount, two zeros, "0000"
const Registro &rValorCodigo()
{
    // The name covers a group of types. The type actually written is put into TIPO by
    // Escritor::linha, so one layout serves them all.
    static const Registro r = chaves("07-11", {valor("VALOR"), zero("Z2"), zero("Z3"), fixo("CODIGO", "0000")});
    return r;
}
// 12 and 30 to 34: three zeros
const Registro &rTresZeros()
{
    static const Registro r = chaves("12-34", {zero("Z1"), zero("Z2"), zero("Z3")});
    return r;
}
const Registro &r90()
{
    static const Registro r = chaves("90", {{"DARE", 14, Tipo::Alfa, nullptr}, numero("PARCELA", 2),
                                            numero("RECEITA", 4), fixo("N", "N"), valor("VALOR")});
    return r;
}

class Escritor
{
public:
    // Keeps a reference to the caller's list, which must outlive the writer.
    explicit Escritor(QStringList &linhas) : linhas_(linhas) {}
    // fills and keeps one line; a value that does not fit names its record and source
    template <typename Preencher>
    void linha(const Registro &r, const char *tipo, const QString &origem, Preencher preencher)
    {
        // The line is added after escrever() has returned, so a refused value leaves no half-built
        // line in the list. The new exception keeps the layer's own reason at the end of its
        // message.
        try {
            Linha l = r.nova();
            l.set("TIPO", QString::fromLatin1(tipo));
            preencher(l);
            linhas_.append(r.escrever(l));
        } catch (const CampoInvalido &e) {
            throw CampoInvalido(QStringLiteral("GIAM, registro %1 (%2): %3").arg(QString::fromLatin1(tipo), origem, e.motivo()));
        }
    }
    // For records whose fields, apart from the type, all have fixed content.
    void vazio(const Registro &r, const char *tipo)
    {
        linha(r, tipo, QString(), [](Linha &) {});
    }

private:
    QStringList &linhas_;
};

// A blank code becomes "1658". A longer one is cut to the four positions of the field: " 12345 "
// gives "1234".
QString receita(const QString &codigo)
{
    const QString c = Aparar(codigo).left(4);
    return c.isEmpty() ? QStringLiteral("1658") : c;
}

} // namespace

QStringList LinhasGIAM(const DadosGIAM &d)
{
    // every DARE before anything else
    for (const AjusteGIAM &a : d.ajustes)
        if (a.ajuste == 2 && Aparar(a.dare).size() != 14)
            throw GIAMInvalida(QStringLiteral("O DARE Esta Lançado erro !!!Deve possuir 14 caracteres.\r"
                                              "Corrija o Lançamento e gere novamente a GIAM."));

    QStringList linhas{QString::fromLatin1(GIAM::kPrimeiraLinha)};
    Escritor e(linhas);
    e.linha(r01(), "01", QStringLiteral("empresa"), [&](Linha &l) {
        // Padding does not shorten, so left(14) cuts a longer registration to its first 14 digits.
        // With 123.456-7 the field is "00000001234567"; March 2024 gives the period "202403".
        l.set("INSCRICAO", SomenteNumeros(d.inscricao).rightJustified(14, QLatin1Char('0')).left(14))
            .set("ANO_MES", QString::number(d.ano).rightJustified(4, QLatin1Char('0')) +
                                QString::number(d.mes).rightJustified(2, QLatin1Char('0')));
    });
    e.vazio(r02(), "02");
    // lado goes into the source named by an error message, not into the line, so an inbound and an
    // outbound 03 look alike and differ by their place in the file.
    const auto cfops = [&](const QList<TotalCfopGIAM> &totais, const QString &lado) {
        for (const TotalCfopGIAM &t : totais)
            e.linha(r03(), "03", QStringLiteral("CFOP %1 das %2").arg(t.cfop).arg(lado), [&](Linha &l) {
                l.set("CFOP", static_cast<long long>(t.cfop))
                    .set("CONTABIL", t.contabil)
                    .set("BASE", t.base)
                    .set("ICMS", t.icms)
                    .set("ISENTAS", t.isentas)
                    .set("OUTRAS", t.outras);
            });
    };
    cfops(d.entradas, QStringLiteral("entradas"));
    cfops(d.saidas, QStringLiteral("saídas"));
    // A month without an assessment still gets its 04 and 05 lines, from default amounts.
    const ApuracaoGIAM a = d.apuracao.value_or(ApuracaoGIAM{});
    const QString apuracao = QStringLiteral("apuração de %1/%2").arg(d.mes).arg(d.ano);
    e.linha(r04(), "04", apuracao, [&](Linha &l) {
        l.set("OUTROS_CREDITOS", a.outrosCreditos)
            .set("ESTORNO_DEBITOS", a.estornoDebitos)
            .set("SALDO_ANTERIOR", a.saldoAnterior)
            .set("CREDOR_FINAL", a.credorFinal);
    });
    e.linha(r05(), "05", apuracao,
            [&](Linha &l) { l.set("OUTROS_DEBITOS", a.outrosDebitos).set("ESTORNO_CREDITOS", a.estornoCreditos); });
    e.vazio(r06(), "06");
    // VALOR is the one field of this layout without fixed content, so it is set even for these
    // constant lines.
    for (const char *tipo : {"07", "08", "09", "10", "11"})
        e.linha(rValorCodigo(), tipo, QString(), [](Linha &l) { l.set("VALOR", Decimal()); });
    for (const char *tipo : {"12", "30", "31", "32", "33", "34"})
        e.vazio(rTresZeros(), tipo);
    // These lines come in addition to the constant 10 and 30 above. The 30 of an entry uses the
    // layout with an amount and is 59 characters long, while the constant 30 has 55. Codes other
    // than 1, 2 and 4 write no line.
    for (const AjusteGIAM &j : d.ajustes) {
        const QString origem = QStringLiteral("lançamento %1").arg(j.numero);
        if (j.ajuste == 1 || j.ajuste == 4)
            e.linha(rValorCodigo(), j.ajuste == 1 ? "10" : "30", origem, [&](Linha &l) { l.set("VALOR", j.valor); });
        else if (j.ajuste == 2)
            e.linha(r90(), "90", origem, [&](Linha &l) {
                // The check at the top of the function has already ensured 14 characters after
                // trimming, so nothing is cut off here.
                l.set("DARE", Aparar(j.dare).left(14))
                    .set("PARCELA", Aparar(j.parcela))
                    .set("RECEITA", receita(j.codigoReceita))
                    .set("VALOR", j.valor);
            });
    }
    linhas.append(QString::fromLatin1(GIAM::kUltimaLinha));
    return linhas;
}

// Punctuation is dropped from both typed parts: "12.345-6" and "2024" give a name starting
// "GIAM-123456-2024-".
QString NomeArquivoGIAM(const QString &inscricao, const QString &anoDigitado, int mes)
{
    return QStringLiteral("GIAM-") + SomenteNumeros(inscricao) + QLatin1Char('-') + SomenteNumeros(anoDigitado) +
           QLatin1Char('-') + NomeMes(mes) + QStringLiteral(".txt");
}
