/*
 * Prints the outbound invoices of a period as a tax book in one of three variants, ICMS, IPI or
 * ST, through one code path. The variant picks the table and columns when LerLivroSaida reads and
 * the labels and amount columns when ImprimirLivroSaida prints, so both calls need the same one. A
 * single pass over the rows prints the detail and feeds two separate accumulators, one for the
 * totals line and one for the summaries, each with its own rule for which rows count. Doubts about
 * invoices that refer to receipts are collected on the way and returned to the caller.
 */
#include "exit_book.h"

#include "core/data/query.h"
#include "core/korvat/korvat.h"
#include "core/report/text_report.h"

namespace
{

// Literals here hold letters such as Ñ and ã, which print correctly only when decoded as UTF-8.
QString s(const char *utf8) { return QString::fromUtf8(utf8); }

const char kSoma[] = "###,###,##0.00";
constexpr int kLarguraSoma = 14;
constexpr int kPrimeiraLinha = 14;
constexpr int kLimiteDetalhe = 60;
constexpr int kLimiteResumo = 62;
// Lies below the detail limit of 60, so no detail row can occupy the line of the totals.
constexpr int kLinhaTotais = 62;

// Looks at the situation code alone. The row's own cancelada flag is a separate field, which
// noResumo tests as well.
bool cancelada(const LinhaLivroSaida &l) { return l.situacao == 2; }
bool inutilizada(const LinhaLivroSaida &l) { return l.situacao == 5; }
// the summaries take the invoices without receipt that were neither
// cancelled nor voided
bool noResumo(const LinhaLivroSaida &l) { return l.cupom == 0 && !l.cancelada && !cancelada(l) && !inutilizada(l); }

int cabecalho(TextReport &r, const EmpresaLivro &e, const ParametrosLivro &p, int folha)
{
    const int c12 = Estilo::Cpi12;
    const auto data = [](const QDate &d) { return d.toString(QStringLiteral("dd/MM/yyyy")); };
    r.ImpF(1, 1, ReguaLivro(), c12);
    r.ImpF(2, 1, s("|                                  R E G I S T R O  D E  S A I D A                             |"),
           c12 | Estilo::Negrito);
    // Each company line comes to the 96 columns of the grid, so the closing bar stands under the
    // corner of the rule. Here that is 17 for the label, 78 for the name and 1 for the bar; a
    // longer label needs a shorter name field.
    r.ImpF(3, 1, s("|Empresa.......: ") + PadL(e.RAZAO.left(78), 78, QLatin1Char(' '), PadDireita) + s("|"), c12);
    r.ImpF(4, 1,
           s("|Insc. Estadual: ") + PadL(e.INSCRICAO.left(21), 21, QLatin1Char(' '), PadDireita) + s(" CNPJ: ") +
               PadL(e.CNPJ.left(50), 50, QLatin1Char(' '), PadDireita) + s("|"),
           c12);
    r.ImpF(5, 1,
           s("|Folha.........: ") + Direita(QString::number(folha), 4, QLatin1Char('0')) +
               s("         MES OU PERIODO/ANO :") + data(p.inicio) + s(" a ") + data(p.fim) +
               QString(22, QLatin1Char(' ')) + s("|"),
           c12);
    static const char *const colunas[] = {
        "+------------------------+---------+-----------+----+------------------------------------------+",
        "|  DOCUMENTOS FISCAIS    |         |CODIFICACAO|    |         VALORES   FISCAIS/OBS.           |",
        "+---+-----+--------+--+--+  VALOR  +----+------+    +------------------------+-----------------+",
        "|   |SERIE|        |D |  |         |    |      |ICMS| OP. COM DEBITO IMPOSTO |OP.S/ DEB.IMPOSTO|",
        "|ESP|SUB- | NUMERO |I |UF|CONTABIL |CONT|FISCAL|IPI +---------+-----+--------+--------+--------+",
        "|   |SERIE|        |A |  |         |    |      |    |BASE     |ALIQ.|IMPOSTO |ISENTAS |  OUTRAS|",
        "|   |     |        |  |  |         |    |      |    |CALCULO  |     |DEBITADO|Ñ TRIB. |        |",
        "+---+-----+--------+--+--+---------+----+------+----+---------+-----+--------+--------+--------+",
    };
    int n = 6;
    for (const char *c : colunas)
        r.ImpF(n++, 1, s(c), c12);
    return kPrimeiraLinha;
}

QString linhaGrupo(int digito)
{
    // Only first digits 5 and 6 have a title; any other digit answers an empty string.
    switch (digito) {
    case 5:
        return s("  5000 - SAIDAS OU PRESTACOES DE SERVICOS PARA O ESTADO");
    case 6:
        return s("  6000 - SAIDAS OU PRESTACOES DE SERVICOS PARA OUTROS ESTADOS");
    default:
        return QString();
    }
}

// the sums of the ICMS variant: with exempt and other amounts
void somasICMS(LinhaDoLivro &l, const SomasLivro &v, bool estado)
{
    // State lines start their first three sums further left than CFOP lines, at 36, 50 and 61
    // instead of 42, 53 and 64, to stand under the headings of cabecalhoEstado. Exempt and other
    // keep their columns in both.
    l.valor(estado ? 36 : 42, v.contabil, s(kSoma), kLarguraSoma);
    l.valor(estado ? 50 : 53, v.base, s(kSoma), kLarguraSoma);
    l.valor(estado ? 61 : 64, v.imposto, s(kSoma), kLarguraSoma);
    l.valor(75, v.isentas, s(kSoma), kLarguraSoma);
    l.valor(86, v.outras, s(kSoma), kLarguraSoma);
}

void somasImposto(LinhaDoLivro &l, const SomasLivro &v, bool estado)
{
    // Same columns as somasICMS, without exempt and other, for which the IPI and ST queries select
    // a constant 0.
    l.valor(estado ? 36 : 42, v.contabil, s(kSoma), kLarguraSoma);
    l.valor(estado ? 50 : 53, v.base, s(kSoma), kLarguraSoma);
    l.valor(estado ? 61 : 64, v.imposto, s(kSoma), kLarguraSoma);
}

QString cabecalhoEstado(VarianteSaida v)
{
    // ST leaves the switch and takes the return below it, so the function has a result on every
    // path.
    switch (v) {
    case VarianteSaida::ICMS:
        return s("|  UF  ESTADO                   VLR.CONTABIL    BASE CALCULO     ICMS        ISENTAS    OUTRAS |");
    case VarianteSaida::IPI:
        return s("|  UF  ESTADO                   VLR.CONTABIL    BASE CALCULO     IPI                           |");
    case VarianteSaida::ST:
        break;
    }
    return s("|  UF  ESTADO                   VLR.CONTABIL    BASE CALCULO     ICMS ST                       |");
}

// the reference of an invoice issued for a fiscal-printer receipt, and
// what is wrong with it
void referenciaCupom(LinhaDoLivro &l, const LinhaLivroSaida &d, QStringList &avisos)
{
    // Stands where other rows have base, rate and tax. Numbers are padded with zeros: ecf 2 and
    // cupom 1234 print as 002 and 0001234.
    l.texto(55, s("NOTA FISCAL REFERENCIADA ECF:") + Direita(QString::number(d.ecf), 3, QLatin1Char('0')) +
                    s(" CUPOM FISCAL :") + Direita(QString::number(d.cupom), 7, QLatin1Char('0')));
    // The two checks are independent, so one row can add both warnings, and an invoice with
    // several book rows adds them once per row. Neither changes what is printed.
    if (d.cfop != 5929 && d.cfop != 6929)
        avisos << s("Atenção: CFOP Errado !!! ") + QString::number(d.numero);
    if (d.situacao != 8)
        avisos << s("Atenção: Situação do Documento Errado  !!!\nCodigo dever ser = 8\nNumero Lançamento :") +
                      QString::number(d.numero);
}

// Names of one variant's table and of its amount columns, spliced into the query text because a
// bound parameter cannot stand for a table or column. A "0" marks an amount the variant does not
// have.
struct Tabela {
    const char *tabela, *base, *aliquota, *imposto, *isentas, *outras;
};

Tabela tabelaDe(VarianteSaida v)
{
    switch (v) {
    case VarianteSaida::ICMS:
        return {"NF_SAIDA_ESCRITURA", "BASE_CALCULO", "ALIQUOTA", "VALOR_ICMS", "ISENTAS", "OUTRAS"};
    case VarianteSaida::IPI:
        return {"NF_SAIDA_ESCRITURA_IPI", "BASE_CALCULO_IPI", "ALIQUOTA", "IPI", "0", "0"};
    case VarianteSaida::ST:
        break;
    }
    return {"NF_SAIDA_ESCRITURA_ST", "BASE_CALCULO_SUBSTITUICAO", "ALIQUOTA_INTERNA", "ICMS_SUBSTITUICAO", "0", "0"};
}

// A "0" goes into the select list as a bare constant, without the table alias. Every variant thus
// yields the same number of columns, and the reading loop needs no case of its own.
QString coluna(const char *c) { return QString::fromLatin1(c) == QLatin1String("0") ? s("0") : s("E.") + s(c); }

} // namespace

