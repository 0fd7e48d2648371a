/*
 * Reads what one customer owes and has done in one company, and turns the result into a printed
 * report, an HTML page or the deletion of a title. LerExtratoCliente fills an ExtratoCliente from
 * a series of queries: instalments and cheques become typed records, the other five lists stay raw
 * rows looked up by column name. ImprimirExtrato and HtmlExtrato work from that structure without
 * touching the database, so they show the state at the time of reading. ExcluirTituloExtrato
 * stands apart: it takes only keys, reads the title again under its own transaction, and the
 * caller must read the statement anew afterwards.
 */
#include "statement_data.h"

#include "receivables/documents/customer_rows.h"
#include "receivables/reversal_module.h"

#include "core/config/deployment.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/korvat/korvat.h"
#include "core/report/format_float.h"
#include "core/report/text_report.h"

#include <QColor>

namespace
{

QString texto(const QVariant &v) { return dbvalue::toString(v).trimmed(); }
// An invalid date, such as the return date of a cheque that has none, becomes an empty text, so
// its column stays blank.
QString data(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
// Cuts before it pads: a long name loses its tail instead of running into the next printed column.
QString dir(const QString &s, int n) { return PadL(s.left(n), n, QStringLiteral(" "), PadDireita); }
QString html(const QString &s) { return s.toHtmlEscaped(); }

// Binds both parameters unconditionally, so a statement passed here must name :EMPRESA and
// :CLIENTE. The query is handed back already open.
Query &abrir(Query &q, const QString &sql, int empresa, int cliente)
{
    q.setSQL(sql);
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("CLIENTE"), cliente);
    q.Open();
    return q;
}

// Keeps the column names once and the rows beside them. The names go in field order, because
// ListaExtrato::valor uses the position of a name as the position of the cell in a row.
ListaExtrato lista(Connection &c, const char *sql, int empresa, int cliente)
{
    Query q(&c);
    abrir(q, QString::fromLatin1(sql), empresa, cliente);
    ListaExtrato l;
    for (const FieldDef &f : q.fieldDefs())
        l.campos << f.name;
    l.linhas = q.takeRows();
    return l;
}

// the statement's lists besides the open instalments and the cheques
const char *const kSqlBaixas =
    "SELECT B.NUMERO, R.TITULO, R.PEDIDO, PA.VENCIMENTO, B.FATURA, "
    "PA.PARCELA || '/' || COALESCE(F.PARCELAS, 0) AS PARCELA, B.DATA_RECEBIMENTO, E.DESCRICAO AS ESPECIE, "
    "B.DATA_RECEBIMENTO - PA.VENCIMENTO AS ATRASO, PA.VALOR, B.VALOR_RECEBIDO, B.JUROS, B.DESCONTOS, "
    "COALESCE(B.VALOR_RECEBIDO, 0) + COALESCE(B.JUROS, 0) - COALESCE(B.DESCONTOS, 0) AS TOTAL, B.CHEQUE, "
    "PA.CODIGO_COBRANCA, PA.BORDERO, B.LACTO_USUARIO, B.LACTO_TERMINAL, B.LACTO_DATA, B.LACTO_HORA, B.HISTORICO, "
    "PA.ANOTACAO_COBRANCA FROM RECEBER_BAIXA B JOIN RECEBER_PARCELA PA ON PA.FATURA = B.FATURA "
    "JOIN RECEBER R ON R.RECEBER = PA.RECEBER LEFT JOIN FORMAPGTO F ON F.FORMAPGTO = R.PLANO "
    "LEFT JOIN ESPECIE E ON E.ESPECIE = B.ESPECIE "
    "WHERE B.EMPRESA = :EMPRESA AND R.EMPRESA = :EMPRESA AND R.CLIENTE = :CLIENTE ORDER BY PA.VENCIMENTO DESC, B.NUMERO";
// The LEFT JOIN keeps an invoice whose TRANSACAO has no match; its NOME is then null. T is joined
// by company as well as by code, or the same code in two companies would list the invoice twice.
const char *const kSqlNotas =
    "SELECT N.EMPRESA, N.NUMERO, N.EMISSAO, N.NF, N.CHAVE, N.TRANSACAO, T.DESCRICAO AS NOME, N.PEDIDO, N.TOTAL "
    "FROM NF_SAIDA N LEFT JOIN TRANSACAO T ON T.EMPRESA = N.EMPRESA AND T.TRANSACAO = N.TRANSACAO "
    "WHERE N.EMPRESA = :EMPRESA AND N.CLIENTE = :CLIENTE ORDER BY N.EMISSAO, N.NUMERO";
// an order without a carrier or a plan is still the customer's order
const char *const kSqlPedidos =
    "SELECT P.EMPRESA, P.EMISSAO, P.PEDIDO, T.DESCRICAO AS TRANSACAO, F.DESCRICAO AS FORMA_PAGAMENTO, "
    "E.DESCRICAO AS ESPECIE, P.TOTAL FROM PEDIDO P LEFT JOIN FORMAPGTO F ON F.FORMAPGTO = P.FORMAPGTO "
    "LEFT JOIN ESPECIE E ON E.ESPECIE = P.ESPECIE "
    "LEFT JOIN TRANSACAO T ON T.EMPRESA = P.EMPRESA AND T.TRANSACAO = P.TRANSACAO "
    "WHERE P.EMPRESA = :EMPRESA AND P.CLIENTE = :CLIENTE ORDER BY P.PEDIDO";
// ATENDIMENTO and CONSULTOR carry descriptions instead of codes. The aliases here are the names
// the form's column tables look up, so renaming one alone empties its column without any error.
const char *const kSqlOrdens =
    "SELECT O.EMPRESA, O.NUMERO, A.DESCRICAO AS ATENDIMENTO, TE.NOME AS CONSULTOR, O.ENTRADA, O.SAIDA, O.SITUACAO, "
    "O.TOTAL FROM OS O LEFT JOIN ATENDIMENTO A ON A.ATENDIMENTO = O.ATENDIMENTO "
    "LEFT JOIN TECNICO TE ON TE.EMPRESA = O.EMPRESA AND TE.TECNICO = O.TECNICO "
    "WHERE O.EMPRESA = :EMPRESA AND O.CLIENTE = :CLIENTE ORDER BY O.NUMERO";
// Has no TOTAL column, unlike the invoices, orders and service orders, so there is nothing to sum
// for this list.
const char *const kSqlFichas =
    "SELECT FICHA, DESCRICAO, LCTO_USUARIO, LCTO_TERMINAL, LCTO_DATA, LCTO_HORA FROM FICHA "
    "WHERE EMPRESA = :EMPRESA AND CLIENTE = :CLIENTE ORDER BY FICHA";

const QString kRegra = QString(95, QLatin1Char('-'));
// Printing columns are counted at 10 cpi while the text in this style is narrower: the 35
// characters of a cheque holder take about 21 columns, so starting at 45 they end before the date
// at 72.
constexpr int kC17 = Estilo::Cpi17;
// Last row on which a detail line may start. A total block needs two rows, so one that starts on
// 63 ends on 64, still inside the 66 rows of the page.
constexpr int kUltimaLinha = 63;

} // namespace

