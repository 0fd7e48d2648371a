/*
 * Carries an inbound invoice through approval, payable, return and deletion, keeping its stock and
 * accounts payable in step. The writing operations run inside numaTransacao, which commits only a
 * result with ok set, and start with travar, which locks the header; approval and payable creation
 * then lock the purchase order too. Approval keeps on each line what it put into stock, and return
 * and deletion take that out again. An invoice typed from an order posts only its difference to
 * the order, in stock and in payables. Refusals come back as messages in ResultadoEntrada, while
 * other database errors reach the caller.
 */
#include "inbound_approval.h"

#include "inbound_book_rows.h"
#include "inbound_rules.h"

#include "cash/payables/payable_writer.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/dberror.h"
#include "core/data/named_statement.h"
#include "core/report/format_float.h"
#include "products/stock_update.h"

#include <algorithm>
#include <map>
#include <optional>

using namespace sql_nomeado;

namespace
{

// The total expression names the item table I, so the query built from it must use that alias. A
// null TOTAL falls back to quantity times value, for instance 3 * 10 = 30; a stored 0 stays 0.
constexpr ItensDoDocumento ItensEntrada{"NF_ENTRADA_ITEM", "NUMERO", "QTD", "COALESCE(I.TOTAL, I.QTD * I.VALOR)"};

// Fills only the message. A refusal relies on ok being false in a fresh ResultadoEntrada, since
// numaTransacao then skips the commit.
ResultadoEntrada recusa(QStringList mensagem)
{
    ResultadoEntrada r;
    r.mensagem = std::move(mensagem);
    return r;
}

// The header values the operations decide on. When existe is false the rest are mere defaults, so
// callers test it first. A compra of 0 means the invoice was not typed from an order; plano comes
// from the FORMAPGTO column.
struct CabecalhoEntrada {
    bool existe = false;
    QString situacao;
    bool estoqueLancado = false;
    int fornecedor = 0, plano = 0, compra = 0;
    long long nf = 0;
    QDate emissao;
    Decimal total;
};

// the header row's lock, first in every operation, and the header read under it
CabecalhoEntrada travar(Connection &c, int empresa, int numero)
{
    CabecalhoEntrada h;
    // Without a row to lock, existe stays false and the caller answers with naoEncontrada.
    if (!TravarNotaEntrada(c, empresa, numero))
        return h;
    auto q = abrir(c,
                   QStringLiteral("SELECT SITUACAO, ESTOQUE_LANCADO, FORNECEDOR, FORMAPGTO, COMPRA, NF, EMISSAO, TOTAL "
                                  "FROM NF_ENTRADA WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"),
                   {{"EMPRESA", empresa}, {"NUMERO", numero}});
    if (q->IsEmpty())
        return h;
    h.existe = true;
    // Upper case here lets the later comparisons with the situacao_entrada constants ignore how
    // the letter was stored.
    h.situacao = texto(*q, "SITUACAO").toUpper();
    h.estoqueLancado = texto(*q, "ESTOQUE_LANCADO").toUpper() == QLatin1String("S");
    h.fornecedor = inteiro(*q, "FORNECEDOR");
    h.plano = inteiro(*q, "FORMAPGTO");
    h.compra = inteiro(*q, "COMPRA");
    h.nf = dbvalue::toInt(q->value(QStringLiteral("NF"), 0));
    h.emissao = q->value(QStringLiteral("EMISSAO"), 0).toDate();
    h.total = decimal(*q, "TOTAL");
    return h;
}

ResultadoEntrada naoEncontrada() { return recusa({QStringLiteral("Nota fiscal de entrada não encontrada !!!")}); }

// Runs an operation in its own transaction and turns a lasting lock conflict into a message. The
// operation may be run again after a conflict, so it must read its state and build its result
// inside the lambda; anything carried over from a failed attempt would be stale.
template <typename F> ResultadoEntrada numaTransacao(Connection &c, F &&operacao)
{
    try {
        return RepetirEmConflito(c, [&]() -> ResultadoEntrada {
            TransactionScope ts(c);
            ResultadoEntrada r = operacao();
            // A result without ok leaves the scope uncommitted, so a refusal also drops whatever
            // the operation had written before it.
            if (r.ok)
                ts.commit();
            return r;
        });
    } catch (const DbError &e) {
        // Only when no transaction remains open is the conflict answered as a refusal. Inside a
        // caller's transaction it is rethrown, because the caller has to decide about its own
        // work.
        if (!c.InTransaction() && e.kind() == DbError::Kind::LockConflict)
            return recusa({QStringLiteral("Essa nota fiscal está sendo alterada em outra estação."),
                           QStringLiteral("Tente novamente em instantes.")});
        throw;
    }
}

// What each line of the invoice puts into stock (decimals kept). Without an
// order, its quantity. Typed from an approved order, whose approval moved
// the order's quantities already, only the difference: per product the
// order's quantity not yet taken by another invoice of the order is taken
// by this one's lines in item order, the product's last line taking what
// is left (a negative share when the invoice holds less than the order).
std::vector<std::pair<int, Decimal>> partesDoEstoque(Connection &c, int empresa, int numero, int compra,
                                                      std::vector<int> *produtos)
{
    // The row index of this result is also the index into partes and the value kept in ultima, so
    // the rows must not be filtered or reordered between the two loops below.
    auto q = abrir(c,
                   QStringLiteral("SELECT ITEM, PRODUTO, QTD FROM NF_ENTRADA_ITEM WHERE EMPRESA = :EMPRESA AND "
                                  "NUMERO = :NUMERO ORDER BY ITEM"),
                   {{"EMPRESA", empresa}, {"NUMERO", numero}});
    std::vector<std::pair<int, Decimal>> partes; // item, quantity
    std::map<int, Decimal> aberto;               // product: the order's quantity still to take
    std::map<int, int> ultima;                   // product: index of its last line
    if (compra)
        aberto = EstoqueDaCompra(c, empresa, compra);
    if (!aberto.empty()) {
        // What the other posted invoices of the order have already used up: a line with QTD 10 and
        // QTD_ESTOQUE 4 took 6. A null QTD_ESTOQUE counts as having taken nothing. This invoice is
        // left out, since its own share is being worked out here.
        auto tomadas = abrir(c,
                             QStringLiteral("SELECT I.PRODUTO, SUM(I.QTD - COALESCE(I.QTD_ESTOQUE, I.QTD)) AS TOMADA "
                                            "FROM NF_ENTRADA_ITEM I JOIN NF_ENTRADA N ON N.EMPRESA = I.EMPRESA AND "
                                            "N.NUMERO = I.NUMERO WHERE N.EMPRESA = :EMPRESA AND N.COMPRA = :COMPRA AND "
                                            "N.NUMERO <> :NUMERO AND N.ESTOQUE_LANCADO = 'S' GROUP BY I.PRODUTO"),
                             {{"EMPRESA", empresa}, {"COMPRA", compra}, {"NUMERO", numero}});
        // A product that is not in the order gets an entry here too; with nothing positive left,
        // the last loop skips it.
        for (int i = 0; i < tomadas->RecordCount(); ++i)
            aberto[inteiro(*tomadas, "PRODUTO", i)] -= decimal(*tomadas, "TOMADA", i);
    }
    // The first pass only collects. The last line of each product must be known before any
    // quantity is deducted.
    for (int i = 0; i < q->RecordCount(); ++i) {
        const int produto = inteiro(*q, "PRODUTO", i);
        partes.emplace_back(inteiro(*q, "ITEM", i), QuantidadeEstoqueEntrada(decimal(*q, "QTD", i)));
        ultima[produto] = i;
        if (produtos)
            produtos->push_back(produto);
    }
    for (int i = 0; i < int(partes.size()); ++i) {
        const int produto = inteiro(*q, "PRODUTO", i);
        auto a = aberto.find(produto);
        // Nothing open for this product: the line keeps its full quantity.
        if (a == aberto.end() || !(a->second > Decimal()))
            continue;
        Decimal &parte = partes[size_t(i)].second;
        // With 10 open and lines of 4 and 3, the first takes 4 and keeps 0, and the last takes the
        // remaining 6 and keeps -3, which is the invoice's 7 less the order's 10. With lines of 4
        // and 8 the last takes 6 and keeps 2.
        const Decimal tomada = ultima[produto] == i ? a->second : std::min(parte, a->second);
        parte -= tomada;
        a->second -= tomada;
    }
    return partes;
}

// The invoice's quantities into stock ("E": what partesDoEstoque gives,
// kept on each line) or out again ("S": what each line put in); answers
// whether any product's stock moved.
bool moverEstoque(Connection &c, int empresa, int numero, int compra, const QString &tipo)
{
    // The movement is opened as "E" in both directions; taking stock out is expressed by negated
    // quantities, not by this letter.
    MovimentoEstoque movimento(c, empresa, QStringLiteral("E"));
    bool moveu = false;
    if (tipo == QLatin1String("E")) {
        std::vector<int> produtos;
        // produtos is filled in the same order as partes, so one index serves both.
        const auto partes = partesDoEstoque(c, empresa, numero, compra, &produtos);
        auto linha = preparar(c,
                              QStringLiteral("UPDATE NF_ENTRADA_ITEM SET QTD_ESTOQUE = :Q WHERE EMPRESA = :EMPRESA AND "
                                             "NUMERO = :NUMERO AND ITEM = :ITEM"),
                              {{"EMPRESA", empresa}, {"NUMERO", numero}});
        // The share is stored even when it is 0. Were it left null, the way out would fall back to
        // QTD: a line of 5 fully covered by the order would then take 5 out of stock that it never
        // put in.
        for (size_t i = 0; i < partes.size(); ++i) {
            linha->setParam(QStringLiteral("Q"), dec(partes[i].second));
            linha->setParam(QStringLiteral("ITEM"), partes[i].first);
            linha->ExecSQL();
            if (partes[i].second.sign() != 0) {
                movimento.adicionar(produtos[i], partes[i].second);
                moveu = true;
            }
        }
    } else {
        // A line without a stored share is taken out with its whole QTD.
        auto q = abrir(c,
                       QStringLiteral("SELECT PRODUTO, COALESCE(QTD_ESTOQUE, QTD) AS QTD FROM NF_ENTRADA_ITEM "
                                      "WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO ORDER BY ITEM"),
                       {{"EMPRESA", empresa}, {"NUMERO", numero}});
        for (int i = 0; i < q->RecordCount(); ++i)
            if (const Decimal qtd = QuantidadeEstoqueEntrada(decimal(*q, "QTD", i)); qtd.sign() != 0) {
                // Negating also undoes a negative share: a line stored as -3 puts 3 back.
                movimento.adicionar(inteiro(*q, "PRODUTO", i), Decimal() - qtd);
                moveu = true;
            }
    }
    // Applied once, after all the lines have been gathered.
    movimento.aplicar();
    // This flag is what keeps the stock from being moved twice: approval posts only while it is
    // not S, and return and deletion reverse only while it is.
    executar(c,
             QStringLiteral("UPDATE NF_ENTRADA SET ESTOQUE_LANCADO = :L WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"),
             {{"L", tipo == QLatin1String("E") ? QStringLiteral("S") : QStringLiteral("N")},
              {"EMPRESA", empresa},
              {"NUMERO", numero}});
    return moveu;
}

// What a payable of the invoice is to hold: its TOTAL; typed from an order,
// what the order's invoices bill (this one and the approved others) beyond
// what the company owes for the order already (PAGAR.COMPRA). 0 or less:
// nothing is owed beyond the payables there are.
Decimal aPagarDaNota(Connection &c, int empresa, int numero, const CabecalhoEntrada &h)
{
    if (!h.compra)
        return h.total;
    // This invoice counts whatever its SITUACAO, so the result is the same before and after the
    // approval's UPDATE. For example, with 600 on another approved invoice, 500 on this one and
    // 1000 already owed for the order, 100 remains to be written.
    auto q = abrir(c,
                   QStringLiteral("SELECT COALESCE(SUM(TOTAL), 0) AS TOTAL FROM NF_ENTRADA WHERE EMPRESA = :EMPRESA AND "
                                  "COMPRA = :COMPRA AND (NUMERO = :NUMERO OR SITUACAO = 'S')"),
                   {{"EMPRESA", empresa}, {"COMPRA", h.compra}, {"NUMERO", numero}});
    return decimal(*q, "TOTAL") - TotalPagarDaCompra(c, empresa, h.compra);
}

// the checks of a payable to be written; nullopt when it can be
std::optional<ResultadoEntrada> recusaDoPagar(Connection &c, int empresa, const PlanoDoPagar &plano)
{
    // Answers with the first failure only: the cost centre, then the payment plan.
    if (!CentroCustoPadraoExiste(c, empresa))
        return recusa({QStringLiteral("Centro de custo 1 não localizado !!!")});
    if (const QStringList r = RecusaDoPlanoDoPagar(plano); !r.isEmpty())
        return recusa(r);
    return std::nullopt;
}

int escreverPagar(Connection &c, int empresa, const CabecalhoEntrada &h, const Decimal &total,
                  const PlanoDoPagar &plano, const AutorCompra &quem)
{
    auto forn = abrir(c, QStringLiteral("SELECT RAZAO FROM FORNECEDOR WHERE FORNECEDOR = :F"), {{"F", h.fornecedor}});
    NovoPagar n;
    n.empresa = empresa;
    n.fornecedor = h.fornecedor;
    // PagarDaEntrada finds the payable again by company, supplier and this text, so both must
    // format the number alike; otherwise a second payable could be written for the same invoice.
    n.titulo = QString::number(h.nf);
    n.emissao = h.emissao;
    n.total = total;
    n.plano = h.plano;
    n.especie = 1;
    // A supplier that is not found leaves the name empty and does not stop the payable.
    n.anotacao = QStringLiteral("COMPRA REF. NF ") + n.titulo + QStringLiteral(" - ") +
                 (forn->IsEmpty() ? QString() : texto(*forn, "RAZAO"));
    // Ties the payable to the order, so that the next invoice of the order sees it as already
    // owed.
    n.compra = h.compra;
    n.usuario = quem.usuario;
    n.terminal = quem.terminal;
    n.hoje = quem.hoje;
    n.agora = quem.agora;
    return GravarPagarDoDocumento(c, n, plano);
}

// the payables of the invoice, their instalments locked (a settlement on
// another workstation is waited for, then seen)
struct PagarDaNota {
    int pagar = 0;
    bool pago = false;
};
PagarDaNota travarPagar(Connection &c, int empresa, const CabecalhoEntrada &h)
{
    PagarDaNota p;
    p.pagar = PagarDaEntrada(c, empresa, h.fornecedor, h.nf);
    // With no payable there is nothing to lock, and the result stays at 0 and unpaid.
    if (!p.pagar)
        return p;
    // Setting the column to itself changes no value; the update is there for the row locks it
    // takes.
    auto trava = preparar(c, QStringLiteral("UPDATE PAGAR_PARCELA SET PAGAR = PAGAR WHERE PAGAR = :PAGAR"),
                          {{"PAGAR", p.pagar}});
    ExecutarAguardando(*trava);
    // One instalment is enough to count as paid: either it has a paid value other than 0, or a
    // PAGAR_BAIXA row exists for it.
    p.pago = !abrir(c,
                    QStringLiteral("SELECT FIRST 1 PP.FATURA FROM PAGAR_PARCELA PP WHERE PP.PAGAR = :PAGAR AND "
                                   "(COALESCE(PP.VALOR_PAGO, 0) <> 0 OR EXISTS (SELECT 1 FROM PAGAR_BAIXA B "
                                   "WHERE B.FATURA = PP.FATURA))"),
                    {{"PAGAR", p.pagar}})
                   ->IsEmpty();
    return p;
}

} // namespace

