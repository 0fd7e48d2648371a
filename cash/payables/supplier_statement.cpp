/*
 * Reads what a supplier's statement shows (open instalments, settlements, entry invoices and
 * purchases) and prints the statement and a payment order as fixed-column text. Each list function
 * runs one query through abrir and turns its rows into structs or ready-made text cells with the
 * help of Linha. Days late and interest are not stored: LerParcelasAbertas works them out for the
 * day it is given, and the statement print works them out again for its own day. The payment order
 * prints the figures already in the instalment, so it reflects the day of the reading.
 */
#include "supplier_statement.h"

#include "payable_rules.h"

#include "core/data/query.h"
#include "core/korvat/korvat.h"
#include "core/report/format_float.h"
#include "core/report/text_report.h"
#include "titles/settlement_common.h"

#include <QDateTime>

namespace
{

// Typed access to row r of an opened query, counted from 0. It holds a reference, so it must not
// outlive the query; the loops below make a new one for each row.
struct Linha {
    const Query &q;
    int r;
    QVariant v(const char *c) const { return q.value(QString::fromLatin1(c), r); }
    QString t(const char *c) const { return dbvalue::toString(v(c)).trimmed(); }
    int i(const char *c) const { return int(dbvalue::toInt(v(c))); }
    Decimal d(const char *c) const { return dbvalue::toDecimal(v(c)); }
    // A NULL date becomes an invalid QDate, which textoData turns into an empty cell.
    QDate data(const char *c) const { return dbvalue::isNull(v(c)) ? QDate() : dbvalue::toDate(v(c)); }
    QString textoData(const char *c) const
    {
        const QDate x = data(c);
        return x.isValid() ? x.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    }
    QString dinheiro(const char *c) const { return FormatFloat(QStringLiteral("###,##0.00"), d(c)); }
};

// The SQL must name both :EMPRESA and :FORNECEDOR. LerFornecedorExtrato has no company in its
// query and therefore binds its parameter itself.
void abrir(Query &q, int empresa, int fornecedor)
{
    q.setParam(QStringLiteral("EMPRESA"), empresa);
    q.setParam(QStringLiteral("FORNECEDOR"), fornecedor);
    q.Open();
}

// Pads with zeros on the left: zeros(7, 3) gives "007".
QString zeros(int n, int largura) { return PadL(QString::number(n), largura, QLatin1Char('0')); }

} // namespace