FonteLivroSaida LerLivroSaida(Connection &c, int empresa, const QDate &inicio, const QDate &fim, VarianteSaida v)
{
    // every book row of the month's invoices: a customer or city not found
    // leaves the state empty, never the row out of the book
    const Tabela t = tabelaDe(v);
    ::Query q(&c);
    // Placeholder %1 is the table and %2 to %6 are base, rate, tax, exempt and other, in the order
    // ler expects after VALOR_CONTABIL. Company and dates stay bound parameters.
    q.setSQL(QStringLiteral(
                 "SELECT N.NF, N.NUMERO, N.SITUACAO_DOCUMENTO, N.CUPOM, N.ECF, N.SERIE, C.UF, N.CANCELADA, N.EMISSAO, "
                 "E.CFOP, E.VALOR_CONTABIL, %2, %3, %4, %5, %6 FROM %1 E "
                 "JOIN NF_SAIDA N ON N.EMPRESA = E.EMPRESA AND N.NUMERO = E.NUMERO "
                 "LEFT JOIN CLIENTE K ON K.CLIENTE = N.CLIENTE LEFT JOIN CIDADE C ON C.CIDADE = K.CIDADE "
                 "WHERE N.EMPRESA = :EMPRESA AND N.EMISSAO BETWEEN :INICIO AND :FIM "
                 "ORDER BY N.NF, N.NUMERO, E.SEQUENCIA")
                 .arg(QString::fromLatin1(t.tabela), coluna(t.base), coluna(t.aliquota), coluna(t.imposto),
                      coluna(t.isentas), coluna(t.outras)));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("INICIO"), inicio);
    q.setParam(QStringLiteral("FIM"), fim);
    q.Open();
    FonteLivroSaida f;
    f.linhas.reserve(q.rows().size());
    using namespace dbvalue;
    for (const Row &row : q.rows()) {
        LinhaLivroSaida l;
        l.nf = int(toInt(row[0]));
        l.numero = int(toInt(row[1]));
        l.situacao = int(toInt(row[2]));
        l.cupom = int(toInt(row[3]));
        l.ecf = int(toInt(row[4]));
        l.serie = toString(row[5]).trimmed();
        l.uf = toString(row[6]).trimmed();
        // Only an S counts as cancelled, with blanks around it trimmed first; any other content
        // reads as false.
        l.cancelada = toString(row[7]).trimmed() == QLatin1String("S");
        l.emissao = toDate(row[8]);
        l.cfop = int(toInt(row[9]));
        // Column 10 is VALOR_CONTABIL and the five spliced columns follow it up to 15; a column
        // added before it shifts this start.
        l.ler(row, 10);
        f.linhas.push_back(std::move(l));
    }
    q.Close();
    f.nomes = LerNomesLivro(c);
    return f;
}

