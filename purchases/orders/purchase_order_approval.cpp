/*
 * Carries a purchase order through approval, payables, return and cancellation, as functions that
 * answer a ResultadoCompra instead of showing anything. The writing operations run inside
 * numaTransacao: they lock and read the order with travarCompra, make their checks, and write only
 * once the checks have passed. The result's ok flag decides the outcome, since a refusal leaves
 * the transaction uncommitted. Stock in and stock out go through moverEstoque, and payables
 * through escreverPagar, so approval and the later payable action share the same rules. The
 * reading functions take no lock, so their answers can be outdated by the time an operation runs.
 */
#include "purchase_order_approval.h"

#include "purchase_order_rules.h"

#include "cash/payables/payable_writer.h"
#include "core/data/conflict_retry.h"
#include "core/data/connection.h"
#include "core/data/dberror.h"
#include "core/data/named_statement.h"
#include "core/kernel/query_helpers.h"
#include "core/kernel/working_context.h"
#include "core/utils/text_routines.h"
#include "products/stock_update.h"

#include <map>
#include <optional>

using namespace sql_nomeado;

namespace
{

// The last text stands in for an item's total: a null TOTAL falls back to QUANT x VALOR_UNIT, so 3
// at 4.50 counts as 13.50. It is written for the alias I, so a query that uses it must give the
// item table that alias.
constexpr ItensDoDocumento ItensCompra{"COMPRA_ITEM", "COMPRA", "QUANT", "COALESCE(I.TOTAL, I.QUANT * I.VALOR_UNIT)"};

// Leaves ok false, which is what makes numaTransacao skip the commit; an operation can therefore
// return this from any depth to end without writing.
ResultadoCompra recusa(RecusaCompra motivo, QStringList mensagem)
{
    ResultadoCompra r;
    r.recusa = motivo;
    r.mensagem = std::move(mensagem);
    return r;
}

// the order's header as the operations read it, under the order row's lock
struct CabecalhoCompra {
    // Stays false when the order is not there, and the other fields then keep their defaults, so
    // callers test this first.
    bool existe = false;
    QString situacao;
    int fornecedor = 0, plano = 0, especie = 0;
    QDate emissao, previsao;
    Decimal total;
};

// Takes the order row's lock (first in every operation's lock order) and
// reads the header under it.
CabecalhoCompra travarCompra(Connection &c, int empresa, int compra)
{
    CabecalhoCompra h;
    // The lock comes before the SELECT on purpose: a situation read first could be changed by
    // another workstation before the lock was held, and an order could then be approved or
    // returned twice.
    if (!TravarLinha(c, "COMPRA", "SITUACAO", "EMPRESA = :EMPRESA AND COMPRA = :COMPRA",
                     {{"EMPRESA", empresa}, {"COMPRA", compra}}))
        return h;
    auto q = abrir(c,
                   QStringLiteral("SELECT SITUACAO, FORNECEDOR, PLANO, ESPECIE, EMISSAO, PREVISAO_CHEGADA, TOTAL "
                                  "FROM COMPRA WHERE EMPRESA = :EMPRESA AND COMPRA = :COMPRA"),
                   {{"EMPRESA", empresa}, {"COMPRA", compra}});
    h.existe = !q->IsEmpty();
    if (!h.existe)
        return h;
    // Upper-cased here once, so the operations can compare it directly with the situacao_compra
    // constants.
    h.situacao = texto(*q, "SITUACAO").toUpper();
    h.fornecedor = inteiro(*q, "FORNECEDOR");
    h.plano = inteiro(*q, "PLANO");
    h.especie = inteiro(*q, "ESPECIE");
    h.emissao = q->value(QStringLiteral("EMISSAO"), 0).toDate();
    // A null date becomes an invalid QDate, which approval turns back into a null when it writes
    // PREVISAO.
    h.previsao = q->value(QStringLiteral("PREVISAO_CHEGADA"), 0).toDate();
    h.total = decimal(*q, "TOTAL");
    return h;
}

ResultadoCompra naoEncontrada()
{
    return recusa(RecusaCompra::NaoEncontrada, {QStringLiteral("Pedido de compra não encontrado !!!")});
}

// Runs one operation as the user action's transaction, the whole of it
// again when it meets another workstation's transaction; a row still held
// past the lock timeout refuses the action with nothing written.
template <typename F> ResultadoCompra numaTransacao(Connection &c, F &&operacao)
{
    // The operation can run more than once, so it must keep its state in its own locals and hand
    // everything back through the result; anything it changed outside the database would be
    // changed again on the retry.
    try {
        return RepetirEmConflito(c, [&]() -> ResultadoCompra {
            TransactionScope ts(c);
            ResultadoCompra r = operacao();
            // Without the commit the scope ends with the work undone, so a refusal found after
            // some statements have run still leaves nothing behind.
            if (r.ok)
                ts.commit();
            return r;
        });
    } catch (const DbError &e) {
        // The scope is already closed here, so an open transaction can only be the caller's. The
        // error then goes on to the caller, who must decide about the whole transaction; only a
        // lock conflict in a transaction of our own becomes a refusal, and other database errors
        // are passed on.
        if (!c.InTransaction() && e.kind() == DbError::Kind::LockConflict)
            return recusa(RecusaCompra::Concorrencia,
                          {QStringLiteral("Esse pedido de compra está sendo alterado em outra estação."),
                           QStringLiteral("Tente novamente em instantes.")});
        throw;
    }
}

// the lines of the order with what stock and purchase data need
struct LinhaCompra {
    int produto = 0;
    // Two different conversions: embalagem is the unit's package quantity and feeds the stock
    // move, while fator goes with converter and feeds the product's last purchased quantity.
    Decimal quant, valorUnit, embalagem, fator;
    QString converter;
};

// The left joins keep a line whose product or unit is not found. The order by ITEM matters to
// approval, where the last line of a repeated product decides its purchase data.
std::vector<LinhaCompra> linhas(Connection &c, int empresa, int compra)
{
    auto q = abrir(c,
                   QStringLiteral("SELECT I.PRODUTO, I.QUANT, I.VALOR_UNIT, P.CONVERTER, P.CONVERTER_FATOR, "
                                  "M.QTDD_EMBALAGEM FROM COMPRA_ITEM I "
                                  "LEFT JOIN PRODUTO P ON P.EMPRESA = I.EMPRESA AND P.PRODUTO = I.PRODUTO "
                                  "LEFT JOIN MEDIDA M ON M.MEDIDA = P.MEDIDA "
                                  "WHERE I.EMPRESA = :EMPRESA AND I.COMPRA = :COMPRA ORDER BY I.ITEM"),
                   {{"EMPRESA", empresa}, {"COMPRA", compra}});
    return LinhasDaLeitura<LinhaCompra>(*q, {
        {"PRODUTO", &LinhaCompra::produto},
        {"QUANT", &LinhaCompra::quant},
        {"VALOR_UNIT", &LinhaCompra::valorUnit},
        {"QTDD_EMBALAGEM", &LinhaCompra::embalagem},
        {"CONVERTER_FATOR", &LinhaCompra::fator},
        {"CONVERTER", &LinhaCompra::converter}});
}

// the stock of every line in ("E") or out ("S") by QUANT x the unit's
// package quantity, each product row once, in code order
void moverEstoque(Connection &c, int empresa, const std::vector<LinhaCompra> &ls, const QString &tipo)
{
    // Uses the same quantity rule as EstoqueDaCompra, so both agree on what an order holds in
    // stock. An "S" move reads the lines as they stand now, so it undoes the approval exactly only
    // while the items are unchanged since then.
    MovimentoEstoque movimento(c, empresa, tipo);
    for (const auto &l : ls)
        movimento.adicionar(l.produto, QuantidadeEstoqueCompra(l.quant, l.embalagem));
    movimento.aplicar();
}

// the checks of the payables, in the Part's order; nullopt when they pass
std::optional<ResultadoCompra> recusaDoFinanceiro(Connection &c, int empresa, const CabecalhoCompra &h)
{
    // Of the header only the situation is read here, which lets VerificarContasPagar pass one with
    // nothing else filled in and approval pass a copy already marked as approved.
    if (h.situacao != situacao_compra::Aprovada)
        return recusa(RecusaCompra::NaoAprovada, {QStringLiteral("Compra Ainda não foi aprovada !")});
    auto especie = abrir(c, QStringLiteral("SELECT ESPECIE FROM ESPECIE WHERE ESPECIE = 1"), {});
    if (especie->IsEmpty())
        return recusa(RecusaCompra::EspecieInexistente, {QStringLiteral("Espécie codigo 1 não localizado !!!")});
    if (!CentroCustoPadraoExiste(c, empresa))
        return recusa(RecusaCompra::CentroCustoInexistente, {QStringLiteral("Centro de custo 1 não localizado !!!")});
    return std::nullopt;
}

std::optional<ResultadoCompra> recusaDoPlano(const PlanoDoPagar &p)
{
    // An empty list means the plan passes. Otherwise p.existe picks the reason: a plan that was
    // not found, or one that was found but whose intervals cannot be used.
    QStringList linhas = RecusaDoPlanoDoPagar(p);
    if (linhas.isEmpty())
        return std::nullopt;
    return recusa(p.existe ? RecusaCompra::IntervalosInvalidos : RecusaCompra::PlanoInexistente, std::move(linhas));
}

// writes the payable of the order and its instalments; answers its number
int escreverPagar(Connection &c, int empresa, int compra, const CabecalhoCompra &h, const PlanoDoPagar &p,
                  const AutorCompra &quem)
{
    auto forn = abrir(c, QStringLiteral("SELECT RAZAO FROM FORNECEDOR WHERE FORNECEDOR = :FORNECEDOR"),
                      {{"FORNECEDOR", h.fornecedor}});
    // A missing supplier does not stop the payable; the name in the note is just left empty. For
    // order 123 the note reads "COMPRA REF. PD123 - " followed by the supplier's RAZAO.
    const QString razao = forn->IsEmpty() ? QString() : texto(*forn, "RAZAO");
    NovoPagar n;
    n.empresa = empresa;
    n.fornecedor = h.fornecedor;
    n.titulo = TituloPagarCompra(compra);
    n.emissao = h.emissao;
    n.total = h.total;
    n.plano = h.plano;
    n.especie = h.especie;
    n.anotacao = QStringLiteral("COMPRA REF. ") + n.titulo + QStringLiteral(" - ") + razao;
    n.compra = compra;
    n.usuario = quem.usuario;
    n.terminal = quem.terminal;
    n.hoje = quem.hoje;
    n.agora = quem.agora;
    // Takes the plan the caller has already read and checked, so the instalments come from the
    // same plan that passed recusaDoPlano and not from a second reading.
    return GravarPagarDoDocumento(c, n, p);
}

} // namespace