// Takes hoje from the caller instead of reading the clock, so that every row is measured against
// the same day.
std::vector<ParcelaExtratoFornecedor> LerParcelasAbertas(Connection &c, int empresa, int fornecedor, const QDate &hoje)
{
    Query q(&c);
    // COALESCE lets an instalment with a NULL VALOR_PAGO count as wholly open; without it the
    // comparison with NULL would drop the row. The outer joins keep instalments whose plan,
    // species, cost centre or account is missing, and FATURA settles the order among equal due
    // dates.
    q.setSQL(QStringLiteral(
        "SELECT P.PAGAR, P.EMISSAO, P.TITULO, P.COMPRA, P.PLANO_CONTAS, P.CENTROCUSTO, PA.PARCELA, P.PARCELAS, "
        "E.DESCRICAO AS ESPECIE, PA.FATURA, PA.VALOR, PA.VALOR - COALESCE(PA.VALOR_PAGO, 0) AS VALOR_ABERTO, "
        "FP.JURO_MORA, PA.VENCIMENTO, PA.VALOR_PAGO, PA.BANCO, PA.BOLETO, PA.LINHA_DIGITAVEL, P.ANOTACAO, "
        "PA.ANOTACAO AS ANOTACAO_FATURA, P.LANCTO_USUARIO, P.LANCTO_DATA, P.LANCTO_HORA, CC.DESCRICAO AS NOME_CUSTO, "
        "PC.DESCRICAO AS NOME_PLANO, PC.CONTA AS CLASSIFICACAO FROM PAGAR P "
        "JOIN PAGAR_PARCELA PA ON PA.PAGAR = P.PAGAR LEFT JOIN FORMAPGTO FP ON FP.FORMAPGTO = P.PLANO "
        "LEFT JOIN ESPECIE E ON E.ESPECIE = P.ESPECIE "
        "LEFT JOIN CENTRO_CUSTO CC ON CC.EMPRESA = P.EMPRESA AND CC.CODIGO = P.CENTROCUSTO "
        "LEFT JOIN PLANO_CONTAS PC ON PC.EMPRESA = P.EMPRESA AND PC.CODIGO = P.PLANO_CONTAS "
        "WHERE P.EMPRESA = :EMPRESA AND P.FORNECEDOR = :FORNECEDOR AND PA.VALOR - COALESCE(PA.VALOR_PAGO, 0) > 0 "
        "ORDER BY PA.VENCIMENTO, PA.FATURA"));
    abrir(q, empresa, fornecedor);
    std::vector<ParcelaExtratoFornecedor> r;
    for (int i = 0; i < q.RecordCount(); ++i) {
        const Linha l{q, i};
        ParcelaExtratoFornecedor p;
        p.pagar = l.i("PAGAR");
        p.emissao = l.data("EMISSAO");
        p.titulo = l.t("TITULO");
        p.compra = l.i("COMPRA");
        p.parcela = l.i("PARCELA");
        p.parcelas = l.i("PARCELAS");
        p.especie = l.t("ESPECIE");
        p.fatura = l.i("FATURA");
        p.valor = l.d("VALOR");
        p.aberto = l.d("VALOR_ABERTO");
        p.juroMora = l.d("JURO_MORA");
        p.vencimento = l.data("VENCIMENTO");
        p.pago = l.d("VALOR_PAGO");
        p.banco = l.i("BANCO");
        p.boleto = l.t("BOLETO");
        p.linhaDigitavel = l.t("LINHA_DIGITAVEL");
        p.anotacao = l.t("ANOTACAO");
        p.anotacaoFatura = l.t("ANOTACAO_FATURA");
        p.lanctoUsuario = l.t("LANCTO_USUARIO");
        p.lanctoData = l.data("LANCTO_DATA");
        p.lanctoHora = l.v("LANCTO_HORA").toTime().toString(QStringLiteral("hh:mm:ss"));
        p.nomeCusto = l.t("NOME_CUSTO");
        p.nomePlano = l.t("NOME_PLANO");
        p.classificacao = l.t("CLASSIFICACAO");
        p.numeroParcela = ParcelaDeParcelas(p.parcela, p.parcelas);
        // The test repeats the condition of the query, so the calculation stays right if settled
        // instalments are ever let into the list.
        p.atraso = p.aberto > Decimal() ? DiasAtraso(p.vencimento, hoje) : 0;
        // Interest is rounded before it is added, so the amount to pay equals the sum of the two
        // figures shown. If 0.333 is rounded to 0.33 on an open amount of 100.00, valorPagar is
        // 100.33.
        p.juros = ArredondarDinheiro(JurosAtraso(p.aberto, p.juroMora, p.atraso));
        p.valorPagar = p.aberto + p.juros;
        p.situacao = SituacaoExtrato(p.aberto, p.atraso);
        r.push_back(p);
    }
    return r;
}