// An unknown column or a row out of range gives an invalid QVariant instead of an error, so a
// misspelt name shows up as an empty cell. The name must match in case too.
QVariant ListaExtrato::valor(int linha, const QString &campo) const
{
    const int i = int(campos.indexOf(campo));
    return i >= 0 && linha >= 0 && linha < size() ? linhas[size_t(linha)][size_t(i)] : QVariant();
}

// Adds the column over the rows through valor, so an empty list gives the default Decimal.
Decimal ListaExtrato::soma(const QString &campo) const
{
    Decimal s;
    for (int r = 0; r < size(); ++r)
        s += dbvalue::toDecimal(valor(r, campo));
    return s;
}

// The customer comes first because nothing else is worth reading without one. The totals come
// last, as they are taken from instalments that have already been calculated.
ExtratoCliente LerExtratoCliente(Connection &c, int empresa, int cliente, const QDate &hoje)
{
    ExtratoCliente e;
    e.cliente.pessoa = LerPessoaCliente(c, cliente);
    // Code 0 stands for a customer that was not found, so 0 can't be used as a real customer code
    // here.
    e.cliente.existe = e.cliente.pessoa.codigo != 0;
    // The lists stay empty and existe stays false; callers test that flag before they use the
    // rest.
    if (!e.cliente.existe)
        return e;
    {
        Query q(&c);
        // Filters by customer alone, as these contact fields are not kept per company in this
        // table.
        q.setSQL(QStringLiteral("SELECT FONEII, FONEIII, CONTATO, EMAIL FROM CLIENTE WHERE CLIENTE = :CLIENTE"));
        q.setParam(QStringLiteral("CLIENTE"), cliente);
        q.Open();
        e.cliente.foneII = texto(q.value(QStringLiteral("FONEII")));
        e.cliente.foneIII = texto(q.value(QStringLiteral("FONEIII")));
        e.cliente.contato = texto(q.value(QStringLiteral("CONTATO")));
        e.cliente.email = texto(q.value(QStringLiteral("EMAIL")));
    }
    {
        Query q(&c);
        // An instalment is open while VALOR exceeds VALOR_RECEBIDO, a null counting as 0: 150.00
        // with 50.00 received leaves 100.00 and is listed, 150.00 with 150.00 received is not.
        // VALOR_DESCONTO takes no part in the test. The LEFT JOINs keep titles that have no
        // payment plan or kind.
        abrir(q,
              QStringLiteral(
                  "SELECT PA.RECEBER, PA.FATURA, E.DESCRICAO AS ESPECIE, R.EMISSAO, R.TITULO, PA.PARCELA, F.PARCELAS, "
                  "PA.VALOR, PA.VALOR_RECEBIDO, PA.VALOR_DESCONTO, F.JURO_MORA, PA.VENCIMENTO, "
                  "PA.TAXA_CARTORIO_CIDADE, PA.TAXA_PROTESTO_BANCO, PA.BORDERO, R.PEDIDO, R.OS, PA.BANCO, PA.BOLETO, "
                  "R.ANOTACAO, PA.ANOTACAO_COBRANCA, PA.HISTORICO_COBRANCA, PA.ANOTACAO_PROTESTO "
                  "FROM RECEBER R JOIN RECEBER_PARCELA PA ON PA.RECEBER = R.RECEBER "
                  "LEFT JOIN FORMAPGTO F ON F.FORMAPGTO = R.PLANO LEFT JOIN ESPECIE E ON E.ESPECIE = R.ESPECIE "
                  "WHERE R.EMPRESA = :EMPRESA AND R.CLIENTE = :CLIENTE "
                  "AND PA.VALOR - COALESCE(PA.VALOR_RECEBIDO, 0) > 0 "
                  "ORDER BY PA.VENCIMENTO, PA.VALOR_RECEBIDO, PA.FATURA"),
              empresa, cliente);
        for (int i = 0; i < q.RecordCount(); ++i) {
            // Reads a column of row i by its name; the rows are addressed by index, so the query
            // isn't stepped forward in this loop.
            auto v = [&](const char *campo) { return q.value(QString::fromLatin1(campo), i); };
            ParcelaExtrato p;
            p.receber = int(dbvalue::toInt(v("RECEBER")));
            p.fatura = dbvalue::toInt(v("FATURA"));
            p.especie = texto(v("ESPECIE"));
            p.emissao = dbvalue::toDate(v("EMISSAO"));
            p.titulo = texto(v("TITULO"));
            p.parcela = int(dbvalue::toInt(v("PARCELA")));
            p.parcelas = int(dbvalue::toInt(v("PARCELAS")));
            p.valor = dbvalue::toDecimal(v("VALOR"));
            p.valorRecebido = dbvalue::toDecimal(v("VALOR_RECEBIDO"));
            p.valorDesconto = dbvalue::toDecimal(v("VALOR_DESCONTO"));
            p.juroMora = dbvalue::toDecimal(v("JURO_MORA"));
            p.vencimento = dbvalue::toDate(v("VENCIMENTO"));
            p.taxaCartorio = dbvalue::toDecimal(v("TAXA_CARTORIO_CIDADE"));
            p.taxaProtesto = dbvalue::toDecimal(v("TAXA_PROTESTO_BANCO"));
            p.bordero = int(dbvalue::toInt(v("BORDERO")));
            p.pedido = int(dbvalue::toInt(v("PEDIDO")));
            p.os = int(dbvalue::toInt(v("OS")));
            p.banco = int(dbvalue::toInt(v("BANCO")));
            p.boleto = texto(v("BOLETO"));
            p.anotacao = texto(v("ANOTACAO"));
            p.anotacaoCobranca = texto(v("ANOTACAO_COBRANCA"));
            // Not trimmed, unlike the other texts, so leading blanks and line ends of the history
            // survive.
            p.historicoCobranca = dbvalue::toString(v("HISTORICO_COBRANCA"));
            p.anotacaoProtesto = texto(v("ANOTACAO_PROTESTO"));
            // Must follow the assignments above and precede the push_back, which copies p. The
            // values not read from the query, such as valorAberto, atraso, juros, valorReceber and
            // situacao, depend on it, and the totals, the grid and the HTML all use them.
            CalcularParcelaExtrato(p, hoje);
            e.parcelas.push_back(p);
        }
    }
    {
        Query q(&c);
        // Pending means not released, and either not settled or returned. A cheque with BAIXADO
        // 'S' and DEVOLVIDO 'S' is therefore listed again, one with BAIXADO 'S' and DEVOLVIDO 'N'
        // is not. A null BAIXADO or LIBERADO counts as 'N'.
        abrir(q,
              QStringLiteral("SELECT CH.CODIGO, CH.EMISSAO, CH.VENCIMENTO, CH.VALOR, CH.BANCO, B.NOME AS NOME_BANCO, "
                             "CH.CONTA, CH.CHEQUE, CH.PEDIDO, CH.TITULAR, CH.DEVOLVIDO, CH.DEVOLVIDO_DATA, "
                             "CH.ANOTACAO_COBRANCA FROM CHEQUE CH LEFT JOIN BANCO B ON B.BANCO = CH.BANCO "
                             "WHERE CH.EMPRESA = :EMPRESA AND CH.CLIENTE = :CLIENTE "
                             "AND (COALESCE(CH.BAIXADO, 'N') = 'N' OR CH.DEVOLVIDO = 'S') "
                             "AND COALESCE(CH.LIBERADO, 'N') = 'N' ORDER BY CH.VENCIMENTO, CH.CODIGO"),
              empresa, cliente);
        for (int i = 0; i < q.RecordCount(); ++i) {
            auto v = [&](const char *campo) { return q.value(QString::fromLatin1(campo), i); };
            ChequeExtrato ch;
            ch.codigo = int(dbvalue::toInt(v("CODIGO")));
            ch.emissao = dbvalue::toDate(v("EMISSAO"));
            ch.vencimento = dbvalue::toDate(v("VENCIMENTO"));
            ch.devolvidoData = dbvalue::toDate(v("DEVOLVIDO_DATA"));
            ch.valor = dbvalue::toDecimal(v("VALOR"));
            ch.banco = int(dbvalue::toInt(v("BANCO")));
            ch.nomeBanco = texto(v("NOME_BANCO"));
            ch.conta = texto(v("CONTA"));
            ch.cheque = texto(v("CHEQUE"));
            ch.titular = texto(v("TITULAR"));
            ch.anotacaoCobranca = texto(v("ANOTACAO_COBRANCA"));
            ch.pedido = int(dbvalue::toInt(v("PEDIDO")));
            // Any value but a capital S, null included, means the cheque was not returned.
            ch.devolvido = texto(v("DEVOLVIDO")) == QLatin1String("S");
            // Face values without interest, returned cheques included.
            e.totalCheques += ch.valor;
            e.cheques.push_back(ch);
        }
    }
    e.baixas = lista(c, kSqlBaixas, empresa, cliente);
    e.notas = lista(c, kSqlNotas, empresa, cliente);
    e.pedidos = lista(c, kSqlPedidos, empresa, cliente);
    e.ordens = lista(c, kSqlOrdens, empresa, cliente);
    e.fichas = lista(c, kSqlFichas, empresa, cliente);
    // Works on the calculated instalments, so it can't move above the loop that fills them.
    e.totais = TotalizarPendentes(e.parcelas);
    return e;
}

