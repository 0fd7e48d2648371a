/*
 * Reads a company's inbound ICMS book rows for a period and prints them as a paged book, detail
 * first and summaries after. LerLivroEntrada gathers everything from the database, so
 * ImprimirLivroEntrada works from the filled record alone. While printing, one PaginasLivro holds
 * the shared line counter and page number and calls cabecalho back for the book header, and the
 * detail and summary code moves its counter. The sums build up during the detail loop, so the
 * summaries can only be printed once the last row has been through it.
 */
#include "entry_book.h"

#include "core/data/query.h"
#include "core/korvat/korvat.h"
#include "core/report/text_report.h"

namespace
{

QString s(const char *utf8) { return QString::fromUtf8(utf8); }

const char kValor[] = "###,##0.00";
const char kSoma[] = "###,###,##0.00";
// The width equals the length of kSoma, 14 characters; change the mask and the width together.
constexpr int kLarguraSoma = 14;
constexpr int kPrimeiraLinha = 13;
constexpr int kLimiteDetalhe = 60;
constexpr int kLimiteResumo = 64;

bool cancelada(int situacao) { return situacao == 2 || situacao == 3; }

QString data(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// the code of fiscal values: 1 with credit, 2 exempt or not taxed, 3 other
QString codigoValoresFiscais(const LinhaLivroEntrada &l)
{
    // The first positive amount decides, so the order of the tests matters: tax 0, exempt 100 and
    // other 50 give 2, while any positive tax gives 1 whatever the rest holds. A row with no
    // positive amount falls through to 2 as well.
    if (l.imposto.sign() > 0)
        return QStringLiteral("1");
    if (l.isentas.sign() > 0)
        return QStringLiteral("2");
    if (l.outras.sign() > 0)
        return QStringLiteral("3");
    return QStringLiteral("2");
}

int cabecalho(TextReport &r, const EmpresaLivro &e, const ParametrosLivro &p, int folha)
{
    const int c17 = EstiloCondensado();
    const auto linha = [&](int n, const QString &esquerda, const char *quadro) {
        LinhaDoLivro l;
        l.texto(1, esquerda);
        if (quadro)
            l.texto(56, s(quadro));
        r.ImpF(n, 1, l.str(), c17);
    };
    linha(1, QLatin1Char('+') + QString(134, QLatin1Char('-')) + QLatin1Char('+'), nullptr);
    r.ImpF(2, 1, s("|                R E G I S T R O  D E  E N T R A D A"), Estilo::Cpi12 | Estilo::Negrito);
    r.ImpF(2, 56, s("|(A) - CODIGO DE VALORES FISCAIS                        |"), c17);
    // The name is cut to 40 characters before it is padded, so a long one cannot run into the box
    // at column 56.
    linha(3, s("|Empresa.......: ") + PadL(e.RAZAO.left(40), 40, QLatin1Char(' '), PadDireita),
          "|1 - OPERACOES COM CREDITO IMPOSTO                      |");
    linha(4,
          s("|Insc. Estadual: ") + PadL(e.INSCRICAO.left(20), 20, QLatin1Char(' '), PadDireita) + s(" CNPJ: ") +
              PadL(e.CNPJ.left(18), 18, QLatin1Char(' '), PadDireita),
          "|2 - OPER. SEM CREDITO DO IMPOSTO - ISENTAS/ NAO TRIBUT.|");
    linha(5,
          s("|Folha.........: ") + Direita(QString::number(folha), 4, QLatin1Char('0')) +
              s("         MES OU PERIODO/ANO :") + data(p.inicio) + s(" a ") + data(p.fim) + QString(22, QLatin1Char(' ')),
          "|3 - OPER. SEM CREDITO DO IMPOSTO - OUTRAS              |");
    static const char *const colunas[] = {
        "+----------+-------------------------------------------------+----------------+-----------+--------------------------------------------+",
        "|          |           DOCUMENTOS FISCAIS                    |                |CODIFICACAO|          VALORES FISCAIS                   |",
        "| DATA     +---+-----+--------+-------- --+------------------+---+------------+----+------+----+---+--------------+------+-------------|",
        "|          |   |SERIE|        |  DATA     |                  |   |   VALOR    |    |      |ICMS|   | BASE CALCULO |      | IMPOSTO     |",
        "| ENTRADA  |ESP|SUB- |NUMERO  |   DO      |   CODIGO         |UF |   CONTABIL |    |FISCAL|    |COD| VALOR DA     |ALIQ. | CREDITADO   |",
        "|          |   |SERIE|        |DOCUMENTO  |  EMITENTE        |ORG|            |    |      |IPI |(a)| OPERACAO     |      |             |",
        "+----------+---+-----+--------+-----------+------------------+---+------------+----+------+----+---+--------------+------+-------------+",
    };
    int n = 6;
    for (const char *c : colunas)
        r.ImpF(n++, 1, s(c), c17);
    return kPrimeiraLinha;
}

void detalhe(PaginasLivro &pg, const LinhaLivroEntrada &d)
{
    // Start columns are on the 12-per-inch grid, but widths count condensed characters. That is
    // how the 18 characters of the CNPJ fit between column 31 and the state at column 45.
    pg.Reservar();
    LinhaDoLivro l;
    l.esquerda(2, data(d.entrada), 10);
    l.esquerda(13, d.serie, 3);
    l.direita(17, QString::number(d.nf), 7);
    l.esquerda(23, data(d.emissao), 10);
    l.direita(31, d.cnpj, 18);
    l.direita(45, d.uf, 2);
    l.valor(47, d.valorContabil, s(kValor), 12);
    l.direita(60, QString::number(d.cfop), 5);
    // A cancelled row keeps its document data, accounting value and CFOP; the words take the place
    // of the tax columns. It has no supplier line, so the counter moves by one instead of two.
    if (cancelada(d.situacao)) {
        l.texto(72, s("C A N C E L A D A"));
        pg.Imprimir(l);
        pg.Linha += 1;
        return;
    }
    l.texto(65, s("ICMS"));
    l.texto(69, codigoValoresFiscais(d));
    l.valor(72, d.base, s(kValor), 12);
    l.valor(82, d.aliquota, s("#0.00"), 5);
    l.valor(88, d.imposto, s(kValor), 11);
    pg.Imprimir(l);
    LinhaDoLivro fornecedor;
    // The supplier stands on a second line under the document columns, with dots filling what the
    // name leaves of its 38 characters.
    fornecedor.esquerda(17, d.razao, 38, QLatin1Char('.'));
    pg.Imprimir(pg.Linha + 1, fornecedor);
    pg.Linha += 2;
}

QString linhaGrupo(int digito)
{
    // Only first digits 1 and 2 have a title; any other digit answers an empty string.
    switch (digito) {
    case 1:
        return s("  1000 - ENTRADAS E/OU AQUISICOES DE SERVICOS DO ESTADO");
    case 2:
        return s("  2000 - ENTRADAS OU AQUISICOES DE SERVICOS DE OUTROS ESTADOS");
    default:
        return QString();
    }
}

void somas(LinhaDoLivro &l, const SomasLivro &v, bool)
{
    // The flag for state lines is ignored, so CFOP and state sums share the same columns, each
    // starting 11 grid columns after the one before.
    l.valor(42, v.contabil, s(kSoma), kLarguraSoma);
    l.valor(53, v.base, s(kSoma), kLarguraSoma);
    l.valor(64, v.imposto, s(kSoma), kLarguraSoma);
    l.valor(75, v.isentas, s(kSoma), kLarguraSoma);
    l.valor(86, v.outras, s(kSoma), kLarguraSoma);
}

void resumos(PaginasLivro &pg, const ResumoLivro &resumo, const NomesLivro &nomes)
{
    TextReport &r = pg.relatorio();
    const int L = pg.Linha;
    r.ImpF(L, 1, ReguaLivro(), Estilo::Cpi12);
    r.ImpF(L + 1, 1, s("|                          RESUMO DE OPERACOES E PRESTACOES POR CODIGO FISCAL                  |"),
           Estilo::Cpi12);
    r.ImpF(L + 2, 1, ReguaLivro(), Estilo::Cpi12);
    r.ImpF(L + 3, 1,
           s(" COD. FISCAL - DESCRICAO DO CODIGO                    TIPO   VLR.CONTABIL      BASE CALC.     IMP. CRED.    "
             "ISENT/N.TRIB.        OUTRAS"),
           EstiloCondensado());
    pg.Linha = L + 5;
    FormaResumo f;
    f.linhaGrupo = linhaGrupo;
    f.tipo = s("ICMS");
    f.subTotalSempre = false;
    // One blank line before a sub-total and a step of two on it: with the counter at 30 the
    // sub-total prints on 31 and the next line goes on 33.
    f.antesSubTotal = 1;
    f.aposSubTotal = 2;
    f.antesTotal = 1;
    f.somas = somas;
    f.cabecalhoEstado =
        s("|   UF  ESTADO                   VLR.CONTABIL    BASE CALCULO      OUTRAS       IMPOSTO RETIDO |");
    // The state summary takes its place from where the CFOP summary leaves the counter, so the two
    // calls cannot change places.
    ImprimirResumoCfop(pg, resumo, nomes, f);
    ImprimirResumoEstado(pg, resumo, nomes, f);
}

} // namespace

FonteLivroEntrada LerLivroEntrada(Connection &c, int empresa, const QDate &inicio, const QDate &fim)
{
    // every book row of the month: a missing supplier or city leaves its
    // columns empty, never the row out of the book
    ::Query q(&c);
    // The loop below reads columns by position, so a change in the select list must be matched
    // there. NUMERO and SEQUENCIA at the end of the order keep the book rows of one invoice
    // together and in sequence. BETWEEN takes in both end dates.
    q.setSQL(QStringLiteral(
        "SELECT N.ENTRADA, N.EMISSAO, N.NF, N.SITUACAO_DOCUMENTO, N.SERIE, F.RAZAO, F.CNPJ, C.UF, E.CFOP, "
        "E.VALOR_CONTABIL, E.BASE_CALCULO, E.ALIQUOTA, E.VALOR_ICMS, E.ISENTAS, E.OUTRAS "
        "FROM NF_ENTRADA_ESCRITURA E JOIN NF_ENTRADA N ON N.EMPRESA = E.EMPRESA AND N.NUMERO = E.NUMERO "
        "LEFT JOIN FORNECEDOR F ON F.FORNECEDOR = N.FORNECEDOR LEFT JOIN CIDADE C ON C.CIDADE = F.CIDADE "
        "WHERE E.EMPRESA = :EMPRESA AND N.ENTRADA BETWEEN :INICIO AND :FIM "
        "ORDER BY N.ENTRADA, F.FANTASIA, N.NUMERO, E.SEQUENCIA"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("INICIO"), inicio);
    q.setParam(QStringLiteral("FIM"), fim);
    q.Open();
    FonteLivroEntrada f;
    f.linhas.reserve(q.rows().size());
    using namespace dbvalue;
    for (const Row &row : q.rows()) {
        LinhaLivroEntrada l;
        l.entrada = toDate(row[0]);
        l.emissao = toDate(row[1]);
        l.nf = int(toInt(row[2]));
        l.situacao = int(toInt(row[3]));
        l.serie = toString(row[4]).trimmed();
        l.razao = toString(row[5]).trimmed();
        l.cnpj = toString(row[6]).trimmed();
        l.uf = toString(row[7]).trimmed();
        l.cfop = int(toInt(row[8]));
        // Takes the six amounts from columns 9 to 14, which must stay in the order accounting
        // value, base, rate, tax, exempt, other.
        l.ler(row, 9);
        f.linhas.push_back(std::move(l));
    }
    q.Close();
    f.nomes = LerNomesLivro(c);
    return f;
}

void ImprimirLivroEntrada(TextReport &r, const EmpresaLivro &empresa, const ParametrosLivro &p,
                          const FonteLivroEntrada &fonte)
{
    // The page runner keeps references to the report, the company and the parameters, and the
    // callback captures them by reference too, so they must outlive pg.
    PaginasLivro pg(r, empresa, p, s("REGISTRO DE ENTRADAS"), kLimiteDetalhe,
                    [&](int folha) { return cabecalho(r, empresa, p, folha); });
    pg.Abrir();
    ResumoLivro resumo;
    for (const LinhaLivroEntrada &d : fonte.linhas) {
        detalhe(pg, d);
        if (!cancelada(d.situacao))
            resumo.somar(d.cfop, d.uf, d.somas());
    }
    // Raised only after the last detail row, since summary pages may run further down than detail
    // pages. The new page is unconditional, so the summaries begin under a fresh header even when
    // the last detail page has room left.
    pg.setLimite(kLimiteResumo);
    pg.NovaPagina();
    resumos(pg, resumo, fonte.nomes);
    pg.Encerrar();
}