// Gives one row per settlement, not per instalment. An instalment of 300.00 paid as 100.00 and
// 200.00 appears twice, both times with valor 300.00, so adding up valor over the list would count
// it double; valorPago is the part that belongs to the row.
std::vector<BaixaExtrato> LerBaixasDoFornecedor(Connection &c, int empresa, int fornecedor)
{
    Query q(&c);
    // The company is tested on the payable and on the settlement alike. Species, account and chart
    // account are those of the settlement, and the account's code is renamed because
    // CONTA_CORRENTE is also the column with the account's own text.
    q.setSQL(QStringLiteral(
        "SELECT P.PAGAR, P.TITULO, P.COMPRA, P.ANOTACAO AS HISTORICO, P.EMISSAO, B.FATURA, PA.PARCELA, PA.VALOR, "
        "PA.VENCIMENTO, B.NUMERO AS NUMERO_BAIXA, B.DATA_PAGAMENTO, B.ATRASO, B.JUROS, B.DESCONTOS, B.VALOR_PAGO, "
        "B.HISTORICO AS HISTORICO_BAIXA, E.DESCRICAO AS ESPECIE, B.CONTA_CORRENTE AS CODIGO_CONTA, "
        "CC.CONTA_CORRENTE, B.CHEQUE, PC.DESCRICAO AS PLANO_PAGAMENTO FROM PAGAR_BAIXA B "
        "JOIN PAGAR_PARCELA PA ON PA.FATURA = B.FATURA JOIN PAGAR P ON P.PAGAR = PA.PAGAR "
        "LEFT JOIN CONTA_CORRENTE CC ON CC.EMPRESA = B.EMPRESA AND CC.CODIGO = B.CONTA_CORRENTE "
        "LEFT JOIN PLANO_CONTAS PC ON PC.EMPRESA = B.EMPRESA AND PC.CODIGO = B.PLANO_CONTAS "
        "LEFT JOIN ESPECIE E ON E.ESPECIE = B.ESPECIE "
        "WHERE P.EMPRESA = :EMPRESA AND B.EMPRESA = :EMPRESA AND P.FORNECEDOR = :FORNECEDOR "
        "ORDER BY PA.VENCIMENTO DESC, B.NUMERO"));
    abrir(q, empresa, fornecedor);
    std::vector<BaixaExtrato> r;
    for (int i = 0; i < q.RecordCount(); ++i) {
        const Linha l{q, i};
        BaixaExtrato b;
        b.pagar = l.i("PAGAR");
        b.titulo = l.t("TITULO");
        b.compra = l.i("COMPRA");
        b.historico = l.t("HISTORICO");
        b.emissao = l.data("EMISSAO");
        b.fatura = l.i("FATURA");
        b.parcela = l.i("PARCELA");
        b.valor = l.d("VALOR");
        b.vencimento = l.data("VENCIMENTO");
        b.numero = l.i("NUMERO_BAIXA");
        b.dataPagamento = l.data("DATA_PAGAMENTO");
        b.atraso = l.i("ATRASO");
        b.juros = l.d("JUROS");
        b.descontos = l.d("DESCONTOS");
        b.valorPago = l.d("VALOR_PAGO");
        // The total is derived from the three stored amounts through the shared TotalPago, since
        // the query has no column for it.
        b.total = TotalPago(b.valorPago, b.juros, b.descontos);
        b.historicoBaixa = l.t("HISTORICO_BAIXA");
        b.especie = l.t("ESPECIE");
        b.codigoConta = l.i("CODIGO_CONTA");
        b.contaCorrente = l.t("CONTA_CORRENTE");
        b.cheque = l.i("CHEQUE");
        b.planoPagamento = l.t("PLANO_PAGAMENTO");
        r.push_back(b);
    }
    return r;
}

// The cells are plain text found by position, so a change in the order of the seven columns has to
// be matched wherever the rows are shown.
std::vector<QStringList> LerNotasDoFornecedor(Connection &c, int empresa, int fornecedor)
{
    Query q(&c);
    q.setSQL(QStringLiteral(
        "SELECT N.NUMERO, T.DESCRICAO AS TRANSACAO, FP.DESCRICAO AS PLANO, N.EMISSAO, N.NF, N.CHAVE, N.TOTAL "
        "FROM NF_ENTRADA N LEFT JOIN TRANSACAO T ON T.EMPRESA = N.EMPRESA AND T.TRANSACAO = N.TRANSACAO "
        "LEFT JOIN FORMAPGTO FP ON FP.FORMAPGTO = N.FORMAPGTO "
        "WHERE N.EMPRESA = :EMPRESA AND N.FORNECEDOR = :FORNECEDOR ORDER BY N.EMISSAO, N.NUMERO"));
    abrir(q, empresa, fornecedor);
    std::vector<QStringList> r;
    for (int i = 0; i < q.RecordCount(); ++i) {
        const Linha l{q, i};
        r.push_back({l.t("NUMERO"), l.t("TRANSACAO"), l.t("PLANO"), l.textoData("EMISSAO"), l.t("NF"), l.t("CHAVE"),
                     l.dinheiro("TOTAL")});
    }
    return r;
}