// A separate read, as the rate belongs to the company and not to the customer; it is needed for
// printing the cheque interest and is not part of ExtratoCliente.
Decimal TaxaJuroChequeDevolvido(Connection &c, int empresa)
{
    Query q(&c);
    q.setSQL(QStringLiteral("SELECT JURO_CHEQUE_DEVOLVIDO FROM EMPRESA WHERE EMPRESA = :EMPRESA"));
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.Open();
    return dbvalue::toDecimal(q.value(QStringLiteral("JURO_CHEQUE_DEVOLVIDO")));
}

// Prints from the top down with L as the next free row: heading, bills, their totals, cheque
// heading, cheques, their totals. The bill amounts are worked out again for `hoje` by
// CalcularLinhaImpressa, so the totals are summed from the printed lines and not taken from
// e.totais.
void ImprimirExtrato(TextReport &r, const ExtratoCliente &e, const QString &empresaFantasia, const QDate &hoje,
                     const Decimal &taxaCheque)
{
    // The report object comes from the caller and may have printed something else before, so page
    // size, font and preview are set here in full, before Abrir.
    r.TamanhoQteLinhas = 66;
    r.TamanhoQteColunas = 96;
    r.TamanhoQteLPP = TipoLPP::Seis;
    r.FonteTamanhoPadrao = TipoFonteTamanho::S10cpp;
    r.Impressora = TipoImpressora::Epson;
    r.UsaGerenciadorImpr = true;
    r.Acentuacao = TipoAcentuacao::Transliterate;
    r.TitulodoRelatorio = QStringLiteral("Extrato de contas a receber");
    r.OpcoesPreview.Preview = true;
    r.OpcoesPreview.PreviewZoom = 159;
    r.OpcoesPreview.CaptionPreview = QStringLiteral("Extrato de contas a receber");
    // Drops a page handler left by an earlier report, which would otherwise draw its own heading
    // on the pages of this one. Follow-on pages therefore have no heading and start on row 1.
    r.OnNewPage = {};
    r.Abrir();
    const PessoaDocumento &cli = e.cliente.pessoa;
    const QColor azul(Qt::blue);
    r.Imp(1, 1, kRegra);
    r.ImpF(2, 1, empresaFantasia, Estilo::Negrito, azul);
    // A fixed number is enough, because the heading is printed once, on the first page.
    r.Imp(2, 77, QStringLiteral("Pagina.:001"));
    r.ImpF(3, 1, QStringLiteral("Extrato de contas a receber"), Estilo::Negrito, azul);
    r.Imp(3, 77, QStringLiteral("Emissão:") + data(hoje));
    r.ImpF(4, 1, QStringLiteral("Cliente...: ") + PadL(QString::number(cli.codigo), 5, QStringLiteral("0")) +
                     QStringLiteral("-") + cli.razao,
           Estilo::Negrito);
    r.Imp(5, 1, QStringLiteral("Endereço..: ") + dir(cli.endereco, 40));
    r.Imp(6, 1, kRegra);
    // The two heading lines are spaced by hand to stand over the columns used in the loop below;
    // moving a column there means moving its caption here.
    r.ImpF(7, 1,
           QStringLiteral("                                                                  Desconto                  "
                          "             Taxa      Taxa Emissão        "),
           kC17);
    r.ImpF(8, 1,
           QStringLiteral("Fatura    Documento            Parcela    Vencimento      Valor   Até Vencto  Atraso         "
                          "Juros       Cartório  Protesto       Total"),
           kC17);
    r.Imp(9, 1, kRegra);

    int L = 10;
    // Called before a row is written, not after it. The first page holds the 54 rows from 10 to 63
    // and later pages 63. With 54 bills L ends at 64, and the next call, the one for the totals,
    // opens the new page.
    auto quebra = [&] {
        if (L > kUltimaLinha) {
            r.Novapagina();
            L = 1;
        }
    };
    int contas = 0;
    Decimal somaAberto, somaDesconto, somaJuros, somaTotal;
    for (const ParcelaExtrato &p : e.parcelas) {
        // A remainder this small counts as paid. Such a bill is neither printed, counted nor
        // summed, so the number of FATURAS can be lower than the number of instalments in the HTML
        // page.
        if (p.valorAberto <= kResiduoQuitado)
            continue;
        quebra();
        // Amounts and days are those of `hoje`, the day of printing, which may be later than the
        // day the statement was read.
        const LinhaImpressaExtrato li = CalcularLinhaImpressa(p, hoje);
        r.ImpF(L, 1, PadL(QString::number(p.fatura), 7, QStringLiteral(" ")), kC17);
        r.ImpF(L, 8, dir(p.titulo, 10), kC17);
        r.ImpF(L, 16, dir(p.especie, 10), kC17);
        r.ImpF(L, 25, QString::number(p.parcela) + QStringLiteral("/") + QString::number(p.parcelas), kC17);
        r.ImpF(L, 30, data(p.vencimento), kC17);
        r.ImpVal(L, 38, li.aberto, QStringLiteral("###,##0.00"), kC17);
        r.ImpVal(L, 48, li.desconto, QStringLiteral("#,##0.00"), kC17);
        r.ImpVal(L, 56, Decimal(li.dias), QStringLiteral("####0"), kC17);
        r.ImpVal(L, 64, li.juros, QStringLiteral("##,##0.00"), kC17);
        r.ImpVal(L, 74, p.taxaCartorio, QStringLiteral("#,##0.00"), kC17);
        r.ImpVal(L, 82, p.taxaProtesto, QStringLiteral("#,##0.00"), kC17);
        r.ImpVal(L, 90, li.total, QStringLiteral("##,##0.00"), kC17);
        ++contas;
        somaAberto += li.aberto;
        somaDesconto += li.desconto;
        somaJuros += li.juros;
        somaTotal += li.total;
        ++L;
    }
    // The rule and the totals use L and L + 1; testing L alone suffices because of the spare rows
    // below kUltimaLinha.
    quebra();
    r.Imp(L, 1, kRegra);
    r.ImpF(L + 1, 1, PadL(QString::number(contas), 4, QStringLiteral(" ")) + QStringLiteral(" FATURAS"), Estilo::Negrito);
    r.ImpF(L + 1, 30, QStringLiteral("TOTAL R$:"), Estilo::Negrito);
    r.ImpVal(L + 1, 38, somaAberto, QStringLiteral("###,##0.00"), Estilo::Negrito);
    r.ImpVal(L + 1, 48, somaDesconto, QStringLiteral("#,##0.00"), Estilo::Negrito);
    r.ImpVal(L + 1, 64, somaJuros, QStringLiteral("##,##0.00"), Estilo::Negrito);
    r.ImpVal(L + 1, 89, somaTotal, QStringLiteral("###,##0.00"), Estilo::Negrito);
    L += 2;

    // the cheque block stays whole on its page
    if (L + 6 > kUltimaLinha) {
        // The test covers the six heading rows and the first cheque: from L = 57 the heading ends
        // on 62 and the first cheque fits on 63, from L = 58 it would not. A longer list still
        // breaks in the loop below.
        r.Novapagina();
        L = 1;
    }
    // Printed even when there are no cheques; the block then ends with 0 REGISTROS LISTADOS.
    r.Imp(L, 1, kRegra);
    r.Imp(L + 1, 1, QStringLiteral("CHEQUES PRE-DATADOS"));
    r.Imp(L + 2, 1, kRegra);
    r.ImpF(L + 3, 1,
           QStringLiteral("                           Data         Número                 Nome                         "
                          "          Data                             "),
           kC17);
    r.ImpF(L + 4, 1,
           QStringLiteral("Codigo   Banco             Vencimento   Cheque         Valor   Titular                       "
                          "         Devolução    Dias           Juros"),
           kC17);
    r.Imp(L + 5, 1, kRegra);
    L += 6;
    Decimal somaCheques, somaJurosCheques;
    for (const ChequeExtrato &ch : e.cheques) {
        quebra();
        // The returned flag and the company's rate go in along with the amount and the due date,
        // so the interest is that of `hoje` and isn't stored in the cheque.
        const JurosCheque j = CalcularJurosCheque(ch.valor, ch.vencimento, ch.devolvido, taxaCheque, hoje);
        r.ImpF(L, 1, QString::number(ch.codigo), kC17);
        r.ImpF(L, 7, dir(ch.nomeBanco, 15), kC17);
        r.ImpF(L, 20, data(ch.vencimento), kC17);
        r.ImpF(L, 29, ch.cheque, kC17);
        r.ImpVal(L, 37, ch.valor, QStringLiteral("##,##0.00"), kC17);
        r.ImpF(L, 45, dir(ch.titular, 35), kC17);
        r.ImpF(L, 72, data(ch.devolvidoData), kC17);
        // A cheque not yet due can have negative days; -5 is printed as 0.
        r.ImpVal(L, 82, Decimal(j.dias > 0 ? j.dias : 0), QStringLiteral("##0"), kC17);
        r.ImpVal(L, 89, j.juros, QStringLiteral("###,##0.00"), kC17);
        somaCheques += ch.valor;
        somaJurosCheques += j.juros;
        ++L;
    }
    quebra();
    r.Imp(L, 1, kRegra);
    r.Imp(L + 1, 1, QString::number(e.cheques.size()) + QStringLiteral(" REGISTROS LISTADOS"));
    r.ImpVal(L + 1, 35, somaCheques, QStringLiteral("#,###,##0.00"));
    r.ImpVal(L + 1, 89, somaJurosCheques, QStringLiteral("###,##0.00"));
}

