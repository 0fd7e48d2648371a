/*
 * Turns an invoice already read into the lines of the legacy text file: records of fields
 * separated by bars, each opened by a tag. A writer made for one call first builds the access key,
 * then appends the records in a fixed order, from identification to the closing messages, and
 * collects lines and user warnings in one Arquivo. The tax records of a product line come from
 * free functions that depend only on their arguments. Many fields are cut to a capacity rather
 * than refused, while a series or number that cannot go into the key raises ErroArquivoTexto, and
 * then no lines are returned.
 */
#include "nfe_text_layout.h"

#include "core/korvat/korvat.h"
#include "core/report/format_float.h"
#include "core/utils/identifiers.h"
#include "core/utils/nfe_key.h"
#include "core/utils/text_routines.h"

#include <QRegularExpression>

namespace ArquivoTextoNFe {

namespace {

const QString kValor = QStringLiteral("##########0.00");
const QChar kSep = QLatin1Char('|');

// a field cut to its capacity (0: no capacity)
QString cap(const QString &v, int capacidade) { return capacidade > 0 ? v.left(capacidade) : v; }

QString limpo(const QString &v) { return RemoverCaracteresEspeciais(v); }
QString digitos(const QString &v) { return SomenteNumeros(Aparar(v)); }
QString zeros(const QString &v, int n) { return PadL(v, n, QLatin1Char('0'), PadEsquerda); }
QString zerosDireita(const QString &v, int n) { return PadL(v, n, QLatin1Char('0'), PadDireita); }
QString zeros(long long v, int n) { return zeros(QString::number(v), n); }

// "TAG|" + each field followed by "|"; the last one without it when
// semUltimo is set
QString registro(const QString &tag, const QStringList &campos, bool semUltimo = false)
{
    QString r = tag + kSep;
    // An empty field still gets its bar, so the fields after it keep their position: tag "X" with
    // "a", "" and "b" gives "X|a||b|", or "X|a||b" with semUltimo.
    for (qsizetype i = 0; i < campos.size(); ++i) {
        r += campos[i];
        if (!semUltimo || i + 1 < campos.size())
            r += kSep;
    }
    return r;
}

// Formats with two decimals, then cuts from the right, so a capacity that is too small drops the
// last digits without an error: 18 at capacity 5 is "18.00", while 100 would become "100.0".
QString valor(const Decimal &v, int capacidade = 15) { return cap(Numero(kValor, v), capacidade); }

// An invalid date gives an empty text, and so an empty field.
QString data(const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// Case and surrounding blanks are ignored. A value other than F or J fails both tests, so callers
// have a third case in which neither document record is written.
bool fisica(const QString &pessoa) { return Aparar(pessoa).toUpper() == QLatin1String("F"); }
bool juridica(const QString &pessoa) { return Aparar(pessoa).toUpper() == QLatin1String("J"); }

// the per-line amounts: base x rate / 100, not rounded
Decimal imposto(const Decimal &base, const Decimal &aliquota) { return base * aliquota.divide(Decimal(100), 10); }

QString crt(const QString &enquadramento)
{
    // Only the first two characters count. A code outside these three leaves the field empty
    // instead of assuming a regime.
    const QString e = enquadramento.left(2);
    if (e == QLatin1String("01"))
        return QStringLiteral("1");
    if (e == QLatin1String("02") || e == QLatin1String("03"))
        return QStringLiteral("3");
    return {};
}

// a message text: its lines trimmed and joined, then cleaned
QString mensagem(const QString &texto)
{
    // A record is one line of the file, so a line break inside a message would split record Z in
    // two. The lines are joined with nothing between them.
    static const QRegularExpression quebra(QStringLiteral("\r\n|\r|\n"));
    QString junto;
    for (const QString &linha : texto.split(quebra))
        junto += Aparar(linha);
    return Aparar(limpo(junto));
}

// Serves a single call: a_ collects the result, so running gerar() twice on one object would
// append all the records again. It keeps references to the data and the options, which must
// outlive it.
class Escritor
{
public:
    Escritor(const Dados &d, const Opcoes &o) : d_(d), o_(o), entrada_(d.nota.origem == Origem::Entrada) {}

    Arquivo gerar()
    {
        // Runs first because record A prints the whole identifier and record B its last digit. It
        // also throws before any line has been added.
        chave();
        add(QStringLiteral("NOTA FISCAL|1|"));
        add(QStringLiteral("A|2.00|") + a_.identificador);
        identificacao();
        emitente();
        destinatario();
        produtos();
        total();
        frete();
        parcelas();
        add(registro(QStringLiteral("Z"), {mensagem(d_.nota.mensagemFiscal), mensagem(d_.nota.mensagemAdicional)}));
        return a_;
    }

private:
    void add(const QString &linha) { a_.linhas << linha; }

    void chave()
    {
        const Nota &n = d_.nota;
        bool ok = false;
        // A blank or non-numeric series stops the run here, since the key takes the series as a
        // number.
        const int serie = Aparar(n.serie).toInt(&ok);
        if (!ok)
            throw ErroArquivoTexto(
                QStringLiteral("A série \"%1\" da nota fiscal não é um número: o arquivo não foi gerado.")
                    .arg(Aparar(n.serie)));
        const QString uf = CodigoUF(Aparar(d_.emitente.endereco.uf));
        try {
            // The invoice number is passed twice, the second time as the key's numeric code;
            // record B repeats that code padded to eight digits.
            a_.identificador = GerarChaveNFe(uf.toInt(), d_.emitente.cnpj, 55, n.emissao, serie, int(n.nf), 1,
                                             int(n.nf));
        } catch (const ErroChaveNFe &e) {
            throw ErroArquivoTexto(e.mensagem());
        }
        // Eight digits are the limit of the numeric code: 99999999 passes, while 100000000, zero
        // and negative numbers are refused.
        if (n.nf > 99999999 || n.nf <= 0)
            throw ErroArquivoTexto(QStringLiteral("O número fiscal %1 não cabe no código numérico da chave de acesso.")
                                       .arg(n.nf));
    }

    void identificacao()
    {
        const Nota &n = d_.nota;
        const QString emissao = data(n.emissao);
        const QString versao = Aparar(o_.versao);
        // Invoice 1234 has the numeric code "00001234" here and the plain "1234" further on. The
        // issue date fills two date fields, followed by the time taken from the options. The last
        // digit of the identifier is the key's check digit, so it has to come from the key just
        // made.
        add(registro(QStringLiteral("B"),
                     {cap(CodigoUF(Aparar(d_.emitente.endereco.uf)), 2), cap(zeros(n.nf, 8), 9),
                      cap(n.naturezaOperacao, 60),
                      Aparar(n.tipoPagamento) == QLatin1String("P") ? QStringLiteral("1") : QStringLiteral("0"),
                      QStringLiteral("55"), cap(Aparar(n.serie), 3), cap(QString::number(n.nf), 9), emissao, emissao,
                      o_.hora.toString(QStringLiteral("HH:mm:ss")), entrada_ ? QStringLiteral("0") : QStringLiteral("1"),
                      cap(d_.emitente.endereco.municipio, 7), o_.paisagem ? QStringLiteral("2") : QStringLiteral("1"),
                      QStringLiteral("1"), a_.identificador.right(1), o_.homologacao ? QStringLiteral("2") : QStringLiteral("1"),
                      QStringLiteral("1"), QStringLiteral("3"),
                      cap(o_.homologacao ? QStringLiteral("TESTE ") + versao : versao, 20)}));
    }

    // C05 and E05: the address of a party
    QStringList endereco(const Endereco &e, const QString &numero, const QString &fone) const
    {
        // Outbound, a short postal code is filled with zeros on the right, so "89010" becomes
        // "89010000". Inbound it goes out with its digits as they are, and the city name is not
        // cleaned either.
        const QString cep = digitos(e.cep);
        return {cap(limpo(e.logradouro), 60), cap(numero, 60), QString(), cap(limpo(e.bairro), 60),
                cap(e.municipio, 7), cap(entrada_ ? e.nomeMunicipio : limpo(e.nomeMunicipio), 60), cap(e.uf, 2),
                cap(entrada_ ? cep : zerosDireita(cep, 8), 8), cap(e.pais, 4), cap(e.nomePais, 60), cap(fone, 10)};
    }

    void emitente()
    {
        // The telephone is the area code padded to two digits plus the number as stored, without
        // the reduction to digits that the recipient's gets.
        const Emitente &e = d_.emitente;
        add(registro(QStringLiteral("C"), {cap(limpo(e.razao).left(60), 60), cap(limpo(e.fantasia).left(60), 60),
                                           cap(digitos(e.ie), 14), QString(), cap(e.im, 15), cap(e.cnae, 7),
                                           crt(e.enquadramento)}));
        add(registro(QStringLiteral("C02"), {cap(digitos(e.cnpj), 14)}));
        add(registro(QStringLiteral("C05"),
                     endereco(e.endereco, e.endereco.numero, zeros(e.endereco.ddd, 2) + e.endereco.fone)));
    }

    void destinatario()
    {
        const Destinatario &d = d_.destinatario;
        // A natural person gets an empty state registration and a CPF record, a company its
        // registration and a CNPJ record. With any other type the registration is kept and no
        // document record follows.
        const bool pf = fisica(d.pessoa);
        add(registro(QStringLiteral("E"), {cap(limpo(d.razao).left(60), 60), pf ? QString() : cap(digitos(d.ie), 14),
                                           QString()}));
        if (juridica(d.pessoa))
            add(registro(QStringLiteral("E02"), {cap(digitos(d.cnpj), 14)}));
        else if (pf)
            add(registro(QStringLiteral("E03"), {cap(digitos(d.cpf), 11)}));
        QString numero = d.endereco.numero;
        // Only an outbound address has its blank house number replaced by "0"; inbound, it stays
        // as stored.
        if (!entrada_) {
            numero = Aparar(numero);
            if (numero.isEmpty())
                numero = QStringLiteral("0");
        }
        const QString fone = zeros(d.endereco.ddd, 2) + zeros(digitos(d.endereco.fone), 8);
        // Unlike the issuer's C05, this address record ends without a bar.
        add(registro(QStringLiteral("E05"), endereco(d.endereco, numero, fone), true));
    }

    void produtos()
    {
        int contador = 0;
        for (const Item &i : d_.itens) {
            // Items are numbered from 1 in the order of d_.itens, whatever number they had in the
            // database.
            add(QStringLiteral("H|%1||").arg(++contador));
            const QString medida = cap(limpo(i.medida).left(4), 6);
            // The discount is per unit, so it comes off before multiplying: value 10.00, discount
            // 1.00 and quantity 3 give a unit price of 9.0000000000 and a line total of 27.00.
            const Decimal unitario = i.valor - i.desconto;
            // inbound: the cleaned bar code as it is (no blank fill: an empty code stays empty)
            const QString cean = entrada_ ? cap(limpo(i.ean13), 14) : QString();
            add(registro(QStringLiteral("I"),
                         {cap(i.produto, 60), cean, cap(limpo(i.descricao), 120), cap(zeros(limpo(i.ncm), 8), 8),
                          QString(), cap(QString::number(i.cfop), 4), medida,
                          cap(Numero(QStringLiteral("###########0.0000"), i.qtd), 12),
                          cap(Numero(QStringLiteral("###########0.0000000000"), unitario), 18),
                          cap(Numero(QStringLiteral("###########0.00"), unitario * i.qtd), 15), QString(), medida,
                          cap(Numero(QStringLiteral("##########0.0000"), i.qtd), 12),
                          cap(Numero(QStringLiteral("##########0.0000000000"), unitario), 18), QString(), QString(),
                          QString(), QString(), QStringLiteral("1"), QString(), QString()}));
            a_.linhas << RegistrosIcms(i, d_.nota.origem) << RegistrosIpi(i);
            if (i.cstPis == 3)
                a_.avisos << QStringLiteral("Pis e Cofins CST=03-99 falta programacao !!");
            a_.linhas << RegistrosPis(i) << RegistrosCofins(i);
        }
        // An inbound invoice without items only gets a warning; its remaining records are still
        // written.
        if (entrada_ && d_.itens.empty())
            a_.avisos << QStringLiteral("falta os itens da nota fiscal !!!");
    }

    void total()
    {
        const Nota &n = d_.nota;
        add(QStringLiteral("W|"));
        const QString zero = QStringLiteral("0.00");
        // The totals are those stored on the invoice, not sums of the item records. The last field
        // is n.total for inbound and n.valorContabil for outbound invoices.
        add(registro(QStringLiteral("W02"),
                     {valor(n.bcIcms), valor(n.icms), zero, zero, valor(n.totalProdutos), valor(n.frete),
                      valor(n.seguro), valor(n.desconto), QString(), valor(n.ipi), valor(n.pis), valor(n.cofins),
                      QString(), valor(entrada_ ? n.total : n.valorContabil)}));
    }

    void frete()
    {
        const Nota &n = d_.nota;
        const Transportador &t = d_.transportador;
        add(registro(QStringLiteral("X"), {n.tipoFrete.left(1)}));
        // Type "9" means no freight, so the carrier and vehicle records are left out; the volumes
        // in X26 are written either way.
        if (n.tipoFrete != QLatin1String("9")) {
            add(registro(QStringLiteral("X03"),
                         {cap(limpo(t.nome), 60), cap(digitos(t.inscricao), 14), cap(limpo(t.endereco), 60),
                          cap(t.uf, 2), cap(entrada_ ? t.cidade : limpo(t.cidade), 60)}));
            // X03 is written even when no carrier was found, but a document record needs both an
            // existing carrier and a known person type.
            if (t.existe && juridica(t.pessoa))
                add(registro(QStringLiteral("X04"), {cap(digitos(t.cnpj), 14)}));
            else if (t.existe && fisica(t.pessoa))
                add(registro(QStringLiteral("X05"), {cap(digitos(t.cpf), 11)}));
            add(registro(QStringLiteral("X18"), {cap(limpo(t.placa), 8), cap(limpo(t.placaUf), 2), cap(limpo(t.antt), 20)}));
        }
        const QString volumes = Numero(QStringLiteral("#######0"), n.volumes);
        add(registro(QStringLiteral("X26"),
                     {volumes, n.especie, n.marca, volumes, Numero(QStringLiteral("#######0.000"), n.pesoLiquido),
                      Numero(QStringLiteral("#######0.000"), n.pesoBruto)}));
    }

    void parcelas()
    {
        const Nota &n = d_.nota;
        // A plan with no instalments counts as one, which also keeps the division below from
        // dividing by zero.
        const int quantas = n.parcelasPlano < 1 ? 1 : n.parcelasPlano;
        const Decimal cada = n.valorContabil.divide(Decimal(quantas), 2, Decimal::Rounding::HalfEven);
        // The even share serves only this test; the Y07 amounts come from the stored instalments.
        // An inbound value of 0.01 over 3 instalments rounds to 0.00, so the whole Y group is left
        // out. Outbound, the group is always written.
        if (entrada_ && cada.sign() <= 0)
            return;
        const QString mascara = QStringLiteral("########0.00");
        add(QStringLiteral("Y|"));
        add(registro(QStringLiteral("Y02"), {zeros(n.pedido, 7), Numero(mascara, n.valorContabil), QString(), QString(),
                                             Numero(mascara, n.valorContabil)}));
        for (const Parcela &p : d_.parcelas) {
            QDate vencimento = p.vencimento;
            // Only outbound due dates are moved: one earlier than the issue date is replaced by it
            // in the file, and the warning shows the date as stored. With issue on the 10th and
            // due date on the 5th, Y07 carries the 10th.
            if (!entrada_ && n.emissao > vencimento) {
                a_.avisos << QStringLiteral("Vencimento da Fatura menor que a emissão nota fiscal !!!\n"
                                            "Vencimento da Fatura :%1\nEmissão da Nota :%2")
                                 .arg(vencimento.toString(QStringLiteral("dd/MM/yyyy")),
                                      n.emissao.toString(QStringLiteral("dd/MM/yyyy")));
                vencimento = n.emissao;
            }
            add(registro(QStringLiteral("Y07"), {zeros(p.fatura, 7), data(vencimento), Numero(mascara, p.valor)}));
        }
    }

    // References, not copies: GerarArquivo's arguments live until gerar() has returned, and a_ is
    // handed back by value.
    const Dados &d_;
    const Opcoes &o_;
    const bool entrada_;
    Arquivo a_;
};

} // namespace

QString Numero(const QString &mascara, const Decimal &v)
{
    // Any comma left in the formatted text becomes a point, so amounts reach the file with a point
    // whatever the mask produced.
    return FormatFloat(mascara, v, QLatin1Char('.'), QLatin1Char(',')).replace(QLatin1Char(','), QLatin1Char('.'));
}

QStringList RegistrosIcms(const Item &i, Origem origem)
{
    const QString o = QStringLiteral("0");
    // The tax is worked out here from base and rate: a base of 150.00 at 18 gives "27.00".
    const QString vBC = valor(i.bcIcms), pICMS = valor(i.aliquotaIcms, 5),
                  vICMS = valor(imposto(i.bcIcms, i.aliquotaIcms));
    auto vazios = [](int n) { return QStringList(n, QString()); };
    QString r;
    switch (i.cstIcms) {
    case 0:
        r = registro(QStringLiteral("N02"), {o, QStringLiteral("00"), QStringLiteral("3"), vBC, pICMS, vICMS});
        break;
    case 10:
        r = registro(QStringLiteral("N03"),
                     {o, QStringLiteral("10"), QStringLiteral("1"), vBC, pICMS, vICMS, i.modalidadeBcSt.left(1), QString(),
                      QString(), valor(i.bcSubstituicao), valor(i.aliquotaSubstituicao, 5),
                      valor(imposto(i.bcSubstituicao, i.aliquotaSubstituicao))});
        break;
    case 20:
        // Inbound leaves the five amount fields empty but keeps their bars, so both forms of N04
        // have seven fields. Outbound, the stored percentage is the part of the base that is
        // taxed, so the reduction is the rest: 60 stored gives "40.00".
        if (origem == Origem::Entrada)
            r = registro(QStringLiteral("N04"), QStringList{o, QStringLiteral("20")} + vazios(5));
        else // a whole reduction is "100.00": the field holds six characters
            r = registro(QStringLiteral("N04"), {o, QStringLiteral("20"), QStringLiteral("3"),
                                                 valor(Decimal(100) - i.baseCalculoIcms, 6), vBC, pICMS, vICMS});
        break;
    case 30:
        r = registro(QStringLiteral("N05"), QStringList{o, QStringLiteral("30")} + vazios(6));
        break;
    case 40:
    case 41:
    case 50:
    case 51:
        // These codes share one record and carry no amounts; the code itself tells them apart.
        r = registro(QStringLiteral("N06"), {o, QString::number(i.cstIcms)});
        break;
    case 60:
        r = registro(QStringLiteral("N08"), {o, QStringLiteral("60"), QStringLiteral("0.00"), QStringLiteral("0.00")});
        break;
    case 70:
        r = registro(QStringLiteral("N09"), QStringList{o, QStringLiteral("70")} + vazios(10));
        break;
    case 90:
        r = registro(QStringLiteral("N10"), QStringList{o, QStringLiteral("90")} + vazios(11));
        break;
    case 101:
        r = registro(QStringLiteral("N10c"), {o, QStringLiteral("101"), valor(i.aliquotaIcms), vICMS});
        break;
    case 102:
    case 103:
    case 300:
    case 400:
        r = registro(QStringLiteral("N10d"), {o, QString::number(i.cstIcms)});
        break;
    case 201:
    case 202:
    case 203:
        break;
    case 500:
        r = registro(QStringLiteral("N10g"), {o, QStringLiteral("500"), QString(), QStringLiteral("0.00"),
                                              QStringLiteral("0.00")},
                     true);
        break;
    default:
        // An unlisted code returns nothing at all, not even the M and N lines that open the
        // groups.
        return {};
    }
    QStringList linhas{QStringLiteral("M|"), QStringLiteral("N|")};
    // A code that made no record must not add a blank line to the file.
    if (!r.isEmpty())
        linhas << r;
    return linhas;
}

QStringList RegistrosIpi(const Item &i)
{
    static const QString naoTributados = QStringLiteral("01-02-03-04-05-51-52-53-54-55");
    QStringList linhas{QStringLiteral("O|||||00")};
    // The code is stored as a number, so its leading zero is put back: 1 is written as "01".
    const QString cst = zeros(QString::number(i.cstIpi), 2);
    if (naoTributados.contains(QString::number(i.cstIpi)))
        linhas << registro(QStringLiteral("O08"), {cst});
    else
        linhas << registro(QStringLiteral("O07"), {cst, valor(imposto(i.bcIpi, i.aliquotaIpi))}, true)
               << registro(QStringLiteral("O10"), {valor(i.bcIpi), valor(i.aliquotaIpi)}, true);
    // A taxed line has two records after the opening one: with code 50, base 100.00 and rate 5
    // they are "O07|50|5.00" and "O10|100.00|5.00".
    return linhas;
}

namespace {

// PIS ("Q") and COFINS ("S") share their records
QStringList contribuicao(const QChar letra, int cstNumero, const Decimal &base, const Decimal &aliquota)
{
    // The letter is the only difference between the two taxes: it opens the group line and starts
    // each record tag.
    const QString g = QString(letra);
    QStringList linhas{g + kSep};
    const QString cst = zeros(QString::number(cstNumero), 2);
    const Decimal valorImposto = imposto(base, aliquota);
    // Codes 1 and 2 put everything in one record: base 200.00 at 1.65 gives
    // "Q02|01|200.00|1.65|3.30". Codes 4 and 6 to 9 carry only the code. Code 99 splits the amount
    // from its base and rate over two records. Other codes leave just the group line.
    switch (cstNumero) {
    case 1:
    case 2:
        linhas << registro(g + QStringLiteral("02"), {cst, valor(base), valor(aliquota), valor(valorImposto)}, true);
        break;
    case 4:
    case 6:
    case 7:
    case 8:
    case 9:
        linhas << registro(g + QStringLiteral("04"), {cst});
        break;
    case 99:
        linhas << registro(g + QStringLiteral("05"), {cst, valor(valorImposto)}, true)
               << registro(g + QStringLiteral("07"), {valor(base), valor(aliquota)}, true);
        break;
    default:
        break;
    }
    return linhas;
}

} // namespace

QStringList RegistrosPis(const Item &i) { return contribuicao(QLatin1Char('Q'), i.cstPis, i.bcPis, i.aliquotaPis); }

QStringList RegistrosCofins(const Item &i)
{
    return contribuicao(QLatin1Char('S'), i.cstCofins, i.bcCofins, i.aliquotaCofins);
}

// A new writer for each call keeps lines and warnings of one invoice out of the next.
// ErroArquivoTexto passes through to the caller.
Arquivo GerarArquivo(const Dados &dados, const Opcoes &opcoes) { return Escritor(dados, opcoes).gerar(); }

} // namespace ArquivoTextoNFe