// Same form as the invoices, with thirteen cells. The purchase number comes before the company
// although the SELECT has them the other way round; fetching by name makes the two orders
// independent.
std::vector<QStringList> LerComprasDoFornecedor(Connection &c, int empresa, int fornecedor)
{
    Query q(&c);
    q.setSQL(QStringLiteral(
        "SELECT C.EMPRESA, C.COMPRA, T.DESCRICAO AS TRANSACAO, C.EMISSAO, CO.NOME AS COMPRADOR, "
        "FP.DESCRICAO AS PLANO, E.DESCRICAO AS ESPECIE, C.TOTAL_PRODUTO, C.FRETE, C.TOTAL, TR.NOME AS TRANSPORTADOR, "
        "C.PREVISAO_CHEGADA, C.DATA_CHEGADA FROM COMPRA C "
        "LEFT JOIN COMPRADOR CO ON CO.EMPRESA = C.EMPRESA AND CO.COMPRADOR = C.COMPRADOR "
        "LEFT JOIN FORMAPGTO FP ON FP.FORMAPGTO = C.PLANO LEFT JOIN ESPECIE E ON E.ESPECIE = C.ESPECIE "
        "LEFT JOIN TRANSACAO T ON T.EMPRESA = C.EMPRESA AND T.TRANSACAO = C.TRANSACAO "
        "LEFT JOIN TRANSPORTADOR TR ON TR.TRANSPORTADOR = C.TRANSPORTADOR "
        "WHERE C.EMPRESA = :EMPRESA AND C.FORNECEDOR = :FORNECEDOR ORDER BY C.EMISSAO, C.COMPRA"));
    abrir(q, empresa, fornecedor);
    std::vector<QStringList> r;
    for (int i = 0; i < q.RecordCount(); ++i) {
        const Linha l{q, i};
        // A purchase without a forecast or arrival date gets an empty cell there, so the row keeps
        // its full width.
        r.push_back({l.t("COMPRA"), l.t("EMPRESA"), l.t("TRANSACAO"), l.textoData("EMISSAO"), l.t("COMPRADOR"),
                     l.t("PLANO"), l.t("ESPECIE"), l.dinheiro("TOTAL_PRODUTO"), l.dinheiro("FRETE"), l.dinheiro("TOTAL"),
                     l.t("TRANSPORTADOR"), l.textoData("PREVISAO_CHEGADA"), l.textoData("DATA_CHEGADA")});
    }
    return r;
}

// The supplier is looked up by code alone, with no company involved. When it is not found, existe
// stays false and the other fields keep their defaults.
FornecedorExtrato LerFornecedorExtrato(Connection &c, int fornecedor)
{
    Query q(&c);
    q.setSQL(QStringLiteral("SELECT FORNECEDOR, RAZAO, FANTASIA FROM FORNECEDOR WHERE FORNECEDOR = :FORNECEDOR"));
    q.setParam(QStringLiteral("FORNECEDOR"), fornecedor);
    q.Open();
    FornecedorExtrato f;
    if (q.IsEmpty())
        return f;
    const Linha l{q, 0};
    f.existe = true;
    f.codigo = l.i("FORNECEDOR");
    f.razao = l.t("RAZAO");
    f.fantasia = l.t("FANTASIA");
    return f;
}