// Call it once per user action and pass the result along: reading the release also uses it up, so
// a second call would answer liberadoSupervisor false and CancelarCompra would refuse a user who
// is not a supervisor.
AutorCompra AutorCompraAtual()
{
    AutorCompra a;
    a.usuario = UsuarioAtual;
    a.terminal = NomeTerminal;
    a.hoje = QDate::currentDate();
    a.agora = QTime::currentTime();
    a.supervisor = UsuarioSuper.trimmed().toUpper() == QLatin1String("S");
    a.liberadoSupervisor = LiberadoSupervisor;
    LiberadoSupervisor = false;
    return a;
}

int PagarDaCompra(Connection &c, int empresa, int compra)
{
    // With several payables naming the order, the lowest number is answered: of 40 and 52 it is
    // 40. Zero can mean "none" because callers test the number as a flag.
    auto q = abrir(c,
                   QStringLiteral("SELECT FIRST 1 PAGAR FROM PAGAR WHERE EMPRESA = :EMPRESA AND COMPRA = :COMPRA "
                                  "ORDER BY PAGAR"),
                   {{"EMPRESA", empresa}, {"COMPRA", compra}});
    return q->IsEmpty() ? 0 : inteiro(*q, "PAGAR");
}

// Lines of the same product add up: 2 and 1 packages of 12 give 36 under one product code. An
// order that is missing or not approved gives an empty map, not an error.
std::map<int, Decimal> EstoqueDaCompra(Connection &c, int empresa, int compra)
{
    std::map<int, Decimal> r;
    auto q = abrir(c, QStringLiteral("SELECT SITUACAO FROM COMPRA WHERE EMPRESA = :EMPRESA AND COMPRA = :COMPRA"),
                   {{"EMPRESA", empresa}, {"COMPRA", compra}});
    if (q->IsEmpty() || texto(*q, "SITUACAO").toUpper() != situacao_compra::Aprovada)
        return r;
    for (const LinhaCompra &l : linhas(c, empresa, compra))
        r[l.produto] += QuantidadeEstoqueCompra(l.quant, l.embalagem);
    return r;
}