// Finds the invoice's payable by company, supplier and number, as the tables hold no direct link
// used here. If several match, the lowest PAGAR is taken; 0 means none, and callers test for
// exactly that.
int PagarDaEntrada(Connection &c, int empresa, int fornecedor, long long nf)
{
    auto q = abrir(c,
                   QStringLiteral("SELECT FIRST 1 PAGAR FROM PAGAR WHERE EMPRESA = :EMPRESA AND FORNECEDOR = :F AND "
                                  "TITULO = :TITULO ORDER BY PAGAR"),
                   {{"EMPRESA", empresa}, {"F", fornecedor}, {"TITULO", QString::number(nf)}});
    return q->IsEmpty() ? 0 : inteiro(*q, "PAGAR");
}

namespace
{

// The order the invoice was typed from, its row locked (after the invoice's
// header: two invoices of one order wait for each other, so what the order
// still owes is counted once)
void travarCompraDaNota(Connection &c, int empresa, const CabecalhoEntrada &h)
{
    // Without an order there is no shared balance to protect.
    if (!h.compra)
        return;
    TravarLinha(c, "COMPRA", "SITUACAO", "EMPRESA = :EMPRESA AND COMPRA = :COMPRA",
                {{"EMPRESA", empresa}, {"COMPRA", h.compra}});
}

// the payable step of an approved invoice, its own payable not there: the
// difference to the order written, or what says the order covers it
// (nullopt: a refusal of the plan's checks is in `recusado`)
void pagarDaNota(Connection &c, int empresa, int numero, const CabecalhoEntrada &h, const AutorCompra &quem,
                 ResultadoEntrada &r, std::optional<ResultadoEntrada> &recusado)
{
    const Decimal aPagar = aPagarDaNota(c, empresa, numero, h);
    // Zero or less is no refusal: r keeps its ok, no payable is written, and r.pagar names the
    // order's payable instead of one of this invoice.
    if (!(aPagar > Decimal())) {
        r.pagar = PagarDaCompra(c, empresa, h.compra);
        r.mensagem << QStringLiteral("O contas a pagar da ordem de compra %1 já cobre esta nota fiscal: nenhum "
                                     "lançamento foi gerado.")
                          .arg(h.compra);
        // With 1000 owed for the order and 900 billed, aPagar is -100 and the message names 100 as
        // the excess.
        if (aPagar.sign() < 0)
            r.mensagem << QStringLiteral("A ordem de compra deve %1 a mais que as suas notas: ajuste o contas a pagar.")
                              .arg(FormatFloat(QStringLiteral("#,##0.00"), Decimal() - aPagar));
        return;
    }
    const PlanoDoPagar plano = LerPlanoDoPagar(c, h.plano);
    // Checked here as well because ContasPagarEntrada comes straight to this step, without the
    // early check that AprovarEntrada makes.
    if (auto rec = recusaDoPagar(c, empresa, plano)) {
        recusado = rec;
        return;
    }
    r.pagar = escreverPagar(c, empresa, h, aPagar, plano, quem);
    r.pagarNovo = true;
    r.mensagem << QStringLiteral("Foi gerado a contas a pagar !!!")
               << QStringLiteral("Faça o lançamento na contabilidade a seguir.");
    // Explains an amount that differs from the invoice, such as 100 written for a total of 500.
    if (h.compra && aPagar != h.total)
        r.mensagem << QStringLiteral("Valor: %1, a diferença para a ordem de compra %2.")
                          .arg(FormatFloat(QStringLiteral("#,##0.00"), aPagar))
                          .arg(h.compra);
}

} // namespace

