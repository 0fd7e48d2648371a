/*
 * Reads the financial trail of an outbound invoice into plain structs, one step per function,
 * using selects alone. An invoice's pedido leads to the receivable, the receivable's number to its
 * instalments, and an instalment's fatura to its settlements; the totals start again from the
 * receivable. Each function runs its select through CadaLinha, whose callback turns a row into a
 * struct or a sum. No state is kept between calls, so the caller carries the keys from one step to
 * the next.
 */
#include "invoice_trail.h"

#include "core/data/connection.h"
#include "core/data/query.h"

namespace
{

// the rows of a select with named values, one lambda per row
template <typename F>
void CadaLinha(Connection &c, const QString &sql, const std::vector<std::pair<const char *, QVariant>> &valores, F &&f)
{
    // Values are bound by name and not spliced into the SQL, so each :NAME in the text needs its
    // entry in valores, bound before Open.
    Query q(&c);
    q.setSQL(sql);
    for (const auto &[nome, valor] : valores)
        q.setParam(QString::fromLatin1(nome), valor);
    q.Open();
    // The callback gets a reader for row i that holds q and i by reference, so it must not be kept
    // after the call. A return inside the callback ends that row only; the loop still visits the
    // rest.
    for (int i = 0; i < q.RecordCount(); ++i)
        f([&](const char *campo) { return q.value(QString::fromLatin1(campo), i); });
}

int inteiro(const QVariant &v) { return int(dbvalue::toInt(v)); }
// Trimmed so that blanks around a stored value, such as the padding of a fixed-width column, do
// not reach the caller.
QString texto(const QVariant &v) { return dbvalue::toString(v).trimmed(); }

} // namespace

// The left joins keep an invoice whose customer or city has no row, where an inner join would drop
// it. NUMERO as the last sort key fixes the order of invoices that share model and series.
std::vector<NotaConsulta> NotasDoNumero(Connection &c, int empresa, int nf)
{
    std::vector<NotaConsulta> r;
    CadaLinha(c,
              QStringLiteral(
                  "SELECT N.NUMERO, N.NF, N.MODELO, N.SERIE, N.EMISSAO, N.CLIENTE, C.RAZAO, D.DESCRICAO AS CIDADE, D.UF, "
                  "N.TOTAL, N.ICMS, N.PEDIDO, C.PLANO_CONTAS FROM NF_SAIDA N LEFT JOIN CLIENTE C ON C.CLIENTE = N.CLIENTE "
                  "LEFT JOIN CIDADE D ON D.CIDADE = C.CIDADE WHERE N.EMPRESA = :EMPRESA AND N.NF = :NF "
                  "ORDER BY N.MODELO, N.SERIE, N.NUMERO"),
              {{"EMPRESA", empresa}, {"NF", nf}}, [&](auto v) {
                  NotaConsulta n;
                  n.numero = inteiro(v("NUMERO"));
                  n.nf = inteiro(v("NF"));
                  n.modelo = inteiro(v("MODELO"));
                  n.serie = texto(v("SERIE"));
                  n.emissao = dbvalue::toDate(v("EMISSAO"));
                  n.cliente = inteiro(v("CLIENTE"));
                  n.razao = texto(v("RAZAO"));
                  n.cidade = texto(v("CIDADE"));
                  n.uf = texto(v("UF"));
                  n.total = dbvalue::toDecimal(v("TOTAL"));
                  n.icms = dbvalue::toDecimal(v("ICMS"));
                  n.pedido = inteiro(v("PEDIDO"));
                  n.planoContas = inteiro(v("PLANO_CONTAS"));
                  r.push_back(n);
              });
    return r;
}

std::optional<ReceberConsulta> ReceberConsultaDoPedido(Connection &c, int empresa, int pedido)
{
    std::optional<ReceberConsulta> r;
    // Order 0 counts as no order: the result is empty and no select runs.
    if (pedido == 0)
        return r;
    CadaLinha(c,
              QStringLiteral("SELECT R.RECEBER, R.PEDIDO, R.TOTAL, F.DESCRICAO FROM RECEBER R LEFT JOIN FORMAPGTO F ON "
                             "F.FORMAPGTO = R.FORMAPGTO WHERE R.EMPRESA = :EMPRESA AND R.PEDIDO = :PEDIDO ORDER BY R.RECEBER"),
              {{"EMPRESA", empresa}, {"PEDIDO", pedido}}, [&](auto v) {
                  // Keeps the first row only. Rows come by RECEBER, so of receivables 15 and 22 on
                  // one order, 15 is returned and 22 is passed over.
                  if (r)
                      return;
                  r = ReceberConsulta{inteiro(v("RECEBER")), inteiro(v("PEDIDO")), dbvalue::toDecimal(v("TOTAL")),
                                      texto(v("DESCRICAO"))};
              });
    return r;
}