Decimal TotalPagarDaCompra(Connection &c, int empresa, int compra)
{
    auto q = abrir(c,
                   QStringLiteral("SELECT COALESCE(SUM(TOTAL), 0) AS TOTAL FROM PAGAR WHERE EMPRESA = :EMPRESA AND "
                                  "COMPRA = :COMPRA"),
                   {{"EMPRESA", empresa}, {"COMPRA", compra}});
    // No test for an empty reading is needed: a SUM without grouping always returns one row, and
    // COALESCE makes it 0 when no payable matches.
    return decimal(*q, "TOTAL");
}

ResultadoCompra AprovarCompra(Connection &c, int empresa, int compra, const AutorCompra &quem)
{
    return numaTransacao(c, [&]() -> ResultadoCompra {
        const CabecalhoCompra h = travarCompra(c, empresa, compra);
        if (!h.existe)
            return naoEncontrada();
        if (h.situacao == situacao_compra::Aprovada)
            return recusa(RecusaCompra::JaAprovada, {quem.usuario + QStringLiteral(",Essa compra já foi aprovada !!!")});
        // an item of no quantity or no total would lower the stock and write
        // negative or empty payables: refused before anything is written
        if (auto item = PrimeiroItemNaoPositivo(c, ItensCompra, empresa, compra))
            return recusa(RecusaCompra::ItemNaoPositivo, {MensagemItemNaoPositivo(*item, QStringLiteral("da compra")),
                                                         QStringLiteral("Corrija o item antes de aprovar.")});

        // the payable is checked before anything is written
        const int existente = PagarDaCompra(c, empresa, compra);
        // Stays empty when the order already has a payable; it is read again below only under the
        // same existente == 0 condition, so the empty plan is never used.
        PlanoDoPagar plano;
        if (existente == 0) {
            // The order is not approved yet, so the payables check would refuse it. The copy is
            // given the situation the order is about to have, and the real header stays as read.
            CabecalhoCompra aprovada = h;
            aprovada.situacao = situacao_compra::Aprovada;
            if (auto r = recusaDoFinanceiro(c, empresa, aprovada))
                return *r;
            // Read and checked before the first UPDATE, then kept for escreverPagar, so a plan
            // that cannot date its instalments refuses the approval early.
            plano = LerPlanoDoPagar(c, h.plano);
            if (auto r = recusaDoPlano(plano))
                return *r;
        }

        executarNaLinha(c,
                        QStringLiteral("UPDATE FORNECEDOR SET ULTIMO_PEDIDO = :COMPRA, ULTIMA_DATA = :DATA, "
                                       "ULTIMO_VALOR = :VALOR WHERE FORNECEDOR = :FORNECEDOR"),
                        {{"COMPRA", compra}, {"DATA", quem.hoje}, {"VALOR", dec(h.total)}, {"FORNECEDOR", h.fornecedor}});

        // porProduto keeps pointers into this vector, so it must not be changed or go out of scope
        // while that map is in use.
        const std::vector<LinhaCompra> ls = linhas(c, empresa, compra);
        // the products' purchase data, each row once, in code order (the
        // lock order of the stock move that follows)
        std::map<int, const LinhaCompra *> porProduto;
        // A later line replaces an earlier one of the same product: if item 1 buys product 7 at
        // 10.00 and item 2 buys it at 12.00, PRECO_COMPRA becomes 12.00 and ULTIMA_QTDD comes from
        // item 2 alone. The stock move below still takes in both lines.
        for (const auto &l : ls)
            porProduto[l.produto] = &l;
        // Prepared once and run per product; each pass sets all the parameters again, so no value
        // is left over from the product before.
        auto produto = preparar(c,
                                QStringLiteral("UPDATE PRODUTO SET ULTIMA_COMPRA = :COMPRA, ULTIMA_COMPRA_DATA = :EMISSAO, "
                                               "ULTIMA_QTDD = :QTDD, PREVISAO = :PREVISAO, PRECO_COMPRA = :PRECO "
                                               "WHERE EMPRESA = :EMPRESA AND PRODUTO = :PRODUTO"),
                                {});
        for (const auto &[codigo, l] : porProduto) {
            produto->setParam(QStringLiteral("COMPRA"), compra);
            produto->setParam(QStringLiteral("EMISSAO"), h.emissao);
            produto->setParam(QStringLiteral("QTDD"), dec(QuantidadeCompradaProduto(l->quant, l->converter, l->fator)));
            // An order without an expected arrival writes a null, which also clears the forecast
            // left by an earlier purchase.
            produto->setParam(QStringLiteral("PREVISAO"), h.previsao.isValid() ? QVariant(h.previsao) : QVariant());
            produto->setParam(QStringLiteral("PRECO"), dec(l->valorUnit));
            produto->setParam(QStringLiteral("EMPRESA"), empresa);
            produto->setParam(QStringLiteral("PRODUTO"), codigo);
            ExecutarAguardando(*produto);
        }
        // Gets the full list of lines and not porProduto, since stock needs the quantity of every
        // line, including repeated products.
        moverEstoque(c, empresa, ls, QStringLiteral("E"));

        executar(c, QStringLiteral("UPDATE COMPRA SET SITUACAO = 'S' WHERE EMPRESA = :EMPRESA AND COMPRA = :COMPRA"),
                 {{"EMPRESA", empresa}, {"COMPRA", compra}});

        ResultadoCompra r;
        r.ok = true;
        r.situacao = situacao_compra::Aprovada;
        r.pagar = existente;
        // A payable found earlier is kept as it is: the result names it with pagarNovo false and
        // carries no message, so the caller can tell it from one written now.
        if (existente == 0) {
            r.pagar = escreverPagar(c, empresa, compra, h, plano, quem);
            r.pagarNovo = true;
            r.mensagem = {QStringLiteral("Foi gerado o contas a pagar para esse pedido de compra !!!")};
        }
        return r;
    });
}