// Approving again is allowed and completes only what is lacking: stock not yet posted, or a
// payable still owed. A returned invoice is refused.
ResultadoEntrada AprovarEntrada(Connection &c, int empresa, int numero, const AutorCompra &quem)
{
    return numaTransacao(c, [&]() -> ResultadoEntrada {
        const CabecalhoEntrada h = travar(c, empresa, numero);
        if (!h.existe)
            return naoEncontrada();
        if (h.situacao == situacao_entrada::Devolvida)
            return recusa({QStringLiteral("Atenção: Essa Nota Fiscal já foi devolvida !!!")});
        // an item of no quantity or no total would take the stock down and
        // write negative or empty payables: refused before anything is written
        if (auto item = PrimeiroItemNaoPositivo(c, ItensEntrada, empresa, numero))
            return recusa({MensagemItemNaoPositivo(*item, QStringLiteral("da nota fiscal")),
                           QStringLiteral("Corrija o item antes de aprovar.")});
        // Taken before the payable is looked up and the difference computed, as both depend on
        // what other invoices of the order have written.
        travarCompraDaNota(c, empresa, h);
        ResultadoEntrada r;
        r.ok = true;
        r.situacao = situacao_entrada::Aprovada;
        r.pagar = PagarDaEntrada(c, empresa, h.fornecedor, h.nf);
        // The difference is worked out only when the invoice has no payable of its own.
        const bool devePagar = r.pagar == 0 && aPagarDaNota(c, empresa, numero, h) > Decimal();
        // All three must hold for there to be nothing to do: approved, stock posted and no payable
        // owed. The result is still ok, with nadaMudou telling the caller that no row was touched.
        if (h.situacao == situacao_entrada::Aprovada && h.estoqueLancado && !devePagar) {
            r.nadaMudou = true;
            r.mensagem = {QStringLiteral("Essa nota fiscal já foi aprovada: o estoque e o contas a pagar já foram "
                                         "lançados, nada foi alterado.")};
            return r;
        }
        // The payable's checks come ahead of the first write, so a bad plan or cost centre is
        // refused before stock is worked on.
        if (devePagar)
            if (auto recusado = recusaDoPagar(c, empresa, LerPlanoDoPagar(c, h.plano)))
                return *recusado;
        executar(c, QStringLiteral("UPDATE NF_ENTRADA SET SITUACAO = 'S' WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"),
                 {{"EMPRESA", empresa}, {"NUMERO", numero}});
        r.mensagem = {QStringLiteral("Nota fiscal aprovada !!!")};
        if (!h.estoqueLancado) {
            // Tells that this call did the posting, even if every share came out as 0 and no stock
            // moved.
            r.estoqueLancado = true;
            const bool moveu = moverEstoque(c, empresa, numero, h.compra, QStringLiteral("E"));
            // An order without stock quantities of its own gets the plain message, because the
            // invoice then posted its full quantities.
            if (h.compra && !EstoqueDaCompra(c, empresa, h.compra).empty())
                r.mensagem << (moveu ? QStringLiteral("O estoque foi atualizado pela diferença para a ordem de compra %1.")
                                     : QStringLiteral("O estoque desta nota fiscal já foi lançado pela ordem de compra %1."))
                                  .arg(h.compra);
            else
                r.mensagem << QStringLiteral("O estoque foi atualizado.");
        }
        // Also entered when nothing is owed: pagarDaNota then adds the message that the order's
        // payable covers the invoice.
        if (r.pagar == 0) {
            std::optional<ResultadoEntrada> recusado;
            pagarDaNota(c, empresa, numero, h, quem, r, recusado);
            // Returning the refusal, which has no ok, leaves the approval and the stock movement
            // uncommitted.
            if (recusado)
                return *recusado;
        }
        return r;
    });
}