QStringList ImprimirLivroSaida(TextReport &r, const EmpresaLivro &empresa, const ParametrosLivro &p, VarianteSaida v,
                               const FonteLivroSaida &fonte)
{
    const bool icms = v == VarianteSaida::ICMS;
    // The ST variant prints ICMS as its tax label too; only IPI has its own.
    const QString imposto = v == VarianteSaida::IPI ? s("IPI") : s("ICMS");
    PaginasLivro pg(r, empresa, p, s("REGISTRO DE SAIDAS"), kLimiteDetalhe,
                    [&](int folha) { return cabecalho(r, empresa, p, folha); });
    pg.Abrir();

    // Warnings do not stop the book: it prints to the end and the caller gets them in row order.
    QStringList avisos;
    SomasLivro livro;
    ResumoLivro resumo;
    for (const LinhaLivroSaida &d : fonte.linhas) {
        // Every row takes exactly one line, whatever its state, so reserving a single line is
        // enough.
        pg.Reservar();
        LinhaDoLivro l;
        l.texto(3, s("NF"));
        l.esquerda(6, d.serie, 5);
        l.esquerda(12, QString::number(d.nf), 8);
        // Only the day is printed, in two digits, so the 5th shows as 05; month and year stand in
        // the period of the page header.
        l.direita(21, d.emissao.isValid() ? QString::number(d.emissao.day()) : QString(), 2, QLatin1Char('0'));
        l.esquerda(24, d.uf, 2);
        // Cancelled and voided rows keep series, number, day and state, so the document still
        // appears in the book, but show a word instead of amounts.
        if (cancelada(d)) {
            l.texto(30, s("cancelada"));
        } else if (inutilizada(d)) {
            l.texto(30, s("inutilizada"));
        } else {
            l.valor(30, d.valorContabil, s("###,##0.00"), 9);
            l.esquerda(45, QString::number(d.cfop), 4);
            l.texto(50, imposto);
            if (d.cupom != 0) {
                referenciaCupom(l, d, avisos);
            } else {
                const QString mascara = s("##,###,##0.00");
                l.valor(55, d.base, mascara, 11);
                l.valor(65, d.aliquota, s("#0.00"), 5);
                l.valor(70, d.imposto, mascara, 11);
                if (icms) {
                    l.valor(80, d.isentas, mascara, 11);
                    l.valor(89, d.outras, mascara, 11);
                }
                // Reached only by rows whose tax amounts are printed. An invoice for a receipt
                // shows its accounting value, yet adds nothing to the totals line.
                livro += d.somas();
            }
        }
        pg.Imprimir(l);
        pg.Linha += 1;
        // This test is made apart from the printing branches, because the summaries also leave out
        // rows whose cancelada flag is set.
        if (noResumo(d))
            resumo.somar(d.cfop, d.uf, d.somas());
    }

    LinhaDoLivro totais;
    // A total needs more digits than a single row, so its field is wider and starts further left:
    // 13 characters from column 27, against 9 from column 30 in the detail.
    totais.valor(27, livro.contabil, s("##,###,##0.00"), 13);
    totais.valor(54, livro.base, s("##,###,##0.00"), 13);
    totais.valor(70, livro.imposto, s("#,###,##0.00"), 12);
    if (icms) {
        totais.valor(80, livro.isentas, s("#,###,##0.00"), 12);
        totais.valor(89, livro.outras, s("#,###,##0.00"), 12);
    }
    // Printed once, at a fixed line of the last detail page, with the sums of the whole book and
    // not of that page. It has to come before NovaPagina, which leaves this page.
    pg.Imprimir(kLinhaTotais, totais);

    pg.setLimite(kLimiteResumo);
    pg.NovaPagina();
    r.ImpF(14, 1,
           s("                           RESUMO DE OPERACOES E PRESTACOES POR CODIGO FISCAL                   "),
           Estilo::Cpi12);
    r.ImpF(16, 1,
           s(" COD. FISCAL - DESCRICAO DO CODIGO                    TIPO   VLR.CONTABIL      BASE CALC.     IMP. DEBIT.   "
             "ISENT/N.TRIB.         OUTRAS"),
           EstiloCondensado());
    pg.Linha = 18;
    FormaResumo f;
    f.linhaGrupo = linhaGrupo;
    // Here a group with a single CFOP gets a sub-total as well. With no blank line before it and a
    // step of three, a counter at 30 prints the sub-total on 30 and goes on at 33.
    f.subTotalSempre = true;
    f.antesSubTotal = 0;
    f.aposSubTotal = 3;
    f.antesTotal = 0;
    // The sums function and the state heading must come from the same variant, or amounts would
    // stand under the wrong titles.
    f.somas = icms ? somasICMS : somasImposto;
    f.cabecalhoEstado = cabecalhoEstado(v);
    ImprimirResumoCfop(pg, resumo, fonte.nomes, f);
    ImprimirResumoEstado(pg, resumo, fonte.nomes, f);
    pg.Encerrar();
    return avisos;
}