// Only reads, without a lock or a transaction, so its answer serves for the question put to the
// user and is no guarantee. GerarContasPagar makes the same checks again under the order's lock.
ResultadoCompra VerificarContasPagar(Connection &c, int empresa, int compra)
{
    auto q = abrir(c, QStringLiteral("SELECT SITUACAO FROM COMPRA WHERE EMPRESA = :EMPRESA AND COMPRA = :COMPRA"),
                   {{"EMPRESA", empresa}, {"COMPRA", compra}});
    if (q->IsEmpty())
        return naoEncontrada();
    CabecalhoCompra h;
    h.situacao = texto(*q, "SITUACAO").toUpper();
    if (auto r = recusaDoFinanceiro(c, empresa, h))
        return *r;
    ResultadoCompra r;
    r.ok = true;
    r.situacao = h.situacao;
    // May be 0 while ok is true: the order passes the checks and has no payable yet, which is the
    // case where writing one makes sense.
    r.pagar = PagarDaCompra(c, empresa, compra);
    if (r.pagar)
        r.mensagem = {QStringLiteral("Foi encontrado um lançamento no contas a pagar para esse pedido de compra !!!")};
    return r;
}

ResultadoCompra GerarContasPagar(Connection &c, int empresa, int compra, const AutorCompra &quem)
{
    return numaTransacao(c, [&]() -> ResultadoCompra {
        const CabecalhoCompra h = travarCompra(c, empresa, compra);
        if (!h.existe)
            return naoEncontrada();
        if (auto r = recusaDoFinanceiro(c, empresa, h))
            return *r;
        ResultadoCompra r;
        r.ok = true;
        r.situacao = h.situacao;
        // Looked up under the order's lock, which approval takes too. Of two workstations asking
        // at once, the second waits and then finds the first one's payable, so the order does not
        // get two.
        r.pagar = PagarDaCompra(c, empresa, compra);
        if (r.pagar) {
            r.mensagem = {QStringLiteral("Foi encontrado um lançamento no contas a pagar para esse pedido de compra !!!")};
            return r;
        }
        const PlanoDoPagar plano = LerPlanoDoPagar(c, h.plano);
        if (auto recusado = recusaDoPlano(plano))
            return *recusado;
        r.pagar = escreverPagar(c, empresa, compra, h, plano, quem);
        r.pagarNovo = true;
        r.mensagem = {QStringLiteral("Foi gerado o contas a pagar para esse pedido de compra !!!")};
        return r;
    });
}