// Prints a heading on each page, one line per instalment and a closing total. The handler and the
// loop share linha: the loop advances it, and a new page sets it back to the first row under the
// heading.
void ImprimirExtratoFornecedor(TextReport &rel, const EmpresaOrdem &empresa, const FornecedorExtrato &f,
                               const std::vector<ParcelaExtratoFornecedor> &parcelas, const QDate &hoje)
{
    const QString regua(95, QLatin1Char('-'));
    rel.TamanhoQteLinhas = 66;
    rel.TamanhoQteColunas = 96;
    rel.TitulodoRelatorio = QStringLiteral("Extrato de Contas a Pagar");
    rel.OpcoesPreview.Preview = true;
    rel.OpcoesPreview.PreviewZoom = 159;
    int linha = 8;
    // Installed before Abrir so that the first page can have its heading too. Rows 1 to 7 belong
    // to the heading, which is why the details start at row 8; a further heading row means
    // changing both places that set linha to 8.
    rel.OnNewPage = [&](int pagina) {
        rel.Imp(1, 1, regua);
        rel.Imp(2, 1, empresa.fantasia);
        rel.Imp(2, 77, QStringLiteral("PAGINA.:") + zeros(pagina, 3));
        rel.Imp(3, 1, QStringLiteral("EXTRATO DE CONTAS A PAGAR"));
        rel.Imp(3, 77, QStringLiteral("EMISSÃO:") + hoje.toString(QStringLiteral("dd/MM/yyyy")));
        rel.Imp(4, 1, QStringLiteral("FORNECEDOR :") + zeros(f.codigo, 5) + QLatin1Char('-') + f.fantasia);
        rel.Imp(5, 1, regua);
        rel.Imp(6, 1, QStringLiteral("DOCUMENTO     PARCLA ESPECIE    VENCIMENTO        VALOR     ATRASO        JUROS"
                                     "          TOTAL"));
        rel.Imp(7, 1, regua);
        linha = 8;
    };
    rel.Abrir();
    Decimal somaAberto, somaJuros, somaTotal;
    for (const ParcelaExtratoFornecedor &p : parcelas) {
        // Details fill rows 8 to 63, which is 56 instalments to a page. The 57th finds linha at 64
        // and goes to row 8 of the next page.
        if (linha > 63)
            rel.Novapagina();
        // Worked out again from hoje and not taken from p.atraso and p.juros. The printed figures
        // agree with those of the list only when both were made for the same day.
        const int dias = DiasAtraso(p.vencimento, hoje);
        const Decimal juros = ArredondarDinheiro(JurosAtraso(p.aberto, p.juroMora, dias));
        const Decimal total = p.aberto + juros;
        // The texts are cut to stay inside their columns: 13 characters from column 1 end before
        // the instalment number at 15, and 8 from column 22 end before the due date at 33.
        rel.Imp(linha, 1, p.titulo.left(13));
        rel.Imp(linha, 15, ParcelaDeParcelas(p.parcela, p.parcelas));
        rel.Imp(linha, 22, p.especie.left(8));
        rel.Imp(linha, 33, p.vencimento.toString(QStringLiteral("dd/MM/yyyy")));
        rel.ImpVal(linha, 47, p.aberto, QStringLiteral("##,##0.00"));
        rel.Imp(linha, 60, PadL(QString::number(dias), 5));
        rel.ImpVal(linha, 71, juros, QStringLiteral("##,##0.00"));
        rel.ImpVal(linha, 86, total, QStringLiteral("###,##0.00"));
        // The totals add the interest already rounded on each line, so the footer matches the sum
        // of the printed lines.
        somaAberto += p.aberto;
        somaJuros += juros;
        somaTotal += total;
        ++linha;
    }
    // The footer takes two rows and may not pass row 63. After 54 instalments linha is 62 and it
    // still fits; after 55 it is 63 and the footer moves to a new page. An empty list prints it at
    // rows 8 and 9 with 0 FATURAS.
    if (linha > 62)
        rel.Novapagina();
    rel.Imp(linha, 1, regua);
    ++linha;
    rel.Imp(linha, 1, PadL(QString::number(parcelas.size()), 4) + QStringLiteral(" FATURAS"));
    rel.Imp(linha, 20, QStringLiteral("TOTAL R$:"));
    // The footer's patterns are wider than those of the details, so they start further left to end
    // at the same column: 47 + 9 and 46 + 10 both give 56, and for the last column 86 + 10 and 84
    // + 12 both give 96.
    rel.ImpVal(linha, 46, somaAberto, QStringLiteral("###,##0.00"));
    rel.ImpVal(linha, 71, somaJuros, QStringLiteral("##,##0.00"));
    rel.ImpVal(linha, 84, somaTotal, QStringLiteral("#,###,##0.00"));
    rel.Fechar();
}