// Tells what a payable of this invoice would still have to hold, without writing or locking; the
// amount can change until an operation takes the locks. A missing invoice, an existing payable or
// a negative difference gives 0.
Decimal PagarPendenteEntrada(Connection &c, int empresa, int numero)
{
    auto q = abrir(c,
                   QStringLiteral("SELECT FORNECEDOR, COMPRA, NF, TOTAL FROM NF_ENTRADA WHERE EMPRESA = :EMPRESA AND "
                                  "NUMERO = :NUMERO"),
                   {{"EMPRESA", empresa}, {"NUMERO", numero}});
    if (q->IsEmpty())
        return Decimal();
    // Only the members needed by the two calls below are filled; existe stays false here and is
    // not consulted.
    CabecalhoEntrada h;
    h.fornecedor = inteiro(*q, "FORNECEDOR");
    h.compra = inteiro(*q, "COMPRA");
    h.nf = dbvalue::toInt(q->value(QStringLiteral("NF"), 0));
    h.total = decimal(*q, "TOTAL");
    if (PagarDaEntrada(c, empresa, h.fornecedor, h.nf))
        return Decimal();
    const Decimal d = aPagarDaNota(c, empresa, numero, h);
    return d > Decimal() ? d : Decimal();
}

// Writes the payable of an invoice that is already approved, leaving stock and SITUACAO alone.
// Calling it again finds the payable and changes nothing.
ResultadoEntrada ContasPagarEntrada(Connection &c, int empresa, int numero, const AutorCompra &quem)
{
    return numaTransacao(c, [&]() -> ResultadoEntrada {
        const CabecalhoEntrada h = travar(c, empresa, numero);
        if (!h.existe)
            return naoEncontrada();
        if (h.situacao != situacao_entrada::Aprovada)
            return recusa({QStringLiteral("Nota Fiscal Ainda não foi aprovada !")});
        travarCompraDaNota(c, empresa, h);
        ResultadoEntrada r;
        r.ok = true;
        r.situacao = h.situacao;
        // Looked up under the header lock, so two calls for the same invoice cannot both find it
        // missing and write it twice.
        r.pagar = PagarDaEntrada(c, empresa, h.fornecedor, h.nf);
        if (r.pagar) {
            r.nadaMudou = true;
            r.mensagem = {QStringLiteral("Foi encontrado o lançamento no contas a pagar para essa nota fiscal !!!")};
            return r;
        }
        std::optional<ResultadoEntrada> recusado;
        pagarDaNota(c, empresa, numero, h, quem, r, recusado);
        if (recusado)
            return *recusado;
        // When the order already covers the invoice, the call succeeds with its message but no row
        // was written.
        r.nadaMudou = !r.pagarNovo;
        return r;
    });
}