// The author is left unnamed because the return writes no user or time stamps; the parameter keeps
// the signature in line with the other operations.
ResultadoCompra DevolverCompra(Connection &c, int empresa, int compra, const AutorCompra &)
{
    return numaTransacao(c, [&]() -> ResultadoCompra {
        const CabecalhoCompra h = travarCompra(c, empresa, compra);
        if (!h.existe)
            return naoEncontrada();
        // This check keeps the stock from going out twice, as the situation changes to D in the
        // same transaction as the move.
        if (h.situacao == situacao_compra::Devolvida)
            return recusa(RecusaCompra::JaDevolvida, {QStringLiteral("Atenção: Esse pedido de compra já foi devolvido !")});
        // only an approved order has stock in to take out
        if (h.situacao == situacao_compra::Aprovada)
            moverEstoque(c, empresa, linhas(c, empresa, compra), QStringLiteral("S"));
        executar(c, QStringLiteral("UPDATE COMPRA SET SITUACAO = 'D' WHERE EMPRESA = :EMPRESA AND COMPRA = :COMPRA"),
                 {{"EMPRESA", empresa}, {"COMPRA", compra}});
        ResultadoCompra r;
        r.ok = true;
        r.situacao = situacao_compra::Devolvida;
        r.mensagem = {QStringLiteral("Devolução Concluída !")};
        return r;
    });
}