// Prints the blank form first and then writes the values into its gaps by row and column. The
// boxes on the right with underscores are left to be filled in by hand.
void ImprimirOrdemPagamento(TextReport &rel, const EmpresaOrdem &empresa, const FornecedorExtrato &f,
                            const ParcelaExtratoFornecedor &p, const QDateTime &agora, const QString &usuario)
{
    rel.TamanhoQteLinhas = 33;
    rel.TamanhoQteColunas = 96;
    rel.TitulodoRelatorio = QStringLiteral("Ordem de Pagamento");
    rel.OpcoesPreview.Preview = true;
    rel.OpcoesPreview.PreviewZoom = 159;
    // The order has no page heading. Clearing the handler matters when the same TextReport printed
    // a statement before, because that handler refers to local variables of a call that has ended.
    rel.OnNewPage = {};
    rel.Abrir();
    const QString vazia = QStringLiteral("|") + QString(90, QLatin1Char(' ')) + QLatin1Char('|');
    const QString corpo = QStringLiteral("|                           |                             |                                |");
    const QString divisa = QStringLiteral("+---------------------------+-----------------------------+--------------------------------+");
    const QString titulo = QStringLiteral("+----------------+----------------------------------------| ______________________________ |");
    // The array has 33 entries, one for each row of the page set above. Entry n is row n, so
    // adding or removing one moves the labels below it, and the fixed rows used for the values
    // further down must be changed with it.
    const QString moldura[] = {
        QStringLiteral("+------------------------------------------------------------------------------------------+"),
        vazia,
        vazia,
        QStringLiteral("+---------------------------------------------------------+--------------------------------|"),
        QStringLiteral("|FORNECEDOR :                                             |OBSERVACOES:___________________ |"),
        QStringLiteral("|                                                         |                                |"),
        titulo,
        QStringLiteral("|NR. DO TITULO   |DOCUMENTO                               |                                |"),
        QStringLiteral("|                |                                        | ______________________________ |"),
        QStringLiteral("|                |                                        |                                |"),
        titulo,
        QStringLiteral("|CENTRO CUSTO:                                            |                                |"),
        QStringLiteral("+---------------------------------------------------------| ______________________________ |"),
        QStringLiteral("|CLASSIFICACAO CONTABIL:                                  |                                |"),
        QStringLiteral("|                                                         | ______________________________ |"),
        divisa,
        QStringLiteral("|                           |                             | VALOR PRINCIPAL.:______________|"),
        QStringLiteral("| EMISSAO...:               | VALOR  R$:                  | TOTAL JUROS.....:______________|"),
        QStringLiteral("|                           |                             | TOTAL DESCONTOS :______________|"),
        QStringLiteral("| VENCIMENTO:               | PARCELA..:                  | TOTAL OUTROS....:______________|"),
        QStringLiteral("|                           |                             | TOTAL...........:______________|"),
        divisa,
        QStringLiteral("|LANCADO:                   |IMPRESSO:                    |                                |"),
        QStringLiteral("|                           |                             | NR. CHEQUE.:__________________ |"),
        QStringLiteral("+---------------------------+-----------------------------+                                |"),
        QStringLiteral("|FINANCEIRO                 |GERENCIA                     | CONTA......:__________________ |"),
        corpo,
        corpo,
        corpo,
        corpo,
        QStringLiteral("|___________________________|_____________________________| _______________________________|"),
        QStringLiteral("|ASSINATURA                 |ASSINATURA                   | ASSINATURA DO RECEBEDOR.       |"),
        divisa,
    };
    int n = 1;
    for (const QString &l : moldura)
        rel.Imp(n++, 1, l);
    auto data = [](const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
    // The lengths given to left() keep a value from running over the frame: the supplier's name
    // starts at column 14 and its 44 characters end at 57, before the divider at column 59.
    rel.Imp(2, 2, empresa.razao.left(60));
    rel.Imp(3, 2, empresa.fone.left(20));
    rel.Imp(2, 65, empresa.homepage.left(26));
    rel.Imp(3, 26, QStringLiteral("ORDEM DE PAGAMENTO"));
    rel.Imp(5, 14, f.fantasia.left(44));
    rel.Imp(6, 2, f.razao.left(56));
    rel.Imp(9, 2, zeros(p.pagar, 7));
    rel.Imp(9, 19, p.titulo.left(38));
    rel.Imp(12, 16, p.nomeCusto.left(42));
    rel.Imp(14, 27, p.classificacao.left(31));
    rel.Imp(15, 2, p.nomePlano.left(56));
    rel.Imp(18, 15, data(p.emissao));
    rel.Imp(20, 15, data(p.vencimento));
    // The amount is the open balance plus interest as LerParcelasAbertas left it; the form has no
    // separate place for the interest it includes.
    rel.ImpVal(18, 42, p.valorPagar, QStringLiteral("###,##0.00"));
    rel.Imp(20, 42, p.numeroParcela);
    // The time was stored as hh:mm:ss text, so its first five characters give hours and minutes:
    // "14:05:33" prints as 14:05.
    rel.Imp(23, 11, data(p.lanctoData) + QStringLiteral(" - ") + p.lanctoHora.left(5));
    rel.Imp(24, 11, p.lanctoUsuario.left(17));
    // Date and time come from the one moment passed in, so they cannot fall on different sides of
    // midnight.
    rel.Imp(23, 40, agora.date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" - ") +
                        agora.time().toString(QStringLiteral("hh:mm")));
    rel.Imp(24, 40, usuario.left(19));
    rel.Fechar();
}