// Collects the page as lines and joins them at the end. It uses the amounts calculated when the
// statement was read, and lists the whole of e.parcelas, including small remainders that the
// printed report leaves out.
QString HtmlExtrato(const ExtratoCliente &e, const QString &empresaFantasia)
{
    const PessoaDocumento &c = e.cliente.pessoa;
    QStringList l;
    l << QStringLiteral("<html>") << QStringLiteral("<body>");
    auto h5 = [&l](const QString &t) { l << QStringLiteral("<h5>") + t + QStringLiteral("</h5>"); };
    h5(QStringLiteral("Empresa:") + html(empresaFantasia));
    h5(QStringLiteral("Extrato Financeiro"));
    h5(QStringLiteral("Cliente:") + html(c.fantasia));
    // Anything other than F, an empty value too, is shown as a company with its CNPJ.
    if (c.pessoa != QLatin1String("F"))
        h5(QStringLiteral("CNPJ:") + html(c.cnpj));
    else
        h5(QStringLiteral("CPF:") + html(c.cpf));
    h5(QStringLiteral("Cidade:") + html(c.nomeCidade) + QStringLiteral(" ") + html(c.uf));
    h5(QStringLiteral("Bairro:") + html(c.bairro));
    h5(QStringLiteral("Endereço:") + html(c.endereco) + QStringLiteral(" ") + html(c.numero));
    l << QStringLiteral("<table width=\"1000\" border=\"1\" bgcolor=\"#D8D8D8\">") << QStringLiteral("<tr>");
    // Ten captions for the ten celula calls per instalment below; order and number must stay the
    // same in both places. They pass through fromUtf8 because they hold accented letters.
    for (const char *t : {"Documento", "Emissão", "Especie", "Parcela", "Vencimento", "Atraso", "Valor", "Juros", "Total",
                          "Situação"})
        l << QStringLiteral("<td>") + QString::fromUtf8(t) + QStringLiteral("</td>");
    l << QStringLiteral("</tr>");
    // Inserts t as markup without escaping it, so database text has to go through html() before it
    // gets here.
    auto celula = [&l](const QString &t, bool direita) {
        l << QStringLiteral("<td bgcolor=\"#F0F0F0\" align=\"") +
                 (direita ? QStringLiteral("right") : QStringLiteral("left")) + QStringLiteral("\">") + t +
                 QStringLiteral("</td>");
    };
    Decimal total;
    for (const ParcelaExtrato &p : e.parcelas) {
        l << QStringLiteral("<tr>");
        celula(html(p.titulo), false);
        celula(data(p.emissao), false);
        celula(html(p.especie), false);
        celula(p.numeroParcela, false);
        celula(data(p.vencimento), false);
        // Days before the due date are negative and show as 0. Due today is 0 as well and gets no
        // "Vencido"; that starts at 1 day.
        celula(QString::number(p.atraso < 1 ? 0 : p.atraso), true);
        celula(FormatFloat(QStringLiteral("0.00"), p.valorAberto), true);
        celula(FormatFloat(QStringLiteral("0.00"), p.juros), true);
        celula(FormatFloat(QStringLiteral("0.00"), p.valorReceber), true);
        celula(p.atraso >= 1 ? QStringLiteral("Vencido") : QString(), false);
        l << QStringLiteral("</tr>");
        total += p.valorReceber;
    }
    l << QStringLiteral("</table>") << QStringLiteral("<table width=\"1000\">");
    l << QStringLiteral("<tr><td align=\"left\">") + QString::number(e.parcelas.size()) +
             QStringLiteral(" Faturas</td></tr>");
    l << QStringLiteral("<tr><td align=\"right\"> Total R$: ") + FormatFloat(QStringLiteral("###,##0.00"), total) +
             QStringLiteral("</td></tr>");
    l << QStringLiteral("</table>") << QStringLiteral("</body>") << QStringLiteral("</html>");
    // join puts the line end between the lines only, so the last one gets its own.
    return l.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

QString CaminhoExtratoHtml() { return Deployment::current().mapDriveC(QStringLiteral("c:\\html\\extrato.html")); }

// The work is a lambda because RepetirEmConflito may have to run it again after a conflict. It
// must therefore start from nothing on each run and keep no result outside itself. The early
// returns leave before the commit.
ExclusaoTitulo ExcluirTituloExtrato(Connection &c, int empresa, int receber)
{
    return RepetirEmConflito(c, [&] {
        // Opened inside the lambda, so a repeated run has a transaction of its own.
        TransactionScope tx(c);
        Query titulo(&c);
        titulo.setSQL(QStringLiteral("SELECT CLIENTE, LOTE_CONTABILIDADE FROM RECEBER WHERE EMPRESA = :EMPRESA AND "
                                     "RECEBER = :RECEBER"));
        titulo.setParam(QStringLiteral("EMPRESA"), empresa);
        titulo.setParam(QStringLiteral("RECEBER"), receber);
        titulo.Open();
        // Also the outcome for a title that exists in another company, as both keys are in the
        // filter.
        if (titulo.IsEmpty())
            return ExclusaoTitulo::NaoEncontrado;
        // 0 means that the title has no journal entry, and CONTABIL isn't queried.
        const long long lote = dbvalue::toInt(titulo.value(QStringLiteral("LOTE_CONTABILIDADE")));
        if (lote != 0) {
            Query contabil(&c);
            contabil.setSQL(QStringLiteral("SELECT 1 FROM CONTABIL WHERE EMPRESA = :EMPRESA AND LANCAMENTO = :LOTE"));
            contabil.setParam(QStringLiteral("EMPRESA"), empresa);
            contabil.setParam(QStringLiteral("LOTE"), lote);
            contabil.Open();
            // The number alone does not block the deletion: if its entry is gone from CONTABIL,
            // the title may be deleted.
            if (!contabil.IsEmpty())
                return ExclusaoTitulo::LancadoNaContabilidade;
        }
        // Binds the parameters found in the text of the statement, so one helper serves statements
        // with different keys. Returns the number of rows touched, which the lock on the title
        // relies on.
        auto executar = [&](const char *sql) {
            Query q(&c);
            q.setSQL(QString::fromLatin1(sql));
            if (q.SQL().contains(QLatin1String(":CLIENTE")))
                q.setParam(QStringLiteral("CLIENTE"), titulo.value(QStringLiteral("CLIENTE")));
            if (q.SQL().contains(QLatin1String(":EMPRESA")))
                q.setParam(QStringLiteral("EMPRESA"), empresa);
            if (q.SQL().contains(QLatin1String(":RECEBER")))
                q.setParam(QStringLiteral("RECEBER"), receber);
            return ExecutarAguardando(q);
        };
        // the lock order of every writer of a customer's receivables
        executar("UPDATE CLIENTE SET CLIENTE = CLIENTE WHERE CLIENTE = :CLIENTE");
        // Changes nothing in the row but takes its write lock. A count other than 1 means that the
        // title vanished between the first read and this lock.
        if (executar("UPDATE RECEBER SET RECEBER = RECEBER WHERE EMPRESA = :EMPRESA AND RECEBER = :RECEBER") != 1)
            return ExclusaoTitulo::NaoEncontrado;
        // Read after the locks are held, so that a settlement made in the meantime is in the list.
        Query baixas(&c);
        baixas.setSQL(QStringLiteral("SELECT B.NUMERO FROM RECEBER_BAIXA B JOIN RECEBER_PARCELA PA ON PA.FATURA = "
                                     "B.FATURA WHERE PA.RECEBER = :RECEBER ORDER BY B.NUMERO"));
        baixas.setParam(QStringLiteral("RECEBER"), receber);
        baixas.Open();
        // each settlement reversed takes its journal and cash rows with it
        for (int i = 0; i < baixas.RecordCount(); ++i)
            EstornarBaixa(c, empresa, int(dbvalue::toInt(baixas.value(QStringLiteral("NUMERO"), i))));
        // Children go before parents. This statement finds its rows through RECEBER_PARCELA, so it
        // would find none if the instalments were deleted first.
        executar("DELETE FROM RECEBER_BAIXA WHERE FATURA IN (SELECT FATURA FROM RECEBER_PARCELA WHERE RECEBER = "
                 ":RECEBER)");
        executar("DELETE FROM RECEBER_PARCELA WHERE RECEBER = :RECEBER");
        executar("DELETE FROM RECEBER WHERE EMPRESA = :EMPRESA AND RECEBER = :RECEBER");
        // Reversals and deletions become permanent together here; an exception before this point
        // leaves the transaction uncommitted.
        tx.commit();
        return ExclusaoTitulo::Excluido;
    });
}