ResultadoCompra CancelarCompra(Connection &c, int empresa, int compra, const AutorCompra &quem)
{
    // Tested before the transaction starts, so an action without release takes no lock and does
    // not even look for the order.
    if (!quem.supervisor && !quem.liberadoSupervisor)
        return recusa(RecusaCompra::SemLiberacao, {QStringLiteral("Cancelamento não liberado pelo supervisor !!!")});
    return numaTransacao(c, [&]() -> ResultadoCompra {
        const CabecalhoCompra h = travarCompra(c, empresa, compra);
        if (!h.existe)
            return naoEncontrada();

        ResultadoCompra r;
        // the order's payables next in the lock order: a settlement running
        // on another workstation is waited for, then seen
        auto travaPagar = preparar(c,
                                   QStringLiteral("UPDATE PAGAR_PARCELA SET PAGAR = PAGAR WHERE PAGAR IN "
                                                  "(SELECT PAGAR FROM PAGAR WHERE EMPRESA = :EMPRESA AND COMPRA = :COMPRA)"),
                                   {{"EMPRESA", empresa}, {"COMPRA", compra}});
        // The UPDATE sets PAGAR to itself: it changes no value and serves only to hold the
        // instalment rows. It must come before the payment test, or a payment could be recorded
        // between the test and the delete.
        ExecutarAguardando(*travaPagar);
        // Either sign of payment is enough: a VALOR_PAGO other than zero, or a PAGAR_BAIXA row for
        // the instalment's FATURA. An instalment whose VALOR_PAGO is null or 0 but which has such
        // a row still blocks the cancellation.
        auto pagos = abrir(c,
                           QStringLiteral("SELECT FIRST 1 P.PAGAR FROM PAGAR P JOIN PAGAR_PARCELA PP ON PP.PAGAR = P.PAGAR "
                                          "WHERE P.EMPRESA = :EMPRESA AND P.COMPRA = :COMPRA AND "
                                          "(COALESCE(PP.VALOR_PAGO, 0) <> 0 OR EXISTS (SELECT 1 FROM PAGAR_BAIXA B "
                                          "WHERE B.FATURA = PP.FATURA))"),
                           {{"EMPRESA", empresa}, {"COMPRA", compra}});
        if (!pagos->IsEmpty())
            return recusa(RecusaCompra::ParcelaPaga,
                          {QStringLiteral("Existe Lançamento Financeiro para este pedido de compra !!!"),
                           QStringLiteral("Verifique no contas a pagar lançamento :%1").arg(inteiro(*pagos, "PAGAR")),
                           QStringLiteral("Há parcela paga: estorne o pagamento antes de cancelar.")});

        const int pagar = PagarDaCompra(c, empresa, compra);
        if (pagar) {
            // Instalments go first because they are found through their PAGAR rows; with those
            // deleted first, the subquery would find nothing and the instalments would stay
            // behind. Both deletes cover every payable that names the order, not just the number
            // found above.
            executar(c,
                     QStringLiteral("DELETE FROM PAGAR_PARCELA WHERE PAGAR IN (SELECT PAGAR FROM PAGAR WHERE "
                                    "EMPRESA = :EMPRESA AND COMPRA = :COMPRA)"),
                     {{"EMPRESA", empresa}, {"COMPRA", compra}});
            executar(c, QStringLiteral("DELETE FROM PAGAR WHERE EMPRESA = :EMPRESA AND COMPRA = :COMPRA"),
                     {{"EMPRESA", empresa}, {"COMPRA", compra}});
            r.avisos << QStringLiteral("O lançamento %1 do contas a pagar deste pedido de compra foi excluído.").arg(pagar);
        }
        // Works from the situation read under the lock. An order in D has already had its stock
        // taken out by the return, so cancelling it moves nothing.
        if (h.situacao == situacao_compra::Aprovada)
            moverEstoque(c, empresa, linhas(c, empresa, compra), QStringLiteral("S"));

        // Rebuilt from whole seconds to drop the milliseconds: 14:05:09.730 is stored as 14:05:09.
        const QTime hora(quem.agora.hour(), quem.agora.minute(), quem.agora.second());
        executar(c,
                 QStringLiteral("UPDATE COMPRA SET SITUACAO = 'C', LANCTO_USUARIO = :USUARIO, LANCTO_TERMINAL = :TERMINAL, "
                                "LANCTO_DATA = :DATA, LANCTO_HORA = :HORA WHERE EMPRESA = :EMPRESA AND COMPRA = :COMPRA"),
                 {{"USUARIO", NomeProprio(quem.usuario).left(30)},
                  {"TERMINAL", NomeProprio(quem.terminal).left(30)},
                  {"DATA", quem.hoje},
                  {"HORA", hora},
                  {"EMPRESA", empresa},
                  {"COMPRA", compra}});
        r.ok = true;
        r.situacao = situacao_compra::Cancelada;
        return r;
    });
}