ResultadoEntrada DevolverEntrada(Connection &c, int empresa, int numero)
{
    return numaTransacao(c, [&]() -> ResultadoEntrada {
        const CabecalhoEntrada h = travar(c, empresa, numero);
        if (!h.existe)
            return naoEncontrada();
        if (h.situacao == situacao_entrada::Devolvida)
            return recusa({QStringLiteral("Atenção esse pedido de compra já está devolvido !!!")});
        // moverEstoque also sets ESTOQUE_LANCADO to N, so deleting the returned invoice later does
        // not take the stock out a second time. Payables are left as they are by a return.
        if (h.estoqueLancado)
            moverEstoque(c, empresa, numero, h.compra, QStringLiteral("S"));
        executar(c, QStringLiteral("UPDATE NF_ENTRADA SET SITUACAO = 'D' WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO"),
                 {{"EMPRESA", empresa}, {"NUMERO", numero}});
        ResultadoEntrada r;
        r.ok = true;
        r.situacao = situacao_entrada::Devolvida;
        r.mensagem = {QStringLiteral("DEVOLUÇÃO CONCLUIDA !!!")};
        return r;
    });
}

// Removes the invoice with its payable and book rows, after taking its stock out. A payment on any
// instalment refuses the whole deletion.
ResultadoEntrada ExcluirEntrada(Connection &c, int empresa, int numero)
{
    return numaTransacao(c, [&]() -> ResultadoEntrada {
        const CabecalhoEntrada h = travar(c, empresa, numero);
        if (!h.existe)
            return naoEncontrada();
        // The instalments are locked before the paid test, so a settlement cannot slip in between
        // the test and the deletes.
        const PagarDaNota p = travarPagar(c, empresa, h);
        if (p.pago)
            return recusa({QStringLiteral("Existe pagamento no contas a pagar desta nota fiscal (lançamento %1) !!!")
                               .arg(p.pagar),
                           QStringLiteral("Estorne o pagamento antes de excluir a nota fiscal.")});
        // Must come before the items are deleted, since the quantities to take out are read from
        // them.
        if (h.estoqueLancado)
            moverEstoque(c, empresa, numero, h.compra, QStringLiteral("S"));
        if (p.pagar) {
            // The instalments go before the PAGAR row they point to.
            executar(c, QStringLiteral("DELETE FROM PAGAR_PARCELA WHERE PAGAR = :PAGAR"), {{"PAGAR", p.pagar}});
            executar(c, QStringLiteral("DELETE FROM PAGAR WHERE EMPRESA = :EMPRESA AND PAGAR = :PAGAR"),
                     {{"EMPRESA", empresa}, {"PAGAR", p.pagar}});
        }
        ExcluirEscrituracaoEntrada(c, empresa, numero);
        // Items first, then the header they belong to. The table name is put into the text because
        // SQL parameters can stand only for values, not for names.
        for (const char *tabela : {"NF_ENTRADA_ITEM", "NF_ENTRADA"})
            executar(c,
                     QStringLiteral("DELETE FROM %1 WHERE EMPRESA = :EMPRESA AND NUMERO = :NUMERO")
                         .arg(QString::fromLatin1(tabela)),
                     {{"EMPRESA", empresa}, {"NUMERO", numero}});
        ResultadoEntrada r;
        r.ok = true;
        // Reports the number of the payable that was deleted, 0 when there was none.
        r.pagar = p.pagar;
        return r;
    });
}