std::vector<ParcelaConsulta> ParcelasDoReceber(Connection &c, int receber)
{
    std::vector<ParcelaConsulta> r;
    // RECEBER alone selects the instalments, so the number should come from a receivable already
    // found for the company.
    CadaLinha(c,
              QStringLiteral("SELECT FATURA, PARCELA, VALOR, VALOR_RECEBIDO, VENCIMENTO, BANCO, BOLETO FROM RECEBER_PARCELA "
                             "WHERE RECEBER = :RECEBER ORDER BY PARCELA"),
              {{"RECEBER", receber}}, [&](auto v) {
                  ParcelaConsulta p;
                  p.fatura = inteiro(v("FATURA"));
                  p.parcela = inteiro(v("PARCELA"));
                  p.valor = dbvalue::toDecimal(v("VALOR"));
                  p.valorRecebido = dbvalue::toDecimal(v("VALOR_RECEBIDO"));
                  p.vencimento = dbvalue::toDate(v("VENCIMENTO"));
                  p.banco = inteiro(v("BANCO"));
                  p.boleto = texto(v("BOLETO"));
                  r.push_back(p);
              });
    return r;
}

std::vector<BaixaConsulta> BaixasDaFatura(Connection &c, int empresa, int fatura)
{
    std::vector<BaixaConsulta> r;
    CadaLinha(c,
              QStringLiteral(
                  "SELECT B.NUMERO, B.VALOR_RECEBIDO, B.DATA_RECEBIMENTO, B.ATRASO, B.JUROS, B.DESCONTOS, E.DESCRICAO AS "
                  "ESPECIE, C.DESCRICAO AS CONTA, B.CONTABILIDADE FROM RECEBER_BAIXA B LEFT JOIN CONTA_CORRENTE C ON "
                  "C.CODIGO = B.CONTA_CORRENTE LEFT JOIN ESPECIE E ON E.ESPECIE = B.ESPECIE WHERE B.EMPRESA = :EMPRESA "
                  "AND B.FATURA = :FATURA ORDER BY B.DATA_RECEBIMENTO, B.NUMERO"),
              {{"EMPRESA", empresa}, {"FATURA", fatura}}, [&](auto v) {
                  BaixaConsulta b;
                  b.numero = inteiro(v("NUMERO"));
                  b.valorRecebido = dbvalue::toDecimal(v("VALOR_RECEBIDO"));
                  b.data = dbvalue::toDate(v("DATA_RECEBIMENTO"));
                  b.atraso = inteiro(v("ATRASO"));
                  b.juros = dbvalue::toDecimal(v("JUROS"));
                  b.descontos = dbvalue::toDecimal(v("DESCONTOS"));
                  // Computed here, not read: 100.00 received with 5.00 of discounts and 2.00 of
                  // interest gives 97.00.
                  b.total = b.valorRecebido - b.descontos + b.juros;
                  b.especie = texto(v("ESPECIE"));
                  b.conta = texto(v("CONTA"));
                  b.contabilidade = inteiro(v("CONTABILIDADE"));
                  r.push_back(b);
              });
    return r;
}

TotaisConsulta TotaisDoReceber(Connection &c, int empresa, int receber, const Decimal &totalNota)
{
    // each settlement once: summed over the receivable's own instalments,
    // not over a join that repeats the order and invoice per settlement
    TotaisConsulta t;
    // A SUM without GROUP BY yields one row even when nothing matches, so the callback runs then
    // too, with a null RECEBIDO. Discounts and interest are not part of this sum.
    CadaLinha(c,
              QStringLiteral("SELECT SUM(B.VALOR_RECEBIDO) AS RECEBIDO FROM RECEBER_BAIXA B WHERE B.EMPRESA = :EMPRESA AND "
                             "B.FATURA IN (SELECT P.FATURA FROM RECEBER_PARCELA P WHERE P.RECEBER = :RECEBER)"),
              {{"EMPRESA", empresa}, {"RECEBER", receber}},
              [&](auto v) { t.recebido = dbvalue::toDecimal(v("RECEBIDO")); });
    // Negative while less than the invoice has been received: 950.00 against 1000.00 gives -50.00,
    // and 1030.00 gives 30.00.
    t.diferenca = t.recebido - totalNota;
    return t;
}
